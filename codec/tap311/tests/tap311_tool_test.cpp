// qv11r14 on TAP 3.11 files made at test time from XER by the 3.11 set's
// converter: the decode writes the decoded XML, the split files and the
// packets, and the encode of that decoded XML gives the input bytes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "codec/tap312/tests/encode_fixtures.hpp"

namespace fs = std::filesystem;
using namespace qv::codec::enc::test;

namespace {

struct Tool : ToolWorkspace {
  std::string console;
  explicit Tool(const std::string& name) : ToolWorkspace("qv_tap311", name) {}
  int run(const char* action, const std::string& file, const fs::path& spath,
          const fs::path& dpath) {
    return ToolWorkspace::run("qv11r14", "311", action, file, "TAP", spath, dpath, console);
  }
};

// A batch of one event of each 3.11 kind that the converter takes.
Node smallBatch() {
  return batchWithEvents({moc("20240101100000"), mtc(), sse(), scu(), gprs(), content(),
                          locationService()});
}

TEST(Tap311Tool, DecodesAndEncodesTheFixturesBackByteForByte) {
  struct Case {
    const char* name;
    Node fixture;
    bool events;
  };
  const Case cases[] = {
      {"CDDEUD1FRAF200042", notificationFixture(), false},
      {"CDDEUD1FRAF200043", smallBatch(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tool tool(c.name);
    const std::string der = derFromXer(toXer(c.fixture), "DataInterChange");
    ASSERT_FALSE(der.empty()) << "the 3.11 converter refused the fixture";
    writeFile((tool.in / c.name).string(), der);
    ASSERT_EQ(tool.run("-D", c.name, tool.in, tool.work), 0) << tool.console;
    const std::string name = c.name;
    for (const char* suffix : {".xml", "_ERR.xml", "_ERRCOUNT.xml"})
      EXPECT_TRUE(fs::exists(tool.work / (name + suffix))) << suffix;
    EXPECT_EQ(fs::exists(tool.work / (name + "_ced_split_1.xml")), c.events);
    EXPECT_EQ(fs::exists(tool.work / (name + "_CED_1.xml")), c.events);
    ASSERT_EQ(tool.run("-E", c.name, tool.work, tool.out), 0) << tool.console;
    EXPECT_EQ(hex(readFile((tool.out / c.name).string())), hex(der));
  }
}

// Every event of the batch is decoded: its page row carries its call type and
// the split file counts each kind of the release once.
TEST(Tap311Tool, TheSplitFileCountsTheReleasesKinds) {
  Tool tool("CDDEUD1FRAF200044");
  const std::string der = derFromXer(toXer(smallBatch()), "DataInterChange");
  ASSERT_FALSE(der.empty());
  writeFile((tool.in / "CDDEUD1FRAF200044").string(), der);
  ASSERT_EQ(tool.run("-D", "CDDEUD1FRAF200044", tool.in, tool.work), 0) << tool.console;
  const std::string split = readFile((tool.work / "CDDEUD1FRAF200044_ced_split_1.xml").string());
  for (const char* count : {"cedCount=\"7\"", "mocCount=\"1\"", "mtcCount=\"1\"", "sseCount=\"1\"",
                            "scuCount=\"1\"", "gprsCount=\"1\"", "contCount=\"1\"",
                            "locsCount=\"1\"", "msessCount=\"0\"", "msgCount=\"0\""})
    EXPECT_NE(split.find(count), std::string::npos) << count;
  const std::string page = readFile((tool.work / "CDDEUD1FRAF200044_CED_1.xml").string());
  for (const char* type : {"MOC", "MTC", "SSE", "SCU", "GPRS", "CONT", "LOCS"})
    EXPECT_NE(page.find(std::string("callType=\"") + type + "\""), std::string::npos) << type;
}

}  // namespace
