#pragma once

// How close a number read back from the text of a value must come to that value. Shared by
// the tests and the fuzz target.

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kemvar::readback {

// The power of ten at which formatting rounds `value`: its 15th significant digit, or the
// last of `decimals` decimals where that is coarser (decimals < 0: no such limit).
inline int cutPower(double value, int decimals)
{
    // Eighteen digits give the exponent exactly unless they carried up to a power of ten;
    // there the larger exponent, and so the wider tolerance, is taken.
    char text[48];
    const char* const end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 17).ptr;
    const char* first = std::find(static_cast<const char*>(text), end, 'e') + 1;
    if (*first == '+')
        ++first;
    int exponent = 0;
    std::from_chars(first, end, exponent);
    return decimals >= 0 ? std::max(exponent - 14, -decimals) : exponent - 14;
}

// The text lies within half a unit at the cut from the value, and reading it rounds once
// more, by at most half the spacing of doubles around the result. (Half a unit is what the
// rounding allows; the promise to the user is one unit.)
inline bool readsBackClose(double value, double read, int cut)
{
    const long double unit = std::pow(10.0L, cut);
    if (std::isinf(read)) {
        // The text of a value at the top of the range may lie past the point where reading
        // overflows, 2^1024 - 2^970.
        return std::signbit(read) == std::signbit(value)
            && std::fabs(static_cast<long double>(value)) + unit / 2 >= 0x1p1024L - 0x1p970L;
    }
    const long double spacing =
        std::ldexp(1.0L, (read == 0 ? -1022 : std::max(std::ilogb(read), -1022)) - 52);
    const long double error = std::fabs(static_cast<long double>(read) - static_cast<long double>(value));
    return error <= unit / 2 + spacing / 2;
}

} // namespace kemvar::readback
