/*
 * Tests solving and checking a * X + b = 0 at two levels. The table rows give a press, the texts
 * of the two coefficient boxes and the exact effects expected, in order. The tests at the end call
 * linearRoot with doubles instead, because the shown text hides the last bits of a root and the
 * sign of a zero.
 */
#include "press_row.h"

#include "solvers/linear.h"

#include <cmath>

namespace kemvar::test {
namespace {

// In each row the button effect comes first, enable for a solve and disable for a check, even when
// an error follows. Faults in the inputs come next, in box order, then a = 0, then a root beyond
// the range; a row that meets one of these expects no result after it. Text without a number reads
// as 0, so an empty or garbage a ends at the a = 0 message. For "-3/4" and "１／８" the root is
// -0.125 / -0.75 = 1/6, shown to 15 digits as 0.166666666666667.
const Press kLinearPresses[] = {
    {KEMVAR_ROW, "solve_2_minus4", SolveLinear, {"2", "-4"},
     "enable Command6\n"
     "set Text3 «2.»\n"},
    {KEMVAR_ROW, "check_2_minus4", CheckLinear, {"2", "-4"},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_3_1", SolveLinear, {"3", "1"},
     "enable Command6\n"
     "set Text3 «-0.333333333333333»\n"},
    {KEMVAR_ROW, "check_3_1_product_rounds_back_to_1", CheckLinear, {"3", "1"},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_49_minus1", SolveLinear, {"49", "-1"},
     "enable Command6\n"
     "set Text3 «0.0204081632653061»\n"},
    // 49 * (1 / 49) is 0.9999999999999999: the linear check allows no tolerance.
    {KEMVAR_ROW, "check_49_minus1_residual_not_exactly_zero", CheckLinear, {"49", "-1"},
     "disable Command6\n"
     "message none «计算可能有误，请刷新后再试。»\n"},
    // The root is -2.9999999999999996; 15 significant digits show it as -3.
    {KEMVAR_ROW, "solve_0_1_0_3_root_just_above_minus3", SolveLinear, {"0.1", "0.3"},
     "enable Command6\n"
     "set Text3 «-3.»\n"},
    {KEMVAR_ROW, "check_0_1_0_3", CheckLinear, {"0.1", "0.3"},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_a_empty", SolveLinear, {"", "5"},
     "enable Command6\n"
     "message none «一次项系数不能为0！»\n"},
    {KEMVAR_ROW, "solve_a_garbage", SolveLinear, {"abc", "5"},
     "enable Command6\n"
     "message none «一次项系数不能为0！»\n"},
    {KEMVAR_ROW, "solve_a_negative_zero", SolveLinear, {"-0", "5"},
     "enable Command6\n"
     "message none «一次项系数不能为0！»\n"},
    {KEMVAR_ROW, "check_a_zero", CheckLinear, {"0", "5"},
     "disable Command6\n"
     "message none «一次项系数不能为0！»\n"},
    // (-1) * 0 / 5 is a negative zero, shown without its sign.
    {KEMVAR_ROW, "solve_b_empty_negative_zero_root", SolveLinear, {"5", ""},
     "enable Command6\n"
     "set Text3 «0.»\n"},
    {KEMVAR_ROW, "check_b_empty", CheckLinear, {"5", ""},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_scientific", SolveLinear, {"3E+6", "3E-6"},
     "enable Command6\n"
     "set Text3 «-0.000000000001»\n"},
    {KEMVAR_ROW, "check_scientific", CheckLinear, {"3E+6", "3E-6"},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_coefficient_beyond_range", SolveLinear, {"1E400", "1"},
     "enable Command6\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_coefficient_beyond_range", CheckLinear, {"2", "-1E400"},
     "disable Command6\n"
     "message error «数值超出计算范围！»\n"},
    // The range test comes right after the first effect, before the a = 0 rule.
    {KEMVAR_ROW, "solve_range_tested_before_zero_a", SolveLinear, {"", "1E400"},
     "enable Command6\n"
     "message error «数值超出计算范围！»\n"},
    // -1E300 / 1E-300 is beyond a double: no result box is set.
    {KEMVAR_ROW, "solve_root_overflows", SolveLinear, {"1E-300", "1E300"},
     "enable Command6\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_root_overflows", CheckLinear, {"1E-300", "1E300"},
     "disable Command6\n"
     "message error «数值超出计算范围！»\n"},
    // ½X - 1 = 0.
    {KEMVAR_ROW, "solve_fraction", SolveLinear, {"1/2", "-1"},
     "enable Command6\n"
     "set Text3 «2.»\n"},
    {KEMVAR_ROW, "check_fraction", CheckLinear, {"1/2", "-1"},
     "disable Command6\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_fractions_in_both", SolveLinear, {"-3/4", "１／８"},
     "enable Command6\n"
     "set Text3 «0.166666666666667»\n"},
    {KEMVAR_ROW, "solve_zero_denominator", SolveLinear, {"1/0", "1"},
     "enable Command6\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "check_zero_denominator", CheckLinear, {"2", "0/0"},
     "disable Command6\n"
     "message error «分母不能为0！»\n"},
    // Like the range test, before the a = 0 rule; the first box that fails names the fault.
    {KEMVAR_ROW, "solve_zero_denominator_before_zero_a", SolveLinear, {"", "3/0.0"},
     "enable Command6\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "solve_zero_denominator_before_range", SolveLinear, {"1/0", "1E400"},
     "enable Command6\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "solve_range_before_zero_denominator", SolveLinear, {"1E400", "1/0"},
     "enable Command6\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "solve_fraction_beyond_range", SolveLinear, {"1", "1E300/1E-300"},
     "enable Command6\n"
     "message error «数值超出计算范围！»\n"},
};

// The prefix keeps these rows apart from the Cubic ones, which instantiate the same suite.
// GoogleTest needs the generated names to be unique within an instantiation and made of ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Linear, PressTest, ::testing::ValuesIn(kLinearPresses), pressName);

// The order of operations decides the last bit, so rewriting the formula can break this.
// Multiplying by the reciprocal, for instance, would give exactly -3: 1 / 0.1 rounds to 10, and
// 0.3 * 10 rounds to 3.
TEST(LinearRoot, KeepsTheProductThenQuotientRounding)
{
    // -0.3 / 0.1 is one unit above -3; the check still finds 0.1 * X + 0.3 == 0.
    EXPECT_EQ(linearRoot(0.1, 0.3), -0x1.7ffffffffffffp+1);
    // The sign needs its own test, since -0.0 == 0.0 holds. (-1) * 0 is -0, and dividing by 5
    // keeps the sign; 0 - b would give +0.
    EXPECT_TRUE(std::signbit(*linearRoot(5, 0)));
    // Negative zero compares equal to zero, so it is refused as well; dividing by it would give an
    // infinity.
    EXPECT_EQ(linearRoot(-0.0, 1), std::nullopt);
}

} // namespace
} // namespace kemvar::test
