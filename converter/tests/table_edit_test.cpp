// Named row changes of a table, and the table set of a form: the rows each
// change leaves, and the slips (a row or part the table has not, a part
// added twice) refused when the tables are built.
#include "converter/table_edit.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "converter/table_form.hpp"

namespace qv::conv::test {
namespace {

// Writes each row's source name followed by one space, so an expected string ends with a space ("a
// x c "). A row whose source pointer is null shows as "-"; without that test the std::string would
// be built from a null pointer, which is undefined.
std::string sources(const std::vector<Row>& rows) {
  std::string names;
  for (const Row& row : rows) names += std::string(row.source ? row.source : "-") + " ";
  return names;
}

// Returned by value, so a test can edit its table without changing the rows another case starts
// from.
Table abc() { return {"t", {copied("a"), copied("b"), copied("c")}}; }

TEST(TableEdit, ChangesRowsByName) {
  struct {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing; the edit
    // reaches its table through the argument alone.
    void (*edit)(TableEdit&);
    const char* rows;
  } cases[] = {
      {"change keeps the place", [](TableEdit& e) { e.change("b", rebuilt("x")); }, "a x c "},
      {"drop", [](TableEdit& e) { e.drop("a"); }, "b c "},
      {"insert after", [](TableEdit& e) { e.insertAfter("a", copied("y")); }, "a y b c "},
      {"insert after the last", [](TableEdit& e) { e.insertAfter("c", copied("y")); }, "a b c y "},
      {"append", [](TableEdit& e) { e.append(copied("z")); }, "a b c z "},
      {"in a row", [](TableEdit& e) { e.drop("b").change("c", copied("w")).append(copied("z")); },
       "a w z "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Table table = abc();
    // The editor works on the table it is given: the rows are read back from table afterwards, not
    // from edit.
    TableEdit edit(table);
    c.edit(edit);
    EXPECT_EQ(sources(table.rows), c.rows);
  }
}

TEST(TableEdit, RowsAfterTheWalkAndListMembers) {
  // The hooks have a name and a null function. That will do here because the table is edited but
  // never walked.
  Table table{"t", {}, {hookedAfter({"first", nullptr}), hookedAfter({"second", nullptr})}};
  TableEdit(table)
      .changeAfter("second", hookedAfter({"other", nullptr}))
      .after(added("n", kM, "0"));
  // Stops the test here on a wrong size, as the next lines index up to 2.
  ASSERT_EQ(table.after.size(), 3u);
  EXPECT_STREQ(table.after[0].hook.name, "first");
  EXPECT_STREQ(table.after[1].hook.name, "other");
  EXPECT_STREQ(table.after[2].target, "n");
  Table member{"m", {}};
  // The new name goes to the list's own member entry, "Item" before the edit, and not to the table
  // m it points at.
  Table list{"l", {}, {}, ListMember{"Item", kNoMarks, &member}};
  TableEdit(list).member("ItemDefinition");
  EXPECT_STREQ(list.member->name, "ItemDefinition");
}

TEST(TableEdit, ANameTheTableHasNotIsRefused) {
  Table table = abc();
  EXPECT_THROW(TableEdit(table).change("d", copied("d")), std::logic_error);
  EXPECT_THROW(TableEdit(table).drop("d"), std::logic_error);
  EXPECT_THROW(TableEdit(table).insertAfter("d", copied("e")), std::logic_error);
  EXPECT_THROW(TableEdit(table).changeAfter("none", hookedAfter({"x", nullptr})), std::logic_error);
  // The table of abc() is built without a list member, so there is nothing to rename.
  EXPECT_THROW(TableEdit(table).member("x"), std::logic_error);
  // The refused edits above leave the rows as they were, with no half-made change.
  EXPECT_EQ(sources(table.rows), "a b c ");
}

class TwoParts : public TableForm {
 public:
  explicit TwoParts(const char* pair) : TableForm(pair, Way::Up) {
    // Parts are added from the inside out, as a converted row needs the table it points at to
    // exist already. Outer takes the reference that add returned, doConvert looks its part up by
    // name.
    const Table& inner = add("Inner", {copied("x")});
    add("Outer", {converted("inner", kM, inner)});
    add("doConvert", {converted("outer", kM, (*this)["Outer"])});
  }
};

TEST(TableForm, NamesItsPartsByThePair) {
  // "Inner" gets both the prefix convert and the pair, while "doConvert" gets the pair alone.
  TwoParts form("10_11");
  EXPECT_STREQ(form["Inner"].name, "convertInner_10_11");
  EXPECT_STREQ(form["doConvert"].name, "doConvert_10_11");
  // A row points at the part's table, which a later change edits in place.
  form.edit("Inner").append(copied("y"));
  // Reads the inner rows through Outer's pointer. A form that copied the part, or moved it on a
  // later add, would not show the appended y here.
  EXPECT_EQ(sources(form["Outer"].rows.front().table->rows), "x y ");
  EXPECT_THROW(form["Missing"], std::logic_error);
  EXPECT_THROW(form.add("Inner", {}), std::logic_error);
}

}  // namespace
}  // namespace qv::conv::test
