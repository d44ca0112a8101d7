// TAP 3.01-3.03 and 3.11: the document part, as the older releases' form
// (older_document.hpp) with the changes of 3.01-3.03. The header keeps its
// structure but for the release number and the operator specifications (one
// text in 3.01-3.03, a list in 3.11); the batch's lists name their members
// by definitions and the currency conversions otherwise, a tax rate has the
// module's scale, a recording entity's identifier offers fewer address
// kinds, and the audit's totals going up give the total of all charges. The
// batch level but for the header and the audit going down is also that of
// 3.04/3.09.

#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/family_parts.hpp"
#include "converter/older_document.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap123_family.hpp"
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
  keepHexMark(*call.child,
              appendText(*list, "OperatorSpecInformation", text, kNoMarks, call.state));
}

Row operatorSpecAsListRow() {
  return hooked("operatorSpecInformation", {"operatorSpecAsList", operatorSpecAsList});
}

void firstOperatorSpecInformation(HookCall& call) {
  const XMLElement* first = call.child->FirstChildElement();
  if (!first) return;
  const std::string text = getOperatorSpecInfo(*call.child);
  if (!text.empty()) appendText(call.target, "operatorSpecInformation", text, kNoMarks, call.state);
  else notConverted(*call.child, *first, call.state);
  for (const XMLElement* other = first->NextSiblingElement(); other;
       other = other->NextSiblingElement())
    notConverted(*call.child, *other, call.state);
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
      ++call.state
            .valuesLeftOut["tax rates were left out: rounded to 2 decimal places they reach 100%"];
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

// A list of totals holds one total per charge type; 3.11's one total is that
// of all charges, type "00", wherever it stands in the list (the first when
// none is), converted by the table the row names.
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
  if (!total) return;
  convertElement(*call.row.table, *total, call.target, call.state);
  for (const XMLElement* member = list->FirstChildElement(); member;
       member = member->NextSiblingElement())
    if (member != total) notConverted(*list, *member, call.state);
}

void changeAccounting(OlderDocument& document) {
  const bool up = document.way() == Way::Up;
  // The older forms name the members of the batch's lists by definitions
  // ("TaxRateDefinition" ...), 3.11 by their items ("Taxation" ...); the
  // members hold the same values.
  document.edit("Taxation")
      .change("taxRate", hooked("taxRate", up ? Hook{"taxRateUp", taxRateUp}
                                              : Hook{"taxRateDown", taxRateDown}));
  if (!up) document.edit("TaxationList").member("TaxRateDefinition");
  const Table& discounting =
      document.add("Discounting", {copied("discountCode"), copied("discountApplied")});
  const Table& discountingList = document.addList(
      "DiscountingList", up ? "Discounting" : "DiscountDefinition", kNoMarks, discounting);
  const Table& conversion = document.add(
      "CurrencyConversion", {rebuilt("exchangeRateCode", kM), rebuilt("numberOfDecimalPlaces", kM),
                             rebuilt("exchangeRate", kM)});
  const Table& conversionList =
      document.addList("CurrencyConversionList",
                       up ? "CurrencyConversion" : "ExchangeRateDefinition", kNoMarks, conversion);
  // The two forms name the list of currency conversions differently too.
  document.edit("AccountingInfo")
      .change("discounting", converted("discounting", kList, discountingList))
      .change(
          "currencyConversionInfo",
          up ? converted("currencyConversion", kList, conversionList, "currencyConversionInfo")
             : converted("currencyConversionInfo", kList, conversionList, "currencyConversion"));
}

void changeNetwork(OlderDocument& document) {
  const bool up = document.way() == Way::Up;
  if (!up) {
    document.edit("RecEntityInformation")
        .change("recEntityId",
                hooked("recEntityId", {"convertRecEntityId_11_123", convertRecEntityId_11_123}));
    document.edit("RecEntityInfoList").member("RecEntityDefinition");
  }
  const Table& offset =
      document.add("UtcTimeOffset", {copied("utcTimeOffsetCode"), copied("utcTimeOffset")});
  const Table& offsets = document.addList(
      "UtcTimeOffsetInfo", up ? "UtcTimeOffsetInfo" : "UtcTimeOffsetDefinition", kNoMarks, offset);
  document.edit("NetworkInfo")
      .change("utcTimeOffsetInfo", converted("utcTimeOffsetInfo", kList, offsets));
  const Table& message = document.add(
      "MessageDescription", {copied("messageDescriptionCode"), copied("messageDescription")});
  const Table& messages = document.addList(
      "MessageDescriptionInfo",
      up ? "MessageDescriptionInformation" : "MessageDescriptionDefinition", kNoMarks, message);
  document.edit("TransferBatch")
      .change("messageDescriptionInfo", converted("messageDescriptionInfo", kList, messages));
}

// 3.01-3.03 hold no refunds of taxes and discounts and no advised charges,
// their time stamps' local times are conditional, and their one operator
// specification text is the first of 3.11's list.
void changeAuditDown(OlderDocument& document) {
  const Table& stamp = document["TimeStamp"];
  document.edit("AuditControlInfo")
      .change("earliestCallTimeStamp", converted("earliestCallTimeStamp", kC, stamp))
      .change("latestCallTimeStamp", converted("latestCallTimeStamp", kC, stamp))
      .drop("totalTaxRefund")
      .drop("totalDiscountRefund")
      .drop("totalAdvisedChargeValueList")
      .change("operatorSpecInformation", operatorSpecFromList())
      .changeAfter("appendTotalChargeValue", builtFromHeld({"convertTotalChargeValue_11_123",
                                                            convertTotalChargeValue_11_123}));
}

void changes123(OlderDocument& document) {
  changeBatchLevel123(document);
  const bool up = document.way() == Way::Up;
  document.edit("Notification")
      .change("operatorSpecInformation", up ? operatorSpecAsListRow() : operatorSpecFromList());
  if (!up) changeAuditDown(document);
}

const OlderDocument& documentUp() {
  static const OlderDocument document{"123_11", Way::Up, changes123};
  return document;
}

const OlderDocument& documentDown() {
  static const OlderDocument document{"11_123", Way::Down, changes123};
  return document;
}

}  // namespace

Row operatorSpecFromList() {
  return hooked("operatorSpecInformation",
                {"firstOperatorSpecInformation", firstOperatorSpecInformation});
}

std::string getOperatorSpecInfo(const XMLElement& operatorSpecInformation) {
  const XMLElement* first = operatorSpecInformation.FirstChildElement();
  if (!first || !named(*first, "OperatorSpecInformation")) return {};
  return textOf(*first);
}

void changeBatchLevel123(OlderDocument& document) {
  changeAccounting(document);
  changeNetwork(document);
  if (document.way() == Way::Up)
    document.edit("AuditControlInfo")
        .change("totalChargeValueList",
                naming(hooked("totalChargeValueList",
                              {"mergeTotalOfAllCharges", mergeTotalOfAllCharges}),
                       document["TotalChargeValue"]))
        .change("operatorSpecInformation", operatorSpecAsListRow());
}

const Table& doConvert_123_11 = documentUp().root();
const Table& doConvert_11_123 = documentDown().root();

}  // namespace qv::conv
