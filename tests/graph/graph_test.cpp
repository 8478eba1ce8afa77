#include "graph/graph.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kemvar::graph {
namespace {

struct Case {
    const char* name;
    Panel panel;
    std::vector<std::string_view> texts;
    // Lines of the plain text that must be there, in order.
    std::vector<std::string> lines;
    bool drawn = true;
};

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

const Case kCases[] = {
    {"two_rational_roots", Panel::Quadratic, {"1", "-2", "-3"},
     {"二次函数 y = x² − 2x − 3 的图像是抛物线，a > 0，开口向上。", "顶点是 (1, −4)，对称轴是直线 x = 1。",
      "与 y 轴交于点 (0, −3)，它关于对称轴的对称点是 (2, −3)。",
      "Δ > 0，抛物线与 x 轴有两个交点 (−1, 0)、(3, 0)，方程有两个不相等的实数根。",
      "x² − 2x − 3 > 0 的解集为 {x | x < −1 或 x > 3}", "x² − 2x − 3 < 0 的解集为 {x | −1 < x < 3}",
      "x² − 2x − 3 ≥ 0 的解集为 {x | x ≤ −1 或 x ≥ 3}", "x² − 2x − 3 ≤ 0 的解集为 {x | −1 ≤ x ≤ 3}"}},
    {"surd_roots", Panel::Quadratic, {"2", "-4", "-1"},
     {"顶点是 (1, −3)，对称轴是直线 x = 1。",
      "Δ > 0，抛物线与 x 轴有两个交点 ((2 − √6)/2, 0)、((2 + √6)/2, 0)，方程有两个不相等的实数根。"}},
    {"touching", Panel::Quadratic, {"1", "-4", "4"},
     {"Δ = 0，顶点在 x 轴上，抛物线与 x 轴只有一个公共点 (2, 0)，方程有两个相等的实数根。",
      "x² − 4x + 4 > 0 的解集为 {x | x ≠ 2}", "x² − 4x + 4 < 0 的解集为 ∅", "x² − 4x + 4 ≥ 0 的解集为 R",
      "x² − 4x + 4 ≤ 0 的解集为 {2}"}},
    {"no_crossing", Panel::Quadratic, {"1", "1", "1"},
     {"顶点是 (−1/2, 3/4)，对称轴是直线 x = −1/2。", "Δ < 0，抛物线与 x 轴没有公共点，方程没有实数根。",
      "x² + x + 1 > 0 的解集为 R", "x² + x + 1 < 0 的解集为 ∅"}},
    {"opening_down", Panel::Quadratic, {"-1", "2", "3"},
     {"二次函数 y = −x² + 2x + 3 的图像是抛物线，a < 0，开口向下。",
      "−x² + 2x + 3 > 0 的解集为 {x | −1 < x < 3}", "−x² + 2x + 3 < 0 的解集为 {x | x < −1 或 x > 3}"}},
    {"leading_zero", Panel::Quadratic, {"", "2", "-4"},
     {"a = 0：输入的方程是 2x − 4 = 0，不是一元二次方程；窗口按 a = 1 计算，解的是 x² + 2x − 4 = 0。图中两条都画出。",
      "输入的方程对应直线 y = 2x − 4，它与 x 轴交于点 (2, 0)。"}},
    {"cubic_three_angles", Panel::Cubic, {"-3", "1"},
     {"p < 0：x = −1 时取极大值 3，x = 1 时取极小值 −1。",
      "极大值与极小值异号，图像与 x 轴有三个交点，方程有三个不相等的实数根。",
      "图像与 x 轴交点的横坐标：x₁ = 2cos 160°，x₂ = 2cos 80°，x₃ = 2cos 40°"}},
    {"cubic_rational_roots", Panel::Cubic, {"-7", "6"},
     {"图像与 x 轴交点的横坐标：x₁ = −3，x₂ = 1，x₃ = 2"}},
    {"cubic_surd_extrema", Panel::Cubic, {"-2", "1"},
     {"p < 0：x = −√6/3 时取极大值 (9 + 4√6)/9，x = √6/3 时取极小值 (9 − 4√6)/9。",
      "图像与 x 轴交点的横坐标：x₁ = (−1 − √5)/2，x₂ = (−1 + √5)/2，x₃ = 1"}},
    {"cubic_double_root", Panel::Cubic, {"-3", "2"},
     {"有一个极值为 0，图像在那里与 x 轴相切，方程有一个二重根和另一个实数根。",
      "图像与 x 轴交点的横坐标：x₁ = −2，x₂ = 1"}},
    {"cubic_rising", Panel::Cubic, {"3", "1"},
     {"p ≥ 0：函数单调递增，没有极值，图像与 x 轴只有一个交点，方程只有一个实数根。",
      "图像与 x 轴交点的横坐标：x = ∛((−1 + √5)/2) + ∛((−1 − √5)/2)"}},
    {"linear", Panel::Linear, {"2", "-3"},
     {"一次函数 y = 2x − 3 的图像是一条直线，与 x 轴交于点 (3/2, 0)，与 y 轴交于点 (0, −3)。",
      "直线与 x 轴交点的横坐标就是方程的解 x = 3/2。"}},
    {"linear_flat", Panel::Linear, {"0", "5"},
     {"a = 0 时 y = 5 的图像是平行于 x 轴的直线，与 y 轴交于点 (0, 5)。", "它与 x 轴没有公共点，所以方程 5 = 0 没有解。"}},
    {"linear_axis", Panel::Linear, {"0", "0"}, {"它就是 x 轴本身，所以任何实数都是方程 0 = 0 的解。"}},
    {"system_crossing", Panel::System, {"1", "1", "", "-3", "1", "-1", "", "-1"},
     {"直线 y = −x + 3 与直线 y = x − 1 交于点 (2, 1)，交点的坐标就是方程组的解。"}},
    {"system_vertical", Panel::System, {"2", "", "", "-4", "1", "-1", "", ""},
     {"直线 x = 2 与直线 y = x 交于点 (2, 2)，交点的坐标就是方程组的解。"}},
    {"system_parallel", Panel::System, {"1", "1", "", "-3", "2", "2", "", "-5"},
     {"直线 y = −x + 3 与直线 y = −x + 5/2 平行，没有公共点，所以方程组无解。"}},
    {"system_same", Panel::System, {"1", "1", "", "-3", "2", "2", "", "-6"},
     {"两个方程表示同一条直线 y = −x + 3，直线上每个点的坐标都是方程组的解，所以方程组有无数个解。"}},
    {"system_no_line", Panel::System, {"0", "0", "", "1", "1", "1", "", "1"},
     {"第 1 个方程中 x、y 的系数都是 0，它不表示直线，这里不作图。"}, false},
    {"system_three", Panel::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1"},
     {"三元一次方程组的每个方程表示空间中的一个平面，平面直角坐标系里画不出来，这里不作图。"}, false},
    {"zero_denominator", Panel::Quadratic, {"1/0", "1", "1"}, {"分母不能为0，这里不作图。"}, false},
    {"past_size_rule", Panel::Cubic, {"1E40", "1"}, {"系数超出精确计算的范围，这里不作图。"}, false},
    {"scales_apart", Panel::Quadratic, {"1E-30", "1E30", "1"},
     {"这些点的坐标大小相差太悬殊，画在一张图里看不清，这里不作图。"}, false},
};

class Texts : public testing::TestWithParam<Case> {};

TEST_P(Texts, SaysWhatTheTextbookSays)
{
    const Case& c = GetParam();
    const Graph g = graph(c.panel, c.texts);
    const std::vector<std::string> got = splitLines(plainText(g));
    auto at = got.begin();
    for (const std::string& wanted : c.lines) {
        const auto found = std::find(at, got.end(), wanted);
        ASSERT_NE(found, got.end()) << "missing or out of order: " << wanted << "\n" << plainText(g);
        at = found + 1;
    }
    EXPECT_EQ(!g.curves.empty(), c.drawn);
    if (!c.drawn) {
        EXPECT_TRUE(g.points.empty());
        EXPECT_EQ(got.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Graph, Texts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Graph, PointLabelsCarryExactCoordinates)
{
    const Graph g = graph(Panel::Quadratic, std::vector<std::string_view>{"2", "-4", "-1"});
    std::vector<std::string> labels;
    for (const Point& p : g.points)
        labels.push_back(plainText(p.label()));
    EXPECT_EQ(labels, (std::vector<std::string>{"(1, −3)", "(0, −1)", "(2, −1)", "((2 − √6)/2, 0)", "((2 + √6)/2, 0)"}));
}

TEST(Graph, TwoLinesAndTheTypedLineAreSeparateCurves)
{
    EXPECT_EQ(graph(Panel::System, std::vector<std::string_view>{"1", "1", "", "-3", "2", "2", "", "-5"}).curves.size(), 2u);
    EXPECT_EQ(graph(Panel::System, std::vector<std::string_view>{"1", "1", "", "-3", "2", "2", "", "-6"}).curves.size(), 1u);
    EXPECT_EQ(graph(Panel::Quadratic, std::vector<std::string_view>{"0", "2", "-4"}).curves.size(), 2u);
}

TEST(Sample, StaysOnTheCurveWithinBoundedWork)
{
    struct Row {
        const char* name;
        Curve curve;
        Box box;
    };
    Curve steep;
    steep.coefficients = {0, 1e6};
    Curve wild;
    wild.coefficients = {1, -1e12, 0, 1e20};
    Curve cubic;
    cubic.coefficients = {1, -3, 0, 1};
    Curve vertical;
    vertical.kind = Curve::Kind::Vertical;
    vertical.at = 1;
    const Row rows[] = {
        {"steep line across between two samples", steep, Box{-5, 5, -5, 5}},
        {"huge coefficients", wild, Box{-1e-3, 1e-3, -1, 1}},
        {"cubic", cubic, Box{-3, 3, -4, 4}},
        {"vertical line", vertical, Box{-3, 3, -4, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto runs = sample(row.curve, row.box, 800, 600);
        ASSERT_FALSE(runs.empty());
        std::size_t count = 0;
        const double slack = row.box.height() * 0.25 * (1 + 1e-9);
        for (const auto& run : runs) {
            EXPECT_GE(run.size(), 2u);
            count += run.size();
            for (const Sample& s : run) {
                EXPECT_GE(s.y, row.box.bottom - slack);
                EXPECT_LE(s.y, row.box.top + slack);
                if (row.curve.kind == Curve::Kind::Polynomial) {
                    EXPECT_NEAR(s.y, row.curve(s.x), row.box.height() * 1e-6);
                }
            }
        }
        EXPECT_LE(count, 8192u);
    }
    // The steep line is seen crossing the view (cut a quarter below it), not skipped between two samples.
    const auto runs = sample(steep, Box{-5, 5, -5, 5}, 800, 600);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].front().x, -7.5e-6, 1e-12);
}

// A box far from the origin gets the curve of the equation, not the rounding of terms
// 10^16 times larger than the values in it.
TEST(Sample, KeepsItsDigitsFarFromTheOrigin)
{
    const Graph g = graph(Panel::Quadratic, std::vector<std::string_view>{"1", "-2E8", "1E16"});
    ASSERT_FALSE(g.curves.empty()) << plainText(g);
    const Box nearVertex{1e8 - 1, 1e8 + 1, -0.5, 1.5};
    const auto runs = sample(g.curves.front(), nearVertex, 800, 600, 0);
    ASSERT_FALSE(runs.empty());
    for (const auto& run : runs) {
        for (const Sample& s : run) {
            const mpq_class x(s.x);
            const mpq_class y = x * x - 200000000 * x + mpz_class("10000000000000000");
            EXPECT_NEAR(s.y, y.get_d(), nearVertex.height() * 1e-6) << s.x;
        }
    }
}

} // namespace
} // namespace kemvar::graph
