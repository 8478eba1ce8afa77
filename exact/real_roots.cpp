#include "exact/real_roots.h"

#include <algorithm>
#include <optional>

namespace kemvar::exact::detail {
namespace {

// √q where q is the square of a rational.
std::optional<Rational> rationalSquareRoot(const Rational& q)
{
    if (q < 0 || !mpz_perfect_square_p(q.get_num_mpz_t()) || !mpz_perfect_square_p(q.get_den_mpz_t()))
        return std::nullopt;
    mpz_class num;
    mpz_class den;
    mpz_sqrt(num.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(den.get_mpz_t(), q.get_den_mpz_t());
    return Rational(num, den);
}

// The one real root where delta > 0: u³ = -q/2 ± √delta on the side that does not cancel,
// v = -p/(3u), and the root u + v as -q/(u² - uv + v²), whose terms cancel little whatever
// the sign of p.
Real cardanoRoot(const Rational& p, const Rational& q, const Rational& delta)
{
    Real r(delta);
    mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
    Real u(Rational(-q / 2));
    if (q > 0)
        mpfr_sub(u.get(), u.get(), r.get(), MPFR_RNDN);
    else
        mpfr_add(u.get(), u.get(), r.get(), MPFR_RNDN);
    mpfr_cbrt(u.get(), u.get(), MPFR_RNDN);
    Real v(Rational(-p / 3));
    mpfr_div(v.get(), v.get(), u.get(), MPFR_RNDN);
    Real sum;
    Real term;
    mpfr_sqr(sum.get(), u.get(), MPFR_RNDN);
    mpfr_sqr(term.get(), v.get(), MPFR_RNDN);
    mpfr_add(sum.get(), sum.get(), term.get(), MPFR_RNDN);
    const Real third(Rational(p / 3));
    mpfr_add(sum.get(), sum.get(), third.get(), MPFR_RNDN);
    Real root(Rational(-q));
    mpfr_div(root.get(), root.get(), sum.get(), MPFR_RNDN);
    return root;
}

// Three real roots where delta < 0: 2√(-p/3) cos(θ - 2πk/3), θ = acos((3q/2p)√(-3/p)) / 3.
std::vector<Real> trigonometricRoots(const Rational& p, const Rational& q)
{
    Real m(Rational(-p / 3));
    mpfr_sqrt(m.get(), m.get(), MPFR_RNDN);
    Real angle(Rational(-3 / p));
    mpfr_sqrt(angle.get(), angle.get(), MPFR_RNDN);
    const Real scale(Rational(3 * q / (2 * p)));
    mpfr_mul(angle.get(), angle.get(), scale.get(), MPFR_RNDN);
    mpfr_min(angle.get(), angle.get(), Real(Rational(1)).get(), MPFR_RNDN);
    mpfr_max(angle.get(), angle.get(), Real(Rational(-1)).get(), MPFR_RNDN);
    mpfr_acos(angle.get(), angle.get(), MPFR_RNDN);
    mpfr_div_ui(angle.get(), angle.get(), 3, MPFR_RNDN);
    Real step;
    mpfr_const_pi(step.get(), MPFR_RNDN);
    mpfr_mul_ui(step.get(), step.get(), 2, MPFR_RNDN);
    mpfr_div_ui(step.get(), step.get(), 3, MPFR_RNDN);
    std::vector<Real> roots;
    for (int k = 0; k < 3; ++k) {
        Real x = angle;
        if (k > 0)
            mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
        if (k > 1)
            mpfr_sub(x.get(), x.get(), step.get(), MPFR_RNDN);
        mpfr_cos(x.get(), x.get(), MPFR_RNDN);
        mpfr_mul(x.get(), x.get(), m.get(), MPFR_RNDN);
        mpfr_mul_ui(x.get(), x.get(), 2, MPFR_RNDN);
        roots.push_back(x);
    }
    return roots;
}

// Whether x is r to within half of kBits' precision.
bool near(const Real& x, const Value& r)
{
    Real gap;
    mpfr_sub(gap.get(), x.get(), r.approx.get(), MPFR_RNDN);
    mpfr_abs(gap.get(), gap.get(), MPFR_RNDN);
    Real size;
    mpfr_abs(size.get(), r.approx.get(), MPFR_RNDN);
    mpfr_mul_2si(size.get(), size.get(), -(kBits / 2), MPFR_RNDN);
    return mpfr_lessequal_p(gap.get(), size.get()) || mpfr_zero_p(gap.get());
}

} // namespace

std::array<Value, 2> quadraticRoots(const Rational& a, const Rational& b, const Rational& c, const Rational& d)
{
    if (const auto root = rationalSquareRoot(d))
        return {exactly(Rational((-b + *root) / (2 * a))), exactly(Rational((-b - *root) / (2 * a)))};
    // The root that −b and √d do not cancel in, then the other from their product c/a.
    Real sd(d);
    mpfr_sqrt(sd.get(), sd.get(), MPFR_RNDN);
    Real t(Rational(-b));
    if (b < 0)
        mpfr_add(t.get(), t.get(), sd.get(), MPFR_RNDN);
    else
        mpfr_sub(t.get(), t.get(), sd.get(), MPFR_RNDN);
    Real far = t;
    const Real twoA(Rational(2 * a));
    mpfr_div(far.get(), far.get(), twoA.get(), MPFR_RNDN);
    Real nearer(Rational(2 * c));
    mpfr_div(nearer.get(), nearer.get(), t.get(), MPFR_RNDN);
    return b < 0 ? std::array{approximately(far), approximately(nearer)}
                 : std::array{approximately(nearer), approximately(far)};
}

Value imaginaryPart(const Rational& a, const Rational& d)
{
    const Rational minusD = -d;
    if (const auto root = rationalSquareRoot(minusD))
        return exactly(Rational(*root / (2 * abs(a))));
    Real r(minusD);
    mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
    const Real twoA(Rational(2 * abs(a)));
    mpfr_div(r.get(), r.get(), twoA.get(), MPFR_RNDN);
    return approximately(r);
}

std::vector<Value> cubicRoots(const Rational& p, const Rational& q, const Rational& delta,
                              std::span<const Rational> rationalRoots)
{
    std::vector<Value> roots;
    for (const Rational& root : rationalRoots)
        roots.push_back(exactly(root));
    if (delta == 0) // then every root is rational
        return roots;
    const std::vector<Real> numeric =
        delta > 0 ? std::vector<Real>{cardanoRoot(p, q, delta)} : trigonometricRoots(p, q);
    // The numeric roots that are not one of the rational ones.
    for (const Real& x : numeric) {
        if (std::none_of(roots.begin(), roots.end(), [&](const Value& r) { return near(x, r); }))
            roots.push_back(approximately(x));
    }
    return roots;
}

} // namespace kemvar::exact::detail
