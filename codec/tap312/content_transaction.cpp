// The content transaction: its basic information, charged and serving
// parties, and the content services used, whose refund indicator and data
// volumes steer the charge information and whose advised charges feed the
// audit totals.
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// One decoder serves the six identification lists of the charged and serving parties;
// chargedPartyEquipment is a single pair and takes decodeIdentificationPair instead.
constexpr GroupDecoder kIdList = &Tap312Decoder::decodeIdentificationList;

// Any number but 0 turns the refund side on: 1 gives true, 0 gives false, and so does a text
// without digits, whose number is 0. The hook needs a converted leaf, so it belongs only on leaf
// rows.
void keepRefundIndicator(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.audit.gChargeRefundIndic = v->number != 0;
}
// The text waits in the decoder until decodeAdvisedChargeInformation hands it to the audit; a
// second such child would replace the first.
void keepAdviceCurrency(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.adviceCurrency = v->text;
}
// The row keeps the default Read conversion, so amountOf gets the leaf with its text as it stands.
// Without such a child the 0 set before the walk remains.
void keepAdvisedCharge(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.adviceCharge = d.amountOf(*v);
}
void keepCommission(Tap312Decoder& d, Element*, const Here&, const Leaf* v) {
  d.adviceCommission = d.amountOf(*v);
}

// Row order matters, as the missing-item codes are settled in it: se30 to se33 for the first four
// rows. operatorSpecInformation has no missing code, so its absence raises nothing.
const ChildSpec kContentTransactionChildren[] = {
    {.name = "contentTransactionBasicInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = &Tap312Decoder::decodeContentTransactionBasicInfo,
     .ced = true},
    {.name = "chargedPartyInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se31",
     .decoder = &Tap312Decoder::decodeChargedPartyInformation,
     .ced = true},
    {.name = "servingPartiesInformation",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se32",
     .decoder = &Tap312Decoder::decodeServingPartiesInformation,
     .ced = true},
    {.name = "contentServiceUsed",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se33",
     .decoder = &Tap312Decoder::decodeContentServiceUsedList,
     .repeat = true,
     .ced = true},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true,
     .ced = true},
};

// A call event's time stamp of its own: its missing offset code, its local
// time stamp's and its offset code's rules.
constexpr const char* kEventStampCodes =
    "se30 localTimeStamp:se10 localTimeStamp:se20 utcTimeOffsetCode:fe20 utcTimeOffsetCode:se100";

// No row here has a missing code, so every child may be absent. The three stamps share one code
// list: its plain se30 is raised on the stamp itself, while localTimeStamp:se10 is raised on the
// localTimeStamp below it. A new code in the stamp's rules must be added there too, since the
// release's list of codes is read from it.
const ChildSpec kContentTransactionBasicInfoChildren[] = {
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "orderPlacedTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = kEventStampCodes,
     .ced = true},
    {.name = "requestedDeliveryTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = kEventStampCodes,
     .ced = true},
    {.name = "actualDeliveryTimeStamp",
     .conv = Conv::DateTime,
     .ruleCodes = kEventStampCodes,
     .ced = true},
    {.name = "totalTransactionDuration"},
};

const ChildSpec kChargedPartyInformationChildren[] = {
    {.name = "chargedPartyIdList",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "se30",
     .decoder = kIdList,
     .repeat = true,
     .ced = true},
    {.name = "chargedPartyHomeIdList",
     .conv = Conv::Group,
     .decoder = kIdList,
     .repeat = true,
     .ced = true},
    {.name = "chargedPartyLocationList",
     .conv = Conv::Group,
     .decoder = kIdList,
     .repeat = true,
     .ced = true},
    {.name = "chargedPartyEquipment",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeIdentificationPair,
     .ced = true},
};

const ChildSpec kServingPartiesInformationChildren[] = {
    {.name = "contentProviderName", .cond = Cond::M, .conv = Conv::Text, .missing = "se30"},
    {.name = "contentProviderIdList",
     .conv = Conv::Group,
     .decoder = kIdList,
     .repeat = true,
     .ced = true},
    {.name = "internetServiceProviderIdList",
     .conv = Conv::Group,
     .decoder = kIdList,
     .repeat = true,
     .ced = true},
    {.name = "networkList", .conv = Conv::Group, .decoder = kIdList, .repeat = true, .ced = true},
};

// The volumes and the refund indicator are kept by hooks during the walk, while
// chargeInformationList is decoded in that same walk, so they steer only charges decoded after
// them. Their rules keep the default WithText and so skip a leaf without text.
const ChildSpec kContentServiceUsedChildren[] = {
    {.name = "contentTransactionCode", .cond = Cond::M, .missing = "se30"},
    {.name = "contentTransactionType", .cond = Cond::M, .missing = "se31"},
    {.name = "objectType"},
    {.name = "transactionDescriptionSupp"},
    {.name = "transactionShortDescription",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "wa32",
     .rule = textRule<validateTransactionShortDescription>,
     .ruleCodes = "wa100"},
    {.name = "transactionDetailDescription", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "transactionIdentifier", .cond = Cond::M, .conv = Conv::Text, .missing = "se33"},
    {.name = "transactionAuthCode", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "dataVolumeIncoming",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateDataVolumeIncoming>,
     .ruleCodes = "se20",
     .after = keepVolumeIncoming},
    {.name = "dataVolumeOutgoing",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateDataVolumeOutgoing>,
     .ruleCodes = "se20",
     .after = keepVolumeOutgoing},
    {.name = "chargeRefundIndicator",
     .cond = Cond::Empty,
     .conv = Conv::Integer,
     .rule = numberRule<validateChargeRefundIndicator>,
     .ruleCodes = "se20",
     .after = keepRefundIndicator},
    {.name = "contentChargingPoint"},
    {.name = "totalDataVolume"},
    {.name = "chargeInformationList",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeChargeInformationList,
     .repeat = true,
     .ced = true},
    {.name = "advisedChargeInformation",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeAdvisedChargeInformation,
     .ced = true},
};

// advisedCharge is marked M but has no missing code, so a group without it raises nothing here and
// is totalled with a charge of 0. paidIndicator and paymentMethod are known to the walk but feed
// no total.
const ChildSpec kAdvisedChargeInformationChildren[] = {
    {.name = "paidIndicator"},
    {.name = "paymentMethod"},
    {.name = "advisedChargeCurrency",
     .cond = Cond::Empty,
     .conv = Conv::Text,
     .after = keepAdviceCurrency},
    {.name = "advisedCharge", .cond = Cond::M, .after = keepAdvisedCharge},
    {.name = "commission", .after = keepCommission},
};

}  // namespace

namespace specs {
// The address of each of these objects is its key in ReleaseTables, so decoders must pass the
// object itself; a copy would not find a release's replacement.
const GroupSpec kContentTransaction{"contentTransaction", kContentTransactionChildren,
                                    Missing::SkipEmpty};
const GroupSpec kContentTransactionBasicInfo{"contentTransactionBasicInfo",
                                             kContentTransactionBasicInfoChildren};
const GroupSpec kChargedPartyInformation{"chargedPartyInformation",
                                         kChargedPartyInformationChildren, Missing::AlsoEmpty};
const GroupSpec kServingPartiesInformation{"servingPartiesInformation",
                                           kServingPartiesInformationChildren, Missing::AlsoEmpty};
// The capital C is deliberate data: contentServiceUsed is the list in the parent's table, and this
// table describes one member of that list.
const GroupSpec kContentServiceUsed{"ContentServiceUsed", kContentServiceUsedChildren,
                                    Missing::AlsoEmpty};
const GroupSpec kAdvisedChargeInformation{"advisedChargeInformation",
                                          kAdvisedChargeInformationChildren};
}  // namespace specs

// The fixed 0 serves the int signature that GroupDecoder demands; nothing from decodeGroup is
// passed on through it.
int Tap312Decoder::decodeContentTransaction(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kContentTransaction);
  return 0;
}
int Tap312Decoder::decodeContentTransactionBasicInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kContentTransactionBasicInfo);
  return 0;
}
int Tap312Decoder::decodeChargedPartyInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kChargedPartyInformation);
  return 0;
}
int Tap312Decoder::decodeServingPartiesInformation(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kServingPartiesInformation);
  return 0;
}
int Tap312Decoder::decodeContentServiceUsedList(int gp, int p, int pos, Element* e) {
  // Each member is decoded by decodeContentServiceUsed, so the refund side is dropped between one
  // service and the next.
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeContentServiceUsed, true, true);
  return 0;
}

// The refund side holds only for the charges of its own content service.
int Tap312Decoder::decodeContentServiceUsed(int gp, int p, int pos, Element* e) {
  // Walk and missing check are called apart, not through decodeGroup, so that the refund side can
  // be dropped between them.
  const Seen seen = walkGroup(gp, p, pos, e, specs::kContentServiceUsed);
  // This must follow the walk, in which keepRefundIndicator sets the flag and the charges are
  // decoded. Without it, a service with indicator 1 followed by one with no indicator would leave
  // the second on the refund side.
  audit.gChargeRefundIndic = false;
  // Seen holds row indexes, so the check must read the same table the walk marked. If a release
  // removed objectType, transactionIdentifier would move from row 6 to row 5, and the 3.12 table
  // would test the wrong mark.
  checkMissing(gp, p, pos, e, table(specs::kContentServiceUsed), seen);
  return 0;
}

// Totalled once per group, also for one without children.
int Tap312Decoder::decodeAdvisedChargeInformation(int gp, int p, int pos, Element* e) {
  // The hooks set these fields only for children that are met, so they are cleared first.
  // Otherwise a group without a commission would total the previous group's commission again.
  adviceCurrency.clear();
  adviceCharge = 0;
  adviceCommission = 0;
  decodeGroup(gp, p, pos, e, specs::kAdvisedChargeInformation);
  // This comes after the walk because the hooks fill the three values during it. A group without
  // children passes an empty currency and two zeros.
  audit.setTotalAdvisedChargeValues(adviceCurrency, adviceCharge, adviceCommission);
  return 0;
}

}  // namespace qv::codec
