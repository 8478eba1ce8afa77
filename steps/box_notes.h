#pragma once

// What the exact findings (exact/findings.h) say about the result boxes that a
// solve set, in the form the methods take: which box, and what is wrong with
// its text. A header of its own because exact/values.h, which build.h brings
// in, names another Finding. Private to this layer.

#include "panels/panels.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail {

struct BoxNote {
    enum class Kind : std::uint8_t { Rounded, NoUniqueSolution, EqualRoots, RealShownComplex, ComplexShownReal };

    std::size_t box; // in panels::Panel::results order
    Kind kind;
};

// inputs: the panel's input boxes; decimals: the result boxes' texts after the
// solve in panels::Panel::results order, empty where it set none.
std::vector<BoxNote> boxNotes(panels::Id panel, std::span<const std::string_view> inputs,
                              std::span<const std::string> decimals);

} // namespace kemvar::steps::detail
