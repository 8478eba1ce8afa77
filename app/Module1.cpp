#include "app/Module1.h"

#include "app/controls.h"
#include "app/frmMain.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QResource>

namespace kemvar {

void substituteFonts()
{
    // The window's own characters come from a subset of the Song face built
    // into the program: a glyph read from the 21 MB collection maps some
    // 64 KB of it. Anything else, as a user may type, from the full face.
    static const QResource subset(QStringLiteral(":/fonts/kemvar-song.ttf"));
    // Stored uncompressed, so FreeType reads it where the binary is mapped.
    QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(subset.data()), subset.size()));
    const QStringList song{QString::fromUtf16(kSubsetSongFace), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QString::fromUtf16(kSongFace), song);
    // Debian's fonts-arphic-ukai, for the About dialog only.
    QFont::insertSubstitution(QString::fromUtf16(kBrushFace), QStringLiteral("AR PL UKai CN"));

    // Chinese in the default font (menus, the status bar, message boxes)
    // would otherwise fall back to whatever fontconfig prefers for Chinese,
    // the brush face here. The family is resolved first: an alias such as
    // "Sans Serif" names no face, and Latin would then come from the Song face.
    QFont font = QGuiApplication::font();
    font.setFamilies(QStringList{QFontInfo(font).family()} + song);
    QGuiApplication::setFont(font);
}

void Main()
{
    substituteFonts();
    QGuiApplication::setDesktopFileName(QStringLiteral("kemvar"));
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace kemvar
