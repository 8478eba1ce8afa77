// Long use: thousands of message boxes, About dialogs, resets, openings of the
// «解题过程» window and solves that it follows, through the real main window. After each run the live heap and the resident set must be
// where they were after its warm-up. Memory is compared, not time.
//
//   KEMVAR_SOAK_ROUNDS=N   runs every phase N times as long
//   GLIBC_TUNABLES=glibc.malloc.tcache_count=0
//                          as ctest runs it: glibc's per-thread caches of freed
//                          blocks count as in use, and would move the heap figure

#include "app/controls.h"
#include "app/fonts.h"
#include "app/frmMain.h"
#include "app/stepsmodule.h"
#include "panels/panels.h"
#include "support/window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using namespace kemvar;
using namespace kemvar::test;

namespace {

// What a whole run may leave behind after its warm-up.
constexpr qint64 kAllowedGrowth = 256 * 1024;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks back and keeps its own books, so memory
// says nothing there; a tenth of each run still looks for leaks and misuse.
constexpr bool kMeasured = false;
constexpr int kShare = 10;
#else
constexpr bool kMeasured = true;
constexpr int kShare = 1;
#endif

int rounds(int count)
{
    const int scale = qEnvironmentVariableIsSet("KEMVAR_SOAK_ROUNDS")
                          ? std::max(qEnvironmentVariableIntValue("KEMVAR_SOAK_ROUNDS"), 1)
                          : 1;
    return count * scale / kShare;
}

// The dialog that is up, once shown and painted as a user sees it, answered
// with Enter.
void answerWithEnter()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) {
        QFAIL("no dialog came up");
        return;
    }
    if (!QTest::qWaitForWindowExposed(dialog)) {
        QFAIL("the dialog was never shown");
        return;
    }
    QCoreApplication::processEvents();
    pressEnter(dialog);
    if (dialog->isVisible()) {
        dialog->close();
        QFAIL(qPrintable(QStringLiteral("Enter left %1 open").arg(dialog->objectName())));
    }
}

} // namespace

class SoakTest : public QObject, WindowTest {
    Q_OBJECT

private:
    // Takes `step` through a warm-up, then `count` times more, and compares
    // the memory before and after those.
    void measure(const char* what, int warmUp, int count, const std::function<void()>& step);

    // Starts the command; the dialog it opens is answered from inside its own
    // event loop.
    static void openAndAnswer(const std::function<void()>& command);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void messageBoxes();
    void aboutDialog();
    void resets();
    void stepsWindowOpenings();
    void solvesWithStepsOpen();
};

void SoakTest::initTestCase()
{
    quietOffscreenDialogs();
    substituteFonts();
    // The dialogs are answered from inside their own event loops.
    openWindow(Wait::Exposed, Guard::None);
}

void SoakTest::cleanupTestCase()
{
    closeWindow();
}

void SoakTest::openAndAnswer(const std::function<void()>& command)
{
    QTimer::singleShot(0, qApp, &answerWithEnter);
    command();
}

void SoakTest::measure(const char* what, int warmUp, int count, const std::function<void()>& step)
{
    for (int i = 0; i < warmUp && !QTest::currentTestFailed(); ++i)
        step();
    const MemoryUse before = MemoryUse::settled();
    for (int i = 0; i < count && !QTest::currentTestFailed(); ++i)
        step();
    if (QTest::currentTestFailed())
        return;
    const MemoryUse after = MemoryUse::settled();
    if (!kMeasured)
        QSKIP("memory is not compared under AddressSanitizer");

    const qint64 heap = after.heap - before.heap;
    const qint64 resident = after.resident - before.resident;
    qInfo("%s: %d after %d to warm up: heap %+lld bytes (%+.1f each), resident %+lld kB", what, count, warmUp,
          heap, double(heap) / count, resident / 1024);
    QVERIFY2(heap < kAllowedGrowth, qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(heap)));
    QVERIFY2(resident < kAllowedGrowth,
             qPrintable(QStringLiteral("the resident set grew by %1 kB").arg(resident / 1024)));
}

void SoakTest::messageBoxes()
{
    // Every press brings up a message box: the linear solve with a zero
    // coefficient, which also enables the check, and then that check; the
    // quadratic's complex roots, with the warning icon; the system's parallel
    // lines, with the error icon.
    const std::array<std::pair<const char*, const char*>, 12> texts{{
        {"Text2", "-4"},
        {"Text4", "1"},
        {"Text5", "0"},
        {"Text6", "1"},
        {"Text13", "1"},
        {"Text14", "1"},
        {"Text15", "0"},
        {"Text9", "0"},
        {"Text16", "1"},
        {"Text17", "1"},
        {"Text18", "0"},
        {"Text25", "1"},
    }};
    for (const auto& [name, text] : texts)
        box(name)->setText(QLatin1String(text));

    int press = 0;
    measure("message boxes", rounds(1000), rounds(10000), [&] {
        switch (press++ % 4) {
        case 0:
            box("Text1")->setText(QStringLiteral("0"));
            openAndAnswer([&] { button("Command1")->click(); });
            break;
        case 1:
            box("Text1")->setText(QStringLiteral("2"));
            openAndAnswer([&] { button("Command6")->click(); });
            break;
        case 2:
            openAndAnswer([&] { button("Command2")->click(); });
            break;
        case 3:
            openAndAnswer([&] { button("Command4")->click(); });
            break;
        }
    });
}

void SoakTest::aboutDialog()
{
    QAction* about = action("mnuHelpAbout");
    QVERIFY(about);
    measure("About dialogs", rounds(30), rounds(1000), [&] { openAndAnswer([&] { about->trigger(); }); });
}

void SoakTest::resets()
{
    QAction* reset = action("mnuFileNew");
    QVERIFY(reset);
    measure("resets", rounds(30), rounds(1000), [&] {
        box("Text1")->setText(QStringLiteral("3"));
        box("Text2")->setText(QStringLiteral("1"));
        button("Command1")->click();
        reset->trigger();
    });
}

void SoakTest::stepsWindowOpenings()
{
    QAction* show = action("mnuStepsShow");
    QVERIFY(show);
    box("Text4")->setText(QStringLiteral("2"));
    box("Text5")->setText(QStringLiteral("-4"));
    box("Text6")->setText(QStringLiteral("-1"));
    button("Command2")->click();
    measure("steps window openings", rounds(30), rounds(1000), [&] {
        show->trigger();
        QWidget* steps = window_->stepsWindow() ? window_->stepsWindow()->widget() : nullptr;
        if (!steps) {
            QFAIL("the steps window did not open");
            return;
        }
        QCoreApplication::processEvents();
        steps->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    });
}

void SoakTest::solvesWithStepsOpen()
{
    // One solve of each panel in turn, none with a message box, each painted in the open window.
    const std::array<std::vector<const char*>, panels::kAll.size()> values{{
        {"3", "1"},
        {"2", "-4", "-1"},
        {"1", "1"},
        {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"},
    }};
    for (const panels::Panel& panel : panels::kAll) {
        for (std::size_t i = 0; i < panel.inputs.size(); ++i)
            box(toQString(panel.inputs[i]))->setText(QLatin1String(values[std::size_t(panel.id)][i]));
    }
    action("mnuStepsShow")->trigger();
    QVERIFY(window_->stepsWindow() && window_->stepsWindow()->widget()->isVisible());

    std::size_t press = 0;
    measure("solves with the steps window open", rounds(1000), rounds(10000), [&] {
        button(toQString(panels::kAll[press++ % panels::kAll.size()].solveButton))->click();
        QCoreApplication::processEvents();
    });
    window_->stepsWindow()->widget()->close();
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
