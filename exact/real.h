#pragma once

// The findings' numbers: reals in MPFR, and values that stay exact where they
// are rational. Private to this layer.

#include <gmpxx.h>
#include <mpfr.h>

#include <cstdint>
#include <optional>

namespace kemvar::exact::detail {

// Enough for the roots of coefficients within the size rule, which the findings' formulas take
// without cancelling more than a few hundred bits.
inline constexpr mpfr_prec_t kBits = 2048;

using Rational = mpq_class;

class Real {
public:
    Real()
    {
        mpfr_init2(v_, kBits);
        mpfr_set_zero(v_, 1);
    }
    explicit Real(const Rational& q) : Real() { mpfr_set_q(v_, q.get_mpq_t(), MPFR_RNDN); }
    Real(const Real& other) : Real() { mpfr_set(v_, other.v_, MPFR_RNDN); }
    Real& operator=(const Real& other)
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// A real number, exactly where it is rational; otherwise irrational, to kBits.
struct Value {
    std::optional<Rational> rational;
    Real approx;
};

inline Value exactly(const Rational& q) { return {q, Real(q)}; }

inline Value approximately(const Real& r) { return {std::nullopt, r}; }

// The sign of x - bound.
inline int compare(const Value& x, const Rational& bound)
{
    if (x.rational)
        return cmp(*x.rational, bound);
    return mpfr_cmp_q(x.approx.get(), bound.get_mpq_t());
}

inline Rational power10(std::int64_t exponent)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? Rational(mpz_class(1), p) : Rational(p);
}

} // namespace kemvar::exact::detail
