#include "numbers/numbers.h"

#include "numbers/double_parts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Number to box text: formatFixed and formatSigned.

namespace kemvar {
namespace {

// A count or index that is never negative where it is used, as the library's sizes take it.
constexpr std::size_t sized(int n) { return static_cast<std::size_t>(n); }

// Every number is shown to this many significant digits at most.
constexpr int kSignificantDigits = 15;

// Beyond this many decimals every double has reached its 15th significant digit, so a larger
// count shows the same text.
constexpr int kMaxDecimals = 340;

// A magnitude rounded for display: digits[0, count) with no leading or trailing zeros, the
// first one worth 10^exponent. Zero has no digits.
struct Rounded {
    std::array<char, kSignificantDigits + 1> digits{};
    int count = 0;
    int exponent = 0;
};

// Digits as to_chars wrote them, point and exponent taken out; the last is worth 10^lastPower.
struct DigitRun {
    std::array<char, kMaxDecimals + 40> digits;
    int length = 0;
    int lastPower = 0;
};

// Rounds to nearest, ties to even: after `precision` decimals (fixed) or after
// `precision` + 1 significant digits (scientific).
void render(double magnitude, std::chars_format format, int precision, DigitRun& run)
{
    // Fixed is only asked for magnitudes below 10^15, so 15 integer digits at most.
    std::array<char, kMaxDecimals + 40> text;
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), magnitude, format, precision).ptr;
    const char* mantissaEnd = end;
    int exponent = 0;
    if (format == std::chars_format::scientific) {
        mantissaEnd = std::find(static_cast<const char*>(text.data()), end, 'e');
        const char* first = mantissaEnd + 1;
        if (first != end && *first == '+')
            ++first;
        std::from_chars(first, end, exponent);
    }
    const char* const point = std::find(static_cast<const char*>(text.data()), mantissaEnd, '.');
    char* out = std::copy(static_cast<const char*>(text.data()), point, run.digits.data());
    if (point != mantissaEnd)
        out = std::copy(point + 1, mantissaEnd, out);
    run.length = static_cast<int>(out - run.digits.data());
    run.lastPower = format == std::chars_format::fixed ? -precision : exponent - precision;
}

// Whether the exact magnitude lies half-way between two multiples of 10^power. With
// magnitude = m * 2^e and m odd, twice magnitude / 10^power must be an odd whole number:
// for power <= 0 that is 2m * 5^-power * 2^(e - power), odd exactly when e = power - 1;
// for power > 0 it is m * 2^(e + 1 - power) / 5^power, which also needs 5^power to divide
// m, impossible past 5^22 since m < 2^53.
bool isTie(double magnitude, int power)
{
    const auto parts = detail::partsOf(magnitude);
    std::uint64_t m = parts.significand;
    int e = parts.exponent;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (e != power - 1)
        return false;
    if (power <= 0)
        return true;
    if (power > 22)
        return false;
    std::uint64_t five = 1;
    for (int i = 0; i < power; ++i)
        five *= 5;
    return m % five == 0;
}

// floor(log10(magnitude)) or one less: floor(log10(2^b)) for the binary exponent b.
int decimalExponentEstimate(double magnitude)
{
    const auto parts = detail::partsOf(magnitude);
    const int topBit =
        parts.normal ? detail::kSignificandBits - 1 : static_cast<int>(std::bit_width(parts.significand)) - 1;
    const int binary = parts.exponent + topBit;
    return (binary * 78913) >> 18; // floor(binary * log10(2)), exact for |binary| < 1100
}

void addUnitAtLast(DigitRun& run)
{
    int i = run.length - 1;
    while (i >= 0 && run.digits[sized(i)] == '9')
        run.digits[sized(i--)] = '0';
    if (i >= 0) {
        ++run.digits[sized(i)];
        return;
    }
    std::copy_backward(run.digits.begin(), run.digits.begin() + run.length, run.digits.begin() + run.length + 1);
    run.digits[0] = '1';
    ++run.length;
}

// The usual case, done exactly in 128-bit integers: the cut at 10^cut with -22 <= cut <= 0
// (a magnitude below 10^15 and, unless 22 decimals or fewer are asked for, above about
// 10^-8) and the magnitude at least 2^-75, so that m * 10^-cut and its binary point fit in
// 128 bits. to_chars rounds the same way but settles ties to even, and asked for 15 digits
// it takes several times as long.
bool roundInIntegers(double magnitude, int decimals, DigitRun& run)
{
    static constexpr auto kPowersOfTen = [] {
        std::array<std::uint64_t, 20> powers{1};
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    __extension__ using Wide = unsigned __int128;

    const auto parts = detail::partsOf(magnitude);
    const int shift = -parts.exponent; // magnitude = m * 2^-shift
    if (!parts.normal || shift > 127)
        return false;
    const std::uint64_t m = parts.significand;

    int exponent = decimalExponentEstimate(magnitude); // E or E - 1
    for (;;) {
        const int finest = exponent - (kSignificantDigits - 1);
        const int cut = decimals >= 0 ? std::max(finest, -decimals) : finest;
        if (cut > 0 || cut < -22)
            return false;
        const Wide scaled = -cut < 20 ? Wide{m} * kPowersOfTen[sized(-cut)]
                                      : Wide{m} * kPowersOfTen[19] * kPowersOfTen[sized(-cut - 19)];
        std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        if (rest >= Wide{1} << (shift - 1))
            ++whole; // half-way goes up, away from zero
        // Sixteen digits: E was one more than estimated and the cut one too fine. Exactly
        // 10^15 is the right result either way.
        if (whole > kPowersOfTen[kSignificantDigits] && cut == finest) {
            ++exponent;
            continue;
        }
        run.length = static_cast<int>(
            std::to_chars(run.digits.data(), run.digits.data() + run.digits.size(), whole).ptr - run.digits.data());
        run.lastPower = cut;
        return true;
    }
}

// The same rounding for every other magnitude, from to_chars.
void roundExactly(double magnitude, int decimals, DigitRun& run)
{
    // With E = floor(log10(magnitude)), the cut is at 10^max(E - 14, -decimals). For
    // E = 14 - decimals both cuts coincide, so an estimate of E that may be one short picks
    // a right one: fixed for E <= 14 - decimals, scientific (whose own E is exact) otherwise.
    const bool atDecimals = decimals >= 0 && decimalExponentEstimate(magnitude) <= kSignificantDigits - 2 - decimals;
    const auto format = atDecimals ? std::chars_format::fixed : std::chars_format::scientific;
    const int precision = atDecimals ? decimals : kSignificantDigits - 1;

    render(magnitude, format, precision, run);
    if (isTie(magnitude, run.lastPower)) {
        // to_chars settled the tie to even. One digit more is the exact value, ending in 5;
        // dropping it and adding a unit rounds away from zero.
        render(magnitude, format, precision + 1, run);
        --run.length;
        ++run.lastPower;
        addUnitAtLast(run);
    }
}

// Rounds the exact magnitude once, ties away from zero, at 15 significant digits or, when
// decimals >= 0 and that is coarser, at `decimals` decimals.
Rounded roundMagnitude(double magnitude, int decimals)
{
    Rounded rounded;
    if (magnitude == 0)
        return rounded;
    DigitRun run;
    if (!roundInIntegers(magnitude, decimals, run))
        roundExactly(magnitude, decimals, run);

    int first = 0;
    while (first < run.length && run.digits[sized(first)] == '0')
        ++first;
    int last = run.length;
    int lastPower = run.lastPower;
    while (last > first && run.digits[sized(last - 1)] == '0') {
        --last;
        ++lastPower;
    }
    rounded.count = std::min<int>(last - first, rounded.digits.size());
    std::copy(run.digits.begin() + first, run.digits.begin() + first + rounded.count, rounded.digits.begin());
    rounded.exponent = lastPower + (last - first) - 1;
    return rounded;
}

// Plain digits: every integer digit ("0" if none), then the separator and the decimals if
// there are any, or if `pointAlways`.
void appendPlain(std::string& text, const Rounded& rounded, std::string_view separator, bool pointAlways)
{
    const char* const digits = rounded.digits.data();
    const int integerDigits = std::clamp(rounded.exponent + 1, 0, rounded.count);
    if (integerDigits == 0) {
        text += '0';
    } else {
        text.append(digits, sized(integerDigits));
        text.append(sized(rounded.exponent + 1 - integerDigits), '0');
    }
    const int decimals = rounded.count - integerDigits;
    if (decimals > 0 || pointAlways)
        text += separator;
    if (decimals > 0) {
        if (rounded.exponent < -1)
            text.append(sized(-rounded.exponent - 1), '0');
        text.append(digits + integerDigits, sized(decimals));
    }
}

std::string nonFinite(double value, std::string_view positiveSign)
{
    if (std::isnan(value))
        return std::string(positiveSign) + "nan";
    return std::string(value < 0 ? "-" : positiveSign) + "inf";
}

} // namespace

std::string formatFixed(double value, int decimals, std::string_view separator)
{
    if (!std::isfinite(value))
        return nonFinite(value, "");
    const Rounded rounded = roundMagnitude(std::fabs(value), std::clamp(decimals, 0, kMaxDecimals));
    std::string text;
    text.reserve(
        static_cast<std::size_t>(std::max(rounded.exponent, 0) + std::max(-rounded.exponent, 0) + rounded.count) +
        separator.size() + 2);
    // A value that rounds to zero shows no sign, whatever sign it had.
    if (rounded.count > 0 && std::signbit(value))
        text += '-';
    appendPlain(text, rounded, separator, true);
    return text;
}

std::string formatFixed(double value, int decimals)
{
    const char* point = std::localeconv()->decimal_point;
    return formatFixed(value, decimals, point != nullptr && *point != '\0' ? point : ".");
}

std::string formatSigned(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value, " ");
    const Rounded rounded = roundMagnitude(std::fabs(value), -1);
    std::string text(1, rounded.count > 0 && std::signbit(value) ? '-' : ' ');
    if (rounded.count == 0 || (rounded.exponent >= -5 && rounded.exponent < kSignificantDigits)) {
        appendPlain(text, rounded, ".", false);
        return text;
    }
    text += rounded.digits[0];
    if (rounded.count > 1) {
        text += '.';
        text.append(rounded.digits.data() + 1, sized(rounded.count - 1));
    }
    text += 'E';
    std::array<char, 8> exponent;
    text.append(exponent.data(),
                std::to_chars(exponent.data(), exponent.data() + exponent.size(), rounded.exponent).ptr);
    return text;
}

} // namespace kemvar
