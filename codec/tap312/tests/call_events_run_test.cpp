// Transfer batches with call events through the decode run: the decoded
// main document and split files, the call-event pages, the audit totals
// against hand sums, validation again, and the public sample files.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "codec/tap312/audit_totals.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "codec/tap312/tests/tool_run_support.hpp"

namespace qv::codec::test {
namespace {

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

const std::string kData = QV_TAP312_TEST_DATA;

void expectGolden(const std::string& actual, const std::string& goldenName) {
  testkit::expectGolden(kData, actual, goldenName);
}

// One event of each kind with known totals: type-00 charges 100 + 50 + 30 +
// 20 + 200, a CAMEL fee of 7, tax 20, discount 5.
std::string allKindsBatch(long totalCharge) {
  AuditValues audit{"20240301080000", "20240301120000", totalCharge, 20, 5, 5};
  return transferBatchXer(mocEvent("20240301080000", 100, true) + mtcEvent("20240301090000", 50) +
                              sseEvent("20240301100000", 30) + scuEvent("20240301110000", 20) +
                              gprsEvent("20240301120000", 200),
                          audit);
}

TEST(CallEventsRun, EveryKindDecodedAgainstGoldenFiles) {
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(allKindsBatch(407)));
  ASSERT_EQ(run.decode({"-D"}), 0);
  expectGolden(withoutAbsidx(readFile(run.path(".xml"))), "all_kinds.decoded.xml");
  expectGolden(withoutAbsidx(readFile(run.path("_ced_split_1.xml"))), "all_kinds_ced_split_1.xml");
  expectGolden(readFile(run.path("_CED_1.xml")), "all_kinds_CED_1.xml");
  expectGolden(readFile(run.path("_ERR.xml")), "all_kinds_ERR.xml");

  // The only flag is the one every CAMEL service used gets.
  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  std::map<std::string, int> flags;
  collectFlags(main.root(), flags);
  collectFlags(split.root(), flags);
  EXPECT_EQ(flags, (std::map<std::string, int>{{"camelServiceUsed wa33", 1}}));
  XMLElement* audit = at(main.root(), "transferBatch/auditControlInfo");
  EXPECT_STREQ(at(audit, "totalCharge")->Attribute("calculated"), "407");
  EXPECT_STREQ(at(audit, "totalTaxValue")->Attribute("calculated"), "20");
  EXPECT_STREQ(at(audit, "totalDiscountValue")->Attribute("calculated"), "5");
  EXPECT_STREQ(at(audit, "callEventDetailsCount")->Attribute("calculated"), "5");
  EXPECT_STREQ(at(audit, "earliestCallTimeStamp/localTimeStamp")->Attribute("calculated"),
               "20240301080000");
  EXPECT_STREQ(at(audit, "latestCallTimeStamp/localTimeStamp")->Attribute("calculated"),
               "20240301120000");
}

// A batch that lacks its network block still counts its call events before
// the audit block is checked: the list goes in front of the audit block.
TEST(CallEventsRun, WithoutTheNetworkBlockTheEventsAreCountedBeforeTheAudit) {
  std::string xer = allKindsBatch(407);
  const size_t from = xer.find("<networkInfo>");
  const size_t to = xer.find("</networkInfo>");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
  xer.erase(from, to + std::string("</networkInfo>").size() - from);
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(xer));
  ASSERT_EQ(run.decode({"-D"}), 0);
  Loaded main(run.path(".xml"));
  ASSERT_TRUE(main.ok);
  XMLElement* batch = at(main.root(), "transferBatch");
  EXPECT_EQ(at(batch, "callEventDetails")->NextSiblingElement(), at(batch, "auditControlInfo"));
  XMLElement* count = at(batch, "auditControlInfo/callEventDetailsCount");
  EXPECT_STREQ(count->Attribute("calculated"), "5");
  EXPECT_EQ(count->Attribute("fe20"), nullptr);
  std::map<std::string, int> flags;
  collectFlags(batch, flags);
  EXPECT_EQ(flags.count("transferBatch fe32"), 1u);
}

TEST(CallEventsRun, ChargesInTwoCurrenciesFillTheirRows) {
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(allKindsBatch(407)));
  ASSERT_EQ(run.decode({"-D"}), 0);
  Loaded page(run.path("_CED_1.xml"));
  ASSERT_TRUE(page.ok);
  std::vector<std::map<std::string, std::string>> rows;
  for (XMLElement* r = at(page.root(), "ROWDATA")->FirstChildElement(); r;
       r = r->NextSiblingElement()) {
    std::map<std::string, std::string> row;
    for (const tinyxml2::XMLAttribute* a = r->FirstAttribute(); a; a = a->Next())
      row[a->Name()] = a->Value();
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0]["callType"], "MOC");
  EXPECT_EQ(rows[0]["exchangeRateCode"], "1");
  EXPECT_EQ(rows[0]["charge"], "100");
  EXPECT_EQ(rows[0]["imsi"], "262011234567890");
  EXPECT_EQ(rows[0]["calledNumber"], "4930123456");
  EXPECT_EQ(rows[0]["status"], "wa");
  EXPECT_EQ(rows[1]["callType"], "MTC");
  EXPECT_EQ(rows[1]["exchangeRateCode"], "2");
  EXPECT_EQ(rows[1]["callingNumber"], "4930999");
  EXPECT_EQ(rows[1]["status"], "");
  EXPECT_EQ(rows[4]["callType"], "GPRS");
  EXPECT_EQ(rows[4]["dataVolumeIncoming"], "1000");
  EXPECT_EQ(rows[4]["accessPointNameNI"], "internet");
  EXPECT_EQ(rows[4]["pdpAddress"], "10.0.0.1");
}

TEST(CallEventsRun, SecondValidationGivesTheSameResult) {
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(allKindsBatch(400)));  // one wrong total: fe100 stays
  ASSERT_EQ(run.decode({"-D"}), 0);
  const std::string main = readFile(run.path(".xml"));
  const std::string split = readFile(run.path("_ced_split_1.xml"));
  const std::string errors = readFile(run.path("_ERR.xml"));
  const std::string counts = readFile(run.path("_ERRCOUNT.xml"));
  ASSERT_NE(errors.find("\"fe100\""), std::string::npos);
  ASSERT_EQ(run.decode({"-V"}), 0);
  // A validate run numbers nothing: the rebuilt summary children have no "absidx".
  EXPECT_EQ(withoutAbsidx(readFile(run.path(".xml"))), withoutAbsidx(main));
  EXPECT_EQ(readFile(run.path("_ced_split_1.xml")), split);
  EXPECT_EQ(readFile(run.path("_ERR.xml")), errors);
  EXPECT_EQ(readFile(run.path("_ERRCOUNT.xml")), counts);
}

TEST(CallEventsRun, MuteValidationFlagsNothingButConverts) {
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(allKindsBatch(1)));
  ASSERT_EQ(run.decode({"-D", "-MV"}), 0);
  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  std::map<std::string, int> flags;
  collectFlags(main.root(), flags);
  collectFlags(split.root(), flags);
  EXPECT_TRUE(flags.empty());
  XMLElement* moc = split.root()->FirstChildElement("mobileOriginatedCall");
  EXPECT_STREQ(
      at(moc, "basicCallInformation/chargeableSubscriber/simChargeableSubscriber/imsi")->GetText(),
      "262011234567890");
  EXPECT_EQ(moc->Attribute("feCount"), nullptr);
}

// `xer` with the text of its first element `name` replaced by `value`.
std::string withValue(std::string xer, const std::string& name, const std::string& value) {
  const std::string open = "<" + name + ">";
  const size_t from = xer.find(open);
  const size_t to = xer.find("</" + name + ">", from);
  if (from == std::string::npos || to == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in the fixture";
    return xer;
  }
  return xer.replace(from + open.size(), to - from - open.size(), value);
}

// The page row of each call event, by its number, its columns by name.
std::map<std::string, std::map<std::string, std::string>> pageRows(const std::string& path) {
  std::map<std::string, std::map<std::string, std::string>> rows;
  Loaded page(path);
  if (!page.ok) return rows;
  for (XMLElement* r = at(page.root(), "ROWDATA")->FirstChildElement(); r;
       r = r->NextSiblingElement()) {
    std::map<std::string, std::string>& row = rows[r->Attribute("cedId")];
    for (const tinyxml2::XMLAttribute* a = r->FirstAttribute(); a; a = a->Next())
      row[a->Name()] = a->Value();
  }
  return rows;
}

// The modules leave INTEGER unbounded: data volumes, durations and charges
// past 2^31 and 2^32 stand on the page as the file holds them, and the rules
// that weigh two of them, and the audit sums, take their real values.
TEST(CallEventsRun, IntegersPast32BitsShownAndJudgedAsTheyAre) {
  const long k2p31 = 2147483648L;
  auto gprs = [&](const char* units) {
    std::string e = gprsEvent("20240301120000", k2p31);
    e = withValue(e, "dataVolumeIncoming", "2147483648");  // 2^31
    e = withValue(e, "dataVolumeOutgoing", "4294967296");  // 2^32
    return withValue(e, "chargeableUnits", units);
  };
  const std::string moc = withValue(mocEvent("20240301080000", k2p31, false),
                                    "totalCallEventDuration", "9223372036854775807");  // 2^63 - 1
  // Units charged on the volumes: both together, then one unit more than they hold.
  const std::string events = moc + gprs("6442450944") + gprs("6442450945");
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(transferBatchXer(
      events, AuditValues{"20240301080000", "20240301120000", 3 * k2p31, 20, 5, 3})));
  ASSERT_EQ(run.decode({"-D"}), 0);

  auto rows = pageRows(run.path("_CED_1.xml"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows["1"]["totalCallEventDuration"], "9223372036854775807");
  EXPECT_EQ(rows["1"]["charge"], "2147483648");
  EXPECT_EQ(rows["2"]["dataVolumeIncoming"], "2147483648");
  EXPECT_EQ(rows["2"]["dataVolumeOutgoing"], "4294967296");
  EXPECT_EQ(rows["2"]["chargeableUnits"], "6442450944");
  EXPECT_EQ(rows["3"]["chargeableUnits"], "6442450945");

  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  std::map<std::string, int> flags;
  collectFlags(split.root(), flags);
  EXPECT_EQ(flags, (std::map<std::string, int>{{"chargeableUnits fe101", 1}}));
  XMLElement* total = at(main.root(), "transferBatch/auditControlInfo/totalCharge");
  EXPECT_STREQ(total->Attribute("calculated"), "6442450944");  // 3 * 2^31
  EXPECT_TRUE(flagsOf(total).empty());
  const std::string errors = readFile(run.path("_ERR.xml"));
  EXPECT_NE(errors.find("FieldValue=\"6442450945\""), std::string::npos) << errors;
}

// A value past 64 bits is shown whole and judged by its sign; as a charge
// it leaves the audit sums unusable, which the run says rather than show one.
TEST(CallEventsRun, IntegersPast64BitsShownWholeWithoutASum) {
  // XER takes such a value as its contents octets.
  std::string gprs = gprsEvent("20240301120000", 10);
  gprs = withValue(gprs, "dataVolumeOutgoing", "01:00:00:00:00:00:00:00:00");  // 2^64
  gprs = withValue(gprs, "charge", "FF:00:00:00:00:00:00:00:00");              // -2^64
  std::string moc = withValue(mocEvent("20240301080000", 10, false), "charge",
                              "02:00:00:00:00:00:00:00:00");  // 2^65
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(
      transferBatchXer(moc + gprs, AuditValues{"20240301080000", "20240301120000", 10, 20, 5, 2})));
  // The tool itself: its print of the file writes such a value in decimal.
  ASSERT_EQ(run.run({"-D"}), 0) << run.console;
  EXPECT_NE(run.console.find(kTotalsOverflowed), std::string::npos) << run.console;

  auto rows = pageRows(run.path("_CED_1.xml"));
  EXPECT_EQ(rows["1"]["charge"], "36893488147419103232");
  EXPECT_EQ(rows["2"]["dataVolumeOutgoing"], "18446744073709551616");
  EXPECT_EQ(rows["2"]["charge"], "0");  // the event's type-00 charges above 0: none
  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  XMLElement* gprsUsed = at(split.root(), "gprsCall/gprsServiceUsed");
  EXPECT_TRUE(flagsOf(at(gprsUsed, "dataVolumeOutgoing")).empty());
  EXPECT_EQ(flagsOf(at(gprsUsed,
                       "chargeInformationList/ChargeInformation/chargeDetailList/"
                       "ChargeDetail/charge")),
            (std::set<std::string>{"se20"}));
  EXPECT_EQ(at(main.root(), "transferBatch/auditControlInfo/totalCharge")->Attribute("calculated"),
            nullptr);
}

// 2500 calls of 10 each: three split files whose totals the audit block sees.
struct LargeCase {
  const char* label;
  long declaredCharge;
  long declaredCount;
  bool recalculated;  // -R
  const char* chargeText;
  bool flagged;  // fe100 on the totals
};

class LargeBatch : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeBatch, AuditTotalsAcrossSplitFiles) {
  const LargeCase& c = GetParam();
  std::string events;
  for (int i = 0; i < 2500; ++i) events += mocEvent("20240301080000", 10, false);
  ToolRun run("CDAAAAABBBBB00001");
  ASSERT_TRUE(run.writeXer(
      transferBatchXer(events, AuditValues{"20240301080000", "20240301080000", c.declaredCharge,
                                           50000, 12500, c.declaredCount})));
  std::vector<std::string> switches = {"-D"};
  if (c.recalculated) switches.push_back("-R");
  ASSERT_EQ(run.decode(switches), 0);
  for (int split = 1; split <= 3; ++split)
    EXPECT_TRUE(fs::exists(run.path("_ced_split_" + std::to_string(split) + ".xml")));
  EXPECT_FALSE(fs::exists(run.path("_ced_split_4.xml")));

  Loaded main(run.path(".xml"));
  ASSERT_TRUE(main.ok);
  XMLElement* audit = at(main.root(), "transferBatch/auditControlInfo");
  XMLElement* total = at(audit, "totalCharge");
  XMLElement* count = at(audit, "callEventDetailsCount");
  EXPECT_STREQ(total->Attribute("calculated"), "25000") << c.label;
  EXPECT_STREQ(count->Attribute("calculated"), "2500") << c.label;
  EXPECT_STREQ(at(audit, "totalTaxValue")->Attribute("calculated"), "50000");
  EXPECT_STREQ(at(audit, "totalDiscountValue")->Attribute("calculated"), "12500");
  EXPECT_STREQ(total->GetText(), c.chargeText) << c.label;
  EXPECT_EQ(flagsOf(total).count("fe100") == 1, c.flagged) << c.label;
  EXPECT_EQ(flagsOf(count).count("fe100") == 1, c.flagged) << c.label;
  EXPECT_TRUE(flagsOf(at(audit, "totalTaxValue")).empty());
}

const LargeCase kLargeCases[] = {
    {"file totals right", 25000, 2500, false, "25000", false},
    {"file totals wrong", 24990, 2499, false, "24990", true},
    // Under -R too the file's totals stay, judged against the recalculation.
    {"file totals wrong, -R", 24990, 2499, true, "24990", true},
};
INSTANTIATE_TEST_SUITE_P(Runs, LargeBatch, ::testing::ValuesIn(kLargeCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The public samples decode completely; their flags are those the files earn.
class PublicSamples : public ::testing::TestWithParam<const char*> {};

bool anyDumpText(const XMLElement* e) {
  // Leaves that hold readable text after decoding: the sample's subscribers
  // and time stamps; a dump would show hexadecimal pairs with blanks.
  for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const char* t = c->GetText();
    const std::string n = c->Name();
    if (t && (n == "imsi" || n == "localTimeStamp" || n == "chargedItem") &&
        std::string(t).find(' ') != std::string::npos)
      return true;
    if (anyDumpText(c)) return true;
  }
  return false;
}

TEST_P(PublicSamples, DecodeEveryEvent) {
  const std::string sample = std::string(QV_SAMPLES_DIR) + "/" + GetParam();
  if (!fs::exists(sample)) GTEST_SKIP() << "no public sample " << sample;
  ToolRun run("CDWERFDXLKJE31707");
  fs::copy_file(sample, (run.src / run.name).string());
  ASSERT_EQ(run.decode({"-D"}), 0);
  Loaded main(run.path(".xml")), split(run.path("_ced_split_1.xml"));
  ASSERT_TRUE(main.ok && split.ok);
  EXPECT_FALSE(anyDumpText(split.root()));
  // Its GPRS call's data volumes, [APPLICATION 250] 47 86 8C 00 and
  // [APPLICATION 251] 00 83 21 56 00, stand on the page as the octets say.
  auto rows = pageRows(run.path("_CED_1.xml"));
  EXPECT_EQ(rows["3"]["callType"], "GPRS");
  EXPECT_EQ(rows["3"]["dataVolumeIncoming"], "1200000000");
  EXPECT_EQ(rows["3"]["dataVolumeOutgoing"], "2200000000");
  std::map<std::string, int> flags;
  collectFlags(main.root(), flags);
  collectFlags(split.root(), flags);
  // The sample's audit block declares the charge of one call only and stamps
  // of 2005 for calls of 2014.
  const std::map<std::string, int> expected = {{"totalCharge fe100", 1},
                                               {"earliestCallTimeStamp wa100", 1},
                                               {"latestCallTimeStamp wa100", 1}};
  EXPECT_EQ(flags, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, PublicSamples,
                         ::testing::Values("tap_3_12_valid.ber",
                                           "tap_3_12_valid_some_cdr_indefinite.ber"),
                         [](const auto& info) { return "sample" + std::to_string(info.index); });

}  // namespace
}  // namespace qv::codec::test
