#pragma once

// One press of a panel's solve or check button, for callers that route
// presses by panel: the window, the benchmarks and the monkey.

#include "panels/panels.h"
#include "solvers/effect.h"

#include <span>
#include <string_view>

namespace kemvar {

enum class Press { Solve, Check };

// What the panel's solver returns for the press. texts: the panel's input
// boxes in panels::Panel::inputs order; a missing one reads as empty.
Effects press(panels::Id panel, Press which, std::span<const std::string_view> texts);

} // namespace kemvar
