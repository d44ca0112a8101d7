// The call events of the older families (3.10, 3.04/3.09 and 3.01-3.03 with
// 3.11, both ways) on decoded fixtures: one table of release x case, each
// case converted by its family's split-file table of the direction; the
// counter slots of every kind; and the entry's event count written once its
// split files are converted.
#include <gtest/gtest.h>

#include <array>

#include "codec/core/split_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap310_family.hpp"
#include "converter/tap49_family.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

// Seen from the older release: Up leads to 3.11 and Down comes from it. The two are not mirror
// images. Going up, lists are cut to their first member and items unknown to 3.11 are dropped;
// going down, lists of one are built and required items are filled in, so a file taken both ways
// does not come back the same.
enum Direction { Up, Down };

// Everything the tests need to know about a family of older releases. The rows and the counter
// test refer to one of the three constants below, so a table is chosen in one place and each test
// merely states a family and a direction.
struct Family {
  // Becomes part of the names of the parameterized tests. gtest accepts only letters, digits and
  // underscores there, which rules out a text such as 3.04/3.09; that form belongs in the two
  // texts that follow.
  const char* name;
  // Printed when a comparison fails, together with its counterpart below. The direction picks one
  // of the two, so a message reads for example "3.11 to 3.10" next to the event that differs.
  const char* up;  // the direction's words in a failure
  const char* down;
  // A plain function pointer, which a lambda without captures converts to. It returns a reference,
  // so the conversion runs with the very table that the program uses and not with a copy of it.
  const Table& (*splitFile)(Direction);
};

// The family closest to 3.11. On the way down, the dialled digits, the serving network and the
// taxable amount survive, which the families below lose in part or in full; the discountable
// amount of a discount goes. The lambda spells out its return type because a deduced one would be
// a table by value, and the lambda would then no longer fit the pointer in Family.
const Family k310{"tap310", "3.10 to 3.11", "3.11 to 3.10", [](Direction d) -> const Table& {
                    // Table names put the source release first. Upwards, of two usages with
                    // incoming volumes 10 and 99 only the first is taken, giving 10. Downwards,
                    // the volumes go into a list of one usage with incoming before outgoing: the
                    // source order outgoing 1, incoming 2, incoming 3 gives incoming 3, then
                    // outgoing 1, so a later value of the same name replaces the earlier one. A
                    // GPRS service without volumes gets no usage list.
                    return d == Up ? convertCEDSplitFile_10_11 : convertCEDSplitFile_11_10;
                  }};
// One pair of tables serves both 3.04 and 3.09. Unlike 3.10, this family loses a destination's
// dialled digits, a tax's taxable amount and location services on the way down. A charge detail
// converted downwards ends with an empty day category and time band, even when the source detail
// is itself empty.
const Family k49{"tap49", "3.04/3.09 to 3.11", "3.11 to 3.04/3.09",
                 [](Direction d) -> const Table& {
                   // Subscribers change their form with the direction. The GPRS subscriber is
                   // called chargeableSubscriber here and gprsChargeableSubscriber in 3.11, and
                   // the element of the same name inside it must not be renamed along with it. In
                   // a service centre usage a bare MSISDN 4917 gains a gsmChargeableSubscriber
                   // around it on the way up, while an empty MSISDN leaves just an empty
                   // chargeableSubscriber. On the way down, a subscriber with MIN 123 and MDN 4
                   // shrinks to the MIN.
                   return d == Up ? convertCEDSplitFile_49_11 : convertCEDSplitFile_11_49;
                 }};
// The family furthest from 3.11. Downwards it loses whole kinds, GPRS calls and content
// transactions among them, and also the serving network of a geographical location. Upwards GPRS
// calls are converted, so the two tables differ in the kinds they know. This is the one family
// whose counters differ between its directions in the slot test further down.
const Family k123{"tap123", "3.01-3.03 to 3.11", "3.11 to 3.01-3.03",
                  [](Direction d) -> const Table& {
                    // Upwards a single call type fills three levels: type 1 with subtype 2 gives
                    // levels 1, 1 and 1, and the subtype is not used. An empty call type still
                    // gives a group, with nothing in it. Downwards the group is dropped. Free text
                    // goes the same way round: up, abc becomes a list with a count of 1 and an
                    // empty text vanishes; down, of the texts a and b only a remains.
                    return d == Up ? convertCEDSplitFile_123_11 : convertCEDSplitFile_11_123;
                  }};

// ---- call events, release x case --------------------------------------------

struct EventCase {
  // A reference to one of the constants above, which live as long as the program does. gtest
  // copies the rows when it builds the tests, and the copies still refer to the same constants, so
  // a row must not be given a temporary family.
  const Family& family;
  // States the rule that the row checks, and identifies the row in gtest's output. Several rows
  // differ from one another in just one element, so the text should name that element.
  const char* what;
  // Selects the table and so decides which release's forms the source has to be written in. For a
  // Down row, for instance, equipment is an equipmentIdentifier in the source and an
  // equipmentInformation with a nested imeiOrEsn in the result; for an Up row it is the other way
  // round.
  Direction direction;
  // Written without a root, which the test adds, so a row can hold several events. Rows with more
  // than one also check the numbering. The ced, splitid and absidx attributes that some events
  // carry are there to be discarded: a source event with ced 3 comes out with ced 5. Attributes
  // such as fe1 on the items inside must survive.
  const char* source;    // the events of a split file
  // An element that the tables rebuild carries the new number in ced, while one carried over whole
  // keeps the source's attributes and gets no number. The GPRS location shows both: from 3.10 it
  // is carried without ced, from 3.09 it is rebuilt with ced 5 because its latitude has to go.
  // Rebuilt lists also state their length, so two charge informations give a count of 2 and an
  // empty list a count of 0.
  const char* expected;  // the converted split file's events
};

// gtest finds this function through the namespace of EventCase, so the two must stay together.
// Without it gtest would print a row as raw bytes, including its pointers, which say nothing to
// the reader and may change from run to run.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.family.name << ": " << c.what; }

// Rows are grouped by family. On the way up the first supplementary service moves into the call
// itself: of the codes 21 and 22 the result has 21. On the way down the codes and the third party
// of an originating call are gathered into one service at the end of the call, after items that
// followed them in the source, and the service is given action code 5. Two codes in the source, 21
// and 22, end up in that same service with a single action code. A service event that already has
// action code 2 keeps it; an empty one becomes 5.
const EventCase
    kEvents
        [] =
            {
                // ---- 3.10
                {k310,
                 "a 3.10 call's first supplementary service, equipment and CAMEL service; its "
                 "value-added "
                 "services are lost",
                 Up,
                 R"(<mobileOriginatedCall ced="3" splitid="1"><basicCallInformation><chargeableSubscriber><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<destination><calledNumber>49</calledNumber></destination><totalCallEventDuration>5</totalCallEventDuration></basicCallInformation>)"
                 R"(<equipmentInformation><imeiOrEsn><imei cond="M" fe7="Y">3512</imei></imeiOrEsn></equipmentInformation>)"
                 R"(<supplServiceUsedList><SupplServiceUsed><supplServiceCode>21</supplServiceCode><supplServiceActionCode>1</supplServiceActionCode>)"
                 R"(<thirdPartyInformation><thirdPartyNumber>4930</thirdPartyNumber></thirdPartyInformation></SupplServiceUsed>)"
                 R"(<SupplServiceUsed><supplServiceCode>22</supplServiceCode></SupplServiceUsed></supplServiceUsedList>)"
                 R"(<camelServiceUsed><camelServiceKey>7</camelServiceKey></camelServiceUsed>)"
                 R"(<valueAddedServiceUsedList><ValueAddedServiceUsed><vasCode>1</vasCode></ValueAddedServiceUsed></valueAddedServiceUsedList>)"
                 R"(<dualServiceRequested>1</dualServiceRequested></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><chargeableSubscriber><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<destination ced="5"><calledNumber>49</calledNumber></destination><totalCallEventDuration cond="M">5</totalCallEventDuration></basicCallInformation>)"
                 R"(<equipmentIdentifier ced="5"><imei cond="M" fe7="Y">3512</imei></equipmentIdentifier>)"
                 R"(<supplServiceCode>21</supplServiceCode><thirdPartyInformation ced="5"><thirdPartyNumber>4930</thirdPartyNumber></thirdPartyInformation>)"
                 R"(<camelServiceUsed ced="5"><camelServiceKey cond="M">7</camelServiceKey></camelServiceUsed></mobileOriginatedCall>)"},
                {k310, "a 3.10 value-added service event has no 3.11 kind", Up,
                 R"(<valueAddedService ced="3"><servingNetwork>X</servingNetwork></valueAddedService>)",
                 ""},
                {k310, "an empty list of supplementary services gives nothing", Up,
                 R"(<mobileOriginatedCall><supplServiceUsedList/><equipmentInformation><imeiOrEsn/></equipmentInformation></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><equipmentIdentifier ced="5"/></mobileOriginatedCall>)"},
                {k310,
                 "a 3.10 GPRS call's first data volumes; its charging characteristics, which 3.11 "
                 "has "
                 "not, "
                 "left out; its charges and CAMEL service converted as a call's",
                 Up,
                 R"(<gprsCall><typeOfControllingNode>1</typeOfControllingNode><gprsBasicCallInformation><gprsChargeableSubscriber>)"
                 R"(<chargeableSubscriber><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpType>1</pdpType><pdpAddress>10.1.1.7</pdpAddress><chargingCharacteristics>0a</chargingCharacteristics></gprsChargeableSubscriber>)"
                 R"(<chargingId>100</chargingId></gprsBasicCallInformation>)"
                 R"(<gprsServiceUsed><gprsServiceUsageList><GprsServiceUsage><dataVolumeIncoming>10</dataVolumeIncoming><dataVolumeOutgoing>5</dataVolumeOutgoing></GprsServiceUsage>)"
                 R"(<GprsServiceUsage><dataVolumeIncoming>99</dataVolumeIncoming></GprsServiceUsage></gprsServiceUsageList>)"
                 R"(<chargeInformationList repeat="Y"><ChargeInformation><chargeDetailList><ChargeDetail><timeBand>P</timeBand></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></gprsServiceUsed>)"
                 R"(<camelServiceUsed cond="O"><camelServerAddress>1</camelServerAddress><camelChargeInformation><chargedItem>X</chargedItem>)"
                 R"(<discountInformation><discount>1</discount></discountInformation></camelChargeInformation></camelServiceUsed></gprsCall>)",
                 R"(<gprsCall cond="M" ced="5"><gprsBasicCallInformation cond="M" ced="5"><gprsChargeableSubscriber ced="5">)"
                 R"(<chargeableSubscriber ced="5"><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpAddress>10.1.1.7</pdpAddress></gprsChargeableSubscriber>)"
                 R"(<chargingId>100</chargingId></gprsBasicCallInformation>)"
                 R"(<gprsServiceUsed cond="M" ced="5"><dataVolumeIncoming cond="M">10</dataVolumeIncoming><dataVolumeOutgoing cond="M">5</dataVolumeOutgoing>)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="5" count="1"><ChargeInformation cond="M" ced="5"><chargeDetailList cond="M" repeat="Y" ced="5" count="1">)"
                 R"(<ChargeDetail cond="M" ced="5"/></chargeDetailList></ChargeInformation></chargeInformationList></gprsServiceUsed>)"
                 R"(<camelServiceUsed ced="5"><discountInformation ced="5"><discount>1</discount></discountInformation></camelServiceUsed></gprsCall>)"},
                {k310, "a 3.10 service centre usage's non-charged number comes out of its party",
                 Up,
                 R"(<serviceCentreUsage><basicInformation><chargedPartyStatus>0</chargedPartyStatus><nonChargedParty>)"
                 R"(<nonChargedNumber fe2="Y">4912</nonChargedNumber></nonChargedParty></basicInformation><networkType>1</networkType>)"
                 R"(<recEntityCode>1</recEntityCode></serviceCentreUsage>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><chargedPartyStatus>0</chargedPartyStatus>)"
                 R"(<nonChargedNumber fe2="Y">4912</nonChargedNumber></basicInformation><recEntityCode>1</recEntityCode></serviceCentreUsage>)"},
                {k310,
                 "a 3.11 call's supplementary service code and third party become a list of one, "
                 "last, with action code 5",
                 Down,
                 R"(<mobileOriginatedCall><equipmentIdentifier><imei>3512</imei></equipmentIdentifier><supplServiceCode>21</supplServiceCode>)"
                 R"(<thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation>)"
                 R"(<operatorSpecInformation repeat="Y"/></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><equipmentInformation ced="5"><imeiOrEsn ced="5"><imei>3512</imei></imeiOrEsn></equipmentInformation>)"
                 R"(<operatorSpecInformation repeat="Y"/><supplServiceUsedList cond="C" repeat="Y" ced="5"><SupplServiceUsed ced="5" cond="C">)"
                 R"(<supplServiceCode>21</supplServiceCode><thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation>)"
                 R"(<supplServiceActionCode cond="M">5</supplServiceActionCode></SupplServiceUsed></supplServiceUsedList></mobileOriginatedCall>)"},
                {k310, "a 3.11 terminated call keeps no supplementary service", Down,
                 R"(<mobileTerminatedCall><basicCallInformation><callOriginator><callingNumber>1</callingNumber></callOriginator></basicCallInformation>)"
                 R"(<supplServiceCode>21</supplServiceCode></mobileTerminatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><callOriginator ced="5"><callingNumber>1</callingNumber></callOriginator></basicCallInformation></mobileTerminatedCall>)"},
                {k310,
                 "a 3.11 supplementary service event gets its action code 5 only when it has none",
                 Down,
                 R"(<supplServiceEvent><supplServiceUsed><supplServiceCode>21</supplServiceCode><supplServiceActionCode/></supplServiceUsed></supplServiceEvent>)"
                 R"(<supplServiceEvent><supplServiceUsed><supplServiceActionCode>2</supplServiceActionCode></supplServiceUsed></supplServiceEvent>)",
                 R"(<supplServiceEvent cond="M" ced="5"><supplServiceUsed ced="5"><supplServiceCode>21</supplServiceCode><supplServiceActionCode cond="M">5</supplServiceActionCode></supplServiceUsed></supplServiceEvent>)"
                 R"(<supplServiceEvent cond="M" ced="6"><supplServiceUsed ced="6"><supplServiceActionCode cond="M">2</supplServiceActionCode></supplServiceUsed></supplServiceEvent>)"},
                {k310, "a 3.11 GPRS call's volumes go into a list of one usage, after the charges",
                 Down,
                 R"(<gprsCall><gprsServiceUsed><dataVolumeOutgoing>1</dataVolumeOutgoing><dataVolumeIncoming>2</dataVolumeIncoming>)"
                 R"(<dataVolumeIncoming fe3="Y">3</dataVolumeIncoming><chargeInformationList repeat="Y"/></gprsServiceUsed>)"
                 R"(<camelServiceUsed><exchangeRateCode>2</exchangeRateCode><camelInvocationFee>1</camelInvocationFee></camelServiceUsed>)"
                 R"(<gprsBasicCallInformation><gprsChargeableSubscriber><pdpAddress>1.2.3.4</pdpAddress><chargingCharacteristics>0a</chargingCharacteristics></gprsChargeableSubscriber></gprsBasicCallInformation></gprsCall>)",
                 R"(<gprsCall cond="M" ced="5"><gprsServiceUsed cond="M" ced="5"><chargeInformationList cond="M" repeat="Y" ced="5" count="0"/>)"
                 R"(<gprsServiceUsageList cond="M" repeat="Y" ced="5" count="1"><GprsServiceUsage cond="M" ced="5"><dataVolumeIncoming fe3="Y">3</dataVolumeIncoming>)"
                 R"(<dataVolumeOutgoing>1</dataVolumeOutgoing></GprsServiceUsage></gprsServiceUsageList></gprsServiceUsed>)"
                 R"(<camelServiceUsed ced="5"><camelChargeInformation><chargedItem/><exchangeRateCode>2</exchangeRateCode>)"
                 R"(<taxInformation repeat="Y" ced="5" count="0"/><discountInformation ced="5"/></camelChargeInformation></camelServiceUsed>)"
                 R"(<gprsBasicCallInformation cond="M" ced="5"><gprsChargeableSubscriber ced="5"><pdpAddress>1.2.3.4</pdpAddress></gprsChargeableSubscriber></gprsBasicCallInformation></gprsCall>)"},
                {k310,
                 "a 3.11 GPRS service without volumes gets no usage list", Down, R"(<gprsCall><gprsServiceUsed><chargeInformationList/></gprsServiceUsed></gprsCall>)", R"(<gprsCall cond="M" ced="5"><gprsServiceUsed cond="M" ced="5"><chargeInformationList cond="M" repeat="Y" ced="5" count="0"/></gprsServiceUsed></gprsCall>)"},
                {k310, "a 3.11 service centre usage's non-charged number is wrapped in a party",
                 Down,
                 R"(<serviceCentreUsage><basicInformation><nonChargedNumber fe2="Y">4912</nonChargedNumber><nonChargedNumber/></basicInformation></serviceCentreUsage>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><nonChargedParty cond="M" ced="5">)"
                 R"(<nonChargedNumber cond="M">4912</nonChargedNumber></nonChargedParty></basicInformation></serviceCentreUsage>)"},
                // Charges wherever they stand: carried whole, 3.10's day categories, time
                // bands and taxes' charge types (3.11's discountable amounts) would reach
                // a release that has none, and the target file could not be encoded.
                {k310, "a 3.10 service centre usage's charges are converted as a call's", Up,
                 R"(<serviceCentreUsage><chargeInformation><chargedItem>E</chargedItem><chargeDetailList><ChargeDetail><charge>5</charge>)"
                 R"(<dayCategory>I</dayCategory><timeBand>P</timeBand></ChargeDetail></chargeDetailList>)"
                 R"(<taxInformation><TaxInformation><taxCode>1</taxCode><chargeType>00</chargeType></TaxInformation></taxInformation></chargeInformation></serviceCentreUsage>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><chargeInformation ced="5"><chargedItem cond="M">E</chargedItem>)"
                 R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><charge cond="M">5</charge></ChargeDetail></chargeDetailList>)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation></chargeInformation></serviceCentreUsage>)"},
                {k310,
                 "a 3.10 content transaction's and location service's charges are converted, the "
                 "rest "
                 "carried",
                 Up,
                 R"(<contentTransaction><contentServiceUsed><ContentServiceUsed><contentTransactionCode fe1="Y">1</contentTransactionCode>)"
                 R"(<chargeInformationList><ChargeInformation><chargeDetailList><ChargeDetail><dayCategory>I</dayCategory></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList>)"
                 R"(<advisedChargeInformation><paidIndicator>1</paidIndicator></advisedChargeInformation></ContentServiceUsed></contentServiceUsed></contentTransaction>)"
                 R"(<locationService><locationServiceUsage><lCSQosRequested><x>1</x></lCSQosRequested><chargeInformationList>)"
                 R"(<ChargeInformation><chargedItem>F</chargedItem></ChargeInformation></chargeInformationList></locationServiceUsage></locationService>)",
                 R"(<contentTransaction cond="M" ced="5"><contentServiceUsed cond="M" repeat="Y" ced="5" count="1"><ContentServiceUsed cond="M" ced="5">)"
                 R"(<contentTransactionCode fe1="Y">1</contentTransactionCode><chargeInformationList cond="M" repeat="Y" ced="5" count="1"><ChargeInformation cond="M" ced="5">)"
                 R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"/></chargeDetailList></ChargeInformation></chargeInformationList>)"
                 R"(<advisedChargeInformation><paidIndicator>1</paidIndicator></advisedChargeInformation></ContentServiceUsed></contentServiceUsed></contentTransaction>)"
                 R"(<locationService cond="M" ced="6"><locationServiceUsage cond="M" ced="6"><lCSQosRequested><x>1</x></lCSQosRequested>)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="6" count="1"><ChargeInformation cond="M" ced="6"><chargedItem cond="M">F</chargedItem></ChargeInformation>)"
                 R"(</chargeInformationList></locationServiceUsage></locationService>)"},
                {k310, "a 3.11 supplementary service's charges lose their discountable amount",
                 Down,
                 R"(<supplServiceEvent><supplServiceUsed><supplServiceActionCode>1</supplServiceActionCode><chargeInformation>)"
                 R"(<discountInformation><discountCode>1</discountCode><discountableAmount>9</discountableAmount></discountInformation>)"
                 R"(</chargeInformation></supplServiceUsed></supplServiceEvent>)",
                 R"(<supplServiceEvent cond="M" ced="5"><supplServiceUsed ced="5"><supplServiceActionCode cond="M">1</supplServiceActionCode>)"
                 R"(<chargeInformation ced="5"><discountInformation ced="5"><discountCode cond="M">1</discountCode></discountInformation>)"
                 R"(</chargeInformation></supplServiceUsed></supplServiceEvent>)"},
                {k310,
                 "3.12's mobile sessions and messaging events have no 3.10 kind and leave no gap",
                 Down,
                 R"(<messagingEvent/><mobileSession/><locationService absidx="9"><recEntityCode fe1="Y">1</recEntityCode></locationService>)"
                 R"(<contentTransaction><contentTransactionBasicInfo><transactionStatus cond="M">0</transactionStatus></contentTransactionBasicInfo></contentTransaction>)",
                 R"(<locationService cond="M" ced="5"><recEntityCode fe1="Y">1</recEntityCode></locationService>)"
                 R"(<contentTransaction cond="M" ced="6"><contentTransactionBasicInfo cond="M" ced="6"><transactionStatus cond="M">0</transactionStatus></contentTransactionBasicInfo></contentTransaction>)"},
                {k310, "a 3.11 destination keeps its dialled digits in 3.10", Down,
                 R"(<mobileOriginatedCall><basicCallInformation><destination><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><destination ced="5"><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation></mobileOriginatedCall>)"},
                {k310, "a 3.11 geographical location keeps its serving network in 3.10", Down,
                 R"(<mobileTerminatedCall><locationInformation><geographicalLocation><servingNetwork>DEU01</servingNetwork><servingBid>7</servingBid></geographicalLocation></locationInformation></mobileTerminatedCall>)", R"(<mobileTerminatedCall cond="M" ced="5"><locationInformation cond="M" ced="5"><geographicalLocation ced="5"><servingNetwork>DEU01</servingNetwork><servingBid>7</servingBid></geographicalLocation></locationInformation></mobileTerminatedCall>)"},
                {k310, "a 3.10 GPRS location is carried whole: its items are those of 3.11", Up,
                 R"(<gprsCall><gprsLocationInformation><gprsNetworkLocation><recEntity>1</recEntity></gprsNetworkLocation><geographicalLocation><servingNetwork>A</servingNetwork></geographicalLocation></gprsLocationInformation></gprsCall>)",
                 R"(<gprsCall cond="M" ced="5"><gprsLocationInformation><gprsNetworkLocation><recEntity>1</recEntity></gprsNetworkLocation><geographicalLocation><servingNetwork>A</servingNetwork></geographicalLocation></gprsLocationInformation></gprsCall>)"},
                {k310, "a 3.11 tax keeps its taxable amount in 3.10", Down,
                 R"(<mobileTerminatedCall><basicServiceUsedList><BasicServiceUsed><chargeInformationList><ChargeInformation><taxInformation><TaxInformation><taxCode>1</taxCode><taxValue>19</taxValue><taxableAmount>5</taxableAmount></TaxInformation></taxInformation></ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList></mobileTerminatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><basicServiceUsedList cond="M" repeat="Y" ced="5" count="1"><BasicServiceUsed cond="M" ced="5"><chargeInformationList cond="M" repeat="Y" ced="5" count="1"><ChargeInformation cond="M" ced="5">)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode><taxValue cond="M">19</taxValue><taxableAmount>5</taxableAmount></TaxInformation></taxInformation>)"
                 R"(</ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList></mobileTerminatedCall>)"},
                // ---- 3.04/3.09
                {k49, "a 3.11 destination loses its dialled digits, which 3.04/3.09 have not", Down,
                 R"(<mobileOriginatedCall><basicCallInformation><destination><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><destination ced="5"><calledNumber>49</calledNumber></destination></basicCallInformation></mobileOriginatedCall>)"},
                // Charges.
                {k49,
                 "a 3.11 charge detail ends with an empty day category and time band; the call "
                 "type "
                 "group "
                 "stays",
                 Down,
                 R"(<mobileTerminatedCall><basicServiceUsedList><BasicServiceUsed><chargeInformationList><ChargeInformation>)"
                 R"(<callTypeGroup><callTypeLevel1>1</callTypeLevel1><calledCountryCode>49</calledCountryCode></callTypeGroup>)"
                 R"(<chargeDetailList><ChargeDetail><chargeType>00</chargeType><charge>100</charge></ChargeDetail></chargeDetailList>)"
                 R"(<taxInformation><TaxInformation><taxCode>1</taxCode><taxValue>19</taxValue><taxableAmount>5</taxableAmount></TaxInformation></taxInformation>)"
                 R"(</ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList></mobileTerminatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><basicServiceUsedList cond="M" repeat="Y" ced="5" count="1"><BasicServiceUsed cond="M" ced="5">)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="5" count="1"><ChargeInformation cond="M" ced="5">)"
                 R"(<callTypeGroup ced="5"><callTypeLevel1 cond="M">1</callTypeLevel1></callTypeGroup>)"
                 R"(<chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><chargeType cond="M">00</chargeType>)"
                 R"(<charge cond="M">100</charge><dayCategory/><timeBand/></ChargeDetail></chargeDetailList>)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode><taxValue cond="M">19</taxValue></TaxInformation></taxInformation>)"
                 R"(</ChargeInformation></chargeInformationList></BasicServiceUsed></basicServiceUsedList></mobileTerminatedCall>)"},
                {k49,
                 "the charges of a supplementary service, a service centre usage and a GPRS call "
                 "are "
                 "converted "
                 "as a call's",
                 Down,
                 R"(<supplServiceEvent><supplServiceUsed><supplServiceCode>21</supplServiceCode><supplServiceActionCode/>)"
                 R"(<chargeInformation><chargeDetailList><ChargeDetail><charge>1</charge></ChargeDetail></chargeDetailList></chargeInformation></supplServiceUsed></supplServiceEvent>)"
                 R"(<serviceCentreUsage><chargeInformation><callTypeGroup><callTypeLevel2>2</callTypeLevel2></callTypeGroup></chargeInformation></serviceCentreUsage>)"
                 R"(<gprsCall><gprsServiceUsed><chargeInformationList><ChargeInformation><chargeDetailList><ChargeDetail/></chargeDetailList>)"
                 R"(</ChargeInformation></chargeInformationList><dataVolumeOutgoing>7</dataVolumeOutgoing></gprsServiceUsed></gprsCall>)",
                 R"(<supplServiceEvent cond="M" ced="5"><supplServiceUsed ced="5"><supplServiceCode>21</supplServiceCode>)"
                 R"(<chargeInformation ced="5"><chargeDetailList cond="M" repeat="Y" ced="5" count="1"><ChargeDetail cond="M" ced="5"><charge cond="M">1</charge><dayCategory/><timeBand/></ChargeDetail></chargeDetailList></chargeInformation>)"
                 R"(<supplServiceActionCode cond="M">5</supplServiceActionCode></supplServiceUsed></supplServiceEvent>)"
                 R"(<serviceCentreUsage cond="M" ced="6"><chargeInformation ced="6"><callTypeGroup ced="6"><callTypeLevel2 cond="M">2</callTypeLevel2></callTypeGroup></chargeInformation></serviceCentreUsage>)"
                 R"(<gprsCall cond="M" ced="7"><gprsServiceUsed cond="M" ced="7"><chargeInformationList cond="M" repeat="Y" ced="7" count="1"><ChargeInformation cond="M" ced="7">)"
                 R"(<chargeDetailList cond="M" repeat="Y" ced="7" count="1"><ChargeDetail cond="M" ced="7"><dayCategory/><timeBand/></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList>)"
                 R"(<gprsServiceUsageList cond="M" repeat="Y" ced="7" count="1"><GprsServiceUsage cond="M" ced="7"><dataVolumeOutgoing>7</dataVolumeOutgoing></GprsServiceUsage></gprsServiceUsageList>)"
                 R"(</gprsServiceUsed></gprsCall>)"},
                {k49,
                 "the charges of a 3.09 service centre usage and GPRS call lose their day "
                 "categories "
                 "and time "
                 "bands",
                 Up,
                 R"(<serviceCentreUsage><chargeInformation><chargedItem>E</chargedItem><chargeDetailList><ChargeDetail><charge>3</charge>)"
                 R"(<dayCategory>I</dayCategory><timeBand>P</timeBand></ChargeDetail></chargeDetailList></chargeInformation></serviceCentreUsage>)"
                 R"(<gprsCall><gprsServiceUsed><gprsServiceUsageList><GprsServiceUsage><dataVolumeIncoming>100</dataVolumeIncoming><dataVolumeOutgoing>200</dataVolumeOutgoing></GprsServiceUsage>)"
                 R"(<GprsServiceUsage><dataVolumeIncoming>300</dataVolumeIncoming></GprsServiceUsage></gprsServiceUsageList>)"
                 R"(<chargeInformationList><ChargeInformation><chargeDetailList><ChargeDetail><dayCategory>I</dayCategory></ChargeDetail></chargeDetailList></ChargeInformation></chargeInformationList></gprsServiceUsed></gprsCall>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><chargeInformation ced="5"><chargedItem cond="M">E</chargedItem><chargeDetailList cond="M" repeat="Y" ced="5" count="1">)"
                 R"(<ChargeDetail cond="M" ced="5"><charge cond="M">3</charge></ChargeDetail></chargeDetailList></chargeInformation></serviceCentreUsage>)"
                 R"(<gprsCall cond="M" ced="6"><gprsServiceUsed cond="M" ced="6"><dataVolumeIncoming cond="M">100</dataVolumeIncoming><dataVolumeOutgoing cond="M">200</dataVolumeOutgoing>)"
                 R"(<chargeInformationList cond="M" repeat="Y" ced="6" count="1"><ChargeInformation cond="M" ced="6"><chargeDetailList cond="M" repeat="Y" ced="6" count="1">)"
                 R"(<ChargeDetail cond="M" ced="6"/></chargeDetailList></ChargeInformation></chargeInformationList></gprsServiceUsed></gprsCall>)"},
                // CAMEL.
                {k49,
                 "a 3.11 CAMEL service's charges go into a charge information with only what it "
                 "held",
                 Down,
                 R"(<mobileOriginatedCall><camelServiceUsed><camelServiceKey>7</camelServiceKey><exchangeRateCode>2</exchangeRateCode>)"
                 R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation></taxInformation>)"
                 R"(<threeGcamelDestination><camelDestinationNumber>4917</camelDestinationNumber></threeGcamelDestination></camelServiceUsed></mobileOriginatedCall>)"
                 R"(<mobileTerminatedCall><camelServiceUsed><discountInformation><discount>4</discount></discountInformation>)"
                 R"(<threeGcamelDestination><gprsDestination><accessPointNameNI>x</accessPointNameNI></gprsDestination></threeGcamelDestination></camelServiceUsed></mobileTerminatedCall>)"
                 R"(<mobileTerminatedCall><camelServiceUsed><camelServiceKey>7</camelServiceKey></camelServiceUsed></mobileTerminatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><camelServiceUsed ced="5"><camelServiceKey cond="M">7</camelServiceKey>)"
                 R"(<threeGcamelDestination ced="5"><camelDestination cond="M"><camelDestinationNumber cond="M">4917</camelDestinationNumber></camelDestination></threeGcamelDestination>)"
                 R"(<camelChargeInformation><chargedItem/><exchangeRateCode>2</exchangeRateCode>)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation></camelChargeInformation>)"
                 R"(</camelServiceUsed></mobileOriginatedCall>)"
                 R"(<mobileTerminatedCall cond="M" ced="6"><camelServiceUsed ced="6"><threeGcamelDestination ced="6"><gprsDestination cond="M" ced="6"><accessPointNameNI cond="M">x</accessPointNameNI></gprsDestination></threeGcamelDestination>)"
                 R"(<camelChargeInformation><chargedItem/><discountInformation ced="6"><discount>4</discount></discountInformation></camelChargeInformation>)"
                 R"(</camelServiceUsed></mobileTerminatedCall>)"
                 R"(<mobileTerminatedCall cond="M" ced="7"><camelServiceUsed ced="7"><camelServiceKey cond="M">7</camelServiceKey></camelServiceUsed></mobileTerminatedCall>)"},
                {k49,
                 "a 3.09 CAMEL service's charge information and destination wrapper go, its "
                 "exchange "
                 "rate "
                 "code, taxes and discount stay",
                 Up,
                 R"(<mobileOriginatedCall><camelServiceUsed><camelServerAddress>1</camelServerAddress><camelServiceKey>7</camelServiceKey>)"
                 R"(<camelChargeInformation><chargedItem>D</chargedItem><exchangeRateCode>1</exchangeRateCode>)"
                 R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation></taxInformation><discountInformation><discount>5</discount></discountInformation></camelChargeInformation>)"
                 R"(<threeGcamelDestination><camelDestination><typeOfNumber>1</typeOfNumber><camelDestinationNumber>49</camelDestinationNumber></camelDestination></threeGcamelDestination>)"
                 R"(</camelServiceUsed></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><camelServiceUsed ced="5"><camelServiceKey cond="M">7</camelServiceKey><exchangeRateCode>1</exchangeRateCode>)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation>)"
                 R"(<discountInformation ced="5"><discount>5</discount></discountInformation>)"
                 R"(<threeGcamelDestination ced="5"><camelDestinationNumber cond="M">49</camelDestinationNumber></threeGcamelDestination></camelServiceUsed></mobileOriginatedCall>)"},
                // Supplementary services, equipment, service centre and GPRS parts.
                {k49,
                 "a 3.11 call's codes and third party go into a list of one service, last; "
                 "equipment "
                 "is nested",
                 Down,
                 R"(<mobileOriginatedCall><supplServiceCode>21</supplServiceCode><equipmentIdentifier><imei>35</imei><esn>9</esn></equipmentIdentifier>)"
                 R"(<thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation><supplServiceCode>22</supplServiceCode>)"
                 R"(<operatorSpecInformation count="0"/></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><equipmentInformation ced="5"><imeiOrEsn ced="5"><imei>35</imei></imeiOrEsn><imeiOrEsn ced="5"><esn>9</esn></imeiOrEsn></equipmentInformation>)"
                 R"(<operatorSpecInformation count="0"/><supplServiceUsedList cond="C" repeat="Y" ced="5"><SupplServiceUsed ced="5" cond="C">)"
                 R"(<supplServiceCode>21</supplServiceCode><thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation>)"
                 R"(<supplServiceCode>22</supplServiceCode><supplServiceActionCode cond="M">5</supplServiceActionCode></SupplServiceUsed></supplServiceUsedList></mobileOriginatedCall>)"},
                {k49,
                 "a 3.09 call's first supplementary service stands in the call; its equipment is "
                 "unnested",
                 Up,
                 R"(<mobileOriginatedCall><equipmentInformation><mobileStationClassMark>1</mobileStationClassMark><imeiOrEsn><imei>35</imei></imeiOrEsn></equipmentInformation>)"
                 R"(<supplServiceUsedList><SupplServiceUsed><supplServiceCode>21</supplServiceCode><supplServiceActionCode>1</supplServiceActionCode>)"
                 R"(<thirdPartyInformation><thirdPartyNumber>1</thirdPartyNumber><x>1</x></thirdPartyInformation></SupplServiceUsed>)"
                 R"(<SupplServiceUsed><supplServiceCode>22</supplServiceCode></SupplServiceUsed></supplServiceUsedList></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><equipmentIdentifier ced="5"><imei>35</imei></equipmentIdentifier><supplServiceCode>21</supplServiceCode>)"
                 R"(<thirdPartyInformation ced="5"><thirdPartyNumber>1</thirdPartyNumber></thirdPartyInformation></mobileOriginatedCall>)"},
                {k49,
                 "3.09 service centre subscribers take 3.11's forms; a non-charged party is "
                 "unwrapped",
                 Up,
                 R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><msisdn>4917</msisdn></chargeableSubscriber>)"
                 R"(<nonChargedParty><nonChargedNumber>1234</nonChargedNumber></nonChargedParty></basicInformation></serviceCentreUsage>)"
                 R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><simChargeableSubscriber><imsi>2</imsi><msisdn>3</msisdn></simChargeableSubscriber></chargeableSubscriber></basicInformation></serviceCentreUsage>)"
                 R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><msisdn/></chargeableSubscriber></basicInformation></serviceCentreUsage>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><chargeableSubscriber><gsmChargeableSubscriber><msisdn>4917</msisdn></gsmChargeableSubscriber></chargeableSubscriber>)"
                 R"(<nonChargedNumber>1234</nonChargedNumber></basicInformation></serviceCentreUsage>)"
                 R"(<serviceCentreUsage cond="M" ced="6"><basicInformation cond="M" ced="6"><chargeableSubscriber><gsmChargeableSubscriber cond="M" ced="6"><imsi cond="M">2</imsi><msisdn cond="M">3</msisdn></gsmChargeableSubscriber></chargeableSubscriber></basicInformation></serviceCentreUsage>)"
                 R"(<serviceCentreUsage cond="M" ced="7"><basicInformation cond="M" ced="7"><chargeableSubscriber/></basicInformation></serviceCentreUsage>)"},
                {k49,
                 "3.11 service centre subscribers take the older forms; a MIN subscriber gives way "
                 "to "
                 "its MIN",
                 Down,
                 R"(<serviceCentreUsage><basicInformation><chargeableSubscriber><minChargeableSubscriber><min>123</min><mdn>4</mdn></minChargeableSubscriber></chargeableSubscriber>)"
                 R"(<nonChargedNumber>1234</nonChargedNumber></basicInformation></serviceCentreUsage>)",
                 R"(<serviceCentreUsage cond="M" ced="5"><basicInformation cond="M" ced="5"><chargeableSubscriber><min cond="M">123</min></chargeableSubscriber>)"
                 R"(<nonChargedParty cond="M" ced="5"><nonChargedNumber cond="M">1234</nonChargedNumber></nonChargedParty></basicInformation></serviceCentreUsage>)"},
                {k49, "the GPRS subscriber takes each release's name", Down,
                 R"(<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber><chargeableSubscriber><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpAddress>10.0.0.1</pdpAddress><networkAccessIdentifier>n</networkAccessIdentifier></gprsChargeableSubscriber></gprsBasicCallInformation></gprsCall>)",
                 R"(<gprsCall cond="M" ced="5"><gprsBasicCallInformation cond="M" ced="5"><chargeableSubscriber ced="5"><chargeableSubscriber ced="5"><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpAddress>10.0.0.1</pdpAddress></chargeableSubscriber></gprsBasicCallInformation></gprsCall>)"},
                {k49,
                 "the 3.09 GPRS subscriber loses its charging characteristics, its location its "
                 "coordinates",
                 Up,
                 R"(<gprsCall><gprsBasicCallInformation><chargeableSubscriber><chargeableSubscriber><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpAddress>10.0.0.1</pdpAddress><chargingCharacteristics>0800</chargingCharacteristics></chargeableSubscriber></gprsBasicCallInformation>)"
                 R"(<gprsLocationInformation><geographicalLocation><servingNetwork>N</servingNetwork><latitude>5</latitude></geographicalLocation></gprsLocationInformation></gprsCall>)",
                 R"(<gprsCall cond="M" ced="5"><gprsBasicCallInformation cond="M" ced="5"><gprsChargeableSubscriber ced="5"><chargeableSubscriber ced="5"><simChargeableSubscriber><imsi>1</imsi></simChargeableSubscriber></chargeableSubscriber>)"
                 R"(<pdpAddress>10.0.0.1</pdpAddress></gprsChargeableSubscriber></gprsBasicCallInformation>)"
                 R"(<gprsLocationInformation ced="5"><geographicalLocation ced="5"><servingNetwork>N</servingNetwork></geographicalLocation></gprsLocationInformation></gprsCall>)"},
                // Numbering.
                {k49, "kinds 3.11 lacks are left out and the numbers close up", Up,
                 R"(<mobileOriginatedCall ced="1" splitid="1"/><valueAddedService/><gprsCall/>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"/><gprsCall cond="M" ced="6"/>)"},
                {k49, "kinds 3.04/3.09 lack are left out and the numbers close up", Down,
                 R"(<locationService/><mobileSession/><contentTransaction/><messagingEvent/><supplServiceEvent/>)",
                 R"(<contentTransaction cond="M" ced="5"/><supplServiceEvent cond="M" ced="6"/>)"},
                // ---- 3.01-3.03
                {k123,
                 "a 3.11 geographical location loses its serving network, which 3.01-3.03 have not",
                 Down,
                 R"(<mobileTerminatedCall><locationInformation><geographicalLocation><servingNetwork>DEU01</servingNetwork><servingBid>7</servingBid></geographicalLocation></locationInformation></mobileTerminatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><locationInformation cond="M" ced="5"><geographicalLocation ced="5"><servingBid>7</servingBid></geographicalLocation></locationInformation></mobileTerminatedCall>)"},
                {k123, "a 3.11 destination loses its dialled digits, which 3.01-3.03 have not",
                 Down,
                 R"(<mobileOriginatedCall><basicCallInformation><destination><calledNumber>49</calledNumber><dialledDigits>0049</dialledDigits></destination></basicCallInformation></mobileOriginatedCall>)",
                 R"(<mobileOriginatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><destination ced="5"><calledNumber>49</calledNumber></destination></basicCallInformation></mobileOriginatedCall>)"},
                {k123,
                 "an older call: its call type stands for three levels, its first supplementary "
                 "service in the "
                 "call, its text in a list of one",
                 Up,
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
                {k123,
                 "older service centre and GPRS parts: their charges are converted, their "
                 "subscribers, "
                 "access "
                 "point names and locations take 3.11's forms",
                 Up,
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
                {k123, "an older CAMEL service's charges and destination stand in 3.11's service",
                 Up,
                 R"(<mobileTerminatedCall><camelServiceUsed><camelServiceKey>7</camelServiceKey><camelChargeInformation><chargedItem>D</chargedItem>)"
                 R"(<taxInformation><TaxInformation><taxCode>1</taxCode></TaxInformation></taxInformation><discountInformation><discount>5</discount></discountInformation></camelChargeInformation>)"
                 R"(<camelDestination><camelDestinationNumber>49</camelDestinationNumber></camelDestination></camelServiceUsed></mobileTerminatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><camelServiceUsed ced="5"><camelServiceKey cond="M">7</camelServiceKey>)"
                 R"(<taxInformation repeat="Y" ced="5" count="1"><TaxInformation ced="5"><taxCode cond="M">1</taxCode></TaxInformation></taxInformation>)"
                 R"(<discountInformation ced="5"><discount>5</discount></discountInformation>)"
                 R"(<threeGcamelDestination ced="5"><camelDestinationNumber cond="M">49</camelDestinationNumber></threeGcamelDestination></camelServiceUsed></mobileTerminatedCall>)"},
                {k123,
                 "a 3.11 call: no call type, empty day category and time band, its service in a "
                 "list "
                 "of one, "
                 "its first text",
                 Down,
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
                {k123,
                 "a 3.11 subscriber known by its MIN is the older form's MIN alone, in calls and "
                 "supplementary "
                 "service events",
                 Down,
                 R"(<mobileTerminatedCall><basicCallInformation><chargeableSubscriber><minChargeableSubscriber><min>123</min><mdn>4</mdn></minChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileTerminatedCall>)"
                 R"(<supplServiceEvent><chargeableSubscriber><minChargeableSubscriber><min>7</min></minChargeableSubscriber></chargeableSubscriber></supplServiceEvent>)"
                 R"(<mobileOriginatedCall><basicCallInformation><chargeableSubscriber><simChargeableSubscriber><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileOriginatedCall>)",
                 R"(<mobileTerminatedCall cond="M" ced="5"><basicCallInformation cond="M" ced="5"><chargeableSubscriber cond="M"><min cond="M">123</min></chargeableSubscriber></basicCallInformation></mobileTerminatedCall>)"
                 R"(<supplServiceEvent cond="M" ced="6"><chargeableSubscriber cond="M"><min cond="M">7</min></chargeableSubscriber></supplServiceEvent>)"
                 R"(<mobileOriginatedCall cond="M" ced="7"><basicCallInformation cond="M" ced="7"><chargeableSubscriber cond="M"><simChargeableSubscriber><imsi>2</imsi></simChargeableSubscriber></chargeableSubscriber></basicCallInformation></mobileOriginatedCall>)"},
                {k123,
                 "3.11 service centre and supplementary service parts: charges converted, "
                 "subscribers "
                 "in the "
                 "older forms; GPRS calls are left out",
                 Down,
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

// Has no members, because each row brings its own data and the test builds its own state. The
// instances run under the name ReleaseByCase/OlderCallEvents, so the plain test further down can
// use the name OlderCallEvents without clashing with them and without being a test of this class.
class OlderCallEvents : public ::testing::TestWithParam<EventCase> {};

// Runs once for each row. The row's events are wrapped in a root, converted by the table of its
// family and direction into an empty root, and compared as compact text. No files and no driver
// take part, so a failure here lies in the tables or in the code that walks them, not in reading,
// numbering across split files or writing.
TEST_P(OlderCallEvents, ConvertAsTheRowsSay) {
  // The row belongs to gtest and outlives the test body, so a reference is enough.
  const EventCase& c = GetParam();
  // The root is needed because an XML document has exactly one, whereas a row may hold two or
  // three events side by side. Its name is also that of a real split file's root, which is where
  // the tables start.
  auto source = parseXml(std::string("<callEventDetails>") + c.source + "</callEventDetails>");
  // Fresh for each row, so neither numbers nor held elements can leak from one row into the next
  // and the rows can run alone or in any order.
  ConvertState state;
  // The counter holds the last number given out, so the first converted event gets 5 and the next
  // ones 6 and 7. Starting above 0 makes it visible that numbers come from the state: a conversion
  // that began at 1, or copied the source's number, would not match. An event that is left out
  // takes no number; a call, a value-added service and a GPRS call converted upwards from 3.09
  // give 5 and 6.
  state.gCEDCount = 4;
  // The conversion fills an existing element instead of returning one, so the target root has to
  // be there first. Both documents are locals of this test and outlive the conversion and the
  // comparison.
  auto target = parseXml("<callEventDetails/>");
  convertElement(c.family.splitFile(c.direction), *source->RootElement(), *target->RootElement(),
                 state);
  // The root is left out of the text, since rows describe events alone; a row whose events are all
  // dropped therefore expects an empty string. The comparison is exact, so the order of items and
  // attributes counts. The order is part of what is tested: the rebuilt list of supplementary
  // services, for example, must follow the operator information.
  EXPECT_EQ(compactChildren(*target->RootElement()), c.expected)
      << (c.direction == Up ? c.family.up : c.family.down);
}

// Turns the table into tests, one per row, so that a failing row is reported by itself and the
// others still run. A new row needs nothing beyond its entry in the table.
INSTANTIATE_TEST_SUITE_P(ReleaseByCase, OlderCallEvents, ::testing::ValuesIn(kEvents),
                         [](const auto& info) {
                           // The index runs through the whole table and does not restart with each
                           // family. The nineteen rows of 3.10 take 0 to 18, so the first row of
                           // 3.04/3.09 is tap49_case19. The index keeps the names unique, as gtest
                           // requires. Inserting a row renumbers those after it, which matters to
                           // anyone who selects tests by name.
                           return std::string(info.param.family.name) + "_case" +
                                  std::to_string(info.index);
                         });

// ---- counter slots, release x direction --------------------------------------

// The slots are those every family uses: a kind the other release has not is
// neither counted nor numbered, and slot 4 (value-added services) stays as
// the driver set it.
TEST(OlderCallEvents, EachKindHasItsCounterSlot) {
  // Holds one event of each of the ten kinds, so a slot can only end up as 0 or 1 and the slots
  // can be read directly as the list of kinds that a table converts.
  std::string events;
  // The kinds are listed in the order of their slots, which makes the rows below readable by
  // position: the first number belongs to originating calls, the sixth to GPRS calls and the last
  // to messaging events.
  for (const char* kind :
       {"mobileOriginatedCall", "mobileTerminatedCall", "supplServiceEvent", "valueAddedService",
        "serviceCentreUsage", "gprsCall", "contentTransaction", "locationService", "mobileSession",
        "messagingEvent"})
    events += std::string("<") + kind + "/>";
  // One row per family and direction. The two rows of 3.10 are equal, and so are those of
  // 3.04/3.09. For 3.01-3.03 the sixth slot is 1 upwards and 0 downwards, because GPRS calls are
  // converted in the one direction and left out in the other.
  struct {
    const Family& family;
    Direction direction;
    // The array's size comes from the program's own constant. With more slots in the program, the
    // ones not listed here would be expected to be 0; with fewer, the rows would no longer
    // compile.
    std::array<int, kEventCounters> counters;
  } cases[] = {
      {k310, Up, {1, 1, 1, 0, 1, 1, 1, 1, 0, 0}}, {k310, Down, {1, 1, 1, 0, 1, 1, 1, 1, 0, 0}},
      {k49, Up, {1, 1, 1, 0, 1, 1, 1, 0, 0, 0}},  {k49, Down, {1, 1, 1, 0, 1, 1, 1, 0, 0, 0}},
      {k123, Up, {1, 1, 1, 0, 1, 1, 0, 0, 0, 0}}, {k123, Down, {1, 1, 1, 0, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The text names both family and direction, so it is enough to tell the six rows apart when a
    // check in the loop fails.
    SCOPED_TRACE(c.direction == Up ? c.family.up : c.family.down);
    // All ten kinds go through each table, including those that the other release does not have.
    // What the slots show is thus the choice made by the table and not a difference in the input.
    auto source = parseXml("<callEventDetails>" + events + "</callEventDetails>");
    // A new state for each row, as the counters would otherwise add up across families and
    // directions.
    ConvertState state;
    // A start far from 0 separates the running number from the slot counters: the number continues
    // from 1000, while the slots count from 0.
    state.gCEDCount = 1000;
    // Takes the driver's part, which is to set the counters before the conversion. The slot of
    // value-added services is not touched by these tables, so its expected 0 is the very value
    // written here.
    state.counters.fill(0);
    auto target = parseXml("<callEventDetails/>");
    // The same call as for the rows above, made with the tables as the split files use them. It
    // changes the slots and the running number together, and both are checked afterwards.
    convertElement(c.family.splitFile(c.direction), *source->RootElement(), *target->RootElement(),
                   state);
    // Compares all slots at once. A kind counted in a neighbour's slot would show as a 0 where a 1
    // belongs or the reverse, provided the neighbour is a kind that this table leaves out.
    EXPECT_EQ(state.counters, c.counters);
    // The expected number of numbered events is taken from the row itself, so it cannot disagree
    // with the slots when a row is edited.
    int numbered = 0;
    for (int count : c.counters) numbered += count;
    // Ties the two kinds of counting together: an event that is counted must also take a number,
    // and one that is dropped must do neither. The 3.10 rows have seven counted events and end at
    // 1007; both 3.04/3.09 rows end at 1006; 3.01-3.03 end at 1005 upwards and at 1004 downwards.
    EXPECT_EQ(state.gCEDCount, 1000 + numbered);
  }
}

// ---- the entry's event count, every older family ---------------------------

// The audit's event count is the entry's own, written once its split files
// are converted: not the counter's value while the document part is
// converted (-1 for the first entry of a run, the previous entry's last
// number after).
TEST(OlderFamilies, TheAuditCountsTheEntrysConvertedEvents) {
  // Runs whole entries through the driver, unlike the tests above, which call the tables directly.
  // The workspace is shared by all runs: the source files are written once and read again each
  // time, and each run writes its result under the same target name, B.
  testfiles::TempDir ws{"qv_convert_old"};
  // The source states 5 events twice, as cedCount and in the audit, which is correct for the
  // source, as its split files hold four and one. The converted entry has 3, so a count carried
  // over unchanged is noticed.
  testfiles::writeFile(
      ws / "A.xml",
      "<DataInterChange><transferBatch><callEventDetails cedCount=\"5\"/><auditControlInfo>"
      "<callEventDetailsCount>5</callEventDetailsCount></auditControlInfo></transferBatch></"
      "DataInterChange>");
  // Of these four events the call and the service centre usage are converted. The value-added
  // service and the location service are dropped by the tables for the pairs below, so this split
  // contributes 2. The dropped ones stand between the converted ones, which means that the numbers
  // have to close up over them.
  testfiles::writeFile(
      ws / "A_ced_split_1.xml",
      "<callEventDetails><mobileOriginatedCall/><valueAddedService/><locationService/>"
      "<serviceCentreUsage/></callEventDetails>");
  // A second split file is needed to see that the total covers the whole entry: its single call
  // makes the count 3, where the first file alone would give 2.
  testfiles::writeFile(ws / "A_ced_split_2.xml",
                       "<callEventDetails><mobileTerminatedCall/></callEventDetails>");
  // Four pairs go up and four go down, with 3.11 as well as 3.12 at the newer end. The expected
  // numbers hold for pairs that drop location services; 3.10 converts them, so a pair with it
  // would need numbers of its own. The first element has to spell out std::pair, because the type
  // of the list is deduced from it and the bare braces after it follow.
  for (auto [from, to] : {std::pair{"309", "311"},
                          {"304", "312"},
                          {"311", "309"},
                          {"312", "304"},
                          {"302", "312"},
                          {"301", "311"},
                          {"311", "303"},
                          {"312", "301"}}) {
    // The counter's value before the entry: -1 as at the start of a run, and 1260 as left behind
    // by an earlier entry. The expected results are the same for both, which is the point of the
    // inner loop: what came before must not show in this entry's numbers or in its count.
    for (long previous : {-1L, 1260L}) {
      // Names the pair and the earlier counter value, as eight pairs with two values each give
      // sixteen runs through the same checks.
      SCOPED_TRACE(std::string(from) + " to " + to + " after " + std::to_string(previous));
      ConvertState state;
      // Has to be set before the conversion, where it stands in for whatever the previous entry of
      // a run would have left.
      state.gCEDCount = previous;
      // Parsed anew for each run because the conversion writes its counts onto the entry. A list
      // used twice would still carry the numbers of the run before, and a run that wrote none
      // could then pass.
      auto list = parseLibraryXml(
          R"(<fileList><mainfile fromName="A" toName="B"><splitfile id="1"/><splitfile id="2"/></mainfile></fileList>)");
      // Also new for each run, so that no file noted for one pair is still known when the next is
      // converted to the same name.
      ConvertedFiles files;
      // The families are not named here: the driver gets its tables through the pair, just as it
      // does for a real file. This also covers the way from a release number such as 304 or 302 to
      // the tables shared by its family.
      const ServedPair* pair = findServedPair("TAP", from, to);
      // Stops before the pointer is used if a pair is not served. An ASSERT leaves the whole test
      // function, so the pairs after it are not tried either, and the trace text tells which one
      // it was.
      ASSERT_NE(pair, nullptr);
      // A result of 0 means success. The checks below read files and attributes that only a
      // completed conversion has written, so going on after a failure would just add misleading
      // messages.
      ASSERT_EQ(ConvertOnefile(ws.path.string(), *pair, state,
                               *list->RootElement()->FirstChildElement(), files),
                0);
      // The numbers start at 1 for the entry whatever the counter held before. The first split has
      // 2 events, numbered 1 and 2; the second begins at 3, has one event and so ends at 3 as
      // well. The entry's count is 2 + 1 = 3.
      EXPECT_EQ(
          compact(*list->RootElement()->FirstChildElement()),
          R"(<mainfile fromName="A" toName="B" cedCount="3"><splitfile id="1" cedFrom="1" cedCount="2" cedTo="2"/>)"
          R"(<splitfile id="2" cedFrom="3" cedCount="1" cedTo="3"/></mainfile>)");
      // Read from disk, since what matters is the file as it was finally written. The document is
      // kept in a variable because the element found in it below points into it.
      auto converted = parseXml(testfiles::readFile(ws / "B.xml"));
      // The path starts below the root and names one level after another, down to the count inside
      // the audit part.
      const XMLElement* count = descendant(
          converted->RootElement(), {"transferBatch", "auditControlInfo", "callEventDetailsCount"});
      // Guards the read of its text below, and separates an audit without any count from one with
      // a wrong count.
      ASSERT_NE(count, nullptr);
      // The number of converted events, equal to the entry's cedCount. A 5 would be the source's
      // count passed through, and a value near -1 or 1260 would be the counter as it stood while
      // the main document was being converted, before the split files.
      EXPECT_STREQ(count->GetText(), "3");
    }
  }
}

}  // namespace
}  // namespace qv::conv::test
