#include "app/Module1.h"

#include "app/controls.h"
#include "app/frmMain.h"

#include <QFont>
#include <QGuiApplication>

namespace kemvar {

void substituteFonts()
{
    // Debian's fonts-arphic-uming and fonts-arphic-ukai; one face each, so
    // that matching stays cheap.
    QFont::insertSubstitution(QString::fromUtf16(kSongFace), QStringLiteral("AR PL UMing CN"));
    QFont::insertSubstitution(QString::fromUtf16(kBrushFace), QStringLiteral("AR PL UKai CN"));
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
