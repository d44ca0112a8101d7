#pragma once
// TFModifVers ("ModifVers"): the version log of the loaded files, one row per
// version of a file (FileModifVers), as undo and redo walk it and save it as
// "ChangeLog.xml". Shown modally from the Edit menu's history entry.
#include <QDialog>
#include <memory>

#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/widgets/dbgrid.hpp"

class QLabel;
class QTableWidget;

namespace qv::wb {

class TFModifVers : public QDialog {
 public:
  Session& session;
  TFModifVers(Session& session, QWidget* owner);

  // Binds the grid to the version log, opens the log and lists its rows.
  void FormShow();

  QLabel* Label1 = nullptr;  // the title
  QTableWidget* DBGrid1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TDataSource DataSource1;
  std::unique_ptr<DBGrid> grid_;
};

}  // namespace qv::wb
