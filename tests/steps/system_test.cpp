#include "steps/steps.h"

#include "exact/exact.h"
#include "panels/panels.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace kemvar::steps {
namespace {

using Boxes = std::array<std::string_view, 12>;

// One system, one method and the text expected from them. Systems are repeated across methods on
// purpose, so that the rows show each method reaching the same conclusion by its own steps.
struct Row {
    const char* name;
    // d stands on the left side, so its sign flips when the steps move it: 2, 1, 0, -5 is 2x + y −
    // 5 = 0 and becomes 2x + y = 5. Unused boxes are empty strings.
    Boxes boxes; // a, b, c, d of each equation ax + by + cz + d = 0
    Method method;
    const char* text; // the plain text, each line marked Truth::Contradiction ending in « ✗»
};

// The plain text with the contradictory lines marked, so that one string shows both.
std::string marked(const Solution& s)
{
    // Relies on plainText writing one line of text for each entry of s.lines, in the same order.
    // If an entry ever spread over two lines, the marks after it would land on the wrong lines.
    std::istringstream lines(plainText(s));
    std::string out;
    std::string text;
    // The index runs over both the text and s.lines, and the size check keeps surplus text from
    // reading past the entries. In NoSolutionElimination entries 3 and 4, 0 = 1 and the conclusion
    // drawn from it, get the mark. getline strips the newline and the body puts it back, so a
    // missing newline at the very end of the text would go unnoticed.
    for (std::size_t i = 0; std::getline(lines, text); ++i)
        out += text + (i < s.lines.size() && s.lines[i].truth == Truth::Contradiction ? " ✗" : "") + "\n";
    return out;
}

// Shared by both worked tests. It uses EXPECT rather than ASSERT, so a failing row doesn't keep
// the later rows from running, and the trace tells which row failed.
void expectWorked(const Row& row)
{
    SCOPED_TRACE(row.name);
    const Solution s = solve(Panel::System, row.boxes, row.method);
    // Has to hold even where the text changes method: InfiniteCramer finishes by elimination, yet
    // the solution must still report Cramer.
    EXPECT_EQ(s.method, row.method);
    EXPECT_EQ(marked(s), row.text);
}

// Two equations (no z anywhere): 2x + y = 5, x − y = 1; parallel lines, which
// have no solution; one line twice, which has infinitely many; fractions and
// decimals, whose denominators are cleared and whose decimals follow «≈».
TEST(SystemStepsTest, TwoUnknowns)
{
    const Row rows[] = {
        {"UniqueElimination", {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""}, Method::Elimination,
         R"(解方程组 {2x + y − 5 = 0，x − y − 1 = 0}
解：移项，得 {2x + y = 5 ①，x − y = 1 ②}
① + ②，得 3x = 6
解得 x = 2
把 x = 2 代入②，得 2 − y = 1
解得 y = 1
∴ 原方程组的解为 {x = 2，y = 1}
)"},
        {"UniqueSubstitution", {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""}, Method::Substitution,
         R"(解方程组 {2x + y − 5 = 0，x − y − 1 = 0}
解：移项，得 {2x + y = 5 ①，x − y = 1 ②}
由①，得 y = 5 − 2x ③
把③代入②，得 x − (5 − 2x) = 1
整理，得 3x = 6
解得 x = 2
把 x = 2 代入③，得 y = 5 − 2×2 = 1
∴ 原方程组的解为 {x = 2，y = 1}
)"},
        {"UniqueCramer", {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""}, Method::Cramer,
         R"(解方程组 {2x + y − 5 = 0，x − y − 1 = 0}
解：移项，得 {2x + y = 5 ①，x − y = 1 ②}
D = |2 1; 1 −1| = 2×(−1) − 1×1 = −3
D_x = |5 1; 1 −1| = 5×(−1) − 1×1 = −6
D_y = |2 5; 1 1| = 2×1 − 1×5 = −3
∵ D ≠ 0，∴ x = D_x/D = −6/(−3) = 2，y = D_y/D = −3/(−3) = 1
∴ 原方程组的解为 {x = 2，y = 1}
)"},
        {"NoSolutionElimination", {"1", "2", "0", "-3", "2", "4", "0", "-5", "", "", "", ""}, Method::Elimination,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 5 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 5 ②}
①×2，得 2x + 4y = 6 ③
③ − ②，得 0 = 1 ✗
∵ 0 = 1 不成立，∴ 原方程组无解 ✗
)"},
        {"NoSolutionSubstitution", {"1", "2", "0", "-3", "2", "4", "0", "-5", "", "", "", ""}, Method::Substitution,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 5 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 5 ②}
由①，得 x = 3 − 2y ③
把③代入②，得 2(3 − 2y) + 4y = 5 ✗
整理，得 0 = −1 ✗
∵ 0 = −1 不成立，∴ 原方程组无解 ✗
)"},
        {"NoSolutionCramer", {"1", "2", "0", "-3", "2", "4", "0", "-5", "", "", "", ""}, Method::Cramer,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 5 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 5 ②}
D = |1 2; 2 4| = 1×4 − 2×2 = 0
D_x = |3 2; 5 4| = 3×4 − 5×2 = 2
D_y = |1 3; 2 5| = 1×5 − 2×3 = −1
∵ D = 0，D_x ≠ 0，∴ 原方程组无解
)"},
        {"InfiniteElimination", {"1", "2", "0", "-3", "2", "4", "0", "-6", "", "", "", ""}, Method::Elimination,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 6 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 6 ②}
①×2，得 2x + 4y = 6 ③
③ − ②，得 0 = 0
∵ 0 = 0 恒成立，∴ 原方程组有无数个解
令 y = t（t 为任意实数）
把 y = t 代入①，得 x + 2t = 3
解得 x = 3 − 2t
∴ 原方程组的解为 {x = 3 − 2t，y = t}（t 为任意实数）
窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。
)"},
        {"InfiniteSubstitution", {"1", "2", "0", "-3", "2", "4", "0", "-6", "", "", "", ""}, Method::Substitution,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 6 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 6 ②}
由①，得 x = 3 − 2y ③
把③代入②，得 2(3 − 2y) + 4y = 6
整理，得 0 = 0
∵ 0 = 0 恒成立，∴ 原方程组有无数个解
令 y = t（t 为任意实数）
把 y = t 代入③，得 x = 3 − 2t
∴ 原方程组的解为 {x = 3 − 2t，y = t}（t 为任意实数）
窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。
)"},
        {"InfiniteCramer", {"1", "2", "0", "-3", "2", "4", "0", "-6", "", "", "", ""}, Method::Cramer,
         R"(解方程组 {x + 2y − 3 = 0，2x + 4y − 6 = 0}
解：移项，得 {x + 2y = 3 ①，2x + 4y = 6 ②}
D = |1 2; 2 4| = 1×4 − 2×2 = 0
D_x = |3 2; 6 4| = 3×4 − 6×2 = 0
D_y = |1 3; 2 6| = 1×6 − 2×3 = 0
∵ D = D_x = D_y = 0，∴ 克拉默法则不能判断解的情况，下面用加减消元法
①×2，得 2x + 4y = 6 ③
③ − ②，得 0 = 0
∵ 0 = 0 恒成立，∴ 原方程组有无数个解
令 y = t（t 为任意实数）
把 y = t 代入①，得 x + 2t = 3
解得 x = 3 − 2t
∴ 原方程组的解为 {x = 3 − 2t，y = t}（t 为任意实数）
窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。
)"},
        {"FractionsElimination", {"1/2", "1/3", "0", "-1", "0.2", "-1", "0", "0.5", "", "", "", ""}, Method::Elimination,
         R"(解方程组 {(1/2)x + (1/3)y − 1 = 0，(1/5)x − y + 1/2 = 0}
解：移项，得 {(1/2)x + (1/3)y = 1，(1/5)x − y = −1/2}
去分母，得 {3x + 2y = 6 ①，2x − 10y = −5 ②}
①×5，得 15x + 10y = 30 ③
③ + ②，得 17x = 25
解得 x = 25/17
把 x = 25/17 代入①，得 3×25/17 + 2y = 6
解得 y = 27/34
∴ 原方程组的解为 {x = 25/17 ≈ 1.47059，y = 27/34 ≈ 0.794118}
)"},
        {"FractionsSubstitution", {"1/2", "1/3", "0", "-1", "0.2", "-1", "0", "0.5", "", "", "", ""}, Method::Substitution,
         R"(解方程组 {(1/2)x + (1/3)y − 1 = 0，(1/5)x − y + 1/2 = 0}
解：移项，得 {(1/2)x + (1/3)y = 1，(1/5)x − y = −1/2}
去分母，得 {3x + 2y = 6 ①，2x − 10y = −5 ②}
由①，得 y = (6 − 3x)/2 ③
把③代入②，得 2x − 10×(6 − 3x)/2 = −5
整理，得 17x = 25
解得 x = 25/17
把 x = 25/17 代入③，得 y = (6 − 3×25/17)/2 = 27/34
∴ 原方程组的解为 {x = 25/17 ≈ 1.47059，y = 27/34 ≈ 0.794118}
)"},
    };
    for (const Row& row : rows)
        expectWorked(row);
}

// Three equations: a unique solution; D = 0 with no solution (D_x ≠ 0); D = 0
// with infinitely many, where every determinant is 0 and elimination decides;
// a1 = 0, which the window refuses until the equations are reordered; a blank
// third equation.
TEST(SystemStepsTest, ThreeUnknowns)
{
    const Row rows[] = {
        {"UniqueElimination", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "1", "2", "-1", "-2"}, Method::Elimination,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，x + 2y − z − 2 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，x + 2y − z = 2 ③}
② − ①，得 x − 2y = −3 ④
① + ③，得 2x + 3y = 8 ⑤
④×2，得 2x − 4y = −6 ⑥
⑤ − ⑥，得 7y = 14
解得 y = 2
把 y = 2 代入④，得 x − 2×2 = −3
解得 x = 1
把 x = 1，y = 2 代入①，得 1 + 2 + z = 6
解得 z = 3
∴ 原方程组的解为 {x = 1，y = 2，z = 3}
)"},
        {"UniqueCramer", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "1", "2", "-1", "-2"}, Method::Cramer,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，x + 2y − z − 2 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，x + 2y − z = 2 ③}
D = |1 1 1; 2 −1 1; 1 2 −1| = 1×(−1)×(−1) + 1×1×1 + 1×2×2 − 1×(−1)×1 − 1×2×(−1) − 1×1×2 = 7
D_x = |6 1 1; 3 −1 1; 2 2 −1| = 6×(−1)×(−1) + 1×1×2 + 1×3×2 − 1×(−1)×2 − 1×3×(−1) − 6×1×2 = 7
D_y = |1 6 1; 2 3 1; 1 2 −1| = 1×3×(−1) + 6×1×1 + 1×2×2 − 1×3×1 − 6×2×(−1) − 1×1×2 = 14
D_z = |1 1 6; 2 −1 3; 1 2 2| = 1×(−1)×2 + 1×3×1 + 6×2×2 − 6×(−1)×1 − 1×2×2 − 1×3×2 = 21
∵ D ≠ 0，∴ x = D_x/D = 7/7 = 1，y = D_y/D = 14/7 = 2，z = D_z/D = 21/7 = 3
∴ 原方程组的解为 {x = 1，y = 2，z = 3}
)"},
        {"NoSolutionElimination", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-8"}, Method::Elimination,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，3x + 2z − 8 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，3x + 2z = 8 ③}
① + ②，得 3x + 2z = 9 ④
③ − ④，得 0 = −1 ✗
∵ 0 = −1 不成立，∴ 原方程组无解 ✗
)"},
        {"NoSolutionCramer", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-8"}, Method::Cramer,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，3x + 2z − 8 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，3x + 2z = 8 ③}
D = |1 1 1; 2 −1 1; 3 0 2| = 1×(−1)×2 + 1×1×3 + 1×2×0 − 1×(−1)×3 − 1×2×2 − 1×1×0 = 0
D_x = |6 1 1; 3 −1 1; 8 0 2| = 6×(−1)×2 + 1×1×8 + 1×3×0 − 1×(−1)×8 − 1×3×2 − 6×1×0 = −2
D_y = |1 6 1; 2 3 1; 3 8 2| = 1×3×2 + 6×1×3 + 1×2×8 − 1×3×3 − 6×2×2 − 1×1×8 = −1
D_z = |1 1 6; 2 −1 3; 3 0 8| = 1×(−1)×8 + 1×3×3 + 6×2×0 − 6×(−1)×3 − 1×2×8 − 1×3×0 = 3
∵ D = 0，D_x ≠ 0，∴ 原方程组无解
)"},
        {"InfiniteElimination", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-9"}, Method::Elimination,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，3x + 2z − 9 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，3x + 2z = 9 ③}
① + ②，得 3x + 2z = 9 ④
③ − ④，得 0 = 0
∵ 0 = 0 恒成立，∴ 原方程组有无数个解
令 x = t（t 为任意实数）
把 x = t 代入③，得 3t + 2z = 9
解得 z = (9 − 3t)/2
把 x = t，z = (9 − 3t)/2 代入①，得 t + y + (9 − 3t)/2 = 6
解得 y = (t + 3)/2
∴ 原方程组的解为 {x = t，y = (t + 3)/2，z = (9 − 3t)/2}（t 为任意实数）
)"},
        {"InfiniteCramer", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-9"}, Method::Cramer,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，3x + 2z − 9 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，3x + 2z = 9 ③}
D = |1 1 1; 2 −1 1; 3 0 2| = 1×(−1)×2 + 1×1×3 + 1×2×0 − 1×(−1)×3 − 1×2×2 − 1×1×0 = 0
D_x = |6 1 1; 3 −1 1; 9 0 2| = 6×(−1)×2 + 1×1×9 + 1×3×0 − 1×(−1)×9 − 1×3×2 − 6×1×0 = 0
D_y = |1 6 1; 2 3 1; 3 9 2| = 1×3×2 + 6×1×3 + 1×2×9 − 1×3×3 − 6×2×2 − 1×1×9 = 0
D_z = |1 1 6; 2 −1 3; 3 0 9| = 1×(−1)×9 + 1×3×3 + 6×2×0 − 6×(−1)×3 − 1×2×9 − 1×3×0 = 0
∵ D = D_x = D_y = D_z = 0，∴ 克拉默法则不能判断解的情况，下面用加减消元法
① + ②，得 3x + 2z = 9 ④
③ − ④，得 0 = 0
∵ 0 = 0 恒成立，∴ 原方程组有无数个解
令 x = t（t 为任意实数）
把 x = t 代入③，得 3t + 2z = 9
解得 z = (9 − 3t)/2
把 x = t，z = (9 − 3t)/2 代入①，得 t + y + (9 − 3t)/2 = 6
解得 y = (t + 3)/2
∴ 原方程组的解为 {x = t，y = (t + 3)/2，z = (9 − 3t)/2}（t 为任意实数）
)"},
        {"FirstXZeroElimination", {"0", "1", "1", "-5", "1", "0", "1", "-4", "1", "1", "0", "-3"}, Method::Elimination,
         R"(解方程组 {y + z − 5 = 0，x + z − 4 = 0，x + y − 3 = 0}
解：移项，得 {y + z = 5 ①，x + z = 4 ②，x + y = 3 ③}
② − ①，得 x − y = −1 ④
③ + ④，得 2x = 2
解得 x = 1
把 x = 1 代入④，得 1 − y = −1
解得 y = 2
把 x = 1 代入②，得 1 + z = 4
解得 z = 3
∴ 原方程组的解为 {x = 1，y = 2，z = 3}
)"},
        {"BlankRowElimination", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "", "", "", ""}, Method::Elimination,
         R"(解方程组 {x + y + z − 6 = 0，2x − y + z − 3 = 0，0 = 0}
解：移项，得 {x + y + z = 6 ①，2x − y + z = 3 ②，0 = 0 ③}
③ 恒成立，去掉这个方程
② − ①，得 x − 2y = −3 ④
剩下的方程比未知数少，且没有矛盾，∴ 原方程组有无数个解
令 y = t（t 为任意实数）
把 y = t 代入④，得 x − 2t = −3
解得 x = 2t − 3
把 x = 2t − 3，y = t 代入①，得 (2t − 3) + t + z = 6
解得 z = 9 − 3t
∴ 原方程组的解为 {x = 2t − 3，y = t，z = 9 − 3t}（t 为任意实数）
)"},
    };
    for (const Row& row : rows)
        expectWorked(row);
}

// Every solution restates the system as typed, then labels the equations, with the
// constants moved and the denominators cleared where there are any.
TEST(SystemStepsTest, Opening)
{
    const struct {
        Boxes boxes;
        const char* opening; // the first two lines
    } cases[] = {
        {{"1", "1", "0", "0", "1", "-1", "0", "0"}, "解方程组 {x + y = 0，x − y = 0}\n解：原方程组为 {x + y = 0 ①，x − y = 0 ②}\n"},
        {{"0.5", "1", "0", "0", "1", "-1", "0", "0"},
         "解方程组 {(1/2)x + y = 0，x − y = 0}\n解：去分母，得 {x + 2y = 0 ①，x − y = 0 ②}\n"},
        {{"2", "1", "0", "-5", "1", "-1", "0", "-1"},
         "解方程组 {2x + y − 5 = 0，x − y − 1 = 0}\n解：移项，得 {2x + y = 5 ①，x − y = 1 ②}\n"},
        {{"0", "0", "0", "5", "1", "1", "0", "-2"}, "解方程组 {5 = 0，x + y − 2 = 0} ✗\n解：移项，得 {0 = −5 ①，x + y = 2 ②} ✗\n"},
    };
    for (const auto& c : cases) {
        for (const Method method : methods(Panel::System, c.boxes)) {
            const std::string text = marked(solve(Panel::System, c.boxes, method));
            EXPECT_TRUE(text.starts_with(c.opening)) << text;
        }
    }
}

// «≈» only after a value that is not a short decimal, six significant digits from the
// exact value, however the box writes it.
TEST(SystemStepsTest, Approximations)
{
    const struct {
        Boxes boxes;
        const char* closing;
    } cases[] = {
        {{"2", "0", "0", "-1", "0", "8", "0", "-1"}, "∴ 原方程组的解为 {x = 1/2，y = 1/8}\n"},
        {{"3", "0", "0", "1", "0", "7", "0", "-1000000"}, "∴ 原方程组的解为 {x = −1/3 ≈ −0.333333，y = 1000000/7 ≈ 142857}\n"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(plainText(solve(Panel::System, c.boxes)).ends_with(c.closing)) << plainText(solve(Panel::System, c.boxes));
}

// Infinitely many solutions end on the general solution, with as many parameters as the
// equations leave free; with two unknowns the window's D = 0 message, which says «无解»,
// gets one sentence of its own. Without that message (X missing everywhere, or three
// unknowns, whose message says both) there is none.
TEST(SystemStepsTest, GeneralSolution)
{
    constexpr std::string_view kWindowNote =
        "窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。\n";
    struct Case {
        const char* name;
        Boxes boxes;
        const char* tail; // the plain text's last lines
        bool windowNote;
    };
    const Case cases[] = {
        // The lines before go by ① or by ③, as the method has it (see TwoUnknowns).
        {"OneLineTwice", {"1", "1", "0", "-1", "2", "2", "0", "-2", "", "", "", ""},
         "∴ 原方程组的解为 {x = t，y = 1 − t}（t 为任意实数）\n",
         true},
        {"NoX", {"0", "1", "0", "-1", "0", "2", "0", "-2", "", "", "", ""},
         "令 x = t（t 为任意实数）\n∴ 原方程组的解为 {x = t，y = 1}（t 为任意实数）\n", false},
        {"NothingTyped", {"0", "0", "0", "0", "0", "0", "0", "0", "", "", "", ""},
         "令 x = s，y = t（s，t 为任意实数）\n∴ 原方程组的解为 {x = s，y = t}（s，t 为任意实数）\n", false},
        {"ThreeRankTwo", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-9"},
         "∴ 原方程组的解为 {x = t，y = (t + 3)/2，z = (9 − 3t)/2}（t 为任意实数）\n", false},
        {"ThreeRankOne", {"1", "1", "1", "-1", "2", "2", "2", "-2", "-3", "-3", "-3", "3"},
         "令 x = s，y = t（s，t 为任意实数）\n把 x = s，y = t 代入①，得 s + t + z = 1\n解得 z = 1 − s − t\n"
         "∴ 原方程组的解为 {x = s，y = t，z = 1 − s − t}（s，t 为任意实数）\n",
         false},
    };
    for (const Case& c : cases) {
        for (const Method method : methods(Panel::System, c.boxes)) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(methodName(method)));
            const Solution s = solve(Panel::System, c.boxes, method);
            const std::string text = plainText(s);
            const std::string tail = std::string(c.tail) + std::string(c.windowNote ? kWindowNote : "");
            EXPECT_TRUE(text.ends_with(tail)) << text;
            EXPECT_TRUE(s.roots.empty());
            EXPECT_FALSE(s.general.empty());
        }
    }
    // No solution: neither a general solution nor the sentence.
    const Solution none = solve(Panel::System, Boxes{"1", "1", "0", "-1", "2", "2", "0", "-3"});
    EXPECT_TRUE(none.general.empty());
    EXPECT_EQ(plainText(none).find("窗口"), std::string::npos);
}

// A negative value put in for an unknown goes in parentheses, after a sign or a ×.
TEST(SystemStepsTest, SubstitutedNegativesInParentheses)
{
    const struct {
        Boxes boxes;
        const char* line;
    } cases[] = {
        {{"0", "1", "0", "2", "1", "-1", "0", "0"}, "把③代入②，得 x − (−2) = 0\n"},
        {{"7", "4", "0", "0", "-14", "-8", "0", "2"}, "把③代入②，得 −14x − 8×(−7x/4) = −2\n"},
        {{"4", "7", "0", "0", "-14", "-8", "0", "2"}, "把③代入②，得 −14×(−7y/4) − 8y = −2\n"},
        {{"4", "7", "0", "0", "-14", "-8", "0", "2"}, "把 y = −4/33 代入③，得 x = −7×(−4/33)/4 = 7/33\n"},
    };
    for (const auto& c : cases)
        EXPECT_NE(plainText(solve(Panel::System, c.boxes, Method::Substitution)).find(c.line), std::string::npos) << c.line;
}

TEST(SystemStepsTest, MethodsFollowTheUnknowns)
{
    // The order matters, as the lists are compared element by element. Elimination comes first in
    // both and is also what solve picks when no method is given.
    const Method two[] = {Method::Elimination, Method::Substitution, Method::Cramer};
    const Method three[] = {Method::Elimination, Method::Cramer};
    struct Case {
        const char* name;
        Boxes boxes;
        // A view of two or three above, not a copy, so those arrays must outlive the table.
        std::span<const Method> methods;
    };
    // What counts is whether any equation has a z. The third row 7, 7, 0, 7 has x and y but no z,
    // so the system still gets the methods for two unknowns, while a lone z in the third equation
    // is enough to rule out Substitution. The last row is used again by its index after the loop,
    // so new rows should not push it from position 3.
    const Case cases[] = {
        {"NoZ", {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""}, two},
        {"NoZThirdRowIgnored", {"2", "1", "0", "-5", "1", "-1", "0", "-1", "7", "7", "0", "7"}, two},
        {"ZInTheThirdOnly", {"1", "1", "0", "-2", "1", "-1", "0", "0", "0", "0", "1", "-3"}, three},
        {"ThreeUnknowns", {"1", "1", "1", "-6", "2", "-1", "1", "-3", "1", "2", "-1", "-2"}, three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::span has no equality operator, hence the copy into a vector.
        EXPECT_EQ(methods(Panel::System, c.boxes), std::vector<Method>(c.methods.begin(), c.methods.end()));
        EXPECT_EQ(solve(Panel::System, c.boxes).method, Method::Elimination);
    }
    // Substitution is for two unknowns only; asked for three, the default answers.
    EXPECT_EQ(solve(Panel::System, cases[3].boxes, Method::Substitution).method, Method::Elimination);
}

// Whatever the method, the solution closes on the exact layer's values, and on
// none where that layer has no unique solution.
TEST(SystemStepsTest, RootsAreTheExactForms)
{
    // The first three systems have two unknowns, and the third mixes an exponent, a fraction and a
    // zero coefficient. The fourth and the last have no solution. The others have three unknowns,
    // one of them with a1 = 0, which must still give roots although the window's own decimals are
    // refused.
    const Boxes cases[] = {
        {"2", "1", "0", "-5", "1", "-1", "0", "-1", "", "", "", ""},
        {"1/2", "1/3", "0", "-1", "0.2", "-1", "0", "0.5", "", "", "", ""},
        {"-3", "7", "0", "1e-5", "4", "0", "0", "-2/3", "", "", "", ""},
        {"1", "2", "0", "-3", "2", "4", "0", "-5", "", "", "", ""},
        {"0", "1", "1", "-5", "1", "0", "1", "-4", "1", "1", "0", "-3"},
        {"2", "-3", "5", "-0.25", "-7", "1", "1", "8", "3", "0", "-4", "1/7"},
        {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-8"},
    };
    for (const Boxes& boxes : cases) {
        // Shows a, b and d of the first equation, which is enough to tell these rows apart. A new
        // row should differ in one of them.
        SCOPED_TRACE(std::string(boxes[0]) + " " + std::string(boxes[1]) + " " + std::string(boxes[3]));
        // Worked out once per system, because the exact values don't depend on the method.
        const std::vector<exact::BoxForm> forms = exact::exactForms(Panel::System, boxes, panels::kSystem.results);
        for (const Method method : methods(Panel::System, boxes)) {
            const Solution s = solve(Panel::System, boxes, method);
            // The exact layer puts this message in the first result instead of a value. There is
            // then nothing to compare, but each method must still leave roots empty rather than
            // hold a partial answer.
            if (forms.front().form == exact::kNoUniqueSolution) {
                EXPECT_TRUE(s.roots.empty());
                continue;
            }
            // The third form is z, and it is empty when the system has only two unknowns. The
            // count must be right before the loop, which uses i on both lists, so a mismatch ends
            // the test.
            ASSERT_EQ(s.roots.size(), forms[2].form.empty() ? 2U : 3U);
            for (std::size_t i = 0; i < s.roots.size(); ++i) {
                std::string root = plainText(s.roots[i].value);
                // The steps write − where the boxes write a hyphen. Replacing just the front is
                // enough, because a linear system with rational coefficients has rational roots,
                // whose one sign leads: −1/2 becomes -1/2. The length comes from string_view
                // because the sign is three bytes long.
                if (root.starts_with("−"))
                    root.replace(0, std::string_view("−").size(), "-");
                EXPECT_EQ(root, forms[i].form);
            }
        }
    }
}


// Where the window's boxes show other values than the exact ones, one line says so and
// quotes them, and only there. x + y = 2 and x + (1 + 10⁻¹⁵)y = 2 + 10⁻¹⁵: exactly
// x = y = 1, the window's doubles give 1.2 and 0.8; 0.1x + 0.3y = 1 and 0.3x + 0.9y = 3:
// D = 0 exactly, not in doubles.
TEST(SystemStepsTest, SaysWhenTheBoxesAreOffTheExactSolution)
{
    const struct {
        std::vector<std::string_view> boxes;
        const char* line; // empty: none
    } cases[] = {
        {{"1", "1", "", "-2", "1", "1.000000000000001", "", "-2.000000000000001"},
         "窗口框中显示 x ≈ 1.2，y ≈ 0.8，与上面的精确值不同：小数有舍入误差。"},
        {{"0.1", "0.3", "", "-1", "0.3", "0.9", "", "-3"}, "窗口框中显示 x ≈ 8.，y ≈ 4.，但精确计算：方程组无唯一解。"},
        {{"2", "1", "", "-5", "1", "-1", "", "-1"}, ""},
        {{"1", "2", "3", "-6", "2", "4.0000000001", "6", "-12", "3", "6", "9.0000001", "-18"}, ""},
    };
    for (const auto& c : cases) {
        const std::string text = plainText(solve(Panel::System, c.boxes));
        const std::size_t at = text.find("窗口框中显示");
        SCOPED_TRACE(text);
        if (*c.line == '\0') {
            EXPECT_EQ(at, std::string::npos);
        } else {
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(text.substr(at), std::string(c.line) + "\n");
        }
    }
}

} // namespace
} // namespace kemvar::steps
