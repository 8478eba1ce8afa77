// What the exact values say about the boxes a solve wrote: the misleading cases, each kind,
// the edges of a box's last digit, and a sweep of small integers that gives nothing.

#include "exact/findings.h"
#include "exact/values.h"
#include "solvers/press.h"
#include "support/row.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kemvar::exact {
namespace {

using panels::Id;
using K = FindingKind;

// What the findings make of the texts, which they read themselves, and the same from the
// exact values that the worked solutions have already computed.
std::vector<Finding> judged(Id panel, std::span<const std::string_view> texts, std::span<const ShownBox> shown)
{
    std::vector<Finding> found = findings(panel, texts, shown);
    EXPECT_EQ(findings(panel, exactValues(panel, texts), shown), found);
    return found;
}

// The solve's own texts, then what the findings make of them.
struct Solved {
    std::vector<std::string> boxes; // the texts set, in order
    std::vector<Finding> found;
};

Solved solve(Id panel, const std::vector<std::string>& texts)
{
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const Effects effects = press(panel, Press::Solve, views);
    std::vector<ShownBox> shown;
    Solved result;
    for (const Effect& effect : effects) {
        if (effect.kind == Effect::Kind::SetText && effect.control != panels::kQuadraticLeadingBox) {
            shown.push_back({effect.control, effect.text});
            result.boxes.push_back(effect.text);
        }
    }
    result.found = judged(panel, views, shown);
    return result;
}

std::string describe(const std::vector<Finding>& found)
{
    std::string text;
    for (const Finding& f : found)
        text += std::string(f.box) + " " + std::to_string(int(f.kind)) + " «" + sentenceText(f) + "»\n";
    return text;
}

struct Expected {
    std::string_view box;
    K kind;
    std::string sentence;
};

struct Case {
    test::Where where;
    Id panel;
    std::vector<std::string> texts;
    std::vector<Expected> expected;
};

TEST(FindingsTest, MisleadingBoxesAndOrdinaryOnes)
{
    const std::vector<Case> cases{
        // 0.1x + 0.3y - 1 = 0 and 0.3x + 0.9y - 2 = 0: parallel, which the doubles miss.
        {KEMVAR_ROW, Id::System, {"0.1", "0.3", "", "-1", "0.3", "0.9", "", "-2"},
         {{"Text22", K::NoUniqueSolution, "精确计算：方程组无唯一解"}, {"Text23", K::NoUniqueSolution, "精确计算：方程组无唯一解"}}},
        // The same with a Z: exactly singular, three boxes.
        {KEMVAR_ROW, Id::System, {"0.1", "0.3", "1", "-1", "0.3", "0.9", "3", "-2", "1", "1", "1", "1"},
         {{"Text22", K::NoUniqueSolution, "精确计算：方程组无唯一解"}, {"Text23", K::NoUniqueSolution, "精确计算：方程组无唯一解"},
          {"Text24", K::NoUniqueSolution, "精确计算：方程组无唯一解"}}},
        // Δ = 0 exactly; the doubles give two roots apart.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0.2", "0.01"},
         {{"Text7", K::EqualRoots, "精确值 −1/10：两根相等，小数有舍入误差"},
          {"Text8", K::EqualRoots, "精确值 −1/10：两根相等，小数有舍入误差"}}},
        // Cancellation in -b + √D: the small root is off in its fourth digit, the large one is fine.
        {KEMVAR_ROW, Id::Quadratic, {"1", "3000000", "1"}, {{"Text7", K::Rounded, "精确值 −3.33333×10⁻⁷…：小数有舍入误差"}}},
        // Δ = 0 exactly, the doubles' Δ below 0.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0.21", "441/40000"},
         {{"Text7", K::RealShownComplex, "精确值 −21/200：两根相等，为实数根，并非虚数根"},
          {"Text8", K::RealShownComplex, "精确值 −21/200：两根相等，为实数根，并非虚数根"}}},
        // Δ = 4×10⁻¹⁹ exactly, below 0 in doubles: the digits go as far as it takes to differ.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0.21", "0.0110249999999999999"},
         {{"Text7", K::RealShownComplex, "精确值 −0.1049999997…：实数根，并非虚数根"},
          {"Text8", K::RealShownComplex, "精确值 −0.1050000003…：实数根，并非虚数根"}}},
        // Δ = -4×10⁻¹⁹ exactly, 0 in doubles.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0.05", "0.0006250000000000001"},
         {{"Text7", K::ComplexShownReal, "精确值 −1/40 + 3.16228×10⁻¹⁰…i：虚数根，并非实数根"},
          {"Text8", K::ComplexShownReal, "精确值 −1/40 − 3.16228×10⁻¹⁰…i：虚数根，并非实数根"}}},
        // Complex both ways, the imaginary part off.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0.01", "0.0000250000000000001"},
         {{"Text7", K::Rounded, "精确值 −1/200 + 3.16228×10⁻¹⁰…i：小数有舍入误差"},
          {"Text8", K::Rounded, "精确值 −1/200 − 3.16228×10⁻¹⁰…i：小数有舍入误差"}}},
        // Nearly parallel lines: exactly x = y = 1, in doubles far from it.
        {KEMVAR_ROW, Id::System, {"1", "1", "", "-2", "1", "1.000000000000001", "", "-2.000000000000001"},
         {{"Text22", K::Rounded, "精确值 1：小数有舍入误差"}, {"Text23", K::Rounded, "精确值 1：小数有舍入误差"}}},
        // 1E-15x + 1 = 0 is fine; a = 3E+6, b = 3E-6 too.
        {KEMVAR_ROW, Id::Linear, {"1E-15", "1"}, {}},
        {KEMVAR_ROW, Id::Linear, {"3E+6", "3E-6"}, {}},
        // Ordinary equations, exact or rounded at the last digit only.
        {KEMVAR_ROW, Id::Linear, {"3", "1"}, {}},
        {KEMVAR_ROW, Id::Linear, {"0.1", "0.3"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"1", "-2", "-3"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"1", "-2", "1"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"1", "0", "-2"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"1", "2", "5"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"1", "1", "1"}, {}},
        {KEMVAR_ROW, Id::Quadratic, {"", "-3", "2"}, {}},
        {KEMVAR_ROW, Id::Cubic, {"-6", "-9"}, {}},
        {KEMVAR_ROW, Id::Cubic, {"1", "1"}, {}},
        {KEMVAR_ROW, Id::Cubic, {"-3", "2"}, {}},
        {KEMVAR_ROW, Id::Cubic, {"0", "-64"}, {}},
        {KEMVAR_ROW, Id::System, {"1", "1", "", "-3", "1", "-1", "", "-1"}, {}},
        {KEMVAR_ROW, Id::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1"}, {}},
        {KEMVAR_ROW, Id::System, {"3", "1", "", "-1", "1", "7", "", "-2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.where.file << ":" << c.where.line);
        const Solved solved = solve(c.panel, c.texts);
        std::string wanted;
        for (const Expected& e : c.expected)
            wanted += std::string(e.box) + " " + std::to_string(int(e.kind)) + " «" + e.sentence + "»\n";
        EXPECT_EQ(describe(solved.found), wanted) << "boxes: " << ::testing::PrintToString(solved.boxes);
    }
}

// Where a solve is refused, or the coefficients are past the size rule, there is nothing.
TEST(FindingsTest, NothingWithoutBoxesOrExactValues)
{
    const std::vector<std::string_view> parallel{"1", "1", "", "-3", "2", "2", "", "-1"};
    EXPECT_TRUE(judged(Id::System, parallel, {}).empty());
    const std::vector<std::string_view> big{"1", "1234567890123456789012345678901", "1"};
    const std::vector<ShownBox> shown{{"Text7", "-0.0000003334134817"}, {"Text8", "5."}};
    EXPECT_TRUE(judged(Id::Quadratic, big, shown).empty());
    // Texts that are not what a box writes.
    const std::vector<std::string_view> linear{"3", "1"};
    for (std::string_view text : {"inf", "nan", "", "abc", "1.2.3", "- 1."}) {
        const std::vector<ShownBox> odd{{"Text3", text}};
        EXPECT_TRUE(judged(Id::Linear, linear, odd).empty()) << text;
    }
}

// A box stands for its value to within a unit of the digit where its format rounds: n
// decimals or 15 significant digits, whichever is coarser, written or not.
TEST(FindingsTest, LastDigitOfEachFormat)
{
    struct Row {
        test::Where where;
        Id panel;
        std::vector<std::string_view> texts;
        std::string_view box;
        std::string_view shown;
        bool found;
    };
    const std::vector<Row> rows{
        // -1/3 at 15 significant digits: a unit of the 15th is allowed, two are not.
        {KEMVAR_ROW, Id::Linear, {"3", "1"}, "Text3", "-0.333333333333333", false},
        {KEMVAR_ROW, Id::Linear, {"3", "1"}, "Text3", "-0.333333333333334", false},
        {KEMVAR_ROW, Id::Linear, {"3", "1"}, "Text3", "-0.333333333333335", true},
        // «2.» with 18 decimals stands for 2 to 10⁻¹⁴, whatever digits it leaves out.
        {KEMVAR_ROW, Id::Linear, {"1", "-2.00000000000001"}, "Text3", "2.", false},
        {KEMVAR_ROW, Id::Linear, {"1", "-2.0000000000000101"}, "Text3", "2.", true},
        // A comma as the locale's separator reads the same.
        {KEMVAR_ROW, Id::Linear, {"1", "-2.0000000000000101"}, "Text3", "2,", true},
        // With 12 decimals, «0.» stands for anything below 10⁻¹² in size.
        {KEMVAR_ROW, Id::System, {"1", "0", "", "-1E-12", "0", "1", "", "0"}, "Text22", "0.", false},
        {KEMVAR_ROW, Id::System, {"1", "0", "", "-1.1E-12", "0", "1", "", "0"}, "Text22", "0.", true},
        // A power of ten may come from below, where the unit is a tenth.
        {KEMVAR_ROW, Id::Linear, {"1", "-9.99999999999999"}, "Text3", "10.", false},
        {KEMVAR_ROW, Id::Linear, {"1", "-9.999999999999989"}, "Text3", "10.", true},
        {KEMVAR_ROW, Id::Linear, {"1", "-10.0000000000001"}, "Text3", "10.", false},
        {KEMVAR_ROW, Id::Linear, {"1", "-10.00000000000011"}, "Text3", "10.", true},
        // Complex parts at 15 significant digits, with formatSigned's exponent.
        {KEMVAR_ROW, Id::Quadratic, {"1", "0", "1E-14"}, "Text7", " 0 + 1E-7 i", false},
        {KEMVAR_ROW, Id::Quadratic, {"1", "0", "1E-14"}, "Text7", " 0 + 1.00000000000002E-7 i", true},
        {KEMVAR_ROW, Id::Quadratic, {"1", "0", "1E-14"}, "Text8", " 0 - 1.00000000000001E-7 i", false},
        {KEMVAR_ROW, Id::Quadratic, {"1", "-2E-14", "2E-28"}, "Text7", " 1E-14 + 1E-14 i", false},
        {KEMVAR_ROW, Id::Quadratic, {"1", "-2E-14", "2E-28"}, "Text7", " 1.00000000000002E-14 + 1E-14 i", true},
        // Large values keep 15 digits and write zeros after them.
        {KEMVAR_ROW, Id::Linear, {"1", "-123456789012345678"}, "Text3", "123456789012346000.", false},
        {KEMVAR_ROW, Id::Linear, {"1", "-123456789012347678"}, "Text3", "123456789012346000.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.where.file << ":" << row.where.line);
        const std::vector<ShownBox> shown{{row.box, row.shown}};
        const std::vector<Finding> found = judged(row.panel, row.texts, shown);
        EXPECT_EQ(!found.empty(), row.found) << describe(found);
    }
}

// Small integer coefficients, where the doubles are well-conditioned: the boxes' digits hold.
TEST(FindingsTest, SmallIntegersGiveNothing)
{
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> small(-9, 9);
    const auto number = [&] { return std::to_string(small(random)); };
    for (int i = 0; i < 3000; ++i) {
        const std::vector<std::pair<Id, std::vector<std::string>>> presses{
            {Id::Linear, {number(), number()}},
            {Id::Cubic, {number(), number()}},
            {Id::Quadratic, {number(), number(), number()}},
            {Id::System, {number(), number(), "", number(), number(), number(), "", number()}},
            {Id::System, {number(), number(), number(), number(), number(), number(), number(), number(),
                          number(), number(), number(), number()}},
        };
        for (const auto& [panel, texts] : presses) {
            const Solved solved = solve(panel, texts);
            EXPECT_TRUE(solved.found.empty()) << ::testing::PrintToString(texts) << " -> "
                                              << ::testing::PrintToString(solved.boxes) << "\n"
                                              << describe(solved.found);
        }
    }
}

} // namespace
} // namespace kemvar::exact
