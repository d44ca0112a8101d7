#pragma once
// The call events of a file, one split file at a time: each event filled,
// checked against the module and DER-encoded in turn, and the root written
// around their DER, so that a large file is never held whole. Shared by the
// encoders of every release.
#include <string>

#include "codec/tap312/filler.hpp"

namespace qv::codec::enc {

// The hook of a call-event list (CallEventDetailList, NRTRDE's CallEventList):
// every event of a kind the list knows, of the document and of the split
// files the run hands over, whatever "cedCount" declares.
void fillCallEventDetailList(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el,
                             void* value, const ErrorContext& ctx, int level);

// The members of a list (a RAP file's returns), a slice of them at a time:
// each slice root's children filled as the list's members, checked against
// the module and DER-encoded into EncoderState::eventDer, then freed.
// Answers the number of members met.
long encodeListSlices(Filler& f, asn_TYPE_descriptor_t* list, EventSlices& slices);

// A SEQUENCE as the DER encoder writes it, with its component `listMember`
// written from the events encoded one by one (EncoderState::eventDer).
void encodeWithEncodedEvents(asn_TYPE_descriptor_t* td, const void* value, const char* listMember,
                             EncodedEvents& eventDer, DerOutput& out);

}  // namespace qv::codec::enc
