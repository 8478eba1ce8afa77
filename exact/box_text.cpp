#include "exact/box_text.h"

#include <algorithm>
#include <string>

namespace kemvar::exact::detail {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the leading digit of a digit string read as int.frac, and whether
// it is exactly a power of ten; nothing for zero.
struct Leading {
    std::int64_t exponent;
    bool powerOfTen;
};
std::optional<Leading> leading(std::string_view integer, std::string_view fraction)
{
    const std::string digits = std::string(integer) + std::string(fraction);
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return std::nullopt;
    const bool power = digits[first] == '1' && digits.find_first_not_of('0', first + 1) == std::string::npos;
    return Leading{static_cast<std::int64_t>(integer.size()) - 1 - static_cast<std::int64_t>(first), power};
}

Rational digitsValue(std::string_view integer, std::string_view fraction)
{
    const std::string digits = std::string(integer) + std::string(fraction);
    Rational v(mpz_class(digits.empty() ? std::string("0") : digits, 10));
    v /= power10(static_cast<std::int64_t>(fraction.size()));
    v.canonicalize();
    return v;
}

// Room on each side: a unit of the digit where the format rounds, for the exponent on the
// side away from zero and the one below it toward zero where the text is a power of ten.
Shown around(const Rational& value, bool negative, std::optional<Leading> lead, auto unitExponent)
{
    Rational away;
    Rational toward;
    if (!lead) {
        away = toward = power10(unitExponent(std::nullopt));
    } else {
        away = power10(unitExponent(lead->exponent));
        toward = power10(unitExponent(lead->powerOfTen ? lead->exponent - 1 : lead->exponent));
    }
    if (negative)
        return {Rational(-value), away, toward};
    return {value, toward, away};
}

} // namespace

std::optional<Shown> readFixed(std::string_view text, int decimals)
{
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    const std::size_t sepStart = i;
    while (i < text.size() && !digit(text[i]) && text[i] != '-')
        ++i;
    if (integer.empty() || i == sepStart || i - sepStart > 8)
        return std::nullopt;
    const std::size_t fracStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    const std::string_view fraction = text.substr(fracStart);
    const auto unit = [decimals](std::optional<std::int64_t> exponent) {
        const std::int64_t byDecimals = -decimals;
        return exponent ? std::max(byDecimals, *exponent - (kSignificant - 1)) : byDecimals;
    };
    return around(digitsValue(integer, fraction), negative, leading(integer, fraction), unit);
}

std::optional<Shown> readSigned(std::string_view text)
{
    if (text.empty() || (text[0] != ' ' && text[0] != '-'))
        return std::nullopt;
    const bool negative = text[0] == '-';
    std::size_t i = 1;
    const std::size_t intStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && digit(text[i]))
            ++i;
        fraction = text.substr(fracStart, i - fracStart);
    }
    std::int64_t exponent = 0;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        const bool down = i < text.size() && text[i] == '-';
        if (down)
            ++i;
        const std::size_t expStart = i;
        while (i < text.size() && digit(text[i]) && i - expStart < 6)
            exponent = exponent * 10 + (text[i++] - '0');
        if (i == expStart)
            return std::nullopt;
        if (down)
            exponent = -exponent;
    }
    if (integer.empty() || i != text.size())
        return std::nullopt;
    auto lead = leading(integer, fraction);
    if (!lead) // only a zero is written «0»: nothing else stands for it
        return Shown{Rational(0), Rational(0), Rational(0)};
    lead->exponent += exponent;
    const auto unit = [](std::optional<std::int64_t> e) { return e.value_or(0) - (kSignificant - 1); };
    return around(digitsValue(integer, fraction) * power10(exponent), negative, lead, unit);
}

std::optional<ShownComplex> readComplex(std::string_view text)
{
    constexpr std::string_view kI = " i";
    if (!text.ends_with(kI))
        return std::nullopt;
    text.remove_suffix(kI.size());
    const auto plus = text.find(" +", 1);
    const auto minus = text.find(" -", 1);
    const auto at = std::min(plus, minus);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto real = readSigned(text.substr(0, at));
    const auto imaginary = readSigned(text.substr(at + 2));
    if (!real || !imaginary || imaginary->value < 0)
        return std::nullopt;
    return ShownComplex{*real, *imaginary, at == minus};
}

bool within(const Value& x, const Shown& shown)
{
    return compare(x, shown.value - shown.below) >= 0 && compare(x, shown.value + shown.above) <= 0;
}


} // namespace kemvar::exact::detail
