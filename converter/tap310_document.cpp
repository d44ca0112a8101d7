// TAP 3.10 and 3.11: the document part. The header, accounting and audit
// keep their structure but for the release number, a few "cond" marks and
// the total charge (a list of totals by charge type in 3.10, one total in
// 3.11); the network information differs in its network type and in the form
// of a recording entity's identifier.
#include <tinyxml2.h>

#include <cstring>

#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tap311_312.hpp"

namespace qv::conv {
namespace {

// The last address of a GSN address that has one.
std::string getGsnaddress(const XMLElement& gsnaddress) {
  std::string address;
  for (const XMLElement* child = gsnaddress.FirstChildElement(); child;
       child = child->NextSiblingElement())
    if ((named(*child, "iPTextV4Address") || named(*child, "iPTextV6Address")) && elementText(*child))
      address = textOf(*child);
  return address;
}

// The recording entity's type decides the choice a 3.10 identifier takes. The
// type is the one of the RecEntityInformation's recEntityType before it: an
// identifier written first has none yet and keeps no address.
void convertRecEntityId(HookCall& call) {
  XMLElement* id = appendElement(call.target, "recEntityId", kM, call.state);
  const std::string type = typeBefore(*call.child, "recEntityType");
  const std::string text = textOf(*call.child);
  if (type == "1") {
    appendText(*id, "mscId", text, kM, call.state);
  } else if (type == "5") {
    appendText(*id, "gmlcAddress", text, kM, call.state);
  } else if (type == "3" || type == "4") {
    XMLElement* gsn = appendElement(*id, "gsnaddress", kM, call.state);
    appendText(*gsn, type == "3" ? "iPTextV6Address" : "iPTextV4Address", text, kNoMarks,
               call.state);
  }
}

std::vector<Row> transferBatchRows(const Table& header, const Table& network, const Table& audit) {
  return {
      converted("batchControlInfo", kM, header),
      converted("accountingInfo", kNoMarks, convertAccountingInfo_11_10),
      converted("networkInfo", kM, network),
      copied("messageDescriptionInfo"),
      // The events are in the split files; the list gets its "cedCount" once
      // they are converted.
      copied("callEventDetails"),
      converted("auditControlInfo", kM, audit),
  };
}

std::vector<Row> rootRows(const Table& transferBatch, const Table& notification) {
  return {
      converted("transferBatch", kM, transferBatch),
      converted("notification", kM, notification),
  };
}

// The entry's own number of call events, known once its split files are
// converted: the counter the document part would see still holds the
// previous entry's last number (or none at all for the first entry).
Row eventCount() {
  return substituted("callEventDetailsCount", RunValue::EntryEventCount, kM);
}

}  // namespace

std::string getRecEntityId(const XMLElement& recEntityId) {
  std::string id;
  for (const XMLElement* child = recEntityId.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (named(*child, "gsnaddress")) {
      id = getGsnaddress(*child);
    } else if ((named(*child, "gmlcAddress") || named(*child, "mscId") ||
                named(*child, "msisdn")) &&
               elementText(*child)) {
      id = textOf(*child);
    }
  }
  return id;
}

// ---- header --------------------------------------------------------------

const Table convertFileCreationTimeStamp_10_11{
    "convertFileCreationTimeStamp_10_11",
    {rebuilt("localTimeStamp", kO), rebuilt("utcTimeOffset", kM)}};
const Table convertFileCreationTimeStamp_11_10{
    "convertFileCreationTimeStamp_11_10",
    {rebuilt("localTimeStamp", kM), rebuilt("utcTimeOffset", kM)}};

const Table convertNotification_10_11{"convertNotification_10_11",
                                      headerRows(kC, convertFileCreationTimeStamp_10_11)};
const Table convertNotification_11_10{"convertNotification_11_10",
                                      headerRows(kM, convertFileCreationTimeStamp_11_10)};

// ---- accounting ----------------------------------------------------------

const Table convertTaxation_11_10{
    "convertTaxation_11_10",
    {rebuilt("taxCode", kM), rebuilt("taxType", kM), rebuilt("taxRate")}};
const Table convertTaxationList_11_10{
    "convertTaxationList_11_10", {}, {}, ListMember{"Taxation", kNoMarks, &convertTaxation_11_10}};

const Table convertAccountingInfo_11_10{
    "convertAccountingInfo_11_10",
    {
        converted("taxation", {.repeat = true}, convertTaxationList_11_10),
        copied("discounting"),
        rebuilt("localCurrency", kM),
        rebuilt("tapCurrency"),
        copied("currencyConversionInfo"),
        rebuilt("tapDecimalPlaces", kM),
    }};

// ---- network -------------------------------------------------------------

const Table convertRecEntityInformation_10_11{
    "convertRecEntityInformation_10_11",
    {
        rebuilt("recEntityCode", kM),
        rebuilt("recEntityType", kM),
        flattened("recEntityId", {"getRecEntityId", getRecEntityId}, kM),
    }};
const Table convertRecEntityInformation_11_10{
    "convertRecEntityInformation_11_10",
    {
        rebuilt("recEntityCode", kM),
        rebuilt("recEntityType", kM),
        hooked("recEntityId", {"convertRecEntityId", convertRecEntityId}),
    }};

const Table convertRecEntityInfoList_10_11{
    "convertRecEntityInfoList_10_11", {}, {},
    ListMember{"RecEntityInformation", kNoMarks, &convertRecEntityInformation_10_11}};
const Table convertRecEntityInfoList_11_10{
    "convertRecEntityInfoList_11_10", {}, {},
    ListMember{"RecEntityInformation", kNoMarks, &convertRecEntityInformation_11_10}};

// 3.11 has no network type: a 3.10 one is left out, and 3.10 gets "0".
const Table convertNetworkInfo_10_11{
    "convertNetworkInfo_10_11",
    {copied("utcTimeOffsetInfo"),
     converted("recEntityInfo", {.repeat = true}, convertRecEntityInfoList_10_11)}};
const Table convertNetworkInfo_11_10{
    "convertNetworkInfo_11_10",
    {copied("utcTimeOffsetInfo"),
     converted("recEntityInfo", {.repeat = true}, convertRecEntityInfoList_11_10)},
    {added("networkType", kM, "0")}};

// ---- audit ---------------------------------------------------------------

// Only the first total of a 3.10 list is taken, without its charge type.
const Table convertTotalChargeValue_10_11{
    "convertTotalChargeValue_10_11", {rebuilt("totalCharge", kM), rebuilt("totalChargeRefund")}};
const Table convertTotalChargeValueList_10_11{
    "convertTotalChargeValueList_10_11", {}, {},
    ListMember{"TotalChargeValue", kNoMarks, &convertTotalChargeValue_10_11}};

const Table convertAuditControlInfo_10_11{
    "convertAuditControlInfo_10_11",
    {
        copied("earliestCallTimeStamp"),
        copied("latestCallTimeStamp"),
        merged("totalChargeValueList", convertTotalChargeValueList_10_11),
        copied("totalTaxRefund"),
        copied("totalTaxValue"),
        copied("totalDiscountValue"),
        copied("totalDiscountRefund"),
        copied("totalAdvisedChargeValueList"),
        eventCount(),
        copied("operatorSpecInformation"),
    }};
const Table convertAuditControlInfo_11_10{
    "convertAuditControlInfo_11_10",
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
        eventCount(),
        copied("operatorSpecInformation"),
    },
    // The one total of a 3.11 audit becomes the one member of a 3.10 list of
    // totals, for the charge type of all charges; a refund the source does not
    // have stays absent (3.10 refuses a refund of 0 as a fatal error).
    {builtFromHeld({"convertTotalChargeValue_11_10", appendTotalChargeValue})}};

// ---- transfer batch and root ---------------------------------------------

// A 3.10 batch's value-added service definitions (vasInfo) have no 3.11
// counterpart and are left out.
const Table convertTransferBatch_10_11{
    "convertTransferBatch_10_11",
    transferBatchRows(convertNotification_10_11, convertNetworkInfo_10_11,
                      convertAuditControlInfo_10_11)};
const Table convertTransferBatch_11_10{
    "convertTransferBatch_11_10",
    transferBatchRows(convertNotification_11_10, convertNetworkInfo_11_10,
                      convertAuditControlInfo_11_10)};

const Table doConvert_10_11{"doConvert_10_11",
                            rootRows(convertTransferBatch_10_11, convertNotification_10_11)};
const Table doConvert_11_10{"doConvert_11_10",
                            rootRows(convertTransferBatch_11_10, convertNotification_11_10)};

}  // namespace qv::conv
