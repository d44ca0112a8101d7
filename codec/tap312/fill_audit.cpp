// The audit control information: under -R a TAP file's totals are the ones
// gathered while its call events were filled.
#include <INTEGER.h>
#include <OCTET_STRING.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec/core/dates.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/fill_tap.hpp"

namespace qv::codec::enc {
namespace {

bool recalculating(const EncoderState& es) {
  return es.rs.gUseRecalculatedAuditValue == 1 && es.rs.gDocType == TAP_FILE;
}

void setInteger(Filler& f, asn_TYPE_member_t& m, void* structure, long number) {
  if (asn_long2INTEGER(static_cast<INTEGER_t*>(f.prepareComponent(m, structure)), number) != 0)
    throw std::bad_alloc();
}

// A recalculated total, refused when the call events' amounts add up beyond
// what it can hold: the sum kept would be a wrong total.
void setRecalculatedTotal(Filler& f, asn_TYPE_member_t& m, void* structure,
                          const dom::Element& child, const AuditTotals& totals, long number) {
  if (totals.overflowed()) refuseElement(child, kTotalsOverflowed);
  setInteger(f, m, structure, number);
}

void setText(asn_TYPE_descriptor_t* td, const char* component, void* structure,
             const std::string& text) {
  asn_TYPE_member_t* m = memberNamed(td, component);
  auto* os = static_cast<OCTET_STRING_t*>(
      *reinterpret_cast<void**>(static_cast<char*>(structure) + m->memb_offset));
  if (!os) {
    os = static_cast<OCTET_STRING_t*>(std::calloc(1, sizeof(OCTET_STRING_t)));
    if (!os) throw std::bad_alloc();
    *reinterpret_cast<void**>(static_cast<char*>(structure) + m->memb_offset) = os;
  }
  if (OCTET_STRING_fromBuf(os, text.data(), static_cast<int>(text.size())) != 0)
    throw std::bad_alloc();
}

// A time stamp the decoder added to a file that had none ("dummy"), holding
// no value ("NA"), or no offset since no utcTimeOffsetInfo entry named its
// code. The decoder marks the offsets of the file's own stamps "calculated"
// too: one of those without a text is an offset the user cleared.
bool isAddedPlaceholder(const dom::Element& group) {
  const dom::Element* stamp = group.FirstChildElement("localTimeStamp");
  if (stamp && stamp->Attribute("calculated") && textOf(*stamp) == "NA") return true;
  const dom::Element* offset = group.FirstChildElement("utcTimeOffset");
  return attributeIsY(group, "dummy") && offset && offset->Attribute("calculated") &&
         !hasText(*offset);
}

// The standard wants an offset beside the local time of the earliest and
// latest stamps (the module marks it so); an empty one tells no time.
void refuseClearedOffset(const dom::Element& group) {
  if (!activeEncoderTables().auditStampOffsetRequired) return;
  const dom::Element* offset = group.FirstChildElement("utcTimeOffset");
  if (offset && !hasText(*offset) && !offset->FirstChildElement())
    refuseElement(*offset, std::string("the UtcTimeOffset is empty; ") + kValueRequiredReason);
}

// Where the release writes a recalculated total discount refund only when it
// is above 0: whether this one stays out. The file's own value is written
// whatever it is: leaving it out would change the file's value.
bool discountRefundLeftOut(const dom::Element& child, bool recalc, long recalculated) {
  if (!activeEncoderTables().discountRefundOnlyAboveZero || !recalc || recalculated > 0)
    return false;
  std::printf("element %s: left out, its recalculated total %ld is not above 0\n",
              elementPath(child).c_str(), recalculated);
  return true;
}

// The offset that the batch's utcTimeOffsetInfo gives the code of the event
// a recalculated stamp comes from; false when no entry names the code.
bool recalculatedOffset(EncoderState& es, const std::string& code, std::string& offset) {
  es.rs.gFound = 0;
  std::string found;
  getUTCOffsetFromTOCode(es.lgUtcTOInfoListNode, code, found, es.rs.gFound);
  if (es.rs.gFound != 1 || found.empty()) return false;
  offset = found;
  return true;
}

void setCalculatedTimeStamp(asn_TYPE_descriptor_t* td, void* value, const std::string& stamp,
                            const std::string& offset) {
  setText(td, "localTimeStamp", value, stamp);
  setText(td, "utcTimeOffset", value, offset);
}

// The earliest or latest stamp, recalculated. The module wants an offset
// beside the local time, and an empty one is none: a code without an entry
// in utcTimeOffsetInfo is refused, but a stamp the decoder only added to a
// file that had none stays out, as the file came, and when no call event
// gave an offset code there is nothing to recalculate the stamp from, so the
// file's own stays.
bool fillRecalculatedStamp(Filler& f, asn_TYPE_member_t& m, void* value, const dom::Element& child,
                           bool earliest) {
  EncoderState& es = f.state();
  RunState& rs = es.rs;
  const std::string& code = earliest ? rs.gEarliestUTCTOCode : rs.gLatestUTCTOCode;
  std::string& offset = earliest ? rs.gEarliestUTCTimeOffset : rs.gLatestUTCTimeOffset;
  if (!recalculatedOffset(es, code, offset)) {
    if (isAddedPlaceholder(child)) return true;
    if (code.empty()) {
      refuseClearedOffset(child);
      return false;
    }
    refuseElement(child, "utcTimeOffsetCode " + code + " of the " +
                             (earliest ? "earliest" : "latest") +
                             " call event has no entry in the batch's utcTimeOffsetInfo");
  }
  setCalculatedTimeStamp(m.type, f.prepareComponent(m, value),
                         earliest ? rs.gEarliestCallTimeStamp : rs.gLatestCallTimeStamp, offset);
  return true;
}

}  // namespace

void fillAuditControlInfo(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  RunState& rs = es.rs;
  const AuditTotals& t = es.totals;
  const bool recalc = recalculating(es);
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    // Refund totals the decoder marked for leaving out when they are recalculated.
    if (recalc && attributeIsY(child, "del")) return true;
    const std::string name = m.name;
    if (name == "totalDiscountRefund" &&
        discountRefundLeftOut(child, recalc, t.gTotalDiscountRefund)) {
      // Left out of the value, its flags still make error details.
      if (f.rapMode())
        addErrorDetail(es, child, f.ownContext(td, el, ctx, level + 1), level + 1, true);
      return true;
    }
    if (!recalc) {
      if (name != "earliestCallTimeStamp" && name != "latestCallTimeStamp") return false;
      if (isAddedPlaceholder(child)) return true;
      refuseClearedOffset(child);
      return false;
    }
    if (name == "earliestCallTimeStamp" || name == "latestCallTimeStamp") {
      return fillRecalculatedStamp(f, m, value, child, name == "earliestCallTimeStamp");
    } else if (name == "totalCharge") {
      setRecalculatedTotal(f, m, value, child, t, t.getTotalCharge("00", "gTotalCharges"));
    } else if (name == "totalChargeRefund") {
      setRecalculatedTotal(f, m, value, child, t, t.getTotalCharge("00", "gTotalChargeRefund"));
    } else if (name == "totalTaxRefund") {
      setRecalculatedTotal(f, m, value, child, t, t.gTotalTaxRefund);
    } else if (name == "totalTaxValue") {
      setRecalculatedTotal(f, m, value, child, t, t.gTotalTax);
    } else if (name == "totalDiscountValue") {
      setRecalculatedTotal(f, m, value, child, t, t.gTotalDiscountValue);
    } else if (name == "totalDiscountRefund") {
      setRecalculatedTotal(f, m, value, child, t, t.gTotalDiscountRefund);
    } else if (name == "callEventDetailsCount") {
      setInteger(f, m, value, rs.gCEDCount < 0 ? 0 : rs.gCEDCount);
    } else {
      return false;
    }
    return true;
  });
}

void fillTotalAdvisedChargeValue(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                 void* value, const ErrorContext& ctx, int level) {
  EncoderState& es = f.state();
  const AuditTotals& t = es.totals;
  const bool recalc = recalculating(es);
  std::string currency;  // the one read before the amount, in this member
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    const std::string name = m.name;
    if (name == "advisedChargeCurrency") {
      currency = keptText(child, 12);
      return false;
    }
    if (!recalc) return false;
    const std::array<long, AuditTotals::kCurrencies>* slots = nullptr;
    if (name == "totalAdvisedCharge") slots = &t.gTotalAdvisedCharge;
    else if (name == "totalAdvisedChargeRefund") slots = &t.gTotalAdvisedChargeRefund;
    else if (name == "totalCommission") slots = &t.gTotalCommission;
    else if (name == "totalCommissionRefund") slots = &t.gTotalCommissionRefund;
    if (!slots) return false;
    auto slot = t.getCurrencyIndex(currency);
    if (!slot)
      refuseElement(child, "no recalculated total for currency \"" + currency +
                               "\": ten other currencies hold every slot");
    setRecalculatedTotal(f, m, value, child, t, (*slots)[*slot]);
    return true;
  });
}

}  // namespace qv::codec::enc
