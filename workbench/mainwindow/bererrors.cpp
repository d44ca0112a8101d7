/*
 * Leads the user from a file's error counts to its error list, and from an error to its tree node
 * or the value dialog. Moving in the count grid, by click or navigator, runs ShowFileErrorDetails,
 * which records the file in lgFileID, puts its dataset behind the list and applies the severity
 * boxes. The count grid and the list use data sources of the session's data module, so the dataset
 * cursors, not the grids' selected rows, decide what the handlers act on. A grid row must
 * therefore be passed to moveToRow before a handler runs.
 */
#include "workbench/mainwindow/bererrors.hpp"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/widgets/dbgrid.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

// A field the dataset lacks reads as empty text, so callers cannot tell it from a field that is
// present but empty.
std::string textOf(ClientDataSet& ds, const char* field) {
  auto f = ds.findField(field);
  return f ? f->asString() : std::string();
}

// A field the dataset lacks reads as 0, the same as a stored zero.
int numberOf(ClientDataSet& ds, const char* field) {
  auto f = ds.findField(field);
  return f ? f->asInteger() : 0;
}

// Which edit of the recalculated audit control shows a row; tried in order,
// the first match wins (an empty parent matches any).
struct AuditEditRule {
  const char* parent;
  const char* field;
  // A pointer to member, so that one static table serves whichever form instance applies it with
  // this->*.
  QLineEdit* TFBERErrors::*edit;
};

// localTimeStamp and utcTimeOffset occur under two parents, so their rules must name the parent,
// while totalCharge is accepted under any. For example, utcTimeOffset under latestCallTimeStamp
// has the right field for the second rule but fails on its parent, and is matched by the fourth.
const AuditEditRule kAuditEdits[] = {
    {"earliestCallTimeStamp", "localTimeStamp", &TFBERErrors::EdEarliestTime},
    {"earliestCallTimeStamp", "utcTimeOffset", &TFBERErrors::EdEarliestUTCOffset},
    {"latestCallTimeStamp", "localTimeStamp", &TFBERErrors::EdLatesTime},
    {"latestCallTimeStamp", "utcTimeOffset", &TFBERErrors::EdLatestUTCOffset},
    {"", "totalCharge", &TFBERErrors::EdTotalCharge},
    {"auditControlInfo", "totalTaxValue", &TFBERErrors::EdTotalTaxValue},
    {"auditControlInfo", "totalDiscountValue", &TFBERErrors::EdTotalDiscValue},
    {"auditControlInfo", "callEventDetailsCount", &TFBERErrors::EdCEDCount},
};

QLineEdit* readOnlyEdit(QWidget* owner, const char* name) {
  auto* edit = named(new QLineEdit(owner), name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

// Joins one test per chosen severity with "or". With fatal and warnings on and severe off, the
// result is a test for fe, then " or ", then a test for wa; the separator is added only when the
// text already holds a test.
std::string severityFilter(bool fatal, bool severe, bool warnings) {
  std::string filter;
  for (auto [on, code] : {std::pair{fatal, "fe"}, {severe, "se"}, {warnings, "wa"}}) {
    if (!on) continue;
    if (!filter.empty()) filter += " or ";
    filter += "SeverityCode = " + quotedFilterValue(code);
  }
  // With no severity chosen the result is still a condition, on a code that none of the three
  // choices uses, and not an empty filter text.
  return filter.empty() ? "SeverityCode = 'xx'" : filter;
}

// The callback given to the main window captures this form, so it may be called only while the
// form exists. With an owner that is not a TFMain no callback is set.
TFBERErrors::TFBERErrors(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFBERErrors");
  setWindowTitle("Validation Errors");
  resize(1248, 626);
  buildControls();
  // The main window's error grid goes to an error as this window's list does.
  if (auto* main = dynamic_cast<TFMain*>(owner))
    main->openErrorListOnRow = [this] { DBGridErrorListDblClick(); };
}

// Creates the widgets first and connects them last, because the handlers use the grids, boxes and
// edits made here. Without a data module both grids are built on a null data source.
void TFBERErrors::buildControls() {
  auto* outer = new QVBoxLayout(this);
  auto* countBox = new QGroupBox("Validation Errors Count ", this);
  auto* countLayout = new QVBoxLayout(countBox);
  DBGridErrorCount = named(new QTableWidget(countBox), "DBGridErrorCount");
  countGrid_ = std::make_unique<DBGrid>(
      DBGridErrorCount, session.DMTAP ? &session.DMTAP->DSBERFilesErrorsCount : nullptr,
      std::vector<DBGridColumn>{
          {"FileID"}, {"Filename", "", 300}, {"Fatal"}, {"Severe"}, {"Warning"}});
  // The navigator moves the dataset, not the grid. The grid is then brought to the dataset's
  // current row, and the error list is changed to that row's file.
  DBNavErrCount = makeDBNavigator("DBNavErrCount", [this](const std::string& button) {
    if (ClientDataSet* counts = countGrid_->dataset()) navigateDataSet(*counts, button);
    countGrid_->showCurrentRow();
    ShowFileErrorDetails();
  });
  countLayout->addWidget(DBGridErrorCount);
  countLayout->addWidget(DBNavErrCount);

  auto* listBox = new QGroupBox("Validation Errors List ", this);
  auto* listLayout = new QGridLayout(listBox);
  DBGridErrorList = named(new QTableWidget(listBox), "DBGridErrorList");
  listGrid_ = std::make_unique<DBGrid>(DBGridErrorList,
                                       session.DMTAP ? &session.DMTAP->DSBERFileErrors : nullptr,
                                       std::vector<DBGridColumn>{{"SeqNo", "No", 50},
                                                                 {"FileID", "", 50},
                                                                 {"Filename", "File", 200},
                                                                 {"Field", "", 220},
                                                                 {"ErrorDesc", "Description"}});
  // Stepping through the errors here also asks the search wizard to focus each one, through
  // DBNavErrListClick. A single click on a list row only moves the dataset.
  DBNavErrList = makeDBNavigator("DBNavErrList", [this](const std::string& button) {
    if (ClientDataSet* errors = listGrid_->dataset()) navigateDataSet(*errors, button);
    listGrid_->showCurrentRow();
    DBNavErrListClick();
  });
  ChkBoxFatal = named(new QCheckBox("Fatal Errors", listBox), "ChkBoxFatal");
  ChkBoxSevere = named(new QCheckBox("Severe Errors", listBox), "ChkBoxSevere");
  ChkBoxWarnings = named(new QCheckBox("Warnings", listBox), "ChkBoxWarnings");
  for (QCheckBox* box : {ChkBoxFatal, ChkBoxSevere, ChkBoxWarnings}) box->setChecked(true);
  BtnEdit = named(new QPushButton("Edit", listBox), "BtnEdit");
  BtnExport = named(new QPushButton("Save", listBox), "BtnExport");
  BtnHelp = named(new QPushButton("Help", listBox), "BtnHelp");
  BtnClose = named(new QPushButton("Close", listBox), "BtnClose");
  BtnClose->setDefault(true);
  listLayout->addWidget(DBGridErrorList, 0, 0, 1, 8);
  listLayout->addWidget(DBNavErrList, 1, 0);
  listLayout->addWidget(ChkBoxFatal, 1, 1);
  listLayout->addWidget(ChkBoxSevere, 1, 2);
  listLayout->addWidget(ChkBoxWarnings, 1, 3);
  listLayout->addWidget(BtnEdit, 1, 4);
  listLayout->addWidget(BtnExport, 1, 5);
  listLayout->addWidget(BtnHelp, 1, 6);
  listLayout->addWidget(BtnClose, 1, 7);

  GrpBoxCalc = named(new QGroupBox("  Recalculated Audit Control  ", this), "GrpBoxCalc");
  auto* calc = new QFormLayout(GrpBoxCalc);
  EdFilename = readOnlyEdit(GrpBoxCalc, "EdFilename");
  EdEarliestTime = readOnlyEdit(GrpBoxCalc, "EdEarliestTime");
  EdEarliestUTCOffset = readOnlyEdit(GrpBoxCalc, "EdEarliestUTCOffset");
  EdLatesTime = readOnlyEdit(GrpBoxCalc, "EdLatesTime");
  EdLatestUTCOffset = readOnlyEdit(GrpBoxCalc, "EdLatestUTCOffset");
  EdTotalTaxValue = readOnlyEdit(GrpBoxCalc, "EdTotalTaxValue");
  EdTotalDiscValue = readOnlyEdit(GrpBoxCalc, "EdTotalDiscValue");
  EdTotalCharge = readOnlyEdit(GrpBoxCalc, "EdTotalCharge");
  EdCEDCount = readOnlyEdit(GrpBoxCalc, "EdCEDCount");
  // Puts a time and its UTC offset into one form row. The row widget becomes the parent of both
  // edits once they are added to its layout.
  auto pair = [this](QLineEdit* a, QLineEdit* b) {
    auto* row = new QWidget(GrpBoxCalc);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(b);
    return row;
  };
  calc->addRow("File", EdFilename);
  calc->addRow("earliestCallTimeStamp", pair(EdEarliestTime, EdEarliestUTCOffset));
  calc->addRow("latestCallTimeStamp", pair(EdLatesTime, EdLatestUTCOffset));
  calc->addRow("totalTaxValue", EdTotalTaxValue);
  calc->addRow("totalDiscountValue", EdTotalDiscValue);
  calc->addRow("totalCharge", EdTotalCharge);
  calc->addRow("callEventDetailsCount", EdCEDCount);

  auto* lower = new QHBoxLayout;
  lower->addWidget(listBox, 3);
  lower->addWidget(GrpBoxCalc, 1);
  outer->addWidget(countBox, 1);
  outer->addLayout(lower, 2);

  // Single selection suits the datasets, which have one current record each.
  for (QTableWidget* grid : {DBGridErrorCount, DBGridErrorList}) {
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
  }
  // A click puts the dataset on the row, as a data-aware grid does.
  connect(DBGridErrorCount, &QTableWidget::cellClicked, this, [this](int row, int) {
    countGrid_->moveToRow(row);
    ShowFileErrorDetails();
  });
  connect(DBGridErrorList, &QTableWidget::cellClicked, this,
          [this](int row, int) { listGrid_->moveToRow(row); });
  // moveToRow has to come first, since the double-click handler reads the error from the dataset's
  // current record and is not told the row.
  connect(DBGridErrorList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    listGrid_->moveToRow(row);
    DBGridErrorListDblClick();
  });
  // The handler reads lgFileID at the moment of the click, so the filter goes to the file selected
  // then. The clicked signal is not sent by setChecked, so ticking the boxes from code does not
  // refilter.
  for (QCheckBox* box : {ChkBoxFatal, ChkBoxSevere, ChkBoxWarnings})
    connect(box, &QCheckBox::clicked, this, [this] { applySeverityBoxes(lgFileID); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
  connect(BtnExport, &QPushButton::clicked, this, [this] { BtnExportClick(); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] { BtnHelpClick(); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Null stands both for a file without a dataset and for a dataset that is not open, so callers
// need a single check before reading rows.
ClientDataSet* TFBERErrors::errorsOf(int fileID) const {
  ClientDataSet* errors = UShared::fileErrorDataset(session, fileID);
  return errors && errors->active() ? errors : nullptr;
}

// Defined here because the header only forward declares DBGrid, and unique_ptr needs the complete
// type to delete the two grids.
TFBERErrors::~TFBERErrors() = default;

// The error list shows in this window and in the main window's error panel.
void TFBERErrors::refreshLists() {
  countGrid_->refresh();
  listGrid_->refresh();
  if (TFMain* main = mainWindow()) main->refreshErrorPanels();
}

// The filter is set on the file's own error dataset, not on a copy, so other users of that dataset
// see the narrowed rows too. The cursor then goes to the first remaining row. For a file without
// an open dataset nothing is filtered or redrawn.
void TFBERErrors::filterErrors(int fileID, bool fatal, bool severe, bool warnings) {
  guarded("TFBERErrors.filterErrors", [&] {
    ClientDataSet* errors = errorsOf(fileID);
    if (!errors) return;
    UDMTAP::FilterTable(*errors, severityFilter(fatal, severe, warnings));
    errors->first();
    refreshLists();
  });
}

void TFBERErrors::applySeverityBoxes(int fileID) {
  filterErrors(fileID, ChkBoxFatal->isChecked(), ChkBoxSevere->isChecked(),
               ChkBoxWarnings->isChecked());
}

// Qt can also send a show event when a minimised window is restored, so FormShow must bear being
// run repeatedly on the same data.
void TFBERErrors::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// At the first showing lgFileID takes the displayed file. Later showings move the count row to the
// displayed file again, but the audit totals keep following lgFileID.
void TFBERErrors::FormShow() {
  guarded("TFBERErrors.FormShow", [&] {
    const int displayed = displayedFileId();
    UUtils::setErrorListFilter(session, displayed, "", -1);
    // The file chosen at the first showing stays chosen at the later ones.
    if (!shownBefore_) lgFileID = displayed;
    shownBefore_ = true;
    if (session.DMTAP && session.DMTAP->BERFilesErrorsCount.active())
      session.DMTAP->BERFilesErrorsCount.locate("FileID", {std::to_string(displayed)});
    // Until a file is drawn nothing points the list at a file: it shows the chosen one's.
    if (session.DMTAP && !session.DMTAP->DSBERFileErrors.DataSet)
      session.DMTAP->DSBERFileErrors.DataSet = errorsOf(lgFileID);
    // This only hides the box. Its edits are still filled below, so displayAuditCtrlRecalculated
    // needs no check of the file kind.
    GrpBoxCalc->setVisible(session.values.CurrentFileType != FileKind::Nrtrde);
    displayAuditCtrlRecalculated(lgFileID);
    refreshLists();
  });
}

// Makes the file on the count dataset's current row the selected one. Both the ID and the name are
// read at the start: the ID finds the dataset, the name is needed if the list has to be loaded
// again.
void TFBERErrors::ShowFileErrorDetails() {
  guarded("TFBERErrors.ShowFileErrorDetails", [&] {
    ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
    if (!counts.active() || counts.isEmpty()) return;
    const int id = counts.fieldByName("FileID").asInteger();
    const std::string name = counts.fieldByName("Filename").asString();
    lgFileID = id;
    ClientDataSet* errors = errorsOf(id);
    if (!errors || errors->isEmpty()) {
      auto& datasets = session.ErrorDatasets;
      // File IDs count from 1 and the vector from 0, so file 3 has its dataset at index 2. An ID
      // of 0 or one above the vector's size loads nothing.
      if (id >= 1 && id <= static_cast<int>(datasets.size())) {
        // Has to run before the assignment, because it needs the pointer to the old dataset, which
        // the slot no longer holds afterwards.
        UShared::forgetErrorListBytes(datasets[id - 1].get());
        datasets[id - 1] = UShared::loadErrorList(session, name);
      }
    } else {
      UUtils::setErrorListFilter(session, id, "", -1);
    }
    // Looked up again instead of reusing errors, since the reload above may have replaced the
    // dataset that pointer referred to. Null is possible here and leaves the list without a
    // dataset.
    session.DMTAP->DSBERFileErrors.DataSet = errorsOf(id);
    applySeverityBoxes(id);
    // Needed even after applySeverityBoxes, which returns before any refresh when the file has no
    // open dataset. Without this call the grid would go on showing the previous file's rows.
    refreshLists();
  });
}

// Takes the ID and name from the current error row, so a file with no error rows cannot be
// selected this way. If the file is already the displayed one, only lgFileID is set and the filter
// stays as it is. With switchDisplay false, the selection and filter change but the main window is
// not asked to display the file.
void TFBERErrors::ChangeSelectedFile(int fileID, bool switchDisplay) {
  guarded("TFBERErrors.ChangeSelectedFile", [&] {
    ClientDataSet* errors = errorsOf(fileID);
    if (!errors || errors->isEmpty()) return;
    lgFileID = errors->fieldByName("FileID").asInteger();
    const std::string name = errors->fieldByName("Filename").asString();
    if (name == displayedFileName()) return;
    if (switchDisplay && mainWindow()) mainWindow()->ChangeErrorFileDisplay(lgFileID, name);
    applySeverityBoxes(lgFileID);
  });
}

// Serves double clicks in this window, the main window's callback and BtnEditClick. The file comes
// from the count dataset's current row; with no counts lgFileID becomes 0 and the method ends
// without looking up a dataset.
void TFBERErrors::DBGridErrorListDblClick() {
  guarded("TFBERErrors.DBGridErrorListDblClick", [&] {
    ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
    lgFileID = counts.active() && !counts.isEmpty() ? counts.fieldByName("FileID").asInteger() : 0;
    ClientDataSet* errors = lgFileID >= 1 ? errorsOf(lgFileID) : nullptr;
    if (!errors) return;
    lgCEDID = numberOf(*errors, "CEDID");
    if (textOf(*errors, "Filename") != displayedFileName()) {
      ChangeSelectedFile(lgFileID, true);
      applySeverityBoxes(lgFileID);
      displayAuditCtrlRecalculated(lgFileID);
    }
    if (TFSearchWizard* wizard = searchWizard())
      wizard->SetFocusOnNode("ERROR_DISPLAY", *errors, true, "BERFILE");
  });
}

// Takes the file from the row of the list itself, not from the count grid. Unlike a double click,
// it does not call ChangeSelectedFile and leaves lgCEDID as it was.
void TFBERErrors::DBNavErrListClick() {
  guarded("TFBERErrors.DBNavErrListClick", [&] {
    ClientDataSet* shown = session.DMTAP->DSBERFileErrors.DataSet;
    if (!shown || !shown->active() || shown->isEmpty()) return;
    lgFileID = numberOf(*shown, "FileID");
    ClientDataSet* errors = errorsOf(lgFileID);
    if (errors && searchWizard())
      searchWizard()->SetFocusOnNode("ERROR_DISPLAY", *errors, false, "BERFILE");
  });
}

// The dialog gets no arguments: the node to edit is described in session.NodeContext, which must
// be filled before exec() blocks. The list's current row names the file, and nothing happens while
// the counts or the list are closed or empty.
void TFBERErrors::BtnEditClick() {
  guarded("TFBERErrors.BtnEditClick", [&] {
    ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
    ClientDataSet* shown = session.DMTAP->DSBERFileErrors.DataSet;
    if (!counts.active() || counts.isEmpty() || !shown || !shown->active() || shown->isEmpty())
      return;
    const int id = numberOf(*shown, "FileID");
    if (id != displayedFileId()) DBGridErrorListDblClick();
    ClientDataSet* errors = errorsOf(id);
    if (!errors || errors->isEmpty()) return;
    // A missing element has no value to edit: only its place is shown.
    if (textOf(*errors, "FieldValue").empty()) {
      DBGridErrorListDblClick();
      return;
    }
    UAPPTypes::TNodeContext& c = session.NodeContext;
    c.BaseBloc = textOf(*errors, "BaseBloc");
    c.ParentParentName = textOf(*errors, "ParentParent");
    c.ParentName = textOf(*errors, "Parent");
    c.TargetNodeName = textOf(*errors, "Field");
    c.CurrentValue = textOf(*errors, "FieldValue");
    c.ParentParentIndex = numberOf(*errors, "ParentParentIndex");
    c.ParentIndex = numberOf(*errors, "ParentIndex");
    c.TargetNodeIndex = numberOf(*errors, "FieldIndex");
    c.AbsolIndex_xml = numberOf(*errors, "AbsIndex_xml");
    c.AbsolIndex_tree = numberOf(*errors, "AbsIndex_tree");
    c.CEDID = numberOf(*errors, "CEDID");
    c.ActionCode = modes::kUpdate;
    // A CEDID of 0, which numberOf also gives for a missing field, picks the file tree; a CEDID of
    // 12 picks the call event tree.
    c.Treeview = c.CEDID < 1 ? session.view().fileTree() : session.view().callEventTree();
    if (QDialog* nodeValue = dialogForm("TFNodeModif")) {
      nodeValue->setWindowTitle("Edit");
      nodeValue->exec();
    }
  });
}

void TFBERErrors::displayAuditCtrlRecalculated(int fileID) {
  guarded("TFBERErrors.displayAuditCtrlRecalculated", [&] {
    EdFilename->clear();
    // Clearing comes before the check for an open dataset, so totals of the previous file cannot
    // remain when the new file has no recalculated rows.
    for (const AuditEditRule& rule : kAuditEdits) (this->*rule.edit)->clear();
    EdFilename->setText(QString::fromStdString(slotFileName(session, fileID)));
    ClientDataSet& audit = session.DMTAP->AuditRecalculated;
    if (!audit.active()) return;
    // The index and filter are set on the session's dataset and not undone after the loop, so they
    // hold until other code changes them.
    audit.setIndexName("FileID");
    UDMTAP::FilterTable(audit, "FileId = " + std::to_string(fileID));
    for (audit.first(); !audit.eof(); audit.next()) {
      const std::string parent = textOf(audit, "Parent"), field = textOf(audit, "Field");
      for (const AuditEditRule& rule : kAuditEdits) {
        // An empty parent in a rule makes *rule.parent the terminating zero, which is false, so
        // the parent test is skipped. A row that fits no rule is ignored, and if two rows fit the
        // same edit the later one stays.
        if (field != rule.field || (*rule.parent && parent != rule.parent)) continue;
        (this->*rule.edit)->setText(QString::fromStdString(textOf(audit, "Recalculated")));
        break;
      }
    }
  });
}

void TFBERErrors::BtnExportClick() {
  guarded("TFBERErrors.BtnExportClick", [&] {
    if (QDialog* save = dialogForm("TFSaveErrorList")) save->exec();
  });
}

void TFBERErrors::BtnHelpClick() { showGeneralHelp(20007); }

// The cast also gives null if the dialog found under that name is of another class.
TFBERErrors* errorListForm() { return dynamic_cast<TFBERErrors*>(dialogForm("TFBERErrors")); }

}  // namespace qv::wb
