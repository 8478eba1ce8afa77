#include "steps/build.h"

#include "panels/translatable.h"

namespace kemvar::steps::detail {
namespace {

constexpr std::string_view kClearFractions =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：去分母，方程两边同乘 %1，得 %2");
constexpr std::string_view kUnitCoefficient = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "系数化为1，得 %1");
constexpr std::string_view kRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程的解为 %1");
constexpr std::string_view kZeroCoefficient =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：一次项系数为0，原方程化为 %1，不是一元一次方程");
constexpr std::string_view kEveryNumber =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "这个等式总成立，∴ 任何数都是方程的解");
constexpr std::string_view kNoNumber = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "这个等式不成立，∴ 方程无解");

// n·x, with n = 1 and n = −1 written as x and −x.
Expr timesX(const Integer& n)
{
    const Expr x = symbol("x");
    const Expr magnitude = abs(n) == 1 ? x : product({integer(abs(n)), x});
    return sgn(n) < 0 ? neg(magnitude) : magnitude;
}

} // namespace

std::vector<Method> linearMethods(const Given&)
{
    return {Method::Transposing};
}

void linear(Solution& out, const Given& given, Method)
{
    const Rational& a = given.k[0];
    const Rational& b = given.k[1];
    out.lines.push_back(restated(typedEquation({a, b})));

    if (a == 0) {
        // The window refuses this equation; what is left of it is a plain statement about b.
        const bool holds = b == 0;
        out.lines.push_back(line(kZeroCoefficient, {eq(rational(b), integer(0))},
                                 holds ? Truth::Holds : Truth::Contradiction));
        out.lines.push_back(line(holds ? kEveryNumber : kNoNumber));
        return;
    }

    // Whole coefficients first, as a class clears denominators before moving terms.
    Integer scale;
    mpz_lcm(scale.get_mpz_t(), a.get_den_mpz_t(), b.get_den_mpz_t());
    const Integer wholeA = a.get_num() * (scale / a.get_den());
    const Integer wholeB = b.get_num() * (scale / b.get_den());
    const Expr x = symbol("x");

    if (scale != 1) {
        const Expr left = wholeB == 0 ? timesX(wholeA) : sum({timesX(wholeA), integer(wholeB)});
        out.lines.push_back(line(kClearFractions, {integer(scale), eq(left, integer(0))}));
    }
    out.lines.push_back(line(scale != 1 ? kTranspose : kTransposeFirst, {eq(timesX(wholeA), integer(-wholeB))}));

    const Rational root = -b / a;
    if (wholeA != 1) {
        const Expr denominator = sgn(wholeA) < 0 ? paren(integer(wholeA)) : integer(wholeA);
        std::vector<Expr> items{x, rel("="), frac(integer(-wholeB), denominator)};
        const bool reduced = sgn(wholeA) > 0 && root.get_den() == wholeA;
        if (!reduced) {
            items.push_back(rel("="));
            items.push_back(rational(root));
        }
        out.lines.push_back(line(kUnitCoefficient, {chain(std::move(items))}));
    }

    std::vector<Expr> items{x, rel("="), rational(root)};
    if (!given.decimals.empty() && !given.decimals[0].empty()) {
        items.push_back(rel("≈"));
        items.push_back(decimal(given.decimals[0]));
    }
    out.lines.push_back(line(kRoot, {chain(std::move(items))}));
    bind(out.roots, x, rational(root));
}

} // namespace kemvar::steps::detail
