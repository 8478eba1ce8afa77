#pragma once

// What the methods for systems share: the equations as a student rewrites them
// (ax + by + cz = e with whole coefficients, under their labels ①②…), their
// writing, and the writer that every method adds its lines through, which also
// opens the solution and closes it on the unique or the general solution.
// Private to this layer.

#include "exact/values.h"
#include "steps/build.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail::systems {

// Unknowns are indices: 0 x, 1 y, 2 z.
inline constexpr std::size_t kMaxUnknowns = 3;

Expr unknown(std::size_t i);

// k[0]x + k[1]y + k[2]z = e, under its label (0: none).
struct Equation {
    std::array<Rational, kMaxUnknowns> k;
    Rational e;
    int label = 0;

    bool zeroLeft() const { return k[0] == 0 && k[1] == 0 && k[2] == 0; }
    bool contradiction() const { return zeroLeft() && e != 0; }
    // The whole equation times m.
    Equation scaled(const Integer& m) const;
};

// p·u + q, both exact, where p holds the coefficients of the parameters of a
// general solution (t, s) and is zero for a plain number.
struct Affine {
    Rational q;
    std::array<Rational, 2> p;

    bool constant() const { return p[0] == 0 && p[1] == 0; }
};

Integer lcm(const Integer& a, const Integer& b);

// The terms of an equation with values put in, a 0 kept as a student writes it: «0 + y».
inline Expr joined(std::vector<Expr> terms)
{
    return terms.size() == 1 ? std::move(terms.front()) : sum(std::move(terms));
}

// c·u as a term of a sum: «x», «−x», «2x», «−2x»; none where c is 0.
std::optional<Expr> term(const Rational& c, Expr u);
// c times the number t as a student puts a value in: «2×3», «−(−2)»; a negative
// t after another term in parentheses, «+ (−2)».
Expr valueTerm(const Rational& c, const Rational& t, bool leading);
// c times a value in the parameters, put in for an unknown: «2(1 − t)», «t».
Expr affineTerm(const Rational& c, const Affine& a, bool leading);
// A value in the parameters as a student writes it: «1 − t», «(9 − 2t)/3».
Expr affine(const Affine& a);

Expr left(const Equation& q);
Expr equation(const Equation& q);
inline Expr labelled(const Equation& q) { return label(q.label); }
// «①×2», or «①» for m = 1.
Expr multiple(const Equation& q, const Integer& m);
// p·u + q with the unknown's term first, unless that would lead with a minus
// before a positive constant: «5 − 2x», «x − 1», «2x + 3».
Expr linearIn(const Rational& p, std::size_t u, const Rational& q);
// The same with the unknown replaced by its value t: «5 − 2×2».
Expr linearAt(const Rational& p, const Rational& t, const Rational& q);

// Sentences more than one method writes.
inline constexpr std::string_view kFrom = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由%1，得 %2");
inline constexpr std::string_view kFromLabelled = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由%1，得 %2 %3");
inline constexpr std::string_view kPutValues = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "把 %1 代入%2，得 %3");
inline constexpr std::string_view kNoSolution = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1 不成立，∴ 原方程组无解");
inline constexpr std::string_view kIdentityInfinite =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1 恒成立，∴ 原方程组有无数个解");

// One equation of a general solution, taken in turn: it gives `pivot` in terms
// of what the equations before it gave, and of the parameters.
struct Back {
    Equation equation;
    std::optional<std::size_t> pivot; // chosen by the writer where none is given
    int solvedAs = 0;                 // the label of «pivot = …» where it is written already
};

class Writer {
public:
    Writer(Solution& out, const Given& given);

    std::size_t unknowns() const { return n_; }
    // The determinant of the typed coefficients.
    const Rational& determinant() const { return facts_.d; }
    // The equations after the opening, labelled ①, ②, ③.
    const std::vector<Equation>& equations() const { return equations_; }
    Solution& out() { return out_; }
    int newLabel() { return nextLabel_++; }

    // A line, with any negative value put after a sign or a × in parentheses.
    void add(std::string_view sentence, std::vector<Expr> math, Truth truth = Truth::Holds);

    // The system restated as typed, then labelled with the constants moved and the
    // denominators cleared.
    void opening();
    // The unique solution, «≈» after the values that are not short decimals.
    void closing();
    // Infinitely many solutions: the parameters, the equations solved in the
    // order given, and the general solution.
    void general(std::vector<Back> order);

private:
    using Values = std::vector<std::optional<Affine>>;
    Expr letParameters(const std::vector<bool>& isFree, Values& value);
    Affine solveFor(const Back& b, const Values& value);

    Solution& out_;
    const Given& given_;
    std::size_t n_;
    std::array<std::array<Rational, 4>, kMaxUnknowns> typed_{}; // a, b, c, d: ax + by + cz + d = 0
    exact::SystemFacts facts_;
    std::vector<Equation> equations_;
    int nextLabel_ = 1;
};

void elimination(Writer& w, std::vector<Equation> equations);
void substitution(Writer& w);
void cramer(Writer& w);

} // namespace kemvar::steps::detail::systems
