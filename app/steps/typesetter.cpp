// Expressions set as boxes: sums, products, fractions, powers and radicals,
// and the atoms between which a line of them may wrap.

#include "app/steps/typesetter.h"

#include "app/steps/metrics.h"

#include <algorithm>

namespace kemvar::formula {

namespace {

// Whether e as drawn begins with a sign («−2», «±x», «-0.5»): after × or another
// sign it goes in parentheses, «8×(−7x/4)», «x − (−2)», as the writers put it.
bool leadsWithSign(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Negate:
        return true;
    case Expr::Kind::PlusMinus:
        return e.children.size() == 1;
    case Expr::Kind::Decimal:
        return !e.text.empty() && (e.text[0] == '-' || e.text[0] == '+');
    case Expr::Kind::Product:
    case Expr::Kind::Sum:
    case Expr::Kind::Times:
    case Expr::Kind::Power:
    case Expr::Kind::Degrees:
    case Expr::Kind::Fraction:
        return !e.children.empty() && leadsWithSign(e.children[0]);
    default:
        return false;
    }
}

constexpr const Metrics& m = kMetrics;

} // namespace

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Box::put(const Box& child, qreal x, qreal dy)
{
    const qreal newWidth = std::max(width, x + child.width);
    if (!child.items.empty()) {
        const qreal left = std::max<qreal>(0, x + child.leftSide);
        const qreal right = std::max<qreal>(0, newWidth - (x + child.width) + child.rightSide);
        leftSide = items.empty() ? left : std::min(leftSide, left);
        rightSide = items.empty() ? right : std::min(rightSide + newWidth - width, right);
    } else {
        rightSide += newWidth - width;
    }
    for (Item item : child.items) {
        item.move(x, dy);
        items.push_back(std::move(item));
    }
    width = newWidth;
    ascent = std::max(ascent, child.ascent - dy);
    descent = std::max(descent, child.descent + dy);
}

void Box::appendCollapsed(const Box& child, qreal atLeast)
{
    if (items.empty() || child.items.empty())
        return append(child);
    const qreal gap = std::max({rightSide, child.leftSide, atLeast});
    put(child, width - rightSide + gap - child.leftSide, 0);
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
        return e.children.empty() ? Box{} : parenthesised(layout(e.children[0], s.unfenced()), s);
    case Kind::Imaginary:
        return math(QStringLiteral("i"), s);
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
    case Kind::List:
        return assemble(atoms(e, s));
    case Kind::Rel:
        return relationSign(fromUtf8(e.text), s);
    case Kind::System:
        return system(e, s);
    case Kind::Det:
        return determinant(e, s);
    case Kind::Cross:
        return cross(e, s);
    }
    return {};
}

Box assemble(const std::vector<Atom>& atoms)
{
    Box box;
    qreal glue = -1;
    for (const Atom& atom : atoms) {
        if (atom.glue) {
            glue = std::max<qreal>(glue, 0) + atom.box.width;
            continue;
        }
        box.appendCollapsed(atom.box, std::max<qreal>(glue, 0));
        glue = -1;
    }
    if (glue > 0)
        box.space(glue);
    return box;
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
            // Never after «≈»: the decimal belongs with its sign.
            out.push_back({layout(item, s), false, item.text == "≈" ? 0 : 1, true});
            glue();
        } else if (item.kind == Kind::Sum && item.children.size() > 1) {
            // An expansion wider than a row may wrap after its signs, where nothing else will do.
            for (std::size_t i = 0; i < item.children.size(); ++i) {
                const Expr& term = item.children[i];
                const bool subtracted = i > 0 && term.kind == Kind::Negate && !term.children.empty();
                if (i > 0) {
                    Atom sign{binary(subtracted ? QString(QChar(0x2212)) : QStringLiteral("+"), s), false, 1};
                    sign.lastResort = true;
                    out.push_back(std::move(sign));
                }
                out.push_back({layout(subtracted ? term.children[0] : term, s), false, 0});
            }
        } else {
            out.push_back({layout(item, s), false, 0});
        }
    }
    // A short last term stays with its sign: «… = −3/4 < 0», not «0» alone on a row.
    if (out.size() >= 3 && !out.back().glue && out.back().box.width < l.em * m.shortLastTerm)
        for (std::size_t i = out.size() - 1; i-- > 0 && (out[i].glue || out[i].relation);)
            if (out[i].relation)
                out[i].breakAfter = 0;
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
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        if (i > 0) {
            if (e.kind == Kind::Or)
                glue();
            Atom separator{run(e.kind == Kind::Or ? word(steps::kOrWord) : QStringLiteral("，"), l.upright, s.level),
                           false, 2};
            separator.separator = true;
            out.push_back(std::move(separator));
            if (e.kind == Kind::Or)
                glue();
        }
        std::vector<Atom> inner = atoms(e.children[i], s);
        std::move(inner.begin(), inner.end(), std::back_inserter(out));
    }
    for (std::size_t i = first; i < out.size(); ++i) {
        if (!out[i].list)
            out[i].list = &e;
    }
}

Box Typesetter::joined(const std::vector<Expr>& children, const QString& sign, Style s) const
{
    Box box;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0)
            box.appendCollapsed(binary(sign, s));
        box.appendCollapsed(i > 0 ? afterSign(children[i], s) : layout(children[i], s));
    }
    return box;
}

Box Typesetter::afterSign(const Expr& e, Style s) const
{
    return leadsWithSign(e) ? parenthesised(layout(e, s.unfenced()), s) : layout(e, s);
}

Box Typesetter::sum(const Expr& e, Style s) const
{
    Box box;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr& term = e.children[i];
        if (i == 0) {
            box.appendCollapsed(layout(term, s));
        } else if (term.kind == Kind::Negate && !term.children.empty()) {
            box.appendCollapsed(binary(QString(QChar(0x2212)), s));
            box.appendCollapsed(afterSign(term.children[0], s));
        } else {
            box.appendCollapsed(binary(QStringLiteral("+"), s));
            box.appendCollapsed(afterSign(term, s));
        }
    }
    return box;
}

// What a factor holds in parentheses, its own or its base's: «(x + 2)», «(x − 1)²».
const Expr* Typesetter::fenced(const Expr& factor)
{
    const Expr* e = factor.kind == Kind::Power && !factor.children.empty() ? &factor.children[0] : &factor;
    return e->kind == Kind::Paren && !e->children.empty() ? &e->children[0] : nullptr;
}

Box Typesetter::product(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    // Parentheses side by side are of one size, that of the tallest content.
    Style fences = s.unfenced();
    for (const Expr& factor : e.children) {
        if (const Expr* content = fenced(factor)) {
            const Box inner = layout(*content, s.unfenced());
            fences.fenceAscent = std::max(fences.fenceAscent, inner.ascent);
            fences.fenceDescent = std::max(fences.fenceDescent, inner.descent);
        }
    }
    Box box;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr& factor = e.children[i];
        const Kind before = i > 0 ? e.children[i - 1].kind : Kind::Integer;
        if (i > 0 &&
            ((factor.kind == Kind::Imaginary && (before == Kind::Sqrt || before == Kind::Cbrt)) ||
             ((factor.kind == Kind::Cos || factor.kind == Kind::Arccos) && before == Kind::Symbol)))
            box.space(l.em * m.thinSpace);
        box.append(layout(factor, fenced(factor) ? fences : s.unfenced()));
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
    // A fraction in a fraction keeps the text's size, so that «arccos(2√5/25)/3»
    // stays legible; only a third level is set smaller.
    Style inner = s.display ? s.inner() : s.script();
    if (!s.display && !s.nested && s.level == 0)
        inner = {0, false, true};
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
    Box box = layout(e.children[0], e.children[0].kind == Kind::Paren ? s : s.unfenced());
    const Box exponent = layout(e.children[1], s.script());
    // Raised over the base's top where the base is tall, but never less
    // than about half an em, so that x² and (q/2)² read alike.
    const qreal raise = std::max({l.em * m.superscriptShiftUp, box.ascent - exponent.ascent * m.superscriptTopOverBase,
                                  exponent.descent + l.digitAscent * m.superscriptBottomMinDigits});
    box.put(exponent, box.width + l.em * m.superscriptKern, -raise);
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
                std::max<qreal>(l.em * m.radicalKernBeforeDegree,
                                x0 + room - three.width - l.em * m.radicalKernAfterDegree),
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
