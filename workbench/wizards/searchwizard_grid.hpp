#pragma once
// The change summary's grid (DBGModifSummary): a view over the rows of the
// ModifSummary dataset, each cell read from the dataset when the grid draws
// it. A run over ten large files leaves a million rows there; the grid holds
// no item per cell, only a cursor over the rows. Like the other data grids
// it does not listen to the dataset: whoever changes it shows it again
// (refresh).
#include <QAbstractTableModel>
#include <vector>

#include "workbench/widgets/dbgrid.hpp"

class QTableView;

namespace qv::wb {

class DataSetGridModel : public QAbstractTableModel {
 public:
  DataSetGridModel(TDataSource* source, std::vector<DBGridColumn> columns, QObject* parent);

  // The rows of the dataset's current view (filter and order), read anew.
  void refresh();
  // Puts the dataset's own cursor on a grid row; false when there is no such row.
  bool moveToRow(int row);
  // The grid row of the dataset's current row, or -1.
  int currentRow() const;
  int columnOf(const std::string& field) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  ClientDataSet* dataset() const;
  TDataSource* source_;
  std::vector<DBGridColumn> columns_;
  std::vector<int> fieldIndex_;  // the dataset column of each grid column (-1: none)
  // A cursor of its own over the dataset's view: drawing never moves the
  // dataset's cursor, which the navigator and the data edits follow.
  mutable ClientDataSet cursor_;
  int rows_ = 0;
};

// Selects the grid row of the dataset's current row and scrolls to it.
void showCurrentRow(QTableView* grid, const DataSetGridModel& model);

}  // namespace qv::wb
