#include "app/statusbar.h"

#include "app/layout.h"
#include "app/texts.h"
#include "panels/translatable.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

#include <algorithm>

namespace kemvar {

namespace {

constexpr int kGap = 2;

QLabel* panel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

QString shortTime(const QLocale& locale, QTime time)
{
    // Qt 6.4 knows no day-period letter B, which zh_TW's short format ("Bh:mm")
    // has, and prints the letter itself. Its own AM/PM, in the locale's words
    // (上午, 下午), stands in for it; quoted text stays as it is.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString known;
    bool quoted = false;
    bool replaced = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'\'')
            quoted = !quoted;
        if (!quoted && format[i] == u'B') {
            while (i + 1 < format.size() && format[i + 1] == u'B')
                ++i;
            known += QStringLiteral("AP");
            replaced = true;
        } else {
            known += format[i];
        }
    }
    return replaced ? locale.toString(time, known) : locale.toString(time, QLocale::ShortFormat);
}

// The panels are placed by hand: QStatusBar's own layout keeps a margin above
// its items that a bar 18 pixels high has no room for.
StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), state_(panel(QStringLiteral("sbState"), this)), date_(panel(QStringLiteral("sbDate"), this)),
      time_(panel(QStringLiteral("sbTime"), this)), clock_(this)
{
    setObjectName(QStringLiteral("sbStatusBar"));
    setSizeGripEnabled(false);
    setFixedHeight(layout::px(layout::kStatusBar.height));
    state_->setText(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "状态")));

    showClock();
    // Once a second: the locale's short time format may show seconds.
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &StatusBar::showClock);
    clock_.start();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
}

void StatusBar::showClock()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QString time = shortTime(locale, now.time());
    if (date == date_->text() && time == time_->text())
        return;
    const bool wider = date.size() != date_->text().size() || time.size() != time_->text().size();
    date_->setText(date);
    time_->setText(time);
    if (wider)
        placePanels();
}

void StatusBar::placePanels()
{
    const int minimum = layout::px(layout::kStatusPanelMinWidth);
    const int timeWidth = std::max(minimum, time_->sizeHint().width());
    const int dateWidth = std::max(minimum, date_->sizeHint().width());
    const int right = width();
    time_->setGeometry(right - timeWidth, 0, timeWidth, height());
    date_->setGeometry(right - timeWidth - kGap - dateWidth, 0, dateWidth, height());
    state_->setGeometry(0, 0, std::max(0, right - timeWidth - dateWidth - 2 * kGap), height());
}

} // namespace kemvar
