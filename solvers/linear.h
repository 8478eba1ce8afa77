#pragma once

// aX + b = 0: the linear panel (panels::kLinear).
//
// solveLinear(a, b), in this order:
//   enable the check button;
//   a box that gives no number ends the press: message error kZeroDenominator
//   (a fraction over zero) or kOutOfRange, the first such box in reading order;
//   a = 0: message none kLinearZeroCoefficient;
//   a root beyond a double: message error kOutOfRange;
//   otherwise: set the result box to formatFixed(X, 18).
//
// checkLinear(a, b): disable the check button; the same refusals; then
// message error kOutOfRange where the root or the residual aX + b leaves a
// double, else message none kCorrect where the residual is exactly 0 and
// kMaybeWrong where it is not.

#include "effect.h"
#include "panels/translatable.h"

#include <optional>
#include <string_view>

namespace kemvar {

namespace messages {
inline constexpr std::string_view kLinearZeroCoefficient = KEMVAR_TRANSLATE_NOOP("Kemvar", "一次项系数不能为0！");
} // namespace messages

// X = ((-1) * b) / a; nullopt when a == 0 (the coefficient of X is zero).
std::optional<double> linearRoot(double a, double b);

Effects solveLinear(std::string_view a, std::string_view b);
Effects checkLinear(std::string_view a, std::string_view b);

} // namespace kemvar
