/*
 * Compares the exact answers that exactForms writes for the linear, quadratic, cubic and system
 * panels with fixed strings. Each panel has a parameterized suite whose rows hold the typed texts
 * and the expected forms; the test body sends the texts through formsOf, which keeps the forms and
 * drops the box names. Two plain tests follow: one ties withinSizeRule to whether a linear form
 * appears, the other calls exactForms directly to see which boxes get an entry. The tests share no
 * state, so they can run in any order.
 */
#include "exact/exact.h"

#include "support/row.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using kemvar::exact::Panel;

struct FormCase {
    kemvar::test::Where where;
    // Also becomes the test's name in gtest, so it must be unique within its suite and use only
    // letters and digits.
    const char* name;
    // The coefficients as typed, in the panel's order; an empty string is a box left blank, which
    // counts as zero.
    std::vector<std::string> texts;
    // An empty string here means that the box has an entry but no exact form, as when a number is
    // past the size rule.
    std::vector<std::string> forms; // one per result box, all set
};

// gtest finds this by argument-dependent lookup, so it must stay in FormCase's namespace; without
// it a failure would print the row as raw bytes.
void PrintTo(const FormCase& row, std::ostream* out)
{
    *out << row.name;
}

// Returns the forms in the order exactForms gives them. The comparison is by position, so a
// missing or additional entry fails a row just as a wrong form does.
std::vector<std::string> formsOf(Panel panel, const std::vector<std::string>& texts, std::vector<std::string_view> boxes)
{
    // The views point into the caller's strings, so texts must outlive the call; the forms are
    // copied out as strings before it returns.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::string> forms;
    for (const auto& entry : kemvar::exact::exactForms(panel, views, boxes))
        forms.push_back(entry.form);
    return forms;
}

class Linear : public testing::TestWithParam<FormCase> {};
TEST_P(Linear, Forms)
{
    // The assertion below is the same line for all rows, so the trace adds the file and line of
    // the row that failed.
    const testing::ScopedTrace trace(GetParam().where.file, GetParam().where.line, GetParam().name);
    EXPECT_EQ(formsOf(Panel::Linear, GetParam().texts, {"Text3"}), GetParam().forms);
}
// The texts are a and b of ax + b = 0, so the form is -b/a: 3 and 1 give -1/3. Rows named for a
// limit come in pairs on either side of it: 30 significant digits have a form and 31 have none,
// and &H with 25 F's is 2^100 - 1, which has one, while 2^100 has none. In a fraction the
// numerator and the denominator are each held to the limit.
INSTANTIATE_TEST_SUITE_P(Rows, Linear, testing::ValuesIn(std::vector<FormCase>{
    {KEMVAR_ROW, "Whole", {"2", "-4"}, {"2"}},
    {KEMVAR_ROW, "NegativeThird", {"3", "1"}, {"-1/3"}},
    {KEMVAR_ROW, "Half", {"2", "-7"}, {"7/2"}},
    {KEMVAR_ROW, "Zero", {"5", ""}, {"0"}},
    {KEMVAR_ROW, "DecimalsAreExact", {"0.1", "-0.3"}, {"3"}},
    {KEMVAR_ROW, "Exponent", {"1E-3", "-2"}, {"2000"}},
    {KEMVAR_ROW, "HexAndOctal", {"&H10", "&O-"}, {"0"}},
    {KEMVAR_ROW, "Hex", {"&H3", "&HA"}, {"-10/3"}},
    {KEMVAR_ROW, "InputMethodForms", {"２", "－３"}, {"3/2"}},
    {KEMVAR_ROW, "ThirtyDigits", {"1", "-123456789012345678901234567890"}, {"123456789012345678901234567890"}},
    {KEMVAR_ROW, "ThirtyOneDigitsHaveNone", {"1", "-1234567890123456789012345678901"}, {""}},
    {KEMVAR_ROW, "TrailingZerosDoNotCount", {"1", "-1" + std::string(30, '0')}, {"1" + std::string(30, '0')}},
    {KEMVAR_ROW, "ExponentThirty", {"1E30", "-1"}, {"1/1" + std::string(30, '0')}},
    {KEMVAR_ROW, "ExponentThirtyOneHasNone", {"1E31", "-1"}, {""}},
    {KEMVAR_ROW, "ExponentMinusThirty", {"1", "-1E-30"}, {"1/1" + std::string(30, '0')}},
    {KEMVAR_ROW, "ExponentMinusThirtyOneHasNone", {"1", "-1E-31"}, {""}},
    {KEMVAR_ROW, "HexBelowTwoToTheHundred", {"1", "&H" + std::string(25, 'F')}, {"-1267650600228229401496703205375"}},
    {KEMVAR_ROW, "HexTwoToTheHundredHasNone", {"1", "&H1" + std::string(25, '0')}, {""}},
    {KEMVAR_ROW, "OctalBelowTwoToTheHundred", {"1", "&O1" + std::string(33, '0')}, {"-" + std::string("633825300114114700748351602688")}},
    {KEMVAR_ROW, "OctalTwoToTheHundredHasNone", {"1", "&O2" + std::string(33, '0')}, {""}},
    {KEMVAR_ROW, "FullBoxHasNone", {"1", std::string(32767, '7')}, {""}},
    // Typed fractions are the rationals they denote, not the doubles they round to.
    {KEMVAR_ROW, "FractionCoefficient", {"1/2", "-1"}, {"2"}},
    {KEMVAR_ROW, "ThirdStaysAThird", {"1/3", "-1"}, {"3"}},
    {KEMVAR_ROW, "FractionsInBoth", {"-3/4", "1/8"}, {"1/6"}},
    {KEMVAR_ROW, "FractionInputMethodForms", {"１／３", "－１÷６"}, {"1/2"}},
    {KEMVAR_ROW, "DecimalOverDecimal", {"0.1/0.3", "-1"}, {"3"}},
    {KEMVAR_ROW, "FractionPartsEachWithinSizeRule", {"1/123456789012345678901234567890", "-1"}, {"123456789012345678901234567890"}},
    {KEMVAR_ROW, "FractionDenominatorPastSizeRuleHasNone", {"1/1234567890123456789012345678901", "-1"}, {""}},
    {KEMVAR_ROW, "FractionNumeratorPastSizeRuleHasNone", {"1E31/3", "-1"}, {""}},
    {KEMVAR_ROW, "ZeroDenominatorHasNone", {"1/0", "-1"}, {""}},
}), [](const auto& info) { return std::string(info.param.name); });

// A class of its own gives the panel its own suite name, so the same row name, such as
// OverSizeRuleHasNone, can appear in several suites.
class Quadratic : public testing::TestWithParam<FormCase> {};
TEST_P(Quadratic, Forms)
{
    const testing::ScopedTrace trace(GetParam().where.file, GetParam().where.line, GetParam().name);
    EXPECT_EQ(formsOf(Panel::Quadratic, GetParam().texts, {"Text7", "Text8"}), GetParam().forms);
}
// The texts are a, b and c. Text7 takes the plus sign in (-b ± √D)/2a and Text8 the minus, so a
// negative a puts the smaller real root first: -1, 0, 2 gives √8/-2 = -√2. Complex pairs instead
// put the positive imaginary part first whatever the sign of a. Forms are reduced: 25, -10, -11
// has D = 1200, so (10 + 20√3)/50 becomes (1 + 2√3)/5. A leading zero is taken as 1, and one
// oversized coefficient empties both forms.
INSTANTIATE_TEST_SUITE_P(Rows, Quadratic, testing::ValuesIn(std::vector<FormCase>{
    {KEMVAR_ROW, "RationalRoots", {"1", "-3", "2"}, {"2", "1"}},
    {KEMVAR_ROW, "DoubleRoot", {"1", "2", "1"}, {"-1", "-1"}},
    {KEMVAR_ROW, "SquareRootOfTwo", {"1", "0", "-2"}, {"√2", "-√2"}},
    {KEMVAR_ROW, "NegativeLeadingSwapsSigns", {"-1", "0", "2"}, {"-√2", "√2"}},
    {KEMVAR_ROW, "GoldenRatio", {"1", "-3", "1"}, {"(3 + √5)/2", "(3 - √5)/2"}},
    {KEMVAR_ROW, "SurdWithCoefficient", {"25", "-10", "-11"}, {"(1 + 2√3)/5", "(1 - 2√3)/5"}},
    {KEMVAR_ROW, "SurdOverWhole", {"2", "0", "-3"}, {"√6/2", "-√6/2"}},
    {KEMVAR_ROW, "SquareFactorTakenOut", {"1", "0", "-72"}, {"6√2", "-6√2"}},
    // Squares of primes up to 10^6 (999983 the largest) come out of a long radicand, with
    // their odd powers and other primes left inside; a square of a larger prime comes out
    // when it is all that is left.
    {KEMVAR_ROW, "LargePrimeSquaresTakenOut", {"1", "0", "-735153571087462838268307008720"}, {"12071422494804√5045", "-12071422494804√5045"}},
    {KEMVAR_ROW, "LargestPrimeBelowLimit", {"1", "0", "-31998464022847926015528352"}, {"3999932√1999971999898", "-3999932√1999971999898"}},
    {KEMVAR_ROW, "SquareOfPrimeAboveLimitLeftOver", {"1", "0", "-3000018000027"}, {"1000003√3", "-1000003√3"}},
    {KEMVAR_ROW, "DecimalCoefficients", {"1", "-0.2", "-0.01"}, {"(1 + √2)/10", "(1 - √2)/10"}},
    {KEMVAR_ROW, "ComplexPair", {"1", "1", "1"}, {"(-1 + √3 i)/2", "(-1 - √3 i)/2"}},
    {KEMVAR_ROW, "PureImaginary", {"1", "0", "4"}, {"2i", "-2i"}},
    {KEMVAR_ROW, "ImaginaryUnit", {"1", "0", "1"}, {"i", "-i"}},
    {KEMVAR_ROW, "ComplexWithSurd", {"1", "-2", "3"}, {"1 + √2 i", "1 - √2 i"}},
    {KEMVAR_ROW, "NegativeLeadingKeepsPositiveImaginaryFirst", {"-1", "0", "-3"}, {"√3 i", "-√3 i"}},
    {KEMVAR_ROW, "ImaginaryOverWhole", {"4", "0", "3"}, {"√3 i/2", "-√3 i/2"}},
    {KEMVAR_ROW, "ZeroLeadingBecomesOne", {"0", "0", "-2"}, {"√2", "-√2"}},
    {KEMVAR_ROW, "EmptyBoxesAreZero", {"", "", ""}, {"0", "0"}},
    {KEMVAR_ROW, "ExactDiscriminantZero", {"1", "0.1", "0.0025"}, {"-1/20", "-1/20"}},
    {KEMVAR_ROW, "OverSizeRuleHasNone", {"1", "1E40", "1"}, {"", ""}},
    {KEMVAR_ROW, "FractionCoefficient", {"1", "", "-1/4"}, {"1/2", "-1/2"}},
}), [](const auto& info) { return std::string(info.param.name); });

class Cubic : public testing::TestWithParam<FormCase> {};
TEST_P(Cubic, Forms)
{
    const testing::ScopedTrace trace(GetParam().where.file, GetParam().where.line, GetParam().name);
    EXPECT_EQ(formsOf(Panel::Cubic, GetParam().texts, {"Text12"}), GetParam().forms);
}
// The texts are p and q of x³ + px + q = 0, and one real root is expected. A rational root is
// wanted in place of radicals: 6 and -20 give Δ = 100 + 8 = 108, not a square, yet the form is 2.
// Without one, 3 and 1 give Δ = 1/4 + 1 = 5/4 and so the two cube roots with √5. For -6 and -6, Δ
// = 9 - 8 = 1, which leaves ∛(3 + 1) + ∛(3 - 1).
INSTANTIATE_TEST_SUITE_P(Rows, Cubic, testing::ValuesIn(std::vector<FormCase>{
    {KEMVAR_ROW, "RationalRoot", {"6", "-20"}, {"2"}},
    {KEMVAR_ROW, "RationalRootOne", {"3", "-4"}, {"1"}},
    {KEMVAR_ROW, "RationalFractionRoot", {"0", "-0.125"}, {"1/2"}},
    {KEMVAR_ROW, "Cardano", {"3", "1"}, {"∛((-1 + √5)/2) + ∛((-1 - √5)/2)"}},
    {KEMVAR_ROW, "CubeRootOfTwo", {"0", "-2"}, {"∛2"}},
    {KEMVAR_ROW, "NegativeCubeRoot", {"0", "2"}, {"-∛2"}},
    {KEMVAR_ROW, "CubeFactorTakenOut", {"0", "-16"}, {"2∛2"}},
    {KEMVAR_ROW, "LargePrimeCubeTakenOut", {"0", "-6999524012137862436584647"}, {"999983∛6999881"}},
    {KEMVAR_ROW, "CubeRootOfHalf", {"0", "-0.5"}, {"∛4/2"}},
    // Δ = (q/2)² + (p/3)³ a square: two rational radicands.
    {KEMVAR_ROW, "TwoRationalRadicands", {"-6", "-6"}, {"∛4 + ∛2"}},
    {KEMVAR_ROW, "ZeroDiscriminantRational", {"-3", "2"}, {"-2"}},
    {KEMVAR_ROW, "ZeroDiscriminantCubeRoot", {"-3", "-2"}, {"2"}},
    {KEMVAR_ROW, "Zero", {"", ""}, {"0"}},
    {KEMVAR_ROW, "OverSizeRuleHasNone", {"1", "1E-31"}, {""}},
}), [](const auto& info) { return std::string(info.param.name); });

class System : public testing::TestWithParam<FormCase> {};
TEST_P(System, Forms)
{
    const testing::ScopedTrace trace(GetParam().where.file, GetParam().where.line, GetParam().name);
    EXPECT_EQ(formsOf(Panel::System, GetParam().texts, {"Text22", "Text23", "Text24"}), GetParam().forms);
}
// The texts are three equations of four numbers, a, b, c and d in ax + by + cz + d = 0, so
// constants are typed with the sign they have on the left: x + y = 3 is 1, 1, blank, -3. With the
// z column and the third equation blank, the system is solved for two unknowns and Text24's form
// is empty. One oversized number empties all three forms, even when it is only a constant.
INSTANTIATE_TEST_SUITE_P(Rows, System, testing::ValuesIn(std::vector<FormCase>{
    {KEMVAR_ROW, "TwoEquations", {"1", "1", "", "-3", "1", "-1", "", "-1", "", "", "", ""}, {"2", "1", ""}},
    {KEMVAR_ROW, "TwoEquationsFractions", {"3", "1", "", "-1", "1", "2", "", "0", "", "", "", ""}, {"2/5", "-1/5", ""}},
    {KEMVAR_ROW, "ThreeEquations", {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1"}, {"1", "2", "3"}},
    {KEMVAR_ROW, "ThreeEquationsFractions", {"2", "1", "1", "-1", "1", "3", "1", "0", "1", "1", "4", "0"}, {"11/17", "-3/17", "-2/17"}},
    // 0.1 * 0.9 - 0.3 * 0.3 is exactly 0; in doubles it is 1.4e-17, and the solve writes X and Y.
    {KEMVAR_ROW, "DeterminantExactlyZero", {"0.1", "0.3", "", "-1", "0.3", "0.9", "", "-2", "", "", "", ""},
     {"方程组无唯一解", "方程组无唯一解", ""}},
    {KEMVAR_ROW, "OverSizeRuleHasNone", {"1", "1", "", "-1", "1", "-1", "", "1E99", "", "", "", ""}, {"", "", ""}},
}), [](const auto& info) { return std::string(info.param.name); });

// The size rule that the fuzz target holds the forms to is the one the forms
// follow: a linear b within it has a form, one past it has none.
TEST(ExactForms, SizeRuleIsTheOneTheFormsFollow)
{
    // Blank and non-numeric text count as within the rule, since they must give a form too. The
    // other rows sit on either side of a limit: 10^30 passes and 10^31 does not, whether written
    // with zeros or with an exponent.
    const struct {
        std::string text;
        bool within;
    } rows[] = {
        {"", true},
        {"abc", true},
        {"123456789012345678901234567890", true},
        {"1234567890123456789012345678901", false},
        {"1" + std::string(30, '0'), true},
        {"1" + std::string(31, '0'), false},
        {"1E30", true},
        {"1E31", false},
        {"1E-30", true},
        {"1E-31", false},
        {"&H" + std::string(25, 'F'), true},
        {"&H" + std::string(25, 'f'), true},
        {"&H1" + std::string(25, '0'), false},
        {"&O1" + std::string(33, '0'), true},
        {"&O2" + std::string(33, '0'), false},
        {"1/123456789012345678901234567890", true},
        {"1/1234567890123456789012345678901", false},
        {"1E31/3", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(kemvar::exact::withinSizeRule(kemvar::scanNumber(row.text)), row.within);
        // With a fixed at 1, only b can break the rule. The linear panel gives one entry for
        // Text3, so a single empty string is how a missing form shows here.
        EXPECT_EQ(formsOf(Panel::Linear, {"1", row.text}, {"Text3"}) != std::vector<std::string>{""}, row.within);
    }
}

// A box that is not one of the panel's results gets no entry at all, unlike an oversized number,
// which gets an entry with an empty form.
TEST(ExactForms, OnlyBoxesTheSolveSet)
{
    const std::vector<std::string_view> texts{"1", "0", "-2"};
    EXPECT_TRUE(kemvar::exact::exactForms(Panel::Quadratic, texts, std::vector<std::string_view>{"Text4"}).empty());
    // Asking for the second root alone must still give the minus root, so a form follows the box's
    // name and not its place in the list.
    const auto forms = kemvar::exact::exactForms(Panel::Quadratic, texts, std::vector<std::string_view>{"Text8", "Text4"});
    // Must stop the test on failure, because the next line reads forms[0].
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0], (kemvar::exact::BoxForm{"Text8", "-√2"}));
}

} // namespace
