#include "converter/tap311_312.hpp"

namespace qv::conv {
namespace {

// The seven kinds both releases know, in their counter slots.
std::vector<Row> sharedEventRows() {
  return {
      event("mobileOriginatedCall", 1),
      event("mobileTerminatedCall", 2),
      event("supplServiceEvent", 3),
      event("serviceCentreUsage", 5),
      event("gprsCall", 6),
      event("contentTransaction", 7),
      event("locationService", 8),
  };
}

std::vector<Row> eventRowsOf312() {
  std::vector<Row> rows = sharedEventRows();
  rows.push_back(event("mobileSession", 9));
  rows.push_back(event("messagingEvent", 10));
  return rows;
}

}  // namespace

// The same items in every release from 3.10 on; the families differ in how
// the file creation time stamp is converted and marked.
std::vector<Row> headerRows(Marks creationTimeStamp, const Table& creationTimeStampTable) {
  return {
      rebuilt("sender", kM),
      rebuilt("recipient", kM),
      rebuilt("fileSequenceNumber", kM),
      converted("fileCreationTimeStamp", creationTimeStamp, creationTimeStampTable),
      copied("transferCutOffTimeStamp"),
      copied("fileAvailableTimeStamp"),
      rebuilt("specificationVersionNumber", kM),
      substituted("releaseVersionNumber", RunValue::ReleaseNumber, kM),
      rebuilt("fileTypeIndicator", kC),
      rebuilt("rapFileSequenceNumber", kC),
      copied("operatorSpecInformation"),
  };
}

const Table convertFileCreationTimeStamp_11_12{
    "convertFileCreationTimeStamp_11_12",
    {rebuilt("localTimeStamp", kO), rebuilt("utcTimeOffset", kM)}};

// Batch control information and notification differ only in the "cond" of
// the file creation time stamp.
const Table convertBatchControlInfo_11_12{"convertBatchControlInfo_11_12",
                                          headerRows(kM, convertFileCreationTimeStamp_11_12)};
const Table convertNotification_11_12{"convertNotification_11_12",
                                      headerRows(kC, convertFileCreationTimeStamp_11_12)};

// The call events live in the split files: the list element is carried as the
// decoder left it and gets its "cedCount" once they are converted. The audit
// control information is carried as it stands, its call-event count included.
const Table convertTransferBatch_11_12{
    "convertTransferBatch_11_12",
    {
        converted("batchControlInfo", kM, convertBatchControlInfo_11_12),
        copied("accountingInfo"),
        copied("networkInfo"),
        copied("messageDescriptionInfo"),
        copied("callEventDetails"),
        copied("auditControlInfo"),
    }};

const Table doConvert_11_12{"doConvert_11_12",
                            {
                                converted("transferBatch", kM, convertTransferBatch_11_12),
                                converted("notification", kM, convertNotification_11_12),
                            }};

// Release 3.11 has no mobile sessions and no messaging events: they are left
// out, and the other events are numbered without a gap.
const Table convertCEDSplitFile_12_11{"convertCEDSplitFile_12_11", sharedEventRows()};

// A 3.12 target keeps every kind of a 3.12 source.
const Table convertCEDSplitFile_11_12{"convertCEDSplitFile_11_12", eventRowsOf312()};

}  // namespace qv::conv
