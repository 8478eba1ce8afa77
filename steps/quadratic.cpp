#include "steps/build.h"

#include "panels/panels.h"
#include "panels/translatable.h"

#include <optional>

namespace kemvar::steps::detail {
namespace {

constexpr std::string_view kLeadingRule = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "解：二次项系数不能为0，这里按二次项系数为1计算，原方程化为 %1");
constexpr std::string_view kMultiplyFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：方程两边同乘 %1，得 %2");
constexpr std::string_view kMultiply = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "方程两边同乘 %1，得 %2");
constexpr std::string_view kDivideFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：方程两边同除以 %1，得 %2");
constexpr std::string_view kDivide = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "方程两边同除以 %1，得 %2");

constexpr std::string_view kCoefficientsFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：∵ %1");
constexpr std::string_view kCoefficients = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ %1");
constexpr std::string_view kTwoRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有两个不相等的实数根");
constexpr std::string_view kEqualRealRoots = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程有两个相等的实数根");
constexpr std::string_view kNoRealRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 方程没有实数根");
constexpr std::string_view kFormula = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "代入求根公式，得 %1");
constexpr std::string_view kComplexFormula =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内，代入求根公式，得 %1");

constexpr std::string_view kCompleteFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：配方，得 %1，即 %2");
constexpr std::string_view kComplete = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "配方，得 %1，即 %2");
constexpr std::string_view kTakeRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "开方，得 %1");
constexpr std::string_view kComplexTakeRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内开方，得 %1");
constexpr std::string_view kNegativeSquare =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∵ 任何实数的平方都不小于0，而 %1，∴ 方程没有实数根");

constexpr std::string_view kFactorFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：因式分解，得 %1");
constexpr std::string_view kFactor = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "因式分解，得 %1");

constexpr std::string_view kSquareRootFirst = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：直接开平方，得 %1");
constexpr std::string_view kSquareRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "直接开平方，得 %1");
constexpr std::string_view kComplexSquareRoot =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "在复数范围内开平方，得 %1");

constexpr std::string_view kCheck = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由根与系数的关系检验：%1");
// Where the window's decimals took Δ to the other side of 0.
constexpr std::string_view kBoxRounding = KEMVAR_TRANSLATE_NOOP(
    "kemvar::steps", "窗口用小数计算 Δ 时有舍入误差，所以框中的小数与上面的精确结果不同。");

// Beyond these, trial division is left to the exact layer, whose radicand is read from its form.
constexpr unsigned long kTrialLimit = 1000;

Expr x() { return symbol("x"); }
Expr xSquared() { return power(symbol("x"), integer(2)); }

// q·v for a monomial v: «x», «−x», «3x», «3x/4», «x²/2».
Expr monomial(const Rational& q, const Expr& v)
{
    const Integer n = abs(q.get_num());
    Expr e = n == 1 ? v : product({integer(n), v});
    if (q.get_den() != 1)
        e = frac(std::move(e), integer(q.get_den()));
    return sgn(q) < 0 ? neg(std::move(e)) : e;
}

Expr sumOf(std::vector<Expr> terms)
{
    if (terms.empty())
        return integer(0);
    if (terms.size() == 1)
        return std::move(terms.front());
    return sum(std::move(terms));
}

// a·x² + b·x + c, zero terms left out.
Expr polynomial(const Rational& a, const Rational& b, const Rational& c)
{
    std::vector<Expr> terms;
    if (a != 0)
        terms.push_back(monomial(a, xSquared()));
    if (b != 0)
        terms.push_back(monomial(b, x()));
    if (c != 0)
        terms.push_back(rational(c));
    return sumOf(std::move(terms));
}

// x + h
Expr shifted(const Rational& h)
{
    return h == 0 ? x() : sum({x(), rational(h)});
}

bool isSquare(const Rational& q)
{
    return sgn(q) >= 0 && mpz_perfect_square_p(q.get_num_mpz_t()) != 0
        && mpz_perfect_square_p(q.get_den_mpz_t()) != 0;
}

Rational squareRootOfSquare(const Rational& q)
{
    Integer n;
    Integer d;
    mpz_sqrt(n.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(d.get_mpz_t(), q.get_den_mpz_t());
    Rational r(n, d);
    r.canonicalize();
    return r;
}

// √v = k√m for v > 0.
struct Surd {
    Rational k;
    Integer m;
};

// The radicand left by the exact layer in a form («(2 + √6)/2» gives 6), 1 for a form
// without a root, nothing without a form.
std::optional<Integer> radicandOf(std::string_view form)
{
    if (form.empty())
        return std::nullopt;
    constexpr std::string_view kRootSign = "√";
    const auto at = form.find(kRootSign);
    if (at == std::string_view::npos)
        return Integer(1);
    const std::size_t start = at + kRootSign.size();
    std::size_t end = start;
    while (end < form.size() && form[end] >= '0' && form[end] <= '9')
        ++end;
    if (end == start)
        return std::nullopt;
    return Integer(std::string(form.substr(start, end - start)));
}

// √v with the radicand the form shows where v is in its square class (every v here is the
// discriminant times a rational square), so that the last line matches the form; otherwise
// small square factors taken out by trial.
Surd rootOf(const Rational& v, const std::optional<Integer>& hint)
{
    if (hint && *hint > 0) {
        const Rational rest = v / *hint;
        if (isSquare(rest))
            return {squareRootOfSquare(rest), *hint};
    }
    // √(n/d) = √(n·d)/d
    Integer n = v.get_num() * v.get_den();
    Integer outside = 1;
    Integer inside = 1;
    Integer prime;
    Integer part;
    for (unsigned long p = 2; p < kTrialLimit && mpz_cmp_ui(n.get_mpz_t(), p * p) >= 0; ++p) {
        if (!mpz_divisible_ui_p(n.get_mpz_t(), p))
            continue;
        prime = p;
        const auto count = mpz_remove(n.get_mpz_t(), n.get_mpz_t(), prime.get_mpz_t());
        mpz_pow_ui(part.get_mpz_t(), prime.get_mpz_t(), count / 2);
        outside *= part;
        if (count % 2 != 0)
            inside *= prime;
    }
    if (mpz_perfect_square_p(n.get_mpz_t()) != 0) {
        mpz_sqrt(part.get_mpz_t(), n.get_mpz_t());
        outside *= part;
    } else {
        inside *= n;
    }
    Rational k(outside, v.get_den());
    k.canonicalize();
    return {k, inside};
}

// n√m (then i): «2√6», «√6», «6», «2√3 i», «√3 i», «2i», «i».
Expr radicalTerm(const Integer& n, const Integer& m, bool imaginaryPart)
{
    std::vector<Expr> factors;
    if (n != 1 || (m == 1 && !imaginaryPart))
        factors.push_back(integer(n));
    if (m != 1)
        factors.push_back(sqrt(integer(m)));
    if (imaginaryPart)
        factors.push_back(imaginary());
    if (factors.size() == 1)
        return std::move(factors.front());
    return product(std::move(factors));
}

// k√m (i) for k > 0, a fraction written over its denominator: «√5/2», «3i/2».
Expr surd(const Rational& k, const Integer& m, bool imaginaryPart)
{
    Expr term = radicalTerm(k.get_num(), m, imaginaryPart);
    if (k.get_den() == 1)
        return term;
    return frac(std::move(term), integer(k.get_den()));
}

// c ± s over a whole denominator d, c left out where it is 0: «(4 ± √24)/4», «±√24/4».
Expr plusMinusOver(const Integer& c, Expr s, const Integer& d)
{
    if (c == 0)
        return d == 1 ? pm(std::move(s)) : pm(frac(std::move(s), integer(d)));
    Expr numerator = pm(integer(c), std::move(s));
    return d == 1 ? numerator : frac(std::move(numerator), integer(d));
}

// r + k√m (i) over the least common denominator, as the exact layer writes it:
// P ± K√M over Q with P, K, Q whole.
struct Combined {
    Integer p;
    Integer k;
    Integer q;
};

Combined combine(const Rational& r, const Rational& k)
{
    Combined c;
    mpz_lcm(c.q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    c.p = r.get_num() * (c.q / r.get_den());
    c.k = k.get_num() * (c.q / k.get_den());
    return c;
}

// r ± k√m (i), k > 0, combined: «(2 ± √6)/2», «1 ± 2√2», «±√6/2», «−1 ± 2i».
Expr plusMinusCombined(const Rational& r, const Rational& k, const Integer& m, bool imaginaryPart)
{
    const Combined c = combine(r, k);
    return plusMinusOver(c.p, radicalTerm(c.k, m, imaginaryPart), c.q);
}

// One root r + k√m (i) in the exact layer's form.
Expr rootForm(const Rational& r, const Rational& k, const Integer& m, bool imaginaryPart)
{
    if (k == 0 || (m == 1 && !imaginaryPart))
        return rational(r + k);
    const Combined c = combine(r, k);
    Expr term = radicalTerm(abs(c.k), m, imaginaryPart);
    if (c.p == 0) {
        Expr e = c.q == 1 ? std::move(term) : frac(std::move(term), integer(c.q));
        return sgn(c.k) < 0 ? neg(std::move(e)) : e;
    }
    Expr numerator = sum({integer(c.p), sgn(c.k) < 0 ? neg(std::move(term)) : std::move(term)});
    return c.q == 1 ? numerator : frac(std::move(numerator), integer(c.q));
}

// chain({a, =, b, =, c, …}) with each later item left out where it reads as the one before.
Expr equalities(std::vector<Expr> items)
{
    std::vector<Expr> out;
    for (Expr& item : items) {
        if (!out.empty() && out.back() == item)
            continue;
        if (!out.empty())
            out.push_back(rel("="));
        out.push_back(std::move(item));
    }
    return chain(std::move(out));
}

// The equation as the window solves it and what every method shares.
struct Equation {
    Rational a; // after the a = 0 rule
    Rational b;
    Rational c;
    bool leadingRule = false;
    Rational d;
    std::optional<Integer> radicand; // the exact layer's, where it gave a form
    // x₁ = r + k√m (i), x₂ = r − k√m (i): the boxes' order.
    Rational r;
    Rational k;
    Integer m = 1;
    bool complex = false;
};

Equation equation(const Given& given)
{
    Equation e;
    e.leadingRule = given.k[0] == 0;
    e.a = panels::quadraticLeading(given.k[0]);
    e.b = given.k[1];
    e.c = given.k[2];
    e.d = e.b * e.b - 4 * e.a * e.c;
    if (given.forms.size() > 0)
        e.radicand = radicandOf(given.forms[0]);
    e.r = -e.b / (2 * e.a);
    if (e.d != 0) {
        const Surd root = rootOf(abs(e.d), e.radicand);
        e.m = root.m;
        e.complex = e.d < 0;
        e.k = root.k / (2 * e.a);
        if (e.complex)
            e.k = abs(e.k);
    }
    return e;
}

// Lines in order, the first with its «解：» sentence.
class Writer {
public:
    explicit Writer(Solution& out) : out_(out), start_(out.lines.size()) {}

    void add(std::string_view first, std::string_view later, std::vector<Expr> math)
    {
        out_.lines.push_back(line(out_.lines.size() == start_ ? first : later, std::move(math)));
    }
    void add(std::string_view sentence, std::vector<Expr> math = {})
    {
        out_.lines.push_back(line(sentence, std::move(math)));
    }

private:
    Solution& out_;
    std::size_t start_;
};

void leadingRule(Writer& w, const Equation& e)
{
    if (e.leadingRule)
        w.add(kLeadingRule, {eq(polynomial(e.a, e.b, e.c), integer(0))});
}

// Whole coefficients with a > 0, for the methods that work on them.
struct Whole {
    Integer a;
    Integer b;
    Integer c;
};

Whole wholeCoefficients(Writer& w, const Equation& e)
{
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), e.a.get_den_mpz_t(), e.b.get_den_mpz_t());
    mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), e.c.get_den_mpz_t());
    if (e.a < 0)
        scale = -scale;
    const auto whole = [&](const Rational& q) { return Integer(q.get_num() * (scale / q.get_den())); };
    Whole k{whole(e.a), whole(e.b), whole(e.c)};
    if (scale != 1)
        w.add(kMultiplyFirst, kMultiply, {integer(scale), eq(polynomial(k.a, k.b, k.c), integer(0))});
    return k;
}

void formula(Writer& w, Solution& out, const Equation& e)
{
    const Whole k = wholeCoefficients(w, e);
    const Expr a = symbol("a");
    const Expr b = symbol("b");
    const Expr c = symbol("c");
    const Expr delta = symbol("Δ");
    const Integer d = k.b * k.b - 4 * k.a * k.c;
    bind(out.values, a, integer(k.a));
    bind(out.values, b, integer(k.b));
    bind(out.values, c, integer(k.c));
    bind(out.values, delta, integer(d));

    w.add(kCoefficientsFirst, kCoefficients, {list({eq(a, integer(k.a)), eq(b, integer(k.b)), eq(c, integer(k.c))})});
    std::vector<Expr> discriminant{delta, rel("="), sum({power(b, integer(2)), neg(product({integer(4), a, c}))}), rel("="),
                              sum({power(substituted(Rational(k.b)), integer(2)),
                                   neg(times({integer(4), substituted(Rational(k.a)), substituted(Rational(k.c))}))}),
                              rel("="), integer(d)};
    if (d != 0) {
        discriminant.push_back(rel(d > 0 ? ">" : "<"));
        discriminant.push_back(integer(0));
    }
    w.add(kTherefore, {chain(std::move(discriminant))});
    w.add(d > 0 ? kTwoRealRoots : d == 0 ? kEqualRealRoots : kNoRealRoot);

    const Integer twoA = 2 * k.a;
    const Expr overTwoA = product({integer(2), a});
    const Rational center(Rational(-k.b) / twoA);
    if (d == 0) {
        w.add(kFormula, {equalities({symbol("x", "1"), symbol("x", "2"), neg(frac(b, overTwoA)),
                                frac(integer(-k.b), integer(twoA)), rational(center)})});
        return;
    }
    const bool complex = d < 0;
    const Surd root = rootOf(Rational(abs(d)), e.radicand);
    const Expr spread = complex ? product({sqrt(neg(delta)), imaginary()}) : sqrt(delta);
    const Expr spreadValue = complex ? product({sqrt(integer(-d)), imaginary()}) : sqrt(integer(d));
    std::vector<Expr> items{x(), frac(pm(neg(b), spread), overTwoA), plusMinusOver(-k.b, spreadValue, twoA)};
    items.push_back(plusMinusOver(-k.b, surd(root.k, root.m, complex), twoA));
    items.push_back(plusMinusCombined(center, root.k / twoA, root.m, complex));
    w.add(complex ? kComplexFormula : kFormula, {equalities(std::move(items))});
}

// After the square is complete: (x + h)² = v, or x² = v with h = 0.
void takeRoot(Writer& w, const Equation& e, const Rational& h, const Rational& v, std::string_view realFirst,
              std::string_view real, std::string_view complex)
{
    const Expr left = shifted(h);
    if (v == 0) {
        const Expr both = equalities({symbol("x", "1"), symbol("x", "2"), rational(-h)});
        if (h == 0) {
            w.add(realFirst, real, {both});
        } else {
            w.add(real, {eq(left, integer(0))});
            w.add(kSolved, {both});
        }
        return;
    }
    const bool imaginaryPart = v < 0;
    const Surd root = rootOf(abs(v), e.radicand);
    const Expr value = surd(root.k, root.m, imaginaryPart);
    if (imaginaryPart)
        w.add(kNegativeSquare, {chain({rational(v), rel("<"), integer(0)})});
    const Expr radical = imaginaryPart ? product({sqrt(rational(-v)), imaginary()}) : sqrt(rational(v));
    w.add(imaginaryPart ? complex : real, {equalities({left, pm(radical), pm(value)})});
    if (h != 0)
        w.add(kSolved, {equalities({x(), pm(rational(-h), value), plusMinusCombined(-h, root.k, root.m, imaginaryPart)})});
}

void completingSquare(Writer& w, const Equation& e)
{
    const Rational p = e.b / e.a;
    const Rational q = e.c / e.a;
    if (e.a != 1)
        w.add(kDivideFirst, kDivide, {rational(e.a), eq(polynomial(1, p, q), integer(0))});
    if (q != 0)
        w.add(kTransposeFirst, kTranspose, {eq(polynomial(1, p, 0), rational(-q))});
    const Rational h = p / 2;
    const Rational half = h * h;
    const Rational v = half - q;
    std::vector<Expr> completed{xSquared(), monomial(p, x()), rational(half)};
    const Expr right = q == 0 ? rational(half) : sum({rational(-q), rational(half)});
    w.add(kCompleteFirst, kComplete,
          {eq(sum(std::move(completed)), right), eq(power(paren(shifted(h)), integer(2)), rational(v))});
    takeRoot(w, e, h, v, kTakeRoot, kTakeRoot, kComplexTakeRoot);
}

void squareRoot(Writer& w, const Equation& e)
{
    if (e.c != 0)
        w.add(kTransposeFirst, kTranspose, {eq(monomial(e.a, xSquared()), rational(-e.c))});
    const Rational v = -e.c / e.a;
    if (e.a != 1)
        w.add(kDivideFirst, kDivide, {rational(e.a), eq(xSquared(), rational(v))});
    takeRoot(w, e, 0, v, kSquareRootFirst, kSquareRoot, kComplexSquareRoot);
}

// v·x − u for the root u/v.
Expr factorOf(const Rational& root)
{
    if (root == 0)
        return x();
    return sum({monomial(Rational(root.get_den()), x()), rational(-root.get_num())});
}

void factoring(Writer& w, const Equation& e)
{
    const Whole k = wholeCoefficients(w, e);
    const Rational x1 = e.r + e.k;
    const Rational x2 = e.r - e.k;
    // a(x − x₁)(x − x₂) with whole factors: what is left of a is the content.
    const Integer content = k.a / (x1.get_den() * x2.get_den());
    std::vector<Expr> factors;
    if (content != 1)
        factors.push_back(integer(content));
    std::vector<Expr> zeros;
    if (x1 == x2) {
        const Expr f = factorOf(x1);
        factors.push_back(power(x1 == 0 ? f : paren(f), integer(2)));
        zeros.push_back(eq(f, integer(0)));
    } else {
        // A bare x reads best in front: «x(x + 4)».
        const bool swap = x2 == 0;
        for (const Rational& root : {swap ? x2 : x1, swap ? x1 : x2}) {
            const Expr f = factorOf(root);
            factors.push_back(root == 0 ? f : paren(f));
            zeros.push_back(eq(f, integer(0)));
        }
    }
    w.add(kFactorFirst, kFactor, {eq(factors.size() == 1 ? factors.front() : product(std::move(factors)), integer(0))});
    w.add(kTherefore, {zeros.size() == 1 ? zeros.front() : anyOf(std::move(zeros))});
}

Expr rootItem(Expr unknown, Expr form, std::span<const std::string> decimals, std::size_t index)
{
    std::vector<Expr> items{std::move(unknown), rel("="), std::move(form)};
    if (index < decimals.size() && !decimals[index].empty()) {
        items.push_back(rel("≈"));
        items.push_back(decimal(decimals[index]));
    }
    return chain(std::move(items));
}

void roots(Writer& w, Solution& out, const Equation& e, const Given& given)
{
    const Expr x1 = symbol("x", "1");
    const Expr x2 = symbol("x", "2");
    Expr form1 = rootForm(e.r, e.k, e.m, e.complex);
    Expr form2 = rootForm(e.r, -e.k, e.m, e.complex);
    w.add(kTherefore, {list({rootItem(x1, form1, given.decimals, 0), rootItem(x2, form2, given.decimals, 1)})});
    bind(out.roots, x1, std::move(form1));
    bind(out.roots, x2, std::move(form2));
    const bool boxComplex = !given.decimals.empty() && given.decimals[0].find('i') != std::string::npos;
    if (!given.decimals.empty() && !given.decimals[0].empty() && boxComplex != e.complex)
        w.add(kBoxRounding, {});

    // The sum and product against −b/a and c/a, with the coefficients the lines named.
    const Expr a = symbol("a");
    const Expr b = symbol("b");
    const Expr c = symbol("c");
    if (out.values.empty()) {
        bind(out.values, a, rational(e.a));
        bind(out.values, b, rational(e.b));
        bind(out.values, c, rational(e.c));
    }
    w.add(kCheck, {list({chain({sum({x1, x2}), rel("="), rational(-e.b / e.a), rel("="), neg(frac(b, a))}),
                         chain({product({x1, x2}), rel("="), rational(e.c / e.a), rel("="), frac(c, a)})})});
}

} // namespace

std::vector<Method> quadraticMethods(const Given& given)
{
    const Rational a = panels::quadraticLeading(given.k[0]);
    const Rational& b = given.k[1];
    const Rational& c = given.k[2];
    std::vector<Method> methods{Method::Formula};
    methods.push_back(b == 0 ? Method::SquareRoot : Method::CompletingSquare);
    // Factoring is what a class does only where the roots come out rational.
    if (isSquare(b * b - 4 * a * c))
        methods.push_back(Method::Factoring);
    return methods;
}

void quadratic(Solution& out, const Given& given, Method method)
{
    const Equation e = equation(given);
    Writer w(out);
    leadingRule(w, e);
    switch (method) {
    case Method::CompletingSquare:
        completingSquare(w, e);
        break;
    case Method::SquareRoot:
        squareRoot(w, e);
        break;
    case Method::Factoring:
        factoring(w, e);
        break;
    default:
        formula(w, out, e);
        break;
    }
    roots(w, out, e, given);
}

} // namespace kemvar::steps::detail
