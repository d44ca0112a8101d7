/*
 * Lets a user look through the rows kept for the drawn tree, jumping to a row by its field or
 * parent name or narrowing the grid to the rows that match. The grid, both combos and both check
 * boxes work through DataSource1 on the session's own TreeViewDataSet, not on a copy, so searching
 * moves that set's current row and filtering changes what it yields. Each showing refills the
 * combos from the rows. Ending the dialog removes the filter again, so that it does not outlast
 * the window.
 */
#include "workbench/mainwindow/treeviewdata.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/eventhook.hpp"

namespace qv::wb {

TFTreeviewData::TFTreeviewData(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFTreeviewData");
  setWindowTitle("TreeviewData");
  // Null without a data module; the methods below test for this before they use the rows. The
  // address is taken once, so the data module has to outlive the dialog.
  DataSource1.DataSet = session.DMTAP ? &session.DMTAP->TreeViewDataSet : nullptr;
  auto* layout = new QGridLayout(this);
  DBGrid1 = new QTableWidget(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setEditable(true);
  ChkFilter = new QCheckBox("Filter Field", this);
  ChkFilter->setObjectName("ChkFilter");
  ChkFilterParent = new QCheckBox("Filter Parent", this);
  ChkFilterParent->setObjectName("ChkFilterParent");
  Button1 = new QPushButton("Close", this);
  Button1->setObjectName("Button1");
  layout->addWidget(new QLabel("Field"), 0, 0);
  layout->addWidget(ComboBox1, 0, 1);
  layout->addWidget(ChkFilter, 0, 2);
  layout->addWidget(new QLabel("Parent"), 1, 0);
  layout->addWidget(ComboBox2, 1, 1);
  layout->addWidget(ChkFilterParent, 1, 2);
  layout->addWidget(DBGrid1, 2, 0, 1, 4);
  layout->addWidget(Button1, 3, 3);
  // grid_ is given the address of DataSource1, which is declared before it in the class and is
  // therefore destroyed after it. Keep that order.
  grid_ = std::make_unique<DBGrid>(DBGrid1, &DataSource1,
                                   std::vector<DBGridColumn>{{"Structure"},
                                                             {"Field"},
                                                             {"FileID"},
                                                             {"CEDID"},
                                                             {"Mandatory"},
                                                             {"BaseBloc"},
                                                             {"AbsIndex_tree"},
                                                             {"AbsIndex_xml"},
                                                             {"FieldIndex"},
                                                             {"Parent"},
                                                             {"ParentIndex"},
                                                             {"ParentParent"},
                                                             {"ParentParentIndex"},
                                                             {"FieldValue"},
                                                             {"PreviousSibling"},
                                                             {"NextSibling"}});
  DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // activated is emitted for a user's choice only, so filling the combos in FormShow() or setting
  // the text in DBGrid1CellClick() starts no search.
  connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { ComboBox1Select(); });
  connect(ComboBox2, QOverload<int>::of(&QComboBox::activated), this,
          [this](int) { ComboBox2Select(); });
  // A name typed into the editable combo need not be chosen from the list, so the search also runs
  // when the combo loses the focus.
  hookEvents(ComboBox1, [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ComboBox1Select();
    return false;
  });
  hookEvents(ComboBox2, [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ComboBox2Select();
    return false;
  });
  connect(ChkFilter, &QCheckBox::clicked, this, [this] { ChkFilterClick(); });
  connect(ChkFilterParent, &QCheckBox::clicked, this, [this] { ChkFilterParentClick(); });
  connect(DBGrid1, &QTableWidget::cellClicked, this,
          [this](int row, int) { DBGrid1CellClick(row); });
  connect(Button1, &QPushButton::clicked, this, [this] { close(); });
}

void TFTreeviewData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the dialog on its owner. With an owner of 800 x 600 at (100, 100) the centre is (499,
  // 399); a dialog of 400 x 300 has its own at (199, 149), so it moves to (300, 250).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  FormShow();
}

void TFTreeviewData::FormShow() {
  guarded("TFTreeviewData.FormShow", [&] {
    // Emptied before the data set is tested, so no names from an earlier showing remain when there
    // are no rows to offer.
    ComboBox1->clear();
    ComboBox2->clear();
    ClientDataSet* rows = DataSource1.DataSet;
    if (!rows || !rows->active()) return;
    // One entry per row, names repeated as often as they occur.
    for (rows->first(); !rows->eof(); rows->next()) {
      ComboBox1->addItem(QString::fromStdString(rows->fieldByName("Field").asString()));
      ComboBox2->addItem(QString::fromStdString(rows->fieldByName("Parent").asString()));
    }
    // The loop above leaves the shared data set past its last row; going back to the first gives
    // the grid a valid current row.
    rows->first();
    grid_->refresh();
  });
}

void TFTreeviewData::findRow(const char* field, const QString& value) {
  ClientDataSet* rows = DataSource1.DataSet;
  if (!rows || !rows->active()) return;
  // The outcome of locate() is not used: the grid shows whichever row is current afterwards,
  // whether or not a match was found.
  rows->locate(field, {value.toStdString()});
  grid_->showCurrentRow();
}

void TFTreeviewData::ComboBox1Select() { findRow("Field", ComboBox1->currentText()); }

void TFTreeviewData::ComboBox2Select() { findRow("Parent", ComboBox2->currentText()); }

// Shared by both check boxes. A cleared box passes an empty filter; a ticked one passes a
// comparison of `field` with the quoted combo text. A ticked box whose combo holds no defined text
// changes nothing, and the grid is not refreshed.
void TFTreeviewData::filterBy(QCheckBox* box, const char* field, QComboBox* combo) {
  ClientDataSet* rows = DataSource1.DataSet;
  if (!rows || !rows->active()) return;
  const std::string text = combo->currentText().toStdString();
  if (!box->isChecked()) UDMTAP::FilterTable(*rows, "");
  else if (UShared::IsDefined(text))
    UDMTAP::FilterTable(*rows, std::string(field) + " = " + quotedFilterValue(text));
  else return;
  grid_->refresh();
}

void TFTreeviewData::ChkFilterClick() { filterBy(ChkFilter, "Field", ComboBox1); }

void TFTreeviewData::ChkFilterParentClick() { filterBy(ChkFilterParent, "Parent", ComboBox2); }

void TFTreeviewData::DBGrid1CellClick(int row) {
  // Makes the clicked line the data set's current row, which is what fieldByName() reads next. If
  // the move fails, the combo keeps its text.
  if (!grid_->moveToRow(row)) return;
  ComboBox1->setCurrentText(
      QString::fromStdString(DataSource1.DataSet->fieldByName("Field").asString()));
}

// QDialog ends through here whether it is accepted, rejected or closed by Button1 or the title
// bar, so the filter is removed on each of these ways out.
void TFTreeviewData::done(int result) {
  FormCloseQuery();
  QDialog::done(result);
}

void TFTreeviewData::FormCloseQuery() {
  // The data set belongs to the session and goes on being used after the dialog. Both the
  // expression and the filtered state are reset, so later readers see every row again.
  if (ClientDataSet* rows = DataSource1.DataSet) {
    rows->setFilter("");
    rows->setFiltered(false);
  }
}

}  // namespace qv::wb
