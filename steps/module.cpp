/*
 * Exposes the step solver and its two text renderers as a table of function pointers, reached
 * through one exported C-linkage function. Each entry catches what its call throws and leaves an
 * empty result in out, so a failure does not cross the module boundary as an exception.
 */
#include "steps/module.h"

#include <type_traits>

namespace {

using namespace kemvar::steps;

void solveEntry(int panel, const std::string_view* texts, std::size_t textCount, int method, Solution* out)
{
    try {
        // Stays empty for a negative method, which tells solve that none was chosen.
        std::optional<Method> chosen;
        if (method >= 0)
            chosen = static_cast<Method>(method);
        *out = solve(static_cast<Panel>(panel), {texts, textCount}, chosen);
    } catch (...) {
        *out = Solution{};
    }
}

void plainTextEntry(const Solution* solution, Translate translate, void* context, std::string* out)
{
    try {
        *out = plainText(*solution, translate, context);
    } catch (...) {
        out->clear();
    }
}

void latexEntry(const Solution* solution, Translate translate, void* context, std::string* out)
{
    try {
        *out = latex(*solution, translate, context);
    } catch (...) {
        out->clear();
    }
}

constexpr KemvarStepsApi kApi{solveEntry, plainTextEntry, latexEntry};

} // namespace

extern "C" __attribute__((visibility("default"))) const KemvarStepsApi* kemvar_steps_api()
{
    return &kApi;
}

// The window and the module must agree on the entry point's type.
static_assert(std::is_same_v<decltype(&kemvar_steps_api), StepsApiFunction>);
