// qv10r14 on whole TAP 3.10 files, beside the cases every release tool
// passes (release_cases.cpp): what release 3.10's tool does of its own.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <regex>
#include <vector>

#include "codec/testkit/decoded_files.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/xer.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::testkit {
namespace {

// A MOC that starts at 10:00, lasts `duration` seconds when that is given,
// and has a supplementary service charged at `charging`.
std::string mocCharged(long duration, const char* charging) {
  std::string call = el("chargeableSubscriber",
                        el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                     dateTime("callEventStartTimeStamp", "20040701100000", 0);
  if (duration >= 0) call += num("totalCallEventDuration", duration);
  return el("mobileOriginatedCall",
            el("basicCallInformation", call) +
                el("supplServiceUsedList",
                   el("SupplServiceUsed", text("supplServiceCode", "21") +
                                              dateTime("chargingTimeStamp", charging, 0))));
}

// A call event without a duration of its own is judged with none, not with
// the previous event's: its service charged an hour after its start is
// flagged, while the same service in a call of two hours is not.
TEST(Tap310Tool, EachCallEventIsJudgedWithItsOwnDuration) {
  ToolRun t(releaseTool(), kBatchName);
  const std::string events = mocCharged(7200, "20040701100030") + mocCharged(-1, "20040701110000") +
                             mocCharged(7200, "20040701110000");
  ASSERT_TRUE(
      t.writeXer(el("DataInterChange", el("transferBatch", el("callEventDetails", events)))));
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
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(
      el("DataInterChange",
         el("transferBatch", el("accountingInfo", text("localCurrency", "EUR")) +
                                 el("auditControlInfo", num("callEventDetailsCount", 0))))));
  t.run({"-D"});
  const std::string xml = t.decoded();
  ASSERT_FALSE(xml.empty()) << t.console;
  EXPECT_TRUE(std::regex_search(xml, std::regex("<transferBatch\\b[^>]*\\bfe35=\"Y\""))) << xml;
  EXPECT_TRUE(std::regex_search(xml, std::regex("</callEventDetails>\\s*<auditControlInfo\\b")))
      << xml;
}

// The error list's codes raised at one element (its parent and its name),
// in the order of the list.
std::vector<std::string> codesAt(const std::string& errors, const std::string& parent,
                                 const std::string& field) {
  std::vector<std::string> codes;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(errors.c_str()) != tinyxml2::XML_SUCCESS) return codes;
  auto value = [](const tinyxml2::XMLElement* row, const char* name) {
    const char* v = row->Attribute(name);
    return std::string(v ? v : "");
  };
  for (const tinyxml2::XMLElement* row = at(doc.RootElement(), "ROWDATA/ROW"); row;
       row = row->NextSiblingElement("ROW")) {
    if (value(row, "Parent") == parent && value(row, "Field") == field)
      codes.push_back(value(row, "ErrorCode"));
  }
  return codes;
}

// A GPRS call and its service used that lack several items report them in
// the order of the items: the controlling node first, the usages before the
// charges.
TEST(Tap310Tool, MissingItemsOfAGprsCallInTheirOrder) {
  const std::string gprs =
      el("gprsCall", el("equipmentInformation", el("imeiOrEsn", bcd("imei", "350000000000000"))) +
                         el("gprsServiceUsed", dateTime("chargingTimeStamp", "20040701100000", 0)));
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(el("DataInterChange", el("transferBatch", el("callEventDetails", gprs)))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string errors = t.decoded("_ERR.xml");
  EXPECT_EQ(codesAt(errors, "callEventDetails", "gprsCall"),
            (std::vector<std::string>{"se30", "se31", "se32"}))
      << errors;
  EXPECT_EQ(codesAt(errors, "gprsCall", "gprsServiceUsed"),
            (std::vector<std::string>{"se30", "se32"}))
      << errors;
}

// The error rows raised at one element, in the order of the list: each
// code with the description of its rule the user reads (METAVAL's text).
std::vector<std::string> rowsAt(const std::string& errors, const std::string& parent,
                                const std::string& field) {
  std::vector<std::string> rows;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(errors.c_str()) != tinyxml2::XML_SUCCESS) return rows;
  for (const tinyxml2::XMLElement* row = at(doc.RootElement(), "ROWDATA/ROW"); row;
       row = row->NextSiblingElement("ROW")) {
    const char* p = row->Attribute("Parent");
    const char* f = row->Attribute("Field");
    if (!p || !f || parent != p || field != f) continue;
    const std::string desc = row->Attribute("ErrorDesc");
    const size_t brace = desc.rfind(" {");
    rows.push_back(std::string(row->Attribute("ErrorCode")) + " " +
                   (brace == std::string::npos ? desc : desc.substr(brace + 1)));
  }
  return rows;
}

// An advised charge information without its advised charge is reported,
// also when it is empty; its commission still counts in its currency's
// total, which the audit block compares.
TEST(Tap310Tool, AnAdvisedChargeInformationWithoutAdvisedCharge) {
  const auto service = [](const std::string& advice) {
    return el("ContentServiceUsed",
              num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                  text("transactionShortDescription", "ring") +
                  text("transactionIdentifier", "tx") + el("advisedChargeInformation", advice));
  };
  const std::string content =
      el("contentTransaction",
         el("contentServiceUsed",
            service(text("advisedChargeCurrency", "EUR") + num("commission", 7)) + service("") +
                service(text("advisedChargeCurrency", "EUR") + num("advisedCharge", 3))));
  const std::string audit =
      el("auditControlInfo", el("totalAdvisedChargeValueList",
                                el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EUR") +
                                                                  num("totalAdvisedCharge", 3) +
                                                                  num("totalCommission", 7))));
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(
      el("DataInterChange", el("transferBatch", el("callEventDetails", content) + audit))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string errors = t.decoded("_ERR.xml");
  const std::string missing = "se30 {Mandatory item Advised Charge missing within group.}";
  EXPECT_EQ(rowsAt(errors, "ContentServiceUsed", "advisedChargeInformation"),
            (std::vector<std::string>{missing, missing}))
      << errors;
  EXPECT_TRUE(rowsAt(errors, "TotalAdvisedChargeValue", "totalCommission").empty()) << errors;
  EXPECT_TRUE(rowsAt(errors, "TotalAdvisedChargeValue", "totalAdvisedCharge").empty()) << errors;
}

// Each missing item of a batch control info is named in its error row's
// text, in the order of the items.
TEST(Tap310Tool, AMissingBatchControlItemIsNamed) {
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(el(
      "DataInterChange",
      el("transferBatch",
         el("batchControlInfo", text("recipient", "FRAF1") + text("fileSequenceNumber", "00001") +
                                    num("specificationVersionNumber", 3)) +
             el("callEventDetails", "")))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(t.decoded("_ERR.xml").c_str()), tinyxml2::XML_SUCCESS);
  std::vector<std::string> named;
  for (const tinyxml2::XMLElement* row = at(doc.RootElement(), "ROWDATA/ROW"); row;
       row = row->NextSiblingElement("ROW")) {
    const std::string desc = row->Attribute("ErrorDesc");
    const std::string lead = "at transferBatch.batchControlInfo(";
    const size_t at = desc.find(lead);
    if (at != std::string::npos)
      named.push_back(desc.substr(at + lead.size(), desc.find(')', at) - at - lead.size()));
  }
  EXPECT_EQ(named,
            (std::vector<std::string>{"sender", "fileCreationTimeStamp", "transferCutOffTimeStamp",
                                      "fileAvailableTimeStamp", "releaseVersionNumber"}));
}

// With -R a total of a charge type read before that type, or of a type no
// charge has, is 0; a total of the empty currency is that of the amounts
// without a currency.
TEST(Tap310Encode, RecalculatedTotalsOfChargeTypesAndCurrencies) {
  const std::string charges =
      el("totalChargeValueList",
         el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 5)) +
             el("TotalChargeValue", text("chargeType", "04") + num("totalCharge", 6)));
  const std::string advised =
      el("totalAdvisedChargeValueList",
         el("TotalAdvisedChargeValue",
            text("advisedChargeCurrency", "EURO") + num("totalAdvisedCharge", 9)));
  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeXer(
      el("DataInterChange", el("transferBatch", el("callEventDetails", "") +
                                                    el("auditControlInfo", charges + advised)))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  // The first total comes before its charge type.
  edit(t.path(),
       "(<chargeType\\b[^>]*>[^<]*</chargeType>)(\\s*)(<totalCharge\\b[^>]*>[^<]*</totalCharge>)",
       "$3$2$1");
  ASSERT_EQ(t.run({"-E", "-R"}), 0) << t.console;
  ToolRun again(releaseTool(), kBatchName);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}), 0) << again.console;
  const std::string decoded = withoutAbsidx(again.decoded());
  const std::regex zero("<totalCharge\\b[^>]*>0</totalCharge>");
  EXPECT_EQ(std::distance(std::sregex_iterator(decoded.begin(), decoded.end(), zero),
                          std::sregex_iterator()),
            2)
      << decoded;
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<totalAdvisedCharge\\b[^>]*>0<")));
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<advisedChargeCurrency\\b[^>]*>EURO<")));
}

}  // namespace
}  // namespace qv::codec::testkit
