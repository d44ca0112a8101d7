// Saving edits as a user does it, with the real tools run by qvcmd: the keys
// and toolbar buttons of the main window, the export dialog's own controls,
// and every written file decoded again and compared with what was edited.
// Leaving with an unsaved edit saves it where it came from; a save after an
// undo or a redo writes the version shown; the dialog follows the files
// loaded now; the audit block shows the file's own totals beside their
// recalculation; a save that does not recalculate writes the file's totals.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/desktop_files.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/edit_fixture.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"
#include "workbench/wizards/exportfile.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::string kSavedFile = "CDAAAAABBBBB00001";

// What the export dialog showed when it opened.
struct DialogShown {
  bool shown = false;
  QString format, fileType, version, folder;
  QStringList files;
  bool recalculate = false;
};

struct SaveRoad : EditingWindow {
  std::vector<std::string> opened;  // files handed to the desktop

  void SetUp() override {
    EditingWindow::SetUp();
    setDesktopFileHooks([this](const std::string& path) { opened.push_back(path); },
                        [](const std::string&, const std::string&) { return std::string(); });
  }
  void TearDown() override {
    EditingWindow::TearDown();
    setDesktopFileHooks({}, {});
  }

  // A generated 3.12 batch of `events` call events in `in`, loaded through
  // the dialog by the real tool.
  void loadGenerated(int events) {
    ASSERT_TRUE(
        xerToBerFile(QV_ASN1CONV, transferBatchXer(events), root / "gen.xer", in / kSavedFile));
    if (std::string why = installDecoder(root, install, in, kSavedFile); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
    start(runWithQvcmd);
    ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
    ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
    ASSERT_TRUE(waitFor([&] { return treeNode("recipient", "batchControlInfo") != nullptr; }));
    if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
  }

  // The user's answers: a question whose text holds a key gets its button, any other OK.
  void answerBoxes(std::vector<std::pair<QString, QMessageBox::StandardButton>> rules) {
    setMessageBoxFn(
        [this, rules](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
          boxes.push_back(text);
          for (const auto& [key, button] : rules)
            if (text.contains(key)) return button;
          return QMessageBox::Ok;
        });
  }

  // Whenever the export dialog shows, `act` runs on it once; what it showed
  // on opening is kept in `shown`.
  std::unique_ptr<QTimer> onDialog(DialogShown& shown, std::function<void(TFExportFile&)> act) {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [&shown, act, timer = poll.get()] {
      TFExportFile* dialog = exportFileDialog();
      if (!dialog || !dialog->isVisible()) return;
      timer->stop();
      shown.shown = true;
      shown.format = dialog->CBFormat->currentText();
      shown.fileType = dialog->cbToFileType->currentText();
      shown.version = dialog->cbToVersion->currentText();
      shown.folder = dialog->JvEdExportTo->text();
      shown.recalculate = dialog->CBoxRecalAuditCtrl->isChecked();
      shown.files.clear();
      for (int i = 0; i < dialog->LbFilesToExport->count(); ++i)
        shown.files << dialog->LbFilesToExport->item(i)->text();
      act(*dialog);
    });
    poll->start(20);
    return poll;
  }
  // The dialog's Save All pressed with the mouse; the dialog closed when
  // the save leaves it open.
  static void saveAllInto(TFExportFile& dialog, const fs::path& folder,
                          const QString& format = "BER") {
    if (dialog.CBFormat->currentText() != format) dialog.CBFormat->setCurrentText(format);
    dialog.JvEdExportTo->setText(QString::fromStdString(folder.string()));
    QTest::mouseClick(dialog.BtnSaveAll, Qt::LeftButton);
    if (dialog.isVisible()) QTest::mouseClick(dialog.BtnClose, Qt::LeftButton);
  }

  // A check box clicked on its box (the widget may be wider than its text).
  static void clickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // A key pressed in the window once it is the active one.
  void press(const QKeySequence& key) {
    main->activateWindow();
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == main.get(); }));
    control<QTreeWidget>(*main, "BERFileTree")->setFocus();
    QTest::keySequence(control<QTreeWidget>(*main, "BERFileTree"), key);
  }
  // A toolbar button clicked with the mouse.
  void clickToolbar(QAction* action) {
    auto* bar = main->findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    QWidget* button = bar->widgetForAction(action);
    ASSERT_NE(button, nullptr) << action->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << action->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Undo or redo from the toolbar, to the end of its pass.
  void undoRedo(QAction* action) {
    clickToolbar(action);
    ASSERT_TRUE(waitFor([this] { return !main->undoRedoPass && runEnded(); }));
  }

  // A saved BER file printed as XER by `converter`.
  std::string savedXer(const fs::path& saved, const char* converter = QV_ASN1CONV) {
    const fs::path xer = root / "saved.xer";
    EXPECT_EQ(qv::spawnWait({converter, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                            xer.string()),
              0)
        << readFile(xer);
    return readFile(xer);
  }
  static bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

}  // namespace

// File > Exit with an unsaved edit, Save in the question: after an earlier
// spreadsheet export elsewhere, the dialog proposes the file's own format,
// kind, release and folder; Save All writes the BER there, and the
// workbench ends. The spreadsheet saved no edit: the question came.
TEST_F(SaveRoad, ExitWithAnUnsavedEditSavesTheBerWhereItCameFromAndEnds) {
  loadGenerated(3);
  if (IsSkipped() || HasFatalFailure()) return;
  changeRecipient("CCCCC");

  // An earlier export as a spreadsheet into another folder.
  DialogShown exported;
  {
    const auto act = onDialog(exported, [this](TFExportFile& d) { saveAllInto(d, out, "EXCEL"); });
    control<QAction>(*main, "MSaveAs")->trigger();
  }
  ASSERT_TRUE(exported.shown);
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1})
      << "a spreadsheet of the events does not save the file";

  answerBoxes({{"unsaved changes", QMessageBox::Save}, {"not empty", QMessageBox::Yes}});
  boxes.clear();
  DialogShown shown;
  const auto act =
      onDialog(shown, [this](TFExportFile& d) { QTest::mouseClick(d.BtnSaveAll, Qt::LeftButton); });
  press(control<QAction>(*main, "MExit")->shortcut());
  ASSERT_TRUE(waitFor([this] { return !main->isVisible(); })) << messageText();
  ASSERT_TRUE(shown.shown) << messageText();
  EXPECT_EQ(shown.format, "BER");
  EXPECT_EQ(shown.fileType, "TAP");
  EXPECT_EQ(shown.version, "3.12");
  EXPECT_EQ(shown.folder.toStdString(), in.string());
  EXPECT_EQ(shown.files, QStringList{QString::fromStdString(kSavedFile)});
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.front().contains("unsaved changes")) << boxes.front().toStdString();

  // The file where it came from is the edited one, whole.
  const std::string text = savedXer(in / kSavedFile);
  EXPECT_TRUE(holds(text, "<recipient>" + hexPairs("CCCCC") + "</recipient>")) << text;
  EXPECT_EQ(count(text, "<mobileOriginatedCall>"), 3) << text;
}

// Save, then Undo: the version shown differs from the one saved, and Ctrl+S
// offers it again; Save writes it. Redo brings the saved version back, and
// its save writes that one.
TEST_F(SaveRoad, UndoAndRedoAfterASaveOfferTheFileAgain) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  changeRecipient("CCCCC");
  answerBoxes({{"not empty", QMessageBox::Yes}});

  struct Step {
    const char* after;
    QAction* button;     // the toolbar button pressed before the save, if any
    const char* expect;  // the recipient the saved file holds
  } steps[] = {
      {"the edit", nullptr, "CCCCC"},
      {"undo", control<QAction>(*main, "BtnUndo"), "BBBBB"},
      {"redo", control<QAction>(*main, "BtnRedo"), "CCCCC"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    if (step.button) undoRedo(step.button);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(control<QAction>(*main, "MSave")->isEnabled());
    fs::remove_all(out / kSavedFile);
    DialogShown shown;
    {
      const auto act = onDialog(shown, [this](TFExportFile& d) { saveAllInto(d, out); });
      press(QKeySequence::Save);
      waitFor([&] { return shown.shown && !exportFileDialog()->isVisible(); });
    }
    ASSERT_TRUE(shown.shown) << "Ctrl+S opened no dialog";
    EXPECT_EQ(shown.files, QStringList{QString::fromStdString(kSavedFile)});
    ASSERT_TRUE(fs::exists(out / kSavedFile)) << messageText();
    EXPECT_TRUE(
        holds(savedXer(out / kSavedFile), "<recipient>" + hexPairs(step.expect) + "</recipient>"));
    EXPECT_TRUE(main->modifiedFileIds.empty());
  }
}

// A 3.10 file after an export elsewhere as a spreadsheet: Ctrl+S proposes
// its own kind, release, format and folder, and the saved file is 3.10 BER
// with the edit. Its XML export holds its call events.
TEST_F(SaveRoad, TheDialogFollowsTheFilesLoadedNowAndTheXmlHoldsTheEvents) {
  const std::string name = "CDDEUD1FRAF100001";
  const fs::path older = root / "older";
  fs::create_directories(older);
  ASSERT_EQ(
      qv::spawnWait({QV_GEN_TAP310, "40", (older / name).string()}, (root / "gen.txt").string()),
      0);
  if (std::string why = installDecoder(root, install, older, name, kTap310Tool); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, older, "CD*", false, "TAP", "3.10"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  ASSERT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.10") << messageText();
  ASSERT_TRUE(waitFor([&] { return treeNode("recipient", "batchControlInfo") != nullptr; }));
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
  changeRecipient("CCCCC");
  answerBoxes({{"not empty", QMessageBox::Yes}});
  DialogShown exported;
  {
    const auto act = onDialog(exported, [this](TFExportFile& d) { saveAllInto(d, out, "EXCEL"); });
    control<QAction>(*main, "MSaveAs")->trigger();
  }
  ASSERT_TRUE(exported.shown);

  DialogShown shown;
  {
    const auto act =
        onDialog(shown, [](TFExportFile& d) { QTest::mouseClick(d.BtnSaveAll, Qt::LeftButton); });
    press(QKeySequence::Save);
    waitFor([&] { return shown.shown && !exportFileDialog()->isVisible(); });
  }
  ASSERT_TRUE(shown.shown);
  EXPECT_EQ(shown.format, "BER");
  EXPECT_EQ(shown.fileType, "TAP");
  EXPECT_EQ(shown.version, "3.10");
  EXPECT_EQ(shown.folder.toStdString(), older.string());
  const std::string text = savedXer(older / name, QV_ASN1CONV310);
  EXPECT_TRUE(holds(text, "<recipient>" + hexPairs("CCCCC") + "</recipient>"))
      << text.substr(0, 2000);
  EXPECT_TRUE(holds(text, "<callEventDetailsCount>40</callEventDetailsCount>"));

  // Save as XML: the document with every call event in its list.
  const fs::path xmlFolder = root / "xml";
  fs::create_directories(xmlFolder);
  DialogShown asXml;
  {
    const auto act = onDialog(asXml, [&](TFExportFile& d) {
      if (d.CkBoxShowModifiedOnly->isChecked())
        clickBox(d.CkBoxShowModifiedOnly);  // all loaded files
      saveAllInto(d, xmlFolder, "XML");
    });
    control<QAction>(*main, "MSaveAs")->trigger();
  }
  ASSERT_TRUE(asXml.shown);
  const std::string xml = readFile(xmlFolder / (name + ".xml"));
  ASSERT_FALSE(xml.empty()) << messageText();
  const size_t list = xml.find("<callEventDetails");
  ASSERT_NE(list, std::string::npos);
  // Each call event carries the number of the split file it came from.
  const int events = count(xml.substr(list), " splitid=\"");
  EXPECT_EQ(events, 40) << xml.substr(list, 3000);
}

// The public 3.12 sample states a total charge of 2300 where its events sum
// to 71200: the tree shows the file's 2300 with its fatal error, the audit
// table holds both. A save without recalculation writes the file's own
// totals and stamps; with it, the recalculated ones. An event's offset code
// that utcTimeOffsetInfo does not list makes the recalculating save refuse
// the file, naming the code, rather than write an empty offset.
TEST_F(SaveRoad, AuditTotalsShowTheFilesOwnValueAndTheUntickedSaveKeepsThem) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "tap_3_12_valid.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public 3.12 sample in " << samples;
  fs::copy_file(samples / sample, in / sample);
  if (std::string why = installDecoder(root, install, in, sample); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "*.ber"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  ASSERT_TRUE(waitFor([&] { return treeNode("totalCharge", "auditControlInfo") != nullptr; }));
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();

  QTreeWidgetItem* total = treeNode("totalCharge", "auditControlInfo");
  EXPECT_EQ(total->text(0).section(':', 1).section('(', 0, 0).trimmed(), "2300");
  clickNode(treeNode("auditControlInfo"));
  QStringList errors;
  for (int r = 0; r < control<QTableWidget>(*main, "DBGridErrors")->rowCount(); ++r)
    for (int c = 0; c < control<QTableWidget>(*main, "DBGridErrors")->columnCount(); ++c)
      if (control<QTableWidget>(*main, "DBGridErrors")->item(r, c))
        errors << control<QTableWidget>(*main, "DBGridErrors")->item(r, c)->text();
  EXPECT_TRUE(errors.join("|").contains("totalCharge")) << errors.join("|").toStdString();
  EXPECT_TRUE(errors.join("|").contains("Fatal Error 100")) << errors.join("|").toStdString();
  qv::ClientDataSet& audit = session.DMTAP->AuditRecalculated;
  ASSERT_TRUE(audit.locate("Field", {"totalCharge"})) << "the audit table holds the total";
  EXPECT_EQ(audit.fieldByName("FoundValue").asString(), "2300");
  EXPECT_EQ(audit.fieldByName("Recalculated").asString(), "71200");

  // Save as, all loaded files, BER, with and without recalculation.
  answerBoxes({{"not empty", QMessageBox::Yes}});
  auto saveAs = [&](const fs::path& folder, bool recalculate) {
    fs::create_directories(folder);
    DialogShown shown;
    const auto act = onDialog(shown, [&](TFExportFile& d) {
      if (d.CkBoxShowModifiedOnly->isChecked()) clickBox(d.CkBoxShowModifiedOnly);
      if (d.CBoxRecalAuditCtrl->isChecked() != recalculate) clickBox(d.CBoxRecalAuditCtrl);
      saveAllInto(d, folder);
    });
    control<QAction>(*main, "MSaveAs")->trigger();
    EXPECT_TRUE(shown.shown);
    EXPECT_TRUE(shown.recalculate) << "the box starts as the preference says";
  };
  saveAs(root / "kept", false);
  const std::string kept = savedXer(root / "kept" / sample);
  EXPECT_TRUE(fs::exists(root / "kept" / sample))
      << messageText() << " boxes: " << (boxes.empty() ? "" : boxes.back().toStdString());
  EXPECT_TRUE(holds(kept, "<totalCharge>2300</totalCharge>")) << kept;
  EXPECT_TRUE(holds(kept, "<callEventDetailsCount>4</callEventDetailsCount>")) << kept;
  EXPECT_TRUE(holds(kept, "<localTimeStamp>" + hexPairs("20050404162453") + "</localTimeStamp>"))
      << kept;
  saveAs(root / "recalculated", true);
  const std::string recalculated = savedXer(root / "recalculated" / sample);
  EXPECT_TRUE(holds(recalculated, "<totalCharge>71200</totalCharge>")) << recalculated;
  EXPECT_TRUE(
      holds(recalculated, "<localTimeStamp>" + hexPairs("20140301140342") + "</localTimeStamp>"));
  EXPECT_TRUE(holds(recalculated, "<utcTimeOffset>" + hexPairs("+0200") + "</utcTimeOffset>"));

  // The earliest event's offset code changed to one the batch does not list.
  clickNode(treeNode("callEventDetails"));
  QString detailError;
  QTimer::singleShot(0, [&] {
    TFCEDDetailTree* detail = cedDetailTree();
    if (!detail || !detail->isVisible()) {
      detailError = "no detail window";
      return;
    }
    QTreeWidgetItem* code = nullptr;
    for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
      if (nodeName(item) == "utcTimeOffsetCode" && !code) code = item;
    if (!code) {
      detailError = "no offset code in the detail tree";
      detail->BtnClose->click();
      return;
    }
    for (QTreeWidgetItem* up = code->parent(); up; up = up->parent()) up->setExpanded(true);
    detail->CEDTree->scrollToItem(code);
    QApplication::processEvents();
    const QRect rect = detail->CEDTree->visualItemRect(code);
    editInDialog(
        [&] {
          doubleClick(detail->CEDTree->viewport(), QPoint(rect.left() + 6, rect.center().y()));
        },
        "7");
    if (detail->isVisible()) detail->BtnClose->click();
  });
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  ASSERT_GT(grid->rowCount(), 0);
  doubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 1)).center());
  ASSERT_TRUE(detailError.isEmpty()) << detailError.toStdString();
  ASSERT_TRUE(validated()) << messageText();
  ASSERT_EQ(main->modifiedFileIds, std::vector<int>{1});

  const fs::path refused = root / "refused";
  fs::create_directories(refused);
  boxes.clear();
  DialogShown shown;
  {
    const auto act = onDialog(shown, [&](TFExportFile& d) { saveAllInto(d, refused); });
    press(QKeySequence::Save);
    waitFor([&] { return shown.shown && !exportFileDialog()->isVisible(); });
  }
  ASSERT_TRUE(shown.shown);
  EXPECT_FALSE(fs::exists(refused / sample)) << "no file with an empty offset";
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(boxes.back().contains("utcTimeOffsetCode 7")) << boxes.back().toStdString();
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1}) << "the edit stays unsaved";
}
