#pragma once

// X^3 + pX + q = 0 by Cardano's formula: the cubic panel (panels::kCubic).
//
// solveCubic(p, q), in this order:
//   enable the check button;
//   a box that gives no number ends the press: message error kZeroDenominator
//   or kOutOfRange, the first such box in reading order;
//   a negative discriminant: print kCubicNoRoot on the window;
//   a root beyond a double: message error kOutOfRange;
//   otherwise: set the result box to formatFixed(X, 18).
//
// checkCubic(p, q): disable the check button; the same refusals and print;
// then message error kOutOfRange where the root or the residual leaves a
// double, else message none kCorrect where the residual is within 10^-7 and
// kMaybeWrong where not.

#include "effect.h"
#include "panels/translatable.h"

#include <optional>
#include <string_view>

namespace kemvar {

namespace messages {
inline constexpr std::string_view kCubicNoRoot = KEMVAR_TRANSLATE_NOOP("Kemvar", "No Root!");
} // namespace messages

// The real root the formula gives; nullopt when the discriminant is negative.
std::optional<double> cubicRoot(double p, double q);

Effects solveCubic(std::string_view p, std::string_view q);
Effects checkCubic(std::string_view p, std::string_view q);

} // namespace kemvar
