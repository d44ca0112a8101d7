// The 3.01-3.03 and 3.11 family on decoded fixtures, for its release pairs:
// the document part and the call events of a split file; then, for every
// older family, the audit's event count written once the entry's split files
// are converted.
#include "converter/tap123_family.hpp"

#include <gtest/gtest.h>

#include "codec/core/split_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "converter/uconvert_drivers.hpp"
#include "converter/uconvert_files.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

struct PairCase {
  const char* from;
  const char* to;
  const char* release;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

std::string pairName(const ::testing::TestParamInfo<PairCase>& info) {
  return std::string(info.param.from) + "_to_" + info.param.to;
}

std::string convertDocument(const PairCase& c, const std::string& rootChildren) {
  const ServedPair* pair = findServedPair("TAP", c.from, c.to);
  EXPECT_NE(pair, nullptr);
  if (!pair) return {};
  ConvertState state;
  state.gCEDCount = -1;  // the first entry of a run
  auto source = parseXml("<DataInterChange>" + rootChildren + "</DataInterChange>");
  auto target = codec::makeDocument();
  EXPECT_TRUE(convertTAP(*pair, *source, *target, state));
  writeEventCount(state, 42);  // as the driver does once the split files are converted
  return compactChildren(*target->RootElement());
}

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
  return std::string(R"(<batchControlInfo cond="M"><sender cond="M">DEUD1</sender><fileCreationTimeStamp cond="C"><localTimeStamp cond="C">020705</localTimeStamp></fileCreationTimeStamp>)") +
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

class Family123Up : public ::testing::TestWithParam<PairCase> {};

TEST_P(Family123Up, TransferBatch) {
  EXPECT_EQ(convertDocument(GetParam(), "<transferBatch>" + kBody123 + "</transferBatch>"),
            R"(<transferBatch cond="M">)" + body123Converted(GetParam().release) + "</transferBatch>");
}

INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family123Up,
                         ::testing::Values(PairCase{"301", "311", "11"}, PairCase{"302", "312", "12"},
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
// member is not one); the refund goes into the list of totals with the total.
std::string body311Converted(const char* release) {
  return std::string(R"(<batchControlInfo cond="M"><releaseVersionNumber cond="M">)") + release +
         R"(</releaseVersionNumber><operatorSpecInformation>a</operatorSpecInformation></batchControlInfo>)"
         R"(<accountingInfo><currencyConversion repeat="Y" count="1"><ExchangeRateDefinition><exchangeRateCode cond="M">1</exchangeRateCode></ExchangeRateDefinition></currencyConversion></accountingInfo>)"
         R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="2"><RecEntityDefinition><recEntityType cond="M">3</recEntityType>)"
         R"(<recEntityId cond="M"><gsnaddress cond="M"><iPTextV6Address>fe80::1</iPTextV6Address></gsnaddress></recEntityId></RecEntityDefinition>)"
         R"(<RecEntityDefinition><recEntityType cond="M">5</recEntityType><recEntityId cond="M"/></RecEntityDefinition></recEntityInfo>)"
         R"(<networkType cond="M">0</networkType></networkInfo>)"
         R"(<auditControlInfo cond="M"><earliestCallTimeStamp cond="C"><localTimeStamp cond="C">20050405</localTimeStamp><utcTimeOffset cond="M">+0100</utcTimeOffset></earliestCallTimeStamp>)"
         R"(<callEventDetailsCount cond="M">42</callEventDetailsCount><operatorSpecInformation/>)"
         R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
         R"(<totalCharge cond="M">1500</totalCharge><totalChargeRefund cond="C">20</totalChargeRefund></TotalChargeValue></totalChargeValueList></auditControlInfo>)";
}

class Family123Down : public ::testing::TestWithParam<PairCase> {};

TEST_P(Family123Down, TransferBatch) {
  EXPECT_EQ(convertDocument(GetParam(), "<transferBatch>" + kBody311 + "</transferBatch>"),
            R"(<transferBatch cond="M">)" + body311Converted(GetParam().release) + "</transferBatch>");
}

TEST_P(Family123Down, ARefundAloneGivesNoListOfTotals) {
  EXPECT_EQ(convertDocument(GetParam(),
                            "<notification><operatorSpecInformation/></notification><transferBatch><auditControlInfo>"
                            "<totalChargeRefund>5</totalChargeRefund></auditControlInfo></transferBatch>"),
            R"(<notification cond="M"><operatorSpecInformation/></notification>)"
            R"(<transferBatch cond="M"><auditControlInfo cond="M"/></transferBatch>)");
}

INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family123Down,
                         ::testing::Values(PairCase{"311", "301", "1"}, PairCase{"312", "302", "2"},
                                           PairCase{"311", "303", "3"}),
                         pairName);

// ---- call events, release x case ------------------------------------------

enum Direction { Up, Down };

struct EventCase {
  const char* what;
  Direction direction;
  const char* source;    // the events of a split file
  const char* expected;  // the converted split file's events
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

const EventCase kEvents[] = {
    {"an older call: its call type stands for three levels, its first supplementary service in the call, its text in a list of one", Up,
     R"(<mobileOriginatedCall ced="9"><basicCallInformation><chargeableSubscriber><min>123</min></chargeableSubscriber>)"
     R"(<destination><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation>)"
     R"(<equipmentInformation><mobileStationClassMark>1</mobileStationClassMark><imeiOrEsn><imei>35</imei></imeiOrEsn></equipmentInformation>)"
     R"(<basicServiceUsedList><BasicServiceUsed><chargeInformationList><ChargeInformation><callType>1</callType><callTypeSubtype>2</callTypeSubtype>)"
     R"(<chargeDetailList><ChargeDetail><charge>5</charge><dayCategory>I</dayCategory><timeBand>P</timeBand></ChargeDetail></chargeDetailList>)"
     R"(</ChargeInformation><ChargeInformation><callType/></ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList>)"
     R"(<supplServiceUsedList><SupplServiceUsed><supplServiceCode>21</supplServiceCode><thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation></SupplServiceUsed>)"
     R"(<SupplServiceUsed><supplServiceCode>22</supplServiceCode></SupplServiceUsed></supplServiceUsedList>)"
     R"(<operatorSpecInformation>abc</operatorSpecInformation></mobileOriginatedCall>)",
     R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><chargeableSubscriber cond="M"><minChargeableSubscriber cond="M" ced="5"><min>123</min></minChargeableSubscriber></chargeableSubscriber>)"
     R"(<destination ced="5"><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation>)"
     R"(<equipmentIdentifier ced="5"><imei>35</imei></equipmentIdentifier>)"
     R"(<basicServiceUsedList cond="M" repeat="Y" ced="5" count="1"><BasicServiceUsed cond="M" ced="5"><chargeInformationList cond="M" repeat="Y" ced="5" count="2">)"
     R"(<ChargeInformation cond="M" ced="5"><callTypeGroup ced="5"><callTypeLevel1 cond="M">1</callTypeLevel1><callTypeLevel2 cond="M">1</callTypeLevel2><callTypeLevel3 cond="M">1</callTypeLevel3></callTypeGroup>)"
     R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><charge cond="M">5</charge></ChargeDetail></chargeDetailList></ChargeInformation>)"
     R"(<ChargeInformation cond="M" ced="5"><callTypeGroup ced="5"/></ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList>)"
     R"(<supplServiceCode>21</supplServiceCode><thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation>)"
     R"(<operatorSpecInformation repeat="Y" ced="5" count="1"><OperatorSpecInformation>abc</OperatorSpecInformation></operatorSpecInformation></mobileOriginatedCall>)"},
    {"older service centre and GPRS parts: their charges are converted, their subscribers, access point names and locations take 3.11's forms", Up,
     R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><simChargeableSubscriber><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber>)"
     R"(<nonChargedParty><nonChargedNumber>1234</nonChargedNumber></nonChargedParty></basicInformation>)"
     R"(<chargeInformation><callType>2</callType><chargeDetailList><ChargeDetail><dayCategory>I</dayCategory></ChargeDetail></chargeDetailList></chargeInformation>)"
     R"(<operatorSpecInformation/></serviceCentreUsage>)"
     R"(<valueAddedService/>)"
     R"(<gprsCall><gprsBasicCallInformation><chargeableSubscriber><msisdn>4917</msisdn><pdpAddress>10.0.0.1</pdpAddress><imsi>2</imsi></chargeableSubscriber></gprsBasicCallInformation>)"
     R"(<gprsServiceUsed><gprsServiceUsageList><GprsServiceUsage><dataVolumeIncoming>100</dataVolumeIncoming><dataVolumeOutgoing>200</dataVolumeOutgoing></GprsServiceUsage>)"
     R"(<GprsServiceUsage><dataVolumeIncoming>300</dataVolumeIncoming></GprsServiceUsage></gprsServiceUsageList>)"
     R"(<chargeInformationList><ChargeInformation><callType>1</callType></ChargeInformation></chargeInformationList></gprsServiceUsed></gprsCall>)"
     R"(<gprsCall><gprsBasicCallInformation><chargeableSubscriber><pdpAddress>1</pdpAddress></chargeableSubscriber>)"
     R"(<gprsDestination><accessPointName>apn</accessPointName><remotePdpAddressList/></gprsDestination></gprsBasicCallInformation>)"
     R"(<gprsLocationInformation><gprsNetworkLocation><cellId>7</cellId></gprsNetworkLocation>)"
     R"(<geographicalLocation><servingBid>1</servingBid><longitude>2</longitude></geographicalLocation></gprsLocationInformation></gprsCall>)",
     R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><chargeableSubscriber cond="M"><gsmChargeableSubscriber cond="M" ced="5"><imsi>2</imsi></gsmChargeableSubscriber></chargeableSubscriber>)"
     R"(<nonChargedNumber>1234</nonChargedNumber></basicInformation>)"
     R"(<chargeInformation ced="5"><callTypeGroup ced="5"><callTypeLevel1 cond="M">2</callTypeLevel1><callTypeLevel2 cond="M">2</callTypeLevel2><callTypeLevel3 cond="M">2</callTypeLevel3></callTypeGroup>)"
     R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"/></chargeDetailList></chargeInformation></serviceCentreUsage>)"
     R"(<gprsCall cond="M" ced="6"><gprsBasicCallInformation cond="M" ced="6"><gprsChargeableSubscriber ced="6"><pdpAddress>10.0.0.1</pdpAddress>)"
     R"(<chargeableSubscriber><simChargeableSubscriber><msisdn>4917</msisdn><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></gprsChargeableSubscriber></gprsBasicCallInformation>)"
     R"(<gprsServiceUsed cond="M" ced="6"><dataVolumeIncoming cond="M">100</dataVolumeIncoming><dataVolumeOutgoing cond="M">200</dataVolumeOutgoing>)"
     R"(<chargeInformationList cond="M" repeat="Y" ced="6" count="1"><ChargeInformation cond="M" ced="6"><callTypeGroup ced="6"><callTypeLevel1 cond="M">1</callTypeLevel1>)"
     R"(<callTypeLevel2 cond="M">1</callTypeLevel2><callTypeLevel3 cond="M">1</callTypeLevel3></callTypeGroup></ChargeInformation></chargeInformationList></gprsServiceUsed></gprsCall>)"
     R"(<gprsCall cond="M" ced="7"><gprsBasicCallInformation cond="M" ced="7"><gprsChargeableSubscriber ced="7"><pdpAddress>1</pdpAddress></gprsChargeableSubscriber>)"
     R"(<gprsDestination ced="7"><accessPointNameNI cond="M">apn</accessPointNameNI></gprsDestination></gprsBasicCallInformation>)"
     R"(<gprsLocationInformation ced="7"><gprsNetworkLocation><cellId>7</cellId></gprsNetworkLocation>)"
     R"(<geographicalLocation ced="7"><servingBid>1</servingBid></geographicalLocation></gprsLocationInformation></gprsCall>)"},
    {"an older CAMEL service's charges and destination stand in 3.11's service", Up,
     R"(<mobileTerminatedCall><camelServiceUsed><camelServiceKey>7</camelServiceKey><camelChargeInformation><chargedItem>D</chargedItem>)"
     R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation></taxInformation><discountInformation><discount>5</discount></discountInformation></camelChargeInformation>)"
     R"(<camelDestination><camelDestinationNumber>49</camelDestinationNumber></camelDestination></camelServiceUsed></mobileTerminatedCall>)",
     R"(<mobileTerminatedCall cond="M" ced="5"><camelServiceUsed ced="5"><camelServiceKey cond="M">7</camelServiceKey>)"
     R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation>)"
     R"(<discountInformation ced="5"><discount>5</discount></discountInformation>)"
     R"(<threeGcamelDestination ced="5"><camelDestinationNumber cond="M">49</camelDestinationNumber></threeGcamelDestination></camelServiceUsed></mobileTerminatedCall>)"},
    {"a 3.11 call: no call type, empty day category and time band, its service in a list of one, its first text", Down,
     R"(<mobileOriginatedCall><basicCallInformation><destination><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation>)"
     R"(<equipmentIdentifier><esn>9</esn></equipmentIdentifier><supplServiceCode>21</supplServiceCode>)"
     R"(<basicServiceUsedList><BasicServiceUsed><chargeInformationList><ChargeInformation><callTypeGroup><callTypeLevel1>1</callTypeLevel1></callTypeGroup>)"
     R"(<chargeDetailList><ChargeDetail><chargeType>00</chargeType><charge>100</charge></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList>)"
     R"(<camelServiceUsed><exchangeRateCode>2</exchangeRateCode><taxInformation><TaxInformation><taxCode>1</taxCode><taxableAmount>9</taxableAmount></TaxInformation></taxInformation>)"
     R"(<threeGcamelDestination><camelDestinationNumber>49</camelDestinationNumber></threeGcamelDestination></camelServiceUsed>)"
     R"(<operatorSpecInformation><OperatorSpecInformation>a</OperatorSpecInformation><OperatorSpecInformation>b</OperatorSpecInformation></operatorSpecInformation></mobileOriginatedCall>)",
     R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><destination ced="5"><calledNumber>49</calledNumber></destination></basicCallInformation>)"
     R"(<equipmentInformation ced="5"><imeiOrEsn ced="5"><esn>9</esn></imeiOrEsn></equipmentInformation>)"
     R"(<basicServiceUsedList cond="M" repeat="Y" ced="5" count="1"><BasicServiceUsed cond="M" ced="5"><chargeInformationList cond="M" repeat="Y" ced="5" count="1"><ChargeInformation cond="M" ced="5">)"
     R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><chargeType cond="M">00</chargeType><charge cond="M">100</charge><dayCategory/><timeBand/></ChargeDetail></chargeDetailList>)"
     R"(</ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList>)"
     R"(<camelServiceUsed ced="5"><camelDestination ced="5"><camelDestinationNumber cond="M">49</camelDestinationNumber></camelDestination>)"
     R"(<camelChargeInformation><chargedItem/><exchangeRateCode>2</exchangeRateCode><taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation></camelChargeInformation></camelServiceUsed>)"
     R"(<operatorSpecInformation>a</operatorSpecInformation>)"
     R"(<supplServiceUsedList cond="C" repeat="Y" ced="5"><SupplServiceUsed ced="5" cond="C"><supplServiceCode>21</supplServiceCode><supplServiceActionCode cond="M">5</supplServiceActionCode></SupplServiceUsed></supplServiceUsedList></mobileOriginatedCall>)"},
    {"a 3.11 subscriber known by its MIN is the older form's MIN alone, in calls and supplementary service events", Down,
     R"(<mobileTerminatedCall><basicCallInformation><chargeableSubscriber><minChargeableSubscriber><min>123</min><mdn>4</mdn></minChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileTerminatedCall>)"
     R"(<supplServiceEvent><chargeableSubscriber><minChargeableSubscriber><min>7</min></minChargeableSubscriber></chargeableSubscriber></supplServiceEvent>)"
     R"(<mobileOriginatedCall><basicCallInformation><chargeableSubscriber><simChargeableSubscriber><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileOriginatedCall>)",
     R"(<mobileTerminatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><chargeableSubscriber cond="M"><min cond="M">123</min></chargeableSubscriber></basicCallInformation></mobileTerminatedCall>)"
     R"(<supplServiceEvent cond="M" ced="6"><chargeableSubscriber cond="M"><min cond="M">7</min></chargeableSubscriber></supplServiceEvent>)"
     R"(<mobileOriginatedCall cond="M" ced="7"><basicCallInformation cond="M" ced="7"><chargeableSubscriber cond="M"><simChargeableSubscriber><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileOriginatedCall>)"},
    {"3.11 service centre and supplementary service parts: charges converted, subscribers in the older forms; GPRS calls are left out", Down,
     R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><minChargeableSubscriber><min>123</min><mdn>4</mdn></minChargeableSubscriber></chargeableSubscriber>)"
     R"(<nonChargedNumber>1234</nonChargedNumber></basicInformation>)"
     R"(<chargeInformation><callTypeGroup><callTypeLevel1>1</callTypeLevel1></callTypeGroup><chargeDetailList><ChargeDetail><charge>1</charge></ChargeDetail></chargeDetailList></chargeInformation>)"
     R"(<operatorSpecInformation><OperatorSpecInformation>a</OperatorSpecInformation></operatorSpecInformation></serviceCentreUsage>)"
     R"(<gprsCall/><contentTransaction/>)"
     R"(<supplServiceEvent><supplServiceUsed><supplServiceActionCode>2</supplServiceActionCode>)"
     R"(<chargeInformation><chargeDetailList><ChargeDetail/></chargeDetailList></chargeInformation></supplServiceUsed></supplServiceEvent>)",
     R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><chargeableSubscriber cond="M" ced="5"><min cond="M">123</min></chargeableSubscriber>)"
     R"(<nonChargedParty cond="M" ced="5"><nonChargedNumber cond="M">1234</nonChargedNumber></nonChargedParty></basicInformation>)"
     R"(<chargeInformation ced="5"><chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><charge cond="M">1</charge><dayCategory/><timeBand/></ChargeDetail></chargeDetailList></chargeInformation>)"
     R"(<operatorSpecInformation>a</operatorSpecInformation></serviceCentreUsage>)"
     R"(<supplServiceEvent cond="M" ced="6"><supplServiceUsed ced="6"><supplServiceActionCode cond="M">2</supplServiceActionCode>)"
     R"(<chargeInformation ced="6"><chargeDetailList cond="M" repeat="Y" ced="6" count="1"><ChargeDetail cond="M" ced="6"><dayCategory/><timeBand/></ChargeDetail></chargeDetailList></chargeInformation></supplServiceUsed></supplServiceEvent>)"},
};

class Events123_11 : public ::testing::TestWithParam<EventCase> {};

TEST_P(Events123_11, ConvertAsTheRowsSay) {
  const EventCase& c = GetParam();
  auto source = parseXml(std::string("<callEventDetails>") + c.source + "</callEventDetails>");
  ConvertState state;
  state.gCEDCount = 4;
  auto target = parseXml("<callEventDetails/>");
  const Table& table = c.direction == Up ? convertCEDSplitFile_123_11 : convertCEDSplitFile_11_123;
  convertElement(table, *source->RootElement(), *target->RootElement(), state);
  EXPECT_EQ(compactChildren(*target->RootElement()), c.expected)
      << (c.direction == Up ? "3.01-3.03 to 3.11" : "3.11 to 3.01-3.03");
}

INSTANTIATE_TEST_SUITE_P(CallEvents, Events123_11, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A charging id of the 3.02 and 3.03 module holds octets, of 3.11 a number:
// the octets are the number, big-endian; 3.01's is a number already.
TEST(Events123_11, AChargingIdBecomesTheNumberOfItsOctets) {
  struct Case {
    int sourceRelease;
    const char* chargingId;
    const char* converted;
  };
  const Case cases[] = {
      {2, "0001869F", "99999"}, {3, "FFFFFFFF", "4294967295"}, {3, "00", "0"},
      {1, "99999", "99999"},    {2, "0186A", "0186A"},  // no octets: carried as it stands
  };
  for (const Case& c : cases) {
    auto source = parseXml(std::string("<callEventDetails><gprsCall><gprsBasicCallInformation>"
                                       "<chargingId>") +
                           c.chargingId + "</chargingId></gprsBasicCallInformation></gprsCall>"
                           "</callEventDetails>");
    ConvertState state;
    state.gCEDCount = 0;
    state.gTapReleaseVersionNo = c.sourceRelease;
    auto target = parseXml("<callEventDetails/>");
    convertElement(convertCEDSplitFile_123_11, *source->RootElement(), *target->RootElement(),
                   state);
    EXPECT_EQ(compactChildren(*target->RootElement()),
              std::string(R"(<gprsCall cond="M" ced="1"><gprsBasicCallInformation cond="M" ced="1">)"
                          "<chargingId>") +
                  c.converted + "</chargingId></gprsBasicCallInformation></gprsCall>")
        << c.sourceRelease << " " << c.chargingId;
  }
}

TEST(Events123_11, EachKindHasItsCounterSlot) {
  std::string events;
  for (const char* kind : {"mobileOriginatedCall", "mobileTerminatedCall", "supplServiceEvent",
                           "valueAddedService", "serviceCentreUsage", "gprsCall",
                           "contentTransaction", "locationService", "mobileSession", "messagingEvent"})
    events += std::string("<") + kind + "/>";
  struct {
    const Table* table;
    std::array<int, kEventCounters> counters;
  } cases[] = {{&convertCEDSplitFile_123_11, {1, 1, 1, 0, 1, 1, 0, 0, 0, 0}},
               {&convertCEDSplitFile_11_123, {1, 1, 1, 0, 1, 0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table->name);
    auto source = parseXml("<callEventDetails>" + events + "</callEventDetails>");
    ConvertState state;
    state.gCEDCount = 0;
    auto target = parseXml("<callEventDetails/>");
    convertElement(*c.table, *source->RootElement(), *target->RootElement(), state);
    EXPECT_EQ(state.counters, c.counters);
  }
}

// ---- the entry's event count, every older family ---------------------------

// The audit's event count is the entry's own, written once its split files
// are converted: not the counter's value while the document part is
// converted (-1 for the first entry of a run, the previous entry's last
// number after).
TEST(OlderFamilies, TheAuditCountsTheEntrysConvertedEvents) {
  testfiles::TempDir ws{"qv_convert_old"};
  testfiles::writeFile(ws / "A.xml",
                       "<DataInterChange><transferBatch><callEventDetails cedCount=\"5\"/><auditControlInfo>"
                       "<callEventDetailsCount>5</callEventDetailsCount></auditControlInfo></transferBatch></DataInterChange>");
  testfiles::writeFile(ws / "A_ced_split_1.xml",
                       "<callEventDetails><mobileOriginatedCall/><valueAddedService/><locationService/>"
                       "<serviceCentreUsage/></callEventDetails>");
  testfiles::writeFile(ws / "A_ced_split_2.xml", "<callEventDetails><mobileTerminatedCall/></callEventDetails>");
  for (auto [from, to] : {std::pair{"309", "311"}, {"304", "312"}, {"311", "309"}, {"312", "304"},
                          {"302", "312"}, {"301", "311"}, {"311", "303"}, {"312", "301"}}) {
    for (long previous : {-1L, 1260L}) {
      SCOPED_TRACE(std::string(from) + " to " + to + " after " + std::to_string(previous));
      ConvertState state;
      state.gCEDCount = previous;
      auto list = parseXml(R"(<fileList><mainfile fromName="A" toName="B"><splitfile id="1"/><splitfile id="2"/></mainfile></fileList>)");
      ConvertedFiles files;
      const ServedPair* pair = findServedPair("TAP", from, to);
      ASSERT_NE(pair, nullptr);
      ASSERT_EQ(ConvertOnefile(ws.path.string(), *pair, state, *list->RootElement()->FirstChildElement(), files), 0);
      EXPECT_EQ(compact(*list->RootElement()->FirstChildElement()),
                R"(<mainfile fromName="A" toName="B" cedCount="3"><splitfile id="1" cedFrom="1" cedCount="2" cedTo="2"/>)"
                R"(<splitfile id="2" cedFrom="3" cedCount="1" cedTo="3"/></mainfile>)");
      auto converted = parseXml(testfiles::readFile(ws / "B.xml"));
      const tinyxml2::XMLElement* count = tinyxml2::XMLHandle(converted->RootElement())
                                              .FirstChildElement("transferBatch")
                                              .FirstChildElement("auditControlInfo")
                                              .FirstChildElement("callEventDetailsCount")
                                              .ToElement();
      ASSERT_NE(count, nullptr);
      EXPECT_STREQ(count->GetText(), "3");
    }
  }
}

// No value has a bound of its own here: an operator specification text longer
// than any width a release allows reaches the target whole, both ways.
TEST(Family123_11, TextsLongerThanAnyWidthAreCarriedWhole) {
  const std::string text(3000, 'x');
  for (const Table* table : {&convertCEDSplitFile_11_123, &convertCEDSplitFile_123_11}) {
    SCOPED_TRACE(table->name);
    const std::string spec = table == &convertCEDSplitFile_11_123
                                 ? "<operatorSpecInformation><OperatorSpecInformation>" + text +
                                       "</OperatorSpecInformation></operatorSpecInformation>"
                                 : "<operatorSpecInformation>" + text + "</operatorSpecInformation>";
    auto source = parseXml("<callEventDetails><mobileTerminatedCall>" + spec + "</mobileTerminatedCall></callEventDetails>");
    ConvertState state;
    state.gCEDCount = 0;
    auto target = parseXml("<callEventDetails/>");
    convertElement(*table, *source->RootElement(), *target->RootElement(), state);
    EXPECT_NE(compactChildren(*target->RootElement()).find(">" + text + "<"), std::string::npos);
  }
}

}  // namespace
}  // namespace qv::conv::test
