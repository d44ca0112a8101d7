#pragma once
// Test fixtures of the encoder: one tree of values written both as decoded
// XML (readable text) and as asn1c XER (hexadecimal octets), so the encoder's
// DER can be compared with the converter's DER of the same values.
#include <map>
#include <string>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/testkit/xer.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::enc::test {

enum class Kind { Group, Text, Bcd, Int, Octets };

struct Node {
  std::string name;
  Kind kind = Kind::Group;
  std::string value;
  std::vector<Node> children;
  std::vector<std::pair<std::string, std::string>> attributes;  // decoded XML only
};

Node group(std::string name, std::vector<Node> children,
           std::vector<std::pair<std::string, std::string>> attributes = {});
Node text(std::string name, std::string value);
Node bcd(std::string name, std::string digits);
// An octet string that holds no characters: hexadecimal text in the decoded XML.
Node octets(std::string name, std::string bytes);
Node integer(std::string name, std::string value);
// A list element: "count" = number of members on the decoded side.
Node list(std::string name, std::vector<Node> members);
Node dateTimeLong(std::string name, std::string stamp, std::string offset);
Node dateTime(std::string name, std::string stamp, std::string code);

std::string toDecodedXml(const Node& root);
std::string toXer(const Node& root);

// The converter's DER of an XER text for the root type ("DataInterChange" ...).
std::string derFromXer(const std::string& xer, const char* rootType);
// Runs asn1c's converter of the module set on `input` ("-ixer -oder", "-iber -oxer").
std::string runConverter(const std::string& input, const std::string& flags,
                         const std::string& rootType);
// The encoder's DER of a decoded XML text (in process); throws EncodeError.
std::string encodeXml(const std::string& xml, int kind = TAP_FILE, RunState* rs = nullptr);

// The fixtures.
Node notificationFixture();
Node transferBatchHeaderFixture();
// One generated call event of each kind, and a batch holding events.
Node moc(const char* stamp);
Node mtc();
Node sse();
Node scu();
Node gprs();
Node content();
Node locationService();
Node mobileSession();
Node messagingEvent();
std::vector<std::pair<const char*, Node>> everyEventKind();
// A transfer batch of a network block, the events and, when given, an audit block.
Node batchOf(std::vector<Node> events, std::vector<Node> audit = {});
Node batchWithEvents(std::vector<Node> events);

using testkit::hex;  // the XER form of octets

using qv::testfiles::readFile;
using qv::testfiles::writeFile;

}  // namespace qv::codec::enc::test
