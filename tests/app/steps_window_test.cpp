// The «解题过程» window through the main window: opened from its menu, its
// shortcut and a result box's context menu; following the solves of every
// panel; the method chooser; both copy buttons; printing to a PDF. What the
// window shows is compared with the steps layer's own writers.

#include "app/controls.h"
#include "app/frmMain.h"
#include "app/stepsmodule.h"
#include "panels/panels.h"
#include "solvers/press.h"
#include "steps/steps.h"
#include "printed_text.h"
#include "support/window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace kemvar::test {

namespace {

using Texts = std::vector<std::string>;

std::string sentence(std::string_view source, void*)
{
    return QCoreApplication::translate(steps::kSentenceContext, std::string(source).c_str()).toStdString();
}

steps::Solution expected(panels::Id panel, const Texts& texts, std::optional<steps::Method> method = std::nullopt)
{
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return steps::solve(panel, views, method);
}

QString plain(const steps::Solution& solution)
{
    return QString::fromStdString(steps::plainText(solution, sentence));
}

QString latexOf(const steps::Solution& solution)
{
    return QString::fromStdString(steps::latex(solution, sentence));
}

// A solve of every panel that brings up no message box.
struct Solve {
    panels::Id panel;
    Texts texts;
};
const std::vector<Solve> kSolves{
    {panels::Id::Linear, {"3", "1"}},
    {panels::Id::Quadratic, {"2", "-4", "-1"}},
    {panels::Id::Cubic, {"-3", "1"}},
    {panels::Id::System, {"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"}},
};

} // namespace

class StepsWindowTest : public QObject, WindowTest {
    Q_OBJECT

    QWidget* steps() const { return window_->stepsWindow() ? window_->stepsWindow()->widget() : nullptr; }
    template <typename T>
    T* part(const char* name) const
    {
        return steps()->findChild<T*>(QLatin1String(name));
    }

    // Types the texts and presses the panel's solve button; the message boxes it brings up are answered.
    void solve(const Solve& s)
    {
        const std::vector<std::string_view> views(s.texts.begin(), s.texts.end());
        for (const Effect& effect : press(s.panel, Press::Solve, views)) {
            if (effect.kind == Effect::Kind::Message)
                watcher_->expect(pressEnter);
        }
        const panels::Panel& panel = panels::panel(s.panel);
        for (std::size_t i = 0; i < panel.inputs.size(); ++i)
            box(toQString(panel.inputs[i]))->setText(QString::fromStdString(s.texts[i]));
        QTest::mouseClick(button(toQString(panel.solveButton)), Qt::LeftButton);
    }

    QString copied(const char* copyButton)
    {
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(part<QPushButton>(copyButton), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }

    // An entry of a button's context menu (one the button lists as its own actions).
    QString copiedByMenu(const char* button, const char* entry)
    {
        QGuiApplication::clipboard()->clear();
        const QPushButton* target = part<QPushButton>(button);
        QAction* action = part<QAction>(entry);
        if (target->contextMenuPolicy() != Qt::ActionsContextMenu || !target->actions().contains(action))
            return QStringLiteral("no entry %1 in the menu of %2").arg(QLatin1String(entry), QLatin1String(button));
        action->trigger();
        return QGuiApplication::clipboard()->text();
    }

    // The window shows `solution`: both copy buttons give its texts.
    void expectShown(const steps::Solution& solution)
    {
        QVERIFY(steps()->isVisible());
        QVERIFY(part<QWidget>("formula")->isVisible());
        QCOMPARE(copied("cmdCopy"), plain(solution));
        QCOMPARE(copied("cmdCopyLatex"), latexOf(solution));
        QCOMPARE(copiedByMenu("cmdCopyLatex", "actCopyLatexDocument"), QString::fromStdString(steps::latexDocument(solution, sentence)));
    }

    void openFromMenu() { action(QStringLiteral("mnuStepsShow"))->trigger(); }

    // A result box's context menu, as a right click brings it up, and its steps entry.
    void stepsFromContextMenu(const QString& result)
    {
        QLineEdit* target = box(result);
        QContextMenuEvent click(QContextMenuEvent::Mouse, target->rect().center(), target->mapToGlobal(target->rect().center()));
        QApplication::sendEvent(target, &click);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("mnuResultSteps"));
        QVERIFY(entry);
        // The box's own entries come first, as in any line edit.
        QVERIFY(menu->actions().size() > 2);
        QCOMPARE(menu->actions().constLast(), entry);
        QCOMPARE(entry->text(), QStringLiteral("解题过程(&J)"));
        menu->close();
        entry->trigger();
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void opens_data();
    void opens();
    void followsEverySolve();
    void methodChooser_data();
    void methodChooser();
    void printsToPdf_data();
    void printsToPdf();
    void placedClearOfTheControls();
};

void StepsWindowTest::opens_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("where"); // the box with the focus
    KEMVAR_NEW_ROW("menu") << "menu" << "Text1";
    KEMVAR_NEW_ROW("shortcut in an input box") << "shortcut" << "Text5";
    KEMVAR_NEW_ROW("shortcut in a result box") << "shortcut" << "Text7";
    KEMVAR_NEW_ROW("result box's context menu") << "context menu" << "Text7";
}

void StepsWindowTest::opens()
{
    QFETCH(QString, how);
    QFETCH(QString, where);
    QLineEdit* focus = box(where);
    focus->setFocus();
    focus->setText(QStringLiteral("12"));
    QVERIFY(!window_->stepsWindow());

    if (how == u"menu")
        openFromMenu();
    else if (how == u"shortcut")
        QTest::keyClick(focus, Qt::Key_J, Qt::ControlModifier);
    else
        stepsFromContextMenu(where);

    QVERIFY(steps());
    QTRY_VERIFY(steps()->isVisible());
    QCOMPARE(steps()->windowTitle(), QStringLiteral("解题过程"));
    QVERIFY(steps()->isWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(focus->text(), QStringLiteral("12"));
    // Before any solve: the hint, nothing to copy or print.
    QVERIFY(part<QLabel>("lblHint")->isVisible());
    QVERIFY(!part<QLabel>("lblHint")->text().isEmpty());
    for (const char* name : {"cmdCopy", "cmdCopyLatex", "cmdPrint"})
        QVERIFY(!part<QPushButton>(name)->isEnabled());
    QCOMPARE(part<QPushButton>("cmdCopy")->text(), QStringLiteral("复制"));
    QCOMPARE(part<QPushButton>("cmdCopyLatex")->text(), QStringLiteral("复制 LaTeX"));
    QCOMPARE(part<QAction>("actCopyLatexDocument")->text(), QStringLiteral("复制 LaTeX 文档"));
    QCOMPARE(part<QPushButton>("cmdPrint")->text(), QStringLiteral("打印…"));

    // Escape closes it; opened again: there.
    steps()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), steps());
    QTest::keyClick(steps(), Qt::Key_Escape);
    QVERIFY(!window_->stepsWindow());
    // Opened again before the closed one is deleted, and after.
    openFromMenu();
    QVERIFY(steps() && steps()->isVisible());
    steps()->close();
    openFromMenu();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(steps() && steps()->isVisible());
}

void StepsWindowTest::followsEverySolve()
{
    // Solved before the window first opens: it opens on the latest solve.
    solve(kSolves[1]);
    solve(kSolves[0]);
    openFromMenu();
    expectShown(expected(kSolves[0].panel, kSolves[0].texts));

    for (const Solve& s : kSolves) {
        solve(s);
        expectShown(expected(s.panel, s.texts));
    }
    // A check press is not a solve.
    QTest::mouseClick(button(QStringLiteral("Command8")), Qt::LeftButton);
    expectShown(expected(kSolves.back().panel, kSolves.back().texts));

    // A result box's menu shows its own panel's latest solve, also once its boxes changed.
    box(QStringLiteral("Text4"))->setText(QStringLiteral("5"));
    stepsFromContextMenu(QStringLiteral("Text8"));
    expectShown(expected(kSolves[1].panel, kSolves[1].texts));
    // The command goes back to the latest solve.
    openFromMenu();
    expectShown(expected(kSolves.back().panel, kSolves.back().texts));

    // A reset leaves nothing solved: the hint again.
    action(QStringLiteral("mnuFileNew"))->trigger();
    QVERIFY(part<QLabel>("lblHint")->isVisible());
    QVERIFY(!part<QPushButton>("cmdCopy")->isEnabled());
    stepsFromContextMenu(QStringLiteral("Text3"));
    QVERIFY(part<QLabel>("lblHint")->isVisible());
}

void StepsWindowTest::methodChooser_data()
{
    QTest::addColumn<int>("solve");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("fewest"); // methods offered at least
    KEMVAR_NEW_ROW("linear") << 0 << QStringList{"2", "-3"} << 1;
    KEMVAR_NEW_ROW("quadratic, rational roots") << 1 << QStringList{"1", "-5", "6"} << 3;
    KEMVAR_NEW_ROW("quadratic, b = 0") << 1 << QStringList{"1", "0", "-4"} << 3;
    KEMVAR_NEW_ROW("cubic, a rational root") << 2 << QStringList{"-15", "-4"} << 2;
    KEMVAR_NEW_ROW("two equations") << 3 << QStringList{"2", "1", "", "5", "1", "-1", "", "1", "", "", "", ""} << 3;
    KEMVAR_NEW_ROW("three equations") << 3 << QStringList{"1", "1", "1", "-6", "1", "-1", "1", "-2", "2", "1", "-1", "-1.5"} << 2;
}

void StepsWindowTest::methodChooser()
{
    QFETCH(int, solve);
    QFETCH(QStringList, texts);
    QFETCH(int, fewest);
    Solve s{kSolves[std::size_t(solve)].panel, {}};
    for (const QString& text : std::as_const(texts))
        s.texts.push_back(text.toStdString());
    this->solve(s);
    openFromMenu();

    const std::vector<std::string_view> views(s.texts.begin(), s.texts.end());
    const std::vector<steps::Method> methods = steps::methods(s.panel, views);
    QVERIFY(methods.size() >= std::size_t(fewest));
    auto* chooser = part<QComboBox>("cboMethod");
    QCOMPARE(chooser->isVisible(), methods.size() > 1);
    QCOMPARE(chooser->count(), qsizetype(methods.size()));
    for (std::size_t i = 0; i < methods.size(); ++i)
        QCOMPARE(chooser->itemText(int(i)), QCoreApplication::translate(steps::kSentenceContext,
                                                                        std::string(steps::methodName(methods[i])).c_str()));
    if (methods.empty())
        return;

    // Each method in turn, chosen with the keyboard; the default first.
    QCOMPARE(chooser->currentIndex(), 0);
    chooser->setFocus();
    for (std::size_t i = 0; i < methods.size(); ++i) {
        if (i > 0)
            QTest::keyClick(chooser, Qt::Key_Down);
        QCOMPARE(chooser->currentIndex(), int(i));
        const steps::Solution solution = expected(s.panel, s.texts, methods[i]);
        QCOMPARE(solution.method, methods[i]);
        expectShown(solution);
        // Another method writes other lines.
        if (i > 0)
            QVERIFY(plain(solution) != plain(expected(s.panel, s.texts, methods[0])));
    }
    // The method chosen stays for the panel's next solve.
    this->solve(s);
    QCOMPARE(chooser->currentIndex(), int(methods.size() - 1));
    expectShown(expected(s.panel, s.texts, methods.back()));
}

void StepsWindowTest::printsToPdf_data()
{
    QTest::addColumn<int>("solve");
    QTest::addColumn<QStringList>("texts");
    KEMVAR_NEW_ROW("quadratic") << 1 << QStringList{"2", "-4", "-1"};
    KEMVAR_NEW_ROW("cubic, three real roots") << 2 << QStringList{"-3", "1"};
    KEMVAR_NEW_ROW("zero denominator") << 0 << QStringList{"1/0", "1"};
}

// Printed to a PDF file, as the print dialog's PDF choice does: every line's
// words are in the PDF's text.
void StepsWindowTest::printsToPdf()
{
    QFETCH(int, solve);
    QFETCH(QStringList, texts);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils) is missing: run scripts/deps.sh");

    Solve s{kSolves[std::size_t(solve)].panel, {}};
    for (const QString& text : std::as_const(texts))
        s.texts.push_back(text.toStdString());
    this->solve(s);
    openFromMenu();
    QVERIFY(part<QPushButton>("cmdPrint")->isEnabled());

    const QString printed = printedText(*window_->stepsWindow(), pdftotext);
    QVERIFY(!printed.isEmpty());

    const steps::Solution solution = expected(s.panel, s.texts);
    QVERIFY(!solution.lines.empty() || s.texts[0] != "1/0");
    for (const steps::Line& line : solution.lines) {
        const QString words = QString::fromStdString(sentence(line.sentence, nullptr));
        for (QString piece : words.split(QRegularExpression(QStringLiteral("%\\d+")))) {
            piece.remove(QRegularExpression(QStringLiteral("\\s")));
            QVERIFY2(printed.contains(piece), qPrintable(piece + QStringLiteral(" not in ") + printed));
        }
    }
}

// On small screens at 1x and 2x: the steps window covers none of the main
// window's controls, stays on the screen, and shows its lines without
// scrolling sideways.
void StepsWindowTest::placedClearOfTheControls()
{
    // The offscreen platform's own screen, 800×600, holds the two windows only one over the other.
    if (qEnvironmentVariableIsEmpty("KEMVAR_SCREEN"))
        QSKIP("run on the configured screens");
    solve({panels::Id::Cubic, {"-3", "1"}});
    openFromMenu();
    QTRY_VERIFY(steps() && steps()->isVisible());
    const QRect frame = steps()->frameGeometry();
    QVERIFY2(steps()->screen()->availableGeometry().contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3×%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    for (const QWidget* control : window_->findChildren<QWidget*>()) {
        if (!(qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control))
            || control->window() != window_.get() || !control->isVisibleTo(window_.get()))
            continue;
        const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(!frame.intersects(at), qPrintable(control->objectName() + QStringLiteral(" is covered by %1,%2 %3×%4; main at %5,%6 %7×%8")
                                                       .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                                       .arg(window_->frameGeometry().x()).arg(window_->frameGeometry().y())
                                                       .arg(window_->frameGeometry().width()).arg(window_->frameGeometry().height())));
    }
    QApplication::processEvents();
    QVERIFY(!part<QScrollArea>("scrSteps")->horizontalScrollBar()->isVisible());
}

} // namespace kemvar::test

QTEST_MAIN(kemvar::test::StepsWindowTest)
#include "steps_window_test.moc"
