/*
 * Plays one table row as a button press: the row's operation picks the solver function, the box
 * texts become its arguments, and the effects that come back are compared as one text with those
 * the row lists. The box count has to be checked before the press, since run takes the boxes by
 * index without a bounds test.
 */
#include "press_row.h"

#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <algorithm>
#include <cstddef>

namespace kemvar::test {

namespace {

std::size_t boxCount(Operation operation)
{
    switch (operation) {
    case SolveLinear:
    case CheckLinear:
    case SolveCubic:
    case CheckCubic:
        return 2;
    case SolveQuadratic:
    case CheckQuadratic:
        return 3;
    case SolveSystem:
    case CheckSystem:
        return 12;
    }
    return 0;
}

SystemTexts systemTexts(const std::vector<std::string_view>& boxes)
{
    SystemTexts texts;
    std::copy(boxes.begin(), boxes.end(), texts.begin());
    return texts;
}

} // namespace

Effects run(Operation operation, const std::vector<std::string_view>& b)
{
    switch (operation) {
    case SolveLinear: return solveLinear(b[0], b[1]);
    case CheckLinear: return checkLinear(b[0], b[1]);
    case SolveQuadratic: return solveQuadratic(b[0], b[1], b[2]);
    case CheckQuadratic: return checkQuadratic(b[0], b[1], b[2]);
    case SolveCubic: return solveCubic(b[0], b[1]);
    case CheckCubic: return checkCubic(b[0], b[1]);
    case SolveSystem: return solveSystem(systemTexts(b));
    case CheckSystem: return checkSystem(systemTexts(b));
    }
    return {};
}

std::string pressName(const ::testing::TestParamInfo<Press>& info)
{
    return info.param.name;
}

void PrintTo(const Press& press, std::ostream* os)
{
    *os << press.name;
}

TEST_P(PressTest, GivesItsEffects)
{
    const Press& press = GetParam();
    // Rows share the assertions below, so the trace makes a failure point at the row's own file
    // and line.
    const testing::ScopedTrace trace(press.where.file, press.where.line, press.name);
    // ASSERT, not EXPECT: a short row must not reach run.
    ASSERT_EQ(press.boxes.size(), boxCount(press.operation)) << "row " << press.name;
    EXPECT_EQ(toString(run(press.operation, press.boxes)), std::string(press.effects));
}

} // namespace kemvar::test
