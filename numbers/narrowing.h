#pragma once

// The reader's first step: the forms that input methods and pasted documents give, read
// as the ASCII characters they stand for. Private to numbers/.

#include <cstddef>
#include <memory>
#include <string_view>

namespace kemvar::detail {

[[gnu::always_inline]] inline bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// How the reader takes a character beyond ASCII.
struct Form {
    std::size_t length = 0; // its bytes; 0 for a character no rule reads, where a number ends
    char ascii = '\0';      // the ASCII character it reads as
};

// The form at `at`, which is not ASCII, with `left` bytes from there to the text's end.
Form formAt(const char* at, std::size_t left);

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
