// Loading several TAP 3.12 files through the load dialog, with the real
// codec tool run by qvcmd: the public samples in one press, generated files
// in a second one; every file ends loaded and can be shown.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "platform/process.hpp"
#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tests/test_app.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"
#include "workbench/wizards/loadfile.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct LoadRoad : TempHome {
  std::unique_ptr<TFMain> main;
  TFLoadFile* load = nullptr;
  int listed = 0;

  // Chooses every listed file of `folder` under `mask` and waits for the run.
  void press(const fs::path& folder, const QString& mask, bool filterVersion) {
    if (!load->isVisible()) main->openFileSelection("LOADING");
    QApplication::processEvents();
    load->setFolder(QString::fromStdString(folder.string()));
    load->CbVersion->setCurrentText("3.12");
    load->CBFilter->setEditText(mask);
    load->CBoxAutoVersionFilter->setChecked(filterVersion);
    load->displayFileSelection(mask);
    listed = load->SelectedFileList->count();
    load->BtnLoadAll->click();
    QElapsedTimer t;
    t.start();
    do QApplication::processEvents(QEventLoop::AllEvents, 50);
    while ((main->s.loading || main->s.startedCount == 0) && t.elapsed() < 90000);
    for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
};

}  // namespace

TEST_F(LoadRoad, SamplesAndGeneratedFilesAllLoad) {
  application();
  const fs::path samples = QV_SAMPLES_DIR;
  if (!fs::exists(samples / "tap_3_12_valid.ber")) GTEST_SKIP() << "no public samples in " << samples;
  const fs::path bin = fs::path(QV_BUILD_DIR) / "bin";
  for (const char* f : {"qv12r15", "metaval12.xml", "meta12.xml"})
    fs::copy_file(bin / f, install / "bin" / f, fs::copy_options::overwrite_existing);
  const fs::path generated = root / "generated";
  fs::create_directories(generated);
  for (const char* seq : {"00002", "00003"})
    ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312, transferBatchXer(4, seq), root / "gen.xer",
                             generated / (std::string("CDAAAAABBBBB") + seq)));

  DMTAP = new TDMTAP;
  setWaitFactor(0.2);
  setInstallationFolder(install.string());
  std::vector<QString> boxes;
  setMessageBoxFn([&](QMessageBox::Icon, const QString& t, QMessageBox::StandardButtons) {
    boxes.push_back(t);
    return QMessageBox::Ok;
  });
  main = std::make_unique<TFMain>();
  createDialogForms(main.get());
  main->startBatch = [&](const std::string& path) {
    return qv::spawnDetached({(bin / "qvcmd").string(), path}, main->s.destPath);
  };
  main->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_NE(load, nullptr);
  ASSERT_TRUE(load->isVisible());  // a fresh start opens the dialog

  // The samples folder holds files of other releases and kinds too: the
  // version filter lists the two TAP 3.12 files only.
  press(samples, "*.ber", true);
  EXPECT_EQ(listed, 2);
  press(generated, "CD*;TD*", false);
  EXPECT_EQ(listed, 2);

  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const QStringList expected{"tap_3_12_valid.ber", "tap_3_12_valid_some_cdr_indefinite.ber",
                             "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"};
  ASSERT_EQ(main->cbLoadedFiles->count(), 4) << main->messages().join("|").toStdString();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(main->cbLoadedFiles->itemText(i), expected[i]);
    EXPECT_TRUE(fs::exists(fs::path(main->s.workspace) / (expected[i].toStdString() + ".xml"))) << i;
  }
  EXPECT_EQ(main->s.loadedCount, 4) << main->messages().join("|").toStdString();
  ASSERT_GT(main->BERFileTree->topLevelItemCount(), 0);
  EXPECT_EQ(main->BERFileTree->topLevelItem(0)->text(0), "DataInterChange");

  main->s.loading = false;
  main->tmrFollowProcess->stop();
  main->close();
  main.reset();
  setMessageBoxFn({});
  delete DMTAP;
  DMTAP = nullptr;
}
