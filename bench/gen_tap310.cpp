// Writes a TAP transfer batch of N call events of release 3.10, or of 3.09 or
// 3.04 (one module for both), for the benchmarks and the tools' tests. The
// module set the generator is built against decides the release and the names
// its blocks take. Of every twenty events eight MOC (nine in 3.04/3.09, which
// have no location service), four MTC, one supplementary-service,
// value-added-service and service-centre event each, three GPRS calls, one
// content transaction and (3.10) one location service, each with the
// components of its kind that the release carries (the value-added service
// definitions of the header, HSCSD, day categories and time bands). The file
// is valid but for two faults in every 250 events: a charge detail without its
// time band, and a MOC ended for an unknown cause.
//
//   qv_bench_gen_tap310 <events> <output file>
//   qv_bench_gen_tap49 <events> <output file> [<release version: 9 (default) or 4>]
#include <AccountingInfo.h>
#include <AuditControlInfo.h>
#include <BatchControlInfo.h>
#include <CallEventDetail.h>
#include <NetworkInfo.h>
#include <asn_application.h>
// The 3.10 module has the location service; the 3.04/3.09 one has not, and
// names several blocks and list members otherwise.
#if __has_include(<LocationService.h>)
#define QV_GEN_RELEASE_310 1
#include <VasInfoList.h>
#else
// The choice is needed as a macro too: the headers and the asn_DEF_ descriptor of the value-added
// service block differ between the module sets, and a plain condition would still have both names
// compiled.
#define QV_GEN_RELEASE_310 0
#include <VasInfo.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gen_support.hpp"

namespace {

// For conditions in ordinary code. Both branches compile in either build, which works because
// element names are just strings here; a name the module set does not know would show up when
// derOf decodes the text.
constexpr bool k310 = QV_GEN_RELEASE_310;
// The names release 3.10 gives a block or member, and those of 3.04/3.09.
const char* byRelease(const char* r310, const char* r49) { return k310 ? r310 : r49; }

// The XER builder and the DER and TLV writers of every generator.
using namespace qv::bench;

// The charges and taxes of the events, for the audit totals.
long gTotalCharge = 0, gTotalTax = 0;

// Event 0 gets 20040701000000 and event 1 seven seconds more. Event 12343 is the first of the
// second day, at 20040702000001, and event 345600 starts again at the first day. The qualified
// call is needed because this function hides the one of the same name in qv::bench.
std::string stampOf(long i) { return qv::bench::stampOf(i, "200407"); }

std::string dateTime(const char* name, long i) { return qv::bench::dateTime(name, stampOf(i), 0); }

// The factors spread the numbers while digits() keeps their width fixed: event 1 has the IMSI
// 262010000007919 and the MSISDN 491710104729. Both factors share no divisor with 10, so an IMSI
// comes back only after 10^10 events and an MSISDN after 10^7.
std::string subscriber(long i) {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               el("imsi", bcdOctets("26201" + digits(i * 7919ULL, 10))) +
                   el("msisdn", bcdOctets("49171" + digits(i * 104729ULL, 7)))));
}

// The entity code 1 must match the one defined in the NetworkInfo block that main writes. Location
// areas run from 1000 to 1049 and cells from 20000 to 20976.
std::string location(long i) {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 1000 + i % 50) +
                                      num("cellId", 20000 + i % 977)));
}

// Sixteen digits, which fill eight BCD octets: event 1 gives 3500000000000031.
std::string equipment(long i) {
  return el("equipmentInformation",
            el("imeiOrEsn", el("imei", bcdOctets("35" + digits(i * 31ULL, 14)))));
}

// Building the text also adds its charge to the audit total, so it has to run once for each detail
// that is written; a result thrown away would still count. The amount added must stay the same
// expression as the one in the charge item.
std::string chargeDetail(long i) {
  gTotalCharge += 100 + i % 900;
  return el("ChargeDetail", text("chargeType", "00") + num("charge", 100 + i % 900) +
                                num("chargeableUnits", 60 + i % 300) +
                                num("chargedUnits", 60 + i % 300) +
                                dateTime("chargeDetailTimeStamp", i) + text("dayCategory", "I") +
                                (i % 250 == 3 ? "" : text("timeBand", "P")));
}

// Adds one tax to the audit total and, through chargeDetail, one charge. Event 3 adds a tax of 22
// and a charge of 103. Exchange rate code 1 and tax code 1 refer to the definitions in main's
// AccountingInfo block.
std::string chargeInformation(long i, const char* item, long level1) {
  gTotalTax += 19 + i % 100;
  return el("chargedItem", hex(item)) + num("exchangeRateCode", 1) +
         el("callTypeGroup",
            num("callTypeLevel1", level1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0)) +
         el("chargeDetailList", chargeDetail(i)) +
         el("taxInformation",
            el("TaxInformation", num("taxCode", 1) + num("taxValue", 19 + i % 100)));
}

// For the events that hold their charges as a list. valueAdded and serviceCentre put a single
// charge information into their block without this wrapper.
std::string chargeList(long i, const char* item, long level1) {
  return el("chargeInformationList", el("ChargeInformation", chargeInformation(i, item, level1)));
}

// The HSCSD block goes behind the charges and stays an empty string, so no element at all, when it
// is not asked for.
std::string services(long i, bool hscsd) {
  std::string extra;
  if (hscsd)
    extra = el("hSCSDInformation",
               el("basicHSCSDParameters",
                  num("maxNumberOfChannels", 2) +
                      el(byRelease("channelCodingAcceptableList", "channelCodingsAcceptable"),
                         num("ChannelCoding", 1)) +
                      num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 2)));
  return el(
      "basicServiceUsedList",
      el("BasicServiceUsed", el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                                 dateTime("chargingTimeStamp", i) + chargeList(i, "D", 1) + extra));
}

// The modulus of 8 runs against the twenty slots of eventXer. In 3.10, of every forty events,
// numbers 3 and 27 carry HSCSD and numbers 5 and 21 a value-added service. That service has no
// charge of its own, so a call still adds one charge to the totals.
std::string mobileOriginated(long i) {
  return el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         subscriber(i) +
             el("destination", el("calledNumber", bcdOctets("4930" + digits(i * 613ULL, 8)))) +
             dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 600) +
             (i % 250 == 7 ? num("causeForTerm", 6) : "")) +
          location(i) + equipment(i) + services(i, i % 8 == 3) +
          (i % 8 == 5 ? el("valueAddedServiceUsedList",
                           el("ValueAddedServiceUsed",
                              num("vasCode", 1) + dateTime("chargingTimeStamp", i)))
                      : ""));
}

// Like the originated call, but with a caller in place of the destination and durations from 0 to
// 899 seconds. HSCSD is left out here in both module sets.
std::string mobileTerminated(long i) {
  return el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         subscriber(i) +
             el("callOriginator", el("callingNumber", bcdOctets("4989" + digits(i * 331ULL, 8))) +
                                      num("clirIndicator", 0)) +
             dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 900)) +
          location(i) + equipment(i) + services(i, false));
}

// This event holds no charge information, so it leaves the audit totals untouched.
std::string supplService(long i) {
  return el("supplServiceEvent", subscriber(i) + location(i) + equipment(i) +
                                     el("supplServiceUsed", text("supplServiceCode", "21") +
                                                                num("supplServiceActionCode", 1) +
                                                                dateTime("chargingTimeStamp", i)));
}

// The subscriber of a value-added service or a service centre usage.
std::string gsmSubscriber(long i) {
  // The IMSI is made as in subscriber(), while the MSISDN takes the event number without a factor:
  // event 14 gives 491710000014.
  return el("chargeableSubscriber",
            el(byRelease("gsmChargeableSubscriber", "simChargeableSubscriber"),
               el("imsi", bcdOctets("26201" + digits(i * 7919ULL, 10))) +
                   el("msisdn", bcdOctets("49171" + digits(i, 7)))));
}

// The service code 1 is the one defined in the header's value-added service block, and the network
// is the file's sender.
std::string valueAdded(long i) {
  return el("valueAddedService", gsmSubscriber(i) + text("servingNetwork", "DEUD1") +
                                     el("valueAddedServiceUsed",
                                        num("vasCode", 1) + dateTime("chargingTimeStamp", i) +
                                            el("chargeInformation", chargeInformation(i, "E", 0))));
}

// The number that is not charged ends in the last four digits of the event number: event 14 gives
// 4912340014, and the numbers repeat after 10000 events.
std::string serviceCentre(long i) {
  return el(
      "serviceCentreUsage",
      el("basicInformation",
         gsmSubscriber(i) + num("chargedPartyStatus", 0) +
             el("nonChargedParty", el("nonChargedNumber", bcdOctets("491234" + digits(i, 4))))) +
          num("recEntityCode", 1) + el("chargeInformation", chargeInformation(i, "E", 0)) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  num("messageType", 0) + num("messageDescriptionCode", 1)) +
          el("scuTimeStamps", dateTime("depositTimeStamp", i) + dateTime("completionTimeStamp", i) +
                                  text("chargingPoint", "D")));
}

// 3.04/3.09 report a usage without the quality of service used.
std::string qosUsed() {
  // An empty string adds nothing to the usage, so the element is absent rather than empty.
  if (k310) return {};
  return el("qosUsed",
            el("gsmQoSUsed", num("delay", 1) + num("meanThroughput", 1) + num("peakThroughput", 1) +
                                 num("precedence", 1) + num("reliability", 1)));
}

std::string gprs(long i) {
  return el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             el(byRelease("gprsChargeableSubscriber", "chargeableSubscriber"),
                subscriber(i) + num("pdpType", 1) +
                    text("pdpAddress", "10.1." + std::to_string(i % 256) + ".7")) +
                 el("gprsDestination", text("accessPointNameNI", "internet") +
                                           text("accessPointNameOI", "mnc001.mcc262.gprs")) +
                 dateTime("callEventStartTimeStamp", i) + num("totalCallEventDuration", i % 3600) +
                 num("chargingId", 100000 + i)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation", el("recEntity", num("RecEntityCode", 1)) +
                                           num("locationArea", 1001) + num("cellId", i % 977))) +
          equipment(i) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage", qosUsed() + num("dataVolumeIncoming", 1000 + i % 50000) +
                                           num("dataVolumeOutgoing", 500 + i % 9000))) +
                 chargeList(i, "X", 2)));
}

// The charged party and the content provider, each a type and an identifier.
std::string contentParties(long i) {
  // The releases differ in structure here and not just in names, so each has its own text. 3.10
  // takes the identifier as plain text, 3.04/3.09 wrap it in an element for its kind, with the
  // IMSI in BCD. Event 18 names 262010000000018 in both.
  if (k310)
    return el("chargedPartyInformation",
              el("chargedPartyIdList",
                 el("ChargedPartyIdentification",
                    num("chargedPartyIdType", 1) +
                        text("chargedPartyIdentifier", "26201" + digits(i, 10))))) +
           el("servingPartiesInformation",
              text("contentProviderName", "Provider") +
                  el("contentProviderIdList",
                     el("ContentProvider", num("contentProviderIdType", 1) +
                                               text("contentProviderIdentifier", "cp1"))));
  return el("chargedPartyInformation",
            el("chargedPartyIdList",
               el("ChargedPartyId", num("chargedPartyIdType", 1) +
                                        el("chargedPartyIdentification",
                                           el("imsi", bcdOctets("26201" + digits(i, 10))))))) +
         el("servingPartiesInformation",
            text("contentProviderName", "Provider") +
                el("contentProviderIdList",
                   el("ContentProviderId", num("contentProviderIdType", 1) +
                                               el("contentProviderId", text("name", "cp1")))));
}

std::string content(long i) {
  // Built once ahead of the return, since chargeList raises the audit totals; both forms below
  // then use the same text.
  const std::string service = num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                              text("transactionShortDescription", "ringtone") +
                              text("transactionIdentifier", "tx" + std::to_string(i)) +
                              chargeList(i, "F", 0);
  return el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         dateTime(byRelease("orderPlacedTimeStamp", "orderPlacementTimeStamp"), i) +
             dateTime("requestedDeliveryTimeStamp", i) + dateTime("actualDeliveryTimeStamp", i) +
             num("totalTransactionDuration", 5) + num("transactionStatus", 0)) +
          contentParties(i) +
          // 3.04/3.09: one content service used, 3.10: a list of them.
          el("contentServiceUsed", k310 ? el("ContentServiceUsed", service) : service));
}

// eventXer calls this for 3.10 alone. It still compiles in the other build, as it names no
// generated type.
std::string locationService(long i) {
  return el(
      "locationService",
      num("recEntityCode", 1) +
          el("trackingCustomerInformation",
             el("trackingCustomerIdList",
                el("TrackingCustomerIdentification",
                   num("customerIdType", 1) +
                       text("customerIdentifier", "26201" + digits(i, 10))))) +
          el("locationServiceUsage", el("lCSQosRequested", dateTime("lCSRequestTimestamp", i)) +
                                         dateTime("chargingTimeStamp", i) + chargeList(i, "F", 0)));
}

// The slot decides the kind, and exactly one builder runs for an event, which keeps the audit
// totals in step with the file. Event 38 falls in slot 18 and is a content transaction; event 39
// falls in slot 19, a location service in 3.10 and a MOC otherwise.
std::string eventXer(long i) {
  const int slot = static_cast<int>(i % 20);
  std::string body;
  if (slot < 8) body = mobileOriginated(i);
  else if (slot < 12) body = mobileTerminated(i);
  else if (slot == 12) body = supplService(i);
  else if (slot == 13) body = valueAdded(i);
  else if (slot == 14) body = serviceCentre(i);
  else if (slot < 18) body = gprs(i);
  else if (slot == 18) body = content(i);
  else if (k310) body = locationService(i);
  else body = mobileOriginated(i);
  return el("CallEventDetail", body);
}

// Writes the offset itself into the time stamp; it is the same +0200 that the NetworkInfo block
// defines under code 0.
std::string longStamp(const char* name, const std::string& stamp) {
  return el(name, text("localTimeStamp", stamp) + text("utcTimeOffset", "+0200"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && !k310)) {
    std::fprintf(stderr,
                 k310 ? "usage: %s <events> <output file>\n"
                      : "usage: %s <events> <output file> [<release version>]\n",
                 argv[0]);
    // Status 2 is also what derOf exits with when a template does not encode; a failed write gives
    // 1.
    return 2;
  }
  // atol gives 0 for text that does not start with a number, and the file then has an empty event
  // list.
  const long events = std::atol(argv[1]);
  // The release given is written into the header as it stands and changes nothing else in the
  // file; the form of the blocks was settled when the generator was built.
  const long release = k310 ? 10 : argc == 4 ? std::atol(argv[3]) : 9;
  // These blocks define the codes that the events refer to: tax code 1, exchange rate code 1 and
  // recording entity 1. A code changed here has to change in the event builders as well. The
  // exchange rate 112345 with five decimal places reads as 1.12345.
  const std::string header =
      derOf(&asn_DEF_BatchControlInfo,
            el("BatchControlInfo", text("sender", "DEUD1") + text("recipient", "FRAF1") +
                                       text("fileSequenceNumber", "00001") +
                                       longStamp("fileCreationTimeStamp", "20040705010000") +
                                       longStamp("transferCutOffTimeStamp", "20040705000000") +
                                       longStamp("fileAvailableTimeStamp", "20040705010000") +
                                       num("specificationVersionNumber", 3) +
                                       num("releaseVersionNumber", release) +
                                       text("fileTypeIndicator", "T"))) +
      derOf(&asn_DEF_AccountingInfo,
            el("AccountingInfo",
               el("taxation",
                  el(byRelease("Taxation", "TaxRateDefinition"),
                     num("taxCode", 1) + text("taxType", "01") + text("taxRate", "1600000"))) +
                   text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
                   el(byRelease("currencyConversionInfo", "currencyConversion"),
                      el(byRelease("CurrencyConversion", "ExchangeRateDefinition"),
                         num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                             num("exchangeRate", 112345))) +
                   num("tapDecimalPlaces", 3))) +
      derOf(&asn_DEF_NetworkInfo,
            el("NetworkInfo",
               el("utcTimeOffsetInfo",
                  el(byRelease("UtcTimeOffsetInfo", "UtcTimeOffsetDefinition"),
                     num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
                   el("recEntityInfo", el(byRelease("RecEntityInformation", "RecEntityDefinition"),
                                          num("recEntityCode", 1) + num("recEntityType", 1) +
                                              el("recEntityId", text("mscId", "4917201234")))) +
                   num("networkType", 1))) +
#if QV_GEN_RELEASE_310
      derOf(
          &asn_DEF_VasInfoList,
          el("VasInfoList", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                                     text("vasDesc", "value added"))));
#else
      // Code 1 is what valueAdded and mobileOriginated write as their service.
      derOf(&asn_DEF_VasInfo,
            el("VasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                                  text("vasDesc", "value added"))));
#endif
  std::string list;
  // Encoding one event at a time keeps just one event's XER text and decoded structure in memory
  // beside the growing DER. The loop must finish before the audit block is built, because the
  // builders fill the totals on the way.
  for (long i = 0; i < events; ++i) list += derOf(&asn_DEF_CallEventDetail, eventXer(i));
  // For four events the totals are 100 + 101 + 102 + 103 = 406 in charges and 19 + 20 + 21 + 22 =
  // 82 in taxes, and the latest stamp is that of event 3. With no events, both stamps are that of
  // event 0.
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
  // Nothing is written before this point, so a template that fails to encode leaves the output
  // file untouched.
  if (!qv::bench::writeFile(argv[2], batch)) return 1;
  // The average counts the event list alone, without header and audit, and is given as 0 for no
  // events to avoid dividing by zero.
  std::printf("%ld events, %zu bytes (%.0f bytes an event)\n", events, batch.size(),
              events ? static_cast<double>(list.size()) / events : 0.0);
  return 0;
}
