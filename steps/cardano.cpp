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
    const std::array<Value, 3> roots{Value{rational(single), approxOf(single)}, Value{rational(twice), approxOf(twice)},
                                     Value{rational(twice), approxOf(twice)}};
    if (triple(c)) {
        Chain all(root(1));
        all.eq(root(2)).eq(root(3)).eq(zero());
        out.lines.push_back(line(kTherefore, {all.done()}));
    } else {
        Chain first(root(1));
        first.eq(product({integer(2), named("u")}));
        first.eq(frac(product({integer(3), named("q")}), named("p")));
        withApprox(first.eq(rational(single)), roots[0].approx);
        Chain others(root(2));
        others.eq(root(3)).eq(neg(named("u")));
        others.eq(neg(frac(product({integer(3), named("q")}), product({integer(2), named("p")}))));
        withApprox(others.eq(rational(twice)), roots[1].approx);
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

// u = ∛(−q/2 + √D) and v = ∛(−q/2 − √D) between bounds, kept for the last precision asked for
// so that the decimals drawn from them share one computation. The cube root is increasing, so
// directed rounding through each step keeps the bounds.
class Bounds {
public:
    explicit Bounds(const Cubic& c) : c_(c) { }

    // lo ≤ u + v ≤ hi where sum, else lo ≤ u − v ≤ hi, at lo's precision.
    void enclose(bool sum, mpfr_ptr lo, mpfr_ptr hi)
    {
        at(mpfr_get_prec(lo));
        if (sum) {
            mpfr_add(lo, uLow_->get(), vLow_->get(), MPFR_RNDD);
            mpfr_add(hi, uHigh_->get(), vHigh_->get(), MPFR_RNDU);
        } else {
            mpfr_sub(lo, uLow_->get(), vHigh_->get(), MPFR_RNDD);
            mpfr_sub(hi, uHigh_->get(), vLow_->get(), MPFR_RNDU);
        }
    }

private:
    void at(mpfr_prec_t bits)
    {
        if (bits == bits_)
            return;
        uLow_.emplace(bits);
        uHigh_.emplace(bits);
        vLow_.emplace(bits);
        vHigh_.emplace(bits);
        roots(uHigh_->get(), vHigh_->get(), MPFR_RNDU, MPFR_RNDD);
        roots(uLow_->get(), vLow_->get(), MPFR_RNDD, MPFR_RNDU);
        bits_ = bits;
    }

    // u and v rounded the way `up` says; `down` is the other way.
    void roots(mpfr_ptr u, mpfr_ptr v, mpfr_rnd_t up, mpfr_rnd_t down) const
    {
        const Rational minusHalfQ = -c_.q / 2;
        Real spread(mpfr_get_prec(u));
        mpfr_set_q(spread.get(), c_.d.get_mpq_t(), up);
        mpfr_sqrt(spread.get(), spread.get(), up);
        mpfr_add_q(u, spread.get(), minusHalfQ.get_mpq_t(), up);
        mpfr_cbrt(u, u, up);
        mpfr_set_q(spread.get(), c_.d.get_mpq_t(), down);
        mpfr_sqrt(spread.get(), spread.get(), down);
        mpfr_neg(spread.get(), spread.get(), up);
        mpfr_add_q(v, spread.get(), minusHalfQ.get_mpq_t(), up);
        mpfr_cbrt(v, v, up);
    }

    const Cubic& c_;
    mpfr_prec_t bits_ = 0;
    std::optional<Real> uLow_, uHigh_, vLow_, vHigh_;
};

// ≈ of u + v.
Expr approxSum(Bounds& bounds)
{
    return approx([&](mpfr_ptr lo, mpfr_ptr hi) { bounds.enclose(true, lo, hi); });
}

// ≈ of −(u + v)/2 ± (√3/2)(u − v)i, + first.
std::array<Expr, 2> approxPair(Bounds& bounds)
{
    const Expr re = approx([&](mpfr_ptr lo, mpfr_ptr hi) {
        bounds.enclose(true, lo, hi);
        mpfr_swap(lo, hi);
        mpfr_div_si(lo, lo, -2, MPFR_RNDD);
        mpfr_div_si(hi, hi, -2, MPFR_RNDU);
    });
    const Expr im = approx([&](mpfr_ptr lo, mpfr_ptr hi) {
        bounds.enclose(false, lo, hi);
        Real root3(mpfr_get_prec(lo));
        mpfr_sqrt_ui(root3.get(), 3, MPFR_RNDD);
        mpfr_mul(lo, lo, root3.get(), MPFR_RNDD);
        mpfr_sqrt_ui(root3.get(), 3, MPFR_RNDU);
        mpfr_mul(hi, hi, root3.get(), MPFR_RNDU);
        mpfr_div_ui(lo, lo, 2, MPFR_RNDD);
        mpfr_div_ui(hi, hi, 2, MPFR_RNDU);
    });
    return {complexValue(re, im), complexValue(re, neg(im))};
}

// x = −(u + v)/2 ± (√3/2)(u − v) i, + first.
std::array<Expr, 2> complexPair(const Expr& u, const Expr& v)
{
    Expr both = sumOf({u, v});
    Expr realPart = both.kind == K::Negate ? frac(std::move(both.children.front()), integer(2))
                                           : neg(frac(std::move(both), integer(2)));
    Expr imaginaryPart =
        product({paren(frac(sqrt(integer(3)), integer(2))), paren(sumOf({u, negated(v)})), imaginary()});
    Expr plus = sum({realPart, imaginaryPart});
    return {std::move(plus), sum({std::move(realPart), neg(std::move(imaginaryPart))})};
}

// x₂ and x₃; with a rational root r they are also the roots of x² + rx + r² + p.
void complexRoots(Solution& out, const Cubic& c, const std::optional<Rational>& real, const std::array<Expr, 2>& uv,
                  Bounds& bounds, std::array<Value, 3>& roots)
{
    std::optional<std::array<Value, 2>> factorValues;
    std::optional<std::array<Expr, 2>> approximations;
    if (real)
        factorValues = quadraticValues(quadraticRoots(1, *real, *real * *real + c.p));
    else
        approximations = approxPair(bounds);
    std::array<Expr, 2> formula = complexPair(named("u"), named("v"));
    std::optional<std::array<Expr, 2>> radicals;
    if (!factorValues)
        radicals = complexPair(uv[0], uv[1]);
    std::vector<Expr> pair;
    for (std::size_t i = 0; i < 2; ++i) {
        Value& value = roots[i + 1];
        Chain x(root(static_cast<int>(i) + 2));
        x.eq(std::move(formula[i]));
        if (factorValues) {
            value = std::move((*factorValues)[i]);
            x.eq(value.exact);
        } else {
            value.exact = std::move((*radicals)[i]);
            value.approx = std::move((*approximations)[i]);
        }
        pair.push_back(withApprox(x, value.approx).done());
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
    Bounds bounds(c);

    std::array<Value, 3> roots;
    Expr sumUV = sumOf({uv[0], uv[1]});
    Chain first(root(1));
    first.eq(sum({named("u"), named("v")}));
    first.eq(sumUV);
    if (real) {
        roots[0] = Value{rational(*real), approxOf(*real)};
        first.eq(roots[0].exact);
    } else {
        roots[0] = Value{c.value, approxSum(bounds)};
    }
    out.lines.push_back(line(kTherefore, {withApprox(first, roots[0].approx).done()}));

    complexRoots(out, c, real, uv, bounds, roots);
    bindRoots(out, roots);
}

} // namespace kemvar::steps::detail::cubicsteps
