// Feeds up to twelve box texts, separated by '|', to every solver operation and
// traps when an effect list breaks a rule that holds for every input: the
// first effect is the panel's button, the rest is one of the lists the panel
// can give, every box text is one a solve can write, and a check ends the way
// its solve did.

#include "numbers/numbers.h"
#include "panels/panels.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"
#include "support/result_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kemvar;

using messages::kCheckSingular;
using messages::kComplexRoots;
using messages::kCorrect;
using messages::kCubicNoRoot;
using messages::kFirstXZero;
using messages::kMaybeWrong;
using messages::kMissingXOrY;
using messages::kNoRealRoots;
using messages::kParallel;
using messages::kSolveSingular;
using messages::kSystemCorrect;
using messages::kSystemMaybeWrong;
constexpr std::string_view kLinearZero = messages::kLinearZeroCoefficient;
constexpr std::string_view kQuadraticZero = messages::kQuadraticZeroLeading;

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// How a press ended. A check must end as its solve did: the same refusal, a
// verdict (or an out-of-range residual) after a result, out of range after out
// of range.
enum class Outcome {
    OutOfRange,
    ZeroDenominator,
    Result,
    Verdict,
    ZeroCoefficient,
    NoRoot,
    Complex,
    MissingXOrY,
    Parallel,
    FirstXZero,
    Singular
};

void requireMatches(Outcome solve, Outcome check)
{
    switch (solve) {
    case Outcome::OutOfRange:
        require(check == Outcome::OutOfRange);
        break;
    case Outcome::Result:
        require(check == Outcome::Verdict || check == Outcome::OutOfRange);
        break;
    default:
        require(check == solve);
        break;
    }
}

class Reader {
public:
    explicit Reader(const Effects& effects) : effects_(effects) { }

    // The reference points into the list itself, so an effect taken earlier stays valid while
    // later ones are read.
    const Effect& next()
    {
        require(i_ < effects_.size());
        return effects_[i_++];
    }
    bool done() const { return i_ == effects_.size(); }
    void requireDone() const { require(done()); }

private:
    const Effects& effects_;
    std::size_t i_ = 0;
};

// The fields that a button effect does not use must be empty too, so a stray text or icon traps.
bool isButton(const Effect& e, Effect::Kind kind, std::string_view button)
{
    return e.kind == kind && e.control == button && e.text.empty() && e.icon == Icon::None;
}

bool isMessage(const Effect& e, Icon icon, std::string_view text)
{
    return e.kind == Effect::Kind::Message && e.control.empty() && e.icon == icon && e.text == text;
}

bool isOutOfRange(const Effect& e) { return isMessage(e, Icon::Error, kOutOfRange); }

// Leaves the text to the caller, since a box may be given a fixed-point number, a complex root,
// «1», «?» or nothing.
bool isSet(const Effect& e, std::string_view box)
{
    return e.kind == Effect::Kind::SetText && e.control == box && e.icon == Icon::None;
}

// The decimals differ by panel: 18 for the linear and cubic roots, 16 for real quadratic roots, 12
// for the system.
void requireFixed(const Effect& e, std::string_view box, int decimals)
{
    require(isSet(e, box));
    require(!test::hasForbiddenWord(e.text));
    require(test::isFixedText(e.text, decimals));
}

// "R + I i" and "R - I i" with the same R and I, I never negative.
void requireComplexPair(const Effect& first, const Effect& second)
{
    require(isSet(first, panels::kQuadratic.results[0]) && isSet(second, panels::kQuadratic.results[1]));
    const auto plus = test::complexText(first.text);
    const auto minus = test::complexText(second.text);
    // Both parses are tested before their signs are read, so a text that is not a complex number
    // traps here and is never dereferenced.
    require(plus && minus && plus->sign == '+' && minus->sign == '-');
    require(plus->real == minus->real && plus->imaginary == minus->imaginary);
}

// False for NaN as well as for either infinity, so one test covers both kinds of refused
// coefficient.
bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// A coefficient beyond range or over a zero denominator (NaN) ends the press right after
// the button; the first such box in reading order names the fault.
Outcome refused(Reader& r, std::span<const double> values)
{
    // At least one value must be non-finite, or the search result could not be dereferenced.
    // Infinity then NaN gives OutOfRange; NaN then infinity gives ZeroDenominator.
    const double first = *std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    const bool zeroDenominator = std::isnan(first);
    require(isMessage(r.next(), Icon::Error, zeroDenominator ? kZeroDenominator : kOutOfRange));
    r.requireDone();
    return zeroDenominator ? Outcome::ZeroDenominator : Outcome::OutOfRange;
}

// The twelve boxes, and what each reads as: read once per input, since reading is the
// bulk of the work and the solvers read every box again themselves.
struct Boxes {
    SystemTexts texts{};
    std::array<double, 12> values{};
};

Outcome linear(const Boxes& in, bool solve)
{
    const std::string_view a = in.texts[0], b = in.texts[1];
    const Effects effects = solve ? solveLinear(a, b) : checkLinear(a, b);
    Reader r(effects);
    // A solve enables the check button and a check disables it, before any coefficient is judged;
    // the other panels open the same way.
    require(isButton(r.next(), solve ? Effect::Kind::Enable : Effect::Kind::Disable, panels::kLinear.checkButton));
    const double av = in.values[0];
    if (!allFinite({av, in.values[1]}))
        return refused(r, std::span(in.values).first(2));

    const Effect& e = r.next();
    r.requireDone();
    // Together with the test after it, this ties the message to the coefficient in both
    // directions: it appears exactly when a finite a reads as 0, and no other ending is allowed
    // then.
    if (isMessage(e, Icon::None, kLinearZero)) {
        require(av == 0);
        return Outcome::ZeroCoefficient;
    }
    require(av != 0);
    // Finite coefficients do not rule this out: a = 1e-300 with b = 1e300 has a root of size
    // 1e600, beyond a double.
    if (isOutOfRange(e))
        return Outcome::OutOfRange;
    if (solve) {
        requireFixed(e, panels::kLinear.results[0], 18);
        return Outcome::Result;
    }
    require(isMessage(e, Icon::None, kCorrect) || isMessage(e, Icon::None, kMaybeWrong));
    return Outcome::Verdict;
}

Outcome quadratic(const Boxes& in, bool solve)
{
    const std::string_view a = in.texts[0], b = in.texts[1], c = in.texts[2];
    const Effects effects = solve ? solveQuadratic(a, b, c) : checkQuadratic(a, b, c);
    Reader r(effects);
    require(isButton(r.next(), solve ? Effect::Kind::Enable : Effect::Kind::Disable, panels::kQuadratic.checkButton));
    const double av = in.values[0];
    if (!allFinite({av, in.values[1], in.values[2]}))
        return refused(r, std::span(in.values).first(3));

    // Unlike the linear panel, a = 0 does not end the press. The message and the «1» written into
    // the box come first, then the usual ending for a = 1: 0, -3, 2 goes on as X² - 3X + 2, with
    // roots 2 and 1.
    if (av == 0) {
        require(isMessage(r.next(), Icon::None, kQuadraticZero));
        const Effect& one = r.next();
        require(isSet(one, panels::kQuadraticLeadingBox) && one.text == kOneText);
    }

    const Effect& e = r.next();
    if (isOutOfRange(e)) {
        r.requireDone();
        return Outcome::OutOfRange;
    }
    if (!solve) {
        r.requireDone();
        if (isMessage(e, Icon::Warning, kNoRealRoots))
            return Outcome::Complex;
        require(isMessage(e, Icon::None, kCorrect) || isMessage(e, Icon::None, kMaybeWrong));
        return Outcome::Verdict;
    }
    if (isMessage(e, Icon::Warning, kComplexRoots)) {
        // The button enabled at the start of the solve is disabled again once the roots prove
        // complex, so this list holds two effects for the same button.
        require(isButton(r.next(), Effect::Kind::Disable, panels::kQuadratic.checkButton));
        const Effect& first = r.next();
        // A pair out of range gives one error in place of both box texts. The outcome stays
        // Complex, since the check is still expected to report that there are no real roots.
        if (!isOutOfRange(first))
            requireComplexPair(first, r.next());
        r.requireDone();
        return Outcome::Complex;
    }
    requireFixed(e, panels::kQuadratic.results[0], 16);
    requireFixed(r.next(), panels::kQuadratic.results[1], 16);
    r.requireDone();
    return Outcome::Result;
}

Outcome cubic(const Boxes& in, bool solve)
{
    const std::string_view p = in.texts[0], q = in.texts[1];
    const Effects effects = solve ? solveCubic(p, q) : checkCubic(p, q);
    Reader r(effects);
    require(isButton(r.next(), solve ? Effect::Kind::Enable : Effect::Kind::Disable, panels::kCubic.checkButton));
    if (!allFinite({in.values[0], in.values[1]}))
        return refused(r, std::span(in.values).first(2));

    const Effect& e = r.next();
    // Whatever the ending, a cubic press has exactly one effect after the button, so the length
    // can be settled before the kind is known.
    r.requireDone();
    if (e.kind == Effect::Kind::Print) {
        require(e.text == kCubicNoRoot && e.control.empty() && e.icon == Icon::None);
        return Outcome::NoRoot;
    }
    if (isOutOfRange(e))
        return Outcome::OutOfRange;
    if (solve) {
        requireFixed(e, panels::kCubic.results[0], 18);
        return Outcome::Result;
    }
    require(isMessage(e, Icon::None, kCorrect) || isMessage(e, Icon::None, kMaybeWrong));
    return Outcome::Verdict;
}

Outcome system(const Boxes& in, bool solve)
{
    const Effects effects = solve ? solveSystem(in.texts) : checkSystem(in.texts);
    Reader r(effects);
    require(isButton(r.next(), solve ? Effect::Kind::Enable : Effect::Kind::Disable, panels::kSystem.checkButton));
    const std::array<double, 12>& values = in.values;
    if (std::any_of(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }))
        return refused(r, values);
    // The boxes are rows of four with the Z coefficient third in each. When all three are 0 the
    // system is in X and Y alone, which decides below which refusals are possible and what the Z
    // box gets.
    const bool hasZ = values[2] != 0 || values[6] != 0 || values[10] != 0;

    // The same refusal is a warning from a solve and carries no icon from a check.
    const Icon refusal = solve ? Icon::Warning : Icon::None;
    const Effect& e = r.next();
    Outcome outcome;
    if (isOutOfRange(e)) {
        outcome = Outcome::OutOfRange;
    } else if (isMessage(e, Icon::None, kMissingXOrY)) {
        outcome = Outcome::MissingXOrY;
    } else if (isMessage(e, solve ? Icon::Error : Icon::None, kParallel)) {
        // Parallel belongs to the system without Z; with Z the corresponding ending is Singular.
        require(!hasZ);
        outcome = Outcome::Parallel;
    } else if (isMessage(e, refusal, kFirstXZero)) {
        // With Z present, a first X coefficient of 0 is refused and its box marked «?». The mark
        // is a second effect, so it must be read before the list is required to be done.
        require(hasZ && values[0] == 0);
        const Effect& mark = r.next();
        require(isSet(mark, panels::kSystemFirstXBox) && mark.text == "?");
        outcome = Outcome::FirstXZero;
    } else if (isMessage(e, refusal, solve ? kSolveSingular : kCheckSingular)) {
        require(hasZ);
        outcome = Outcome::Singular;
    } else if (!solve) {
        require(isMessage(e, Icon::None, kSystemCorrect) || isMessage(e, Icon::None, kSystemMaybeWrong));
        outcome = Outcome::Verdict;
    } else {
        requireFixed(e, panels::kSystem.results[0], 12);
        requireFixed(r.next(), panels::kSystem.results[1], 12);
        // The Z box is set even when there is no Z, to an empty text, so that no value from an
        // earlier solve remains in it.
        const Effect& z = r.next();
        if (hasZ)
            requireFixed(z, panels::kSystem.results[2], 12);
        else
            require(isSet(z, panels::kSystem.results[2]) && z.text.empty());
        outcome = Outcome::Result;
    }
    r.requireDone();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Boxes boxes;
    std::size_t start = 0;
    // Start may equal the size, so a closing separator still yields an empty box, but never
    // exceeds it, where substr would throw. For «1|2» start goes 0, 2, 4 and the loop stops after
    // two boxes; the other ten stay empty. Anything after a twelfth separator is ignored.
    for (std::size_t i = 0; i < boxes.texts.size() && start <= input.size(); ++i) {
        std::size_t end = input.find('|', start);
        if (end == std::string_view::npos)
            end = input.size();
        boxes.texts[i] = input.substr(start, end - start);
        start = end + 1;
    }
    // Boxes that the input did not reach are read too, and an empty text counts as 0.
    for (std::size_t i = 0; i < boxes.texts.size(); ++i)
        boxes.values[i] = readNumber(boxes.texts[i]);

    // The two arguments may be evaluated in either order; that is harmless here, since both calls
    // only read boxes and each builds its own effect list.
    requireMatches(linear(boxes, true), linear(boxes, false));
    requireMatches(quadratic(boxes, true), quadratic(boxes, false));
    requireMatches(cubic(boxes, true), cubic(boxes, false));
    requireMatches(system(boxes, true), system(boxes, false));
    return 0;
}
