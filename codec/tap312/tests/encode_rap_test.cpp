// A RAP return batch with every return kind: each return keeps the error
// details it holds, and the flags of the TAP parts it carries add theirs.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "codec/core/encode_run.hpp"
#include "encode_fixtures.hpp"

using namespace qv::codec;
using namespace qv::codec::enc::test;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Replaces the attributes instead of adding to them, so using it on a list node would drop that
// list's "count" and "repeat".
Node flagged(Node n, Attributes attributes) {
  n.attributes = std::move(attributes);
  return n;
}

// The name only tells the reader what the tag stands for and does not reach the tree. A negative
// occurrence leaves itemOccurrence out; otherwise it goes between id and level, so tag 9 at level
// 3 with occurrence 3 gives 9, 3, 3.
Node pathItem(const char* name, const char* tag, int level, int occurrence = -1) {
  std::vector<Node> parts = {integer("pathItemId", tag)};
  if (occurrence >= 0) parts.push_back(integer("itemOccurrence", std::to_string(occurrence)));
  parts.push_back(integer("itemLevel", std::to_string(level)));
  (void)name;
  return group("ErrorContext", parts);
}

// Each pair is a path from the outermost element inwards and the error code found at its end. The
// list's count follows from the number of pairs.
Node errorDetails(std::vector<std::pair<std::vector<Node>, const char*>> details) {
  std::vector<Node> members;
  for (auto& [path, code] : details)
    members.push_back(
        group("ErrorDetail", {list("errorContext", path), integer("errorCode", code)}));
  return list("errorDetail", members);
}

// What a return held when it was read.
std::pair<std::vector<Node>, const char*> heldDetail() {
  // Code 99 is one that no flag in these tests produces, so a detail with it can only come from
  // the held list.
  return {{pathItem("transferBatch", "1", 1)}, "99"};
}
Node heldDetails() { return errorDetails({heldDetail()}); }

// The detail the severe return's flag makes.
std::pair<std::vector<Node>, const char*> severeFlagDetail() {
  // Mirrors the flags set by moc(true): "se31" on localTimeStamp gives code 31 and the six-step
  // path down to that element, and idx="3" on the call gives itemOccurrence 3 at level 3. Changing
  // either attribute there means changing this path too.
  return {{pathItem("transferBatch", "1", 1), pathItem("callEventDetails", "3", 2),
           pathItem("mobileOriginatedCall", "9", 3, 3), pathItem("basicCallInformation", "147", 4),
           pathItem("callEventStartTimeStamp", "44", 5), pathItem("localTimeStamp", "16", 6)},
          "31"};
}

Node rapControl() {
  return group(
      "rapBatchControlInfoRap",
      {text("sender", "FRAF2"), text("recipient", "DEUD1"), text("rapFileSequenceNumber", "00001"),
       dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
       dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
       integer("rapSpecificationVersionNumber", "1"), integer("rapReleaseVersionNumber", "5"),
       integer("tapDecimalPlaces", "3"), text("tapCurrency", "SDR")});
}

// The fixtures header declares another moc taking a stamp; the bool argument selects this one.
// Without flags the tree holds the same values, so it serves as the expected side.
Node moc(bool withFlags) {
  Node stamp = text("localTimeStamp", "20240101100000");
  if (withFlags) stamp.attributes = {{"se31", "Y"}};
  Node event =
      group("mobileOriginatedCall",
            {group("basicCallInformation",
                   {group("callEventStartTimeStamp", {stamp, integer("utcTimeOffsetCode", "1")}),
                    integer("totalCallEventDuration", "60")})});
  if (withFlags) event.attributes = {{"idx", "3"}};
  return event;
}

// The RAP file; `decoded` gives the XML the encoder reads (flags, held
// details), otherwise the values the DER must hold (held and rebuilt details).
Node rapFile(bool decoded) {
  // Flags on the containers themselves (both returns, the batchControlError and the
  // callEventDetail). The expected side has no detail for any of them, so the test fails if one is
  // turned into an error detail.
  Attributes noise = decoded ? Attributes{{"fe31", "Y"}} : Attributes{};
  Node sender = text("sender", "AAAAA");
  // This flag yields the rebuilt detail below: path 1, 4, 196 for transferBatch, batchControlInfo
  // and sender, with code 30.
  if (decoded) sender.attributes = {{"fe30", "Y"}};
  // The expected list puts the held detail before the rebuilt one, and that order matters because
  // the DER is compared byte for byte.
  Node batchControlError = flagged(
      group("batchControlError", {group("batchControlInfo", {sender, text("recipient", "BBBBB")}),
                                  decoded ? heldDetails()
                                          : errorDetails({heldDetail(),
                                                          {{pathItem("transferBatch", "1", 1),
                                                            pathItem("batchControlInfo", "4", 2),
                                                            pathItem("sender", "196", 3)},
                                                           "30"}})}),
      noise);
  Node fatal = flagged(
      group("fatalReturn", {text("fileSequenceNumber", "00009"), batchControlError}), noise);
  Node severe =
      flagged(group("severeReturn",
                    {text("fileSequenceNumber", "00010"),
                     flagged(group("callEventDetail", {moc(decoded)}), noise),
                     decoded ? heldDetails() : errorDetails({heldDetail(), severeFlagDetail()})}),
              noise);
  // Four members, so the list's count is 4 and the audit block's returnDetailsCount has to agree.
  // The fatal return is at index 2, where a later test replaces it.
  Node returns =
      list("returnDetails", {group("stopReturn", {text("lastSeqNumber", "00042")}),
                             group("missingReturn", {text("startMissingSeqNumber", "00001"),
                                                     text("endMissingSeqNumber", "00005")}),
                             fatal, severe});
  Node audit = group("rapAuditControlInfo",
                     {integer("totalSevereReturnValue", "0"), integer("returnDetailsCount", "4")});
  // Later tests reach into this tree by position: children 0, 1 and 2 of returnBatch are the
  // control block, the returns and the audit block. Keep that order.
  return group("RapDataInterChange", {group("returnBatch", {rapControl(), returns, audit})});
}

// Prints without indentation or line breaks so that a whole subtree can be compared with one
// string literal.
std::string printed(const TiXmlNode& node) {
  TiXmlPrinter printer;
  printer.SetIndent("");
  printer.SetLineBreak("");
  node.Accept(&printer);
  return printer.Str();
}

// The parsed document is kept beside the DER because filling changes it: rebuilt error details are
// written into it, and tests inspect or encode it again.
struct Filled {
  std::string der;
  std::string console;
  TiXmlDocument doc;
};

// Runs the encoder as encodeXml does, but keeps the document and the console text. Only the
// document type is set on the state, so options a test has set beforehand stay in force.
void fillRap(const std::string& xml, Filled& out, RunState& rs) {
  rs.gDocType = RAP_FILE;
  out.doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  auto encoder = makeReleaseEncoder(rs);
  // Capture starts before filling because the warnings are printed from there on. If filling or
  // encoding throws, the capture is still open, and the catching test must end it with
  // GetCapturedStdout; GoogleTest allows only one stdout capture at a time.
  testing::internal::CaptureStdout();
  fillDocument(rs, *encoder, out.doc, RAP_FILE);
  encoder->encode([&](const void* bytes, size_t count) {
    out.der.append(static_cast<const char*>(bytes), count);
    return true;
  });
  out.console = testing::internal::GetCapturedStdout();
}

// Finds the first return of that name. The document must contain returnBatch and returnDetails, as
// the intermediate results are not checked for null.
TiXmlElement* returnNamed(TiXmlDocument& doc, const char* name) {
  return doc.RootElement()
      ->FirstChildElement("returnBatch")
      ->FirstChildElement("returnDetails")
      ->FirstChildElement(name);
}

}  // namespace

TEST(EncodeRap, EveryReturnKindWithHeldAndRebuiltErrorDetails) {
  RunState rs;
  Filled f;
  fillRap(toDecodedXml(rapFile(true)), f, rs);
  // Both sides are shown as hexadecimal so that a mismatch can be read in the failure message.
  EXPECT_EQ(hex(f.der), hex(derFromXer(toXer(rapFile(false)), "RapDataInterChange")));
  // One list stands in the document: the held details, then the rebuilt ones.
  TiXmlElement* severe = returnNamed(f.doc, "severeReturn");
  int lists = 0;
  for (TiXmlElement* e = severe->FirstChildElement("errorDetail"); e;
       e = e->NextSiblingElement("errorDetail"))
    ++lists;
  EXPECT_EQ(lists, 1);
  // The two members show their origin: the held one keeps repeat="Y" and has no "elm", while the
  // rebuilt one names each path step in "elm". The outer count has gone from 1 to 2.
  EXPECT_EQ(
      printed(*severe->FirstChildElement("errorDetail")),
      "<errorDetail count=\"2\"><ErrorDetail><errorContext count=\"1\" repeat=\"Y\"><ErrorContext>"
      "<pathItemId>1</pathItemId><itemLevel>1</itemLevel></ErrorContext></errorContext>"
      "<errorCode>99</errorCode></ErrorDetail>"
      "<ErrorDetail><errorContext count=\"6\">"
      "<ErrorContext><pathItemId "
      "elm=\"transferBatch\">1</pathItemId><itemLevel>1</itemLevel></ErrorContext>"
      "<ErrorContext><pathItemId "
      "elm=\"callEventDetails\">3</pathItemId><itemLevel>2</itemLevel></ErrorContext>"
      "<ErrorContext><pathItemId "
      "elm=\"mobileOriginatedCall\">9</pathItemId><itemOccurrence>3</itemOccurrence><itemLevel>3</"
      "itemLevel></ErrorContext>"
      "<ErrorContext><pathItemId "
      "elm=\"basicCallInformation\">147</pathItemId><itemLevel>4</itemLevel></ErrorContext>"
      "<ErrorContext><pathItemId "
      "elm=\"callEventStartTimeStamp\">44</pathItemId><itemLevel>5</itemLevel></ErrorContext>"
      "<ErrorContext><pathItemId "
      "elm=\"localTimeStamp\">16</pathItemId><itemLevel>6</itemLevel></ErrorContext>"
      "</errorContext><errorCode>31</errorCode></ErrorDetail></errorDetail>");
  // The severe return looks its two first names up before its block is known.
  EXPECT_EQ(f.console,
            "\nWarning: Invalid tag value for element transferBatch\n"
            "\nWarning: Invalid tag value for element callEventDetails\n");
}

// The second run reads the document left by the first, in which the rebuilt details already stand
// in the lists while the flags are still present. Equal DER shows that those flags do not add
// their details again.
TEST(EncodeRap, EncodingTwiceGivesTheSameDetails) {
  RunState first, second;
  Filled a, b;
  fillRap(toDecodedXml(rapFile(true)), a, first);
  TiXmlPrinter printer;
  a.doc.Accept(&printer);
  fillRap(printer.Str(), b, second);
  EXPECT_EQ(hex(a.der), hex(b.der));
}

TEST(EncodeRap, RecalculatedReturnCount) {
  Node decoded = rapFile(true);
  // The references point into the decoded tree, so the changes below alter the input before it is
  // written as XML.
  Node& audit = decoded.children[0].children[2];
  // The wrong 77 and 1 must come out as 0 and 4, while the tax of 5 must pass through.
  audit.children = {integer("totalSevereReturnValue", "77"), integer("returnDetailsCount", "1"),
                    integer("totalSevereReturnTax", "5")};
  Node& returns = decoded.children[0].children[1];
  // Says 3 although four returns follow. For this list the count is not binding, unlike an
  // errorDetail list, where the last test expects a refusal.
  returns.attributes = {{"count", "3"}};
  RunState rs;
  // Has to be set before fillRap, which reads the state while filling.
  rs.gUseRecalculatedAuditValue = 1;
  Filled f;
  fillRap(toDecodedXml(decoded), f, rs);
  // Every return is listed whatever "count" says, so the recalculated count
  // matches the list; the severe return tax keeps the file's value.
  Node expected = rapFile(false);
  expected.children[0].children[2].children = {integer("totalSevereReturnValue", "0"),
                                               integer("returnDetailsCount", "4"),
                                               integer("totalSevereReturnTax", "5")};
  EXPECT_EQ(hex(f.der), hex(derFromXer(toXer(expected), "RapDataInterChange")));
  EXPECT_NE(f.console.find("Total Severe Value = 0\n"), std::string::npos) << f.console;
}

// A RAP file's severe return tax comes back on re-encode.
TEST(EncodeRap, SevereReturnTaxIsKept) {
  Node decoded = rapFile(true);
  // Added after returnDetailsCount on both sides. Recalculation stays off here, unlike in the test
  // above.
  decoded.children[0].children[2].children.push_back(integer("totalSevereReturnTax", "12"));
  Node expected = rapFile(false);
  expected.children[0].children[2].children.push_back(integer("totalSevereReturnTax", "12"));
  RunState rs;
  Filled f;
  fillRap(toDecodedXml(decoded), f, rs);
  EXPECT_EQ(hex(f.der), hex(derFromXer(toXer(expected), "RapDataInterChange")));
}

TEST(EncodeRap, MandatoryIntegerWithoutValueIsRefused) {
  Node decoded = rapFile(true);
  // The empty value is written as an element without text, so the element is present but has
  // nothing to encode.
  decoded.children[0].children[2].children = {integer("totalSevereReturnValue", "")};
  RunState rs;
  Filled f;
  try {
    fillRap(toDecodedXml(decoded), f, rs);
    ADD_FAILURE() << "not refused";
  } catch (const EncodeError& e) {
    // The exception left fillRap before it could end the capture; without this call the next
    // CaptureStdout would abort the test program.
    testing::internal::GetCapturedStdout();
    // Path and message are joined because the element's name may appear in either.
    const std::string why = e.path + ": " + e.what();
    EXPECT_NE(why.find("totalSevereReturnValue"), std::string::npos) << why;
  }
}

// A fatal return on the transfer batch itself carries only the batch's flags,
// as the converter writes it; its error details are rebuilt from them.
TEST(EncodeRap, TransferBatchErrorIsRebuiltFromTheBatchFlags) {
  auto withFatal = [](bool decoded) {
    Node file = rapFile(decoded);
    // The decoded side has an empty transferBatch with only the flag fe32. The expected side has
    // no transferBatch at all, just a one-step path with tag 1 and code 32.
    Node block = decoded ? group("transferBatchError",
                                 {flagged(group("transferBatch", {}), {{"fe32", "Y"}})})
                         : group("transferBatchError",
                                 {errorDetails({{{pathItem("transferBatch", "1", 1)}, "32"}})});
    Node& returns = file.children[0].children[1];
    // Takes the place of the existing fatal return, so there are still four returns and the counts
    // stay right.
    returns.children[2] = group("fatalReturn", {text("fileSequenceNumber", "00009"), block});
    return file;
  };
  RunState rs;
  Filled f;
  fillRap(toDecodedXml(withFatal(true)), f, rs);
  EXPECT_EQ(hex(f.der), hex(derFromXer(toXer(withFatal(false)), "RapDataInterChange")));
}

// What a return held comes back once and as it was encoded: a detail its
// flags make again is not doubled, a block whose TAP part has no flags keeps
// its own, and a held list gives back its first "count" members.
TEST(EncodeRap, HeldDetailsComeBackOnceAndAsEncoded) {
  // With flags on, the call contributes its code 31 detail; with flags off, only the details
  // passed in are present.
  auto severeWith = [](Node details, bool flags) {
    return group("severeReturn", {text("fileSequenceNumber", "00010"),
                                  group("callEventDetail", {moc(flags)}), details});
  };
  // The sender has no flag here, so nothing can be rebuilt and the held details have to survive
  // alone.
  auto controlError = [](Node details) {
    return group("fatalReturn",
                 {text("fileSequenceNumber", "00009"),
                  group("batchControlError",
                        {group("batchControlInfo", {text("sender", "AAAAA")}), details})});
  };
  Node twoHeld = errorDetails({heldDetail(), {{pathItem("transferBatch", "1", 1)}, "98"}});
  // Two members under a count of 1. Assigning the attributes replaces the matching count that
  // errorDetails had set.
  twoHeld.attributes = {{"count", "1"}};
  struct Case {
    const char* what;
    Node decoded, expected;
  };
  // In the first case the held detail equals the one made by the flags, so one must come out, not
  // two. In the second, codes 99 and 31 differ and both must remain, the held one first.
  const Case cases[] = {
      {"a held detail its flags make again", severeWith(errorDetails({severeFlagDetail()}), true),
       severeWith(errorDetails({severeFlagDetail()}), false)},
      {"held and flagged", severeWith(heldDetails(), true),
       severeWith(errorDetails({heldDetail(), severeFlagDetail()}), false)},
      {"a block whose TAP part has no flags", controlError(heldDetails()),
       controlError(heldDetails())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wraps a single return in a complete file, hence returnDetailsCount 1.
    auto file = [](const Node& ret) {
      return group("RapDataInterChange",
                   {group("returnBatch",
                          {rapControl(), list("returnDetails", {ret}),
                           group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                                         integer("returnDetailsCount", "1")})})});
    };
    // A new state and result for each case keep one case's DER and settings out of the next.
    RunState rs;
    Filled f;
    fillRap(toDecodedXml(file(c.decoded)), f, rs);
    EXPECT_EQ(hex(f.der), hex(derFromXer(toXer(file(c.expected)), "RapDataInterChange")));
  }
  // A held list beyond its count would lose the details after it: refused.
  RunState rs;
  Filled f;
  try {
    // The flags are off, so the refusal can only come from the held list itself.
    fillRap(toDecodedXml(group(
                "RapDataInterChange",
                {group("returnBatch",
                       {rapControl(), list("returnDetails", {severeWith(twoHeld, false)}),
                        group("rapAuditControlInfo", {integer("totalSevereReturnValue", "0"),
                                                      integer("returnDetailsCount", "1")})})})),
            f, rs);
    ADD_FAILURE() << "a list beyond its count was encoded";
  } catch (const EncodeError& e) {
    testing::internal::GetCapturedStdout();
    // The path must lead to the offending list, so that a user can find it in a file with many
    // returns.
    EXPECT_NE(e.path.find("returnDetails/severeReturn/errorDetail"), std::string::npos) << e.path;
    EXPECT_NE(std::string(e.what()).find("the list holds 2 members, but its count is 1"),
              std::string::npos)
        << e.what();
  }
}
