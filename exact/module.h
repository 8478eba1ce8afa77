#pragma once

// The exact layer as a module that the window loads on its first solve, so that
// start-up maps neither it nor its arithmetic libraries. One C entry point,
// resolved by name; both sides are built together with the same compiler.

#include "exact/exact.h"
#include "exact/findings.h"

#include <cstddef>
#include <string_view>
#include <vector>

extern "C" {

inline constexpr const char* kExactFormsSymbol = "kemvar_exact_forms";

// exactForms(panel, texts, setBoxes) into *out; never throws.
using ExactFormsFunction = void (*)(int panel, const std::string_view* texts, std::size_t textCount,
                                    const std::string_view* setBoxes, std::size_t setCount,
                                    std::vector<kemvar::exact::BoxForm>* out);

inline constexpr const char* kExactFindingsSymbol = "kemvar_exact_findings";

// findings(panel, texts, shown) into *out; never throws.
using ExactFindingsFunction = void (*)(int panel, const std::string_view* texts, std::size_t textCount,
                                       const kemvar::exact::ShownBox* shown, std::size_t shownCount,
                                       std::vector<kemvar::exact::Finding>* out);
}
