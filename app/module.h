#pragma once

// The window's own modules (the exact values, the «解题过程» window) are loaded
// when first needed, never at start-up, and only from beside the binary
// (bin/../lib/…/kemvar), in the build tree as once installed, so that a binary
// never picks up another build's module.

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace kemvar {

// The path of a module `relative` to the binary's parent folder.
QString besideBinary(const char* relative);

// The entry points `symbols` of the module at `path`, in their order, all or
// none. Where the module or one of them is missing, one warning says what the
// program goes without («no exact values»). The module stays loaded.
std::vector<QFunctionPointer> loadModule(const QString& path, std::initializer_list<const char*> symbols,
                                         const char* without);

} // namespace kemvar
