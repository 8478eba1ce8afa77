#include "steps/system.h"

#include "panels/translatable.h"

#include <tuple>

// 代入消元法, for two equations: one unknown expressed by the other from one
// equation (③), put into the other equation, which then holds one unknown.

namespace kemvar::steps::detail::systems {
namespace {

constexpr std::string_view kPutEquation = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "把%1代入%2，得 %3");
constexpr std::string_view kCollect = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "整理，得 %1");

class Substitution {
public:
    explicit Substitution(Writer& w) : w_(w), eqs_(w.equations()) { }

    void run()
    {
        if (!settle())
            return;
        choose();
        w_.add(kFromLabelled, {labelled(source()), eq(unknown(v_), expression(std::nullopt)), labelled(expressed_)});
        std::optional<Rational> uValue = other().k[v_] == 0 ? alone() : substituted();
        if (!uValue)
            return;
        if (a_ != 0) {
            const Rational vValue = p_ * *uValue + q_;
            w_.add(kPutValues,
                   {eq(unknown(u_), rational(*uValue)), labelled(expressed_),
                    chain({unknown(v_), rel("="), expression(*uValue), rel("="), rational(vValue)})});
        }
        w_.closing();
    }

private:
    const Equation& source() const { return eqs_[from_]; }
    const Equation& other() const { return eqs_[1 - from_]; }

    // An equation without unknowns ends it before anything is expressed.
    bool settle()
    {
        for (const Equation& q : eqs_) {
            if (q.contradiction()) {
                w_.add(kNoSolution, {equation(q)}, Truth::Contradiction);
                return false;
            }
        }
        for (std::size_t i = 0; i < eqs_.size(); ++i) {
            if (eqs_[i].zeroLeft()) {
                w_.add(kIdentityInfinite, {equation(eqs_[i])});
                w_.general({{eqs_[1 - i], std::nullopt}});
                return false;
            }
        }
        return true;
    }

    // The equation and unknown to express: an equation of one unknown first,
    // then a coefficient of 1, then the smallest; the first equation, y before x.
    void choose()
    {
        std::optional<std::tuple<bool, bool, bool, Rational, std::size_t, std::size_t>> best;
        for (std::size_t i = 0; i < 2; ++i) {
            for (const std::size_t u : {std::size_t{1}, std::size_t{0}}) {
                const Rational& c = eqs_[i].k[u];
                if (c == 0)
                    continue;
                const bool alone = eqs_[i].k[1 - u] == 0;
                auto key = std::make_tuple(!alone, abs(c) != 1, sgn(c) < 0, Rational(abs(c)), i, 1 - u);
                if (!best || key < *best) {
                    best = key;
                    from_ = i;
                    v_ = u;
                }
            }
        }
        u_ = 1 - v_;
        c_ = source().k[v_];
        a_ = source().k[u_];
        p_ = -a_ / c_;
        q_ = source().e / c_;
        expressed_ = Equation{{}, q_, w_.newLabel()};
    }

    // v = p·u + q, as a fraction where c is not ±1; at a value of u where given.
    Expr expression(std::optional<Rational> at) const
    {
        if (a_ == 0 || abs(c_) == 1)
            return at ? linearAt(p_, *at, q_) : linearIn(p_, u_, q_);
        const int s = sgn(c_);
        const Rational np = -a_ * s;
        const Rational nq = source().e * s;
        return frac(at ? linearAt(np, *at, nq) : linearIn(np, u_, nq), rational(abs(c_)));
    }

    // The other equation holds u alone.
    std::optional<Rational> alone()
    {
        const Rational a2 = other().k[u_];
        const Rational value = other().e / a2;
        if (a2 != 1)
            w_.add(kFrom, {labelled(other()), eq(unknown(u_), rational(value))});
        return value;
    }

    // b·(the expression) as a term of the other equation.
    Expr put(const Rational& b) const
    {
        Expr e = expression(std::nullopt);
        const bool single = e.kind != K::Sum && e.kind != K::Fraction && e.kind != K::Negate;
        Expr out;
        if (a_ == 0)
            out = valueTerm(abs(b), q_, true);
        else if (e.kind == K::Fraction)
            out = abs(b) == 1 ? std::move(e) : times({rational(abs(b)), std::move(e)});
        else if (single && abs(b) == 1)
            out = std::move(e);
        else
            out = abs(b) == 1 ? paren(std::move(e)) : product({rational(abs(b)), paren(std::move(e))});
        return sgn(b) < 0 ? neg(std::move(out)) : out;
    }

    // ③ put into the other equation, which is then collected and solved for u.
    std::optional<Rational> substituted()
    {
        const Rational a2 = other().k[u_];
        const Rational b2 = other().k[v_];
        std::vector<Expr> terms;
        std::optional<Expr> uTerm = term(a2, unknown(u_));
        if (u_ == 0 && uTerm)
            terms.push_back(std::move(*uTerm));
        terms.push_back(put(b2));
        if (u_ == 1 && uTerm)
            terms.push_back(std::move(*uTerm));
        Equation collected;
        collected.k[u_] = a2 + b2 * p_;
        collected.e = other().e - b2 * q_;
        // Cleared of the denominators that the fraction brought in.
        collected = collected.scaled(lcm(collected.k[u_].get_den(), collected.e.get_den()));
        const Rational& A = collected.k[u_];
        // With no solution the substituted equation is as false as the collected one.
        const Truth truth = collected.contradiction() ? Truth::Contradiction : Truth::Holds;
        w_.add(kPutEquation,
               {labelled(expressed_), labelled(other()), eq(joined(std::move(terms)), rational(other().e))}, truth);
        w_.add(kCollect, {equation(collected)}, truth);
        if (A == 0) {
            if (collected.contradiction()) {
                w_.add(kNoSolution, {equation(collected)}, Truth::Contradiction);
            } else {
                w_.add(kIdentityInfinite, {equation(collected)});
                w_.general({{source(), v_, expressed_.label}});
            }
            return std::nullopt;
        }
        const Rational value = collected.e / A;
        if (A != 1)
            w_.add(kSolved, {eq(unknown(u_), rational(value))});
        return value;
    }

    Writer& w_;
    const std::vector<Equation>& eqs_;
    std::size_t from_ = 0;
    std::size_t v_ = 1; // expressed
    std::size_t u_ = 0; // the one left
    Rational c_, a_, p_, q_;
    Equation expressed_;
};

} // namespace

void substitution(Writer& w) { Substitution(w).run(); }

} // namespace kemvar::steps::detail::systems
