// qvconvert runs with fake codec tools: the tool command lines, the steps'
// order and stops, the lists between the steps, and what a refused or failed
// run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/tests/run_fixture.hpp"
#include "platform/process.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::writeFile;

std::string decodeList(const std::string& name) {
  return "<fileList createdby=\"qv12r15\"><mainfile result=\"decoded\" fromName=\"" + name +
         "\" toName=\"" + name +
         "\" fileid=\"3\" InputTD=\"TAP\" outputTD=\"TAP\" fromVersion=\"312\" "
         "toVersion=\"312\" cedCount=\"3\">\n"
         "    <splitfile id=\"1\" cedCount=\"3\" cedFrom=\"1\" cedTo=\"3\"/>\n"
         "</mainfile></fileList>\n";
}

const char* kDecoded =
    "<DataInterChange><transferBatch><batchControlInfo>"
    "<releaseVersionNumber>12</releaseVersionNumber></batchControlInfo>"
    "<callEventDetails cedCount=\"3\"/></transferBatch></DataInterChange>\n";

const char* kSplit =
    "<callEventDetails><mobileOriginatedCall ced=\"1\"/><messagingEvent ced=\"2\"/>"
    "<gprsCall ced=\"3\"/></callEventDetails>\n";

class FakeToolsRun : public ConverterRunTest {
 protected:
  // The decoding tool writes the decoded file, its split file and the list.
  void decodes(const std::string& tool, const std::string& name, int decodeExit = 0,
               int encodeExit = 0) {
    fakeTool(tool, decodeExit, encodeExit);
    decodeWrites(tool, "decode_3.xml", decodeList(name));
    decodeWrites(tool, name + ".xml", kDecoded);
    decodeWrites(tool, name + "_ced_split_1.xml", kSplit);
  }
};

TEST_F(FakeToolsRun, ToolCommandLinesAndTheListsBetweenTheSteps) {
  decodes("qv12r15", "A");
  fakeTool("qv11r14");
  ASSERT_EQ(convert("A", "B", "312", "311", {"-MV", "-O", "-NO_CED_DATASET", "-C"}), 0);
  EXPECT_EQ(loggedArguments("qv12r15", "decode"),
            (std::vector<std::string>{
                bin + "/qv12r15", "FROMFILE=A", "TOFILE=A", "FILEID=3", "FROMTD=TAP", "TOTD=TAP",
                "FROMVERSION=312", "TOVERSION=312", "SPATH=" + questioned(src),
                "DPATH=" + questioned(ws), "DATAPATH=" + questioned(data), "INSTANCE=12345",
                "-D", "-R", "-NO_CED_DATASET", "-O", "-MV"}));
  EXPECT_EQ(loggedArguments("qv11r14", "encode"),
            (std::vector<std::string>{
                bin + "/qv11r14", "FROMFILE=B", "TOFILE=B", "FILEID=3", "FROMTD=TAP", "TOTD=TAP",
                "FROMVERSION=312", "TOVERSION=311", "SPATH=" + questioned(ws),
                "DPATH=" + questioned(dst), "DATAPATH=" + questioned(data), "INSTANCE=12345",
                "-E", "-R", "-MV"}));
  EXPECT_EQ(console.find("vSourcePath = SPATH=" + questioned(src) + "\n, vDestPath = DPATH=" +
                         questioned(ws) + "\n, vTmpPath = " + ws + "\n"),
            0u)
      << console;
  EXPECT_NE(console.find("\ndecode result = 0\n"), std::string::npos) << console;
  EXPECT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  // The encoding tool was given the converted entry under the target's name.
  auto list = parseXml(readFile(bin + "/qv11r14.encode.list"));
  EXPECT_EQ(compact(*list->RootElement()->FirstChildElement()),
            R"(<mainfile result="decoded" fromName="B" toName="B" fileid="3" InputTD="TAP" )"
            R"(outputTD="TAP" fromVersion="312" toVersion="311" cedCount="2">)"
            R"(<splitfile id="1" cedCount="2" cedFrom="1" cedTo="2"/></mainfile>)");
  EXPECT_EQ(readFile(ws + "/decode_3.xml"), readFile(bin + "/qv11r14.encode.list"));
  EXPECT_EQ(readFile(ws + "/A.xml"), kDecoded);
  EXPECT_EQ(readFile(ws + "/B_ced_split_1.xml"),
            "<callEventDetails cond=\"M\" repeat=\"Y\" count=\"2\">\n"
            "    <mobileOriginatedCall ced=\"1\"/>\n    <gprsCall ced=\"2\"/>\n"
            "</callEventDetails>\n");
  EXPECT_EQ(readFile(dst + "/B"), "BER");
}

TEST_F(FakeToolsRun, AFailingDecodeStopsTheRun) {
  struct {
    int exit;
    const char* line;
  } cases[] = {{66, "\ndecode result = 66\n"}, {71, "\ndecode result = 71\n"}};
  for (const auto& c : cases) {
    decodes("qv12r15", "A", c.exit);
    fakeTool("qv11r14");
    EXPECT_EQ(convert("A", "B", "312", "311"), 0);
    EXPECT_NE(console.find(c.line), std::string::npos) << console;
    EXPECT_FALSE(ran("qv11r14", "encode"));
    EXPECT_FALSE(fs::exists(ws + "/convert_3.xml"));
    EXPECT_FALSE(fs::exists(ws + "/B.xml"));
  }
}

TEST_F(FakeToolsRun, ADecodingToolThatIsMissingAnswersMinusOne) {
  fakeTool("qv12r15");
  EXPECT_EQ(convert("A", "B", "311", "312"), 0);
  EXPECT_NE(console.find("\ndecode result = -1\n"), std::string::npos) << console;
  EXPECT_FALSE(ran("qv12r15", "encode"));
}

TEST_F(FakeToolsRun, AFailingEncodeLeavesNoConvertedFileForTheNextRun) {
  for (const char* toName : {"B", "A"}) {
    SCOPED_TRACE(toName);
    fs::remove_all(ws);
    fs::create_directories(ws);
    decodes("qv12r15", "A", 0, 71);
    ASSERT_EQ(convert("A", toName, "312", "312"), 0);
    EXPECT_NE(console.find("\nEncode result = 71\n"), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(dst + "/" + toName));
    if (std::string(toName) == "B") {
      // The decoded files stay, with the list that describes them.
      EXPECT_EQ(workspaceFiles(), (std::vector<std::string>{"A.xml", "A_ced_split_1.xml",
                                                             "convert_3.xml", "decode_3.xml"}));
      EXPECT_EQ(readFile(ws + "/decode_3.xml"), decodeList("A"));
    } else {
      // The converted files had replaced the decoded ones: the next run decodes anew.
      EXPECT_EQ(workspaceFiles(), (std::vector<std::string>{"convert_3.xml"}));
    }
  }
}

TEST_F(FakeToolsRun, AFailedConversionStartsNoEncode) {
  struct {
    const char* what;
    const char* file;
    std::string content;
    const char* line;
  } cases[] = {
      {"an empty decoded file", "A.xml", "<DataInterChange/>", "\nInvalid File or Empty file !!!\n"},
      {"a list of another file", "decode_3.xml", decodeList("OTHER"),
       "describes \"OTHER\", not \"A\": nothing converted."},
      {"a list without an entry", "decode_3.xml", "<fileList/>", "has no entry: nothing converted."},
      {"a lost split file", "A_ced_split_1.xml", "", "cannot be loaded: nothing converted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::create_directories(ws);
    decodes("qv12r15", "A");
    decodeWrites("qv12r15", c.file, c.content);
    fakeTool("qv11r14");
    EXPECT_EQ(convert("A", "A", "312", "311"), 0);
    EXPECT_NE(console.find(c.line), std::string::npos) << console;
    EXPECT_FALSE(ran("qv11r14", "encode"));
    EXPECT_EQ(readFile(ws + "/decode_3.xml"), readFile(bin + "/qv12r15.writes/decode_3.xml"));
    EXPECT_EQ(readFile(ws + "/A.xml"), readFile(bin + "/qv12r15.writes/A.xml"));
  }
}

TEST_F(FakeToolsRun, RefusedRunsStartNothingAndEndNonZero) {
  fakeTool("qv12r15");
  fakeTool("qv11r14");
  fakeTool("qv10r14");
  fakeTool("qv49r14");
  struct {
    std::vector<std::string> replace;  // arguments that replace the usual ones of their key
    const char* line;
  } cases[] = {
      {{"FROMVERSION=310", "TOVERSION=309"},
       "No conversion from release \"310\" to TAP release \"309\" is served: nothing converted.\n"},
      {{"TOTD=RAP", "TOVERSION=15"},
       "No conversion from release \"312\" to RAP release \"15\" is served: nothing converted.\n"},
      {{"FROMVERSION=202"},
       "No conversion from release \"202\" to TAP release \"311\" is served: nothing converted.\n"},
      {{"FROMFILE=../A"}, "FROMFILE \"../A\" is not a plain file name: refused.\n"},
      {{"TOFILE=x/B"}, "TOFILE \"x/B\" is not a plain file name: refused.\n"},
      {{"FILEID=3;1"}, "FILEID \"3;1\" must be digits only: refused.\n"},
      {{"INSTANCE=.."}, "INSTANCE \"..\" must be digits only: refused.\n"},
      {{"TOFILE=" + std::string(300, 'B')}, "TOFILE is longer than 255 characters: refused.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runConverter(replaced(allArguments("A", "B", "312", "311"), c.replace)), 71);
    EXPECT_EQ(console, c.line);
    for (const char* tool : {"qv12r15", "qv11r14", "qv10r14", "qv49r14"})
      EXPECT_FALSE(ran(tool, "decode") || ran(tool, "encode")) << c.line;
    EXPECT_TRUE(workspaceFiles().empty());
  }
}

TEST_F(FakeToolsRun, AResultAlreadyInTheDestinationStopsTheRunUnlessOverridden) {
  decodes("qv12r15", "A");
  fakeTool("qv11r14");
  writeFile(dst + "/B", "old");
  EXPECT_EQ(convert("A", "B", "312", "311"), 0);
  EXPECT_EQ(console, "B already exists at " + questioned(dst) + "\n");
  EXPECT_FALSE(ran("qv12r15", "decode"));
  EXPECT_EQ(convert("A", "B", "312", "311", {"-o"}), 0);
  EXPECT_TRUE(ran("qv11r14", "encode"));
  EXPECT_EQ(readFile(dst + "/B"), "BER");
}

TEST_F(FakeToolsRun, NoArgumentEndsWithZeroAfterTheUsageText) {
  EXPECT_EQ(qv::spawnWait({kBuildBin + "/qvconvert"}, root / "stdout.txt"), 0);
  EXPECT_EQ(readFile(root / "stdout.txt"), "") << "the usage text goes to standard error";
}

}  // namespace
}  // namespace qv::conv::test
