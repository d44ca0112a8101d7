// Editing one value through the node value dialog, then undoing and redoing
// it, on a tree the shared drawing routine drew.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/undoredo.hpp"
#include "workbench/mainwindow/waits.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/searchwizard.hpp"

using namespace qv::wb;
using namespace qvtest;
using qv::wb::test::RecordingView;

namespace {

// Tests compare the file on disk with this text as whole strings, so indentation, quotes and the
// final newline all count. The two leaf values differ, which lets a test pick out either one by
// its text alone.
const std::string kDecoded =
    "<DataInterChange absidx=\"1\">\n"
    "  <transferBatch cond=\"M\" absidx=\"2\">\n"
    "    <batchControlInfo cond=\"M\" absidx=\"3\">\n"
    "      <sender cond=\"M\" absidx=\"4\">AAAAA</sender>\n"
    "      <recipient cond=\"M\" absidx=\"5\">BBBBB</recipient>\n"
    "    </batchControlInfo>\n"
    "  </transferBatch>\n"
    "</DataInterChange>\n";

// The main window's view, with a change's validation run counted instead of
// started (it would start the tools): the window no longer hears the signal.
struct ValidationCountingView : RecordingView {
  // Naming main as the receiver and no slot drops every connection from this one signal to the
  // window, while its other signals stay connected. The counter is held by reference and must
  // outlive the view.
  ValidationCountingView(TFMain* main, int& counter) : RecordingView(main), validations(counter) {
    QObject::disconnect(&session.events(), &SessionEvents::prepareForValidation, main, nullptr);
    hear(&SessionEvents::prepareForValidation, [this](bool) { ++validations; });
  }
  int& validations;
};

// Fixture that starts the window, puts file F with id 1 in slot 1, loads and draws it, then swaps
// in the counting view. A test selects a node, drives the modal dialog from a timer queued
// beforehand, and checks the file on disk, the version log and the button states.
struct Edit : MainWindow {
  int validations = 0;
  std::unique_ptr<ValidationCountingView> view;
  std::string ws;

  void SetUp() override {
    MainWindow::SetUp();
    setResultsWaitFactor(0);
    start();
    if (QDialog* load = dialogForm("TFLoadFile")) load->hide();
    // File names are appended to this string directly, so it is expected to end with a separator.
    ws = session.values.workspace;
    loadFile();
    // Made after loadFile so that validations counts only what the test itself causes.
    view = std::make_unique<ValidationCountingView>(main.get(), validations);
  }
  void TearDown() override {
    // The view was built on main, so it goes before the base class tears the window down.
    view.reset();
    MainWindow::TearDown();
  }

  // A file as the decode leaves it, loaded and drawn.
  void loadFile() {
    writeFile(ws + "F.xml", kDecoded);
    // The three companion files hold an empty row set, so F starts with no rows in any of them.
    writeFile(ws + "F_CED_1.xml", "<DATAPACKET><ROWDATA/></DATAPACKET>");
    writeFile(ws + "F_ERR.xml", "<DATAPACKET><ROWDATA/></DATAPACKET>");
    writeFile(ws + "F_ERRCOUNT.xml", "<DATAPACKET><ROWDATA/></DATAPACKET>");
    *fileSlot(session, 1) = FileSlot{1, "F", false};
    // Id 1 and name F must agree with the slot filled above and with the load, version and drawing
    // calls below. Tests later ask for versions by the same id.
    session.results.CurrentFileID = 1;
    session.values.CurrentFileName = "F";
    session.values.LoadedFileCount = 1;
    session.values.LoadedFileCount = 1;
    session.values.CurrentFileName = "F";
    // A failure here is fatal and happens during SetUp, so GoogleTest skips the test body.
    ASSERT_TRUE(UShared::loadOneBERFileToMemory(session, "DECODE", 1, "F", "RELOAD"));
    // This first entry is version 0, the state that undoing a first edit returns to.
    UShared::addFileVersion(session, "DECODE", "CREATE", 1, "F");
    UUtils::DisplayTreeview(session, 1, -1, control<QTreeWidget>(*main, "BERFileTree"), "BERTREE");
    control<QTreeWidget>(*main, "BERFileTree")->show();
  }

  // Matches the start of the node's text. The loop does not stop at a hit, so the last match ends
  // up current, and with no match the old selection stays.
  void select(const QString& prefix) {
    for (QTreeWidgetItem* item : TreeNodes::allNodes(control<QTreeWidget>(*main, "BERFileTree")))
      if (item->text(0).startsWith(prefix))
        control<QTreeWidget>(*main, "BERFileTree")->setCurrentItem(item);
  }

  // "Edit Single" on the node, a new value typed and Run pressed.
  void editTo(const QString& node, const QString& value) {
    select(node);
    // Queued before the click because the click does not return until the dialog closes. The timer
    // fires inside the dialog's own event loop; queued afterwards, it would come too late to press
    // Run.
    QTimer::singleShot(0, [value] {
      auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
      dialog->EdNewVal->setText(value);
      dialog->BtnSave->click();
    });
    main->MEditSingleClick();
  }

  // Takes the handler as a member pointer so undo and redo share the wait. The pass may outlast
  // the click, so files are read only once undoRedoPass is clear. If the flag is already clear,
  // the wait ends at once.
  void pass(void (TFMain::*click)()) {
    (main.get()->*click)();
    ASSERT_TRUE(
        waitUntil([this] { return !main->undoRedoPass; }, "the end of the undo or redo pass"));
  }

  // Reads from disk each time, so a change held only in memory does not count.
  std::string decoded() { return readFile(ws + "F.xml"); }
  // Replaces the first occurrence only, and always starts from kDecoded, so two calls do not add
  // up. The text must occur there: otherwise find gives npos and replace throws. Including the
  // angle brackets, as in >BBBBB<, ties the match to a whole element value.
  std::string with(const std::string& from, const std::string& to) {
    std::string s = kDecoded;
    s.replace(s.find(from), from.size(), to);
    return s;
  }
};

TEST_F(Edit, EditSingleOnAStructureOpensNothing) {
  select("batchControlInfo");
  // No timer is queued to answer a dialog, so one opening here would leave this call waiting.
  main->MEditSingleClick();
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(decoded(), kDecoded);
}

TEST_F(Edit, ValueEditedUndoneAndRedoneRestoresTheFilesByteForByte) {
  editTo("recipient", "CCCCC");
  // The streamed message is evaluated only when the check fails, that is when boxes has an entry,
  // so front() is never called on an empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const std::string edited = with(">BBBBB<", ">CCCCC<");
  ASSERT_EQ(decoded(), edited);
  EXPECT_EQ(validations, 1);
  EXPECT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1});

  pass(&TFMain::BtnUndoClick);
  EXPECT_EQ(decoded(), kDecoded);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 0);
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->FileModifVers, "Modified", "Version = 0"),
            "N");
  // Undo stays enabled even at version 0. It goes off only after a further undo finds nothing
  // older, as the end of this test shows.
  EXPECT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());
  EXPECT_TRUE(control<QAction>(*main, "BtnRedo")->isEnabled());
  EXPECT_TRUE(main->modifiedFileIds.empty());
  EXPECT_TRUE(fs::exists(fs::path(ws) / "ChangeLog.xml"));

  pass(&TFMain::BtnRedoClick);
  EXPECT_EQ(decoded(), edited);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1);

  pass(&TFMain::BtnUndoClick);
  pass(&TFMain::BtnUndoClick);  // no version before the decoded one
  EXPECT_EQ(decoded(), kDecoded);
  EXPECT_FALSE(control<QAction>(*main, "BtnUndo")->isEnabled());
  EXPECT_TRUE(control<QAction>(*main, "BtnRedo")->isEnabled());
}

TEST_F(Edit, RedoFollowsOnlyTheCurrentLineOfVersions) {
  editTo("recipient", "CCCCC");  // version 1, made from 0
  pass(&TFMain::BtnUndoClick);
  editTo("sender", "DDDDD");  // version 2, also made from 0
  const std::string second = with(">AAAAA<", ">DDDDD<");
  ASSERT_EQ(decoded(), second);
  pass(&TFMain::BtnUndoClick);
  ASSERT_EQ(decoded(), kDecoded);
  // Versions 1 and 2 were both made from 0. Adding one to the current number would give 1 and
  // bring back CCCCC; the expected result is version 2 with DDDDD.
  pass(&TFMain::BtnRedoClick);
  EXPECT_EQ(decoded(), second) << "redo goes back along the line it came from";
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 2);
  // Version 2 has no later version: its number plus one is not one made from it.
  pass(&TFMain::BtnRedoClick);
  EXPECT_EQ(decoded(), second);
  EXPECT_FALSE(control<QAction>(*main, "BtnRedo")->isEnabled());
  EXPECT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());
}

// The event loop runs while the dialog is open: a redraw that lands then
// refocuses the last search result (the node edited before) through the
// program-wide context. The change still goes to the node the dialog shows.
TEST_F(Edit, ChangeGoesToTheShownNodeWhenARedrawRefocusesMeanwhile) {
  editTo("recipient", "CCCCC");
  ASSERT_EQ(decoded(), with(">BBBBB<", ">CCCCC<"));
  select("sender");
  QTimer::singleShot(0, [this] {
    auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
    // Refocuses on the earlier result, the recipient, after the dialog has opened for the sender
    // but before Run is pressed. If the change followed the shared context, DDDDD would land in
    // the recipient.
    searchWizard()->SetFocusOnNode("SEARCH_RESULT", session.DMTAP->SearchResult, false, "BERFILE");
    dialog->EdNewVal->setText("DDDDD");
    dialog->BtnSave->click();
  });
  main->MEditSingleClick();
  std::string expected = with(">BBBBB<", ">CCCCC<");
  // Done by hand because with() would drop the first edit. The 7 is the length of >AAAAA<, five
  // letters and two brackets.
  expected.replace(expected.find(">AAAAA<"), 7, ">DDDDD<");
  EXPECT_EQ(decoded(), expected);
}

TEST_F(Edit, UnchangedValueIsNoRequest) {
  select("recipient");
  QString status;
  // Starts true so that the false expected below can only come from the lambda having run.
  bool runEnabled = true;
  QTimer::singleShot(0, [&] {
    auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
    // Differs from the current value only by outer spaces, so it must count as unchanged.
    dialog->EdNewVal->setText("  BBBBB ");
    dialog->BtnSave->click();
    status = dialog->StatusPanel1->text();
    runEnabled = dialog->BtnSave->isEnabled();
    // Run leaves the dialog open in this case, so it has to be closed here for MEditSingleClick to
    // return.
    dialog->BtnClose->click();
  });
  main->MEditSingleClick();
  EXPECT_EQ(status, "No value changed");
  EXPECT_FALSE(runEnabled);
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(decoded(), kDecoded);
}

TEST_F(Edit, DeleteSingleRemovesTheLeaf) {
  select("sender");
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
    // Title, value and enabled state are captured before Run is pressed and checked as one string
    // once the dialog has gone.
    shown = dialog->windowTitle() + "|" + dialog->EdNewVal->text() + "|" +
            (dialog->EdNewVal->isEnabled() ? "on" : "off");
    dialog->BtnSave->click();
  });
  main->MDelSingClick();
  EXPECT_EQ(shown, "Delete|AAAAA|off");
  // The whole line goes, with its indentation and newline, and the recipient keeps absidx 5 rather
  // than being renumbered.
  EXPECT_EQ(decoded(), with("      <sender cond=\"M\" absidx=\"4\">AAAAA</sender>\n", ""));
  EXPECT_EQ(session.results.TreeDisplayMode, "CREATE");
}

// Closing the workbench with an edited file asks first, naming the file:
// Cancel keeps it open, Save offers the file in the save dialog (closing that
// dialog saves nothing, so the workbench stays), Discard closes.
TEST_F(Edit, ClosingWithAnEditedFileAsksSaveDiscardOrCancel) {
  editTo("recipient", "CCCCC");
  ASSERT_EQ(main->modifiedFileIds, std::vector<int>{1});
  const QString question =
      "These files have unsaved changes:\nF\nDo you want to save them before they are closed?";
  // Cleared so that the exact comparison below sees only the question this close asks.
  boxes.clear();
  answer = QMessageBox::Cancel;
  EXPECT_FALSE(main->close());
  EXPECT_EQ(boxes, std::vector<QString>{question});
  EXPECT_FALSE(exportFileDialog()->isVisible());

  bool shown = false;
  QStringList offered;
  // A repeating timer is used because the save dialog appears only after the question is answered.
  // Ticks before it is visible do nothing, and the first one that sees it stops the timer before
  // acting.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    TFExportFile* dialog = exportFileDialog();
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    shown = true;
    for (int i = 0; i < dialog->LbFilesToExport->count(); ++i)
      offered << dialog->LbFilesToExport->item(i)->text();
    dialog->BtnClose->click();
  });
  poll.start(10);
  answer = QMessageBox::Save;
  control<QAction>(*main, "MExit")->trigger();
  // Tells a dialog that never opened apart from one that opened with an empty list.
  EXPECT_TRUE(shown);
  EXPECT_EQ(offered, QStringList{"F"});
  EXPECT_TRUE(main->isVisible()) << "a file the save dialog did not save keeps the workbench open";

  const fs::path workspace = ws;
  answer = QMessageBox::Discard;
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(fs::exists(workspace)) << "the session is cleaned up";
}

// Every modified file is listed, whichever file the log's own cursor stands on.
TEST_F(Edit, ClosingListsEveryModifiedFile) {
  // G exists here only through its entries in the version log, a creation followed by an update;
  // the test writes no file for it.
  UShared::addFileVersion(session, "DECODE", "CREATE", 2, "G");
  UShared::addFileVersion(session, "VALIDATE", "UPDATE", 2, "G");
  editTo("recipient", "CCCCC");
  // Narrows the log to file 2, so F's rows are filtered out when the names are asked for. Both
  // files must still be listed, G first, as its update was logged before F's edit.
  UShared::filterDatasetByFileID(session.DMTAP->FileModifVers, 2, -1);
  EXPECT_EQ(main->modifiedFileNames(), QStringList({"G", "F"}));
  EXPECT_EQ(main->modifiedFileNames({1}), QStringList({"F"}));
  QListWidget offered;
  EXPECT_EQ(UShared::modifiedFileList(session, &offered, "ALL"), 2);
  answer = QMessageBox::Cancel;
  boxes.clear();
  const std::string workspace = session.values.workspace;
  control<QAction>(*main, "MCloseAll1")->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(
      boxes[0],
      "These files have unsaved changes:\nG\nF\nDo you want to save them before they are closed?");
  EXPECT_EQ(session.values.workspace, workspace) << "Cancel closes nothing";
  EXPECT_EQ(slotFileName(session, 1), "F");
}

TEST_F(Edit, MainRequestsOutsideTheTableAreIgnored) {
  // No box may appear for either number, and a request that is ignored needs no answer.
  for (int wParam : {0, 8}) main->WMMainRequest(wParam);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
