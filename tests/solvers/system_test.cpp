/*
 * Checks the system panel at two levels. The table plays whole button presses, from twelve box
 * texts to the list of effects. The three tests after it call solveThreeUnknowns and
 * solveTwoUnknowns directly with numbers, because the decimals a box shows hide the last bits of a
 * double. Both functions return a variant, so a test first asks which alternative it holds and
 * then reads the values.
 */
#include "press_row.h"

#include "solvers/system.h"

namespace kemvar::test {
namespace {

// Boxes per equation: X, Y, Z coefficient, constant (Text13 Text14 Text15 Text9, ...).
const Press kSystemPresses[] = {
    // D = 0; X2 is a negative zero, shown without its sign.
    {KEMVAR_ROW, "solve_all_empty", SolveSystem, {"", "", "", "",  "", "", "", "",  "", "", "", ""},
     "enable Command5\n"
     "message none «请保证X、Y为有效元，其系数三个方程不能同时为零»\n"},
    {KEMVAR_ROW, "check_all_empty", CheckSystem, {"", "", "", "",  "", "", "", "",  "", "", "", ""},
     "disable Command5\n"
     "message none «请保证X、Y为有效元，其系数三个方程不能同时为零»\n"},
    // Every Y coefficient is zero; this test comes before the Z coefficients are looked at.
    {KEMVAR_ROW, "solve_y_missing", SolveSystem, {"1", "", "", "-3",  "1", "", "", "-1",  "1", "", "1", ""},
     "enable Command5\n"
     "message none «请保证X、Y为有效元，其系数三个方程不能同时为零»\n"},
    {KEMVAR_ROW, "solve_two_unknowns", SolveSystem, {"1", "1", "", "-3",  "1", "-1", "", "-1",  "", "", "", ""},
     "enable Command5\n"
     "set Text22 «2.»\n"
     "set Text23 «1.»\n"
     "set Text24 «»\n"},
    {KEMVAR_ROW, "check_two_unknowns", CheckSystem, {"1", "1", "", "-3",  "1", "-1", "", "-1",  "", "", "", ""},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    // Equation 3 takes part in no computation when every Z coefficient is zero.
    {KEMVAR_ROW, "solve_third_equation_ignored", SolveSystem, {"1", "1", "0", "-3",  "1", "-1", "0", "-1",  "1", "1", "0", "5"},
     "enable Command5\n"
     "set Text22 «2.»\n"
     "set Text23 «1.»\n"
     "set Text24 «»\n"},
    {KEMVAR_ROW, "check_third_equation_ignored", CheckSystem, {"1", "1", "0", "-3",  "1", "-1", "0", "-1",  "1", "1", "0", "5"},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    {KEMVAR_ROW, "solve_two_unknowns_first_x_zero", SolveSystem, {"0", "1", "", "-1",  "1", "1", "", "-3",  "", "", "", ""},
     "enable Command5\n"
     "set Text22 «2.»\n"
     "set Text23 «1.»\n"
     "set Text24 «»\n"},
    // The check solves what the boxes hold now: X = 3, Y = 2.
    {KEMVAR_ROW, "check_edited_constant", CheckSystem, {"1", "1", "", "-5",  "1", "-1", "", "-1",  "", "", "", ""},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    {KEMVAR_ROW, "solve_parallel", SolveSystem, {"1", "1", "", "-3",  "2", "2", "", "-1",  "", "", "", ""},
     "enable Command5\n"
     "message error «两直线平行，方程组无解！»\n"},
    {KEMVAR_ROW, "check_parallel", CheckSystem, {"1", "1", "", "-3",  "2", "2", "", "-1",  "", "", "", ""},
     "disable Command5\n"
     "message none «两直线平行，方程组无解！»\n"},
    {KEMVAR_ROW, "solve_same_line_twice", SolveSystem, {"1", "1", "", "-3",  "1", "1", "", "-3",  "", "", "", ""},
     "enable Command5\n"
     "message error «两直线平行，方程组无解！»\n"},
    // a3 passes the X test, but det of equations 1 and 2 is 0.
    {KEMVAR_ROW, "solve_x_only_in_ignored_equation", SolveSystem, {"0", "1", "", "",  "0", "2", "", "",  "1", "", "", ""},
     "enable Command5\n"
     "message error «两直线平行，方程组无解！»\n"},
    {KEMVAR_ROW, "solve_three_unknowns", SolveSystem, {"1", "1", "1", "-6",  "1", "-1", "1", "-2",  "2", "1", "-1", "-1"},
     "enable Command5\n"
     "set Text22 «1.»\n"
     "set Text23 «2.»\n"
     "set Text24 «3.»\n"},
    {KEMVAR_ROW, "check_three_unknowns", CheckSystem, {"1", "1", "1", "-6",  "1", "-1", "1", "-2",  "2", "1", "-1", "-1"},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    {KEMVAR_ROW, "solve_only_z3_nonzero", SolveSystem, {"1", "1", "", "-3",  "1", "-1", "", "-1",  "", "", "1", "-5"},
     "enable Command5\n"
     "set Text22 «2.»\n"
     "set Text23 «1.»\n"
     "set Text24 «5.»\n"},
    {KEMVAR_ROW, "solve_first_x_zero", SolveSystem, {"", "2", "1", "-5",  "1", "1", "1", "-6",  "", "", "", ""},
     "enable Command5\n"
     "message warning «不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。»\n"
     "set Text13 «?»\n"},
    {KEMVAR_ROW, "check_first_x_zero", CheckSystem, {"", "2", "1", "-5",  "1", "1", "1", "-6",  "", "", "", ""},
     "disable Command5\n"
     "message none «不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。»\n"
     "set Text13 «?»\n"},
    // The "?" a refusal leaves in Text13 reads as 0, so the refusal repeats.
    {KEMVAR_ROW, "solve_question_mark_reads_as_zero", SolveSystem, {"?", "2", "1", "-5",  "1", "1", "1", "-6",  "", "", "", ""},
     "enable Command5\n"
     "message warning «不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。»\n"
     "set Text13 «?»\n"},
    {KEMVAR_ROW, "solve_reduced_determinant_zero", SolveSystem, {"1", "1", "1", "-6",  "1", "-1", "1", "-2",  "2", "", "2", "-8"},
     "enable Command5\n"
     "message warning «方程组可能无解或不定方程有无数解，请重新调整顺序，或将数据输入完整后再试！»\n"},
    {KEMVAR_ROW, "check_reduced_determinant_zero", CheckSystem, {"1", "1", "1", "-6",  "1", "-1", "1", "-2",  "2", "", "2", "-8"},
     "disable Command5\n"
     "message none «方程组可能无解，或重新调整顺序后再试！»\n"},
    {KEMVAR_ROW, "solve_zero_spellings_mean_two_unknowns", SolveSystem, {"1", "1", "-0", "-3",  "1", "-1", "0.0", "-1",  "", "", "  0 ", ""},
     "enable Command5\n"
     "set Text22 «2.»\n"
     "set Text23 «1.»\n"
     "set Text24 «»\n"},
    // Zero tests are exact; 1E-300 is a coefficient like any other.
    {KEMVAR_ROW, "solve_tiny_coefficient_is_not_zero", SolveSystem, {"1E-300", "1", "", "-1",  "", "1", "", "-1",  "", "", "", ""},
     "enable Command5\n"
     "set Text22 «0.»\n"
     "set Text23 «1.»\n"
     "set Text24 «»\n"},
    // 1E10 - 1E-7 rounds to 1E10, so r1 = (1E10 - 1E10) + 1E-7, exactly the tolerance.
    {KEMVAR_ROW, "check_residual_exactly_tolerance", CheckSystem, {"1", "1E10", "", "1E-7",  "0", "1", "", "1",  "", "", "", ""},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    {KEMVAR_ROW, "check_residual_exactly_minus_tolerance", CheckSystem, {"1", "1E10", "", "-1E-7",  "0", "1", "", "1",  "", "", "", ""},
     "disable Command5\n"
     "message none «方程组解正确！»\n"},
    // d1 is the double just above 1E-7.
    {KEMVAR_ROW, "check_residual_just_above_tolerance", CheckSystem, {"1", "1E10", "", "1.0000000000000001E-7",  "0", "1", "", "1",  "", "", "", ""},
     "disable Command5\n"
     "message none «方程组解可能有误，请重新调整顺序后再试！»\n"},
    {KEMVAR_ROW, "check_three_unknowns_residual_fails", CheckSystem, {"1", "1E10", "", "-1.0000000000000001E-7",  "0", "1", "", "1",  "", "", "1", ""},
     "disable Command5\n"
     "message none «方程组解可能有误，请重新调整顺序后再试！»\n"},
    // All twelve boxes are tested, also those of an ignored equation.
    {KEMVAR_ROW, "solve_beyond_range_in_ignored_equation", SolveSystem, {"1", "1", "", "-3",  "1", "-1", "", "-1",  "", "", "", "1E400"},
     "enable Command5\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_beyond_range_before_missing_x", CheckSystem, {"", "", "", "",  "", "", "", "",  "", "", "", "-1E400"},
     "disable Command5\n"
     "message error «数值超出计算范围！»\n"},
    // X/2 + Y/3 - 1 = 0, X - Y - 1/2 = 0.
    {KEMVAR_ROW, "solve_fractions", SolveSystem, {"1/2", "1/3", "", "-1",  "1", "-1", "", "-1/2",  "", "", "", ""},
     "enable Command5\n"
     "set Text22 «1.4»\n"
     "set Text23 «0.9»\n"
     "set Text24 «»\n"},
    {KEMVAR_ROW, "solve_zero_denominator_in_ignored_equation", SolveSystem, {"1", "1", "", "-3",  "1", "-1", "", "-1",  "", "", "", "1/0"},
     "enable Command5\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "check_zero_denominator_before_missing_x", CheckSystem, {"", "", "", "",  "", "", "", "",  "0/0", "", "", ""},
     "disable Command5\n"
     "message error «分母不能为0！»\n"},
    // The first box in reading order that fails names the fault.
    {KEMVAR_ROW, "check_range_before_later_zero_denominator", CheckSystem, {"1", "1E400", "", "",  "", "", "", "",  "", "", "", "1/0"},
     "disable Command5\n"
     "message error «数值超出计算范围！»\n"},
    // Both products overflow: det is inf - inf, and X and Y are NaN.
    {KEMVAR_ROW, "solve_determinant_overflows", SolveSystem, {"1E200", "1E200", "", "1",  "1E200", "1E200", "", "2",  "", "", "", ""},
     "enable Command5\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_determinant_overflows", CheckSystem, {"1E200", "1E200", "", "1",  "1E200", "1E200", "", "2",  "", "", "", ""},
     "disable Command5\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "solve_x_overflows", SolveSystem, {"1E-300", "", "", "1E10",  "", "1", "", "",  "", "", "", ""},
     "enable Command5\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "solve_three_unknowns_x_overflows", SolveSystem, {"1E-150", "", "", "1E200",  "", "1", "", "",  "", "", "1", ""},
     "enable Command5\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_three_unknowns_x_overflows", CheckSystem, {"1E-150", "", "", "1E200",  "", "1", "", "",  "", "", "1", ""},
     "disable Command5\n"
     "message error «数值超出计算范围！»\n"},
};

// GivesItsEffects is defined once, next to run; this line adds the system rows to it under the
// prefix System, giving names such as System/PressTest.GivesItsEffects/solve_parallel. pressName
// hands over the row name as it is, and GoogleTest wants such names unique within one
// instantiation and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(System, PressTest, ::testing::ValuesIn(kSystemPresses), pressName);

// The arguments are X, Y, Z coefficient and constant of equation 1, then of 2 and 3, as in the
// table's boxes. The system −7x − 5y + 5z − 5 = 0, −5x − 9y − 9z − 3 = 0, −3x − 4y − 4z = 0 has
// the exact solution x = 12/7, y = −82/35, z = 37/35. The expected doubles are in hexadecimal so
// that no decimal conversion blurs the last bit.
TEST(SolveThreeUnknowns, DividesEachTermOfXByA1)
{
    // One division of the whole sum would give 0x1.b6db6db6db6dbp+0.
    const ThreeUnknownsResult result =
        solveThreeUnknowns(-7, -5, 5, -5, -5, -9, -9, -3, -3, -4, -4, 0);
    // std::get throws on the wrong alternative, so a refusal has to end the test here.
    ASSERT_TRUE(std::holds_alternative<ThreeUnknowns>(result));
    const ThreeUnknowns s = std::get<ThreeUnknowns>(result);
    // EXPECT_EQ compares doubles exactly, which is the point here: the value ends in dc, one unit
    // in the last place above the double nearest to 12/7, which ends in db. The order of the
    // divisions shows in the result, so a rewrite of the formula for x that is the same in algebra
    // can make this line fail.
    EXPECT_EQ(s.x, 0x1.b6db6db6db6dcp+0);
    // For y and z the expected values are the doubles nearest to −82/35 and 37/35.
    EXPECT_EQ(s.y, -0x1.2be2be2be2be3p+1);
    EXPECT_EQ(s.z, 0x1.0ea0ea0ea0ea1p+0);
}

// The panel needs the two refusals apart, as it answers them differently: a zero first X
// coefficient also puts a question mark into Text13, while a zero reduced determinant gives just a
// message.
TEST(SolveThreeUnknowns, RefusesBeforeComputing)
{
    // Negative zero compares equal to zero, so it is refused like a plain 0. The other numbers are
    // all 1, which makes equations 2 and 3 the same, yet the refusal over the first X coefficient
    // is the one that wins.
    EXPECT_TRUE(std::holds_alternative<FirstXCoefficientZero>(
        solveThreeUnknowns(-0.0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)));
    // Equation 3 is the sum of equations 1 and 2. Taking X out of equations 2 and 3 with equation
    // 1 leaves −2Y + 0Z + 4 = 0 both times, so the reduced determinant is (−2) · 0 − 0 · (−2) = 0.
    // The system has infinitely many solutions, and the answer is still a refusal, not one of
    // them.
    EXPECT_TRUE(std::holds_alternative<ReducedDeterminantZero>(
        solveThreeUnknowns(1, 1, 1, -6, 1, -1, 1, -2, 2, 0, 2, -8)));
}

// For two unknowns the arguments are X coefficient, Y coefficient and constant of each equation.
// The determinant decides between the two answers; the constants do not, so one line given twice
// is also called parallel.
TEST(SolveTwoUnknowns, ParallelOnlyWhenDeterminantIsZero)
{
    // The determinant is 1 · 2 − 1 · 2 = 0.
    EXPECT_TRUE(std::holds_alternative<Parallel>(solveTwoUnknowns(1, 1, -3, 2, 2, -1)));
    // Y − 1 = 0 and X + Y − 3 = 0: the determinant is 0 · 1 − 1 · 1 = −1. A zero X coefficient in
    // the first equation is no obstacle here, unlike with three unknowns.
    const TwoUnknownsResult result = solveTwoUnknowns(0, 1, -1, 1, 1, -3);
    ASSERT_TRUE(std::holds_alternative<TwoUnknowns>(result));
    EXPECT_EQ(std::get<TwoUnknowns>(result).x, 2.0);
    EXPECT_EQ(std::get<TwoUnknowns>(result).y, 1.0);
}

} // namespace
} // namespace kemvar::test
