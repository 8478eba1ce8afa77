// Fractions against MPFR: readNumber must give the double nearest to the exact quotient,
// and scanNumber both parts as written.

#include "numbers/numbers.h"

#include <gmp.h>
#include "support/row.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string hexFloat(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// A decimal as digits * 10^exponent, and its text.
struct Decimal {
    std::string digits;
    long exponent = 0;
    bool negative = false;

    std::string text() const { return (negative ? "-" : "") + digits + "E" + std::to_string(exponent); }
};

class Exact {
public:
    Exact() { mpq_init(q_); }
    ~Exact() { mpq_clear(q_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;

    explicit Exact(const Decimal& d) : Exact()
    {
        mpz_t scale;
        mpz_init(scale);
        mpz_set_str(mpq_numref(q_), d.digits.c_str(), 10);
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(std::labs(d.exponent)));
        if (d.exponent >= 0)
            mpz_mul(mpq_numref(q_), mpq_numref(q_), scale);
        else
            mpz_set(mpq_denref(q_), scale);
        mpz_clear(scale);
        mpq_canonicalize(q_);
        if (d.negative)
            mpq_neg(q_, q_);
    }

    mpq_srcptr get() const { return q_; }
    mpq_ptr get() { return q_; }

private:
    mpq_t q_;
};

// The double nearest to q, subnormals and overflow included, ties to even.
double nearest(mpq_srcptr q)
{
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t x;
    mpfr_init2(x, 53);
    const int inexact = mpfr_set_q(x, q, MPFR_RNDN);
    mpfr_subnormalize(x, inexact, MPFR_RNDN);
    const double value = mpfr_get_d(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return value;
}

Decimal randomDecimal(std::mt19937_64& random)
{
    Decimal d;
    const int kind = static_cast<int>(random() % 8);
    const std::size_t length = kind == 0 ? 700 + random() % 1000 : 1 + random() % (kind < 4 ? 6 : 25);
    d.digits += static_cast<char>('1' + random() % 9);
    while (d.digits.size() < length)
        d.digits += static_cast<char>('0' + random() % 10);
    d.exponent = static_cast<long>(random() % 700) - 350 - static_cast<long>(length) / 2;
    d.negative = random() % 4 == 0;
    return d;
}

// n/m typed as a fraction reads as the double nearest the exact quotient, bit for bit.
void expectQuotient(const Decimal& n, const Decimal& m, const std::string& note)
{
    Exact quotient;
    mpq_div(quotient.get(), Exact(n).get(), Exact(m).get());
    const std::string text = n.text() + "/" + m.text();
    const double expected = nearest(quotient.get());
    const double actual = kemvar::readNumber(text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << text.substr(0, 80) << note << ": read " << hexFloat(actual) << ", expected " << hexFloat(expected);
}

// The exact quotient of random decimals, from short to past what a walk keeps, over the whole
// range of doubles and past it.
TEST(ReadFraction, RandomQuotientsRoundOnce)
{
    std::mt19937_64 random(17);
    for (int i = 0; i < 20'000; ++i) {
        const Decimal n = randomDecimal(random);
        const Decimal m = randomDecimal(random);
        ASSERT_NO_FATAL_FAILURE(expectQuotient(n, m, ""));
    }
}

// The same where the quotient is exactly half-way between two doubles, or a hair either side
// of it (a final digit far below the numerator's last): the cases a quotient taken to a few
// digits too few gets wrong.
TEST(ReadFraction, QuotientsAtHalfWayPoints)
{
    std::mt19937_64 random(1717);
    for (int i = 0; i < 5'000; ++i) {
        // Half-way after a random double: (2k + 1) * 2^(e - 1) for k of 53 bits.
        const std::uint64_t odd = (std::uint64_t{1} << 53 | (random() & ((std::uint64_t{1} << 53) - 1))) | 1;
        const long binary = static_cast<long>(random() % 2000) - 1130; // subnormal half-way points too
        Decimal m = randomDecimal(random);
        m.digits.resize(std::min<std::size_t>(m.digits.size(), 1 + random() % 40));
        m.negative = false;
        // n = m * odd * 2^binary, written out as a decimal: 2^-j is 5^j * 10^-j.
        mpz_t digits;
        mpz_init_set_str(digits, m.digits.c_str(), 10);
        mpz_mul_ui(digits, digits, odd);
        long exponent = m.exponent;
        if (binary >= 0) {
            mpz_mul_2exp(digits, digits, static_cast<unsigned long>(binary));
        } else {
            mpz_t five;
            mpz_init(five);
            mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-binary));
            mpz_mul(digits, digits, five);
            mpz_clear(five);
            exponent += binary;
        }
        char* written = mpz_get_str(nullptr, 10, digits);
        Decimal n{written, exponent, random() % 2 == 0};
        std::free(written);
        mpz_clear(digits);

        const int nudge = static_cast<int>(random() % 3); // 0: on it, 1: above, 2: below
        if (nudge != 0) {
            // One unit of the digit 1000 places further down, added or taken away.
            const std::size_t place = 1000;
            n.digits += std::string(place, '0');
            n.exponent -= static_cast<long>(place);
            if (nudge == 1) {
                n.digits.back() = '1';
            } else {
                // digits - 1: the trailing zeros become nines.
                std::size_t last = n.digits.size() - 1;
                while (n.digits[last] == '0')
                    n.digits[last--] = '9';
                --n.digits[last];
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectQuotient(n, m, " (nudge " + std::to_string(nudge) + ")"));
    }
}

// Parts short enough to be whole doubles, and just too long or too far apart for it: 2^53 and
// its neighbours, 15 to 20 digits, and powers of ten around 10^22, the last whose five part
// (5^22) stays below 2^53.
TEST(ReadFraction, ShortPartsRoundOnce)
{
    const struct {
        kemvar::test::Where where;
        Decimal n;
        Decimal m;
    } rows[] = {
        {KEMVAR_ROW, {"9007199254740992", 0}, {"3", 0}},
        {KEMVAR_ROW, {"9007199254740993", 0}, {"1", 0}}, // a tie, to even
        {KEMVAR_ROW, {"9007199254740993", 0}, {"3", 0}},
        {KEMVAR_ROW, {"9007199254740991", 0}, {"7", 0, true}},
        {KEMVAR_ROW, {"3", 0}, {"9007199254740993", 0}},
        {KEMVAR_ROW, {"18014398509481985", 0}, {"2", 0}}, // 2^54 + 1
        {KEMVAR_ROW, {"123456789012345", -7}, {"7", 0}},
        {KEMVAR_ROW, {"1234567890123457", 0}, {"9876543210987653", -3}},
        {KEMVAR_ROW, {"12345678901234567", 0}, {"7", 0}},
        {KEMVAR_ROW, {"9999999999999999999", 0}, {"7", 0}},
        {KEMVAR_ROW, {"99999999999999999999", 0}, {"7", 0}},
        {KEMVAR_ROW, {"7", 0}, {"9999999999999999999", 0}},
        {KEMVAR_ROW, {"1", 22}, {"3", 0}},
        {KEMVAR_ROW, {"1", 23}, {"3", 0}},
        {KEMVAR_ROW, {"3", 22}, {"7", 0}},  // 3 * 5^22 is below 2^53
        {KEMVAR_ROW, {"4", 22}, {"7", 0}},  // 4 * 5^22 is not
        {KEMVAR_ROW, {"3", 0}, {"1", 22}},
        {KEMVAR_ROW, {"3", 0}, {"1", 23}},
        {KEMVAR_ROW, {"1", -22}, {"3", 0}},
        {KEMVAR_ROW, {"1", -23}, {"3", 0}},
        {KEMVAR_ROW, {"17", 300}, {"3", 290}},
        {KEMVAR_ROW, {"17", -320}, {"3", 5}},
    };
    for (const auto& row : rows) {
        const testing::ScopedTrace trace(row.where.file, row.where.line, row.n.text() + "/" + row.m.text());
        ASSERT_NO_FATAL_FAILURE(expectQuotient(row.n, row.m, ""));
    }
    // And at random around those edges: up to 20 digits, powers of ten up to 10^30 between
    // the parts, every sign.
    std::mt19937_64 random(2053);
    for (int i = 0; i < 20'000; ++i) {
        Decimal parts[2];
        for (Decimal& d : parts) {
            const std::size_t length = 1 + random() % 20;
            d.digits = static_cast<char>('1' + random() % 9);
            while (d.digits.size() < length)
                d.digits += static_cast<char>('0' + random() % 10);
            d.exponent = static_cast<long>(random() % 31) - 15;
            d.negative = random() % 2 == 0;
        }
        ASSERT_NO_FATAL_FAILURE(expectQuotient(parts[0], parts[1], ""));
    }
}

// Retyped in full-width forms, with «÷», or with blanks, a fraction reads bit for bit the same.
TEST(ReadFraction, InputFormsReadAlike)
{
    const struct {
        kemvar::test::Where where;
        const char* ascii;
        const char* typed;
    } rows[] = {
        {KEMVAR_ROW, "-1/3", "－１／３"},
        {KEMVAR_ROW, "-1/3", "−1÷3"},
        {KEMVAR_ROW, "1.5E3/-7", "１。５Ｅ３／－７"},
        {KEMVAR_ROW, "1.5E3/-7", "1.5E3 ÷ −7"},
        {KEMVAR_ROW, "22/7", "２２\u3000／\u3000７"},
        {KEMVAR_ROW, "1/3E-5", "1/3E－5"},
    };
    for (const auto& row : rows) {
        const testing::ScopedTrace trace(row.where.file, row.where.line, row.typed);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kemvar::readNumber(row.typed)),
                  std::bit_cast<std::uint64_t>(kemvar::readNumber(row.ascii)))
            << row.typed;
    }
}

struct ScanCase {
    kemvar::test::Where where;
    const char* name;
    std::string text;
    kemvar::ScannedDigits number;
    bool fraction;
    kemvar::ScannedDigits denominator;
};

void PrintTo(const ScanCase& row, std::ostream* out)
{
    *out << row.name;
}

class ScanFraction : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanFraction, GivesBothPartsAsWritten)
{
    const ScanCase& row = GetParam();
    const testing::ScopedTrace trace(row.where.file, row.where.line, row.name);
    const kemvar::ScannedNumber scanned = kemvar::scanNumber(row.text);
    const auto expectPart = [](const kemvar::ScannedDigits& actual, const kemvar::ScannedDigits& expected) {
        EXPECT_EQ(actual.base, expected.base);
        EXPECT_EQ(actual.negative, expected.negative);
        EXPECT_EQ(actual.digits, expected.digits);
        EXPECT_EQ(actual.digitCount, expected.digits.size());
        EXPECT_EQ(actual.exponent, expected.exponent);
    };
    expectPart(scanned, row.number);
    ASSERT_EQ(scanned.denominator.has_value(), row.fraction);
    if (row.fraction)
        expectPart(*scanned.denominator, row.denominator);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScanFraction, testing::ValuesIn(std::vector<ScanCase>{
    {KEMVAR_ROW, "Plain", "-12.5", {10, true, "125", 3, 2}, false, {}},
    {KEMVAR_ROW, "Third", "1/3", {10, false, "1", 1, 1}, true, {10, false, "3", 1, 1}},
    {KEMVAR_ROW, "SignsAndExponents", "-0.25E2/-1.50", {10, true, "25", 2, 2}, true, {10, true, "15", 2, 1}},
    {KEMVAR_ROW, "Wide", "－１／３。０", {10, true, "1", 1, 1}, true, {10, false, "3", 1, 1}},
    {KEMVAR_ROW, "DivisionSign", "7÷2", {10, false, "7", 1, 1}, true, {10, false, "2", 1, 1}},
    {KEMVAR_ROW, "WideAfterSlash", "7/２", {10, false, "7", 1, 1}, true, {10, false, "2", 1, 1}},
    {KEMVAR_ROW, "ZeroDenominator", "1/0.0", {10, false, "1", 1, 1}, true, {}},
    {KEMVAR_ROW, "ZeroNumerator", "-0/4", {}, true, {10, false, "4", 1, 1}},
    {KEMVAR_ROW, "NothingAfterSlash", "1/x", {10, false, "1", 1, 1}, false, {}},
    {KEMVAR_ROW, "HexTakesNone", "&H10/2", {16, false, "1", 1, 2}, false, {}},
    {KEMVAR_ROW, "AfterExponentLetter", "1E/2", {10, false, "1", 1, 1}, false, {}},
    {KEMVAR_ROW, "SecondSlash", "1/2/3", {10, false, "1", 1, 1}, true, {10, false, "2", 1, 1}},
}), [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The examples that numbers/numbers.h gives for scanNumber.
INSTANTIATE_TEST_SUITE_P(HeaderExamples, ScanFraction, testing::ValuesIn(std::vector<ScanCase>{
    {KEMVAR_ROW, "Empty", "", {}, false, {}},
    {KEMVAR_ROW, "Letters", "abc", {}, false, {}},
    {KEMVAR_ROW, "NegativeZero", "-0", {}, false, {}},
    {KEMVAR_ROW, "ZeroWithDecimals", "0.000", {}, false, {}},
    {KEMVAR_ROW, "TrailingZeroOff", "-12.50", {10, true, "125", 3, 2}, false, {}},
    {KEMVAR_ROW, "ExponentMovesThePoint", "0.0012E5", {10, false, "12", 2, 3}, false, {}},
    {KEMVAR_ROW, "WideDigitsAndPoint", "１。５", {10, false, "15", 2, 1}, false, {}},
    {KEMVAR_ROW, "Hexadecimal", "&H1F0", {16, false, "1F", 2, 3}, false, {}},
    {KEMVAR_ROW, "OctalLeadingZerosOff", "&O0017", {8, false, "17", 2, 2}, false, {}},
    {KEMVAR_ROW, "BeyondRange", "1E400", {10, false, "1", 1, 401}, false, {}},
    {KEMVAR_ROW, "NegativeFraction", "-1/30", {10, true, "1", 1, 1}, true, {10, false, "3", 1, 2}},
    {KEMVAR_ROW, "ZeroDenominatorHasNoDigits", "1/0", {10, false, "1", 1, 1}, true, {}},
}), [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

} // namespace
