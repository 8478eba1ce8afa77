#include "steps/system.h"

#include "panels/translatable.h"

#include <algorithm>
#include <tuple>

// 加减消元法, for two and for three equations: each round takes the unknown
// whose cancelling needs the fewest and smallest multiples, as a student picks
// it, until one equation in one unknown is left; the values are then put back
// into the simplest equation that holds each unknown. Where D = 0 the same
// rounds end in «0 = c», which tells no solution (c ≠ 0) from infinitely many
// (c = 0), or in fewer equations than unknowns.

namespace kemvar::steps::detail::systems {
namespace {

constexpr std::string_view kDeriveLabelled = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1，得 %2 %3");
constexpr std::string_view kDerive = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1，得 %2");
constexpr std::string_view kDropIdentity = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "%1 恒成立，去掉这个方程");
constexpr std::string_view kFewerEquations =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "剩下的方程比未知数少，且没有矛盾，∴ 原方程组有无数个解");

Equation combine(const Equation& p, const Integer& mp, const Equation& q, const Integer& mq, int sign)
{
    Equation r;
    for (std::size_t i = 0; i < kMaxUnknowns; ++i)
        r.k[i] = mp * p.k[i] + sign * mq * q.k[i];
    r.e = mp * p.e + sign * mq * q.e;
    return r;
}

// The multipliers that cancel unknown v between p and q, and whether q is subtracted.
struct Cancel {
    Integer mp, mq;
    int sign;
    Integer size;
};

Cancel cancel(const Equation& p, const Equation& q, std::size_t v)
{
    const Integer cp = abs(p.k[v].get_num());
    const Integer cq = abs(q.k[v].get_num());
    const Integer l = lcm(cp, cq);
    const bool same = sgn(p.k[v]) == sgn(q.k[v]);
    return {l / cp, l / cq, same ? -1 : 1, l};
}

// Whether the first nonzero coefficient of the equation is negative.
bool leadsNegative(const Equation& q)
{
    for (const Rational& c : q.k)
        if (c != 0)
            return sgn(c) < 0;
    return false;
}

// One round: the unknown it takes out, and the equation kept for it.
struct Choice {
    std::size_t unknown;
    std::size_t pivot;
};

// Fewest lines, then fewest multiplications, then the smallest multiples; z before y before x.
std::optional<Choice> choose(const std::vector<Equation>& eqs, const std::vector<std::size_t>& unknowns)
{
    std::optional<std::tuple<std::size_t, int, Integer, std::size_t>> best;
    std::optional<Choice> chosen;
    for (const std::size_t v : unknowns) {
        std::vector<std::size_t> holding;
        for (std::size_t i = 0; i < eqs.size(); ++i)
            if (eqs[i].k[v] != 0)
                holding.push_back(i);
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
            auto key = std::make_tuple(holding.size(), multiplications, size, kMaxUnknowns - v);
            if (!best || key < *best) {
                best = key;
                chosen = Choice{v, p};
            }
        }
    }
    return chosen;
}

class Elimination {
    using Known = std::array<std::optional<Rational>, kMaxUnknowns>;

    struct Stage {
        std::size_t unknown;
        Equation pivot;
        std::vector<Equation> candidates; // the equations that hold it, for back-substitution
    };

public:
    explicit Elimination(Writer& w) : w_(w)
    {
        for (std::size_t i = 0; i < w.unknowns(); ++i)
            unknowns_.push_back(i);
    }

    void run(std::vector<Equation> eqs)
    {
        while (true) {
            if (!settle(eqs))
                return;
            if (eqs.size() <= 1)
                break;
            const std::optional<Choice> choice = choose(eqs, unknowns_);
            if (!choice)
                break;
            eqs = round(eqs, *choice);
        }
        if (w_.determinant() == 0 || eqs.size() != 1 || unknowns_.size() != 1) {
            w_.add(kFewerEquations, {});
            infinite(eqs);
            return;
        }
        unique(eqs.front());
    }

private:
    // A row without unknowns: a false one ends the solution, a true one drops
    // out; with D = 0, one equation left or none means infinitely many.
    bool settle(std::vector<Equation>& eqs)
    {
        for (const Equation& q : eqs) {
            if (q.contradiction()) {
                w_.add(kNoSolution, {equation(q)}, Truth::Contradiction);
                return false;
            }
        }
        std::vector<Equation> identities;
        std::vector<Equation> kept;
        for (Equation& q : eqs)
            (q.zeroLeft() ? identities : kept).push_back(std::move(q));
        eqs = std::move(kept);
        if (eqs.size() <= 1 && w_.determinant() == 0) {
            if (!identities.empty())
                w_.add(kIdentityInfinite, {equation(identities.back())});
            else
                w_.add(kFewerEquations, {});
            infinite(eqs);
            return false;
        }
        for (const Equation& q : identities)
            w_.add(kDropIdentity, {q.label != 0 ? labelled(q) : equation(q)});
        return true;
    }

    std::vector<Equation> round(const std::vector<Equation>& eqs, const Choice& choice)
    {
        const std::size_t v = choice.unknown;
        std::vector<Equation> holding;
        std::vector<Equation> next;
        for (std::size_t i = 0; i < eqs.size(); ++i) {
            if (eqs[i].k[v] == 0)
                next.push_back(eqs[i]);
            else if (i != choice.pivot)
                holding.push_back(eqs[i]);
        }
        const Equation& pivot = eqs[choice.pivot];
        const bool lastRound = holding.size() + next.size() <= 1;
        const bool separate = eqs.size() == 2;
        for (const Equation& q : holding)
            next.push_back(eliminate(pivot, q, v, separate, !lastRound));
        justDerived_ = !holding.empty();
        std::vector<Equation> candidates{pivot};
        candidates.insert(candidates.end(), holding.begin(), holding.end());
        std::sort(candidates.begin(), candidates.end(),
                  [](const Equation& a, const Equation& b) { return a.label < b.label; });
        stages_.push_back({v, pivot, std::move(candidates)});
        std::erase(unknowns_, v);
        return next;
    }

    // «①×2，得 ③», so that the sum or difference that follows is of labelled equations.
    void scale(Equation& e, Integer& m)
    {
        if (m == 1)
            return;
        Equation s = e.scaled(m);
        s.label = w_.newLabel();
        w_.add(kDeriveLabelled, {multiple(e, m), equation(s), labelled(s)});
        e = s;
        m = 1;
    }

    // Eliminates v between p and q; the result is labelled when a later line names it.
    Equation eliminate(const Equation& p, const Equation& q, std::size_t v, bool separate, bool labelResult)
    {
        const Cancel c = cancel(p, q, v);
        Equation first = p;
        Integer m1 = c.mp;
        Equation second = q;
        Integer m2 = c.mq;
        if (c.sign < 0 && leadsNegative(combine(p, c.mp, q, c.mq, -1))) {
            std::swap(first, second);
            std::swap(m1, m2);
        }
        Equation result = combine(first, m1, second, m2, c.sign);
        if (separate) {
            scale(first, m1);
            scale(second, m2);
        }
        Expr op2 = multiple(second, m2);
        Expr op = sum({multiple(first, m1), c.sign < 0 ? neg(std::move(op2)) : std::move(op2)});
        const Truth truth = result.contradiction() ? Truth::Contradiction : Truth::Holds;
        // With D = 0 the last equation may be the one a general solution starts from.
        if ((labelResult || w_.determinant() == 0) && !result.zeroLeft()) {
            result.label = w_.newLabel();
            w_.add(kDeriveLabelled, {std::move(op), equation(result), labelled(result)}, truth);
        } else {
            w_.add(kDerive, {std::move(op), equation(result)}, truth);
        }
        return result;
    }

    void unique(const Equation& last)
    {
        Known known;
        const std::size_t u = unknowns_.front();
        const Rational& c = last.k[u];
        known[u] = last.e / c;
        if (c != 1) {
            Expr solved = eq(unknown(u), rational(*known[u]));
            if (justDerived_)
                w_.add(kSolved, {std::move(solved)});
            else
                w_.add(kFrom, {labelled(last), std::move(solved)});
        }
        for (auto stage = stages_.rbegin(); stage != stages_.rend(); ++stage)
            backSubstitute(stage->unknown, stage->candidates, known);
        w_.closing();
    }

    // Puts the known values into the simplest equation that holds v, and solves it for v.
    void backSubstitute(std::size_t v, const std::vector<Equation>& candidates, Known& known)
    {
        const Equation* chosen = nullptr;
        std::tuple<int, Rational, Rational> bestKey;
        for (const Equation& q : candidates) {
            int others = 0;
            Rational size = 0;
            for (std::size_t i = 0; i < kMaxUnknowns; ++i) {
                others += q.k[i] != 0 && i != v;
                size += abs(q.k[i]);
            }
            auto key = std::make_tuple(others, size, Rational(abs(q.e)));
            if (!chosen || key < bestKey) {
                chosen = &q;
                bestKey = key;
            }
        }
        const Equation& q = *chosen;
        const Rational& c = q.k[v];
        Rational rest = q.e;
        std::vector<Expr> assignments;
        std::vector<Expr> terms;
        for (std::size_t i = 0; i < kMaxUnknowns; ++i) {
            const Rational& k = q.k[i];
            if (k == 0)
                continue;
            if (i == v) {
                terms.push_back(*term(k, unknown(i)));
                continue;
            }
            const Rational t = known[i].value_or(Rational(0));
            assignments.push_back(eq(unknown(i), rational(t)));
            terms.push_back(valueTerm(k, t, terms.empty()));
            rest -= k * t;
        }
        const Rational value = rest / c;
        known[v] = value;
        Expr solved = eq(unknown(v), rational(value));
        if (assignments.empty()) {
            if (c != 1)
                w_.add(kFrom, {labelled(q), std::move(solved)});
            return;
        }
        Expr what = assignments.size() == 1 ? std::move(assignments.front()) : list(std::move(assignments));
        w_.add(kPutValues, {std::move(what), labelled(q), eq(joined(std::move(terms)), rational(q.e))});
        w_.add(kSolved, {std::move(solved)});
    }

    // The rounds' kept equations, the last first, give the general solution.
    void infinite(const std::vector<Equation>& remaining)
    {
        std::vector<Back> order;
        order.reserve(remaining.size() + stages_.size());
        for (const Equation& q : remaining)
            order.push_back({q, std::nullopt});
        for (auto stage = stages_.rbegin(); stage != stages_.rend(); ++stage)
            order.push_back({stage->pivot, stage->unknown});
        w_.general(std::move(order));
    }

    Writer& w_;
    std::vector<std::size_t> unknowns_;
    std::vector<Stage> stages_;
    bool justDerived_ = false;
};

} // namespace

void elimination(Writer& w, std::vector<Equation> equations) { Elimination(w).run(std::move(equations)); }

} // namespace kemvar::steps::detail::systems
