// A release's encoder tables made from the 3.12 ones by named changes, and
// the fillers and the tag table reading the tables in use.
#include <gtest/gtest.h>

#include <stdexcept>

#include "codec/tap312/asntags.hpp"
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc {
namespace {

// The tables of a release that has neither sessions nor messaging events
// (their call-event kinds and tag contexts).
EncoderTables withoutSessionsAndMessages() {
  EncoderTables t = tap312::encoderTables();
  for (const char* kind : {"mobileSession", "messagingEvent"}) removeEventBlock(t, kind);
  for (int context : {16, 17}) removeTagBlock(t, context);
  return t;
}

// Puts tables in place for one test and the release's back afterwards.
struct TablesInUse {
  explicit TablesInUse(const EncoderTables& t) { useEncoderTables(&t); }
  ~TablesInUse() { useEncoderTables(nullptr); }
};

std::string tagQuietly(const std::string& name, int block, bool& warned) {
  testing::internal::CaptureStdout();
  std::string tag = getTag(name, block);
  warned = !testing::internal::GetCapturedStdout().empty();
  return tag;
}

TEST(EncoderTables, NamedChangesOfTheBaseTables) {
  const EncoderTables t = withoutSessionsAndMessages();
  const EncoderTables& base = tap312::encoderTables();
  EXPECT_EQ(t.eventBlocks.size(), base.eventBlocks.size() - 2);
  EXPECT_EQ(t.tags.blocks.size(), base.tags.blocks.size() - 2);
  EXPECT_EQ(&releaseEncoderTables(), &base);  // the 3.12 tool's tables are 3.12's

  EncoderTables changed = base;
  setTypeHook(changed, "ChargeDetail", nullptr);
  setTypeHook(changed, "NoSuchType", nullptr);
  EXPECT_EQ(changed.typeHooks.size(), base.typeHooks.size() + 1);
  addComponentRule(changed, {"ChargeDetail", "charge", {}});
  EXPECT_STREQ(changed.componentRules.front().component, "charge");
}

// Removing or renaming a component's rule changes the first one, the rule
// that wins, and leaves a rule of that component under another parent.
TEST(EncoderTables, NamedChangesOfAComponentRule) {
  constexpr ComponentRule kNoDetail{Detail::None, false, false, false};
  EncoderTables t;
  addComponentRule(t, {nullptr, "charge", {}});
  addComponentRule(t, {"ChargeDetail", "charge", kNoDetail});
  addComponentRule(t, {"ChargeDetail", "charge", {}});
  removeComponentRule(t, "ChargeDetail", "charge");
  ASSERT_EQ(t.componentRules.size(), 2u);
  EXPECT_EQ(t.componentRules[0].rule.detail, Detail::None);
  renameComponentRule(t, "ChargeDetail", "charge", "fee");
  EXPECT_STREQ(t.componentRules[0].component, "fee");
  EXPECT_STREQ(t.componentRules[1].component, "charge");
  removeComponentRule(t, nullptr, "charge");
  EXPECT_EQ(t.componentRules.size(), 1u);
  EXPECT_THROW(removeComponentRule(t, nullptr, "charge"), std::logic_error);
  EXPECT_THROW(renameComponentRule(t, "ChargeDetail", "charge", "fee"), std::logic_error);
}

TEST(EncoderTables, ANameTheTablesLackIsAFault) {
  EncoderTables t = withoutSessionsAndMessages();
  EXPECT_THROW(removeEventBlock(t, "mobileSession"), std::logic_error);
  EXPECT_THROW(removeTagBlock(t, 16), std::logic_error);
  EXPECT_THROW(removeTypeHook(t, "NoSuchType"), std::logic_error);
}

// The tag table is one algorithm over the key sets in use: without contexts
// 16 and 17 their numbers are unknown contexts (the two-name list, a warning).
TEST(EncoderTables, TheTagTableReadsTheTablesInUse) {
  struct Case {
    const char* name;
    int block;
    const char* in312;
    const char* without;
    bool warnsWithout;
  };
  const Case cases[] = {
      {"mobileSession", 16, "434", "", true},
      {"callEventDetails", 17, "", "3", true},
      {"sender", 0, "196", "196", false},
      {"chargeableSubscriber", 11, "430", "430", false},
  };
  const EncoderTables t = withoutSessionsAndMessages();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.block));
    bool warned = false;
    EXPECT_EQ(tagQuietly(c.name, c.block, warned), c.in312);
    EXPECT_FALSE(warned);
    TablesInUse use(t);
    EXPECT_EQ(tagQuietly(c.name, c.block, warned), c.without);
    EXPECT_EQ(warned, c.warnsWithout);
  }
  TablesInUse use(t);
  for (const int* n = tagBlockNumbers(); *n != -1; ++n) EXPECT_TRUE(*n != 16 && *n != 17) << *n;
}

}  // namespace
}  // namespace qv::codec::enc
