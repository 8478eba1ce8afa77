/*
 * Writes the worked solution of a linear system in two or three unknowns as lines appended to a
 * Solution, in exact rational arithmetic. opening() has to run first: it shows the typed equations
 * and leaves whole-number, labelled copies on which the chosen method works. Elimination records
 * each removed unknown as a stage and walks the stages backwards for the values, substitution
 * serves two unknowns only, and Cramer's rule hands over to elimination when its determinants are
 * all 0. The determinant of the typed coefficients, taken at construction, tells elimination and
 * closing() whether the solution is unique. A method that finds the solution ends in closing(),
 * which recomputes the roots from the typed rows instead of collecting them from the lines above.
 */
#include "steps/build.h"

#include "numbers/numbers.h"
#include "panels/panels.h"
#include "panels/translatable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

// Systems of two or three equations. The equations as typed, ax + by + cz + d = 0,
// are brought to ax + by + cz = −d with whole coefficients; elimination then takes
// first the unknown whose cancelling needs the fewest and smallest multiples, as a
// student picks it. Where D = 0 the same elimination ends in «0 = c», which tells
// no solution (c ≠ 0) from infinitely many (c = 0): the window's message cannot.

namespace kemvar::steps::detail {
namespace {

// The opening: the equations as typed (… + d = 0), the constants moved to the
// right, the denominators cleared.
constexpr std::string_view kGiven = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：原方程组为 %1");
constexpr std::string_view kClearDenominators = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "去分母，得 %1");

// Elimination and substitution.
constexpr std::string_view kDeriveLabelled = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1，得 %2 %3");
constexpr std::string_view kDerive = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1，得 %2");
constexpr std::string_view kFrom = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由%1，得 %2");
constexpr std::string_view kFromLabelled = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由%1，得 %2 %3");
constexpr std::string_view kPutValues = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "把 %1 代入%2，得 %3");
constexpr std::string_view kPutEquation = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "把%1代入%2，得 %3");
constexpr std::string_view kCollect = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "整理，得 %1");
constexpr std::string_view kDropIdentity = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1 恒成立，去掉这个方程");

// Cramer's rule.
constexpr std::string_view kDeterminant = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1");
constexpr std::string_view kCramerRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，∴ %2");
constexpr std::string_view kCramerNone = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，%2，∴ 原方程组无解");
constexpr std::string_view kCramerUndecided =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1，∴ 克拉默法则不能判断解的情况，下面用加减消元法");

// The outcomes.
constexpr std::string_view kSolution = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程组的解为 %1");
// Where the window's decimals are off the exact solution by more than their last digits.
constexpr std::string_view kBoxRounding = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "窗口用小数计算时有舍入误差，所以框中的小数与上面的精确结果不同。");
constexpr std::string_view kNoSolution = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1 不成立，∴ 原方程组无解");
constexpr std::string_view kIdentityInfinite =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1 恒成立，∴ 原方程组有无数个解");
constexpr std::string_view kFewerEquations =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "剩下的方程比未知数少，且没有矛盾，∴ 原方程组有无数个解");

// The position in this array is the column number used throughout: in Equation::k, in the known
// values, in the determinant columns and in the decimals of the window.
constexpr std::array<std::string_view, 3> kUnknowns{"x", "y", "z"};

// k[0]x + k[1]y + k[2]z = e, under its label (0: none).
struct Equation {
    // With two unknowns k[2] stays 0, so loops over three columns work for both sizes.
    std::array<Rational, 3> k;
    Rational e;
    int label = 0;

    // True for «0 = 0» as well as for «0 = 5»; contradiction() tells the two apart by the right
    // side.
    bool zeroLeft() const { return k[0] == 0 && k[1] == 0 && k[2] == 0; }
    bool contradiction() const { return zeroLeft() && e != 0; }
};

Expr unknown(int i) { return symbol(std::string(kUnknowns[static_cast<std::size_t>(i)])); }

// c·u as a term of a sum: «x», «−x», «2x», «−2x»; 0 where c is.
std::optional<Expr> term(const Rational& c, Expr u)
{
    // No value rather than a written 0, so that callers can leave the term out of the sum.
    if (c == 0)
        return std::nullopt;
    if (c == 1)
        return u;
    if (c == -1)
        return neg(std::move(u));
    // The number goes in without its sign and neg() wraps the whole product, so −2 gives −(2x).
    // The call is qualified because the variable being declared already hides the function of the
    // same name.
    Expr product = detail::product({rational(abs(c)), std::move(u)});
    return sgn(c) < 0 ? neg(std::move(product)) : product;
}

// c times the number t, written as a student puts a value in: «2×3», «−(−2)»,
// and a negative t after another term in parentheses, «+ (−2)».
Expr valueTerm(const Rational& c, const Rational& t, bool leading)
{
    // This is the one case where leading matters: a bare t that opens the sum needs no
    // parentheses. A c of 0 has no case here, so callers must rule it out first.
    if (c == 1)
        return leading ? rational(t) : substituted(t);
    if (c == -1)
        return neg(substituted(t));
    Expr product = times({rational(abs(c)), substituted(t)});
    return sgn(c) < 0 ? neg(std::move(product)) : product;
}

Expr sumOf(std::vector<Expr> terms)
{
    // An equation without terms still needs a left side, so it reads «0 = e».
    if (terms.empty())
        return integer(0);
    if (terms.size() == 1)
        return std::move(terms.front());
    return sum(std::move(terms));
}

Expr left(const Equation& q)
{
    std::vector<Expr> terms;
    for (int i = 0; i < 3; ++i)
        if (auto t = term(q.k[static_cast<std::size_t>(i)], unknown(i)))
            terms.push_back(std::move(*t));
    return sumOf(std::move(terms));
}

Expr equation(const Equation& q) { return eq(left(q), rational(q.e)); }

// p·u + q with the unknown's term first, unless that would lead with a minus
// before a positive constant: «5 − 2x», «x − 1», «2x + 3».
Expr linearIn(const Rational& p, int u, const Rational& q)
{
    // A p of 0 leaves no unknown, and the expression is just the constant, even when that is 0.
    std::optional<Expr> uTerm = term(p, unknown(u));
    if (!uTerm)
        return rational(q);
    if (q == 0)
        return std::move(*uTerm);
    if (sgn(p) < 0 && sgn(q) > 0)
        return sum({rational(q), std::move(*uTerm)});
    return sum({std::move(*uTerm), rational(q)});
}

// The same with the unknown replaced by its value t: «5 − 2×2».
Expr linearAt(const Rational& p, const Rational& t, const Rational& q)
{
    // The cases follow linearIn() in the same order, so the line with the number put in has the
    // same shape as the expression it came from. A change to one needs the same change to the
    // other.
    if (p == 0)
        return rational(q);
    if (q == 0)
        return valueTerm(p, t, true);
    if (sgn(p) < 0 && sgn(q) > 0)
        return sum({rational(q), valueTerm(p, t, false)});
    return sum({valueTerm(p, t, true), rational(q)});
}

Expr labelled(const Equation& q) { return label(q.label); }

Expr multiple(const Equation& q, const Integer& m)
{
    // A multiplier of 1 is not written: «①», not «①×1».
    return m == 1 ? labelled(q) : times({labelled(q), integer(m)});
}

Integer lcm(const Integer& a, const Integer& b)
{
    // GMP returns a result that is never negative, and 0 if either argument is 0. cancel() divides
    // by the arguments, so it must not pass 0.
    Integer r;
    mpz_lcm(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return r;
}

class SystemSteps {
public:
    // Both references are kept, not copied, so out and given must outlive the object.
    SystemSteps(Solution& out, const Given& given)
        : out_(out), given_(given), n_(panels::systemHasZ(given.k) ? 3 : 2)
    {
        for (int i = 0; i < n_; ++i) {
            // The coefficients lie row by row with four columns each, also when there are only two
            // unknowns. The second row therefore starts at index 4, and d is at column 3 while the
            // z column is skipped.
            const auto at = [&](int column) -> const Rational& { return given.k[static_cast<std::size_t>(i * 4 + column)]; };
            typed_[static_cast<std::size_t>(i)] = {at(0), at(1), n_ == 3 ? at(2) : Rational(0), at(3)};
        }
        // Needs n_ and typed_ filled. Later steps multiply rows by nonzero numbers or combine
        // them, so whether this is 0 stays valid for the derived equations, though its value does
        // not.
        determinant_ = determinant(matrix());
    }

    void solve(Method method)
    {
        // Fills equations_ and sets nextLabel_, which all three methods read.
        opening();
        // Substitution asked for with three unknowns falls through to elimination.
        if (method == Method::Cramer)
            cramer();
        else if (method == Method::Substitution && n_ == 2)
            substitution();
        else
            elimination(equations_);
    }

private:
    using Row = std::array<Rational, 4>; // a, b, c, d as typed: ax + by + cz + d = 0

    std::vector<Rational> matrix() const
    {
        // Row by row, n_ × n_ entries without d: the layout that determinant() and expanded()
        // index.
        std::vector<Rational> m;
        for (int i = 0; i < n_; ++i)
            for (int j = 0; j < n_; ++j)
                m.push_back(typed_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        return m;
    }

    Rational determinant(const std::vector<Rational>& m) const
    {
        // The indices assume exactly n_ × n_ entries: 4 here, 9 below. For 2, 1, 3, 2 the result
        // is 2·2 − 3·1 = 1.
        if (n_ == 2)
            return m[0] * m[3] - m[2] * m[1];
        return m[0] * m[4] * m[8] + m[1] * m[5] * m[6] + m[2] * m[3] * m[7] - m[2] * m[4] * m[6]
             - m[1] * m[3] * m[8] - m[0] * m[5] * m[7];
    }

    Expr systemOf(const std::vector<Equation>& rows, bool withLabels) const
    {
        // With labels the list alternates equation, label, equation, label, so the two kinds must
        // not get out of step.
        std::vector<Expr> children;
        for (const Equation& q : rows) {
            children.push_back(equation(q));
            if (withLabels)
                children.push_back(labelled(q));
        }
        return system(std::move(children));
    }

    static Truth truthOf(const std::vector<Equation>& rows)
    {
        // Looks at single rows only. Two equations that exclude each other, such as x + y = 1 and
        // x + y = 2, still count as Holds until a step turns them into «0 = c».
        return std::any_of(rows.begin(), rows.end(), [](const Equation& q) { return q.contradiction(); })
                   ? Truth::Contradiction
                   : Truth::Holds;
    }

    // The entries of math stand in the order of %1, %2, %3 in the sentence. Pass Contradiction
    // when the equation shown is false, as «0 = 3» is.
    void add(std::string_view sentence, std::vector<Expr> math, Truth truth = Truth::Holds)
    {
        out_.lines.push_back(line(sentence, std::move(math), truth));
    }

    // Shows up to three forms of the system. For example x/2 + y − 3 = 0 becomes x/2 + y = 3 by
    // moving the constant, then x + 2y = 6 after multiplying by 2.
    void opening()
    {
        bool transpose = false;
        bool clear = false;
        std::vector<Expr> typedRows;
        Truth typedTruth = Truth::Holds;
        std::vector<Equation> standard;
        for (int i = 0; i < n_; ++i) {
            const Row& r = typed_[static_cast<std::size_t>(i)];
            // The constant changes sign as it moves to the right, and labels start at 1 because 0
            // means none.
            Equation q{{r[0], r[1], r[2]}, -r[3], i + 1};
            std::vector<Expr> terms;
            for (int j = 0; j < 3; ++j)
                if (auto t = term(q.k[static_cast<std::size_t>(j)], unknown(j)))
                    terms.push_back(std::move(*t));
            if (r[3] != 0) {
                transpose = true;
                terms.push_back(rational(r[3]));
            }
            // The typed form keeps its constant on the left, so «5 = 0» is detected here from d,
            // apart from truthOf(), which judges the moved form.
            if (q.zeroLeft() && r[3] != 0)
                typedTruth = Truth::Contradiction;
            typedRows.push_back(eq(sumOf(std::move(terms)), integer(0)));
            for (const Rational& c : q.k)
                clear = clear || c.get_den() != 1;
            clear = clear || q.e.get_den() != 1;
            standard.push_back(std::move(q));
        }
        // With no constant to move and no denominator to clear, the typed form is already the
        // standard one and gets its labels at once.
        const bool labelTyped = !transpose && !clear;
        if (labelTyped) {
            add(kGiven, {systemOf(standard, true)}, truthOf(standard));
        } else {
            std::vector<Expr> children;
            for (Expr& row : typedRows)
                children.push_back(std::move(row));
            add(kGiven, {system(std::move(children))}, typedTruth);
            // Labels go only on the last form shown, so they wait here if denominators are still
            // to be cleared. Otherwise the same label would stand for two forms of an equation.
            if (transpose)
                add(kTranspose, {systemOf(standard, !clear)}, truthOf(standard));
        }
        if (clear) {
            for (Equation& q : standard) {
                // One multiplier for each row, covering the right side too: denominators 2, 3 and
                // 4 give 12. A row of whole numbers gets 1 and stays as it is.
                Integer m = q.e.get_den();
                for (const Rational& c : q.k)
                    m = lcm(m, c.get_den());
                for (Rational& c : q.k)
                    c *= m;
                q.e *= m;
            }
            add(kClearDenominators, {systemOf(standard, true)}, truthOf(standard));
        }
        // From here on the coefficients are whole, which cancel() relies on when it reads
        // numerators alone. The labels 1 to n_ are taken, so derived equations count on from n_ +
        // 1.
        equations_ = std::move(standard);
        nextLabel_ = n_ + 1;
    }

    // ---- 加减消元法 ----------------------------------------------------------

    struct Stage {
        // The unknown that this round removed, as a column number.
        int unknown;
        std::vector<Equation> candidates; // the equations that hold it, for back-substitution
    };

    Equation combine(const Equation& p, const Integer& mp, const Equation& q, const Integer& mq, int sign) const
    {
        // The result carries no label; the caller gives it one if the equation will be referred to
        // again. A multiplier mq of 0 turns this into plain scaling of p.
        Equation r;
        for (std::size_t i = 0; i < 3; ++i)
            r.k[i] = mp * p.k[i] + sign * mq * q.k[i];
        r.e = mp * p.e + sign * mq * q.e;
        return r;
    }

    // The multipliers that cancel unknown v between p and q, and whether q is subtracted.
    struct Cancel {
        // Both are positive; sign is −1 for subtraction and 1 for addition. size is the common
        // multiple reached, which serves only to compare choices.
        Integer mp, mq;
        int sign;
        Integer size;
    };

    static Cancel cancel(const Equation& p, const Equation& q, int v)
    {
        // Both equations must hold v with a whole nonzero coefficient. For 4x and −6x the common
        // multiple is 12, so the multipliers are 3 and 2, and since the signs differ the equations
        // are added: 12x − 12x = 0.
        const Integer cp = abs(p.k[static_cast<std::size_t>(v)].get_num());
        const Integer cq = abs(q.k[static_cast<std::size_t>(v)].get_num());
        const Integer l = lcm(cp, cq);
        const bool same = sgn(p.k[static_cast<std::size_t>(v)]) == sgn(q.k[static_cast<std::size_t>(v)]);
        return {l / cp, l / cq, same ? -1 : 1, l};
    }

    // Whether the first nonzero coefficient of the equation is negative.
    static bool leadsNegative(const Equation& q)
    {
        // A row without unknowns gives false, so a result of «0 = c» causes no swap.
        for (const Rational& c : q.k)
            if (c != 0)
                return sgn(c) < 0;
        return false;
    }

    // Labels must be taken in the order in which their lines are shown, or the numbering on the
    // page would jump.
    int newLabel() { return nextLabel_++; }

    // Eliminates v between p and q; the result is labelled when another round follows.
    Equation eliminate(const Equation& p, const Equation& q, int v, bool separate, bool labelResult)
    {
        const Cancel c = cancel(p, q, v);
        Equation first = p;
        Integer m1 = c.mp;
        Equation second = q;
        Integer m2 = c.mq;
        // Swapping keeps a minus from leading the result. For x + y = 5 and x + 3y = 9, ① − ②
        // would give −2y = −4, while ② − ① gives 2y = 4. A sum is the same in either order, so
        // only subtraction is checked.
        if (c.sign < 0 && leadsNegative(combine(p, c.mp, q, c.mq, -1))) {
            std::swap(first, second);
            std::swap(m1, m2);
        }
        Equation result = combine(first, m1, second, m2, c.sign);
        if (separate) {
            // «①×2，得 ③», then the sum or difference of the labelled equations.
            const auto scaled = [&](Equation& e, Integer& m) {
                // An equation that is used as it stands needs no line and no new label.
                if (m == 1)
                    return;
                Equation s = combine(e, m, e, 0, 1);
                s.label = newLabel();
                add(kDeriveLabelled, {multiple(e, m), equation(s), labelled(s)});
                // The scaled copy takes the place of the original and its multiplier drops to 1,
                // so the operation below reads «③ − ④» instead of repeating the factors. The
                // result was computed before this and is not affected.
                e = s;
                m = 1;
            };
            scaled(first, m1);
            scaled(second, m2);
        }
        Expr op1 = multiple(first, m1);
        Expr op2 = multiple(second, m2);
        Expr op = sum({std::move(op1), c.sign < 0 ? neg(std::move(op2)) : std::move(op2)});
        const Truth truth = result.contradiction() ? Truth::Contradiction : Truth::Holds;
        // The label is taken after those of the scaled equations, whose lines come first.
        if (labelResult) {
            result.label = newLabel();
            add(kDeriveLabelled, {std::move(op), equation(result), labelled(result)}, truth);
        } else {
            add(kDerive, {std::move(op), equation(result)}, truth);
        }
        return result;
    }

    // Takes its own copy, because rows are moved out and replaced each round while equations_ has
    // to stay intact.
    void elimination(std::vector<Equation> eqs)
    {
        std::vector<int> unknowns;
        for (int i = 0; i < n_; ++i)
            unknowns.push_back(i);
        std::vector<Stage> stages;
        bool justDerived = false;
        while (true) {
            // Rows without unknowns: a false one ends it, a true one drops out.
            for (const Equation& q : eqs) {
                // Contradictions are looked for before identities: with both «0 = 0» and «0 = 3»
                // present, the system has no solution.
                if (q.contradiction()) {
                    add(kNoSolution, {equation(q)}, Truth::Contradiction);
                    return;
                }
            }
            std::vector<Equation> identities;
            std::vector<Equation> kept;
            for (Equation& q : eqs)
                (q.zeroLeft() ? identities : kept).push_back(std::move(q));
            eqs = std::move(kept);
            // No contradiction has turned up and at most one equation is left, so a determinant of
            // 0 now means infinitely many solutions. An identity is quoted as the reason if this
            // round has one.
            if (eqs.size() <= 1 && determinant_ == 0) {
                if (!identities.empty())
                    add(kIdentityInfinite, {equation(identities.back())});
                else
                    add(kFewerEquations, {});
                return;
            }
            // The result of a last round has no label, so it is then quoted as an equation.
            for (const Equation& q : identities)
                add(kDropIdentity, {q.label != 0 ? labelled(q) : equation(q)});
            // One equation is left and the determinant is not 0: it can be solved for its unknown.
            if (eqs.size() <= 1)
                break;

            // The unknown to eliminate, and the equation kept for it: fewest lines,
            // then fewest multiplications, then the smallest multiples.
            std::optional<std::tuple<std::size_t, int, Integer, int>> best;
            int bestV = -1;
            std::size_t bestPivot = 0;
            for (const int v : unknowns) {
                std::vector<std::size_t> holding;
                for (std::size_t i = 0; i < eqs.size(); ++i)
                    if (eqs[i].k[static_cast<std::size_t>(v)] != 0)
                        holding.push_back(i);
                // No remaining equation has this unknown, so there is nothing to cancel.
                if (holding.empty())
                    continue;
                for (const std::size_t p : holding) {
                    int multiplications = 0;
                    Integer size = 0;
                    for (const std::size_t q : holding) {
                        if (q == p)
                            continue;
                        const Cancel c = cancel(eqs[p], eqs[q], v);
                        multiplications += (c.mp != 1) + (c.mq != 1);
                        size += c.size;
                    }
                    // Compared from left to right. For 2x + 3y and 4x − 5y, x needs one
                    // multiplication and reaches 4, y needs two and reaches 15, so x goes. With
                    // all else equal, −v prefers the later unknown, and the strict comparison
                    // keeps the first pivot found.
                    auto key = std::make_tuple(holding.size(), multiplications, size, -v);
                    if (!best || key < *best) {
                        best = key;
                        bestV = v;
                        bestPivot = p;
                    }
                }
            }
            if (bestV < 0)
                break;
            const int v = bestV;
            std::vector<Equation> holding;
            std::vector<Equation> next;
            for (std::size_t i = 0; i < eqs.size(); ++i) {
                // Rows that already lack v go on unchanged and keep their labels. If only the
                // pivot holds v, the round removes the unknown without writing a line.
                if (eqs[i].k[static_cast<std::size_t>(v)] == 0)
                    next.push_back(eqs[i]);
                else if (i != bestPivot)
                    holding.push_back(eqs[i]);
            }
            const Equation pivot = eqs[bestPivot];
            // Each holding row yields one equation, so this is the number of equations after the
            // round. The last result is solved straight away and needs no label.
            const bool lastRound = holding.size() + next.size() <= 1;
            // With two equations left, each multiplication gets its own line; with three, the
            // factors stay inside the operation, as in «①×2 − ②».
            const bool separate = eqs.size() == 2;
            for (const Equation& q : holding)
                next.push_back(eliminate(pivot, q, v, separate, !lastRound));
            // Remembers whether the last derivation leads directly to the final equation, which
            // decides how its solution is introduced.
            justDerived = !holding.empty();
            std::vector<Equation> candidates{pivot};
            candidates.insert(candidates.end(), holding.begin(), holding.end());
            // In label order, so that backSubstitute() settles a tie in favour of the earlier
            // equation.
            std::sort(candidates.begin(), candidates.end(), [](const Equation& a, const Equation& b) { return a.label < b.label; });
            stages.push_back({v, std::move(candidates)});
            unknowns.erase(std::find(unknowns.begin(), unknowns.end(), v));
            eqs = std::move(next);
        }
        // Going on takes exactly one equation with one unknown left, and a determinant other than
        // 0.
        if (determinant_ == 0 || eqs.size() != 1 || unknowns.size() != 1) {
            add(kFewerEquations, {});
            return;
        }

        std::array<std::optional<Rational>, 3> known;
        const Equation& last = eqs.front();
        const int w = unknowns.front();
        const Rational& c = last.k[static_cast<std::size_t>(w)];
        if (c == 0)
            return;
        known[static_cast<std::size_t>(w)] = last.e / c;
        // A derived equation with coefficient 1 already reads as «y = 2», so no line is added. An
        // equation carried over from an earlier round is named by its label, since it is not the
        // line just above.
        if (justDerived) {
            if (c != 1)
                add(kSolved, {eq(unknown(w), rational(*known[static_cast<std::size_t>(w)]))});
        } else if (c != 1) {
            add(kFrom, {labelled(last), eq(unknown(w), rational(*known[static_cast<std::size_t>(w)]))});
        }
        // Backwards, because the equations of a stage can hold unknowns that were removed after
        // it. Those values have to be known before the stage is solved.
        for (auto stage = stages.rbegin(); stage != stages.rend(); ++stage)
            backSubstitute(stage->unknown, stage->candidates, known);
        closing();
    }

    // Puts the known values into the simplest equation that holds v, and solves it for v.
    void backSubstitute(int v, const std::vector<Equation>& candidates, std::array<std::optional<Rational>, 3>& known)
    {
        const Equation* chosen = nullptr;
        std::tuple<int, Rational, Rational> bestKey;
        for (const Equation& q : candidates) {
            int others = 0;
            Rational size = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                if (q.k[i] != 0 && static_cast<int>(i) != v)
                    ++others;
                size += abs(q.k[i]);
            }
            // Fewest other unknowns first, then the smallest sum of absolute coefficients, then
            // the smallest right side. With one other unknown each, x + 2y = 5 (sum 3) is
            // preferred to 3x + 2y = 7 (sum 5).
            auto key = std::make_tuple(others, size, Rational(abs(q.e)));
            if (!chosen || key < bestKey) {
                chosen = &q;
                bestKey = key;
            }
        }
        if (!chosen)
            return;
        const Equation& q = *chosen;
        const Rational& c = q.k[static_cast<std::size_t>(v)];
        // Starts from the right side and loses each known term. For 2x + 3y = 12 with y = 2, rest
        // is 12 − 6 = 6 and x = 6 / 2 = 3.
        Rational rest = q.e;
        std::vector<Expr> assignments;
        std::vector<Expr> terms;
        for (int i = 0; i < 3; ++i) {
            const Rational& k = q.k[static_cast<std::size_t>(i)];
            if (k == 0)
                continue;
            if (i == v) {
                // k is not 0 here, so term() has a value.
                terms.push_back(*term(k, unknown(i)));
                continue;
            }
            const Rational t = known[static_cast<std::size_t>(i)].value_or(Rational(0));
            assignments.push_back(eq(unknown(i), rational(t)));
            terms.push_back(valueTerm(k, t, terms.empty()));
            rest -= k * t;
        }
        const Rational value = rest / c;
        // Stored for the stages still to come, even if no line is written below.
        known[static_cast<std::size_t>(v)] = value;
        Expr solved = eq(unknown(v), rational(value));
        // An equation with v alone has nothing to put in; with coefficient 1 it already states the
        // value.
        if (assignments.empty()) {
            if (c != 1)
                add(kFrom, {labelled(q), std::move(solved)});
            return;
        }
        Expr what = assignments.size() == 1 ? std::move(assignments.front()) : list(std::move(assignments));
        add(kPutValues, {std::move(what), labelled(q), eq(sumOf(std::move(terms)), rational(q.e))});
        add(kSolved, {std::move(solved)});
    }

    // ---- 代入消元法 ----------------------------------------------------------

    void substitution()
    {
        // Goes through both equations before the identity check below, so a false row wins over a
        // true one wherever it stands.
        for (const Equation& q : equations_) {
            if (q.contradiction()) {
                add(kNoSolution, {equation(q)}, Truth::Contradiction);
                return;
            }
        }
        for (const Equation& q : equations_) {
            // The other equation is not false, so it leaves at least one unknown free. Past this
            // loop each equation holds an unknown, and the search below is sure to find one.
            if (q.zeroLeft()) {
                add(kIdentityInfinite, {equation(q)});
                return;
            }
        }
        // The equation and unknown to express: an equation of one unknown first,
        // then a coefficient of 1, then the smallest; the first equation, y before x.
        std::optional<std::tuple<bool, bool, bool, Rational, int, int>> best;
        int from = 0;
        int v = 1;
        for (int i = 0; i < 2; ++i) {
            for (int u = 1; u >= 0; --u) {
                const Rational& c = equations_[static_cast<std::size_t>(i)].k[static_cast<std::size_t>(u)];
                if (c == 0)
                    continue;
                const bool alone = equations_[static_cast<std::size_t>(i)].k[static_cast<std::size_t>(1 - u)] == 0;
                // false sorts before true, so each flag is worded as the drawback. For 2x + y = 5
                // and 3x − y = 0, both y coefficients have absolute value 1, but the positive one
                // wins and y is taken from ①.
                auto key = std::make_tuple(!alone, abs(c) != 1, sgn(c) < 0, Rational(abs(c)), i, 1 - u);
                if (!best || key < *best) {
                    best = key;
                    from = i;
                    v = u;
                }
            }
        }
        const int u = 1 - v;
        const Equation& source = equations_[static_cast<std::size_t>(from)];
        const Equation& other = equations_[static_cast<std::size_t>(1 - from)];
        const Rational c = source.k[static_cast<std::size_t>(v)];
        const Rational a = source.k[static_cast<std::size_t>(u)];
        // v = p·u + q.
        const Rational p = -a / c;
        const Rational q = source.e / c;
        // Without at this is the expression in u, with at the same expression with the number put
        // in. For |c| other than 1 it is a single fraction with a positive denominator: 2x − 3y =
        // 7 has s = −1, so both parts change sign and y = (2x − 7)/3.
        const auto expression = [&](std::optional<Rational> at) -> Expr {
            if (a == 0 || abs(c) == 1)
                return at ? linearAt(p, *at, q) : linearIn(p, u, q);
            const int s = sgn(c);
            const Rational np = -a * s;
            const Rational nq = source.e * s;
            return frac(at ? linearAt(np, *at, nq) : linearIn(np, u, nq), rational(abs(c)));
        };
        // Serves only to carry the label of the new line. Its coefficients stay 0, so it must not
        // be passed to equation().
        Equation expressed{{}, q, newLabel()};
        add(kFromLabelled, {labelled(source), eq(unknown(v), expression(std::nullopt)), labelled(expressed)});

        const Rational a2 = other.k[static_cast<std::size_t>(u)];
        const Rational b2 = other.k[static_cast<std::size_t>(v)];
        std::optional<Rational> uValue;
        if (b2 == 0) {
            // The other equation holds u alone.
            uValue = other.e / a2;
            // With coefficient 1 the equation already states the value of u.
            if (a2 != 1)
                add(kFrom, {labelled(other), eq(unknown(u), rational(*uValue))});
        } else {
            Expr e = expression(std::nullopt);
            // A sum, a fraction or a negated expression cannot stand bare in the place of v; a
            // plain term such as 2x can, as long as no factor comes before it.
            const bool single = e.kind != K::Sum && e.kind != K::Fraction && e.kind != K::Negate;
            Expr put;
            // v is a plain number here, so it is written as a value. Otherwise a fraction is
            // multiplied with a sign, and the rest goes in parentheses, as in 2(5 − 2x).
            if (a == 0)
                put = valueTerm(abs(b2), q, true);
            else if (e.kind == K::Fraction)
                put = abs(b2) == 1 ? std::move(e) : times({rational(abs(b2)), std::move(e)});
            else if (single && abs(b2) == 1)
                put = std::move(e);
            else
                put = abs(b2) == 1 ? paren(std::move(e)) : product({rational(abs(b2)), paren(std::move(e))});
            // The sign of b2 goes in front of the finished term, which was built with its absolute
            // value.
            if (sgn(b2) < 0)
                put = neg(std::move(put));
            std::vector<Expr> terms;
            std::optional<Expr> uTerm = term(a2, unknown(u));
            // x stays before y: the term of u goes first if u is x, and after the substituted part
            // if u is y.
            if (u == 0 && uTerm)
                terms.push_back(std::move(*uTerm));
            terms.push_back(std::move(put));
            if (u == 1 && uTerm)
                terms.push_back(std::move(*uTerm));
            Equation collected;
            // Putting v = p·u + q into a2·u + b2·v = e and sorting. From 2x + y = 5 and 3x + 2y =
            // 8 come p = −2 and q = 5, so 3 − 4 = −1 and 8 − 10 = −2: −x = −2.
            collected.k[static_cast<std::size_t>(u)] = a2 + b2 * p;
            collected.e = other.e - b2 * q;
            // Cleared of the denominators that the fraction brought in.
            const Integer m = lcm(collected.k[static_cast<std::size_t>(u)].get_den(), collected.e.get_den());
            // The multiplier is positive, so neither the zero tests nor the solution change.
            collected.k[static_cast<std::size_t>(u)] *= m;
            collected.e *= m;
            const Rational& A = collected.k[static_cast<std::size_t>(u)];
            // With no solution the substituted equation is as false as the collected one.
            const Truth truth = collected.contradiction() ? Truth::Contradiction : Truth::Holds;
            add(kPutEquation, {labelled(expressed), labelled(other), eq(sumOf(std::move(terms)), rational(other.e))}, truth);
            // Both unknowns have cancelled, and the right side alone decides between no solution
            // and infinitely many.
            if (A == 0) {
                add(kCollect, {equation(collected)}, truth);
                if (collected.contradiction())
                    add(kNoSolution, {equation(collected)}, Truth::Contradiction);
                else
                    add(kIdentityInfinite, {equation(collected)});
                return;
            }
            add(kCollect, {equation(collected)});
            uValue = collected.e / A;
            if (A != 1)
                add(kSolved, {eq(unknown(u), rational(*uValue))});
        }
        // If a is 0, the first line already gave v as a number. Otherwise, with x = 2 in y = 5 −
        // 2x, the line shows y = 5 − 2×2 = 1.
        if (a != 0) {
            const Rational vValue = p * *uValue + q;
            add(kPutValues, {eq(unknown(u), rational(*uValue)), labelled(expressed),
                             chain({unknown(v), rel("="), expression(*uValue), rel("="), rational(vValue)})});
        }
        closing();
    }

    // ---- 克拉默法则 ----------------------------------------------------------

    // «D_x = |…| = … = 6»: the determinant, its expansion and its value.
    Expr expanded(Expr name, const std::vector<Rational>& m) const
    {
        // The entries stand bare inside the determinant, while the factors of the expansion go
        // through substituted(), which handles negative numbers within a product.
        std::vector<Expr> entries;
        for (const Rational& q : m)
            entries.push_back(rational(q));
        const auto t = [&](std::initializer_list<int> at) {
            std::vector<Expr> factors;
            for (const int i : at)
                factors.push_back(substituted(m[static_cast<std::size_t>(i)]));
            return times(std::move(factors));
        };
        std::vector<Expr> terms;
        if (n_ == 2) {
            // These are the same products as in determinant(), which supplies the value at the end
            // of the chain. Changing one formula alone would make the line false.
            terms = {t({0, 3}), neg(t({2, 1}))};
        } else {
            // The rule of Sarrus: three diagonals down to the right, three up.
            terms = {t({0, 4, 8}), t({1, 5, 6}), t({2, 3, 7}), neg(t({2, 4, 6})), neg(t({1, 3, 8})), neg(t({0, 5, 7}))};
        }
        return chain({std::move(name), rel("="), det(std::move(entries), static_cast<std::uint8_t>(n_)), rel("="),
                      sum(std::move(terms)), rel("="), rational(determinant(m))});
    }

    static Expr determinantName(int column)
    {
        // A negative column stands for D itself; the others give D with the unknown as its index.
        return column < 0 ? symbol("D") : symbol("D", std::string(kUnknowns[static_cast<std::size_t>(column)]));
    }

    void cramer()
    {
        // Uses the cleared equations, so D here can differ from determinant_: a row multiplied by
        // 2 doubles it. The two are 0 together, because the row factors are not 0.
        std::vector<Rational> m;
        for (const Equation& q : equations_)
            for (int j = 0; j < n_; ++j)
                m.push_back(q.k[static_cast<std::size_t>(j)]);
        const Rational d = determinant(m);
        add(kDeterminant, {expanded(determinantName(-1), m)});
        bind(out_.values, determinantName(-1), rational(d));
        std::vector<Rational> replaced(static_cast<std::size_t>(n_));
        for (int column = 0; column < n_; ++column) {
            // A fresh copy for each column, since only one column at a time may hold the right
            // sides.
            std::vector<Rational> mc = m;
            for (int i = 0; i < n_; ++i)
                mc[static_cast<std::size_t>(i * n_ + column)] = equations_[static_cast<std::size_t>(i)].e;
            replaced[static_cast<std::size_t>(column)] = determinant(mc);
            add(kDeterminant, {expanded(determinantName(column), mc)});
            bind(out_.values, determinantName(column), rational(replaced[static_cast<std::size_t>(column)]));
        }
        // The row factors from clearing denominators are in both D and D_x and cancel in the
        // quotient, so the roots match those of the typed equations.
        if (d != 0) {
            std::vector<Expr> roots;
            for (int column = 0; column < n_; ++column) {
                const Rational& dc = replaced[static_cast<std::size_t>(column)];
                roots.push_back(chain({unknown(column), rel("="), frac(determinantName(column), determinantName(-1)), rel("="),
                                       frac(rational(dc), rational(d)), rel("="), rational(dc / d)}));
            }
            add(kCramerRoots, {chain({determinantName(-1), rel("≠"), integer(0)}), list(std::move(roots))});
            closing();
            return;
        }
        // D is 0 here, and one nonzero determinant among the others is enough to exclude a
        // solution.
        for (int column = 0; column < n_; ++column) {
            if (replaced[static_cast<std::size_t>(column)] != 0) {
                add(kCramerNone, {chain({determinantName(-1), rel("="), integer(0)}),
                                  chain({determinantName(column), rel("≠"), integer(0)})});
                return;
            }
        }
        // Builds the chain «D = D_x = D_y = 0», with D_z before the 0 for three unknowns.
        std::vector<Expr> zeros{determinantName(-1)};
        for (int column = 0; column < n_; ++column) {
            zeros.push_back(rel("="));
            zeros.push_back(determinantName(column));
        }
        zeros.push_back(rel("="));
        zeros.push_back(integer(0));
        add(kCramerUndecided, {chain(std::move(zeros))});
        // All determinants being 0 does not settle it: x + y + z = 1, = 2 and = 3 give only zeros
        // yet have no solution. Elimination starts again from the labelled equations and finds the
        // verdict.
        elimination(equations_);
    }

    // ---- the solution ----------------------------------------------------------

    void closing()
    {
        // Without a unique solution there are no roots to show or bind.
        if (determinant_ == 0)
            return;
        // The unique solution by Cramer's rule on the typed coefficients, which every method reaches.
        std::vector<Rational> m = matrix();
        std::vector<Expr> rows;
        bool rounded = false;
        for (int column = 0; column < n_; ++column) {
            std::vector<Rational> mc = m;
            // The constant was typed on the left, so the right side is −d, in the same form as the
            // matrix of typed coefficients.
            for (int i = 0; i < n_; ++i)
                mc[static_cast<std::size_t>(i * n_ + column)] = -typed_[static_cast<std::size_t>(i)][3];
            const Rational value = determinant(mc) / determinant_;
            Expr row = chain({unknown(column), rel("="), rational(value)});
            const std::size_t box = static_cast<std::size_t>(column);
            // A missing or empty decimal leaves the row with the exact value only.
            if (box < given_.decimals.size() && !given_.decimals[box].empty()) {
                row.children.push_back(rel("≈"));
                row.children.push_back(decimal(given_.decimals[box]));
                const double exact = value.get_d();
                // The tolerance is relative, but not below 1e-9: a root of 2000 allows 2e-6, a
                // root of 0.5 allows 1e-9. The test is negated so that a NaN also counts as a
                // difference.
                if (!(std::abs(readNumber(given_.decimals[box]) - exact) <= 1e-9 * std::max(1.0, std::abs(exact))))
                    rounded = true;
            }
            rows.push_back(std::move(row));
            bind(out_.roots, unknown(column), rational(value));
        }
        add(kSolution, {system(std::move(rows))});
        // One remark after the solution, however many roots differ.
        if (rounded)
            add(kBoxRounding, {});
    }

    Solution& out_;
    const Given& given_;
    int n_;
    // The third row stays 0 with two unknowns, and code that walks the rows stops at n_.
    std::array<Row, 3> typed_{};
    // Of the typed coefficients, not of the cleared ones: closing() divides by it, so numerator
    // and denominator must come from the same rows.
    Rational determinant_;
    std::vector<Equation> equations_;
    int nextLabel_ = 1;
};

} // namespace

std::vector<Method> systemMethods(const Given& given)
{
    // The same test as in the SystemSteps constructor, so the methods offered match the number of
    // unknowns that is later worked with.
    if (panels::systemHasZ(given.k))
        return {Method::Elimination, Method::Cramer};
    return {Method::Elimination, Method::Substitution, Method::Cramer};
}

void system(Solution& out, const Given& given, Method method)
{
    // The temporary object lives until solve() returns, so each call starts with fresh labels and
    // equations; lines and bindings are added to out as they arise.
    SystemSteps(out, given).solve(method);
}

} // namespace kemvar::steps::detail
