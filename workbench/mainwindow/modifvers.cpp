/*
 * Lists the session's FileModifVers data set in a modification-history dialog. The constructor
 * ties the grid to DataSource1 only; showEvent then runs FormShow, which attaches the data set,
 * opens it if it is closed and refreshes the grid.
 */
#include "workbench/mainwindow/modifvers.hpp"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"

namespace qv::wb {

TFModifVers::TFModifVers(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFModifVers");
  setWindowTitle("ModifVers");
  resize(1020, 522);
  auto* layout = new QVBoxLayout(this);
  Label1 = named(new QLabel("File Modification History for UNDO/REDO", this), "Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  DBGrid1 = named(new QTableWidget(this), "DBGrid1");
  layout->addWidget(Label1);
  layout->addWidget(DBGrid1);
  // Every column of the log, in its order.
  grid_ = std::make_unique<DBGrid>(DBGrid1, &DataSource1);
}

void TFModifVers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFModifVers::FormShow() {
  guarded("TFModifVers.FormShow", [&] {
    // Bound anew on each show, since DMTAP may be null. The data source then gets a null data set,
    // and the refresh below still runs.
    DataSource1.DataSet = session.DMTAP ? &session.DMTAP->FileModifVers : nullptr;
    if (DataSource1.DataSet && !DataSource1.DataSet->active()) DataSource1.DataSet->open();
    grid_->refresh();
  });
}

}  // namespace qv::wb
