#pragma once

// Exact mathematics as a tree: what the exact values and the worked solutions
// hold, and what the writers and the window's drawing lay out. Leaves carry
// text, inner nodes children. No Qt, no GMP here (expr/number.h builds leaves
// from GMP numbers).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kemvar::expr {

struct Expr {
    enum class Kind : std::uint8_t {
        Integer,   // text: decimal digits, no sign («24»)
        Decimal,   // text: a decimal as the boxes write it («2.22474487139159», «-0.5»), after ≈ only
        Symbol,    // text: name («x», «a», «Δ», «D», «θ»); sub: subscript («1», «x», empty)
        Label,     // text: «①» … «⑨», an equation's label
        Sum,       // children: terms, a Negate term written « − t» (a leading one «−t»)
        Negate,    // 1 child: −child; as a sum's first term or on its own
        Product,   // children side by side: 2x, 4ac, 2√6, (x − 6)(x + 4)
        Times,     // children with ×: 4×2×(−1)
        Fraction,  // 2 children: numerator over denominator, stacked when drawn
        Power,     // 2 children: base and exponent
        Sqrt,      // 1 child under √
        Cbrt,      // 1 child under ∛
        PlusMinus, // 1 child: ±child; 2 children: a ± b
        Paren,     // 1 child in parentheses
        Imaginary, // the unit i
        Cos,       // 1 child: cos(child)
        Arccos,    // 1 child: arccos(child)
        Degrees,   // 1 child: child°
        Relation,  // children alternate: expr, Rel, expr, Rel, expr («a = b = c > 0»)
        Rel,       // text: «=», «≠», «>», «<», «≥», «≤», «≈»
        Or,        // children: relations joined by «或»
        List,      // children: relations joined by «，» («x₁ = 6，x₂ = −4»)
        System,    // children: relations in a left brace, one per row
        Det,       // children: the entries row by row; columns: the row length
        Cross, // children: a₁, c₁, a₂, c₂ and a Relation «a₁c₂ + a₂c₁ = b»: the cross for (a₁x + c₁)(a₂x + c₂)
    };

    Kind kind = Kind::Integer;
    std::string text;
    std::string sub;
    std::vector<Expr> children;
    std::uint8_t columns = 0;

    friend bool operator==(const Expr&, const Expr&) = default;
};

using K = Expr::Kind;

inline Expr leaf(K kind, std::string text, std::string sub = {})
{
    return Expr{kind, std::move(text), std::move(sub), {}, 0};
}

inline Expr node(K kind, std::vector<Expr> children) { return Expr{kind, {}, {}, std::move(children), 0}; }

inline Expr symbol(std::string name, std::string sub = {}) { return leaf(K::Symbol, std::move(name), std::move(sub)); }
// n from 1 to 9.
inline Expr label(int n)
{
    static constexpr std::string_view kLabels[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨"};
    return leaf(K::Label, std::string(kLabels[n - 1]));
}
inline Expr imaginary() { return leaf(K::Imaginary, {}); }

// Children moved into their vector: a braced list would copy each of them, subtrees and all.
template <class... E>
std::vector<Expr> listOf(E&&... e)
{
    std::vector<Expr> v;
    v.reserve(sizeof...(e));
    (v.push_back(std::forward<E>(e)), ...);
    return v;
}

inline Expr neg(Expr e) { return node(K::Negate, listOf(std::move(e))); }
inline Expr sum(std::vector<Expr> terms) { return node(K::Sum, std::move(terms)); }
inline Expr product(std::vector<Expr> factors) { return node(K::Product, std::move(factors)); }
inline Expr times(std::vector<Expr> factors) { return node(K::Times, std::move(factors)); }
inline Expr frac(Expr numerator, Expr denominator)
{
    return node(K::Fraction, listOf(std::move(numerator), std::move(denominator)));
}
inline Expr power(Expr base, Expr exponent) { return node(K::Power, listOf(std::move(base), std::move(exponent))); }
inline Expr sqrt(Expr e) { return node(K::Sqrt, listOf(std::move(e))); }
inline Expr cbrt(Expr e) { return node(K::Cbrt, listOf(std::move(e))); }
inline Expr pm(Expr e) { return node(K::PlusMinus, listOf(std::move(e))); }
inline Expr pm(Expr a, Expr b) { return node(K::PlusMinus, listOf(std::move(a), std::move(b))); }
inline Expr paren(Expr e) { return node(K::Paren, listOf(std::move(e))); }
inline Expr cos(Expr e) { return node(K::Cos, listOf(std::move(e))); }
inline Expr arccos(Expr e) { return node(K::Arccos, listOf(std::move(e))); }
inline Expr degrees(Expr e) { return node(K::Degrees, listOf(std::move(e))); }
inline Expr rel(std::string_view op) { return leaf(K::Rel, std::string(op)); }
inline Expr anyOf(std::vector<Expr> relations) { return node(K::Or, std::move(relations)); }
inline Expr list(std::vector<Expr> relations) { return node(K::List, std::move(relations)); }
inline Expr system(std::vector<Expr> relations) { return node(K::System, std::move(relations)); }

inline Expr det(std::vector<Expr> entries, std::uint8_t columns)
{
    Expr e = node(K::Det, std::move(entries));
    e.columns = columns;
    return e;
}

// «a = b = c»: expressions and relation signs in turn, e.g. chain({a, rel("="), b}).
inline Expr chain(std::vector<Expr> items) { return node(K::Relation, std::move(items)); }
inline Expr eq(Expr a, Expr b) { return chain(listOf(std::move(a), rel("="), std::move(b))); }

} // namespace kemvar::expr
