#include "codec/tap312/fill_tap.hpp"

#include <DataInterChange.h>

#include <cstring>

#include "codec/core/dates.hpp"
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc {

int fillDataInterChange(EncoderState& es, const dom::Element& root, DataInterChange* value) {
  // The TAP entry: no error context, no error details.
  Filler f(es);
  es.rs.gCEDCount = 0;
  f.fill(&asn_DEF_DataInterChange, root, value, {}, 0);
  return 0;
}

void setDateTime(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                 const ErrorContext& ctx, int level) {
  f.fillSequence(td, el, value, ctx, level);
  std::string stamp, code;
  for (const dom::Element* child = el.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (std::strcmp(child->Value(), "localTimeStamp") == 0) stamp = keptText(*child, 14);
    else if (std::strcmp(child->Value(), "utcTimeOffsetCode") == 0) code = keptText(*child, 12);
  }
  // Every DateTime of the run takes part, with empty texts where items are missing.
  setFirstLastDate(f.state().rs, stamp, code);
}

void fillOperatorSpecInfoList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                              void* value, const ErrorContext&, int) {
  // No error context and no error details for the notes.
  EncoderState& es = f.state();
  const bool was = es.tracking;
  es.tracking = false;
  f.fillMembers(td, el, value, {}, 0, Filler::Members::OnlyNamed);
  es.tracking = was;
}

void fillNetworkInfo(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                     const ErrorContext& ctx, int level) {
  // Kept for the UTC offsets of recalculated audit time stamps; the last one counts.
  for (const dom::Element* child = el.FirstChildElement("utcTimeOffsetInfo"); child;
       child = child->NextSiblingElement("utcTimeOffsetInfo"))
    f.state().lgUtcTOInfoListNode = child;
  f.fillSequence(td, el, value, ctx, level);
}

void fillMessageDescriptionInfoList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                                    void* value, const ErrorContext&, int) {
  // Its own context: the list stands directly in the transfer batch.
  ErrorContext ctx;
  if (f.rapMode()) ctx.push_back(getContext(f.state(), "transferBatch", 1));
  f.fillList(td, el, value, ctx, 1);
}

}  // namespace qv::codec::enc
