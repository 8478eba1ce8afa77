#include "app/controls.h"

#include "app/fonts.h"
#include "app/looks.h"
#include "app/texts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextCursor>

#include <array>
#include <utility>

namespace kemvar {

namespace {

// A push button whose caption wraps at blanks when it is wider than the
// button, as "X1= X2=" does on the square quadratic button. The caption stays
// the plain text, for accessibility and for tests.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette,
                              isEnabled(), caption, QPalette::ButtonText);
    }
};

// The Song face carries hand-drawn bitmaps from 11 to 16 pixels. Qt uses them
// only for text drawn without antialiasing, and thickens them by a pixel for
// bold, which reads as bold; its smooth outlines, emboldened, keep one-pixel
// stems at these sizes and look regular. Larger text keeps the outlines, and
// so does every text on a scaled screen, where Qt antialiases regardless.
bool drawnFromBitmaps(double points)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || qGuiApp->devicePixelRatio() != 1)
        return false;
    const int pixels = qRound(points * screen->logicalDotsPerInchY() / 72);
    return pixels >= 11 && pixels <= 16;
}

// Bold Song text on a scaled screen: the built-in bold face for what it has,
// the Song faces after it for the rest, through fontconfig. Registered on
// first use, so that a screen at 1x, which never asks for it, does not pay
// for it at start.
QStringList scaledBoldSong()
{
    static const bool registered = [] {
        const bool added = addBuiltInFace(QStringLiteral(":/fonts/kemvar-song-bold.otf"));
        if (added)
            followWith(QString::fromUtf16(kBoldSongFace), {QString::fromUtf16(kSongFace), fullSongFace()});
        return added;
    }();
    if (registered)
        return {QString::fromUtf16(kBoldSongFace)};
    return {QString::fromUtf16(kSongFace)};
}

QWidget* make(const layout::Control& control, QWidget* parent)
{
    using layout::Kind;
    const QString text = translated(control.text);
    switch (control.kind) {
    case Kind::Label:
    case Kind::OpaqueLabel: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (control.kind == Kind::OpaqueLabel)
            label->setAutoFillBackground(true);
        return label;
    }
    case Kind::InputBox:
    case Kind::ResultBox: {
        auto* box = new QLineEdit(text, parent);
        if (control.kind == Kind::ResultBox)
            box->setReadOnly(true);
        return box;
    }
    case Kind::Button: {
        auto* button = new WrappingButton(text, parent);
        button->setAutoDefault(false);
        return button;
    }
    case Kind::TextView: {
        auto* view = new QPlainTextEdit(parent);
        view->setReadOnly(true);
        view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (!text.isEmpty())
            view->setPlainText(text);
        return view;
    }
    }
    return nullptr;
}

} // namespace

QRect pixelRect(int left, int top, int width, int height)
{
    using layout::px;
    return {px(left), px(top), px(width), px(height)};
}

QRect pixelRect(const layout::Control& control)
{
    return pixelRect(control.left, control.top, control.width, control.height);
}

QRect pixelRect(const layout::Rect& rect) { return pixelRect(rect.left, rect.top, rect.width, rect.height); }

QLine pixelLine(const layout::Line& line)
{
    using layout::px;
    return {px(line.x1), px(line.y1), px(line.x2), px(line.y2)};
}

QColor rgb(std::int32_t colour) { return QColor::fromRgb(static_cast<QRgb>(colour)); }

QFont fontFor(const layout::Font& font, const QFont& base)
{
    if (font.face == layout::Face::Default)
        return base;
    QFont result = base;
    result.setFamilies({QString::fromUtf16(font.face == layout::Face::Song ? kSongFace : kBrushFace)});
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    if (font.face == layout::Face::Song && drawnFromBitmaps(font.points)) {
        result.setStyleStrategy(QFont::NoAntialias);
        // Thickening does not widen the glyphs; a pixel more each keeps them apart.
        if (font.bold)
            result.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    } else if (font.face == layout::Face::Song && font.bold && qGuiApp->devicePixelRatio() != 1) {
        result.setFamilies(scaledBoldSong());
    }
    return result;
}

QWidget* createControl(const layout::Control& control, QWidget* parent)
{
    QWidget* widget = make(control, parent);
    widget->setObjectName(toQString(control.name));
    widget->setGeometry(pixelRect(control));
    if (control.font.face != layout::Face::Default)
        widget->setFont(fontFor(control.font, widget->font()));
    showColours(widget, control);
    if (!control.accessibleName.empty())
        widget->setAccessibleName(translated(control.accessibleName));
    widget->setEnabled(control.enabled);
    return widget;
}

void showColours(QWidget* widget, const layout::Control& control, std::int32_t standsOn)
{
    using layout::Kind;
    const QPalette& look = QApplication::palette();
    // Only the roles set here are the widget's own; the rest follow the look.
    std::array<std::pair<QPalette::ColorRole, QColor>, 3> own;
    std::size_t count = 0;
    auto set = [&](QPalette::ColorRole role, const QColor& colour) {
        if (colour.isValid())
            own[count++] = {role, colour};
    };
    const bool box = control.kind == Kind::InputBox || control.kind == Kind::ResultBox;
    const std::int32_t background = control.kind == Kind::ResultBox ? layout::kInactiveBorder : control.background;
    const std::int32_t text = control.kind == Kind::ResultBox ? 0x000000 : control.textColour;
    if (box || control.kind == Kind::TextView)
        standsOn = background;
    else if (control.kind != Kind::Label)
        standsOn = layout::kNoColour;
    const QColor ink = looks::textColour(look, text, standsOn);
    if (control.kind != Kind::TextView)
        set(box ? QPalette::Text : widget->foregroundRole(), ink);
    if (control.kind == Kind::OpaqueLabel) {
        // The default label colours, whatever the window it stands in.
        set(QPalette::Window, look.color(QPalette::Window));
        set(QPalette::WindowText, look.color(QPalette::WindowText));
    }
    QWidget* target = widget;
    if (control.kind == Kind::TextView) {
        // Only the viewport shows the background. A palette on the view itself would reach its
        // scroll bar, whose pixmaps the style caches under the palette's identity: every new
        // dialog would add its own. The text takes its colour from its format instead.
        auto* view = static_cast<QPlainTextEdit*>(widget);
        target = view->viewport();
        set(QPalette::Base, rgb(background));
        QTextCursor all(view->document());
        all.select(QTextCursor::Document);
        if (ink.isValid()) {
            QTextCharFormat format;
            format.setForeground(ink);
            all.mergeCharFormat(format);
        } else if (all.charFormat().hasProperty(QTextFormat::ForegroundBrush)) {
            all.setCharFormat(QTextCharFormat());
        }
    } else if (background != layout::kNoColour) {
        set(box ? QPalette::Base : widget->backgroundRole(), rgb(background));
    }
    // A new palette only where there is something to set or to take back.
    if (count == 0 && !target->testAttribute(Qt::WA_SetPalette))
        return;
    QPalette palette;
    for (std::size_t i = 0; i < count; ++i)
        palette.setColor(own[i].first, own[i].second);
    target->setPalette(palette);
}

void fitTextMargins(QLineEdit* box)
{
    const QMargins given = box->textMargins();
    if (given.isNull())
        return;
    // As QLineEdit sets its own (protected) option for painting.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QFontMetrics metrics = box->fontMetrics();
    // QLineEdit keeps 2 pixels each side, and a pixel for the cursor after the last digit.
    const int width = contents.width() - 4 - 1;
    const int digit = std::max(metrics.horizontalAdvance(u'0'), 1);
    const int fitting = width / digit;
    const int wide = std::max(width - fitting * digit, 0);
    const int high = std::max(contents.height() - metrics.height(), 0);
    if (given.left() + given.right() <= wide && given.top() + given.bottom() <= high)
        return;
    // Padding only out of what is left over: the box holds as many digits, and as tall, as
    // it would without.
    const int left = std::min(given.left(), wide / 2);
    const int top = std::min(given.top(), high / 2);
    box->setTextMargins(left, top, std::min(given.right(), wide - left), std::min(given.bottom(), high - top));
}

void drawLines(QPainter& painter, std::span<const layout::Line> lines, const QColor& colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    for (const layout::Line& line : lines)
        painter.drawLine(pixelLine(line));
    painter.restore();
}

} // namespace kemvar
