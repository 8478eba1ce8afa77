#pragma once

// Leaves and small trees from GMP's whole numbers and rationals. Brings in
// GMP, so the window never includes it.

#include "expr/expr.h"

#include <gmpxx.h>

namespace kemvar::expr {

// A whole number, «−n» as Negate.
Expr integer(const mpz_class& n);
// |n|, its digits alone.
Expr absolute(const mpz_class& n);
// A rational as a student writes it: «3», «−3», «2/3» stacked, «−2/3».
Expr rational(const mpq_class& q);
// A number put into a formula: negative ones in parentheses, «(−4)».
Expr substituted(const mpq_class& q);

} // namespace kemvar::expr
