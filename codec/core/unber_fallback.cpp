/*
 * Tries to dump a file the ASN.1 decoder rejected with the external unber program, and tells the
 * user how far that got. runUnberFallback writes a batch file, runs it through an interpreter, has
 * formatUnber read the dump and then ends the run with an error, so no decoded XML comes of this
 * path. formatUnber streams the dump line by line, each piece going to the shape check and to
 * getLineDetails, which looks its tag up in the global BERDEF. That table has to be filled before
 * the first lookup, and formatUnber does so itself.
 */
#include "codec/core/unber_fallback.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "codec/core/input_limits.hpp"
#include "codec/core/utils.hpp"
#include "platform/path.hpp"
#include "platform/process.hpp"
#include "platform/regularfile.hpp"
#include "platform/text.hpp"

namespace qv::codec {

// Indexed by APPLICATION tag number. Entry 0 stands for every number outside the table, so a
// lookup has an entry to refer to whatever the dump says.
std::array<BerDefEntry, kBerDefSize> BERDEF;

namespace {

// The APPLICATION tags of the TAP modules that carry a name in the decoded XML.
const std::pair<int, const char*> kBerNames[] = {
    {1, "transferBatch"},
    {2, "notification"},
    {3, "callEventDetails"},
    {4, "batchControlInfo"},
    {5, "accountingInfo"},
    {6, "networkInfo"},
    {8, "messageDescriptionInfo"},
    {9, "mobileOriginatedCall"},
    {10, "mobileTerminatedCall"},
    {11, "supplServiceEvent"},
    {12, "serviceCentreUsage"},
    {13, "valueAddedService"},
    {14, "gprsCall"},
    {15, "auditControlInfo"},
    {16, "localTimeStamp"},
    {17, "contentTransaction"},
    {27, "connectedNumber"},
    {36, "basicService"},
    {37, "basicServiceCodeList"},
    {38, "basicServiceUsedList"},
    {39, "BasicServiceUsed"},
    {40, "bearerServiceCode"},
    {41, "callOriginator"},
    {42, "calledPlace"},
    {43, "callEventDetailsCount"},
    {44, "callEventStartTimeStamp"},
    {45, "callReference"},
    {46, "calledRegion"},
    {55, "camelServiceKey"},
    {56, "camelServiceLevel"},
    {57, "camelServiceUsed"},
    {58, "causeForTerm"},
    {59, "cellId"},
    {62, "charge"},
    {63, "ChargeDetail"},
    {64, "chargeDetailList"},
    {65, "chargeableUnits"},
    {66, "chargedItem"},
    {67, "chargedPartyStatus"},
    {68, "chargedUnits"},
    {69, "ChargeInformation"},
    {70, "chargeInformationList"},
    {71, "chargeType"},
    {72, "chargingId"},
    {73, "chargingPoint"},
    {74, "chargingTimeStamp"},
    {75, "clirIndicator"},
    {76, "completionTimeStamp"},
    {79, "cseInformation"},
    {80, "currencyConversionInfo"},
    {87, "defaultCallHandling"},
    {88, "depositTimeStamp"},
    {89, "destination"},
    {90, "destinationNetwork"},
    {91, "discountCode"},
    {92, "discountRate"},
    {94, "Discounting"},
    {95, "discounting"},
    {96, "discountInformation"},
    {98, "distanceChargeBandCode"},
    {101, "earliestCallTimeStamp"},
    {103, "esn"},
    {104, "exchangeRate"},
    {105, "exchangeRateCode"},
    {106, "CurrencyConversion"},
    {107, "fileAvailableTimeStamp"},
    {108, "fileCreationTimeStamp"},
    {109, "fileSequenceNumber"},
    {110, "fileTypeIndicator"},
    {111, "fnur"},
    {112, "fraudMonitorIndicator"},
    {113, "geographicalLocation"},
    {114, "gprsBasicCallInformation"},
    {115, "gprsChargeableSubscriber"},
    {116, "gprsDestination"},
    {117, "gprsLocationInformation"},
    {118, "gprsNetworkLocation"},
    {121, "gprsServiceUsed"},
    {122, "homeBid"},
    {123, "homeLocationInformation"},
    {128, "imei"},
    {129, "imsi"},
    {133, "latestCallTimeStamp"},
    {135, "localCurrency"},
    {136, "locationArea"},
    {138, "locationInformation"},
    {141, "messageDescriptionCode"},
    {142, "messageDescription"},
    {143, "MessageDescriptionInformation"},
    {144, "messageStatus"},
    {145, "messageType"},
    {146, "min"},
    {147, "basicCallInformation"},
    {152, "msisdn"},
    {153, "basicCallInformation"},
    {156, "networkLocation"},
    {157, "networkType"},
    {159, "numberOfDecimalPlaces"},
    {162, "operatorSpecInformation"},
    {163, "OperatorSpecInformation"},
    {164, "originatingNetwork"},
    {165, "PacketDataProtocolAddress"},
    {166, "partialTypeIndicator"},
    {167, "pdpAddress"},
    {169, "PlmnId"},
    {170, "priorityCode"},
    {181, "rapFileSequenceNumber"},
    {182, "recipient"},
    {183, "RecEntityInformation"},
    {184, "recEntityCode"},
    {185, "recEntity"},
    {186, "recEntityType"},
    {188, "recEntityInfo"},
    {189, "releaseVersionNumber"},
    {191, "basicInformation"},
    {192, "scuChargeType"},
    {193, "scuTimeStamps"},
    {195, "servingNetwork"},
    {196, "sender"},
    {198, "servingBid"},
    {199, "simChargeableSubscriber"},
    {200, "simToolkitIndicator"},
    {201, "specificationVersionNumber"},
    {204, "ssParameters"},
    {206, "supplServiceUsed"},
    {208, "supplServiceActionCode"},
    {209, "supplServiceCode"},
    {210, "tapCurrency"},
    {211, "taxation"},
    {212, "taxCode"},
    {213, "TaxInformation"},
    {214, "taxInformation"},
    {215, "taxRate"},
    {216, "Taxation"},
    {217, "taxType"},
    {218, "teleServiceCode"},
    {219, "thirdPartyInformation"},
    {223, "totalCallEventDuration"},
    {225, "totalDiscountValue"},
    {226, "totalTaxValue"},
    {227, "transferCutOffTimeStamp"},
    {228, "transparencyIndicator"},
    {231, "utcTimeOffset"},
    {232, "utcTimeOffsetCode"},
    {233, "UtcTimeOffsetInfo"},
    {234, "utcTimeOffsetInfo"},
    {236, "valueAddedServiceUsed"},
    {237, "vasCode"},
    {244, "tapDecimalPlaces"},
    {245, "networkInitPDPContext"},
    {250, "dataVolumeIncoming"},
    {251, "dataVolumeOutgoing"},
    {253, "mdn"},
    {254, "minChargeableSubscriber"},
    {255, "callTypeLevel2"},
    {256, "callTypeLevel3"},
    {258, "callTypeGroup"},
    {259, "callTypeLevel1"},
    {260, "pDPContextStartTimestamp"},
    {261, "accessPointNameNI"},
    {262, "accessPointNameOI"},
    {263, "valueAddedService"},
    {279, "dialledDigits"},
    {280, "userProtocolIndicator"},
    {281, "objectType"},
    {285, "contentServiceUsed"},
    {286, "gsmChargeableSubscriber"},
    {287, "chargedPartyIdentifier"},
    {288, "homeIdentifier"},
    {289, "locationIdentifier"},
    {290, "equipmentId"},
    {291, "contentProviderIdType"},
    {292, "contentProviderIdentifier"},
    {293, "ispIdType"},
    {294, "ispIdentifier"},
    {295, "networkIdentifier"},
    {297, "locationService"},
    {298, "trackingCustomerInformation"},
    {299, "trackingCustomerIdList"},
    {300, "orderPlacedTimeStamp"},
    {301, "requestedDeliveryTimeStamp"},
    {302, "actualDeliveryTimeStamp"},
    {303, "transactionStatus"},
    {304, "contentTransactionBasicInfo"},
    {305, "chargedPartyIdType"},
    {309, "ChargedPartyIdentification"},
    {310, "chargedPartyIdList"},
    {311, "homeIdType"},
    {313, "ChargedPartyHomeIdentification"},
    {314, "chargedPartyHomeIdList"},
    {315, "locationIdType"},
    {320, "ChargedPartyLocation"},
    {321, "chargedPartyLocationList"},
    {322, "equipmentIdType"},
    {323, "chargedPartyEquipment"},
    {324, "chargedPartyInformation"},
    {327, "ContentProvider"},
    {328, "contentProviderIdList"},
    {329, "InternetServiceProvider"},
    {330, "internetServiceProviderIdList"},
    {331, "networkIdType"},
    {332, "Network"},
    {333, "networkList"},
    {334, "contentProviderName"},
    {335, "servingPartiesInformation"},
    {336, "contentTransactionCode"},
    {337, "contentTransactionType"},
    {338, "transactionDescriptionSupp"},
    {339, "transactionDetailDescription"},
    {340, "transactionShortDescription"},
    {341, "transactionIdentifier"},
    {342, "transactionAuthCode"},
    {343, "totalDataVolume"},
    {344, "chargeRefundIndicator"},
    {345, "contentChargingPoint"},
    {346, "paidIndicator"},
    {347, "paymentMethod"},
    {348, "advisedChargeCurrency"},
    {349, "advisedCharge"},
    {350, "commission"},
    {351, "advisedChargeInformation"},
    {352, "ContentServiceUsed"},
    {353, "totalTaxRefund"},
    {354, "totalDiscountRefund"},
    {355, "totalChargeRefund"},
    {356, "totalAdvisedCharge"},
    {357, "totalAdvisedChargeRefund"},
    {358, "totalCommission"},
    {359, "totalCommissionRefund"},
    {360, "TotalAdvisedChargeValue"},
    {361, "totalAdvisedChargeValueList"},
    {362, "TrackingCustomerIdentification"},
    {363, "customerIdType"},
    {364, "customerIdentifier"},
    {365, "trackingCustomerHomeIdList"},
    {366, "TrackingCustomerHomeId"},
    {367, "trackedCustomerInformation"},
    {368, "trackingCustomerLocList"},
    {369, "TrackingCustomerLocation"},
    {370, "trackedCustomerIdList"},
    {371, "trackingCustomerEquipment"},
    {372, "TrackedCustomerIdentification"},
    {373, "lCSSPInformation"},
    {374, "lCSSPIdentificationList"},
    {375, "LCSSPIdentification"},
    {376, "trackedCustomerHomeIdList"},
    {377, "TrackedCustomerHomeId"},
    {378, "iSPList"},
    {379, "trackedCustomerLocList"},
    {380, "TrackedCustomerLocation"},
    {381, "trackedCustomerEquipment"},
    {382, "locationServiceUsage"},
    {383, "lCSQosRequested"},
    {384, "lCSRequestTimestamp"},
    {385, "horizontalAccuracyRequested"},
    {386, "verticalAccuracyRequested"},
    {387, "responseTimeCategory"},
    {388, "trackingPeriod"},
    {389, "trackingFrequency"},
    {390, "lCSQosDelivered"},
    {391, "lCSTransactionStatus"},
    {392, "horizontalAccuracyDelivered"},
    {393, "verticalAccuracyDelivered"},
    {394, "responseTime"},
    {395, "positioningMethod"},
    {396, "ageOfLocation"},
    {397, "taxValue"},
    {398, "taxableAmount"},
    {400, "recEntityId"},
    {402, "nonChargedNumber"},
    {403, "thirdPartyNumber"},
    {404, "camelDestinationNumber"},
    {405, "callingNumber"},
    {407, "calledNumber"},
    {410, "chargeDetailTimeStamp"},
    {411, "fixedDiscountValue"},
    {412, "discount"},
    {413, "homeLocationDescription"},
    {414, "servingLocationDescription"},
    {415, "totalCharge"},
    {416, "totalTransactionDuration"},
    {417, "networkAccessIdentifier"},
    {418, "iMSSignallingContext"},
    {419, "sMSDestinationNumber"},
    {420, "guaranteedBitRate"},
    {421, "maximumBitRate"},
    {422, "camelInvocationFee"},
    {423, "discountableAmount"},
    {424, "hSCSDIndicator"},
    {425, "sMSOriginator"},
    {426, "serviceCode"},
    {427, "chargeableSubscriber"},
    {428, "discountApplied"},
    {429, "ImeiOrEsn"},
    {430, "ScuChargeableSubscriber"},
    {431, "threeGcamelDestination"},
    {432, "taxIndicator"},
    {433, "messagingEvent"},
    {434, "mobileSession"},
    {435, "eventReference"},
    {436, "chargedParty"},
    {439, "messagingEventService"},
    {440, "mobileSessionService"},
    {441, "NetworkElement"},
    {442, "NetworkElementList"},
    {443, "nonChargedParty"},
    {447, "serviceStartTimestamp"},
    {448, "sessionChargeInfoList"},
    {449, "SessionChargeInformation"},
};

// The constructed tags; every other filled entry is primitive.
const int kConstructedTags[] = {
    1,   2,   3,   4,   5,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  37,  38,
    39,  41,  63,  64,  69,  70,  74,  76,  80,  88,  89,  94,  95,  96,  101, 106, 107,
    108, 113, 114, 115, 116, 117, 118, 121, 123, 133, 138, 143, 147, 153, 156, 162, 183,
    185, 188, 191, 192, 193, 199, 206, 211, 213, 214, 216, 219, 227, 233, 234, 236, 254,
    258, 260, 285, 286, 297, 298, 299, 300, 301, 302, 304, 309, 310, 313, 314, 320, 321,
    323, 324, 327, 328, 329, 330, 332, 333, 335, 351, 352, 360, 361, 362, 365, 366, 367,
    368, 369, 370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 383, 384,
    390, 410, 426, 427, 428, 429, 430, 431, 433, 434, 436, 439, 442, 443, 447, 448, 449,
};

// Elements whose dumped value is a hexadecimal number to be written in decimal.
const std::string_view kHexNumberNames[] = {
    "totalCallEventDuration",
    "callEventDuration",
    "causeForTermination",
    "callReference",
    "locationArea",
    "cellId",
    "charge",
    "chargeableUnits",
    "chargedUnits",
    "taxValue",
    "taxableAmount",
    "camelServiceLevel",
    "camelServiceKey",
    "camelInvocationFee",
    "fnur",
    "transparencyIndicator",
    "userProtocolIndicator",
    "exchangeRate",
    "tapDecimalPlaces",
    "clirIndicator",
    "networkInitPDPContext",
    "iMSSignallingContext",
    "supplServiceActionCode",
    "messageType",
    "priorityCode",
    "messageStatus",
    "transactionStatus",
    "chargedPartyIdType",
    "locationIdType",
    "homeIdType",
    "equipmentIdType",
    "contentProviderIdType",
    "ispIdType",
    "networkIdType",
    "contentTransactionCode",
    "contentTransactionType",
    "objectType",
    "transactionDescriptionSupp",
    "chargeRefundIndicator",
    "contentChargingPoint",
    "paidIndicator",
    "paymentMethod",
    "commission",
    "discount",
    "discountCode",
    "discountRate",
    "taxCode",
    "exchangeRateCode",
    "numberOfDecimalPlaces",
    "utcTimeOffsetCode",
    "recEntityCode",
    "messageDescriptionCode",
    "lCSTransactionStatus",
    "horizontalAccuracyDelivered",
    "verticalAccuracyDelivered",
    "responseTime",
    "positioningMethod",
    "trackingPeriod",
    "trackingFrequency",
    "ageOfLocation",
    "responseTimeCategory",
    "verticalAccuracyRequested",
    "horizontalAccuracyRequested",
    "customerIdType",
    "totalAdvisedChargeRefund",
    "totalAdvisedCharge",
    "totalCommission",
    "totalCommissionRefund",
    "totalCharge",
    "totalChargeRefund",
    "totalTaxRefund",
    "totalTaxValue",
    "totalDiscountValue",
    "totalDiscountRefund",
    "callEventDetailsCount",
    "messagingEventService",
    "eventReference",
    "elementType",
    "elementId",
    "nonChargedPartyNumber",
    "nonChargedPublicUserId",
    "totalDataVolume",
    "dataVolumeIncoming",
    "dataVolumeOutgoing",
    "chargingId",
    "callEventsCount",
};

// The whole name has to match, upper and lower case included: "Charge" is not "charge".
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A linear search for the exact name, so "charge" matches while "chargeType", which is not in the
// list, keeps its text as dumped.
bool isHexNumberName(std::string_view name) {
  return std::find(std::begin(kHexNumberNames), std::end(kHexNumberNames), name) !=
         std::end(kHexNumberNames);
}

// Takes off the marks around a character reference and keeps the hexadecimal digits between them:
// "&#x1f;" becomes "1f".
void removeCharacterReferences(std::string& value) {
  strrep(value, "&#x", "");
  strrep(value, ";", "");
}

// Digits stay; any other character becomes its code in lower-case hexadecimal.
std::string digitsOrCodes(std::string_view value) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  // Read as unsigned char, so a byte of 0x80 or more gives a usable index into kHex; a negative
  // one would read outside the array.
  for (unsigned char c : value) {
    if (c >= '0' && c <= '9') {
      out += static_cast<char>(c);
      continue;
    }
    // A code below 16 gets one digit, without a leading zero: the letter "a" gives "61", but the
    // byte 0x0b gives just "b".
    if (c >= 16) out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Takes both cases of the letters; -1 marks a character that is no digit, which is where
// hexToDecimal stops.
int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The leading hexadecimal digits in decimal, of any length (a dumped INTEGER
// may be longer than a machine word); "0" when there are none.
std::string hexToDecimal(std::string_view value) {
  // Starting from a single 0 gives "0" for an empty text and keeps leading zeros out of the
  // result, because a zero carry adds no digit: "001f" gives "31".
  std::vector<int> decimal{0};  // least significant digit first
  for (char c : value) {
    int digit = hexDigitValue(c);
    if (digit < 0) break;
    int carry = digit;
    // Multiplies the number so far by 16 and adds the new digit, one decimal place at a time. A
    // place holds at most 9 and the carry at most 15, so x never exceeds 9 * 16 + 15 = 159 and the
    // next carry is again at most 15.
    for (int& d : decimal) {
      int x = d * 16 + carry;
      d = x % 10;
      carry = x / 10;
    }
    // What is left over may need two places. For "9f" the first digit gives {9}; the second makes
    // x = 9 * 16 + 15 = 159, which leaves 9 in place and a carry of 15, pushed as 5 and then 1.
    // Read backwards that is "159".
    for (; carry > 0; carry /= 10) decimal.push_back(carry % 10);
  }
  std::string out;
  for (auto it = decimal.rbegin(); it != decimal.rend(); ++it) out += static_cast<char>('0' + *it);
  return out;
}

// qvcmd refuses a line with a control character, and a double quote would
// end the quoted path early.
bool hasUnsafeCharacter(const std::string& path) {
  // Compared as unsigned char, so the bytes of a UTF-8 name, 0x80 and above, are not taken for
  // control characters. A tab is let through.
  return std::any_of(path.begin(), path.end(), [](unsigned char c) {
    return c == '"' || (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

// Control characters, line breaks and tabs among them, become "?", so a path shown in a message
// cannot break its line.
std::string printable(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// Does not return, and GenerateBatFile counts on that: the code after each of its checks takes the
// paths and the descriptor as good.
[[noreturn]] void failBatch(const std::string& path, const std::string& why) {
  std::cerr << printable(path) << ": " << why << "\n";
  endRun(EXIT_SOFTWARE);
}

// Creates a batch name that no other run holds: the process ID and a
// counter, taken only when the file did not exist.
int createUniqueBatch(const std::string& dataFolder, std::string& path) {
  std::string folder = dataFolder.empty() ? "" : joinPath(dataFolder, "tmp");
  std::string stem = "unber_" + std::to_string(::getpid());
  // Process 4711 tries unber_4711_0.bat first, then unber_4711_1.bat and so on. `path` is set
  // before each attempt, so after a failure it still holds the name that could not be created, for
  // the caller's message.
  for (int n = 0;; ++n) {
    path = joinPath(folder, stem + "_" + std::to_string(n) + ".bat");
    // O_EXCL makes the test for an existing file and its creation one step. With a separate test,
    // two runs could both find the name free and write into the same batch.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // Only a name already taken leads to the next number. Any other error, such as a missing
    // folder, would come back for every name and loop forever, so it goes to the caller as a
    // negative descriptor with errno still set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// write() may take only part of the text, so the loop goes on from the first byte not yet written.
// A call interrupted by a signal is repeated; an empty text succeeds without a call.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Rebuilds the whole table, so calling it again gives the same result. The order matters: the
// defaults come first, because they would wipe the names and kinds set after them.
void fillBERDEF() {
  for (size_t i = 1; i < kBerDefSize; ++i) {
    BerDefEntry& entry = BERDEF[i];
    entry.name.clear();
    entry.tag = std::to_string(i);
    entry.width = "20";
    entry.kind = "P";
  }
  BERDEF[0] = BerDefEntry{};
  // The largest tag in both lists is 449, and the array's [] checks no bounds: a tag added to
  // either list must stay below kBerDefSize.
  for (const auto& [tag, name] : kBerNames) BERDEF[tag].name = name;
  // Independent of the names: tag 7 is constructed but has none, so its lines are reported as
  // "reserved" of kind C.
  for (int tag : kConstructedTags) BERDEF[tag].kind = "C";
}

// Changes a dumped value in place according to its element's name. Names that no case below
// mentions only lose the marks of their character references.
void getNewValue(std::string_view name, int /*tagNumber*/, std::string& value) {
  if (isOneOf(name, {"callingNumber", "msisdn", "imsi"})) {
    removeCharacterReferences(value);
    // The result holds nothing but digits and the letters a to f, so the second removal of
    // reference marks finds nothing to take from these three; it is there for the other names.
    value = digitsOrCodes(value);
  }
  removeCharacterReferences(value);
  // The two version numbers are not in the hexadecimal list: just these two spellings are
  // rewritten, and any other value stays as it was dumped.
  if (name == "specificationVersionNumber") {
    if (value == "03") value = "3";
  } else if (name == "releaseVersionNumber") {
    if (value == "0c") value = "12";
  } else if (name == "imsi" || name == "imei") {
    // Drops every "f", wherever it stands, as the filler that pads an odd count of digits to whole
    // bytes: an imei of "49123f" becomes "49123".
    value.erase(std::remove(value.begin(), value.end(), 'f'), value.end());
  } else if (isHexNumberName(name)) {
    value = hexToDecimal(value);
  }
}

// Takes one dump line apart. A primitive line for APPLICATION 109 with a V attribute and the text
// 00012 gives the name "fileSequenceNumber", kind "P", tag number 109, START_TAG and the value
// "00012".
void getLineDetails(std::string_view line, std::string& name, std::string& kind, std::string& value,
                    int& tagNumber, int& lineKind) {
  // The caller reuses its variables from line to line, so all results are reset before the first
  // return. An empty name then means that the line has no APPLICATION tag, and formatUnber counts
  // by that.
  name.clear();
  kind.clear();
  value.clear();
  tagNumber = 0;
  lineKind = 0;
  constexpr std::string_view kApplication = "[APPLICATION ";
  size_t at = line.find(kApplication);
  if (at == std::string_view::npos) return;
  size_t numberStart = at + kApplication.size();
  size_t close = line.find(']', numberStart);
  if (close == std::string_view::npos) return;

  // strtoll needs a terminated string, which a piece of a string_view is not, hence the copy.
  std::string numberText(line.substr(numberStart, close - numberStart));
  // Base 0 reads plain digits as decimal, but a leading 0x as hexadecimal and a leading 0 as
  // octal. Text without a number gives 0, and a number too large is held at the limit of the type;
  // both then fall to entry 0.
  long long number = std::strtoll(numberText.c_str(), nullptr, 0);
  const BerDefEntry& entry =
      number > 0 && number < static_cast<long long>(kBerDefSize) ? BERDEF[number] : BERDEF[0];
  // A tag without a name in the table, such as 18, still gets a non-empty one, so its line counts
  // as tagged.
  name = entry.name.empty() ? "reserved" : entry.name;
  kind = entry.kind;
  tagNumber = std::atoi(entry.tag.c_str());

  // The opening form is tested first, so a primitive element that opens and closes on one line
  // counts as a start. A closing tag does not match here, because its slash stands between the
  // bracket and the letter.
  if (line.find("<C") != std::string_view::npos || line.find("<P") != std::string_view::npos)
    lineKind = START_TAG;
  else if (line.find("</C") != std::string_view::npos || line.find("</P") != std::string_view::npos)
    lineKind = END_TAG;

  // The kind comes from the table and not from the letter in the line, so a tag listed as
  // constructed gets no value even where the dump shows it as primitive.
  if (kind != "P") return;
  // The value is the text between the end of the opening tag, looked for from the V attribute on,
  // and the next "<". If one of these marks is missing, as in a line cut by the reader's buffer,
  // the value stays empty.
  size_t attribute = line.find("V=\"");
  if (attribute == std::string_view::npos) return;
  size_t gt = line.find('>', attribute);
  if (gt == std::string_view::npos) return;
  size_t lt = line.find('<', gt + 1);
  if (lt == std::string_view::npos) return;
  value = std::string(line.substr(gt + 1, lt - gt - 1));
  // Also called for an empty text, which a name in the hexadecimal list turns into "0".
  getNewValue(name, tagNumber, value);
}

// Writes the batch that runs unber on `berPath` with its output sent to `dumpPath`, and answers
// the batch's path. The caller has to delete that file. Any failure ends the run here, so an
// answer means that the batch is complete.
std::string GenerateBatFile(const std::string& dataFolder, const std::string& berPath,
                            const std::string& dumpPath) {
  for (const std::string* path : {&dataFolder, &berPath, &dumpPath})
    if (hasUnsafeCharacter(*path))
      failBatch(*path,
                "a double quote or a control character in this path "
                "cannot be written into a batch line");

  // Without a data folder the batch names the program alone, and finding it is left to whatever
  // runs the batch.
  std::string dumper =
      dataFolder.empty() ? "unber.exe" : joinPath(joinPath(dataFolder, "bin"), "unber.exe");
  // The lines end in CR LF, as in batch files on Windows. The CYGWIN setting keeps Cygwin's
  // warning about DOS-style paths out of the output.
  std::string content = "ECHO OFF\r\nSET CYGWIN=nodosfilewarning\r\n\"" + dumper + "\" -m " +
                        qv::quoteCommandArgument(berPath) + " > \"" + dumpPath + "\"";
  std::string batchPath;
  int fd = createUniqueBatch(dataFolder, batchPath);
  if (fd < 0) failBatch(batchPath, std::strerror(errno));
  bool written = writeAll(fd, content);
  // Saved at once, because close() and unlink() below may change errno before the message is made.
  int writeErrno = errno;
  // Some file systems report a failed write only at close, so a failure here also makes the batch
  // incomplete. After a failed write the first error is kept, as it names the cause.
  if (::close(fd) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) {
    ::unlink(batchPath.c_str());
    failBatch(batchPath, std::strerror(writeErrno));
  }
  return batchPath;
}

// Answers the number of tagged lines, or -1 when the dump is missing, is no regular file or does
// not pass the shape check. Nothing is written to `docPath`; it is only removed.
int formatUnber(const std::string& dumpPath, const std::string& docPath) {
  // Whatever the dump holds, no decoded document comes of it: one left from
  // an earlier run would make the next decode of this file skip it.
  ::unlink(docPath.c_str());

  // Read as it streams: a dump is some forty times the size of its input, far
  // too large to hold. The shape check stands for loading it as XML.
  if (qv::existsButIsNotRegular(dumpPath)) return -1;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> text(std::fopen(dumpPath.c_str(), "r"),
                                                       std::fclose);
  if (!text) return -1;
  // Has to come before the loop, since getLineDetails takes its names and kinds from this table.
  fillBERDEF();
  XmlShapeCheck shape;
  int tagLines = 0;
  std::string name, kind, value;
  int tagNumber = 0, lineKind = 0;
  // A line of 2500 bytes, its newline included, arrives as 1023, 1023 and 454. Each piece is
  // examined alone, so only one that holds the APPLICATION mark and its closing bracket is
  // counted.
  char line[1024];  // lines of up to 1023 characters; a longer line comes in pieces
  while (std::fgets(line, sizeof line, text.get())) {
    std::string_view piece(line);
    // Gets every piece in order and with its newline, before the newline is cut off, so the check
    // sees the dump's text as one stream however it was split.
    shape.feed(piece);
    if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
    getLineDetails(piece, name, kind, value, tagNumber, lineKind);
    // Opening and closing lines count alike: a constructed element whose two lines both name its
    // APPLICATION tag adds 2.
    if (!name.empty()) ++tagLines;
  }
  // The count holds only for a whole dump; one that breaks off gives -1 however many tagged lines
  // came before.
  return shape.complete() ? tagLines : -1;
}

namespace {
// Empty until setDefaultInterpreter is called, which keeps "never set" apart from "set to an empty
// path".
std::optional<std::string> chosenInterpreter;
}  // namespace

// Unless another was set, the interpreter is the qvcmd that lies in the same folder as the running
// program.
std::string defaultInterpreter() {
  return chosenInterpreter ? *chosenInterpreter : joinPath(executableDir(), "qvcmd");
}

void setDefaultInterpreter(const std::string& path) { chosenInterpreter = path; }

// Ends the run with EXIT_SOFTWARE even when unber dumps the file in full: the dump only tells the
// user more about an input that was already rejected.
void runUnberFallback(RunState& run, const std::string& berPath, const std::string& dumpPath,
                      const std::string& docPath, const std::string& interpreter) {
  std::string batchPath = GenerateBatFile(run.gDataPath, berPath, dumpPath);
  // The dump and the batch go on every way out of the fallback.
  struct Remove {
    // References, not copies: batchPath is declared before `remove` and so is destroyed after it.
    const std::string& dump;
    const std::string& batch;
    ~Remove() {
      ::unlink(dump.c_str());
      ::unlink(batch.c_str());
    }
  } remove{dumpPath, batchPath};
  qv::SpawnLimits limits;
  limits.maxFileBytes = kMaxUnberDumpBytes;
  // The child's result is not looked at; the dump file itself shows below how it went. With an
  // empty interpreter nothing is started.
  if (!interpreter.empty()) spawnWait({interpreter, batchPath}, {}, {}, limits);
  struct stat st {};
  // A dump that has reached the limit is taken as stopped by it. If there is no dump, stat() fails
  // and `cut` stays false.
  const bool cut = ::stat(dumpPath.c_str(), &st) == 0 &&
                   static_cast<unsigned long long>(st.st_size) >= kMaxUnberDumpBytes;
  // Called even for a cut dump, because it also removes a decoded document left from an earlier
  // run.
  int tagLines = formatUnber(dumpPath, docPath);
  run.gToFormat = 0;
  // The size limit is named first: a dump stopped there normally fails the shape check as well,
  // and "could not dump it" would hide the cause. Shifting by 20 bits turns bytes into megabytes
  // of 1048576.
  std::cerr << run.gFromFile << ": the ASN.1 decoder rejected the file; "
            << (cut ? "unber's dump grew beyond " + std::to_string(kMaxUnberDumpBytes >> 20) +
                          " MB and was stopped"
                : tagLines < 0 ? "unber could not dump it either"
                               : "unber dumped " + std::to_string(tagLines) + " tagged lines")
            << "; no decoded XML is written\n";
  endRun(EXIT_SOFTWARE);
}

}  // namespace qv::codec
