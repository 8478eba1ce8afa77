// 试根法: a rational root r found by trying, then x − r taken out and the quadratic factor
// solved.

#include "steps/cubic.h"

#include "panels/translatable.h"

#include <algorithm>

namespace kemvar::steps::detail::cubicsteps {
namespace {

constexpr std::string_view kClearDenominators = kMultiplyBoth;
constexpr std::string_view kTrial = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "试根：%1，∴ %2 是方程的一个根");
constexpr std::string_view kFactored = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程可化为 %1");
constexpr std::string_view kLatter = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "对后一个方程，%1");
constexpr std::string_view kFactoredSquare = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程可化为 %1，即 %2");

// The rational root a student is shown trying: the box's root where it shows one, else
// Cardano's real root where D ≥ 0, else the smallest, a positive one first.
Rational tried(const Cubic& c)
{
    if (c.box && c.shown)
        return *c.shown;
    if (c.d == 0)
        return 3 * c.q / c.p;
    return *std::min_element(c.rationalRoots.begin(), c.rationalRoots.end(), [](const Rational& a, const Rational& b) {
        const int byMagnitude = cmp(abs(a), abs(b));
        return byMagnitude != 0 ? byMagnitude < 0 : a > b;
    });
}

// A x³ + B x + C with whole coefficients: A, B, C.
struct Whole {
    Rational a;
    Rational b;
    Rational c;
};

Whole wholeCoefficients(Solution& out, const Cubic& c)
{
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), c.p.get_den_mpz_t(), c.q.get_den_mpz_t());
    Whole w{Rational(scale), c.p * scale, c.q * scale};
    if (scale != 1)
        out.lines.push_back(line(kClearDenominators, {integer(scale), eq(polynomial({w.a, 0, w.b, w.c}), zero())}));
    return w;
}

// «4³ − 15×4 − 4 = 0，∴ x₁ = 4 是方程的一个根»
void trial(Solution& out, const Whole& w, const Rational& r)
{
    std::vector<Expr> terms;
    Expr cube = power(put(r), integer(3));
    terms.push_back(w.a == 1 ? std::move(cube) : times({rational(w.a), std::move(cube)}));
    if (w.b != 0)
        terms.push_back(signedBy(sgn(w.b), abs(w.b) == 1 ? substituted(r) : times({rational(abs(w.b)), put(r)})));
    if (w.c != 0)
        terms.push_back(signedBy(sgn(w.c), rational(abs(w.c))));
    out.lines.push_back(line(
        kTrial,
        {eq(terms.size() == 1 ? std::move(terms.front()) : sum(std::move(terms)), zero()), eq(root(1), rational(r))}));
}

// αx² + βx + γ with Δ = 0 as g(mx ± n)², g the content: 100x² − 60x + 9 = (10x − 3)².
struct Square {
    Integer content;
    Expr base;
};

Square perfectSquare(const Rational& alpha, const Rational& beta, const Rational& gamma)
{
    Integer g;
    mpz_gcd(g.get_mpz_t(), alpha.get_num_mpz_t(), beta.get_num_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), gamma.get_num_mpz_t());
    Integer m;
    Integer n;
    mpz_sqrt(m.get_mpz_t(), Integer(alpha.get_num() / g).get_mpz_t());
    mpz_sqrt(n.get_mpz_t(), Integer(gamma.get_num() / g).get_mpz_t());
    return {g, polynomial({Rational(m), Rational(sgn(beta) * n)})};
}

// Δ ≠ 0 of the quadratic factor and its two roots.
std::array<Value, 2> latter(Solution& out, const Rational& alpha, const Rational& beta, const Rational& gamma)
{
    const QuadraticRoots factor = quadraticRoots(alpha, beta, gamma);
    Chain delta(named("Δ"));
    delta.eq(sum({power(put(beta), integer(2)), neg(times({integer(4), put(alpha), put(gamma)}))}));
    delta.eq(rational(factor.discriminant)).then(factor.discriminant > 0 ? ">" : "<", zero());
    out.lines.push_back(line(kLatter, {delta.done()}));
    bind(out.values, named("Δ"), rational(factor.discriminant));

    std::array<Value, 2> others = quadraticValues(factor);
    const Expr twoAlpha = rational(2 * alpha);
    std::vector<Expr> pair;
    for (std::size_t i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        Expr surdPart = squareRoot(abs(factor.discriminant), factor.imaginary);
        Chain x(root(static_cast<int>(i) + 2));
        x.eq(frac(sumOf({rational(-beta), signedBy(sign, std::move(surdPart))}), twoAlpha));
        x.eq(others[i].exact);
        pair.push_back(x.done());
    }
    out.lines.push_back(line(kTherefore, {list(std::move(pair))}));
    return others;
}

} // namespace

void trialRoot(Solution& out, const Cubic& c)
{
    const Whole w = wholeCoefficients(out, c);
    const Rational r = tried(c);
    trial(out, w, r);

    // A x³ + B x + C = (nx − m)(αx² + βx + γ), whole by Gauss's lemma.
    const Integer& n = r.get_den();
    const Integer& m = r.get_num();
    const Rational alpha = w.a / n;
    const Rational beta = w.a * r / n;
    const Rational gamma = (w.a * r * r + w.b) / n;
    const Expr linear = polynomial({Rational(n), Rational(-m)});
    const Expr quadratic = polynomial({alpha, beta, gamma});
    Expr factored = eq(productOf({m == 0 ? linear : paren(linear), paren(quadratic)}), zero());
    std::array<Value, 2> others;
    if (beta * beta == 4 * alpha * gamma) {
        // (x + 2)(x² − 2x + 1) goes on to (x + 2)(x − 1)².
        const Square square = perfectSquare(alpha, beta, gamma);
        Expr squared = power(paren(square.base), integer(2));
        out.lines.push_back(line(
            kFactoredSquare,
            {std::move(factored),
             eq(productOf({integer(square.content), m == 0 ? linear : paren(linear), std::move(squared)}), zero())}));
        out.lines.push_back(line(kTherefore, {anyOf({eq(linear, zero()), eq(square.base, zero())})}));
        const Rational twice = -beta / (2 * alpha);
        others = {Value{rational(twice), approxOf(twice)}, Value{rational(twice), approxOf(twice)}};
    } else {
        out.lines.push_back(line(kFactored, {std::move(factored)}));
        out.lines.push_back(line(kTherefore, {anyOf({eq(linear, zero()), eq(quadratic, zero())})}));
        others = latter(out, alpha, beta, gamma);
    }
    const std::array<Value, 3> roots{Value{rational(r), approxOf(r)}, others[0], others[1]};
    rootsLine(out, roots);
    bindRoots(out, roots);
}

} // namespace kemvar::steps::detail::cubicsteps
