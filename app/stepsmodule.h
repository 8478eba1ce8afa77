#pragma once

// The «解题过程» window lives in a module that the main window loads when the
// window first opens, so that start-up maps neither it nor the steps layer,
// print support or the arithmetic libraries. One C entry point, resolved by
// name, makes the window; both sides are built together with the same compiler.

#include "panels/panels.h"

#include <QString>

#include <span>
#include <string>

class QFont;
class QPrinter;
class QWidget;

namespace kemvar {

// What the main window asks of the steps window.
class StepsWindow {
public:
    virtual ~StepsWindow() = default;
    // The window itself: a top-level child of its owner, deleted with it.
    virtual QWidget* widget() = 0;
    // The steps of a solve: its panel and the input boxes' texts, in the panel's order.
    virtual void follow(panels::Id panel, std::span<const std::string> texts) = 0;
    // Nothing solved to show: a short hint.
    virtual void clear() = 0;
    // What the window shows, page by page, as 打印… prints it.
    virtual void print(QPrinter& printer) = 0;
    // Brings the graph of the steps into view and gives it the keyboard.
    virtual void showGraph() = 0;
};

class StepsModule {
public:
    // The module installed beside the binary.
    StepsModule();
    // The module at `path`.
    explicit StepsModule(QString path);

    // A new window for `owner` that writes in `font`; null where the module
    // cannot be loaded, which is logged once.
    StepsWindow* create(QWidget* owner, const QFont& font);

private:
    QString path_;
    StepsWindow* (*make_)(QWidget*, const QFont&) = nullptr;
    bool tried_ = false;
};

} // namespace kemvar

extern "C" {
inline constexpr const char* kStepsWindowSymbol = "kemvar_steps_window";
using StepsWindowFactory = kemvar::StepsWindow* (*)(QWidget* owner, const QFont& font);
}
