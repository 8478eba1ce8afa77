#include "app/frmMain.h"

#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/layout.h"
#include "app/looks.h"
#include "app/menustyle.h"
#include "app/messagebox.h"
#include "app/signs.h"
#include "app/statusbar.h"
#include "app/surface.h"
#include "app/texts.h"
#include "numbers/numbers.h"
#include "panels/panels.h"
#include "panels/translatable.h"
#include "solvers/press.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>

namespace kemvar {

namespace {

// A fixed caption, not the version: it stays whatever the release.
constexpr auto kCaption = u"KemvarV2.8";

// What a check button says while it waits for its panel's solve.
constexpr std::string_view kSolveFirst = KEMVAR_TRANSLATE_NOOP("Kemvar", "请先求解");
constexpr std::string_view kSolveHint = KEMVAR_TRANSLATE_NOOP("Kemvar", "求解后按 %1 看解题过程");
constexpr std::string_view kResultHint = KEMVAR_TRANSLATE_NOOP("Kemvar", "按 %1 看解题过程");

bool isCheckButton(const QObject* object)
{
    return std::any_of(panels::kAll.begin(), panels::kAll.end(), [&](const panels::Panel& panel) {
        return object->objectName() == toQString(panel.checkButton);
    });
}
} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      surface_(new Surface(layout::kMainLines, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf16(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kemvar.png")));

    createMenu();
    keepShortcutsReadable();
    looks::keepInactiveReadable(this);
    surface_->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface_);
    setStatusBar(new StatusBar(this));

    // The hints, made once: each one names the menu's shortcut.
    const QString stepsKey = mnuStepsShow_->shortcut().toString(QKeySequence::NativeText);
    solveHint_ = translated(kSolveHint).arg(stepsKey);
    resultHint_ = translated(kResultHint).arg(stepsKey);
    solveFirst_ = translated(kSolveFirst);
    for (const layout::Control& control : layout::kMainControls) {
        QWidget* widget = createControl(control, surface_);
        if (control.kind == layout::Kind::Label) {
            // Labels are drawn on the surface itself: every box and button covers them.
            widget->lower();
        } else if (control.kind == layout::Kind::InputBox || control.kind == layout::Kind::ResultBox ||
                   control.kind == layout::Kind::Button) {
            widget->installEventFilter(this);
        }
        if (control.kind == layout::Kind::InputBox) {
            auto* box = static_cast<QLineEdit*>(widget);
            connect(box, &QLineEdit::textChanged, box, [box] { showPartRead(box); });
        } else if (control.kind == layout::Kind::ResultBox) {
            widget->setToolTip(resultHint_);
        } else if (control.kind == layout::Kind::Button && !control.enabled) {
            widget->setToolTip(solveFirst_); // the check buttons, until their panel's solve
        }
    }

    QWidget* previous = nullptr;
    for (std::string_view name : layout::kMainTabOrder) {
        QWidget* next = surface_->findChild<QWidget*>(toQString(name), Qt::FindDirectChildrenOnly);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    // Every solve and check button runs its panel's solver on the panel's boxes.
    for (const panels::Panel& panel : panels::kAll) {
        QPushButton* solve = button(panel.solveButton);
        connect(solve, &QPushButton::clicked, this, [this, &panel] { pressButton(panel, Press::Solve); });
        connect(button(panel.checkButton), &QPushButton::clicked, this,
                [this, &panel] { pressButton(panel, Press::Check); });
        solve->setToolTip(solveHint_);
    }

    resize(layout::px(layout::kMainWidth), menuBar()->sizeHint().height() + layout::px(layout::kMainHeight));
    box(panels::kLinear.inputs[0])->setFocus();
}

void frmMain::createMenu()
{
    QMenu* mnuFile = menuBar()->addMenu(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "控制(&C)")));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew_ = mnuFile->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "重置(&N)")));
    mnuFileNew_->setObjectName(QStringLiteral("mnuFileNew"));
    mnuFileNew_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileBar0"));
    mnuFileExit_ = mnuFile->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "退出(&X)")));
    mnuFileExit_->setObjectName(QStringLiteral("mnuFileExit"));
    mnuFileExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuSteps = menuBar()->addMenu(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "解题(&J)")));
    mnuSteps->setObjectName(QStringLiteral("mnuSteps"));
    mnuStepsShow_ = mnuSteps->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "解题过程(&J)")));
    mnuStepsShow_->setObjectName(QStringLiteral("mnuStepsShow"));
    mnuStepsShow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    mnuStepsGraph_ = mnuSteps->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "函数图像(&G)")));
    mnuStepsGraph_->setObjectName(QStringLiteral("mnuStepsGraph"));
    mnuStepsGraph_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    QMenu* mnuHelp = menuBar()->addMenu(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "帮助(&H)")));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpAbout_ = mnuHelp->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "内容(&H) ")));
    mnuHelpAbout_->setObjectName(QStringLiteral("mnuHelpAbout"));
    mnuHelpAbout_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    connect(mnuFileNew_, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileExit_, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuHelpAbout_, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mnuStepsShow_, &QAction::triggered, this, &frmMain::mnuStepsShow_Click);
    connect(mnuStepsGraph_, &QAction::triggered, this, [this] { showGraph(latest_); });

    // F10 opens the first menu, wherever the focus is; Alt and the access keys stay as they are.
    menuKey_ = new QAction(this);
    menuKey_->setObjectName(QStringLiteral("menuKey"));
    menuKey_->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey_);
    connect(menuKey_, &QAction::triggered, this, [this] {
        const QList<QAction*> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });
}

// Carries out the effects in list order, so where two set the same box the later one wins. A name
// that finds no box or button is logged by the lookup and its effect skipped.
void frmMain::carryOut(const Effects& effects)
{
    for (const Effect& effect : effects) {
        switch (effect.kind) {
        case Effect::Kind::Enable:
        case Effect::Kind::Disable:
            if (QPushButton* target = button(effect.control))
                target->setEnabled(effect.kind == Effect::Kind::Enable);
            break;
        case Effect::Kind::SetText:
            if (QLineEdit* target = box(effect.control)) {
                target->setText(QString::fromStdString(effect.text));
                // Show the start of a long number, not its end.
                target->setCursorPosition(0);
            }
            break;
        case Effect::Kind::Message:
            MsgBox(translated(effect.text), effect.icon);
            break;
        case Effect::Kind::Print:
            surface_->print(translated(effect.text));
            break;
        }
    }
}

void frmMain::setExactValue(QLineEdit* box, const std::string& form, const QString& sentence) const
{
    // The form is either maths, which no translation changes, or one of the layer's sentences.
    const QString value = form.empty() ? QString() : translated(exact::kFormPrefix) + translated(form);
    const QString said = sentence.isEmpty() ? value : sentence;
    box->setToolTip(said.isEmpty() ? resultHint_ : said + u'\n' + resultHint_);
    box->setWhatsThis(value);
    box->setAccessibleDescription(said);
    setSign(box, sentence);
}

void frmMain::showPartRead(QLineEdit* box)
{
    // Each edit reads the text once more: one walk over a few characters, and the sign
    // changes only where the answer does.
    const QString sentence = partReadSentence(box->text().toStdString());
    if (sentence == signSentence(box))
        return;
    setSign(box, sentence);
    box->setAccessibleDescription(sentence);
}

// The inputs are read before any effect is carried out, so what is remembered is what was solved,
// even if an effect rewrites one of the boxes. A check ends after its effects: it changes neither
// the exact values nor the remembered solve.
void frmMain::pressButton(const panels::Panel& panel, Press which)
{
    std::vector<std::string> texts;
    texts.reserve(panel.inputs.size());
    for (std::string_view name : panel.inputs)
        texts.push_back(text(name));
    // The views point into texts, which must stay unchanged while they are in use; it is moved
    // into solved_ only after their last use.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const Effects effects = press(panel.id, which, views);
    carryOut(effects);
    if (which != Press::Solve)
        return;
    showExactValues(panel, views, effects);
    latest_ = panel.id;
    // One slot for each panel, so a result box can still offer its own panel's steps after another
    // panel was solved.
    auto& solved = solved_[static_cast<std::size_t>(panel.id)];
    solved = std::move(texts);
    // A window that is not open is given the latest solve when it opens.
    if (StepsWindow* steps = stepsWindow())
        steps->follow(panel.id, *solved);
}

void frmMain::showExactValues(const panels::Panel& panel, std::span<const std::string_view> inputs,
                              const Effects& effects)
{
    std::vector<std::string_view> setBoxes;
    for (const Effect& effect : effects) {
        if (effect.kind == Effect::Kind::SetText)
            setBoxes.push_back(effect.control);
    }
    if (setBoxes.empty())
        return;
    std::vector<exact::BoxForm> forms;
    if (const ExactFormsFunction compute = exactModule_.forms())
        compute(static_cast<int>(panel.id), inputs.data(), inputs.size(), setBoxes.data(), setBoxes.size(), &forms);
    std::vector<exact::ShownBox> shown;
    for (const Effect& effect : effects) {
        if (effect.kind == Effect::Kind::SetText &&
            std::find(panel.results.begin(), panel.results.end(), effect.control) != panel.results.end())
            shown.push_back({effect.control, effect.text});
    }
    std::vector<exact::Finding> findings;
    if (const ExactFindingsFunction judge = exactModule_.findings())
        judge(static_cast<int>(panel.id), inputs.data(), inputs.size(), shown.data(), shown.size(), &findings);
    for (std::string_view name : panel.results) {
        if (std::find(setBoxes.begin(), setBoxes.end(), name) == setBoxes.end())
            continue; // a box the press left alone keeps its value
        const auto found =
            std::find_if(forms.begin(), forms.end(), [&](const exact::BoxForm& f) { return f.box == name; });
        const auto finding =
            std::find_if(findings.begin(), findings.end(), [&](const exact::Finding& f) { return f.box == name; });
        QString sentence;
        if (finding != findings.end()) {
            sentence = translated(finding->sentence);
            if (!finding->value.empty())
                sentence = sentence.arg(QString::fromStdString(finding->value));
        }
        setExactValue(box(name), found != forms.end() ? found->form : std::string(), sentence);
    }
}

QPoint frmMain::printPosition() const { return surface_->printPosition(); }

// A box's own shortcuts (cut on Ctrl+X, erase on Ctrl+H) would win over the
// menu's: refuse the override for exactly the menu's key sequences, so the
// menu entries fire wherever the focus is.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        keyPressed(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::EnabledChange && isCheckButton(watched)) {
        auto* check = static_cast<QPushButton*>(watched);
        check->setToolTip(check->isEnabled() ? QString() : solveFirst_);
    }
    if (watched == stepsWidget_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        looks::keepInactiveReadable(stepsWidget_);
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* entry : {mnuFileNew_, mnuFileExit_, mnuHelpAbout_, mnuStepsShow_, mnuStepsGraph_}) {
            if (entry->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        for (const panels::Panel& panel : panels::kAll) {
            for (std::string_view name : panel.results) {
                if (watched->objectName() == toQString(name)) {
                    showResultMenu(static_cast<QLineEdit*>(watched), panel,
                                   static_cast<QContextMenuEvent*>(event)->globalPos());
                    return true;
                }
            }
        }
    }
    // The input boxes are a few digits wide and the system's result boxes barely a line high.
    // The style's padding comes with its polish: on the first show, again after a new style.
    if (event->type() == QEvent::Show || event->type() == QEvent::StyleChange) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            fitTextMargins(box);
    }
    // A read-only QLineEdit still takes what an input method commits (Qt 6.4),
    // so a Chinese input method could write into a result box.
    if (const auto* box = qobject_cast<QLineEdit*>(watched); box && box->isReadOnly()) {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (query->queries() & Qt::ImEnabled) {
                query->setValue(Qt::ImEnabled, false);
                query->accept();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::keyPressed(QWidget* watched, QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Return and Enter press a focused button as Space does; no button is a default one.
    if (auto* pressed = qobject_cast<QPushButton*>(watched);
        pressed && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event->isAutoRepeat());
        QCoreApplication::sendEvent(pressed, &space);
        return true;
    }
    // Shift+F10 opens a box's context menu where the Menu key does: at its cursor.
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && event->type() == QEvent::KeyPress && event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, edit->mapToGlobal(at), event->modifiers());
        QCoreApplication::sendEvent(edit, &menu);
        return true;
    }
    return false;
}

void frmMain::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as on restoring a minimized window, and
    // must not move it from where the user put it.
    if (!event->spontaneous()) {
        const QRect available = screen()->availableGeometry();
        QRect frame = frameGeometry();
        // Centring can give a negative offset: a frame of 1000 by 700 on an available area of 800
        // by 600 at the origin lands at -100, -50, and the limits below bring it to 0, 0.
        frame.moveCenter(available.center());
        // On a screen too small for it, keep the menu bar in reach.
        move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
    }
    QMainWindow::showEvent(event);
}

void frmMain::hideEvent(QHideEvent* event)
{
    surface_->eraseAll();
    QMainWindow::hideEvent(event);
}

void frmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        keepShortcutsReadable();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        looks::keepInactiveReadable(this);
        // Colours set on a widget itself do not follow a new application palette, so each row's
        // are worked out again. A row without a widget is passed over.
        for (const layout::Control& control : layout::kMainControls) {
            if (QWidget* widget = surface_->findChild<QWidget*>(toQString(control.name), Qt::FindDirectChildrenOnly))
                showColours(widget, control);
        }
    }
    // The event arrives after the state has changed, so this holds on minimizing and not on
    // restoring.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        surface_->eraseAll();
    QMainWindow::changeEvent(event);
}

// Each name in the two reset lists must belong to a box on the surface, since the lookups are used
// directly.
void frmMain::mnuFileNew_Click()
{
    for (std::string_view name : layout::kResetInputs)
        box(name)->setText(QString());
    for (std::string_view name : layout::kResetResults) {
        box(name)->setText(toQString(kZeroText));
        setExactValue(box(name), {});
    }
    // What the result boxes showed is gone, and so are its steps.
    solved_ = {};
    latest_.reset();
    if (StepsWindow* steps = stepsWindow())
        steps->clear();
}

void frmMain::mnuStepsShow_Click() { showSteps(latest_); }

// Without a panel, or for one not solved since the last reset, the window opens empty.
void frmMain::showSteps(std::optional<panels::Id> panel)
{
    if (stepsWidget_ && !stepsWidget_->isVisible()) {
        // Closed, with its deletion still to come: a new one takes its place.
        stepsWidget_->deleteLater();
        stepsWidget_ = nullptr;
    }
    // A window already open is used again. If create() yields nothing, both members stay null, no
    // window opens, and the next request tries again.
    if (!stepsWidget_) {
        steps_ = stepsModule_.create(this, fontFor(layout::kStepsFont, font()));
        stepsWidget_ = steps_ ? steps_->widget() : nullptr;
        if (stepsWidget_) {
            looks::keepInactiveReadable(stepsWidget_);
            stepsWidget_->installEventFilter(this);
        }
    }
    if (!stepsWidget_)
        return;
    // Two things can be absent: the pointer is null when no panel was given, and the optional it
    // points to is empty when that panel has no remembered solve.
    const auto* solved = panel ? &solved_[static_cast<std::size_t>(*panel)] : nullptr;
    if (solved && *solved)
        steps_->follow(*panel, **solved);
    else
        steps_->clear();
    QWidget* window = steps_->widget();
    window->show();
    window->raise();
    window->activateWindow();
}

void frmMain::showGraph(std::optional<panels::Id> panel)
{
    showSteps(panel);
    if (StepsWindow* steps = stepsWindow())
        steps->showGraph();
}

void frmMain::showResultMenu(QLineEdit* box, const panels::Panel& panel, const QPoint& where)
{
    // As QLineEdit shows its own: deleted once closed.
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("mnuResult"));
    menu->addSeparator();
    const panels::Id id = panel.id;
    QAction* graph = menu->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "函数图像(&G)")));
    graph->setObjectName(QStringLiteral("mnuResultGraph"));
    connect(graph, &QAction::triggered, this, [this, id] { showGraph(id); });
    QAction* steps = menu->addAction(translated(KEMVAR_TRANSLATE_NOOP("Kemvar", "解题过程(&J)")));
    steps->setObjectName(QStringLiteral("mnuResultSteps"));
    steps->setObjectName(QStringLiteral("mnuResultSteps"));
    connect(steps, &QAction::triggered, this, [this, id] { showSteps(id); });
    menu->popup(where);
}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
    // The dialog object lives until the end of the method, so its frame can still be read after
    // exec() has returned.
    eraseUnder(about.frameGeometry());
}

// Matches type as well as name, among the surface's direct children only; null, with a warning,
// when there is none. The length goes into the format because a string_view need not end in a null
// character.
QLineEdit* frmMain::box(std::string_view name) const
{
    auto* found = surface_->findChild<QLineEdit*>(toQString(name), Qt::FindDirectChildrenOnly);
    if (!found)
        qWarning("frmMain: no box %.*s", int(name.size()), name.data());
    return found;
}

QPushButton* frmMain::button(std::string_view name) const
{
    auto* found = surface_->findChild<QPushButton*>(toQString(name), Qt::FindDirectChildrenOnly);
    if (!found)
        qWarning("frmMain: no button %.*s", int(name.size()), name.data());
    return found;
}

// A missing box reads as empty text, just like a box left blank.
std::string frmMain::text(std::string_view name) const
{
    const QLineEdit* source = box(name);
    return source ? source->text().toStdString() : std::string();
}

void frmMain::MsgBox(const QString& text, Icon icon)
{
    // The boxes with a sign stay in view beside the message.
    std::vector<QRect> signed_;
    for (const QLineEdit* shown : surface_->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (!signSentence(shown).isEmpty())
            signed_.emplace_back(shown->mapToGlobal(QPoint(0, 0)), shown->size());
    }
    eraseUnder(showMessage(this, text, icon, messageButtonIcon_, signed_));
}

// Takes a rectangle in screen coordinates. Only its corner needs mapping, as the size is the same
// in both: with the surface's origin at 300, 250 on the screen, a box at 500, 400 is erased at
// 200, 150.
void frmMain::eraseUnder(const QRect& covered)
{
    surface_->erase(QRect(surface_->mapFromGlobal(covered.topLeft()), covered.size()));
}

} // namespace kemvar
