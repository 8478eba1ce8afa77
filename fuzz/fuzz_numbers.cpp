// Reads the input as box text and shows the number in every form the panels use, and does
// the same for the double whose bytes open the input. Traps when a text does not read back
// to within half a unit of its last kept digit, when a fixed-point text is malformed, when
// reading gives NaN other than for a zero denominator, when a blank before the text or after
// its first character changes what it reads as (the second sends it down the reader's full
// road instead of the shortcut for plain text, which takes blanks at either end), when
// typing the text's ASCII characters in their full-width forms, or retyping it as pasted text
// brings it (space separators, dash forms, format characters), changes what it reads as or
// whether it reads wholly, when the text cut at readEnd reads otherwise or not wholly, or
// when a fraction whose quotient a plain decimal writes exactly reads otherwise than that
// decimal, or scans to another value.

#include "numbers/numbers.h"
#include "tests/numbers/pasted_forms.h"
#include "tests/numbers/read_back.h"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// "-" or nothing, digits, the point, at most `decimals` digits, the last of them not 0.
bool isFixedText(std::string_view text, int decimals)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == 0 || point == std::string_view::npos)
        return false;
    const std::string_view fraction = text.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digitsOnly(text.substr(0, point)) && digitsOnly(fraction) &&
        fraction.size() <= static_cast<std::size_t>(decimals) && (fraction.empty() || fraction.back() != '0');
}

// The text as an input method in full-width mode types it: every printable ASCII character
// as its full-width form and a space as U+3000, with ".", "-" and "/" alternating between
// their full-width forms and «。», «−» and «÷». Tabs, line breaks and non-ASCII bytes stay
// as they are.
std::string widened(std::string_view text)
{
    std::string wide;
    wide.reserve(text.size() * 3);
    bool other = false;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == ' ') {
            wide += "\u3000";
        } else if ((c == '.' || c == '-' || c == '/') && (other = !other)) {
            wide += c == '.' ? "\u3002" : c == '-' ? "\u2212" : "\u00F7";
        } else if (code >= 0x21 && code <= 0x7E) {
            const unsigned wideCode = 0xFF01 + (code - 0x21);
            wide += static_cast<char>(0xE0 | wideCode >> 12);
            wide += static_cast<char>(0x80 | (wideCode >> 6 & 0x3F));
            wide += static_cast<char>(0x80 | (wideCode & 0x3F));
        } else {
            wide += c;
        }
    }
    return wide;
}

void checkReadBack(double value)
{
    if (!std::isfinite(value))
        return;
    for (const int decimals : {18, 16, 12}) {
        const std::string text = kemvar::formatFixed(value, decimals, ".");
        check(isFixedText(text, decimals));
        const double read = kemvar::readNumber(text);
        check(kemvar::readback::readsBackClose(value, read, kemvar::readback::cutPower(value, decimals)));
    }
    const double read = kemvar::readNumber(kemvar::formatSigned(value));
    check(kemvar::readback::readsBackClose(value, read, kemvar::readback::cutPower(value, -1)));
}

// The exact value of a scanned decimal, where its digits are all kept and its exponent is
// small enough to write out.
bool exactValue(const kemvar::ScannedDigits& number, mpq_class& value, std::int64_t largestExponent = 400)
{
    if (number.digits.empty()) {
        value = 0;
        return true;
    }
    if (number.base != 10 || number.digitCount > number.digits.size() || number.exponent < -largestExponent ||
        number.exponent > largestExponent)
        return false;
    mpz_class scale;
    const long shift = static_cast<long>(number.exponent) - static_cast<long>(number.digits.size());
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(shift < 0 ? -shift : shift));
    value = mpz_class(number.digits, 10);
    if (shift >= 0)
        value *= scale;
    else
        value /= scale;
    value.canonicalize();
    if (number.negative)
        value = -value;
    return true;
}

// A fraction whose quotient has a finite decimal expansion reads as that decimal, written
// out in plain digits, does: the same exact value, so the same double.
void checkFractionAsDecimal(std::string_view text, double value)
{
    const kemvar::ScannedNumber scanned = kemvar::scanNumber(text);
    mpq_class numerator;
    mpq_class denominator;
    if (!scanned.denominator || scanned.denominator->digits.empty() || !exactValue(scanned, numerator) ||
        !exactValue(*scanned.denominator, denominator))
        return;
    const mpq_class quotient = numerator / denominator;
    mpz_class rest = quotient.get_den();
    const unsigned long twos = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(2).get_mpz_t());
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
    if (rest != 1)
        return;
    // quotient = digits / 10^places
    const unsigned long places = std::max(twos, fives);
    mpz_class digits = quotient.get_num();
    mpz_class factor;
    mpz_ui_pow_ui(factor.get_mpz_t(), 2, places - twos);
    digits *= factor;
    mpz_ui_pow_ui(factor.get_mpz_t(), 5, places - fives);
    digits *= factor;
    const std::string decimal = digits.get_str() + "E-" + std::to_string(places);
    // A zero keeps the fraction's sign, which "0E-0" cannot show.
    if (digits != 0)
        check(std::bit_cast<std::uint64_t>(kemvar::readNumber(decimal)) == std::bit_cast<std::uint64_t>(value));
    // The scan keeps the first 800 significant digits: past them it cannot give the value back.
    const kemvar::ScannedNumber back = kemvar::scanNumber(decimal);
    if (back.digitCount > back.digits.size())
        return;
    mpq_class scannedBack;
    check(exactValue(back, scannedBack, 10'000) && scannedBack == quotient);
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The choices for retyping, the same for the same input every time it runs.
class Choices {
public:
    explicit Choices(std::string_view text)
    {
        for (const char c : text)
            state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }

    std::size_t operator()()
    {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15ull;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ z >> 27) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(z ^ z >> 31);
    }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// The text up to readEnd holds all of the number, and how the text is typed does not change
// whether it reads wholly.
void checkReadEnd(std::string_view text, double value, const std::string& wide, const std::string& typed)
{
    const std::size_t end = kemvar::readEnd(text);
    check(end <= text.size());
    const std::string_view used = text.substr(0, end);
    check(sameBits(kemvar::readNumber(used), value));
    check(kemvar::readEnd(used) == end);
    check(kemvar::readsWhole(used));
    const bool whole = kemvar::readsWhole(text);
    check(kemvar::readsWhole(wide) == whole);
    check(kemvar::readsWhole(typed) == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = kemvar::readNumber(text);
    const kemvar::ScannedNumber scanned = kemvar::scanNumber(text);
    check(std::isnan(value) == (scanned.denominator && scanned.denominator->digits.empty()));
    const double afterBlank = kemvar::readNumber(" " + std::string(text));
    check(std::bit_cast<std::uint64_t>(afterBlank) == std::bit_cast<std::uint64_t>(value));
    // Not inside a UTF-8 sequence, which a blank would break.
    if (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80) {
        const double innerBlank =
            kemvar::readNumber(std::string(text.substr(0, 1)) + " " + std::string(text.substr(1)));
        check(std::bit_cast<std::uint64_t>(innerBlank) == std::bit_cast<std::uint64_t>(value));
    }
    const std::string wideText = widened(text);
    check(sameBits(kemvar::readNumber(wideText), value));
    const std::string typed = kemvar::pasted::retyped(text, Choices(text));
    check(sameBits(kemvar::readNumber(typed), value));
    checkReadEnd(text, value, wideText, typed);
    checkReadBack(value);
    checkFractionAsDecimal(text, value);

    if (size >= sizeof(double)) {
        double fromBytes = 0;
        std::memcpy(&fromBytes, data, sizeof fromBytes);
        checkReadBack(fromBytes);
    }
    return 0;
}
