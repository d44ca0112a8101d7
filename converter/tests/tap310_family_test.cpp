// The 3.10 and 3.11 family on decoded fixtures, for each of its four release
// pairs: the document part, the charges and CAMEL services, and the entry's
// event count written once its split files are converted. Its call events
// are in the older families' table (older_call_events_test.cpp).
#include "converter/tap310_family.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/family_fixtures.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

// ---- document part: up ---------------------------------------------------

const std::string kHeader310 =
    R"(<batchControlInfo cond="M" absidx="2"><sender cond="M" fe100="Y">DEUD1</sender>)"
    R"(<recipient cond="M">FRAF1</recipient><fileSequenceNumber cond="M">00001</fileSequenceNumber>)"
    R"(<fileCreationTimeStamp cond="M"><localTimeStamp cond="M">20040705010000</localTimeStamp>)"
    R"(<utcTimeOffset cond="M">+0200</utcTimeOffset></fileCreationTimeStamp>)"
    R"(<transferCutOffTimeStamp cond="M"><localTimeStamp cond="M" wa1="Y">20040705000000</localTimeStamp></transferCutOffTimeStamp>)"
    R"(<specificationVersionNumber cond="M">3</specificationVersionNumber>)"
    R"(<releaseVersionNumber cond="M">10</releaseVersionNumber></batchControlInfo>)";

// The marks come from the target's rows, not from the source: the creation time stamp turns from M
// to C and its local time from M to O, while the cut-off time stamp stays M and keeps its wa1
// mark. The absidx and fe100 marks are dropped. The release is the one value that depends on the
// pair.
std::string header310Converted(const char* release) {
  return std::string(R"(<batchControlInfo cond="M"><sender cond="M">DEUD1</sender>)") +
         R"(<recipient cond="M">FRAF1</recipient><fileSequenceNumber cond="M">00001</fileSequenceNumber>)" +
         R"(<fileCreationTimeStamp cond="C"><localTimeStamp cond="O">20040705010000</localTimeStamp>)" +
         R"(<utcTimeOffset cond="M">+0200</utcTimeOffset></fileCreationTimeStamp>)" +
         R"(<transferCutOffTimeStamp cond="M"><localTimeStamp cond="M" wa1="Y">20040705000000</localTimeStamp></transferCutOffTimeStamp>)" +
         R"(<specificationVersionNumber cond="M">3</specificationVersionNumber>)" +
         R"(<releaseVersionNumber cond="M">)" + release +
         "</releaseVersionNumber></batchControlInfo>";
}

const std::string kBody310 =
    R"(<accountingInfo cond="M" absidx="20"><taxation repeat="Y" count="1"><Taxation absidx="22">)"
    R"(<taxCode>1</taxCode><taxType>01</taxType><taxRate>1600000</taxRate><junk>1</junk></Taxation></taxation>)"
    R"(<localCurrency>EUR</localCurrency><tapCurrency cond="O">SDR</tapCurrency>)"
    R"(<currencyConversionInfo repeat="Y" count="0"/><tapDecimalPlaces>3</tapDecimalPlaces></accountingInfo>)"
    R"(<networkInfo cond="M"><utcTimeOffsetInfo repeat="Y" count="1"><UtcTimeOffsetInfo/></utcTimeOffsetInfo>)"
    R"(<recEntityInfo repeat="Y" count="3">)"
    R"(<RecEntityInformation><recEntityCode>1</recEntityCode><recEntityType>1</recEntityType>)"
    R"(<recEntityId cond="M"><mscId cond="M">4917201234</mscId></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode>2</recEntityCode><recEntityType>4</recEntityType>)"
    R"(<recEntityId><msisdn>49171</msisdn><gsnaddress><iPTextV4Address>10.0.0.1</iPTextV4Address></gsnaddress></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode>3</recEntityCode>)"
    R"(<recEntityId><mscId>491</mscId><gsnaddress/></recEntityId></RecEntityInformation>)"
    R"(</recEntityInfo><networkType cond="M">1</networkType></networkInfo>)"
    R"(<vasInfo repeat="Y" count="1"><VasInformation><vasCode>1</vasCode></VasInformation></vasInfo>)"
    R"(<messageDescriptionInfo repeat="Y" count="0"/>)"
    R"(<callEventDetails cond="M" repeat="Y" cedCount="9"><valueAddedService callType="VAS" totalCount="1"/></callEventDetails>)"
    R"(<auditControlInfo cond="M"><earliestCallTimeStamp cond="M"><localTimeStamp>20040701</localTimeStamp></earliestCallTimeStamp>)"
    R"(<totalChargeValueList repeat="Y" count="2">)"
    R"(<TotalChargeValue><chargeType>00</chargeType><totalCharge>1500</totalCharge><totalChargeRefund>20</totalChargeRefund></TotalChargeValue>)"
    R"(<TotalChargeValue><chargeType>01</chargeType><totalCharge>99</totalCharge></TotalChargeValue></totalChargeValueList>)"
    R"(<totalTaxValue cond="M">190</totalTaxValue><callEventDetailsCount cond="M">9</callEventDetailsCount></auditControlInfo>)";

// 3.10's network type, value-added service definitions, recording-entity
// choice and list of totals by charge type have no place in 3.11.
const std::string kBody310Converted =
    R"(<accountingInfo><taxation repeat="Y" count="1"><Taxation>)"
    R"(<taxCode cond="M">1</taxCode><taxType cond="M">01</taxType><taxRate>1600000</taxRate></Taxation></taxation>)"
    R"(<localCurrency cond="M">EUR</localCurrency><tapCurrency>SDR</tapCurrency>)"
    R"(<currencyConversionInfo repeat="Y" count="0"/><tapDecimalPlaces cond="M">3</tapDecimalPlaces></accountingInfo>)"
    R"(<networkInfo cond="M"><utcTimeOffsetInfo repeat="Y" count="1"><UtcTimeOffsetInfo/></utcTimeOffsetInfo>)"
    R"(<recEntityInfo repeat="Y" count="3">)"
    R"(<RecEntityInformation><recEntityCode cond="M">1</recEntityCode><recEntityType cond="M">1</recEntityType>)"
    R"(<recEntityId cond="M">4917201234</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode cond="M">2</recEntityCode><recEntityType cond="M">4</recEntityType>)"
    R"(<recEntityId cond="M">10.0.0.1</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode cond="M">3</recEntityCode><recEntityId cond="M"/></RecEntityInformation>)"
    R"(</recEntityInfo></networkInfo>)"
    R"(<messageDescriptionInfo repeat="Y" count="0"/>)"
    R"(<callEventDetails cond="M" repeat="Y" cedCount="9"><valueAddedService callType="VAS" totalCount="1"/></callEventDetails>)"
    R"(<auditControlInfo cond="M"><earliestCallTimeStamp cond="M"><localTimeStamp>20040701</localTimeStamp></earliestCallTimeStamp>)"
    R"(<totalCharge cond="M">1500</totalCharge><totalChargeRefund>20</totalChargeRefund>)"
    R"(<totalTaxValue cond="M">190</totalTaxValue><callEventDetailsCount cond="M">42</callEventDetailsCount></auditControlInfo>)";

// googletest builds a new fixture object for each test, so a count that one test sets in the state
// does not reach the next.
class Family10Up : public ::testing::TestWithParam<PairCase> {
 protected:
  ConvertState state;
};

TEST_P(Family10Up, TransferBatch) {
  state.gCEDCount = -1;  // the first entry of a run
  // The audit is expected to count 42 events, neither the 9 of the source nor the -1 just set. The
  // callEventDetails element itself passes through with its children and its cedCount of 9.
  EXPECT_EQ(convertDocument(GetParam(),
                            "<transferBatch>" + kHeader310 + kBody310 + "</transferBatch>", state),
            R"(<transferBatch cond="M">)" + header310Converted(GetParam().release) +
                kBody310Converted + "</transferBatch>");
}

// An element that should hold text but has none is left out of the result, here the sender. The
// same goes for the release: an empty releaseVersionNumber does not get the pair's release filled
// in.
TEST_P(Family10Up, NotificationAndValuesWithoutText) {
  // The creation time stamp of a notification gets the same C and O marks as the one in a transfer
  // batch.
  EXPECT_EQ(
      convertDocument(
          GetParam(),
          "<notification><sender/><recipient>B</recipient>"
          "<fileCreationTimeStamp><localTimeStamp>1</localTimeStamp></fileCreationTimeStamp>"
          "<releaseVersionNumber/></notification>",
          state),
      R"(<notification cond="M"><recipient cond="M">B</recipient>)"
      R"(<fileCreationTimeStamp cond="C"><localTimeStamp cond="O">1</localTimeStamp></fileCreationTimeStamp></notification>)");
}

// Both targets share one expected body, so the rows for 3.11 and 3.12 may differ here in nothing
// but the release written.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family10Up,
                         ::testing::Values(PairCase{"310", "311", "11"},
                                           PairCase{"310", "312", "12"}),
                         pairName);

// ---- document part: down -------------------------------------------------

const std::string kBody311 =
    R"(<batchControlInfo><fileCreationTimeStamp cond="C"><localTimeStamp cond="O">20050405090547</localTimeStamp></fileCreationTimeStamp>)"
    R"(<releaseVersionNumber>12</releaseVersionNumber><rapFileSequenceNumber>00007</rapFileSequenceNumber></batchControlInfo>)"
    R"(<networkInfo><recEntityInfo repeat="Y" count="6">)"
    R"(<RecEntityInformation><recEntityCode>1</recEntityCode><recEntityType>1</recEntityType><recEntityId>4917</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode>2</recEntityCode><recEntityType>2</recEntityType><recEntityId>4918</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>3</recEntityType><recEntityId>fe80::1</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>4</recEntityType><recEntityId>10.0.0.1</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>5</recEntityType><recEntityId/></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityId>4919</recEntityId><recEntityType>1</recEntityType></RecEntityInformation>)"
    R"(</recEntityInfo></networkInfo>)"
    R"(<auditControlInfo><totalCharge>1500</totalCharge><totalTaxValue>190</totalTaxValue>)"
    R"(<callEventDetailsCount>9</callEventDetailsCount><operatorSpecInformation repeat="Y" count="0"/></auditControlInfo>)";

// The identifier takes 3.10's choice by the type before it; 3.10 needs a
// network type and a list of totals, which come last. A total without a
// refund gets none (an empty one would be encoded as a refund of 0, which
// 3.10 refuses).
const std::string kBody311Converted =
    R"(<batchControlInfo cond="M"><fileCreationTimeStamp cond="M"><localTimeStamp cond="M">20050405090547</localTimeStamp></fileCreationTimeStamp>)"
    R"(<releaseVersionNumber cond="M">10</releaseVersionNumber><rapFileSequenceNumber cond="C">00007</rapFileSequenceNumber></batchControlInfo>)"
    R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="6">)"
    R"(<RecEntityInformation><recEntityCode cond="M">1</recEntityCode><recEntityType cond="M">1</recEntityType>)"
    R"(<recEntityId cond="M"><mscId cond="M">4917</mscId></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityCode cond="M">2</recEntityCode><recEntityType cond="M">2</recEntityType><recEntityId cond="M"/></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType cond="M">3</recEntityType>)"
    R"(<recEntityId cond="M"><gsnaddress cond="M"><iPTextV6Address>fe80::1</iPTextV6Address></gsnaddress></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType cond="M">4</recEntityType>)"
    R"(<recEntityId cond="M"><gsnaddress cond="M"><iPTextV4Address>10.0.0.1</iPTextV4Address></gsnaddress></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType cond="M">5</recEntityType><recEntityId cond="M"><gmlcAddress cond="M"/></recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityId cond="M"/><recEntityType cond="M">1</recEntityType></RecEntityInformation>)"
    R"(</recEntityInfo><networkType cond="M">0</networkType></networkInfo>)"
    R"(<auditControlInfo cond="M"><totalTaxValue>190</totalTaxValue>)"
    R"(<callEventDetailsCount cond="M">42</callEventDetailsCount><operatorSpecInformation repeat="Y" count="0"/>)"
    R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
    R"(<totalCharge cond="M">1500</totalCharge></TotalChargeValue></totalChargeValueList></auditControlInfo>)";

// The same arrangement as for the way up: each test starts with a state of its own.
class Family10Down : public ::testing::TestWithParam<PairCase> {
 protected:
  ConvertState state;
};

// The identifier is placed by the type that was read before it in the same entity. Type 1 gives an
// mscId, type 3 or 4 a gsnaddress, type 5 a gmlcAddress, and type 2 an empty recEntityId although
// the source has 4918. The last entity has its type after the identifier, so 4919 finds no place.
// It must not take the type 5 of the entity before it either, which would have built a
// gmlcAddress: the remembered type ends with its entity.
TEST_P(Family10Down, TransferBatch) {
  state.gCEDCount = 1260;  // the previous entry's last event
  // The audit's 42 shows that the 1260 left by the previous entry does not end up in this entry's
  // count.
  EXPECT_EQ(convertDocument(GetParam(), "<transferBatch>" + kBody311 + "</transferBatch>", state),
            R"(<transferBatch cond="M">)" + kBody311Converted + "</transferBatch>");
}

// Having the elements is not enough: totalCharge is empty, and totalChargeRefund has a child but
// no text of its own. Neither counts as a value, so no list is built.
TEST_P(Family10Down, AnAuditWithoutTotalsGetsNoListOfTotals) {
  // A creation time stamp without children is still written, unlike an empty text value: it is a
  // converted part, and the target keeps its element.
  EXPECT_EQ(
      convertDocument(
          GetParam(),
          "<transferBatch><auditControlInfo><totalCharge/><totalChargeRefund><x>1</x>"
          "</totalChargeRefund><totalTaxValue>1</totalTaxValue></auditControlInfo></transferBatch>"
          "<notification><fileCreationTimeStamp/></notification>",
          state),
      R"(<transferBatch cond="M"><auditControlInfo cond="M"><totalTaxValue>1</totalTaxValue></auditControlInfo></transferBatch>)"
      R"(<notification cond="M"><fileCreationTimeStamp cond="M"/></notification>)");
}

// Two values that take a detour are tried, since they are not copied straight to an element of the
// same name: the identifier goes into the choice picked by its type, the refund into the list of
// totals.
TEST_P(Family10Down, TextsLongerThanAnyBufferAreCarriedWhole) {
  // Different digits and lengths, 300 sevens and 200 nines, so a mix-up of the two texts would
  // show as well as a cut.
  const std::string id(300, '7'), charge(200, '9');
  // A refund alone is enough for a list of totals here, and the total in it is then written as an
  // empty element. The network type 0 is added even though the source says nothing about one.
  EXPECT_EQ(
      convertDocument(GetParam(),
                      "<transferBatch><networkInfo><recEntityInfo><RecEntityInformation>"
                      "<recEntityType>1</recEntityType><recEntityId>" +
                          id +
                          "</recEntityId></RecEntityInformation></recEntityInfo></networkInfo>"
                          "<auditControlInfo><totalChargeRefund>" +
                          charge + "</totalChargeRefund></auditControlInfo></transferBatch>",
                      state),
      R"(<transferBatch cond="M"><networkInfo cond="M"><recEntityInfo repeat="Y" count="1"><RecEntityInformation>)"
      R"(<recEntityType cond="M">1</recEntityType><recEntityId cond="M"><mscId cond="M">)" +
          id +
          R"(</mscId></recEntityId></RecEntityInformation></recEntityInfo><networkType cond="M">0</networkType></networkInfo>)"
          R"(<auditControlInfo cond="M"><totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M">)"
          R"(<chargeType cond="M">00</chargeType><totalCharge cond="M"/><totalChargeRefund cond="C">)" +
          charge +
          "</totalChargeRefund></TotalChargeValue></totalChargeValueList></auditControlInfo></"
          "transferBatch>");
}

// Both pairs lead to 3.10, so the expected body has the release 10 written into it, and it does
// not take the release as an argument the way the upward one does.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family10Down,
                         ::testing::Values(PairCase{"311", "310", "10"},
                                           PairCase{"312", "310", "10"}),
                         pairName);

// ---- parts of the calls, release x case ------------------------------------

enum Direction { Up, Down };

// A part is converted on its own with the table that handles it, without the document or the call
// around it. This keeps the source and the expected text down to the rows in question.
struct PartCase {
  const char* what;
  // Used for the message of a failed case only. The direction of the conversion comes from the
  // table, so the two have to be set to match.
  Direction direction;
  // Points into the form that charges10 gives for a direction. The address is taken when the array
  // below is built and used when the tests run, so the form has to live that long.
  const Table* table;
  const char* source;    // the children of the part
  const char* expected;  // the children of the converted part
};

// googletest finds this by its name and argument type and uses it to show the parameter. Without
// it a failure would print the bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.what; }

// In the CAMEL cases on the way down, a charge information is built as soon as there is an
// exchange rate code with text, a tax list or a discount. Once built it is complete: a discount of
// 4 alone also brings an empty chargedItem and a tax list with count 0. The missing exchange rate
// code is the exception and is not written. An exchange rate code without text builds nothing, as
// the last case shows. The ced="7" marks come from the event count that the test sets.
const PartCase kParts[] = {
    // Charge details: 3.10's day category and time band.
    {"a 3.10 charge detail loses its day category and time band", Up,
     &charges10(Way::Up)["ChargeDetail"],
     R"(<chargeType fe1="Y">00</chargeType><charge>10</charge><chargeableUnits>60</chargeableUnits>)"
     R"(<chargedUnits>60</chargedUnits><chargeDetailTimeStamp cond="M"><localTimeStamp>1</localTimeStamp></chargeDetailTimeStamp>)"
     R"(<dayCategory>I</dayCategory><timeBand>P</timeBand><multiRateIndicator>1</multiRateIndicator>)",
     R"(<chargeType cond="M">00</chargeType><charge cond="M">10</charge><chargeableUnits>60</chargeableUnits>)"
     R"(<chargedUnits>60</chargedUnits><chargeDetailTimeStamp cond="M"><localTimeStamp>1</localTimeStamp></chargeDetailTimeStamp>)"},
    {"a 3.11 charge detail ends with an empty day category and time band", Down,
     &charges10(Way::Down)["ChargeDetail"], R"(<chargeType>00</chargeType><charge/>)",
     R"(<chargeType cond="M">00</chargeType><dayCategory/><timeBand/>)"},
    {"a list of two charge details, each numbered with the event", Down,
     &charges10(Way::Down)["ChargeInformation"],
     R"(<chargeDetailList><ChargeDetail><charge>1</charge></ChargeDetail><ChargeDetail/></chargeDetailList>)"
     R"(<callTypeGroup><callTypeLevel1>1</callTypeLevel1><calledCountryCode>49</calledCountryCode></callTypeGroup>)",
     R"(<chargeDetailList cond="M" repeat="Y" ced="7" count="2">)"
     R"(<ChargeDetail cond="M" ced="7"><charge cond="M">1</charge><dayCategory/><timeBand/></ChargeDetail>)"
     R"(<ChargeDetail cond="M" ced="7"><dayCategory/><timeBand/></ChargeDetail></chargeDetailList>)"
     R"(<callTypeGroup ced="7"><callTypeLevel1 cond="M">1</callTypeLevel1></callTypeGroup>)"},
    // HSCSD: 3.10's service parameters and channels.
    {"a 3.10 service used loses its HSCSD information and radio channels", Up,
     &charges10(Way::Up)["BasicServiceUsed"],
     R"(<basicService><serviceCode><teleServiceCode>11</teleServiceCode></serviceCode>)"
     R"(<radioChannelRequested>1</radioChannelRequested><fnur>2</fnur><aiurRequested>3</aiurRequested></basicService>)"
     R"(<hSCSDInformation><basicHSCSDParameters><maxNumberOfChannels>2</maxNumberOfChannels></basicHSCSDParameters></hSCSDInformation>)"
     R"(<dataVolumeReference>1</dataVolumeReference><chargeInformationList><ChargeInformation><chargedItem>D</chargedItem>)"
     R"(<taxInformation><TaxInformation><taxCode>1</taxCode><taxValue>19</taxValue></TaxInformation></taxInformation>)"
     R"(<discountInformation><discountCode>2</discountCode></discountInformation></ChargeInformation></chargeInformationList>)",
     R"(<basicService cond="M" ced="7"><serviceCode><teleServiceCode>11</teleServiceCode></serviceCode><fnur>2</fnur></basicService>)"
     R"(<chargeInformationList cond="M" repeat="Y" ced="7" count="1"><ChargeInformation cond="M" ced="7"><chargedItem cond="M">D</chargedItem>)"
     R"(<taxInformation repeat="Y" ced="7" count="1"><TaxInformation ced="7"><taxCode cond="M">1</taxCode><taxValue cond="M">19</taxValue></TaxInformation></taxInformation>)"
     R"(<discountInformation ced="7"><discountCode cond="M">2</discountCode></discountInformation></ChargeInformation></chargeInformationList>)"},
    // CAMEL charges: a charge information of their own in 3.10.
    {"a 3.10 CAMEL service keeps the exchange rate code, taxes and discounts of its charges", Up,
     &charges10(Way::Up)["CamelServiceUsed"],
     R"(<camelServerAddress>1</camelServerAddress><camelServiceLevel cond="M">1</camelServiceLevel><camelServiceKey>7</camelServiceKey>)"
     R"(<camelChargeInformation><chargedItem>D</chargedItem><exchangeRateCode>1</exchangeRateCode>)"
     R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation></taxInformation>)"
     R"(<discountInformation><discount>5</discount></discountInformation></camelChargeInformation>)"
     R"(<threeGcamelDestination><gprsDestination><accessPointNameNI>x</accessPointNameNI></gprsDestination></threeGcamelDestination>)",
     R"(<camelServiceLevel>1</camelServiceLevel><camelServiceKey cond="M">7</camelServiceKey><exchangeRateCode>1</exchangeRateCode>)"
     R"(<taxInformation repeat="Y" ced="7" count="1"><TaxInformation ced="7"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation>)"
     R"(<discountInformation ced="7"><discount>5</discount></discountInformation>)"
     R"(<threeGcamelDestination ced="7"><gprsDestination cond="M" ced="7"><accessPointNameNI cond="M">x</accessPointNameNI></gprsDestination></threeGcamelDestination>)"},
    {"a 3.11 CAMEL service's charges go into a 3.10 charge information, last", Down,
     &charges10(Way::Down)["CamelServiceUsed"],
     R"(<camelServiceLevel>1</camelServiceLevel><exchangeRateCode>3</exchangeRateCode>)"
     R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation><TaxInformation/></taxInformation>)"
     R"(<discountInformation><discountCode>2</discountCode></discountInformation><cseInformation>ab</cseInformation>)",
     R"(<camelServiceLevel cond="M">1</camelServiceLevel><cseInformation>ab</cseInformation>)"
     R"(<camelChargeInformation><chargedItem/><exchangeRateCode>3</exchangeRateCode>)"
     R"(<taxInformation repeat="Y" ced="7" count="2"><TaxInformation ced="7"><taxCode cond="M">1</taxCode></TaxInformation><TaxInformation ced="7"/></taxInformation>)"
     R"(<discountInformation ced="7"><discountCode cond="M">2</discountCode></discountInformation></camelChargeInformation>)"},
    {"a part a 3.11 CAMEL service lacks is built empty; a code it lacks is not written", Down,
     &charges10(Way::Down)["CamelServiceUsed"],
     R"(<discountInformation><discount>4</discount></discountInformation>)",
     R"(<camelChargeInformation><chargedItem/><taxInformation repeat="Y" ced="7" count="0"/>)"
     R"(<discountInformation ced="7"><discount>4</discount></discountInformation></camelChargeInformation>)"},
    {"an exchange rate code alone, longer than any buffer, is carried whole", Down,
     &charges10(Way::Down)["CamelServiceUsed"],
     R"(<exchangeRateCode>123456789012</exchangeRateCode>)",
     R"(<camelChargeInformation><chargedItem/><exchangeRateCode>123456789012</exchangeRateCode>)"
     R"(<taxInformation repeat="Y" ced="7" count="0"/><discountInformation ced="7"/></camelChargeInformation>)"},
    {"a 3.11 CAMEL service without charges gets no charge information", Down,
     &charges10(Way::Down)["CamelServiceUsed"],
     R"(<camelServiceKey>7</camelServiceKey><exchangeRateCode/>)",
     R"(<camelServiceKey cond="M">7</camelServiceKey>)"},
};

// One fixture for both directions; a case brings its own table, so there is no need for a suite
// for each release pair.
class Parts10_11 : public ::testing::TestWithParam<PartCase> {};

TEST_P(Parts10_11, ConvertAsTheRowsSay) {
  const PartCase& c = GetParam();
  // The children of a case need one root element to be parsed under. Its name does not enter the
  // comparison, which looks at the children alone.
  auto source = parseXml(std::string("<part>") + c.source + "</part>");
  ConvertState state;
  // Stands for the seventh event being converted. A part does not start a new event, so nested
  // parts repeat the 7, as do both charge details of a list, and the number does not go up.
  state.gCEDCount = 7;
  auto targetDoc = parseXml("<part/>");
  // The root of the target exists beforehand, and the table fills it from the root of the source.
  // Marks set on that root itself are not compared.
  convertElement(*c.table, *source->RootElement(), *targetDoc->RootElement(), state);
  // Adds the direction to a failure, since the table's own text does not appear there.
  EXPECT_EQ(compactChildren(*targetDoc->RootElement()), c.expected)
      << (c.direction == Up ? "3.10 to 3.11" : "3.11 to 3.10");
}

// Test names may hold letters, digits and underscores only, so the sentences in what cannot serve
// as names and the position is used. A case put in the middle of the list shifts the numbers after
// it.
INSTANTIATE_TEST_SUITE_P(ChargesAndCamel, Parts10_11, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- the entry's event count -----------------------------------------------

// The audit's event count is the entry's own, written once its split files
// are converted: not the counter's value while the document part is
// converted (-1 for the first entry, the previous entry's last number after).
TEST(Family10_11, TheAuditCountsTheEntrysConvertedEvents) {
  // ConvertOnefile reads and writes real files, so the test gets a directory of its own.
  testfiles::TempDir ws{"qv_convert_310"};
  // The source claims five events in both places, which is the number of events in the two split
  // files together. The right answer is 3, so a copied count would be noticed.
  testfiles::writeFile(
      ws / "A.xml",
      "<DataInterChange><transferBatch><callEventDetails cedCount=\"5\"/><auditControlInfo>"
      "<callEventDetailsCount>5</callEventDetailsCount></auditControlInfo></transferBatch></"
      "DataInterChange>");
  // Of these three events the value-added service has no place in the target. Two are left,
  // numbered 1 and 2.
  testfiles::writeFile(ws / "A_ced_split_1.xml",
                       "<callEventDetails><mobileOriginatedCall/><valueAddedService/><gprsCall/></"
                       "callEventDetails>");
  // The value-added service is dropped again, and the location service takes the next number, 3:
  // numbering runs on from one split file to the next within an entry.
  testfiles::writeFile(
      ws / "A_ced_split_2.xml",
      "<callEventDetails><valueAddedService/><locationService/></callEventDetails>");
  // One state serves both rounds, as in a run over several entries, so whatever the first round
  // leaves in it is there for the second.
  ConvertState state;
  // The two values a counter can start an entry with: -1 before the first one and 1260 after an
  // entry that ended there. The same results are expected for both.
  for (long previous : {-1L, 1260L}) {
    SCOPED_TRACE(previous);
    // Set by hand because the first round has moved the counter on.
    state.gCEDCount = previous;
    // Parsed anew in each round, since the conversion writes its counts into the list. Attributes
    // left from the first round could otherwise pass for results of the second.
    auto list = parseLibraryXml(
        R"(<fileList><mainfile fromName="A" toName="B"><splitfile id="1"/><splitfile id="2"/></mainfile></fileList>)");
    ConvertedFiles files;
    // The pair is found by its releases and used through the returned pointer, so it must be one
    // that is served. A result other than 0 ends the test, as the checks below would read a list
    // and a file that were not finished.
    ASSERT_EQ(ConvertOnefile(ws.path.string(), *findServedPair("TAP", "310", "312"), state,
                             *list->RootElement()->FirstChildElement(), files),
              0);
    // Numbers start at 1 for the entry, even after 1260. The first split file covers 1 to 2, the
    // second 3 to 3, and the entry's cedCount of 3 is the sum of 2 and 1.
    EXPECT_EQ(
        compact(*list->RootElement()->FirstChildElement()),
        R"(<mainfile fromName="A" toName="B" cedCount="3"><splitfile id="1" cedFrom="1" cedCount="2" cedTo="2"/>)"
        R"(<splitfile id="2" cedFrom="3" cedCount="1" cedTo="3"/></mainfile>)");
    // The name B comes from toName in the list. Both rounds write the same file, so it is read
    // back before the next round replaces it.
    auto converted = parseXml(testfiles::readFile(ws / "B.xml"));
    // The count appears twice in the main file, as cedCount of callEventDetails and as the audit's
    // callEventDetailsCount. Both have to be the 3 events that were converted, which is known only
    // after the last split file.
    EXPECT_EQ(
        compact(*converted->RootElement()),
        R"(<DataInterChange><transferBatch cond="M"><callEventDetails cedCount="3"/><auditControlInfo cond="M">)"
        R"(<callEventDetailsCount cond="M">3</callEventDetailsCount></auditControlInfo></transferBatch></DataInterChange>)");
  }
}

}  // namespace
}  // namespace qv::conv::test
