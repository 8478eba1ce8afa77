#include "steps/system.h"

#include "exact/values.h"
#include "panels/translatable.h"

// 克拉默法则, for two and for three equations: D and, with the constants in
// each unknown's column, D_x, D_y (D_z), each written out and expanded. Where
// D = 0 and every one of them is 0 too, the rule cannot tell, and elimination
// goes on from the same equations.

namespace kemvar::steps::detail::systems {
namespace {

constexpr std::string_view kDeterminant = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1");
constexpr std::string_view kCramerRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，∴ %2");
constexpr std::string_view kCramerNone = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，%2，∴ 原方程组无解");
constexpr std::string_view kCramerUndecided =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，∴ 克拉默法则不能判断解的情况，下面用加减消元法");

// The coefficients row by row, n × n.
using Matrix = std::vector<Rational>;

// D, or D_x, D_y, D_z for column 0, 1, 2.
Expr named(std::optional<std::size_t> column)
{
    return column ? symbol("D", std::string(1, "xyz"[*column])) : symbol("D");
}

// «D_x = |…| = … = 6»: the determinant, its expansion and its value.
Expr expanded(Expr name, const Matrix& m, std::size_t n, const Rational& value)
{
    std::vector<Expr> entries;
    for (const Rational& q : m)
        entries.push_back(rational(q));
    const auto t = [&](std::initializer_list<std::size_t> at) {
        std::vector<Expr> factors;
        for (const std::size_t i : at)
            factors.push_back(substituted(m[i]));
        return times(std::move(factors));
    };
    std::vector<Expr> terms;
    if (n == 2)
        terms = {t({0, 3}), neg(t({2, 1}))};
    else // the rule of Sarrus: three diagonals down to the right, three up
        terms = {t({0, 4, 8}), t({1, 5, 6}), t({2, 3, 7}), neg(t({2, 4, 6})), neg(t({1, 3, 8})), neg(t({0, 5, 7}))};
    return chain({std::move(name), rel("="), det(std::move(entries), static_cast<std::uint8_t>(n)), rel("="),
                  sum(std::move(terms)), rel("="), rational(value)});
}

Expr relation(Expr a, std::string_view op, Expr b) { return chain({std::move(a), rel(op), std::move(b)}); }

} // namespace

void cramer(Writer& w)
{
    const std::size_t n = w.unknowns();
    const std::vector<Equation>& eqs = w.equations();
    Matrix m;
    for (const Equation& q : eqs)
        for (std::size_t j = 0; j < n; ++j)
            m.push_back(q.k[j]);
    const Rational d = exact::determinant(m, n);
    w.add(kDeterminant, {expanded(named(std::nullopt), m, n, d)});
    bind(w.out().values, named(std::nullopt), rational(d));
    std::vector<Rational> replaced(n);
    for (std::size_t column = 0; column < n; ++column) {
        Matrix mc = m;
        for (std::size_t i = 0; i < n; ++i)
            mc[i * n + column] = eqs[i].e;
        replaced[column] = exact::determinant(mc, n);
        w.add(kDeterminant, {expanded(named(column), mc, n, replaced[column])});
        bind(w.out().values, named(column), rational(replaced[column]));
    }
    if (d != 0) {
        std::vector<Expr> roots;
        for (std::size_t column = 0; column < n; ++column) {
            const Rational& dc = replaced[column];
            roots.push_back(chain({unknown(column), rel("="), frac(named(column), named(std::nullopt)), rel("="),
                                   frac(rational(dc), rational(d)), rel("="), rational(dc / d)}));
        }
        w.add(kCramerRoots, {relation(named(std::nullopt), "≠", integer(0)), list(std::move(roots))});
        w.closing();
        return;
    }
    for (std::size_t column = 0; column < n; ++column) {
        if (replaced[column] != 0) {
            w.add(kCramerNone,
                  {relation(named(std::nullopt), "=", integer(0)), relation(named(column), "≠", integer(0))});
            return;
        }
    }
    std::vector<Expr> zeros{named(std::nullopt)};
    for (std::size_t column = 0; column < n; ++column) {
        zeros.push_back(rel("="));
        zeros.push_back(named(column));
    }
    zeros.push_back(rel("="));
    zeros.push_back(integer(0));
    w.add(kCramerUndecided, {chain(std::move(zeros))});
    elimination(w, eqs);
}

} // namespace kemvar::steps::detail::systems
