#include "app/stepsmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

#include <utility>

namespace kemvar {

StepsModule::StepsModule() = default;

StepsModule::StepsModule(QString path)
    : path_(std::move(path))
{
}

StepsWindow* StepsModule::create(QWidget* owner, const QFont& font)
{
    if (!tried_) {
        tried_ = true;
        // Only beside the binary, as the exact module; found on the first
        // opening, not at start-up. It stays loaded: the windows it makes
        // run its code until the program ends.
        if (path_.isEmpty())
            path_ = QCoreApplication::applicationDirPath() + QStringLiteral("/../" KEMVAR_STEPS_MODULE_RELATIVE);
        QLibrary module(path_);
        if (QFunctionPointer entry = module.resolve(kStepsWindowSymbol))
            make_ = reinterpret_cast<StepsWindowFactory>(entry);
        else
            qWarning("Kemvar: no worked solutions, the module did not load: %s", qPrintable(module.errorString()));
    }
    return make_ ? make_(owner, font) : nullptr;
}

} // namespace kemvar
