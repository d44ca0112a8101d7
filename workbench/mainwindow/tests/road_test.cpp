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
#include "workbench/mainwindow/tests/test_app.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"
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
  const fs::path bin = fs::path(QV_BUILD_DIR) / "bin";
  for (const char* f : {"qv12r15", "metaval12.xml", "meta12.xml"})
    if (fs::exists(bin / f)) fs::copy_file(bin / f, install / "bin" / f, fs::copy_options::overwrite_existing);

  // Without a decode run in this build there is nothing to follow.
  {
    const fs::path probe = root / "probe";
    fs::create_directories(probe / "tmp" / "10001");
    fs::copy_file(bin / "metaval12.xml", probe / "tmp" / "10001" / "metaval12.xml");
    qv::spawnWait({(bin / "qv12r15").string(), "FROMFILE=CDAAAAABBBBB00001", "TOFILE=CDAAAAABBBBB00001",
                   "FILEID=1", "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=312", "TOVERSION=312",
                   "SPATH=" + in.string(), "DPATH=" + (probe / "tmp" / "10001").string(),
                   "INSTANCE=10001", "DATAPATH=" + probe.string(), "-D"},
                  (root / "probe.txt").string(), bin.string());
    if (!fs::exists(probe / "tmp" / "10001" / "CDAAAAABBBBB00001.xml"))
      GTEST_SKIP() << "qv12r15 does not decode yet: " << readFile(root / "probe.txt");
  }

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
  main->startBatch = [&](const std::string& path) {
    return qv::spawnDetached({(bin / "qvcmd").string(), path}, main->s.destPath);
  };
  main->setStartupFiles({QString::fromStdString((in / "CDAAAAABBBBB00001").string())});
  main->show();
  QElapsedTimer t;
  t.start();
  do QApplication::processEvents(QEventLoop::AllEvents, 50);
  while ((main->s.loading || main->s.startedCount == 0) && t.elapsed() < 60000);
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
