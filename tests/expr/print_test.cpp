#include "expr/print.h"

#include "expr/number.h"

#include <gtest/gtest.h>

#include <string>

namespace kemvar::expr {
namespace {

Expr n(const char* digits) { return leaf(K::Integer, digits); }
Expr x() { return symbol("x"); }

// No sign is written right after ×, another sign or ±: what would stand there goes in
// parentheses, however deep its sign sits.
TEST(PlainText, NoSignRightAfterAnother)
{
    struct Row {
        Expr expr;
        std::string text;
    };
    const Row rows[] = {
        {times({n("8"), neg(frac(product({n("7"), x()}), n("4")))}), "8×(−7x/4)"},
        {sum({x(), neg(neg(n("2")))}), "x − (−2)"},
        {sum({x(), neg(n("2"))}), "x − 2"},
        {neg(neg(frac(n("3"), n("7")))), "−(−3/7)"},
        {sum({neg(neg(n("3"))), symbol("y")}), "−(−3) + y"},
        {sum({x(), pm(n("1"))}), "x + (±1)"},
        {pm(neg(n("1"))), "±(−1)"},
        {times({n("4"), product({neg(n("2")), x()})}), "4×(−2x)"},
        {times({n("4"), leaf(K::Decimal, "-0.5")}), "4×(−0.5)"},
        // A sign after «=» or at the start is as a student writes it; so is one inside
        // parentheses already, or a fraction whose numerator is parenthesised.
        {eq(x(), neg(n("2"))), "x = −2"},
        {times({n("4"), n("2"), paren(neg(n("1")))}), "4×2×(−1)"},
        {times({n("2"), frac(sum({neg(n("1")), x()}), n("3"))}), "2×(−1 + x)/3"},
        {times({n("2"), product({frac(neg(n("1")), n("3")), x()})}), "2×(−1/3)x"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(plainText(row.expr), row.text);
}

// The tool tips' forms: the boxes' ASCII minus, the same layout.
TEST(PlainText, AsciiStyleForTheBoxes)
{
    struct Row {
        Expr expr;
        std::string text;
    };
    const Row rows[] = {
        {rational(mpq_class(-1, 3)), "-1/3"},
        {frac(sum({integer(-1), product({sqrt(n("3")), imaginary()})}), n("2")), "(-1 + √3 i)/2"},
        {neg(frac(product({n("3"), sqrt(n("2"))}), n("4"))), "-3√2/4"},
        {sum({cbrt(n("3")), neg(cbrt(n("2")))}), "∛3 - ∛2"},
        {sum({cbrt(frac(sum({integer(-1), sqrt(n("5"))}), n("2"))), cbrt(frac(sum({integer(-1), neg(sqrt(n("5")))}), n("2")))}),
         "∛((-1 + √5)/2) + ∛((-1 - √5)/2)"},
        {frac(imaginary(), n("2")), "i/2"},
        {times({n("4"), leaf(K::Decimal, "-0.5")}), "4×(-0.5)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(plainText(row.expr, kAsciiStyle), row.text);
}

} // namespace
} // namespace kemvar::expr
