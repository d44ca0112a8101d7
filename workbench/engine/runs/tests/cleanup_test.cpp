/*
 * Builds small workspaces under the data folder's tmp and checks what the clean-up routines delete
 * and what they must leave. The routines are tried at three levels: deletion by pattern in one
 * folder, the choice of folder by clean-up mode, and the background thread that clears old
 * workspaces by age. The session of the fixture is shared by all of them, and its own workspace is
 * 12345. The last test is separate and checks the run flags and the follow-up timer.
 */
#include <sys/stat.h>
#include <utime.h>

#include <QDateTime>
#include <filesystem>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv::wb;
using qv::wb::test::RecordingView;
using qv::wb::test::writeFile;
namespace fs = std::filesystem;

class Cleanup : public qv::wb::test::FoundationTest {
 protected:
  // The folder's time is set last because creating files in it would make it new again. A test
  // that adds files to an aged workspace later would lose the age in the same way.
  std::string makeWorkspace(const std::string& name, int ageMinutes) {
    std::string folder = dataFolder + "/tmp/" + name;
    writeFile(folder + "/loadn1.bat", "echo off");
    writeFile(folder + "/CDFRA.xml", "<x/>");
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - ageMinutes * 60;
    ::utime(folder.c_str(), &times);
    return folder;
  }
};

TEST_F(Cleanup, StoppingARunDeletesOnlyTheBatchFiles) {
  std::string ws = makeWorkspace("12345", 0);
  writeFile(ws + "/cedSplitFilesList.xml", "<DATAPACKET/>");
  writeFile(ws + "/LOADN2.BAT", "echo off");
  fs::create_directories(ws + "/sub.bat");
  // The pattern ignores case, so LOADN2.BAT goes too, but a folder named sub.bat stays. The last
  // argument decides whether the workspace itself is removed, and a missing folder gives false.
  EXPECT_TRUE(UShared::DeleteInstanceTempFiles(ws + "/", "*.bat", false));
  EXPECT_FALSE(fs::exists(ws + "/loadn1.bat"));
  EXPECT_FALSE(fs::exists(ws + "/LOADN2.BAT"));
  EXPECT_TRUE(fs::exists(ws + "/CDFRA.xml"));
  EXPECT_TRUE(fs::exists(ws + "/cedSplitFilesList.xml"));
  EXPECT_TRUE(fs::exists(ws + "/sub.bat"));
  EXPECT_FALSE(UShared::DeleteInstanceTempFiles(dataFolder + "/none/", "*.bat", false));
}

TEST_F(Cleanup, RemovingAWorkspaceNeverFollowsLinks) {
  std::string ws = makeWorkspace("12345", 0);
  std::string outside = dataFolder + "/keep";
  writeFile(outside + "/precious.xml", "x");
  // The link must vanish with the workspace while the folder it points to keeps its file.
  fs::create_directory_symlink(outside, ws + "/link");
  EXPECT_TRUE(UShared::DeleteInstanceTempFiles(ws + "/", "*.*", true));
  EXPECT_FALSE(fs::exists(ws));
  EXPECT_TRUE(fs::exists(outside + "/precious.xml"));
}

TEST_F(Cleanup, CurrentSessionGoesWithAtMost30Files) {
  std::string ws = makeWorkspace("12345", 0);
  makeWorkspace("54321", 0);
  // The limit is inclusive: 31 loaded files keep the workspace, 30 let it go.
  session.values.LoadedFileCount = 31;
  UShared::DeleteTmpFiles(session, "CLEANUP_CURRENT_SESSION");
  EXPECT_TRUE(fs::exists(ws));
  session.values.LoadedFileCount = 30;
  UShared::DeleteTmpFiles(session, "CLEANUP_CURRENT_SESSION");
  EXPECT_FALSE(fs::exists(ws));
  EXPECT_TRUE(fs::exists(dataFolder + "/tmp/54321"));
}

TEST_F(Cleanup, PreviousSessionsOlderThan12WholeHours) {
  // Age counts in whole hours and must exceed 12: 12 h 30 min counts as 12 and stays, 13 h goes.
  // The folder with a leading dot stays despite its 20 hours.
  std::string young = makeWorkspace("11111", 12 * 60 + 30);
  std::string old = makeWorkspace("22222", 13 * 60);
  std::string hidden = makeWorkspace(".33333", 20 * 60);
  std::string current = makeWorkspace("12345", 20 * 60);
  writeFile(dataFolder + "/tmp/unber.bat", "x");
  TBackGroundTaskThread worker(session);
  worker.start();
  // The deletion happens on the worker's thread, so the checks must wait for its end.
  ASSERT_TRUE(worker.wait(30000));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(hidden));
  EXPECT_TRUE(fs::exists(current));  // the running instance's own workspace stays
  EXPECT_TRUE(fs::exists(dataFolder + "/tmp/unber.bat"));

  QDateTime now = QDateTime::currentDateTime();
  EXPECT_FALSE(UShared::canCleanup(session, "CLEANUP_PREVIOUS_SESSIONS", "x",
                                   now.addSecs(-(12 * 3600 + 59 * 60))));
  EXPECT_TRUE(
      UShared::canCleanup(session, "CLEANUP_PREVIOUS_SESSIONS", "x", now.addSecs(-13 * 3600)));
  // A time in the future counts by its distance as well. The extra minute keeps it at 13 whole
  // hours although the clock moves on before the call.
  EXPECT_TRUE(
      UShared::canCleanup(session, "CLEANUP_PREVIOUS_SESSIONS", "x", now.addSecs(13 * 3600 + 60)));
  EXPECT_FALSE(UShared::canCleanup(session, "OTHER", "12345", now));
}

TEST_F(Cleanup, FollowProcessTimerIsArmed) {
  RecordingView view;
  // Both flags start opposite to what is expected, so the test shows that the call clears them.
  session.values.ValidationRunActive = true;
  session.values.ConversionStopRequested = true;
  StartFollowProcessTimer(session);
  EXPECT_TRUE(session.values.DecodeRunActive);
  EXPECT_FALSE(session.values.ValidationRunActive);
  EXPECT_TRUE(session.values.RefreshWanted);
  EXPECT_FALSE(session.values.ConversionStopRequested);
  // The window's follow-up timer, started every 2 s.
  EXPECT_EQ(view.argsOf("followRun"), std::vector<std::string>{"2000"});
}
