// The files a tool writes in the workspace (and the BER file it writes in
// the export folder) are created anew and renamed into place: a symbolic
// link planted under one of their names is replaced by the file, and the
// file the link points to, outside the workspace, is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codec/testkit/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using qv::codec::testkit::Tool;
using qv::codec::testkit::ToolRun;
using qv::testfiles::readFile;
using qv::testfiles::writeFile;

namespace {

const char* kName = "CDDEUD1FRAF100001";

Tool tapTool() {
  return Tool{
      "qv12r15", "312", "312", "TAP", QV_CONV_TAP312, QV_GEN_TAP312, QV_DATA_DIR "/metaval12.xml"};
}

// Where a link is planted, by the run that writes there.
struct Planted {
  const char* label;
  bool encode;         // planted before the encode run (else before the decode run)
  const char* suffix;  // the file's name after the file's own
  bool exportFolder;   // in the export folder (else the workspace)
  std::vector<std::string> switches;
};

const Planted kPlaces[] = {
    {"the working copy", true, "_tmp.xml", false, {"-E"}},
    {"the encode list", true, "", false, {"-E"}},
    {"the BER file written again", true, "", true, {"-E", "-O"}},
    {"the decoded file", false, ".xml", false, {"-D", "-O"}},
    {"the dump", false, ".hex.xml", false, {"-D"}},
    {"a split file", false, "_ced_split_1.xml", false, {"-D"}},
    {"a call-event page", false, "_CED_1.xml", false, {"-D"}},
    {"the error list", false, "_ERR.xml", false, {"-D"}},
    {"the error counts", false, "_ERRCOUNT.xml", false, {"-D"}},
};

TEST(PlantedLinks, AreReplacedNeverWrittenThrough) {
  for (const Planted& p : kPlaces) {
    SCOPED_TRACE(p.label);
    ToolRun t(tapTool(), kName);
    ASSERT_TRUE(t.writeGenerated(20));
    if (p.encode) {
      ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    }
    if (p.exportFolder) {
      ASSERT_EQ(t.run({"-E"}), 0) << t.console;
    }
    const fs::path victim = t.root / "victim.txt";
    writeFile(victim.string(), "precious");
    const fs::path link = p.exportFolder                  ? fs::path(t.encodedPath())
                          : std::string(p.suffix).empty() ? fs::path(t.encodeList())
                                                          : fs::path(t.path(p.suffix));
    fs::remove(link);
    fs::create_symlink(victim, link);
    t.console.clear();
    EXPECT_EQ(t.run(p.switches), 0) << t.console;
    EXPECT_EQ(readFile(victim.string()), "precious");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_regular_file(link));
  }
}

}  // namespace
