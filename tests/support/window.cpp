#include "support/window.h"

#include "app/controls.h"
#include "app/layout.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QSemaphore>
#include <QTextLayout>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace kemvar::test {

ModalWatcher::ModalWatcher()
{
    // A modal dialog's exec() runs its own event loop, in which this timer still fires; that is
    // how an answer can reach a dialog while the code that opened it is blocked.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
    timer_.start();
}

ModalWatcher::~ModalWatcher() = default;

void ModalWatcher::expect(Answer answer)
{
    answers_.push_back(std::move(answer));
}

void ModalWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog already handled is passed over while it remains the active one. Because current_ is
    // a QPointer, it becomes null when the dialog is destroyed, so a new dialog at the same
    // address still counts as new.
    if (!modal || !modal->isVisible() || modal == current_)
        return;
    current_ = modal;
    if (answers_.empty()) {
        QString what = modal->metaObject()->className() + QStringLiteral(" «") + modal->windowTitle()
                       + QStringLiteral("»");
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            what += QStringLiteral(" «") + box->text() + QStringLiteral("»");
        unexpected_ << what;
    } else {
        // The answer leaves the queue before it runs, so waiting() no longer counts it and it may
        // itself call expect() for a later dialog.
        const Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    }
    // Whatever the answer did, the dialog must not stay open.
    if (current_ && current_->isVisible()) {
        // The check goes through current_ because the answer may have destroyed the dialog. done()
        // ends a QDialog with Rejected; another kind of modal widget has no such result and is
        // just closed.
        if (auto* dialog = qobject_cast<QDialog*>(current_.data()))
            dialog->done(QDialog::Rejected);
        else
            current_->close();
    }
}

// A failed QVERIFY returns from this function only, so the calling test carries on unless it
// checks for the failure itself.
void WindowTest::openWindow(Wait wait, Guard guard)
{
    if (guard == Guard::Dialogs)
        watcher_ = std::make_unique<ModalWatcher>();
    window_ = std::make_unique<frmMain>();
    window_->show();
    if (wait == Wait::Active) {
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // activateWindow() is called only after the window is exposed, since a window not yet shown
    // cannot take the activation.
    if (wait == Wait::Activated) {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
}

void WindowTest::closeWindow()
{
    window_.reset();
    if (!watcher_)
        return;
    // unexpected() returns a reference into the watcher, so the list is copied before the watcher
    // goes. The watcher is released before the checks because a failing QVERIFY2 returns at once
    // and would otherwise leave it polling.
    const QStringList unexpected = watcher_->unexpected();
    const int waiting = watcher_->waiting();
    watcher_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected dialog: ") + unexpected.join(u'\n')));
    QVERIFY2(waiting == 0, "an expected dialog did not appear");
}

QTestData& newRow(const QString& tag, Where where)
{
    // Keeps only the name after the last slash: tag "zero" from "/src/tests/a_test.cpp" at 12
    // gives "zero (a_test.cpp:12)".
    const char* slash = std::strrchr(where.file, '/');
    return QTest::addRow("%s (%s:%d)", qPrintable(tag), slash ? slash + 1 : where.file, where.line);
}

// Needs a window opened with Guard::Dialogs, as the answer is queued in watcher_. It must be
// queued before the action is triggered, and the final check relies on trigger() returning only
// after the dialog has been answered.
void WindowTest::withAbout(const std::function<void(frmAbout*)>& inside, Wait wait)
{
    bool opened = false;
    watcher_->expect([&](QWidget* dialog) {
        opened = true;
        auto* about = qobject_cast<frmAbout*>(dialog);
        // A failed check here leaves the lambda only: `inside` is skipped, and the watcher then
        // closes the dialog.
        QVERIFY2(about, dialog->metaObject()->className());
        if (wait == Wait::Active) {
            // A transient dialog counts as active as soon as its owner is; wait
            // until it really has the keyboard.
            QTRY_COMPARE(QApplication::activeWindow(), about);
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(about));
        }
        inside(about);
    });
    window_->findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
    QVERIFY(opened);
}

// A dialog that is not a QMessageBox yields an empty Message, so a comparison with the expected
// caption or text fails instead of crashing.
Message readMessage(QWidget* dialog)
{
    Message message;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box)
        return message;
    message.caption = box->windowTitle();
    message.text = box->text();
    message.icon = box->icon();
    message.buttons = static_cast<int>(box->buttons().size());
    for (QAbstractButton* button : box->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
            message.defaultButton = push->text();
    }
    if (box->escapeButton())
        message.escapeButton = box->escapeButton()->text();
    return message;
}

MemoryUse MemoryUse::now()
{
    MemoryUse use;
    use.heap = static_cast<qint64>(mallinfo2().uordblks);
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // The value is given in kB: "VmRSS:   5120 kB" loses its six-character label, is trimmed
        // to "5120 kB", and becomes 5120 × 1024 = 5242880 bytes. If the file cannot be opened,
        // resident stays 0.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                use.resident = line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return use;
}

namespace {

// Qt fills large areas with the help of its global thread pool, which starts a
// thread whenever all of its threads are busy, up to its maximum, and ends those
// left idle for half a minute. Each thread brings its own allocator arena and
// stack, so a pool that happens to grow during a run (more so on a loaded
// machine) reads as growth of the program. The pool is bounded by its maximum:
// started in full once and kept, it stays out of the comparison.
void fillThreadPool()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    // Shared with the tasks, which may still be inside release() when the last wait returns.
    const auto started = std::make_shared<QSemaphore>();
    const auto go = std::make_shared<QSemaphore>();
    const auto done = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i) {
        pool->start([started, go, done] {
            started->release();
            go->acquire();
            done->release();
        });
    }
    // All of them at once, each holding its thread: the pool has them all.
    started->acquire(count);
    go->release(count);
    done->acquire(count);
}

} // namespace

MemoryUse MemoryUse::settled()
{
    fillThreadPool();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return now();
}

namespace {

QtMessageHandler forwardMessage = nullptr;

void dropOffscreenDialogWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only these two exact warnings are dropped; everything else goes on to the handler that was
    // installed before.
    if (type == QtWarningMsg
        && (message == u"This plugin does not support propagateSizeHints()" || message == u"This plugin does not support raise()"))
        return;
    forwardMessage(type, context, message);
}

} // namespace

void quietOffscreenDialogs()
{
    // The saved handler also marks the filter as installed. Installing it twice would save the
    // filter as its own predecessor, and the next forwarded message would recurse without end.
    if (!forwardMessage)
        forwardMessage = qInstallMessageHandler(dropOffscreenDialogWarning);
}

void pressEnter(QWidget* dialog)
{
    // The key goes to the child with the focus, as a typed one would, or to the dialog itself when
    // no child has it.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Return);
}

WindowState WindowState::of(const frmMain& window)
{
    WindowState state;
    // The layout table supplies the names; a control that is neither a line edit nor a push button
    // is left out of the state.
    for (const layout::Control& control : layout::kMainControls) {
        const QString name = toQString(control.name);
        if (auto* box = window.findChild<QLineEdit*>(name))
            state.texts[name] = box->text();
        else if (auto* button = window.findChild<QPushButton*>(name))
            state.enabled[name] = button->isEnabled();
    }
    state.printPosition = window.printPosition();
    return state;
}

// Changes this model only, never a window, so a test can predict the state that effects should
// lead to. A message leaves the state as it is.
void WindowState::apply(const Effect& effect, int lineHeight)
{
    const QString name = toQString(effect.control);
    switch (effect.kind) {
    case Effect::Kind::Enable:
        enabled[name] = true;
        break;
    case Effect::Kind::Disable:
        enabled[name] = false;
        break;
    case Effect::Kind::SetText:
        texts[name] = QString::fromStdString(effect.text);
        break;
    case Effect::Kind::Message:
        break;
    case Effect::Kind::Print:
        // Printing returns to the left edge one line lower: with a line height of 16, (40, 32)
        // becomes (0, 48).
        printPosition = QPoint(0, printPosition.y() + lineHeight);
        break;
    }
}

QString WindowState::differences(const WindowState& expected) const
{
    QStringList parts;
    // Names come from the expected state; one missing here reads as an empty text, or below as
    // disabled. All three strings go into one arg() call, so a "%1" within a box's text is not
    // taken for a placeholder.
    for (auto it = expected.texts.begin(); it != expected.texts.end(); ++it) {
        if (texts.value(it.key()) != it.value())
            // Pasted texts run to thousands of characters; the start says enough.
            parts << QStringLiteral("%1 «%2», expected «%3»").arg(it.key(), texts.value(it.key()).left(80), it.value().left(80));
    }
    const auto onOff = [](bool on) { return on ? QStringLiteral("enabled") : QStringLiteral("disabled"); };
    for (auto it = expected.enabled.begin(); it != expected.enabled.end(); ++it) {
        if (enabled.value(it.key()) != it.value())
            parts << QStringLiteral("%1 %2, expected %3").arg(it.key(), onOff(enabled.value(it.key())), onOff(it.value()));
    }
    if (printPosition != expected.printPosition)
        parts << QStringLiteral("print position %1,%2, expected %3,%4")
                     .arg(printPosition.x())
                     .arg(printPosition.y())
                     .arg(expected.printPosition.x())
                     .arg(expected.printPosition.y());
    return parts.join(QStringLiteral("; "));
}

int inkPixels(const QImage& image, const QRect& area)
{
    // Clipping keeps pixel() within the image. QRect's bottom and right are inclusive, hence <=;
    // an area outside the image leaves an empty rectangle, for which the loops do not run and the
    // count is 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

bool drawsWithoutTofu(const QString& text, const QFont& font, QString* missing)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Each call lays out the next line, until an invalid one marks the end of the text;
    // glyphRuns() has nothing to return before that.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    bool whole = true;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            // Glyph index 0 is the font's missing-glyph shape. The family is appended once per
            // such glyph, and `missing` is not cleared first.
            if (glyph == 0) {
                whole = false;
                if (missing)
                    *missing += run.rawFont().familyName() + QLatin1Char(' ');
            }
        }
    }
    return whole;
}

QStringList drawingFaces(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // A run names its face by the family it was asked for, which may be
        // another name of the face, as 宋体 is of the built-in Song face.
        const QString face = QFontInfo(QFont(run.rawFont().familyName())).family().toLower();
        // Names are kept once each, in the order in which the text first uses them.
        if (!faces.contains(face))
            faces << face;
    }
    return faces;
}

int stemWidth(const QFont& font, QChar glyph)
{
    const QFontMetrics metrics(font);
    // The canvas is twice the font height each way to leave a margin. With height 20 and ascent 16
    // it is 40 pixels square, and the baseline at 28 puts the glyph between 12 and 32.
    QImage image(metrics.height() * 2, metrics.height() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(metrics.height() / 2, metrics.height() + metrics.ascent() / 2, QString(glyph));
    painter.end();
    std::map<int, int> rowsOfWidth;
    for (int y = 0; y < image.height(); ++y) {
        int widest = 0;
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        // Rows without ink are not counted, or the blank margin could make 0 the commonest width.
        if (widest > 0)
            ++rowsOfWidth[widest];
    }
    // For an H with 17 rows whose widest run is 3 and 3 crossbar rows of 14, the result is 3. On a
    // tie the narrower width wins, as the map is ordered by width and max_element keeps the first
    // maximum.
    const auto commonest = std::max_element(rowsOfWidth.begin(), rowsOfWidth.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    return commonest == rowsOfWidth.end() ? 0 : commonest->first;
}

} // namespace kemvar::test
