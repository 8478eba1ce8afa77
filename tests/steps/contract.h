#pragma once

// An evaluator of steps::Expr of its own, and the checks that a worked
// solution keeps its promises: every relation true with the symbols bound,
// the roots those of the equation, the writers' output well formed.
//
// Values are exact rationals (GMP) while no radical, i, decimal or angle
// enters, and complex numbers at 200 bits (MPC) from there on.

#include "balance.h"
#include "exact/values.h"
#include "steps/steps.h"

#include <gmpxx.h>

#include <span>
#include <string>
#include <vector>

namespace kemvar::steps::contract {

// What the caller knows independently of the steps layer.
struct Known {
    Panel panel = Panel::Linear;
    // The coefficients as the boxes denote them, in the panel's input order.
    std::vector<mpq_class> k;
    // The result boxes' texts after the solve, in the panel's result order, empty where
    // none, and the exact layer's values of those the solve set (ValueKind::None for the rest).
    std::vector<std::string> decimals;
    std::vector<exact::BoxValue> exact;
};

struct Report {
    std::vector<std::string> faults;
    int relations = 0; // checked
    int unchecked = 0; // relations about unknowns where there is no solution to bind them to
    int loose = 0;     // «≈ box decimal» further than its digits from the exact value
};

// Every Relation of every line holds (see steps.h), Decimals only beside «≈». A
// decimal that is one of boxDecimals (the solve's own texts) is taken as it is,
// however far the solver's doubles went; the others hold to their digits.
// free: where the equation has infinitely many solutions, a few of them (x, y, z), to
// bind the unknowns to in turn; with none, relations about the unknowns go unchecked.
// Where the solution gives a general solution, the unknowns follow it instead, its
// parameters t and s taking two values each.
void checkRelations(const Solution& solution, std::span<const std::string> boxDecimals, Report& report,
                    std::span<const std::vector<mpq_class>> free = {});
// The roots solve the equation, match the exact layer's values box by box, and the
// plain text carries those values as it writes them; a system with infinitely many
// solutions has its general solution, with as many parameters as its rank leaves free.
void checkRoots(const Solution& solution, const Known& known, Report& report);
// Every decimal beside «≈» is written as a student rounds it (six significant digits, no
// trailing point; checkRelations holds it to half a unit of its last digit), except a box's
// text quoted in the line that says the box shows another value.
void checkApproximations(const Solution& solution, std::span<const std::string> boxDecimals, Report& report);
// The writers: plain text nonempty, LaTeX's groups balanced.
void checkWriters(const Solution& solution, Report& report);

// Whether an exact layer's value equals an Expr at 200 bits, the Expr's symbols
// bound as in the solution.
bool valueEquals(const Expr& exactValue, const Expr& value, const Solution& solution);

} // namespace kemvar::steps::contract
