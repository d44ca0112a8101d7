/*
 * Presents the rows of a dataset as a Qt table without copying them: refresh clones the dataset's
 * cursor, resolves the field position of each column and fixes the row count, and data then reads
 * cells through that clone. Row count and field positions change only in refresh, so it must run
 * after the dataset changes for the view to agree with it. Grid rows count from 0 and records from
 * 1, so row 4 is record 5. moveToRow and currentRow translate between the two on the dataset's own
 * cursor, and showCurrentRow uses the latter to move the view.
 */
#include "workbench/wizards/searchwizard_grid.hpp"

#include <QTableView>

namespace qv::wb {

DataSetGridModel::DataSetGridModel(TDataSource* source, std::vector<DBGridColumn> columns,
                                   QObject* parent)
    : QAbstractTableModel(parent), source_(source), columns_(std::move(columns)) {}

ClientDataSet* DataSetGridModel::dataset() const { return source_ ? source_->DataSet : nullptr; }

void DataSetGridModel::refresh() {
  beginResetModel();
  // The old state is dropped first, so a missing or closed dataset leaves a grid with no rows.
  cursor_.close();
  fieldIndex_.clear();
  rows_ = 0;
  if (ClientDataSet* ds = dataset(); ds && ds->active()) {
    cursor_.cloneCursor(*ds, false);
    for (const DBGridColumn& column : columns_) {
      auto field = cursor_.findField(column.field);
      // A column whose field the dataset lacks keeps its place with -1, so later columns do not
      // shift, and data shows it empty.
      fieldIndex_.push_back(field ? field->index() : -1);
    }
    rows_ = cursor_.recordCount();
  }
  endResetModel();
}

bool DataSetGridModel::moveToRow(int row) {
  ClientDataSet* ds = dataset();
  return ds && ds->active() && ds->setRecNo(row + 1);
}

int DataSetGridModel::currentRow() const {
  ClientDataSet* ds = dataset();
  return ds && ds->active() ? ds->recNo() - 1 : -1;
}

int DataSetGridModel::columnOf(const std::string& field) const {
  for (size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c].field == field) return static_cast<int>(c);
  return -1;
}

int DataSetGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int DataSetGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetGridModel::data(const QModelIndex& index, int role) const {
  // Until a refresh has found an open dataset, fieldIndex_ is empty and every cell is blank.
  if (!index.isValid() || index.column() >= static_cast<int>(fieldIndex_.size())) return {};
  const DBGridColumn& column = columns_[index.column()];
  if (role == Qt::TextAlignmentRole && column.rightAligned)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const int field = fieldIndex_[index.column()];
  // A row the dataset no longer has (it changed since the last refresh) shows empty.
  if (field < 0 || !cursor_.active() || !cursor_.setRecNo(index.row() + 1)) return {};
  const QString text = QString::fromStdString(cursor_.fields(field).asString());
  // A column too narrow for its text still shows it whole on hover.
  if (role == Qt::ToolTipRole && text.isEmpty()) return {};
  return text;
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role != Qt::DisplayRole) return {};
  const DBGridColumn& column = columns_[section];
  return column.title.isEmpty() ? QString::fromStdString(column.field) : column.title;
}

void showCurrentRow(QTableView* grid, const DataSetGridModel& model) {
  const int row = model.currentRow();
  // The dataset may have grown since the last refresh, so its row is checked against the rows the
  // model knows.
  if (row < 0 || row >= model.rowCount()) return;
  // Keeps the selected column. With no current cell Qt gives column -1, which becomes 0.
  const QModelIndex at = model.index(row, std::max(0, grid->currentIndex().column()));
  grid->setCurrentIndex(at);
  grid->scrollTo(at);
}

}  // namespace qv::wb
