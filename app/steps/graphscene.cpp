#include "app/steps/graphscene.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace kemvar {

namespace {

using graph::Point;

QString number(double v, double step)
{
    if (std::fabs(v) < step * 1e-9)
        v = 0;
    QString text = QLocale::c().toString(v, 'g', 12);
    text.replace(QLatin1Char('-'), QChar(0x2212));
    return text;
}

int priority(Point::Role role)
{
    switch (role) {
    case Point::Role::Vertex:
    case Point::Role::Crossing:
        return 0;
    case Point::Role::Maximum:
    case Point::Role::Minimum:
        return 1;
    case Point::Role::XIntercept:
        return 2;
    default:
        return 3;
    }
}

bool segmentMeets(QLineF segment, const QRectF& rect)
{
    // Both ends beyond one side: most segments, at the cost of four comparisons.
    const QPointF a = segment.p1();
    const QPointF b = segment.p2();
    if ((a.x() < rect.left() && b.x() < rect.left()) || (a.x() > rect.right() && b.x() > rect.right()) ||
        (a.y() < rect.top() && b.y() < rect.top()) || (a.y() > rect.bottom() && b.y() > rect.bottom()))
        return false;
    if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
        return true;
    const std::array<QLineF, 4> edges{
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    for (const QLineF& edge : edges) {
        if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

std::shared_ptr<StepsLayout> layoutOf(const graph::Line& line, const StepsTranslate& translate, const QFont& font)
{
    steps::Solution one;
    one.lines.push_back(line);
    return std::make_shared<StepsLayout>(one, translate, font, 1e6);
}

// The box, its scale and steps, and where the axes cross.
void fit(Scene& s, const graph::Graph& g, const std::optional<graph::Box>& view, const QFontMetricsF& metrics)
{
    graph::Box box = view.value_or(g.box);
    s.sx = s.plot.width() / box.width();
    s.sy = s.plot.height() / box.height();
    // One unit on both axes unless that leaves most of the picture empty.
    const bool sameUnit = g.sameUnit && std::max(s.sx, s.sy) <= 2.5 * std::min(s.sx, s.sy);
    s.sameUnit = sameUnit;
    if (sameUnit) {
        // One unit on both axes: the box grows on the side that has room to spare.
        const double scale = std::min(s.sx, s.sy);
        const double cx = (box.left + box.right) / 2;
        const double cy = (box.bottom + box.top) / 2;
        const double hw = s.plot.width() / scale / 2;
        const double hh = s.plot.height() / scale / 2;
        box = graph::Box{cx - hw, cx + hw, cy - hh, cy + hh};
        s.sx = s.sy = scale;
    }
    s.box = box;
    // Room for a number like «−0.5» and a gap between two of them across, a line and a half up.
    const double across = s.plot.width() / (metrics.horizontalAdvance(QStringLiteral("\u22120.25")) + metrics.height());
    const double up = s.plot.height() / (metrics.height() * 1.8);
    s.xStep = graph::niceStep(box.width(), std::max(2, static_cast<int>(across)));
    s.yStep = graph::niceStep(box.height(), std::max(2, static_cast<int>(up)));
    if (sameUnit)
        s.xStep = s.yStep = std::max(s.xStep, s.yStep);
    s.axisY = box.bottom <= 0 && box.top >= 0 ? 0 : (box.bottom > 0 ? box.bottom : box.top);
    s.axisX = box.left <= 0 && box.right >= 0 ? 0 : (box.left > 0 ? box.left : box.right);
    s.originShown = s.axisX == 0 && s.axisY == 0;
}

std::vector<double> marks(double lo, double hi, double step)
{
    std::vector<double> out;
    for (double k = std::ceil(lo / step); k * step <= hi && out.size() < 200; ++k)
        out.push_back(k * step);
    return out;
}

// Numbers below the x-axis and left of the y-axis; the origin's 0 is «O».
void addMarks(Scene& s, const QFontMetricsF& metrics, QPointF axes, double tick)
{
    const graph::Box& box = s.box;
    for (double x : marks(box.left, box.right, s.xStep)) {
        if (std::fabs(x - s.axisX) < s.xStep * 1e-9 && s.originShown)
            continue;
        const QString text = number(x, s.xStep);
        const double w = metrics.horizontalAdvance(text);
        const double px = s.at(x, 0).x();
        s.xMarks.push_back({x, text, QRectF(px - w / 2, axes.y() + tick, w, metrics.height())});
    }
    for (double y : marks(box.bottom, box.top, s.yStep)) {
        if (std::fabs(y - s.axisY) < s.yStep * 1e-9 && s.originShown)
            continue;
        const QString text = number(y, s.yStep);
        const double w = metrics.horizontalAdvance(text);
        const double py = s.at(0, y).y();
        s.yMarks.push_back({y, text, QRectF(axes.x() - tick - w, py - metrics.height() / 2, w, metrics.height())});
    }
}

void addCurves(Scene& s, const graph::Graph& g)
{
    for (const graph::Curve& curve : g.curves) {
        std::vector<QPolygonF> runs;
        // Cut at the plot's edges: an SVG file keeps no clip.
        for (const auto& run : graph::sample(curve, s.box, s.plot.width(), s.plot.height(), 0)) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(run.size()));
            for (const graph::Sample& p : run)
                polygon.append(s.at(p.x, p.y));
            runs.push_back(std::move(polygon));
        }
        s.curves.push_back(std::move(runs));
    }
}

// Where a quadratic is above and below the x-axis, each said where it fits.
void addBands(Scene& s, const graph::Graph& g, const QFont& font, const QFontMetricsF& metrics, QPointF axes,
              double tick)
{
    if (g.panel != panels::Id::Quadratic || g.sets.empty())
        return;
    const graph::Box& box = s.box;
    std::vector<double> cuts{box.left};
    for (double e : g.sets.front().endValues) {
        if (e > box.left && e < box.right)
            cuts.push_back(e);
    }
    cuts.push_back(box.right);
    QFont small(font);
    small.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetricsF smallMetrics(small);
    const double w = smallMetrics.horizontalAdvance(QStringLiteral("y > 0"));
    const double symmetry = g.axisOfSymmetry ? s.at(g.axisOfSymmetry->xValue, 0).x() : -1;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        Scene::Band b;
        b.positive = g.curves.front()((cuts[i - 1] + cuts[i]) / 2) > 0;
        b.from = s.at(cuts[i - 1], 0).x();
        b.to = s.at(cuts[i], 0).x();
        if (b.to - b.from > w * 1.6) {
            double centre = (b.from + b.to) / 2;
            // Beside the axis of symmetry, not across it.
            if (std::fabs(centre - symmetry) < w * 0.6)
                centre = symmetry + w * 0.5 + tick * 2;
            const double h = smallMetrics.height();
            const double y =
                b.positive ? axes.y() - tick * 3 - metrics.height() - h : axes.y() + tick * 3 + metrics.height();
            b.box = QRectF(centre - w / 2, y, w, h);
        }
        s.bands.push_back(b);
    }
}

double away(const QRectF& r, QPointF p)
{
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// Finds each label the place where it covers least of what is already there.
class Placer {
public:
    Placer(const Scene& s, const graph::Graph& g, QSizeF size, const QFontMetricsF& metrics, QPointF axes)
        : s_(s), metrics_(metrics), axes_(axes), inside_(QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2))
    {
        for (const Point& p : g.points)
            dots_.push_back(s.at(p.xValue, p.yValue));
        // The axes' letters and arrows.
        const double em = metrics.height();
        fixed_.push_back(QRectF(s.plot.right() - em * 0.2, axes.y() - em * 0.5, em * 1.2, em * 1.6));
        fixed_.push_back(QRectF(axes.x() - em * 0.5, s.plot.top() - em * 1.2, em * 1.6, em * 1.4));
        if (s.originShown)
            fixed_.push_back(QRectF(axes.x() - em, axes.y(), em, em * 1.1));
    }

    QPointF dot(int i) const { return dots_[static_cast<std::size_t>(i)]; }

    // own: the dot the label is for, -1 for a curve's equation.
    double cost(const QRectF& r, int own = -1) const
    {
        double c = 0;
        // A label nearer another dot than its own would name the wrong one.
        if (own >= 0) {
            const double mine = away(r, dots_[static_cast<std::size_t>(own)]);
            c += mine / metrics_.height();
            for (std::size_t j = 0; j < dots_.size(); ++j) {
                if (static_cast<int>(j) != own && away(r, dots_[j]) < mine)
                    c += 50;
            }
        }
        for (const QRectF& f : fixed_) {
            if (f.intersects(r))
                c += 40;
        }
        if (!inside_.contains(r))
            c += 1000;
        for (const Scene::Label& other : s_.labels) {
            if (other.box.adjusted(-2, -2, 2, 2).intersects(r))
                c += 200;
        }
        for (const QPointF& dot : dots_) {
            if (r.adjusted(-3, -3, 3, 3).contains(dot))
                c += 60;
        }
        for (const Scene::Band& b : s_.bands) {
            if (b.box.intersects(r))
                c += 30;
        }
        for (const auto* axisMarks : {&s_.xMarks, &s_.yMarks}) {
            for (const Scene::Mark& m : *axisMarks) {
                if (m.box.intersects(r))
                    c += 30;
            }
        }
        addCurvesCost(r, c);
        if (r.top() < axes_.y() && r.bottom() > axes_.y())
            c += 5;
        if (r.left() < axes_.x() && r.right() > axes_.x())
            c += 5;
        return c;
    }

    // Around the anchor in eight directions, near first, then further out.
    QRectF place(QPointF anchor, QSizeF extent, double gap, int own = -1) const
    {
        const double w = extent.width();
        const double h = extent.height();
        QRectF best;
        double bestCost = HUGE_VAL;
        int n = 0;
        for (const double off : {gap, gap * 3, gap * 6}) {
            const std::array<QPointF, 8> corners{
                QPointF(anchor.x() + off, anchor.y() - off - h),   QPointF(anchor.x() - off - w, anchor.y() - off - h),
                QPointF(anchor.x() + off, anchor.y() + off),       QPointF(anchor.x() - off - w, anchor.y() + off),
                QPointF(anchor.x() + off, anchor.y() - h / 2),     QPointF(anchor.x() - off - w, anchor.y() - h / 2),
                QPointF(anchor.x() - w / 2, anchor.y() - off - h), QPointF(anchor.x() - w / 2, anchor.y() + off)};
            for (const QPointF& corner : corners) {
                const QRectF r(corner, extent);
                const double c = cost(r, own) + (n++) * 0.5;
                if (c < bestCost) {
                    bestCost = c;
                    best = r;
                }
            }
        }
        return best;
    }

private:
    // Added to c one hit at a time, as the other costs are.
    void addCurvesCost(const QRectF& r, double& c) const
    {
        for (const auto& runs : s_.curves) {
            for (const QPolygonF& run : runs) {
                if (!run.boundingRect().adjusted(-1, -1, 1, 1).intersects(r))
                    continue;
                for (qsizetype i = 1; i < run.size(); ++i) {
                    if (segmentMeets(QLineF(run[i - 1], run[i]), r)) {
                        c += 45;
                        i = run.size();
                    }
                }
            }
        }
    }

    const Scene& s_;
    const QFontMetricsF& metrics_;
    QPointF axes_;
    QRectF inside_;
    std::vector<QPointF> dots_;
    std::vector<QRectF> fixed_;
};

// The most telling points first.
void labelPoints(Scene& s, const graph::Graph& g, const Placer& placer, double gap, const QFont& font,
                 const StepsTranslate& translate)
{
    std::vector<int> order(g.points.size());
    std::iota(order.begin(), order.end(), 0);
    const auto pointAt = [&](int i) -> const Point& { return g.points[static_cast<std::size_t>(i)]; };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return priority(pointAt(a).role) < priority(pointAt(b).role); });
    for (int i : order) {
        const QPointF dot = placer.dot(i);
        if (!s.plot.adjusted(-1, -1, 1, 1).contains(dot))
            continue;
        Scene::Label label;
        label.point = i;
        label.layout = layoutOf(g.points[static_cast<std::size_t>(i)].label(), translate, font);
        label.text = label.layout->lineText(0);
        label.box = placer.place(dot, label.layout->lineSize(0), gap, i);
        s.labels.push_back(std::move(label));
    }
}

// Each curve's equation near where it leaves the view on the right.
void labelCurves(Scene& s, const graph::Graph& g, const Placer& placer, double gap, const QFont& font)
{
    for (std::size_t c = 0; c < s.curves.size(); ++c) {
        QPointF end;
        bool found = false;
        for (const QPolygonF& run : s.curves[c]) {
            for (const QPointF& p : run) {
                if (s.plot.contains(p) && (!found || p.x() > end.x() || (p.x() == end.x() && p.y() < end.y()))) {
                    end = p;
                    found = true;
                }
            }
        }
        if (!found)
            continue;
        Scene::Label label;
        label.curve = static_cast<int>(c);
        label.layout = layoutOf(graph::Line{"%1", {g.curves[c].equation}, {}}, passThrough(), font);
        label.text = label.layout->lineText(0);
        const QSizeF extent = label.layout->lineSize(0);
        // Along the curve, back from its end until the label fits.
        QRectF best = placer.place(end, extent, gap);
        double bestCost = placer.cost(best);
        for (const QPolygonF& run : s.curves[c]) {
            for (qsizetype i = run.size() - 1; i >= 0 && bestCost >= 1; i -= std::max<qsizetype>(1, run.size() / 24)) {
                if (!s.plot.contains(run[i]))
                    continue;
                const QRectF r = placer.place(run[i], extent, gap);
                const double k = placer.cost(r);
                if (k < bestCost) {
                    bestCost = k;
                    best = r;
                }
            }
        }
        label.box = best;
        s.labels.push_back(std::move(label));
    }
}

} // namespace

StepsTranslate passThrough()
{
    return
        [](std::string_view source) { return QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())); };
}

Scene build(const graph::Graph& g, const std::optional<graph::Box>& view, QSizeF size, const QFont& font,
            const StepsTranslate& translate)
{
    Scene s;
    s.size = size;
    const QFontMetricsF metrics(font);
    if (g.curves.empty()) {
        steps::Solution said;
        said.lines = g.lines;
        s.sentences =
            std::make_shared<StepsLayout>(said, translate, font, std::max(40.0, size.width() - 2 * metrics.height()));
        return s;
    }
    const double margin = metrics.height() * 1.3;
    s.plot = QRectF(QPointF(0, 0), size).adjusted(margin, margin, -margin, -margin);
    if (s.plot.width() < 10 || s.plot.height() < 10)
        return s;
    fit(s, g, view, metrics);

    const QPointF axes = s.at(s.axisX, s.axisY);
    const double tick = metrics.height() * 0.25;
    addMarks(s, metrics, axes, tick);
    addCurves(s, g);
    addBands(s, g, font, metrics, axes, tick);

    // Labels, each where it covers least.
    const Placer placer(s, g, size, metrics, axes);
    const double gap = metrics.height() * 0.3;
    labelPoints(s, g, placer, gap, font, translate);
    labelCurves(s, g, placer, gap, font);
    return s;
}

} // namespace kemvar
