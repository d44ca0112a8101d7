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
#include "workbench/foundation/toolrun.hpp"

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
  RunSpec run{"TAP", "TAP", "3.12", "3.12", (root / "in box").string(), ws.string(), "decode",
              false, "12345", data.string()};
  int started = 0;
  std::string reason;
  ASSERT_TRUE(StartDecodeFiles({{"1", "my file.ber", "my file.ber"}}, run, ctx, steps, started, reason));
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(reason.empty());
  std::ifstream in(data / "bin" / "args.txt");
  std::stringstream got;
  got << in.rdbuf();
  const std::string q = (root / "in?box").string();
  const std::string d = (root / "data?folder").string();
  EXPECT_EQ(got.str(), "[FROMFILE=my file.ber]\n[TOFILE=my file.ber]\n[FILEID=1]\n[FROMTD=TAP]\n"
                       "[TOTD=TAP]\n[FROMVERSION=312]\n[TOVERSION=312]\n[SPATH=" + q + "]\n"
                       "[DPATH=" + d + "/tmp/12345]\n[INSTANCE=12345]\n[DATAPATH=" + d + "]\n[-D]\n");
  EXPECT_FALSE(fs::exists(ws / "loadn1.bat"));
  fs::remove_all(root);
}
