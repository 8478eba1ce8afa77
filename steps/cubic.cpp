/*
 * Writes the worked solution of x³ + px + q = 0 as sentences with expression trees, by trial root,
 * Cardano's formula or the trigonometric method. analyse derives the exact discriminant and the
 * rational roots, cubicMethods chooses from them which methods apply, and cubic writes the opening
 * and runs one method. Exact forms and the sign of D come from GMP rationals, while MPFR supplies
 * high-precision values for decimals. Each method ends by binding three roots, x₁ first. The
 * method given to cubic must be one that cubicMethods returns for the same input, since the
 * methods rely on those conditions without testing them again.
 */
#include "exact/rational.h"
#include "steps/build.h"

#include "numbers/numbers.h"
#include "panels/translatable.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kemvar::steps::detail {
namespace {

// In these sentences %1 and %2 stand for the first and second expression passed along to line(),
// so a change to a sentence's placeholders needs the same change at its call.
constexpr std::string_view kGiven = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：在方程 %1 中，%2");
constexpr std::string_view kOneRealRoot =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有一个实数根和两个共轭虚数根");
constexpr std::string_view kDoubleRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个实数根，其中两个相等");
constexpr std::string_view kTripleRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个相等的实数根");
constexpr std::string_view kThreeRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有三个不相等的实数根");
constexpr std::string_view kNoRootPrinted = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "窗口显示“No Root!”，是因为 %1 时卡尔丹公式要开负数的平方根；方程的三个实数根如下。");
constexpr std::string_view kNoRootRounding = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "窗口用小数计算 %1 时有舍入误差，所以显示“No Root!”；精确计算的结果如下。");

constexpr std::string_view kCardano = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由卡尔丹公式，%1");
constexpr std::string_view kComplexRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "两个虚数根为 %1");

constexpr std::string_view kRadius = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "用三角解法，设 %1");
constexpr std::string_view kTripleAngle = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "则 %1");

constexpr std::string_view kClearDenominators = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "方程两边同乘以 %1，得 %2");
constexpr std::string_view kTrial = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "试根：%1，∴ %2 是方程的一个根");
constexpr std::string_view kFactored = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程可化为 %1");
constexpr std::string_view kLatter = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "对后一个方程，%1");

// ---- MPFR values that clean up after themselves, a thrown bad_alloc included.

class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    // Delegating first means value_ is initialised before q is rounded into it.
    Real(mpfr_prec_t precision, const Rational& q) : Real(precision) { mpfr_set_q(value_, q.get_mpq_t(), MPFR_RNDN); }
    ~Real() { mpfr_clear(value_); }
    // An mpfr_t holds a pointer to its digits, so a plain copy would share them and both
    // destructors would clear the same memory.
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
};

// ---- Radicals

// Square and cube factors come out as the tool tips take them out, so that x₁ reads as its
// tool tip does.
using exact::Radical;

// Callers read the result as: the degree-th root of n^power equals outside times the degree-th
// root of inside.
Radical takeOut(const Integer& n, unsigned long degree, unsigned long power = 1)
{
    return exact::takeOutPowers(n, degree, power);
}

// √t = coefficient √radicand for t ≥ 0; ∛v = coefficient ∛radicand for any v (the real root).
struct Root {
    // Both functions below return 0·√1 for zero. A radicand of 1 therefore means that the root is
    // rational, which later code tests for.
    Rational coefficient;
    Integer radicand;
};

Root squareRootParts(const Rational& t)
{
    if (t == 0)
        return {0, 1};
    // √(n/d) is written with a whole radicand by moving the denominator's surd to the top. For t =
    // 4/3, the 4 gives 2√1 and the 3 gives 1√3, so the result is (2/3)√3.
    const Radical num = takeOut(t.get_num(), 2);
    const Radical den = takeOut(t.get_den(), 2);
    Rational coefficient(num.outside, den.outside * den.inside);
    coefficient.canonicalize();
    return {coefficient, num.inside * den.inside};
}

Root cubeRootParts(const Rational& v)
{
    if (v == 0)
        return {0, 1};
    // ∛(n/d) = ∛(n d²)/d
    const Radical num = takeOut(abs(v.get_num()), 3);
    // For v = -16/27 the numerator 16 gives 2∛2 and 27² = 729 gives 9∛1. The coefficient is 2·9/27
    // = 2/3, the sign is put back, and the result is (-2/3)∛2.
    const Radical den = takeOut(v.get_den(), 3, 2);
    Rational coefficient(num.outside * den.outside, v.get_den());
    coefficient.canonicalize();
    return {sgn(v) < 0 ? Rational(-coefficient) : coefficient, num.inside * den.inside};
}

// ---- Expressions

Expr unknown() { return symbol("x"); }
Expr root(int i) { return symbol("x", std::to_string(i)); }
Expr zero() { return integer(0); }

// A number put into a formula: whole numbers that are not negative as they are, others in
// parentheses, «(−4)», «(1/2)».
Expr put(const Rational& q)
{
    return sgn(q) >= 0 && q.get_den() == 1 ? rational(q) : paren(rational(q));
}

Expr signedBy(int sign, Expr e) { return sign < 0 ? neg(std::move(e)) : e; }

// Takes off an existing minus instead of stacking a second one. Zero stays unsigned because sumOf
// drops terms by comparing them with zero(), and a negated zero would not match.
Expr negated(Expr e)
{
    if (e.kind == K::Negate)
        return std::move(e.children.front());
    return e == zero() ? e : neg(std::move(e));
}

// Terms with the zero ones left out; a single term stands alone.
Expr sumOf(std::vector<Expr> terms)
{
    // The comparison is on the expression tree, so only a literal 0 is dropped, not an expression
    // whose value happens to be 0.
    std::erase(terms, zero());
    if (terms.empty())
        return zero();
    // Returning the bare term matters to callers that look at the kind: a lone negative term comes
    // back as Negate, not wrapped in a Sum.
    if (terms.size() == 1)
        return std::move(terms.front());
    return sum(std::move(terms));
}

// Factors side by side, a factor 1 left out and products flattened: 2 and √5cos θ give 2√5cos θ.
Expr productOf(std::vector<Expr> factors)
{
    std::vector<Expr> flat;
    for (Expr& f : factors) {
        if (f == integer(1))
            continue;
        // One level is flattened: the children of a nested product are appended as they are,
        // without a further test for 1 or for another product.
        if (f.kind == K::Product)
            std::move(f.children.begin(), f.children.end(), std::back_inserter(flat));
        else
            flat.push_back(std::move(f));
    }
    if (flat.empty())
        return integer(1);
    if (flat.size() == 1)
        return std::move(flat.front());
    return product(std::move(flat));
}

// c·x^degree without its sign: «x³», «15x», «7x/4», «x/2», «6».
Expr term(const Rational& magnitude, int degree)
{
    // Expects a positive magnitude; polynomial skips zeros and puts the sign on the outside.
    if (degree == 0)
        return rational(magnitude);
    Expr monomial = degree == 1 ? unknown() : power(unknown(), integer(degree));
    if (magnitude == 1)
        return monomial;
    Expr top = magnitude.get_num() == 1 ? monomial : product({integer(magnitude.get_num()), monomial});
    return magnitude.get_den() == 1 ? top : frac(std::move(top), integer(magnitude.get_den()));
}

// The polynomial with these coefficients, the highest degree first.
Expr polynomial(std::initializer_list<Rational> coefficients)
{
    std::vector<Expr> terms;
    // The degree drops for each coefficient, zero or not. {1, 0, -15, -4} starts at 3, skips the
    // x² term and gives x³ − 15x − 4.
    int degree = static_cast<int>(coefficients.size()) - 1;
    for (const Rational& c : coefficients) {
        if (c != 0)
            terms.push_back(signedBy(sgn(c), term(abs(c), degree)));
        --degree;
    }
    return sumOf(std::move(terms));
}

// r + k√m, with i after the surd part where imaginary, written as the tool tips write it:
// (P ± K√M)/Q over one denominator, parts that are 0 or 1 left out.
Expr surd(const Rational& r, const Rational& k, const Integer& m, bool isImaginary = false)
{
    // The simple cases come first: no surd part leaves r alone, and a real √1 is merged into one
    // rational number.
    if (k == 0)
        return rational(r);
    if (m == 1 && !isImaginary)
        return rational(Rational(r + k));
    Integer q;
    // For r = −1/2, k = 1/3 and m = 5 the common denominator is 6, p = −3 and kk = 2, giving (−3 +
    // 2√5)/6. Since r and k are in lowest terms and q is their least common denominator, p, kk and
    // q share no factor that could still be cancelled.
    mpz_lcm(q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    const Integer p = r.get_num() * (q / r.get_den());
    const Integer kk = k.get_num() * (q / k.get_den());

    std::vector<Expr> factors{integer(abs(kk))};
    if (m != 1)
        factors.push_back(sqrt(integer(m)));
    if (isImaginary)
        factors.push_back(imaginary());
    Expr part = productOf(std::move(factors));
    // Without a rational part the minus goes in front of the whole fraction, not into its
    // numerator.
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

// «a = b = c …»: items joined by =, one that repeats the item before it left out.
class Chain {
public:
    explicit Chain(Expr first) { items_.push_back(std::move(first)); }
    Chain& eq(Expr e)
    {
        // Lets callers list each simplification step without checking whether it changed anything:
        // a step equal to the one before it is not printed twice.
        if (!(e == items_.back()))
            then("=", std::move(e));
        return *this;
    }
    Chain& then(std::string_view op, Expr e)
    {
        items_.push_back(rel(op));
        items_.push_back(std::move(e));
        return *this;
    }
    // Moves the items out, so a chain can be finished once and must not be extended afterwards.
    Expr done() { return chain(std::move(items_)); }

private:
    std::vector<Expr> items_;
};

// ---- Decimals, as the result box writes a root

Expr boxDecimal(double v) { return decimal(formatFixed(v, 18)); }

// A complex root as the quadratic panel's boxes write one: «-1 + 3 i».
Expr complexDecimal(double re, double im)
{
    // The sign of im is written separately and its size passed through fabs, so a negative part
    // does not get two minus signs.
    return decimal(formatSigned(re) + (im < 0 ? " -" : " +") + formatSigned(std::fabs(im)) + " i");
}

// ---- What every method starts from

struct Cubic {
    Rational p;
    Rational q;
    Rational d; // (q/2)² + (p/3)³
    // Users that need a single root take the first one or search the list, so code that relies on
    // an entry has to know that the list is not empty.
    std::vector<Rational> rationalRoots;
    // Bits for the decimals: enough for the cancellation in Cardano's sum and in the
    // cosines of a root near zero, which grows with the coefficients' sizes.
    mpfr_prec_t precision = 128;
    // The root the result box shows, as it shows it; none where the window printed.
    std::optional<std::string> box;
    // A view into the text of given.forms, so a Cubic must not outlive the strings behind the
    // Given it was made from.
    std::string_view form;
};

Cubic analyse(const Given& given)
{
    Cubic c;
    // A missing coefficient reads as 0.
    c.p = given.k.size() > 0 ? given.k[0] : Rational(0);
    c.q = given.k.size() > 1 ? given.k[1] : Rational(0);
    const Rational halfQ = c.q / 2;
    const Rational thirdP = c.p / 3;
    // The arithmetic is exact, so comparing d with 0 is reliable. For p = −15 and q = −4, d =
    // (−2)² + (−5)³ = 4 − 125 = −121.
    c.d = halfQ * halfQ + thirdP * thirdP * thirdP;
    c.rationalRoots = exact::cubicRationalRoots(c.p, c.q);
    const auto bits = [](const Integer& n) { return static_cast<mpfr_prec_t>(mpz_sizeinbase(n.get_mpz_t(), 2)); };
    // For p = −15 and q = −4 the sizes are 4, 1, 3 and 1 bits, so the precision is 128 + 2·9 =
    // 146. mpz_sizeinbase ignores the sign.
    c.precision = 128 + 2 * (bits(c.p.get_num()) + bits(c.p.get_den()) + bits(c.q.get_num()) + bits(c.q.get_den()));
    // An empty text is treated like a missing one: box stays unset, and opening then explains why
    // no root was shown.
    if (!given.decimals.empty() && !given.decimals[0].empty())
        c.box = given.decimals[0];
    if (!given.forms.empty())
        c.form = given.forms[0];
    return c;
}

// Whether x³ = 0, where a trial root shows nothing.
bool triple(const Cubic& c) { return c.p == 0 && c.q == 0; }

// The exact form goes into the derivation and the bindings, approx goes after the ≈ sign. A method
// that formats its decimals directly may leave approx empty.
struct Value {
    Expr exact;
    Expr approx;
    double real = 0; // its real part, to tell which root the box shows
};

Expr named(std::string_view name) { return symbol(std::string(name)); }

// «解：在方程 x³ − 15x − 4 = 0 中，p = −15，q = −4», D with its substitution, what D says,
// and why the window printed «No Root!» where it did.
void opening(Solution& out, const Cubic& c)
{
    out.lines.push_back(line(kGiven, {eq(polynomial({1, 0, c.p, c.q}), zero()),
                                      list({eq(named("p"), rational(c.p)), eq(named("q"), rational(c.q))})}));
    bind(out.values, named("p"), rational(c.p));
    bind(out.values, named("q"), rational(c.q));

    // (−4/2)² for a whole q, as students substitute; (1/6)² for a fraction.
    const auto part = [](const Rational& v, int by) {
        return v.get_den() == 1 ? frac(integer(v.get_num()), integer(by)) : rational(Rational(v / by));
    };
    const Rational squared = (c.q / 2) * (c.q / 2);
    const Rational cubed = (c.p / 3) * (c.p / 3) * (c.p / 3);
    // For p = −15 and q = −4 the chain reads D = (q/2)² + (p/3)³ = (−4/2)² + (−15/3)³ = 4 − 125 =
    // −121 < 0.
    Chain d(named("D"));
    d.eq(sum({power(paren(frac(named("q"), integer(2))), integer(2)),
              power(paren(frac(named("p"), integer(3))), integer(3))}));
    d.eq(sum({power(paren(part(c.q, 2)), integer(2)), power(paren(part(c.p, 3)), integer(3))}));
    // With one term zero, this sum would only repeat the value of D that the next step writes.
    if (squared != 0 && cubed != 0)
        d.eq(sum({rational(squared), signedBy(sgn(cubed), rational(abs(cubed)))}));
    d.eq(rational(c.d));
    if (c.d != 0)
        d.then(c.d > 0 ? ">" : "<", zero());
    out.lines.push_back(line(kTherefore, {d.done()}));
    bind(out.values, named("D"), rational(c.d));

    if (c.d > 0)
        out.lines.push_back(line(kOneRealRoot));
    else if (c.d < 0)
        out.lines.push_back(line(kThreeRealRoots));
    else
        out.lines.push_back(line(triple(c) ? kTripleRoot : kDoubleRoot));

    // The explanation depends on the exact D. Below 0, Cardano's formula meets the square root of
    // a negative number; otherwise the exact formula works, and the decimal calculation is named
    // as the cause.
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

// x₁'s decimal: the box's text where the box shows it.
Expr firstDecimal(const Cubic& c, double value)
{
    return c.box ? decimal(*c.box) : boxDecimal(value);
}

// Rounded once, to the nearest double.
double toDouble(const Rational& v)
{
    // 53 bits is the precision of a double, so the rounding is done on entry and the conversion
    // adds none within a double's normal range.
    Real r(53, v);
    return r.toDouble();
}

// ---- Roots of a quadratic factor αx² + βx + γ: re ± k√m, times i where imaginary.

struct QuadraticRoots {
    Rational discriminant;
    Rational re;
    Rational k;
    Integer m = 1;
    bool imaginary = false;
};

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

// The two roots of that factor, exact and as decimals, + first.
std::array<Value, 2> quadraticValues(const QuadraticRoots& r, mpfr_prec_t precision)
{
    Real part(precision, r.re);
    Real surdPart(precision);
    mpfr_set_z(surdPart.get(), r.m.get_mpz_t(), MPFR_RNDN);
    mpfr_sqrt(surdPart.get(), surdPart.get(), MPFR_RNDN);
    Real k(precision, r.k);
    mpfr_mul(surdPart.get(), surdPart.get(), k.get(), MPFR_RNDN);
    std::array<Value, 2> values;
    // Index 0 takes + and index 1 takes −. Callers rely on this order when they pair the values
    // with x₂ and x₃.
    for (int i = 0; i < 2; ++i) {
        const Rational k_ = i == 0 ? r.k : Rational(-r.k);
        Value& v = values[static_cast<std::size_t>(i)];
        v.exact = surd(r.re, k_, r.m, r.imaginary);
        if (r.imaginary) {
            const double im = surdPart.toDouble();
            // Conjugate roots share their real part; only the sign of the imaginary part differs
            // between the two passes.
            v.real = part.toDouble();
            v.approx = complexDecimal(v.real, i == 0 ? im : -im);
        } else {
            Real x(precision);
            if (i == 0)
                mpfr_add(x.get(), part.get(), surdPart.get(), MPFR_RNDN);
            else
                mpfr_sub(x.get(), part.get(), surdPart.get(), MPFR_RNDN);
            v.real = x.toDouble();
            v.approx = boxDecimal(v.real);
        }
    }
    return values;
}

// ---- 卡尔丹公式

void cardanoDoubleRoot(Solution& out, const Cubic& c)
{
    // u = v = ∛(−q/2), which is 3q/(2p) here.
    const Rational minusHalfQ = -c.q / 2;
    // When D = 0, u³ = −q/2 and u² = −p/3, and their quotient is 3q/(2p). For x³ − 3x + 2 = 0 this
    // gives u = −1, so the single root 2u is −2 and the double root −u is 1. If p = 0 then q = 0
    // too, and the case is split off to avoid dividing by zero.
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
    // The approx fields stay empty because the lines below build their own decimals and bindRoots
    // reads only the exact forms.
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

void cardano(Solution& out, const Cubic& c)
{
    // From here on D must be positive, as the square roots below are real ones. cubicMethods
    // offers this method only where D is not negative.
    if (c.d == 0)
        return cardanoDoubleRoot(out, c);

    const Rational a = -c.q / 2;
    const Root d = squareRootParts(c.d);
    // With D > 0 there is one real root, so a rational root, if there is one, is the value of u +
    // v.
    const std::optional<Rational> real =
        c.rationalRoots.empty() ? std::nullopt : std::optional<Rational>(c.rationalRoots.front());

    // u, v simplified; with a rational root r, u + v = r and u − v = √(r² + 4p/3) take the
    // cube roots apart: ∛(10 + 6√3) = 1 + √3.
    std::array<Expr, 2> cubeRoots;
    std::optional<Root> apart;
    // Since uv = −p/3, (u − v)² = r² + 4p/3. For x³ + 6x − 20 = 0 with r = 2 this is 4 + 8 = 12,
    // so u − v = 2√3 and u, v = 1 ± √3. A rational √D needs none of this.
    if (real && d.radicand != 1)
        apart = squareRootParts(*real * *real + 4 * c.p / 3);
    std::vector<Expr> both;
    for (int i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        Chain uv(named(i == 0 ? "u" : "v"));
        uv.eq(cbrt(sum({neg(frac(named("q"), integer(2))), signedBy(sign, sqrt(named("D")))})));
        uv.eq(cbrt(sumOf({rational(a), signedBy(sign, sqrt(rational(c.d)))})));
        // √D is rational here, so each cube root has a rational radicand. For x³ − 6x − 9 = 0, D =
        // 49/4 and −q/2 = 9/2, so u = ∛8 = 2, v = ∛1 = 1 and their sum is the root 3.
        if (d.radicand == 1) {
            cubeRoots[static_cast<std::size_t>(i)] = cubeRoot(a + sign * d.coefficient);
            uv.eq(cubeRoots[static_cast<std::size_t>(i)]);
        } else {
            cubeRoots[static_cast<std::size_t>(i)] = cbrt(surd(a, sign * d.coefficient, d.radicand));
            uv.eq(cubeRoots[static_cast<std::size_t>(i)]);
            if (apart)
                uv.eq(surd(*real / 2, sign * apart->coefficient / 2, apart->radicand));
        }
        both.push_back(uv.done());
    }
    out.lines.push_back(line(kCardano, {list(std::move(both))}));
    bind(out.values, named("u"), cubeRoots[0]);
    bind(out.values, named("v"), cubeRoots[1]);

    // Decimals: u and v at a precision that survives their cancellation.
    Real u(c.precision);
    Real v(c.precision);
    {
        // u and v can be close in size and opposite in sign, so these steps stay in MPFR; passing
        // through double first would lose the digits their sum needs.
        Real minusHalfQ(c.precision, a);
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
    // u takes +√D and v takes −√D, so u − v is positive, and the root written with + really has
    // the positive imaginary part.
    mpfr_sub(im.get(), u.get(), v.get(), MPFR_RNDN);
    {
        Real half3(c.precision);
        mpfr_sqrt_ui(half3.get(), 3, MPFR_RNDN);
        mpfr_div_ui(half3.get(), half3.get(), 2, MPFR_RNDN);
        mpfr_mul(im.get(), im.get(), half3.get(), MPFR_RNDN);
    }

    std::array<Value, 3> roots;
    Expr sumUV = sumOf({cubeRoots[0], cubeRoots[1]});
    Chain first(root(1));
    first.eq(sum({named("u"), named("v")}));
    first.eq(sumUV);
    if (real)
        first.eq(rational(*real));
    // With a rational root the binding holds the plain number, otherwise the simplified sum of
    // cube roots.
    roots[0].exact = real ? rational(*real) : sumUV;
    roots[0].real = x1.toDouble();
    first.then("≈", firstDecimal(c, roots[0].real));
    out.lines.push_back(line(kTherefore, {first.done()}));

    // x = −(u + v)/2 ± (√3/2)(u − v) i
    const auto complexRoot = [](const Expr& u_, const Expr& v_, int sign) {
        Expr both = sumOf({u_, v_});
        // A lone negative cube root would otherwise give a double minus. For x³ + 2 = 0, u = 0
        // drops out and v = −∛2, so the real part is written ∛2/2.
        Expr realPart = both.kind == K::Negate ? frac(std::move(both.children.front()), integer(2))
                                               : neg(frac(std::move(both), integer(2)));
        Expr imaginaryPart = product(
            {paren(frac(sqrt(integer(3)), integer(2))), paren(sumOf({u_, negated(v_)})), imaginary()});
        return sum({std::move(realPart), signedBy(sign, std::move(imaginaryPart))});
    };
    std::optional<QuadraticRoots> factor;
    std::optional<std::array<Value, 2>> factorValues;
    if (real) {
        // Dividing by x − r leaves x² + rx + (r² + p). For p = 6 and r = 2 that is x² + 2x + 10,
        // whose roots are −1 ± 3i.
        factor = quadraticRoots(1, *real, *real * *real + c.p);
        factorValues = quadraticValues(*factor, c.precision);
    }
    std::vector<Expr> complexRoots;
    for (int i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        Value& value = roots[static_cast<std::size_t>(i + 1)];
        Chain x(root(i + 2));
        x.eq(complexRoot(named("u"), named("v"), sign));
        if (factorValues) {
            value.exact = (*factorValues)[static_cast<std::size_t>(i)].exact;
            x.eq(value.exact);
        } else {
            value.exact = complexRoot(cubeRoots[0], cubeRoots[1], sign);
        }
        // The decimals come from u and v in both branches, so they do not depend on whether a
        // simpler exact form was found.
        const double imaginaryPart = im.toDouble();
        value.real = re.toDouble();
        value.approx = complexDecimal(value.real, sign * imaginaryPart);
        x.then("≈", value.approx);
        complexRoots.push_back(x.done());
    }
    out.lines.push_back(line(kComplexRoots, {list(std::move(complexRoots))}));
    bindRoots(out, roots);
}

// ---- 三角解法

// 3θ in degrees where cos 3θ is one of the values whose angle is exact.
std::optional<int> exactTripleAngle(const Rational& cosineSquared, int sign)
{
    // The squared cosine is compared because it is rational even where the cosine is a surd; the
    // sign then picks the acute or the obtuse angle. A square of 1 cannot occur with D < 0. For x³
    // − 3x − 1 = 0 the cosine is 1/2, which gives 60°.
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
    // Whichever rational root comes first will do: the other two are the roots of the remaining
    // quadratic factor, rational or not.
    const QuadraticRoots factor = quadraticRoots(1, r, r * r + c.p);
    std::array<Value, 2> others = quadraticValues(factor, c.precision);
    // r against −r/2 ± √Δ/2: r lies above both when 3r > √Δ, below both when −3r > √Δ.
    const bool beyond = 9 * r * r > factor.discriminant;
    const Value rational_{rational(r), boxDecimal(toDouble(r)), toDouble(r)};
    if (beyond && r > 0)
        return std::array<Value, 3>{rational_, others[0], others[1]};
    if (beyond && r < 0)
        return std::array<Value, 3>{others[0], others[1], rational_};
    return std::array<Value, 3>{others[0], rational_, others[1]};
}

void trigonometric(Solution& out, const Cubic& c)
{
    // r = 2√(−p/3)
    const Rational minusThirdP = -c.p / 3;
    const Root rParts = squareRootParts(minusThirdP);
    const Expr r = surd(0, 2 * rParts.coefficient, rParts.radicand);
    // «(2√15/3)cos 30°», not «2√15/3cos 30°»
    const Expr rFactor = r.kind == K::Fraction ? paren(r) : r;
    Chain radius(named("r"));
    radius.eq(product({integer(2), sqrt(frac(neg(named("p")), integer(3)))}));
    radius.eq(productOf({integer(2), sqrt(rational(minusThirdP))}));
    radius.eq(r);
    out.lines.push_back(line(kRadius, {radius.done()}));
    bind(out.values, named("r"), r);

    // cos 3θ = (3q/(2p))√(−3/p) = s√t
    const Rational s = 3 * c.q / (2 * c.p);
    const Rational t = -3 / c.p;
    const Root tParts = squareRootParts(t);
    const Expr cosine = surd(0, s * tParts.coefficient, tParts.radicand);
    const Expr tripleTheta = product({integer(3), named("θ")});
    Chain cosineLine(cos(tripleTheta));
    cosineLine.eq(product({paren(frac(product({integer(3), named("q")}), product({integer(2), named("p")}))),
                       sqrt(frac(neg(integer(3)), named("p")))}));
    // The step with √t is shown only while a surd remains and the cosine is not 0.
    if (tParts.radicand != 1 && s != 0)
        cosineLine.eq(productOf({s.get_den() == 1 && s > 0 ? rational(s) : paren(rational(s)), sqrt(rational(t))}));
    cosineLine.eq(cosine);
    out.lines.push_back(line(kTripleAngle, {cosineLine.done()}));

    Real arccosine(c.precision);
    {
        Real root(c.precision);
        mpfr_set_z(root.get(), tParts.radicand.get_mpz_t(), MPFR_RNDN);
        mpfr_sqrt(root.get(), root.get(), MPFR_RNDN);
        Real coefficient(c.precision, s * tParts.coefficient);
        mpfr_mul(root.get(), root.get(), coefficient.get(), MPFR_RNDN);
        mpfr_acos(arccosine.get(), root.get(), MPFR_RNDN);
    }
    Real piValue(c.precision);
    mpfr_const_pi(piValue.get(), MPFR_RNDN);

    // s²t is cos² 3θ. For p = −15 and q = −4 it is 4/25 · 1/5 = 4/125, which matches none of the
    // exact angles, so θ stays an arccos.
    const std::optional<int> exactAngle = exactTripleAngle(Rational(s * s * t), sgn(s));
    Expr theta;
    if (exactAngle) {
        // Every angle that exactTripleAngle returns is a multiple of 3, so the integer division
        // loses nothing.
        theta = degrees(integer(*exactAngle / 3));
        Chain angle(tripleTheta);
        angle.eq(arccos(paren(cosine))).eq(degrees(integer(*exactAngle)));
        out.lines.push_back(line(kTherefore, {list({angle.done(), eq(named("θ"), theta)})}));
    } else {
        theta = frac(arccos(paren(cosine)), integer(3));
        Real thetaDegrees(c.precision);
        // arccosine holds 3θ in radians. Converting to degrees and dividing by 3 is a factor of
        // 180/(3π) = 60/π.
        mpfr_mul_ui(thetaDegrees.get(), arccosine.get(), 60, MPFR_RNDN);
        mpfr_div(thetaDegrees.get(), thetaDegrees.get(), piValue.get(), MPFR_RNDN);
        Chain angle(named("θ"));
        angle.eq(theta).then("≈", degrees(boxDecimal(thetaDegrees.toDouble())));
        out.lines.push_back(line(kTherefore, {list({eq(tripleTheta, arccos(paren(cosine))), angle.done()})}));
    }
    bind(out.values, named("θ"), theta);

    // x = r cos(θ − 120°k), k = 0, 1, 2: largest first.
    const std::optional<std::array<Value, 3>> algebraic = rationalCase(c);
    // The chain and its value are kept together so that the reordering below moves both.
    struct Trig {
        Chain chain;
        Value value;
    };
    std::vector<Trig> roots;
    Real rValue(c.precision, minusThirdP);
    mpfr_sqrt(rValue.get(), rValue.get(), MPFR_RNDN);
    mpfr_mul_ui(rValue.get(), rValue.get(), 2, MPFR_RNDN);
    for (int k = 0; k < 3; ++k) {
        const auto shifted = [&](Expr angle) {
            return k == 0 ? angle : paren(sum({std::move(angle), neg(degrees(integer(120 * k)))}));
        };
        // Named x₁, x₂, x₃ once the order is known.
        Chain x(unknown());
        x.eq(product({named("r"), cos(shifted(named("θ")))}));
        Value value;
        if (exactAngle) {
            x.eq(productOf({rFactor, cos(shifted(theta))}));
            // cos(−80°) = cos 80°, cos(−200°) = cos 160°
            const int angle = std::abs(*exactAngle / 3 - 120 * k);
            value.exact = productOf({rFactor, cos(degrees(integer(angle > 180 ? 360 - angle : angle)))});
            x.eq(value.exact);
        } else {
            x.eq(productOf({rFactor, cos(shifted(named("θ")))}));
            value.exact = productOf({rFactor, cos(k == 0 ? paren(theta) : shifted(theta))});
        }
        if (algebraic) {
            // Replaces the trigonometric form stored above. The later search for the box's root
            // compares exact forms with rational numbers, which only these algebraic ones can
            // match.
            value = (*algebraic)[static_cast<std::size_t>(k)];
            x.eq(value.exact);
        } else {
            Real xk(c.precision);
            Real shift(c.precision);
            // The angle is 3θ/3 − 2πk/3 in radians, taken from the unrounded arccosine and not
            // from the degrees that were printed.
            mpfr_div_ui(xk.get(), arccosine.get(), 3, MPFR_RNDN);
            mpfr_mul_ui(shift.get(), piValue.get(), static_cast<unsigned long>(2 * k), MPFR_RNDN);
            mpfr_div_ui(shift.get(), shift.get(), 3, MPFR_RNDN);
            mpfr_sub(xk.get(), xk.get(), shift.get(), MPFR_RNDN);
            mpfr_cos(xk.get(), xk.get(), MPFR_RNDN);
            mpfr_mul(xk.get(), xk.get(), rValue.get(), MPFR_RNDN);
            value.real = xk.toDouble();
            value.approx = boxDecimal(value.real);
        }
        roots.push_back({std::move(x), std::move(value)});
    }
    // Where the box does show a root, that one is x₁: the tool tip's rational root where it
    // gives one, else the nearest to the box's decimal.
    if (c.box) {
        const double shown = readNumber(*c.box);
        // The nearest root is the fallback; a match with the exact form in the loop below replaces
        // it. Distances are compared as doubles, which is enough to choose among three roots but
        // is not a test of equality.
        auto first = std::min_element(roots.begin(), roots.end(), [&](const Trig& a, const Trig& b) {
            return std::fabs(a.value.real - shown) < std::fabs(b.value.real - shown);
        });
        for (const Rational& r : c.rationalRoots) {
            const auto same =
                std::find_if(roots.begin(), roots.end(), [&](const Trig& t) { return t.value.exact == rational(r); });
            if (r.get_str() == c.form && same != roots.end())
                first = same;
        }
        // Moves the chosen root to the front and keeps the order of the other two: a, b, c with c
        // chosen becomes c, a, b.
        std::rotate(roots.begin(), first, first + 1);
        roots.front().value.approx = decimal(*c.box);
    }
    std::vector<Expr> lines;
    std::array<Value, 3> values;
    for (std::size_t i = 0; i < 3; ++i) {
        Trig& trig = roots[i];
        // The decimals are added only now, because the first root's decimal may just have been
        // replaced by the box's own text.
        trig.chain.then("≈", trig.value.approx);
        Expr e = trig.chain.done();
        // The first child is the plain x each chain was started with; the subscript is set here,
        // after the order is settled.
        e.children.front() = root(static_cast<int>(i) + 1);
        lines.push_back(std::move(e));
        values[i] = std::move(trig.value);
    }
    out.lines.push_back(line(kTherefore, {list(std::move(lines))}));
    bindRoots(out, values);
}

// ---- 试根法

// The rational root a student is shown trying: the box's root where it shows one (the
// tool tip's), else Cardano's real root where D ≥ 0, else the smallest, a positive one first.
Rational trialRoot(const Cubic& c)
{
    // Needs at least one rational root, since the searches below dereference min_element's result.
    // cubicMethods offers the method only then.
    for (const Rational& r : c.rationalRoots) {
        if (!c.form.empty() && r.get_str() == c.form)
            return r;
    }
    if (c.box) {
        const double shown = readNumber(*c.box);
        return *std::min_element(c.rationalRoots.begin(), c.rationalRoots.end(), [&](const Rational& a, const Rational& b) {
            return std::fabs(toDouble(a) - shown) < std::fabs(toDouble(b) - shown);
        });
    }
    // This is 2u, the single root of the double-root case. p is not 0 here, because D = 0 with p =
    // 0 would be x³ = 0, for which trial roots are not offered.
    if (c.d == 0)
        return 3 * c.q / c.p;
    // For x³ − 7x + 6 = 0 the roots are 1, 2 and −3, and 1 is tried.
    return *std::min_element(c.rationalRoots.begin(), c.rationalRoots.end(), [](const Rational& a, const Rational& b) {
        const int byMagnitude = cmp(abs(a), abs(b));
        return byMagnitude != 0 ? byMagnitude < 0 : a > b;
    });
}

void trialRootMethod(Solution& out, const Cubic& c)
{
    // A x³ + B x + C with whole coefficients.
    Integer scale;
    // For x³ − 7x/4 + 3/4 = 0 the scale is 4 and the equation becomes 4x³ − 7x + 3 = 0. With whole
    // p and q the scale is 1 and the line about clearing denominators is left out.
    mpz_lcm(scale.get_mpz_t(), c.p.get_den_mpz_t(), c.q.get_den_mpz_t());
    const Rational a(scale);
    const Rational b = c.p * scale;
    const Rational cc = c.q * scale;
    if (scale != 1)
        out.lines.push_back(line(kClearDenominators, {integer(scale), eq(polynomial({a, 0, b, cc}), zero())}));

    const Rational r = trialRoot(c);
    std::vector<Expr> terms;
    Expr cube = power(put(r), integer(3));
    terms.push_back(a == 1 ? std::move(cube) : times({integer(scale), std::move(cube)}));
    // A coefficient of ±1 is not written, so the root then stands alone and a fraction needs no
    // parentheses; as a factor it gets them from put.
    if (b != 0)
        terms.push_back(signedBy(sgn(b), abs(b) == 1 ? substituted(r) : times({rational(abs(b)), put(r)})));
    if (cc != 0)
        terms.push_back(signedBy(sgn(cc), rational(abs(cc))));
    out.lines.push_back(line(kTrial, {eq(terms.size() == 1 ? std::move(terms.front()) : sum(std::move(terms)), zero()),
                                      eq(root(1), rational(r))}));

    // A x³ + B x + C = (nx − m)(αx² + βx + γ), whole by Gauss's lemma.
    const Integer n = r.get_den();
    const Integer m = r.get_num();
    // For 4x³ − 7x + 3 and r = 1/2, n = 2 and m = 1, so alpha = 2, beta = 4·(1/2)/2 = 1 and gamma
    // = (1 − 7)/2 = −3. The product (2x − 1)(2x² + x − 3) gives the cubic back.
    const Rational alpha = a / n;
    const Rational beta = a * r / n;
    const Rational gamma = (a * r * r + b) / n;
    const Expr linear = polynomial({Rational(n), Rational(-m)});
    const Expr quadratic = polynomial({alpha, beta, gamma});
    // A root of 0 makes the linear factor a plain x, which is written without parentheses.
    out.lines.push_back(line(kFactored, {eq(productOf({m == 0 ? linear : paren(linear), paren(quadratic)}), zero())}));
    out.lines.push_back(line(kTherefore, {anyOf({eq(linear, zero()), eq(quadratic, zero())})}));

    // For 2x² + x − 3, Δ = 1 + 24 = 25, so the other two roots are (−1 ± 5)/4, that is 1 and −3/2.
    const QuadraticRoots factor = quadraticRoots(alpha, beta, gamma);
    Chain delta(named("Δ"));
    delta.eq(sum({power(put(beta), integer(2)), neg(times({integer(4), put(alpha), put(gamma)}))}));
    delta.eq(rational(factor.discriminant));
    if (factor.discriminant != 0)
        delta.then(factor.discriminant > 0 ? ">" : "<", zero());
    out.lines.push_back(line(kLatter, {delta.done()}));
    bind(out.values, named("Δ"), rational(factor.discriminant));

    const std::array<Value, 2> others = quadraticValues(factor, c.precision);
    const Expr twoAlpha = rational(2 * alpha);
    // The two remaining roots coincide, so x₂ = x₃ is written as one chain and not as two equal
    // ones.
    if (factor.discriminant == 0) {
        Chain both(root(2));
        both.eq(root(3)).eq(frac(rational(-beta), twoAlpha)).eq(others[0].exact);
        out.lines.push_back(line(kTherefore, {both.done()}));
    } else {
        std::vector<Expr> pair;
        for (int i = 0; i < 2; ++i) {
            const int sign = i == 0 ? 1 : -1;
            // For a negative Δ the sign is taken out as i, so that the radicand shown is positive.
            Expr surdPart = factor.imaginary ? product({sqrt(rational(-factor.discriminant)), imaginary()})
                                             : sqrt(rational(factor.discriminant));
            Chain x(root(i + 2));
            x.eq(frac(sumOf({rational(-beta), signedBy(sign, std::move(surdPart))}), twoAlpha));
            x.eq(others[static_cast<std::size_t>(i)].exact);
            pair.push_back(x.done());
        }
        out.lines.push_back(line(kTherefore, {list(std::move(pair))}));
    }

    // x₁ reuses the box's text where there is one, so the solution and the window show the same
    // digits; the other two take their decimals from the quadratic factor.
    const std::array<Value, 3> roots{Value{rational(r), firstDecimal(c, toDouble(r)), toDouble(r)}, others[0],
                                     others[1]};
    std::vector<Expr> summary;
    summary.push_back(Chain(root(1)).eq(roots[0].exact).then("≈", roots[0].approx).done());
    if (factor.discriminant == 0) {
        summary.push_back(Chain(root(2)).eq(root(3)).eq(roots[1].exact).then("≈", roots[1].approx).done());
    } else {
        for (std::size_t i = 1; i < 3; ++i)
            summary.push_back(
                Chain(root(static_cast<int>(i) + 1)).eq(roots[i].exact).then("≈", roots[i].approx).done());
    }
    out.lines.push_back(line(kTherefore, {list(std::move(summary))}));
    bindRoots(out, roots);
}

} // namespace

std::vector<Method> cubicMethods(const Given& given)
{
    const Cubic c = analyse(given);
    std::vector<Method> methods;
    // Where a root is rational, trying roots is what a student does first.
    if (!c.rationalRoots.empty() && !triple(c))
        methods.push_back(Method::TrialRoot);
    // Exactly one of these two is always present: for D < 0 Cardano's square root is not real, and
    // for D ≥ 0 the trigonometric method's conditions do not hold.
    methods.push_back(c.d < 0 ? Method::Trigonometric : Method::Cardano);
    return methods;
}

void cubic(Solution& out, const Given& given, Method method)
{
    // Worked out again from the same Given as in cubicMethods, so the two agree only if the caller
    // passes the same data to both.
    const Cubic c = analyse(given);
    opening(out, c);
    switch (method) {
    case Method::TrialRoot:
        return trialRootMethod(out, c);
    case Method::Trigonometric:
        return trigonometric(out, c);
    // Cardano also takes any method value not listed above.
    default:
        return cardano(out, c);
    }
}

} // namespace kemvar::steps::detail
