#pragma once
// What the encoders of the early TAP releases (3.01 to 3.09) do alike beside
// the 3.12 tables: one set of named changes, compiled into each of their
// tools against the tool's generated headers.
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::early {

// The value-added service event and definitions, the lists whose own flags
// make no error detail, the choices left out when empty, and the kept texts
// and charge types of the early releases.
void applyEarlyReleaseRules(EncoderTables& t);

}  // namespace qv::codec::enc::early
