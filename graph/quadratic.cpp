#include "graph/build.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kemvar::graph::detail {

namespace {

constexpr std::string_view kQuadraticUp =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "二次函数 %1 的图像是抛物线，a > 0，开口向上。");
constexpr std::string_view kQuadraticDown =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "二次函数 %1 的图像是抛物线，a < 0，开口向下。");
constexpr std::string_view kVertexAxis = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "顶点是 (%1, %2)，对称轴是直线 %3。");
constexpr std::string_view kYInterceptMirror =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "与 y 轴交于点 (%1, %2)，它关于对称轴的对称点是 (%3, %4)。");
constexpr std::string_view kYInterceptVertex =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "与 y 轴交于点 (%1, %2)，就是顶点。");
constexpr std::string_view kTwoCrossings = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "Δ > 0，抛物线与 x 轴有两个交点 (%1, 0)、(%2, 0)，方程有两个不相等的实数根。");
constexpr std::string_view kTouches = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "Δ = 0，顶点在 x 轴上，抛物线与 x 轴只有一个公共点 (%1, 0)，方程有两个相等的实数根。");
constexpr std::string_view kNoCrossing =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "Δ < 0，抛物线与 x 轴没有公共点，方程没有实数根。");
constexpr std::string_view kLeadingZero = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "a = 0：输入的方程是 %1，不是一元二次方程；窗口按 a = 1 计算，解的是 %2。图中两条都画出。");
constexpr std::string_view kTypedLine =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "输入的方程对应直线 %1，它与 x 轴交于点 (%2, 0)。");
constexpr std::string_view kTypedFlat =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "输入的方程对应直线 %1，它平行于 x 轴。");

constexpr std::string_view kSetOutside = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "%1 的解集为 {x | %2}");
constexpr std::string_view kSetAll = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "%1 的解集为 R");
constexpr std::string_view kSetEmpty = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "%1 的解集为 ∅");
constexpr std::string_view kSetOnly = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "%1 的解集为 {%2}");

// The sets of ax² + bx + c against 0, for the roots x₁ ≤ x₂ (none where Δ < 0).
void inequalities(Graph& g, const Rational& a, const Rational& b, const Rational& c, const std::vector<Surd>& roots)
{
    const Expr quadratic = polynomial({c, b, a});
    const bool up = a > 0;
    const Expr x = symbol("x");
    for (const std::string_view relation : {">", "<", "≥", "≤"}) {
        Set s;
        s.relation = relation;
        const bool greater = relation == ">" || relation == "≥";
        const bool strict = relation == ">" || relation == "<";
        const Expr inequality = chain({quadratic, rel(relation), integer(0)});
        // Where the sign asked for is the one the arms have, the answer lies outside the roots.
        const bool outside = greater == up;
        for (const Surd& r : roots) {
            s.ends.push_back(surdExpr(r));
            s.endValues.push_back(surdValue(r));
        }
        if (roots.size() == 2) {
            const std::string_view lower = strict ? "<" : "≤";
            const std::string_view upper = outside ? (strict ? ">" : "≥") : lower;
            if (outside) {
                s.kind = Set::Kind::Outside;
                s.line = line(
                    kSetOutside,
                    {inequality, node(K::Or, {chain({x, rel(lower), s.ends[0]}), chain({x, rel(upper), s.ends[1]})})});
            } else {
                s.kind = Set::Kind::Between;
                s.line = line(kSetOutside, {inequality, chain({s.ends[0], rel(lower), x, rel(lower), s.ends[1]})});
            }
        } else if (roots.size() == 1) {
            if (outside && strict) {
                s.kind = Set::Kind::AllBut;
                s.line = line(kSetOutside, {inequality, chain({x, rel("≠"), s.ends[0]})});
            } else if (outside) {
                s.kind = Set::Kind::All;
            } else if (strict) {
                s.kind = Set::Kind::Empty;
            } else {
                s.kind = Set::Kind::Only;
                s.line = line(kSetOnly, {inequality, s.ends[0]});
            }
        } else {
            s.kind = outside ? Set::Kind::All : Set::Kind::Empty;
        }
        if (s.kind == Set::Kind::All || s.kind == Set::Kind::Empty) {
            s.ends.clear();
            s.endValues.clear();
            s.line = line(s.kind == Set::Kind::All ? kSetAll : kSetEmpty, {inequality});
        }
        g.sets.push_back(std::move(s));
    }
}

} // namespace

void quadratic(Graph& g, const Rational& typedA, const Rational& b, const Rational& c)
{
    const Rational a = panels::quadraticLeading(typedA);
    g.curves.push_back(polynomialCurve({c, b, a}, Rational(-b / (2 * a))));
    std::vector<std::array<double, 2>> extra;
    if (typedA == 0) {
        g.lines.push_back(line(kLeadingZero, {equation({c, b}), equation({c, b, a})}));
        g.curves.push_back(polynomialCurve({c, b}, b != 0 ? Rational(-c / b) : Rational(0)));
    }
    g.lines.push_back(line(a > 0 ? kQuadraticUp : kQuadraticDown, {g.curves.front().equation}));

    const Rational vx = -b / (2 * a);
    const Rational vy = (4 * a * c - b * b) / (4 * a);
    g.points.push_back(rationalPoint(Role::Vertex, vx, vy));
    g.axisOfSymmetry = rationalPoint(Role::Vertex, vx, 0);
    g.lines.push_back(line(kVertexAxis, {rational(vx), rational(vy), eq(symbol("x"), rational(vx))}));
    if (b != 0) {
        g.points.push_back(rationalPoint(Role::YIntercept, 0, c));
        g.points.push_back(rationalPoint(Role::Mirror, 2 * vx, c));
        g.lines.push_back(line(kYInterceptMirror, {integer(0), rational(c), rational(2 * vx), rational(c)}));
    } else {
        g.lines.push_back(line(kYInterceptVertex, {integer(0), rational(c)}));
    }

    const Rational discriminant = b * b - 4 * a * c;
    std::vector<Surd> roots;
    if (discriminant > 0) {
        const Surd root = squareRoot(discriminant);
        Surd first{vx, root.b / (2 * a), root.m};
        Surd second{vx, -root.b / (2 * a), root.m};
        if (surdValue(first) > surdValue(second))
            std::swap(first, second);
        roots = {normalised(first), normalised(second)};
        for (const Surd& r : roots)
            g.points.push_back(point(Role::XIntercept, surdExpr(r), surdValue(r), integer(0), 0));
        g.lines.push_back(line(kTwoCrossings, {surdExpr(roots[0]), surdExpr(roots[1])}));
    } else if (discriminant == 0) {
        // The vertex is the one crossing; its dot is labelled once.
        roots = {Surd{vx, 0, 1}};
        g.lines.push_back(line(kTouches, {rational(vx)}));
    } else {
        g.lines.push_back(line(kNoCrossing));
    }
    if (typedA == 0) {
        if (b != 0) {
            const Rational root = -c / b;
            g.points.push_back(rationalPoint(Role::XIntercept, root, 0, 1));
            g.lines.push_back(line(kTypedLine, {function({c, b}), rational(root)}));
        } else {
            g.lines.push_back(line(kTypedFlat, {function({c, b})}));
        }
    }
    inequalities(g, a, b, c, roots);
    // The x-axis always: where the parabola stands against it is the point.
    extra.push_back({toDouble(vx), 0});
    // Wide enough that the arms rise a unit or more from the vertex.
    const double width = std::sqrt(std::max(std::fabs(toDouble(vy)), 1.0) / std::fabs(toDouble(a)));
    if (!frame(g, extra, width))
        refuse(g, kOutOfRange);
}

} // namespace kemvar::graph::detail
