// qv11r14 on TAP 3.11 files made at test time from XER by the 3.11 set's
// converter: the decode writes the decoded XML, the split files and the
// packets, and the encode of that decoded XML gives the input bytes back.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <map>

#include "codec/tap312/tests/encode_fixtures.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "codec/testkit/tool_run.hpp"

namespace fs = std::filesystem;
using namespace qv::codec::enc::test;

namespace {

// qv11r14 of this build on one file; the instance workspace holds the
// release's METAVAL, as after a load.
struct Tool : qv::codec::testkit::ToolRun {
  explicit Tool(const std::string& name)
      : ToolRun({"qv11r14", "311", "311", "TAP", QV_ASN1CONV, "", QV_METAVAL11}, name) {}
};

// The decoded file, its split files and pages, by name.
std::map<std::string, std::string> outputsOf(const fs::path& folder, const std::string& name) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(folder))
    if (f.path().filename().string().rfind(name, 0) == 0)
      files[f.path().filename().string()] = readFile(f.path().string());
  return files;
}

// One event of each 3.11 kind.
std::vector<Node> everyKind() {
  return {moc("20240101100000"), mtc(), sse(), scu(), gprs(), content(), locationService()};
}
Node smallBatch() { return batchWithEvents(everyKind()); }

TEST(Tap311Tool, DecodesAndEncodesTheFixturesBackByteForByte) {
  struct Case {
    const char* name;
    Node fixture;
    bool events;
  };
  const Case cases[] = {
      {"CDDEUD1FRAF200042", notificationFixture(), false},
      {"CDDEUD1FRAF200043", smallBatch(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool tool(c.name);
    const std::string der = derFromXer(toXer(c.fixture), "DataInterChange");
    ASSERT_FALSE(der.empty()) << "the 3.11 converter refused the fixture";
    writeFile((tool.src / c.name).string(), der);
    ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
    const std::string name = c.name;
    for (const char* suffix : {".xml", "_ERR.xml", "_ERRCOUNT.xml"})
      EXPECT_TRUE(fs::exists(tool.dst / (name + suffix))) << suffix;
    EXPECT_EQ(fs::exists(tool.dst / (name + "_ced_split_1.xml")), c.events);
    EXPECT_EQ(fs::exists(tool.dst / (name + "_CED_1.xml")), c.events);
    ASSERT_EQ(tool.run({"-E"}), 0) << tool.console;
    EXPECT_EQ(hex(readFile((tool.out / c.name).string())), hex(der));
  }
}

// Every event of the batch is decoded: its page row carries its call type and
// the split file counts each kind of the release once.
TEST(Tap311Tool, TheSplitFileCountsTheReleasesKinds) {
  Tool tool("CDDEUD1FRAF200044");
  const std::string der = derFromXer(toXer(smallBatch()), "DataInterChange");
  ASSERT_FALSE(der.empty());
  writeFile((tool.src / "CDDEUD1FRAF200044").string(), der);
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
  const std::string split = readFile((tool.dst / "CDDEUD1FRAF200044_ced_split_1.xml").string());
  for (const char* count : {"cedCount=\"7\"", "mocCount=\"1\"", "mtcCount=\"1\"", "sseCount=\"1\"",
                            "scuCount=\"1\"", "gprsCount=\"1\"", "contCount=\"1\"",
                            "locsCount=\"1\"", "msessCount=\"0\"", "msgCount=\"0\""})
    EXPECT_NE(split.find(count), std::string::npos) << count;
  const std::string page = readFile((tool.dst / "CDDEUD1FRAF200044_CED_1.xml").string());
  for (const char* type : {"MOC", "MTC", "SSE", "SCU", "GPRS", "CONT", "LOCS"})
    EXPECT_NE(page.find(std::string("callType=\"") + type + "\""), std::string::npos) << type;
}

// The error list and the first call-event page of a batch of every kind
// against golden files (QV_UPDATE_GOLDEN=1 rewrites them).
TEST(Tap311Tool, EveryKindAgainstGoldenFiles) {
  const std::string name = "CDDEUD1FRAF200046";
  Tool tool(name);
  writeFile((tool.src / name).string(), derFromXer(toXer(smallBatch()), "DataInterChange"));
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
  qv::codec::testkit::expectGolden(QV_TAP311_TEST_DATA, tool.decoded("_ERR.xml"),
                                   "every_kind_ERR.xml");
  qv::codec::testkit::expectGolden(QV_TAP311_TEST_DATA, tool.decoded("_CED_1.xml"),
                                   "every_kind_CED_1.xml");
}

// 2,500 events of every kind: three split files whose entries follow one
// another, the per-kind totals of all three, and a second validation that
// changes nothing.
TEST(Tap311Tool, ALargeBatchInThreeSplitFiles) {
  const std::string name = "CDDEUD1FRAF200047";
  Tool tool(name);
  const std::vector<Node> kinds = everyKind();
  std::vector<Node> events;
  for (int i = 0; i < 2500; ++i) events.push_back(kinds[i % kinds.size()]);
  const std::string der = derFromXer(toXer(batchWithEvents(events)), "DataInterChange");
  ASSERT_FALSE(der.empty());
  writeFile((tool.src / name).string(), der);
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;

  tinyxml2::XMLDocument list;
  ASSERT_EQ(list.LoadFile(tool.decodeList().c_str()), 0);
  const tinyxml2::XMLElement* entry = list.RootElement()->FirstChildElement("mainfile");
  ASSERT_NE(entry, nullptr);
  std::vector<std::pair<int, int>> ranges;
  for (auto* s = entry->FirstChildElement("splitfile"); s; s = s->NextSiblingElement("splitfile")) {
    ranges.emplace_back(s->IntAttribute("cedFrom"), s->IntAttribute("cedTo"));
    for (const char* none : {"vasCount", "msessCount", "msgCount"})
      EXPECT_STREQ(s->Attribute(none), "0") << none;
  }
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 1000}, {1001, 2000}, {2001, 2500}}));

  // 2500 = 7 x 357 + 1: one more MOC than each other kind.
  tinyxml2::XMLDocument decoded;
  ASSERT_EQ(decoded.LoadFile((tool.dst / (name + ".xml")).string().c_str()), 0);
  const tinyxml2::XMLElement* summary = decoded.RootElement()
                                            ->FirstChildElement("transferBatch")
                                            ->FirstChildElement("callEventDetails");
  ASSERT_NE(summary, nullptr);
  std::map<std::string, int> totals;
  for (auto* k = summary->FirstChildElement(); k; k = k->NextSiblingElement())
    totals[k->Attribute("callType")] = k->IntAttribute("totalCount", -1);
  EXPECT_EQ(totals, (std::map<std::string, int>{{"MOC", 358},
                                                {"MTC", 357},
                                                {"SSE", 357},
                                                {"SCU", 357},
                                                {"GPRS", 357},
                                                {"LOCS", 357},
                                                {"CONT", 357}}));

  ASSERT_EQ(tool.run({"-V"}), 0) << tool.console;
  const auto once = outputsOf(tool.dst, name);
  ASSERT_EQ(tool.run({"-V"}), 0) << tool.console;
  EXPECT_EQ(outputsOf(tool.dst, name), once);
}

// A RAP 1.4 file with a missing, a fatal and a severe return: its decoded
// file encodes back to the same bytes. (The returns' error details are made
// anew from the flags of the decoded file, so the file is the one whose
// details are those flags: the tool's own output of the fixture.)
Node rapFile() {
  Node control = group(
      "rapBatchControlInfoRap",
      {text("sender", "FRAF2"), text("recipient", "DEUD1"), text("rapFileSequenceNumber", "00001"),
       dateTimeLong("rapFileCreationTimeStamp", "20240105120000", "+0100"),
       dateTimeLong("rapFileAvailableTimeStamp", "20240105120000", "+0100"),
       integer("rapSpecificationVersionNumber", "1"), integer("rapReleaseVersionNumber", "4"),
       integer("tapDecimalPlaces", "3"), text("tapCurrency", "SDR")});
  Node detail =
      list("errorDetail",
           {group("ErrorDetail",
                  {list("errorContext", {group("ErrorContext", {integer("pathItemId", "1"),
                                                                integer("itemLevel", "1")})}),
                   integer("errorCode", "30")})});
  Node fatal = group(
      "fatalReturn",
      {text("fileSequenceNumber", "00009"),
       group("batchControlError",
             {group("batchControlInfo", {text("sender", "DEUD1"), text("recipient", "FRAF2")}),
              detail})});
  Node severe = group("severeReturn", {text("fileSequenceNumber", "00010"),
                                       group("callEventDetail", {moc("20240101100000")}), detail});
  Node missing = group("missingReturn", {text("startMissingSeqNumber", "00001"),
                                         text("endMissingSeqNumber", "00005")});
  Node returns = list("returnDetails", {missing, fatal, severe});
  Node audit = group("rapAuditControlInfo", {integer("totalSevereReturnValue", "150"),
                                             integer("returnDetailsCount", "3")});
  return group("RapDataInterChange", {group("returnBatch", {control, returns, audit})});
}

TEST(Tap311Tool, RapFileOfEveryReturnKindEncodesBack) {
  const std::string name = "RCFRAF2DEUD100001";
  std::string bytes = derFromXer(toXer(rapFile()), "RapDataInterChange");
  ASSERT_FALSE(bytes.empty()) << "the 3.11 converter refused the fixture";
  // The first pass gives the file whose error details are those of its flags.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Tool tool(name);
    writeFile((tool.src / name).string(), bytes);
    ASSERT_EQ(tool.run({"-D"}, "RAP"), 0) << tool.console;
    ASSERT_EQ(tool.run({"-E"}, "RAP"), 0) << tool.console;
    const std::string again = readFile((tool.out / name).string());
    if (pass == 1) {
      EXPECT_EQ(hex(again), hex(bytes));
    }
    bytes = again;
  }
}

// Inputs that are no 3.11 file of the kind asked: a console line, a
// non-zero exit and no decoded or encoded output.
TEST(Tap311Tool, BadInputsLeaveNoOutput) {
  const std::string der = derFromXer(toXer(smallBatch()), "DataInterChange");
  struct Case {
    const char* label;
    std::string bytes;
    const char* kind;
  };
  const Case cases[] = {
      {"truncated", der.substr(0, der.size() - 10), "TAP"},
      {"a transfer batch as a RAP file", der, "RAP"},
      {"no BER at all", "not a file of any release", "TAP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name =
        c.kind == std::string("RAP") ? "RCDEUD1FRAF200048" : "CDDEUD1FRAF200048";
    Tool tool(name);
    writeFile((tool.src / name).string(), c.bytes);
    EXPECT_NE(tool.run({"-D"}, c.kind), 0) << tool.console;
    EXPECT_FALSE(fs::exists(tool.dst / (name + ".xml")));
  }
}

// A decoded file holding an event the 3.11 module does not have is refused
// by the encoder, naming the element; no BER file is left.
TEST(Tap311Tool, AnEventOfAnotherReleaseIsRefused) {
  const std::string name = "CDDEUD1FRAF200049";
  Tool tool(name);
  writeFile((tool.src / name).string(), derFromXer(toXer(smallBatch()), "DataInterChange"));
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
  const fs::path split = tool.dst / (name + "_ced_split_1.xml");
  std::string text = readFile(split.string());
  const std::string end = "</callEventDetails>";
  const size_t at = text.rfind(end);
  ASSERT_NE(at, std::string::npos);
  text.insert(at, toDecodedXml(mobileSession()));
  writeFile(split.string(), text);
  tool.console.clear();
  EXPECT_NE(tool.run({"-E"}), 0) << tool.console;
  EXPECT_NE(tool.console.find("mobileSession"), std::string::npos) << tool.console;
  EXPECT_FALSE(fs::exists(tool.out / name));
}

}  // namespace

// The MO call's supplementary service code is judged as a digit string (the
// rules table), and its text stays as the file holds it: "FF" is decoded and
// encoded back as "FF", not cut to the digits it would leave as BCD.
TEST(Tap311Tool, TheSupplementaryServiceCodeKeepsItsText) {
  const std::string name = "CDDEUD1FRAF200050";
  Node call = moc("20240101100000");
  for (Node& child : call.children)
    if (child.name == "supplServiceCode") child.value = "FF";
  Tool tool(name);
  const std::string der = derFromXer(toXer(batchWithEvents({call})), "DataInterChange");
  ASSERT_FALSE(der.empty());
  writeFile((tool.src / name).string(), der);
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
  const std::string split = readFile((tool.dst / (name + "_ced_split_1.xml")).string());
  EXPECT_NE(split.find(">FF</supplServiceCode>"), std::string::npos) << split;
  ASSERT_EQ(tool.run({"-E"}), 0) << tool.console;
  EXPECT_EQ(hex(readFile((tool.out / name).string())), hex(der));
}

// The decode of a batch with a total charge shows the recalculated total of
// the type 00 charges on the console.
TEST(Tap311Tool, TheTotalChargeIsShownOnTheConsole) {
  const std::string name = "CDDEUD1FRAF200051";
  Tool tool(name);
  const Node batch = batchOf({moc("20240101100000"), mtc()}, {integer("totalCharge", "1")});
  writeFile((tool.src / name).string(), derFromXer(toXer(batch), "DataInterChange"));
  ASSERT_EQ(tool.run({"-D"}), 0) << tool.console;
  // The MO call's charge of 150 and the MT call's of 20, both of type 00,
  // and the MO call's CAMEL invocation fee of 7.
  EXPECT_NE(tool.console.find("vTotalCharge = 177\n"), std::string::npos) << tool.console;
}
