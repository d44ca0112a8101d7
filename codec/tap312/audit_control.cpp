// The audit control block: every total the file declares is compared with the
// one gathered from the call events, which the element carries beside its
// value; with -R a missing total is filled in from the recalculation.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/audit_checks.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {
bool isTap(Tap312Decoder& d) { return d.state().gDocType == TAP_FILE; }
bool recalculatedReplaces(Tap312Decoder& d) { return d.state().gUseRecalculatedAuditValue == 1; }
int elementChildren(const Element* e) {
  int n = 0;
  for (const Element* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) ++n;
  return n;
}
}  // namespace

namespace tap312 {

void reportTotalsOverflow(Tap312Decoder& d) {
  if (d.audit.overflowReported) return;
  d.audit.overflowReported = true;
  std::printf("Warning: %s: %s; no recalculated total is shown or added\n",
              d.state().gFromFile.c_str(), kTotalsOverflowed);
}

// One declared total against its recalculation. The file's value stays the
// element's text, so that the rules judge it and a save that does not
// recalculate writes it back; the recalculation goes beside it. Under -R a
// refund or commission total that recalculates below 1 is marked for the
// encoder to leave out when it recalculates.
void checkTotal(Tap312Decoder& d, Element* child, const Here& h, const Leaf& leaf,
                long recalculated, bool refundOrCommission, TotalRule rule) {
  if (isTap(d) && d.audit.overflowed()) {
    reportTotalsOverflow(d);
  } else if (isTap(d)) {
    child->SetAttribute("calculated", std::to_string(recalculated).c_str());
    if (recalculatedReplaces(d) && refundOrCommission && recalculated < 1)
      child->SetAttribute("del", "Y");
  }
  if (leaf.number == 0 && !d.judgesZeroTotals()) return;
  if (d.state().gToValidate && leaf.hasText) rule(d.at(h, child), leaf.number, recalculated);
}

}  // namespace tap312

namespace {

long callEventCount(Tap312Decoder& d) { return std::max(0L, d.state().gCEDCount); }

// Recalculated values; a RAP file compares the charge totals with 0.
long totalCharge(Tap312Decoder& d) {
  return isTap(d) ? d.audit.getTotalCharge("00", "gTotalCharges") : 0;
}
long totalChargeRefund(Tap312Decoder& d) {
  return isTap(d) ? d.audit.getTotalCharge("00", "gTotalChargeRefund") : 0;
}
long totalTax(Tap312Decoder& d) { return d.audit.gTotalTax; }
long totalTaxRefund(Tap312Decoder& d) { return d.audit.gTotalTaxRefund; }
long totalDiscount(Tap312Decoder& d) { return d.audit.gTotalDiscountValue; }
long totalDiscountRefund(Tap312Decoder& d) { return d.audit.gTotalDiscountRefund; }

template <long (*Recalculated)(Tap312Decoder&), TotalRule Rule, bool RefundOrCommission>
void auditTotal(Tap312Decoder& d, Element* child, const Here& h, const Leaf* leaf) {
  checkTotal(d, child, h, *leaf, Recalculated(d), RefundOrCommission, Rule);
}

void callEventsTotal(Tap312Decoder& d, Element* child, const Here& h, const Leaf* leaf) {
  checkTotal(d, child, h, *leaf, callEventCount(d), false, validateCallEventDetailsCount);
}

// The recalculated earliest / latest stamp goes on the group before it is decoded.
template <bool Earliest>
void calculatedStamp(Tap312Decoder& d, Element* group, const Here&, const Leaf*) {
  RunState& rs = d.state();
  if (!isTap(d)) return;
  std::string& code = Earliest ? rs.gEarliestUTCTOCode : rs.gLatestUTCTOCode;
  std::string& offset = Earliest ? rs.gEarliestUTCTimeOffset : rs.gLatestUTCTimeOffset;
  if (rs.gUtcTOInfoListNode != nullptr) {
    rs.gFound = 0;
    getCodeFromList(rs.gUtcTOInfoListNode, "utcTimeOffsetCode", code, &offset, rs.gFound);
  }
  setCalculatedDate(group, Earliest ? rs.gEarliestCallTimeStamp : rs.gLatestCallTimeStamp, offset);
}

template <bool Earliest>
void checkStamp(Tap312Decoder& d, Element* group, const Here& h, const Leaf*) {
  RunState& rs = d.state();
  if (!rs.gToValidate) return;
  if (Earliest) validateEarliestCallTimeStamp(d.at(h, group), rs.gEarliestCallTimeStamp);
  else validateLatestCallTimeStamp(d.at(h, group), rs.gLatestCallTimeStamp);
}

const ChildSpec kAuditControlInfoChildren[] = {
    {.name = "earliestCallTimeStamp",
     .conv = Conv::DateTimeLong,
     .ruleCodes = "wa100 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffset:wa15 "
                  "utcTimeOffset:wa25",
     .before = calculatedStamp<true>,
     .after = checkStamp<true>},
    {.name = "latestCallTimeStamp",
     .conv = Conv::DateTimeLong,
     .ruleCodes = "wa100 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffset:wa16 "
                  "utcTimeOffset:wa26",
     .before = calculatedStamp<false>,
     .after = checkStamp<false>},
    {.name = "totalCharge",
     .cond = Cond::M,
     .conv = Conv::Number,
     .missing = "fe30",
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalCharge, validateTotalCharge, false>},
    {.name = "totalChargeRefund",
     .cond = Cond::Empty,
     .conv = Conv::Number,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalChargeRefund, validateTotalChargeRefund, true>},
    {.name = "totalTaxRefund",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalTaxRefund, validateTotalTaxRefund, true>},
    {.name = "totalTaxValue",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "fe31",
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalTax, validateTotalTaxValue, false>},
    {.name = "totalDiscountValue",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "fe32",
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalDiscount, validateTotalDiscountValue, false>},
    {.name = "totalDiscountRefund",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<totalDiscountRefund, validateTotalDiscountRefund, true>},
    {.name = "totalAdvisedChargeValueList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeTotalAdvisedChargeValueList,
     .repeat = true},
    {.name = "callEventDetailsCount",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "fe33",
     .ruleCodes = "fe100 fe20",
     .after = callEventsTotal},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeOperatorSpecInfoListAt,
     .repeat = true},
};

// Advised charges by the currency of their member.
long slotValue(Tap312Decoder& d, const std::array<long, AuditTotals::kCurrencies>& slots) {
  if (!isTap(d)) return 0;
  const auto slot = d.audit.getCurrencyIndex(d.advisedChargeCurrency);
  return slot ? slots[*slot] : 0;
}
long advisedCharge(Tap312Decoder& d) { return slotValue(d, d.audit.gTotalAdvisedCharge); }
long advisedChargeRefund(Tap312Decoder& d) {
  return slotValue(d, d.audit.gTotalAdvisedChargeRefund);
}
long commission(Tap312Decoder& d) { return slotValue(d, d.audit.gTotalCommission); }
long commissionRefund(Tap312Decoder& d) { return slotValue(d, d.audit.gTotalCommissionRefund); }

void keepCurrency(Tap312Decoder& d, Element*, const Here&, const Leaf* leaf) {
  d.advisedChargeCurrency = leaf->text;
}

const ChildSpec kTotalAdvisedChargeValueChildren[] = {
    {.name = "advisedChargeCurrency",
     .cond = Cond::Empty,
     .conv = Conv::Text,
     .after = keepCurrency},
    {.name = "totalAdvisedCharge",
     .cond = Cond::M,
     .conv = Conv::Integer,
     .missing = "fe30",
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<advisedCharge, validateTotalAdvisedCharge, false>},
    {.name = "totalAdvisedChargeRefund",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<advisedChargeRefund, validateTotalAdvisedChargeRefund, true>},
    {.name = "totalCommission",
     .cond = Cond::Empty,
     .conv = Conv::Number,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<commission, validateTotalCommission, true>},
    {.name = "totalCommissionRefund",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .ruleCodes = "fe100 fe20",
     .after = auditTotal<commissionRefund, validateTotalCommissionRefund, true>},
};

}  // namespace

namespace specs {
const GroupSpec kAuditControlInfo{"auditControlInfo", kAuditControlInfoChildren,
                                  Missing::SkipEmpty};
const GroupSpec kTotalAdvisedChargeValue{"TotalAdvisedChargeValue",
                                         kTotalAdvisedChargeValueChildren, Missing::AlsoEmpty};
}  // namespace specs

int Tap312Decoder::decodeAuditControlInfo(int gp, int p, int pos, Element* e) {
  const GroupSpec& t = table(specs::kAuditControlInfo);
  const Seen seen = walkGroup(gp, p, pos, e, specs::kAuditControlInfo);
  if (!rs_.gToValidate || e->FirstChildElement() == nullptr) return 0;

  // Missing totals, in the order of the table: flagged, the file lacks them;
  // under -R also added from the recalculation, for the encoder.
  const RuleContext c = at(Here{gp, p, pos}, e);
  for (std::size_t row = 0; row < t.children.size(); ++row) {
    const char* code = t.children[row].missing;
    if (code == nullptr) continue;
    const bool missing = !seen.has(row);
    if (missing && recalculatedReplaces(*this) && audit.overflowed()) reportTotalsOverflow(*this);
    else if (missing && recalculatedReplaces(*this)) fillInMissingTotal(e, t.children[row].name);
    setFlag(c, code, missing);
  }
  // An added stamp is judged at the place it takes, the block's last, so
  // that its error row names it and not the child before it.
  for (const char* stamp : {"earliestCallTimeStamp", "latestCallTimeStamp"}) {
    if (t.row(stamp) < t.children.size() && !seen.has(t, stamp))
      addAuditControlMissingTimeStamp(*this, e, stamp, p, pos, elementChildren(e));
  }
  return 0;
}

void Tap312Decoder::fillInMissingTotal(Element* e, const char* name) {
  // The totals that have a missing-item code, each with its recalculation.
  struct MissingTotal {
    const char* name;
    long (*recalculated)(Tap312Decoder&);
  };
  static constexpr MissingTotal kTotals[] = {
      {"totalCharge", totalCharge},
      {"totalTaxValue", totalTax},
      {"totalDiscountValue", totalDiscount},
      {"callEventDetailsCount", callEventCount},
  };
  for (const MissingTotal& m : kTotals)
    if (std::strcmp(m.name, name) == 0)
      addNode(e, m.name, static_cast<long long>(m.recalculated(*this)), "M");
}

int Tap312Decoder::decodeTotalAdvisedChargeValueList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeTotalAdvisedChargeValue, false, false);
  return 0;
}

int Tap312Decoder::decodeTotalAdvisedChargeValue(int gp, int p, int pos, Element* e) {
  advisedChargeCurrency.clear();
  decodeGroup(gp, p, pos, e, specs::kTotalAdvisedChargeValue);
  return 0;
}

}  // namespace qv::codec
