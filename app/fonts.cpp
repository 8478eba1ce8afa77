#include "app/fonts.h"

#include "app/controls.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QResource>

#include <fontconfig/fontconfig.h>

namespace kemvar {

namespace {

// Under Traditional Chinese fontconfig prefers faces made for zh-tw or zh-hk.
bool coversChinese(FcPattern* face, bool traditional)
{
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(face, FC_LANG, 0, &languages) != FcResultMatch)
        return false;
    const auto covers = [&](const char* language) {
        return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
    };
    return covers("zh-cn") || (traditional && (covers("zh-tw") || covers("zh-hk")));
}

QString familyOf(FcPattern* face)
{
    FcChar8* name = nullptr;
    if (FcPatternGetString(face, FC_FAMILY, 0, &name) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

// The face that `family` names for Latin text. fontconfig answers for the
// user's language, and on a Chinese desktop that is a CJK face, the brush face
// where only the Arphic faces are installed, for Latin letters as well; then
// the first face in its order that is not a Chinese one.
QString latinFace(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    QString face = family;
    const bool traditional = traditionalChinese(QLocale());
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        face = familyOf(match);
        if (coversChinese(match, traditional)) {
            if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
                for (int i = 0; i < sorted->nfont; ++i) {
                    if (!coversChinese(sorted->fonts[i], traditional)) {
                        face = familyOf(sorted->fonts[i]);
                        break;
                    }
                }
                FcFontSetDestroy(sorted);
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face.isEmpty() ? family : face;
}

// Whether a font of that family is installed on the system, by any of its
// names; the program's own faces do not count.
bool installed(const char16_t* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(QString::fromUtf16(family).toUtf8().constData()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* system = FcConfigGetFonts(nullptr, FcSetSystem);
    FcFontSet* found = system ? FcFontSetList(nullptr, &system, 1, pattern, properties) : nullptr;
    const bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return any;
}

} // namespace

bool traditionalChinese(const QLocale& locale)
{
    return locale.language() == QLocale::Chinese && locale.script() == QLocale::TraditionalHanScript;
}

QString fullSongFace() { return QString::fromUtf16(traditionalChinese(QLocale()) ? kFullSongFaceTW : kFullSongFace); }

bool addBuiltInFace(const QString& resource)
{
    const QResource face(resource);
    return QFontDatabase::addApplicationFontFromData(
               QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size())) >= 0;
}

void followWith(const QString& family, const QStringList& next)
{
    QString rule = QStringLiteral("<fontconfig><alias binding=\"same\"><family>") + family.toHtmlEscaped() +
        QStringLiteral("</family><accept>");
    for (const QString& each : next)
        rule += QStringLiteral("<family>") + each.toHtmlEscaped() + QStringLiteral("</family>");
    rule += QStringLiteral("</accept></alias></fontconfig>");
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rule.toUtf8().constData()),
                                   FcFalse);
}

void substituteFonts()
{
    const bool traditional = traditionalChinese(QLocale());
    const QString fullSong = fullSongFace();
    QStringList song{fullSong};
    if (!installed(kSongFace)) {
        // The window's own characters come from a subset of the Song face
        // built into the program: a glyph read from the 21 MB collection maps
        // some 64 KB of it. Its Chinese family name is 宋体, so Qt finds it
        // under the name the windows ask for; through a substitute it would
        // first fail on 宋体 and query fontconfig's fallbacks for each script.
        // Under Traditional Chinese a second subset, cut from the TW face and
        // from the translated texts as well, takes its place.
        const QString subset = QString::fromUtf16(traditional ? kSubsetSongFaceTW : kSubsetSongFace);
        addBuiltInFace(traditional ? QStringLiteral(":/fonts/kemvar-song-tw.ttf")
                                   : QStringLiteral(":/fonts/kemvar-song.ttf"));
        // Anything else, as a user may type, from the full face.
        followWith(subset, song);
        song.prepend(subset);
    } else {
        QFont::insertSubstitution(QString::fromUtf16(kSongFace), fullSong);
    }
    // Debian's fonts-arphic-ukai, for the About dialog only.
    QFont::insertSubstitution(QString::fromUtf16(kBrushFace),
                              traditional ? QStringLiteral("AR PL UKai TW") : QStringLiteral("AR PL UKai CN"));

    // Chinese in the default font (menus, the status bar, message boxes)
    // would otherwise fall back to whatever fontconfig prefers for Chinese,
    // the brush face here. The family is resolved first: an alias such as
    // "Sans Serif" names no face, and Latin would then come from the Song face.
    QFont font = QGuiApplication::font();
    const QString latin = latinFace(font.family());
    followWith(latin, song);
    font.setFamily(latin);
    QGuiApplication::setFont(font);
}

} // namespace kemvar
