// The quadratic panel: which methods apply, the problem restated, the roots as the
// boxes name them, the check by 韦达定理, and what the boxes show where it differs.

#include "steps/quadratic.h"
#include "steps/approx.h"

#include "panels/panels.h"
#include "panels/translatable.h"

namespace kemvar::steps::detail {
namespace {

using namespace quadratic_parts;

constexpr std::string_view kLinearAfterAll =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：二次项系数为0，原方程不是一元二次方程，而是一元一次方程 %1");
constexpr std::string_view kNoUnknownLeft =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "解：二次项系数和一次项系数都为0，原方程化为 %1，不是一元二次方程");
constexpr std::string_view kWindowLeading =
    KEMVAR_TRANSLATE_NOOP("kemvar::steps", "窗口把二次项系数0换成1计算，框中显示的是方程 %1 的两个根：%2");

constexpr std::string_view kCheck = KEMVAR_TRANSLATE_NOOP("kemvar::steps", "由根与系数的关系检验：%1");

// The unknown's name: x as a student writes it, X for the equation that the window solves in
// place of the one with a = 0, as its captions name it.
Expr x1(std::string_view name = "x") { return symbol(std::string(name), "1"); }
Expr x2(std::string_view name = "x") { return symbol(std::string(name), "2"); }

// e with every x written as X.
Expr capitalX(Expr e)
{
    if (e.kind == K::Symbol && e.text == "x")
        e.text = "X";
    for (Expr& c : e.children)
        c = capitalX(std::move(c));
    return e;
}

// The decimal of r + k√m (i), where the exact value is not one already.
std::optional<Expr> rootApprox(const Equation& e, int sign)
{
    const Rational k = sign * e.k;
    if (!e.complex) {
        if (e.m != 1 && k != 0)
            return approx(e.r, k, e.m);
        const Rational value = e.r + k;
        return needsApprox(value) ? std::optional(approx(value)) : std::nullopt;
    }
    const bool irrational = e.m != 1;
    if (!irrational && !needsApprox(e.r) && !needsApprox(k))
        return std::nullopt;
    Expr re = e.r == 0 ? integer(0) : approx(e.r);
    Expr im = irrational ? approx(0, k, e.m) : approx(k);
    return complexValue(std::move(re), std::move(im));
}

// «∴ x₁ = …，x₂ = …» (or «x₁ = x₂ = …»), the exact values of the boxes bound to them.
Expr namedRoots(const Equation& e, const Given& given, std::vector<Binding>& into, std::string_view name = "x")
{
    Expr form1 = given.exact->boxes[0].tree;
    Expr form2 = given.exact->boxes[1].tree;
    bind(into, x1(name), form1);
    bind(into, x2(name), form2);
    if (e.d == 0)
        return approximately({x1(name), rel("="), x2(name), rel("="), std::move(form1)}, rootApprox(e, 1));
    return list({approximately({x1(name), rel("="), std::move(form1)}, rootApprox(e, 1)),
                 approximately({x2(name), rel("="), std::move(form2)}, rootApprox(e, -1))});
}

// What the boxes show where it misleads.
void boxNotes(Solution& out, const Given& given, std::string_view name = "x")
{
    const Expr names[] = {x1(name), x2(name)};
    boxNoteLine(out, given, names);
}

void check(Writer& w, Solution& out, const Equation& e)
{
    // The sum and product against −b/a and c/a, with the coefficients the lines named.
    const Expr a = symbol("a");
    const Expr b = symbol("b");
    const Expr c = symbol("c");
    if (out.values.empty()) {
        bind(out.values, a, rational(e.a));
        bind(out.values, b, rational(e.b));
        bind(out.values, c, rational(e.c));
    }
    w.add(kCheck,
          {list({chain({sum({x1(), x2()}), rel("="), rational(-e.b / e.a), rel("="), neg(frac(b, a))}),
                 chain({product({x1(), x2()}), rel("="), rational(e.c / e.a), rel("="), frac(c, a)})})});
}

// 0x² + bx + c = 0 is the linear equation bx + c = 0; the boxes show the roots of
// X² + bX + c = 0, which the window solves instead.
void leadingZero(Solution& out, const Given& given)
{
    const Rational& b = given.k[1];
    const Rational& c = given.k[2];
    if (b != 0)
        out.lines.push_back(line(kLinearAfterAll, {eq(polynomial({b, c}), integer(0))}));
    linearLines(out, b, c, true, kNoUnknownLeft);
    const Equation e = equation(*given.exact->quadratic);
    Writer w(out);
    // X stands for either box's root; one of them makes the equation hold.
    bind(out.values, symbol("X"), given.exact->boxes[0].tree);
    w.add(kWindowLeading, {capitalX(eq(polynomial({1, b, c}), integer(0))), namedRoots(e, given, out.values, "X")});
    boxNotes(out, given, "X");
}

} // namespace

std::vector<Method> quadraticMethods(const Given& given)
{
    if (given.k[0] == 0)
        return {Method::Transposing};
    std::vector<Method> methods{Method::Formula};
    methods.push_back(given.k[1] == 0 ? Method::SquareRoot : Method::CompletingSquare);
    // Factoring is what a class does only where the roots come out rational.
    if (equation(*given.exact->quadratic).x1)
        methods.push_back(Method::Factoring);
    return methods;
}

void quadratic(Solution& out, const Given& given, Method method)
{
    out.lines.push_back(restated(typedEquation({given.k[0], given.k[1], given.k[2]})));
    if (given.k[0] == 0) {
        leadingZero(out, given);
        return;
    }
    const Equation e = equation(*given.exact->quadratic);
    Writer w(out);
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
    w.add(kTherefore, {namedRoots(e, given, out.roots)});
    boxNotes(out, given);
    check(w, out, e);
}

} // namespace kemvar::steps::detail
