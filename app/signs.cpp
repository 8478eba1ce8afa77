#include "app/signs.h"

#include "app/controls.h"
#include "app/texts.h"
#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

#include <cmath>

namespace kemvar {

namespace {

constexpr auto kSignName = u"sign";
// A pasted paragraph after the number is cut short in the tool tip.
constexpr qsizetype kLongestUnread = 24;

QAction* sign(const QLineEdit* box)
{
    return box->findChild<QAction*>(QString::fromUtf16(kSignName), Qt::FindDirectChildrenOnly);
}

} // namespace

void setSign(QLineEdit* box, const QString& sentence)
{
    QAction* shown = sign(box);
    if (sentence.isEmpty()) {
        if (shown) {
            box->removeAction(shown);
            delete shown;
        }
        return;
    }
    if (!shown) {
        // The style's own warning sign: drawn for every scale, and the same one its message
        // boxes show.
        shown = box->addAction(box->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, box),
                               QLineEdit::TrailingPosition);
        shown->setObjectName(QString::fromUtf16(kSignName));
    }
    shown->setToolTip(sentence);
    shown->setText(sentence);
}

QString signSentence(const QLineEdit* box)
{
    const QAction* shown = sign(box);
    return shown ? shown->toolTip() : QString();
}

QString partReadSentence(std::string_view text)
{
    if (readsWhole(text))
        return {};
    const std::size_t end = readEnd(text);
    const double value = readNumber(text);
    QString read =
        std::isfinite(value) ? toQString(formatSigned(value)).trimmed() : toQString(text.substr(0, end)).trimmed();
    QString unread = toQString(text.substr(end)).trimmed();
    if (unread.size() > kLongestUnread) {
        const qsizetype cut = unread.at(kLongestUnread - 1).isHighSurrogate() ? kLongestUnread - 1 : kLongestUnread;
        unread = unread.left(cut) + u'…';
    }
    return translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "读作 %1；“%2” 未读入")).arg(read, unread);
}

} // namespace kemvar
