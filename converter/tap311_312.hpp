#pragma once
// Conversion between TAP 3.11 and 3.12, both directions and each release into
// itself: the two releases share everything outside the call events, so one
// document-part converter serves both targets (only the release number
// differs), and the call events of the kinds the target knows are carried whole.
#include "converter/families.hpp"
#include "converter/rule_tables.hpp"

namespace qv::conv {

// The rows of a batch control information or notification: rebuilt values,
// the release number written anew, the time stamps carried, the creation
// time stamp converted by its table with its "cond".
std::vector<Row> headerRows(Marks creationTimeStamp, const Table& creationTimeStampTable);

extern const Table doConvert_11_12;
extern const Table convertTransferBatch_11_12;
extern const Table convertBatchControlInfo_11_12;
extern const Table convertNotification_11_12;
extern const Table convertFileCreationTimeStamp_11_12;
// The call events of one split file into a 3.11 target.
extern const Table convertCEDSplitFile_12_11;
// The call events of one split file into a 3.12 target.
extern const Table convertCEDSplitFile_11_12;

// The family's directions (families.hpp): into 3.11 and into 3.12, by one
// document-part converter.
inline std::vector<FamilyDirection> newerDirections() {
  return {{doConvert_11_12, convertCEDSplitFile_12_11},
          {doConvert_11_12, convertCEDSplitFile_11_12}};
}

}  // namespace qv::conv
