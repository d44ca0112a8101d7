// A batch file written by the launcher, run by the real qvcmd: the tool gets
// its arguments as the codec tools read them, and the batch file goes away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process.hpp"
#include "workbench/engine/runs/tool_run.hpp"

namespace fs = std::filesystem;
using namespace qv::wb;

namespace {

// Runs each batch file with the real qvcmd and waits for it.
struct QvcmdSteps : LaunchSteps {
  std::string folder;
  bool startBatch(const std::string& batch) override {
    return qv::spawnWait({QV_QVCMD, batch}, {}, folder) == 0;
  }
};

}  // namespace

TEST(BatchThroughQvcmd, ToolGetsItsArgumentsAndTheBatchFileRemovesItself) {
  const fs::path root = fs::temp_directory_path() / ("qv_qvcmd_run_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path data = root / "data folder";
  const fs::path ws = data / "tmp" / "12345";
  fs::create_directories(data / "bin");
  fs::create_directories(ws);
  // Stands in for the codec tool: writes what it received, one argument a line.
  const fs::path tool = data / "bin" / "qv12r15";
  std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$PWD/args.txt\"\n";
  fs::permissions(tool, fs::perms::owner_all);

  LaunchContext ctx;
  ctx.workspace = ws.string() + "/";
  ctx.root = data.string();
  QvcmdSteps steps;
  steps.folder = ws.string();
  RunSpec run{qv::catalogue::FileKind::Tap,
              qv::catalogue::FileKind::Tap,
              "3.12",
              "3.12",
              (root / "in box").string(),
              ws.string(),
              "decode",
              false,
              "12345",
              data.string()};
  int started = 0;
  std::string reason;
  ASSERT_TRUE(
      StartDecodeFiles({{"1", "my file.ber", "my file.ber"}}, run, ctx, steps, started, reason));
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(reason.empty());
  std::ifstream in(data / "bin" / "args.txt");
  std::stringstream got;
  got << in.rdbuf();
  const std::string q = (root / "in box").string();
  const std::string d = (root / "data folder").string();
  EXPECT_EQ(got.str(),
            "[FROMFILE=my file.ber]\n[TOFILE=my file.ber]\n[FILEID=1]\n[FROMTD=TAP]\n"
            "[TOTD=TAP]\n[FROMVERSION=312]\n[TOVERSION=312]\n[SPATH=" +
                q +
                "]\n"
                "[DPATH=" +
                d + "/tmp/12345]\n[INSTANCE=12345]\n[DATAPATH=" + d + "]\n[-D]\n");
  EXPECT_FALSE(fs::exists(ws / "loadn1.bat"));
  fs::remove_all(root);
}

namespace {

// A stand-in tool that writes the program path it was started by and each
// argument it received, one a line, into "<tag>.args" in the current folder.
void writeRecordingTool(const fs::path& path, const std::string& tag) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\nprintf '[%s]\\n' \"$0\" \"$@\" > \"$PWD/" << tag
                      << ".args\"\n";
  fs::permissions(path, fs::perms::owner_all);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Folder and file names are data: whatever they hold, each reaches the tool
// as one argument, exactly as chosen, and only the installation's tool runs
// (a data folder whose name would have split the line holds a tool of its
// own that must never start).
TEST(BatchThroughQvcmd, HostileFolderAndFileNamesReachTheToolAsChosen) {
  const fs::path root =
      fs::temp_directory_path() / ("qv_qvcmd_names_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path install = root / "install";
  writeRecordingTool(install / "bin" / "qv12r15", "tool");
  struct Case {
    const char* what;
    std::string source, dest, file;
  };
  const std::string longName(200, 'n');
  const Case cases[] = {
      {"source ending in a backslash, destination with tabs", "in\\", "out\tDATAPATH=\tevil",
       "CD01"},
      {"two trailing backslashes", "in\\\\", "out", "CD01"},
      {"a question mark beside a blank", "a?b", "a b", "a?b c"},
      {"a star", "in*", "out*", "CD*01"},
      {"blanks and tabs everywhere", " in  box ", "\tout\t", "my file.ber"},
      {"a name holding a tool's name", "qv12r15data", "qv11r14", "qv12r15"},
      {"backslashes inside (a file name holding one is refused)", "a\\b\\c", "d\\ e", "x y"},
      {"very long names", std::string(180, 'f'), std::string(180, 'g') + "\\", longName},
      {"shell and interpreter characters", "a&b|c", "d<e>f^g", "$(x)%PATH%;`y`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = root / ("data " + c.dest);
    const fs::path ws = data / "tmp" / "12345";
    fs::create_directories(ws);
    fs::create_directories(root / c.source);
    // What a split line would start instead of the installation's tool.
    writeRecordingTool(data / "bin" / "qv12r15", "impostor");
    writeRecordingTool(root / "evil" / "bin" / "qv12r15", "impostor");
    LaunchContext ctx;
    ctx.workspace = ws.string() + "/";
    ctx.root = install.string();
    QvcmdSteps steps;
    steps.folder = ws.string();
    const std::string source = (root / c.source).string(), dest = (root / c.dest).string();
    RunSpec run{qv::catalogue::FileKind::Tap,
                qv::catalogue::FileKind::Tap,
                "3.12",
                "3.12",
                source,
                dest,
                "decode",
                false,
                "12345",
                data.string()};
    int started = 0;
    std::string reason;
    ASSERT_TRUE(StartDecodeFiles({{"1", c.file, c.file}}, run, ctx, steps, started, reason));
    EXPECT_TRUE(reason.empty()) << reason;
    EXPECT_EQ(readAll(install / "bin" / "tool.args"),
              "[./qv12r15]\n[FROMFILE=" + c.file + "]\n[TOFILE=" + c.file +
                  "]\n[FILEID=1]\n[FROMTD=TAP]\n[TOTD=TAP]\n[FROMVERSION=312]\n"
                  "[TOVERSION=312]\n[SPATH=" +
                  source + "]\n[DPATH=" + dest + "]\n[INSTANCE=12345]\n[DATAPATH=" + data.string() +
                  "]\n[-D]\n");
    for (const fs::path& impostor : {data / "bin", root / "evil" / "bin", install / "bin"})
      EXPECT_FALSE(fs::exists(impostor / "impostor.args")) << impostor;
    EXPECT_FALSE(fs::exists(ws / "loadn1.bat"));
    fs::remove(install / "bin" / "tool.args");
  }
  fs::remove_all(root);
}
