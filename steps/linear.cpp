#include "steps/approx.h"
#include "steps/build.h"

#include "panels/translatable.h"

namespace kemvar::steps::detail {
namespace {

constexpr std::string_view kClearFractionsFirst =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：去分母，方程两边同乘 %1，得 %2");
constexpr std::string_view kClearFractions = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "去分母，方程两边同乘 %1，得 %2");
constexpr std::string_view kUnitCoefficient = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "系数化为1，得 %1");
constexpr std::string_view kRoot = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "∴ 原方程的解为 %1");
constexpr std::string_view kZeroCoefficient =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：一次项系数为0，原方程化为 %1，不是一元一次方程");
constexpr std::string_view kEveryNumber =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "这个等式总成立，∴ 任何数都是方程的解");
constexpr std::string_view kNoNumber = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "这个等式不成立，∴ 方程无解");

} // namespace

std::vector<Method> linearMethods(const Given&) { return {Method::Transposing}; }

void linearLines(Solution& out, const Rational& a, const Rational& b, bool opened, std::string_view reduced)
{
    if (a == 0) {
        // What is left is a plain statement about b.
        const bool holds = b == 0;
        out.lines.push_back(line(reduced, {eq(rational(b), integer(0))}, holds ? Truth::Holds : Truth::Contradiction));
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
        const Expr left = sumOf({timesX(wholeA), integer(wholeB)});
        out.lines.push_back(
            line(opened ? kClearFractions : kClearFractionsFirst, {integer(scale), eq(left, integer(0))}));
        opened = true;
    }
    out.lines.push_back(line(opened ? kTranspose : kTransposeFirst, {eq(timesX(wholeA), integer(-wholeB))}));

    const Rational root = -b / a;
    if (wholeA != 1) {
        const Expr denominator = sgn(wholeA) < 0 ? paren(integer(wholeA)) : integer(wholeA);
        std::vector<Expr> items{x, rel("="), frac(integer(-wholeB), denominator)};
        const bool lowest = sgn(wholeA) > 0 && root.get_den() == wholeA;
        if (!lowest) {
            items.push_back(rel("="));
            items.push_back(rational(root));
        }
        out.lines.push_back(line(kUnitCoefficient, {chain(std::move(items))}));
    }

    out.lines.push_back(line(kRoot,
                             {approximately({x, rel("="), rational(root)},
                                            needsApprox(root) ? std::optional(approx(root)) : std::nullopt)}));
    bind(out.roots, x, rational(root));
}

void linear(Solution& out, const Given& given, Method)
{
    const Rational& a = given.k[0];
    const Rational& b = given.k[1];
    out.lines.push_back(restated(typedEquation({a, b})));
    linearLines(out, a, b, false, kZeroCoefficient);
    const Expr names[] = {symbol("x")};
    boxNoteLine(out, given, names);
}

} // namespace kemvar::steps::detail
