#pragma once

// A table row is one button press: the operation, the panel's box texts in the
// window's routing order, and the whole effect list it must give, one
// toString line per effect.

#include "solvers/effect.h"
#include "support/row.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::test {

enum Operation {
    SolveLinear,
    CheckLinear,
    SolveQuadratic,
    CheckQuadratic,
    SolveCubic,
    CheckCubic,
    SolveSystem,
    CheckSystem,
};

struct Press {
    kemvar::test::Where where;
    const char* name;
    Operation operation;
    std::vector<std::string_view> boxes;
    std::string_view effects;
};

Effects run(Operation operation, const std::vector<std::string_view>& boxes);

class PressTest : public ::testing::TestWithParam<Press> {};

std::string pressName(const ::testing::TestParamInfo<Press>& info);

// Names the row in failure output instead of dumping its bytes.
void PrintTo(const Press& press, std::ostream* os);

} // namespace kemvar::test
