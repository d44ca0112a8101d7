/*
 * Builds a release's child tables by copying a base table and editing its rows by name, then finds
 * each copy by the address of the table it replaces. Every edit that adds or removes rows must
 * refresh the span in spec_, because name lookups and readers of table() go through that span and
 * not through rows_.
 */
#include "codec/tap312/child_walk.hpp"

#include <stdexcept>

namespace qv::codec {

std::size_t GroupSpec::row(const char* childName) const { return rowNamed(children, childName); }

DerivedTable::DerivedTable(const GroupSpec& base)
    : rows_(base.children.begin(), base.children.end()), spec_(base) {
  // The copied spec_ still points at the base's rows; this turns it to the copies, so later edits
  // leave the base alone.
  refresh();
}

std::size_t DerivedTable::indexOf(const char* row) const {
  const std::size_t i = spec_.row(row);
  if (i == rows_.size())
    throw std::logic_error(std::string("the table ") + spec_.name + " has no row " + row);
  return i;
}

DerivedTable& DerivedTable::change(const char* row, const std::function<void(ChildSpec&)>& edit) {
  edit(rows_[indexOf(row)]);
  return *this;
}

DerivedTable& DerivedTable::remove(const char* row) {
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(indexOf(row)));
  refresh();
  return *this;
}

DerivedTable& DerivedTable::add(const ChildSpec& row, const char* after) {
  const std::size_t at = after ? indexOf(after) + 1 : rows_.size();
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), row);
  refresh();
  return *this;
}

DerivedTable& DerivedTable::addBefore(const ChildSpec& row, const char* before) {
  const std::size_t at = indexOf(before);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), row);
  refresh();
  return *this;
}

DerivedTable& DerivedTable::missing(Missing mode) {
  spec_.missing = mode;
  return *this;
}

DerivedTable& DerivedTable::pair(const PairCheck& check) {
  spec_.pair = check;
  return *this;
}

DerivedTable& DerivedTable::missingNamed(bool named) {
  spec_.missingNamed = named;
  return *this;
}

DerivedTable& ReleaseTables::derive(const GroupSpec& base) {
  if (replaced_.count(&base))
    throw std::logic_error(std::string("the table ") + base.name + " is derived twice");
  // A deque keeps its elements in place while it grows at the end, so the addresses stored in
  // replaced_ stay valid.
  DerivedTable& table = owned_.emplace_back(base);
  replaced_.emplace(&base, &table.table());
  return table;
}

const GroupSpec& ReleaseTables::of(const GroupSpec& base) const {
  auto hit = replaced_.find(&base);
  return hit == replaced_.end() ? base : *hit->second;
}

}  // namespace qv::codec
