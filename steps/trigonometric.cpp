// 三角解法, for D < 0: r = 2√(−p/3), cos 3θ = (3q/(2p))√(−3/p), x = r cos(θ − 120°k).

#include "steps/cubic.h"

#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kemvar::steps::detail::cubicsteps {
namespace {

constexpr std::string_view kRadius = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "用三角解法，设 %1");
constexpr std::string_view kTripleAngle = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "则 %1");

// 3θ in degrees where cos 3θ is one of the values whose angle is exact.
std::optional<int> exactTripleAngle(const Rational& cosineSquared, int sign)
{
    if (cosineSquared == 0)
        return 90;
    if (cosineSquared == Rational(1, 4))
        return sign > 0 ? 60 : 120;
    if (cosineSquared == Rational(1, 2))
        return sign > 0 ? 45 : 135;
    if (cosineSquared == Rational(3, 4))
        return sign > 0 ? 30 : 150;
    return std::nullopt;
}

// The algebraic values of the three real roots where one is rational: r and the quadratic
// factor's two, largest first, as the cosines give them.
std::optional<std::array<Value, 3>> rationalCase(const Cubic& c)
{
    if (c.rationalRoots.empty())
        return std::nullopt;
    const Rational& r = c.rationalRoots.front();
    const QuadraticRoots factor = quadraticRoots(1, r, r * r + c.p);
    std::array<Value, 2> others = quadraticValues(factor);
    // r against −r/2 ± √Δ/2: r lies above both when 3r > √Δ, below both when −3r > √Δ.
    const bool beyond = 9 * r * r > factor.discriminant;
    const Value rational_{rational(r), approxOf(r)};
    if (beyond && r > 0)
        return std::array<Value, 3>{rational_, others[0], others[1]};
    if (beyond && r < 0)
        return std::array<Value, 3>{others[0], others[1], rational_};
    return std::array<Value, 3>{others[0], rational_, others[1]};
}

// What the angle lines give the root lines.
struct Angle {
    Expr r;                     // 2√(−p/3), simplified
    Expr theta;                 // «40°», or «arccos(…)/3»
    std::optional<int> degrees; // 3θ where exact
};

// «r = 2√(−p/3) = 2√5»
Expr radius(Solution& out, const Cubic& c)
{
    const Rational minusThirdP = -c.p / 3;
    const Root parts = squareRootParts(minusThirdP);
    Expr r = surd(0, 2 * parts.coefficient, parts.radicand);
    Chain line_(named("r"));
    line_.eq(product({integer(2), sqrt(frac(neg(named("p")), integer(3)))}));
    // 2√(2/3) before it is simplified; 2√12 is 4√3 at once.
    if (minusThirdP.get_den() != 1)
        line_.eq(productOf({integer(2), sqrt(rational(minusThirdP))}));
    line_.eq(r);
    out.lines.push_back(line(kRadius, {line_.done()}));
    bind(out.values, named("r"), r);
    return r;
}

// arccos((3q/(2p))√(−3/p)), 3θ in radians, at out's precision.
void tripleAngle(const Cubic& c, mpfr_ptr out)
{
    const Rational s = 3 * c.q / (2 * c.p);
    const Rational t = -3 / c.p;
    mpfr_set_q(out, t.get_mpq_t(), MPFR_RNDN);
    mpfr_sqrt(out, out, MPFR_RNDN);
    mpfr_mul_q(out, out, s.get_mpq_t(), MPFR_RNDN);
    mpfr_acos(out, out, MPFR_RNDN);
}

// r cos(θ − 120°k) at out's precision.
void cosineRoot(const Cubic& c, int k, mpfr_ptr out)
{
    const mpfr_prec_t bits = mpfr_get_prec(out);
    tripleAngle(c, out);
    mpfr_div_ui(out, out, 3, MPFR_RNDN);
    Real shift(bits);
    mpfr_const_pi(shift.get(), MPFR_RNDN);
    mpfr_mul_ui(shift.get(), shift.get(), 2 * static_cast<unsigned long>(k), MPFR_RNDN);
    mpfr_div_ui(shift.get(), shift.get(), 3, MPFR_RNDN);
    mpfr_sub(out, out, shift.get(), MPFR_RNDN);
    mpfr_cos(out, out, MPFR_RNDN);
    Real r(bits, Rational(-c.p / 3));
    mpfr_sqrt(r.get(), r.get(), MPFR_RNDN);
    mpfr_mul(out, out, r.get(), MPFR_RNDN);
    mpfr_mul_ui(out, out, 2, MPFR_RNDN);
}

// The ≈ of what `compute` gives at any precision, taken to lie within `scale`·2^−bits of the
// value it computes with the bits that the cubic's precision adds for the coefficients' sizes
// (they bound how much arccos magnifies its argument's rounding near ±1) on top of bits.
Expr enclosed(const Cubic& c, double scale, const std::function<void(mpfr_ptr)>& compute)
{
    return approx([&](mpfr_ptr lo, mpfr_ptr hi) {
        const mpfr_prec_t bits = mpfr_get_prec(lo);
        const mpfr_prec_t working = bits + (c.precision - 128) + 16;
        Real x(working);
        compute(x.get());
        Real error(working);
        mpfr_set_d(error.get(), scale, MPFR_RNDU);
        mpfr_mul_2si(error.get(), error.get(), -static_cast<long>(bits), MPFR_RNDU);
        mpfr_sub(lo, x.get(), error.get(), MPFR_RNDD);
        mpfr_add(hi, x.get(), error.get(), MPFR_RNDU);
    });
}

// cos 3θ = (3q/(2p))√(−3/p) = s√t, then 3θ and θ.
Angle angle(Solution& out, const Cubic& c)
{
    Angle a;
    a.r = radius(out, c);
    const Rational s = 3 * c.q / (2 * c.p);
    const Rational t = -3 / c.p;
    const Root tParts = squareRootParts(t);
    const Expr cosine = surd(0, s * tParts.coefficient, tParts.radicand);
    const Expr tripleTheta = product({integer(3), named("θ")});
    Chain cosineLine(cos(tripleTheta));
    cosineLine.eq(product({paren(frac(product({integer(3), named("q")}), product({integer(2), named("p")}))),
                           sqrt(frac(neg(integer(3)), named("p")))}));
    if (tParts.radicand != 1 && s != 0 && (t.get_den() != 1 || tParts.coefficient == 1))
        cosineLine.eq(productOf({s.get_den() == 1 && s > 0 ? rational(s) : paren(rational(s)), sqrt(rational(t))}));
    cosineLine.eq(cosine);
    out.lines.push_back(line(kTripleAngle, {cosineLine.done()}));

    a.degrees = exactTripleAngle(Rational(s * s * t), sgn(s));
    if (a.degrees) {
        a.theta = degrees(integer(*a.degrees / 3));
        Chain triple_(tripleTheta);
        triple_.eq(arccos(paren(cosine))).eq(degrees(integer(*a.degrees)));
        out.lines.push_back(line(kTherefore, {list({triple_.done(), eq(named("θ"), a.theta)})}));
    } else {
        a.theta = frac(arccos(paren(cosine)), integer(3));
        // θ in degrees: 60/π times 3θ in radians.
        Expr thetaDegrees = enclosed(c, 360, [&](mpfr_ptr x) {
            tripleAngle(c, x);
            Real pi(mpfr_get_prec(x));
            mpfr_const_pi(pi.get(), MPFR_RNDN);
            mpfr_mul_ui(x, x, 60, MPFR_RNDN);
            mpfr_div(x, x, pi.get(), MPFR_RNDN);
        });
        Chain theta(named("θ"));
        theta.eq(a.theta).then("≈", degrees(std::move(thetaDegrees)));
        out.lines.push_back(line(kTherefore, {list({eq(tripleTheta, arccos(paren(cosine))), theta.done()})}));
    }
    bind(out.values, named("θ"), a.theta);
    return a;
}

struct Trig {
    Chain chain;
    Value value;
    int k = 0; // x = r cos(θ − 120°k)
};

// x = r cos(θ − 120°k), k = 0, 1, 2: largest first, named once the order is known.
std::vector<Trig> cosineRoots(const Cubic& c, const Angle& a)
{
    // «(2√15/3)cos 30°», not «2√15/3cos 30°»
    const Expr rFactor = a.r.kind == K::Fraction ? paren(a.r) : a.r;
    const std::optional<std::array<Value, 3>> algebraic = rationalCase(c);
    // r with room to spare, for how far a root's decimal may be off.
    const double r = 2 * std::sqrt(std::fabs(Rational(-c.p / 3).get_d())) + 1;
    std::vector<Trig> roots;
    for (int k = 0; k < 3; ++k) {
        const auto shifted = [&](Expr angle) {
            return k == 0 ? angle : paren(sum({std::move(angle), neg(degrees(integer(120 * k)))}));
        };
        Chain x(unknown());
        x.eq(product({named("r"), cos(shifted(named("θ")))}));
        Value value;
        if (a.degrees) {
            x.eq(productOf({rFactor, cos(shifted(a.theta))}));
            // cos(−80°) = cos 80°, cos(−200°) = cos 160°
            const int angle = std::abs(*a.degrees / 3 - 120 * k);
            value.exact = productOf({rFactor, cos(degrees(integer(angle > 180 ? 360 - angle : angle)))});
            x.eq(value.exact);
        } else {
            x.eq(productOf({rFactor, cos(shifted(named("θ")))}));
            value.exact = productOf({rFactor, cos(k == 0 ? paren(a.theta) : shifted(a.theta))});
        }
        if (algebraic) {
            value = (*algebraic)[static_cast<std::size_t>(k)];
            x.eq(value.exact);
        } else {
            value.approx = enclosed(c, 2 * r, [&](mpfr_ptr out) { cosineRoot(c, k, out); });
        }
        roots.push_back({std::move(x), std::move(value), k});
    }
    return roots;
}

// Where the box does show a root, that one is x₁: the rational root it shows, else the
// nearest to its decimal.
void boxRootFirst(const Cubic& c, std::vector<Trig>& roots)
{
    if (!c.box)
        return;
    auto first = roots.end();
    if (c.shown) {
        first = std::find_if(roots.begin(), roots.end(),
                             [&](const Trig& t) { return t.value.exact == rational(*c.shown); });
    } else {
        const double shown = readNumber(*c.box);
        std::array<double, 3> gaps{};
        for (const Trig& t : roots) {
            Real x(c.precision);
            cosineRoot(c, t.k, x.get());
            gaps[static_cast<std::size_t>(t.k)] = std::fabs(x.toDouble() - shown);
        }
        first = std::min_element(roots.begin(), roots.end(), [&](const Trig& a, const Trig& b) {
            return gaps[static_cast<std::size_t>(a.k)] < gaps[static_cast<std::size_t>(b.k)];
        });
    }
    if (first != roots.end())
        std::rotate(roots.begin(), first, first + 1);
}

} // namespace

void trigonometric(Solution& out, const Cubic& c)
{
    const Angle a = angle(out, c);
    std::vector<Trig> roots = cosineRoots(c, a);
    boxRootFirst(c, roots);
    std::vector<Expr> lines;
    std::array<Value, 3> values;
    for (std::size_t i = 0; i < 3; ++i) {
        Trig& trig = roots[i];
        Expr e = withApprox(trig.chain, trig.value.approx).done();
        e.children.front() = root(static_cast<int>(i) + 1);
        lines.push_back(std::move(e));
        values[i] = std::move(trig.value);
    }
    out.lines.push_back(line(kTherefore, {list(std::move(lines))}));
    bindRoots(out, values);
}

} // namespace kemvar::steps::detail::cubicsteps
