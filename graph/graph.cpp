#include "graph/graph.h"

#include "exact/rational.h"
#include "exact/values.h"
#include "graph/evaluate.h"
#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace kemvar::graph {

namespace {

using K = Expr::Kind;
using Rational = mpq_class;
using Integer = mpz_class;
using Role = Point::Role;

// ---- sentences

constexpr std::string_view kTooLarge = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "系数超出精确计算的范围，这里不作图。");
constexpr std::string_view kNoDenominator = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "分母不能为0，这里不作图。");
constexpr std::string_view kOutOfRange =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "这些点的坐标大小相差太悬殊，画在一张图里看不清，这里不作图。");
constexpr std::string_view kPointLabel = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "(%1, %2)");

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

constexpr std::string_view kCubicCurve =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "函数 %1 的图像关于点 (%2, %3) 中心对称，这个点也是它与 y 轴的交点。");
constexpr std::string_view kCubicExtrema =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "p < 0：x = %1 时取极大值 %2，x = %3 时取极小值 %4。");
constexpr std::string_view kExtremaOpposite =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "极大值与极小值异号，图像与 x 轴有三个交点，方程有三个不相等的实数根。");
constexpr std::string_view kExtremumZero =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "有一个极值为 0，图像在那里与 x 轴相切，方程有一个二重根和另一个实数根。");
constexpr std::string_view kExtremaSame =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "极大值与极小值同号，图像与 x 轴只有一个交点，方程只有一个实数根。");
constexpr std::string_view kCubicRising = KEMVAR_TRANSLATE_NOOP(
    "kemvar::graph", "p ≥ 0：函数单调递增，没有极值，图像与 x 轴只有一个交点，方程只有一个实数根。");
constexpr std::string_view kCubicTriple =
    KEMVAR_TRANSLATE_NOOP("kemvar::graph", "p = q = 0：函数 y = x³ 单调递增，图像与 x 轴只交于原点，方程有三重根 0。");
constexpr std::string_view kCubicRoots = KEMVAR_TRANSLATE_NOOP("kemvar::graph", "图像与 x 轴交点的横坐标：%1");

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

// ---- building trees

using expr::chain;
using expr::eq;
using expr::leaf;
using expr::neg;
using expr::node;
using expr::rel;
using expr::symbol;

Expr integer(const Integer& n)
{
    Expr digits = leaf(K::Integer, Integer(abs(n)).get_str());
    return sgn(n) < 0 ? neg(std::move(digits)) : digits;
}

Expr rational(const Rational& q)
{
    Expr magnitude = q.get_den() == 1 ? integer(abs(q.get_num()))
                                      : node(K::Fraction, {integer(abs(q.get_num())), integer(q.get_den())});
    return sgn(q) < 0 ? neg(std::move(magnitude)) : magnitude;
}

double toDouble(const Rational& q) { return q.get_d(); }

// a + b√m exactly, m > 1 free of the square factors the exact layer takes out
// (m = 1 folds into the rational part). Written (P ± K√M)/Q as the result boxes' tool tips are.
struct Surd {
    Rational a;
    Rational b;
    Integer m = 1;

    bool rational() const { return b == 0 || m == 1; }
    friend bool operator==(const Surd&, const Surd&) = default;
};

Surd normalised(Surd s)
{
    if (s.m == 1) {
        s.a += s.b;
        s.b = 0;
    }
    if (s.b == 0)
        s.m = 1;
    return s;
}

// √q = b√m for q ≥ 0 (m may be 1), as the exact layer takes it. Not normalised, so
// that ±b√m can be built from it.
Surd squareRoot(const Rational& q)
{
    if (q == 0)
        return {};
    const exact::SquareRoot root = exact::squareRoot(q);
    return Surd{0, root.coefficient, root.radicand};
}

Expr surdExpr(const Surd& raw)
{
    const Surd s = normalised(raw);
    if (s.b == 0)
        return rational(s.a);
    Integer q;
    mpz_lcm(q.get_mpz_t(), s.a.get_den_mpz_t(), s.b.get_den_mpz_t());
    const Integer p = Integer(s.a * q);
    const Integer k = Integer(s.b * q);
    const Expr root = node(K::Sqrt, {integer(s.m)});
    const Expr radical = abs(k) == 1 ? root : node(K::Product, {integer(abs(k)), root});
    if (p == 0) {
        const Expr magnitude = q == 1 ? radical : node(K::Fraction, {radical, integer(q)});
        return k < 0 ? neg(magnitude) : magnitude;
    }
    Expr numerator = node(K::Sum, {integer(p), k < 0 ? neg(radical) : radical});
    return q == 1 ? numerator : node(K::Fraction, {std::move(numerator), integer(q)});
}

double surdValue(const Surd& s)
{
    const std::optional<double> v = stableValue([&](mpfr_ptr out) {
        mpfr_t root;
        mpfr_init2(root, mpfr_get_prec(out));
        mpfr_set_z(root, s.m.get_mpz_t(), MPFR_RNDN);
        mpfr_sqrt(root, root, MPFR_RNDN);
        mpfr_set_q(out, s.b.get_mpq_t(), MPFR_RNDN);
        mpfr_mul(root, root, out, MPFR_RNDN);
        mpfr_set_q(out, s.a.get_mpq_t(), MPFR_RNDN);
        mpfr_add(out, out, root, MPFR_RNDN);
        mpfr_clear(root);
        return true;
    });
    return v.value_or(0);
}

// c₀ + c₁x + … written from the highest power down: «x² − 2x − 3», «−x + 1/2».
Expr polynomial(std::initializer_list<Rational> ascending)
{
    const std::vector<Rational> c(ascending);
    std::vector<Expr> terms;
    for (std::size_t i = c.size(); i-- > 0;) {
        if (c[i] == 0)
            continue;
        const Rational magnitude = abs(c[i]);
        Expr term;
        if (i == 0) {
            term = rational(magnitude);
        } else {
            Expr x = i == 1 ? symbol("x") : node(K::Power, {symbol("x"), integer(Integer(i))});
            term = magnitude == 1 ? std::move(x) : node(K::Product, {rational(magnitude), std::move(x)});
        }
        terms.push_back(c[i] < 0 ? neg(std::move(term)) : std::move(term));
    }
    if (terms.empty())
        return integer(0);
    return terms.size() == 1 ? terms.front() : node(K::Sum, std::move(terms));
}

Expr function(std::initializer_list<Rational> ascending) { return eq(symbol("y"), polynomial(ascending)); }
Expr equation(std::initializer_list<Rational> ascending) { return eq(polynomial(ascending), integer(0)); }

// The curve in powers of (x − origin), shifted exactly: around a root or the vertex the
// terms stay as small as the values drawn, where in powers of x they could be 10^16
// times larger and doubles would draw their rounding (x² − 2·10⁸x + 10¹⁶).
Curve polynomialCurve(std::initializer_list<Rational> ascending, const Rational& origin = 0)
{
    std::vector<Rational> k(ascending);
    // Taylor shift by repeated synthetic division.
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        for (std::size_t j = k.size() - 1; j-- > i;)
            k[j] += origin * k[j + 1];
    }
    Curve c;
    c.origin = toDouble(origin);
    for (const Rational& v : k)
        c.coefficients.push_back(toDouble(v));
    c.equation = function(ascending);
    return c;
}

Line line(std::string_view sentence, std::vector<Expr> math = {}) { return Line{sentence, std::move(math), {}}; }

Point point(Role role, Expr x, double xValue, Expr y, double yValue, std::size_t curve = 0)
{
    return Point{role, std::move(x), std::move(y), xValue, yValue, curve};
}

Point rationalPoint(Role role, const Rational& x, const Rational& y, std::size_t curve = 0)
{
    return point(role, rational(x), toDouble(x), rational(y), toDouble(y), curve);
}

// ---- the view box

// The box around the points and the curves between them, with a margin; the origin
// taken in where it is near. False where doubles cannot draw it.
bool frame(Graph& g, std::span<const std::array<double, 2>> extra, double minHalfWidth)
{
    double left = HUGE_VAL;
    double right = -HUGE_VAL;
    const auto takeX = [&](double x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    for (const Point& p : g.points)
        takeX(p.xValue);
    for (const auto& e : extra)
        takeX(e[0]);
    for (const Curve& c : g.curves) {
        if (c.kind == Curve::Kind::Vertical)
            takeX(c.at);
    }
    if (!(left <= right))
        left = right = 0;
    const double middle = (left + right) / 2;
    const double half = std::max((right - left) / 2, minHalfWidth) * 1.25;
    left = middle - half;
    right = middle + half;

    double bottom = HUGE_VAL;
    double top = -HUGE_VAL;
    const auto takeY = [&](double y) {
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    };
    for (const Point& p : g.points)
        takeY(p.yValue);
    for (const auto& e : extra)
        takeY(e[1]);
    // The curves over that width, so that a parabola shows its arms.
    for (const Curve& c : g.curves) {
        if (c.kind != Curve::Kind::Polynomial)
            continue;
        for (int i = 0; i <= 16; ++i)
            takeY(c(left + (right - left) * i / 16));
    }
    if (!(bottom <= top))
        bottom = top = 0;
    if (top - bottom < 1e-300) {
        const double pad = std::max(std::fabs(top), 1.0);
        bottom -= pad;
        top += pad;
    }

    // The origin where it is near enough to show the axes in place.
    const auto near = [](double& lo, double& hi) {
        const double span = hi - lo;
        if (lo > 0 && lo <= span)
            lo = 0;
        if (hi < 0 && -hi <= span)
            hi = 0;
    };
    near(left, right);
    near(bottom, top);
    const double mx = (right - left) * 0.08;
    const double my = (top - bottom) * 0.1;
    g.box = Box{left - mx, right + mx, bottom - my, top + my};

    const double magnitude =
        std::max({std::fabs(g.box.left), std::fabs(g.box.right), std::fabs(g.box.bottom), std::fabs(g.box.top)});
    // Beyond these, the box's edges differ from one another in digits a double does not keep.
    if (!std::isfinite(magnitude) || magnitude > 1e100 || g.box.width() < magnitude * 1e-9 ||
        g.box.height() < magnitude * 1e-9 || g.box.width() < 1e-100 || g.box.height() < 1e-100)
        return false;

    const double aspect = g.box.height() / g.box.width();
    g.sameUnit = aspect >= 0.2 && aspect <= 5;
    if (g.sameUnit) {
        g.xStep = g.yStep = niceStep(std::max(g.box.width(), g.box.height()), 8);
    } else {
        g.xStep = niceStep(g.box.width(), 8);
        g.yStep = niceStep(g.box.height(), 8);
    }
    return true;
}

void refuse(Graph& g, std::string_view why, std::vector<Expr> math = {})
{
    g.curves.clear();
    g.points.clear();
    g.axisOfSymmetry.reset();
    g.sets.clear();
    g.lines.clear();
    g.lines.push_back(line(why, std::move(math)));
}

// ---- panels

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

void cubic(Graph& g, const Rational& p, const Rational& q, std::span<const std::string_view> texts)
{
    g.curves.push_back(polynomialCurve({q, p, 0, 1}));
    const Expr& f = g.curves.front().equation;
    g.points.push_back(rationalPoint(Role::Inflection, 0, q));
    g.lines.push_back(line(kCubicCurve, {f, integer(0), rational(q)}));

    const Rational d = q * q / 4 + p * p * p / 27;
    if (p < 0) {
        const Surd s = squareRoot(-p / 3);
        const Surd maxX{0, -s.b, s.m};
        const Surd minX{0, s.b, s.m};
        // f(±s) = q ± (2p/3)s, since s² = −p/3.
        const Surd maxY{q, -2 * p / 3 * s.b, s.m};
        const Surd minY{q, 2 * p / 3 * s.b, s.m};
        g.points.push_back(point(Role::Maximum, surdExpr(maxX), surdValue(maxX), surdExpr(maxY), surdValue(maxY)));
        g.points.push_back(point(Role::Minimum, surdExpr(minX), surdValue(minX), surdExpr(minY), surdValue(minY)));
        g.lines.push_back(line(kCubicExtrema, {surdExpr(maxX), surdExpr(maxY), surdExpr(minX), surdExpr(minY)}));
        // The product of the extreme values is 4D.
        g.lines.push_back(line(d < 0 ? kExtremaOpposite : d == 0 ? kExtremumZero : kExtremaSame));
    } else {
        g.lines.push_back(line(p == 0 && q == 0 ? kCubicTriple : kCubicRising));
    }

    // The real roots, smallest first: rational ones and the quadratic factor's, else
    // the worked solution's forms (Cardano's for one real root, cosines for three).
    std::vector<std::pair<Expr, double>> roots;
    const std::vector<Rational> rational_ = exact::cubicRationalRoots(p, q);
    if (!rational_.empty()) {
        const Rational& r = rational_.front();
        std::vector<Surd> found{Surd{r, 0, 1}};
        // x³ + px + q = (x − r)(x² + rx + r² + p)
        const Rational disc = -3 * r * r - 4 * p;
        if (disc >= 0) {
            const Surd root = squareRoot(disc);
            for (const Surd& s : {Surd{-r / 2, root.b / 2, root.m}, Surd{-r / 2, -root.b / 2, root.m}}) {
                const Surd n = normalised(s);
                if (std::find(found.begin(), found.end(), n) == found.end())
                    found.push_back(n);
            }
        }
        for (const Surd& s : found)
            roots.emplace_back(surdExpr(s), surdValue(s));
    } else {
        const steps::Solution worked = steps::solve(Panel::Cubic, texts, steps::Method::Trigonometric);
        for (const steps::Binding& b : worked.roots) {
            if (const std::optional<double> v = value(b.value))
                roots.emplace_back(b.value, *v);
        }
    }
    std::sort(roots.begin(), roots.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    std::vector<Expr> items;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        g.points.push_back(point(Role::XIntercept, roots[i].first, roots[i].second, integer(0), 0));
        items.push_back(eq(roots.size() == 1 ? symbol("x") : symbol("x", std::to_string(i + 1)), roots[i].first));
    }
    if (!items.empty())
        g.lines.push_back(line(kCubicRoots, {items.size() == 1 ? items.front() : node(K::List, std::move(items))}));

    double width = std::sqrt(std::fabs(toDouble(p)) / 3);
    width = std::max(width, std::cbrt(std::fabs(toDouble(q))));
    if (width == 0)
        width = 1;
    if (!frame(g, {}, width))
        refuse(g, kOutOfRange);
}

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

} // namespace

double Curve::operator()(double x) const
{
    if (kind == Kind::Vertical)
        return 0;
    const double t = x - origin;
    double y = 0;
    for (std::size_t i = coefficients.size(); i-- > 0;)
        y = y * t + coefficients[i];
    return y;
}

Line Point::label() const { return Line{kPointLabel, {x, y}, {}}; }

bool Set::contains(double v) const
{
    const bool strict = relation == ">" || relation == "<";
    switch (kind) {
    case Kind::All:
        return true;
    case Kind::Empty:
        return false;
    case Kind::Outside:
        return strict ? v < endValues[0] || v > endValues[1] : v <= endValues[0] || v >= endValues[1];
    case Kind::Between:
        return strict ? v > endValues[0] && v < endValues[1] : v >= endValues[0] && v <= endValues[1];
    case Kind::AllBut:
        return v != endValues[0];
    case Kind::Only:
        return v == endValues[0];
    }
    return false;
}

double niceStep(double span, int marks)
{
    if (!(span > 0) || !std::isfinite(span) || marks < 1)
        return 1;
    const double raw = span / marks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10;
    return nice * power;
}

Graph graph(Panel panel, std::span<const std::string_view> texts)
{
    Graph g;
    g.panel = panel;
    try {
        const panels::Panel& description = panels::panel(panel);
        std::vector<Rational> k;
        for (std::size_t i = 0; i < description.inputs.size(); ++i) {
            const std::string_view text = i < texts.size() ? texts[i] : std::string_view();
            if (scanNumber(text).denominator && std::isnan(readNumber(text))) {
                refuse(g, kNoDenominator);
                return g;
            }
            auto v = exact::readRational(text);
            if (!v) {
                refuse(g, kTooLarge);
                return g;
            }
            k.push_back(std::move(*v));
        }
        switch (panel) {
        case Panel::Linear:
            linear(g, k[0], k[1]);
            break;
        case Panel::Quadratic:
            quadratic(g, k[0], k[1], k[2]);
            break;
        case Panel::Cubic:
            cubic(g, k[0], k[1], texts);
            break;
        case Panel::System:
            system(g, k);
            break;
        }
    } catch (...) {
        // Only running out of memory gets here; half a graph is not drawn.
        g = Graph{};
        g.panel = panel;
    }
    return g;
}

std::vector<std::vector<Sample>> sample(const Curve& curve, const Box& box, double pixelsAcross, double pixelsUp,
                                        double overshoot)
{
    std::vector<std::vector<Sample>> runs;
    if (!(box.width() > 0) || !(box.height() > 0))
        return runs;
    const double lo = box.bottom - box.height() * overshoot;
    const double hi = box.top + box.height() * overshoot;
    if (curve.kind == Curve::Kind::Vertical) {
        if (curve.at >= box.left && curve.at <= box.right)
            runs.push_back({{curve.at, lo}, {curve.at, hi}});
        return runs;
    }
    const double perY = std::max(pixelsUp, 1.0) / box.height();
    // A quarter pixel off the chord is what the eye sees as a bend.
    const double tolerance = 0.25 / perY;
    // A start every dozen pixels or so; the bends get more.
    const int kStart = static_cast<int>(std::clamp(pixelsAcross / 12, 16.0, 200.0));
    constexpr std::size_t kBudget = 4096;
    std::vector<Sample> points;
    points.reserve(512);
    const auto at = [&](double x) { return Sample{x, curve(x)}; };
    // Refines [a, b] depth-first; the budget bounds the work whatever the coefficients.
    const auto refine = [&](auto& self, Sample a, Sample b, int depth) -> void {
        const Sample m = at((a.x + b.x) / 2);
        const bool offView = (a.y > hi && b.y > hi && m.y > hi) || (a.y < lo && b.y < lo && m.y < lo);
        if (depth < 14 && points.size() < kBudget && !offView && std::fabs(m.y - (a.y + b.y) / 2) > tolerance) {
            self(self, a, m, depth + 1);
            self(self, m, b, depth + 1);
            return;
        }
        points.push_back(b);
    };
    Sample previous = at(box.left);
    points.push_back(previous);
    for (int i = 1; i <= kStart; ++i) {
        const Sample next = at(i == kStart ? box.right : box.left + box.width() * i / kStart);
        refine(refine, previous, next, 0);
        previous = next;
    }

    // Where the curve meets the level between two samples, by halving.
    const auto crossing = [&](Sample a, Sample b, double level) {
        for (int i = 0; i < 60; ++i) {
            const Sample m = at((a.x + b.x) / 2);
            if ((m.y > level) == (a.y > level))
                a = m;
            else
                b = m;
        }
        return Sample{(a.x + b.x) / 2, level};
    };
    const auto inside = [&](const Sample& s) { return s.y >= lo && s.y <= hi; };
    std::vector<Sample> run;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Sample& s = points[i];
        if (i == 0) {
            if (inside(s))
                run.push_back(s);
            continue;
        }
        const Sample& p = points[i - 1];
        if (inside(p) && inside(s)) {
            run.push_back(s);
        } else if (inside(p)) {
            run.push_back(crossing(p, s, s.y > hi ? hi : lo));
            runs.push_back(std::move(run));
            run.clear();
        } else if (inside(s)) {
            run.push_back(crossing(p, s, p.y > hi ? hi : lo));
            run.push_back(s);
        } else if ((p.y > hi) != (s.y > hi)) {
            // Across the whole view between two samples: a steep line.
            const Sample enter = crossing(p, s, p.y > hi ? hi : lo);
            const Sample leave = crossing(p, s, s.y > hi ? hi : lo);
            runs.push_back({enter, leave});
        }
    }
    if (run.size() > 1)
        runs.push_back(std::move(run));
    return runs;
}

std::string plainText(const Line& l, steps::Translate translate, void* context)
{
    steps::Solution one;
    one.lines.push_back(l);
    std::string text = steps::plainText(one, translate, context);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string plainText(const Graph& g, steps::Translate translate, void* context)
{
    std::string out;
    for (const Line& l : g.lines)
        out += plainText(l, translate, context) + '\n';
    for (const Set& s : g.sets)
        out += plainText(s.line, translate, context) + '\n';
    return out;
}

} // namespace kemvar::graph
