#include "app/steps/linebreak.h"

#include "app/steps/metrics.h"
#include "steps/placeholders.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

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

// Punctuation that never starts a row (nor a relation sign written in the
// sentence, «%1 = 0»), and brackets that never end one.
bool closing(QChar c) { return QStringView(u"，。；：、？！）」』》〉】”’,.;:?!)=<>≈≠≤≥").contains(c); }

bool opening(QChar c) { return QStringView(u"（「『《〈【“‘(").contains(c); }

// A relation sign in a sentence's text («%1 = 0»), which stays on its math's row.
bool relationSign(QChar c) { return QStringView(u"=≠<>≤≥≈").contains(c); }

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
            const bool last = i + 1 == run.size();
            int breakAfter = opening(run[i]) ? 0 : breakAfterChar(run[i]);
            if (!last && (closing(run[i + 1]) || relationSign(run[i + 1])))
                breakAfter = 0;
            if (breakAfter > 0 || last) {
                atoms.push_back({type.sentenceText(run.mid(start, i + 1 - start)), false, breakAfter, false, true});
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
    // Across the seams of text and math: nothing wraps before closing punctuation or a
    // relation sign that the sentence writes after its math.
    for (std::size_t i = 1; i < atoms.size(); ++i) {
        const Atom& atom = atoms[i];
        const QString first = atom.text && !atom.box.items.empty() ? atom.box.items.front().text.trimmed() : QString();
        if (!first.isEmpty() && (closing(first.front()) || relationSign(first.front()))) {
            for (std::size_t k = i; k-- > 0;) {
                atoms[k].breakAfter = 0;
                if (!atoms[k].glue)
                    break;
            }
        }
    }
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
// least half full; 0 where it has none. An expansion's signs only where
// nothing else will do.
std::size_t cutOf(const Row& row, qreal room)
{
    std::size_t cut = 0;
    int best = 0;
    qreal filled = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        filled += row[i].box.width;
        const bool halfFull = filled >= room / 2;
        int score = 0;
        if (row[i].breakAfter > 0)
            score = row[i].lastResort ? 1 : 1 + row[i].breakAfter + (halfFull ? 2 : 0);
        if (score > 0 && score >= best) {
            best = score;
            cut = i + 1;
        }
    }
    return cut;
}

struct Rows {
    std::vector<Row> rows{1};
    std::vector<qreal> indents{0}; // where each row starts
};

// Rows, filled greedily; a row that would pass the width wraps at its last
// chance, and after every separator of the lists in `split`, the list's items
// then each starting under its first.
Rows wrap(std::vector<Atom> atoms, qreal width, qreal em, const std::set<const Expr*>& split)
{
    Rows out;
    std::map<const Expr*, qreal> listStart;
    qreal x = 0; // from the row's start
    const auto cutAt = [&](std::size_t cut, const Expr* list) {
        Row& row = out.rows.back();
        const qreal indent = out.indents.back();
        qreal next = indent + continuation(row, cut, width - indent, em);
        if (list && listStart.count(list))
            next = listStart[list] < width / 2 ? listStart[list] : em * m.continuationIndent;
        const auto at = row.begin() + static_cast<std::ptrdiff_t>(cut);
        Row moved(std::make_move_iterator(at), std::make_move_iterator(row.end()));
        row.erase(at, row.end());
        while (!moved.empty() && moved.front().glue)
            moved.erase(moved.begin());
        out.rows.push_back(std::move(moved));
        out.indents.push_back(next);
        x = 0;
        for (const Atom& a : out.rows.back())
            x += a.box.width;
    };
    for (Atom& atom : atoms) {
        const Row& row = out.rows.back();
        if (row.empty() && atom.glue && out.rows.size() > 1)
            continue;
        if (!row.empty() && !atom.glue && row.back().separator && split.count(row.back().list)) {
            cutAt(row.size(), row.back().list);
        } else if (width > 0 && !row.empty() && !atom.glue && out.indents.back() + x + atom.box.width > width) {
            if (const std::size_t cut = cutOf(row, width - out.indents.back()); cut > 0)
                cutAt(cut, nullptr);
        }
        if (atom.list && !listStart.count(atom.list))
            listStart[atom.list] = out.indents.back() + x;
        x += atom.box.width;
        out.rows.back().push_back(std::move(atom));
    }
    return out;
}

// The lists whose items went onto more than one row: they get one item a row.
std::set<const Expr*> brokenLists(const std::vector<Row>& rows)
{
    std::map<const Expr*, std::size_t> rowOf;
    std::set<const Expr*> broken;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const Atom& atom : rows[r]) {
            if (!atom.list)
                continue;
            const auto [it, added] = rowOf.emplace(atom.list, r);
            if (!added && it->second != r)
                broken.insert(atom.list);
        }
    }
    return broken;
}

} // namespace

LaidLine layLine(const steps::Line& line, const Typesetter& type, const StepsTranslate& translate, qreal width)
{
    const std::vector<Atom> atoms = lineAtoms(line, type, translate);
    std::set<const Expr*> split;
    Rows rows = wrap(atoms, width, type.em(), split);
    // Lists split one item a row may push a list further on over its row.
    for (int pass = 0; pass < 3; ++pass) {
        std::set<const Expr*> more = brokenLists(rows.rows);
        more.insert(split.begin(), split.end());
        if (more == split)
            break;
        split = std::move(more);
        rows = wrap(atoms, width, type.em(), split);
    }
    LaidLine laid;
    qreal top = 0;
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        Row& row = rows.rows[r];
        while (!row.empty() && row.back().glue)
            row.pop_back();
        Box box = assemble(row);
        if (row.empty())
            box = type.sentenceText(QString());
        const qreal left = rows.indents[r];
        const qreal baseline = top + box.ascent;
        for (Item item : box.items) {
            item.move(left, baseline);
            item.row = static_cast<int>(r);
            laid.items.push_back(std::move(item));
        }
        laid.size.setWidth(std::max(laid.size.width(), left + box.width));
        top = baseline + box.descent + (r + 1 < rows.rows.size() ? type.em() * m.rowSpacing : 0);
    }
    laid.size.setHeight(top);
    return laid;
}

} // namespace kemvar::formula
