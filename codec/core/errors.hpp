#pragma once
// The error model: every rule that finds a fault reports it through errorOn,
// which writes the error-list row, raises the counters and answers the flag
// text "Y" that the caller stores under the error code.
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace qv::codec::dom {
class Element;
}

namespace qv::codec {

struct RunState;

// The block elements whose errors carry no parent in their rows.
bool elementIsBase(const char* name);

// Records one error. `errRecordList` null: no row; `errCountRow` null: no
// counter moves; `metaDocRoot` null: the description ends with the bare code.
// Positions are the element's triple (grandparent, parent, element); `value`
// is shown in the description, empty for none. Always answers "Y".
const char* errorOn(RunState& rs, tinyxml2::XMLElement* errRecordList,
                    tinyxml2::XMLElement* errCountRow, dom::Element* metaDocRoot,
                    const std::string& berFilename, const std::string& fileID, int gp, int p,
                    int pos, dom::Element* base, dom::Element* element, const std::string& code,
                    long cedID, const std::string& value);

// The same with the context of the run state (gERRRecordList, gErrCountRow,
// gMetaDocRoot, gBERFilename, gFileID, gBaseElement, gCEDID).
const char* errorOn(RunState& rs, int gp, int p, int pos, dom::Element* element,
                    const std::string& code, const std::string& value = {});

// A warning row of the error list that no rule of METAVAL raised (the run
// says what it left out of the decoded file): no element, the text as its
// description; the warning counter moves.
void noteOnErrorList(RunState& rs, const std::string& description);

// Prints the error-list rows written so far into gERRRowsText and takes them
// out of gERRRecordList; the saved list holds them before the later rows.
void setAsideErrorRows(RunState& rs);

// The "ErrorDesc" text. `value` null: the element has no value to show.
std::string getErrorDescription(RunState& rs, dom::Element* metaDocRoot, const std::string& fileID,
                                dom::Element* base, dom::Element* element, const std::string* value,
                                const std::string& code, const std::string& severityPrefix,
                                const std::string& number, long cedID);

// The METAVAL element that describes `element` below `base`, or null.
dom::Element* LocateMetavalErrorNode(dom::Element* metaDocRoot, dom::Element* base,
                                     dom::Element* element);

// The element itself or the first below it (depth first, document order) named
// `name` whose parent is named `parentName`; null when there is none.
dom::Element* FindNode(dom::Element* element, const char* parentName, const char* name);

// The description of `code` under a METAVAL element (its first 448
// characters), or the code itself.
std::string geErrDescrFromMetaValNode(dom::Element* metavalElement, const std::string& code);

}  // namespace qv::codec
