#pragma once

// The decimal after «≈», as a student writes it: the exact value rounded to
// six significant digits (the school habit), the rounding correct to the last
// digit whatever the value, computed here from the exact value and never taken
// from a box's double. Written «2.22474», «−0.224745», «1.23457×10⁶»,
// «−3.33333×10⁻⁷» (scientific below 10⁻⁴ and from 10⁶ on), trailing zeros
// dropped, no trailing point. An exact tie (only a rational can be one) rounds
// away from zero, as 四舍五入 does.
//
// A value needs «≈» only where it is irrational, or a rational that is not a
// whole number or a decimal of at most six significant digits.

#include "steps/build.h"

#include <mpfr.h>

#include <functional>

namespace kemvar::steps::detail {

inline constexpr int kApproxDigits = 6;

// Whether «≈ q» would say more than q itself.
bool needsApprox(const Rational& q);

// The rounded decimal of q, of r + k√m (m > 1), of a value that MPFR holds
// well beyond six digits (taken as exact), or of the value between lo and hi
// that `enclose` fills in at the precision they were set to (called again at
// higher precisions until both ends round alike; the value must not be an exact tie).
Expr approx(const Rational& q);
Expr approx(const Rational& r, const Rational& k, const Integer& m);
Expr approx(mpfr_srcptr value);
Expr approx(const std::function<void(mpfr_ptr lo, mpfr_ptr hi)>& enclose);

// re + im·i from two parts, each an exact value or an approximation: «−0.5 + 0.866025i».
Expr complexValue(Expr re, Expr im);

// «x₁ = value ≈ approximation», the ≈ part left out where `approximation` is empty.
Expr approximately(std::vector<Expr> chain, std::optional<Expr> approximation);

} // namespace kemvar::steps::detail
