/*
 * Fills the encoder's root structure and its sender and recipient from the document; under
 * recalculation the run state's event counter, reset before the fill, takes the place of the
 * file's own count.
 */
#include <INTEGER.h>

#include <cstring>
#include <new>

#include "codec/nrtrde21/encoder_tables.hpp"
#include "codec/tap312/fill_errors.hpp"

namespace qv::codec::enc::nrtrde21 {

namespace {

// The width the module gives the sender and the recipient.
constexpr size_t kPartyWidth = 5;

}  // namespace

void fillNrtrde(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                const ErrorContext& ctx, int level) {
  RunState& rs = f.state().rs;
  rs.gCEDCount = 0;
  f.fillSequence(td, el, value, ctx, level, [&](asn_TYPE_member_t& m, const dom::Element& child) {
    // The counter is read when this child is reached, so the call events have to be filled before
    // it.
    if (std::strcmp(child.Value(), "callEventsCount") != 0 || !rs.gUseRecalculatedAuditValue)
      return false;
    auto* count = static_cast<INTEGER_t*>(f.prepareComponent(m, value));
    // A nonzero answer is treated as memory running out.
    if (asn_long2INTEGER(count, rs.gCEDCount) != 0) throw std::bad_alloc();
    return true;
  });
}

void fillParty(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
               const ErrorContext&, int) {
  boundedText(el, kPartyWidth);
  f.fillLeaf(td, el, value);
}

}  // namespace qv::codec::enc::nrtrde21
