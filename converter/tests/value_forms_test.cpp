// Values that releases hold in different forms: call references as octets
// or INTEGERs, tax rates with 2 or 5 decimal places; and the families that
// convert them, release x case, with what they leave out counted.
#include "converter/value_forms.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "codec/core/split_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/drivers.hpp"
#include "converter/families.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

// Adds up the counts under every key of valuesLeftOut, so the tests check how many values were
// reported and not under which name. A rounded value counts like a dropped one: 1750500 becoming
// 1751 is expected to give 1.
long countLeftOut(const ConvertState& state) {
  long counted = 0;
  for (const auto& [what, count] : state.valuesLeftOut) counted += count;
  return counted;
}

// The octets are hexadecimal digits in pairs, in either case, read with the most significant octet
// first: 0001869F is 1 x 65536 + 34463 = 99999. Text that holds no number gives nullopt and not 0,
// which keeps an empty reference apart from the real value 00.
TEST(ValueForms, OctetsAndTheNumbersTheyHold) {
  const struct {
    const char* octets;
    std::optional<std::string> number;
  } cases[] = {
      {"12345678", "305419896"},
      {"00", "0"},
      {"ff", "255"},
      {"0001869F", "99999"},
      {"7FFFFFFFFFFFFFFF", "9223372036854775807"},
      {"007FFFFFFFFFFFFFFF", "9223372036854775807"},  // leading zero octets hold nothing
      {"8000000000000000", std::nullopt},             // beyond the signed 64-bit INTEGER
      {"FFFFFFFFFFFFFFFFFF", std::nullopt},
      {"123", std::nullopt},  // half an octet
      {"", std::nullopt},
      {"0G", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(octetsAsNumber(c.octets), c.number) << c.octets;
}

// The digits come back in upper case and in whole octets, so 256 needs two and gives 0100. This is
// not the exact inverse of octetsAsNumber: leading zero octets do not return, and numbers from
// 2^63 to 2^64 - 1 have octets here although octetsAsNumber refuses those octets.
TEST(ValueForms, NumbersAndTheFewestOctetsThatHoldThem) {
  const struct {
    const char* number;
    std::optional<std::string> octets;
  } cases[] = {
      {"305419896", "12345678"},
      {"0", "00"},
      {"255", "FF"},
      {"256", "0100"},
      {"+5", "05"},
      {"18446744073709551615", "FFFFFFFFFFFFFFFF"},
      {"18446744073709551616", std::nullopt},  // more than 8 octets
      {"-1", std::nullopt},                    // no octets of a call reference are negative
      {"", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(numberAsOctets(c.number), c.octets) << c.number;
}

// Going from 2 to 5 places appends three zeros. Going back divides by 1000 and rounds half up:
// 1750499 stays at 1750, 1750500 becomes 1751. Rounding may carry into a new digit, as 0999500 to
// 1000, but 9999500 would need the five digits 10000 and is TooLarge.
TEST(ValueForms, TaxRatesBetweenTwoAndFiveDecimalPlaces) {
  // A scale is the full number of digits and how many of them are decimals, so 1750 in k2 means
  // 17.50. The width must match exactly: 175 is too short for k2 and 175000 too short for k5, and
  // both are NoRate.
  constexpr RateScale k2{4, 2};
  constexpr RateScale k5{7, 5};
  const struct {
    const char* rate;
    RateScale from, to;
    Rescaled::Outcome outcome;
    const char* rescaled;
  } cases[] = {
      {"1750", k2, k5, Rescaled::Exact, "1750000"},
      {"0000", k2, k5, Rescaled::Exact, "0000000"},
      {"9999", k2, k5, Rescaled::Exact, "9999000"},
      {"1750000", k5, k2, Rescaled::Exact, "1750"},
      {"1750499", k5, k2, Rescaled::Rounded, "1750"},
      {"1750500", k5, k2, Rescaled::Rounded, "1751"},
      {"0999500", k5, k2, Rescaled::Rounded, "1000"},
      {"9999499", k5, k2, Rescaled::Rounded, "9999"},
      {"9999500", k5, k2, Rescaled::TooLarge, ""},
      {"175", k2, k5, Rescaled::NoRate, ""},
      {"17.50", k2, k5, Rescaled::NoRate, ""},
      {"175000", k5, k2, Rescaled::NoRate, ""},
  };
  for (const auto& c : cases) {
    const Rescaled rescaled = rescaleTaxRate(c.rate, c.from, c.to);
    EXPECT_EQ(rescaled.outcome, c.outcome) << c.rate;
    // The text is checked for the refused outcomes too: TooLarge and NoRate must leave it empty,
    // so that no half-converted rate can be taken for a result.
    EXPECT_EQ(rescaled.rate, c.rescaled) << c.rate;
  }
}

// ---- the families ---------------------------------------------------------

struct FamilyCase {
  // The release codes as findServedPair takes them; the two together choose the converters that a
  // case runs.
  const char* from;
  const char* to;
  // A small number such as 1 for 301 or 11 for 311. The tax test also uses it to pick the element
  // name, with 10 as the dividing line.
  int sourceRelease;   // as the header names it
  // Both suites place this as the text of the single element under test, taxRate or callReference.
  // For a call reference an empty string means that the source has no such element at all.
  const char* source;  // children of the root
  // The text wanted in the target, or nullptr when the element must be absent there. An absent
  // element may go with a leftOut of 0 or 1, depending on whether the source had a value to lose.
  const char* expected;
  long leftOut;
};

// GoogleTest finds this by argument-dependent lookup when it names the parameter of a failed case,
// so it has to stay in the namespace of FamilyCase. Without it the struct would be printed as raw
// bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) {
  *os << c.from << " to " << c.to << ": " << c.source;
}

// The accounting of the document part: 3.01 gives its tax rates 2 decimal
// places, 3.02, 3.03 and 3.11 give them 5.
const FamilyCase kTaxRates[] = {
    {"301", "311", 1, "1750", "1750000", 0},
    {"301", "312", 1, "0700", "0700000", 0},
    {"302", "311", 2, "1750000", "1750000", 0},
    {"303", "312", 3, "0000000", "0000000", 0},
    {"301", "311", 1, "175", "175", 0},  // no rate of the 3.01 width: for the encoder to judge
    {"311", "301", 11, "1750000", "1750", 0},
    {"312", "301", 12, "1750500", "1751", 1},   // rounded, and said so
    {"311", "301", 11, "9999600", nullptr, 1},  // 100.00% has no 3.01 form: left out, said so
    {"311", "302", 11, "1750000", "1750000", 0},
    {"312", "303", 12, "0123456", "0123456", 0},
};

// An empty fixture that gives the table-driven tests their GetParam. Each row of kTaxRates becomes
// one test.
class TaxRates : public ::testing::TestWithParam<FamilyCase> {};

// Runs the document part through convertTAP as a whole, so a case covers the choice of the
// converter by release pair as well as the rescaling of the rate.
TEST_P(TaxRates, TakeTheTargetsDecimalPlaces) {
  const FamilyCase& c = GetParam();
  const ServedPair* pair = findServedPair("TAP", c.from, c.to);
  // An ASSERT and not an EXPECT, because the pair is dereferenced below.
  ASSERT_NE(pair, nullptr);
  // The member of the taxation list is called TaxRateDefinition in the sources below release 10
  // and Taxation in the others. The rate itself sits at the same place inside both.
  const std::string taxation =
      std::string("<taxation><") + (c.sourceRelease < 10 ? "TaxRateDefinition" : "Taxation") +
      "><taxCode>1</taxCode><taxRate>" + c.source + "</taxRate></" +
      (c.sourceRelease < 10 ? "TaxRateDefinition" : "Taxation") + "></taxation>";
  // The header has to state the source release, since this test leaves the release fields of the
  // state alone and hands convertTAP nothing but the pair and this document.
  auto source = parseXml(std::string("<DataInterChange><transferBatch><batchControlInfo>"
                                     "<releaseVersionNumber>") +
                         std::to_string(c.sourceRelease) +
                         "</releaseVersionNumber></batchControlInfo><accountingInfo>" + taxation +
                         "</accountingInfo></transferBatch></DataInterChange>");
  auto target = std::make_unique<XMLDocument>();
  ConvertState state;
  ASSERT_TRUE(convertTAP(*pair, *source, *target, state));
  // The last step asks for the first child without a name, because the member may be called
  // differently in the target than in the source.
  const XMLElement* member = target->RootElement()
                                 ->FirstChildElement("transferBatch")
                                 ->FirstChildElement("accountingInfo")
                                 ->FirstChildElement("taxation")
                                 ->FirstChildElement();
  // Required even where the rate is left out: losing the rate must not take the whole tax entry
  // with it.
  ASSERT_NE(member, nullptr);
  const XMLElement* rate = member->FirstChildElement("taxRate");
  if (c.expected) {
    ASSERT_NE(rate, nullptr);
    EXPECT_STREQ(rate->GetText(), c.expected);
  } else {
    EXPECT_EQ(rate, nullptr);
  }
  EXPECT_EQ(countLeftOut(state), c.leftOut);
}

// The suffix is the index of the row, so case0 is the first row of kTaxRates. A row inserted in
// the middle renumbers those after it, which matters to test filters.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, TaxRates, ::testing::ValuesIn(kTaxRates),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A rate the decoder could only write as hexadecimal holds no digits, even
// where its text looks like some: carried as it stands, with its mark.
TEST(TaxRates, WrittenAsHexadecimalAreCarriedWithTheirMark) {
  const ServedPair* pair = findServedPair("TAP", "301", "311");
  ASSERT_NE(pair, nullptr);
  auto source = parseXml(
      "<DataInterChange><transferBatch><batchControlInfo><releaseVersionNumber>1"
      "</releaseVersionNumber></batchControlInfo><accountingInfo><taxation><TaxRateDefinition>"
      R"(<taxRate hex="Y">1750</taxRate></TaxRateDefinition></taxation></accountingInfo>)"
      "</transferBatch></DataInterChange>");
  auto target = std::make_unique<XMLDocument>();
  ConvertState state;
  ASSERT_TRUE(convertTAP(*pair, *source, *target, state));
  // The nullptr step matches the list member under whatever name the target gives it.
  const XMLElement* rate = descendant(
      target->RootElement(), {"transferBatch", "accountingInfo", "taxation", nullptr, "taxRate"});
  ASSERT_NE(rate, nullptr);
  // Still four digits: the same text without the mark becomes 1750000 in the first row of
  // kTaxRates.
  EXPECT_STREQ(rate->GetText(), "1750");
  EXPECT_STREQ(rate->Attribute("hex"), "Y");
}

// A network location's call reference: an INTEGER in 3.01, octets in 3.02,
// 3.03 and 3.11.
const FamilyCase kCallReferences[] = {
    {"311", "301", 11, "12345678", "305419896", 0},
    {"312", "301", 12, "00", "0", 0},
    {"311", "301", 11, "8000000000000000", nullptr, 1},
    {"311", "301", 11, "", nullptr, 0},  // none in the source: none in the target, never 0
    {"311", "302", 11, "12345678", "12345678", 0},
    {"312", "303", 12, "", nullptr, 0},
    {"301", "311", 1, "305419896", "12345678", 0},
    {"301", "312", 1, "0", "00", 0},
    {"301", "311", 1, "-5", nullptr, 1},
    {"302", "311", 2, "0A", "0A", 0},
    {"303", "312", 3, "", nullptr, 0},
};

// The same arrangement as TaxRates, for a value that stands in the call events and not in the
// document part.
class CallReferences : public ::testing::TestWithParam<FamilyCase> {};

// Walks a small call event tree with the split file converter of the pair directly, without files
// or convertCEDSplitFiles.
TEST_P(CallReferences, TakeTheTargetsType) {
  const FamilyCase& c = GetParam();
  const ServedPair* pair = findServedPair("TAP", c.from, c.to);
  ASSERT_NE(pair, nullptr);
  const Table* split = findConverter(pair->splitFileConverter);
  ASSERT_NE(split, nullptr);
  // An empty source yields no element, not an empty one. Nothing is then lost, so those rows
  // expect a count of 0, while -5 is a value without octets and expects 1.
  const std::string reference =
      *c.source ? std::string("<callReference>") + c.source + "</callReference>" : "";
  auto source = parseXml(
      "<callEventDetails><mobileTerminatedCall><locationInformation><networkLocation>"
      "<recEntityCode>3</recEntityCode>" +
      reference +
      "<cellId>9</cellId></networkLocation></locationInformation></mobileTerminatedCall>"
      "</callEventDetails>");
  ConvertState state;
  // The test sets these fields by hand because the drivers are bypassed: convertCEDSplitFiles
  // would reset gCEDCount and convertTAP would set gReleaseVersionNo.
  state.gCEDCount = 0;
  state.gReleaseVersionNo = pair->releaseNumber;
  state.gTapReleaseVersionNo = c.sourceRelease;
  auto target = parseXml("<callEventDetails/>");
  convertElement(*split, *source->RootElement(), *target->RootElement(), state);
  const std::string converted =
      c.expected ? std::string("<callReference>") + c.expected + "</callReference>" : "";
  // The neighbours on both sides are part of the searched text, so the reference must stand
  // between them in that order. When it is left out they must touch, which rules out an empty
  // callReference element.
  EXPECT_NE(compactChildren(*target->RootElement())
                .find("<networkLocation><recEntityCode>3</recEntityCode>" + converted +
                      "<cellId>9</cellId></networkLocation>"),
            std::string::npos)
      << compactChildren(*target->RootElement());
  EXPECT_EQ(countLeftOut(state), c.leftOut);
}

INSTANTIATE_TEST_SUITE_P(ReleasePairs, CallReferences, ::testing::ValuesIn(kCallReferences),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// 3.10's charging characteristics have no place in 3.11 or 3.12: left out,
// and counted where they stood.
TEST(ChargingCharacteristics, AreLeftOutGoingUpAndCounted) {
  // Two calls, so that the count has something to add up. The second subscriber holds nothing but
  // the characteristics, the first also an address.
  auto source = parseXml(
      "<callEventDetails>"
      "<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber><pdpAddress>1</pdpAddress>"
      "<chargingCharacteristics>0a</chargingCharacteristics></gprsChargeableSubscriber>"
      "</gprsBasicCallInformation></gprsCall>"
      "<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber>"
      "<chargingCharacteristics>0b</chargingCharacteristics></gprsChargeableSubscriber>"
      "</gprsBasicCallInformation></gprsCall></callEventDetails>");
  ConvertState state;
  state.gCEDCount = 0;
  // Switched on before the walk, as the test reads elementsLeftOut afterwards.
  state.tellsUnconverted = true;
  auto target = parseXml("<callEventDetails/>");
  convertElement(convertCEDSplitFile_10_11, *source->RootElement(), *target->RootElement(), state);
  EXPECT_EQ(compactChildren(*target->RootElement()).find("chargingCharacteristics"),
            std::string::npos);
  // The key is the parent's name with the element's name, and both finds fall under one key with
  // the count 2.
  const ElementsLeftOut expected{{{"gprsChargeableSubscriber", "chargingCharacteristics"}, 2}};
  EXPECT_EQ(state.elementsLeftOut, expected);
}

// The cases separate three situations: totals stated directly or deeper in a list, an audit
// element without totals, which is reported as none, and no audit element, which prints nothing.
// The chargeType beside a nested total is not repeated in the line.
TEST(AuditTotals, TheRunSaysTheyAreRecalculatedAndWhatTheSourceStated) {
  const struct {
    const char* audit;
    const char* line;
  } cases[] = {
      {"<auditControlInfo><totalCharge>2300</totalCharge><totalTaxValue>10</totalTaxValue>"
       "</auditControlInfo>",
       "The audit totals of F are recalculated from its call events when it is encoded; the "
       "source stated totalCharge 2300, totalTaxValue 10.\n"},
      {"<auditControlInfo><totalChargeValueList><TotalChargeValue><chargeType>00</chargeType>"
       "<totalCharge>5</totalCharge></TotalChargeValue></totalChargeValueList></auditControlInfo>",
       "The audit totals of F are recalculated from its call events when it is encoded; the "
       "source stated totalCharge 5.\n"},
      {"<auditControlInfo/>",
       "The audit totals of F are recalculated from its call events when it is encoded; the "
       "source stated none.\n"},
      {"", ""},  // a notification has no totals
  };
  for (const auto& c : cases) {
    auto converted = parseXml(std::string("<DataInterChange><transferBatch>") + c.audit +
                              "</transferBatch></DataInterChange>");
    // The capture must start before the call, and GetCapturedStdout ends it, so each case compares
    // its own output only, including the line break.
    testing::internal::CaptureStdout();
    reportAuditRecalculated(*converted, "F");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
  }
}

}  // namespace
}  // namespace qv::conv::test
