#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/filelock.hpp"

// Several processes increment a counter file under the lock; none is lost.
TEST(FileLock, SerialisesProcesses) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("qv_lock_" + std::to_string(::getpid()));
  std::ofstream(file) << 0;
  const int kProcs = 6, kRounds = 50;
  for (int p = 0; p < kProcs; ++p) {
    if (::fork() == 0) {
      for (int r = 0; r < kRounds; ++r) {
        qv::FileLock lock(file.string());
        int v = 0;
        { std::ifstream in(file); in >> v; }
        { std::ofstream out(file); out << v + 1; }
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
