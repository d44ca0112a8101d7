/*
 * Fills two ASN.1 types from XML in their own way and leaves the rest to the Filler's shared walk.
 * The list hook gives each definition a fresh error path; the total hook remembers a member's
 * charge type while walking its children, then stores recalculated totals in place of the written
 * ones.
 */
#include "codec/tap310/encoder_hooks.hpp"

#include <INTEGER.h>

#include <cstdlib>
#include <cstring>

namespace qv::codec::enc::tap310 {

void fillVasInformationList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                            void* value, const ErrorContext&, int) {
  EncoderState& es = f.state();
  f.fillMembers(td, el, value, {}, 2, Filler::Members::Declared, [&](const dom::Element& member) {
    const char* id = member.Attribute("id");
    // A missing id and one that is not a number both count as 0 and give occurrence 1; an id of 4
    // gives 5.
    const int occurrence = (id ? std::atoi(id) : 0) + 1;
    return ErrorContext{getContext(es, "transferBatch", 1),
                        getContext(es, el.Value(), 2, true, occurrence)};
  });
}

void fillTotalChargeValue(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level) {
  const EncoderState& es = f.state();
  const bool recalculate = es.rs.gUseRecalculatedAuditValue == 1 && es.rs.gDocType == TAP_FILE;
  // The charge type read before a total in this member; none yet matches no type.
  std::string chargeType;
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    if (std::strcmp(m.name, "chargeType") == 0) {
      // Must be read ahead of the totals, which are looked up under it.
      chargeType = octetsOf(child);
      return false;
    }
    if (!recalculate) return false;
    const char* table = std::strcmp(m.name, "totalCharge") == 0         ? "gTotalCharges"
                        : std::strcmp(m.name, "totalChargeRefund") == 0 ? "gTotalChargeRefund"
                                                                        : nullptr;
    if (!table) return false;
    const long recalculated = es.totals.getTotalCharge(chargeType, table);
    // Checked before the component is prepared, so that an overflowed sum is refused and not
    // stored.
    if (es.totals.overflowed()) refuseElement(child, kTotalsOverflowed);
    auto* total = static_cast<INTEGER_t*>(f.prepareComponent(m, value));
    if (asn_long2INTEGER(total, recalculated) != 0) throw std::bad_alloc();
    return true;
  });
}

}  // namespace qv::codec::enc::tap310
