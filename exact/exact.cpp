#include "exact/exact.h"
#include "exact/rational.h"
#include "exact/values.h"

#include "numbers/numbers.h"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace kemvar::exact {
namespace {

constexpr std::size_t kMaxDigits = 30;
constexpr std::int64_t kMaxExponent = 30;
constexpr int kMaxWholeBits = 100;

using Rational = mpq_class;
using Integer = mpz_class;

Integer power(unsigned long base, unsigned long exponent)
{
    Integer result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return result;
}

int bitsPerDigit(int base) { return base == 16 ? 4 : 3; }

bool digitsWithinSizeRule(const ScannedDigits& number)
{
    if (number.digits.empty())
        return true;
    // 0.<digits> * 10^exponent is d.ddd * 10^(exponent - 1).
    if (number.base == 10)
        return number.digitCount <= kMaxDigits && std::abs(number.exponent - 1) <= kMaxExponent;
    // The digits carry no leading zero: the value has (exponent - 1) whole digits after the
    // first, and the first digit's own bits.
    const char first = number.digits.front();
    // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give 15.
    // For hexadecimal FF the exponent is 2, and the next line gives (2 - 1) * 4 + 4 = 8 bits.
    const int firstValue = first <= '9' ? first - '0' : (first | 0x20) - 'a' + 10;
    const std::int64_t bits = (number.exponent - 1) * bitsPerDigit(number.base) + std::bit_width(unsigned(firstValue));
    return bits <= kMaxWholeBits;
}

// The rational that a number as written denotes, or nothing past the size rule.
std::optional<Rational> value(const ScannedDigits& number)
{
    if (!digitsWithinSizeRule(number))
        return std::nullopt;
    if (number.digits.empty())
        return Rational(0);
    const auto length = static_cast<std::int64_t>(number.digits.size());
    Integer digits;
    if (number.base == 10) {
        digits.set_str(number.digits, 10);
        const std::int64_t shift = number.exponent - length;
        if (number.negative)
            digits = -digits;
        // Built in place, with at most one gcd: a press reads every box this way.
        Rational value;
        if (shift > 0)
            digits *= power(10, static_cast<unsigned long>(shift));
        mpz_swap(mpq_numref(value.get_mpq_t()), digits.get_mpz_t());
        if (shift < 0) {
            mpz_ui_pow_ui(mpq_denref(value.get_mpq_t()), 10, static_cast<unsigned long>(-shift));
            value.canonicalize();
        }
        return value;
    }
    digits.set_str(number.digits, number.base);
    digits *= power(static_cast<unsigned long>(number.base), static_cast<unsigned long>(number.exponent - length));
    return Rational(digits);
}

// The order of these names is the order in which computeForms returns its texts. A value outside
// the enumeration gives no boxes, and exactForms then returns an empty list.
std::span<const std::string_view> resultBoxes(Panel panel)
{
    switch (panel) {
    case Panel::Linear:
    case Panel::Quadratic:
    case Panel::Cubic:
    case Panel::System:
        return panels::panel(panel).results;
    }
    return {};
}

} // namespace

bool withinSizeRule(const ScannedNumber& number)
{
    return digitsWithinSizeRule(number) && (!number.denominator || digitsWithinSizeRule(*number.denominator));
}

// Reads a number, or a quotient when the scan found a denominator. Numerator and denominator are
// held to the size rule separately, and a zero denominator gives nothing, so the division below is
// always defined.
std::optional<mpq_class> readRational(std::string_view text)
{
    const ScannedNumber number = scanNumber(text);
    if (!number.denominator)
        return value(number);
    const auto numerator = value(number);
    const auto denominator = value(*number.denominator);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return Rational(*numerator / *denominator);
}

std::vector<BoxForm> exactForms(Panel panel, std::span<const std::string_view> texts,
                                std::span<const std::string_view> setBoxes)
{
    std::vector<BoxForm> result;
    const std::span<const std::string_view> boxes = resultBoxes(panel);
    for (const std::string_view box : boxes) {
        if (std::find(setBoxes.begin(), setBoxes.end(), box) != setBoxes.end())
            result.push_back({box, {}});
    }
    if (result.empty())
        return result;
    try {
        const Values values = exactValues(panel, texts);
        if (!values.computed)
            return result;
        for (BoxForm& entry : result) {
            const auto index =
                static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), entry.box) - boxes.begin());
            entry.form = formText(values.boxes[index]);
        }
    } catch (...) {
        // Only running out of memory gets here; the boxes then have no exact value.
        for (BoxForm& entry : result)
            entry.form.clear();
    }
    return result;
}

} // namespace kemvar::exact
