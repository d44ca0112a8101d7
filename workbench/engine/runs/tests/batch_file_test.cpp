// Command lines and batch files the workbench writes for the codec tools.
#include "workbench/engine/runs/batch_file.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "workbench/engine/runs/tool_run.hpp"

namespace fs = std::filesystem;
using namespace qv::wb;

namespace {

// Both sides of the run get the same kind and release, so a test that needs a conversion changes
// toKind and toRelease afterwards. The folders and the id 12345 are repeated as literals in
// keys(), so the two must change together.
RunSpec spec(const std::string& kind, const std::string& release, const std::string& action,
             bool forced = false) {
  RunSpec r;
  r.fromKind = r.toKind = qv::catalogue::fileKindOf(kind);
  r.fromRelease = r.toRelease = release;
  r.sourceDir = "/data/in";
  r.destDir = "/home/u/.local/share/Morvanta/Quorvelin/1/TAP/tmp/12345";
  r.action = action;
  r.forced = forced;
  r.instanceId = "12345";
  r.dataFolder = "/home/u/.local/share/Morvanta/Quorvelin/1/TAP";
  return r;
}

// The fields are the file id, the source name and the target name. Both names are equal here, so a
// mix-up of FROMFILE and TOFILE would not show with this file; the conversion test below uses two
// different names for that.
const RunFile kFile{"1", "CDOPER1OPER200001", "CDOPER1OPER200001"};

// Builds the expected command line up to the closing quote of DATAPATH, with the keys in exact
// order and one blank between them. It ends without a blank, so the switches a caller appends must
// bring their own. One td and one code serve both directions because spec() makes both sides
// equal.
std::string keys(const std::string& tool, const std::string& td, const std::string& code) {
  return tool + " FROMFILE=\"CDOPER1OPER200001\" TOFILE=\"CDOPER1OPER200001\" FILEID=\"1\"" +
         " FROMTD=\"" + td + "\" TOTD=\"" + td + "\" FROMVERSION=\"" + code + "\" TOVERSION=\"" +
         code + "\" SPATH=\"/data/in\"" +
         " DPATH=\"/home/u/.local/share/Morvanta/Quorvelin/1/TAP/tmp/12345\"" +
         " INSTANCE=\"12345\" DATAPATH=\"/home/u/.local/share/Morvanta/Quorvelin/1/TAP\"";
}

}  // namespace

TEST(BatchFile, VersionCodesAndSupport) {
  struct Case {
    const char* release;
    const char* code;
    bool supported;
  };
  // For 3.x the minor number is padded to two digits, so 3.9 gives 309 and 3.12 gives 312, while
  // 1.4 and 2.1 just lose the dot. Release 2.2 counts as supported although its code is empty, so
  // an empty code cannot be used as the test for support.
  const Case cases[] = {{"3.12", "312", true}, {"3.11", "311", true}, {"3.10", "310", true},
                        {"3.9", "309", true},  {"3.4", "304", true},  {"3.3", "303", true},
                        {"3.2", "302", true},  {"3.1", "301", true},  {"1.4", "14", true},
                        {"2.1", "21", true},   {"2.2", "", true},     {"3.5", "", false},
                        {"", "", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetTAPVersionCode(c.release), c.code) << c.release;
    EXPECT_EQ(IsSupportedVersion(c.release), c.supported) << c.release;
  }
}

// Every action and release, all three preferences "N".
TEST(BatchFile, CommandLineForEveryActionAndRelease) {
  struct Case {
    const char* kind;
    const char* release;
    const char* action;
    bool forced;
    const char* tool;
    const char* td;
    const char* code;
    const char* tail;
  };
  // Blanks in the tail are compared exactly: " -E " carries one on both sides, and the forced " -O
  // " after it gives two in a row, while " -D" has none at its end. Several releases share a tool,
  // such as 3.4 and 3.9 with qv49r14. A TAP conversion switches to qvconvert, but an NRTRDE one
  // stays with qvnrtrde21, and that kind is written as NRT.
  const Case cases[] = {
      {"TAP", "3.12", "decode", false, "./qv12r15", "TAP", "312", " -D"},
      {"TAP", "3.12", "validate", true, "./qv12r15", "TAP", "312", " -V  -O "},
      {"TAP", "3.12", "encode", false, "./qv12r15", "TAP", "312", " -E "},
      {"TAP", "3.12", "convert", false, "./qvconvert", "TAP", "312", " -C -NO_CED_DATASET"},
      {"RAP", "3.12", "decode", false, "./qv12r15", "RAP", "312", " -D"},
      {"TAP", "3.11", "decode", false, "./qv11r14", "TAP", "311", " -D"},
      {"TAP", "3.11", "encode", true, "./qv11r14", "TAP", "311", " -E  -O "},
      {"TAP", "3.10", "decode", false, "./qv10r14", "TAP", "310", " -D"},
      {"TAP", "3.9", "decode", false, "./qv49r14", "TAP", "309", " -D"},
      {"TAP", "3.4", "validate", true, "./qv49r14", "TAP", "304", " -V  -O "},
      {"TAP", "3.3", "decode", false, "./qv123r14", "TAP", "303", " -D"},
      {"TAP", "3.2", "decode", false, "./qv123r14", "TAP", "302", " -D"},
      {"TAP", "3.1", "decode", false, "./qv123r14", "TAP", "301", " -D"},
      {"NRTRDE", "2.1", "decode", false, "./qvnrtrde21", "NRT", "21", " -D"},
      {"NRTRDE", "2.1", "encode", false, "./qvnrtrde21", "NRT", "21", " -E "},
      {"NRTRDE", "2.1", "convert", false, "./qvnrtrde21", "NRT", "21", " -C -NO_CED_DATASET"},
  };
  for (const auto& c : cases) {
    // The empty braces value-initialise the preferences, so all three switches are off and the
    // whole line can be compared.
    EXPECT_EQ(GetFileDecoderCmd(kFile, spec(c.kind, c.release, c.action, c.forced), {}),
              keys(c.tool, c.td, c.code) + c.tail)
        << c.kind << " " << c.release << " " << c.action;
  }
}

TEST(BatchFile, NoToolGivesEmptyCommandLine) {
  // RAP 1.4 passes the support check and has the code 14, yet a decode from it has no tool.
  // Support and a version code therefore do not promise a command line, and a caller has to test
  // for the empty string.
  EXPECT_EQ(GetFileDecoderCmd(kFile, spec("RAP", "1.4", "decode"), {}), "");
  // Release 2.2 has no tool of this system.
  EXPECT_EQ(GetFileDecoderCmd(kFile, spec("TAP", "2.2", "decode"), {}), "");
  EXPECT_EQ(GetFileDecoderCmd(kFile, spec("XYZ", "3.12", "decode"), {}), "");
}

TEST(BatchFile, PreferenceSwitches) {
  struct Case {
    const char* action;
    bool forced;
    RunPreferences prefs;
    const char* tail;
  };
  // The first preference adds -R to a decode or a conversion, the second adds it to an encode, and
  // the third adds -MV. Each action joins its pieces with its own blanks: a forced validation with
  // everything on is " -V " + " -R " + " -MV " + " -O ", hence the double blanks. An unknown
  // action has no switch of its own and takes -MV but no -R.
  const Case cases[] = {
      {"decode", false, {true, false, false}, " -D -R "},
      {"decode", false, {false, true, false}, " -D"},
      {"encode", false, {false, true, false}, " -E  -R "},
      {"encode", false, {true, false, false}, " -E "},
      {"validate", true, {true, true, true}, " -V  -R  -MV  -O "},
      {"convert", false, {true, false, false}, " -C -R -NO_CED_DATASET"},
      {"convert", false, {false, false, true}, " -C -MV -NO_CED_DATASET"},
      {"other", false, {true, true, true}, " -MV "},
  };
  for (const auto& c : cases) {
    std::string cmd = GetFileDecoderCmd(kFile, spec("TAP", "3.12", c.action, c.forced), c.prefs);
    // This has to stop the test, not just record a failure: with a command shorter than the tail,
    // the unsigned subtraction below would wrap round and substr would throw.
    ASSERT_GE(cmd.size(), std::strlen(c.tail));
    EXPECT_EQ(cmd.substr(cmd.size() - std::strlen(c.tail)), c.tail) << c.action;
  }
}

// Folders are written as they are, quoted so that the command-line rules
// give each back whole: blanks stay blanks ("a?b" is another folder), and the
// backslashes that end a folder are doubled before the closing quote.
TEST(BatchFile, FoldersAreQuotedAsChosen) {
  struct Case {
    const char* folder;
    const char* written;
  };
  const Case cases[] = {
      {"/my files/in", "\"/my files/in\""},
      {"/my?files/in", "\"/my?files/in\""},
      {"/in\\", "\"/in\\\\\""},
      {"/in\\\\", "\"/in\\\\\\\\\""},
      {"/a\\b", "\"/a\\b\""},
      {"/t\tab", "\"/t\tab\""},
      {"/*", "\"/*\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    RunSpec r = spec("TAP", "3.12", "decode");
    r.sourceDir = r.destDir = r.dataFolder = c.folder;
    std::string cmd = GetFileDecoderCmd({"2", "my file.ber", "my file.ber"}, r, {});
    EXPECT_NE(cmd.find("FROMFILE=\"my file.ber\" TOFILE=\"my file.ber\""), std::string::npos);
    // The blank after the closing quote proves that the value ends there and nothing was added.
    // DATAPATH has one too, since the -D switch follows it.
    for (const char* key : {" SPATH=", " DPATH=", " DATAPATH="})
      EXPECT_NE(cmd.find(key + std::string(c.written) + " "), std::string::npos) << key << cmd;
  }
}

TEST(BatchFile, FiveLines) {
  // The root comes without a final slash and gets "/bin" appended, while the workspace must bring
  // its slash because the file name is joined straight to it.
  auto lines = batchFileLines("/opt/qv", "/d/tmp/12345/", "loadn3.bat", "./qv12r15 X");
  // The order matters. The tool is named relative to the current folder, so the change to bin
  // comes before it, and the deletion comes after it and uses a full path, so it works from bin as
  // well.
  std::vector<std::string> want{"echo off", "cd \"/opt/qv/bin\"", "./qv12r15 X",
                                "del \"/d/tmp/12345/loadn3.bat\"", "cd \"/opt/qv\""};
  EXPECT_EQ(lines, want);
  // Without a tool the file only changes folders and deletes itself.
  EXPECT_EQ(batchFileLines("/opt/qv", "/d/tmp/12345/", "loadn3.bat", "").size(), 4u);
  EXPECT_EQ(batchFileName("7"), "loadn7.bat");
}

// batchRefusal answers with a text when the run must not be written and with an empty one when it
// may. A quote would close the quoted value early, and a carriage return or line feed would break
// one batch line into two.
TEST(BatchFile, RefusesWhatBatchLinesCannotCarry) {
  struct Case {
    RunFile file;
    std::string folder;
    bool refused;
  };
  // The explicit lengths 8 and 7 keep the zero byte and what follows it; built from the bare
  // literal, the string would end at "bad" or "/in". Among control characters a tab in a folder
  // passes while the escape character is refused, and a final backslash passes because quoting
  // doubles it. Rows with the harmless target "x" show that the source name alone is enough for a
  // refusal.
  const Case cases[] = {
      {{"1", "ok name.ber", "ok name.ber"}, "/in", false},
      {{"1", "bad\"name", "bad\"name"}, "/in", true},
      {{"1", "bad\rname", "x"}, "/in", true},
      {{"1", "bad\nname", "x"}, "/in", true},
      {{"1", std::string("bad\0name", 8), "x"}, "/in", true},
      {{"1", "../up", "x"}, "/in", true},
      {{"1", "a/b", "x"}, "/in", true},
      {{"1x", "a", "a"}, "/in", true},
      {{"1", "a", "a"}, "/in\"dir", true},
      {{"1", "a", "a"}, "/in\ndir", true},
      {{"1", "a", "a"}, std::string("/in\0dir", 7), true},
      {{"1", "a", "a"}, "/in\x1b[2Jdir", true},
      {{"1", "a", "a"}, "/in\tdir", false},
      {{"1", "a", "a"}, "/in dir\\", false},
  };
  for (const auto& c : cases) {
    RunSpec r = spec("TAP", "3.12", "decode");
    r.sourceDir = c.folder;
    EXPECT_EQ(!batchRefusal(c.file, r, "/opt/qv", "/w/").empty(), c.refused) << c.file.fromFile;
  }
  RunSpec r = spec("TAP", "3.12", "decode");
  // The installation root and the workspace are checked too, because they end up in the cd and del
  // lines.
  EXPECT_FALSE(batchRefusal(kFile, r, "/opt/q\"v", "/w/").empty());
  EXPECT_FALSE(batchRefusal(kFile, r, "/opt/qv", "/w\r/").empty());
}

namespace {

// The launch's steps recorded: the batch files started, the messages and the
// RAP batch control files asked for.
struct RecordingSteps : LaunchSteps {
  std::vector<std::string> started, messages;
  std::function<void(const RunFile&, const RunSpec&)> onRapBatchControl;
  // Nothing is run, so the batch file does not delete itself and the tests can read it afterwards.
  bool startBatch(const std::string& path) override {
    started.push_back(path);
    return true;
  }
  void message(const std::string& text) override { messages.push_back(text); }
  void writeRapBatchControl(const RunFile& file, const RunSpec& run) override {
    // Calling an empty std::function throws, and most tests leave this hook unset.
    if (onRapBatchControl) onRapBatchControl(file, run);
  }
};

// Gives each test a folder of its own, with "ws" in it as the workspace. The "data" folder named
// as root is not created, since these tests only look at the text that mentions it.
struct LaunchFixture : ::testing::Test {
  fs::path dir;
  RecordingSteps steps;
  // These are references into steps, so steps has to be declared before them.
  std::vector<std::string>& started = steps.started;
  std::vector<std::string>& messages = steps.messages;
  LaunchContext ctx;
  void SetUp() override {
    // The process id and the test name keep test programs that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("qv_launch_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "ws");
    // The final slash is needed: batch file names are appended to the workspace as plain text.
    ctx.workspace = (dir / "ws").string() + "/";
    ctx.root = (dir / "data").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  // The destination is the workspace itself, so a file a test puts there counts as existing
  // output. A forced run is a validation, an unforced one a decode.
  RunSpec run(bool forced = false) {
    RunSpec r = spec("TAP", "3.12", forced ? "validate" : "decode", forced);
    r.destDir = (dir / "ws").string();
    return r;
  }
  static std::string read(const fs::path& p) {
    // Binary mode keeps the carriage returns that the tests look for. A missing file reads as an
    // empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

TEST_F(LaunchFixture, ThreeFilesGiveThreeBatchFiles) {
  std::vector<RunFile> rows{{"1", "a", "a"}, {"2", "b", "b"}, {"3", "c", "c"}};
  int count = 0;
  std::string reason;
  ASSERT_TRUE(StartDecodeFiles(rows, run(), ctx, steps, count, reason));
  EXPECT_EQ(count, 3);
  ASSERT_EQ(started.size(), 3u);
  for (int id = 1; id <= 3; ++id) {
    fs::path bat = dir / "ws" / ("loadn" + std::to_string(id) + ".bat");
    EXPECT_EQ(started[id - 1], bat.string());
    std::string text = read(bat);
    // A search backwards from position 0 can match only at the start, so this checks how the file
    // begins, including its CR LF line end.
    EXPECT_EQ(text.rfind("echo off\r\ncd \"", 0), 0u);
    EXPECT_NE(text.find("./qv12r15 FROMFILE=\"" + rows[id - 1].fromFile + "\""), std::string::npos);
    EXPECT_NE(text.find("del \"" + ctx.workspace + "loadn" + std::to_string(id) + ".bat\"\r\n"),
              std::string::npos);
  }
  EXPECT_TRUE(reason.empty());
}

TEST_F(LaunchFixture, ExistingOutputIsSkippedUnlessForced) {
  // The file bears the target name of row 1 and lies in the destination, which is what makes the
  // unforced decode skip that row.
  std::ofstream(dir / "ws" / "a") << "x";
  std::vector<RunFile> rows{
      {"1", "a", "a"}, {"2", "b", "b"}, {"", "c", "c"}, {"undefined", "d", "d"}};
  int count = 0;
  std::string reason;
  StartDecodeFiles(rows, run(), ctx, steps, count, reason);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(started.size(), 1u);
  // The forced run (a validation) starts both, and opens no file: only a
  // decode counts among the started files a load waits for.
  StartDecodeFiles(rows, run(true), ctx, steps, count, reason);
  // One start from the first call plus rows 1 and 2 from the second make three. The rows with an
  // empty or "undefined" id are not started even when forced. The count stays 1 because the second
  // call neither resets it nor adds to it.
  EXPECT_EQ(started.size(), 3u);
  EXPECT_EQ(count, 1);
}

TEST_F(LaunchFixture, UnsupportedReleaseStartsNothing) {
  RunSpec r = run();
  r.fromRelease = "9.9";
  int count = 0;
  std::string reason;
  // An unsupported release still returns true and leaves no message, so the return value does not
  // tell whether anything was started.
  EXPECT_TRUE(StartDecodeFiles({{"1", "a", "a"}}, r, ctx, steps, count, reason));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LaunchFixture, RefusedNameIsReportedAndWritesNothing) {
  std::vector<RunFile> rows{{"1", "we\"ird", "we\"ird"}, {"2", "b", "b"}};
  int count = 0;
  std::string reason;
  // A refused row does not end the loop or turn the result false: row 2 is still started and
  // counted. The failure shows in the reason and the messages.
  EXPECT_TRUE(StartDecodeFiles(rows, run(), ctx, steps, count, reason));
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(fs::exists(dir / "ws" / "loadn1.bat"));
  EXPECT_EQ(reason, "Batch File generation has failed !");
  ASSERT_EQ(messages.size(), 2u);  // the progress line and the refusal
  EXPECT_NE(messages[1].find("we\"ird"), std::string::npos);
}

TEST_F(LaunchFixture, UnwritableBatchFileIsReported) {
  // This folder is not created, so the batch file cannot be opened. The launch does not create the
  // workspace itself.
  ctx.workspace = (dir / "missing").string() + "/";
  int count = 0;
  std::string reason;
  EXPECT_TRUE(StartDecodeFiles({{"1", "a", "a"}}, run(), ctx, steps, count, reason));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(reason, "Batch File generation has failed !");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("Batch File generation has failed !"), std::string::npos);
}

// A conversion to RAP or NRTRDE reaches qvconvert with the target's kind and
// version code; a RAP target has its batch control file written first.
TEST_F(LaunchFixture, ConversionsToRapAndNrtrde) {
  struct {
    const char* kind;
    const char* release;
    const char* keys;
    bool rapBatchControl;
  } cases[] = {
      {"RAP", "1.4", "TOTD=\"RAP\" FROMVERSION=\"312\" TOVERSION=\"14\"", true},
      {"NRTRDE", "2.1", "TOTD=\"NRT\" FROMVERSION=\"312\" TOVERSION=\"21\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<std::string> written;
    // The hook runs inside StartDecodeFiles, which lets it check the order of the two files. It is
    // set anew in each round because it refers to that round's vector.
    steps.onRapBatchControl = [&](const RunFile& file, const RunSpec& spec) {
      EXPECT_FALSE(fs::exists(dir / "ws" / "loadn1.bat")) << "before the batch file";
      written.push_back(file.toFile + " " + spec.fromRelease + " " + spec.toRelease);
    };
    RunSpec r = spec("TAP", "3.12", "convert");
    // The source side stays TAP 3.12, so only the target's key and code change: 312 to 14 for RAP,
    // 312 to 21 for NRTRDE.
    r.toKind = qv::catalogue::fileKindOf(c.kind);
    r.toRelease = c.release;
    r.destDir = (dir / "out").string();
    int count = 0;
    std::string reason;
    ASSERT_TRUE(StartDecodeFiles({{"1", "CDAAAAABBBBB00001", "RCBBBBBAAAAA00001"}}, r, ctx, steps,
                                 count, reason));
    EXPECT_EQ(count, 0) << "a conversion opens no file";
    const std::string text = read(dir / "ws" / "loadn1.bat");
    EXPECT_NE(text.find("./qvconvert FROMFILE=\"CDAAAAABBBBB00001\" TOFILE=\"RCBBBBBAAAAA00001\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(c.keys), std::string::npos) << text;
    EXPECT_EQ(written, c.rapBatchControl ? std::vector<std::string>{"RCBBBBBAAAAA00001 3.12 1.4"}
                                         : std::vector<std::string>{});
    // The next round uses the same file id and so the same name. A leftover would upset the hook's
    // order check and could be read as the new round's result.
    fs::remove(dir / "ws" / "loadn1.bat");
  }
}
