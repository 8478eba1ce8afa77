#pragma once

// Two or three linear equations aX + bY + cZ + d = 0: the system panel
// (panels::kSystem). Without a Z (panels::systemHasZ) the third equation is
// left out and X, Y come from the first two.
//
// solveSystem(texts), in this order:
//   enable the check button;
//   a box that gives no number ends the press: message error kZeroDenominator
//   or kOutOfRange, the first such box in reading order;
//   X or Y missing from all three equations: message none kMissingXOrY;
//   two unknowns: det = 0: message error kParallel; a root beyond a double:
//   message error kOutOfRange; otherwise set X, Y to formatFixed(·, 12) and
//   empty the Z box;
//   three unknowns: a1 = 0: message warning kFirstXZero, then set the a1 box to
//   «?»; the reduced determinant 0: message warning kSolveSingular; a root
//   beyond a double: message error kOutOfRange; otherwise set X, Y, Z to
//   formatFixed(·, 12).
//
// checkSystem(texts): disable the check button; the same refusals, with
// kParallel, kFirstXZero (and «?») and kCheckSingular, in place of
// kSolveSingular, shown with no icon; then
// message error kOutOfRange where a root or residual leaves a double, else
// message none kSystemCorrect where every residual is within 10^-7 and
// kSystemMaybeWrong where not.

#include "effect.h"
#include "panels/panels.h"
#include "panels/translatable.h"

#include <array>
#include <string_view>
#include <variant>

namespace kemvar {

namespace messages {
inline constexpr std::string_view kMissingXOrY =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "请保证X、Y为有效元，其系数三个方程不能同时为零");
inline constexpr std::string_view kParallel = KEMVAR_TRANSLATE_NOOP("Kemvar", "两直线平行，方程组无解！");
inline constexpr std::string_view kFirstXZero =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。");
inline constexpr std::string_view kSolveSingular =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组可能无解或不定方程有无数解，请重新调整顺序，或将数据输入完整后再试！");
inline constexpr std::string_view kCheckSingular =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组可能无解，或重新调整顺序后再试！");
inline constexpr std::string_view kSystemCorrect = KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组解正确！");
inline constexpr std::string_view kSystemMaybeWrong =
    KEMVAR_TRANSLATE_NOOP("Kemvar", "方程组解可能有误，请重新调整顺序后再试！");
} // namespace messages

struct TwoUnknowns {
    double x;
    double y;
};

struct ThreeUnknowns {
    double x;
    double y;
    double z;
};

struct Parallel { };               // det == 0
struct FirstXCoefficientZero { };  // a1 == 0 with three unknowns
struct ReducedDeterminantZero { }; // det' == 0

using TwoUnknownsResult = std::variant<TwoUnknowns, Parallel>;
using ThreeUnknownsResult = std::variant<ThreeUnknowns, FirstXCoefficientZero, ReducedDeterminantZero>;

TwoUnknownsResult solveTwoUnknowns(double a1, double b1, double d1, double a2, double b2, double d2);

ThreeUnknownsResult solveThreeUnknowns(double a1, double b1, double c1, double d1, double a2, double b2, double c2,
                                       double d2, double a3, double b3, double c3, double d3);

// Box texts in panels::kSystem.inputs order: a1 b1 c1 d1, a2 b2 c2 d2, a3 b3 c3 d3.
using SystemTexts = std::array<std::string_view, panels::inputCount(panels::Id::System)>;

Effects solveSystem(const SystemTexts& texts);
Effects checkSystem(const SystemTexts& texts);

} // namespace kemvar
