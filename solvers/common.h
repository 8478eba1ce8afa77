#pragma once

// Pieces the four panels share. Not part of the solvers' interface.

#include "solvers/effect.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kemvar::detail {

inline constexpr std::string_view kCorrect = "计算正确";
inline constexpr std::string_view kMaybeWrong = "计算可能有误，请刷新后再试。";

// The double nearest to 10^-7; a residual of exactly that size still passes.
inline constexpr double kTolerance = 1e-7;

inline bool withinTolerance(double residual)
{
    return std::fabs(residual) <= kTolerance;
}

inline bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

inline Effect message(Icon icon, std::string_view text)
{
    return Effect::message(icon, std::string(text));
}

inline Effect outOfRange()
{
    return message(Icon::Error, kOutOfRange);
}

inline Effect verdict(bool passed)
{
    return message(Icon::None, passed ? kCorrect : kMaybeWrong);
}

} // namespace kemvar::detail
