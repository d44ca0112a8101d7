#pragma once
// The hooks of the 3.10 encoder where release 3.10 fills a type otherwise
// than the shared walk and the 3.12 hooks do.
#include "codec/tap312/filler.hpp"

namespace qv::codec::enc::tap310 {

// The value-added service definitions: in a RAP return each definition's
// path starts anew with the transfer batch and the list, whose occurrence is
// the definition's "id" plus one.
void fillVasInformationList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                            void* value, const ErrorContext& ctx, int level);

// A total of the audit block's charge list: under -R the charges of the
// member's charge type gathered from the call events.
void fillTotalChargeValue(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                          const ErrorContext& ctx, int level);

}  // namespace qv::codec::enc::tap310
