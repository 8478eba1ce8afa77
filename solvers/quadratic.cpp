#include "solvers/quadratic.h"

#include "numbers/numbers.h"
#include "solvers/common.h"

#include <cmath>
#include <optional>

namespace kemvar {

using namespace detail;

namespace {

constexpr std::string_view kCheckButton = panels::kQuadratic.checkButton;
constexpr std::string_view kLeadingBox = panels::kQuadraticLeadingBox;
constexpr std::string_view kFirstRootBox = panels::kQuadratic.results[0];
constexpr std::string_view kSecondRootBox = panels::kQuadratic.results[1];

struct Coefficients {
    double a;
    double b;
    double c;
};

// Reads the three boxes. A zero a is reported and taken as 1, in the box too, so
// that the press still solves something; nullopt once the press has ended.
std::optional<Coefficients> readBoxes(std::string_view aText, std::string_view bText, std::string_view cText,
                                      Effects& effects)
{
    const auto read = readCoefficients<3>({aText, bText, cText}, effects);
    if (!read)
        return std::nullopt;
    Coefficients k{(*read)[0], (*read)[1], (*read)[2]};
    if (k.a == 0) {
        effects.push_back(message(Icon::None, messages::kQuadraticZeroLeading));
        effects.push_back(Effect::setText(kLeadingBox, std::string(kOneText)));
        k.a = panels::quadraticLeading(k.a);
    }
    return k;
}

double discriminant(const Coefficients& k) { return std::pow(k.b, 2.0) - ((4.0 * k.a) * k.c); }

struct RealRoots {
    double x1; // the one with +sqrt(D); not sorted
    double x2;
};

RealRoots realRoots(const Coefficients& k, double discriminant)
{
    const double root = std::sqrt(discriminant);
    // With a negative a the +sqrt(D) root is the smaller one: a = -1, b = 0, c = 4 gives D = 16,
    // x1 = 4 / -2 = -2 and x2 = 2.
    return {(((-1.0) * k.b) + root) / (2.0 * k.a), (((-1.0) * k.b) - root) / (2.0 * k.a)};
}

double residual(const Coefficients& k, double x) { return ((std::pow(x, 2.0) * k.a) + (k.b * x)) + k.c; }

std::string complexRootText(const std::string& real, std::string_view sign, const std::string& imaginary)
{
    std::string text;
    text.reserve(real.size() + sign.size() + imaginary.size() + 2);
    text += real;
    text += sign;
    text += imaginary;
    text += " i";
    return text;
}

} // namespace

Effects solveQuadratic(std::string_view aText, std::string_view bText, std::string_view cText)
{
    Effects effects;
    effects.reserve(5);
    // Added before the boxes are read, so a refused press still carries it; the complex branch
    // adds a later disable.
    effects.push_back(Effect::enable(kCheckButton));

    const std::optional<Coefficients> k = readBoxes(aText, bText, cText, effects);
    if (!k)
        return effects;

    double d = discriminant(*k);
    if (d < 0) {
        effects.push_back(message(Icon::Warning, messages::kComplexRoots));
        effects.push_back(Effect::disable(kCheckButton));
        d = d * (-1.0);
        const double real = ((-1.0) * k->b) / (2.0 * k->a);
        const double q = std::sqrt(d) / (2.0 * k->a);
        // A negative a makes q negative, and the texts write their own + and - signs. For a = -1,
        // b = 2, c = -5, D = -16 and q = 4 / -2 = -2, so 2 is shown beside the real part 1.
        const double imaginary = k->a > 0 ? q : std::fabs(q);
        if (!allFinite({real, imaginary})) {
            effects.push_back(outOfRange());
            return effects;
        }
        const std::string realText = formatSigned(real);
        const std::string imaginaryText = formatSigned(imaginary);
        effects.push_back(Effect::setText(kFirstRootBox, complexRootText(realText, " +", imaginaryText)));
        effects.push_back(Effect::setText(kSecondRootBox, complexRootText(realText, " -", imaginaryText)));
        return effects;
    }

    const RealRoots x = realRoots(*k, d);
    // When both terms of the discriminant overflow, D is NaN, which is not below 0, so such input
    // arrives here with NaN roots.
    if (!allFinite({x.x1, x.x2})) {
        effects.push_back(outOfRange());
        return effects;
    }
    effects.push_back(Effect::setText(kFirstRootBox, formatFixed(x.x1, 16)));
    effects.push_back(Effect::setText(kSecondRootBox, formatFixed(x.x2, 16)));
    return effects;
}

Effects checkQuadratic(std::string_view aText, std::string_view bText, std::string_view cText)
{
    Effects effects;
    effects.reserve(4);
    effects.push_back(Effect::disable(kCheckButton));

    const std::optional<Coefficients> k = readBoxes(aText, bText, cText, effects);
    if (!k)
        return effects;

    const double d = discriminant(*k);
    if (d < 0) {
        effects.push_back(message(Icon::Warning, messages::kNoRealRoots));
        return effects;
    }

    const RealRoots x = realRoots(*k, d);
    const double r1 = residual(*k, x.x1);
    const double r2 = residual(*k, x.x2);
    // Finite roots can still have an infinite residual: a = 1e-200, b = 1, c = 0 gives x2 =
    // -1e200, whose square overflows.
    if (!allFinite({x.x1, x.x2, r1, r2}))
        effects.push_back(outOfRange());
    else
        effects.push_back(verdict(withinTolerance(r1) && withinTolerance(r2)));
    return effects;
}

} // namespace kemvar
