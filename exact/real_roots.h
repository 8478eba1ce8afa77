#pragma once

// The equations' real roots to kBits, exactly where they are rational, for the
// findings to hold the boxes' decimals against. Private to this layer.

#include "exact/real.h"

#include <array>
#include <span>
#include <vector>

namespace kemvar::exact::detail {

// The roots of ax² + bx + c with d = b² − 4ac ≥ 0: X1 with +√d, X2 with −√d, as the boxes
// have them.
std::array<Value, 2> quadraticRoots(const Rational& a, const Rational& b, const Rational& c, const Rational& d);
// The imaginary part's magnitude, √−d/(2|a|), where d < 0.
Value imaginaryPart(const Rational& a, const Rational& d);

// The real roots of X³ + pX + q, with delta = (q/2)² + (p/3)³ and its rational roots (each
// once), which come first.
std::vector<Value> cubicRoots(const Rational& p, const Rational& q, const Rational& delta,
                              std::span<const Rational> rationalRoots);

} // namespace kemvar::exact::detail
