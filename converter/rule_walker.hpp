#pragma once
// The one walker of the rule tables, and the small element builders that the
// walker and the families' hooks share.
#include <string>

#include "converter/rule_tables.hpp"

class TiXmlElement;

namespace qv::conv {

struct ConvertState;

// Converts `source` into `target` by `table`: its child elements in document
// order, each by the first row whose name equals the child's name exactly; a
// child that no row names is left out. Then the table's rows after the walk.
// A list table makes one member element per child instead. Nothing is ever
// reported: a value without text is left out and the walk goes on.
void convertElement(const Table& table, const TiXmlElement& source, TiXmlElement& target,
                    ConvertState& state);

// The element's text: its first child node when that is a non-empty text,
// else nullptr.
const char* elementText(const TiXmlElement& element);

// Appends a new element with the marks' attributes and answers it.
TiXmlElement* appendElement(TiXmlElement& parent, const char* name, const Marks& marks,
                            const ConvertState& state);
// Appends a new element holding `text` (no text node for an empty text).
TiXmlElement* appendText(TiXmlElement& parent, const char* name, const std::string& text,
                         const Marks& marks, const ConvertState& state);

}  // namespace qv::conv
