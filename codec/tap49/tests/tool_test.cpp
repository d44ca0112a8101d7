// qv49r14 on whole TAP 3.09 and 3.04 files: generated files with every event
// kind of the releases, split files, validation twice, notifications of both
// releases and the public 3.09 notification, and RAP 1.4 return files.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>

#include "codec/tap310/tests/tool_run.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "CDDEUD1FRAF100001";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Release {
  const char* generatorVersion;  // the releaseVersionNumber the file carries
  const char* fromVersion;
};
constexpr Release kReleases[] = {{"9", "309"}, {"4", "304"}};

// Of 40 events: 18 MOC, 8 MTC, 6 GPRS and 2 of each other kind; no location service.
TEST(Tap49Tool, AGeneratedFileOfEachReleaseDecodes) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    ToolRun t(kName);
    t.version = r.fromVersion;
    ASSERT_TRUE(t.writeGenerated(40, {r.generatorVersion}));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    for (const char* suffix :
         {".xml", "_ERR.xml", "_ERRCOUNT.xml", "_ced_split_1.xml", "_CED_1.xml"})
      EXPECT_TRUE(fs::exists(t.dst / (t.name + suffix))) << suffix;
    const std::string split = t.decoded("_ced_split_1.xml");
    for (const char* count : {"cedCount=\"40\"", "mocCount=\"18\"", "mtcCount=\"8\"",
                              "sseCount=\"2\"", "vasCount=\"2\"", "scuCount=\"2\"",
                              "gprsCount=\"6\"", "contCount=\"2\"", "locsCount=\"0\"",
                              "msessCount=\"0\"", "msgCount=\"0\""})
      EXPECT_TRUE(has(split, count)) << count;
    const std::string page = t.decoded("_CED_1.xml");
    for (const char* type : {"MOC", "MTC", "SSE", "VAS", "SCU", "GPRS", "CONT"})
      EXPECT_TRUE(has(page, std::string("callType=\"") + type + "\"")) << type;
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, std::string("<releaseVersionNumber cond=\"M\">") +
                                 r.generatorVersion + "</releaseVersionNumber>"));
    // The release's own names: the exchange rates, the VAS definitions.
    EXPECT_TRUE(has(decoded, "<currencyConversion repeat=\"Y\" count=\"1\">")) << decoded;
    EXPECT_TRUE(has(decoded, "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>"));
    // The summary children of the list: CONT and VAS, but no LOCS.
    EXPECT_TRUE(has(decoded, "callType=\"CONT\"")) << decoded;
    EXPECT_TRUE(has(decoded, "callType=\"VAS\""));
    EXPECT_FALSE(has(decoded, "callType=\"LOCS\""));
    // A content transaction's order stamp and its one content service used.
    EXPECT_TRUE(has(split, "<orderPlacementTimeStamp ced=\"19\""))
        << split.substr(split.find("<contentTransaction"), 1500);
    EXPECT_TRUE(has(split, "<contentServiceUsed ced=\"19\" cond=\"M\""));
  }
}

// 2,500 events: the error list and the first call-event page as the golden
// files hold them (the generator's two faults in every 250 events).
TEST(Tap49Tool, AGeneratedFileOf2500EventsDecodesAsTheGoldenFilesSay) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  expectGolden(t.decoded("_ERR.xml"), "generated2500_ERR.xml");
  expectGolden(t.decoded("_CED_1.xml"), "generated2500_CED_1.xml");
}

// 1,005 events: two split files, the second starting at event 1001.
TEST(Tap49Tool, SplitFilesOfAThousandEvents) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(1005));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  EXPECT_TRUE(fs::exists(t.dst / (t.name + "_ced_split_2.xml")));
  EXPECT_FALSE(fs::exists(t.dst / (t.name + "_ced_split_3.xml")));
  tinyxml2::XMLDocument list;
  ASSERT_EQ(list.LoadFile((t.dst / "decode_1.xml").string().c_str()), 0);
  const tinyxml2::XMLElement* entry = list.RootElement()->FirstChildElement("mainfile");
  ASSERT_NE(entry, nullptr);
  std::vector<std::pair<int, int>> ranges;
  for (auto* s = entry->FirstChildElement("splitfile"); s; s = s->NextSiblingElement("splitfile"))
    ranges.emplace_back(s->IntAttribute("cedFrom"), s->IntAttribute("cedTo"));
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 1000}, {1001, 1005}}));
  EXPECT_TRUE(has(t.decoded("_ced_split_2.xml"), "cedCount=\"5\""));
}

TEST(Tap49Tool, ValidatingTwiceGivesTheSameFiles) {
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

// ---- notifications -------------------------------------------------------------------

std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

std::string notificationXer(long release) {
  return el("DataInterChange",
            el("notification",
               text("sender", "DEUD1") + text("recipient", "FRAF1") +
                   text("fileSequenceNumber", "00001") +
                   dateTimeLong("fileCreationTimeStamp", "20040705010000") +
                   dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
                   dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
                   num("specificationVersionNumber", 3) + num("releaseVersionNumber", release)));
}

// A notification of each release decodes without errors; its version items
// stand as they were dumped.
TEST(Tap49Tool, ANotificationOfEachRelease) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    ToolRun t("TDDEUD1FRAF100001");
    t.version = r.fromVersion;
    ASSERT_TRUE(t.writeXer(notificationXer(std::atol(r.generatorVersion))));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, "<sender cond=\"M\">DEUD1</sender>")) << decoded;
    EXPECT_TRUE(has(decoded, std::string("<releaseVersionNumber cond=\"M\">") +
                                 r.generatorVersion + "</releaseVersionNumber>"))
        << decoded;
    EXPECT_FALSE(has(decoded, "=\"Y\"")) << decoded;
  }
}

TEST(Tap49Tool, ThePublicNotificationDecodes) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "tap_notification.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t("TDSMPL1SMPL200001");
  fs::copy_file(sample, t.src / t.name);
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  EXPECT_TRUE(has(withoutAbsidx(t.decoded()), "<notification"));
}

// ---- RAP 1.4 -------------------------------------------------------------------------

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
         el("chargeableSubscriber",
            el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
             el("callEventStartTimeStamp",
                text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0)) +
             num("totalCallEventDuration", 60)) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    el("chargeInformationList",
                       el("ChargeInformation", text("chargedItem", "D") +
                                                   el("chargeDetailList", detail))))));
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", moc) +
                                errorDetail(30));
}

std::string returnBatchXer(long declaredValue, long declaredCount) {
  const std::string control =
      el("rapBatchControlInfoRap",
         text("sender", "FRAF1") + text("recipient", "DEUD1") +
             text("rapFileSequenceNumber", "00001") +
             dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
             dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
             num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4));
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007")) +
                              el("fatalReturn", text("fileSequenceNumber", "00008") +
                                                    el("transferBatchError", errorDetail(30))) +
                              severeReturn("00009", 100) + severeReturn("00010", 150));
  const std::string audit =
      el("rapAuditControlInfo", num("totalSevereReturnValue", declaredValue) +
                                    num("returnDetailsCount", declaredCount));
  return el("RapDataInterChange", el("returnBatch", control + returns + audit));
}

// Four returns count 4; the call events of the two severe returns are decoded
// once each, so the recalculated value holds each charge once.
TEST(Tap49Tool, AReturnBatchWithFourReturns) {
  struct Case {
    std::vector<std::string> switches;
    const char* value;  // the audit texts afterwards: the file's, with or without -R
    const char* count;
  };
  const Case cases[] = {{{"-D"}, "999", "5"}, {{"-D", "-R"}, "999", "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches.size() == 1 ? "decode" : "decode with -R");
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(999, 5), "RapDataInterChange"));
    ASSERT_EQ(t.run(c.switches, "RAP"), 0) << t.console;
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, "<returnDetails cond=\"M\" repeat=\"Y\" count=\"4\">")) << decoded;
    EXPECT_TRUE(has(decoded, "<totalSevereReturnValue cond=\"M\" calculated=\"250\">" +
                                 std::string(c.value) + "<"))
        << decoded;
    EXPECT_TRUE(has(decoded, "<returnDetailsCount cond=\"M\" calculated=\"4\">" +
                                 std::string(c.count) + "<"));
    const std::string split = t.decoded("_ced_split_1.xml");
    EXPECT_TRUE(has(split, "cedCount=\"2\"")) << split.substr(0, 400);
    EXPECT_TRUE(has(split, "mocCount=\"2\""));
    // The returned events are decoded: their texts converted.
    EXPECT_TRUE(has(split, "<teleServiceCode cond=\"M\" absidx=")) << split;
    EXPECT_TRUE(has(split, ">11</teleServiceCode>")) << split;
  }
}

// An acknowledgement is judged against the file name.
TEST(Tap49Tool, AnAcknowledgementOfAnotherRecipient) {
  ToolRun t("RCFRAF1DEUD100001");
  const std::string ack =
      el("RapDataInterChange",
         el("acknowledgement",
            text("sender", "FRAF1") + text("recipient", "XXXX1") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("ackFileCreationTimeStamp", "20040705010000") +
                dateTimeLong("ackFileAvailableTimeStamp", "20040705010000")));
  ASSERT_TRUE(t.writeXer(ack, "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<recipient cond=\"M\" fe100=\"Y\">XXXX1</recipient>")) << decoded;
  EXPECT_TRUE(has(decoded, "<sender cond=\"M\">FRAF1</sender>"));
}

}  // namespace
}  // namespace qv::codec::tap310::test
