#pragma once
// The changes release 3.10 makes to the 3.12 encoder tables, its tag table
// aside: compiled into the 3.10 tool and into the early releases' tools,
// whose tables derive from these (codec/tap_early/encoder_rules.cpp).
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::tap310 {

// Without the mobile session and the messaging event; with the value-added
// service event and definitions, the 3.10 forms of the CHOICE components and
// of the lists whose own flags make no error detail (or do, the recording
// entities of a GPRS location), and every service code reported.
void applyReleaseRules(EncoderTables& t);

}  // namespace qv::codec::enc::tap310
