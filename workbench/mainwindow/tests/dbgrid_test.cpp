// A grid over a view of many rows (the error list of a large file): every
// row is listed, the first rows and those around the current one get their
// items at once and the others as they scroll into sight, from the view
// shown, shaded as the panel shades them, and the dataset's cursor stays
// where it was. A move to a row leaves the cursor as a walk does.
#include "workbench/widgets/dbgrid.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <functional>
#include <memory>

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
  } scrolls[] = {{"to the end", kRows - 2},
                 {"back into the middle", 3500},
                 {"to a row just past the first ones", atOnce}};
  for (const auto& s : scrolls) {
    table.scrollTo(table.model()->index(s.row, 0));
    QApplication::processEvents();
    QTableWidgetItem* seq = table.item(s.row, 0);
    QTableWidgetItem* desc = table.item(s.row, 1);
    ASSERT_TRUE(seq && desc) << s.how;
    EXPECT_EQ(seq->text(), seqOfViewRow(s.row)) << s.how;
    EXPECT_EQ(desc->text(), "error " + seqOfViewRow(s.row)) << s.how;
    EXPECT_EQ(desc->toolTip(), desc->text()) << s.how;
    EXPECT_EQ(seq->background().color(), s.row % 2 == 0 ? QColor(191, 205, 219) : QColor(Qt::white))
        << s.how;
    EXPECT_EQ(rows.recNo(), 10) << s.how;
  }
}

// A refresh on the view's last row (where a draw leaves the error list) gives
// the rows around it their items at once. The rows filled later are those of
// the view the grid shows, whatever becomes of the dataset after the refresh:
// another filter, or the dataset freed (a file closed).
TEST(DBGridOfManyRows, RowsLaterAreThoseOfTheViewShown) {
  qvtest::application();
  auto rows = std::make_unique<qv::ClientDataSet>("ERRORLIST");
  fill(*rows);
  rows->last();
  QTableWidget table;
  table.resize(400, 300);
  table.show();
  TDataSource source{rows.get()};
  DBGrid grid(&table, &source, {{"SeqNo"}, {"ErrorDesc"}});
  grid.refresh();
  const int last = kRows - 2;
  for (int row : {last, last - DBGrid::kRowsAroundCurrent}) {
    ASSERT_NE(table.item(row, 0), nullptr) << row;
    EXPECT_EQ(table.item(row, 0)->text(), seqOfViewRow(row)) << row;
  }
  EXPECT_EQ(rows->recNo(), last + 1);

  const struct {
    const char* after;
    std::function<void()> change;
    int row;
  } changes[] = {{"another filter", [&] { rows->setFilter("SeqNo < 10"); }, 3500},
                 {"the dataset freed", [&] { rows.reset(); }, 2500}};
  for (const auto& c : changes) {
    c.change();
    table.scrollTo(table.model()->index(c.row, 0));
    QApplication::processEvents();
    ASSERT_NE(table.item(c.row, 0), nullptr) << c.after;
    EXPECT_EQ(table.item(c.row, 0)->text(), seqOfViewRow(c.row)) << c.after;
  }
}

// A move to a row leaves the cursor as a walk from the first row does (Bof
// raised on the first row only, Eof never), from wherever it starts.
TEST(DBGridOfManyRows, MoveToARowFromAnywhereLeavesTheCursorAsAWalk) {
  qv::ClientDataSet rows("ERRORLIST");
  fill(rows);
  const int count = rows.recordCount();
  const struct {
    const char* start;
    std::function<void()> go;
  } starts[] = {{"the first row", [&] { rows.first(); }},
                {"the middle", [&] { moveToRecNo(rows, count / 2); }},
                {"the last row", [&] { rows.last(); }},
                {"past the last row",
                 [&] {
                   rows.last();
                   rows.next();
                 }},
                {"before the first row", [&] {
                   rows.first();
                   rows.prior();
                 }}};
  for (const auto& s : starts) {
    for (int target : {1, 2, count / 2, count / 2 + 1, count - 1, count}) {
      s.go();
      ASSERT_TRUE(moveToRecNo(rows, target)) << s.start << " -> " << target;
      EXPECT_EQ(rows.recNo(), target) << s.start << " -> " << target;
      EXPECT_EQ(rows.fieldByName("SeqNo").asString(), seqOfViewRow(target - 1).toStdString())
          << s.start;
      EXPECT_EQ(rows.bof(), target == 1) << s.start << " -> " << target;
      EXPECT_FALSE(rows.eof()) << s.start << " -> " << target;
    }
  }
  EXPECT_FALSE(moveToRecNo(rows, count + 1));
  EXPECT_FALSE(moveToRecNo(rows, 0));
}
