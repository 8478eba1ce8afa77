#include "app/steps/formula.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <string>

// Each line as one run of plain text: enough to show, copy and print the
// steps until the drawing proper takes its place.

namespace kemvar {

namespace {

std::string throughTranslate(std::string_view source, void* context)
{
    return (*static_cast<const StepsTranslate*>(context))(source).toStdString();
}

QString lineOf(const steps::Line& line, const StepsTranslate& translate)
{
    QString text = translate(line.sentence);
    auto* context = const_cast<StepsTranslate*>(&translate);
    for (std::size_t i = line.math.size(); i > 0; --i) {
        const QString math = QString::fromStdString(steps::plainText(line.math[i - 1], throughTranslate, context));
        text.replace(QStringLiteral("%") + QString::number(i), math);
    }
    return text;
}

} // namespace

struct StepsLayout::Private {
    QFont font;
    QStringList lines;
    qreal lineHeight = 0;
    qreal spacing = 0;
    qreal width = 0;
};

StepsLayout::StepsLayout(const steps::Solution& solution, const StepsTranslate& translate, const QFont& font, qreal width)
    : d(std::make_unique<Private>())
{
    d->font = font;
    d->width = width;
    const QFontMetricsF metrics(font);
    d->lineHeight = metrics.height();
    d->spacing = metrics.height() / 2;
    for (const steps::Line& line : solution.lines)
        d->lines << lineOf(line, translate);
}

StepsLayout::~StepsLayout() = default;

int StepsLayout::lineCount() const
{
    return static_cast<int>(d->lines.size());
}

QSizeF StepsLayout::lineSize(int line) const
{
    return {QFontMetricsF(d->font).horizontalAdvance(d->lines.at(line)), d->lineHeight};
}

QSizeF StepsLayout::size() const
{
    qreal width = 0;
    for (int i = 0; i < lineCount(); ++i)
        width = std::max(width, lineSize(i).width());
    const qreal height = lineCount() == 0 ? 0 : lineCount() * d->lineHeight + (lineCount() - 1) * d->spacing;
    return {width, height};
}

void StepsLayout::paintLine(QPainter& painter, int line, QPointF topLeft, const QPalette& palette) const
{
    painter.save();
    painter.setFont(d->font);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QRectF(topLeft, lineSize(line)), Qt::AlignLeft | Qt::AlignVCenter, d->lines.at(line));
    painter.restore();
}

QString StepsLayout::lineText(int line) const
{
    return d->lines.at(line);
}

struct FormulaView::Private {
    steps::Solution solution;
    StepsTranslate translate;
    std::unique_ptr<StepsLayout> layout;
};

FormulaView::FormulaView(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

FormulaView::~FormulaView() = default;

void FormulaView::setSolution(const steps::Solution& solution, StepsTranslate translate)
{
    d->solution = solution;
    d->translate = std::move(translate);
    d->layout = std::make_unique<StepsLayout>(d->solution, d->translate, font(), width());
    setAccessibleDescription(plainText());
    updateGeometry();
    update();
}

QString FormulaView::selectedText() const
{
    return plainText();
}

QString FormulaView::plainText() const
{
    QStringList lines;
    for (int i = 0; d->layout && i < d->layout->lineCount(); ++i)
        lines << d->layout->lineText(i);
    return lines.join(u'\n');
}

QSize FormulaView::sizeHint() const
{
    return d->layout ? d->layout->size().toSize() + QSize(16, 16) : QSize(320, 200);
}

void FormulaView::paintEvent(QPaintEvent*)
{
    if (!d->layout)
        return;
    QPainter painter(this);
    qreal y = 8;
    for (int i = 0; i < d->layout->lineCount(); ++i) {
        d->layout->paintLine(painter, i, QPointF(8, y), palette());
        y += d->layout->lineSize(i).height() + QFontMetricsF(font()).height() / 2;
    }
}

void FormulaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void FormulaView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange && d->layout)
        d->layout = std::make_unique<StepsLayout>(d->solution, d->translate, font(), width());
    QWidget::changeEvent(event);
}

void FormulaView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void FormulaView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void FormulaView::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

} // namespace kemvar
