#pragma once

// Reading a result box's text back: the number it shows, and how far from it
// the value it stands for may lie, as the boxes' formats round. Private to this
// layer.

#include "exact/real.h"

#include <optional>
#include <string_view>

namespace kemvar::exact::detail {

// The significant digits that every box keeps at most.
inline constexpr int kSignificant = 15;

// A number as a box shows it, and how far from it the value it stands for may lie.
struct Shown {
    Rational value;
    Rational below; // toward minus infinity
    Rational above;
};

// formatFixed's text with n decimals: "-", digits, the separator (whatever the locale gives),
// digits.
std::optional<Shown> readFixed(std::string_view text, int decimals);
// formatSigned's text: a blank or "-", digits, maybe "." and digits, maybe "E" and exponent.
std::optional<Shown> readSigned(std::string_view text);

// A complex root as the quadratic boxes write it: «R +I i» or «R -I i».
struct ShownComplex {
    Shown real;
    Shown imaginary; // the magnitude
    bool minus;
};
std::optional<ShownComplex> readComplex(std::string_view text);

// Whether x is a value that the box's text may stand for.
bool within(const Value& x, const Shown& shown);

} // namespace kemvar::exact::detail
