// TAP 3.04/3.09 and 3.11: the document part. It is that of 3.01-3.03 but for
// the header, which both forms hold alike (its list of operator
// specifications included), and the audit going down: 3.04/3.09 keep the
// refunds of taxes and discounts and the advised charges, and their one total
// also holds the refund of the total charge.
#include "converter/tap49_family.hpp"

#include "converter/family_parts.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap311_312.hpp"

namespace qv::conv {
namespace {

std::vector<Row> transferBatchRows(const Table& accounting, const Table& network,
                                   const Table& messages, const Table& audit) {
  return {
      converted("batchControlInfo", kM, convertNotification_11_49),
      converted("accountingInfo", kNoMarks, accounting),
      converted("networkInfo", kM, network),
      converted("messageDescriptionInfo", {.repeat = true}, messages),
      copied("callEventDetails"),
      converted("auditControlInfo", kM, audit),
  };
}

const Table convertTransferBatch_49_11{
    "convertTransferBatch_49_11",
    transferBatchRows(convertAccountingInfo_123_11, convertNetworkInfo_123_11,
                      convertMessageDescriptionInfo_123_11, convertAuditControlInfo_123_11)};
const Table convertTransferBatch_11_49{
    "convertTransferBatch_11_49",
    transferBatchRows(convertAccountingInfo_11_123, convertNetworkInfo_11_123,
                      convertMessageDescriptionInfo_11_123, convertAuditControlInfo_11_49)};

}  // namespace

const Table convertNotification_11_49{"convertNotification_11_49",
                                      headerRows(kC, convertLatestCallTimeStamp_11_123)};

const Table convertAuditControlInfo_11_49{
    "convertAuditControlInfo_11_49",
    {
        copied("earliestCallTimeStamp"),
        copied("latestCallTimeStamp"),
        held("totalCharge"),
        held("totalChargeRefund"),
        copied("totalTaxRefund"),
        copied("totalTaxValue"),
        copied("totalDiscountValue"),
        copied("totalDiscountRefund"),
        copied("totalAdvisedChargeValueList"),
        entryEventCount(),
        copied("operatorSpecInformation"),
    },
    // 3.11's one total becomes the one member of the older list of totals.
    {builtFromHeld({"convertTotalChargeValue_11_49", appendTotalChargeValue})}};

const Table doConvert_49_11{"doConvert_49_11",
                            {converted("transferBatch", kM, convertTransferBatch_49_11),
                             converted("notification", kM, convertNotification_11_49)}};
const Table doConvert_11_49{"doConvert_11_49",
                            {converted("transferBatch", kM, convertTransferBatch_11_49),
                             converted("notification", kM, convertNotification_11_49)}};

}  // namespace qv::conv
