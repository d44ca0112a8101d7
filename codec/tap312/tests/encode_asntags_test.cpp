/*
 * Checks the lookup that turns an element name and a block number into a tag string, and the name
 * lists that the blocks are made of. Lookups go through tagQuietly, which hands back both the tag
 * and the console text, so a case can tell a silent miss from a warning. The later tests walk the
 * lists themselves: one looks up each listed name in its own block, the other counts the distinct
 * names per block.
 */
#include <gtest/gtest.h>

#include <set>

#include "codec/tap312/asntags.hpp"
#include "codec/tap312/tests/tag_lookup.hpp"

namespace {

// Overwrites printed with the console text of this one call, so a string reused in a loop never
// piles up earlier output.
std::string tagQuietly(const std::string& name, int block, std::string& printed) {
  const qv::codec::enc::testing_tags::TagAnswer a =
      qv::codec::enc::testing_tags::tagOf(name, block);
  printed = a.console;
  return a.tag;
}

}  // namespace

TEST(EncodeTags, ValuesOfTheTable) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
  };
  // An empty tag means a miss. Case counts: "sender" in block 0 gives "196", "Sender" gives
  // nothing. One name may have different tags by block: basicCallInformation is "147" in 7 and
  // "153" in 8.
  const Case cases[] = {
      {"sender", 0, "196"},
      {"sender", 2, "196"},
      {"sender", 7, ""},
      {"basicCallInformation", 7, "147"},
      {"basicCallInformation", 8, "153"},
      {"chargeableSubscriber", 7, "427"},
      {"chargeableSubscriber", 8, "427"},
      {"chargeableSubscriber", 9, "427"},
      {"chargeableSubscriber", 10, "427"},
      {"chargeableSubscriber", 11, "430"},
      {"chargingTimeStamp", 7, "74"},
      {"chargingTimeStamp", 8, "74"},
      {"chargingTimeStamp", 10, "74"},
      {"chargingTimeStamp", 13, "74"},
      {"messagingEvent", 17, "433"},
      {"messagingEventService", 17, "439"},
      {"mobileSession", 16, "434"},
      {"mobileSessionService", 16, "440"},
      {"trackedCustomerHomeIdList", 13, "376"},
      {"TrackedCustomerHomeId", 13, "377"},
      {"trackingCustomerHomeIdList", 13, "365"},
      {"TrackingCustomerHomeId", 13, "366"},
      {"Sender", 0, ""},
      {"", 0, ""},
      {"callEventDetails", 1, "3"},
      {"localTimeStamp", 7, "16"},
      {"utcTimeOffset", 7, "231"},
      {"utcTimeOffsetCode", 0, "232"},
      {"OperatorSpecInformation", 2, "163"},
      {"operatorSpecInformation", 2, "162"},
      {"messageDescriptionInfo", 5, "8"},
      {"taxation", 3, "211"},
      {"discounting", 3, "95"},
      {"currencyConversionInfo", 3, "80"},
      {"utcTimeOffsetInfo", 4, "234"},
      {"recEntityInfo", 4, "188"},
      {"equipmentIdentifier", 9, "429"},
      {"serviceCode", 8, "426"},
      {"taxInformation", 12, "214"},
      {"TaxInformation", 16, "213"},
      {"defaultCallHandling", 9, "87"},
      {"recEntity", 9, "185"},
      {"basicInformation", 11, "191"},
      {"contentServiceUsed", 12, "285"},
      {"basicServiceCode", 10, "426"},
      {"transferBatch", 15, "1"},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(tagQuietly(c.name, c.block, printed), c.tag) << c.name << " in block " << c.block;
    // A miss in a block that exists stays silent, as for "sender" in 7.
    EXPECT_EQ(printed, "") << c.name << " in block " << c.block;
  }
  for (int block : {7, 8, 9, 10, 11, 12, 13}) {
    std::string printed;
    EXPECT_EQ(tagQuietly("callEventDetails", block, printed), "3") << block;
    EXPECT_EQ(tagQuietly("chargeDetailTimeStamp", block, printed), "410") << block;
  }
  std::string printed;
  EXPECT_EQ(tagQuietly("chargeDetailTimeStamp", 16, printed), "410");
}

TEST(EncodeTags, NumbersThatNameNoBlockWarnOnEveryCall) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
  };
  // The warning hangs on the number, not on the result: transferBatch in 14 still gets "1", imsi
  // in 6 gets nothing, and both warn.
  const Case cases[] = {
      {"transferBatch", -1, "1"},
      {"callEventDetails", -1, "3"},
      {"imsi", 6, ""},
      {"transferBatch", 14, "1"},
      {"sender", 99, ""},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(tagQuietly(c.name, c.block, printed), c.tag);
    // The whole output is compared, so a second warning in one call fails as surely as a missing
    // one.
    EXPECT_EQ(printed, std::string("\nWarning: Invalid tag value for element ") + c.name + "\n");
  }
}

// Every name a block lists stands for a type of the module with an APPLICATION tag.
TEST(EncodeTags, EveryListedNameResolves) {
  // A negative entry ends the array of block numbers.
  for (const int* block = qv::codec::enc::tagBlockNumbers(); *block >= 0; ++block) {
    for (const std::string& name : qv::codec::enc::tagBlockNames(*block)) {
      std::string printed;
      std::string tag = tagQuietly(name, *block, printed);
      EXPECT_FALSE(tag.empty()) << name << " in block " << *block;
      EXPECT_EQ(printed, "") << name << " in block " << *block;
    }
  }
}

TEST(EncodeTags, BlockSizes) {
  struct Case {
    int block;
    size_t names;
  };
  // Numbers 6 and 14 have no row; they are among those expected to warn above.
  const Case cases[] = {{0, 16},  {1, 7},   {2, 17},  {3, 23},  {4, 11},  {5, 5},
                        {7, 96},  {8, 90},  {9, 82},  {10, 64}, {11, 57}, {12, 90},
                        {13, 88}, {15, 23}, {16, 50}, {17, 44}};
  for (const Case& c : cases) {
    auto names = qv::codec::enc::tagBlockNames(c.block);
    // The set drops repeats, so a name listed twice in a block counts once.
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), c.names) << "block " << c.block;
  }
}
