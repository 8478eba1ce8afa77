#pragma once

// Start-up.

#include <QStringList>

class QLocale;
class QTranslator;

namespace kemvar {

// Whether the locale writes Chinese in Traditional characters (zh_TW, zh_HK,
// zh_MO): the program's texts, Qt's and the Song face follow it.
bool traditionalChinese(const QLocale& locale);

// The installed Song face for the user's locale, for what the built-in one lacks.
QString fullSongFace();

// Maps "宋体" and "隶书", which the windows ask for by name, to installed
// Song (Ming) and brush faces of the same size and weight where they are
// missing, and makes the Song face the default font's fallback for Chinese.
// Once, before the first widget.
void substituteFonts();

// Registers a face built into the program as a resource, stored uncompressed
// so that FreeType reads it where the binary is mapped; false if Qt refuses it.
bool addBuiltInFace(const QString& resource);

// Puts `next` right after `family` in fontconfig's fallbacks for it, which
// Qt asks only for a character that `family` lacks. Fallback families given
// to Qt instead would have it query fontconfig's fallbacks at once, for each
// script, and each query costs about as much as loading a face.
void followWith(const QString& family, const QStringList& next);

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
