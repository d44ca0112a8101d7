// The encoder tables of releases 3.04/3.09 beside the 3.10 rules they are
// derived from, both read against the 3.04/3.09 module: a table of release x
// case shows each named change, and a few rows that stay as 3.10 has them.
#include "codec/tap312/encoder_tables.hpp"

#include <gtest/gtest.h>

#include <string>

#include "codec/core/asn_types.hpp"
#include "codec/tap310/encoder_hooks.hpp"
#include "codec/tap310/encoder_rules.hpp"

namespace qv::codec::enc {
namespace {

// Kept for the run: the fillers remember their lookups per set of tables.
const EncoderTables& tablesOf310Rules() {
  static const EncoderTables kTables = [] {
    EncoderTables t = tap312::encoderTables();
    tap310::applyReleaseRules(t);
    return t;
  }();
  return kTables;
}

struct TablesInUse {
  explicit TablesInUse(const EncoderTables& t) { useEncoderTables(&t); }
  ~TablesInUse() { useEncoderTables(nullptr); }
};

Detail detailOf(const EncoderTables& tables, const char* parent, const char* component) {
  asn_TYPE_descriptor_t* td = typeByName(parent);
  asn_TYPE_member_t* member = td ? memberNamed(td, component) : nullptr;
  EXPECT_NE(member, nullptr) << "the module has no " << parent << "." << component;
  if (!member) return Detail::None;
  TablesInUse use(tables);
  return componentRule(td, *member).detail;
}

TypeHook hookOf(const EncoderTables& tables, const char* type) {
  asn_TYPE_descriptor_t* td = typeByName(type);
  EXPECT_NE(td, nullptr) << "the module has no " << type;
  if (!td) return nullptr;
  TablesInUse use(tables);
  return hookFor(td);
}

TEST(Tap49EncoderTables, TheEarlyChangesOfThe310Rules) {
  struct Case {
    const char* parent;
    const char* component;
    Detail in310, inEarly;
  };
  const Case cases[] = {
      // Changed: 3.12's rule again, and the rules of lists of other names.
      {"GprsNetworkLocation", "recEntity", Detail::WithOwnItem, Detail::None},
      {"BasicHSCSDParameters", "channelCodingsAcceptable", Detail::WithOwnItem, Detail::None},
      {"AccountingInfo", "currencyConversion", Detail::WithOwnItem, Detail::None},
      {"ServingPartiesInformation", "networkIdList", Detail::WithOwnItem, Detail::None},
      // Kept as 3.10 (or 3.12) has them.
      {"ContentTransaction", "contentServiceUsed", Detail::None, Detail::None},
      {"MobileOriginatedCall", "basicServiceUsedList", Detail::None, Detail::None},
      {"GprsCall", "valueAddedServiceUsedList", Detail::None, Detail::None},
      {"AuditControlInfo", "totalAdvisedChargeValueList", Detail::None, Detail::None},
      {"ServiceCentreUsage", "operatorSpecInformation", Detail::None, Detail::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + "." + c.component);
    EXPECT_EQ(detailOf(tablesOf310Rules(), c.parent, c.component), c.in310);
    EXPECT_EQ(detailOf(releaseEncoderTables(), c.parent, c.component), c.inEarly);
  }
}

TEST(Tap49EncoderTables, TheEarlyHooksAndSettings) {
  const EncoderTables& as310 = tablesOf310Rules();
  const EncoderTables& early = releaseEncoderTables();
  // The notification is filled by the walk; both tables of definitions by
  // the 3.10 hook of its one list.
  EXPECT_NE(hookOf(as310, "Notification"), nullptr);
  EXPECT_EQ(hookOf(early, "Notification"), nullptr);
  for (const char* definitions : {"VasInfo", "MessageDescriptionInfo"}) {
    SCOPED_TRACE(definitions);
    EXPECT_EQ(hookOf(early, definitions), &tap310::fillVasInformationList);
  }
  EXPECT_EQ(hookOf(as310, "VasInfo"), nullptr);
  EXPECT_NE(hookOf(early, "GprsChargeableSubscriber"), hookOf(as310, "GprsChargeableSubscriber"));
  EXPECT_EQ(hookOf(early, "TotalChargeValue"), &tap310::fillTotalChargeValue);

  EXPECT_EQ(as310.chargeTypeWidth, 3u);
  EXPECT_EQ(early.chargeTypeWidth, 12u);
  EXPECT_FALSE(as310.printsReturnDetailCount);
  EXPECT_TRUE(early.printsReturnDetailCount);
  EXPECT_FALSE(as310.serviceCodeListItem);
  EXPECT_TRUE(early.serviceCodeListItem);
  for (const EncoderTables* t : {&as310, &early}) {
    EXPECT_TRUE(t->everyServiceCodeReported);
    EXPECT_FALSE(t->auditStampOffsetRequired);
  }
}

}  // namespace
}  // namespace qv::codec::enc
