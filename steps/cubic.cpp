#include "steps/cubic.h"

#include "exact/rational.h"
#include "exact/values.h"
#include "panels/translatable.h"

namespace kemvar::steps::detail {
namespace cubicsteps {
namespace {

constexpr std::string_view kCoefficients = kGivenFirst;
constexpr std::string_view kDiscriminant = kDiscriminantIs;
constexpr std::string_view kOneRealRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有一个实数根和两个共轭虚数根");
constexpr std::string_view kDoubleRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个实数根，其中两个相等");
constexpr std::string_view kTripleRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个相等的实数根");
constexpr std::string_view kThreeRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个不相等的实数根");
constexpr std::string_view kNoRootPrinted = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "窗口显示“No Root!”，是因为 %1 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。");
constexpr std::string_view kNoRootRounding =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口用小数计算 %1 时有舍入误差，所以显示“No Root!”；精确计算的结果如下。");

// D with its substitution: (−4/2)² for a whole q, as students substitute; (1/6)² for a fraction.
Expr discriminant(const Cubic& c)
{
    const auto part = [](const Rational& v, int by) {
        return v.get_den() == 1 ? frac(integer(v.get_num()), integer(by)) : rational(Rational(v / by));
    };
    const Rational squared = (c.q / 2) * (c.q / 2);
    const Rational cubed = (c.p / 3) * (c.p / 3) * (c.p / 3);
    Chain d(named("D"));
    d.eq(sum({power(paren(frac(named("q"), integer(2))), integer(2)),
              power(paren(frac(named("p"), integer(3))), integer(3))}));
    d.eq(sum({power(paren(part(c.q, 2)), integer(2)), power(paren(part(c.p, 3)), integer(3))}));
    if (squared != 0 && cubed != 0)
        d.eq(sum({rational(squared), signedBy(sgn(cubed), rational(abs(cubed)))}));
    d.eq(rational(c.d));
    if (c.d != 0)
        d.then(c.d > 0 ? ">" : "<", zero());
    return d.done();
}

} // namespace

Root squareRootParts(const Rational& t)
{
    if (t == 0)
        return {0, 1};
    exact::SquareRoot root = exact::squareRoot(t);
    return {std::move(root.coefficient), std::move(root.radicand)};
}

Root cubeRootParts(const Rational& v)
{
    if (v == 0)
        return {0, 1};
    // ∛(n/d) = ∛(n d²)/d
    const exact::Radical num = exact::takeOutPowers(abs(v.get_num()), 3);
    const exact::Radical den = exact::takeOutPowers(v.get_den(), 3, 2);
    Rational coefficient(num.outside * den.outside, v.get_den());
    coefficient.canonicalize();
    return {sgn(v) < 0 ? Rational(-coefficient) : coefficient, num.inside * den.inside};
}

Expr put(const Rational& q) { return sgn(q) >= 0 && q.get_den() == 1 ? rational(q) : paren(rational(q)); }

Expr surd(const Rational& r, const Rational& k, const Integer& m, bool isImaginary)
{
    if (k == 0)
        return rational(r);
    if (m == 1 && !isImaginary)
        return rational(Rational(r + k));
    Integer q;
    mpz_lcm(q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    const Integer p = r.get_num() * (q / r.get_den());
    const Integer kk = k.get_num() * (q / k.get_den());

    std::vector<Expr> factors{integer(abs(kk))};
    if (m != 1)
        factors.push_back(sqrt(integer(m)));
    if (isImaginary)
        factors.push_back(imaginary());
    Expr part = productOf(std::move(factors));
    if (p == 0) {
        Expr magnitude = q == 1 ? std::move(part) : frac(std::move(part), integer(q));
        return signedBy(sgn(kk), std::move(magnitude));
    }
    Expr whole = sum({integer(p), signedBy(sgn(kk), std::move(part))});
    return q == 1 ? whole : frac(std::move(whole), integer(q));
}

// The real cube root as the tool tips write it: «2∛3», «∛4/2», «−∛2», «3».
Expr cubeRoot(const Rational& v)
{
    const Root root = cubeRootParts(v);
    // v is the cube of a rational number, so no radical sign is needed.
    if (root.radicand == 1)
        return rational(root.coefficient);
    const Rational magnitude = abs(root.coefficient);
    Expr part = productOf({integer(magnitude.get_num()), cbrt(integer(root.radicand))});
    if (magnitude.get_den() != 1)
        part = frac(std::move(part), integer(magnitude.get_den()));
    return signedBy(sgn(root.coefficient), std::move(part));
}

Expr squareRoot(const Rational& t, bool imaginaryUnit)
{
    const Root parts = squareRootParts(t);
    std::vector<Expr> factors;
    if (parts.radicand == 1)
        factors.push_back(rational(parts.coefficient));
    else if (t.get_den() == 1)
        factors = {integer(parts.coefficient.get_num()), sqrt(integer(parts.radicand))};
    else
        factors.push_back(sqrt(rational(t)));
    if (imaginaryUnit)
        factors.push_back(imaginary());
    return productOf(std::move(factors));
}

std::optional<Expr> approxOf(const Rational& q)
{
    if (!needsApprox(q))
        return std::nullopt;
    return approx(q);
}

std::optional<Expr> approxOf(const Rational& re, const Rational& k, const Integer& m, bool imaginary)
{
    if (k == 0 || (m == 1 && !imaginary))
        return approxOf(Rational(re + k));
    if (!imaginary)
        return approx(re, k, m);
    if (m == 1 && !needsApprox(re) && !needsApprox(k))
        return std::nullopt;
    // A part that is a short decimal stays as it is: «−0.25 + 0.661438i».
    const auto part = [](const Rational& q) { return q.get_den() == 1 ? rational(q) : approx(q); };
    return complexValue(part(re), m == 1 ? part(k) : approx(0, k, m));
}

Cubic analyse(const Given& given)
{
    Cubic c;
    const exact::CubicFacts& facts = *given.exact->cubic;
    c.p = facts.p;
    c.q = facts.q;
    c.d = facts.discriminant;
    c.rationalRoots = facts.rationalRoots;
    c.shown = facts.shown;
    c.value = given.exact->boxes.at(0).tree;
    const auto bits = [](const Integer& n) { return static_cast<mpfr_prec_t>(mpz_sizeinbase(n.get_mpz_t(), 2)); };
    c.precision = 128 + 2 * (bits(c.p.get_num()) + bits(c.p.get_den()) + bits(c.q.get_num()) + bits(c.q.get_den()));
    if (!given.decimals.empty() && !given.decimals[0].empty())
        c.box = given.decimals[0];
    return c;
}

// «解方程 x³ − 15x − 4 = 0», «解：∵ p = −15，q = −4», then D.
void opening(Solution& out, const Cubic& c)
{
    out.lines.push_back(restated(typedEquation({1, 0, c.p, c.q})));
    out.lines.push_back(line(kCoefficients, {list({eq(named("p"), rational(c.p)), eq(named("q"), rational(c.q))})}));
    bind(out.values, named("p"), rational(c.p));
    bind(out.values, named("q"), rational(c.q));
    out.lines.push_back(line(kDiscriminant, {discriminant(c)}));
    bind(out.values, named("D"), rational(c.d));

    if (c.d > 0)
        out.lines.push_back(line(kOneRealRoot));
    else if (c.d < 0)
        out.lines.push_back(line(kThreeRealRoots));
    else
        out.lines.push_back(line(triple(c) ? kTripleRoot : kDoubleRoot));

    if (!c.box) {
        if (c.d < 0)
            out.lines.push_back(line(kNoRootPrinted, {chain({named("D"), rel("<"), zero()})}));
        else
            out.lines.push_back(line(kNoRootRounding, {named("D")}));
    }
}

void bindRoots(Solution& out, const std::array<Value, 3>& roots)
{
    for (int i = 0; i < 3; ++i)
        bind(out.roots, root(i + 1), roots[static_cast<std::size_t>(i)].exact);
}

void rootsLine(Solution& out, const std::array<Value, 3>& roots)
{
    std::vector<Expr> items;
    Chain first(root(1));
    items.push_back(withApprox(first.eq(roots[0].exact), roots[0].approx).done());
    if (roots[1].exact == roots[2].exact) {
        Chain both(root(2));
        items.push_back(withApprox(both.eq(root(3)).eq(roots[1].exact), roots[1].approx).done());
    } else {
        for (std::size_t i = 1; i < 3; ++i) {
            Chain x(root(static_cast<int>(i) + 1));
            items.push_back(withApprox(x.eq(roots[i].exact), roots[i].approx).done());
        }
    }
    out.lines.push_back(line(kTherefore, {list(std::move(items))}));
}

QuadraticRoots quadraticRoots(const Rational& a, const Rational& b, const Rational& c)
{
    QuadraticRoots r;
    // For the factor x² + 4x + 1 the discriminant is 12, re = −2 and √12 = 2√3, so k = 2/2 = 1 and
    // m = 3: the roots are −2 ± √3. The surd is taken from the absolute value, and the imaginary
    // flag records the sign that this loses.
    r.discriminant = b * b - 4 * a * c;
    r.re = -b / (2 * a);
    const Root root = squareRootParts(abs(r.discriminant));
    r.k = root.coefficient / (2 * a);
    r.m = root.radicand;
    r.imaginary = r.discriminant < 0;
    return r;
}

std::array<Value, 2> quadraticValues(const QuadraticRoots& r)
{
    std::array<Value, 2> values;
    for (std::size_t i = 0; i < 2; ++i) {
        const Rational k = i == 0 ? r.k : Rational(-r.k);
        values[i].exact = surd(r.re, k, r.m, r.imaginary);
        values[i].approx = approxOf(r.re, k, r.m, r.imaginary);
    }
    return values;
}

} // namespace cubicsteps

std::vector<Method> cubicMethods(const Given& given)
{
    const cubicsteps::Cubic c = cubicsteps::analyse(given);
    std::vector<Method> methods;
    // Where a root is rational, trying roots is what a student does first; where it is 0,
    // x comes out as a common factor.
    if (c.q == 0 && c.p != 0)
        methods.push_back(Method::Factoring);
    else if (!c.rationalRoots.empty() && !triple(c))
        methods.push_back(Method::TrialRoot);
    methods.push_back(c.d < 0 ? Method::Trigonometric : Method::Cardano);
    return methods;
}

void cubic(Solution& out, const Given& given, Method method)
{
    const cubicsteps::Cubic c = cubicsteps::analyse(given);
    cubicsteps::opening(out, c);
    switch (method) {
    case Method::TrialRoot:
        cubicsteps::trialRoot(out, c);
        break;
    case Method::Factoring:
        cubicsteps::commonFactor(out, c);
        break;
    case Method::Trigonometric:
        cubicsteps::trigonometric(out, c);
        break;
    default:
        cubicsteps::cardano(out, c);
        break;
    }
    // Every method names the box's root x₁, so the box is quoted as x₁.
    const Expr names[] = {cubicsteps::root(1)};
    boxNoteLine(out, given, names);
}

} // namespace kemvar::steps::detail
