#pragma once

// The reader's first step: the forms that input methods and pasted documents give, read
// as the ASCII characters they stand for. Private to numbers/.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kemvar::detail {

[[gnu::always_inline]] inline bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// How the reader takes a character beyond ASCII.
struct Form {
    std::size_t length = 0; // its bytes; 0 for a character no rule reads, where a number ends
    char ascii = '\0';      // the ASCII character it reads as
};

inline constexpr std::size_t kWideLength = 3;

// The ASCII character that a three-byte UTF-8 sequence, taken as one 24-bit number, stands
// for: the full-width forms U+FF01 to U+FF5E, the ideographic space U+3000 (a blank), the
// ideographic full stop U+3002 (the point) and the minus sign U+2212, which input methods and
// pasted documents give. '\0' for any other sequence. Each of these characters has exactly
// one encoding, so comparing raw bytes needs no decoding.
[[gnu::always_inline]] inline char narrowSequence(std::uint32_t bytes)
{
    // U+FF01..U+FF3F is EF BC 81..BF and U+FF40..U+FF5E is EF BD 80..9E.
    if (bytes - 0xEFBC81u <= 0xEFBCBFu - 0xEFBC81u) [[likely]]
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

[[gnu::always_inline]] inline std::uint32_t sequenceAt(const char* at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(at[1])) << 8 | static_cast<unsigned char>(at[2]);
}

// Whether one of otherForm's forms may start with `lead`: C2 C3 D8 DB DC E0 E1 E2 EF F0 F3.
// Han characters, the most common non-ASCII text that ends a number, start with none of them.
[[gnu::always_inline]] inline bool mayLead(char lead)
{
    constexpr std::uint64_t kLeads = 1ull << 0x02 | 1ull << 0x03 | 1ull << 0x18 | 1ull << 0x1B | 1ull << 0x1C |
        1ull << 0x20 | 1ull << 0x21 | 1ull << 0x22 | 1ull << 0x2F | 1ull << 0x30 | 1ull << 0x33;
    const auto code = static_cast<unsigned char>(lead);
    return code >= 0xC0 && (kLeads >> (code - 0xC0) & 1) != 0;
}

// The division sign, and what pasted text brings: the space separators, the dash forms
// and the format characters. Out of line, so that the loops over full-width text stay small.
Form otherForm(const char* at, std::size_t left);

// The form at `at`, which is not ASCII, with `left` bytes from there to the text's end. The
// full-width forms first, as nearly all that is typed beyond ASCII; then a test of the first
// byte, so that a Han character, which ends a number, costs no call.
[[gnu::always_inline]] inline Form formAt(const char* at, std::size_t left)
{
    if (left >= kWideLength) {
        if (const char ascii = narrowSequence(sequenceAt(at)); ascii != '\0')
            return {kWideLength, ascii};
    }
    if (!mayLead(at[0]))
        return {};
    return otherForm(at, left);
}

// Writes the text from `from` on into `out` with its forms narrowed, cut at the first other
// non-ASCII character (where any number would end anyway), and gives its length. The text
// before `from` is copied as it is. `out` has room for text.size() characters, which is
// always enough.
std::size_t narrowInto(std::string_view text, std::size_t from, char* out);

// The offset in `text` just past the character that narrowInto (from `from` on) wrote as
// the narrowed text's character before `narrowedEnd`.
std::size_t typedOffset(std::string_view text, std::size_t from, std::size_t narrowedEnd);

// Hands `use` the narrowed text; short texts, which are nearly all, are narrowed on the stack.
template <class Use>
auto withNarrowed(std::string_view text, std::size_t from, Use use)
{
    constexpr std::size_t kShort = 128;
    if (text.size() <= kShort) {
        char buffer[kShort];
        return use(std::string_view(buffer, narrowInto(text, from, buffer)));
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
    return use(std::string_view(buffer.get(), narrowInto(text, from, buffer.get())));
}

} // namespace kemvar::detail
