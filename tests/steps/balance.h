#pragma once

// Whether LaTeX's groups close in order: {} (unescaped), \left \right,
// \begin{…} \end{…} and \( \). Shared by the property test and the fuzz target.

#include <string>

namespace kemvar::steps::contract {

bool latexBalanced(const std::string& latex);

} // namespace kemvar::steps::contract
