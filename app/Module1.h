#pragma once

// Start-up.

namespace kemvar {

// Maps "宋体" and "隶书", which the windows ask for by name, to installed
// Song (Ming) and brush faces of the same size and weight where they are
// missing, and makes the Song face the default font's fallback for Chinese.
// Once, before the first widget.
void substituteFonts();

// Creates the main window and shows it; the program then runs until it is closed.
void Main();

} // namespace kemvar
