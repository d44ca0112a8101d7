/*
 * Turns one reported fault into a row of the error list, raised counters and a readable
 * description. The two-letter start of a code picks its severity, which names the counters to
 * raise; the description is then put together from the element's place in the document and the
 * text METAVAL holds for the code. That text is looked up by element names and kept in the run
 * state, so a repeated fault does not search METAVAL again. Rows take their sequence number from
 * one counter in the run state, and are moved out of the tree into text, and later a file, as they
 * pile up.
 */
#include "codec/core/errors.hpp"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"

namespace qv::codec {
namespace {

using dom::Element;

constexpr size_t kColumnWidth = 512;   // "ErrorDesc", "FieldValue"
constexpr size_t kMetavalWidth = 448;  // a METAVAL description within "ErrorDesc"
// Printed error rows held before they are spilled to a file.
constexpr size_t kRowsHeldInMemory = size_t{1} << 20;

// Ties a two-letter code prefix to the count-row attribute, the attribute on the base element and
// the words of the description.
struct Severity {
  const char* prefix;
  const char* countColumn;
  const char* baseCounter;
  const char* words;
};

// noteOnErrorList takes the "wa" entry by its position, 2, so a new entry must not move it.
constexpr Severity kSeverities[] = {
    {"fe", "Fatal", "feCount", "Fatal Error "},
    {"se", "Severe", "seCount", "Severe Error "},
    {"wa", "Warning", "waCount", "Warning "},
    {"mi", "Missing", "miCount", "Missing Error "},
};

const Severity* severityOf(const std::string& code) {
  for (const auto& s : kSeverities)
    if (code.compare(0, 2, s.prefix) == 0 && code.size() >= 2) return &s;
  return nullptr;
}

Element* parentElement(Element* e) {
  if (!e || !e->Parent()) return nullptr;
  return e->Parent()->ToElement();
}

const char* nameOf(const Element* e) { return e ? e->Name() : ""; }

// The element's own text, when its first content is text.
const char* firstText(const Element* e) {
  // Only the first child is looked at: an element that starts with a child element has no text
  // here, even if text follows later.
  if (!e || !e->FirstChild()) return nullptr;
  const dom::Text* t = e->FirstChild()->ToText();
  return t ? t->Value() : nullptr;
}

// Cuts to at most `width` bytes, never inside a UTF-8 sequence: the packets
// must stay well-formed XML.
void clipTo(std::string& s, size_t width) {
  if (s.size() <= width) return;
  // The octet at `end` is the first one dropped. While it is a continuation octet the cut would
  // split a character, so the cut moves back to that character's lead octet. With width 512 and a
  // three-octet character at 510 to 512, `end` goes from 512 to 510 and the whole character is
  // left out.
  size_t end = width;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
}

std::string clip(const char* text, size_t width) {
  std::string s(text);
  clipTo(s, width);
  return s;
}

// A template because the count row is a tinyxml2 element and the base a dom one. An attribute not
// there yet counts as 0, so the first error writes 1.
template <class AnElement>
void raiseCounter(AnElement* e, const char* name) {
  e->SetAttribute(name, e->IntAttribute(name, 0) + 1);
}

std::string leadOf(const Element* base) {
  if (!base) return {};
  std::string name = base->Name();
  if (name == "moc") return "MOC";
  if (name == "mtc") return "MTC";
  if (name == "gprs") return "GPRS";
  return name;
}

struct Parents {
  std::string parentParent, parent;
  int parentParentIndex = 0, parentIndex = 0;
};

// Names and positions of the two levels above the element, stopping at the first base block: a
// base element gets neither, and a child of one gets only its parent. A negative `gp` means the
// caller has no grandparent position, so only the parent is filled in.
Parents parentsOf(Element* element, int gp, int p) {
  Parents out;
  if (!element || elementIsBase(element->Name())) return out;
  Element* parent = parentElement(element);
  if (gp < 0) {
    out.parent = nameOf(parent);
    out.parentIndex = p;
    return out;
  }
  if (!parent) return out;
  out.parent = parent->Name();
  out.parentIndex = p;
  if (elementIsBase(parent->Name())) return out;
  if (Element* grand = parentElement(parent)) {
    out.parentParent = grand->Name();
    out.parentParentIndex = gp;
  }
  return out;
}

}  // namespace

bool elementIsBase(const char* name) {
  static const char* const kBlocks[] = {"DataInterChange",    "transferBatch", "notification",
                                        "callEventDetails",   "Nrtrde",        "CallEventList",
                                        "RapDataInterChange", "returnBatch",   "acknowledgement"};
  if (!name) return false;
  for (const char* b : kBlocks)
    if (std::strcmp(b, name) == 0) return true;
  return false;
}

const char* errorOn(RunState& rs, tinyxml2::XMLElement* errRecordList,
                    tinyxml2::XMLElement* errCountRow, Element* metaDocRoot,
                    const std::string& berFilename, const std::string& fileID, int gp, int p,
                    int pos, Element* base, Element* element, const std::string& code, long cedID,
                    const std::string& value) {
  tinyxml2::XMLElement* row = errRecordList ? errRecordList->InsertNewChildElement("ROW") : nullptr;
  const Severity* severity = severityOf(code);
  // A code with an unknown prefix moves no counter, but its row is still written below.
  if (!severity && element && element->Name()[0])
    std::printf("\nWarning: Invalid error code: %s for %s\n", code.c_str(), element->Name());
  if (errCountRow && severity) {
    raiseCounter(errCountRow, severity->countColumn);
    if (base) raiseCounter(base, severity->baseCounter);
  }
  // The counters are raised before this return, so a caller without a list still gets its errors
  // counted.
  if (!row) return "Y";

  row->SetAttribute("RowState", "4");
  row->SetAttribute("SeqNo", std::to_string(++rs.lgErrorSeqNo).c_str());
  row->SetAttribute("BaseBloc", nameOf(base));
  row->SetAttribute("CEDID", std::to_string(cedID).c_str());
  row->SetAttribute("FileID", fileID.c_str());
  row->SetAttribute("Filename", berFilename.c_str());
  row->SetAttribute("Field", nameOf(element));
  const char* text = firstText(element);
  // The column carries the element's own text only; a value handed in by the caller appears just
  // in the description.
  if (text && value.empty()) row->SetAttribute("FieldValue", clip(text, kColumnWidth).c_str());

  std::string shown;
  // Null leaves the parentheses out of the description, while a pointer to an empty string prints
  // "()".
  const std::string* shownValue = nullptr;
  if (!value.empty()) {
    shown = writtenForm(value);  // a rule's value may hold octets XML cannot carry
    shownValue = &shown;
  } else if (text) {
    shown = clip(text, kColumnWidth);
    shownValue = &shown;
  } else if (element && element->FirstChild()) {
    shownValue = &shown;  // content of other kinds: an empty value
  }

  Parents parents = parentsOf(element, gp, p);
  std::string prefix = code.substr(0, 2);
  // At most four characters after the prefix: "se123" gives "se" and "123".
  std::string number = code.size() > 2 ? code.substr(2, 4) : std::string();
  row->SetAttribute("ErrorCode", code.c_str());
  row->SetAttribute("SeverityCode", prefix.c_str());
  row->SetAttribute("SeverityVal", number.c_str());
  row->SetAttribute("ParentParent", parents.parentParent.c_str());
  row->SetAttribute("Parent", parents.parent.c_str());
  row->SetAttribute("ParentParentIndex", parents.parentParentIndex);
  row->SetAttribute("ParentIndex", parents.parentIndex);
  row->SetAttribute("FieldIndex", pos);
  std::string desc = getErrorDescription(rs, metaDocRoot, fileID, base, element, shownValue, code,
                                         prefix, number, cedID);
  // The column holds 512 characters; the METAVAL text at the end is what gets cut.
  clipTo(desc, kColumnWidth);
  row->SetAttribute("ErrorDesc", desc.c_str());
  return "Y";
}

const char* errorOn(RunState& rs, int gp, int p, int pos, Element* element, const std::string& code,
                    const std::string& value) {
  return errorOn(rs, rs.gERRRecordList, rs.gErrCountRow, rs.gMetaDocRoot, rs.gBERFilename,
                 rs.gFileID, gp, p, pos, rs.gBaseElement, element, code, rs.gCEDID, value);
}

void noteOnErrorList(RunState& rs, const std::string& description) {
  // Counted even when there is no list to hold the row. No base element's counter moves, as the
  // note belongs to none.
  if (rs.gErrCountRow) raiseCounter(rs.gErrCountRow, "Warning");
  if (!rs.gERRRecordList) return;
  tinyxml2::XMLElement* row = rs.gERRRecordList->InsertNewChildElement("ROW");
  row->SetAttribute("RowState", "4");
  row->SetAttribute("SeqNo", std::to_string(++rs.lgErrorSeqNo).c_str());
  row->SetAttribute("BaseBloc", "");
  row->SetAttribute("CEDID", "-1");
  row->SetAttribute("FileID", rs.gFileID.c_str());
  row->SetAttribute("Filename", rs.gBERFilename.c_str());
  row->SetAttribute("Field", "");
  row->SetAttribute("ErrorCode", "wa");
  row->SetAttribute("SeverityCode", "wa");
  row->SetAttribute("SeverityVal", "");
  row->SetAttribute("ParentParent", "");
  row->SetAttribute("Parent", "");
  row->SetAttribute("ParentParentIndex", 0);
  row->SetAttribute("ParentIndex", 0);
  row->SetAttribute("FieldIndex", 0);
  std::string desc = std::string(kSeverities[2].words) + description;
  clipTo(desc, kColumnWidth);
  row->SetAttribute("ErrorDesc", desc.c_str());
}

void setAsideErrorRows(RunState& rs) {
  tinyxml2::XMLElement* list = rs.gERRRecordList;
  if (!list) return;
  for (tinyxml2::XMLElement* row = list->FirstChildElement(); row;) {
    // Fetched first, because DeleteChild frees the row and its sibling link with it.
    tinyxml2::XMLElement* next = row->NextSiblingElement();
    // Stopping at the first row that fails to print keeps the rows in order: the text holds the
    // earlier ones, the list the later ones.
    if (!appendPrintedElement(*row, rs.gERRRowsText)) return;  // stays, and so do those after it
    list->DeleteChild(row);
    row = next;
  }
  // Rows are written out once they fill a buffer; they stay in memory only
  // when no file can be had for them.
  if (rs.gERRRowsText.size() >= kRowsHeldInMemory &&
      rs.gERRRowsSpill.append(rs.gDestPath, rs.gERRRowsText))
    rs.gERRRowsText.clear();
}

std::string getErrorDescription(RunState& rs, Element* metaDocRoot, const std::string& fileID,
                                Element* base, Element* element, const std::string* value,
                                const std::string& code, const std::string& severityPrefix,
                                const std::string& number, long cedID) {
  (void)fileID;
  // With base "moc", cedID 7, code "se31", an element B under A and the value 5, the result is
  // "MOC[7]: Severe Error 31 at A.B(5) {...}". A cedID of -1 drops the bracketed number. Without
  // an element only the lead and the braces remain.
  std::string out = leadOf(base);
  if (element) {
    out += cedID == -1 ? std::string(": ") : "[" + std::to_string(cedID) + "]: ";
    for (const auto& s : kSeverities)
      if (severityPrefix == s.prefix) out += s.words;
    out += number;
    out += " at ";
    if (Element* parent = parentElement(element)) {
      out += parent->Name();
      out += '.';
    }
    out += element->Name();
    if (value) out += "(" + *value + ")";
  }

  std::string found;
  if (metaDocRoot && base && element) {
    Element* baseParent = parentElement(base);
    Element* parent = parentElement(element);
    // Holds the four names LocateMetavalErrorNode compares below the root, and the code. The
    // METAVAL document is not part of it, so the kept texts hold only for the document they were
    // read from.
    std::string key = std::string(nameOf(baseParent)) + "/" + base->Name() + "|" + nameOf(parent) +
                      "/" + element->Name() + "|" + code;
    // Bounds the memory. Dropping everything costs only new searches, and it has to come before
    // the find, whose iterator it would invalidate.
    if (rs.metavalDescriptions.size() > 100000) rs.metavalDescriptions.clear();
    auto hit = rs.metavalDescriptions.find(key);
    if (hit != rs.metavalDescriptions.end()) {
      found = hit->second;
    } else {
      // A code METAVAL does not describe comes back as itself and is kept too, so misses are not
      // searched twice.
      found = geErrDescrFromMetaValNode(LocateMetavalErrorNode(metaDocRoot, base, element), code);
      rs.metavalDescriptions.emplace(key, found);
    }
  } else {
    found = code;
  }
  out += " {" + found + "}";
  return out;
}

// The parent test looks above the starting element as well, so the start itself can match.
// LocateMetavalErrorNode needs this when a child of the METAVAL root is the base it looks for.
Element* FindNode(Element* element, const char* parentName, const char* name) {
  if (!element) return nullptr;
  // Iterative depth-first walk in document order, the element itself first.
  Element* node = element;
  while (node) {
    if (std::strcmp(node->Name(), name) == 0) {
      Element* parent = parentElement(node);
      if (parent && std::strcmp(parent->Name(), parentName) == 0) return node;
    }
    if (Element* child = node->FirstChildElement()) {
      node = child;
      continue;
    }
    while (node && node != element && !node->NextSiblingElement()) node = parentElement(node);
    // Back at the start, the subtree is done; going on to its sibling would leave the part the
    // caller asked about.
    if (!node || node == element) break;
    node = node->NextSiblingElement();
  }
  return nullptr;
}

Element* LocateMetavalErrorNode(Element* metaDocRoot, Element* base, Element* element) {
  if (!metaDocRoot || !base || !element) return nullptr;
  // The document's root is described by METAVAL's own root (an NRTRDE file's
  // missing header items are errors of its root).
  if (std::strcmp(metaDocRoot->Name(), element->Name()) == 0) return metaDocRoot;
  Element* baseParent = parentElement(base);
  Element* parent = parentElement(element);
  if (!baseParent || !parent) return nullptr;
  // An element named like its base is described by the base's own node, so no search below it is
  // made.
  bool sameName = std::strcmp(base->Name(), element->Name()) == 0;
  for (Element* child = metaDocRoot->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    Element* baseNode = FindNode(child, baseParent->Name(), base->Name());
    if (!baseNode) continue;
    if (sameName) return baseNode;
    // If this branch has the base but not the element, the next child of the root is tried. Within
    // one branch only the first matching base is searched.
    if (Element* hit = FindNode(baseNode, parent->Name(), element->Name())) return hit;
  }
  return nullptr;
}

std::string geErrDescrFromMetaValNode(Element* metavalElement, const std::string& code) {
  if (!metavalElement) return code;
  // The description is the text of a child element named after the code. Children without text are
  // passed over, so a later one of the same name can still supply it.
  for (Element* c = metavalElement->FirstChildElement(code.c_str()); c;
       c = c->NextSiblingElement(code.c_str())) {
    const char* text = firstText(c);
    if (text && *text) return clip(text, kMetavalWidth);
  }
  return code;
}

}  // namespace qv::codec
