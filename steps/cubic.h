#pragma once

// What the cubic's methods (cardano.cpp, trigonometric.cpp, trial_root.cpp) share: the
// equation's facts, its radicals written as the tool tips write them, decimals at a
// precision that survives cancellation, and the lines every method opens with.

#include "steps/approx.h"
#include "steps/build.h"

#include <mpfr.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail::cubicsteps {

// MPFR values that clean up after themselves, a thrown bad_alloc included.
class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    Real(mpfr_prec_t precision, const Rational& q) : Real(precision) { mpfr_set_q(value_, q.get_mpq_t(), MPFR_RNDN); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
};

// √t = coefficient √radicand for t ≥ 0; ∛v = coefficient ∛radicand for any v (the real root).
struct Root {
    Rational coefficient;
    Integer radicand;
};
Root squareRootParts(const Rational& t);
Root cubeRootParts(const Rational& v);

inline Expr unknown() { return symbol("x"); }
inline Expr root(int i) { return symbol("x", std::to_string(i)); }
inline Expr zero() { return integer(0); }
inline Expr named(std::string_view name) { return symbol(std::string(name)); }

// A number put into a formula: whole numbers that are not negative as they are, others in
// parentheses, «(−4)», «(1/2)».
Expr put(const Rational& q);
// r + k√m, with i after the surd part where imaginary, written as the tool tips write it:
// (P ± K√M)/Q over one denominator, parts that are 0 or 1 left out.
Expr surd(const Rational& r, const Rational& k, const Integer& m, bool isImaginary = false);
// The real cube root as the tool tips write it: «2∛3», «∛4/2», «−∛2», «3».
Expr cubeRoot(const Rational& v);
// √t where it appears in a line, as a student simplifies it there: a square as its root
// (√25 is 5), a whole number's square factors taken out (√12 is 2√3), a fraction left under
// the sign for the line's next step; times i where imaginaryUnit.
Expr squareRoot(const Rational& t, bool imaginaryUnit = false);

// What follows «≈» for a rational, none where the number says it all («4», «−0.5»).
std::optional<Expr> approxOf(const Rational& q);
// The same for re + k√m, times i where imaginary.
std::optional<Expr> approxOf(const Rational& re, const Rational& k, const Integer& m, bool imaginary);

struct Cubic {
    Rational p;
    Rational q;
    Rational d; // (q/2)² + (p/3)³
    std::vector<Rational> rationalRoots;
    // The rational root that the box shows, where it shows one.
    std::optional<Rational> shown;
    // The box's exact value as the exact layer gives it.
    Expr value;
    // Bits for the cosines' decimals: what it takes beyond 128 bounds how much arccos
    // magnifies its argument's rounding near ±1 (D near 0), which grows with the
    // coefficients' sizes.
    mpfr_prec_t precision = 128;
    // The box's text; none where the window printed «No Root!».
    std::optional<std::string> box;
};

Cubic analyse(const Given& given);
// Whether x³ = 0, where a trial root shows nothing.
inline bool triple(const Cubic& c) { return c.p == 0 && c.q == 0; }

struct Value {
    Expr exact;
    std::optional<Expr> approx;
};

// «x₁ = … ≈ 1.53209», the ≈ part where the value needs one.
inline Chain& withApprox(Chain& chain, const std::optional<Expr>& approx)
{
    if (approx)
        chain.then("≈", *approx);
    return chain;
}

// The equation, D with what it says, and why the window printed «No Root!» where it did.
void opening(Solution& out, const Cubic& c);
void bindRoots(Solution& out, const std::array<Value, 3>& roots);
// «∴ x₁ = …，x₂ = …，x₃ = …», x₂ = x₃ once where they are equal.
void rootsLine(Solution& out, const std::array<Value, 3>& roots);

// Roots of a quadratic factor αx² + βx + γ: re ± k√m, times i where imaginary.
struct QuadraticRoots {
    Rational discriminant;
    Rational re;
    Rational k;
    Integer m = 1;
    bool imaginary = false;
};
QuadraticRoots quadraticRoots(const Rational& a, const Rational& b, const Rational& c);
// The two roots of that factor, + first.
std::array<Value, 2> quadraticValues(const QuadraticRoots& r);

// The methods, each after the opening lines.
void cardano(Solution& out, const Cubic& c);
void trigonometric(Solution& out, const Cubic& c);
void trialRoot(Solution& out, const Cubic& c);
void commonFactor(Solution& out, const Cubic& c);

} // namespace kemvar::steps::detail::cubicsteps
