// The validation window over the main window: which files it lists and
// hands to a validation run, and when it refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/validate.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct Validation : MainWindow {
  TFValidate* form = nullptr;

  // Two decoded files loaded, the validation window shown.
  void startWithTwoFiles() {
    // form stays null until this has run, so each test calls it before it touches the window.
    start();
    loadDecodedFiles({"A.ber", "B.ber"});
    // Batches recorded while loading are dropped here, so the counts in the tests cover what the
    // validation itself starts.
    batches.clear();
    form = validateForm();
    ASSERT_NE(form, nullptr);
  }
  // The validation run's rows: file ID, name, "1" once reloaded ("0" before), output name.
  std::vector<std::string> validationGridRows() {
    // The rows keep the order of validationRun, so comparing them with a list also checks the
    // order in which files were handed over.
    std::vector<std::string> rows;
    for (const ValidationFile& f : session.fileLists.validationRun)
      rows.push_back(f.file.fileId + "," + f.file.fromFile + "," + (f.reloaded ? "1" : "0") + "," +
                     f.file.toFile);
    return rows;
  }
};

TEST_F(Validation, AllListedFilesGoToTheToolsWithTheValidateAction) {
  startWithTwoFiles();
  form->show();
  EXPECT_EQ(form->LbLoadedFiles->text(), "All Loaded Files");
  EXPECT_EQ(form->LbWait->text(), "Files : 2");
  EXPECT_EQ(form->CBoxRecalAuditCtrl->text(), "Recalculate Audit Control");
  form->BtnValdAll->click();
  // The streamed text is evaluated only when the check fails, so boxes.front() is not reached on
  // an empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_FALSE(form->isVisible());
  // The third column is still "0" for both files: the run has been started, but no result has been
  // read back yet.
  EXPECT_EQ(validationGridRows(), (std::vector<std::string>{"1,A.ber,0,A.ber", "2,B.ber,0,B.ber"}));
  // Each file's document is read again once its run is over.
  EXPECT_TRUE(fileRewritten(session, 1));
  EXPECT_TRUE(fileRewritten(session, 2));
  // One batch per file.
  ASSERT_EQ(batches.size(), 2u);
  // readFile gives an empty text for a missing file, so if the batch was not written the three
  // searches below fail instead of throwing.
  std::string bat = readFile(workspace() / "loadn2.bat");
  EXPECT_NE(bat.find("FROMFILE=\"B.ber\""), std::string::npos) << bat;
  EXPECT_NE(bat.find(" -V "), std::string::npos) << bat;
  EXPECT_NE(bat.find(" -O "), std::string::npos) << bat;
  // The old error packets went, so the reload waits for the new ones.
  EXPECT_FALSE(fs::exists(workspace() / "A.ber_ERR.xml"));
  EXPECT_TRUE(session.values.ValidationRunActive);
  EXPECT_TRUE(control<QTimer>(*main, "tmrFollowProcess")->isActive());
}

TEST_F(Validation, SelectedOnlyTakesTheDisplayedFileThatTheListPreselects) {
  startWithTwoFiles();
  form->show();
  // This has to be a fatal check, because front() on the next line needs an element.
  ASSERT_EQ(form->LbFilesToValidate->selectedItems().size(), 1);
  EXPECT_EQ(form->LbFilesToValidate->selectedItems().front()->text(), "A.ber");
  form->BtnValdSelect->click();
  EXPECT_EQ(validationGridRows(), (std::vector<std::string>{"1,A.ber,0,A.ber"}));
  EXPECT_FALSE(fileRewritten(session, 2));  // the other file is not marked rewritten
  // One batch here against two in the test above shows that B.ber was left out of the tools' work
  // as well as out of the list.
  EXPECT_EQ(batches.size(), 1u);
}

TEST_F(Validation, RefusalsStartNothing) {
  startWithTwoFiles();
  form->show();
  // Nothing selected.
  form->LbFilesToValidate->clearSelection();
  // The refusal leaves the window open, unlike an accepted run, which hides it.
  form->BtnValdSelect->click();
  EXPECT_EQ(boxes, std::vector<QString>{"Please select the files to validate!"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->BtnValdAll->isEnabled());
  // No modified file: an empty list, nothing to validate or display.
  form->CkBoxShowModifiedOnly->click();
  EXPECT_EQ(form->LbLoadedFiles->text(), "Modified Files");
  EXPECT_EQ(form->LbFilesToValidate->count(), 0);
  EXPECT_EQ(form->LbWait->text(), "Files : 0");
  EXPECT_FALSE(form->BtnValdAll->isEnabled());
  EXPECT_FALSE(form->BtnValdSelect->isEnabled());
  EXPECT_FALSE(form->LbDisplayFile->isEnabled());
  // A load still running: the abort question, then the refusal.
  form->CkBoxShowModifiedOnly->click();
  // No load is really running; setting this flag by hand is enough to bring up the abort question.
  session.values.DecodeRunActive = true;
  boxes.clear();
  // Answering No keeps the load, and the validation is then refused with the same text as an empty
  // selection, although two files are listed.
  answer = QMessageBox::No;
  // click() does nothing on a disabled button, so the two boxes expected below also show that the
  // second toggle of the check box enabled BtnValdAll again.
  form->BtnValdAll->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "File loading still in progress. Do you want to abort it ?");
  EXPECT_EQ(boxes[1], "Please select the files to validate!");
  EXPECT_TRUE(batches.empty());
  EXPECT_TRUE(session.fileLists.validationRun.empty());
  form->hide();
}

TEST_F(Validation, NrtrdeFilesRecalculateTheCedCount) {
  startWithTwoFiles();
  // The caption is checked after a fresh show() each time the type changes, first for Nrtrde and
  // then back to Tap.
  session.values.CurrentFileType = FileKind::Nrtrde;
  form->show();
  EXPECT_EQ(form->CBoxRecalAuditCtrl->text(), "Recalculate CED Count");
  form->hide();
  session.values.CurrentFileType = FileKind::Tap;
  form->show();
  EXPECT_EQ(form->CBoxRecalAuditCtrl->text(), "Recalculate Audit Control");
  form->hide();
}

TEST_F(Validation, DisplayShowsTheHighlightedFile) {
  startWithTwoFiles();
  form->show();
  // Rows count from 0 and file IDs from 1, so row 1 is B.ber with ID 2.
  form->LbFilesToValidate->setCurrentRow(1);
  form->LbDisplayFile->click();
  EXPECT_EQ(session.results.CurrentFileID, 2);
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->currentText(), "B.ber");
  form->hide();
}

TEST_F(Validation, RefreshValidatesTheDisplayedFile) {
  startWithTwoFiles();
  // The validation window is not shown in this test; the main window's own button starts the run,
  // and it takes the displayed file, A.ber, alone.
  main->BtnReloadFileClick();
  EXPECT_EQ(validationGridRows(), (std::vector<std::string>{"1,A.ber,0,A.ber"}));
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_NE(readFile(batches[0]).find(" -V "), std::string::npos);
}

TEST_F(Validation, HelpOpensTheWorkbenchHelpAtItsTopic) {
  startWithTwoFiles();
  std::vector<std::string> shown;
  // The replacement writes each request down as "file#topic" instead of opening a help window. It
  // refers to the local list shown, so it must not be called once the test has returned.
  main->showHelp = [&](const std::string& file, int context) {
    shown.push_back(file + "#" + std::to_string(context));
  };
  form->BtnHelp->click();
  if (QDialog* errors = dialogForm("TFBERErrors"))
    if (auto* help = errors->findChild<QPushButton*>("BtnHelp")) help->click();
  // The topic is expected twice, once from each window's button. If the errors window or its
  // button were not found, the list would hold one entry and the comparison would fail.
  const std::string topic = session.window.generalHelpFile + "#20007";
  EXPECT_EQ(shown, (std::vector<std::string>{topic, topic}));
}

}  // namespace
