#include "exact/values.h"

#include "expr/number.h"
#include "expr/print.h"

#include <algorithm>
#include <cmath>

namespace kemvar::exact {
namespace {

using Rational = mpq_class;
using Integer = mpz_class;
using expr::Expr;
using expr::K;

// Values are filled in where they stay: moving a GMP rational costs an allocation, for the
// one it leaves behind.
BoxValue& addBox(Values& out) { return out.boxes.emplace_back(); }

void setRational(BoxValue& v, const Rational& q)
{
    v.kind = ValueKind::Value;
    v.tree = expr::rational(q);
    v.rational = true;
    v.rationalPart = q;
}

void addRational(Values& out, const Rational& q) { setRational(addBox(out), q); }

void addKind(Values& out, ValueKind kind) { addBox(out).kind = kind; }

Expr factors(std::vector<Expr> parts)
{
    if (parts.empty())
        return expr::integer(1);
    return parts.size() == 1 ? std::move(parts.front()) : expr::product(std::move(parts));
}

// (P ± K√M)/Q, or with i after the surd part; value = r + k√m (times i), gcd(P, K, Q) = 1.
Expr surdTree(const Rational& r, const Rational& k, const Integer& m, bool imaginary)
{
    Integer q;
    mpz_lcm(q.get_mpz_t(), r.get_den_mpz_t(), k.get_den_mpz_t());
    const Integer p = r.get_num() * (q / r.get_den());
    const Integer kk = k.get_num() * (q / k.get_den());

    std::vector<Expr> parts;
    parts.reserve(3);
    if (mpz_cmpabs_ui(kk.get_mpz_t(), 1) != 0)
        parts.push_back(expr::absolute(kk));
    if (m != 1)
        parts.push_back(expr::sqrt(expr::integer(m)));
    if (imaginary)
        parts.push_back(expr::imaginary());
    Expr term = factors(std::move(parts));

    if (p == 0) {
        if (q != 1)
            term = expr::frac(std::move(term), expr::integer(q));
        return kk < 0 ? expr::neg(std::move(term)) : term;
    }
    Expr form = expr::sum(expr::listOf(expr::integer(p), kk < 0 ? expr::neg(std::move(term)) : std::move(term)));
    return q == 1 ? form : expr::frac(std::move(form), expr::integer(q));
}

// ∛v as coefficient·∛radicand, the real cube root, times factor.
void setCubeRoot(BoxValue& out, const Rational& v, const Rational& factor = 1)
{
    const Radical num = takeOutPowers(abs(v.get_num()), 3);
    const Radical den = takeOutPowers(v.get_den(), 3, 2);
    Rational coefficient(num.outside * den.outside, v.get_den());
    coefficient.canonicalize();
    coefficient *= factor;
    if (v < 0)
        coefficient = -coefficient;
    const Integer inside = num.inside * den.inside;
    if (inside == 1) {
        setRational(out, coefficient);
        return;
    }
    const Integer magnitude = abs(coefficient.get_num());
    Expr tree = expr::cbrt(expr::integer(inside));
    if (magnitude != 1)
        tree = expr::product(expr::listOf(expr::integer(magnitude), std::move(tree)));
    if (coefficient.get_den() != 1)
        tree = expr::frac(std::move(tree), expr::integer(coefficient.get_den()));
    out.kind = ValueKind::Value;
    out.tree = coefficient < 0 ? expr::neg(std::move(tree)) : std::move(tree);
    out.coefficient = coefficient;
    out.radicand = inside;
    out.index = 3;
}

// ∛u + ∛v, each a rational or one cube root.
void setCubeRootSum(BoxValue& out, const Rational& u, const Rational& v)
{
    BoxValue first;
    BoxValue second;
    setCubeRoot(first, u);
    setCubeRoot(second, v);
    out.kind = ValueKind::Value;
    out.tree = expr::sum(expr::listOf(std::move(first.tree), std::move(second.tree)));
    out.index = 3;
    if (first.index == 0 || second.index == 0) {
        // A rational and one cube root.
        const BoxValue& root = first.index == 0 ? second : first;
        out.rationalPart = first.index == 0 ? first.rationalPart : second.rationalPart;
        out.coefficient = root.coefficient;
        out.radicand = root.radicand;
    }
}

void quadratic(Values& out)
{
    QuadraticFacts& f = out.quadratic.emplace();
    f.a = panels::quadraticLeading(out.coefficients[0]);
    f.b = out.coefficients[1];
    f.c = out.coefficients[2];
    f.discriminant = f.b * f.b - 4 * f.a * f.c;
    f.real = -f.b / (2 * f.a);
    const auto& d = f.discriminant;
    if (d == 0) {
        f.root.coefficient = 0;
        f.root.radicand = 1;
        addRational(out, f.real);
        addRational(out, f.real);
        return;
    }
    f.root = squareRoot(d);
    f.spread = f.root.coefficient / (2 * f.a);
    if (d < 0)
        f.spread = abs(f.spread);
    if (d > 0 && f.root.radicand == 1) {
        addRational(out, f.real + f.spread);
        addRational(out, f.real - f.spread);
        return;
    }
    for (const int sign : {1, -1}) {
        BoxValue& v = addBox(out);
        v.coefficient = f.spread;
        if (sign < 0)
            mpq_neg(v.coefficient.get_mpq_t(), v.coefficient.get_mpq_t());
        v.kind = ValueKind::Value;
        v.tree = surdTree(f.real, v.coefficient, f.root.radicand, d < 0);
        v.real = d > 0;
        v.rationalPart = f.real;
        v.radicand = f.root.radicand;
        v.index = 2;
    }
}

// Cardano's real value, only to tell which rational root the decimals stand for.
const Rational& nearestToCardano(const std::vector<Rational>& roots, const Rational& halfQ, const Rational& delta)
{
    const long double spread = delta > 0 ? std::sqrt(static_cast<long double>(delta.get_d())) : 0.0L;
    const long double minusHalfQ = -static_cast<long double>(halfQ.get_d());
    const long double cardano = std::cbrt(minusHalfQ + spread) + std::cbrt(minusHalfQ - spread);
    const auto distance = [&](const Rational& x) { return std::fabs(static_cast<long double>(x.get_d()) - cardano); };
    return *std::min_element(roots.begin(), roots.end(),
                             [&](const Rational& x, const Rational& y) { return distance(x) < distance(y); });
}

void cubic(Values& out)
{
    CubicFacts& f = out.cubic.emplace();
    f.p = out.coefficients[0];
    f.q = out.coefficients[1];
    const Rational halfQ = f.q / 2;
    f.discriminant = halfQ * halfQ + f.p * f.p * f.p / 27;
    const Rational& delta = f.discriminant;
    f.rationalRoots = cubicRationalRoots(f.p, f.q);

    if (!f.rationalRoots.empty()) {
        f.shown = nearestToCardano(f.rationalRoots, halfQ, delta);
        addRational(out, *f.shown);
    } else if (delta < 0) {
        addKind(out, ValueKind::NoRealRadicals);
    } else if (delta == 0) {
        setCubeRoot(addBox(out), -halfQ, 2);
    } else {
        const SquareRoot root = squareRoot(delta);
        if (root.radicand == 1) {
            const Rational u = -halfQ + root.coefficient;
            const Rational v = -halfQ - root.coefficient;
            BoxValue& box = addBox(out);
            if (u == 0 || v == 0)
                setCubeRoot(box, u == 0 ? v : u);
            else
                setCubeRootSum(box, u, v);
        } else {
            BoxValue& v = addBox(out);
            v.kind = ValueKind::Value;
            v.tree = expr::sum(expr::listOf(expr::cbrt(surdTree(-halfQ, root.coefficient, root.radicand, false)),
                                            expr::cbrt(surdTree(-halfQ, -root.coefficient, root.radicand, false))));
            v.index = 3;
        }
    }
}

void system(Values& out)
{
    const auto& k = out.coefficients;
    SystemFacts& f = out.system.emplace();
    f.hasZ = panels::systemHasZ(k);
    const std::size_t n = f.hasZ ? 3 : 2;
    std::vector<Rational> matrix;
    matrix.reserve(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            matrix.push_back(k[i * 4 + j]);
    f.d = determinant(matrix, n);
    std::vector<Rational> replaced;
    for (std::size_t unknown = 0; unknown < n; ++unknown) {
        replaced = matrix;
        for (std::size_t i = 0; i < n; ++i)
            mpq_neg(replaced[i * n + unknown].get_mpq_t(), k[i * 4 + 3].get_mpq_t());
        (unknown == 0 ? f.dx : unknown == 1 ? f.dy : f.dz) = determinant(replaced, n);
    }
    for (std::size_t unknown = 0; unknown < 3; ++unknown) {
        if (unknown == n)
            addKind(out, ValueKind::None);
        else if (f.d == 0)
            addKind(out, ValueKind::NoUniqueSolution);
        else
            addRational(out, (unknown == 0 ? f.dx : unknown == 1 ? f.dy : f.dz) / f.d);
    }
}

} // namespace

expr::Expr surd(const mpq_class& r, const mpq_class& k, const mpz_class& m, bool imaginary)
{
    return surdTree(r, k, m, imaginary);
}

Values exactValues(Panel panel, std::span<const std::string_view> texts)
{
    if (static_cast<std::size_t>(panel) >= panels::kAll.size())
        return {};
    const panels::Panel& description = panels::panel(panel);
    std::vector<mpq_class> coefficients;
    coefficients.reserve(description.inputs.size());
    for (std::size_t i = 0; i < description.inputs.size(); ++i) {
        auto value = readRational(i < texts.size() ? texts[i] : std::string_view());
        if (!value)
            return {};
        coefficients.push_back(std::move(*value));
    }
    return exactValues(panel, std::move(coefficients));
}

Values exactValues(Panel panel, std::vector<mpq_class> coefficients)
{
    Values out;
    if (static_cast<std::size_t>(panel) >= panels::kAll.size() ||
        coefficients.size() != panels::panel(panel).inputs.size())
        return out;
    const panels::Panel& description = panels::panel(panel);
    out.coefficients = std::move(coefficients);
    out.boxes.reserve(description.results.size());
    switch (panel) {
    case Panel::Linear: {
        const Rational& a = out.coefficients[0];
        if (a == 0)
            addKind(out, ValueKind::None);
        else
            addRational(out, -out.coefficients[1] / a);
        break;
    }
    case Panel::Quadratic:
        quadratic(out);
        break;
    case Panel::Cubic:
        cubic(out);
        break;
    case Panel::System:
        system(out);
        break;
    }
    for (std::size_t i = 0; i < out.boxes.size(); ++i)
        out.boxes[i].box = description.results[i];
    out.computed = true;
    return out;
}

std::string formText(const BoxValue& value)
{
    switch (value.kind) {
    case ValueKind::Value:
        return expr::plainText(value.tree, expr::kAsciiStyle);
    case ValueKind::None:
        return {};
    case ValueKind::NoUniqueSolution:
        return std::string(kNoUniqueSolution);
    case ValueKind::NoRealRadicals:
        return std::string(kNoRealRadicals);
    }
    return {};
}

} // namespace kemvar::exact
