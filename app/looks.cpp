#include "app/looks.h"

#include "app/layout.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kemvar::looks {

namespace {

// What a light shade of a fixed text colour must reach against a dark
// window: WCAG asks 4.5, the margin keeps antialiased edges readable.
constexpr double kStandOut = 6.0;

// Texts and what they stand on, in the roles the windows draw them with.
constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 5> kTextRoles{{
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
}};

constexpr double kReadable = 4.5;

// The inactive texts of `look` that fall short, as the active ones, set in `own`.
bool raiseInactiveTexts(const QPalette& look, QPalette& own)
{
    bool raised = false;
    for (const auto& [text, ground] : kTextRoles) {
        if (contrast(look.color(QPalette::Inactive, text), look.color(QPalette::Inactive, ground)) < kReadable) {
            own.setColor(QPalette::Inactive, text, look.color(QPalette::Active, text));
            raised = true;
        }
    }
    return raised;
}

double channel(float component)
{
    const auto value = static_cast<double>(component);
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The same hue, its lightness mirrored and then raised until it stands out
// from the window. A colour without hue, as black, becomes the window's own
// text colour, as it is on a light window.
QColor lightShade(const QColor& fixed, const QPalette& palette)
{
    if (fixed.hslSaturationF() <= 0)
        return palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    float hue = 0, saturation = 0, lightness = 0;
    fixed.getHslF(&hue, &saturation, &lightness);
    for (int step = 0;; ++step) {
        const float raised = std::min(1.0f - lightness + 0.01f * static_cast<float>(step), 1.0f);
        const QColor shade = QColor::fromHslF(hue, saturation, raised).toRgb();
        if (raised >= 1.0f || contrast(shade, window) >= kStandOut)
            return shade;
    }
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor hintColour(const QColor& text, std::initializer_list<QColor> grounds)
{
    const QColor ground = grounds.begin()->toRgb();
    const QColor ink = text.toRgb();
    auto reads = [&](const QColor& shade) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&](const QColor& g) { return contrast(shade, g) >= kStandOut; });
    };
    // From the 40% that faint styles draw at, towards the text colour itself.
    for (int percent = 40; percent < 100; percent += 5) {
        const double share = percent / 100.0;
        const auto mix = [share](float from, float to) {
            const auto g = static_cast<double>(from);
            return static_cast<float>(g + (static_cast<double>(to) - g) * share);
        };
        const QColor shade = QColor::fromRgbF(mix(ground.redF(), ink.redF()), mix(ground.greenF(), ink.greenF()),
                                              mix(ground.blueF(), ink.blueF()));
        if (reads(shade))
            return shade;
    }
    return ink;
}

bool isDark(const QPalette& palette)
{
    // White reads better than black below the luminance where both give the same contrast,
    // sqrt(1.05 * 0.05) - 0.05. Asked for every control: the last answer is kept.
    static QRgb window = 0;
    static bool dark = true;
    const QRgb now = palette.color(QPalette::Window).rgb();
    if (now != window) {
        window = now;
        dark = luminance(QColor::fromRgb(now)) < std::sqrt(1.05 * 0.05) - 0.05;
    }
    return dark;
}

QColor textColour(const QPalette& palette, std::int32_t text, std::int32_t background)
{
    const QColor fixed = text == layout::kNoColour ? QColor() : QColor::fromRgb(static_cast<QRgb>(text));
    if (!isDark(palette))
        return fixed;
    // Every fixed background is light: its text is dark, black where none is fixed.
    if (background != layout::kNoColour)
        return fixed.isValid() ? fixed : QColor(Qt::black);
    return fixed.isValid() ? lightShade(fixed, palette) : QColor();
}

void keepInactiveReadable(QWidget* window)
{
    // Setting the palette comes back here through the window's PaletteChange.
    static bool busy = false;
    if (busy)
        return;
    const QScopedValueRollback guard(busy, true);
    QPalette own;
    if (raiseInactiveTexts(QApplication::palette(window), own))
        window->setPalette(own);
    else if (window->testAttribute(Qt::WA_SetPalette))
        window->setPalette(QPalette());
}

} // namespace kemvar::looks
