#include "app/exactmodule.h"

#include "app/module.h"

#include <utility>

namespace kemvar {

ExactModule::ExactModule() = default;

ExactModule::ExactModule(QString path) : path_(std::move(path)) { }

ExactFormsFunction ExactModule::forms()
{
    load();
    return forms_;
}

ExactFindingsFunction ExactModule::findings()
{
    load();
    return findings_;
}

void ExactModule::load()
{
    if (tried_)
        return;
    tried_ = true;
    // Found on the first solve.
    if (path_.isEmpty())
        path_ = besideBinary(KEMVAR_EXACT_MODULE_RELATIVE);
    const auto entries = loadModule(path_, {kExactFormsSymbol, kExactFindingsSymbol}, "no exact values");
    if (!entries.empty()) {
        forms_ = reinterpret_cast<ExactFormsFunction>(entries[0]);
        findings_ = reinterpret_cast<ExactFindingsFunction>(entries[1]);
    }
}

} // namespace kemvar
