// The main window offscreen: start-up, a followed run, closing.
#include <tinyxml2.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"

using namespace qv::wb;
using namespace qvtest;

// Drives the main window through start-up, loading, closing and preferences, and checks what it
// leaves in the session, the message list and the folders. The tests start the window with
// start(). Those that load files hand names to loadAsLoadDialog, which writes batch files that are
// only recorded, and then play the decoder by putting its output files into the workspace with
// writeDecodedOutputs. A tick() then lets the window notice the files and move the run on. The
// session carries the state between these steps: the run flag, the file counts, the instance id
// and the workspace path that depends on it.
TEST_F(MainWindow, FirstStartPreparesDataFolderAndOpensLoadDialog) {
  start();
  // The text after << is evaluated only when the check fails, so front() is reached only with a
  // box in the list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(session.values.dataFolder, dataFolder().string());
  EXPECT_NE(readFile(dataFolder() / "setup.xml").find(">N<"), std::string::npos);
  EXPECT_TRUE(fs::exists(dataFolder() / "params.xml"));
  EXPECT_EQ(session.values.instanceId.size(), 5u);
  // The stored path ends in a slash, so a file name can be joined to it directly, as the
  // params.xml check does with monitor.xml.
  EXPECT_EQ(session.values.workspace,
            (dataFolder() / "tmp" / session.values.instanceId).string() + "/");
  std::string list = readFile(workspace() / "cedSplitFilesList.xml");
  EXPECT_NE(list.find("<ROWDATA/>"), std::string::npos) << list;
  EXPECT_NE(readFile(dataFolder() / "params.xml").find(session.values.workspace + "monitor.xml"),
            std::string::npos);
  EXPECT_EQ(main->windowTitle(), "QUORVelin  v1.0.0");
  EXPECT_EQ(session.window.defaultInputFolder,
            (home / "Documents/Morvanta/Quorvelin/1/TAP/Files").string());
  QDialog* load = dialogForm("TFLoadFile");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isVisible());
  EXPECT_EQ(load->property("lgOpenedFor").toString(), "LOADING");
  // Every dialog form exists once, by name.
  EXPECT_EQ(dialogFormNames().size(), 21u);
  for (const char* name : dialogFormNames())
    EXPECT_NE(main->findChild<QDialog*>(name), nullptr) << name;
}

// Enter presses a dialog's default button: the one that does what the
// dialog is there for, or Close where the dialog only shows something. The
// tree data window has none: Enter in its boxes applies their filter.
TEST_F(MainWindow, EachDialogHasTheDefaultButtonEnterPresses) {
  start();
  const std::map<std::string, QString> defaults = {
      {"TFCEDDetailTree", "BtnClose"}, {"TFNodeModif", "BtnSave"},
      {"TFSearchWizard", "BtnNext"},   {"TFExportFile", "BtnSaveAll"},
      {"TFBERErrors", "BtnClose"},     {"TFSaveErrorList", "btnOk"},
      {"TFSelectDirectory", "BtnOK"},  {"TFSaveConvertResult", "BtnSave"},
      {"TFLoadFile", "BtnLoadSel"},    {"TFConvertModif", "BtnSave"},
      {"TFUsers", "BtnSaveUser"},      {"TAboutBox", "OKButton"},
      {"TFValidate", "BtnValdAll"},    {"TFControle", "BtnOk"},
      {"TFUpdatePwd", "BtnOk"},        {"TFPreferences", "BtnSaveOptions"},
      {"TFConvertWizard", "BtnNext"},
  };
  // A dialog missing from the map is expected to have no default button. With 21 names and 17
  // entries, four dialogs are held to that, so a new default button needs an entry here.
  for (const char* name : dialogFormNames()) {
    QDialog* form = dialogForm(name);
    ASSERT_NE(form, nullptr) << name;
    QStringList found;
    // All default buttons are gathered, not just the first, so a dialog with two of them fails as
    // well.
    for (const QPushButton* button : form->findChildren<QPushButton*>())
      if (button->isDefault()) found << button->objectName();
    const auto it = defaults.find(name);
    EXPECT_EQ(found, it == defaults.end() ? QStringList() : QStringList{it->second}) << name;
  }
}

TEST_F(MainWindow, SecondStartKeepsTheLastInputFolder) {
  start();
  session.values.params.lastLoadedFileDIR = "/data/in";
  main->close();
  main.reset();
  start();
  EXPECT_EQ(session.window.defaultInputFolder, "/data/in");
  EXPECT_EQ(session.window.defaultExportFolder, "/data/in");
}

TEST_F(MainWindow, NoDataFolderShowsOneMessageAndCloses) {
  // A regular file stands where the folders should go. No directory can be created beneath a file,
  // whatever rights the user has, so preparing the data folder has to fail.
  writeFile(root / "file", "x");
  ::setenv("XDG_DATA_HOME", (root / "file").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "file").c_str(), 1);
  start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].startsWith("The environment is not ready to run this application.\r\r"));
  EXPECT_TRUE(boxes[0].contains("Unbale to find or create folder:"));
  EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindow, RunOfTwoFilesWithOneFailingTool) {
  start();
  ASSERT_TRUE(loadAsLoadDialog({QString::fromStdString(input("A.ber").string()),
                                QString::fromStdString(input("B.ber").string())},
                               "TAP", "3.12"));
  // One batch for each file, and the run counts as active from here although no tool has really
  // been started.
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(session.results.StartedFileCount, 2);
  EXPECT_TRUE(session.values.DecodeRunActive);
  std::string bat = readFile(workspace() / "loadn1.bat");
  EXPECT_NE(bat.find("./qv12r15 FROMFILE=\"A.ber\" TOFILE=\"A.ber\" FILEID=\"1\""),
            std::string::npos);
  // The release chosen as 3.12 reaches the tool without its dot, as 312.
  EXPECT_NE(bat.find("TOVERSION=\"312\" SPATH="), std::string::npos);
  EXPECT_NE(bat.find(" -D"), std::string::npos);
  EXPECT_TRUE(fs::exists(workspace() / "metaval12.xml"));
  // The tool of A fails (it leaves only its dump); B decodes, without call events.
  writeFile(workspace() / "A.ber.hex.xml", "");
  writeDecodedOutputs(session, workspace(), 2, "B.ber", false);
  // A real batch file removes itself when its tool ends; these were only recorded.
  fs::remove(workspace() / "loadn1.bat");
  fs::remove(workspace() / "loadn2.bat");
  // The loop ends with the run. Six ticks are the limit, so a run that never ends fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 6 && session.values.DecodeRunActive; ++i) tick();
  EXPECT_FALSE(session.values.DecodeRunActive);
  // Two files were started but only B is counted as loaded. One failure is enough for the run to
  // be reported as terminated and not as completed.
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  QStringList m = main->messages();
  EXPECT_TRUE(m.contains("1 file(s) could not be decoded !")) << m.join("|").toStdString();
  EXPECT_TRUE(m.contains("Data loading terminated."));
  EXPECT_FALSE(m.contains("Data loading completed."));
  // The follow timer is required to be stopped one tick after the run has ended, not at once.
  tick();
  EXPECT_FALSE(control<QTimer>(*main, "tmrFollowProcess")->isActive());
}

TEST_F(MainWindow, DecodedFileIsDrawnAndRunCompletes) {
  start();
  ASSERT_TRUE(loadAsLoadDialog({QString::fromStdString(input("C.ber").string())}, "TAP", "3.12"));
  writeDecodedOutputs(session, workspace(), 1, "C.ber", true);
  tick();
  // The tree is drawn by a thread of its own and the right-hand pane by a timer. Without this wait
  // the checks below could look at widgets that are still empty.
  ASSERT_TRUE(windowSettled(*main));
  EXPECT_TRUE(main->messages().contains("Data loading completed."));
  EXPECT_FALSE(session.values.DecodeRunActive);
  // Has to stop the test on failure, because topLevelItem(0) of an empty tree is null and is
  // dereferenced next.
  ASSERT_GT(control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(), 0);
  EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->text(0),
            "DataInterChange");
  EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->child(0)->text(0),
            "transferBatch  (M)");
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 1);
  EXPECT_EQ(control<QLineEdit>(*main, "EdMOC")->text(), "1");
  // The three counts differ, so a box that shows another severity's number is noticed.
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdFatal")->text(), "1");
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdSever")->text(), "2");
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdWarning")->text(), "3");
  // The other views find the file in the shared slots.
  ASSERT_EQ(session.BERXMLFiles.size(), 10u);
  // File ids start at 1 and the slots at 0, so file 1 is found in slot 0.
  EXPECT_NE(session.BERXMLFiles[0], nullptr);
  EXPECT_NE(session.ErrorDatasets[0], nullptr);
}

TEST_F(MainWindow, RefusedNameIsReportedInTheMessageList) {
  start();
  ASSERT_TRUE(
      loadAsLoadDialog({QString::fromStdString(input("bad\"name.ber").string())}, "TAP", "3.12"));
  // The load call itself still returns true for such a name. The batch line puts file names
  // between double quotes, and a quote inside the name would end the argument early; here no batch
  // is started or written.
  EXPECT_TRUE(batches.empty());
  EXPECT_EQ(session.results.StartedFileCount, 0);
  bool reported = false;
  for (const QString& line : main->messages()) reported |= line.contains("bad\"name.ber");
  EXPECT_TRUE(reported);
  EXPECT_FALSE(fs::exists(workspace() / "loadn1.bat"));
}

TEST_F(MainWindow, CloseAllRemovesBatchFilesAndWorkspaceAndStartsAnother) {
  start();
  loadAsLoadDialog({QString::fromStdString(input("D.ber").string())}, "TAP", "3.12");
  writeDecodedOutputs(session, workspace(), 1, "D.ber", true);
  tick();
  ASSERT_FALSE(session.values.DecodeRunActive);
  // Copied before the close, because workspace() follows the instance id and names the new folder
  // afterwards.
  const fs::path old = workspace();
  const std::string oldId = session.values.instanceId;
  ASSERT_TRUE(fs::exists(old / "loadn1.bat"));
  session.values.params.lastLoadedFileDIR = (root / "in").string();
  main->MCloseAll1Click();
  EXPECT_FALSE(fs::exists(old));
  EXPECT_NE(session.values.instanceId, oldId);
  EXPECT_TRUE(fs::exists(workspace() / "cedSplitFilesList.xml"));
  // The new workspace holds one entry, the empty file list, so nothing from D.ber was carried
  // over.
  EXPECT_EQ(std::distance(fs::directory_iterator(workspace()), fs::directory_iterator{}), 1);
  EXPECT_NE(readFile(dataFolder() / "params.xml").find((root / "in").string()), std::string::npos);
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 0);
}

TEST_F(MainWindow, ExitRemovesTheWorkspace) {
  start();
  const fs::path ws = workspace();
  main->close();
  EXPECT_FALSE(fs::exists(ws));
}

TEST_F(MainWindow, CancelledSaveKeepsFilesOpen) {
  start();
  loadAsLoadDialog({QString::fromStdString(input("E.ber").string())}, "TAP", "3.12");
  writeDecodedOutputs(session, workspace(), 1, "E.ber", true);
  tick();
  // Marks file 1 as changed, which is what makes the closing paths below ask about saving.
  main->modifiedFileIds = {1};
  int offers = 0;
  // Stands in for the save dialog: false means the user cancelled, and the close must then be
  // given up.
  main->offerModifiedFilesForSaving = [&] {
    ++offers;
    return false;
  };
  const fs::path ws = workspace();
  main->MCloseAll1Click();
  main->MCloseFileClick();
  EXPECT_FALSE(main->close());
  // Close all, close file and closing the window each asked once, which makes three, and none of
  // them went on.
  EXPECT_EQ(offers, 3);
  EXPECT_TRUE(fs::exists(ws));
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  main->offerModifiedFilesForSaving = [&] {
    ++offers;
    return true;
  };
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(fs::exists(ws));
}

TEST_F(MainWindow, CloseDecidesByTheNumberOfLoadedFiles) {
  start();
  loadAsLoadDialog({QString::fromStdString(input("F.ber").string()),
                    QString::fromStdString(input("G.ber").string())},
                   "TAP", "3.12");
  writeDecodedOutputs(session, workspace(), 1, "F.ber", true);
  writeDecodedOutputs(session, workspace(), 2, "G.ber", true);
  // Four ticks at most for both files; the check on the loaded count reports a run that needed
  // more.
  for (int i = 0; i < 4 && session.values.DecodeRunActive; ++i) tick();
  ASSERT_EQ(session.values.LoadedFileCount, 2);
  const std::string id = session.values.instanceId;
  main->MCloseFileClick();
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  EXPECT_EQ(session.values.instanceId, id);
  // Ids are not renumbered when a file closes: the one left, G.ber, is still file 2.
  EXPECT_EQ(session.results.CurrentFileID, 2);
  // The last one closes all: a new workspace.
  main->MCloseFileClick();
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_NE(session.values.instanceId, id);
}

TEST_F(MainWindow, ExitDuringLoadingAsksAndStaysOpen) {
  start();
  loadAsLoadDialog({QString::fromStdString(input("H.ber").string())}, "TAP", "3.12");
  // No decoder output is written for H.ber, so the run is still active when the exit is asked for.
  ASSERT_TRUE(session.values.DecodeRunActive);
  // Set before the click, since the question is answered while MExitClick runs.
  answer = QMessageBox::Abort;
  main->MExitClick();
  EXPECT_TRUE(main->isVisible());
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "File loading still in progress. Do you want to abort it ?");
  // Abort ends the run but not the program: the flag is cleared while the window stays visible.
  EXPECT_FALSE(session.values.DecodeRunActive);
  EXPECT_TRUE(main->messages().contains("Data loading terminated."));
}

// The preferences' data location shows what setup.xml holds. A move the
// user does not confirm changes nothing: the next opening shows the stored
// location again and asks nothing when closed unchanged.
TEST_F(MainWindow, PreferencesShowTheStoredDataLocation) {
  for (const char* stored : {"", "Local", "Remote"}) {
    SCOPED_TRACE(std::string("stored \"") + stored + "\"");
    writeFile(install / "sample" / "setup.xml",
              std::string("<setup>\n    <firstRun userAPILocation=\"") + stored +
                  "\">Y</firstRun>\n</setup>\n");
    // An emptied home makes each round a first start, so setup.xml is taken from the template just
    // written and not kept from the round before.
    fs::remove_all(home);
    fs::create_directories(home);
    start();
    if (QDialog* load = dialogForm("TFLoadFile")) load->reject();
    auto* prefs = dialogForm("TFPreferences");
    ASSERT_NE(prefs, nullptr);
    auto* location = prefs->findChild<QComboBox*>("CBAppdataLocation");
    ASSERT_NE(location, nullptr);
    auto open = [&](const std::function<void()>& steps) {
      // Queued before the action is triggered, because trigger() returns only once the dialog has
      // closed. The steps therefore run inside the dialog's event loop, while the references they
      // capture are still valid.
      QTimer::singleShot(0, prefs, [&] {
        steps();
        // Closes the dialog as a user would, unless the steps have already closed it.
        if (prefs->isVisible()) QTest::keyClick(location, Qt::Key_Escape);
      });
      control<QAction>(*main, "MPreferences")->trigger();
    };
    QString first, second;
    open([&] {
      first = location->currentText();
      // The other location, not confirmed.
      location->setCurrentText(first == "Remote" ? "Local" : "Remote");
      answer = QMessageBox::No;
    });
    // Drops the question asked by the first opening, so that the list shows only what the second
    // one asks.
    boxes.clear();
    open([&] { second = location->currentText(); });
    EXPECT_EQ(first.toStdString(), stored);
    EXPECT_EQ(second.toStdString(), stored);
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_NE(readFile(dataFolder() / "setup.xml").find(std::string("userAPILocation=\"") + stored),
              std::string::npos);
    main.reset();
    // Destroys the old object before the next one is built; assigning alone would have both alive
    // for a moment.
    session.DMTAP.reset();
    session.DMTAP = std::make_unique<TDMTAP>();
  }
}
