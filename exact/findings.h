#pragma once

// Where the decimals that a solve wrote mislead: what the exact values say
// about the result boxes, one finding for each box that needs one.
//
// findings(panel, texts, shown)
//   texts: the panel's input boxes as the solve read them, in the solver's
//   order (panels::Panel::inputs). shown: the result boxes that the solve set,
//   each with the text it wrote. Gives at most one finding per box of shown, in
//   panels::Panel::results order, and none where the coefficients are past the
//   exact layer's size rule (exact.h) or a text is not a number the boxes write.
//
//   Kinds:
//   - Rounded: the box's decimal is off from its exact value by more than a
//     unit of its last digit. The last digit is where the box's format rounds,
//     not the last one written: formatFixed rounds at n decimals or at 15
//     significant digits, whichever is coarser, and drops trailing zeros, so
//     «2.» with 18 decimals stands for 2 to within 10⁻¹⁴ and «0.» for less than
//     half of 10⁻ⁿ; formatSigned (the parts of a complex root) at 15
//     significant digits. Rounding the double at that digit is off by half a
//     unit at most, and the double's own rounding on the way is allowed the
//     other half. A text that is a power of ten may have come from below, where
//     the digit is a tenth as large.
//   - NoUniqueSolution: a system whose exact determinant is 0, with numbers in
//     the boxes.
//   - EqualRoots: a quadratic whose exact discriminant is 0, shown as two
//     different decimals (both boxes).
//   - RealShownComplex: exactly real roots shown as complex ones.
//   - ComplexShownReal: exactly complex roots shown as real decimals.
//   The cubic box is compared with the nearest of the equation's real roots.
//
// Each finding has one sentence, a source text that the window translates
// (context "Kemvar"), and the exact value that stands for its «%1»: a short
// fraction as the exact forms write it but with the minus «−» that the worked
// solutions print («−1/10»), otherwise a decimal with as many significant
// digits as it takes to differ from the box (at least 6), «…» after it where it
// is not exact, and ×10ⁿ where formatSigned would write an exponent:
// «−3.33333×10⁻⁷…». Values are maths and stay as they are in every language.
// Nothing here throws (short of running out of memory), keeps state
// or shows GMP.

#include "panels/panels.h"
#include "panels/translatable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::exact {

struct Values;

struct ShownBox {
    std::string_view box;
    std::string_view text;
};

enum class FindingKind { Rounded, NoUniqueSolution, EqualRoots, RealShownComplex, ComplexShownReal };

struct Finding {
    std::string_view box; // a string literal
    FindingKind kind;
    std::string_view sentence; // one of the texts below
    std::string value;         // for «%1»; empty where the sentence has none
    friend bool operator==(const Finding&, const Finding&) = default;
};

std::vector<Finding> findings(panels::Id panel, std::span<const std::string_view> texts,
                              std::span<const ShownBox> shown);
// The same from the exact values of those texts, already computed (values.h), so that the
// texts are not read again; none where they were not computed.
std::vector<Finding> findings(panels::Id panel, const Values& values, std::span<const ShownBox> shown);

// The sentence with its value put in, untranslated.
std::string sentenceText(const Finding& finding);

inline constexpr std::string_view kRoundedSentence = KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值 %1：小数有舍入误差");
inline constexpr std::string_view kNoUniqueSentence = KEMVAR_TRANSLATE_NOOP("Kemvar", "精确计算：方程组无唯一解");
inline constexpr std::string_view kEqualRootsSentence =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值 %1：两根相等，小数有舍入误差");
inline constexpr std::string_view kRealSentence = KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值 %1：实数根，并非虚数根");
inline constexpr std::string_view kEqualRealSentence =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值 %1：两根相等，为实数根，并非虚数根");
inline constexpr std::string_view kComplexSentence = KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值 %1：虚数根，并非实数根");

} // namespace kemvar::exact
