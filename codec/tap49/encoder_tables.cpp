// The encoder tables of releases 3.04 and 3.09 (one module for both): those
// of 3.12 with the rules the early releases derive from the 3.10 ones, the
// early name of a content transaction's network list, and their tag table.
#include "codec/tap312/encoder_tables.hpp"

#include "codec/tap49/tag_keys.hpp"
#include "codec/tap_early/encoder_rules.hpp"

namespace qv::codec::enc::tap49 {

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    early::applyEarlyReleaseRules(t);
    // These two releases have no location service event.
    removeEventBlock(t, "locationService");
    // The network list of a content transaction's serving parties.
    renameComponentRule(t, "ServingPartiesInformation", "networkList", "networkIdList");
    // A supplementary service's list of basic service codes has a path item
    // at the level of the service used that holds it (a basic service's
    // service code has no tag for one).
    t.serviceCodeListItem = true;
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap49
