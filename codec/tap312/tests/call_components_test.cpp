// Call-event groups decoded on their own inside a call event: the flags they
// leave, the row columns they fill and the totals they feed.
#include <gtest/gtest.h>

#include <set>

#include "codec/core/ced_row.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;

// Calls single decode methods and the audit totals directly, without a full decode run, and
// compares what they leave behind. A test loads a small XML event, hands one element of it to a
// decoder method and then reads the flags on the elements, the attributes of the row or the sums
// in the audit totals. Decoder, shared state and audit totals hang together in one fixture, so the
// row and the base element are set on that state before a method that needs them is called. Other
// tests feed the audit totals by hand, to reach limits such as a full currency table.
class CallGroups : public ::testing::TestWithParam<EventGroupCase> {};

// Each entry of kGroupCases becomes a test of its own, so a new group needs only a new entry.
// Character codes stand in the XML as hexadecimal octets: "31 33" is the tele service code 13, and
// "46 46" is the supplementary code FF.
TEST_P(CallGroups, LeaveTheirFlags) { expectEventGroupFlags(GetParam()); }

using D = Tap312Decoder;
// clang-format off
const EventGroupCase kGroupCases[] = {
  {"empty chargeable subscriber", "mobileOriginatedCall", &D::decodeChargeableSubscriber, "<chargeableSubscriber/>", "", {"se30"}},
  {"SIM and MIN subscriber", "mobileOriginatedCall", &D::decodeChargeableSubscriber, "<chargeableSubscriber><simChargeableSubscriber><imsi>12 3F</imsi></simChargeableSubscriber><minChargeableSubscriber><min>31</min></minChargeableSubscriber></chargeableSubscriber>", "", {"se31"}},
  {"empty SIM subscriber", "mobileOriginatedCall", &D::decodeSimChargeableSubscriber, "<simChargeableSubscriber/>", "", {"se30"}},
  {"imsi with a filler inside", "mobileOriginatedCall", &D::decodeSimChargeableSubscriber, "<simChargeableSubscriber><imsi>1F 23</imsi></simChargeableSubscriber>", "imsi", {"se10"}},
  {"empty location", "mobileOriginatedCall", &D::decodeLocationInformation, "<locationInformation/>", "", {"se30"}},
  {"empty network location", "mobileOriginatedCall", &D::decodeNetworkLocation, "<networkLocation><cellId>1</cellId></networkLocation>", "", {"se30"}},
  {"empty home location", "mobileOriginatedCall", &D::decodeHomeLocationInformation, "<homeLocationInformation/>", "", {"wa30", "wa31"}},
  {"no IMEI nor ESN", "mobileOriginatedCall", &D::decodeEquipmentIdentifier, "<equipmentIdentifier/>", "", {"wa30"}},
  {"IMEI and ESN", "mobileOriginatedCall", &D::decodeEquipmentIdentifier, "<equipmentIdentifier><imei>12</imei><esn>31</esn></equipmentIdentifier>", "", {"wa31"}},
  {"empty call type group", "mobileOriginatedCall", &D::decodeCallTypeGroup, "<callTypeGroup/>", "", {"se30", "se31", "se32"}},
  {"fnur without text is 0", "mobileOriginatedCall", &D::decodeBasicService, "<basicService><serviceCode><teleServiceCode>31 31</teleServiceCode></serviceCode><fnur/></basicService>", "fnur", {"wa20"}},
  {"tele service 13", "mobileOriginatedCall", &D::decodeBasicService, "<basicService><serviceCode><teleServiceCode>31 33</teleServiceCode></serviceCode></basicService>", "serviceCode/teleServiceCode", {"se20"}},
  {"empty charge detail", "mobileOriginatedCall", &D::decodeChargeDetailListOfItem, "<chargeDetailList><ChargeDetail/></chargeDetailList>", "ChargeDetail", {"wa32", "se39"}},
  {"negative charge", "mobileOriginatedCall", &D::decodeChargeDetailListOfItem, "<chargeDetailList><ChargeDetail><chargeType>30 30</chargeType><charge>-5</charge></ChargeDetail></chargeDetailList>", "ChargeDetail/charge", {"se20"}},
  {"charge information without item", "mobileOriginatedCall", &D::decodeChargeInformation, "<ChargeInformation><chargeDetailList/></ChargeInformation>", "", {"se30"}},
  {"exchange rate 150 in CAMEL", "mobileOriginatedCall", &D::decodeCamelServiceUsed, "<camelServiceUsed><exchangeRateCode>150</exchangeRateCode></camelServiceUsed>", "exchangeRateCode", {"fe20"}},
  {"CAMEL service used", "mobileOriginatedCall", &D::decodeCamelServiceUsed, "<camelServiceUsed><camelServiceKey>1</camelServiceKey></camelServiceUsed>", "", {"wa33"}},
  {"empty basic service used", "mobileOriginatedCall", &D::decodeBasicServiceUsed, "<BasicServiceUsed/>", "", {"se30", "se32"}},
  {"GPRS destination without NI", "gprsCall", &D::decodeGprsDestination, "<gprsDestination><accessPointNameOI>41</accessPointNameOI></gprsDestination>", "", {"se30"}},
  {"empty MO basic call information", "mobileOriginatedCall", &D::decodeMoBasicCallInformation, "<basicCallInformation/>", "", {"se30", "se31", "se32"}},
  {"empty duration counts as present", "mobileOriginatedCall", &D::decodeMoBasicCallInformation, "<basicCallInformation><totalCallEventDuration/></basicCallInformation>", "", {"se30", "se31"}},
  {"MTC has no supplementary service code", "mobileTerminatedCall", &D::decodeMobileTerminatedCall, "<mobileTerminatedCall><supplServiceCode>46 46</supplServiceCode></mobileTerminatedCall>", "", {"se30", "se31", "se32"}},
  {"supplementary code FF in MOC", "mobileOriginatedCall", &D::decodeMobileOriginatedCall, "<mobileOriginatedCall><supplServiceCode>46 46</supplServiceCode></mobileOriginatedCall>", "supplServiceCode", {"se22"}},
  {"SSE with only a RAP sequence", "supplServiceEvent", &D::decodeSupplServiceEvent, "<supplServiceEvent><rapFileSequenceNumber>31</rapFileSequenceNumber></supplServiceEvent>", "", {"se30", "se33", "se36"}},
  {"action 7 with FF", "supplServiceEvent", &D::decodeSupplServiceUsed, "<supplServiceUsed><supplServiceCode>46 46</supplServiceCode><supplServiceActionCode>7</supplServiceActionCode></supplServiceUsed>", "supplServiceActionCode", {"se22"}},
  {"SCU with only basic information", "serviceCentreUsage", &D::decodeServiceCentreUsage, "<serviceCentreUsage><basicInformation/></serviceCentreUsage>", "", {"se34", "se35", "se36", "wa37"}},
  {"GSM subscriber without IMSI", "serviceCentreUsage", &D::decodeGsmChargeableSubscriber, "<gsmChargeableSubscriber><msisdn>12</msisdn></gsmChargeableSubscriber>", "", {"se30"}},
  {"SCU subscriber GSM and MIN", "serviceCentreUsage", &D::decodeScuChargeableSubscriber, "<chargeableSubscriber><gsmChargeableSubscriber><imsi>12</imsi></gsmChargeableSubscriber><minChargeableSubscriber><min>31</min></minChargeableSubscriber></chargeableSubscriber>", "", {"se31"}},
  {"empty SCU charge type", "serviceCentreUsage", &D::decodeScuChargeType, "<scuChargeType/>", "", {"se30", "se31", "se33", "wa34"}},
  {"empty SCU time stamps", "serviceCentreUsage", &D::decodeScuTimeStamps, "<scuTimeStamps/>", "", {"se30", "se31", "se32"}},
  {"GPRS call with equipment only", "gprsCall", &D::decodeGprsCall, "<gprsCall><equipmentIdentifier><imei>12</imei></equipmentIdentifier></gprsCall>", "", {"se31", "se32", "se34"}},
  {"empty GPRS basic call information", "gprsCall", &D::decodeGprsBasicCallInformation, "<gprsBasicCallInformation/>", "", {"se30", "se32", "se33", "se34", "se35"}},
  {"empty recording entity list", "gprsCall", &D::decodeRecEntityCodeList, "<recEntity/>", "", {"se31"}},
  {"empty GPRS service used", "gprsCall", &D::decodeGprsServiceUsed, "<gprsServiceUsed/>", "", {"se33", "se34", "se32"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, CallGroups, ::testing::ValuesIn(kGroupCases));

// Charges, taxes, discounts and CAMEL fees of one charge information go to
// the totals of their side; the row shows the event's type-00 charges.
TEST(ChargeTotals, FeedTheAuditTotalsAndTheRow) {
  // Every amount here differs, so a wrong sum shows which part went astray: charges of 100, 50 and
  // -5, a fee of 7, tax of 30 and 0, and a discount of 4.
  DecoderFixture f;
  // hex() writes a character text as the octets the decoder expects, while the amounts stand as
  // plain decimal numbers. The event has exactly two children, the charge list and the CAMEL
  // block, which the calls below pick as first and last child.
  Element* event = f.load(
      "<mobileOriginatedCall><chargeInformationList><ChargeInformation>"
      "<chargedItem>" +
      hex("A") +
      "</chargedItem><chargeDetailList>"
      "<ChargeDetail><chargeType>" +
      hex("00") +
      "</chargeType><charge>100</charge></ChargeDetail>"
      "<ChargeDetail><chargeType>" +
      hex("01") +
      "</chargeType><charge>50</charge></ChargeDetail>"
      "<ChargeDetail><chargeType>" +
      hex("00") +
      "</chargeType><charge>-5</charge></ChargeDetail>"
      "</chargeDetailList><taxInformation><TaxInformation><taxCode>1</taxCode><taxValue>30</"
      "taxValue>"
      "</TaxInformation><TaxInformation><taxCode>1</taxCode><taxValue>0</taxValue></TaxInformation>"
      "</taxInformation><discountInformation><discountCode>1</discountCode><discount>4</discount>"
      "</discountInformation></ChargeInformation></chargeInformationList>"
      "<camelServiceUsed><camelInvocationFee>7</camelInvocationFee></camelServiceUsed>"
      "</mobileOriginatedCall>");
  // The shared state keeps only a pointer to this row, so the row has to live until the last check
  // that reads through it.
  CedRow row;
  f.rs.gCEDRow = &row;
  // The two calls below receive only a child element; the event they belong to is given to the
  // decoder here, before the first of them.
  f.rs.gBaseElement = event;
  f.decoder->decodeChargeInformationList(0, 0, 0, event->FirstChildElement());
  // This call comes second and adds its fee to the audit totals that the charge list has already
  // filled.
  f.decoder->decodeCamelServiceUsed(0, 0, 1, event->LastChildElement());
  const AuditTotals& t = f.decoder->audit;
  // The detail of -5 is not taken off: 100 + 7 gives 107, where a plain sum would give 102.
  EXPECT_EQ(t.getTotalCharge("00", "gTotalCharges"), 107);  // 100 and the CAMEL fee
  // The CAMEL fee counts under type 01 as well as under type 00: 50 + 7 = 57.
  EXPECT_EQ(t.getTotalCharge("01", "gTotalCharges"), 57);
  EXPECT_EQ(t.getTotalCharge("00", "gTotalChargeRefund"), 0);  // the fee is no refund
  // The second tax entry has the same code and a value of 0, and leaves the sum at 30.
  EXPECT_EQ(t.gTotalTax, 30);
  EXPECT_EQ(t.gTotalDiscountValue, 4);
  // The row takes neither the fee nor the negative charge: it shows 100, not the 107 of the audit
  // totals and not 95.
  EXPECT_STREQ(f.rs.gCEDRow->Attribute("charge"), "100");
  EXPECT_STREQ(f.rs.gCEDRow->Attribute("chargeType"), "00");
  // The item was loaded as an octet in hexadecimal; the row holds the decoded character.
  EXPECT_STREQ(f.rs.gCEDRow->Attribute("chargedItem"), "A");
}

// The row's type-00 charges are summed whole where they pass 64 bits; the
// audit totals then cannot be recalculated, and say so.
TEST(ChargeTotals, TheRowChargePastSixtyFourBits) {
  struct Case {
    // Charges and result are texts because 2^65 and its sum fit no 64-bit integer.
    const char *first, *second, *row;
    bool beyond;  // the sums pass 64 bits
  };
  // The first case passes the limit only by adding, the second already with its first charge. The
  // third stays exactly on the largest signed 64-bit value, which must not count as overflow.
  const Case cases[] = {
      {"9223372036854775807", "1", "9223372036854775808", true},     // 2^63 - 1 and 1
      {"36893488147419103232", "10", "36893488147419103242", true},  // 2^65 and 10
      {"9223372036854775807", "-3", "9223372036854775807", false},   // -3 is not summed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // A new fixture for each case keeps the sums and the overflow state of one case out of the
    // next.
    DecoderFixture f;
    // Both details have type 00, since that is the type the row sums.
    auto detail = [](const char* charge) {
      return "<ChargeDetail><chargeType>" + hex("00") + "</chargeType><charge>" + charge +
             "</charge></ChargeDetail>";
    };
    Element* event = f.load(
        "<mobileOriginatedCall><chargeInformationList><ChargeInformation>"
        "<chargedItem>" +
        hex("A") + "</chargedItem><chargeDetailList>" + detail(c.first) + detail(c.second) +
        "</chargeDetailList></ChargeInformation></chargeInformationList>"
        "</mobileOriginatedCall>");
    CedRow row;
    f.rs.gCEDRow = &row;
    f.rs.gBaseElement = event;
    f.decoder->decodeChargeInformationList(0, 0, 0, event->FirstChildElement());
    // Compared as text, so every digit counts: 2^65 + 10 must end in 242, which a floating-point
    // sum would lose.
    EXPECT_STREQ(row.Attribute("charge"), c.row);
    // The row has its full sum in all three cases; only the audit totals report that they cannot
    // hold it.
    EXPECT_EQ(f.decoder->audit.overflowed(), c.beyond);
  }
}

// Mind the argument order: setTotalCharge takes item, type and amount, while getTotalCharge takes
// the type and the name of the table.
TEST(ChargeTotals, RefundSideAndUnknownItems) {
  AuditTotals t;
  t.setTotalCharge("Z", "00", 10);  // no such item
  t.setTotalCharge("A", "99", 10);  // no such type
  t.setTotalCharge("A", "00", 0);   // nothing to add
  // None of the three calls above leaves an amount: an unknown item or type is passed over without
  // an error.
  EXPECT_EQ(t.getTotalCharge("00", "gTotalCharges"), 0);
  // From here on the same setters feed the refund side, so the indicator has to be set before the
  // amounts it applies to.
  t.gChargeRefundIndic = true;
  t.setTotalCharge("X", "00", 25);
  t.setTotalTax(30);
  t.setTotalDiscount(-1);
  EXPECT_EQ(t.getTotalCharge("00", "gTotalChargeRefund"), 25);
  // An amount goes to one side only: the 25 stands in the refund total and leaves the type-00
  // charge total at 0. The tax of 30 below behaves the same way.
  EXPECT_EQ(t.gTotalChargeType00, 0);
  EXPECT_EQ(t.gTotalTaxRefund, 30);
  EXPECT_EQ(t.gTotalTax, 0);
  // An unknown table name answers 0, even though type 00 holds 25 on the refund side at this
  // point.
  EXPECT_EQ(t.getTotalCharge("00", "another table"), 0);
}

// Amounts without a currency keep a slot of their own: the currency met
// next does not take them over, and a longer text is a currency of its own.
TEST(ChargeTotals, EveryCurrencyTextHasItsOwnSlot) {
  // The arguments of the setter below are currency, advised charge and commission. If the empty
  // text and EUR shared a slot, it would hold 40 + 250 = 290.
  AuditTotals t;
  t.setTotalAdvisedChargeValues("", 40, 4);
  t.setTotalAdvisedChargeValues("EUR", 250, 10);
  t.setTotalAdvisedChargeValues("EURO", 7, 0);
  // The lookup answers an optional index into the total arrays, which is empty when no slot is
  // left. Three of the ten slots are taken here, so USD still gets one.
  const auto empty = t.getCurrencyIndex(""), eur = t.getCurrencyIndex("EUR"),
             euro = t.getCurrencyIndex("EURO"), usd = t.getCurrencyIndex("USD");
  // Stops the test before an empty optional is dereferenced below.
  ASSERT_TRUE(empty && eur && euro && usd);
  EXPECT_EQ(t.gTotalAdvisedCharge[*empty], 40);
  EXPECT_EQ(t.gTotalAdvisedCharge[*eur], 250);
  EXPECT_EQ(t.gTotalCommission[*eur], 10);
  EXPECT_EQ(t.gTotalAdvisedCharge[*euro], 7);
  // A currency no event carried answers a free slot, whose totals are 0.
  EXPECT_EQ(t.gTotalAdvisedCharge[*usd], 0);
  // Four different indices prove that no two texts share a slot; EURO is not cut down to EUR.
  EXPECT_EQ(std::set<int>({*empty, *eur, *euro, *usd}).size(), 4u);
}

// Slots are given out in the order the currencies arrive, so C0 to C9 take the indices 0 to 9 and
// C3 can be read at index 3.
TEST(ChargeTotals, AdvisedChargesBySlotOfTenCurrencies) {
  AuditTotals t;
  for (int i = 0; i < 10; ++i) t.setTotalAdvisedChargeValues("C" + std::to_string(i), 10, 1);
  // A known currency adds to its slot and takes no new one: 10 + 5 = 15 for the charge and 1 + 0 =
  // 1 for the commission.
  t.setTotalAdvisedChargeValues("C3", 5, 0);
  t.setTotalAdvisedChargeValues("C10", 99, 99);  // an eleventh currency has no slot
  EXPECT_EQ(t.gTotalAdvisedCharge[3], 15);
  EXPECT_EQ(t.gTotalCommission[3], 1);
  // A caller has to test the index before use, because a full table answers none for a new
  // currency.
  EXPECT_FALSE(t.getCurrencyIndex("C10").has_value());
  // Ten times 10 and the extra 5 make 105; the 99 of the eleventh currency would show here if it
  // had landed in any slot.
  long sum = 0;
  for (long v : t.gTotalAdvisedCharge) sum += v;
  EXPECT_EQ(sum, 105);
}

// Both charge details are alike, each with 50 units, the size of the incoming volume. The
// different outcome can therefore come only from their order.
TEST(ChargeTotals, ChargeableUnitsSeeTheDataVolumesOnce) {
  DecoderFixture f;
  Element* event = f.load(
      "<gprsCall><gprsServiceUsed><dataVolumeIncoming>50</dataVolumeIncoming>"
      "<dataVolumeOutgoing>200</dataVolumeOutgoing><chargeInformationList><ChargeInformation>"
      "<chargedItem>" +
      hex("W") +
      "</chargedItem><chargeDetailList>"
      "<ChargeDetail><chargeType>" +
      hex("00") +
      "</chargeType><charge>1</charge>"
      "<chargeableUnits>50</chargeableUnits></ChargeDetail>"
      "<ChargeDetail><chargeType>" +
      hex("00") +
      "</chargeType><charge>1</charge>"
      "<chargeableUnits>50</chargeableUnits></ChargeDetail>"
      "</chargeDetailList></ChargeInformation></chargeInformationList></gprsServiceUsed></"
      "gprsCall>");
  f.rs.gBaseElement = event;
  // One call decodes the volumes and the charge details nested beside them, so the units are
  // checked against volumes from the same element.
  f.decoder->decodeGprsServiceUsed(0, 0, 0, event->FirstChildElement());
  Element* list =
      at(event, "gprsServiceUsed/chargeInformationList/ChargeInformation/chargeDetailList");
  Element* first = list->FirstChildElement();
  EXPECT_TRUE(flagsOf(at(first, "chargeableUnits")).empty());
  // The whole set is compared: the repeated 50 units earn fe103 and no other flag.
  EXPECT_EQ(flagsOf(at(first->NextSiblingElement(), "chargeableUnits")),
            std::set<std::string>{"fe103"});
}

// Leaves decoded as their type in the module says: plain octet strings as
// hexadecimal text (octets 0x00 and 0xFF kept), address digits as BCD digits,
// a text the XML cannot carry as its octets' hexadecimal text marked "hex".
// A validate run keeps the text and reaches the same flags from it.
struct LeafCase {
  // Named in the failure trace, since the cases share one test body.
  const char* label;
  // Name of the event element the group is placed in before decoding.
  const char* event;
  GroupDecoder decoder;
  const char* xml;
  // Leads from the group element, not from the event, to the leaf.
  const char* path;
  // Expected text after the decode and again after the validate run.
  const char* text;
  // True where the leaf must be marked because its text is the hexadecimal form of octets that XML
  // cannot hold.
  bool hex;
  // The complete set for the leaf, so an extra flag fails the case as well as a missing one.
  std::set<std::string> flags;
};

// Three kinds of leaf differ here. Octet strings only lose their blanks: "07 68 00 EC" becomes
// 076800EC. Digits also lose a closing filler: "31 66 45 79 44 5F" becomes 31664579445. Texts
// become characters, so "73 69 70" reads sip, but with a control octet 01 behind it the whole
// value stays as 73697001 and is marked.
TEST(CallGroups, LeavesFollowTheirModuleTypes) {
  // clang-format off
  const LeafCase cases[] = {
    {"call reference with zeros", "mobileOriginatedCall", &D::decodeNetworkLocation, "<networkLocation><recEntityCode>1</recEntityCode><callReference>07 68 00 EC</callReference></networkLocation>", "callReference", "076800EC", false, {}},
    {"call reference led by a zero", "mobileOriginatedCall", &D::decodeNetworkLocation, "<networkLocation><recEntityCode>1</recEntityCode><callReference>00 F2 A1 57 9B 00</callReference></networkLocation>", "callReference", "00F2A1579B00", false, {}},
    {"bit rate of the character 3", "mobileOriginatedCall", &D::decodeBasicService, "<basicService><guaranteedBitRate>33</guaranteedBitRate></basicService>", "guaranteedBitRate", "33", false, {}},
    {"bit rate octet 01", "mobileOriginatedCall", &D::decodeBasicService, "<basicService><guaranteedBitRate>01</guaranteedBitRate></basicService>", "guaranteedBitRate", "01", false, {"se20"}},
    {"bit rate octet FF", "mobileOriginatedCall", &D::decodeBasicService, "<basicService><maximumBitRate>FF</maximumBitRate></basicService>", "maximumBitRate", "FF", false, {"se20"}},
    {"CAMEL service data", "mobileOriginatedCall", &D::decodeCamelServiceUsed, "<camelServiceUsed><camelServiceKey>1</camelServiceKey><cseInformation>00 FF 41</cseInformation></camelServiceUsed>", "cseInformation", "00FF41", false, {}},
    {"non-charged party number", "mobileSession", &D::decodeNonChargedParty, "<nonChargedParty><nonChargedPartyNumber>31 66 45 79 44 5F</nonChargedPartyNumber></nonChargedParty>", "nonChargedPartyNumber", "31664579445", false, {}},
    {"requested number", "mobileSession", &D::decodeRequestedDestination, "<requestedDestination><requestedNumber>30 00 01 95</requestedNumber></requestedDestination>", "requestedNumber", "30000195", false, {}},
    {"requested user with a control octet", "mobileSession", &D::decodeRequestedDestination, "<requestedDestination><requestedPublicUserId>73 69 70 01</requestedPublicUserId></requestedDestination>", "requestedPublicUserId", "73697001", true, {}},
    {"requested user", "mobileSession", &D::decodeRequestedDestination, "<requestedDestination><requestedPublicUserId>73 69 70</requestedPublicUserId></requestedDestination>", "requestedPublicUserId", "sip", false, {}},
  };
  // clang-format on
  for (const LeafCase& c : cases) {
    SCOPED_TRACE(c.label);
    DecoderFixture f;
    Element* group = f.loadInEvent(c.event, c.xml);
    ASSERT_NE(group, nullptr);
    // Both runs work on the same tree, so the second one meets the text the first one wrote, such
    // as 00FF41, and no longer the spaced octets of the case.
    for (int run = 0; run < 2; ++run) {  // the decode, then a validate run
      f.rs.gToFormat = run == 0;
      ((*f.decoder).*(c.decoder))(0, 0, 0, group);
      // Looked up after each run, so the checks see the leaf as that run left it.
      Element* leaf = at(group, c.path);
      ASSERT_NE(leaf, nullptr);
      EXPECT_STREQ(leaf->GetText(), c.text);
      // Attribute with a second argument answers null unless the value is exactly "Y", so this
      // tests the mark and its value together.
      EXPECT_EQ(leaf->Attribute("hex", "Y") != nullptr, c.hex);
      // Equal flags in both rounds show that validating again neither adds a flag nor drops one:
      // octet 01 as a bit rate keeps its se20.
      EXPECT_EQ(flagsOf(leaf), c.flags);
    }
  }
}

}  // namespace
}  // namespace qv::codec::test
