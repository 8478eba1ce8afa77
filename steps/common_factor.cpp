// 提公因式, where q = 0: x³ + px = x(x² + p), and x² + p by the difference of squares where
// −p is a square.

#include "steps/cubic.h"

#include "panels/translatable.h"

namespace kemvar::steps::detail::cubicsteps {
namespace {

constexpr std::string_view kCommonFactor = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "提公因式，得 %1");
constexpr std::string_view kDifferenceOfSquares = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由平方差公式，得 %1");

bool isSquare(const Rational& q)
{
    return sgn(q) > 0 && mpz_perfect_square_p(q.get_num_mpz_t()) != 0 && mpz_perfect_square_p(q.get_den_mpz_t()) != 0;
}

Rational squareRootOf(const Rational& q)
{
    Integer n;
    Integer d;
    mpz_sqrt(n.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(d.get_mpz_t(), q.get_den_mpz_t());
    return Rational(n, d);
}

} // namespace

void commonFactor(Solution& out, const Cubic& c)
{
    const Rational square = -c.p;
    out.lines.push_back(line(kCommonFactor, {eq(productOf({unknown(), paren(polynomial({1, 0, c.p}))}), zero())}));
    std::array<Value, 3> roots;
    roots[0] = Value{zero(), firstDecimal(c, 0), 0};
    if (isSquare(square)) {
        // x(x + s)(x − s) = 0
        const Rational s = squareRootOf(square);
        const Expr plus = polynomial({1, s});
        const Expr minus = polynomial({1, Rational(-s)});
        out.lines.push_back(line(kDifferenceOfSquares, {eq(productOf({unknown(), paren(plus), paren(minus)}), zero())}));
        out.lines.push_back(line(kTherefore, {anyOf({eq(unknown(), zero()), eq(plus, zero()), eq(minus, zero())})}));
        roots[1] = Value{rational(Rational(-s)), boxDecimal(toDouble(-s)), toDouble(-s)};
        roots[2] = Value{rational(s), boxDecimal(toDouble(s)), toDouble(s)};
    } else {
        out.lines.push_back(
            line(kTherefore, {anyOf({eq(unknown(), zero()), eq(power(unknown(), integer(2)), rational(square))})}));
        const std::array<Value, 2> pair = quadraticValues(quadraticRoots(1, 0, c.p), c.precision);
        roots[1] = pair[0];
        roots[2] = pair[1];
    }
    std::vector<Expr> items;
    for (std::size_t i = 0; i < 3; ++i)
        items.push_back(Chain(root(static_cast<int>(i) + 1)).eq(roots[i].exact).then("≈", roots[i].approx).done());
    out.lines.push_back(line(kTherefore, {list(std::move(items))}));
    bindRoots(out, roots);
}

} // namespace kemvar::steps::detail::cubicsteps
