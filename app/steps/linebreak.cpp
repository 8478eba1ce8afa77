#include "app/steps/linebreak.h"

#include "app/steps/metrics.h"
#include "steps/placeholders.h"

#include <algorithm>
#include <iterator>

namespace kemvar::formula {

namespace {

constexpr const Metrics& m = kMetrics;

using Row = std::vector<Atom>;

// A row may wrap after a Chinese character or full-width punctuation, or after
// a space; best after a comma, colon or semicolon.
int breakAfterChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'，' || u == u'：' || u == u'；' || u == u'。')
        return 2;
    return u == u' ' || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF) ? 1 : 0;
}

// The sentence's text in pieces that a row may end after, and the math of
// its placeholders.
std::vector<Atom> lineAtoms(const steps::Line& line, const Typesetter& type, const StepsTranslate& translate)
{
    const QString sentence = translate ? translate(line.sentence) : fromUtf8(line.sentence);
    std::vector<Atom> atoms;
    const auto text = [&](std::u16string_view piece) {
        const QString run = QString(reinterpret_cast<const QChar*>(piece.data()), static_cast<qsizetype>(piece.size()));
        qsizetype start = 0;
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (breakAfterChar(run[i]) || i + 1 == run.size()) {
                atoms.push_back({type.sentenceText(run.mid(start, i + 1 - start)), false, breakAfterChar(run[i]),
                                 false, true});
                start = i + 1;
            }
        }
    };
    const auto math = [&](std::size_t index) {
        std::vector<Atom> pieces = type.atoms(line.math[index], Style{});
        if (!pieces.empty())
            pieces.front().mathStart = true;
        std::move(pieces.begin(), pieces.end(), std::back_inserter(atoms));
    };
    steps::forEachPiece(std::u16string_view(reinterpret_cast<const char16_t*>(sentence.utf16()),
                                            static_cast<std::size_t>(sentence.size())),
                        line.math.size(), text, math);
    return atoms;
}

// Where the rows after the first start, once the first is cut before row[cut]:
// a sentence goes on at the left; a list or a choice of roots under its first
// item; a chain under the right side of its first relation sign, where that
// leaves room.
qreal continuation(const Row& row, std::size_t cut, qreal width, qreal em)
{
    const Atom& last = row[cut - 1];
    if (last.text)
        return 0;
    std::size_t start = cut - 1;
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
            after += row[i].box.width;
            if (row[i].relation) {
                after += em * m.relationSpace;
                if (after < width / 2)
                    return after;
                break;
            }
        }
    }
    return at < width / 2 ? at : em * m.continuationIndent;
}

// The latest place of the best kind to cut a full row, where the row is at
// least half full; 0 where it has none.
std::size_t cutOf(const Row& row, qreal room)
{
    std::size_t cut = 0;
    int best = 0;
    qreal filled = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        filled += row[i].box.width;
        const bool halfFull = filled >= room / 2;
        const int score = row[i].breakAfter == 0 ? 0 : row[i].breakAfter + (halfFull ? 2 : 0);
        if (score > 0 && score >= best) {
            best = score;
            cut = i + 1;
        }
    }
    return cut;
}

// Rows, filled greedily; a row that would pass the width wraps at its last
// chance. `indent`: where the rows after the first start.
std::vector<Row> wrap(std::vector<Atom> atoms, qreal width, qreal em, qreal& indent)
{
    std::vector<Row> rows(1);
    indent = 0;
    qreal x = 0;
    const auto rowStart = [&] { return rows.size() == 1 ? 0 : indent; };
    for (Atom& atom : atoms) {
        Row& row = rows.back();
        if (row.empty() && atom.glue && rows.size() > 1)
            continue;
        if (width > 0 && !row.empty() && !atom.glue && rowStart() + x + atom.box.width > width) {
            if (const std::size_t cut = cutOf(row, width - rowStart()); cut > 0) {
                if (rows.size() == 1)
                    indent = continuation(row, cut, width, em);
                Row moved(std::make_move_iterator(row.begin() + cut), std::make_move_iterator(row.end()));
                row.erase(row.begin() + cut, row.end());
                while (!moved.empty() && moved.front().glue)
                    moved.erase(moved.begin());
                rows.push_back(std::move(moved));
                x = 0;
                for (const Atom& a : rows.back())
                    x += a.box.width;
            }
        }
        x += atom.box.width;
        rows.back().push_back(std::move(atom));
    }
    return rows;
}

} // namespace

LaidLine layLine(const steps::Line& line, const Typesetter& type, const StepsTranslate& translate, qreal width)
{
    qreal indent = 0;
    std::vector<Row> rows = wrap(lineAtoms(line, type, translate), width, type.em(), indent);
    LaidLine laid;
    qreal top = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        while (!row.empty() && row.back().glue)
            row.pop_back();
        Box box;
        for (const Atom& atom : row)
            box.append(atom.box);
        if (row.empty())
            box = type.sentenceText(QString());
        const qreal left = r == 0 ? 0 : indent;
        const qreal baseline = top + box.ascent;
        for (Item item : box.items) {
            item.move(left, baseline);
            laid.items.push_back(std::move(item));
        }
        laid.size.setWidth(std::max(laid.size.width(), left + box.width));
        top = baseline + box.descent + (r + 1 < rows.size() ? type.em() * m.rowSpacing : 0);
    }
    laid.size.setHeight(top);
    return laid;
}

} // namespace kemvar::formula
