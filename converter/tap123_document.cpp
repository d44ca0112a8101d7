// TAP 3.01-3.03 and 3.11: the document part. The header keeps its structure
// but for the release number and, going down, the operator specifications
// (one text in 3.01-3.03, a list in 3.11); the accounting differs in the name
// of its currency conversions, the network in its network type and in the
// form of a recording entity's identifier, the audit in its totals (a list of
// totals by charge type in 3.01-3.03, one total in 3.11).
#include "converter/tap123_family.hpp"

#include <tinyxml2.h>

#include <cstring>

#include "codec/core/leaf_values.hpp"
#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tap311_312.hpp"
#include "converter/value_forms.hpp"

namespace qv::conv {
namespace {

// The choice an older identifier takes for each recording entity type; a
// type it has no choice for leaves the identifier empty.
struct RecEntityChoice {
  const char* type;
  const char* element;
  const char* address;  // the address inside a GSN address; none: the element holds the text
};
constexpr RecEntityChoice kRecEntityChoices[] = {
    {"1", "mscId", nullptr},
    {"3", "gsnaddress", "iPTextV6Address"},
    {"4", "gsnaddress", "iPTextV4Address"},
};

// The type is that of the recEntityType before the identifier: one written
// first has none yet.
void convertRecEntityId_11_123(HookCall& call) {
  XMLElement* id = appendElement(call.target, "recEntityId", kM, call.state);
  const std::string type = typeBefore(*call.child, "recEntityType");
  const std::string text = textOf(*call.child);
  for (const RecEntityChoice& choice : kRecEntityChoices) {
    if (type != choice.type) continue;
    if (!choice.address) {
      appendText(*id, choice.element, text, kM, call.state);
    } else {
      XMLElement* group = appendElement(*id, choice.element, kM, call.state);
      appendText(*group, choice.address, text, kNoMarks, call.state);
    }
  }
}

// 3.11's one total becomes the one member of an older list of totals, for the
// charge type of all charges (appendTotalChargeValue); 3.01-3.03 hold no
// total without a total charge.
void convertTotalChargeValue_11_123(HookCall& call) {
  if (!call.held.text("totalCharge").empty()) appendTotalChargeValue(call);
}

std::vector<Row> notificationRows_11_123() {
  std::vector<Row> rows = headerRows(kC, convertLatestCallTimeStamp_11_123);
  for (Row& row : rows)
    if (std::strcmp(row.source, "operatorSpecInformation") == 0)
      row = flattened("operatorSpecInformation", {"getOperatorSpecInfo", getOperatorSpecInfo});
  return rows;
}

std::vector<Row> transferBatchRows(const Table& header, const Table& accounting,
                                   const Table& network, const Table& messages, const Table& audit) {
  return {
      converted("batchControlInfo", kM, header),
      converted("accountingInfo", kNoMarks, accounting),
      converted("networkInfo", kM, network),
      converted("messageDescriptionInfo", {.repeat = true}, messages),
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

}  // namespace

std::string getOperatorSpecInfo(const XMLElement& operatorSpecInformation) {
  const XMLElement* first = operatorSpecInformation.FirstChildElement();
  if (!first || !named(*first, "OperatorSpecInformation")) return {};
  return textOf(*first);
}

Row entryEventCount() {
  return substituted("callEventDetailsCount", RunValue::EntryEventCount, kM);
}

// ---- header --------------------------------------------------------------

const Table convertLatestCallTimeStamp_11_123{
    "convertLatestCallTimeStamp_11_123",
    {rebuilt("localTimeStamp", kC), rebuilt("utcTimeOffset", kM)}};

namespace {

// 3.01-3.03 hold one operator specification text where 3.04/3.09 and 3.11
// hold a list of texts: a text becomes a list of one; a list is carried as it
// stands.
void operatorSpecAsList(HookCall& call) {
  const char* text = elementText(*call.child);
  if (!text) {
    call.target.InsertEndChild(call.child->DeepClone(call.target.GetDocument()));
    return;
  }
  XMLElement* list =
      appendElement(call.target, "operatorSpecInformation", {.repeat = true}, call.state);
  list->SetAttribute("count", 1);
  keepHexMark(*call.child, appendText(*list, "OperatorSpecInformation", text, kNoMarks, call.state));
}

Row operatorSpecAsListRow() {
  return hooked("operatorSpecInformation", {"operatorSpecAsList", operatorSpecAsList});
}

std::vector<Row> notificationRows_123_11() {
  std::vector<Row> rows = headerRows(kC, convertLatestCallTimeStamp_11_123);
  for (Row& row : rows)
    if (std::strcmp(row.source, "operatorSpecInformation") == 0) row = operatorSpecAsListRow();
  return rows;
}

}  // namespace

const Table convertNotification_123_11{"convertNotification_123_11", notificationRows_123_11()};
const Table convertNotification_11_123{"convertNotification_11_123", notificationRows_11_123()};

// ---- accounting ----------------------------------------------------------

namespace {

// The older forms name the members of the batch's lists by definitions
// ("TaxRateDefinition" ...), 3.11 by their items ("Taxation" ...); the
// members hold the same values.
Table listOf(const char* name, const char* member, const Table& memberTable) {
  return {name, {}, {}, ListMember{member, kNoMarks, &memberTable}};
}

// The 3.01 module gives a tax rate 4 digits with 2 decimal places; 3.02,
// 3.03 and 3.11 give it 7 digits with 5 (17.5% is "1750" against "1750000").
constexpr RateScale kRate301{4, 2};
constexpr RateScale kRate311{7, 5};

// A rate that is no digits of its release's width is carried as it stands,
// for the target's encoder to judge.
void appendRescaledTaxRate(HookCall& call, RateScale from, RateScale to) {
  const char* text = elementText(*call.child);
  if (!text) return;
  // A rate the decoder wrote as hexadecimal holds no digits, whatever its text.
  const Rescaled rescaled = call.child->Attribute(codec::kHexAttribute)
                                ? Rescaled{Rescaled::NoRate, {}}
                                : rescaleTaxRate(text, from, to);
  switch (rescaled.outcome) {
    case Rescaled::Rounded:
      ++call.state.valuesLeftOut["tax rates were rounded to the 2 decimal places of release 3.01"];
      [[fallthrough]];
    case Rescaled::Exact:
      appendText(call.target, "taxRate", rescaled.rate, kNoMarks, call.state);
      break;
    case Rescaled::NoRate:
      keepHexMark(*call.child, appendText(call.target, "taxRate", text, kNoMarks, call.state));
      break;
    case Rescaled::TooLarge:
      ++call.state.valuesLeftOut
            ["tax rates were left out: rounded to 2 decimal places they reach 100%"];
      break;
  }
}

void copyTaxRate(HookCall& call) {
  if (const char* text = elementText(*call.child))
    keepHexMark(*call.child, appendText(call.target, "taxRate", text, kNoMarks, call.state));
}

void taxRateUp(HookCall& call) {
  if (call.state.gTapReleaseVersionNo == 1) appendRescaledTaxRate(call, kRate301, kRate311);
  else copyTaxRate(call);
}

void taxRateDown(HookCall& call) {
  if (call.state.gReleaseVersionNo == "1") appendRescaledTaxRate(call, kRate311, kRate301);
  else copyTaxRate(call);
}

const Table convertTaxation_123_11{
    "convertTaxation_123_11",
    {rebuilt("taxCode", kM), rebuilt("taxType", kM), hooked("taxRate", {"taxRateUp", taxRateUp})}};
const Table convertTaxation_11_123{
    "convertTaxation_11_123",
    {rebuilt("taxCode", kM), rebuilt("taxType", kM),
     hooked("taxRate", {"taxRateDown", taxRateDown})}};
const Table convertTaxationList_123_11 =
    listOf("convertTaxationList_123_11", "Taxation", convertTaxation_123_11);
const Table convertTaxationList_11_123 =
    listOf("convertTaxationList_11_123", "TaxRateDefinition", convertTaxation_11_123);

const Table convertCurrencyConversion_11_123{
    "convertCurrencyConversion_11_123",
    {rebuilt("exchangeRateCode", kM), rebuilt("numberOfDecimalPlaces", kM),
     rebuilt("exchangeRate", kM)}};
const Table convertCurrencyConversionList_123_11 = listOf(
    "convertCurrencyConversionList_123_11", "CurrencyConversion", convertCurrencyConversion_11_123);
const Table convertCurrencyConversionList_11_123 = listOf(
    "convertCurrencyConversionList_11_123", "ExchangeRateDefinition", convertCurrencyConversion_11_123);

const Table convertDiscounting_11_123{"convertDiscounting_11_123",
                                      {copied("discountCode"), copied("discountApplied")}};
const Table convertDiscountingList_123_11 =
    listOf("convertDiscountingList_123_11", "Discounting", convertDiscounting_11_123);
const Table convertDiscountingList_11_123 =
    listOf("convertDiscountingList_11_123", "DiscountDefinition", convertDiscounting_11_123);

// The two forms name the list of currency conversions differently too.
std::vector<Row> accountingRows(const Table& taxation, const Table& discounting,
                                const char* conversions, const Table& conversionList,
                                const char* targetConversions) {
  return {
      converted("taxation", {.repeat = true}, taxation),
      converted("discounting", {.repeat = true}, discounting),
      rebuilt("localCurrency", kM),
      rebuilt("tapCurrency"),
      converted(conversions, {.repeat = true}, conversionList, targetConversions),
      rebuilt("tapDecimalPlaces", kM),
  };
}

const Table convertMessageDescription_11_123{
    "convertMessageDescription_11_123",
    {copied("messageDescriptionCode"), copied("messageDescription")}};

}  // namespace

const Table convertMessageDescriptionInfo_123_11 =
    listOf("convertMessageDescriptionInfo_123_11", "MessageDescriptionInformation",
           convertMessageDescription_11_123);
const Table convertMessageDescriptionInfo_11_123 =
    listOf("convertMessageDescriptionInfo_11_123", "MessageDescriptionDefinition",
           convertMessageDescription_11_123);

const Table convertAccountingInfo_123_11{
    "convertAccountingInfo_123_11",
    accountingRows(convertTaxationList_123_11, convertDiscountingList_123_11, "currencyConversion",
                   convertCurrencyConversionList_123_11, "currencyConversionInfo")};
const Table convertAccountingInfo_11_123{
    "convertAccountingInfo_11_123",
    accountingRows(convertTaxationList_11_123, convertDiscountingList_11_123, "currencyConversionInfo",
                   convertCurrencyConversionList_11_123, "currencyConversion")};

// ---- network -------------------------------------------------------------

namespace {

// The older identifier is a choice of address kinds read as 3.10's is.
const Table convertRecEntityInformation_123_11{
    "convertRecEntityInformation_123_11",
    {
        rebuilt("recEntityCode", kM),
        rebuilt("recEntityType", kM),
        flattened("recEntityId", {"getRecEntityId", getRecEntityId}, kM),
    }};

const Table convertRecEntityInfoList_123_11{
    "convertRecEntityInfoList_123_11", {}, {},
    ListMember{"RecEntityInformation", kNoMarks, &convertRecEntityInformation_123_11}};
const Table convertRecEntityInfoList_11_123{
    "convertRecEntityInfoList_11_123", {}, {},
    ListMember{"RecEntityDefinition", kNoMarks, &convertRecEntityInformation_11_123}};

const Table convertUtcTimeOffset_11_123{"convertUtcTimeOffset_11_123",
                                        {copied("utcTimeOffsetCode"), copied("utcTimeOffset")}};
const Table convertUtcTimeOffsetInfo_123_11 =
    listOf("convertUtcTimeOffsetInfo_123_11", "UtcTimeOffsetInfo", convertUtcTimeOffset_11_123);
const Table convertUtcTimeOffsetInfo_11_123 =
    listOf("convertUtcTimeOffsetInfo_11_123", "UtcTimeOffsetDefinition", convertUtcTimeOffset_11_123);

}  // namespace

const Table convertRecEntityInformation_11_123{
    "convertRecEntityInformation_11_123",
    {
        rebuilt("recEntityCode", kM),
        rebuilt("recEntityType", kM),
        hooked("recEntityId", {"convertRecEntityId_11_123", convertRecEntityId_11_123}),
    }};

// 3.11 has no network type: an older one is left out, and the older form gets "0".
const Table convertNetworkInfo_123_11{
    "convertNetworkInfo_123_11",
    {converted("utcTimeOffsetInfo", {.repeat = true}, convertUtcTimeOffsetInfo_123_11),
     converted("recEntityInfo", {.repeat = true}, convertRecEntityInfoList_123_11)}};
const Table convertNetworkInfo_11_123{
    "convertNetworkInfo_11_123",
    {converted("utcTimeOffsetInfo", {.repeat = true}, convertUtcTimeOffsetInfo_11_123),
     converted("recEntityInfo", {.repeat = true}, convertRecEntityInfoList_11_123)},
    {added("networkType", kM, "0")}};

// ---- audit ---------------------------------------------------------------

namespace {

const Table convertTotalChargeValue_123_11{
    "convertTotalChargeValue_123_11", {rebuilt("totalCharge", kM), rebuilt("totalChargeRefund")}};

// A list of totals holds one total per charge type; 3.11's one total is that
// of all charges, type "00", wherever it stands in the list.
void mergeTotalOfAllCharges(HookCall& call) {
  XMLElement* list = const_cast<XMLElement*>(call.child);
  XMLElement* total = list->FirstChildElement();
  for (XMLElement* member = total; member; member = member->NextSiblingElement()) {
    const XMLElement* type = member->FirstChildElement("chargeType");
    if (type && textOf(*type) == "00") {
      total = member;
      break;
    }
  }
  if (total) convertElement(convertTotalChargeValue_123_11, *total, call.target, call.state);
}

}  // namespace

const Table convertAuditControlInfo_123_11{
    "convertAuditControlInfo_123_11",
    {
        copied("earliestCallTimeStamp"),
        copied("latestCallTimeStamp"),
        hooked("totalChargeValueList", {"mergeTotalOfAllCharges", mergeTotalOfAllCharges}),
        copied("totalTaxRefund"),
        copied("totalTaxValue"),
        copied("totalDiscountValue"),
        copied("totalDiscountRefund"),
        copied("totalAdvisedChargeValueList"),
        entryEventCount(),
        operatorSpecAsListRow(),
    }};

// 3.01-3.03 have no place for the refunds of taxes and discounts or for the
// advised charges.
const Table convertAuditControlInfo_11_123{
    "convertAuditControlInfo_11_123",
    {
        converted("earliestCallTimeStamp", kC, convertLatestCallTimeStamp_11_123),
        converted("latestCallTimeStamp", kC, convertLatestCallTimeStamp_11_123),
        held("totalCharge"),
        held("totalChargeRefund"),
        copied("totalTaxValue"),
        copied("totalDiscountValue"),
        entryEventCount(),
        flattened("operatorSpecInformation", {"getOperatorSpecInfo", getOperatorSpecInfo}),
    },
    {builtFromHeld({"convertTotalChargeValue_11_123", convertTotalChargeValue_11_123})}};

// ---- transfer batch and root ---------------------------------------------

const Table convertTransferBatch_123_11{
    "convertTransferBatch_123_11",
    transferBatchRows(convertNotification_123_11, convertAccountingInfo_123_11,
                      convertNetworkInfo_123_11, convertMessageDescriptionInfo_123_11,
                      convertAuditControlInfo_123_11)};
const Table convertTransferBatch_11_123{
    "convertTransferBatch_11_123",
    transferBatchRows(convertNotification_11_123, convertAccountingInfo_11_123,
                      convertNetworkInfo_11_123, convertMessageDescriptionInfo_11_123,
                      convertAuditControlInfo_11_123)};

const Table doConvert_123_11{"doConvert_123_11",
                             rootRows(convertTransferBatch_123_11, convertNotification_123_11)};
const Table doConvert_11_123{"doConvert_11_123",
                             rootRows(convertTransferBatch_11_123, convertNotification_11_123)};
}  // namespace qv::conv
