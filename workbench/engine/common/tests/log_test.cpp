/*
 * Checks the two loggers, which share one line layout but write to different files: the
 * workbench's in the data folder's "tmp" and the utilities' in the install folder. Each test
 * writes through the public routines and reads the file back as text. Covered are the layout, the
 * size at which the utilities' log starts anew, whole lines under concurrent writers, and silence
 * when the folder is missing.
 */
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv::wb;
using qv::wb::test::readFile;
using qv::wb::test::writeFile;
namespace fs = std::filesystem;

class Logging : public qv::wb::test::FoundationTest {};

// date, time, message, label, code, version, category joined by one blank.
TEST_F(Logging, LineLayoutOfBothLoggers) {
  UShared::WriteMsgLog("UMain.StartDecodeFiles", "Access violation spy=3", "1.0.0", "Standard", 0);
  UUtils::WriteUtilsMsgLog("UUtils.GetGeneralParams", "params.xml not found", "1.0.0",
                           UShared::LogCategory, 1);
  // The message may hold blanks, but the four fields after it may not, so the greedy first group
  // still ends at the right place. As regex_match must cover the whole file, this also proves that
  // exactly one line was written.
  const std::regex line(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} (.*) (\S+) (\d+) (\S+) (\S+)\n)");
  std::smatch m;
  std::string workbenchLog = readFile(dataFolder + "/tmp/MsgLog.txt");
  ASSERT_TRUE(std::regex_match(workbenchLog, m, line)) << workbenchLog;
  EXPECT_EQ(m[1], "Access violation spy=3");
  EXPECT_EQ(m[2], "UMain.StartDecodeFiles");
  EXPECT_EQ(m[3], "0");
  EXPECT_EQ(m[4], "1.0.0");
  EXPECT_EQ(m[5], "Standard");
  std::string utilsLog = readFile(installFolder + "/MsgLog.txt");
  ASSERT_TRUE(std::regex_match(utilsLog, m, line)) << utilsLog;
  EXPECT_EQ(m[1], "params.xml not found");
  EXPECT_EQ(m[3], "1");
}

TEST_F(Logging, UtilsLogStartsAnewAt20KB) {
  std::string path = installFolder + "/MsgLog.txt";
  struct Case {
    size_t size;
    bool restarted;
  };
  // The limit is inclusive: 20480 bytes restart the file, 20479 are kept and appended to.
  for (const Case& c : {Case{20 * 1024, true}, Case{20 * 1024 - 1, false}, Case{19 * 1024, false},
                        Case{25 * 1024, true}}) {
    writeFile(path, std::string(c.size, 'x'));
    UUtils::WriteUtilsMsgLog("UUtils.Test", "new line", "1.0.0", "Standard", 0);
    std::string content = readFile(path);
    if (c.restarted) {
      // Works only while the logged line itself holds no "x", the filler letter.
      EXPECT_EQ(content.find('x'), std::string::npos) << c.size;
      EXPECT_NE(content.find("new line UUtils.Test 0 1.0.0 Standard\n"), std::string::npos);
      EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1);
    } else {
      EXPECT_EQ(content.substr(0, c.size), std::string(c.size, 'x')) << c.size;
      EXPECT_GT(content.size(), c.size);
    }
  }
}

TEST_F(Logging, AppendsFromSeveralThreadsStayWholeLines) {
  // 8 threads with 200 lines each must give 1600 lines. The pattern below takes one digit after
  // "worker", so more than 10 threads would need a wider one.
  const int threads = 8, lines = 200;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < lines; ++i)
        UShared::WriteMsgLog(
            "UShared.DeleteTmpFiles",
            "worker" + std::to_string(t) + " line" + std::to_string(i) + std::string(100, 'p'),
            "1.0.0", "Standard", 0);
    });
  for (auto& w : workers) w.join();
  std::istringstream in(readFile(dataFolder + "/tmp/MsgLog.txt"));
  std::string line;
  int count = 0;
  // The run of 100 "p" makes lines long enough for a torn or mixed write to break the match.
  const std::regex whole(
      R"(\S+ \S+ worker\d line\d+p{100} UShared\.DeleteTmpFiles 0 1\.0\.0 Standard)");
  while (std::getline(in, line)) {
    ++count;
    ASSERT_TRUE(std::regex_match(line, whole)) << line;
  }
  EXPECT_EQ(count, threads * lines);
}

TEST_F(Logging, ALineThatCannotBeWrittenIsLostQuietly) {
  // Without its folder the log file cannot be opened; the caller must not notice.
  fs::remove_all(dataFolder + "/tmp");
  EXPECT_NO_THROW(UShared::WriteMsgLog("UShared.X", "m", "1", "Standard", 0));
  session.values.installFolder = dataFolder + "/no/such/folder";
  EXPECT_NO_THROW(UUtils::WriteUtilsMsgLog("UUtils.X", "m", "1", "Standard", 0));
}
