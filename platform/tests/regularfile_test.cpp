#include "platform/regularfile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Folder {
  Folder() {
    path = fs::temp_directory_path() / ("qv_regularfile_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string at = (path / name).string();
    std::ofstream(at, std::ios::binary) << bytes;
    return at;
  }
  fs::path path;
};

}  // namespace

// The whole file, whatever it holds and however large, replacing what the
// string held; nothing from what is no regular file, without waiting on a FIFO.
TEST(ReadWholeFile, ReadsRegularFilesWholeAndRefusesTheRest) {
  Folder folder;
  std::string large(300000, 'x');
  large[7] = '\0';
  large.back() = 'z';
  std::string bytes = "left over";
  ASSERT_TRUE(qv::readWholeFile(folder.file("large", large), bytes));
  EXPECT_EQ(bytes, large);
  ASSERT_TRUE(qv::readWholeFile(folder.file("empty", ""), bytes));
  EXPECT_EQ(bytes, "");

  const std::string fifo = (folder.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {(folder.path / "missing").string(), folder.path.string(), fifo}) {
    bytes = "left over";
    EXPECT_FALSE(qv::readWholeFile(path, bytes)) << path;
    EXPECT_EQ(bytes, "") << path;
  }
}
