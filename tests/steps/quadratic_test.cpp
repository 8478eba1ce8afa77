#include "steps/steps.h"

#include "exact/exact.h"
#include "panels/panels.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps {
namespace {

// One equation solved by one method. An equation may appear under several methods: 0.5, -1/3, -2
// is multiplied by 6 for the formula but divided by 1/2 to complete the square, and both rows must
// close on (1 ± √37)/3.
struct Worked {
    const char* name;
    // Kept as typed rather than as numbers, so that -1/3 is not rounded before solve sees it.
    // Minus signs here are ASCII hyphens.
    std::vector<std::string_view> texts; // a, b, c
    Method method;
    // Ends in a newline after the last line too. Exact values use the sign − (U+2212) while
    // decimals after ≈ use the ASCII hyphen, and whole decimals keep their point, as in 6., so
    // mixing the two signs in a new row makes it fail.
    std::string_view text;
};

TEST(QuadraticStepsTest, WorkedSolutionsReadAsAClassWritesThem)
{
    const Worked rows[] = {
        {"formula, two real roots", {"2", "-4", "-1"}, Method::Formula,
         "解方程 2x² − 4x − 1 = 0\n"
         "解：∵ a = 2，b = −4，c = −1\n"
         "∴ 判别式 Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0\n"
         "∴ 方程有两个不相等的实数根\n"
         "代入求根公式，得 x = (−b ± √Δ)/(2a) = (4 ± √24)/4 = (4 ± 2√6)/4 = (2 ± √6)/2\n"
         "∴ x₁ = (2 + √6)/2 ≈ 2.22474，x₂ = (2 − √6)/2 ≈ −0.224745\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = −1/2 = c/a\n"},
        {"formula, equal roots", {"1", "-2", "1"}, Method::Formula,
         "解方程 x² − 2x + 1 = 0\n"
         "解：∵ a = 1，b = −2，c = 1\n"
         "∴ 判别式 Δ = b² − 4ac = (−2)² − 4×1×1 = 0\n"
         "∴ 方程有两个相等的实数根\n"
         "代入求根公式，得 x = −b/(2a) = 2/2 = 1\n"
         "∴ x₁ = x₂ = 1\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = 1 = c/a\n"},
        {"formula, complex roots", {"1", "2", "5"}, Method::Formula,
         "解方程 x² + 2x + 5 = 0\n"
         "解：∵ a = 1，b = 2，c = 5\n"
         "∴ 判别式 Δ = b² − 4ac = 2² − 4×1×5 = −16 < 0\n"
         "∴ 方程没有实数根\n"
         "在复数范围内，代入求根公式，得 x = (−b ± √(−Δ) i)/(2a) = (−2 ± √16 i)/2 = (−2 ± 4i)/2 = −1 ± 2i\n"
         "∴ x₁ = −1 + 2i，x₂ = −1 − 2i\n"
         "由根与系数的关系检验：x₁ + x₂ = −2 = −b/a，x₁x₂ = 5 = c/a\n"},
        {"formula, fraction and decimal cleared", {"0.5", "-1/3", "-2"}, Method::Formula,
         "解方程 x²/2 − x/3 − 2 = 0\n"
         "解：方程两边同乘 6，得 3x² − 2x − 12 = 0\n"
         "∵ a = 3，b = −2，c = −12\n"
         "∴ 判别式 Δ = b² − 4ac = (−2)² − 4×3×(−12) = 148 > 0\n"
         "∴ 方程有两个不相等的实数根\n"
         "代入求根公式，得 x = (−b ± √Δ)/(2a) = (2 ± √148)/6 = (2 ± 2√37)/6 = (1 ± √37)/3\n"
         "∴ x₁ = (1 + √37)/3 ≈ 2.36092，x₂ = (1 − √37)/3 ≈ −1.69425\n"
         "由根与系数的关系检验：x₁ + x₂ = 2/3 = −b/a，x₁x₂ = −4 = c/a\n"},
        {"formula, negative leading coefficient", {"-2", "4", "1"}, Method::Formula,
         "解方程 −2x² + 4x + 1 = 0\n"
         "解：方程两边同乘 −1，得 2x² − 4x − 1 = 0\n"
         "∵ a = 2，b = −4，c = −1\n"
         "∴ 判别式 Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0\n"
         "∴ 方程有两个不相等的实数根\n"
         "代入求根公式，得 x = (−b ± √Δ)/(2a) = (4 ± √24)/4 = (4 ± 2√6)/4 = (2 ± √6)/2\n"
         "∴ x₁ = (2 − √6)/2 ≈ −0.224745，x₂ = (2 + √6)/2 ≈ 2.22474\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = −1/2 = c/a\n"},
        {"formula, a root far below the other", {"1", "3000000", "1"}, Method::Formula,
         "解方程 x² + 3000000x + 1 = 0\n"
         "解：∵ a = 1，b = 3000000，c = 1\n"
         "∴ 判别式 Δ = b² − 4ac = 3000000² − 4×1×1 = 8999999999996 > 0\n"
         "∴ 方程有两个不相等的实数根\n"
         "代入求根公式，得 x = (−b ± √Δ)/(2a) = (−3000000 ± √8999999999996)/2 = (−3000000 ± 2√2249999999999)/2 = −1500000 ± √2249999999999\n"
         "∴ x₁ = −1500000 + √2249999999999 ≈ −3.33333×10⁻⁷，x₂ = −1500000 − √2249999999999 ≈ −3×10⁶\n"
         "窗口框中显示 x₁ ≈ −0.0000003334134817，与上面的精确值不同：小数有舍入误差。\n"
         "由根与系数的关系检验：x₁ + x₂ = −3000000 = −b/a，x₁x₂ = 1 = c/a\n"},
        {"completing the square, rational roots", {"1", "-2", "-24"}, Method::CompletingSquare,
         "解方程 x² − 2x − 24 = 0\n"
         "解：移项，得 x² − 2x = 24\n"
         "配方，得 x² − 2x + 1 = 24 + 1，即 (x − 1)² = 25\n"
         "开方，得 x − 1 = ±√25 = ±5\n"
         "解得 x = 1 ± 5\n"
         "∴ x₁ = 6，x₂ = −4\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = −24 = c/a\n"},
        {"completing the square, dividing by a first", {"2", "-4", "-1"}, Method::CompletingSquare,
         "解方程 2x² − 4x − 1 = 0\n"
         "解：方程两边同除以 2，得 x² − 2x − 1/2 = 0\n"
         "移项，得 x² − 2x = 1/2\n"
         "配方，得 x² − 2x + 1 = 1/2 + 1，即 (x − 1)² = 3/2\n"
         "开方，得 x − 1 = ±√(3/2) = ±√6/2\n"
         "解得 x = 1 ± √6/2 = (2 ± √6)/2\n"
         "∴ x₁ = (2 + √6)/2 ≈ 2.22474，x₂ = (2 − √6)/2 ≈ −0.224745\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = −1/2 = c/a\n"},
        {"completing the square, fractions", {"0.5", "-1/3", "-2"}, Method::CompletingSquare,
         "解方程 x²/2 − x/3 − 2 = 0\n"
         "解：方程两边同乘 2，得 x² − 2x/3 − 4 = 0\n"
         "移项，得 x² − 2x/3 = 4\n"
         "配方，得 x² − 2x/3 + 1/9 = 4 + 1/9，即 (x − 1/3)² = 37/9\n"
         "开方，得 x − 1/3 = ±√(37/9) = ±√37/3\n"
         "解得 x = 1/3 ± √37/3 = (1 ± √37)/3\n"
         "∴ x₁ = (1 + √37)/3 ≈ 2.36092，x₂ = (1 − √37)/3 ≈ −1.69425\n"
         "由根与系数的关系检验：x₁ + x₂ = 2/3 = −b/a，x₁x₂ = −4 = c/a\n"},
        {"completing the square, complex roots", {"1", "2", "5"}, Method::CompletingSquare,
         "解方程 x² + 2x + 5 = 0\n"
         "解：移项，得 x² + 2x = −5\n"
         "配方，得 x² + 2x + 1 = −5 + 1，即 (x + 1)² = −4\n"
         "∵ 任何实数的平方都不小于0，而 −4 < 0，∴ 方程没有实数根\n"
         "在复数范围内开方，得 x + 1 = ±√4 i = ±2i\n"
         "解得 x = −1 ± 2i\n"
         "∴ x₁ = −1 + 2i，x₂ = −1 − 2i\n"
         "由根与系数的关系检验：x₁ + x₂ = −2 = −b/a，x₁x₂ = 5 = c/a\n"},
        {"completing the square, nothing to move", {"1", "3", "0"}, Method::CompletingSquare,
         "解方程 x² + 3x = 0\n"
         "解：配方，得 x² + 3x + 9/4 = 9/4，即 (x + 3/2)² = 9/4\n"
         "开方，得 x + 3/2 = ±√(9/4) = ±3/2\n"
         "解得 x = −3/2 ± 3/2 = (−3 ± 3)/2\n"
         "∴ x₁ = 0，x₂ = −3\n"
         "由根与系数的关系检验：x₁ + x₂ = −3 = −b/a，x₁x₂ = 0 = c/a\n"},
        {"factoring, the cross", {"1", "-2", "-24"}, Method::Factoring,
         "解方程 x² − 2x − 24 = 0\n"
         "解：用十字相乘法，(1, −6) ╳ (1, 4)，1×4 + 1×(−6) = −2\n"
         "因式分解，得 (x − 6)(x + 4) = 0\n"
         "∴ x − 6 = 0 或 x + 4 = 0\n"
         "∴ x₁ = 6，x₂ = −4\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = −24 = c/a\n"},
        {"factoring, the cross with leading factors", {"6", "5", "-6"}, Method::Factoring,
         "解方程 6x² + 5x − 6 = 0\n"
         "解：用十字相乘法，(3, −2) ╳ (2, 3)，3×3 + 2×(−2) = 5\n"
         "因式分解，得 (3x − 2)(2x + 3) = 0\n"
         "∴ 3x − 2 = 0 或 2x + 3 = 0\n"
         "∴ x₁ = 2/3 ≈ 0.666667，x₂ = −3/2\n"
         "由根与系数的关系检验：x₁ + x₂ = −5/6 = −b/a，x₁x₂ = −1 = c/a\n"},
        {"factoring, the cross after clearing fractions", {"0.5", "1", "-1.5"}, Method::Factoring,
         "解方程 x²/2 + x − 3/2 = 0\n"
         "解：方程两边同乘 2，得 x² + 2x − 3 = 0\n"
         "用十字相乘法，(1, −1) ╳ (1, 3)，1×3 + 1×(−1) = 2\n"
         "因式分解，得 (x − 1)(x + 3) = 0\n"
         "∴ x − 1 = 0 或 x + 3 = 0\n"
         "∴ x₁ = 1，x₂ = −3\n"
         "由根与系数的关系检验：x₁ + x₂ = −2 = −b/a，x₁x₂ = −3 = c/a\n"},
        {"factoring, a common factor", {"3", "-6", "0"}, Method::Factoring,
         "解方程 3x² − 6x = 0\n"
         "解：提公因式，得 3x(x − 2) = 0\n"
         "∴ x − 2 = 0 或 x = 0\n"
         "∴ x₁ = 2，x₂ = 0\n"
         "由根与系数的关系检验：x₁ + x₂ = 2 = −b/a，x₁x₂ = 0 = c/a\n"},
        {"factoring, a common factor, x₁ = 0", {"1", "3", "0"}, Method::Factoring,
         "解方程 x² + 3x = 0\n"
         "解：提公因式，得 x(x + 3) = 0\n"
         "∴ x = 0 或 x + 3 = 0\n"
         "∴ x₁ = 0，x₂ = −3\n"
         "由根与系数的关系检验：x₁ + x₂ = −3 = −b/a，x₁x₂ = 0 = c/a\n"},
        {"factoring, difference of squares", {"1", "0", "-9"}, Method::Factoring,
         "解方程 x² − 9 = 0\n"
         "解：由平方差公式，得 x² − 3² = (x + 3)(x − 3) = 0\n"
         "∴ x − 3 = 0 或 x + 3 = 0\n"
         "∴ x₁ = 3，x₂ = −3\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = −9 = c/a\n"},
        {"factoring, difference of squares after a common factor", {"2", "0", "-18"}, Method::Factoring,
         "解方程 2x² − 18 = 0\n"
         "解：方程两边同除以 2，得 x² − 9 = 0\n"
         "由平方差公式，得 x² − 3² = (x + 3)(x − 3) = 0\n"
         "∴ x − 3 = 0 或 x + 3 = 0\n"
         "∴ x₁ = 3，x₂ = −3\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = −9 = c/a\n"},
        {"factoring, difference of squares of 3x and 2", {"1/4", "0", "-1/9"}, Method::Factoring,
         "解方程 x²/4 − 1/9 = 0\n"
         "解：方程两边同乘 36，得 9x² − 4 = 0\n"
         "由平方差公式，得 (3x)² − 2² = (3x + 2)(3x − 2) = 0\n"
         "∴ 3x − 2 = 0 或 3x + 2 = 0\n"
         "∴ x₁ = 2/3 ≈ 0.666667，x₂ = −2/3 ≈ −0.666667\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = −4/9 = c/a\n"},
        {"factoring, perfect square", {"1", "-6", "9"}, Method::Factoring,
         "解方程 x² − 6x + 9 = 0\n"
         "解：由完全平方公式，得 (x − 3)² = 0\n"
         "∴ x − 3 = 0\n"
         "∴ x₁ = x₂ = 3\n"
         "由根与系数的关系检验：x₁ + x₂ = 6 = −b/a，x₁x₂ = 9 = c/a\n"},
        {"factoring, perfect square of 2x + 1", {"4", "4", "1"}, Method::Factoring,
         "解方程 4x² + 4x + 1 = 0\n"
         "解：由完全平方公式，得 (2x + 1)² = 0\n"
         "∴ 2x + 1 = 0\n"
         "∴ x₁ = x₂ = −1/2\n"
         "由根与系数的关系检验：x₁ + x₂ = −1 = −b/a，x₁x₂ = 1/4 = c/a\n"},
        {"factoring, x² = 0", {"5", "0", "0"}, Method::Factoring,
         "解方程 5x² = 0\n"
         "解：方程两边同除以 5，得 x² = 0\n"
         "∴ x = 0\n"
         "∴ x₁ = x₂ = 0\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = 0 = c/a\n"},
        {"square root", {"2", "0", "-8"}, Method::SquareRoot,
         "解方程 2x² − 8 = 0\n"
         "解：移项，得 2x² = 8\n"
         "方程两边同除以 2，得 x² = 4\n"
         "直接开平方，得 x = ±√4 = ±2\n"
         "∴ x₁ = 2，x₂ = −2\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = −4 = c/a\n"},
        {"square root, complex roots", {"3", "0", "5"}, Method::SquareRoot,
         "解方程 3x² + 5 = 0\n"
         "解：移项，得 3x² = −5\n"
         "方程两边同除以 3，得 x² = −5/3\n"
         "∵ 任何实数的平方都不小于0，而 −5/3 < 0，∴ 方程没有实数根\n"
         "在复数范围内开平方，得 x = ±√(5/3) i = ±√15 i/3\n"
         "∴ x₁ = √15 i/3 ≈ 1.29099i，x₂ = −√15 i/3 ≈ −1.29099i\n"
         "由根与系数的关系检验：x₁ + x₂ = 0 = −b/a，x₁x₂ = 5/3 = c/a\n"},
        {"a = 0: the linear equation, then what the boxes show", {"0", "2", "-4"}, Method::Transposing,
         "解方程 0x² + 2x − 4 = 0\n"
         "解：二次项系数为0，原方程不是一元二次方程，而是一元一次方程 2x − 4 = 0\n"
         "移项，得 2x = 4\n"
         "系数化为1，得 x = 4/2 = 2\n"
         "∴ 原方程的解为 x = 2\n"
         "窗口把二次项系数0换成1计算，框中显示的是方程 X² + 2X − 4 = 0 的两个根：X₁ = −1 + √5 ≈ 1.23607，X₂ = −1 − √5 ≈ −3.23607\n"},
        {"a = 0: fractions", {"0", "1/2", "-3"}, Method::Transposing,
         "解方程 0x² + x/2 − 3 = 0\n"
         "解：二次项系数为0，原方程不是一元二次方程，而是一元一次方程 x/2 − 3 = 0\n"
         "去分母，方程两边同乘 2，得 x − 6 = 0\n"
         "移项，得 x = 6\n"
         "∴ 原方程的解为 x = 6\n"
         "窗口把二次项系数0换成1计算，框中显示的是方程 X² + X/2 − 3 = 0 的两个根：X₁ = 3/2，X₂ = −2\n"},
        {"a = 0 and b = 0: no unknown left", {"0", "0", "3"}, Method::Transposing,
         "解方程 0x² + 3 = 0\n"
         "解：二次项系数和一次项系数都为0，原方程化为 3 = 0，不是一元二次方程\n"
         "这个等式不成立，∴ 方程无解\n"
         "窗口把二次项系数0换成1计算，框中显示的是方程 X² + 3 = 0 的两个根：X₁ = √3 i ≈ 1.73205i，X₂ = −√3 i ≈ −1.73205i\n"},
    };
    for (const Worked& row : rows) {
        SCOPED_TRACE(row.name);
        const Solution solution = solve(Panel::Quadratic, row.texts, row.method);
        EXPECT_EQ(solution.method, row.method);
        EXPECT_EQ(plainText(solution), row.text);
    }
}

TEST(QuadraticStepsTest, MethodsOfferedFitTheCoefficients)
{
    using enum Method;
    struct Row {
        std::vector<std::string_view> texts;
        std::vector<Method> methods;
    };
    const Row rows[] = {
        {{"2", "-4", "-1"}, {Formula, CompletingSquare}},
        {{"1", "-2", "-24"}, {Formula, CompletingSquare, Factoring}},
        {{"1", "-2", "1"}, {Formula, CompletingSquare, Factoring}},
        {{"1", "2", "5"}, {Formula, CompletingSquare}},
        {{"2", "0", "-8"}, {Formula, SquareRoot, Factoring}},
        {{"3", "0", "5"}, {Formula, SquareRoot}},
        {{"1/4", "0", "-1/9"}, {Formula, SquareRoot, Factoring}},
        // With a = 0 the equation is linear, whatever the boxes then show.
        {{"0", "", ""}, {Transposing}},
        {{"0", "2", "-4"}, {Transposing}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.texts[0]) + ", " + std::string(row.texts[1]) + ", " + std::string(row.texts[2]));
        EXPECT_EQ(methods(Panel::Quadratic, row.texts), row.methods);
    }
}

// Making the leading coefficient 1 and clearing fractions are the same step here: each
// method words it the same way.
TEST(QuadraticStepsTest, OneStepReadsTheSameInEveryMethod)
{
    const std::vector<std::string_view> texts{"0.5", "1", "-1.5"};
    const std::vector<Method> offered = methods(Panel::Quadratic, texts);
    ASSERT_EQ(offered.size(), 3U);
    for (const Method method : offered) {
        SCOPED_TRACE(std::string(methodName(method)));
        const std::string text = plainText(solve(Panel::Quadratic, texts, method));
        EXPECT_NE(text.find("\n解：方程两边同乘 2，得 x² + 2x − 3 = 0\n"), std::string::npos) << text;
    }
}

// The exact layer takes square factors out of radicands further than a step may by trial, and
// its forms are what the tool tips show: every method must end on the same text.
TEST(QuadraticStepsTest, RootsAreTheExactFormsOfTheBoxes)
{
    // The other rows cover a negative a, which swaps the order of the roots, a fraction under the
    // root, complex roots (0.1, 0.2, 0.7 is x² + 2x + 7 = 0 with Δ = −24), and coefficients some
    // sixty powers of ten apart, where doubles could not hold the exact Δ.
    const std::vector<std::vector<std::string_view>> inputs{
        {"1", "0", "-1031316053/4"}, // Δ = 1009²·1013
        {"2", "-4036", "-1018081"}, // Δ = 24·1009²
        {"-2", "4", "1"},
        {"7", "0", "-3/5"},
        {"0.1", "0.2", "0.7"},
        {"1.23456789012345678901234567891e-30", "-9.87654321098765432109876543210e30", "1.11111111111111111111111111111e-30"},
        {"3e30", "1e-30", "-7e-30"},
    };
    const std::span<const std::string_view> boxes = panels::kQuadratic.results;
    for (const auto& texts : inputs) {
        SCOPED_TRACE(std::string(texts[0]) + ", " + std::string(texts[1]) + ", " + std::string(texts[2]));
        std::vector<std::string> forms;
        for (const exact::BoxForm& box : exact::exactForms(Panel::Quadratic, texts, boxes)) {
            std::string form;
            // The boxes write a hyphen where the steps write −, which takes three bytes in UTF-8
            // and so has to be appended as a string. Going byte by byte is sound because the
            // hyphen's byte can't occur inside a multibyte character such as √.
            for (const char c : box.form)
                form += c == '-' ? std::string("−") : std::string(1, c);
            forms.push_back(form);
        }
        // Stops the test here, since forms[0] and forms[1] are read below without a further check.
        ASSERT_EQ(forms.size(), 2U);
        // Uses the offered methods rather than a fixed list, so a method newly offered for one of
        // these inputs is compared as well.
        for (const Method method : methods(Panel::Quadratic, texts)) {
            SCOPED_TRACE(std::string(methodName(method)));
            const Solution solution = solve(Panel::Quadratic, texts, method);
            ASSERT_EQ(solution.roots.size(), 2U);
            // Compared by position, so the same two roots in the opposite order would fail.
            EXPECT_EQ(plainText(solution.roots[0].value), forms[0]);
            EXPECT_EQ(plainText(solution.roots[1].value), forms[1]);
        }
    }
}

// Where a box's text misleads, one line quotes it and says what the exact values show, the
// same finding as the main window's warning; nowhere else.
TEST(QuadraticStepsTest, SaysWhereTheBoxesShowOtherValues)
{
    const struct {
        std::vector<std::string_view> texts;
        const char* line; // empty: none
    } cases[] = {
        // Cancellation in −b + √Δ.
        {{"1", "3000000", "1"}, "窗口框中显示 x₁ ≈ −0.0000003334134817，与上面的精确值不同：小数有舍入误差。"},
        // Δ = 0 exactly; the doubles make two roots of it, or complex ones.
        {{"1", "0.2", "0.01"},
         "窗口框中显示 x₁ ≈ −0.099999998682911，x₂ ≈ −0.100000001317089，但精确计算：两根相等，小数有舍入误差。"},
        {{"-20/7", "110/14", "-605/112"},
         "窗口框中显示 x₁ ≈ 1.375 + 1.47513969788129E−8 i，x₂ ≈ 1.375 − 1.47513969788129E−8 i，"
         "但精确计算：方程的根是实数根，不是虚数根。"},
        // Δ = −4·10⁻¹⁷ exactly, 0 in doubles.
        {{"1", "2", "1.00000000000000001"}, "窗口框中显示 x₁ ≈ −1.，x₂ ≈ −1.，但精确计算：方程的根是虚数根，不是实数根。"},
        // With a = 0 the boxes are the roots of X² + 3000000X + 1 = 0, and still quoted.
        {{"0", "3000000", "1"}, "窗口框中显示 X₁ ≈ −0.0000003334134817，与上面的精确值不同：小数有舍入误差。"},
        {{"1", "-2", "1"}, ""},
        {{"1", "2", "5"}, ""},
        {{"2", "-4", "-1"}, ""},
    };
    for (const auto& c : cases) {
        const std::string text = plainText(solve(Panel::Quadratic, c.texts));
        SCOPED_TRACE(text);
        const std::size_t at = text.find("窗口框中显示");
        if (*c.line == '\0') {
            EXPECT_EQ(at, std::string::npos);
        } else {
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(text.substr(at, text.find('\n', at) - at), c.line);
        }
    }
}

} // namespace
} // namespace kemvar::steps
