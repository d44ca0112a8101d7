// Writes an NRTRDE 2.1 file of N call events for the tests and benchmarks:
// the events cycle through eight forms that cover every event kind and every
// item of the module (the extension items included): MOC, MTC and GPRS with
// all their items, with a bearer service and the extension items, and with
// their mandatory items only. The values pass the NRTRDE value rules for the
// file name NRDEUD1FRAF10000001.
//
//   qv_bench_gen_nrtrde21 <events> <output file> [xer]
// With "xer" the file is written as the XER text of the whole `Nrtrde`
// (which the module set's converter turns into the same DER).
#include <CallEvent.h>
#include <Nrtrde.h>
#include <asn_application.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen_support.hpp"

namespace {

// The XER builder and the DER and TLV writers of every generator.
using namespace qv::bench;

std::string stampOf(long i) { return qv::bench::stampOf(i, "202301"); }

std::string imsi(long i) { return bcd("imsi", "26201" + digits(i * 7919ULL, 10)); }
std::string imei(long i) { return bcd("imei", "35" + digits(i * 31ULL, 13)); }

// The items every kind starts with, up to the cause for termination.
std::string common(long i, bool withImei, long duration) {
  return imsi(i) + (withImei ? imei(i) : std::string()) +
         text("callEventStartTimeStamp", stampOf(i)) + text("utcTimeOffset", "+0100") +
         num("callEventDuration", duration) + num("causeForTermination", i % 2 ? 16 : 0);
}

std::string serviceCode(bool bearer, const char* code) {
  return el("serviceCode", text(bearer ? "bearerServiceCode" : "teleServiceCode", code));
}

std::string extensions(long i) {
  return text("servingNetwork", "DEUD1") + bcd("msisdn", "49171" + digits(i * 104729ULL, 7)) +
         num("locationArea", 1000 + i % 50) + num("cellId", 20000 + i % 977);
}

std::string moc(long i, int form) {
  std::string body = common(i, form != 6, i % 600);
  if (form == 0) {
    body += serviceCode(false, "11") + text("supplementaryServiceCode", "2A") +
            text("dialledDigits", "+49*30#" + digits(i * 613ULL, 6)) +
            text("connectedNumber", "4930" + digits(i * 613ULL, 8)) +
            text("thirdPartyNumber", "4989" + digits(i * 17ULL, 6)) + text("recEntityId", "MSC01") +
            num("callReference", 500000 + i) + num("chargeAmount", 100 + i % 900);
  } else if (form == 1) {
    body += serviceCode(true, "30") + text("dialledDigits", "0049" + digits(i * 7ULL, 9)) +
            text("recEntityId", "MSC02") + num("chargeAmount", i % 100) + extensions(i);
  } else {
    body += serviceCode(false, "11") + text("connectedNumber", "4930" + digits(i, 8)) +
            text("recEntityId", "MSC01");
  }
  return el("moc", body);
}

std::string mtc(long i, int form) {
  std::string body = common(i, true, i % 900);
  if (form == 2) {
    body += serviceCode(false, "21") + text("callingNumber", "4989" + digits(i * 331ULL, 8)) +
            text("recEntityId", "MSC01") + num("callReference", 700000 + i) +
            num("chargeAmount", 50 + i % 300);
  } else {
    body += serviceCode(true, "A0") + text("recEntityId", "MSC03") + extensions(i);
  }
  return el("mtc", body);
}

std::string gprs(long i, int form) {
  std::string body = common(i, form != 7, i % 3600) + text("accessPointNameNI", "internet");
  if (form == 4) body += text("accessPointNameOI", "mnc001.mcc262.gprs");
  body += num("dataVolumeIncoming", 1000 + i % 50000) + num("dataVolumeOutgoing", 500 + i % 9000) +
          text("sgsnAddress", "10.1." + std::to_string(i % 256) + ".7") +
          text("ggsnAddress", "10.2.0.1") + num("chargingId", 100000 + i);
  if (form != 7) body += num("chargeAmount", i % 1000);
  if (form == 5) body += extensions(i);
  return el("gprs", body);
}

// Event i in one of the eight forms.
std::string eventXer(long i) {
  const int form = static_cast<int>(i % 8);
  switch (form) {
    case 0:
    case 1:
    case 6:
      return moc(i, form);
    case 2:
    case 3:
      return mtc(i, form);
    default:
      return gprs(i, form);
  }
}

std::string headerXer() {
  return num("specificationVersionNumber", 2) + num("releaseVersionNumber", 1) +
         text("sender", "DEUD1") + text("recipient", "FRAF1") + text("sequenceNumber", "0000001") +
         text("fileAvailableTimeStamp", "20230105010000") + text("utcTimeOffset", "+0100");
}

std::string countXer(long events) { return num("callEventsCount", events); }

// The file as DER: the header and the count encoded once, each event on its
// own, put together as the TLVs of `Nrtrde` ([APPLICATION 1]) and of its
// call-event list ([APPLICATION 2]).
std::string fileDer(long events) {
  const std::string header = contentOf(derOf(&asn_DEF_Nrtrde, el("Nrtrde", headerXer())));
  const std::string count = contentOf(derOf(&asn_DEF_Nrtrde, el("Nrtrde", countXer(events))));
  std::string list;
  for (long i = 0; i < events; ++i) list += derOf(&asn_DEF_CallEvent, el("CallEvent", eventXer(i)));
  return tlv("\x61", header + tlv("\x62", list) + count);
}

std::string fileXer(long events) {
  std::string list;
  for (long i = 0; i < events; ++i) list += eventXer(i);
  return el("Nrtrde", headerXer() + el("callEvents", list) + countXer(events)) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "xer") != 0)) {
    std::fprintf(stderr, "usage: %s <events> <output file> [xer]\n", argv[0]);
    return 2;
  }
  const long events = std::atol(argv[1]);
  const bool xer = argc == 4;
  const std::string bytes = xer ? fileXer(events) : fileDer(events);
  if (!qv::bench::writeFile(argv[2], bytes)) return 1;
  std::printf("%ld events, %zu bytes\n", events, bytes.size());
  return 0;
}
