// An encode joins back the split files its decode list names. A split file
// that is not the one the decode wrote for this file at that place (an
// entry renumbered or moved, split files swapped, another file's split file
// of the same size, numbers edited) is refused, saying what does not match;
// the file as decoded comes back byte for byte. One row per fault, for a
// TAP and an NRTRDE tool, on generated files of three split files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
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

struct ToolCase {
  const char* label;
  Tool tool;
  const char* name;       // the file's name
  const char* otherName;  // another file's
};

const ToolCase kTools[] = {
    {"TAP 3.12",
     Tool{"qv12r15", "312", "312", "TAP", QV_CONV_TAP312, QV_GEN_TAP312,
          QV_DATA_DIR "/metaval12.xml"},
     "CDDEUD1FRAF100001", "CDDEUD1FRAF100002"},
    {"NRTRDE 2.1",
     Tool{"qvnrtrde21", "21", "", "NRT", QV_CONV_NRTRDE21, QV_GEN_NRTRDE21,
          QV_DATA_DIR "/metavalnr21.xml", "Nrtrde"},
     "NRDEUD1FRAF1000001", "NRDEUD1FRAF1000002"},
};

// The first match of the pattern replaced (with $1 ... of the match).
void editFirst(const std::string& path, const std::string& pattern, const std::string& with) {
  std::string text = readFile(path);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(pattern))) << pattern << " in " << path;
  writeFile(path, m.prefix().str() + m.format(with) + m.suffix().str());
}

struct Fault {
  const char* label;
  // Edits the decoded file of `t`; `other` is another file, decoded in a workspace of its own.
  std::function<void(ToolRun& t, ToolRun& other)> edit;
  const char* says;  // in the refusal's line
};

std::string split(const ToolRun& t, int n) {
  return t.path("_ced_split_" + std::to_string(n) + ".xml");
}

const Fault kFaults[] = {
    {"a split entry renumbered",
     [](ToolRun& t, ToolRun&) {
       editFirst(t.decodeList(), "<splitfile id=\"2\"", "<splitfile id=\"3\"");
     },
     "split entry 2 of the decode list names split file \"3\""},
    {"two split entries swapped",
     [](ToolRun& t, ToolRun&) {
       editFirst(t.decodeList(), "(<splitfile id=\"1\"[^>]*/>)(\\s*)(<splitfile id=\"2\"[^>]*/>)",
                 "$3$2$1");
     },
     "split entry 1 of the decode list names split file \"2\""},
    {"two split files swapped",
     [](ToolRun& t, ToolRun&) {
       fs::rename(split(t, 1), t.path(".swap"));
       fs::rename(split(t, 2), split(t, 1));
       fs::rename(t.path(".swap"), split(t, 2));
     },
     "(split entry 1) holds a call event of split file \"2\""},
    {"another file's split file of the same size",
     [](ToolRun& t, ToolRun& other) {
       fs::copy_file(split(other, 1), split(t, 1), fs::copy_options::overwrite_existing);
     },
     "(split entry 1) was written for the file"},
    {"a split entry's range moved",
     [](ToolRun& t, ToolRun&) {
       editFirst(t.decodeList(), "(<splitfile id=\"2\"[^>]*cedFrom=\")1001(\"[^>]*cedTo=\")2000\"",
                 "$011002$022001\"");
     },
     "split entry 2 runs from call event 1002, but the events before it end at 1000"},
    {"a call event renumbered",
     [](ToolRun& t, ToolRun&) { editFirst(split(t, 2), " ced=\"1001\"", " ced=\"1501\""); },
     "(split entry 2) holds call event 1501 where call event 1001 comes next"},
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.label; }

class SplitIdentity : public ::testing::TestWithParam<ToolCase> {};

TEST_P(SplitIdentity, ASplitFileNotWrittenForItsPlaceIsRefused) {
  const ToolCase& c = GetParam();
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.label);
    ToolRun t(c.tool, c.name), other(c.tool, c.otherName);
    ASSERT_TRUE(t.writeGenerated(2500));
    ASSERT_TRUE(other.writeGenerated(2500));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    ASSERT_EQ(other.run({"-D"}), 0) << other.console;
    ASSERT_TRUE(fs::exists(split(t, 3)));
    f.edit(t, other);
    t.console.clear();
    EXPECT_EQ(t.run({"-E"}), 71) << t.console;
    EXPECT_NE(t.console.find(f.says), std::string::npos) << t.console;
    EXPECT_FALSE(fs::exists(t.encodedPath()));
  }
  // Unedited, the file comes back as it came.
  ToolRun t(c.tool, c.name);
  ASSERT_TRUE(t.writeGenerated(2500));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  ASSERT_EQ(t.run({"-E"}), 0) << t.console;
  EXPECT_TRUE(t.encoded() == t.input());
}

INSTANTIATE_TEST_SUITE_P(Tools, SplitIdentity, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<ToolCase>& info) {
                           std::string name = info.param.label;
                           for (char& ch : name)
                             if (ch == ' ' || ch == '.') ch = '_';
                           return name;
                         });

}  // namespace
