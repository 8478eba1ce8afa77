// Seeded random coefficient sets, small integers and short decimals, for every panel.
// The exact values are checked as trees, with evaluators of the test's own: rational
// roots substituted exactly give 0, irrational ones agree exactly with the facts beside
// them (or, for cube roots, solve the cubic to 50 digits), every tree evaluated to 50
// digits agrees with the decimal that the solve writes wherever the doubles are
// well-conditioned, and each box's form is its tree as the tool tips write it.

#include "exact/exact.h"
#include "exact/values.h"
#include "tree_value.h"
#include "numbers/numbers.h"
#include "solvers/cubic.h"
#include "solvers/linear.h"
#include "solvers/quadratic.h"
#include "solvers/system.h"

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using kemvar::exact::BoxValue;
using kemvar::exact::ValueKind;
using kemvar::exact::Panel;
using kemvar::exact::Values;
using kemvar::test::Numeric;
using kemvar::test::Surd;

constexpr int kSets = 10'000;

std::string randomCoefficient(std::mt19937& random)
{
    // Of ten equal cases five give a small integer, two a decimal with a whole part, one a decimal
    // below 1, one a fraction and one an empty text.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> small(-9, 9);
    std::uniform_int_distribution<int> tenths(-99, 99);
    switch (kind(random)) {
    case 0:
        return "";
    case 1:
    case 2:
        return std::to_string(tenths(random) / 10) + "." + std::to_string(std::abs(tenths(random)) % 10);
    case 3:
        return "0." + std::to_string(std::abs(tenths(random)));
    case 4: {
        const int numerator = small(random);
        const int denominator = small(random);
        return std::to_string(numerator) + "/" + std::to_string(denominator == 0 ? 7 : denominator);
    }
    default:
        return std::to_string(small(random));
    }
}

std::vector<std::string> randomTexts(std::mt19937& random, int count)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(randomCoefficient(random));
    return texts;
}

mpq_class exactly(const kemvar::ScannedDigits& n)
{
    // An empty digit string counts as 0; GMP would not take it as a number.
    if (n.digits.empty())
        return 0;
    // Base 10 is given because the default base of 0 would read a leading 0 as octal.
    mpq_class value(mpz_class(n.digits, 10));
    // The digits are read as 0.digits times 10 to the exponent, so the integer they form is off by
    // their count. Digits 125 with exponent 1 give shift 1 - 3 = -2, and 125 / 100 is 5/4.
    const long shift = static_cast<long>(n.exponent) - static_cast<long>(n.digits.size());
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(shift)));
    if (shift >= 0)
        value *= scale;
    else
        value /= scale;
    value.canonicalize();
    return n.negative ? mpq_class(-value) : value;
}

// Short decimals and fractions of them only here; the exact layer's own reading is what is
// under test.
mpq_class exactly(std::string_view text)
{
    const kemvar::ScannedNumber n = kemvar::scanNumber(text);
    if (!n.denominator)
        return exactly(static_cast<const kemvar::ScannedDigits&>(n));
    return mpq_class(exactly(static_cast<const kemvar::ScannedDigits&>(n)) / exactly(*n.denominator));
}

struct Written {
    std::string_view box;
    std::string text;
};

std::vector<Written> written(const kemvar::Effects& effects)
{
    std::vector<Written> boxes;
    for (const auto& effect : effects) {
        if (effect.kind == kemvar::Effect::Kind::SetText)
            boxes.push_back({effect.control, effect.text});
    }
    return boxes;
}

// The box's decimal agrees with the exact value to about 1e-9 relative, where the doubles
// lose no more than that.
void expectClose(double box, double exact, double scale, const std::string& where)
{
    // The bound is relative above 1 and absolute below: an exact 5000 allows 5e-6, an exact 0.001
    // allows 1e-9. A NaN in the box fails, as no comparison with it holds.
    EXPECT_LE(std::fabs(box - exact), 1e-9 * std::max(1.0, scale)) << where << ": box " << box << ", exact " << exact;
}

// x³ + px + q at the value, at 170 bits, against the size of its terms.
bool nearCubicRoot(const Numeric& x, const mpq_class& p, const mpq_class& q)
{
    Numeric cube, terms, qq;
    mpfr_mul(cube.re, x.re, x.re, MPFR_RNDN);
    mpfr_mul(cube.re, cube.re, x.re, MPFR_RNDN);
    mpfr_mul_q(terms.re, x.re, p.get_mpq_t(), MPFR_RNDN);
    mpfr_set_q(qq.re, q.get_mpq_t(), MPFR_RNDN);
    mpfr_t scale, residual;
    mpfr_inits2(Numeric::kBits, scale, residual, nullptr);
    mpfr_abs(scale, cube.re, MPFR_RNDN);
    mpfr_abs(residual, terms.re, MPFR_RNDN);
    mpfr_add(scale, scale, residual, MPFR_RNDN);
    mpfr_abs(residual, qq.re, MPFR_RNDN);
    mpfr_add(scale, scale, residual, MPFR_RNDN);
    mpfr_add(residual, cube.re, terms.re, MPFR_RNDN);
    mpfr_add(residual, residual, qq.re, MPFR_RNDN);
    mpfr_abs(residual, residual, MPFR_RNDN);
    mpfr_mul_2si(scale, scale, -120, MPFR_RNDN); // 50 bits short of the precision
    const bool near = mpfr_lessequal_p(residual, scale) != 0;
    mpfr_clears(scale, residual, nullptr);
    return near;
}

// What a box's facts say of its value agrees with its tree, evaluated exactly.
void expectFactsMatchTree(const BoxValue& v, const std::string& where)
{
    const auto exact = kemvar::test::exactly(v.tree);
    if (v.rational) {
        ASSERT_TRUE(exact.has_value()) << where;
        EXPECT_EQ(*exact, (Surd{v.rationalPart, 0, 0, 0, exact->m})) << where;
        EXPECT_EQ(v.index, 0u) << where;
        return;
    }
    if (v.index == 3) {
        EXPECT_FALSE(exact.has_value()) << where << ": a cube-root value without a cube root";
        return;
    }
    ASSERT_EQ(v.index, 2u) << where;
    ASSERT_TRUE(exact.has_value()) << where;
    EXPECT_GT(v.radicand, v.real ? 1 : 0) << where;
    EXPECT_NE(v.coefficient, 0) << where;
    const Surd expected = v.real ? Surd{v.rationalPart, v.coefficient, 0, 0, v.radicand}
                                 : Surd{v.rationalPart, 0, 0, v.coefficient, v.radicand};
    EXPECT_EQ(*exact, expected) << where;
}

// The quadratic's facts, from the coefficients the test read itself.
void expectQuadraticFacts(const kemvar::exact::QuadraticFacts& f, const std::vector<mpq_class>& k, const std::string& where)
{
    const mpq_class a = k[0] == 0 ? mpq_class(1) : k[0];
    const mpq_class d = k[1] * k[1] - 4 * a * k[2];
    EXPECT_EQ(f.discriminant, d) << where;
    EXPECT_EQ(f.real, mpq_class(-k[1] / (2 * a))) << where;
    if (d == 0)
        return;
    EXPECT_EQ(f.root.coefficient * f.root.coefficient * f.root.radicand, abs(d)) << where;
    for (unsigned long prime : {2UL, 3UL, 5UL, 7UL, 11UL, 13UL, 97UL, 997UL})
        EXPECT_EQ(mpz_divisible_ui_p(f.root.radicand.get_mpz_t(), prime * prime), 0) << where << " p = " << prime;
    EXPECT_EQ(abs(f.spread), abs(f.root.coefficient / (2 * a))) << where;
}

kemvar::Effects solve(Panel panel, const std::vector<std::string_view>& views)
{
    switch (panel) {
    case Panel::Linear: return kemvar::solveLinear(views[0], views[1]);
    case Panel::Quadratic: return kemvar::solveQuadratic(views[0], views[1], views[2]);
    case Panel::Cubic: return kemvar::solveCubic(views[0], views[1]);
    case Panel::System: {
        kemvar::SystemTexts system;
        std::copy(views.begin(), views.end(), system.begin());
        return kemvar::solveSystem(system);
    }
    }
    return {};
}

// The panel's facts against the coefficients the test read itself.
void expectPanelFacts(Panel panel, const Values& values, const std::vector<mpq_class>& k, const std::string& where)
{
    if (panel == Panel::Quadratic) {
        ASSERT_TRUE(values.quadratic.has_value()) << where;
        expectQuadraticFacts(*values.quadratic, k, where);
    }
    if (panel == Panel::Cubic) {
        ASSERT_TRUE(values.cubic.has_value()) << where;
        for (const mpq_class& r : values.cubic->rationalRoots)
            EXPECT_EQ(r * r * r + k[0] * r + k[1], 0) << where;
        EXPECT_EQ(values.cubic->discriminant, mpq_class(k[1] * k[1] / 4 + k[0] * k[0] * k[0] / 27)) << where;
    }
    if (panel == Panel::System) {
        // The determinants' solution satisfies every equation exactly.
        ASSERT_TRUE(values.system.has_value()) << where;
        const auto& f = *values.system;
        const bool three = f.hasZ;
        EXPECT_EQ(values.boxes[0].kind == ValueKind::NoUniqueSolution, f.d == 0) << where;
        if (f.d == 0)
            return;
        const mpq_class x[] = {f.dx / f.d, f.dy / f.d, three ? mpq_class(f.dz / f.d) : mpq_class(0)};
        for (int i = 0; i < (three ? 3 : 2); ++i)
            EXPECT_EQ(values.boxes[static_cast<std::size_t>(i)].rationalPart, x[i]) << where;
        for (int e = 0; e < (three ? 3 : 2); ++e) {
            const mpq_class lhs = k[e * 4] * x[0] + k[e * 4 + 1] * x[1] + k[e * 4 + 2] * x[2] + k[e * 4 + 3];
            EXPECT_EQ(lhs, 0) << where;
        }
    }
}

// Whether the doubles are too ill-conditioned here to hold the box's decimal to 1e-9.
bool illConditioned(Panel panel, const std::vector<std::string>& texts)
{
    const auto read = [&](std::size_t i) { return kemvar::readNumber(texts[i]); };
    if (panel == Panel::Cubic) // near a double root the cube roots lose half the digits
        return std::fabs(std::pow(read(1), 2) / 4 + std::pow(read(0), 3) / 27) < 1e-6;
    if (panel == Panel::Quadratic) {
        const double a = read(0) == 0 ? 1 : read(0);
        return std::fabs(std::pow(read(1), 2) - 4 * a * read(2)) < 1e-6;
    }
    return false;
}

// One box: its form, facts, root and decimal. Returns whether its decimal was compared.
bool checkBox(Panel panel, const BoxValue& v, const std::vector<mpq_class>& k, const std::vector<std::string>& texts,
              const std::string& decimalText, const std::string& here)
{
    if (v.kind == ValueKind::None) {
        // Only the Z box of a system of two, which the solve empties.
        EXPECT_EQ(v.box, "Text24") << here;
        return false;
    }
    if (v.kind != ValueKind::Value)
        return false;
    expectFactsMatchTree(v, here);
    Numeric value;
    EXPECT_TRUE(kemvar::test::numerically(v.tree, value)) << here;
    EXPECT_EQ(mpfr_zero_p(value.im) != 0, v.real) << here;
    const std::string form = kemvar::exact::formText(v);
    if (v.rational) {
        const mpq_class& root = v.rationalPart;
        if (panel == Panel::Linear) {
            EXPECT_EQ(k[0] * root + k[1], 0) << here;
        } else if (panel == Panel::Quadratic) {
            const mpq_class a = k[0] == 0 ? mpq_class(1) : k[0];
            EXPECT_EQ(a * root * root + k[1] * root + k[2], 0) << here;
        } else if (panel == Panel::Cubic) {
            EXPECT_EQ(root * root * root + k[0] * root + k[1], 0) << here;
        }
    } else if (panel == Panel::Cubic) {
        EXPECT_TRUE(nearCubicRoot(value, k[0], k[1])) << here << " «" << form << "»";
    }
    // A complex pair is compared by its real part; the quadratic's box text shows both.
    // System boxes are checked through substitution.
    if (!v.real || panel == Panel::System || illConditioned(panel, texts))
        return false;
    const double exact = mpfr_get_d(value.re, MPFR_RNDN);
    expectClose(kemvar::readNumber(decimalText), exact, std::fabs(exact), here + " «" + form + "»");
    return true;
}

TEST(ExactProperty, RandomCoefficientSets)
{
    std::mt19937 random(20240609);
    int compared = 0;
    for (int set = 0; set < kSets; ++set) {
        const Panel panel = static_cast<Panel>(set % 4);
        const int count = panel == Panel::Linear || panel == Panel::Cubic ? 2 : panel == Panel::Quadratic ? 3 : 12;
        std::vector<std::string> texts = randomTexts(random, count);
        if (panel == Panel::System && set % 8 == 3) // half the systems have two equations
            texts[2] = texts[6] = texts[10] = "";
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        const std::vector<Written> boxes = written(solve(panel, views));
        std::vector<std::string_view> names;
        for (const Written& w : boxes)
            names.push_back(w.box);
        const auto forms = kemvar::exact::exactForms(panel, views, names);
        const Values values = kemvar::exact::exactValues(panel, views);

        std::string where = "set " + std::to_string(set) + ":";
        for (const auto& t : texts)
            where += " «" + t + "»";
        ASSERT_TRUE(values.computed) << where;
        const auto results = kemvar::panels::panel(panel).results;
        ASSERT_EQ(values.boxes.size(), results.size()) << where;
        std::vector<mpq_class> k;
        for (const auto& t : texts)
            k.push_back(exactly(t));
        EXPECT_EQ(values.coefficients, k) << where;
        expectPanelFacts(panel, values, k, where);
        if (panel == Panel::Cubic && values.boxes[0].rational) {
            EXPECT_EQ(values.cubic->shown, values.boxes[0].rationalPart) << where;
        }

        for (const auto& entry : forms) {
            const auto at = static_cast<std::size_t>(std::find(results.begin(), results.end(), entry.box) - results.begin());
            const BoxValue& v = values.boxes[at];
            const std::string here = where + " " + std::string(entry.box);
            ASSERT_EQ(v.box, entry.box) << here;
            EXPECT_EQ(kemvar::exact::formText(v), entry.form) << here;
            const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const Written& w) { return w.box == entry.box; });
            compared += checkBox(panel, v, k, texts, box->text, here);
        }
    }
    EXPECT_GT(compared, kSets / 4);
}

} // namespace
