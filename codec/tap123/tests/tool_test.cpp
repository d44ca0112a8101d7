// qv123r14 on whole TAP 3.01, 3.02 and 3.03 files and RAP 1.4 files, beside
// the cases every release tool passes (release_cases.cpp): what these
// releases' tool does of its own.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {
namespace {

namespace fs = std::filesystem;

// ---- files of a few events, from XER ------------------------------------------------

std::string stampOf(const char* name, const char* value) { return dateTime(name, value, 0); }
std::string stampLong(const char* name, const char* value) {
  return dateTimeLong(name, value, "+0200");
}

// A transfer batch of release 3.02 with these call events and an audit block that counts them.
std::string transferBatchXer(const std::string& events, long count) {
  const std::string header =
      el("batchControlInfo", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                 text("fileSequenceNumber", "00001") +
                                 stampLong("fileCreationTimeStamp", "20020705010000") +
                                 stampLong("transferCutOffTimeStamp", "20020705000000") +
                                 stampLong("fileAvailableTimeStamp", "20020705010000") +
                                 num("specificationVersionNumber", 3) +
                                 num("releaseVersionNumber", 2)) +
      el("accountingInfo", text("localCurrency", "EUR") +
                               el("currencyConversion",
                                  el("ExchangeRateDefinition", num("exchangeRateCode", 1) +
                                                                   num("numberOfDecimalPlaces", 5) +
                                                                   num("exchangeRate", 112345))) +
                               num("tapDecimalPlaces", 3)) +
      el("networkInfo",
         el("utcTimeOffsetInfo", el("UtcTimeOffsetDefinition",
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
                               stampOf("chargeDetailTimeStamp", detail) + text("dayCategory", "I") +
                               text("timeBand", "P"));
    services += el("BasicServiceUsed",
                   el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                       (*stamp ? stampOf("chargingTimeStamp", stamp) : "") +
                       el("chargeInformationList",
                          el("ChargeInformation",
                             text("chargedItem", item) + el("chargeDetailList", chargeDetail))));
  }
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber",
                  el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                   (*start ? stampOf("callEventStartTimeStamp", start) : "") +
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
    if (attr.size() > 2 &&
        (attr.substr(0, 2) == "fe" || attr.substr(0, 2) == "se" || attr.substr(0, 2) == "wa"))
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
  ToolRun t(releaseTool(), kBatchName);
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
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(
      transferBatchXer(moc("20020701100000", {"20020701100000"}, "20020701100010", item), 1)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string split = t.decoded("_ced_split_1.xml");
  EXPECT_TRUE(has(split, ">" + item + "</chargedItem>")) << split;
  EXPECT_EQ(flagsOfNth(split, "chargedItem", 0), "se20 ");
}

// A file cut short is not decoded: the run fails and leaves no decoded file
// and no entry that says it was decoded.
TEST(Tap123Tool, AFileCutShortIsNotReportedDecoded) {
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeGenerated(40));
  const std::string whole = t.input();
  t.writeInput(whole.substr(0, whole.size() / 2));
  EXPECT_NE(t.run({"-D"}), 0) << t.console;
  EXPECT_FALSE(fs::exists(t.path()));
  const std::string list = t.decodeList();
  if (fs::exists(list)) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(list.c_str()), 0);
    const tinyxml2::XMLElement* entry = doc.RootElement()->FirstChildElement("mainfile");
    if (entry) {
      EXPECT_STRNE(entry->Attribute("result"), "decoded");
    }
  }
}

// An acknowledgement is read without a check against the file name.
TEST(Tap123Tool, AnAcknowledgementOfAnotherRecipientIsNotReported) {
  ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(releaseForm().acknowledgement("XXXX2", "XXXX1"), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<recipient cond=\"M\">XXXX1</recipient>")) << decoded;
  EXPECT_TRUE(has(decoded, "<sender cond=\"M\">XXXX2</sender>"));
  EXPECT_FALSE(has(decoded, "=\"Y\"")) << decoded;
}

}  // namespace
}  // namespace qv::codec::testkit
