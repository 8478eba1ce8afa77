#pragma once

// The value of an expression tree at the precision of `out`, for this layer's
// decimals and for checks that want more digits than a double. Brings in MPFR,
// so the window never includes it.

#include "steps/steps.h"

#include <mpfr.h>

namespace kemvar::graph {

// Integers, decimals, sums, products, fractions, whole powers, square and
// cube roots, cos and arccos, angles in degrees (as radians) and π; false for
// anything else (a symbol, i, ±) and for a square root of a negative number.
bool evaluate(const steps::Expr& expr, mpfr_t out);

} // namespace kemvar::graph
