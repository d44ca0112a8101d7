/*
 * Composes small transfer batches as XER text and runs the decoder on files inside the test
 * process. Each event builder answers one call event, and the batch builder sets the events
 * between a fixed header and audit values chosen by the caller. Events refer by code to the tables
 * in that header, so the codes on both sides have to agree. A run parses its switches, dumps and
 * splits the input through the converter, decodes it and answers an exit code.
 */
#include "codec/tap312/tests/tool_run_support.hpp"

#include "codec/core/decode_run.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/split_files.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "platform/process.hpp"

namespace qv::codec::test {

namespace fs = std::filesystem;

// The 1 is an offset code, which the header's UtcTimeOffsetInfo defines as +0100; changing one
// side alone breaks the reference.
std::string dateTime(const std::string& name, const std::string& stamp) {
  return testkit::dateTime(name, stamp, 1);
}
// Carries the offset itself instead of a code, and has to match the +0100 that the header gives
// for code 1.
std::string dateTimeLong(const std::string& name, const std::string& stamp) {
  return testkit::dateTimeLong(name, stamp, "+0100");
}

namespace {

// Defines the codes the events use: tax 1, discount 1, exchange rates 1 and 2, UTC offset 1 and
// recording entity 1. An event with another code would refer to nothing in this header.
std::string header() {
  const std::string bci = el(
      "batchControlInfo",
      text("sender", "AAAAA") + text("recipient", "BBBBB") + text("fileSequenceNumber", "00001") +
          dateTimeLong("fileCreationTimeStamp", "20240302000000") +
          dateTimeLong("transferCutOffTimeStamp", "20240302000000") +
          dateTimeLong("fileAvailableTimeStamp", "20240302000100") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12));
  // Rates are whole numbers scaled by their decimal places: 100000 with 5 places is 1.00000 and
  // 116203 is 1.16203. In the same way, 3 TAP decimal places make a charge of 1500 read as 1.500.
  const std::string accounting = el(
      "accountingInfo",
      el("taxation", el("Taxation", num("taxCode", 1) + text("taxType", "01"))) +
          el("discounting", el("Discounting", num("discountCode", 1) +
                                                  el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 100000)) +
                 el("CurrencyConversion", num("exchangeRateCode", 2) +
                                              num("numberOfDecimalPlaces", 5) +
                                              num("exchangeRate", 116203))) +
          num("tapDecimalPlaces", 3));
  const std::string network =
      el("networkInfo",
         el("utcTimeOffsetInfo",
            el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 1) + text("utcTimeOffset", "+0100"))) +
             el("recEntityInfo",
                el("RecEntityInformation", num("recEntityCode", 1) + num("recEntityType", 1) +
                                               text("recEntityId", "MSC1"))));
  return bci + accounting + network;
}

// Serves the originated, terminated and supplementary service events; the service centre and GPRS
// events nest their subscriber differently and build it themselves.
std::string simSubscriber() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678")));
}
std::string location() {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 100)));
}
// The extra elements follow the charge inside the same ChargeDetail, which is how a caller adds
// units to a single detail.
std::string chargeDetail(const std::string& type, long charge, const std::string& extra = {}) {
  return el("ChargeDetail", text("chargeType", type) + num("charge", charge) + extra);
}
std::string basicServiceUsed(const std::string& chargeInformation) {
  return el(
      "basicServiceUsedList",
      el("BasicServiceUsed", el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                                 el("chargeInformationList", chargeInformation)));
}

}  // namespace

// Besides the given charge in the detail of type 00, each event holds a fixed detail of 40 of type
// 01, tax 20 and discount 5. A caller who wants audit totals that fit has to allow for these fixed
// amounts.
std::string mocEvent(const std::string& start, long charge, bool withCamel) {
  // The 60 chargeable units equal the call duration of 60 set below. Item D in an originated call
  // may not exceed the duration: 61 units against 60 would raise fe100.
  const std::string info =
      el("ChargeInformation",
         text("chargedItem", "D") + num("exchangeRateCode", 1) +
             el("callTypeGroup",
                num("callTypeLevel1", 1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0)) +
             el("chargeDetailList",
                chargeDetail("00", charge, num("chargeableUnits", 60) + num("chargedUnits", 60)) +
                    chargeDetail("01", 40)) +
             el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 20))) +
             el("discountInformation", num("discountCode", 1) + num("discount", 5)));
  // Stays empty without CAMEL, so the concatenation at the end adds no element at all.
  std::string camel;
  if (withCamel)
    camel = el("camelServiceUsed", num("camelServiceLevel", 1) + num("camelServiceKey", 5) +
                                       num("camelInvocationFee", 7));
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               simSubscriber() + el("destination", bcd("calledNumber", "4930123456")) +
                   dateTime("callEventStartTimeStamp", start) + num("totalCallEventDuration", 60)) +
                location() + el("equipmentIdentifier", bcd("imei", "35693803564380")) +
                basicServiceUsed(info) + text("supplServiceCode", "11") + camel);
}

// Uses exchange rate code 2, the 1.16203 entry of the header, where the originated call uses code
// 1. It has no tax, discount or units.
std::string mtcEvent(const std::string& start, long charge) {
  const std::string info =
      el("ChargeInformation", text("chargedItem", "D") + num("exchangeRateCode", 2) +
                                  el("chargeDetailList", chargeDetail("00", charge)));
  return el("mobileTerminatedCall",
            el("basicCallInformation",
               simSubscriber() +
                   el("callOriginator", bcd("callingNumber", "4930999") + num("clirIndicator", 0)) +
                   dateTime("callEventStartTimeStamp", start) + num("totalCallEventDuration", 30)) +
                location() + basicServiceUsed(info));
}

// The only stamp is the charging stamp inside supplServiceUsed. The charge information is a single
// element here, not a list, so its contents stand directly in it without a ChargeInformation
// wrapper.
std::string sseEvent(const std::string& chargingStamp, long charge) {
  return el(
      "supplServiceEvent",
      simSubscriber() + location() +
          el("supplServiceUsed",
             text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                 dateTime("chargingTimeStamp", chargingStamp) +
                 el("chargeInformation", text("chargedItem", "E") +
                                             el("chargeDetailList", chargeDetail("00", charge)))));
}

// Deposit and completion get the same stamp, so the message takes no time. The recording entity
// code stands directly in the event, without a location group.
std::string scuEvent(const std::string& deposit, long charge) {
  return el("serviceCentreUsage",
            el("basicInformation",
               el("chargeableSubscriber",
                  el("gsmChargeableSubscriber",
                     bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678"))) +
                   num("chargedPartyStatus", 0) + text("nonChargedNumber", "491234")) +
                num("recEntityCode", 1) +
                el("chargeInformation",
                   text("chargedItem", "E") + el("chargeDetailList", chargeDetail("00", charge))) +
                el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                        num("messageType", 0) + num("messageDescriptionCode", 1)) +
                el("scuTimeStamps", dateTime("depositTimeStamp", deposit) +
                                        dateTime("completionTimeStamp", deposit) +
                                        text("chargingPoint", "D")));
}

// The 3000 chargeable units equal 1000 incoming plus 2000 outgoing volume, the most that item X
// allows. Lowering either volume alone would put the units above the sum.
std::string gprsEvent(const std::string& start, long charge) {
  const std::string info =
      el("ChargeInformation",
         text("chargedItem", "X") + num("exchangeRateCode", 1) +
             el("chargeDetailList", chargeDetail("00", charge, num("chargeableUnits", 3000))));
  return el(
      "gprsCall",
      el("gprsBasicCallInformation",
         el("gprsChargeableSubscriber",
            el("chargeableSubscriber",
               el("simChargeableSubscriber", bcd("imsi", "262011234567890"))) +
                text("pdpAddress", "10.0.0.1")) +
             el("gprsDestination", text("accessPointNameNI", "internet") +
                                       text("accessPointNameOI", "mnc001.mcc262.gprs")) +
             dateTime("callEventStartTimeStamp", start) + num("totalCallEventDuration", 600) +
             num("chargingId", 12345)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation",
                el("recEntity", num("RecEntityCode", 1)) + num("locationArea", 100))) +
          el("gprsServiceUsed", num("dataVolumeIncoming", 1000) + num("dataVolumeOutgoing", 2000) +
                                    el("chargeInformationList", info)));
}

// The audit values are written as given and not computed from the events, so a test can make them
// disagree on purpose. An empty stamp leaves its element out, while the three totals and the count
// are written even when 0.
std::string transferBatchXer(const std::string& events, const AuditValues& audit) {
  std::string auditXer;
  if (!audit.earliest.empty()) auditXer += dateTimeLong("earliestCallTimeStamp", audit.earliest);
  if (!audit.latest.empty()) auditXer += dateTimeLong("latestCallTimeStamp", audit.latest);
  auditXer += num("totalCharge", audit.totalCharge) + num("totalTaxValue", audit.totalTax) +
              num("totalDiscountValue", audit.totalDiscount) +
              num("callEventDetailsCount", audit.count);
  return el("DataInterChange", el("transferBatch", header() + el("callEventDetails", events) +
                                                       el("auditControlInfo", auditXer)));
}

// The converter path is joined from adjacent string literals, so QV_BUILD_DIR must be defined as a
// quoted literal.
ToolRun::ToolRun(std::string fileName)
    : testkit::ToolRun({"qv12r15", "312", "312", "TAP",
                        QV_BUILD_DIR "/codec/asn1/qv_asn1conv_tap312", "", QV_METAVAL12},
                       std::move(fileName)) {}

namespace {

// The dump step as the tool makes it, with the 3.12 tables' converter: the
// XER print of the BER input of that root type, then the split of its call events.
class ConverterDumper : public BerDumper {
 public:
  explicit ConverterDumper(std::string rootType) : rootType_(std::move(rootType)) {}
  // The split reads the dump that the converter writes, so it has to come second. A non-zero exit
  // status of the converter ends the run with EXIT_DATAERR.
  void dumpAndSplit(RunState& rs, tinyxml2::XMLElement* entry, const DumpPaths& paths) override {
    const int rc = qv::spawnWait({QV_BUILD_DIR "/codec/asn1/qv_asn1conv_tap312", "-iber", "-oxer",
                                  "-p", rootType_, paths.input},
                                 paths.dump);
    if (rc != 0) endRun(EXIT_DATAERR);
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
  }

 private:
  std::string rootType_;
};

}  // namespace

// Each call has a run state of its own, so counters and error lists do not carry over from one run
// to the next. It is declared before the dumper and the decoder and therefore outlives both.
int ToolRun::decode(const std::vector<std::string>& switches, const std::string& kind) {
  std::vector<std::string> args = {"qv12r15",
                                   "FROMFILE=" + name,
                                   "FILEID=1",
                                   "FROMTD=" + kind,
                                   "FROMVERSION=312",
                                   "SPATH=" + src.string(),
                                   "DPATH=" + dst.string(),
                                   "INSTANCE=1",
                                   "DATAPATH=" + data.string()};
  // The extra switches follow the fixed arguments, which keeps the program name first.
  args.insert(args.end(), switches.begin(), switches.end());
  RunState rs;
  try {
    int mode = MODE_DECODE;
    parsArgs(rs, args, mode, "qv12r15");
    // Only "RAP" selects the other root type; any other kind is dumped as DataInterChange. The
    // same decoder handles both.
    ConverterDumper dumper(kind == "RAP" ? "RapDataInterChange" : "DataInterChange");
    Tap312Decoder decoder(rs);
    decodeFiles(rs, dumper, decoder);
  } catch (const ToolExit& e) {
    // An early end of the run arrives here as an exception, and its code becomes the answer.
    // Exceptions of other types pass on to the test.
    return e.code;
  }
  return EXIT_OK;
}

}  // namespace qv::codec::test
