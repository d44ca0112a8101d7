/*
 * Builds trees of named values and turns each tree into two texts: decoded XML for the encoder and
 * XER for asn1c's converter. The first goes through encodeXml, which runs the release encoder in
 * process; the second goes through derFromXer, which runs the converter and checks that no element
 * was lost. A test then compares the two DER strings, so a value has to be written equivalently on
 * both paths. Failures of the converter or of XML parsing surface as std::runtime_error instead of
 * an empty result.
 */
#include "encode_fixtures.hpp"

#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "codec/core/encode_run.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/testkit/tool_run.hpp"

namespace qv::codec::enc::test {

Node group(std::string name, std::vector<Node> children,
           std::vector<std::pair<std::string, std::string>> attributes) {
  return Node{std::move(name), Kind::Group, "", std::move(children), std::move(attributes)};
}
Node text(std::string name, std::string value) {
  return Node{std::move(name), Kind::Text, std::move(value), {}, {}};
}
Node bcd(std::string name, std::string digits) {
  return Node{std::move(name), Kind::Bcd, std::move(digits), {}, {}};
}
Node octets(std::string name, std::string bytes) {
  return Node{std::move(name), Kind::Octets, std::move(bytes), {}, {}};
}
Node integer(std::string name, std::string value) {
  return Node{std::move(name), Kind::Int, std::move(value), {}, {}};
}
Node list(std::string name, std::vector<Node> members) {
  // The size has to be read before the members are moved away, since the count would otherwise
  // come from an emptied vector. Two members give count="2".
  std::string count = std::to_string(members.size());
  return group(std::move(name), std::move(members), {{"count", count}, {"repeat", "Y"}});
}
Node dateTimeLong(std::string name, std::string stamp, std::string offset) {
  return group(std::move(name), {text("localTimeStamp", std::move(stamp)),
                                 text("utcTimeOffset", std::move(offset))});
}
Node dateTime(std::string name, std::string stamp, std::string code) {
  return group(std::move(name), {text("localTimeStamp", std::move(stamp)),
                                 integer("utcTimeOffsetCode", std::move(code))});
}

namespace {

// Recursive. Attributes are written on this side only, and octets become hexadecimal text because
// raw bytes may not be legal XML characters. A leaf with an empty value becomes an element without
// a text child, which is how a test presents a missing value.
TiXmlElement decodedElement(const Node& n) {
  TiXmlElement el(n.name);
  for (const auto& [k, v] : n.attributes) el.SetAttribute(k, v);
  if (n.kind == Kind::Group) {
    // TinyXML stores a clone of the element it is handed, so passing a temporary is fine.
    for (const Node& c : n.children) el.InsertEndChild(decodedElement(c));
  } else if (!n.value.empty()) {
    el.InsertEndChild(TiXmlText(n.kind == Kind::Octets ? hexText(n.value) : n.value));
  }
  return el;
}

// Leaves the attributes out, so counts and flags in a tree cannot influence the DER the converter
// makes. Integers stay decimal while every other leaf kind turns into hexadecimal.
TiXmlElement xerElement(const Node& n) {
  TiXmlElement el(n.name);
  std::string value;
  switch (n.kind) {
    case Kind::Group:
      for (const Node& c : n.children) el.InsertEndChild(xerElement(c));
      return el;
    case Kind::Text:
    case Kind::Octets:
      value = hex(n.value);
      break;
    case Kind::Bcd: {
      int count = 0;
      // Digits are packed first and then shown as hexadecimal; the count that dec2bcd fills in is
      // not needed here.
      value = hex(dec2bcd(n.value, count));
      break;
    }
    case Kind::Int:
      value = n.value;
      break;
  }
  if (!value.empty()) el.InsertEndChild(TiXmlText(value));
  return el;
}

// The default printer indents and breaks lines between elements but keeps an element holding only
// text on one line, so leaf values gain no white space. It also escapes markup characters.
std::string print(const TiXmlElement& el) {
  TiXmlPrinter printer;
  el.Accept(&printer);
  return printer.Str();
}

}  // namespace

std::string toDecodedXml(const Node& root) {
  return "<?xml version=\"1.0\" ?>\n" + print(decodedElement(root));
}

std::string toXer(const Node& root) { return print(xerElement(root)); }

std::string runConverter(const std::string& input, const std::string& flags,
                         const std::string& rootType) {
  std::string output;
  if (!testkit::convert(QV_ASN1CONV, input, flags, rootType, output))
    throw std::runtime_error("the converter refused its input (" + flags + ")");
  return output;
}

namespace {

std::string convert(const std::string& input, const char* flags, const char* rootType) {
  return runConverter(input, flags, rootType);
}

// Counts the element itself and all its descendants: a root with two children, one of which has a
// child of its own, gives 4.
int countElements(const TiXmlElement* el) {
  int n = 1;
  for (const TiXmlElement* c = el->FirstChildElement(); c; c = c->NextSiblingElement())
    n += countElements(c);
  return n;
}

// Answers 0 when there is no root element, which can never equal the count of a real fixture, so
// unreadable converter output is reported as a mismatch in derFromXer.
int elementsOf(const std::string& xml) {
  TiXmlDocument doc;
  doc.Parse(xml.c_str());
  return doc.RootElement() ? countElements(doc.RootElement()) : 0;
}

}  // namespace

// Encodes the fixture, decodes the result again and compares element counts. Only the number of
// elements is compared, not their names or values.
std::string derFromXer(const std::string& xer, const char* rootType) {
  std::string der = convert(xer, "-ixer -oder", rootType);
  // The converter skips elements it does not know in extensible types: a
  // misnamed fixture element would vanish on both sides unnoticed.
  if (elementsOf(convert(der, "-iber -oxer", rootType)) != elementsOf(xer))
    throw std::runtime_error("the converter dropped elements of the fixture:\n" + xer);
  return der;
}

std::string encodeXml(const std::string& xml, int kind, RunState* given) {
  RunState local;
  // A caller passes its own state to preset options or to look at it after the run; without one,
  // each call starts from a fresh state.
  RunState& rs = given ? *given : local;
  rs.gDocType = kind;
  // Opposite extremes: a stamp such as 20240101100000 sorts below the first and above the second.
  // They are set on a caller's state too, replacing what it held.
  rs.gEarliestCallTimeStamp = std::string(14, '9');
  rs.gLatestCallTimeStamp = std::string(14, '0');
  // Has to come before Parse, or TinyXML would shrink runs of blanks inside values. The setting is
  // static, so it stays in force for later parses in the process.
  TiXmlBase::SetCondenseWhiteSpace(false);
  TiXmlDocument doc;
  // Legacy mode takes the bytes as they are, without reading them as UTF-8.
  doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  if (doc.Error() || !doc.RootElement()) throw std::runtime_error("fixture XML is not well formed");
  auto encoder = makeReleaseEncoder(rs);
  fillDocument(rs, *encoder, doc, kind);
  std::string der;
  // The DER is appended piece by piece, so the result does not depend on how many times the sink
  // is called.
  encoder->encode([&](const void* bytes, size_t count) {
    der.append(static_cast<const char*>(bytes), count);
    return true;
  });
  return der;
}

namespace {

// The cut-off stamp stands before the available stamp here, while the notification has them the
// other way round, so the two lists cannot be shared.
std::vector<Node> fileHeader() {
  return {
      text("sender", "DEUD1"),
      text("recipient", "FRAF2"),
      text("fileSequenceNumber", "00042"),
      dateTimeLong("fileCreationTimeStamp", "20240101120000", "+0100"),
      dateTimeLong("transferCutOffTimeStamp", "20240101110000", "+0100"),
      dateTimeLong("fileAvailableTimeStamp", "20240101123000", "-0530"),
      integer("specificationVersionNumber", "3"),
      integer("releaseVersionNumber", "12"),
      text("fileTypeIndicator", "T"),
  };
}

}  // namespace

Node notificationFixture() {
  // The notification's own order of the module (the converter needs it).
  std::vector<Node> items = {
      text("sender", "DEUD1"),
      text("recipient", "FRAF2"),
      text("fileSequenceNumber", "00042"),
      text("rapFileSequenceNumber", "00003"),
      dateTimeLong("fileCreationTimeStamp", "20240101120000", "+0100"),
      dateTimeLong("fileAvailableTimeStamp", "20240101123000", "-0530"),
      dateTimeLong("transferCutOffTimeStamp", "20240101110000", "+0100"),
      integer("specificationVersionNumber", "3"),
      integer("releaseVersionNumber", "12"),
      text("fileTypeIndicator", "T"),
  };
  items.push_back(list("operatorSpecInformation", {text("OperatorSpecInformation", "first note"),
                                                   text("OperatorSpecInformation", "second")}));
  return group("DataInterChange", {group("notification", items, {{"cond", "M"}})});
}

Node transferBatchHeaderFixture() {
  std::vector<Node> control = fileHeader();
  control.push_back(text("rapFileSequenceNumber", "00007"));
  // The paired members differ on purpose: one tax has a rate and the other a charge type, one
  // discount is a fixed value and the other a rate.
  Node accounting = group(
      "accountingInfo",
      {list("taxation", {group("Taxation", {integer("taxCode", "1"), text("taxType", "01"),
                                            text("taxRate", "0016000")}),
                         group("Taxation", {integer("taxCode", "2"), text("taxType", "02"),
                                            text("chargeType", "00")})}),
       list("discounting",
            {group("Discounting",
                   {integer("discountCode", "1"),
                    group("discountApplied", {integer("fixedDiscountValue", "250")})}),
             group("Discounting", {integer("discountCode", "2"),
                                   group("discountApplied", {integer("discountRate", "15")})})}),
       text("localCurrency", "EUR"), text("tapCurrency", "SDR"),
       list("currencyConversionInfo",
            {group("CurrencyConversion",
                   {integer("exchangeRateCode", "1"), integer("numberOfDecimalPlaces", "5"),
                    integer("exchangeRate", "112345")})}),
       integer("tapDecimalPlaces", "3")});
  Node network = group(
      "networkInfo",
      {list("utcTimeOffsetInfo", {group("UtcTimeOffsetInfo", {integer("utcTimeOffsetCode", "0"),
                                                              text("utcTimeOffset", "+0100")}),
                                  group("UtcTimeOffsetInfo", {integer("utcTimeOffsetCode", "1"),
                                                              text("utcTimeOffset", "-0230")})}),
       list("recEntityInfo", {group("RecEntityInformation",
                                    {integer("recEntityCode", "1"), integer("recEntityType", "1"),
                                     text("recEntityId", "491720000000")})})});
  // The ampersand and angle brackets must be escaped in the decoded XML, whereas the XER carries
  // them as hexadecimal.
  Node messages =
      list("messageDescriptionInfo", {group("MessageDescriptionInformation",
                                            {integer("messageDescriptionCode", "1"),
                                             text("messageDescription", "Roaming & more <ok>")})});
  // The batch has no events, hence the zero count; the tax of -12 covers a negative integer.
  Node audit = group("auditControlInfo",
                     {integer("totalCharge", "0"), integer("totalTaxValue", "-12"),
                      integer("totalDiscountValue", "0"), integer("callEventDetailsCount", "0")});
  // The audit block must stay last: batchOfEvents in the round trip test inserts its events just
  // before the final child.
  return group("DataInterChange", {group("transferBatch", {group("batchControlInfo", control),
                                                           accounting, network, messages, audit})});
}

}  // namespace qv::codec::enc::test
