#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"

using namespace qv::codec;

TEST(LeafValues, ToAscii) {
  struct Case { const char* dump; const char* text; };
  const Case cases[] = {
      {"41 42 43", "ABC"},
      {"41 00 42", "A"},
      {"61 7A", "az"},
      {"61 7a", "az"},
      {"", ""},
      {"G1 41", ""},          // a pair that starts with no digit is 0 and ends the text
      {"4G", "\x04"},         // no second digit: the first digit alone
      {"\n    31 32\n    ", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(toAscii(c.dump), c.text) << c.dump;

  // A 20-byte value as asn1c prints it: 16 pairs a line, indented lines.
  std::string twenty = "\n            ";
  for (int i = 0; i < 16; ++i) twenty += (i ? " " : "") + std::string("41");
  twenty += "\n            42 42 42 42\n        ";
  EXPECT_EQ(toAscii(twenty), std::string(16, 'A') + "BBBB");

  // Only the first 240 characters of the text are read (80 pairs).
  std::string longText;
  for (int i = 0; i < 100; ++i) longText += "41 ";
  EXPECT_EQ(toAscii(longText), std::string(80, 'A'));
  // High codes stay single bytes.
  EXPECT_EQ(toAscii("E9"), "\xE9");
}

TEST(LeafValues, BcdBothWays) {
  struct Case { const char* dump; const char* digits; };
  const Case cases[] = {
      {"12 34 5F", "12345"}, {"12 34", "1234"}, {"F1 23", "F12"}, {"", ""},
      {"12 3A", "123A"},     {"12 3f", "123f"},  // a lower-case f is no filler
      {"\n    49 50\n    ", "4950"},
  };
  for (const auto& c : cases) EXPECT_EQ(bcd2dec(c.dump), c.digits) << c.dump;

  struct Enc { const char* digits; const char* bytes; int count; };
  const Enc encs[] = {
      {"12345", "\x12\x34\x5F", 3}, {"1", "\x1F", 1}, {"", "", 0}, {"1234", "\x12\x34", 2},
      {"ab", "\xAB", 1},
  };
  for (const auto& e : encs) {
    int count = -1;
    EXPECT_EQ(dec2bcd(e.digits, count), std::string(e.bytes, e.count)) << e.digits;
    EXPECT_EQ(count, e.count) << e.digits;
  }
}

TEST(LeafValues, DigitStringsAndIntegers) {
  EXPECT_FALSE(isValidDigitString(""));
  EXPECT_TRUE(isValidDigitString("0042"));
  EXPECT_FALSE(isValidDigitString("4 2"));
  EXPECT_FALSE(isValidDigitString("12a"));

  tinyxml2::XMLDocument doc;
  doc.Parse("<r><a>-15</a><b>12ab</b><c>abc</c><d/><e>  +7</e><f>99999999999</f></r>");
  auto* r = doc.RootElement();
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("a")), -15);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("b")), 12);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("c")), 0);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("d")), 0);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("e")), 7);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("f")), 2147483647);
  EXPECT_STREQ(r->FirstChildElement("b")->GetText(), "12ab");  // the text is not changed
}

TEST(LeafValues, InPlaceConversionsFollowTheFormatSwitch) {
  tinyxml2::XMLDocument doc;
  doc.Parse("<r><sender>41 42 43</sender><imsi>12 34 5F</imsi><empty/>"
            "<group><x>1</x></group></r>");
  auto* r = doc.RootElement();
  RunState rs;
  rs.gToFormat = 0;
  EXPECT_EQ(decodeTextToAscii(rs, r->FirstChildElement("sender"), "M"), "41 42 43");
  EXPECT_STREQ(r->FirstChildElement("sender")->GetText(), "41 42 43");
  rs.gToFormat = 1;
  EXPECT_EQ(decodeTextToAscii(rs, r->FirstChildElement("sender"), "M"), "ABC");
  EXPECT_STREQ(r->FirstChildElement("sender")->GetText(), "ABC");
  EXPECT_STREQ(r->FirstChildElement("sender")->Attribute("cond"), "M");
  EXPECT_EQ(decodeBCDToDecValue(rs, r->FirstChildElement("imsi"), ""), "12345");
  EXPECT_STREQ(r->FirstChildElement("imsi")->GetText(), "12345");
  EXPECT_STREQ(r->FirstChildElement("imsi")->Attribute("cond"), "");

  // No text: "cond" is set, nothing is added.
  auto* empty = r->FirstChildElement("empty");
  EXPECT_EQ(decodeTextToAscii(rs, empty, "M"), "");
  EXPECT_STREQ(empty->Attribute("cond"), "M");
  EXPECT_EQ(empty->FirstChild(), nullptr);
  // A structured element has no text either.
  EXPECT_EQ(GetXMLAsciiValue(rs, r->FirstChildElement("group")), "");
  EXPECT_EQ(GetXMLNumberValue(r->FirstChildElement("group")), "");
}

TEST(LeafValues, CodeListLookUp) {
  tinyxml2::XMLDocument doc;
  doc.Parse(
      "<utcTimeOffsetInfo>"
      "<UtcTimeOffsetInfo><utcTimeOffsetCode>0</utcTimeOffsetCode><utcTimeOffset>+0000</utcTimeOffset></UtcTimeOffsetInfo>"
      "<UtcTimeOffsetInfo><utcTimeOffsetCode>1</utcTimeOffsetCode><utcTimeOffset>+0100</utcTimeOffset></UtcTimeOffsetInfo>"
      "</utcTimeOffsetInfo>");
  auto* list = doc.RootElement();
  int found = 0;
  std::string offset;
  getCodeFromList(list, "utcTimeOffsetCode", "1", &offset, found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(offset, "+0100");

  offset.clear();  // already found: nothing is searched or copied
  getCodeFromList(list, "utcTimeOffsetCode", "0", &offset, found);
  EXPECT_EQ(offset, "");

  found = 0;  // texts compare exactly
  getCodeFromList(list, "utcTimeOffsetCode", "01", &offset, found);
  EXPECT_EQ(found, 0);
}

TEST(LeafValues, AddNode) {
  tinyxml2::XMLDocument doc;
  doc.Parse("<audit><a/></audit>");
  auto* audit = doc.RootElement();
  auto* total = addNode(audit, "totalCharge", 0LL, "M");
  EXPECT_EQ(audit->LastChildElement(), total);
  EXPECT_STREQ(total->GetText(), "0");
  EXPECT_STREQ(total->Attribute("cond"), "M");
  auto* plain = addNode(audit, "x", "t", "");
  EXPECT_EQ(plain->Attribute("cond"), nullptr);
}
