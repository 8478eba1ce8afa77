#include "app/steps/graphview.h"

#include "app/texts.h"
#include "panels/translatable.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace kemvar {

namespace {

using graph::Point;

QString windowText(const char* source) { return QCoreApplication::translate(kTextContext, source); }

std::string graphSentence(std::string_view source, void*)
{
    return QCoreApplication::translate(graph::kSentenceContext, std::string(source).c_str()).toStdString();
}

// Relative luminance and contrast as the accessibility guidelines define them.
double luminance(const QColor& c)
{
    const auto channel = [](float component) {
        const auto v = static_cast<double>(component);
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Colours {
    QColor paper;
    QColor ink;
    std::array<QColor, 2> curves;
    QColor highlight;
    QColor highlightedText;
};

// The curves in the palette's link colour where it stands out from the paper, the
// second in the ink; texts always in the ink.
Colours colours(const QPalette& palette)
{
    Colours c;
    c.paper = palette.color(QPalette::Base);
    c.ink = palette.color(QPalette::Text);
    const QColor link = palette.color(QPalette::Link);
    c.curves[0] = contrast(link, c.paper) >= 3 ? link : c.ink;
    c.curves[1] = c.ink;
    c.highlight = palette.color(QPalette::Highlight);
    c.highlightedText = palette.color(QPalette::HighlightedText);
    return c;
}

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

} // namespace

// Everything one size of the picture draws, in its pixels.
struct Scene {
    QSizeF size;
    QRectF plot;
    graph::Box box;
    double sx = 1;
    double sy = 1;
    bool sameUnit = true;
    double xStep = 1;
    double yStep = 1;
    double axisX = 0; // the y-axis's x in the plane
    double axisY = 0; // the x-axis's y in the plane
    bool originShown = true;
    // Unit marks: the value, its number and where the number stands.
    struct Mark {
        double value = 0;
        QString text;
        QRectF box;
    };
    std::vector<Mark> xMarks;
    std::vector<Mark> yMarks;
    // The quadratic's x-axis from one root to the next, and where its «y > 0» or «y < 0» stands.
    struct Band {
        double from = 0;
        double to = 0;
        bool positive = true;
        QRectF box; // empty where it does not fit
    };
    std::vector<Band> bands;
    std::vector<std::vector<QPolygonF>> curves;
    struct Label {
        int point = -1;
        int curve = -1;
        QRectF box;
        QString text;
        std::shared_ptr<StepsLayout> layout;
    };
    std::vector<Label> labels;
    std::shared_ptr<StepsLayout> sentences; // where there is no graph

    QPointF at(double x, double y) const
    {
        return {plot.left() + (x - box.left) * sx, plot.bottom() - (y - box.bottom) * sy};
    }
    QPointF plane(QPointF p) const
    {
        return {box.left + (p.x() - plot.left()) / sx, box.bottom + (plot.bottom() - p.y()) / sy};
    }
};

struct GraphView::Private {
    graph::Graph graph;
    StepsTranslate translate;
    std::optional<graph::Box> view; // zoomed or panned; none: the graph's own box
    Scene scene;
    int selected = -1;
    bool grid = false; // a light square grid, as on squared paper
    std::optional<QPointF> dragFrom;
    std::optional<QPointF> pointer;
};

namespace {

StepsTranslate passThrough()
{
    return
        [](std::string_view source) { return QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())); };
}

std::shared_ptr<StepsLayout> layoutOf(const graph::Line& line, const StepsTranslate& translate, const QFont& font)
{
    steps::Solution one;
    one.lines.push_back(line);
    return std::make_shared<StepsLayout>(one, translate, font, 1e6);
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

    // Numbers below the x-axis and left of the y-axis; the origin's 0 is «O».
    const QPointF axes = s.at(s.axisX, s.axisY);
    const double tick = metrics.height() * 0.25;
    const auto marks = [](double lo, double hi, double step) {
        std::vector<double> out;
        for (double k = std::ceil(lo / step); k * step <= hi && out.size() < 200; ++k)
            out.push_back(k * step);
        return out;
    };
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

    for (const graph::Curve& curve : g.curves) {
        std::vector<QPolygonF> runs;
        // Cut at the plot's edges: an SVG file keeps no clip.
        for (const auto& run : graph::sample(curve, box, s.plot.width(), s.plot.height(), 0)) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(run.size()));
            for (const graph::Sample& p : run)
                polygon.append(s.at(p.x, p.y));
            runs.push_back(std::move(polygon));
        }
        s.curves.push_back(std::move(runs));
    }

    if (g.panel == panels::Id::Quadratic && !g.sets.empty()) {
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

    // Labels: the most telling points first, each where it covers least.
    std::vector<int> order(g.points.size());
    std::iota(order.begin(), order.end(), 0);
    const auto pointAt = [&](int i) -> const Point& { return g.points[static_cast<std::size_t>(i)]; };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return priority(pointAt(a).role) < priority(pointAt(b).role); });
    std::vector<QPointF> dots;
    for (const Point& p : g.points)
        dots.push_back(s.at(p.xValue, p.yValue));
    const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2);
    // The axes' letters and arrows.
    std::vector<QRectF> fixed;
    {
        const double em = metrics.height();
        fixed.push_back(QRectF(s.plot.right() - em * 0.2, axes.y() - em * 0.5, em * 1.2, em * 1.6));
        fixed.push_back(QRectF(axes.x() - em * 0.5, s.plot.top() - em * 1.2, em * 1.6, em * 1.4));
        if (s.originShown)
            fixed.push_back(QRectF(axes.x() - em, axes.y(), em, em * 1.1));
    }
    const auto away = [](const QRectF& r, QPointF p) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        return std::hypot(dx, dy);
    };
    // own: the dot the label is for, -1 for a curve's equation.
    const auto cost = [&](const QRectF& r, int own = -1) {
        double c = 0;
        // A label nearer another dot than its own would name the wrong one.
        if (own >= 0) {
            const double mine = away(r, dots[static_cast<std::size_t>(own)]);
            c += mine / metrics.height();
            for (std::size_t j = 0; j < dots.size(); ++j) {
                if (static_cast<int>(j) != own && away(r, dots[j]) < mine)
                    c += 50;
            }
        }
        for (const QRectF& f : fixed) {
            if (f.intersects(r))
                c += 40;
        }
        if (!inside.contains(r))
            c += 1000;
        for (const Scene::Label& other : s.labels) {
            if (other.box.adjusted(-2, -2, 2, 2).intersects(r))
                c += 200;
        }
        for (const QPointF& dot : dots) {
            if (r.adjusted(-3, -3, 3, 3).contains(dot))
                c += 60;
        }
        for (const Scene::Band& b : s.bands) {
            if (b.box.intersects(r))
                c += 30;
        }
        for (const auto* axisMarks : {&s.xMarks, &s.yMarks}) {
            for (const Scene::Mark& m : *axisMarks) {
                if (m.box.intersects(r))
                    c += 30;
            }
        }
        for (const auto& runs : s.curves) {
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
        if (r.top() < axes.y() && r.bottom() > axes.y())
            c += 5;
        if (r.left() < axes.x() && r.right() > axes.x())
            c += 5;
        return c;
    };
    // Around the anchor in eight directions, near first, then further out.
    const auto place = [&](QPointF anchor, QSizeF extent, double gap, int own = -1) {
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
    };
    const double gap = metrics.height() * 0.3;
    for (int i : order) {
        const QPointF dot = dots[static_cast<std::size_t>(i)];
        if (!s.plot.adjusted(-1, -1, 1, 1).contains(dot))
            continue;
        Scene::Label label;
        label.point = i;
        label.layout = layoutOf(g.points[static_cast<std::size_t>(i)].label(), translate, font);
        label.text = label.layout->lineText(0);
        label.box = place(dot, label.layout->lineSize(0), gap, i);
        s.labels.push_back(std::move(label));
    }
    // Each curve's equation near where it leaves the view on the right.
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
        QRectF best = place(end, extent, gap);
        double bestCost = cost(best);
        for (const QPolygonF& run : s.curves[c]) {
            for (qsizetype i = run.size() - 1; i >= 0 && bestCost >= 1; i -= std::max<qsizetype>(1, run.size() / 24)) {
                if (!s.plot.contains(run[i]))
                    continue;
                const QRectF r = place(run[i], extent, gap);
                const double k = cost(r);
                if (k < bestCost) {
                    bestCost = k;
                    best = r;
                }
            }
        }
        label.box = best;
        s.labels.push_back(std::move(label));
    }
    return s;
}

// Device pixels of a line `width` device pixels wide, centred on them.
double snap(double v, double dpr, double width) { return (std::round(v * dpr - width / 2) + width / 2) / dpr; }

// What a picture shows beyond the scene itself.
struct Extras {
    int selected = -1;
    std::optional<QPointF> pointer;
    bool dots = true; // an SVG file gets its dots afterwards, titled
    bool grid = false;
};

void paintScene(QPainter& painter, const Scene& s, const graph::Graph& g, const QPalette& palette, const QFont& font,
                const Extras& extras)
{
    const int selected = extras.selected;
    const std::optional<QPointF>& pointer = extras.pointer;
    const bool dots = extras.dots;
    const Colours c = colours(palette);
    painter.fillRect(QRectF(QPointF(0, 0), s.size), c.paper);
    QPalette ink = palette;
    ink.setColor(QPalette::WindowText, c.ink);
    if (s.sentences) {
        const QFontMetricsF metrics(font);
        const double total = s.sentences->size().height();
        double y = std::max(metrics.height(), (s.size.height() - total) / 2);
        for (int i = 0; i < s.sentences->lineCount(); ++i) {
            const QSizeF line = s.sentences->lineSize(i);
            s.sentences->paintLine(painter, i, QPointF(std::max(0.0, (s.size.width() - line.width()) / 2), y), ink);
            y += line.height() + s.sentences->lineSpacing();
        }
        return;
    }
    if (s.plot.width() < 10 || s.plot.height() < 10)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QFontMetricsF metrics(font);
    // A pixel of a screen at 1×, in the font's units, so that paper gets lines as thick.
    const double unit = std::max(1.0, metrics.height() / 17);
    const double hair = std::max(1.0, std::round(unit * dpr)); // device pixels
    const QPointF origin = s.at(s.axisX, s.axisY);
    const double ax = snap(origin.x(), dpr, hair);
    const double ay = snap(origin.y(), dpr, hair);
    const QRectF plot = s.plot;

    if (extras.grid) {
        QColor light = c.ink;
        light.setAlphaF(0.15f);
        painter.setPen(QPen(light, hair / dpr));
        for (double k = std::ceil(s.box.left / s.xStep); k * s.xStep <= s.box.right; ++k) {
            const double px = snap(s.at(k * s.xStep, 0).x(), dpr, hair);
            painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        }
        for (double k = std::ceil(s.box.bottom / s.yStep); k * s.yStep <= s.box.top; ++k) {
            const double py = snap(s.at(0, k * s.yStep).y(), dpr, hair);
            painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        }
    }
    // Unit marks and their numbers: below the x-axis, left of the y-axis, 0 left to «O».
    QPen axisPen(c.ink, hair / dpr);
    axisPen.setCapStyle(Qt::FlatCap);
    painter.setPen(axisPen);
    painter.setFont(font);
    const double tick = metrics.height() * 0.25;
    for (const Scene::Mark& m : s.xMarks) {
        const double px = snap(s.at(m.value, 0).x(), dpr, hair);
        if (px < plot.left() - 0.5 || px > plot.right() + 0.5)
            continue;
        painter.drawLine(QPointF(px, ay - tick), QPointF(px, ay));
        painter.drawText(QPointF(m.box.left(), m.box.top() + metrics.ascent()), m.text);
    }
    for (const Scene::Mark& m : s.yMarks) {
        const double py = snap(s.at(0, m.value).y(), dpr, hair);
        if (py < plot.top() - 0.5 || py > plot.bottom() + 0.5)
            continue;
        painter.drawLine(QPointF(ax, py), QPointF(ax + tick, py));
        painter.drawText(QPointF(m.box.left(), m.box.top() + metrics.ascent()), m.text);
    }

    // The axes with their arrows and letters.
    const double arrow = metrics.height() * 0.35;
    const double xEnd = plot.right() + metrics.height() * 0.8;
    const double yEnd = plot.top() - metrics.height() * 0.8;
    painter.drawLine(QPointF(plot.left() - metrics.height() * 0.5, ay), QPointF(xEnd, ay));
    painter.drawLine(QPointF(ax, plot.bottom() + metrics.height() * 0.5), QPointF(ax, yEnd));
    painter.setBrush(c.ink);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF{QPointF(xEnd + arrow * 0.4, ay), QPointF(xEnd - arrow, ay - arrow * 0.45),
                                  QPointF(xEnd - arrow, ay + arrow * 0.45)});
    painter.drawPolygon(QPolygonF{QPointF(ax, yEnd - arrow * 0.4), QPointF(ax - arrow * 0.45, yEnd + arrow),
                                  QPointF(ax + arrow * 0.45, yEnd + arrow)});
    painter.setPen(c.ink);
    QFont italic(font);
    italic.setItalic(true);
    painter.setFont(italic);
    const QFontMetricsF italicMetrics(italic);
    painter.drawText(
        QPointF(xEnd - italicMetrics.horizontalAdvance(QStringLiteral("x")), ay + tick + italicMetrics.ascent()),
        QStringLiteral("x"));
    painter.drawText(QPointF(ax + tick * 1.5, yEnd + italicMetrics.ascent() * 0.6), QStringLiteral("y"));
    if (s.originShown)
        painter.drawText(QPointF(ax - tick - italicMetrics.horizontalAdvance(QStringLiteral("O")),
                                 ay + tick + italicMetrics.ascent()),
                         QStringLiteral("O"));
    painter.setFont(font);

    painter.save();
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    // The quadratic's x-axis: where y > 0 and where y < 0, as bands beside the axis.
    {
        const double band = std::max(2.0, std::round(3 * dpr)) / dpr;
        QFont small(font);
        small.setPointSizeF(font.pointSizeF() * 0.85);
        for (const Scene::Band& b : s.bands) {
            QColor bandColour = b.positive ? c.curves[0] : c.ink;
            bandColour.setAlphaF(0.45f);
            painter.fillRect(QRectF(b.from, b.positive ? ay - band - hair / dpr : ay + hair / dpr, b.to - b.from, band),
                             bandColour);
            if (!b.box.isEmpty()) {
                painter.setFont(small);
                painter.setPen(c.ink);
                painter.drawText(b.box, Qt::AlignCenter,
                                 b.positive ? QStringLiteral("y > 0") : QStringLiteral("y < 0"));
                painter.setFont(font);
            }
        }
    }
    // Dashed: the axis of symmetry, and from the vertex, extrema and crossing to the axes.
    QPen dashed(c.ink, hair / dpr, Qt::DashLine);
    dashed.setCapStyle(Qt::FlatCap);
    if (g.axisOfSymmetry) {
        QPen axisOfSymmetry(c.curves[0], hair / dpr, Qt::DashDotLine);
        painter.setPen(axisOfSymmetry);
        const double px = snap(s.at(g.axisOfSymmetry->xValue, 0).x(), dpr, hair);
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
    }
    painter.setPen(dashed);
    for (const Point& p : g.points) {
        if (p.role != Point::Role::Vertex && p.role != Point::Role::Maximum && p.role != Point::Role::Minimum &&
            p.role != Point::Role::Crossing)
            continue;
        const QPointF dot = s.at(p.xValue, p.yValue);
        if (std::fabs(dot.y() - ay) > 1)
            painter.drawLine(QPointF(snap(dot.x(), dpr, hair), dot.y()), QPointF(snap(dot.x(), dpr, hair), ay));
        if (std::fabs(dot.x() - ax) > 1)
            painter.drawLine(QPointF(dot.x(), snap(dot.y(), dpr, hair)), QPointF(ax, snap(dot.y(), dpr, hair)));
    }
    // A little paper under each label, so that the axes and dashed lines behind it do not cut
    // its text; the curves go over it, so that they are never broken.
    for (const Scene::Label& label : s.labels) {
        if (label.point >= 0 && label.point == selected) {
            painter.fillRect(label.box.adjusted(-2, -1, 2, 1), c.highlight);
        } else if (label.point >= 0) {
            QColor under = c.paper;
            under.setAlphaF(0.85f);
            painter.fillRect(label.box, under);
        }
    }
    // The curves: the second dashed as well as in another colour.
    for (std::size_t i = 0; i < s.curves.size(); ++i) {
        QPen pen(c.curves[std::min<std::size_t>(i, 1)], 2 * unit);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        if (i > 0)
            pen.setDashPattern({5, 3});
        painter.setPen(pen);
        for (const QPolygonF& run : s.curves[i])
            painter.drawPolyline(run);
    }
    painter.restore();

    // The points and their labels.
    painter.setPen(QPen(c.paper, 1));
    painter.setBrush(c.ink);
    const double radius = metrics.height() * 0.2;
    for (const Point& p : g.points) {
        const QPointF dot = s.at(p.xValue, p.yValue);
        if (dots && plot.adjusted(-1, -1, 1, 1).contains(dot))
            painter.drawEllipse(dot, radius, radius);
    }
    for (const Scene::Label& label : s.labels) {
        QPalette labelInk = ink;
        if (label.point >= 0 && label.point == selected)
            labelInk.setColor(QPalette::WindowText, c.highlightedText);
        label.layout->paintLine(painter, 0, label.box.topLeft(), labelInk);
    }

    painter.setPen(c.ink);
    if (!s.originShown) {
        const QString note = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "原点不在图中，坐标轴画在图的边上"));
        painter.drawText(QPointF(metrics.height() * 0.3, metrics.ascent() + 2), note);
    }
    if (pointer && plot.contains(*pointer)) {
        const QPointF at = s.plane(*pointer);
        // Two digits finer than the unit marks: what a pointer can tell apart.
        const auto near = [](double v, double step) {
            const int digits = std::clamp(2 - static_cast<int>(std::floor(std::log10(step))), 0, 15);
            QString text = QLocale::c().toString(std::fabs(v) < step * 1e-3 ? 0.0 : v, 'f', digits);
            return text.replace(QLatin1Char('-'), QChar(0x2212));
        };
        const QString text = QStringLiteral("x = %1, y = %2").arg(near(at.x(), s.xStep), near(at.y(), s.yStep));
        painter.drawText(QPointF(s.size.width() - metrics.horizontalAdvance(text) - metrics.height() * 0.3,
                                 s.size.height() - metrics.descent() - 2),
                         text);
    }
}

} // namespace

GraphView::GraphView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("graph"));
    setAccessibleName(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "图像")));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->translate = passThrough();
}

GraphView::~GraphView() = default;

void GraphView::setGraph(graph::Graph graph, StepsTranslate translate)
{
    d->graph = std::move(graph);
    d->translate = std::move(translate);
    d->view.reset();
    d->selected = -1;
    relayout();
    describe();
}

const graph::Graph& GraphView::graph() const { return d->graph; }

void GraphView::setGrid(bool on)
{
    d->grid = on;
    update();
}

bool GraphView::grid() const { return d->grid; }

void GraphView::home()
{
    d->view.reset();
    relayout();
}

void GraphView::zoom(double factor, QPointF around)
{
    if (d->graph.curves.empty() || !(factor > 0))
        return;
    const Scene& s = d->scene;
    const QPointF c = s.plane(around);
    graph::Box b = s.box;
    b.left = c.x() - (c.x() - b.left) / factor;
    b.right = c.x() + (b.right - c.x()) / factor;
    b.bottom = c.y() - (c.y() - b.bottom) / factor;
    b.top = c.y() + (b.top - c.y()) / factor;
    // Not past what doubles tell apart, nor out to where the curve is a speck.
    const double home = std::max(d->graph.box.width(), d->graph.box.height());
    if (b.width() < home * 1e-6 || b.width() > home * 1e4)
        return;
    d->view = b;
    relayout();
}

void GraphView::pan(QPointF pixels)
{
    if (d->graph.curves.empty())
        return;
    const Scene& s = d->scene;
    graph::Box b = s.box;
    const double dx = -pixels.x() / s.sx;
    const double dy = pixels.y() / s.sy;
    b.left += dx;
    b.right += dx;
    b.bottom += dy;
    b.top += dy;
    d->view = b;
    relayout();
}

QPointF GraphView::toPixel(double x, double y) const { return d->scene.at(x, y); }

std::vector<GraphView::Placed> GraphView::labels() const
{
    std::vector<Placed> out;
    for (const Scene::Label& l : d->scene.labels)
        out.push_back({l.point, l.box, l.text});
    return out;
}

QString GraphView::selectedText() const
{
    for (const Scene::Label& l : d->scene.labels) {
        if (l.point >= 0 && l.point == d->selected)
            return l.text;
    }
    return {};
}

void GraphView::selectPoint(int point)
{
    d->selected = point;
    update();
}

void GraphView::render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font) const
{
    const Scene scene = build(d->graph, d->view, size, font, d->translate);
    paintScene(painter, scene, d->graph, palette, font, Extras{-1, std::nullopt, true, d->grid});
}

QImage GraphView::image(qreal ratio) const
{
    QImage out((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    QPainter painter(&out);
    render(painter, size(), palette(), font());
    return out;
}

namespace {

constexpr auto kSvgNamespace = "http://www.w3.org/2000/svg";

// What the generator wrote, with a circle for each point put in at the end, titled
// with its exact coordinates: the generator gives no element a title of its own.
QByteArray withPoints(const QByteArray& generated, const Scene& s, const graph::Graph& g, const QColor& ink,
                      double radius, const StepsTranslate& translate)
{
    QByteArray out;
    QXmlStreamReader reader(generated);
    QXmlStreamWriter writer(&out);
    const QString svg = QString::fromLatin1(kSvgNamespace);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement:
            // The default namespace first, so that no element comes out prefixed.
            if (depth == 0)
                writer.writeDefaultNamespace(svg);
            writer.writeStartElement(svg, reader.name().toString());
            if (depth == 0) {
                for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                    if (!ns.prefix().isEmpty())
                        writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
                }
            }
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (a.namespaceUri().isEmpty())
                    writer.writeAttribute(a.name().toString(), a.value().toString());
                else
                    writer.writeAttribute(a.namespaceUri().toString(), a.name().toString(), a.value().toString());
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 0) {
                for (const Point& p : g.points) {
                    const QPointF dot = s.at(p.xValue, p.yValue);
                    if (!s.plot.adjusted(-1, -1, 1, 1).contains(dot))
                        continue;
                    writer.writeStartElement(svg, QStringLiteral("circle"));
                    writer.writeAttribute(QStringLiteral("cx"), QString::number(dot.x(), 'g', 10));
                    writer.writeAttribute(QStringLiteral("cy"), QString::number(dot.y(), 'g', 10));
                    writer.writeAttribute(QStringLiteral("r"), QString::number(radius, 'g', 4));
                    writer.writeAttribute(QStringLiteral("fill"), ink.name());
                    writer.writeTextElement(
                        svg, QStringLiteral("title"),
                        QString::fromStdString(graph::plainText(
                            p.label(),
                            [](std::string_view source, void* context) {
                                return (*static_cast<const StepsTranslate*>(context))(source).toStdString();
                            },
                            const_cast<StepsTranslate*>(&translate))));
                    writer.writeEndElement();
                }
            }
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    writer.writeEndDocument();
    return reader.hasError() ? QByteArray() : out;
}

} // namespace

QByteArray GraphView::svg() const
{
    QByteArray generated;
    QBuffer buffer(&generated);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(0, 0), size()));
    // The generator writes these as they are, so a «<» of a set would break the file.
    generator.setTitle(accessibleName().toHtmlEscaped());
    generator.setDescription(accessibleDescription().toHtmlEscaped());
    const Scene scene = build(d->graph, d->view, size(), font(), d->translate);
    {
        QPainter painter(&generator);
        paintScene(painter, scene, d->graph, palette(), font(), Extras{-1, std::nullopt, false, d->grid});
    }
    return withPoints(generated, scene, d->graph, colours(palette()).ink, QFontMetricsF(font()).height() * 0.2,
                      d->translate);
}

bool GraphView::save(const QString& path, Format format) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (format == Format::Svg) {
        const QByteArray bytes = svg();
        if (bytes.isEmpty() || file.write(bytes) != bytes.size())
            return false;
    } else if (!image(format == Format::Png2x ? 2 : 1).save(&file, "PNG")) {
        return false;
    }
    return file.commit();
}

void GraphView::saveWithDialog()
{
    const QString png = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "PNG 图像 (*.png)"));
    const QString png2x = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "PNG 图像，2 倍大小 (*.png)"));
    const QString svgFilter = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "SVG 图像 (*.svg)"));
    QString chosen;
    const QString path =
        QFileDialog::getSaveFileName(this, windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "保存图像")),
                                     windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "图像")) + QStringLiteral(".png"),
                                     QStringList{png, png2x, svgFilter}.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    const Format format = chosen == svgFilter || path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
        ? Format::Svg
        : chosen == png2x ? Format::Png2x
                          : Format::Png;
    save(path, format);
}

void GraphView::contextMenuEvent(QContextMenuEvent* event)
{
    if (d->graph.curves.empty())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuGraph"));
    QAction* home = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "还原")));
    home->setObjectName(QStringLiteral("mnuGraphHome"));
    QAction* grid = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "网格")));
    grid->setObjectName(QStringLiteral("mnuGraphGrid"));
    grid->setCheckable(true);
    grid->setChecked(d->grid);
    connect(grid, &QAction::toggled, this, [this](bool on) { setGrid(on); });
    QAction* copy = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "复制图像")));
    copy->setObjectName(QStringLiteral("mnuGraphCopy"));
    QAction* save = menu.addAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "保存图像…")));
    save->setObjectName(QStringLiteral("mnuGraphSave"));
    connect(home, &QAction::triggered, this, &GraphView::home);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setImage(image(devicePixelRatioF())); });
    connect(save, &QAction::triggered, this, &GraphView::saveWithDialog);
    menu.exec(event->globalPos());
}

QSize GraphView::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {qRound(metrics.averageCharWidth() * 60), qRound(metrics.height() * 18)};
}

QSize GraphView::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    // A sentence in place of a graph needs no more than a line or two.
    const double lines = d->graph.curves.empty() ? 2 : 8;
    return {qRound(metrics.averageCharWidth() * 24), qRound(metrics.height() * lines)};
}

void GraphView::relayout()
{
    d->scene = build(d->graph, d->view, size(), font(), d->translate);
    // Without a graph, only as tall as the sentence that says why: the lines get the rest.
    const int tallest = d->scene.sentences && d->scene.sentences->lineCount() > 0
        ? qCeil(d->scene.sentences->size().height() + QFontMetricsF(font()).height() * 2)
        : QWIDGETSIZE_MAX;
    if (maximumHeight() != tallest) {
        setMaximumHeight(tallest);
        updateGeometry();
    }
    update();
}

void GraphView::describe()
{
    // Read out as a teacher reads the board: the sentences, then the sets.
    const std::string text = graph::plainText(d->graph, graphSentence);
    setAccessibleDescription(QString::fromStdString(text).trimmed());
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScene(painter, d->scene, d->graph, palette(), font(), Extras{d->selected, d->pointer, true, d->grid});
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 1, Qt::DotLine);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void GraphView::resizeEvent(QResizeEvent*) { relayout(); }

void GraphView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
    QWidget::changeEvent(event);
}

void GraphView::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoom(std::pow(1.25, notches), event->position());
    event->accept();
}

void GraphView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // A click on a dot or its label selects that label.
    const QPointF at = event->position();
    const double reach = QFontMetricsF(font()).height() * 0.5;
    int hit = -1;
    for (const Scene::Label& l : d->scene.labels) {
        if (l.point >= 0 && l.box.contains(at))
            hit = l.point;
    }
    for (int i = 0; hit < 0 && i < static_cast<int>(d->graph.points.size()); ++i) {
        const Point& p = d->graph.points[static_cast<std::size_t>(i)];
        if (QLineF(d->scene.at(p.xValue, p.yValue), at).length() <= reach)
            hit = i;
    }
    d->selected = hit;
    d->dragFrom = hit < 0 ? std::optional<QPointF>(at) : std::nullopt;
    update();
}

void GraphView::mouseMoveEvent(QMouseEvent* event)
{
    d->pointer = event->position();
    if (d->dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->position() - *d->dragFrom;
        d->dragFrom = event->position();
        pan(moved);
        return;
    }
    update();
}

void GraphView::mouseReleaseEvent(QMouseEvent* event)
{
    d->dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void GraphView::leaveEvent(QEvent* event)
{
    d->pointer.reset();
    update();
    QWidget::leaveEvent(event);
}

void GraphView::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre = d->scene.plot.center();
    const double step = QFontMetricsF(font()).height() * 2;
    if (event->matches(QKeySequence::Copy)) {
        const QString text = selectedText();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return zoom(1.25, centre);
    case Qt::Key_Minus:
        return zoom(1 / 1.25, centre);
    case Qt::Key_Left:
        return pan(QPointF(step, 0));
    case Qt::Key_Right:
        return pan(QPointF(-step, 0));
    case Qt::Key_Up:
        return pan(QPointF(0, step));
    case Qt::Key_Down:
        return pan(QPointF(0, -step));
    case Qt::Key_Home:
        return home();
    default:
        return QWidget::keyPressEvent(event);
    }
}

} // namespace kemvar
