// qv49r14 on whole TAP 3.09 and 3.04 files and RAP 1.4 files, beside the
// cases every release tool passes (release_cases.cpp): what these releases'
// tool does of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {
namespace {

namespace fs = std::filesystem;

// An acknowledgement is judged against the file name.
TEST(Tap49Tool, AnAcknowledgementOfAnotherRecipient) {
  ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(releaseForm().acknowledgement("FRAF1", "XXXX1"), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<recipient cond=\"M\" fe100=\"Y\">XXXX1</recipient>")) << decoded;
  EXPECT_TRUE(has(decoded, "<sender cond=\"M\">FRAF1</sender>"));
}

TEST(Tap49Encode, FourReturnsCountFour) {
  const ReleaseForm& f = releaseForm();
  ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
  ASSERT_TRUE(
      t.writeXer(f.callReturns({{"00009", 100}, {"00010", 150}}, 1, 1), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  t.console.clear();
  ASSERT_EQ(t.run({"-E", "-R"}, "RAP"), 0) << t.console;
  EXPECT_TRUE(has(t.console, "Return Detail Count = 4\n")) << t.console;
  EXPECT_TRUE(has(t.console, "Total Severe Value = 250\n")) << t.console;
  ToolRun again(releaseTool(), t.name);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}, "RAP"), 0) << again.console;
  const std::string decoded = withoutAbsidx(again.decoded());
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<returnDetailsCount\\b[^>]*>4<"))) << decoded;
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<totalSevereReturnValue\\b[^>]*>250<")));
}

// Under -R an advised-charge total of a currency that finds no slot (ten
// other currencies hold all ten) is refused with a message, never read from
// outside the totals; without -R its text is encoded.
TEST(Tap49Encode, AnAdvisedTotalOfACurrencyWithoutASlotIsRefusedUnderR) {
  std::string events;
  const char* currencies[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"};
  for (const char* currency : currencies)
    events += el("contentTransaction",
                 el("contentServiceUsed",
                    num("contentTransactionCode", 1) +
                        el("advisedChargeInformation",
                           text("advisedChargeCurrency", currency) + num("advisedCharge", 10))));
  const std::string audit =
      el("auditControlInfo", el("totalAdvisedChargeValueList",
                                el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "KKK") +
                                                                  num("totalAdvisedCharge", 5))) +
                                 num("callEventDetailsCount", 10));
  for (bool recalculate : {false, true}) {
    SCOPED_TRACE(recalculate ? "-R" : "no -R");
    ToolRun t(releaseTool(), kBatchName);
    ASSERT_TRUE(t.writeXer(
        el("DataInterChange", el("transferBatch", el("callEventDetails", events) + audit))));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    t.console.clear();
    std::vector<std::string> switches = {"-E"};
    if (recalculate) switches.push_back("-R");
    const int rc = t.run(switches);
    if (!recalculate) {
      EXPECT_EQ(rc, 0) << t.console;
      EXPECT_EQ(bytesHex(t.encoded()), bytesHex(t.input()));
      continue;
    }
    EXPECT_EQ(rc, 71) << t.console;
    EXPECT_TRUE(has(t.console, "no recalculated total for currency \"KKK\"")) << t.console;
    EXPECT_FALSE(fs::exists(t.encodedPath()));
  }
}

}  // namespace
}  // namespace qv::codec::testkit
