#pragma once
// Reading and writing DATAPACKET XML: METADATA/FIELDS/FIELD (attrname,
// fieldtype, WIDTH) and ROWDATA/ROW with RowState and one attribute per column
// that has a value.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/clientdataset/rowstore.hpp"

namespace qv::datapacket {

// Hands over the packet's columns (once, before any row), then each row in
// order, so a large packet is never held twice. Raises DataSetError when the
// text is not a packet or a value does not fit its column.
void parse(const std::string& xml, const std::function<void(std::vector<FieldDef>)>& columns,
           const std::function<void(const std::vector<Cell>&)>& row);

// A whole packet at once, for a small one.
struct Packet {
  std::vector<FieldDef> fields;
  std::vector<std::vector<Cell>> rows;
};
Packet parse(const std::string& xml);
// The packet of the rows, in the layout the tools read (one element a line,
// four spaces a level); streamed, so a large table is never held as text.
void write(std::ostream& out, const std::vector<FieldDef>& fields, const RowStore& store,
           const std::vector<RowStore::Slot>& rows);
std::string write(const std::vector<FieldDef>& fields, const RowStore& store,
                  const std::vector<RowStore::Slot>& rows);

// Converts a text into a cell of the column's type; raises DataSetError when
// the text is no value of that type.
Cell makeCell(const FieldDef& field, const std::string& text);

}  // namespace qv::datapacket
