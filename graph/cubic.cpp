#include "graph/build.h"

#include "exact/rational.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kemvar::graph::detail {

namespace {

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

// The extreme points where there are two, and what they say of the roots.
void extrema(Graph& g, const Rational& p, const Rational& q)
{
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
}

// The real roots, smallest first: rational ones and the quadratic factor's, else
// the worked solution's forms (Cardano's for one real root, cosines for three).
std::vector<std::pair<Expr, double>> realRoots(const Rational& p, const Rational& q,
                                               std::span<const std::string_view> texts)
{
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
    return roots;
}

void addRoots(Graph& g, const std::vector<std::pair<Expr, double>>& roots)
{
    std::vector<Expr> items;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        g.points.push_back(point(Role::XIntercept, roots[i].first, roots[i].second, integer(0), 0));
        items.push_back(eq(roots.size() == 1 ? symbol("x") : symbol("x", std::to_string(i + 1)), roots[i].first));
    }
    if (!items.empty())
        g.lines.push_back(line(kCubicRoots, {items.size() == 1 ? items.front() : node(K::List, std::move(items))}));
}

} // namespace

void cubic(Graph& g, const Rational& p, const Rational& q, std::span<const std::string_view> texts)
{
    g.curves.push_back(polynomialCurve({q, p, 0, 1}));
    const Expr& f = g.curves.front().equation;
    g.points.push_back(rationalPoint(Role::Inflection, 0, q));
    g.lines.push_back(line(kCubicCurve, {f, integer(0), rational(q)}));

    extrema(g, p, q);
    addRoots(g, realRoots(p, q, texts));

    double width = std::sqrt(std::fabs(toDouble(p)) / 3);
    width = std::max(width, std::cbrt(std::fabs(toDouble(q))));
    if (width == 0)
        width = 1;
    if (!frame(g, {}, width))
        refuse(g, kOutOfRange);
}

} // namespace kemvar::graph::detail
