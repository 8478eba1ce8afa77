// Every text reads under the desktop's look: the main window after typing and
// solving, its printed line, a message box, a tool tip, a box's context menu
// and the About dialog, under the look that the environment gives (platform
// theme, style, scale). Under a light look the window and the About dialog
// must look exactly as they did before their colours followed the look.
// switchLook changes the look while the window and the dialog are open.
//
// Contrast is measured on what is drawn: the text's window rendered with the
// text and without it. Where the two differ is ink; the strongest contrast
// there between the two renderings is that of the text colour against what
// the text stands on, whatever that is (a box, the window, printed text).

#include "app/fonts.h"
#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/stepsmodule.h"
#include "app/layout.h"
#include "app/signs.h"
#include "app/surface.h"
#include "support/window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <limits>
#include <cmath>
#include <functional>
#include <memory>

using namespace kemvar;
using namespace kemvar::test;

namespace {

constexpr double kReadable = 4.5;

// WCAG 2.x, written out here so that the test does not lean on the window's own.
double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool lightLook()
{
    const QRgb window = QApplication::palette().color(QPalette::Window).rgb();
    return contrast(window, qRgb(0, 0, 0)) >= contrast(window, qRgb(255, 255, 255));
}

QImage render(QWidget* window, const QRect& area)
{
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// With KEMVAR_LOOKS_SHOTS=DIR, what was measured is saved there to be looked at.
void shot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KEMVAR_LOOKS_SHOTS");
    if (folder.isEmpty())
        return;
    QString look = QApplication::style()->name() + u'-'
                   + qEnvironmentVariable("QT_QPA_PLATFORMTHEME", QStringLiteral("plain"))
                   + QStringLiteral("-%1x-").arg(window->devicePixelRatioF());
    window->grab().save(folder + u'/' + look + name + QStringLiteral(".png"));
}

// Pixels that differ between two renderings of the same area.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += ra[x] != rb[x];
    }
    return count;
}

// The texts of one kind of thing measured, and what fell short.
class Meter {
public:
    explicit Meter(QString look)
        : look_(std::move(look))
    {
    }

    // Renders `area` of `window`, blanks the text, renders again, and puts it back.
    void measure(const QString& what, QWidget* window, const QRect& area, const std::function<void()>& blank,
                 const std::function<void()>& restore)
    {
        const QImage with = render(window, area);
        blank();
        const QImage without = render(window, area);
        restore();
        double ratio = 0;
        int ink = 0;
        for (int y = 0; y < with.height() && y < without.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(with.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            for (int x = 0; x < with.width() && x < without.width(); ++x) {
                if (a[x] != b[x]) {
                    ++ink;
                    ratio = std::max(ratio, contrast(a[x], b[x]));
                }
            }
        }
        ++count_;
        if (ink == 0)
            failures_ << QStringLiteral("%1: no text drawn").arg(what);
        else if (ratio < kReadable)
            failures_ << QStringLiteral("%1: %2:1").arg(what).arg(ratio, 0, 'f', 2);
        if (ink > 0 && (lowest_.isEmpty() || ratio < lowestRatio_)) {
            lowest_ = what;
            lowestRatio_ = ratio;
        }
    }

    // Any widget that shows a text of its own, measured within its own rectangle.
    void measure(QWidget* widget, const QString& what)
    {
        QWidget* window = widget->window();
        const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = label->text();
            measure(what, window, area, [=] { label->setText(QString()); }, [=] { label->setText(text); });
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            const QString text = box->text();
            measure(what, window, area, [=] { box->setText(QString()); },
                    [=] {
                        box->setText(text);
                        box->setCursorPosition(0);
                    });
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QString text = button->text();
            measure(what, window, area, [=] { button->setText(QString()); }, [=] { button->setText(text); });
        } else if (auto* chooser = qobject_cast<QComboBox*>(widget)) {
            const int shown = chooser->currentIndex();
            const QString text = chooser->currentText();
            measure(what, window, area, [=] { chooser->setItemText(shown, QString()); },
                    [=] { chooser->setItemText(shown, text); });
        } else if (auto* view = qobject_cast<QPlainTextEdit*>(widget)) {
            const QString text = view->toPlainText();
            measure(what, window, area, [=] { view->setPlainText(QString()); }, [=] { view->setPlainText(text); });
        } else {
            failures_ << QStringLiteral("%1: cannot be measured").arg(what);
        }
    }

    // Every enabled entry of a menu that is up: its caption here, its shortcut in `shortcuts`.
    void measureEntries(QMenu* menu, const QString& what, Meter& shortcuts)
    {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || action->text().isEmpty())
                continue;
            const QString text = action->text();
            const QString caption = text.section(u'\t', 0, 0);
            const QString shortcut = text.section(u'\t', 1);
            const QString name = what + u' ' + QString(caption).remove(u'&');
            measure(name, menu, menu->rect(), [=] { action->setText(u'\t' + shortcut); },
                    [=] { action->setText(text); });
            if (!shortcut.isEmpty()) {
                shortcuts.measure(name + QStringLiteral(" shortcut"), menu, menu->rect(),
                                  [=] { action->setText(caption); }, [=] { action->setText(text); });
            } else if (const QKeySequence keys = action->shortcut(); !keys.isEmpty()) {
                shortcuts.measure(name + QStringLiteral(" shortcut"), menu, menu->rect(),
                                  [=] { action->setShortcut(QKeySequence()); }, [=] { action->setShortcut(keys); });
            }
        }
    }

    // Fails the test with every text below 4.5:1; says which text was lowest.
    void report(const char* part) const
    {
        qInfo("%s, %s: %d texts, lowest %.2f:1 (%s)", qPrintable(look_), part, count_, lowestRatio_,
              qPrintable(lowest_));
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join(QStringLiteral("; "))));
        QVERIFY(count_ > 0);
    }

private:
    QString look_;
    QStringList failures_;
    QString lowest_;
    double lowestRatio_ = 0;
    int count_ = 0;
};

// Typed into the boxes: every panel solves to numbers, the cubic prints.
const std::array<std::pair<const char*, const char*>, 19> kTyped{{
    {"Text1", "12.5"}, {"Text2", "-3"},  {"Text4", "1"},   {"Text5", "-3"},  {"Text6", "2"},
    {"Text10", "-3"},  {"Text11", "1"},  {"Text13", "1"},  {"Text14", "2"},  {"Text15", "3"},
    {"Text9", "-6"},   {"Text16", "2"},  {"Text17", "-1"}, {"Text18", "1"},  {"Text25", "-2"},
    {"Text19", "3"},   {"Text20", "1"},  {"Text21", "-2"}, {"Text26", "-2"},
}};

// The bounding box of what `blank` takes away from a window's rendering.
QRect inkBox(QWidget* window, const std::function<void()>& blank, const std::function<void()>& restore)
{
    const QImage with = render(window, window->rect());
    blank();
    const QImage without = render(window, window->rect());
    restore();
    QRect box;
    for (int y = 0; y < std::min(with.height(), without.height()); ++y) {
        for (int x = 0; x < std::min(with.width(), without.width()); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A menu with a style of its own draws its shortcuts where the style in use would.
void compareShortcutPlaces(QMenu* menu)
{
    QStyle* own = menu->style();
    if (own == QApplication::style())
        return;
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QApplication::style()->name()));
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const QKeySequence keys = action->shortcut();
        if (action->isSeparator() || !action->isEnabled() || (keys.isEmpty() && !text.contains(u'\t')))
            continue;
        auto blank = [=] {
            if (keys.isEmpty())
                action->setText(text.section(u'\t', 0, 0));
            else
                action->setShortcut(QKeySequence());
        };
        auto restore = [=] {
            action->setText(text);
            action->setShortcut(keys);
        };
        const QRect drawn = inkBox(menu, blank, restore);
        menu->setStyle(plain.get());
        const QRect wouldBe = inkBox(menu, blank, restore);
        menu->setStyle(own);
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawn, wouldBe);
    }
}

// The colours as the window set them before they followed the look.
void setColoursAsBefore(QWidget* parent, std::span<const layout::Control> controls)
{
    using layout::Kind;
    for (const layout::Control& control : controls) {
        auto* widget = parent->findChild<QWidget*>(toQString(control.name));
        QWidget* target = widget;
        if (control.kind == Kind::TextView) {
            auto* view = static_cast<QPlainTextEdit*>(widget);
            target = view->viewport();
            QTextCursor all(view->document());
            all.select(QTextCursor::Document);
            all.setCharFormat(QTextCharFormat());
        }
        target->setPalette(QPalette());
        QPalette palette = target->palette();
        if (control.kind == Kind::OpaqueLabel)
            palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        if (control.kind == Kind::ResultBox) {
            palette.setColor(QPalette::Text, Qt::black);
            palette.setColor(QPalette::Base, QColor(QRgb(layout::kInactiveBorder)));
        }
        if (control.textColour != layout::kNoColour)
            palette.setColor(widget->foregroundRole(), QColor(QRgb(control.textColour)));
        const bool box = control.kind == Kind::InputBox || control.kind == Kind::ResultBox;
        if (control.background != layout::kNoColour)
            palette.setColor(control.kind == Kind::TextView || box ? QPalette::Base : widget->backgroundRole(),
                             QColor(QRgb(control.background)));
        target->setPalette(palette);
    }
}

} // namespace

class LooksTest : public QObject, WindowTest {
    Q_OBJECT

private:
    QString look() const;

    void typeAndSolve();
    void measureWindow(const QString& look);
    void measureAbout(frmAbout* about, const QString& look);
    // The window's menus, opened one after the other.
    void measureMenus(Meter& entries, Meter& shortcuts);
    // Opens the About dialog, runs `inside` while it is up, closes it with Enter
    // and hands the keyboard back to the window.
    void aboutOverTheWindow(const std::function<void(frmAbout*)>& inside);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mainWindow();
    void messageBox();
    void toolTipAndMenus();
    void aboutDialog();
    void printedLine();
    void wholeTexts();
    void stepsWindow();
    void switchLook();
};

QString LooksTest::look() const
{
    QString name = QApplication::style()->name();
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"))
        name += u'+' + qEnvironmentVariable("QT_QPA_PLATFORMTHEME") + u'+' + qEnvironmentVariable("GTK_THEME");
    return name + QStringLiteral(" at %1x").arg(window_ ? window_->devicePixelRatioF() : 1.0);
}

void LooksTest::initTestCase()
{
    // A style or theme that failed to load would leave the light look, and the test would
    // measure that.
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"))
        QCOMPARE(QApplication::style()->name(), qEnvironmentVariable("QT_STYLE_OVERRIDE").toLower());
    if (qEnvironmentVariableIsSet("KEMVAR_LOOK"))
        QCOMPARE(lightLook() ? "light" : "dark", qEnvironmentVariable("KEMVAR_LOOK"));
    substituteFonts();
    // Read as a user reads it, in the window in use; Xvfb has no window manager to activate it.
    openWindow(Wait::Activated);
    if (QTest::currentTestFailed())
        return;
    typeAndSolve();
}

void LooksTest::cleanupTestCase()
{
    closeWindow();
}

void LooksTest::typeAndSolve()
{
    for (const auto& [name, text] : kTyped) {
        QWidget* box = control(name);
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    for (const char* solve : {"Command1", "Command2", "Command3", "Command4"})
        static_cast<QPushButton*>(control(solve))->click();
    QCOMPARE(window_->printPosition().x(), 0);
    QVERIFY2(window_->printPosition().y() > 0, "the cubic panel printed nothing");
    QVERIFY(!control("Text3")->toolTip().isEmpty());
    window_->setFocus(); // no caret in the boxes
    QCoreApplication::processEvents();
}

void LooksTest::measureWindow(const QString& look)
{
    shot(window_.get(), QString(look).replace(u' ', u'_') + QStringLiteral("-main"));
    Meter meter(look);
    for (const layout::Control& row : layout::kMainControls) {
        QWidget* widget = window_->findChild<QWidget*>(toQString(row.name));
        if (widget->isEnabled()) // disabled buttons need not read
            meter.measure(widget, toQString(row.name));
    }
    for (const char* panel : {"sbState", "sbDate", "sbTime"})
        meter.measure(control(panel), QLatin1String(panel));
    QMenuBar* bar = window_->menuBar();
    for (QAction* entry : bar->actions()) {
        const QString title = entry->text();
        const QRect area(bar->mapTo(window_.get(), QPoint()), bar->size());
        meter.measure(QStringLiteral("menu ") + title, window_.get(), area,
                      [=] { entry->setText(QString()); }, [=] { entry->setText(title); });
    }
    meter.report("main window");
}

void LooksTest::measureAbout(frmAbout* about, const QString& look)
{
    // In front, as a user reads it once it opens: behind another window the Adwaita styles
    // dim its texts (the main and steps windows and message boxes keep theirs).
    about->activateWindow();
    QTRY_VERIFY(about->isActiveWindow());
    shot(about, QString(look).replace(u' ', u'_') + QStringLiteral("-about"));
    Meter meter(look);
    for (const layout::Control& row : layout::kAboutControls)
        meter.measure(about->findChild<QWidget*>(toQString(row.name)), QStringLiteral("About ") + toQString(row.name));
    meter.report("About dialog");
}

void LooksTest::aboutOverTheWindow(const std::function<void(frmAbout*)>& inside)
{
    withAbout(
        [&](frmAbout* about) {
            inside(about);
            pressEnter(about);
        },
        Wait::Exposed);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void LooksTest::mainWindow()
{
    measureWindow(look());
    if (QTest::currentTestFailed())
        return;
    if (!lightLook()) {
        // The panels stay the same panels: fixed backgrounds kept, fixed text colours in their hue.
        for (const layout::Control& row : layout::kMainControls) {
            const QPalette shown = window_->findChild<QWidget*>(toQString(row.name))->palette();
            if (row.background != layout::kNoColour)
                QCOMPARE(shown.color(QPalette::Base), QColor(QRgb(row.background)));
            const QColor fixed(QRgb(row.textColour));
            if (row.textColour != layout::kNoColour && fixed.hslSaturation() > 0) {
                const int turn = std::abs(shown.color(QPalette::WindowText).hslHue() - fixed.hslHue());
                QVERIFY2(std::min(turn, 360 - turn) <= 3, qPrintable(toQString(row.name)));
            }
        }
        return;
    }
    const QImage now = render(window_.get(), window_->rect());
    setColoursAsBefore(window_.get(), layout::kMainControls);
    const QImage before = render(window_.get(), window_->rect());
    QCOMPARE(differingPixels(now, before), 0);
}

void LooksTest::messageBox()
{
    bool shown = false;
    watcher_->expect([&](QWidget* dialog) {
        shown = true;
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        shot(dialog, QStringLiteral("message"));
        Meter meter(look());
        meter.measure(dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), QStringLiteral("message"));
        meter.measure(static_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok), QStringLiteral("message OK"));
        meter.report("message box");
        pressEnter(dialog);
    });
    static_cast<QPushButton*>(control("Command6"))->click(); // the check says how it went
    QVERIFY(shown);
    static_cast<QPushButton*>(control("Command1"))->click(); // and enables it again
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void LooksTest::toolTipAndMenus()
{
    auto* box = static_cast<QLineEdit*>(control("Text3"));
    QToolTip::showText(box->mapToGlobal(box->rect().center()), box->toolTip(), box);
    const auto visibleTip = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible())
                return static_cast<QLabel*>(top);
        }
        return static_cast<QLabel*>(nullptr);
    };
    QLabel* tip = nullptr;
    QTRY_VERIFY((tip = visibleTip()));
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    QCOMPARE(tip->text(), box->toolTip());
    shot(tip, QStringLiteral("tooltip"));
    Meter tipMeter(look());
    tipMeter.measure(tip, QStringLiteral("tool tip"));
    QToolTip::hideText();
    QTRY_VERIFY(!visibleTip());

    // A warning sign's, here on a box read in part; the box gets its text back after.
    auto* partRead = static_cast<QLineEdit*>(control("Text2"));
    const QString typed = partRead->text();
    partRead->setText(QStringLiteral("1,5"));
    const auto* sign = partRead->findChild<QToolButton*>();
    QVERIFY(sign && !signSentence(partRead).isEmpty());
    QToolTip::showText(sign->mapToGlobal(sign->rect().center()), signSentence(partRead), partRead);
    QTRY_VERIFY((tip = visibleTip()) && tip->text() == signSentence(partRead));
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    shot(tip, QStringLiteral("sign-tooltip"));
    tipMeter.measure(tip, QStringLiteral("sign's tool tip"));
    QToolTip::hideText();
    partRead->setText(typed);
    tipMeter.report("tool tip");

    auto* input = static_cast<QLineEdit*>(control("Text1"));
    input->selectAll();
    std::unique_ptr<QMenu> menu(input->createStandardContextMenu());
    menu->popup(input->mapToGlobal(QPoint(0, input->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    shot(menu.get(), QStringLiteral("menu"));
    Meter menuMeter(look());
    Meter shortcuts(look());
    menuMeter.measureEntries(menu.get(), QStringLiteral("context menu"), shortcuts);
    compareShortcutPlaces(menu.get());
    menu->close();
    input->deselect();
    measureMenus(menuMeter, shortcuts);
    menuMeter.report("context menu and the window's menus");
    shortcuts.report("shortcuts in menus");
}

void LooksTest::measureMenus(Meter& entries, Meter& shortcuts)
{
    for (const char* name : {"mnuFile", "mnuHelp"}) {
        auto* menu = window_->findChild<QMenu*>(QLatin1String(name));
        menu->popup(window_->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        entries.measureEntries(menu, QLatin1String(name), shortcuts);
        compareShortcutPlaces(menu);
        // An entry under the pointer stands on the style's own shade.
        menu->setActiveAction(menu->actions().constFirst());
        entries.measureEntries(menu, QLatin1String(name) + QStringLiteral(" with its first selected"), shortcuts);
        menu->close();
    }
}

void LooksTest::aboutDialog()
{
    aboutOverTheWindow([this](frmAbout* about) {
        measureAbout(about, look());
        if (QTest::currentTestFailed() || !lightLook())
            return;
        const QImage now = render(about, about->rect());
        // The dialog's own background is the class palette it always had; its controls' colours
        // are set as before.
        setColoursAsBefore(about, layout::kAboutControls);
        QCOMPARE(differingPixels(now, render(about, about->rect())), 0);
    });
}

void LooksTest::printedLine()
{
    auto* surface = window_->findChild<Surface*>(QStringLiteral("surface"));
    Meter meter(look());
    const QRect line(surface->mapTo(window_.get(), QPoint()), QSize(surface->width(), window_->printPosition().y()));
    meter.measure(QStringLiteral("printed line"), window_.get(), line, [=] { surface->eraseAll(); }, [] {});
    meter.report("printed line");
}

// The height of the ink of `text` in `font`, drawn on its own.
int inkHeight(const QString& text, const QFont& font, qreal ratio)
{
    QImage sheet(QSize(400, 120) * ratio, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 60, text);
    painter.end();
    int top = sheet.height(), bottom = -1;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            if (sheet.pixel(x, y) != qRgb(255, 255, 255)) {
                top = std::min(top, y);
                bottom = y;
                break;
            }
        }
    }
    return bottom - top + 1;
}

// A text as wide as an input box, less its frame, shows whole after typing: not scrolled, not
// cut at the top or bottom by the style's padding.
void LooksTest::wholeTexts()
{
    for (const layout::Control& row : layout::kMainControls) {
        if (row.kind != layout::Kind::InputBox && row.kind != layout::Kind::ResultBox)
            continue;
        auto* box = window_->findChild<QLineEdit*>(toQString(row.name));
        const QString before = box->text();
        const QFontMetrics metrics = box->fontMetrics();
        QString digits = QStringLiteral("8");
        // A result box needs no more than the longest text a solve writes.
        const int longest = box->isReadOnly() ? 21 : std::numeric_limits<int>::max();
        while (digits.size() < longest && metrics.horizontalAdvance(digits + u'8') + 10 <= box->width())
            digits += u'8';
        box->clear();
        const QImage blank = render(box, box->rect());
        if (box->isReadOnly())
            box->setText(digits);
        else
            QTest::keyClicks(box, digits);
        const QImage typed = render(box, box->rect());
        box->setCursorPosition(0);
        const QString what = toQString(row.name) + u' ' + digits;
        QVERIFY2(differingPixels(typed, render(box, box->rect())) == 0, qPrintable(what + QStringLiteral(" scrolled")));
        int top = typed.height(), bottom = -1;
        for (int y = 0; y < typed.height(); ++y) {
            for (int x = 0; x < typed.width(); ++x) {
                if (typed.pixel(x, y) != blank.pixel(x, y)) {
                    top = std::min(top, y);
                    bottom = y;
                    break;
                }
            }
        }
        QCOMPARE(bottom - top + 1, inkHeight(digits, box->font(), box->devicePixelRatioF()));
        box->setText(before);
        box->setCursorPosition(0);
    }
}

void LooksTest::switchLook()
{
    if (!lightLook())
        QSKIP("starts from a light look");
    const QPalette light = QApplication::palette();
    const QImage start = render(window_.get(), window_->rect());
    // Qt 6.4's gtk3 platform theme under GNOME's dark look.
    QPalette dark(QColor(0xf0f0f0), QColor(0x323232), QColor(0x464646), QColor(0x1e1e1e), QColor(0x282828),
                  QColor(0xf0f0f0), Qt::white, QColor(0x242424), QColor(0x323232));

    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    measureWindow(QStringLiteral("palette changed to dark"));
    QVERIFY(!QTest::currentTestFailed());
    aboutOverTheWindow([&](frmAbout* about) {
        measureAbout(about, QStringLiteral("palette dark, About opened"));
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
        measureAbout(about, QStringLiteral("palette back to light, About open"));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(QRgb(layout::kActiveBorder)));
        QApplication::setPalette(dark);
        QCoreApplication::processEvents();
        measureAbout(about, QStringLiteral("palette dark again, About open"));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(QRgb(layout::kActiveBorder)));
    });
    QVERIFY(!QTest::currentTestFailed());

    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    QCOMPARE(differingPixels(start, render(window_.get(), window_->rect())), 0);

    // A style with a dark palette of its own, then back.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStringLiteral("Adwaita-HighContrastInverse"));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::style()->name(), QStringLiteral("adwaita-highcontrastinverse"));
    QVERIFY(!lightLook());
    measureWindow(QStringLiteral("style changed to Adwaita-HighContrastInverse"));
    printedLine();
    Meter entries(QStringLiteral("Adwaita-HighContrastInverse"));
    Meter shortcuts(QStringLiteral("Adwaita-HighContrastInverse"));
    measureMenus(entries, shortcuts);
    entries.report("the window's menus");
    shortcuts.report("shortcuts in menus");
    aboutOverTheWindow([&](frmAbout* about) {
        measureAbout(about, QStringLiteral("Adwaita-HighContrastInverse, About"));
        QApplication::setStyle(before);
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
        QVERIFY(lightLook());
        measureAbout(about, QStringLiteral("style back while About open"));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(QRgb(layout::kActiveBorder)));
    });
    // The menus are the style's own again.
    auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuFile"));
    menu->popup(window_->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->style(), QApplication::style());
    menu->close();
}

// The «解题过程» window: its hint, the method chooser and its label, the
// buttons, and the lines, which are blanked by drawing them in the page's own colour.
void LooksTest::stepsWindow()
{
    control<QAction>("mnuFileNew")->trigger();
    control<QAction>("mnuStepsShow")->trigger();
    QVERIFY(window_->stepsWindow());
    QWidget* steps = window_->stepsWindow()->widget();
    QVERIFY(QTest::qWaitForWindowExposed(steps));
    Meter meter(look());
    meter.measure(steps->findChild<QLabel*>(QStringLiteral("lblHint")), QStringLiteral("steps hint"));

    // Rational roots: several methods, so the chooser shows.
    for (const auto& [name, text] : {std::pair{"Text4", "1"}, {"Text5", "-5"}, {"Text6", "6"}})
        qobject_cast<QLineEdit*>(control(name))->setText(QLatin1String(text));
    static_cast<QPushButton*>(control("Command2"))->click();
    QCoreApplication::processEvents();
    shot(steps, QString(look()).replace(u' ', u'_') + QStringLiteral("-steps"));
    auto* chooser = steps->findChild<QComboBox*>(QStringLiteral("cboMethod"));
    if (chooser->isVisible()) {
        meter.measure(chooser, QStringLiteral("steps method"));
        meter.measure(static_cast<QLabel*>(chooser->parentWidget()->findChild<QLabel*>()), QStringLiteral("steps method label"));
    }
    for (const char* name : {"cmdCopy", "cmdCopyLatex", "cmdPrint"})
        meter.measure(steps->findChild<QPushButton*>(QLatin1String(name)), QLatin1String(name));
    QWidget* view = steps->findChild<QWidget*>(QStringLiteral("formula"));
    const QPalette drawn = view->palette();
    QPalette blank = drawn;
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
        blank.setColor(role, drawn.color(view->backgroundRole()));
    meter.measure(QStringLiteral("steps lines"), steps, QRect(view->mapTo(steps, QPoint()), view->size()),
                  [=] { view->setPalette(blank); }, [=] { view->setPalette(drawn); });
    meter.report("steps window");
    if (QTest::currentTestFailed())
        return;

    // With the steps window in front, the main window is not the active one; some styles dim
    // such a window's texts.
    for (const auto& [name, text] : kTyped)
        qobject_cast<QLineEdit*>(control(name))->setText(QString::fromLatin1(text));
    steps->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(steps));
    QVERIFY(!window_->isActiveWindow());
    measureWindow(look() + QStringLiteral(" behind the steps window"));
    steps->close();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
