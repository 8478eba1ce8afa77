#include "graph/build.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kemvar::graph::detail {

namespace {

// The points' and vertical lines' x range, widened about its middle.
std::pair<double, double> xRange(const Graph& g, std::span<const std::array<double, 2>> extra, double minHalfWidth)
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
    return {middle - half, middle + half};
}

// The y range over [left, right], never empty.
std::pair<double, double> yRange(const Graph& g, std::span<const std::array<double, 2>> extra, double left,
                                 double right)
{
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
    return {bottom, top};
}

// The origin where it is near enough to show the axes in place.
void takeInOrigin(double& lo, double& hi)
{
    const double span = hi - lo;
    if (lo > 0 && lo <= span)
        lo = 0;
    if (hi < 0 && -hi <= span)
        hi = 0;
}

// Beyond these, the box's edges differ from one another in digits a double does not keep.
bool drawable(const Box& b)
{
    const double magnitude = std::max({std::fabs(b.left), std::fabs(b.right), std::fabs(b.bottom), std::fabs(b.top)});
    return !(!std::isfinite(magnitude) || magnitude > 1e100 || b.width() < magnitude * 1e-9 ||
             b.height() < magnitude * 1e-9 || b.width() < 1e-100 || b.height() < 1e-100);
}

void chooseSteps(Graph& g)
{
    const double aspect = g.box.height() / g.box.width();
    g.sameUnit = aspect >= 0.2 && aspect <= 5;
    if (g.sameUnit) {
        g.xStep = g.yStep = niceStep(std::max(g.box.width(), g.box.height()), 8);
    } else {
        g.xStep = niceStep(g.box.width(), 8);
        g.yStep = niceStep(g.box.height(), 8);
    }
}

} // namespace

// The box around the points and the curves between them, with a margin; the origin
// taken in where it is near. False where doubles cannot draw it.
bool frame(Graph& g, std::span<const std::array<double, 2>> extra, double minHalfWidth)
{
    auto [left, right] = xRange(g, extra, minHalfWidth);
    auto [bottom, top] = yRange(g, extra, left, right);
    takeInOrigin(left, right);
    takeInOrigin(bottom, top);
    const double mx = (right - left) * 0.08;
    const double my = (top - bottom) * 0.1;
    g.box = Box{left - mx, right + mx, bottom - my, top + my};
    if (!drawable(g.box))
        return false;
    chooseSteps(g);
    return true;
}

void refuse(Graph& g, std::string_view why, std::vector<Expr> math)
{
    g.curves.clear();
    g.points.clear();
    g.axisOfSymmetry.reset();
    g.sets.clear();
    g.lines.clear();
    g.lines.push_back(line(why, std::move(math)));
}

} // namespace kemvar::graph::detail
