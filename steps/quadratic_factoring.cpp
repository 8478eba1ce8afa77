// The quadratic by 因式分解法, the way the textbook picks it: 提公因式 where there is no
// constant term, 平方差 and 完全平方 where the formulas fit, 十字相乘 otherwise.

#include "panels/translatable.h"
#include "steps/quadratic.h"

namespace kemvar::steps::detail::quadratic_parts {
namespace {

constexpr std::string_view kCommonFactorFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：提公因式，得 %1");
constexpr std::string_view kCommonFactor = kCommonFactorOut;
constexpr std::string_view kDifferenceFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：由平方差公式，得 %1");
constexpr std::string_view kDifference = kDifferenceOfSquaresGives;
constexpr std::string_view kPerfectSquareFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：由完全平方公式，得 %1");
constexpr std::string_view kPerfectSquare = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由完全平方公式，得 %1");
constexpr std::string_view kCrossFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：用十字相乘法，%1");
constexpr std::string_view kCross = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "用十字相乘法，%1");
constexpr std::string_view kFactorFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：因式分解，得 %1");
constexpr std::string_view kFactor = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "因式分解，得 %1");

Integer squareRootOf(const Integer& n)
{
    Integer r;
    mpz_sqrt(r.get_mpz_t(), n.get_mpz_t());
    return r;
}

// n·x + c, «x − 6», «2x + 1».
Expr linearFactor(const Integer& n, const Integer& c) { return sumOf({timesX(n), integer(c)}); }

Expr zeroed(Expr e) { return eq(std::move(e), integer(0)); }

// «∴ f₁ = 0 或 f₂ = 0» in the boxes' order: f₁ the factor of x₁.
void eitherFactor(Writer& w, Expr first, Expr second)
{
    w.add(kTherefore, {anyOf({zeroed(std::move(first)), zeroed(std::move(second))})});
}

// Ax² + Bx = gx(A/g·x + B/g), g = gcd(A, B).
void commonFactor(Writer& w, const Equation& e, const Whole& k)
{
    Integer g;
    mpz_gcd(g.get_mpz_t(), k.a.get_mpz_t(), k.b.get_mpz_t());
    const Expr rest = linearFactor(k.a / g, k.b / g);
    w.add(kCommonFactorFirst, kCommonFactor, {zeroed(product({timesX(g), paren(rest)}))});
    if (*e.x1 == 0)
        eitherFactor(w, x(), rest);
    else
        eitherFactor(w, rest, x());
}

// A, B, C with no common factor, B = 0 and C < 0, so that A and −C are squares.
void differenceOfSquares(Writer& w, const Equation& e, const Whole& k)
{
    const Integer s = squareRootOf(k.a);
    const Integer t = squareRootOf(-k.c);
    const Expr sx = s == 1 ? x() : paren(timesX(s));
    const Expr plus = linearFactor(s, t);
    const Expr minus = linearFactor(s, -t);
    const Expr difference = sum({power(sx, integer(2)), neg(power(integer(t), integer(2)))});
    w.add(kDifferenceFirst, kDifference,
          {chain({difference, rel("="), product({paren(plus), paren(minus)}), rel("="), integer(0)})});
    Rational root(-t, s);
    root.canonicalize();
    if (*e.x1 == root)
        eitherFactor(w, plus, minus);
    else
        eitherFactor(w, minus, plus);
}

// A, B, C with no common factor and B² = 4AC: (sx + t)², s² = A, t² = C.
void perfectSquare(Writer& w, const Whole& k)
{
    const Integer s = squareRootOf(k.a);
    const Integer t = sgn(k.b) * squareRootOf(k.c);
    const Expr f = linearFactor(s, t);
    const Expr squared = power(t == 0 && s == 1 ? f : paren(f), integer(2));
    // x² = 0 needs no formula; after «两边同除以 a» it is already written.
    if (t == 0) {
        if (!w.opened())
            w.add(kFactorFirst, kFactor, {zeroed(squared)});
    } else {
        w.add(kPerfectSquareFirst, kPerfectSquare, {zeroed(squared)});
    }
    w.add(kTherefore, {zeroed(f)});
}

// (a₁x + c₁)(a₂x + c₂) from the roots: with no common factor a₁a₂ = A exactly.
void cross(Writer& w, const Equation& e, const Whole& k)
{
    const Integer a1 = e.x1->get_den();
    const Integer c1 = -e.x1->get_num();
    const Integer a2 = e.x2->get_den();
    const Integer c2 = -e.x2->get_num();
    const Expr check =
        eq(sum({times({integer(a1), substituted(Rational(c2))}), times({integer(a2), substituted(Rational(c1))})}),
           integer(k.b));
    w.add(kCrossFirst, kCross, {node(K::Cross, {integer(a1), integer(c1), integer(a2), integer(c2), check})});
    const Expr first = linearFactor(a1, c1);
    const Expr second = linearFactor(a2, c2);
    w.add(kFactor, {zeroed(product({paren(first), paren(second)}))});
    eitherFactor(w, first, second);
}

} // namespace

void factoring(Writer& w, const Equation& e)
{
    const Integer scale = clearingFactor(e);
    Whole k = scaledBy(e, scale);
    if (k.c == 0 && k.b != 0) {
        // The common factor is taken out with x; only the fractions are cleared first.
        if (scale != 1)
            scaleBoth(w, Rational(scale), zeroed(polynomial({k.a, k.b, 0})));
        commonFactor(w, e, k);
        return;
    }
    // Without a common factor the formulas and the cross come out in whole numbers at once.
    Integer g;
    mpz_gcd(g.get_mpz_t(), k.a.get_mpz_t(), k.b.get_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), k.c.get_mpz_t());
    k = {k.a / g, k.b / g, k.c / g};
    Rational f(scale, g);
    f.canonicalize();
    if (f != 1)
        scaleBoth(w, f, zeroed(polynomial({k.a, k.b, k.c})));
    if (k.b * k.b == 4 * k.a * k.c)
        perfectSquare(w, k);
    else if (k.b == 0)
        differenceOfSquares(w, e, k);
    else
        cross(w, e, k);
}

} // namespace kemvar::steps::detail::quadratic_parts
