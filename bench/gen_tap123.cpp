// Writes a TAP transfer batch of N call events of release 3.01, 3.02 or 3.03,
// for the benchmarks and the tool's tests. It writes with the 3.01 module;
// what it writes holds none of the items the 3.02 and 3.03 module has in
// another form but the charging id, whose numbers (positive, below 2^31) are
// the same octets read as the later releases' octet string. So a file of
// release 2 or 3 is a valid file of that release; its charging ids read as
// their octets there. Of every twenty events nine MOC, five MTC, one supplementary-service,
// value-added-service and service-centre event each and three GPRS calls,
// each with the items of its kind in this module's form: the call type and
// subtype of the charge information, the GPRS subscriber with its IMSI, one
// access point name and the quality of service used in five items. What it
// leaves out: CAMEL, HSCSD, dual services, discounts and the called number
// analysis. The file is valid but for two faults in every 250 events: a
// charge detail without its time band, and a MOC ended for an unknown cause.
//
//   qv_bench_gen_tap123 <events> <output file> [<release version: 1, 2 (default) or 3>]
#include <AccountingInfo.h>
#include <AuditControlInfo.h>
#include <BatchControlInfo.h>
#include <CallEventDetail.h>
#include <NetworkInfo.h>
#include <VasInfo.h>
#include <asn_application.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gen_support.hpp"

namespace {

// The XER builder and the DER and TLV writers of every generator.
using namespace qv::bench;

// The charges and taxes of the events, for the audit totals.
long gTotalCharge = 0, gTotalTax = 0;

std::string stampOf(long i) { return qv::bench::stampOf(i, "200207"); }

std::string dateTime(const char* name, long i) { return qv::bench::dateTime(name, stampOf(i), 0); }

std::string sim(long i) {
  return el("simChargeableSubscriber",
            el("imsi", bcdOctets("26201" + digits(i * 7919ULL, 10))) +
                el("msisdn", bcdOctets("49171" + digits(i * 104729ULL, 7))));
}

std::string subscriber(long i) { return el("chargeableSubscriber", sim(i)); }

std::string location(long i) {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 1000 + i % 50) +
                                      num("cellId", 20000 + i % 977)));
}

std::string equipment(long i) {
  return el("equipmentInformation",
            el("imeiOrEsn", el("imei", bcdOctets("35" + digits(i * 31ULL, 14)))));
}

std::string chargeDetail(long i) {
  gTotalCharge += 100 + i % 900;
  return el("ChargeDetail", text("chargeType", "00") + num("charge", 100 + i % 900) +
                                num("chargeableUnits", 60 + i % 300) +
                                num("chargedUnits", 60 + i % 300) +
                                dateTime("chargeDetailTimeStamp", i) + text("dayCategory", "I") +
                                (i % 250 == 3 ? "" : text("timeBand", "P")));
}

std::string chargeInformation(long i, const char* item) {
  gTotalTax += 19 + i % 100;
  return el("chargedItem", hex(item)) + num("exchangeRateCode", 1) + text("callType", "1") +
         text("callTypeSubtype", "0") + el("chargeDetailList", chargeDetail(i)) +
         el("taxInformation",
            el("TaxInformation", num("taxCode", 1) + num("taxValue", 19 + i % 100)));
}

std::string chargeList(long i, const char* item) {
  return el("chargeInformationList", el("ChargeInformation", chargeInformation(i, item)));
}

std::string services(long i) {
  return el(
      "basicServiceUsedList",
      el("BasicServiceUsed", el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                                 dateTime("chargingTimeStamp", i) + chargeList(i, "D")));
}

std::string mobileOriginated(long i) {
  return el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         subscriber(i) +
             el("destination", el("calledNumber", bcdOctets("4930" + digits(i * 613ULL, 8)))) +
             dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 600) +
             (i % 250 == 7 ? num("causeForTerm", 6) : "")) +
          location(i) + equipment(i) + services(i) +
          (i % 8 == 5 ? el("valueAddedServiceUsedList",
                           el("ValueAddedServiceUsed",
                              num("vasCode", 1) + dateTime("chargingTimeStamp", i)))
                      : ""));
}

std::string mobileTerminated(long i) {
  return el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         subscriber(i) +
             el("callOriginator", el("callingNumber", bcdOctets("4989" + digits(i * 331ULL, 8))) +
                                      num("clirIndicator", 0)) +
             dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 900)) +
          location(i) + equipment(i) + services(i));
}

std::string supplService(long i) {
  return el("supplServiceEvent", subscriber(i) + location(i) + equipment(i) +
                                     el("supplServiceUsed", text("supplServiceCode", "21") +
                                                                num("supplServiceActionCode", 1) +
                                                                dateTime("chargingTimeStamp", i)));
}

std::string valueAdded(long i) {
  return el("valueAddedService",
            subscriber(i) + el("valueAddedServiceUsed",
                               num("vasCode", 1) + dateTime("chargingTimeStamp", i) +
                                   el("chargeInformation", chargeInformation(i, "E"))));
}

std::string serviceCentre(long i) {
  return el(
      "serviceCentreUsage",
      el("basicInformation",
         subscriber(i) + num("chargedPartyStatus", 0) +
             el("nonChargedParty", el("nonChargedNumber", bcdOctets("491234" + digits(i, 4))))) +
          num("recEntityCode", 1) + el("chargeInformation", chargeInformation(i, "E")) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  num("messageType", 0) + num("messageDescriptionCode", 1)) +
          el("scuTimeStamps", dateTime("depositTimeStamp", i) + dateTime("completionTimeStamp", i) +
                                  text("chargingPoint", "D")));
}

std::string gprs(long i) {
  const std::string qos = num("delay", 1) + num("meanThroughput", 1) + num("peakThroughput", 1) +
                          num("precedence", 1) + num("reliability", 1);
  return el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             el("chargeableSubscriber",
                el("imsi", bcdOctets("26201" + digits(i * 7919ULL, 10))) + num("pdpType", 1) +
                    text("pdpAddress", "10.1." + std::to_string(i % 256) + ".7")) +
                 el("gprsDestination", text("accessPointName", "internet")) +
                 dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 3600) +
                 num("chargingId", 100000 + i)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation", el("recEntity", num("RecEntityCode", 1)) +
                                           num("locationArea", 1001) + num("cellId", i % 977))) +
          equipment(i) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage", el("qosRequested", qos) + el("qosUsed", qos) +
                                           num("dataVolumeIncoming", 1000 + i % 50000) +
                                           num("dataVolumeOutgoing", 500 + i % 9000))) +
                 chargeList(i, "X")));
}

std::string eventXer(long i) {
  const int slot = static_cast<int>(i % 20);
  std::string body;
  if (slot < 8 || slot == 19) body = mobileOriginated(i);
  else if (slot < 12) body = mobileTerminated(i);
  else if (slot == 12) body = supplService(i);
  else if (slot == 13) body = valueAdded(i);
  else if (slot == 14) body = serviceCentre(i);
  else if (slot < 18) body = gprs(i);
  else body = mobileTerminated(i);
  return el("CallEventDetail", body);
}

std::string longStamp(const char* name, const std::string& stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0200"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <events> <output file> [<release version>]\n", argv[0]);
    return 2;
  }
  const long events = std::atol(argv[1]);
  const long release = argc == 4 ? std::atol(argv[3]) : 2;
  const std::string header =
      derOf(&asn_DEF_BatchControlInfo,
            el("BatchControlInfo", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                       text("fileSequenceNumber", "00001") +
                                       longStamp("fileCreationTimeStamp", "20020705010000") +
                                       longStamp("transferCutOffTimeStamp", "20020705000000") +
                                       longStamp("fileAvailableTimeStamp", "20020705010000") +
                                       num("specificationVersionNumber", 3) +
                                       num("releaseVersionNumber", release))) +
      derOf(&asn_DEF_AccountingInfo,
            el("AccountingInfo",
               el("taxation", el("TaxRateDefinition", num("taxCode", 1) + text("taxType", "01") +
                                                          text("taxRate", "1600"))) +
                   text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
                   el("currencyConversion",
                      el("ExchangeRateDefinition", num("exchangeRateCode", 1) +
                                                       num("numberOfDecimalPlaces", 5) +
                                                       num("exchangeRate", 112345))) +
                   num("tapDecimalPlaces", 3))) +
      derOf(&asn_DEF_NetworkInfo,
            el("NetworkInfo",
               el("utcTimeOffsetInfo",
                  el("UtcTimeOffsetDefinition",
                     num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
                   el("recEntityInfo", el("RecEntityDefinition",
                                          num("recEntityCode", 1) + num("recEntityType", 1) +
                                              el("recEntityId", text("mscId", "4917201234")))) +
                   num("networkType", 1))) +
      derOf(&asn_DEF_VasInfo,
            el("VasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                                  text("vasDesc", "value added"))));
  std::string list;
  for (long i = 0; i < events; ++i) list += derOf(&asn_DEF_CallEventDetail, eventXer(i));
  const std::string audit =
      derOf(&asn_DEF_AuditControlInfo,
            el("AuditControlInfo",
               longStamp("earliestCallTimeStamp", stampOf(0)) +
                   longStamp("latestCallTimeStamp", stampOf(events > 0 ? events - 1 : 0)) +
                   el("totalChargeValueList",
                      el("TotalChargeValue",
                         text("chargeType", "00") + num("totalCharge", gTotalCharge))) +
                   num("totalTaxValue", gTotalTax) + num("totalDiscountValue", 0) +
                   num("callEventDetailsCount", events)));
  // [APPLICATION 3] the call-event list, [APPLICATION 1] the transfer batch.
  const std::string batch = tlv("\x61", header + tlv("\x63", list) + audit);
  if (!qv::bench::writeFile(argv[2], batch)) return 1;
  std::printf("%ld events, %zu bytes (%.0f bytes an event)\n", events, batch.size(),
              events ? static_cast<double>(list.size()) / events : 0.0);
  return 0;
}
