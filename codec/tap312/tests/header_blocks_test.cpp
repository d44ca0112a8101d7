// A header-only transfer batch and a notification through the TAP root
// decoder: the decoded document and the error list against golden files, a
// second validation that changes nothing, and decoding without validation.
// QV_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "codec/core/decode_run.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

// The macro holds the directory of the dumps and golden files; names are appended to it after a
// slash.
const std::string kData = QV_TAP312_TEST_DATA;

// One run of the root decoder with its own settings, output directory and decode list entry. A
// test that needs other settings changes `rs` after construction and before calling `decode`,
// which reads them.
struct RootRun {
  explicit RootRun(const std::string& fromFile) {
    // The name depends only on the process id, so two runs alive in one test share the directory
    // and, for the same `fromFile`, the error files too. Read the first run's files before the
    // second one decodes.
    dir = fs::temp_directory_path() / ("qv312_root_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    rs.gToValidate = 1;
    rs.gToFormat = 1;
    rs.gDocType = TAP_FILE;
    rs.gTodo = "decode";
    rs.gFileID = "7";
    rs.gFromFile = fromFile;
    rs.gBERFilename = fromFile;
    rs.gFromVersion = "312";
    rs.gDestPath = dir.string();
    rs.gMetaValFilename = QV_METAVAL12;
    rs.gErrorCountFile = (dir / (fromFile + "_ERRCOUNT.xml")).string();
    rs.gXMLErrorFile = (dir / (fromFile + "_ERR.xml")).string();
    getFileNameDetails(fromFile, rs.gFilenameSender, rs.gFilenameRecipient, rs.gFileSeqNo);
    // Opposite extremes as starting bounds: no 14-digit time stamp sorts after the earliest or
    // before the latest.
    rs.gEarliestCallTimeStamp = "99999999999999";
    rs.gLatestCallTimeStamp = "00000000000000";
    XMLElement* list = entryDoc.NewElement("fileList");
    entryDoc.InsertEndChild(list);
    entry = list->InsertNewChildElement("mainfile");
    entry->SetAttribute("fromName", fromFile.c_str());
  }
  // With two runs in one test the later one removes the shared directory first; the other then
  // finds nothing to remove, which `remove_all` does not treat as an error.
  ~RootRun() { fs::remove_all(dir); }

  // Decodes `xml` (a dump or an already decoded document) and answers the
  // document as saved.
  std::string decode(const std::string& xml) {
    // The document lives only for this call, so the result leaves as text, and tests that inspect
    // elements parse it again.
    dom::Document doc;
    EXPECT_TRUE(doc.Parse(xml));
    Tap312Decoder decoder(rs);
    decodeDataInterChange(rs, decoder, -1, -1, doc.RootElement(), entry);
    return printed(&doc);
  }
  std::string errorList() const { return readFile(rs.gXMLErrorFile); }
  std::string errorCount() const { return readFile(rs.gErrorCountFile); }

  fs::path dir;
  RunState rs;
  tinyxml2::XMLDocument entryDoc;
  XMLElement* entry = nullptr;
};

// Compares with the golden file, or rewrites it and passes without comparing. Only the presence of
// the variable is tested, so setting it to "0" rewrites too.
void expectGolden(const std::string& actual, const std::string& goldenName) {
  const std::string path = kData + "/" + goldenName;
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
}

struct GoldenCase {
  const char* fromFile;
  const char* dump;
  const char* golden;  // stem of the golden files
};

class RootGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RootGolden, DecodedDocumentAndErrorList) {
  const GoldenCase& c = GetParam();
  RootRun run(c.fromFile);
  const std::string decoded = run.decode(readFile(kData + "/" + c.dump));
  expectGolden(decoded, std::string(c.golden) + ".decoded.xml");
  expectGolden(run.errorList(), std::string(c.golden) + "_ERR.xml");
  expectGolden(run.errorCount(), std::string(c.golden) + "_ERRCOUNT.xml");
}

TEST_P(RootGolden, SecondValidationGivesTheSameFlagsAndCounts) {
  const GoldenCase& c = GetParam();
  RootRun first(c.fromFile);
  const std::string decoded = first.decode(readFile(kData + "/" + c.dump));
  // Copied now because the second run writes to the same paths.
  const std::string errors = first.errorList(), counts = first.errorCount();

  RootRun again(c.fromFile);  // a validate run: a new process over the decoded file
  // The input is already decoded, so formatting is off and the text must come back unchanged,
  // flags and counters included.
  again.rs.gToFormat = 0;
  again.rs.gTodo = "validate";
  EXPECT_EQ(again.decode(decoded), decoded);
  EXPECT_EQ(again.errorList(), errors);
  EXPECT_EQ(again.errorCount(), counts);
}

// Searches the element and its descendants, stopping at the first hit. A counter of "0" is a hit
// as well, since presence is tested and not the value.
bool anyFlagOrCounter(const XMLElement* e) {
  if (!flagsOf(e).empty() || e->Attribute("feCount") || e->Attribute("waCount")) return true;
  for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    if (anyFlagOrCounter(c)) return true;
  return false;
}

// Conversion must not depend on validation: the sender still comes out as readable text while
// flags, counters and error rows stay away.
TEST_P(RootGolden, MuteValidationWritesNoFlagButConverts) {
  const GoldenCase& c = GetParam();
  RootRun run(c.fromFile);
  run.rs.gToValidate = 0;
  run.rs.gMuteValidation = true;
  const std::string decoded = run.decode(readFile(kData + "/" + c.dump));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(decoded.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_FALSE(anyFlagOrCounter(doc.RootElement()));
  // Each dump keeps its sender under a different parent, so the golden stem picks the path;
  // `std::string` makes this a comparison of text, not of pointers.
  EXPECT_STREQ(at(doc.RootElement(), c.golden == std::string("notification")
                                         ? "notification/sender"
                                         : "transferBatch/batchControlInfo/sender")
                   ->GetText(),
               "AAAAA");
  // The error file is still written, with an empty root.
  EXPECT_EQ(run.errorList(), "<DATAPACKET/>\n");
}

const GoldenCase kGoldenCases[] = {
    {"CDAAAAABBBBB00001", "header_only_batch.dump.xml", "header_only_batch"},
    {"CDAAAAABBBBB00001", "notification.dump.xml", "notification"},
};
// The stem becomes the test name's suffix, so stems must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, RootGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.golden); });

TEST(TransferBatch, WithoutCallEventsGetsADummyListAfterTheNetworkBlock) {
  RootRun run("CDAAAAABBBBB00001");
  const std::string decoded = run.decode(readFile(kData + "/header_only_batch.dump.xml"));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(decoded.c_str()), tinyxml2::XML_SUCCESS);
  XMLElement* batch = at(doc.RootElement(), "transferBatch");
  XMLElement* list = at(batch, "callEventDetails");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list->Attribute("dummy"), "Y");
  // Compares node addresses, so it proves that the list directly follows that very block.
  EXPECT_EQ(list->PreviousSiblingElement(), at(batch, "networkInfo"));
  EXPECT_TRUE(flagsOf(batch).count("fe35"));
  EXPECT_FALSE(flagsOf(batch).count("fe30"));
}

TEST(TransferBatch, OnlyUnknownBlocksRaisesEveryMissingBlock) {
  RootRun run("CDAAAAABBBBB00001");
  // There is no network block here for the dummy list to follow, so it goes after the unknown
  // block.
  const std::string decoded =
      run.decode("<DataInterChange><transferBatch><x/></transferBatch></DataInterChange>");
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(decoded.c_str()), tinyxml2::XML_SUCCESS);
  XMLElement* batch = at(doc.RootElement(), "transferBatch");
  // The whole set is compared, so an additional flag fails as much as a lacking one.
  EXPECT_EQ(flagsOf(batch), (std::set<std::string>{"fe30", "fe32", "fe35", "fe36"}));
  // Unknown blocks still get the block counters; the list stays last.
  EXPECT_STREQ(at(batch, "x")->Attribute("feCount"), "0");
  EXPECT_EQ(batch->LastChildElement(), at(batch, "callEventDetails"));
  // Four flags on the batch itself and none from `x` make 4.
  EXPECT_STREQ(batch->Attribute("feCount"), "4");
}

}  // namespace
}  // namespace qv::codec::test
