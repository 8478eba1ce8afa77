#include "numbers/numbers.h"

#include "support/row.h"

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
    kemvar::test::Where where;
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
    {KEMVAR_ROW, "Empty", "", 0},
    {KEMVAR_ROW, "OnlyBlanks", "   ", 0},
    {KEMVAR_ROW, "Letters", "abc", 0},
    {KEMVAR_ROW, "SignOnly", "-", 0},
    {KEMVAR_ROW, "PointOnly", ".", 0},
    {KEMVAR_ROW, "SignAndPoint", "-.", 0},
    {KEMVAR_ROW, "Dollar", "$5", 0},
    {KEMVAR_ROW, "TwoSigns", "+-5", 0},
    {KEMVAR_ROW, "Infinity", "inf", 0},
    {KEMVAR_ROW, "NotANumber", "nan", 0},

    // Blanks are dropped wherever they stand.
    {KEMVAR_ROW, "BlanksBetweenDigits", " 1 2 ", 12},
    {KEMVAR_ROW, "BlankAfterSign", "- 5", -5},
    {KEMVAR_ROW, "TabsAndLineBreaks", "\t1\r\n2\n", 12},
    {KEMVAR_ROW, "BlanksInExponent", "1 E - 3", 0.001},
    {KEMVAR_ROW, "BlankAfterPoint", "1. 5", 1.5},
    {KEMVAR_ROW, "BlanksAroundNumber", "\t+2.5E3 \r\n", 2500},
    {KEMVAR_ROW, "BlankBeforeExponent", " 5 E3", 5000},
    {KEMVAR_ROW, "BlankBeforeWideDigit", "5 ５", 55},
    {KEMVAR_ROW, "BlankBeforeSlash", " 5 /2 ", 2.5},
    {KEMVAR_ROW, "BlanksAroundOutOfRange", " -1E400 ", -kInf},

    // Signs, points, exponents.
    {KEMVAR_ROW, "Plus", "+7", 7},
    {KEMVAR_ROW, "LeadingPoint", ".5", 0.5},
    {KEMVAR_ROW, "NegativeLeadingPoint", "-.5", -0.5},
    {KEMVAR_ROW, "TrailingPoint", "5.", 5},
    {KEMVAR_ROW, "ExponentWithPlus", "3E+6", 3e6},
    {KEMVAR_ROW, "ExponentLowerCase", "3e-6", 3e-6},
    {KEMVAR_ROW, "FractionWithExponent", "1.5E2", 150},
    {KEMVAR_ROW, "ExponentD", "1D2", 100},
    {KEMVAR_ROW, "ExponentLowerD", "2d-1", 0.2},
    {KEMVAR_ROW, "ExponentWithoutDigits", "3E", 3},
    {KEMVAR_ROW, "ExponentSignWithoutDigits", "3E+", 3},
    {KEMVAR_ROW, "NegativeZero", "-0", -0.0},

    // Reading stops at the first character that cannot continue the number.
    {KEMVAR_ROW, "TrailingLetters", "12abc", 12},
    {KEMVAR_ROW, "SecondPoint", "1.5.2", 1.5},
    {KEMVAR_ROW, "Comma", "1,5", 1},
    {KEMVAR_ROW, "HexPrefixIsNotDecimal", "0x1F", 0},

    // Hexadecimal and octal whole numbers, never negative.
    {KEMVAR_ROW, "Hex", "&H1F", 31},
    {KEMVAR_ROW, "HexLowerCase", "&h10", 16},
    {KEMVAR_ROW, "Octal", "&O17", 15},
    {KEMVAR_ROW, "HexSixteenBitsDoNotWrap", "&HFFFF", 65535},
    {KEMVAR_ROW, "HexSignBitOfSixteen", "&H8000", 32768},
    {KEMVAR_ROW, "HexThirtyTwoBits", "&HFFFFFFFF", 4294967295.0},
    {KEMVAR_ROW, "HexWithBlanks", "& h 1 f", 31},
    {KEMVAR_ROW, "HexWithoutDigits", "&H", 0},
    {KEMVAR_ROW, "HexStopsAtNonDigit", "&H1G", 1},
    {KEMVAR_ROW, "OctalStopsAtEight", "&O178", 15},
    {KEMVAR_ROW, "OctalWithoutDigits", "&O8", 0},
    {KEMVAR_ROW, "UnknownRadix", "&X1", 0},
    {KEMVAR_ROW, "SignBeforeHex", "-&H1", 0},
    // 2^53 + 1 lies half-way between two doubles: to even, down; 2^53 + 3: to even, up.
    {KEMVAR_ROW, "HexHalfWayToEvenDown", "&H20000000000001", 0x1p53},
    {KEMVAR_ROW, "HexHalfWayToEvenUp", "&H20000000000003", 0x1.0000000000002p53},
    // The same half-way digits with a 1 forty bits further down: above half-way, so up.
    {KEMVAR_ROW, "HexDigitsFarBelowDecideRounding", "&H200000000000010000000001", 0x1.0000000000001p93},
    {KEMVAR_ROW, "HexSixtyFourOnes", "&HFFFFFFFFFFFFFFFF", 0x1p64},
    {KEMVAR_ROW, "HexLargestDouble", "&HFFFFFFFFFFFFF8" + std::string(242, '0'), kMax},
    {KEMVAR_ROW, "HexJustBelowOverflowMidpoint", "&HFFFFFFFFFFFFFB" + std::string(242, 'F'), kMax},
    // Half-way between the largest double and 2^1024 rounds to even: to infinity.
    {KEMVAR_ROW, "HexAtOverflowMidpoint", "&HFFFFFFFFFFFFFC" + std::string(242, '0'), kInf},
    {KEMVAR_ROW, "OctalTwoToThe1023", "&O1" + std::string(341, '0'), 0x1p1023},
    {KEMVAR_ROW, "OctalTwoToThe1024", "&O2" + std::string(341, '0'), kInf},
    {KEMVAR_ROW, "HexThousandsOfLeadingZeros", "&H" + std::string(30000, '0') + "1F", 31},

    // Forms that input methods and pasted documents give read as their ASCII characters.
    {KEMVAR_ROW, "WideDigit", "２", 2},
    {KEMVAR_ROW, "WideMinus", "－３", -3},
    {KEMVAR_ROW, "WidePlus", "＋７", 7},
    {KEMVAR_ROW, "IdeographicFullStop", "１。５", 1.5},
    {KEMVAR_ROW, "WidePointAndExponent", "１．５Ｅ－３", 0.0015},
    {KEMVAR_ROW, "WideExponentD", "３Ｄ２", 300},
    {KEMVAR_ROW, "WideHex", "＆Ｈ１Ｆ", 31},
    {KEMVAR_ROW, "MixedWideHex", "&Ｈ1F", 31},
    {KEMVAR_ROW, "WideOctalLowerCase", "＆ｏ１７", 15},
    {KEMVAR_ROW, "WideLowerCaseHexDigits", "&Hｆｆ", 255},
    {KEMVAR_ROW, "IdeographicSpaceBetweenDigits", "1\u30002", 12},
    {KEMVAR_ROW, "IdeographicSpacesAround", "\u3000－\u3000５\u3000", -5},
    {KEMVAR_ROW, "MinusSign", "−5", -5},
    {KEMVAR_ROW, "MinusSignInExponent", "1E−3", 0.001},
    {KEMVAR_ROW, "PlusThenMinusSign", "+−5", 0},
    {KEMVAR_ROW, "WideZeroKeepsSign", "－０", -0.0},
    {KEMVAR_ROW, "WideDigitsAfterAscii", "1２.５", 12.5},
    {KEMVAR_ROW, "WideComma", "１，５", 1},
    {KEMVAR_ROW, "WideTrailingLetters", "１２ａｂｃ", 12},
    {KEMVAR_ROW, "HanCharacterFirst", "中３", 0},
    {KEMVAR_ROW, "CircledDigit", "①", 0},
    {KEMVAR_ROW, "HanCharacterEndsNumber", "3中4", 3},
    // Last of the full-width range (U+FF5E, the wide tilde) and just past it (U+FF5F).
    {KEMVAR_ROW, "WideTildeEndsNumber", "5～6", 5},
    {KEMVAR_ROW, "PastWideRangeEndsNumber", "5\uFF5F6", 5},
    // A cut-off wide form (its first two bytes) is no character at all.
    {KEMVAR_ROW, "TruncatedWideDigit", "5\xEF\xBC", 5},
    {KEMVAR_ROW, "WideDigitsInMaxLengthBox", "０．" + repeat("３", 32765), 0x1.5555555555555p-2},

    // What text pasted from web pages and word processors brings.
    {KEMVAR_ROW, "NoBreakSpaceFirst", "\u00A05", 5},
    {KEMVAR_ROW, "NoBreakSpaceGroupsThousands", "1\u00A0000", 1000},
    {KEMVAR_ROW, "NarrowNoBreakSpaceGroupsThousands", "-1\u202F000\u202F000", -1e6},
    {KEMVAR_ROW, "ThinSpaceBeforeExponent", "1.5\u2009E3", 1500},
    {KEMVAR_ROW, "ZeroWidthSpaceFirst", "\u200B5", 5},
    {KEMVAR_ROW, "LeftToRightMarkFirst", "\u200E5", 5},
    {KEMVAR_ROW, "RightToLeftMarkBeforeMinus", "\u200F-5", -5},
    {KEMVAR_ROW, "IsolateAroundNumber", "\u2067-2.5\u2069", -2.5},
    {KEMVAR_ROW, "ByteOrderMarkFirst", "\uFEFF12", 12},
    {KEMVAR_ROW, "SoftHyphenInDigits", "1\u00AD5", 15},
    {KEMVAR_ROW, "WordJoinerInFraction", "1\u2060/\u20602", 0.5},
    {KEMVAR_ROW, "FormatCharacterAfterAmpersand", "&\u200DH1F", 31},
    {KEMVAR_ROW, "TagPastBasicPlane", "\U000E00415", 5},
    {KEMVAR_ROW, "EnDashFirst", "\u20135", -5},
    {KEMVAR_ROW, "SmallHyphenMinusFirst", "\uFE635", -5},
    {KEMVAR_ROW, "HyphenInExponent", "1E\u20103", 0.001},
    {KEMVAR_ROW, "EmDashInDenominator", "1/\u20144", -0.25},
    {KEMVAR_ROW, "PlusThenEnDash", "+\u20135", 0},
    {KEMVAR_ROW, "MarksAroundEveryCharacter", "\u200F\u2212\u200F1\u00A0\u200B2\u3002\u200E5\u200F", -12.5},
    // Near them but neither a blank, a dash nor a format character: the number ends.
    {KEMVAR_ROW, "LineSeparatorEndsNumber", "5\u20286", 5},
    {KEMVAR_ROW, "SmallEmDashIsNoMinus", "\uFE585", 0},
    {KEMVAR_ROW, "UnassignedBetweenJoinersEndsNumber", "5\u20656", 5},
    // Bytes that are not UTF-8 are no character at all, even where they would decode to one.
    {KEMVAR_ROW, "OverlongNoBreakSpace", "5\xE0\x82\xA0" "6", 5},
    {KEMVAR_ROW, "CutOffNoBreakSpace", "5\xC2", 5},
    {KEMVAR_ROW, "CutOffZeroWidthSpace", "5\xE2\x80", 5},
    {KEMVAR_ROW, "StrayContinuationByte", "5\xA0" "6", 5},

    // Doubles at the edges of the range.
    {KEMVAR_ROW, "LargestDouble", "1.7976931348623157E308", kMax},
    // Still below the midpoint between the largest double and 2^1024.
    {KEMVAR_ROW, "BelowOverflowMidpoint", "1.7976931348623158E308", kMax},
    {KEMVAR_ROW, "AboveOverflowMidpoint", "1.7976931348623159E308", kInf},
    {KEMVAR_ROW, "Overflow", "1E400", kInf},
    {KEMVAR_ROW, "NegativeOverflow", "-1E400", -kInf},
    {KEMVAR_ROW, "Underflow", "1E-400", 0},
    {KEMVAR_ROW, "NegativeUnderflow", "-1E-400", -0.0},
    {KEMVAR_ROW, "SmallestNormal", "2.2250738585072014E-308", 0x1p-1022},
    // The largest subnormal, where a reader that refines its guess step by step can loop.
    {KEMVAR_ROW, "LargestSubnormal", "2.2250738585072011E-308", 0x0.fffffffffffffp-1022},
    {KEMVAR_ROW, "SmallestSubnormal", "4.9406564584124654E-324", 0x0.0000000000001p-1022},
    // Just above and just below half the smallest subnormal: up to it, or down to zero.
    {KEMVAR_ROW, "AboveHalfSmallestSubnormal", "2.4703282292062328E-324", 0x0.0000000000001p-1022},
    {KEMVAR_ROW, "BelowHalfSmallestSubnormal", "2.4703282292062327E-324", 0},
    {KEMVAR_ROW, "OneTenth", "0.1", 0x1.999999999999ap-4},
    // 2^53 + 1, half-way: to even.
    {KEMVAR_ROW, "DecimalHalfWayToEven", "9007199254740993", 0x1p53},
    {KEMVAR_ROW, "HalfWayAfterOne", kHalfAfterOne, 1},

    // Long texts: exponents of any length, long runs of digits.
    {KEMVAR_ROW, "ExponentWithLeadingZeros", "1E000000000000000000005", 1e5},
    {KEMVAR_ROW, "HugeNegativeExponent", "1E-99999999999999999999", 0},
    {KEMVAR_ROW, "HugePositiveExponent", "1E99999999999999999999", kInf},
    {KEMVAR_ROW, "ExponentScalesLongFraction", "0." + std::string(399, '0') + "1E400", 1},
    {KEMVAR_ROW, "ThousandsOfLeadingZeros", "0." + std::string(4999, '0') + "15E5000", 1.5},
    {KEMVAR_ROW, "ThousandsOfTrailingZeros", "1" + std::string(5000, '0') + "E-5000", 1},
    {KEMVAR_ROW, "BlanksFillMaxLengthBox", std::string(16380, ' ') + "3E+6" + std::string(16383, ' '), 3e6},
    {KEMVAR_ROW, "ThirdInMaxLengthBox", "0." + std::string(32765, '3'), 0x1.5555555555555p-2},
    {KEMVAR_ROW, "HexInMaxLengthBox", "&H" + std::string(32765, 'F'), kInf},
    {KEMVAR_ROW, "DigitsAndBlanksInMaxLengthBox", "0." + repeat(" 0", 16378) + "1E16379  ", 1},
    // A non-zero digit 100,000 places after the half-way point after 1 decides: up.
    {KEMVAR_ROW, "FarDigitAboveHalfWay", kHalfAfterOne + std::string(100'000, '0') + "1", 0x1.0000000000001p0},
    {KEMVAR_ROW, "FarDigitAboveHalfWayAfterBlank", " " + kHalfAfterOne + std::string(100'000, '0') + "1", 0x1.0000000000001p0},
    {KEMVAR_ROW, "FarDigitsBelowHalfWay",
     "1.000000000000000111022302462515654042363166809082031249" + std::string(100'000, '9'), 1},
};

// A zero denominator reads as NaN, which the solvers refuse.
constexpr double kZeroDenominator = std::numeric_limits<double>::quiet_NaN();

// The denominator's digits after 1/, 800 of them then more: past what a walk keeps.
const std::string kLongThree = "3." + std::string(900, '0') + "1";

const std::vector<ReadCase> kFractionCases = {
    {KEMVAR_ROW, "Half", "1/2", 0.5},
    {KEMVAR_ROW, "NegativeNumerator", "-1/2", -0.5},
    {KEMVAR_ROW, "NegativeDenominator", "1/-2", -0.5},
    {KEMVAR_ROW, "BothNegative", "-1/-2", 0.5},
    {KEMVAR_ROW, "PlusDenominator", "1/+2", 0.5},
    {KEMVAR_ROW, "Third", "1/3", 0x1.5555555555555p-2},
    {KEMVAR_ROW, "DecimalNumerator", "0.5/2", 0.25},
    {KEMVAR_ROW, "ExponentNumerator", "1E3/4", 250},
    {KEMVAR_ROW, "DecimalDenominator", "3/1.5", 2},
    {KEMVAR_ROW, "WideFraction", "１／２", 0.5},
    {KEMVAR_ROW, "BlanksAroundSlash", "1 / 2", 0.5},
    {KEMVAR_ROW, "DivisionSign", "1÷2", 0.5},
    {KEMVAR_ROW, "WideDenominatorAfterAscii", "1/２", 0.5},
    {KEMVAR_ROW, "WideMinusInDenominator", "1/－2", -0.5},
    {KEMVAR_ROW, "WideExponentSignInDenominator", "1/2E＋3", 0x1.0624dd2f1a9fcp-11},
    {KEMVAR_ROW, "NothingAfterSlash", "1/", 1},
    {KEMVAR_ROW, "LetterAfterSlash", "1/x", 1},
    {KEMVAR_ROW, "SignOnlyAfterSlash", "1/-", 1},
    {KEMVAR_ROW, "PointOnlyAfterSlash", "1/.", 1},
    {KEMVAR_ROW, "TwoSlashes", "1//2", 1},
    {KEMVAR_ROW, "HexAfterSlash", "1/&H2", 1},
    {KEMVAR_ROW, "NoNumerator", "/2", 0},
    {KEMVAR_ROW, "SignOnlyNumerator", "-/2", 0},
    {KEMVAR_ROW, "HexTakesNoFraction", "&H10/2", 16},
    {KEMVAR_ROW, "OctalTakesNoFraction", "&O10/2", 8},
    {KEMVAR_ROW, "SecondSlashEndsNumber", "1/2/3", 0.5},
    {KEMVAR_ROW, "LettersEndDenominator", "1/2abc", 0.5},
    {KEMVAR_ROW, "DenominatorExponent", "1/2E1", 0.05},
    {KEMVAR_ROW, "DenominatorExponentWithoutDigits", "1/2E", 0.5},
    // "3E" reads as 3, so the slash after the letter follows no number.
    {KEMVAR_ROW, "SlashAfterExponentLetter", "1E/2", 1},
    {KEMVAR_ROW, "SlashAfterExponentSign", "1E+/2", 1},
    {KEMVAR_ROW, "SlashAfterPoint", "5./2", 2.5},
    {KEMVAR_ROW, "SecondPointEndsNumerator", "1.5.2/3", 1.5},
    // Blanks go first, so a mixed number reads as one fraction.
    {KEMVAR_ROW, "MixedNumberIsOneFraction", "3 1/2", 15.5},
    {KEMVAR_ROW, "ZeroNumerator", "0/5", 0},
    {KEMVAR_ROW, "NegativeZeroNumerator", "-0/5", -0.0},
    {KEMVAR_ROW, "ZeroOverNegative", "0/-5", -0.0},
    {KEMVAR_ROW, "ZeroDenominator", "1/0", kZeroDenominator},
    {KEMVAR_ROW, "ZeroOverZero", "0/0", kZeroDenominator},
    {KEMVAR_ROW, "DecimalZeroDenominator", "3/0.0", kZeroDenominator},
    {KEMVAR_ROW, "NegativeZeroDenominator", "-1/-0E5", kZeroDenominator},
    {KEMVAR_ROW, "WideZeroDenominator", "１／０", kZeroDenominator},
    // One rounding of the exact quotient: 1/3 of 3 * (1 + 2^-53) is exactly the half-way
    // point after 1, which goes to even; a little more goes up.
    {KEMVAR_ROW, "QuotientHalfWayToEven", "3.00000000000000033306690738754696212708950042724609375/3", 1},
    {KEMVAR_ROW, "QuotientJustAboveHalfWay", "3.000000000000000333066907387546962127089500427246093751/3", 0x1.0000000000001p0},
    {KEMVAR_ROW, "QuotientOverflows", "1E300/1E-300", kInf},
    {KEMVAR_ROW, "NegativeQuotientOverflows", "-1E300/1E-300", -kInf},
    {KEMVAR_ROW, "QuotientUnderflows", "1E-300/1E300", 0},
    {KEMVAR_ROW, "OverflowingPartsGiveFiniteQuotient", "1E400/1E399", 10},
    {KEMVAR_ROW, "UnderflowingPartsGiveFiniteQuotient", "1E-400/4E-400", 0.25},
    {KEMVAR_ROW, "QuotientIsLargestDouble", "1.7976931348623157E308/1", kMax},
    // The quotient overflows from 1.797693134862315807937...E308 on, half-way past the largest.
    {KEMVAR_ROW, "QuotientJustBelowOverflow", "1.797693134862315807E308/1", kMax},
    {KEMVAR_ROW, "QuotientJustAboveOverflow", "1.797693134862315808E308/1", kInf},
    {KEMVAR_ROW, "QuotientPastLargest", "-2E308/1", -kInf},
    {KEMVAR_ROW, "QuotientIsSmallestSubnormal", "1/2.0240225330731E323", 0x0.0000000000001p-1022},
    // 2^1075 is 4.0480450661462123...E323: just either side of half the smallest subnormal.
    {KEMVAR_ROW, "QuotientAboveHalfSmallestSubnormal", "1/4.048045066146212E323", 0x0.0000000000001p-1022},
    {KEMVAR_ROW, "QuotientBelowHalfSmallestSubnormal", "1/4.048045066146213E323", 0},
    // The digit far past the 800th makes the denominator larger than 3, the quotient
    // smaller than 1/3: here that still rounds to the same double, unlike the next row.
    {KEMVAR_ROW, "LongDenominator", "1/" + kLongThree, 0x1.5555555555555p-2},
    // Three times the half-way point after 1 + 2^-52, which would go to even, up, over a
    // denominator just above 3: below half-way, so down.
    {KEMVAR_ROW, "LongDenominatorDecidesTie", "3.00000000000000099920072216264088638126850128173828125/" + kLongThree, 0x1.0000000000001p0},
    {KEMVAR_ROW, "LongNumeratorDecidesTie", "3.00000000000000033306690738754696212708950042724609375" + std::string(900, '0') + "1/3", 0x1.0000000000001p0},
    {KEMVAR_ROW, "FractionInMaxLengthBox", "0." + std::string(16380, '3') + "/0." + std::string(16381, '9'), 0x1.5555555555555p-2},
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, GivesNearestDouble)
{
    const ReadCase& row = GetParam();
    const testing::ScopedTrace trace(row.where.file, row.where.line, row.name);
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

// The text up to readEnd holds the whole number: it reads the same, and reads wholly.
TEST_P(ReadNumber, ReadsTheSameUpToReadEnd)
{
    const ReadCase& row = GetParam();
    const testing::ScopedTrace trace(row.where.file, row.where.line, row.name);
    const std::size_t end = kemvar::readEnd(row.text);
    ASSERT_LE(end, row.text.size());
    const std::string used = row.text.substr(0, end);
    const double whole = kemvar::readNumber(row.text);
    const double part = kemvar::readNumber(used);
    if (std::isnan(whole))
        EXPECT_TRUE(std::isnan(part));
    else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(part), std::bit_cast<std::uint64_t>(whole)) << "read " << hexFloat(part);
    EXPECT_TRUE(kemvar::readsWhole(used));
    EXPECT_EQ(kemvar::readEnd(used), end);
}

struct EndCase {
    kemvar::test::Where where;
    std::string text;
    std::size_t end;
    bool whole;
};

TEST(ReadEnd, IsWhereTheNumberEnds)
{
    const EndCase rows[] = {
        {KEMVAR_ROW, "", 0, true},
        {KEMVAR_ROW, " \t ", 0, true},
        {KEMVAR_ROW, "abc", 0, false},
        {KEMVAR_ROW, "-", 0, false},
        {KEMVAR_ROW, ".", 0, false},
        {KEMVAR_ROW, "&H", 0, false},
        {KEMVAR_ROW, "-&H1", 0, false},
        {KEMVAR_ROW, " 1 2 ", 4, true},
        {KEMVAR_ROW, "-0", 2, true},
        {KEMVAR_ROW, "5.", 2, true},
        {KEMVAR_ROW, "5 . x", 3, false},
        {KEMVAR_ROW, "12abc", 2, false},
        {KEMVAR_ROW, "1,5", 1, false},
        {KEMVAR_ROW, "0x1F", 1, false},
        {KEMVAR_ROW, "2\u221A3", 1, false},
        {KEMVAR_ROW, "1.5.2", 3, false},
        {KEMVAR_ROW, "3E", 1, false},
        {KEMVAR_ROW, "3E+", 1, false},
        {KEMVAR_ROW, "3E+6 ", 4, true},
        {KEMVAR_ROW, "1 E - 3x", 7, false},
        {KEMVAR_ROW, "&H1G", 3, false},
        {KEMVAR_ROW, "& h 1 f ", 7, true},
        {KEMVAR_ROW, "1/2 ", 3, true},
        {KEMVAR_ROW, "1/", 1, false},
        {KEMVAR_ROW, "1 / x", 1, false},
        {KEMVAR_ROW, "1/2/3", 3, false},
        {KEMVAR_ROW, "1E/2", 1, false},
        {KEMVAR_ROW, "3 1/2", 5, true},
        {KEMVAR_ROW, "1/0", 3, true},
        // Offsets count bytes of the text as typed, three for each wide form.
        {KEMVAR_ROW, "\uFF11\uFF0C\uFF15", 3, false},
        {KEMVAR_ROW, "\uFF11\uFF12\uFF41\uFF42", 6, false},
        {KEMVAR_ROW, "\u3000\uFF0D\u3000\uFF15\u3000", 12, true},
        {KEMVAR_ROW, "1\u00F72", 4, true},
        {KEMVAR_ROW, "1/\uFF12x", 5, false},
        {KEMVAR_ROW, "12\u3002\uFF15\u4E2D", 8, false},
        {KEMVAR_ROW, "5\xEF\xBC", 1, false},
    };
    for (const EndCase& row : rows) {
        const testing::ScopedTrace trace(row.where.file, row.where.line, row.text);
        EXPECT_EQ(kemvar::readEnd(row.text), row.end);
        EXPECT_EQ(kemvar::readsWhole(row.text), row.whole);
    }
}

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
