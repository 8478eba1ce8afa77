#include "exact/value_text.h"

#include "expr/print.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kemvar::exact::detail {
namespace {

constexpr int kFewestDigits = 6;
constexpr int kMostDigits = 17;
constexpr std::size_t kShortFraction = 12;
constexpr std::string_view kMinus = expr::PlainStyle{}.minus;

// The digits of x to `count` significant digits, and the exponent of the first.
struct Digits {
    bool negative = false;
    std::string digits; // as many as asked for
    long exponent = 0;
    friend bool operator==(const Digits&, const Digits&) = default;
};
Digits roundTo(const Real& x, int count)
{
    Digits result;
    if (mpfr_zero_p(x.get()))
        return result;
    mpfr_exp_t e = 0;
    char* raw = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(count), x.get(), MPFR_RNDN);
    std::string text(raw);
    mpfr_free_str(raw);
    result.negative = text.starts_with('-');
    if (result.negative)
        text.erase(0, 1);
    result.digits = text;
    result.exponent = e - 1;
    return result;
}

Rational valueOf(const Digits& d)
{
    if (d.digits.empty())
        return 0;
    Rational v(mpz_class(d.digits, 10));
    v *= power10(d.exponent - static_cast<long>(d.digits.size()) + 1);
    v.canonicalize();
    return d.negative ? Rational(-v) : v;
}

std::string superscript(long n)
{
    static constexpr std::array<std::string_view, 10> kDigits{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = n < 0 ? "⁻" : "";
    const std::string plain = std::to_string(n < 0 ? -n : n);
    for (const char c : plain)
        text += kDigits[static_cast<std::size_t>(c - '0')];
    return text;
}

// As formatSigned lays digits out: plain from 10⁻⁵ to below 10¹⁵, otherwise with ×10ⁿ.
// Trailing zeros stay where more digits follow: they show how far the value agrees.
std::string layOut(const Digits& d, bool whole)
{
    if (d.digits.empty())
        return "0";
    std::string text(d.negative ? kMinus : "");
    std::string m = d.digits;
    if (whole)
        m.erase(std::max<std::size_t>(m.find_last_not_of('0') + 1, 1));
    if (d.exponent < -5 || d.exponent > 14) {
        text += m.substr(0, 1);
        if (m.size() > 1)
            text += "." + m.substr(1);
        return text + "×10" + superscript(d.exponent);
    }
    if (d.exponent < 0)
        return text + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + m;
    const auto integer = static_cast<std::size_t>(d.exponent) + 1;
    if (m.size() <= integer)
        return text + m + std::string(integer - m.size(), '0');
    return text + m.substr(0, integer) + "." + m.substr(integer);
}

} // namespace

std::string valueText(const Value& x, const Rational* shown)
{
    if (x.rational) {
        std::string fraction = x.rational->get_str();
        if (fraction.size() <= kShortFraction) {
            if (fraction.starts_with('-'))
                fraction.replace(0, 1, kMinus);
            return fraction;
        }
    }
    int count = kFewestDigits;
    if (shown) {
        const Real box(*shown);
        while (count < kMostDigits && roundTo(x.approx, count) == roundTo(box, count))
            ++count;
    }
    const Digits d = roundTo(x.approx, count);
    const bool whole = x.rational && valueOf(d) == *x.rational;
    return layOut(d, whole) + (whole ? "" : "…");
}

std::string complexText(const Value& real, const Value& imaginary, bool minus, const ShownComplex* shown)
{
    const std::string im = imaginary.rational && *imaginary.rational == 1
        ? std::string()
        : valueText(imaginary, shown ? &shown->imaginary.value : nullptr);
    if (real.rational && *real.rational == 0)
        return std::string(minus ? kMinus : "") + im + "i";
    const std::string sign = minus ? " " + std::string(kMinus) + " " : " + ";
    return valueText(real, shown ? &shown->real.value : nullptr) + sign + im + "i";
}


} // namespace kemvar::exact::detail
