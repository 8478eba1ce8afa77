#include "press_row.h"

namespace kemvar::test {
namespace {

const Press kQuadraticPresses[] = {
    {KEMVAR_ROW, "solve_1_minus3_2", SolveQuadratic, {"1", "-3", "2"},
     "enable Command7\n"
     "set Text7 «2.»\n"
     "set Text8 «1.»\n"},
    {KEMVAR_ROW, "check_1_minus3_2", CheckQuadratic, {"1", "-3", "2"},
     "disable Command7\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_2_minus4_minus6", SolveQuadratic, {"2", "-4", "-6"},
     "enable Command7\n"
     "set Text7 «3.»\n"
     "set Text8 «-1.»\n"},
    // X1 is the root with +sqrt(D), the smaller one when a < 0.
    {KEMVAR_ROW, "solve_negative_a_roots_not_sorted", SolveQuadratic, {"-1", "3", "-2"},
     "enable Command7\n"
     "set Text7 «1.»\n"
     "set Text8 «2.»\n"},
    {KEMVAR_ROW, "solve_double_root", SolveQuadratic, {"1", "-2", "1"},
     "enable Command7\n"
     "set Text7 «1.»\n"
     "set Text8 «1.»\n"},
    {KEMVAR_ROW, "solve_complex", SolveQuadratic, {"1", "2", "5"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 «-1 + 2 i»\n"
     "set Text8 «-1 - 2 i»\n"},
    // Q is negative here; the imaginary part is its magnitude.
    {KEMVAR_ROW, "solve_complex_negative_a", SolveQuadratic, {"-1", "-2", "-5"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 «-1 + 2 i»\n"
     "set Text8 «-1 - 2 i»\n"},
    {KEMVAR_ROW, "solve_complex_positive_real_part", SolveQuadratic, {"1", "-2", "5"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 « 1 + 2 i»\n"
     "set Text8 « 1 - 2 i»\n"},
    // R = (-1) * 0 / 2 is a negative zero, shown with a blank.
    {KEMVAR_ROW, "solve_complex_negative_zero_real_part", SolveQuadratic, {"1", "0", "1"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 « 0 + 1 i»\n"
     "set Text8 « 0 - 1 i»\n"},
    {KEMVAR_ROW, "solve_complex_tiny_imaginary_part", SolveQuadratic, {"1", "0", "1E-16"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 « 0 + 1E-8 i»\n"
     "set Text8 « 0 - 1E-8 i»\n"},
    // pow(4.536, 2) is one unit below 4.536 * 4.536 = 4c, so D < 0: the product
    // would give a double root instead.
    {KEMVAR_ROW, "solve_square_by_pow_not_product", SolveQuadratic, {"1", "4.536", "5.1438239999999995"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 «-2.268 + 2.98023223876953E-8 i»\n"
     "set Text8 «-2.268 - 2.98023223876953E-8 i»\n"},
    {KEMVAR_ROW, "check_complex", CheckQuadratic, {"1", "2", "5"},
     "disable Command7\n"
     "message warning «方程无实数解！»\n"},
    {KEMVAR_ROW, "check_edited_to_complex", CheckQuadratic, {"1", "-3", "5"},
     "disable Command7\n"
     "message warning «方程无实数解！»\n"},
    {KEMVAR_ROW, "solve_a_empty_taken_as_1", SolveQuadratic, {"", "-3", "2"},
     "enable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "set Text7 «2.»\n"
     "set Text8 «1.»\n"},
    {KEMVAR_ROW, "check_a_empty_taken_as_1", CheckQuadratic, {"", "-3", "2"},
     "disable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_a_zero_complex", SolveQuadratic, {"0", "2", "5"},
     "enable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "set Text7 «-1 + 2 i»\n"
     "set Text8 «-1 - 2 i»\n"},
    {KEMVAR_ROW, "check_a_zero_complex", CheckQuadratic, {"0", "0", "1"},
     "disable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "message warning «方程无实数解！»\n"},
    // D = 0; X2 is a negative zero, shown without its sign.
    {KEMVAR_ROW, "solve_all_empty", SolveQuadratic, {"", "", ""},
     "enable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "set Text7 «0.»\n"
     "set Text8 «0.»\n"},
    {KEMVAR_ROW, "check_all_empty", CheckQuadratic, {"", "", ""},
     "disable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "message none «计算正确»\n"},
    // The small root comes out near 7.45E-9 instead of 1E-8; the residuals are about 1 and 0.25.
    {KEMVAR_ROW, "check_cancellation_fails", CheckQuadratic, {"1", "-1E8", "1"},
     "disable Command7\n"
     "message none «计算可能有误，请刷新后再试。»\n"},
    // D rounds to 1E16, so the roots are 0 and -1E8 exactly and both residuals are c itself.
    {KEMVAR_ROW, "check_residuals_exactly_tolerance", CheckQuadratic, {"1", "1E8", "1E-7"},
     "disable Command7\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "check_residuals_exactly_minus_tolerance", CheckQuadratic, {"1", "1E8", "-1E-7"},
     "disable Command7\n"
     "message none «计算正确»\n"},
    // c is the double just above 1E-7.
    {KEMVAR_ROW, "check_residuals_just_above_tolerance", CheckQuadratic, {"1", "1E8", "1.0000000000000001E-7"},
     "disable Command7\n"
     "message none «计算可能有误，请刷新后再试。»\n"},
    {KEMVAR_ROW, "solve_coefficient_beyond_range", SolveQuadratic, {"1", "2", "1E400"},
     "enable Command7\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_coefficient_beyond_range", CheckQuadratic, {"-1E400", "2", "1"},
     "disable Command7\n"
     "message error «数值超出计算范围！»\n"},
    // The range test comes before the a = 0 rule.
    {KEMVAR_ROW, "solve_range_tested_before_zero_a", SolveQuadratic, {"", "1E400", ""},
     "enable Command7\n"
     "message error «数值超出计算范围！»\n"},
    // X² - ¼ = 0.
    {KEMVAR_ROW, "solve_fraction", SolveQuadratic, {"1", "", "-1/4"},
     "enable Command7\n"
     "set Text7 «0.5»\n"
     "set Text8 «-0.5»\n"},
    // Refused before the a = 0 rule, so a stays as typed.
    {KEMVAR_ROW, "solve_zero_denominator_before_zero_a", SolveQuadratic, {"0/0", "1", "1"},
     "enable Command7\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "check_zero_denominator", CheckQuadratic, {"1", "2", "1/-0"},
     "disable Command7\n"
     "message error «分母不能为0！»\n"},
    // b ^ 2 overflows, and so does X1.
    {KEMVAR_ROW, "solve_square_overflows", SolveQuadratic, {"1", "1E200", "1"},
     "enable Command7\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_square_overflows", CheckQuadratic, {"1", "1E200", "1"},
     "disable Command7\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "solve_zero_a_then_root_overflows", SolveQuadratic, {"", "1E200", "1"},
     "enable Command7\n"
     "message none «一元二次方程二次项系数不能为0！»\n"
     "set Text4 «1»\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "solve_imaginary_part_overflows", SolveQuadratic, {"1E-320", "0", "1E300"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "message error «数值超出计算范围！»\n"},
    // (4 * a) * c overflows, so D is -inf: still negative, but the imaginary part is not finite.
    {KEMVAR_ROW, "solve_discriminant_minus_infinity", SolveQuadratic, {"1", "0", "1E308"},
     "enable Command7\n"
     "message warning «请注意：方程有两个共轭虚数根。»\n"
     "disable Command7\n"
     "message error «数值超出计算范围！»\n"},
    // No root is met, so the usual message stands.
    {KEMVAR_ROW, "check_discriminant_minus_infinity", CheckQuadratic, {"1", "0", "1E308"},
     "disable Command7\n"
     "message warning «方程无实数解！»\n"},
    // The roots 0 and -1E200 are finite, but X2 ^ 2 is not.
    {KEMVAR_ROW, "check_residual_overflows", CheckQuadratic, {"1E-200", "1", "0"},
     "disable Command7\n"
     "message error «数值超出计算范围！»\n"},
};

INSTANTIATE_TEST_SUITE_P(Quadratic, PressTest, ::testing::ValuesIn(kQuadraticPresses), pressName);

} // namespace
} // namespace kemvar::test
