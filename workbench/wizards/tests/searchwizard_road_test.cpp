// The search wizard as an analyst uses it, with the real tools run by qvcmd:
// two generated TAP 3.12 files loaded through the load dialog, one call-event
// value replaced in both from the toolbar's Search, the validation that
// follows, undo and redo, the files saved as BER through the export dialog
// from the wizard, and the saved files decoded again.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <functional>
#include <map>

#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/modifvers.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/searchwizard.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::string kFiles[] = {"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"};

struct SearchRoad : MainWindow {
  fs::path in, out;
  // A run with hits in call events opens the call-event detail window on the
  // first hit; the user looks and closes it.
  QTimer closeDetail;
  int detailShown = 0;

  void SetUp() override {
    MainWindow::SetUp();
    in = root / "in";
    out = root / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    closeDetail.setInterval(100);
    QObject::connect(&closeDetail, &QTimer::timeout, [this] {
      TFCEDDetailTree* detail = cedDetailTree();
      if (!detail || !detail->isVisible()) return;
      ++detailShown;
      detail->BtnClose->click();
    });
    closeDetail.start();
  }
  void TearDown() override {
    closeDetail.stop();
    stopRunsAndClose(true);
    MainWindow::TearDown();
  }

  // Two generated batches of three call events each, loaded through the dialog by the real tool.
  void loadTwo() {
    for (const char* seq : {"00001", "00002"})
      ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312, transferBatchXer(3, seq), root / "gen.xer",
                               in / ("CDAAAAABBBBB" + std::string(seq))));
    if (std::string why = installDecoder(root, install, in, kFiles[0]); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
    start(runWithQvcmd);
    ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 2);
    ASSERT_EQ(session.values.LoadedFileCount, 2) << messageText();
  }

  std::string split(int file) {
    return readFile(workspace() / (kFiles[file] + "_ced_split_1.xml"));
  }
  // Keeps the events going until `done`, then until the window has drawn
  // what it shows; answers whether `done` came and holds.
  bool waitFor(const std::function<bool()>& done, int ms = kWaitBoundMs) {
    return processEventsUntil(done, ms) && windowSettled(*main) && done();
  }
  bool runEnded() const {
    return !session.values.DecodeRunActive && !session.values.ValidationRunActive &&
           !control<QTimer>(*main, "tmrFollowProcess")->isActive();
  }
  bool validated() {
    return waitFor([this] { return session.window.validationStarted && runEnded(); }) &&
           main->messages().contains("Validation completed.");
  }
  void press(QAction* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->trigger();
    ASSERT_TRUE(waitFor([this] { return !main->undoRedoPass; }));
  }

  // The toolbar's Search (or `command`) with `drive` run on the shown
  // wizard; the wizard is closed afterwards when `drive` left it open.
  void withWizard(const std::function<void(TFSearchWizard&)>& drive, QAction* command = nullptr) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      TFSearchWizard* w = searchWizard();
      if (!w || !w->isVisible()) return;
      shown = true;
      drive(*w);
      if (w->isVisible()) w->Button1->click();
    });
    (command ? command : control<QAction>(*main, "BtnSearch"))->trigger();
    ASSERT_TRUE(shown) << "the command shows the wizard";
  }
  // Add, from the Edit menu, on the batch control block of the shown file.
  void withAddWizard(const std::function<void(TFSearchWizard&)>& drive) {
    QTreeWidgetItem* block = treeNodeNamed(*main, "batchControlInfo");
    ASSERT_NE(block, nullptr);
    clickTreeNode(*main, block);
    withWizard(drive, control<QAction>(*main, "MAddSingle"));
  }
  // A child in the add tree, by its element name.
  static QTreeWidgetItem* addTreeChild(TFSearchWizard& w, const QString& name) {
    for (QTreeWidgetItemIterator it(w.NodeSelectorTree); *it; ++it)
      if ((*it)->parent() && (*it)->text(0) == name) return *it;
    return nullptr;
  }
  // A click as the mouse makes it on a node of the add tree: on its state
  // image, in front of the text, or on the text.
  static void clickAddTree(TFSearchWizard& w, QTreeWidgetItem* node, bool onStateImage) {
    QTreeWidget* tree = w.NodeSelectorTree;
    tree->scrollToItem(node);
    const QRect row = tree->visualItemRect(node);
    const int x = onStateImage
                      ? row.left() + 8
                      : row.left() + 30 + tree->fontMetrics().horizontalAdvance(node->text(0)) / 2;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
  }
  int addRows() {
    return session.DMTAP->AddDeleteNodes.active() ? session.DMTAP->AddDeleteNodes.recordCount() : 0;
  }
  // A click on a check box's or radio button's box.
  static void tick(QAbstractButton* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  // Steps 1 and 2 as a user fills them: the MOC calls' duration 31 replaced
  // by 99, in every file.
  void askForTheReplaceInAllFiles(TFSearchWizard& w) {
    w.CbSearchField->setCurrentText("totalCallEventDuration");
    w.CbReplaceOper->setCurrentText("EQUAL");
    w.EdSearchOperand1->setText("31");
    w.LbEdReplaceNewVal->setText("99");
    press(w.BtnNext);
    ASSERT_EQ(w.activePage(), TFSearchWizard::ScopePage);
    tick(w.CBoxTAPMOC);
    tick(w.RBSearchInAllFiles);
  }
  // A button pressed as the mouse presses it.
  static void press(QPushButton* button) {
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

}  // namespace

TEST_F(SearchRoad, CallEventValueReplacedInTwoFilesUndoneAndSavedAsBer) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string before[] = {split(0), split(1)};
  for (const std::string& s : before) ASSERT_NE(s.find(">31<"), std::string::npos) << s;

  int resultRows = -1;
  QString outcome, stepTwoTitle;
  std::vector<QString> messagesOnRun;
  withWizard([&](TFSearchWizard& w) {
    // Step 1: the request.
    ASSERT_EQ(w.activePage(), TFSearchWizard::RequestPage);
    EXPECT_GT(w.CbSearchField->count(), 100) << "every element name of the release";
    w.CbSearchField->setCurrentText("totalcalleventduration");
    emit w.CbSearchField->lineEdit()->editingFinished();
    EXPECT_EQ(w.CbSearchField->currentText(), "totalCallEventDuration")
        << "the name takes the list's letter case";
    w.CbReplaceOper->setCurrentText("EQUAL");
    w.EdSearchOperand1->setText("31");
    w.LbEdReplaceNewVal->setText("99");
    w.BtnNext->click();
    ASSERT_EQ(w.activePage(), TFSearchWizard::ScopePage)
        << (boxes.empty() ? "" : boxes.back().toStdString());
    stepTwoTitle = w.LbHeaderTitle->text();
    // Step 2: nothing ticked is no context; then the MOC of all files.
    EXPECT_TRUE(w.BaseBlocsList.empty());
    w.CBoxTAPMOC->click();
    EXPECT_TRUE(w.RBCEDNodes->isChecked());
    w.RBSearchInAllFiles->click();
    w.BtnRun->click();
    ASSERT_TRUE(processEventsUntil([&] { return w.activePage() == TFSearchWizard::ResultPage; }));
    // scripts/workbench-screenshot asks for a picture of every page.
    if (const char* folder = std::getenv("QV_WIZARD_SCREENSHOTS")) {
      // Each page reached as a user reaches it: its entry in the route map.
      for (int page = TFSearchWizard::WelcomePage; page <= TFSearchWizard::ChangesPage; ++page) {
        QListWidget* map = w.JvWizardRouteMapList1;
        QTest::mouseClick(map->viewport(), Qt::LeftButton, {},
                          map->visualItemRect(map->item(page)).center());
        ASSERT_TRUE(windowSettled(*main));
        const fs::path picture =
            fs::path(folder) / ("search-wizard-page-" + std::to_string(page) + ".png");
        EXPECT_TRUE(w.grab().save(QString::fromStdString(picture.string()), "PNG")) << picture;
      }
      press(w.BtnBack);
    }
    resultRows = w.DBGridSearchResult->rowCount();
    outcome = w.LbSearchStatus->text();
    messagesOnRun = boxes;
    EXPECT_TRUE(waitFor([&] { return detailShown > 0; }))
        << "the first hit is shown in its call event";
    // The files' navigator moves to the second file with hits, which the main window then shows.
    if (QWidget* nav = w.DBNavigator1->findChild<QWidget*>("nbNext"))
      static_cast<QAbstractButton*>(nav)->click();
    EXPECT_TRUE(waitFor([&] { return session.results.CurrentFileID == 2; }))
        << session.results.CurrentFileID;
    // "Display Element" shows the file's hit in its call event.
    const int shownBefore = detailShown;
    w.LbViewDetails->click();
    EXPECT_TRUE(waitFor([&] { return detailShown > shownBefore; }));
    // Next on step 3 shows the applied changes; Back returns.
    press(w.BtnNext);
    ASSERT_EQ(w.activePage(), TFSearchWizard::ChangesPage);
    EXPECT_EQ(w.DBGModifSummary->model()->rowCount(), 2);
    EXPECT_EQ(w.DBEdPrevValue->text(), "31");
    EXPECT_EQ(w.DBEdNewValue->text(), "99");
    EXPECT_TRUE(w.LbViewNodeDetails->isEnabled());
    press(w.BtnBack);
    EXPECT_EQ(w.activePage(), TFSearchWizard::ResultPage);
  });
  EXPECT_EQ(stepTwoTitle, "Step 2: Select the Scope of Search");
  EXPECT_TRUE(messagesOnRun.empty()) << messagesOnRun.front().toStdString();
  EXPECT_EQ(resultRows, 2);
  EXPECT_EQ(outcome, "2 records found  in 2 files");

  // The tool validates both changed files again.
  ASSERT_TRUE(validated()) << messageText();
  for (int f = 0; f < 2; ++f) {
    std::string expected = before[f];
    expected.replace(expected.find(">31<"), 4, ">99<");
    EXPECT_EQ(split(f), expected) << "exactly the hit changed, its line keeps its attributes";
    EXPECT_EQ(UShared::getFileCurrentVersion(session, f + 1), 1);
  }

  // Undo brings both files back byte for byte, redo the change.
  press(control<QAction>(*main, "BtnUndo"));
  for (int f = 0; f < 2; ++f) EXPECT_EQ(split(f), before[f]) << f;
  press(control<QAction>(*main, "BtnRedo"));
  for (int f = 0; f < 2; ++f) EXPECT_NE(split(f).find(">99<"), std::string::npos) << f;

  // Save from the wizard: the export dialog with the changed files, as BER.
  int offered = -1;
  withWizard([&](TFSearchWizard& w) {
    EXPECT_EQ(w.activePage(), TFSearchWizard::ResultPage)
        << "the wizard returns to the page it was left on";
    QTimer::singleShot(0, [&] {
      TFExportFile* dialog = exportFileDialog();
      if (!dialog || !dialog->isVisible()) return;
      offered = dialog->LbFilesToExport->count();
      dialog->CBFormat->setCurrentText("BER");
      dialog->JvEdExportTo->setText(QString::fromStdString(out.string()));
      dialog->BtnSaveAll->click();
      if (dialog->isVisible()) dialog->BtnClose->click();
    });
    w.BtnSave->click();
  });
  EXPECT_EQ(offered, 2);
  for (int f = 0; f < 2; ++f) {
    const fs::path saved = out / kFiles[f];
    ASSERT_TRUE(fs::exists(saved)) << messageText();
    const fs::path xer = root / ("saved" + std::to_string(f) + ".xer");
    ASSERT_EQ(
        qv::spawnWait({QV_ASN1CONV312, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                      xer.string()),
        0);
    const std::string text = readFile(xer);
    EXPECT_NE(text.find("<totalCallEventDuration>99</totalCallEventDuration>"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("<totalCallEventDuration>31</totalCallEventDuration>"), std::string::npos)
        << text;
    for (const char* kept : {"30", "32"})
      EXPECT_NE(
          text.find(std::string("<totalCallEventDuration>") + kept + "</totalCallEventDuration>"),
          std::string::npos)
          << "the other events keep their value";
  }
}

// Cancel while a replace goes across both files, as a user cancels it: the
// status bar shows the run's progress, Cancel on the wizard asks whether to
// abort, Abort. The file the run had finished is changed whole and
// validated; the other is as it was; the message list says so and the
// version history lists a new version of the changed file only, which undo
// takes back.
TEST_F(SearchRoad, CancelLeavesEachFileChangedWholeOrAsItWas) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string before[] = {split(0), split(1)};
  main->displayThread()->setInterval(20);
  QString progressSeen;
  setMessageBoxFn(
      [&](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons offered) {
        boxes.push_back(text);
        if (!(offered & QMessageBox::Abort)) return QMessageBox::Ok;
        // The user reads the progress line, then aborts.
        processEventsUntil([&] { return main->statusText(0).startsWith("Searching "); });
        progressSeen = main->statusText(0);
        return QMessageBox::Abort;
      });
  bool closedByCancel = false;
  withWizard([&](TFSearchWizard& w) {
    askForTheReplaceInAllFiles(w);
    if (HasFatalFailure()) return;
    // Cancel is pressed once the run has changed the first file.
    QTimer cancel;
    bool pressed = false;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      if (pressed || !w.isVisible() || UShared::getFileCurrentVersion(session, 1) != 1) return;
      pressed = true;
      QTest::mouseClick(w.BtnCancel, Qt::LeftButton);
    });
    cancel.start(0);
    press(w.BtnRun);
    closedByCancel = pressed && !w.isVisible();
  });
  EXPECT_TRUE(closedByCancel);
  EXPECT_EQ(boxes, std::vector<QString>{"Search already in progress. Do you want to abort it ?"});
  EXPECT_EQ(progressSeen, "Searching " + QString::fromStdString(kFiles[1]) + " :  1 found.");
  ASSERT_TRUE(validated()) << messageText();
  EXPECT_TRUE(main->messages().contains(
      "Search stopped: 1 of 2 files were changed, the others are as they were."))
      << messageText();

  std::string changed = before[0];
  changed.replace(changed.find(">31<"), 4, ">99<");
  EXPECT_EQ(split(0), changed) << "the first file changed whole";
  EXPECT_EQ(split(1), before[1]) << "the second file as it was";

  // The history lists the files' current versions: the change of the first, the decode of the
  // second.
  std::map<std::string, std::string> current;  // file name -> version and change kind
  QTimer::singleShot(0, [&] {
    auto* history = dynamic_cast<TFModifVers*>(dialogForm("TFModifVers"));
    if (!history || !history->isVisible()) return;
    QTableWidget* grid = history->DBGrid1;
    std::map<QString, int> column;
    for (int c = 0; c < grid->columnCount(); ++c) column[grid->horizontalHeaderItem(c)->text()] = c;
    auto cell = [&](int r, const char* title) {
      QTableWidgetItem* item = grid->item(r, column[title]);
      return item ? item->text().toStdString() : std::string();
    };
    for (int r = 0; r < grid->rowCount(); ++r)
      if (cell(r, "Current") == "Y")
        current[cell(r, "Filename")] = cell(r, "Version") + " " + cell(r, "CrudAction");
    history->reject();
  });
  control<QAction>(*main, "MModifVers")->trigger();
  EXPECT_EQ(current[kFiles[0]], "1 UPDATE");
  EXPECT_EQ(current[kFiles[1]], "0 CREATE");

  press(control<QAction>(*main, "BtnUndo"));
  EXPECT_EQ(split(0), before[0]);
  EXPECT_EQ(split(1), before[1]);
}

// Cancel once the replace has gone over both files, while its results are
// still to be shown, and Abort to the question: nothing was stopped, and the
// user is told that the run had ended and what it changed, which stands.
TEST_F(SearchRoad, AbortAfterTheRunEndedSaysWhatItChanged) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  setMessageBoxFn(
      [&](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons offered) {
        boxes.push_back(text);
        return offered & QMessageBox::Abort ? QMessageBox::Abort : QMessageBox::Ok;
      });
  bool resultsPending = false;
  withWizard([&](TFSearchWizard& w) {
    askForTheReplaceInAllFiles(w);
    if (HasFatalFailure()) return;
    press(w.BtnRun);  // the run goes over both files
    auto* results = w.findChild<QTimer*>("tmrSearchResult");
    resultsPending = results && results->isActive();
    boxes.clear();
    QTest::mouseClick(w.BtnCancel, Qt::LeftButton);
  });
  ASSERT_TRUE(resultsPending) << "the results were still to be shown";
  const QString ended =
      "The run had already ended when Abort was answered: nothing was stopped. It changed 2 "
      "values in 2 files; they stand, and Undo takes them back.";
  EXPECT_EQ(boxes,
            (std::vector<QString>{"Search already in progress. Do you want to abort it ?", ended}));
  EXPECT_TRUE(main->messages().contains(ended)) << messageText();
  ASSERT_TRUE(validated()) << messageText();
  for (int f = 0; f < 2; ++f) EXPECT_NE(split(f).find(">99<"), std::string::npos) << f;
}

// DELETE from the wizard's Delete tab: the leaf goes from the call event of
// each file that holds the value, the validation runs, and undo brings the
// files back.
TEST_F(SearchRoad, LeafDeletedFromTwoFilesAndUndone) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string before[] = {split(0), split(1)};
  const std::string line = "<totalCallEventDuration";
  QString outcome;
  withWizard([&](TFSearchWizard& w) {
    w.PcltSearch->setCurrentWidget(w.TabSheetDelete);
    w.CBDeleteField->setCurrentText("totalCallEventDuration");
    w.CBDeleteOper->setCurrentText("EQUAL");
    w.EdDeleteOperand1->setText("31");
    w.BtnNext->click();
    ASSERT_EQ(w.activePage(), TFSearchWizard::ScopePage)
        << (boxes.empty() ? "" : boxes.back().toStdString());
    w.CBoxTAPMOC->click();
    w.RBSearchInAllFiles->click();
    w.BtnRun->click();
    ASSERT_TRUE(processEventsUntil([&] { return w.activePage() == TFSearchWizard::ResultPage; }))
        << (boxes.empty() ? "" : boxes.back().toStdString());
    outcome = w.LbSearchStatus->text();
  });
  EXPECT_EQ(outcome, "2 records found  in 2 files");
  ASSERT_TRUE(validated()) << messageText();
  for (int f = 0; f < 2; ++f) {
    const std::string after = split(f);
    EXPECT_EQ(after.find(">31<"), std::string::npos) << after;
    EXPECT_NE(after.find(">30<"), std::string::npos) << "the other events keep theirs";
    // One line fewer: the leaf's own.
    auto count = [&](const std::string& text) {
      size_t n = 0;
      for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(after) + 1, count(before[f]));
  }
  press(control<QAction>(*main, "BtnUndo"));
  for (int f = 0; f < 2; ++f) EXPECT_EQ(split(f), before[f]) << f;
}

// A value the element cannot hold is refused on step 1, before any file is touched.
TEST_F(SearchRoad, ValueTheElementCannotHoldIsRefusedOnStepOne) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string before = split(0);
  struct Case {
    const char *field, *op, *operand, *replacement, *message;
  } cases[] = {
      {"totalCallEventDuration", "EQUAL", "31", "ninety",
       "\"totalCallEventDuration\" holds a whole number: \"ninety\" is not one"},
      {"localTimeStamp", "ANY", "", "20081332100000",
       "\"localTimeStamp\" holds a date and time as YYYYMMDDHHMMSS: \"20081332100000\" is no such "
       "date"},
      {"recipient", "EQUAL", "BBBBB", "CCCCCC",
       "\"recipient\" holds exactly 5 characters: \"CCCCCC\" does not fit"},
      {"totalCallEventDuration", "LESS_THAN", "x1", "",
       "LESS_THAN compares whole numbers: \"x1\" is not one"},
  };
  std::vector<int> pages;
  withWizard([&](TFSearchWizard& w) {
    for (const Case& c : cases) {
      w.showPage(TFSearchWizard::RequestPage);
      w.CbSearchField->setCurrentText(c.field);
      w.CbReplaceOper->setCurrentText(c.op);
      w.EdSearchOperand1->setText(c.operand);
      w.LbEdReplaceNewVal->setText(c.replacement);
      boxes.clear();
      w.BtnNext->click();
      pages.push_back(w.activePage());
      EXPECT_EQ(boxes, std::vector<QString>{c.message}) << c.field;
    }
  });
  for (int page : pages) EXPECT_EQ(page, TFSearchWizard::RequestPage);
  EXPECT_EQ(split(0), before);
}

// A search that changes nothing leaves nothing to save: Save on step 3 says
// so, and no save dialog opens.
TEST_F(SearchRoad, SaveAfterASearchThatChangedNothingSaysSo) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  bool exportShown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    TFExportFile* dialog = exportFileDialog();
    if (!dialog || !dialog->isVisible()) return;
    exportShown = true;
    dialog->BtnClose->click();
  });
  watch.start(20);
  withWizard([&](TFSearchWizard& w) {
    w.CbSearchField->setCurrentText("totalCallEventDuration");
    w.CbReplaceOper->setCurrentText("EQUAL");
    w.EdSearchOperand1->setText("31");
    press(w.BtnNext);
    ASSERT_EQ(w.activePage(), TFSearchWizard::ScopePage);
    tick(w.CBoxTAPMOC);
    tick(w.RBSearchInAllFiles);
    press(w.BtnRun);
    ASSERT_TRUE(processEventsUntil([&] { return w.activePage() == TFSearchWizard::ResultPage; }));
    boxes.clear();
    press(w.BtnSave);
    EXPECT_EQ(boxes, std::vector<QString>{
                         "No loaded file has unsaved changes: there is nothing to save."});
    EXPECT_TRUE(w.isVisible());
  });
  EXPECT_FALSE(exportShown);
  // A search changes no file: no version to undo, nothing to save.
  EXPECT_TRUE(main->modifiedFileIds.empty());
  EXPECT_FALSE(control<QAction>(*main, "BtnUndo")->isEnabled());
  for (int f = 1; f <= 2; ++f) EXPECT_EQ(UShared::getFileCurrentVersion(session, f), 0) << f;
}

// The Add tab on a call event of a file decoded by the tool, opened from the
// event's detail window: one click on a child's state image chooses it (one
// row, shown ticked), a click on its text changes nothing, a second click on
// the image unchooses it; Run writes the chosen child with its typed value
// into that call event.
TEST_F(SearchRoad, ChildChosenByItsStateImageIsAdded) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  closeDetail.stop();  // this test works in the detail window itself
  clickTreeNode(*main, treeNodeNamed(*main, "callEventDetails"));
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  ASSERT_EQ(grid->rowCount(), 3);
  const std::string before = split(0), otherFile = split(1);
  ASSERT_EQ(before.find("causeForTerm"), std::string::npos);

  // The detail window of the first event: its basicCallInformation, then Add.
  QString detailError = "no detail window";
  QTimer::singleShot(0, [&] {
    TFCEDDetailTree* detail = cedDetailTree();
    if (!detail || !detail->isVisible()) return;
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
      if (treeNodeName(item) == "basicCallInformation") node = item;
    detailError = node ? "" : "no basicCallInformation in the detail tree";
    if (!node) return detail->BtnClose->click();
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
    detail->CEDTree->scrollToItem(node);
    QApplication::processEvents();
    const QRect rect = detail->CEDTree->visualItemRect(node);
    QTest::mouseClick(detail->CEDTree->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 6, rect.center().y()));
    if (detail->CEDTree->currentItem() != node) {
      detailError = "the click did not select basicCallInformation";
      return detail->BtnClose->click();
    }
    QTest::mouseClick(detail->BtnAddField, Qt::LeftButton);
    closeDetail.start();  // the run shows its first hit in a detail window of its own
  });
  // The wizard the Add opens, once it shows.
  QString outcome;
  bool driven = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    TFSearchWizard* w = searchWizard();
    if (driven || !w || !w->isVisible()) return;
    driven = true;
    poll.stop();
    [&] {
      ASSERT_EQ(w->PcltSearch->currentWidget(), w->TabSheetAdd);
      QTreeWidgetItem* child = addTreeChild(*w, "causeForTerm");
      QStringList offered;
      for (QTreeWidgetItemIterator it(w->NodeSelectorTree); *it; ++it) offered << (*it)->text(0);
      ASSERT_NE(child, nullptr) << "the release allows the child under the host: "
                                << offered.join(",").toStdString();
      QString path;
      for (QTreeWidgetItem* up = child; up; up = up->parent()) path = up->text(0) + "/" + path;
      ASSERT_EQ(child->parent()->parent(), nullptr)
          << "the tree is the chosen node's: " << path.toStdString();
      clickAddTree(*w, child, false);
      EXPECT_EQ(addRows(), 0) << "a click on the text chooses nothing";
      EXPECT_EQ(child->checkState(0), Qt::Unchecked);
      clickAddTree(*w, child, true);
      EXPECT_EQ(addRows(), 1);
      EXPECT_EQ(child->checkState(0), Qt::Checked);
      EXPECT_EQ(w->LbEdNodeToAdd->text(), "causeForTerm");
      clickAddTree(*w, child, true);
      EXPECT_EQ(addRows(), 0);
      EXPECT_EQ(child->checkState(0), Qt::Unchecked);
      clickAddTree(*w, child, true);
      ASSERT_EQ(addRows(), 1);

      // The value, typed into the grid's value cell.
      QTableWidget* values = w->DBGFIeld;
      int valueColumn = -1;
      for (int c = 0; c < values->columnCount(); ++c)
        if (values->horizontalHeaderItem(c)->text() == "Enter Value") valueColumn = c;
      ASSERT_GE(valueColumn, 0);
      const QPoint cell = values->visualItemRect(values->item(0, valueColumn)).center();
      QTest::mouseClick(values->viewport(), Qt::LeftButton, {}, cell);
      QTest::mouseDClick(values->viewport(), Qt::LeftButton, {}, cell);
      QApplication::processEvents();
      auto* editor = values->viewport()->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr) << "the value cell opens for typing";
      QTest::keyClicks(editor, "1");
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(session.DMTAP->AddDeleteNodes.fieldByName("Value").asString(), "1");
      EXPECT_EQ(w->activePage(), TFSearchWizard::RequestPage) << "Enter in the grid is the grid's";

      press(w->BtnNext);
      ASSERT_EQ(w->activePage(), TFSearchWizard::ScopePage)
          << (boxes.empty() ? "" : boxes.back().toStdString());
      press(w->BtnRun);
      ASSERT_TRUE(processEventsUntil([&] { return w->activePage() == TFSearchWizard::ResultPage; }))
          << (boxes.empty() ? "" : boxes.back().toStdString());
      outcome = w->LbSearchStatus->text();
    }();
    if (w->isVisible()) w->Button1->click();
  });
  poll.start(20);
  const QPoint row = grid->visualItemRect(grid->item(0, 1)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
  ASSERT_TRUE(detailError.isEmpty()) << detailError.toStdString();
  ASSERT_TRUE(waitFor([&] { return driven && !searchWizard()->isVisible(); }));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(outcome.toStdString(), "1 records found  in 1 file");
  ASSERT_TRUE(validated()) << messageText();
  const std::string after = split(0);
  EXPECT_NE(after.find(">1</causeForTerm>"), std::string::npos) << after;
  EXPECT_EQ(split(1), otherFile) << "the other file is left as it was";
}

// Cancel, Esc and the title bar's close take the same way out: an Add left
// on step 1 is cleared, so the next Add starts without its edits or rows.
TEST_F(SearchRoad, EveryWayOutOfTheWizardClearsAnUnfinishedAdd) {
  loadTwo();
  if (IsSkipped() || HasFatalFailure()) return;
  struct Case {
    const char* way;
    std::function<void(TFSearchWizard&)> leave;
  } cases[] = {
      {"Cancel", [](TFSearchWizard& w) { QTest::mouseClick(w.BtnCancel, Qt::LeftButton); }},
      {"Esc", [](TFSearchWizard& w) { QTest::keyClick(w.NodeSelectorTree, Qt::Key_Escape); }},
      {"the title bar's close", [](TFSearchWizard& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    bool closed = false;
    withAddWizard([&](TFSearchWizard& w) {
      QTreeWidgetItem* child = addTreeChild(w, "fileTypeIndicator");
      ASSERT_NE(child, nullptr);
      clickAddTree(w, child, true);
      ASSERT_EQ(w.LbEdNodeToAdd->text(), "fileTypeIndicator");
      c.leave(w);
      closed = !w.isVisible();
    });
    EXPECT_TRUE(closed);
    withAddWizard([&](TFSearchWizard& w) {
      EXPECT_EQ(w.activePage(), TFSearchWizard::RequestPage);
      for (QLineEdit* edit : {w.LbEdNodeToAdd, w.LbEdTargetNode, w.LbEdParent, w.LbEdParentParent})
        EXPECT_EQ(edit->text(), "") << edit->objectName().toStdString();
      EXPECT_EQ(addRows(), 0);
      QTreeWidgetItem* child = addTreeChild(w, "fileTypeIndicator");
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->checkState(0), Qt::Unchecked);
      QTest::mouseClick(w.BtnCancel, Qt::LeftButton);
    });
  }
}
