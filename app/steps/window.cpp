// The «解题过程» window: the steps of the latest solve, a method chooser where
// the panel offers more than one, and copying and printing them. Built into
// the module that the main window loads when the window first opens.

#include "app/steps/formula.h"
#include "app/steps/graphview.h"
#include "app/steps/placement.h"
#include "app/stepsmodule.h"
#include "app/texts.h"
#include "graph/graph.h"
#include "panels/translatable.h"
#include "steps/steps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar {

namespace {

// The window's own texts, in the main window's context.
QString windowText(const char* source) { return QCoreApplication::translate(kTextContext, source); }

QString sentence(std::string_view source)
{
    const std::string terminated(source);
    return QCoreApplication::translate(steps::kSentenceContext, terminated.c_str());
}

// The writers' way to the same texts.
const StepsTranslate kSentence = sentence;

QString graphSentence(std::string_view source)
{
    const std::string terminated(source);
    return QCoreApplication::translate(graph::kSentenceContext, terminated.c_str());
}

// The gap between the two windows, and between lines on paper.
constexpr int kGap = 8;

// The page that scrolls the lines. It sizes the view itself, to the width it
// shows and the height the lines take there: sized by QScrollArea, the view was
// asked for its height at four widths each time (with and without scroll bars,
// its size hint), and laid the lines out anew for most of them.
class Page final : public QScrollArea {
public:
    explicit Page(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
    }

    void fit()
    {
        QWidget* view = widget();
        if (!view)
            return;
        const int width = std::max(viewport()->width(), view->minimumWidth());
        view->resize(width, std::max(view->heightForWidth(width), viewport()->height()));
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        // A new width, or the view's own height changed (a new solution, font or style).
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            fit();
        return QScrollArea::viewportEvent(event);
    }
};

class Window final : public QWidget, public StepsWindow {
public:
    Window(QWidget* owner, const QFont& font);

    QWidget* widget() override { return this; }
    void follow(panels::Id panel, std::span<const std::string> texts) override;
    void clear() override;
    void print(QPrinter& printer) override;
    void showGraph() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void solve();
    void chooseMethod(int index);
    void copyText();
    void copyLatex();
    void copyLatexDocument();
    void printWithDialog();
    QWidget* makeMethodRow();
    QWidget* makePages();
    QHBoxLayout* makeButtons();
    void placeBesideOwner();
    void widenForTheLines();

    QFont font_;
    QWidget* methodRow_;
    QComboBox* methods_;
    QStackedWidget* pages_;
    QLabel* hint_;
    QSplitter* split_;
    Page* page_;
    FormulaView* view_;
    GraphView* graph_;
    bool graphDrawn_ = true;
    std::array<QPushButton*, 3> buttons_{};

    std::optional<panels::Id> panel_;
    std::vector<std::string> texts_;
    // The method last chosen on each panel while the window is open, kept while it applies.
    std::array<std::optional<steps::Method>, panels::kAll.size()> chosen_;
    steps::Solution solution_;
    bool placed_ = false;
};

Window::Window(QWidget* owner, const QFont& font) : QWidget(owner, Qt::Window), font_(font)
{
    setObjectName(QStringLiteral("frmSteps"));
    // Made anew for each opening: a window shown and hidden again and again
    // keeps growing inside Qt, one made and deleted does not.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "解题过程")));
    setFont(font);

    auto* column = new QVBoxLayout(this);

    column->addWidget(makeMethodRow());
    column->addWidget(makePages(), 1);
    column->addLayout(makeButtons());

    // Escape closes it, as it closes a dialog.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    connect(methods_, &QComboBox::activated, this, &Window::chooseMethod);
    connect(buttons_[0], &QPushButton::clicked, this, &Window::copyText);
    connect(buttons_[1], &QPushButton::clicked, this, &Window::copyLatex);
    connect(buttons_[2], &QPushButton::clicked, this, &Window::printWithDialog);
    // The whole document from the LaTeX button's own menu: a fourth button
    // would widen the window past the room beside the main window on small screens.
    auto* document = new QAction(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "复制 LaTeX 文档")), buttons_[1]);
    document->setObjectName(QStringLiteral("actCopyLatexDocument"));
    connect(document, &QAction::triggered, this, &Window::copyLatexDocument);
    buttons_[1]->addAction(document);
    buttons_[1]->setContextMenuPolicy(Qt::ActionsContextMenu);
    buttons_[1]->setToolTip(windowText(KEMVAR_TRANSLATE_NOOP(
        "Kemvar", "复制 LaTeX 片段，第一行注明它需要的宏包；\n右键单击可复制能直接编译的完整文档")));

    const QFontMetricsF metrics(font);
    resize(qRound(metrics.averageCharWidth() * 70), qRound(metrics.height() * 38));
}

// The chooser of methods, hidden until a panel offers more than one.
QWidget* Window::makeMethodRow()
{
    methodRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(methodRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "方法：")), methodRow_);
    methods_ = new QComboBox(methodRow_);
    methods_->setObjectName(QStringLiteral("cboMethod"));
    methods_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(methods_);
    row->addWidget(label);
    row->addWidget(methods_);
    row->addStretch();
    methodRow_->hide();
    return methodRow_;
}

// The hint before the first solve, and the lines above the graph after it.
QWidget* Window::makePages()
{
    pages_ = new QStackedWidget(this);
    // Two lines with room between them, as the text's lines have.
    const QString hint = windowText(KEMVAR_TRANSLATE_NOOP("Kemvar", "求解一个方程后，\n这里写出它的解题过程。"));
    hint_ = new QLabel(QStringLiteral("<p style=\"line-height:150%\">%1</p>")
                           .arg(hint.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))),
                       pages_);
    hint_->setTextFormat(Qt::RichText);
    hint_->setAccessibleName(QString(hint).replace(u'\n', QString()));
    hint_->setObjectName(QStringLiteral("lblHint"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    // The lines above, the graph below: both in view at once.
    split_ = new QSplitter(Qt::Vertical, pages_);
    split_->setObjectName(QStringLiteral("splSteps"));
    split_->setChildrenCollapsible(false);
    page_ = new Page(split_);
    page_->setObjectName(QStringLiteral("scrSteps"));
    view_ = new FormulaView;
    view_->setObjectName(QStringLiteral("formula"));
    page_->setWidget(view_);
    graph_ = new GraphView(split_);
    split_->addWidget(page_);
    split_->addWidget(graph_);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
    // Half and half, whatever either asks for.
    split_->setSizes({1, 1});
    pages_->addWidget(hint_);
    pages_->addWidget(split_);
    return pages_;
}

QHBoxLayout* Window::makeButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::array<std::pair<const char*, const char*>, 3> captions{{
        {"cmdCopy", KEMVAR_TRANSLATE_NOOP("Kemvar", "复制")},
        {"cmdCopyLatex", KEMVAR_TRANSLATE_NOOP("Kemvar", "复制 LaTeX")},
        {"cmdPrint", KEMVAR_TRANSLATE_NOOP("Kemvar", "打印…")},
    }};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        buttons_[i] = new QPushButton(windowText(captions[i].second), this);
        buttons_[i]->setObjectName(QLatin1String(captions[i].first));
        buttons_[i]->setAutoDefault(false);
        buttons_[i]->setEnabled(false);
        buttons->addWidget(buttons_[i]);
    }
    return buttons;
}

void Window::follow(panels::Id panel, std::span<const std::string> texts)
{
    panel_ = panel;
    texts_.assign(texts.begin(), texts.end());
    solve();
}

void Window::clear()
{
    panel_.reset();
    texts_.clear();
    solution_ = {};
    methodRow_->hide();
    pages_->setCurrentWidget(hint_);
    view_->setSolution(solution_, sentence);
    graph_->setGraph({}, graphSentence);
    for (QPushButton* button : buttons_)
        button->setEnabled(false);
}

void Window::solve()
{
    const std::vector<std::string_view> views(texts_.begin(), texts_.end());
    solution_ = steps::solve(*panel_, views, chosen_[static_cast<std::size_t>(*panel_)]);

    methods_->clear();
    for (steps::Method method : solution_.methods) {
        methods_->addItem(sentence(steps::methodName(method)), static_cast<int>(method));
        if (method == solution_.method)
            methods_->setCurrentIndex(methods_->count() - 1);
    }
    methodRow_->setVisible(solution_.methods.size() > 1);
    view_->setSolution(solution_, sentence);
    graph_->setGraph(graph::graph(*panel_, views), graphSentence);
    // The room a graph leaves, when one says why it is not drawn, goes to the lines.
    const bool drawn = !graph_->graph().curves.empty();
    if (drawn != graphDrawn_)
        split_->setSizes(drawn ? QList<int>{1, 1}
                               : QList<int>{split_->height() - graph_->maximumHeight(), graph_->maximumHeight()});
    graphDrawn_ = drawn;
    page_->fit();
    pages_->setCurrentWidget(split_);
    widenForTheLines();
    for (QPushButton* button : buttons_)
        button->setEnabled(true);
}

void Window::chooseMethod(int index)
{
    if (!panel_ || index < 0)
        return;
    chosen_[static_cast<std::size_t>(*panel_)] = static_cast<steps::Method>(methods_->itemData(index).toInt());
    solve();
}

void Window::copyText()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        steps::plainText(solution_, translateForWriters, const_cast<StepsTranslate*>(&kSentence))));
}

void Window::copyLatex()
{
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(steps::latex(solution_, translateForWriters, const_cast<StepsTranslate*>(&kSentence))));
}

void Window::copyLatexDocument()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        steps::latexDocument(solution_, translateForWriters, const_cast<StepsTranslate*>(&kSentence))));
}

void Window::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    // A margin the dialog offers; the user may change it there.
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void Window::print(QPrinter& printer)
{
    // On paper the Song face's outlines, black on white whatever the desktop's look.
    QFont font(font_, &printer);
    font.setStyleStrategy(QFont::PreferDefault);
    QPalette paper;
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        paper.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        paper.setColor(role, Qt::white);

    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const qreal width = printer.width();
    const qreal height = printer.height();
    const StepsLayout layout(solution_, sentence, font, width);
    const qreal spacing = layout.lineSpacing();
    qreal y = 0;
    for (int line = 0; line < layout.lineCount(); ++line) {
        const qreal lineHeight = layout.lineSize(line).height();
        if (y > 0 && y + lineHeight > height) {
            printer.newPage();
            y = 0;
        }
        layout.paintLine(painter, line, QPointF(0, y), paper);
        y += lineHeight + spacing;
    }
    // The graph under the lines, on a page of its own where it does not fit below them.
    if (!graph_->graph().curves.empty()) {
        const QSizeF size(width, std::min(height, width * 0.75));
        if (y > 0 && y + size.height() > height) {
            printer.newPage();
            y = 0;
        }
        painter.save();
        painter.translate(0, y);
        graph_->render(painter, size, paper, font);
        painter.restore();
    }
    painter.end();
}

void Window::showGraph()
{
    if (pages_->currentWidget() == split_)
        graph_->setFocus(Qt::OtherFocusReason);
}

void Window::showEvent(QShowEvent* event)
{
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        placeBesideOwner();
    }
    QWidget::showEvent(event);
}

// A new solution with a piece wider than the page: the window grows to show
// it whole, as far as the screen allows, rather than scroll sideways.
void Window::widenForTheLines()
{
    if (!placed_ || !isVisible())
        return;
    // The view asks for more than the page shows only where a piece cannot wrap.
    const int missing = view_->minimumWidth() - page_->viewport()->width();
    if (missing <= 0)
        return;
    const QRect available = screen()->availableGeometry();
    const int width = std::min(this->width() + missing, available.width() - (frameGeometry().width() - this->width()));
    resize(width, height());
    if (frameGeometry().right() > available.right())
        move(std::max(available.left(), available.right() + 1 - frameGeometry().width()), pos().y());
}

// Beside the main window where the screen has room, else below or above it,
// else over its part without controls; never narrower than the lines need.
void Window::placeBesideOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    // Before the first show the window manager's frame is not known: take the owner's.
    const QRect frame = owner->frameGeometry();
    const QRect inside(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    const QMargins decoration(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                              frame.bottom() - inside.bottom());
    const auto framed = [&](QSize size) { return size.grownBy(decoration); };

    PlacementRequest request;
    request.available = owner->screen()->availableGeometry();
    request.owner = frame;
    request.gap = kGap;
    for (const QWidget* control : owner->findChildren<QWidget*>()) {
        const bool interactive = qobject_cast<const QAbstractButton*>(control) ||
            qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control);
        if (interactive && control->window() == owner && control->isVisibleTo(owner))
            request.controls.emplace_back(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int lines = view_->narrowestWidth() + margins.left() + margins.right() + scrollBar;
    const int readable = qRound(QFontMetricsF(font_).averageCharWidth() * 36);
    const QSize least(std::max({lines, readable, minimumSizeHint().width()}),
                      std::max(minimumSizeHint().height(), QFontMetrics(font_).height() * 12));
    request.wanted = framed(size());
    request.least = framed(least);
    const QRect placed = placeSteps(request);
    if (placed.isEmpty())
        return;
    resize(placed.size().shrunkBy(decoration));
    move(placed.topLeft());
}

} // namespace

} // namespace kemvar

extern "C" Q_DECL_EXPORT kemvar::StepsWindow* kemvar_steps_window(QWidget* owner, const QFont& font)
{
    return new kemvar::Window(owner, font);
}

// The main window and the module must agree on the entry point's type.
static_assert(std::is_same_v<decltype(&kemvar_steps_window), StepsWindowFactory>);
