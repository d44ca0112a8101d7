// The tag table of releases 3.04 and 3.09: the keys of each block context,
// the tags that are not those of the key's own type, "XXX" for the untagged
// choices, and the console lines of a context or a name the table lacks.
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

std::string warning(const char* label, const std::string& name) {
  return std::string("\n") + label + ": Invalid tag value for element " + name + "\n";
}

TEST(Tap49Tags, TheValuesOfTheTable) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
  };
  const Case cases[] = {
      {"sender", 0, "196"},
      {"sender", 2, "196"},
      {"notification", 0, "2"},
      {"transferBatch", 1, "1"},
      {"transferBatch", 2, "1"},
      {"transferBatch", 15, "1"},
      {"transferBatch", 13, "1"},
      {"transferBatch", -1, "1"},
      {"callEventDetails", 1, "3"},
      {"callEventDetails", 6, "3"},
      {"callEventDetails", 14, "3"},
      {"callEventDetails", 13, "3"},
      {"callEventDetails", -1, "3"},
      {"accountingInfo", 3, "5"},
      {"totalCharge", 15, "241"},
      {"taxValue", 7, "62"},
      {"vasCode", 6, "237"},
      {"vasCode", 14, "237"},
      {"imsi", 7, "129"},
      {"contentTransaction", 12, "17"},
      // A name the VAS block lacks is one of the originating call's.
      {"basicCallInformation", 6, "147"},
      {"basicCallInformation", 7, "147"},
      {"basicCallInformation", 8, "153"},
      {"homeLocationDescription", 6, "137"},
      {"homeLocationDescription", 7, "137"},
      {"homeLocationDescription", 8, "137"},
      {"homeLocationDescription", 9, "137"},
      {"homeLocationDescription", 10, "137"},
      {"homeLocationDescription", 12, "137"},
      // Date-time items take the date-time group's tag.
      {"callEventStartTimeStamp", 7, "83"},
      {"callEventStartTimeStamp", 9, "83"},
      {"chargeDetailTimeStamp", 11, "83"},
      {"chargingTimeStamp", 14, "83"},
      {"gprsUsageTimeStamp", 9, "83"},
      {"pDPContextStartTimestamp", 9, "83"},
      {"modificationTimestamp", 8, "83"},
      {"completionTimeStamp", 11, "83"},
      {"depositTimeStamp", 11, "83"},
      {"orderPlacementTimeStamp", 12, "83"},
      {"requestedDeliveryTimeStamp", 12, "83"},
      {"actualDeliveryTimeStamp", 12, "83"},
      // List member keys take the member type's tag.
      {"Taxation", 3, "216"},
      {"Discounting", 3, "94"},
      {"CurrencyConversion", 3, "106"},
      {"UtcTimeOffsetInfo", 4, "233"},
      {"RecEntityInformation", 4, "183"},
      {"MessageDescriptionInformation", 5, "143"},
      {"VasInformation", 6, "238"},
      // ... and under the names the release's decoded files give them.
      {"TaxRateDefinition", 3, "216"},
      {"DiscountDefinition", 3, "94"},
      {"ExchangeRateDefinition", 3, "106"},
      {"UtcTimeOffsetDefinition", 4, "233"},
      {"RecEntityDefinition", 4, "183"},
      {"MessageDescriptionDefinition", 5, "143"},
      {"VasDefinition", 6, "238"},
      // The accounting block's exchange rates under the release's own name.
      {"currencyConversion", 3, "80"},
      // The codes of a supplementary service's list of basic service codes.
      {"teleServiceCode", 10, "218"},
      {"bearerServiceCode", 10, "40"},
      {"camelModif", 7, "53"},
      {"channelCodAccept", 8, "60"},
      {"camelModif", 6, "53"},
      {"gprsChargeableSubscriber", 9, "115"},
      // Untagged choices.
      {"chargeableSubscriber", 7, "XXX"},
      {"chargeableSubscriber", 8, "XXX"},
      {"chargeableSubscriber", 9, "XXX"},
      {"chargeableSubscriber", 10, "XXX"},
      {"chargeableSubscriber", 11, "XXX"},
      {"chargeableSubscriber", 14, "XXX"},
      {"ipLocation", 12, "XXX"},
      {"recEntityId", 4, "XXX"},
      {"gsnaddress", 4, "XXX"},
      {"serviceCode", 7, "XXX"},
      {"imeiOrEsn", 7, "XXX"},
      {"discountApplied", 3, "XXX"},
      {"dualServiceRequested", 7, "XXX"},
      {"qosRequested", 9, "XXX"},
      {"qosUsed", 9, "XXX"},
      {"threeGcamelDestination", 7, "XXX"},
      {"chargedPartyIdentification", 12, "XXX"},
      {"contentProviderId", 12, "XXX"},
      {"networkId", 12, "XXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.block));
    const Answer a = tagOf(c.name, c.block);
    EXPECT_EQ(a.tag, c.tag);
    if (c.block == 13 || c.block < 0) continue;
    EXPECT_EQ(a.console, "");
  }
}

// Names without a key: the empty text, with the third warning line, after
// the first one in a context the table does not have.
TEST(Tap49Tags, NamesWithoutAKeyWarn) {
  struct Case {
    const char* name;
    int block;
    bool unknownContext;
  };
  const Case cases[] = {
      {"sender", 7, false},
      {"Sender", 0, false},
      {"vasInfo", 1, false},
      {"currencyConversionInfo", 3, false},
      {"clirIndicator", 10, false},
      {"charge", 12, false},
      {"simChargeableSubscriber", 14, false},
      {"camelDestination", 9, false},
      {"imsi", 13, true},
      {"imsi", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.block));
    const Answer a = tagOf(c.name, c.block);
    EXPECT_EQ(a.tag, "");
    EXPECT_EQ(a.console,
              (c.unknownContext ? warning("Warning1", c.name) : "") + warning("Warning 3", c.name));
  }
  // The two names of any other context resolve without a line.
  EXPECT_EQ(tagOf("transferBatch", 13).console, "");
}

// Every key of every context gives a tag, "XXX" or, for the few keys no
// element of the module has, the tag the table states: none is empty.
TEST(Tap49Tags, EveryKeyResolves) {
  for (const int* block = tagBlockNumbers(); *block >= 0; ++block) {
    SCOPED_TRACE(*block);
    const auto names = tagBlockNames(*block);
    // The VAS context's own keys repeat two of the originating call's, which it shares.
    if (*block != 6) {
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }
    for (const std::string& name : names) {
      const Answer a = tagOf(name, *block);
      EXPECT_FALSE(a.tag.empty()) << name;
      EXPECT_EQ(a.console, "") << name;
    }
  }
}

// The keys of every context are the module's names below the block's root
// type (with the element itself and the names every path starts with) and a
// few named others; each component of the root is a key unless named as
// left out. Checked against the module's descriptors, not against counts.
TEST(Tap49Tags, TheKeysAreTheModulesNames) {
  const testing_names::ModuleKeys cases[] = {
      {0, "notification", "Notification", {"utcTimeOffsetCode"}, {"transferBatch"}},
      {1, "transferBatch", "TransferBatch", {}, {"vasInfo"}},
      {2, "batchControlInfo", "BatchControlInfo", {"utcTimeOffsetCode"}, {}},
      // The 3.10 names of the header lists' members.
      {3,
       "accountingInfo",
       "AccountingInfo",
       {"Taxation", "Discounting", "CurrencyConversion"},
       {}},
      {4, "networkInfo", "NetworkInfo", {"UtcTimeOffsetInfo", "RecEntityInformation"}, {}},
      {5,
       "messageDescriptionInfo",
       "MessageDescriptionInfo",
       {"MessageDescriptionInformation"},
       {}},
      {6,
       "vasInfo",
       "VasInfo",
       {"VasInformation", "mobileOriginatedCall", "camelModif", "channelCodAccept",
        "utcTimeOffset"},
       {},
       "MobileOriginatedCall"},
      {7,
       "mobileOriginatedCall",
       "MobileOriginatedCall",
       {"camelModif", "channelCodAccept", "utcTimeOffset"},
       {}},
      {8,
       "mobileTerminatedCall",
       "MobileTerminatedCall",
       {"camelModif", "channelCodAccept", "utcTimeOffset"},
       {}},
      {9,
       "gprsCall",
       "GprsCall",
       {"callReference", "gprsChargeableSubscriber", "recEntityCode", "utcTimeOffset",
        "valueAddedServiceUsed"},
       {"camelDestination", "camelDestinationNumber", "numberingPlan", "typeOfNumber"}},
      {10,
       "supplServiceEvent",
       "SupplServiceEvent",
       {"utcTimeOffset"},
       {"OperatorSpecInformation", "clirIndicator", "modificationIndicator", "numberingPlan",
        "thirdPartyNumber", "typeOfNumber"}},
      {11, "serviceCentreUsage", "ServiceCentreUsage", {"utcTimeOffset"}, {}},
      // A content transaction's charge details have no keys there.
      {12,
       "contentTransaction",
       "ContentTransaction",
       {"utcTimeOffset"},
       {"charge", "chargeType", "chargeDetailTimeStamp", "taxValue", "timeBand"}},
      {14,
       "valueAddedService",
       "ValueAddedService",
       {"utcTimeOffset"},
       {"simChargeableSubscriber"}},
      {15, "auditControlInfo", "AuditControlInfo", {"utcTimeOffsetCode"}, {}},
  };
  for (const testing_names::ModuleKeys& c : cases) testing_names::expectModuleKeys(c);
}

}  // namespace
