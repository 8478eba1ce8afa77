#pragma once

// What the methods build solutions with: exact rationals from GMP, and short
// builders for the expression tree. Private to this layer.

#include "exact/findings.h"
#include "exact/values.h"
#include "expr/number.h"
#include "panels/translatable.h"
#include "steps/steps.h"

#include <gmpxx.h>

#include <cstddef>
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
inline constexpr std::string_view kGivenFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：∵ %1");
inline constexpr std::string_view kDiscriminantIs = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 判别式 %1");
inline constexpr std::string_view kMultiplyBoth = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "方程两边同乘 %1，得 %2");
inline constexpr std::string_view kCommonFactorOut = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "提公因式，得 %1");
inline constexpr std::string_view kDifferenceOfSquaresGives =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由平方差公式，得 %1");

// Where a result box's text misleads, as the exact findings say: which box, in
// panels::Panel::results order, and what is wrong with its text.
struct BoxNote {
    using Kind = exact::FindingKind;

    std::size_t box;
    Kind kind;
};

// values: the exact values of the panel's input boxes; decimals: the result boxes' texts after
// the solve in panels::Panel::results order, empty where it set none.
std::vector<BoxNote> boxNotes(panels::Id panel, const exact::Values& values, std::span<const std::string> decimals);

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
    // The exact layer's values of every result box and the panel's facts (Δ, D,
    // rational roots, determinants), computed.
    const exact::Values* exact = nullptr;
    // The message the solve showed, if any.
    std::string_view message;
    // Where the boxes' texts mislead, what the exact values say.
    std::span<const BoxNote> notes;
};

// The tree's generic builders, used unqualified throughout the methods.
using expr::anyOf;
using expr::arccos;
using expr::cbrt;
using expr::chain;
using expr::cos;
using expr::degrees;
using expr::det;
using expr::eq;
using expr::frac;
using expr::imaginary;
using expr::integer;
using expr::label;
using expr::leaf;
using expr::list;
using expr::neg;
using expr::node;
using expr::paren;
using expr::pm;
using expr::power;
using expr::product;
using expr::rational;
using expr::rel;
using expr::sqrt;
using expr::substituted;
using expr::sum;
using expr::symbol;
using expr::system;
using expr::times;

// A box's decimal; the blank that a complex result starts with is dropped.
inline Expr decimal(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return leaf(K::Decimal,
                first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1)));
}

// «a = b = c …»: items joined by =, one that repeats the item before it left out.
class Chain {
public:
    explicit Chain(Expr first) { items_.push_back(std::move(first)); }
    Chain& eq(Expr e)
    {
        if (!(e == items_.back()))
            then("=", std::move(e));
        return *this;
    }
    Chain& then(std::string_view op, Expr e)
    {
        items_.push_back(rel(op));
        items_.push_back(std::move(e));
        return *this;
    }
    Expr done() { return chain(std::move(items_)); }

private:
    std::vector<Expr> items_;
};

inline Expr signedBy(int sign, Expr e) { return sign < 0 ? neg(std::move(e)) : e; }

// Terms with the zero ones left out; a single term stands alone, none is 0.
Expr sumOf(std::vector<Expr> terms);
// Factors side by side, a factor 1 left out and products flattened: 2 and √5cos θ give 2√5cos θ.
Expr productOf(std::vector<Expr> factors);
// −e, a Negate taken off rather than doubled, 0 left as it is.
Expr negated(Expr e);
// The polynomial in x with these coefficients, the highest degree first, zero terms left out:
// «x³ − 7x/4 − 3/4».
Expr polynomial(std::initializer_list<Rational> coefficients);

inline Line line(std::string_view sentence, std::vector<Expr> math = {}, Truth truth = Truth::Holds)
{
    return Line{sentence, std::move(math), truth};
}

// «解方程 %1» with the equation (or a system in its brace) as the student set it.
inline Line restated(Expr problem) { return line(kRestate, {std::move(problem)}); }

// q·v with its sign, v a monomial: «x», «−x», «3x», «3x/4», «x²/2».
Expr monomial(const Rational& q, const Expr& v);
// x to the degree: «1» (degree 0), «x», «x²».
Expr xTo(int degree);
// n·x: «x», «−x», «3x».
inline Expr timesX(const Integer& n) { return monomial(Rational(n), symbol("x")); }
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
// Where the boxes' texts mislead (given.notes), one line that quotes them, each beside the name
// of its root (names in the boxes' order), and says what the exact values show instead.
void boxNoteLine(Solution& out, const Given& given, std::span<const Expr> names);
std::vector<Method> quadraticMethods(const Given& given);
void quadratic(Solution& out, const Given& given, Method method);
std::vector<Method> cubicMethods(const Given& given);
void cubic(Solution& out, const Given& given, Method method);
std::vector<Method> systemMethods(const Given& given);
void system(Solution& out, const Given& given, Method method);

} // namespace kemvar::steps::detail
