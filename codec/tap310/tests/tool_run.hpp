#pragma once
// A codec tool of this build on files of its release in a workspace of their
// own: files made by the release's generator, or XER turned into DER by its
// set's converter. The tool, its generator, converter, METAVAL and golden
// files are the test target's (QV_TOOL_RUN_... definitions): qv10r14 and the
// 3.10 ones, or another release's that shares this harness.
#include <filesystem>
#include <string>
#include <vector>

namespace qv::codec::tap310::test {

struct ToolRun {
  explicit ToolRun(const std::string& fileName);
  ~ToolRun();
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  // The input file: `events` call events of every kind from the generator,
  // with the generator's further arguments.
  bool writeGenerated(long events, const std::vector<std::string>& more = {});
  // The input file with these bytes.
  void writeInput(const std::string& bytes);
  // The input file from XER of `rootType` ("DataInterChange", "RapDataInterChange").
  bool writeXer(const std::string& xer, const char* rootType = "DataInterChange");
  // A decode or validate run ("-D", "-V" ...) of the input, with its file kind;
  // answers the exit code, and adds the console output to `console`.
  int run(const std::vector<std::string>& switches, const char* kind = "TAP");
  // The decoded file, or one of its outputs by suffix ("_ERR.xml").
  std::string decoded(const std::string& suffix = ".xml") const;
  // An encode run ("-E", "-R" ...) of the decoded file into `out`.
  int encode(const std::vector<std::string>& switches, const char* kind = "TAP");
  // The input file, and the encoded one.
  std::string input() const;
  std::string encoded() const;

  std::filesystem::path root, src, dst, data, out;
  std::string name, console;
  std::string version = QV_TOOL_RUN_VERSION;  // the run's FROMVERSION of a TAP file
};

// XER pieces of 3.10 files.
std::string el(const std::string& name, const std::string& content);
std::string text(const std::string& name, const std::string& value);  // octets of characters
std::string num(const std::string& name, long value);

// Compares `actual` with the golden file `name` of this folder's data; with
// QV_UPDATE_GOLDEN set in the environment it rewrites the golden file instead.
void expectGolden(const std::string& actual, const std::string& name);

// A saved document without its "absidx" numbers (they start from the clock).
std::string withoutAbsidx(const std::string& xml);

}  // namespace qv::codec::tap310::test
