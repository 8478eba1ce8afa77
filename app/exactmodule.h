#pragma once

// The exact layer's module, loaded on the first solve so that start-up maps
// neither it nor its arithmetic libraries.

#include "exact/module.h"

namespace kemvar {

class ExactModule {
public:
    // The module's entry point; null where it cannot be loaded, which is
    // logged once.
    ExactFormsFunction forms();

private:
    ExactFormsFunction forms_ = nullptr;
    bool tried_ = false;
};

} // namespace kemvar
