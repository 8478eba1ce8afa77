#pragma once

// Pieces the four panels share. Not part of the solvers' interface.

#include "numbers/numbers.h"
#include "panels/panels.h"
#include "solvers/effect.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kemvar::detail {


// The double nearest to 10^-7; a residual of exactly that size still passes.
inline constexpr double kTolerance = 1e-7;

inline bool withinTolerance(double residual) { return std::fabs(residual) <= kTolerance; }

inline bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

inline Effect message(Icon icon, std::string_view text) { return Effect::message(icon, std::string(text)); }

inline Effect outOfRange() { return message(Icon::Error, kOutOfRange); }

inline Effect zeroDenominator() { return message(Icon::Error, kZeroDenominator); }

// Reads a press's boxes. A box that gives no usable value ends the press before
// any other test: a fraction over zero (which reads as NaN) with the
// zero-denominator message, a value beyond the range of a double with the
// out-of-range message. Where several boxes fail, the first in reading order
// says which.
template <std::size_t N>
std::optional<std::array<double, N>> readCoefficients(const std::array<std::string_view, N>& texts, Effects& effects)
{
    std::array<double, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = readNumber(texts[i]);
    for (double v : values) {
        if (std::isnan(v)) {
            effects.push_back(zeroDenominator());
            return std::nullopt;
        }
        if (!std::isfinite(v)) {
            effects.push_back(outOfRange());
            return std::nullopt;
        }
    }
    return values;
}

inline Effect verdict(bool passed) { return message(Icon::None, passed ? messages::kCorrect : messages::kMaybeWrong); }

} // namespace kemvar::detail
