// The pieces of text: letters, numbers and signs in the face's levels of
// size, measured by their ink, the way the face draws them.

#include "app/steps/metrics.h"
#include "app/steps/typesetter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>

namespace kemvar::formula {

namespace {

constexpr const Metrics& m = kMetrics;

// Where a text has its ink. Drawn from bitmaps, it differs from the outlines'
// by a pixel or two, so it is drawn and looked at.
QRectF ink(const QFont& font, const QString& text)
{
    if (!(font.styleStrategy() & QFont::NoAntialias)) {
        QPainterPath outline;
        outline.addText(0, 0, font, text);
        return outline.boundingRect();
    }
    const QFontMetricsF metrics(font);
    const int pad = 2 + font.pixelSize() / 2;
    const int ascent = qCeil(metrics.ascent());
    QImage image(qCeil(metrics.horizontalAdvance(text)) + 2 * pad, ascent + qCeil(metrics.descent()) + 2 * pad,
                 QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pad, pad + ascent), text);
    painter.end();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRectF(left - pad, top - pad - ascent, right + 1 - left, bottom + 1 - top);
}

// How thick the font draws the arms of its plus, for a minus of the same weight.
qreal armWeight(const QFont& font, const QRectF& plus)
{
    QPainterPath outline;
    outline.addText(0, 0, font, QStringLiteral("+"));
    if (!(plus.height() > 0))
        return 0;
    // A column through the left arm, sampled finely enough for a pixel's tenth.
    const qreal x = plus.left() + plus.width() * 0.15;
    constexpr int kSamples = 400;
    const qreal step = plus.height() / kSamples;
    int inside = 0;
    for (int i = 0; i <= kSamples; ++i)
        inside += outline.contains(QPointF(x, plus.top() + i * step));
    return inside * step;
}

} // namespace

Typesetter::Typesetter(const QFont& font, const StepsTranslate& translate) : translate_(translate)
{
    QFont base = font;
    if (base.pixelSize() <= 0) {
        // Pixels throughout, so that the layout scales with a painter, as on a printer page.
        const qreal dpi = QFontMetricsF(font).fontDpi();
        base.setPixelSize(std::max(1, qRound(font.pointSizeF() * dpi / 72)));
    }
    // The same face and size for every solve: measured once. Kept past the
    // application's end, so that no font outlives it in a static's destructor.
    static auto* measured = new QHash<QString, std::array<Level, 3>>;
    const QString key = base.key() + QChar(0) + QString::number(base.styleStrategy());
    auto it = measured->find(key);
    if (it == measured->end()) {
        if (measured->size() > 16)
            measured->clear();
        std::array<Level, 3> levels;
        for (std::size_t level = 0; level < levels.size(); ++level)
            levels[level] = measure(base, static_cast<int>(level));
        it = measured->insert(key, levels);
    }
    std::copy(it->begin(), it->end(), levels_);
}

Typesetter::Level Typesetter::measure(const QFont& base, int level)
{
    const qreal scales[] = {1.0, m.scriptPercentScaleDown, m.scriptScriptPercentScaleDown};
    Level l;
    l.upright = base;
    if (level > 0) {
        const int pixels = std::max(m.scriptMinPixels, qRound(base.pixelSize() * scales[level]));
        l.upright.setPixelSize(pixels);
        // The face's bitmaps stop at a size; smaller scripts need the outlines, smoothed.
        if (pixels < m.scriptBitmapMinPixels)
            l.upright.setStyleStrategy(QFont::PreferAntialias);
        // Smoothed at screen sizes, the Song face's thin strokes fade to grey:
        // thickened, a script reads as dark as the text beside it.
        if (!(l.upright.styleStrategy() & QFont::NoAntialias) && pixels < m.scriptThickenBelowPixels)
            l.upright.setWeight(QFont::Bold);
    }
    l.smooth = l.upright;
    l.smooth.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF metrics(l.upright);
    l.em = l.upright.pixelSize();
    const QRectF digit = metrics.tightBoundingRect(QStringLiteral("0"));
    l.digitAscent = -digit.top();
    // Outlines, not the glyphs' metric boxes, which reach down to the baseline.
    const QRectF plus = ink(l.upright, QStringLiteral("+"));
    l.axis = -plus.center().y();
    l.minusInk = ink(l.upright, QString(QChar(0x2212)));
    l.rule = std::max<qreal>(1, l.em * m.fractionRuleThickness);
    const QRectF paren = metrics.tightBoundingRect(QStringLiteral("("));
    l.parenAscent = -paren.top();
    l.parenDescent = paren.bottom();
    l.minusLeft = plus.left();
    l.minusWidth = plus.width();
    l.plusAdvance = metrics.horizontalAdvance(QStringLiteral("+"));
    l.equals = ink(l.upright, QStringLiteral("="));
    l.minusWeight = std::clamp(armWeight(l.upright, plus), l.em * m.minusWeightMin, l.em * m.minusWeightMax);
    l.textAscent = metrics.ascent();
    l.textDescent = metrics.descent();
    return l;
}

// Measured once a face, size and text: the same few signs and digits recur.
QRectF Typesetter::inkOf(const QFont& font, const QString& text)
{
    static QHash<QString, QRectF> cache;
    if (cache.size() > 4096)
        cache.clear();
    const QString key = font.key() + QChar(0) + QString::number(font.styleStrategy()) + QChar(0) + text;
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    const QRectF r = ink(font, text);
    cache.insert(key, r);
    return r;
}

QString Typesetter::word(std::string_view source) const { return translate_ ? translate_(source) : fromUtf8(source); }

Box Typesetter::sentenceText(const QString& text) const
{
    Box box = run(text, levels_[0].upright, 0);
    box.ascent = std::max(box.ascent, levels_[0].textAscent);
    box.descent = std::max(box.descent, levels_[0].textDescent);
    return box;
}

// The font's own minus is a full-width dash; this one matches its plus.
Box Typesetter::minus(Style s) const
{
    const Level& l = levels_[s.level];
    Box box;
    box.width = l.plusAdvance;
    box.ascent = l.digitAscent;
    Item rule;
    rule.kind = StepsMark::Kind::Rule;
    rule.box = QRectF(l.minusLeft, -l.axis - l.minusWeight / 2, l.minusWidth, l.minusWeight);
    rule.text = QString(QChar(0x2212));
    rule.font = l.upright;
    rule.path.addRect(l.minusInk); // where the font's own minus has its ink
    box.items.push_back(std::move(rule));
    return box;
}

// The face draws ≈, ≠, ≥ and ≤ full-width, twice as large as its =; from
// the outlines they are set to about the size of the =, on the same axis.
// A sign's box is its ink: the spaces around it are the line's.
Box Typesetter::relationSign(const QString& text, Style s) const
{
    const Level& l = levels_[s.level];
    const QRectF glyph = inkOf(l.upright, text);
    // Bitmaps, where the text has them, stay crisp at their own size.
    if (!(glyph.width() > l.equals.width() * m.relationWideTolerance) ||
        (l.upright.styleStrategy() & QFont::NoAntialias))
        return spaced(math(text, s), 0);
    const qreal k = l.equals.width() * m.relationScaleToEquals / glyph.width();
    const qreal dy = -l.axis - k * glyph.center().y();
    Item item;
    item.kind = StepsMark::Kind::Text;
    item.text = text;
    item.font = l.smooth;
    item.scale = k;
    item.at = QPointF(-k * glyph.left(), dy);
    item.box = QRectF(0, dy + k * glyph.top(), k * glyph.width(), k * glyph.height());
    Box box;
    box.width = k * glyph.width();
    box.ascent = std::max(l.digitAscent, -item.box.top());
    box.descent = std::max<qreal>(0, item.box.bottom());
    box.items.push_back(std::move(item));
    return box;
}

Box Typesetter::run(const QString& text, const QFont& font, int level) const
{
    Box box;
    if (text.isEmpty())
        return box;
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    box.width = metrics.horizontalAdvance(text);
    box.ascent = std::max(-ink.top(), levels_[level].digitAscent);
    box.descent = std::max<qreal>(ink.bottom(), 0);
    Item item;
    item.kind = StepsMark::Kind::Text;
    item.text = text;
    item.font = font;
    item.box = QRectF(0, -box.ascent, box.width, box.height());
    box.items.push_back(std::move(item));
    return box;
}

// The face's Greek letters are full-width, with wide blank sides: a
// letter alone gets the sides of a Latin one.
Box Typesetter::narrowed(Box box, Style s) const
{
    if (box.items.size() != 1 || box.items[0].text.size() != 1)
        return box;
    Item& item = box.items[0];
    const char16_t c = item.text[0].unicode();
    if (c < 0x0370 || c > 0x03FF)
        return box;
    const QRectF glyph = inkOf(item.font, item.text);
    const qreal side = levels_[s.level].em * m.greekSideBearing;
    if (!(glyph.width() > 0) || glyph.width() + 2 * side >= box.width)
        return box;
    item.at.rx() -= glyph.left() - side;
    box.width = glyph.width() + 2 * side;
    box.leftSide = box.rightSide = side;
    item.box.setWidth(box.width);
    return box;
}

// Letters upright as digits and signs are, on screen and on paper alike: the
// face has no italic of its own, and its letters slanted from the outlines
// read grey beside the upright text drawn from bitmaps.
Box Typesetter::math(const QString& text, Style s) const
{
    const QFont& font = levels_[s.level].upright;
    Box box = run(text, font, s.level);
    const QRectF glyphs = inkOf(font, text);
    if (!box.items.empty() && glyphs.width() > 0) {
        box.leftSide = std::clamp<qreal>(glyphs.left(), 0, box.width);
        box.rightSide = std::clamp<qreal>(box.width - glyphs.right(), 0, box.width - box.leftSide);
    }
    return box;
}

// A box's text: «-0.224744871391589», «-0.5 + 0.866025403784439 i», «1.5E-20»,
// with minus signs for its hyphens.
Box Typesetter::decimal(const QString& text, Style s) const
{
    const Level& l = levels_[s.level];
    Box box;
    for (const QString& token : text.split(u' ', Qt::SkipEmptyParts)) {
        if (token == QStringLiteral("+") || token == QStringLiteral("-")) {
            box.appendCollapsed(binary(token == QStringLiteral("+") ? QStringLiteral("+") : QString(QChar(0x2212)), s));
        } else if (token == QStringLiteral("i")) {
            box.space(l.em * m.thinSpace);
            box.append(math(token, s));
        } else {
            const QStringList parts = token.split(u'-');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    box.append(minus(s));
                box.append(math(parts[i], s));
            }
        }
    }
    return box;
}

Box Typesetter::symbol(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    Box box = narrowed(math(fromUtf8(e.text), s), s);
    if (e.sub.empty())
        return box;
    const Box index = math(fromUtf8(e.sub), s.script());
    box.put(index, box.width + l.em * m.subscriptKern, l.em * m.subscriptShiftDown);
    return box;
}

// The same space on both sides of a sign's ink, whatever the face's bearings.
Box Typesetter::spaced(Box box, qreal space) const
{
    QRectF inked;
    for (const Item& item : box.items) {
        QRectF r = item.box;
        if (item.kind == StepsMark::Kind::Text) {
            const QRectF glyph = inkOf(item.font, item.text);
            r = QRectF(item.at + glyph.topLeft() * item.scale, glyph.size() * item.scale);
        }
        inked = inked.isNull() ? r : inked.united(r);
    }
    if (inked.isNull())
        return box;
    const qreal dx = space - inked.left();
    for (Item& item : box.items)
        item.move(dx, 0);
    box.width = inked.width() + 2 * space;
    box.leftSide = box.rightSide = space;
    return box;
}

Box Typesetter::binary(const QString& sign, Style s) const
{
    return spaced(sign == QChar(0x2212) ? minus(s) : math(sign, s), levels_[s.level].em * m.operatorSpace);
}

} // namespace kemvar::formula
