// The quadratic by 公式法, 配方法 and 直接开平方法, and what they share with 因式分解法.

#include "panels/translatable.h"
#include "steps/quadratic.h"

namespace kemvar::steps::detail::quadratic_parts {
namespace {

constexpr std::string_view kMultiplyFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：方程两边同乘 %1，得 %2");
constexpr std::string_view kMultiply = kMultiplyBoth;
constexpr std::string_view kDivideFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：方程两边同除以 %1，得 %2");
constexpr std::string_view kDivide = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "方程两边同除以 %1，得 %2");

constexpr std::string_view kCoefficientsFirst = kGivenFirst;
constexpr std::string_view kCoefficients = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1");
constexpr std::string_view kDiscriminant = kDiscriminantIs;
constexpr std::string_view kTwoRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有两个不相等的实数根");
constexpr std::string_view kEqualRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有两个相等的实数根");
constexpr std::string_view kNoRealRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程没有实数根");
constexpr std::string_view kFormula = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "代入求根公式，得 %1");
constexpr std::string_view kComplexFormula =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内，代入求根公式，得 %1");

constexpr std::string_view kCompleteFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：配方，得 %1，即 %2");
constexpr std::string_view kComplete = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "配方，得 %1，即 %2");
constexpr std::string_view kTakeRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "开方，得 %1");
constexpr std::string_view kComplexTakeRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内开方，得 %1");
constexpr std::string_view kNegativeSquare =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ 任何实数的平方都不小于0，而 %1，∴ 方程没有实数根");

constexpr std::string_view kSquareRootFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：直接开平方，得 %1");
constexpr std::string_view kSquareRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "直接开平方，得 %1");
constexpr std::string_view kComplexSquareRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内开平方，得 %1");

// k√m (i) for k > 0, a fraction written over its denominator: «√5/2», «3i/2».
Expr surdPart(const Rational& k, const Integer& m, bool imaginaryPart)
{
    Expr term = radicalTerm(k.get_num(), m, imaginaryPart);
    if (k.get_den() == 1)
        return term;
    return frac(std::move(term), integer(k.get_den()));
}

// c ± s over a whole denominator d, c left out where it is 0: «(4 ± √24)/4», «±√24/4».
Expr plusMinusOver(const Integer& c, Expr s, const Integer& d)
{
    if (c == 0)
        return d == 1 ? pm(std::move(s)) : pm(frac(std::move(s), integer(d)));
    Expr numerator = pm(integer(c), std::move(s));
    return d == 1 ? numerator : frac(std::move(numerator), integer(d));
}

// r ± k√m (i), k > 0, over one whole denominator: «(2 ± √6)/2», «1 ± 2√2», «±√6/2», «−1 ± 2i».
Expr plusMinusCombined(const Rational& r, const Rational& k, const Integer& m, bool imaginaryPart)
{
    Integer q;
    mpz_lcm(q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    const Integer p = r.get_num() * (q / r.get_den());
    const Integer kk = k.get_num() * (q / k.get_den());
    return plusMinusOver(p, radicalTerm(kk, m, imaginaryPart), q);
}

// After the square is complete: (x + h)² = v, or x² = v with h = 0.
void takeRoot(Writer& w, const Equation& e, const Rational& h, const Rational& v, std::string_view realFirst,
              std::string_view real, std::string_view complex)
{
    const Expr left = shifted(h);
    if (v == 0) {
        if (h == 0) {
            w.add(realFirst, real, {eq(x(), integer(0))});
        } else {
            w.add(real, {eq(left, integer(0))});
            w.add(kSolved, {eq(x(), rational(-h))});
        }
        return;
    }
    const bool imaginaryPart = v < 0;
    const Surd root = rootOf(e, abs(v));
    const Expr value = surdPart(root.k, root.m, imaginaryPart);
    if (imaginaryPart)
        w.add(kNegativeSquare, {chain({rational(v), rel("<"), integer(0)})});
    const Expr radical = imaginaryPart ? product({sqrt(rational(-v)), imaginary()}) : sqrt(rational(v));
    w.add(imaginaryPart ? complex : real, {Chain(left).eq(pm(radical)).eq(pm(value)).done()});
    if (h != 0)
        w.add(kSolved,
              {Chain(x()).eq(pm(rational(-h), value)).eq(plusMinusCombined(-h, root.k, root.m, imaginaryPart)).done()});
}

} // namespace

// n√m (then i): «2√6», «√6», «6», «2√3 i», «√3 i», «2i», «i».
Expr radicalTerm(const Integer& n, const Integer& m, bool imaginaryPart)
{
    std::vector<Expr> factors;
    if (n != 1 || (m == 1 && !imaginaryPart))
        factors.push_back(integer(n));
    if (m != 1)
        factors.push_back(sqrt(integer(m)));
    if (imaginaryPart)
        factors.push_back(imaginary());
    if (factors.size() == 1)
        return std::move(factors.front());
    return product(std::move(factors));
}

Equation equation(const exact::QuadraticFacts& facts)
{
    Equation e;
    e.a = facts.a;
    e.b = facts.b;
    e.c = facts.c;
    e.d = facts.discriminant;
    e.r = facts.real;
    if (e.d != 0) {
        e.k = facts.spread;
        e.m = facts.root.radicand;
        e.complex = e.d < 0;
    }
    if (!e.complex && e.m == 1) {
        e.x1 = e.r + e.k;
        e.x2 = e.r - e.k;
    }
    return e;
}

Surd rootOf(const Equation& e, const Rational& v)
{
    const exact::SquareRoot root = exact::squareRoot(v, e.m);
    return {root.coefficient, root.radicand};
}

void scaleBoth(Writer& w, const Rational& f, Expr result)
{
    const Rational inverse = 1 / f;
    if (f.get_den() != 1 && inverse.get_den() == 1)
        w.add(kDivideFirst, kDivide, {rational(inverse), std::move(result)});
    else
        w.add(kMultiplyFirst, kMultiply, {rational(f), std::move(result)});
}

Integer clearingFactor(const Equation& e)
{
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), e.a.get_den_mpz_t(), e.b.get_den_mpz_t());
    mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), e.c.get_den_mpz_t());
    return e.a < 0 ? Integer(-scale) : scale;
}

Whole scaledBy(const Equation& e, const Integer& scale)
{
    const auto whole = [&](const Rational& q) { return Integer(q.get_num() * (scale / q.get_den())); };
    return {whole(e.a), whole(e.b), whole(e.c)};
}

Whole wholeCoefficients(Writer& w, const Equation& e)
{
    const Integer scale = clearingFactor(e);
    Whole k = scaledBy(e, scale);
    if (scale != 1)
        scaleBoth(w, Rational(scale), eq(polynomial({k.a, k.b, k.c}), integer(0)));
    return k;
}

void formula(Writer& w, Solution& out, const Equation& e)
{
    const Whole k = wholeCoefficients(w, e);
    const Expr a = symbol("a");
    const Expr b = symbol("b");
    const Expr c = symbol("c");
    const Expr delta = symbol("Δ");
    const Integer d = k.b * k.b - 4 * k.a * k.c;
    bind(out.values, a, integer(k.a));
    bind(out.values, b, integer(k.b));
    bind(out.values, c, integer(k.c));
    bind(out.values, delta, integer(d));

    w.add(kCoefficientsFirst, kCoefficients, {list({eq(a, integer(k.a)), eq(b, integer(k.b)), eq(c, integer(k.c))})});
    std::vector<Expr> discriminant{
        delta,
        rel("="),
        sum({power(b, integer(2)), neg(product({integer(4), a, c}))}),
        rel("="),
        sum({power(substituted(Rational(k.b)), integer(2)),
             neg(times({integer(4), substituted(Rational(k.a)), substituted(Rational(k.c))}))}),
        rel("="),
        integer(d)};
    if (d != 0) {
        discriminant.push_back(rel(d > 0 ? ">" : "<"));
        discriminant.push_back(integer(0));
    }
    w.add(kDiscriminant, {chain(std::move(discriminant))});
    w.add(d > 0 ? kTwoRealRoots : d == 0 ? kEqualRealRoots : kNoRealRoot);

    const Integer twoA = 2 * k.a;
    const Expr overTwoA = product({integer(2), a});
    const Rational center(Rational(-k.b) / twoA);
    if (d == 0) {
        w.add(
            kFormula,
            {Chain(x()).eq(neg(frac(b, overTwoA))).eq(frac(integer(-k.b), integer(twoA))).eq(rational(center)).done()});
        return;
    }
    const bool complex = d < 0;
    const Surd root = rootOf(e, Rational(abs(d)));
    const Expr spread = complex ? product({sqrt(neg(delta)), imaginary()}) : sqrt(delta);
    const Expr spreadValue = complex ? product({sqrt(integer(-d)), imaginary()}) : sqrt(integer(d));
    Chain roots(x());
    roots.eq(frac(pm(neg(b), spread), overTwoA)).eq(plusMinusOver(-k.b, spreadValue, twoA));
    roots.eq(plusMinusOver(-k.b, surdPart(root.k, root.m, complex), twoA));
    roots.eq(plusMinusCombined(center, root.k / twoA, root.m, complex));
    w.add(complex ? kComplexFormula : kFormula, {roots.done()});
}

void completingSquare(Writer& w, const Equation& e)
{
    const Rational p = e.b / e.a;
    const Rational q = e.c / e.a;
    if (e.a != 1)
        scaleBoth(w, 1 / e.a, eq(polynomial({1, p, q}), integer(0)));
    if (q != 0)
        w.add(kTransposeFirst, kTranspose, {eq(polynomial({1, p, 0}), rational(-q))});
    const Rational h = p / 2;
    const Rational half = h * h;
    const Rational v = half - q;
    std::vector<Expr> completed{xSquared(), monomial(p, x()), rational(half)};
    const Expr right = q == 0 ? rational(half) : sum({rational(-q), rational(half)});
    w.add(kCompleteFirst, kComplete,
          {eq(sum(std::move(completed)), right), eq(power(paren(shifted(h)), integer(2)), rational(v))});
    takeRoot(w, e, h, v, kTakeRoot, kTakeRoot, kComplexTakeRoot);
}

void squareRoot(Writer& w, const Equation& e)
{
    if (e.c != 0)
        w.add(kTransposeFirst, kTranspose, {eq(monomial(e.a, xSquared()), rational(-e.c))});
    const Rational v = -e.c / e.a;
    if (e.a != 1)
        scaleBoth(w, 1 / e.a, eq(xSquared(), rational(v)));
    takeRoot(w, e, 0, v, kSquareRootFirst, kSquareRoot, kComplexSquareRoot);
}

} // namespace kemvar::steps::detail::quadratic_parts
