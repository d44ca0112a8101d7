// INTEGER contents and their decimal text, against values worked by hand
// (two's complement, most significant octet first, the fewest octets).
#include "codec/core/integer_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using qv::codec::decimalOfIntegerContents;
using qv::codec::integerContentsOfDecimal;
using qv::codec::kLongestDecimalInteger;
using qv::codec::sumOfDecimals;

// Taking int lets the tables write octets above 0x7F without a narrowing error; zero octets are
// kept like any other.
std::string octets(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::string decimalOf(const std::string& contents) {
  return decimalOfIntegerContents(reinterpret_cast<const unsigned char*>(contents.data()),
                                  contents.size());
}

// Both texts must be in their shortest form, without a plus sign, leading zeros or spare sign
// octets, because each is also compared with the result of converting the other.
struct Case {
  const char* decimal;
  std::string contents;
};

// The top bit of the first octet is the sign. 128 therefore needs 00 80, as 80 alone is -128, and
// -129 needs FF 7F: 65407 - 65536 = -129.
const Case kCases[] = {
    {"0", octets({0x00})},
    {"127", octets({0x7F})},
    {"128", octets({0x00, 0x80})},
    {"-1", octets({0xFF})},
    {"-128", octets({0x80})},
    {"-129", octets({0xFF, 0x7F})},
    {"-256", octets({0xFF, 0x00})},
    {"9223372036854775808", octets({0x00, 0x80, 0, 0, 0, 0, 0, 0, 0})},
    {"18446744073709551615", octets({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
    {"18446744073709551616", octets({0x01, 0, 0, 0, 0, 0, 0, 0, 0})},
    {"-9223372036854775809", octets({0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
    {"-18446744073709551616", octets({0xFF, 0, 0, 0, 0, 0, 0, 0, 0})},
    {"100000000000000000000", octets({0x05, 0x6B, 0xC7, 0x5E, 0x2D, 0x63, 0x10, 0x00, 0x00})},
    // Zeros inside the nine-digit groups the conversion works in.
    {"1000000000000000000000000000",
     octets({0x03, 0x3B, 0x2E, 0x3C, 0x9F, 0xD0, 0x80, 0x3C, 0xE8, 0, 0, 0})},
    {"-1000000000000000000000000000",
     octets({0xFC, 0xC4, 0xD1, 0xC3, 0x60, 0x2F, 0x7F, 0xC3, 0x18, 0, 0, 0})},
    {"-1267650600228229401496703205376", octets({0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
};

TEST(IntegerText, ContentsAndDecimalAgreeBothWays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.decimal);
    EXPECT_EQ(decimalOf(c.contents), c.decimal);
    std::string written;
    ASSERT_TRUE(integerContentsOfDecimal(c.decimal, written));
    EXPECT_EQ(written, c.contents);
  }
}

TEST(IntegerText, LongerContentsThanNeededReadTheSameValue) {
  // BER lets a sender write more octets than DER's fewest.
  EXPECT_EQ(decimalOf(octets({0x00, 0x00, 0x7F})), "127");
  // Leading FF octets only repeat the sign of the 80 that follows, just as leading zeros do for a
  // positive value.
  EXPECT_EQ(decimalOf(octets({0xFF, 0xFF, 0x80})), "-128");
}

TEST(IntegerText, DecimalTextsOtherThanNumbersAreRefused) {
  std::string written;
  // Blanks are not skipped, and a sign without digits is no number.
  for (const char* text : {"", "-", "+", "1.5", "12a", " 12", "1e30", "--1", "0x10"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(integerContentsOfDecimal(text, written));
  }
  ASSERT_TRUE(integerContentsOfDecimal("+007", written));
  EXPECT_EQ(written, octets({0x07}));
  // The string still holds the 07 from before, so the conversion must replace its content rather
  // than append to it.
  ASSERT_TRUE(integerContentsOfDecimal("-0", written));
  EXPECT_EQ(written, octets({0x00}));
}

TEST(IntegerText, ValuesBeyondTheLongestConvertedAreNotConverted) {
  EXPECT_EQ(decimalOf(""), "");
  // A first octet of 7F is neither a sign octet nor droppable, so the shortest form has exactly
  // this length and the way back can give the same octets.
  const std::string longest(kLongestDecimalInteger, '\x7F');
  EXPECT_FALSE(decimalOf(longest).empty());
  // One octet more gives the empty text, the same answer as for empty contents.
  EXPECT_EQ(decimalOf(longest + '\x7F'), "");
  std::string written;
  // This number needs over 4,000 octets, so it tests the refusal only while the bound is lower.
  EXPECT_FALSE(integerContentsOfDecimal(std::string(10000, '9'), written));
  // The largest decimal converted is written back the same.
  ASSERT_TRUE(integerContentsOfDecimal(decimalOf(longest), written));
  EXPECT_EQ(written, longest);
}

TEST(IntegerText, SumsOfDecimalsPastSixtyFourBits) {
  EXPECT_EQ(sumOfDecimals("0", "0"), "0");
  EXPECT_EQ(sumOfDecimals("9223372036854775807", "1"), "9223372036854775808");    // 2^63
  EXPECT_EQ(sumOfDecimals("1", "18446744073709551615"), "18446744073709551616");  // 2^64
  EXPECT_EQ(sumOfDecimals("36893488147419103232", "36893488147419103232"),
            "73786976294838206464");  // 2^65 + 2^65 = 2^66
  // The carry runs through every digit and makes the sum longer than both terms.
  EXPECT_EQ(sumOfDecimals("999", "1"), "1000");
}

}  // namespace
