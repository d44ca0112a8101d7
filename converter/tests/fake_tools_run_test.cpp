// qvconvert runs with fake codec tools: the tool command lines, the steps'
// order and stops, the lists between the steps, and what a refused or failed
// run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/tests/run_fixture.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/process.hpp"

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
                "FROMVERSION=312", "TOVERSION=312", "SPATH=" + src, "DPATH=" + ws,
                "DATAPATH=" + data, "INSTANCE=12345", "-D", "-R", "-NO_CED_DATASET", "-O", "-MV"}));
  EXPECT_EQ(loggedArguments("qv11r14", "encode"),
            (std::vector<std::string>{bin + "/qv11r14", "FROMFILE=B", "TOFILE=B", "FILEID=3",
                                      "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=312", "TOVERSION=311",
                                      "SPATH=" + ws, "DPATH=" + dst, "DATAPATH=" + data,
                                      "INSTANCE=12345", "-E", "-R", "-MV"}));
  EXPECT_EQ(console.find("vSourcePath = SPATH=" + src + "\n, vDestPath = DPATH=" + ws +
                         "\n, vTmpPath = " + ws + "\n"),
            0u)
      << console;
  EXPECT_NE(console.find("\ndecode result = 0\n"), std::string::npos) << console;
  EXPECT_NE(console.find("\nEncode result = 0\n"), std::string::npos) << console;

  // The encoding tool was given the converted entry under the target's name.
  auto list = parseLibraryXml(readFile(bin + "/qv11r14.encode.list"));
  EXPECT_EQ(compact(*list->RootElement()->FirstChildElement()),
            R"(<mainfile result="decoded" fromName="B" toName="B" fileid="3" InputTD="TAP" )"
            R"(outputTD="TAP" fromVersion="312" toVersion="311" cedCount="2">)"
            R"(<splitfile id="1" cedCount="2" cedFrom="1" cedTo="2"/></mainfile>)");
  EXPECT_EQ(readFile(ws + "/decode_3.xml"), readFile(bin + "/qv11r14.encode.list"));
  EXPECT_EQ(readFile(ws + "/A.xml"), kDecoded);
  EXPECT_EQ(readFile(ws + "/B_ced_split_1.xml"),
            "<callEventDetails cond=\"M\" repeat=\"Y\" fromName=\"B\" count=\"2\">\n"
            "    <mobileOriginatedCall ced=\"1\"/>\n    <gprsCall ced=\"2\"/>\n"
            "</callEventDetails>\n");
  EXPECT_EQ(readFile(dst + "/B"), "BER");
}

// Folder names are data: each reaches the tools as one argument, exactly as
// chosen, and the tools that run are those beside qvconvert, never the ones
// of a data folder named on the command line.
TEST_F(FakeToolsRun, HostileFolderNamesReachTheToolsAsChosenAndOnlyTheInstallationsToolsRun) {
  decodes("qv12r15", "A");
  fakeTool("qv11r14");
  struct Case {
    const char* what;
    std::string source, dest, data;
  };
  const Case cases[] = {
      {"source ending in a backslash, destination with tabs", "in\\", "out\tDATAPATH=\tevil", "d1"},
      {"a question mark beside a blank", "a?b", "a b", "d?2"},
      {"stars and trailing blanks", "in* ", "*", "d 3 "},
      {"names holding the tools' names", "qv11r14", "qv12r15", "qv12r15data"},
      {"backslashes everywhere", "a\\b\\", "\\c", "d\\4\\"},
      {"very long names", std::string(200, 's'), std::string(200, 't'), std::string(200, 'u')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = root / c.source, dest = root / c.dest, data = root / c.data;
    const std::string workspace = data + "/tmp/" + instance;
    for (const std::string& folder : {source, dest, workspace, data + "/bin"})
      fs::create_directories(folder);
    for (const char* tool : {"qv12r15", "qv11r14"}) {
      writeFile(data + "/bin/" + tool, "#!/bin/sh\ntouch \"$(dirname \"$0\")/impostor.ran\"\n");
      fs::permissions(data + "/bin/" + tool, fs::perms::owner_all);
      for (const char* action : {".decode.argv", ".encode.argv"})
        fs::remove(bin + "/" + tool + action);
    }
    ASSERT_EQ(runConverter(replaced(allArguments("A", "B", "312", "311"),
                                    {"SPATH=" + source, "DPATH=" + dest, "DATAPATH=" + data})),
              0);
    EXPECT_EQ(loggedArguments("qv12r15", "decode"),
              (std::vector<std::string>{
                  bin + "/qv12r15", "FROMFILE=A", "TOFILE=A", "FILEID=3", "FROMTD=TAP", "TOTD=TAP",
                  "FROMVERSION=312", "TOVERSION=312", "SPATH=" + source, "DPATH=" + workspace,
                  "DATAPATH=" + data, "INSTANCE=12345", "-D", "-R", "-NO_CED_DATASET"}));
    EXPECT_EQ(loggedArguments("qv11r14", "encode"),
              (std::vector<std::string>{bin + "/qv11r14", "FROMFILE=B", "TOFILE=B", "FILEID=3",
                                        "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=312",
                                        "TOVERSION=311", "SPATH=" + workspace, "DPATH=" + dest,
                                        "DATAPATH=" + data, "INSTANCE=12345", "-E", "-R"}));
    EXPECT_EQ(readFile(dest + "/B"), "BER");
    EXPECT_FALSE(fs::exists(data + "/bin/impostor.ran"));
  }
}

// A step that fails ends the run with a non-zero exit and one line naming
// the step, the file and the reason the step gave; the workbench finds the
// same in the run's report.
TEST_F(FakeToolsRun, AFailingDecodeStopsTheRun) {
  struct {
    int exit;
    const char* said;        // the tool's last words on its standard output
    const char* complained;  // ... and on its standard error
    const char* line;        // the converter's result line
    const char* reason;
  } cases[] = {
      {66, "In qv12r15: Unable to open file A\n", "", "\ndecode result = 66\n",
       "In qv12r15: Unable to open file A"},
      {71, "qv12r15: the input is refused\n\n", "", "\ndecode result = 71\n",
       "qv12r15: the input is refused"},
      {71, "FAILED \n", "A: the ASN.1 decoder rejected the file\n", "\ndecode result = 71\n",
       "A: the ASN.1 decoder rejected the file"},
      {65, "", "", "\ndecode result = 65\n", "the tool ended with exit code 65"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    decodes("qv12r15", "A", c.exit);
    toolSays("qv12r15", "decode", c.said);
    toolComplains("qv12r15", "decode", c.complained);
    fakeTool("qv11r14");
    EXPECT_EQ(convert("A", "B", "312", "311"), 71);
    EXPECT_NE(console.find(c.line), std::string::npos) << console;
    const std::string failure =
        std::string("A not converted into B: the decode step failed: ") + c.reason;
    EXPECT_NE(console.find("\n" + failure + "\n"), std::string::npos) << console;
    EXPECT_EQ(report("B"), "failed\n" + failure + "\n");
    EXPECT_FALSE(ran("qv11r14", "encode"));
    EXPECT_FALSE(fs::exists(ws + "/convert_3.xml"));
    EXPECT_FALSE(fs::exists(ws + "/B.xml"));
  }
}

TEST_F(FakeToolsRun, ADecodingToolThatIsMissingAnswersMinusOne) {
  fakeTool("qv12r15");
  EXPECT_EQ(convert("A", "B", "311", "312"), 71);
  EXPECT_NE(console.find("\ndecode result = -1\n"), std::string::npos) << console;
  EXPECT_NE(console.find("\nA not converted into B: the decode step failed: the tool \"" + bin +
                         "/qv11r14\" cannot be started or did not end normally\n"),
            std::string::npos)
      << console;
  EXPECT_FALSE(ran("qv12r15", "encode"));
}

TEST_F(FakeToolsRun, AFailingEncodeLeavesNoConvertedFileForTheNextRun) {
  for (const char* toName : {"B", "A"}) {
    SCOPED_TRACE(toName);
    fs::remove_all(ws);
    fs::create_directories(ws);
    decodes("qv12r15", "A", 0, 71);
    ASSERT_EQ(convert("A", toName, "312", "312"), 71);
    EXPECT_NE(console.find("\nEncode result = 71\n"), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(dst + "/" + toName));
    if (std::string(toName) == "B") {
      // The decoded files stay, with the list that describes them.
      EXPECT_EQ(workspaceFiles(),
                (std::vector<std::string>{"A.xml", "A_ced_split_1.xml", "B_conversion.txt",
                                          "convert_3.xml", "decode_3.xml"}));
      EXPECT_EQ(readFile(ws + "/decode_3.xml"), decodeList("A"));
    } else {
      // The converted files had replaced the decoded ones: the next run decodes anew.
      EXPECT_EQ(workspaceFiles(), (std::vector<std::string>{"A_conversion.txt", "convert_3.xml"}));
    }
  }
}

// The encoding tool's reason is the element it refused, as its encode list
// says; an earlier result of the same name (the run was told to override
// it) is not in its place, so nothing in the destination passes for this
// run's result (it is kept beside it, and the line says so).
TEST_F(FakeToolsRun, ARefusedEncodeNamesTheElementAndLeavesNoEarlierResult) {
  const std::string refused =
      "<fileList><mainfile result=\"refused\" fromName=\"B\" toName=\"B\" fileid=\"3\" "
      "reason=\"element DataInterChange/transferBatch/accountingInfo/taxation/TaxationList/"
      "Taxation/taxRate: value is out of the type's size\"/></fileList>\n";
  struct {
    const char* what;
    int encodeExit;
    bool encodeList;
    std::string reason;
  } cases[] = {
      {"refused with its list", 71, true,
       "element DataInterChange/transferBatch/accountingInfo/taxation/TaxationList/Taxation/"
       "taxRate: value is out of the type's size"},
      {"refused without its list", 71, false, "qv11r14: B not encoded: no memory"},
      {"ended with 0 without a result", 0, false,
       "the tool ended with 0 but wrote no \"" + dst + "/B\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::remove_all(bin);
    fs::create_directories(bin);
    fs::create_directories(ws);
    decodes("qv12r15", "A");
    fakeTool("qv11r14", 0, c.encodeExit);
    toolSays("qv11r14", "encode", "qv11r14: B not encoded: no memory\n");
    if (c.encodeList) encodeWrites("qv11r14", "encode_3.xml", refused);
    if (c.encodeExit == 0) encodeWritesNoResult("qv11r14");
    writeFile(dst + "/B", "an earlier result");
    EXPECT_EQ(convert("A", "B", "312", "311", {"-O"}), 71);
    const std::string failure = "A not converted into B: the encode step failed: " + c.reason +
                                "; the earlier result is kept as \"" + dst + "/B.earlier\"";
    EXPECT_NE(console.find("\n" + failure + "\n"), std::string::npos) << console;
    EXPECT_NE(report("B").find("failed\n"), std::string::npos) << report("B");
    EXPECT_NE(report("B").find(failure + "\n"), std::string::npos) << report("B");
    EXPECT_FALSE(fs::exists(dst + "/B"));
  }
}

TEST_F(FakeToolsRun, AFailedConversionStartsNoEncode) {
  struct {
    const char* what;
    const char* file;
    std::string content;
    const char* line;
  } cases[] = {
      {"an empty decoded file", "A.xml", "<DataInterChange/>",
       "\nInvalid File or Empty file !!!\n"},
      {"a list of another file", "decode_3.xml", decodeList("OTHER"),
       "describes \"OTHER\", not \"A\": nothing converted."},
      {"a list without an entry", "decode_3.xml", "<fileList/>",
       "has no entry: nothing converted."},
      {"a lost split file", "A_ced_split_1.xml", "", "cannot be loaded: nothing converted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::create_directories(ws);
    decodes("qv12r15", "A");
    decodeWrites("qv12r15", c.file, c.content);
    fakeTool("qv11r14");
    EXPECT_EQ(convert("A", "A", "312", "311"), 71);
    EXPECT_NE(console.find(c.line), std::string::npos) << console;
    EXPECT_NE(console.find("\nA not converted into A: the convert step failed: "),
              std::string::npos)
        << console;
    EXPECT_FALSE(ran("qv11r14", "encode"));
    EXPECT_EQ(readFile(ws + "/decode_3.xml"), readFile(bin + "/qv12r15.writes/decode_3.xml"));
    EXPECT_EQ(readFile(ws + "/A.xml"), readFile(bin + "/qv12r15.writes/A.xml"));
  }
}

// The kinds of call events the target release has no counterpart for are
// left out as the family says, and the run tells which and how many: on the
// console and in its report. A run that leaves every event out says so.
TEST_F(FakeToolsRun, CallEventsLeftOutAreToldByKindAndCount) {
  struct {
    const char* what;
    const char* to;
    std::string split;
    std::vector<std::string> lines;
  } cases[] = {
      {"3.12 into 3.11",
       "311",
       kSplit,
       {"1 call event of kind messagingEvent has no counterpart in release TAP 3.11 and was left "
        "out"}},
      {"3.12 into 3.1",
       "301",
       "<callEventDetails><gprsCall ced=\"1\"/><mobileOriginatedCall ced=\"2\"/>"
       "<gprsCall ced=\"3\"/><mobileSession ced=\"4\"/></callEventDetails>\n",
       {"2 call events of kind gprsCall have no counterpart in release TAP 3.1 and were left out",
        "1 call event of kind mobileSession has no counterpart in release TAP 3.1 and was left "
        "out"}},
      {"3.12 into 3.1, nothing left",
       "301",
       "<callEventDetails><gprsCall ced=\"1\"/><gprsCall ced=\"2\"/></callEventDetails>\n",
       {"2 call events of kind gprsCall have no counterpart in release TAP 3.1 and were left out",
        "None of the 2 call events of A has a counterpart in release TAP 3.1: B holds no call "
        "event"}},
      {"3.12 into 3.12, all kept", "312", kSplit, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::remove_all(bin);
    fs::create_directories(bin);
    fs::create_directories(ws);
    decodes("qv12r15", "A");
    fs::remove(dst + "/B");
    decodeWrites("qv12r15", "A_ced_split_1.xml", c.split);
    fakeTool("qv123r14");
    fakeTool("qv11r14");
    EXPECT_EQ(convert("A", "B", "312", c.to), 0) << console;
    std::string expected = "converted\n";
    for (const std::string& line : c.lines) {
      EXPECT_NE(console.find("\n" + line + "\n"), std::string::npos) << console;
      expected += line + "\n";
    }
    if (c.lines.empty()) {
      EXPECT_EQ(console.find("left out"), std::string::npos) << console;
    }
    EXPECT_EQ(report("B"), expected);
    EXPECT_EQ(readFile(dst + "/B"), "BER");
  }
}

// What the target release has no place for in a call event is left out as
// well, and told by kind and count, on the console and in the report the
// conversion wizard shows: 3.11 has no day category or time band in a
// charge detail, and no charged item or charge details in the charges of a
// CAMEL service, whose exchange rate code it keeps.
TEST_F(FakeToolsRun, ElementsLeftOutAreToldByKindAndCount) {
  fakeTool("qv10r14");
  decodeWrites("qv10r14", "decode_3.xml", decodeList("A"));
  decodeWrites("qv10r14", "A.xml", kDecoded);
  const std::string detail =
      "<ChargeDetail><chargeType>00</chargeType><charge>5</charge><dayCategory>H</dayCategory>"
      "<timeBand>P</timeBand></ChargeDetail>";
  decodeWrites("qv10r14", "A_ced_split_1.xml",
               "<callEventDetails><mobileOriginatedCall><basicServiceUsedList><BasicServiceUsed>"
               "<chargeInformationList><ChargeInformation><chargeDetailList>" +
                   detail + detail +
                   "</chargeDetailList></ChargeInformation></chargeInformationList>"
                   "</BasicServiceUsed></basicServiceUsedList><camelServiceUsed>"
                   "<camelServiceKey>7</camelServiceKey><camelChargeInformation>"
                   "<chargedItem>D</chargedItem><exchangeRateCode>2</exchangeRateCode>"
                   "<chargeDetailList>" +
                   detail +
                   "</chargeDetailList></camelChargeInformation></camelServiceUsed>"
                   "</mobileOriginatedCall></callEventDetails>\n");
  fakeTool("qv11r14");
  ASSERT_EQ(convert("A", "B", "310", "311"), 0) << console;
  // In the order of where they stood, then of their names; the details of
  // the CAMEL charges went with their list.
  const char* lines[] = {
      "2 elements dayCategory of ChargeDetail have no counterpart in release TAP 3.11 and were "
      "left out",
      "2 elements timeBand of ChargeDetail have no counterpart in release TAP 3.11 and were "
      "left out",
      "1 element chargeDetailList of camelChargeInformation has no counterpart in release TAP "
      "3.11 and was left out",
      "1 element chargedItem of camelChargeInformation has no counterpart in release TAP 3.11 "
      "and was left out",
  };
  std::string expected = "converted\n";
  for (const char* line : lines) {
    EXPECT_NE(console.find(std::string("\n") + line + "\n"), std::string::npos) << console;
    expected += std::string(line) + "\n";
  }
  EXPECT_EQ(report("B"), expected);
  const std::string converted = readFile(ws + "/B_ced_split_1.xml");
  EXPECT_NE(converted.find("<exchangeRateCode>2</exchangeRateCode>"), std::string::npos)
      << converted;
  EXPECT_EQ(converted.find("dayCategory"), std::string::npos) << converted;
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
  // What is neither a key nor a switch is named, and nothing runs.
  for (const char* unread : {"-X", "DATAPATH", "FROMFILEXY=abc", "extra words"}) {
    std::vector<std::string> args = allArguments("A", "B", "312", "311");
    args.push_back(unread);
    EXPECT_EQ(runConverter(args), 71);
    EXPECT_EQ(console, std::string("The argument \"") + unread +
                           "\" is neither a KEY=value nor a switch qvconvert knows: refused.\n");
    EXPECT_FALSE(ran("qv12r15", "decode")) << unread;
  }
}

TEST_F(FakeToolsRun, AResultAlreadyInTheDestinationStopsTheRunUnlessOverridden) {
  decodes("qv12r15", "A");
  fakeTool("qv11r14");
  writeFile(dst + "/B", "old");
  EXPECT_EQ(convert("A", "B", "312", "311"), 0);
  EXPECT_EQ(console, "B already exists at " + dst + "\n");
  EXPECT_EQ(report("B"), "(no report)");
  EXPECT_FALSE(ran("qv12r15", "decode"));
  EXPECT_EQ(convert("A", "B", "312", "311", {"-o"}), 0);
  EXPECT_TRUE(ran("qv11r14", "encode"));
  EXPECT_EQ(readFile(dst + "/B"), "BER");
  EXPECT_FALSE(fs::exists(dst + "/B.earlier"));
}

// A folder under the result's name is no result: the run is not skipped
// as done, the folder is not set aside as an earlier result, and a tool
// that ends with 0 but could not write its result there fails the run.
TEST_F(FakeToolsRun, AFolderInTheResultsPlaceIsNoResult) {
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"-O"}}) {
    SCOPED_TRACE(extra.empty() ? "not overridden" : "overridden");
    fs::remove(bin + "/qv11r14.encode.argv");
    decodes("qv12r15", "A");
    fakeTool("qv11r14");
    fs::create_directories(dst + "/B");
    writeFile(dst + "/B/kept.txt", "kept");
    EXPECT_EQ(convert("A", "B", "312", "311", extra), 71) << console;
    EXPECT_TRUE(ran("qv11r14", "encode"));
    EXPECT_NE(console.find("\nA not converted into B: the encode step failed: the tool ended with "
                           "0 but wrote no \"" +
                           dst + "/B\"\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(readFile(dst + "/B/kept.txt"), "kept");
    EXPECT_FALSE(fs::exists(dst + "/B.earlier"));
    fs::remove_all(dst + "/B");
  }
}

// An earlier result that the run overrides goes only once the new one is
// complete; until then it waits beside it under a name of its own, where a
// failed run leaves it, saying so.
TEST_F(FakeToolsRun, AnEarlierResultGoesOnlyOnceTheNewOneIsComplete) {
  const std::string kept = "; the earlier result is kept as \"" + dst + "/B.earlier\"\n";
  struct {
    const char* what;
    int decodeExit, encodeExit;
    const char* result;  // what B holds after the run, nullptr when it is not there
    bool earlierKept;
  } cases[] = {
      {"a run that writes its result", 0, 0, "BER", false},
      {"a run whose encode fails", 0, 71, nullptr, true},
      {"a run whose decode fails", 71, 0, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ws);
    fs::remove_all(bin);
    fs::create_directories(bin);
    fs::create_directories(ws);
    fs::remove(dst + "/B.earlier");
    decodes("qv12r15", "A", c.decodeExit);
    fakeTool("qv11r14", 0, c.encodeExit);
    writeFile(dst + "/B", "an earlier result");
    EXPECT_EQ(convert("A", "B", "312", "311", {"-O"}), c.result ? 0 : 71) << console;
    EXPECT_EQ(fs::exists(dst + "/B"), c.result != nullptr);
    if (c.result) {
      EXPECT_EQ(readFile(dst + "/B"), c.result);
    }
    EXPECT_EQ(fs::exists(dst + "/B.earlier"), c.earlierKept);
    if (c.earlierKept) {
      EXPECT_EQ(readFile(dst + "/B.earlier"), "an earlier result");
      EXPECT_NE(console.find(kept), std::string::npos) << console;
    }
  }
}

// A destination that is the source file itself, however the path reaches
// it, is refused before anything runs, with "-O" and without: taken for an
// earlier result, the source would go before it is decoded.
TEST_F(FakeToolsRun, ADestinationThatIsTheSourceIsRefusedAndTheSourceStays) {
  fakeTool("qv12r15");
  fakeTool("qv11r14");
  fs::create_directory_symlink(src, root / "linked source");
  fs::create_directories(dst);
  writeFile(src + "/A", "the partner's file");
  fs::create_hard_link(src + "/A", dst + "/H");
  const std::string srcFolder = fs::path(src).filename().string();
  struct {
    const char* what;
    std::string folder, name;
  } cases[] = {
      {"the same folder and name", src, "A"},
      {"a link to the source folder", root / "linked source", "A"},
      {"steps up and down to the source folder", dst + "/../" + srcFolder, "A"},
      {"another name of the source file", dst, "H"},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"-O"}}) {
      SCOPED_TRACE(std::string(c.what) + (extra.empty() ? "" : " -O"));
      std::vector<std::string> args =
          replaced(allArguments("A", c.name, "312", "311"), {"DPATH=" + c.folder});
      args.insert(args.end(), extra.begin(), extra.end());
      EXPECT_EQ(runConverter(args), 71);
      EXPECT_EQ(console, "The destination \"" + c.folder + "/" + c.name +
                             "\" is the source file \"" + src + "/A\": nothing converted.\n");
      EXPECT_EQ(readFile(src + "/A"), "the partner's file");
      EXPECT_FALSE(ran("qv12r15", "decode") || ran("qv11r14", "encode"));
    }
  }
}

TEST_F(FakeToolsRun, NoArgumentEndsNonZeroAfterTheUsageText) {
  EXPECT_EQ(qv::spawnWait({kBuildBin + "/qvconvert"}, root / "stdout.txt"), 71);
  EXPECT_EQ(readFile(root / "stdout.txt"), "") << "the usage text goes to standard error";
}

}  // namespace
}  // namespace qv::conv::test
