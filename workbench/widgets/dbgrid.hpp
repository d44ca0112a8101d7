#pragma once
// A grid and a navigator that show a dataset: the grid lists the rows of the
// dataset's current view (filter and order) and marks its current row; the
// navigator's four buttons move the dataset's cursor. Neither listens to the
// dataset: whoever changes it shows it again (`refresh`).
//
// A view of many rows (the error list of a large file holds hundreds of
// thousands) gets items for its first rows and those around its current row
// at once, and for the others as they scroll into sight, so the grid costs
// what it shows.
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workbench/engine/session/data_module.hpp"

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace qv::wb {

struct DBGridColumn {
  std::string field;
  QString title{};  // the field name when empty
  int width = 0;    // 0: the grid's own width
  bool rightAligned = false;
  bool centred = false;
  bool boldTitle = false;
};

class DBGrid {
 public:
  // Every column of the dataset, in its order, when `columns` is empty.
  DBGrid(QTableWidget* grid, TDataSource* source, std::vector<DBGridColumn> columns = {});
  ~DBGrid();
  DBGrid(const DBGrid&) = delete;
  DBGrid& operator=(const DBGrid&) = delete;

  ClientDataSet* dataset() const;
  QTableWidget* grid() const { return grid_; }
  // Rows of the view, the dataset's current row selected; the cursor stays.
  void refresh();
  // Selects the grid row of the dataset's current row.
  void showCurrentRow();
  // Puts the dataset's cursor on a grid row; false when there is no such row.
  bool moveToRow(int row);
  // The field a grid column shows ("" for none).
  std::string columnField(int column) const;
  int columnOf(const std::string& field) const;
  // Applied to every item the grid makes, with its row (a panel's shading).
  void setItemDecoration(std::function<void(QTableWidgetItem&, int row)> decorate) {
    decorate_ = std::move(decorate);
  }
  // Rows that get their items at once; the others as they come into sight.
  // A page of call events is filled whole: its rows are coloured by their
  // items after each refresh.
  static constexpr int kRowsFilledAtOnce = 2000;
  // Rows before and after the current one that get their items at once: more
  // than a grid shows, so that the rows in sight around it need no cursor of
  // their own.
  static constexpr int kRowsAroundCurrent = 200;

 private:
  // The filter and order of the view a refresh showed, for the rows filled later.
  struct ShownView {
    std::string filter;
    bool filtered = false;
    std::string indexName;
    std::string indexFieldNames;
  };
  void fillRow(ClientDataSet& rows, int row);
  void fillRowsAround(ClientDataSet& rows, int current);
  void fillRowsInSight();
  ClientDataSet* laterRows();

  QTableWidget* grid_;
  TDataSource* source_;
  std::vector<DBGridColumn> columns_;
  std::vector<DBGridColumn> shown_;
  std::vector<int> fieldIndex_;  // the dataset column of each grid column (-1: none)
  std::function<void(QTableWidgetItem&, int)> decorate_;
  // A cursor over the shown view for the rows filled later; the dataset's
  // own cursor is never moved for them. It holds the rows from the refresh
  // on (the dataset may be freed or filtered otherwise meanwhile) and takes
  // the view's filter and order when a row out of those filled at once comes
  // into sight: a view of a large list is built again only for a scroll.
  std::unique_ptr<ClientDataSet> later_;
  ShownView laterView_;
  bool laterInView_ = false;
  std::vector<QMetaObject::Connection> scrolling_;
};

// Moves the cursor by a navigator button ("nbFirst", "nbPrior", "nbNext",
// "nbLast"); Next on the last row and Prior on the first leave the cursor
// there and raise Eof or Bof, and so do Last and First.
void navigateDataSet(ClientDataSet& dataset, const std::string& button);

// A navigator with the buttons first, prior, next and last, named as the
// buttons ("nbFirst" ...); `clicked` gets the button's name.
QWidget* makeDBNavigator(const char* name, std::function<void(const std::string& button)> clicked);

}  // namespace qv::wb
