/*
 * Builds the column heads of dataset packets, starts call-event rows and writes finished packets
 * to disk. Each packet's structure function passes its column list to genStructure, which adds the
 * fields through addFieldDef. Saving prints the document together with rows printed earlier; rows
 * spilled to a file are copied from there, so that they need not be held in memory.
 */
#include "codec/core/packets.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"
#include "contract/packet_columns.hpp"
#include "platform/atomicfile.hpp"

namespace qv::codec {

void genStructure(tinyxml2::XMLElement* datapacket, std::span<const contract::Column> columns) {
  auto* metadata = datapacket->InsertNewChildElement("METADATA");
  auto* fields = metadata->InsertNewChildElement("FIELDS");
  for (const auto& c : columns)
    addFieldDef(fields, c.name, contract::fieldTypeName(c.type), std::to_string(c.width).c_str());
}

void addFieldDef(tinyxml2::XMLElement* fields, const char* name, const char* type,
                 const char* width) {
  auto* field = fields->InsertNewChildElement("FIELD");
  field->SetAttribute("attrname", name);
  field->SetAttribute("fieldtype", type);
  if (std::strcmp(width, "0") != 0) field->SetAttribute("WIDTH", width);
}

void genERRListStructure(tinyxml2::XMLElement* datapacket) {
  genStructure(datapacket, contract::errListColumns());
}
void genERRCountStructure(tinyxml2::XMLElement* datapacket) {
  genStructure(datapacket, contract::errCountColumns());
}
void genCEDListStructure(tinyxml2::XMLElement* datapacket, int kind) {
  if (kind == NRTRDE_FILE) genStructure(datapacket, contract::nrtrdeCedPageColumns());
  else genStructure(datapacket, contract::tapCedPageColumns());
}

void NewCEDTableRecord(RunState& rs, CedRow& row, dom::Element* callEvent) {
  row.clear();
  rs.gCEDID = callEvent->IntAttribute("ced", 0);
  row.SetAttribute("status", "");
  row.SetAttribute("RowState", "4");
  row.SetAttribute("fileID", rs.gFileID.c_str());
  row.SetAttribute("cedId", std::to_string(rs.gCEDID).c_str());
  // The counts start again from 0 here, and gBaseElement is a plain pointer, so the event must
  // stay alive while errors are still put on it.
  if (rs.gToValidate) {
    callEvent->SetAttribute("feCount", "0");
    callEvent->SetAttribute("seCount", "0");
    callEvent->SetAttribute("miCount", "0");
    callEvent->SetAttribute("waCount", "0");
    rs.gBaseElement = callEvent;
  }
}

bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path,
                const PrintedChildren* printed) {
  return qv::writeFileAtomic(path, printDocument(doc, nullptr, printed));
}

bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path, const PrintedChildren& printed,
                TextSpill& spilled) {
  if (spilled.size() == 0) return savePacket(doc, path, &printed);
  size_t at = std::string::npos;
  // The caller's printed stays as it was; the copy points at the local variable, where npos means
  // that the print gave no place for the spilled rows.
  PrintedChildren around = printed;
  around.spilledSize = spilled.size();
  around.spilledAt = &at;
  std::string text;
  if (!printElementsAndTexts(doc, text, nullptr, &around) || at == std::string::npos) {
    // A print that leaves out no place for them: all rows in memory after all.
    std::string rows;
    if (!spilled.readInto(rows)) return false;
    rows.append(printed.text);
    const PrintedChildren all{printed.parent, rows};
    return savePacket(doc, path, &all);
  }
  const std::string temp = qv::tempPathFor(path);
  std::FILE* out = qv::createNewFile(temp);
  if (!out) return false;
  // With 500 bytes of text and at = 200, the file gets 200 bytes, then the spilled rows, then the
  // other 300.
  bool written = std::fwrite(text.data(), 1, at, out) == at && spilled.copyTo(out) &&
                 std::fwrite(text.data() + at, 1, text.size() - at, out) == text.size() - at;
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, since buffered bytes may fail to reach the file only then.
  written = std::fclose(out) == 0 && written;
  if (!written) {
    qv::removeFile(temp);
    return false;
  }
  return qv::commitTempFile(temp, path);
}

}  // namespace qv::codec
