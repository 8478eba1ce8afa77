#pragma once

// Turns rows of the layout tables into widgets.

#include "app/layout.h"

#include <QColor>
#include <QFont>
#include <QLine>
#include <QRect>
#include <QString>

#include <span>
#include <string_view>

class QLineEdit;
class QPainter;
class QWidget;

namespace kemvar {

// Faces asked for by name; Main maps them to installed fonts.
inline constexpr auto kSongFace = u"宋体";
inline constexpr auto kBrushFace = u"隶书";
// The Song face cut down to the window's characters, built into the program.
inline constexpr auto kSubsetSongFace = u"Kemvar Song";
// The installed Song face (Debian's fonts-arphic-uming), for what the subset lacks.
inline constexpr auto kFullSongFace = u"AR PL UMing CN";
// Under Traditional Chinese the TW faces of the same collections, drawn to
// Taiwan's glyph standard, and the subset cut from the TW face.
inline constexpr auto kSubsetSongFaceTW = u"Kemvar Song TW";
inline constexpr auto kFullSongFaceTW = u"AR PL UMing TW";
// A bold Song face cut down to printable ASCII, for bold text on scaled screens.
inline constexpr auto kBoldSongFace = u"Kemvar Song Bold";

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect pixelRect(int left, int top, int width, int height);
QRect pixelRect(const layout::Control& control);
QRect pixelRect(const layout::Rect& rect);
QLine pixelLine(const layout::Line& line);
QColor rgb(std::int32_t colour);

// `base` with the face, size and weight of the row; base itself for the default font.
QFont fontFor(const layout::Font& font, const QFont& base);

// A widget for the row, placed on `parent` at the row's position.
QWidget* createControl(const layout::Control& control, QWidget* parent);

// Sets the colours of the row for the current look; again whenever the look changes.
// `standsOn` is the fixed background that a transparent label stands on, where its window
// shows one.
void showColours(QWidget* widget, const layout::Control& control, std::int32_t standsOn = layout::kNoColour);

// Thin solid lines, one pixel wide, not antialiased.
// A style's padding inside a line edit (the Adwaita styles pad text by 8 and 2
// pixels) is for boxes of its own making: in a small box it is cut to what the
// box can spare, so that it holds as many digits, and as tall, as without any.
// Call once the style has polished the box.
void fitTextMargins(QLineEdit* box);

void drawLines(QPainter& painter, std::span<const layout::Line> lines, const QColor& colour);

} // namespace kemvar
