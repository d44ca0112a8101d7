#pragma once
// TFAddDeleteNodes ("Add Delete Node Context"): a read-only look at the
// pending add and delete list (AddDeleteNodes) that the search wizard's Add
// tab builds and its ADD and DELETE runs write into the files.
#include <QDialog>
#include <memory>

#include "workbench/engine/session/session_fwd.hpp"
#include "workbench/widgets/dbgrid.hpp"

class QTableWidget;

namespace qv::wb {

class TFAddDeleteNodes : public QDialog {
 public:
  Session& session;
  TFAddDeleteNodes(Session& session, QWidget* owner);

  // Binds the grid to the list, opens the list and shows its rows.
  void FormShow();

  QTableWidget* DBGrid1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TDataSource DataSource1;
  std::unique_ptr<DBGrid> grid_;
};

}  // namespace qv::wb
