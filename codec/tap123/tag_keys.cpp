// The tag table's keys of releases 3.01, 3.02 and 3.03: the names each block
// context resolves, read from the module below the block's root type (as
// the 3.10 table is), with the names the table leaves out or adds, and the
// names whose tag is not that of the type their name gives. A name no
// block lists gives no tag; only a context without a block of its own warns.
#include "codec/tap123/tag_keys.hpp"

#include <deque>
#include <vector>

#include "codec/tap310/tag_walk.hpp"
#include "codec/tap_early/tag_rules.hpp"

namespace qv::codec::enc::tap123 {
namespace {

const early::KeyBlock kBlocks[] = {
    {{0, "notification", "Notification"}, {}, {"fileTypeIndicator", "utcTimeOffsetCode"}},
    {{2, "batchControlInfo", "BatchControlInfo"}, {}, {"utcTimeOffsetCode"}},
    {{3, "accountingInfo", "AccountingInfo"}, {}, {}},
    {{4, "networkInfo", "NetworkInfo"}, {}, {}},
    {{5, "messageDescriptionInfo", "MessageDescriptionInfo"}, {}, {}},
    {{6, "vasInfo", "VasInfo"}, {}, {}},
    // A circuit call's channel codings are keyed by the names of its decoded files.
    {{7, "mobileOriginatedCall", "MobileOriginatedCall"},
     {"ChannelCoding"},
     {"ChannelCodingUsed", "channelCoding", "utcTimeOffset"}},
    {{8, "mobileTerminatedCall", "MobileTerminatedCall"},
     {"ChannelCoding"},
     {"ChannelCodingUsed", "channelCoding", "utcTimeOffset"}},
    {{9, "gprsCall", "GprsCall"}, {}, {"utcTimeOffset"}},
    {{10, "supplServiceEvent", "SupplServiceEvent"},
     {},
     {"ChargeInformation", "chargeInformationList", "utcTimeOffset"}},
    {{11, "serviceCentreUsage", "ServiceCentreUsage"},
     {},
     {"ChargeInformation", "chargeInformationList", "utcTimeOffset"}},
    {{14, "valueAddedService", "ValueAddedService"}, {}, {"utcTimeOffset"}},
    {{15, "auditControlInfo", "AuditControlInfo"}, {}, {"utcTimeOffsetCode"}},
};

// Keys whose tag the table takes from another type than the element of that
// name has: the date-time items stand for the date-time groups, the quality
// of service items for their group, the basic service code list and the
// choices for an untagged type (no tag of their own).
std::vector<TypeException> givenExceptions() {
  std::vector<TypeException> given;
  for (const char* stamp :
       {"callEventStartTimeStamp", "chargeDetailTimeStamp", "chargingTimeStamp",
        "gprsUsageTimeStamp", "modificationTimestamp", "depositTimeStamp", "completionTimeStamp"})
    given.push_back({stamp, {}, "DateTime"});
  given.push_back({"earliestCallTimeStamp", {}, "DateTimeLong"});
  given.push_back({"latestCallTimeStamp", {}, "DateTimeLong"});
  given.push_back({"qosRequested", {}, "QoSInformation"});
  given.push_back({"qosUsed", {}, "QoSInformation"});
  given.push_back({"basicServiceCodeList", {}, "BasicServiceCode"});
  given.push_back({"ChannelCodingUsed", {}, "ChannelCoding"});
  given.push_back({"chargeableSubscriber", {9}, "GprsChargeableSubscriber"});
  given.push_back({"chargeableSubscriber", {}, "ChargeableSubscriber"});
  given.push_back({"basicCallInformation", {7}, "MoBasicCallInformation"});
  given.push_back({"basicCallInformation", {8}, "MtBasicCallInformation"});
  return given;
}

}  // namespace

TagTable tagTable() {
  TagTable tags;
  // The name lists live as long as the tables: they are built once.
  static std::deque<tagwalk::BlockNames> all;
  tags.blocks.push_back({1, tagwalk::walkBatch(all, {"vasInfo"}).list(), {}});
  for (const early::KeyBlock& b : kBlocks)
    tags.blocks.push_back({b.root.number, early::walkedKeys(all, b), {}});
  early::sortBlocks(tags);
  tags.fallback = tagwalk::kFallbackNames;
  tags.exceptions = givenExceptions();
  early::addModuleExceptions(tags.exceptions);
  // Only a context without a block of its own warns, and only for a name
  // that gives no tag there.
  tags.fallbackNamesWarn = false;
  return tags;
}

}  // namespace qv::codec::enc::tap123
