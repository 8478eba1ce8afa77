// Reads the input as box text and shows the number in every form the panels use, and does
// the same for the double whose bytes open the input. Traps when a text does not read back
// to within half a unit of its last kept digit, when a fixed-point text is malformed, when
// reading gives NaN, when a leading blank changes what a text reads as (it sends the
// text down the reader's full road instead of the shortcut for plain text), or when
// typing the text's ASCII characters in their full-width forms changes what it reads as.

#include "numbers/numbers.h"
#include "tests/numbers/read_back.h"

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
    return digitsOnly(text.substr(0, point)) && digitsOnly(fraction)
        && fraction.size() <= static_cast<std::size_t>(decimals) && (fraction.empty() || fraction.back() != '0');
}

// The text as an input method in full-width mode types it: every printable ASCII character
// as its full-width form and a space as U+3000, with "." and "-" alternating between their
// full-width forms and «。» and «−». Tabs, line breaks and non-ASCII bytes stay as they are.
std::string widened(std::string_view text)
{
    std::string wide;
    wide.reserve(text.size() * 3);
    bool other = false;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == ' ') {
            wide += "\u3000";
        } else if ((c == '.' || c == '-') && (other = !other)) {
            wide += c == '.' ? "\u3002" : "\u2212";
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = kemvar::readNumber(text);
    check(!std::isnan(value));
    const double afterBlank = kemvar::readNumber(" " + std::string(text));
    check(std::bit_cast<std::uint64_t>(afterBlank) == std::bit_cast<std::uint64_t>(value));
    const double wide = kemvar::readNumber(widened(text));
    check(std::bit_cast<std::uint64_t>(wide) == std::bit_cast<std::uint64_t>(value));
    checkReadBack(value);

    if (size >= sizeof(double)) {
        double fromBytes = 0;
        std::memcpy(&fromBytes, data, sizeof fromBytes);
        checkReadBack(fromBytes);
    }
    return 0;
}
