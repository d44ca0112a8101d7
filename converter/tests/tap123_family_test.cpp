// The 3.01-3.03 and 3.11 family on decoded fixtures, for its release pairs:
// the document part, a GPRS call's charging id and texts beyond any width.
// Its call events are in the older families' table
// (older_call_events_test.cpp).
#include "converter/tap123_family.hpp"

#include <gtest/gtest.h>

#include "converter/convert_state.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/family_fixtures.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

// The document part is converted as for the first entry of a run.
constexpr long kFirstEntry = -1;

// ---- document part: up -----------------------------------------------------

const std::string kBody123 =
    R"(<batchControlInfo><sender>DEUD1</sender><fileCreationTimeStamp><localTimeStamp>020705</localTimeStamp></fileCreationTimeStamp>)"
    R"(<releaseVersionNumber>2</releaseVersionNumber><operatorSpecInformation>abc</operatorSpecInformation></batchControlInfo>)"
    R"(<accountingInfo><taxation><Taxation><taxCode>1</taxCode><taxType>01</taxType><chargeType>00</chargeType></Taxation></taxation>)"
    R"(<currencyConversion count="0"/></accountingInfo>)"
    R"(<networkInfo><recEntityInfo><RecEntityInformation><recEntityType>1</recEntityType>)"
    R"(<recEntityId><msisdn>4917</msisdn></recEntityId></RecEntityInformation></recEntityInfo><networkType>1</networkType></networkInfo>)"
    R"(<callEventDetails cedCount="9"/>)"
    R"(<auditControlInfo><totalChargeValueList><TotalChargeValue><chargeType>01</chargeType><totalCharge>1</totalCharge></TotalChargeValue>)"
    R"(<TotalChargeValue><chargeType>00</chargeType><totalCharge>1500</totalCharge><totalChargeRefund>20</totalChargeRefund></TotalChargeValue>)"
    R"(</totalChargeValueList><callEventDetailsCount>9</callEventDetailsCount><operatorSpecInformation>x</operatorSpecInformation></auditControlInfo>)";

// The operator specification texts become lists of one, as 3.11 holds them.
std::string body123Converted(const char* release) {
  // Only the release differs between the pairs; it replaces the 2 of the source. Of the two totals
  // the one with charge type 00 is taken, though it stands second: 1500 with its refund of 20,
  // while the 1 under type 01 is lost. The network type and the tax's charge type have no
  // counterpart, and the msisdn inside the recording entity's identifier becomes its plain text.
  // The event count is 42 and not the 9 of the source, because the audit's count is not copied
  // from the document.
  return std::string(
             R"(<batchControlInfo cond="M"><sender cond="M">DEUD1</sender><fileCreationTimeStamp cond="C"><localTimeStamp cond="C">020705</localTimeStamp></fileCreationTimeStamp>)") +
         R"(<releaseVersionNumber cond="M">)" + release +
         R"(</releaseVersionNumber><operatorSpecInformation repeat="Y" count="1"><OperatorSpecInformation>abc</OperatorSpecInformation></operatorSpecInformation></batchControlInfo>)"
         R"(<accountingInfo><taxation repeat="Y" count="1"><Taxation><taxCode cond="M">1</taxCode><taxType cond="M">01</taxType></Taxation></taxation>)"
         R"(<currencyConversionInfo repeat="Y" count="0"/></accountingInfo>)"
         R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="1"><RecEntityInformation><recEntityType cond="M">1</recEntityType>)"
         R"(<recEntityId cond="M">4917</recEntityId></RecEntityInformation></recEntityInfo></networkInfo>)"
         R"(<callEventDetails cedCount="9"/>)"
         R"(<auditControlInfo cond="M"><totalCharge cond="M">1500</totalCharge><totalChargeRefund>20</totalChargeRefund>)"
         R"(<callEventDetailsCount cond="M">42</callEventDetailsCount><operatorSpecInformation repeat="Y" count="1"><OperatorSpecInformation>x</OperatorSpecInformation></operatorSpecInformation></auditControlInfo>)";
}

// One fixture for the three upward pairs. They share the source body, so a difference in the
// result between them can only be the release number.
class Family123Up : public ::testing::TestWithParam<PairCase> {};

TEST_P(Family123Up, TransferBatch) {
  // The expected text is compared whole, so the order of the elements and the cond, repeat and
  // count attributes are part of the check, not just the values.
  EXPECT_EQ(
      convertDocument(GetParam(), kFirstEntry, "<transferBatch>" + kBody123 + "</transferBatch>"),
      R"(<transferBatch cond="M">)" + body123Converted(GetParam().release) + "</transferBatch>");
}

// The third value of a pair is the text expected in releaseVersionNumber: 302 to 312 must write
// 12, the other two 11. The suite covers these three pairs and not each source with each target.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family123Up,
                         ::testing::Values(PairCase{"301", "311", "11"},
                                           PairCase{"302", "312", "12"},
                                           PairCase{"303", "311", "11"}),
                         pairName);

// ---- document part: down ---------------------------------------------------

const std::string kBody311 =
    R"(<batchControlInfo><releaseVersionNumber>12</releaseVersionNumber><operatorSpecInformation count="2">)"
    R"(<OperatorSpecInformation>a</OperatorSpecInformation><OperatorSpecInformation>b</OperatorSpecInformation></operatorSpecInformation></batchControlInfo>)"
    R"(<accountingInfo><currencyConversionInfo><CurrencyConversion><exchangeRateCode>1</exchangeRateCode></CurrencyConversion></currencyConversionInfo></accountingInfo>)"
    R"(<networkInfo><recEntityInfo><RecEntityInformation><recEntityType>3</recEntityType><recEntityId>fe80::1</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>5</recEntityType><recEntityId>1</recEntityId></RecEntityInformation></recEntityInfo></networkInfo>)"
    R"(<auditControlInfo><earliestCallTimeStamp wa1="Y"><localTimeStamp>20050405</localTimeStamp><utcTimeOffset>+0100</utcTimeOffset></earliestCallTimeStamp>)"
    R"(<totalCharge>1500</totalCharge><totalChargeRefund>20</totalChargeRefund><totalTaxRefund>3</totalTaxRefund>)"
    R"(<totalAdvisedChargeValueList/><callEventDetailsCount>9</callEventDetailsCount>)"
    R"(<operatorSpecInformation><x>1</x></operatorSpecInformation></auditControlInfo>)";

// The operator specifications keep their first text (none when the first
// member is not one, and none for a list without members); the refund goes
// into the list of totals with the total.
std::string body311Converted(const char* release) {
  // The recording entity's type decides the shape of its identifier: type 3 with fe80::1 gives a
  // gsnaddress holding an iPTextV6Address, while type 5 leaves recEntityId empty. The network type
  // 0 and the list of totals are absent from the source and are added at the end of their parents,
  // so the totals stand after the event count. The tax refund, the list of advised charges and the
  // wa1 mark are not carried over.
  return std::string(R"(<batchControlInfo cond="M"><releaseVersionNumber cond="M">)") + release +
         R"(</releaseVersionNumber><operatorSpecInformation>a</operatorSpecInformation></batchControlInfo>)"
         R"(<accountingInfo><currencyConversion repeat="Y" count="1"><ExchangeRateDefinition><exchangeRateCode cond="M">1</exchangeRateCode></ExchangeRateDefinition></currencyConversion></accountingInfo>)"
         R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="2"><RecEntityDefinition><recEntityType cond="M">3</recEntityType>)"
         R"(<recEntityId cond="M"><gsnaddress cond="M"><iPTextV6Address>fe80::1</iPTextV6Address></gsnaddress></recEntityId></RecEntityDefinition>)"
         R"(<RecEntityDefinition><recEntityType cond="M">5</recEntityType><recEntityId cond="M"/></RecEntityDefinition></recEntityInfo>)"
         R"(<networkType cond="M">0</networkType></networkInfo>)"
         R"(<auditControlInfo cond="M"><earliestCallTimeStamp cond="C"><localTimeStamp cond="C">20050405</localTimeStamp><utcTimeOffset cond="M">+0100</utcTimeOffset></earliestCallTimeStamp>)"
         R"(<callEventDetailsCount cond="M">42</callEventDetailsCount>)"
         R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
         R"(<totalCharge cond="M">1500</totalCharge><totalChargeRefund cond="C">20</totalChargeRefund></TotalChargeValue></totalChargeValueList></auditControlInfo>)";
}

// The counterpart of Family123Up for the way down, with a body of its own: the downward rows build
// elements that the source does not have.
class Family123Down : public ::testing::TestWithParam<PairCase> {};

TEST_P(Family123Down, TransferBatch) {
  // The source says release 12 for each pair, so the release in the result has to come from the
  // pair and not from the document.
  EXPECT_EQ(
      convertDocument(GetParam(), kFirstEntry, "<transferBatch>" + kBody311 + "</transferBatch>"),
      R"(<transferBatch cond="M">)" + body311Converted(GetParam().release) + "</transferBatch>");
}

// The list of totals depends on the total: a refund of 5 without a totalCharge is dropped with it.
// The tables down to 3.10 differ, as they build the list for a refund alone. An operator
// specification without members likewise leaves no element behind, so the notification ends up
// empty.
TEST_P(Family123Down, ARefundAloneGivesNoListOfTotals) {
  EXPECT_EQ(
      convertDocument(
          GetParam(), kFirstEntry,
          "<notification><operatorSpecInformation/></notification><transferBatch><auditControlInfo>"
          "<totalChargeRefund>5</totalChargeRefund></auditControlInfo></transferBatch>"),
      R"(<notification cond="M"/><transferBatch cond="M"><auditControlInfo cond="M"/></transferBatch>)");
}

// 3.01-3.03 hold the discounts' total, not their refund.
TEST_P(Family123Down, ADiscountRefundHasNoPlace) {
  // Also shows that a discount total does not bring about a list of totals; the audit keeps the
  // one value that has a place.
  EXPECT_EQ(
      convertDocument(
          GetParam(), kFirstEntry,
          "<transferBatch><auditControlInfo><totalDiscountValue>4</totalDiscountValue>"
          "<totalDiscountRefund>2</totalDiscountRefund></auditControlInfo></transferBatch>"),
      R"(<transferBatch cond="M"><auditControlInfo cond="M"><totalDiscountValue>4</totalDiscountValue>)"
      R"(</auditControlInfo></transferBatch>)");
}

// These releases are written as a single digit, 1 to 3, where the way up writes 11 or 12. Both 301
// and 303 are reached from 311, so the target alone tells those two pairs apart.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family123Down,
                         ::testing::Values(PairCase{"311", "301", "1"}, PairCase{"312", "302", "2"},
                                           PairCase{"311", "303", "3"}),
                         pairName);

// ---- GPRS calls ------------------------------------------------------------

// A charging id of the 3.02 and 3.03 module holds octets, of 3.11 a number:
// the octets are the number, big-endian; 3.01's is a number already.
TEST(Family123_11, AChargingIdBecomesTheNumberOfItsOctets) {
  // The release is the number after 3.0 (2 for 3.02), in the form the state holds it.
  struct Case {
    int sourceRelease;
    const char* chargingId;
    const char* converted;
  };
  // Worked through, 0001869F is 1 * 65536 + 134 * 256 + 159 = 99999. FFFFFFFF is the largest value
  // of four octets and does not fit a signed 32-bit number, so a narrower type would show here.
  // The single octet 00 must give "0", not an empty text. 0186A has five digits, which do not make
  // whole octets, and is therefore left alone.
  const Case cases[] = {
      {2, "0001869F", "99999"}, {3, "FFFFFFFF", "4294967295"}, {3, "00", "0"},
      {1, "99999", "99999"},    {2, "0186A", "0186A"},  // no octets: carried as it stands
  };
  for (const Case& c : cases) {
    auto source = parseXml(std::string("<callEventDetails><gprsCall><gprsBasicCallInformation>"
                                       "<chargingId>") +
                           c.chargingId +
                           "</chargingId></gprsBasicCallInformation></gprsCall>"
                           "</callEventDetails>");
    ConvertState state;
    // Counting starts from 0, so the one call of the fixture becomes event 1, the ced="1" expected
    // below.
    state.gCEDCount = 0;
    // One table serves the three source releases, so it cannot tell by itself whether the id holds
    // octets or a number. The state has to carry the release before the walk starts.
    state.gTapReleaseVersionNo = c.sourceRelease;
    auto target = parseXml("<callEventDetails/>");
    convertElement(convertCEDSplitFile_123_11, *source->RootElement(), *target->RootElement(),
                   state);
    // The call and its basic information both carry the event's number; chargingId gets neither a
    // number nor a cond mark.
    EXPECT_EQ(
        compactChildren(*target->RootElement()),
        std::string(R"(<gprsCall cond="M" ced="1"><gprsBasicCallInformation cond="M" ced="1">)"
                    "<chargingId>") +
            c.converted + "</chargingId></gprsBasicCallInformation></gprsCall>")
        << c.sourceRelease << " " << c.chargingId;
  }
}

// No value has a bound of its own here: an operator specification text longer
// than any width a release allows reaches the target whole, both ways.
TEST(Family123_11, TextsLongerThanAnyWidthAreCarriedWhole) {
  // Three thousand characters, so that a fixed buffer or a width limit anywhere on the way would
  // cut the text.
  const std::string text(3000, 'x');
  // The tables are held by address, which lets the choice of source below compare pointers instead
  // of names.
  for (const Table* table : {&convertCEDSplitFile_11_123, &convertCEDSplitFile_123_11}) {
    SCOPED_TRACE(table->name);
    // The source must have the shape of the release it is read as: 3.11 holds a list with one
    // member, the older releases a plain text.
    const std::string spec =
        table == &convertCEDSplitFile_11_123
            ? "<operatorSpecInformation><OperatorSpecInformation>" + text +
                  "</OperatorSpecInformation></operatorSpecInformation>"
            : "<operatorSpecInformation>" + text + "</operatorSpecInformation>";
    auto source = parseXml("<callEventDetails><mobileTerminatedCall>" + spec +
                           "</mobileTerminatedCall></callEventDetails>");
    ConvertState state;
    state.gCEDCount = 0;
    auto target = parseXml("<callEventDetails/>");
    convertElement(*table, *source->RootElement(), *target->RootElement(), state);
    // Looks for the text between the end of one tag and the start of the next. That fits either
    // target shape, a list member or a plain element, and a cut or padded text would not match.
    EXPECT_NE(compactChildren(*target->RootElement()).find(">" + text + "<"), std::string::npos);
  }
}

}  // namespace
}  // namespace qv::conv::test
