#pragma once

// What a solver operation asks the window to do, in order.

#include "panels/translatable.h"

#include <string>
#include <string_view>
#include <vector>

namespace kemvar {

enum class Icon { None, Warning, Error };

struct Effect {
    enum class Kind { Enable, Disable, SetText, Message, Print };

    Kind kind;
    // Name of the button or box (Command6, Text3); empty for Message and Print.
    // Always a string literal, so a view is enough.
    std::string_view control;
    std::string text;
    Icon icon = Icon::None;

    static Effect enable(std::string_view button) { return {Kind::Enable, button, {}, Icon::None}; }
    static Effect disable(std::string_view button) { return {Kind::Disable, button, {}, Icon::None}; }
    static Effect setText(std::string_view box, std::string text)
    {
        return {Kind::SetText, box, std::move(text), Icon::None};
    }
    static Effect message(Icon icon, std::string text) { return {Kind::Message, {}, std::move(text), icon}; }
    static Effect print(std::string text) { return {Kind::Print, {}, std::move(text), Icon::None}; }

    friend bool operator==(const Effect&, const Effect&) = default;
};

using Effects = std::vector<Effect>;

// One line per effect, for tests and logs:
//   enable Command6 | disable Command6 | set Text3 «2.» |
//   message none «计算正确» | message warning «…» | message error «…» | print «No Root!»
std::string toString(const Effect& effect);

// The lines of toString, each followed by '\n'.
std::string toString(const Effects& effects);

// Shown when a coefficient, a result or a residual leaves the range of a double.
inline constexpr std::string_view kOutOfRange = KEMVAR_TRANSLATE_NOOP("Kemvar", "数值超出计算范围！");

// Shown when a box holds a fraction whose denominator is zero.
inline constexpr std::string_view kZeroDenominator = KEMVAR_TRANSLATE_NOOP("Kemvar", "分母不能为0！");

namespace messages {
// The verdict of a check of one equation: the root passed, or it did not.
inline constexpr std::string_view kCorrect = KEMVAR_TRANSLATE_NOOP("Kemvar", "计算正确");
inline constexpr std::string_view kMaybeWrong = KEMVAR_TRANSLATE_NOOP("Kemvar", "计算可能有误，请刷新后再试。");
} // namespace messages

} // namespace kemvar
