#pragma once

// A double's parts, for the code that reads and shows numbers exactly. Private
// to numbers/.

#include <bit>
#include <cstdint>
#include <limits>

namespace kemvar::detail {

// Bits of a double's significand, the leading one included (53), and its
// exponent bias (1023).
inline constexpr int kSignificandBits = std::numeric_limits<double>::digits;
inline constexpr int kExponentBias = std::numeric_limits<double>::max_exponent - 1;
// A subnormal's exponent, as DoubleParts counts it: the smallest double is 2^-1074.
inline constexpr int kLowestExponent = std::numeric_limits<double>::min_exponent - kSignificandBits;

// A finite magnitude (not negative, -0.0 aside) as significand * 2^exponent, with
// the significand's leading one written out for a normal double (then it is 53
// bits wide).
struct DoubleParts {
    std::uint64_t significand;
    int exponent;
    bool normal;
};

constexpr DoubleParts partsOf(double magnitude)
{
    constexpr int kFractionBits = kSignificandBits - 1;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << kFractionBits) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> kFractionBits);
    if (biased == 0)
        return {bits & kFraction, kLowestExponent, false};
    return {(bits & kFraction) | std::uint64_t{1} << kFractionBits, biased - kExponentBias - kFractionBits, true};
}

// 2^exponent, for an exponent in the normal range (-1022 to 1023).
constexpr double powerOfTwo(int exponent)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + kExponentBias) << (kSignificandBits - 1));
}

} // namespace kemvar::detail
