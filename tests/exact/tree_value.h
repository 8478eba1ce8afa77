#pragma once

// Two evaluators of the exact layer's value trees of their own, for the tests
// and the fuzz target: one exact, in the numbers r + s√m + (t + u√m)i with
// rational r, s, t, u and one radicand m, where every root in the tree is a
// square root of the same whole number; one in MPFR at 170 bits (50 digits)
// for every value tree, cube roots included.

#include "expr/expr.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <optional>
#include <ostream>
#include <utility>

namespace kemvar::test {

// r + s√m + (t + u√m)i; m = 0 while no root has been met.
struct Surd {
    mpq_class r, s, t, u;
    mpz_class m;

    // Equal values compare equal: √1 folded into the rational parts, no radicand without a root.
    friend bool operator==(const Surd& a, const Surd& b)
    {
        const Surd x = a.folded();
        const Surd y = b.folded();
        return x.r == y.r && x.s == y.s && x.t == y.t && x.u == y.u && x.m == y.m;
    }

    Surd folded() const
    {
        if (m == 1)
            return {r + s, 0, t + u, 0, 0};
        if (s == 0 && u == 0)
            return {r, 0, t, 0, 0};
        return *this;
    }

    friend std::ostream& operator<<(std::ostream& out, const Surd& v)
    {
        return out << v.r << " + " << v.s << "√" << v.m << " + (" << v.t << " + " << v.u << "√" << v.m << ")i";
    }
};

namespace detail {

inline std::optional<mpz_class> radicandOf(const Surd& a, const Surd& b)
{
    if (a.m != 0 && b.m != 0 && a.m != b.m)
        return std::nullopt;
    return a.m != 0 ? a.m : b.m;
}

inline Surd plain(const mpq_class& r) { return {r, 0, 0, 0, 0}; }

} // namespace detail

inline std::optional<Surd> exactly(const expr::Expr& e);

namespace detail {

// The children combined in turn, all roots of one radicand.
template <class Combine>
std::optional<Surd> fold(const expr::Expr& e, Surd total, Combine combine)
{
    for (const expr::Expr& c : e.children) {
        const auto v = exactly(c);
        if (!v)
            return std::nullopt;
        const auto m = radicandOf(total, *v);
        if (!m)
            return std::nullopt;
        total = combine(total, *v, mpq_class(*m));
        total.m = *m;
    }
    return total;
}

} // namespace detail

// nullopt where the tree holds a cube root, roots of two radicands, a root of a
// non-integer, or a kind that is no value.
inline std::optional<Surd> exactly(const expr::Expr& e)
{
    using expr::K;
    switch (e.kind) {
    case K::Integer:
        return detail::plain(mpq_class(mpz_class(e.text)));
    case K::Imaginary:
        return Surd{0, 0, 1, 0, 0};
    case K::Negate: {
        if (e.children.size() != 1)
            return std::nullopt;
        auto v = exactly(e.children[0]);
        if (v)
            *v = {-v->r, -v->s, -v->t, -v->u, v->m};
        return v;
    }
    case K::Sum:
        return detail::fold(e, detail::plain(0), [](const Surd& a, const Surd& b, const mpq_class&) {
            return Surd{a.r + b.r, a.s + b.s, a.t + b.t, a.u + b.u, 0};
        });
    case K::Product:
        return detail::fold(e, detail::plain(1), [](const Surd& a, const Surd& b, const mpq_class& m) {
            // (a + b√m)(c + d√m) = ac + bdm + (ad + bc)√m, and i² = −1.
            const auto times = [&](const mpq_class& w, const mpq_class& x, const mpq_class& y, const mpq_class& z) {
                return std::pair<mpq_class, mpq_class>{w * y + x * z * m, w * z + x * y};
            };
            const auto [rr, rs] = times(a.r, a.s, b.r, b.s);
            const auto [ir, is] = times(a.t, a.u, b.t, b.u);
            const auto [xr, xs] = times(a.r, a.s, b.t, b.u);
            const auto [yr, ys] = times(a.t, a.u, b.r, b.s);
            return Surd{rr - ir, rs - is, xr + yr, xs + ys, 0};
        });
    case K::Fraction: {
        if (e.children.size() != 2 || e.children[1].kind != K::Integer)
            return std::nullopt;
        auto v = exactly(e.children[0]);
        const mpq_class d(mpz_class(e.children[1].text));
        if (!v || d == 0)
            return std::nullopt;
        *v = {v->r / d, v->s / d, v->t / d, v->u / d, v->m};
        return v;
    }
    case K::Sqrt:
        if (e.children.size() != 1 || e.children[0].kind != K::Integer)
            return std::nullopt;
        return Surd{0, 1, 0, 0, mpz_class(e.children[0].text)};
    default:
        return std::nullopt;
    }
}

// A real or complex value at 170 bits.
class Numeric {
public:
    static constexpr mpfr_prec_t kBits = 170;

    Numeric() { mpfr_inits2(kBits, re, im, nullptr); }
    ~Numeric() { mpfr_clears(re, im, nullptr); }
    Numeric(const Numeric&) = delete;
    Numeric& operator=(const Numeric&) = delete;

    mpfr_t re;
    mpfr_t im;
};

// false where the tree is no value (a relation, a symbol) or takes a root of a complex number.
inline bool numerically(const expr::Expr& e, Numeric& out)
{
    using expr::K;
    switch (e.kind) {
    case K::Integer:
        mpfr_set_ui(out.im, 0, MPFR_RNDN);
        return mpfr_set_str(out.re, e.text.c_str(), 10, MPFR_RNDN) == 0;
    case K::Imaginary:
        mpfr_set_ui(out.re, 0, MPFR_RNDN);
        mpfr_set_ui(out.im, 1, MPFR_RNDN);
        return true;
    case K::Negate:
        if (e.children.size() != 1 || !numerically(e.children[0], out))
            return false;
        mpfr_neg(out.re, out.re, MPFR_RNDN);
        mpfr_neg(out.im, out.im, MPFR_RNDN);
        return true;
    case K::Sum:
    case K::Product: {
        const bool sum = e.kind == K::Sum;
        mpfr_set_ui(out.re, sum ? 0 : 1, MPFR_RNDN);
        mpfr_set_ui(out.im, 0, MPFR_RNDN);
        for (const expr::Expr& c : e.children) {
            Numeric v;
            if (!numerically(c, v))
                return false;
            if (sum) {
                mpfr_add(out.re, out.re, v.re, MPFR_RNDN);
                mpfr_add(out.im, out.im, v.im, MPFR_RNDN);
                continue;
            }
            Numeric w;
            mpfr_mul(w.re, out.re, v.re, MPFR_RNDN);
            mpfr_mul(w.im, out.im, v.im, MPFR_RNDN);
            mpfr_sub(w.re, w.re, w.im, MPFR_RNDN);
            mpfr_mul(w.im, out.re, v.im, MPFR_RNDN);
            mpfr_fma(w.im, out.im, v.re, w.im, MPFR_RNDN);
            mpfr_set(out.re, w.re, MPFR_RNDN);
            mpfr_set(out.im, w.im, MPFR_RNDN);
        }
        return true;
    }
    case K::Fraction: {
        Numeric d;
        if (e.children.size() != 2 || !numerically(e.children[0], out) || !numerically(e.children[1], d)
            || !mpfr_zero_p(d.im) || mpfr_zero_p(d.re))
            return false;
        mpfr_div(out.re, out.re, d.re, MPFR_RNDN);
        mpfr_div(out.im, out.im, d.re, MPFR_RNDN);
        return true;
    }
    case K::Sqrt:
    case K::Cbrt:
        if (e.children.size() != 1 || !numerically(e.children[0], out) || !mpfr_zero_p(out.im))
            return false;
        if (e.kind == K::Sqrt && mpfr_sgn(out.re) < 0)
            return false;
        (e.kind == K::Sqrt ? mpfr_sqrt : mpfr_cbrt)(out.re, out.re, MPFR_RNDN);
        return true;
    default:
        return false;
    }
}

} // namespace kemvar::test
