#include "app/steps/graphscene.h"

#include "app/texts.h"
#include "panels/translatable.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kemvar {

namespace {

using graph::Point;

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

// Device pixels of a line `width` device pixels wide, centred on them.
double snap(double v, double dpr, double width) { return (std::round(v * dpr - width / 2) + width / 2) / dpr; }

} // namespace

QString windowText(const char* source) { return QCoreApplication::translate(kTextContext, source); }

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

namespace {

// What every step of painting a plot needs: the scene and where its axes fall in pixels.
struct Canvas {
    const Scene& s;
    const Colours& c;
    const QFont& font;
    const QFontMetricsF& metrics;
    double dpr;
    double unit;
    double hair; // device pixels
    double ax;
    double ay;
    QRectF plot;
};

void paintSentences(QPainter& painter, const Scene& s, const QFont& font, const QPalette& ink)
{
    const QFontMetricsF metrics(font);
    const double total = s.sentences->size().height();
    double y = std::max(metrics.height(), (s.size.height() - total) / 2);
    for (int i = 0; i < s.sentences->lineCount(); ++i) {
        const QSizeF line = s.sentences->lineSize(i);
        s.sentences->paintLine(painter, i, QPointF(std::max(0.0, (s.size.width() - line.width()) / 2), y), ink);
        y += line.height() + s.sentences->lineSpacing();
    }
}

void paintGrid(QPainter& painter, const Canvas& k)
{
    const Scene& s = k.s;
    QColor light = k.c.ink;
    light.setAlphaF(0.15f);
    painter.setPen(QPen(light, k.hair / k.dpr));
    for (double i = std::ceil(s.box.left / s.xStep); i * s.xStep <= s.box.right; ++i) {
        const double px = snap(s.at(i * s.xStep, 0).x(), k.dpr, k.hair);
        painter.drawLine(QPointF(px, k.plot.top()), QPointF(px, k.plot.bottom()));
    }
    for (double i = std::ceil(s.box.bottom / s.yStep); i * s.yStep <= s.box.top; ++i) {
        const double py = snap(s.at(0, i * s.yStep).y(), k.dpr, k.hair);
        painter.drawLine(QPointF(k.plot.left(), py), QPointF(k.plot.right(), py));
    }
}

// Unit marks and their numbers: below the x-axis, left of the y-axis, 0 left to «O».
void paintMarks(QPainter& painter, const Canvas& k, double tick)
{
    const Scene& s = k.s;
    QPen axisPen(k.c.ink, k.hair / k.dpr);
    axisPen.setCapStyle(Qt::FlatCap);
    painter.setPen(axisPen);
    painter.setFont(k.font);
    for (const Scene::Mark& m : s.xMarks) {
        const double px = snap(s.at(m.value, 0).x(), k.dpr, k.hair);
        if (px < k.plot.left() - 0.5 || px > k.plot.right() + 0.5)
            continue;
        painter.drawLine(QPointF(px, k.ay - tick), QPointF(px, k.ay));
        painter.drawText(QPointF(m.box.left(), m.box.top() + k.metrics.ascent()), m.text);
    }
    for (const Scene::Mark& m : s.yMarks) {
        const double py = snap(s.at(0, m.value).y(), k.dpr, k.hair);
        if (py < k.plot.top() - 0.5 || py > k.plot.bottom() + 0.5)
            continue;
        painter.drawLine(QPointF(k.ax, py), QPointF(k.ax + tick, py));
        painter.drawText(QPointF(m.box.left(), m.box.top() + k.metrics.ascent()), m.text);
    }
}

// The axes with their arrows and letters.
void paintAxes(QPainter& painter, const Canvas& k, double tick)
{
    const QFontMetricsF& metrics = k.metrics;
    const QRectF& plot = k.plot;
    const double ax = k.ax;
    const double ay = k.ay;
    const double arrow = metrics.height() * 0.35;
    const double xEnd = plot.right() + metrics.height() * 0.8;
    const double yEnd = plot.top() - metrics.height() * 0.8;
    painter.drawLine(QPointF(plot.left() - metrics.height() * 0.5, ay), QPointF(xEnd, ay));
    painter.drawLine(QPointF(ax, plot.bottom() + metrics.height() * 0.5), QPointF(ax, yEnd));
    painter.setBrush(k.c.ink);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF{QPointF(xEnd + arrow * 0.4, ay), QPointF(xEnd - arrow, ay - arrow * 0.45),
                                  QPointF(xEnd - arrow, ay + arrow * 0.45)});
    painter.drawPolygon(QPolygonF{QPointF(ax, yEnd - arrow * 0.4), QPointF(ax - arrow * 0.45, yEnd + arrow),
                                  QPointF(ax + arrow * 0.45, yEnd + arrow)});
    painter.setPen(k.c.ink);
    QFont italic(k.font);
    italic.setItalic(true);
    painter.setFont(italic);
    const QFontMetricsF italicMetrics(italic);
    painter.drawText(
        QPointF(xEnd - italicMetrics.horizontalAdvance(QStringLiteral("x")), ay + tick + italicMetrics.ascent()),
        QStringLiteral("x"));
    painter.drawText(QPointF(ax + tick * 1.5, yEnd + italicMetrics.ascent() * 0.6), QStringLiteral("y"));
    if (k.s.originShown)
        painter.drawText(QPointF(ax - tick - italicMetrics.horizontalAdvance(QStringLiteral("O")),
                                 ay + tick + italicMetrics.ascent()),
                         QStringLiteral("O"));
    painter.setFont(k.font);
}

// The quadratic's x-axis: where y > 0 and where y < 0, as bands beside the axis.
void paintBands(QPainter& painter, const Canvas& k)
{
    const double band = std::max(2.0, std::round(3 * k.dpr)) / k.dpr;
    QFont small(k.font);
    small.setPointSizeF(k.font.pointSizeF() * 0.85);
    for (const Scene::Band& b : k.s.bands) {
        QColor bandColour = b.positive ? k.c.curves[0] : k.c.ink;
        bandColour.setAlphaF(0.45f);
        painter.fillRect(
            QRectF(b.from, b.positive ? k.ay - band - k.hair / k.dpr : k.ay + k.hair / k.dpr, b.to - b.from, band),
            bandColour);
        if (!b.box.isEmpty()) {
            painter.setFont(small);
            painter.setPen(k.c.ink);
            painter.drawText(b.box, Qt::AlignCenter, b.positive ? QStringLiteral("y > 0") : QStringLiteral("y < 0"));
            painter.setFont(k.font);
        }
    }
}

// Dashed: the axis of symmetry, and from the vertex, extrema and crossing to the axes.
void paintGuides(QPainter& painter, const Canvas& k, const graph::Graph& g)
{
    const double dpr = k.dpr;
    const double hair = k.hair;
    QPen dashed(k.c.ink, hair / dpr, Qt::DashLine);
    dashed.setCapStyle(Qt::FlatCap);
    if (g.axisOfSymmetry) {
        QPen axisOfSymmetry(k.c.curves[0], hair / dpr, Qt::DashDotLine);
        painter.setPen(axisOfSymmetry);
        const double px = snap(k.s.at(g.axisOfSymmetry->xValue, 0).x(), dpr, hair);
        painter.drawLine(QPointF(px, k.plot.top()), QPointF(px, k.plot.bottom()));
    }
    painter.setPen(dashed);
    for (const Point& p : g.points) {
        if (p.role != Point::Role::Vertex && p.role != Point::Role::Maximum && p.role != Point::Role::Minimum &&
            p.role != Point::Role::Crossing)
            continue;
        const QPointF dot = k.s.at(p.xValue, p.yValue);
        if (std::fabs(dot.y() - k.ay) > 1)
            painter.drawLine(QPointF(snap(dot.x(), dpr, hair), dot.y()), QPointF(snap(dot.x(), dpr, hair), k.ay));
        if (std::fabs(dot.x() - k.ax) > 1)
            painter.drawLine(QPointF(dot.x(), snap(dot.y(), dpr, hair)), QPointF(k.ax, snap(dot.y(), dpr, hair)));
    }
}

// A little paper under each label, so that the axes and dashed lines behind it do not cut
// its text; the curves go over it, so that they are never broken.
void paintLabelPaper(QPainter& painter, const Canvas& k, int selected)
{
    for (const Scene::Label& label : k.s.labels) {
        if (label.point >= 0 && label.point == selected) {
            painter.fillRect(label.box.adjusted(-2, -1, 2, 1), k.c.highlight);
        } else if (label.point >= 0) {
            QColor under = k.c.paper;
            under.setAlphaF(0.85f);
            painter.fillRect(label.box, under);
        }
    }
}

// The curves: the second dashed as well as in another colour.
void paintCurves(QPainter& painter, const Canvas& k)
{
    for (std::size_t i = 0; i < k.s.curves.size(); ++i) {
        QPen pen(k.c.curves[std::min<std::size_t>(i, 1)], 2 * k.unit);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        if (i > 0)
            pen.setDashPattern({5, 3});
        painter.setPen(pen);
        for (const QPolygonF& run : k.s.curves[i])
            painter.drawPolyline(run);
    }
}

// The points and their labels.
void paintPoints(QPainter& painter, const Canvas& k, const graph::Graph& g, const Extras& extras, const QPalette& ink)
{
    painter.setPen(QPen(k.c.paper, 1));
    painter.setBrush(k.c.ink);
    const double radius = k.metrics.height() * 0.2;
    for (const Point& p : g.points) {
        const QPointF dot = k.s.at(p.xValue, p.yValue);
        if (extras.dots && k.plot.adjusted(-1, -1, 1, 1).contains(dot))
            painter.drawEllipse(dot, radius, radius);
    }
    for (const Scene::Label& label : k.s.labels) {
        QPalette labelInk = ink;
        if (label.point >= 0 && label.point == extras.selected)
            labelInk.setColor(QPalette::WindowText, k.c.highlightedText);
        label.layout->paintLine(painter, 0, label.box.topLeft(), labelInk);
    }
}

// The note of an origin out of view, and where the pointer is.
void paintNotes(QPainter& painter, const Canvas& k, const std::optional<QPointF>& pointer)
{
    const Scene& s = k.s;
    const QFontMetricsF& metrics = k.metrics;
    painter.setPen(k.c.ink);
    if (!s.originShown) {
        const QString note = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "原点不在图中，坐标轴画在图的边上"));
        painter.drawText(QPointF(metrics.height() * 0.3, metrics.ascent() + 2), note);
    }
    if (pointer && k.plot.contains(*pointer)) {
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

void paintScene(QPainter& painter, const Scene& s, const graph::Graph& g, const QPalette& palette, const QFont& font,
                const Extras& extras)
{
    const Colours c = colours(palette);
    painter.fillRect(QRectF(QPointF(0, 0), s.size), c.paper);
    QPalette ink = palette;
    ink.setColor(QPalette::WindowText, c.ink);
    if (s.sentences) {
        paintSentences(painter, s, font, ink);
        return;
    }
    if (s.plot.width() < 10 || s.plot.height() < 10)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QFontMetricsF metrics(font);
    // A pixel of a screen at 1×, in the font's units, so that paper gets lines as thick.
    const double unit = std::max(1.0, metrics.height() / 17);
    const double hair = std::max(1.0, std::round(unit * dpr));
    const QPointF origin = s.at(s.axisX, s.axisY);
    const Canvas k{s,     c, font, metrics, dpr, unit, hair, snap(origin.x(), dpr, hair), snap(origin.y(), dpr, hair),
                   s.plot};

    if (extras.grid)
        paintGrid(painter, k);
    const double tick = metrics.height() * 0.25;
    paintMarks(painter, k, tick);
    paintAxes(painter, k, tick);

    painter.save();
    painter.setClipRect(k.plot.adjusted(-1, -1, 1, 1));
    paintBands(painter, k);
    paintGuides(painter, k, g);
    paintLabelPaper(painter, k, extras.selected);
    paintCurves(painter, k);
    painter.restore();

    paintPoints(painter, k, g, extras, ink);
    paintNotes(painter, k, extras.pointer);
}

} // namespace kemvar
