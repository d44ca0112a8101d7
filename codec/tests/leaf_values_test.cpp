#include "codec/core/leaf_values.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"

using namespace qv::codec;

TEST(LeafValues, ToAscii) {
  struct Case {
    const char* dump;
    std::string octets;
  };
  const Case cases[] = {
      {"41 42 43", "ABC"},
      {"41 00 42", std::string("A\0B", 3)},  // octets are read by the value's length
      {"00 F2 A1", std::string("\0\xF2\xA1", 3)},
      {"41 42 00", std::string("AB\0", 3)},
      {"61 7A", "az"},
      {"61 7a", "az"},
      {"", ""},
      {"G1 41", std::string("\0A", 2)},  // a pair that starts with no digit is 0
      {"4G", "\x04"},                    // no second digit: the first digit alone
      {"\n    31 32\n    ", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(toAscii(c.dump), c.octets) << c.dump;

  // A 20-byte value as asn1c prints it: 16 pairs a line, indented lines.
  std::string twenty = "\n            ";
  for (int i = 0; i < 16; ++i) twenty += (i ? " " : "") + std::string("41");
  twenty += "\n            42 42 42 42\n        ";
  EXPECT_EQ(toAscii(twenty), std::string(16, 'A') + "BBBB");

  // Long values are read whole, also where a pair crossed the old 240-character cut.
  for (size_t length : {79, 80, 81, 100, 300}) {
    std::string dump;
    for (size_t i = 0; i < length; ++i) dump += (i % 16 ? " " : "\n        ") + std::string("4A");
    EXPECT_EQ(toAscii(dump), std::string(length, 'J')) << length;
  }
  // High codes stay single bytes.
  EXPECT_EQ(toAscii("E9"), "\xE9");
}

TEST(LeafValues, BcdBothWays) {
  struct Case {
    const char* dump;
    const char* digits;
  };
  const Case cases[] = {
      {"12 34 5F", "12345"},
      {"12 34", "1234"},
      {"", ""},
      {"12 3A", "123A"},
      {"12 3f", "123f"},  // a lower-case f is no filler
      {"\n    49 50\n    ", "4950"},
      // Only a last F is the filler: an F inside a malformed value stays.
      {"F1 23", "F123"},
      {"1F 23", "1F23"},
      {"12 FF", "12F"},
      {"FF", "F"},
  };
  for (const auto& c : cases) EXPECT_EQ(bcd2dec(c.dump), c.digits) << c.dump;

  struct Enc {
    const char* digits;
    const char* bytes;
    int count;
  };
  const Enc encs[] = {
      {"12345", "\x12\x34\x5F", 3}, {"1", "\x1F", 1},  {"", "", 0},
      {"1234", "\x12\x34", 2},      {"ab", "\xAB", 1}, {"1F23", "\x1F\x23", 2},
      {"12F", "\x12\xFF", 2},
  };
  for (const auto& e : encs) {
    int count = -1;
    EXPECT_EQ(dec2bcd(e.digits, count), std::string(e.bytes, e.count)) << e.digits;
    EXPECT_EQ(count, e.count) << e.digits;
  }
  // Every octet string comes back from its digits.
  for (const char* dump : {"12 34 5F", "1F 23", "12 FF", "FF", "F0", "0F", "AB CD EF"}) {
    int count = 0;
    EXPECT_EQ(dec2bcd(bcd2dec(dump), count), toAscii(dump)) << dump;
  }
}

TEST(LeafValues, WhatStandsInXmlAsCharacters) {
  struct Case {
    std::string octets;
    bool stands;
  };
  const Case cases[] = {
      {"ABC", true},
      {"a&b<c>\"'", true},  // the printer escapes these
      {"tab\there\nand line", true},
      {" lead and trail ", true},
      {"Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\xC2\x85", true},  // a C1 control is an XML character
      {"", false},
      {"   ", false},  // white space only: readers drop it
      {"\n\t ", false},
      {std::string("a\0b", 3), false},
      {"ctl\x01", false},
      {"\x1F", false},
      {"cr\r\n", false},            // parsers turn CR into LF
      {"\xE9t\xE9", false},         // Latin-1, no UTF-8
      {"\xC3", false},              // cut sequence
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xEF\xBF\xBE", false},      // U+FFFE
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(standsAsXmlText(c.octets), c.stands) << hexText(c.octets);

  EXPECT_EQ(hexText(std::string("\x07\x68\x00\xEC", 4)), "076800EC");
  EXPECT_EQ(writtenForm("ABC"), "ABC");
  EXPECT_EQ(writtenForm("A\x01"), "4101");
  std::string octets;
  EXPECT_TRUE(octetsFromHex("076800ec", octets));
  EXPECT_EQ(octets, std::string("\x07\x68\x00\xEC", 4));
  for (const char* bad : {"0", "0G", "07 68", "x1"})
    EXPECT_FALSE(octetsFromHex(bad, octets)) << bad;
}

// Decode runs write the XML form, validate runs read the octets back from it.
TEST(LeafValues, OctetsSurviveTheDecodedXml) {
  struct Case {
    const char* dump;
    const char* written;
    bool hex;
    std::string octets;
  };
  const Case texts[] = {
      {"41 42 43", "ABC", false, "ABC"},
      {"41 00 42", "410042", true, std::string("A\0B", 3)},
      {"63 0D 0A", "630D0A", true, "c\r\n"},
      {"20 20", "2020", true, "  "},
      {"E9", "E9", true, "\xE9"},
      {"C3 BC", "\xC3\xBC", false, "\xC3\xBC"},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.dump);
    dom::Document doc;
    doc.Parse(std::string("<r><v>") + c.dump + "</v></r>");
    auto* v = doc.RootElement()->FirstChildElement("v");
    RunState rs;
    rs.gToFormat = 1;
    EXPECT_EQ(decodeTextToAscii(rs, v, ""), c.octets);
    EXPECT_STREQ(v->GetText(), c.written);
    EXPECT_EQ(v->Attribute("hex", "Y") != nullptr, c.hex);
    rs.gToFormat = 0;  // a validate run over the decoded file
    EXPECT_EQ(decodeTextToAscii(rs, v, ""), c.octets);
    EXPECT_STREQ(v->GetText(), c.written);
  }

  dom::Document doc;
  doc.Parse("<r><callReference>07 68 00 EC</callReference><empty/></r>");
  auto* ref = doc.RootElement()->FirstChildElement("callReference");
  RunState rs;
  rs.gToFormat = 1;
  EXPECT_EQ(decodeOctetsToHex(rs, ref, ""), std::string("\x07\x68\x00\xEC", 4));
  EXPECT_STREQ(ref->GetText(), "076800EC");
  EXPECT_EQ(ref->Attribute("hex"), nullptr);  // the type says it: no mark
  EXPECT_STREQ(ref->Attribute("cond"), "");
  rs.gToFormat = 0;
  EXPECT_EQ(decodeOctetsToHex(rs, ref, ""), std::string("\x07\x68\x00\xEC", 4));
  EXPECT_EQ(decodeOctetsToHex(rs, doc.RootElement()->FirstChildElement("empty"), ""), "");
}

TEST(LeafValues, DigitStringsAndIntegers) {
  EXPECT_FALSE(isValidDigitString(""));
  EXPECT_TRUE(isValidDigitString("0042"));
  EXPECT_FALSE(isValidDigitString("4 2"));
  EXPECT_FALSE(isValidDigitString("12a"));

  dom::Document doc;
  doc.Parse("<r><a>-15</a><b>12ab</b><c>abc</c><d/><e>  +7</e><f>99999999999</f></r>");
  auto* r = doc.RootElement();
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("a")), -15);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("b")), 12);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("c")), 0);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("d")), 0);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("e")), 7);
  EXPECT_EQ(GetXMLIntegerValue(r->FirstChildElement("f")), 99999999999);
  EXPECT_STREQ(r->FirstChildElement("b")->GetText(), "12ab");  // the text is not changed
}

// The modules leave INTEGER unbounded: a value past 32 bits reads as it is,
// one past 64 bits as the nearest bound (said by `beyond`) and as text whole.
TEST(LeafValues, IntegersWiderThan32Bits) {
  struct Case {
    const char* text;
    long long number;
    bool beyond;
    const char* shown;
  };
  const Case cases[] = {
      {"2147483648", 2147483648LL, false, "2147483648"},                   // 2^31
      {"-2147483649", -2147483649LL, false, "-2147483649"},                // -2^31 - 1
      {"4294967296", 4294967296LL, false, "4294967296"},                   // 2^32
      {"9223372036854775807", LLONG_MAX, false, "9223372036854775807"},    // 2^63 - 1
      {"-9223372036854775808", LLONG_MIN, false, "-9223372036854775808"},  // -2^63
      {"9223372036854775808", LLONG_MAX, true, "9223372036854775808"},     // 2^63
      {"-9223372036854775809", LLONG_MIN, true, "-9223372036854775809"},   // -2^63 - 1
      {"18446744073709551616", LLONG_MAX, true, "18446744073709551616"},   // 2^64
      {"  +0004294967296kB", 4294967296LL, false, "4294967296"},           // blanks, sign, zeros
      {"-0", 0, false, "0"},
      {"abc", 0, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool beyond = !c.beyond;
    EXPECT_EQ(leadingInteger(c.text, &beyond), c.number);
    EXPECT_EQ(beyond, c.beyond);
    EXPECT_EQ(leadingIntegerText(c.text), c.shown);
  }
}

TEST(LeafValues, InPlaceConversionsFollowTheFormatSwitch) {
  dom::Document doc;
  doc.Parse(
      "<r><sender>41 42 43</sender><imsi>12 34 5F</imsi><empty/>"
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
  dom::Document doc;
  doc.Parse(
      "<utcTimeOffsetInfo>"
      "<UtcTimeOffsetInfo><utcTimeOffsetCode>0</utcTimeOffsetCode><utcTimeOffset>+0000</"
      "utcTimeOffset></UtcTimeOffsetInfo>"
      "<UtcTimeOffsetInfo><utcTimeOffsetCode>1</utcTimeOffsetCode><utcTimeOffset>+0100</"
      "utcTimeOffset></UtcTimeOffsetInfo>"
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
  dom::Document doc;
  doc.Parse("<audit><a/></audit>");
  auto* audit = doc.RootElement();
  auto* total = addNode(audit, "totalCharge", 0LL, "M");
  EXPECT_EQ(audit->LastChildElement(), total);
  EXPECT_STREQ(total->GetText(), "0");
  EXPECT_STREQ(total->Attribute("cond"), "M");
  auto* plain = addNode(audit, "x", "t", "");
  EXPECT_EQ(plain->Attribute("cond"), nullptr);
}
