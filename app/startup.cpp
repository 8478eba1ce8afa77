#include "app/startup.h"

#include "app/fonts.h"
#include "app/frmMain.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kemvar {

QTranslator* installQtTranslation(const QLocale& locale)
{
    // Qt's texts are English already; skipping spares the look-up of files.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return nullptr;
    // Qt has no qtbase_zh_HK or qtbase_zh_Hant; zh_TW is the Traditional one.
    const QLocale language =
        traditionalChinese(locale) ? QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan) : locale;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QTranslator* installKemvarTranslation(const QLocale& locale)
{
    // The source texts are Simplified Chinese; elsewhere nothing is looked up.
    if (!traditionalChinese(locale))
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("kemvar"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void Main()
{
    substituteFonts();
    installQtTranslation(QLocale());
    installKemvarTranslation(QLocale());
    auto* window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace kemvar
