// The main window on the offscreen platform: layout, start state, routing of
// button presses, the order in which effects are carried out, reset, exit,
// shortcuts inside boxes, and the print service.

#include "app/fonts.h"
#include "app/startup.h"
#include "app/controls.h"
#include "app/frmMain.h"
#include "app/layout.h"
#include "support/captions.h"
#include "support/window.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <array>
#include <memory>

using namespace kemvar;
using namespace kemvar::test;

namespace {

// The built-in subset of AR PL UMing CN, and the full face for the rest.
const QString kSong = QStringLiteral("Kemvar Song");
const QString kFullSong = QStringLiteral("AR PL UMing CN");

// Written out here rather than taken from the layout table, so that a wrong
// table is caught.
const QStringList kTabOrder{
    QStringLiteral("Text1"),    QStringLiteral("Text2"),  QStringLiteral("Command1"), QStringLiteral("Text3"),
    QStringLiteral("Command6"), QStringLiteral("Text4"),  QStringLiteral("Text5"),    QStringLiteral("Text6"),
    QStringLiteral("Command2"), QStringLiteral("Text7"),  QStringLiteral("Text8"),    QStringLiteral("Command7"),
    QStringLiteral("Text10"),   QStringLiteral("Text11"), QStringLiteral("Command3"), QStringLiteral("Text12"),
    QStringLiteral("Command8"), QStringLiteral("Text13"), QStringLiteral("Text14"),   QStringLiteral("Text15"),
    QStringLiteral("Text9"),    QStringLiteral("Text16"), QStringLiteral("Text17"),   QStringLiteral("Text18"),
    QStringLiteral("Text25"),   QStringLiteral("Text19"), QStringLiteral("Text20"),   QStringLiteral("Text21"),
    QStringLiteral("Text26"),   QStringLiteral("Command4"), QStringLiteral("Command5"), QStringLiteral("Text22"),
    QStringLiteral("Text23"),   QStringLiteral("Text24"),
};

// The order is part of the data: resetEmptiesBoxesOnly compares it, followed by kResultBoxes, with
// the order in which a reset changes the boxes. It is neither the tab order nor the numeric order,
// so don't sort it.
const QStringList kInputBoxes{
    QStringLiteral("Text9"),  QStringLiteral("Text25"), QStringLiteral("Text26"), QStringLiteral("Text1"),
    QStringLiteral("Text2"),  QStringLiteral("Text4"),  QStringLiteral("Text5"),  QStringLiteral("Text6"),
    QStringLiteral("Text10"), QStringLiteral("Text11"), QStringLiteral("Text13"), QStringLiteral("Text14"),
    QStringLiteral("Text15"), QStringLiteral("Text16"), QStringLiteral("Text17"), QStringLiteral("Text18"),
    QStringLiteral("Text19"), QStringLiteral("Text20"), QStringLiteral("Text21"),
};
// These start at "0" and are read-only. Text23 stands before Text22 because the reset reaches them
// in that order.
const QStringList kResultBoxes{
    QStringLiteral("Text3"),  QStringLiteral("Text7"),  QStringLiteral("Text8"),  QStringLiteral("Text12"),
    QStringLiteral("Text23"), QStringLiteral("Text22"), QStringLiteral("Text24"),
};
// Disabled at start. A test that presses one needs it enabled first, through a solve press, an
// enable effect or setEnabled, because a click on a disabled button does nothing.
const QStringList kCheckButtons{
    QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"), QStringLiteral("Command8"),
};

using Inputs = QMap<QString, QString>;

// Which operation each button runs, on which boxes, in which order.
Effects expectedEffects(const QString& button, const frmMain& window)
{
    // Reads the box as it is at this moment, so expectedEffects must be called just before the
    // press it predicts. The name must belong to an existing box, since the result of findChild is
    // dereferenced unchecked.
    const auto text = [&](const char* name) {
        return window.findChild<QLineEdit*>(QLatin1String(name))->text().toStdString();
    };
    if (button == QLatin1String("Command1"))
        return solveLinear(text("Text1"), text("Text2"));
    if (button == QLatin1String("Command6"))
        return checkLinear(text("Text1"), text("Text2"));
    if (button == QLatin1String("Command2"))
        return solveQuadratic(text("Text4"), text("Text5"), text("Text6"));
    if (button == QLatin1String("Command7"))
        return checkQuadratic(text("Text4"), text("Text5"), text("Text6"));
    if (button == QLatin1String("Command3"))
        return solveCubic(text("Text10"), text("Text11"));
    if (button == QLatin1String("Command8"))
        return checkCubic(text("Text10"), text("Text11"));
    // Three equations of four texts each: the coefficients of the three unknowns, then the
    // constant, which sits in Text9, Text25 and Text26. With 1, 1, empty, -3 the first equation
    // reads X + Y - 3 = 0.
    const std::array<std::string, 12> texts{
        text("Text13"), text("Text14"), text("Text15"), text("Text9"),  text("Text16"), text("Text17"),
        text("Text18"), text("Text25"), text("Text19"), text("Text20"), text("Text21"), text("Text26"),
    };
    // The strings stay in the named array above, so that elements which merely refer to them would
    // remain valid throughout the call below.
    SystemTexts views;
    std::copy(texts.begin(), texts.end(), views.begin());
    // Command5 has no test of its own: a name that matched nothing above, a misspelt one included,
    // ends up as the system check.
    return button == QLatin1String("Command4") ? solveSystem(views) : checkSystem(views);
}

// Used in failure messages, to show the whole list of effects next to the state that differed.
QString describe(const Effects& effects)
{
    return QString::fromStdString(toString(effects));
}

} // namespace

// QtTest runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the one it is named after. The window and the dialog watcher come from WindowTest.
// QObject has to stay the first base, as moc requires.
class frmMainTest : public QObject, WindowTest {
    Q_OBJECT

private:
    // Looks at direct children of the central widget only, so parts nested inside a control are
    // not found. Gives null when there is no such name or when the widget is not a T; the default
    // T accepts a control of any class.
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return window_->centralWidget()->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    QPushButton* button(const QString& name) const { return control<QPushButton>(name); }
    // The height of one printed line, and so the step by which the print position moves down.
    int lineHeight() const { return QFontMetrics(window_->font()).height(); }
    // The picture holds the boxes, buttons and labels as well as the printed text. Tests of
    // printing therefore look mostly at the 16 pixels at the left edge, where no control stands.
    QImage surfacePixels() const { return window_->centralWidget()->grab().toImage(); }

    // Carries out `effects` as the window does after a button press (or
    // presses `buttonName` when given), answering every message box, and
    // checks that each effect happened in its turn: at every message box the
    // window shows what the effects before it made, and at the end all of them.
    void verifyCarriedOut(const Effects& effects, const QString& buttonName = {});

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainCreatesAndShowsTheWindow();
    void startState();
    void windowFrame();
    void geometry_data();
    void geometry();
    void geometryAgainstNumbers();
    void braceLines();
    void resizingMovesOnlyTheStatusBar();
    void fontsAndColours_data();
    void fontsAndColours();
    void boldTextHasThickerStems_data();
    void boldTextHasThickerStems();
    void chineseFallsBackToTheSongFace_data();
    void chineseFallsBackToTheSongFace();
    void latinKeepsTheDefaultFace();
    void windowTextsAreInTheBuiltInFace();
    void accessibleNames();
    void menu();
    void statusBar();
    void tabOrder();

    void effectsAreCarriedOutInOrder();
    void messageBoxes_data();
    void messageBoxes();
    void routing_data();
    void routing();
    void resetEmptiesBoxesOnly();
    void shortcutsActInsideBoxes_data();
    void shortcutsActInsideBoxes();
    void exitClosesTheWindow();
    void aboutFromTheMenu();

    void printMovesDownOneLineEachTime();
    void printedTextIsWipedWhereADialogStood();
    void minimisingWipesPrintedText();
    void boxesCoverPrintedTextLabelsDoNot();
};

void frmMainTest::initTestCase()
{
    // Runs once, ahead of the first init(), so that each test window is made with the
    // substitutions already in place.
    substituteFonts();
    // As at start: the program's own translation exists only for Traditional
    // Chinese, so the texts below are the source texts in every locale it runs under.
    QVERIFY(!installKemvarTranslation(QLocale()));
}

void frmMainTest::init()
{
    // Called before each test function and again before each data row, so no row sees texts,
    // enabled buttons or printed lines left by another.
    openWindow();
}

void frmMainTest::cleanup()
{
    // QtTest calls this after a failed test too, so a failure does not leave its window behind for
    // the next one.
    closeWindow();
}

void frmMainTest::verifyCarriedOut(const Effects& effects, const QString& buttonName)
{
    // The model: the window as it is now, with the effects applied one by one.
    WindowState model = WindowState::of(*window_);
    // The two state lists are matched by index: what the model says at the nth message, and what
    // the window showed when the nth box was up.
    QList<WindowState> expectedAtMessages;
    QList<WindowState> seenAtMessages;
    QList<Message> messages;
    for (const Effect& effect : effects) {
        // The copy is taken before apply, so it contains what precedes the message and nothing
        // that follows it. In effectsAreCarriedOutInOrder, Text3 must read "first" when message
        // "one" is up, although "second" comes right after.
        if (effect.kind == Effect::Kind::Message) {
            expectedAtMessages << model;
            // The handlers are queued before anything runs, because a message box holds up
            // carryOut or the click until it is closed; nothing after that call could answer it.
            // They write to the locals above by reference, so they must all have run before this
            // function returns.
            watcher_->expect([&, this](QWidget* dialog) {
                messages << readMessage(dialog);
                seenAtMessages << WindowState::of(*window_);
                pressEnter(dialog);
            });
        }
        // The line height lets the model advance its print position as the window does.
        model.apply(effect, lineHeight());
    }

    // Without a name the window is handed the list itself. With a name the window has to work out
    // its own effects from the press, and the list is only the prediction it is compared with.
    if (buttonName.isEmpty())
        window_->carryOut(effects);
    else
        QTest::mouseClick(button(buttonName), Qt::LeftButton);

    // A handler still waiting means that fewer boxes came up than the list has messages. The sizes
    // are compared next, so that the indexing below stays in range.
    QCOMPARE(watcher_->waiting(), 0);
    QCOMPARE(messages.size(), expectedAtMessages.size());
    // Counts messages only, while the loop walks over all effects; it moves on just after a
    // message has been compared.
    int next = 0;
    for (const Effect& effect : effects) {
        if (effect.kind != Effect::Kind::Message)
            continue;
        const Message& message = messages.at(next);
        QCOMPARE(message.text, QString::fromStdString(effect.text));
        QCOMPARE(message.caption, kMessageCaption);
        const WindowState& seen = seenAtMessages.at(next);
        // Catches effects that are right in sum but wrong in time, such as a text set before the
        // box was closed instead of after.
        QVERIFY2(seen == expectedAtMessages.at(next),
                 qPrintable(QStringLiteral("while message %1 was up: %2\neffects:\n%3")
                                .arg(next)
                                .arg(seen.differences(expectedAtMessages.at(next)), describe(effects))));
        ++next;
    }
    // Covers the effects after the last message, and the whole list when it contains no message.
    const WindowState after = WindowState::of(*window_);
    QVERIFY2(after == model, qPrintable(QStringLiteral("afterwards: %1\neffects:\n%2")
                                            .arg(after.differences(model), describe(effects))));
}

void frmMainTest::mainCreatesAndShowsTheWindow()
{
    // Main() hands back no window, so the new one is looked for among the top-level widgets. The
    // window opened by init() is there too and has to be left out.
    Main();
    frmMain* started = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<frmMain*>(widget); candidate && candidate != window_.get())
            started = candidate;
    }
    QVERIFY(started);
    QVERIFY(started->isVisible());
    QVERIFY(!started->isModal());
    QVERIFY(started->testAttribute(Qt::WA_DeleteOnClose));
    // A guarded pointer, which turns null when the object is destroyed. Deletion on close happens
    // later, from the event loop, so the test waits for it rather than checking at once.
    const QPointer<frmMain> alive(started);
    started->close();
    QTRY_VERIFY(alive.isNull());
}

void frmMainTest::startState()
{
    for (const QString& name : kInputBoxes) {
        QVERIFY2(box(name)->text().isEmpty(), qPrintable(name));
        QVERIFY2(!box(name)->isReadOnly(), qPrintable(name));
    }
    for (const QString& name : kResultBoxes) {
        QCOMPARE(box(name)->text(), QStringLiteral("0"));
        QVERIFY2(box(name)->isReadOnly(), qPrintable(name));
    }
    // 19 input boxes and 7 result boxes. Together with the count of 26 line edits in
    // geometryAgainstNumbers this shows that neither list has lost a name.
    QCOMPARE(kInputBoxes.size() + kResultBoxes.size(), 26);
    for (const QString& name : kCheckButtons)
        QVERIFY2(!button(name)->isEnabled(), qPrintable(name));
    for (const char* name : {"Command1", "Command2", "Command3", "Command4"})
        QVERIFY(button(QLatin1String(name))->isEnabled());
    // The first stop of the tab order has the focus as soon as the window opens.
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("Text1")));
    QCOMPARE(window_->printPosition(), QPoint(0, 0));

    // No default button: Enter in a box presses nothing.
    for (QPushButton* each : window_->findChildren<QPushButton*>()) {
        // The two properties are separate in Qt: a button may be no default now and still become
        // one on receiving the focus, so both must be off.
        QVERIFY(!each->isDefault());
        QVERIFY(!each->autoDefault());
    }
    const QPointer<QLineEdit> text3 = box(QStringLiteral("Text3"));
    QTest::keyClick(box(QStringLiteral("Text1")), Qt::Key_Return);
    QCOMPARE(text3->text(), QStringLiteral("0"));
}

void frmMainTest::windowFrame()
{
    QCOMPARE(window_->windowTitle(), kWindowCaption);
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    // A sizable border.
    QVERIFY(window_->minimumWidth() < 100);
    // With minimum and maximum this far apart, the size is not fixed even though the maximise
    // button is absent.
    QVERIFY(window_->maximumWidth() > 10000);

    const QIcon icon = window_->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));

    const QPoint screenCentre = window_->screen()->availableGeometry().center();
    // The two pixels of slack are for rounding: the centre of a rectangle with an even side falls
    // between pixels, in each direction and for both window and screen.
    QVERIFY2((window_->frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window centre %1,%2")
                            .arg(window_->frameGeometry().center().x())
                            .arg(window_->frameGeometry().center().y())));

    // The client area below the menu bar is 6060 x 6930 twips.
    const int menuHeight = window_->menuBar()->height();
    // The height of the menu bar depends on font and style, so it is measured and the other
    // positions are worked out from it.
    QVERIFY(menuHeight > 10);
    // At 15 twips to the pixel, 6060 / 15 = 404 and 6930 / 15 = 462. The 462 are made up of 444
    // for the central widget and 18 for the status bar.
    QCOMPARE(window_->size(), QSize(404, menuHeight + 462));
    QCOMPARE(window_->menuBar()->geometry(), QRect(0, 0, 404, menuHeight));
    QCOMPARE(window_->centralWidget()->geometry(), QRect(0, menuHeight, 404, 444));
    QCOMPARE(window_->statusBar()->geometry(), QRect(0, menuHeight + 444, 404, 18));
}

// One row for each entry of the table, tagged with the control's name, so that a failure says
// which control is misplaced.
void frmMainTest::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    for (const layout::Control& row : layout::kMainControls)
        KEMVAR_NEW_ROW(row.name.data()) << toQString(row.name) << QRect(row.left, row.top, row.width, row.height);
}

void frmMainTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QWidget* widget = control(name);
    QVERIFY(widget);
    // Each measure must be a whole number of pixels, so that the division below loses nothing. A
    // left edge of 240 twips gives 16 pixels; 250 would be cut to 16 as well and hide the slip.
    for (int measure : {twips.x(), twips.y(), twips.width(), twips.height()})
        QCOMPARE(measure % 15, 0);
    QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QVERIFY(widget->isVisible());
}

void frmMainTest::geometryAgainstNumbers()
{
    // A few controls by hand, so that a slip in the table shows.
    QCOMPARE(control(QStringLiteral("Label1_0"))->geometry(), QRect(16, 8, 121, 17));
    QCOMPARE(control(QStringLiteral("Text1"))->geometry(), QRect(144, 8, 49, 18));
    QCOMPARE(control(QStringLiteral("Command6"))->geometry(), QRect(336, 32, 41, 17));
    QCOMPARE(control(QStringLiteral("Label4_0"))->geometry(), QRect(200, 72, 9, 17));
    QCOMPARE(control(QStringLiteral("Command2"))->geometry(), QRect(16, 104, 41, 41));
    QCOMPARE(control(QStringLiteral("Text8"))->geometry(), QRect(56, 128, 281, 18));
    QCOMPARE(control(QStringLiteral("Text11"))->geometry(), QRect(248, 176, 49, 18));
    QCOMPARE(control(QStringLiteral("Label3_1"))->geometry(), QRect(264, 272, 25, 17));
    QCOMPARE(control(QStringLiteral("Text26"))->geometry(), QRect(288, 320, 49, 18));
    QCOMPARE(control(QStringLiteral("Label2_16"))->geometry(), QRect(48, 376, 25, 25));
    QCOMPARE(control(QStringLiteral("Text24"))->geometry(), QRect(72, 400, 193, 18));
    QCOMPARE(control(QStringLiteral("Command5"))->geometry(), QRect(280, 392, 97, 25));
    // 26 line edits, 8 buttons and 34 labels make 68, so the table and the window agree in number
    // and the table holds no other class of control.
    QCOMPARE(layout::kMainControls.size(), std::size_t(68));
    QCOMPARE(window_->centralWidget()->findChildren<QLineEdit*>().size(), 26);
    QCOMPARE(window_->centralWidget()->findChildren<QPushButton*>().size(), 8);
    QCOMPARE(window_->centralWidget()->findChildren<QLabel*>().size(), 34);
}

void frmMainTest::braceLines()
{
    QCOMPARE(layout::kMainLines.size(), std::size_t(12));
    // The direction counts too: two QLine values are equal only if their start points and their
    // end points agree, so a line with its ends swapped fails. This one rises 8 pixels over 8,
    // from (40, 280) to (48, 272).
    QCOMPARE(pixelLine(layout::kMainLines[0]), QLine(40, 280, 48, 272)); // Line2(0), upper hook
    QCOMPARE(pixelLine(layout::kMainLines[3]), QLine(40, 312, 32, 304)); // Line6(2), from the tip
    QCOMPARE(pixelLine(layout::kMainLines[11]), QLine(40, 408, 48, 416)); // Line4(1), lower hook

    const QImage pixels = surfacePixels();
    for (const layout::Line& line : layout::kMainLines) {
        const QLine onScreen = pixelLine(line);
        // Both ends and the middle are sampled, each as a rectangle of one pixel, so a count of 1
        // means that very pixel is inked. For the first line the middle is (44, 276), exactly on
        // the diagonal.
        for (QPoint point : {onScreen.p1(), onScreen.center(), onScreen.p2()})
            QVERIFY2(inkPixels(pixels, QRect(point, QSize(1, 1))) == 1, line.name.data());
    }
    // Nothing else is drawn left of the panels.
    QCOMPARE(inkPixels(pixels, QRect(0, 0, 16, 444)), 0);
}

void frmMainTest::resizingMovesOnlyTheStatusBar()
{
    // Keyed by object name, which works because the children are told apart by name.
    QMap<QString, QRect> before;
    for (QWidget* child : window_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before[child->objectName()] = child->geometry();
    const int menuHeight = window_->menuBar()->height();

    // Larger than at start, then too small for the controls, then back to the starting size; the
    // controls may neither stretch, nor be squeezed, nor drift on the way.
    for (QSize size : {QSize(520, 600), QSize(200, 150), QSize(404, menuHeight + 462)}) {
        window_->resize(size);
        // A resize may take effect only after events have been processed, hence the waiting
        // comparison.
        QTRY_COMPARE(window_->size(), size);
        for (QWidget* child : window_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QCOMPARE(child->geometry(), before[child->objectName()]);
        // The bar keeps its 18 pixels at the bottom edge and follows the full width. For 520 x 600
        // that is y = 582 and width 520.
        QCOMPARE(window_->statusBar()->geometry(), QRect(0, size.height() - 18, size.width(), 18));
    }
}

void frmMainTest::fontsAndColours_data()
{
    // The row carries an index rather than copied values, because the test needs the whole table
    // entry: font, text, kind and colours.
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < layout::kMainControls.size(); ++i)
        KEMVAR_NEW_ROW(layout::kMainControls[i].name.data()) << int(i);
}

void frmMainTest::fontsAndColours()
{
    QFETCH(int, row);
    const layout::Control& entry = layout::kMainControls[std::size_t(row)];
    QWidget* widget = control(toQString(entry.name));
    const QFont font = widget->font();
    if (entry.font.face == layout::Face::Song) {
        // QFont reports the family that was asked for, whether or not it is installed. What is
        // really used is asked of QFontInfo below.
        QCOMPARE(font.family(), QStringLiteral("宋体"));
        QCOMPARE(font.pointSizeF(), entry.font.points);
        QCOMPARE(font.bold(), entry.font.bold);
        // Where 宋体 itself is missing, the Song face stands in, same size and weight.
        const QFontInfo resolved(font);
        QCOMPARE(resolved.family(), kSong);
        QCOMPARE(resolved.pointSizeF(), entry.font.points);
        QCOMPARE(resolved.bold(), entry.font.bold);
        // Digits and Latin letters too, not only the Chinese.
        const QStringList faces = drawingFaces(toQString(entry.text) + QStringLiteral("0123456789.-+E"), font);
        // Exactly one face may take part. The names are compared in lower case because that is how
        // drawingFaces gives them.
        QCOMPARE(faces, QStringList{resolved.family().toLower()});
    } else {
        // An entry without the Song face must have the default font for its class, which means no
        // font of its own has been set.
        QCOMPARE(font, QApplication::font(widget));
    }
    // The three classes have no common way to read their text. What is neither label nor button is
    // taken to be a line edit, so a new class in the table needs a branch here.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* pushButton = qobject_cast<QPushButton*>(widget))
        text = pushButton->text();
    else
        text = qobject_cast<QLineEdit*>(widget)->text();
    QCOMPARE(text, toQString(entry.text));
    QString missing;
    // The number characters are added because a box comes to hold numbers that its start text does
    // not show, such as "-0.5".
    QVERIFY2(drawsWithoutTofu(text + QStringLiteral("0123456789.-+E"), font, &missing), qPrintable(missing));

    const QPalette palette = widget->palette();
    // Buttons have no colours of their own to compare and fall through to the default case.
    switch (entry.kind) {
    case layout::Kind::Label:
        QVERIFY(!widget->autoFillBackground());
        QCOMPARE(qobject_cast<QLabel*>(widget)->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // kNoColour marks a label that keeps the application's text colour; the other labels must
        // have precisely the colour in the table.
        if (entry.textColour != layout::kNoColour)
            QCOMPARE(palette.color(QPalette::WindowText), QColor(QRgb(entry.textColour)));
        else
            QCOMPARE(palette.color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        break;
    case layout::Kind::InputBox:
        // The table holds plain RGB values. The QColor constructor for QRgb ignores the alpha part
        // and gives an opaque colour, so 0xE0E0E0 compares equal to an opaque grey.
        QCOMPARE(palette.color(QPalette::Base), QColor(QRgb(entry.background)));
        QVERIFY(entry.background == 0xE0E0E0 || entry.background == 0xC0C0C0);
        break;
    case layout::Kind::ResultBox:
        // Read-only, yet drawn in full black, and told apart from an input box by the background
        // alone.
        QCOMPARE(palette.color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(palette.color(QPalette::Base), QColor(QRgb(layout::kInactiveBorder)));
        break;
    default:
        break;
    }
}

void frmMainTest::boldTextHasThickerStems_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < layout::kMainControls.size(); ++i) {
        // Only bold entries in the Song face become rows; for the others there is no bold stem to
        // compare.
        const layout::Font& font = layout::kMainControls[i].font;
        if (font.face == layout::Face::Song && font.bold)
            KEMVAR_NEW_ROW(layout::kMainControls[i].name.data()) << int(i);
    }
}

// The Song face is a light one: emboldened thinly it keeps the one-pixel stems
// of its regular weight, and bold boxes and labels look regular.
void frmMainTest::boldTextHasThickerStems()
{
    QFETCH(int, row);
    QWidget* widget = control(toQString(layout::kMainControls[std::size_t(row)].name));
    const QFont bold = widget->font();
    // A copy that differs in weight alone, so that size and face cannot account for a difference
    // in the stems.
    QFont regular = bold;
    regular.setBold(false);
    for (const QChar digit : {u'0', u'1'}) {
        const int boldStem = stemWidth(bold, digit);
        const int regularStem = stemWidth(regular, digit);
        // Strictly wider, in whole pixels: 1 against 1 fails, 2 against 1 passes.
        QVERIFY2(boldStem > regularStem, qPrintable(QStringLiteral("%1: bold stem %2 px, regular %3 px")
                                                        .arg(digit)
                                                        .arg(boldStem)
                                                        .arg(regularStem)));
    }
}

void frmMainTest::chineseFallsBackToTheSongFace_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("faces"); // the faces that may draw it
    // Lower case, to match the names that drawingFaces returns. The widget column only lends its
    // font; the text is never put into that widget.
    const QString song = kSong.toLower();
    const QString full = kFullSong.toLower();
    // The default font has no Chinese: the Song face, never the brush face
    // that fontconfig would pick.
    KEMVAR_NEW_ROW("default font, window text") << "Command6" << "验算控制帮助状态" << QStringList{song};
    KEMVAR_NEW_ROW("default font, message") << "Command6" << "两直线平行，方程组无解！" << QStringList{song};
    // Characters outside the subset, as a user may type or paste them.
    KEMVAR_NEW_ROW("default font, typed") << "Command6" << "龍鳳" << QStringList{full};
    KEMVAR_NEW_ROW("Song box, typed") << "Text1" << "龍鳳" << QStringList{full};
    KEMVAR_NEW_ROW("Song box, mixed") << "Text3" << "1龍X" << QStringList{song, full};
}

void frmMainTest::chineseFallsBackToTheSongFace()
{
    QFETCH(QString, widget);
    QFETCH(QString, text);
    QFETCH(QStringList, faces);
    const QFont font = control(widget)->font();
    QString missing;
    QVERIFY2(drawsWithoutTofu(text, font, &missing), qPrintable(missing));
    const QStringList drawn = drawingFaces(text, font);
    // Each face that was used must be among those allowed, but not each allowed face has to be
    // used. In the mixed row, "1" and "X" may come from the subset while only the Chinese
    // character needs the full face.
    for (const QString& face : drawn)
        QVERIFY2(faces.contains(face), qPrintable(drawn.join(u',')));
}

// Only the Chinese falls back: menus and the status bar keep the default
// face for Latin letters and digits.
void frmMainTest::latinKeepsTheDefaultFace()
{
    // A date, a time and a caption with a shortcut mark, the sort of text found in menus and the
    // status bar. The default face has a different name from system to system, so the test only
    // rules out the two Song faces.
    const QStringList drawn = drawingFaces(QStringLiteral("22 Dec 2026 03:52 (&C)"), QApplication::font());
    QVERIFY2(!drawn.contains(kSong.toLower()) && !drawn.contains(kFullSong.toLower()), qPrintable(drawn.join(u',')));
}

// The subset is cut from the string literals of the sources at build time;
// this catches a text that reaches the window some other way.
void frmMainTest::windowTextsAreInTheBuiltInFace()
{
    // Gathers the texts from the live window where it has them, and from the layout tables for the
    // controls. The About dialog is not open here, so its texts can come only from its table.
    QStringList texts{window_->windowTitle(), window_->findChild<QLabel*>(QStringLiteral("sbState"))->text()};
    for (const layout::Control& entry : layout::kMainControls)
        texts << toQString(entry.text);
    for (const layout::Control& entry : layout::kAboutControls)
        texts << toQString(entry.text);
    texts << toQString(layout::kDescription);
    // Takes each menu title and the items below it. A separator adds an empty text, which does no
    // harm in the loop over characters.
    for (const QAction* menu : window_->menuBar()->actions()) {
        texts << menu->text();
        for (const QAction* item : menu->menu()->actions())
            texts << item->text();
    }
    QString missing;
    for (const QString& text : std::as_const(texts)) {
        for (const QChar c : text) {
            // Characters below 0x20, such as line breaks, have no glyph and are skipped. Asking
            // for the Song face directly exposes a fallback: another face is then reported for
            // that character. Each missing character is gathered once, so a single failure lists
            // them all.
            if (c.unicode() >= 0x20 && !drawingFaces(c, QFont(kSong)).contains(kSong.toLower()) && !missing.contains(c))
                missing += c;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void frmMainTest::accessibleNames()
{
    QCOMPARE(box(QStringLiteral("Text1"))->accessibleName(), QStringLiteral("一元一次方程 系数 a"));
    QCOMPARE(box(QStringLiteral("Text3"))->accessibleName(), QStringLiteral("一元一次方程 解 X"));
    QCOMPARE(button(QStringLiteral("Command6"))->accessibleName(), QStringLiteral("一元一次方程 验算"));
    // 26 boxes and 8 buttons give 34 different names. Two controls with the same name could not be
    // told apart by someone who has the window read aloud.
    QSet<QString> names;
    for (QWidget* widget : window_->centralWidget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QPushButton*>(widget))
            continue;
        const QString name = widget->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
    QCOMPARE(names.size(), 34);
}

void frmMainTest::menu()
{
    QMenuBar* bar = window_->menuBar();
    const QList<QAction*> menus = bar->actions();
    QCOMPARE(menus.size(), 3);
    // Each entry: menu, objectName, caption, shortcut; an empty caption is a separator.
    const std::array<std::array<const char*, 4>, 6> entries{{
        {"mnuFile", "mnuFileNew", "重置(&N)", "Ctrl+N"},
        {"mnuFile", "mnuFileBar0", "", ""},
        {"mnuFile", "mnuFileExit", "退出(&X)", "Ctrl+X"},
        {"mnuSteps", "mnuStepsShow", "解题过程(&J)", "Ctrl+J"},
        {"mnuSteps", "mnuStepsGraph", "函数图像(&G)", "Ctrl+G"},
        {"mnuHelp", "mnuHelpAbout", "内容(&H) ", "Ctrl+H"},
    }};
    const std::array<std::pair<const char*, const char*>, 3> titles{{
        {"mnuFile", "控制(&C)"}, {"mnuSteps", "解题(&J)"}, {"mnuHelp", "帮助(&H)"}}};
    std::size_t next = 0;
    for (qsizetype i = 0; i < menus.size(); ++i) {
        const auto& [name, title] = titles[std::size_t(i)];
        QCOMPARE(menus[i]->menu()->objectName(), QString::fromUtf8(name));
        QCOMPARE(menus[i]->text(), QString::fromUtf8(title));
        for (const QAction* item : menus[i]->menu()->actions()) {
            QVERIFY(next < entries.size());
            const auto& [menuName, objectName, caption, shortcut] = entries[next++];
            QCOMPARE(QString::fromUtf8(menuName), QString::fromUtf8(name));
            QCOMPARE(item->objectName(), QString::fromUtf8(objectName));
            QCOMPARE(item->isSeparator(), *caption == 0);
            if (!item->isSeparator()) {
                QCOMPARE(item->text(), QString::fromUtf8(caption));
                QCOMPARE(item->shortcut(), QKeySequence(QString::fromUtf8(shortcut)));
            }
        }
    }
    QCOMPARE(next, entries.size());

    // Alt+C opens the control menu.
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(menus[0]->menu()->isVisible());
    QTest::keyClick(menus[0]->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!menus[0]->menu()->isVisible());
}

void frmMainTest::statusBar()
{
    QStatusBar* bar = window_->statusBar();
    QCOMPARE(bar->objectName(), QStringLiteral("sbStatusBar"));
    const auto* state = bar->findChild<QLabel*>(QStringLiteral("sbState"));
    const auto* date = bar->findChild<QLabel*>(QStringLiteral("sbDate"));
    const auto* time = bar->findChild<QLabel*>(QStringLiteral("sbTime"));
    QVERIFY(state && date && time);
    QCOMPARE(state->text(), QStringLiteral("状态"));

    // The default locale, with which the bar is expected to write its date and time.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(date->text(), locale.toString(now.date(), QLocale::ShortFormat));
    // The panel is refreshed at intervals and may lag a little behind. If the clock has just
    // turned to 10:15:00, a panel still showing 10:14 is accepted, because one second earlier that
    // was right.
    const QStringList times{locale.toString(now.time(), QLocale::ShortFormat),
                            locale.toString(now.addSecs(-1).time(), QLocale::ShortFormat),
                            locale.toString(now.addSecs(-2).time(), QLocale::ShortFormat)};
    QVERIFY2(times.contains(time->text()), qPrintable(time->text()));

    for (const QLabel* panel : {state, date, time}) {
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QVERIFY(panel->alignment() & Qt::AlignLeft);
        QCOMPARE(panel->geometry().top(), 0);
        QCOMPARE(panel->height(), 18);
        // The text must fit, whatever length the locale gives to date and time.
        QVERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
    }
    for (const QLabel* panel : {date, time})
        QVERIFY(panel->width() >= 96);
    // Date and time at the right, the state panel takes the rest.
    QCOMPARE(time->geometry().right(), 403);
    // QRect::right() is the last pixel inside the rectangle, which is why a bar 404 pixels wide
    // ends at 403. Strictly less therefore means that the panels do not overlap.
    QVERIFY(date->geometry().right() < time->geometry().left());
    QVERIFY(state->geometry().right() < date->geometry().left());
    QCOMPARE(state->geometry().left(), 0);
    // A difference of 3 leaves at most two empty pixels between the panels.
    QVERIFY(date->geometry().left() - state->geometry().right() <= 3);

    // The bar keeps the clock going by itself.
    bool ticking = false;
    // The test need not know which timer drives the clock: one that is running and fires at least
    // once a second is enough.
    for (const QTimer* timer : bar->findChildren<QTimer*>())
        ticking = ticking || (timer->isActive() && timer->interval() <= 1000);
    QVERIFY(ticking);
}

void frmMainTest::tabOrder()
{
    // Tab passes over disabled buttons, so the check buttons must be enabled for the full round to
    // be seen.
    for (const QString& name : kCheckButtons)
        button(name)->setEnabled(true);
    // The walk begins at the control that has the focus at start and sends each Tab to whichever
    // control has it by then. The list has 34 names, so 33 presses reach its end and one more
    // returns to Text1.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < kTabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, kTabOrder);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));

    // Disabled buttons are passed over.
    button(QStringLiteral("Command6"))->setEnabled(false);
    // Command6 follows Text3 in the tab order; with it disabled, the next stop is Text4.
    box(QStringLiteral("Text3"))->setFocus();
    QTest::keyClick(box(QStringLiteral("Text3")), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text4"));
}

void frmMainTest::effectsAreCarriedOutInOrder()
{
    // Text3 is set on both sides of the first message, and Command6 is enabled before it and
    // disabled after. Carrying out the messages first, or last, or gathering them into one would
    // show in the state seen at a box.
    const Effects effects{
        Effect::enable("Command6"),
        Effect::setText("Text3", "first"),
        Effect::message(Icon::None, "one"),
        Effect::setText("Text3", "second"),
        Effect::disable("Command6"),
        Effect::print("No Root!"),
        Effect::message(Icon::Warning, "two"),
        Effect::setText("Text13", "?"),
        Effect::enable("Command5"),
        Effect::setText("Text12", "123456789012345678901234567890123456789012345678901234567890."),
    };
    verifyCarriedOut(effects);
    // A number too long for its box shows its first digits.
    QCOMPARE(box(QStringLiteral("Text12"))->cursorPosition(), 0);
    QCOMPARE(box(QStringLiteral("Text3"))->text(), QStringLiteral("second"));
    QCOMPARE(box(QStringLiteral("Text13"))->text(), QStringLiteral("?"));
    QVERIFY(!button(QStringLiteral("Command6"))->isEnabled());
    QVERIFY(button(QStringLiteral("Command5"))->isEnabled());
    // One line down for the single print; neither the message after it nor the texts set later
    // move the position.
    QCOMPARE(window_->printPosition(), QPoint(0, lineHeight()));
}

void frmMainTest::messageBoxes_data()
{
    // The enumerations travel as int, a type that QFETCH handles without registration.
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("closing");
    // Each row closes the box in a different way, and the test expects the same outcome from all
    // four.
    KEMVAR_NEW_ROW("none, Enter") << int(Icon::None) << int(QMessageBox::NoIcon) << QStringLiteral("enter");
    KEMVAR_NEW_ROW("warning, Esc") << int(Icon::Warning) << int(QMessageBox::Warning) << QStringLiteral("escape");
    KEMVAR_NEW_ROW("error, close box") << int(Icon::Error) << int(QMessageBox::Critical) << QStringLiteral("close");
    KEMVAR_NEW_ROW("none, OK") << int(Icon::None) << int(QMessageBox::NoIcon) << QStringLiteral("ok");
}

void frmMainTest::messageBoxes()
{
    QFETCH(int, icon);
    QFETCH(int, shown);
    QFETCH(QString, closing);
    // The handler runs while carryOut is held up by the box. It only records what it sees, since a
    // failed comparison inside it would leave the handler and not the test function.
    Message seen;
    bool modal = false;
    QString copied;
    watcher_->expect([&](QWidget* dialog) {
        seen = readMessage(dialog);
        // The box must be modal and belong to the main window, so that the window cannot be used
        // while it is up.
        modal = dialog->isModal() && dialog->parentWidget() == window_.get();
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // Copying has to happen while the box is still up, so it comes before the key or click
        // that closes it.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        if (closing == QLatin1String("enter"))
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        else if (closing == QLatin1String("escape"))
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        else if (closing == QLatin1String("close"))
            dialog->close();
        else
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    // The second effect shows that carryOut goes on after the box, whichever way it was closed.
    window_->carryOut({Effect::message(static_cast<Icon>(icon), "两直线平行，方程组无解！"),
                       Effect::setText("Text22", "after")});
    QCOMPARE(watcher_->waiting(), 0);
    QCOMPARE(seen.caption, kMessageCaption);
    QCOMPARE(seen.text, QStringLiteral("两直线平行，方程组无解！"));
    QCOMPARE(seen.icon, shown);
    // A single button that is both the default and the escape button, so Enter, Esc and the close
    // box have the same result as pressing it.
    QCOMPARE(seen.buttons, 1);
    QVERIFY(!seen.defaultButton.isEmpty());
    QCOMPARE(seen.escapeButton, seen.defaultButton);
    QVERIFY(modal);
    // The caption and the text each have to end in a line break, so neither runs into what follows
    // in the copied text.
    QVERIFY(copied.contains(kMessageCaption + u'\n'));
    QVERIFY(copied.contains(QStringLiteral("\n两直线平行，方程组无解！\n")));
    QCOMPARE(box(QStringLiteral("Text22"))->text(), QStringLiteral("after"));
}

// The columns are the texts typed beforehand, the buttons pressed in order, the texts in the boxes
// at the end, and the messages of all presses together. Boxes left out of the inputs stay empty.
void frmMainTest::routing_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<Inputs>("shown");
    QTest::addColumn<QStringList>("messages");

    // Each call passes its own place along, so a failure points to the row in question and not to
    // this helper.
    const auto row = [](Where where, const char* name, Inputs inputs, QStringList presses, Inputs shown,
                        QStringList messages) { newRow(name, where) << inputs << presses << shown << messages; };
    const QString ok = QStringLiteral("计算正确");
    // 2X - 4 = 0 gives X = 2. Command6 starts disabled, so its press counts only because the solve
    // before it has enabled it.
    row(KEMVAR_ROW, "linear", {{"Text1", "2"}, {"Text2", "-4"}}, {"Command1", "Command6"}, {{"Text3", "2."}}, {ok});
    // Text1 is left empty and counts as zero. Both presses bring up the same message, and Text3
    // keeps its "0".
    row(KEMVAR_ROW, "linear, a is zero", {{"Text2", "7"}}, {"Command1", "Command6"}, {{"Text3", "0"}},
        {"一次项系数不能为0！", "一次项系数不能为0！"});
    // 4X + 2 = 0 gives -0.5. Taken in the wrong order, the boxes would read 2X + 4 = 0 and give
    // -2, so a swap shows.
    row(KEMVAR_ROW, "linear, b before a", {{"Text1", "4"}, {"Text2", "2"}}, {"Command1"}, {{"Text3", "-0.5"}}, {});
    // The discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1; the one
    // with the plus sign goes to Text7.
    row(KEMVAR_ROW, "quadratic", {{"Text4", "1"}, {"Text5", "-3"}, {"Text6", "2"}}, {"Command2", "Command7"},
        {{"Text7", "2."}, {"Text8", "1."}}, {ok});
    // The discriminant is 4 - 20 = -16, which gives -1 plus and minus 2i.
    row(KEMVAR_ROW, "quadratic, complex roots", {{"Text4", "1"}, {"Text5", "2"}, {"Text6", "5"}}, {"Command2"},
        {{"Text7", "-1 + 2 i"}, {"Text8", "-1 - 2 i"}}, {"请注意：方程有两个共轭虚数根。"});
    // Text4 is empty. After the message it holds "1", and the results are those of the equation
    // with that 1 put in.
    row(KEMVAR_ROW, "quadratic, a is zero", {{"Text5", "-3"}, {"Text6", "2"}}, {"Command2"},
        {{"Text4", "1"}, {"Text7", "2."}, {"Text8", "1."}}, {"一元二次方程二次项系数不能为0！"});
    // 27 - 18 - 9 = 0, so 3 is a root of the cubic with -6 before X and -9 as its constant.
    row(KEMVAR_ROW, "cubic", {{"Text10", "-6"}, {"Text11", "-9"}}, {"Command3", "Command8"}, {{"Text12", "3."}}, {ok});
    row(KEMVAR_ROW, "cubic, no root", {{"Text10", "-6"}, {"Text11", "4"}}, {"Command3", "Command8"}, {{"Text12", "0"}}, {});
    // X + Y - 3 = 0 and X - Y - 1 = 0 give X = 2 and Y = 1. With the third column and third
    // equation empty, Text24 is emptied instead of showing "0".
    row(KEMVAR_ROW, "two unknowns", {{"Text13", "1"}, {"Text14", "1"}, {"Text9", "-3"}, {"Text16", "1"}, {"Text17", "-1"},
                         {"Text25", "-1"}},
        {"Command4", "Command5"}, {{"Text22", "2."}, {"Text23", "1."}, {"Text24", ""}}, {"方程组解正确！"});
    // With 1, 2 and 3 the equations come to 1 + 2 + 3 - 6, 1 - 2 + 3 - 2 and 2 + 2 - 3 - 1, each
    // of them 0.
    row(KEMVAR_ROW, "three unknowns",
        {{"Text13", "1"}, {"Text14", "1"}, {"Text15", "1"}, {"Text9", "-6"}, {"Text16", "1"}, {"Text17", "-1"},
         {"Text18", "1"}, {"Text25", "-2"}, {"Text19", "2"}, {"Text20", "1"}, {"Text21", "-1"}, {"Text26", "-1"}},
        {"Command4", "Command5"}, {{"Text22", "1."}, {"Text23", "2."}, {"Text24", "3."}}, {"方程组解正确！"});
    // Text13 is empty, so the first equation has no X. The box is marked with "?" and Text22 stays
    // at "0", since nothing was solved.
    row(KEMVAR_ROW, "three unknowns, first X coefficient zero",
        {{"Text14", "2"}, {"Text15", "1"}, {"Text9", "-5"}, {"Text16", "1"}, {"Text17", "1"}, {"Text18", "1"},
         {"Text25", "-6"}},
        {"Command4"}, {{"Text13", "?"}, {"Text22", "0"}},
        {"不完全三元方程组，请重新调整顺序，使第一个方程的 X 项系数不为零。"});
}

void frmMainTest::routing()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, presses);
    QFETCH(Inputs, shown);
    QFETCH(QStringList, messages);

    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        box(it.key())->setText(it.value());
    QStringList allMessages;
    for (const QString& name : presses) {
        // Worked out anew before each press, because the press before may have changed a box that
        // this one reads, as when Text4 becomes "1".
        const Effects expected = expectedEffects(name, *window_);
        // An empty prediction would let a button that does nothing pass the test.
        QVERIFY2(!expected.empty(), qPrintable(name));
        for (const Effect& effect : expected)
            if (effect.kind == Effect::Kind::Message)
                allMessages << QString::fromStdString(effect.text);
        verifyCarriedOut(expected, name);
        // A failed check leaves only verifyCarriedOut, not this function; without the return the
        // next button would be pressed on a window already known to be wrong.
        if (QTest::currentTestFailed())
            return;
    }
    // The whole road, in plain numbers.
    for (auto it = shown.begin(); it != shown.end(); ++it)
        QCOMPARE(box(it.key())->text(), it.value());
    // The predictions come from the same solver functions that the window is expected to call, so
    // they cannot show a fault in those. The texts and messages written out in the rows can.
    QCOMPARE(allMessages, messages);
}

void frmMainTest::resetEmptiesBoxesOnly()
{
    // A text that differs both from empty and from "0", so that the reset changes each box.
    // textChanged is emitted only on a real change, and a box left as it was would be missing from
    // the recorded order.
    for (const QString& name : kInputBoxes + kResultBoxes)
        box(name)->setText(QStringLiteral("7"));
    // State that the reset has to leave alone: two enabled check buttons and a printed line.
    window_->carryOut({Effect::enable("Command6"), Effect::enable("Command8"), Effect::print("No Root!")});
    const QImage printed = surfacePixels();
    QVERIFY(inkPixels(printed, QRect(0, 0, 16, lineHeight())) > 0);
    box(QStringLiteral("Text20"))->setFocus();

    QStringList order;
    // Connected after the boxes were filled, so that only changes made by the reset are recorded.
    for (QLineEdit* each : window_->centralWidget()->findChildren<QLineEdit*>())
        connect(each, &QLineEdit::textChanged, this, [&order, each] { order << each->objectName(); });
    window_->findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();

    // Also shows that each box changes exactly once; clearing a result box first and then writing
    // "0" would list it twice.
    QCOMPARE(order, kInputBoxes + kResultBoxes);
    for (const QString& name : kInputBoxes)
        QVERIFY2(box(name)->text().isEmpty(), qPrintable(name));
    for (const QString& name : kResultBoxes)
        QCOMPARE(box(name)->text(), QStringLiteral("0"));
    QVERIFY(button(QStringLiteral("Command6"))->isEnabled());
    QVERIFY(!button(QStringLiteral("Command7"))->isEnabled());
    QVERIFY(button(QStringLiteral("Command8"))->isEnabled());
    // The reset neither wipes the printed line nor moves the print position back to the top.
    QCOMPARE(window_->printPosition(), QPoint(0, lineHeight()));
    QCOMPARE(QApplication::focusWidget(), box(QStringLiteral("Text20")));
    QCOMPARE(surfacePixels().copy(0, 0, 16, lineHeight()), printed.copy(0, 0, 16, lineHeight()));

    // A check pressed now reads the emptied boxes.
    watcher_->expect([](QWidget* dialog) {
        QCOMPARE(readMessage(dialog).text, QStringLiteral("一次项系数不能为0！"));
        pressEnter(dialog);
    });
    // The press works only because the reset left Command6 enabled. Had the reset kept old values
    // somewhere besides the boxes, the message about a zero coefficient would not come.
    QTest::mouseClick(button(QStringLiteral("Command6")), Qt::LeftButton);
}

void frmMainTest::shortcutsActInsideBoxes_data()
{
    QTest::addColumn<QString>("where");
    // A writable and a read-only box, as a line edit treats editing keys differently in the two.
    KEMVAR_NEW_ROW("input box") << QStringLiteral("Text5");
    KEMVAR_NEW_ROW("result box") << QStringLiteral("Text7");
}

void frmMainTest::shortcutsActInsideBoxes()
{
    QFETCH(QString, where);
    QLineEdit* target = box(where);
    // A second box with text in it, so that the reset is seen to reach further than the box with
    // the focus.
    box(QStringLiteral("Text1"))->setText(QStringLiteral("12"));
    target->setText(QStringLiteral("345"));
    target->setFocus();
    // The cursor stands after the last digit, where erasing backwards would turn "345" into "34".
    target->setCursorPosition(3);
    // A known content, so that a cut or a copy would be noticed at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));

    // Ctrl+H opens the About dialog instead of erasing a character.
    QString opened;
    watcher_->expect([&](QWidget* dialog) {
        opened = dialog->objectName();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(target, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(opened, QStringLiteral("frmAbout"));
    QCOMPARE(target->text(), QStringLiteral("345"));
    // Back in the main window, as the window manager hands it back.
    window_->activateWindow();
    // The focus widget of the application belongs to the active window, so the window must be
    // active again before the focus can be compared.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), target);

    // Ctrl+N resets, also the box that has the focus.
    QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(box(QStringLiteral("Text1"))->text().isEmpty());
    QCOMPARE(target->text(), kResultBoxes.contains(where) ? QStringLiteral("0") : QString());
    QCOMPARE(QApplication::focusWidget(), target);

    // Ctrl+X exits instead of cutting.
    target->setText(QStringLiteral("678"));
    // Everything is selected, so a cut would empty the box and replace the clipboard text; both
    // are compared below.
    target->selectAll();
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    // The window is only hidden at this point. The test still owns it, so the box can be read
    // afterwards.
    QVERIFY(!window_->isVisible());
    QCOMPARE(target->text(), QStringLiteral("678"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard"));
}

void frmMainTest::exitClosesTheWindow()
{
    window_->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(!window_->isVisible());
}

void frmMainTest::aboutFromTheMenu()
{
    const WindowState before = WindowState::of(*window_);
    // Compared with null and never followed later, since the dialog no longer exists by then.
    QWidget* seen = nullptr;
    bool blocksTheWindow = false;
    watcher_->expect([&](QWidget* dialog) {
        seen = dialog;
        blocksTheWindow = dialog->isModal() && dialog->parentWidget() == window_.get();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    window_->findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
    QVERIFY(seen);
    QVERIFY(blocksTheWindow);
    QVERIFY(window_->findChildren<QDialog*>().isEmpty()); // thrown away when closed
    // Opening and closing the dialog must leave the recorded state of the window as it was.
    QCOMPARE(WindowState::of(*window_), before);
}

void frmMainTest::printMovesDownOneLineEachTime()
{
    const int height = lineHeight();
    // The window has no font of its own, so printed lines have the height of the application font.
    QCOMPARE(height, QFontMetrics(QApplication::font()).height());
    window_->carryOut({Effect::print("No Root!")});
    QCOMPARE(window_->printPosition(), QPoint(0, height));
    QImage pixels = surfacePixels();
    // Nothing else is drawn in the first 16 pixels, as braceLines checks, so ink there can come
    // only from printing. The second strip, one line further down, must still be empty.
    QVERIFY(inkPixels(pixels, QRect(0, 0, 16, height)) > 0);
    QCOMPARE(inkPixels(pixels, QRect(0, height, 16, height)), 0);

    window_->carryOut({Effect::print("No Root!")});
    QCOMPARE(window_->printPosition(), QPoint(0, 2 * height));
    pixels = surfacePixels();
    // The second line must be the first one moved down by one line height, pixel for pixel.
    QCOMPARE(inkPixels(pixels, QRect(0, height, 16, height)), inkPixels(pixels, QRect(0, 0, 16, height)));
    QCOMPARE(pixels.copy(0, height, 16, height), pixels.copy(0, 0, 16, height));

    // Below the bottom of the window the lines go on, unseen.
    for (int i = 0; i < 40; ++i)
        window_->carryOut({Effect::print("No Root!")});
    // Two lines from above and 40 from the loop. The position keeps counting after it has passed
    // the bottom edge.
    QCOMPARE(window_->printPosition(), QPoint(0, 42 * height));
}

void frmMainTest::printedTextIsWipedWhereADialogStood()
{
    const int height = lineHeight();
    const QString bar(60, QChar(0x2588)); // full blocks, wider than the window
    // One more than fits, so that the last line reaches past the bottom. With a height of 17, 444
    // / 17 is 26, and 27 lines cover 459 pixels.
    const int lines = 444 / height + 1;
    for (int i = 0; i < lines; ++i)
        window_->carryOut({Effect::print(bar.toStdString())});
    const QImage before = surfacePixels();
    // The strip has 16 x 444 pixels. Asking for more than 16 x 300 leaves room for gaps between
    // the lines and still proves that most of it is covered.
    QVERIFY(inkPixels(before, QRect(0, 0, 16, 444)) > 16 * 300);

    QRect covered;
    watcher_->expect([&](QWidget* dialog) {
        // The frame can be read only while the box is up. It is in screen coordinates and is
        // converted to those of the central widget, in which the pictures are compared.
        const QRect frame = dialog->frameGeometry();
        covered = QRect(window_->centralWidget()->mapFromGlobal(frame.topLeft()), frame.size());
        pressEnter(dialog);
    });
    window_->carryOut({Effect::message(Icon::None, "计算正确")});
    // Guards for the comparisons below: the box must have stood over the surface, or there is
    // nothing to be wiped, and clear of the left strip, which serves as the part that stays.
    QVERIFY(covered.intersects(QRect(0, 0, 404, 444)));
    QVERIFY(covered.left() > 16);

    const QImage after = surfacePixels();
    // Where the box stood the printed text is gone; elsewhere it stays.
    const QRect inside = covered.adjusted(2, 2, -2, -2);
    // A second window that has printed nothing, brought to the same size, shows how the surface
    // looks without printed text, controls included.
    const QImage plain = [&] {
        frmMain fresh;
        fresh.resize(window_->size());
        return fresh.centralWidget()->grab().toImage();
    }();
    QCOMPARE(after.copy(inside), plain.copy(inside));
    QCOMPARE(after.copy(0, 0, 16, 444), before.copy(0, 0, 16, 444));

    // Printing goes on below the last line, not back at the top.
    window_->carryOut({Effect::print("No Root!")});
    // The lines printed before plus this one: wiping removes pixels but leaves the position alone.
    QCOMPARE(window_->printPosition(), QPoint(0, (lines + 1) * height));
}

void frmMainTest::minimisingWipesPrintedText()
{
    window_->carryOut({Effect::print("No Root!"), Effect::print("No Root!")});
    QVERIFY(inkPixels(surfacePixels(), QRect(0, 0, 16, 444)) > 0);
    window_->showMinimized();
    // The change of window state may arrive later through events, so it is waited for in both
    // directions.
    QTRY_VERIFY(window_->isMinimized());
    window_->showNormal();
    QTRY_VERIFY(!window_->isMinimized());
    QCOMPARE(inkPixels(surfacePixels(), QRect(0, 0, 16, 444)), 0);
    // The text is gone, yet the next line would still go below the two that were wiped.
    QCOMPARE(window_->printPosition(), QPoint(0, 2 * lineHeight()));

    // Hiding and showing the window wipes the text in the same way as minimising it.
    window_->carryOut({Effect::print("No Root!")});
    window_->hide();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(inkPixels(surfacePixels(), QRect(0, 0, 16, 444)), 0);
}

void frmMainTest::boxesCoverPrintedTextLabelsDoNot()
{
    const QString bar(60, QChar(0x2588));
    // Printing starts at the top left corner, so two lines of full blocks cover the band from 0 to
    // twice the line height, in which both Text1 and Label1(0) begin at y = 8.
    window_->carryOut({Effect::print(bar.toStdString()), Effect::print(bar.toStdString())});
    const QImage pixels = window_->centralWidget()->grab().toImage();

    // Text1 (144, 8, 49 x 18) is drawn over the printed text: inside its frame
    // there is only its own background.
    const QRect insideText1(148, 12, 41, 10);
    QCOMPARE(inkPixels(pixels, insideText1), 0);
    // Having no ink is not enough: the pixel must also have the box's own grey, and not the colour
    // of the window behind it.
    QCOMPARE(pixels.pixelColor(insideText1.center()), QColor(0xE0, 0xE0, 0xE0));
    // Label1(0) (16, 8, 121 x 17) lets it show through around its glyphs.
    QVERIFY(inkPixels(pixels, QRect(16, 8, 121, 2 * lineHeight() - 8)) > 121 * 5);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(frmMainTest)
#include "frmMain_test.moc"
