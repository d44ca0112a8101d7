// The charge information of a 3.01-3.03 call event: the call type and its
// subtype are two texts of the charge information itself, where later
// releases have a call type group; the charged items of these releases; a
// charge detail's charge type is not judged; the exchange rate code of a
// CAMEL service's charge is tested for its range only, and a discount code
// without text is not judged; taxes and discounts of any sign add to their
// totals.
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

namespace {

bool inCamelCharge(const dom::Element* code) {
  const dom::Element* parent = code->Parent() ? code->Parent()->ToElement() : nullptr;
  return parent != nullptr && std::strcmp(parent->Name(), "camelChargeInformation") == 0;
}

// A code with text is judged while the file has exchange rates: its range,
// and its definition among them unless it is a CAMEL service's charge's.
void checkExchangeRateCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  if (!v.hasText || d.gExchangeRateNode == nullptr) return;
  d.state().gFound = 0;
  tap312::validateExchangeRateCode(
      d.at(h, v.element), inCamelCharge(v.element) ? nullptr : d.gExchangeRateNode, v.text);
}

void addTax(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.audit.addTaxOfAnySign(d.amountOf(*v));
}
void addDiscount(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.audit.addDiscountOfAnySign(d.amountOf(*v));
}

}  // namespace

namespace tap123 {

void deriveChargeTables(Tap123Decoder& d, ReleaseTables& tables) {
  tables.derive(d.Tap49Decoder::table(specs::kChargeInformation))
      .change("chargedItem", [](ChildSpec& r) { r.rule = textRule<tap123::validateChargedItem>; })
      .change("exchangeRateCode", [](ChildSpec& r) { r.rule = checkExchangeRateCode; })
      .remove("callTypeGroup")
      .add({.name = "callType", .conv = Conv::Text}, "exchangeRateCode")
      .add({.name = "callTypeSubtype", .conv = Conv::Text}, "callType");
  // A charge detail's charge type is kept for the totals, not judged.
  tables.derive(d.Tap49Decoder::table(specs::kChargeDetail)).change("chargeType", [](ChildSpec& r) {
    r.rule = nullptr;
    r.ruleCodes = nullptr;
  });
  tables.derive(d.Tap49Decoder::table(specs::kTaxInformation)).change("taxValue", [](ChildSpec& r) {
    r.after = addTax;
  });
  tables.derive(d.Tap49Decoder::table(specs::kDiscountInformation))
      .change("discountCode", [](ChildSpec& r) { r.when = RuleWhen::WithText; })
      .change("discount", [](ChildSpec& r) { r.after = addDiscount; });
}

}  // namespace tap123

}  // namespace qv::codec
