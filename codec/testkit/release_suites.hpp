#pragma once
// The tests every TAP release tool passes on whole files, written once: each
// release's test folder lists its own cases in tables of the types below
// and instantiates the suites with them (INSTANTIATE_TEST_SUITE_P). The
// suites' sources are compiled into the release's test program
// (qv_add_release_tests), whose definitions name the tool of this build:
//   GeneratedFile    a generated file of each release the tool reads
//   LargeFile        generated files of more than one split file
//   RichBatch        one event of each kind with every component
//   ReleaseFiles     the release's sample, return and acknowledgement files
//   DecodedFileEdit  a decoded file edited as a user would, then encoded
//   RebuiltDetails   the error details an encode makes of a return's flags
//   FlaggedReturn    the error detail of each flagged element of a return
//   OracleRoundTrip  a file the independent decoder reads back after -E
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codec/testkit/release_form.hpp"
#include "codec/testkit/tool_run.hpp"

namespace qv::codec::testkit {

// The tool of this test program, with its release's METAVAL, converter and generator.
inline Tool releaseTool() {
  return Tool{QV_RELEASE_TOOL,      QV_RELEASE_VERSION,   QV_RELEASE_RAP_VERSION, "TAP",
              QV_RELEASE_CONVERTER, QV_RELEASE_GENERATOR, QV_RELEASE_METAVAL};
}
// The XER form of the release's files; defined by the release's cases.
const ReleaseForm& releaseForm();

inline constexpr const char* kBatchName = "CDDEUD1FRAF100001";

// A release the tool reads, in files the generator makes of it.
struct GeneratedFile {
  std::string label;                       // the test's name: the version code
  std::vector<std::string> generatorArgs;  // after the count and the file
  std::string fromVersion;
  long releaseVersion = 0;  // the releaseVersionNumber its files carry
  // Of 40 generated events: the split file's counts, the kinds on the first page.
  std::vector<std::string> splitCounts, pageCallTypes;
  // What the decoded file and the split file hold, and what the decoded file lacks.
  std::vector<std::string> decodedHas, decodedLacks, splitHas;
  // The audit totals a test sets wrong in a decoded file (element and text).
  std::vector<std::pair<std::string, std::string>> wrongTotals;
};

// A generated file of more than a thousand events.
struct LargeFile {
  std::string label;
  std::string fromVersion;
  long events = 0;
  std::vector<std::string> decodeSwitches;
  std::vector<std::pair<int, int>> splitRanges;
  std::string lastSplitCount;  // the last split file's "cedCount"
  // The decoded file's summary of the call events by kind (empty: not checked).
  std::vector<std::pair<std::string, int>> callTypeTotals;
};

// The files of the release beside its generated ones.
struct ReleaseFiles {
  std::string label;
  // A public sample: its file in the samples folder, the name it is decoded
  // under, its kind, and a text its decoded file holds.
  std::string sample, sampleName, sampleKind, sampleHas;
  // The return batch: its declared severe value and count (true totals) and
  // the blocks the rebuilt document holds.
  long returnValue = 0, returnCount = 0;
  std::vector<std::string> rebuiltHas;
  // The lines an encode with -R prints of the values it gathered.
  std::vector<std::string> recalculatedLines;
  // A return batch of MO calls (sequence number, charge) and its declared count.
  std::vector<std::pair<std::string, long>> callReturns;
  long callReturnsDeclaredCount = 0;
  std::string errorsGolden;  // of the 2,500 generated events (in the release's data)
};

// A decoded file edited, then encoded.
struct DecodedFileEdit {
  std::string label;
  bool richBatch = false;   // the input: the rich batch, or 20 generated events
  long releaseVersion = 0;  // of the rich batch
  std::vector<std::string> generatorArgs;
  std::string file;  // the decoded file's suffix ("_ced_split_1.xml")
  std::vector<std::pair<std::string, std::string>> edits;  // pattern, replacement
  int exitCode = 0;
  std::vector<std::string> consoleHas;
  std::optional<bool> sameAsInput;  // the encoded file is the input
  std::string splitAgainHas;        // decoded again, its split file holds this
};

// A user's edits of the files of a decoded return (file suffix, pattern,
// replacement) and the rebuilt detail each block then holds.
struct RebuiltDetails {
  std::string label;
  long returnValue = 0, returnCount = 0;  // the return batch's true totals
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> edits;
  std::vector<std::pair<std::string, std::string>> expected;  // block, detail
  bool withTags = false;
};

// A flag put on an element of a decoded return, and the error detail the
// encoder makes of it: its path items ("name@level", "#occurrence") and its
// code; no path: the flag makes no error detail.
struct FlaggedElement {
  const char* label;
  bool inSplit;         // the element stands in the split file of the returned call events
  const char* pattern;  // what leads to the element's start tag, which the flag follows
  const char* code;     // the flag ("se71") raised on the element
  const char* block;    // the return block whose rebuilt details hold it
  const char* path;
};

struct FlaggedReturn {
  std::string label;
  std::string xer;  // the return file
  // The user's second code in a basic service's service code: what it follows.
  std::string secondCodeAfter;
  std::vector<FlaggedElement> flagged;
  bool withTags = false;
};

// A file the module allows, made from XER by the module set's converter,
// decoded and encoded again: the independent decoder reads back the value
// it held. A return file may be edited first (flags put on its elements);
// it is written with the error details it held and those the flags give.
struct OracleRoundTrip {
  std::string label;
  std::string oracleSet;  // the module set in the oracle that reads the file ("tap304")
  std::string xer;
  bool returnFile = false;    // a RAP file (else one of the tool's own kind)
  std::string fromVersion{};  // "": the tool's own
  // A user's edits of the decoded files (file suffix, pattern, replacement).
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> edits{};
  int addedDetails = 0;  // the error details the edits' flags make
};

// A case as a failing test names it.
template <class Case>
void printCase(const Case& c, std::ostream* os) {
  *os << c.label;
}
inline void PrintTo(const GeneratedFile& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const LargeFile& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const ReleaseFiles& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const DecodedFileEdit& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const RebuiltDetails& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const FlaggedReturn& c, std::ostream* os) { printCase(c, os); }
inline void PrintTo(const OracleRoundTrip& c, std::ostream* os) { printCase(c, os); }

// A test's name of a case.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class GeneratedFileTest : public testing::TestWithParam<GeneratedFile> {};
class LargeFileTest : public testing::TestWithParam<LargeFile> {};
class RichBatchTest : public testing::TestWithParam<GeneratedFile> {};
class ReleaseFilesTest : public testing::TestWithParam<ReleaseFiles> {};
class DecodedFileEditTest : public testing::TestWithParam<DecodedFileEdit> {};
class RebuiltDetailsTest : public testing::TestWithParam<RebuiltDetails> {};
class FlaggedReturnTest : public testing::TestWithParam<FlaggedReturn> {};
class OracleRoundTripTest : public testing::TestWithParam<OracleRoundTrip> {};

// Decodes the run's input, encodes the decoded file, and compares the bytes.
void expectRoundTrip(ToolRun& t, const std::string& kind = "TAP");

}  // namespace qv::codec::testkit
