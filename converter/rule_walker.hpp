#pragma once
// The one walker of the rule tables, and the small element builders that the
// walker and the families' hooks share.
#include <string>

#include "converter/rule_tables.hpp"

namespace qv::conv {

struct ConvertState;

// Converts `source` into `target` by `table`: its child elements in document
// order, each by the first row whose name equals the child's name exactly
// (when the row has a test, only if the child passes it); a child that no row
// names is left out. Then the table's rows after the walk.
// A list table makes one member element per child instead. A value without
// text is left out and the walk goes on. Where the state tells what it does
// not convert, a child that holds a value (a text or elements) and gives
// the target nothing is counted in its elementsLeftOut: one no row names,
// one a row drops, the further members of a list whose first member alone
// is taken, one holding elements where a row takes a text.
//
// The source stays as it is, except that a call event carried whole is moved
// into the target when both are in one document: a split file's document is
// thrown away once it is converted, and its events are most of its weight.
void convertElement(const Table& table, XMLElement& source, XMLElement& target,
                    ConvertState& state);

// The element's text: its first child node when that is a non-empty text,
// else nullptr. (Texts of blanks only between elements are not kept when a
// document is read.)
const char* elementText(const XMLElement& element);

// A text the decoder could only write as hexadecimal (characters XML cannot
// carry) keeps its mark on the element built from it, or the encoder would
// write the hexadecimal digits as the value's characters. Answers `built`.
XMLElement* keepHexMark(const XMLElement& source, XMLElement* built);

// Appends a new element with the marks' attributes and answers it.
XMLElement* appendElement(XMLElement& parent, const char* name, const Marks& marks,
                          const ConvertState& state);
// Appends a new element holding `text` (no text node for an empty text).
XMLElement* appendText(XMLElement& parent, const char* name, const std::string& text,
                       const Marks& marks, const ConvertState& state);

// Where the state tells what it does not convert: counts `child` of
// `source` in its elementsLeftOut when the child holds a value (a text or
// elements). For hooks that take part of what they are given.
void notConverted(const XMLElement& source, const XMLElement& child, ConvertState& state);

// Appends to the call's target a list `listName` of one member
// `memberName`, the member converted from the whole source element by
// `member`: where a newer release holds an item in the call itself and an
// older one in a list (a supplementary service going down).
void appendListOfOne(HookCall& call, const char* listName, const char* memberName,
                     const Table& member);

}  // namespace qv::conv
