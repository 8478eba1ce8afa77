#pragma once

// The captions and the version the window tests compare with.

#include "app/version.h"

#include <QString>

namespace kemvar::test {

// Fixed texts, not the version: the window, its message boxes and the About
// dialog have always carried these captions, whatever the release.
inline const QString kWindowCaption = QStringLiteral("KemvarV2.8");
inline const QString kMessageCaption = QStringLiteral("Kemvar 2.0");
inline const QString kAboutCaption = QStringLiteral("Kemvar 2.8");

// The version as CMake's project() gives it, e.g. "2.8.0".
inline const QString kVersion = QString::fromLatin1(version::kText);

// The About dialog's version line.
inline QString versionLine()
{
    return QStringLiteral("版本 ") + kVersion;
}

} // namespace kemvar::test
