// The main road: a generated TAP 3.12 file decoded by qv12r15 through its
// batch file and qvcmd, followed by the main window until it is loaded.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "platform/process.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/test_app.hpp"
#include "workbench/mainwindow/tests/workbench_fixture.hpp"
#include "workbench/mainwindow/waits.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// XER to DER through the converter built from the same tables.
bool makeTapFile(const fs::path& xerPath, const fs::path& berPath, int events) {
  return xerToBerFile(QV_ASN1CONV, transferBatchXer(events), xerPath, berPath);
}

struct Road : TempHome {};

}  // namespace

TEST_F(Road, GeneratedFileDecodesAndLoads) {
  application();
  const fs::path in = root / "in";
  fs::create_directories(in);
  ASSERT_TRUE(makeTapFile(root / "gen.xer", in / "CDAAAAABBBBB00001", 3));
  if (std::string why = installDecoder(root, install, in, "CDAAAAABBBBB00001"); !why.empty())
    GTEST_SKIP() << why;

  DMTAP = new TDMTAP;
  setWaitFactor(0.2);
  setInstallationFolder(install.string());
  std::vector<QString> boxes;
  setMessageBoxFn([&](QMessageBox::Icon, const QString& t, QMessageBox::StandardButtons) {
    boxes.push_back(t);
    return QMessageBox::Ok;
  });
  auto main = std::make_unique<TFMain>();
  createDialogForms(main.get());
  main->startBatch = runWithQvcmd;
  main->setStartupFiles({QString::fromStdString((in / "CDAAAAABBBBB00001").string())});
  main->show();
  processEventsUntil([&] { return !main->s.loading && main->s.startedCount > 0; }, 60000);
  for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_TRUE(main->messages().contains("Data loading completed."))
      << main->messages().join("|").toStdString();
  EXPECT_EQ(main->s.loadedCount, 1);
  ASSERT_GT(main->BERFileTree->topLevelItemCount(), 0);
  EXPECT_EQ(main->BERFileTree->topLevelItem(0)->text(0), "DataInterChange");
  EXPECT_EQ(main->DBGridCED->rowCount(), 3);
  EXPECT_FALSE(main->LbEdFatal->text().isEmpty());
  // The batch file removed itself once the tool had ended.
  EXPECT_FALSE(fs::exists(fs::path(main->s.workspace) / "loadn1.bat"));
  const fs::path ws = main->s.workspace;
  main->close();
  EXPECT_FALSE(fs::exists(ws));
  main.reset();
  setMessageBoxFn({});
  delete DMTAP;
  DMTAP = nullptr;
}
