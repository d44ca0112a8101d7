#include "platform/qvcmd/batch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;
using qv::cmd::BatchCommand;
using qv::cmd::CommandKind;
using Words = std::vector<std::string>;

namespace {

using qv::testfiles::readFile;
using qv::testfiles::writeFile;

struct TempDir : qv::testfiles::TempDir {
  TempDir() : qv::testfiles::TempDir("qvcmd_test") {}
};

// What one start of the stand-in program recorded.
struct ProbeRun {
  std::string cwd;
  std::string cygwin;
  Words argv;
};

std::vector<ProbeRun> readProbeLog(const std::string& path) {
  std::vector<ProbeRun> runs;
  std::ifstream in(path);
  std::string line;
  // Filled line by line until "end", when std::exchange hands it over and leaves an empty record,
  // so no argument carries over into the next start. A record without its "end" line is dropped. A
  // log that does not exist gives an empty list, which the tests read as "nothing was started".
  ProbeRun run;
  while (std::getline(in, line)) {
    // rfind with position 0 tests only the beginning of the line. An argument's value starts after
    // the first "=", so arg1=FROMFILE=a b gives FROMFILE=a b; the order of the lines stands for
    // the index.
    if (line.rfind("cwd=", 0) == 0) run.cwd = line.substr(4);
    else if (line.rfind("CYGWIN=", 0) == 0) run.cygwin = line.substr(7);
    else if (line.rfind("arg", 0) == 0) run.argv.push_back(line.substr(line.find('=') + 1));
    else if (line == "end") runs.push_back(std::exchange(run, ProbeRun{}));
  }
  return runs;
}

// Sets an environment variable for the programs a test starts, and puts it back.
struct ScopedEnv {
  std::string name;
  std::string old;
  // Tells a variable that was unset from one set to an empty text, so the destructor removes the
  // first and restores the second.
  bool had;
  ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) {
    const char* o = std::getenv(name.c_str());
    had = o != nullptr;
    if (had) old = o;
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had) ::setenv(name.c_str(), old.c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

void installProbe(const std::string& folder, const std::string& name) {
  fs::create_directories(folder);
  fs::create_symlink(QV_ARGV_PROBE, fs::path(folder) / name);
}

// Runs qvcmd as a process of its own, so the cd and set steps of a batch leave the test process
// unchanged. The child enters `workDir` first, so a relative `batch` would be looked up there.
int runQvcmd(const std::string& batch, const std::string& workDir = {}) {
  return qv::spawnWait({QV_QVCMD, batch}, {}, workDir);
}

// Every test records the stand-in's starts in its own log.
class QvcmdRun : public ::testing::Test {
 protected:
  // The order of these three members matters: the log's path is built from the folder, and the
  // variable from that path. Destruction runs backwards, so the variable is put back before the
  // folder object goes.
  TempDir dir;
  std::string log = dir / "probe.log";
  ScopedEnv logEnv{"QV_PROBE_LOG", log};
};

}  // namespace

// ---- reading lines ---------------------------------------------------------

struct GoodLine {
  const char* line;
  CommandKind kind;
  std::string path = {};  // cd, del
  Words argv = {};        // program
  std::string stdoutPath = {};
};

class BatchLineKnown : public ::testing::TestWithParam<GoodLine> {};

TEST_P(BatchLineKnown, IsReadAsWritten) {
  const auto& c = GetParam();
  BatchCommand command;
  // Starts as true to show that parseBatchLine sets it back to false itself.
  bool isEmpty = true;
  std::string error;
  ASSERT_TRUE(qv::cmd::parseBatchLine(c.line, command, isEmpty, error)) << c.line << ": " << error;
  EXPECT_FALSE(isEmpty);
  EXPECT_EQ(command.kind, c.kind) << c.line;
  EXPECT_EQ(command.path, c.path) << c.line;
  EXPECT_EQ(command.argv, c.argv) << c.line;
  EXPECT_EQ(command.stdoutPath, c.stdoutPath) << c.line;
}

// Some lines mark a border. x2>out keeps the argument x2, as the digit ends a longer word.
// directory-tool is a program although it begins with the letters of dir. In the last line the
// four backslashes before b stay four, while the four before the closing quote become two.
INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLineKnown,
    ::testing::Values(
        GoodLine{"echo off", CommandKind::EchoOff}, GoodLine{"ECHO OFF", CommandKind::EchoOff},
        GoodLine{"@echo off", CommandKind::EchoOff},
        GoodLine{"SET CYGWIN=nodosfilewarning", CommandKind::Set},
        GoodLine{R"(cd "/d x/bin" & )", CommandKind::ChangeDir, "/d x/bin"},
        GoodLine{R"(cd "/d x/bin" & C:)", CommandKind::ChangeDir, "/d x/bin"},
        GoodLine{R"(cd "/d x/bin")", CommandKind::ChangeDir, "/d x/bin"},
        GoodLine{R"(cd /d "/d x/bin")", CommandKind::ChangeDir, "/d x/bin"},
        GoodLine{R"(CD /D /data)", CommandKind::ChangeDir, "/data"},
        GoodLine{R"(cd /d x/bin)", CommandKind::ChangeDir, "x/bin"},
        GoodLine{R"(cd "a&b")", CommandKind::ChangeDir, "a&b"},
        GoodLine{R"(del "/w s/loadn1.bat")", CommandKind::Delete, "/w s/loadn1.bat"},
        GoodLine{R"(del /w/loadn1.bat)", CommandKind::Delete, "/w/loadn1.bat"},
        GoodLine{R"("/d/bin/unber.exe" -m "/in/A b.dat" > "/w/A b.dat.hex.xml")",
                 CommandKind::Program,
                 "",
                 {"/d/bin/unber.exe", "-m", "/in/A b.dat"},
                 "/w/A b.dat.hex.xml"},
        GoodLine{R"(p >out arg)", CommandKind::Program, "", {"p", "arg"}, "out"},
        GoodLine{R"(p "a>b" "c|d" "e&f" "g<h" "i^j")",
                 CommandKind::Program,
                 "",
                 {"p", "a>b", "c|d", "e&f", "g<h", "i^j"}},
        GoodLine{R"(p x2>out)", CommandKind::Program, "", {"p", "x2"}, "out"},
        GoodLine{R"(.\qv12r15 FROMFILE="a b" -D)",
                 CommandKind::Program,
                 "",
                 {R"(.\qv12r15)", "FROMFILE=a b", "-D"}},
        GoodLine{R"(directory-tool x)", CommandKind::Program, "", {"directory-tool", "x"}},
        // A folder ending in backslashes, written as the system writes it.
        GoodLine{"p SPATH=\"/in\\\\\" DPATH=\"/x\ty\" -D",
                 CommandKind::Program,
                 "",
                 {"p", "SPATH=/in\\", "DPATH=/x\ty", "-D"}},
        GoodLine{R"(p "a\\\\b\\\\" c)", CommandKind::Program, "", {"p", R"(a\\\\b\\)", "c"}}));

TEST(BatchLine, BlankLinesAreSkipped) {
  for (const char* line : {"", "   ", "\t", "@"}) {
    BatchCommand command;
    bool isEmpty = false;
    std::string error;
    EXPECT_TRUE(qv::cmd::parseBatchLine(line, command, isEmpty, error)) << '"' << line << '"';
    EXPECT_TRUE(isEmpty) << '"' << line << '"';
  }
}

TEST(BatchLine, SetKeepsNameAndValue) {
  BatchCommand command;
  bool isEmpty = false;
  std::string error;
  ASSERT_TRUE(qv::cmd::parseBatchLine("set A_B=x y=z;$(q)", command, isEmpty, error)) << error;
  EXPECT_EQ(command.name, "A_B");
  EXPECT_EQ(command.value, "x y=z;$(q)");
}

// Lines the system never writes: each one is refused.
TEST(BatchLine, UnknownLinesAreRefused) {
  // These fail at different stages: "rem note" as an internal command, "cd.." because no blank
  // follows the word, "p 2> err" in takeRedirection, and the line with the byte 0x01 at the
  // control character check, before any word is read. "del *.bat > x" falls for its ">", not for
  // the "*".
  const char* lines[] = {
      "echo hello", "echo on", "echo.", "rem note", "copy a b", "dir", "type x", "if exist a del a",
      "for %i in (*) do x", "goto end", ":end", "call other.bat", "start x", "exit",
      "C:", "mkdir x", "move a b", "set", "set =x", "set \"A=B\"", "set A=1 & p", "cd", "cd..",
      "cd \"x\" & p", "cd x | y", "del", "del a b", "del a & p", "del *.bat > x", "p a | more",
      "p a & q", "p a && q", "p a || q", "p < in", "p >> out", "p 2> err", "p 1>out",
      "p > out > out2", "p >", "p ^& x", "> out", "p a\x01", "\"\" a",
      // A literal quote in a program line: the words would not be those the quotes show.
      "p SPATH=\"/in\\\" DPATH=\"/x\ty\" DATAPATH=\"/evil\"", "p \"a\\\\\\\"b\"", "p a\\\"b"};
  for (const char* line : lines) {
    BatchCommand command;
    bool isEmpty = false;
    std::string error;
    EXPECT_FALSE(qv::cmd::parseBatchLine(line, command, isEmpty, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(BatchFile, LinesEndInCrLfOrLfAndTheLastNeedsNone) {
  auto parsed = qv::cmd::parseBatch("echo off\r\n\r\ncd \"/x\"\nprog a");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  // The text has four lines; the second is blank and gives no command but still counts, so the
  // third command carries line number 4.
  ASSERT_EQ(parsed.commands.size(), 3u);
  EXPECT_EQ(parsed.commands[1].path, "/x");
  EXPECT_EQ(parsed.commands[2].lineNumber, 4);
  EXPECT_EQ(parsed.commands[2].argv, (Words{"prog", "a"}));
}

TEST(BatchFile, OneUnknownLineRefusesTheWholeFile) {
  auto parsed = qv::cmd::parseBatch("echo off\r\nprog a\r\ncopy a b\r\nprog b\r\n");
  EXPECT_FALSE(parsed.error.empty());
  EXPECT_EQ(parsed.errorLine, 3);
  // The two good lines before the refused one had already been collected and must be gone again.
  EXPECT_TRUE(parsed.commands.empty());
}

// ---- running files ---------------------------------------------------------

// The launcher's batch file: cd into the tools folder, one tool line, the
// batch deletes itself, cd back. The forms of the cd line and of the tool
// name that the writers may use all run the same tool.
struct LauncherCase {
  const char* cdLine;  // "@" stands for the tools folder
  const char* program;
  const char* tail;  // action and option pieces
  Words tailArgs;
};

class LauncherBatch : public QvcmdRun, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherBatch, RunsTheToolWithTheArgumentsOfTheCommandLine) {
  const auto& c = GetParam();
  std::string root = dir / "install root";
  std::string bin = root + "/bin";
  std::string workspace = dir / "ws";
  fs::create_directories(workspace);
  installProbe(bin, "qv12r15");
  std::string batch = workspace + "/loadn1.bat";
  std::string cdLine = c.cdLine;
  cdLine.replace(cdLine.find('@'), 1, bin);
  writeFile(batch,
            "echo off\r\n" + cdLine + "\r\n" + c.program +
                R"( FROMFILE="CDNLD01NLD02 00001" TOFILE="CDNLD01NLD02 00001.xml" FILEID="1")"
                R"( FROMTD="TAP" TOTD="TAP" FROMVERSION="312" TOVERSION="312" SPATH="/in?dir")"
                R"( DPATH=")" +
                workspace + R"(" INSTANCE="4711" DATAPATH="/data?folder")" + c.tail + "\r\n" +
                "del \"" + batch + "\"\r\n" + "cd \"" + root + "\"\r\n");

  // 0 also proves the steps after the tool: a failed del or a failed cd back would end in 71.
  ASSERT_EQ(runQvcmd(batch), 0);

  auto runs = readProbeLog(log);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].cwd, bin);
  // The forms of the tool name all end as ./qv12r15: those with a backslash or ".exe" through
  // exeNameToProgram, the bare name through the "./" that resolveProgram adds. The "?" in the
  // paths must arrive as it stands, with no file name matching.
  Words expected = {"./qv12r15",
                    "FROMFILE=CDNLD01NLD02 00001",
                    "TOFILE=CDNLD01NLD02 00001.xml",
                    "FILEID=1",
                    "FROMTD=TAP",
                    "TOTD=TAP",
                    "FROMVERSION=312",
                    "TOVERSION=312",
                    "SPATH=/in?dir",
                    "DPATH=" + workspace,
                    "INSTANCE=4711",
                    "DATAPATH=/data?folder"};
  expected.insert(expected.end(), c.tailArgs.begin(), c.tailArgs.end());
  EXPECT_EQ(runs[0].argv, expected);
  EXPECT_FALSE(fs::exists(batch)) << "the batch deletes itself";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LauncherBatch,
    ::testing::Values(
        LauncherCase{R"(cd "@" & )", "./qv12r15", " -D", {"-D"}},
        LauncherCase{R"(cd "@" & C:)", R"(.\qv12r15)", " -E  -R ", {"-E", "-R"}},
        LauncherCase{R"(cd /d "@")", "./qv12r15.exe", " -V  -O ", {"-V", "-O"}},
        LauncherCase{
            R"(cd "@")", R"(.\qv12r15.EXE)", " -D -R  -MV  -O ", {"-D", "-R", "-MV", "-O"}},
        LauncherCase{R"(cd "@" & )", "qv12r15", " -C -NO_CED_DATASET", {"-C", "-NO_CED_DATASET"}}));

// The dump batch: a quoted program path ending in ".exe", its output into
// the dump, the variable set for it; the last line has no line break.
TEST_F(QvcmdRun, DumpBatchRunsTheDumperIntoTheDumpFile) {
  std::string data = dir / "data folder";
  installProbe(data + "/bin", "unber");
  std::string ber = dir / "in dir/CDNLD01NLD02 00001";
  std::string dump = dir / "ws/CDNLD01NLD02 00001.hex.xml";
  fs::create_directories(dir / "ws");
  std::string batch = dir / "unber_1.bat";
  writeFile(batch, "ECHO OFF\r\nSET CYGWIN=nodosfilewarning\r\n\"" + data +
                       "/bin/unber.exe\" -m \"" + ber + "\" > \"" + dump + "\"");

  ASSERT_EQ(runQvcmd(batch), 0);

  auto runs = readProbeLog(log);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].argv, (Words{data + "/bin/unber", "-m", ber}));
  EXPECT_EQ(runs[0].cygwin, "nodosfilewarning");
  EXPECT_EQ(readFile(dump), "probe output\n");
}

TEST_F(QvcmdRun, BareDumperNameIsFoundInTheCurrentFolder) {
  std::string work = dir / "cwd";
  installProbe(work, "unber");
  std::string batch = dir / "unber.bat";
  // Both names are relative: qvcmd is started in `work`, so "unber.exe" is found there and "out"
  // is created there.
  writeFile(batch, "ECHO OFF\r\nSET CYGWIN=nodosfilewarning\r\n\"unber.exe\" -m \"in\" > \"out\"");
  ASSERT_EQ(runQvcmd(batch, work), 0);
  auto runs = readProbeLog(log);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].argv, (Words{"./unber", "-m", "in"}));
  EXPECT_EQ(readFile(work + "/out"), "probe output\n");
}

// A program name is looked up in the current folder before PATH.
TEST_F(QvcmdRun, CurrentFolderComesBeforePath) {
  std::string work = dir / "cwd";
  std::string onPath = dir / "path";
  installProbe(work, "tool");
  fs::create_directories(onPath);
  fs::create_symlink("/bin/false", fs::path(onPath) / "tool");
  ScopedEnv path("PATH", onPath + ":" + std::getenv("PATH"));
  std::string batch = dir / "b.bat";
  writeFile(batch, "tool.exe x\r\n");

  EXPECT_EQ(runQvcmd(batch, work), 0);
  EXPECT_EQ(readProbeLog(log).size(), 1u);
  fs::remove(fs::path(work) / "tool");
  EXPECT_EQ(runQvcmd(batch, work), 1) << "then the one on PATH";
  fs::remove(fs::path(onPath) / "tool");
  EXPECT_EQ(runQvcmd(batch, work), 71) << "no such program";
}

// Nothing reaches a shell: what a shell would expand, split or chain arrives
// literally, quoted or not.
TEST_F(QvcmdRun, ShellCharactersArriveLiterally) {
  installProbe(dir.path.string(), "probe");
  std::string batch = dir / "b.bat";
  // The raw string needs its own delimiter x, since the text holds )" and would end early with the
  // plain form. "|", "&" and ">" stand only inside quotes, because unquoted they would be refused
  // or act as a redirection.
  writeFile(batch,
            "set CYGWIN=a;b $(touch pwned0) `touch pwned1`\r\n"
            R"x(./probe "a;b" "$(touch pwned2)" "x|y" "p&q" "`touch pwned3`" "r>s" "%PATH%")x"
            " $(touch pwned4) ;ls `id` *\r\n");
  ASSERT_EQ(runQvcmd(batch, dir.path.string()), 0);
  auto runs = readProbeLog(log);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].argv,
            (Words{"./probe", "a;b", "$(touch pwned2)", "x|y", "p&q", "`touch pwned3`", "r>s",
                   "%PATH%", "$(touch", "pwned4)", ";ls", "`id`", "*"}));
  EXPECT_EQ(runs[0].cygwin, "a;b $(touch pwned0) `touch pwned1`");
  for (int i = 0; i <= 4; ++i) EXPECT_FALSE(fs::exists(dir / ("pwned" + std::to_string(i)))) << i;
}

TEST_F(QvcmdRun, UnknownLineRunsNothingAndFails) {
  installProbe(dir.path.string(), "probe");
  std::string batch = dir / "b.bat";
  std::string marker = dir / "marker";
  writeFile(marker, "x");
  // The refused line stands last: were lines run while being read, the program would have started
  // and the marker would be gone before it is reached.
  writeFile(batch, "echo off\r\n./probe first\r\ndel \"" + marker + "\"\r\nprobe | more\r\n");
  EXPECT_NE(runQvcmd(batch, dir.path.string()), 0);
  EXPECT_TRUE(readProbeLog(log).empty());
  EXPECT_TRUE(fs::exists(marker));
}

// A failing tool does not stop the batch: it still deletes itself, and the
// tool's exit code is the batch's.
TEST_F(QvcmdRun, FailingProgramsExitCodeIsKeptAndTheRunGoesOn) {
  installProbe(dir.path.string(), "probe");
  ScopedEnv exitCode("QV_PROBE_EXIT", "65");
  std::string batch = dir / "b.bat";
  // The file is gone when the last line runs; that line still does, as main read the whole text
  // beforehand.
  writeFile(batch, "./probe one\r\ndel \"" + batch + "\"\r\n./probe two\r\n");
  EXPECT_EQ(runQvcmd(batch, dir.path.string()), 65);
  EXPECT_EQ(readProbeLog(log).size(), 2u);
  EXPECT_FALSE(fs::exists(batch));
}

struct FailingStep {
  const char* name;
  std::string batch;  // "@" stands for the test folder
  size_t probeRuns;
};

TEST_F(QvcmdRun, FailingStepsOfItsOwnEndIn71) {
  installProbe(dir.path.string(), "probe");
  fs::create_directories(dir / "folder");
  const FailingStep steps[] = {
      {"cd to a missing folder stops the run", "cd \"@/missing\"\r\n@/probe\r\n", 0},
      {"del of a missing file", "del \"@/missing\"\r\n./probe\r\n", 1},
      {"del of a folder", "del \"@/folder\"\r\n./probe\r\n", 1},
      {"output file that cannot be made", "./probe > \"@/missing/out\"\r\n./probe\r\n", 1},
      {"program that cannot be found", "./nothing.exe\r\n./probe\r\n", 1},
  };
  for (const auto& step : steps) {
    std::string text = step.batch;
    // The search begins again at the front after each replacement, so the folder's own path must
    // hold no "@".
    for (size_t at; (at = text.find('@')) != std::string::npos;)
      text.replace(at, 1, dir.path.string());
    std::string batch = dir / "b.bat";
    writeFile(batch, text);
    fs::remove(log);
    EXPECT_EQ(runQvcmd(batch, dir.path.string()), 71) << step.name;
    EXPECT_EQ(readProbeLog(log).size(), step.probeRuns) << step.name;
    EXPECT_TRUE(fs::is_directory(dir / "folder")) << step.name;
  }
}

TEST(QvcmdProgram, MissingBatchFileAndWrongUsage) {
  EXPECT_EQ(qv::spawnWait({QV_QVCMD, "/nonexistent/x.bat"}), 66);
  // The program's own name counts in argc, so these two calls give 1 and 3 where main wants 2.
  EXPECT_EQ(qv::spawnWait({QV_QVCMD}), 71);
  EXPECT_EQ(qv::spawnWait({QV_QVCMD, "a", "b"}), 71);
}
