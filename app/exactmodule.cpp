#include "app/exactmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

namespace kemvar {

ExactFormsFunction ExactModule::forms()
{
    if (tried_)
        return forms_;
    tried_ = true;
    // Only beside the binary (bin/../lib/…/kemvar), in the build tree as once
    // installed, so that a binary never picks up another build's module.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../" KEMVAR_EXACT_MODULE_RELATIVE);
    QLibrary module(path);
    if (QFunctionPointer entry = module.resolve(kExactFormsSymbol))
        forms_ = reinterpret_cast<ExactFormsFunction>(entry);
    else
        qWarning("Kemvar: no exact values: %s", qPrintable(module.errorString()));
    return forms_;
}

} // namespace kemvar
