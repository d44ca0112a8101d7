// The tag table of release 3.11: the 3.12 contexts 0 to 15 with the numbers
// of the 3.11 module (the tool's type descriptors), and no session or
// messaging context.
#include <gtest/gtest.h>

#include <set>

#include "codec/tap312/asntags.hpp"
#include "codec/tap312/tests/tag_lookup.hpp"

namespace {

using qv::codec::enc::tagBlockNames;
using qv::codec::enc::tagBlockNumbers;

// Looks one name up in one context and splits the answer in two: the tag comes back as the result,
// and warned tells whether the lookup put any text on the console. The wording of that text is not
// checked. An unknown name gives an empty tag, so callers need both values to tell a quiet miss
// from a warned one.
std::string tagQuietly(const std::string& name, int block, bool& warned) {
  const qv::codec::enc::testing_tags::TagAnswer a =
      qv::codec::enc::testing_tags::tagOf(name, block);
  // Overwritten on each call, true or false, so a value left from an earlier lookup cannot leak
  // into the next check.
  warned = !a.console.empty();
  return a.tag;
}

TEST(Tap311Tags, ValuesOfTheTable) {
  struct Case {
    const char* name;
    int block;
    const char* tag;
    bool warns;
  };
  // The rows cover three outcomes: a tag, a quiet miss (sender in 7) and a warned miss (sender in
  // 6). Names are case-sensitive, as taxation is 211 and Taxation 216 in context 3, and the
  // context matters too: basicCallInformation is 147 in 7, 153 in 8 and unknown in 9.
  const Case cases[] = {
      {"sender", 0, "196", false},
      {"sender", 7, "", false},
      {"callEventDetails", -1, "3", false},
      {"transferBatch", 6, "1", false},
      {"sender", -1, "", true},
      {"sender", 6, "", true},
      {"sender", 14, "", true},
      {"basicCallInformation", 7, "147", false},
      {"basicCallInformation", 8, "153", false},
      {"basicCallInformation", 9, "", false},
      {"chargeableSubscriber", 10, "427", false},
      {"chargeableSubscriber", 11, "430", false},
      {"TrackedCustomerHomeId", 13, "377", false},
      {"trackedCustomerHomeIdList", 13, "376", false},
      {"operatorSpecInformation", 7, "162", false},
      {"OperatorSpecInformation", 7, "163", false},
      {"taxation", 3, "211", false},
      {"Taxation", 3, "216", false},
      {"utcTimeOffsetCode", 2, "232", false},
      {"transferBatch", 12, "1", false},
      {"MessageDescriptionInformation", 5, "143", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.block));
    bool warned = false;
    EXPECT_EQ(tagQuietly(c.name, c.block, warned), c.tag);
    EXPECT_EQ(warned, c.warns);
  }
}

// A session or messaging name is unknown everywhere: quietly in the
// contexts of the table, with the warning in any other.
TEST(Tap311Tags, SessionNamesAreUnknown) {
  for (int block = -1; block <= 18; ++block) {
    // From -1 to 18 this holds for 14 contexts. Blocks 16, 17 and -1 list names of their own, yet
    // an unknown name still warns there.
    const bool known = block >= 0 && block <= 15 && block != 6 && block != 14;
    for (const char* name : {"mobileSession", "messagingEvent", "chargedParty"}) {
      SCOPED_TRACE(std::string(name) + " in " + std::to_string(block));
      bool warned = false;
      EXPECT_EQ(tagQuietly(name, block, warned), "");
      EXPECT_EQ(warned, !known);
    }
  }
}

TEST(Tap311Tags, BlockSizes) {
  struct Case {
    int block;
    size_t names;
  };
  const Case cases[] = {{0, 16},  {1, 7},   {2, 17}, {3, 23},  {4, 11},  {5, 5},
                        {7, 96},  {8, 90},  {9, 82}, {10, 64}, {11, 57}, {12, 90},
                        {13, 88}, {15, 23}, {16, 2}, {17, 2},  {-1, 2}};
  for (const Case& c : cases) {
    const auto names = tagBlockNames(c.block);
    // The set drops repeats, so a name listed twice in a block counts once.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.names)
        << "block " << c.block;
  }
}

// Every name a context lists is a type of the 3.11 module with an APPLICATION tag.
TEST(Tap311Tags, EveryListedNameResolves) {
  // A negative number ends the list, so block -1 is not reached by this loop.
  for (const int* block = tagBlockNumbers(); *block >= 0; ++block) {
    for (const std::string& name : tagBlockNames(*block)) {
      bool warned = false;
      EXPECT_FALSE(tagQuietly(name, *block, warned).empty()) << name << " in " << *block;
      EXPECT_FALSE(warned) << name << " in " << *block;
    }
  }
}

}  // namespace
