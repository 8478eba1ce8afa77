// The warning signs inside the boxes: where the exact values find a result box misleading,
// what the sign says and what the box says for a screen reader, that a reset and a new solve
// take them away, that they stay in view beside a check's message; the sign of an input box
// read in part; the hints of the buttons; and the keys that press buttons and open menus.

#include "app/frmMain.h"
#include "app/controls.h"
#include "app/signs.h"
#include "support/window.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace kemvar::test {

class SignsTest : public QObject, WindowTest {
    Q_OBJECT

    void type(const QString& name, const QString& text) { box(name)->setText(text); }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // The sign's action: at the box's trailing edge, with the style's warning icon.
    const QAction* sign(const QString& name) const
    {
        for (const QAction* action : box(name)->actions()) {
            if (action->objectName() == u"sign")
                return action;
        }
        return nullptr;
    }
    void expectNoSign(const QString& name)
    {
        QVERIFY2(!sign(name), qPrintable(name));
        QCOMPARE(signSentence(box(name)), QString());
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void misleadingResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("inputs"); // name=text
        QTest::addColumn<int>("messages");
        QTest::addColumn<QStringList>("signs"); // name=sentence
        QTest::addColumn<QStringList>("clear");
        KEMVAR_NEW_ROW("no unique solution")
            << QStringLiteral("Command4")
            << QStringList{u"Text13=0.1"_qs, u"Text14=0.3"_qs, u"Text9=-1"_qs,
                           u"Text16=0.3"_qs, u"Text17=0.9"_qs, u"Text25=-2"_qs}
            << 0 << QStringList{u"Text22=精确计算：方程组无唯一解"_qs, u"Text23=精确计算：方程组无唯一解"_qs}
            << QStringList{u"Text24"_qs};
        KEMVAR_NEW_ROW("double root shown as two")
            << QStringLiteral("Command2") << QStringList{u"Text4=1"_qs, u"Text5=0.2"_qs, u"Text6=0.01"_qs} << 0
            << QStringList{u"Text7=精确值 −1/10：两根相等，小数有舍入误差"_qs, u"Text8=精确值 −1/10：两根相等，小数有舍入误差"_qs}
            << QStringList{};
        KEMVAR_NEW_ROW("cancellation")
            << QStringLiteral("Command2") << QStringList{u"Text4=1"_qs, u"Text5=3000000"_qs, u"Text6=1"_qs} << 0
            << QStringList{u"Text7=精确值 −3.33333×10⁻⁷…：小数有舍入误差"_qs} << QStringList{u"Text8"_qs};
        KEMVAR_NEW_ROW("real shown complex")
            << QStringLiteral("Command2") << QStringList{u"Text4=1"_qs, u"Text5=0.21"_qs, u"Text6=441/40000"_qs} << 1
            << QStringList{u"Text7=精确值 −21/200：两根相等，为实数根，并非虚数根"_qs,
                           u"Text8=精确值 −21/200：两根相等，为实数根，并非虚数根"_qs}
            << QStringList{};
        KEMVAR_NEW_ROW("complex shown real")
            << QStringLiteral("Command2")
            << QStringList{u"Text4=1"_qs, u"Text5=0.05"_qs, u"Text6=0.0006250000000000001"_qs} << 0
            << QStringList{u"Text7=精确值 −1/40 + 3.16228×10⁻¹⁰…i：虚数根，并非实数根"_qs,
                           u"Text8=精确值 −1/40 − 3.16228×10⁻¹⁰…i：虚数根，并非实数根"_qs}
            << QStringList{};
        KEMVAR_NEW_ROW("cubic off in its last digits")
            << QStringLiteral("Command3") << QStringList{u"Text10=1"_qs, u"Text11=1E-10"_qs} << 0
            << QStringList{u"Text12=精确值 −1.0000000×10⁻¹⁰…：小数有舍入误差"_qs} << QStringList{};
        KEMVAR_NEW_ROW("ordinary quadratic")
            << QStringLiteral("Command2") << QStringList{u"Text4=1"_qs, u"Text5=-2"_qs, u"Text6=-3"_qs} << 0
            << QStringList{} << QStringList{u"Text7"_qs, u"Text8"_qs};
        KEMVAR_NEW_ROW("ordinary system")
            << QStringLiteral("Command4")
            << QStringList{u"Text13=1"_qs, u"Text14=1"_qs, u"Text9=-3"_qs, u"Text16=1"_qs, u"Text17=-1"_qs, u"Text25=-1"_qs}
            << 0 << QStringList{} << QStringList{u"Text22"_qs, u"Text23"_qs, u"Text24"_qs};
    }

    // The sign is there and says the sentence; the box keeps its text and tells a screen
    // reader the same; the reset takes the signs away.
    void misleadingResults()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, inputs);
        QFETCH(int, messages);
        QFETCH(QStringList, signs);
        QFETCH(QStringList, clear);
        for (const QString& input : inputs)
            type(input.section(u'=', 0, 0), input.section(u'=', 1));
        for (int i = 0; i < messages; ++i)
            watcher_->expect(pressEnter);
        press(button.toLatin1().constData());

        const QString hint = QStringLiteral("按 Ctrl+J 看解题过程");
        for (const QString& expected : signs) {
            const QString name = expected.section(u'=', 0, 0);
            const QString sentence = expected.section(u'=', 1);
            const QAction* shown = sign(name);
            QVERIFY2(shown, qPrintable(name));
            QCOMPARE(shown->toolTip(), sentence);
            QVERIFY(!shown->icon().isNull());
            QCOMPARE(box(name)->accessibleDescription(), sentence);
            QCOMPARE(box(name)->toolTip(), sentence + u'\n' + hint);
            QVERIFY(box(name)->text() != u"0");
        }
        for (const QString& name : clear)
            expectNoSign(name);

        window_->findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
        for (const QString& expected : signs) {
            const QString name = expected.section(u'=', 0, 0);
            expectNoSign(name);
            QCOMPARE(box(name)->accessibleDescription(), QString());
            QCOMPARE(box(name)->toolTip(), hint);
        }
    }

    // A new solve replaces the signs: the same panel with ordinary coefficients has none,
    // and a press that sets no box leaves them as they are.
    void newSolveReplaces()
    {
        type(u"Text4"_qs, u"1"_qs);
        type(u"Text5"_qs, u"0.2"_qs);
        type(u"Text6"_qs, u"0.01"_qs);
        press("Command2");
        QVERIFY(sign(u"Text7"_qs));
        // Another panel's refusal leaves them.
        watcher_->expect(pressEnter);
        press("Command1");
        QVERIFY(sign(u"Text7"_qs));
        type(u"Text6"_qs, u"-3"_qs);
        type(u"Text5"_qs, u"-2"_qs);
        press("Command2");
        expectNoSign(u"Text7"_qs);
        expectNoSign(u"Text8"_qs);
        QCOMPARE(box(u"Text7"_qs)->accessibleDescription(), QStringLiteral("精确值：3"));
    }

    // The check's message is the solver's own, and the boxes with a sign stay in view while
    // it is open.
    void signInViewBesideMessage()
    {
        type(u"Text10"_qs, u"1"_qs);
        type(u"Text11"_qs, u"1E-10"_qs);
        press("Command3");
        QVERIFY(sign(u"Text12"_qs));
        const QRect signedBox(box(u"Text12"_qs)->mapToGlobal(QPoint(0, 0)), box(u"Text12"_qs)->size());
        Message seen;
        QRect covered;
        bool visible = false;
        watcher_->expect([&](QWidget* dialog) {
            seen = readMessage(dialog);
            covered = dialog->geometry();
            visible = sign(u"Text12"_qs) && sign(u"Text12"_qs)->isVisible();
            pressEnter(dialog);
        });
        press("Command8");
        QCOMPARE(seen.text, QStringLiteral("计算正确"));
        QVERIFY(visible);
        QVERIFY2(!covered.intersects(signedBox), qPrintable(QStringLiteral("message at %1,%2").arg(covered.y()).arg(signedBox.y())));
    }

    void partRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        KEMVAR_NEW_ROW("comma") << u"1,5"_qs << u"读作 1；“,5” 未读入"_qs;
        KEMVAR_NEW_ROW("C hex") << u"0x1F"_qs << u"读作 0；“x1F” 未读入"_qs;
        KEMVAR_NEW_ROW("root sign") << u"2√3"_qs << u"读作 2；“√3” 未读入"_qs;
        KEMVAR_NEW_ROW("no number") << u"abc"_qs << u"读作 0；“abc” 未读入"_qs;
        KEMVAR_NEW_ROW("fraction, then more") << u"1/4 x"_qs << u"读作 0.25；“x” 未读入"_qs;
        KEMVAR_NEW_ROW("long paste")
            << u"3 apples and 4 pears in one basket"_qs << u"读作 3；“apples and 4 pears in on…” 未读入"_qs;
        KEMVAR_NEW_ROW("whole") << u" 1 2 "_qs << QString();
        KEMVAR_NEW_ROW("pasted blanks and minus") << u"\u00a0\u2212\u200b5"_qs << QString();
        KEMVAR_NEW_ROW("scientific") << u"3E-6"_qs << QString();
        KEMVAR_NEW_ROW("empty") << QString() << QString();
    }

    // Typed or set, the input box's sign follows its text; a whole text has none.
    void partRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        QLineEdit* input = box(u"Text5"_qs);
        input->setFocus();
        // Key by key, as typed; QTest::keyClicks knows only ASCII.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(signSentence(input), sentence);
        QCOMPARE(input->accessibleDescription(), sentence);
        QCOMPARE(input->text(), text);
        // Fixed, the sign goes.
        input->setText(u"15"_qs);
        QCOMPARE(signSentence(input), QString());
        input->setText(text);
        QCOMPARE(signSentence(input), sentence);
        window_->findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
        QCOMPARE(signSentence(input), QString());
    }

    // «?» written into the first X coefficient is read as 0, and says so.
    void questionMarkIsPartRead()
    {
        type(u"Text14"_qs, u"2"_qs);
        type(u"Text15"_qs, u"1"_qs);
        type(u"Text9"_qs, u"-5"_qs);
        type(u"Text16"_qs, u"1"_qs);
        watcher_->expect(pressEnter);
        press("Command4");
        QCOMPARE(box(u"Text13"_qs)->text(), u"?"_qs);
        QCOMPARE(signSentence(box(u"Text13"_qs)), u"读作 0；“?” 未读入"_qs);
    }

    void hints()
    {
        for (const panels::Panel& panel : panels::kAll) {
            QCOMPARE(button(toQString(panel.solveButton))->toolTip(), u"求解后按 Ctrl+J 看解题过程"_qs);
            QCOMPARE(button(toQString(panel.checkButton))->toolTip(), u"请先求解"_qs);
            for (std::string_view name : panel.results)
                QCOMPARE(box(toQString(name))->toolTip(), u"按 Ctrl+J 看解题过程"_qs);
        }
        // Enabled, the check button needs no hint; disabled by its check, the hint is back.
        type(u"Text1"_qs, u"2"_qs);
        type(u"Text2"_qs, u"-4"_qs);
        press("Command1");
        QCOMPARE(button(u"Command6"_qs)->toolTip(), QString());
        watcher_->expect(pressEnter);
        press("Command6");
        QCOMPARE(button(u"Command6"_qs)->toolTip(), u"请先求解"_qs);
    }

    // Return and keypad Enter press the focused button once, as Space does; no button is a
    // default one, and a key held down does not press again.
    void returnPressesFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        KEMVAR_NEW_ROW("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        KEMVAR_NEW_ROW("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        KEMVAR_NEW_ROW("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void returnPressesFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        type(u"Text1"_qs, u"2"_qs);
        type(u"Text2"_qs, u"-4"_qs);
        QPushButton* solve = button(u"Command1"_qs);
        int clicks = 0;
        connect(solve, &QPushButton::clicked, this, [&] { ++clicks; });
        solve->setFocus();
        const auto k = Qt::Key(key);
        const auto m = Qt::KeyboardModifiers(modifiers);
        QTest::keyPress(solve, k, m);
        QKeyEvent held(QEvent::KeyPress, k, m, key == Qt::Key_Space ? u" "_qs : u"\r"_qs, true);
        QApplication::sendEvent(solve, &held);
        QTest::keyRelease(solve, k, m);
        QCOMPARE(clicks, 1);
        QCOMPARE(box(u"Text3"_qs)->text(), u"2."_qs);
        for (const QPushButton* b : window_->findChildren<QPushButton*>())
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
        // In a box, Return is the box's: nothing is pressed.
        box(u"Text2"_qs)->setFocus();
        QTest::keyClick(box(u"Text2"_qs), k, m);
        QCOMPARE(clicks, 1);
    }

    // Shift+F10 opens a box's context menu as the Menu key does: a result box's with the
    // steps entry, an input box's own.
    void shiftF10OpensContextMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("steps");
        KEMVAR_NEW_ROW("result box") << u"Text3"_qs << true;
        KEMVAR_NEW_ROW("input box") << u"Text1"_qs << false;
    }

    void shiftF10OpensContextMenu()
    {
        QFETCH(QString, name);
        QFETCH(bool, steps);
        QLineEdit* target = box(name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->findChild<QAction*>(QStringLiteral("mnuResultSteps")) != nullptr, steps);
        // Near the box, where its cursor is.
        QVERIFY2(menu->geometry().intersects(target->rect().translated(target->mapToGlobal(QPoint(0, 0))).adjusted(-2, -2, 2, 40)),
                 qPrintable(name));
        menu->close();
    }

    // F10 opens the first menu wherever the focus is.
    void f10OpensMenuBar()
    {
        box(u"Text4"_qs)->setFocus();
        QTest::keyClick(box(u"Text4"_qs), Qt::Key_F10);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->objectName(), u"mnuFile"_qs);
        QCOMPARE(window_->menuBar()->activeAction()->text(), u"控制(&C)"_qs);
        menu->close();
    }
};

} // namespace kemvar::test

QTEST_MAIN(kemvar::test::SignsTest)
#include "signs_test.moc"
