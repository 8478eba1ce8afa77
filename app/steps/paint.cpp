#include "app/steps/paint.h"

#include "app/steps/metrics.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace kemvar::formula {

namespace {

// Where a painter's device has its pixels: a length or a coordinate rounded
// there, given back in the painter's coordinates.
class Pixels {
public:
    explicit Pixels(const QPainter& painter) : toDevice_(painter.deviceTransform()), fromDevice_(toDevice_.inverted())
    { }

    qreal scale() const { return std::hypot(toDevice_.m22(), toDevice_.m12()); }

    // Size and place rounded apart, so that rules of one thickness stay alike wherever they fall.
    QRectF rect(const QRectF& r) const
    {
        const QRectF d = toDevice_.mapRect(r);
        const QRectF snapped(std::round(d.left()), std::round(d.top()), std::max<qreal>(1, std::round(d.width())),
                             std::max<qreal>(1, std::round(d.height())));
        return fromDevice_.mapRect(snapped);
    }

    QPointF point(QPointF p) const
    {
        const QPointF d = toDevice_.map(p);
        return fromDevice_.map(QPointF(std::round(d.x()), std::round(d.y())));
    }

private:
    QTransform toDevice_;
    QTransform fromDevice_;
};

void paintText(QPainter& painter, const Pixels& pixels, const Item& item, QPointF origin, const QColor& colour)
{
    painter.setFont(item.font);
    painter.setPen(colour);
    if (item.scale != 1) {
        painter.save();
        painter.translate(item.at + origin);
        painter.scale(item.scale, item.scale);
        painter.drawText(QPointF(0, 0), item.text);
        painter.restore();
    } else {
        painter.drawText(pixels.point(item.at + origin), item.text);
    }
}

// On a page the minus stays text, fitted to the rule, so that the page's
// text reads as the line does.
bool paintMinusAsText(QPainter& painter, const Item& item, QPointF origin, const QColor& colour)
{
    const QRectF from = item.path.boundingRect().translated(-item.at);
    const QRectF to = item.box.translated(origin);
    if (!(from.width() > 0 && from.height() > 0))
        return false;
    painter.save();
    painter.translate(to.topLeft());
    painter.scale(to.width() / from.width(), to.height() / from.height());
    painter.translate(-from.topLeft());
    painter.setFont(item.font);
    painter.setPen(colour);
    painter.drawText(QPointF(0, 0), item.text);
    painter.restore();
    return true;
}

// The bar is a rule on whole pixels; the sign a stroke a little heavier, so
// that its thin diagonal does not fade, ending in the bar's first pixels.
void paintRadical(QPainter& painter, const Pixels& pixels, const Item& item, QPointF origin, const QColor& colour)
{
    const qreal scale = pixels.scale();
    const QPolygonF stroke = item.stroke.translated(origin);
    const QPointF corner = stroke[stroke.size() - 2];
    const qreal t = item.thickness;
    const QRectF bar =
        pixels.rect(QRectF(corner.x() - t / 2, corner.y() - t / 2, stroke.back().x() - corner.x() + t / 2, t));
    QPolygonF sign = stroke;
    sign.removeLast();
    sign.back() = QPointF(corner.x(), bar.center().y());
    QPen pen(colour, std::max(kMetrics.radicalStrokeMinPixels / scale, t * kMetrics.radicalStrokeRules), Qt::SolidLine,
             Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(sign);
    painter.fillRect(bar, colour);
    // The stroke down from the tick is the heavy one, as in type.
    QPen heavy = pen;
    heavy.setWidthF(t * kMetrics.radicalHeavyStrokeRules);
    heavy.setCapStyle(Qt::RoundCap);
    painter.setPen(heavy);
    painter.drawLine(sign[1], sign[2] - (sign[2] - sign[1]) * kMetrics.radicalHeavyStrokeShortening);
}

} // namespace

void paintItems(QPainter& painter, const std::vector<Item>& items, QPointF origin, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Pixels pixels(painter);
    const QPaintEngine* engine = painter.paintEngine();
    const bool vector = engine && engine->type() != QPaintEngine::Raster && engine->type() != QPaintEngine::X11 &&
        engine->type() != QPaintEngine::OpenGL2 && engine->type() != QPaintEngine::OpenGL;
    for (const Item& item : items) {
        switch (item.kind) {
        case StepsMark::Kind::Text:
            paintText(painter, pixels, item, origin, colour);
            break;
        case StepsMark::Kind::Rule:
            if (!(!item.text.isEmpty() && vector && paintMinusAsText(painter, item, origin, colour)))
                painter.fillRect(pixels.rect(item.box.translated(origin)), colour);
            break;
        case StepsMark::Kind::Radical:
            paintRadical(painter, pixels, item, origin, colour);
            break;
        case StepsMark::Kind::Line:
            // As heavy as the radical's stroke, so that a diagonal does not fade.
            painter.setPen(QPen(colour,
                                std::max(kMetrics.radicalStrokeMinPixels / pixels.scale(),
                                         item.thickness * kMetrics.radicalStrokeRules),
                                Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.stroke.front() + origin, item.stroke.back() + origin);
            break;
        case StepsMark::Kind::Bracket:
        case StepsMark::Kind::Brace:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPath(item.path.translated(origin));
            break;
        }
    }
    painter.restore();
}

} // namespace kemvar::formula
