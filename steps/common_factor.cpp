// 提公因式, where q = 0: x³ + px = x(x² + p), and x² + p by the difference of squares where
// −p is a square.

#include "steps/cubic.h"

#include "panels/translatable.h"

namespace kemvar::steps::detail::cubicsteps {
namespace {

constexpr std::string_view kCommonFactor = kCommonFactorOut;
constexpr std::string_view kDifferenceOfSquares = kDifferenceOfSquaresGives;

} // namespace

void commonFactor(Solution& out, const Cubic& c)
{
    const Rational square = -c.p;
    out.lines.push_back(line(kCommonFactor, {eq(productOf({unknown(), paren(polynomial({1, 0, c.p}))}), zero())}));
    std::array<Value, 3> roots;
    roots[0] = Value{zero(), std::nullopt};
    const Root root = squareRootParts(square);
    if (square > 0 && root.radicand == 1) {
        // x(x + s)(x − s) = 0
        const Rational& s = root.coefficient;
        const Expr plus = polynomial({1, s});
        const Expr minus = polynomial({1, Rational(-s)});
        out.lines.push_back(
            line(kDifferenceOfSquares, {eq(productOf({unknown(), paren(plus), paren(minus)}), zero())}));
        out.lines.push_back(line(kTherefore, {anyOf({eq(unknown(), zero()), eq(plus, zero()), eq(minus, zero())})}));
        roots[1] = Value{rational(Rational(-s)), approxOf(-s)};
        roots[2] = Value{rational(s), approxOf(s)};
    } else {
        out.lines.push_back(
            line(kTherefore, {anyOf({eq(unknown(), zero()), eq(power(unknown(), integer(2)), rational(square))})}));
        const std::array<Value, 2> pair = quadraticValues(quadraticRoots(1, 0, c.p));
        roots[1] = pair[0];
        roots[2] = pair[1];
    }
    rootsLine(out, roots);
    bindRoots(out, roots);
}

} // namespace kemvar::steps::detail::cubicsteps
