// Feeds up to twelve box texts, separated by '|', to the exact layer for every
// panel and traps when a form breaks a rule that holds for every input: one
// entry for each result box the solve set, in the panel's order; every form
// follows the grammar of exact/exact.h; all are empty when a coefficient is
// past the size rule. The worked solution of the same texts: always at least one
// line, the method taken when it is offered and the default otherwise, plain
// text for every line, LaTeX whose groups close.

#include "exact/exact.h"
#include "numbers/numbers.h"
#include "panels/panels.h"
#include "steps/steps.h"
#include "tests/steps/balance.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using namespace kemvar;

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The grammar of exact/exact.h, written out once more as a regular expression.
const std::regex& formGrammar()
{
    static const std::regex grammar = [] {
        const std::string n = "(0|[1-9][0-9]*)";
        const std::string rational = "-?" + n + "(/" + n + ")?";
        const std::string term = "(" + n + "?√" + n + "( i)?|" + n + "?i)";
        const std::string surd = "(-?" + term + "(/" + n + ")?|\\(-?" + n + " [-+] " + term + "\\)/" + n + "|-?" + n + " [-+] " + term + ")";
        const std::string cube = "(" + n + "?∛" + n + "(/" + n + ")?)";
        const std::string cubeSum = "(-?" + cube + "( [-+] " + cube + ")?|-?" + n + "(/" + n + ")? [-+] " + cube + "|-?" + cube + " [-+] " + n + "(/" + n + ")?)";
        const std::string cardano = "∛\\(" + surd + "\\) \\+ ∛\\(" + surd + "\\)";
        return std::regex("^(" + rational + "|" + surd + "|" + cubeSum + "|" + cardano + "|方程组无唯一解|三个实根，无实数根式)$");
    }();
    return grammar;
}

// The regular expression is the slowest part of a run; the same forms come back
// again and again («0», «1», «-1/2»), so each is matched once.
bool followsGrammar(const std::string& form)
{
    static std::unordered_set<std::string> matched;
    if (matched.count(form) != 0)
        return true;
    if (!std::regex_match(form, formGrammar()))
        return false;
    if (matched.size() >= 100000)
        matched.clear();
    matched.insert(form);
    return true;
}

// Every box a solve can set, inputs among them, in an order unlike the panels'.
constexpr std::array<std::string_view, 9> kSetBoxes{
    panels::kSystem.results[2],  panels::kSystemFirstXBox,     panels::kCubic.results[0],
    panels::kQuadratic.results[1], panels::kQuadraticLeadingBox, panels::kQuadratic.results[0],
    panels::kLinear.results[0],  panels::kSystem.results[1],   panels::kSystem.results[0],
};

void check(const panels::Panel& p, std::span<const std::string_view> texts, std::span<const std::string_view> set)
{
    const auto forms = exact::exactForms(p.id, texts, set);
    std::vector<std::string_view> expected;
    for (const std::string_view box : p.results) {
        if (std::find(set.begin(), set.end(), box) != set.end())
            expected.push_back(box);
    }
    require(forms.size() == expected.size());
    bool past = false;
    for (const std::string_view text : texts)
        past = past || !exact::withinSizeRule(scanNumber(text));
    for (std::size_t i = 0; i < forms.size(); ++i) {
        require(forms[i].box == expected[i]);
        if (past)
            require(forms[i].form.empty());
        else if (!forms[i].form.empty())
            require(followsGrammar(forms[i].form));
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
        check(p, texts, kSetBoxes);
        check(p, texts, std::span(kSetBoxes).last(3));
    }
    if (input.size() % 2 == 0)
        checkSteps(stepsPanel, std::span<const std::string_view>(boxes).first(stepsPanel.inputs.size()), asked);
    return 0;
}
