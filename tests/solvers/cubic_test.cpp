#include "press_row.h"

#include "solvers/cubic.h"

#include <cmath>

namespace kemvar::test {
namespace {

const Press kCubicPresses[] = {
    {KEMVAR_ROW, "solve_minus6_minus9", SolveCubic, {"-6", "-9"},
     "enable Command8\n"
     "set Text12 «3.»\n"},
    {KEMVAR_ROW, "check_minus6_minus9", CheckCubic, {"-6", "-9"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    // t = 0 takes the v <= 0 branch of the cube root.
    {KEMVAR_ROW, "solve_zero_second_radicand", SolveCubic, {"0", "-8"},
     "enable Command8\n"
     "set Text12 «2.»\n"},
    {KEMVAR_ROW, "solve_zero_first_radicand", SolveCubic, {"0", "8"},
     "enable Command8\n"
     "set Text12 «-2.»\n"},
    {KEMVAR_ROW, "solve_3_0", SolveCubic, {"3", "0"},
     "enable Command8\n"
     "set Text12 «0.»\n"},
    // D = 0 is not negative; the double root 1 is not the one reported.
    {KEMVAR_ROW, "solve_discriminant_zero", SolveCubic, {"-3", "2"},
     "enable Command8\n"
     "set Text12 «-2.»\n"},
    {KEMVAR_ROW, "check_discriminant_zero", CheckCubic, {"-3", "2"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    // D < 0 although 2 and -1 +- sqrt(3) are roots.
    {KEMVAR_ROW, "solve_three_real_roots", SolveCubic, {"-6", "4"},
     "enable Command8\n"
     "print «No Root!»\n"},
    {KEMVAR_ROW, "check_three_real_roots", CheckCubic, {"-6", "4"},
     "disable Command8\n"
     "print «No Root!»\n"},
    {KEMVAR_ROW, "solve_minus3_0", SolveCubic, {"-3", "0"},
     "enable Command8\n"
     "print «No Root!»\n"},
    // 64 ^ (1 / 3) is 3.9999999999999996, shown as 4.
    {KEMVAR_ROW, "solve_cube_root_of_64", SolveCubic, {"0", "-64"},
     "enable Command8\n"
     "set Text12 «4.»\n"},
    {KEMVAR_ROW, "check_cube_root_of_64", CheckCubic, {"0", "-64"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "solve_1_1", SolveCubic, {"1", "1"},
     "enable Command8\n"
     "set Text12 «-0.682327803828019»\n"},
    {KEMVAR_ROW, "check_1_1", CheckCubic, {"1", "1"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    // The root is a negative zero, shown without its sign.
    {KEMVAR_ROW, "solve_empty", SolveCubic, {"", ""},
     "enable Command8\n"
     "set Text12 «0.»\n"},
    {KEMVAR_ROW, "check_empty", CheckCubic, {"", ""},
     "disable Command8\n"
     "message none «计算正确»\n"},
    // -0.5 * q is lost beside sqrt(D), so the two cube roots cancel to X = 0 and e = q.
    {KEMVAR_ROW, "check_residual_exactly_tolerance", CheckCubic, {"3E7", "1E-7"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    {KEMVAR_ROW, "check_residual_exactly_minus_tolerance", CheckCubic, {"3E7", "-1E-7"},
     "disable Command8\n"
     "message none «计算正确»\n"},
    // q is the double just above 1E-7.
    {KEMVAR_ROW, "check_residual_just_above_tolerance", CheckCubic, {"3E7", "1.0000000000000001E-7"},
     "disable Command8\n"
     "message none «计算可能有误，请刷新后再试。»\n"},
    {KEMVAR_ROW, "check_residual_just_below_minus_tolerance", CheckCubic, {"3E7", "-1.0000000000000001E-7"},
     "disable Command8\n"
     "message none «计算可能有误，请刷新后再试。»\n"},
    {KEMVAR_ROW, "solve_coefficient_beyond_range", SolveCubic, {"1E400", ""},
     "enable Command8\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_coefficient_beyond_range", CheckCubic, {"", "-1E400"},
     "disable Command8\n"
     "message error «数值超出计算范围！»\n"},
    // X³ - 3/4 X - 1/4 = 0 has the root 1.
    {KEMVAR_ROW, "solve_fractions", SolveCubic, {"-3/4", "-1/4"},
     "enable Command8\n"
     "set Text12 «1.»\n"},
    {KEMVAR_ROW, "solve_zero_denominator", SolveCubic, {"1/0", ""},
     "enable Command8\n"
     "message error «分母不能为0！»\n"},
    {KEMVAR_ROW, "check_zero_denominator", CheckCubic, {"", "-2/0"},
     "disable Command8\n"
     "message error «分母不能为0！»\n"},
    // q ^ 2 overflows: D and r are infinite and X is NaN.
    {KEMVAR_ROW, "solve_square_overflows", SolveCubic, {"", "1E200"},
     "enable Command8\n"
     "message error «数值超出计算范围！»\n"},
    {KEMVAR_ROW, "check_square_overflows", CheckCubic, {"", "1E200"},
     "disable Command8\n"
     "message error «数值超出计算范围！»\n"},
    // p ^ 3 overflows to -inf: D is still negative.
    {KEMVAR_ROW, "solve_cube_overflows_negative", SolveCubic, {"-1E200", "1"},
     "enable Command8\n"
     "print «No Root!»\n"},
};

INSTANTIATE_TEST_SUITE_P(Cubic, PressTest, ::testing::ValuesIn(kCubicPresses), pressName);

TEST(CubicRoot, RaisesToTheDoubleNearestOneThird)
{
    // A cube-root function would give 4; pow with 1.0 / 3 gives one unit less.
    EXPECT_EQ(cubicRoot(0, -64), 0x1.fffffffffffffp+1);
    EXPECT_EQ(cubicRoot(0, -8), 2.0);
    EXPECT_EQ(cubicRoot(0, 8), -2.0);
}

TEST(CubicRoot, BothZeroRadicandsGiveNegativeZero)
{
    const std::optional<double> x = cubicRoot(0, 0);
    ASSERT_TRUE(x);
    EXPECT_EQ(*x, 0.0);
    EXPECT_TRUE(std::signbit(*x));
}

TEST(CubicRoot, NegativeDiscriminantHasNoRoot)
{
    EXPECT_EQ(cubicRoot(-6, 4), std::nullopt);
    EXPECT_EQ(cubicRoot(-3, 2), -2.0); // D is exactly zero
}

} // namespace
} // namespace kemvar::test
