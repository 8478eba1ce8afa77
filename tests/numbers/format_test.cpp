/*
 * Checks how doubles become text and how that text reads back. Two tables of rows drive
 * parameterized tests, one for formatFixed with an explicit separator and one for formatSigned.
 * Separate tests cover the separator, which comes from the caller or, when left out, from the
 * process-wide LC_NUMERIC locale, so the fixture that switches that locale must put it back. The
 * last test has no expected strings: it formats generated doubles, reads them with readNumber and
 * measures the distance to the original.
 */
#include "numbers/numbers.h"
#include "tests/numbers/read_back.h"

#include "support/row.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// All 53 significand bits set at the top exponent, the largest finite double. Written out it has
// 309 digits, which is why its row expects 15 digits followed by 294 zeros.
constexpr double kMax = 0x1.fffffffffffffp+1023;
// One unit in the last place of a subnormal, 2^-1074 or about 4.94E-324, so its first nonzero
// digit is the 324th decimal.
constexpr double kSmallestSubnormal = 0x0.0000000000001p-1022;

// Rows are filled by position, so the order of the fields is part of the table's format.
struct FixedCase {
    kemvar::test::Where where;
    const char* name;
    double value;
    int decimals;
    // An owned string rather than a pointer, because some rows build long runs of zeros at run
    // time.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixedCase. Without it, failures would show the row as raw bytes.
void PrintTo(const FixedCase& row, std::ostream* out)
{
    *out << row.name;
}

// Two limits cut a value, the 15 significant digits and the count of decimals, and whichever comes
// first decides. The smallest subnormal at 340 decimals shows 323 zeros and 15 digits, 338 places,
// so the digits decide; 6e-13 at 12 decimals keeps a single digit, so the decimals do. Trailing
// zeros after the separator go, but the separator itself stays, as in "2.".
const std::vector<FixedCase> kFixedCases = {
    {KEMVAR_ROW, "Two", 2, 18, "2."},
    {KEMVAR_ROW, "Zero", 0, 12, "0."},
    {KEMVAR_ROW, "NegativeQuarter", -0.25, 18, "-0.25"},
    {KEMVAR_ROW, "WholeNumber", 123, 16, "123."},
    {KEMVAR_ROW, "Hundred", 100, 18, "100."},
    {KEMVAR_ROW, "OneTenth", 0.1, 12, "0.1"},
    {KEMVAR_ROW, "NegativeHalf", -0.5, 18, "-0.5"},
    {KEMVAR_ROW, "Eighth", 0.125, 12, "0.125"},
    {KEMVAR_ROW, "OneAndAHalf", 1.5, 16, "1.5"},
    {KEMVAR_ROW, "NegativeThree", -3, 16, "-3."},

    // At most 15 significant digits survive.
    {KEMVAR_ROW, "Third", 1.0 / 3, 18, "0.333333333333333"},
    {KEMVAR_ROW, "PointOnePlusPointTwo", 0.1 + 0.2, 16, "0.3"},
    {KEMVAR_ROW, "CubeRootOf64", std::pow(64.0, 1.0 / 3), 18, "4."},
    {KEMVAR_ROW, "NearlyMinusThree", -2.9999999999999996, 18, "-3."},
    {KEMVAR_ROW, "TenToTheTwenty", 1e20, 12, "100000000000000000000."},
    {KEMVAR_ROW, "EighteenDigits", 123456789012345678.0, 12, "123456789012346000."},
    {KEMVAR_ROW, "TwoToTheSeventy", 0x1p70, 12, "1180591620717410000000."},
    {KEMVAR_ROW, "LargestDouble", kMax, 12, "179769313486232" + std::string(294, '0') + "."},
    {KEMVAR_ROW, "FifteenDigitsAtTwelveDecimals", 123.456789012345678, 12, "123.456789012346"},

    // Fewer decimals than 15 digits would give.
    {KEMVAR_ROW, "RoundedAwayAtTwelve", 1e-13, 12, "0."},
    {KEMVAR_ROW, "LastOfTwelveDecimals", 6e-13, 12, "0.000000000001"},
    {KEMVAR_ROW, "SmallestSubnormal", kSmallestSubnormal, 18, "0."},

    // A negative zero, and a negative value that rounds to zero, show no sign.
    {KEMVAR_ROW, "NegativeZero", -0.0, 18, "0."},
    {KEMVAR_ROW, "NegativeRoundsToZero", -1e-13, 12, "0."},
    {KEMVAR_ROW, "NegativeLastOfTwelveDecimals", -6e-13, 12, "-0.000000000001"},

    // Half-way cases of the exact binary value go away from zero, where to_chars would go
    // to even.
    {KEMVAR_ROW, "TieAtDecimals", 0x1p-13, 12, "0.000122070313"},
    {KEMVAR_ROW, "NegativeTieAtDecimals", -0x1p-13, 12, "-0.000122070313"},
    {KEMVAR_ROW, "TieAtFifteenthDigit", 1 + 0x1p-15, 18, "1.00003051757813"},
    {KEMVAR_ROW, "TieInIntegerPart", 1000000000000005.0, 12, "1000000000000010."},
    {KEMVAR_ROW, "TieAtNoDecimals", 2.5, 0, "3."},
    // Rounded once from the exact value: its 17-digit form ends in 5 exactly, the value
    // itself lies just below half-way (…1449951…, 4.99999…e-13).
    {KEMVAR_ROW, "JustBelowHalfAtFifteenthDigit", 1.000000000000145, 18, "1.00000000000014"},
    {KEMVAR_ROW, "JustBelowHalfAtDecimals", 5e-13, 12, "0."},

    // The decimal exponent of the exact value, not of a rounded logarithm, places the cut.
    {KEMVAR_ROW, "FifteenNinesBelowPowerOfTen", 99999999999999.94, 18, "99999999999999.9"},
    {KEMVAR_ROW, "CarriesIntoSixteenthDigit", 999999999999999.9, 18, "1000000000000000."},
    {KEMVAR_ROW, "EighteenDecimalsBelowThousandth", 0.0009999999999999994, 18, "0.000999999999999999"},
    {KEMVAR_ROW, "Thousandth", 0.00099999999999999998, 18, "0.001"},

    // Counts of decimals beyond what the panels use.
    {KEMVAR_ROW, "SubnormalAtManyDecimals", kSmallestSubnormal, 340, "0." + std::string(323, '0') + "494065645841247"},
    {KEMVAR_ROW, "HugeCountOfDecimals", 0.1, 100000, "0.1"},
    {KEMVAR_ROW, "NegativeCountOfDecimals", 2.5, -1, "3."},

    {KEMVAR_ROW, "Infinity", kInf, 18, "inf"},
    {KEMVAR_ROW, "NegativeInfinity", -kInf, 18, "-inf"},
    {KEMVAR_ROW, "NotANumber", kNaN, 18, "nan"},
};

class FormatFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixed, WithPoint)
{
    const FixedCase& row = GetParam();
    // The assertion below sits on one line shared by all rows, so the trace adds the row's own
    // file and line to a failure.
    const testing::ScopedTrace trace(row.where.file, row.where.line, row.name);
    EXPECT_EQ(kemvar::formatFixed(row.value, row.decimals, "."), row.expected);
}

// The names become part of the test names, so within a table they must be unique and hold only
// characters GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, FormatFixed, testing::ValuesIn(kFixedCases),
                         [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

TEST(FormatFixedSeparator, IsWrittenAsGiven)
{
    EXPECT_EQ(kemvar::formatFixed(2.5, 18, ","), "2,5");
    EXPECT_EQ(kemvar::formatFixed(2, 18, ","), "2,");
    EXPECT_EQ(kemvar::formatFixed(-0.25, 16, ","), "-0,25");
    EXPECT_EQ(kemvar::formatFixed(0, 12, ","), "0,");
    EXPECT_EQ(kemvar::formatFixed(1.5, 12, "\u066B"), "1\u066B5");
}

// Restores the numeric locale that a test changes.
class FormatFixedLocale : public testing::Test {
protected:
    // A null locale only queries. The result is copied because a later setlocale call may
    // overwrite the string it points to.
    void SetUp() override { saved_ = std::setlocale(LC_NUMERIC, nullptr); }
    // Also runs after a failed ASSERT or a skip, so later tests in the process don't inherit the
    // changed locale.
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(FormatFixedLocale, UsesPointOfCLocale)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(kemvar::formatFixed(2.5, 18), "2.5");
    EXPECT_EQ(kemvar::formatFixed(2, 18), "2.");
}

TEST_F(FormatFixedLocale, UsesCommaOfCommaLocale)
{
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
        // setlocale returns null and changes nothing when a name isn't installed, so the loop
        // stops with the first available locale already active.
        if ((found = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    }
    if (found == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(kemvar::formatFixed(2.5, 18), "2,5");
    EXPECT_EQ(kemvar::formatFixed(2, 18), "2,");
    // Reading and formatSigned know only the point.
    EXPECT_EQ(kemvar::readNumber("2,5"), 2);
    EXPECT_EQ(kemvar::formatSigned(2.5), " 2.5");
}

struct SignedCase {
    kemvar::test::Where where;
    const char* name;
    double value;
    std::string expected;
};

void PrintTo(const SignedCase& row, std::ostream* out)
{
    *out << row.name;
}

// A value without a minus sign gets a blank in its place, nan and inf included. Unlike
// formatFixed, whole numbers carry no point. The notation is chosen after rounding:
// 999999999999999.9 has exponent 14, but 15 digits turn it into 1E15, which is past the plain
// range.
const std::vector<SignedCase> kSignedCases = {
    {KEMVAR_ROW, "Two", 2, " 2"},
    {KEMVAR_ROW, "Zero", 0, " 0"},
    {KEMVAR_ROW, "NegativeZero", -0.0, " 0"},
    {KEMVAR_ROW, "MinusOne", -1, "-1"},
    {KEMVAR_ROW, "TwoAndAHalf", 2.5, " 2.5"},
    {KEMVAR_ROW, "NegativeBelowOne", -0.75, "-0.75"},
    {KEMVAR_ROW, "Third", 1.0 / 3, " 0.333333333333333"},
    {KEMVAR_ROW, "PointOnePlusPointTwo", 0.1 + 0.2, " 0.3"},
    {KEMVAR_ROW, "TieAtFifteenthDigit", 1 + 0x1p-15, " 1.00003051757813"},

    // Plain digits for exponents -5 to 14 of the rounded magnitude, else mantissa and
    // exponent.
    {KEMVAR_ROW, "SmallestPlain", 1e-5, " 0.00001"},
    {KEMVAR_ROW, "SmallPlain", 0.000012345, " 0.000012345"},
    // The double just below 1e-5: its exact exponent is -6, but it rounds up to 1e-5.
    {KEMVAR_ROW, "RoundsUpIntoPlain", 0x1.4f8b588e368f0p-17, " 0.00001"},
    {KEMVAR_ROW, "BelowPlain", 0.0000099999, " 9.9999E-6"},
    {KEMVAR_ROW, "SmallExponent", 1.5e-7, " 1.5E-7"},
    {KEMVAR_ROW, "LargestPlain", 999999999999999.0, " 999999999999999"},
    {KEMVAR_ROW, "TenToTheFourteen", 1e14, " 100000000000000"},
    // Fifteen nines and a fraction round up into exponent 15.
    {KEMVAR_ROW, "RoundsUpOutOfPlain", 999999999999999.9, " 1E15"},
    {KEMVAR_ROW, "TenToTheFifteen", 1e15, " 1E15"},
    {KEMVAR_ROW, "NegativeLarge", -2e20, "-2E20"},
    {KEMVAR_ROW, "TieInSixteenthDigit", 1000000000000005.0, " 1.00000000000001E15"},
    {KEMVAR_ROW, "EighteenDigits", -123456789012345678.0, "-1.23456789012346E17"},
    {KEMVAR_ROW, "LargestDouble", kMax, " 1.79769313486232E308"},
    {KEMVAR_ROW, "SmallestSubnormal", kSmallestSubnormal, " 4.94065645841247E-324"},

    {KEMVAR_ROW, "Infinity", kInf, " inf"},
    {KEMVAR_ROW, "NegativeInfinity", -kInf, "-inf"},
    {KEMVAR_ROW, "NotANumber", kNaN, " nan"},
};

class FormatSigned : public testing::TestWithParam<SignedCase> {};

TEST_P(FormatSigned, ReservesSignPosition)
{
    const SignedCase& row = GetParam();
    const testing::ScopedTrace trace(row.where.file, row.where.line, row.name);
    EXPECT_EQ(kemvar::formatSigned(row.value), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatSigned, testing::ValuesIn(kSignedCases),
                         [](const testing::TestParamInfo<SignedCase>& info) { return std::string(info.param.name); });

// Every text reads back to within half a unit of its last kept digit: random doubles of
// every magnitude, values with few binary digits (where ties live) and neighbours of
// powers of ten (where the count of digits changes).
TEST(ReadBack, TextsReadBackCloseToValue)
{
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937_64 random(20240601);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the exponents evenly, where a uniform range would yield mostly large
        // values. About 1 pattern in 1024 is an infinity or NaN and is dropped.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (int i = 0; i < 20000; ++i) {
        const int bits = 1 + static_cast<int>(random() % 53);
        // With bits from 1 to 53 the shift stays between 11 and 63, never the undefined 64, and
        // the result converts to double exactly. Setting the lowest bit rules out zero.
        const auto mantissa = static_cast<double>((random() >> (64 - bits)) | 1);
        // The cast comes before the subtraction, which would otherwise wrap around in unsigned
        // arithmetic. Exponents run from -80 to 39, so the scaling is exact.
        values.push_back(std::ldexp(mantissa, static_cast<int>(random() % 120) - 80));
    }
    for (int e = -30; e <= 30; ++e) {
        const double power = std::pow(10.0, e);
        // The neighbour below a power of ten can round up to one more digit, as 999.9999999999999
        // does to 1000.
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, kInf), -power});
    }
    values.push_back(kMax);
    values.push_back(kSmallestSubnormal);

    for (const double value : values) {
        for (const int decimals : {18, 16, 12}) {
            // The point is passed explicitly, since readNumber would stop at a locale's comma.
            const std::string text = kemvar::formatFixed(value, decimals, ".");
            // cutPower must get the same value and decimals as formatFixed, so that the tolerance
            // fits the place where this text was cut.
            ASSERT_TRUE(kemvar::readback::readsBackClose(value, kemvar::readNumber(text),
                                                         kemvar::readback::cutPower(value, decimals)))
                << std::hexfloat << value << " shown as «" << text << "»";
        }
        const std::string text = kemvar::formatSigned(value);
        // formatSigned has no count of decimals, so -1 stands in for it here.
        ASSERT_TRUE(kemvar::readback::readsBackClose(value, kemvar::readNumber(text),
                                                     kemvar::readback::cutPower(value, -1)))
            << std::hexfloat << value << " shown as «" << text << "»";
    }
}

} // namespace
