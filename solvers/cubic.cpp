#include "solvers/cubic.h"

#include "numbers/numbers.h"
#include "solvers/common.h"

#include <cmath>

namespace kemvar {

using namespace detail;

namespace {

constexpr std::string_view kCheckButton = panels::kCubic.checkButton;
constexpr std::string_view kResultBox = panels::kCubic.results[0];

// The double nearest to one third, a little below it: pow with it gives
// 3.9999999999999996 for 64, and that is the root the panel shows and checks.
constexpr double kThird = 1.0 / 3;

// pow only ever sees a base that is not negative; a zero takes the negated
// branch, so the root of +0 is -0.
double cubeRoot(double v)
{
    if (v <= 0)
        return (-1.0) * std::pow(v * (-1.0), kThird);
    return std::pow(v, kThird);
}

} // namespace

std::optional<double> cubicRoot(double p, double q)
{
    const double d = (std::pow(q, 2.0) / 4.0) + (std::pow(p, 3.0) / 27.0);
    if (d < 0)
        return std::nullopt;
    const double r = std::sqrt(d);
    const double s = ((-0.5) * q) + r;
    const double cs = cubeRoot(s);
    const double t = ((-0.5) * q) - r;
    const double ct = cubeRoot(t);
    return cs + ct;
}

Effects solveCubic(std::string_view pText, std::string_view qText)
{
    Effects effects;
    effects.reserve(2);
    effects.push_back(Effect::enable(kCheckButton));

    const auto coefficients = readCoefficients<2>({pText, qText}, effects);
    if (!coefficients)
        return effects;
    const auto [p, q] = *coefficients;

    const std::optional<double> x = cubicRoot(p, q);
    if (!x)
        effects.push_back(Effect::print(std::string(messages::kCubicNoRoot)));
    else if (!std::isfinite(*x))
        effects.push_back(outOfRange());
    else
        effects.push_back(Effect::setText(kResultBox, formatFixed(*x, 18)));
    return effects;
}

Effects checkCubic(std::string_view pText, std::string_view qText)
{
    Effects effects;
    effects.reserve(2);
    effects.push_back(Effect::disable(kCheckButton));

    const auto coefficients = readCoefficients<2>({pText, qText}, effects);
    if (!coefficients)
        return effects;
    const auto [p, q] = *coefficients;

    const std::optional<double> x = cubicRoot(p, q);
    if (!x) {
        effects.push_back(Effect::print(std::string(messages::kCubicNoRoot)));
        return effects;
    }

    const double residual = (std::pow(*x, 3.0) + (p * *x)) + q;
    if (!allFinite({*x, residual}))
        effects.push_back(outOfRange());
    else
        effects.push_back(verdict(withinTolerance(residual)));
    return effects;
}

} // namespace kemvar
