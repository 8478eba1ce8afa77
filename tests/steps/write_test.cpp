#include "steps/steps.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
    // A Relation lists operands and signs alternately, so one node holds the whole chain. A
    // negated term in a Sum is written as a subtraction, Product sets its factors side by side as
    // in 4ac, and Times writes the × signs.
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
    // The tree holds no Paren node: the parentheses in "(−b ± √Δ)/(2a)" must come from the writer,
    // whereas those around −4 in the discriminant are part of its tree.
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
        // A box's decimal, quoted after ≈, takes the same minus as the rest.
        {node(K::Relation, {sym("x", "1"), rel("≈"), leaf(K::Decimal, "-0.0000003334134817")}), "x₁ ≈ −0.0000003334134817"},
        {node(K::Sum, {sym("x"), neg(leaf(K::Decimal, "-0.5"))}), "x − (−0.5)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(steps::plainText(row.expr), row.text);
}

// Whatever the method writes, a copy has one minus sign.
TEST(WriteTest, PlainCopiesHaveNoAsciiMinus)
{
    struct Exercise {
        Panel panel;
        std::vector<std::string_view> texts;
    };
    const Exercise exercises[] = {
        {Panel::Linear, {"-3", "-7"}},
        {Panel::Quadratic, {"1", "-2", "-24"}},
        {Panel::Quadratic, {"1", "3000000", "1"}},
        {Panel::Quadratic, {"1", "0.2", "0.01"}},
        {Panel::Quadratic, {"-1", "-2", "-5"}},
        {Panel::Cubic, {"-3", "1"}},
        {Panel::Cubic, {"1", "68"}},
        {Panel::System, {"1", "1", "1", "-6", "2", "-1", "1", "-3", "3", "0", "2", "-9"}},
        {Panel::System, {"0.1", "-0.3", "0", "-0.7", "-1.1", "0.7", "0", "0.13", "", "", "", ""}},
    };
    for (const Exercise& exercise : exercises) {
        for (const Method method : methods(exercise.panel, exercise.texts)) {
            const std::string text = plainText(solve(exercise.panel, exercise.texts, method));
            EXPECT_EQ(text.find('-'), std::string::npos) << text;
        }
    }
}

TEST(WriteTest, LinesFillPlaceholdersInTheirOrderAndTranslate)
{
    Solution solution;
    solution.lines.push_back({"解：∵ %1，∴ %2", {sym("a"), formula()}, Truth::Holds});
    solution.lines.push_back({"∴ 方程有两个不相等的实数根", {}, Truth::Holds});
    EXPECT_EQ(plainText(solution), "解：∵ a，∴ x = (−b ± √Δ)/(2a)\n∴ 方程有两个不相等的实数根\n");

    // The lambda captures nothing, so the counter reaches it through the context pointer.
    const Translate upper = [](std::string_view source, void* context) {
        ++*static_cast<int*>(context);
        return source == "∴ 方程有两个不相等的实数根" ? std::string("∴ 方程有兩個不相等的實數根") : std::string(source);
    };
    int calls = 0;
    EXPECT_EQ(plainText(solution, upper, &calls), "解：∵ a，∴ x = (−b ± √Δ)/(2a)\n∴ 方程有兩個不相等的實數根\n");
    // Two lines give two calls: the expressions filled into the first line are not translated
    // separately.
    EXPECT_EQ(calls, 2);
}

// One expression's LaTeX, as the copy writes it between \( and \).
std::string latexOf(const Expr& e)
{
    Solution solution;
    solution.lines.push_back({"%1", {e}, Truth::Holds});
    const std::string copy = latex(solution);
    const std::string header = "% \\usepackage{amsmath,amssymb,ctex}\n\\(";
    if (!copy.starts_with(header) || !copy.ends_with("\\)\n"))
        return "unexpected copy: " + copy;
    return copy.substr(header.size(), copy.size() - header.size() - 3);
}

TEST(WriteTest, LatexWritesMathWithCommandsThatCompile)
{
    struct Row {
        Expr expr;
        std::string latex;
    };
    const Expr x6 = node(K::Sum, {sym("x"), neg(n("6"))});
    const Expr x4 = node(K::Sum, {sym("x"), n("4")});
    const Row rows[] = {
        {discriminant(), "\\Delta  = {b}^{2} - 4ac = {(-4)}^{2} - 4 \\times 2 \\times (-1) = 24 > 0"},
        {formula(), "x = \\frac{-b \\pm \\sqrt{\\Delta }}{2a}"},
        // Side by side, plain parentheses; sized ones only around what is tall.
        {node(K::Product, {paren(x6), paren(x4)}), "(x - 6)(x + 4)"},
        {node(K::Power, {paren(node(K::Fraction, {n("1"), n("2")})), n("2")}), "{\\left(\\frac{1}{2}\\right)}^{2}"},
        {cross(), "\\begin{array}{ccc}1 & & -6 \\\\ & \\times & \\\\ 1 & & 4\\end{array}\\quad "
                  "1 \\times 4 + 1 \\times (-6) = -2"},
        {node(K::System, {node(K::Relation, {sym("x"), rel("="), n("1")}), leaf(K::Label, "①"),
                          node(K::Relation, {sym("y"), rel("="), n("2")}), leaf(K::Label, "⑨")}),
         "\\begin{cases}x = 1 & \\text{\\textcircled{1}} \\\\ y = 2 & \\text{\\textcircled{9}}\\end{cases}"},
        {Expr{K::Det, {}, {}, {n("1"), n("2"), n("3"), neg(n("4"))}, 2}, "\\begin{vmatrix}1 & 2 \\\\ 3 & -4\\end{vmatrix}"},
        {node(K::Or, {node(K::Relation, {x6, rel("="), n("0")}), node(K::Relation, {x4, rel("="), n("0")})}),
         "x - 6 = 0\\ \\text{或}\\ x + 4 = 0"},
        // The imaginary unit upright wherever it stands.
        {node(K::Sum, {neg(n("1")), node(K::Product, {node(K::Sqrt, {n("3")}), leaf(K::Imaginary, "")})}), "-1 + \\sqrt{3}\\,\\mathrm{i}"},
        {node(K::Product, {n("2"), leaf(K::Imaginary, "")}), "2\\,\\mathrm{i}"},
        {node(K::Relation, {sym("x", "1"), rel("≈"), leaf(K::Decimal, "-0.5"), rel("≠"), sym("θ")}), "x_{1} \\approx -0.5 \\neq \\theta "},
        {node(K::Relation, {sym("x", "1"), rel("≈"), leaf(K::Decimal, "1.375 - 1.47513969788129E-8 i")}),
         "x_{1} \\approx 1.375-1.47513969788129\\mathrm{E}{-8}\\,\\mathrm{i}"},
        {node(K::Cos, {node(K::Degrees, {n("40")})}), "\\cos 40^\\circ"},
        // As in the plain text, no sign right after × or another sign.
        {node(K::Times, {n("8"), neg(node(K::Fraction, {node(K::Product, {n("7"), sym("x")}), n("4")}))}),
         "8 \\times \\left(-\\frac{7x}{4}\\right)"},
        {node(K::Sum, {sym("x"), neg(neg(n("2")))}), "x - \\left(-2\\right)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(latexOf(row.expr), row.latex);
}

TEST(WriteTest, LatexSentencesEscapeTextAndDrawTheSignsTheFaceLacks)
{
    Solution solution;
    solution.lines.push_back({"解：∵ %1，∴ %2", {sym("a"), formula()}, Truth::Holds});
    solution.lines.push_back({"① + ③，得 100% & $_{x}", {}, Truth::Holds});
    solution.lines.push_back({"⑧ − ⑨ \\ ~^", {}, Truth::Holds});
    const std::string body = "解：\\(\\because\\) \\(a\\)，\\(\\therefore\\) \\(x = \\frac{-b \\pm \\sqrt{\\Delta }}{2a}\\) \\\\\n"
                             "\\textcircled{1} + \\textcircled{3}，得 100\\% \\& \\$\\_\\{x\\} \\\\\n"
                             "\\textcircled{8} − \\textcircled{9} \\textbackslash{} \\textasciitilde{}\\textasciicircum{}\n";
    // The fragment names what it needs on its first line; no «\\» ends the last line.
    EXPECT_EQ(latex(solution), "% \\usepackage{amsmath,amssymb,ctex}\n" + body);
    EXPECT_EQ(latexDocument(solution),
              "\\documentclass{ctexart}\n\\usepackage{amsmath,amssymb}\n\\begin{document}\n\\noindent\n" + body
                  + "\\end{document}\n");

}

// A translation whose characters ctex's own faces lack names a face; the copies set it.
TEST(WriteTest, LatexTakesTheFaceATranslationNames)
{
    Solution solution;
    solution.lines.push_back({"解：∵ %1，∴ %2", {sym("a"), sym("b")}, Truth::Holds});
    const Translate traditional = [](std::string_view source, void*) {
        if (source == "解：∵ %1，∴ %2")
            return std::string("解：∵ %2，∴ %1");
        return source.starts_with("LaTeX") ? std::string("AR PL UMing TW") : std::string(source);
    };
    const std::string body = "解：\\(\\because\\) \\(b\\)，\\(\\therefore\\) \\(a\\)\n";
    EXPECT_EQ(latex(solution, traditional, nullptr),
              "% \\usepackage{amsmath,amssymb} \\usepackage[fontset=none]{ctex} \\setCJKmainfont{AR PL UMing TW}\n" + body);
    EXPECT_EQ(latexDocument(solution, traditional, nullptr),
              "\\documentclass[fontset=none]{ctexart}\n\\setCJKmainfont{AR PL UMing TW}\n\\usepackage{amsmath,amssymb}\n"
              "\\begin{document}\n\\noindent\n" + body + "\\end{document}\n");
}

} // namespace
} // namespace kemvar::steps
