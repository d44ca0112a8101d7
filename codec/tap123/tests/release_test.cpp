// Releases 3.01-3.03 beside 3.04/3.09, as tables of release x case: the value
// lists of these releases, the groups they hold otherwise, and what the
// file's release version number (1, 2 or 3) decides in the header and the
// audit block.
#include <gtest/gtest.h>

#include <string>

#include "codec/tap123/tap123_decoder.hpp"
#include "codec/tap123/value_rules.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tests/release_pair.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
using Pair = DecoderPair<Tap123Decoder, Tap49Decoder>;
// The first name stands for Tap49Decoder and the second for Tap123Decoder, the reverse of the
// order in which the decoders are given as template arguments. The tables below follow the names:
// the 3.04/3.09 rule and flags come first, those of 3.01-3.03 second. Tax type 15, for example,
// expects fe20 from the first rule and nothing from the second. A new row with its flag sets
// swapped would still compile.
constexpr ReleaseNames kNames{"3.04/3.09", "3.01-3.03"};

// ---- value rules -------------------------------------------------------------------

namespace t12 = tap312;
namespace t10 = tap310;
namespace t123 = tap123;

// Action code rules take a service code beside the action, so they don't fit the single-value
// wrapper used by the other rows. This binds both values and leaves a rule of the context alone.
// With "7" and "FF" the 3.04/3.09 rule is expected to give se22, and the 3.01-3.03 rule se20 as
// well.
Rule actionCode(void (*rule)(const RuleContext&, const std::string&, const std::string&),
                const char* action, const char* service) {
  // The capture must be by value: the returned rule is stored in the case table and runs long
  // after the parameters of this call are gone. The captured text pointers stay valid because the
  // rows pass string literals; a pointer into a temporary string would dangle here.
  return [=](const RuleContext& c) { rule(c, action, service); };
}

// clang-format off
const RuleCase kRuleCases[] = {
  {"charged item C", "mobileOriginatedCall", "ChargeInformation/chargedItem", text<t10::validateChargedItem>("C"), text<t123::validateChargedItem>("C"), {}, {"se20"}},
  {"charged item I", "mobileOriginatedCall", "ChargeInformation/chargedItem", text<t10::validateChargedItem>("I"), text<t123::validateChargedItem>("I"), {}, {}},
  {"charged item L", "mobileOriginatedCall", "ChargeInformation/chargedItem", text<t10::validateChargedItem>("L"), text<t123::validateChargedItem>("L"), {"se20"}, {"se20"}},
  {"action code 7 of service FF", "supplServiceEvent", "supplServiceUsed/supplServiceActionCode", actionCode(t12::validateActionCode, "7", "FF"), actionCode(t123::validateActionCode, "7", "FF"), {"se22"}, {"se20", "se22"}},
  {"action code 6", "supplServiceEvent", "supplServiceUsed/supplServiceActionCode", actionCode(t12::validateActionCode, "6", "21"), actionCode(t123::validateActionCode, "6", "21"), {}, {}},
  {"bearer code 27 of a service", "mobileOriginatedCall", "basicService/serviceCode/bearerServiceCode", text<t10::validateBearerServiceCode>("27"), text<t123::validateBearerServiceCode>("27"), {}, {"se20"}},
  {"bearer code 27 of a code list", "supplServiceEvent", "supplServiceUsed/basicServiceCodeList/bearerServiceCode", text<t10::validateBearerServiceCode>("27"), text<t123::validateBearerServiceCode>("27"), {}, {"wa21"}},
  {"bearer code D0", "mobileOriginatedCall", "basicService/serviceCode/bearerServiceCode", text<t10::validateBearerServiceCode>("D0"), text<t123::validateBearerServiceCode>("D0"), {}, {}},
  {"service code FF", "supplServiceEvent", "supplServiceUsed/supplServiceCode", text<t10::validateSupplServiceCode>("FF"), text<t123::validateSupplServiceCode>("FF"), {}, {"se20"}},
  {"service code 9B", "supplServiceEvent", "supplServiceUsed/supplServiceCode", text<t10::validateSupplServiceCode>("9B"), text<t123::validateSupplServiceCode>("9B"), {}, {}},
  {"tax type 15", "transferBatch", "taxation/TaxRateDefinition/taxType", text<t10::validateTaxType>("15"), text<t123::validateTaxType>("15"), {"fe20"}, {}},
  {"tax type 16", "transferBatch", "taxation/TaxRateDefinition/taxType", text<t10::validateTaxType>("16"), text<t123::validateTaxType>("16"), {"fe20"}, {"fe20"}},
  {"tax type 1", "transferBatch", "taxation/TaxRateDefinition/taxType", text<t10::validateTaxType>("1"), text<t123::validateTaxType>("1"), {"fe20"}, {"fe20"}},
};
// clang-format on

TEST(Tap123Release, ValueRulesOfEachRelease) { expectRuleFlags(kRuleCases, kNames); }

// ---- groups --------------------------------------------------------------------------

// clang-format off
const GroupCase kGroupCases[] = {
  {"GPRS subscriber of IMSI, PDP type and address", "gprsCall", "<gprsBasicCallInformation><chargeableSubscriber><imsi>26 20 1F</imsi><pdpType>1</pdpType><pdpAddress>31</pdpAddress></chargeableSubscriber></gprsBasicCallInformation>",
   &Tap312Decoder::decodeGprsBasicCallInformation, "chargeableSubscriber", {"se30"}, {}},
  {"GPRS subscriber without its IMSI", "gprsCall", "<gprsBasicCallInformation><chargeableSubscriber><pdpType>1</pdpType></chargeableSubscriber></gprsBasicCallInformation>",
   &Tap312Decoder::decodeGprsBasicCallInformation, "chargeableSubscriber", {"se30", "wa32"}, {"se30", "wa32"}},
  {"GPRS subscriber's IMSI without text", "gprsCall", "<gprsBasicCallInformation><chargeableSubscriber><imsi/><pdpType>1</pdpType><pdpAddress>31</pdpAddress></chargeableSubscriber></gprsBasicCallInformation>",
   &Tap312Decoder::decodeGprsBasicCallInformation, "chargeableSubscriber/imsi", {}, {"se10"}},
  {"GPRS destination of one access point name", "gprsCall", "<gprsBasicCallInformation><gprsDestination><accessPointName>41</accessPointName></gprsDestination></gprsBasicCallInformation>",
   &Tap312Decoder::decodeGprsBasicCallInformation, "gprsDestination", {"se30"}, {}},
  {"GPRS quality of service used in five items", "gprsCall", "<gprsServiceUsageList><GprsServiceUsage><qosRequested/><qosUsed><delay>1</delay><meanThroughput>1</meanThroughput></qosUsed><dataVolumeIncoming>1</dataVolumeIncoming><dataVolumeOutgoing>1</dataVolumeOutgoing></GprsServiceUsage></gprsServiceUsageList>",
   releaseDecoder(&Tap310Decoder::decodeGprsServiceUsageList), "GprsServiceUsage/qosUsed", {"se35"}, {"se32", "se33", "se34"}},
  {"GPRS quality of service requested without items", "gprsCall", "<gprsServiceUsageList><GprsServiceUsage><qosRequested/></GprsServiceUsage></gprsServiceUsageList>",
   releaseDecoder(&Tap310Decoder::decodeGprsServiceUsageList), "GprsServiceUsage/qosRequested", {"se35"}, {"se30", "se31", "se32", "se33", "se34"}},
  {"HSCSD with one parameter modification", "mobileOriginatedCall", "<BasicServiceUsed><hSCSDInformation><basicHSCSDParameters/><hSCSDParameterModification/></hSCSDInformation></BasicServiceUsed>",
   &Tap312Decoder::decodeBasicServiceUsed, "hSCSDInformation/hSCSDParameterModification", {}, {"se30", "se31", "se32", "se33"}},
  {"CAMEL destination below the CAMEL service", "mobileOriginatedCall", "<camelServiceUsed><camelDestination><typeOfNumber>1</typeOfNumber></camelDestination></camelServiceUsed>",
   &Tap312Decoder::decodeCamelServiceUsed, "camelDestination", {}, {"se30"}},
  {"dual service of both codes", "mobileOriginatedCall", "<mobileOriginatedCall><basicCallInformation/><dualServiceRequested><dualTeleServiceCode>31 31</dualTeleServiceCode><dualBearerServiceCode>32 30</dualBearerServiceCode></dualServiceRequested></mobileOriginatedCall>",
   &Tap312Decoder::decodeMobileOriginatedCall, "dualServiceRequested", {"se31"}, {"se31"}},
  {"dual service of neither code", "mobileOriginatedCall", "<mobileOriginatedCall><basicCallInformation/><dualServiceRequested/></mobileOriginatedCall>",
   &Tap312Decoder::decodeMobileOriginatedCall, "dualServiceRequested", {"se30"}, {"se30"}},
  {"dual bearer code 27", "mobileOriginatedCall", "<mobileOriginatedCall><basicCallInformation/><dualServiceRequested><dualBearerServiceCode>32 37</dualBearerServiceCode></dualServiceRequested></mobileOriginatedCall>",
   &Tap312Decoder::decodeMobileOriginatedCall, "dualServiceRequested/dualBearerServiceCode", {}, {"se20"}},
  {"GPRS location without its recording entities", "gprsCall", "<gprsLocationInformation><gprsNetworkLocation><locationArea>1</locationArea></gprsNetworkLocation></gprsLocationInformation>",
   &Tap312Decoder::decodeGprsLocationInformation, "gprsNetworkLocation", {"se31"}, {"se30"}},
  {"GPRS location with an empty list of recording entities", "gprsCall", "<gprsLocationInformation><gprsNetworkLocation><recEntity/></gprsNetworkLocation></gprsLocationInformation>",
   &Tap312Decoder::decodeGprsLocationInformation, "gprsNetworkLocation/recEntity", {"se31"}, {}},
  {"supplementary service used without children", "supplServiceEvent", "<supplServiceEvent><supplServiceUsed/></supplServiceEvent>",
   &Tap312Decoder::decodeSupplServiceEvent, "supplServiceUsed", {"se30", "se31"}, {}},
  {"chargeable subscriber of SIM and MIN", "mobileOriginatedCall", "<basicCallInformation><chargeableSubscriber><simChargeableSubscriber><imsi>1F</imsi></simChargeableSubscriber><min>31</min></chargeableSubscriber></basicCallInformation>",
   &Tap312Decoder::decodeMoBasicCallInformation, "chargeableSubscriber", {}, {"se31"}},
  {"charged item C of a charge information", "mobileOriginatedCall", "<ChargeInformation><chargedItem>43</chargedItem><chargeDetailList/></ChargeInformation>",
   &Tap312Decoder::decodeChargeInformation, "chargedItem", {}, {"se20"}},
  {"notification's sender without text", "", "<notification><sender/></notification>",
   &Tap312Decoder::decodeNotification, "sender", {}, {"fe10", "fe100"}},
  {"batch control's sender without text", "", "<batchControlInfo><sender/></batchControlInfo>",
   &Tap312Decoder::decodeBatchControlInfo, "sender", {}, {}},
  {"acknowledgement of another sender", "", "<acknowledgement><sender>58 58 58 58 31</sender><recipient>58 58 58 58 32</recipient></acknowledgement>",
   &Tap312Decoder::decodeAcknowledgement, "sender", {"fe100"}, {}},
  {"charge detail's type 50", "mobileOriginatedCall", "<chargeDetailList><ChargeDetail><chargeType>35 30</chargeType><charge>5</charge><dayCategory>49</dayCategory><timeBand>50</timeBand></ChargeDetail></chargeDetailList>",
   &Tap312Decoder::decodeChargeDetailListOfItem, "ChargeDetail/chargeType", {"se20"}, {}},
  // a definition's code without text goes to no rule: the flag from before stays
  {"empty discount code", "", "<Discounting><discountCode fe20=\"Y\"/><discountApplied><fixedDiscountValue>1</fixedDiscountValue></discountApplied></Discounting>",
   &Tap312Decoder::decodeDiscounting, "discountCode", {}, {"fe20"}},
  {"empty exchange rate code", "", "<ExchangeRateDefinition><exchangeRateCode fe20=\"Y\"/><numberOfDecimalPlaces>1</numberOfDecimalPlaces><exchangeRate>1</exchangeRate></ExchangeRateDefinition>",
   &Tap312Decoder::decodeCurrencyConversion, "exchangeRateCode", {}, {"fe20"}},
};
// clang-format on

TEST(Tap123Release, GroupsOfEachRelease) {
  // Each row names one decoder method, mostly a Tap312Decoder member, and both releases run it, so
  // a difference in flags comes from the decoder object and not from the row. Flags are expected
  // on the element at the row's path, which may lie deeper than the group: an IMSI without text
  // expects se10 on "chargeableSubscriber/imsi", not on the subscriber.
  expectGroupFlags<Tap123Decoder, Tap49Decoder>(kGroupCases, kNames);
}

// A value-added service definition without its description: a warning in
// 3.04/3.09, fatal here (each release's decoder of the batch's "vasInfo").
// A call's start is judged against its charge detail's stamp (se100) in both
// tools, against its charging stamp (se101) in 3.04/3.09 only.
TEST(Tap123Release, TheStartOfACallAgainstItsStamps) {
  struct Case {
    const char* label;
    const char *chargeDetail, *charging;
    Flags flags49, flags123;
  };
  // The start is fixed at 10:00:00 on the same day for all rows, so 09:00:00 lies before it and
  // 10:05:00 after it. Each of the first two rows puts just one stamp before the start, which ties
  // the expected flag to that stamp alone; the last row shows that later stamps raise nothing.
  const Case cases[] = {
      {"charging stamp before the start", "20040701100500", "20040701090000", {"se101"}, {}},
      {"charge detail before the start", "20040701090000", "20040701100500", {"se100"}, {"se100"}},
      {"both after the start", "20040701100500", "20040701100500", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool tap123 : {false, true}) {
      // A new pair for each pass gives each release its own document and run state. With a shared
      // one, a flag set on the start by the first decoder could still be there when the second is
      // judged.
      Pair pair;
      DecoderFixture& f = pair.f;
      Tap312Decoder& d = pair.decoder(tap123);
      Element* call =
          f.loadInEvent("mobileOriginatedCall",
                        "<basicCallInformation><callEventStartTimeStamp/></basicCallInformation>");
      Element* start = at(call, "callEventStartTimeStamp");
      // The node to be flagged is kept in the decoder, while the three stamps are kept in the run
      // state. All four have to be set before the validation call, because this test decodes no
      // event that would fill them in.
      d.gCallEventStartNode = start;
      f.rs.gCallEventStartTimestamp = "20040701100000";
      f.rs.gChargeDetailTimestamp = c.chargeDetail;
      f.rs.gChargingDetailTimestamp = c.charging;
      d.validateCallEventStartTimestamp(Here{-1, 0, 0});
      EXPECT_EQ(flagsOf(start), tap123 ? c.flags123 : c.flags49)
          << (tap123 ? "3.01-3.03" : "3.04/3.09");
    }
  }
}

TEST(Tap123Release, AValueAddedServiceDefinitionWithoutItsDescription) {
  for (bool tap123 : {false, true}) {
    Pair pair;
    DecoderFixture& f = pair.f;
    Tap312Decoder& d = pair.decoder(tap123);
    Element* list = f.load(
        "<vasInfo><VasDefinition><vasCode>1</vasCode><vasShortDesc>41</vasShortDesc>"
        "</VasDefinition></vasInfo>");
    // The base element is set to the block about to be decoded before its decoder is called, as
    // flagsUnderRelease does for both of its blocks.
    f.rs.gBaseElement = list;
    // The decoder is looked up by name in the transfer batch table of the decoder under test, not
    // named directly, so the test also covers which method each release enters for "vasInfo".
    // Calling one fixed method for both would miss a difference that lies in the table.
    const GroupSpec& batch = d.table(specs::kTransferBatch);
    (d.*(batch.children[batch.row("vasInfo")].decoder))(-1, 0, 0, list);
    // The flag is expected on the definition inside the list, not on the list itself. Both
    // releases use the same number, 32, and differ only in the severity prefix.
    EXPECT_EQ(flagsOf(at(list, "VasDefinition")), tap123 ? Flags{"fe32"} : Flags{"wa32"});
  }
}

// The call type and its subtype, texts of the charge information, are converted.
TEST(Tap123Release, TheCallTypeOfAChargeInformationIsConverted) {
  DecoderFixture f;
  // The decoder is built on the fixture's run state, so the fixture has to be declared first; it
  // is then also destroyed last.
  Tap123Decoder d(f.rs);
  Element* g =
      f.loadInEvent("mobileOriginatedCall",
                    "<ChargeInformation><chargedItem>44</chargedItem><callType>31</callType>"
                    "<callTypeSubtype>30</callTypeSubtype></ChargeInformation>");
  d.decodeChargeInformation(-1, 0, 0, g);
  // The decoder replaces the element's text in place. The input is the hexadecimal form of the
  // characters, so 31 becomes "1" and 30 becomes "0". EXPECT_STREQ also fails cleanly if an
  // element is left without text, where a std::string comparison would read a null pointer.
  EXPECT_STREQ(at(g, "callType")->GetText(), "1");
  EXPECT_STREQ(at(g, "callTypeSubtype")->GetText(), "0");
}

// ---- the file's release version -----------------------------------------------------

// The same content under the release numbers 1, 2 and 3: the number in the
// batch control info decides the codes of the blocks decoded after it.
struct ReleaseCase {
  const char* label;
  const char* block;  // decoded after <batchControlInfo> of the release
  GroupDecoder decoder;
  bool recalculated;  // -R
  // These are the flags on the block element itself; flags on its children are not compared.
  // Accounting without currency conversion, for example, expects fe34 under releases 1 and 2 and
  // none under 3.
  Flags release1, release2, release3;
};

// Decodes the batch control info and then the case's block with one decoder, so the release number
// read from the first is still held when the second is decoded. Returns the flags on the block
// and, if asked, its printed form. Fixture and decoder are local, so no call sees the state of an
// earlier one.
Flags flagsUnderRelease(const ReleaseCase& c, int release, std::string* decoded = nullptr) {
  DecoderFixture f;
  Tap123Decoder d(f.rs);
  f.rs.gUseRecalculatedAuditValue = c.recalculated ? 1 : 0;
  // Call events of the run before the audit block.
  f.rs.gEarliestCallTimeStamp = "20020701000000";
  f.rs.gLatestCallTimeStamp = "20020702000000";
  // The block is placed directly after the batch control info because it is found below as the
  // next sibling. The release number is an integer item and is written in plain decimal, unlike
  // the character items, which are written as hexadecimal bytes.
  Element* root =
      f.load("<transferBatch><batchControlInfo><releaseVersionNumber>" + std::to_string(release) +
             "</releaseVersionNumber></batchControlInfo>" + c.block + "</transferBatch>");
  Element* batch = root->FirstChildElement("batchControlInfo");
  f.rs.gBaseElement = batch;
  d.decodeBatchControlInfo(-1, 0, 0, batch);
  // Checks that the number reached the decoder before anything is concluded from the block. It
  // cannot be an ASSERT, which Google Test allows only in functions returning void, so after a
  // mismatch the block is still decoded and its flags may fail as well.
  EXPECT_EQ(d.gReleaseVerNo, release);
  Element* block = batch->NextSiblingElement();
  f.rs.gBaseElement = block;
  (d.*(c.decoder))(-1, 0, 1, block);
  // The text is taken after decoding, so it shows added elements and attributes, and before the
  // return, while the fixture that loaded the block still exists.
  if (decoded) *decoded = printed(block);
  return flagsOf(block);
}

// clang-format off
const ReleaseCase kReleaseCases[] = {
  {"audit without its call time stamps", "<auditControlInfo><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
   &Tap312Decoder::decodeAuditControlInfo, false, {"fe30", "fe31", "fe32", "wa35", "wa36"}, {"fe30", "fe31", "fe32"}, {"fe30", "fe31", "fe32"}},
  // Under -R the missing totals are filled in and still reported; the stamps are filled in.
  {"audit without its call time stamps, with -R", "<auditControlInfo><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
   &Tap312Decoder::decodeAuditControlInfo, true, {"fe30", "fe31", "fe32"}, {"fe30", "fe31", "fe32"}, {"fe30", "fe31", "fe32"}},
  {"accounting without currency conversion", "<accountingInfo><localCurrency>45 55 52</localCurrency><tapDecimalPlaces>3</tapDecimalPlaces></accountingInfo>",
   &Tap312Decoder::decodeAccountingInfo, false, {"fe34"}, {"fe34"}, {}},
  {"accounting with currency conversion", "<accountingInfo><localCurrency>45 55 52</localCurrency><currencyConversion/><tapDecimalPlaces>3</tapDecimalPlaces></accountingInfo>",
   &Tap312Decoder::decodeAccountingInfo, false, {}, {}, {}},
};
// clang-format on

TEST(Tap123Release, WhatTheFilesReleaseNumberDecides) {
  for (const ReleaseCase& c : kReleaseCases) {
    SCOPED_TRACE(c.label);
    // In the first row release 1 expects five flags, the three for missing totals plus wa35 and
    // wa36 for the stamps, while releases 2 and 3 expect only the three. With -R the two warnings
    // disappear under release 1 too.
    EXPECT_EQ(flagsUnderRelease(c, 1), c.release1) << "release 1";
    EXPECT_EQ(flagsUnderRelease(c, 2), c.release2) << "release 2";
    EXPECT_EQ(flagsUnderRelease(c, 3), c.release3) << "release 3";
  }
}

// Release 1 marks the audit's stamps mandatory; without -R an absent stamp is
// not added, with -R it is added from the recalculation.
TEST(Tap123Release, TheAuditsCallTimeStamps) {
  // The empty flag sets here and in the second case are placeholders, not expectations: this test
  // discards the returned flags and looks only at the printed block.
  const ReleaseCase present{
      "",
      "<auditControlInfo><earliestCallTimeStamp/><latestCallTimeStamp/></auditControlInfo>",
      &Tap312Decoder::decodeAuditControlInfo,
      false,
      {},
      {},
      {}};
  std::string decoded;
  flagsUnderRelease(present, 1, &decoded);
  // The search text runs from the element name straight into the attribute, so it matches only
  // while cond is the first attribute printed.
  EXPECT_NE(decoded.find("<earliestCallTimeStamp cond=\"M\""), std::string::npos) << decoded;
  flagsUnderRelease(present, 2, &decoded);
  // This searches the whole block, so under release 2 neither stamp may be marked mandatory. The
  // string is overwritten by each call, so nothing from the release 1 run remains in it.
  EXPECT_EQ(decoded.find("cond=\"M\""), std::string::npos) << decoded;

  const ReleaseCase absent{
      "",
      "<auditControlInfo><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
      &Tap312Decoder::decodeAuditControlInfo,
      false,
      {},
      {},
      {}};
  flagsUnderRelease(absent, 1, &decoded);
  EXPECT_EQ(decoded.find("earliestCallTimeStamp"), std::string::npos) << decoded;
  ReleaseCase recalculated = absent;
  recalculated.recalculated = true;
  // Release 2 is used here to show that filling in the stamps depends on -R and not on release 1.
  flagsUnderRelease(recalculated, 2, &decoded);
  // Both values are the ones flagsUnderRelease puts into the run state. The input block holds no
  // stamp, so finding them proves that they were copied from there; if they change in that
  // function, they must change here too.
  EXPECT_NE(decoded.find("20020701000000"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("20020702000000"), std::string::npos) << decoded;
}

// METAVAL, shared with the 3.04/3.09 tool, describes every code the 3.01-3.03
// decoders can raise, found the way the error model finds it; and the codes
// the release version number raises beyond the tables.
TEST(Tap123Release, MetavalDescribesEveryRaisedCode) {
  DecoderFixture f;
  Tap123Decoder tap123(f.rs);
  std::vector<RaisedCode> codes = raisedCodesOf(tap123);
  // These two warnings appear only for release 1, as the audit rows above show, so they are added
  // by hand to the codes collected from the decoder.
  codes.push_back({"transferBatch/auditControlInfo", "", "wa35"});
  codes.push_back({"transferBatch/auditControlInfo", "", "wa36"});
  // The lower bound keeps the test from passing on a collection that came out nearly empty, where
  // hardly any code would have been looked up.
  EXPECT_GT(expectMetavalDescribes(QV_METAVAL49, codes), 300);
}

}  // namespace
}  // namespace qv::codec::test
