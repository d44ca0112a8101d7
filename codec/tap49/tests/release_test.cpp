// Releases 3.04/3.09 beside 3.10 (and 3.12 where it differs), as tables of
// release x case: the value rules, the groups the releases decode
// differently, the header's codes, the split versions and kinds of call
// event, and the working values that start anew with each member or event.
#include <gtest/gtest.h>

#include <functional>

#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/tests/release_pair.hpp"
#include "codec/tap312/value_rules.hpp"
#include "codec/tap49/tap49_decoder.hpp"
#include "codec/tap49/value_rules.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
using Pair = DecoderPair<Tap49Decoder, Tap310Decoder>;
// The label of 3.10 comes first, as do its expected flags and marks in the rows of the rule, group
// and mark tables. The decoder templates take the opposite order, Tap49Decoder before
// Tap310Decoder. A new row that mixes the two orders still compiles and then expects each release
// to behave like the other.
constexpr ReleaseNames kNames{"3.10", "3.04/3.09"};

// ---- value rules -------------------------------------------------------------------

namespace t12 = tap312;
namespace t10 = tap310;
namespace t49 = tap49;
namespace early = tap_early;

// clang-format off
const RuleCase kRuleCases[] = {
  // offsets: their form only, with the code of their place
  {"creation offset +1400", "transferBatch", "batchControlInfo/fileCreationTimeStamp/utcTimeOffset", text<t10::validateUtcTimeOffset>("+1400"), text<early::validateUtcTimeOffset>("+1400"), {"fe22"}, {}},
  {"definition +0510", "transferBatch", "utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset", text<t10::validateUtcTimeOffset>("+0510"), text<early::validateUtcTimeOffset>("+0510"), {"fe21"}, {}},
  {"definition 0100", "transferBatch", "utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset", text<t10::validateUtcTimeOffset>("0100"), text<early::validateUtcTimeOffset>("0100"), {"fe11"}, {"fe11"}},
  {"notification +01", "notification", "fileCreationTimeStamp/utcTimeOffset", text<t10::validateUtcTimeOffset>("+01"), text<early::validateUtcTimeOffset>("+01"), {"wa10"}, {"wa10"}},
  {"available +100", "transferBatch", "batchControlInfo/fileAvailableTimeStamp/utcTimeOffset", text<t10::validateUtcTimeOffset>("+100"), text<early::validateUtcTimeOffset>("+100"), {"fe14"}, {"fe14"}},
  {"RAP stamp not judged", "returnBatch", "rapBatchControlInfoRap/rapFileCreationTimeStamp/utcTimeOffset", text<t10::validateUtcTimeOffset>("x"), text<early::validateUtcTimeOffset>("x"), {}, {}},
  // local time stamps by their group
  {"order stamp of 12 characters", "contentTransaction", "contentTransactionBasicInfo/orderPlacementTimeStamp/localTimeStamp", text<t12::validateLocalTimeStamp>("200407011000"), text<t49::validateLocalTimeStamp>("200407011000"), {}, {"se10"}},
  {"charging stamp in month 13", "mobileOriginatedCall", "chargingTimeStamp/localTimeStamp", text<t12::validateLocalTimeStamp>("20041301100000"), text<t49::validateLocalTimeStamp>("20041301100000"), {"se20"}, {"se20"}},
  {"charging stamp on 30 February", "mobileOriginatedCall", "chargingTimeStamp/localTimeStamp", text<t12::validateLocalTimeStamp>("20040230100000"), text<t49::validateLocalTimeStamp>("20040230100000"), {}, {}},
  {"deposit stamp of 12 characters", "serviceCentreUsage", "scuTimeStamps/depositTimeStamp/localTimeStamp", text<t12::validateLocalTimeStamp>("200407011000"), text<t49::validateLocalTimeStamp>("200407011000"), {"wa10"}, {"wa10"}},
  {"available stamp in month 13", "transferBatch", "batchControlInfo/fileAvailableTimeStamp/localTimeStamp", text<t12::validateLocalTimeStamp>("20041301100000"), text<t49::validateLocalTimeStamp>("20041301100000"), {"fe20"}, {"fe20"}},
  // charge types: the whole text is judged
  {"detail type 102", "mobileOriginatedCall", "ChargeDetail/chargeType", text<t12::validateChargeType>("102"), text<early::validateChargeType>("102"), {"se20"}, {}},
  {"detail type of 15 characters", "mobileOriginatedCall", "ChargeDetail/chargeType", text<t12::validateChargeType>("000000000000000"), text<early::validateChargeType>("000000000000000"), {"se20"}, {"se20"}},
  {"detail type 00 and more", "mobileOriginatedCall", "ChargeDetail/chargeType", text<t12::validateChargeType>("00            X"), text<early::validateChargeType>("00            X"), {"se20"}, {"se20"}},
  {"total charge type 50", "transferBatch", "auditControlInfo/totalChargeValueList/TotalChargeValue/chargeType", text<t10::validateChargeType>("50"), text<early::validateChargeType>("50"), {"fe21"}, {"fe21"}},
  // causes, durations, entity types and call type levels of the releases
  {"cause 1", "mobileOriginatedCall", "basicCallInformation/causeForTerm", number<t12::validateCauseForTerm>(1), number<early::validateCauseForTerm>(1), {"se20"}, {}},
  {"cause 2", "mobileOriginatedCall", "basicCallInformation/causeForTerm", number<t12::validateCauseForTerm>(2), number<early::validateCauseForTerm>(2), {"se20"}, {"se20"}},
  {"cause 16", "gprsCall", "gprsBasicCallInformation/causeForTerm", number<t12::validateCauseForTerm>(16), number<early::validateCauseForTerm>(16), {"se20"}, {}},
  {"cause 21", "mobileTerminatedCall", "basicCallInformation/causeForTerm", number<t12::validateCauseForTerm>(21), number<early::validateCauseForTerm>(21), {}, {"se20"}},
  {"duration -1 of a GPRS call", "gprsCall", "gprsBasicCallInformation/totalCallEventDuration", number<t12::validateTotalCallEventDuration>(-1), number<early::validateTotalCallEventDuration>(-1), {}, {"se20"}},
  {"duration -1 of a MT call", "mobileTerminatedCall", "basicCallInformation/totalCallEventDuration", number<t12::validateTotalCallEventDuration>(-1), number<early::validateTotalCallEventDuration>(-1), {"se20"}, {"se20"}},
  {"entity type 5", "transferBatch", "recEntityInfo/RecEntityDefinition/recEntityType", number<t12::validateRecEntityType>(5), number<early::validateRecEntityType>(5), {}, {"fe20"}},
  {"entity type 4", "transferBatch", "recEntityInfo/RecEntityDefinition/recEntityType", number<t12::validateRecEntityType>(4), number<early::validateRecEntityType>(4), {}, {}},
  {"level 1 value 0", "mobileOriginatedCall", "callTypeGroup/callTypeLevel1", number<t10::validateCallTypeLevel1>(0), number<t49::validateCallTypeLevel1>(0), {}, {"se20"}},
  {"level 1 value 3 in a GPRS call", "gprsCall", "callTypeGroup/callTypeLevel1", number<t10::validateCallTypeLevel1>(3), number<t49::validateCallTypeLevel1>(3), {"se20"}, {"se20"}},
  {"level 1 value 3 in a MT call", "mobileTerminatedCall", "callTypeGroup/callTypeLevel1", number<t10::validateCallTypeLevel1>(3), number<t49::validateCallTypeLevel1>(3), {}, {}},
};
// clang-format on

TEST(Tap49Release, ValueRulesOfEachRelease) { expectRuleFlags(kRuleCases, kNames); }

// ---- groups --------------------------------------------------------------------------

// clang-format off
const GroupCase kGroupCases[] = {
  {"charge information without details", "mobileOriginatedCall", "<ChargeInformation><chargedItem>44</chargedItem></ChargeInformation>",
   &Tap312Decoder::decodeChargeInformation, "", {"se33"}, {"se34"}},
  {"charge information without children", "mobileOriginatedCall", "<ChargeInformation/>",
   &Tap312Decoder::decodeChargeInformation, "", {"se30", "se33"}, {"se30", "se34"}},
  {"detail type 14 judged", "mobileOriginatedCall", "<chargeDetailList><ChargeDetail><chargeType>31 34</chargeType><charge>5</charge><dayCategory>49</dayCategory><timeBand>50</timeBand></ChargeDetail></chargeDetailList>",
   &Tap312Decoder::decodeChargeDetailListOfItem, "ChargeDetail/chargeType", {}, {}},
  {"detail type 50 judged", "mobileOriginatedCall", "<chargeDetailList><ChargeDetail><chargeType>35 30</chargeType><charge>5</charge><dayCategory>49</dayCategory><timeBand>50</timeBand></ChargeDetail></chargeDetailList>",
   &Tap312Decoder::decodeChargeDetailListOfItem, "ChargeDetail/chargeType", {}, {"se20"}},
  {"SSE with its subscriber only", "", "<supplServiceEvent><chargeableSubscriber/></supplServiceEvent>",
   &Tap312Decoder::decodeSupplServiceEvent, "", {"se33", "se34", "se36"}, {"wa34", "wa35", "se37"}},
  {"SCU with its basic information only", "", "<serviceCentreUsage><basicInformation/></serviceCentreUsage>",
   &Tap312Decoder::decodeServiceCentreUsage, "", {"se33", "se34", "se35", "se36"}, {"se34", "se35", "se36", "wa37"}},
  {"SCU subscriber with SIM and MIN", "serviceCentreUsage", "<basicInformation><chargeableSubscriber><simChargeableSubscriber><imsi>26 20 1F</imsi></simChargeableSubscriber><min>31</min></chargeableSubscriber></basicInformation>",
   &Tap312Decoder::decodeScuBasicInformation, "chargeableSubscriber", {"se30"}, {"se31"}},
  {"SCU subscriber with an MSISDN only", "serviceCentreUsage", "<basicInformation><chargeableSubscriber><msisdn>49 17 1F</msisdn></chargeableSubscriber></basicInformation>",
   &Tap312Decoder::decodeScuBasicInformation, "chargeableSubscriber", {"se30"}, {"se30"}},
  {"SCU's non-charged number with a letter", "serviceCentreUsage", "<basicInformation><nonChargedParty><nonChargedNumber>12 3A</nonChargedNumber></nonChargedParty></basicInformation>",
   &Tap312Decoder::decodeScuBasicInformation, "nonChargedParty/nonChargedNumber", {"se10"}, {}},
  {"MO call's SIM toolkit indicator 2", "mobileOriginatedCall", "<basicCallInformation><simToolkitIndicator>32</simToolkitIndicator></basicCallInformation>",
   &Tap312Decoder::decodeMoBasicCallInformation, "simToolkitIndicator", {}, {"wa20"}},
  {"GPRS basic call with its subscriber", "gprsCall", "<gprsBasicCallInformation><chargeableSubscriber/></gprsBasicCallInformation>",
   &Tap312Decoder::decodeGprsBasicCallInformation, "", {"se30", "se32", "se33", "se34", "se35"}, {"se32", "se33", "se34", "se35"}},
  {"GPRS usage without the QoS used", "gprsCall", "<gprsServiceUsageList><GprsServiceUsage><dataVolumeIncoming>1</dataVolumeIncoming></GprsServiceUsage></gprsServiceUsageList>",
   releaseDecoder(&Tap310Decoder::decodeGprsServiceUsageList), "GprsServiceUsage", {"se32"}, {"se30", "se31"}},
  {"HSCSD parameters without children", "mobileOriginatedCall", "<hSCSDInformation><basicHSCSDParameters/></hSCSDInformation>",
   releaseDecoder(&Tap310Decoder::decodeHSCSDInformation), "basicHSCSDParameters", {"se31", "wa34", "se32", "se33"}, {"se31", "wa34", "se32", "se33"}},
  {"HSCSD parameters with the release's coding list", "mobileOriginatedCall", "<hSCSDInformation><basicHSCSDParameters><maxNumberOfChannels>2</maxNumberOfChannels><channelCodingsAcceptable><ChannelCoding>1</ChannelCoding></channelCodingsAcceptable><channelCodingUsed>1</channelCodingUsed><numberOfChannelsUsed>2</numberOfChannelsUsed></basicHSCSDParameters></hSCSDInformation>",
   releaseDecoder(&Tap310Decoder::decodeHSCSDInformation), "basicHSCSDParameters", {"wa34"}, {}},
  {"CAMEL destination without its number", "mobileOriginatedCall", "<threeGcamelDestination><camelDestination><typeOfNumber>1</typeOfNumber></camelDestination></threeGcamelDestination>",
   &Tap312Decoder::decodeThreeGcamelDestination, "camelDestination", {}, {"se30"}},
  {"content transaction with its service used only", "", "<contentTransaction><contentServiceUsed/></contentTransaction>",
   &Tap312Decoder::decodeContentTransaction, "", {"se30", "se31", "se32"}, {"se30", "se31", "se32"}},
  {"one content service used, not a list", "", "<contentTransaction><contentServiceUsed><contentTransactionCode>1</contentTransactionCode></contentServiceUsed></contentTransaction>",
   &Tap312Decoder::decodeContentTransaction, "contentServiceUsed", {}, {"se31", "wa32", "se33"}},
  {"charged party location without type", "contentTransaction", "<chargedPartyInformation><chargedPartyIdList/><chargedPartyLocationList><ChargedPartyLocation><locationIdentifier><place>41</place></locationIdentifier></ChargedPartyLocation></chargedPartyLocationList></chargedPartyInformation>",
   &Tap312Decoder::decodeChargedPartyInformation, "chargedPartyLocationList/ChargedPartyLocation", {"wa30"}, {"wa30"}},
  {"charged party identifier without type", "contentTransaction", "<chargedPartyInformation><chargedPartyIdList><ChargedPartyId><chargedPartyIdentification><imsi>26 20 1F</imsi></chargedPartyIdentification></ChargedPartyId></chargedPartyIdList></chargedPartyInformation>",
   &Tap312Decoder::decodeChargedPartyInformation, "chargedPartyIdList/ChargedPartyId", {"se30", "se31"}, {"se30"}},
  {"network of a serving party without its identifier", "contentTransaction", "<servingPartiesInformation><contentProviderName>41</contentProviderName><networkIdList><NetworkIdGroup><networkIdType>1</networkIdType></NetworkIdGroup></networkIdList></servingPartiesInformation>",
   &Tap312Decoder::decodeServingPartiesInformation, "networkIdList/NetworkIdGroup", {}, {"wa31"}},
  {"advised charge without its amount", "contentTransaction", "<advisedChargeInformation><commission>5</commission></advisedChargeInformation>",
   &Tap312Decoder::decodeAdvisedChargeInformation, "", {"se30"}, {"se30"}},
  {"entity type judged only with text", "", "<RecEntityDefinition><recEntityCode>1</recEntityCode><recEntityType/><recEntityId/></RecEntityDefinition>",
   &Tap312Decoder::decodeRecEntityInformation, "recEntityType", {"fe20"}, {}},
  // the chargeable subscriber's pair check is 3.12's; the SIM's MSISDN is judged by neither
  {"chargeable subscriber with neither", "mobileOriginatedCall", "<chargeableSubscriber/>",
   &Tap312Decoder::decodeChargeableSubscriber, "", {}, {"se30"}},
  {"SIM MSISDN with a letter", "mobileOriginatedCall", "<simChargeableSubscriber><imsi>26 20 1F</imsi><msisdn>12 3A</msisdn></simChargeableSubscriber>",
   &Tap312Decoder::decodeSimChargeableSubscriber, "msisdn", {}, {}},
  // an accounting definition's empty code is judged: the flag from before goes
  {"empty discount code", "", "<Discounting><discountCode fe20=\"Y\"/><discountApplied><fixedDiscountValue>1</fixedDiscountValue></discountApplied></Discounting>",
   &Tap312Decoder::decodeDiscounting, "discountCode", {"fe20"}, {}},
  {"empty exchange rate code", "", "<ExchangeRateDefinition><exchangeRateCode fe20=\"Y\"/><numberOfDecimalPlaces>1</numberOfDecimalPlaces><exchangeRate>1</exchangeRate></ExchangeRateDefinition>",
   &Tap312Decoder::decodeCurrencyConversion, "exchangeRateCode", {"fe20"}, {}},
};
// clang-format on

TEST(Tap49Release, GroupsOfEachRelease) {
  // Each group is decoded by both releases and compared with its own column: charge information
  // without details expects se33 from 3.10 and se34 from 3.04/3.09. Methods named from
  // Tap312Decoder enter the table directly, while those named from Tap310Decoder are wrapped in
  // releaseDecoder, and a new row has to follow the same split.
  expectGroupFlags<Tap49Decoder, Tap310Decoder>(kGroupCases, kNames);
}

// The "cond" mark each release gives an item (nullptr: none).
TEST(Tap49Release, MarksOfEachRelease) {
  // clang-format off
  const MarkCase cases[] = {
    {"a chargeable subscriber's SIM", "mobileOriginatedCall", "<chargeableSubscriber><simChargeableSubscriber><imsi>26 20 1F</imsi></simChargeableSubscriber></chargeableSubscriber>",
     &Tap312Decoder::decodeChargeableSubscriber, "simChargeableSubscriber", nullptr, "M"},
    {"the accounting TAP currency", "", "<accountingInfo><localCurrency>45</localCurrency><tapCurrency>45</tapCurrency><tapDecimalPlaces>3</tapDecimalPlaces></accountingInfo>",
     &Tap312Decoder::decodeAccountingInfo, "tapCurrency", "", nullptr},
    {"a discount definition's code", "", "<Discounting><discountCode>1</discountCode><discountApplied><discountRate>1</discountRate></discountApplied></Discounting>",
     &Tap312Decoder::decodeDiscounting, "discountCode", "M", "M"},
    {"the RAP file type", "", "<rapBatchControlInfoRap><fileTypeIndicator>54</fileTypeIndicator><roamingPartner>41</roamingPartner><tapCurrency>45</tapCurrency></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "fileTypeIndicator", "M", nullptr},
    {"the RAP roaming partner", "", "<rapBatchControlInfoRap><roamingPartner>41</roamingPartner><tapCurrency>45</tapCurrency></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "roamingPartner", nullptr, nullptr},
    {"the RAP TAP currency", "", "<rapBatchControlInfoRap><roamingPartner>41</roamingPartner><tapCurrency>45</tapCurrency></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "tapCurrency", nullptr, nullptr},
    {"the end of a missing range", "", "<missingReturn><startMissingSeqNumber>31</startMissingSeqNumber><endMissingSeqNumber>32</endMissingSeqNumber></missingReturn>",
     &Tap312Decoder::decodeMissingReturn, "endMissingSeqNumber", nullptr, nullptr},
    {"the total tax refund", "", "<auditControlInfo><totalTaxRefund>0</totalTaxRefund><totalDiscountRefund>0</totalDiscountRefund></auditControlInfo>",
     &Tap312Decoder::decodeAuditControlInfo, "totalTaxRefund", "M", nullptr},
    {"the total discount refund", "", "<auditControlInfo><totalTaxRefund>0</totalTaxRefund><totalDiscountRefund>0</totalDiscountRefund></auditControlInfo>",
     &Tap312Decoder::decodeAuditControlInfo, "totalDiscountRefund", "M", nullptr},
    {"a total charge refund", "", "<totalChargeValueList><TotalChargeValue><chargeType>30 30</chargeType><totalCharge>0</totalCharge><totalChargeRefund>0</totalChargeRefund></TotalChargeValue></totalChargeValueList>",
     releaseDecoder(&Tap310Decoder::decodeTotalChargeValueList), "TotalChargeValue/totalChargeRefund", "M", nullptr},
    {"a total commission", "", "<TotalAdvisedChargeValue><advisedChargeCurrency>45</advisedChargeCurrency><totalAdvisedCharge>0</totalAdvisedCharge><totalCommission>0</totalCommission></TotalAdvisedChargeValue>",
     &Tap312Decoder::decodeTotalAdvisedChargeValue, "totalCommission", "", nullptr},
    {"a supplementary service used of a list", "mobileOriginatedCall", "<supplServiceUsedList><SupplServiceUsed><supplServiceCode>31 31</supplServiceCode></SupplServiceUsed></supplServiceUsedList>",
     releaseDecoder(&Tap310Decoder::decodeSupplServiceUsedList), "SupplServiceUsed", "M", nullptr},
  };
  // clang-format on
  expectMarks<Tap49Decoder, Tap310Decoder>(cases, kNames);
}

// A stated audit total of 0 is left unjudged in 3.04/3.09, whatever the recalculation holds.
TEST(Tap49Release, AStatedZeroTotalIsNotJudged) {
  struct Case {
    const char* label;
    const char* tax;    // the stated total tax value
    const char* count;  // the stated number of call events
    // The flags are grouped by release and not by item: tax and count of 3.10, then tax and count
    // of 3.04/3.09. All four have the same type, so a row with two of them swapped compiles
    // without complaint.
    Flags tax310, count310, tax49, count49;
  };
  // The stated values are read against a recalculated tax of 5 and a count of 3, set in the loop
  // below. In the first row 0 differs from both, which 3.10 reports and 3.04/3.09 does not. In the
  // second 7 differs from both, and the releases agree on fe100. In the third 5 and 3 match, so
  // neither release flags anything. The second row shows that the early releases still compare
  // totals other than 0.
  const Case cases[] = {
      {"stated 0", "0", "0", {"fe100"}, {"fe100", "fe20"}, {}, {}},
      {"stated 7", "7", "7", {"fe100"}, {"fe100"}, {"fe100"}, {"fe100"}},
      {"stated as recalculated", "5", "3", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool tap49 : {false, true}) {
      // A new pair for each release keeps the error rows, totals and working values left by one
      // decoder from reaching the other, so the order in which the releases run cannot change the
      // result.
      Pair pair;
      DecoderFixture& f = pair.f;
      // This is the number the stated callEventDetailsCount is held against: a stated 3 passes and
      // a stated 7 gets fe100. It belongs to the run's state in the fixture, so it can be set
      // before a decoder is chosen.
      f.rs.gCEDCount = 3;
      Tap312Decoder& d = pair.decoder(tap49);
      // The recalculated tax is held by the decoder's own audit object, unlike the event count
      // above. It therefore has to be set on the decoder that this pass uses, and before
      // decodeAuditControlInfo compares the stated total with it.
      d.audit.gTotalTax = 5;
      Element* audit = f.load(std::string("<auditControlInfo><totalTaxValue>") + c.tax +
                              "</totalTaxValue><callEventDetailsCount>" + c.count +
                              "</callEventDetailsCount></auditControlInfo>");
      f.rs.gBaseElement = audit;
      d.decodeAuditControlInfo(-1, 0, 0, audit);
      // The whole set of flags is compared, so an empty expectation means that the item carries no
      // flag at all, and an additional flag fails the test just as a missing one does.
      EXPECT_EQ(flagsOf(at(audit, "totalTaxValue")), tap49 ? c.tax49 : c.tax310)
          << (tap49 ? "3.04/3.09" : "3.10");
      EXPECT_EQ(flagsOf(at(audit, "callEventDetailsCount")), tap49 ? c.count49 : c.count310)
          << (tap49 ? "3.04/3.09" : "3.10");
    }
  }
}

// A missing notification item's error row names the item in 3.10 only.
TEST(Tap49Release, AMissingNotificationItemIsNotNamed) {
  // The same empty notification goes through both releases. The code has to be the same in each,
  // and only the wording of the description may differ, which is why the code is compared outright
  // and the description by whether it contains the item's name.
  for (bool tap49 : {false, true}) {
    Pair pair;
    DecoderFixture& f = pair.f;
    Tap312Decoder& d = pair.decoder(tap49);
    Element* n = f.load("<notification/>");
    f.rs.gBaseElement = n;
    d.decodeNotification(-1, 0, 0, n);
    // Only the first row is read. For an empty notification that is the missing sender, the code
    // that leads both orders listed in HeaderBlocksOfEachRelease. If another check came to be
    // reported earlier, this test would look at the wrong row and fail on its code.
    const tinyxml2::XMLElement* row = f.errorRows->FirstChildElement("ROW");
    // A fatal check, because the lines below read attributes through this pointer. With no row at
    // all the test ends here instead of dereferencing null, and the release still to come is not
    // run.
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Attribute("ErrorCode"), "fe30");
    // One comparison serves both releases: the search result has to equal !tap49. With 3.10 the
    // text must contain "(sender)", so true is compared with true; with 3.04/3.09 it must not, so
    // false is compared with false.
    EXPECT_EQ(std::string(row->Attribute("ErrorDesc")).find("(sender)") != std::string::npos,
              !tap49)
        << row->Attribute("ErrorDesc");
  }
}

// The names the release gives its items: read where 3.10 passes them over.
TEST(Tap49Release, ItemsUnderTheReleaseNames) {
  // Each row gives a group in which an item stands under its 3.04/3.09 name, and one attribute
  // that decoding leaves on that item as proof that it was read. The proof varies with the item: a
  // count for lists, a ced number for the order stamp, and a warning flag for the subscriber.
  struct Case {
    const char* label;
    const char* event;
    const char* xml;
    GroupDecoder decoder;
    const char* item;               // path below the group
    const char *attribute, *value;  // on the item after decoding with 3.04/3.09 (3.10: absent)
  };
  // clang-format off
  const Case cases[] = {
    {"exchange rates", "", "<accountingInfo><currencyConversion><ExchangeRateDefinition><exchangeRateCode>1</exchangeRateCode></ExchangeRateDefinition></currencyConversion></accountingInfo>",
     &Tap312Decoder::decodeAccountingInfo, "currencyConversion", "count", "1"},
    {"acceptable channel codings", "mobileOriginatedCall", "<basicHSCSDParameters><channelCodingsAcceptable><ChannelCoding>1</ChannelCoding><ChannelCoding>2</ChannelCoding></channelCodingsAcceptable></basicHSCSDParameters>",
     releaseDecoder(&Tap310Decoder::decodeBasicHSCSDParameters), "channelCodingsAcceptable", "count", "2"},
    {"networks of a serving party", "contentTransaction", "<servingPartiesInformation><networkIdList><NetworkIdGroup/></networkIdList></servingPartiesInformation>",
     &Tap312Decoder::decodeServingPartiesInformation, "networkIdList", "count", "1"},
    {"the order stamp", "contentTransaction", "<contentTransactionBasicInfo><orderPlacementTimeStamp><localTimeStamp>32 30</localTimeStamp></orderPlacementTimeStamp></contentTransactionBasicInfo>",
     &Tap312Decoder::decodeContentTransactionBasicInfo, "orderPlacementTimeStamp", "ced", "1"},
    {"the GPRS call's subscriber", "gprsCall", "<gprsBasicCallInformation><chargeableSubscriber><pdpType>1</pdpType></chargeableSubscriber></gprsBasicCallInformation>",
     &Tap312Decoder::decodeGprsBasicCallInformation, "chargeableSubscriber", "wa32", "Y"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool tap49 : {false, true}) {
      Pair pair;
      // The pair loads the XML inside the named call event, or without one where the name is
      // empty, runs the row's decoder and hands back the group. The text is loaded again for each
      // release, so an attribute written by 3.04/3.09 cannot be mistaken for one written by 3.10.
      Element* g = pair.decode(tap49, c.event, c.xml, c.decoder);
      // The item is part of the input and is found whichever release decoded it; only the
      // attribute depends on the decoder. For the acceptable channel codings, two ChannelCoding
      // children give a count of "2" with 3.04/3.09, while 3.10 leaves the list without a count
      // and this pointer is null.
      const char* value = at(g, c.item)->Attribute(c.attribute);
      if (tap49) {
        // The string comparison of GoogleTest accepts a null pointer, so an item that was passed
        // over fails with a readable message here and does not crash the test.
        EXPECT_STREQ(value, c.value);
      } else {
        // This compares the pointer and not a text, as absence is what counts. The streamed value
        // is used only when the check fails, and then it is not null and shows what 3.10 wrote.
        EXPECT_EQ(value, nullptr) << value;
      }
    }
  }
}

// ---- header blocks -------------------------------------------------------------------

// The error codes a block raises, in the order of its rows in the error list.
std::vector<std::string> codesInOrder(DecoderFixture& f) {
  // Unlike the flags read from a single element, this list keeps both order and repeats, so two
  // items that raise fe10 appear as two entries. An error list without rows gives an empty vector.
  // Each row has to carry an ErrorCode, because a string cannot be built from a null attribute.
  std::vector<std::string> codes;
  for (tinyxml2::XMLElement* r = f.errorRows->FirstChildElement(); r; r = r->NextSiblingElement())
    codes.emplace_back(r->Attribute("ErrorCode"));
  return codes;
}

// The headers' missing codes in each release's order, and their items unjudged.
TEST(Tap49Release, HeaderBlocksOfEachRelease) {
  struct Case {
    const char* label;
    const char* xml;
    // Chooses the decoder for the row: true sends the XML to decodeNotification, false to
    // decodeBatchControlInfo. It has to agree with the root element of the XML, since nothing else
    // in the loop looks at which block was loaded.
    bool notification;
    std::vector<std::string> codes310, codes49;
  };
  // For the empty notification both releases raise the same seven codes, but 3.10 puts wa36 before
  // wa35 and 3.04/3.09 puts it after. With a sender and a version present, even unusable ones,
  // fe30 and fe33 disappear from both lists; 3.10 then adds three codes about the content, and
  // 3.04/3.09 adds none. In the batch control the last two codes change places, fe33 coming before
  // wa36 in 3.04/3.09.
  const Case cases[] = {
      {"an empty notification",
       "<notification/>",
       true,
       {"fe30", "fe31", "fe32", "wa34", "wa36", "wa35", "fe33"},
       {"fe30", "fe31", "fe32", "wa34", "wa35", "wa36", "fe33"}},
      {"a notification of version 03 and an empty sender",
       "<notification><sender/><specificationVersionNumber>03</specificationVersionNumber></"
       "notification>",
       true,
       {"fe10", "fe100", "fe10", "fe31", "fe32", "wa34", "wa36", "wa35"},
       {"fe31", "fe32", "wa34", "wa35", "wa36"}},
      {"a batch control of version 03 with an empty sequence number",
       "<batchControlInfo><sender>41 41 41 41 41</sender><recipient>42 42 42 42 42</recipient>"
       "<fileSequenceNumber/><specificationVersionNumber>03</specificationVersionNumber>"
       "<releaseVersionNumber>9</releaseVersionNumber><fileTypeIndicator>54 "
       "54</fileTypeIndicator></batchControlInfo>",
       false,
       {"fe10", "fe10", "fe20", "fe20", "wa35", "wa36", "fe33"},
       {"fe10", "fe20", "wa35", "fe33", "wa36"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool tap49 : {false, true}) {
      Pair pair;
      DecoderFixture& f = pair.f;
      // These are the parties taken from the file name. They agree with the batch control row,
      // whose octets 41 and 42, five times each, decode to AAAAA and BBBBB, so that row raises no
      // code for a sender or recipient that differs from the name.
      f.rs.gFilenameSender = "AAAAA";
      f.rs.gFilenameRecipient = "BBBBB";
      f.rs.gFileSeqNo = "";
      Tap312Decoder& d = pair.decoder(tap49);
      Element* g = f.load(c.xml);
      f.rs.gBaseElement = g;
      if (c.notification) d.decodeNotification(-1, 0, 0, g);
      else d.decodeBatchControlInfo(-1, 0, 0, g);
      // Comparing vectors checks the sequence as well as the content. A change that raises the
      // right codes in another order fails here, although tests that look only at the flags on the
      // elements would still pass.
      EXPECT_EQ(codesInOrder(f), tap49 ? c.codes49 : c.codes310) << (tap49 ? "3.04/3.09" : "3.10");
    }
  }
}

// The list has one note with text and one empty note. Neither the mark nor the text depends on a
// comparison with 3.10, so this test builds the 3.04/3.09 decoder directly on a fixture and does
// without a pair.
TEST(Tap49Release, OperatorNotesGetNoMark) {
  DecoderFixture f;
  Tap49Decoder release(f.rs);
  Element* list = f.load(
      "<operatorSpecInformation><OperatorSpecInformation>35 25 64</OperatorSpecInformation>"
      "<OperatorSpecInformation/></operatorSpecInformation>");
  release.decodeOperatorSpecInfoList(list);
  EXPECT_EQ(at(list, "OperatorSpecInformation")->Attribute("cond"), nullptr);
  // The octets 35, 25 and 64 decode to "5", "%" and "d". The percent sign is there on purpose: the
  // text has to come through as it is, and would be altered if it were ever used as a format
  // string on its way into the element.
  EXPECT_STREQ(at(list, "OperatorSpecInformation")->GetText(), "5%d");
  // The empty note counts as an item too, so the list reports 2 and not 1.
  EXPECT_STREQ(list->Attribute("count"), "2");
}

// ---- kinds, versions and the RAP total -------------------------------------------------

TEST(Tap49Release, SplitVersionsOfEachRelease) {
  // Each row holds a version text, whether 3.10 takes it, and whether 3.04/3.09 does. The early
  // decoder answers to "309", "304" and also the short "49", and no text in the table is taken by
  // both. "303" and the empty text are turned down by both, so a neighbouring older release is not
  // picked up by accident.
  const SplitVersionCase cases[] = {{"310", true, false},  {"309", false, true},
                                    {"304", false, true},  {"49", false, true},
                                    {"303", false, false}, {"", false, false}};
  expectSplitVersions<Tap49Decoder, Tap310Decoder>(cases);
}

// A location service is not a kind of call event of 3.04/3.09: counted in
// the split file only.
TEST(Tap49Release, KindsOfEachRelease) {
  // One event of a kind that only 3.10 knows stands beside one that both know. The value added
  // service is the control: its count has to be 1 in both releases, which shows that leaving out
  // the location service does not disturb the event after it.
  const char* split =
      "<callEventDetails><locationService ced=\"1\"><x/></locationService>"
      "<valueAddedService ced=\"2\"><servingNetwork>41</servingNetwork></valueAddedService>"
      "</callEventDetails>";
  for (bool tap49 : {false, true}) {
    SCOPED_TRACE(tap49 ? "3.04/3.09" : "3.10");
    Pair pair;
    const auto decoded = pair.decodeSplit(tap49, split);
    Element* root = decoded.root;
    // The total covers both events in either release, while the counts by kind need not add up to
    // it: with 3.04/3.09 they give 0 location services and 1 value added service against a total
    // of 2. Code that derives the total from the kinds would lose the location service here.
    EXPECT_STREQ(root->Attribute("cedCount"), "2");
    EXPECT_STREQ(root->Attribute("locsCount"), tap49 ? "0" : "1");
    EXPECT_STREQ(root->Attribute("vasCount"), "1");
    // The kind is counted in two places, the attribute on the root and the totals returned beside
    // it, and both have to say 1.
    EXPECT_EQ(decoded.totals.vas, 1);
  }
}

// ---- working values that start anew ------------------------------------------------------

// A charge detail without a stamp of its own is not judged with the stamp of
// the detail before it: that stamp keeps its flag.
TEST(Tap49Release, AChargeDetailWithoutAStampLeavesTheEarlierStampAlone) {
  DecoderFixture f;
  Tap49Decoder release(f.rs);
  // Two details in one list, the first with a stamp and the second without. The order matters:
  // only a detail that follows a stamped one could pick up a leftover stamp. The helper hex writes
  // the stamp as octets, the form in which the decoder expects text, whereas the charges are plain
  // numbers.
  Element* list =
      f.loadInEvent("mobileOriginatedCall",
                    "<chargeDetailList>"
                    "<ChargeDetail><charge>5</charge><chargeDetailTimeStamp><localTimeStamp>" +
                        hex("20040701100000") +
                        "</localTimeStamp></chargeDetailTimeStamp><dayCategory>49</dayCategory>"
                        "<timeBand>50</timeBand></ChargeDetail>"
                        "<ChargeDetail><charge>5</charge><dayCategory>49</"
                        "dayCategory><timeBand>50</timeBand></ChargeDetail>"
                        "</chargeDetailList>");
  // The charging stamp is 10:00:05 and the first detail's own stamp is 10:00:00, five seconds
  // earlier. That difference is what gives the first detail its se100. With equal stamps there
  // would be no flag to lose, and the test would show nothing about the second detail.
  f.rs.gChargingDetailTimestamp = "20040701100005";
  release.decodeChargeDetailList(-1, 0, 0, list, "D");
  // Only the first detail has a stamp element, so the path leads to it. The check runs after the
  // whole list is decoded, so it sees whether the second detail took the flag away again.
  EXPECT_EQ(flagsOf(at(list, "ChargeDetail/chargeDetailTimeStamp")).count("se100"), 1u);
}

// An event without a start, a duration or a charging stamp of its own is
// judged with none, never with the previous event's.
TEST(Tap49Release, EveryEventStartsWithoutTheStampsOfTheEventBefore) {
  DecoderFixture f;
  Tap49Decoder release(f.rs);
  // The values from here to the charge stand for what a finished event leaves behind. Each differs
  // from its starting value, so startCallEvent has to reset it for the checks below to pass. Some
  // live in the run's shared state and others in the decoder, and the reset has to reach both.
  f.rs.gCallEventStartTimestamp = "20040701100000";
  f.rs.gChargingDetailTimestamp = "20040701100005";
  f.rs.gChargeDetailTimestamp = "20040701100009";
  release.gTotalCallEventDuration = 300;
  release.gCharge = 7;
  release.startCallEvent();
  // The start goes back to a text of fourteen zeros, the width of a full local time stamp, and is
  // checked against that literal. The two detail stamps go back to kNoTimeStamp, so a change to
  // that constant does not carry over to this line.
  EXPECT_EQ(f.rs.gCallEventStartTimestamp, "00000000000000");
  EXPECT_EQ(f.rs.gChargingDetailTimestamp, kNoTimeStamp);
  EXPECT_EQ(f.rs.gChargeDetailTimestamp, kNoTimeStamp);
  EXPECT_EQ(release.gTotalCallEventDuration, 0);
  EXPECT_EQ(release.gCharge, 0);
  // The two nodes point at elements of an event. If they were kept, a flag meant for the new event
  // could land on an element of the one before it, so they have to be null until the new event
  // supplies its own.
  EXPECT_EQ(release.gChargeDetailNode, nullptr);
  EXPECT_EQ(release.gChargingDetailNode, nullptr);
}

// Currencies that share their first three letters keep totals of their own.
TEST(Tap49Release, AdvisedChargesByTheirWholeCurrency) {
  DecoderFixture f;
  Tap49Decoder release(f.rs);
  // The octets 45 55 52 spell EUR, and a further 4F makes EURO. The amounts 100 and 50 are
  // different so that each total can be traced to its block; if the currencies were told apart by
  // three letters only, both amounts would meet in one total of 150.
  Element* event = f.load(
      "<contentTransaction>"
      "<advisedChargeInformation><advisedChargeCurrency>45 55 "
      "52</advisedChargeCurrency><advisedCharge>100</advisedCharge></advisedChargeInformation>"
      "<advisedChargeInformation><advisedChargeCurrency>45 55 52 "
      "4F</advisedChargeCurrency><advisedCharge>50</advisedCharge></advisedChargeInformation>"
      "</contentTransaction>");
  // The base element is the whole event, while the decoder is handed one block at a time. Both
  // blocks go through the same decoder, because the totals build up in its audit object from call
  // to call.
  f.rs.gBaseElement = event;
  for (Element* a = event->FirstChildElement(); a; a = a->NextSiblingElement())
    release.decodeAdvisedChargeInformation(-1, 0, 0, a);
  const auto eur = release.audit.getCurrencyIndex("EUR");
  const auto euro = release.audit.getCurrencyIndex("EURO");
  // Both lookups have to have found their currency before the results are dereferenced. A plain
  // expectation would carry on after a failure and read an index that is not there.
  ASSERT_TRUE(eur && euro);
  EXPECT_NE(*eur, *euro);
  // The indexes are looked up and not assumed, so the test does not depend on the order in which
  // the audit gives places to currencies. Checking both amounts also shows that neither block was
  // dropped or added twice.
  EXPECT_EQ(release.audit.gTotalAdvisedCharge[*eur], 100);
  EXPECT_EQ(release.audit.gTotalAdvisedCharge[*euro], 50);
}

// METAVAL describes every code the 3.04/3.09 decoders can raise, found the
// way the error model finds it.
TEST(Tap49Release, MetavalDescribesEveryRaisedCode) {
  DecoderFixture f;
  Tap49Decoder tap49(f.rs);
  const std::vector<RaisedCode> codes = raisedCodesOf(tap49);
  // The lower bound keeps the test from passing on too little: if collecting the codes broke and
  // returned only a few or none, there would be nothing undescribed to complain about. The count
  // has to be above 300, so a change that removes many codes from the decoders needs this number
  // looked at as well.
  EXPECT_GT(expectMetavalDescribes(QV_METAVAL49, codes), 300);
}

}  // namespace
}  // namespace qv::codec::test
