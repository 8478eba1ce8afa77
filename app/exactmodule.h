#pragma once

// The exact layer's module, loaded on the first solve so that start-up maps
// neither it nor its arithmetic libraries.

#include "exact/module.h"

#include <QString>

namespace kemvar {

class ExactModule {
public:
    // The module installed beside the binary.
    ExactModule();
    // The module at `path`.
    explicit ExactModule(QString path);

    // The module's entry point, loaded on the first call; null where it
    // cannot be loaded, which is logged once.
    ExactFormsFunction forms();

private:
    QString path_;
    ExactFormsFunction forms_ = nullptr;
    bool tried_ = false;
};

} // namespace kemvar
