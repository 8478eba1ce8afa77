#pragma once

// A fraction's exact quotient, for readNumber. Private to numbers/.

#include <cstdint>
#include <string_view>

namespace kemvar::detail {

// The double nearest to (0.<n> * 10^nExponent) / (0.<m> * 10^mExponent), digits without
// leading or trailing zeros; NaN for a zero denominator.
//
// Where both parts and the power of ten are exact doubles, one division does. Otherwise
// first the quotient Q is taken to 18 or 19 digits, as floor(Q * 10^c): where both ends of
// [floor(Q * 10^c), floor(Q * 10^c) + 1) * 10^-c round to the same double, so does Q, since
// rounding keeps order. Nearly every quotient ends there. Otherwise Q is taken exactly to k
// decimals, with k chosen so that every point half-way between two doubles near Q is a
// multiple of 10^-k. Then no half-way point lies strictly between floor(Q * 10^k) and the
// next whole number, so those digits, with a final 1 where something was left, round as Q
// does, and from_chars does that one rounding.
double quotientValue(std::string_view n, std::int64_t nExponent, std::string_view m, std::int64_t mExponent,
                     bool negative);

} // namespace kemvar::detail
