/*
 * Runs small system programs through spawnWait and checks exit codes, arguments and the file-size
 * bound, then checks an atomic write. The second argument of spawnWait names the file that
 * receives the program's output, which the tests read back or measure.
 */
#include "platform/process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomicfile.hpp"

TEST(Process, SpawnWaitAnswersExitCode) {
  EXPECT_EQ(qv::spawnWait({"true"}), 0);
  EXPECT_EQ(qv::spawnWait({"false"}), 1);
  EXPECT_EQ(qv::spawnWait({"/nonexistent/program"}), -1);
}

TEST(Process, ArgumentsReachTheProgramUnchanged) {
  std::string out = std::filesystem::temp_directory_path() / "qv_spawn_out.txt";
  // A value a shell would expand or split must arrive as it is.
  ASSERT_EQ(qv::spawnWait({"echo", "a;b $(x) \"q\""}, out), 0);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "a;b $(x) \"q\"\n");
  std::filesystem::remove(out);
}

TEST(AtomicFile, WritesWholeFileAndLeavesNoTemporary) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qv_atomic_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string target = (dir / "out.xml").string();
  ASSERT_TRUE(qv::writeFileAtomic(target, "<a/>"));
  int count = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++count;
  }
  // One entry is the target itself; a working file left beside it would make two.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(fs::file_size(target), 4u);
  fs::remove_all(dir);
}

// A bound on the files a program writes stops it there; the caller's own
// bound is as it was.
TEST(Process, FileBoundStopsTheProgram) {
  namespace fs = std::filesystem;
  std::string out = fs::temp_directory_path() / ("qv_spawn_bound_" + std::to_string(::getpid()));
  qv::SpawnLimits limits;
  limits.maxFileBytes = 1 << 20;
  // The bound is 1048576 bytes, so head is stopped before its 10000000 and the answer is -1.
  EXPECT_EQ(qv::spawnWait({"head", "-c", "10000000", "/dev/zero"}, out, {}, limits), -1);
  EXPECT_LE(fs::file_size(out), limits.maxFileBytes);
  // 2000000 bytes is above the earlier bound, so this run shows that the bound did not stay on the
  // calling process.
  EXPECT_EQ(qv::spawnWait({"head", "-c", "2000000", "/dev/zero"}, out), 0);
  EXPECT_EQ(fs::file_size(out), 2000000u);
  fs::remove(out);
}
