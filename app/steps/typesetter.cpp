#include "app/steps/typesetter.h"

#include "app/steps/metrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kemvar::formula {

namespace {

constexpr const Metrics& m = kMetrics;

bool latinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'θ' || c == u'α' || c == u'β'
           || c == u'φ';
}

QRectF ink(const QFont& font, const QString& text)
{
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    return outline.boundingRect();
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

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Box::put(const Box& child, qreal x, qreal dy)
{
    for (Item item : child.items) {
        item.move(x, dy);
        items.push_back(std::move(item));
    }
    width = std::max(width, x + child.width);
    ascent = std::max(ascent, child.ascent - dy);
    descent = std::max(descent, child.descent + dy);
}

Typesetter::Typesetter(const QFont& font, const StepsTranslate& translate)
    : translate_(translate)
{
    QFont base = font;
    if (base.pixelSize() <= 0) {
        // Pixels throughout, so that the layout scales with a painter, as on a printer page.
        const qreal dpi = QFontMetricsF(font).fontDpi();
        base.setPixelSize(std::max(1, qRound(font.pointSizeF() * dpi / 72)));
    }
    for (int level = 0; level < 3; ++level)
        levels_[level] = measure(base, level);
}

Typesetter::Level Typesetter::measure(const QFont& base, int level)
{
    const qreal scales[] = {1.0, m.scriptPercentScaleDown, m.scriptScriptPercentScaleDown};
    Level l;
    l.upright = base;
    if (level > 0) {
        l.upright.setPixelSize(std::max(m.scriptMinPixels, qRound(base.pixelSize() * scales[level])));
        // The face's bitmaps exist at text sizes only, upright: scripts and
        // slanted letters need the outlines, smoothed.
        l.upright.setStyleStrategy(QFont::PreferAntialias);
    }
    l.italic = l.upright;
    // Where the text is drawn from bitmaps, letters keep them: slanted
    // outlines, smoothed, read grey beside them.
    const bool bitmaps = l.upright.styleStrategy() & QFont::NoAntialias;
    l.italic.setItalic(!bitmaps);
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

QString Typesetter::word(std::string_view source) const
{
    return translate_ ? translate_(source) : fromUtf8(source);
}

Box Typesetter::sentenceText(const QString& text) const
{
    Box box = run(text, levels_[0].upright, 0);
    box.ascent = std::max(box.ascent, levels_[0].textAscent);
    box.descent = std::max(box.descent, levels_[0].textDescent);
    return box;
}

Box Typesetter::layout(const Expr& e, Style s) const
{
    switch (e.kind) {
    case Kind::Integer:
    case Kind::Label:
        return math(fromUtf8(e.text), s);
    case Kind::Decimal:
        return decimal(fromUtf8(e.text), s);
    case Kind::Symbol:
        return symbol(e, s);
    case Kind::Sum:
        return sum(e, s);
    case Kind::Negate: {
        Box box = minus(s);
        if (!e.children.empty())
            box.append(layout(e.children[0], s));
        return box;
    }
    case Kind::Product:
        return product(e, s);
    case Kind::Times:
        return joined(e.children, QStringLiteral("×"), s);
    case Kind::Fraction:
        return fraction(e, s);
    case Kind::Power:
        return power(e, s);
    case Kind::Sqrt:
    case Kind::Cbrt:
        return radical(e, s);
    case Kind::PlusMinus:
        if (e.children.size() == 1) {
            Box box = math(QStringLiteral("±"), s);
            box.append(layout(e.children[0], s));
            return box;
        }
        return joined(e.children, QStringLiteral("±"), s);
    case Kind::Paren:
        return e.children.empty() ? Box{} : parenthesised(layout(e.children[0], s), s);
    case Kind::Imaginary:
        return math(QStringLiteral("i"), s, true);
    case Kind::Cos:
    case Kind::Arccos:
        return function(e, s);
    case Kind::Degrees: {
        Box box = e.children.empty() ? Box{} : layout(e.children[0], s);
        box.append(math(QStringLiteral("°"), s));
        return box;
    }
    case Kind::Relation:
    case Kind::Or:
    case Kind::List: {
        Box box;
        for (const Atom& atom : atoms(e, s))
            box.append(atom.box);
        return box;
    }
    case Kind::Rel:
        return relationSign(fromUtf8(e.text), s);
    case Kind::System:
        return system(e, s);
    case Kind::Det:
        return determinant(e, s);
    }
    return {};
}

std::vector<Atom> Typesetter::atoms(const Expr& e, Style s) const
{
    std::vector<Atom> out;
    switch (e.kind) {
    case Kind::Relation:
        chainAtoms(e, s, out);
        break;
    case Kind::Or:
    case Kind::List:
        listAtoms(e, s, out);
        break;
    default:
        out.push_back({layout(e, s), false, 0});
        break;
    }
    return out;
}

void Typesetter::chainAtoms(const Expr& e, Style s, std::vector<Atom>& out) const
{
    const Level& l = levels_[s.level];
    const auto glue = [&] {
        Atom a;
        a.glue = true;
        a.box.width = l.em * m.relationSpace;
        out.push_back(std::move(a));
    };
    for (const Expr& item : e.children) {
        if (item.kind == Kind::Rel) {
            glue();
            out.push_back({layout(item, s), false, 1, true});
            glue();
        } else if (item.kind == Kind::Sum && item.children.size() > 1) {
            // A long expansion may wrap after any of its signs.
            for (std::size_t i = 0; i < item.children.size(); ++i) {
                const Expr& term = item.children[i];
                const bool subtracted = i > 0 && term.kind == Kind::Negate && !term.children.empty();
                if (i > 0)
                    out.push_back({binary(subtracted ? QString(QChar(0x2212)) : QStringLiteral("+"), s), false, 1});
                out.push_back({layout(subtracted ? term.children[0] : term, s), false, 0});
            }
        } else {
            out.push_back({layout(item, s), false, 0});
        }
    }
}

void Typesetter::listAtoms(const Expr& e, Style s, std::vector<Atom>& out) const
{
    const Level& l = levels_[s.level];
    const auto glue = [&] {
        Atom a;
        a.glue = true;
        a.box.width = l.em * m.conjunctionSpace;
        out.push_back(std::move(a));
    };
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        if (i > 0) {
            if (e.kind == Kind::Or) {
                glue();
                out.push_back({run(word("或"), l.upright, s.level), false, 2});
                glue();
            } else {
                out.push_back({run(QStringLiteral("，"), l.upright, s.level), false, 2});
            }
        }
        std::vector<Atom> inner = atoms(e.children[i], s);
        std::move(inner.begin(), inner.end(), std::back_inserter(out));
    }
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
Box Typesetter::relationSign(const QString& text, Style s) const
{
    const Level& l = levels_[s.level];
    const QRectF glyph = ink(l.upright, text);
    // Bitmaps, where the text has them, stay crisp at their own size.
    if (!(glyph.width() > l.equals.width() * m.relationWideTolerance)
        || (l.upright.styleStrategy() & QFont::NoAntialias))
        return math(text, s);
    const qreal k = l.equals.width() * m.relationScaleToEquals / glyph.width();
    const qreal dy = -l.axis - k * glyph.center().y();
    const qreal bearing = l.equals.left();
    Item item;
    item.kind = StepsMark::Kind::Text;
    item.text = text;
    item.font = l.smooth;
    item.scale = k;
    item.at = QPointF(bearing - k * glyph.left(), dy);
    item.box = QRectF(bearing, dy + k * glyph.top(), k * glyph.width(), k * glyph.height());
    Box box;
    box.width = k * glyph.width() + 2 * bearing;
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
    const QRectF glyph = ink(item.font, item.text);
    const qreal side = levels_[s.level].em * m.greekSideBearing;
    if (!(glyph.width() > 0) || glyph.width() + 2 * side >= box.width)
        return box;
    item.at.rx() -= glyph.left() - side;
    box.width = glyph.width() + 2 * side;
    item.box.setWidth(box.width);
    return box;
}

// Digits, signs and names upright; a letter slanted where asked, as printed.
Box Typesetter::math(const QString& text, Style s, bool slanted) const
{
    const Level& l = levels_[s.level];
    return run(text, slanted ? l.italic : l.upright, s.level);
}

// A box's text: «-0.224744871391589», «-0.5 + 0.866025403784439 i», «1.5E-20»,
// with minus signs for its hyphens.
Box Typesetter::decimal(const QString& text, Style s) const
{
    const Level& l = levels_[s.level];
    Box box;
    for (const QString& token : text.split(u' ', Qt::SkipEmptyParts)) {
        if (token == QStringLiteral("+") || token == QStringLiteral("-")) {
            box.append(binary(token == QStringLiteral("+") ? QStringLiteral("+") : QString(QChar(0x2212)), s));
        } else if (token == QStringLiteral("i")) {
            box.space(l.em * m.thinSpace);
            box.append(math(token, s, true));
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
    const QString name = fromUtf8(e.text);
    const bool slanted = name.size() == 1 && latinLetter(name[0]);
    Box box = narrowed(run(name, slanted ? l.italic : l.upright, s.level), s);
    if (e.sub.empty())
        return box;
    const Style script = s.script();
    const QString sub = fromUtf8(e.sub);
    const bool subSlanted = sub.size() == 1 && latinLetter(sub[0]);
    const Box index =
        run(sub, subSlanted ? levels_[script.level].italic : levels_[script.level].upright, script.level);
    box.put(index, box.width + (slanted ? 0 : l.em * m.subscriptKernUpright), l.em * m.subscriptShiftDown);
    return box;
}

Box Typesetter::binary(const QString& sign, Style s) const
{
    const Level& l = levels_[s.level];
    Box box;
    box.space(l.em * m.operatorSpace);
    box.append(sign == QChar(0x2212) ? minus(s) : math(sign, s));
    box.space(l.em * m.operatorSpace);
    return box;
}

Box Typesetter::joined(const std::vector<Expr>& children, const QString& sign, Style s) const
{
    Box box;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0)
            box.append(binary(sign, s));
        box.append(layout(children[i], s));
    }
    return box;
}

Box Typesetter::sum(const Expr& e, Style s) const
{
    Box box;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr& term = e.children[i];
        if (i == 0) {
            box.append(layout(term, s));
        } else if (term.kind == Kind::Negate && !term.children.empty()) {
            box.append(binary(QString(QChar(0x2212)), s));
            box.append(layout(term.children[0], s));
        } else {
            box.append(binary(QStringLiteral("+"), s));
            box.append(layout(term, s));
        }
    }
    return box;
}

Box Typesetter::product(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    Box box;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr& factor = e.children[i];
        const Kind before = i > 0 ? e.children[i - 1].kind : Kind::Integer;
        if (i > 0
            && ((factor.kind == Kind::Imaginary && (before == Kind::Sqrt || before == Kind::Cbrt))
                || ((factor.kind == Kind::Cos || factor.kind == Kind::Arccos) && before == Kind::Symbol)))
            box.space(l.em * m.thinSpace);
        box.append(layout(factor, s));
    }
    return box;
}

Box Typesetter::function(const Expr& e, Style s) const
{
    Box box = math(e.kind == Kind::Cos ? QStringLiteral("cos") : QStringLiteral("arccos"), s);
    if (e.children.empty())
        return box;
    if (e.children[0].kind != Kind::Paren)
        box.space(levels_[s.level].em * m.thinSpace);
    box.append(layout(e.children[0], s));
    return box;
}

Box Typesetter::fraction(const Expr& e, Style s) const
{
    if (e.children.size() != 2)
        return {};
    const Level& l = levels_[s.level];
    const Style inner = s.display ? s.inner() : s.script();
    const Box top = layout(e.children[0], inner);
    const Box bottom = layout(e.children[1], inner);
    const qreal gap = l.em * (s.display ? m.fractionNumDisplayStyleGapMin : m.fractionNumeratorGapMin);
    const qreal width = std::max(top.width, bottom.width) + 2 * l.em * m.fractionRuleOverhang;
    const qreal side = l.em * m.fractionSideSpace;
    const qreal barTop = -l.axis - l.rule / 2;
    Box box;
    box.put(top, side + (width - top.width) / 2, barTop - gap - top.descent);
    box.put(bottom, side + (width - bottom.width) / 2, barTop + l.rule + gap + bottom.ascent);
    Item bar;
    bar.kind = StepsMark::Kind::Rule;
    bar.box = QRectF(side, barTop, width, l.rule);
    box.items.push_back(std::move(bar));
    box.width = width + 2 * side;
    return box;
}

Box Typesetter::power(const Expr& e, Style s) const
{
    if (e.children.size() != 2)
        return {};
    const Level& l = levels_[s.level];
    Box box = layout(e.children[0], s);
    const Box exponent = layout(e.children[1], s.script());
    // Raised over the base's top where the base is tall, but never less
    // than about half an em, so that x² and (q/2)² read alike.
    const qreal raise = std::max({l.em * m.superscriptShiftUp, box.ascent - exponent.ascent * m.superscriptTopOverBase,
                                  exponent.descent + l.digitAscent * m.superscriptBottomMinDigits});
    const bool slanted = e.children[0].kind == Kind::Symbol;
    box.put(exponent, box.width + l.em * (slanted ? m.superscriptKernSlanted : m.superscriptKernUpright), -raise);
    return box;
}

Box Typesetter::radical(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    const Box radicand = e.children.empty() ? Box{} : layout(e.children[0], s);
    const qreal t = l.rule;
    const qreal top = -(radicand.ascent + l.em * m.radicalVerticalGap + t / 2); // the bar's centre line
    const qreal bottom = radicand.descent + l.em * m.radicalDescender;
    const qreal height = bottom - top;
    const qreal signWidth = l.em * m.radicalSignWidth + height * m.radicalSignSlope;
    qreal x0 = l.em * m.radicalKernBeforeSign;
    Box box;
    if (e.kind == Kind::Cbrt) {
        const Style index = s.script().script();
        const Box three = math(QStringLiteral("3"), index);
        const qreal room = signWidth * m.radicalDegreeRoom;
        x0 += std::max<qreal>(0, three.width - room + l.em * m.radicalKernBeforeDegree);
        box.put(three,
                std::max<qreal>(l.em * m.radicalKernBeforeDegree, x0 + room - three.width - l.em * m.radicalKernAfterDegree),
                bottom - height * m.radicalDegreeBottomRaisePercent - three.descent - l.em * m.radicalDegreeDrop);
    }
    const qreal end = x0 + signWidth + radicand.width + l.em * m.radicalRuleOverhang;
    // The sign's corners: the tick's start and top, the foot, the top; then the bar's end.
    Item sign;
    sign.kind = StepsMark::Kind::Radical;
    sign.thickness = t;
    sign.stroke << QPointF(x0, bottom - height * 0.42) << QPointF(x0 + signWidth * 0.22, bottom - height * 0.5)
                << QPointF(x0 + signWidth * 0.5, bottom) << QPointF(x0 + signWidth, top) << QPointF(end, top);
    sign.box = QRectF(x0, top - t / 2, end - x0, bottom - top + t / 2);
    box.items.push_back(std::move(sign));
    box.put(radicand, x0 + signWidth + l.em * m.radicalKernAfterSign, 0);
    box.width = end + l.em * m.radicalSpaceAfter;
    box.ascent = std::max(box.ascent, -top + t / 2 + l.em * m.radicalExtraAscender);
    box.descent = std::max(box.descent, bottom + t);
    return box;
}

} // namespace kemvar::formula
