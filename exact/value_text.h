#pragma once

// The exact values as the findings' sentences print them, with the worked
// solutions' minus «−». Private to this layer.

#include "exact/box_text.h"
#include "exact/real.h"

#include <string>

namespace kemvar::exact::detail {

// A short fraction as the exact forms write it («−1/10»); otherwise a decimal with enough
// digits to differ from shown, where given (at least 6), «…» after it where it is not exact,
// and ×10ⁿ where formatSigned would write an exponent: «−3.33333×10⁻⁷…».
std::string valueText(const Value& x, const Rational* shown = nullptr);

// real ± imaginary·i, each part as valueText writes it against the box's parts where given.
std::string complexText(const Value& real, const Value& imaginary, bool minus, const ShownComplex* shown = nullptr);

} // namespace kemvar::exact::detail
