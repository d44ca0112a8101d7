// Release 3.10 beside 3.12, as tables of release x case: the value rules, the
// groups the release decodes differently, its kinds of call event and its
// split versions.
#include <gtest/gtest.h>

#include <functional>

#include "codec/tap310/tap310_decoder.hpp"
#include "codec/tap310/value_rules.hpp"
#include "codec/tap312/tests/release_pair.hpp"
#include "codec/tap312/value_rules.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;
// The labels follow the column order of the tables below: 3.12's validator and flags come first in
// a row, 3.10's second. Swapping the two names would leave the checks as they are but blame the
// wrong release in a failure.
constexpr ReleaseNames kNames{"3.12", "3.10"};

// ---- value rules -------------------------------------------------------------------

namespace t12 = tap312;
namespace t10 = tap310;

// clang-format off
const RuleCase kRuleCases[] = {
  // the header rules 3.12 does not have
  {"spec version 3", "transferBatch", "batchControlInfo/specificationVersionNumber", kNone, text<t10::validateSpecificationVersionNumber>("3"), {}, {}},
  {"spec version 03", "transferBatch", "batchControlInfo/specificationVersionNumber", kNone, text<t10::validateSpecificationVersionNumber>("03"), {}, {"fe10"}},
  {"spec version 4", "transferBatch", "batchControlInfo/specificationVersionNumber", kNone, text<t10::validateSpecificationVersionNumber>("4"), {}, {"fe20"}},
  {"release 10", "transferBatch", "batchControlInfo/releaseVersionNumber", kNone, text<t10::validateReleaseVersionNumber>("10"), {}, {}},
  {"release 9", "transferBatch", "batchControlInfo/releaseVersionNumber", kNone, text<t10::validateReleaseVersionNumber>("9"), {}, {"fe10", "fe20"}},
  {"file type X", "transferBatch", "batchControlInfo/fileTypeIndicator", kNone, text<t10::validateFileTypeIndicator>("X"), {}, {}},
  {"file type TT", "transferBatch", "batchControlInfo/fileTypeIndicator", kNone, text<t10::validateFileTypeIndicator>("TT"), {}, {"fe20"}},
  {"file type empty", "notification", "fileTypeIndicator", kNone, text<t10::validateFileTypeIndicator>(""), {}, {"fe20"}},
  {"RAP sequence 00000", "transferBatch", "batchControlInfo/rapFileSequenceNumber", kNone, text<t10::validateRapFileSequenceNumber>("00000"), {}, {"fe21"}},
  {"RAP sequence 100000", "transferBatch", "batchControlInfo/rapFileSequenceNumber", kNone, text<t10::validateRapFileSequenceNumber>("100000"), {}, {"fe21"}},
  {"RAP sequence 99999", "transferBatch", "batchControlInfo/rapFileSequenceNumber", kNone, text<t10::validateRapFileSequenceNumber>("99999"), {}, {}},
  // UTC offsets by place
  {"creation offset +1400", "transferBatch", "batchControlInfo/fileCreationTimeStamp/utcTimeOffset", text<t12::validateUtcTimeOffset>("+1400"), text<t10::validateUtcTimeOffset>("+1400"), {"wa22"}, {"fe22"}},
  {"notification 00100", "transferBatch", "notification/fileCreationTimeStamp/utcTimeOffset", text<t12::validateUtcTimeOffset>("00100"), text<t10::validateUtcTimeOffset>("00100"), {"wa10"}, {"wa10"}},
  {"definition +0510", "transferBatch", "utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset", text<t12::validateUtcTimeOffset>("+0510"), text<t10::validateUtcTimeOffset>("+0510"), {"fe21"}, {"fe21"}},
  {"four characters +100", "transferBatch", "batchControlInfo/fileAvailableTimeStamp/utcTimeOffset", text<t12::validateUtcTimeOffset>("+100"), text<t10::validateUtcTimeOffset>("+100"), {"fe14"}, {"fe14"}},
  {"RAP stamp not judged", "returnBatch", "rapBatchControlInfoRap/rapFileCreationTimeStamp/utcTimeOffset", kNone, text<t10::validateUtcTimeOffset>("x"), {}, {}},
  // charge types: the whole list, and a place without a code
  {"total charge type 05", "transferBatch", "auditControlInfo/totalChargeValueList/TotalChargeValue/chargeType", kNone, text<t10::validateChargeType>("05"), {}, {}},
  {"total charge type 50", "transferBatch", "auditControlInfo/totalChargeValueList/TotalChargeValue/chargeType", kNone, text<t10::validateChargeType>("50"), {}, {"fe21"}},
  {"taxation type 00", "transferBatch", "accountingInfo/taxation/Taxation/chargeType", text<t12::validateChargeType>("00"), text<t10::validateChargeType>("00"), {"wa22"}, {"wa22"}},
  {"taxation type 14", "transferBatch", "accountingInfo/taxation/Taxation/chargeType", text<t12::validateChargeType>("14"), text<t10::validateChargeType>("14"), {"fe21"}, {}},
  {"detail type 102", "mobileOriginatedCall", "ChargeDetail/chargeType", text<t12::validateChargeType>("102"), text<t10::validateChargeType>("102"), {"se20"}, {}},
  {"tax information type 06", "mobileOriginatedCall", "TaxInformation/chargeType", kNone, text<t10::validateChargeType>("06"), {}, {}},
  // value lists
  {"charged item I", "mobileOriginatedCall", "ChargeInformation/chargedItem", text<t12::validateChargedItem>("I"), text<t10::validateChargedItem>("I"), {"se20"}, {}},
  {"charged item L", "mobileOriginatedCall", "ChargeInformation/chargedItem", text<t12::validateChargedItem>("L"), text<t10::validateChargedItem>("L"), {}, {"se20"}},
  {"bearer 61 in a service", "mobileOriginatedCall", "serviceCode/bearerServiceCode", text<t12::validateBearerServiceCode>("61"), text<t10::validateBearerServiceCode>("61"), {"se20"}, {}},
  {"bearer 67 in a service", "mobileOriginatedCall", "serviceCode/bearerServiceCode", text<t12::validateBearerServiceCode>("67"), text<t10::validateBearerServiceCode>("67"), {"se20"}, {"se20"}},
  {"bearer 67 in a code list", "supplServiceEvent", "basicServiceCodeList/bearerServiceCode", text<t12::validateBearerServiceCode>("67"), text<t10::validateBearerServiceCode>("67"), {"wa21"}, {"wa21"}},
  {"dual bearer 67", "mobileOriginatedCall", "dualServiceRequested/dualBearerServiceCode", kNone, text<t10::validateBearerServiceCode>("67"), {}, {"se20"}},
  {"tele 31", "mobileOriginatedCall", "serviceCode/teleServiceCode", text<t12::validateTeleServiceCode>("31"), text<t10::validateTeleServiceCode>("31"), {"se20"}, {}},
  {"tele 91", "mobileOriginatedCall", "serviceCode/teleServiceCode", text<t12::validateTeleServiceCode>("91"), text<t10::validateTeleServiceCode>("91"), {}, {"se20"}},
  {"suppl FF under a MOC", "mobileOriginatedCall", "supplServiceCode", text<t12::validateSupplServiceCode>("FF"), text<t10::validateSupplServiceCode>("FF"), {"se22"}, {"se22"}},
  {"suppl 77 in a service used", "supplServiceEvent", "supplServiceUsed/supplServiceCode", text<t12::validateSupplServiceCode>("77"), text<t10::validateSupplServiceCode>("77"), {"se20"}, {"se20"}},
  {"tax type 14", "transferBatch", "accountingInfo/taxation/Taxation/taxType", text<t12::validateTaxType>("14"), text<t10::validateTaxType>("14"), {"fe20"}, {}},
  {"tax type 15", "transferBatch", "accountingInfo/taxation/Taxation/taxType", text<t12::validateTaxType>("15"), text<t10::validateTaxType>("15"), {"fe20"}, {"fe20"}},
  {"level 1 value 0", "mobileOriginatedCall", "callTypeGroup/callTypeLevel1", number<t12::validateCallTypeLevel1>(0), number<t10::validateCallTypeLevel1>(0), {"se20"}, {}},
  {"level 1 value 10", "mobileOriginatedCall", "callTypeGroup/callTypeLevel1", number<t12::validateCallTypeLevel1>(10), number<t10::validateCallTypeLevel1>(10), {}, {"se20"}},
  {"level 1 in a MTC", "mobileTerminatedCall", "callTypeGroup/callTypeLevel1", number<t12::validateCallTypeLevel1>(10), number<t10::validateCallTypeLevel1>(10), {}, {}},
  {"level 2 value 5", "gprsCall", "callTypeGroup/callTypeLevel2", number<t12::validateCallTypeLevel2>(5), number<t10::validateCallTypeLevel2>(5), {}, {"se20"}},
  {"chargeable units -1", "mobileOriginatedCall", "ChargeDetail/chargeableUnits", kNone, number<t10::validateChargeableUnits>(-1), {}, {"se20"}},
  {"chargeable units 0", "mobileOriginatedCall", "ChargeDetail/chargeableUnits", kNone, number<t10::validateChargeableUnits>(0), {}, {}},
  // the charge detail's stamp: before the charging stamp with a charge only; no end check
  {"detail before charging, charge 0", "mobileOriginatedCall", "ChargeDetail/chargeDetailTimeStamp", kNone, [](auto& c) { t10::validateChargeDetailTimestamp(c, "20240101100000", "20240101100005", 0); }, {}, {}},
  {"detail before charging, charge 1", "mobileOriginatedCall", "ChargeDetail/chargeDetailTimeStamp", kNone, [](auto& c) { t10::validateChargeDetailTimestamp(c, "20240101100000", "20240101100005", 1); }, {}, {"se100"}},
  {"detail after the call's end", "mobileOriginatedCall", "ChargeDetail/chargeDetailTimeStamp",
   [](auto& c) { t12::validateChargeDetailTimestamp(c, c.element, "20240101120000", "20240101100000", kNoTimeStamp, 1, 60); },
   [](auto& c) { t10::validateChargeDetailTimestamp(c, "20240101120000", kNoTimeStamp, 1); }, {"se101"}, {}},
};
// clang-format on

TEST(Tap310Release, ValueRulesOfEachRelease) { expectRuleFlags(kRuleCases, kNames); }

// ---- groups --------------------------------------------------------------------------

// clang-format off
const GroupCase kGroupCases[] = {
  {"charge information without details", "mobileOriginatedCall", "<ChargeInformation><chargedItem>D</chargedItem></ChargeInformation>",
   &Tap312Decoder::decodeChargeInformation, "", {"se33"}, {"se33"}},
  {"charged item L", "mobileOriginatedCall", "<ChargeInformation><chargedItem>4C</chargedItem><chargeDetailList/></ChargeInformation>",
   &Tap312Decoder::decodeChargeInformation, "chargedItem", {}, {"se20"}},
  {"empty charged item", "mobileOriginatedCall", "<ChargeInformation><chargedItem/><chargeDetailList/></ChargeInformation>",
   &Tap312Decoder::decodeChargeInformation, "chargedItem", {}, {"se20"}},
  {"detail without day category and time band", "mobileOriginatedCall", "<chargeDetailList><ChargeDetail><chargeType>00</chargeType><charge>5</charge></ChargeDetail></chargeDetailList>",
   &Tap312Decoder::decodeChargeDetailListOfItem, "ChargeDetail", {}, {"se30", "se31"}},
  {"call type level 3 missing", "mobileOriginatedCall", "<callTypeGroup><callTypeLevel1>0</callTypeLevel1><callTypeLevel2>0</callTypeLevel2></callTypeGroup>",
   &Tap312Decoder::decodeCallTypeGroup, "", {"se32"}, {"se32"}},
  {"basic service code with both", "mobileOriginatedCall", "<serviceCode><teleServiceCode>11</teleServiceCode><bearerServiceCode>20</bearerServiceCode></serviceCode>",
   &Tap312Decoder::decodeBasicServiceCodeList, "", {}, {"se31"}},
  {"basic service code with neither", "mobileOriginatedCall", "<serviceCode/>",
   &Tap312Decoder::decodeBasicServiceCodeList, "", {}, {"se30"}},
  {"SSE without equipment", "", "<supplServiceEvent><chargeableSubscriber/></supplServiceEvent>",
   &Tap312Decoder::decodeSupplServiceEvent, "", {"se33", "se36"}, {"se33", "se34", "se36"}},
  {"SCU without recording entity", "", "<serviceCentreUsage><basicInformation/></serviceCentreUsage>",
   &Tap312Decoder::decodeServiceCentreUsage, "", {"se34", "se35", "se36", "wa37"}, {"se33", "se34", "se35", "se36"}},
  {"GSM subscriber with an empty IMSI", "serviceCentreUsage", "<gsmChargeableSubscriber><imsi/></gsmChargeableSubscriber>",
   &Tap312Decoder::decodeGsmChargeableSubscriber, "imsi", {}, {"se10"}},
  {"GPRS call without controlling node", "", "<gprsCall><gprsBasicCallInformation/></gprsCall>",
   &Tap312Decoder::decodeGprsCall, "", {"se32", "se34"}, {"se30", "se32", "se34"}},
  {"GPRS subscriber without PDP address", "gprsCall", "<gprsChargeableSubscriber><pdpType>1</pdpType></gprsChargeableSubscriber>",
   &Tap312Decoder::decodeGprsChargeableSubscriber, "", {}, {"se30", "wa32"}},
  {"charged party location without type", "contentTransaction", "<chargedPartyInformation><chargedPartyIdList/><chargedPartyLocationList><ChargedPartyLocation><locationIdentifier>x</locationIdentifier></ChargedPartyLocation></chargedPartyLocationList></chargedPartyInformation>",
   &Tap312Decoder::decodeChargedPartyInformation, "chargedPartyLocationList/ChargedPartyLocation", {"se30"}, {"wa30"}},
  // HSCSD information: the release's own group in a service used (3.12 has only an indicator)
  {"basic HSCSD parameters without children", "mobileOriginatedCall", "<BasicServiceUsed><hSCSDInformation><basicHSCSDParameters/></hSCSDInformation></BasicServiceUsed>",
   &Tap312Decoder::decodeBasicServiceUsed, "hSCSDInformation/basicHSCSDParameters", {}, {"se31", "wa34", "se32", "se33"}},
  {"HSCSD information without basic parameters", "mobileOriginatedCall", "<BasicServiceUsed><hSCSDInformation><hSCSDParameterModificationList/></hSCSDInformation></BasicServiceUsed>",
   &Tap312Decoder::decodeBasicServiceUsed, "hSCSDInformation", {}, {"se30"}},
  {"empty channel coding list", "mobileOriginatedCall", "<BasicServiceUsed><hSCSDInformation><basicHSCSDParameters><maxNumberOfChannels>2</maxNumberOfChannels><channelCodingAcceptableList/><channelCodingUsed>1</channelCodingUsed><numberOfChannelsUsed>1</numberOfChannelsUsed></basicHSCSDParameters></hSCSDInformation></BasicServiceUsed>",
   &Tap312Decoder::decodeBasicServiceUsed, "hSCSDInformation/basicHSCSDParameters/channelCodingAcceptableList", {}, {"wa34"}},
  {"CAMEL service used with all its items", "mobileOriginatedCall", "<camelServiceUsed><camelServerAddress>12</camelServerAddress><camelServiceLevel>1</camelServiceLevel><camelServiceKey>5</camelServiceKey><camelCallReference><mscAddress>12</mscAddress><callReferenceNumber>41</callReferenceNumber></camelCallReference></camelServiceUsed>",
   &Tap312Decoder::decodeCamelServiceUsed, "", {"wa33"}, {}},
  {"network info without network type", "", "<networkInfo><utcTimeOffsetInfo/></networkInfo>",
   &Tap312Decoder::decodeNetworkInfo, "", {}, {"fe34"}},
  {"taxation type 14", "", "<Taxation><taxCode>1</taxCode><taxType>31 34</taxType></Taxation>",
   &Tap312Decoder::decodeTaxation, "taxType", {"fe20"}, {}},
  // a chargeable subscriber is a choice with no error of its own; the SIM's MSISDN is not judged
  {"chargeable subscriber with neither", "mobileOriginatedCall", "<chargeableSubscriber/>",
   &Tap312Decoder::decodeChargeableSubscriber, "", {"se30"}, {}},
  {"chargeable subscriber with both", "mobileOriginatedCall", "<chargeableSubscriber><simChargeableSubscriber><imsi>26 20 1F</imsi></simChargeableSubscriber><minChargeableSubscriber><min>31</min></minChargeableSubscriber></chargeableSubscriber>",
   &Tap312Decoder::decodeChargeableSubscriber, "", {"se31"}, {}},
  {"SIM MSISDN with a letter", "mobileOriginatedCall", "<simChargeableSubscriber><imsi>26 20 1F</imsi><msisdn>12 3A</msisdn></simChargeableSubscriber>",
   &Tap312Decoder::decodeSimChargeableSubscriber, "msisdn", {"se10"}, {}},
  // an accounting definition's empty code is not judged: a flag from before stays
  {"empty discount code", "", "<Discounting><discountCode fe20=\"Y\"/><discountApplied><fixedDiscountValue>1</fixedDiscountValue></discountApplied></Discounting>",
   &Tap312Decoder::decodeDiscounting, "discountCode", {}, {"fe20"}},
  {"discount code 100", "", "<Discounting><discountCode>100</discountCode><discountApplied><fixedDiscountValue>1</fixedDiscountValue></discountApplied></Discounting>",
   &Tap312Decoder::decodeDiscounting, "discountCode", {"fe20"}, {"fe20"}},
  {"empty exchange rate code", "", "<CurrencyConversion><exchangeRateCode fe20=\"Y\"/><numberOfDecimalPlaces>1</numberOfDecimalPlaces><exchangeRate>1</exchangeRate></CurrencyConversion>",
   &Tap312Decoder::decodeCurrencyConversion, "exchangeRateCode", {}, {"fe20"}},
};
// clang-format on

TEST(Tap310Release, GroupsOfEachRelease) {
  // The decoder types go 3.10 first here, the reverse of the flag columns and of kNames. The rows
  // name methods of Tap312Decoder because a Tap310Decoder can be used as one; a row can expect
  // different flags only where the call made through that base reaches 3.10's own method.
  expectGroupFlags<Tap310Decoder, Tap312Decoder>(kGroupCases, kNames);
}

// ---- marks ---------------------------------------------------------------------------

TEST(Tap310Release, MarksOfEachRelease) {
  // clang-format off
  const MarkCase cases[] = {
    {"a chargeable subscriber's SIM", "mobileOriginatedCall", "<chargeableSubscriber><simChargeableSubscriber><imsi>26 20 1F</imsi></simChargeableSubscriber></chargeableSubscriber>",
     &Tap312Decoder::decodeChargeableSubscriber, "simChargeableSubscriber", "M", nullptr},
    {"a discount definition's code", "", "<Discounting><discountCode>1</discountCode><discountApplied><discountRate>1</discountRate></discountApplied></Discounting>",
     &Tap312Decoder::decodeDiscounting, "discountCode", nullptr, "M"},
    {"the RAP roaming partner", "", "<rapBatchControlInfoRap><roamingPartner>41</roamingPartner><tapCurrency>45</tapCurrency></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "roamingPartner", "", nullptr},
    {"the RAP TAP currency", "", "<rapBatchControlInfoRap><roamingPartner>41</roamingPartner><tapCurrency>45</tapCurrency></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "tapCurrency", "", nullptr},
    {"the RAP file type", "", "<rapBatchControlInfoRap><fileTypeIndicator>54</fileTypeIndicator></rapBatchControlInfoRap>",
     &Tap312Decoder::decodeRapBatchControlInfo, "fileTypeIndicator", "", "M"},
    {"the end of a missing range", "", "<missingReturn><startMissingSeqNumber>31</startMissingSeqNumber><endMissingSeqNumber>32</endMissingSeqNumber></missingReturn>",
     &Tap312Decoder::decodeMissingReturn, "endMissingSeqNumber", "", nullptr},
    {"an acknowledgement's file type", "", "<acknowledgement><fileTypeIndicator>54</fileTypeIndicator></acknowledgement>",
     &Tap312Decoder::decodeAcknowledgement, "fileTypeIndicator", "", nullptr},
  };
  // clang-format on
  expectMarks<Tap310Decoder, Tap312Decoder>(cases, kNames);
}

// ---- header blocks -------------------------------------------------------------------

TEST(Tap310Release, BatchControlInfoOfEachRelease) {
  // The header lacks a sender and its time stamps, so the block itself collects flags. Of the
  // values present, 03 and TT are ones the rule table above shows 3.10 flagging, with fe10 and
  // fe20, while release version 10 passes.
  const char* xml =
      "<batchControlInfo><recipient>BBBBB</recipient><fileSequenceNumber>00001</fileSequenceNumber>"
      "<specificationVersionNumber>03</specificationVersionNumber>"
      "<releaseVersionNumber>10</releaseVersionNumber><fileTypeIndicator>TT</fileTypeIndicator>"
      "</batchControlInfo>";
  // One row per release: which decoder runs and the full set of flags expected at three places of
  // the same header.
  struct Case {
    bool tap310;
    // The group flags sit on batchControlInfo itself and tell of absent items; spec and fileType
    // sit on the child elements and tell of bad values.
    Flags group, spec, fileType;
  };
  // 3.10 adds wa35 on the block and judges the two values. 3.12 leaves both children without
  // flags, in line with the rule table, which has no 3.12 validator for either.
  const Case cases[] = {
      {false, {"fe30", "wa36", "fe33"}, {}, {}},
      {true, {"fe30", "wa35", "wa36", "fe33"}, {"fe10"}, {"fe20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap310 ? "3.10" : "3.12");
    // A new fixture for each row gives each release its own document and run state, so flags
    // written by the 3.12 pass cannot be counted for 3.10.
    DecoderFixture f;
    // Set on the shared run state before the 3.10 decoder is built on it, so both decoders work
    // under the same setting whichever one the row picks.
    f.rs.gToFormat = 0;
    // Declared after the fixture, and so destroyed before the run state it was constructed with.
    Tap310Decoder release(f.rs);
    // Both branches are lvalues and the 3.10 decoder converts to its base, so this binds a
    // reference to the chosen decoder and copies or slices nothing. The calls below are then
    // written once for both releases.
    Tap312Decoder& d = c.tap310 ? release : *f.decoder;
    Element* g = f.load(xml);
    // The block is loaded without its enclosing transferBatch, so it serves as the base element
    // itself. This has to follow the load, which yields the pointer, and precede the decode call.
    f.rs.gBaseElement = g;
    d.decodeBatchControlInfo(-1, 0, 0, g);
    // The whole set is compared, so a flag too many fails the row just as a missing one does.
    EXPECT_EQ(flagsOf(g), c.group);
    EXPECT_EQ(flagsOf(at(g, "specificationVersionNumber")), c.spec);
    EXPECT_EQ(flagsOf(at(g, "fileTypeIndicator")), c.fileType);
  }
}

// A notification without items: every code of its items, but none for the release.
TEST(Tap310Release, ANotificationWithoutItems) {
  // Expected flags on the empty notification, one row per release.
  struct Case {
    bool tap310;
    Flags flags;
  };
  // Six codes are common to both rows; only fe39 in 3.12 and wa34 in 3.10 differ. A shared code
  // need not mean the same item: the table of the next test has wa35, wa36 and fe33 standing for
  // other items in 3.12.
  const Case cases[] = {{false, {"fe30", "fe31", "fe32", "wa35", "wa36", "fe33", "fe39"}},
                        {true, {"fe30", "fe31", "fe32", "wa34", "wa36", "wa35", "fe33"}}};
  for (const Case& c : cases) {
    DecoderFixture f;
    Tap310Decoder release(f.rs);
    Tap312Decoder& d = c.tap310 ? release : *f.decoder;
    // With no children at all, every check for a missing item applies in a single decode, so one
    // comparison covers the complete set.
    Element* n = f.load("<notification/>");
    f.rs.gBaseElement = n;
    d.decodeNotification(-1, 0, 0, n);
    // This loop has no SCOPED_TRACE, so the message itself must tell which release failed.
    EXPECT_EQ(flagsOf(n), c.flags) << (c.tap310 ? "3.10" : "3.12");
  }
}

// Each error row of a missing notification item names the item in 3.10.
TEST(Tap310Release, AMissingNotificationItemIsNamed) {
  // Ties an error code to the notification item whose absence raises it in 3.10.
  struct Item {
    const char* code;
    // The element name exactly as it must appear, in parentheses, in the row's description.
    const char* name;
    bool in312;  // 3.12 raises the same code for the same item
  };
  // The order of the entries carries no meaning, since each code is searched for from the first
  // error row. Only the first three codes belong to the same item in both releases; the other four
  // are looked up for 3.10 alone.
  const Item items[] = {{"fe30", "sender", true},
                        {"fe31", "recipient", true},
                        {"fe32", "fileSequenceNumber", true},
                        {"wa34", "fileCreationTimeStamp", false},
                        {"wa36", "transferCutOffTimeStamp", false},
                        {"wa35", "fileAvailableTimeStamp", false},
                        {"fe33", "specificationVersionNumber", false}};
  // Runs 3.12 as the counterpart: the same missing items must produce rows there too, but without
  // the item's name.
  for (bool tap310 : {false, true}) {
    SCOPED_TRACE(tap310 ? "3.10" : "3.12");
    DecoderFixture f;
    Tap310Decoder release(f.rs);
    Tap312Decoder& d = tap310 ? release : *f.decoder;
    Element* n = f.load("<notification/>");
    f.rs.gBaseElement = n;
    d.decodeNotification(-1, 0, 0, n);
    for (const auto& [code, name, in312] : items) {
      // Under 3.12 these codes are not raised for this item, so a row found by the code would
      // describe something else, or there might be no row at all.
      if (!tap310 && !in312) continue;
      // The search restarts at the first row for each item and stops at the first row with the
      // code, so the test does not depend on the order in which the decoder reports.
      const tinyxml2::XMLElement* row = f.errorRows->FirstChildElement("ROW");
      while (row && std::string(row->Attribute("ErrorCode")) != code)
        row = row->NextSiblingElement("ROW");
      // A fatal check, because the row is dereferenced next. The search leaves a null pointer when
      // it runs past the last row without a match.
      ASSERT_NE(row, nullptr) << code;
      const std::string desc = row->Attribute("ErrorDesc");
      // Comparing the search result with the release flag tests both directions: for fe30, 3.10's
      // text must contain "(sender)" and 3.12's must not. The parentheses keep an ordinary mention
      // of the word in the description from counting.
      EXPECT_EQ(desc.find(std::string("(") + name + ")") != std::string::npos, tap310)
          << code << ": " << desc;
    }
  }
}

// Under -R the totals filled in from the recalculation carry no mark in 3.10.
TEST(Tap310Release, FilledInTotalsCarryNoMark) {
  // Both releases get the same block, so the mark that 3.12 writes proves that the totals are
  // filled in and that only the mark differs.
  for (bool tap310 : {false, true}) {
    SCOPED_TRACE(tap310 ? "3.10" : "3.12");
    DecoderFixture f;
    // This is the -R setting. Without it the absent totals would not be filled in from the
    // recalculation and the lookups below would find nothing.
    f.rs.gUseRecalculatedAuditValue = 1;
    Tap310Decoder release(f.rs);
    Tap312Decoder& d = tap310 ? release : *f.decoder;
    // Only the discount total is in the file. The tax total and the number of call events are left
    // out on purpose, so that the decoder has to create them.
    Element* audit =
        f.load("<auditControlInfo><totalDiscountValue>0</totalDiscountValue></auditControlInfo>");
    f.rs.gBaseElement = audit;
    d.decodeAuditControlInfo(-1, 0, 0, audit);
    // Exactly the two elements the input lacks; whatever is found under these names was added by
    // the decoder.
    for (const char* name : {"totalTaxValue", "callEventDetailsCount"}) {
      const Element* filledIn = at(audit, name);
      // Shows that the element was created, and must be fatal because its attribute is read next.
      ASSERT_NE(filledIn, nullptr) << name;
      // TinyXML-2 returns a null pointer for an absent attribute, which is how "no mark" shows
      // here; an empty mark would be a non-null empty string.
      const char* cond = filledIn->Attribute("cond");
      if (tap310) {
        // The message is only built when the check fails, and then cond is not null, so streaming
        // it is well defined.
        EXPECT_EQ(cond, nullptr) << name << ": " << cond;
      } else {
        // EXPECT_STREQ accepts a null pointer and reports it as a mismatch, so a missing mark
        // fails here without a crash.
        EXPECT_STREQ(cond, "M") << name;
      }
    }
    // The total that came with the file is marked M in both releases, so 3.10 omits the mark for
    // filled-in totals only and not for the block as a whole.
    EXPECT_STREQ(at(audit, "totalDiscountValue")->Attribute("cond"), "M");
  }
}

// The notes of an operator are free text. The test checks their mark, their conversion from hex
// octets and the count left on the list, for 3.10 alone.
TEST(Tap310Release, OperatorNotesAreOptionalMembers) {
  DecoderFixture f;
  Tap310Decoder release(f.rs);
  // The octets 35 25 64 spell "5%d". The percent sign is there to show that the note travels as
  // data: used as a format string, the text would not come out unchanged.
  Element* list = f.load(
      "<operatorSpecInformation><OperatorSpecInformation>35 25 64</OperatorSpecInformation>"
      "</operatorSpecInformation>");
  // This method takes just the list, so the test needs neither a base element nor the position
  // arguments the block decoders get.
  release.decodeOperatorSpecInfoList(list);
  EXPECT_STREQ(at(list, "OperatorSpecInformation")->Attribute("cond"), "O");
  EXPECT_STREQ(at(list, "OperatorSpecInformation")->GetText(), "5%d");
  // The count is written on the list element, not on its member, and equals the single note loaded
  // above.
  EXPECT_STREQ(list->Attribute("count"), "1");
}

// The charge totals by charge type: each member against the charges of its
// type; a missing list is reported, and under -R made from the recalculation.
// The file's totals stay with or without -R.
TEST(Tap310Release, AuditChargeTotalsByChargeType) {
  // One audit block, the -R setting and the state expected afterwards, for the block and for the
  // first member of its list of totals.
  struct Case {
    const char* label;
    const char* xml;
    // Stands for -R, which decides whether a missing list is made; a list that is present keeps
    // its figures either way.
    bool recalculate;
    Flags audit;             // flags on the audit block
    Flags totalCharge;       // flags on the first member's total charge
    const char* firstType;   // the first member's charge type afterwards ("" : no list)
    const char* firstTotal;  // and its total charge
  };
  // The seeded charges are 150 for type 00 and 20 for type 14. A file total of 100 for type 00
  // differs from 150, so fe100 lands on the member and the 100 stays, even under -R. Without a
  // list the block gets fe30, and -R builds one starting with type 00 and 150. A block with no
  // children at all gets neither flag nor list. The first four rows state the other totals, so
  // their absence cannot add flags.
  const Case cases[] = {
      {"a differing total",
       "<auditControlInfo><totalChargeValueList><TotalChargeValue><chargeType>30 "
       "30</chargeType><totalCharge>100</totalCharge></TotalChargeValue></"
       "totalChargeValueList><totalTaxValue>0</totalTaxValue><totalDiscountValue>0</"
       "totalDiscountValue><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
       false,
       {},
       {"fe100"},
       "00",
       "100"},
      {"a differing total under -R",
       "<auditControlInfo><totalChargeValueList><TotalChargeValue><chargeType>30 "
       "30</chargeType><totalCharge>100</totalCharge></TotalChargeValue></"
       "totalChargeValueList><totalTaxValue>0</totalTaxValue><totalDiscountValue>0</"
       "totalDiscountValue><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
       true,
       {},
       {"fe100"},
       "00",
       "100"},
      {"no list",
       "<auditControlInfo><totalTaxValue>0</totalTaxValue><totalDiscountValue>0</"
       "totalDiscountValue><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
       false,
       {"fe30"},
       {},
       "",
       ""},
      {"no list under -R",
       "<auditControlInfo><totalTaxValue>0</totalTaxValue><totalDiscountValue>0</"
       "totalDiscountValue><callEventDetailsCount>0</callEventDetailsCount></auditControlInfo>",
       true,
       {"fe30"},
       {},
       "00",
       "150"},
      {"no children", "<auditControlInfo/>", true, {}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DecoderFixture f;
    // Set before the decoder is constructed and assigned in both cases, so a row does not rest on
    // the fixture's default.
    f.rs.gUseRecalculatedAuditValue = c.recalculate ? 1 : 0;
    Tap310Decoder release(f.rs);
    // The recalculated charges are put straight into the decoder's audit state, in place of
    // decoding call events, and must be there before the audit block is decoded.
    release.audit.setTotalCharge("D", "00", 150);
    // A second charge type that no row's file lists. The rows with a list still expect no flag on
    // the block, and in the list made under -R type 00 has to come first.
    release.audit.setTotalCharge("D", "14", 20);
    Element* audit = f.load(c.xml);
    f.rs.gBaseElement = audit;
    release.decodeAuditControlInfo(-1, 0, 0, audit);
    // Flags on the block report a missing list; a wrong figure is reported on the member's
    // totalCharge, checked at the end of the loop.
    EXPECT_EQ(flagsOf(audit), c.audit);
    // Null when the block has no list, which the next check compares with what the row expects.
    Element* first = at(audit, "totalChargeValueList/TotalChargeValue");
    // An empty firstType means that no list is expected. The check is fatal, since going on with a
    // missing member would dereference null and an unexpected list would have nothing to compare
    // with.
    ASSERT_EQ(first != nullptr, *c.firstType != 0);
    // Reached only by rows that expect no list; their remaining fields are empty and there is no
    // member to look at.
    if (first == nullptr) continue;
    // The file gives the type as the octets 30 30, so 00 also shows that the member was converted.
    EXPECT_STREQ(at(first, "chargeType")->GetText(), c.firstType);
    EXPECT_STREQ(at(first, "totalCharge")->GetText(), c.firstTotal);
    EXPECT_EQ(flagsOf(at(first, "totalCharge")), c.totalCharge);
  }
}

// ---- per-event state ----------------------------------------------------------------

using testkit::el;
// The last argument is fixed, so the stamps built here differ in local time alone and their order
// is that of the fourteen digits.
std::string stampOf(const char* name, const std::string& local) {
  return testkit::dateTime(name, local, 1);
}
// One service used with a charge of 10, its charging stamp `charging` and
// its detail's stamp `detail` ("" : none).
std::string chargedService(const std::string& charging, const std::string& detail) {
  // An empty time leaves the element out altogether, giving a service without a stamp and not one
  // with an empty stamp.
  const std::string chargingStamp = charging.empty() ? "" : stampOf("chargingTimeStamp", charging);
  const std::string detailStamp = detail.empty() ? "" : stampOf("chargeDetailTimeStamp", detail);
  // The charge has to differ from zero: the rule table shows that a detail stamped before the
  // charging stamp gets se100 with a charge of 1 and no flag with a charge of 0.
  const std::string chargeDetail =
      el("ChargeDetail", testkit::text("chargeType", "00") + el("charge", "10") + detailStamp);
  // The charging stamp belongs to the service, the detail stamp to a charge detail several levels
  // further down. The decoder must carry the first down to the second, and that carried value is
  // what could leak into the next call.
  return el("basicServiceUsedList",
            el("BasicServiceUsed",
               chargingStamp + el("chargeInformationList",
                                  el("ChargeInformation", el("chargeDetailList", chargeDetail)))));
}

// The stamps, the charge and the nodes of one call event are its own: a call
// without a stamp is judged against none, and no flag lands on, or leaves,
// the call before.
TEST(Tap310Release, EachCallEventIsJudgedByItsOwnStamps) {
  // Two calls in one split file, each with an optional charging stamp and detail stamp, and the
  // flags expected on each detail stamp.
  struct Case {
    const char* label;
    std::string charging1, detail1, charging2, detail2;
    Flags first, second;  // on each call's detail stamp ("-": the call has none)
  };
  // In the first row call one is charged at 13:00 with its detail at 11:00, hence se100; call two
  // repeats the 11:00 detail without a charging stamp and would be flagged too if 13:00 were still
  // held. In the second row call one is in order, 14:00 after 13:00; call two is charged at 15:00
  // without a detail stamp, so a detail left over from call one would look early and be flagged on
  // the wrong call.
  const Case cases[] = {
      {"the second call has no charging stamp",
       "20240101130000",
       "20240101110000",
       "",
       "20240101110000",
       {"se100"},
       {}},
      {"the second call's detail has no stamp",
       "20240101130000",
       "20240101140000",
       "20240101150000",
       "",
       {},
       {"-"}},
  };
  // Relative to a call event, so the same path serves both calls.
  const char* const detail =
      "basicServiceUsedList/BasicServiceUsed/chargeInformationList/ChargeInformation/"
      "chargeDetailList/"
      "ChargeDetail/chargeDetailTimeStamp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both calls sit in one callEventDetails, so a single decoder meets them one after the other.
    // Only the first has a start stamp; the second must not be judged by that one either.
    const std::string split =
        "<callEventDetails><mobileOriginatedCall ced=\"1\">" +
        el("basicCallInformation", stampOf("callEventStartTimeStamp", "20240101100000") +
                                       el("totalCallEventDuration", "60")) +
        chargedService(c.charging1, c.detail1) +
        "</mobileOriginatedCall><mobileOriginatedCall ced=\"2\">" +
        el("basicCallInformation", el("totalCallEventDuration", "60")) +
        chargedService(c.charging2, c.detail2) + "</mobileOriginatedCall></callEventDetails>";
    DecoderFixture f;
    Tap310Decoder release(f.rs);
    f.rs.gGenCedDataset = false;
    Element* root = f.load(split);
    tinyxml2::XMLElement* entry = f.newEntry("splitfile");
    SplitTotals totals;
    // One call decodes both events in document order; decoding them separately would not show what
    // is carried from the first to the second.
    release.decodeCEDSplitFile(-1, 0, 0, entry, root, 1, totals);
    Element* first = root->FirstChildElement();
    Element* second = first->NextSiblingElement();
    // Checked only after both calls are decoded, so a flag that the second call wrongly puts on
    // the first is seen as well.
    EXPECT_EQ(flagsOf(at(first, detail)), c.first) << printed(first);
    Element* secondStamp = at(second, detail);
    // The "-" marker keeps a call without a detail stamp apart from one whose stamp has no flags;
    // an empty set would let the two pass for each other.
    EXPECT_EQ(secondStamp ? flagsOf(secondStamp) : Flags{"-"}, c.second) << printed(second);
  }
}

// ---- kinds and split versions ----------------------------------------------------------

TEST(Tap310Release, SplitVersionsOfEachRelease) {
  // The first flag says whether 3.12 takes the split version, the second whether 3.10 does. Each
  // release takes its own version and refuses the other's, 311 and 309 in between and below, and
  // an empty version.
  const SplitVersionCase cases[] = {{"312", true, false},
                                    {"311", false, false},
                                    {"310", false, true},
                                    {"309", false, false},
                                    {"", false, false}};
  // As with the groups, the decoder types go 3.10 first while the rows give 3.12 first.
  expectSplitVersions<Tap310Decoder, Tap312Decoder>(cases);
}

// One split file through each release's split decoder: a value-added service
// event, an empty GPRS call and a session event.
TEST(Tap310Release, KindsOfEachRelease) {
  // The service event holds just a serving network, so decoding it must report a missing
  // subscriber. The GPRS call is empty, and the session event has a child of no known name, which
  // does not keep 3.12 from counting it.
  const char* split =
      "<callEventDetails><valueAddedService ced=\"1\"><servingNetwork>41</servingNetwork>"
      "</valueAddedService><gprsCall ced=\"2\"/>"
      "<mobileSession ced=\"3\"><x/></mobileSession></callEventDetails>";
  // What each release makes of the same three events.
  struct Case {
    bool tap310;
    // Text, not numbers, because they are compared with attributes of the root as written.
    const char *vasCount, *gprsCount, *msessCount;
    // Whether the empty GPRS call still appears with its type on the first page, and whether the
    // service event was really decoded and not merely passed over.
    bool emptyGprsTyped, vasTaken;
  };
  // The rows mirror each other: 3.12 counts the session event but not the value-added service,
  // 3.10 the reverse. The GPRS call is counted and typed in both, though it has no content.
  const Case cases[] = {{false, "0", "1", "1", true, false}, {true, "1", "1", "0", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap310 ? "3.10" : "3.12");
    DecoderPair<Tap310Decoder, Tap312Decoder> pair;
    const auto decoded = pair.decodeSplit(c.tap310, split);
    Element* root = decoded.root;
    // The total is 3 in both releases, so an event of a kind the release does not count by itself
    // is still part of cedCount.
    EXPECT_STREQ(root->Attribute("cedCount"), "3");
    EXPECT_STREQ(root->Attribute("vasCount"), c.vasCount);
    EXPECT_STREQ(root->Attribute("gprsCount"), c.gprsCount);
    EXPECT_STREQ(root->Attribute("msessCount"), c.msessCount);
    // The running totals handed back to the caller must agree with the vasCount attribute on the
    // split file's root.
    EXPECT_EQ(decoded.totals.vas, c.tap310 ? 1 : 0);
    // The VAS event is decoded: its chargeable subscriber is missing.
    EXPECT_EQ(flagsOf(at(root, "valueAddedService")).count("se30") == 1, c.vasTaken);
    EXPECT_EQ(decoded.firstPage.find("callType=\"GPRS\"") != std::string::npos, c.emptyGprsTyped)
        << decoded.firstPage;
  }
}

// METAVAL describes every code the 3.10 decoders can raise, found the way the
// error model finds it.
TEST(Tap310Release, MetavalDescribesEveryRaisedCode) {
  DecoderFixture f;
  Tap310Decoder tap310(f.rs);
  // The codes are collected from a 3.10 decoder, so the list follows that release's decoders and
  // needs no upkeep by hand.
  const std::vector<RaisedCode> codes = raisedCodesOf(tap310);
  // The lower bound of 300 guards the test itself: if the collection came back empty or much too
  // short, there would be little left to fail and the test would pass without proving anything.
  EXPECT_GT(expectMetavalDescribes(QV_METAVAL10, codes), 300);
}

}  // namespace
}  // namespace qv::codec::test
