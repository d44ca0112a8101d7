#pragma once
// What the fuzz targets of a codec tool share: a workspace laid out as the
// workbench lays it out for a tool run, and one run of the tool's entry in
// this process on the input libFuzzer hands over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::codec::fuzz {

struct FuzzWorkspace {
  // Makes the folders under a fresh temporary root: the source folder, the
  // destination folder, and the data folder with the instance's own folder
  // (holding the tool's METAVAL).
  FuzzWorkspace();
  ~FuzzWorkspace();

  // Empties the source and destination folders and the instance's file
  // lists, so that each run starts from the same state.
  void reset();
  void write(const std::string& name, const uint8_t* data, size_t size) const;
  void write(const std::string& name, const std::string& content) const;
  std::string tmpFile(const std::string& name) const;  // in the instance's folder

  std::string root, src, dst, data, tmp;
};

// The tool's entry on these arguments (the program path comes first), as the
// tool's main runs it: every way out of the run ends here, not in the process.
// Answers the exit code the tool's main would answer.
int runTool(const std::vector<std::string>& args);

// A fuzzer's input parted at kSplitMark: the decoded document, and the text
// of its first CED split file when the mark is there.
struct DocumentInput {
  std::string document;
  bool withSplit = false;
  std::string split;
};
DocumentInput partDocumentInput(std::string_view input);

// The file kind of a decoded document ("TAP", "RAP", "NRT"), from its root.
const char* documentKind(std::string_view document);

// A decode list whose entry names the file `from` (and `to`) of that kind and
// version as decoded, with one split file when asked.
std::string decodedFileList(const std::string& from, const std::string& to, const char* kind,
                            const std::string& version, bool withSplit);

// One run of the tool on an edited document, as the workbench starts it:
// `option` ("-V", "-E") on the file `from` whose edited document is `to`,
// with the document (and its split file, when the input holds one) in
// `folder`, the run's source folder; the run writes into the destination
// folder. The input is parted by partDocumentInput.
void runOnDocument(FuzzWorkspace& workspace, const char* option, const std::string& folder,
                   const std::string& from, const std::string& to, const uint8_t* data,
                   size_t size);

// The tool's path in the build tree (its bin/), so that the run finds what
// lies beside it.
std::string toolPath();
// The version code of the tool's first release of this kind ("TAP", "NRTRDE").
std::string versionCode(const char* kind);
// The version code the fuzz targets of this tool run with: its first
// release of its own kind.
const std::string& fuzzedVersion();

}  // namespace qv::codec::fuzz
