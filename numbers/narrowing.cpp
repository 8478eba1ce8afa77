#include "numbers/narrowing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kemvar::detail {
namespace {

constexpr std::size_t kWideLength = 3;

// The ASCII character that a three-byte UTF-8 sequence, taken as one 24-bit number, stands
// for: the full-width forms U+FF01 to U+FF5E, the ideographic space U+3000 (a blank), the
// ideographic full stop U+3002 (the point) and the minus sign U+2212, which input methods and
// pasted documents give. '\0' for any other sequence. Each of these characters has exactly
// one encoding, so comparing raw bytes needs no decoding.
char narrowSequence(std::uint32_t bytes)
{
    // U+FF01..U+FF3F is EF BC 81..BF and U+FF40..U+FF5E is EF BD 80..9E.
    if (bytes - 0xEFBC81u <= 0xEFBCBFu - 0xEFBC81u)
        return static_cast<char>(bytes - 0xEFBC81u + 0x21u);
    if (bytes - 0xEFBD80u <= 0xEFBD9Eu - 0xEFBD80u)
        return static_cast<char>(bytes - 0xEFBD80u + 0x60u);
    switch (bytes) {
    case 0xE38080u:
        return ' ';
    case 0xE38082u:
        return '.';
    case 0xE28892u:
        return '-';
    default:
        return '\0';
    }
}

std::uint32_t sequenceAt(const char* at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 16
           | static_cast<std::uint32_t>(static_cast<unsigned char>(at[1])) << 8
           | static_cast<unsigned char>(at[2]);
}

// U+00F7 DIVISION SIGN «÷», read as "/"; the only two-byte form.
bool isDivisionSign(const char* at, std::size_t left)
{
    return left >= 2 && at[0] == '\xC3' && at[1] == '\xB7';
}

// The next character from `read` on, narrowed: the form of a non-ASCII one, or the ASCII
// character itself. Both narrowInto and typedOffset step with it, so they agree.
[[gnu::always_inline]] inline Form nextAt(std::string_view text, std::size_t read)
{
    const char c = text[read];
    if (isAscii(c))
        return {1, c};
    return formAt(text.data() + read, text.size() - read);
}

} // namespace

Form formAt(const char* at, std::size_t left)
{
    if (left >= kWideLength) {
        if (const char ascii = narrowSequence(sequenceAt(at)); ascii != '\0')
            return {kWideLength, ascii};
    }
    if (isDivisionSign(at, left))
        return {2, '/'};
    return {};
}

std::size_t narrowInto(std::string_view text, std::size_t from, char* out)
{
    std::copy_n(text.data(), from, out);
    std::size_t read = from;
    std::size_t written = from;
    while (read < text.size()) {
        const Form form = nextAt(text, read);
        if (form.length == 0)
            break;
        read += form.length;
        out[written++] = form.ascii;
    }
    return written;
}

std::size_t typedOffset(std::string_view text, std::size_t from, std::size_t narrowedEnd)
{
    if (narrowedEnd <= from)
        return narrowedEnd;
    std::size_t read = from;
    for (std::size_t written = from; written < narrowedEnd; ++written)
        read += nextAt(text, read).length;
    return read;
}

} // namespace kemvar::detail
