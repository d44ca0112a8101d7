/*
 * Shows the session's AddDeleteNodes dataset in a grid whose cells cannot be edited. The
 * constructor only defines the columns and ties the grid to DataSource1; each show event then runs
 * FormShow, which points that source at the dataset, opens it if needed and fills the grid.
 */
#include "workbench/mainwindow/adddeletenodes.hpp"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"

namespace qv::wb {

TFAddDeleteNodes::TFAddDeleteNodes(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFAddDeleteNodes");
  setWindowTitle("Add Delete Node Context");
  resize(1220, 519);
  auto* layout = new QVBoxLayout(this);
  DBGrid1 = named(new QTableWidget(this), "DBGrid1");
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(DBGrid1);
  std::vector<DBGridColumn> columns;
  for (const char* field : {"SeqNo", "FileID", "NodeType", "Level", "FieldName", "HostName",
                            "Parent", "ParentParent", "CEDID", "SplitId", "Value"}) {
    DBGridColumn column;
    column.field = field;
    column.centred = true;
    column.boldTitle = true;
    columns.push_back(column);
  }
  grid_ = std::make_unique<DBGrid>(DBGrid1, &DataSource1, std::move(columns));
}

void TFAddDeleteNodes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFAddDeleteNodes::FormShow() {
  guarded("TFAddDeleteNodes.FormShow", [&] {
    // Without a data module the source is set to null and the grid is refreshed with no dataset
    // behind it. A list that is already open is not opened again.
    DataSource1.DataSet = session.DMTAP ? &session.DMTAP->AddDeleteNodes : nullptr;
    if (DataSource1.DataSet && !DataSource1.DataSet->active()) DataSource1.DataSet->open();
    grid_->refresh();
  });
}

}  // namespace qv::wb
