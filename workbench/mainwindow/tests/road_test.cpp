// The main road: a generated TAP 3.12 file decoded by qv12r15 through its
// batch file and qvcmd, followed by the main window until it is loaded.
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

#include "contract/exchanged_files.hpp"
#include "platform/filelock.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// XER to DER through the converter built from the same tables.
bool makeTapFile(const fs::path& xerPath, const fs::path& berPath, int events) {
  return xerToBerFile(QV_ASN1CONV, transferBatchXer(events), xerPath, berPath);
}

struct Road : MainWindow {};

}  // namespace

TEST_F(Road, GeneratedFileDecodesAndLoads) {
  const fs::path in = root / "in";
  fs::create_directories(in);
  ASSERT_TRUE(makeTapFile(root / "gen.xer", in / "CDAAAAABBBBB00001", 3));
  // Without a decode run in this build there is nothing to follow.
  if (std::string why = installDecoder(root, install, in, "CDAAAAABBBBB00001"); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_TRUE(main->messages().contains("Data loading completed."))
      << main->messages().join("|").toStdString();
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  EXPECT_EQ(control<QLineEdit>(*main, "EdFileType")->text(), "TAP");
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.12");
  ASSERT_GT(control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(), 0);
  EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->text(0),
            "DataInterChange");
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 3);
  EXPECT_FALSE(control<QLineEdit>(*main, "LbEdFatal")->text().isEmpty());
  // The batch file removed itself once the tool had ended.
  EXPECT_FALSE(fs::exists(workspace() / "loadn1.bat"));
  const fs::path ws = workspace();
  main->close();
  EXPECT_FALSE(fs::exists(ws));
}

// A large file's tool runs for minutes: longer than the waits of several
// ticks of the follow timer. A tool that has not yet ended is still at work,
// so the file loads once it ends and is never named as failed before.
TEST_F(Road, FileWhoseToolOutlastsTheWaitsLoadsOnceItEnds) {
  const fs::path in = root / "in";
  fs::create_directories(in);
  const std::string file = "CDAAAAABBBBB00001";
  ASSERT_TRUE(makeTapFile(root / "gen.xer", in / file, 3));
  if (std::string why = installDecoder(root, install, in, file); !why.empty()) GTEST_SKIP() << why;
  // The installed tool starts the real one after a pause as long as several ticks.
  const fs::path tool = install / "bin" / "qv12r15";
  writeFile(tool, "#!/bin/sh\nsleep 8\nexec '" + (buildBin() / "qv12r15").string() + "' \"$@\"\n");
  fs::permissions(tool, fs::perms::owner_all);

  setWaitFactor(0.05);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
  const std::string messages = main->messages().join("|").toStdString();
  EXPECT_EQ(session.values.LoadedFileCount, 1) << messages;
  EXPECT_EQ(messages.find("could not be decoded"), std::string::npos) << messages;
  EXPECT_TRUE(main->messages().contains("Data loading completed.")) << messages;
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 3);
}

// The tool adds a file's rows to the split-file list, from which the window
// finds its call-event pages, after it has written the decoded document:
// for a 1,000,000-event file tens of milliseconds later, under the list's
// lock. A window that drew the file between the two showed an empty page for
// good. Here the test holds the list's lock, so the tool waits with its
// document written, until the window has loaded the file or looked at the
// run twice without loading it; the page then shows every event.
TEST_F(Road, CallEventPageWaitsForTheSplitFileListTheToolWritesLast) {
  const fs::path in = root / "in";
  fs::create_directories(in);
  const std::string file = "CDAAAAABBBBB00001";
  ASSERT_TRUE(makeTapFile(root / "gen.xer", in / file, 3));
  if (std::string why = installDecoder(root, install, in, file); !why.empty()) GTEST_SKIP() << why;

  setWaitFactor(0.05);
  start(runWithQvcmd);
  const fs::path list = workspace() / qv::contract::kSplitTableName;
  auto heldList = std::make_unique<qv::FileLock>(list.string());
  ASSERT_TRUE(heldList->ok());
  auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_NE(load, nullptr);
  if (!load->isVisible()) main->openFileSelection("LOADING");
  runPostedEvents();
  load->setFolder(QString::fromStdString(in.string()));
  load->CbVersion->setCurrentText("3.12");
  load->displayFileSelection("CD*");
  load->BtnLoadAll->click();
  runPostedEvents();

  const fs::path document = workspace() / (file + ".xml");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(document); }, "the decoded document"));
  const int stallsBefore = session.results.StallCount;
  ASSERT_TRUE(waitUntil(
      [&] {
        return session.values.LoadedFileCount == 1 ||
               session.results.StallCount >= stallsBefore + 2;
      },
      "the window's looks at the run"));
  heldList.reset();
  ASSERT_TRUE(
      waitUntil([&] { return !session.values.DecodeRunActive; }, "the end of the decode run"));
  EXPECT_TRUE(windowSettled(*main));
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  EXPECT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 3);
}
