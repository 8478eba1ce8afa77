#include "steps/steps.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kemvar::steps {
namespace {

struct Worked {
    const char* name;
    std::vector<std::string_view> texts; // a, b
    std::string_view text;
};

TEST(LinearStepsTest, WorkedSolutionsReadAsAClassWritesThem)
{
    const Worked rows[] = {
        {"whole", {"2", "-4"},
         "解方程 2x − 4 = 0\n"
         "解：移项，得 2x = 4\n"
         "系数化为1，得 x = 4/2 = 2\n"
         "∴ 原方程的解为 x = 2\n"},
        {"already reduced", {"3", "4"},
         "解方程 3x + 4 = 0\n"
         "解：移项，得 3x = −4\n"
         "系数化为1，得 x = −4/3\n"
         "∴ 原方程的解为 x = −4/3 ≈ −1.33333\n"},
        {"negative coefficient", {"-2", "4"},
         "解方程 −2x + 4 = 0\n"
         "解：移项，得 −2x = −4\n"
         "系数化为1，得 x = −4/(−2) = 2\n"
         "∴ 原方程的解为 x = 2\n"},
        {"fraction cleared to a unit coefficient", {"1/2", "-3"},
         "解方程 x/2 − 3 = 0\n"
         "解：去分母，方程两边同乘 2，得 x − 6 = 0\n"
         "移项，得 x = 6\n"
         "∴ 原方程的解为 x = 6\n"},
        {"decimals", {"0.5", "0.25"},
         "解方程 x/2 + 1/4 = 0\n"
         "解：去分母，方程两边同乘 4，得 2x + 1 = 0\n"
         "移项，得 2x = −1\n"
         "系数化为1，得 x = −1/2\n"
         "∴ 原方程的解为 x = −1/2\n"},
        {"a recurring decimal", {"3", "1"},
         "解方程 3x + 1 = 0\n"
         "解：移项，得 3x = −1\n"
         "系数化为1，得 x = −1/3\n"
         "∴ 原方程的解为 x = −1/3 ≈ −0.333333\n"},
        {"no number solves it", {"0", "3"},
         "解方程 0x + 3 = 0\n"
         "解：一次项系数为0，原方程化为 3 = 0，不是一元一次方程\n"
         "这个等式不成立，∴ 方程无解\n"},
        {"every number solves it", {"0", ""},
         "解方程 0x = 0\n"
         "解：一次项系数为0，原方程化为 0 = 0，不是一元一次方程\n"
         "这个等式总成立，∴ 任何数都是方程的解\n"},
    };
    for (const Worked& row : rows) {
        SCOPED_TRACE(row.name);
        const Solution solution = solve(Panel::Linear, row.texts);
        EXPECT_EQ(plainText(solution), row.text);
        EXPECT_EQ(solution.method, Method::Transposing);
        EXPECT_EQ(methods(Panel::Linear, row.texts), std::vector<Method>{Method::Transposing});
    }
}

TEST(LinearStepsTest, AZeroCoefficientHasNoRootAndMarksAFalseStatement)
{
    const std::vector<std::string_view> none{"0", "3"};
    const Solution noSolution = solve(Panel::Linear, none);
    EXPECT_TRUE(noSolution.roots.empty());
    EXPECT_EQ(noSolution.lines.at(1).truth, Truth::Contradiction);

    const std::vector<std::string_view> every{"0", "0"};
    const Solution anyNumber = solve(Panel::Linear, every);
    EXPECT_TRUE(anyNumber.roots.empty());
    EXPECT_EQ(anyNumber.lines.at(1).truth, Truth::Holds);
}

} // namespace
} // namespace kemvar::steps
