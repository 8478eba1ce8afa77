#pragma once

// Start-up: the translations for the user's locale, then the main window.

class QLocale;
class QTranslator;

namespace kemvar {

// Installs Qt's own translation (captions of message box buttons, context
// menus of the boxes) for the locale's language from Qt's translations folder,
// and returns it; nothing for C and English, or where Qt has no translation.
// Deleting the translator removes it. Under Traditional Chinese it is the zh_TW
// one, the only Traditional translation Qt ships.
QTranslator* installQtTranslation(const QLocale& locale);

// Installs the program's own translation, built into the program, and returns
// it: the zh_Hant one under Traditional Chinese, nothing anywhere else, where
// the source texts are what the window shows.
QTranslator* installKemvarTranslation(const QLocale& locale);

// Creates the main window and shows it; the program then runs until it is closed.
void Main();

} // namespace kemvar
