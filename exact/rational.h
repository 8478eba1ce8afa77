#pragma once

// The exact layer's reading of a box text, for the layers beside it that work
// with the coefficients themselves. Brings in GMP, so the window never
// includes it.

#include <gmpxx.h>

#include <optional>
#include <string_view>

namespace kemvar::exact {

// The rational number that the text denotes, a fraction's parts each within
// the size rule (exact.h); nothing past it, or for a zero denominator.
std::optional<mpq_class> readRational(std::string_view text);

} // namespace kemvar::exact
