/*
 * Shows the rows of a ClientDataSet in a QTableWidget and keeps the current row of both in step.
 * The table holds copies of the field texts, so a change in the dataset appears only after
 * refresh(), which walks the dataset's own cursor and then puts it back. showCurrentRow() carries
 * the position from dataset to table and moveToRow() the other way; table rows count from 0,
 * record numbers from 1. The navigator bar reports button names to its callback, and
 * navigateDataSet() turns those names into cursor moves.
 */
#include "workbench/foundation/dbgrid.hpp"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

namespace qv::wb {

// The source may be null, but the table is used at once and must exist. Nothing is drawn until
// refresh().
DBGrid::DBGrid(QTableWidget* grid, TDataSource* source, std::vector<DBGridColumn> columns)
    : grid_(grid), source_(source), columns_(std::move(columns)) {
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
}

// Looked up on each call, so a dataset exchanged in the source is picked up by the next one.
ClientDataSet* DBGrid::dataset() const { return source_ ? source_->DataSet : nullptr; }

void DBGrid::refresh() {
  ClientDataSet* ds = dataset();
  // Painting stops while the table is rebuilt. Each way out must switch it on again, or the table
  // stays frozen.
  grid_->setUpdatesEnabled(false);
  grid_->clearContents();
  grid_->setRowCount(0);
  if (!ds || !ds->active()) {
    // No rows to show, but the columns keep their titles.
    grid_->setColumnCount(static_cast<int>(columns_.size()));
    QStringList titles;
    for (const DBGridColumn& col : columns_)
      titles << (col.title.isEmpty() ? QString::fromStdString(col.field) : col.title);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setUpdatesEnabled(true);
    return;
  }
  // With no columns configured, the dataset's own are shown. They go into shown_ and not columns_,
  // so a later refresh can follow a dataset with other fields.
  shown_ = columns_;
  if (shown_.empty())
    for (const FieldDef& f : ds->columns()) shown_.push_back({f.name});
  grid_->setColumnCount(static_cast<int>(shown_.size()));
  for (int c = 0; c < static_cast<int>(shown_.size()); ++c) {
    const DBGridColumn& col = shown_[c];
    auto* title = new QTableWidgetItem(col.title.isEmpty() ? QString::fromStdString(col.field) : col.title);
    if (col.boldTitle) {
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
    }
    if (col.centred) title->setTextAlignment(Qt::AlignCenter);
    grid_->setHorizontalHeaderItem(c, title);
    if (col.width > 0) grid_->setColumnWidth(c, col.width);
  }
  // Fields are looked up once, not per row. A column whose field is missing gets -1 and shows
  // blank cells.
  std::vector<int> fieldIndex;
  for (const DBGridColumn& col : shown_) {
    auto f = ds->findField(col.field);
    fieldIndex.push_back(f ? f->index() : -1);
  }
  // Must be read before the loop below moves the cursor.
  const int current = ds->recNo();
  const int rows = ds->recordCount();
  grid_->setRowCount(rows);
  int r = 0;
  for (ds->first(); !ds->eof() && r < rows; ds->next(), ++r) {
    for (int c = 0; c < static_cast<int>(shown_.size()); ++c) {
      QString text = fieldIndex[c] < 0 ? QString() : QString::fromStdString(ds->fields(fieldIndex[c]).asString());
      auto* item = new QTableWidgetItem(text);
      // A column too narrow for its text still shows it whole on hover.
      if (!text.isEmpty()) item->setToolTip(text);
      if (shown_[c].rightAligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  }
  moveToRecNo(*ds, current);
  grid_->setUpdatesEnabled(true);
  showCurrentRow();
}

void DBGrid::showCurrentRow() {
  ClientDataSet* ds = dataset();
  if (!ds || !ds->active()) return;
  int row = ds->recNo() - 1;
  if (row >= 0 && row < grid_->rowCount()) {
    // currentColumn() is -1 when no cell is current; column 0 is used then.
    grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
    grid_->scrollToItem(grid_->item(row, 0));
  }
}

bool DBGrid::moveToRow(int row) {
  ClientDataSet* ds = dataset();
  return ds && ds->active() && moveToRecNo(*ds, row + 1);
}

std::string DBGrid::columnField(int column) const {
  return column >= 0 && column < static_cast<int>(shown_.size()) ? shown_[column].field : std::string();
}

int DBGrid::columnOf(const std::string& field) const {
  for (int c = 0; c < static_cast<int>(shown_.size()); ++c)
    if (shown_[c].field == field) return c;
  return -1;
}

void navigateDataSet(ClientDataSet& dataset, const std::string& button) {
  if (!dataset.active()) return;
  // First and Last leave the cursor at an edge, with Bof or Eof raised, as
  // the paging of call events expects.
  if (button == "nbFirst") {
    dataset.first();
    dataset.prior();
  } else if (button == "nbPrior") {
    dataset.prior();
  } else if (button == "nbNext") {
    dataset.next();
  } else if (button == "nbLast") {
    dataset.last();
    dataset.next();
  }
}

// Checks the range before moving, so a refused number leaves the cursor where it was. Record 4 is
// reached by first() and three next() calls, so the cost grows with the number.
bool moveToRecNo(ClientDataSet& dataset, int recNo) {
  if (!dataset.active() || recNo < 1 || recNo > dataset.recordCount()) return false;
  dataset.first();
  for (int i = 1; i < recNo; ++i) dataset.next();
  return true;
}

// The bar is returned without a parent and belongs to the caller; its buttons go with it.
QWidget* makeDBNavigator(const char* name, std::function<void(const std::string& button)> clicked) {
  auto* bar = new QWidget;
  bar->setObjectName(name);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  static const std::pair<const char*, const char*> buttons[] = {
      {"nbFirst", "|<"}, {"nbPrior", "<"}, {"nbNext", ">"}, {"nbLast", ">|"}};
  for (const auto& [button, caption] : buttons) {
    auto* b = new QToolButton(bar);
    b->setObjectName(button);
    b->setText(caption);
    // Each button keeps its own copy of the callback and of its name, so neither has to outlive
    // this call.
    QObject::connect(b, &QToolButton::clicked, bar, [clicked, n = std::string(button)] { clicked(n); });
    layout->addWidget(b);
  }
  layout->addStretch();
  return bar;
}

}  // namespace qv::wb
