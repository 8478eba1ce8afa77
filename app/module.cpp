#include "app/module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kemvar {

QString besideBinary(const char* relative)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../") + QString::fromUtf8(relative);
}

std::vector<QFunctionPointer> loadModule(const QString& path, std::initializer_list<const char*> symbols,
                                         const char* without)
{
    // The library stays loaded when `module` goes: only unload() would unmap it.
    QLibrary module(path);
    std::vector<QFunctionPointer> entries;
    for (const char* symbol : symbols) {
        QFunctionPointer entry = module.resolve(symbol);
        if (!entry) {
            qWarning("Kemvar: %s, the module did not load: %s", without, qPrintable(module.errorString()));
            return {};
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace kemvar
