/*
 * Pins down the small path, text, file and XML helpers, above all their results for empty
 * arguments, files that do not exist and overlapping matches.
 */
#include "codec/core/utils.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codec/core/declares.hpp"

using namespace qv::codec;
namespace fs = std::filesystem;

TEST(Utils, GetFileFullname) {
  EXPECT_EQ(getFileFullname("/data", "f1", ".xml"), "/data/f1.xml");
  EXPECT_EQ(getFileFullname("", "f1", ".xml"), "f1.xml");
  EXPECT_EQ(getFileFullname("/data", "f1", ""), "/data/f1");
  EXPECT_EQ(getFileFullname("/data/", "f1", ".xml"), "/data//f1.xml");
  // Without a name the whole result is empty, not "/data/.xml".
  EXPECT_EQ(getFileFullname("/data", "", ".xml"), "");
}

TEST(Utils, TextHelpers) {
  EXPECT_TRUE(stringContains("qv12r15.exe", "12"));
  EXPECT_FALSE(stringContains("qv12r15.exe", "13"));
  EXPECT_TRUE(stringContains("qv12r15.exe", ""));
  EXPECT_FALSE(stringContains("", "12"));
  EXPECT_FALSE(stringContains("ab", "abc"));
  EXPECT_EQ(stringCharReplace("/My?Files", '?', ' '), "/My Files");
  std::string a = "a&#x3A;b";
  EXPECT_EQ(strrep(a, "&#x", ""), "a3A;b");
  std::string b = "aaa";
  // Matching runs from the left and goes on after the replaced part: the first two letters become
  // b and the third stays.
  EXPECT_EQ(strrep(b, "aa", "b"), "ba");
  std::string c = "xx";
  // Inserted text is not searched again, or this replacement would never end.
  EXPECT_EQ(strrep(c, "x", "xx"), "xxxx");
  EXPECT_EQ(formatNumber("7", 2), "07");
  EXPECT_EQ(formatNumber("2008", 4), "2008");
  EXPECT_EQ(formatNumber("123", 2), "123");
  // The padding has a limit: a width of 30 still gives 16 characters.
  EXPECT_EQ(formatNumber("1", 30), std::string(15, '0') + "1");
}

TEST(Utils, Files) {
  fs::path dir = fs::temp_directory_path() / ("qv_utils_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string src = (dir / "src.txt").string(), dst = (dir / "dst.txt").string();
  std::ofstream(src, std::ios::binary) << "one\r\ntwo";
  EXPECT_EQ(copyfile(src, dst), 0);
  std::ifstream in(dst, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // The last line had no line end and gains CR LF in the copy.
  EXPECT_EQ(ss.str(), "one\r\ntwo\r\n");

  testing::internal::CaptureStdout();
  copyfile((dir / "missing").string(), dst);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot read File");
  // The failed copy leaves the target empty, though it held 10 bytes before.
  EXPECT_EQ(getFilesize(dst), 0);
  EXPECT_EQ(getFilesize((dir / "missing").string()), 0);
  EXPECT_TRUE(fileExists(src));
  EXPECT_FALSE(fileExists((dir / "missing").string()));
  fs::remove_all(dir);
}

TEST(Utils, SetAbsoluteIndexNumbersInDocumentOrder) {
  tinyxml2::XMLDocument doc;
  doc.Parse("<R absidx=\"9\" x=\"1\"><A><B/></A><C/></R>");
  long counter = 100;
  setAbsoluteIndex(doc.RootElement(), counter);
  // The counter ends on the last number given, not the next free one. The root's old absidx of 9
  // is overwritten in place.
  EXPECT_EQ(counter, 103);
  tinyxml2::XMLPrinter p(nullptr, true);
  doc.Print(&p);
  EXPECT_STREQ(p.CStr(),
               "<R absidx=\"100\" x=\"1\"><A absidx=\"101\"><B absidx=\"102\"/></A>"
               "<C absidx=\"103\"/></R>");
}

TEST(Utils, SetAbsoluteIndexWithoutElementEndsTheRun) {
  long counter = 0;
  try {
    setAbsoluteIndex(nullptr, counter);
    FAIL();
  } catch (const ToolExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}
