#pragma once
// Whole qvconvert runs in a data folder of their own: its "bin" holds a link
// to qvconvert, which starts the tools beside it, and fake codec tools
// (scripts that log their arguments and play the tool's part) or links to
// the real ones; the folders have blanks in their names, as users' folders do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/test_files.hpp"

namespace qv::conv::test {

inline const std::string kBuildBin = std::string(QV_BUILD_DIR) + "/bin";
// The 3.12 module set's XER-to-BER converter and file generator.
inline const std::string kAsn1Conv312 =
    std::string(QV_BUILD_DIR) + "/codec/asn1/qv_asn1conv_tap312";
inline const std::string kGenerator = std::string(QV_BUILD_DIR) + "/bench/qv_bench_gen_tap312";

class ConverterRunTest : public ::testing::Test {
 protected:
  ConverterRunTest();

  // A fake tool: it logs its arguments, one a line, into bin/<tool>.<action>.argv
  // ("decode" for -D, "encode" for -E); a decode copies the files written
  // with decodeWrites() into its DPATH folder; an encode keeps a copy of the
  // decode list it was given (bin/<tool>.encode.list) and writes "BER" into
  // DPATH/TOFILE. Each ends with the exit code given for its action.
  void fakeTool(const std::string& tool, int decodeExit = 0, int encodeExit = 0);
  void decodeWrites(const std::string& tool, const std::string& name, const std::string& content);
  // What the fake prints on its standard output for the action.
  void toolSays(const std::string& tool, const std::string& action, const std::string& text);
  // ... and on its standard error.
  void toolComplains(const std::string& tool, const std::string& action, const std::string& text);
  // A file the fake encode puts into its SPATH folder (the workspace), such
  // as the encode list the encoding tool leaves.
  void encodeWrites(const std::string& tool, const std::string& name, const std::string& content);
  // The fake encode ends with its exit code but writes no result.
  void encodeWritesNoResult(const std::string& tool);
  // The run's report in the workspace, "(no report)" when there is none.
  std::string report(const std::string& toFile) const;
  // The built tool itself, with the METAVAL copy of its release in the workspace.
  void realTool(const std::string& tool, const std::string& metaval = "");

  // Runs qvconvert with the usual keys (FROMFILE, TOFILE, versions, folders)
  // and `extra` after them; the console output lands in `console`.
  int convert(const std::string& fromFile, const std::string& toFile, const std::string& from,
              const std::string& to, const std::vector<std::string>& extra = {});
  std::vector<std::string> allArguments(const std::string& fromFile, const std::string& toFile,
                                        const std::string& from, const std::string& to) const;
  // Runs qvconvert with these arguments; the console output lands in `console`.
  int runConverter(const std::vector<std::string>& args);
  // bin/qvconvert: the converter as installed beside the tools of bin/.
  void linkConverter() const;
  // `args` with each argument of the keys in `values` ("KEY=value") replaced.
  static std::vector<std::string> replaced(std::vector<std::string> args,
                                           const std::vector<std::string>& values);
  std::vector<std::string> loggedArguments(const std::string& tool,
                                           const std::string& action) const;
  bool ran(const std::string& tool, const std::string& action) const;
  std::vector<std::string> workspaceFiles() const;

  testfiles::TempDir root{"qv_convert_run"};
  std::string data, bin, ws, src, dst;
  std::string console;
  const std::string instance = "12345";
  const std::string fileId = "3";
};

}  // namespace qv::conv::test
