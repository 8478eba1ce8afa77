// The lines of a solution laid out once for a font and a width, for the view
// and for printing.

#include "app/steps/formula.h"

#include "app/steps/linebreak.h"
#include "app/steps/metrics.h"
#include "app/steps/paint.h"

namespace kemvar {

using formula::Item;
using formula::LaidLine;

namespace {

QString plainLine(const steps::Line& line, const StepsTranslate& translate)
{
    steps::Solution one;
    one.lines.push_back(line);
    std::string text = translate ? steps::plainText(one, &translateForWriters, const_cast<StepsTranslate*>(&translate))
                                 : steps::plainText(one);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return QString::fromStdString(text);
}

} // namespace

std::string translateForWriters(std::string_view source, void* context)
{
    const auto& translate = *static_cast<const StepsTranslate*>(context);
    return translate(source).toStdString();
}

struct StepsLayout::Private {
    std::vector<LaidLine> lines;
    std::vector<QString> texts;
    qreal spacing = 0;
};

StepsLayout::StepsLayout(const steps::Solution& solution, const StepsTranslate& translate, const QFont& font,
                         qreal width)
    : d(std::make_unique<Private>())
{
    const formula::Typesetter type(font, translate);
    d->spacing = type.em() * formula::kMetrics.lineSpacing;
    for (const steps::Line& line : solution.lines) {
        d->lines.push_back(formula::layLine(line, type, translate, width));
        d->texts.push_back(plainLine(line, translate));
    }
}

StepsLayout::~StepsLayout() = default;

namespace {

// A line or mark number the caller has checked, as the vectors take it.
std::size_t index(int n) { return static_cast<std::size_t>(n); }

} // namespace

int StepsLayout::lineCount() const { return static_cast<int>(d->lines.size()); }

QSizeF StepsLayout::lineSize(int line) const
{
    return line >= 0 && line < lineCount() ? d->lines[index(line)].size : QSizeF();
}

qreal StepsLayout::lineSpacing() const { return d->spacing; }

QSizeF StepsLayout::size() const
{
    QSizeF total;
    for (std::size_t i = 0; i < d->lines.size(); ++i) {
        total.setWidth(std::max(total.width(), d->lines[i].size.width()));
        total.rheight() += d->lines[i].size.height() + (i > 0 ? d->spacing : 0);
    }
    return total;
}

void StepsLayout::paintLine(QPainter& painter, int line, QPointF topLeft, const QPalette& palette) const
{
    if (line >= 0 && line < lineCount())
        formula::paintItems(painter, d->lines[index(line)].items, topLeft, palette.color(QPalette::WindowText));
}

QString StepsLayout::lineText(int line) const
{
    return line >= 0 && line < lineCount() ? d->texts[index(line)] : QString();
}

std::vector<StepsMark> StepsLayout::marks(int line) const
{
    std::vector<StepsMark> out;
    if (line < 0 || line >= lineCount())
        return out;
    for (const Item& item : d->lines[index(line)].items)
        out.push_back({item.kind, item.kind == StepsMark::Kind::Radical ? item.stroke.boundingRect() : item.box,
                       item.text, item.row});
    return out;
}

void StepsLayout::paintMark(QPainter& painter, int line, int mark, QPointF topLeft, const QPalette& palette) const
{
    if (line < 0 || line >= lineCount() || mark < 0 || mark >= int(d->lines[index(line)].items.size()))
        return;
    formula::paintItems(painter, {d->lines[index(line)].items[index(mark)]}, topLeft,
                        palette.color(QPalette::WindowText));
}

} // namespace kemvar
