#include "app/menustyle.h"

#include "app/looks.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace kemvar {

namespace {

// Where the Adwaita styles right-align a shortcut: this far inside the entry.
constexpr int kShortcutMargin = 9;

bool drawsShortcutsFaint(const QStyle* style) { return style->name().startsWith(QLatin1String("adwaita")); }

// The style in use, as it draws everything, but the shortcut of an enabled
// entry in a colour that reads.
class ShortcutStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const qsizetype tab = entry ? entry->text.indexOf(u'\t') : -1;
        if (element != CE_MenuItem || tab < 0 || !(entry->state & State_Enabled)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem caption(*entry);
        caption.text.truncate(tab);
        QProxyStyle::drawControl(element, &caption, painter, widget);

        // A selected entry stands on a shade the style works out for itself: there the
        // shortcut takes the caption's own colour.
        const QPalette& palette = entry->palette;
        const QColor text = palette.color(QPalette::Text);
        const QColor ink = entry->state & State_Selected
            ? text
            : looks::hintColour(text, {palette.color(QPalette::Window), palette.color(QPalette::Base)});
        painter->save();
        painter->setFont(entry->font);
        painter->setPen(ink);
        painter->drawText(entry->rect.adjusted(0, 0, -kShortcutMargin, 0),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, entry->text.mid(tab + 1));
        painter->restore();
    }
};

// A proxy of the style in use, made when a menu first needs it, again after
// the style has changed. Earlier ones stay with the application until it ends,
// so a menu never holds a deleted style.
QStyle* shortcutStyle()
{
    static QPointer<ShortcutStyle> current;
    const QString name = QApplication::style()->name();
    if (!current || current->baseStyle()->name() != name) {
        current = new ShortcutStyle(QStyleFactory::create(name));
        current->setParent(qApp);
    }
    return current;
}

void fit(QMenu* menu)
{
    const bool mine = dynamic_cast<ShortcutStyle*>(menu->style()) != nullptr;
    if (drawsShortcutsFaint(QApplication::style())) {
        QStyle* wanted = shortcutStyle();
        if (menu->style() != wanted)
            menu->setStyle(wanted);
    } else if (mine) {
        menu->setStyle(nullptr);
    }
}

class MenuWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Not on polish: the menu bar polishes its menus at start, long before they show.
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                fit(menu);
        }
        return false;
    }
};

} // namespace

void keepShortcutsReadable()
{
    static QPointer<MenuWatcher> watcher;
    if (watcher || !drawsShortcutsFaint(QApplication::style()))
        return;
    watcher = new MenuWatcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace kemvar
