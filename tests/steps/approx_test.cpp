#include "steps/approx.h"

#include <gtest/gtest.h>

#include <string>

namespace kemvar::steps::detail {
namespace {

Rational q(const char* text)
{
    Rational r(text);
    r.canonicalize();
    return r;
}

TEST(ApproxTest, RationalsRoundToSixSignificantDigitsInTheStudentsStyle)
{
    struct Row {
        const char* value;
        bool needs;
        const char* written;
    };
    const Row rows[] = {
        {"1/3", true, "0.333333"},
        {"-2/3", true, "−0.666667"},
        {"7", false, "7"},
        {"-1/2", false, "−0.5"},
        {"1/8", false, "0.125"},
        {"123456/1000", false, "123.456"},
        {"1234567", false, "1.23457×10⁶"},
        {"1234567/10", true, "123457"},
        {"100/3", true, "33.3333"},
        {"200000/3", true, "66666.7"},
        {"1/3000", true, "0.000333333"},
        {"1/30000", true, "3.33333×10⁻⁵"},
        {"-1/3000000", true, "−3.33333×10⁻⁷"},
        // Ties go away from zero; rounding up may carry into a new leading digit.
        {"1000005/1000000", true, "1.00001"},
        {"-1000005/1000000", true, "−1.00001"},
        {"9999995/1000000", true, "10"},
        {"99999949/10000000", true, "9.99999"},
        {"1000001/1000000", true, "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(needsApprox(q(row.value)), row.needs);
        EXPECT_EQ(plainText(approx(q(row.value))), row.written);
    }
}

TEST(ApproxTest, SurdsRoundFromTheirExactValue)
{
    struct Row {
        const char* r;
        const char* k;
        const char* m;
        const char* written;
    };
    const Row rows[] = {
        {"1", "1/2", "6", "2.22474"},    // (2 + √6)/2
        {"1", "-1/2", "6", "−0.224745"}, // (2 − √6)/2
        {"0", "-1", "2", "−1.41421"},
        // −1500000 + √(1500000² − 1): the double's cancellation does not reach these digits.
        {"-1500000", "1", "2249999999999", "−3.33333×10⁻⁷"},
        {"1000000", "1", "1000000000001", "2×10⁶"},
        // 1 + 5·10⁻⁶ ± 10⁻⁴⁷: a hair from a tie, which only a finer enclosure settles.
        {"1", "1/100000000000000000000000000", "250000000000000000000000000000000000000001", "1.00001"},
        {"1", "1/100000000000000000000000000", "249999999999999999999999999999999999999999", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.r) + " + " + row.k + "√" + row.m);
        EXPECT_EQ(plainText(approx(q(row.r), q(row.k), Integer(row.m))), row.written);
    }
}

TEST(ApproxTest, ComplexValuesJoinTheirParts)
{
    EXPECT_EQ(plainText(complexValue(rational(q("-1/2")), approx(0, q("1/2"), 3))), "−1/2 + 0.866025i");
    EXPECT_EQ(plainText(complexValue(integer(0), neg(approx(0, q("1/3"), 15)))), "−1.29099i");
    EXPECT_EQ(plainText(complexValue(integer(2), integer(1))), "2 + i");
    Solution s;
    s.lines = {line("%1", {complexValue(approx(q("1/3")), approx(0, 1, 2))})};
    EXPECT_EQ(latex(s),
              "% \\usepackage{amsmath,amssymb,ctex}\n\\(0.333333 + 1.41421\\,\\mathrm{i}\\)\n");
}

TEST(ApproxTest, APreciseValueIsRoundedAsItStands)
{
    mpfr_t v;
    mpfr_init2(v, 200);
    mpfr_const_pi(v, MPFR_RNDN);
    EXPECT_EQ(plainText(approx(v)), "3.14159");
    mpfr_mul_si(v, v, -1000000, MPFR_RNDN);
    EXPECT_EQ(plainText(approx(v)), "−3.14159×10⁶");
    mpfr_clear(v);
}

} // namespace
} // namespace kemvar::steps::detail
