// 卡尔丹公式: x = u + v with u, v = ∛(−q/2 ± √D), the other two roots from u and v.

#include "steps/cubic.h"

#include "panels/translatable.h"

namespace kemvar::steps::detail::cubicsteps {
namespace {

constexpr std::string_view kCardano = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由卡尔丹公式，%1");
constexpr std::string_view kComplexRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "两个虚数根为 %1");

void doubleRoot(Solution& out, const Cubic& c)
{
    // u = v = ∛(−q/2), which is 3q/(2p) here.
    const Rational minusHalfQ = -c.q / 2;
    const Rational u = c.p == 0 ? Rational(0) : Rational(3 * c.q / (2 * c.p));
    Chain uv(named("u"));
    uv.eq(named("v"));
    uv.eq(cbrt(neg(frac(named("q"), integer(2)))));
    uv.eq(cbrt(rational(minusHalfQ)));
    uv.eq(rational(u));
    out.lines.push_back(line(kCardano, {uv.done()}));
    bind(out.values, named("u"), rational(u));
    bind(out.values, named("v"), rational(u));

    const Rational single = 2 * u;
    const Rational twice = -u;
    const std::array<Value, 3> roots{Value{rational(single), {}, toDouble(single)},
                                     Value{rational(twice), {}, toDouble(twice)},
                                     Value{rational(twice), {}, toDouble(twice)}};
    if (triple(c)) {
        Chain all(root(1));
        all.eq(root(2)).eq(root(3)).eq(zero()).then("≈", firstDecimal(c, 0));
        out.lines.push_back(line(kTherefore, {all.done()}));
    } else {
        Chain first(root(1));
        first.eq(product({integer(2), named("u")}));
        first.eq(frac(product({integer(3), named("q")}), named("p")));
        first.eq(rational(single)).then("≈", firstDecimal(c, roots[0].real));
        Chain others(root(2));
        others.eq(root(3)).eq(neg(named("u")));
        others.eq(neg(frac(product({integer(3), named("q")}), product({integer(2), named("p")}))));
        others.eq(rational(twice)).then("≈", boxDecimal(roots[1].real));
        out.lines.push_back(line(kTherefore, {list({first.done(), others.done()})}));
    }
    bindRoots(out, roots);
}

// u and v simplified, one line; with a rational root r, u + v = r and u − v = √(r² + 4p/3)
// take the cube roots apart: ∛(10 + 6√3) = 1 + √3.
std::array<Expr, 2> cubeRoots(Solution& out, const Cubic& c, const std::optional<Rational>& real)
{
    const Rational a = -c.q / 2;
    const Root d = squareRootParts(c.d);
    std::array<Expr, 2> roots;
    std::optional<Root> apart;
    if (real && d.radicand != 1)
        apart = squareRootParts(*real * *real + 4 * c.p / 3);
    std::vector<Expr> both;
    for (std::size_t i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        Chain uv(named(i == 0 ? "u" : "v"));
        uv.eq(cbrt(sum({neg(frac(named("q"), integer(2))), signedBy(sign, sqrt(named("D")))})));
        uv.eq(cbrt(sumOf({rational(a), signedBy(sign, squareRoot(c.d))})));
        if (d.radicand == 1) {
            roots[i] = cubeRoot(a + sign * d.coefficient);
            uv.eq(roots[i]);
        } else {
            roots[i] = cbrt(surd(a, sign * d.coefficient, d.radicand));
            uv.eq(roots[i]);
            if (apart)
                uv.eq(surd(*real / 2, sign * apart->coefficient / 2, apart->radicand));
        }
        both.push_back(uv.done());
    }
    out.lines.push_back(line(kCardano, {list(std::move(both))}));
    bind(out.values, named("u"), roots[0]);
    bind(out.values, named("v"), roots[1]);
    return roots;
}

// u + v and the complex pair's parts −(u + v)/2 and (√3/2)(u − v), at a precision that
// survives the cancellation of u and v.
struct Decimals {
    double sum = 0;
    double re = 0;
    double im = 0;
};

Decimals decimals(const Cubic& c)
{
    Real u(c.precision);
    Real v(c.precision);
    {
        Real minusHalfQ(c.precision, Rational(-c.q / 2));
        Real spread(c.precision, c.d);
        mpfr_sqrt(spread.get(), spread.get(), MPFR_RNDN);
        mpfr_add(u.get(), minusHalfQ.get(), spread.get(), MPFR_RNDN);
        mpfr_cbrt(u.get(), u.get(), MPFR_RNDN);
        mpfr_sub(v.get(), minusHalfQ.get(), spread.get(), MPFR_RNDN);
        mpfr_cbrt(v.get(), v.get(), MPFR_RNDN);
    }
    Real x1(c.precision);
    mpfr_add(x1.get(), u.get(), v.get(), MPFR_RNDN);
    Real re(c.precision);
    mpfr_div_si(re.get(), x1.get(), -2, MPFR_RNDN);
    Real im(c.precision);
    mpfr_sub(im.get(), u.get(), v.get(), MPFR_RNDN);
    Real half3(c.precision);
    mpfr_sqrt_ui(half3.get(), 3, MPFR_RNDN);
    mpfr_div_ui(half3.get(), half3.get(), 2, MPFR_RNDN);
    mpfr_mul(im.get(), im.get(), half3.get(), MPFR_RNDN);
    return {x1.toDouble(), re.toDouble(), im.toDouble()};
}

// x = −(u + v)/2 ± (√3/2)(u − v) i
Expr complexRoot(const Expr& u, const Expr& v, int sign)
{
    Expr both = sumOf({u, v});
    Expr realPart = both.kind == K::Negate ? frac(std::move(both.children.front()), integer(2))
                                           : neg(frac(std::move(both), integer(2)));
    Expr imaginaryPart =
        product({paren(frac(sqrt(integer(3)), integer(2))), paren(sumOf({u, negated(v)})), imaginary()});
    return sum({std::move(realPart), signedBy(sign, std::move(imaginaryPart))});
}

// x₂ and x₃; with a rational root r they are also the roots of x² + rx + r² + p.
void complexRoots(Solution& out, const Cubic& c, const std::optional<Rational>& real,
                  const std::array<Expr, 2>& uv, const Decimals& at, std::array<Value, 3>& roots)
{
    std::optional<std::array<Value, 2>> factorValues;
    if (real)
        factorValues = quadraticValues(quadraticRoots(1, *real, *real * *real + c.p), c.precision);
    std::vector<Expr> pair;
    for (std::size_t i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        Value& value = roots[i + 1];
        Chain x(root(static_cast<int>(i) + 2));
        x.eq(complexRoot(named("u"), named("v"), sign));
        if (factorValues) {
            value.exact = (*factorValues)[i].exact;
            x.eq(value.exact);
        } else {
            value.exact = complexRoot(uv[0], uv[1], sign);
        }
        value.real = at.re;
        value.approx = complexDecimal(value.real, sign * at.im);
        x.then("≈", value.approx);
        pair.push_back(x.done());
    }
    out.lines.push_back(line(kComplexRoots, {list(std::move(pair))}));
}

} // namespace

void cardano(Solution& out, const Cubic& c)
{
    if (c.d == 0)
        return doubleRoot(out, c);

    const std::optional<Rational> real =
        c.rationalRoots.empty() ? std::nullopt : std::optional<Rational>(c.rationalRoots.front());
    const std::array<Expr, 2> uv = cubeRoots(out, c, real);
    const Decimals at = decimals(c);

    std::array<Value, 3> roots;
    Expr sumUV = sumOf({uv[0], uv[1]});
    Chain first(root(1));
    first.eq(sum({named("u"), named("v")}));
    first.eq(sumUV);
    if (real)
        first.eq(rational(*real));
    roots[0].exact = real ? rational(*real) : sumUV;
    roots[0].real = at.sum;
    first.then("≈", firstDecimal(c, roots[0].real));
    out.lines.push_back(line(kTherefore, {first.done()}));

    complexRoots(out, c, real, uv, at, roots);
    bindRoots(out, roots);
}

} // namespace kemvar::steps::detail::cubicsteps
