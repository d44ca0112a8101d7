// The encoder tables of releases 3.01, 3.02 and 3.03 (one module for the
// three): those of 3.12 with the rules the early releases share, the call
// events and lists these releases hold, and their tag table.
#include "codec/tap123/tag_keys.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap_early/encoder_rules.hpp"

namespace qv::codec::enc::tap123 {
namespace {

constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};

// Lists these releases share with 3.04/3.09 beside the early rules: their
// own flags make no error detail (their members' do).
const ComponentRuleEntry kOwnRules[] = {
    {"GprsCall", "valueAddedServiceUsedList", kNoDetail},
    {"GprsServiceUsed", "gprsServiceUsageList", kNoDetail},
};

}  // namespace

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    // These releases have none of the later call events.
    removeEventBlock(t, "mobileSession");
    removeEventBlock(t, "messagingEvent");
    removeEventBlock(t, "locationService");
    removeEventBlock(t, "contentTransaction");
    early::applyEarlyReleaseRules(t);
    for (const ComponentRuleEntry& rule : kOwnRules) addComponentRule(t, rule);
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap123
