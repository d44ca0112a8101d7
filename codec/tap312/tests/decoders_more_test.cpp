// Content transactions, location services, mobile sessions, messaging events
// and their identification groups decoded group by group: the flags they
// leave, the attributes they write and the values they hand on.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/raised_codes.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
using D = Tap312Decoder;

// The parameterised suite is instantiated with the prefix Cases, so its tests run as
// Cases/MoreGroups and stay apart from the plain MoreGroups tests below, which share the name but
// not this fixture. A filter of MoreGroups.* reaches the plain tests only. Instances are named by
// row index, case0 for the first row of kGroupCases, so a row inserted in the middle renames every
// case after it.
class MoreGroups : public ::testing::TestWithParam<EventGroupCase> {};

// One decoder method can serve many rows. decodeContentServiceUsed must give wa100 for a short
// description of 25 bytes and nothing for 24, which pins the limit from both sides.
// decodeIdentificationList must choose its codes by the list it is given: an empty member raises
// wa30 and wa31 under trackingCustomerLocList, but se30 and se31 under chargedPartyLocationList.
TEST_P(MoreGroups, LeaveTheirFlagsAndKeepThemOnASecondRun) { expectEventGroupFlags(GetParam()); }

// clang-format off
const EventGroupCase kGroupCases[] = {
  {"content transaction without serving parties", "contentTransaction", &D::decodeContentTransaction, "<contentTransaction><contentTransactionBasicInfo/><chargedPartyInformation/><contentServiceUsed/></contentTransaction>", "", {"se32"}},
  {"content service used, empty", "contentTransaction", &D::decodeContentServiceUsed, "<ContentServiceUsed/>", "", {"se30", "se31", "wa32", "se33"}},
  {"short description of 25 characters", "contentTransaction", &D::decodeContentServiceUsed, "<ContentServiceUsed><transactionShortDescription>41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41</transactionShortDescription></ContentServiceUsed>", "transactionShortDescription", {"wa100"}},
  {"short description of 24 characters", "contentTransaction", &D::decodeContentServiceUsed, "<ContentServiceUsed><transactionShortDescription>41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41</transactionShortDescription></ContentServiceUsed>", "transactionShortDescription", {}},
  {"refund indicator 0", "contentTransaction", &D::decodeContentServiceUsed, "<ContentServiceUsed><chargeRefundIndicator>0</chargeRefundIndicator></ContentServiceUsed>", "chargeRefundIndicator", {"se20"}},
  {"negative incoming volume", "contentTransaction", &D::decodeContentServiceUsed, "<ContentServiceUsed><dataVolumeIncoming>-1</dataVolumeIncoming></ContentServiceUsed>", "dataVolumeIncoming", {"se20"}},
  {"charged party information, empty", "contentTransaction", &D::decodeChargedPartyInformation, "<chargedPartyInformation/>", "", {"se30"}},
  {"serving parties, empty", "contentTransaction", &D::decodeServingPartiesInformation, "<servingPartiesInformation/>", "", {"se30"}},
  {"empty tracked customer home id", "locationService", &D::decodeIdentificationList, "<trackedCustomerHomeIdList><TrackedCustomerHomeId/></trackedCustomerHomeIdList>", "TrackedCustomerHomeId", {"se30", "se31"}},
  {"tracked home id with identifier only", "locationService", &D::decodeIdentificationList, "<trackedCustomerHomeIdList><TrackedCustomerHomeId><homeIdentifier>41</homeIdentifier></TrackedCustomerHomeId></trackedCustomerHomeIdList>", "TrackedCustomerHomeId", {"se30"}},
  {"tracking location uses warnings", "locationService", &D::decodeIdentificationList, "<trackingCustomerLocList><X/></trackingCustomerLocList>", "X", {"wa30", "wa31"}},
  {"charged party location uses severe codes", "contentTransaction", &D::decodeIdentificationList, "<chargedPartyLocationList><ChargedPartyLocation/></chargedPartyLocationList>", "ChargedPartyLocation", {"se30", "se31"}},
  {"equipment group", "contentTransaction", &D::decodeIdentificationPair, "<chargedPartyEquipment><equipmentId>41</equipmentId></chargedPartyEquipment>", "", {"wa30"}},
  {"network element with identifier only", "messagingEvent", &D::decodeIdentificationList, "<networkElementList><NetworkElement><elementId>41</elementId></NetworkElement></networkElementList>", "NetworkElement", {"se31"}},
  {"network element with type only", "messagingEvent", &D::decodeIdentificationList, "<networkElementList><NetworkElement><elementType>1</elementType></NetworkElement></networkElementList>", "NetworkElement", {"se30"}},
  {"tracking customer information, empty", "locationService", &D::decodeTrackingCustomerInformation, "<trackingCustomerInformation/>", "", {"se30"}},
  {"LCS SP information, empty", "locationService", &D::decodeLCSSPInformation, "<lCSSPInformation/>", "", {"se30"}},
  {"location service with a rec entity only", "locationService", &D::decodeLocationService, "<locationService><recEntityCode>1</recEntityCode></locationService>", "", {"se31"}},
  {"location service usage, empty", "locationService", &D::decodeLocationServiceUsage, "<locationServiceUsage/>", "", {"se30", "se31"}},
  {"usage with charges only", "locationService", &D::decodeLocationServiceUsage, "<locationServiceUsage><chargeInformationList/></locationServiceUsage>", "", {"se30"}},
  {"QoS requested without request time", "locationService", &D::decodeLCSQosRequested, "<lCSQosRequested><responseTimeCategory>1</responseTimeCategory></lCSQosRequested>", "", {"se30"}},
  {"mobile session with a charged party only", "mobileSession", &D::decodeMobileSession, "<mobileSession><chargedParty><imsi>26 20 11 23 45 67 89 0F</imsi></chargedParty></mobileSession>", "", {"se30", "se32", "se33", "se34", "se35", "se36"}},
  {"mobile session duration -1 raises nothing", "mobileSession", &D::decodeMobileSession, "<mobileSession><totalCallEventDuration>-1</totalCallEventDuration></mobileSession>", "totalCallEventDuration", {}},
  {"cause for term 7", "mobileSession", &D::decodeMobileSession, "<mobileSession><causeForTerm>7</causeForTerm></mobileSession>", "causeForTerm", {"se20"}},
  {"messaging event with a charged party only", "messagingEvent", &D::decodeMessagingEvent, "<messagingEvent><chargedParty><imsi>26 20 11 23 45 67 89 0F</imsi></chargedParty></messagingEvent>", "", {"se30", "se32", "se36", "se33", "se34", "se35"}},
  {"messaging charge -5", "messagingEvent", &D::decodeMessagingEvent, "<messagingEvent><charge>-5</charge></messagingEvent>", "charge", {"se20"}},
  {"charged party without imsi", "mobileSession", &D::decodeChargedParty, "<chargedParty><msisdn>49 17</msisdn></chargedParty>", "", {"se30"}},
  {"imsi with A", "mobileSession", &D::decodeChargedParty, "<chargedParty><imsi>26 2A</imsi></chargedParty>", "imsi", {"se10"}},
  {"session charge information, empty", "mobileSession", &D::decodeSessionChargeInformation, "<SessionChargeInformation/>", "", {"se30", "se31", "se32", "se33"}},
  {"session charged item Z", "mobileSession", &D::decodeSessionChargeInformation, "<SessionChargeInformation><chargedItem>5A</chargedItem></SessionChargeInformation>", "chargedItem", {"se20"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, MoreGroups, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Calls the parent group's decoder and looks at the lists below it, so it also proves that
// decodeChargedPartyInformation hands its two lists on to the list decoder.
TEST(MoreGroups, ListsMarkTheirMembersAndCountThem) {
  DecoderFixture f;
  Element* e = f.load(
      "<contentTransaction><chargedPartyInformation><chargedPartyIdList>"
      "<ChargedPartyIdentification/><ChargedPartyIdentification/></chargedPartyIdList>"
      "<chargedPartyLocationList><ChargedPartyLocation/></chargedPartyLocationList>"
      "</chargedPartyInformation></contentTransaction>");
  // The group is decoded directly, without the event around it, so the test sets the state that
  // the group reads: the event element as base and the number of the call event.
  f.rs.gBaseElement = e;
  // A number other than 0 or 1 shows that the ced marks below are taken from this state and not
  // from a member's position in its list.
  f.rs.gCEDID = 3;
  f.decoder->decodeChargedPartyInformation(0, 0, 0, e->FirstChildElement());
  Element* ids = at(e, "chargedPartyInformation/chargedPartyIdList");
  EXPECT_STREQ(ids->Attribute("count"), "2");
  EXPECT_STREQ(ids->Attribute("repeat"), "Y");
  // The loop would pass on a list without members; the document above holds two, and the count
  // checked before the loop says that both were seen.
  for (Element* m = ids->FirstChildElement(); m; m = m->NextSiblingElement()) {
    EXPECT_STREQ(m->Attribute("ced"), "3");
    EXPECT_STREQ(m->Attribute("cond"), "M");
  }
  Element* location =
      at(e, "chargedPartyInformation/chargedPartyLocationList/ChargedPartyLocation");
  EXPECT_STREQ(location->Attribute("ced"), "3");
  // A location gets the event number but no cond mark, unlike the identifications, whose members
  // are marked mandatory. The missing attribute reads as null, hence the comparison with nullptr
  // instead of a string comparison.
  EXPECT_EQ(location->Attribute("cond"), nullptr);
}

// The refund side holds for the charges and advised charges of one content
// service used only.
TEST(MoreGroups, RefundIndicatorSelectsTheRefundSideForItsOwnServiceOnly) {
  DecoderFixture f;
  // Both services get this same fragment, so the refund indicator is the only difference between
  // them. The amounts 100, 100 and 10 are what each side must hold at the end if the services are
  // kept apart.
  const std::string charge =
      "<chargeInformationList><ChargeInformation><chargedItem>44</chargedItem>"
      "<chargeDetailList><ChargeDetail><chargeType>30 30</chargeType><charge>100</charge>"
      "</ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList>"
      "<advisedChargeInformation><advisedChargeCurrency>45 55 52</advisedChargeCurrency>"
      "<advisedCharge>100</advisedCharge><commission>10</commission></advisedChargeInformation>";
  Element* e = f.load(
      "<contentTransaction><contentServiceUsed><ContentServiceUsed>"
      "<chargeRefundIndicator>1</chargeRefundIndicator>" +
      charge + "</ContentServiceUsed><ContentServiceUsed>" + charge +
      "</ContentServiceUsed></contentServiceUsed></contentTransaction>");
  f.rs.gBaseElement = e;
  f.rs.gCEDID = 1;
  // The two services have to go through one call of the list decoder: the second has no indicator
  // of its own, so only here could the first one's indicator carry over to it.
  f.decoder->decodeContentServiceUsedList(0, 0, 0, e->FirstChildElement());
  // Each side must hold exactly one service. If the indicator carried over, the refund side would
  // show 200 and the other side 0; if it were ignored, the reverse.
  EXPECT_EQ(f.decoder->audit.getTotalCharge("00", "gTotalChargeRefund"), 100);
  EXPECT_EQ(f.decoder->audit.getTotalCharge("00", "gTotalCharges"), 100);
  // Both services advise in the same currency, so they share row 0: the refund and the plain
  // amounts below are read at the same index, in separate arrays.
  EXPECT_EQ(f.decoder->audit.gTotalAdvisedChargeCurrencies[0], "EUR");
  EXPECT_EQ(f.decoder->audit.gTotalAdvisedChargeRefund[0], 100);
  EXPECT_EQ(f.decoder->audit.gTotalAdvisedCharge[0], 100);
  EXPECT_EQ(f.decoder->audit.gTotalCommissionRefund[0], 10);
  EXPECT_EQ(f.decoder->audit.gTotalCommission[0], 10);
  // The indicator must not stay set after the list, because charges counted later would then land
  // on the refund side.
  EXPECT_FALSE(f.decoder->audit.gChargeRefundIndic);
}

TEST(MoreGroups, SessionChargeInformationChargesUnderItsItem) {
  DecoderFixture f;
  // The detail names a charge type and an amount but no charged item. The item has to come from
  // the session charge information around it, which is what the two halves of this test compare.
  const char* detail =
      "<chargeDetailList><ChargeDetail><chargeType>30 30</chargeType><charge>100</charge>"
      "</ChargeDetail></chargeDetailList>";
  Element* e = f.load(std::string("<mobileSession><sessionChargeInfoList>"
                                  "<SessionChargeInformation><chargedItem>44</chargedItem>") +
                      detail + "</SessionChargeInformation><SessionChargeInformation>" + detail +
                      "</SessionChargeInformation></sessionChargeInfoList></mobileSession>");
  f.rs.gBaseElement = e;
  f.rs.gCEDID = 1;
  f.decoder->decodeSessionChargeInfoList(0, 0, 0, e->FirstChildElement());
  const int d = AuditTotals::chargedItemRow("D");
  // The amount must stand in the row of item D and the column of type 00. Both indexes come from
  // AuditTotals itself, so the test does not depend on the order of rows and columns.
  EXPECT_EQ(f.decoder->audit.gTotalCharges[d][AuditTotals::chargeTypeColumn("00")], 100);
  // The second has no charged item: its detail adds nothing.
  EXPECT_EQ(f.decoder->audit.getTotalCharge("00", "gTotalCharges"), 100);
  Element* second = at(e, "sessionChargeInfoList")->LastChildElement();
  // The codes stand for the missing charged item, exchange rate code and call type group. se33 is
  // not among them because this information does have its charge detail list; the empty group in
  // the table above raises all four.
  EXPECT_EQ(flagsOf(second), (std::set<std::string>{"se30", "se31", "se32"}));
}

TEST(MoreGroups, ChargingTimeStampOfAUsageBecomesTheChargingNode) {
  DecoderFixture f;
  Element* e = f.load(
      "<locationService><locationServiceUsage><chargingTimeStamp><localTimeStamp>"
      "32 30 32 34 30 33 30 31 30 38 30 30 30 30</localTimeStamp>"
      "<utcTimeOffsetCode>1</utcTimeOffsetCode></chargingTimeStamp></locationServiceUsage>"
      "</locationService>");
  f.rs.gBaseElement = e;
  f.rs.gCEDID = 1;
  // The usage is passed as the group while its event stays the base element, as set two lines
  // above.
  f.decoder->decodeLocationServiceUsage(0, 0, 0, e->FirstChildElement());
  // Compares pointers: the decoder must keep the element of this very document, not a copy or its
  // local time stamp child.
  EXPECT_EQ(f.decoder->gChargingDetailNode, at(e, "locationServiceUsage/chargingTimeStamp"));
  // The text is converted in place: the fourteen dumped bytes become the fourteen characters of
  // the time stamp, so a later reader of the node finds readable text.
  EXPECT_STREQ(at(e, "locationServiceUsage/chargingTimeStamp/localTimeStamp")->GetText(),
               "20240301080000");
}

// These items pass through the usage decoder untouched. Text alone would not prove it for the
// accuracy, since 5 reads the same before and after, so the test also asks that no attribute was
// written.
TEST(MoreGroups, QosDeliveredAndQosExtrasKeepTheirDumpText) {
  DecoderFixture f;
  Element* e = f.load(
      "<locationServiceUsage><lCSQosRequested><horizontalAccuracyRequested>5"
      "</horizontalAccuracyRequested></lCSQosRequested><lCSQosDelivered><responseTime>41"
      "</responseTime></lCSQosDelivered></locationServiceUsage>");
  f.rs.gBaseElement = e;
  f.rs.gCEDID = 1;
  // Here the usage is the root of the document, so it serves both as the base element and as the
  // group to decode.
  f.decoder->decodeLocationServiceUsage(0, 0, 0, e);
  Element* accuracy = at(e, "lCSQosRequested/horizontalAccuracyRequested");
  Element* delivered = at(e, "lCSQosDelivered/responseTime");
  EXPECT_STREQ(accuracy->GetText(), "5");
  EXPECT_EQ(accuracy->FirstAttribute(), nullptr);
  EXPECT_STREQ(delivered->GetText(), "41");
  // No attribute at all means neither a cond or ced mark nor an error flag. The text 41 of the
  // delivered quality likewise stays a dump and is not turned into a character.
  EXPECT_EQ(delivered->FirstAttribute(), nullptr);
}

// Every code the tables raise is listed where it can fire, so that the
// METAVAL check covers it.
TEST(MoreGroups, EveryTableCodeIsListed) { expectEveryTableCodeListed(moreGroupSpecs()); }

}  // namespace
}  // namespace qv::codec::test
