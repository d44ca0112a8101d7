// A grid over a view of many rows (the error list of a large file): every
// row is listed, the first rows get their items at once and the others as
// they scroll into sight, shaded as the panel shades them, and the dataset's
// cursor stays where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

#include "workbench/foundation/dbgrid.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tests/test_app.hpp"

using namespace qv::wb;

namespace {

constexpr int kRows = 5000;

// Rows with SeqNo 0 .. kRows-1; the view leaves out SeqNo 3.
void fill(qv::ClientDataSet& rows) {
  rows.addFieldDef("SeqNo", qv::FieldType::Integer);
  rows.addFieldDef("ErrorDesc", qv::FieldType::String, 40);
  rows.createDataSet();
  for (int i = 0; i < kRows; ++i) {
    rows.append();
    rows.fieldByName("SeqNo").setAsInteger(i);
    rows.fieldByName("ErrorDesc").setAsString("error " + std::to_string(i));
    rows.post();
  }
  rows.setFilter("SeqNo <> 3");
  rows.setFiltered(true);
}

QString seqOfViewRow(int row) { return QString::number(row < 3 ? row : row + 1); }

}  // namespace

TEST(DBGridOfManyRows, FillsTheRowsInSightAndLeavesTheCursor) {
  qvtest::application();
  qv::ClientDataSet rows("ERRORLIST");
  fill(rows);
  ASSERT_TRUE(moveToRecNo(rows, 10));
  QTableWidget table;
  table.resize(400, 300);
  table.show();
  TDataSource source{&rows};
  DBGrid grid(&table, &source, {{"SeqNo"}, {"ErrorDesc"}});
  grid.setItemDecoration(shadeAlternateRow);
  grid.refresh();
  QApplication::processEvents();

  EXPECT_EQ(table.rowCount(), kRows - 1);
  EXPECT_EQ(rows.recNo(), 10);
  const int atOnce = DBGrid::kRowsFilledAtOnce;
  ASSERT_NE(table.item(atOnce - 1, 0), nullptr);
  EXPECT_EQ(table.item(atOnce - 1, 0)->text(), seqOfViewRow(atOnce - 1));
  EXPECT_EQ(table.item(atOnce + 500, 0), nullptr) << "a row far out of sight has no items yet";

  const struct {
    const char* how;
    int row;
  } scrolls[] = {{"to the end", kRows - 2}, {"back into the middle", 3500}, {"to a row just past the first ones", atOnce}};
  for (const auto& s : scrolls) {
    table.scrollTo(table.model()->index(s.row, 0));
    QApplication::processEvents();
    QTableWidgetItem* seq = table.item(s.row, 0);
    QTableWidgetItem* desc = table.item(s.row, 1);
    ASSERT_TRUE(seq && desc) << s.how;
    EXPECT_EQ(seq->text(), seqOfViewRow(s.row)) << s.how;
    EXPECT_EQ(desc->text(), "error " + seqOfViewRow(s.row)) << s.how;
    EXPECT_EQ(desc->toolTip(), desc->text()) << s.how;
    EXPECT_EQ(seq->background().color(), s.row % 2 == 0 ? QColor(191, 205, 219) : QColor(Qt::white)) << s.how;
    EXPECT_EQ(rows.recNo(), 10) << s.how;
  }
}
