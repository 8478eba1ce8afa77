#pragma once

// The value of an expression tree at the precision of `out`, for this layer's
// decimals and for checks that want more digits than a double. Brings in MPFR,
// so the window never includes it.

#include "steps/steps.h"

#include <mpfr.h>

#include <cmath>
#include <optional>

namespace kemvar::graph {

// Integers, decimals, sums, products, fractions, whole powers, square and
// cube roots, cos and arccos, angles in degrees (as radians) and π; false for
// anything else (a symbol, i, ±) and for a square root of a negative number.
bool evaluate(const steps::Expr& expr, mpfr_t out);

// The double nearest a value that `compute` writes at the precision of its
// argument: computed at growing precisions until two agree to far more than a
// double holds, so that cancellation (a − b√m with the two nearly equal) does not
// cost the decimal its digits; the last one where none agree by 8192 bits.
// Nothing where compute fails or the value is not finite.
template <class Compute>
std::optional<double> stableValue(Compute compute);

template <class Compute>
std::optional<double> stableValue(Compute compute)
{
    mpfr_t previous;
    mpfr_t current;
    mpfr_init2(previous, 128);
    mpfr_init2(current, 128);
    std::optional<double> out;
    bool first = true;
    for (mpfr_prec_t bits = 128; bits <= 8192; bits *= 2) {
        mpfr_set_prec(current, bits);
        if (!compute(current))
            break;
        if (!first) {
            // Agreement to 2^-80 of the value (or both 0): beyond a double's 53 bits.
            mpfr_t difference;
            mpfr_init2(difference, bits);
            mpfr_sub(difference, current, previous, MPFR_RNDN);
            const bool settled = mpfr_zero_p(difference) ||
                (!mpfr_zero_p(current) && mpfr_get_exp(difference) < mpfr_get_exp(current) - 80);
            mpfr_clear(difference);
            if (settled) {
                const double v = mpfr_get_d(current, MPFR_RNDN);
                if (std::isfinite(v))
                    out = v;
                break;
            }
        }
        first = false;
        mpfr_set_prec(previous, bits);
        mpfr_set(previous, current, MPFR_RNDN);
    }
    // Not settled even at the last precision: the best there is.
    if (!out && !first) {
        const double v = mpfr_get_d(previous, MPFR_RNDN);
        if (std::isfinite(v))
            out = v;
    }
    mpfr_clear(previous);
    mpfr_clear(current);
    return out;
}

} // namespace kemvar::graph
