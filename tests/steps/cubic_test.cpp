#include "steps/steps.h"

#include "exact/values.h"
#include "panels/panels.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps {
namespace {

// With nullopt the choice is left to solve, which takes the first method that methods() lists; a
// given method is a request that holds only where it applies.
Solution cubic(std::string_view p, std::string_view q, std::optional<Method> method = std::nullopt)
{
    // Position decides meaning: p has to come before q. The array holds views, so the caller's
    // texts must outlive the call, which the string literals used here do.
    const std::array<std::string_view, 2> texts{p, q};
    return solve(Panel::Cubic, texts, method);
}

// One equation with the whole solution expected for it. The name becomes part of the googletest
// test name, so it must be unique in the table and made of ASCII letters, digits and underscores.
struct Worked {
    const char* name;
    const char* p;
    const char* q;
    // Set only where a row wants a method other than the default or names it outright. The first
    // two rows share x³ − 15x − 4 = 0: asked for angles it gets arccos, left alone it gets the
    // trial root 4.
    std::optional<Method> method;
    // Compared in full, down to the last newline. Minus signs inside the math are U+2212, while
    // the decimals after «≈» carry the ASCII hyphen, so an edit must keep the two apart.
    const char* text;
};

const Worked kWorked[] = {
    {"CasusIrreducibilisByAngles", "-15", "-4", Method::Trigonometric,
     "解方程 x³ − 15x − 4 = 0\n"
     "解：∵ p = −15，q = −4\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−4/2)² + (−15/3)³ = 4 − 125 = −121 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "用三角解法，设 r = 2√(−p/3) = 2√5\n"
     "则 cos 3θ = (3q/(2p))√(−3/p) = (2/5)√(1/5) = 2√5/25\n"
     "∴ 3θ = arccos(2√5/25)，θ = arccos(2√5/25)/3 ≈ 26.5651°\n"
     "∴ x₁ = rcos θ = 2√5cos θ = 4，x₂ = rcos(θ − 120°) = 2√5cos(θ − 120°) = −2 + √3 ≈ −0.267949，x₃ = rcos(θ − 240°) = 2√5cos(θ − 240°) = −2 − √3 ≈ −3.73205\n"},
    {"CasusIrreducibilisByTrialRoot", "-15", "-4", std::nullopt,
     "解方程 x³ − 15x − 4 = 0\n"
     "解：∵ p = −15，q = −4\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−4/2)² + (−15/3)³ = 4 − 125 = −121 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "试根：4³ − 15×4 − 4 = 0，∴ x₁ = 4 是方程的一个根\n"
     "∴ 原方程可化为 (x − 4)(x² + 4x + 1) = 0\n"
     "∴ x − 4 = 0 或 x² + 4x + 1 = 0\n"
     "对后一个方程，Δ = 4² − 4×1×1 = 12 > 0\n"
     "∴ x₂ = (−4 + 2√3)/2 = −2 + √3，x₃ = (−4 − 2√3)/2 = −2 − √3\n"
     "∴ x₁ = 4，x₂ = −2 + √3 ≈ −0.267949，x₃ = −2 − √3 ≈ −3.73205\n"},
    {"ExactAnglesWithoutRationalRoot", "-3", "1", std::nullopt,
     "解方程 x³ − 3x + 1 = 0\n"
     "解：∵ p = −3，q = 1\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (1/2)² + (−3/3)³ = 1/4 − 1 = −3/4 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "用三角解法，设 r = 2√(−p/3) = 2\n"
     "则 cos 3θ = (3q/(2p))√(−3/p) = −1/2\n"
     "∴ 3θ = arccos(−1/2) = 120°，θ = 40°\n"
     "∴ x₁ = rcos θ = 2cos 40° ≈ 1.53209，x₂ = rcos(θ − 120°) = 2cos(40° − 120°) = 2cos 80° ≈ 0.347296，x₃ = rcos(θ − 240°) = 2cos(40° − 240°) = 2cos 160° ≈ −1.87939\n"},
    {"AnglesWithDecimalsOnly", "-2", "1/3", std::nullopt,
     "解方程 x³ − 2x + 1/3 = 0\n"
     "解：∵ p = −2，q = 1/3\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (1/6)² + (−2/3)³ = 1/36 − 8/27 = −29/108 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "用三角解法，设 r = 2√(−p/3) = 2√(2/3) = 2√6/3\n"
     "则 cos 3θ = (3q/(2p))√(−3/p) = (−1/4)√(3/2) = −√6/8\n"
     "∴ 3θ = arccos(−√6/8)，θ = arccos(−√6/8)/3 ≈ 35.9432°\n"
     "∴ x₁ = rcos θ = (2√6/3)cos θ ≈ 1.32207，x₂ = rcos(θ − 120°) = (2√6/3)cos(θ − 120°) ≈ 0.169084，x₃ = rcos(θ − 240°) = (2√6/3)cos(θ − 240°) ≈ −1.49115\n"},
    {"ThreeRationalRoots", "-7", "6", std::nullopt,
     "解方程 x³ − 7x + 6 = 0\n"
     "解：∵ p = −7，q = 6\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (6/2)² + (−7/3)³ = 9 − 343/27 = −100/27 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "试根：1³ − 7×1 + 6 = 0，∴ x₁ = 1 是方程的一个根\n"
     "∴ 原方程可化为 (x − 1)(x² + x − 6) = 0\n"
     "∴ x − 1 = 0 或 x² + x − 6 = 0\n"
     "对后一个方程，Δ = 1² − 4×1×(−6) = 25 > 0\n"
     "∴ x₂ = (−1 + 5)/2 = 2，x₃ = (−1 − 5)/2 = −3\n"
     "∴ x₁ = 1，x₂ = 2，x₃ = −3\n"},
    {"FractionsClearedBeforeTrying", "-7/4", "-3/4", std::nullopt,
     "解方程 x³ − 7x/4 − 3/4 = 0\n"
     "解：∵ p = −7/4，q = −3/4\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−3/8)² + (−7/12)³ = 9/64 − 343/1728 = −25/432 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "方程两边同乘 4，得 4x³ − 7x − 3 = 0\n"
     "试根：4×(−1/2)³ − 7×(−1/2) − 3 = 0，∴ x₁ = −1/2 是方程的一个根\n"
     "∴ 原方程可化为 (2x + 1)(2x² − x − 3) = 0\n"
     "∴ 2x + 1 = 0 或 2x² − x − 3 = 0\n"
     "对后一个方程，Δ = (−1)² − 4×2×(−3) = 25 > 0\n"
     "∴ x₂ = (1 + 5)/4 = 3/2，x₃ = (1 − 5)/4 = −1\n"
     "∴ x₁ = −1/2，x₂ = 3/2，x₃ = −1\n"},
    {"TrialRootWithComplexPair", "1/4", "-1/4", std::nullopt,
     "解方程 x³ + x/4 − 1/4 = 0\n"
     "解：∵ p = 1/4，q = −1/4\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−1/8)² + (1/12)³ = 1/64 + 1/1728 = 7/432 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "方程两边同乘 4，得 4x³ + x − 1 = 0\n"
     "试根：4×(1/2)³ + 1/2 − 1 = 0，∴ x₁ = 1/2 是方程的一个根\n"
     "∴ 原方程可化为 (2x − 1)(2x² + x + 1) = 0\n"
     "∴ 2x − 1 = 0 或 2x² + x + 1 = 0\n"
     "对后一个方程，Δ = 1² − 4×2×1 = −7 < 0\n"
     "∴ x₂ = (−1 + √7 i)/4，x₃ = (−1 − √7 i)/4\n"
     "∴ x₁ = 1/2，x₂ = (−1 + √7 i)/4 ≈ −0.25 + 0.661438i，x₃ = (−1 − √7 i)/4 ≈ −0.25 − 0.661438i\n"},
    {"CardanoCubeRootsTakenApart", "6", "-20", Method::Cardano,
     "解方程 x³ + 6x − 20 = 0\n"
     "解：∵ p = 6，q = −20\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−20/2)² + (6/3)³ = 100 + 8 = 108 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "由卡尔丹公式，u = ∛(−q/2 + √D) = ∛(10 + 6√3) = 1 + √3，v = ∛(−q/2 − √D) = ∛(10 − 6√3) = 1 − √3\n"
     "∴ x₁ = u + v = ∛(10 + 6√3) + ∛(10 − 6√3) = 2\n"
     "两个虚数根为 x₂ = −(u + v)/2 + (√3/2)(u − v)i = −1 + 3i，x₃ = −(u + v)/2 − (√3/2)(u − v)i = −1 − 3i\n"},
    {"CardanoNested", "1", "1", std::nullopt,
     "解方程 x³ + x + 1 = 0\n"
     "解：∵ p = 1，q = 1\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (1/2)² + (1/3)³ = 1/4 + 1/27 = 31/108 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "由卡尔丹公式，u = ∛(−q/2 + √D) = ∛(−1/2 + √(31/108)) = ∛((−9 + √93)/18)，v = ∛(−q/2 − √D) = ∛(−1/2 − √(31/108)) = ∛((−9 − √93)/18)\n"
     "∴ x₁ = u + v = ∛((−9 + √93)/18) + ∛((−9 − √93)/18) ≈ −0.682328\n"
     "两个虚数根为 x₂ = −(u + v)/2 + (√3/2)(u − v)i ≈ 0.341164 + 1.16154i，x₃ = −(u + v)/2 − (√3/2)(u − v)i ≈ 0.341164 − 1.16154i\n"},
    {"CardanoRationalSquareRoot", "-6", "-6", std::nullopt,
     "解方程 x³ − 6x − 6 = 0\n"
     "解：∵ p = −6，q = −6\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (−6/2)² + (−6/3)³ = 9 − 8 = 1 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "由卡尔丹公式，u = ∛(−q/2 + √D) = ∛(3 + 1) = ∛4，v = ∛(−q/2 − √D) = ∛(3 − 1) = ∛2\n"
     "∴ x₁ = u + v = ∛4 + ∛2 ≈ 2.84732\n"
     "两个虚数根为 x₂ = −(u + v)/2 + (√3/2)(u − v)i ≈ −1.42366 + 0.283606i，x₃ = −(u + v)/2 − (√3/2)(u − v)i ≈ −1.42366 − 0.283606i\n"},
    // x comes out first, and x² − 4 by the difference of squares: no trial root, no Δ.
    {"CommonFactorThenDifferenceOfSquares", "-4", "0", std::nullopt,
     "解方程 x³ − 4x = 0\n"
     "解：∵ p = −4，q = 0\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (0/2)² + (−4/3)³ = −64/27 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "提公因式，得 x(x² − 4) = 0\n"
     "由平方差公式，得 x(x + 2)(x − 2) = 0\n"
     "∴ x = 0 或 x + 2 = 0 或 x − 2 = 0\n"
     "∴ x₁ = 0，x₂ = −2，x₃ = 2\n"},
    {"CommonFactorWithSurds", "-3", "0", std::nullopt,
     "解方程 x³ − 3x = 0\n"
     "解：∵ p = −3，q = 0\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (0/2)² + (−3/3)³ = −1 < 0\n"
     "∴ 方程有三个不相等的实数根\n"
     "窗口显示“No Root!”，是因为 D < 0 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。\n"
     "提公因式，得 x(x² − 3) = 0\n"
     "∴ x = 0 或 x² = 3\n"
     "∴ x₁ = 0，x₂ = √3 ≈ 1.73205，x₃ = −√3 ≈ −1.73205\n"},
    {"CommonFactorWithImaginaryPair", "3", "0", std::nullopt,
     "解方程 x³ + 3x = 0\n"
     "解：∵ p = 3，q = 0\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (0/2)² + (3/3)³ = 1 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "提公因式，得 x(x² + 3) = 0\n"
     "∴ x = 0 或 x² = −3\n"
     "∴ x₁ = 0，x₂ = √3 i ≈ 1.73205i，x₃ = −√3 i ≈ −1.73205i\n"},
    // A square quadratic factor is written as the square.
    {"TrialRootThenSquare", "-3", "2", std::nullopt,
     "解方程 x³ − 3x + 2 = 0\n"
     "解：∵ p = −3，q = 2\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (2/2)² + (−3/3)³ = 1 − 1 = 0\n"
     "∴ 方程有三个实数根，其中两个相等\n"
     "试根：(−2)³ − 3×(−2) + 2 = 0，∴ x₁ = −2 是方程的一个根\n"
     "∴ 原方程可化为 (x + 2)(x² − 2x + 1) = 0，即 (x + 2)(x − 1)² = 0\n"
     "∴ x + 2 = 0 或 x − 1 = 0\n"
     "∴ x₁ = −2，x₂ = x₃ = 1\n"},
    // The box shows −4.0000000000001 for −4: one sentence says so, quoting the box.
    {"BoxDecimalOffTheRationalRoot", "1", "68", Method::Cardano,
     "解方程 x³ + x + 68 = 0\n"
     "解：∵ p = 1，q = 68\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (68/2)² + (1/3)³ = 1156 + 1/27 = 31213/27 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "由卡尔丹公式，u = ∛(−q/2 + √D) = ∛(−34 + √(31213/27)) = ∛((−306 + 49√39)/9) = (−6 + √39)/3，v = ∛(−q/2 − √D) = ∛(−34 − √(31213/27)) = ∛((−306 − 49√39)/9) = (−6 − √39)/3\n"
     "∴ x₁ = u + v = ∛((−306 + 49√39)/9) + ∛((−306 − 49√39)/9) = −4\n"
     "两个虚数根为 x₂ = −(u + v)/2 + (√3/2)(u − v)i = 2 + √13 i ≈ 2 + 3.60555i，x₃ = −(u + v)/2 − (√3/2)(u − v)i = 2 − √13 i ≈ 2 − 3.60555i\n"
     "窗口框中显示 x₁ ≈ −4.0000000000001，与上面的精确值不同：小数有舍入误差。\n"},
    {"CardanoOneRealRoot", "3", "1", std::nullopt,
     "解方程 x³ + 3x + 1 = 0\n"
     "解：∵ p = 3，q = 1\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (1/2)² + (3/3)³ = 1/4 + 1 = 5/4 > 0\n"
     "∴ 方程有一个实数根和两个共轭虚数根\n"
     "由卡尔丹公式，u = ∛(−q/2 + √D) = ∛(−1/2 + √(5/4)) = ∛((−1 + √5)/2)，v = ∛(−q/2 − √D) = ∛(−1/2 − √(5/4)) = ∛((−1 − √5)/2)\n"
     "∴ x₁ = u + v = ∛((−1 + √5)/2) + ∛((−1 − √5)/2) ≈ −0.322185\n"
     "两个虚数根为 x₂ = −(u + v)/2 + (√3/2)(u − v)i ≈ 0.161093 + 1.75438i，x₃ = −(u + v)/2 − (√3/2)(u − v)i ≈ 0.161093 − 1.75438i\n"},
    {"DoubleRoot", "-3", "2", Method::Cardano,
     "解方程 x³ − 3x + 2 = 0\n"
     "解：∵ p = −3，q = 2\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (2/2)² + (−3/3)³ = 1 − 1 = 0\n"
     "∴ 方程有三个实数根，其中两个相等\n"
     "由卡尔丹公式，u = v = ∛(−q/2) = ∛(−1) = −1\n"
     "∴ x₁ = 2u = 3q/p = −2，x₂ = x₃ = −u = −3q/(2p) = 1\n"},
    {"TripleRoot", "0", "0", std::nullopt,
     "解方程 x³ = 0\n"
     "解：∵ p = 0，q = 0\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (0/2)² + (0/3)³ = 0\n"
     "∴ 方程有三个相等的实数根\n"
     "由卡尔丹公式，u = v = ∛(−q/2) = ∛0 = 0\n"
     "∴ x₁ = x₂ = x₃ = 0\n"},
    // The window's decimals make D a little negative here, though it is exactly 0.
    {"NoRootPrintedForADoubleRoot", "-0.27", "0.054", std::nullopt,
     "解方程 x³ − 27x/100 + 27/500 = 0\n"
     "解：∵ p = −27/100，q = 27/500\n"
     "∴ 判别式 D = (q/2)² + (p/3)³ = (27/1000)² + (−9/100)³ = 729/1000000 − 729/1000000 = 0\n"
     "∴ 方程有三个实数根，其中两个相等\n"
     "窗口用小数计算 D 时有舍入误差，所以显示“No Root!”；精确计算的结果如下。\n"
     "方程两边同乘 500，得 500x³ − 135x + 27 = 0\n"
     "试根：500×(−3/5)³ − 135×(−3/5) + 27 = 0，∴ x₁ = −3/5 是方程的一个根\n"
     "∴ 原方程可化为 (5x + 3)(100x² − 60x + 9) = 0，即 (5x + 3)(10x − 3)² = 0\n"
     "∴ 5x + 3 = 0 或 10x − 3 = 0\n"
     "∴ x₁ = −3/5，x₂ = x₃ = 3/10\n"},
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Worked.
// Without it a parameter would be printed as a dump of its bytes.
void PrintTo(const Worked& w, std::ostream* os) { *os << w.name; }

// Carries no state; it only gives the suite its parameter type.
class CubicWorked : public testing::TestWithParam<Worked> {};

TEST_P(CubicWorked, PlainText)
{
    const Worked& w = GetParam();
    const Solution s = cubic(w.p, w.q, w.method);
    EXPECT_EQ(plainText(s), w.text);
    // Equal roots keep their own entries: DoubleRoot prints x₂ = x₃ once and TripleRoot prints a
    // single value, yet both must return three roots.
    EXPECT_EQ(s.roots.size(), 3u);
}

// Naming the cases after their rows instead of their indices lets a single one be picked with a
// test filter, and keeps the names steady when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Examples, CubicWorked, testing::ValuesIn(kWorked),
                         [](const testing::TestParamInfo<Worked>& info) { return std::string(info.param.name); });

TEST(CubicSteps, MethodsThatApply)
{
    struct Row {
        const char* p;
        const char* q;
        std::vector<Method> methods;
    };
    const Row rows[] = {
        {"1", "1", {Method::Cardano}},
        {"6", "-20", {Method::TrialRoot, Method::Cardano}},
        {"-3", "2", {Method::TrialRoot, Method::Cardano}},
        {"0", "0", {Method::Cardano}},
        {"-3", "1", {Method::Trigonometric}},
        {"-15", "-4", {Method::TrialRoot, Method::Trigonometric}},
        {"5", "0", {Method::Factoring, Method::Cardano}},
        {"-4", "0", {Method::Factoring, Method::Trigonometric}},
    };
    for (const Row& row : rows) {
        const std::array<std::string_view, 2> texts{row.p, row.q};
        EXPECT_EQ(methods(Panel::Cubic, texts), row.methods) << row.p << ", " << row.q;
        // A method that does not apply falls back to the default.
        EXPECT_EQ(cubic(row.p, row.q, Method::Cramer).method, row.methods.front()) << row.p << ", " << row.q;
    }
}

// x₁ is the box's exact value, the very tree the tool tip is printed from, for every method;
// past 30 digits too.
TEST(CubicSteps, FirstRootIsTheBoxValue)
{
    const std::array<std::array<const char*, 2>, 13> inputs{{
        {"1", "1"},
        {"3", "0"},
        {"-6", "-6"},
        {"0", "-2"},
        {"0", "16"},
        {"6", "-20"},
        {"-3", "2"},
        {"0.1", "0.2"},
        {"1/3", "-1/7"},
        {"&H10", "3"},
        {"-3", "1.99999999999999999"},
        {"1.23456789012345678901234567891E30", "9.87654321098765432109876543219E-30"},
        {"-123456789012345678901234567891/987654321098765432109876543217", "2E-30"},
    }};
    for (const auto& [p, q] : inputs) {
        const std::array<std::string_view, 2> texts{p, q};
        const exact::Values values = exact::exactValues(Panel::Cubic, texts);
        ASSERT_EQ(values.boxes.size(), 1u);
        for (const Method method : methods(Panel::Cubic, texts)) {
            const Solution s = cubic(p, q, method);
            ASSERT_EQ(s.roots.size(), 3u) << p << ", " << q;
            if (values.boxes[0].kind == exact::ValueKind::Value) {
                EXPECT_EQ(s.roots[0].value, values.boxes[0].tree) << p << ", " << q << ", " << methodName(method) << ": "
                                                                  << plainText(s.roots[0].value);
            }
        }
    }
}

// Exactly, D is a little below 0 here, but the window's decimals give 0 and the box shows -2:
// that root comes first, and no «No Root!» is explained.
TEST(CubicSteps, RootTheBoxShowsComesFirst)
{
    const std::string text = plainText(cubic("-3", "1.99999999999999999"));
    EXPECT_EQ(text.find("No Root!"), std::string::npos);
    EXPECT_NE(text.find("∴ 方程有三个不相等的实数根\n"), std::string::npos);
    EXPECT_NE(text.find("∴ x₁ = rcos(θ − 240°) = 2cos(θ − 240°) ≈ −2，x₂ = rcos θ"), std::string::npos) << text;
}

} // namespace
} // namespace kemvar::steps
