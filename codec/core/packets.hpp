#pragma once
// Dataset packets: the client-dataset XML that the tools hand to the workbench
// (error list, error count, call-event pages).
#include <span>
#include <string>

#include "codec/core/declares.hpp"
#include "contract/packet_columns.hpp"

namespace tinyxml2 {
class XMLElement;
class XMLDocument;
}  // namespace tinyxml2

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

class CedRow;
struct PrintedChildren;
struct RunState;

// Appends one FIELD; a width of exactly "0" writes no WIDTH.
void addFieldDef(tinyxml2::XMLElement* fields, const char* name, const char* type,
                 const char* width);

// Appends METADATA/FIELDS with the given columns (the split-file table's, for one).
void genStructure(tinyxml2::XMLElement* datapacket, std::span<const contract::Column> columns);
// Each appends METADATA/FIELDS with the packet's columns; the caller appends ROWDATA.
void genERRListStructure(tinyxml2::XMLElement* datapacket);
void genERRCountStructure(tinyxml2::XMLElement* datapacket);
// A call-event page's columns follow the file kind: NRTRDE events carry items of their own.
void genCEDListStructure(tinyxml2::XMLElement* datapacket, int kind = TAP_FILE);

// Starts the call-event row of `callEvent` in `row` (emptied first) and,
// while validating, makes the event the base element of its errors.
void NewCEDTableRecord(RunState& rs, CedRow& row, dom::Element* callEvent);

// Writes a document as the tools write packets (no declaration) through a
// temporary file, with rows printed earlier in their place. Answers false
// when it cannot be written.
bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path,
                const PrintedChildren* printed = nullptr);
// The same with more rows printed earlier and spilled to a file: they are
// copied into place from there, before `printed`'s text.
bool savePacket(tinyxml2::XMLDocument& doc, const std::string& path, const PrintedChildren& printed,
                TextSpill& spilled);

}  // namespace qv::codec
