#include "steps/steps.h"

#include <gtest/gtest.h>

#include <string>

namespace kemvar::steps {
namespace {

using K = Expr::Kind;

using expr::leaf;
using expr::neg;
using expr::node;
using expr::paren;
using expr::rel;
Expr n(const char* digits) { return leaf(K::Integer, digits); }
Expr sym(const char* name, const char* sub = "") { return leaf(K::Symbol, name, sub); }

// Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0
Expr discriminant()
{
    return node(K::Relation, {
        sym("Δ"), rel("="),
        node(K::Sum, {node(K::Power, {sym("b"), n("2")}), neg(node(K::Product, {n("4"), sym("a"), sym("c")}))}),
        rel("="),
        node(K::Sum, {node(K::Power, {paren(neg(n("4"))), n("2")}),
                      neg(node(K::Times, {n("4"), n("2"), paren(neg(n("1")))}))}),
        rel("="), n("24"), rel(">"), n("0"),
    });
}

// The cross for x² − 2x − 24 = (x − 6)(x + 4): 1 over 1, −6 over 4, 1×4 + 1×(−6) = −2.
Expr cross()
{
    const Expr check = node(K::Relation, {node(K::Sum, {node(K::Times, {n("1"), n("4")}),
                                                        node(K::Times, {n("1"), paren(neg(n("6")))})}),
                                          rel("="), neg(n("2"))});
    return node(K::Cross, {n("1"), neg(n("6")), n("1"), n("4"), check});
}

// x = (−b ± √Δ)/(2a)
Expr formula()
{
    return node(K::Relation, {
        sym("x"), rel("="),
        node(K::Fraction, {node(K::PlusMinus, {neg(sym("b")), node(K::Sqrt, {sym("Δ")})}),
                           node(K::Product, {n("2"), sym("a")})}),
    });
}

TEST(WriteTest, PlainTextWritesMathAsStudentsType)
{
    struct Row {
        Expr expr;
        std::string text;
    };
    const Row rows[] = {
        {discriminant(), "Δ = b² − 4ac = (−4)² − 4×2×(−1) = 24 > 0"},
        {formula(), "x = (−b ± √Δ)/(2a)"},
        {node(K::Fraction, {node(K::Sum, {n("2"), node(K::Sqrt, {n("6")})}), n("2")}), "(2 + √6)/2"},
        {neg(node(K::Fraction, {n("2"), n("3")})), "−2/3"},
        {node(K::Sqrt, {node(K::Sum, {node(K::Power, {sym("b"), n("2")}), neg(sym("c"))})}), "√(b² − c)"},
        {node(K::Cbrt, {node(K::Fraction, {node(K::Sum, {neg(n("1")), node(K::Sqrt, {n("5")})}), n("2")})}),
         "∛((−1 + √5)/2)"},
        {node(K::Product, {node(K::Sqrt, {n("3")}), leaf(K::Imaginary, "")}), "√3 i"},
        {node(K::Product, {node(K::Fraction, {n("33"), n("8")}), sym("y")}), "(33/8)y"},
        {node(K::Power, {sym("x"), neg(n("12"))}), "x⁻¹²"},
        {node(K::Power, {sym("x"), sym("n")}), "x^(n)"},
        {sym("x", "12"), "x₁₂"},
        {sym("D", "x"), "D_x"},
        {node(K::Cos, {node(K::Degrees, {n("40")})}), "cos 40°"},
        {node(K::Or, {node(K::Relation, {sym("x"), rel("="), n("6")}), node(K::Relation, {sym("x"), rel("="), neg(n("4"))})}),
         "x = 6 或 x = −4"},
        {node(K::System, {node(K::Relation, {sym("x"), rel("="), n("1")}), leaf(K::Label, "①"),
                          node(K::Relation, {sym("y"), rel("="), n("2")}), leaf(K::Label, "②")}),
         "{x = 1 ①，y = 2 ②}"},
        {Expr{K::Det, {}, {}, {n("1"), n("2"), n("3"), n("4")}, 2}, "|1 2; 3 4|"},
        {cross(), "(1, −6) ╳ (1, 4)，1×4 + 1×(−6) = −2"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(plainText(row.expr), row.text);
}

TEST(WriteTest, LinesFillPlaceholdersInTheirOrderAndTranslate)
{
    Solution solution;
    solution.lines.push_back({"解：∵ %1，∴ %2", {sym("a"), formula()}, Truth::Holds});
    solution.lines.push_back({"∴ 方程有两个不相等的实数根", {}, Truth::Holds});
    EXPECT_EQ(plainText(solution), "解：∵ a，∴ x = (−b ± √Δ)/(2a)\n∴ 方程有两个不相等的实数根\n");

    const Translate upper = [](std::string_view source, void* context) {
        ++*static_cast<int*>(context);
        return source == "∴ 方程有两个不相等的实数根" ? std::string("∴ 方程有兩個不相等的實數根") : std::string(source);
    };
    int calls = 0;
    EXPECT_EQ(plainText(solution, upper, &calls), "解：∵ a，∴ x = (−b ± √Δ)/(2a)\n∴ 方程有兩個不相等的實數根\n");
    EXPECT_EQ(calls, 2);
}

TEST(WriteTest, LatexPutsMathInDelimitersAndEscapesText)
{
    Solution solution;
    solution.lines.push_back({"100% 得 %1", {formula()}, Truth::Holds});
    solution.lines.push_back({"%1", {discriminant()}, Truth::Holds});
    solution.lines.push_back({"%1", {cross()}, Truth::Holds});
    EXPECT_EQ(latex(solution),
              "100\\% 得 \\(x = \\frac{-b \\pm \\sqrt{\\Delta }}{2a}\\) \\\\\n"
              "\\(\\Delta  = {b}^{2} - 4ac = {\\left(-4\\right)}^{2} - 4 \\times 2 \\times \\left(-1\\right) = 24 > 0\\) \\\\\n"
              "\\(\\begin{array}{ccc}1 & & -6 \\\\ & \\times & \\\\ 1 & & 4\\end{array}\\quad "
              "1 \\times 4 + 1 \\times \\left(-6\\right) = -2\\) \\\\\n");
}

// As in the plain text, no sign right after × or another sign.
TEST(WriteTest, LatexParenthesisesASignAfterASign)
{
    Solution solution;
    solution.lines.push_back({"%1", {node(K::Times, {n("8"), neg(node(K::Fraction, {node(K::Product, {n("7"), sym("x")}), n("4")}))})}, Truth::Holds});
    solution.lines.push_back({"%1", {node(K::Sum, {sym("x"), neg(neg(n("2")))})}, Truth::Holds});
    EXPECT_EQ(latex(solution), "\\(8 \\times \\left(-\\frac{7x}{4}\\right)\\) \\\\\n\\(x - \\left(-2\\right)\\) \\\\\n");
}

} // namespace
} // namespace kemvar::steps
