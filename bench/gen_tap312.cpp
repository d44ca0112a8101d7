// Writes a TAP transfer batch of N call events for the benchmarks: about
// half MOC, a quarter MTC, a fifth GPRS, the rest supplementary-service and
// messaging events, each with the components real files carry. It is built
// once per release from that release's module set (QV_GEN_RELEASE_VERSION
// names its release number): a release whose module has no messaging event
// has supplementary-service events in their place.
//
//   qv_bench_gen_tap312 <events> <output file> [--edge-values]
//   qv_bench_gen_tap311 <events> <output file> [--edge-values]
//
// With --edge-values the events also carry the values a decoder gets wrong
// most easily: octet strings holding 0x00 and 0xFF (call references, CAMEL
// service data, bit rates), odd numbers of BCD digits (filler "F"), address
// digits of session parties, texts with control octets, octets that are no
// UTF-8, carriage returns, white space only, markup characters, and texts of
// a few hundred characters; every sixth event of the messaging slot becomes a
// mobile session. The benchmark files are made without it.
#include <AccountingInfo.h>
#include <AuditControlInfo.h>
#include <BatchControlInfo.h>
#include <CallEventDetail.h>
#include <MessageDescriptionInfoList.h>
#include <NetworkInfo.h>
#include <asn_application.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen_support.hpp"

#ifndef QV_GEN_RELEASE_VERSION
// Must stay a quoted string: main puts it between two XML literals and relies on adjacent literals
// being joined, so a bare number given on the compiler's command line would not build.
#define QV_GEN_RELEASE_VERSION "12"
#endif

namespace {

// The release's module set has the messaging event (and the mobile session).
constexpr bool kHasMessaging =
#if __has_include(<MessagingEvent.h>)
    true;
#else
    // Decided by whether the header is on the include path, not by QV_GEN_RELEASE_VERSION, so the
    // build must set both for the same release. The constant is used in eventXer to choose what
    // fills the last slot.
    false;
#endif

// The XER builder and the DER and TLV writers of every generator.
using namespace qv::bench;

// Set once in main before the first event is built and only read afterwards. The builders consult
// it directly, so it is not passed down through their parameters.
bool gEdgeValues = false;

// Fixes the month for the whole batch. The qualified name is needed because this one-argument
// function hides the library function of the same name inside this namespace.
std::string stampOf(long i) { return qv::bench::stampOf(i, "200807"); }

std::string dateTime(const char* name, long i) { return qv::bench::dateTime(name, stampOf(i), 0); }

// ---- the edge values (--edge-values) ----------------------------------------

// Picks the i-th of a list, round.
template <size_t N>
const std::string& pick(const std::string (&list)[N], long i) {
  // Wraps round at the end of the list: with the seven entries of kOctets, i = 9 gives entry 2.
  // The result is a reference into the list, so a caller whose list is local must copy it before
  // returning.
  return list[static_cast<size_t>(i) % N];
}

// Octet strings that hold no characters.
const std::string kOctets[] = {
    std::string("\x07\x68\x00\xEC", 4),
    std::string("\x00\xF2\xA1\x57\x9B\x00", 6),
    "\xFF",
    std::string("\x00", 1),
    "\x12\x34\x56\x78\x9A\xBC\xDE\xF0",
    "",
    "\x80\x7F",
};

// Each pass adds 44 characters until at least 300 are reached, so the length varies slightly with
// the number in front. For i = 11 the start "note 11:" has 8 characters and seven passes make 316.
std::string longText(long i) {
  std::string out = "note " + std::to_string(i) + ":";
  while (out.size() < 300) out += " the quick brown fox jumps over the lazy dog";
  return out;
}

// Texts, most of which the XML cannot carry as characters.
std::string edgeText(long i) {
  // Built anew on each call because the last entry depends on i. Entries with a zero octet need
  // the explicit length, since construction from a plain literal would stop at that octet.
  const std::string texts[] = {
      std::string("ctl\x01\x1F end"),
      std::string("nul\x00inside", 11),
      "latin \xE9t\xE9",
      "utf8 Z\xC3\xBCrich \xE2\x82\xAC",
      "cr\r\nlf",
      "   ",
      " lead and trail ",
      "a&b<c>d\"e'f",
      "tab\there",
      "\xEF\xBF\xBE no character",
      "\xED\xA0\x80 surrogate",
      longText(i),
  };
  // The return by value copies the chosen text before the local array is destroyed. There are
  // twelve entries, so the long text comes up when i % 12 is 11.
  return pick(texts, i);
}

// A digit string of an odd length when i is odd.
std::string someDigits(const char* lead, long i, unsigned long long seed) {
  // Asks for seven digits when i is odd and eight when it is even, so whether the total is odd
  // also depends on the length of the lead. With "4930" and i = 21 the total is 4 + 7 = 11 digits.
  // The product is unsigned, so a large i wraps without undefined behaviour.
  return lead + digits(i * seed, i % 2 ? 7 : 8);
}

std::string edgeNetworkLocation(long i) {
  // An empty string lets location() insert the result unconditionally, and without the flag the
  // event is the same as if this element did not exist. The other two edge helpers that test the
  // flag work the same way.
  if (!gEdgeValues) return "";
  return "<callReference>" + hex(pick(kOctets, i)) + "</callReference>";
}

std::string edgeBasicService(long i) {
  if (!gEdgeValues) return "";
  // The offsets 2 and 3, with 0 for the call reference and 1 for the CAMEL data, make the octet
  // strings within one event come from different entries. For i = 5 they are entries 5, 6, 0 and
  // 1.
  return "<guaranteedBitRate>" + hex(pick(kOctets, i + 2)) +
         "</guaranteedBitRate><maximumBitRate>" + hex(pick(kOctets, i + 3)) + "</maximumBitRate>";
}

// Called from the mobile originated branch alone, which places the result after the basic service
// list.
std::string edgeMocItems(long i) {
  if (!gEdgeValues) return "";
  // The CAMEL data is an octet string from the list followed by 40 - i % 30 fill octets. That is
  // between 11 and 40, so the count cannot fall below zero and the value is not empty even when
  // the entry picked is. The two operator texts are five places apart in a list of twelve, so they
  // differ within an event.
  return "<camelServiceUsed><camelServiceKey>" + std::to_string(i % 1000) +
         "</camelServiceKey><threeGcamelDestination><camelDestinationNumber>" +
         bcdOctets(someDigits("49", i, 77)) +
         "</camelDestinationNumber></threeGcamelDestination>"
         "<cseInformation>" +
         hex(pick(kOctets, i + 1) + std::string(40 - i % 30, '\xFF')) +
         "</cseInformation></camelServiceUsed><operatorSpecInformation>"
         "<OperatorSpecInformation>" +
         hex(edgeText(i)) +
         "</OperatorSpecInformation>"
         "<OperatorSpecInformation>" +
         hex(edgeText(i + 5)) +
         "</OperatorSpecInformation>"
         "</operatorSpecInformation>";
}

std::string mobileSession(long i) {
  // eventXer calls this for i = 39, 159, 279 and so on, so i is odd here and someDigits asks for
  // seven digits. The IMSI uses the same formula as subscriber(), while the MSISDN has its own
  // lead and multiplier.
  return "<mobileSession><mobileSessionService>1</mobileSessionService><chargedParty><imsi>" +
         bcdOctets("26201" + digits(i * 7919ULL, 10)) + "</imsi><msisdn>" +
         bcdOctets(someDigits("4917", i, 13)) + "</msisdn></chargedParty><eventReference>" +
         hex("sess" + std::to_string(i)) +
         "</eventReference><recEntityCodeList><RecEntityCode>1</RecEntityCode></"
         "recEntityCodeList>" +
         dateTime("serviceStartTimestamp", i) + "<totalCallEventDuration>" +
         std::to_string(i % 300) +
         "</totalCallEventDuration><nonChargedParty>"
         "<nonChargedPartyNumber>" +
         bcdOctets(i % 2 ? "31664579445" : "3166457944") +
         "</nonChargedPartyNumber><nonChargedPublicUserId>" +
         hex("sip:b" + std::to_string(i) + "@example.org") +
         "</nonChargedPublicUserId></nonChargedParty><requestedDestination>"
         "<requestedNumber>" +
         bcdOctets(someDigits("3", i, 5)) +
         "</requestedNumber>"
         "</requestedDestination><sessionChargeInfoList><SessionChargeInformation><chargedItem>" +
         hex("D") +
         "</chargedItem><exchangeRateCode>1</exchangeRateCode><callTypeGroup>"
         "<callTypeLevel1>1</callTypeLevel1><callTypeLevel2>0</callTypeLevel2><callTypeLevel3>0"
         "</callTypeLevel3></callTypeGroup><chargeDetailList><ChargeDetail><chargeType>" +
         hex("00") + "</chargeType><charge>" + std::to_string(i % 100) + "</charge>" +
         dateTime("chargeDetailTimeStamp", i) +
         "</ChargeDetail></chargeDetailList>"
         "</SessionChargeInformation></sessionChargeInfoList><operatorSpecInformation>"
         "<OperatorSpecInformation>" +
         hex(edgeText(i + 3)) +
         "</OperatorSpecInformation>"
         "</operatorSpecInformation></mobileSession>";
}

std::string subscriber(long i) {
  // Both numbers are computed from the event number, so a run with the same count repeats the same
  // subscribers, with no random source involved. The IMSI has 5 + 10 = 15 digits, an odd count
  // even without the edge values, and the MSISDN has 5 + 7 = 12.
  return "<chargeableSubscriber><simChargeableSubscriber><imsi>" +
         bcdOctets("26201" + digits(i * 7919ULL, 10)) + "</imsi><msisdn>" +
         bcdOctets("49171" + digits(i * 104729ULL, 7)) +
         "</msisdn></simChargeableSubscriber>"
         "</chargeableSubscriber>";
}

std::string location(long i) {
  // The entity code 1 must match the one that main declares in NetworkInfo. Areas run from 1000 to
  // 1049 and cells from 20000 to 20976; as 50 and 977 share no factor, a pair of them recurs only
  // after 48,850 events.
  return "<locationInformation><networkLocation><recEntityCode>1</recEntityCode>" +
         edgeNetworkLocation(i) + "<locationArea>" + std::to_string(1000 + i % 50) +
         "</locationArea><cellId>" + std::to_string(20000 + i % 977) +
         "</cellId></networkLocation></locationInformation>";
}

std::string charge(long i, const char* level1) {
  // Exchange rate code 1 and tax code 1 refer to the entries main writes into AccountingInfo, so
  // changing them here means changing them there. The amounts are only spread by i, and the tax is
  // not calculated from the charge: i = 250 gives charge 350, units 310 and tax value 69.
  return std::string("<ChargeInformation><chargedItem>") + hex("D") +
         "</chargedItem><exchangeRateCode>1</exchangeRateCode><callTypeGroup><callTypeLevel1>" +
         level1 +
         "</callTypeLevel1><callTypeLevel2>0</callTypeLevel2><callTypeLevel3>0"
         "</callTypeLevel3></callTypeGroup><chargeDetailList><ChargeDetail><chargeType>" +
         hex("00") + "</chargeType><charge>" + std::to_string(100 + i % 900) +
         "</charge><chargeableUnits>" + std::to_string(60 + i % 300) +
         "</chargeableUnits><chargedUnits>" + std::to_string(60 + i % 300) + "</chargedUnits>" +
         dateTime("chargeDetailTimeStamp", i) +
         "</ChargeDetail></chargeDetailList><taxInformation><TaxInformation><taxCode>1</taxCode>"
         "<taxValue>" +
         std::to_string(19 + i % 100) +
         "</taxValue></TaxInformation></taxInformation></ChargeInformation>";
}

std::string service(long i, const char* tele) {
  // The bit rates, when present, go inside basicService after the service code. The charge is
  // built for the same i, so its time stamp agrees with that of the enclosing call.
  return std::string(
             "<basicServiceUsedList><BasicServiceUsed><basicService><serviceCode>"
             "<teleServiceCode>") +
         hex(tele) + "</teleServiceCode></serviceCode>" + edgeBasicService(i) +
         "</basicService><chargeInformationList>" + charge(i, "1") +
         "</chargeInformationList></BasicServiceUsed></basicServiceUsedList>";
}

std::string imei(long i) {
  // 2 + 14 = 16 digits, an even count that fills whole octets without a filler.
  return "<equipmentIdentifier><imei>" + bcdOctets("35" + digits(i * 31ULL, 14)) +
         "</imei></equipmentIdentifier>";
}

std::string eventXer(long i) {
  // The type depends on the position alone, so the mix holds for every twenty consecutive events
  // and is the same on each run. Small batches lack the rare types: the first messaging slot is
  // event 39, so at least 40 events are needed to reach it.
  int slot = static_cast<int>(i % 20);
  std::string body;
  if (slot < 10) {
    // Both forms of the called number use the multiplier 613, so for even i the flag leaves this
    // number unchanged; for odd i it becomes one digit shorter.
    body = "<mobileOriginatedCall><basicCallInformation>" + subscriber(i) +
           "<destination><calledNumber>" +
           bcdOctets(gEdgeValues ? someDigits("4930", i, 613) : "4930" + digits(i * 613ULL, 8)) +
           "</calledNumber></destination>" + dateTime("callEventStartTimeStamp", i) +
           "<totalCallEventDuration>" + std::to_string(i % 600) +
           "</totalCallEventDuration></basicCallInformation>" + location(i) + imei(i) +
           service(i, "11") + edgeMocItems(i) + "</mobileOriginatedCall>";
  } else if (slot < 15) {
    // Here the flag affects only what location() and service() add; the calling number keeps its
    // eight generated digits.
    body = "<mobileTerminatedCall><basicCallInformation>" + subscriber(i) +
           "<callOriginator><callingNumber>" + bcdOctets("4989" + digits(i * 331ULL, 8)) +
           "</callingNumber></callOriginator>" + dateTime("callEventStartTimeStamp", i) +
           "<totalCallEventDuration>" + std::to_string(i % 900) +
           "</totalCallEventDuration></basicCallInformation>" + location(i) + imei(i) +
           service(i, "11") + "</mobileTerminatedCall>";
  } else if (slot < 19) {
    // The location is written out here because GPRS uses other element names and a list of entity
    // codes. None of the helpers used in this branch reads the flag, so GPRS events are identical
    // with and without edge values. The charging id is 100000 + i and thus unique within the
    // batch.
    body = "<gprsCall><gprsBasicCallInformation><gprsChargeableSubscriber>" + subscriber(i) +
           "<pdpAddress>" + hex("10.1." + std::to_string(i % 256) + ".7") +
           "</pdpAddress></gprsChargeableSubscriber><gprsDestination><accessPointNameNI>" +
           hex("internet") + "</accessPointNameNI><accessPointNameOI>" + hex("mnc001.mcc262.gprs") +
           "</accessPointNameOI></gprsDestination>" + dateTime("callEventStartTimeStamp", i) +
           "<totalCallEventDuration>" + std::to_string(i % 3600) +
           "</totalCallEventDuration><chargingId>" + std::to_string(100000 + i) +
           "</chargingId></gprsBasicCallInformation>"
           "<gprsLocationInformation><gprsNetworkLocation><recEntity><RecEntityCode>1"
           "</RecEntityCode></recEntity><locationArea>1001</locationArea><cellId>" +
           std::to_string(i % 977) + "</cellId></gprsNetworkLocation></gprsLocationInformation>" +
           imei(i) + "<gprsServiceUsed><dataVolumeIncoming>" + std::to_string(1000 + i % 50000) +
           "</dataVolumeIncoming><dataVolumeOutgoing>" + std::to_string(500 + i % 9000) +
           "</dataVolumeOutgoing><chargeInformationList>" + charge(i, "2") +
           "</chargeInformationList></gprsServiceUsed></gprsCall>";
  } else if (i % 40 == 19 || !kHasMessaging) {
    // Takes every second event of the last slot (19, 59, 99), or all of them when the module set
    // has no messaging event. That test comes first, so neither branch below is reached for such a
    // release.
    body = "<supplServiceEvent>" + subscriber(i) + location(i) + imei(i) +
           "<supplServiceUsed><supplServiceCode>" + hex("21") +
           "</supplServiceCode><supplServiceActionCode>1</supplServiceActionCode>" +
           dateTime("chargingTimeStamp", i) + "</supplServiceUsed></supplServiceEvent>";
  } else if (gEdgeValues && i % 120 == 39) {
    // Of the events left at this point (39, 79, 119, 159), every third one becomes a session: 39
    // and 159 do, while 79 and 119 stay messaging events.
    body = mobileSession(i);
  } else {
    body = "<messagingEvent><messagingEventService>1</messagingEventService><eventReference>" +
           hex("ref" + std::to_string(i)) +
           "</eventReference><recEntityCodeList>"
           "<RecEntityCode>1</RecEntityCode></recEntityCodeList>" +
           dateTime("serviceStartTimestamp", i) +
           "<exchangeRateCode>1</exchangeRateCode>"
           "<callTypeGroup><callTypeLevel1>1</callTypeLevel1><callTypeLevel2>0</callTypeLevel2>"
           "<callTypeLevel3>0</callTypeLevel3></callTypeGroup><charge>" +
           std::to_string(i % 100) + "</charge></messagingEvent>";
  }
  // The outer element has to match the type main passes to derOf with this text,
  // asn_DEF_CallEventDetail.
  return "<CallEventDetail>" + body + "</CallEventDetail>";
}

std::string longStamp(const char* name, const std::string& stamp) {
  // Writes the UTC offset out in full, so the header and audit stamps do not depend on the offset
  // table in NetworkInfo. The first literal is made a std::string because two character pointers
  // cannot be added.
  return std::string("<") + name + "><localTimeStamp>" + hex(stamp) +
         "</localTimeStamp><utcTimeOffset>" + hex("+0200") + "</utcTimeOffset></" + name + ">";
}

}  // namespace

int main(int argc, char** argv) {
  // The flag counts only as the third and last argument. Any other text there leaves gEdgeValues
  // false, and the check below then ends with the usage message instead of ignoring it.
  gEdgeValues = argc == 4 && std::strcmp(argv[3], "--edge-values") == 0;
  if (argc != 3 && !gEdgeValues) {
    std::fprintf(stderr, "usage: %s <events> <output file> [--edge-values]\n", argv[0]);
    return 2;
  }
  // Text that is no number yields 0, which produces a batch with an empty event list.
  long events = std::atol(argv[1]);
  // The parts are encoded one by one and concatenated in the order they take in the batch. The
  // codes defined here (tax 1, exchange rate 1, entity 1) are the ones the events refer to.
  std::string header =
      derOf(&asn_DEF_BatchControlInfo,
            "<BatchControlInfo><sender>" + hex("DEUD1") + "</sender><recipient>" + hex("FRAF1") +
                "</recipient><fileSequenceNumber>" + hex("00001") + "</fileSequenceNumber>" +
                longStamp("fileCreationTimeStamp", "20080705010000") +
                longStamp("transferCutOffTimeStamp", "20080705000000") +
                longStamp("fileAvailableTimeStamp", "20080705010000") +
                "<specificationVersionNumber>3</specificationVersionNumber>"
                "<releaseVersionNumber>" QV_GEN_RELEASE_VERSION
                "</releaseVersionNumber>"
                "</BatchControlInfo>") +
      derOf(&asn_DEF_AccountingInfo,
            "<AccountingInfo><taxation><Taxation><taxCode>1</taxCode><taxType>" + hex("01") +
                "</taxType><taxRate>" + hex("1900000") +
                "</taxRate></Taxation></taxation>"
                "<localCurrency>" +
                hex("EUR") + "</localCurrency><tapCurrency>" + hex("SDR") +
                "</tapCurrency><currencyConversionInfo><CurrencyConversion><exchangeRateCode>1"
                "</exchangeRateCode><numberOfDecimalPlaces>5</numberOfDecimalPlaces>"
                "<exchangeRate>112345</exchangeRate></CurrencyConversion></currencyConversionInfo>"
                "<tapDecimalPlaces>3</tapDecimalPlaces></AccountingInfo>") +
      derOf(&asn_DEF_NetworkInfo,
            "<NetworkInfo><utcTimeOffsetInfo><UtcTimeOffsetInfo><utcTimeOffsetCode>0"
            "</utcTimeOffsetCode><utcTimeOffset>" +
                hex("+0200") +
                "</utcTimeOffset>"
                "</UtcTimeOffsetInfo></utcTimeOffsetInfo><recEntityInfo><RecEntityInformation>"
                "<recEntityCode>1</recEntityCode><recEntityType>1</recEntityType><recEntityId>" +
                hex("4917201234") +
                "</recEntityId></RecEntityInformation></recEntityInfo>"
                "</NetworkInfo>");
  if (gEdgeValues) {
    std::string descriptions;
    // Codes 1 to 12 cover all twelve edge texts: 1 to 11 pick the entries of that number, and 12
    // wraps round to entry 0. If the list in edgeText grows, this bound must grow with it.
    for (long code = 1; code <= 12; ++code)
      descriptions += "<MessageDescriptionInformation><messageDescriptionCode>" +
                      std::to_string(code) + "</messageDescriptionCode><messageDescription>" +
                      hex(edgeText(code)) + "</messageDescription></MessageDescriptionInformation>";
    // Must be appended before the batch is assembled, so that it stands after NetworkInfo and
    // ahead of the event list.
    header +=
        derOf(&asn_DEF_MessageDescriptionInfoList,
              "<MessageDescriptionInfoList>" + descriptions + "</MessageDescriptionInfoList>");
  }
  std::string list;
  // The whole encoded list is kept in memory, because its length is written in front of its
  // content and is known only once the last event is encoded. Memory use therefore grows with the
  // number of events.
  for (long i = 0; i < events; ++i) list += derOf(&asn_DEF_CallEventDetail, eventXer(i));
  // The stamps come from the first and last event numbers, through the same stampOf the events
  // use. With no events, both fall back to number 0 instead of passing -1. Only the stamps and the
  // count follow the events; the totals are constants.
  std::string audit =
      derOf(&asn_DEF_AuditControlInfo,
            "<AuditControlInfo>" + longStamp("earliestCallTimeStamp", stampOf(0)) +
                longStamp("latestCallTimeStamp", stampOf(events > 0 ? events - 1 : 0)) +
                "<totalCharge>0</totalCharge><totalTaxValue>0</totalTaxValue><totalDiscountValue>0"
                "</totalDiscountValue><callEventDetailsCount>" +
                std::to_string(events) + "</callEventDetailsCount></AuditControlInfo>");
  // [APPLICATION 3] the call-event list, [APPLICATION 1] the transfer batch.
  std::string batch = tlv("\x61", header + tlv("\x63", list) + audit);
  // Exit status 1 means the file could not be written, as distinct from 2 for wrong arguments.
  if (!qv::bench::writeFile(argv[2], batch)) return 1;
  // The average covers the event list alone, without header and audit, so it is lower than total
  // bytes divided by events. The test for zero avoids a division by zero in an empty batch.
  std::printf("%ld events, %zu bytes (%.0f bytes an event)\n", events, batch.size(),
              events ? static_cast<double>(list.size()) / events : 0.0);
  return 0;
}
