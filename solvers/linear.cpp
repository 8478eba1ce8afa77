/*
 * Solves aX + b = 0 from the texts of two boxes, and checks the root by putting it back into the
 * equation. Both presses return the check button's new state followed by one outcome. Nothing is
 * kept between them: the check computes the root afresh from the texts.
 */
#include "solvers/linear.h"

#include "numbers/numbers.h"
#include "solvers/common.h"

namespace kemvar {

using namespace detail;

namespace {

constexpr std::string_view kCheckButton = panels::kLinear.checkButton;
constexpr std::string_view kResultBox = panels::kLinear.results[0];

} // namespace

std::optional<double> linearRoot(double a, double b)
{
    // Stops only an exact zero; a tiny a can still overflow the quotient, as b = 1e10 with a =
    // 1e-300 does, so callers test the root with isfinite.
    if (a == 0)
        return std::nullopt;
    return ((-1.0) * b) / a;
}

Effects solveLinear(std::string_view aText, std::string_view bText)
{
    Effects effects;
    effects.reserve(2);
    effects.push_back(Effect::enable(kCheckButton));

    const auto coefficients = readCoefficients<2>({aText, bText}, effects);
    // readCoefficients has already added the error message.
    if (!coefficients)
        return effects;
    const auto [a, b] = *coefficients;

    const std::optional<double> x = linearRoot(a, b);
    if (!x)
        effects.push_back(message(Icon::None, messages::kLinearZeroCoefficient));
    else if (!std::isfinite(*x))
        effects.push_back(outOfRange());
    else
        effects.push_back(Effect::setText(kResultBox, formatFixed(*x, 18)));
    return effects;
}

Effects checkLinear(std::string_view aText, std::string_view bText)
{
    Effects effects;
    effects.reserve(2);
    effects.push_back(Effect::disable(kCheckButton));

    const auto coefficients = readCoefficients<2>({aText, bText}, effects);
    if (!coefficients)
        return effects;
    const auto [a, b] = *coefficients;

    const std::optional<double> x = linearRoot(a, b);
    if (!x) {
        effects.push_back(message(Icon::None, messages::kLinearZeroCoefficient));
        return effects;
    }

    // No tolerance here: the root must make the left-hand side exactly zero.
    const double residual = (a * *x) + b;
    // Comes before the verdict because an infinite root leaves an infinite residual, which would
    // otherwise be reported as kMaybeWrong.
    if (!allFinite({*x, residual}))
        effects.push_back(outOfRange());
    else
        effects.push_back(verdict(residual == 0));
    return effects;
}

} // namespace kemvar
