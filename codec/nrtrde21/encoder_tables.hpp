#pragma once
// The encoder of NRTRDE 2.1 on the shared walk: its tables and the fillers
// of the types that need more than the walk. Compiled against the NRTRDE
// module's generated headers.
#include "codec/tap312/filler.hpp"

namespace qv::codec::enc {

struct EncoderTables;

namespace nrtrde21 {

const EncoderTables& encoderTables();

// The root: with "-R" the call-event count is the number of events filled
// before it.
void fillNrtrde(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
                const ErrorContext& ctx, int level);
// Sender and recipient: no longer than the module's five characters.
void fillParty(Filler& f, asn_TYPE_descriptor_t* td, const dom::Element& el, void* value,
               const ErrorContext& ctx, int level);

}  // namespace nrtrde21

}  // namespace qv::codec::enc
