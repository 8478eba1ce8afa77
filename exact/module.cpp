#include "exact/module.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void kemvar_exact_forms(int panel, const std::string_view* texts,
                                                                          std::size_t textCount,
                                                                          const std::string_view* setBoxes,
                                                                          std::size_t setCount,
                                                                          std::vector<kemvar::exact::BoxForm>* out)
{
    try {
        *out = kemvar::exact::exactForms(static_cast<kemvar::exact::Panel>(panel), {texts, textCount},
                                         {setBoxes, setCount});
    } catch (...) {
        out->clear();
    }
}

extern "C" __attribute__((visibility("default"))) void kemvar_exact_findings(int panel, const std::string_view* texts,
                                                                             std::size_t textCount,
                                                                             const kemvar::exact::ShownBox* shown,
                                                                             std::size_t shownCount,
                                                                             std::vector<kemvar::exact::Finding>* out)
{
    try {
        *out = kemvar::exact::findings(static_cast<kemvar::panels::Id>(panel), {texts, textCount}, {shown, shownCount});
    } catch (...) {
        out->clear();
    }
}

// The window and the module must agree on the entry points' types.
static_assert(std::is_same_v<decltype(&kemvar_exact_forms), ExactFormsFunction>);
static_assert(std::is_same_v<decltype(&kemvar_exact_findings), ExactFindingsFunction>);
