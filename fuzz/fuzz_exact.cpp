// Feeds up to twelve box texts, separated by '|', to the exact layer for every
// panel and traps when a value or form breaks a rule that holds for every
// input: one entry for each result box the solve set, in the panel's order;
// every form is its value's tree as the tool tips write it, every tree in
// lowest terms and equal to what its facts say; no value when a coefficient is
// past the size rule. The worked solution of the same texts: always at least one
// line, the method taken when it is offered and the default otherwise, plain
// text for every line, LaTeX whose groups close.

#include "exact/exact.h"
#include "exact/values.h"
#include "numbers/numbers.h"
#include "panels/panels.h"
#include "steps/steps.h"
#include "tests/exact/tree_value.h"
#include "tests/steps/balance.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kemvar;

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A whole number as the writer's leaves hold it: digits, no leading zero.
bool digits(const expr::Expr& e)
{
    return e.kind == expr::K::Integer && !e.text.empty() &&
        e.text.find_first_not_of("0123456789") == std::string::npos && (e.text[0] != '0' || e.text.size() == 1);
}

// The whole numbers of a tree outside its roots, which a fraction's denominator must share no
// factor with (gcd(P, K, Q) = 1), a root or i without one counting as 1; false where a leaf
// is no whole number.
bool gatherOutsideRoots(const expr::Expr& e, mpz_class& common, bool inProduct = false)
{
    using expr::K;
    switch (e.kind) {
    case K::Integer:
        if (!digits(e))
            return false;
        mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), mpz_class(e.text).get_mpz_t());
        return true;
    case K::Sqrt:
    case K::Cbrt:
    case K::Imaginary:
        if (!inProduct)
            common = 1;
        return e.kind == K::Imaginary ||
            (e.children.size() == 1 && digits(e.children[0]) && e.children[0].text != "0" && e.children[0].text != "1");
    case K::Product:
        if (std::none_of(e.children.begin(), e.children.end(),
                         [](const expr::Expr& c) { return c.kind == K::Integer; }))
            common = 1;
        break;
    default:
        break;
    }
    bool ok = true;
    for (const expr::Expr& c : e.children)
        ok = ok && gatherOutsideRoots(c, common, e.kind == K::Product);
    return ok;
}

// In lowest terms: every fraction's denominator above 1 and prime to its numerator's whole
// numbers; no minus of a minus or of 0.
bool lowestTerms(const expr::Expr& e)
{
    using expr::K;
    if (e.kind == K::Negate &&
        (e.children.size() != 1 || e.children[0].kind == K::Negate ||
         (e.children[0].kind == K::Integer && e.children[0].text == "0")))
        return false;
    if (e.kind == K::Fraction) {
        if (e.children.size() != 2 || !digits(e.children[1]) || mpz_class(e.children[1].text) <= 1)
            return false;
        mpz_class common(e.children[1].text);
        if (!gatherOutsideRoots(e.children[0], common) || common != 1)
            return false;
    }
    if (e.kind == K::Integer)
        return digits(e);
    for (const expr::Expr& c : e.children) {
        if (!lowestTerms(c))
            return false;
    }
    return true;
}

// A box's facts say of its value what its tree is: exactly where it has square roots only.
bool factsMatchTree(const exact::BoxValue& v)
{
    if (v.kind != exact::ValueKind::Value)
        return v.tree == expr::Expr{};
    if (!lowestTerms(v.tree))
        return false;
    const auto value = test::exactly(v.tree);
    if (v.index == 3)
        return !value;
    if (!value)
        return false;
    if (v.rational)
        return v.index == 0 && *value == test::Surd{v.rationalPart, 0, 0, 0, 0};
    const test::Surd expected = v.real ? test::Surd{v.rationalPart, v.coefficient, 0, 0, v.radicand}
                                       : test::Surd{v.rationalPart, 0, 0, v.coefficient, v.radicand};
    return v.index == 2 && *value == expected;
}

// Every box a solve can set, inputs among them, in an order unlike the panels'.
constexpr std::array<std::string_view, 9> kSetBoxes{
    panels::kSystem.results[2],    panels::kSystemFirstXBox,     panels::kCubic.results[0],
    panels::kQuadratic.results[1], panels::kQuadraticLeadingBox, panels::kQuadratic.results[0],
    panels::kLinear.results[0],    panels::kSystem.results[1],   panels::kSystem.results[0],
};

// The forms of the boxes in `set`: one entry for each result box among them, in the panel's
// order, each its value's tree as the tool tips write it; all empty past the size rule.
void check(const panels::Panel& p, std::span<const std::string_view> texts, const exact::Values& values,
           std::span<const std::string_view> set)
{
    const auto forms = exact::exactForms(p.id, texts, set);
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < p.results.size(); ++i) {
        if (std::find(set.begin(), set.end(), p.results[i]) != set.end())
            expected.push_back(i);
    }
    require(forms.size() == expected.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        require(forms[i].box == p.results[expected[i]]);
        require(forms[i].form == (values.computed ? exact::formText(values.boxes[expected[i]]) : std::string()));
    }
}

// The values themselves: none past the size rule, otherwise every result box's, in lowest
// terms and agreeing with the facts beside them.
void checkValues(const panels::Panel& p, std::span<const std::string_view> texts, const exact::Values& values)
{
    bool past = false;
    for (const std::string_view text : texts)
        past = past || !exact::withinSizeRule(scanNumber(text));
    if (past)
        require(!values.computed);
    if (!values.computed)
        return;
    require(values.boxes.size() == p.results.size());
    for (std::size_t i = 0; i < values.boxes.size(); ++i) {
        require(values.boxes[i].box == p.results[i]);
        require(factsMatchTree(values.boxes[i]));
    }
}

// One panel and method per input, taken from its last byte, on the inputs of
// even length: every method and the fall-back to the default get their share
// (and the coverage of the steps draws the fuzzer to them) while the rate stays
// above 1,000 inputs a second. A solution under the sanitizers takes some
// 0.9 ms, three times the rest of a run; every method on every input would
// run at a quarter of the rate.
void checkSteps(const panels::Panel& p, std::span<const std::string_view> texts, steps::Method asked)
{
    const steps::Solution s = steps::solve(p.id, texts, asked);
    require(!s.lines.empty());
    if (s.methods.empty())
        require(s.lines.size() == 1);
    else if (std::find(s.methods.begin(), s.methods.end(), asked) != s.methods.end())
        require(s.method == asked);
    else
        require(s.method == s.methods.front());
    const std::string text = steps::plainText(s);
    require(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == s.lines.size());
    require(steps::contract::latexBalanced(steps::latex(s)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, 12> boxes{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < boxes.size() && start <= input.size(); ++i) {
        std::size_t end = input.find('|', start);
        if (end == std::string_view::npos)
            end = input.size();
        boxes[i] = input.substr(start, end - start);
        start = end + 1;
    }

    constexpr std::size_t kMethods = static_cast<std::size_t>(steps::Method::Cramer) + 1;
    const std::size_t pick = input.empty() ? 0 : static_cast<unsigned char>(input.back());
    const panels::Panel& stepsPanel = panels::kAll[pick % panels::kAll.size()];
    const auto asked = static_cast<steps::Method>(pick / panels::kAll.size() % kMethods);

    // Every result box set, then only the last few of the list: a panel may get fewer entries.
    for (const panels::Panel& p : panels::kAll) {
        const auto texts = std::span<const std::string_view>(boxes).first(p.inputs.size());
        const exact::Values values = exact::exactValues(p.id, texts);
        checkValues(p, texts, values);
        check(p, texts, values, kSetBoxes);
        check(p, texts, values, std::span(kSetBoxes).last(3));
    }
    if (input.size() % 2 == 0)
        checkSteps(stepsPanel, std::span<const std::string_view>(boxes).first(stepsPanel.inputs.size()), asked);
    return 0;
}
