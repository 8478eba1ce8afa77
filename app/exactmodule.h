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

    // The module's entry points, loaded on the first call of either; null
    // where it cannot be loaded, which is logged once.
    ExactFormsFunction forms();
    ExactFindingsFunction findings();

private:
    void load();

    QString path_;
    ExactFormsFunction forms_ = nullptr;
    ExactFindingsFunction findings_ = nullptr;
    bool tried_ = false;
};

} // namespace kemvar
