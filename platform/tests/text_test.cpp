/*
 * Checks trimming against a table of texts, and which kinds of path count as a regular file. The
 * second test makes a file, a folder, a FIFO and a link in a temporary folder, which its
 * destructor removes.
 */
#include "platform/text.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/regularfile.hpp"
#include "platform/tests/test_files.hpp"

TEST(Text, TrimTakesBlanksTabsAndLineEndsFromBothEnds) {
  // Input and expected result; the text with blanks inside shows that only the ends are cut.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {" \t\r\n", ""},
      {"abc", "abc"},
      {"  abc\t", "abc"},
      {"\r\na b\r\n", "a b"},
      {"a \t b", "a \t b"},
      // Only those four: other control characters are part of the text.
      {"\vx\f", "\vx\f"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(qv::trim(text), expected) << "'" << text << "'";
}

TEST(RegularFile, OnlyARegularFileCounts) {
  qv::testfiles::TempDir dir("qv_regular");
  qv::testfiles::writeFile(dir / "f.xml", "x");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "f.xml", dir / "link");
  EXPECT_TRUE(qv::isRegularFile(dir / "f.xml"));
  EXPECT_TRUE(qv::isRegularFile(dir / "link"));  // followed to the file
  EXPECT_FALSE(qv::isRegularFile(dir / "folder"));
  // The check does not open the FIFO, so no writer is needed here.
  EXPECT_FALSE(qv::isRegularFile(dir / "fifo"));
  EXPECT_FALSE(qv::isRegularFile(dir / "missing"));
  EXPECT_FALSE(qv::isRegularFile(""));
}
