#pragma once

// The faces the windows ask for by name, and the fallbacks for Chinese.

#include <QStringList>

class QLocale;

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

} // namespace kemvar
