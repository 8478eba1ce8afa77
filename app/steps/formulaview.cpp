#include "app/steps/formula.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace kemvar {

// The view: a page of laid-out lines, selectable by line, that follows its width.

struct FormulaView::Private {
    steps::Solution solution;
    StepsTranslate translate;
    std::unique_ptr<StepsLayout> layout;
    std::vector<qreal> tops; // each line's top in the widget
    int anchor = -1;         // the selection: lines anchor..current, none where anchor < 0
    int current = 0;
    qreal laidWidth = -1;
    // A layout made to answer heightForWidth, kept for the resize that follows.
    mutable std::unique_ptr<StepsLayout> spare;
    mutable qreal spareWidth = -1;

    const StepsLayout& at(const FormulaView& view, qreal width) const
    {
        if (layout && width == laidWidth)
            return *layout;
        if (!spare || width != spareWidth) {
            spare = std::make_unique<StepsLayout>(solution, translate, view.font(), width);
            spareWidth = width;
        }
        return *spare;
    }

    QMargins margins(const QFont& font) const
    {
        const int m = QFontMetrics(font).height() / 2;
        return {m, m, m, m};
    }
};

FormulaView::FormulaView(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FormulaView::~FormulaView() = default;

void FormulaView::setSolution(const steps::Solution& solution, StepsTranslate translate)
{
    d->solution = solution;
    d->translate = std::move(translate);
    d->anchor = -1;
    d->current = 0;
    relayout(true);
}

void FormulaView::clearLayouts()
{
    d->layout.reset();
    d->spare.reset();
    // Only a piece too wide to wrap widened the page.
    setMinimumWidth(0);
}

void FormulaView::relayout(bool force)
{
    const QMargins m = d->margins(font());
    const qreal width = std::max(1, this->width() - m.left() - m.right());
    if (force)
        clearLayouts();
    else if (d->layout && width == d->laidWidth)
        return;
    if (d->spare && d->spareWidth == width)
        d->layout = std::move(d->spare);
    else
        d->layout = std::make_unique<StepsLayout>(d->solution, d->translate, font(), width);
    d->laidWidth = width;
    if (d->layout->size().width() > width)
        setMinimumWidth(qCeil(d->layout->size().width()) + m.left() + m.right());
    d->tops.clear();
    qreal y = m.top();
    for (int i = 0; i < d->layout->lineCount(); ++i) {
        d->tops.push_back(y);
        y += d->layout->lineSize(i).height() + d->layout->lineSpacing();
    }
    // What screen readers read: the lines as copying gives them.
    if (const QString text = plainText(); text != accessibleDescription())
        setAccessibleDescription(text);
    updateGeometry();
    update();
}

QString FormulaView::plainText() const
{
    QString text;
    if (d->layout)
        for (int i = 0; i < d->layout->lineCount(); ++i)
            text += d->layout->lineText(i) + u'\n';
    return text;
}

QString FormulaView::selectedText() const
{
    if (d->anchor < 0 || !d->layout)
        return plainText();
    QString text;
    for (int i = std::min(d->anchor, d->current); i <= std::max(d->anchor, d->current); ++i)
        text += d->layout->lineText(i) + u'\n';
    return text;
}

void FormulaView::selectLines(int first, int last)
{
    const int count = d->layout ? d->layout->lineCount() : 0;
    if (count == 0 || first < 0) {
        d->anchor = -1;
    } else {
        d->anchor = std::clamp(first, 0, count - 1);
        d->current = std::clamp(last, 0, count - 1);
    }
    update();
}

bool FormulaView::hasHeightForWidth() const { return true; }

int FormulaView::heightForWidth(int width) const
{
    const QMargins m = d->margins(font());
    const StepsLayout& layout = d->at(*this, std::max(1, width - m.left() - m.right()));
    return qCeil(layout.size().height()) + m.top() + m.bottom();
}

int FormulaView::narrowestWidth() const
{
    const QMargins m = d->margins(font());
    const StepsLayout narrowest(d->solution, d->translate, font(), 1);
    return qCeil(narrowest.size().width()) + m.left() + m.right();
}

QSize FormulaView::sizeHint() const
{
    const QMargins m = d->margins(font());
    const int width = QFontMetrics(font()).averageCharWidth() * 60;
    return {width + m.left() + m.right(), heightForWidth(width + m.left() + m.right())};
}

int FormulaView::lineAt(qreal y) const
{
    if (d->tops.empty())
        return -1;
    const auto above = std::upper_bound(d->tops.begin(), d->tops.end(), y);
    return above == d->tops.begin() ? 0 : static_cast<int>(above - d->tops.begin()) - 1;
}

void FormulaView::paintEvent(QPaintEvent* event)
{
    if (!d->layout)
        return;
    QPainter painter(this);
    const QMargins m = d->margins(font());
    const int first = std::min(d->anchor, d->current);
    const int last = std::max(d->anchor, d->current);
    // Selected lines read as selected text does elsewhere: brighter while the page has the keyboard.
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
        : hasFocus()                                ? QPalette::Active
                                                    : QPalette::Inactive;
    QPalette selected = palette();
    selected.setColor(QPalette::WindowText, palette().color(group, QPalette::HighlightedText));
    for (int i = 0; i < d->layout->lineCount(); ++i) {
        const QSizeF size = d->layout->lineSize(i);
        const qreal gap = d->layout->lineSpacing() / 2;
        const QRectF band(0, d->tops[static_cast<std::size_t>(i)] - gap, width(), size.height() + 2 * gap);
        if (!band.intersects(event->rect()))
            continue;
        const bool isSelected = d->anchor >= 0 && i >= first && i <= last;
        if (isSelected)
            painter.fillRect(band, palette().color(group, QPalette::Highlight));
        d->layout->paintLine(painter, i, QPointF(m.left(), d->tops[static_cast<std::size_t>(i)]),
                             isSelected ? selected : palette());
        if (hasFocus() && i == d->current) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = band.toAlignedRect().adjusted(1, 0, -1, 0);
            option.backgroundColor = palette().color(isSelected ? QPalette::Highlight : QPalette::Window);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

void FormulaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout(false);
}

void FormulaView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        relayout(true);
        break;
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void FormulaView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void FormulaView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void FormulaView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int line = lineAt(event->position().y());
    if (line < 0)
        return;
    if (event->modifiers() & Qt::ShiftModifier && d->anchor >= 0)
        d->current = line;
    else
        d->anchor = d->current = line;
    update();
}

void FormulaView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || d->anchor < 0)
        return QWidget::mouseMoveEvent(event);
    const int line = lineAt(event->position().y());
    if (line >= 0 && line != d->current) {
        d->current = line;
        showCurrent();
        update();
    }
}

void FormulaView::keyPressEvent(QKeyEvent* event)
{
    const int count = d->layout ? d->layout->lineCount() : 0;
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedText());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectLines(0, count - 1);
        return;
    }
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Home:
        step = -count;
        break;
    case Qt::Key_End:
        step = count;
        break;
    case Qt::Key_Escape:
        if (d->anchor >= 0) {
            selectLines(-1, -1);
            return;
        }
        return QWidget::keyPressEvent(event);
    default:
        return QWidget::keyPressEvent(event);
    }
    if (count == 0)
        return;
    const int from = d->current;
    d->current = std::clamp(d->current + step, 0, count - 1);
    if (event->modifiers() & Qt::ShiftModifier) {
        if (d->anchor < 0)
            d->anchor = from;
    } else {
        d->anchor = -1;
    }
    showCurrent();
    update();
}

void FormulaView::showCurrent()
{
    if (d->current < 0 || d->current >= static_cast<int>(d->tops.size()))
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->widget() && (area->widget() == this || area->widget()->isAncestorOf(this))) {
            const int height = qCeil(d->layout->lineSize(d->current).height());
            const QPoint middle =
                mapTo(area->widget(), QPoint(0, qRound(d->tops[static_cast<std::size_t>(d->current)]) + height / 2));
            area->ensureVisible(middle.x(), middle.y(), 0, height / 2 + 4);
            return;
        }
    }
}

} // namespace kemvar
