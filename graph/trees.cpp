#include "graph/build.h"

#include "exact/values.h"
#include "graph/evaluate.h"

#include <mpfr.h>

namespace kemvar::graph::detail {

Expr integer(const Integer& n)
{
    Expr digits = leaf(K::Integer, Integer(abs(n)).get_str());
    return sgn(n) < 0 ? neg(std::move(digits)) : digits;
}

Expr rational(const Rational& q)
{
    Expr magnitude = q.get_den() == 1 ? integer(abs(q.get_num()))
                                      : node(K::Fraction, {integer(abs(q.get_num())), integer(q.get_den())});
    return sgn(q) < 0 ? neg(std::move(magnitude)) : magnitude;
}

double toDouble(const Rational& q) { return q.get_d(); }

Surd normalised(Surd s)
{
    if (s.m == 1) {
        s.a += s.b;
        s.b = 0;
    }
    if (s.b == 0)
        s.m = 1;
    return s;
}

// √q = b√m for q ≥ 0 (m may be 1), as the exact layer takes it. Not normalised, so
// that ±b√m can be built from it.
Surd squareRoot(const Rational& q)
{
    if (q == 0)
        return {};
    const exact::SquareRoot root = exact::squareRoot(q);
    return Surd{0, root.coefficient, root.radicand};
}

Expr surdExpr(const Surd& raw)
{
    const Surd s = normalised(raw);
    if (s.b == 0)
        return rational(s.a);
    Integer q;
    mpz_lcm(q.get_mpz_t(), s.a.get_den_mpz_t(), s.b.get_den_mpz_t());
    const Integer p = Integer(s.a * q);
    const Integer k = Integer(s.b * q);
    const Expr root = node(K::Sqrt, {integer(s.m)});
    const Expr radical = abs(k) == 1 ? root : node(K::Product, {integer(abs(k)), root});
    if (p == 0) {
        const Expr magnitude = q == 1 ? radical : node(K::Fraction, {radical, integer(q)});
        return k < 0 ? neg(magnitude) : magnitude;
    }
    Expr numerator = node(K::Sum, {integer(p), k < 0 ? neg(radical) : radical});
    return q == 1 ? numerator : node(K::Fraction, {std::move(numerator), integer(q)});
}

double surdValue(const Surd& s)
{
    const std::optional<double> v = stableValue([&](mpfr_ptr out) {
        mpfr_t root;
        mpfr_init2(root, mpfr_get_prec(out));
        mpfr_set_z(root, s.m.get_mpz_t(), MPFR_RNDN);
        mpfr_sqrt(root, root, MPFR_RNDN);
        mpfr_set_q(out, s.b.get_mpq_t(), MPFR_RNDN);
        mpfr_mul(root, root, out, MPFR_RNDN);
        mpfr_set_q(out, s.a.get_mpq_t(), MPFR_RNDN);
        mpfr_add(out, out, root, MPFR_RNDN);
        mpfr_clear(root);
        return true;
    });
    return v.value_or(0);
}

// c₀ + c₁x + … written from the highest power down: «x² − 2x − 3», «−x + 1/2».
Expr polynomial(std::initializer_list<Rational> ascending)
{
    const std::vector<Rational> c(ascending);
    std::vector<Expr> terms;
    for (std::size_t i = c.size(); i-- > 0;) {
        if (c[i] == 0)
            continue;
        const Rational magnitude = abs(c[i]);
        Expr term;
        if (i == 0) {
            term = rational(magnitude);
        } else {
            Expr x = i == 1 ? symbol("x") : node(K::Power, {symbol("x"), integer(Integer(i))});
            term = magnitude == 1 ? std::move(x) : node(K::Product, {rational(magnitude), std::move(x)});
        }
        terms.push_back(c[i] < 0 ? neg(std::move(term)) : std::move(term));
    }
    if (terms.empty())
        return integer(0);
    return terms.size() == 1 ? terms.front() : node(K::Sum, std::move(terms));
}

Expr function(std::initializer_list<Rational> ascending) { return eq(symbol("y"), polynomial(ascending)); }
Expr equation(std::initializer_list<Rational> ascending) { return eq(polynomial(ascending), integer(0)); }

// The curve in powers of (x − origin), shifted exactly: around a root or the vertex the
// terms stay as small as the values drawn, where in powers of x they could be 10^16
// times larger and doubles would draw their rounding (x² − 2·10⁸x + 10¹⁶).
Curve polynomialCurve(std::initializer_list<Rational> ascending, const Rational& origin)
{
    std::vector<Rational> k(ascending);
    // Taylor shift by repeated synthetic division.
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        for (std::size_t j = k.size() - 1; j-- > i;)
            k[j] += origin * k[j + 1];
    }
    Curve c;
    c.origin = toDouble(origin);
    for (const Rational& v : k)
        c.coefficients.push_back(toDouble(v));
    c.equation = function(ascending);
    return c;
}

Line line(std::string_view sentence, std::vector<Expr> math) { return Line{sentence, std::move(math), {}}; }

Point point(Role role, Expr x, double xValue, Expr y, double yValue, std::size_t curve)
{
    return Point{role, std::move(x), std::move(y), xValue, yValue, curve};
}

Point rationalPoint(Role role, const Rational& x, const Rational& y, std::size_t curve)
{
    return point(role, rational(x), toDouble(x), rational(y), toDouble(y), curve);
}

} // namespace kemvar::graph::detail
