// The editing road as a user walks it, with the real tools run by qvcmd:
// a generated TAP 3.12 file loaded through the load dialog, its tree, grid
// and errors browsed, one value changed through the node value dialog, the
// validation run that follows awaited, the change undone and redone, the file
// saved as BER through the export dialog, and the saved BER decoded again.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/edit_fixture.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"
#include "workbench/widgets/helpwindow.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/preferences.hpp"
#include "workbench/wizards/searchwizard.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::string kFile = "CDAAAAABBBBB00001";

struct EditRoad : EditingWindow {
  // A generated batch of `events` call events, loaded through the dialog by
  // the real tool.
  void loadGenerated(int events) {
    ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(events), root / "gen.xer", in / kFile));
    if (std::string why = installDecoder(root, install, in, kFile); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
    start(runWithQvcmd);
    auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
    ASSERT_TRUE(load && load->isVisible());  // a fresh start opens the dialog
    ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
    ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
    // The drawing thread draws the tree after the file counts as loaded.
    ASSERT_TRUE(waitFor([&] { return treeNode("recipient", "batchControlInfo") != nullptr; }))
        << "the tree of the loaded file is not drawn";
  }

  // The value the field list shows for a field.
  QString listedValue(const QString& field) {
    const int row = fieldListRow(field);
    QTableWidget* grid = control<QTableWidget>(*main, "ListValueDBGrid");
    for (int c = 0; row >= 0 && c < grid->columnCount(); ++c) {
      QTableWidgetItem* title = grid->horizontalHeaderItem(c);
      if (title && title->text() == "FieldValue")
        return grid->item(row, c) ? grid->item(row, c)->text() : "";
    }
    return "(not listed)";
  }

  // The value the tree shows for a field of the batch control block.
  QString shownValue(const QString& field) {
    QTreeWidgetItem* item = treeNode(field, "batchControlInfo");
    return item ? item->text(0).section(':', 1).section('(', 0, 0).trimmed() : QString("(no node)");
  }
  // The drawing thread redraws a little after the reload: the tree shows the value then.
  bool treeShows(const QString& field, const QString& value) {
    return waitFor([&] { return shownValue(field) == value; });
  }

  std::string decodedXml() {
    return readFile(fs::path(session.values.workspace) / (kFile + ".xml"));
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

  // The load dialog opened from the toolbar with its files listed, another
  // release chosen and Load All pressed.
  TFLoadFile* loadAllAs(const QString& release) {
    control<QAction>(*main, "BtnLoadFile")->trigger();
    auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
    if (!load || !load->isVisible()) return nullptr;
    load->CbVersion->setCurrentText(release);
    load->displayFileSelection("CD*");
    load->BtnLoadAll->click();
    EXPECT_TRUE(windowSettled(*main));
    return load;
  }

  // The export dialog, whenever it shows, saves every file as BER into `out`.
  std::unique_ptr<QTimer> saveWhenAsked() {
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [this, timer = poll.get()] {
      TFExportFile* dialog = exportFileDialog();
      if (!dialog || !dialog->isVisible()) return;
      timer->stop();
      dialog->CBFormat->setCurrentText("BER");
      dialog->JvEdExportTo->setText(QString::fromStdString(out.string()));
      dialog->BtnSaveAll->click();
    });
    poll->start(20);
    return poll;
  }

  // The undo or redo button, then the end of its pass.
  void press(QAction* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->trigger();
    ASSERT_TRUE(waitFor([this] { return !main->undoRedoPass; }));
  }
};

}  // namespace

TEST_F(EditRoad, ValueChangedUndoneRedoneAndSavedAsBer) {
  loadGenerated(3);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_TRUE(main->messages().contains("Data loading completed.")) << messageText();

  // Browse: the info panel, the tree, the call-event grid behind the event
  // list, the errors of a block.
  EXPECT_EQ(control<QLineEdit>(*main, "EdFileType")->text(), "TAP");
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.12");
  EXPECT_EQ(control<QLineEdit>(*main, "EdFileID")->text(), "1");
  ASSERT_GT(control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(), 0);
  EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->text(0),
            "DataInterChange");
  QTreeWidgetItem* events = treeNode("callEventDetails");
  ASSERT_NE(events, nullptr);
  clickNode(events);
  EXPECT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 3);
  // The generated batch has no network block and no time stamps: fatal errors.
  EXPECT_NE(control<QLineEdit>(*main, "LbEdFatal")->text(), "0");
  QTreeWidgetItem* batchControl = treeNode("batchControlInfo");
  ASSERT_NE(batchControl, nullptr);
  clickNode(batchControl);
  EXPECT_GT(control<QTableWidget>(*main, "DBGridErrors")->rowCount(), 0)
      << "the block's errors are listed";

  // A click on the field in the tree shows its structure's fields in the list.
  QTreeWidgetItem* recipient = treeNode("recipient", "batchControlInfo");
  ASSERT_NE(recipient, nullptr);
  clickNode(recipient);
  EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->currentItem(), recipient);
  EXPECT_FALSE(control<QTableWidget>(*main, "ListValueDBGrid")->isHidden());
  const int row = fieldListRow("recipient");
  ASSERT_GE(row, 0) << "the field list shows the clicked field";
  const std::string original = decodedXml();
  ASSERT_NE(original.find(">BBBBB<"), std::string::npos) << original.substr(0, 2000);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 0);

  // A double click on the field in the list opens the node value dialog: new value, Run.
  QTableWidget* list = control<QTableWidget>(*main, "ListValueDBGrid");
  const QPoint cell = list->visualItemRect(list->item(row, 1)).center();
  const auto shown = editInDialog([&] { doubleClick(list->viewport(), cell); }, "CCCCC");
  EXPECT_EQ(shown.first, "recipient");
  EXPECT_EQ(shown.second, "BBBBB");

  // The change is validated again by the tool and the file reloaded.
  ASSERT_TRUE(validated()) << messageText();
  const std::string edited = decodedXml();
  EXPECT_NE(edited.find(">CCCCC<"), std::string::npos);
  EXPECT_EQ(edited.find(">BBBBB<"), std::string::npos);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1) << "the change recorded a version";
  EXPECT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled());
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1});
  EXPECT_TRUE(treeShows("recipient", "CCCCC")) << shownValue("recipient").toStdString();

  press(control<QAction>(*main, "BtnUndo"));
  EXPECT_EQ(decodedXml(), original) << "undo restores the decoded XML byte for byte";
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 0);
  EXPECT_TRUE(treeShows("recipient", "BBBBB")) << shownValue("recipient").toStdString();
  EXPECT_TRUE(main->modifiedFileIds.empty());
  press(control<QAction>(*main, "BtnRedo"));
  EXPECT_EQ(decodedXml(), edited);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1);
  EXPECT_TRUE(treeShows("recipient", "CCCCC")) << shownValue("recipient").toStdString();

  // Saved means written: the BER file is there when the dialog reports it.
  EXPECT_EQ(saveThroughDialog(), 1);
  const fs::path saved = out / kFile;
  ASSERT_TRUE(fs::exists(saved) && fs::file_size(saved) > 0) << messageText();
  EXPECT_EQ(boxes, std::vector<QString>{"One file has been saved."});
  EXPECT_TRUE(main->messages().contains("One file has been saved.")) << messageText();
  EXPECT_TRUE(main->modifiedFileIds.empty()) << "nothing is left to save";
  EXPECT_NE(main->statusText(0), "Data decoding in progress...") << "the save's runs are over";

  // The saved BER decodes again, with the changed value and every call event in it.
  const fs::path xer = root / "saved.xer";
  ASSERT_EQ(qv::spawnWait({QV_ASN1CONV, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                          xer.string()),
            0)
      << readFile(xer);
  const std::string text = readFile(xer);
  EXPECT_NE(text.find("<recipient>" + hexPairs("CCCCC") + "</recipient>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<sender>" + hexPairs("AAAAA") + "</sender>"), std::string::npos) << text;
  int calls = 0;
  for (size_t at = text.find("<mobileOriginatedCall>"); at != std::string::npos;
       at = text.find("<mobileOriginatedCall>", at + 1))
    ++calls;
  EXPECT_EQ(calls, 3) << text;
}

// Values outside their element's type or width are refused by the node value
// dialog, naming the rule: nothing changes, no validation starts, and the
// dialog stays open for another value.
TEST_F(EditRoad, ValueOutsideItsTypeIsRefusedByTheDialog) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string original = decodedXml();
  struct Case {
    const char *field, *value, *message;
  } cases[] = {
      {"recipient", "ABCDEFGHIJKLM",
       "The value is refused: recipient is an AsciiString (Recipient, SIZE(5)), 5 characters: "
       "\"ABCDEFGHIJKLM\" has 13."},
      {"specificationVersionNumber", "abc",
       "The value is refused: specificationVersionNumber is an INTEGER "
       "(SpecificationVersionNumber): \"abc\" is not a "
       "whole number."},
  };
  for (const Case& c : cases) {
    QTreeWidgetItem* item = treeNode(c.field, "batchControlInfo");
    ASSERT_NE(item, nullptr) << c.field;
    clickNode(item);
    const QRect rect = control<QTreeWidget>(*main, "BERFileTree")->visualItemRect(item);
    boxes.clear();
    bool stayedOpen = false, runAgain = false;
    QString status;
    QTimer::singleShot(0, [&] {
      auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
      if (!dialog || !dialog->isVisible()) return;
      if (dialog->EdNewVal->isVisible()) dialog->EdNewVal->setText(c.value);
      else dialog->CbNewValue->setCurrentText(c.value);
      dialog->BtnSave->click();
      stayedOpen = dialog->isVisible();
      runAgain = dialog->BtnSave->isEnabled();
      status = dialog->StatusPanel1->text();
      QTest::keyClick(dialog, Qt::Key_Escape);  // Esc closes the dialog
    });
    doubleClick(control<QTreeWidget>(*main, "BERFileTree")->viewport(),
                QPoint(rect.left() + 6, rect.center().y()));
    EXPECT_EQ(boxes, std::vector<QString>{c.message}) << c.field;
    EXPECT_TRUE(stayedOpen) << c.field;
    EXPECT_TRUE(runAgain) << "Run stays offered for a value that fits";
    EXPECT_EQ(status, "Value refused");
    EXPECT_FALSE(dialogForm("TFNodeModif")->isVisible());
    EXPECT_FALSE(main->changeValidationRunning()) << "nothing to validate";
  }
  EXPECT_EQ(decodedXml(), original);
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 0);
  EXPECT_TRUE(main->modifiedFileIds.empty());
}

// A value the encoder refuses (no number where the release wants one, put in
// the file by a way other than the node value dialog): the tool writes
// nothing, and the workbench names the file and the element, does not say the
// file was saved, nor forget that it holds unsaved changes.
TEST_F(EditRoad, FileTheToolCannotEncodeStaysUnsavedAndTheElementIsNamed) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  // The value as a change that bypassed the dialog leaves it, in the open
  // document and in its working file, recorded as a version.
  qv::XmlDocumentPtr doc = UShared::fileDocument(session, 1);
  ASSERT_TRUE(doc);
  qv::XmlNode version = doc->documentElement().findNode("specificationVersionNumber");
  ASSERT_FALSE(version.isNull());
  version.setText("three");
  UShared::addFileVersion(session, "VALIDATE", "UPDATE", 1, kFile);
  // Refresh validates the open document again and reloads it.
  control<QAction>(*main, "BtnReloadFile")->trigger();
  ASSERT_TRUE(validated()) << messageText();
  ASSERT_NE(decodedXml().find(">three<"), std::string::npos);
  ASSERT_EQ(main->modifiedFileIds, std::vector<int>{1});

  EXPECT_EQ(saveThroughDialog(), 1);
  EXPECT_FALSE(fs::exists(out / kFile));
  EXPECT_TRUE(main->messages().contains("Export operation has failed !")) << messageText();
  // The message list gives the cause beside that line.
  const QStringList causes =
      main->messages().filter(QString::fromStdString(kFile + " not saved: element "));
  ASSERT_EQ(causes.size(), 1) << messageText();
  EXPECT_TRUE(causes.front().contains("specificationVersionNumber"))
      << causes.front().toStdString();
  EXPECT_FALSE(main->messages().contains("One file has been saved.")) << messageText();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string box = boxes.front().toStdString();
  EXPECT_EQ(box.rfind("The codec tool wrote no BER file for:\n" + kFile + ": element ", 0), 0u)
      << box;
  EXPECT_NE(box.find("specificationVersionNumber"), std::string::npos) << box;
  EXPECT_NE(box.find("three"), std::string::npos) << box;
  EXPECT_NE(box.find("\nThese files keep their unsaved changes."), std::string::npos) << box;
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1})
      << "closing still offers the file for saving";
}

// A click on a field of the call-event detail window shows the event's
// errors on that field's first error, and from their first when the field
// has none. The first event of the batch has two errors on the event itself
// (the root of the detail tree); the second is made the IMSI's here.
TEST_F(EditRoad, ClickInTheDetailWindowGoesToTheFieldsError) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  clickNode(treeNode("callEventDetails"));
  ASSERT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 2);
  struct Step {
    std::string what;
    int row;            // of the detail window's error grid
    std::string error;  // the error list's current row
  };
  std::vector<Step> steps;
  QTimer::singleShot(0, [&] {
    TFCEDDetailTree* detail = cedDetailTree();
    qv::ClientDataSet* errors = UShared::fileErrorDataset(session, 1);
    if (!detail || !detail->isVisible() || !errors || errors->recordCount() != 2) return;
    errors->last();
    errors->edit();
    errors->fieldByName("Field").setAsString("imsi");
    errors->fieldByName("FieldIndex").setAsInteger(0);
    errors->post();
    auto click = [&](const char* name) {
      QTreeWidgetItem* node = nullptr;
      for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
        if (!node && nodeName(item) == name) node = item;
      if (node) {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        detail->CEDTree->scrollToItem(node);
        QApplication::processEvents();
        const QRect rect = detail->CEDTree->visualItemRect(node);
        QTest::mouseClick(detail->CEDTree->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 6, rect.center().y()));
        QApplication::processEvents();
      }
      steps.push_back({name, node ? detail->DBGCEDIDError->currentRow() : -2,
                       errors->fieldByName("ErrorDesc").asString()});
    };
    for (const char* name : {"imsi", "totalCallEventDuration", "imsi", "mobileOriginatedCall"})
      click(name);
    detail->BtnClose->click();
  });
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  doubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 1)).center());
  const std::string first = "Severe Error 31 at callEventDetails.mobileOriginatedCall()";
  const std::string imsis = "Severe Error 32 at callEventDetails.mobileOriginatedCall()";
  const Step expected[] = {{"imsi", 1, imsis},
                           {"totalCallEventDuration", 0, first},
                           {"imsi", 1, imsis},
                           {"mobileOriginatedCall", 0, first}};
  ASSERT_EQ(steps.size(), std::size(expected))
      << "the detail window did not open on the event's two errors";
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].what, expected[i].what);
    EXPECT_EQ(steps[i].row, expected[i].row) << steps[i].what;
    EXPECT_NE(steps[i].error.find(expected[i].error), std::string::npos)
        << steps[i].what << ": " << steps[i].error;
  }
}

// A value inside a call event, changed from the call-event detail window:
// the change reaches the event's split file, undo and redo move it, and the
// saved BER carries it.
TEST_F(EditRoad, CallEventValueChangedInTheDetailWindowIsSaved) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  clickNode(treeNode("callEventDetails"));
  ASSERT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 2);
  const fs::path split = workspace() / (kFile + "_ced_split_1.xml");
  const std::string original = readFile(split);
  ASSERT_NE(original.find(">31<"), std::string::npos) << original;

  // A double click on the second event's row opens its detail window; a double
  // click on its duration there opens the node value dialog.
  QString shownName, shownValue, detailError;
  QTimer::singleShot(0, [&] {
    TFCEDDetailTree* detail = cedDetailTree();
    if (!detail || !detail->isVisible()) {
      detailError = "no detail window";
      return;
    }
    QTreeWidgetItem* duration = nullptr;
    for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
      if (nodeName(item) == "totalCallEventDuration") duration = item;
    if (!duration) {
      detailError = "no duration in the detail tree";
      detail->BtnClose->click();
      return;
    }
    for (QTreeWidgetItem* up = duration->parent(); up; up = up->parent()) up->setExpanded(true);
    detail->CEDTree->scrollToItem(duration);
    QApplication::processEvents();
    const QRect rect = detail->CEDTree->visualItemRect(duration);
    const auto shown = editInDialog(
        [&] {
          doubleClick(detail->CEDTree->viewport(), QPoint(rect.left() + 6, rect.center().y()));
        },
        "99");
    shownName = shown.first;
    shownValue = shown.second;
    if (detail->isVisible()) detail->BtnClose->click();
  });
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  doubleClick(grid->viewport(), grid->visualItemRect(grid->item(1, 1)).center());
  ASSERT_TRUE(detailError.isEmpty()) << detailError.toStdString();
  EXPECT_EQ(shownName, "totalCallEventDuration");
  EXPECT_EQ(shownValue, "31");

  ASSERT_TRUE(validated()) << messageText();
  // The grid of the call events still shows them all after the change.
  clickNode(treeNode("callEventDetails"));
  EXPECT_EQ(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 2);
  const std::string edited = readFile(split);
  EXPECT_NE(edited.find(">99<"), std::string::npos) << edited;
  EXPECT_EQ(edited.find(">31<"), std::string::npos) << edited;
  EXPECT_NE(edited.find(">30<"), std::string::npos) << "the other event keeps its duration";
  EXPECT_EQ(UShared::getFileCurrentVersion(session, 1), 1);

  press(control<QAction>(*main, "BtnUndo"));
  EXPECT_EQ(readFile(split), original) << "undo restores the split file byte for byte";
  press(control<QAction>(*main, "BtnRedo"));
  EXPECT_EQ(readFile(split), edited);

  EXPECT_EQ(saveThroughDialog(), 1);
  const fs::path saved = out / kFile;
  ASSERT_TRUE(fs::exists(saved)) << messageText();
  const fs::path xer = root / "saved.xer";
  ASSERT_EQ(qv::spawnWait({QV_ASN1CONV, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                          xer.string()),
            0);
  const std::string text = readFile(xer);
  EXPECT_NE(text.find("<totalCallEventDuration>99</totalCallEventDuration>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<totalCallEventDuration>30</totalCallEventDuration>"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("<totalCallEventDuration>31</totalCallEventDuration>"), std::string::npos)
      << text;
}

// Choosing another release in the load dialog closes the open files: with an
// unsaved edit it asks first. Cancel keeps the file and its edit; Discard
// closes it without saving.
TEST_F(EditRoad, ReleaseSwitchWithAnUnsavedEditCancelKeepsDiscardDrops) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  changeRecipient("CCCCC");
  const std::string workspaceBefore = session.values.workspace;
  const QString unsaved = "These files have unsaved changes:\n" + QString::fromStdString(kFile) +
                          "\nDo you want to save them before they are closed?";

  answerBoxes({{"unsaved changes", QMessageBox::Cancel}});
  boxes.clear();
  TFLoadFile* load = loadAllAs("3.11");
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(boxes.size(), 2u) << messageText();
  EXPECT_EQ(boxes[0],
            "TAP v3.12 files are currently opened.\nThe current version will be closed before "
            "loading the selected TAP v3.11  files ?");
  EXPECT_EQ(boxes[1], unsaved);
  EXPECT_EQ(session.values.LoadedFileCount, 1);
  EXPECT_EQ(session.values.workspace, workspaceBefore);
  EXPECT_NE(decodedXml().find(">CCCCC<"), std::string::npos);
  EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1});
  EXPECT_EQ(session.values.loadRelease, "3.12");
  EXPECT_EQ(main->statusText(1), "Data loading Canceled...");
  EXPECT_FALSE(load->LbWait->text().contains("Please wait")) << load->LbWait->text().toStdString();
  EXPECT_TRUE(load->isVisible()) << "the dialog waits for the next press";

  // Discard closes the file, and the same press goes on with the 3.11 files
  // of the folder: there are none, and the dialog says so.
  answerBoxes({{"unsaved changes", QMessageBox::Discard}});
  boxes.clear();
  load->BtnLoadAll->click();
  ASSERT_TRUE(windowSettled(*main));
  ASSERT_EQ(boxes.size(), 3u) << messageText();
  EXPECT_EQ(boxes[1], unsaved);
  EXPECT_EQ(boxes[2],
            QString::fromStdString("No file was loaded:\n" + kFile +
                                   " Invalid file version. Selected file version is 3.12. Expected "
                                   "version is 3.11 !"));
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_NE(session.values.workspace, workspaceBefore) << "a fresh session";
  EXPECT_FALSE(fs::exists(workspaceBefore));
  EXPECT_TRUE(main->modifiedFileIds.empty());
  EXPECT_EQ(session.values.loadRelease, "3.11");
  EXPECT_FALSE(load->LbWait->text().contains("Please wait")) << load->LbWait->text().toStdString();
  EXPECT_TRUE(fs::is_empty(out)) << "nothing was saved";
  load->reject();
}

// Save in that question saves the edited file before it is closed.
TEST_F(EditRoad, ReleaseSwitchWithAnUnsavedEditSaveSaves) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  changeRecipient("CCCCC");
  answerBoxes({{"unsaved changes", QMessageBox::Save}});
  const auto saver = saveWhenAsked();
  TFLoadFile* load = loadAllAs("3.11");
  ASSERT_NE(load, nullptr);
  const fs::path saved = out / kFile;
  ASSERT_TRUE(fs::exists(saved)) << messageText();
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_EQ(session.values.loadRelease, "3.11");
  const fs::path xer = root / "saved.xer";
  ASSERT_EQ(qv::spawnWait({QV_ASN1CONV, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                          xer.string()),
            0);
  EXPECT_NE(readFile(xer).find("<recipient>" + hexPairs("CCCCC") + "</recipient>"),
            std::string::npos);
  load->reject();
}

// Undo right after a change, while the validation run that follows it still
// runs, is refused with the reason in the status bar: the tool's outputs,
// written after the restore, would bring the change back on screen and in the
// file. Once the run has ended, Ctrl+Z undoes: the tree, the field list and the
// file show the old value again, and stay so; the standard redo keys redo.
TEST_F(EditRoad, UndoWaitsForTheValidationThenRestoresWhatTheWindowShows) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string original = decodedXml();
  // A file just decoded has nothing to undo or redo.
  for (QAction* a : {control<QAction>(*main, "BtnUndo"), control<QAction>(*main, "MUndo"),
                     control<QAction>(*main, "BtnRedo"), control<QAction>(*main, "MRedo")})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  QTreeWidgetItem* recipient = treeNode("recipient", "batchControlInfo");
  ASSERT_NE(recipient, nullptr);
  clickNode(recipient);
  const int row = fieldListRow("recipient");
  ASSERT_GE(row, 0);
  QTableWidget* list = control<QTableWidget>(*main, "ListValueDBGrid");
  const QPoint cell = list->visualItemRect(list->item(row, 1)).center();
  editInDialog([&] { doubleClick(list->viewport(), cell); }, "CCCCC");

  ASSERT_TRUE(main->changeValidationRunning()) << "the validation run follows the change";
  EXPECT_FALSE(control<QAction>(*main, "BtnUndo")->isEnabled());
  EXPECT_FALSE(control<QAction>(*main, "MUndo")->isEnabled());
  EXPECT_FALSE(control<QAction>(*main, "BtnRedo")->isEnabled());
  main->BtnUndoClick();
  EXPECT_FALSE(main->undoRedoPass);
  EXPECT_EQ(main->statusText(1),
            "Undo refused: the validation of the changed files is still running.");
  ASSERT_TRUE(validated()) << messageText();
  EXPECT_TRUE(control<QAction>(*main, "BtnUndo")->isEnabled())
      << "offered again once the run has ended";
  EXPECT_TRUE(control<QAction>(*main, "MUndo")->isEnabled());
  ASSERT_NE(decodedXml().find(">CCCCC<"), std::string::npos);
  EXPECT_TRUE(treeShows("recipient", "CCCCC")) << shownValue("recipient").toStdString();

  // The first start's question for an administrator account would take the keys.
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  control<QTreeWidget>(*main, "BERFileTree")->setFocus();
  QTest::keySequence(control<QTreeWidget>(*main, "BERFileTree"), QKeySequence(QKeySequence::Undo));
  ASSERT_TRUE(waitFor([this] { return main->undoRedoThread() && !main->undoRedoPass; }));
  EXPECT_TRUE(treeShows("recipient", "BBBBB")) << shownValue("recipient").toStdString();
  EXPECT_TRUE(waitFor([&] { return listedValue("recipient") == "BBBBB"; }))
      << listedValue("recipient").toStdString();
  // Nothing is left to run that could bring the change back.
  ASSERT_TRUE(waitFor([this] { return runEnded() && !main->undoRedoPass; }));
  EXPECT_EQ(decodedXml(), original);
  EXPECT_EQ(shownValue("recipient"), "BBBBB");
  EXPECT_TRUE(control<QAction>(*main, "BtnRedo")->isEnabled());

  // Redo answers both keys users know for it; Ctrl+Z undoes between them.
  const QKeySequence redoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                   QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (const QKeySequence& redo : redoKeys) {
    SCOPED_TRACE(redo.toString().toStdString());
    if (UShared::getFileCurrentVersion(session, 1) == 1) {
      QTest::keySequence(control<QTreeWidget>(*main, "BERFileTree"),
                         QKeySequence(QKeySequence::Undo));
      ASSERT_TRUE(waitFor([this] {
        return !main->undoRedoPass && UShared::getFileCurrentVersion(session, 1) == 0;
      }));
    }
    ASSERT_TRUE(control<QAction>(*main, "MRedo")->isEnabled());
    QTest::keySequence(control<QTreeWidget>(*main, "BERFileTree"), redo);
    ASSERT_TRUE(waitFor(
        [this] { return !main->undoRedoPass && UShared::getFileCurrentVersion(session, 1) == 1; }));
    EXPECT_NE(decodedXml().find(">CCCCC<"), std::string::npos);
    EXPECT_TRUE(treeShows("recipient", "CCCCC")) << shownValue("recipient").toStdString();
  }
}

// Moving the application data with an unsaved edit: Cancel at the question
// on the unsaved change keeps the window, its file, the edit and the data
// folder as they were, after Save and after Esc in the preferences; Discard
// lets the window close, and only then is the data folder emptied for its
// rebuild at the next start.
TEST_F(EditRoad, MovingTheDataWithAnUnsavedEditRemovesNothingUnlessTheWindowCloses) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  changeRecipient("CCCCC");
  const fs::path data = dataFolder();
  const std::string setup = readFile(data / "setup.xml");
  const fs::path workspaceBefore = workspace();
  for (const char* folder : {"db", "sample", "tmp"})
    ASSERT_TRUE(fs::exists(data / folder)) << folder;
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
  const QString moveQuestion =
      "The application data folder will be recreated !\rPlease confirm and resstart now.";

  // Help > Preferences, "Remote", then `leave`; the dialog is closed when it stays open.
  auto movePreferences = [&](const std::function<void(TFPreferences&)>& leave) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* prefs = dynamic_cast<TFPreferences*>(dialogForm("TFPreferences"));
      if (!prefs || !prefs->isVisible()) return;
      shown = true;
      // The shipped setup.xml names no location: the box shows none, and the
      // user picks "Remote" from its list.
      EXPECT_EQ(prefs->CBAppdataLocation->currentText(), "");
      prefs->CBAppdataLocation->setCurrentText("Remote");
      leave(*prefs);
    });
    control<QAction>(*main, "MPreferences")->trigger();
    return shown;
  };
  answerBoxes({{"unsaved changes", QMessageBox::Cancel}, {"will be recreated", QMessageBox::Yes}});
  struct Case {
    const char* way;
    std::function<void(TFPreferences&)> leave;
  } cancelled[] = {
      {"Save",
       [](TFPreferences& p) {
         QTest::mouseClick(p.BtnSaveOptions, Qt::LeftButton);
         if (p.isVisible()) QTest::keyClick(p.CBAppdataLocation, Qt::Key_Escape);
       }},
      {"Esc", [](TFPreferences& p) { QTest::keyClick(p.CBAppdataLocation, Qt::Key_Escape); }},
  };
  for (const Case& c : cancelled) {
    SCOPED_TRACE(c.way);
    boxes.clear();
    ASSERT_TRUE(movePreferences(c.leave));
    EXPECT_TRUE(std::find(boxes.begin(), boxes.end(), moveQuestion) != boxes.end())
        << messageText();
    EXPECT_TRUE(main->isVisible()) << "Cancel keeps the window open";
    for (const char* folder : {"db", "sample", "tmp"})
      EXPECT_TRUE(fs::exists(data / folder)) << folder;
    EXPECT_TRUE(fs::exists(workspaceBefore));
    EXPECT_NE(decodedXml().find(">CCCCC<"), std::string::npos) << "the edit is kept";
    EXPECT_EQ(main->modifiedFileIds, std::vector<int>{1});
    EXPECT_EQ(readFile(data / "setup.xml"), setup) << "the next start rebuilds nothing";
  }

  answerBoxes({{"unsaved changes", QMessageBox::Discard}, {"will be recreated", QMessageBox::Yes}});
  ASSERT_TRUE(movePreferences(
      [](TFPreferences& p) { QTest::keyClick(p.CBAppdataLocation, Qt::Key_Escape); }));
  EXPECT_FALSE(main->isVisible());
  for (const char* folder : {"db", "sample", "tmp"})
    EXPECT_FALSE(fs::exists(data / folder)) << folder;
  const std::string moved = readFile(data / "setup.xml");
  EXPECT_NE(moved.find("userAPILocation=\"Remote\""), std::string::npos) << moved;
  EXPECT_NE(moved.find(">Y<"), std::string::npos) << moved;
}

// A grid of more call events than one page holds: Ctrl+End reaches the
// file's last call event, Ctrl+Home its first.
TEST_F(EditRoad, CtrlEndAndCtrlHomeReachTheFilesLastAndFirstCallEvent) {
  const int events = UDMTAP::kCEDPageSize + 100;
  loadGenerated(events);
  if (IsSkipped() || HasFatalFailure()) return;
  clickNode(treeNode("callEventDetails"));
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  ASSERT_FALSE(grid->isHidden());
  ASSERT_LT(grid->rowCount(), events) << "the grid holds one page";
  auto currentEvent = [&] {
    const int row = grid->currentRow();
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->horizontalHeaderItem(c)->text() == "cedId" && grid->item(row, c))
        return grid->item(row, c)->text();
    return QString("(no row)");
  };
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(currentEvent(), QString::number(events));
  EXPECT_EQ(session.window.currentCEDID, events);
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(currentEvent(), "1");
  EXPECT_EQ(session.window.currentCEDID, 1);
}

// The counters and the status follow the files open: the validation run of
// a change opens no file, so a later load of a second file counts two of two
// and ends with it; once a run is over nothing says it is in progress.
TEST_F(EditRoad, CountersAndStatusFollowTheFilesOpen) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(control<QLineEdit>(*main, "EdLoadedFiles")->text(), "1/1");
  EXPECT_EQ(main->statusText(0), "Data loading completed.");
  changeRecipient("CCCCC");
  EXPECT_EQ(main->statusText(1), "Validation completed.");
  EXPECT_NE(main->statusText(0), "Data decoding in progress...");
  EXPECT_EQ(control<QLabel>(*main, "EdPleaseWait")->text(), "");

  const std::string second = "CDAAAAABBBBB00002";
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(3), root / "gen2.xer", in / second));
  // Load All: the open file is skipped, the second one decoded.
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 2);
  EXPECT_EQ(session.values.LoadedFileCount, 2) << messageText();
  EXPECT_EQ(control<QLineEdit>(*main, "EdLoadedFiles")->text(), "2/2");
  EXPECT_EQ(main->statusText(2), "2/2");
  EXPECT_EQ(main->statusText(0), "Data loading completed.");
  EXPECT_FALSE(main->messages().join("|").contains("could not be decoded")) << messageText();
  EXPECT_EQ(control<QLabel>(*main, "EdPleaseWait")->text(), "");
  auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->LbWait->text().contains("Please wait")) << load->LbWait->text().toStdString();
}

// A file whose release's codec tool is not installed never becomes ready:
// the end of the run names it with that cause.
TEST_F(EditRoad, FileThatNeverBecomesReadyIsNamedWithItsCause) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "tap_3_10_sample.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public TAP 3.10 sample in " << samples;
  ASSERT_FALSE(fs::exists(install / "bin" / "qv10r14"));
  setWaitFactor(0.2);
  start(runWithQvcmd);
  // The samples folder holds files of other releases too: the version filter lists this one.
  ASSERT_EQ(loadThroughDialog(session, *main, samples, "*.ber", true, "TAP", "3.10"), 1);
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_TRUE(main->messages().contains("1 file(s) could not be decoded !")) << messageText();
  EXPECT_TRUE(main->messages().contains(QString::fromStdString(
      sample + " could not be decoded: its codec tool qv10r14 is not installed.")))
      << messageText();
}

// A file its tool cannot decode (cut short after its header) never becomes
// ready: the end of the run names it, with the tool that ended without its
// outputs and what the file's own encoding shows.
TEST_F(EditRoad, FileItsToolCannotDecodeIsNamedWithTheTool) {
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(8), root / "gen.xer", in / kFile));
  if (std::string why = installDecoder(root, install, in, kFile); !why.empty()) GTEST_SKIP() << why;
  const std::string whole = readFile(in / kFile);
  ASSERT_GT(whole.size(), 200u);
  const size_t kept = whole.size() * 2 / 3;
  writeFile(in / kFile, whole.substr(0, kept));  // the release is still read from its header
  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 1);
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_TRUE(main->messages().contains("1 file(s) could not be decoded !")) << messageText();
  EXPECT_TRUE(main->messages().contains(
      QString::fromStdString(kFile +
                             " could not be decoded: qv12r15 ended without writing its outputs: it "
                             "is cut short: it holds " +
                             std::to_string(kept) + " bytes of the " +
                             std::to_string(whole.size()) + " its encoding announces.")))
      << messageText();
}

// F1 on a selected node opens the release's help at the node's own topic, the
// menu's help key the contents; a text too long for its grid column shows
// whole on hover.
TEST_F(EditRoad, HelpOnANodeAndLongTextsOnHover) {
  // The release's help page as the build lays it out, with its topics.
  const fs::path page = fs::path(QV_BUILD_DIR) / "Help" / "Help12R15.html";
  ASSERT_TRUE(fs::exists(page)) << page;
  fs::create_directories(install / "Help");
  fs::copy_file(page, install / "Help" / page.filename());
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
  QTreeWidgetItem* total = treeNode("totalCharge", "auditControlInfo");
  ASSERT_NE(total, nullptr);
  clickNode(total);
  control<QTreeWidget>(*main, "BERFileTree")->setFocus();
  QTest::keyClick(control<QTreeWidget>(*main, "BERFileTree"), Qt::Key_F1);
  ASSERT_NE(helpBrowser(), nullptr);
  std::string context, keyword;
  ASSERT_TRUE(UUtils::GetNodeHelpInfos(session, "totalCharge", context, keyword));
  EXPECT_EQ(helpBrowser()->source().fragment().toStdString(), "ctx-" + context)
      << helpBrowser()->source().toString().toStdString() << " " << session.results.HelpFilePath;
  EXPECT_TRUE(helpWindow()->isVisible());

  QTreeWidgetItem* batchControl = treeNode("batchControlInfo");
  ASSERT_NE(batchControl, nullptr);
  clickNode(batchControl);
  QTableWidget* errors = control<QTableWidget>(*main, "DBGridErrors");
  ASSERT_GT(errors->rowCount(), 0);
  for (int c = 0; c < errors->columnCount(); ++c) {
    QTableWidgetItem* cell = errors->item(0, c);
    if (cell && !cell->text().isEmpty()) {
      EXPECT_EQ(cell->toolTip(), cell->text());
    }
  }
  delete helpWindow();
}

// The standard keys, pressed in the window after an edit has been validated,
// reach their commands: Open the load dialog, Find the search wizard, Help
// the help window, Save the export dialog on the edited file, Quit the
// question about its unsaved change.
TEST_F(EditRoad, StandardKeysReachTheirCommands) {
  loadGenerated(2);
  if (IsSkipped() || HasFatalFailure()) return;
  QTreeWidgetItem* recipient = treeNode("recipient", "batchControlInfo");
  ASSERT_NE(recipient, nullptr);
  clickNode(recipient);
  const int row = fieldListRow("recipient");
  ASSERT_GE(row, 0);
  QTableWidget* list = control<QTableWidget>(*main, "ListValueDBGrid");
  const QPoint cell = list->visualItemRect(list->item(row, 1)).center();
  editInDialog([&] { doubleClick(list->viewport(), cell); }, "CCCCC");
  ASSERT_TRUE(validated()) << messageText();
  // The first start's question for an administrator account would take the keys.
  if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();

  // The key pressed in the window once it is the active one again; F1 on a
  // box with no help topic of its own, the others on the tree.
  auto press = [&](const QKeySequence& key) {
    main->activateWindow();
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == main.get(); }));
    QWidget* target = key == QKeySequence(QKeySequence::HelpContents)
                          ? static_cast<QWidget*>(control<QLineEdit>(*main, "EdFileID"))
                          : control<QTreeWidget>(*main, "BERFileTree");
    target->setFocus();
    QTest::keySequence(target, key);
  };
  // True when the window `shown` answers came up; it is closed once seen.
  auto brings = [&](const QKeySequence& key, const std::function<QWidget*()>& shown) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* window = shown();
      if (!window || !window->isVisible()) return;
      seen = true;
      poll.stop();
      if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
      else window->close();
    });
    poll.start(10);
    press(key);
    waitFor([&] { return seen; });
    return seen;
  };
  struct Case {
    const char* command;
    QAction* action;
    QKeySequence key;
    std::function<QWidget*()> shown;
  } cases[] = {
      {"Open", main->findChild<QAction*>("MLoad"), QKeySequence::Open,
       [] { return dialogForm("TFLoadFile"); }},
      {"Find", control<QAction>(*main, "BtnSearch"), QKeySequence::Find,
       [] { return static_cast<QWidget*>(searchWizard()); }},
      {"Help", control<QAction>(*main, "MHelpContents"), QKeySequence::HelpContents,
       [] { return static_cast<QWidget*>(helpWindow()); }},
      {"Save", control<QAction>(*main, "MSave"), QKeySequence::Save,
       [] { return static_cast<QWidget*>(exportFileDialog()); }},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.action, nullptr) << c.command;
    EXPECT_FALSE(c.key.isEmpty()) << c.command;
    EXPECT_EQ(c.action->shortcut(), c.key) << c.command;
    EXPECT_TRUE(brings(c.key, c.shown)) << c.command << " " << c.key.toString().toStdString();
  }

  // Exit: the platform's quit key, or Ctrl+Q where the platform names none.
  const QKeySequence quit = control<QAction>(*main, "MExit")->shortcut();
  const QList<QKeySequence> standard = QKeySequence::keyBindings(QKeySequence::Quit);
  EXPECT_EQ(quit, standard.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : standard.first());
  boxes.clear();
  answer = QMessageBox::Cancel;
  press(quit);
  waitFor([&] { return !boxes.empty(); });
  EXPECT_EQ(boxes.size(), 1u) << "the question on the unsaved change";
  EXPECT_TRUE(main->isVisible()) << "Cancel keeps the workbench open";
}

namespace {

// Files of another release after a load: the question names the open 3.12
// file and the chosen 3.11 one, OK closes the one and the same press loads
// the other, and the count panel follows. Close All then leaves nothing of
// the closed file: not in the file list, the count panel, the call-event
// pages, the search results or the save dialog's list.
TEST_F(EditRoad, AnotherReleaseLoadsInOnePressAndCloseAllLeavesNothing) {
  // The 3.11 tool is installed before the window starts (it copies the tools
  // into the data folder).
  const std::string other = "CDAAAAABBBBB00002";
  const fs::path in311 = root / "in311";
  fs::create_directories(in311);
  ASSERT_EQ(
      qv::spawnWait({QV_GEN_TAP311, "5", (in311 / other).string()}, (root / "gen.txt").string()), 0)
      << readFile(root / "gen.txt");
  if (std::string why = installDecoder(root, install, in311, other, kTap311Tool); !why.empty())
    GTEST_SKIP() << why;
  loadGenerated(3);
  if (IsSkipped() || HasFatalFailure()) return;
  TFExportFile* save = exportFileDialog();
  ASSERT_NE(save, nullptr);
  save->CkBoxShowModifiedOnly->setChecked(false);
  save->show();
  EXPECT_EQ(save->LbFilesToExport->count(), 1);
  save->BtnClose->click();

  boxes.clear();
  ASSERT_EQ(loadThroughDialog(session, *main, in311, "CD*", false, "TAP", "3.11"), 1);
  ASSERT_EQ(boxes.size(), 1u) << messageText();
  EXPECT_EQ(boxes[0],
            "TAP v3.12 files are currently opened.\nThe current version will be closed before "
            "loading the selected TAP v3.11  files ?");
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.11");
  ASSERT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 1);
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->itemText(0).toStdString(), other);
  EXPECT_NE(control<QLabel>(*main, "LbTAPFileName")->text().toStdString(), kFile);
  EXPECT_TRUE(waitFor([&] {
    return control<QLabel>(*main, "LbTAPFileName")->text().toStdString() == other;
  })) << "count panel: "
      << control<QLabel>(*main, "LbTAPFileName")->text().toStdString();
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "5");

  control<QAction>(*main, "MCloseAll1")->trigger();
  EXPECT_EQ(session.values.LoadedFileCount, 0);
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 0);
  EXPECT_EQ(control<QLabel>(*main, "LbTAPFileName")->text(), "");
  EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), "");
  EXPECT_EQ(control<QLabel>(*main, "LbSearchResultCount")->text(), "");
  for (qv::ClientDataSet* kept : {&session.DMTAP->CDSCED, &session.DMTAP->CEDSplitFilesList,
                                  &session.DMTAP->SearchResult, &session.DMTAP->ResultCount})
    EXPECT_TRUE(!kept->active() || kept->recordCount() == 0) << kept->name();
  if (auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile")); load && load->isVisible())
    load->reject();
  save->show();
  EXPECT_EQ(save->LbFilesToExport->count(), 0);
  save->BtnClose->click();
}

}  // namespace
