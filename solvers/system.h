#pragma once

// Two or three linear equations aX + bY + cZ + d = 0: the system panel
// (results Text22..Text24, check Command5).

#include "effect.h"

#include <array>
#include <string_view>
#include <variant>

namespace kemvar {

struct TwoUnknowns {
    double x;
    double y;
};

struct ThreeUnknowns {
    double x;
    double y;
    double z;
};

struct Parallel {};            // det == 0
struct FirstXCoefficientZero {}; // a1 == 0 with three unknowns
struct ReducedDeterminantZero {}; // det' == 0

using TwoUnknownsResult = std::variant<TwoUnknowns, Parallel>;
using ThreeUnknownsResult = std::variant<ThreeUnknowns, FirstXCoefficientZero, ReducedDeterminantZero>;

TwoUnknownsResult solveTwoUnknowns(double a1, double b1, double d1, double a2, double b2, double d2);

ThreeUnknownsResult solveThreeUnknowns(double a1, double b1, double c1, double d1,
                                       double a2, double b2, double c2, double d2,
                                       double a3, double b3, double c3, double d3);

// Box texts in this order: Text13, Text14, Text15, Text9 (a1 b1 c1 d1),
// Text16, Text17, Text18, Text25 (a2 b2 c2 d2), Text19, Text20, Text21, Text26 (a3 b3 c3 d3).
using SystemTexts = std::array<std::string_view, 12>;

Effects solveSystem(const SystemTexts& texts);
Effects checkSystem(const SystemTexts& texts);

} // namespace kemvar
