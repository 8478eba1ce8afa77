#pragma once

// aX^2 + bX + c = 0: the quadratic panel (Text4..Text6, results Text7 and Text8, check Command7).

#include "effect.h"

#include <string_view>

namespace kemvar {

Effects solveQuadratic(std::string_view a, std::string_view b, std::string_view c);
Effects checkQuadratic(std::string_view a, std::string_view b, std::string_view c);

} // namespace kemvar
