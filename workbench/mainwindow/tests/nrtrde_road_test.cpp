// The public NRTRDE sample as a user loads it: the load dialog set to NRTRDE
// 2.1, the real qvnrtrde21 run by qvcmd, the file's tree and its call events
// in the grid with the columns of NRTRDE events.
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct NrtrdeRoad : MainWindow {
  void TearDown() override {
    stopRunsAndClose();
    MainWindow::TearDown();
  }
  // The grid's column of that title, or -1.
  int gridColumn(const QString& title) const {
    for (int c = 0; c < control<QTableWidget>(*main, "DBGridCED")->columnCount(); ++c)
      if (control<QTableWidget>(*main, "DBGridCED")->horizontalHeaderItem(c)->text() == title)
        return c;
    return -1;
  }
};

}  // namespace

TEST_F(NrtrdeRoad, ThePublicSampleLoadsWithItsEventsInTheGrid) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "nrt_2_1.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public NRTRDE sample in " << samples;
  if (std::string why = installDecoder(root, install, samples, sample, kNrtrde21Tool); !why.empty())
    GTEST_SKIP() << why;

  // The page layout of NRTRDE events, as the installation ships it.
  fs::copy_file(buildBin().parent_path() / "sample" / "CEDTPLNRT.xml",
                install / "sample" / "CEDTPLNRT.xml", fs::copy_options::overwrite_existing);

  setWaitFactor(0.2);
  start(runWithQvcmd);
  // The samples folder holds files of other kinds too: the version filter
  // lists the NRTRDE file only.
  ASSERT_EQ(loadThroughDialog(session, *main, samples, "*.ber", true, "NRTRDE", "2.1"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  EXPECT_TRUE(main->messages().contains("Data loading completed.")) << messageText();
  EXPECT_TRUE(fs::exists(workspace() / (sample + ".xml")));

  EXPECT_EQ(control<QLineEdit>(*main, "EdFileType")->text(), "NRTRDE");
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "2.1");
  ASSERT_GT(control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(), 0);
  EXPECT_EQ(treeNodeName(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)), "Nrtrde");
  EXPECT_NE(treeNodeNamed(*main, "sender"), nullptr);
  // The sample's sequence number has one character where the module wants
  // seven: a fatal error, listed for its node.
  EXPECT_NE(control<QLineEdit>(*main, "LbEdFatal")->text(), "0");
  QTreeWidgetItem* sequence = treeNodeNamed(*main, "sequenceNumber");
  ASSERT_NE(sequence, nullptr);
  clickTreeNode(*main, sequence);
  EXPECT_GT(control<QTableWidget>(*main, "DBGridErrors")->rowCount(), 0)
      << "the item's errors are listed";

  // The file states 10 call events and holds 7: the tree shows the file's
  // count, not its recalculation, so that the difference is seen.
  QTreeWidgetItem* count = treeNodeNamed(*main, "callEventsCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(0).section(':', 1).section('(', 0, 0).trimmed(), "10")
      << count->text(0).toStdString();

  // The call-event list of the tree shows the file's events in the grid.
  QTreeWidgetItem* events = treeNodeNamed(*main, "callEvents");
  ASSERT_NE(events, nullptr);
  clickTreeNode(*main, events);
  ASSERT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 7);
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "7");
  // Its columns are those of NRTRDE events, its rows hold their values.
  const int callType = gridColumn("callType");
  const int cause = gridColumn("causeForTermination");
  const int connected = gridColumn("connectedNumber");
  ASSERT_GE(callType, 0);
  ASSERT_GE(cause, 0);
  ASSERT_GE(connected, 0);
  EXPECT_EQ(gridColumn("msisdn"), -1);  // a TAP column
  QStringList kinds;
  for (int r = 0; r < control<QTableWidget>(*main, "DBGridCED")->rowCount(); ++r)
    kinds << control<QTableWidget>(*main, "DBGridCED")->item(r, callType)->text();
  EXPECT_EQ(kinds, (QStringList{"MOC", "MTC", "GPRS", "MOC", "MTC", "GPRS", "GPRS"}));
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->item(0, cause)->text(), "0");
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->item(0, connected)->text(), "495211065844");
}
