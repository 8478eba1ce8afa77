#pragma once

// Support for the window tests and the monkey: the set-up of a window under
// test with an answerer for modal dialogs that fails the test when one appears
// unasked, a model of the main window's state that effects can be applied to,
// and pixel, font and memory checks.

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "solvers/effect.h"
#include "support/row.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTestData>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace kemvar::test {

// Polls for the active modal widget and hands each new one to the next
// answer in line. A modal dialog with no answer waiting is recorded as
// unexpected and closed, so that the test fails instead of hanging.
class ModalWatcher {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalWatcher();
    ~ModalWatcher();

    void expect(Answer answer);
    int waiting() const { return static_cast<int>(answers_.size()); }
    const QStringList& unexpected() const { return unexpected_; }

private:
    void poll();

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QWidget> current_;
    QStringList unexpected_;
};

// The set-up every window test shares, as a base beside QObject: a new main
// window, shown, watched by a dialog guard from before it opens.
class WindowTest {
protected:
    enum class Wait {
        Active,    // the platform activates it (offscreen)
        Activated, // activated by hand, as under an Xvfb without window manager
        Exposed,   // shown; the test activates it when it needs to
    };
    enum class Guard {
        Dialogs, // a ModalWatcher answers dialogs; any other one fails the test
        None,    // the test answers dialogs itself
    };

    // Fails the test when the window does not come up.
    void openWindow(Wait wait = Wait::Active, Guard guard = Guard::Dialogs);
    // Closes the window; fails the test on a dialog that appeared unasked or
    // an expected one that never came.
    void closeWindow();
    // Opens the About dialog from the menu, as a user does, and runs `inside`
    // once the dialog is active (Wait::Active) or shown (Wait::Exposed, where
    // no window manager hands it the keyboard). The guard closes it after if
    // `inside` left it open.
    void withAbout(const std::function<void(frmAbout*)>& inside, Wait wait = Wait::Active);

    // The window's controls by objectName.
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        return window_->findChild<T*>(name);
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    QPushButton* button(const QString& name) const { return control<QPushButton>(name); }
    QAction* action(const QString& name) const { return control<QAction>(name); }

    std::unique_ptr<frmMain> window_;
    std::unique_ptr<ModalWatcher> watcher_;
};

// A data row whose tag ends with the file and line it is written on, so that
// QTest's report of a failure in it says where the row stands.
QTestData& newRow(const QString& tag, Where where);

// What a message box showed.
struct Message {
    QString caption;
    QString text;
    int icon = 0; // QMessageBox::Icon
    int buttons = 0;
    QString defaultButton;
    QString escapeButton;
};

Message readMessage(QWidget* dialog);

// Presses Enter in the dialog; it must close.
void pressEnter(QWidget* dialog);

// The part of frmMain's state that effects change.
struct WindowState {
    QMap<QString, QString> texts;   // every box
    QMap<QString, bool> enabled;    // every button
    QPoint printPosition;

    static WindowState of(const frmMain& window);
    void apply(const Effect& effect, int lineHeight);
    // "Text3 «-2.», expected «-0.5»; …" for every part that differs.
    QString differences(const WindowState& expected) const;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// How much memory the process holds: the bytes the allocator has handed out
// and not had back, and the resident set. `settled` first starts Qt's thread pool
// in full and gives the allocator's free memory back to the system, so that the
// resident set can be compared.
struct MemoryUse {
    qint64 heap = 0;
    qint64 resident = 0;

    static MemoryUse now();
    static MemoryUse settled();
};

// Drops the offscreen platform's warnings for every dialog and window it
// shows, which thousands of them would turn into a flood hiding anything that matters.
void quietOffscreenDialogs();

// Pixels darker than this count as ink (printed text, lines, glyphs).
int inkPixels(const QImage& image, const QRect& area);

// Whether every character of `text` gets a real glyph (no tofu) in `font`,
// font fallback included.
bool drawsWithoutTofu(const QString& text, const QFont& font, QString* missing = nullptr);

// The faces whose glyphs draw `text` in `font`, lower-cased; more than one
// means that some characters came from a fallback face.
QStringList drawingFaces(const QString& text, const QFont& font);

// How many solid pixels wide the stems of `glyph` are, drawn black on white:
// the commonest width of the darkest run across its rows.
int stemWidth(const QFont& font, QChar glyph);

} // namespace kemvar::test

#define KEMVAR_NEW_ROW(tag) (::kemvar::test::newRow((tag), KEMVAR_ROW))
