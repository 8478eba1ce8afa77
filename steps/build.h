#pragma once

// What the methods build solutions with: exact rationals from GMP, and short
// builders for the expression tree. Private to this layer.

#include "panels/translatable.h"
#include "steps/steps.h"

#include <gmpxx.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail {

using Rational = mpq_class;
using Integer = mpz_class;
using K = Expr::Kind;

// Sentences that more than one panel's methods write.
inline constexpr std::string_view kTransposeFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：移项，得 %1");
inline constexpr std::string_view kTranspose = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "移项，得 %1");
inline constexpr std::string_view kSolved = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解得 %1");
inline constexpr std::string_view kTherefore = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ %1");
// The first line of every solution: the problem restated, «解方程 2x² − 4x − 1 = 0».
inline constexpr std::string_view kRestate = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解方程 %1");

// What a panel's method starts from.
struct Given {
    // The coefficients in the solver's order, as typed (the quadratic's a
    // before the a = 0 rule).
    std::span<const Rational> k;
    // The result boxes' texts after the solve, in panels::Panel::results
    // order; empty where the solve sets none.
    std::span<const std::string> decimals;
    // The exact layer's forms of the same boxes; empty where there is none.
    std::span<const std::string> forms;
};

inline Expr leaf(K kind, std::string text, std::string sub = {})
{
    return Expr{kind, std::move(text), std::move(sub), {}, 0};
}

inline Expr node(K kind, std::vector<Expr> children)
{
    return Expr{kind, {}, {}, std::move(children), 0};
}

inline Expr symbol(std::string name, std::string sub = {}) { return leaf(K::Symbol, std::move(name), std::move(sub)); }
inline Expr word(std::string_view text) { return leaf(K::Word, std::string(text)); }
inline Expr label(int n) { return leaf(K::Label, std::string(std::initializer_list<std::string_view>{"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨"}.begin()[n - 1])); }
// A box's decimal; the blank that a complex result starts with is dropped.
inline Expr decimal(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return leaf(K::Decimal, first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1)));
}
inline Expr imaginary() { return leaf(K::Imaginary, {}); }
inline Expr pi() { return leaf(K::Pi, {}); }

inline Expr neg(Expr e) { return node(K::Negate, {std::move(e)}); }
inline Expr sum(std::vector<Expr> terms) { return node(K::Sum, std::move(terms)); }
inline Expr product(std::vector<Expr> factors) { return node(K::Product, std::move(factors)); }
inline Expr times(std::vector<Expr> factors) { return node(K::Times, std::move(factors)); }
inline Expr divide(Expr a, Expr b) { return node(K::Divide, {std::move(a), std::move(b)}); }
inline Expr frac(Expr numerator, Expr denominator) { return node(K::Fraction, {std::move(numerator), std::move(denominator)}); }
inline Expr power(Expr base, Expr exponent) { return node(K::Power, {std::move(base), std::move(exponent)}); }
inline Expr sqrt(Expr e) { return node(K::Sqrt, {std::move(e)}); }
inline Expr cbrt(Expr e) { return node(K::Cbrt, {std::move(e)}); }
inline Expr pm(Expr e) { return node(K::PlusMinus, {std::move(e)}); }
inline Expr pm(Expr a, Expr b) { return node(K::PlusMinus, {std::move(a), std::move(b)}); }
inline Expr paren(Expr e) { return node(K::Paren, {std::move(e)}); }
inline Expr cos(Expr e) { return node(K::Cos, {std::move(e)}); }
inline Expr arccos(Expr e) { return node(K::Arccos, {std::move(e)}); }
inline Expr degrees(Expr e) { return node(K::Degrees, {std::move(e)}); }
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
inline Expr eq(Expr a, Expr b) { return chain({std::move(a), rel("="), std::move(b)}); }
// «a = b = c» from the expressions alone, each left out where it reads as the one before.
Expr equalities(std::vector<Expr> items);

// A whole number, «−n» as Negate.
Expr integer(const Integer& n);
// A rational as a student writes it: «3», «−3», «2/3» stacked, «−2/3».
Expr rational(const Rational& q);
// A number put into a formula: negative ones in parentheses, «(−4)».
Expr substituted(const Rational& q);

inline Line line(std::string_view sentence, std::vector<Expr> math = {}, Truth truth = Truth::Holds)
{
    return Line{sentence, std::move(math), truth};
}

// «解方程 %1» with the equation (or a system in its brace) as the student set it.
inline Line restated(Expr problem) { return line(kRestate, {std::move(problem)}); }

// Terms with the zero ones left out; a single term stands alone, none is 0.
Expr sumOf(std::vector<Expr> terms);
// q·v with its sign, v a monomial: «x», «−x», «3x», «3x/4», «x²/2».
Expr monomial(const Rational& q, const Expr& v);
// x to the degree: «1» (degree 0), «x», «x²».
Expr xTo(int degree);
// The polynomial in x with these coefficients, highest degree first, zero terms left out.
Expr polynomial(std::initializer_list<Rational> coefficients);
// «… = 0» as the boxes set it: the leading term kept where it is 0, «0x² + 2x − 4 = 0».
Expr typedEquation(std::initializer_list<Rational> coefficients);

inline void bind(std::vector<Binding>& bindings, Expr symbol, Expr value)
{
    bindings.push_back({std::move(symbol), std::move(value)});
}

// Each panel: the methods that apply to its coefficients, default first, and
// the solution by one of them (always one of those methods). The solution's
// panel, method and methods are filled in by the caller.
std::vector<Method> linearMethods(const Given& given);
void linear(Solution& out, const Given& given, Method method);
// The lines of ax + b = 0 after its first: the quadratic's with a = 0 is this equation.
// opened: a «解：» line is already written. a = 0 leaves a statement about b, `reduced` its sentence.
void linearLines(Solution& out, const Rational& a, const Rational& b, bool opened, std::string_view reduced);
std::vector<Method> quadraticMethods(const Given& given);
void quadratic(Solution& out, const Given& given, Method method);
std::vector<Method> cubicMethods(const Given& given);
void cubic(Solution& out, const Given& given, Method method);
std::vector<Method> systemMethods(const Given& given);
void system(Solution& out, const Given& given, Method method);

} // namespace kemvar::steps::detail
