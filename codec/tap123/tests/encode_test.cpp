// qv123r14's encode run on decoded TAP 3.01, 3.02 and 3.03 files and RAP 1.4
// files: a file decoded and encoded again, unedited, gives its input bytes
// back; -R recalculates the audit totals; the returns' error details are
// rebuilt from the flags of their content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "codec/tap310/tests/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "CDDEUD1FRAF100001";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

void expectRoundTrip(ToolRun& t, const char* kind = "TAP") {
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.encode({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  ASSERT_FALSE(encoded.empty()) << t.console;
  EXPECT_EQ(hexOf(encoded), hexOf(input));
}

// Replaces the first match of `pattern` in a saved document.
void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
  const std::string xml = qv::testfiles::readFile(file.string());
  const std::string changed = std::regex_replace(xml, std::regex(pattern), replacement,
                                                 std::regex_constants::format_first_only);
  ASSERT_NE(changed, xml) << pattern;
  qv::testfiles::writeFile(file.string(), changed);
}

// Replaces the text of the first element of that name in a saved document.
void setText(const fs::path& file, const std::string& element, const std::string& value) {
  edit(file, "(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)", "$01" + value + "$02");
}

struct Release {
  const char* generatorVersion;  // the releaseVersionNumber the file carries
  const char* fromVersion;
};
constexpr Release kReleases[] = {{"1", "301"}, {"2", "302"}, {"3", "303"}};

// 40 events hold every event kind of the releases; 2,500 decode into three
// split files that the encode merges back in order.
TEST(Tap123Encode, GeneratedFilesComeBackByteForByte) {
  struct Case {
    Release release;
    long events;
  };
  const Case cases[] = {
      {kReleases[0], 40}, {kReleases[1], 40}, {kReleases[2], 40}, {kReleases[1], 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.release.fromVersion) + " " + std::to_string(c.events));
    ToolRun t(kName);
    t.version = c.release.fromVersion;
    ASSERT_TRUE(t.writeGenerated(c.events, {c.release.generatorVersion}));
    expectRoundTrip(t);
    EXPECT_EQ(fs::exists(t.dst / (t.name + "_ced_split_3.xml")), c.events > 2000);
  }
}

std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

// These releases' notification holds one operator's note as text and no
// file type indicator.
TEST(Tap123Encode, NotificationsComeBackByteForByte) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    ToolRun t("TDDEUD1FRAF100002");
    t.version = r.fromVersion;
    const std::string notification =
        el("notification", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                               text("fileSequenceNumber", "00002") +
                               text("rapFileSequenceNumber", "00001") +
                               dateTimeLong("fileCreationTimeStamp", "20020705010000") +
                               dateTimeLong("fileAvailableTimeStamp", "20020705010000") +
                               dateTimeLong("transferCutOffTimeStamp", "20020705000000") +
                               num("specificationVersionNumber", 3) +
                               num("releaseVersionNumber", std::atol(r.generatorVersion)) +
                               text("operatorSpecInformation", "a note"));
    ASSERT_TRUE(t.writeXer(el("DataInterChange", notification)));
    expectRoundTrip(t);
  }
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string errorDetail(long code) {
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

std::string stamp(const char* name) {
  return el(name, text("localTimeStamp", "20020701100000") + num("utcTimeOffsetCode", 0));
}

std::string chargeInformation(const char* item, long charge) {
  return el("ChargeInformation",
            text("chargedItem", item) + num("callType", 1) +
                el("chargeDetailList",
                   el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                          text("dayCategory", "I") + text("timeBand", "P"))));
}

std::string imsi() { return el("imsi", "26 20 11 23 45 67 89 F0"); }

std::string mocOf(long charge) {
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 60)) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          el("chargeInformationList", chargeInformation("D", charge)))));
}

std::string vasEventOf(long charge) {
  return el("valueAddedService",
            el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                el("valueAddedServiceUsed",
                   num("vasCode", 1) + stamp("chargingTimeStamp") +
                       el("chargeInformation",
                          text("chargedItem", "E") +
                              el("chargeDetailList",
                                 el("ChargeDetail", text("chargeType", "00") +
                                                        num("charge", charge))))));
}

// These releases' GPRS subscriber holds the IMSI and PDP type itself.
std::string gprsOf(long charge) {
  return el("gprsCall",
            el("gprsBasicCallInformation",
               el("chargeableSubscriber", imsi() + num("pdpType", 1)) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 600)) +
                el("gprsServiceUsed",
                   stamp("chargingTimeStamp") +
                       el("chargeInformationList", chargeInformation("X", charge))));
}

std::string severeReturn(const char* sequence, const std::string& event) {
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", event) +
                                errorDetail(30));
}

std::string rapControl() {
  return el("rapBatchControlInfoRap",
            text("sender", "FRAF1") + text("recipient", "DEUD1") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("rapFileCreationTimeStamp", "20020705010000") +
                dateTimeLong("rapFileAvailableTimeStamp", "20020705010000") +
                num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
                num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
}

std::string rapAudit(long value, long count) {
  return el("rapAuditControlInfo",
            num("totalSevereReturnValue", value) + num("returnDetailsCount", count));
}

std::string returnBatchXer(long declaredValue, long declaredCount) {
  const std::string header = text("sender", "DEUD1") + text("recipient", "FRAF1") +
                             text("fileSequenceNumber", "00008");
  const std::string fatal = el(
      "fatalReturn",
      text("fileSequenceNumber", "00008") + el("transferBatchError", errorDetail(30)) +
          el("notificationError", el("notification", header) + errorDetail(31)) +
          el("batchControlError", el("batchControlInfo", header) + errorDetail(32)) +
          el("accountingInfoError",
             el("accountingInfo", text("localCurrency", "EUR") + num("tapDecimalPlaces", 3)) +
                 errorDetail(33)) +
          el("networkInfoError",
             el("networkInfo",
                el("utcTimeOffsetInfo",
                   el("UtcTimeOffsetDefinition", num("utcTimeOffsetCode", 0) +
                                                     text("utcTimeOffset", "+0200")))) +
                 errorDetail(34)) +
          el("vASInformationError",
             el("vasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1"))) +
                 errorDetail(35)) +
          el("messageDescriptionError",
             el("messageDescriptionInfo",
                el("MessageDescriptionDefinition",
                   num("messageDescriptionCode", 1) + text("messageDescription", "text"))) +
                 errorDetail(36)) +
          el("auditControlInfoError",
             el("auditControlInfo", num("callEventDetailsCount", 2)) + errorDetail(37)));
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                  text("endMissingSeqNumber", "00007")) +
                              fatal + severeReturn("00009", mocOf(100)) +
                              severeReturn("00009", vasEventOf(150)) +
                              severeReturn("00010", gprsOf(75)));
  return el("RapDataInterChange",
            el("returnBatch", rapControl() + returns + rapAudit(declaredValue, declaredCount)));
}

// The first encode rebuilds the error details from the decoded flags; the
// file it writes decodes and encodes to itself.
TEST(Tap123Encode, ReturnBatchesComeBackByteForByte) {
  const std::string name = "RCFRAF1DEUD100001";
  std::string bytes;
  {
    ToolRun t(name);
    ASSERT_TRUE(t.writeXer(returnBatchXer(325, 5), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
    bytes = t.encoded();
    ASSERT_FALSE(bytes.empty());
    const std::string rebuilt = t.decoded("_tmp.xml");
    for (const char* kind : {"<mobileOriginatedCall", "<valueAddedService", "<gprsCall",
                             "<vASInformationError", "<auditControlInfoError", "<missingReturn"})
      EXPECT_TRUE(has(rebuilt, kind)) << kind;
  }
  ToolRun t(name);
  t.writeInput(bytes);
  expectRoundTrip(t, "RAP");
}

TEST(Tap123Encode, AnAcknowledgementComesBackByteForByte) {
  ToolRun t("RCFRAF1DEUD100002");
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange",
         el("acknowledgement", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                   text("rapFileSequenceNumber", "00001") +
                                   dateTimeLong("ackFileCreationTimeStamp", "20020705010000") +
                                   dateTimeLong("ackFileAvailableTimeStamp", "20020705010000") +
                                   text("fileTypeIndicator", "T"))),
      "RapDataInterChange"));
  expectRoundTrip(t, "RAP");
}

// The path items ("name@level", "#occurrence") of each rebuilt ErrorDetail
// of a block, with its error code.
std::vector<std::string> rebuiltDetails(const std::string& xml, const std::string& block) {
  std::vector<std::string> out;
  for (size_t start = xml.find("<" + block); start != std::string::npos;
       start = xml.find("<" + block, start + 1)) {
    const size_t end = xml.find("</" + block + ">", start);
    const std::string part = xml.substr(start, end - start);
    const std::regex detail("<ErrorDetail>([\\s\\S]*?)</ErrorDetail>");
    const std::regex item(
        "<pathItemId elm=\"([^\"]+)\"[^>]*>([^<]*)</pathItemId>\\s*(?:<itemOccurrence>([0-9]+)"
        "</itemOccurrence>\\s*)?<itemLevel>([0-9]+)</itemLevel>");
    const std::regex code("<errorCode>([0-9]+)</errorCode>");
    for (std::sregex_iterator d(part.begin(), part.end(), detail), e; d != e; ++d) {
      const std::string text = (*d)[1];
      std::string line;
      for (std::sregex_iterator i(text.begin(), text.end(), item); i != e; ++i) {
        line += (*i)[1].str() + "=" + (*i)[2].str() + "@" + (*i)[4].str();
        if ((*i)[3].matched) line += "#" + (*i)[3].str();
        line += " ";
      }
      std::smatch m;
      if (std::regex_search(text, m, code)) line += ": " + m[1].str();
      out.push_back(line);
    }
  }
  return out;
}

// The error details of a return are made anew from the flags of its TAP
// content, with the paths and tags each block gives it; a second encode of
// the rebuilt document gives the same file and the same document.
TEST(Tap123Encode, TheErrorDetailRebuildRunTwiceGivesTheSameFile) {
  ToolRun t("RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(returnBatchXer(325, 5), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const fs::path decoded = t.dst / (t.name + ".xml");
  edit(decoded, "<vasCode\\b", "<vasCode fe98=\"Y\"");
  edit(decoded, "(<auditControlInfo\\b[^>]*>\\s*<callEventDetailsCount\\b)", "$01 se97=\"Y\"");
  // The returned call events stand in the split file until the encode merges them.
  edit(t.dst / (t.name + "_ced_split_1.xml"), "<pdpType\\b", "<pdpType se96=\"Y\"");
  edit(t.dst / (t.name + "_ced_split_1.xml"), "<callEventStartTimeStamp\\b",
       "<callEventStartTimeStamp se95=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  const std::string first = t.encoded(), firstXml = t.decoded("_tmp.xml");
  const std::pair<const char*, const char*> expected[] = {
      {"vASInformationError",
       "transferBatch=1@1 vasInfo=7@2#1 VasDefinition=238@3 vasCode=237@4 : 98"},
      {"auditControlInfoError",
       "transferBatch=1@1 auditControlInfo=15@2 callEventDetailsCount=43@3 : 97"},
      // The time stamp takes the date-time group's tag, not its own; the
      // chargeable subscriber of a GPRS call is a record with an item of its own.
      {"severeReturn",
       "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 "
       "basicCallInformation=147@4 callEventStartTimeStamp=83@5 : 95"},
      {"severeReturn",
       "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 "
       "gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 pdpType=168@6 : 96"},
  };
  for (const auto& [block, line] : expected) {
    const std::vector<std::string> details = rebuiltDetails(firstXml, block);
    EXPECT_NE(std::find(details.begin(), details.end(), line), details.end())
        << block << ": " << testing::PrintToString(details);
  }
  // The working copy is made again from the decoded file: it holds the rebuilt lists now.
  qv::testfiles::writeFile(decoded.string(), firstXml);
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  EXPECT_EQ(hexOf(t.encoded()), hexOf(first));
  EXPECT_EQ(t.decoded("_tmp.xml"), firstXml);
}

// Whatever the audit block says, -R writes the values gathered from the
// returns, and prints them.
TEST(Tap123Encode, RecalculatedAuditOfAReturnBatch) {
  struct Case {
    long value, count;
    std::vector<std::string> switches;
    bool recalculated;
  };
  const Case cases[] = {{325, 5, {"-E"}, false},
                        {999, 9, {"-E", "-R"}, true},
                        {0, 0, {"-E", "-R"}, true},
                        {325, 5, {"-E", "-R"}, true}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.switches.size()));
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(c.value, c.count), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    t.console.clear();
    ASSERT_EQ(t.encode(c.switches, "RAP"), 0) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    EXPECT_EQ(has(t.console, "Return Detail Count = 5\n"), c.recalculated) << t.console;
    EXPECT_EQ(has(t.console, "Total Severe Value = 325\n"), c.recalculated) << t.console;
    if (expected.empty()) expected = t.encoded();
    else EXPECT_EQ(hexOf(t.encoded()), hexOf(expected));
  }
}

// ---- recalculated audit values (-R) ------------------------------------------------

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST(Tap123Encode, RecalculatedAuditTotalsOfATransferBatch) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalDiscountValue", "3"},
      {"totalCharge", "1"}};
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", wrong, true, true},
      {"wrong totals, no -R", wrong, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Release& r : kReleases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.fromVersion) + ": " + c.label);
      ToolRun t(kName);
      t.version = r.fromVersion;
      ASSERT_TRUE(t.writeGenerated(40, {r.generatorVersion}));
      ASSERT_EQ(t.run({"-D"}), 0) << t.console;
      for (const auto& [element, value] : c.edits)
        setText(t.dst / (t.name + ".xml"), element, value);
      std::vector<std::string> switches = {"-E"};
      if (c.recalculate) switches.push_back("-R");
      ASSERT_EQ(t.encode(switches), 0) << t.console;
      EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
    }
  }
}

// ---- faults of the decoded file ---------------------------------------------------

// A CHOICE element with content but no child that names an alternative
// leaves its optional component out with a console line, and the rest of the
// file is encoded and decodes again: the DER encoder would refuse the whole
// file for it, and the file would be left empty.
TEST(Tap123Encode, AChoiceNamingNoAlternativeIsLeftOutWithAWarning) {
  struct Case {
    const char* label;
    const char* file;  // the decoded file's suffix
    const char* pattern;
    const char* replacement;
    const char* warning;
  };
  const Case cases[] = {
      {"subscriber", "_ced_split_1.xml", "<simChargeableSubscriber\\b",
       "<otherSubscriber", "ChargeableSubscriber"},
      {"equipment", "_ced_split_1.xml", "<imei\\b[^>]*>[^<]*</imei>", "<imsi>262011234</imsi>",
       "is no alternative of ImeiOrEsn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20, {"2"}));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    const fs::path file = t.dst / (t.name + c.file);
    edit(file, c.pattern, c.replacement);
    if (std::string(c.label) == "subscriber")
      edit(file, "</simChargeableSubscriber>", "</otherSubscriber>");
    t.console.clear();
    ASSERT_EQ(t.encode({"-E"}), 0) << t.console;
    EXPECT_TRUE(has(t.console, c.warning)) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    EXPECT_NE(t.encoded(), t.input());
    ToolRun again(kName);
    again.writeInput(t.encoded());
    EXPECT_EQ(again.run({"-D"}), 0) << again.console;
  }
}

// The charged item and charge type are kept in copies of 12 characters
// while the totals are gathered: a longer text is refused, naming its
// element, rather than cut or written past the copy; 12 are encoded whole.
TEST(Tap123Encode, KeptTextsOfMoreThanTwelveCharactersAreRefused) {
  struct Case {
    const char* element;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"chargedItem", "DDDDDDDDDDDD", false},
      {"chargedItem", "DDDDDDDDDDDDD", true},
      {"chargeType", "000000000000", false},
      {"chargeType", "0000000000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.text);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20, {"2"}));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    edit(t.dst / (t.name + "_ced_split_1.xml"), std::string("(<") + c.element + "\\b[^>]*>)[^<]*",
         std::string("$01") + c.text);
    t.console.clear();
    const int rc = t.encode({"-E"});
    if (c.refused) {
      EXPECT_EQ(rc, 71) << t.console;
      EXPECT_TRUE(has(t.console, c.element)) << t.console;
      EXPECT_FALSE(fs::exists(t.out / t.name));
      continue;
    }
    ASSERT_EQ(rc, 0) << t.console;
    ToolRun again(t.name);
    again.writeInput(t.encoded());
    ASSERT_EQ(again.run({"-D"}), 0) << again.console;
    EXPECT_TRUE(has(again.decoded("_ced_split_1.xml"), std::string(">") + c.text + "<"));
  }
}

// ---- the error details of flagged elements ------------------------------------------

// A supplementary service event whose service applies to two basic services.
std::string sseOf(long charge) {
  return el(
      "supplServiceEvent",
      el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
          el("supplServiceUsed",
             text("supplServiceCode", "21") + stamp("chargingTimeStamp") +
                 el("chargeInformation",
                    text("chargedItem", "E") + num("callType", 1) +
                        el("chargeDetailList",
                           el("ChargeDetail", text("chargeType", "00") + num("charge", charge)))) +
                 el("basicServiceCodeList",
                    text("teleServiceCode", "11") + text("bearerServiceCode", "21"))));
}

// A GPRS call whose location names two recording entities.
std::string gprsLocatedOf(long charge) {
  return el(
      "gprsCall",
      el("gprsBasicCallInformation", el("chargeableSubscriber", imsi() + num("pdpType", 1)) +
                                         stamp("callEventStartTimeStamp") +
                                         num("totalCallEventDuration", 600)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation",
                el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                    num("locationArea", 1))) +
          el("gprsServiceUsed", stamp("chargingTimeStamp") +
                                    el("chargeInformationList", chargeInformation("X", charge))));
}

// A flag put on an element of a decoded return, and the error detail the
// encoder makes of it: its path items ("name=tag@level", "#occurrence") and
// its code; no path: the flag makes no error detail.
struct FlaggedElement {
  const char* label;
  bool inSplit;         // the element stands in the split file of the returned call events
  const char* pattern;  // what leads to the element's start tag, which the flag follows
  const char* code;     // the flag ("se71") is raised on the element
  const char* block;    // the return block whose rebuilt details hold it
  const char* path;
};

// One per rule of these releases' RAP error paths: an item reported with
// its own path item, a choice reported on its holder's path, a list's
// members below the list's item, a list whose own flags make no detail, the
// service codes below their holder with no item of a list, every code of a
// basic service, and the GPRS call's subscriber with an item of its own.
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicCallInformation=147@4 simChargeableSubscriber=199@5 imsi=129@6 : 71"},
  {"a basic service's code", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 teleServiceCode=218@7 : 72"},
  {"the second code of a basic service", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 bearerServiceCode=40@7 : 73"},
  {"a basic service's service code", true, "(<serviceCode\\b)", "se74", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 mobileOriginatedCall=9@3#0 basicServiceUsedList=38@4 BasicServiceUsed=39@5 basicService=36@6 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"a supplementary service's basic service code", true, "(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "se76", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 supplServiceEvent=11@3#0 supplServiceUsed=206@4 teleServiceCode=218@5 : 76"},
  {"a supplementary service's list of basic service codes", true, "(<basicServiceCodeList\\b)", "se77", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 supplServiceEvent=11@3#0 supplServiceUsed=206@4 : 77"},
  {"the GPRS call's PDP type", true, "(<pdpType\\b)", "se78", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 pdpType=168@6 : 78"},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se79", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 imsi=129@6 : 79"},
  {"the GPRS call's chargeable subscriber", true, "(<gprsBasicCallInformation\\b[^>]*>\\s*<chargeableSubscriber\\b)", "se80", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsBasicCallInformation=114@4 chargeableSubscriber=115@5 : 80"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se81", "severeReturn", nullptr},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se82", "severeReturn",
   "transferBatch=1@1 callEventDetails=3@2 gprsCall=14@3#0 gprsLocationInformation=117@4 gprsNetworkLocation=118@5 recEntity=185@6 RecEntityCode=184@7 : 82"},
  {"a UTC offset code", false, "(<UtcTimeOffsetDefinition\\b[^>]*>\\s*<utcTimeOffsetCode\\b)", "fe83", "networkInfoError",
   "transferBatch=1@1 networkInfo=6@2 utcTimeOffsetInfo=234@3 UtcTimeOffsetDefinition=233@4 utcTimeOffsetCode=232@5 : 83"},
};
// clang-format on

// Each flag makes the error detail its element's rules give, and a return
// holding all of them is written.
TEST(Tap123Encode, TheErrorDetailOfEachFlaggedElement) {
  ToolRun t("RCFRAF1DEUD100001");
  const std::string network =
      el("networkInfo",
         el("utcTimeOffsetInfo", el("UtcTimeOffsetDefinition",
                                    num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))));
  const std::string returns =
      el("returnDetails", el("fatalReturn", text("fileSequenceNumber", "00008") +
                                                el("networkInfoError", network + errorDetail(34))) +
                              severeReturn("00009", mocOf(100)) + severeReturn("00010", sseOf(20)) +
                              severeReturn("00011", gprsLocatedOf(50)));
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange", el("returnBatch", rapControl() + returns + rapAudit(170, 4))),
      "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const fs::path split = t.dst / (t.name + "_ced_split_1.xml");
  // A user's second code in the service code of the basic service.
  edit(split,
       "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>)",
       "$01<bearerServiceCode>20</bearerServiceCode>");
  for (const FlaggedElement& f : kFlaggedElements)
    edit(f.inSplit ? split : t.dst / (t.name + ".xml"), f.pattern,
         std::string("$01 ") + f.code + "=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  ASSERT_FALSE(t.encoded().empty());
  const std::string rebuilt = t.decoded("_tmp.xml");
  for (const FlaggedElement& f : kFlaggedElements) {
    SCOPED_TRACE(f.label);
    const std::vector<std::string> details = rebuiltDetails(rebuilt, f.block);
    const std::string code = std::string(": ") + (f.code + 2);
    const auto withCode = std::find_if(details.begin(), details.end(), [&](const std::string& d) {
      return d.size() >= code.size() && d.compare(d.size() - code.size(), code.size(), code) == 0;
    });
    if (f.path == nullptr) {
      EXPECT_EQ(withCode, details.end()) << *withCode;
    } else {
      ASSERT_NE(withCode, details.end()) << testing::PrintToString(details);
      EXPECT_EQ(*withCode, f.path);
    }
  }
}

}  // namespace
}  // namespace qv::codec::tap310::test
