#pragma once

// The steps layer as a module that the window loads when its «解题过程» window
// first opens, so that start-up maps neither it nor its arithmetic libraries.
// One C entry point, resolved by name, gives a table of the layer's calls;
// both sides are built together with the same compiler.

#include "steps/steps.h"

#include <cstddef>
#include <string>
#include <string_view>

extern "C" {

inline constexpr const char* kStepsApiSymbol = "kemvar_steps_api";

// Each call catches everything it could throw; on failure out is left empty.
struct KemvarStepsApi {
    // solve(panel, texts, method); method < 0: the panel's default.
    void (*solve)(int panel, const std::string_view* texts, std::size_t textCount, int method,
                  kemvar::steps::Solution* out);
    void (*plainText)(const kemvar::steps::Solution* solution, kemvar::steps::Translate translate, void* context,
                      std::string* out);
    void (*latex)(const kemvar::steps::Solution* solution, kemvar::steps::Translate translate, void* context,
                  std::string* out);
};

using StepsApiFunction = const KemvarStepsApi* (*)();
}
