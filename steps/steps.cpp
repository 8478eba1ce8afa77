#include "steps/steps.h"

#include "exact/exact.h"
#include "exact/rational.h"
#include "exact/values.h"
#include "numbers/numbers.h"
#include "panels/translatable.h"
#include "solvers/press.h"
#include "steps/build.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace kemvar::steps {

namespace {

using namespace detail;

constexpr std::string_view kTooLarge =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "系数超出精确计算的范围，这里不列出解题过程。");
constexpr std::string_view kNoDenominator = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "分母不能为0，这里不列出解题过程。");

std::vector<Method> panelMethods(Panel panel, const Given& given)
{
    switch (panel) {
    case Panel::Linear:
        return linearMethods(given);
    case Panel::Quadratic:
        return quadraticMethods(given);
    case Panel::Cubic:
        return cubicMethods(given);
    case Panel::System:
        return systemMethods(given);
    }
    return {};
}

void panelSolution(Solution& out, Panel panel, const Given& given, Method method)
{
    switch (panel) {
    case Panel::Linear:
        return linear(out, given, method);
    case Panel::Quadratic:
        return quadratic(out, given, method);
    case Panel::Cubic:
        return cubic(out, given, method);
    case Panel::System:
        return system(out, given, method);
    }
}

// Everything a method starts from, or the line that says why there is none.
struct Start {
    exact::Values exact;
    std::vector<std::string> decimals;
    std::vector<std::string> forms;
    std::string message;
    std::vector<BoxNote> notes;
    // When set, reading stopped early: k may be partly filled and decimals and forms are empty, so
    // callers test this before using given().
    std::string_view refusal;

    Given given() const { return {exact.coefficients, decimals, forms, &exact, message, notes}; }
};

// A start that goes no further: one line says why.
Start refused(std::string_view why)
{
    Start s;
    s.refusal = why;
    return s;
}

Start start(Panel panel, std::span<const std::string_view> texts)
{
    const panels::Panel& p = panels::panel(panel);
    std::array<std::string_view, 12> boxes{};
    for (std::size_t i = 0; i < p.inputs.size(); ++i)
        boxes[i] = i < texts.size() ? texts[i] : std::string_view();
    const std::span<const std::string_view> inputs(boxes.data(), p.inputs.size());
    std::vector<Rational> k;
    for (const std::string_view text : inputs) {
        if (scanNumber(text).denominator && std::isnan(readNumber(text)))
            return refused(kNoDenominator);
        auto value = exact::readRational(text);
        if (!value)
            return refused(kTooLarge);
        k.push_back(std::move(*value));
    }
    // Made in place: moving the values would copy their rationals.
    Start s{exact::exactValues(panel, std::move(k)), {}, {}, {}, {}, {}};
    s.decimals.assign(p.results.size(), {});
    s.forms.assign(p.results.size(), {});
    for (const Effect& effect : press(panel, Press::Solve, inputs)) {
        if (effect.kind == Effect::Kind::Message)
            s.message = effect.text;
        if (effect.kind != Effect::Kind::SetText)
            continue;
        const auto at = std::find(p.results.begin(), p.results.end(), effect.control);
        if (at == p.results.end())
            continue;
        const auto index = static_cast<std::size_t>(at - p.results.begin());
        s.decimals[index] = effect.text;
        s.forms[index] = exact::formText(s.exact.boxes[index]);
    }
    s.notes = boxNotes(panel, s.exact, s.decimals);
    return s;
}

} // namespace

std::string_view methodName(Method method)
{
    switch (method) {
    case Method::Transposing:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "移项法");
    case Method::Formula:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "公式法");
    case Method::CompletingSquare:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "配方法");
    case Method::Factoring:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "因式分解法");
    case Method::SquareRoot:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "直接开平方法");
    case Method::Cardano:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "卡尔丹公式");
    case Method::Trigonometric:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "三角解法");
    case Method::TrialRoot:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "试根法");
    case Method::Elimination:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "加减消元法");
    case Method::Substitution:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "代入消元法");
    case Method::Cramer:
        return KEMVAR_TRANSLATE_NOOP("kemvar::steps", "克拉默法则");
    }
    return {};
}

std::vector<Method> methods(Panel panel, std::span<const std::string_view> texts)
{
    // A refusal and an exception both give an empty list; the reason for a refusal is found only
    // in the line that solve() writes.
    try {
        const Start s = start(panel, texts);
        if (!s.refusal.empty())
            return {};
        return panelMethods(panel, s.given());
    } catch (...) {
        return {};
    }
}

Solution solve(Panel panel, std::span<const std::string_view> texts, std::optional<Method> method)
{
    Solution out;
    out.panel = panel;
    try {
        const Start s = start(panel, texts);
        if (!s.refusal.empty()) {
            out.lines.push_back(line(s.refusal));
            return out;
        }
        const Given given = s.given();
        out.methods = panelMethods(panel, given);
        if (out.methods.empty())
            return out;
        out.method = method && std::find(out.methods.begin(), out.methods.end(), *method) != out.methods.end()
            ? *method
            : out.methods.front();
        panelSolution(out, panel, given, out.method);
    } catch (...) {
        // Only running out of memory gets here; a half-written solution is not shown.
        out = Solution{};
        out.panel = panel;
    }
    return out;
}

} // namespace kemvar::steps
