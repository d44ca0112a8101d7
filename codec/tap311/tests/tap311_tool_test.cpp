// qv11r14 on TAP 3.11 files made at test time from XER by the 3.11 set's
// converter: the decode writes the decoded XML, the split files and the
// packets, and the encode of that decoded XML gives the input bytes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "codec/tap312/tests/encode_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using namespace qv::codec::enc::test;

namespace {

struct Tool {
  fs::path root, in, work, out, data;
  std::string console;
  explicit Tool(const std::string& name) {
    root = fs::temp_directory_path() / ("qv_tap311_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    in = root / "in";
    work = root / "work";
    out = root / "out";
    data = root / "data";
    for (const fs::path& p : {in, work, out, data / "tmp" / "1"}) fs::create_directories(p);
  }
  ~Tool() { fs::remove_all(root); }

  int run(const char* action, const std::string& file, const fs::path& spath,
          const fs::path& dpath) {
    fs::path log = root / "console.txt";
    int rc = qv::spawnWait({QV_BUILD_DIR "/bin/qv11r14", action, "FROMFILE=" + file,
                            "TOFILE=" + file, "FILEID=1", "FROMTD=TAP", "TOTD=TAP",
                            "FROMVERSION=311", "TOVERSION=311", "SPATH=" + spath.string(),
                            "DPATH=" + dpath.string(), "DATAPATH=" + data.string(),
                            "INSTANCE=1"},
                           log.string());
    console += readFile(log.string());
    return rc;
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
