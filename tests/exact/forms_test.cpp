#include "exact/exact.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using kemvar::exact::Panel;

struct FormCase {
    const char* name;
    std::vector<std::string> texts;
    std::vector<std::string> forms; // one per result box, all set
};

void PrintTo(const FormCase& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<std::string> formsOf(Panel panel, const std::vector<std::string>& texts, std::vector<std::string_view> boxes)
{
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::string> forms;
    for (const auto& entry : kemvar::exact::exactForms(panel, views, boxes))
        forms.push_back(entry.form);
    return forms;
}

class Linear : public testing::TestWithParam<FormCase> {};
TEST_P(Linear, Forms)
{
    EXPECT_EQ(formsOf(Panel::Linear, GetParam().texts, {"Text3"}), GetParam().forms);
}
INSTANTIATE_TEST_SUITE_P(Rows, Linear, testing::ValuesIn(std::vector<FormCase>{
    {"Whole", {"2", "-4"}, {"2"}},
    {"NegativeThird", {"3", "1"}, {"-1/3"}},
    {"Half", {"2", "-7"}, {"7/2"}},
    {"Zero", {"5", ""}, {"0"}},
    {"DecimalsAreExact", {"0.1", "-0.3"}, {"3"}},
    {"Exponent", {"1E-3", "-2"}, {"2000"}},
    {"HexAndOctal", {"&H10", "&O-"}, {"0"}},
    {"Hex", {"&H3", "&HA"}, {"-10/3"}},
    {"InputMethodForms", {"２", "－３"}, {"3/2"}},
    {"ThirtyDigits", {"1", "-123456789012345678901234567890"}, {"123456789012345678901234567890"}},
    {"ThirtyOneDigitsHaveNone", {"1", "-1234567890123456789012345678901"}, {""}},
    {"TrailingZerosDoNotCount", {"1", "-1" + std::string(30, '0')}, {"1" + std::string(30, '0')}},
    {"ExponentThirty", {"1E30", "-1"}, {"1/1" + std::string(30, '0')}},
    {"ExponentThirtyOneHasNone", {"1E31", "-1"}, {""}},
    {"ExponentMinusThirty", {"1", "-1E-30"}, {"1/1" + std::string(30, '0')}},
    {"ExponentMinusThirtyOneHasNone", {"1", "-1E-31"}, {""}},
    {"HexBelowTwoToTheHundred", {"1", "&H" + std::string(25, 'F')}, {"-1267650600228229401496703205375"}},
    {"HexTwoToTheHundredHasNone", {"1", "&H1" + std::string(25, '0')}, {""}},
    {"OctalBelowTwoToTheHundred", {"1", "&O1" + std::string(33, '0')}, {"-" + std::string("633825300114114700748351602688")}},
    {"OctalTwoToTheHundredHasNone", {"1", "&O2" + std::string(33, '0')}, {""}},
    {"FullBoxHasNone", {"1", std::string(32767, '7')}, {""}},
    // Typed fractions are the rationals they denote, not the doubles they round to.
    {"FractionCoefficient", {"1/2", "-1"}, {"2"}},
    {"ThirdStaysAThird", {"1/3", "-1"}, {"3"}},
    {"FractionsInBoth", {"-3/4", "1/8"}, {"1/6"}},
    {"FractionInputMethodForms", {"１／３", "－１÷６"}, {"1/2"}},
    {"DecimalOverDecimal", {"0.1/0.3", "-1"}, {"3"}},
    {"FractionPartsEachWithinSizeRule", {"1/123456789012345678901234567890", "-1"}, {"123456789012345678901234567890"}},
    {"FractionDenominatorPastSizeRuleHasNone", {"1/1234567890123456789012345678901", "-1"}, {""}},
    {"FractionNumeratorPastSizeRuleHasNone", {"1E31/3", "-1"}, {""}},
    {"ZeroDenominatorHasNone", {"1/0", "-1"}, {""}},
}), [](const auto& info) { return std::string(info.param.name); });

class Quadratic : public testing::TestWithParam<FormCase> {};
TEST_P(Quadratic, Forms)
{
    EXPECT_EQ(formsOf(Panel::Quadratic, GetParam().texts, {"Text7", "Text8"}), GetParam().forms);
}
INSTANTIATE_TEST_SUITE_P(Rows, Quadratic, testing::ValuesIn(std::vector<FormCase>{
    {"RationalRoots", {"1", "-3", "2"}, {"2", "1"}},
    {"DoubleRoot", {"1", "2", "1"}, {"-1", "-1"}},
    {"SquareRootOfTwo", {"1", "0", "-2"}, {"√2", "-√2"}},
    {"NegativeLeadingSwapsSigns", {"-1", "0", "2"}, {"-√2", "√2"}},
    {"GoldenRatio", {"1", "-3", "1"}, {"(3 + √5)/2", "(3 - √5)/2"}},
    {"SurdWithCoefficient", {"25", "-10", "-11"}, {"(1 + 2√3)/5", "(1 - 2√3)/5"}},
    {"SurdOverWhole", {"2", "0", "-3"}, {"√6/2", "-√6/2"}},
    {"SquareFactorTakenOut", {"1", "0", "-72"}, {"6√2", "-6√2"}},
    // Squares of primes up to 10^6 (999983 the largest) come out of a long radicand, with
    // their odd powers and other primes left inside; a square of a larger prime comes out
    // when it is all that is left.
    {"LargePrimeSquaresTakenOut", {"1", "0", "-735153571087462838268307008720"}, {"12071422494804√5045", "-12071422494804√5045"}},
    {"LargestPrimeBelowLimit", {"1", "0", "-31998464022847926015528352"}, {"3999932√1999971999898", "-3999932√1999971999898"}},
    {"SquareOfPrimeAboveLimitLeftOver", {"1", "0", "-3000018000027"}, {"1000003√3", "-1000003√3"}},
    {"DecimalCoefficients", {"1", "-0.2", "-0.01"}, {"(1 + √2)/10", "(1 - √2)/10"}},
    {"ComplexPair", {"1", "1", "1"}, {"(-1 + √3 i)/2", "(-1 - √3 i)/2"}},
    {"PureImaginary", {"1", "0", "4"}, {"2i", "-2i"}},
    {"ImaginaryUnit", {"1", "0", "1"}, {"i", "-i"}},
    {"ComplexWithSurd", {"1", "-2", "3"}, {"1 + √2 i", "1 - √2 i"}},
    {"NegativeLeadingKeepsPositiveImaginaryFirst", {"-1", "0", "-3"}, {"√3 i", "-√3 i"}},
    {"ImaginaryOverWhole", {"4", "0", "3"}, {"√3 i/2", "-√3 i/2"}},
    {"ZeroLeadingBecomesOne", {"0", "0", "-2"}, {"√2", "-√2"}},
    {"EmptyBoxesAreZero", {"", "", ""}, {"0", "0"}},
    {"ExactDiscriminantZero", {"1", "0.1", "0.0025"}, {"-1/20", "-1/20"}},
    {"OverSizeRuleHasNone", {"1", "1E40", "1"}, {"", ""}},
    {"FractionCoefficient", {"1", "", "-1/4"}, {"1/2", "-1/2"}},
}), [](const auto& info) { return std::string(info.param.name); });

class Cubic : public testing::TestWithParam<FormCase> {};
TEST_P(Cubic, Forms)
{
    EXPECT_EQ(formsOf(Panel::Cubic, GetParam().texts, {"Text12"}), GetParam().forms);
}
INSTANTIATE_TEST_SUITE_P(Rows, Cubic, testing::ValuesIn(std::vector<FormCase>{
    {"RationalRoot", {"6", "-20"}, {"2"}},
    {"RationalRootOne", {"3", "-4"}, {"1"}},
    {"RationalFractionRoot", {"0", "-0.125"}, {"1/2"}},
    {"Cardano", {"3", "1"}, {"∛((-1 + √5)/2) + ∛((-1 - √5)/2)"}},
    {"CubeRootOfTwo", {"0", "-2"}, {"∛2"}},
    {"NegativeCubeRoot", {"0", "2"}, {"-∛2"}},
    {"CubeFactorTakenOut", {"0", "-16"}, {"2∛2"}},
    {"LargePrimeCubeTakenOut", {"0", "-6999524012137862436584647"}, {"999983∛6999881"}},
    {"CubeRootOfHalf", {"0", "-0.5"}, {"∛4/2"}},
    // Δ = (q/2)² + (p/3)³ a square: two rational radicands.
    {"TwoRationalRadicands", {"-6", "-6"}, {"∛4 + ∛2"}},
    {"ZeroDiscriminantRational", {"-3", "2"}, {"-2"}},
    {"ZeroDiscriminantCubeRoot", {"-3", "-2"}, {"2"}},
    {"Zero", {"", ""}, {"0"}},
    {"OverSizeRuleHasNone", {"1", "1E-31"}, {""}},
}), [](const auto& info) { return std::string(info.param.name); });

class System : public testing::TestWithParam<FormCase> {};
TEST_P(System, Forms)
{
    EXPECT_EQ(formsOf(Panel::System, GetParam().texts, {"Text22", "Text23", "Text24"}), GetParam().forms);
}
INSTANTIATE_TEST_SUITE_P(Rows, System, testing::ValuesIn(std::vector<FormCase>{
    {"TwoEquations", {"1", "1", "", "-3", "1", "-1", "", "-1", "", "", "", ""}, {"2", "1", ""}},
    {"TwoEquationsFractions", {"3", "1", "", "-1", "1", "2", "", "0", "", "", "", ""}, {"2/5", "-1/5", ""}},
    {"ThreeEquations", {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1"}, {"1", "2", "3"}},
    {"ThreeEquationsFractions", {"2", "1", "1", "-1", "1", "3", "1", "0", "1", "1", "4", "0"}, {"11/17", "-3/17", "-2/17"}},
    // 0.1 * 0.9 - 0.3 * 0.3 is exactly 0; in doubles it is 1.4e-17, and the solve writes X and Y.
    {"DeterminantExactlyZero", {"0.1", "0.3", "", "-1", "0.3", "0.9", "", "-2", "", "", "", ""},
     {"方程组无唯一解", "方程组无唯一解", ""}},
    {"OverSizeRuleHasNone", {"1", "1", "", "-1", "1", "-1", "", "1E99", "", "", "", ""}, {"", "", ""}},
}), [](const auto& info) { return std::string(info.param.name); });

// The size rule that the fuzz target holds the forms to is the one the forms
// follow: a linear b within it has a form, one past it has none.
TEST(ExactForms, SizeRuleIsTheOneTheFormsFollow)
{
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
        EXPECT_EQ(formsOf(Panel::Linear, {"1", row.text}, {"Text3"}) != std::vector<std::string>{""}, row.within);
    }
}

TEST(ExactForms, OnlyBoxesTheSolveSet)
{
    const std::vector<std::string_view> texts{"1", "0", "-2"};
    EXPECT_TRUE(kemvar::exact::exactForms(Panel::Quadratic, texts, std::vector<std::string_view>{"Text4"}).empty());
    const auto forms = kemvar::exact::exactForms(Panel::Quadratic, texts, std::vector<std::string_view>{"Text8", "Text4"});
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0], (kemvar::exact::BoxForm{"Text8", "-√2"}));
}

} // namespace
