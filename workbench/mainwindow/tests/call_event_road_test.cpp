// The call events as a user meets them, with the real tools run by qvcmd:
// the call-event table, which the grid shows and the text export writes,
// holds every event of the file's pages whatever the width of their values
// and follows the file through a replace, an undo and a redo; a value of a
// call event changed from its detail window.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/desktop_files.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/edit_fixture.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/searchwizard.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::string kWideFiles[] = {"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"};
const std::string kWideNumber = "123456789012345678901234";

// A batch of five call events whose third event calls a number of 24 digits:
// the module sets no bound, the page's column declares 20.
std::string batchWithWideValues(const std::string& sequence) {
  std::string xer = transferBatchXer(5, sequence);
  const std::string end = "</chargeableSubscriber>";
  size_t at = 0;
  for (int i = 0; i < 3; ++i) at = xer.find(end, at) + end.size();
  std::string digits;
  for (size_t i = 0; i < kWideNumber.size(); i += 2) digits += kWideNumber.substr(i, 2) + " ";
  digits.pop_back();
  xer.insert(at, "<destination><calledNumber>" + digits + "</calledNumber></destination>");
  return xer;
}

struct CallEventRoad : EditingWindow {
  QTimer closeDetail;  // a run with hits shows the first in its call event: the user closes it

  void SetUp() override {
    EditingWindow::SetUp();
    QObject::connect(&closeDetail, &QTimer::timeout, [] {
      TFCEDDetailTree* detail = cedDetailTree();
      if (detail && detail->isVisible()) detail->BtnClose->click();
    });
    closeDetail.start(50);
    // The saved files are not opened, nor one of them picked to be.
    setDesktopFileHooks([](const std::string&) {},
                        [](const std::string&, const std::string&) { return std::string(); });
  }
  void TearDown() override {
    closeDetail.stop();
    setDesktopFileHooks(nullptr, nullptr);
    EditingWindow::TearDown();
  }

  void load(const fs::path& folder, const std::string& first, const QString& mask, int files) {
    if (std::string why = installDecoder(root, install, folder, first); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
    start(runWithQvcmd);
    ASSERT_EQ(loadThroughDialog(session, *main, folder, mask), files);
    ASSERT_EQ(session.values.LoadedFileCount, files) << messageText();
    ASSERT_TRUE(waitFor([&] { return treeNode("callEventDetails") != nullptr; }));
  }
  // The file's call events as the tool's pages hold them: one ROW each.
  int pageRows(const std::string& file) {
    int rows = 0;
    for (int split = 1; fs::exists(workspace() / (file + "_CED_" + std::to_string(split) + ".xml"));
         ++split) {
      const std::string page =
          readFile(workspace() / (file + "_CED_" + std::to_string(split) + ".xml"));
      for (size_t at = page.find("<ROW "); at != std::string::npos; at = page.find("<ROW ", at + 1))
        ++rows;
    }
    return rows;
  }
  // The file's call-event list shown from its tree.
  void showCallEvents() {
    QTreeWidgetItem* events = treeNode("callEventDetails");
    ASSERT_NE(events, nullptr);
    clickNode(events);
    ASSERT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  }
  int column(const QString& title) {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title) return c;
    return -1;
  }
  // What the grid shows of call event `cedId` in a column; "(no row)" when it has no such row.
  std::string shown(int cedId, const QString& title) {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    const int id = column("cedId"), c = column(title);
    for (int r = 0; id >= 0 && c >= 0 && r < grid->rowCount(); ++r)
      if (grid->item(r, id) && grid->item(r, id)->text() == QString::number(cedId))
        return grid->item(r, c) ? grid->item(r, c)->text().toStdString() : std::string();
    return "(no row)";
  }
  // The search wizard from the toolbar: `field` equal to `from` replaced by
  // `to` in the call events of `kind` of every file; the validation that
  // follows awaited.
  void replaceInCallEvents(const QString& field, const QString& from, const QString& to,
                           QCheckBox* TFSearchWizard::*kind) {
    bool shownWizard = false;
    QTimer::singleShot(0, [&] {
      TFSearchWizard* w = searchWizard();
      if (!w || !w->isVisible()) return;
      shownWizard = true;
      w->CbSearchField->setCurrentText(field);
      emit w->CbSearchField->lineEdit()->editingFinished();
      w->CbReplaceOper->setCurrentText("EQUAL");
      w->EdSearchOperand1->setText(from);
      w->LbEdReplaceNewVal->setText(to);
      w->BtnNext->click();
      (w->*kind)->click();
      w->RBSearchInAllFiles->click();
      w->BtnRun->click();
      processEventsUntil([&] { return w->activePage() == TFSearchWizard::ResultPage; });
      if (w->isVisible()) w->Button1->click();
    });
    control<QAction>(*main, "BtnSearch")->trigger();
    ASSERT_TRUE(shownWizard);
    ASSERT_TRUE(validated()) << messageText();
  }
  // The grid's current call event.
  std::string currentEvent() {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    const int c = column("cedId");
    QTableWidgetItem* item = c < 0 ? nullptr : grid->item(grid->currentRow(), c);
    return item ? item->text().toStdString() : std::string("(no row)");
  }
  // The detail window of the grid's current row, by a double click on it;
  // a double click there on `field` opens the node value dialog, where
  // `steps` run; then the validation that follows is awaited with the detail
  // window open, which the user then closes. Answers the value the dialog
  // showed as current ("(no field)" when the window has none).
  QString editInDetailWindow(const QString& field, const std::function<void(TFNodeModif&)>& steps) {
    closeDetail.stop();  // the detail window is driven here
    QString current = "(no detail window)";
    QTimer::singleShot(0, [&] {
      TFCEDDetailTree* detail = cedDetailTree();
      if (!detail || !detail->isVisible()) return;
      current = "(no field)";
      QTreeWidgetItem* node = nullptr;
      for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
        if (!node && nodeName(item) == field) node = item;
      if (node) {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        detail->CEDTree->scrollToItem(node);
        QApplication::processEvents();
        const QRect rect = detail->CEDTree->visualItemRect(node);
        QTimer::singleShot(0, [&] {
          auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
          if (!dialog || !dialog->isVisible()) return;
          current = dialog->EdCurrVal->text();
          steps(*dialog);
          if (dialog->isVisible()) dialog->BtnClose->click();
        });
        doubleClick(detail->CEDTree->viewport(), QPoint(rect.left() + 6, rect.center().y()));
        // The user reads the change in the detail window, then closes it.
        validatedWithDetailOpen = validated() && detail->isVisible();
      }
      if (detail->isVisible()) detail->BtnClose->click();
    });
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    doubleClick(grid->viewport(),
                grid->visualItemRect(grid->item(std::max(0, grid->currentRow()), 1)).center());
    closeDetail.start(50);
    return current;
  }
  bool validatedWithDetailOpen = false;
  void press(QAction* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->trigger();
    ASSERT_TRUE(waitFor([this] { return !main->undoRedoPass; }));
  }
  // "Save as" in TEXT (or `format`) of every loaded file into `out`.
  void saveAsText() { saveAs("TEXT"); }
  void saveAs(const QString& format) {
    bool saved = false;

    QTimer::singleShot(0, [&] {
      TFExportFile* dialog = exportFileDialog();
      if (!dialog || !dialog->isVisible()) return;
      dialog->CBFormat->setCurrentText(format);
      // Every loaded file, modified or not.
      if (dialog->CkBoxShowModifiedOnly->isChecked()) dialog->CkBoxShowModifiedOnly->click();
      dialog->JvEdExportTo->setText(QString::fromStdString(out.string()));
      answer = QMessageBox::Yes;  // the folder may hold an earlier export
      dialog->BtnSaveAll->click();
      saved = true;
      if (dialog->isVisible()) dialog->BtnClose->click();
    });
    control<QAction>(*main, "MSaveAs")->trigger();
    ASSERT_TRUE(saved);
  }
  // The call-event lines of a text export (the lines after the two heads).
  std::vector<std::string> exportedEvents(const std::string& file) {
    std::vector<std::string> lines;
    std::stringstream text(readFile(out / (file + ".txt")));
    std::string line;
    for (int n = 0; std::getline(text, line); ++n)
      if (n >= 2) lines.push_back(line);
    return lines;
  }
};

}  // namespace

// Two files with wide values: every event reaches the grid and the text
// export after the load and after a replace over both files (the second
// never shown before it), and the grid follows the file through undo and redo.
TEST_F(CallEventRoad, WideValuesKeepEveryEventThroughReplaceUndoAndRedo) {
  for (int f = 0; f < 2; ++f)
    ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, batchWithWideValues("0000" + std::to_string(f + 1)),
                             root / "gen.xer", in / kWideFiles[f]));
  load(in, kWideFiles[0], "CD*", 2);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_EQ(pageRows(kWideFiles[0]), 5);
  showCallEvents();
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "5");
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 5) << "after the load";
  EXPECT_EQ(shown(3, "calledNumber"), kWideNumber);
  EXPECT_EQ(shown(5, "totalCallEventDuration"), "34");

  // The last event's duration, in both files: the hit is shown in its event.
  replaceInCallEvents("totalCallEventDuration", "34", "77", &TFSearchWizard::CBoxTAPMOC);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 2), 1);
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 5) << "after the replace";
  EXPECT_EQ(shown(5, "totalCallEventDuration"), "77");
  EXPECT_EQ(shown(1, "totalCallEventDuration"), "30");
  saveAsText();
  for (const std::string& file : kWideFiles) {
    const std::vector<std::string> events = exportedEvents(file);
    ASSERT_EQ(events.size(), 5u) << file;
    EXPECT_NE(events[2].find(kWideNumber), std::string::npos) << events[2];
    EXPECT_NE(events[4].find("| 77 |"), std::string::npos) << file << ": " << events[4];
  }

  press(control<QAction>(*main, "BtnUndo"));
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), pageRows(kWideFiles[0]))
      << "after undo";
  EXPECT_EQ(shown(5, "totalCallEventDuration"), "34");
  press(control<QAction>(*main, "BtnRedo"));
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), pageRows(kWideFiles[0]))
      << "after redo";
  EXPECT_EQ(shown(5, "totalCallEventDuration"), "77");
  EXPECT_EQ(shown(3, "calledNumber"), kWideNumber);
}

// Durations past 2^31, past 2^53 (the widest integer a spreadsheet number
// holds exactly) and past 2^63 (which the file's XER gives as its contents
// octets): the grid, the text export and the spreadsheet show each whole.
TEST_F(CallEventRoad, DurationsPast32And64BitsShownAndExportedWhole) {
  std::string xer = transferBatchXer(3);
  const std::string durations[] = {"2147483648", "9007199254740993",
                                   "00:80:00:00:00:00:00:00:00"};  // 2^31, 2^53 + 1, 2^63
  size_t at = 0;
  for (const std::string& duration : durations) {
    const std::string open = "<totalCallEventDuration>";
    at = xer.find(open, at) + open.size();
    xer.replace(at, xer.find('<', at) - at, duration);
  }
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, xer, root / "gen.xer", in / kWideFiles[0]));
  load(in, kWideFiles[0], "CD*", 1);
  if (IsSkipped() || HasFatalFailure()) return;
  showCallEvents();
  EXPECT_EQ(shown(1, "totalCallEventDuration"), "2147483648");
  EXPECT_EQ(shown(2, "totalCallEventDuration"), "9007199254740993");
  EXPECT_EQ(shown(3, "totalCallEventDuration"), "9223372036854775808");

  saveAsText();
  const std::vector<std::string> events = exportedEvents(kWideFiles[0]);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[0].find("| 2147483648 |"), std::string::npos) << events[0];
  EXPECT_NE(events[1].find("| 9007199254740993 |"), std::string::npos) << events[1];
  EXPECT_NE(events[2].find("| 9223372036854775808 |"), std::string::npos) << events[2];

  saveAs("EXCEL");
  if (std::string(QV_PYTHON3).empty() ||
      qv::spawnWait({QV_PYTHON3, "-c", "import openpyxl"}, (root / "py.txt").string()) != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup)";
  writeFile(root / "read.py",
            "import sys, openpyxl\nrows = list(openpyxl.load_workbook(sys.argv[1]).active"
            ".iter_rows(values_only=True))\nc = rows[0].index('totalCallEventDuration')\n"
            "for row in rows[1:]:\n    print(repr(row[c]))\n");
  ASSERT_EQ(qv::spawnWait({QV_PYTHON3, (root / "read.py").string(),
                           (out / (kWideFiles[0] + ".xlsx")).string()},
                          (root / "cells.txt").string()),
            0)
      << readFile(root / "cells.txt");
  // A number up to 2^53, the digits beyond: no cell is rounded.
  EXPECT_EQ(readFile(root / "cells.txt"),
            "2147483648\n'9007199254740993'\n'9223372036854775808'\n");
}

// The public 3.12 sample, whose name holds a point: a replace in its third
// event leaves all four in the grid; undo brings the file and the grid back,
// redo the change.
TEST_F(CallEventRoad, PublicSampleFollowsReplaceUndoAndRedo) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "tap_3_12_valid.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public 3.12 sample in " << samples;
  load(samples, sample, "tap_3_12_valid.ber", 1);
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_EQ(pageRows(sample), 4);
  showCallEvents();
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 4) << "after the load";
  EXPECT_EQ(shown(3, "dataVolumeOutgoing"), "2200000000") << "past 2^31, as the file holds it";
  const fs::path split = workspace() / (sample + "_ced_split_1.xml");
  const std::string decoded = readFile(split);

  replaceInCallEvents("totalCallEventDuration", "500", "501", &TFSearchWizard::CBoxTAPGPRS);
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 4) << "after the replace";
  EXPECT_EQ(shown(3, "totalCallEventDuration"), "501");

  press(control<QAction>(*main, "BtnUndo"));
  EXPECT_TRUE(readFile(split) == decoded) << "undo gives the file back";
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 4) << "after undo";
  EXPECT_EQ(shown(3, "totalCallEventDuration"), "500");
  press(control<QAction>(*main, "BtnRedo"));
  EXPECT_NE(readFile(split).find(">501<"), std::string::npos);
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 4) << "after redo";
  EXPECT_EQ(shown(3, "totalCallEventDuration"), "501");
}

// An edit in a file of more call events than a page holds, made in the
// detail window of an event far down the file: once the change is validated
// the grid shows that event still, on its page, not the file's first event.
TEST_F(CallEventRoad, EditFarDownALargeFileKeepsTheGridOnTheEvent) {
  const int events = UDMTAP::kCEDPageSize + 100;
  ASSERT_TRUE(
      xerToBerFile(QV_ASN1CONV, transferBatchXer(events), root / "gen.xer", in / kWideFiles[0]));
  load(in, kWideFiles[0], "CD*", 1);
  if (IsSkipped() || HasFatalFailure()) return;
  showCallEvents();
  const int target = events - 50;
  control<QLineEdit>(*main, "EdGoto")->setText(QString::number(target));
  QTest::keyClick(control<QLineEdit>(*main, "EdGoto"), Qt::Key_Return);
  ASSERT_TRUE(windowSettled(*main));
  ASSERT_EQ(currentEvent(), std::to_string(target));

  const QString shownValue = editInDetailWindow("totalCallEventDuration", [](TFNodeModif& d) {
    d.EdNewVal->setText("7");
    d.BtnSave->click();
  });
  ASSERT_EQ(shownValue, QString::number(30 + target - 1));
  ASSERT_TRUE(validatedWithDetailOpen) << messageText();
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  EXPECT_FALSE(grid->isHidden());
  EXPECT_EQ(currentEvent(), std::to_string(target));
  EXPECT_EQ(shown(target, "totalCallEventDuration"), "7");
}

// A value with a list of values, typed into the node value dialog as a user
// types it (Ctrl+A, then the value): a listed value is what is written, one
// the list lacks is refused with the list named, and nothing is written.
TEST_F(CallEventRoad, ValueTypedIntoAListIsWhatIsWritten) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "tap_3_12_valid.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public 3.12 sample in " << samples;
  load(samples, sample, "tap_3_12_valid.ber", 1);
  if (IsSkipped() || HasFatalFailure()) return;
  showCallEvents();
  const fs::path split = workspace() / (sample + "_ced_split_1.xml");
  ASSERT_NE(readFile(split).find(">D</chargedItem>"), std::string::npos);
  auto type = [](TFNodeModif& d, const char* value) {
    QLineEdit* typed = d.CbNewValue->lineEdit();
    ASSERT_NE(typed, nullptr) << "the list takes typing";
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typed, value);
    QTest::mouseClick(d.BtnSave, Qt::LeftButton);
  };
  std::vector<QString> refusals;
  bool stayedOpen = false;
  const QString shownValue = editInDetailWindow("chargedItem", [&](TFNodeModif& d) {
    ASSERT_TRUE(d.CbNewValue->isVisible()) << "chargedItem has a list of values";
    type(d, "Q");
    refusals = boxes;
    stayedOpen = d.isVisible();
    EXPECT_EQ(d.StatusPanel1->text(), "Value refused");
    boxes.clear();
    type(d, "X");
  });
  EXPECT_EQ(shownValue, "D");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refusals, std::vector<QString>{"The value is refused: chargedItem takes a value of its "
                                           "list (A C D E F L V W X): \"Q\" is none of them."});
  ASSERT_TRUE(validatedWithDetailOpen) << messageText();
  const std::string edited = readFile(split);
  EXPECT_NE(edited.find(">X</chargedItem>"), std::string::npos);
  EXPECT_EQ(edited.find(">Q</chargedItem>"), std::string::npos);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1) << "one change, the listed value";
}

// The count panel shows the file shown: switched to another file while a
// header field is selected, it shows that file's counts, not the last ones.
// Close All leaves nothing to undo or redo.
TEST_F(CallEventRoad, CountsFollowTheFileShownAndCloseAllLeavesNoUndo) {
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(3, "00001"), root / "gen.xer",
                           in / kWideFiles[0]));
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(5, "00002"), root / "gen.xer",
                           in / kWideFiles[1]));
  load(in, kWideFiles[0], "CD*", 2);
  if (IsSkipped() || HasFatalFailure()) return;
  auto showFile = [&](int index) {
    control<QComboBox>(*main, "cbLoadedFiles")->setCurrentIndex(index);
    main->cbLoadedFilesExit();
    EXPECT_TRUE(waitFor([&] {
      return control<QLineEdit>(*main, "EdFileID")->text() == QString::number(index + 1);
    }));
  };
  showFile(0);
  showCallEvents();
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "3");
  changeRecipient("CCCCC");  // a header field selected, and a change to undo
  ASSERT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());
  showFile(1);
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text().toStdString(), "5")
      << "the counts of the file shown";
  EXPECT_EQ(control<QLineEdit>(*main, "EdMOC")->text().toStdString(), "5");
  showFile(0);
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "3");

  press(control<QAction>(*main, "BtnUndo"));
  ASSERT_TRUE(control<QAction>(*main, "BtnRedo")->isEnabled());
  main->offerModifiedFilesForSaving = [] { return true; };
  control<QAction>(*main, "MCloseAll1")->trigger();
  ASSERT_TRUE(windowSettled(*main));
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  for (QAction* a : {control<QAction>(*main, "BtnUndo"), control<QAction>(*main, "MUndo"),
                     control<QAction>(*main, "BtnRedo"), control<QAction>(*main, "MRedo")})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// The error count above the error list counts the rows it lists: after the
// load, on a node chosen, after a change validated and after undo.
TEST_F(CallEventRoad, ErrorCountCountsTheErrorsListed) {
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(3), root / "gen.xer", in / kWideFiles[0]));
  load(in, kWideFiles[0], "CD*", 1);
  if (IsSkipped() || HasFatalFailure()) return;
  auto counted = [&] {
    return control<QLabel>(*main, "LbNodeErrorCount")->text().toStdString() + " / " +
           std::to_string(control<QTableWidget>(*main, "DBGridErrors")->rowCount()) + " listed";
  };
  auto expectCounted = [&](const char* when) {
    EXPECT_EQ(counted(),
              "Error Count : " +
                  std::to_string(control<QTableWidget>(*main, "DBGridErrors")->rowCount()) + " / " +
                  std::to_string(control<QTableWidget>(*main, "DBGridErrors")->rowCount()) +
                  " listed")
        << when;
  };
  ASSERT_GT(control<QTableWidget>(*main, "DBGridErrors")->rowCount(), 0)
      << "the generated batch has errors";
  expectCounted("after the load");
  clickNode(treeNode("batchControlInfo"));
  expectCounted("on a block");
  showCallEvents();
  expectCounted("on the call events");
  changeRecipient("CCCCC");
  expectCounted("after a change");
  clickNode(treeNode("batchControlInfo"));
  press(control<QAction>(*main, "BtnUndo"));
  expectCounted("after undo");
}
