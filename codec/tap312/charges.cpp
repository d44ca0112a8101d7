// The charge information of a call event: its codes are checked against the
// accounting block's tables, its charges, taxes and discounts feed the audit
// totals, and the event's type-00 charge goes into the call-event row.
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// A code with text is checked only when its table is there; one without text
// still gets the range check.
void checkExchangeRateCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  // Cleared before the early return, so that a skipped check does not leave the result of an
  // earlier lookup standing.
  d.state().gFound = 0;
  if (v.hasText && d.gExchangeRateNode == nullptr) return;
  validateExchangeRateCode(d.at(h, v.element), d.gExchangeRateNode, v.hasText ? v.text : "");
}
void checkTaxCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  d.state().gFound = 0;
  if (v.hasText && d.gTaxationNode == nullptr) return;
  validateTaxCode(d.at(h, v.element), d.gTaxationNode, v.hasText ? v.text : "");
}
void checkDiscountCode(Tap312Decoder& d, const Here& h, const Leaf& v) {
  d.state().gFound = 0;
  if (v.hasText && d.gDiscountingNode == nullptr) return;
  validateDiscountCode(d.at(h, v.element), d.gDiscountingNode, v.hasText ? v.text : "");
}

// An empty type has no column in the audit totals, so a charge detail whose type has no text adds
// nothing to them.
void keepChargeType(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.chargeType = v->text;
}
void keepCharge(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.charge = v->number;
  // For a charge beyond 64 bits the number is only the nearest bound, so its decimal text is kept
  // as well. AuditTotals::setTotalCharge uses that text to keep the event's sum exact, and marks
  // the totals as overflowed.
  d.wideCharge = v->wide ? leadingIntegerText(v->text) : std::string();
  // gCharge serves the time stamp check and changes only when the element has text; charge serves
  // the audit totals and takes the number either way.
  if (v->hasText) d.gCharge = v->number;
}
void checkChargeableUnits(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateChargeableUnits(d.at(h, v.element), v.number, d.gTotalCallEventDuration,
                          d.gDataVolumeIncoming, d.gDataVolumeOutcoming, d.detailChargedItem,
                          d.chargeType);
}
// The data volumes of a GPRS service serve the first chargeable units only.
void spendDataVolumes(Tap312Decoder& d, Element*, const Here&, const Leaf*) {
  d.gDataVolumeIncoming = 0;
  d.gDataVolumeOutcoming = 0;
}
// Runs before the time stamp group is decoded and records its element for
// validateChargeDetailStamps. The node stays null when the charge detail has no such child.
void keepChargeDetailNode(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  d.gChargeDetailNode = e;
}
// setTotalTax drops amounts of zero or less and picks the tax or the tax refund total by
// gChargeRefundIndic, so that flag must be right before the taxes are decoded.
void addTax(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.audit.setTotalTax(d.amountOf(*v));
}
void addDiscount(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  if (v->hasText) d.audit.setTotalDiscount(d.amountOf(*v));
}

// The item kept from chargedItem is what decodeChargeDetailListOfItem hands down to each charge
// detail, where it selects the row of the audit totals.
const ChildSpec kChargeInformationChildren[] = {
    {.name = "chargedItem",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "se30",
     .rule = textRule<validateChargedItem>,
     .ruleCodes = "se20",
     .row = true,
     .after = keepChargedItem},
    {.name = "exchangeRateCode",
     .rule = checkExchangeRateCode,
     .when = RuleWhen::Always,
     .ruleCodes = "fe20 se101",
     .row = true},
    {.name = "callTypeGroup",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeCallTypeGroup,
     .ced = true},
    {.name = "chargeDetailList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se33",
     .decoder = &Tap312Decoder::decodeChargeDetailListOfItem,
     .repeat = true,
     .ced = true},
    {.name = "taxInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTaxInformationList,
     .repeat = true,
     .ced = true},
    {.name = "discountInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeDiscountInformation,
     .ced = true},
};

// The chargeable units of the events whose charges count data volumes.
#define kVolumeEvents                                                \
  "fe101@gprsCall,contentTransaction,locationService,mobileSession " \
  "fe102@gprsCall,contentTransaction,locationService,mobileSession " \
  "fe103@gprsCall,contentTransaction,locationService,mobileSession"

// The text of kVolumeEvents is joined to the string literal before it. The space that ends that
// literal keeps the fe100 entry apart from the fe101 entry.
const ChildSpec kChargeDetailChildren[] = {
    {.name = "chargeType",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "wa32",
     .rule = textRule<validateChargeType>,
     .ruleCodes = "se20",
     .after = keepChargeType},
    {.name = "charge",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "se39",
     .rule = numberRule<validateCharge>,
     .when = RuleWhen::Always,
     .ruleCodes = "se20",
     .after = keepCharge},
    {.name = "chargeableUnits",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = checkChargeableUnits,
     .ruleCodes = "se20 fe100@mobileOriginatedCall,mobileTerminatedCall " kVolumeEvents,
     .row = true,
     .after = spendDataVolumes},
    {.name = "chargedUnits",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateChargedUnits>,
     .ruleCodes = "se20",
     .row = true},
    {.name = "chargeDetailTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 "
                  "utcTimeOffsetCode:se100 "
                  "se100@mobileOriginatedCall,mobileTerminatedCall "
                  "se101@mobileOriginatedCall,mobileTerminatedCall",
     .ced = true,
     .before = keepChargeDetailNode},
};
#undef kVolumeEvents

const ChildSpec kTaxInformationChildren[] = {
    {.name = "taxCode",
     .cond = Cond::M,
     .missing = "se30",
     .rule = checkTaxCode,
     .when = RuleWhen::Always,
     .ruleCodes = "fe20 se100"},
    {.name = "taxValue", .cond = Cond::M, .missing = "se31", .after = addTax},
};

// Unlike taxValue, the discount row has no missing-item code, so only an absent discountCode has a
// code to be reported with.
const ChildSpec kDiscountInformationChildren[] = {
    {.name = "discountCode",
     .cond = Cond::M,
     .missing = "se30",
     .rule = checkDiscountCode,
     .when = RuleWhen::Always,
     .ruleCodes = "fe20 se102"},
    {.name = "discount", .after = addDiscount},
};

}  // namespace

namespace specs {
const GroupSpec kChargeInformation{"ChargeInformation", kChargeInformationChildren,
                                   Missing::AlsoEmpty};
const GroupSpec kChargeDetail{"ChargeDetail", kChargeDetailChildren, Missing::AlsoEmpty};
const GroupSpec kTaxInformation{"TaxInformation", kTaxInformationChildren, Missing::AlsoEmpty};
const GroupSpec kDiscountInformation{"discountInformation", kDiscountInformationChildren,
                                     Missing::AlsoEmpty};
}  // namespace specs

int Tap312Decoder::decodeChargeInformationList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeChargeInformation, true, true);
  return 0;
}

int Tap312Decoder::decodeChargeInformation(int gp, int p, int pos, Element* e) {
  // An item left from the previous charge information would book this one's charges under the
  // wrong row. An empty item has no row, so its charges stay out of the totals.
  chargedItem.clear();
  decodeGroup(gp, p, pos, e, specs::kChargeInformation);
  return 0;
}

int Tap312Decoder::decodeChargeDetailListOfItem(int gp, int p, int pos, Element* e) {
  // A copy, because the pointer passed on must stay valid and keep its value for the whole list,
  // whatever happens to the chargedItem member meanwhile.
  const std::string item = chargedItem;
  return decodeChargeDetailList(gp, p, pos, e, item.c_str());
}

// Walks the members itself because each needs its state reset before decoding and its stamps
// checked right after. The list's own position becomes the parent position of its members, so gp
// is not needed.
int Tap312Decoder::decodeChargeDetailList(int gp, int p, int pos, Element* e, const char* item) {
  (void)gp;
  int d = -1;
  for (Element* m = e->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++d;
    // Stamp and node are reset for each member, so that a detail without a time stamp is not
    // judged by the one before it.
    rs_.gChargeDetailTimestamp = kNoTimeStamp;
    gChargeDetailNode = nullptr;
    m->SetAttribute("ced", cedText());
    m->SetAttribute("cond", "M");
    decodeChargeDetail(p, pos, d, m, item);
    // Must come before the next member is decoded: gCharge, the stamp and the node describe the
    // current detail only.
    if (rs_.gToValidate) validateChargeDetailStamps(p, pos, d);
  }
  // d is the index of the last member, starting from -1: three members end at 2 and give a count
  // of 3, an empty list gives 0.
  e->SetAttribute("count", d + 1);
  // The sum runs over the whole call event, not just this list, and leaves out refunds and other
  // charge types. Charges of 100 (type 00), 60 (type 01) and 50 (type 00) show as 150. The type
  // column is therefore fixed at 00.
  setRowColumn("charge", audit.chargeType00Text());
  setRowColumn("chargeType", "00");
  return 0;
}

void Tap312Decoder::validateChargingStamp(const Here& h) {
  validateChargingTimestamp(at(h, gChargingDetailNode), gChargingDetailNode,
                            rs_.gChargingDetailTimestamp, rs_.gCallEventStartTimestamp,
                            gTotalCallEventDuration);
}

// The positions move down one level, as in the call to decodeChargeDetail, so that d names the
// detail within its list. gTotalCallEventDuration and the start stamp of the call event must
// already be set.
void Tap312Decoder::validateChargeDetailStamps(int p, int pos, int d) {
  validateChargeDetailTimestamp(at(Here{p, pos, d}, gChargeDetailNode), gChargeDetailNode,
                                rs_.gChargeDetailTimestamp, rs_.gCallEventStartTimestamp,
                                rs_.gChargingDetailTimestamp, gCharge, gTotalCallEventDuration);
}

// The fields are reset first, because a child that is absent leaves its field untouched. The
// charge is booked only after the whole group is decoded, when type and amount are both known. For
// item A, type 00 and charge 250, setTotalCharge adds 250 at row 0, column 0 and to the event's
// sum; type 01 would go to column 1 and leave that sum alone. An unknown item or type, or a charge
// of zero or less, adds nothing.
int Tap312Decoder::decodeChargeDetail(int gp, int p, int pos, Element* e, const char* item) {
  detailChargedItem = item ? item : "";
  gCharge = 0;
  chargeType.clear();
  charge = 0;
  wideCharge.clear();
  decodeGroup(gp, p, pos, e, specs::kChargeDetail);
  audit.setTotalCharge(detailChargedItem, chargeType, charge, wideCharge);
  return 0;
}

int Tap312Decoder::decodeTaxInformationList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeTaxInformation, false, true);
  return 0;
}

int Tap312Decoder::decodeTaxInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kTaxInformation);
  return 0;
}

// The charge information holds a single discount group, not a repeated list like the taxes, so it
// is decoded directly.
int Tap312Decoder::decodeDiscountInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kDiscountInformation);
  return 0;
}

}  // namespace qv::codec
