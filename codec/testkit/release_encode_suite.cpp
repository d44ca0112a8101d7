// The encode runs every TAP release tool makes of decoded files (see
// release_suites.hpp): a file decoded and encoded again, unedited, gives its
// input bytes back; -R recalculates the audit totals; an edited file is
// encoded, or refused naming its element; a return's error details are
// made anew from the flags of its decoded form, and read back from the file
// written; a file made from XER is read back by the independent decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "codec/testkit/decoded_files.hpp"
#include "codec/testkit/oracle_listings.hpp"
#include "codec/testkit/release_suites.hpp"
#include "codec/testkit/text_checks.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::testkit {

namespace fs = std::filesystem;

void expectRoundTrip(ToolRun& t, const std::string& kind) {
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.run({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  ASSERT_FALSE(encoded.empty()) << t.console;
  EXPECT_EQ(encoded.size(), input.size());
  EXPECT_EQ(bytesHex(encoded), bytesHex(input));
}

// A release that has no case of a suite does not instantiate it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GeneratedFileTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LargeFileTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RichBatchTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReleaseFilesTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DecodedFileEditTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RebuiltDetailsTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FlaggedReturnTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OracleRoundTripTest);

namespace {

void useVersion(ToolRun& t, const std::string& fromVersion) {
  if (!fromVersion.empty()) t.version = fromVersion;
}

// ---- unedited files ---------------------------------------------------------------

// 40 events hold every event kind of the release.
TEST_P(GeneratedFileTest, ComesBackByteForByte) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeGenerated(40, c.generatorArgs));
  expectRoundTrip(t);
}

TEST_P(GeneratedFileTest, TheNotificationComesBackByteForByte) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), "TDDEUD1FRAF100002");
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeXer(releaseForm().notification(c.releaseVersion)));
  expectRoundTrip(t);
}

// The split files are merged back in order.
TEST_P(LargeFileTest, ComesBackByteForByte) {
  const LargeFile& c = GetParam();
  ToolRun t(releaseTool(), kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeGenerated(c.events));
  expectRoundTrip(t);
  EXPECT_TRUE(fs::exists(t.path("_ced_split_" + std::to_string(c.splitRanges.size()) + ".xml")));
}

// One event of each kind with every component the module gives it, and
// every optional block of the header and the audit.
TEST_P(RichBatchTest, ComesBackByteForByte) {
  const GeneratedFile& c = GetParam();
  ToolRun t(releaseTool(), "CDDEUD1FRAF100003");
  useVersion(t, c.fromVersion);
  const std::string xer = releaseForm().richBatch(c.releaseVersion);
  ASSERT_TRUE(t.writeXer(xer));
  expectRoundTrip(t);
  // One event of each kind the release's pages show.
  EXPECT_TRUE(has(t.decoded("_ced_split_1.xml"),
                  "cedCount=\"" + std::to_string(c.pageCallTypes.size()) + "\""));
}

TEST_P(ReleaseFilesTest, ThePublicSampleComesBackByteForByte) {
  const ReleaseFiles& c = GetParam();
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / c.sample;
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t(releaseTool(), c.sampleName);
  fs::copy_file(sample, t.src / t.name);
  expectRoundTrip(t, c.sampleKind);
}

TEST_P(ReleaseFilesTest, AnAcknowledgementComesBackByteForByte) {
  ToolRun t(releaseTool(), "RCFRAF1DEUD100002");
  ASSERT_TRUE(t.writeXer(releaseForm().acknowledgement(), "RapDataInterChange"));
  expectRoundTrip(t, "RAP");
}

// A RAP file is encoded with its error details made anew from the flags of
// its decoded form, and its severe returns keep their call events: the
// file the tool writes decodes and encodes to itself.
TEST_P(ReleaseFilesTest, ReturnBatchesComeBackByteForByte) {
  const ReleaseFiles& c = GetParam();
  const std::string name = "RCFRAF1DEUD100001";
  std::string bytes;
  {
    ToolRun t(releaseTool(), name);
    ASSERT_TRUE(
        t.writeXer(releaseForm().returnBatch(c.returnValue, c.returnCount), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.run({"-E"}, "RAP"), 0) << t.console;
    bytes = t.encoded();
    ASSERT_FALSE(bytes.empty());
    const std::string rebuilt = t.decoded("_tmp.xml");
    for (const std::string& block : c.rebuiltHas) EXPECT_TRUE(has(rebuilt, block)) << block;
  }
  ToolRun t(releaseTool(), name);
  t.writeInput(bytes);
  expectRoundTrip(t, "RAP");
}

// ---- recalculated audit values (-R) ------------------------------------------------

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST_P(GeneratedFileTest, RecalculatedAuditTotals) {
  const GeneratedFile& g = GetParam();
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", g.wrongTotals, true, true},
      {"wrong totals, no -R", g.wrongTotals, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(releaseTool(), kBatchName);
    useVersion(t, g.fromVersion);
    ASSERT_TRUE(t.writeGenerated(40, g.generatorArgs));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    for (const auto& [element, value] : c.edits) setText(t.path(), element, value);
    std::vector<std::string> switches = {"-E"};
    if (c.recalculate) switches.push_back("-R");
    ASSERT_EQ(t.run(switches), 0) << t.console;
    EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
  }
}

// Whatever the audit block says, -R writes the values gathered from the
// returns, and prints them: the severe value is the sum of the type-00
// charges of the severe returns' call events, the count that of the returns.
TEST_P(ReleaseFilesTest, RecalculatedAuditOfAReturnBatch) {
  const ReleaseFiles& r = GetParam();
  struct Case {
    long value, count;
    std::vector<std::string> switches;
    bool recalculated;
  };
  const Case cases[] = {{r.returnValue, r.returnCount, {"-E"}, false},
                        {999, 9, {"-E", "-R"}, true},
                        {0, 0, {"-E", "-R"}, true},
                        {r.returnValue, r.returnCount, {"-E", "-R"}, true}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.switches.size()));
    ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(releaseForm().returnBatch(c.value, c.count), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    t.console.clear();
    ASSERT_EQ(t.run(c.switches, "RAP"), 0) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    for (const std::string& line : r.recalculatedLines)
      EXPECT_EQ(has(t.console, line), c.recalculated) << line << "\n" << t.console;
    if (expected.empty()) expected = t.encoded();
    else EXPECT_EQ(bytesHex(t.encoded()), bytesHex(expected));
  }
}

// ---- edited files -------------------------------------------------------------------

TEST_P(DecodedFileEditTest, IsEncodedOrRefusedNamingItsElement) {
  const DecodedFileEdit& c = GetParam();
  ToolRun t(releaseTool(), c.richBatch ? "CDDEUD1FRAF100003" : kBatchName);
  if (c.richBatch) ASSERT_TRUE(t.writeXer(releaseForm().richBatch(c.releaseVersion)));
  else ASSERT_TRUE(t.writeGenerated(20, c.generatorArgs));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  for (const auto& [pattern, replacement] : c.edits) edit(t.path(c.file), pattern, replacement);
  t.console.clear();
  EXPECT_EQ(t.run({"-E"}), c.exitCode) << t.console;
  for (const std::string& part : c.consoleHas) EXPECT_TRUE(has(t.console, part)) << t.console;
  if (c.exitCode != 0) {
    EXPECT_FALSE(fs::exists(t.encodedPath()));
    return;
  }
  ASSERT_FALSE(t.encoded().empty());
  if (c.sameAsInput) {
    EXPECT_EQ(t.encoded() == t.input(), *c.sameAsInput);
  }
  // What was written is a file of the release.
  ToolRun again(releaseTool(), t.name);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}), 0) << again.console;
  if (!c.splitAgainHas.empty()) {
    EXPECT_TRUE(has(again.decoded("_ced_split_1.xml"), c.splitAgainHas));
  }
}

// ---- rebuilt error details ----------------------------------------------------------

// The error details of the return file an encode wrote, read back from
// the file: the file decoded again.
std::string decodedAgain(const ToolRun& encode) {
  ToolRun again(releaseTool(), encode.name);
  again.writeInput(encode.encoded());
  EXPECT_EQ(again.run({"-D", "-MV"}, "RAP"), 0) << again.console;
  return again.decoded();
}

// The detail of the working copy (`rebuilt`, its details in that block as
// rebuiltDetails gives them without and with tags) that is `line`, with
// every one of its path items in the written file.
void expectWritten(const std::string& rebuilt, const std::string& written, const std::string& block,
                   const std::string& line, bool withTags) {
  const std::vector<std::string> details = rebuiltDetails(rebuilt, block, withTags);
  const std::vector<std::string> tagged = rebuiltDetails(rebuilt, block, true);
  const auto at = std::find(details.begin(), details.end(), line);
  ASSERT_NE(at, details.end()) << block << ": " << testing::PrintToString(details);
  const std::vector<std::string> inFile = writtenDetails(written, block);
  const std::string expected = withoutNames(tagged[static_cast<size_t>(at - details.begin())]);
  EXPECT_NE(std::find(inFile.begin(), inFile.end(), expected), inFile.end())
      << block << ": " << expected << " not in the file: " << testing::PrintToString(inFile);
}

// The error details of a return are made anew from the flags of its TAP
// content, with the paths each block gives it, and the file holds each with
// all its items; a second encode of the rebuilt document gives the same
// file and the same document.
TEST_P(RebuiltDetailsTest, AreMadeAnewFromTheFlags) {
  const RebuiltDetails& c = GetParam();
  ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
  ASSERT_TRUE(
      t.writeXer(releaseForm().returnBatch(c.returnValue, c.returnCount), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  for (const auto& [file, change] : c.edits) edit(t.path(file), change.first, change.second);
  ASSERT_EQ(t.run({"-E"}, "RAP"), 0) << t.console;
  const std::string first = t.encoded(), firstXml = t.decoded("_tmp.xml");
  const std::string written = decodedAgain(t);
  for (const auto& [block, line] : c.expected) {
    SCOPED_TRACE(line);
    expectWritten(firstXml, written, block, line, c.withTags);
  }
  // The working copy is made again from the decoded file: it holds the rebuilt lists now.
  qv::testfiles::writeFile(t.path(), firstXml);
  ASSERT_EQ(t.run({"-E"}, "RAP"), 0) << t.console;
  EXPECT_EQ(bytesHex(t.encoded()), bytesHex(first));
  EXPECT_EQ(t.decoded("_tmp.xml"), firstXml);
}

// Each flag makes the error detail its element's rules give, and a return
// holding all of them is written.
TEST_P(FlaggedReturnTest, EachFlagMakesItsErrorDetail) {
  const FlaggedReturn& c = GetParam();
  ToolRun t(releaseTool(), "RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(c.xer, "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const std::string split = t.path("_ced_split_1.xml");
  // A user's second code in the service code of the basic service.
  edit(split, "(" + c.secondCodeAfter + ")", "$01<bearerServiceCode>20</bearerServiceCode>");
  for (const FlaggedElement& f : c.flagged)
    edit(f.inSplit ? split : t.path(), f.pattern, std::string("$01 ") + f.code + "=\"Y\"");
  ASSERT_EQ(t.run({"-E"}, "RAP"), 0) << t.console;
  ASSERT_FALSE(t.encoded().empty());
  const std::string rebuilt = t.decoded("_tmp.xml");
  const std::string written = decodedAgain(t);
  for (const FlaggedElement& f : c.flagged) {
    SCOPED_TRACE(f.label);
    const std::string code = std::string(": ") + (f.code + 2);
    const auto withCode = [&](const std::vector<std::string>& details) {
      return std::find_if(details.begin(), details.end(), [&](const std::string& d) {
        return d.size() >= code.size() && d.compare(d.size() - code.size(), code.size(), code) == 0;
      });
    };
    if (f.path == nullptr) {
      const std::vector<std::string> inFile = writtenDetails(written, f.block);
      EXPECT_EQ(withCode(inFile), inFile.end()) << *withCode(inFile);
    } else {
      expectWritten(rebuilt, written, f.block, f.path, c.withTags);
    }
  }
}

// ---- the value read back by the independent decoder ------------------------------

// The encode of a decoded file of the case (edited as the case says); the
// run's output is the encoded file.
void decodeAndEncode(ToolRun& t, const OracleRoundTrip& c) {
  const std::string kind = c.returnFile ? "RAP" : "";
  // A return's flags are the case's edits only: no rules judge it.
  std::vector<std::string> decode = {"-D"};
  if (c.returnFile) decode.push_back("-MV");
  ASSERT_EQ(t.run(decode, kind), 0) << t.console;
  for (const auto& [file, change] : c.edits) edit(t.path(file), change.first, change.second);
  ASSERT_EQ(t.run({"-E"}, kind), 0) << t.console;
  ASSERT_FALSE(t.encoded().empty()) << t.console;
}

TEST_P(OracleRoundTripTest, TheIndependentDecoderReadsTheValueBack) {
  const OracleRoundTrip& c = GetParam();
  const std::string root = c.returnFile ? "RapDataInterChange" : "DataInterChange";
  ToolRun t(releaseTool(), c.returnFile ? "RCFRAF1DEUD100001" : kBatchName);
  useVersion(t, c.fromVersion);
  ASSERT_TRUE(t.writeXer(c.xer, root)) << "the converter refused the case's XER";
  decodeAndEncode(t, c);
  if (HasFatalFailure()) return;
  const std::string first = t.encodedPath();
  const oracle::ModuleSet independent(c.oracleSet, root);
  const fs::path input = t.src / t.name;
  const auto decoded = independent.decode({input.string(), first});
  const oracle::Decoded &before = decoded.at(input.string()), &after = decoded.at(first);
  ASSERT_TRUE(before.decoded) << before.reason;
  ASSERT_TRUE(after.decoded) << "the module refuses the written file: " << after.reason;
  const ListingComparison cmp = compareListings(before.leaves, after.leaves, c.returnFile);
  EXPECT_EQ(cmp.difference, "");
  EXPECT_EQ(cmp.addedDetails, c.addedDetails);

  // The written file, decoded and edited the same way, is written again
  // unchanged: the details the flags made are details it holds now, which
  // the same flags do not make again.
  ToolRun again(releaseTool(), t.name);
  useVersion(again, c.fromVersion);
  again.writeInput(t.encoded());
  decodeAndEncode(again, c);
  if (HasFatalFailure()) return;
  EXPECT_EQ(bytesHex(again.encoded()), bytesHex(t.encoded()));
}

}  // namespace
}  // namespace qv::codec::testkit
