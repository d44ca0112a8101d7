// The encoder tables of releases 3.01, 3.02 and 3.03 (one module for the
// three): those of 3.12 with the rules the early releases share, the call
// events and lists these releases hold, and their tag table.
#include "codec/tap123/tag_keys.hpp"
#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap_early/encoder_rules.hpp"

namespace qv::codec::enc::tap123 {
namespace {

constexpr ComponentRule kNoDetail{Detail::None, false, false, false, false};
constexpr ComponentRule kWithOwnItem{};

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
    // A GPRS call's chargeable subscriber is a record of its own here (the
    // IMSI, MSISDN and PDP items directly): reported with its own path item,
    // its items below it (3.04/3.09: a CHOICE without an item of its own).
    removeTypeHook(t, "GprsChargeableSubscriber");
    addComponentRule(t, {"GprsBasicCallInformation", "chargeableSubscriber", kWithOwnItem});
    // Every code of a basic service's service code is reported, each with
    // its own item right after the basic service's.
    t.everyServiceCodeReported = true;
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap123
