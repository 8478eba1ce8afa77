#include "exact/findings.h"

#include "exact/box_text.h"
#include "exact/rational.h"
#include "exact/real_roots.h"
#include "exact/value_text.h"
#include "exact/values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace kemvar::exact {
namespace {

using namespace detail;

// The decimals of each panel's fixed-point boxes.
constexpr int kLinearDecimals = 18;
constexpr int kQuadraticDecimals = 16;
constexpr int kCubicDecimals = 18;
constexpr int kSystemDecimals = 12;

const std::string_view* textOf(std::span<const ShownBox> shown, std::string_view box)
{
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const ShownBox& s) { return s.box == box; });
    return found == shown.end() || found->text.empty() ? nullptr : &found->text;
}

class Collector {
public:
    Collector(panels::Id panel, std::span<const ShownBox> shown) : panel_(panels::panel(panel)), shown_(shown) { }

    const std::string_view* text(std::size_t result) const { return textOf(shown_, panel_.results[result]); }

    // A fixed-point box against its exact value.
    void checkFixed(std::size_t result, int decimals, const Value& exact)
    {
        const std::string_view* shown = text(result);
        if (!shown)
            return;
        if (const auto box = readFixed(*shown, decimals); box && !within(exact, *box))
            add(result, FindingKind::Rounded, kRoundedSentence, valueText(exact, &box->value));
    }

    void add(std::size_t result, FindingKind kind, std::string_view sentence, std::string value = {})
    {
        found_.push_back({panel_.results[result], kind, sentence, std::move(value)});
    }

    std::vector<Finding> take() { return std::move(found_); }

private:
    const panels::Panel& panel_;
    std::span<const ShownBox> shown_;
    std::vector<Finding> found_;
};

// Roots that are exactly complex, real ± im·i: each box against them.
void complexRoots(Collector& out, const Value& real, const Value& im)
{
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string_view* shown = out.text(i);
        if (!shown)
            continue;
        const bool minus = i == 1;
        const auto complex = readComplex(*shown);
        if (!complex) {
            if (readFixed(*shown, kQuadraticDecimals))
                out.add(i, FindingKind::ComplexShownReal, kComplexSentence, complexText(real, im, minus));
        } else if (complex->minus == minus && (!within(real, complex->real) || !within(im, complex->imaginary))) {
            out.add(i, FindingKind::Rounded, kRoundedSentence, complexText(real, im, minus, &*complex));
        }
    }
}

// Roots that are exactly real: a box shown complex, two different decimals for a double root,
// or decimals off.
void realRoots(Collector& out, const std::array<Value, 2>& roots, bool equal)
{
    const std::array<const std::string_view*, 2> shown{out.text(0), out.text(1)};
    std::array<std::optional<ShownComplex>, 2> complex;
    for (std::size_t i = 0; i < 2; ++i)
        if (shown[i])
            complex[i] = readComplex(*shown[i]);
    if (complex[0] || complex[1]) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (complex[i])
                out.add(i, FindingKind::RealShownComplex, equal ? kEqualRealSentence : kRealSentence,
                        valueText(roots[i], &complex[i]->real.value));
        }
        return;
    }
    if (equal && shown[0] && shown[1] && *shown[0] != *shown[1]) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (readFixed(*shown[i], kQuadraticDecimals))
                out.add(i, FindingKind::EqualRoots, kEqualRootsSentence, valueText(roots[i]));
        }
        return;
    }
    for (std::size_t i = 0; i < 2; ++i)
        out.checkFixed(i, kQuadraticDecimals, roots[i]);
}

// a after the a = 0 rule, d = b² − 4ac.
void quadratic(Collector& out, const Rational& a, const Rational& b, const Rational& c, const Rational& d)
{
    if (d < 0)
        complexRoots(out, exactly(Rational(-b / (2 * a))), imaginaryPart(a, d));
    else
        realRoots(out, quadraticRoots(a, b, c, d), d == 0);
}

// The box against the nearest of the real roots of X³ + pX + q.
void cubic(Collector& out, const Rational& p, const Rational& q, const Rational& delta,
           std::span<const Rational> rationalRoots)
{
    const std::string_view* shown = out.text(0);
    const auto box = shown ? readFixed(*shown, kCubicDecimals) : std::nullopt;
    if (!box)
        return;
    const std::vector<Value> roots = cubicRoots(p, q, delta, rationalRoots);
    if (roots.empty())
        return;
    const Real at(box->value);
    const auto distance = [&](const Value& x) {
        Real gap;
        mpfr_sub(gap.get(), x.approx.get(), at.get(), MPFR_RNDN);
        mpfr_abs(gap.get(), gap.get(), MPFR_RNDN);
        return gap;
    };
    const auto nearest = std::min_element(roots.begin(), roots.end(), [&](const Value& x, const Value& y) {
        return mpfr_less_p(distance(x).get(), distance(y).get());
    });
    out.checkFixed(0, kCubicDecimals, *nearest);
}

// n unknowns, the determinant of their coefficients, and for each unknown the one with its
// column replaced by the constants moved to the right.
void system(Collector& out, std::size_t n, const Rational& det, const std::array<const Rational*, 3>& replaced)
{
    if (det == 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (const std::string_view* shown = out.text(i); shown && readFixed(*shown, kSystemDecimals))
                out.add(i, FindingKind::NoUniqueSolution, kNoUniqueSentence);
        }
        return;
    }
    for (std::size_t unknown = 0; unknown < n; ++unknown)
        out.checkFixed(unknown, kSystemDecimals, exactly(Rational(*replaced[unknown] / det)));
}

// ---- from the box texts ------------------------------------------------------

template <std::size_t N>
std::optional<std::array<Rational, N>> coefficients(std::span<const std::string_view> texts)
{
    std::array<Rational, N> values;
    for (std::size_t i = 0; i < N; ++i) {
        const auto value = readRational(i < texts.size() ? texts[i] : std::string_view());
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

void linearFromTexts(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::Linear)>(texts);
    if (k && (*k)[0] != 0)
        out.checkFixed(0, kLinearDecimals, exactly(Rational(-(*k)[1] / (*k)[0])));
}

void quadraticFromTexts(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::Quadratic)>(texts);
    if (!k)
        return;
    const Rational a = panels::quadraticLeading((*k)[0]);
    const Rational& b = (*k)[1];
    const Rational& c = (*k)[2];
    quadratic(out, a, b, c, Rational(b * b - 4 * a * c));
}

void cubicFromTexts(Collector& out, std::span<const std::string_view> texts)
{
    if (!out.text(0))
        return;
    const auto k = coefficients<panels::inputCount(panels::Id::Cubic)>(texts);
    if (!k)
        return;
    const Rational& p = (*k)[0];
    const Rational& q = (*k)[1];
    cubic(out, p, q, Rational(q * q / 4 + p * p * p / 27), cubicRationalRoots(p, q));
}

Rational det3(const std::array<Rational, 9>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

void systemFromTexts(Collector& out, std::span<const std::string_view> texts)
{
    const auto k = coefficients<panels::inputCount(panels::Id::System)>(texts);
    if (!k)
        return;
    const auto at = [&](std::size_t equation, std::size_t column) -> const Rational& {
        return (*k)[equation * 4 + column];
    };
    const std::size_t n = panels::systemHasZ(*k) ? 3 : 2;
    // The n×n determinants inside a 3×3 one, the rest of it the identity's.
    std::array<Rational, 9> matrix;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            matrix[i * 3 + j] = i < n && j < n ? at(i, j) : Rational(i == j ? 1 : 0);
    std::array<Rational, 3> numerators;
    for (std::size_t unknown = 0; unknown < n; ++unknown) {
        std::array<Rational, 9> replaced = matrix;
        for (std::size_t i = 0; i < n; ++i)
            replaced[i * 3 + unknown] = -at(i, 3);
        numerators[unknown] = det3(replaced);
    }
    system(out, n, det3(matrix), {&numerators[0], &numerators[1], &numerators[2]});
}

} // namespace

std::vector<Finding> findings(panels::Id panel, std::span<const std::string_view> texts,
                              std::span<const ShownBox> shown)
{
    Collector out(panel, shown);
    switch (panel) {
    case panels::Id::Linear:
        linearFromTexts(out, texts);
        break;
    case panels::Id::Quadratic:
        quadraticFromTexts(out, texts);
        break;
    case panels::Id::Cubic:
        cubicFromTexts(out, texts);
        break;
    case panels::Id::System:
        systemFromTexts(out, texts);
        break;
    }
    return out.take();
}

std::vector<Finding> findings(panels::Id panel, const Values& values, std::span<const ShownBox> shown)
{
    Collector out(panel, shown);
    if (!values.computed)
        return {};
    if (panel == panels::Id::Linear && !values.boxes.empty() && values.boxes[0].kind == ValueKind::Value)
        out.checkFixed(0, kLinearDecimals, exactly(values.boxes[0].rationalPart));
    if (const auto& f = values.quadratic; panel == panels::Id::Quadratic && f)
        quadratic(out, f->a, f->b, f->c, f->discriminant);
    if (const auto& f = values.cubic; panel == panels::Id::Cubic && f && out.text(0))
        cubic(out, f->p, f->q, f->discriminant, f->rationalRoots);
    if (const auto& f = values.system; panel == panels::Id::System && f)
        system(out, f->hasZ ? 3 : 2, f->d, {&f->dx, &f->dy, &f->dz});
    return out.take();
}

std::string sentenceText(const Finding& finding)
{
    std::string text(finding.sentence);
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, finding.value);
    return text;
}

} // namespace kemvar::exact
