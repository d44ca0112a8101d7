#include "platform/atomicfile.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// A working file is created anew: nothing already in its place, a link
// planted there (to a file or to nothing) included, is opened or written
// through; a file committed over a link replaces the link.
TEST(CreateNewFile, NeverOpensWhatIsAlreadyThere) {
  const fs::path folder =
      fs::temp_directory_path() / ("qv_atomicfile_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path victim = folder / "victim", existing = folder / "existing";
  std::ofstream(victim) << "precious";
  std::ofstream(existing) << "kept";
  fs::create_symlink(victim, folder / "link");
  fs::create_symlink(folder / "nothing", folder / "dangling");

  for (const char* name : {"existing", "link", "dangling"}) {
    SCOPED_TRACE(name);
    const std::string path = (folder / name).string();
    EXPECT_EQ(qv::createNewFile(path), nullptr);
    EXPECT_FALSE(qv::writeWholeFile(path, "overwritten"));
  }
  EXPECT_EQ(contentOf(victim), "precious");
  EXPECT_EQ(contentOf(existing), "kept");
  EXPECT_FALSE(fs::exists(folder / "nothing"));

  std::FILE* fresh = qv::createNewFile((folder / "fresh").string(), "w+b");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(std::fputs("new", fresh), 1);
  std::fclose(fresh);
  EXPECT_EQ(contentOf(folder / "fresh"), "new");

  ASSERT_TRUE(qv::writeFileAtomic((folder / "link").string(), "committed"));
  EXPECT_FALSE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(contentOf(folder / "link"), "committed");
  EXPECT_EQ(contentOf(victim), "precious");
  fs::remove_all(folder);
}
