// The result-text checks must refuse what no formatter writes, or the fuzz
// target and the monkey would pass anything.

#include "support/result_texts.h"
#include "support/row.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kemvar::test;

struct TextCase {
    Where where;
    std::string text;
    bool fixed;  // as a result with 12 decimals
    bool isSigned;
};

TEST(ResultTexts, AcceptOnlyWhatTheFormattersWrite)
{
    const TextCase rows[] = {
        {KEMVAR_ROW, "2.", true, false},
        {KEMVAR_ROW, "-0.25", true, true},
        {KEMVAR_ROW, "0.", true, false},
        {KEMVAR_ROW, "123456789012346000.", true, false},
        {KEMVAR_ROW, "0.000122070313", true, false},
        {KEMVAR_ROW, "-0.", false, false},            // no sign on a zero
        {KEMVAR_ROW, "2", false, false},              // the point is always written
        {KEMVAR_ROW, "02.", false, false},
        {KEMVAR_ROW, "2.50", false, false},           // no trailing zero
        {KEMVAR_ROW, "0.0001220703125", false, false}, // 13 decimals
        {KEMVAR_ROW, "1234567890123456.", false, false}, // 16 significant digits
        {KEMVAR_ROW, "1E5", false, false},
        {KEMVAR_ROW, "inf", false, false},
        {KEMVAR_ROW, " 2", false, true},
        {KEMVAR_ROW, "-0.75", true, true},
        {KEMVAR_ROW, " 1.5E-7", false, true},
        {KEMVAR_ROW, " 0.00001", false, true},
        {KEMVAR_ROW, " 1E15", false, true},
        {KEMVAR_ROW, "-0", false, false},             // formatSigned writes « 0»
        {KEMVAR_ROW, " 2.0", false, false},
        {KEMVAR_ROW, " 1E5", false, false},           // plain digits up to E14
        {KEMVAR_ROW, " inf", false, false},
    };
    for (const TextCase& row : rows) {
        const testing::ScopedTrace trace(row.where.file, row.where.line, row.text);
        EXPECT_EQ(isFixedText(row.text, 12), row.fixed);
        EXPECT_EQ(isSignedText(row.text), row.isSigned);
    }
}

TEST(ResultTexts, ComplexRootsSplitIntoTheirParts)
{
    const auto plus = complexText(" 1.5 + 0.5 i");
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->real, " 1.5");
    EXPECT_EQ(plus->sign, '+');
    EXPECT_EQ(plus->imaginary, " 0.5");
    const auto minus = complexText("-1E-7 - 2 i");
    ASSERT_TRUE(minus);
    EXPECT_EQ(minus->real, "-1E-7");
    EXPECT_EQ(minus->sign, '-');
    EXPECT_EQ(minus->imaginary, " 2");
    for (const char* text : {"1.5 + 0.5 i", " 1.5 + -0.5 i", " 1.5 + 0.5", " 1.5 +  0.5 i", " 1.5 + 0.50 i", " 2 i", ""})
        EXPECT_FALSE(complexText(text)) << "«" << text << "»";
}

} // namespace
