// The About dialog: how it opens over the main window, its texts and version,
// its keys, and that every opening starts afresh.

#include "app/fonts.h"
#include "app/startup.h"
#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/layout.h"
#include "app/version.h"
#include "support/captions.h"
#include "support/window.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kemvar;
using namespace kemvar::test;

namespace {

// Written out here rather than taken from the layout table, so that a slip
// in either shows.
const QStringList kDescriptionLines{
    QStringLiteral("     该程序可用于解决较简单的同元高次方"),
    QStringLiteral("程和多元一次方程组，包括（一元一次方程、"),
    QStringLiteral("一元二次方程、二元一次方程组、三元一次方"),
    QStringLiteral("程组、不完全三次方程等），提供验算功能，"),
    QStringLiteral("保证精度。可作为初、高中数学的重要工具之"),
    QStringLiteral("一，欢迎下载。"),
    QStringLiteral(""),
    QStringLiteral("    该程序支持科学记数法。Eg.3×10^6（3"),
    QStringLiteral("乘10的六次方）记作\"3E+6\"输入(电脑的输出"),
    QStringLiteral("）；3×10^-6（3乘10的负六次方）记作"),
    QStringLiteral("\"3E-6\"输入(或电脑的输出）。 "),
    QStringLiteral(""),
    QStringLiteral("    该程序为2.8版，增设了一元二次方程的"),
    QStringLiteral("虚数解，同时调整了数据的显示模式，使输出"),
    QStringLiteral("更可观。 "),
    QStringLiteral(" "),
};

} // namespace

// Two kinds of test share the main window in window_, which comes from WindowTest. Those about
// opening, keys and closing run a lambda inside withAbout while the dialog is open; the others
// build a frmAbout of their own and inspect it. QObject has to stay the first base, because moc
// requires that under multiple inheritance.
class frmAboutTest : public QObject, WindowTest {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, init and cleanup around every test function and every data row,
    // and the other slots as tests. A slot ending in _data only supplies rows for its namesake.
    void initTestCase();
    void init();
    void cleanup();

    void opensModalOverItsOwner();
    void texts();
    void description();
    void descriptionIsReadOnlyButSelectable();
    void geometry_data();
    void geometry();
    void linesAndColours();
    void keys_data();
    void keys();
    void everyOpeningStartsAfresh();
};

void frmAboutTest::initTestCase()
{
    substituteFonts();
    // As at start: the program's own translation exists only for Traditional
    // Chinese, so the texts below are the source texts in every locale it runs under.
    QVERIFY(!installKemvarTranslation(QLocale()));
}

void frmAboutTest::init()
{
    // A new main window for each test and each row, so the six rows of keys() get six windows and
    // no state passes between them.
    openWindow();
}

void frmAboutTest::cleanup()
{
    closeWindow();
}

void frmAboutTest::opensModalOverItsOwner()
{
    withAbout([this](frmAbout* about) {
        QVERIFY(about->isModal());
        QCOMPARE(QApplication::activeModalWidget(), about);
        QCOMPARE(about->parentWidget(), window_.get());
        QCOMPARE(about->windowTitle(), kAboutCaption);
        // Equal minimum and maximum sizes in the check after this one mean the user cannot resize
        // the dialog.
        QCOMPARE(about->size(), QSize(317, 269));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const Qt::WindowFlags flags = about->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog); // owned: no taskbar entry
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Halving odd sizes can shift a centre by a pixel, so a small offset is allowed: (1,-1)
        // has length 2 and passes, (2,1) has length 3 and fails.
        const QPoint offset = about->frameGeometry().center() - window_->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));

        // The main window takes no input meanwhile.
        auto* text1 = window_->findChild<QLineEdit*>(QStringLiteral("Text1"));
        // The dialog is a child of the main window and has a Text1 too, but that one is a
        // QPlainTextEdit; searching for a QLineEdit picks the main window's own field.
        QTest::keyClicks(window_.get(), QStringLiteral("12"));
        QVERIFY(text1->text().isEmpty());
        QTest::keyClick(about->focusWidget(), Qt::Key_Return);
    });
    // A dialog that was merely hidden would still be found among the children, so an empty list
    // shows it was destroyed.
    QVERIFY(window_->findChildren<frmAbout*>().isEmpty());
}

void frmAboutTest::texts()
{
    // On the stack though it has a parent: it is destroyed at the end of the test, before cleanup,
    // and so leaves the window's child list before the window could delete it.
    frmAbout about(window_.get());
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("简单说明："));
    const auto* slogan = about.findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(slogan->text(), QStringLiteral("欢迎指点     共同提高"));
    QCOMPARE(slogan->font().family(), QStringLiteral("隶书"));
    // pointSizeF keeps the fraction, which pointSize would lose; 15.75 points are 21 pixels at 96
    // dpi.
    QCOMPARE(slogan->font().pointSizeF(), 15.75);
    QVERIFY(slogan->font().bold());
    // font() repeats the family that was asked for, while QFontInfo tells which one was matched,
    // hence a different name here.
    QCOMPARE(QFontInfo(slogan->font()).family(), QStringLiteral("AR PL UKai CN"));
    QCOMPARE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("确定"));

    // One source of truth for the version: the build's numbers.
    const auto* version = about.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QCOMPARE(version->text(), versionLine());
    QCOMPARE(version->text(), QStringLiteral("版本 %1.%2.%3")
                                  .arg(version::kMajor)
                                  .arg(version::kMinor)
                                  .arg(version::kPatch));

    // Walks whatever labels the dialog has, so a label added later is checked without touching
    // this test.
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        QString missing;
        QVERIFY2(drawsWithoutTofu(label->text(), label->font(), &missing),
                 qPrintable(label->objectName() + u' ' + missing));
    }
    // The description is not a QLabel, so the loop above passes it by.
    const auto* text1 = about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QString missing;
    QVERIFY2(drawsWithoutTofu(text1->toPlainText(), text1->font(), &missing), qPrintable(missing));
}

void frmAboutTest::description()
{
    // Kept with CR LF after every line, the last one included.
    const QString raw = toQString(layout::kDescription);
    // Three equal counts together rule out a lone CR or LF: each of the 16 belongs to a CR LF
    // pair.
    QCOMPARE(raw.count(QStringLiteral("\r\n")), 16);
    QCOMPARE(raw.count(u'\r'), 16);
    QCOMPARE(raw.count(u'\n'), 16);
    QVERIFY(raw.endsWith(QStringLiteral("\r\n")));
    // The release in its paragraph is the project's short version.
    QCOMPARE(raw.arg(test::kVersion.section(u'.', 0, 1)), kDescriptionLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // Mixed marks stand as they are: an ASCII parenthesis opens, a full-width one closes.
    QCOMPARE(kDescriptionLines[8].count(u'"'), 2);
    // These checks look at the expected list in this file; the block comparison below ties the
    // dialog to it.
    QVERIFY(kDescriptionLines[8].contains(QStringLiteral("输入(电脑")));
    QCOMPARE(kDescriptionLines[9].front(), QChar(0xFF09));
    QCOMPARE(kDescriptionLines[7].count(QChar(0x00D7)), 1);

    frmAbout about(window_.get());
    const auto* text1 = about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // QPlainTextEdit gives its line breaks back as a single LF, so the raw CR LF text could not
    // match here.
    QCOMPARE(text1->toPlainText(), descriptionForDisplay());
    const QTextDocument* document = text1->document();
    QCOMPARE(document->blockCount(), 17); // 16 lines and the empty one after the last break
    for (int i = 0; i < 16; ++i)
        QCOMPARE(document->findBlockByNumber(i).text(), kDescriptionLines[i]);
    // The list's last entry is one space, so block 15 holds that space and only block 16 is empty.
    QVERIFY(document->lastBlock().text().isEmpty());
}

void frmAboutTest::descriptionIsReadOnlyButSelectable()
{
    frmAbout about(window_.get());
    about.show();
    // Key handling and focus need an active window, not just a visible one.
    QVERIFY(QTest::qWaitForWindowActive(&about));
    auto* text1 = about.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    const QString before = text1->toPlainText();

    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(text1->isReadOnly());
    // Checked apart from isReadOnly, since a read-only edit may still lack keyboard selection.
    QVERIFY(text1->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(text1->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // The text area shows the background; the scroll bar keeps the dialog's palette.
    QCOMPARE(text1->viewport()->grab().toImage().pixelColor(1, 1), QColor(QRgb(layout::kInactiveBorder)));
    QCOMPARE(text1->verticalScrollBar()->palette().color(QPalette::Window), QColor(QRgb(layout::kActiveBorder)));

    // Scrolled to the first line, and there is more below.
    QCOMPARE(text1->verticalScrollBar()->value(), 0);
    // Also a precondition for the Page Down check at the end: without room to scroll, the value
    // would stay 0.
    QVERIFY(text1->verticalScrollBar()->maximum() > 0);

    text1->setFocus();
    // In an editable field with the cursor at the start, these keys would leave "ab" behind and
    // take one character away, so the comparison would fail.
    QTest::keyClicks(text1, QStringLiteral("abc"));
    QTest::keyClick(text1, Qt::Key_Delete);
    QTest::keyClick(text1, Qt::Key_Backspace);
    QCOMPARE(text1->toPlainText(), before);

    QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
    // Lengths are compared, not strings: selectedText marks a line break with U+2029 where
    // toPlainText has LF, one character each.
    QCOMPARE(text1->textCursor().selectedText().size(), before.size());
    QTest::keyClick(text1, Qt::Key_PageDown);
    QVERIFY(text1->verticalScrollBar()->value() > 0);
}

void frmAboutTest::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    for (const layout::Control& row : layout::kAboutControls)
        KEMVAR_NEW_ROW(row.name.data()) << toQString(row.name) << QRect(row.left, row.top, row.width, row.height);
}

void frmAboutTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    frmAbout about(window_.get());
    // geometry() is relative to the parent, so the numbers only hold for direct children of the
    // dialog.
    QWidget* widget = about.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    // 15 twips make a pixel at 96 dpi (1440 / 96), so 3975 twips become 265 pixels. The expected
    // side comes from the layout table, and a wrong entry there could pass; the literal rectangles
    // below do not depend on it.
    QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));

    // And a few by hand.
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("Text1"))->geometry(), QRect(24, 24, 265, 73));
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("cmdOK"))->geometry(), QRect(256, 192, 41, 61));
    QCOMPARE(about.findChild<QWidget*>(QStringLiteral("lblVersion"))->geometry(), QRect(16, 248, 73, 15));
}

void frmAboutTest::linesAndColours()
{
    frmAbout about(window_.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(about.autoFillBackground());
    QCOMPARE(about.palette().color(QPalette::Window), QColor(QRgb(layout::kActiveBorder)));
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("Label8"))->autoFillBackground());
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label8"))->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));
    // Without a fill of their own, these two let the dialog's colour show through, unlike Label8.
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("Label2"))->autoFillBackground());
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("lblVersion"))->autoFillBackground());

    QCOMPARE(pixelLine(layout::kAboutLines[0]), QLine(16, 160, 296, 160));
    QCOMPARE(pixelLine(layout::kAboutLines[1]), QLine(16, 240, 240, 240));
    const QImage pixels = about.grab().toImage();
    // Both end points are drawn: 296 - 16 + 1 = 281 pixels, and 240 - 16 + 1 = 225 for the second
    // line. A full count means no gaps.
    QCOMPARE(inkPixels(pixels, QRect(16, 160, 281, 1)), 281);
    QCOMPARE(inkPixels(pixels, QRect(16, 240, 225, 1)), 225);
    // The 20 rows right under the first line stay empty, so it is one pixel thick.
    QCOMPARE(inkPixels(pixels, QRect(16, 161, 281, 20)), 0);
    QCOMPARE(pixels.pixelColor(8, 150), QColor(QRgb(layout::kActiveBorder)));
}

void frmAboutTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("how");
    KEMVAR_NEW_ROW("Enter on cmdOK") << QStringLiteral("cmdOK") << QStringLiteral("enter");
    KEMVAR_NEW_ROW("Enter in Text1") << QStringLiteral("Text1") << QStringLiteral("enter");
    KEMVAR_NEW_ROW("Esc on cmdOK") << QStringLiteral("cmdOK") << QStringLiteral("escape");
    KEMVAR_NEW_ROW("Esc in Text1") << QStringLiteral("Text1") << QStringLiteral("escape");
    KEMVAR_NEW_ROW("Space on cmdOK") << QStringLiteral("cmdOK") << QStringLiteral("space");
    // "close" has no branch of its own in keys(); it falls to the last else, which calls close()
    // whatever has the focus.
    KEMVAR_NEW_ROW("close box") << QStringLiteral("Text1") << QStringLiteral("close");
}

void frmAboutTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(QString, how);
    // A failed check inside the lambda returns from the lambda only. These start values then
    // survive and make the checks after it fail as well.
    int clicks = -1;
    QString textAfter;
    bool closed = false;
    withAbout([&](frmAbout* about) {
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* text1 = about->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        // QDialog passes Enter from another widget to the default button, which the row "Enter in
        // Text1" relies on.
        QVERIFY(ok->isDefault());
        // Only cmdOK and Text1 take the focus, in that order.
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text1);
        // Tab has to leave the text field; coming straight back to cmdOK shows that the cycle has
        // just two stops.
        QTest::keyClick(text1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);

        about->findChild<QWidget*>(focus)->setFocus();
        QSignalSpy clicked(ok, &QPushButton::clicked);
        QWidget* target = QApplication::focusWidget();
        if (how == QLatin1String("enter"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(target, Qt::Key_Escape);
        else if (how == QLatin1String("space"))
            QTest::keyClick(target, Qt::Key_Space);
        else
            about->close();
        // Read while the dialog still exists: the spy ends with the lambda, and button and text
        // field go with the dialog.
        clicks = static_cast<int>(clicked.size());
        textAfter = text1->toPlainText();
        closed = !about->isVisible();
    });
    QVERIFY(closed);
    // Each way out, Esc and the close box included, must run through one click of cmdOK. Closing
    // around the button would give 0, triggering it twice 2.
    QCOMPARE(clicks, 1);
    QCOMPARE(textAfter, descriptionForDisplay());
}

void frmAboutTest::everyOpeningStartsAfresh()
{
    // QPointer turns null when its object is destroyed, which a plain pointer would not show.
    QPointer<frmAbout> first;
    withAbout([&](frmAbout* about) {
        first = about;
        auto* text1 = about->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        text1->setFocus();
        text1->selectAll();
        text1->verticalScrollBar()->setValue(text1->verticalScrollBar()->maximum());
        // Makes sure the position really moved; otherwise finding 0 in the second opening would
        // prove nothing.
        QVERIFY(text1->verticalScrollBar()->value() > 0);
        QTest::keyClick(text1, Qt::Key_Escape);
    });
    QVERIFY(first.isNull());

    withAbout([&](frmAbout* about) {
        auto* text1 = about->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        // Scroll position, selection and focus were all changed in the first opening, and each
        // must be back at its start.
        QCOMPARE(text1->verticalScrollBar()->value(), 0);
        QVERIFY(!text1->textCursor().hasSelection());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), versionLine());
        QTest::keyClick(about->focusWidget(), Qt::Key_Return);
    });
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(frmAboutTest)
#include "frmAbout_test.moc"
