#pragma once

// The colours the controls show under the desktop's look. The layout's fixed
// colours were drawn for a light window, and under a light look they stand
// as they are. Under a dark look the fixed backgrounds stay, text on them
// turns dark, and a fixed text colour on the window becomes a light shade of
// its hue, so that every text still reads.

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;
#include <initializer_list>

namespace kemvar::looks {

// Whether white text reads better on the palette's window than black.
bool isDark(const QPalette& palette);

// The colour of a text in `text` (0xRRGGBB, or layout::kNoColour for the
// palette's own) on `background` (0xRRGGBB, or layout::kNoColour for the
// window). Invalid where the palette's own text colour stays.
QColor textColour(const QPalette& palette, std::int32_t text, std::int32_t background);

// A faint shade of `text` for a hint beside it (a menu's shortcuts): `text`
// blended over the first of `grounds`, as faintly as still reads at 6:1
// against every one of them.
QColor hintColour(const QColor& text, std::initializer_list<QColor> grounds);

// Some styles dim every text of a window that is not the active one, the
// Adwaita styles to 2.8–3.9:1, and with the steps window beside it the main
// window is often not. Gives `window` such texts as its active ones wherever
// the look's fall below 4.5:1, or takes back what it gave where the look
// needs nothing; to be called again after every palette or style change.
// A palette of the window's own is kept only for those colours.
void keepInactiveReadable(QWidget* window);

// Contrast of two colours as WCAG 2.x defines it, from 1 to 21.
double contrast(const QColor& a, const QColor& b);

} // namespace kemvar::looks
