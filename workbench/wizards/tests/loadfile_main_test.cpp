// The load dialog as the main window opens it at start-up: chosen files take
// rows in the run grid and the decode button starts the tools on them.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <memory>

#include "platform/process.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/tap_files.hpp"
#include "workbench/mainwindow/tests/test_app.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"
#include "workbench/widgets/helpwindow.hpp"
#include "workbench/wizards/loadfile.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct LoadFromMain : TempHome {};

}  // namespace

TEST_F(LoadFromMain, ChosenFilesFillTheRunGridAndStartTheDecode) {
  application();
  const fs::path in = root / "in";
  fs::create_directories(in);
  // All three files carry the same notification and differ only in name; the .xer sources go to
  // root, so the folder loaded later holds just the three outputs.
  for (const char* name : {"CDAAAAABBBBB00001", "CDAAAAABBBBB00002", "TDAAAAABBBBB00003"})
    ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312, notificationXer(), root / (std::string(name) + ".xer"),
                             in / name));
  fs::create_directories(install / "Help");
  fs::copy_file(fs::path(QV_SOURCE_DIR) / "data/help/tap20.html", install / "Help/tap20.html");
  session.DMTAP = std::make_unique<TDMTAP>();
  setWaitFactor(0.2);
  setInstallationFolder(install.string());
  // Answers Ok at once, since a real modal box would wait for a user and hang the test.
  setMessageBoxFn([](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
    return QMessageBox::Ok;
  });
  auto main = std::make_unique<TFMain>(session);
  createDialogForms(session, main.get());
  std::vector<std::string> batches;
  // Returning true reports the batch as started, though only its path is kept.
  setBatchStarter([&](const std::string& path) {
    batches.push_back(path);
    return true;
  });
  main->show();
  // Several rounds, because handling one event can post further ones.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isVisible());  // opened at start-up
  load->BtnHelp->click();          // the general help at the load dialog's topic
  ASSERT_NE(helpWindow(), nullptr);
  EXPECT_EQ(helpBrowser()->source().fragment(), "ctx-20004");
  delete helpWindow();
  load->setFolder(QString::fromStdString(in.string()));
  load->CbVersion->setCurrentText("3.12");
  load->BtnLoadAll->click();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Must stop the test on a wrong size, as the next line reads index 2, the third row.
  ASSERT_EQ(session.fileLists.decodeRun.size(), 3u);
  EXPECT_EQ(session.fileLists.decodeRun[2].fromFile, "TDAAAAABBBBB00003");
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 3);
  EXPECT_FALSE(batches.empty()) << main->messages().join("|").toStdString();
  EXPECT_TRUE(main->messages().contains("Data loading Initialization..."));
  // No tool runs to finish the decode, so the run flag and the follow-up timer are ended by hand
  // before closing.
  session.values.DecodeRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
  main->close();
  // The starter holds a reference to the local batches, so it must not outlive this test.
  setBatchStarter({});
}
