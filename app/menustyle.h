#pragma once

// Menus under styles that draw their shortcuts faint (the Adwaita family
// draws them in the text colour at some 40% opacity, below 4.5:1 on every
// look) get a thin proxy of the same style that draws the shortcuts at a
// strength that reads. Other styles are left alone.

namespace kemvar {

// Call whenever the application style may have changed: once a style that
// needs it is in use, every menu is fitted as it is shown.
void keepShortcutsReadable();

} // namespace kemvar
