// The graph under the worked solution, through the main window: opened by its
// command, Ctrl+G and a result box's context menu; following every panel's
// solve; zoom, pan and home; selecting and copying a point's label; printing
// it under the lines. And the drawing itself: the curve through the dots, the
// labels apart, every text readable.

#include "app/controls.h"
#include "app/frmMain.h"
#include "app/steps/graphview.h"
#include "app/stepsmodule.h"
#include "graph/graph.h"
#include "panels/panels.h"
#include "solvers/press.h"
#include "printed_text.h"
#include "support/window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <string>
#include <vector>

namespace kemvar::test {

namespace {

using Texts = std::vector<std::string>;

struct Solve {
    const char* name;
    panels::Id panel;
    Texts texts;
};

// The cases a class meets first, every panel and every kind of answer.
const std::vector<Solve> kSolves{
    {"x2-2x-3", panels::Id::Quadratic, {"1", "-2", "-3"}},
    {"2x2-4x-1", panels::Id::Quadratic, {"2", "-4", "-1"}},
    {"x2-4x+4", panels::Id::Quadratic, {"1", "-4", "4"}},
    {"x2+x+1", panels::Id::Quadratic, {"1", "1", "1"}},
    {"-x2+2x+3", panels::Id::Quadratic, {"-1", "2", "3"}},
    {"x3-3x+1", panels::Id::Cubic, {"-3", "1"}},
    {"x3-7x+6", panels::Id::Cubic, {"-7", "6"}},
    {"x3+3x+1", panels::Id::Cubic, {"3", "1"}},
    {"crossing", panels::Id::System, {"1", "1", "", "-3", "1", "-1", "", "-1", "", "", "", ""}},
    {"parallel", panels::Id::System, {"1", "1", "", "-3", "2", "2", "", "-5", "", "", "", ""}},
    {"coincident", panels::Id::System, {"1", "1", "", "-3", "2", "2", "", "-6", "", "", "", ""}},
    {"linear", panels::Id::Linear, {"2", "-3"}},
};

std::string graphSentence(std::string_view source, void*)
{
    return QCoreApplication::translate(graph::kSentenceContext, std::string(source).c_str()).toStdString();
}

graph::Graph expected(const Solve& s)
{
    const std::vector<std::string_view> views(s.texts.begin(), s.texts.end());
    return graph::graph(s.panel, views);
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette highContrastPalette()
{
    QPalette p;
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::WindowText, Qt::white);
    // A link colour too dark to read there: the curve must not take it.
    p.setColor(QPalette::Link, QColor(0, 0, 0x80));
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

class GraphViewTest : public QObject, WindowTest {
    Q_OBJECT

    QWidget* steps() const { return window_->stepsWindow() ? window_->stepsWindow()->widget() : nullptr; }
    // The window's view, from the module: a widget to this side.
    QWidget* view() const { return steps() ? steps()->findChild<QWidget*>(QStringLiteral("graph")) : nullptr; }

    void solve(const Solve& s)
    {
        const std::vector<std::string_view> views(s.texts.begin(), s.texts.end());
        for (const Effect& effect : press(s.panel, Press::Solve, views)) {
            if (effect.kind == Effect::Kind::Message)
                watcher_->expect(pressEnter);
        }
        const panels::Panel& panel = panels::panel(s.panel);
        for (std::size_t i = 0; i < panel.inputs.size(); ++i)
            box(toQString(panel.inputs[i]))->setText(QString::fromStdString(i < s.texts.size() ? s.texts[i] : ""));
        QTest::mouseClick(button(toQString(panel.solveButton)), Qt::LeftButton);
    }

    void expectShown(const Solve& s)
    {
        QVERIFY(steps() && steps()->isVisible());
        QVERIFY(view()->isVisible());
        // Both in view at once: the lines above, the graph below.
        QWidget* lines = steps()->findChild<QWidget*>(QStringLiteral("scrSteps"));
        QVERIFY(lines->isVisible());
        // Without a graph, the sentence that says why takes only its own room.
        if (!expected(s).curves.empty())
            QVERIFY(lines->height() > 40 && view()->height() > 100);
        else
            QVERIFY2(view()->height() > 10 && lines->height() > view()->height(), qPrintable(QStringLiteral("%1 %2").arg(lines->height()).arg(view()->height())));
        const QString description = QString::fromStdString(graph::plainText(expected(s), graphSentence)).trimmed();
        QCOMPARE(view()->accessibleDescription(), description);
        QCOMPARE(view()->accessibleName(), QStringLiteral("图像"));
        if (const QString folder = qEnvironmentVariable("KEMVAR_GRAPH_SHOTS"); !folder.isEmpty())
            steps()->grab().save(QStringLiteral("%1/%2.png").arg(folder, QLatin1String(s.name)));
    }

    // A view of its own, compiled in here, with the graph of `s`.
    std::unique_ptr<GraphView> standalone(const Solve& s)
    {
        auto graph = std::make_unique<GraphView>();
        graph->setFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
        graph->resize(640, 420);
        graph->setGraph(expected(s), [](std::string_view source) {
            return QString::fromStdString(graphSentence(source, nullptr));
        });
        graph->show();
        return graph;
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void nothingMappedAtStart();
    void opens_data();
    void opens();
    void followsEveryPanel();
    void drawing_data();
    void drawing();
    void zoomPanHome();
    void selectsAndCopiesALabel();
    void printsUnderTheLines();
    void exports();
};

void GraphViewTest::nothingMappedAtStart()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("kemvar-steps-window"));
}

void GraphViewTest::opens_data()
{
    QTest::addColumn<QString>("how");
    KEMVAR_NEW_ROW("menu") << "menu";
    KEMVAR_NEW_ROW("shortcut") << "shortcut";
    KEMVAR_NEW_ROW("result box's context menu") << "context menu";
}

void GraphViewTest::opens()
{
    QFETCH(QString, how);
    solve(kSolves[1]);
    QLineEdit* focus = box(QStringLiteral("Text5"));
    focus->setFocus();
    if (how == u"menu") {
        action(QStringLiteral("mnuStepsGraph"))->trigger();
    } else if (how == u"shortcut") {
        QCOMPARE(action(QStringLiteral("mnuStepsGraph"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QTest::keyClick(focus, Qt::Key_G, Qt::ControlModifier);
    } else {
        QLineEdit* result = box(QStringLiteral("Text7"));
        QContextMenuEvent click(QContextMenuEvent::Mouse, result->rect().center(), result->mapToGlobal(result->rect().center()));
        QApplication::sendEvent(result, &click);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("mnuResultGraph"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("函数图像(&G)"));
        entry->trigger();
        menu->close();
    }
    QVERIFY(steps());
    QTRY_VERIFY(steps()->isVisible());
    expectShown(kSolves[1]);
    QTRY_COMPARE(steps()->focusWidget(), static_cast<QWidget*>(view()));
}

void GraphViewTest::followsEveryPanel()
{
    action(QStringLiteral("mnuStepsGraph"))->trigger();
    QVERIFY(steps());
    for (const Solve& s : kSolves) {
        solve(s);
        expectShown(s);
    }
    // Three equations: no graph, one sentence that says why.
    const Solve three{"three", panels::Id::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}};
    solve(three);
    expectShown(three);
    QVERIFY(expected(three).curves.empty());
    // A reset leaves nothing solved.
    action(QStringLiteral("mnuFileNew"))->trigger();
    QVERIFY(view()->accessibleDescription().isEmpty());
}

void GraphViewTest::drawing_data()
{
    QTest::addColumn<int>("solve");
    QTest::addColumn<QString>("look");
    for (int i = 0; i < static_cast<int>(kSolves.size()); ++i) {
        for (const char* look : {"light", "dark", "high contrast"})
            newRow(QStringLiteral("%1, %2").arg(QLatin1String(kSolves[std::size_t(i)].name), QLatin1String(look)),
                   KEMVAR_ROW)
                << i << QString::fromLatin1(look);
    }
}

// Drawn as a user sees it, at the screen's ratio (the test runs at 1× and 2×): the curve
// leaves every dot on both sides, no two labels overlap, and every text reads at 4.5:1.
void GraphViewTest::drawing()
{
    QFETCH(int, solve);
    QFETCH(QString, look);
    const Solve& s = kSolves[std::size_t(solve)];
    const auto view = standalone(s);
    GraphView* graph = view.get();
    if (look == u"dark")
        graph->setPalette(darkPalette());
    else if (look == u"high contrast")
        graph->setPalette(highContrastPalette());
    const QImage image = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb paper = graph->palette().color(QPalette::Base).rgb();
    // The first curve's colour: the link colour where it reads on the paper, else the text's.
    const QRgb curve = look == u"high contrast" ? graph->palette().color(QPalette::Text).rgb()
                                                : graph->palette().color(QPalette::Link).rgb();
    const auto onCurve = [&](QRgb c) {
        return std::abs(qRed(c) - qRed(curve)) + std::abs(qGreen(c) - qGreen(curve)) + std::abs(qBlue(c) - qBlue(curve)) < 90;
    };

    const graph::Graph& g = graph->graph();
    const double em = QFontMetricsF(graph->font()).height();
    for (std::size_t i = 0; i < g.points.size(); ++i) {
        const graph::Point& p = g.points[i];
        if (p.curve != 0)
            continue;
        const QPointF dot = graph->toPixel(p.xValue, p.yValue) * ratio;
        if (!QRectF(QPointF(0, 0), image.size()).adjusted(em * ratio, em * ratio, -em * ratio, -em * ratio).contains(dot))
            continue;
        // Just outside the dot, on a ring: the curve's colour on two sides at least.
        const double r = (em * 0.2 + 2) * ratio;
        int sides = 0;
        bool lastInk = false;
        bool firstInk = false;
        for (int k = 0; k < 72; ++k) {
            const double angle = k * 5 * M_PI / 180;
            const QPoint at = (dot + QPointF(std::cos(angle), std::sin(angle)) * r).toPoint();
            const bool ink = onCurve(image.pixel(at));
            if (k == 0)
                firstInk = ink;
            else if (ink && !lastInk)
                ++sides;
            lastInk = ink;
        }
        if (firstInk && !lastInk)
            ++sides;
        QVERIFY2(sides >= 2, qPrintable(QStringLiteral("the curve does not pass through point %1").arg(i)));
    }
    const auto labels = graph->labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].box.intersects(labels[j].box),
                     qPrintable(labels[i].text + QStringLiteral(" overlaps ") + labels[j].text));
        // The strongest contrast inside the label is its text's against the paper under it.
        const QRect area = QRectF(labels[i].box.topLeft() * ratio, labels[i].box.size() * ratio).toAlignedRect() &
                           image.rect();
        double best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                best = std::max(best, contrast(image.pixel(x, y), paper));
        }
        QVERIFY2(best >= 4.5, qPrintable(labels[i].text + QStringLiteral(": %1:1").arg(best)));
    }
}

void GraphViewTest::zoomPanHome()
{
    const auto view = standalone(kSolves[0]);
    GraphView* graph = view.get();
    const QPointF origin = graph->toPixel(0, 0);
    const QPointF one = graph->toPixel(1, 0);
    const double unit = one.x() - origin.x();
    // The wheel: closer around the pointer, which keeps its place in the plane.
    const QPointF pointer = graph->toPixel(3, 0);
    QWheelEvent wheel(pointer, graph->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(graph, &wheel);
    QCOMPARE(graph->toPixel(1, 0).x() - graph->toPixel(0, 0).x(), unit * 1.25);
    QVERIFY(QLineF(graph->toPixel(3, 0), pointer).length() < 1e-6);
    // A drag moves the plane with the pointer.
    const QPointF before = graph->toPixel(0, 0);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), graph->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    QVERIFY(QLineF(graph->toPixel(0, 0), before + QPointF(30, 20)).length() < 1e-6);
    // Keys: − out, an arrow pans, Home returns.
    QTest::keyClick(graph, Qt::Key_Minus);
    QCOMPARE(graph->toPixel(1, 0).x() - graph->toPixel(0, 0).x(), unit);
    const QPointF panned = graph->toPixel(0, 0);
    QTest::keyClick(graph, Qt::Key_Left);
    QVERIFY(graph->toPixel(0, 0).x() > panned.x());
    QTest::keyClick(graph, Qt::Key_Home);
    QVERIFY(QLineF(graph->toPixel(0, 0), origin).length() < 1e-6);
    QVERIFY(QLineF(graph->toPixel(1, 0), one).length() < 1e-6);

    // The grid: light lines at the unit marks, across the whole picture.
    const QImage plain = graph->grab().toImage();
    graph->setGrid(true);
    const QImage squared = graph->grab().toImage();
    if (const QString shots = qEnvironmentVariable("KEMVAR_GRAPH_SHOTS"); !shots.isEmpty())
        squared.save(shots + QStringLiteral("/grid.png"));
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != squared.pixel(x, y);
    }
    QVERIFY2(changed > plain.height() * 4, qPrintable(QString::number(changed)));
}

void GraphViewTest::selectsAndCopiesALabel()
{
    const auto view = standalone(kSolves[1]);
    GraphView* graph = view.get();
    const graph::Graph& g = graph->graph();
    const auto vertex = std::find_if(g.points.begin(), g.points.end(),
                                     [](const graph::Point& p) { return p.role == graph::Point::Role::Vertex; });
    QVERIFY(vertex != g.points.end());
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, graph->toPixel(vertex->xValue, vertex->yValue).toPoint());
    QCOMPARE(graph->selectedText(), QStringLiteral("(1, −3)"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(graph, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("(1, −3)"));
    // A click on empty paper selects nothing.
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(graph->selectedText().isEmpty());
}

void GraphViewTest::printsUnderTheLines()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is missing: run scripts/deps.sh");
    action(QStringLiteral("mnuStepsGraph"))->trigger();
    solve(kSolves[1]);
    const QString printed = printedText(*window_->stepsWindow(), pdftotext);
    QVERIFY(!printed.isEmpty());
    // The vertex's label and the curve's equation, after the last line of the steps.
    const int vertex = printed.lastIndexOf(QStringLiteral("(1,−3)"));
    QVERIFY2(vertex >= 0, qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("y=2x")));
    QVERIFY(printed.indexOf(QStringLiteral("x₁")) < vertex);
}

// PNG at 1× and 2×; SVG with every point a circle on the curve, titled with its exact coordinates.
void GraphViewTest::exports()
{
    const auto view = standalone(kSolves[1]);
    GraphView* graph = view.get();
    QTemporaryDir folder;
    for (const auto& [format, ratio] : {std::pair{GraphView::Format::Png, 1}, std::pair{GraphView::Format::Png2x, 2}}) {
        const QString path = folder.filePath(QStringLiteral("graph%1.png").arg(ratio));
        QVERIFY(graph->save(path, format));
        QCOMPARE(QImage(path).size(), graph->size() * ratio);
    }
    const QString path = folder.filePath(QStringLiteral("graph.svg"));
    QVERIFY(graph->save(path, GraphView::Format::Svg));
    if (const QString shots = qEnvironmentVariable("KEMVAR_GRAPH_SHOTS"); !shots.isEmpty())
        QFile::copy(path, shots + QStringLiteral("/graph.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList titles;
    const graph::Curve& curve = graph->graph().curves.front();
    const QPointF origin = graph->toPixel(0, 0);
    const QPointF unit = graph->toPixel(1, 1) - origin;
    bool viewBox = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
        QVERIFY2(xml.qualifiedName() == xml.name(), qPrintable(xml.qualifiedName().toString()));
        if (xml.name() == u"svg")
            viewBox = xml.attributes().hasAttribute(QStringLiteral("viewBox"));
        if (xml.name() != u"circle" || !xml.attributes().hasAttribute(QStringLiteral("cx")))
            continue;
        const double x = (xml.attributes().value(QStringLiteral("cx")).toDouble() - origin.x()) / unit.x();
        const double y = (xml.attributes().value(QStringLiteral("cy")).toDouble() - origin.y()) / unit.y();
        QVERIFY2(std::fabs(curve(x) - y) < 1e-6 * std::max(1.0, std::fabs(y)), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("title"));
        titles << xml.readElementText();
    }
    QVERIFY(!xml.hasError());
    QVERIFY(viewBox);
    titles.sort();
    QStringList expected{QStringLiteral("(1, −3)"), QStringLiteral("(0, −1)"), QStringLiteral("(2, −1)"),
                         QStringLiteral("((2 − √6)/2, 0)"), QStringLiteral("((2 + √6)/2, 0)")};
    expected.sort();
    QCOMPARE(titles, expected);
}

} // namespace kemvar::test

QTEST_MAIN(kemvar::test::GraphViewTest)
#include "graph_view_test.moc"
