#pragma once

// What a result box may hold: the texts formatFixed and formatSigned write,
// and the complex roots built from the latter. Shared by the fuzz targets and
// the monkey, which check every text a solve writes against them. No Qt.

#include "numbers/numbers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kemvar::test {

inline bool hasForbiddenWord(std::string_view text)
{
    return text.find("inf") != std::string_view::npos || text.find("nan") != std::string_view::npos;
}

// A text of formatFixed: "-" only before a value that is not zero, the
// integer digits without leading zeros, the point, at most `decimals` digits
// without a trailing zero, at most 15 significant digits, never an exponent,
// and formatting the number it reads as gives it back.
inline bool isFixedText(std::string_view t, int decimals)
{
    std::size_t i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (negative)
        ++i;
    const std::size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0'))
        return false;
    if (i == t.size() || t[i] != '.')
        return false;
    ++i;
    const std::size_t fracStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    const std::size_t fracDigits = i - fracStart;
    if (i != t.size() || fracDigits > static_cast<std::size_t>(decimals))
        return false;
    if (fracDigits > 0 && t.back() == '0')
        return false;

    std::string digits;
    digits.append(t.substr(intStart, intDigits));
    digits.append(t.substr(fracStart, fracDigits));
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return !negative;
    const std::size_t last = digits.find_last_not_of('0');
    if (last - first + 1 > 15)
        return false;
    return formatFixed(readNumber(t), decimals, ".") == t;
}

// A text of formatSigned: a blank or "-", then digits that formatSigned gives
// back for the number they read as.
inline bool isSignedText(std::string_view t)
{
    if (t.size() < 2 || (t[0] != ' ' && t[0] != '-') || hasForbiddenWord(t))
        return false;
    return formatSigned(readNumber(t)) == t;
}

// A complex root as the quadratic writes it: "R + I i" or "R - I i", where R
// and I are texts of formatSigned and I is never negative.
struct ComplexText {
    std::string_view real;
    char sign;
    std::string_view imaginary;
};

inline std::optional<ComplexText> complexText(std::string_view t)
{
    if (t.size() < 2 || t.substr(t.size() - 2) != " i")
        return std::nullopt;
    // The only blank before a sign stands between the two parts; R's own
    // first character may be a blank or a sign.
    std::size_t at = std::string_view::npos;
    for (std::size_t i = 1; i + 2 < t.size(); ++i) {
        if (t[i] == ' ' && (t[i + 1] == '+' || t[i + 1] == '-')) {
            at = i;
            break;
        }
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    ComplexText parts{t.substr(0, at), t[at + 1], t.substr(at + 2, t.size() - 2 - (at + 2))};
    if (parts.imaginary.empty() || parts.imaginary[0] != ' ')
        return std::nullopt;
    if (!isSignedText(parts.real) || !isSignedText(parts.imaginary))
        return std::nullopt;
    return parts;
}

} // namespace kemvar::test
