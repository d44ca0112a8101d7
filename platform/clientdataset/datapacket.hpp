#pragma once
// Reading and writing DATAPACKET XML: METADATA/FIELDS/FIELD (attrname,
// fieldtype, WIDTH) and ROWDATA/ROW with RowState and one attribute per column
// that has a value.
#include <string>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::datapacket {

struct Packet {
  std::vector<FieldDef> fields;
  std::vector<std::vector<Cell>> rows;
};

// Raises DataSetError when the text is not a packet or a value does not fit its column.
Packet parse(const std::string& xml);
std::string write(const std::vector<FieldDef>& fields,
                  const std::vector<const std::vector<Cell>*>& rows);

// Converts a text into a cell of the column's type; raises DataSetError when
// the text is no value of that type.
Cell makeCell(const FieldDef& field, const std::string& text);

}  // namespace qv::datapacket
