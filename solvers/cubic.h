#pragma once

// X^3 + pX + q = 0 by Cardano's formula: the cubic panel (Text10 = p, Text11 = q,
// result Text12, check Command8).

#include "effect.h"

#include <optional>
#include <string_view>

namespace kemvar {

// The real root the formula gives; nullopt when the discriminant is negative.
std::optional<double> cubicRoot(double p, double q);

Effects solveCubic(std::string_view p, std::string_view q);
Effects checkCubic(std::string_view p, std::string_view q);

} // namespace kemvar
