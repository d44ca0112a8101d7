/*
 * Checks that the file lock keeps the updates of separate processes apart, and that it refuses a
 * lock file that is a symbolic link or a FIFO. The lock file is the shared path with ".lock"
 * added, which is where the second test plants its obstacles. Names in the temporary folder carry
 * the process id, so runs side by side do not meet.
 */
#include "platform/filelock.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

// Several processes increment a counter file under the lock; none is lost.
TEST(FileLock, SerialisesProcesses) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("qv_lock_" + std::to_string(::getpid()));
  std::ofstream(file) << 0;
  const int kProcs = 6, kRounds = 50;
  for (int p = 0; p < kProcs; ++p) {
    if (::fork() == 0) {
      for (int r = 0; r < kRounds; ++r) {
        // Held to the end of the round: without it two processes could read the same v, and one
        // increment would be lost.
        qv::FileLock lock(file.string());
        int v = 0;
        {
          std::ifstream in(file);
          in >> v;
        }
        {
          // The inner scope closes the stream, so the new number is in the file before the lock is
          // released.
          std::ofstream out(file);
          out << v + 1;
        }
      }
      ::_exit(0);
    }
  }
  for (int p = 0; p < kProcs; ++p) ::wait(nullptr);
  int v = 0;
  std::ifstream(file) >> v;
  EXPECT_EQ(v, kProcs * kRounds);
  fs::remove(file);
  fs::remove(file.string() + ".lock");
}

// The lock beside a shared file is never opened through a symbolic link: a
// planted link would have the lock created or truncated where it points.
TEST(FileLock, RefusesALockFileThatIsALinkOrNoRegularFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qv_lock_link_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "elsewhere";
  std::ofstream(target) << "keep me";
  const fs::path shared = dir / "cedSplitFilesList.xml";
  fs::create_symlink(target, shared.string() + ".lock");
  EXPECT_FALSE(qv::FileLock(shared.string()).ok());
  const fs::path dangling = dir / "dangling.xml";
  fs::create_symlink(dir / "nothing", dangling.string() + ".lock");
  EXPECT_FALSE(qv::FileLock(dangling.string()).ok());
  EXPECT_FALSE(fs::exists(dir / "nothing"));
  const fs::path fifo = dir / "fifo.xml";
  ASSERT_EQ(::mkfifo((fifo.string() + ".lock").c_str(), 0600), 0);
  EXPECT_FALSE(qv::FileLock(fifo.string()).ok());
  std::ifstream in(target);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
  // With nothing planted the lock is granted, so the refusals above do not come from the folder.
  EXPECT_TRUE(qv::FileLock((dir / "plain.xml").string()).ok());
  fs::remove_all(dir);
}
