// The 3.04/3.09 and 3.11 family on decoded fixtures, for its release pairs:
// the document part and the content transactions. Its call events and their
// parts (charges, CAMEL, service centre and GPRS parts) are in the older
// families' table (older_call_events_test.cpp).
#include "converter/tap49_family.hpp"

#include <gtest/gtest.h>

#include "converter/convert_state.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/family_fixtures.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {
namespace {

// The document part is converted as for an entry after another.
constexpr long kPreviousEntrysLastEvent = 1260;

// ---- document part: up -----------------------------------------------------

const std::string kHeader =
    R"(<batchControlInfo><sender fe1="Y">DEUD1</sender><recipient>FRAF1</recipient>)"
    R"(<fileCreationTimeStamp><localTimeStamp>20040705010000</localTimeStamp><utcTimeOffset>+0200</utcTimeOffset></fileCreationTimeStamp>)"
    R"(<releaseVersionNumber>9</releaseVersionNumber>)"
    R"(<operatorSpecInformation repeat="Y" count="2"><OperatorSpecInformation>a</OperatorSpecInformation>)"
    R"(<OperatorSpecInformation>b</OperatorSpecInformation></operatorSpecInformation></batchControlInfo>)";

// Gives the header expected for kHeader in both directions; just the release number differs. The
// sender loses fe1, and the creation stamp and its localTimeStamp get cond "C" while the offset
// gets "M". operatorSpecInformation is carried with its count of 2.
std::string headerConverted(const char* release) {
  return std::string(
             R"(<batchControlInfo cond="M"><sender cond="M">DEUD1</sender><recipient cond="M">FRAF1</recipient>)") +
         R"(<fileCreationTimeStamp cond="C"><localTimeStamp cond="C">20040705010000</localTimeStamp><utcTimeOffset cond="M">+0200</utcTimeOffset></fileCreationTimeStamp>)" +
         R"(<releaseVersionNumber cond="M">)" + release + "</releaseVersionNumber>" +
         R"(<operatorSpecInformation repeat="Y" count="2"><OperatorSpecInformation>a</OperatorSpecInformation>)" +
         R"(<OperatorSpecInformation>b</OperatorSpecInformation></operatorSpecInformation></batchControlInfo>)";
}

// The total of all charges is the list's member of type "00", wherever it stands.
const std::string kBody49 =
    R"(<accountingInfo><currencyConversion repeat="Y" count="2"><CurrencyConversion><exchangeRateCode>1</exchangeRateCode>)"
    R"(<exchangeRate>15</exchangeRate><junk>1</junk></CurrencyConversion><CurrencyConversion/></currencyConversion></accountingInfo>)"
    R"(<networkInfo><utcTimeOffsetInfo><UtcTimeOffsetDefinition><utcTimeOffsetCode>0</utcTimeOffsetCode><utcTimeOffset fe1="Y">+0100</utcTimeOffset>)"
    R"(</UtcTimeOffsetDefinition></utcTimeOffsetInfo><recEntityInfo><RecEntityDefinition><recEntityCode>2</recEntityCode><recEntityType>3</recEntityType>)"
    R"(<recEntityId><gsnaddress><iPTextV6Address>fe80::1</iPTextV6Address></gsnaddress></recEntityId></RecEntityDefinition>)"
    R"(</recEntityInfo><networkType>1</networkType></networkInfo>)"
    R"(<messageDescriptionInfo><MessageDescriptionDefinition><messageDescriptionCode>1</messageDescriptionCode>)"
    R"(<messageDescription>m</messageDescription></MessageDescriptionDefinition></messageDescriptionInfo>)"
    R"(<auditControlInfo><totalChargeValueList repeat="Y" count="2">)"
    R"(<TotalChargeValue><chargeType>01</chargeType><totalCharge>99</totalCharge></TotalChargeValue>)"
    R"(<TotalChargeValue><chargeType>00</chargeType><totalCharge>1500</totalCharge><totalChargeRefund>20</totalChargeRefund></TotalChargeValue>)"
    R"(</totalChargeValueList><totalTaxRefund>3</totalTaxRefund><callEventDetailsCount>9</callEventDetailsCount></auditControlInfo>)";

// Lists and members take new names, and a missing repeat and count are added: utcTimeOffsetInfo
// arrives bare and leaves with count="1". The nested address of recEntityId shrinks to its text,
// fe80::1. An empty CurrencyConversion still counts as a member, while junk and networkType are
// dropped. From the totals, 1500 and its refund of 20 are taken, not the 99 standing first. The
// source's callEventDetailsCount of 9 is not carried; 42 is expected in its place.
const std::string kBody49Converted =
    R"(<accountingInfo><currencyConversionInfo repeat="Y" count="2"><CurrencyConversion><exchangeRateCode cond="M">1</exchangeRateCode>)"
    R"(<exchangeRate cond="M">15</exchangeRate></CurrencyConversion><CurrencyConversion/></currencyConversionInfo></accountingInfo>)"
    R"(<networkInfo cond="M"><utcTimeOffsetInfo repeat="Y" count="1"><UtcTimeOffsetInfo><utcTimeOffsetCode>0</utcTimeOffsetCode><utcTimeOffset fe1="Y">+0100</utcTimeOffset>)"
    R"(</UtcTimeOffsetInfo></utcTimeOffsetInfo><recEntityInfo repeat="Y" count="1"><RecEntityInformation><recEntityCode cond="M">2</recEntityCode>)"
    R"(<recEntityType cond="M">3</recEntityType><recEntityId cond="M">fe80::1</recEntityId></RecEntityInformation></recEntityInfo></networkInfo>)"
    R"(<messageDescriptionInfo repeat="Y" count="1"><MessageDescriptionInformation><messageDescriptionCode>1</messageDescriptionCode>)"
    R"(<messageDescription>m</messageDescription></MessageDescriptionInformation></messageDescriptionInfo>)"
    R"(<auditControlInfo cond="M"><totalCharge cond="M">1500</totalCharge><totalChargeRefund>20</totalChargeRefund>)"
    R"(<totalTaxRefund>3</totalTaxRefund><callEventDetailsCount cond="M">42</callEventDetailsCount></auditControlInfo>)";

// Has its own class, apart from the downward one, because an instantiation feeds its pairs to each
// test of a suite, and the upward fixtures suit older sources alone.
class Family49Up : public ::testing::TestWithParam<PairCase> {};

// Puts both root parts in one document. The notification goes through header rules as well, so its
// bare sender gains a cond, and nothing is invented for the header items it lacks.
TEST_P(Family49Up, TransferBatchAndNotification) {
  EXPECT_EQ(
      convertDocument(GetParam(), kPreviousEntrysLastEvent,
                      "<transferBatch>" + kHeader + kBody49 + "</transferBatch>" +
                          "<notification><sender>A</sender></notification>"),
      R"(<transferBatch cond="M">)" + headerConverted(GetParam().release) + kBody49Converted +
          R"(</transferBatch><notification cond="M"><sender cond="M">A</sender></notification>)");
}

// Covers the fallback of the search for type "00". The first member is then taken as it stands,
// giving 7; the second, which has no type at all, is not preferred, and the two are not added up
// to 15.
TEST_P(Family49Up, AListOfTotalsWithoutTypeAllTakesItsFirst) {
  // The chosen member has no refund, so no totalChargeRefund is written. No callEventDetailsCount
  // appears either, since the source's audit has none to replace.
  EXPECT_EQ(
      convertDocument(GetParam(), kPreviousEntrysLastEvent,
                      "<transferBatch><auditControlInfo><totalChargeValueList>"
                      "<TotalChargeValue><chargeType>01</chargeType><totalCharge>7</totalCharge></"
                      "TotalChargeValue>"
                      "<TotalChargeValue><totalCharge>8</totalCharge></TotalChargeValue>"
                      "</totalChargeValueList></auditControlInfo></transferBatch>"),
      R"(<transferBatch cond="M"><auditControlInfo cond="M"><totalCharge cond="M">7</totalCharge></auditControlInfo></transferBatch>)");
}

// Two pairs are enough to use each older source and each newer target once. The source header says
// 9 in both, so the expected 11 or 12 can come just from the target release.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family49Up,
                         ::testing::Values(PairCase{"304", "311", "11"},
                                           PairCase{"309", "312", "12"}),
                         pairName);

// ---- document part: down ---------------------------------------------------

const std::string kBody311 =
    R"(<accountingInfo><taxation><Taxation><taxCode>1</taxCode></Taxation></taxation><discounting><Discounting><discountCode>1</discountCode>)"
    R"(<discountApplied><discountRate>10</discountRate></discountApplied></Discounting></discounting></accountingInfo>)"
    R"(<networkInfo><recEntityInfo>)"
    R"(<RecEntityInformation><recEntityType>1</recEntityType><recEntityId>4917</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>2</recEntityType><recEntityId>4918</recEntityId></RecEntityInformation>)"
    R"(<RecEntityInformation><recEntityType>4</recEntityType><recEntityId>10.0.0.1</recEntityId></RecEntityInformation>)"
    R"(</recEntityInfo></networkInfo>)"
    R"(<auditControlInfo><earliestCallTimeStamp wa2="Y"><localTimeStamp>20050405</localTimeStamp></earliestCallTimeStamp>)"
    R"(<totalCharge>1500</totalCharge><totalChargeRefund>20</totalChargeRefund><totalTaxRefund>3</totalTaxRefund>)"
    R"(<totalDiscountRefund>4</totalDiscountRefund><totalAdvisedChargeValueList count="0"/>)"
    R"(<callEventDetailsCount>9</callEventDetailsCount></auditControlInfo>)";

// The type chooses the older identifier's form; the list of totals, with the
// refund, and the network type come last.
const std::string kBody311Converted =
    R"(<accountingInfo><taxation repeat="Y" count="1"><TaxRateDefinition><taxCode cond="M">1</taxCode></TaxRateDefinition></taxation>)"
    R"(<discounting repeat="Y" count="1"><DiscountDefinition><discountCode>1</discountCode><discountApplied><discountRate>10</discountRate></discountApplied></DiscountDefinition></discounting></accountingInfo>)"
    R"(<networkInfo cond="M"><recEntityInfo repeat="Y" count="3">)"
    R"(<RecEntityDefinition><recEntityType cond="M">1</recEntityType><recEntityId cond="M"><mscId cond="M">4917</mscId></recEntityId></RecEntityDefinition>)"
    R"(<RecEntityDefinition><recEntityType cond="M">2</recEntityType><recEntityId cond="M"/></RecEntityDefinition>)"
    R"(<RecEntityDefinition><recEntityType cond="M">4</recEntityType><recEntityId cond="M"><gsnaddress cond="M"><iPTextV4Address>10.0.0.1</iPTextV4Address></gsnaddress></recEntityId></RecEntityDefinition>)"
    R"(</recEntityInfo><networkType cond="M">0</networkType></networkInfo>)"
    R"(<auditControlInfo cond="M"><earliestCallTimeStamp wa2="Y"><localTimeStamp>20050405</localTimeStamp></earliestCallTimeStamp>)"
    R"(<totalTaxRefund>3</totalTaxRefund><totalDiscountRefund>4</totalDiscountRefund><totalAdvisedChargeValueList count="0"/>)"
    R"(<callEventDetailsCount cond="M">42</callEventDetailsCount>)"
    R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
    R"(<totalCharge cond="M">1500</totalCharge><totalChargeRefund cond="C">20</totalChargeRefund></TotalChargeValue></totalChargeValueList></auditControlInfo>)";

// Runs the opposite direction with its own pairs and with kBody311 as the source body.
class Family49Down : public ::testing::TestWithParam<PairCase> {};

// Covers the parts where the older release needs more structure than the newer one gives: typed
// identifiers, a list of totals and a network type.
TEST_P(Family49Down, TransferBatch) {
  // Works on a copy, because kHeader is shared with the upward tests and is constant.
  std::string header = kHeader;
  // The angle brackets are part of the search so that just an item whose whole text is 9 can
  // match. The replacement carries them too, which keeps the tags whole.
  header.replace(header.find(">9<"), 3, ">12<");
  EXPECT_EQ(convertDocument(GetParam(), kPreviousEntrysLastEvent,
                            "<transferBatch>" + header + kBody311 + "</transferBatch>"),
            R"(<transferBatch cond="M">)" + headerConverted(GetParam().release) +
                kBody311Converted + "</transferBatch>");
}

// Shows when the list of totals is made. A charge with text or a refund is enough on its own; with
// neither, no list is written.
TEST_P(Family49Down, TheTotalsOfTheAudit) {
  struct {
    // The children of auditControlInfo in the newer form, without the wrapping elements.
    const char* audit;
    // The whole content of the converted audit, so a list too many or an item lost fails the row.
    // With a refund of 5 alone, the member still holds an empty totalCharge. With a charge of 7
    // alone, the refund is left out. An empty totalCharge gives no list, and the totalTaxValue
    // beside it is carried.
    const char* expected;
  } cases[] = {
      {"<totalChargeRefund>5</totalChargeRefund>",
       R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
       R"(<totalCharge cond="M"/><totalChargeRefund cond="C">5</totalChargeRefund></TotalChargeValue></totalChargeValueList>)"},
      {"<totalCharge>7</totalCharge>",
       R"(<totalChargeValueList cond="M" repeat="Y" count="1"><TotalChargeValue cond="M"><chargeType cond="M">00</chargeType>)"
       R"(<totalCharge cond="M">7</totalCharge></TotalChargeValue></totalChargeValueList>)"},
      {"<totalCharge/><totalTaxValue>1</totalTaxValue>", "<totalTaxValue>1</totalTaxValue>"},
  };
  for (const auto& c : cases) {
    // Adds the row's source to a failure message; the rows share one assertion and could not be
    // told apart by its line.
    SCOPED_TRACE(c.audit);
    EXPECT_EQ(convertDocument(GetParam(), kPreviousEntrysLastEvent,
                              std::string("<transferBatch><auditControlInfo>") + c.audit +
                                  "</auditControlInfo></transferBatch>"),
              std::string(R"(<transferBatch cond="M"><auditControlInfo cond="M">)") + c.expected +
                  "</auditControlInfo></transferBatch>");
  }
}

// As upward, two pairs use each source and each target once, crossed the other way: 311 goes to
// 309 here, while 304 goes to 311 above.
INSTANTIATE_TEST_SUITE_P(ReleasePairs, Family49Down,
                         ::testing::Values(PairCase{"311", "309", "9"},
                                           PairCase{"312", "304", "4"}),
                         pairName);

// ---- content transactions, release x case ----------------------------------

enum Direction { Up, Down };

// One row of the content transaction table. A row holds for both older releases, because a single
// table of rules serves 3.04 and 3.09 in each direction.
struct EventCase {
  // Says what the row shows. It is printed for a failing parameter but is not part of the test's
  // name.
  const char* what;
  // Picks the rule table. Down reads the 3.11 form and Up the older one, so a row's source must be
  // written in the matching form.
  Direction direction;
  const char* source;    // a content transaction's parts
  // Holds cond, repeat, count and ced as the rules write them. The ced="3" on the groups comes
  // from the count the test sets, not from the source.
  const char* expected;  // the converted transaction's parts
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

// Going down, a type code without a matching form leaves an empty element, as location type 8 and
// network type 6 do, while equipment type 0 gives imei and network type 5 gives apn. Going up, the
// last alternative decides the text: name "a" followed by tadigCode "DEUD1" gives DEUD1, and an
// msisdn followed by an empty ipAddress gives an empty identifier. Just the first 3.11 service
// survives downward. An empty ChargeDetail gains dayCategory and timeBand going down, and upward
// timeBand is dropped.
const EventCase
    kContent
        [] =
            {
                {"3.11 identifications take the choice their type code names", Down,
                 R"(<chargedPartyInformation><chargedPartyIdList>)"
                 R"(<ChargedPartyIdentification><chargedPartyIdType>4</chargedPartyIdType><chargedPartyIdentifier>10.0.0.1</chargedPartyIdentifier></ChargedPartyIdentification>)"
                 R"(<ChargedPartyIdentification><chargedPartyIdentifier>4917</chargedPartyIdentifier><chargedPartyIdType>1</chargedPartyIdType></ChargedPartyIdentification>)"
                 R"(</chargedPartyIdList><chargedPartyLocationList><ChargedPartyLocation><locationIdType>8</locationIdType><locationIdentifier>x</locationIdentifier></ChargedPartyLocation></chargedPartyLocationList>)"
                 R"(<chargedPartyEquipment><equipmentIdType>0</equipmentIdType><equipmentId>35</equipmentId></chargedPartyEquipment></chargedPartyInformation>)",
                 R"(<chargedPartyInformation cond="M" ced="3"><chargedPartyIdList cond="M" repeat="Y" ced="3" count="2">)"
                 R"(<ChargedPartyId cond="M" ced="3"><chargedPartyIdType cond="M">4</chargedPartyIdType><chargedPartyIdentification cond="M">)"
                 R"(<ipAddress cond="M"><iPTextV4Address cond="M">10.0.0.1</iPTextV4Address></ipAddress></chargedPartyIdentification></ChargedPartyId>)"
                 R"(<ChargedPartyId cond="M" ced="3"><chargedPartyIdentification cond="M"/><chargedPartyIdType cond="M">1</chargedPartyIdType></ChargedPartyId></chargedPartyIdList>)"
                 R"(<chargedPartyLocationList repeat="Y" ced="3" count="1"><ChargedPartyLocation ced="3"><locationIdType cond="M">8</locationIdType><locationIdentifier cond="M"/></ChargedPartyLocation></chargedPartyLocationList>)"
                 R"(<chargedPartyEquipment ced="3"><equipmentIdType cond="M">0</equipmentIdType><equipmentId cond="M"><imei cond="M">35</imei></equipmentId></chargedPartyEquipment></chargedPartyInformation>)"},
                {"3.11 serving parties take the older names of their lists and members", Down,
                 R"(<servingPartiesInformation><contentProviderName>P</contentProviderName>)"
                 R"(<internetServiceProviderIdList><InternetServiceProvider><ispIdType>3</ispIdType><ispIdentifier>http://a</ispIdentifier></InternetServiceProvider></internetServiceProviderIdList>)"
                 R"(<networkList><Network><networkIdType>6</networkIdType><networkIdentifier>n</networkIdentifier></Network><Network><networkIdType>5</networkIdType><networkIdentifier>apn1</networkIdentifier></Network></networkList></servingPartiesInformation>)",
                 R"(<servingPartiesInformation cond="M" ced="3"><contentProviderName cond="M">P</contentProviderName>)"
                 R"(<internetServiceProviderIdList repeat="Y" ced="3" count="1"><InternetServiceProviderId ced="3"><internetServiceProviderIdType cond="M">3</internetServiceProviderIdType>)"
                 R"(<internetServiceProviderId cond="M"><url cond="M">http://a</url></internetServiceProviderId></InternetServiceProviderId></internetServiceProviderIdList>)"
                 R"(<networkIdList repeat="Y" ced="3" count="2"><NetworkIdGroup ced="3"><networkIdType cond="M">6</networkIdType><networkId cond="M"/></NetworkIdGroup>)"
                 R"(<NetworkIdGroup ced="3"><networkIdType cond="M">5</networkIdType><networkId cond="M"><apn cond="M">apn1</apn></networkId></NetworkIdGroup></networkIdList></servingPartiesInformation>)"},
                {"the first of 3.11's content services; the time stamp of the order takes the "
                 "older name",
                 Down,
                 R"(<contentTransactionBasicInfo><orderPlacedTimeStamp><localTimeStamp>20050405</localTimeStamp></orderPlacedTimeStamp><transactionStatus>0</transactionStatus></contentTransactionBasicInfo>)"
                 R"(<contentServiceUsed><ContentServiceUsed><contentTransactionCode>1</contentTransactionCode><objectType>2</objectType>)"
                 R"(<chargeInformationList><ChargeInformation><chargeDetailList><ChargeDetail/></chargeDetailList></ChargeInformation></chargeInformationList></ContentServiceUsed>)"
                 R"(<ContentServiceUsed><contentTransactionCode>2</contentTransactionCode></ContentServiceUsed></contentServiceUsed>)",
                 R"(<contentTransactionBasicInfo cond="M" ced="3"><orderPlacementTimeStamp><localTimeStamp>20050405</localTimeStamp></orderPlacementTimeStamp><transactionStatus>0</transactionStatus></contentTransactionBasicInfo>)"
                 R"(<contentServiceUsed cond="M" ced="3"><contentTransactionCode cond="M">1</contentTransactionCode>)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="3" count="1"><ChargeInformation cond="M" ced="3"><chargeDetailList cond="M" repeat="Y" ced="3" count="1">)"
                 R"(<ChargeDetail cond="M" ced="3"><dayCategory/><timeBand/></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></contentServiceUsed>)"},
                {"a 3.11 list of content services without a member gives no service", Down,
                 R"(<contentServiceUsed count="0"/><operatorSpecInformation count="0"/>)",
                 R"(<operatorSpecInformation count="0"/>)"},
                {"older identifications give their identifier's text beside the type code", Up,
                 R"(<chargedPartyInformation><chargedPartyIdList>)"
                 R"(<ChargedPartyId><chargedPartyIdType>1</chargedPartyIdType><chargedPartyIdentification><msisdn>4917</msisdn></chargedPartyIdentification></ChargedPartyId>)"
                 R"(<ChargedPartyId><chargedPartyIdType>1</chargedPartyIdType><chargedPartyIdentification><msisdn>4917</msisdn><ipAddress/></chargedPartyIdentification></ChargedPartyId>)"
                 R"(</chargedPartyIdList><chargedPartyHomeIdList><ChargedPartyHomeId><homeIdType>2</homeIdType><homeIdentifier><name>a</name><tadigCode>DEUD1</tadigCode></homeIdentifier></ChargedPartyHomeId></chargedPartyHomeIdList>)"
                 R"(<chargedPartyEquipment><equipmentIdType>0</equipmentIdType><equipmentId><imei>35</imei></equipmentId></chargedPartyEquipment></chargedPartyInformation>)",
                 R"(<chargedPartyInformation cond="M" ced="3"><chargedPartyIdList cond="M" repeat="Y" ced="3" count="2">)"
                 R"(<ChargedPartyIdentification ced="3"><chargedPartyIdType>1</chargedPartyIdType><chargedPartyIdentifier cond="M">4917</chargedPartyIdentifier></ChargedPartyIdentification>)"
                 R"(<ChargedPartyIdentification ced="3"><chargedPartyIdType>1</chargedPartyIdType><chargedPartyIdentifier cond="M"/></ChargedPartyIdentification></chargedPartyIdList>)"
                 R"(<chargedPartyHomeIdList repeat="Y" ced="3" count="1"><ChargedPartyHomeIdentification ced="3"><homeIdType>2</homeIdType><homeIdentifier cond="M">DEUD1</homeIdentifier></ChargedPartyHomeIdentification></chargedPartyHomeIdList>)"
                 R"(<chargedPartyEquipment ced="3"><equipmentIdType>0</equipmentIdType><equipmentId cond="M">35</equipmentId></chargedPartyEquipment></chargedPartyInformation>)"},
                {"older serving parties take 3.11's names of lists and members", Up,
                 R"(<servingPartiesInformation><contentProviderIdList><ContentProviderId><contentProviderIdType>5</contentProviderIdType>)"
                 R"(<contentProviderId><ipAddress><iPTextV6Address>fe80::1</iPTextV6Address></ipAddress></contentProviderId></ContentProviderId></contentProviderIdList>)"
                 R"(<internetServiceProviderIdList><InternetServiceProviderId><internetServiceProviderIdType/><internetServiceProviderId><url>u</url></internetServiceProviderId></InternetServiceProviderId></internetServiceProviderIdList>)"
                 R"(<networkIdList><NetworkIdGroup><networkIdType>1</networkIdType><networkId><name>n</name></networkId></NetworkIdGroup></networkIdList></servingPartiesInformation>)",
                 R"(<servingPartiesInformation cond="M" ced="3"><contentProviderIdList repeat="Y" ced="3" count="1"><ContentProvider ced="3"><contentProviderIdType>5</contentProviderIdType>)"
                 R"(<contentProviderIdentifier cond="M">fe80::1</contentProviderIdentifier></ContentProvider></contentProviderIdList>)"
                 R"(<internetServiceProviderIdList repeat="Y" ced="3" count="1"><InternetServiceProvider ced="3"><ispIdentifier cond="M">u</ispIdentifier></InternetServiceProvider></internetServiceProviderIdList>)"
                 R"(<networkList repeat="Y" ced="3" count="1"><Network ced="3"><networkIdType>1</networkIdType><networkIdentifier cond="M">n</networkIdentifier></Network></networkList></servingPartiesInformation>)"},
                {"the one older content service becomes the one member of 3.11's list; the time "
                 "stamp of the order takes 3.11's name",
                 Up,
                 R"(<contentTransactionBasicInfo><fraudMonitorIndicator>1</fraudMonitorIndicator><orderPlacementTimeStamp><localTimeStamp>20050405</localTimeStamp></orderPlacementTimeStamp></contentTransactionBasicInfo>)"
                 R"(<contentServiceUsed><contentTransactionCode>1</contentTransactionCode><chargeInformationList><ChargeInformation><chargeDetailList>)"
                 R"(<ChargeDetail><charge>1</charge><timeBand>P</timeBand></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></contentServiceUsed>)",
                 R"(<contentTransactionBasicInfo cond="M" ced="3"><orderPlacedTimeStamp><localTimeStamp>20050405</localTimeStamp></orderPlacedTimeStamp></contentTransactionBasicInfo>)"
                 R"(<contentServiceUsed cond="M" repeat="Y" ced="3"><ContentServiceUsed cond="M" ced="3"><contentTransactionCode>1</contentTransactionCode>)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="3" count="1"><ChargeInformation cond="M" ced="3"><chargeDetailList cond="M" repeat="Y" ced="3" count="1">)"
                 R"(<ChargeDetail cond="M" ced="3"><charge cond="M">1</charge></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></ContentServiceUsed></contentServiceUsed>)"},
};

// Takes rows instead of release pairs, since the rule tables are called directly and no target
// release enters into it.
class Content49_11 : public ::testing::TestWithParam<EventCase> {};

// Converts a single transaction by its own table, without the split file around it.
TEST_P(Content49_11, ConvertAsTheRowsSay) {
  const EventCase& c = GetParam();
  // The row gives just the parts, so the event element is put around them here; the rules start
  // from its children.
  auto source = parseXml(std::string("<contentTransaction>") + c.source + "</contentTransaction>");
  ConvertState state;
  // Has to be set before the conversion. No event is numbered here, so the count stays 3 and is
  // written as ced on the groups, as if this were the third event.
  state.gCEDCount = 3;
  // The target element must exist beforehand, because the conversion fills the element it is
  // given.
  auto target = parseXml("<contentTransaction/>");
  // Held by reference: the tables are shared definitions, and the choice copies nothing.
  const Table& table =
      c.direction == Up ? convertContentTransaction_49_11 : convertContentTransaction_11_49;
  convertElement(table, *source->RootElement(), *target->RootElement(), state);
  // Compares just the children, so attributes on contentTransaction itself play no part. The added
  // text names the direction, which the compared strings do not show.
  EXPECT_EQ(compactChildren(*target->RootElement()), c.expected)
      << (c.direction == Up ? "3.04/3.09 to 3.11" : "3.11 to 3.04/3.09");
}

// Names are made from the row's position, since the descriptions hold spaces and punctuation that
// test names may not have. A row put in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(ContentTransactions, Content49_11, ::testing::ValuesIn(kContent),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// No value has a bound of its own here: a text longer than any width a
// release allows reaches the target whole, and the target's tool refuses it
// with a message naming the item, rather than the converter cutting it.
TEST(Family49_11, TextsLongerThanAnyWidthAreCarriedWhole) {
  // Parentheses give a length and a fill character; braces would be read as a list of characters.
  // The two texts use different digits, so one cannot be found in the place of the other.
  const std::string code(300, '7'), id(2000, '9');
  // The texts take two routes through the rules: one is an item deep inside a call event, the
  // other an identifier that changes its form. The type code 1 stands before the identifier, as it
  // must for the text to land in msisdn.
  auto source = parseXml(
      "<callEventDetails><mobileTerminatedCall><camelServiceUsed><exchangeRateCode>" + code +
      "</exchangeRateCode></camelServiceUsed></mobileTerminatedCall><contentTransaction>"
      "<chargedPartyInformation><chargedPartyIdList><ChargedPartyIdentification>"
      "<chargedPartyIdType>1</chargedPartyIdType><chargedPartyIdentifier>" +
      id +
      "</chargedPartyIdentifier></ChargedPartyIdentification></chargedPartyIdList>"
      "</chargedPartyInformation></contentTransaction></callEventDetails>");
  ConvertState state;
  state.gCEDCount = 0;
  auto target = parseXml("<callEventDetails/>");
  // Uses the table of the whole split file, so the call event and the content transaction are
  // converted in one run.
  convertElement(convertCEDSplitFile_11_49, *source->RootElement(), *target->RootElement(), state);
  const std::string converted = compactChildren(*target->RootElement());
  // The search includes both tags. A text cut even by one character would bring the end tag too
  // early, and nothing would be found.
  EXPECT_NE(converted.find("<exchangeRateCode>" + code + "</exchangeRateCode>"), std::string::npos);
  // Finding msisdn shows that choosing a form by type code keeps the length as well: the 2000
  // digits move whole from chargedPartyIdentifier into the new element.
  EXPECT_NE(converted.find(R"(<msisdn cond="M">)" + id + "</msisdn>"), std::string::npos);
}

}  // namespace
}  // namespace qv::conv::test
