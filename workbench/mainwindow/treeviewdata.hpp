#pragma once
// TFTreeviewData ("TreeviewData"): an inspection window over the rows that
// the tree drawing keeps for every node (TreeViewDataSet), to find or filter
// them by field or parent name.
#include <QDialog>
#include <memory>

#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/widgets/dbgrid.hpp"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace qv::wb {

class TFTreeviewData : public QDialog {
 public:
  Session& session;
  TFTreeviewData(Session& session, QWidget* owner);

  void FormShow();
  void ComboBox1Select();  // also its OnExit
  void ComboBox2Select();  // also its OnExit
  void ChkFilterClick();
  void ChkFilterParentClick();
  void DBGrid1CellClick(int row);
  void FormCloseQuery();

  QTableWidget* DBGrid1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QCheckBox* ChkFilter = nullptr;
  QCheckBox* ChkFilterParent = nullptr;
  QPushButton* Button1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // The first row whose `field` is `value`, compared exactly.
  void findRow(const char* field, const QString& value);
  void filterBy(QCheckBox* box, const char* field, QComboBox* combo);
  TDataSource DataSource1;
  std::unique_ptr<DBGrid> grid_;
};

}  // namespace qv::wb
