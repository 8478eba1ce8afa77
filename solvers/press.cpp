/*
 * Routes one button press to the solver of the panel it belongs to. The caller's box texts are
 * copied into an array sized by that panel's own input count, so the fixed indexes used in each
 * case stay in range, and the solver's effects are returned unchanged.
 */
#include "solvers/press.h"

#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <array>
#include <cstddef>

namespace kemvar {

namespace {

template <std::size_t N>
std::array<std::string_view, N> take(std::span<const std::string_view> texts)
{
    // Value-initialised, so slots past the end of a short span stay empty views; texts beyond N
    // are ignored.
    std::array<std::string_view, N> result{};
    for (std::size_t i = 0; i < N && i < texts.size(); ++i)
        result[i] = texts[i];
    return result;
}

} // namespace

Effects press(panels::Id panel, Press which, std::span<const std::string_view> texts)
{
    const bool solve = which == Press::Solve;
    switch (panel) {
    case panels::Id::Linear: {
        const auto t = take<panels::inputCount(panels::Id::Linear)>(texts);
        return solve ? solveLinear(t[0], t[1]) : checkLinear(t[0], t[1]);
    }
    case panels::Id::Quadratic: {
        const auto t = take<panels::inputCount(panels::Id::Quadratic)>(texts);
        return solve ? solveQuadratic(t[0], t[1], t[2]) : checkQuadratic(t[0], t[1], t[2]);
    }
    case panels::Id::Cubic: {
        const auto t = take<panels::inputCount(panels::Id::Cubic)>(texts);
        return solve ? solveCubic(t[0], t[1]) : checkCubic(t[0], t[1]);
    }
    case panels::Id::System: {
        const SystemTexts t = take<panels::inputCount(panels::Id::System)>(texts);
        return solve ? solveSystem(t) : checkSystem(t);
    }
    }
    // Reached only when panel holds none of the listed values; the press then has no effects.
    return {};
}

} // namespace kemvar
