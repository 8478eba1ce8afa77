#include "app/steps/formula.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kemvar {

namespace {

using Kind = steps::Expr::Kind;
using steps::Expr;

// Sizes in ems of the font at hand, close to those of printed mathematics.
constexpr qreal kScriptScale[] = {1.0, 0.71, 0.55};
constexpr qreal kThinSpace = 1.0 / 6;
constexpr qreal kOperatorSpace = 0.24;
constexpr qreal kRelationSpace = 0.3;
constexpr qreal kRuleThickness = 0.055;
constexpr qreal kLineSpacing = 0.6; // between lines of a solution
constexpr qreal kRowSpacing = 0.3;  // between the rows of a wrapped line

// One thing drawn, placed relative to its box's origin on the baseline (y down).
struct Item {
    StepsMark::Kind kind = StepsMark::Kind::Text;
    QRectF box;        // bounds; for a rule the rule itself
    QPointF at;        // a text's baseline origin
    // Also set on the rule that stands for a minus sign, which is how paintItems and marks() tell
    // it from a fraction bar; that bar leaves it empty.
    QString text;
    QFont font;
    QPainterPath path; // brackets and braces, filled
    // paintItems relies on five points in this order: the start at the left, the tick, the foot,
    // the corner where the sign meets the bar, and the bar's right end.
    QPolygonF stroke;  // the radical: sign and bar in one stroke, the bar last
    qreal thickness = 0;
    qreal scale = 1;   // a text drawn smaller than its font

    void move(qreal dx, qreal dy)
    {
        box.translate(dx, dy);
        // For a minus rule, which starts at (0, 0), this adds up its moves so far. paintItems
        // subtracts them from the path, which moved along, to get the glyph's ink back in its own
        // coordinates, so the two have to move together.
        at += QPointF(dx, dy);
        path.translate(dx, dy);
        stroke.translate(dx, dy);
    }
};

// A piece of layout with its origin at the left end of the baseline. Ascent and descent are both
// counted as positive distances, up and down, and start at 0. The width is how far the next piece
// is set to the right and may be more than the marks cover. Code that pushes into items directly
// has to grow the three sizes itself.
struct Box {
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    std::vector<Item> items;

    qreal height() const { return ascent + descent; }

    // Puts `child` with its origin at (x, dy) of this box's origin.
    void put(const Box& child, qreal x, qreal dy)
    {
        // Works on a copy of each item, so the child can be put again elsewhere and keeps its own
        // coordinates.
        for (Item item : child.items) {
            item.move(x, dy);
            items.push_back(std::move(item));
        }
        width = std::max(width, x + child.width);
        // A positive dy lowers the child. One with ascent 10 and descent 2 put at dy = 3 needs an
        // ascent of 7 and a descent of 5; at dy = -3 it needs 13 and -1, and the descent the box
        // already had stays.
        ascent = std::max(ascent, child.ascent - dy);
        descent = std::max(descent, child.descent + dy);
    }
    // The child starts at the present width on the same baseline, so calls to append and space
    // build a row from left to right in the order they are made.
    void append(const Box& child) { put(child, width, 0); }
    void space(qreal w) { width += w; }
};

// A piece of a line between two places where it may wrap.
struct Atom {
    // The order of these fields matters: atoms() and layLine fill them by position, as in {box,
    // false, 1, true} for a relation sign one may wrap after.
    Box box;
    bool glue = false;       // a space, dropped where a row starts or ends
    int breakAfter = 0;      // the line may wrap after it: 1, or 2 where a clause ends
    bool relation = false;   // a relation sign
    bool text = false;       // a piece of the sentence
    bool mathStart = false;  // the first piece of a placeholder's math
};

// The size and manner in which a node is set, handed down by value, so a change ends with its
// subtree. The level indexes Typesetter's three sizes; script() goes 0, 1, 2 and then stays at 2,
// so deeper exponents neither shrink further nor run past the array. inner() keeps the size but
// makes the next fraction inside shrink its parts.
struct Style {
    int level = 0;
    bool display = true; // a fraction here keeps the size of its surroundings
    Style script() const { return {std::min(level + 1, 2), false}; }
    Style inner() const { return {level, false}; }
};

// Decides which one-character names are slanted. The four Greek letters listed count as well;
// others, such as π, stay upright.
bool latinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'θ' || c == u'α' || c == u'β'
           || c == u'φ';
}

// A row may wrap after a Chinese character or full-width punctuation, or after
// a space; best after a comma, colon or semicolon.
int breakAfterChar(QChar c)
{
    // The clause ends have to be tested first, because they also lie in the ranges below: ， is
    // U+FF0C and 。 is U+3002, and either would otherwise score 1.
    const char16_t u = c.unicode();
    if (u == u'，' || u == u'：' || u == u'；' || u == u'。')
        return 2;
    return u == u' ' || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF) ? 1 : 0;
}

QString fromUtf8(std::string_view text)
{
    // A string_view need not end in a zero byte, so the length goes along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bounds of the text's outlines with its baseline origin at (0, 0). With y growing downwards,
// ink above the baseline has a negative top. A text without outlines gives an empty rectangle.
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
    // Without an outline there is nothing to measure; the constructor's clamp turns the 0 into 3%
    // of an em.
    if (!(plus.height() > 0))
        return 0;
    const qreal x = plus.left() + plus.width() * 0.15;
    const qreal step = plus.height() / 400;
    int inside = 0;
    for (int i = 0; i <= 400; ++i)
        inside += outline.contains(QPointF(x, plus.top() + i * step));
    return inside * step;
}

class Typesetter {
public:
    Typesetter(const QFont& font, const StepsTranslate& translate)
        : translate_(translate)
    {
        QFont base = font;
        if (base.pixelSize() <= 0) {
            // Pixels throughout, so that the layout scales with a painter, as on a printer page.
            const qreal dpi = QFontMetricsF(font).fontDpi();
            // A font given in points reports no pixel size. 10.5 points at 96 dpi become 14
            // pixels; the floor of 1 is there because Qt takes no pixel size of 0.
            base.setPixelSize(std::max(1, qRound(font.pointSizeF() * dpi / 72)));
        }
        // A base of 14 pixels gives levels of 14, 10 and 8 pixels, since 14 × 0.71 is 9.94 and 14
        // × 0.55 is 7.7. Scripts stop shrinking at 6.
        for (int level = 0; level < 3; ++level) {
            Level& l = levels_[level];
            l.upright = base;
            if (level > 0)
                l.upright.setPixelSize(std::max(6, qRound(base.pixelSize() * kScriptScale[level])));
            // The face's bitmaps exist at text sizes only, upright: scripts and
            // slanted letters need the outlines, smoothed.
            if (level > 0)
                l.upright.setStyleStrategy(QFont::PreferAntialias);
            // Taken after the size and the strategy are set, since this copy and the smooth one
            // below inherit both.
            l.italic = l.upright;
            // Where the text is drawn from bitmaps, letters keep them: slanted
            // outlines, smoothed, read grey beside them.
            const bool bitmaps = l.upright.styleStrategy() & QFont::NoAntialias;
            // The strategy of the two script levels was replaced above, so only level 0 can still
            // be a bitmap font here. With such a font x stands upright in the line, while a letter
            // in its subscript is slanted.
            l.italic.setItalic(!bitmaps);
            l.smooth = l.upright;
            l.smooth.setStyleStrategy(QFont::PreferAntialias);
            const QFontMetricsF metrics(l.upright);
            l.em = l.upright.pixelSize();
            const QRectF digit = metrics.tightBoundingRect(QStringLiteral("0"));
            // The height of a digit, used as the least ascent of a run, so that x and 2 take the
            // same room above the baseline and fraction gaps come out even.
            l.digitAscent = -digit.top();
            // Outlines, not the glyphs' metric boxes, which reach down to the baseline.
            const QRectF plus = ink(l.upright, QStringLiteral("+"));
            // The height of the plus's centre above the baseline. Minus signs, fraction bars,
            // systems and determinants are centred on it, so they line up along a row.
            l.axis = -plus.center().y();
            l.minusInk = ink(l.upright, QString(QChar(0x2212)));
            // At 14 pixels 0.055 em would be 0.77, so the rule is 1 thick; at 40 pixels it is 2.2.
            l.rule = std::max<qreal>(1, l.em * kRuleThickness);
            const QRectF paren = metrics.tightBoundingRect(QStringLiteral("("));
            l.parenAscent = -paren.top();
            l.parenDescent = paren.bottom();
            l.minusLeft = plus.left();
            l.minusWidth = plus.width();
            l.plusAdvance = metrics.horizontalAdvance(QStringLiteral("+"));
            l.equals = ink(l.upright, QStringLiteral("="));
            // Kept between 3% and 9% of an em, at 14 pixels between 0.42 and 1.26, so that an odd
            // or missing plus outline still gives a usable minus.
            l.minusWeight = std::clamp(armWeight(l.upright, plus), l.em * 0.03, l.em * 0.09);
            l.textAscent = metrics.ascent();
            l.textDescent = metrics.descent();
        }
    }

    qreal em() const { return levels_[0].em; }

    // Text of the sentence, which keeps the font's own line height.
    Box sentenceText(const QString& text) const
    {
        // An empty text gives a box without items that still has the font's full line height;
        // layLine uses that for a row with nothing in it.
        Box box = run(text, levels_[0].upright, 0);
        box.ascent = std::max(box.ascent, levels_[0].textAscent);
        box.descent = std::max(box.descent, levels_[0].textDescent);
        return box;
    }

    Box layout(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        switch (e.kind) {
        case Kind::Integer:
            return math(fromUtf8(e.text), s);
        case Kind::Decimal:
            return decimal(fromUtf8(e.text), s);
        case Kind::Symbol:
            return symbol(e, s);
        case Kind::Label:
            return math(fromUtf8(e.text), s);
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
        case Kind::Arccos: {
            Box box = math(e.kind == Kind::Cos ? QStringLiteral("cos") : QStringLiteral("arccos"), s);
            if (e.children.empty())
                return box;
            if (e.children[0].kind != Kind::Paren)
                box.space(l.em * kThinSpace);
            box.append(layout(e.children[0], s));
            return box;
        }
        case Kind::Degrees: {
            Box box = e.children.empty() ? Box{} : layout(e.children[0], s);
            box.append(math(QStringLiteral("°"), s));
            return box;
        }
        case Kind::Relation: {
            Box box;
            for (const Atom& atom : atoms(e, s))
                box.append(atom.box);
            return box;
        }
        case Kind::Rel:
            return relationSign(fromUtf8(e.text), s);
        case Kind::Or:
        case Kind::List: {
            Box box;
            for (const Atom& atom : atoms(e, s))
                box.append(atom.box);
            return box;
        }
        case Kind::System:
            return system(e, s);
        case Kind::Det:
            return determinant(e, s);
        }
        return {};
    }

    // The pieces of a line's math between which it may wrap: after the signs
    // of a chain of relations, after the separators of a list.
    std::vector<Atom> atoms(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        std::vector<Atom> out;
        // Glue carries no wrap mark of its own: a row breaks after the sign or term before it, and
        // layLine then drops the space at the edge of the row.
        const auto glue = [&](qreal w) {
            Atom a;
            a.glue = true;
            a.box.width = w;
            out.push_back(std::move(a));
        };
        switch (e.kind) {
        case Kind::Relation:
            for (const Expr& item : e.children) {
                if (item.kind == Kind::Rel) {
                    glue(l.em * kRelationSpace);
                    // One may wrap after the sign, which therefore ends its row. The flag also
                    // lets continuation() find the sign to set later rows under.
                    out.push_back({layout(item, s), false, 1, true});
                    glue(l.em * kRelationSpace);
                } else if (item.kind == Kind::Sum && item.children.size() > 1) {
                    // A long expansion may wrap after any of its signs.
                    for (std::size_t i = 0; i < item.children.size(); ++i) {
                        const Expr& term = item.children[i];
                        // A negated term after the first lends its minus to the operator, so a and
                        // -b read a − b and not a + −b. The first term keeps its own sign. sum()
                        // follows the same rule; if the two differ, a sum looks different inside a
                        // relation.
                        const bool subtracted = i > 0 && term.kind == Kind::Negate && !term.children.empty();
                        if (i > 0)
                            out.push_back({binary(subtracted ? QString(QChar(0x2212)) : QStringLiteral("+"), s),
                                           false, 1});
                        out.push_back({layout(subtracted ? term.children[0] : term, s), false, 0});
                    }
                } else {
                    out.push_back({layout(item, s), false, 0});
                }
            }
            return out;
        case Kind::Or:
        case Kind::List:
            // The items are split by a recursive call, so a relation inside a list can also wrap
            // at its own signs. The separators score 2, which makes a break between items win over
            // one inside an item of an equally full row.
            for (std::size_t i = 0; i < e.children.size(); ++i) {
                if (i > 0) {
                    if (e.kind == Kind::Or) {
                        glue(l.em * 0.5);
                        out.push_back({run(translate_ ? translate_("或") : QStringLiteral("或"), l.upright, s.level),
                                       false, 2});
                        glue(l.em * 0.5);
                    } else {
                        out.push_back({run(QStringLiteral("，"), l.upright, s.level), false, 2});
                    }
                }
                std::vector<Atom> inner = atoms(e.children[i], s);
                std::move(inner.begin(), inner.end(), std::back_inserter(out));
            }
            return out;
        default:
            // One piece that cannot be split. This also takes a sum that does not stand directly
            // in a relation.
            out.push_back({layout(e, s), false, 0});
            return out;
        }
    }

private:
    // The fonts and measures of one script level. Ascents, descents and the axis are positive
    // distances from the baseline, while the rectangles hold y downwards, negative above it.
    struct Level {
        QFont upright;
        QFont italic;
        QFont smooth; // upright, from the outlines
        qreal em = 0;
        qreal digitAscent = 0;
        qreal axis = 0;
        qreal rule = 1;
        qreal parenAscent = 0;
        qreal parenDescent = 0;
        qreal textAscent = 0;
        qreal textDescent = 0;
        qreal minusLeft = 0;
        qreal minusWidth = 0;
        QRectF minusInk;
        QRectF equals;
        qreal minusWeight = 1;
        qreal plusAdvance = 0;
    };

    // The font's own minus is a full-width dash; this one matches its plus.
    Box minus(Style s) const
    {
        const Level& l = levels_[s.level];
        Box box;
        // As wide as the plus's advance, so swapping + for − does not shift what follows. The rule
        // itself is centred on the axis and has the plus's ink width and arm weight.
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
    Box relationSign(const QString& text, Style s) const
    {
        const Level& l = levels_[s.level];
        const QRectF glyph = ink(l.upright, text);
        // Bitmaps, where the text has them, stay crisp at their own size.
        if (!(glyph.width() > l.equals.width() * 1.3) || (l.upright.styleStrategy() & QFont::NoAntialias))
            return math(text, s);
        // Brings the ink to 1.35 times that of the equals sign. With = 8 wide and a glyph 14 wide,
        // which is more than 1.3 × 8 = 10.4, the factor is 10.8 / 14, about 0.77.
        const qreal k = l.equals.width() * 1.35 / glyph.width();
        // Scaling moves the glyph's centre to k times its height, so the baseline is shifted by
        // what is left to bring that centre onto the axis. In x the ink starts at the bearing of
        // the equals sign, and the same space follows it.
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

    // Sets a text in one font as a single item with its origin on the baseline. The ascent and
    // descent come from the ink, not from the font's line height, with the digit height as the
    // least ascent. An empty text gives an empty box without items.
    Box run(const QString& text, const QFont& font, int level) const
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
    Box narrowed(Box box, Style s) const
    {
        // Passes on names of several characters, boxes of several items and empty ones untouched;
        // the read of the first character below relies on this.
        if (box.items.size() != 1 || box.items[0].text.size() != 1)
            return box;
        Item& item = box.items[0];
        const char16_t c = item.text[0].unicode();
        if (c < 0x0370 || c > 0x03FF)
            return box;
        const QRectF glyph = ink(item.font, item.text);
        const qreal side = levels_[s.level].em * 0.07;
        if (!(glyph.width() > 0) || glyph.width() + 2 * side >= box.width)
            return box;
        // A letter with an advance of 14 and 7 pixels of ink starting at 3.5 gets sides of 0.98 at
        // a 14-pixel em: its origin moves left by 2.52 and the width becomes 8.96. The origin
        // moves because the item's ink does not start at 0.
        item.at.rx() -= glyph.left() - side;
        box.width = glyph.width() + 2 * side;
        item.box.setWidth(box.width);
        return box;
    }

    // Digits, signs and names upright; a letter slanted where asked, as printed.
    Box math(const QString& text, Style s, bool slanted = false) const
    {
        const Level& l = levels_[s.level];
        return run(text, slanted ? l.italic : l.upright, s.level);
    }

    // A box's text: «-0.224744871391589», «-0.5 + 0.866025403784439 i», «1.5E-20»,
    // with minus signs for its hyphens.
    Box decimal(const QString& text, Style s) const
    {
        const Level& l = levels_[s.level];
        Box box;
        for (const QString& token : text.split(u' ', Qt::SkipEmptyParts)) {
            // A sign standing alone between spaces is an operator and gets operator spaces, so
            // «-0.5 + 0.8 i» becomes a tight minus, 0.5, a spaced plus, 0.8, a thin space and a
            // slanted i.
            if (token == QStringLiteral("+") || token == QStringLiteral("-")) {
                box.append(binary(token == QStringLiteral("+") ? QStringLiteral("+") : QString(QChar(0x2212)), s));
            } else if (token == QStringLiteral("i")) {
                box.space(l.em * kThinSpace);
                box.append(math(token, s, true));
            } else {
                // Hyphens inside a token become tight minus signs: «1.5E-20» gives 1.5E, minus,
                // 20. A leading hyphen gives an empty first part, whose empty box adds nothing
                // before the sign.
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

    Box symbol(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        const QString name = fromUtf8(e.text);
        // Only a one-character name is slanted; longer ones are set upright, as names are.
        const bool slanted = name.size() == 1 && latinLetter(name[0]);
        Box box = narrowed(run(name, slanted ? l.italic : l.upright, s.level), s);
        if (e.sub.empty())
            return box;
        const Style script = s.script();
        const QString sub = fromUtf8(e.sub);
        const bool subSlanted = sub.size() == 1 && latinLetter(sub[0]);
        const Box index = run(sub, subSlanted ? levels_[script.level].italic : levels_[script.level].upright,
                              script.level);
        // Lowered by 0.22 em, 3.08 pixels at a 14-pixel em, which put() adds to the box's descent.
        // An upright name gets a little space before its subscript, a slanted one none.
        box.put(index, box.width + (slanted ? 0 : l.em * 0.03), l.em * 0.22);
        return box;
    }

    Box binary(const QString& sign, Style s) const
    {
        const Level& l = levels_[s.level];
        Box box;
        box.space(l.em * kOperatorSpace);
        // Callers pass U+2212 for a minus, which is then drawn as a rule that matches the plus;
        // other signs come from the font.
        box.append(sign == QChar(0x2212) ? minus(s) : math(sign, s));
        box.space(l.em * kOperatorSpace);
        return box;
    }

    Box joined(const std::vector<Expr>& children, const QString& sign, Style s) const
    {
        Box box;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i > 0)
                box.append(binary(sign, s));
            box.append(layout(children[i], s));
        }
        return box;
    }

    // The children a, -b and c give a − b + c. A negated first term goes through layout() and gets
    // its minus without operator spaces.
    Box sum(const Expr& e, Style s) const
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

    Box product(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        Box box;
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr& factor = e.children[i];
            const Kind before = i > 0 ? e.children[i - 1].kind : Kind::Integer;
            // Factors stand side by side without a sign. A thin space goes in where they would run
            // together: between a root and a following i, and between a symbol and a following cos
            // or arccos, as in r cos θ.
            if (i > 0 && ((factor.kind == Kind::Imaginary && (before == Kind::Sqrt || before == Kind::Cbrt))
                          || ((factor.kind == Kind::Cos || factor.kind == Kind::Arccos) && before == Kind::Symbol)))
                box.space(l.em * kThinSpace);
            box.append(layout(factor, s));
        }
        return box;
    }

    Box fraction(const Expr& e, Style s) const
    {
        if (e.children.size() != 2)
            return {};
        const Level& l = levels_[s.level];
        // The parts of an outermost fraction keep its size; those of a fraction inside it drop to
        // script size, and so on down to level 2.
        const Style inner = s.display ? s.inner() : s.script();
        const Box top = layout(e.children[0], inner);
        const Box bottom = layout(e.children[1], inner);
        const qreal gap = l.em * (s.display ? 0.14 : 0.1);
        const qreal overhang = l.em * 0.08;
        const qreal width = std::max(top.width, bottom.width) + 2 * overhang;
        const qreal side = l.em * 0.08;
        const qreal barTop = -l.axis - l.rule / 2;
        Box box;
        // The numerator's descent ends one gap above the bar and the denominator's ascent starts
        // one gap below it. With an em of 14, an axis of 5 and a rule of 1 the bar's top is at
        // -5.5 and the gap 1.96: a numerator of descent 2 has its baseline at -9.46, a denominator
        // of ascent 10 at 7.46.
        box.put(top, side + (width - top.width) / 2, barTop - gap - top.descent);
        box.put(bottom, side + (width - bottom.width) / 2, barTop + l.rule + gap + bottom.ascent);
        Item bar;
        bar.kind = StepsMark::Kind::Rule;
        bar.box = QRectF(side, barTop, width, l.rule);
        box.items.push_back(std::move(bar));
        // Set outright, since put() knows only the right edges of the two parts and not the bar's
        // overhang and the space beside it.
        box.width = width + 2 * side;
        return box;
    }

    Box power(const Expr& e, Style s) const
    {
        if (e.children.size() != 2)
            return {};
        const Level& l = levels_[s.level];
        Box box = layout(e.children[0], s);
        // The raise is the largest of three. With an em of 14, digits 10 high and an exponent of
        // ascent 7, a base of ascent 10 gives 5.88, 4.05 and 3.5, so 0.42 em wins; a base of
        // ascent 20 gives 14.05 from the second. The third keeps a deep exponent's bottom at least
        // 0.35 of a digit above the baseline.
        const Box exponent = layout(e.children[1], s.script());
        // Raised over the base's top where the base is tall, but never less
        // than about half an em, so that x² and (q/2)² read alike.
        const qreal raise = std::max({l.em * 0.42, box.ascent - exponent.ascent * 0.85,
                                      exponent.descent + l.digitAscent * 0.35});
        const bool slanted = e.children[0].kind == Kind::Symbol;
        box.put(exponent, box.width + (slanted ? l.em * 0.06 : l.em * 0.02), -raise);
        return box;
    }

    Box radical(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        const Box radicand = e.children.empty() ? Box{} : layout(e.children[0], s);
        const qreal gap = l.em * 0.12;
        const qreal t = l.rule;
        const qreal top = -(radicand.ascent + gap + t / 2); // the bar's centre line
        const qreal bottom = radicand.descent + l.em * 0.05;
        const qreal height = bottom - top;
        // The sign grows wider with its height, so that over a tall radicand its long stroke does
        // not become too steep.
        const qreal signWidth = l.em * 0.42 + height * 0.12;
        qreal x0 = l.em * 0.1;
        Box box;
        if (e.kind == Kind::Cbrt) {
            const Style index = s.script().script();
            const Box three = math(QStringLiteral("3"), index);
            const qreal room = signWidth * 0.45;
            // The 3 sits over the left part of the sign. Where it is wider than the room there,
            // the sign moves right by the excess. With an em of 14, a height of 20 and a 3 that is
            // 4.5 wide, the room is 3.73 and x0 goes from 1.4 to 2.87.
            x0 += std::max<qreal>(0, three.width - room + l.em * 0.05);
            box.put(three, std::max<qreal>(l.em * 0.05, x0 + room - three.width - l.em * 0.02),
                    bottom - height * 0.55 - three.descent - l.em * 0.04);
        }
        const qreal end = x0 + signWidth + radicand.width + l.em * 0.08;
        Item sign;
        sign.kind = StepsMark::Kind::Radical;
        sign.thickness = t;
        sign.stroke << QPointF(x0, bottom - height * 0.42) << QPointF(x0 + signWidth * 0.22, bottom - height * 0.5)
                    << QPointF(x0 + signWidth * 0.5, bottom) << QPointF(x0 + signWidth, top) << QPointF(end, top);
        sign.box = QRectF(x0, top - t / 2, end - x0, bottom - top + t / 2);
        box.items.push_back(std::move(sign));
        box.put(radicand, x0 + signWidth + l.em * 0.04, 0);
        box.width = end + l.em * 0.05;
        // The sign was pushed in without growing the box, so its sizes are raised by hand to take
        // in the bar with half its thickness, and below it the foot.
        box.ascent = std::max(box.ascent, -top + t / 2 + l.em * 0.04);
        box.descent = std::max(box.descent, bottom + t);
        return box;
    }

    // A bracket as a filled crescent from `top` to `bottom`, opening to the right or left.
    Item bracket(qreal top, qreal bottom, qreal width, qreal weight, bool left) const
    {
        const qreal mid = (top + bottom) / 2;
        const qreal thin = weight * 0.35;
        QPainterPath path;
        // The left one; the right one is its mirror.
        path.moveTo(width, top);
        // A quadratic curve lies at mid-height halfway between its ends' chord and the control
        // point, so this edge comes to x = width / 8. The inner edge lies 0.825 of the weight
        // further right there, against 0.35 at the tips, which gives the crescent.
        path.quadTo(-width * 0.75, mid, width, bottom);
        path.lineTo(width - thin, bottom);
        path.quadTo(-width * 0.75 + 2 * weight, mid, width - thin, top);
        path.closeSubpath();
        if (!left) {
            // Maps x to width - x, so the right bracket takes up the same span from 0 to width as
            // the left.
            QTransform mirror(-1, 0, 0, 1, width, 0);
            path = mirror.map(path);
        }
        Item item;
        item.kind = StepsMark::Kind::Bracket;
        item.path = path;
        item.box = path.boundingRect();
        return item;
    }

    Box parenthesised(const Box& inner, Style s) const
    {
        const Level& l = levels_[s.level];
        // Text-high content keeps the font's own parentheses.
        if (inner.ascent <= l.parenAscent * 1.05 && inner.descent <= l.parenDescent * 1.2 + 0.5) {
            Box box = math(QStringLiteral("("), s);
            box.append(inner);
            box.append(math(QStringLiteral(")"), s));
            return box;
        }
        const qreal pad = l.em * 0.06;
        // Drawn brackets follow the content's own top and bottom with a small pad, so they need
        // not be centred on the axis.
        const qreal top = -inner.ascent - pad;
        const qreal bottom = inner.descent + pad;
        const qreal width = l.em * 0.28 + (bottom - top) * 0.04;
        const qreal weight = l.rule * 1.6;
        const qreal side = l.em * 0.06;
        Box box;
        Item open = bracket(top, bottom, width, weight, true);
        open.move(side, 0);
        box.items.push_back(open);
        // The bracket went in without widening the box, so the width has to be set before append()
        // places the content after it.
        box.width = side + width + l.em * 0.04;
        box.append(inner);
        box.space(l.em * 0.04);
        Item close = bracket(top, bottom, width, weight, false);
        close.move(box.width, 0);
        box.items.push_back(close);
        box.width += width + side;
        box.ascent = std::max(box.ascent, -top);
        box.descent = std::max(box.descent, bottom);
        return box;
    }

    Box system(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        struct Row {
            Box relation;
            Box label;
        };
        std::vector<Row> rows;
        for (const Expr& child : e.children) {
            // A label belongs to the relation before it. With no relation yet it becomes a row of
            // its own, and a second label after the same relation replaces the first.
            if (child.kind == Kind::Label && !rows.empty())
                rows.back().label = layout(child, s);
            else
                rows.push_back({layout(child, s), {}});
        }
        if (rows.empty())
            return {};
        qreal widest = 0;
        for (const Row& row : rows)
            widest = std::max(widest, row.relation.width);
        const qreal rowGap = l.em * 0.35;
        qreal total = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            total += rows[i].relation.height() + (i > 0 ? rowGap : 0);
        const qreal braceWidth = l.em * 0.45;
        const qreal left = braceWidth + l.em * 0.2;
        Box box;
        // Two rows 14 high with a gap of 4.9 make 32.9. With an axis of 5 they run from -21.45 to
        // 11.45, and the second row starts at -2.55. Relations alone count for the height; a label
        // shares its relation's baseline.
        qreal y = -l.axis - total / 2; // the rows' top, so that they sit centred on the axis
        for (const Row& row : rows) {
            const qreal baseline = y + row.relation.ascent;
            box.put(row.relation, left, baseline);
            // The labels line up in a column one em to the right of the widest relation, whatever
            // the width of their own row.
            if (!row.label.items.empty())
                box.put(row.label, left + widest + l.em, baseline);
            y += row.relation.height() + rowGap;
        }
        const qreal top = -l.axis - total / 2 - l.em * 0.1;
        const qreal bottom = -l.axis + total / 2 + l.em * 0.1;
        box.items.push_back(brace(top, bottom, braceWidth, l));
        box.ascent = std::max(box.ascent, -top);
        box.descent = std::max(box.descent, bottom);
        box.width += l.em * 0.1;
        return box;
    }

    // A left brace: two arcs meeting in a point at mid-height, thick in the middle of each arc.
    Item brace(qreal top, qreal bottom, qreal width, const Level& l) const
    {
        const qreal mid = (top + bottom) / 2;
        const qreal x0 = l.em * 0.05;             // the point
        const qreal xm = x0 + width * 0.5;        // the stems
        const qreal x1 = x0 + width;              // the tips
        const qreal w = l.rule * 1.7;             // the stems' weight
        const qreal thin = l.rule * 0.6;          // the tips' and the point's
        // At most 12% of the height, so that the four bends, 48% together, leave a straight piece
        // in each stem even on a short brace.
        const qreal curl = std::min(width * 0.6, (bottom - top) * 0.12);
        QPainterPath path;
        // Outer edge, top to bottom, then inner edge back up.
        path.moveTo(x1, top);
        path.cubicTo(xm - w / 2 + curl * 0.1, top, xm - w / 2, top + curl * 0.3, xm - w / 2, top + curl);
        path.lineTo(xm - w / 2, mid - curl);
        path.cubicTo(xm - w / 2, mid - curl * 0.35, x0 + curl * 0.3, mid - thin / 2, x0, mid);
        path.cubicTo(x0 + curl * 0.3, mid + thin / 2, xm - w / 2, mid + curl * 0.35, xm - w / 2, mid + curl);
        path.lineTo(xm - w / 2, bottom - curl);
        path.cubicTo(xm - w / 2, bottom - curl * 0.3, xm - w / 2 + curl * 0.1, bottom, x1, bottom);
        path.lineTo(x1, bottom - thin);
        path.cubicTo(xm + w / 2 + curl * 0.1, bottom - thin, xm + w / 2, bottom - curl * 0.3, xm + w / 2,
                     bottom - curl);
        path.lineTo(xm + w / 2, mid + curl);
        path.cubicTo(xm + w / 2, mid + curl * 0.4, x0 + curl * 0.6, mid + thin / 2, x0 + thin, mid);
        path.cubicTo(x0 + curl * 0.6, mid - thin / 2, xm + w / 2, mid - curl * 0.4, xm + w / 2, mid - curl);
        path.lineTo(xm + w / 2, top + curl);
        path.cubicTo(xm + w / 2, top + curl * 0.3, xm + w / 2 + curl * 0.1, top + thin, x1, top + thin);
        path.closeSubpath();
        Item item;
        item.kind = StepsMark::Kind::Brace;
        item.path = path;
        item.box = path.boundingRect();
        return item;
    }

    Box determinant(const Expr& e, Style s) const
    {
        const Level& l = levels_[s.level];
        // At least one column, since the cell indexes below divide by it. The row count rounds up:
        // 5 cells in 2 columns make 3 rows, and the last place stays empty.
        const std::size_t columns = std::max<std::size_t>(1, e.columns);
        const std::size_t rowCount = (e.children.size() + columns - 1) / columns;
        if (rowCount == 0)
            return {};
        std::vector<Box> cells;
        for (const Expr& child : e.children)
            cells.push_back(layout(child, s.inner()));
        std::vector<qreal> widths(columns, 0), ascents(rowCount, 0), descents(rowCount, 0);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cells are stored row by row: cell i lies in column i % columns and row i / columns.
            // The widths have to be known in full before the first cell is placed, as cells are
            // centred in their columns.
            widths[i % columns] = std::max(widths[i % columns], cells[i].width);
            ascents[i / columns] = std::max(ascents[i / columns], cells[i].ascent);
            descents[i / columns] = std::max(descents[i / columns], cells[i].descent);
        }
        const qreal columnGap = l.em * 0.8;
        const qreal rowGap = l.em * 0.25;
        qreal total = 0;
        for (std::size_t r = 0; r < rowCount; ++r)
            total += ascents[r] + descents[r] + (r > 0 ? rowGap : 0);
        const qreal pad = l.em * 0.1;
        const qreal top = -l.axis - total / 2 - pad;
        const qreal bottom = -l.axis + total / 2 + pad;
        const qreal side = l.em * 0.1;
        const qreal inside = l.em * 0.3;
        Box box;
        // Adds a vertical rule over the full height without widening the box. The width is
        // therefore set by hand around both calls, and the heights at the end.
        const auto bar = [&](qreal x) {
            Item rule;
            rule.kind = StepsMark::Kind::Rule;
            rule.box = QRectF(x, top, l.rule, bottom - top);
            box.items.push_back(std::move(rule));
        };
        bar(side);
        qreal y = top + pad;
        for (std::size_t r = 0; r < rowCount; ++r) {
            const qreal baseline = y + ascents[r];
            qreal x = side + l.rule + inside;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::size_t i = r * columns + c;
                if (i < cells.size())
                    box.put(cells[i], x + (widths[c] - cells[i].width) / 2, baseline);
                x += widths[c] + (c + 1 < columns ? columnGap : 0);
            }
            box.width = std::max(box.width, x);
            // The baseline of the next row follows from this; the gap added after the last row is
            // not used.
            y = baseline + descents[r] + rowGap;
        }
        box.width += inside;
        bar(box.width);
        box.width += l.rule + side;
        box.ascent = std::max(box.ascent, -top);
        box.descent = std::max(box.descent, bottom);
        return box;
    }

    // Held by reference, so the function passed to the constructor has to outlive the typesetter.
    // StepsLayout's constructor keeps its own typesetter no longer than the call.
    const StepsTranslate& translate_;
    Level levels_[3];
};

// Where a painter's device has its pixels: a length or a coordinate rounded
// there, given back in the painter's coordinates.
class Pixels {
public:
    explicit Pixels(const QPainter& painter)
        : toDevice_(painter.deviceTransform())
        , fromDevice_(toDevice_.inverted())
    {
    }

    // Device pixels per painter unit, 2 under a painter scaled by 2. Under a quarter turn m22 is 0
    // and m12 holds the factor.
    qreal scale() const { return std::hypot(toDevice_.m22(), toDevice_.m12()); }

    // Size and place rounded apart, so that rules of one thickness stay alike wherever they fall.
    QRectF rect(const QRectF& r) const
    {
        // Rounding the edges instead would make a rule 1.4 thick one pixel at 10.0 and two at
        // 10.4; rounding the size gives one in both places. A rule thinner than half a pixel still
        // gets one pixel.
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

// Draws the items of a line with its top left at `origin`. The pixel grid is taken from the
// painter's transform once, at the start, so the cases that translate or scale the painter have to
// restore it before the next item.
void paintItems(QPainter& painter, const std::vector<Item>& items, QPointF origin, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Pixels pixels(painter);
    const QPaintEngine* engine = painter.paintEngine();
    // True for engines outside the listed ones that draw into pixels, such as one that writes a
    // PDF. With no engine it is false, and the minus is then filled as a rule.
    const bool vector = engine && engine->type() != QPaintEngine::Raster && engine->type() != QPaintEngine::X11
                        && engine->type() != QPaintEngine::OpenGL2 && engine->type() != QPaintEngine::OpenGL;
    for (const Item& item : items) {
        switch (item.kind) {
        case StepsMark::Kind::Text:
            painter.setFont(item.font);
            painter.setPen(colour);
            // A scaled glyph is drawn at its exact place, not on whole pixels: it was centred on
            // the axis, and rounding would shift it off. The painter scales about the glyph's
            // origin, hence the translation first.
            if (item.scale != 1) {
                painter.save();
                painter.translate(item.at + origin);
                painter.scale(item.scale, item.scale);
                painter.drawText(QPointF(0, 0), item.text);
                painter.restore();
            } else {
                painter.drawText(pixels.point(item.at + origin), item.text);
            }
            break;
        case StepsMark::Kind::Rule:
            if (!item.text.isEmpty() && vector) {
                // On a page the minus stays text, fitted to the rule, so that
                // the page's text reads as the line does.
                const QRectF from = item.path.boundingRect().translated(-item.at);
                const QRectF to = item.box.translated(origin);
                // A glyph without ink gives no scale to divide by; the rule is then filled as on a
                // screen.
                if (from.width() > 0 && from.height() > 0) {
                    painter.save();
                    // Read from the last step back: the ink's corner goes to the origin, the ink
                    // is stretched to the rule's size, and the result is moved to the rule. Ink 12
                    // wide on a rule 8 wide is drawn at two thirds.
                    painter.translate(to.topLeft());
                    painter.scale(to.width() / from.width(), to.height() / from.height());
                    painter.translate(-from.topLeft());
                    painter.setFont(item.font);
                    painter.setPen(colour);
                    painter.drawText(QPointF(0, 0), item.text);
                    painter.restore();
                    break;
                }
            }
            painter.fillRect(pixels.rect(item.box.translated(origin)), colour);
            break;
        case StepsMark::Kind::Radical: {
            // The bar is a rule on whole pixels; the sign a stroke a little
            // heavier, so that its thin diagonal does not fade, ending in the
            // bar's first pixels.
            const qreal scale = pixels.scale();
            const QPolygonF stroke = item.stroke.translated(origin);
            const QPointF corner = stroke[stroke.size() - 2];
            const qreal t = item.thickness;
            const QRectF bar = pixels.rect(QRectF(corner.x() - t / 2, corner.y() - t / 2,
                                                  stroke.back().x() - corner.x() + t / 2, t));
            QPolygonF sign = stroke;
            sign.removeLast();
            // The sign loses the bar's end point and stops at the centre of the rounded bar, not
            // at its computed place, so the two still meet after the rounding.
            sign.back() = QPointF(corner.x(), bar.center().y());
            // At least 1.3 device pixels wide: with a scale of 1 and a thickness of 1 the 1.15
            // would be too little, so 1.3 is taken.
            QPen pen(colour, std::max(1.3 / scale, t * 1.15), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(3);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(sign);
            painter.fillRect(bar, colour);
            // The stroke down from the tick is the heavy one, as in type.
            QPen heavy = pen;
            heavy.setWidthF(t * 2.1);
            heavy.setCapStyle(Qt::RoundCap);
            painter.setPen(heavy);
            // From the tick towards the foot, stopping 8% short, so that the heavy pen's round end
            // does not bulge out under the foot.
            painter.drawLine(sign[1], sign[2] - (sign[2] - sign[1]) * 0.08);
            break;
        }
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

struct LaidLine {
    std::vector<Item> items; // from the line's top left
    QSizeF size;
};

// Where the rows after the first start, once the first is cut before row[cut]:
// a sentence goes on at the left; a list or a choice of roots under its first
// item; a chain under the right side of its first relation sign, where that
// leaves room.
qreal continuation(const std::vector<Atom>& row, std::size_t cut, qreal width, qreal em)
{
    // Needs a cut of at least 1, which layLine ensures by wrapping only where it found a place.
    const Atom& last = row[cut - 1];
    if (last.text)
        return 0;
    std::size_t start = cut - 1;
    // Goes back to the first piece of the placeholder that was cut. If a piece of sentence stops
    // the walk, the math starts right after it.
    while (start > 0 && !row[start].mathStart && !row[start].text)
        --start;
    if (row[start].text)
        ++start;
    qreal at = 0;
    for (std::size_t i = 0; i < start; ++i)
        at += row[i].box.width;
    if (last.breakAfter < 2) {
        qreal after = at;
        for (std::size_t i = start; i < cut; ++i) {
            // With x 10 wide, spaces of 4.2 and a sign 8 wide, later rows start at 26.4, just
            // where the right side begins in the first row. A sign that ends at half the width or
            // beyond leaves too little room, and the rows go under the start of the math, or in by
            // two ems where that too lies past the middle.
            after += row[i].box.width;
            if (row[i].relation) {
                after += em * kRelationSpace;
                if (after < width / 2)
                    return after;
                break;
            }
        }
    }
    return at < width / 2 ? at : em * 2;
}

// Sets one line in two passes: first the sentence and its math are cut into pieces in reading
// order, then the pieces are filled into rows and the rows stacked. A width of 0 or less means no
// wrapping.
LaidLine layLine(const steps::Line& line, const Typesetter& type, const StepsTranslate& translate, qreal width)
{
    const QString sentence = translate ? translate(line.sentence) : fromUtf8(line.sentence);
    std::vector<Atom> atoms;
    const auto text = [&](const QString& piece) {
        // Pieces that a row may end after.
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            // A piece ends with the character one may wrap after: "ab cd" gives "ab " and "cd",
            // while Chinese text gives a piece per character. The last character closes a piece in
            // any case, or the tail would be lost.
            if (breakAfterChar(piece[i]) || i + 1 == piece.size()) {
                Atom atom{type.sentenceText(piece.mid(start, i + 1 - start)), false, breakAfterChar(piece[i]), false,
                          true};
                atoms.push_back(std::move(atom));
                start = i + 1;
            }
        }
    };
    QString pending;
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        if (sentence[i] == u'%' && i + 1 < sentence.size() && sentence[i + 1].isDigit()) {
            // A placeholder is % and one or two digits, counted from 1: %12 is the twelfth
            // formula, and %123 is the twelfth followed by a 3. A number with no formula to it
            // stays in the sentence as written.
            qsizetype j = i + 1;
            int n = 0;
            while (j < sentence.size() && sentence[j].isDigit() && j < i + 3)
                n = n * 10 + sentence[j++].digitValue();
            if (n >= 1 && static_cast<std::size_t>(n) <= line.math.size()) {
                // The text before the placeholder has to be added first, so the pieces stay in
                // reading order.
                text(pending);
                pending.clear();
                std::vector<Atom> math = type.atoms(line.math[n - 1], Style{});
                if (!math.empty())
                    math.front().mathStart = true;
                std::move(math.begin(), math.end(), std::back_inserter(atoms));
                i = j - 1;
                continue;
            }
        }
        pending += sentence[i];
    }
    text(pending);

    // Rows, filled greedily; a row that would pass the width wraps at its last chance.
    std::vector<std::vector<Atom>> rows(1);
    // Set once, when the first row is cut, and then shared by the rows after it, so that they line
    // up.
    qreal indent = 0;
    qreal x = 0;
    const auto rowStart = [&] { return rows.size() == 1 ? 0 : indent; };
    for (Atom& atom : atoms) {
        std::vector<Atom>& row = rows.back();
        // The space after a sign is not wanted where the sign ended the row above. In the first
        // row such a space is kept.
        if (row.empty() && atom.glue && rows.size() > 1)
            continue;
        // Glue does not cause a wrap itself; it may stick out past the width, as it is taken off
        // the row's end later. A single piece wider than the row also stays, since there is
        // nothing before it to cut.
        if (width > 0 && !row.empty() && !atom.glue && rowStart() + x + atom.box.width > width) {
            // The latest place of the best kind, where the row is at least half full.
            std::size_t cut = 0;
            int best = 0;
            qreal filled = 0;
            for (std::size_t i = 0; i < row.size(); ++i) {
                filled += row[i].box.width;
                const bool halfFull = filled >= (width - rowStart()) / 2;
                // In the fuller half a clause end scores 4 and another place 3; before that they
                // score 2 and 1. So an ordinary break late in the row beats a comma near its
                // start, and among equal scores the later one wins.
                const int score = row[i].breakAfter == 0 ? 0 : row[i].breakAfter + (halfFull ? 2 : 0);
                if (score > 0 && score >= best) {
                    best = score;
                    cut = i + 1;
                }
            }
            // With no place to wrap the row simply grows past the width; the line's size reports
            // this, and FormulaView widens the page for it.
            if (cut > 0) {
                if (rows.size() == 1)
                    indent = continuation(row, cut, width, type.em());
                std::vector<Atom> moved(std::make_move_iterator(row.begin() + cut), std::make_move_iterator(row.end()));
                row.erase(row.begin() + cut, row.end());
                while (!moved.empty() && moved.front().glue)
                    moved.erase(moved.begin());
                // `row` refers into `rows` and may dangle after this push, so the code below goes
                // through rows.back().
                rows.push_back(std::move(moved));
                x = 0;
                for (const Atom& a : rows.back())
                    x += a.box.width;
            }
        }
        x += atom.box.width;
        rows.back().push_back(std::move(atom));
    }

    LaidLine laid;
    qreal top = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<Atom>& row = rows[r];
        // Trailing space would otherwise count towards the line's width.
        while (!row.empty() && row.back().glue)
            row.pop_back();
        Box box;
        for (const Atom& atom : row)
            box.append(atom.box);
        if (row.empty())
            box = type.sentenceText(QString());
        const qreal left = r == 0 ? 0 : indent;
        // The tallest piece decides where the row's baseline lies below its top, and moving the
        // items there turns their coordinates into ones from the line's top left.
        const qreal baseline = top + box.ascent;
        for (Item item : box.items) {
            item.move(left, baseline);
            laid.items.push_back(std::move(item));
        }
        laid.size.setWidth(std::max(laid.size.width(), left + box.width));
        top = baseline + box.descent + (r + 1 < rows.size() ? type.em() * kRowSpacing : 0);
    }
    laid.size.setHeight(top);
    return laid;
}

// A plain function as steps::plainText takes it; `context` has to point to a StepsTranslate that
// is not empty, as plainLine passes it.
std::string translated(std::string_view source, void* context)
{
    const auto& translate = *static_cast<const StepsTranslate*>(context);
    return translate(source).toStdString();
}

QString plainLine(const steps::Line& line, const StepsTranslate& translate)
{
    steps::Solution one;
    one.lines.push_back(line);
    // The cast only gets the pointer through the untyped parameter; translated() reads it as const
    // again.
    std::string text = translate ? steps::plainText(one, &translated, const_cast<StepsTranslate*>(&translate))
                                 : steps::plainText(one);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return QString::fromStdString(text);
}

} // namespace

// The two vectors run in parallel: the drawn line and its plain text share an index.
struct StepsLayout::Private {
    std::vector<LaidLine> lines;
    std::vector<QString> texts;
    qreal spacing = 0;
};

// Does the work at once; what it keeps does not refer to the solution, the translate function or
// the font passed in. A new width or font needs a new layout.
StepsLayout::StepsLayout(const steps::Solution& solution, const StepsTranslate& translate, const QFont& font,
                         qreal width)
    : d(std::make_unique<Private>())
{
    const Typesetter type(font, translate);
    d->spacing = type.em() * kLineSpacing;
    for (const steps::Line& line : solution.lines) {
        d->lines.push_back(layLine(line, type, translate, width));
        d->texts.push_back(plainLine(line, translate));
    }
}

StepsLayout::~StepsLayout() = default;

int StepsLayout::lineCount() const
{
    return static_cast<int>(d->lines.size());
}

QSizeF StepsLayout::lineSize(int line) const
{
    return line >= 0 && line < lineCount() ? d->lines[line].size : QSizeF();
}

qreal StepsLayout::lineSpacing() const
{
    return d->spacing;
}

QSizeF StepsLayout::size() const
{
    QSizeF total;
    for (std::size_t i = 0; i < d->lines.size(); ++i) {
        total.setWidth(std::max(total.width(), d->lines[i].size.width()));
        total.rheight() += d->lines[i].size.height() + (i > 0 ? d->spacing : 0);
    }
    return total;
}

// Takes its colour from WindowText alone, which lets FormulaView show a selected line by passing a
// palette with that colour changed.
void StepsLayout::paintLine(QPainter& painter, int line, QPointF topLeft, const QPalette& palette) const
{
    if (line >= 0 && line < lineCount())
        paintItems(painter, d->lines[line].items, topLeft, palette.color(QPalette::WindowText));
}

QString StepsLayout::lineText(int line) const
{
    return line >= 0 && line < lineCount() ? d->texts[line] : QString();
}

std::vector<StepsMark> StepsLayout::marks(int line) const
{
    std::vector<StepsMark> out;
    if (line < 0 || line >= lineCount())
        return out;
    // A radical reports the bounds of its stroke's points, without the pen's thickness that its
    // box includes. The places count from the line's top left, and the text is empty for bars,
    // brackets, braces and radicals.
    for (const Item& item : d->lines[line].items)
        out.push_back({item.kind, item.kind == StepsMark::Kind::Radical ? item.stroke.boundingRect() : item.box,
                       item.text});
    return out;
}

// FormulaView

struct FormulaView::Private {
    steps::Solution solution;
    StepsTranslate translate;
    std::unique_ptr<StepsLayout> layout;
    std::vector<qreal> tops; // each line's top in the widget
    int anchor = -1;         // the selection: lines anchor..current, none where anchor < 0
    // The line the keyboard moves from and the focus frame stands on; it stays where it is when
    // the selection is dropped.
    int current = 0;
    qreal laidWidth = -1;
    // A layout made to answer heightForWidth, kept for the resize that follows.
    mutable std::unique_ptr<StepsLayout> spare;
    mutable qreal spareWidth = -1;

    const StepsLayout& at(const FormulaView& view, qreal width) const
    {
        if (layout && width == laidWidth)
            return *layout;
        // The reference returned is good until a call with another width replaces the spare, or
        // relayout takes it. The widths come from whole pixels, so comparing them exactly is
        // sound.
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

FormulaView::FormulaView(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FormulaView::~FormulaView() = default;

// Keeps copies of both arguments, because a later width or font needs the lines laid out again.
// The relayout is forced, as the width may be the same as before.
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
    // Both layouts are known by their width alone, so after a change of solution, font or style
    // they would pass for current ones.
    d->layout.reset();
    d->spare.reset();
    // Only a piece too wide to wrap widened the page.
    setMinimumWidth(0);
}

void FormulaView::relayout(bool force)
{
    const QMargins m = d->margins(font());
    // Kept at 1 or more, because layLine takes a width of 0 as leave not to wrap.
    const qreal width = std::max(1, this->width() - m.left() - m.right());
    if (force)
        clearLayouts();
    else if (d->layout && width == d->laidWidth)
        return;
    // heightForWidth has often just made a layout for this width. On a forced call clearLayouts
    // has already dropped the spare, so a stale one is not picked up here.
    if (d->spare && d->spareWidth == width)
        d->layout = std::move(d->spare);
    else
        d->layout = std::make_unique<StepsLayout>(d->solution, d->translate, font(), width);
    d->laidWidth = width;
    if (d->layout->size().width() > width)
        setMinimumWidth(qCeil(d->layout->size().width()) + m.left() + m.right());
    // Has to be refilled with each new layout: painting, hit-testing and scrolling use a line's
    // number as its index here.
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
    // With nothing selected, copying takes the whole solution.
    if (d->anchor < 0 || !d->layout)
        return plainText();
    QString text;
    // Both ends count. The anchor is the larger one after selecting upwards, hence the min and
    // max.
    for (int i = std::min(d->anchor, d->current); i <= std::max(d->anchor, d->current); ++i)
        text += d->layout->lineText(i) + u'\n';
    return text;
}

void FormulaView::selectLines(int first, int last)
{
    const int count = d->layout ? d->layout->lineCount() : 0;
    // A negative first line drops the selection. The test for no lines has to come before the
    // clamps, whose upper bound would be -1. Otherwise the numbers are cut to fit: 0 to 99 on five
    // lines selects 0 to 4.
    if (count == 0 || first < 0) {
        d->anchor = -1;
    } else {
        d->anchor = std::clamp(first, 0, count - 1);
        d->current = std::clamp(last, 0, count - 1);
    }
    update();
}

bool FormulaView::hasHeightForWidth() const
{
    return true;
}

int FormulaView::heightForWidth(int width) const
{
    const QMargins m = d->margins(font());
    const StepsLayout& layout = d->at(*this, std::max(1, width - m.left() - m.right()));
    return qCeil(layout.size().height()) + m.top() + m.bottom();
}

QSize FormulaView::sizeHint() const
{
    const QMargins m = d->margins(font());
    const int width = QFontMetrics(font()).averageCharWidth() * 60;
    // heightForWidth takes the margins off again, so it has to be given the full width.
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
                                       : hasFocus() ? QPalette::Active
                                                    : QPalette::Inactive;
    QPalette selected = palette();
    selected.setColor(QPalette::WindowText, palette().color(group, QPalette::HighlightedText));
    for (int i = 0; i < d->layout->lineCount(); ++i) {
        const QSizeF size = d->layout->lineSize(i);
        const qreal gap = d->layout->lineSpacing() / 2;
        // Reaches half the spacing past the line on both sides, so the bands of neighbouring lines
        // meet and a selection shows no stripes. With a spacing of 8, a line from 10 to 30 has a
        // band from 6 to 34, where the next line's begins.
        const QRectF band(0, d->tops[i] - gap, width(), size.height() + 2 * gap);
        if (!band.intersects(event->rect()))
            continue;
        const bool isSelected = d->anchor >= 0 && i >= first && i <= last;
        if (isSelected)
            painter.fillRect(band, palette().color(group, QPalette::Highlight));
        d->layout->paintLine(painter, i, QPointF(m.left(), d->tops[i]), isSelected ? selected : palette());
        // The frame marks the current line even when nothing is selected, so keyboard users see
        // where they are.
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
        // A new font leaves the width as it was, so an unforced call would return early and keep
        // the old sizes.
        relayout(true);
        break;
    case QEvent::PaletteChange:
        // The layout holds no colours; they are read from the palette while painting, so a repaint
        // is enough.
        update();
        break;
    default:
        break;
    }
}

void FormulaView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The selection's colours and the focus frame both depend on the focus.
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
    // With Shift the anchor stays and the selection stretches to the clicked line; otherwise it
    // shrinks to that one line.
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
    // A drag within one line changes nothing, so it neither scrolls nor repaints.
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
        // A step of the full count overshoots on purpose; the clamp below brings it to the first
        // or last line.
        step = -count;
        break;
    case Qt::Key_End:
        step = count;
        break;
    case Qt::Key_Escape:
        // Escape is used up only while there is a selection to drop; otherwise it goes to the base
        // class.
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
        // Climbs to the nearest scroll area whose content holds this view, either as the content
        // itself or somewhere inside it. Without one there is nothing to scroll.
        if (area && area->widget() && (area->widget() == this || area->widget()->isAncestorOf(this))) {
            const int height = qCeil(d->layout->lineSize(d->current).height());
            const QPoint middle = mapTo(area->widget(), QPoint(0, qRound(d->tops[d->current]) + height / 2));
            area->ensureVisible(middle.x(), middle.y(), 0, height / 2 + 4);
            return;
        }
    }
}

} // namespace kemvar
