#pragma once

// The one plain-text writer of the tree: what the worked solutions' copies say
// and what the result boxes' tool tips show. The style says what differs
// between the two; the rest (where parentheses go, superscripts, spacing) is
// one rule for both.

#include "expr/expr.h"

#include <string>
#include <string_view>

namespace kemvar::expr {

struct PlainStyle {
    // The minus of a negative number or a difference: «−» in the worked
    // solutions, the boxes' ASCII «-» in the tool tips.
    std::string_view minus = "−";
    // The word between the alternatives of an Or, already in the reader's language.
    std::string_view orWord = "或";
};

// Unicode text as a student types it: «Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0»,
// «x = (4 ± √24)/4», «(-1 + √3 i)/2».
std::string plainText(const Expr& expr, const PlainStyle& style = {});

// The tool tips' style.
inline constexpr PlainStyle kAsciiStyle{"-", "或"};

} // namespace kemvar::expr
