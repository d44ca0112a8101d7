// qv49r14's encode run on decoded TAP 3.09 and 3.04 files and RAP 1.4 files:
// a file decoded and encoded again, unedited, gives its input bytes back;
// -R recalculates the audit totals; the returns' error details are rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "codec/tap310/tests/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

// The name follows the addressing used in this suite: a two-letter kind, sender DEUD1, recipient
// FRAF1 and the five-digit sequence number 00001. Return files swap the two parties, as in
// RCFRAF1DEUD100001, because the return travels back to the sender of the TAP file.
constexpr const char* kName = "CDDEUD1FRAF100001";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Comparing hex text rather than raw bytes lets a failed EXPECT_EQ print the differing octets
// legibly, since a BER file holds arbitrary binary data. The byte 0xA3 becomes "a3".
std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a plain char above 0x7F may be negative, and its shifted value
  // would then index before the start of `digits`.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The input file must already stand in `t` before the call. The decode comes first because the
// encode works from the decoded documents in the destination folder. A failed ASSERT here leaves
// this helper only, so the calling test carries on after it; callers that check more afterwards
// may report follow-on failures.
void expectRoundTrip(ToolRun& t, const char* kind = "TAP") {
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.encode({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  // Without this check an encode that left no bytes would be reported as a plain mismatch, or
  // would even pass against an empty input; the console text says more about the cause.
  ASSERT_FALSE(encoded.empty()) << t.console;
  EXPECT_EQ(hexOf(encoded), hexOf(input));
}

// Replaces the first match of `pattern` in a saved document.
void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
  const std::string xml = qv::testfiles::readFile(file.string());
  // The pattern is an ECMAScript regular expression, so `$01` in the replacement stands for its
  // first group. Replacing just the first match makes the document order decide which element is
  // changed, and the patterns below are written with that order in mind.
  const std::string changed = std::regex_replace(xml, std::regex(pattern), replacement,
                                                 std::regex_constants::format_first_only);
  // A pattern that matches nothing gives the text back unchanged, and the test would then pass or
  // fail for the wrong reason. For the same cause an edit that puts in the value already there
  // counts as a failure. The file is not written in that case.
  ASSERT_NE(changed, xml) << pattern;
  qv::testfiles::writeFile(file.string(), changed);
}

struct Release {
  const char* generatorVersion;
  const char* fromVersion;
};
constexpr Release kReleases[] = {{"9", "309"}, {"4", "304"}};

// 40 events hold every event kind of the releases; 2,500 decode into three
// split files that the encode merges back in order.
TEST(Tap49Encode, GeneratedFilesComeBackByteForByte) {
  struct Case {
    Release release;
    long events;
  };
  const Case cases[] = {{kReleases[0], 40}, {kReleases[1], 40}, {kReleases[0], 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.release.fromVersion) + " " + std::to_string(c.events));
    ToolRun t(kName);
    // The version is set before the input is made, so that generation, decode and encode of this
    // run all see the same release.
    t.version = c.release.fromVersion;
    ASSERT_TRUE(t.writeGenerated(c.events, {c.release.generatorVersion}));
    expectRoundTrip(t);
    // Checks that the large case really took the split path: 2,500 events must leave a third split
    // file, 40 must not. Without it the merge could go untested while the byte comparison still
    // passed.
    EXPECT_EQ(fs::exists(t.dst / (t.name + "_ced_split_3.xml")), c.events > 2000);
  }
}

// The long form of a time stamp, which spells its UTC offset out as text. Header, notification and
// audit blocks use it; call events use the short form of stamp(), which names an offset by code.
std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

// A notification stands directly below DataInterChange, with no transferBatch around it, so this
// covers the other branch of the root choice. No call events take part, and thus no split file is
// needed for the content.
TEST(Tap49Encode, NotificationsComeBackByteForByte) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    // The sequence number in the name, 00002, agrees with the fileSequenceNumber in the content,
    // as sender and recipient do.
    ToolRun t("TDDEUD1FRAF100002");
    t.version = r.fromVersion;
    // The components are written in the order of the ASN.1 sequence. The release digit is turned
    // into a number here, so the content declares 3.9 or 3.4 in step with the version of the run.
    // Two operator notes are given to show that a repeated list member survives in its order.
    const std::string notification = el(
        "notification",
        text("sender", "DEUD1") + text("recipient", "FRAF1") +
            text("fileSequenceNumber", "00002") + text("rapFileSequenceNumber", "00001") +
            dateTimeLong("fileCreationTimeStamp", "20040705010000") +
            dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
            dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
            num("specificationVersionNumber", 3) +
            num("releaseVersionNumber", std::atol(r.generatorVersion)) +
            text("fileTypeIndicator", "T") +
            el("operatorSpecInformation", text("OperatorSpecInformation", "note one") +
                                              text("OperatorSpecInformation", "note two")));
    ASSERT_TRUE(t.writeXer(el("DataInterChange", notification)));
    expectRoundTrip(t);
  }
}

TEST(Tap49Encode, ThePublicNotificationComesBackByteForByte) {
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "tap_notification.ber";
  // The samples are an optional part of the set-up, so their absence skips the test instead of
  // failing it. GTEST_SKIP returns from the test body, which keeps the copy below from throwing on
  // a file that is not there.
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t("TDSMPL1SMPL200001");
  // The sample is stored under the name of the run, not under its own, since the run addresses its
  // input by `t.name`.
  fs::copy_file(sample, t.src / t.name);
  expectRoundTrip(t);
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string errorDetail(long code) {
  // The outer element is the list component and the inner one its member, named by its type, as
  // XER writes a SEQUENCE OF. The same lower-case and upper-case pairs recur in the builders
  // below. The detail carries a code and no path, which is enough for an input whose details are
  // rebuilt by the encode.
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

// The short form of a time stamp: the offset is a code that points into the utcTimeOffsetInfo
// table of the batch, where code 0 is defined as +0200 by the builders in this suite.
std::string stamp(const char* name) {
  return el(name, text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0));
}

// One charged item with a single charge of type 00. The `charge` value is what the severe return
// total is summed from, so each event built on this helper adds exactly its argument to that
// total.
std::string chargeInformation(const char* item, long charge) {
  return el("ChargeInformation",
            text("chargedItem", item) +
                el("chargeDetailList",
                   el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                          text("dayCategory", "I") + text("timeBand", "P"))));
}

// An octet string, written in XER as pairs of hexadecimal digits. It is shared by the events so
// that the tests can look for an `imsi` element below different kinds of subscriber.
std::string imsi() { return el("imsi", "26 20 11 23 45 67 89 F0"); }

// The smallest call that carries a charge: subscriber, start and duration, and one basic service.
// The charge lies three lists deep, in basicServiceUsedList, BasicServiceUsed and
// chargeInformationList, so the totals are right only if the gathering walks that whole path.
std::string mocOf(long charge) {
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 60)) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          el("chargeInformationList", chargeInformation("D", charge)))));
}

// Here chargeInformation is a single component and not a list, so its fields follow directly,
// without a ChargeInformation member in between. That is why chargeInformation() is not used. The
// gathering of totals has to find charges in this shape too.
std::string vasEventOf(long charge) {
  return el("valueAddedService",
            el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                el("valueAddedServiceUsed",
                   num("vasCode", 1) + stamp("chargingTimeStamp") +
                       el("chargeInformation",
                          text("chargedItem", "E") +
                              el("chargeDetailList",
                                 el("ChargeDetail", text("chargeType", "00") +
                                                        num("charge", charge))))));
}

// The subscriber is nested twice: the outer chargeableSubscriber also holds the PDP type, the
// inner one holds the choice of subscriber. The error path tests depend on this nesting, because
// the outer element must not add a path item.
std::string gprsOf(long charge) {
  return el("gprsCall",
            el("gprsBasicCallInformation",
               el("chargeableSubscriber",
                  el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                      num("pdpType", 1)) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 600)) +
                el("gprsServiceUsed",
                   stamp("chargingTimeStamp") +
                       el("chargeInformationList", chargeInformation("X", charge))));
}

// The event holds two amounts: the charge given as argument and an advised charge of 250 EUR. The
// advised one does not belong to the severe return value; with charges of 100, 150, 50 and 25 the
// expected total is 325, not 575.
std::string contentOf(long charge) {
  return el("contentTransaction",
            el("contentTransactionBasicInfo", stamp("orderPlacementTimeStamp") +
                                                  num("transactionStatus", 0)) +
                el("contentServiceUsed",
                   num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                       el("chargeInformationList", chargeInformation("F", charge)) +
                       el("advisedChargeInformation", text("advisedChargeCurrency", "EUR") +
                                                          num("advisedCharge", 250))));
}

// Wraps one call event as a return. The sequence number names the TAP file the event came from, so
// several returns may share it, as the two for 00009 in returnBatchXer() do. The error code 30 is
// a placeholder for details that are made anew from flags.
std::string severeReturn(const char* sequence, const std::string& event) {
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", event) +
                                errorDetail(30));
}

// Specification 1 and release 4 declare RAP 1.4. The parties are the reverse of those in the TAP
// files, and the three tapDecimalPlaces belong to the TAP amounts quoted in the returns.
std::string rapControl() {
  return el("rapBatchControlInfoRap",
            text("sender", "FRAF1") + text("recipient", "DEUD1") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
                dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
                num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
                num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
}

// Both figures are taken from the caller unchecked, so that a test can declare totals that
// disagree with the returns and see whether the encode keeps or replaces them.
std::string rapAudit(long value, long count) {
  return el("rapAuditControlInfo",
            num("totalSevereReturnValue", value) + num("returnDetailsCount", count));
}

// ---- every optional block ---------------------------------------------------------

std::string dt(const char* name) {
  // Gives the same content as stamp(), under a shorter name for the dense builders that follow.
  return el(name, text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0));
}
std::string notes() {
  return el("operatorSpecInformation", text("OperatorSpecInformation", "note"));
}
// Returns the fields without an element around them, so that one text serves both shapes: a
// ChargeInformation member of a list and a single chargeInformation or camelChargeInformation. The
// exchange rate, tax and discount codes are all 1 and refer to the entries accounting defines in
// richBatchXer(). One ChargeDetail is filled in and the second is bare, so that optional fields
// are seen both present and absent.
std::string charge(const char* item) {
  return text("chargedItem", item) + num("exchangeRateCode", 1) +
         el("callTypeGroup", num("callTypeLevel1", 1) + num("callTypeLevel2", 0) +
                                 num("callTypeLevel3", 0) + text("calledCountryCode", "49")) +
         el("chargeDetailList",
            el("ChargeDetail", text("chargeType", "00") + num("charge", 120) +
                                   num("chargeableUnits", 60) + num("chargedUnits", 60) +
                                   dt("chargeDetailTimeStamp") + text("dayCategory", "I") +
                                   text("dayCategorySubtype", "A") + text("timeBand", "P") +
                                   text("timeBandSubtype", "B") + num("multiRateIndicator", 1)) +
                el("ChargeDetail", text("chargeType", "01") + num("charge", 20))) +
         el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 19))) +
         el("discountInformation", num("discountCode", 1) + num("discount", 5));
}
std::string chargeList(const char* item) {
  return el("chargeInformationList", el("ChargeInformation", charge(item)));
}
// The recEntityCode 1 refers to the first entry of recEntityInfo in richBatchXer(). The three
// parts cover the network, home and geographical locations at once.
std::string location() {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + text("callReference", "ref1") +
                                      num("locationArea", 1001) + num("cellId", 77)) +
                el("homeLocationInformation",
                   text("homeBid", "12345") + text("homeLocationDescription", "home")) +
                el("geographicalLocation",
                   text("servingNetwork", "DEUD1") + text("servingBid", "54321") +
                       text("servingLocationDescription", "there") + num("longitude", 13) +
                       num("latitude", 52)));
}
// Returns the whole chargeableSubscriber element. Where a GPRS call wraps it in another element of
// that name, the doubled name is intended.
std::string sim() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber", imsi() + el("msisdn", "49 17 12 34 56 7F")));
}
// Used by both voice calls and by the GPRS call, so the CAMEL block is encoded below different
// parents. It holds a nested charge block and a list of two plain numbers, CamelModification, next
// to octet strings given in hex.
std::string camel() {
  return el("camelServiceUsed",
            num("typeOfNumber", 1) + num("numberingPlan", 1) +
                el("camelServerAddress", "49 17 20 00") + num("camelServiceLevel", 1) +
                num("camelServiceKey", 7) + num("defaultCallHandling", 0) +
                el("camelCallReference", el("mscAddress", "49 17 20 01") +
                                             text("callReferenceNumber", "1234")) +
                el("camelChargeInformation", charge("D")) + num("camelInitiatedCFIndicator", 1) +
                el("camelModificationList",
                   num("CamelModification", 1) + num("CamelModification", 2)) +
                el("threeGcamelDestination",
                   el("camelDestination", num("typeOfNumber", 1) +
                                              el("camelDestinationNumber", "49 30 12"))) +
                el("cseInformation", "01 02 03"));
}
// Everything that follows the equipment in a voice call. The flag changes one thing: an originated
// call asks for a dual teleservice, a terminated one for a dual bearer service, so that the two
// calls together cover both alternatives of that choice.
std::string services(bool mo) {
  return el("basicServiceUsedList",
            el("BasicServiceUsed",
               el("basicService",
                  el("serviceCode", text("bearerServiceCode", "21")) +
                      num("radioChannelRequested", 1) + num("radioChannelUsed", 1) +
                      num("speechVersionRequested", 1) + num("speechVersionUsed", 1) +
                      num("transparencyIndicator", 0)) +
                   dt("chargingTimeStamp") + chargeList("D") + num("dataVolumeReference", 9) +
                   el("hSCSDInformation",
                      el("basicHSCSDParameters",
                         num("fnur", 3) + num("aiur", 2) + num("maxNumberOfChannels", 2) +
                             el("channelCodingsAcceptable",
                                num("ChannelCoding", 1) + num("ChannelCoding", 2)) +
                             num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 2)) +
                          el("hSCSDParameterModificationList",
                             el("HSCSDParameterModification",
                                num("aiur", 1) + num("maxNumberOfChannels", 2) +
                                    num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 1) +
                                    num("initiatingParty", 0) + dt("modificationTimestamp")))))) +
         el("supplServiceUsedList",
            el("SupplServiceUsed",
               text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                   text("ssParameters", "p") +
                   el("thirdPartyInformation",
                      num("typeOfNumber", 1) + el("thirdPartyNumber", "49 30 12 34") +
                          num("clirIndicator", 1)) +
                   dt("chargingTimeStamp") + el("chargeInformation", charge("E")) +
                   el("basicServiceCodeList",
                      text("teleServiceCode", "11") + text("bearerServiceCode", "21")))) +
         camel() +
         el("valueAddedServiceUsedList",
            el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp") +
                                            el("chargeInformation", charge("V")))) +
         el("dualServiceRequested",
            text(mo ? "dualTeleServiceCode" : "dualBearerServiceCode", "12")) +
         notes();
}
// Chooses between the two alternatives of imeiOrEsn. They differ in type as well as in name: the
// IMEI is an octet string in hex, the ESN is plain text.
std::string equipment(bool imei) {
  return el("equipmentInformation",
            num("mobileStationClassMark", 2) +
                el("imeiOrEsn", imei ? el("imei", "35 12 34 56 78 90 12 34") : text("esn", "123")));
}
// The parameter is the name of the alternative inside qosRequested or qosUsed; the fields are the
// same for both, so one body serves the two.
std::string gsmQos(const char* name) {
  return el(name, num("delay", 1) + num("meanThroughput", 2) + num("peakThroughput", 3) +
                      num("precedence", 1) + num("reliability", 2));
}
// The UMTS counterpart of gsmQos(). Bit rates, SDU size and transfer delay are strings, the other
// fields are numbers, so both encodings stand side by side.
std::string umtsQos(const char* name) {
  return el(name, num("trafficClass", 1) + text("maxBitRateUplink", "2048") +
                      text("maxBitRateDownlink", "4096") + num("deliveryOrder", 1) +
                      text("maxSDUsize", "1500") + num("sduErrorRatio", 2) +
                      num("residualBER", 3) + num("erroneousSDUs", 1) +
                      text("transferDelay", "100") + num("handlingPriority", 1) +
                      num("allocRetenPriority", 2));
}
// Builds seven events, one of each kind. That number is repeated in callEventDetailsCount and in
// the cedCount check of the test, so an added event means changing both. Where a component is a
// choice, different events take different alternatives.
std::string richEvents() {
  const std::string moc = el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
             num("networkType", 1) +
             el("destination", num("typeOfNumber", 1) + num("numberingPlan", 1) +
                                   el("calledNumber", "49 30 12 34 56") +
                                   num("modificationIndicator", 0) + text("calledPlace", "B") +
                                   text("calledRegion", "BE") + num("calledNumAnalysisCode", 1)) +
             text("destinationNetwork", "DEUD2") + dt("callEventStartTimeStamp") +
             num("totalCallEventDuration", 60) + text("simToolkitIndicator", "1") +
             num("causeForTerm", 0)) +
          location() + equipment(true) + services(true));
  // Mirrors the originated call but takes the other alternatives: a subscriber known by MIN and
  // MDN instead of IMSI, an ESN instead of an IMEI, and a call originator in place of the
  // destination.
  const std::string mtc = el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         text("fraudMonitorIndicator", "1") +
             el("chargeableSubscriber",
                el("minChargeableSubscriber", text("min", "1234567890") + text("mdn", "555"))) +
             text("rapFileSequenceNumber", "00001") + num("networkType", 2) +
             el("callOriginator", num("typeOfNumber", 1) + el("callingNumber", "49 89 12 34") +
                                      num("clirIndicator", 0)) +
             text("originatingNetwork", "DEUD3") + dt("callEventStartTimeStamp") +
             num("totalCallEventDuration", 30) + text("simToolkitIndicator", "0") +
             num("causeForTerm", 1)) +
          location() + equipment(false) + services(false));
  // The service stands here as a single supplServiceUsed, while services() writes the list form
  // supplServiceUsedList with SupplServiceUsed members. Both forms share field names but sit at
  // different depths.
  const std::string sse = el(
      "supplServiceEvent",
      text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
          num("networkType", 1) + location() + equipment(true) +
          el("supplServiceUsed", text("supplServiceCode", "21") +
                                     num("supplServiceActionCode", 1) + dt("chargingTimeStamp") +
                                     el("chargeInformation", charge("E"))) +
          text("simToolkitIndicator", "1") + notes());
  // The messageDescriptionCode 1 refers to the one entry of messageDescriptionInfo in
  // richBatchXer(), and the recEntityCode 1 to the first recording entity.
  const std::string scu = el(
      "serviceCentreUsage",
      text("fraudMonitorIndicator", "1") +
          el("basicInformation",
             el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
                 num("chargedPartyStatus", 0) +
                 el("nonChargedParty",
                    el("nonChargedNumber", "49 12 34") + num("calledNumAnalysisCode", 1)) +
                 num("clirIndicator", 0) + text("originatingNetwork", "DEUD1") +
                 text("destinationNetwork", "DEUD2")) +
          text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
          text("servingNetwork", "DEUD1") + num("recEntityCode", 1) +
          el("chargeInformation", charge("E")) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  text("distanceChargeBandCode", "A") + num("messageType", 0) +
                                  num("messageDescriptionCode", 1)) +
          el("scuTimeStamps", dt("depositTimeStamp") + dt("completionTimeStamp") +
                                  text("chargingPoint", "D")) +
          notes());
  // The subscriber is given by an MSISDN alone, whereas vasEventOf() gives a SIM subscriber with
  // an IMSI, so the two builders cover different alternatives of the same component.
  const std::string vas = el(
      "valueAddedService",
      text("fraudMonitorIndicator", "1") + el("chargeableSubscriber", el("msisdn", "49 12 3F")) +
          text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
          text("servingNetwork", "DEUD1") +
          el("valueAddedServiceUsed",
             num("vasCode", 1) + dt("chargingTimeStamp") + el("chargeInformation", charge("V"))) +
          notes());
  // sim() already brings its own chargeableSubscriber element, and the outer one adds the PDP data
  // and charging characteristics. The two usage entries take the GSM and the UMTS form of the
  // quality of service, in both the requested and the used component.
  const std::string gprs = el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             text("fraudMonitorIndicator", "1") +
                 el("chargeableSubscriber", sim() + num("pdpType", 1) +
                                                text("pdpAddress", "10.1.1.7") +
                                                el("chargingCharacteristics", "01 00")) +
                 text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
                 el("gprsDestination",
                    text("accessPointNameNI", "internet") + text("accessPointNameOI", "mnc") +
                        el("remotePdpAddressList", text("PacketDataProtocolAddress", "10.2.2.2") +
                                                       text("PacketDataProtocolAddress", "10.2.2.3"))) +
                 dt("callEventStartTimeStamp") + num("totalCallEventDuration", 600) +
                 num("causeForTerm", 0) + text("partialTypeIndicator", "F") +
                 dt("pDPContextStartTimestamp") + num("networkInitPDPContext", 0) +
                 num("chargingId", 42)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation",
                el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                    num("locationArea", 1) + num("cellId", 2)) +
                 el("homeLocationInformation", text("homeBid", "12345") +
                                                   text("homeLocationDescription", "home")) +
                 el("geographicalLocation", text("servingNetwork", "DEUD1"))) +
          equipment(true) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage", dt("gprsUsageTimeStamp") +
                                           el("qosRequested", gsmQos("gsmQoSRequested")) +
                                           el("qosUsed", gsmQos("gsmQoSUsed")) +
                                           num("dataVolumeIncoming", 100) +
                                           num("dataVolumeOutgoing", 50)) +
                    el("GprsServiceUsage", dt("gprsUsageTimeStamp") +
                                               el("qosRequested", umtsQos("umtsQoSRequested")) +
                                               el("qosUsed", umtsQos("umtsQoSUsed")))) +
                 dt("chargingTimeStamp") + chargeList("X")) +
          camel() +
          el("valueAddedServiceUsedList",
             el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp"))) +
          notes());
  // Each identifier of a party is a choice, and each here takes a different alternative where it
  // can: IMSI, name, place, IMEI, URL, IP address and access point name. The refund indicator is
  // set, which is why the audit in richBatchXer() lists the 250 and the commission of 10 as
  // refunds.
  const std::string content = el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
             dt("orderPlacementTimeStamp") + dt("requestedDeliveryTimeStamp") +
             dt("actualDeliveryTimeStamp") + num("totalTransactionDuration", 5) +
             num("transactionStatus", 0)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList",
                el("ChargedPartyId", num("chargedPartyIdType", 1) +
                                         el("chargedPartyIdentification", imsi()))) +
                 el("chargedPartyHomeIdList",
                    el("ChargedPartyHomeId",
                       num("homeIdType", 1) + el("homeIdentifier", text("name", "home")))) +
                 el("chargedPartyLocationList",
                    el("ChargedPartyLocation",
                       num("locationIdType", 1) +
                           el("locationIdentifier", text("place", "loc")))) +
                 el("chargedPartyEquipment",
                    num("equipmentIdType", 1) +
                        el("equipmentId", el("imei", "35 12 34 56 78 90 12 34")))) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList",
                    el("ContentProviderId", num("contentProviderIdType", 1) +
                                                el("contentProviderId", text("url", "cp.example")))) +
                 el("internetServiceProviderIdList",
                    el("InternetServiceProviderId",
                       num("internetServiceProviderIdType", 1) +
                           el("internetServiceProviderId",
                              el("ipAddress", text("iPTextV4Address", "10.0.0.9"))))) +
                 el("networkIdList",
                    el("NetworkIdGroup", num("networkIdType", 1) +
                                             el("networkId", text("apn", "internet"))))) +
          el("contentServiceUsed",
             num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                 num("transactionDescriptionSupp", 0) +
                 text("transactionShortDescription", "ringtone") +
                 text("transactionDetailDescription", "a ringtone") +
                 text("transactionIdentifier", "tx1") + text("transactionAuthCode", "auth") +
                 num("dataVolumeIncoming", 10) + num("dataVolumeOutgoing", 20) +
                 num("totalDataVolume", 30) + num("chargeRefundIndicator", 1) +
                 num("contentChargingPoint", 1) + chargeList("F") +
                 el("advisedChargeInformation",
                    num("paidIndicator", 1) + num("paymentMethod", 1) +
                        text("advisedChargeCurrency", "EUR") + num("advisedCharge", 250) +
                        num("commission", 10))) +
          notes());
  // The order of this sum is the order of the events in the file, and the byte comparison fails if
  // the merge of the split file changes it.
  return moc + mtc + sse + scu + vas + gprs + content;
}

// Assembles a complete transfer batch. The codes used in the events are defined in its header
// tables, so the two must be changed together: offset 0, exchange rate 1, tax 1, discount 1,
// recording entities 1 and 2, value added service 1, message 1.
std::string richBatchXer(long release) {
  const std::string control = el(
      "batchControlInfo",
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00003") +
          dateTimeLong("fileCreationTimeStamp", "20040705010000") +
          dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
          dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", release) +
          text("fileTypeIndicator", "T") + text("rapFileSequenceNumber", "00001") + notes());
  // Two discounts are defined to cover both alternatives of discountApplied, a fixed value and a
  // rate. The exchange rate is an integer scaled by its own numberOfDecimalPlaces: 112345 with 5
  // places reads 1.12345.
  const std::string accounting = el(
      "accountingInfo",
      el("taxation", el("TaxRateDefinition", num("taxCode", 1) + text("taxType", "01") +
                                                 text("taxRate", "1600000"))) +
          el("discounting",
             el("DiscountDefinition", num("discountCode", 1) +
                                          el("discountApplied", num("fixedDiscountValue", 5))) +
                 el("DiscountDefinition", num("discountCode", 2) +
                                              el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
          el("currencyConversion",
             el("ExchangeRateDefinition", num("exchangeRateCode", 1) +
                                              num("numberOfDecimalPlaces", 5) +
                                              num("exchangeRate", 112345))) +
          num("tapDecimalPlaces", 3));
  // The identifier is passed as a finished element, because it is a choice whose alternatives
  // differ in depth: an mscId is plain text, a gsnaddress holds a further choice.
  auto recEntity = [](long code, const std::string& id) {
    return el("RecEntityDefinition",
              num("recEntityCode", code) + num("recEntityType", 1) + el("recEntityId", id));
  };
  // The four recording entities take an MSC identifier, an MSISDN, and a GSN address in IPv4 and
  // in IPv6 text form. Events refer to codes 1 and 2; the entries 3 and 4 serve to cover the
  // address alternatives.
  const std::string network = el(
      "networkInfo",
      el("utcTimeOffsetInfo", el("UtcTimeOffsetDefinition", num("utcTimeOffsetCode", 0) +
                                                                text("utcTimeOffset", "+0200"))) +
          el("recEntityInfo",
             recEntity(1, text("mscId", "4917201234")) + recEntity(2, el("msisdn", "49 17 2F")) +
                 recEntity(3, el("gsnaddress", text("iPTextV4Address", "10.0.0.1"))) +
                 recEntity(4, el("gsnaddress", text("iPTextV6Address", "::1")))) +
          num("networkType", 1) +
          el("calledNumAnalysis",
             el("CalledNumAnalysis",
                num("calledNumAnalysisCode", 1) +
                    el("countryCodeTable", text("CountryCode", "49") + text("CountryCode", "33")) +
                    el("iacTable", text("Iac", "00")))));
  const std::string vas =
      el("vasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                            text("vasDesc", "value added")));
  const std::string messages = el(
      "messageDescriptionInfo",
      el("MessageDescriptionDefinition",
         num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
  // The totals need not agree with the events, since this file is encoded without -R and the
  // declared figures go through as they stand. So totalCharge is 1 although the charges of type 00
  // are 120 each. callEventDetailsCount does match the seven events.
  const std::string audit = el(
      "auditControlInfo",
      dateTimeLong("earliestCallTimeStamp", "20040701100000") +
          dateTimeLong("latestCallTimeStamp", "20040701100000") +
          el("totalChargeValueList",
             el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 1) +
                                        num("totalChargeRefund", 0))) +
          num("totalTaxRefund", 0) + num("totalTaxValue", 19) + num("totalDiscountValue", 5) +
          num("totalDiscountRefund", 0) +
          el("totalAdvisedChargeValueList",
             el("TotalAdvisedChargeValue",
                text("advisedChargeCurrency", "EUR") + num("totalAdvisedCharge", 0) +
                    num("totalAdvisedChargeRefund", 250) + num("totalCommission", 0) +
                    num("totalCommissionRefund", 10))) +
          num("callEventDetailsCount", 7) + notes());
  // The blocks must follow the component order of the transferBatch sequence, with the call events
  // between the message descriptions and the audit.
  return el("DataInterChange",
            el("transferBatch", control + accounting + network + vas + messages +
                                    el("callEventDetails", richEvents()) + audit));
}

// One event of each kind with every component the module gives it, and
// every optional block of the header and the audit, in each release.
TEST(Tap49Encode, EveryOptionalBlockComesBackByteForByte) {
  for (const Release& r : kReleases) {
    SCOPED_TRACE(r.fromVersion);
    ToolRun t("CDDEUD1FRAF100003");
    t.version = r.fromVersion;
    ASSERT_TRUE(t.writeXer(richBatchXer(std::atol(r.generatorVersion))));
    expectRoundTrip(t);
    // Confirms that the decode put all seven events into the first split file, which the byte
    // comparison alone would not show.
    EXPECT_TRUE(has(t.decoded("_ced_split_1.xml"), "cedCount=\"7\""));
  }
}

// A missing return, a fatal return with every error block, and severe
// returns of four event kinds (charges 100 + 150 + 50 + 25 of type 00).
std::string returnBatchXer(long declaredValue, long declaredCount) {
  // The two arguments go into the audit block alone, the returns being the same in each call. The
  // three header fields are shared by the notification and the batch control block, as both begin
  // with them.
  const std::string header = text("sender", "DEUD1") + text("recipient", "FRAF1") +
                             text("fileSequenceNumber", "00008");
  // One fatal return carries an error block of each kind, with the codes 30 to 37 in order, so
  // that a block lost or swapped can be told by its code. The blocks hold just a few components
  // each, which also shows that partly filled ones are accepted.
  const std::string fatal = el(
      "fatalReturn",
      text("fileSequenceNumber", "00008") + el("transferBatchError", errorDetail(30)) +
          el("notificationError", el("notification", header) + errorDetail(31)) +
          el("batchControlError", el("batchControlInfo", header) + errorDetail(32)) +
          el("accountingInfoError",
             el("accountingInfo", text("localCurrency", "EUR") + num("tapDecimalPlaces", 3)) +
                 errorDetail(33)) +
          el("networkInfoError",
             el("networkInfo",
                el("utcTimeOffsetInfo",
                   el("UtcTimeOffsetDefinition", num("utcTimeOffsetCode", 0) +
                                                     text("utcTimeOffset", "+0200")))) +
                 errorDetail(34)) +
          el("vASInformationError",
             el("vasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1"))) +
                 errorDetail(35)) +
          el("messageDescriptionError",
             el("messageDescriptionInfo",
                el("MessageDescriptionDefinition",
                   num("messageDescriptionCode", 1) + text("messageDescription", "text"))) +
                 errorDetail(36)) +
          el("auditControlInfoError",
             el("auditControlInfo", num("callEventDetailsCount", 2)) + errorDetail(37)));
  // These are six returns: one missing, one fatal and four severe. A recalculated audit must
  // therefore give a count of 6 and a value of 100 + 150 + 50 + 25 = 325, and the missing and
  // fatal returns add nothing to the value.
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                  text("endMissingSeqNumber", "00007")) +
                              fatal + severeReturn("00009", mocOf(100)) +
                              severeReturn("00009", vasEventOf(150)) +
                              severeReturn("00010", gprsOf(50)) +
                              severeReturn("00011", contentOf(25)));
  return el("RapDataInterChange",
            el("returnBatch", rapControl() + returns + rapAudit(declaredValue, declaredCount)));
}

// The first encode rebuilds the error details from the decoded flags; the
// file it writes decodes and encodes to itself.
TEST(Tap49Encode, ReturnBatchesComeBackByteForByte) {
  const std::string name = "RCFRAF1DEUD100001";
  // Carries the result of the first run into the second. The first output is not compared with the
  // generated input, because that input has error details with bare codes which the encode
  // replaces.
  std::string bytes;
  {
    ToolRun t(name);
    ASSERT_TRUE(t.writeXer(returnBatchXer(325, 6), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
    bytes = t.encoded();
    ASSERT_FALSE(bytes.empty());
    // The _tmp.xml document is the working copy the encode builds, with the split events merged in
    // and the error details rebuilt. Reading it shows what was encoded.
    const std::string rebuilt = t.decoded("_tmp.xml");
    // The names are searched with the opening bracket but without the closing one, because decoded
    // elements may carry attributes.
    for (const char* kind : {"<mobileOriginatedCall", "<valueAddedService", "<gprsCall",
                             "<contentTransaction", "<vASInformationError",
                             "<auditControlInfoError", "<missingReturn"})
      EXPECT_TRUE(has(rebuilt, kind)) << kind;
  }
  // From here on the file is one the encoder wrote itself, so its details are already in their
  // rebuilt form and a strict byte comparison holds.
  ToolRun t(name);
  t.writeInput(bytes);
  expectRoundTrip(t, "RAP");
}

TEST(Tap49Encode, AnAcknowledgementComesBackByteForByte) {
  ToolRun t("RCFRAF1DEUD100002");
  // An acknowledgement is the other content of a RAP file besides a return batch. It has no
  // returned events, error details or audit, so unlike a return batch it can be compared with its
  // input after a single pass.
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange",
         el("acknowledgement", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                   text("rapFileSequenceNumber", "00001") +
                                   dateTimeLong("ackFileCreationTimeStamp", "20040705010000") +
                                   dateTimeLong("ackFileAvailableTimeStamp", "20040705010000") +
                                   text("fileTypeIndicator", "T"))),
      "RapDataInterChange"));
  expectRoundTrip(t, "RAP");
}

// The path items ("name@level", "#occurrence") of each rebuilt ErrorDetail
// of a block, with its error code.
std::vector<std::string> rebuiltDetails(const std::string& xml, const std::string& block) {
  std::vector<std::string> out;
  // Visits each block of that name in turn, resuming one character after the last hit. The search
  // text is an open prefix, so that attributes are allowed; a longer element name with the same
  // beginning would match as well, so pass names that begin no other.
  for (size_t start = xml.find("<" + block); start != std::string::npos;
       start = xml.find("<" + block, start + 1)) {
    const size_t end = xml.find("</" + block + ">", start);
    const std::string part = xml.substr(start, end - start);
    // `[\s\S]*?` is used because a dot does not match line breaks in this regex dialect, and the
    // lazy form stops at the first closing tag; a greedy one would join all details of the block
    // into a single match. The capital E keeps the list element errorDetail out.
    const std::regex detail("<ErrorDetail>([\\s\\S]*?)</ErrorDetail>");
    // The groups are the element name from the `elm` attribute, the occurrence and the level. The
    // occurrence is optional as a whole, so items without it still match and leave group 2 unset.
    const std::regex item(
        "<pathItemId elm=\"([^\"]+)\"[^>]*>[^<]*</pathItemId>\\s*(?:<itemOccurrence>([0-9]+)"
        "</itemOccurrence>\\s*)?<itemLevel>([0-9]+)</itemLevel>");
    const std::regex code("<errorCode>([0-9]+)</errorCode>");
    for (std::sregex_iterator d(part.begin(), part.end(), detail), e; d != e; ++d) {
      // The detail is copied into a named string because the iterators and match results below
      // point into it; they would dangle if they were built on a temporary.
      const std::string text = (*d)[1];
      std::string line;
      for (std::sregex_iterator i(text.begin(), text.end(), item); i != e; ++i) {
        line += (*i)[1].str() + "@" + (*i)[3].str();
        // Tests whether the group took part and not its value, so an occurrence of 0 is shown as
        // "#0" and stays distinct from an item that has none.
        if ((*i)[2].matched) line += "#" + (*i)[2].str();
        line += " ";
      }
      std::smatch m;
      // Each item ends in a blank, so the code follows as in "pdpType@5 : 96". A detail without
      // path items gives ": 30", and one without a code ends after its last item.
      if (std::regex_search(text, m, code)) line += ": " + m[1].str();
      out.push_back(line);
    }
  }
  return out;
}

// The error details of a return are made anew from the flags of its TAP
// content, with the paths each block gives it; a second encode of the
// rebuilt document gives the same file and the same document.
TEST(Tap49Encode, TheErrorDetailRebuildRunTwiceGivesTheSameFile) {
  ToolRun t("RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(returnBatchXer(325, 6), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const fs::path decoded = t.dst / (t.name + ".xml");
  // The flag is inserted as an attribute right after the element name. Its digits become the error
  // code, 98 here, while "fe" and "se" both lead to a detail. The first vasCode of the main
  // document is the one in the fatal return, because the events are kept in the split file.
  edit(decoded, "<vasCode\\b", "<vasCode fe98=\"Y\"");
  // The pattern starts at auditControlInfo to reach the count inside the fatal return's error
  // block. `$01` puts the matched tags back before the attribute is added.
  edit(decoded, "(<auditControlInfo\\b[^>]*>\\s*<callEventDetailsCount\\b)", "$01 se97=\"Y\"");
  // The returned call events stand in the split file until the encode merges them.
  edit(t.dst / (t.name + "_ced_split_1.xml"), "<pdpType\\b", "<pdpType se96=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  const std::string first = t.encoded(), firstXml = t.decoded("_tmp.xml");
  // Each line is compared whole, so names, levels, occurrences and code must all be right. The
  // paths start at transferBatch even though the elements lie inside a return: they describe the
  // place in the TAP file that was returned.
  const std::pair<const char*, const char*> expected[] = {
      {"vASInformationError", "transferBatch@1 vasInfo@2#1 VasDefinition@3 vasCode@4 : 98"},
      {"auditControlInfoError", "transferBatch@1 auditControlInfo@2 callEventDetailsCount@3 : 97"},
      // The chargeable subscriber of a GPRS call adds no item of its own.
      {"severeReturn",
       "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 pdpType@5 : 96"},
  };
  // The line is looked for among all details of the block, since a block may hold others beside
  // the expected one.
  for (const auto& [block, line] : expected) {
    const std::vector<std::string> details = rebuiltDetails(firstXml, block);
    EXPECT_NE(std::find(details.begin(), details.end(), line), details.end())
        << block << ": " << testing::PrintToString(details);
  }
  // The working copy is made again from the decoded file: it holds the rebuilt lists now.
  qv::testfiles::writeFile(decoded.string(), firstXml);
  // The input of this encode already contains rebuilt details. If the rebuild added to the lists
  // instead of replacing them, both the file and the document would grow and the two comparisons
  // below would fail.
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  EXPECT_EQ(hexOf(t.encoded()), hexOf(first));
  EXPECT_EQ(t.decoded("_tmp.xml"), firstXml);
}

// ---- recalculated audit values (-R) ------------------------------------------------

// Whatever the audit block says, -R writes the values gathered from the
// returns, and prints them.
TEST(Tap49Encode, RecalculatedAuditOfAReturnBatch) {
  struct Case {
    long value, count;
    std::vector<std::string> switches;
    bool recalculated;
  };
  // The first case must stay first and must declare the true totals: its output, made without -R,
  // becomes the reference for the others. The case of 999 and 9 shows wrong values replaced, the
  // case of zeros shows that empty totals are filled, and the last shows that right ones are kept.
  const Case cases[] = {{325, 6, {"-E"}, false},
                        {999, 9, {"-E", "-R"}, true},
                        {0, 0, {"-E", "-R"}, true},
                        {325, 6, {"-E", "-R"}, true}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.switches.size()));
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(c.value, c.count), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    // Clears what the decode printed, so that the texts looked for below can come from the encode
    // alone.
    t.console.clear();
    ASSERT_EQ(t.encode(c.switches, "RAP"), 0) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    // Compares against the flag in both directions: the line must appear under -R and must be
    // absent without it. The line end in the text keeps a count such as 60 from matching.
    EXPECT_EQ(has(t.console, "Return Detail Count = 6\n"), c.recalculated) << t.console;
    EXPECT_EQ(has(t.console, "Total Severe Value = 325\n"), c.recalculated) << t.console;
    // Filled once, by the first case. The other cases then have to reproduce the same bytes,
    // although their inputs declared different totals.
    if (expected.empty()) expected = t.encoded();
    else EXPECT_EQ(hexOf(t.encoded()), hexOf(expected));
  }
}

// A different mix of returns, so that the figures cannot be right by being fixed at 6 and 325. The
// missing return names no end number and still counts as one; the two calls give 100 + 150 = 250.
// The declared 1 and 1 are wrong on purpose.
TEST(Tap49Encode, FourReturnsCountFour) {
  const std::string returns = el(
      "returnDetails",
      el("missingReturn", text("startMissingSeqNumber", "00007")) +
          el("fatalReturn", text("fileSequenceNumber", "00008") +
                                el("transferBatchError", errorDetail(30))) +
          severeReturn("00009", mocOf(100)) + severeReturn("00010", mocOf(150)));
  ToolRun t("RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange", el("returnBatch", rapControl() + returns + rapAudit(1, 1))),
      "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  t.console.clear();
  ASSERT_EQ(t.encode({"-E", "-R"}, "RAP"), 0) << t.console;
  EXPECT_TRUE(has(t.console, "Return Detail Count = 4\n")) << t.console;
  EXPECT_TRUE(has(t.console, "Total Severe Value = 250\n")) << t.console;
  // The console lines show what was gathered; decoding the written file in a second run shows that
  // the same figures were also encoded.
  ToolRun again(t.name);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}, "RAP"), 0) << again.console;
  const std::string decoded = withoutAbsidx(again.decoded());
  // The brackets around the number make it the whole content of the element, so 14 or 40 would not
  // pass for 4, and `[^>]*` lets attributes through.
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<returnDetailsCount\\b[^>]*>4<"))) << decoded;
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<totalSevereReturnValue\\b[^>]*>250<")));
}

// Replaces the text of the first element of that name in a saved document.
void setText(const fs::path& file, const std::string& element, const std::string& value) {
  // The group is written `$01` with two digits because the value may begin with a digit: `$1`
  // followed by 7 would be read as group 17. With the value 7 the replacement is "$017$02", which
  // is group 1, then "7", then group 2. The element must hold plain text; one with children does
  // not match and fails in edit().
  edit(file, "(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)", "$01" + value + "$02");
}

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST(Tap49Encode, RecalculatedAuditTotalsOfATransferBatch) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  // Changed in the main document, where the audit stands; the events in the split file keep their
  // charges, so -R still has the true figures to gather from.
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalCharge", "1"}};
  // The third case proves that the edits do reach the output, without which the second could pass
  // simply because they were ignored. In the last case the total's charge type itself is changed;
  // -R recalculates amounts and not the type, so the file must differ from its input.
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", wrong, true, true},
      {"wrong totals, no -R", wrong, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(40));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    for (const auto& [element, value] : c.edits) setText(t.dst / (t.name + ".xml"), element, value);
    std::vector<std::string> switches = {"-E"};
    if (c.recalculate) switches.push_back("-R");
    ASSERT_EQ(t.encode(switches), 0) << t.console;
    // Compares two truth values rather than the bytes, since half of the cases expect a
    // difference.
    EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
  }
}

// ---- faults of the decoded file ---------------------------------------------------

// A CHOICE element whose children name no alternative leaves its optional
// component out with a console line, and the rest of the file is encoded:
// the DER encoder would refuse the whole file for it.
TEST(Tap49Encode, AChoiceNamingNoAlternativeIsLeftOutWithAWarning) {
  struct Case {
    const char* label;
    const char* file;  // the decoded file's suffix
    const char* pattern;
    const char* replacement;
    const char* warning;
  };
  // The two cases fail at different depths. In the first an imsi stands where an IMEI or ESN is
  // expected; in the second gsnaddress is a valid alternative, but its own child is not, and the
  // fault has to carry up to the identifier as a whole. They also cover one fault in the split
  // file and one in the main document.
  const Case cases[] = {
      {"equipment", "_ced_split_1.xml", "<imei\\b[^>]*>[^<]*</imei>", "<imsi>262011234</imsi>",
       "is no alternative of ImeiOrEsn"},
      {"recording entity", ".xml", "<mscId\\b[^>]*>[^<]*</mscId>",
       "<gsnaddress><iPTextV5Address>1.2.3.4</iPTextV5Address></gsnaddress>",
       "names no alternative of RecEntityId and is left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    edit(t.dst / (t.name + c.file), c.pattern, c.replacement);
    t.console.clear();
    ASSERT_EQ(t.encode({"-E"}), 0) << t.console;
    EXPECT_TRUE(has(t.console, c.warning)) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    // A difference is expected because the component is gone from the output. Equal bytes would
    // mean that the edit had no effect.
    EXPECT_NE(t.encoded(), t.input());
    // Decoding the shortened file again shows that leaving out the component kept the lengths and
    // structure around it consistent.
    ToolRun again(kName);
    again.writeInput(t.encoded());
    EXPECT_EQ(again.run({"-D"}), 0) << again.console;
  }
}

// The charged item and charge type are kept in copies of 12 characters
// while the totals are gathered: a longer text is refused, naming its
// element, rather than cut or written past the copy; 12 are encoded whole.
TEST(Tap49Encode, KeptTextsOfMoreThanTwelveCharactersAreRefused) {
  struct Case {
    const char* element;
    const char* text;
    bool refused;
  };
  // Each element is tried right at the limit and one past it, with 12 and 13 characters, so a
  // limit that is off by one fails in one direction or the other.
  const Case cases[] = {
      {"chargedItem", "DDDDDDDDDDDD", false},
      {"chargedItem", "DDDDDDDDDDDDD", true},
      {"chargeType", "000000000000", false},
      {"chargeType", "0000000000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.text);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    // The pattern ends before the closing tag, which therefore stays in place. The two-digit `$01`
    // is needed for chargeType, whose new text starts with zeros that a one-digit group number
    // could take in.
    edit(t.dst / (t.name + "_ced_split_1.xml"), std::string("(<") + c.element + "\\b[^>]*>)[^<]*",
         std::string("$01") + c.text);
    t.console.clear();
    const int rc = t.encode({"-E"});
    if (c.refused) {
      // A refusal is seen in three ways: the exit code 71, a message that names the element and
      // the limit, and no output file, so that a half-written file cannot be mistaken for a
      // result.
      EXPECT_EQ(rc, 71) << t.console;
      EXPECT_TRUE(has(t.console, c.element)) << t.console;
      EXPECT_TRUE(has(t.console, "12")) << t.console;
      EXPECT_FALSE(fs::exists(t.out / t.name));
      continue;
    }
    ASSERT_EQ(rc, 0) << t.console;
    ToolRun again(t.name);
    again.writeInput(t.encoded());
    ASSERT_EQ(again.run({"-D"}), 0) << again.console;
    // The brackets on both sides require the text to be the whole content, so a value cut to fewer
    // than 12 characters does not match.
    EXPECT_TRUE(has(again.decoded("_ced_split_1.xml"), std::string(">") + c.text + "<"));
  }
}

// Under -R an advised-charge total of a currency that finds no slot (ten
// other currencies hold all ten) is refused with a message, never read from
// outside the totals; without -R its text is encoded.
TEST(Tap49Encode, AnAdvisedTotalOfACurrencyWithoutASlotIsRefusedUnderR) {
  // Ten events, each with an advised charge in a currency of its own, fill the ten slots. The
  // audit then asks for KKK, an eleventh currency that no event uses, so the lookup of its total
  // cannot succeed.
  std::string events;
  const char* currencies[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III", "JJJ"};
  for (const char* currency : currencies)
    events += el("contentTransaction",
                 el("contentServiceUsed",
                    num("contentTransactionCode", 1) +
                        el("advisedChargeInformation", text("advisedChargeCurrency", currency) +
                                                           num("advisedCharge", 10))));
  const std::string audit = el(
      "auditControlInfo",
      el("totalAdvisedChargeValueList",
         el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "KKK") +
                                           num("totalAdvisedCharge", 5))) +
          num("callEventDetailsCount", 10));
  // Both runs use the same document, so the switch alone decides the outcome: without it the
  // declared total of 5 is copied and the file comes back unchanged, with it the encode stops.
  for (bool recalculate : {false, true}) {
    SCOPED_TRACE(recalculate ? "-R" : "no -R");
    ToolRun t(kName);
    ASSERT_TRUE(t.writeXer(
        el("DataInterChange", el("transferBatch", el("callEventDetails", events) + audit))));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    t.console.clear();
    std::vector<std::string> switches = {"-E"};
    if (recalculate) switches.push_back("-R");
    const int rc = t.encode(switches);
    if (!recalculate) {
      EXPECT_EQ(rc, 0) << t.console;
      EXPECT_EQ(hexOf(t.encoded()), hexOf(t.input()));
      continue;
    }
    EXPECT_EQ(rc, 71) << t.console;
    EXPECT_TRUE(has(t.console, "no recalculated total for currency \"KKK\"")) << t.console;
    EXPECT_FALSE(fs::exists(t.out / t.name));
  }
}

// ---- the error details of flagged elements ------------------------------------------

// A supplementary service event whose service applies to two basic services.
std::string sseOf(long charge) {
  // The list of two codes, one teleservice and one bearer service, is there for the path rule that
  // puts basicServiceCodeList on the same level as supplServiceUsed, level 4, and its codes on
  // level 5.
  return el(
      "supplServiceEvent",
      el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) +
          el("supplServiceUsed",
             text("supplServiceCode", "21") + stamp("chargingTimeStamp") +
                 el("chargeInformation",
                    text("chargedItem", "E") +
                        el("chargeDetailList",
                           el("ChargeDetail", text("chargeType", "00") + num("charge", charge)))) +
                 el("basicServiceCodeList",
                    text("teleServiceCode", "11") + text("bearerServiceCode", "21"))));
}

// A GPRS call whose location names two recording entities.
std::string gprsLocatedOf(long charge) {
  // Extends gprsOf() by a location with two recording entity codes. With them a flag on the list
  // and a flag on one of its members can be told apart: the list gives no detail, the member does.
  return el(
      "gprsCall",
      el("gprsBasicCallInformation",
         el("chargeableSubscriber",
            el("chargeableSubscriber", el("simChargeableSubscriber", imsi())) + num("pdpType", 1)) +
             stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 600)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation",
                el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                    num("locationArea", 1))) +
          el("gprsServiceUsed", stamp("chargingTimeStamp") +
                                    el("chargeInformationList", chargeInformation("X", charge))));
}

// A content transaction whose parties are named by IP addresses and networks.
std::string contentWithPartiesOf(long charge) {
  // Gives the content transaction the nested choices that contentOf() lacks: an IP address below a
  // charged party, an identifier of a service provider, and a list of networks.
  return el("contentTransaction",
            el("contentTransactionBasicInfo",
               stamp("orderPlacementTimeStamp") + num("transactionStatus", 0)) +
                el("chargedPartyInformation",
                   el("chargedPartyIdList",
                      el("ChargedPartyId",
                         num("chargedPartyIdType", 1) +
                             el("chargedPartyIdentification",
                                el("ipAddress", text("iPTextV4Address", "10.0.0.7")))))) +
                el("servingPartiesInformation",
                   el("internetServiceProviderIdList",
                      el("InternetServiceProviderId",
                         num("internetServiceProviderIdType", 1) +
                             el("internetServiceProviderId", text("name", "isp")))) +
                       el("networkIdList",
                          el("NetworkIdGroup",
                             num("networkIdType", 1) + el("networkId", text("apn", "internet"))))) +
                el("contentServiceUsed",
                   num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                       el("chargeInformationList", chargeInformation("F", charge))));
}

// A flag put on an element of a decoded return, and the error detail the
// encoder makes of it: its path items ("name@level", "#occurrence") and its
// code; no path: the flag makes no error detail.
struct FlaggedElement {
  const char* label;
  bool inSplit;         // the element stands in the split file of the returned call events
  const char* pattern;  // what leads to the element's start tag, which the flag follows
  const char* code;     // the flag ("se71") is raised on the element
  const char* block;    // the return block whose rebuilt details hold it
  // For a null path the test looks for the absence of the code, so each entry needs a code that no
  // other entry of the same block uses.
  const char* path;
};

// One per rule of these releases' RAP error paths: an item reported with
// its own path item, one reported on its holder's path, a list's members
// below the list's item, a list whose own flags make no detail, a service
// code list with its item at the level of its holder, every code of a basic
// service, the GPRS call's subscriber without an item, and the choices that
// have no tag of their own (a basic service's service code among them),
// reported on their holder's path.
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 71"},
  {"a basic service's code", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 teleServiceCode@7 : 72"},
  {"the second code of a basic service", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 bearerServiceCode@7 : 73"},
  {"a basic service's service code", true, "(<serviceCode\\b)", "se74", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"a supplementary service's basic service code", true, "(<basicServiceCodeList\\b[^>]*>\\s*<teleServiceCode\\b)", "se76", "severeReturn",
   "transferBatch@1 callEventDetails@2 supplServiceEvent@3#0 supplServiceUsed@4 basicServiceCodeList@4 teleServiceCode@5 : 76"},
  {"a supplementary service's list of basic service codes", true, "(<basicServiceCodeList\\b)", "se77", "severeReturn",
   "transferBatch@1 callEventDetails@2 supplServiceEvent@3#0 supplServiceUsed@4 : 77"},
  {"the GPRS call's PDP type", true, "(<pdpType\\b)", "se78", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 pdpType@5 : 78"},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se79", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 79"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se80", "severeReturn", nullptr},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se81", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 RecEntityCode@7 : 81"},
  {"a charged party's IP address", true, "(<chargedPartyIdentification\\b[\\s\\S]*?<iPTextV4Address\\b)", "se82", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 chargedPartyInformation@4 chargedPartyIdList@5 ChargedPartyId@6 iPTextV4Address@7 : 82"},
  {"an internet service provider's identifier", true, "(<internetServiceProviderId\\b)", "se83", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 servingPartiesInformation@4 internetServiceProviderIdList@5 InternetServiceProviderId@6 : 83"},
  {"the list of networks", true, "(<networkIdList\\b)", "se84", "severeReturn", nullptr},
  {"a network of the list", true, "(<NetworkIdGroup\\b)", "se85", "severeReturn",
   "transferBatch@1 callEventDetails@2 contentTransaction@3#0 servingPartiesInformation@4 networkIdList@5 NetworkIdGroup@6 : 85"},
  {"a recording entity's code", false, "(<RecEntityDefinition\\b[^>]*>\\s*<recEntityCode\\b)", "fe86", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 recEntityCode@5 : 86"},
  {"a recording entity's GSN address", false, "(<gsnaddress\\b)", "fe87", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 : 87"},
  {"the IP address of a GSN address", false, "(<iPTextV4Address\\b)", "fe88", "networkInfoError",
   "transferBatch@1 networkInfo@2 recEntityInfo@3 RecEntityDefinition@4 iPTextV4Address@5 : 88"},
};
// clang-format on

// Each flag makes the error detail its element's rules give, and a return
// holding all of them is written.
TEST(Tap49Encode, TheErrorDetailOfEachFlaggedElement) {
  ToolRun t("RCFRAF1DEUD100001");
  // The smallest network block that still has a recording entity with a GSN address. It goes into
  // the fatal return, because network errors are reported there and not with a call event.
  const std::string network =
      el("networkInfo",
         el("recEntityInfo",
            el("RecEntityDefinition",
               num("recEntityCode", 3) + num("recEntityType", 1) +
                   el("recEntityId", el("gsnaddress", text("iPTextV4Address", "10.0.0.1"))))));
  // One fatal and four severe returns: the count is 5 and the value 100 + 20 + 50 + 25 = 195, as
  // declared to rapAudit() below. Each of the four event kinds occurs once, which lets the
  // patterns find their element as the first match.
  const std::string returns =
      el("returnDetails", el("fatalReturn", text("fileSequenceNumber", "00008") +
                                                el("networkInfoError", network + errorDetail(34))) +
                              severeReturn("00009", mocOf(100)) + severeReturn("00010", sseOf(20)) +
                              severeReturn("00011", gprsLocatedOf(50)) +
                              severeReturn("00012", contentWithPartiesOf(25)));
  ASSERT_TRUE(t.writeXer(
      el("RapDataInterChange", el("returnBatch", rapControl() + returns + rapAudit(195, 5))),
      "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const fs::path split = t.dst / (t.name + "_ced_split_1.xml");
  // A user's second code in the service code of the basic service.
  edit(split,
       "(<mobileOriginatedCall\\b[\\s\\S]*?<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>)",
       "$01<bearerServiceCode>20</bearerServiceCode>");
  // All flags go into the same documents before a single encode, so the rules are also tested
  // together. Adding an attribute after an element name does not disturb later patterns, which
  // match the name up to a word boundary and allow attributes where they go on.
  for (const FlaggedElement& f : kFlaggedElements)
    edit(f.inSplit ? split : t.dst / (t.name + ".xml"), f.pattern,
         std::string("$01 ") + f.code + "=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  ASSERT_FALSE(t.encoded().empty());
  const std::string rebuilt = t.decoded("_tmp.xml");
  for (const FlaggedElement& f : kFlaggedElements) {
    SCOPED_TRACE(f.label);
    const std::vector<std::string> details = rebuiltDetails(rebuilt, f.block);
    // Skipping two characters drops the "se" or "fe" prefix: "se71" becomes ": 71", the ending
    // that rebuiltDetails() gives to a line with that code.
    const std::string code = std::string(": ") + (f.code + 2);
    const auto withCode = std::find_if(details.begin(), details.end(), [&](const std::string& d) {
      // The length test comes first because the subtraction is unsigned: for a line shorter than
      // the ending it would wrap around, and compare() would throw for a position past the end.
      return d.size() >= code.size() && d.compare(d.size() - code.size(), code.size(), code) == 0;
    });
    if (f.path == nullptr) {
      // The iterator is dereferenced in the failure message alone, which gtest evaluates when the
      // check fails, that is when a detail was found. On success it equals end() and is left
      // untouched.
      EXPECT_EQ(withCode, details.end()) << *withCode;
    } else {
      // An ASSERT rather than an EXPECT, since the next line dereferences the iterator. It ends
      // the whole test, so the entries after the first one not found are left unchecked.
      ASSERT_NE(withCode, details.end()) << testing::PrintToString(details);
      EXPECT_EQ(*withCode, f.path);
    }
  }
}

}  // namespace
}  // namespace qv::codec::tap310::test
