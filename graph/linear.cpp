#include "graph/build.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kemvar::graph::detail {

namespace {

constexpr std::string_view kLinearLine = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "一次函数 %1 的图像是一条直线，与 x 轴交于点 (%2, %3)，与 y 轴交于点 (%4, %5)。");
constexpr std::string_view kLinearThroughOrigin =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "一次函数 %1 的图像是过原点 (%2, %3) 的直线。");
constexpr std::string_view kLinearRoot =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "直线与 x 轴交点的横坐标就是方程的解 %1。");
constexpr std::string_view kLinearFlat =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "a = 0 时 %1 的图像是平行于 x 轴的直线，与 y 轴交于点 (%2, %3)。");
constexpr std::string_view kLinearFlatNoRoot =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "它与 x 轴没有公共点，所以方程 %1 没有解。");
constexpr std::string_view kLinearFlatAxis =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "它就是 x 轴本身，所以任何实数都是方程 %1 的解。");

} // namespace

void linear(Graph& g, const Rational& a, const Rational& b)
{
    g.curves.push_back(polynomialCurve({b, a}, a != 0 ? Rational(-b / a) : Rational(0)));
    const Expr& f = g.curves.front().equation;
    const std::vector<std::array<double, 2>> extra;
    if (a != 0) {
        const Rational root = -b / a;
        if (b == 0) {
            g.points.push_back(rationalPoint(Role::XIntercept, 0, 0));
            g.lines.push_back(line(kLinearThroughOrigin, {f, integer(0), integer(0)}));
        } else {
            g.points.push_back(rationalPoint(Role::XIntercept, root, 0));
            g.points.push_back(rationalPoint(Role::YIntercept, 0, b));
            g.lines.push_back(line(kLinearLine, {f, rational(root), integer(0), integer(0), rational(b)}));
        }
        g.lines.push_back(line(kLinearRoot, {eq(symbol("x"), rational(root))}));
        if (!frame(g, extra, std::max(std::fabs(toDouble(root)), 1.0) * 0.5))
            refuse(g, kOutOfRange);
        return;
    }
    g.points.push_back(rationalPoint(Role::YIntercept, 0, b));
    g.lines.push_back(line(kLinearFlat, {f, integer(0), rational(b)}));
    g.lines.push_back(line(b == 0 ? kLinearFlatAxis : kLinearFlatNoRoot, {equation({b, a})}));
    if (!frame(g, extra, std::max(std::fabs(toDouble(b)), 1.0)))
        refuse(g, kOutOfRange);
}

} // namespace kemvar::graph::detail
