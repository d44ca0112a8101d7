#pragma once
// What the encoders of the early TAP releases (3.01 to 3.09) do alike: the
// 3.10 rules with named changes, compiled into each of their tools against
// the tool's generated headers.
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::early {

// The 3.10 changes to the 3.12 tables (codec/tap310/encoder_rules.hpp), then
// the early forms: two tables of definitions, the notification filled by the
// walk, the chargeable subscriber of a GPRS call, the early names of the
// lists whose own flags make no error detail, and kept charge types of 12
// characters.
void applyEarlyReleaseRules(EncoderTables& t);

}  // namespace qv::codec::enc::early
