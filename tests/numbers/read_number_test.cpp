#include "numbers/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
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

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesNearestDouble)
{
    const ReadCase& row = GetParam();
    const double actual = kemvar::readNumber(row.text);
    // Bit for bit, so that the sign of a zero counts too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(row.expected))
        << "read " << hexFloat(actual) << ", expected " << hexFloat(row.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, testing::ValuesIn(kReadCases),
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
    };
    for (const std::string& text : texts) {
        const auto start = std::chrono::steady_clock::now();
        kemvar::readNumber(text);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LT(elapsed, std::chrono::seconds(1)) << text.substr(0, 20);
    }
}

} // namespace
