#pragma once
// The drivers: one entry of the convert list converted by the family of its
// release pair, the document part first and then every split file, with the
// call events numbered anew across them.
#include <string>

#include "converter/rule_tables.hpp"

namespace qv::conv {

class ConvertedFiles;
struct ConvertState;
struct ServedPair;

// Converts the entry's decoded document and split files in the workspace into
// the documents named by its "toName" (a TAP file, a RAP return file or an
// NRTRDE file, by the pair's target kind), and annotates the entry with the
// split files' numbers and counts. Answers 0, or 1 after a console line when
// the entry cannot be converted; nothing is then put in place.
int ConvertOnefile(const std::string& workspace, const ServedPair& pair, ConvertState& state,
                   ListEntry& entry, ConvertedFiles& files);

// The document part into `target`; false (after a console line) when the
// source holds nothing to convert.
bool convertTAP(const ServedPair& pair, XMLDocument& source, XMLDocument& target,
                ConvertState& state);

// Every split file of the entry; the number of converted events in `total`.
// False (after a console line) when a split file cannot be read or saved.
bool convertCEDSplitFiles(const std::string& workspace, const ServedPair& pair, ListEntry& entry,
                          ConvertState& state, ConvertedFiles& files, long& total);

// The entry's number of converted call events into the elements of its
// document part that carry it (RunValue::EntryEventCount).
void writeEventCount(ConvertState& state, long total);

// The release number a decoded TAP document's header (the batch control
// information, or the notification) names; 0 when it names none.
int headerRelease(const XMLElement& root);

// "cedCount" of the converted call-event list, when the document has one.
void SetTotalCedCount(XMLDocument& document, long total);

}  // namespace qv::conv
