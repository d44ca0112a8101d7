// qv10r14 on whole TAP 3.10 files: a generated file with every event kind of
// the release, validation twice, and the public 3.10 sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "codec/tap310/tests/tool_run.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "CDDEUD1FRAF100001";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Tap310Tool, AGeneratedFileWithEveryEventKindDecodes) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(40));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  for (const char* suffix : {".xml", "_ERR.xml", "_ERRCOUNT.xml", "_ced_split_1.xml", "_CED_1.xml"})
    EXPECT_TRUE(fs::exists(t.dst / (t.name + suffix))) << suffix;
  const std::string split = t.decoded("_ced_split_1.xml");
  for (const char* count : {"cedCount=\"40\"", "mocCount=\"16\"", "mtcCount=\"8\"",
                            "sseCount=\"2\"", "vasCount=\"2\"", "scuCount=\"2\"",
                            "gprsCount=\"6\"", "contCount=\"2\"", "locsCount=\"2\"",
                            "msessCount=\"0\"", "msgCount=\"0\""})
    EXPECT_TRUE(has(split, count)) << count;
  const std::string page = t.decoded("_CED_1.xml");
  for (const char* type : {"MOC", "MTC", "SSE", "VAS", "SCU", "GPRS", "CONT", "LOCS"})
    EXPECT_TRUE(has(page, std::string("callType=\"") + type + "\"")) << type;
  // The header's value-added service definitions are decoded.
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<VasInformation>")) << decoded.substr(0, 3000);
  EXPECT_TRUE(has(decoded, "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>"));
}

// 2,500 events of every kind: the error list and the first call-event page
// as the golden files hold them (the generator's two faults in every 250
// events, flagged on their events).
TEST(Tap310Tool, AGeneratedFileOf2500EventsDecodesAsTheGoldenFilesSay) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  expectGolden(t.decoded("_ERR.xml"), "generated2500_ERR.xml");
  expectGolden(t.decoded("_CED_1.xml"), "generated2500_CED_1.xml");
  EXPECT_TRUE(fs::exists(t.dst / (t.name + "_ced_split_3.xml")));
}

TEST(Tap310Tool, ValidatingTwiceGivesTheSameFiles) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(40));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded()), split = t.decoded("_ced_split_1.xml"),
                    errors = t.decoded("_ERR.xml");
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  EXPECT_EQ(withoutAbsidx(t.decoded()), decoded);
  EXPECT_EQ(t.decoded("_ced_split_1.xml"), split);
  EXPECT_EQ(t.decoded("_ERR.xml"), errors);
}

TEST(Tap310Tool, ThePublicSampleDecodes) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "tap_3_10_sample.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t("CDSMPL1SMPL200001");
  fs::copy_file(sample, t.src / t.name);
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  EXPECT_TRUE(fs::exists(t.dst / (t.name + ".xml")));
  EXPECT_TRUE(has(withoutAbsidx(t.decoded()),
                  "<releaseVersionNumber cond=\"M\">10</releaseVersionNumber>"));
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}
std::string errorDetail(long code) {
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}
// A severe return whose MOC carries one charge of type 00.
std::string severeReturn(const char* sequence, long charge) {
  const std::string detail =
      el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                             text("dayCategory", "I") + text("timeBand", "P"));
  const std::string moc = el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         el("chargeableSubscriber", el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
             el("callEventStartTimeStamp", text("localTimeStamp", "20040701100000") +
                                               num("utcTimeOffsetCode", 0)) +
             num("totalCallEventDuration", 60)) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    el("chargeInformationList",
                       el("ChargeInformation", text("chargedItem", "D") +
                                                   el("chargeDetailList", detail))))));
  return el("severeReturn", text("fileSequenceNumber", sequence) +
                                el("callEventDetail", moc) + errorDetail(30));
}

std::string returnBatchXer(long declaredValue) {
  const std::string control = el(
      "rapBatchControlInfoRap",
      text("sender", "FRAF1") + text("recipient", "DEUD1") + text("rapFileSequenceNumber", "00001") +
          dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
          dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
          num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4));
  const std::string returns = el(
      "returnDetails",
      el("missingReturn", text("startMissingSeqNumber", "00007")) +
          el("fatalReturn", text("fileSequenceNumber", "00008") +
                                el("transferBatchError", errorDetail(30))) +
          severeReturn("00009", 100) + severeReturn("00009", 150) + severeReturn("00010", 50));
  const std::string audit = el("rapAuditControlInfo", num("totalSevereReturnValue", declaredValue) +
                                                          num("returnDetailsCount", 4));
  return el("RapDataInterChange", el("returnBatch", control + returns + audit));
}

// Every kind of return of RAP 1.4; the call events of the three severe
// returns are decoded once each, so the recalculated value holds each charge once.
TEST(Tap310Tool, AReturnBatchWithEveryKindOfReturn) {
  struct Case {
    std::vector<std::string> switches;
    const char* value;  // the audit texts afterwards: the file's, with or without -R
    const char* count;
  };
  const Case cases[] = {{{"-D"}, "999", "4"}, {{"-D", "-R"}, "999", "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches.size() == 1 ? "decode" : "decode with -R");
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(999), "RapDataInterChange"));
    ASSERT_EQ(t.run(c.switches, "RAP"), 0) << t.console;
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, "<returnDetails cond=\"M\" repeat=\"Y\" count=\"5\">")) << decoded;
    EXPECT_TRUE(has(decoded, "<totalSevereReturnValue cond=\"M\" calculated=\"300\">" +
                                 std::string(c.value) + "<"))
        << decoded;
    EXPECT_TRUE(has(decoded, "<returnDetailsCount cond=\"M\" calculated=\"5\">" +
                                 std::string(c.count) + "<"));
    EXPECT_TRUE(has(decoded, "<startMissingSeqNumber cond=\"M\">00007<"));
    const std::string split = t.decoded("_ced_split_1.xml");
    EXPECT_TRUE(has(split, "cedCount=\"3\"")) << split.substr(0, 400);
    EXPECT_TRUE(has(split, "mocCount=\"3\""));
  }
}

// ---- per-event state ----------------------------------------------------------------

// A MOC that starts at 10:00, lasts `duration` seconds when that is given,
// and has a supplementary service charged at `charging`.
std::string mocCharged(long duration, const char* charging) {
  const auto stamp = [](const char* name, const char* value) {
    return el(name, text("localTimeStamp", value) + num("utcTimeOffsetCode", 0));
  };
  std::string call =
      el("chargeableSubscriber", el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
      stamp("callEventStartTimeStamp", "20040701100000");
  if (duration >= 0) call += num("totalCallEventDuration", duration);
  return el("mobileOriginatedCall",
            el("basicCallInformation", call) +
                el("supplServiceUsedList",
                   el("SupplServiceUsed", text("supplServiceCode", "21") +
                                              stamp("chargingTimeStamp", charging))));
}

// A call event without a duration of its own is judged with none, not with
// the previous event's: its service charged an hour after its start is
// flagged, while the same service in a call of two hours is not.
TEST(Tap310Tool, EachCallEventIsJudgedWithItsOwnDuration) {
  ToolRun t(kName);
  const std::string events = mocCharged(7200, "20040701100030") +
                             mocCharged(-1, "20040701110000") +
                             mocCharged(7200, "20040701110000");
  ASSERT_TRUE(t.writeXer(el("DataInterChange", el("transferBatch", el("callEventDetails", events)))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string split = t.decoded("_ced_split_1.xml");
  std::vector<bool> flagged;
  const std::regex charging("<chargingTimeStamp\\b([^>]*)>");
  for (std::sregex_iterator m(split.begin(), split.end(), charging), end; m != end; ++m)
    flagged.push_back((*m)[1].str().find("se100=\"Y\"") != std::string::npos);
  EXPECT_EQ(flagged, (std::vector<bool>{false, true, false})) << split;
}

// A batch without call events gets an empty list before its audit block
// (the audit is judged against the totals of the events, so the list is
// decoded first), and the missing list is reported: with no error for it,
// a batch that lacks its mandatory events would go back to its sender
// unremarked.
TEST(Tap310Tool, ABatchWithoutCallEventsIsReported) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeXer(el(
      "DataInterChange",
      el("transferBatch", el("accountingInfo", text("localCurrency", "EUR")) +
                              el("auditControlInfo", num("callEventDetailsCount", 0))))));
  t.run({"-D"});
  const std::string xml = t.decoded();
  ASSERT_FALSE(xml.empty()) << t.console;
  EXPECT_TRUE(std::regex_search(xml, std::regex("<transferBatch\\b[^>]*\\bfe35=\"Y\""))) << xml;
  EXPECT_TRUE(std::regex_search(xml, std::regex("</callEventDetails>\\s*<auditControlInfo\\b")))
      << xml;
}

}  // namespace
}  // namespace qv::codec::tap310::test
