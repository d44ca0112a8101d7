#pragma once
// TAP to NRTRDE: the near-real-time file made of a TAP file. The main
// document holds the header values, a summary of the call-event list and the
// event count; every TAP split file becomes an NRTRDE split file holding its
// mobile-originated, mobile-terminated and GPRS calls (the other kinds have
// no NRTRDE counterpart and are left out). The call events are numbered anew
// from 1 over the whole file.
#include <string>

#include "converter/families.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

class ConvertedFiles;
struct ConvertState;
struct ServedPair;

// The NRTRDE document of the entry as <workspace>/<toName>.xml, and its
// split files, saved through `files`. 0, or 1 after a console line.
int ConvertTAP_NRT(const std::string& workspace, const ServedPair& pair, ListEntry& entry,
                   XMLDocument& source, const std::string& toName, ConvertState& state,
                   ConvertedFiles& files);

// The sequence part of an NRTRDE file name (two letters, sender, recipient,
// seven digits): the 7 characters from the 13th on of a name longer than 18
// characters, else "".
std::string getFileSeqNo(const std::string& fileName);

// A date of 6 or 12 characters with its century: "20" in front when its
// first two digits are 50 or less, else "19"; any other text unchanged.
std::string getY2KDate(const std::string& date);

// The integer part padded on the left with "0" to `width` characters, then
// the first `decimals` characters of the fraction padded with "0"; no point.
std::string formatAmount(const std::string& amount, size_t width, size_t decimals);

// The offset that the source's UTC offset list gives for the code; "" when
// there is no list or no such code.
std::string getUTCOffsetFromTOCode(const ConvertState& state, const std::string& code);

struct RecEntity {
  bool found = false;
  std::string id;
  std::string type;
};
// The recording entity of that code in the source's list.
RecEntity getRecEntityIDFromTOCode(const ConvertState& state, const std::string& code);

// The document part: the source root into "Nrtrde".
extern const Table doConvertToNRT;
extern const Table convertTransferBatch_NRT;
// The events of one TAP split file into an NRTRDE split file's root.
extern const Table convertCallEvents;
extern const Table convertMobileOriginatedCall;
extern const Table convertMobileTerminatedCall;
extern const Table convertGprsCall;

// The family's one direction (families.hpp).
inline std::vector<FamilyDirection> nrtrdeDirections() {
  return {{doConvertToNRT, convertCallEvents}};
}

}  // namespace qv::conv
