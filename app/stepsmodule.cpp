#include "app/stepsmodule.h"

#include "app/module.h"

#include <utility>

namespace kemvar {

StepsModule::StepsModule() = default;

StepsModule::StepsModule(QString path) : path_(std::move(path)) { }

StepsWindow* StepsModule::create(QWidget* owner, const QFont& font)
{
    if (!tried_) {
        tried_ = true;
        // Found on the first opening. It stays loaded: the windows it makes
        // run its code until the program ends.
        if (path_.isEmpty())
            path_ = besideBinary(KEMVAR_STEPS_MODULE_RELATIVE);
        const auto entries = loadModule(path_, {kStepsWindowSymbol}, "no worked solutions");
        if (!entries.empty())
            make_ = reinterpret_cast<StepsWindowFactory>(entries.front());
    }
    return make_ ? make_(owner, font) : nullptr;
}

} // namespace kemvar
