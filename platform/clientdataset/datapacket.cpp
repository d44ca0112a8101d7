#include "platform/clientdataset/datapacket.hpp"

#include <strings.h>
#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace qv::datapacket {
namespace {

FieldType typeOf(const std::string& xmlType) {
  static const char* kIntegers[] = {"i1", "i2", "i4", "i8", "ui1", "ui2", "ui4", "ui8"};
  for (const char* t : kIntegers)
    if (xmlType == t) return FieldType::Integer;
  if (xmlType == "boolean") return FieldType::Boolean;
  return FieldType::String;
}

const char* defaultXmlType(FieldType t) {
  switch (t) {
    case FieldType::Integer:
      return "i4";
    case FieldType::Boolean:
      return "boolean";
    case FieldType::String:
      break;
  }
  return "string";
}

// The characters an attribute value cannot hold as they are: the five that
// XML gives a meaning, and the NUL that ends a value.
constexpr bool needsCare(char c) {
  return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>' || c == '\0';
}

// An attribute's value as XML text: it stops at a NUL, and the five
// characters that XML gives a meaning are written as their entities.
void appendValue(std::string& text, std::string_view value) {
  size_t plain = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (!needsCare(c)) continue;
    text.append(value.data() + plain, i - plain);
    if (c == '\0') return;
    text += c == '"'    ? "&quot;"
            : c == '&'  ? "&amp;"
            : c == '\'' ? "&apos;"
            : c == '<'  ? "&lt;"
                        : "&gt;";
    plain = i + 1;
  }
  text.append(value.data() + plain, value.size() - plain);
}

// The text before an attribute's value: a blank, the name (up to a NUL) and `="`.
std::string attributeStart(std::string_view name) {
  return " " + std::string(name.substr(0, name.find('\0'))) + "=\"";
}

void appendAttribute(std::string& text, std::string_view name, std::string_view value) {
  text += attributeStart(name);
  appendValue(text, value);
  text += '"';
}

// A stored value as the packet writes it, after its attribute's start:
// Booleans as TRUE and FALSE.
void appendCell(std::string& text, const std::string& start, const FieldDef& field,
                const CellValue& cell) {
  text += start;
  if (field.type == FieldType::String) {
    appendValue(text, cell.text);
  } else if (field.type == FieldType::Boolean) {
    text += cell.number ? "TRUE" : "FALSE";
  } else if (!cell.text.empty()) {  // a value the store keeps as its text
    text += cell.text;
  } else {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, cell.number).ptr;
    text.append(digits, static_cast<size_t>(end - digits));
  }
  text += '"';
}

// An integer column's text: blanks, an optional sign, decimal digits. Its
// declared type ("i4") is the format the packets are exchanged in, not a
// bound: a data volume or a charge goes well beyond 32 bits, and a value of
// any width is held whole, its decimal text beside a number that stops at
// the 64-bit bounds. False when the text is no integer.
bool readInteger(const std::string& text, Cell& c) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || i != text.size()) return false;
  errno = 0;
  c.number = std::strtoll(text.c_str(), nullptr, 10);  // the nearest bound beyond 64 bits
  if (errno != ERANGE) {
    c.text = std::to_string(c.number);
    return true;
  }
  const size_t first = text.find_first_not_of('0', digits);
  c.text = (negative ? "-" : "") + text.substr(first);
  return true;
}

FieldDef readField(const tinyxml2::XMLElement* f) {
  FieldDef def;
  const char* name = f->Attribute("attrname");
  if (!name || !*name) throw DataSetError("Data packet: FIELD without attrname");
  def.name = name;
  const char* type = f->Attribute("fieldtype");
  def.xmlType = type ? type : "string";
  def.type = typeOf(def.xmlType);
  def.size = f->IntAttribute("WIDTH", 0);
  return def;
}

// A field named `name`, looked for from `hint` on: the rows of a packet
// write their attributes in one order, so the next field is nearly always
// the one after the last found. -1 for an attribute that is no field
// (RowState and the like).
int fieldAt(const std::vector<FieldDef>& fields, const char* name, size_t hint) {
  const size_t n = fields.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (hint + k) % n;
    if (fields[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The cells of one ROW: each attribute is read once (the parser refuses a
// name written twice), rather than each field looked up among them.
void readRow(const tinyxml2::XMLElement* row, const std::vector<FieldDef>& fields,
             std::vector<Cell>& cells) {
  cells.assign(fields.size(), Cell{});
  size_t hint = 0;
  for (const auto* a = row->FirstAttribute(); a && !fields.empty(); a = a->Next()) {
    const int i = fieldAt(fields, a->Name(), hint);
    if (i < 0) continue;
    cells[i] = makeCell(fields[i], a->Value());
    hint = static_cast<size_t>(i) + 1;
  }
}

}  // namespace

Cell makeCell(const FieldDef& field, const std::string& text) {
  Cell c;
  if (field.type == FieldType::String) {
    c.null = false;
    c.text = text;
    return c;
  }
  if (text.empty()) return c;  // an empty number or flag is no value
  if (field.type == FieldType::Boolean) {
    if (::strcasecmp(text.c_str(), "true") == 0 || text == "1") {
      c.number = 1;
    } else if (::strcasecmp(text.c_str(), "false") == 0 || text == "0") {
      c.number = 0;
    } else {
      throw DataSetError("'" + text + "' is not a valid boolean value for field '" + field.name +
                         "'");
    }
    c.null = false;
    c.text = c.number ? "True" : "False";
    return c;
  }
  if (!readInteger(text, c))
    throw DataSetError("'" + text + "' is not a valid integer value for field '" + field.name +
                       "'");
  c.null = false;
  return c;
}

void parse(const std::string& xml, const std::function<void(std::vector<FieldDef>)>& columns,
           const std::function<void(const std::vector<Cell>&)>& row) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
    throw DataSetError(std::string("Data packet: ") + doc.ErrorStr());
  const auto* root = doc.RootElement();
  if (!root || std::string(root->Name()) != "DATAPACKET")
    throw DataSetError("Data packet: no DATAPACKET element");
  std::vector<FieldDef> fieldList;
  const auto* meta = root->FirstChildElement("METADATA");
  const auto* fields = meta ? meta->FirstChildElement("FIELDS") : nullptr;
  if (fields) {
    for (auto* f = fields->FirstChildElement("FIELD"); f; f = f->NextSiblingElement("FIELD")) {
      FieldDef def = readField(f);
      for (const auto& known : fieldList)
        if (::strcasecmp(known.name.c_str(), def.name.c_str()) == 0)
          throw DataSetError("Data packet: duplicate field '" + def.name + "'");
      fieldList.push_back(std::move(def));
    }
  }
  const std::vector<FieldDef> known = fieldList;
  columns(std::move(fieldList));
  const auto* rowData = root->FirstChildElement("ROWDATA");
  if (!rowData) return;
  std::vector<Cell> cells;
  for (auto* r = rowData->FirstChildElement("ROW"); r; r = r->NextSiblingElement("ROW")) {
    readRow(r, known, cells);
    row(cells);
  }
}

Packet parse(const std::string& xml) {
  Packet packet;
  parse(
      xml, [&packet](std::vector<FieldDef> columns) { packet.fields = std::move(columns); },
      [&packet](const std::vector<Cell>& cells) { packet.rows.push_back(cells); });
  return packet;
}

void write(std::ostream& out, const std::vector<FieldDef>& fields, const RowStore& store,
           const std::vector<RowStore::Slot>& rows) {
  // Rows are gathered into a text of some 64 KB at a time: a stream write a
  // value would cost more than the values.
  std::string text = "<DATAPACKET>\n    <METADATA>\n        <FIELDS";
  text += fields.empty() ? "/>" : ">";
  for (const auto& f : fields) {
    text += "\n            <FIELD";
    appendAttribute(text, "attrname", f.name);
    appendAttribute(text, "fieldtype", f.xmlType.empty() ? defaultXmlType(f.type) : f.xmlType);
    if (f.size > 0) appendAttribute(text, "WIDTH", std::to_string(f.size));
    text += "/>";
  }
  if (!fields.empty()) text += "\n        </FIELDS>";
  text += "\n    </METADATA>\n    <ROWDATA";
  text += rows.empty() ? "/>" : ">";
  constexpr size_t kFlushAt = 64 * 1024;
  std::vector<std::string> starts;
  for (const auto& f : fields) starts.push_back(attributeStart(f.name));
  for (RowStore::Slot slot : rows) {
    text += "\n        <ROW RowState=\"4\"";
    for (size_t i = 0; i < fields.size(); ++i) {
      const CellValue c = store.cell(slot, static_cast<int>(i));
      if (!c.null) appendCell(text, starts[i], fields[i], c);
    }
    text += "/>";
    if (text.size() >= kFlushAt) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  }
  if (!rows.empty()) text += "\n    </ROWDATA>";
  text += "\n</DATAPACKET>\n";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string write(const std::vector<FieldDef>& fields, const RowStore& store,
                  const std::vector<RowStore::Slot>& rows) {
  std::ostringstream out;
  write(out, fields, store, rows);
  return std::move(out).str();
}

}  // namespace qv::datapacket
