#include "app/exactmodule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

#include <utility>

namespace kemvar {

ExactModule::ExactModule() = default;

ExactModule::ExactModule(QString path)
    : path_(std::move(path))
{
}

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
    // Only beside the binary (bin/../lib/…/kemvar), in the build tree as once
    // installed, so that a binary never picks up another build's module. Found
    // on the first solve, not at start-up.
    if (path_.isEmpty())
        path_ = QCoreApplication::applicationDirPath() + QStringLiteral("/../" KEMVAR_EXACT_MODULE_RELATIVE);
    // The library stays loaded when `module` goes: only unload() would unmap it.
    QLibrary module(path_);
    QFunctionPointer forms = module.resolve(kExactFormsSymbol);
    QFunctionPointer findings = forms ? module.resolve(kExactFindingsSymbol) : nullptr;
    if (forms && findings) {
        forms_ = reinterpret_cast<ExactFormsFunction>(forms);
        findings_ = reinterpret_cast<ExactFindingsFunction>(findings);
    } else {
        qWarning("Kemvar: no exact values, the module did not load: %s", qPrintable(module.errorString()));
    }
}

} // namespace kemvar
