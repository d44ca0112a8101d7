// TAP 3.10 and 3.11: the charges and the CAMEL service of the calls. The
// two directions share their rows but for the charge details (3.10's day
// category and time band) and the CAMEL charges (a whole charge information
// in 3.10, its taxes and discounts only in 3.11).
#include <tinyxml2.h>

#include "converter/cqvtap10_11.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

constexpr Marks kCed{.ced = true};
constexpr Marks kMCed{.cond = "M", .ced = true};
constexpr Marks kListCed{.repeat = true, .ced = true};
constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

std::vector<Row> chargeDetailRows() {
  return {
      rebuilt("chargeType", kM),
      rebuilt("charge", kM),
      rebuilt("chargeableUnits"),
      rebuilt("chargedUnits"),
      copied("chargeDetailTimeStamp"),
  };
}

std::vector<Row> chargeInformationRows(const Table& chargeDetailList) {
  return {
      rebuilt("chargedItem", kM),
      rebuilt("exchangeRateCode"),
      converted("callTypeGroup", kCed, convertCallTypeGroup_11_10),
      converted("chargeDetailList", kMListCed, chargeDetailList),
      converted("taxInformation", kListCed, convertTaxInformationList_11_10),
      converted("discountInformation", kCed, convertDiscountInformation_11_10),
  };
}

std::vector<Row> basicServiceUsedRows(const Table& chargeInformationList) {
  return {
      converted("basicService", kMCed, convertBasicService_11_10),
      copied("chargingTimeStamp"),
      converted("chargeInformationList", kMListCed, chargeInformationList),
  };
}

Table listOf(const char* name, const char* member, const Table& memberTable) {
  return {name, {}, {}, ListMember{member, kMCed, &memberTable}};
}

// 3.10 holds the CAMEL charges as a charge information of their own, which
// needs all its parts: a part the 3.11 source lacks is built empty (a tax
// list of no members, a discount without values), never left to chance.
void convertCamelChargeInformation_11_10(HookCall& call) {
  XMLElement* charges = appendElement(call.target, "camelChargeInformation", kNoMarks, call.state);
  appendText(*charges, "chargedItem", "", kNoMarks, call.state);
  appendText(*charges, "exchangeRateCode", call.held.text("exchangeRateCode"), kNoMarks,
             call.state);
  XMLElement* taxes = appendElement(*charges, "taxInformation", kListCed, call.state);
  if (XMLElement* source = call.held.element("taxInformation"))
    convertElement(convertTaxInformationList_11_10, *source, *taxes, call.state);
  else
    taxes->SetAttribute("count", 0);
  XMLElement* discount = appendElement(*charges, "discountInformation", kCed, call.state);
  if (XMLElement* source = call.held.element("discountInformation"))
    convertElement(convertDiscountInformation_11_10, *source, *discount, call.state);
}

}  // namespace

// ---- services and their charges ------------------------------------------

const Table convertBasicService_11_10{
    "convertBasicService_11_10",
    {
        copied("serviceCode"),
        rebuilt("transparencyIndicator"),
        rebuilt("fnur"),
        rebuilt("userProtocolIndicator"),
    }};

const Table convertCallTypeGroup_11_10{
    "convertCallTypeGroup_11_10",
    {rebuilt("callTypeLevel1", kM), rebuilt("callTypeLevel2", kM), rebuilt("callTypeLevel3", kM)}};

// 3.11 has no day category and no time band: left out going up, built empty
// going down.
const Table convertChargeDetail_10_11{"convertChargeDetail_10_11", chargeDetailRows()};
const Table convertChargeDetail_11_10{
    "convertChargeDetail_11_10", chargeDetailRows(),
    {added("dayCategory", kNoMarks, ""), added("timeBand", kNoMarks, "")}};

const Table convertChargeDetailList_10_11 =
    listOf("convertChargeDetailList_10_11", "ChargeDetail", convertChargeDetail_10_11);
const Table convertChargeDetailList_11_10 =
    listOf("convertChargeDetailList_11_10", "ChargeDetail", convertChargeDetail_11_10);

const Table convertTaxInformation_11_10{
    "convertTaxInformation_11_10",
    {rebuilt("taxCode", kM), rebuilt("taxValue", kM), rebuilt("taxableAmount")}};
const Table convertTaxInformationList_11_10{
    "convertTaxInformationList_11_10", {}, {},
    ListMember{"TaxInformation", kCed, &convertTaxInformation_11_10}};

const Table convertDiscountInformation_11_10{
    "convertDiscountInformation_11_10", {rebuilt("discountCode", kM), rebuilt("discount")}};

const Table convertChargeInformation_10_11{"convertChargeInformation_10_11",
                                           chargeInformationRows(convertChargeDetailList_10_11)};
const Table convertChargeInformation_11_10{"convertChargeInformation_11_10",
                                           chargeInformationRows(convertChargeDetailList_11_10)};

const Table convertChargeInformationList_10_11 = listOf(
    "convertChargeInformationList_10_11", "ChargeInformation", convertChargeInformation_10_11);
const Table convertChargeInformationList_11_10 = listOf(
    "convertChargeInformationList_11_10", "ChargeInformation", convertChargeInformation_11_10);

// A 3.10 service used also holds its HSCSD parameters and data volume
// reference, which 3.11 has not: left out.
const Table convertBasicServiceUsed_10_11{"convertBasicServiceUsed_10_11",
                                          basicServiceUsedRows(convertChargeInformationList_10_11)};
const Table convertBasicServiceUsed_11_10{"convertBasicServiceUsed_11_10",
                                          basicServiceUsedRows(convertChargeInformationList_11_10)};

const Table convertBasicServiceUsedList_10_11 = listOf(
    "convertBasicServiceUsedList_10_11", "BasicServiceUsed", convertBasicServiceUsed_10_11);
const Table convertBasicServiceUsedList_11_10 = listOf(
    "convertBasicServiceUsedList_11_10", "BasicServiceUsed", convertBasicServiceUsed_11_10);

// ---- CAMEL ---------------------------------------------------------------

const Table convertGprsDestination_11_10{
    "convertGprsDestination_11_10",
    {rebuilt("accessPointNameNI", kM), rebuilt("accessPointNameOI")}};

const Table convertThreeGcamelDestination_11_10{
    "convertThreeGcamelDestination_11_10",
    {rebuilt("camelDestinationNumber", kM),
     converted("gprsDestination", kMCed, convertGprsDestination_11_10)}};

// Of 3.10's CAMEL charge information only the taxes and discounts have a
// place in 3.11; its charged item and exchange rate code are lost.
const Table convertCamelChargeInformation_10_11{
    "convertCamelChargeInformation_10_11",
    {converted("taxInformation", kListCed, convertTaxInformationList_11_10),
     converted("discountInformation", kCed, convertDiscountInformation_11_10)}};

const Table convertCamelServiceUsed_10_11{
    "convertCamelServiceUsed_10_11",
    {
        rebuilt("camelServiceLevel"),
        rebuilt("camelServiceKey", kM),
        rebuilt("defaultCallHandling"),
        merged("camelChargeInformation", convertCamelChargeInformation_10_11),
        converted("threeGcamelDestination", kCed, convertThreeGcamelDestination_11_10),
        rebuilt("cseInformation"),
    }};

const Table convertCamelServiceUsed_11_10{
    "convertCamelServiceUsed_11_10",
    {
        rebuilt("camelServiceLevel", kM),
        rebuilt("camelServiceKey", kM),
        held("exchangeRateCode"),
        heldWhole("taxInformation"),
        heldWhole("discountInformation"),
        rebuilt("defaultCallHandling"),
        converted("threeGcamelDestination", kCed, convertThreeGcamelDestination_11_10),
        rebuilt("cseInformation"),
    },
    {builtFromHeld({"convertCamelChargeInformation_11_10", convertCamelChargeInformation_11_10})}};

}  // namespace qv::conv
