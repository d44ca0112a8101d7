/*
 * Keeps a row's columns in the order they were first set and prints them as one ROW element. Only
 * the first used_ entries of columns_ count; later ones are spare.
 */
#include "codec/core/ced_row.hpp"

#include "codec/core/xml_text.hpp"

namespace qv::codec {

namespace {

// Column names compared in place: they are short, and told apart mostly by
// their first characters.
bool sameName(const std::string& column, const char* name) {
  const char* a = column.c_str();
  while (*a && *a == *name) ++a, ++name;
  // Equal only when both texts end together: "AB" against "ABC" stops at the terminator and 'C'.
  return *a == *name;
}

}  // namespace

void CedRow::SetAttribute(const char* name, const char* value) {
  for (size_t i = 0; i < used_; ++i) {
    if (sameName(columns_[i].name, name)) {
      columns_[i].value = value;
      return;
    }
  }
  // A spare entry is taken before the vector grows, so both its fields must be overwritten.
  if (used_ == columns_.size()) columns_.emplace_back();
  Column& c = columns_[used_++];
  c.name = name;
  c.value = value;
}

const char* CedRow::Attribute(const char* name) const {
  for (size_t i = 0; i < used_; ++i)
    if (sameName(columns_[i].name, name)) return columns_[i].value.c_str();
  return nullptr;
}

void CedRow::appendPrinted(std::string& out, size_t depth) const {
  appendPrintIndent(out, depth);
  out += "<ROW";
  for (size_t i = 0; i < used_; ++i) {
    out += ' ';
    out += columns_[i].name;
    out += "=\"";
    appendEscapedAttribute(out, columns_[i].value);
    out += '"';
  }
  out += "/>";
}

}  // namespace qv::codec
