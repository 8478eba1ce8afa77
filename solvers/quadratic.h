#pragma once

// aX^2 + bX + c = 0: the quadratic panel (panels::kQuadratic).
//
// solveQuadratic(a, b, c), in this order:
//   enable the check button;
//   a box that gives no number ends the press: message error kZeroDenominator
//   or kOutOfRange, the first such box in reading order;
//   a = 0: message none kQuadraticZeroLeading, set the a box to «1», and go on
//   with a = 1 (panels::quadraticLeading);
//   D = b² − 4ac < 0: message warning kComplexRoots, disable the check button,
//   then message error kOutOfRange where a part leaves a double, else set the
//   two result boxes to «R +I i» and «R -I i» (R and I by formatSigned, I not negative);
//   otherwise: message error kOutOfRange where a root leaves a double, else
//   set the two result boxes to formatFixed(X1, 16) and formatFixed(X2, 16),
//   X1 the one with +√D.
//
// checkQuadratic(a, b, c): disable the check button; the same refusals and
// a = 0 rule; D < 0: message warning kNoRealRoots; otherwise message error
// kOutOfRange where a root or residual leaves a double, else message none
// kCorrect where both residuals are within 10^-7 and kMaybeWrong where not.

#include "effect.h"
#include "panels/translatable.h"

#include <string_view>

namespace kemvar {

namespace messages {
inline constexpr std::string_view kQuadraticZeroLeading =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "一元二次方程二次项系数不能为0！");
inline constexpr std::string_view kComplexRoots = KEMVAR_TRANSLATE_NOOP("Kemvar", "请注意：方程有两个共轭虚数根。");
inline constexpr std::string_view kNoRealRoots = KEMVAR_TRANSLATE_NOOP("Kemvar", "方程无实数解！");
} // namespace messages

Effects solveQuadratic(std::string_view a, std::string_view b, std::string_view c);
Effects checkQuadratic(std::string_view a, std::string_view b, std::string_view c);

} // namespace kemvar
