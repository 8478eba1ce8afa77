#include "steps/build.h"

#include "panels/translatable.h"

#include <algorithm>
#include <iterator>

namespace kemvar::steps::detail {

namespace {

// What the exact values show where a box's text misleads, in the words of the window's warnings.
constexpr std::string_view kBoxRounded =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口框中显示 %1，与上面的精确值不同：小数有舍入误差。");
constexpr std::string_view kBoxEqualRoots =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口框中显示 %1，但精确计算：两根相等，小数有舍入误差。");
constexpr std::string_view kBoxReal =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口框中显示 %1，但精确计算：方程的根是实数根，不是虚数根。");
constexpr std::string_view kBoxComplex =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口框中显示 %1，但精确计算：方程的根是虚数根，不是实数根。");
constexpr std::string_view kBoxNoUnique =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口框中显示 %1，但精确计算：方程组无唯一解。");

} // namespace


std::vector<BoxNote> boxNotes(panels::Id panel, const exact::Values& values, std::span<const std::string> decimals)
{
    const panels::Panel& p = panels::panel(panel);
    std::vector<exact::ShownBox> shown;
    for (std::size_t i = 0; i < p.results.size() && i < decimals.size(); ++i)
        if (!decimals[i].empty())
            shown.push_back({p.results[i], decimals[i]});
    std::vector<BoxNote> out;
    for (const exact::Finding& f : exact::findings(panel, values, shown)) {
        const auto box =
            static_cast<std::size_t>(std::find(p.results.begin(), p.results.end(), f.box) - p.results.begin());
        out.push_back({box, f.kind});
    }
    return out;
}

Expr sumOf(std::vector<Expr> terms)
{
    std::erase(terms, integer(0));
    if (terms.empty())
        return integer(0);
    if (terms.size() == 1)
        return std::move(terms.front());
    return sum(std::move(terms));
}

Expr productOf(std::vector<Expr> factors)
{
    std::vector<Expr> flat;
    for (Expr& f : factors) {
        if (f == integer(1))
            continue;
        if (f.kind == K::Product)
            std::move(f.children.begin(), f.children.end(), std::back_inserter(flat));
        else
            flat.push_back(std::move(f));
    }
    if (flat.empty())
        return integer(1);
    if (flat.size() == 1)
        return std::move(flat.front());
    return product(std::move(flat));
}

Expr negated(Expr e)
{
    if (e.kind == K::Negate)
        return std::move(e.children.front());
    return e == integer(0) ? e : neg(std::move(e));
}

Expr monomial(const Rational& q, const Expr& v)
{
    const Integer n = abs(q.get_num());
    Expr e = n == 1 ? v : product({integer(n), v});
    if (q.get_den() != 1)
        e = frac(std::move(e), integer(q.get_den()));
    return sgn(q) < 0 ? neg(std::move(e)) : e;
}

Expr xTo(int degree)
{
    if (degree == 0)
        return integer(1);
    return degree == 1 ? symbol("x") : power(symbol("x"), integer(degree));
}

namespace {

Expr term(const Rational& q, int degree) { return degree == 0 ? rational(q) : monomial(q, xTo(degree)); }

} // namespace

Expr polynomial(std::initializer_list<Rational> coefficients)
{
    std::vector<Expr> terms;
    int degree = static_cast<int>(coefficients.size()) - 1;
    for (const Rational& c : coefficients) {
        if (c != 0)
            terms.push_back(term(c, degree));
        --degree;
    }
    return sumOf(std::move(terms));
}

Expr typedEquation(std::initializer_list<Rational> coefficients)
{
    std::vector<Expr> terms;
    int degree = static_cast<int>(coefficients.size()) - 1;
    for (const Rational& c : coefficients) {
        if (c != 0)
            terms.push_back(term(c, degree));
        else if (terms.empty() && degree > 0)
            terms.push_back(product({integer(0), xTo(degree)}));
        --degree;
    }
    return eq(terms.size() == 1 ? std::move(terms.front()) : sum(std::move(terms)), integer(0));
}

void boxNoteLine(Solution& out, const Given& given, std::span<const Expr> names)
{
    if (given.notes.empty())
        return;
    std::vector<Expr> shown;
    for (const BoxNote& note : given.notes) {
        if (note.box < names.size() && note.box < given.decimals.size())
            shown.push_back(chain({names[note.box], rel("≈"), decimal(given.decimals[note.box])}));
    }
    if (shown.empty())
        return;
    std::string_view sentence = kBoxRounded;
    switch (given.notes.front().kind) {
    case BoxNote::Kind::EqualRoots:
        sentence = kBoxEqualRoots;
        break;
    case BoxNote::Kind::RealShownComplex:
        sentence = kBoxReal;
        break;
    case BoxNote::Kind::ComplexShownReal:
        sentence = kBoxComplex;
        break;
    case BoxNote::Kind::NoUniqueSolution:
        sentence = kBoxNoUnique;
        break;
    default:
        break;
    }
    out.lines.push_back(line(sentence, {shown.size() == 1 ? std::move(shown.front()) : list(std::move(shown))}));
}

} // namespace kemvar::steps::detail
