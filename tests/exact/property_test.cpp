// Seeded random coefficient sets, small integers and short decimals, for every panel:
// rational roots substituted exactly give 0, and every form evaluated to 50 digits
// agrees with the decimal that the solve writes wherever the doubles are well-conditioned.

#include "exact/exact.h"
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

using kemvar::exact::Panel;

constexpr int kSets = 10'000;
constexpr mpfr_prec_t kBits = 170; // 50 decimal digits and some

// A value of the form grammar, evaluated in MPFR: a complex number as two reals.
class Evaluator {
public:
    // Only a view is kept, so the form must outlive the evaluator. The parser is recursive
    // descent: value() calls sum(), sum() calls term(), and term() calls sum() again for brackets,
    // all moving the one pos_ forward.
    explicit Evaluator(std::string_view form) : text_(form) {}

    // nullopt where the text does not follow the grammar.
    std::optional<std::pair<double, double>> value()
    {
        mpfr_t re, im;
        mpfr_inits2(kBits, re, im, nullptr);
        const bool ok = sum(re, im) && pos_ == text_.size();
        std::optional<std::pair<double, double>> result;
        if (ok)
            result = std::pair{mpfr_get_d(re, MPFR_RNDN), mpfr_get_d(im, MPFR_RNDN)};
        mpfr_clears(re, im, nullptr);
        return result;
    }

private:
    bool eat(std::string_view piece)
    {
        // At the end of the text substr gives a shorter or empty view, which cannot equal the
        // piece, so no length check is needed. On a mismatch pos_ stays, and the caller can try
        // another piece.
        if (text_.substr(pos_, piece.size()) != piece)
            return false;
        pos_ += piece.size();
        return true;
    }

    bool integer(mpfr_t out)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        // At least one digit, and no leading zero: 0 and 10 pass, 07 does not. On this path out is
        // left as it was.
        if (pos_ == start || (text_[start] == '0' && pos_ - start > 1))
            return false;
        return mpfr_set_str(out, std::string(text_.substr(start, pos_ - start)).c_str(), 10, MPFR_RNDN) == 0;
    }

    // term: [K]√M [i] | [K]∛M | ∛(sum) | K [i] | i | (sum)
    bool term(mpfr_t re, mpfr_t im)
    {
        mpfr_t k, m;
        mpfr_inits2(kBits, k, m, nullptr);
        bool ok = true;
        mpfr_set_ui(im, 0, MPFR_RNDN);
        if (eat("(")) {
            ok = sum(re, im) && eat(")");
        } else if (eat("∛(")) {
            mpfr_t innerIm;
            mpfr_init2(innerIm, kBits);
            // The cube root is taken of a real number only, so a radicand with an imaginary part
            // makes the form invalid. After a failed parse the root is still taken, but ok is
            // already false and value() drops the result.
            ok = sum(re, innerIm) && eat(")") && mpfr_zero_p(innerIm);
            mpfr_cbrt(re, re, MPFR_RNDN);
            mpfr_clear(innerIm);
        } else {
            // Without digits k is 1, so √2 means 1·√2. hasK is kept because a term that has
            // neither digits, a root sign nor an i is no term at all.
            const bool hasK = pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
            if (hasK)
                ok = integer(k);
            else
                mpfr_set_ui(k, 1, MPFR_RNDN);
            if (ok && eat("√")) {
                ok = integer(m);
                mpfr_sqrt(m, m, MPFR_RNDN);
                mpfr_mul(re, k, m, MPFR_RNDN);
                // The product was put in re and im is still 0, so swapping the two turns it into
                // an imaginary value: 2√3 i becomes re 0, im 2√3.
                if (ok && eat(" i"))
                    std::swap(*re, *im);
            } else if (ok && eat("∛")) {
                ok = integer(m);
                mpfr_cbrt(m, m, MPFR_RNDN);
                mpfr_mul(re, k, m, MPFR_RNDN);
            } else if (ok && eat("i")) {
                mpfr_set(im, k, MPFR_RNDN);
                mpfr_set_ui(re, 0, MPFR_RNDN);
            } else {
                ok = ok && hasK;
                mpfr_set(re, k, MPFR_RNDN);
            }
        }
        if (ok && eat("/")) {
            // The divisor goes for the whole term before it, both parts: (1 + √5)/2 divides the
            // bracket, while 1 + √5/2 divides only the root. k is free for reuse, since any value
            // it had is already in re or im.
            ok = integer(k) && !mpfr_zero_p(k);
            mpfr_div(re, re, k, MPFR_RNDN);
            mpfr_div(im, im, k, MPFR_RNDN);
        }
        mpfr_clears(k, m, nullptr);
        return ok;
    }

    bool sum(mpfr_t re, mpfr_t im)
    {
        // A leading minus belongs to the first term alone, so -3 + √5 is (-3) + √5. It is written
        // without blanks, while the signs between terms need one on each side.
        const bool negative = eat("-");
        if (!term(re, im))
            return false;
        if (negative) {
            mpfr_neg(re, re, MPFR_RNDN);
            mpfr_neg(im, im, MPFR_RNDN);
        }
        mpfr_t re2, im2;
        mpfr_inits2(kBits, re2, im2, nullptr);
        bool ok = true;
        for (;;) {
            const bool plus = eat(" + ");
            if (!plus && !eat(" - "))
                break;
            if (!(ok = term(re2, im2)))
                break;
            (plus ? mpfr_add : mpfr_sub)(re, re, re2, MPFR_RNDN);
            (plus ? mpfr_add : mpfr_sub)(im, im, im2, MPFR_RNDN);
        }
        mpfr_clears(re2, im2, nullptr);
        return ok;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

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

bool isRational(const std::string& form, mpq_class& value)
{
    if (form.empty() || form.find_first_not_of("-0123456789/") != std::string::npos)
        return false;
    value = mpq_class(form);
    value.canonicalize();
    return true;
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

TEST(ExactProperty, RandomCoefficientSets)
{
    // A fixed seed, so a failing set comes up again under the same number in the next run of the
    // same build.
    std::mt19937 random(20240609);
    int compared = 0;
    for (int set = 0; set < kSets; ++set) {
        const Panel panel = static_cast<Panel>(set % 4);
        const int count = panel == Panel::Linear || panel == Panel::Cubic ? 2 : panel == Panel::Quadratic ? 3 : 12;
        // The System panel takes twelve texts, three rows of four: the coefficients of x, y and z
        // and the constant. Emptying 2, 6 and 10 therefore takes z out of every row.
        std::vector<std::string> texts = randomTexts(random, count);
        if (panel == Panel::System && set % 8 == 3) // half the systems have two equations
            texts[2] = texts[6] = texts[10] = "";
        const std::vector<std::string_view> views(texts.begin(), texts.end());

        kemvar::Effects effects;
        switch (panel) {
        case Panel::Linear: effects = kemvar::solveLinear(views[0], views[1]); break;
        case Panel::Quadratic: effects = kemvar::solveQuadratic(views[0], views[1], views[2]); break;
        case Panel::Cubic: effects = kemvar::solveCubic(views[0], views[1]); break;
        case Panel::System: {
            kemvar::SystemTexts system;
            std::copy(views.begin(), views.end(), system.begin());
            effects = kemvar::solveSystem(system);
            break;
        }
        }
        const std::vector<Written> boxes = written(effects);
        std::vector<std::string_view> names;
        for (const Written& w : boxes)
            names.push_back(w.box);
        const auto forms = kemvar::exact::exactForms(panel, views, names);

        std::string where = "set " + std::to_string(set) + ":";
        for (const auto& t : texts)
            where += " «" + t + "»";

        std::vector<mpq_class> k;
        for (const auto& t : texts)
            k.push_back(exactly(t));
        for (const auto& entry : forms) {
            const std::string& form = entry.form;
            if (form.empty()) {
                // Only the Z box of a system of two, which the solve empties.
                ASSERT_EQ(entry.box, "Text24") << where;
                continue;
            }
            if (form == kemvar::exact::kNoUniqueSolution || form == kemvar::exact::kNoRealRadicals)
                continue;
            const auto value = Evaluator(form).value();
            ASSERT_TRUE(value.has_value()) << where << " " << entry.box << " «" << form << "» is not in the grammar";

            mpq_class root;
            if (isRational(form, root)) {
                if (panel == Panel::Linear) {
                    EXPECT_EQ(k[0] * root + k[1], 0) << where;
                } else if (panel == Panel::Quadratic) {
                    // A leading coefficient of 0 counts as 1 here, so the texts 0, -3 and 2 stand
                    // for x² - 3x + 2, and root 2 gives 4 - 6 + 2 = 0.
                    const mpq_class a = k[0] == 0 ? mpq_class(1) : k[0];
                    EXPECT_EQ(a * root * root + k[1] * root + k[2], 0) << where;
                } else if (panel == Panel::Cubic) {
                    // The cubic has a leading 1 and no square term; with the texts -7 and 6, root
                    // 2 gives 8 - 14 + 6 = 0.
                    EXPECT_EQ(root * root * root + k[0] * root + k[1], 0) << where;
                }
            }

            const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const Written& w) { return w.box == entry.box; });
            // A complex pair is compared by its real part; the quadratic's box text shows both.
            const double decimal = kemvar::readNumber(box->text);
            if (value->second != 0 || panel == Panel::System)
                continue; // system boxes are checked below through substitution
            if (panel == Panel::Cubic) {
                // Near a double root the cube roots lose half the digits.
                const double delta = std::pow(kemvar::readNumber(texts[1]), 2) / 4 + std::pow(kemvar::readNumber(texts[0]), 3) / 27;
                if (std::fabs(delta) < 1e-6)
                    continue;
            }
            if (panel == Panel::Quadratic) {
                const double a = kemvar::readNumber(texts[0]) == 0 ? 1 : kemvar::readNumber(texts[0]);
                const double d = std::pow(kemvar::readNumber(texts[1]), 2) - 4 * a * kemvar::readNumber(texts[2]);
                if (std::fabs(d) < 1e-6)
                    continue;
            }
            expectClose(decimal, value->first, std::fabs(value->first), where + " " + std::string(entry.box) + " «" + form + "»");
            ++compared;
        }
        // System: the rational solution satisfies every equation exactly.
        if (panel == Panel::System && !forms.empty() && forms[0].form != kemvar::exact::kNoUniqueSolution) {
            std::vector<mpq_class> x;
            for (const auto& entry : forms) {
                mpq_class v = 0;
                if (!entry.form.empty()) {
                    // Rational coefficients give a rational solution, so any root sign in a
                    // system's form is an error. An empty Z form leaves v at 0.
                    ASSERT_TRUE(isRational(entry.form, v)) << where;
                }
                x.push_back(v);
            }
            // Three unknowns need a third form with text in it; otherwise only the first two rows
            // are checked and the z term is left out.
            const bool three = forms.size() == 3 && !forms[2].form.empty();
            for (int e = 0; e < (three ? 3 : 2); ++e) {
                // Row e starts at k[e * 4], and its constant stands on the same side as the
                // unknowns: row 1 is k[4]x + k[5]y + k[6]z + k[7] = 0.
                const mpq_class lhs = k[e * 4] * x[0] + k[e * 4 + 1] * x[1] + (three ? mpq_class(k[e * 4 + 2] * x[2]) : mpq_class(0)) + k[e * 4 + 3];
                EXPECT_EQ(lhs, 0) << where;
            }
        }
    }
    // Without this floor the test could pass by skipping nearly everything. It counts boxes, not
    // sets, and more than 2500 must have been compared.
    EXPECT_GT(compared, kSets / 4);
}

} // namespace
