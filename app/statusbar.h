#pragma once

// The main window's status bar: a fixed "状态" panel that stretches, and the
// current date and time in the locale's short formats, which the bar keeps
// current by itself.

#include <QStatusBar>
#include <QTime>
#include <QTimer>

class QLabel;
class QLocale;

namespace kemvar {

// `time` in the locale's short format, as the bar shows it.
QString shortTime(const QLocale& locale, QTime time);

class StatusBar : public QStatusBar {
public:
    explicit StatusBar(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showClock();
    void placePanels();

    QLabel* state_;
    QLabel* date_;
    QLabel* time_;
    QTimer clock_;
};

} // namespace kemvar
