// The exact values that a solve leaves on the result boxes: tool tip, What's This text
// and accessible description, after a solve, a reset, a press that leaves a box alone,
// a solve that sets a box without one, and a check; and fractions typed into the boxes.

#include "app/frmMain.h"
#include "support/window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace kemvar::test {

class ExactValuesTest : public QObject, WindowTest {
    Q_OBJECT

    void type(const char* name, const QString& text) { box(name)->setText(text); }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Answers the message boxes that the next press shows, in order.
    void answerMessages(int count)
    {
        for (int i = 0; i < count; ++i)
            watcher_->expect(pressEnter);
    }

    // All three carry the same text, the tool tip with the way to the steps after it.
    void expectExact(const char* name, const QString& expected)
    {
        QLineEdit* target = box(name);
        const QString hint = QStringLiteral("按 Ctrl+J 看解题过程");
        QCOMPARE(target->toolTip(), expected.isEmpty() ? hint : expected + u'\n' + hint);
        QCOMPARE(target->whatsThis(), expected);
        QCOMPARE(target->accessibleDescription(), expected);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void startsWithout()
    {
        for (const char* name : {"Text3", "Text7", "Text8", "Text12", "Text22", "Text23", "Text24"})
            expectExact(name, QString());
    }

    void solveSetsResetClears()
    {
        type("Text1", QStringLiteral("3"));
        type("Text2", QStringLiteral("1"));
        press("Command1");
        QCOMPARE(box("Text3")->text(), QStringLiteral("-0.333333333333333"));
        expectExact("Text3", QStringLiteral("精确值：-1/3"));

        // Another panel's press leaves the linear box and its value alone.
        type("Text4", QStringLiteral("1"));
        type("Text5", QStringLiteral("-3"));
        type("Text6", QStringLiteral("1"));
        press("Command2");
        expectExact("Text7", QStringLiteral("精确值：(3 + √5)/2"));
        expectExact("Text8", QStringLiteral("精确值：(3 - √5)/2"));
        expectExact("Text3", QStringLiteral("精确值：-1/3"));

        // A check changes nothing here.
        answerMessages(1);
        press("Command6");
        expectExact("Text3", QStringLiteral("精确值：-1/3"));

        window_->findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
        for (const char* name : {"Text3", "Text7", "Text8"})
            expectExact(name, QString());
    }

    void complexRootsAndCubic()
    {
        type("Text4", QStringLiteral("1"));
        type("Text5", QStringLiteral("1"));
        type("Text6", QStringLiteral("1"));
        answerMessages(1); // the roots are complex
        press("Command2");
        expectExact("Text7", QStringLiteral("精确值：(-1 + √3 i)/2"));
        expectExact("Text8", QStringLiteral("精确值：(-1 - √3 i)/2"));

        type("Text10", QStringLiteral("3"));
        type("Text11", QStringLiteral("1"));
        press("Command3");
        expectExact("Text12", QStringLiteral("精确值：∛((-1 + √5)/2) + ∛((-1 - √5)/2)"));
    }

    void solveWithoutValueClears()
    {
        type("Text1", QStringLiteral("2"));
        type("Text2", QStringLiteral("-4"));
        press("Command1");
        expectExact("Text3", QStringLiteral("精确值：2"));
        // Past the size rule: the box is set, but has no exact value.
        type("Text2", QStringLiteral("1E99"));
        press("Command1");
        QCOMPARE(box("Text3")->text().isEmpty(), false);
        expectExact("Text3", QString());

        // A press that sets no result box (a is 0) leaves the value as it was.
        type("Text2", QStringLiteral("-4"));
        press("Command1");
        expectExact("Text3", QStringLiteral("精确值：2"));
        type("Text1", QStringLiteral("0"));
        answerMessages(1);
        press("Command1");
        expectExact("Text3", QStringLiteral("精确值：2"));
    }

    // ½X - 1 = 0 as a textbook writes it: the box reads 1/2, not 1.
    void fractionTyped()
    {
        type("Text1", QStringLiteral("1/2"));
        type("Text2", QStringLiteral("-1"));
        press("Command1");
        QCOMPARE(box("Text3")->text(), QStringLiteral("2."));
        expectExact("Text3", QStringLiteral("精确值：2"));

        // The check reads the boxes the same way.
        QString verdict;
        watcher_->expect([&](QWidget* dialog) {
            verdict = readMessage(dialog).text;
            pressEnter(dialog);
        });
        press("Command6");
        QCOMPARE(verdict, QStringLiteral("计算正确"));
    }

    // Refused like a value out of range: the message, and nothing else but the check button.
    void zeroDenominatorRefused()
    {
        type("Text1", QStringLiteral("2"));
        type("Text2", QStringLiteral("-4"));
        press("Command1");
        answerMessages(1);
        press("Command6");
        QVERIFY(!button("Command6")->isEnabled());

        type("Text1", QStringLiteral("1/0"));
        Message seen;
        watcher_->expect([&](QWidget* dialog) {
            seen = readMessage(dialog);
            pressEnter(dialog);
        });
        press("Command1");
        QCOMPARE(seen.text, QStringLiteral("分母不能为0！"));
        QCOMPARE(seen.icon, int(QMessageBox::Critical));
        QCOMPARE(box("Text1")->text(), QStringLiteral("1/0"));
        QCOMPARE(box("Text3")->text(), QStringLiteral("2."));
        expectExact("Text3", QStringLiteral("精确值：2"));
        QVERIFY(button("Command6")->isEnabled());
    }

    void systemDisagreesWithTheDoubles()
    {
        const std::pair<const char*, const char*> boxes[] = {
            {"Text13", "0.1"}, {"Text14", "0.3"}, {"Text9", "-1"}, {"Text16", "0.3"}, {"Text17", "0.9"}, {"Text25", "-2"},
        };
        for (const auto& [name, text] : boxes)
            type(name, QString::fromUtf8(text));
        press("Command4");
        // The form stays the What's This text; the finding's sentence says it elsewhere.
        for (const char* name : {"Text22", "Text23"}) {
            QCOMPARE(box(name)->whatsThis(), QStringLiteral("精确值：方程组无唯一解"));
            QCOMPARE(box(name)->accessibleDescription(), QStringLiteral("精确计算：方程组无唯一解"));
        }
        // Emptied by a system of two: no value.
        expectExact("Text24", QString());
    }
};

} // namespace kemvar::test

QTEST_MAIN(kemvar::test::ExactValuesTest)
#include "exact_values_test.moc"
