// The error list window and the error export dialog over two loaded files
// whose codec runs left error packets: the list by severity, the recalculated
// audit values, going to and editing an error, and the exports.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <regex>

#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/tree/file_tree.hpp"
#include "workbench/mainwindow/bererrors.hpp"
#include "workbench/mainwindow/errorlistexport.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/widgets/dbgrid.hpp"

using namespace qv::wb;
using namespace qvtest;
using qv::wb::test::TreesView;

namespace {

// One line of an error packet. The first two characters of code are the severity, ced is -1 for an
// error outside the call events, and seq also feeds the tree indexes, so it should equal the row's
// position counted from 1.
struct ErrorRow {
  int seq;
  const char* baseBloc;
  int ced;
  const char* parent;
  const char* field;
  const char* value;
  const char* code;
  const char* desc;
};

// The error packet a codec tool writes for a file, with its counts.
void writeErrorPackets(const fs::path& ws, int id, const std::string& name,
                       const std::vector<ErrorRow>& rows) {
  qv::ClientDataSet errors("ERRORLIST");
  for (const char* f : {"FileID", "SeqNo", "CEDID", "AbsIndex_xml", "AbsIndex_tree",
                        "ParentParentIndex", "ParentIndex", "FieldIndex"})
    errors.addFieldDef(f, qv::FieldType::Integer);
  for (const char* f : {"Filename", "BaseBloc", "ParentParent", "Parent", "Field", "FieldValue",
                        "ErrorCode", "SeverityCode", "SeverityVal", "ErrorDesc"})
    errors.addFieldDef(f, qv::FieldType::String, 512);
  errors.createDataSet();
  // Slot 0 counts fatal, slot 1 severe and slot 2 whatever else comes, so a missing item ("mi")
  // counts as a warning: the four rows of kErrorsA give 1, 1 and 2.
  int counts[3] = {0, 0, 0};
  for (const ErrorRow& r : rows) {
    errors.append();
    errors.fieldByName("FileID").setAsInteger(id);
    errors.fieldByName("Filename").setAsString(name);
    errors.fieldByName("SeqNo").setAsInteger(r.seq);
    errors.fieldByName("BaseBloc").setAsString(r.baseBloc);
    errors.fieldByName("CEDID").setAsInteger(r.ced);
    // The two indexes get different offsets, so a mix-up between them shows up in a test: error 2
    // has 12 in the XML and 22 in the tree.
    errors.fieldByName("AbsIndex_xml").setAsInteger(10 + r.seq);
    errors.fieldByName("AbsIndex_tree").setAsInteger(20 + r.seq);
    errors.fieldByName("ParentParent").setAsString("transferBatch");
    errors.fieldByName("ParentParentIndex").setAsInteger(0);
    errors.fieldByName("Parent").setAsString(r.parent);
    // The parent's index counts from 0 while the call event number counts from 1: ced 2 gives 1,
    // and ced -1 gives 0.
    errors.fieldByName("ParentIndex").setAsInteger(r.ced > 0 ? r.ced - 1 : 0);
    errors.fieldByName("Field").setAsString(r.field);
    errors.fieldByName("FieldIndex").setAsInteger(r.seq);
    errors.fieldByName("FieldValue").setAsString(r.value);
    errors.fieldByName("ErrorCode").setAsString(r.code);
    // The severity is cut from the code, whatever the length of its number: "wa100" gives "wa" and
    // "fe30" gives "fe". The list's filter compares against this field.
    const std::string severity = std::string(r.code).substr(0, 2);
    errors.fieldByName("SeverityCode").setAsString(severity);
    errors.fieldByName("ErrorDesc").setAsString(r.desc);
    errors.post();
    ++counts[severity == "fe" ? 0 : severity == "se" ? 1 : 2];
  }
  errors.saveToFile((ws / (name + "_ERR.xml")).string());
  writeFile(
      ws / (name + "_ERRCOUNT.xml"),
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Fatal\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Severe\" fieldtype=\"i4\"/><FIELD attrname=\"Warning\" fieldtype=\"i4\"/>"
      "</FIELDS></METADATA><ROWDATA><ROW RowState=\"4\" Fatal=\"" +
          std::to_string(counts[0]) + "\" Severe=\"" + std::to_string(counts[1]) + "\" Warning=\"" +
          std::to_string(counts[2]) + "\"/></ROWDATA></DATAPACKET>");
}

// One error of each severity, in the order fe, se, mi, wa. The edit test looks a row up as
// kErrorsA[recNo - 1], so a new row must keep seq equal to its place in the list.
const std::vector<ErrorRow> kErrorsA = {
    {1, "batchControlInfo", -1, "batchControlInfo", "sender", "AAAAA", "fe30", "Sender not valid."},
    {2, "mobileOriginatedCall", 2, "simChargeableSubscriber", "imsi", "21436587092143", "se12",
     "Value out of range."},
    {3, "auditControlInfo", -1, "auditControlInfo", "callEventDetailsCount", "", "mi20",
     "Mandatory item missing."},
    {4, "auditControlInfo", -1, "totalChargeValueList", "totalCharge", "10", "wa100",
     "Total charge differs."},
};
// A single fatal error, so that an export of this file alone writes exactly one line and a choice
// of fatal errors still lists something for it.
const std::vector<ErrorRow> kErrorsB = {
    {1, "batchControlInfo", -1, "batchControlInfo", "recipient", "BBBBB", "fe31",
     "Recipient not valid."},
};

// Loads both files, gives the session their error packets and fetches the error list window
// without showing it. Each test shows the window itself once its own data is in place. Requests to
// open a document outside the program land in opened instead of reaching the desktop.
struct ErrorList : MainWindow {
  TFBERErrors* form = nullptr;
  std::vector<std::string> opened;
  // Copied when the fixture is constructed, before SetUp puts the recording function in its place,
  // so TearDown has the former one to put back.
  std::function<bool(const QString&)> desktopOpener = externalOpener();

  void SetUp() override {
    MainWindow::SetUp();
    setResultsWaitFactor(0);
    start();
    loadDecodedFiles({"A.ber", "B.ber"}, [this] {
      writeErrorPackets(workspace(), 1, "A.ber", kErrorsA);
      writeErrorPackets(workspace(), 2, "B.ber", kErrorsB);
    });
    // A failed ASSERT inside a helper only leaves that helper, so SetUp has to stop here itself
    // when the loading went wrong.
    if (HasFatalFailure()) return;
    dialogForm("TFLoadFile")->reject();
    // This question is not certain to come up, so it is looked for and turned down only if found.
    if (auto* question = main->findChild<QDialog*>("TFFirstAdministrator")) question->reject();
    // What loading a file gives the error views: its error list and counts.
    for (int id : {1, 2})
      UShared::SaveValidationErrorsPerFile(session, id, id == 1 ? "A.ber" : "B.ber");
    ASSERT_EQ(session.DMTAP->BERFilesErrorsCount.recordCount(), 2);
    // The drawing of the displayed file binds the error list to it.
    session.DMTAP->DSBERFileErrors.DataSet = UShared::fileErrorDataset(session, 1);
    form = errorListForm();
    ASSERT_NE(form, nullptr);
    // The function captures this fixture and outlives the test unless replaced, which is why
    // TearDown must restore the former one.
    externalOpener() = [this](const QString& target) {
      opened.push_back(target.toStdString());
      return true;
    };
  }
  void TearDown() override {
    externalOpener() = desktopOpener;
    MainWindow::TearDown();
  }
  // The SeqNo column of the error list grid.
  std::vector<std::string> listed() {
    // Each entry joins the first and third columns as "SeqNo/Filename", such as "1/A.ber", so a
    // comparison also proves which file the rows belong to. An empty grid gives an empty vector.
    std::vector<std::string> seq;
    for (int r = 0; r < form->DBGridErrorList->rowCount(); ++r)
      seq.push_back(form->DBGridErrorList->item(r, 0)->text().toStdString() + "/" +
                    form->DBGridErrorList->item(r, 2)->text().toStdString());
    return seq;
  }
  void tickBoxes(bool fatal, bool severe, bool warnings) {
    // A real click is used because setChecked would not emit clicked. A click toggles, so a box
    // already in the wanted state is left alone. The first pair is spelled out to fix the element
    // type for the other two.
    for (auto [box, on] : {std::pair{form->ChkBoxFatal, fatal},
                           {form->ChkBoxSevere, severe},
                           {form->ChkBoxWarnings, warnings}})
      if (box->isChecked() != on) box->click();
  }
  void selectError(int recNo) {
    // Moves the cursor of the dataset the error views are bound to. The record number counts from
    // 1 within that dataset.
    qv::ClientDataSet* shown = session.DMTAP->DSBERFileErrors.DataSet;
    ASSERT_TRUE(shown && moveToRecNo(*shown, recNo));
  }
};

TEST_F(ErrorList, ListBySeverityAndTheRecalculatedAuditValues) {
  // The last argument is the recalculated value, the one the window shows; the one before it is
  // the value found in the file. They differ for the latest call time, so the check below can tell
  // which was taken.
  AddRecordToAuditRecalculated(session, 1, "earliestCallTimeStamp", "localTimeStamp",
                               "20080704121016", "20080704121016");
  AddRecordToAuditRecalculated(session, 1, "earliestCallTimeStamp", "utcTimeOffset", "+0100",
                               "+0100");
  AddRecordToAuditRecalculated(session, 1, "latestCallTimeStamp", "localTimeStamp",
                               "20080704121116", "20080704121216");
  AddRecordToAuditRecalculated(session, 1, "latestCallTimeStamp", "utcTimeOffset", "+0100",
                               "+0200");
  AddRecordToAuditRecalculated(session, 1, "totalChargeValueList", "totalCharge", "10", "20");
  AddRecordToAuditRecalculated(session, 1, "auditControlInfo", "totalTaxValue", "1", "2");
  AddRecordToAuditRecalculated(session, 1, "auditControlInfo", "totalDiscountValue", "0", "0");
  AddRecordToAuditRecalculated(session, 1, "auditControlInfo", "callEventDetailsCount", "3", "2");
  // A second value for the same file, field and parent replaces the first.
  AddRecordToAuditRecalculated(session, 1, "totalChargeValueList", "totalCharge", "10", "25");
  // Belongs to the second file: it must not replace the 2 shown for the first, and appears as 9
  // once that file is chosen.
  AddRecordToAuditRecalculated(session, 2, "auditControlInfo", "totalTaxValue", "7", "9");
  form->show();
  EXPECT_EQ(form->lgFileID, 1);
  EXPECT_EQ(form->EdFilename->text(), "A.ber");
  EXPECT_EQ(form->EdEarliestTime->text(), "20080704121016");
  EXPECT_EQ(form->EdEarliestUTCOffset->text(), "+0100");
  EXPECT_EQ(form->EdLatesTime->text(), "20080704121216");
  EXPECT_EQ(form->EdLatestUTCOffset->text(), "+0200");
  EXPECT_EQ(form->EdTotalCharge->text(), "25");
  EXPECT_EQ(form->EdTotalTaxValue->text(), "2");
  EXPECT_EQ(form->EdTotalDiscValue->text(), "0");
  EXPECT_EQ(form->EdCEDCount->text(), "2");
  EXPECT_EQ(form->DBGridErrorCount->rowCount(), 2);
  // isVisibleTo asks about the box's own state relative to the window, not whether it is really on
  // screen.
  EXPECT_TRUE(form->GrpBoxCalc->isVisibleTo(form));

  struct Case {
    bool fatal, severe, warnings;
    std::vector<std::string> rows;
  } cases[] = {
      {true, false, false, {"1/A.ber"}},
      {false, true, false, {"2/A.ber"}},
      {false, false, true, {"4/A.ber"}},
      {true, false, true, {"1/A.ber", "4/A.ber"}},
      {false, true, true, {"2/A.ber", "4/A.ber"}},
      {false, false, false, {}},
      // Missing items have no box of their own.
      {true, true, true, {"1/A.ber", "2/A.ber", "4/A.ber"}},
  };
  // The boxes keep their state from one case to the next, so the cases also exercise switching
  // between choices, not only each choice from a fresh window.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fatal) + std::to_string(c.severe) + std::to_string(c.warnings));
    tickBoxes(c.fatal, c.severe, c.warnings);
    EXPECT_EQ(listed(), c.rows);
  }
  tickBoxes(false, false, false);
  // No row has the severity 'xx', so this filter empties the list. An empty filter text would do
  // the opposite and let every row through.
  EXPECT_EQ(UShared::fileErrorDataset(session, 1)->filter(), "SeverityCode = 'xx'");
  tickBoxes(true, false, true);
  EXPECT_EQ(UShared::fileErrorDataset(session, 1)->filter(),
            "SeverityCode = 'fe' or SeverityCode = 'wa'");

  // The other file chosen in the counts grid: its list, by the same boxes.
  emit form->DBGridErrorCount->cellClicked(1, 0);
  EXPECT_EQ(form->lgFileID, 2);
  EXPECT_EQ(listed(), std::vector<std::string>{"1/B.ber"});
  form->hide();
  // The next showing keeps the file chosen, whichever file is displayed.
  form->show();
  EXPECT_EQ(form->lgFileID, 2);
  EXPECT_EQ(form->EdFilename->text(), "B.ber");
  EXPECT_EQ(form->EdTotalTaxValue->text(), "9");
  // No total charge was recorded for the second file, so the field must be blank rather than keep
  // the 25 of the first.
  EXPECT_EQ(form->EdTotalCharge->text(), "");
  form->hide();
  session.values.CurrentFileType = FileKind::Nrtrde;
  form->show();
  EXPECT_FALSE(form->GrpBoxCalc->isVisibleTo(form));
  form->hide();
  session.values.CurrentFileType = FileKind::Tap;
}

TEST_F(ErrorList, EditOpensTheValueDialogOnTheErrorsElement) {
  // The tree for call event details. Error 2 lies in call event 2 and must be found here, while
  // error 1 belongs to the batch control block and must lead to the main file tree.
  QTreeWidget detailTree;
  TreesView view(nullptr, &detailTree, main.get());
  form->show();
  struct Case {
    int recNo;
    bool dialog;
    QTreeWidget* tree;
    std::string field;
  } cases[] = {
      {1, true, control<QTreeWidget>(*main, "BERFileTree"), "sender"},
      {2, true, &detailTree, "imsi"},
      // A missing element has no value: only its place is shown.
      {3, false, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recNo);
    // Cleared for each case, so that values left by the previous one cannot satisfy the checks,
    // and the case without a dialog really ends with an empty node name.
    session.NodeContext = UAPPTypes::TNodeContext{};
    selectError(c.recNo);
    // The context as the dialog finds it when it opens.
    std::string title;
    UAPPTypes::TNodeContext ctx = session.NodeContext;
    // Queued before the click because a modal dialog would keep click() from returning: the timer
    // then fires in the dialog's own event loop, reads it and closes it. It holds references to
    // locals of this loop turn, so it must have run before the turn ends.
    QTimer::singleShot(0, [this, &title, &ctx] {
      QDialog* nodeValue = dialogForm("TFNodeModif");
      if (nodeValue && nodeValue->isVisible()) {
        title = nodeValue->windowTitle().toStdString();
        ctx = session.NodeContext;
        nodeValue->reject();
      }
    });
    form->BtnEdit->click();
    // When no dialog opened, the timer is still waiting; it is run here, while title and ctx still
    // exist.
    runPostedEvents();
    EXPECT_EQ(title, c.dialog ? "Edit" : "");
    EXPECT_EQ(ctx.TargetNodeName, c.field);
    if (!c.dialog) continue;
    EXPECT_EQ(ctx.ActionCode, "UPDATE");
    EXPECT_EQ(ctx.Treeview, c.tree);
    // Record numbers count from 1 and the vector from 0. The indexes below follow from
    // writeErrorPackets: record 2 has XML index 12 and field index 2.
    EXPECT_EQ(ctx.CurrentValue, kErrorsA[c.recNo - 1].value);
    EXPECT_EQ(ctx.CEDID, kErrorsA[c.recNo - 1].ced);
    EXPECT_EQ(ctx.AbsolIndex_xml, 10 + c.recNo);
    EXPECT_EQ(ctx.TargetNodeIndex, c.recNo);
    EXPECT_EQ(ctx.ParentParentName, "transferBatch");
  }
  form->hide();
}

TEST_F(ErrorList, DoubleClickOnAnotherFilesErrorDisplaysThatFile) {
  // The counts grid on the second file, whose error list is shown.
  emit form->DBGridErrorCount->cellClicked(1, 0);
  ASSERT_EQ(form->lgFileID, 2);
  // Choosing a file in the counts grid changes only the file listed in the window; the displayed
  // file stays the first until an error is gone to.
  ASSERT_EQ(session.results.CurrentFileID, 1);
  // The main window's error grid goes to the error as the window's list does.
  main->DBGridErrorsDblClick();
  EXPECT_EQ(session.results.CurrentFileID, 2);
  EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->currentText(), "B.ber");
  // The second file's only error lies outside the call events, so its number is -1.
  EXPECT_EQ(form->lgCEDID, -1);
  EXPECT_EQ(form->EdFilename->text(), "B.ber");
}

// Adds the export dialog to the loaded error list. Reports go to a folder under the test's root,
// and the file chooser is replaced by a function that notes what it was asked and always answers
// with the first file's report.
struct ErrorExport : ErrorList {
  TFSaveErrorList* dialog = nullptr;
  fs::path out;
  std::vector<std::string> asked;  // folder and filter of each Open Location

  void SetUp() override {
    ErrorList::SetUp();
    dialog = dynamic_cast<TFSaveErrorList*>(dialogForm("TFSaveErrorList"));
    ASSERT_NE(dialog, nullptr);
    // A dot in the folder's name, which an extension cut must leave alone.
    out = root / "reports.2024";
    fs::create_directories(out);
    session.window.defaultExportFolder = out.string();
    dialog->OpenDialog = [this](const QString& folder, const QString& filter) {
      asked.push_back(folder.toStdString() + " " + filter.toStdString());
      return QString::fromStdString((out / "A_ERR.txt").string());
    };
    form->show();
  }
  void TearDown() override {
    // The window is still null if the base SetUp stopped early, and TearDown runs even then.
    if (form) form->hide();
    ErrorList::TearDown();
  }
  // The dialog as the error list window's "Save" opens it.
  void openDialog() {
    // The click may wait inside the dialog, so a queued hide ends that wait. The dialog is then
    // shown again without blocking, already filled in by the opening, and the test can work its
    // controls directly.
    QTimer::singleShot(0, [this] { dialog->hide(); });
    form->BtnExport->click();
    dialog->show();
  }
};

std::string golden(const std::string& name) {
  return readFile(fs::path(QV_SOURCE_DIR) / "workbench/mainwindow/tests/golden" / name);
}

// The report without its first line, which holds the date and time.
std::string afterDateLine(const std::string& report) {
  // A report with no line break gives an empty string, not the whole text.
  size_t end = report.find('\n');
  return end == std::string::npos ? std::string() : report.substr(end + 1);
}

TEST_F(ErrorExport, TextReportsOfAllFilesByTheChosenSeverities) {
  tickBoxes(true, false, true);
  openDialog();
  // The dialog starts from the error list window's file, boxes and the export folder.
  EXPECT_EQ(dialog->lgFileID, 1);
  EXPECT_EQ(dialog->lgBERFilename, "A.ber");
  EXPECT_TRUE(dialog->ChkBoxFatal->isChecked());
  EXPECT_FALSE(dialog->ChkBoxSevere->isChecked());
  EXPECT_TRUE(dialog->ChkBoxWarnings->isChecked());
  EXPECT_EQ(dialog->JvEdExportTo->text().toStdString(), out.string());
  // Its boxes show their choice in the list behind it.
  dialog->ChkBoxSevere->click();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1/A.ber", "2/A.ber", "4/A.ber"}));
  // Leaves fatal and severe ticked. With all files chosen, that makes two lines for A.ber and one
  // for B.ber.
  dialog->ChkBoxWarnings->click();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1/A.ber", "2/A.ber"}));
  dialog->RBAllFilesErrors->click();
  dialog->btnOk->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(boxes, std::vector<QString>{"Data export completed."});
  for (const char* report : {"A_ERR.txt", "B_ERR.txt"}) {
    SCOPED_TRACE(report);
    const std::string text = readFile(out / report);
    // Only the form of the date line can be checked, as its content changes with every run; the
    // rest must match the golden file exactly.
    EXPECT_TRUE(
        std::regex_match(text.substr(0, text.find('\n')), std::regex(R"(\d{4}/\d{2}/\d{2} .+)")));
    EXPECT_EQ(afterDateLine(text), afterDateLine(golden(report)));
  }
  // Three lines written: the folder is offered, and the chosen report opens.
  EXPECT_EQ(asked, std::vector<std::string>{out.string() + " (*_ERR.txt)"});
  EXPECT_EQ(opened, std::vector<std::string>{(out / "A_ERR.txt").string()});
  // The error list window shows its own choice again.
  EXPECT_EQ(listed(), (std::vector<std::string>{"1/A.ber", "4/A.ber"}));
}

TEST_F(ErrorExport, OneErrorLineOpensTheReportAtOnce) {
  emit form->DBGridErrorCount->cellClicked(1, 0);
  openDialog();
  EXPECT_EQ(dialog->lgFileID, 2);
  // With the file choice left as it was, only the selected file is exported. Its one line means no
  // folder is offered and the report opens directly.
  dialog->btnOk->click();
  EXPECT_EQ(opened, std::vector<std::string>{(out / "B_ERR.txt").string()});
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(fs::exists(out / "A_ERR.txt"));
}

TEST_F(ErrorExport, WorkbookOfTheSelectedFile) {
  openDialog();
  dialog->CbFormat->setCurrentText("EXCEL");
  dialog->btnOk->click();
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const std::string book = readFile(out / "A_ERR.xlsx");
  // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
  EXPECT_EQ(book.substr(0, 2), "PK");
  EXPECT_FALSE(fs::exists(out / "B_ERR.xlsx"));
}

TEST_F(ErrorExport, MissingFieldsAndFailures) {
  struct Case {
    const char* format;
    std::string folder;
    std::vector<QString> messages;
  } cases[] = {
      {"", out.string(), {"Mandatory field is missing !"}},
      {"TEXT", "  ", {"Mandatory field is missing !"}},
      // A folder that cannot take the report: nothing written, and so told.
      {"TEXT",
       (root / "missing" / "folder").string(),
       {"No records exported !", "Export operation has failed !"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + (" " + c.folder));
    // The messages add up over the whole test, so they are cleared to compare each case with its
    // own.
    boxes.clear();
    openDialog();
    // Format and folder are set after the opening, since opening fills the folder in from the
    // session's default and would overwrite the case's value.
    dialog->CbFormat->setCurrentText(c.format);
    dialog->JvEdExportTo->setText(QString::fromStdString(c.folder));
    dialog->btnOk->click();
    EXPECT_EQ(boxes, c.messages);
    EXPECT_FALSE(dialog->isVisible());
    // The same dialog object serves the next case, so a failed export must leave its OK button
    // usable.
    EXPECT_TRUE(dialog->btnOk->isEnabled());
  }
  EXPECT_TRUE(opened.empty());
}

}  // namespace
