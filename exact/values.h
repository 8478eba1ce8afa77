#pragma once

// The exact values of a panel's result boxes as trees, with what a caller needs
// to know about each as data, and the facts they come from: the quadratic's Δ
// and its square root, the cubic's D and rational roots, the systems'
// determinants. exactForms (exact.h) prints these trees; the worked solutions
// and the graph take them from here and compute none of it again. Brings in
// GMP, so the window never includes it.
//
// exactValues(panel, texts)
//   texts: the panel's input boxes in the solver's order, as for exactForms.
//   Past the size rule (exact.h), or where a box has a zero denominator,
//   `computed` is false and nothing else is filled in. Otherwise `boxes` holds
//   every result box of the panel in panels::Panel::results order, and the
//   panel's facts are set: `quadratic`, `cubic` or `system` (the linear
//   panel's are its coefficients).
//
// Each box's value:
//   kind      Value where the tree holds an exact value; None where there is
//             none (the linear a = 0, Z of a two-equation system); the two
//             kinds without a value otherwise.
//   rational  the value is a rational number, which rationalPart holds.
//   real      false for the quadratic's complex roots.
//   Otherwise value = rationalPart + coefficient·√radicand (index 2; times i
//   where not real, with the radicand square-free as far as exact.h says), or
//   rationalPart + coefficient·∛radicand (index 3, one cube root). Cardano's
//   sums of two cube roots have index 3 and radicand 0: their parts are the
//   cubic's facts.

#include "exact/exact.h"
#include "exact/rational.h"
#include "expr/expr.h"

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::exact {

// What a box's exact value is.
enum class ValueKind : std::uint8_t {
    Value,            // the tree holds the exact value
    None,             // no exact value
    NoUniqueSolution, // a system whose determinant is exactly 0 (kNoUniqueSolution)
    NoRealRadicals,   // a cubic with D < 0 and no rational root (kNoRealRadicals)
};

struct BoxValue {
    std::string_view box; // a string literal
    ValueKind kind = ValueKind::None;
    expr::Expr tree;
    bool rational = false;
    bool real = true;
    mpq_class rationalPart; // the whole value where rational
    mpq_class coefficient;
    mpz_class radicand;
    unsigned index = 0; // 0 where rational, else 2 or 3
};

// √|v| = coefficient·√radicand, with the radicand's square factors taken out.
struct SquareRoot {
    mpq_class coefficient;
    mpz_class radicand;
};

struct QuadraticFacts {
    mpq_class a; // after the a = 0 rule
    mpq_class b;
    mpq_class c;
    mpq_class discriminant; // Δ = b² − 4ac
    SquareRoot root;        // √|Δ|; coefficient 0 where Δ = 0
    // The roots are real ± spread·√root.radicand (times i where Δ < 0), X1 with
    // the plus sign; spread = root.coefficient/(2a), positive where Δ < 0.
    mpq_class real; // −b/(2a)
    mpq_class spread;
};

struct CubicFacts {
    mpq_class p;
    mpq_class q;
    mpq_class discriminant; // D = (q/2)² + (p/3)³
    // Every rational root of x³ + px + q, each once; `shown` is the one the box's
    // value is, where it is one (the nearest to Cardano's real root).
    std::vector<mpq_class> rationalRoots;
    std::optional<mpq_class> shown;
};

struct SystemFacts {
    bool hasZ = false;
    // The determinant of the unknowns' coefficients and, for each unknown, of
    // those with its column replaced by the constants moved to the right
    // (−d of ax + by + cz + d = 0): x = Dx/D. Dz is 0 without Z.
    mpq_class d;
    mpq_class dx;
    mpq_class dy;
    mpq_class dz;
};

struct Values {
    bool computed = false;
    std::vector<mpq_class> coefficients; // as typed, the quadratic's a before the a = 0 rule
    std::vector<BoxValue> boxes;
    std::optional<QuadraticFacts> quadratic;
    std::optional<CubicFacts> cubic;
    std::optional<SystemFacts> system;
};

Values exactValues(Panel panel, std::span<const std::string_view> texts);
// The same from coefficients already read (readRational), one for each input box;
// nothing computed for another count.
Values exactValues(Panel panel, std::vector<mpq_class> coefficients);

// What exactForms says for a box: its tree as the tool tips write it, the
// sentence of a kind without a value, or empty.
std::string formText(const BoxValue& value);

// √|v| for any v, with square factors below 10^6 taken out (exact.h).
SquareRoot squareRoot(const mpq_class& v);
// The same with the given radicand where |v|/radicand is a rational square, so
// that values in one square class show one radicand.
SquareRoot squareRoot(const mpq_class& v, const mpz_class& radicand);

// r + k·√m (times i where imaginary) as the forms write it: (P ± K√M)/Q with
// gcd(P, K, Q) = 1, parts that are 0 or 1 left out; m > 1, or 1 where imaginary.
expr::Expr surd(const mpq_class& r, const mpq_class& k, const mpz_class& m, bool imaginary);

// The determinant of an n×n matrix, n from 1 to 3, its entries row by row.
mpq_class determinant(std::span<const mpq_class> entries, std::size_t n);

} // namespace kemvar::exact
