#include "graph/build.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kemvar::graph::detail {

namespace {

constexpr std::string_view kSystemCrossing =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "直线 %1 与直线 %2 交于点 (%3, %4)，交点的坐标就是方程组的解。");
constexpr std::string_view kSystemParallel =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "直线 %1 与直线 %2 平行，没有公共点，所以方程组无解。");
constexpr std::string_view kSystemSame = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "两个方程表示同一条直线 %1，直线上每个点的坐标都是方程组的解，所以方程组有无数个解。");
constexpr std::string_view kSystemNoLine =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "第 %1 个方程中 x、y 的系数都是 0，它不表示直线，这里不作图。");
constexpr std::string_view kSystemThree = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "三元一次方程组的每个方程表示空间中的一个平面，平面直角坐标系里画不出来，这里不作图。");

} // namespace

// One equation ax + by + d = 0 as a line.
struct Row {
    Rational a, b, d;
};

Curve lineOf(const Row& r)
{
    if (r.b != 0)
        return polynomialCurve({-r.d / r.b, -r.a / r.b}, r.a != 0 ? Rational(-r.d / r.a) : Rational(0));
    Curve c;
    c.kind = Curve::Kind::Vertical;
    c.at = toDouble(-r.d / r.a);
    c.equation = eq(symbol("x"), rational(-r.d / r.a));
    return c;
}

void system(Graph& g, std::span<const Rational> k)
{
    if (!panels::systemHasZ(k)) {
        const std::array<Row, 2> rows{Row{k[0], k[1], k[3]}, Row{k[4], k[5], k[7]}};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].a == 0 && rows[i].b == 0) {
                refuse(g, kSystemNoLine, {integer(Integer(i + 1))});
                return;
            }
        }
        for (const Row& r : rows)
            g.curves.push_back(lineOf(r));
        const Expr& first = g.curves[0].equation;
        const Expr& second = g.curves[1].equation;
        // Where the lines cross each axis, to frame them.
        std::vector<std::array<double, 2>> extra;
        for (const Row& r : rows) {
            if (r.a != 0)
                extra.push_back({toDouble(-r.d / r.a), 0});
            if (r.b != 0)
                extra.push_back({0, toDouble(-r.d / r.b)});
        }
        const Rational det = rows[0].a * rows[1].b - rows[1].a * rows[0].b;
        if (det != 0) {
            const Rational x = (rows[0].b * rows[1].d - rows[1].b * rows[0].d) / det;
            const Rational y = (rows[1].a * rows[0].d - rows[0].a * rows[1].d) / det;
            g.points.push_back(rationalPoint(Role::Crossing, x, y));
            g.lines.push_back(line(kSystemCrossing, {first, second, rational(x), rational(y)}));
        } else if (rows[0].a * rows[1].d == rows[1].a * rows[0].d && rows[0].b * rows[1].d == rows[1].b * rows[0].d) {
            g.curves.pop_back();
            g.lines.push_back(line(kSystemSame, {first}));
        } else {
            g.lines.push_back(line(kSystemParallel, {first, second}));
        }
        double scale = 1;
        for (const auto& e : extra)
            scale = std::max({scale, std::fabs(e[0]), std::fabs(e[1])});
        if (!frame(g, extra, scale * 0.25))
            refuse(g, kOutOfRange);
        return;
    }
    refuse(g, kSystemThree);
}

} // namespace kemvar::graph::detail
