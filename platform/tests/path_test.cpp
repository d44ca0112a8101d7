/*
 * Pins down the path helpers: joining a folder and a name, telling plain names from others, and
 * finding a file despite different letter case. Only the last needs real files.
 */
#include "platform/path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(Path, JoinAddsOneSeparator) {
  EXPECT_EQ(qv::joinPath("/data", "f1.xml"), "/data/f1.xml");
  EXPECT_EQ(qv::joinPath("/data/", "f1.xml"), "/data/f1.xml");
  // No separator is added to an empty folder, as it would make the name a path from the root.
  EXPECT_EQ(qv::joinPath("", "f1.xml"), "f1.xml");
}

TEST(Path, PlainNames) {
  struct Case {
    const char* name;
    bool plain;
  };
  const Case cases[] = {
      {"CDAAAAABBBBB00001", true},
      {"a b.ber", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"a\\b", false},
      {"x..y", false},
      {"a\nb", false},
      {"a\tb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(qv::isPlainName(c.name), c.plain) << c.name;
  EXPECT_TRUE(qv::isDigits("00123"));
  EXPECT_FALSE(qv::isDigits(""));
  EXPECT_FALSE(qv::isDigits("12a"));
}

TEST(Path, FindsNameInAnotherLetterCase) {
  fs::path dir = fs::temp_directory_path() / ("qv_path_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "USERS.xml") << "x";
  EXPECT_EQ(qv::findFileNoCase(dir.string(), "users.xml"), (dir / "USERS.xml").string());
  // Without a match the answer is the path as asked for, not an empty string.
  EXPECT_EQ(qv::findFileNoCase(dir.string(), "none.xml"), (dir / "none.xml").string());
  fs::remove_all(dir);
}
