#include "app/messagebox.h"

#include "app/looks.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace kemvar {

namespace {

// A fixed caption, not the version: every message box has always carried it.
constexpr auto kMessageCaption = u"Kemvar 2.0";

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Ctrl+C copies the caption and the message, framed as desktop message boxes
// do it, so that a user can paste what the program said.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // On Wayland Qt draws the title bar itself, with minimise, maximise and
    // close buttons that leave a small box room for only two letters of its
    // caption. QMessageBox sizes itself from its contents, so a spacer in its
    // grid keeps the box wide enough for the whole caption.
    void keepCaptionVisible()
    {
        if (!QGuiApplication::platformName().startsWith(u"wayland"))
            return;
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid)
            return;
        constexpr int kDecorationRoom = 160; // window icon, three buttons, margins
        const int width = fontMetrics().horizontalAdvance(windowTitle()) + kDecorationRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    // Where the platform puts icons on dialog buttons, the style makes a new OK icon for every
    // box, and Qt keeps the pixmap drawn from each one in its pixmap cache under that icon's
    // identity, dead or not, until the cache is full: memory grew with every message. The boxes
    // share the first one's icon instead.
    void shareButtonIcon(QIcon& shared)
    {
        QAbstractButton* ok = button(QMessageBox::Ok);
        if (!ok || ok->icon().isNull())
            return;
        if (shared.isNull())
            shared = ok->icon();
        else
            ok->setIcon(shared);
    }

    std::vector<QRect> keepClear;

protected:
    // Placed over its parent by now, at its final size: moved up or down, the least it takes,
    // off what must stay in view, as long as it stays on the screen.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (keepClear.empty())
            return;
        // The title bar is not part of the geometry yet.
        constexpr int kTitleRoom = 32;
        const QRect area = geometry().adjusted(0, -kTitleRoom, 0, 0);
        const auto covers = [&](const QRect& placed) {
            return std::any_of(keepClear.begin(), keepClear.end(),
                               [&](const QRect& r) { return placed.intersects(r); });
        };
        if (!covers(area))
            return;
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
        std::vector<int> tops; // of `area`
        for (const QRect& r : keepClear) {
            tops.push_back(r.bottom() + 1);
            tops.push_back(r.top() - area.height());
        }
        std::sort(tops.begin(), tops.end(),
                  [&](int a, int b) { return std::abs(a - area.top()) < std::abs(b - area.top()); });
        for (const int top : tops) {
            const QRect placed = area.translated(0, top - area.top());
            if (!covers(placed) && (screen.isNull() || screen.contains(placed))) {
                move(pos() + QPoint(0, top - area.top()));
                return;
            }
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            const QString rule = QStringLiteral("---------------------------\n");
            const QString ok = button(QMessageBox::Ok)->text().remove(u'&');
            QGuiApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + text() + u'\n' + rule + ok +
                                                  u'\n' + rule);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

QRect showMessage(QWidget* parent, const QString& text, Icon icon, QIcon& sharedIcon, std::span<const QRect> keepClear)
{
    MessageBox message(messageIcon(icon), QString::fromUtf16(kMessageCaption), text, QMessageBox::Ok, parent);
    message.setObjectName(QStringLiteral("MsgBox"));
    message.setTextFormat(Qt::PlainText);
    message.setDefaultButton(QMessageBox::Ok);
    message.setEscapeButton(QMessageBox::Ok);
    message.keepCaptionVisible();
    message.shareButtonIcon(sharedIcon);
    message.keepClear.assign(keepClear.begin(), keepClear.end());
    // A box that opens behind another window, or loses it, stays readable.
    looks::keepInactiveReadable(&message);
    message.exec();
    return message.frameGeometry();
}

} // namespace kemvar
