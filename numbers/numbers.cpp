#include "numbers/numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kemvar {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- reading

bool isBlank(char c)
{
    constexpr std::uint64_t kBlanks = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    const auto code = static_cast<unsigned char>(c);
    return code <= ' ' && (kBlanks >> code & 1) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Walks the text as if its blanks had been taken out, so that « 1 2 » is seen as «12»
// without copying it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

    // '\0' at the end, which no rule below accepts.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void advance()
    {
        ++pos_;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Hexadecimal digit values by character, 16 for anything else.
constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

int digitValue(char c, int base)
{
    const int value = kDigitValues[static_cast<unsigned char>(c)];
    return value < base ? value : -1;
}

// A whole number of any length in base 8 or 16, rounded to the nearest double. The first
// 61 or more bits are kept; of the rest only whether any is set can change the rounding, and
// a sticky bit far below the rounding position keeps that.
double readWhole(Cursor& in, int bitsPerDigit)
{
    const int base = 1 << bitsPerDigit;
    std::uint64_t top = 0;
    std::int64_t droppedBits = 0;
    bool sticky = false;
    for (int digit; (digit = digitValue(in.peek(), base)) >= 0; in.advance()) {
        if (top >> (64 - bitsPerDigit) == 0) {
            top = top << bitsPerDigit | static_cast<std::uint64_t>(digit);
        } else {
            droppedBits += bitsPerDigit;
            sticky = sticky || digit != 0;
        }
    }
    if (top == 0)
        return 0;
    const int topBits = 64 - std::countl_zero(top);
    if (topBits + droppedBits > 1024)
        return kInfinity;
    // Converting rounds once, to nearest; scaling by a power of two is exact, or becomes the
    // infinity that the rounding asks for when it carries up to 2^1024.
    const double rounded = static_cast<double>(top | static_cast<std::uint64_t>(sticky));
    const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + droppedBits) << 52);
    return rounded * scale;
}

// Past 767 significant digits a decimal can no longer change which double is nearest, except
// through whether anything non-zero follows; a final 1 records that. This keeps the text
// handed to from_chars short, whatever the length of the input.
constexpr std::size_t kKeptDigits = 800;

// Caps the exponent's digits long before an int64 could overflow; any exponent this large
// is out of range whatever digits precede it.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

double readDecimal(Cursor& in)
{
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    // The number is rebuilt as "0.<significant digits>e<exponent>".
    char buffer[kKeptDigits + 32];
    buffer[0] = '0';
    buffer[1] = '.';
    char* const digits = buffer + 2;
    std::size_t significant = 0;
    bool sticky = false;
    bool sawDigit = false;
    std::int64_t exponent = 0;
    const auto keep = [&](char c) {
        if (significant < kKeptDigits)
            digits[significant] = c;
        else if (c != '0')
            sticky = true;
        ++significant;
    };

    for (char c; isDigit(c = in.peek()); in.advance()) {
        sawDigit = true;
        if (significant == 0 && c == '0')
            continue;
        keep(c);
        ++exponent;
    }
    if (in.peek() == '.') {
        in.advance();
        for (char c; isDigit(c = in.peek()); in.advance()) {
            sawDigit = true;
            if (significant == 0 && c == '0')
                --exponent;
            else
                keep(c);
        }
    }
    if (!sawDigit)
        return 0;

    if (const char c = in.peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        // Without digits the letter does not belong to the number («3E» is 3).
        std::int64_t written = 0;
        for (char d; isDigit(d = in.peek()); in.advance())
            written = std::min(written * 10 + (d - '0'), kExponentCap);
        exponent += exponentNegative ? -written : written;
    }

    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -kInfinity : kInfinity;
    if (significant == 0)
        return zero;
    // 0.1e310 is past the largest double and 0.999e-330 below half the smallest.
    if (exponent > 310)
        return infinity;
    if (exponent < -330)
        return zero;

    char* end = digits + std::min(significant, kKeptDigits);
    if (sticky)
        *end++ = '1';
    *end++ = 'e';
    end = std::to_chars(end, buffer + sizeof buffer, exponent).ptr;

    double value = 0;
    const auto result = std::from_chars(buffer, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return exponent > 0 ? infinity : zero;
    return negative ? -value : value;
}

// Text that from_chars reads exactly as readDecimal would, which is nearly all that is
// typed: a sign at most, a digit or a point, and where from_chars stops neither a blank,
// nor a "D" exponent, nor an "E" that it refused. Anything else, and a range error (which
// does not say on which side the range was left), takes the full road.
std::optional<double> readPlain(std::string_view text)
{
    const char* first = text.data();
    const char* const last = first + text.size();
    const char* number = first;
    if (number != last && (*number == '+' || *number == '-'))
        ++number;
    if (number == last || !(isDigit(*number) || *number == '.'))
        return std::nullopt;
    if (*first == '+')
        first = number; // from_chars takes no "+"
    double value = 0;
    const auto [stop, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{})
        return std::nullopt;
    if (stop != last && (isBlank(*stop) || *stop == 'E' || *stop == 'e' || *stop == 'D' || *stop == 'd'))
        return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- showing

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
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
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
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const int binary = biased != 0 ? biased - 1023 : -1074 + 63 - std::countl_zero(bits);
    return (binary * 78913) >> 18; // floor(binary * log10(2)), exact for |binary| < 1100
}

void addUnitAtLast(DigitRun& run)
{
    int i = run.length - 1;
    while (i >= 0 && run.digits[i] == '9')
        run.digits[i--] = '0';
    if (i >= 0) {
        ++run.digits[i];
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

    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const int shift = 1075 - biased; // magnitude = m * 2^-shift
    if (biased == 0 || shift > 127)
        return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;

    int exponent = decimalExponentEstimate(magnitude); // E or E - 1
    for (;;) {
        const int cut = decimals >= 0 ? std::max(exponent - 14, -decimals) : exponent - 14;
        if (cut > 0 || cut < -22)
            return false;
        const Wide scaled = -cut < 20 ? Wide{m} * kPowersOfTen[-cut]
                                      : Wide{m} * kPowersOfTen[19] * kPowersOfTen[-cut - 19];
        std::uint64_t whole = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled & ((Wide{1} << shift) - 1);
        if (rest >= Wide{1} << (shift - 1))
            ++whole; // half-way goes up, away from zero
        // Sixteen digits: E was one more than estimated and the cut one too fine. Exactly
        // 10^15 is the right result either way.
        if (whole > kPowersOfTen[15] && cut == exponent - 14) {
            ++exponent;
            continue;
        }
        run.length = static_cast<int>(std::to_chars(run.digits.data(), run.digits.data() + run.digits.size(), whole).ptr - run.digits.data());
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
    const bool atDecimals = decimals >= 0 && decimalExponentEstimate(magnitude) <= 13 - decimals;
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
    while (first < run.length && run.digits[first] == '0')
        ++first;
    int last = run.length;
    int lastPower = run.lastPower;
    while (last > first && run.digits[last - 1] == '0') {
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
        text.append(digits, integerDigits);
        text.append(rounded.exponent + 1 - integerDigits, '0');
    }
    const int decimals = rounded.count - integerDigits;
    if (decimals > 0 || pointAlways)
        text += separator;
    if (decimals > 0) {
        if (rounded.exponent < -1)
            text.append(-rounded.exponent - 1, '0');
        text.append(digits + integerDigits, decimals);
    }
}

std::string nonFinite(double value, std::string_view positiveSign)
{
    if (std::isnan(value))
        return std::string(positiveSign) + "nan";
    return std::string(value < 0 ? "-" : positiveSign) + "inf";
}

} // namespace

double readNumber(std::string_view text)
{
    if (const auto value = readPlain(text))
        return *value;
    Cursor in(text);
    if (in.peek() != '&')
        return readDecimal(in);
    in.advance();
    const char radix = in.peek();
    in.advance();
    if (radix == 'H' || radix == 'h')
        return readWhole(in, 4);
    if (radix == 'O' || radix == 'o')
        return readWhole(in, 3);
    return 0;
}

std::string formatFixed(double value, int decimals, std::string_view separator)
{
    if (!std::isfinite(value))
        return nonFinite(value, "");
    const Rounded rounded = roundMagnitude(std::fabs(value), std::clamp(decimals, 0, kMaxDecimals));
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(rounded.exponent, 0) + std::max(-rounded.exponent, 0) + rounded.count) + separator.size() + 2);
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
    if (rounded.count == 0 || (rounded.exponent >= -5 && rounded.exponent <= 14)) {
        appendPlain(text, rounded, ".", false);
        return text;
    }
    text += rounded.digits[0];
    if (rounded.count > 1) {
        text += '.';
        text.append(rounded.digits.data() + 1, rounded.count - 1);
    }
    text += 'E';
    std::array<char, 8> exponent;
    text.append(exponent.data(), std::to_chars(exponent.data(), exponent.data() + exponent.size(), rounded.exponent).ptr);
    return text;
}

} // namespace kemvar
