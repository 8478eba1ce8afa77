#include "graph/evaluate.h"

#include "graph/graph.h"

#include <cmath>

namespace kemvar::graph {

namespace {

using K = steps::Expr::Kind;

// A scratch number at the caller's precision, freed on every way out.
class Scratch {
public:
    explicit Scratch(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Scratch() { mpfr_clear(value_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

} // namespace

bool evaluate(const steps::Expr& e, mpfr_t out)
{
    const mpfr_prec_t precision = mpfr_get_prec(out);
    const auto child = [&](std::size_t i, mpfr_ptr to) { return i < e.children.size() && evaluate(e.children[i], to); };
    switch (e.kind) {
    case K::Integer:
    case K::Decimal:
        return !e.text.empty() && mpfr_set_str(out, e.text.c_str(), 10, MPFR_RNDN) == 0;
    case K::Paren:
        return e.children.size() == 1 && child(0, out);
    case K::Negate:
        if (e.children.size() != 1 || !child(0, out))
            return false;
        mpfr_neg(out, out, MPFR_RNDN);
        return true;
    case K::Sum:
    case K::Product:
    case K::Times: {
        if (e.children.empty())
            return false;
        if (!child(0, out))
            return false;
        Scratch term(precision);
        for (std::size_t i = 1; i < e.children.size(); ++i) {
            if (!child(i, term.get()))
                return false;
            if (e.kind == K::Sum)
                mpfr_add(out, out, term.get(), MPFR_RNDN);
            else
                mpfr_mul(out, out, term.get(), MPFR_RNDN);
        }
        return true;
    }
    case K::Fraction:
    case K::Power: {
        Scratch second(precision);
        if (e.children.size() != 2 || !child(0, out) || !child(1, second.get()))
            return false;
        if (e.kind == K::Fraction) {
            if (mpfr_zero_p(second.get()))
                return false;
            mpfr_div(out, out, second.get(), MPFR_RNDN);
        } else {
            if (!mpfr_integer_p(second.get()))
                return false;
            mpfr_pow(out, out, second.get(), MPFR_RNDN);
        }
        return true;
    }
    case K::Sqrt:
        if (e.children.size() != 1 || !child(0, out) || mpfr_sgn(out) < 0)
            return false;
        mpfr_sqrt(out, out, MPFR_RNDN);
        return true;
    case K::Cbrt:
        if (e.children.size() != 1 || !child(0, out))
            return false;
        mpfr_cbrt(out, out, MPFR_RNDN);
        return true;
    case K::Cos:
        if (e.children.size() != 1 || !child(0, out))
            return false;
        mpfr_cos(out, out, MPFR_RNDN);
        return true;
    case K::Arccos:
        if (e.children.size() != 1 || !child(0, out) || mpfr_cmpabs_ui(out, 1) > 0)
            return false;
        mpfr_acos(out, out, MPFR_RNDN);
        return true;
    case K::Degrees: {
        if (e.children.size() != 1 || !child(0, out))
            return false;
        Scratch pi(precision);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_mul(out, out, pi.get(), MPFR_RNDN);
        mpfr_div_ui(out, out, 180, MPFR_RNDN);
        return true;
    }
    default:
        return false;
    }
}

std::optional<double> value(const Expr& expr)
{
    return stableValue([&](mpfr_ptr out) { return evaluate(expr, out); });
}

} // namespace kemvar::graph
