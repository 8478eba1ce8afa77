#include "numbers/quotient.h"

#include "numbers/double_parts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A fraction's exact quotient, rounded once to the nearest double.

namespace kemvar::detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whole numbers in base 10^9, lowest limb first: decimal digits go in and come out without
// any conversion, and the one division a fraction needs stays linear in its length.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

// `digits` followed by `zeros` zeros.
Limbs limbsOf(std::string_view digits, std::size_t zeros)
{
    static constexpr std::uint32_t kPowers[kLimbDigits] = {1,       10,        100,        1'000,      10'000,
                                                           100'000, 1'000'000, 10'000'000, 100'000'000};
    const std::size_t length = digits.size() + zeros;
    Limbs limbs((length + kLimbDigits - 1) / kLimbDigits, 0);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t power = length - 1 - i;
        limbs[power / kLimbDigits] += static_cast<std::uint32_t>(digits[i] - '0') * kPowers[power % kLimbDigits];
    }
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    return limbs;
}

// Multiplies in place by a factor below the base; the result has one limb more.
void multiplyBy(Limbs& limbs, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    limbs.push_back(static_cast<std::uint32_t>(carry));
}

// u / v for a single-limb v, and whether a remainder is left.
Limbs divideByLimb(const Limbs& u, std::uint32_t v, bool& remainder)
{
    Limbs q(u.size(), 0);
    std::uint64_t rest = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        const std::uint64_t current = rest * kLimbBase + u[i];
        q[i] = static_cast<std::uint32_t>(current / v);
        rest = current % v;
    }
    remainder = rest != 0;
    return q;
}

// u[j, j + n] -= digit * v, for the n limbs of v, and false where that went below zero, in
// which case v has been added back once and the digit is one too large.
bool subtractMultiple(Limbs& u, const Limbs& v, std::size_t j, std::uint64_t digit)
{
    const std::size_t n = v.size();
    std::uint64_t carry = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t product = digit * v[i] + carry;
        carry = product / kLimbBase;
        std::int64_t difference = std::int64_t{u[i + j]} - static_cast<std::int64_t>(product % kLimbBase) + borrow;
        borrow = difference < 0 ? -1 : 0;
        u[i + j] = static_cast<std::uint32_t>(difference < 0 ? difference + kLimbBase : difference);
    }
    const std::int64_t last = std::int64_t{u[j + n]} - static_cast<std::int64_t>(carry) + borrow;
    if (last >= 0) {
        u[j + n] = static_cast<std::uint32_t>(last);
        return true;
    }
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += std::uint64_t{u[i + j]} + v[i];
        u[i + j] = static_cast<std::uint32_t>(sum % kLimbBase);
        sum /= kLimbBase;
    }
    // The carry out of the top cancels the borrow.
    u[j + n] = static_cast<std::uint32_t>(last + static_cast<std::int64_t>(sum));
    return false;
}

// The quotient u / v for v without leading zero limbs and not zero, and whether a remainder
// is left. Long division as Knuth gives it (TAOCP 4.3.1, algorithm D), in base 10^9.
Limbs divide(Limbs u, Limbs v, bool& remainder)
{
    const std::size_t n = v.size();
    if (u.size() < n) {
        remainder = !u.empty();
        return {};
    }
    if (n == 1)
        return divideByLimb(u, v[0], remainder);
    const std::size_t m = u.size() - n;
    Limbs q(m + 1, 0);
    // With the divisor's top limb at least half the base, each trial digit is at most two
    // too large.
    const auto scale = static_cast<std::uint32_t>(kLimbBase / (std::uint64_t{v[n - 1]} + 1));
    multiplyBy(u, scale);
    multiplyBy(v, scale);
    v.pop_back();
    const std::uint64_t top = v[n - 1];
    const std::uint64_t next = v[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t head = std::uint64_t{u[j + n]} * kLimbBase + u[j + n - 1];
        std::uint64_t digit = head / top;
        std::uint64_t rest = head % top;
        while (digit >= kLimbBase || digit * next > rest * kLimbBase + u[j + n - 2]) {
            --digit;
            rest += top;
            if (rest >= kLimbBase)
                break;
        }
        if (!subtractMultiple(u, v, j, digit))
            --digit;
        q[j] = static_cast<std::uint32_t>(digit);
    }
    remainder = std::any_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n),
                            [](std::uint32_t limb) { return limb != 0; });
    return q;
}

// A fraction's parts as whole numbers: the quotient is n / m * 10^scale.
struct Parts {
    std::string_view n;
    std::string_view m;
    std::int64_t scale;

    // floor(Q * 10^k), and whether anything is left.
    Limbs scaled(std::int64_t k, bool& remainder) const
    {
        const std::int64_t shift = scale + k;
        return divide(limbsOf(n, static_cast<std::size_t>(std::max<std::int64_t>(shift, 0))),
                      limbsOf(m, static_cast<std::size_t>(std::max<std::int64_t>(-shift, 0))), remainder);
    }
};

// The double nearest to digits * 10^-k, or nothing where that is beyond the range.
std::optional<double> nearest(std::string& digits, std::int64_t k)
{
    if (digits.empty())
        digits += '0';
    digits += 'e';
    digits += std::to_string(-k);
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{})
        return std::nullopt;
    return value;
}

std::optional<double> nearest(std::uint64_t whole, std::int64_t k)
{
    char text[64];
    char* end = std::to_chars(text, text + 32, whole).ptr; // 20 digits at most
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, -k).ptr;
    double value = 0;
    if (std::from_chars(text, end, value).ec != std::errc{})
        return std::nullopt;
    return value;
}

std::string decimalDigits(const Limbs& q)
{
    std::string text;
    text.reserve(q.size() * kLimbDigits + 32);
    std::size_t top = q.size();
    while (top > 0 && q[top - 1] == 0)
        --top;
    char limb[16];
    for (std::size_t i = top; i-- > 0;) {
        const char* const end = std::to_chars(limb, limb + sizeof limb, q[i]).ptr;
        if (i + 1 != top)
            text.append(static_cast<std::size_t>(kLimbDigits - (end - limb)), '0');
        text.append(static_cast<const char*>(limb), end);
    }
    return text;
}

// Parts of up to 19 digits are whole numbers below 2^64, and the quotient's first pass
// needs no limbs for them.
constexpr std::size_t kWholeDigits = 19;

std::uint64_t wholeOf(std::string_view digits)
{
    std::uint64_t whole = 0;
    for (const char c : digits)
        whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    return whole;
}

// n / m * 10^scale where the power of ten joins whichever part it multiplies and both then
// are doubles exactly: an IEEE division rounds once, to nearest with ties to even, which is
// what the long road gives. Nearly every fraction typed is of this kind.
std::optional<double> exactPartsQuotient(std::uint64_t n, std::uint64_t m, std::int64_t scale)
{
    // 10^k is 5^k * 2^k, and 5^22 is the last power of five below 2^53; the twos are exact.
    static constexpr auto kPowersOfFive = [] {
        std::array<std::uint64_t, 23> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 5;
        return powers;
    }();
    constexpr std::uint64_t kExact = std::uint64_t{1} << kSignificandBits;
    const std::uint64_t power = scale < 0 ? 0 - static_cast<std::uint64_t>(scale) : static_cast<std::uint64_t>(scale);
    if (power >= kPowersOfFive.size())
        return std::nullopt;
    std::uint64_t& scaled = scale < 0 ? m : n;
    if (__builtin_mul_overflow(scaled, kPowersOfFive[power], &scaled) || n > kExact || m > kExact)
        return std::nullopt;
    const double twos = powerOfTwo(static_cast<int>(power));
    const double above = static_cast<double>(n) * (scale < 0 ? 1.0 : twos);
    const double below = static_cast<double>(m) * (scale < 0 ? twos : 1.0);
    return above / below;
}

// floor(n * 10^shift / m), where that is below 10^19, and whether anything is left.
std::uint64_t wholeQuotient(std::uint64_t n, std::uint64_t m, std::int64_t shift, bool& remainder)
{
    __extension__ using Wide = unsigned __int128;
    static constexpr auto kPowersOfTen = [] {
        std::array<std::uint64_t, 20> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    const auto high = static_cast<std::size_t>(shift) / 2;
    const auto low = static_cast<std::size_t>(shift) - high;
    // Below 10^19 * m, so below 2^128.
    const Wide above = Wide{n} * kPowersOfTen[high] * kPowersOfTen[low];
    remainder = above % m != 0;
    return static_cast<std::uint64_t>(above / m);
}

} // namespace

double quotientValue(std::string_view n, std::int64_t nExponent, std::string_view m, std::int64_t mExponent,
                     bool negative)
{
    if (m.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const double zero = negative ? -0.0 : 0.0;
    const double infinity = negative ? -kInfinity : kInfinity;
    if (n.empty())
        return zero;
    // 10^t < Q < 10^(t + 2).
    const std::int64_t t = nExponent - mExponent - 1;
    if (t >= 309)
        return infinity;
    if (t <= -326)
        return zero;
    const Parts parts{
        n, m, nExponent - static_cast<std::int64_t>(n.size()) - mExponent + static_cast<std::int64_t>(m.size())};
    const bool whole64 = n.size() <= kWholeDigits && m.size() <= kWholeDigits;
    const std::uint64_t nWhole = whole64 ? wholeOf(n) : 0;
    const std::uint64_t mWhole = whole64 ? wholeOf(m) : 0;
    if (whole64) {
        if (const auto value = exactPartsQuotient(nWhole, mWhole, parts.scale))
            return negative ? -*value : *value;
    }

    bool remainder = false;
    const std::int64_t coarse = 17 - t; // 10^17 < Q * 10^coarse < 10^19, below 2^64
    std::uint64_t whole = 0;
    if (whole64) {
        // The shift is m.size() - n.size() + 18, from 0 to 36.
        whole = wholeQuotient(nWhole, mWhole, parts.scale + coarse, remainder);
    } else {
        const Limbs scaled = parts.scaled(coarse, remainder);
        for (auto limb = scaled.rbegin(); limb != scaled.rend(); ++limb)
            whole = whole * kLimbBase + *limb;
    }
    const auto lowValue = nearest(whole, coarse);
    if (lowValue && (!remainder || nearest(whole + 1, coarse) == lowValue))
        return negative ? -*lowValue : *lowValue;
    // Beyond the range above already at the lower end, so Q is too.
    if (!lowValue && t >= 0)
        return infinity;

    // Q >= 2^lowBinary; there half-way points are multiples of 2^(lowBinary - 53), and
    // everywhere multiples of 2^-1075. A multiple of 2^-j is one of 10^-j.
    const std::int64_t lowBinary = (t * 3'321'929 - 999'999) / 1'000'000 - 1; // below t * log2(10)
    const std::int64_t k = std::clamp<std::int64_t>(kSignificandBits - lowBinary, 0, 1 - kLowestExponent);
    std::string digits = decimalDigits(parts.scaled(k, remainder));
    if (remainder)
        digits += '1';
    const auto value = nearest(digits, k + (remainder ? 1 : 0));
    if (!value)
        return t >= 0 ? infinity : zero;
    return negative ? -*value : *value;
}

} // namespace kemvar::detail
