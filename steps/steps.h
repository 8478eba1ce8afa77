#pragma once

// Worked solutions («解题过程»): from a panel's box texts, the way to its roots as
// a Chinese student writes it, line by line, every equality exact.
//
// Coefficients are read as exact/ reads them: the rational number that a box
// text denotes («0.1» is 1/10, «1/3» is 1/3), an empty box or one without a
// number 0, the quadratic's a = 0 rule applied (and stated as a line). Past the
// exact layer's size rule, or where a box has a zero denominator, the solution
// is one line that says so. Nothing here throws, keeps state or uses Qt.
//
// A line is a sentence and the mathematics it carries. The sentence is a
// source text for Qt's translation system (context kSentenceContext), marked
// with KEMVAR_TRANSLATE_NOOP where it is defined; «%1», «%2», … stand for the
// line's math in order. A line's identity is its sentence: two lines of the
// same kind point at the same text. The mathematics is data (Expr), not text,
// so that the writers below and the window's drawing each lay it out.
//
// What a solution promises, and the property tests check:
//   - every Relation in a line holds exactly, with each Symbol bound to its
//     value in Solution::values, and the unknowns bound to each of
//     Solution::roots in turn (a relation that holds for only one root sits
//     in an Or, one alternative for each; a relation with ± holds for every
//     root with one of its two signs), unless the line is marked
//     Truth::Contradiction (the «0 = 3» that shows a system has no solution);
//   - the roots are the exact layer's values of the result boxes; a decimal
//     after «≈» is the exact value correctly rounded to six significant
//     digits, written only where the value is not a whole number or a short
//     decimal; a box's own text stands only in the line that says where the
//     box differs from the exact value.

#include "expr/expr.h"
#include "panels/panels.h"
#include "panels/translatable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps {

using Panel = panels::Id;

inline constexpr const char* kSentenceContext = "kemvar::steps";

// The word between alternatives («x = 0 或 x − 5 = 0»), translated as the sentences are.
inline constexpr std::string_view kOrWord = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "或");

// Exact mathematics as a tree (expr/expr.h); the steps' lines hold it as data.
using Expr = expr::Expr;

enum class Truth : std::uint8_t { Holds, Contradiction };

struct Line {
    std::string_view sentence; // a source text with %1, %2, … for math
    std::vector<Expr> math;
    Truth truth = Truth::Holds;
    friend bool operator==(const Line&, const Line&) = default;
};

// A symbol and its exact value, e.g. Δ = 24, or x₁ = (2 + √6)/2.
struct Binding {
    Expr symbol;
    Expr value;
    friend bool operator==(const Binding&, const Binding&) = default;
};

enum class Method : std::uint8_t {
    Transposing,      // 移项 (linear)
    Formula,          // 公式法
    CompletingSquare, // 配方法
    Factoring,        // 因式分解法
    SquareRoot,       // 直接开平方法
    Cardano,          // 卡尔丹公式
    Trigonometric,    // 三角解法
    TrialRoot,        // 试根法
    Elimination,      // 加减消元法
    Substitution,     // 代入消元法
    Cramer,           // 克拉默法则
};

// The method's name, a source text in kSentenceContext.
std::string_view methodName(Method method);

struct Solution {
    Panel panel = Panel::Linear;
    Method method = Method::Transposing;
    // What this panel offers for these texts, the textbook's first method first.
    std::vector<Method> methods;
    std::vector<Line> lines;
    // Values of the symbols the lines use (a, b, c, Δ, p, q, D, r, θ, D_x, …).
    std::vector<Binding> values;
    // The unknowns' exact values (x₁, x₂; x, y, z), empty where there are none
    // or infinitely many.
    std::vector<Binding> roots;
    // Where a system has infinitely many solutions, each unknown in terms of the
    // parameters t (and s), which stand for any real numbers; empty otherwise.
    std::vector<Binding> general;
};

// The methods that apply to these texts, default first.
std::vector<Method> methods(Panel panel, std::span<const std::string_view> texts);

// The solution by `method`, or by the panel's default where it is not given or
// does not apply. texts: the panel's input boxes in panels::Panel::inputs order.
Solution solve(Panel panel, std::span<const std::string_view> texts, std::optional<Method> method = std::nullopt);

// How sentences and words come out: the source text itself, or a translation.
using Translate = std::string (*)(std::string_view source, void* context);

// Plain Unicode text, one line per line, as a student pastes it into a chat:
// «Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0», «x = (4 ± √24)/4».
std::string plainText(const Solution& solution, Translate translate = nullptr, void* context = nullptr);
// One expression as the plain text writes it.
std::string plainText(const Expr& expr, Translate translate = nullptr, void* context = nullptr);

// LaTeX for a worksheet: one line per line, joined by «\\», math in \( \),
// sentences as text; headed by a comment line naming the packages it needs
// (amsmath, amssymb, ctex), and the Chinese face where a translation names one.
std::string latex(const Solution& solution, Translate translate = nullptr, void* context = nullptr);
// The same lines as a whole document that xelatex compiles as it is.
std::string latexDocument(const Solution& solution, Translate translate = nullptr, void* context = nullptr);

} // namespace kemvar::steps
