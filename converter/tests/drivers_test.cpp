// One convert-list entry through the drivers, in a workspace of its own: the
// events numbered across split files, the counts on the entry and in the
// converted documents, and entries that cannot be converted (or written)
// leaving nothing.
#include "converter/drivers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/release_pairs.hpp"
#include "converter/step_problem.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::TempDir;
using testfiles::writeFile;

// A decoded split file of `events` events; every tenth a messaging event.
std::string splitFile(int events, int firstNumber) {
  // The text depends only on the two arguments, so a test can call this again to get the exact
  // bytes a source file should still have. The dummy attribute is there to show that the
  // conversion does not carry it over.
  std::string xml = R"(<callEventDetails dummy="N" cedCount=")" + std::to_string(events) + "\">\n";
  for (int i = 0; i < events; ++i) {
    // The kind follows the position in the file, not the event number: 1000 events hold 100
    // messaging events and 400 hold 40.
    const char* kind = i % 10 == 9 ? "messagingEvent" : "mobileOriginatedCall";
    xml += std::string("    <") + kind + " splitid=\"1\" ced=\"" + std::to_string(firstNumber + i) +
           "\" cond=\"M\"><charge>" + std::to_string(i) + "</charge></" + kind + ">\n";
  }
  return xml + "</callEventDetails>\n";
}

// The count of 1400 is the sum of the two split files that SetUp() writes, 1000 and 400.
const char* kDecoded =
    R"(<DataInterChange><transferBatch><batchControlInfo><releaseVersionNumber>12</releaseVersionNumber>)"
    R"(</batchControlInfo><callEventDetails cond="M" cedCount="1400"/></transferBatch></DataInterChange>)";

// Holds a workspace with one decoded file A and its two split files. A test takes a list entry
// from entry(), passes it to convert(), and then looks at the entry, at committed and at the files
// left in the folder.
class DriversTest : public ::testing::Test {
 protected:
  // Also called by hand within a test to put spoiled source files back.
  void SetUp() override {
    writeFile(ws / "A.xml", kDecoded);
    writeFile(ws / "A_ced_split_1.xml", splitFile(1000, 1));
    writeFile(ws / "A_ced_split_2.xml", splitFile(400, 1001));
  }
  // The entry belongs to the document held in list. The next call replaces that document, so a
  // pointer from an earlier call must not be used after it.
  ListEntry* entry(const char* toName) {
    list = parseLibraryXml(
        std::string(R"(<fileList><mainfile fromName="A" toName=")") + toName +
        R"(" cedCount="1400"><splitfile id="1" cedCount="1000" cedFrom="1" cedTo="1000"/>)"
        R"(<splitfile id="2" cedCount="400" cedFrom="1001" cedTo="1400"/></mainfile></fileList>)");
    return list->RootElement()->FirstChildElement();
  }
  // The pair is dereferenced unchecked, so the target must be one served from TAP 3.12. Nothing
  // here calls commit(), so committed tells how many files ConvertOnefile() itself put in place,
  // after a failure as well.
  int convert(ListEntry* e, const char* to = "312") {
    ConvertedFiles files;
    int rc = ConvertOnefile(ws.path.string(), *findServedPair("TAP", "312", to), state, *e, files);
    committed = files.committed().size();
    return rc;
  }
  std::vector<std::string> workspaceFiles() const {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(ws.path))
      names.push_back(f.path().filename().string());
    // A directory is listed in no fixed order; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir ws{"qv_convert_drivers"};
  ConvertState state;
  std::unique_ptr<tinyxml2::XMLDocument> list;
  size_t committed = 0;
};

// Of the 1000 and 400 events 900 and 360 remain, 1260 in all. The numbering closes the gaps and
// runs on across the files, so the second one starts at 901.
TEST_F(DriversTest, EventsAreNumberedAcrossSplitFilesAndCounted) {
  ListEntry* e = entry("B");
  ASSERT_EQ(convert(e, "311"), 0);
  // The document and its two split files.
  EXPECT_EQ(committed, 3u);
  // Every tenth event is a messaging event, which 3.11 does not have.
  EXPECT_EQ(compact(*e),
            R"(<mainfile fromName="A" toName="B" cedCount="1260">)"
            R"(<splitfile id="1" cedCount="900" cedFrom="1" cedTo="900"/>)"
            R"(<splitfile id="2" cedCount="360" cedFrom="901" cedTo="1260"/></mainfile>)");
  auto second = parseXml(readFile(ws / "B_ced_split_2.xml"));
  const XMLElement* root = second->RootElement();
  EXPECT_STREQ(root->Attribute("count"), "360");
  EXPECT_STREQ(root->Attribute("cond"), "M");
  EXPECT_STREQ(root->Attribute("repeat"), "Y");
  EXPECT_STREQ(root->FirstChildElement()->Attribute("ced"), "901");
  auto document = parseXml(readFile(ws / "B.xml"));
  EXPECT_EQ(compact(*document->RootElement()),
            R"(<DataInterChange><transferBatch cond="M"><batchControlInfo cond="M">)"
            R"(<releaseVersionNumber cond="M">11</releaseVersionNumber></batchControlInfo>)"
            R"(<callEventDetails cond="M" cedCount="1260"/></transferBatch></DataInterChange>)");
  EXPECT_EQ(readFile(ws / "A_ced_split_1.xml"), splitFile(1000, 1)) << "the source stays";
}

// The target names equal the source names, so a finished run must leave just the three files, with
// no temporary copy beside them.
TEST_F(DriversTest, TheSameNameReplacesTheSourceByItsConversion) {
  ASSERT_EQ(convert(entry("A")), 0);
  EXPECT_EQ(workspaceFiles(),
            (std::vector<std::string>{"A.xml", "A_ced_split_1.xml", "A_ced_split_2.xml"}));
  auto first = parseXml(readFile(ws / "A_ced_split_1.xml"));
  // The unchanged count alone could also come from the source file; the missing dummy attribute
  // shows that the converted file has taken its place.
  EXPECT_STREQ(first->RootElement()->Attribute("count"), "1000") << "3.12 keeps its messages";
  EXPECT_EQ(first->RootElement()->Attribute("dummy"), nullptr);
}

// Every case is tried under the source's own name, where a partial save would destroy the source,
// and under a new name, where it would leave a stray file.
TEST_F(DriversTest, AnEntryThatCannotBeConvertedLeavesNothing) {
  struct {
    const char* what;
    void (*spoil)(const TempDir&);
  } cases[] = {
      {"a missing split file",
       [](const TempDir& d) { std::filesystem::remove(d / "A_ced_split_2.xml"); }},
      {"a split file that does not load",
       [](const TempDir& d) { writeFile(d / "A_ced_split_2.xml", "<a>"); }},
      {"a decoded file that does not load", [](const TempDir& d) { writeFile(d / "A.xml", "<x"); }},
      {"an empty decoded file",
       [](const TempDir& d) { writeFile(d / "A.xml", "<DataInterChange/>"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the damage of the previous case, so that each one has a single fault.
    SetUp();
    c.spoil(ws);
    // Taken after the spoiling, so that a removed file is expected to stay missing.
    const std::vector<std::string> before = workspaceFiles();
    const std::string split1 = readFile(ws / "A_ced_split_1.xml");
    EXPECT_EQ(convert(entry("A")), 1);
    EXPECT_EQ(committed, 0u);
    EXPECT_EQ(workspaceFiles(), before);
    // In the split file cases the first one is sound and could already be converted when the
    // second fails; it must still hold its source text.
    EXPECT_EQ(readFile(ws / "A_ced_split_1.xml"), split1);
    EXPECT_EQ(convert(entry("B")), 1);
    EXPECT_EQ(workspaceFiles(), before);
  }
}

// A split file that cannot be written fails the entry, though the split
// file after it is read and converted while it is written: here the file
// system refuses the name of its temporary copy (the name it would get
// fits, and so do the document's).
TEST_F(DriversTest, ASplitFileThatCannotBeWrittenFailsTheEntry) {
  // The split file's name adds 16 characters and comes to 252, within the usual limit of 255. Its
  // temporary name adds dots, the process number, a count and ".tmp", at least 9 more, and exceeds
  // it. The document's temporary name is 12 shorter and still fits.
  const std::string toName(236, 'B');
  const std::vector<std::string> before = workspaceFiles();
  // Makes sure the text checked below was reported by this conversion.
  clearProblem();
  EXPECT_EQ(convert(entry(toName.c_str())), 1);
  EXPECT_EQ(committed, 0u);
  // The message names the file by its final name, not by the temporary one that was refused.
  EXPECT_NE(lastProblem().find("Cannot write \"" + (ws / (toName + "_ced_split_1.xml"))),
            std::string::npos)
      << lastProblem();
  EXPECT_EQ(workspaceFiles(), before);
}

// The target name comes from the list and is joined into paths, so the driver refuses an empty one
// or one with a folder part, whatever the command line checks have accepted.
TEST_F(DriversTest, ListNamesMustBePlain) {
  for (const char* toName : {"../B", "", "x/y"}) {
    EXPECT_EQ(convert(entry(toName)), 1) << toName;
    EXPECT_EQ(committed, 0u);
  }
}

// Copying by lines or as text could cut the long line, change the carriage returns or add a final
// line end; comparing all bytes would show each of these.
TEST(ConverterFiles, CopiesAreExactBytes) {
  TempDir dir{"qv_convert_copy"};
  // A line longer than any fixed buffer, carriage returns, no final line end.
  const std::string bytes = std::string(200000, 'x') + "\r\n<a>\r</a>\n\nlast";
  writeFile(dir / "from", bytes);
  EXPECT_TRUE(copyFromfileToFile(dir / "from", dir / "to"));
  EXPECT_EQ(readFile(dir / "to"), bytes);
  // A source that cannot be opened must not leave an empty target behind.
  EXPECT_FALSE(copyFromfileToFile(dir / "missing", dir / "to2"));
  EXPECT_FALSE(std::filesystem::exists(dir / "to2"));
}

}  // namespace
}  // namespace qv::conv::test
