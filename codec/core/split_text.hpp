#pragma once
// The text of a call event in a split file, written straight from the event's
// XER print: byte for byte what copying the event into a split document and
// saving that document gives, without building either document. The split
// of a large file spends most of its time there otherwise.
#include <string>
#include <string_view>

namespace qv::codec {

// Appends to `out` the event's text as it stands in a split file, one level
// below the root: "\n    <name splitid=... ced=...>" and the event's items.
// Answers false, leaving `out` as it was, for a print it does not take
// (attributes, entities, carriage returns, mixed content, comments, anything
// but one element): the caller then goes through the documents.
bool appendSplitEventFromXer(std::string_view xer, int splitId, long ced, std::string& out);

}  // namespace qv::codec
