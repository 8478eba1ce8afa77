#pragma once

// A line's sentence names its math as «%1», «%2», … up to «%99», numbered as
// Qt's QString::arg numbers them. This is the one reading of those marks, for
// the plain-text and LaTeX writers (UTF-8) and the window's drawing (UTF-16):
// a «%» followed by one or two digits that name one of the line's math is a
// placeholder; anything else, «%0», «%», or a number past the line's math, is
// text and stays as written.

#include <cstddef>
#include <string_view>

namespace kemvar::steps {

// Calls text(piece) for each run of text and math(index) (from 0) for each
// placeholder, in the sentence's order. Runs are never empty.
template <class Char, class Text, class Math>
void forEachPiece(std::basic_string_view<Char> sentence, std::size_t mathCount, Text&& text, Math&& math)
{
    const auto digit = [&](std::size_t i) {
        return i < sentence.size() && sentence[i] >= Char('0') && sentence[i] <= Char('9');
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        if (sentence[i] != Char('%') || !digit(i + 1))
            continue;
        std::size_t n = static_cast<std::size_t>(sentence[i + 1] - Char('0'));
        std::size_t length = 2;
        if (digit(i + 2)) {
            n = n * 10 + static_cast<std::size_t>(sentence[i + 2] - Char('0'));
            length = 3;
        }
        if (n < 1 || n > mathCount)
            continue;
        if (i > start)
            text(sentence.substr(start, i - start));
        math(n - 1);
        i += length - 1;
        start = i + 1;
    }
    if (start < sentence.size())
        text(sentence.substr(start));
}

} // namespace kemvar::steps
