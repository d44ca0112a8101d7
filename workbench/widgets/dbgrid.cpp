/*
 * Shows a ClientDataSet in a QTableWidget and creates the cells of a long table only as its rows
 * are needed. refresh() sets the full row count, fills a first block and the rows around the
 * current record, and keeps a cloned cursor for the rest. Scrolling calls fillRowsInSight, which
 * reads missing rows from that clone, so the dataset's own cursor stays where it is. Grid row r
 * stands for record r + 1 throughout. The navigator functions at the end work on a dataset and
 * button names, without needing a grid.
 */
#include "workbench/widgets/dbgrid.hpp"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "workbench/engine/loading/call_event_pages.hpp"

namespace qv::wb {

static_assert(DBGrid::kRowsFilledAtOnce >= UDMTAP::kCEDPageSize,
              "a page of call events gets its items at once");

DBGrid::DBGrid(QTableWidget* grid, TDataSource* source, std::vector<DBGridColumn> columns)
    : grid_(grid), source_(source), columns_(std::move(columns)) {
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  QScrollBar* bar = grid_->verticalScrollBar();
  // A scroll changes the value, while a resize or a new row count changes the range; either can
  // bring unfilled rows into sight. The connections have no receiver object that would end them,
  // so they are kept for the destructor.
  scrolling_.push_back(
      QObject::connect(bar, &QScrollBar::valueChanged, [this] { fillRowsInSight(); }));
  scrolling_.push_back(
      QObject::connect(bar, &QScrollBar::rangeChanged, [this] { fillRowsInSight(); }));
}

// The table can outlive this object: in TFUsers grid_ is destroyed before the dialog deletes its
// child widgets. A scroll signal in between would otherwise reach a dead DBGrid.
DBGrid::~DBGrid() {
  for (const QMetaObject::Connection& c : scrolling_) QObject::disconnect(c);
}

ClientDataSet* DBGrid::dataset() const { return source_ ? source_->DataSet : nullptr; }

void DBGrid::refresh() {
  // Dropped first, because changing the row count below can fire the scroll bar signals. Without a
  // clone fillRowsInSight returns at once instead of reading rows of the old view.
  later_.reset();
  laterInView_ = false;
  ClientDataSet* ds = dataset();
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
  shown_ = columns_;
  // Without configured columns, each field of the dataset becomes one.
  if (shown_.empty())
    for (const FieldDef& f : ds->columns()) shown_.push_back({f.name});
  grid_->setColumnCount(static_cast<int>(shown_.size()));
  for (int c = 0; c < static_cast<int>(shown_.size()); ++c) {
    const DBGridColumn& col = shown_[c];
    auto* title =
        new QTableWidgetItem(col.title.isEmpty() ? QString::fromStdString(col.field) : col.title);
    if (col.boldTitle) {
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
    }
    if (col.centred) title->setTextAlignment(Qt::AlignCenter);
    grid_->setHorizontalHeaderItem(c, title);
    if (col.width > 0) grid_->setColumnWidth(c, col.width);
  }
  // Field positions are looked up once here rather than for each cell. A column whose field is
  // missing gets -1 and stays blank.
  fieldIndex_.clear();
  for (const DBGridColumn& col : shown_) {
    auto f = ds->findField(col.field);
    fieldIndex_.push_back(f ? f->index() : -1);
  }
  // Filling moves the dataset's cursor, so the current record is remembered here and restored
  // below.
  const int current = ds->recNo();
  const int rows = ds->recordCount();
  grid_->setRowCount(rows);
  const int atOnce = std::min(rows, kRowsFilledAtOnce);
  int r = 0;
  for (ds->first(); !ds->eof() && r < atOnce; ds->next(), ++r) fillRow(*ds, r);
  if (rows > atOnce) {
    fillRowsAround(*ds, current);
    // A cursor over the rows in their own order costs a copy of their
    // places; the view's filter and order wait for a scroll that needs them.
    later_ = std::make_unique<ClientDataSet>(ds->name());
    later_->cloneCursor(*ds, true);
    // Keeps the view as it is now, so that rows filled later match the order and filter of those
    // filled at once.
    laterView_ = {ds->filter(), ds->filtered(), ds->indexName(), ds->indexFieldNames()};
  }
  // The cursor must be back before showCurrentRow, which reads the record number from the dataset.
  // Rows in sight are filled last, when the scroll position is settled.
  moveToRecNo(*ds, current);
  grid_->setUpdatesEnabled(true);
  showCurrentRow();
  fillRowsInSight();
}

// Reads the record the cursor stands on; row only says where the cells go, so the caller must
// position the cursor first.
void DBGrid::fillRow(ClientDataSet& rows, int row) {
  for (int c = 0; c < static_cast<int>(shown_.size()); ++c) {
    QString text = fieldIndex_[c] < 0
                       ? QString()
                       : QString::fromStdString(rows.fields(fieldIndex_[c]).asString());
    auto* item = new QTableWidgetItem(text);
    // A column too narrow for its text still shows it whole on hover.
    if (!text.isEmpty()) item->setToolTip(text);
    if (shown_[c].rightAligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Runs after text and alignment are set, so a decorator can override them.
    if (decorate_) decorate_(*item, row);
    grid_->setItem(row, c, item);
  }
}

// The rows next to the current one, which showing it brings into sight.
void DBGrid::fillRowsAround(ClientDataSet& rows, int current) {
  // Starts no earlier than the end of the first block. Supposing a block of 100 and 20 rows
  // around, record 500 fills rows 479 to 519, record 90 fills 100 to 109, and record 50 fills
  // nothing more.
  const int from = std::max(kRowsFilledAtOnce, current - 1 - kRowsAroundCurrent);
  const int to = std::min(grid_->rowCount() - 1, current - 1 + kRowsAroundCurrent);
  if (current < 1 || from > to || !moveToRecNo(rows, from + 1)) return;
  for (int r = from; r <= to && !rows.eof(); rows.next(), ++r) fillRow(rows, r);
}

ClientDataSet* DBGrid::laterRows() {
  // Record r + 1 of the clone matches grid row r only once the order and filter are applied, so
  // they are set before the first row is read.
  if (!laterInView_) {
    laterInView_ = true;
    // The order, then the filter switched on: the view is built once.
    if (!laterView_.indexName.empty()) later_->setIndexName(laterView_.indexName);
    else if (!laterView_.indexFieldNames.empty())
      later_->setIndexFieldNames(laterView_.indexFieldNames);
    later_->setFilter(laterView_.filter);
    if (laterView_.filtered) later_->setFiltered(true);
  }
  return later_.get();
}

void DBGrid::fillRowsInSight() {
  // No clone means that the last refresh filled all rows or had none to show.
  if (!later_ || !later_->active() || shown_.empty() || grid_->rowCount() == 0) return;
  const int top = std::max(0, grid_->rowAt(0));
  const int bottom = grid_->rowAt(grid_->viewport()->height() - 1);
  // rowAt gives -1 when no row reaches the bottom edge. The range then ends at the last row or 100
  // rows below the top: with 450 rows and top row 400, it ends at 449.
  const int last = bottom < 0 ? std::min(grid_->rowCount() - 1, top + 100) : bottom;
  try {
    for (int r = top; r <= last; ++r) {
      // fillRow sets all columns of a row, so an item in column 0 marks the row as done.
      if (grid_->item(r, 0)) continue;
      ClientDataSet* rows = laterRows();
      if (moveToRecNo(*rows, r + 1)) fillRow(*rows, r);
    }
  } catch (const DataSetError&) {
    later_.reset();  // the view can no longer be built: the rows stay empty
  }
}

void DBGrid::showCurrentRow() {
  ClientDataSet* ds = dataset();
  if (!ds || !ds->active()) return;
  // Record numbers start at 1 and grid rows at 0; a dataset without a current record falls out of
  // the range test below.
  int row = ds->recNo() - 1;
  if (row >= 0 && row < grid_->rowCount()) {
    // Keeps the user's column, or takes the first when none is current. Listeners of
    // currentCellChanged run during this call, before the scroll.
    grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
    grid_->scrollTo(grid_->model()->index(row, 0));
  }
}

// False when no dataset is open or the record is not reached; TFUsers refills its fields after a
// cell change only on true.
bool DBGrid::moveToRow(int row) {
  ClientDataSet* ds = dataset();
  return ds && ds->active() && moveToRecNo(*ds, row + 1);
}

// Columns are counted as last shown, so until an open dataset has been refreshed there are none
// and the answer is empty.
std::string DBGrid::columnField(int column) const {
  return column >= 0 && column < static_cast<int>(shown_.size()) ? shown_[column].field
                                                                 : std::string();
}

int DBGrid::columnOf(const std::string& field) const {
  for (int c = 0; c < static_cast<int>(shown_.size()); ++c)
    if (shown_[c].field == field) return c;
  return -1;
}

// An unknown button name leaves the cursor alone.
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

// The bar has no parent, so the caller must take ownership, as TFUsers does with setParent. Each
// button carries its name as object name, which lets callers find it to hide it or set a tooltip.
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
    // The handler and the name are copied into each connection, so they stay valid after this
    // function returns.
    QObject::connect(b, &QToolButton::clicked, bar,
                     [clicked, n = std::string(button)] { clicked(n); });
    layout->addWidget(b);
  }
  layout->addStretch();
  return bar;
}

}  // namespace qv::wb
