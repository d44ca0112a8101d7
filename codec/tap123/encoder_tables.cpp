// The encoder tables of releases 3.01, 3.02 and 3.03 (one module for the
// three): those of 3.12 with the rules the early releases derive from the
// 3.10 ones, the call events these releases hold, and their tag table.
#include "codec/tap312/encoder_tables.hpp"

#include "codec/tap123/tag_keys.hpp"
#include "codec/tap_early/encoder_rules.hpp"

namespace qv::codec::enc::tap123 {
namespace {

constexpr ComponentRule kWithOwnItem{};

}  // namespace

const EncoderTables& encoderTables() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    early::applyEarlyReleaseRules(t);
    // These releases have none of the later call events.
    removeEventBlock(t, "locationService");
    removeEventBlock(t, "contentTransaction");
    // Nor has their audit block any advised charges.
    removeComponentRule(t, "AuditControlInfo", "totalAdvisedChargeValueList");
    // A GPRS call's chargeable subscriber is a record of its own here (the
    // IMSI, MSISDN and PDP items directly): reported with its own path item,
    // its items below it (3.04/3.09: a CHOICE without an item of its own).
    removeTypeHook(t, "GprsChargeableSubscriber");
    addComponentRule(t, {"GprsBasicCallInformation", "chargeableSubscriber", kWithOwnItem});
    // The quality of service is a record too (3.04 on: a CHOICE), reported
    // with its own path item.
    addComponentRule(t, {"GprsServiceUsage", "qosRequested", kWithOwnItem});
    addComponentRule(t, {"GprsServiceUsage", "qosUsed", kWithOwnItem});
    t.tags = tagTable();
    return t;
  }();
  return kTables;
}

}  // namespace qv::codec::enc::tap123
