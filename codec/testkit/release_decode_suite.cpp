// The decode runs every TAP release tool makes of whole files (see
// release_suites.hpp): generated files of each release, large files in
// several split files and their first page, validation twice, the public
// sample and a return batch of calls.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>

#include "codec/testkit/call_event_page.hpp"
#include "codec/testkit/decoded_files.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"

namespace qv::codec::testkit {
namespace {

namespace fs = std::filesystem;

void useVersion(ToolRun& t, const std::string& fromVersion) {
  if (!fromVersion.empty()) t.version = fromVersion;
}

// Of 40 events: every output, the counts of the split file, the kinds of
// the first page, the release's own items.
TEST_P(GeneratedFileTest, DecodesWithItsEventKinds) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeGenerated(40, c.generatorArgs));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  for (const char* suffix : {".xml", "_ERR.xml", "_ERRCOUNT.xml", "_ced_split_1.xml", "_CED_1.xml"})
    EXPECT_TRUE(fs::exists(t.path(suffix))) << suffix;
  const std::string split = t.decoded("_ced_split_1.xml");
  for (const std::string& count : c.splitCounts)
    EXPECT_TRUE(has(split, count)) << count << "\n" << split.substr(0, 600);
  const std::string page = t.decoded("_CED_1.xml");
  for (const std::string& type : c.pageCallTypes)
    EXPECT_TRUE(has(page, "callType=\"" + type + "\"")) << type;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<releaseVersionNumber cond=\"M\">" + std::to_string(c.releaseVersion) +
                               "</releaseVersionNumber>"));
  for (const std::string& part : c.decodedHas)
    EXPECT_TRUE(has(decoded, part)) << part << "\n" << decoded;
  for (const std::string& part : c.decodedLacks) EXPECT_FALSE(has(decoded, part)) << part;
  for (const std::string& part : c.splitHas) EXPECT_TRUE(has(split, part)) << part << "\n" << split;
}

TEST_P(GeneratedFileTest, ValidatingTwiceGivesTheSameFiles) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeGenerated(40, c.generatorArgs));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded()), split = t.decoded("_ced_split_1.xml"),
                    errors = t.decoded("_ERR.xml");
  ASSERT_EQ(t.run({"-V"}), 0) << t.console;
  EXPECT_EQ(withoutAbsidx(t.decoded()), decoded);
  EXPECT_EQ(t.decoded("_ced_split_1.xml"), split);
  EXPECT_EQ(t.decoded("_ERR.xml"), errors);
}

// A notification decodes without errors; its version items stand as they were dumped.
TEST_P(GeneratedFileTest, ANotificationDecodesWithoutErrors) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), "TDDEUD1FRAF100002");
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeXer(releaseForm().notification(c.releaseVersion)));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string decoded = withoutAbsidx(t.decoded());
  EXPECT_TRUE(has(decoded, "<sender cond=\"M\">DEUD1</sender>")) << decoded;
  EXPECT_TRUE(has(decoded, "<releaseVersionNumber cond=\"M\">" + std::to_string(c.releaseVersion) +
                               "</releaseVersionNumber>"));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(decoded.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_EQ(flagsBelow(doc.RootElement()), (std::map<std::string, int>{})) << decoded;
}

// The split files follow one another in the decode list's entry; the last
// holds the rest of the events, and the decoded file sums up every kind.
TEST_P(LargeFileTest, SplitFilesFollowOneAnother) {
  const LargeFile& c = GetParam();
  ToolRun t(releaseTool(), kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeGenerated(c.events));
  ASSERT_EQ(t.run(c.decodeSwitches), 0) << t.console;
  EXPECT_EQ(splitRanges(t.decodeList()), c.splitRanges);
  const std::string last = "_ced_split_" + std::to_string(c.splitRanges.size()) + ".xml";
  EXPECT_TRUE(has(t.decoded(last), "cedCount=\"" + c.lastSplitCount + "\""));
  EXPECT_FALSE(
      fs::exists(t.path("_ced_split_" + std::to_string(c.splitRanges.size() + 1) + ".xml")));
  if (!c.callTypeTotals.empty()) {
    EXPECT_EQ(callTypeTotals(t.path()), c.callTypeTotals);
  }
}

// The error list of 2,500 events as its golden file holds it (the
// generator's two faults in every 250 events, flagged on their events), and
// the first call-event page: that of 20 events as its golden file holds it,
// and that of the 2,500 its rows again, numbered on.
TEST_P(ReleaseFilesTest, TheFirstPageOf2500GeneratedEvents) {
  ToolRun small(releaseTool(), kBatchName);
  ASSERT_TRUE(small.writeGenerated(kGeneratorCycle));
  ASSERT_EQ(small.run({"-D"}), 0) << small.console;
  const std::string smallPage = small.decoded("_CED_1.xml");
  expectGolden(QV_RELEASE_TEST_DATA, smallPage, "generated20_CED_1.xml");

  ToolRun t(releaseTool(), kBatchName);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  const std::string errors = t.decoded("_ERR.xml");
  expectGolden(QV_RELEASE_TEST_DATA, errors, GetParam().errorsGolden);
  expectPageFollowsTheSmallPage(t.decoded("_CED_1.xml"), smallPage, errors, 1000);
}

TEST_P(ReleaseFilesTest, ThePublicSampleDecodes) {
  const ReleaseFiles& c = GetParam();
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / c.sample;
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t(releaseTool(), c.sampleName);
  fs::copy_file(sample, t.src / t.name);
  ASSERT_EQ(t.run({"-D"}, c.sampleKind), 0) << t.console;
  EXPECT_TRUE(has(withoutAbsidx(t.decoded()), c.sampleHas));
}

// A missing, a fatal and severe returns of calls, decoded with and without
// -R: the audit texts stay the file's, the recalculated ones beside them
// count every return and hold each returned call's charge once.
TEST_P(ReleaseFilesTest, AReturnBatchOfCallsDecodes) {
  const ReleaseFiles& c = GetParam();
  long total = 0;
  for (const auto& [sequence, charge] : c.callReturns) total += charge;
  const std::string returns = std::to_string(c.callReturns.size() + 2);
  const std::string declared = std::to_string(c.callReturnsDeclaredCount);
  for (const std::vector<std::string>& switches :
       {std::vector<std::string>{"-D"}, std::vector<std::string>{"-D", "-R"}}) {
    SCOPED_TRACE(switches.size() == 1 ? "decode" : "decode with -R");
    ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
    ASSERT_TRUE(
        t.writeXer(releaseForm().callReturns(c.callReturns, 999, c.callReturnsDeclaredCount),
                   "RapDataInterChange"));
    ASSERT_EQ(t.run(switches, "RAP"), 0) << t.console;
    const std::string decoded = withoutAbsidx(t.decoded());
    EXPECT_TRUE(has(decoded, "<returnDetails cond=\"M\" repeat=\"Y\" count=\"" + returns + "\">"))
        << decoded;
    EXPECT_TRUE(has(decoded, "<totalSevereReturnValue cond=\"M\" calculated=\"" +
                                 std::to_string(total) + "\">999<"))
        << decoded;
    EXPECT_TRUE(has(decoded, "<returnDetailsCount cond=\"M\" calculated=\"" + returns + "\">" +
                                 declared + "<"));
    EXPECT_TRUE(has(decoded, "<startMissingSeqNumber cond=\"M\">00007<"));
    const std::string split = t.decoded("_ced_split_1.xml");
    const std::string calls = std::to_string(c.callReturns.size());
    EXPECT_TRUE(has(split, "cedCount=\"" + calls + "\"")) << split.substr(0, 400);
    EXPECT_TRUE(has(split, "mocCount=\"" + calls + "\""));
    // The returned events are decoded: their texts converted.
    EXPECT_TRUE(has(split, "<teleServiceCode cond=\"M\" absidx=")) << split;
    EXPECT_TRUE(has(split, ">11</teleServiceCode>")) << split;
  }
}

}  // namespace
}  // namespace qv::codec::testkit
