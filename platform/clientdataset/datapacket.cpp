#include "platform/clientdataset/datapacket.hpp"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>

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
    case FieldType::Integer: return "i4";
    case FieldType::Boolean: return "boolean";
    case FieldType::String: break;
  }
  return "string";
}

std::string packetText(const FieldDef& field, const Cell& cell) {
  if (field.type == FieldType::Boolean) return cell.number ? "TRUE" : "FALSE";
  return cell.text;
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
std::vector<Cell> readRow(const tinyxml2::XMLElement* row, const std::vector<FieldDef>& fields) {
  std::vector<Cell> cells(fields.size());
  size_t hint = 0;
  for (const auto* a = row->FirstAttribute(); a && !fields.empty(); a = a->Next()) {
    const int i = fieldAt(fields, a->Name(), hint);
    if (i < 0) continue;
    cells[i] = makeCell(fields[i], a->Value());
    hint = static_cast<size_t>(i) + 1;
  }
  return cells;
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
      throw DataSetError("'" + text + "' is not a valid boolean value for field '" +
                         field.name + "'");
    }
    c.null = false;
    c.text = c.number ? "True" : "False";
    return c;
  }
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || end == text.c_str())
    throw DataSetError("'" + text + "' is not a valid integer value for field '" +
                       field.name + "'");
  c.null = false;
  c.number = v;
  c.text = std::to_string(v);
  return c;
}

Packet parse(const std::string& xml) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
    throw DataSetError(std::string("Data packet: ") + doc.ErrorStr());
  const auto* root = doc.RootElement();
  if (!root || std::string(root->Name()) != "DATAPACKET")
    throw DataSetError("Data packet: no DATAPACKET element");
  Packet p;
  const auto* meta = root->FirstChildElement("METADATA");
  const auto* fields = meta ? meta->FirstChildElement("FIELDS") : nullptr;
  if (fields) {
    for (auto* f = fields->FirstChildElement("FIELD"); f; f = f->NextSiblingElement("FIELD")) {
      FieldDef def = readField(f);
      for (const auto& known : p.fields)
        if (::strcasecmp(known.name.c_str(), def.name.c_str()) == 0)
          throw DataSetError("Data packet: duplicate field '" + def.name + "'");
      p.fields.push_back(std::move(def));
    }
  }
  const auto* rowData = root->FirstChildElement("ROWDATA");
  if (!rowData) return p;
  for (auto* r = rowData->FirstChildElement("ROW"); r; r = r->NextSiblingElement("ROW"))
    p.rows.push_back(readRow(r, p.fields));
  return p;
}

std::string write(const std::vector<FieldDef>& fields,
                  const std::vector<const std::vector<Cell>*>& rows) {
  tinyxml2::XMLDocument doc;
  auto* root = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(root);
  auto* fieldList = root->InsertNewChildElement("METADATA")->InsertNewChildElement("FIELDS");
  for (const auto& f : fields) {
    auto* el = fieldList->InsertNewChildElement("FIELD");
    el->SetAttribute("attrname", f.name.c_str());
    el->SetAttribute("fieldtype", f.xmlType.empty() ? defaultXmlType(f.type) : f.xmlType.c_str());
    if (f.size > 0) el->SetAttribute("WIDTH", f.size);
  }
  auto* rowData = root->InsertNewChildElement("ROWDATA");
  for (const auto* cells : rows) {
    auto* row = rowData->InsertNewChildElement("ROW");
    row->SetAttribute("RowState", "4");
    for (size_t i = 0; i < fields.size(); ++i) {
      const Cell& c = (*cells)[i];
      if (!c.null) row->SetAttribute(fields[i].name.c_str(), packetText(fields[i], c).c_str());
    }
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

}  // namespace qv::datapacket
