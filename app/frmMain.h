#pragma once

// The main window: four panels, the menu, the status bar, and the services
// that carry out what the solvers ask for.

#include "app/exactmodule.h"
#include "app/stepsmodule.h"
#include "panels/panels.h"
#include "solvers/effect.h"
#include "solvers/press.h"

#include <QIcon>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace kemvar {

class Surface;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    // Carries out the effects one after the other; a message box holds back
    // the rest until the user has closed it.
    void carryOut(const Effects& effects);

    QPoint printPosition() const;
    // The «解题过程» window while it is open; null before and after.
    StepsWindow* stepsWindow() const { return stepsWidget_ && stepsWidget_->isVisible() ? steps_ : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createMenu();

    // A solve or check button: the panel's boxes through its solver, then,
    // after a solve, the exact values of what it wrote.
    void pressButton(const panels::Panel& panel, Press which);
    void mnuFileNew_Click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void mnuStepsShow_Click();
    // Opens the «解题过程» window on the panel's latest solve, the hint where it has none.
    void showSteps(std::optional<panels::Id> panel);
    // The same window with its graph in view and the keyboard's focus.
    void showGraph(std::optional<panels::Id> panel);
    // A result box's own context menu and an entry for its panel's steps.
    void showResultMenu(QLineEdit* box, const panels::Panel& panel, const QPoint& where);

    QLineEdit* box(std::string_view name) const;
    QPushButton* button(std::string_view name) const;
    std::string text(std::string_view box) const;
    void MsgBox(const QString& text, Icon icon);
    // Wipes printed text where a dialog stood over the window.
    void eraseUnder(const QRect& covered);

    // After a solve's effects: the exact value of every result box the solve set, as its
    // tool tip, What's This text and accessible description, cleared where there is none;
    // and the warning sign where the exact values find the box's text misleading.
    void showExactValues(const panels::Panel& panel, std::span<const std::string_view> inputs, const Effects& effects);
    // `sentence`, where there is one, takes the place of the exact value in the tool tip
    // and the accessible description, and shows the sign.
    void setExactValue(QLineEdit* box, const std::string& form, const QString& sentence = {}) const;
    // The sign on an input box whose text is read only in part.
    static void showPartRead(QLineEdit* box);
    // Keys that the platform's buttons and boxes leave to the window.
    bool keyPressed(QWidget* watched, QKeyEvent* event);

    Surface* surface_;
    QAction* mnuFileNew_ = nullptr;
    QAction* mnuFileExit_ = nullptr;
    QAction* mnuHelpAbout_ = nullptr;
    QAction* mnuStepsShow_ = nullptr;
    // F10: the menu bar, as desktops open it.
    QAction* menuKey_ = nullptr;
    QAction* mnuStepsGraph_ = nullptr;
    // «求解后按 Ctrl+J 看解题过程», «按 Ctrl+J 看解题过程», «请先求解».
    QString solveHint_;
    QString resultHint_;
    QString solveFirst_;
    ExactModule exactModule_;
    // Loaded on the first opening. The window is made anew for each opening, a
    // child of this one, and deletes itself when closed.
    StepsModule stepsModule_;
    StepsWindow* steps_ = nullptr;
    QPointer<QWidget> stepsWidget_;
    // Each panel's input texts at its latest solve, and the panel solved last.
    std::array<std::optional<std::vector<std::string>>, panels::kAll.size()> solved_;
    std::optional<panels::Id> latest_;
    // The OK icon that every message box shows, where buttons show icons.
    QIcon messageButtonIcon_;
};

} // namespace kemvar
