// The encoder tables of releases 3.04 and 3.09 (one module for both): those
// of 3.12 with the rules the early releases share, the value-added service
// event and definitions, the content transaction of these two releases, and
// their tag table.
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap49/tag_keys.hpp"
#include "codec/tap_early/encoder_rules.hpp"

namespace qv::codec::enc::tap49 {
namespace {

constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};

// Components these two releases have and the 3.01-3.03 module has not.
const ComponentRuleEntry kOwnRules[] = {
    {"GprsCall", "valueAddedServiceUsedList", kNoDetail},
    {"GprsServiceUsed", "gprsServiceUsageList", kNoDetail},
    {"ContentTransaction", "contentServiceUsed", kNoDetail},
    {"ContentServiceUsed", "chargeInformationList", kNoDetail},
    {"AuditControlInfo", "totalAdvisedChargeValueList", kNoDetail},
    // The network list of a content transaction's serving parties (3.12: networkList).
    {"ServingPartiesInformation", "networkIdList", kNoDetail},
};

}  // namespace

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    removeEventBlock(t, "mobileSession");
    removeEventBlock(t, "messagingEvent");
    removeEventBlock(t, "locationService");
    early::applyEarlyReleaseRules(t);
    for (const ComponentRuleEntry& rule : kOwnRules) addComponentRule(t, rule);
    // A supplementary service's list of basic service codes has a path item
    // at the level of the service used that holds it (a basic service's
    // service code has no tag for one); every code is reported.
    t.serviceCodeListItem = true;
    t.everyServiceCodeReported = true;
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap49
