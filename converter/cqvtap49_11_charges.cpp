// TAP 3.04/3.09 and 3.11: the charges and the CAMEL service of the calls.
// The two directions share their rows but for the charge details (3.04/3.09
// have day categories and time bands) and the CAMEL charges (a whole charge
// information in 3.04/3.09, its exchange rate code, taxes and discounts
// directly in the 3.11 service).
#include <tinyxml2.h>

#include "converter/cqvtap49_11.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

// The list marks, those with repeat set, go on the element that holds the members, while a member
// itself gets kCed or kMCed: taxInformation takes kListCed and each TaxInformation in it kCed.
// Designated initializers must keep the order cond, repeat, ced.
constexpr Marks kCed{.ced = true};
constexpr Marks kMCed{.cond = "M", .ced = true};
constexpr Marks kListCed{.repeat = true, .ced = true};
constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

// The result has no rows and no additions of its own, only the rule for its members. It keeps the
// address of memberTable, so that table must outlive the list; a temporary would leave the pointer
// dangling.
Table listOf(const char* name, const char* member, Marks marks, const Table& memberTable) {
  return {name, {}, {}, ListMember{member, marks, &memberTable}};
}

// Each call returns a fresh vector, so a row added here reaches both directions, while whatever
// only one of them needs goes into that direction's own table.
std::vector<Row> chargeDetailRows() {
  return {
      rebuilt("chargeType", kM),
      rebuilt("charge", kM),
      rebuilt("chargeableUnits"),
      rebuilt("chargedUnits"),
      copied("chargeDetailTimeStamp"),
  };
}

// Used both going up and going down through chargeInformationRows, despite its name; a change for
// one direction changes the other too.
const Table convertCallTypeGroup_11_49{
    "convertCallTypeGroup_11_49",
    {rebuilt("callTypeLevel1", kM), rebuilt("callTypeLevel2", kM), rebuilt("callTypeLevel3", kM)}};

const Table convertTaxInformation_11_49{"convertTaxInformation_11_49",
                                        {rebuilt("taxCode", kM), rebuilt("taxValue", kM)}};

// 3.11 has no day category and no time band: left out going up, built empty
// going down.
const Table convertChargeDetail_49_11{"convertChargeDetail_49_11", chargeDetailRows()};
const Table convertChargeDetail_11_49{
    "convertChargeDetail_11_49", chargeDetailRows(),
    {added("dayCategory", kNoMarks, ""), added("timeBand", kNoMarks, "")}};
// Each direction's list must point at its own detail table. With the two swapped, day categories
// and time bands would be added going up and missing going down.
const Table convertChargeDetailList_49_11 =
    listOf("convertChargeDetailList_49_11", "ChargeDetail", kMCed, convertChargeDetail_49_11);
const Table convertChargeDetailList_11_49 =
    listOf("convertChargeDetailList_11_49", "ChargeDetail", kMCed, convertChargeDetail_11_49);

// The detail list is the only part that depends on the direction. Going down, the path is
// ChargeInformation, chargeDetailList, ChargeDetail, where the empty dayCategory and timeBand are
// added; the other rows are the same both ways.
std::vector<Row> chargeInformationRows(const Table& chargeDetailList) {
  return {
      rebuilt("chargedItem", kM),
      rebuilt("exchangeRateCode"),
      converted("callTypeGroup", kCed, convertCallTypeGroup_11_49),
      converted("chargeDetailList", kMListCed, chargeDetailList),
      converted("taxInformation", kListCed, convertTaxInformationList_11_49),
      converted("discountInformation", kCed, convertDiscountInformation_11_49),
  };
}

const Table convertBasicService_11_49{
    "convertBasicService_11_49", {copied("serviceCode"), rebuilt("transparencyIndicator")}};

std::vector<Row> basicServiceUsedRows(const Table& chargeInformationList) {
  return {
      converted("basicService", kMCed, convertBasicService_11_49),
      copied("chargingTimeStamp"),
      converted("chargeInformationList", kMListCed, chargeInformationList),
  };
}

// The charge information list is defined further down, so it is not yet constructed when these
// rows are built. They may refer to it, but nothing on this path may read its contents during
// start-up.
const Table convertBasicServiceUsed_49_11{"convertBasicServiceUsed_49_11",
                                          basicServiceUsedRows(convertChargeInformationList_49_11)};
const Table convertBasicServiceUsed_11_49{"convertBasicServiceUsed_11_49",
                                          basicServiceUsedRows(convertChargeInformationList_11_49)};

// ---- CAMEL ---------------------------------------------------------------

// 3.04/3.09 wrap a CAMEL destination number in a destination of its own.
const Table convertCamelDestination_49_11{"convertCamelDestination_49_11",
                                          {rebuilt("camelDestinationNumber", kM)}};
// Going up, camelDestination/camelDestinationNumber becomes a camelDestinationNumber directly
// under threeGcamelDestination; the table after this one puts the level back going down.
const Table convertThreeGcamelDestination_49_11{
    "convertThreeGcamelDestination_49_11",
    {merged("camelDestination", convertCamelDestination_49_11),
     converted("gprsDestination", kMCed, convertGprsDestination_11_49)}};
const Table convertThreeGcamelDestination_11_49{
    "convertThreeGcamelDestination_11_49",
    {wrapped("camelDestinationNumber", "camelDestination", kM, Handling::Rebuilt, kM),
     converted("gprsDestination", kMCed, convertGprsDestination_11_49)}};

// Of a 3.04/3.09 CAMEL charge information only the taxes and discounts have a
// place in 3.11; its charged item and exchange rate code are lost.
const Table convertCamelChargeInformation_49_11{
    "convertCamelChargeInformation_49_11",
    {converted("taxInformation", kListCed, convertTaxInformationList_11_49),
     converted("discountInformation", kCed, convertDiscountInformation_11_49)}};

// The charge information 3.04/3.09 hold for a CAMEL service, from what the
// 3.11 service held: the taxes and the discount only where it had them.
void convertCamelChargeInformation_11_49(HookCall& call) {
  // Nothing here checks that anything was held: once called, the hook appends the element even if
  // all three held parts are missing, so whether to build it is decided by the caller.
  XMLElement* charges = appendElement(call.target, "camelChargeInformation", kNoMarks, call.state);
  // The 3.11 service has no charged item to take over, so the element is written empty.
  appendText(*charges, "chargedItem", "", kNoMarks, call.state);
  // A missing code and a code without text end the same way, as an empty exchangeRateCode:
  // elementText gives null for an element without text, which must not reach appendText.
  const XMLElement* code = call.held.element("exchangeRateCode");
  const char* codeText = code ? elementText(*code) : nullptr;
  appendText(*charges, "exchangeRateCode", codeText ? codeText : "", kNoMarks, call.state);
  // The held taxes are still in their 3.11 form. The empty target list is appended first and
  // convertElement then fills it; testing first keeps an empty taxInformation out of the result.
  if (XMLElement* taxes = call.held.element("taxInformation"))
    convertElement(convertTaxInformationList_11_49, *taxes,
                   *appendElement(*charges, "taxInformation", kListCed, call.state), call.state);
  if (XMLElement* discount = call.held.element("discountInformation"))
    convertElement(convertDiscountInformation_11_49, *discount,
                   *appendElement(*charges, "discountInformation", kCed, call.state), call.state);
}

}  // namespace

// Rows and the CAMEL hook above already name this table and the discount table, so both need a
// declaration ahead of this point.
const Table convertTaxInformationList_11_49 =
    listOf("convertTaxInformationList_11_49", "TaxInformation", kCed, convertTaxInformation_11_49);
const Table convertDiscountInformation_11_49{
    "convertDiscountInformation_11_49", {rebuilt("discountCode", kM), rebuilt("discount")}};

// Besides being the member of the list below, this table converts the single charge of a
// supplementary service and of a service centre usage, so a change to its rows shows there too.
const Table convertChargeInformation_49_11{"convertChargeInformation_49_11",
                                           chargeInformationRows(convertChargeDetailList_49_11)};
const Table convertChargeInformation_11_49{"convertChargeInformation_11_49",
                                           chargeInformationRows(convertChargeDetailList_11_49)};
const Table convertChargeInformationList_49_11 = listOf(
    "convertChargeInformationList_49_11", "ChargeInformation", kMCed, convertChargeInformation_49_11);
const Table convertChargeInformationList_11_49 = listOf(
    "convertChargeInformationList_11_49", "ChargeInformation", kMCed, convertChargeInformation_11_49);

// The mobile originated and terminated calls enter the charge conversion here, and reach the
// charge details through BasicServiceUsed and its chargeInformationList.
const Table convertBasicServiceUsedList_49_11 = listOf(
    "convertBasicServiceUsedList_49_11", "BasicServiceUsed", kMCed, convertBasicServiceUsed_49_11);
const Table convertBasicServiceUsedList_11_49 = listOf(
    "convertBasicServiceUsedList_11_49", "BasicServiceUsed", kMCed, convertBasicServiceUsed_11_49);

// Serves the CAMEL destinations of both directions. A GPRS call's own gprsDestination is copied by
// the call event rows, so a change here does not reach it.
const Table convertGprsDestination_11_49{
    "convertGprsDestination_11_49",
    {rebuilt("accessPointNameNI", kM), rebuilt("accessPointNameOI")}};

// Merging dissolves camelChargeInformation, leaving its taxes and discount directly in the
// service. A service taken up and then down again does not regain its charged item or exchange
// rate code: the hook above writes both empty.
const Table convertCamelServiceUsed_49_11{
    "convertCamelServiceUsed_49_11",
    {
        rebuilt("camelServiceLevel"),
        rebuilt("camelServiceKey", kM),
        rebuilt("defaultCallHandling"),
        merged("camelChargeInformation", convertCamelChargeInformation_49_11),
        converted("threeGcamelDestination", kCed, convertThreeGcamelDestination_49_11),
        rebuilt("cseInformation"),
    }};

// An exchange rate code without text still asks for the charge information.
const Table convertCamelServiceUsed_11_49{
    "convertCamelServiceUsed_11_49",
    {
        rebuilt("camelServiceLevel", kM),
        rebuilt("camelServiceKey", kM),
        heldWhole("exchangeRateCode"),
        heldWhole("taxInformation"),
        heldWhole("discountInformation"),
        rebuilt("defaultCallHandling"),
        converted("threeGcamelDestination", kCed, convertThreeGcamelDestination_11_49),
        rebuilt("cseInformation"),
    },
    {builtFromHeld({"convertCamelChargeInformation_11_49", convertCamelChargeInformation_11_49})}};

}  // namespace qv::conv
