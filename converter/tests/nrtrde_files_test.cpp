// TAP to NRTRDE: the header, the split files with their numbering and counts,
// and the call events item by item, on decoded files in a workspace.
#include "converter/nrtrde_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tests/xml_fixtures.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::conv::test {
namespace {

using testfiles::readFile;
using testfiles::TempDir;
using testfiles::writeFile;

const char* kNetworkInfo =
    "<networkInfo><utcTimeOffsetInfo><UtcTimeOffsetInfo><utcTimeOffsetCode>1</utcTimeOffsetCode>"
    "<utcTimeOffset>+0100</utcTimeOffset></UtcTimeOffsetInfo><UtcTimeOffsetInfo>"
    "<utcTimeOffsetCode>2</utcTimeOffsetCode><utcTimeOffset>-0500</utcTimeOffset></"
    "UtcTimeOffsetInfo>"
    "</utcTimeOffsetInfo><recEntityInfo><RecEntityInformation><recEntityCode>1</recEntityCode>"
    "<recEntityType>1</recEntityType><recEntityId>491720000001</recEntityId></RecEntityInformation>"
    "<RecEntityInformation><recEntityCode>2</recEntityCode><recEntityType>3</recEntityType>"
    "<recEntityId>10.0.0.3</recEntityId></RecEntityInformation><RecEntityInformation>"
    "<recEntityCode>3</recEntityCode><recEntityType>4</recEntityType><recEntityId>10.0.0.4</"
    "recEntityId>"
    "</RecEntityInformation></recEntityInfo></networkInfo>";

// The file's own time stamp carries its UTC offset as text, unlike an event, which holds a code.
// The sequence number 00042 and the versions 3 and 12 differ from what the header must show, so a
// value copied from here by mistake would fail the header test.
const char* kBatchControl =
    "<batchControlInfo><sender>AAAAA</sender><recipient>BBBBB</recipient>"
    "<fileSequenceNumber>00042</fileSequenceNumber><fileAvailableTimeStamp>"
    "<localTimeStamp>20240105120000</localTimeStamp><utcTimeOffset>+0100</utcTimeOffset>"
    "</fileAvailableTimeStamp><specificationVersionNumber>3</specificationVersionNumber>"
    "<releaseVersionNumber>12</releaseVersionNumber></batchControlInfo>";

// These two items open the NRTRDE header of a batch and of a notification alike. Their values 02
// and 01 are expected even though the source says 3 and 12.
const char* kHeader = R"(<specificationVersionNumber cond="M">02</specificationVersionNumber>)"
                      R"(<releaseVersionNumber cond="M">01</releaseVersionNumber>)";

// The decoded main document has an empty callEventDetails, since the events themselves stand in
// the split files. The network lists come before it in document order.
std::string decodedBatch() {
  return std::string("<DataInterChange><transferBatch>") + kBatchControl + "<accountingInfo/>" +
         kNetworkInfo + R"(<callEventDetails cond="M"/><auditControlInfo/>)" +
         "</transferBatch></DataInterChange>";
}

// Builds the content of one split file. A supplementary service event precedes each originating
// call, so the numbering has to skip something between any two counted events. For example
// events(3, 1) gives eight events, of which three are calls.
std::string events(int mocs, int sses) {
  std::string xml;
  // The index restarts at 0 with each call of this function, so the first IMSI of any split file
  // is 26201000000000. Keep mocs at ten or below if the IMSIs are to stay 14 digits long.
  for (int i = 0; i < mocs; ++i)
    xml += "<supplServiceEvent/><mobileOriginatedCall><imsi>2620100000000" + std::to_string(i) +
           "</imsi></mobileOriginatedCall>";
  // These trailing pairs have no NRTRDE counterpart either, so they test that nothing after the
  // last call is counted.
  for (int i = 0; i < sses; ++i) xml += "<supplServiceEvent/><serviceCentreUsage/>";
  return xml;
}

// Runs whole files through ConvertOnefile. convert() lays out the decoded document, its split
// files and the list entry in the workspace, then document() and entry() read back what the
// conversion wrote to disk and onto the entry. Call convert() first, because the other two depend
// on its results.
class TapToNrtrde : public ::testing::Test {
 protected:
  // Returns the driver's result, which the tests expect to be 0. A test may call it again: the
  // source document A.xml is written anew, and both the list and the conversion state start
  // afresh.
  int convert(const std::string& decoded, const std::vector<std::string>& splits,
              const std::string& toName = "NRAAAAABBBBB0000123") {
    writeFile(ws / "A.xml", decoded);
    std::string entryXml = R"(<fileList><mainfile fromName="A" toName=")" + toName + "\">";
    // Split ids count from 1, and the same id goes into the file name and the entry, which is how
    // the two are matched. With two splits the files are A_ced_split_1.xml and A_ced_split_2.xml.
    for (size_t i = 0; i < splits.size(); ++i) {
      const std::string id = std::to_string(i + 1);
      writeFile(ws / ("A_ced_split_" + id + ".xml"),
                "<callEventDetails>" + splits[i] + "</callEventDetails>");
      entryXml += R"(<splitfile id=")" + id + R"("/>)";
    }
    // The list is a member rather than a local because the conversion adds its counts to the
    // entry, and the tests look at them after this method has returned.
    list = parseLibraryXml(entryXml + "</mainfile></fileList>");
    ConvertedFiles files;
    ConvertState state;
    // The pair is fixed to TAP 3.12 as source and NRTRDE 2.1 as target, so a fixture for this
    // class has to be written in the 3.12 form.
    return ConvertOnefile(ws.path.string(), *findServedPair("NRT", "312", "21"), state, entry(),
                          files);
  }
  // The reference points into the current list, so it is no longer valid once convert() has been
  // called again.
  ListEntry& entry() { return *list->RootElement()->FirstChildElement(); }
  // Takes the target name without its extension, so the converted split files can be read the same
  // way as the main document. The parsed document lives until the end of the statement, long
  // enough for compact() to build the string.
  std::string document(const std::string& name = "NRAAAAABBBBB0000123") {
    return compact(*parseXml(readFile(ws / (name + ".xml")))->RootElement());
  }
  TempDir ws{"qv_convert_nrt"};
  // Owns the elements that entry() hands out.
  std::unique_ptr<tinyxml2::XMLDocument> list;
};

// Two split files with three and two calls among sixteen events: the numbers must run on from the
// first file into the second, and the totals must count the five calls alone.
TEST_F(TapToNrtrde, HeaderSummaryAndNumberingAcrossSplitFiles) {
  ASSERT_EQ(convert(decodedBatch(), {events(3, 1), events(2, 2)}), 0);
  // The sequence number 0000123 is the end of the target name, not the batch's 00042. The main
  // document holds no events: callEvents carries the total and one empty element per kind, while
  // the events stand in the converted split files.
  EXPECT_EQ(
      document(),
      std::string("<Nrtrde>") + kHeader +
          R"(<sequenceNumber cond="M">0000123</sequenceNumber><sender cond="M">AAAAA</sender>)"
          R"(<recipient cond="M">BBBBB</recipient>)"
          R"(<fileAvailableTimeStamp cond="M">20240105120000</fileAvailableTimeStamp>)"
          R"(<utcTimeOffset cond="M">+0100</utcTimeOffset><callEvents dummy="Y" cedCount="5">)"
          R"(<moc callType="MOC"/><mtc callType="MTC"/><gprs callType="GPRS"/></callEvents>)"
          R"(<callEventsCount cond="M">5</callEventsCount></Nrtrde>)");
  // A split's last number is its first plus its count less one: 1 + 3 - 1 = 3, then 4 + 2 - 1 = 5.
  // The entry's own count is the sum, 3 + 2 = 5.
  EXPECT_EQ(compact(entry()),
            R"(<mainfile fromName="A" toName="NRAAAAABBBBB0000123" cedCount="5">)"
            R"(<splitfile id="1" cedFrom="1" cedCount="3" cedTo="3"/>)"
            R"(<splitfile id="2" cedFrom="4" cedCount="2" cedTo="5"/></mainfile>)");
  // The count is that of this split file alone, whereas ced continues from the first file. The
  // IMSIs start over at 0, which shows that the two calls really come from the second split.
  EXPECT_EQ(compact(*parseXml(readFile(ws / "NRAAAAABBBBB0000123_ced_split_2.xml"))->RootElement()),
            R"(<callEvents cond="M" repeat="Y" fromName="NRAAAAABBBBB0000123" count="2">)"
            R"(<moc cond="M" ced="4"><imsi cond="M">26201000000000</imsi></moc>)"
            R"(<moc cond="M" ced="5"><imsi cond="M">26201000000001</imsi></moc></callEvents>)");
}

// With nothing to convert, the result is still a complete set of files with counts of 0, not a
// failure or a missing split file.
TEST_F(TapToNrtrde, OnlyEventsWithoutNrtrdeCounterpart) {
  ASSERT_EQ(convert(decodedBatch(), {events(0, 2)}), 0);
  EXPECT_NE(document().find(R"(<callEvents dummy="Y" cedCount="0">)"), std::string::npos);
  EXPECT_NE(document().find(R"(<callEventsCount cond="M">0</callEventsCount>)"), std::string::npos);
  // The root is written with its attributes even though it has no children.
  EXPECT_EQ(compact(*parseXml(readFile(ws / "NRAAAAABBBBB0000123_ced_split_1.xml"))->RootElement()),
            R"(<callEvents cond="M" repeat="Y" fromName="NRAAAAABBBBB0000123" count="0"/>)");
}

// Covers the two documents that hold no batch: a notification, which gets a header and nothing
// about events, and one with neither, which gets an empty root. Neither has split files.
TEST_F(TapToNrtrde, NotificationAndSequenceNumbers) {
  const std::string notification =
      "<DataInterChange><notification><sender>AAAAA</sender><recipient>BBBBB</recipient>"
      "<fileAvailableTimeStamp><localTimeStamp>20240105120000</localTimeStamp>"
      "<utcTimeOffset>+0100</utcTimeOffset></fileAvailableTimeStamp></notification></"
      "DataInterChange>";
  // This name has six digits at its end instead of seven, so no sequence number can be taken from
  // it.
  ASSERT_EQ(convert(notification, {}, "NRAAAAABBBBB000012"), 0);
  // The sequence number item stays in its place but is empty. Neither callEvents nor
  // callEventsCount follows the header.
  EXPECT_EQ(document("NRAAAAABBBBB000012"),
            std::string("<Nrtrde>") + kHeader +
                R"(<sequenceNumber cond="M"/><sender cond="M">AAAAA</sender>)"
                R"(<recipient cond="M">BBBBB</recipient>)"
                R"(<fileAvailableTimeStamp cond="M">20240105120000</fileAvailableTimeStamp>)"
                R"(<utcTimeOffset cond="M">+0100</utcTimeOffset></Nrtrde>)");
  // Checked before the next convert(), which replaces the entry. Attribute() returns nullptr for
  // an attribute that is absent, so this differs from a count of 0.
  EXPECT_EQ(entry().Attribute("cedCount"), nullptr);
  // A document without batch or notification counts as converted: the result is 0 and the file is
  // written.
  ASSERT_EQ(convert("<DataInterChange><auditControlInfo/></DataInterChange>", {}, "X"), 0);
  EXPECT_EQ(document("X"), "<Nrtrde/>");
}

// The helpers at their limits, called directly so that a failure here points at the helper and not
// at a whole conversion.
TEST(TapToNrtrdeHelpers, NamesDatesAmounts) {
  EXPECT_EQ(getFileSeqNo("NRAAAAABBBBB0000123"), "0000123");
  // One character short of the 19 of a full name gives an empty string rather than the six digits
  // that are there.
  EXPECT_EQ(getFileSeqNo("NRAAAAABBBBB000012"), "");
  EXPECT_EQ(getY2KDate("240105"), "20240105");
  // The century turns between 50 and 51: a year of 51 becomes 1951, while 50 becomes 2050. A time
  // after the date is carried along unchanged, and a date that already has four year digits stays
  // as it is.
  EXPECT_EQ(getY2KDate("510105120000"), "19510105120000");
  EXPECT_EQ(getY2KDate("500105"), "20500105");
  EXPECT_EQ(getY2KDate("20240105"), "20240105");
  // Six places before the decimal point and three after it, with the point itself dropped: 12
  // becomes 000012 and .5 becomes 500.
  EXPECT_EQ(formatAmount("12.5", 6, 3), "000012500");
  // The six places are a minimum. Seven digits are kept in full, so the result is ten characters
  // long instead of nine.
  EXPECT_EQ(formatAmount("1234567", 6, 3), "1234567000");
  EXPECT_EQ(formatAmount("0.12345", 6, 3), "000000123");
}

// One call event through the event tables, with the network lists of
// kNetworkInfo known.
class NrtrdeEvents : public ::testing::Test {
 protected:
  // The network document is parsed in the initializer list because the body already takes elements
  // out of it.
  NrtrdeEvents() : network(parseXml(kNetworkInfo)) {
    // The state is given pointers into the network document, as if the document part had been read
    // before the events. The keys are the element names themselves.
    for (const char* name : {"utcTimeOffsetInfo", "recEntityInfo"})
      state.heldElements[name] = network->RootElement()->FirstChildElement(name);
    state.gTapReleaseVersionNo = 12;
  }
  // Converts the events in eventXml and returns the result without its root. It can be called
  // several times in a test; the numbering restarts with each call, but the rest of the state
  // carries over.
  std::string converted(const std::string& eventXml) {
    auto doc = parseXml("<callEventDetails>" + eventXml + "</callEventDetails>");
    // Source and target share one document. The target goes in after the source, so RootElement()
    // in the conversion below still yields callEventDetails.
    XMLElement* root = doc->NewElement("callEvents");
    doc->InsertEndChild(root);
    // The counter holds the last number given out, so the first event converted gets 7.
    state.gCEDCount = 6;
    convertElement(convertCallEvents, *doc->RootElement(), *root, state);
    return compactChildren(*root);
  }
  // Must live as long as the state is used, since the state's held elements point into it.
  std::unique_ptr<XMLDocument> network;
  ConvertState state;
};

// Its expected form resolves the codes and drops what NRTRDE has no item for. Offset code 2
// becomes -0500, recording entity 1 becomes 491720000001 and the call reference 0A becomes 10. The
// MSISDN 4917 and the second basic service, 22, do not appear in the result.
const char* kMocOf312 =
    "<mobileOriginatedCall><basicCallInformation><chargeableSubscriber><simChargeableSubscriber>"
    "<imsi>262010000000001</imsi><msisdn>4917</msisdn></simChargeableSubscriber></"
    "chargeableSubscriber>"
    "<destination><calledNumber>4930</calledNumber><dialledDigits>030</dialledDigits></destination>"
    "<callEventStartTimeStamp><localTimeStamp>20240101100000</localTimeStamp>"
    "<utcTimeOffsetCode>2</utcTimeOffsetCode></callEventStartTimeStamp>"
    "<totalCallEventDuration>60</totalCallEventDuration><causeForTerm>0</causeForTerm>"
    "</basicCallInformation><locationInformation><networkLocation><recEntityCode>1</recEntityCode>"
    "<callReference>0A</callReference></networkLocation></locationInformation>"
    "<equipmentIdentifier><imei>35000000000000</imei></equipmentIdentifier>"
    "<basicServiceUsedList><BasicServiceUsed><basicService><serviceCode><teleServiceCode>11"
    "</teleServiceCode></serviceCode></basicService><chargeInformationList><ChargeInformation>"
    "<chargeDetailList><ChargeDetail><chargeType>00</chargeType><charge>150</charge></ChargeDetail>"
    "</chargeDetailList></ChargeInformation></chargeInformationList></BasicServiceUsed>"
    "<BasicServiceUsed><basicService><serviceCode><teleServiceCode>22</teleServiceCode></"
    "serviceCode>"
    "</basicService></BasicServiceUsed></basicServiceUsedList>"
    "<supplServiceCode>21</supplServiceCode><thirdPartyInformation><thirdPartyNumber>4940"
    "</thirdPartyNumber></thirdPartyInformation></mobileOriginatedCall>";

// The cases compare whole events, so an item too many or in the wrong order fails as well as a
// missing one. Items mostly follow the source order; the flat call shows an exception, its service
// code coming last although it stands near the start. There, the date 240105 and the time 101500
// join to 20240105101500. Codes that are not in the network lists, here 9 and 8, leave their items
// in place but empty.
TEST_F(NrtrdeEvents, KindsAndTheirItems) {
  struct {
    const char* what;
    std::string source;
    std::string expected;
  } cases[] = {
      {"a 3.12 mobile-originated call; of two basic services only the first", kMocOf312,
       R"(<moc cond="M" ced="7"><imsi cond="M">262010000000001</imsi>)"
       R"(<connectedNumber cond="C">4930</connectedNumber><dialledDigits cond="C">030</dialledDigits>)"
       R"(<callEventStartTimeStamp cond="M">20240101100000</callEventStartTimeStamp>)"
       R"(<utcTimeOffset cond="M">-0500</utcTimeOffset><callEventDuration cond="M">60</callEventDuration>)"
       R"(<causeForTermination cond="M">0</causeForTermination><recEntityId cond="M">491720000001</recEntityId>)"
       R"(<callReference cond="C">10</callReference><imei cond="C">35000000000000</imei>)"
       R"(<serviceCode cond="M" ced="7"><teleServiceCode cond="M">11</teleServiceCode></serviceCode>)"
       R"(<chargeAmount cond="O">150</chargeAmount><supplementaryServiceCode cond="C">21</supplementaryServiceCode>)"
       R"(<thirdPartyNumber cond="C">4940</thirdPartyNumber></moc>)"},
      {"the first charge detail is not of type 00: no amount",
       "<mobileTerminatedCall><basicServiceUsedList><BasicServiceUsed><chargeInformationList>"
       "<ChargeInformation><chargeDetailList><ChargeDetail><chargeType>01</chargeType><charge>9</"
       "charge>"
       "</ChargeDetail><ChargeDetail><chargeType>00</chargeType><charge>150</charge></ChargeDetail>"
       "</chargeDetailList></ChargeInformation></chargeInformationList></BasicServiceUsed>"
       "</basicServiceUsedList><basicCallInformation><callOriginator><callingNumber>4989</"
       "callingNumber>"
       "</callOriginator><callEventStartTimeStamp><utcTimeOffsetCode>9</utcTimeOffsetCode>"
       "</callEventStartTimeStamp></basicCallInformation><locationInformation><networkLocation>"
       "<recEntityCode>8</recEntityCode></networkLocation></locationInformation></"
       "mobileTerminatedCall>",
       R"(<mtc cond="M" ced="7"><callingNumber cond="C">4989</callingNumber><utcTimeOffset cond="M"/>)"
       R"(<recEntityId cond="M"/></mtc>)"},
      {"events without NRTRDE counterpart are not counted",
       "<supplServiceEvent/><serviceCentreUsage/><contentTransaction/><mobileOriginatedCall/>",
       R"(<moc cond="M" ced="7"/>)"},
      {"a GPRS call: only the first recording entity, here an SGSN",
       "<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber><chargeableSubscriber>"
       "<simChargeableSubscriber><imsi>262010000000002</imsi></simChargeableSubscriber>"
       "</chargeableSubscriber></gprsChargeableSubscriber><gprsDestination><accessPointNameNI>web"
       "</accessPointNameNI><accessPointNameOI>mnc001</accessPointNameOI></gprsDestination>"
       "<callEventStartTimeStamp><localTimeStamp>20240101100000</localTimeStamp>"
       "<utcTimeOffsetCode>1</utcTimeOffsetCode></callEventStartTimeStamp>"
       "<totalCallEventDuration>30</totalCallEventDuration><causeForTerm>0</causeForTerm>"
       "<chargingId>77</chargingId></gprsBasicCallInformation><gprsLocationInformation>"
       "<gprsNetworkLocation><recEntity><RecEntityCode>3</RecEntityCode><RecEntityCode>2</"
       "RecEntityCode>"
       "</recEntity></gprsNetworkLocation></gprsLocationInformation><gprsServiceUsed>"
       "<dataVolumeIncoming>100</dataVolumeIncoming><dataVolumeOutgoing>200</dataVolumeOutgoing>"
       "<chargeInformationList><ChargeInformation><chargeDetailList><ChargeDetail><chargeType>00"
       "</chargeType><charge>5</charge></ChargeDetail></chargeDetailList></ChargeInformation>"
       "</chargeInformationList></gprsServiceUsed></gprsCall>",
       R"(<gprs cond="M" ced="7"><imsi cond="M">262010000000002</imsi>)"
       R"(<accessPointNameNI cond="M">web</accessPointNameNI><accessPointNameOI cond="C">mnc001</accessPointNameOI>)"
       R"(<callEventStartTimeStamp cond="M">20240101100000</callEventStartTimeStamp>)"
       R"(<utcTimeOffset cond="M">+0100</utcTimeOffset><callEventDuration cond="M">30</callEventDuration>)"
       R"(<causeForTermination cond="M">0</causeForTermination><chargingId cond="M">77</chargingId>)"
       R"(<sgsnAddress cond="M">10.0.0.4</sgsnAddress><dataVolumeIncoming cond="M">100</dataVolumeIncoming>)"
       R"(<dataVolumeOutgoing cond="M">200</dataVolumeOutgoing><chargeAmount cond="O">5</chargeAmount></gprs>)"},
      // The GPRS subscriber of 3.04/3.09 has the name of a call's and nests the
      // IMSI as later releases do; that of 3.01-3.03 holds it directly.
      {"the IMSI of a 3.04/3.09 GPRS call",
       "<gprsCall><gprsBasicCallInformation><chargeableSubscriber><chargeableSubscriber>"
       "<simChargeableSubscriber><imsi>262010000000003</imsi></simChargeableSubscriber>"
       "</chargeableSubscriber><pdpAddress>10</pdpAddress></chargeableSubscriber>"
       "</gprsBasicCallInformation></gprsCall>",
       R"(<gprs cond="M" ced="7"><imsi cond="M">262010000000003</imsi></gprs>)"},
      {"the IMSI of a 3.01-3.03 GPRS call",
       "<gprsCall><gprsBasicCallInformation><chargeableSubscriber><imsi>262010000000004</imsi>"
       "<msisdn>4917</msisdn></chargeableSubscriber></gprsBasicCallInformation></gprsCall>",
       R"(<gprs cond="M" ced="7"><imsi cond="M">262010000000004</imsi></gprs>)"},
      {"a flat event: service type 1 is a bearer service, the charge formatted",
       "<mobileOriginatedCall><serviceType>1</serviceType><serviceCode>20</serviceCode>"
       "<charge>12.5</charge><chargingTimeStamp><chargingDate>240105</chargingDate>"
       "<chargeStartTime>101500</chargeStartTime><utcTimeOffsetCode>1</utcTimeOffsetCode>"
       "</chargingTimeStamp></mobileOriginatedCall>",
       R"(<moc cond="M" ced="7"><chargeAmount cond="O">000012500</chargeAmount>)"
       R"(<callEventStartTimeStamp cond="M">20240105101500</callEventStartTimeStamp>)"
       R"(<utcTimeOffset cond="M">+0100</utcTimeOffset>)"
       R"(<serviceCode cond="M"><bearerServiceCode>20</bearerServiceCode></serviceCode></moc>)"},
      {"a flat event of service type 2: an empty service code",
       "<mobileTerminatedCall><serviceCode>20</serviceCode><serviceType>2</serviceType>"
       "</mobileTerminatedCall>",
       R"(<mtc cond="M" ced="7"><serviceCode/></mtc>)"},
      {"a supplementary service event inside a call only when it starts with its definition",
       "<mobileOriginatedCall><supplServiceEvent><ssEventDefinition><ssCode>41</ssCode>"
       "</ssEventDefinition></supplServiceEvent><supplServiceEvent><x/"
       "><ssEventDefinition><ssCode>42"
       "</ssCode></ssEventDefinition></supplServiceEvent></mobileOriginatedCall>",
       R"(<moc cond="M" ced="7"><supplementaryServiceCode cond="C">41</supplementaryServiceCode></moc>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's state is shared by the cases, with the counter set back to 6 for each, which
    // is why every first event expects number 7.
    EXPECT_EQ(converted(c.source), c.expected);
  }
}

// NRTRDE holds call references and charging ids as INTEGERs: octets of the
// source are the number they hold, big-endian; a 3.01 call reference and a
// charging id of any release but 3.02/3.03 are numbers already. A number
// beyond the 64-bit INTEGER the file is written with is left out, counted.
TEST_F(NrtrdeEvents, CallReferencesAndChargingIdsAreWrittenAsIntegers) {
  // Each row is used for two events, a call with the reference and a GPRS call with the charging
  // id. The hexadecimal values work out as 12345678 = 305419896, 0186A0 = 100000 and 0001869F =
  // 99999. The rows with 7FFFFFFFFFFFFFFF and 8000000000000000 stand on either side of the largest
  // signed 64-bit number. An empty reference is treated like an absent one and is not counted as
  // left out.
  struct {
    int release;
    const char* callReference;  // nullptr: none in the source
    const char* chargingId;
    // The two parts are separated by a bar. An empty left part means the call has no items at all.
    const char* expected;  // the moc's and the gprs's items
    long leftOut;
  } cases[] = {
      {12, "12345678", "100",
       R"(<callReference cond="C">305419896</callReference>|<chargingId cond="M">100</chargingId>)",
       0},
      {10, "00", "7",
       R"(<callReference cond="C">0</callReference>|<chargingId cond="M">7</chargingId>)", 0},
      {9, "7FFFFFFFFFFFFFFF", "1",
       R"(<callReference cond="C">9223372036854775807</callReference>|<chargingId cond="M">1</chargingId>)",
       0},
      {11, "8000000000000000", "1", R"(|<chargingId cond="M">1</chargingId>)", 1},
      {3, "0186A0", "0001869F",
       R"(<callReference cond="C">100000</callReference>|<chargingId cond="M">99999</chargingId>)",
       0},
      {2, "FF", "FFFFFFFF",
       R"(<callReference cond="C">255</callReference>|<chargingId cond="M">4294967295</chargingId>)",
       0},
      {1, "305419896", "42",
       R"(<callReference cond="C">305419896</callReference>|<chargingId cond="M">42</chargingId>)",
       0},
      {12, nullptr, "42", R"(|<chargingId cond="M">42</chargingId>)", 0},
      {12, "", "42", R"(|<chargingId cond="M">42</chargingId>)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.release) + " " + (c.callReference ? c.callReference : "(none)"));
    // The same digits mean different numbers in different releases: 305419896 is kept as it is for
    // release 1, while 12345678 is read as octets for release 12.
    state.gTapReleaseVersionNo = c.release;
    // The counts of left-out values add up over conversions, so without this the value left out in
    // the release 11 row would be counted again in the rows after it.
    state.valuesLeftOut.clear();
    // A null pointer leaves the element out, whereas an empty string gives an element without
    // text. The two reach the conversion as different sources.
    const std::string reference =
        c.callReference ? std::string("<callReference>") + c.callReference + "</callReference>"
                        : "";
    const std::string moc =
        converted("<mobileOriginatedCall><locationInformation><networkLocation>" + reference +
                  "</networkLocation></locationInformation></mobileOriginatedCall>");
    const std::string gprs =
        converted(std::string("<gprsCall><gprsBasicCallInformation><chargingId>") + c.chargingId +
                  "</chargingId></gprsBasicCallInformation></gprsCall>");
    const std::string expected = c.expected;
    // Every row has a bar, so the position is valid for both substr() calls below.
    const size_t bar = expected.find('|');
    // Writes the event as compact() does, with a self-closing tag when there is nothing inside.
    // Both kinds expect number 7, as converted() resets the counter before each of the two.
    auto event = [](const std::string& kind, const std::string& items) {
      const std::string start = "<" + kind + R"( cond="M" ced="7")";
      return items.empty() ? start + "/>" : start + ">" + items + "</" + kind + ">";
    };
    EXPECT_EQ(moc, event("moc", expected.substr(0, bar)));
    EXPECT_EQ(gprs, event("gprs", expected.substr(bar + 1)));
    // Summed over both conversions and over whatever names the state files the values under, so
    // the test does not depend on those names.
    long counted = 0;
    for (const auto& [what, count] : state.valuesLeftOut) counted += count;
    EXPECT_EQ(counted, c.leftOut);
  }
}

// Looks codes up directly instead of through an event. The id is found whether it is an IP
// address, nested two levels down, or an MSC id, nested one level down.
TEST_F(NrtrdeEvents, RecordingEntitiesOfOlderReleasesHoldTheirIdOneLevelDeeper) {
  auto older = parseXml(
      "<recEntityInfo><RecEntityInformation><recEntityCode>5</recEntityCode><recEntityType>4"
      "</recEntityType><recEntityId><iPAddress><iPTextV4Address>10.1.1.1</iPTextV4Address></"
      "iPAddress>"
      "</recEntityId></RecEntityInformation><RecEntityInformation><recEntityCode>6</recEntityCode>"
      "<recEntityId><mscId>4917</mscId></recEntityId></RecEntityInformation></recEntityInfo>");
  // Takes the place of the 3.12 list from the constructor. The document it points into has to stay
  // alive during the lookups.
  state.heldElements["recEntityInfo"] = older->RootElement();
  state.gTapReleaseVersionNo = 9;
  EXPECT_EQ(getRecEntityIDFromTOCode(state, "5").id, "10.1.1.1");
  EXPECT_EQ(getRecEntityIDFromTOCode(state, "5").type, "4");
  EXPECT_EQ(getRecEntityIDFromTOCode(state, "6").id, "4917");
  // An unknown code is reported through found, so a caller can tell it from an entity whose id is
  // empty.
  EXPECT_FALSE(getRecEntityIDFromTOCode(state, "7").found);
}

}  // namespace
}  // namespace qv::conv::test
