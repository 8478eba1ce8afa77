#include "steps/system.h"

#include "steps/approx.h"

#include "numbers/numbers.h"
#include "panels/panels.h"
#include "panels/translatable.h"
#include "solvers/system.h"

#include <algorithm>
#include <cmath>

// Systems of two or three equations. The equations as typed, ax + by + cz + d = 0,
// are brought to ax + by + cz = −d with whole coefficients; each method then
// goes its way (system_elimination.cpp, system_substitution.cpp,
// system_cramer.cpp), and every one closes here: on the unique solution, or,
// where D = 0 and nothing contradicts, on the general solution in t (and s).

namespace kemvar::steps::detail::systems {
namespace {

// The problem restated as typed, then the equations labelled with the constants on the right
// and whole coefficients.
constexpr std::string_view kRestateSystem = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解方程组 %1");
constexpr std::string_view kGiven = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：原方程组为 %1");
constexpr std::string_view kClearFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：去分母，得 %1");
constexpr std::string_view kClearDenominators = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "去分母，得 %1");

constexpr std::string_view kSolution = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程组的解为 %1");
constexpr std::string_view kLetParameters = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "令 %1（%2 为任意实数）");
constexpr std::string_view kGeneralSolution =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程组的解为 %1（%2 为任意实数）");
// The window says the same for no solution and for infinitely many.
constexpr std::string_view kParallelCoversBoth = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps",
    "窗口显示“两直线平行，方程组无解！”，是因为系数行列式为 0；这时方程组可能无解，也可能有无数个解，本题有无数个解。");

constexpr std::array<std::string_view, kMaxUnknowns> kUnknowns{"x", "y", "z"};

// Whether the plain text of e starts with a sign.
bool leadsWithSign(const Expr& e)
{
    switch (e.kind) {
    case K::Negate:
        return true;
    case K::PlusMinus:
        return e.children.size() == 1;
    case K::Sum:
    case K::Product:
    case K::Times:
    case K::Fraction:
        return !e.children.empty() && leadsWithSign(e.children.front());
    default:
        return false;
    }
}

void parenthesizeSigned(Expr& e)
{
    if (leadsWithSign(e) || e.kind == K::Sum)
        e = paren(std::move(e));
}

// No sign right after ×, after a factor or after another sign: a value put in
// for an unknown may be negative, and «8×−7x/4» or «x − −2» is not how it is
// written.
Expr signsGuarded(Expr e)
{
    for (Expr& c : e.children)
        c = signsGuarded(std::move(c));
    switch (e.kind) {
    case K::Negate:
        for (Expr& c : e.children)
            parenthesizeSigned(c);
        break;
    case K::Times:
    case K::Product:
        for (std::size_t i = 1; i < e.children.size(); ++i)
            if (leadsWithSign(e.children[i]))
                e.children[i] = paren(std::move(e.children[i]));
        break;
    case K::Sum:
        for (std::size_t i = 1; i < e.children.size(); ++i)
            if (e.children[i].kind != K::Negate && leadsWithSign(e.children[i]))
                e.children[i] = paren(std::move(e.children[i]));
        break;
    default:
        break;
    }
    return e;
}

Expr parameter(std::size_t i) { return symbol(i == 0 ? "t" : "s"); }

// «x = 1，y = 2» or the one relation alone.
Expr listed(std::vector<Expr> relations)
{
    return relations.size() == 1 ? std::move(relations.front()) : list(std::move(relations));
}

} // namespace

Expr unknown(std::size_t i) { return symbol(std::string(kUnknowns[i])); }

Equation Equation::scaled(const Integer& m) const
{
    Equation r = *this;
    for (Rational& c : r.k)
        c *= m;
    r.e *= m;
    return r;
}

Integer lcm(const Integer& a, const Integer& b)
{
    // GMP returns a result that is never negative, and 0 if either argument is 0. cancel() divides
    // by the arguments, so it must not pass 0.
    Integer r;
    mpz_lcm(r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return r;
}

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

Expr affine(const Affine& a)
{
    Integer common = a.q.get_den();
    for (const Rational& p : a.p)
        common = lcm(common, p.get_den());
    std::vector<Expr> terms;
    const Rational q = a.q * common;
    if (q != 0)
        terms.push_back(rational(q));
    for (std::size_t i = a.p.size(); i-- > 0;)
        if (auto t = term(a.p[i] * common, parameter(i)))
            terms.push_back(std::move(*t));
    // «1 − t» but «t − 1», as linearIn writes it.
    if (q != 0 && terms.size() > 1 && !(sgn(q) > 0 && terms[1].kind == K::Negate))
        std::rotate(terms.begin(), terms.begin() + 1, terms.end());
    Expr value = sumOf(std::move(terms));
    return common == 1 ? value : frac(std::move(value), integer(common));
}

Expr affineTerm(const Rational& c, const Affine& a, bool leading)
{
    if (a.constant())
        return valueTerm(c, a.q, leading);
    Expr value = affine(a);
    const bool one = abs(c) == 1;
    Expr put;
    if (value.kind == K::Symbol)
        put = one ? std::move(value) : product({rational(abs(c)), std::move(value)});
    else if (value.kind == K::Fraction || value.kind == K::Product)
        put = one ? std::move(value) : times({rational(abs(c)), std::move(value)});
    else
        put = one ? paren(std::move(value)) : product({rational(abs(c)), paren(std::move(value))});
    return sgn(c) < 0 ? neg(std::move(put)) : put;
}

Expr left(const Equation& q)
{
    std::vector<Expr> terms;
    for (std::size_t i = 0; i < kMaxUnknowns; ++i)
        if (auto t = term(q.k[i], unknown(i)))
            terms.push_back(std::move(*t));
    return sumOf(std::move(terms));
}

Expr equation(const Equation& q) { return eq(left(q), rational(q.e)); }

Expr multiple(const Equation& q, const Integer& m) { return m == 1 ? labelled(q) : times({labelled(q), integer(m)}); }

Expr linearIn(const Rational& p, std::size_t u, const Rational& q)
{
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

// ---- the writer ----------------------------------------------------------------


Writer::Writer(Solution& out, const Given& given) : out_(out), given_(given), n_(panels::systemHasZ(given.k) ? 3 : 2)
{
    for (std::size_t i = 0; i < n_; ++i) {
        const auto at = [&](std::size_t column) -> const Rational& { return given.k[i * 4 + column]; };
        typed_[i] = {at(0), at(1), n_ == 3 ? at(2) : Rational(0), at(3)};
    }
    facts_ = *given.exact->system;
}

void Writer::add(std::string_view sentence, std::vector<Expr> math, Truth truth)
{
    for (Expr& m : math)
        m = signsGuarded(std::move(m));
    out_.lines.push_back(line(sentence, std::move(math), truth));
}

namespace {

Expr systemOf(const std::vector<Equation>& rows, bool withLabels)
{
    std::vector<Expr> children;
    for (const Equation& q : rows) {
        children.push_back(equation(q));
        if (withLabels)
            children.push_back(labelled(q));
    }
    return system(std::move(children));
}

Truth truthOf(const std::vector<Equation>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const Equation& q) { return q.contradiction(); })
        ? Truth::Contradiction
        : Truth::Holds;
}

void clearDenominators(std::vector<Equation>& rows)
{
    for (Equation& q : rows) {
        Integer m = q.e.get_den();
        for (const Rational& c : q.k)
            m = lcm(m, c.get_den());
        q = q.scaled(m);
    }
}

bool hasFractions(const Equation& q)
{
    return q.e.get_den() != 1 ||
        std::any_of(q.k.begin(), q.k.end(), [](const Rational& c) { return c.get_den() != 1; });
}

} // namespace

void Writer::opening()
{
    bool transpose = false;
    bool clear = false;
    std::vector<Expr> typedRows;
    Truth typedTruth = Truth::Holds;
    std::vector<Equation> standard;
    for (std::size_t i = 0; i < n_; ++i) {
        const auto& r = typed_[i];
        Equation q{{r[0], r[1], r[2]}, -r[3], static_cast<int>(i) + 1};
        std::vector<Expr> terms;
        for (std::size_t j = 0; j < kMaxUnknowns; ++j)
            if (auto t = term(q.k[j], unknown(j)))
                terms.push_back(std::move(*t));
        if (r[3] != 0) {
            transpose = true;
            terms.push_back(rational(r[3]));
        }
        if (q.zeroLeft() && r[3] != 0)
            typedTruth = Truth::Contradiction;
        typedRows.push_back(eq(sumOf(std::move(terms)), integer(0)));
        clear = clear || hasFractions(q);
        standard.push_back(std::move(q));
    }
    add(kRestateSystem, {system(std::move(typedRows))}, typedTruth);
    if (!transpose && !clear)
        add(kGiven, {systemOf(standard, true)}, truthOf(standard));
    else if (transpose)
        add(kTransposeFirst, {systemOf(standard, !clear)}, truthOf(standard));
    if (clear) {
        clearDenominators(standard);
        add(transpose ? kClearDenominators : kClearFirst, {systemOf(standard, true)}, truthOf(standard));
    }
    equations_ = std::move(standard);
    nextLabel_ = static_cast<int>(n_) + 1;
}

void Writer::closing()
{
    if (facts_.d == 0)
        return;
    // The unique solution by Cramer's rule on the typed coefficients, which every method reaches.
    std::vector<Expr> rows;
    for (std::size_t column = 0; column < n_; ++column) {
        const Rational& dc = column == 0 ? facts_.dx : column == 1 ? facts_.dy : facts_.dz;
        const Rational value = dc / facts_.d;
        rows.push_back(approximately({unknown(column), rel("="), rational(value)},
                                     needsApprox(value) ? std::optional<Expr>(approx(value)) : std::nullopt));
        bind(out_.roots, unknown(column), rational(value));
    }
    add(kSolution, {system(std::move(rows))});
}

namespace {

// Which unknowns the general solution leaves free: in each equation in turn,
// the pivot is the one given, or else the one with the smallest coefficient
// (the later on a tie, so that x + y = 1 gives x = t, y = 1 − t); the other
// unknowns not yet given are free, as is any unknown no equation holds.
void pivots(std::vector<Back>& order, std::size_t n, std::vector<bool>& free)
{
    std::vector<bool> given(n, false);
    for (Back& b : order) {
        if (!b.pivot) {
            for (std::size_t i = 0; i < n; ++i) {
                const Rational& c = b.equation.k[i];
                if (c == 0 || given[i])
                    continue;
                if (!b.pivot || abs(c) <= abs(b.equation.k[*b.pivot]))
                    b.pivot = i;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (b.equation.k[i] != 0 && !given[i] && i != *b.pivot) {
                free[i] = true;
                given[i] = true;
            }
        }
        given[*b.pivot] = true;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!given[i])
            free[i] = true;
}

} // namespace

// Free unknowns take the parameters: one is t; two are s and t, in the unknowns' order.
Expr Writer::letParameters(const std::vector<bool>& isFree, Values& value)
{
    std::vector<Expr> lets;
    std::vector<Expr> names;
    const auto count = std::count(isFree.begin(), isFree.end(), true);
    for (std::size_t i = 0, next = 0; i < n_; ++i) {
        if (!isFree[i])
            continue;
        const std::size_t p = count == 1 ? 0 : 1 - next++;
        Affine a{};
        a.p[p] = 1;
        value[i] = a;
        lets.push_back(eq(unknown(i), parameter(p)));
        names.push_back(parameter(p));
    }
    Expr parameters = listed(std::move(names));
    add(kLetParameters, {listed(std::move(lets)), parameters});
    return parameters;
}

// Puts the values found so far into the equation, and solves it for its pivot.
Affine Writer::solveFor(const Back& b, const Values& value)
{
    const Equation& q = b.equation;
    const std::size_t v = *b.pivot;
    const Rational& c = q.k[v];
    Affine rest{q.e, {}};
    std::vector<Expr> assignments;
    std::vector<Expr> terms;
    for (std::size_t i = 0; i < n_; ++i) {
        if (q.k[i] == 0)
            continue;
        if (i == v) {
            terms.push_back(*term(c, unknown(i)));
            continue;
        }
        const Affine& a = *value[i];
        assignments.push_back(eq(unknown(i), affine(a)));
        terms.push_back(affineTerm(q.k[i], a, terms.empty()));
        rest.q -= q.k[i] * a.q;
        for (std::size_t j = 0; j < rest.p.size(); ++j)
            rest.p[j] -= q.k[i] * a.p[j];
    }
    Affine solved{rest.q / c, {rest.p[0] / c, rest.p[1] / c}};
    Expr result = eq(unknown(v), affine(solved));
    if (b.solvedAs != 0 && !assignments.empty()) {
        add(kPutValues, {listed(std::move(assignments)), label(b.solvedAs), std::move(result)});
        return solved;
    }
    if (assignments.empty()) {
        if (c != 1)
            add(kFrom, {labelled(q), std::move(result)});
        return solved;
    }
    add(kPutValues, {listed(std::move(assignments)), labelled(q), eq(joined(std::move(terms)), rational(q.e))});
    add(kSolved, {std::move(result)});
    return solved;
}

void Writer::general(std::vector<Back> order)
{
    std::erase_if(order, [](const Back& b) { return b.equation.zeroLeft(); });
    std::vector<bool> isFree(n_, false);
    pivots(order, n_, isFree);
    Values value(n_);
    Expr parameters = letParameters(isFree, value);
    for (const Back& b : order)
        value[*b.pivot] = solveFor(b, value);
    std::vector<Expr> rows;
    for (std::size_t i = 0; i < n_; ++i) {
        rows.push_back(eq(unknown(i), affine(*value[i])));
        bind(out_.general, unknown(i), affine(*value[i]));
    }
    add(kGeneralSolution, {system(std::move(rows)), std::move(parameters)});
    if (n_ == 2 && given_.message == messages::kParallel)
        add(kParallelCoversBoth, {});
}

} // namespace kemvar::steps::detail::systems

namespace kemvar::steps::detail {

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
    systems::Writer w(out, given);
    w.opening();
    if (method == Method::Cramer)
        systems::cramer(w);
    else if (method == Method::Substitution && w.unknowns() == 2)
        systems::substitution(w);
    else
        systems::elimination(w, w.equations());
    const Expr names[] = {systems::unknown(0), systems::unknown(1), systems::unknown(2)};
    boxNoteLine(out, given, names);
}

} // namespace kemvar::steps::detail
