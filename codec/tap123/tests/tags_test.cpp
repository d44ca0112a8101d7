// The tag table of releases 3.01, 3.02 and 3.03: the keys of each block
// context checked against the module's descriptors, the tags that are not
// those of the key's own element, "XXX" for the untagged choices and the
// basic service code list, and the one console line, of a context without a
// block of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "codec/tap310/tests/module_names.hpp"
#include "codec/tap312/asntags.hpp"
#include "codec/tap312/tests/tag_lookup.hpp"

namespace {

using qv::codec::enc::tagBlockNames;
using qv::codec::enc::tagBlockNumbers;
namespace testing_names = qv::codec::enc::testing_names;

using Answer = qv::codec::enc::testing_tags::TagAnswer;
using qv::codec::enc::testing_tags::tagOf;

std::string warning(const std::string& name) {
  return "\nWarning: Invalid tag value for element " + name + "\n";
}

TEST(Tap123Tags, TheValuesOfTheTable) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
  };
  const Case cases[] = {
      {"sender", 0, "196"},
      {"sender", 2, "196"},
      {"notification", 0, "2"},
      {"batchControlInfo", 2, "4"},
      {"callEventDetails", 1, "3"},
      {"callEventDetails", 7, "3"},
      {"callEventDetails", 11, "3"},
      {"callEventDetails", 14, "3"},
      {"callEventDetails", 12, "3"},
      {"callEventDetails", 13, "3"},
      {"callEventDetails", -1, "3"},
      // The date-time items take the date-time groups' tags.
      {"callEventStartTimeStamp", 7, "83"},
      {"callEventStartTimeStamp", 8, "83"},
      {"callEventStartTimeStamp", 9, "83"},
      {"chargeDetailTimeStamp", 11, "83"},
      {"chargeDetailTimeStamp", 14, "83"},
      {"chargingTimeStamp", 10, "83"},
      {"gprsUsageTimeStamp", 9, "83"},
      {"modificationTimestamp", 8, "83"},
      {"depositTimeStamp", 11, "83"},
      {"completionTimeStamp", 11, "83"},
      {"earliestCallTimeStamp", 15, "84"},
      {"latestCallTimeStamp", 15, "84"},
      // The quality of service items take their group's.
      {"qosRequested", 9, "172"},
      {"qosUsed", 9, "172"},
      {"channelCoding", 7, "60"},
      {"ChannelCodingUsed", 8, "60"},
      // Untagged choices, and the basic service code list.
      {"basicServiceCodeList", 7, "XXX"},
      {"basicServiceCodeList", 8, "XXX"},
      {"basicServiceCodeList", 10, "XXX"},
      {"serviceCode", 7, "XXX"},
      {"serviceCode", 8, "XXX"},
      {"discountApplied", 3, "XXX"},
      {"gsnaddress", 4, "XXX"},
      {"recEntityId", 4, "XXX"},
      {"chargeableSubscriber", 7, "XXX"},
      {"chargeableSubscriber", 8, "XXX"},
      {"chargeableSubscriber", 10, "XXX"},
      {"chargeableSubscriber", 11, "XXX"},
      {"chargeableSubscriber", 14, "XXX"},
      {"dualServiceRequested", 7, "XXX"},
      {"imeiOrEsn", 9, "XXX"},
      {"imeiOrEsn", 10, "XXX"},
      // The GPRS call's subscriber and the two sides' basic call information.
      {"chargeableSubscriber", 9, "115"},
      {"basicCallInformation", 7, "147"},
      {"basicCallInformation", 8, "153"},
      // Names a block does not list give no tag, and no line.
      {"sender", 7, ""},
      {"callEventDetails", 0, ""},
      {"callEventDetails", 2, ""},
      {"callEventDetails", 6, ""},
      {"callEventDetails", 15, ""},
      {"destination", 8, ""},
      {"callingNumber", 7, ""},
      {"notification", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.block));
    const Answer a = tagOf(c.name, c.block);
    EXPECT_EQ(a.tag, c.tag);
    EXPECT_EQ(a.console, "");
  }
  for (int block : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99})
    EXPECT_EQ(tagOf("transferBatch", block).tag, "1") << block;
}

// Only a context without a block of its own warns, for a name it lacks.
TEST(Tap123Tags, ANameOutsideTheDefaultListWarns) {
  for (int block : {12, 13, -1, 42}) {
    SCOPED_TRACE(block);
    const Answer a = tagOf("chargeType", block);
    EXPECT_EQ(a.tag, "");
    EXPECT_EQ(a.console, warning("chargeType"));
  }
}

// Every key of every context gives a tag or "XXX" of at most three
// characters, silently: none is empty.
TEST(Tap123Tags, EveryKeyResolves) {
  for (const int* block = tagBlockNumbers(); *block >= 0; ++block) {
    SCOPED_TRACE(*block);
    const auto names = tagBlockNames(*block);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
      const Answer a = tagOf(name, *block);
      EXPECT_FALSE(a.tag.empty()) << name;
      EXPECT_LE(a.tag.size(), 3u) << name;
      EXPECT_EQ(a.console, "") << name;
    }
  }
}

// The keys of every context are the module's names below the block's root
// type (with the element itself and the names every path starts with) and a
// few named others; each component of the root is a key unless named as
// left out. Checked against the module's descriptors, not against counts.
TEST(Tap123Tags, TheKeysAreTheModulesNames) {
  const testing_names::ModuleKeys cases[] = {
      {0, "notification", "Notification", {"fileTypeIndicator", "utcTimeOffsetCode"}, {}},
      {1, "transferBatch", "TransferBatch", {}, {"vasInfo"}},
      {2, "batchControlInfo", "BatchControlInfo", {"utcTimeOffsetCode"}, {}},
      {3, "accountingInfo", "AccountingInfo", {}, {}},
      {4, "networkInfo", "NetworkInfo", {}, {}},
      {5, "messageDescriptionInfo", "MessageDescriptionInfo", {}, {}},
      {6, "vasInfo", "VasInfo", {}, {}},
      // A circuit call's channel codings under the names of its decoded files.
      {7,
       "mobileOriginatedCall",
       "MobileOriginatedCall",
       {"ChannelCodingUsed", "channelCoding", "utcTimeOffset"},
       {"ChannelCoding"}},
      {8,
       "mobileTerminatedCall",
       "MobileTerminatedCall",
       {"ChannelCodingUsed", "channelCoding", "utcTimeOffset"},
       {"ChannelCoding"}},
      {9, "gprsCall", "GprsCall", {"utcTimeOffset"}, {}},
      {10,
       "supplServiceEvent",
       "SupplServiceEvent",
       {"ChargeInformation", "chargeInformationList", "utcTimeOffset"},
       {}},
      {11,
       "serviceCentreUsage",
       "ServiceCentreUsage",
       {"ChargeInformation", "chargeInformationList", "utcTimeOffset"},
       {}},
      {14, "valueAddedService", "ValueAddedService", {"utcTimeOffset"}, {}},
      {15, "auditControlInfo", "AuditControlInfo", {"utcTimeOffsetCode"}, {}},
  };
  for (const testing_names::ModuleKeys& c : cases) testing_names::expectModuleKeys(c);
}

}  // namespace
