// The worked solution drawn as a textbook draws it: where the parts of a
// formula land, what copying the lines gives, and that the drawing is in the
// palette's colours on whole device pixels, at the screen's ratio
// (QT_SCALE_FACTOR, one run per ratio).

#include "app/steps/formula.h"
#include "app/steps/placement.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

using namespace kemvar;
using steps::Expr;
using K = steps::Expr::Kind;
using Mark = StepsMark::Kind;

namespace {

using expr::chain;
using expr::frac;
using expr::leaf;
using expr::neg;
using expr::node;
using expr::paren;
using expr::pm;
using expr::power;
using expr::product;
using expr::rel;
using expr::sum;
Expr num(const char* digits) { return leaf(K::Integer, digits); }
Expr sym(const char* name, const char* sub = "") { return leaf(K::Symbol, name, sub); }
Expr root(Expr e) { return node(K::Sqrt, {std::move(e)}); }

steps::Line line(std::string_view sentence, std::vector<Expr> math) { return {sentence, std::move(math), {}}; }

// «x = (−b ± √Δ)/(2a) = (4 ± √24)/4»
Expr quadraticFormula()
{
    return chain({sym("x"), rel("="), frac(pm(neg(sym("b")), root(sym("Δ"))), product({num("2"), sym("a")})), rel("="),
                  frac(pm(num("4"), root(num("24"))), num("4"))});
}

Expr systemOfThree()
{
    const auto row = [](Expr left, const char* right) { return chain({std::move(left), rel("="), num(right)}); };
    return node(K::System, {row(sum({product({num("2"), sym("x")}), sym("y"), neg(sym("z"))}), "3"),
                            leaf(K::Label, "①"), row(sum({sym("x"), neg(sym("y"))}), "1"), leaf(K::Label, "②"),
                            row(sum({sym("x"), sym("y"), sym("z")}), "6"), leaf(K::Label, "③")});
}

Expr determinant()
{
    std::vector<Expr> entries;
    for (const char* e : {"2", "1", "1", "1", "1", "1", "1", "2", "1"})
        entries.push_back(num(e));
    entries[4] = neg(num("1"));
    Expr d = node(K::Det, std::move(entries));
    d.columns = 3;
    return d;
}

steps::Solution sample()
{
    steps::Solution s;
    s.lines.push_back(line("解：∵ %1", {chain({sym("a"), rel("="), num("2")})}));
    s.lines.push_back(line("∴ %1", {quadraticFormula()}));
    s.lines.push_back(line("%1", {systemOfThree()}));
    s.lines.push_back(line("D = %1", {determinant()}));
    s.lines.push_back(line("%1", {chain({power(paren(frac(sym("q"), num("2"))), num("2")), rel("="),
                                          product({sym("x", "1"), sym("D", "x")})})}));
    return s;
}

const StepsTranslate kSource = [](std::string_view text) { return QString::fromUtf8(text.data(), text.size()); };

QFont songFont()
{
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSize(12);
    return font;
}

// The marks of one kind; of rules, the bars (minus signs are rules too).
std::vector<StepsMark> marksOf(const StepsLayout& layout, int line, Mark kind)
{
    std::vector<StepsMark> out;
    for (const StepsMark& m : layout.marks(line))
        if (m.kind == kind && (kind != Mark::Rule || m.text.isEmpty()))
            out.push_back(m);
    return out;
}

QRectF unite(const std::vector<StepsMark>& marks, const std::function<bool(const StepsMark&)>& keep)
{
    QRectF all;
    for (const StepsMark& m : marks)
        if (keep(m))
            all = all.isNull() ? m.box : all.united(m.box);
    return all;
}

const StepsMark& find(const std::vector<StepsMark>& marks, const QString& text)
{
    const auto it = std::find_if(marks.begin(), marks.end(), [&](const StepsMark& m) { return m.text == text; });
    if (it == marks.end())
        qFatal("no mark %s", qPrintable(text));
    return *it;
}

// The line drawn alone at the screen's ratio, on the palette's Window colour.
QImage render(const StepsLayout& layout, int line, const QPalette& palette)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QSizeF size = layout.lineSize(line) + QSizeF(8, 8);
    QImage image((size * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    layout.paintLine(painter, line, QPointF(4, 4), palette);
    return image;
}

// A page that keeps the texts drawn on it, as a PDF's text layer does.
class TextPage : public QPaintDevice {
public:
    QString texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

private:
    struct Engine : QPaintEngine {
        TextPage* page;
        explicit Engine(TextPage* p) : page(p) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { page->texts += item.text(); }
        Type type() const override { return QPaintEngine::User; }
    };
    mutable Engine engine_{this};
};

// The steps window's face as the main window sets it: from its bitmaps at 1×.
QFont screenFont()
{
    QFont font = songFont();
    if (qApp->devicePixelRatio() == 1)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// One solution for each method the steps layer offers, over every panel.
std::vector<steps::Solution> corpus()
{
    using Id = panels::Id;
    const std::vector<std::pair<Id, std::vector<std::string>>> inputs{
        {Id::Linear, {"3", "1"}},
        {Id::Quadratic, {"2", "-4", "-1"}},
        {Id::Quadratic, {"1", "-2", "-24"}},
        {Id::Quadratic, {"1", "0", "-4"}},
        {Id::Quadratic, {"1", "2", "5"}},
        {Id::Quadratic, {"0", "2", "-4"}},
        {Id::Cubic, {"-3", "1"}},
        {Id::Cubic, {"3", "2"}},
        {Id::Cubic, {"-7", "6"}},
        {Id::System, {"2", "1", "", "-5", "1", "-1", "", "-1", "", "", "", ""}},
        {Id::System, {"2", "1", "1", "-3", "1", "-1", "1", "-2", "1", "1", "-1", "0"}},
    };
    std::vector<steps::Solution> out;
    for (const auto& [panel, texts] : inputs) {
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        for (steps::Method method : steps::methods(panel, views))
            out.push_back(steps::solve(panel, views, method));
    }
    return out;
}

// Where a mark alone puts its ink on a line drawn at the screen's ratio: a
// pixel counts where it is at least half covered.
QImage inkOf(const StepsLayout& layout, int line, int mark)
{
    const qreal ratio = qApp->devicePixelRatio();
    QImage image((layout.lineSize(line) * ratio).toSize() + QSize(8, 8), QImage::Format_Alpha8);
    image.fill(0);
    image.setDevicePixelRatio(ratio);
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    QPainter painter(&image);
    layout.paintMark(painter, line, mark, QPointF(2, 2), palette);
    painter.end();
    return image;
}

bool inked(const QImage& image, int x, int y)
{
    return image.constScanLine(y)[x] >= 128;
}

} // namespace

class FormulaTest : public QObject {
    Q_OBJECT

private slots:
    void fractionsStack();
    void radicalCoversItsRadicand();
    void scriptsRaiseAndLower();
    void braceAndBarsSpanTheirRows();
    void wrapsWithinTheWidth();
    void copiesTheSelectedLines();
    void translatesSentencesAndWords();
    void drawsInThePaletteOnWholePixels();
    void printsMinusSignsAsText();
    void widensForWhatCannotWrap();
    void oddTreesDrawWithoutHarm();
    void inkNeverOverlaps();
    void rowsKeepTheLineBreakingRules();
    void rootsThatDoNotFitTakeARowEach();
    void scriptsAreLegible();
    void operatorsHaveEqualSpaceOnBothSides();
    void crossMethodDrawsItsCross();
    void parenthesesSideBySideMatch();
    void noSignRightAfterAnother();
    void windowPlacement_data();
    void windowPlacement();
};

// Numerator over the bar over the denominator, each centred on the bar.
void FormulaTest::fractionsStack()
{
    const steps::Solution s = sample();
    const StepsLayout layout(s, kSource, songFont(), 0);
    const auto rules = marksOf(layout, 1, Mark::Rule);
    QCOMPARE(rules.size(), 2u);
    const auto texts = layout.marks(1);
    for (const StepsMark& bar : rules) {
        const auto over = [&](const StepsMark& m) {
            const bool isBar = m.kind == Mark::Rule && m.text.isEmpty();
            return !isBar && m.box.center().x() > bar.box.left() && m.box.center().x() < bar.box.right();
        };
        const QRectF top =
            unite(texts, [&](const StepsMark& m) { return over(m) && m.box.center().y() < bar.box.top(); });
        const QRectF bottom =
            unite(texts, [&](const StepsMark& m) { return over(m) && m.box.center().y() > bar.box.bottom(); });
        QVERIFY(!top.isNull() && !bottom.isNull());
        QVERIFY2(top.bottom() <= bar.box.top() && bottom.top() >= bar.box.bottom(), "parts touch the bar");
        QVERIFY(top.left() >= bar.box.left() && top.right() <= bar.box.right());
        QVERIFY(qAbs(top.center().x() - bar.box.center().x()) < 1);
        QVERIFY(qAbs(bottom.center().x() - bar.box.center().x()) < 1);
    }
    // The parts keep the size of the text beside them, in a fraction inside a
    // fraction too; a third level is set smaller.
    steps::Solution nested;
    nested.lines.push_back(line("%1", {chain({sym("x"), rel("="), frac(frac(frac(num("1"), num("2")), num("5")), num("3"))})}));
    const StepsLayout small(nested, kSource, songFont(), 0);
    const auto parts = marksOf(small, 0, Mark::Text);
    QCOMPARE(find(parts, QStringLiteral("3")).box.height(), find(parts, QStringLiteral("=")).box.height());
    QCOMPARE(find(parts, QStringLiteral("5")).box.height(), find(parts, QStringLiteral("=")).box.height());
    QVERIFY(find(parts, QStringLiteral("1")).box.height() < find(parts, QStringLiteral("3")).box.height() * 0.9);
}

// The radical's bar reaches over the whole radicand, and sign and bar are
// one unbroken stroke on the screen's pixels.
void FormulaTest::radicalCoversItsRadicand()
{
    steps::Solution s;
    s.lines.push_back(line("%1", {root(num("24"))}));
    s.lines.push_back(line("%1", {root(frac(sum({num("1"), root(num("5"))}), num("2")))}));
    const StepsLayout layout(s, kSource, songFont(), 0);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const auto radicals = marksOf(layout, i, Mark::Radical);
        QVERIFY(!radicals.empty());
        const QRectF sign = radicals.front().box; // the outer one comes first
        const QRectF inside = unite(layout.marks(i), [&](const StepsMark& m) {
            return m.box.left() > sign.left() + sign.width() * 0.05 && m.box != sign;
        });
        QVERIFY2(sign.top() < inside.top() && sign.right() >= inside.right(), "bar short of the radicand");
        QVERIFY(sign.bottom() >= inside.bottom() - 1);

        // From a pixel in the middle of the bar, ink joins all the way to the sign's foot.
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        const QImage image = render(layout, i, palette);
        const qreal ratio = image.devicePixelRatio();
        const QRect area = QRectF((sign.translated(4, 4)).topLeft() * ratio, sign.size() * ratio).toAlignedRect();
        const auto ink = [&](QPoint p) { return image.rect().contains(p) && qGray(image.pixel(p)) < 200; };
        QPoint seed(area.center().x(), area.top());
        while (!ink(seed) && seed.y() < area.bottom())
            seed.ry()++;
        QVERIFY2(ink(seed), "no bar");
        std::vector<QPoint> todo{seed};
        QImage seen(image.size(), QImage::Format_Mono);
        seen.fill(0);
        int lowest = seed.y();
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (!ink(p) || seen.pixelIndex(p) || (p.x() > area.center().x() + 2 && p.y() > seed.y() + 2 * ratio))
                continue;
            seen.setPixel(p, 1);
            lowest = std::max(lowest, p.y());
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    todo.push_back(p + QPoint(dx, dy));
        }
        QVERIFY2(lowest >= area.bottom() - 2 * ratio, "the bar does not meet the sign");
    }
}

// x², (q/2)²: the exponent above the base's middle and smaller; x₁, D_x: the
// subscript below the letter's middle and smaller.
void FormulaTest::scriptsRaiseAndLower()
{
    const steps::Solution s = sample();
    const StepsLayout layout(s, kSource, songFont(), 0);
    const auto texts = marksOf(layout, 4, Mark::Text);
    const auto brackets = marksOf(layout, 4, Mark::Bracket);
    QCOMPARE(brackets.size(), 2u); // the fraction is taller than the font's parentheses
    const QRectF base = brackets[0].box.united(brackets[1].box);
    const auto exponent = std::find_if(texts.begin(), texts.end(), [&](const StepsMark& m) {
        return m.text == QStringLiteral("2") && m.box.left() > base.right() - 1;
    });
    QVERIFY(exponent != texts.end());
    QVERIFY(exponent->box.bottom() < base.center().y());
    QVERIFY(exponent->box.height() < base.height() / 2);

    const QRectF equals = find(texts, QStringLiteral("=")).box;
    for (const auto& [letter, index] : {std::pair{u"x", u"1"}, std::pair{u"D", u"x"}}) {
        const auto after = std::find_if(texts.begin(), texts.end(), [&](const StepsMark& m) {
            return m.text == QString::fromUtf16(letter) && m.box.left() > equals.right();
        });
        QVERIFY(after != texts.end() && after + 1 != texts.end());
        const StepsMark& sub = *(after + 1);
        QCOMPARE(sub.text, QString::fromUtf16(index));
        QVERIFY(sub.box.left() >= after->box.right() - 1);
        QVERIFY(sub.box.bottom() > after->box.bottom());
        QVERIFY(sub.box.center().y() > after->box.center().y());
        QVERIFY(sub.box.height() < after->box.height());
    }
}

// The system's brace spans all of its rows and the labels stand to the right
// of them; a determinant's bars span all of its entries.
void FormulaTest::braceAndBarsSpanTheirRows()
{
    const steps::Solution s = sample();
    const StepsLayout layout(s, kSource, songFont(), 0);
    const auto braces = marksOf(layout, 2, Mark::Brace);
    QCOMPARE(braces.size(), 1u);
    const QRectF brace = braces.front().box;
    const auto texts = marksOf(layout, 2, Mark::Text);
    const auto isLabel = [](const StepsMark& m) {
        return m.text.size() == 1 && m.text[0] >= u'①' && m.text[0] <= u'⑨';
    };
    const QRectF rows = unite(texts, [&](const StepsMark& m) { return !isLabel(m); });
    const QRectF labels = unite(texts, isLabel);
    QVERIFY(brace.right() <= rows.left());
    QVERIFY2(brace.top() <= rows.top() && brace.bottom() >= rows.bottom(), "brace shorter than its rows");
    QVERIFY(labels.left() > rows.right());
    // Each label on its own row, level with the row's «=».
    std::vector<QRectF> labelBoxes;
    std::vector<qreal> equalsMiddles;
    for (const StepsMark& m : texts) {
        if (isLabel(m))
            labelBoxes.push_back(m.box);
        if (m.text == QStringLiteral("="))
            equalsMiddles.push_back(m.box.center().y());
    }
    QCOMPARE(labelBoxes.size(), 3u);
    QCOMPARE(equalsMiddles.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r)
        QVERIFY(labelBoxes[r].top() < equalsMiddles[r] && labelBoxes[r].bottom() > equalsMiddles[r]);

    const auto bars = marksOf(layout, 3, Mark::Rule);
    QCOMPARE(bars.size(), 2u);
    const QRectF entries = unite(marksOf(layout, 3, Mark::Text), [&](const StepsMark& m) {
        return m.box.left() > bars[0].box.left();
    });
    QVERIFY(bars[0].box.right() < entries.left() && bars[1].box.left() > entries.right());
    for (const StepsMark& bar : bars)
        QVERIFY(bar.box.top() < entries.top() && bar.box.bottom() > entries.bottom());
}

// A chain longer than the width wraps after a relation sign, stays within
// the width and grows in height; a line that fits is left as it is.
void FormulaTest::wrapsWithinTheWidth()
{
    steps::Solution s = sample();
    std::vector<Expr> items{sym("Δ"), rel("=")};
    for (const char* n : {"16", "8", "24", "8", "16", "24", "8", "16"}) {
        items.push_back(sum({power(paren(neg(num("4"))), num("2")), neg(product({num("4"), num(n)}))}));
        items.push_back(rel("="));
    }
    // An expansion wider than the page on its own, as a 3×3 determinant's is.
    std::vector<Expr> terms;
    for (int i = 0; i < 14; ++i)
        terms.push_back(i % 3 ? node(K::Times, {num("2"), paren(neg(num("1"))), num("3")}) : neg(num("6")));
    items.push_back(sum(std::move(terms)));
    items.push_back(rel("="));
    items.push_back(num("24"));
    s.lines.push_back(line("∴ %1", {chain(std::move(items))}));
    const int chainLine = s.lines.size() - 1;

    const StepsLayout wide(s, kSource, songFont(), 0);
    for (int i = 0; i < wide.lineCount(); ++i)
        QVERIFY(wide.lineSize(i).width() > 0 && wide.lineSize(i).height() > 0);
    const qreal width = wide.lineSize(1).width() + 10;
    QVERIFY(wide.lineSize(chainLine).width() > 2 * width);

    const StepsLayout narrow(s, kSource, songFont(), width);
    QCOMPARE(narrow.lineSize(1), wide.lineSize(1));
    QVERIFY(narrow.lineSize(chainLine).width() <= width);
    QVERIFY(narrow.lineSize(chainLine).height() > 2 * wide.lineSize(chainLine).height());
    const auto texts = narrow.marks(chainLine);
    const QRectF all = unite(texts, [](const StepsMark&) { return true; });
    QVERIFY(all.left() >= 0 && all.right() <= width);
    // Every row after the first starts with a term, not with a sign.
    qreal rowLeft = all.right();
    for (const StepsMark& m : texts)
        if (m.box.top() > texts.front().box.bottom())
            rowLeft = std::min(rowLeft, m.box.left());
    for (const StepsMark& m : texts)
        if (qAbs(m.box.left() - rowLeft) < 0.5)
            QVERIFY2(m.text != QStringLiteral("="), "a row begins with «=»");
    QCOMPARE(narrow.size().height() > wide.size().height(), true);

    // Two roots that do not fit on one row: the second starts the next row,
    // rather than the row breaking inside it.
    const auto rootLine = [](const char* index, const char* decimal) {
        return chain({sym("x", index), rel("="), frac(pm(num("2"), root(num("6"))), num("2")), rel("≈"),
                      leaf(K::Decimal, decimal)});
    };
    steps::Solution roots;
    roots.lines.push_back(
        line("∴ %1", {node(K::List, {rootLine("1", "2.22474487139159"), rootLine("2", "-0.224744871391589")})}));
    const StepsLayout one(roots, kSource, songFont(), 0);
    const StepsLayout two(roots, kSource, songFont(), one.lineSize(0).width() * 0.7);
    const auto marks = two.marks(0);
    const auto second = std::find_if(marks.begin(), marks.end(), [&](const StepsMark& m) {
        return m.box.top() > marks.front().box.bottom();
    });
    QVERIFY(second != marks.end() && second + 1 != marks.end());
    QCOMPARE(second->text + (second + 1)->text, QStringLiteral("x2"));
}

// Whole lines are selected with the keyboard or the mouse and copied as plain
// text; screen readers get all of it.
void FormulaTest::copiesTheSelectedLines()
{
    const QStringList expected{
        QStringLiteral("解：∵ a = 2"),
        QStringLiteral("∴ x = (−b ± √Δ)/(2a) = (4 ± √24)/4"),
        QStringLiteral("{2x + y − z = 3 ①，x − y = 1 ②，x + y + z = 6 ③}"),
        QStringLiteral("D = |2 1 1; 1 −1 1; 1 2 1|"),
        QStringLiteral("(q/2)² = x₁D_x"),
    };
    const auto joined = [&](int first, int last) {
        QString text;
        for (int i = first; i <= last; ++i)
            text += expected[i] + u'\n';
        return text;
    };

    QScrollArea area;
    area.setWidgetResizable(true);
    auto* view = new FormulaView;
    view->setFont(songFont());
    view->setSolution(sample(), kSource);
    area.setWidget(view);
    area.resize(500, 160);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(view->plainText(), joined(0, 4));
    QCOMPARE(view->accessibleDescription(), view->plainText());
    QVERIFY2(view->height() > area.viewport()->height(), "the page does not scroll");

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view->selectedText(), joined(1, 3));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), joined(1, 3));

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->selectedText(), joined(0, 4));

    // A drag from the first line's middle to the system's.
    const StepsLayout layout(sample(), kSource, view->font(), view->width());
    const qreal margin = (view->height() - layout.size().height()) / 2;
    const auto middle = [&](int line) {
        qreal y = margin;
        for (int i = 0; i < line; ++i)
            y += layout.lineSize(i).height() + layout.lineSpacing();
        return QPoint(40, qRound(y + layout.lineSize(line).height() / 2));
    };
    QTest::mousePress(view, Qt::LeftButton, {}, middle(0));
    QMouseEvent move(QEvent::MouseMove, middle(2), view->mapToGlobal(middle(2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, middle(2));
    QCOMPARE(view->selectedText(), joined(0, 2));

    // A larger font lays the page out afresh.
    const int before = view->heightForWidth(400);
    QFont larger = songFont();
    larger.setPointSize(20);
    view->setFont(larger);
    QVERIFY(view->heightForWidth(400) > before * 1.4);
    QCOMPARE(view->plainText(), joined(0, 4));
}

// Sentences and the words inside math come out in the user's language, drawn and copied alike.
void FormulaTest::translatesSentencesAndWords()
{
    const StepsTranslate traditional = [](std::string_view text) {
        const QString source = QString::fromUtf8(text.data(), text.size());
        if (source == QStringLiteral("∴ 方程的根为 %1"))
            return QStringLiteral("∴ 方程的根為 %1");
        if (source == QStringLiteral("或"))
            return QStringLiteral("或者");
        return source;
    };
    steps::Solution s;
    s.lines.push_back(line("∴ 方程的根为 %1", {node(K::Or, {chain({sym("x"), rel("="), num("6")}),
                                                           chain({sym("x"), rel("="), neg(num("4"))})})}));
    const StepsLayout layout(s, traditional, songFont(), 0);
    QCOMPARE(layout.lineText(0), QStringLiteral("∴ 方程的根為 x = 6 或者 x = −4"));
    QString drawn;
    for (const StepsMark& m : layout.marks(0))
        drawn += m.text;
    QCOMPARE(drawn, QStringLiteral("∴ 方程的根為 x=6或者x=−4"));
}

// Text and rules in the palette's WindowText, light and dark alike; a
// fraction's bar fills whole device pixels at any ratio.
void FormulaTest::drawsInThePaletteOnWholePixels()
{
    const steps::Solution s = sample();
    const StepsLayout layout(s, kSource, songFont(), 0);
    const QRectF bar = marksOf(layout, 1, Mark::Rule).front().box.translated(4, 4);
    for (const auto& [window, text] : {std::pair{QColor(Qt::white), QColor(0x20, 0x20, 0x20)},
                                       std::pair{QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xec)}}) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        const QImage image = render(layout, 1, palette);
        const qreal ratio = image.devicePixelRatio();
        int inText = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inText += image.pixelColor(x, y) == text;
        QVERIFY2(inText > 50, "little or nothing drawn in the text colour");
        // Across the bar's middle, and its rows: all text colour or all background, nothing between.
        const int x = qRound(bar.center().x() * ratio);
        int full = 0;
        for (int y = qFloor((bar.top() - 2) * ratio); y <= qCeil((bar.bottom() + 2) * ratio); ++y) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(c == text || c == window, "a blurred bar");
            full += c == text;
        }
        QVERIFY(full >= 1);
    }
}


// On a printed page the minus signs, drawn on screen as rules, stay text.
void FormulaTest::printsMinusSignsAsText()
{
    const StepsLayout layout(sample(), kSource, songFont(), 0);
    TextPage page;
    QPainter painter(&page);
    layout.paintLine(painter, 1, QPointF(0, 0), QPalette());
    painter.end();
    QCOMPARE(page.texts.count(QChar(0x2212)), 1); // −b
    QVERIFY(page.texts.contains(QStringLiteral("24")));
}

// A fraction wider than the page cannot wrap: the page grows wider and
// scrolls, instead of cutting it off.
void FormulaTest::widensForWhatCannotWrap()
{
    steps::Solution s = sample();
    const std::string digits(80, '7');
    s.lines.push_back(line("%1", {frac(num(digits.c_str()), num("3"))}));
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* view = new FormulaView;
    view->setFont(songFont());
    view->setSolution(s, kSource);
    area.setWidget(view);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QApplication::processEvents();
    const StepsLayout layout(s, kSource, songFont(), 0);
    QVERIFY(view->width() > layout.lineSize(s.lines.size() - 1).width());
    QVERIFY(view->width() > area.viewport()->width());

    // A narrower solution gives the width back.
    view->setSolution(sample(), kSource);
    QApplication::processEvents();
    QCOMPARE(view->width(), area.viewport()->width());
}

// Nodes short of children, a determinant without columns, a placeholder past
// the math: laid out and drawn without harm.
void FormulaTest::oddTreesDrawWithoutHarm()
{
    Expr noColumns = node(K::Det, {num("1"), num("2")});
    steps::Solution s;
    for (K kind : {K::Fraction, K::Power, K::Sqrt, K::Cbrt, K::Paren, K::Negate, K::PlusMinus, K::Cos, K::Degrees,
                   K::Relation, K::Or, K::List, K::System, K::Det, K::Sum, K::Times})
        s.lines.push_back(line("%1 %2", {node(kind, {}), node(kind, {num("1")})}));
    s.lines.push_back(line("%1 %3 %", {noColumns}));
    s.lines.push_back(line("", {}));
    const StepsLayout layout(s, kSource, songFont(), 50);
    QCOMPARE(layout.lineCount(), int(s.lines.size()));
    QPalette palette;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QSizeF size = layout.lineSize(i);
        QVERIFY(size.width() >= 0 && size.height() > 0 && size.width() < 1000 && size.height() < 1000);
        render(layout, i, palette);
    }
    QCOMPARE(layout.lineText(s.lines.size() - 2).isEmpty(), false);
}

// No two marks of a line put ink on the same pixel, at one row and wrapped:
// «3θ», «cos θ», a fraction's parts and its bar, a radical and its radicand.
void FormulaTest::inkNeverOverlaps()
{
    for (const steps::Solution& solution : corpus()) {
        for (const qreal width : {0.0, 260.0}) {
            const StepsLayout layout(solution, kSource, screenFont(), width);
            for (int line = 0; line < layout.lineCount(); ++line) {
                const auto marks = layout.marks(line);
                std::vector<QImage> inks;
                for (std::size_t i = 0; i < marks.size(); ++i)
                    inks.push_back(inkOf(layout, line, int(i)));
                for (std::size_t i = 0; i < marks.size(); ++i) {
                    for (std::size_t j = i + 1; j < marks.size(); ++j) {
                        if (marks[i].kind == Mark::Line && marks[j].kind == Mark::Line)
                            continue; // the cross's two lines cross
                        const QRectF near = marks[i].box.adjusted(-2, -2, 2, 2);
                        if (!near.intersects(marks[j].box.adjusted(-2, -2, 2, 2)))
                            continue;
                        int shared = 0;
                        for (int y = 0; y < inks[i].height(); ++y)
                            for (int x = 0; x < inks[i].width(); ++x)
                                shared += inked(inks[i], x, y) && inked(inks[j], x, y);
                        QVERIFY2(shared == 0, qPrintable(QStringLiteral("«%1» and «%2» overlap in %3")
                                                             .arg(marks[i].text, marks[j].text, layout.lineText(line))));
                    }
                }
            }
        }
    }
}

// At any width: no row starts with closing punctuation or a relation sign,
// none ends with an opening bracket or «≈», and a short last term keeps its sign.
void FormulaTest::rowsKeepTheLineBreakingRules()
{
    const QString closing = QStringLiteral("，。；：、？！）」』》");
    const QString opening = QStringLiteral("（「『《");
    const QString relations = QStringLiteral("=<>≈≠≤≥");
    // Every mark once at the end of a row, and after it every other.
    steps::Solution punctuation;
    punctuation.lines.push_back(line("甲乙丙，丁戊；己庚：辛、壬？癸！子（丑寅）卯「辰」巳『午』未《申》酉。", {}));
    punctuation.lines.push_back(line("由①，得 %1；把 %2 代入②（即 %1），得 %2。", {chain({sym("y"), rel("="), num("2")}),
                                                                                  chain({sym("x"), rel("="), num("1")})}));
    std::vector<steps::Solution> solutions = corpus();
    for (qreal width = 40; width <= 200; width += 1) {
        const StepsLayout layout(punctuation, kSource, screenFont(), width);
        for (int line = 0; line < layout.lineCount(); ++line) {
            const auto marks = layout.marks(line);
            for (const StepsMark& m : marks) {
                if (m.kind != Mark::Text || m.text.isEmpty() || m.row == 0)
                    continue;
                const bool first = std::none_of(marks.begin(), marks.end(), [&](const StepsMark& o) {
                    return o.row == m.row && o.box.left() < m.box.left();
                });
                if (first)
                    QVERIFY2(!closing.contains(m.text.front()),
                             qPrintable(QStringLiteral("«%1» starts a row at %2").arg(m.text).arg(width)));
            }
        }
    }
    for (const steps::Solution& solution : solutions) {
        for (qreal width = 150; width <= 450; width += 12) {
            const StepsLayout layout(solution, kSource, screenFont(), width);
            for (int line = 0; line < layout.lineCount(); ++line) {
                std::map<int, std::vector<StepsMark>> rows;
                for (const StepsMark& m : layout.marks(line))
                    if (m.kind == Mark::Text && !m.text.isEmpty())
                        rows[m.row].push_back(m);
                for (auto& [row, marks] : rows) {
                    std::sort(marks.begin(), marks.end(),
                              [](const StepsMark& a, const StepsMark& b) { return a.box.left() < b.box.left(); });
                    const QString where = QStringLiteral("row %1 of «%2» at %3").arg(row).arg(layout.lineText(line)).arg(width);
                    if (row > 0)
                        QVERIFY2(!closing.contains(marks.front().text.front())
                                     && !relations.contains(marks.front().text.front()),
                                 qPrintable(QStringLiteral("starts with «%1»: ").arg(marks.front().text) + where));
                    if (std::next(rows.find(row)) != rows.end())
                        QVERIFY2(!opening.contains(marks.back().text.back()) && marks.back().text != QStringLiteral("≈"),
                                 qPrintable(QStringLiteral("ends with «%1»: ").arg(marks.back().text) + where));
                    // Nor a short last term alone: «0» after «< » at the end of the row above.
                    if (row > 0 && marks.size() == 1 && std::next(rows.find(row)) == rows.end())
                        QVERIFY2(!(marks.front().text.size() <= 2 && marks.front().text.front().isDigit()
                                   && relations.contains(rows[row - 1].back().text.back())),
                                 qPrintable(QStringLiteral("a lone «%1»: ").arg(marks.front().text) + where));
                }
            }
        }
    }
}

// Three roots too wide for one row: each starts a row of its own, under the first.
void FormulaTest::rootsThatDoNotFitTakeARowEach()
{
    const auto root = [](const char* index, const char* angle, const char* decimal) {
        return chain({sym("x", index), rel("="), product({num("2"), node(K::Cos, {node(K::Degrees, {num(angle)})})}),
                      rel("≈"), leaf(K::Decimal, decimal)});
    };
    steps::Solution s;
    s.lines.push_back(line("∴ %1", {node(K::List, {root("1", "40", "1.53208888623796"), root("2", "80", "0.347296355333861"),
                                                  root("3", "160", "-1.87938524157182")})}));
    const StepsLayout one(s, kSource, screenFont(), 0);
    const StepsLayout wrapped(s, kSource, screenFont(), one.lineSize(0).width() * 0.8);
    std::vector<StepsMark> starts;
    std::map<int, qreal> rowLeft;
    for (const StepsMark& m : wrapped.marks(0)) {
        if (!rowLeft.count(m.row) || m.box.left() < rowLeft[m.row])
            rowLeft[m.row] = m.box.left();
        if (m.text == QStringLiteral("x"))
            starts.push_back(m);
    }
    QCOMPARE(starts.size(), 3u);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        QCOMPARE(starts[i].row, int(i));
        if (i > 0) {
            QCOMPARE(starts[i].box.left(), rowLeft[starts[i].row]);
            QCOMPARE(starts[i].box.left(), starts[0].box.left());
        }
    }
}

// Subscripts and exponents at least 0.6 of the text's size, and their
// strokes as dark as the text's, not grey.
void FormulaTest::scriptsAreLegible()
{
    steps::Solution s;
    s.lines.push_back(line("%1", {chain({product({sym("x", "1"), sym("D", "x")}), rel("="), power(sym("b"), num("2"))})}));
    const StepsLayout layout(s, kSource, screenFont(), 0);
    const auto marks = layout.marks(0);
    const auto inkHeight = [&](const QString& text, bool script) {
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i].text != text || (marks[i].box.height() < find(marks, QStringLiteral("=")).box.height() * 0.95) != script)
                continue;
            const QImage ink = inkOf(layout, 0, int(i));
            int top = ink.height(), bottom = -1, peak = 0;
            for (int y = 0; y < ink.height(); ++y) {
                for (int x = 0; x < ink.width(); ++x) {
                    const int a = ink.constScanLine(y)[x];
                    if (a == 0)
                        continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    peak = std::max(peak, a);
                }
            }
            return std::pair{qreal(bottom - top + 1), qreal(peak)};
        }
        qFatal("no mark %s", qPrintable(text));
    };
    const auto [baseX, baseDark] = inkHeight(QStringLiteral("x"), false);
    const auto [subX, subDark] = inkHeight(QStringLiteral("x"), true);
    const auto [subOne, oneDark] = inkHeight(QStringLiteral("1"), true);
    const auto [two, twoDark] = inkHeight(QStringLiteral("2"), true);
    const auto [base, _] = inkHeight(QStringLiteral("D"), false);
    QVERIFY2(subX >= 0.6 * baseX, qPrintable(QStringLiteral("%1 of %2").arg(subX).arg(baseX)));
    QVERIFY2(subOne >= 0.6 * base && two >= 0.6 * base, qPrintable(QStringLiteral("%1, %2 of %3").arg(subOne).arg(two).arg(base)));
    for (const qreal dark : {subDark, oneDark, twoDark})
        QVERIFY2(dark >= 0.9 * baseDark, qPrintable(QStringLiteral("darkest %1 of the text's %2").arg(dark).arg(baseDark)));
}

// «x + 1», «2x − 3y», «2×(−1)»: the ink of a sign as far from its left
// neighbour as from its right one, to a pixel.
void FormulaTest::operatorsHaveEqualSpaceOnBothSides()
{
    steps::Solution s;
    s.lines.push_back(line("%1", {chain({sum({sym("x"), num("1")}), rel("="), sum({product({num("2"), sym("x")}),
                                                                                      neg(product({num("3"), sym("y")}))}),
                                         rel("="), node(K::Times, {num("2"), paren(neg(num("1")))})})}));
    const StepsLayout layout(s, kSource, screenFont(), 0);
    const auto marks = layout.marks(0);
    std::vector<QImage> inks;
    for (std::size_t i = 0; i < marks.size(); ++i)
        inks.push_back(inkOf(layout, 0, int(i)));
    const auto columns = [&](std::size_t i) {
        int left = inks[i].width(), right = -1;
        for (int y = 0; y < inks[i].height(); ++y)
            for (int x = 0; x < inks[i].width(); ++x)
                if (inks[i].constScanLine(y)[x] > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    // A pixel; two at a fractional ratio, where each glyph's place rounds on its own.
    const qreal ratio = qApp->devicePixelRatio();
    const int tolerance = ratio == std::round(ratio) ? int(ratio) : 2;
    int signs = 0;
    for (std::size_t i = 1; i + 1 < marks.size(); ++i) {
        const QString t = marks[i].text;
        if (t != QStringLiteral("+") && t != QString(QChar(0x2212)) && t != QStringLiteral("×") && t != QStringLiteral("="))
            continue;
        if (t == QString(QChar(0x2212)) && marks[i - 1].text == QStringLiteral("("))
            continue; // a sign of a number, not an operator
        const auto [left, right] = columns(i);
        const int before = left - 1 - columns(i - 1).second;
        const int after = columns(i + 1).first - 1 - right;
        QVERIFY2(qAbs(before - after) <= tolerance,
                 qPrintable(QStringLiteral("«%1»: %2 px before, %3 after").arg(t).arg(before).arg(after)));
        ++signs;
    }
    QCOMPARE(signs, 5);
}

// (x − 6)(x + 4): 1 over 1 on the left, −6 over 4 on the right, two lines
// crossing between the columns, and the check 1×4 + 1×(−6) = −2 beside.
void FormulaTest::crossMethodDrawsItsCross()
{
    const Expr check = chain({sum({node(K::Times, {num("1"), num("4")}), node(K::Times, {num("1"), paren(neg(num("6")))})}),
                              rel("="), neg(num("2"))});
    steps::Solution s;
    s.lines.push_back(line("用十字相乘法，%1", {node(K::Cross, {num("1"), neg(num("6")), num("1"), num("4"), check})}));
    const StepsLayout layout(s, kSource, screenFont(), 0);
    const auto marks = layout.marks(0);
    std::vector<StepsMark> lines, ones;
    for (const StepsMark& m : marks) {
        if (m.kind == Mark::Line)
            lines.push_back(m);
        else if (m.text == QStringLiteral("1") && (ones.size() < 2))
            ones.push_back(m);
    }
    QCOMPARE(lines.size(), 2u);
    QCOMPARE(ones.size(), 2u);
    const QRectF six = find(marks, QStringLiteral("6")).box;
    const QRectF four = find(marks, QStringLiteral("4")).box;
    QVERIFY(ones[0].box.bottom() <= ones[1].box.top() && six.bottom() <= four.top());
    QCOMPARE(ones[0].box.right(), ones[1].box.right());
    QCOMPARE(six.right(), four.right());
    const QRectF crossing = lines[0].box.united(lines[1].box);
    QVERIFY(crossing.left() >= ones[0].box.right() && crossing.right() <= std::min(six.left(), four.left()));
    QVERIFY(lines[0].box.intersects(lines[1].box));
    // The check comes after the cross, on the line's baseline.
    const QRectF equals = find(marks, QStringLiteral("=")).box;
    QVERIFY(equals.left() > six.right());
    QVERIFY(qAbs(equals.center().y() - (ones[0].box.bottom() + ones[1].box.top()) / 2) < ones[0].box.height());
}

// «(x + 2)(x² − 2x + 1)» and «(x + 2)(x − 1)²»: both pairs of one height.
void FormulaTest::parenthesesSideBySideMatch()
{
    const Expr first = paren(sum({sym("x"), num("2")}));
    const Expr square = paren(sum({power(sym("x"), num("2")), neg(product({num("2"), sym("x")})), num("1")}));
    steps::Solution s;
    s.lines.push_back(line("%1", {product({first, square})}));
    s.lines.push_back(line("%1", {product({first, power(paren(sum({sym("x"), neg(num("1"))})), num("2"))})}));
    s.lines.push_back(line("%1", {product({square, first})}));
    const StepsLayout layout(s, kSource, screenFont(), 0);
    for (int i = 0; i < layout.lineCount(); ++i) {
        std::vector<qreal> heights;
        for (const StepsMark& m : layout.marks(i))
            if (m.kind == Mark::Bracket || m.text == QStringLiteral("(") || m.text == QStringLiteral(")"))
                heights.push_back(m.box.height());
        QCOMPARE(heights.size(), 4u);
        for (const qreal h : heights)
            QCOMPARE(h, heights.front());
    }
}

// A negative value after × or after a sign is drawn in parentheses: «8×(−7x/4)», «x − (−2)».
void FormulaTest::noSignRightAfterAnother()
{
    steps::Solution s;
    s.lines.push_back(line("%1", {expr::times({num("8"), frac(neg(product({num("7"), sym("x")})), num("4"))})}));
    s.lines.push_back(line("%1", {sum({sym("x"), neg(neg(num("2")))})}));
    s.lines.push_back(line("%1", {expr::times({num("4"), num("2"), paren(neg(num("1")))})}));
    const StepsLayout layout(s, kSource, screenFont(), 0);
    for (int i = 0; i < layout.lineCount(); ++i) {
        int fences = 0;
        for (const StepsMark& m : layout.marks(i))
            fences += m.kind == Mark::Bracket || m.text == QStringLiteral("(") || m.text == QStringLiteral(")");
        QVERIFY2(fences == 2, qPrintable(layout.lineText(i)));
    }
}

// The main window's controls in its client area, as the layout places them
// (in logical pixels: the quadratic's c box and the system's buttons at the right).
std::vector<QRect> controlsOf(const QRect& owner)
{
    std::vector<QRect> out;
    for (const QRect& r : {QRect(16, 40, 361, 20), QRect(296, 100, 50, 18), QRect(16, 120, 361, 40), QRect(280, 370, 97, 25),
                           QRect(280, 410, 97, 25), QRect(72, 370, 190, 60)})
        out.push_back(r.translated(owner.topLeft()));
    return out;
}

void FormulaTest::windowPlacement_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QString>("where");
    QTest::newRow("room on the right") << QRect(0, 0, 1366, 740) << QRect(100, 50, 408, 486) << "right";
    QTest::newRow("room on the left only") << QRect(0, 0, 1366, 740) << QRect(950, 50, 408, 486) << "left";
    QTest::newRow("room below only") << QRect(0, 0, 700, 1200) << QRect(150, 30, 408, 486) << "below";
    QTest::newRow("2x laptop, main window centred") << QRect(0, 0, 960, 540) << QRect(277, 28, 408, 486) << "over";
    QTest::newRow("2x laptop, main window right") << QRect(0, 0, 960, 540) << QRect(540, 28, 408, 486) << "left";
    QTest::newRow("no clear room") << QRect(0, 0, 800, 600) << QRect(196, 57, 408, 486) << "anywhere";
}

// Beside the main window, else below, else over its part without controls;
// on the screen and never smaller than the least size, wherever it goes.
void FormulaTest::windowPlacement()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, owner);
    QFETCH(QString, where);
    PlacementRequest request{screen, owner, controlsOf(owner), QSize(576, 460), QSize(290, 300), 8};
    const QRect placed = placeSteps(request);
    QVERIFY(screen.contains(placed));
    QVERIFY(placed.width() >= 290 && placed.height() >= 300);
    if (where == u"anywhere")
        return;
    for (const QRect& control : request.controls)
        QVERIFY2(!placed.intersects(control), "covers a control");
    if (where == u"right")
        QCOMPARE(placed.left(), owner.right() + 1 + 8);
    else if (where == u"left")
        QCOMPARE(placed.right(), owner.left() - 1 - 8);
    else if (where == u"below")
        QCOMPARE(placed.top(), owner.bottom() + 1 + 8);
    else
        QVERIFY(placed.intersects(owner));
    if (where != u"over")
        QCOMPARE(placed.size(), request.wanted.boundedTo(placed.size()));
}

QTEST_MAIN(FormulaTest)
#include "formula_test.moc"
