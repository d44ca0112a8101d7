// qv10r14's encode run on decoded TAP 3.10 and RAP 1.4 files: a file that is
// decoded and encoded again, unedited, gives its input bytes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "codec/tap310/tests/tool_run.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {
namespace {

namespace fs = std::filesystem;

// Drives the tool through ToolRun: an input comes from the generator, or from XER text nested out
// of el, text and num calls, is decoded into XML files under dst, and is encoded again from those
// files. The round-trip tests compare the bytes at both ends. The others change the decoded XML
// between the two steps with setText or edit, then look at the exit code, the console, the bytes
// or the rebuilt XML. Decoding must therefore come first in each run. Where an encoded result is
// itself to be decoded, its bytes are handed to a second ToolRun with writeInput.
constexpr const char* kName = "CDDEUD1FRAF100001";

// Turns bytes into two lower-case hex digits each, high half first, so that a failed comparison of
// BER data prints readable text. The byte 0xA5 gives c >> 4 = 10 and c & 15 = 5, hence "a5". An
// empty input gives an empty string.
std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The loop variable must be unsigned: with a signed char a byte from 0x80 up would be negative,
  // and c >> 4 would index before the start of the digits.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Decodes the input, encodes the decoded file, and compares the bytes.
void expectRoundTrip(ToolRun& t, const char* kind = "TAP") {
  // The ASSERT macros need a function that returns void, and they leave only this helper. A caller
  // that has more checks after expectRoundTrip still runs them when the round trip has failed.
  ASSERT_EQ(t.run({"-D"}, kind), 0) << t.console;
  ASSERT_EQ(t.encode({"-E"}, kind), 0) << t.console;
  const std::string input = t.input(), encoded = t.encoded();
  // Without this check an encode that ends with 0 but writes nothing would show up only as a size
  // difference; here the console text is printed with the failure.
  ASSERT_FALSE(encoded.empty()) << t.console;
  // The sizes are compared apart from the bytes, so a lost or added component is visible as two
  // numbers before the long hex strings are printed.
  EXPECT_EQ(encoded.size(), input.size());
  EXPECT_EQ(hexOf(encoded), hexOf(input));
}

// 40 events hold every event kind of the release; 2,500 are decoded into
// three split files (events 1-1000, 1001-2000, 2001-2500) that the encode
// merges back in order.
TEST(Tap310Encode, GeneratedFilesComeBackByteForByte) {
  // The two sizes stand on either side of the split limit: 40 events fit into one split file,
  // while 2,500 need three and so make the encode join them.
  for (long events : {40L, 2500L}) {
    SCOPED_TRACE(events);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(events));
    expectRoundTrip(t);
    // With 1,000 events to a split file, a third one exists only from event 2,001 on. The
    // expectation is thus false for 40 and true for 2,500, which proves that the larger case
    // really goes through the merge.
    EXPECT_EQ(fs::exists(t.dst / (t.name + "_ced_split_3.xml")), events > 2000);
  }
}

TEST(Tap310Encode, ThePublicSampleComesBackByteForByte) {
  // QV_SAMPLES_DIR is a macro holding a string, so the path is fixed when the test is built. On a
  // machine without the samples the test is skipped rather than failed.
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "tap_3_10_sample.ber";
  if (!fs::exists(sample)) GTEST_SKIP() << "no public samples at " << QV_SAMPLES_DIR;
  ToolRun t("CDSMPL1SMPL200001");
  // The sample is copied into the run's source directory under the run's own name, since ToolRun
  // looks for its input by t.name and not by the name the sample has on disk.
  fs::copy_file(sample, t.src / t.name);
  expectRoundTrip(t);
}

// Builds a time stamp that carries its UTC offset as text. The header, notification and audit
// times have this form; the times inside events name an offset code instead, as dt and stamp build
// them.
std::string dateTimeLong(const char* name, const char* stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

TEST(Tap310Encode, ANotificationComesBackByteForByte) {
  ToolRun t("CDDEUD1FRAF100002");
  // A notification takes the place of the transfer batch below the root, so there are no events
  // and no audit to encode. The two operator notes differ in their text, so that swapping or
  // merging them would change the bytes.
  const std::string notification = el(
      "notification",
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00002") +
          text("rapFileSequenceNumber", "00001") +
          dateTimeLong("fileCreationTimeStamp", "20040705010000") +
          dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
          dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 10) +
          text("fileTypeIndicator", "T") +
          el("operatorSpecInformation", text("OperatorSpecInformation", "note one") +
                                            text("OperatorSpecInformation", "note two")));
  ASSERT_TRUE(t.writeXer(el("DataInterChange", notification)));
  expectRoundTrip(t);
}

// ---- every optional block ---------------------------------------------------------

std::string dt(const char* name) {
  // The offset is given as code 0 and not as text. In the rich batch that code is defined by the
  // UtcTimeOffsetInfo entry of networkInfo, where it stands for "+0200".
  return el(name, text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0));
}
// The list element is spelled with a small first letter and its members with a capital one: in XER
// a member of a SEQUENCE OF is named after its type. The same pairing runs through the other lists
// built here, so a changed spelling names a different element.
std::string notes() {
  return el("operatorSpecInformation", text("OperatorSpecInformation", "note"));
}
// Gives the components of one charge without an element around them, because they appear under
// several names: as a ChargeInformation list member, as a single chargeInformation and as
// camelChargeInformation. The caller adds the enclosing element. The exchange rate, tax and
// discount codes are all 1, which richBatchXer defines in its accountingInfo. The first charge
// detail is filled out and the second holds a type and a charge only, so both a full and a sparse
// member are encoded.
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
         el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 19) +
                                                       text("chargeType", "00") +
                                                       num("taxableAmount", 120))) +
         el("discountInformation", num("discountCode", 1) + num("discount", 5));
}
// Wraps one charge as a list with a single member, for the components that take a
// chargeInformationList; those that take a single charge wrap the result of charge themselves.
std::string chargeList(const char* item) {
  return el("chargeInformationList", el("ChargeInformation", charge(item)));
}
// Fills the network, home and geographical parts together. The recording entity code 1 refers to
// the first RecEntityInformation entry that richBatchXer writes.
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
// Octet strings such as the IMSI are written as pairs of hex digits through el, while character
// strings go through text. Each pair becomes one byte, so "26 20" stands for two bytes and not for
// four characters.
std::string sim() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               el("imsi", "26 20 11 23 45 67 89 F0") + el("msisdn", "49 17 12 34 56 7F")));
}
// Shared by the two calls, through services, and by the GPRS call. It reuses charge for a third
// enclosing element, so the encoder has to handle the nested charge components below a CAMEL
// element as well.
std::string camel() {
  return el("camelServiceUsed",
            el("camelServerAddress", "49 17 20 00") + num("camelServiceLevel", 1) +
                num("camelServiceKey", 7) + num("defaultCallHandling", 0) +
                el("camelCallReference",
                   el("mscAddress", "49 17 20 01") + text("callReferenceNumber", "1234")) +
                el("camelChargeInformation", charge("D")) + num("camelInitiatedCFIndicator", 1) +
                el("camelModificationList", num("CamelModification", 1) + num("CamelModification", 2)) +
                el("threeGcamelDestination",
                   el("gprsDestination",
                      text("accessPointNameNI", "internet") + text("accessPointNameOI", "mnc") +
                          el("remotePdpAddressList",
                             text("PacketDataProtocolAddress", "10.0.0.1")))) +
                el("cseInformation", "01 02 03"));
}
// Returns a run of sibling components, not one element, to be put after the equipment of an
// originated or terminated call. The flag picks the alternative of dualServiceRequested: the
// originated call passes true and gets dualTeleServiceCode, the terminated one passes false and
// gets dualBearerServiceCode, so the two calls together cover both.
std::string services(bool mo) {
  return el("basicServiceUsedList",
            el("BasicServiceUsed",
               el("basicService",
                  el("serviceCode", text("bearerServiceCode", "21")) +
                      num("radioChannelRequested", 1) + num("radioChannelUsed", 1) +
                      num("speechVersionRequested", 1) + num("speechVersionUsed", 1) +
                      num("transparencyIndicator", 0) + num("fnur", 3) +
                      num("aiurRequested", 2) + num("userProtocolIndicator", 1)) +
                   dt("chargingTimeStamp") + chargeList("D") + num("dataVolumeReference", 9) +
                   el("hSCSDInformation",
                      el("basicHSCSDParameters",
                         num("maxNumberOfChannels", 2) +
                             el("channelCodingAcceptableList",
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
                      el("thirdPartyNumber", "49 30 12 34") + num("clirIndicator", 1)) +
                   dt("chargingTimeStamp") + el("chargeInformation", charge("E")) +
                   el("basicServiceCodeList",
                      text("teleServiceCode", "11") + text("bearerServiceCode", "21")))) +
         camel() +
         el("valueAddedServiceUsedList",
            el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp") +
                                            el("chargeInformation", charge("V")))) +
         el("dualServiceRequested", text(mo ? "dualTeleServiceCode" : "dualBearerServiceCode", "12")) +
         notes();
}
// Chooses between the two alternatives of imeiOrEsn. They differ in kind as well as in name: the
// IMEI is an octet string in hex, the ESN a character string. Only the terminated call asks for
// the ESN.
std::string equipment(bool imei) {
  return el("equipmentInformation",
            num("mobileStationClassMark", 2) +
                el("imeiOrEsn", imei ? el("imei", "35 12 34 56 78 90 12 34") : text("esn", "123")));
}
// Builds the events as siblings, without the callEventDetails element, which richBatchXer puts
// around them. Where a type is a CHOICE, the alternatives are spread over the events, so taking an
// event out also takes away the coverage of the alternatives that it alone holds.
std::string richEvents() {
  const std::string moc = el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
             num("networkType", 1) +
             el("destination", el("calledNumber", "49 30 12 34 56") +
                                   text("dialledDigits", "030123456") + text("calledPlace", "B") +
                                   text("calledRegion", "BE") + num("calledNumAnalysisCode", 1)) +
             text("destinationNetwork", "DEUD2") + dt("callEventStartTimeStamp") +
             num("totalCallEventDuration", 60) + text("simToolkitIndicator", "1") +
             num("causeForTerm", 0)) +
          location() + equipment(true) + services(true));
  // Differs from the originated call on purpose: the subscriber is the min/mdn alternative, the
  // other party a callOriginator with a calling number, and the equipment an ESN.
  const std::string mtc = el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         text("fraudMonitorIndicator", "1") +
             el("chargeableSubscriber",
                el("minChargeableSubscriber", text("min", "1234567890") + text("mdn", "555"))) +
             text("rapFileSequenceNumber", "00001") + num("networkType", 2) +
             el("callOriginator", el("callingNumber", "49 89 12 34") + num("clirIndicator", 0)) +
             text("originatingNetwork", "DEUD3") + dt("callEventStartTimeStamp") +
             num("totalCallEventDuration", 30) + text("simToolkitIndicator", "0") +
             num("causeForTerm", 1)) +
          location() + equipment(false) + services(false));
  // Here supplServiceUsed is a single component, spelled with a small letter, whereas in the two
  // calls a SupplServiceUsed stands as a member of a list. The same content is thus encoded on two
  // different paths.
  const std::string sse = el(
      "supplServiceEvent",
      text("fraudMonitorIndicator", "1") + sim() + text("rapFileSequenceNumber", "00001") +
          num("networkType", 1) + location() + equipment(true) +
          el("supplServiceUsed", text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                                     dt("chargingTimeStamp") + el("chargeInformation", charge("E"))) +
          text("simToolkitIndicator", "1") + notes());
  // The subscriber of the service centre and value added service events sits in
  // gsmChargeableSubscriber, not in the simChargeableSubscriber that sim() gives. It is kept in
  // one string because both events need the same element.
  const std::string gsm =
      el("chargeableSubscriber",
         el("gsmChargeableSubscriber",
            el("imsi", "26 20 11 23 45 67 89 F0") + el("msisdn", "49 17 12 34 56 7F")));
  // The subscriber, the other party and both networks are nested in basicInformation, while the
  // RAP sequence number and the serving network stand directly below the event.
  const std::string scu = el(
      "serviceCentreUsage",
      text("fraudMonitorIndicator", "1") +
          el("basicInformation",
             gsm + num("chargedPartyStatus", 0) +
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
  // Holds one value added service as a single component with its charge. The two calls carry
  // theirs in a list with a charge, and the GPRS call in a list without one.
  const std::string vas = el(
      "valueAddedService",
      text("fraudMonitorIndicator", "1") + gsm + text("rapFileSequenceNumber", "00001") +
          num("networkType", 1) + text("servingNetwork", "DEUD1") +
          el("valueAddedServiceUsed",
             num("vasCode", 1) + dt("chargingTimeStamp") + el("chargeInformation", charge("V"))) +
          notes());
  // The five values serve as both the requested and the used quality of service; only the element
  // around them changes. They are not all equal, so exchanging two components such as delay and
  // meanThroughput would change the bytes.
  const std::string gsmQos = num("delay", 1) + num("meanThroughput", 2) + num("peakThroughput", 3) +
                             num("precedence", 1) + num("reliability", 2);
  // The UMTS form mixes numbers with bit rates given as hex octets. Each of the four rates has its
  // own value, 0A to 0D, so an exchange of uplink and downlink cannot go unnoticed.
  const std::string umtsQos = num("trafficClass", 1) + el("maxBitRateUplink", "0A") +
                              el("maxBitRateDownlink", "0B") +
                              el("qoSGuaranteedBitRateDownlink", "0C") +
                              el("qoSGuaranteedBitRateUplink", "0D") + num("allocRetenPriority", 1);
  // The usage list has two members because each quality of service is a CHOICE: the first takes
  // the GSM alternative and adds data volumes, the second takes the UMTS one and leaves the
  // volumes out. The network location lists two recording entity codes, where the location of a
  // call names a single one.
  const std::string gprs = el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             text("fraudMonitorIndicator", "1") +
                 el("gprsChargeableSubscriber", sim() + num("pdpType", 1) +
                                                    text("pdpAddress", "10.1.1.7") +
                                                    el("chargingCharacteristics", "01 00")) +
                 text("rapFileSequenceNumber", "00001") + num("networkType", 1) +
                 el("gprsDestination",
                    text("accessPointNameNI", "internet") + text("accessPointNameOI", "mnc") +
                        el("remotePdpAddressList", text("PacketDataProtocolAddress", "10.2.2.2"))) +
                 dt("callEventStartTimeStamp") + num("totalCallEventDuration", 600) +
                 num("causeForTerm", 0) + text("partialTypeIndicator", "F") +
                 dt("pDPContextStartTimestamp") + num("networkInitPDPContext", 0) +
                 num("chargingId", 42)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation", el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                                           num("locationArea", 1) + num("cellId", 2)) +
                 el("homeLocationInformation", text("homeBid", "12345") +
                                                   text("homeLocationDescription", "home")) +
                 el("geographicalLocation", text("servingNetwork", "DEUD1"))) +
          equipment(true) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage",
                   dt("gprsUsageTimeStamp") + el("qosRequested", el("gsmQoSRequested", gsmQos)) +
                       el("qosUsed", el("gsmQoSUsed", gsmQos)) + num("dataVolumeIncoming", 100) +
                       num("dataVolumeOutgoing", 50)) +
                    el("GprsServiceUsage",
                       dt("gprsUsageTimeStamp") +
                           el("qosRequested", el("umtsQoSRequested", umtsQos)) +
                           el("qosUsed", el("umtsQoSUsed", umtsQos)))) +
                 dt("chargingTimeStamp") + chargeList("X")) +
          camel() +
          el("valueAddedServiceUsedList",
             el("ValueAddedServiceUsed", num("vasCode", 1) + dt("chargingTimeStamp"))) +
          notes());
  // Four groups follow the basic information: who pays, who serves, what was delivered and the
  // notes. The advised charge names its own currency and stands beside the ordinary charge list,
  // so both kinds of amount occur in one ContentServiceUsed.
  const std::string content = el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
             dt("orderPlacedTimeStamp") + dt("requestedDeliveryTimeStamp") +
             dt("actualDeliveryTimeStamp") + num("totalTransactionDuration", 5) +
             num("transactionStatus", 0)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList",
                el("ChargedPartyIdentification",
                   num("chargedPartyIdType", 1) + text("chargedPartyIdentifier", "262011234"))) +
                 el("chargedPartyHomeIdList",
                    el("ChargedPartyHomeIdentification",
                       num("homeIdType", 1) + text("homeIdentifier", "home"))) +
                 el("chargedPartyLocationList",
                    el("ChargedPartyLocation",
                       num("locationIdType", 1) + text("locationIdentifier", "loc"))) +
                 el("chargedPartyEquipment",
                    num("equipmentIdType", 1) + text("equipmentId", "eq"))) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList",
                    el("ContentProvider", num("contentProviderIdType", 1) +
                                              text("contentProviderIdentifier", "cp1"))) +
                 el("internetServiceProviderIdList",
                    el("InternetServiceProvider", num("ispIdType", 1) + text("ispIdentifier", "isp"))) +
                 el("networkList", el("Network", num("networkIdType", 1) +
                                                     text("networkIdentifier", "net")))) +
          el("contentServiceUsed",
             el("ContentServiceUsed",
                num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                    num("objectType", 1) + num("transactionDescriptionSupp", 0) +
                    text("transactionShortDescription", "ringtone") +
                    text("transactionDetailDescription", "a ringtone") +
                    text("transactionIdentifier", "tx1") + text("transactionAuthCode", "auth") +
                    num("dataVolumeIncoming", 10) + num("dataVolumeOutgoing", 20) +
                    num("totalDataVolume", 30) + num("chargeRefundIndicator", 1) +
                    num("contentChargingPoint", 1) + chargeList("F") +
                    el("advisedChargeInformation",
                       num("paidIndicator", 1) + num("paymentMethod", 1) +
                           text("advisedChargeCurrency", "EUR") + num("advisedCharge", 250) +
                           num("commission", 10)))) +
          notes());
  // The tracking and the tracked customer have the same structure below differently named lists.
  // The identifiers end in 1 here and in 2 for the tracked customer, so content that lands in the
  // wrong one of the two changes the encoded bytes.
  const std::string customer = el("trackingCustomerIdList",
                                  el("TrackingCustomerIdentification",
                                     num("customerIdType", 1) + text("customerIdentifier", "c1"))) +
                               el("trackingCustomerHomeIdList",
                                  el("TrackingCustomerHomeId",
                                     num("homeIdType", 1) + text("homeIdentifier", "h1"))) +
                               el("trackingCustomerLocList",
                                  el("TrackingCustomerLocation",
                                     num("locationIdType", 1) + text("locationIdentifier", "l1"))) +
                               el("trackingCustomerEquipment",
                                  num("equipmentIdType", 1) + text("equipmentId", "e1"));
  // Counterpart of the tracking customer, with the values c2, h2, l2 and e2. Keep them different
  // from those above, or an exchange of the two parties would no longer show.
  const std::string tracked = el("trackedCustomerIdList",
                                 el("TrackedCustomerIdentification",
                                    num("customerIdType", 1) + text("customerIdentifier", "c2"))) +
                              el("trackedCustomerHomeIdList",
                                 el("TrackedCustomerHomeId",
                                    num("homeIdType", 1) + text("homeIdentifier", "h2"))) +
                              el("trackedCustomerLocList",
                                 el("TrackedCustomerLocation",
                                    num("locationIdType", 1) + text("locationIdentifier", "l2"))) +
                              el("trackedCustomerEquipment",
                                 num("equipmentIdType", 1) + text("equipmentId", "e2"));
  // The tracking period and frequency occur in both the requested and the delivered quality of
  // service, under the same element names. Only the enclosing element tells them apart, so an
  // encoder that goes by the bare name could fill the wrong one.
  const std::string locs = el(
      "locationService",
      text("fraudMonitorIndicator", "1") + text("rapFileSequenceNumber", "00001") +
          num("recEntityCode", 1) + text("callReference", "ref") +
          el("trackingCustomerInformation", customer) +
          el("lCSSPInformation",
             el("lCSSPIdentificationList",
                el("LCSSPIdentification",
                   num("contentProviderIdType", 1) + text("contentProviderIdentifier", "sp"))) +
                 el("iSPList",
                    el("InternetServiceProvider", num("ispIdType", 1) + text("ispIdentifier", "i"))) +
                 el("networkList", el("Network", num("networkIdType", 1) +
                                                     text("networkIdentifier", "n")))) +
          el("trackedCustomerInformation", tracked) +
          el("locationServiceUsage",
             el("lCSQosRequested", dt("lCSRequestTimestamp") + num("horizontalAccuracyRequested", 1) +
                                       num("verticalAccuracyRequested", 2) +
                                       num("responseTimeCategory", 1) + num("trackingPeriod", 5) +
                                       num("trackingFrequency", 6)) +
                 el("lCSQosDelivered",
                    num("lCSTransactionStatus", 0) + num("horizontalAccuracyDelivered", 1) +
                        num("verticalAccuracyDelivered", 2) + num("responseTime", 3) +
                        num("positioningMethod", 1) + num("trackingPeriod", 5) +
                        num("trackingFrequency", 6) + num("ageOfLocation", 7)) +
                 dt("chargingTimeStamp") + chargeList("F")) +
          notes());
  // Eight events are joined here. The number is stated twice more, as callEventDetailsCount in the
  // audit and as the cedCount the test looks for, and the three must change together.
  return moc + mtc + sse + scu + vas + gprs + content + locs;
}

// Assembles a transfer batch whose header names DEUD1, FRAF1 and 00003, as does the file name
// CDDEUD1FRAF100003 that the tests give to its run. It defines the codes that the events refer to:
// exchange rate, tax, discount, UTC offset, recording entity, called number analysis, value added
// service and message description.
std::string richBatchXer() {
  const std::string control = el(
      "batchControlInfo",
      text("sender", "DEUD1") + text("recipient", "FRAF1") + text("fileSequenceNumber", "00003") +
          dateTimeLong("fileCreationTimeStamp", "20040705010000") +
          dateTimeLong("transferCutOffTimeStamp", "20040705000000") +
          dateTimeLong("fileAvailableTimeStamp", "20040705010000") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 10) +
          text("fileTypeIndicator", "T") + text("rapFileSequenceNumber", "00001") + notes());
  // There are two Discounting entries because discountApplied is either a fixed value or a rate.
  // Code 1 is the one the charges refer to; code 2 is there for the other alternative.
  const std::string accounting = el(
      "accountingInfo",
      el("taxation", el("Taxation", num("taxCode", 1) + text("taxType", "01") +
                                        text("taxRate", "1600000"))) +
          el("discounting",
             el("Discounting", num("discountCode", 1) +
                                   el("discountApplied", num("fixedDiscountValue", 5))) +
                 el("Discounting", num("discountCode", 2) +
                                       el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) +
                                          num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 112345))) +
          num("tapDecimalPlaces", 3));
  // Takes the identification as a finished element, so that the caller picks the alternative of
  // recEntityId and the lambda adds only the code and the type.
  auto recEntity = [](long code, const std::string& id) {
    return el("RecEntityInformation",
              num("recEntityCode", code) + num("recEntityType", 1) + el("recEntityId", id));
  };
  // The five recording entities go through an MSC, an MSISDN, a GMLC, and an IPv4 and an IPv6
  // address. The last two sit one level deeper, in gsnaddress, which is itself a choice.
  const std::string network = el(
      "networkInfo",
      el("utcTimeOffsetInfo",
         el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
          el("recEntityInfo",
             recEntity(1, text("mscId", "4917201234")) + recEntity(2, el("msisdn", "49 17 2F")) +
                 recEntity(3, text("gmlcAddress", "4917209")) +
                 recEntity(4, el("gsnaddress", text("iPTextV4Address", "10.0.0.1"))) +
                 recEntity(5, el("gsnaddress", text("iPTextV6Address", "::1")))) +
          num("networkType", 1) +
          el("calledNumAnalysis",
             el("CalledNumAnalysis",
                num("calledNumAnalysisCode", 1) +
                    el("countryCodeTable", text("CountryCode", "49") + text("CountryCode", "33")) +
                    el("iacTable", text("Iac", "00")))));
  const std::string vas =
      el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                             text("vasDesc", "value added")));
  const std::string messages = el(
      "messageDescriptionInfo",
      el("MessageDescriptionInformation",
         num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
  // Apart from the event count, these totals are plain values and not sums over the events:
  // totalCharge is 1 although the charges are 120 and 20. That does no harm, because the tests
  // encode this batch without -R, which carries the totals over as they stand in the decoded file.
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
          num("callEventDetailsCount", 8) + notes());
  // The parts are joined in the order in which the batch is written: the header blocks, then the
  // events, then the audit. The order of components belongs to an ASN.1 SEQUENCE, so a new block
  // has to go in at its own place and not simply at the end.
  return el("DataInterChange",
            el("transferBatch", control + accounting + network + vas + messages +
                                    el("callEventDetails", richEvents()) + audit));
}

// One event of each kind with every component the module gives it, and
// every optional block of the header and the audit.
TEST(Tap310Encode, EveryOptionalBlockComesBackByteForByte) {
  ToolRun t("CDDEUD1FRAF100003");
  ASSERT_TRUE(t.writeXer(richBatchXer()));
  expectRoundTrip(t);
  // Equal bytes alone do not say how many events went through. The count in the split file shows
  // that all eight were recognized as call events when the batch was decoded.
  EXPECT_NE(t.decoded("_ced_split_1.xml").find("cedCount=\"8\""), std::string::npos);
}

// ---- RAP 1.4 -------------------------------------------------------------------------

std::string errorDetail(long code) {
  // Makes a list with a single detail that has a code and no path. Such details are only input for
  // the decoder: on encoding, new ones are made from the flags in the decoded file.
  return el("errorDetail", el("ErrorDetail", num("errorCode", code)));
}

// A severe return whose call event of the kind carries one charge of type 00.
std::string severeReturn(const char* sequence, const std::string& event) {
  // The event is passed complete, with the element that names its kind, so one helper serves
  // originated calls, GPRS calls, value added services and location services.
  return el("severeReturn", text("fileSequenceNumber", sequence) + el("callEventDetail", event) +
                                errorDetail(30));
}

// The type is "00" because the severe return value adds up the charges of that type; with any
// other type the amounts would drop out of the total that -R works out.
std::string chargeOf(long charge) {
  return el("chargeInformationList",
            el("ChargeInformation",
               text("chargedItem", "D") +
                   el("chargeDetailList",
                      el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                             text("dayCategory", "I") + text("timeBand", "P")))));
}

// Gives the events of a returned file a time with offset code 0, in the same form as the stamps in
// the events of a transfer batch.
std::string stamp(const char* name) {
  return el(name, text("localTimeStamp", "20040701100000") + num("utcTimeOffsetCode", 0));
}

// The amount lies three lists deep, below the basic service, its charge list and its charge
// details. A recalculation has to follow that path to find it.
std::string mocOf(long charge) {
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               el("chargeableSubscriber",
                  el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 60)) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          chargeOf(charge))));
}

// The amount sits in a single chargeInformation and not in a list. Together with mocOf and
// locationServiceOf it makes the total depend on both forms being read.
std::string vasEventOf(long charge) {
  return el("valueAddedService",
            el("chargeableSubscriber",
               el("gsmChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                el("valueAddedServiceUsed",
                   num("vasCode", 1) + stamp("chargingTimeStamp") +
                       el("chargeInformation",
                          text("chargedItem", "E") +
                              el("chargeDetailList",
                                 el("ChargeDetail", text("chargeType", "00") +
                                                        num("charge", charge))))));
}

// The charge list hangs on locationServiceUsage, a third place where a severe return keeps its
// charges. The recording entity code is the only other component besides the time.
std::string locationServiceOf(long charge) {
  return el("locationService",
            num("recEntityCode", 1) +
                el("locationServiceUsage", stamp("chargingTimeStamp") + chargeOf(charge)));
}

// Every error block of a fatal return, and severe returns of three kinds.
std::string returnBatchXer(long declaredValue, long declaredCount) {
  // The sender and recipient are those of the return itself, FRAF1 to DEUD1. They are the reverse
  // of the returned transfer file's, which the header string below gives as DEUD1 to FRAF1.
  const std::string control = el(
      "rapBatchControlInfoRap",
      text("sender", "FRAF1") + text("recipient", "DEUD1") + text("rapFileSequenceNumber", "00001") +
          dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
          dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
          num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
          num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
  // The identity of the returned file, used as the content of both the notification and the batch
  // control info, each of which then stands in its own error block.
  const std::string header = text("sender", "DEUD1") + text("recipient", "FRAF1") +
                             text("fileSequenceNumber", "00008");
  // Each block has an error code of its own, 30 to 37 in the order of the blocks, and most also
  // hold a piece of the TAP content they complain about. That content is where flags can be set
  // once the file is decoded.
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
                   el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) +
                                               text("utcTimeOffset", "+0200")))) +
                 errorDetail(34)) +
          el("vASInformationError",
             el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1"))) +
                 errorDetail(35)) +
          el("messageDescriptionError",
             el("messageDescriptionInfo",
                el("MessageDescriptionInformation",
                   num("messageDescriptionCode", 1) + text("messageDescription", "text"))) +
                 errorDetail(36)) +
          el("auditControlInfoError",
             el("auditControlInfo", num("callEventDetailsCount", 2)) + errorDetail(37)));
  // Adds up to five returns: one missing, one fatal and three severe. The severe ones carry 100,
  // 150 and 50, so the true audit values are 300 and 5. Two of them share the sequence number
  // 00009, so returns of one file must not be merged.
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                  text("endMissingSeqNumber", "00007")) +
                              fatal + severeReturn("00009", mocOf(100)) +
                              severeReturn("00009", vasEventOf(150)) +
                              severeReturn("00010", locationServiceOf(50)));
  // The declared values come from the caller, so a test can write a true audit or a wrong one over
  // the same returns.
  const std::string audit = el("rapAuditControlInfo", num("totalSevereReturnValue", declaredValue) +
                                                          num("returnDetailsCount", declaredCount));
  return el("RapDataInterChange", el("returnBatch", control + returns + audit));
}

// A RAP file is encoded with its error details made anew from the flags of
// its decoded form, and its severe returns keep their call events: the
// file the tool writes decodes and encodes to itself.
TEST(Tap310Encode, ReturnBatchesComeBackByteForByte) {
  const std::string name = "RCFRAF1DEUD100001";
  // Only the bytes outlive the inner block. The second run starts from them alone, and not from
  // the decoded files of the first.
  std::string bytes;
  {
    ToolRun t(name);
    // The first pass is not compared with its input, because the hand-written error details are
    // replaced when the file is encoded. Its output already has the rebuilt form, so from there on
    // a round trip must reproduce it exactly.
    ASSERT_TRUE(t.writeXer(returnBatchXer(300, 5), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
    bytes = t.encoded();
    ASSERT_FALSE(bytes.empty());
    // The severe returns' call events are in the encoded file.
    const std::string rebuilt = t.decoded("_tmp.xml");
    // The closing bracket is left out of the searched text, so that a start tag with attributes is
    // found too.
    for (const char* kind : {"<mobileOriginatedCall", "<valueAddedService", "<locationService"})
      EXPECT_NE(rebuilt.find(kind), std::string::npos) << kind;
  }
  ToolRun t(name);
  t.writeInput(bytes);
  expectRoundTrip(t, "RAP");
}

TEST(Tap310Encode, AnAcknowledgementComesBackByteForByte) {
  ToolRun t("RCFRAF1DEUD100002");
  // An acknowledgement stands in the place of the return batch. The second argument of writeXer
  // names the root type, which for RAP input is not the one the transfer tests rely on by default.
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

// ---- recalculated audit totals (-R) ------------------------------------------------

// Replaces the text of the first element of that name in a saved document.
void setText(const fs::path& file, const std::string& element, const std::string& value) {
  // Works on the whole document as one string and writes it back. A name that does not occur
  // leaves the text as it was and raises no failure, unlike edit below.
  std::string xml = qv::testfiles::readFile(file.string());
  // The word boundary keeps totalCharge from matching totalChargeRefund, while [^>]* lets the
  // start tag have attributes. The end tag must follow the text directly, so an element with
  // children is never changed.
  const std::regex pattern("(<" + element + "\\b[^>]*>)[^<]*(</" + element + ">)");
  // The group is written $01 and not $1 because the value may begin with a digit: "$1" followed by
  // "7" would be read as group 17, whereas "$017" is group 1 and then the character 7. A dollar
  // sign in the value would be taken as part of a reference.
  xml = std::regex_replace(xml, pattern, "$01" + value + "$02",
                           std::regex_constants::format_first_only);
  qv::testfiles::writeFile(file.string(), xml);
}

// The generator writes true totals: whatever the decoded file says, -R
// encodes them again; without -R the edited values are encoded.
TEST(Tap310Encode, RecalculatedAuditTotalsOfATransferBatch) {
  // The switch and the expected result are separate fields because the same wrong totals are
  // encoded once with -R and once without, with opposite outcomes.
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> edits;
    bool recalculate;
    bool sameAsInput;
  };
  const std::vector<std::pair<std::string, std::string>> wrong = {
      {"callEventDetailsCount", "7"}, {"totalTaxValue", "5"}, {"totalCharge", "1"},
      {"totalDiscountValue", "3"}};
  // In the last case the edit changes what the total is about and not its amount. The
  // recalculation corrects amounts but keeps the charge type it finds, so the input does not come
  // back even with -R.
  const Case cases[] = {
      {"unedited, -R", {}, true, true},
      {"wrong totals, -R", wrong, true, true},
      {"wrong totals, no -R", wrong, false, false},
      {"a charge total of another charge type, -R", {{"chargeType", "01"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    // Each case generates and decodes its own input, so the edits of one case cannot reach the
    // next.
    ASSERT_TRUE(t.writeGenerated(40));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    // The audit totals are in the main decoded file, not in the split files with the events, so
    // the edits go there.
    for (const auto& [element, value] : c.edits) setText(t.dst / (t.name + ".xml"), element, value);
    std::vector<std::string> switches = {"-E"};
    if (c.recalculate) switches.push_back("-R");
    ASSERT_EQ(t.encode(switches), 0) << t.console;
    EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
  }
}

// With -R a total of a charge type read before that type, or of a type no
// charge has, is 0; a total of the empty currency is that of the amounts
// without a currency.
TEST(Tap310Encode, RecalculatedTotalsOfChargeTypesAndCurrencies) {
  // The batch below has no events, so nothing can be added up for type 00 or 04. The declared 5
  // and 6 are deliberately not 0: if either survives, the total was copied and not recalculated.
  const std::string charges = el(
      "totalChargeValueList",
      el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 5)) +
          el("TotalChargeValue", text("chargeType", "04") + num("totalCharge", 6)));
  // The currency is one that no amount has, and the declared total of 9 must likewise turn into 0.
  // The currency text itself has to be kept.
  const std::string advised = el(
      "totalAdvisedChargeValueList",
      el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EURO") +
                                        num("totalAdvisedCharge", 9)));
  ToolRun t(kName);
  ASSERT_TRUE(t.writeXer(el("DataInterChange",
                            el("transferBatch", el("callEventDetails", "") +
                                                    el("auditControlInfo", charges + advised)))));
  ASSERT_EQ(t.run({"-D"}), 0) << t.console;
  // The first total comes before its charge type.
  const fs::path decodedFile = t.dst / (t.name + ".xml");
  std::string xml = qv::testfiles::readFile(decodedFile.string());
  // Swaps the two neighbours of the first total: group 3, the amount, moves before group 1, the
  // type, and group 2, the white space, stays between them. The second total keeps its order, so
  // both orders are encoded in one run.
  const std::string swapped = std::regex_replace(
      xml, std::regex("(<chargeType\\b[^>]*>[^<]*</chargeType>)(\\s*)(<totalCharge\\b[^>]*>[^<]*</totalCharge>)"),
      "$3$2$1", std::regex_constants::format_first_only);
  // If the pattern stopped matching, both totals would be in the usual order and the test would
  // pass without trying the swapped one. This check prevents that.
  ASSERT_NE(swapped, xml);
  qv::testfiles::writeFile(decodedFile.string(), swapped);
  ASSERT_EQ(t.encode({"-E", "-R"}), 0) << t.console;
  // The encoded file is decoded once more, because the recalculated totals can only be read from
  // it as elements after another decode.
  ToolRun again(kName);
  again.writeInput(t.encoded());
  ASSERT_EQ(again.run({"-D"}), 0) << again.console;
  const std::string decoded = withoutAbsidx(again.decoded());
  const std::regex zero("<totalCharge\\b[^>]*>0</totalCharge>");
  // Counts the matches as the distance between two iterators. It must be exactly two, one for each
  // charge type; the end tag in the pattern keeps refund totals out of the count.
  EXPECT_EQ(std::distance(std::sregex_iterator(decoded.begin(), decoded.end(), zero),
                          std::sregex_iterator()),
            2)
      << decoded;
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<totalAdvisedCharge\\b[^>]*>0<")));
  EXPECT_TRUE(std::regex_search(decoded, std::regex("<advisedChargeCurrency\\b[^>]*>EURO<")));
}

// -R on a return batch: the severe value is the sum of the type-00 charges
// of the severe returns' call events, the count that of the returns.
TEST(Tap310Encode, RecalculatedAuditOfAReturnBatch) {
  struct Case {
    long value, count;
    std::vector<std::string> switches;
  };
  // The order of the cases matters. The first declares the true values, 100 + 150 + 50 = 300 and
  // five returns, and is encoded without -R; its bytes are the measure for the others. Those
  // declare too much, 999 and 9, and nothing, 0 and 0, and must end up with the same bytes.
  const Case cases[] = {{300, 5, {"-E"}}, {999, 9, {"-E", "-R"}}, {0, 0, {"-E", "-R"}}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.switches.size()));
    ToolRun t("RCFRAF1DEUD100001");
    ASSERT_TRUE(t.writeXer(returnBatchXer(c.value, c.count), "RapDataInterChange"));
    ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
    ASSERT_EQ(t.encode(c.switches, "RAP"), 0) << t.console;
    // An empty result would leave expected empty, and the next case would then set the measure
    // instead of being compared with it.
    ASSERT_FALSE(t.encoded().empty());
    if (expected.empty()) expected = t.encoded();
    else EXPECT_EQ(hexOf(t.encoded()), hexOf(expected));
  }
}

// ---- faults of the decoded file ---------------------------------------------------

// Replaces the first match of `pattern` in a saved document.
void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
  // Both arguments follow regex syntax: the pattern is an ECMAScript expression, and the
  // replacement may refer to groups. Callers write $01 so that digits may follow the reference.
  const std::string xml = qv::testfiles::readFile(file.string());
  const std::string changed = std::regex_replace(xml, std::regex(pattern), replacement,
                                                 std::regex_constants::format_first_only);
  // A pattern that finds nothing is a failure, since the test would otherwise go on with an
  // unedited file. The assertion leaves only this helper, before the file is written; the calling
  // test carries on.
  ASSERT_NE(changed, xml) << pattern;
  qv::testfiles::writeFile(file.string(), changed);
}

// A CHOICE element whose children name no alternative of its type leaves
// its optional component out with a console line; an IP address that names
// none leaves the recording entity's earlier alternative. The file is encoded.
TEST(Tap310Encode, AChoiceNamingNoAlternativeIsLeftOutWithAWarning) {
  // The suffix says which decoded file is edited: equipment belongs to an event and so to the
  // split file, the recording entities belong to the header and so to the main file.
  struct Case {
    const char* label;
    const char* file;  // the decoded file's suffix
    const char* pattern;
    const char* replacement;
    const char* warning;
    bool sameAsInput;
  };
  // In the second case the unknown address follows an mscId that is kept, so the encoder falls
  // back on it and the bytes equal the input. In the third the address replaces the mscId, no
  // alternative remains, and the identification is missing from the output.
  const Case cases[] = {
      {"equipment", "_ced_split_1.xml", "<imei\\b[^>]*>[^<]*</imei>", "<imsi>262011234</imsi>",
       "is no alternative of ImeiOrEsn", false},
      {"IP address after a known alternative", ".xml", "(<mscId\\b[^>]*>[^<]*</mscId>)",
       "$01<gsnaddress><iPTextV5Address>1.2.3.4</iPTextV5Address></gsnaddress>",
       "names no alternative of GsnAddress", true},
      {"IP address alone", ".xml", "<mscId\\b[^>]*>[^<]*</mscId>",
       "<gsnaddress><iPTextV5Address>1.2.3.4</iPTextV5Address></gsnaddress>",
       "names no alternative of RecEntityId and is left out", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    edit(t.dst / (t.name + c.file), c.pattern, c.replacement);
    // Clears what the decode printed, so that the warning looked for below can only come from the
    // encode.
    t.console.clear();
    ASSERT_EQ(t.encode({"-E"}), 0) << t.console;
    EXPECT_NE(t.console.find(c.warning), std::string::npos) << t.console;
    ASSERT_FALSE(t.encoded().empty());
    EXPECT_EQ(t.encoded() == t.input(), c.sameAsInput);
    // What was written is a file of the release.
    ToolRun again(kName);
    again.writeInput(t.encoded());
    EXPECT_EQ(again.run({"-D"}), 0) << again.console;
  }
}

// The texts the encoder keeps aside while it fills (charged item, charge
// type, currency, UTC offset code) have the widths every release documents:
// a longer one is refused, naming its element, as every other tool does.
TEST(Tap310Encode, TextsLongerThanTheirWidthsAreRefused) {
  // The accepted case shares the test with the refused ones in order to mark the border: a UTC
  // offset code of 12 characters passes and one of 13 is refused, so the check has to be "longer
  // than" and not "as long as".
  struct Case {
    const char* element;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"chargedItem", "DDDDDDDDDDDDDDDDDDDD", true},
      {"advisedChargeCurrency", "EURO-AND-MORE-THAN-TWELVE", true},
      {"utcTimeOffsetCode", "1234567890123", true},
      {"utcTimeOffsetCode", "123456789012", false},  // exactly its width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.text);
    ToolRun t("CDDEUD1FRAF100003");
    ASSERT_TRUE(t.writeXer(richBatchXer()));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    // Matches the start tag and the text but not the end tag, so only the text is replaced. The
    // numeric cases depend on the $01 form, since their value follows the group reference
    // directly.
    const std::string pattern = std::string("(<") + c.element + "\\b[^>]*>)[^<]*";
    edit(t.dst / (t.name + "_ced_split_1.xml"), pattern, std::string("$01") + c.text);
    // The result is stored because the two kinds of case expect different codes, 71 for a refusal
    // and 0 for the text that just fits.
    const int rc = t.encode({"-E"});
    if (c.refused) {
      EXPECT_EQ(rc, 71) << t.console;
      EXPECT_NE(t.console.find("is longer than its"), std::string::npos) << t.console;
      EXPECT_NE(t.console.find(c.element), std::string::npos) << t.console;
      EXPECT_TRUE(t.encoded().empty());
      // A refused run has written no BER file, so there is nothing to decode again.
      continue;
    }
    ASSERT_EQ(rc, 0) << t.console;
    ToolRun again(t.name);
    again.writeInput(t.encoded());
    ASSERT_EQ(again.run({"-D"}), 0) << again.console;
    // The brackets on both sides demand the full text: a value cut to fewer than 12 characters, or
    // with anything added, would not be found.
    EXPECT_NE(again.decoded("_ced_split_1.xml").find(std::string(">") + c.text + "<"),
              std::string::npos);
  }
}

// A value the 3.10 module cannot hold is refused, naming its element: no
// BER file is written and the run ends with 71.
TEST(Tap310Encode, AValueOutsideTheModuleIsRefusedWithItsPath) {
  // The field named is what the console must contain. It is the element at fault, which need not
  // be the one the pattern matches.
  struct Case {
    const char* label;
    const char* file;
    const char* pattern;
    const char* replacement;
    const char* named;
  };
  // The first two cases insert an element the release does not have and put the matched tag back
  // after it, so the document stays well formed. The third keeps a known element but gives it the
  // text "one" where a number belongs, using $01 to keep the start tag.
  const Case cases[] = {
      {"an event kind of release 3.12", "_ced_split_1.xml", "</callEventDetails>",
       "<mobileSession><rapFileSequenceNumber>1</rapFileSequenceNumber></mobileSession>"
       "</callEventDetails>",
       "mobileSession"},
      {"a 3.12 component", "_ced_split_1.xml", "<equipmentInformation\\b",
       "<equipmentIdentifier><imei>1</imei></equipmentIdentifier><equipmentInformation",
       "equipmentIdentifier"},
      {"a number that is none", ".xml", "(<networkType\\b[^>]*>)[^<]*", "$01one", "networkType"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ToolRun t(kName);
    ASSERT_TRUE(t.writeGenerated(20));
    ASSERT_EQ(t.run({"-D"}), 0) << t.console;
    edit(t.dst / (t.name + c.file), c.pattern, c.replacement);
    t.console.clear();
    // An EXPECT and not an ASSERT, so that the console text and the missing file are still checked
    // when the code is wrong.
    EXPECT_EQ(t.encode({"-E"}), 71) << t.console;
    EXPECT_NE(t.console.find("not encoded: element "), std::string::npos) << t.console;
    EXPECT_NE(t.console.find(c.named), std::string::npos) << t.console;
    // Looks for the file itself and not for empty content, so a file that was opened and left
    // empty would also fail.
    EXPECT_FALSE(fs::exists(t.out / t.name));
  }
}

// ---- rebuilt error details ----------------------------------------------------------

// The path items ("elm" and level) of each rebuilt ErrorDetail of every
// block of that name, with its error code, as "name@level ... : code".
std::vector<std::string> rebuiltDetails(const std::string& xml, const std::string& block) {
  // One text is returned for each detail, in document order, across all blocks of the name. A
  // return batch can hold several severeReturn blocks, and their details end up in the same list.
  std::vector<std::string> out;
  // The next search begins one character after the last hit, or it would find the same start tag
  // for ever. Only the beginning of the name is compared, so attributes in the tag do no harm.
  for (size_t start = xml.find("<" + block); start != std::string::npos;
       start = xml.find("<" + block, start + 1)) {
    const size_t end = xml.find("</" + block + ">", start);
    const std::string part = xml.substr(start, end - start);
    // The lazy quantifier ends each match at the nearest end tag; a greedy one would take all
    // details of the block as one. The class [\s\S] is used because a dot does not match line
    // breaks in this syntax.
    const std::regex detail("<ErrorDetail>([\\s\\S]*?)</ErrorDetail>");
    // Group 1 is the elm attribute, group 2 the occurrence and group 3 the level. The occurrence
    // is optional, and that of a path item without one stays unmatched.
    const std::regex item(
        "<pathItemId elm=\"([^\"]+)\"[^>]*>[^<]*</pathItemId>\\s*(?:<itemOccurrence>([0-9]+)"
        "</itemOccurrence>\\s*)?<itemLevel>([0-9]+)</itemLevel>");
    const std::regex code("<errorCode>([0-9]+)</errorCode>");
    for (std::sregex_iterator d(part.begin(), part.end(), detail), e; d != e; ++d) {
      // A named copy is needed: the iterators below keep pointing into the string, so it has to
      // live as long as the inner loop.
      const std::string text = (*d)[1];
      std::string line;
      for (std::sregex_iterator i(text.begin(), text.end(), item); i != e; ++i) {
        // Builds for example "vasInfo@2#1 VasInformation@3 " out of two items. The occurrence is
        // added only when there is one, so "#0" and no occurrence at all remain different results.
        line += (*i)[1].str() + "@" + (*i)[3].str();
        if ((*i)[2].matched) line += "#" + (*i)[2].str();
        line += " ";
      }
      std::smatch m;
      // The items leave a space behind them, so a path and its code read "vasCode@4 : 20". A
      // detail without a path gives ": 20" alone.
      if (std::regex_search(text, m, code)) line += ": " + m[1].str();
      out.push_back(line);
    }
  }
  return out;
}

// The error details of a return are made from the flags of its blocks'
// TAP content, with the paths each block gives its content.
TEST(Tap310Encode, ErrorDetailsAreMadeAnewFromTheFlags) {
  ToolRun t("RCFRAF1DEUD100001");
  ASSERT_TRUE(t.writeXer(returnBatchXer(300, 5), "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  // The blocks of the fatal return, with their TAP content, are in the main decoded file. The
  // events of the severe returns are in a split file and are not touched here.
  const fs::path decoded = t.dst / (t.name + ".xml");
  edit(decoded, "<vasCode\\b", "<vasCode fe20=\"Y\"");
  // The pattern goes through the notification to its sender, since the return's own header has a
  // sender as well and the plain name would hit the first one in the file.
  edit(decoded, "(<notification\\b[^>]*>\\s*<sender\\b)", "$01 fe20=\"Y\"");
  // Walks down from networkInfo one start tag at a time, allowing only white space between them,
  // so the flag lands on the code in the offset table and on no other utcTimeOffsetCode.
  edit(decoded, "(<networkInfo\\b[^>]*>\\s*<utcTimeOffsetInfo\\b[^>]*>\\s*<UtcTimeOffsetInfo\\b[^>]*>\\s*<utcTimeOffsetCode\\b)",
       "$01 fe20=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  const std::string rebuilt = t.decoded("_tmp.xml");
  // Besides the flags the validation left on the blocks, each holds the new one.
  const std::pair<const char*, const char*> expected[] = {
      {"vASInformationError", "transferBatch@1 vasInfo@2#1 VasInformation@3 vasCode@4 : 20"},
      {"notificationError", "transferBatch@1 notification@2 sender@3 : 20"},
      {"networkInfoError",
       "transferBatch@1 networkInfo@2 utcTimeOffsetInfo@3 UtcTimeOffsetInfo@4 "
       "utcTimeOffsetCode@5 : 20"},
  };
  // Looks for the wanted text among all details of the block, because the flags from the decode
  // produce further ones there. On failure the whole list is printed.
  for (const auto& [block, line] : expected) {
    const std::vector<std::string> details = rebuiltDetails(rebuilt, block);
    EXPECT_NE(std::find(details.begin(), details.end(), line), details.end())
        << block << ": " << testing::PrintToString(details);
  }
}

// ---- the error details of flagged elements ------------------------------------------

// A GPRS call whose location names two recording entities.
std::string gprsOf(long charge) {
  // The subscriber is nested one level deeper than in a call, with chargeableSubscriber inside
  // gprsChargeableSubscriber. The expected path for its IMSI skips that inner element, as it is a
  // choice, and goes on to simChargeableSubscriber with the next level number.
  return el("gprsCall",
            el("gprsBasicCallInformation",
               el("gprsChargeableSubscriber",
                  el("chargeableSubscriber",
                     el("simChargeableSubscriber", el("imsi", "26 20 11 23 45 67 89 F0"))) +
                      num("pdpType", 1)) +
                   stamp("callEventStartTimeStamp") + num("totalCallEventDuration", 600)) +
                el("gprsLocationInformation",
                   el("gprsNetworkLocation",
                      el("recEntity", num("RecEntityCode", 1) + num("RecEntityCode", 2)) +
                          num("locationArea", 1))) +
                el("gprsServiceUsed", stamp("chargingTimeStamp") + chargeOf(charge)));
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
  const char* path;
};

// One per rule of the release's RAP error paths: an item reported with its
// own path item, a CHOICE reported without one, a list's members below the
// list's item, a list whose own flags make no detail, a list whose own flags
// do, and every code of a basic service's service code.
// clang-format off
const FlaggedElement kFlaggedElements[] = {
  {"the IMSI below a chargeable subscriber", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<imsi\\b)", "se71", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicCallInformation@4 simChargeableSubscriber@5 imsi@6 : 71"},
  {"a basic service's code", true, "(<teleServiceCode\\b)", "se72", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 teleServiceCode@7 : 72"},
  {"the second code of a basic service", true, "(<bearerServiceCode\\b)", "se73", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 basicService@6 bearerServiceCode@7 : 73"},
  {"a charge detail's charge", true, "(<mobileOriginatedCall\\b[\\s\\S]*?<charge\\b)", "se74", "severeReturn",
   "transferBatch@1 callEventDetails@2 mobileOriginatedCall@3#0 basicServiceUsedList@4 BasicServiceUsed@5 chargeInformationList@6 ChargeInformation@7 chargeDetailList@8 ChargeDetail@9 charge@10 : 74"},
  {"the list of basic services used", true, "(<basicServiceUsedList\\b)", "se75", "severeReturn", nullptr},
  {"the GPRS call's IMSI", true, "(<gprsCall\\b[\\s\\S]*?<imsi\\b)", "se76", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsBasicCallInformation@4 gprsChargeableSubscriber@5 simChargeableSubscriber@6 imsi@7 : 76"},
  {"the list of recording entities", true, "(<recEntity\\b)", "se77", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 : 77"},
  {"a recording entity code", true, "(<RecEntityCode\\b)", "se78", "severeReturn",
   "transferBatch@1 callEventDetails@2 gprsCall@3#0 gprsLocationInformation@4 gprsNetworkLocation@5 recEntity@6 RecEntityCode@7 : 78"},
  {"a UTC offset code", false, "(<UtcTimeOffsetInfo\\b[^>]*>\\s*<utcTimeOffsetCode\\b)", "fe79", "networkInfoError",
   "transferBatch@1 networkInfo@2 utcTimeOffsetInfo@3 UtcTimeOffsetInfo@4 utcTimeOffsetCode@5 : 79"},
};
// clang-format on

TEST(Tap310Encode, TheErrorDetailOfEachFlaggedElement) {
  // All flags are set in one decoded return and encoded together. That works because each has its
  // own code, 71 to 79, by which its detail is found again.
  ToolRun t("RCFRAF1DEUD100001");
  // The fatal return holds only the network info needed for the UTC offset case. The originated
  // call and the GPRS call provide the elements for the other flags.
  const std::string returns = el(
      "returnDetails",
      el("fatalReturn",
         text("fileSequenceNumber", "00008") +
             el("networkInfoError",
                el("networkInfo", el("utcTimeOffsetInfo",
                                     el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) +
                                                                 text("utcTimeOffset", "+0200")))) +
                    errorDetail(34))) +
          severeReturn("00009", mocOf(100)) + severeReturn("00010", gprsOf(50)));
  const std::string control =
      el("rapBatchControlInfoRap", text("sender", "FRAF1") + text("recipient", "DEUD1") +
                                       text("rapFileSequenceNumber", "00001") +
                                       dateTimeLong("rapFileCreationTimeStamp", "20040705010000") +
                                       dateTimeLong("rapFileAvailableTimeStamp", "20040705010000") +
                                       num("rapSpecificationVersionNumber", 1) +
                                       num("rapReleaseVersionNumber", 4) +
                                       num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
  // The declared audit is true: the severe returns carry 100 and 50, which makes 150, and with the
  // fatal return there are three returns.
  const std::string audit =
      el("rapAuditControlInfo", num("totalSevereReturnValue", 150) + num("returnDetailsCount", 3));
  ASSERT_TRUE(t.writeXer(el("RapDataInterChange", el("returnBatch", control + returns + audit)),
                         "RapDataInterChange"));
  ASSERT_EQ(t.run({"-D"}, "RAP"), 0) << t.console;
  const fs::path split = t.dst / (t.name + "_ced_split_1.xml");
  // A user's second code in the service code of the basic service.
  edit(split, "(<teleServiceCode\\b[^>]*>[^<]*</teleServiceCode>)",
       "$01<bearerServiceCode>20</bearerServiceCode>");
  // The second service code has to be inserted before this loop, or the pattern for
  // bearerServiceCode would find nothing. Each flag is written right after the text its pattern
  // matched, inside the start tag, so the patterns must end with the element's name. Flags set
  // earlier do not disturb later patterns, since those allow for attributes in the tags they pass.
  for (const FlaggedElement& f : kFlaggedElements)
    edit(f.inSplit ? split : t.dst / (t.name + ".xml"), f.pattern,
         std::string("$01 ") + f.code + "=\"Y\"");
  ASSERT_EQ(t.encode({"-E"}, "RAP"), 0) << t.console;
  const std::string rebuilt = t.decoded("_tmp.xml");
  for (const FlaggedElement& f : kFlaggedElements) {
    SCOPED_TRACE(f.label);
    const std::vector<std::string> details = rebuiltDetails(rebuilt, f.block);
    // Skips the two letters in front of the number: "se71" becomes ": 71", the ending that
    // rebuiltDetails gives to a detail with that code.
    const std::string code = std::string(": ") + (f.code + 2);
    const auto withCode = std::find_if(details.begin(), details.end(), [&](const std::string& d) {
      // The length is tested first, because the subtraction is unsigned and would wrap round for a
      // text shorter than the ending.
      return d.size() >= code.size() && d.compare(d.size() - code.size(), code.size(), code) == 0;
    });
    if (f.path == nullptr) {
      // The streamed value is evaluated only if the expectation fails, and then the iterator
      // points at a detail. When it passes, the end iterator is not dereferenced.
      EXPECT_EQ(withCode, details.end()) << *withCode;
    } else {
      // Must be an ASSERT, since the next line dereferences the iterator.
      ASSERT_NE(withCode, details.end()) << testing::PrintToString(details);
      // Compares the whole text, so every path item, level and occurrence counts, as does an item
      // that should not be there, such as serviceCode between basicService and teleServiceCode.
      EXPECT_EQ(*withCode, f.path);
    }
  }
}

}  // namespace
}  // namespace qv::codec::tap310::test
