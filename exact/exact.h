#pragma once

// Exact values of the roots that a solve writes, as text beside the decimals.
//
// Every coefficient is the rational number that its box text denotes under
// readNumber's grammar (scanNumber gives it as written), not the double that
// the text rounds to: «0.1» is 1/10. An empty box, or one without a number, is
// 0. The quadratic's a = 0 rule (a becomes 1) applies here too. Nothing here
// throws, keeps state or uses a double for a result.
//
// The values themselves, as trees with their facts, are in exact/values.h; the
// forms here are those trees as the tool tips write them.
//
// exactForms(panel, texts, setBoxes)
//   texts: the panel's input boxes as the solve read them, in the solver's
//   order (panels::Panel::inputs). setBoxes: the boxes whose text the solve
//   set, in any order. Gives one entry for each of the panel's result boxes
//   among setBoxes, in panels::Panel::results order: its exact value, or an
//   empty form where it has none. Input boxes that a solve sets («1» into a,
//   «?» into a1) get no entry.
//
//   Size rule: exact values are computed only when every coefficient has at
//   most 30 significant digits (leading and trailing zeros do not count) and a
//   decimal exponent E within ±30 (the value is d.ddd × 10^E), or is a
//   hexadecimal or octal value below 2^100. Otherwise every form is empty.
//
//   Square and cube factors of radicands are taken out completely when their
//   prime factors are all below 10^6; a larger one may be left partly inside,
//   the form still exact.
//
// Grammar of a form («-» as the boxes write it, √ U+221A, ∛ U+221B):
//
//   rational     «2»  «-1/3»  «7/2»  «0»           reduced, denominator > 0
//   surd         «√2»  «-√2»  «√6/2»  «-3√2/4»
//                «(3 + √5)/2»  «(1 + 2√3)/5»  «1 - √2»
//                (P ± K√M)/Q: gcd(P, K, Q) = 1, Q > 0, M > 1 square-free
//                as far as said above; parts that are 0 or 1 left out
//   complex      «(-1 + √3 i)/2»  «(-1 - √3 i)/2»  «2i»  «-2i»  «1 + √2 i»
//                «i/2»  «√3 i/2»: the same, with i after the surd part
//   cube root    «∛2»  «-∛2»  «2∛3»  «∛4/2»  «1 + ∛2»  «∛3 - ∛2»
//                «∛((-1 + √5)/2) + ∛((-1 - √5)/2)»   Cardano's form
//   no result    «方程组无唯一解»   a system whose determinant is exactly 0
//                «三个实根，无实数根式»   a cubic whose exact discriminant is
//                below 0 and that has no rational root
//
//   Linear: -b/a. Quadratic: X1 (−b + √D)/(2a), X2 (−b − √D)/(2a), with
//   D = b² − 4ac; for D < 0 X1 has the positive imaginary part, as the
//   boxes do. Cubic X³ + pX + q: a rational root where there is one (the
//   nearest to Cardano's real value), otherwise Cardano's form. Systems: X, Y
//   (and Z) as reduced fractions; Z of a two-equation system has none.

#include "panels/panels.h"

#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::exact {

using Panel = panels::Id;

struct BoxForm {
    std::string_view box; // a string literal
    std::string form;     // empty: no exact value
    friend bool operator==(const BoxForm&, const BoxForm&) = default;
};

std::vector<BoxForm> exactForms(Panel panel, std::span<const std::string_view> texts,
                                std::span<const std::string_view> setBoxes);

// Whether a coefficient as scanNumber gives it is within the size rule above,
// a fraction's numerator and denominator each.
bool withinSizeRule(const ScannedNumber& number);

// What the window puts before a form in a tool tip, What's This text and
// accessible description.
inline constexpr std::string_view kFormPrefix = KEMVAR_TRANSLATE_NOOP("Kemvar", "精确值：");

inline constexpr std::string_view kNoUniqueSolution = KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组无唯一解");
inline constexpr std::string_view kNoRealRadicals = KEMVAR_TRANSLATE_NOOP("Kemvar", "三个实根，无实数根式");

} // namespace kemvar::exact
