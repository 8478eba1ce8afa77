#pragma once

// The characters that text pasted from web pages and word processors brings into a box,
// written out from Unicode's own lists, and a way to retype plain text with them. Shared by
// the tests and the fuzz target.

#include <cstddef>
#include <string>
#include <string_view>

namespace kemvar::pasted {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// General category Zs, but for U+0020 itself.
inline constexpr CodeRange kSpaces[] = {
    {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// General category Cf, Unicode 15.1.
inline constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Hyphen to horizontal bar, the minus sign, the small and the full-width hyphen-minus.
inline constexpr CodeRange kDashes[] = {
    {0x2010, 0x2015}, {0x2212, 0x2212}, {0xFE63, 0xFE63}, {0xFF0D, 0xFF0D},
};

inline std::string utf8(char32_t code)
{
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

// The code point `pick` (taken modulo their number) of the ranges.
template <std::size_t N>
char32_t pickFrom(const CodeRange (&ranges)[N], std::size_t pick)
{
    std::size_t count = 0;
    for (const CodeRange& range : ranges)
        count += range.last - range.first + 1;
    pick %= count;
    for (const CodeRange& range : ranges) {
        const std::size_t size = range.last - range.first + 1;
        if (pick < size)
            return range.first + static_cast<char32_t>(pick);
        pick -= size;
    }
    return ranges[0].first;
}

// The text as pasted text might bring it: ASCII blanks as space separators, "-" as a dash
// form, and format characters before some ASCII characters and at the end. Non-ASCII bytes
// stay as they are, and nothing goes inside a UTF-8 sequence. `next()` gives the choices, any
// unsigned number each time.
template <class Next>
std::string retyped(std::string_view text, Next next)
{
    std::string typed;
    const auto maybeFormat = [&] {
        if (next() % 3 == 0)
            typed += utf8(pickFrom(kFormatCharacters, next()));
    };
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            typed += c;
            continue;
        }
        maybeFormat();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            typed += next() % 2 == 0 ? utf8(pickFrom(kSpaces, next())) : std::string(1, c);
        else if (c == '-')
            typed += utf8(pickFrom(kDashes, next()));
        else
            typed += c;
    }
    maybeFormat();
    return typed;
}

} // namespace kemvar::pasted
