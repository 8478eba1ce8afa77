// The tall pieces: parentheses drawn to the height of what they hold, a
// system's brace with its rows, a determinant between its bars, the cross
// method's cross.

#include "app/steps/metrics.h"
#include "app/steps/typesetter.h"

#include <QTransform>

#include <algorithm>

namespace kemvar::formula {

namespace {

constexpr const Metrics& m = kMetrics;

} // namespace

// A bracket as a filled crescent from `top` to `bottom`, opening to the right or left.
Item Typesetter::bracket(qreal top, qreal bottom, qreal width, qreal weight, bool left) const
{
    const qreal mid = (top + bottom) / 2;
    // The ends taper to a third of the middle's weight; the curve's control
    // point lies out past the left edge, so that it bows as a parenthesis does.
    const qreal thin = weight * 0.35;
    const qreal bow = -width * 0.75;
    QPainterPath path;
    // The left one; the right one is its mirror.
    path.moveTo(width, top);
    path.quadTo(bow, mid, width, bottom);
    path.lineTo(width - thin, bottom);
    path.quadTo(bow + 2 * weight, mid, width - thin, top);
    path.closeSubpath();
    if (!left) {
        QTransform mirror(-1, 0, 0, 1, width, 0);
        path = mirror.map(path);
    }
    Item item;
    item.kind = StepsMark::Kind::Bracket;
    item.path = path;
    item.box = path.boundingRect();
    return item;
}

Box Typesetter::parenthesised(const Box& inner, Style s) const
{
    const Level& l = levels_[s.level];
    const qreal ascent = std::max(inner.ascent, s.fenceAscent);
    const qreal descent = std::max(inner.descent, s.fenceDescent);
    // Text-high content keeps the font's own parentheses.
    if (ascent <= l.parenAscent * m.delimiterAscentTolerance &&
        descent <= l.parenDescent * m.delimiterDescentTolerance + 0.5) {
        Box box = math(QStringLiteral("("), s);
        box.append(inner);
        box.append(math(QStringLiteral(")"), s));
        return box;
    }
    const qreal pad = l.em * m.delimiterPad;
    const qreal top = -ascent - pad;
    const qreal bottom = descent + pad;
    const qreal width = l.em * m.delimiterWidth + (bottom - top) * m.delimiterWidthPerHeight;
    const qreal weight = l.rule * m.delimiterWeightRules;
    const qreal side = l.em * m.delimiterSideSpace;
    Box box;
    Item open = bracket(top, bottom, width, weight, true);
    open.move(side, 0);
    box.items.push_back(open);
    box.width = side + width + l.em * m.delimiterInnerSpace;
    box.append(inner);
    box.space(l.em * m.delimiterInnerSpace);
    Item close = bracket(top, bottom, width, weight, false);
    close.move(box.width, 0);
    box.items.push_back(close);
    box.width += width + side;
    box.ascent = std::max(box.ascent, -top);
    box.descent = std::max(box.descent, bottom);
    return box;
}

Box Typesetter::system(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    struct Row {
        Box relation;
        Box label;
    };
    std::vector<Row> rows;
    for (const Expr& child : e.children) {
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
    const qreal rowGap = l.em * m.systemRowGap;
    qreal total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        total += rows[i].relation.height() + (i > 0 ? rowGap : 0);
    const qreal braceWidth = l.em * m.braceWidth;
    const qreal left = braceWidth + l.em * m.braceSpaceAfter;
    Box box;
    qreal y = -l.axis - total / 2; // the rows' top, so that they sit centred on the axis
    for (const Row& row : rows) {
        const qreal baseline = y + row.relation.ascent;
        box.put(row.relation, left, baseline);
        if (!row.label.items.empty())
            box.put(row.label, left + widest + l.em * m.labelSpaceBefore, baseline);
        y += row.relation.height() + rowGap;
    }
    const qreal top = -l.axis - total / 2 - l.em * m.braceOverhang;
    const qreal bottom = -l.axis + total / 2 + l.em * m.braceOverhang;
    box.items.push_back(brace(top, bottom, braceWidth, l));
    box.ascent = std::max(box.ascent, -top);
    box.descent = std::max(box.descent, bottom);
    box.width += l.em * m.systemSpaceAfter;
    return box;
}

// A left brace: two arcs meeting in a point at mid-height, thick in the middle
// of each arc. The fractions of `curl` shape the arcs' ends and the point.
Item Typesetter::brace(qreal top, qreal bottom, qreal width, const Level& l) const
{
    const qreal mid = (top + bottom) / 2;
    const qreal x0 = l.em * m.braceKernBefore; // the point
    const qreal xm = x0 + width * 0.5;         // the stems
    const qreal x1 = x0 + width;               // the tips
    const qreal w = l.rule * m.braceStemRules;
    const qreal thin = l.rule * m.braceTipRules;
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
    path.cubicTo(xm + w / 2 + curl * 0.1, bottom - thin, xm + w / 2, bottom - curl * 0.3, xm + w / 2, bottom - curl);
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

Box Typesetter::determinant(const Expr& e, Style s) const
{
    const Level& l = levels_[s.level];
    const std::size_t columns = std::max<std::size_t>(1, e.columns);
    const std::size_t rowCount = (e.children.size() + columns - 1) / columns;
    if (rowCount == 0)
        return {};
    std::vector<Box> cells;
    for (const Expr& child : e.children)
        cells.push_back(layout(child, s.inner()));
    std::vector<qreal> widths(columns, 0), ascents(rowCount, 0), descents(rowCount, 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        widths[i % columns] = std::max(widths[i % columns], cells[i].width);
        ascents[i / columns] = std::max(ascents[i / columns], cells[i].ascent);
        descents[i / columns] = std::max(descents[i / columns], cells[i].descent);
    }
    const qreal columnGap = l.em * m.determinantColumnGap;
    const qreal rowGap = l.em * m.determinantRowGap;
    qreal total = 0;
    for (std::size_t r = 0; r < rowCount; ++r)
        total += ascents[r] + descents[r] + (r > 0 ? rowGap : 0);
    const qreal pad = l.em * m.determinantPad;
    const qreal top = -l.axis - total / 2 - pad;
    const qreal bottom = -l.axis + total / 2 + pad;
    const qreal side = l.em * m.determinantSideSpace;
    const qreal inside = l.em * m.determinantInnerSpace;
    Box box;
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
        y = baseline + descents[r] + rowGap;
    }
    box.width += inside;
    bar(box.width);
    box.width += l.rule + side;
    box.ascent = std::max(box.ascent, -top);
    box.descent = std::max(box.descent, bottom);
    return box;
}

// a₁ and a₂ in the left column, c₁ and c₂ in the right, lines from a₁ to c₂
// and from c₁ to a₂ crossing between them; the check beside, on the baseline.
Box Typesetter::cross(const Expr& e, Style s) const
{
    if (e.children.size() != 5)
        return {};
    const Level& l = levels_[s.level];
    Box cells[4];
    for (std::size_t i = 0; i < 4; ++i)
        cells[i] = layout(e.children[i], s.inner());
    const qreal left = std::max(cells[0].width, cells[2].width);
    const qreal right = std::max(cells[1].width, cells[3].width);
    const qreal gap = l.em * m.crossColumnGap;
    const qreal rowGap = l.em * m.crossRowGap;
    const qreal top = std::max(cells[0].ascent, cells[1].ascent);
    const qreal upper = top + std::max(cells[0].descent, cells[1].descent);
    const qreal lower = std::max(cells[2].ascent, cells[3].ascent) + std::max(cells[2].descent, cells[3].descent);
    const qreal total = upper + rowGap + lower;
    const qreal rowTop = -l.axis - total / 2;
    const qreal baselines[2] = {rowTop + top, rowTop + upper + rowGap + std::max(cells[2].ascent, cells[3].ascent)};
    Box box;
    for (std::size_t i = 0; i < 4; ++i) {
        const qreal baseline = baselines[i / 2];
        // Both columns flush right, as numbers are written one under the other.
        const qreal x = i % 2 == 0 ? left - cells[i].width : left + gap + right - cells[i].width;
        box.put(cells[i], x, baseline);
    }
    const qreal clearance = l.em * m.crossLineClearance;
    const qreal middles[2] = {baselines[0] - l.axis, baselines[1] - l.axis};
    const auto line = [&](QPointF from, QPointF to) {
        Item item;
        item.kind = StepsMark::Kind::Line;
        item.thickness = l.rule;
        item.stroke << from << to;
        item.box = item.stroke.boundingRect().adjusted(-l.rule / 2, -l.rule / 2, l.rule / 2, l.rule / 2);
        box.items.push_back(std::move(item));
    };
    const qreal x0 = left + clearance;
    const qreal x1 = left + gap - clearance;
    const qreal y0 = middles[0] + clearance / 2;
    const qreal y1 = middles[1] - clearance / 2;
    line({x0, y0}, {x1, y1});
    line({x1, y0}, {x0, y1});
    box.width = left + gap + right;
    box.ascent = std::max(box.ascent, -rowTop);
    box.descent = std::max(box.descent, rowTop + total);
    box.space(l.em * m.crossCheckSpace);
    box.put(layout(e.children[4], s), box.width, 0);
    return box;
}

} // namespace kemvar::formula
