// Characters that pasted text brings: every space separator reads as a blank, every format
// character is dropped, every dash form reads as "-", and the characters just beside them
// end the number as before.

#include "numbers/numbers.h"
#include "tests/numbers/pasted_forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace {

using kemvar::pasted::CodeRange;
using kemvar::pasted::utf8;

std::string codeName(char32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

std::uint64_t bitsOf(std::string_view text)
{
    return std::bit_cast<std::uint64_t>(kemvar::readNumber(text));
}

template <class Check>
void forEachCode(const auto& ranges, Check check)
{
    for (const CodeRange& range : ranges) {
        for (char32_t code = range.first; code <= range.last; ++code) {
            const testing::ScopedTrace trace(__FILE__, __LINE__, codeName(code));
            check(utf8(code));
        }
    }
}

TEST(PastedForms, SpacesAreBlanks)
{
    forEachCode(kemvar::pasted::kSpaces, [](const std::string& space) {
        EXPECT_EQ(kemvar::readNumber(space + "1" + space + "000" + space), 1000);
        EXPECT_EQ(kemvar::readNumber("-" + space + "2.5" + space + "E" + space + "1"), -25);
        EXPECT_EQ(kemvar::readEnd("7" + space + "x"), 1u);
        EXPECT_TRUE(kemvar::readsWhole("7" + space));
    });
}

TEST(PastedForms, FormatCharactersAreDropped)
{
    forEachCode(kemvar::pasted::kFormatCharacters, [](const std::string& mark) {
        EXPECT_EQ(kemvar::readNumber(mark + "-5"), -5);
        EXPECT_EQ(kemvar::readNumber("1" + mark + "2" + mark + "/" + mark + "4"), 3);
        EXPECT_EQ(kemvar::readNumber("&" + mark + "H" + mark + "F"), 15);
        EXPECT_EQ(kemvar::readEnd(mark + "5" + mark + "x"), mark.size() + 1);
        EXPECT_TRUE(kemvar::readsWhole(mark + "5" + mark));
    });
}

TEST(PastedForms, DashesAreMinus)
{
    forEachCode(kemvar::pasted::kDashes, [](const std::string& dash) {
        EXPECT_EQ(kemvar::readNumber(dash + "5"), -5);
        EXPECT_EQ(kemvar::readNumber("1E" + dash + "3"), 0.001);
        EXPECT_EQ(kemvar::readNumber("1/" + dash + "4"), -0.25);
        EXPECT_EQ(kemvar::readNumber("+" + dash + "5"), 0);
        EXPECT_EQ(kemvar::readEnd("5" + dash), 1u);
    });
}

// One before and one after each range, where that is no form the reader knows either.
TEST(PastedForms, NeighboursEndTheNumber)
{
    const auto known = [](char32_t code) {
        const auto in = [code](const auto& ranges) {
            for (const CodeRange& range : ranges) {
                if (code >= range.first && code <= range.last)
                    return true;
            }
            return false;
        };
        const bool wide = code >= 0xFF01 && code <= 0xFF5E;
        return wide || code == 0x3002 || code == 0x00F7 || in(kemvar::pasted::kSpaces)
            || in(kemvar::pasted::kFormatCharacters) || in(kemvar::pasted::kDashes);
    };
    const auto check = [&](const auto& ranges) {
        for (const CodeRange& range : ranges) {
            for (const char32_t code : {range.first - 1, range.last + 1}) {
                if (known(code))
                    continue;
                const testing::ScopedTrace trace(__FILE__, __LINE__, codeName(code));
                EXPECT_EQ(kemvar::readNumber("5" + utf8(code) + "6"), 5);
                EXPECT_EQ(kemvar::readNumber(utf8(code) + "6"), 0);
                EXPECT_FALSE(kemvar::readsWhole("5" + utf8(code)));
            }
        }
    };
    check(kemvar::pasted::kSpaces);
    check(kemvar::pasted::kFormatCharacters);
    check(kemvar::pasted::kDashes);
}

// Texts built from the characters of numbers and of what ends them, retyped as pasted text
// might bring them, read bit for bit as typed, and where the number ends stays the same.
TEST(PastedForms, RetypedTextsReadAlike)
{
    constexpr std::string_view kAlphabet = "0123456789+-.eEdD/&HhOo ,x\t";
    std::mt19937 random(2027);
    for (int i = 0; i < 20'000; ++i) {
        std::string text;
        const std::size_t length = random() % 14;
        for (std::size_t j = 0; j < length; ++j)
            text += kAlphabet[random() % kAlphabet.size()];
        const std::string typed = kemvar::pasted::retyped(text, [&random] { return static_cast<std::size_t>(random()); });
        const kemvar::ScannedNumber scanned = kemvar::scanNumber(text);
        const kemvar::ScannedNumber typedScan = kemvar::scanNumber(typed);
        ASSERT_EQ(bitsOf(typed), bitsOf(text)) << "«" << text << "» typed «" << typed << "»";
        ASSERT_EQ(typedScan.digits, scanned.digits) << "«" << text << "» typed «" << typed << "»";
        ASSERT_EQ(typedScan.denominator.has_value(), scanned.denominator.has_value()) << "«" << text << "»";
        ASSERT_EQ(kemvar::readsWhole(typed), kemvar::readsWhole(text)) << "«" << text << "» typed «" << typed << "»";
        ASSERT_EQ(bitsOf(std::string_view(typed).substr(0, kemvar::readEnd(typed))), bitsOf(text))
            << "«" << text << "» typed «" << typed << "»";
    }
}

} // namespace
