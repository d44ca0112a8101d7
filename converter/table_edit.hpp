#pragma once
// Named row changes of a converter table: how a family states where its
// release pair converts otherwise than the form it derives from.
#include "converter/rule_tables.hpp"

namespace qv::conv {

// Every change names the row by its source; a name the table has no row for
// is a slip in the family's tables and throws std::logic_error at once (the
// tables are built before the first conversion).
// The row, with the table its hook reads (a hook written once for several
// families finds the family's table there).
inline Row naming(Row row, const Table& table) {
  row.table = &table;
  return row;
}

class TableEdit {
 public:
  explicit TableEdit(Table& table) : table_(table) {}

  // The row for `source` becomes `row`.
  TableEdit& change(const char* source, Row row);
  // The row for `source` goes: such children are left out.
  TableEdit& drop(const char* source);
  // `row` is tested right after the row for `source`.
  TableEdit& insertAfter(const char* source, Row row);
  // `row` is tested after every other row.
  TableEdit& append(Row row);
  // `row` runs after the walk, after the table's own rows after the walk.
  TableEdit& after(Row row);
  // A list table's members are built under `name`.
  TableEdit& member(const char* name);
  // The row after the walk that runs the hook `hookName` becomes `row`.
  TableEdit& changeAfter(const char* hookName, Row row);

 private:
  std::vector<Row>::iterator rowFor(const char* source);
  Table& table_;
};

}  // namespace qv::conv
