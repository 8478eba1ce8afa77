#include "solvers/system.h"

#include "numbers/numbers.h"
#include "panels/panels.h"
#include "solvers/common.h"

#include <optional>
#include <string>
#include <variant>

namespace kemvar {

using namespace detail;

namespace {

constexpr std::string_view kCheckButton = panels::kSystem.checkButton;
constexpr std::string_view kFirstXBox = panels::kSystemFirstXBox;
constexpr std::string_view kXBox = panels::kSystem.results[0];
constexpr std::string_view kYBox = panels::kSystem.results[1];
constexpr std::string_view kZBox = panels::kSystem.results[2];
constexpr std::string_view kQuestionMark = "?";


// The twelve boxes as numbers, one equation a X + b Y + c Z + d = 0 per row.
struct Coefficients {
    double a1, b1, c1, d1;
    double a2, b2, c2, d2;
    double a3, b3, c3, d3;

    // Equation 3 counts here even when it is later left out.
    bool missesXOrY() const { return (a1 == 0 && a2 == 0 && a3 == 0) || (b1 == 0 && b2 == 0 && b3 == 0); }
    bool hasZ() const { return panels::systemHasZ(c1, c2, c3); }
};

// Reads the twelve boxes and refuses what neither kind of system can take:
// a value out of range, or X or Y missing from all three equations.
bool readSystem(const SystemTexts& texts, Effects& effects, Coefficients& k)
{
    const auto v = readCoefficients<12>(texts, effects);
    if (!v)
        return false;
    k = {(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5], (*v)[6], (*v)[7], (*v)[8], (*v)[9], (*v)[10], (*v)[11]};
    if (k.missesXOrY()) {
        effects.push_back(message(Icon::None, messages::kMissingXOrY));
        return false;
    }
    return true;
}

TwoUnknownsResult solveTwo(const Coefficients& k) { return solveTwoUnknowns(k.a1, k.b1, k.d1, k.a2, k.b2, k.d2); }

ThreeUnknownsResult solveThree(const Coefficients& k)
{
    return solveThreeUnknowns(k.a1, k.b1, k.c1, k.d1, k.a2, k.b2, k.c2, k.d2, k.a3, k.b3, k.c3, k.d3);
}

std::string resultText(double value) { return formatFixed(value, 12); }

// The residuals are all computed by the caller; every one of them must pass.
Effect systemVerdict(std::initializer_list<double> roots, std::initializer_list<double> residuals)
{
    // Roots are tested as well as residuals, and before the tolerance, so a value that has
    // overflowed gets the range message and not a verdict on correctness.
    if (!allFinite(roots) || !allFinite(residuals))
        return outOfRange();
    bool passed = true;
    for (double r : residuals)
        passed = passed && withinTolerance(r);
    return message(Icon::None, passed ? messages::kSystemCorrect : messages::kSystemMaybeWrong);
}

// How solving and checking word their refusals of a system without a single solution.
struct Refusals {
    Icon parallel;
    Icon firstXZero;
    Icon singular;
    std::string_view singularText;
};

constexpr Refusals kSolveRefusals{Icon::Error, Icon::Warning, Icon::Warning, messages::kSolveSingular};
constexpr Refusals kCheckRefusals{Icon::None, Icon::None, Icon::None, messages::kCheckSingular};

using Roots = std::variant<TwoUnknowns, ThreeUnknowns>;

// What solving and checking share once the check button is set: the twelve boxes read into
// `k`, and the systems refused for want of a single solution. No roots where the press ends
// there.
std::optional<Roots> solvePress(const SystemTexts& texts, const Refusals& refusals, Effects& effects, Coefficients& k)
{
    if (!readSystem(texts, effects, k))
        return std::nullopt;

    if (!k.hasZ()) {
        const TwoUnknownsResult result = solveTwo(k);
        if (std::holds_alternative<Parallel>(result)) {
            effects.push_back(message(refusals.parallel, messages::kParallel));
            return std::nullopt;
        }
        return std::get<TwoUnknowns>(result);
    }

    const ThreeUnknownsResult result = solveThree(k);
    if (std::holds_alternative<FirstXCoefficientZero>(result)) {
        effects.push_back(message(refusals.firstXZero, messages::kFirstXZero));
        effects.push_back(Effect::setText(kFirstXBox, std::string(kQuestionMark)));
        return std::nullopt;
    }
    if (std::holds_alternative<ReducedDeterminantZero>(result)) {
        effects.push_back(message(refusals.singular, refusals.singularText));
        return std::nullopt;
    }
    return std::get<ThreeUnknowns>(result);
}

} // namespace

TwoUnknownsResult solveTwoUnknowns(double a1, double b1, double d1, double a2, double b2, double d2)
{
    // Cramer's rule with the constants on the left side. X + Y - 3 = 0 and X - Y - 1 = 0 give det
    // = -2, x = (-1 - 3) / -2 = 2 and y = (-3 + 1) / -2 = 1.
    const double det = (a1 * b2) - (a2 * b1);
    // An exact comparison: a determinant that is tiny but not zero goes on to the division, and
    // callers must test the roots for overflow.
    if (det == 0)
        return Parallel{};
    const double x = ((b1 * d2) - (b2 * d1)) / det;
    const double y = ((a2 * d1) - (a1 * d2)) / det;
    return TwoUnknowns{x, y};
}

ThreeUnknownsResult solveThreeUnknowns(double a1, double b1, double c1, double d1, double a2, double b2, double c2,
                                       double d2, double a3, double b3, double c3, double d3)
{
    if (a1 == 0)
        return FirstXCoefficientZero{};

    // Reduced equation i is a1 times equation i minus ai times equation 1.
    const double b2r = (a1 * b2) - (a2 * b1);
    const double c2r = (a1 * c2) - (a2 * c1);
    const double d2r = (a1 * d2) - (a2 * d1);
    const double b3r = (a1 * b3) - (a3 * b1);
    const double c3r = (a1 * c3) - (a3 * c1);
    const double d3r = (a1 * d3) - (a3 * d1);

    const double det = (b2r * c3r) - (b3r * c2r);
    if (det == 0)
        return ReducedDeterminantZero{};
    const double y = ((c2r * d3r) - (c3r * d2r)) / det;
    const double z = ((b3r * d2r) - (b2r * d3r)) / det;
    // Each term is divided by a1 on its own, not the sum once: the rounding differs.
    const double x = (((((-1.0) * b1) * y) / a1) - ((c1 * z) / a1)) - (d1 / a1);
    return ThreeUnknowns{x, y, z};
}

Effects solveSystem(const SystemTexts& texts)
{
    Effects effects;
    effects.reserve(4);
    effects.push_back(Effect::enable(kCheckButton));
    Coefficients k;
    const std::optional<Roots> roots = solvePress(texts, kSolveRefusals, effects, k);
    if (!roots)
        return effects;

    if (const auto* s = std::get_if<TwoUnknowns>(&*roots)) {
        if (!allFinite({s->x, s->y})) {
            effects.push_back(outOfRange());
            return effects;
        }
        effects.push_back(Effect::setText(kXBox, resultText(s->x)));
        effects.push_back(Effect::setText(kYBox, resultText(s->y)));
        effects.push_back(Effect::setText(kZBox, {}));
        return effects;
    }
    const ThreeUnknowns& s = std::get<ThreeUnknowns>(*roots);
    if (!allFinite({s.x, s.y, s.z})) {
        effects.push_back(outOfRange());
        return effects;
    }
    effects.push_back(Effect::setText(kXBox, resultText(s.x)));
    effects.push_back(Effect::setText(kYBox, resultText(s.y)));
    effects.push_back(Effect::setText(kZBox, resultText(s.z)));
    return effects;
}

Effects checkSystem(const SystemTexts& texts)
{
    Effects effects;
    effects.reserve(3);
    effects.push_back(Effect::disable(kCheckButton));
    Coefficients k;
    const std::optional<Roots> roots = solvePress(texts, kCheckRefusals, effects, k);
    if (!roots)
        return effects;

    if (const auto* s = std::get_if<TwoUnknowns>(&*roots)) {
        const auto [x, y] = *s;
        const double r1 = ((k.a1 * x) + (k.b1 * y)) + k.d1;
        const double r2 = ((k.a2 * x) + (k.b2 * y)) + k.d2;
        effects.push_back(systemVerdict({x, y}, {r1, r2}));
        return effects;
    }
    const auto [x, y, z] = std::get<ThreeUnknowns>(*roots);
    const double r1 = (((k.a1 * x) + (k.b1 * y)) + (k.c1 * z)) + k.d1;
    const double r2 = (((k.a2 * x) + (k.b2 * y)) + (k.c2 * z)) + k.d2;
    const double r3 = (((k.a3 * x) + (k.b3 * y)) + (k.c3 * z)) + k.d3;
    effects.push_back(systemVerdict({x, y, z}, {r1, r2, r3}));
    return effects;
}

} // namespace kemvar
