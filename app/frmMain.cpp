#include "app/frmMain.h"

#include "app/controls.h"
#include "app/frmAbout.h"
#include "app/layout.h"
#include "app/menustyle.h"
#include "app/statusbar.h"
#include "app/surface.h"
#include "app/texts.h"
#include "numbers/numbers.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <utility>

namespace kemvar {

namespace {

constexpr auto kCaption = u"KemvarV2.8";
constexpr auto kMessageCaption = u"Kemvar 2.0";

// The twelve boxes of the system panel, equation by equation: a, b, c, d.
constexpr std::array<std::string_view, 12> kSystemBoxes{
    "Text13", "Text14", "Text15", "Text9",  "Text16", "Text17",
    "Text18", "Text25", "Text19", "Text20", "Text21", "Text26",
};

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

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            const QString rule = QStringLiteral("---------------------------\n");
            const QString ok = button(QMessageBox::Ok)->text().remove(u'&');
            QGuiApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + text() + u'\n' + rule + ok
                                                  + u'\n' + rule);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

SystemTexts views(const std::array<std::string, 12>& texts)
{
    SystemTexts result;
    for (std::size_t i = 0; i < texts.size(); ++i)
        result[i] = texts[i];
    return result;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , surface_(new Surface(layout::kMainLines, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf16(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kemvar.png")));

    createMenu();
    keepShortcutsReadable();
    surface_->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface_);
    setStatusBar(new StatusBar(this));

    for (const layout::Control& control : layout::kMainControls) {
        QWidget* widget = createControl(control, surface_);
        if (control.kind == layout::Kind::Label) {
            // Labels are drawn on the surface itself: every box and button covers them.
            widget->lower();
        } else if (control.kind == layout::Kind::InputBox || control.kind == layout::Kind::ResultBox) {
            widget->installEventFilter(this);
        }
    }

    QWidget* previous = nullptr;
    for (std::string_view name : layout::kMainTabOrder) {
        QWidget* next = surface_->findChild<QWidget*>(toQString(name), Qt::FindDirectChildrenOnly);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    const std::array<std::pair<std::string_view, void (frmMain::*)()>, 8> routes{{
        {"Command1", &frmMain::Command1_Click},
        {"Command2", &frmMain::Command2_Click},
        {"Command3", &frmMain::Command3_Click},
        {"Command4", &frmMain::Command4_Click},
        {"Command5", &frmMain::Command5_Click},
        {"Command6", &frmMain::Command6_Click},
        {"Command7", &frmMain::Command7_Click},
        {"Command8", &frmMain::Command8_Click},
    }};
    for (const auto& [name, handler] : routes)
        connect(button(name), &QPushButton::clicked, this, handler);

    resize(layout::px(layout::kMainWidth), menuBar()->sizeHint().height() + layout::px(layout::kMainHeight));
    box("Text1")->setFocus();
}

void frmMain::createMenu()
{
    QMenu* mnuFile = menuBar()->addMenu(translated("控制(&C)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew_ = mnuFile->addAction(translated("重置(&N)"));
    mnuFileNew_->setObjectName(QStringLiteral("mnuFileNew"));
    mnuFileNew_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileBar0"));
    mnuFileExit_ = mnuFile->addAction(translated("退出(&X)"));
    mnuFileExit_->setObjectName(QStringLiteral("mnuFileExit"));
    mnuFileExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuHelp = menuBar()->addMenu(translated("帮助(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpAbout_ = mnuHelp->addAction(translated("内容(&H) "));
    mnuHelpAbout_->setObjectName(QStringLiteral("mnuHelpAbout"));
    mnuHelpAbout_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    connect(mnuFileNew_, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileExit_, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuHelpAbout_, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
}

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

ExactFormsFunction frmMain::exactForms()
{
    if (exactLoaded_)
        return exactForms_;
    exactLoaded_ = true;
    // Only beside the binary (bin/../lib/…/kemvar), in the build tree as once
    // installed, so that a binary never picks up another build's module.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../" KEMVAR_EXACT_MODULE_RELATIVE);
    if (QFunctionPointer entry = QLibrary::resolve(path, kExactFormsSymbol))
        exactForms_ = reinterpret_cast<ExactFormsFunction>(entry);
    return exactForms_;
}

void frmMain::setExactValue(QLineEdit* box, const std::string& form)
{
    // The form is either maths, which no translation changes, or one of the layer's sentences.
    const QString value = form.empty() ? QString() : translated(exact::kFormPrefix) + translated(form);
    box->setToolTip(value);
    box->setWhatsThis(value);
    box->setAccessibleDescription(value);
}

void frmMain::carryOutSolve(exact::Panel panel, std::span<const std::string> texts, const Effects& effects)
{
    carryOut(effects);
    showExactValues(panel, texts, effects);
}

void frmMain::showExactValues(exact::Panel panel, std::span<const std::string> texts, const Effects& effects)
{
    std::vector<std::string_view> setBoxes;
    for (const Effect& effect : effects) {
        if (effect.kind == Effect::Kind::SetText)
            setBoxes.push_back(effect.control);
    }
    if (setBoxes.empty())
        return;
    const std::vector<std::string_view> inputs(texts.begin(), texts.end());
    std::vector<exact::BoxForm> forms;
    if (const ExactFormsFunction compute = exactForms())
        compute(static_cast<int>(panel), inputs.data(), inputs.size(), setBoxes.data(), setBoxes.size(), &forms);
    for (std::string_view name : layout::kResetResults) {
        if (std::find(setBoxes.begin(), setBoxes.end(), name) == setBoxes.end())
            continue; // a box the press left alone keeps its value
        const auto found = std::find_if(forms.begin(), forms.end(), [&](const exact::BoxForm& f) { return f.box == name; });
        setExactValue(box(name), found != forms.end() ? found->form : std::string());
    }
}

QPoint frmMain::printPosition() const
{
    return surface_->printPosition();
}

// A box's own shortcuts (cut on Ctrl+X, erase on Ctrl+H) would win over the
// menu's: refuse the override for exactly the menu's key sequences, so the
// menu entries fire wherever the focus is.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* entry : {mnuFileNew_, mnuFileExit_, mnuHelpAbout_}) {
            if (entry->shortcut() == pressed) {
                event->ignore();
                return true;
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

void frmMain::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const QRect available = screen()->availableGeometry();
        QRect frame = frameGeometry();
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
        for (const layout::Control& control : layout::kMainControls) {
            if (QWidget* widget = surface_->findChild<QWidget*>(toQString(control.name), Qt::FindDirectChildrenOnly))
                showColours(widget, control);
        }
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        surface_->eraseAll();
    QMainWindow::changeEvent(event);
}

void frmMain::Command1_Click()
{
    const std::array<std::string, 2> texts{text("Text1"), text("Text2")};
    carryOutSolve(exact::Panel::Linear, texts, solveLinear(texts[0], texts[1]));
}

void frmMain::Command6_Click()
{
    carryOut(checkLinear(text("Text1"), text("Text2")));
}

void frmMain::Command2_Click()
{
    const std::array<std::string, 3> texts{text("Text4"), text("Text5"), text("Text6")};
    carryOutSolve(exact::Panel::Quadratic, texts, solveQuadratic(texts[0], texts[1], texts[2]));
}

void frmMain::Command7_Click()
{
    carryOut(checkQuadratic(text("Text4"), text("Text5"), text("Text6")));
}

void frmMain::Command3_Click()
{
    const std::array<std::string, 2> texts{text("Text10"), text("Text11")};
    carryOutSolve(exact::Panel::Cubic, texts, solveCubic(texts[0], texts[1]));
}

void frmMain::Command8_Click()
{
    carryOut(checkCubic(text("Text10"), text("Text11")));
}

void frmMain::Command4_Click()
{
    const auto texts = systemTexts();
    carryOutSolve(exact::Panel::System, texts, solveSystem(views(texts)));
}

void frmMain::Command5_Click()
{
    const auto texts = systemTexts();
    carryOut(checkSystem(views(texts)));
}

void frmMain::mnuFileNew_Click()
{
    for (std::string_view name : layout::kResetInputs)
        box(name)->setText(QString());
    for (std::string_view name : layout::kResetResults) {
        box(name)->setText(toQString(kZeroText));
        setExactValue(box(name), {});
    }
}

void frmMain::mnuFileExit_Click()
{
    close();
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
    eraseUnder(&about);
}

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

std::string frmMain::text(std::string_view name) const
{
    const QLineEdit* source = box(name);
    return source ? source->text().toStdString() : std::string();
}

std::array<std::string, 12> frmMain::systemTexts() const
{
    std::array<std::string, 12> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = text(kSystemBoxes[i]);
    return texts;
}

void frmMain::MsgBox(const QString& text, Icon icon)
{
    MessageBox message(messageIcon(icon), QString::fromUtf16(kMessageCaption), text, QMessageBox::Ok, this);
    message.setObjectName(QStringLiteral("MsgBox"));
    message.setTextFormat(Qt::PlainText);
    message.setDefaultButton(QMessageBox::Ok);
    message.setEscapeButton(QMessageBox::Ok);
    message.keepCaptionVisible();
    message.shareButtonIcon(messageButtonIcon_);
    message.exec();
    eraseUnder(&message);
}

void frmMain::eraseUnder(const QWidget* dialog)
{
    const QRect covered = dialog->frameGeometry();
    surface_->erase(QRect(surface_->mapFromGlobal(covered.topLeft()), covered.size()));
}

} // namespace kemvar
