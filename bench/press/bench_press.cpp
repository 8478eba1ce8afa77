// Milliseconds per press of a button in the real main window: reading the
// boxes, the solver, and carrying out its effects (result texts, buttons,
// message boxes, printed lines). Every input box holds the same text, typical
// or as long as a box takes, or such that the press puts a warning sign in
// its result boxes.
//
// "press/…" stops when click() returns, with any message box answered;
// "…/painted" also paints the message box before it is answered, and the
// window where the press changed it. "steps/first-opening" is the first
// opening of the «解题过程» window, its module loaded and the window painted
// on the latest solve; "steps/follow/…" a solve while that window is open,
// both windows painted. The main window is on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "app/fonts.h"
#include "app/frmMain.h"
#include "app/layout.h"
#include "app/stepsmodule.h"
#include "panels/panels.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kemvar;

struct Button {
    std::string_view name;
    QString objectName() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }
};

// Each panel's solve button, then its check button.
const std::vector<Button> kButtons = [] {
    std::vector<Button> buttons;
    for (const panels::Panel& panel : panels::kAll) {
        buttons.push_back({panel.solveButton});
        buttons.push_back({panel.checkButton});
    }
    return buttons;
}();

// QLineEdit's default maxLength, which the boxes keep.
constexpr qsizetype kBoxLimit = 32767;

// `head`, then `pattern` over and over, then `tail`: exactly kBoxLimit UTF-16
// units, the most a paste leaves in a box.
QString filled(const QString& head, const QString& pattern, const QString& tail)
{
    QString text = head;
    text.reserve(kBoxLimit);
    while (text.size() + tail.size() < kBoxLimit)
        text += pattern;
    text.truncate(kBoxLimit - tail.size());
    return text + tail;
}

// Full boxes of different kinds: digits overflow, a tiny fraction is read to
// its last digit, blanks come before the number, garbage stops the reading at
// once, a long hex number is read to its end.
struct Fill {
    const char* name;
    QString text;
};

std::vector<Fill> hugeFills()
{
    return {
        {"digits", filled({}, QStringLiteral("1234567890"), {})},
        {"fraction", filled(QStringLiteral("0."), QStringLiteral("0"), QStringLiteral("1"))},
        {"blanks", filled({}, QStringLiteral(" \t"), QStringLiteral("5"))},
        {"garbage", filled({}, QStringLiteral("数值汉字abc!@#$%^&*()"), {})},
        {"hex", filled(QStringLiteral("&H"), QStringLiteral("F"), {})},
    };
}

using PanelValues = std::array<std::vector<const char*>, 4>;

// Each panel's values, in the order of its inputs, by box name.
QHash<QString, QString> byBox(const PanelValues& values)
{
    QHash<QString, QString> result;
    for (const panels::Panel& panel : panels::kAll) {
        const auto& row = values[static_cast<std::size_t>(panel.id)];
        for (std::size_t i = 0; i < panel.inputs.size(); ++i)
            result.insert(QString::fromLatin1(panel.inputs[i].data(), qsizetype(panel.inputs[i].size())),
                          QString::fromLatin1(row.at(i)));
    }
    return result;
}

// Inputs that give a root on every panel.
QString typicalText(const QString& box)
{
    static const QHash<QString, QString> texts = byBox({{
        {"3", "1"},
        {"2", "-4.5", "-6"},
        {"1", "1"},
        {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"},
    }});
    return texts.value(box);
}

// Inputs whose results the exact values find misleading, so that the press puts a warning
// sign in the result boxes: Δ = 0 shown as two roots, a cubic root off in its last digits,
// a system with no unique solution. The linear panel's one division has no such case.
QString misleadingText(const QString& box)
{
    static const QHash<QString, QString> texts = byBox({{
        {"3", "1"},
        {"1", "0.2", "0.01"},
        {"1", "1E-10"},
        {"0.1", "0.3", "", "-1", "0.3", "0.9", "", "-2", "", "", "", ""},
    }});
    return texts.value(box);
}

frmMain* gWindow = nullptr;

// Answers the message box that is open when the event loop next runs, and
// stays ready for one that follows it. Armed just before a click, it runs
// inside the first message box's own event loop; with no message box it
// fires after the timing. With `paint` it waits until the box is on the
// screen (its exposure paints it), as a user sees it; otherwise the box
// closes before its first paint.
void answerNext(int* messages, bool paint)
{
    QTimer::singleShot(0, gWindow, [messages, paint] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (paint && !box->windowHandle()->isExposed()) {
            answerNext(messages, paint);
            return;
        }
        if (messages)
            ++*messages;
        answerNext(messages, paint);
        box->button(QMessageBox::Ok)->click();
    });
}

std::vector<QLineEdit*> inputBoxes()
{
    std::vector<QLineEdit*> boxes;
    for (const layout::Control& control : layout::kMainControls) {
        if (control.kind == layout::Kind::InputBox)
            boxes.push_back(
                gWindow->findChild<QLineEdit*>(QString::fromUtf8(control.name.data(), qsizetype(control.name.size()))));
    }
    return boxes;
}

struct Case {
    const Button* button;
    const Fill* fill; // null: typical texts, or misleading ones
    bool painted;
    bool misleading = false;
};

// Puts the case's texts back where the last press changed them, and lets the
// window paint them, so that the timed press starts from the same state.
bool prepare(benchmark::State& state, const Case& c, const std::vector<QLineEdit*>& boxes, QPushButton* button)
{
    for (QLineEdit* box : boxes) {
        const QString text = c.fill ? c.fill->text
            : c.misleading          ? misleadingText(box->objectName())
                                    : typicalText(box->objectName());
        if (box->text() != text)
            box->setText(text);
        if (box->text().size() != text.size()) {
            state.SkipWithError(("box " + box->objectName().toStdString() + " cut the text").c_str());
            return false;
        }
    }
    // A check is timed on its own, not after its solve.
    button->setEnabled(true);
    QApplication::processEvents();
    return true;
}

void timePress(benchmark::State& state, Case c)
{
    auto* button = gWindow->findChild<QPushButton*>(c.button->objectName());
    const std::vector<QLineEdit*> boxes = inputBoxes();
    for (QLineEdit* box : boxes) {
        if (box->maxLength() != kBoxLimit) {
            state.SkipWithError(
                ("box " + box->objectName().toStdString() + " does not take 32,767 characters").c_str());
            return;
        }
    }

    int messages = 0;
    double worst = 0;
    for (auto _ : state) {
        if (!prepare(state, c, boxes, button))
            return;

        const auto start = std::chrono::steady_clock::now();
        answerNext(&messages, c.painted);
        button->click();
        if (c.painted)
            QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

        if (QApplication::activeModalWidget()) {
            state.SkipWithError("a modal dialog stayed open");
            return;
        }
        state.SetIterationTime(elapsed.count());
        worst = std::max(worst, elapsed.count());
    }
    // The last answerer still waits; it must not outlive `messages`.
    QApplication::processEvents();
    state.counters["messages"] = benchmark::Counter(messages, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = worst * 1e3;
}

// The first message box and the first printed line load fonts and build
// caches once per run; a press after that is what a user waits for.
void warmUp()
{
    const std::vector<QLineEdit*> boxes = inputBoxes();
    for (const Button& b : kButtons) {
        for (QLineEdit* box : boxes)
            box->setText(typicalText(box->objectName()));
        auto* button = gWindow->findChild<QPushButton*>(b.objectName());
        button->setEnabled(true);
        answerNext(nullptr, true);
        button->click();
        QApplication::processEvents();
    }
}

QAction* stepsCommand() { return gWindow->findChild<QAction*>(QStringLiteral("mnuStepsShow")); }

// Once per run: the module is loaded only once.
void timeFirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        if (gWindow->stepsWindow()) {
            state.SkipWithError("the steps window was open already");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        stepsCommand()->trigger();
        // On a real display the window is painted once the server has shown it.
        StepsWindow* steps = gWindow->stepsWindow();
        QWindow* window = steps ? steps->widget()->windowHandle() : nullptr;
        while (window && !window->isExposed() && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!window || !window->isExposed()) {
            state.SkipWithError("the steps window did not open");
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
}

void timeFollow(benchmark::State& state, const Button* solve)
{
    auto* button = gWindow->findChild<QPushButton*>(solve->objectName());
    for (QLineEdit* box : inputBoxes())
        box->setText(typicalText(box->objectName()));
    if (!gWindow->stepsWindow())
        stepsCommand()->trigger();
    QApplication::processEvents();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        answerNext(nullptr, false);
        button->click();
        QApplication::processEvents();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!gWindow->stepsWindow()) {
            state.SkipWithError("the steps window closed");
            return;
        }
        state.SetIterationTime(elapsed.count());
        worst = std::max(worst, elapsed.count());
    }
    QApplication::processEvents();
    state.counters["worst_ms"] = worst * 1e3;
}

// The graph under the steps of the quadratic's latest solve: a frame as it is, and
// one after a notch of the wheel or a drag (each lays the picture out anew).
void timeGraph(benchmark::State& state, int motion)
{
    auto* solve = gWindow->findChild<QPushButton*>(
        QString::fromLatin1(panels::kQuadratic.solveButton.data(), qsizetype(panels::kQuadratic.solveButton.size())));
    for (QLineEdit* box : inputBoxes())
        box->setText(typicalText(box->objectName()));
    if (!gWindow->stepsWindow())
        stepsCommand()->trigger();
    answerNext(nullptr, false);
    solve->click();
    QApplication::processEvents();
    QWidget* graph = gWindow->stepsWindow()
        ? gWindow->stepsWindow()->widget()->findChild<QWidget*>(QStringLiteral("graph"))
        : nullptr;
    if (!graph || !graph->isVisible()) {
        state.SkipWithError("no graph in view");
        return;
    }
    const QPointF centre = QRectF(graph->rect()).center();
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Back and forth, so that the view stays where it was.
        const int sign = (step++ % 2) ? -1 : 1;
        if (motion == 1) {
            QWheelEvent wheel(centre, graph->mapToGlobal(centre), QPoint(), QPoint(0, 120 * sign), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(graph, &wheel);
        } else if (motion == 2) {
            QMouseEvent press(QEvent::MouseButtonPress, centre, graph->mapToGlobal(centre), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            const QPointF to = centre + QPointF(8 * sign, 5 * sign);
            QMouseEvent move(QEvent::MouseMove, to, graph->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, to, graph->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            // Away from the dots, so that the press starts a drag.
            QApplication::sendEvent(graph, &press);
            QApplication::sendEvent(graph, &move);
            QApplication::sendEvent(graph, &release);
        }
        graph->repaint();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    substituteFonts();
    auto window = std::make_unique<frmMain>();
    gWindow = window.get();
    window->show();
    QApplication::processEvents();
    warmUp();

    static const std::vector<Fill> fills = hugeFills();
    for (bool painted : {false, true}) {
        const std::string suffix = painted ? "/painted" : "";
        for (const Button& b : kButtons) {
            benchmark::RegisterBenchmark(("press/" + std::string(b.name) + "/typical" + suffix).c_str(), timePress,
                                         Case{&b, nullptr, painted})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("press/" + std::string(b.name) + "/misleading" + suffix).c_str(), timePress,
                                         Case{&b, nullptr, painted, true})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        for (const Fill& f : fills) {
            for (const Button& b : kButtons) {
                benchmark::RegisterBenchmark(("press/" + std::string(b.name) + "/" + f.name + suffix).c_str(),
                                             timePress, Case{&b, &f, painted})
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }

    // After the presses, which time the main window alone.
    benchmark::RegisterBenchmark("steps/first-opening", timeFirstOpening)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    static const std::vector<Button> solves = [] {
        std::vector<Button> buttons;
        for (const panels::Panel& panel : panels::kAll)
            buttons.push_back({panel.solveButton});
        return buttons;
    }();
    for (const Button& b : solves) {
        benchmark::RegisterBenchmark(("steps/follow/" + std::string(b.name)).c_str(), timeFollow, &b)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    for (const auto& [name, motion] :
         {std::pair{"graph/frame", 0}, std::pair{"graph/zoom", 1}, std::pair{"graph/pan", 2}})
        benchmark::RegisterBenchmark(name, timeGraph, motion)->UseManualTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
