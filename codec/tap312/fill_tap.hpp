#pragma once
// The fillers of the TAP blocks that do more than the walk, and the entry
// points of the encoder.
#include "codec/tap312/event_stream.hpp"
#include "codec/tap312/filler.hpp"

struct DataInterChange;

namespace qv::codec::enc {

// Entry points: the document's root into a zero-filled root structure. The
// RAP root's descriptor comes from the caller: a set of a TAP module alone
// has none.
int fillDataInterChange(EncoderState& es, const dom::Element& root, DataInterChange* value);
int fillRapDataInterChange(EncoderState& es, dom::Element& root, asn_TYPE_descriptor_t* rapRoot,
                           void* value);

// Hooks of the walk (TypeHook form).
void setDateTime(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                 const ErrorContext& ctx, int level);
void fillOperatorSpecInfoList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                              void* value, const ErrorContext& ctx, int level);
void fillNetworkInfo(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                     const ErrorContext& ctx, int level);
void fillMessageDescriptionInfoList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                    void* value, const ErrorContext& ctx, int level);

// Call-event parts.
#define QV_HOOK(name)                                                                  \
  void name(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value, \
            const ErrorContext& ctx, int level)
QV_HOOK(fillChargeInformation);
QV_HOOK(fillChargeDetail);
QV_HOOK(fillTaxInformation);
QV_HOOK(fillDiscountInformation);
QV_HOOK(fillCamelServiceUsed);
QV_HOOK(fillContentServiceUsed);
QV_HOOK(fillAdvisedChargeInformation);
QV_HOOK(fillBasicServiceCodeList);
QV_HOOK(fillBasicService);
QV_HOOK(fillRecEntityCodeList);
QV_HOOK(fillAuditControlInfo);
QV_HOOK(fillTotalAdvisedChargeValue);
#undef QV_HOOK

// The recalculated total charge: charge type "00" over all charged items,
// with the CAMEL invocation fees.
inline long recalculatedTotalCharge(const EncoderState& es) {
  return es.totals.getTotalCharge("00", "gTotalCharges");
}

// RAP returns (the walk fills the rest of the RAP structures).
void fillReturnDetailList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level);
void fillErrorBlock(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                    const ErrorContext& ctx, int level);
void fillSevereReturn(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                      const ErrorContext& ctx, int level);
void fillRapAuditControlInfo(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                             void* value, const ErrorContext& ctx, int level);

}  // namespace qv::codec::enc
