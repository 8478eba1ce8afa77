#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = 0x1.fffffffffffffp+1023;

struct ReadCase {
    const char* name;
    std::string text;
    double expected;
};

// Long texts would flood the failure output; the name says what the row is.
void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name << " (" << row.text.size() << " chars)";
}

std::string repeat(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string hexFloat(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// The half-way point between 1 and the next double, 1 + 2^-53, written out in full.
const std::string kHalfAfterOne = "1.00000000000000011102230246251565404236316680908203125";

const std::vector<ReadCase> kReadCases = {
    // No number at all.
    {"Empty", "", 0},
    {"OnlyBlanks", "   ", 0},
    {"Letters", "abc", 0},
    {"SignOnly", "-", 0},
    {"PointOnly", ".", 0},
    {"SignAndPoint", "-.", 0},
    {"Dollar", "$5", 0},
    {"TwoSigns", "+-5", 0},
    {"Infinity", "inf", 0},
    {"NotANumber", "nan", 0},

    // Blanks are dropped wherever they stand.
    {"BlanksBetweenDigits", " 1 2 ", 12},
    {"BlankAfterSign", "- 5", -5},
    {"TabsAndLineBreaks", "\t1\r\n2\n", 12},
    {"BlanksInExponent", "1 E - 3", 0.001},
    {"BlankAfterPoint", "1. 5", 1.5},

    // Signs, points, exponents.
    {"Plus", "+7", 7},
    {"LeadingPoint", ".5", 0.5},
    {"NegativeLeadingPoint", "-.5", -0.5},
    {"TrailingPoint", "5.", 5},
    {"ExponentWithPlus", "3E+6", 3e6},
    {"ExponentLowerCase", "3e-6", 3e-6},
    {"FractionWithExponent", "1.5E2", 150},
    {"ExponentD", "1D2", 100},
    {"ExponentLowerD", "2d-1", 0.2},
    {"ExponentWithoutDigits", "3E", 3},
    {"ExponentSignWithoutDigits", "3E+", 3},
    {"NegativeZero", "-0", -0.0},

    // Reading stops at the first character that cannot continue the number.
    {"TrailingLetters", "12abc", 12},
    {"SecondPoint", "1.5.2", 1.5},
    {"Comma", "1,5", 1},
    {"HexPrefixIsNotDecimal", "0x1F", 0},

    // Hexadecimal and octal whole numbers, never negative.
    {"Hex", "&H1F", 31},
    {"HexLowerCase", "&h10", 16},
    {"Octal", "&O17", 15},
    {"HexSixteenBitsDoNotWrap", "&HFFFF", 65535},
    {"HexSignBitOfSixteen", "&H8000", 32768},
    {"HexThirtyTwoBits", "&HFFFFFFFF", 4294967295.0},
    {"HexWithBlanks", "& h 1 f", 31},
    {"HexWithoutDigits", "&H", 0},
    {"HexStopsAtNonDigit", "&H1G", 1},
    {"OctalStopsAtEight", "&O178", 15},
    {"OctalWithoutDigits", "&O8", 0},
    {"UnknownRadix", "&X1", 0},
    {"SignBeforeHex", "-&H1", 0},
    // 2^53 + 1 lies half-way between two doubles: to even, down; 2^53 + 3: to even, up.
    {"HexHalfWayToEvenDown", "&H20000000000001", 0x1p53},
    {"HexHalfWayToEvenUp", "&H20000000000003", 0x1.0000000000002p53},
    // The same half-way digits with a 1 forty bits further down: above half-way, so up.
    {"HexDigitsFarBelowDecideRounding", "&H200000000000010000000001", 0x1.0000000000001p93},
    {"HexSixtyFourOnes", "&HFFFFFFFFFFFFFFFF", 0x1p64},
    {"HexLargestDouble", "&HFFFFFFFFFFFFF8" + std::string(242, '0'), kMax},
    {"HexJustBelowOverflowMidpoint", "&HFFFFFFFFFFFFFB" + std::string(242, 'F'), kMax},
    // Half-way between the largest double and 2^1024 rounds to even: to infinity.
    {"HexAtOverflowMidpoint", "&HFFFFFFFFFFFFFC" + std::string(242, '0'), kInf},
    {"OctalTwoToThe1023", "&O1" + std::string(341, '0'), 0x1p1023},
    {"OctalTwoToThe1024", "&O2" + std::string(341, '0'), kInf},
    {"HexThousandsOfLeadingZeros", "&H" + std::string(30000, '0') + "1F", 31},

    // Forms that input methods and pasted documents give read as their ASCII characters.
    {"WideDigit", "２", 2},
    {"WideMinus", "－３", -3},
    {"WidePlus", "＋７", 7},
    {"IdeographicFullStop", "１。５", 1.5},
    {"WidePointAndExponent", "１．５Ｅ－３", 0.0015},
    {"WideExponentD", "３Ｄ２", 300},
    {"WideHex", "＆Ｈ１Ｆ", 31},
    {"MixedWideHex", "&Ｈ1F", 31},
    {"WideOctalLowerCase", "＆ｏ１７", 15},
    {"WideLowerCaseHexDigits", "&Hｆｆ", 255},
    {"IdeographicSpaceBetweenDigits", "1\u30002", 12},
    {"IdeographicSpacesAround", "\u3000－\u3000５\u3000", -5},
    {"MinusSign", "−5", -5},
    {"MinusSignInExponent", "1E−3", 0.001},
    {"PlusThenMinusSign", "+−5", 0},
    {"WideZeroKeepsSign", "－０", -0.0},
    {"WideDigitsAfterAscii", "1２.５", 12.5},
    {"WideComma", "１，５", 1},
    {"WideTrailingLetters", "１２ａｂｃ", 12},
    {"HanCharacterFirst", "中３", 0},
    {"CircledDigit", "①", 0},
    {"HanCharacterEndsNumber", "3中4", 3},
    // Last of the full-width range (U+FF5E, the wide tilde) and just past it (U+FF5F).
    {"WideTildeEndsNumber", "5～6", 5},
    {"PastWideRangeEndsNumber", "5\uFF5F6", 5},
    // A cut-off wide form (its first two bytes) is no character at all.
    {"TruncatedWideDigit", "5\xEF\xBC", 5},
    {"WideDigitsInMaxLengthBox", "０．" + repeat("３", 32765), 0x1.5555555555555p-2},

    // Doubles at the edges of the range.
    {"LargestDouble", "1.7976931348623157E308", kMax},
    // Still below the midpoint between the largest double and 2^1024.
    {"BelowOverflowMidpoint", "1.7976931348623158E308", kMax},
    {"AboveOverflowMidpoint", "1.7976931348623159E308", kInf},
    {"Overflow", "1E400", kInf},
    {"NegativeOverflow", "-1E400", -kInf},
    {"Underflow", "1E-400", 0},
    {"NegativeUnderflow", "-1E-400", -0.0},
    {"SmallestNormal", "2.2250738585072014E-308", 0x1p-1022},
    // The largest subnormal, where a reader that refines its guess step by step can loop.
    {"LargestSubnormal", "2.2250738585072011E-308", 0x0.fffffffffffffp-1022},
    {"SmallestSubnormal", "4.9406564584124654E-324", 0x0.0000000000001p-1022},
    // Just above and just below half the smallest subnormal: up to it, or down to zero.
    {"AboveHalfSmallestSubnormal", "2.4703282292062328E-324", 0x0.0000000000001p-1022},
    {"BelowHalfSmallestSubnormal", "2.4703282292062327E-324", 0},
    {"OneTenth", "0.1", 0x1.999999999999ap-4},
    // 2^53 + 1, half-way: to even.
    {"DecimalHalfWayToEven", "9007199254740993", 0x1p53},
    {"HalfWayAfterOne", kHalfAfterOne, 1},

    // Long texts: exponents of any length, long runs of digits.
    {"ExponentWithLeadingZeros", "1E000000000000000000005", 1e5},
    {"HugeNegativeExponent", "1E-99999999999999999999", 0},
    {"HugePositiveExponent", "1E99999999999999999999", kInf},
    {"ExponentScalesLongFraction", "0." + std::string(399, '0') + "1E400", 1},
    {"ThousandsOfLeadingZeros", "0." + std::string(4999, '0') + "15E5000", 1.5},
    {"ThousandsOfTrailingZeros", "1" + std::string(5000, '0') + "E-5000", 1},
    {"BlanksFillMaxLengthBox", std::string(16380, ' ') + "3E+6" + std::string(16383, ' '), 3e6},
    {"ThirdInMaxLengthBox", "0." + std::string(32765, '3'), 0x1.5555555555555p-2},
    {"HexInMaxLengthBox", "&H" + std::string(32765, 'F'), kInf},
    {"DigitsAndBlanksInMaxLengthBox", "0." + repeat(" 0", 16378) + "1E16379  ", 1},
    // A non-zero digit 100,000 places after the half-way point after 1 decides: up.
    {"FarDigitAboveHalfWay", kHalfAfterOne + std::string(100'000, '0') + "1", 0x1.0000000000001p0},
    {"FarDigitAboveHalfWayAfterBlank", " " + kHalfAfterOne + std::string(100'000, '0') + "1", 0x1.0000000000001p0},
    {"FarDigitsBelowHalfWay",
     "1.000000000000000111022302462515654042363166809082031249" + std::string(100'000, '9'), 1},
};

// A zero denominator reads as NaN, which the solvers refuse.
constexpr double kZeroDenominator = std::numeric_limits<double>::quiet_NaN();

// The denominator's digits after 1/, 800 of them then more: past what a walk keeps.
const std::string kLongThree = "3." + std::string(900, '0') + "1";

const std::vector<ReadCase> kFractionCases = {
    {"Half", "1/2", 0.5},
    {"NegativeNumerator", "-1/2", -0.5},
    {"NegativeDenominator", "1/-2", -0.5},
    {"BothNegative", "-1/-2", 0.5},
    {"PlusDenominator", "1/+2", 0.5},
    {"Third", "1/3", 0x1.5555555555555p-2},
    {"DecimalNumerator", "0.5/2", 0.25},
    {"ExponentNumerator", "1E3/4", 250},
    {"DecimalDenominator", "3/1.5", 2},
    {"WideFraction", "１／２", 0.5},
    {"BlanksAroundSlash", "1 / 2", 0.5},
    {"DivisionSign", "1÷2", 0.5},
    {"WideDenominatorAfterAscii", "1/２", 0.5},
    {"WideMinusInDenominator", "1/－2", -0.5},
    {"WideExponentSignInDenominator", "1/2E＋3", 0x1.0624dd2f1a9fcp-11},
    {"NothingAfterSlash", "1/", 1},
    {"LetterAfterSlash", "1/x", 1},
    {"SignOnlyAfterSlash", "1/-", 1},
    {"PointOnlyAfterSlash", "1/.", 1},
    {"TwoSlashes", "1//2", 1},
    {"HexAfterSlash", "1/&H2", 1},
    {"NoNumerator", "/2", 0},
    {"SignOnlyNumerator", "-/2", 0},
    {"HexTakesNoFraction", "&H10/2", 16},
    {"OctalTakesNoFraction", "&O10/2", 8},
    {"SecondSlashEndsNumber", "1/2/3", 0.5},
    {"LettersEndDenominator", "1/2abc", 0.5},
    {"DenominatorExponent", "1/2E1", 0.05},
    {"DenominatorExponentWithoutDigits", "1/2E", 0.5},
    // "3E" reads as 3, so the slash after the letter follows no number.
    {"SlashAfterExponentLetter", "1E/2", 1},
    {"SlashAfterExponentSign", "1E+/2", 1},
    {"SlashAfterPoint", "5./2", 2.5},
    {"SecondPointEndsNumerator", "1.5.2/3", 1.5},
    // Blanks go first, so a mixed number reads as one fraction.
    {"MixedNumberIsOneFraction", "3 1/2", 15.5},
    {"ZeroNumerator", "0/5", 0},
    {"NegativeZeroNumerator", "-0/5", -0.0},
    {"ZeroOverNegative", "0/-5", -0.0},
    {"ZeroDenominator", "1/0", kZeroDenominator},
    {"ZeroOverZero", "0/0", kZeroDenominator},
    {"DecimalZeroDenominator", "3/0.0", kZeroDenominator},
    {"NegativeZeroDenominator", "-1/-0E5", kZeroDenominator},
    {"WideZeroDenominator", "１／０", kZeroDenominator},
    // One rounding of the exact quotient: 1/3 of 3 * (1 + 2^-53) is exactly the half-way
    // point after 1, which goes to even; a little more goes up.
    {"QuotientHalfWayToEven", "3.00000000000000033306690738754696212708950042724609375/3", 1},
    {"QuotientJustAboveHalfWay", "3.000000000000000333066907387546962127089500427246093751/3", 0x1.0000000000001p0},
    {"QuotientOverflows", "1E300/1E-300", kInf},
    {"NegativeQuotientOverflows", "-1E300/1E-300", -kInf},
    {"QuotientUnderflows", "1E-300/1E300", 0},
    {"OverflowingPartsGiveFiniteQuotient", "1E400/1E399", 10},
    {"UnderflowingPartsGiveFiniteQuotient", "1E-400/4E-400", 0.25},
    {"QuotientIsLargestDouble", "1.7976931348623157E308/1", kMax},
    {"QuotientIsSmallestSubnormal", "1/2.0240225330731E323", 0x0.0000000000001p-1022},
    // 2^1075 is 4.0480450661462123...E323: just either side of half the smallest subnormal.
    {"QuotientAboveHalfSmallestSubnormal", "1/4.048045066146212E323", 0x0.0000000000001p-1022},
    {"QuotientBelowHalfSmallestSubnormal", "1/4.048045066146213E323", 0},
    // The digit far past the 800th makes the denominator larger than 3, the quotient
    // smaller than 1/3: here that still rounds to the same double, unlike the next row.
    {"LongDenominator", "1/" + kLongThree, 0x1.5555555555555p-2},
    // Three times the half-way point after 1 + 2^-52, which would go to even, up, over a
    // denominator just above 3: below half-way, so down.
    {"LongDenominatorDecidesTie", "3.00000000000000099920072216264088638126850128173828125/" + kLongThree, 0x1.0000000000001p0},
    {"LongNumeratorDecidesTie", "3.00000000000000033306690738754696212708950042724609375" + std::string(900, '0') + "1/3", 0x1.0000000000001p0},
    {"FractionInMaxLengthBox", "0." + std::string(16380, '3') + "/0." + std::string(16381, '9'), 0x1.5555555555555p-2},
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesNearestDouble)
{
    const ReadCase& row = GetParam();
    const double actual = kemvar::readNumber(row.text);
    if (std::isnan(row.expected)) {
        EXPECT_TRUE(std::isnan(actual)) << "read " << hexFloat(actual);
        return;
    }
    // Bit for bit, so that the sign of a zero counts too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(row.expected))
        << "read " << hexFloat(actual) << ", expected " << hexFloat(row.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Fractions, ReadNumber, testing::ValuesIn(kFractionCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// A reader that went back over the text would take hours here.
TEST(ReadNumberTime, IsLinearInTextLength)
{
    const std::vector<std::string> texts = {
        std::string(2'000'000, '7'),
        "0." + repeat(" 0", 1'000'000) + "1",
        "&H" + std::string(2'000'000, 'F'),
        "1" + std::string(2'000'000, '0') + "E-2000000",
        "０．" + repeat("\u3000０", 1'000'000) + "１",
        "1/" + std::string(1'000'000, '7'),
        std::string(1'000'000, '7') + "E-1000000/0." + std::string(1'000'000, '3'),
    };
    for (const std::string& text : texts) {
        const auto start = std::chrono::steady_clock::now();
        kemvar::readNumber(text);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LT(elapsed, std::chrono::seconds(1)) << text.substr(0, 20);
    }
}

} // namespace
