#include "numbers/narrowing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kemvar::detail {
namespace {

// U+00F7 DIVISION SIGN «÷», read as "/".
bool isDivisionSign(const char* at, std::size_t left) { return left >= 2 && at[0] == '\xC3' && at[1] == '\xB7'; }

// A UTF-8 sequence's code point and length; length 0 where the bytes are none (cut off,
// overlong, or a stray continuation byte), which no range below then matches.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

Decoded decode(const char* at, std::size_t left)
{
    const auto lead = static_cast<unsigned char>(at[0]);
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > left)
        return {};
    char32_t code = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(at[i]);
        if ((next & 0xC0) != 0x80)
            return {};
        code = code << 6 | (next & 0x3Fu);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length])
        return {};
    return {code, length};
}

struct CodeRange {
    char32_t first;
    char32_t last;
    char ascii;
};

// What pasted text brings besides the forms above, in code point order: the space
// separators, the dash and minus forms, and the format characters (the soft hyphen,
// zero-width spaces and joiners, direction marks, embeddings and isolates, the byte order
// mark and the rest of Unicode 15.1's). Format characters read as blanks, which are
// dropped wherever they stand: a mark that an editor hid in a number must not end it.
constexpr CodeRange kPastedForms[] = {
    {0x00A0, 0x00A0, ' '},   {0x00AD, 0x00AD, ' '},   {0x0600, 0x0605, ' '},   {0x061C, 0x061C, ' '},
    {0x06DD, 0x06DD, ' '},   {0x070F, 0x070F, ' '},   {0x0890, 0x0891, ' '},   {0x08E2, 0x08E2, ' '},
    {0x1680, 0x1680, ' '},   {0x180E, 0x180E, ' '},   {0x2000, 0x200F, ' '},   {0x2010, 0x2015, '-'},
    {0x202A, 0x202F, ' '},   {0x205F, 0x2064, ' '},   {0x2066, 0x206F, ' '},   {0xFE63, 0xFE63, '-'},
    {0xFEFF, 0xFEFF, ' '},   {0xFFF9, 0xFFFB, ' '},   {0x110BD, 0x110BD, ' '}, {0x110CD, 0x110CD, ' '},
    {0x13430, 0x1343F, ' '}, {0x1BCA0, 0x1BCA3, ' '}, {0x1D173, 0x1D17A, ' '}, {0xE0001, 0xE0001, ' '},
    {0xE0020, 0xE007F, ' '},
};

} // namespace

Form otherForm(const char* at, std::size_t left)
{
    if (isDivisionSign(at, left))
        return {2, '/'};
    const Decoded decoded = decode(at, left);
    for (const CodeRange& range : kPastedForms) {
        if (decoded.code < range.first)
            break;
        if (decoded.code <= range.last)
            return {decoded.length, range.ascii};
    }
    return {};
}

namespace {

// The next character from `read` on, narrowed: the form of a non-ASCII one, or the ASCII
// character itself, as narrowInto steps (there spelt out, which keeps its loop tight).
[[gnu::always_inline]] inline Form nextAt(std::string_view text, std::size_t read)
{
    const char c = text[read];
    if (isAscii(c))
        return {1, c};
    return formAt(text.data() + read, text.size() - read);
}

} // namespace

std::size_t narrowInto(std::string_view text, std::size_t from, char* out)
{
    const char* in = text.data() + from;
    const char* const end = text.data() + text.size();
    char* const start = out;
    out = std::copy_n(text.data(), from, out);
    while (in != end) {
        char ascii = *in;
        if (isAscii(ascii)) {
            ++in;
        } else {
            const Form form = formAt(in, static_cast<std::size_t>(end - in));
            if (form.length == 0)
                break;
            in += form.length;
            ascii = form.ascii;
        }
        *out++ = ascii;
    }
    return static_cast<std::size_t>(out - start);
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
