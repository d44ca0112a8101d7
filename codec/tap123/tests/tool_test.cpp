// qv123r14 on whole TAP 3.01, 3.02 and 3.03 files: generated files of every
// event kind of the releases, split files with their summary, validation
// twice, and the golden error list and first call-event page.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
constexpr Release kReleases[] = {{"1", "301"}, {"2", "302"}, {"3", "303"}};

// Of 40 events: 18 MOC, 10 MTC, 6 GPRS and 2 of each other kind; no content
// transaction. The items this module names otherwise are converted.
TEST(Tap123Tool, AGeneratedFileOfEachReleaseDecodes) {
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
    for (const char* count : {"cedCount=\"40\"", "mocCount=\"18\"", "mtcCount=\"10\"",
                              "sseCount=\"2\"", "vasCount=\"2\"", "scuCount=\"2\"",
                              "gprsCount=\"6\"", "contCount=\"0\"", "feCount=\"0\"",
                              "seCount=\"2\""})
      EXPECT_TRUE(has(split, count)) << count << "\n" << split.substr(0, 600);
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, std::string("<releaseVersionNumber cond=\"M\">") +
                                 r.generatorVersion + "</releaseVersionNumber>"));
    // Mandatory but in release 3; each exchange rate is.
    const bool release3 = std::string_view(r.fromVersion) == "303";
    EXPECT_TRUE(has(decoded, release3 ? "<currencyConversion repeat=\"Y\" count=\"1\">"
                                      : "<currencyConversion cond=\"M\" repeat=\"Y\" count=\"1\">"))
        << decoded;
    EXPECT_TRUE(has(decoded, "<ExchangeRateDefinition cond=\"M\">"));
    EXPECT_TRUE(has(decoded, "<vasShortDesc cond=\"M\">VAS1</vasShortDesc>"));
    // This module's own items, converted.
    EXPECT_TRUE(has(split, ">internet</accessPointName>")) << split;
    EXPECT_TRUE(has(split, ">1</callType>"));
    EXPECT_TRUE(has(split, ">0</callTypeSubtype>"));
    EXPECT_TRUE(has(split, ">10.1.15.7</pdpAddress>"));
    EXPECT_TRUE(has(split, "<qosUsed ced=\"16\" cond=\"M\" ")) << split;
  }
}

// 2,500 events of release 3.02 decoded without validation output: three
// split files numbered on from each other, and the six summary children of
// the releases (no content transaction) with the totals of all three.
TEST(Tap123Tool, ThreeSplitFilesAndTheSixSummaryChildren) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D", "-MV"}), 0) << t.console;
  tinyxml2::XMLDocument list;
  ASSERT_EQ(list.LoadFile((t.dst / "decode_1.xml").string().c_str()), 0);
  const tinyxml2::XMLElement* entry = list.RootElement()->FirstChildElement("mainfile");
  ASSERT_NE(entry, nullptr);
  std::vector<std::pair<int, int>> ranges;
  for (auto* s = entry->FirstChildElement("splitfile"); s; s = s->NextSiblingElement("splitfile"))
    ranges.emplace_back(s->IntAttribute("cedFrom"), s->IntAttribute("cedTo"));
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 1000}, {1001, 2000}, {2001, 2500}}));
  EXPECT_TRUE(has(t.decoded("_ced_split_3.xml"), "cedCount=\"500\""));

  tinyxml2::XMLDocument decoded;
  ASSERT_EQ(decoded.LoadFile((t.dst / (t.name + ".xml")).string().c_str()), 0);
  const tinyxml2::XMLElement* events =
      decoded.RootElement()->FirstChildElement("transferBatch")->FirstChildElement(
          "callEventDetails");
  ASSERT_NE(events, nullptr);
  std::vector<std::pair<std::string, int>> summary;
  for (auto* c = events->FirstChildElement(); c; c = c->NextSiblingElement())
    summary.emplace_back(c->Attribute("callType"), c->IntAttribute("totalCount", -1));
  // 2,500 events: 1,125 MOC, 625 MTC, 375 GPRS and 125 of each other kind.
  EXPECT_EQ(summary, (std::vector<std::pair<std::string, int>>{{"MOC", 1125},
                                                               {"MTC", 625},
                                                               {"SSE", 125},
                                                               {"SCU", 125},
                                                               {"GPRS", 375},
                                                               {"VAS", 125}}));
}

// 2,500 events: the error list and the first call-event page as the golden
// files hold them (the generator's two faults in every 250 events).
TEST(Tap123Tool, AGeneratedFileOf2500EventsDecodesAsTheGoldenFilesSay) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  expectGolden(t.decoded("_ERR.xml"), "generated2500_ERR.xml");
  expectGolden(t.decoded("_CED_1.xml"), "generated2500_CED_1.xml");
}

TEST(Tap123Tool, ValidatingTwiceGivesTheSameFiles) {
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

// ---- files of a few events, from XER ------------------------------------------------

std::string dateTime(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + num("utcTimeOffsetCode", 0));
}
std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0200"));
}

// A transfer batch of release 3.02 with these call events and an audit block that counts them.
std::string transferBatchXer(const std::string& events, long count) {
  const std::string header =
      el("batchControlInfo",
         text("sender", "DEUD1") + text("recipient", "FRAF1") +
             text("fileSequenceNumber", "00001") +
             dateTimeLong("fileCreationTimeStamp", "20020705010000") +
             dateTimeLong("transferCutOffTimeStamp", "20020705000000") +
             dateTimeLong("fileAvailableTimeStamp", "20020705010000") +
             num("specificationVersionNumber", 3) + num("releaseVersionNumber", 2)) +
      el("accountingInfo", text("localCurrency", "EUR") +
                               el("currencyConversion",
                                  el("ExchangeRateDefinition",
                                     num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                         num("exchangeRate", 112345))) +
                               num("tapDecimalPlaces", 3)) +
      el("networkInfo", el("utcTimeOffsetInfo",
                           el("UtcTimeOffsetDefinition",
                              num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
                            num("networkType", 1));
  const std::string audit =
      el("auditControlInfo", num("totalTaxValue", 0) + num("totalDiscountValue", 0) +
                                 num("callEventDetailsCount", count));
  return el("DataInterChange",
            el("transferBatch", header + el("callEventDetails", events) + audit));
}

// A MO call starting at `start` ("" : without a start) for 60 seconds, with
// one basic service per charging stamp ("" : a service without one) and a
// charge detail at `detail` of the charged item `item`.
std::string moc(const char* start, std::vector<const char*> charging, const char* detail,
                const std::string& item = "D") {
  std::string services;
  for (const char* stamp : charging) {
    const std::string chargeDetail =
        el("ChargeDetail", text("chargeType", "00") + num("charge", 100) +
                               dateTime("chargeDetailTimeStamp", detail) +
                               text("dayCategory", "I") + text("timeBand", "P"));
    services += el(
        "BasicServiceUsed",
        el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
            (*stamp ? dateTime("chargingTimeStamp", stamp) : "") +
            el("chargeInformationList",
               el("ChargeInformation",
                  text("chargedItem", item) + el("chargeDetailList", chargeDetail))));
  }
  return el("mobileOriginatedCall",
               el("basicCallInformation",
                  el("chargeableSubscriber",
                     el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                      (*start ? dateTime("callEventStartTimeStamp", start) : "") +
                      num("totalCallEventDuration", 60)) +
                   el("basicServiceUsedList", services));
}

// The flags on the n-th element of that name in the split file.
std::string flagsOfNth(const std::string& split, const char* name, int n) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(split.c_str()) != 0) return "(unparsed)";
  std::vector<const tinyxml2::XMLElement*> found;
  std::vector<const tinyxml2::XMLElement*> todo{doc.RootElement()};
  while (!todo.empty()) {
    const tinyxml2::XMLElement* e = todo.back();
    todo.pop_back();
    if (std::string_view(e->Name()) == name) found.push_back(e);
    std::vector<const tinyxml2::XMLElement*> children;
    for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c);
    todo.insert(todo.end(), children.rbegin(), children.rend());
  }
  if (n >= static_cast<int>(found.size())) return "(none)";
  std::string flags;
  for (const tinyxml2::XMLAttribute* a = found[n]->FirstAttribute(); a; a = a->Next()) {
    const std::string_view attr = a->Name();
    if (attr.size() > 2 && (attr.substr(0, 2) == "fe" || attr.substr(0, 2) == "se" ||
                            attr.substr(0, 2) == "wa"))
      flags += std::string(attr) + " ";
  }
  return flags;
}

// The stamps a check compares belong to the member and the event being
// decoded: a service without a charging stamp, or a call without a start,
// settles nothing on the stamps of the service or call before it.
TEST(Tap123Tool, TheStampsOfOneMemberOrEventAreNotJudgedWithTheNext) {
  const std::string events =
      // the first service charged after the call's end: se100 on its stamp
      moc("20020701100000", {"20020701110000", ""}, "20020701100010") +
      // a charge detail before the call's start: se100 on the start
      moc("20020701100000", {"20020701100000"}, "20020701090000") +
      // a call without a start, whose charge detail follows the earlier start
      moc("", {"20020701100000"}, "20020701100010");
  ToolRun t(kName);
  ASSERT_TRUE(t.writeXer(transferBatchXer(events, 3)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string split = t.decoded("_ced_split_1.xml");
  EXPECT_EQ(flagsOfNth(split, "chargingTimeStamp", 0), "se100 ") << split;
  EXPECT_EQ(flagsOfNth(split, "callEventStartTimeStamp", 1), "se100 ") << split;
  // Validated again, the flags stay where they are.
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  const std::string again = t.decoded("_ced_split_1.xml");
  EXPECT_EQ(flagsOfNth(again, "chargingTimeStamp", 0), "se100 ");
  EXPECT_EQ(flagsOfNth(again, "callEventStartTimeStamp", 1), "se100 ");
}

// A charged item of 40 characters, past any fixed working copy, is kept whole
// and judged whole.
TEST(Tap123Tool, ALongChargedItemIsKeptWhole) {
  const std::string item(40, 'D');
  ToolRun t(kName);
  ASSERT_TRUE(t.writeXer(transferBatchXer(
      moc("20020701100000", {"20020701100000"}, "20020701100010", item), 1)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string split = t.decoded("_ced_split_1.xml");
  EXPECT_TRUE(has(split, ">" + item + "</chargedItem>")) << split;
  EXPECT_EQ(flagsOfNth(split, "chargedItem", 0), "se20 ");
}

// A file cut short is not decoded: the run fails and leaves no decoded file
// and no entry that says it was decoded.
TEST(Tap123Tool, AFileCutShortIsNotReportedDecoded) {
  ToolRun t(kName);
  ASSERT_TRUE(t.writeGenerated(40));
  const std::string whole = t.input();
  t.writeInput(whole.substr(0, whole.size() / 2));
  EXPECT_NE(t.run({"-D"}), 0) << t.console;
  EXPECT_FALSE(fs::exists(t.dst / (t.name + ".xml")));
  const fs::path list = t.dst / "decode_1.xml";
  if (fs::exists(list)) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(list.string().c_str()), 0);
    const tinyxml2::XMLElement* entry = doc.RootElement()->FirstChildElement("mainfile");
    if (entry) {
      EXPECT_STRNE(entry->Attribute("result"), "decoded");
    }
  }
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string errorDetail(long code) {
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

// A severe return whose MO call carries one charge of type 00.
std::string severeReturn(const char* sequence, long charge) {
  const std::string detail =
      el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                             text("dayCategory", "I") + text("timeBand", "P"));
  const std::string call = el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         el("chargeableSubscriber",
            el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
             dateTime("callEventStartTimeStamp", "20020701100000") +
             num("totalCallEventDuration", 60)) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    el("chargeInformationList",
                       el("ChargeInformation", text("chargedItem", "D") +
                                                   el("chargeDetailList", detail))))));
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", call) +
                                errorDetail(30));
}

std::string returnBatchXer(long declaredValue, long declaredCount) {
  const std::string control =
      el("rapBatchControlInfoRap",
         text("sender", "FRAF1") + text("recipient", "DEUD1") +
             text("rapFileSequenceNumber", "00001") +
             dateTimeLong("rapFileCreationTimeStamp", "20020705010000") +
             dateTimeLong("rapFileAvailableTimeStamp", "20020705010000") +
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

// Four returns count 4. The call events of the two severe returns are
// decoded once each (FROMVERSION "123"), so the recalculated value holds each
// charge once.
TEST(Tap123Tool, AReturnBatchWithFourReturns) {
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
    EXPECT_TRUE(has(split, ">11</teleServiceCode>")) << split;
  }
}

// An acknowledgement is read without a check against the file name.
TEST(Tap123Tool, AnAcknowledgementOfAnotherRecipientIsNotReported) {
  ToolRun t("RCFRAF1DEUD100001");
  const std::string ack =
      el("RapDataInterChange",
         el("acknowledgement",
            text("sender", "XXXX2") + text("recipient", "XXXX1") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("ackFileCreationTimeStamp", "20020705010000") +
                dateTimeLong("ackFileAvailableTimeStamp", "20020705010000")));
  ASSERT_TRUE(t.writeXer(ack, "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<recipient cond=\"M\">XXXX1</recipient>")) << decoded;
  EXPECT_TRUE(has(decoded, "<sender cond=\"M\">XXXX2</sender>"));
  EXPECT_FALSE(has(decoded, "=\"Y\"")) << decoded;
}

}  // namespace
}  // namespace qv::codec::tap310::test
