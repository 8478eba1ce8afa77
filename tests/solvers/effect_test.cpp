/*
 * Pins the text form of effects, which the expected texts in the solver tables also use: a word
 * for the kind, then a control name or icon if it has one, then any text between « and ». A list
 * puts a newline after each line, the last included; a single effect gets none.
 */
#include "solvers/effect.h"
#include "support/row.h"

#include <gtest/gtest.h>

namespace kemvar {
namespace {

TEST(EffectToString, OneLinePerKind)
{
    const struct {
        test::Where where;
        Effect effect;
        const char* line;
    } rows[] = {
        {KEMVAR_ROW, Effect::enable("Command6"), "enable Command6"},
        {KEMVAR_ROW, Effect::disable("Command7"), "disable Command7"},
        {KEMVAR_ROW, Effect::setText("Text3", "2."), "set Text3 «2.»"},
        {KEMVAR_ROW, Effect::setText("Text24", ""), "set Text24 «»"},
        {KEMVAR_ROW, Effect::setText("Text7", "-1 + 2 i"), "set Text7 «-1 + 2 i»"},
        {KEMVAR_ROW, Effect::message(Icon::None, "计算正确"), "message none «计算正确»"},
        {KEMVAR_ROW, Effect::message(Icon::Warning, "方程无实数解！"), "message warning «方程无实数解！»"},
        {KEMVAR_ROW, Effect::message(Icon::Error, "两直线平行，方程组无解！"), "message error «两直线平行，方程组无解！»"},
        {KEMVAR_ROW, Effect::print("No Root!"), "print «No Root!»"},
    };
    for (const auto& row : rows) {
        // The expectation below serves all rows, so this trace is what tells which row failed.
        const testing::ScopedTrace trace(row.where.file, row.where.line, row.line);
        EXPECT_EQ(toString(row.effect), row.line);
    }
}

TEST(EffectToString, ListEndsEveryLine)
{
    // An empty list gives no text at all, not a lone newline.
    EXPECT_EQ(toString(Effects{}), "");
    EXPECT_EQ(toString(Effects{Effect::enable("Command8"), Effect::print("No Root!")}),
              "enable Command8\nprint «No Root!»\n");
}

} // namespace
} // namespace kemvar
