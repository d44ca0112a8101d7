#include "codec/tap312/tests/tool_run_support.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>

#include "codec/core/decode_run.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/split_files.hpp"
#include "codec/tap312/tests/test_support.hpp"
#include "platform/process.hpp"

namespace qv::codec::test {

namespace fs = std::filesystem;

std::string el(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}
std::string text(const std::string& name, const std::string& value) {
  return el(name, hex(value));
}
std::string bcd(const std::string& name, const std::string& digits) {
  std::string padded = digits.size() % 2 ? digits + "F" : digits;
  std::string out;
  for (size_t i = 0; i < padded.size(); i += 2) {
    if (!out.empty()) out += ' ';
    out += padded.substr(i, 2);
  }
  return el(name, out);
}
std::string num(const std::string& name, long value) { return el(name, std::to_string(value)); }
std::string dateTime(const std::string& name, const std::string& stamp) {
  return el(name, text("localTimeStamp", stamp) + num("utcTimeOffsetCode", 1));
}
std::string dateTimeLong(const std::string& name, const std::string& stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0100"));
}

namespace {

std::string header() {
  const std::string bci = el(
      "batchControlInfo",
      text("sender", "AAAAA") + text("recipient", "BBBBB") + text("fileSequenceNumber", "00001") +
          dateTimeLong("fileCreationTimeStamp", "20240302000000") +
          dateTimeLong("transferCutOffTimeStamp", "20240302000000") +
          dateTimeLong("fileAvailableTimeStamp", "20240302000100") +
          num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12));
  const std::string accounting = el(
      "accountingInfo",
      el("taxation", el("Taxation", num("taxCode", 1) + text("taxType", "01"))) +
          el("discounting",
             el("Discounting", num("discountCode", 1) +
                                   el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) +
                                          num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 100000)) +
                 el("CurrencyConversion", num("exchangeRateCode", 2) +
                                              num("numberOfDecimalPlaces", 5) +
                                              num("exchangeRate", 116203))) +
          num("tapDecimalPlaces", 3));
  const std::string network = el(
      "networkInfo",
      el("utcTimeOffsetInfo",
         el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 1) + text("utcTimeOffset", "+0100"))) +
          el("recEntityInfo", el("RecEntityInformation", num("recEntityCode", 1) +
                                                             num("recEntityType", 1) +
                                                             text("recEntityId", "MSC1"))));
  return bci + accounting + network;
}

std::string simSubscriber() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678")));
}
std::string location() {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 100)));
}
std::string chargeDetail(const std::string& type, long charge, const std::string& extra = {}) {
  return el("ChargeDetail", text("chargeType", type) + num("charge", charge) + extra);
}
std::string basicServiceUsed(const std::string& chargeInformation) {
  return el("basicServiceUsedList",
            el("BasicServiceUsed",
               el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                   el("chargeInformationList", chargeInformation)));
}

}  // namespace

std::string mocEvent(const std::string& start, long charge, bool withCamel) {
  const std::string info = el(
      "ChargeInformation",
      text("chargedItem", "D") + num("exchangeRateCode", 1) +
          el("callTypeGroup",
             num("callTypeLevel1", 1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0)) +
          el("chargeDetailList",
             chargeDetail("00", charge, num("chargeableUnits", 60) + num("chargedUnits", 60)) +
                 chargeDetail("01", 40)) +
          el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 20))) +
          el("discountInformation", num("discountCode", 1) + num("discount", 5)));
  std::string camel;
  if (withCamel)
    camel = el("camelServiceUsed", num("camelServiceLevel", 1) + num("camelServiceKey", 5) +
                                       num("camelInvocationFee", 7));
  return el("mobileOriginatedCall",
            el("basicCallInformation",
               simSubscriber() + el("destination", bcd("calledNumber", "4930123456")) +
                   dateTime("callEventStartTimeStamp", start) +
                   num("totalCallEventDuration", 60)) +
                location() + el("equipmentIdentifier", bcd("imei", "35693803564380")) +
                basicServiceUsed(info) + text("supplServiceCode", "11") + camel);
}

std::string mtcEvent(const std::string& start, long charge) {
  const std::string info =
      el("ChargeInformation", text("chargedItem", "D") + num("exchangeRateCode", 2) +
                                  el("chargeDetailList", chargeDetail("00", charge)));
  return el("mobileTerminatedCall",
            el("basicCallInformation",
               simSubscriber() +
                   el("callOriginator", bcd("callingNumber", "4930999") + num("clirIndicator", 0)) +
                   dateTime("callEventStartTimeStamp", start) +
                   num("totalCallEventDuration", 30)) +
                location() + basicServiceUsed(info));
}

std::string sseEvent(const std::string& chargingStamp, long charge) {
  return el("supplServiceEvent",
            simSubscriber() + location() +
                el("supplServiceUsed",
                   text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                       dateTime("chargingTimeStamp", chargingStamp) +
                       el("chargeInformation",
                          text("chargedItem", "E") +
                              el("chargeDetailList", chargeDetail("00", charge)))));
}

std::string scuEvent(const std::string& deposit, long charge) {
  return el(
      "serviceCentreUsage",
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

std::string gprsEvent(const std::string& start, long charge) {
  const std::string info = el(
      "ChargeInformation",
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

std::string transferBatchXer(const std::string& events, const AuditValues& audit) {
  std::string auditXer;
  if (!audit.earliest.empty()) auditXer += dateTimeLong("earliestCallTimeStamp", audit.earliest);
  if (!audit.latest.empty()) auditXer += dateTimeLong("latestCallTimeStamp", audit.latest);
  auditXer += num("totalCharge", audit.totalCharge) + num("totalTaxValue", audit.totalTax) +
              num("totalDiscountValue", audit.totalDiscount) +
              num("callEventDetailsCount", audit.count);
  return el("DataInterChange",
            el("transferBatch", header() + el("callEventDetails", events) +
                                    el("auditControlInfo", auditXer)));
}

ToolRun::ToolRun(const std::string& fileName) : name(fileName) {
  static std::atomic<int> runs{0};
  root = (fs::temp_directory_path() /
          ("qv312_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++)))
             .string();
  src = root + "/src";
  data = root + "/data";
  dst = data + "/tmp/1";
  fs::create_directories(src);
  fs::create_directories(dst);
  fs::copy_file(QV_METAVAL12, dst + "/metaval12.xml", fs::copy_options::overwrite_existing);
}

ToolRun::~ToolRun() {
  std::error_code ec;
  fs::remove_all(root, ec);
}

bool ToolRun::writeInput(const std::string& xer) {
  const std::string xerPath = root + "/" + name + ".xer";
  std::ofstream(xerPath, std::ios::binary) << xer;
  const int rc = qv::spawnWait(
      {QV_BUILD_DIR "/codec/asn1/qv_asn1conv_tap312", "-ixer", "-oder", "-p", "DataInterChange",
       xerPath},
      src + "/" + name);
  return rc == 0 && fs::file_size(src + "/" + name) > 0;
}

namespace {

// The dump step as the tool makes it, with the 3.12 tables' converter: the
// XER print of the BER input, then the split of its call events.
class ConverterDumper : public BerDumper {
 public:
  void dumpAndSplit(RunState& rs, tinyxml2::XMLElement* entry, const DumpPaths& paths) override {
    const int rc = qv::spawnWait({QV_BUILD_DIR "/codec/asn1/qv_asn1conv_tap312", "-iber",
                                  "-oxer", "-p", "DataInterChange", paths.input},
                                 paths.dump);
    if (rc != 0) endRun(EXIT_DATAERR);
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
  }
};

}  // namespace

int ToolRun::run(const std::vector<std::string>& switches) {
  std::vector<std::string> args = {"qv12r15", "FROMFILE=" + name, "FILEID=1", "FROMTD=TAP",
                                   "FROMVERSION=312", "SPATH=" + src, "DPATH=" + dst,
                                   "INSTANCE=1", "DATAPATH=" + data};
  args.insert(args.end(), switches.begin(), switches.end());
  RunState rs;
  try {
    int mode = MODE_DECODE;
    parsArgs(rs, args, mode, "qv12r15");
    ConverterDumper dumper;
    Tap312Decoder decoder(rs);
    decodeFiles(rs, dumper, decoder);
  } catch (const ToolExit& e) {
    return e.code;
  }
  return EXIT_OK;
}

std::string ToolRun::output(const std::string& suffix) const { return dst + "/" + name + suffix; }

std::string withoutAbsidx(const std::string& xml) {
  static const std::regex absidx(" absidx=\"[0-9]+\"");
  return std::regex_replace(xml, absidx, "");
}

}  // namespace qv::codec::test
