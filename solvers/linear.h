#pragma once

// aX + b = 0: the linear panel (Text1 = a, Text2 = b, result Text3, check Command6).

#include "effect.h"

#include <optional>
#include <string_view>

namespace kemvar {

// X = ((-1) * b) / a; nullopt when a == 0 (the coefficient of X is zero).
std::optional<double> linearRoot(double a, double b);

Effects solveLinear(std::string_view a, std::string_view b);
Effects checkLinear(std::string_view a, std::string_view b);

} // namespace kemvar
