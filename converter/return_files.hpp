#pragma once
// TAP to RAP: the return batch that answers a partner's TAP file. The
// converter checks no rule itself; it reads the error counters that the
// decoding tool's validation left on the elements, returns the faulty
// batch-level groups in one fatal return and every faulty call event in a
// severe return of its own, and adds the batch control information the
// workbench prepared for the RAP file and the audit totals. The source
// release's tool encodes the result and rebuilds the error details from the
// flags the returned elements carry.
//
// The builders are named as the encoder's fill routines of the same parts;
// they live in the converter's namespace and the converter links no encoder.
#include <cstdio>
#include <string>

#include "codec/core/text_spill.hpp"
#include "codec/core/xml_dom.hpp"
#include "converter/families.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

class ConvertedFiles;
struct ConvertState;

// The element has a fatal or a severe error of its own group: "feCount" above
// 0, or else "seCount" above 0 (a missing counter counts as 0).
bool hasError(const XMLElement& element);
inline constexpr Predicate kHasError{"hasError", hasError};

// Adds the charges of the element's charge details of type "00" to the total
// severe value: each "charge" counts once for every "chargeType" "00" beside it.
void getTotalSevereValue(const XMLElement& element, ConvertState& state);

// Appends the TAP file's sequence number ("fileSequenceNumber", cond "M").
void AddFileSequenceNumber(XMLElement& element, const ConvertState& state);

// The batch-level groups with an error, as one fatal return appended to
// `returnDetails`; nothing when no group has one. Counts the return.
void fillFatalReturn(XMLElement& tapRoot, XMLElement& returnDetails, ConvertState& state);

// The call events with an error of one split file's root, one severe return
// each; counts them and adds their charges to the total severe value.
void fillSevereReturn(XMLElement& splitRoot, XMLElement& returnDetails, ConvertState& state);

// The severe returns of a large TAP file, made one split file at a time in a
// document of their own (under copies of the return list's ancestors),
// printed as the RAP document's print holds them into a file in the
// workspace and freed: held in the document they grew the converter's
// memory with every returned call event. A return holding more than
// elements and texts (a comment someone put in a split file) cannot be
// printed apart: from it on, the returns are held in the document.
class SpilledReturns {
 public:
  explicit SpilledReturns(std::string folder);
  // Where the severe returns of the next split file go.
  XMLElement& list(XMLElement& returnDetails) { return spilling_ ? *list_ : returnDetails; }
  // Prints the returns made since the last spill into the file and frees
  // them, or moves them into `returnDetails` once one cannot be printed
  // apart. False when the file cannot be written (written() then false).
  bool spill(XMLElement& returnDetails);
  bool written() const { return written_; }
  bool empty() const { return text_.size() == 0; }
  // The document of `returnDetails` with the spilled returns in their place.
  bool write(XMLDocument& target, XMLElement& returnDetails, std::FILE* out);

 private:
  void makeShell();
  void keepFrom(XMLElement& returnDetails);
  XMLDocument scratch_;
  XMLElement* list_ = nullptr;
  XMLNode* firstKept_ = nullptr;
  std::string folder_, printed_;
  codec::TextSpill text_;
  bool spilling_ = true, written_ = true;
};

// The severe returns of every split file of the entry, in the entry's order,
// appended to `returnDetails`, or with `spilled` into its file. False (after
// a console line) when a split file cannot be read: its faulty call events
// would silently be missing from the returns; false also when a spill fails.
bool fillSevereReturnList(const std::string& workspace, const ListEntry& entry,
                          XMLElement& returnDetails, ConvertState& state,
                          SpilledReturns* spilled = nullptr);

// Fills `root` ("RapDataInterChange") with the return batch of the decoded TAP
// document, the severe returns spilled when `spilled` is given. False (after
// a console line) when a split file cannot be read.
bool fillRapDataInterChange(const std::string& workspace, const ListEntry& entry,
                            XMLDocument& source, XMLElement& root, const std::string& rapbciPath,
                            ConvertState& state, SpilledReturns* spilled = nullptr);

// The RAP document of the entry, saved as <workspace>/<toName>.xml through
// `files`. 0, or 1 after a console line.
int ConvertTap_Rap(const std::string& workspace, const ListEntry& entry, XMLDocument& source,
                   const std::string& toName, ConvertState& state, ConvertedFiles& files);

// The tables of the fatal return: the TAP root's first part, and the groups
// of a transfer batch each in its error block.
extern const Table AddFatalReturn;
extern const Table AddFatalReturnTransferBatch;
// The call-event kinds a severe return carries.
extern const Table fillSevereReturnTable;

// The family's one direction (families.hpp): the fatal return from the
// document part, the severe returns from the split files.
inline std::vector<FamilyDirection> returnFileDirections() {
  return {{AddFatalReturn, fillSevereReturnTable}};
}

}  // namespace qv::conv
