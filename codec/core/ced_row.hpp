#pragma once
// The row of a call event on its page of the call-event dataset, as the rules
// fill it while the event is decoded. A document element looks every column
// up among all the attributes it already has, each time one is set, and a
// row has a few dozen: the row is kept here and printed into the page as text
// once its event is decoded.
#include <string>
#include <vector>

namespace qv::codec {

class CedRow {
 public:
  // A column set again keeps its place and takes the new value, as an
  // element's attribute does.
  void SetAttribute(const char* name, const char* value);
  // The column's value, or null.
  const char* Attribute(const char* name) const;
  // Empties the row for the next event (the room stays).
  void clear() { used_ = 0; }
  // Appends the row as a dataset document prints an empty "ROW" element
  // with these attributes after an earlier sibling at `depth`: from the line
  // break before its start tag.
  void appendPrinted(std::string& out, size_t depth) const;

 private:
  struct Column {
    std::string name;
    std::string value;
  };
  std::vector<Column> columns_;
  size_t used_ = 0;
};

}  // namespace qv::codec
