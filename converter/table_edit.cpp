/*
 * Edits a converter table in place, finding rows by source name or, after the walk, by hook name.
 * Edits answer the object itself, so they chain and take effect in written order, later ones
 * seeing the rows earlier ones left. A name without a match throws and leaves the table as it was.
 */
#include "converter/table_edit.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

namespace qv::conv {

std::vector<Row>::iterator TableEdit::rowFor(const char* source) {
  // The first match wins; a further row for the same source is not reached.
  for (auto row = table_.rows.begin(); row != table_.rows.end(); ++row)
    if (row->source && std::strcmp(row->source, source) == 0) return row;
  throw std::logic_error(std::string(table_.name) + " has no row for " + source);
}

TableEdit& TableEdit::change(const char* source, Row row) {
  *rowFor(source) = row;
  return *this;
}

TableEdit& TableEdit::drop(const char* source) {
  table_.rows.erase(rowFor(source));
  return *this;
}

TableEdit& TableEdit::insertAfter(const char* source, Row row) {
  // Of two rows inserted after one source, the later insert is tested first.
  table_.rows.insert(rowFor(source) + 1, row);
  return *this;
}

TableEdit& TableEdit::append(Row row) {
  table_.rows.push_back(row);
  return *this;
}

TableEdit& TableEdit::after(Row row) {
  table_.after.push_back(row);
  return *this;
}

TableEdit& TableEdit::member(const char* name) {
  if (!table_.member) throw std::logic_error(std::string(table_.name) + " is no list table");
  table_.member->name = name;
  return *this;
}

TableEdit& TableEdit::changeAfter(const char* hookName, Row row) {
  for (Row& after : table_.after)
    if (after.hook.name && std::strcmp(after.hook.name, hookName) == 0) {
      after = row;
      return *this;
    }
  throw std::logic_error(std::string(table_.name) + " has no row after the walk for " + hookName);
}

}  // namespace qv::conv
