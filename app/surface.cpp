#include "app/surface.h"

#include "app/controls.h"

#include <QPaintEvent>
#include <QPainter>

namespace kemvar {

namespace {

QImage blankImage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

Surface::Surface(std::span<const layout::Line> lines, QWidget* parent) : QWidget(parent), lines_(lines) { }

void Surface::print(const QString& line)
{
    const QFontMetrics metrics(font());
    if (printed_.isNull())
        printed_ = blankImage(size(), devicePixelRatioF());
    {
        QPainter painter(&printed_);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(printPosition_.x(), printPosition_.y() + metrics.ascent(), line);
    }
    update(0, printPosition_.y(), width(), metrics.height());
    printPosition_ = QPoint(0, printPosition_.y() + metrics.height());
}

void Surface::erase(const QRect& area)
{
    if (printed_.isNull())
        return;
    QPainter painter(&printed_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    update(area);
}

void Surface::eraseAll()
{
    printed_ = QImage();
    update();
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!printed_.isNull())
        painter.drawImage(event->rect(), printed_,
                          QRectF(event->rect().topLeft() * printed_.devicePixelRatio(),
                                 event->rect().size() * printed_.devicePixelRatio()));
    drawLines(painter, lines_, palette().color(QPalette::WindowText));
}

void Surface::changeEvent(QEvent* event)
{
    // Under a new look printed text takes the new text colour, as if printed now, in the window
    // in use: the look may well change while another window is active.
    if (event->type() == QEvent::PaletteChange && !printed_.isNull()) {
        QPainter painter(&printed_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(0, 0), size()), palette().color(QPalette::Active, QPalette::WindowText));
        painter.end();
        update();
    }
    QWidget::changeEvent(event);
}

void Surface::resizeEvent(QResizeEvent*)
{
    // What was on screen stays where it still fits; an area that comes into
    // view is painted afresh, without printed text.
    if (printed_.isNull())
        return;
    QImage resized = blankImage(size(), printed_.devicePixelRatio());
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), printed_);
    painter.end();
    printed_ = resized;
}

} // namespace kemvar
