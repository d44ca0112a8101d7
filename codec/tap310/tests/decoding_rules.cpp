// The rules of the 3.10 decoders, one row each: the smallest change of a
// small valid file of the release, the element the rule speaks of and what
// qv10r14 must write of it. The descriptions are those a user reads in the
// error list (METAVAL's text for the code at the element). The 3.04/3.09
// table is this one changed by name.
#include "codec/tap310/tests/decoding_rules.hpp"

#include "codec/testkit/xer.hpp"

namespace qv::codec::test {

using testkit::absent;
using testkit::Action;
using testkit::after;
using testkit::append;
using testkit::bcd;
using testkit::before;
using testkit::dateTime;
using testkit::dateTimeLong;
using testkit::drop;
using testkit::el;
using testkit::empty;
using testkit::hex;
using testkit::num;
using testkit::Positions;
using testkit::replace;
using testkit::RuleTable;
using testkit::setText;
using testkit::text;

namespace {

// Builds the text a user reads for an absent item. Callers pass the item as it is spelled from the
// element name, with blanks set at the capitals: utcTimeOffsetInfo is "Utc Time Offset Info",
// callTypeLevel1 is "Call Type Level1" and lCSQosRequested is "L CS Qos Requested". Tidying such a
// spelling in a row would change the expected text.
std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

// Paths start below the root, so neither DataInterChange nor RapDataInterChange appears in them.
// The strings are built from one another and initialised from top to bottom, so a new path has to
// stand after the one it extends.
const std::string kBatch = "transferBatch";
const std::string kBci = kBatch + "/batchControlInfo";
const std::string kAccounting = kBatch + "/accountingInfo";
const std::string kNetwork = kBatch + "/networkInfo";
const std::string kAudit = kBatch + "/auditControlInfo";
// A list's path goes on with the name of its member, here TotalChargeValue below
// totalChargeValueList. The valid files hold one charge total, so no index is needed.
const std::string kChargeTotal = kAudit + "/totalChargeValueList/TotalChargeValue";
const std::string kEvents = kBatch + "/callEventDetails";
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kMocBasic = kMoc + "/basicCallInformation";
const std::string kMocService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
// Below this path lie the call's charge of 100 and its tax of 19. A row that removes or alters
// them has to name the audit totals that no longer fit as well.
const std::string kMocCharge = kMocService + "/chargeInformationList/ChargeInformation";
const std::string kMtc = kEvents + "/mobileTerminatedCall";
const std::string kSse = kEvents + "/supplServiceEvent";
const std::string kVas = kEvents + "/valueAddedService";
const std::string kScu = kEvents + "/serviceCentreUsage";
const std::string kGprs = kEvents + "/gprsCall";
const std::string kGprsBasic = kGprs + "/gprsBasicCallInformation";
// gprsServiceUsed is a single group, so no member name follows it, in contrast to the
// basicServiceUsedList of the calls.
const std::string kGprsService = kGprs + "/gprsServiceUsed";
const std::string kContent = kEvents + "/contentTransaction";
const std::string kContentService = kContent + "/contentServiceUsed/ContentServiceUsed";
const std::string kLocation = kEvents + "/locationService";
const std::string kNotification = "notification";
const std::string kReturnBatch = "returnBatch";
// The return file has two severeReturn elements below this path. Rows that tell them apart add an
// index counted from 1: severeReturn[1] is the one charged 100 and severeReturn[2] the one charged
// 50.
const std::string kReturns = kReturnBatch + "/returnDetails";

// ---- the valid files ----------------------------------------------------------------------

// The header of a file from DEUD1 to FRAF1, sequence number 00001, release 10.
std::string batchControlInfo() {
  // Sender, recipient and sequence number have to agree with the file name given in files():
  // CDDEUD1FRAF100001 holds DEUD1, FRAF1 and 00001. Changing one of them here alone would raise
  // fe100 in the valid files. The versions 3 and 10 are the values the fe20 rules ask for.
  return el("batchControlInfo",
            text("sender", "DEUD1") + text("recipient", "FRAF1") +
                text("fileSequenceNumber", "00001") +
                dateTimeLong("fileCreationTimeStamp", "20040705010000", "+0200") +
                dateTimeLong("transferCutOffTimeStamp", "20040705000000", "+0200") +
                dateTimeLong("fileAvailableTimeStamp", "20040705010000", "+0200") +
                num("specificationVersionNumber", 3) + num("releaseVersionNumber", 10) +
                text("fileTypeIndicator", "T"));
}

// A tax and a currency conversion, code 1 each.
std::string accountingInfo() {
  // The events refer to these definitions by number: their taxCode and exchangeRateCode are 1.
  // Without a matching entry they are reported with se100 and se101. There is no discounting
  // block, so the discount rows insert one after taxation.
  return el(
      "accountingInfo",
      el("taxation",
         el("Taxation", num("taxCode", 1) + text("taxType", "01") + text("taxRate", "1600000"))) +
          text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 112345))) +
          num("tapDecimalPlaces", 3));
}

// The UTC offset of code 0 and one recording entity.
std::string networkInfo() {
  // The events' stamps carry offset code 0 and find +0200 here, which is also the offset the audit
  // block states for its earliest and latest stamps. The recording entity has code 1, the number
  // the locations of the calls name.
  return el("networkInfo",
            el("utcTimeOffsetInfo", el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 0) +
                                                                text("utcTimeOffset", "+0200"))) +
                el("recEntityInfo",
                   el("RecEntityInformation", num("recEntityCode", 1) + num("recEntityType", 1) +
                                                  el("recEntityId", text("mscId", "4917201234")))) +
                num("networkType", 1));
}

// One value-added service definition.
std::string vasInfo() {
  // The code 1 defined here is the vasCode the value-added service event uses.
  return el("vasInfo", el("VasInformation", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                                text("vasDesc", "value added")));
}

// A call from the home subscriber: one tele service charged 100 of type 00, tax 19.
std::string mobileOriginatedCall() {
  // Start, charging stamp and charge detail stamp are all 20040701000000 and the duration is 0, so
  // the call also ends at that second. The stamps sit exactly on the limit: one second later for a
  // charging stamp, or one second less of duration, is enough to raise se100. These are also the
  // earliest stamps of the batch.
  return el(
      "mobileOriginatedCall",
      el("basicCallInformation", el("chargeableSubscriber", el("simChargeableSubscriber",
                                                               bcd("imsi", "262010000000000") +
                                                                   bcd("msisdn", "491710000000"))) +
                                     el("destination", bcd("calledNumber", "493000000000")) +
                                     dateTime("callEventStartTimeStamp", "20040701000000", 0) +
                                     num("totalCallEventDuration", 0)) +
          el("locationInformation",
             el("networkLocation",
                num("recEntityCode", 1) + num("locationArea", 1000) + num("cellId", 20000))) +
          el("equipmentInformation", el("imeiOrEsn", bcd("imei", "3500000000000000"))) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    dateTime("chargingTimeStamp", "20040701000000", 0) +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          text("chargedItem", "D") + num("exchangeRateCode", 1) +
                              el("callTypeGroup", num("callTypeLevel1", 1) +
                                                      num("callTypeLevel2", 0) +
                                                      num("callTypeLevel3", 0)) +
                              el("chargeDetailList",
                                 el("ChargeDetail",
                                    text("chargeType", "00") + num("charge", 100) +
                                        num("chargeableUnits", 60) + num("chargedUnits", 60) +
                                        dateTime("chargeDetailTimeStamp", "20040701000000", 0) +
                                        text("dayCategory", "I") + text("timeBand", "P"))) +
                              el("taxInformation",
                                 el("TaxInformation",
                                    num("taxCode", 1) + num("taxValue", 19))))))));
}

// A call to the subscriber, with its originator.
std::string mobileTerminatedCall() {
  // The call starts at 20040701000056 and lasts 8 seconds, so it ends at 20040701000104. It adds
  // 108 to the charges and 27 to the taxes of the batch.
  return el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         el("chargeableSubscriber",
            el("simChargeableSubscriber",
               bcd("imsi", "262010000063352") + bcd("msisdn", "491710837832"))) +
             el("callOriginator", bcd("callingNumber", "498900002648") + num("clirIndicator", 0)) +
             dateTime("callEventStartTimeStamp", "20040701000056", 0) +
             num("totalCallEventDuration", 8)) +
          el("locationInformation",
             el("networkLocation",
                num("recEntityCode", 1) + num("locationArea", 1008) + num("cellId", 20008))) +
          el("equipmentInformation", el("imeiOrEsn", bcd("imei", "3500000000000248"))) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    dateTime("chargingTimeStamp", "20040701000056", 0) +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          text("chargedItem", "D") + num("exchangeRateCode", 1) +
                              el("callTypeGroup", num("callTypeLevel1", 1) +
                                                      num("callTypeLevel2", 0) +
                                                      num("callTypeLevel3", 0)) +
                              el("chargeDetailList",
                                 el("ChargeDetail",
                                    text("chargeType", "00") + num("charge", 108) +
                                        num("chargeableUnits", 68) + num("chargedUnits", 68) +
                                        dateTime("chargeDetailTimeStamp", "20040701000056", 0) +
                                        text("dayCategory", "I") + text("timeBand", "P"))) +
                              el("taxInformation",
                                 el("TaxInformation",
                                    num("taxCode", 1) + num("taxValue", 27))))))));
}

// A supplementary service 21 activated.
std::string supplServiceEvent() {
  // This event holds no charge information. It counts as one of the eight events and has a stamp,
  // but adds nothing to the charge total of 787 or the tax total of 220.
  return el(
      "supplServiceEvent",
      el("chargeableSubscriber", el("simChargeableSubscriber", bcd("imsi", "262010000095028") +
                                                                   bcd("msisdn", "491711256748"))) +
          el("locationInformation",
             el("networkLocation",
                num("recEntityCode", 1) + num("locationArea", 1012) + num("cellId", 20012))) +
          el("equipmentInformation", el("imeiOrEsn", bcd("imei", "3500000000000372"))) +
          el("supplServiceUsed", text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                                     dateTime("chargingTimeStamp", "20040701000124", 0)));
}

// A value-added service of code 1.
std::string valueAddedService() {
  // The charge information is a single group here and not a member of a list, and the subscriber
  // is a gsmChargeableSubscriber, where the calls have a simChargeableSubscriber. Paths copied
  // from the call rows therefore do not fit. The event adds 113 to the charges and 32 to the
  // taxes.
  return el(
      "valueAddedService",
      el("chargeableSubscriber", el("gsmChargeableSubscriber", bcd("imsi", "262010000102947") +
                                                                   bcd("msisdn", "491710000013"))) +
          text("servingNetwork", "DEUD1") +
          el("valueAddedServiceUsed",
             num("vasCode", 1) + dateTime("chargingTimeStamp", "20040701000131", 0) +
                 el("chargeInformation",
                    text("chargedItem", "E") + num("exchangeRateCode", 1) +
                        el("callTypeGroup", num("callTypeLevel1", 0) + num("callTypeLevel2", 0) +
                                                num("callTypeLevel3", 0)) +
                        el("chargeDetailList",
                           el("ChargeDetail",
                              text("chargeType", "00") + num("charge", 113) +
                                  num("chargeableUnits", 73) + num("chargedUnits", 73) +
                                  dateTime("chargeDetailTimeStamp", "20040701000131", 0) +
                                  text("dayCategory", "I") + text("timeBand", "P"))) +
                        el("taxInformation",
                           el("TaxInformation", num("taxCode", 1) + num("taxValue", 32))))));
}

// A short message sent through the service centre.
std::string serviceCentreUsage() {
  // The recording entity code stands directly in the event, not in a location group. Both service
  // stamps and the charge detail stamp are 20040701000138. The event adds 114 to the charges and
  // 33 to the taxes.
  return el(
      "serviceCentreUsage",
      el("basicInformation", el("chargeableSubscriber",
                                el("gsmChargeableSubscriber", bcd("imsi", "262010000110866") +
                                                                  bcd("msisdn", "491710000014"))) +
                                 num("chargedPartyStatus", 0) +
                                 el("nonChargedParty", bcd("nonChargedNumber", "4912340014"))) +
          num("recEntityCode", 1) +
          el("chargeInformation",
             text("chargedItem", "E") + num("exchangeRateCode", 1) +
                 el("callTypeGroup", num("callTypeLevel1", 0) + num("callTypeLevel2", 0) +
                                         num("callTypeLevel3", 0)) +
                 el("chargeDetailList",
                    el("ChargeDetail", text("chargeType", "00") + num("charge", 114) +
                                           num("chargeableUnits", 74) + num("chargedUnits", 74) +
                                           dateTime("chargeDetailTimeStamp", "20040701000138", 0) +
                                           text("dayCategory", "I") + text("timeBand", "P"))) +
                 el("taxInformation",
                    el("TaxInformation", num("taxCode", 1) + num("taxValue", 33)))) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  num("messageType", 0) + num("messageDescriptionCode", 1)) +
          el("scuTimeStamps", dateTime("depositTimeStamp", "20040701000138", 0) +
                                  dateTime("completionTimeStamp", "20040701000138", 0) +
                                  text("chargingPoint", "D")));
}

// A data session of one usage.
std::string gprsCall() {
  // The session starts at 20040701000145 and lasts 15 seconds, to 20040701000200; its charge
  // detail stamp equals the start. The member of recEntity is spelled RecEntityCode with a
  // capital, unlike the recEntityCode of the other events. The event adds 115 to the charges and
  // 34 to the taxes.
  return el(
      "gprsCall",
      num("typeOfControllingNode", 1) +
          el("gprsBasicCallInformation",
             el("gprsChargeableSubscriber",
                el("chargeableSubscriber",
                   el("simChargeableSubscriber",
                      bcd("imsi", "262010000118785") + bcd("msisdn", "491711570935"))) +
                    num("pdpType", 1) + text("pdpAddress", "10.1.15.7")) +
                 el("gprsDestination", text("accessPointNameNI", "internet") +
                                           text("accessPointNameOI", "mnc001.mcc262.gprs")) +
                 dateTime("callEventStartTimeStamp", "20040701000145", 0) +
                 num("totalCallEventDuration", 15) + num("chargingId", 100015)) +
          el("gprsLocationInformation",
             el("gprsNetworkLocation", el("recEntity", num("RecEntityCode", 1)) +
                                           num("locationArea", 1001) + num("cellId", 15))) +
          el("equipmentInformation", el("imeiOrEsn", bcd("imei", "3500000000000465"))) +
          el("gprsServiceUsed",
             el("gprsServiceUsageList",
                el("GprsServiceUsage",
                   num("dataVolumeIncoming", 1015) + num("dataVolumeOutgoing", 515))) +
                 el("chargeInformationList",
                    el("ChargeInformation",
                       text("chargedItem", "X") + num("exchangeRateCode", 1) +
                           el("callTypeGroup", num("callTypeLevel1", 2) + num("callTypeLevel2", 0) +
                                                   num("callTypeLevel3", 0)) +
                           el("chargeDetailList",
                              el("ChargeDetail",
                                 text("chargeType", "00") + num("charge", 115) +
                                     num("chargeableUnits", 75) + num("chargedUnits", 75) +
                                     dateTime("chargeDetailTimeStamp", "20040701000145", 0) +
                                     text("dayCategory", "I") + text("timeBand", "P"))) +
                           el("taxInformation",
                              el("TaxInformation", num("taxCode", 1) + num("taxValue", 34)))))));
}

// A content purchase from one provider.
std::string contentTransaction() {
  // Identifiers in this event come in lists of pairs, a type and an identifier, which is why the
  // later rows empty or halve such pairs. The event adds 118 to the charges and 37 to the taxes,
  // and it is the last but one in the batch.
  return el(
      "contentTransaction",
      el("contentTransactionBasicInfo",
         dateTime("orderPlacedTimeStamp", "20040701000206", 0) +
             dateTime("requestedDeliveryTimeStamp", "20040701000206", 0) +
             dateTime("actualDeliveryTimeStamp", "20040701000206", 0) +
             num("totalTransactionDuration", 5) + num("transactionStatus", 0)) +
          el("chargedPartyInformation",
             el("chargedPartyIdList", el("ChargedPartyIdentification",
                                         num("chargedPartyIdType", 1) +
                                             text("chargedPartyIdentifier", "262010000000018")))) +
          el("servingPartiesInformation",
             text("contentProviderName", "Provider") +
                 el("contentProviderIdList",
                    el("ContentProvider", num("contentProviderIdType", 1) +
                                              text("contentProviderIdentifier", "cp1")))) +
          el("contentServiceUsed",
             el("ContentServiceUsed",
                num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                    text("transactionShortDescription", "ringtone") +
                    text("transactionIdentifier", "tx18") +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          text("chargedItem", "F") + num("exchangeRateCode", 1) +
                              el("callTypeGroup", num("callTypeLevel1", 0) +
                                                      num("callTypeLevel2", 0) +
                                                      num("callTypeLevel3", 0)) +
                              el("chargeDetailList",
                                 el("ChargeDetail",
                                    text("chargeType", "00") + num("charge", 118) +
                                        num("chargeableUnits", 78) + num("chargedUnits", 78) +
                                        dateTime("chargeDetailTimeStamp", "20040701000206", 0) +
                                        text("dayCategory", "I") + text("timeBand", "P"))) +
                              el("taxInformation",
                                 el("TaxInformation",
                                    num("taxCode", 1) + num("taxValue", 37))))))));
}

// A location request of one tracking customer.
std::string locationService() {
  // Its stamps of 20040701000213 are the latest of the batch, so a row that removes them all also
  // moves the latest call time stamp. The event adds 119 to the charges and 38 to the taxes.
  return el(
      "locationService",
      num("recEntityCode", 1) +
          el("trackingCustomerInformation",
             el("trackingCustomerIdList",
                el("TrackingCustomerIdentification",
                   num("customerIdType", 1) + text("customerIdentifier", "262010000000019")))) +
          el("locationServiceUsage",
             el("lCSQosRequested", dateTime("lCSRequestTimestamp", "20040701000213", 0)) +
                 dateTime("chargingTimeStamp", "20040701000213", 0) +
                 el("chargeInformationList",
                    el("ChargeInformation",
                       text("chargedItem", "F") + num("exchangeRateCode", 1) +
                           el("callTypeGroup", num("callTypeLevel1", 0) + num("callTypeLevel2", 0) +
                                                   num("callTypeLevel3", 0)) +
                           el("chargeDetailList",
                              el("ChargeDetail",
                                 text("chargeType", "00") + num("charge", 119) +
                                     num("chargeableUnits", 79) + num("chargedUnits", 79) +
                                     dateTime("chargeDetailTimeStamp", "20040701000213", 0) +
                                     text("dayCategory", "I") + text("timeBand", "P"))) +
                           el("taxInformation",
                              el("TaxInformation", num("taxCode", 1) + num("taxValue", 38)))))));
}

// The totals of the eight events.
std::string auditControlInfo() {
  // The figures are sums over the events. Charges: 100 + 108 + 113 + 114 + 115 + 118 + 119 = 787.
  // Taxes: 19 + 27 + 32 + 33 + 34 + 37 + 38 = 220. The supplementary service event has neither but
  // is the eighth event counted. Changing a charge or tax in a builder above means changing these
  // numbers too.
  return el("auditControlInfo",
            dateTimeLong("earliestCallTimeStamp", "20040701000000", "+0200") +
                dateTimeLong("latestCallTimeStamp", "20040701000213", "+0200") +
                el("totalChargeValueList",
                   el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 787))) +
                num("totalTaxValue", 220) + num("totalDiscountValue", 0) +
                num("callEventDetailsCount", 8));
}

// A notification from DEUD1 to FRAF1: a file without call events.
std::string notificationFile() {
  // The available stamp comes before the cut-off stamp here, the other way round than in the batch
  // header. The rows that put an item back have to respect that place. No file type indicator is
  // present; the rows about it append one.
  return el("DataInterChange",
            el("notification",
               text("sender", "DEUD1") + text("recipient", "FRAF1") +
                   text("fileSequenceNumber", "00001") +
                   dateTimeLong("fileCreationTimeStamp", "20040705010000", "+0200") +
                   dateTimeLong("fileAvailableTimeStamp", "20040705010000", "+0200") +
                   dateTimeLong("transferCutOffTimeStamp", "20040705000000", "+0200") +
                   num("specificationVersionNumber", 3) + num("releaseVersionNumber", 10)));
}

// The acknowledgement of a return file from FRAF1 to DEUD1.
std::string acknowledgementFile() {
  // Sender and recipient are swapped against the transfer file, since the answer travels back.
  // They agree with the name RCFRAF1DEUD100001 given in files().
  return el("RapDataInterChange",
            el("acknowledgement",
               text("sender", "FRAF1") + text("recipient", "DEUD1") +
                   text("rapFileSequenceNumber", "00001") +
                   dateTimeLong("ackFileCreationTimeStamp", "20040705010000", "+0100") +
                   dateTimeLong("ackFileAvailableTimeStamp", "20040705010000", "+0100") +
                   text("fileTypeIndicator", "T")));
}

// A return batch from FRAF1 to DEUD1: a missing return, a fatal return of file
// 00008 and two severe returns of MO calls charged 100 and 50.
std::string returnFile() {
  // The audit figures follow from the returns: the two severe returns are charged 100 and 50,
  // which makes 150, and one missing, one fatal and two severe returns make 4. The fatal return
  // speaks of file 00008 while the file name holds 00001, so even the unchanged file raises fe100
  // there, and the RAP rows on this file have to list it.
  return el(
      "RapDataInterChange",
      el("returnBatch",
         el("rapBatchControlInfoRap",
            text("sender", "FRAF1") + text("recipient", "DEUD1") +
                text("rapFileSequenceNumber", "00001") +
                dateTimeLong("rapFileCreationTimeStamp", "20040705010000", "+0100") +
                dateTimeLong("rapFileAvailableTimeStamp", "20040705010000", "+0100") +
                num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
                num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR")) +
             el("returnDetails",
                el("missingReturn",
                   text("startMissingSeqNumber", "00007") + text("endMissingSeqNumber", "00007")) +
                    el("fatalReturn",
                       text("fileSequenceNumber", "00008") +
                           el("transferBatchError",
                              el("errorDetail", el("ErrorDetail", num("errorCode", 30))))) +
                    el("severeReturn",
                       text("fileSequenceNumber", "00009") +
                           el("callEventDetail",
                              el("mobileOriginatedCall",
                                 el("basicCallInformation",
                                    el("chargeableSubscriber", el("simChargeableSubscriber",
                                                                  bcd("imsi", "262011234567890"))) +
                                        dateTime("callEventStartTimeStamp", "20040701100000", 0) +
                                        num("totalCallEventDuration", 60)) +
                                     el("locationInformation",
                                        el("networkLocation", num("recEntityCode", 1))) +
                                     el("basicServiceUsedList",
                                        el("BasicServiceUsed",
                                           el("basicService",
                                              el("serviceCode", text("teleServiceCode", "11"))) +
                                               el("chargeInformationList",
                                                  el("ChargeInformation",
                                                     text("chargedItem", "D") +
                                                         el("chargeDetailList",
                                                            el("ChargeDetail",
                                                               text("chargeType", "00") +
                                                                   num("charge", 100) +
                                                                   text("dayCategory", "I") +
                                                                   text("timeBand", "P"))))))))) +
                           el("errorDetail", el("ErrorDetail", num("errorCode", 30)))) +
                    el("severeReturn",
                       text("fileSequenceNumber", "00010") +
                           el("callEventDetail",
                              el("mobileOriginatedCall",
                                 el("basicCallInformation",
                                    el("chargeableSubscriber", el("simChargeableSubscriber",
                                                                  bcd("imsi", "262011234567890"))) +
                                        dateTime("callEventStartTimeStamp", "20040701100000", 0) +
                                        num("totalCallEventDuration", 60)) +
                                     el("locationInformation",
                                        el("networkLocation", num("recEntityCode", 1))) +
                                     el("basicServiceUsedList",
                                        el("BasicServiceUsed",
                                           el("basicService",
                                              el("serviceCode", text("teleServiceCode", "11"))) +
                                               el("chargeInformationList",
                                                  el("ChargeInformation",
                                                     text("chargedItem", "D") +
                                                         el("chargeDetailList",
                                                            el("ChargeDetail",
                                                               text("chargeType", "00") +
                                                                   num("charge", 50) +
                                                                   text("dayCategory", "I") +
                                                                   text("timeBand", "P"))))))))) +
                           el("errorDetail", el("ErrorDetail", num("errorCode", 30))))) +
             el("rapAuditControlInfo",
                num("totalSevereReturnValue", 150) + num("returnDetailsCount", 4))));
}

// A batch of one event of each kind.
std::string transferBatch() {
  // The events stand in the order that numbers them: the content transaction is the seventh, which
  // a later row reads back as ced 7. Adding or moving an event shifts those numbers and the audit
  // figures.
  return el("DataInterChange",
            el("transferBatch",
               batchControlInfo() + accountingInfo() + networkInfo() + vasInfo() +
                   el("callEventDetails", mobileOriginatedCall() + mobileTerminatedCall() +
                                              supplServiceEvent() + valueAddedService() +
                                              serviceCentreUsage() + gprsCall() +
                                              contentTransaction() + locationService()) +
                   auditControlInfo()));
}

// Registers the valid files under the names the rows use in .file. A file is either a name with
// its document, or a name, a base file and the changes that make it from the base.
void files(RuleTable& t) {
  t.file("batch", {"CDDEUD1FRAF100001", transferBatch()});
  // The batch of its mobile originated call alone: its charge, tax and stamp are the totals.
  t.file(
      "one call", "batch",
      {drop(kMtc), drop(kSse), drop(kVas), drop(kScu), drop(kGprs), drop(kContent), drop(kLocation),
       setText(kAudit + "/latestCallTimeStamp/localTimeStamp", hex("20040701000000")),
       setText(kChargeTotal + "/totalCharge", "100"), setText(kAudit + "/totalTaxValue", "19"),
       setText(kAudit + "/callEventDetailsCount", "1")});
  // The file name is that of the transfer batch, and the notification's sender, recipient and
  // sequence number agree with it in the same way.
  t.file("notification", {"CDDEUD1FRAF100001", notificationFile()});
  // The name holds FRAF1, DEUD1 and 00001, matching the return batch's sender, recipient and own
  // sequence number. The sequence number inside the fatal return is compared with the same name
  // and cannot match.
  t.file("return", {"RCFRAF1DEUD100001", returnFile()});
  t.file("acknowledgement", {"RCFRAF1DEUD100001", acknowledgementFile()});
}

// A row in .change alters the input before it is decoded, and .edit alters the decoded file before
// it is validated again. Text values are therefore given through hex() in .change but plainly in
// .edit. .errors and .marks speak of .element; .elsewhere lists other elements the same change
// touches.
void rules(RuleTable& t) {
  // An absent item is reported on the group that should hold it, a wrong value on the item itself.
  // The first rows therefore look at the header group, and the value rows after them at one of its
  // children.
  t.subject("batch header");
  t.add({.label = "batch control info without sender: fe30 naming it",
         .file = "one call",
         .change = {drop(kBci + "/sender")},
         .element = kBci,
         .errors = {{"fe30", missing("Sender")}}});
  t.add({.label = "batch control info without recipient: fe31 naming it",
         .file = "one call",
         .change = {drop(kBci + "/recipient")},
         .element = kBci,
         .errors = {{"fe31", missing("Recipient")}}});
  t.add({.label = "batch control info without fileSequenceNumber: fe32 naming it",
         .file = "one call",
         .change = {drop(kBci + "/fileSequenceNumber")},
         .element = kBci,
         .errors = {{"fe32", missing("File Sequence Number")}}});
  // The creation and cut-off stamps give warnings when they are missing, wa35 and wa36, while the
  // available stamp has an fe code. The same three stamps have other codes in a notification, so
  // codes cannot be copied between the two groups.
  t.add({.label = "batch control info without fileCreationTimeStamp: wa35 naming it",
         .file = "one call",
         .change = {drop(kBci + "/fileCreationTimeStamp")},
         .element = kBci,
         .errors = {{"wa35", missing("File Creation Time Stamp")}}});
  t.add({.label = "batch control info without transferCutOffTimeStamp: wa36 naming it",
         .file = "one call",
         .change = {drop(kBci + "/transferCutOffTimeStamp")},
         .element = kBci,
         .errors = {{"wa36", missing("Transfer Cut Off Time Stamp")}}});
  t.add({.label = "batch control info without fileAvailableTimeStamp: fe33 naming it",
         .file = "one call",
         .change = {drop(kBci + "/fileAvailableTimeStamp")},
         .element = kBci,
         .errors = {{"fe33", missing("File Available Time Stamp")}}});
  t.add({.label = "batch control info without specificationVersionNumber: fe34 naming it",
         .file = "one call",
         .change = {drop(kBci + "/specificationVersionNumber")},
         .element = kBci,
         .errors = {{"fe34", missing("Specification Version Number")}}});
  t.add({.label = "batch control info without releaseVersionNumber: fe39 naming it",
         .file = "one call",
         .change = {drop(kBci + "/releaseVersionNumber")},
         .element = kBci,
         .errors = {{"fe39", missing("Release Version Number")}}});
  // The errors come in the order of the items and not of the code numbers, so wa35 and wa36 stand
  // before fe33. The file type indicator is left in place, which keeps the group from being empty
  // and falling under the next row.
  t.add(
      {.label = "batch control info lacking every item: fe30 fe31 fe32 wa35 wa36 fe33 fe34 fe39 in "
                "that order",
       .file = "one call",
       .change = {drop(kBci + "/sender"), drop(kBci + "/recipient"),
                  drop(kBci + "/fileSequenceNumber"), drop(kBci + "/fileCreationTimeStamp"),
                  drop(kBci + "/transferCutOffTimeStamp"), drop(kBci + "/fileAvailableTimeStamp"),
                  drop(kBci + "/specificationVersionNumber"), drop(kBci + "/releaseVersionNumber")},
       .element = kBci,
       .errors = {{"fe30", missing("Sender")},
                  {"fe31", missing("Recipient")},
                  {"fe32", missing("File Sequence Number")},
                  {"wa35", missing("File Creation Time Stamp")},
                  {"wa36", missing("Transfer Cut Off Time Stamp")},
                  {"fe33", missing("File Available Time Stamp")},
                  {"fe34", missing("Specification Version Number")},
                  {"fe39", missing("Release Version Number")}}});
  // An empty group is a case of its own: eight items are absent here as in the row before, yet
  // nothing is reported. The network information, the audit block and a VAS definition behave
  // alike, the notification does not.
  t.add({.label = "an empty batch control info gets no missing-item flag",
         .file = "one call",
         .change = {empty(kBci)},
         .element = kBci});
  // DEUD has 4 characters where 5 are asked for, and it also differs from the DEUD1 of the file
  // name. The two rules are independent and both report.
  t.add({.label = "sender of 4 characters: fe10, and fe100 against the file name",
         .file = "one call",
         .change = {setText(kBci + "/sender", hex("DEUD"))},
         .element = kBci + "/sender",
         .errors = {{"fe10", "Sender is not 5 characters long."},
                    {"fe100", "Sender differs from the sender in the file name."}}});
  // FRAF2 has the right length, so the comparison with the FRAF1 of the file name is the one rule
  // left to fail.
  t.add({.label = "recipient other than the file name's: fe100",
         .file = "one call",
         .change = {setText(kBci + "/recipient", hex("FRAF2"))},
         .element = kBci + "/recipient",
         .errors = {{"fe100", "Recipient differs from the recipient in the file name."}}});
  // 00000 fails twice: the file name says 00001, and the range starts at 1. The order expected is
  // the comparison first, then the range.
  t.add({.label = "file sequence number 00000: fe100 and fe20",
         .file = "one call",
         .change = {setText(kBci + "/fileSequenceNumber", hex("00000"))},
         .element = kBci + "/fileSequenceNumber",
         .errors = {
             {"fe100", "File Sequence Number differs from the sequence number in the file name."},
             {"fe20", "File Sequence Number is outside 00001 to 99999."}}});
  // The length and the value are judged apart. 13 is two characters long and is not 3, so both
  // codes appear.
  t.add({.label = "specificationVersionNumber 13: fe10 and fe20",
         .file = "one call",
         .change = {setText(kBci + "/specificationVersionNumber", "13")},
         .element = kBci + "/specificationVersionNumber",
         .errors = {{"fe10", "Specification Version Number is not one character long."},
                    {"fe20", "Specification Version Number is not 3."}}});
  // 4 has the proper length of one character, which leaves the value rule alone. Together with the
  // row before it shows that fe10 does not come along with fe20 by itself.
  t.add({.label = "specificationVersionNumber 4: fe20 only",
         .file = "one call",
         .change = {setText(kBci + "/specificationVersionNumber", "4")},
         .element = kBci + "/specificationVersionNumber",
         .errors = {{"fe20", "Specification Version Number is not 3."}}});
  // The release number is expected to be 10, two characters, so a single 9 breaks the length and
  // the value at once.
  t.add({.label = "release version 9: fe10 and fe20",
         .file = "one call",
         .change = {setText(kBci + "/releaseVersionNumber", "9")},
         .element = kBci + "/releaseVersionNumber",
         .errors = {{"fe10", "Release Version Number is not two characters long."},
                    {"fe20", "Release Version Number is not 10."}}});
  // The rule for the file type looks at the length alone: TT is refused for having two characters,
  // and the next row shows that the letter X passes although the valid file says T.
  t.add({.label = "file type indicator TT: fe20",
         .file = "one call",
         .change = {setText(kBci + "/fileTypeIndicator", hex("TT"))},
         .element = kBci + "/fileTypeIndicator",
         .errors = {{"fe20", "File Type Indicator is not one character long."}}});
  t.add({.label = "file type indicator X: no error",
         .file = "one call",
         .change = {setText(kBci + "/fileTypeIndicator", hex("X"))},
         .element = kBci + "/fileTypeIndicator",
         .marks = {{"cond", "M"}}});
  // The item is not part of the valid header and is appended for the test. Its cond mark is
  // present but empty, unlike the M of the mandatory items. 00000 lies just below the range that
  // starts at 1.
  t.add({.label = "RAP file sequence number 00000: fe21",
         .file = "one call",
         .change = {append(kBci, text("rapFileSequenceNumber", "00000"))},
         .element = kBci + "/rapFileSequenceNumber",
         .errors = {{"fe21", "RAP File Sequence Number is outside 1 to 99999."}},
         .marks = {{"cond", ""}}});
  // 99999 is the upper limit and still inside the range.
  t.add({.label = "RAP file sequence number 99999: no error",
         .file = "one call",
         .change = {append(kBci, text("rapFileSequenceNumber", "99999"))},
         .element = kBci + "/rapFileSequenceNumber"});
  // The form, a sign and four digits, is right, so wa12 stays away. The value lies beyond +1300,
  // and fe22 reports it. In these offset rows the codes from 10 on speak of the form and those
  // from 20 on of the value, with a pair for each place a stamp can stand.
  t.add({.label = "file creation offset +1400: fe22, format kept (wa12 only for the form)",
         .file = "one call",
         .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("+1400"))},
         .element = kBci + "/fileCreationTimeStamp/utcTimeOffset",
         .errors = {{"fe22",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  // The text given is 00100, five characters long but with a digit where the sign should be. Read
  // as a number it is one hour, inside the range, so the range code is not raised as well.
  t.add({.label = "file creation offset 0100 without sign: wa12",
         .file = "one call",
         .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("00100"))},
         .element = kBci + "/fileCreationTimeStamp/utcTimeOffset",
         .errors = {{"wa12", "UTC Time Offset is not a sign followed by four digits."}}});
  // Ten minutes is not one of the allowed 00, 15, 30 and 45, although one hour is far inside the
  // limits. The same mistake gives fe22 on the creation stamp but a warning on the cut-off stamp.
  t.add({.label = "cut-off offset +0110: wa23",
         .file = "one call",
         .change = {setText(kBci + "/transferCutOffTimeStamp/utcTimeOffset", hex("+0110"))},
         .element = kBci + "/transferCutOffTimeStamp/utcTimeOffset",
         .errors = {{"wa23",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  t.add({.label = "cut-off offset 0100: wa13",
         .file = "one call",
         .change = {setText(kBci + "/transferCutOffTimeStamp/utcTimeOffset", hex("00100"))},
         .element = kBci + "/transferCutOffTimeStamp/utcTimeOffset",
         .errors = {{"wa13", "UTC Time Offset is not a sign followed by four digits."}}});
  // The 30 minutes are allowed; the offset fails because +1330 lies above +1300. The available
  // stamp has its own pair of codes, fe14 and fe24.
  t.add({.label = "available offset +1330: fe24",
         .file = "one call",
         .change = {setText(kBci + "/fileAvailableTimeStamp/utcTimeOffset", hex("+1330"))},
         .element = kBci + "/fileAvailableTimeStamp/utcTimeOffset",
         .errors = {{"fe24",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  // Here the sign is present but three digits follow instead of four. The value 100 is one hour
  // and inside the range, which leaves the form error alone.
  t.add({.label = "available offset +100: fe14 (range by its value alone)",
         .file = "one call",
         .change = {setText(kBci + "/fileAvailableTimeStamp/utcTimeOffset", hex("+100"))},
         .element = kBci + "/fileAvailableTimeStamp/utcTimeOffset",
         .errors = {{"fe14", "UTC Time Offset is not a sign followed by four digits."}}});
  // The count mark is the number of members, two here, and the list is marked repeated. The
  // members get O and not M, as the 3.10 decoder overrides the marking of operator-specific lists.
  t.add({.label = "operator notes: members cond O, count",
         .file = "one call",
         .change = {append(kBci,
                           el("operatorSpecInformation", text("OperatorSpecInformation", "5%d") +
                                                             num("OperatorSpecInformation", 62)))},
         .element = kBci + "/operatorSpecInformation",
         .marks = {{"repeat", "Y"}, {"count", "2"}},
         .elsewhere = {
             {kBci + "/operatorSpecInformation/OperatorSpecInformation", {}, {{"cond", "O"}}}}});
  // The events still use offset code 0, but with the whole table of offsets gone no se100 is
  // expected on them. The following rows keep the table and spoil its entry, and there the events
  // are reported.
  t.add({.label = "network info without UTC offsets and network type: fe30 fe34",
         .file = "one call",
         .change = {drop(kNetwork + "/utcTimeOffsetInfo"), drop(kNetwork + "/networkType")},
         .element = kNetwork,
         .errors = {{"fe30", missing("Utc Time Offset Info")}, {"fe34", missing("Network Type")}}});
  t.add({.label = "an empty network info gets no missing-item flag",
         .file = "one call",
         .change = {empty(kNetwork)},
         .element = kNetwork});
  // Dropping both items leaves an empty definition, and it is still reported in full, unlike the
  // empty network information of the row before. The call has three stamps with code 0, its start,
  // its charging stamp and its charge detail stamp, and each of them loses its definition.
  t.add(
      {.label = "UTC offset definition lacking both items: fe30 fe31",
       .file = "one call",
       .change = {drop(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffsetCode"),
                  drop(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset")},
       .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo",
       .errors = {{"fe30", missing("Utc Time Offset Code")}, {"fe31", missing("Utc Time Offset")}},
       .elsewhere = {
           {kMocBasic + "/callEventStartTimeStamp/utcTimeOffsetCode",
            {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
            {}},
           {kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp/utcTimeOffsetCode",
            {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
            {}},
           {kMocService + "/chargingTimeStamp/utcTimeOffsetCode",
            {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
            {}}}});
  // Code 100 is one above the limit of 99. As the definition no longer says 0, the three stamps of
  // the call refer to a code that is not there. One change thus gives one range error and three
  // reference errors.
  t.add({.label = "UTC offset code 100: fe20, and the events' code 0 is no longer defined",
         .file = "one call",
         .change = {setText(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffsetCode",
                            "100")},
         .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffsetCode",
         .errors = {{"fe20", "UTC Time Offset Code is outside 0 to 99."}},
         .elsewhere = {
             {kMocBasic + "/callEventStartTimeStamp/utcTimeOffsetCode",
              {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
              {}},
             {kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp/utcTimeOffsetCode",
              {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
              {}},
             {kMocService + "/chargingTimeStamp/utcTimeOffsetCode",
              {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
              {}}}});
  // The minutes 10 are refused here as in the header stamps, but with the codes of a definition,
  // fe21 for the value and fe11 for the form in the next row.
  t.add({.label = "UTC offset +0510 in a definition: fe21",
         .file = "one call",
         .change = {setText(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset",
                            hex("+0510"))},
         .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset",
         .errors = {{"fe21",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  t.add({.label = "UTC offset 00100 in a definition: fe11",
         .file = "one call",
         .change = {setText(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset",
                            hex("00100"))},
         .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetInfo/utcTimeOffset",
         .errors = {{"fe11", "UTC Time Offset is not a sign followed by four digits."}}});
  // The group is left empty by the three drops and is still reported item by item. The call's
  // location goes on naming recording entity 1, and no error is expected there.
  t.add({.label = "recording entity lacking every item: fe30 fe31 fe32",
         .file = "one call",
         .change = {drop(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityCode"),
                    drop(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityType"),
                    drop(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityId")},
         .element = kNetwork + "/recEntityInfo/RecEntityInformation",
         .errors = {{"fe30", missing("Rec Entity Code")},
                    {"fe31", missing("Rec Entity Type")},
                    {"fe32", missing("Rec Entity Id")}}});
  // 7 is the first number above the range of 1 to 6.
  t.add({.label = "recording entity type 7: fe20",
         .file = "one call",
         .change = {setText(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityType", "7")},
         .element = kNetwork + "/recEntityInfo/RecEntityInformation/recEntityType",
         .errors = {{"fe20", "Recording Entity Type is outside 1 to 6."}}});
  // recEntityId is a choice in this release, decoded as a group. The mark stands on the group and
  // on the alternative that is present, here mscId; the absent ones cause no error.
  t.add({.label = "recording entity id: marks",
         .file = "one call",
         .element = kNetwork + "/recEntityInfo/RecEntityInformation/recEntityId",
         .marks = {{"cond", "M"}},
         .elsewhere = {{kNetwork + "/recEntityInfo/RecEntityInformation/recEntityId/mscId",
                        {},
                        {{"cond", "M"}}}}});
  // The old alternative is dropped first because a choice holds one at a time. The address then
  // lies two levels deeper, in gsnaddress, and its text is expected unchanged.
  t.add({.label = "IPv4 address as dotted text",
         .file = "one call",
         .change = {drop(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityId/mscId"),
                    append(kNetwork + "/recEntityInfo/RecEntityInformation/recEntityId",
                           el("gsnaddress", text("iPTextV4Address", "10.1.2.3")))},
         .element = kNetwork +
                    "/recEntityInfo/RecEntityInformation/recEntityId/gsnaddress/iPTextV4Address",
         .marks = {{"cond", "M"}, {"", "10.1.2.3"}}});
  // The analysis holds its code, so it is not empty, and each absent table is reported on the
  // analysis itself.
  t.add(
      {.label = "called number analysis without its tables: fe30 fe31",
       .file = "one call",
       .change = {append(kNetwork, el("calledNumAnalysis",
                                      el("CalledNumAnalysis", num("calledNumAnalysisCode", 31))))},
       .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis",
       .errors = {{"fe30", missing("Country Code Table")}, {"fe31", missing("Iac Table")}}});
  // The table is there, so the analysis has nothing missing and the error moves to the table. The
  // analysis is also built without its code, which has no missing code in the decoder's table and
  // is passed over.
  t.add({.label = "an empty country code table: count 0 and fe30 on itself, none on its analysis",
         .file = "one call",
         .change = {append(kNetwork,
                           el("calledNumAnalysis",
                              el("CalledNumAnalysis",
                                 el("countryCodeTable", "") + el("iacTable", text("Iac", "00")))))},
         .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis/countryCodeTable",
         .errors = {{"fe30", "Country Code Table holds no Country Code."}},
         .marks = {{"count", "0"}, {"repeat", "Y"}, {"cond", "M"}}});
  // The counterpart for the second table: fe31 means the IAC table in both places, on the analysis
  // when the table is absent and on the table when it has no Iac.
  t.add({.label = "an IAC table without IAC: fe31 on itself",
         .file = "one call",
         .change = {append(kNetwork, el("calledNumAnalysis",
                                        el("CalledNumAnalysis",
                                           el("countryCodeTable", text("CountryCode", "49")) +
                                               el("iacTable", ""))))},
         .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis/iacTable",
         .errors = {{"fe31", "IAC Table holds no IAC."}}});
  // The description is kept so that the definition is not empty. Without it the change would fall
  // under the later row in which an empty definition gets no flag.
  t.add({.label = "VAS definition with its description only: fe30 fe31",
         .file = "one call",
         .change = {drop(kBatch + "/vasInfo/VasInformation/vasCode"),
                    drop(kBatch + "/vasInfo/VasInformation/vasShortDesc")},
         .element = kBatch + "/vasInfo/VasInformation",
         .errors = {{"fe30", missing("Vas Code")}, {"fe31", missing("Vas Short Desc")}}});
  // The three items of a definition are not of the same weight: code and short description have fe
  // codes, the long description a warning.
  t.add({.label = "VAS definition without description: warning wa32",
         .file = "one call",
         .change = {drop(kBatch + "/vasInfo/VasInformation/vasDesc")},
         .element = kBatch + "/vasInfo/VasInformation",
         .errors = {{"wa32", missing("Vas Desc")}}});
  t.add({.label = "an empty VAS definition gets no flag",
         .file = "one call",
         .change = {empty(kBatch + "/vasInfo/VasInformation")},
         .element = kBatch + "/vasInfo/VasInformation"});
  // The first decoding raises fe100 because DEUD2 is not the DEUD1 of the file name. The edit puts
  // the right sender into the decoded file, and validating again has to take the old flag away,
  // not merely refrain from adding one.
  t.add({.label = "a sender corrected in the decoded file loses its flag on validation",
         .file = "one call",
         .change = {setText(kBci + "/sender", hex("DEUD2"))},
         .action = Action::Validate,
         .edit = {setText(kBci + "/sender", "DEUD1")},
         .element = kBci + "/sender",
         .marks = {absent("fe100")}});
  // Two kinds of error are provoked, an item that is absent and a value one character short, and
  // both must stay away under -MV. Testing one alone would not show that the missing-item check
  // and the value rules both respect the switch.
  t.add({.label = "a batch decoded with validation muted carries no error",
         .file = "one call",
         .change = {drop(kBci + "/sender"), setText(kBci + "/recipient", hex("FRAF"))},
         .switches = {"-MV"},
         .element = kBci,
         .marks = {absent("fe30")},
         .elsewhere = {{kBci + "/recipient", {}, {absent("fe10")}}}});
  // As a number 03 is 3, so the value rule passes, but it has two characters. The case is made by
  // an edit of the decoded file because an encoded integer has no leading zeros to keep.
  t.add({.label = "specificationVersionNumber 03 in the decoded file: fe10 only",
         .file = "one call",
         .action = Action::Validate,
         .edit = {setText(kBci + "/specificationVersionNumber", "03")},
         .element = kBci + "/specificationVersionNumber",
         .errors = {{"fe10", "Specification Version Number is not one character long."}}});
  t.subject("audit control and accounting");
  // The earliest and latest stamps stay in the block, which keeps it from being empty. The list of
  // charge totals counts as one item, reported as the list and not by its members.
  t.add({.label = "audit block without the four totals: fe30 fe31 fe32 fe33 in that order",
         .file = "one call",
         .change = {drop(kAudit + "/totalChargeValueList"), drop(kAudit + "/totalTaxValue"),
                    drop(kAudit + "/totalDiscountValue"), drop(kAudit + "/callEventDetailsCount")},
         .element = kAudit,
         .errors = {{"fe30", missing("Total Charge Value List")},
                    {"fe31", missing("Total Tax Value")},
                    {"fe32", missing("Total Discount Value")},
                    {"fe33", missing("Call Event Details Count")}}});
  // Filling in does not silence the report: the block is still flagged for what the file lacked.
  // The values come from the one call, tax 19, count 1, discount 0 and a charge total of type 00
  // with 100. Tax and count are checked to have no cond mark, which tells a filled-in total from
  // one the file stated.
  t.add({.label = "audit block without totals under -R: fe30 fe31 fe32 fe33 still, the totals "
                  "filled in, unmarked",
         .file = "one call",
         .change = {drop(kAudit + "/totalChargeValueList"), drop(kAudit + "/totalTaxValue"),
                    drop(kAudit + "/totalDiscountValue"), drop(kAudit + "/callEventDetailsCount")},
         .switches = {"-R"},
         .element = kAudit,
         .errors = {{"fe30", missing("Total Charge Value List")},
                    {"fe31", missing("Total Tax Value")},
                    {"fe32", missing("Total Discount Value")},
                    {"fe33", missing("Call Event Details Count")}},
         .elsewhere = {{kAudit + "/totalTaxValue", {}, {absent("cond"), {"", "19"}}},
                       {kAudit + "/callEventDetailsCount", {}, {absent("cond"), {"", "1"}}},
                       {kAudit + "/totalDiscountValue", {}, {{"", "0"}}},
                       {kChargeTotal + "/chargeType", {}, {{"", "00"}}},
                       {kChargeTotal + "/totalCharge", {}, {{"", "100"}}}}});
  // The stamps are absent here too, but an empty block is passed over before they would be added.
  // Compare the rows on missing stamps below, where the group is created.
  t.add({.label = "an empty audit block: no flag, no stamp added",
         .file = "one call",
         .change = {empty(kAudit)},
         .element = kAudit});
  // The one call is charged 100 and the block says 90. The recalculated figure is written beside
  // the stated one, in the mark calculated, and does not replace it.
  t.add({.label = "a total charge that differs from the events: calculated, fe100",
         .file = "one call",
         .change = {setText(kChargeTotal + "/totalCharge", "90")},
         .element = kChargeTotal + "/totalCharge",
         .errors = {{"fe100", "Total Charge differs from the total of the call events."}},
         .marks = {{"calculated", "100"}, {"cond", "M"}}});
  // The switch fills in what is absent but does not correct what is stated: 90 remains the
  // element's text and 100 stands in the mark.
  t.add(
      {.label =
           "a total charge that differs, under -R: fe100 against the file's own value, which stays",
       .file = "one call",
       .change = {setText(kChargeTotal + "/totalCharge", "90")},
       .switches = {"-R"},
       .element = kChargeTotal + "/totalCharge",
       .errors = {{"fe100", "Total Charge differs from the total of the call events."}},
       .marks = {{"calculated", "100"}, {"", "90"}}});
  // The value is judged twice, against the 19 of the call and against the lower limit of 0.
  t.add({.label = "a negative total tax: fe100 and fe20",
         .file = "one call",
         .change = {setText(kAudit + "/totalTaxValue", "-1")},
         .element = kAudit + "/totalTaxValue",
         .errors = {{"fe100", "Total Tax Value differs from the total of the call events."},
                    {"fe20", "Total Tax Value is below 0."}}});
  // The refund of 5 is judged against a recalculated 0 and then marked for deletion, because no
  // event holds a refund. The fe100 speaks of the value the file stated.
  t.add({.label = "a stated tax refund without refunds under -R: del Y, no fe20 (the file's value "
                  "still judged: fe100)",
         .file = "one call",
         .change = {after(kAudit + "/totalChargeValueList", num("totalTaxRefund", 5))},
         .switches = {"-R"},
         .element = kAudit + "/totalTaxRefund",
         .errors = {{"fe100", "Total Tax Refund differs from the total of the call events."}},
         .marks = {{"del", "Y"}}});
  // Without -R the same refund stays an ordinary total: marked M, with calculated 0 beside its 5,
  // and no del mark is expected.
  t.add({.label = "a stated tax refund of 5 without refunds: fe100 against 0",
         .file = "one call",
         .change = {after(kAudit + "/totalChargeValueList", num("totalTaxRefund", 5))},
         .element = kAudit + "/totalTaxRefund",
         .errors = {{"fe100", "Total Tax Refund differs from the total of the call events."}},
         .marks = {{"calculated", "0"}, {"cond", "M"}}});
  // The refund of 0 is appended to keep the group from being empty. It brings an error of its own,
  // since a stated refund has to be above 0, whereas the other totals may be 0.
  t.add({.label = "a charge total without charge type and total: fe30 fe31",
         .file = "one call",
         .change = {drop(kChargeTotal + "/chargeType"), drop(kChargeTotal + "/totalCharge"),
                    append(kChargeTotal, num("totalChargeRefund", 0))},
         .element = kChargeTotal,
         .errors = {{"fe30", missing("Charge Type")}, {"fe31", missing("Total Charge")}},
         .elsewhere = {{kChargeTotal + "/totalChargeRefund",
                        {{"fe20", "Total Charge Refund is 0 or below."}},
                        {}}}});
  // The type decides which charges a total is compared with. The call's 100 is of type 00, so a
  // total of 100 for type 05 finds nothing to match and differs.
  t.add({.label = "charge type 05 of a total: no fe21 (its total is then compared with the type 05 "
                  "charges)",
         .file = "one call",
         .change = {setText(kChargeTotal + "/chargeType", hex("05"))},
         .element = kChargeTotal + "/chargeType",
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // Here the type is outside the list of known types and is reported, and the comparison of the
  // total is made all the same. The two errors stand on two elements.
  t.add({.label = "charge type 50 of a total: fe21",
         .file = "one call",
         .change = {setText(kChargeTotal + "/chargeType", hex("50"))},
         .element = kChargeTotal + "/chargeType",
         .errors = {{"fe21",
                     "Charge Type is not 00, 01, 02, 03, 04, 05, 14, 15, 21, 100, 101 or 102."}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // The call event count is compared with the events found, 1 in this file, and the found number
  // is written beside the stated 9.
  t.add(
      {.label = "call event count that differs: fe100",
       .file = "one call",
       .change = {setText(kAudit + "/callEventDetailsCount", "9")},
       .element = kAudit + "/callEventDetailsCount",
       .errors = {{"fe100", "Call Event Details Count differs from the total of the call events."}},
       .marks = {{"calculated", "1"}}});
  // One second is enough to differ. The error stands on the stamp group, while the recalculated
  // time and offset are written on its two children, each beside the part it belongs to.
  t.add(
      {.label = "an earliest stamp that differs: wa100",
       .file = "one call",
       .change = {setText(kAudit + "/earliestCallTimeStamp/localTimeStamp", hex("20040701000001"))},
       .element = kAudit + "/earliestCallTimeStamp",
       .errors = {{"wa100",
                   "Earliest Call Time Stamp differs from the one found in the call events."}},
       .elsewhere = {
           {kAudit + "/earliestCallTimeStamp/localTimeStamp",
            {},
            {{"calculated", "20040701000000"}}},
           {kAudit + "/earliestCallTimeStamp/utcTimeOffset", {}, {{"calculated", "+0200"}}}}});
  // No code says that the stamp is absent. The group is created instead with NA in both parts, and
  // as NA is not the recalculated 20040701000000 it is reported as different. An absent stamp thus
  // shows up as wa100.
  t.add({.label = "a missing latest stamp: no missing code; the group is added, NA beside its "
                  "recalculation, and judged (wa100)",
         .file = "one call",
         .change = {drop(kAudit + "/latestCallTimeStamp")},
         .element = kAudit + "/latestCallTimeStamp",
         .errors = {{"wa100",
                     "Latest Call Time Stamp differs from the one found in the call events."}},
         .elsewhere = {{kAudit + "/latestCallTimeStamp/localTimeStamp",
                        {},
                        {{"calculated", "20040701000000"}, {"", "NA"}}},
                       {kAudit + "/latestCallTimeStamp/utcTimeOffset", {}, {{"", "NA"}}}}});
  // Under -R the created group takes the recalculated values, the call's start and the offset
  // +0200 of code 0. It then agrees with the events, and no wa100 is left.
  t.add({.label = "a missing earliest stamp under -R: the recalculated group, no error",
         .file = "one call",
         .change = {drop(kAudit + "/earliestCallTimeStamp")},
         .switches = {"-R"},
         .element = kAudit + "/earliestCallTimeStamp",
         .elsewhere = {
             {kAudit + "/earliestCallTimeStamp/localTimeStamp", {}, {{"", "20040701000000"}}},
             {kAudit + "/earliestCallTimeStamp/utcTimeOffset", {}, {{"", "+0200"}}}}});
  // Looks at the audit block itself: with both stamps gone it has no error of its own, and each
  // created group has its wa100.
  t.add(
      {.label = "a missing stamp raises no missing code on the audit block",
       .file = "one call",
       .change = {drop(kAudit + "/latestCallTimeStamp"), drop(kAudit + "/earliestCallTimeStamp")},
       .element = kAudit,
       .elsewhere = {
           {kAudit + "/earliestCallTimeStamp",
            {{"wa100", "Earliest Call Time Stamp differs from the one found in the call events."}},
            {}},
           {kAudit + "/latestCallTimeStamp",
            {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
            {}}}});
  // The earliest stamp's offset has its own form code, wa15. 00200 lacks the sign, and its value
  // of two hours is inside the range.
  t.add({.label = "an earliest stamp offset 0200: wa15",
         .file = "one call",
         .change = {setText(kAudit + "/earliestCallTimeStamp/utcTimeOffset", hex("00200"))},
         .element = kAudit + "/earliestCallTimeStamp/utcTimeOffset",
         .errors = {{"wa15", "UTC Time Offset is not a sign followed by four digits."}}});
  // The latest stamp's offset uses the next pair of codes, wa26 for the value. Ten minutes is
  // again the part that is refused.
  t.add({.label = "a latest stamp offset +0210: wa26",
         .file = "one call",
         .change = {setText(kAudit + "/latestCallTimeStamp/utcTimeOffset", hex("+0210"))},
         .element = kAudit + "/latestCallTimeStamp/utcTimeOffset",
         .errors = {{"wa26",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  // The currency alone is not enough for an advised total. The list is put before the event count,
  // its place in the block, since appending would set it behind the last item.
  t.add(
      {.label = "an advised charge total without its amount: fe30",
       .file = "one call",
       .change = {before(kAudit + "/callEventDetailsCount",
                         el("totalAdvisedChargeValueList",
                            el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EUR"))))},
       .element = kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue",
       .errors = {{"fe30", missing("Total Advised Charge")}}});
  // No event in the file carries an advised charge, so the 4 stated is compared with 0.
  t.add({.label = "an advised charge total no event holds: fe100 against 0",
         .file = "one call",
         .change = {before(kAudit + "/callEventDetailsCount",
                           el("totalAdvisedChargeValueList",
                              el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EUR") +
                                                                num("totalAdvisedCharge", 4))))},
         .element =
             kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedCharge",
         .errors = {{"fe100", "Total Advised Charge differs from the total of the call events."}},
         .marks = {{"calculated", "0"}, {"cond", "M"}}});
  // The tax rate stays, so the definition is not empty. The call refers to tax code 1, which now
  // has no definition, and the error on the call comes from the header's fault.
  t.add({.label = "a taxation definition without code and type: fe30 fe31",
         .file = "one call",
         .change = {drop(kAccounting + "/taxation/Taxation/taxCode"),
                    drop(kAccounting + "/taxation/Taxation/taxType")},
         .element = kAccounting + "/taxation/Taxation",
         .errors = {{"fe30", missing("Tax Code")}, {"fe31", missing("Tax Type")}},
         .elsewhere = {{kMocCharge + "/taxInformation/TaxInformation/taxCode",
                        {{"se100", "Tax Code is not defined in the Accounting Information."}},
                        {}}}});
  // 1000 is one above the limit of 999. The call's tax code 1 is no longer found, as in the row
  // before.
  t.add({.label = "a taxation definition with tax code 1000: fe20",
         .file = "one call",
         .change = {setText(kAccounting + "/taxation/Taxation/taxCode", "1000")},
         .element = kAccounting + "/taxation/Taxation/taxCode",
         .errors = {{"fe20", "Tax Code is outside 0 to 999."}},
         .elsewhere = {{kMocCharge + "/taxInformation/TaxInformation/taxCode",
                        {{"se100", "Tax Code is not defined in the Accounting Information."}},
                        {}}}});
  // 14 is the highest type of this release; this row stands one above the limit and the next one
  // on it. The rule is the release's own, set when the taxation table is derived.
  t.add({.label = "tax type 15: fe20; 14 passes",
         .file = "one call",
         .change = {setText(kAccounting + "/taxation/Taxation/taxType", hex("15"))},
         .element = kAccounting + "/taxation/Taxation/taxType",
         .errors = {{"fe20", "Tax Type is not 01 to 14."}}});
  t.add({.label = "tax type 14 passes",
         .file = "one call",
         .change = {setText(kAccounting + "/taxation/Taxation/taxType", hex("14"))},
         .element = kAccounting + "/taxation/Taxation/taxType"});
  // The number 7 is within 0 to 999 and gives no range error. It is refused because the accounting
  // information defines code 1 alone.
  t.add({.label = "tax code of a call event no definition holds: se100",
         .file = "one call",
         .change = {setText(kMocCharge + "/taxInformation/TaxInformation/taxCode", "7")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode",
         .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}});
  // The range and the reference are judged apart: 100 is above 99, and the one conversion defined
  // has code 1.
  t.add(
      {.label = "exchange rate code 100 of a charge: fe20 and se101",
       .file = "one call",
       .change = {setText(kMocCharge + "/exchangeRateCode", "100")},
       .element = kMocCharge + "/exchangeRateCode",
       .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."},
                  {"se101", "Exchange Rate Code is not defined in the Accounting Information."}}});
  // Without a table of conversions the reference is not looked up at all, and 5 is inside the
  // range. The same holds for offset codes when the network information has no offset table.
  t.add({.label = "a charge's exchange rate code without currency conversions: range only",
         .file = "one call",
         .change = {drop(kAccounting + "/currencyConversionInfo"),
                    setText(kMocCharge + "/exchangeRateCode", "5")},
         .element = kMocCharge + "/exchangeRateCode"});
  t.subject("transfer batch and notification");
  // With the audit block gone as well there are no totals left to disagree, so the four reports
  // stand alone. The error of the event list appears on the batch in its numeric place between
  // fe32 and fe36.
  t.add({.label = "a batch without its blocks: fe30 fe32 fe36 on the batch; the events list is "
                  "made, reported fe35",
         .file = "one call",
         .change = {drop(kBci), drop(kNetwork), drop(kEvents), drop(kAudit)},
         .element = kBatch,
         .errors = {{"fe30", missing("Batch Control Info")},
                    {"fe32", missing("Network Info")},
                    {"fe35", missing("Call Event Details")},
                    {"fe36", missing("Audit Control Info")}}});
  // The audit block still speaks of the one call: charge 100, tax 19, count 1 and both stamps.
  // With no events the recalculation has nothing to set against them, and each is reported. The
  // dummy list carries the marks of a real one plus dummy, so a reader of the decoded file can
  // tell it apart.
  t.add(
      {.label = "a batch without call events: a dummy list, before the audit block, and fe35",
       .file = "one call",
       .change = {drop(kEvents)},
       .element = kBatch,
       .errors = {{"fe35", missing("Call Event Details")}},
       .elsewhere = {
           {kEvents, {}, {{"dummy", "Y"}, {"cond", "M"}, {"repeat", "Y"}}},
           {kAudit + "/earliestCallTimeStamp",
            {{"wa100", "Earliest Call Time Stamp differs from the one found in the call events."}},
            {}},
           {kAudit + "/latestCallTimeStamp",
            {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
            {}},
           {kChargeTotal + "/totalCharge",
            {{"fe100", "Total Charge differs from the total of the call events."}},
            {}},
           {kAudit + "/totalTaxValue",
            {{"fe100", "Total Tax Value differs from the total of the call events."}},
            {}},
           {kAudit + "/callEventDetailsCount",
            {{"fe100", "Call Event Details Count differs from the total of the call events."}},
            {}}}});
  // The list is marked repeated and counts its one definition, and the text is expected in plain
  // characters.
  t.add(
      {.label = "the value-added service definitions are decoded",
       .file = "one call",
       .element = kBatch + "/vasInfo",
       .marks = {{"repeat", "Y"}, {"count", "1"}},
       .elsewhere = {
           {kBatch + "/vasInfo/VasInformation/vasShortDesc", {}, {{"cond", "M"}, {"", "VAS1"}}}}});
  // An empty discount definition is reported, unlike an empty VAS definition. The discount code
  // comes first in the group but has the higher number, which is why fe31 precedes fe30.
  t.add({.label = "a discount definition without code and discount: fe31 then fe30",
         .file = "one call",
         .change = {after(kAccounting + "/taxation", el("discounting", el("Discounting", "")))},
         .element = kAccounting + "/discounting/Discounting",
         .errors = {{"fe31", missing("Discount Code")}, {"fe30", missing("Discount Applied")}}});
  // Code 100 is one above 99. The discount applied is supplied in full so that the range error is
  // the one thing wrong.
  t.add({.label = "a discount definition with code 100: fe20",
         .file = "one call",
         .change = {after(
             kAccounting + "/taxation",
             el("discounting",
                el("Discounting", num("discountCode", 100) +
                                      el("discountApplied", num("fixedDiscountValue", 1)))))},
         .element = kAccounting + "/discounting/Discounting/discountCode",
         .errors = {{"fe20", "Discount Code is outside 0 to 99."}},
         .marks = {{"cond", "M"}}});
  // Two errors from one change: 120 is outside 0 to 99, and the call's exchange rate code 1 is
  // left without a conversion.
  t.add({.label = "a currency conversion with rate code 120: fe20",
         .file = "one call",
         .change = {setText(
             kAccounting + "/currencyConversionInfo/CurrencyConversion/exchangeRateCode", "120")},
         .element = kAccounting + "/currencyConversionInfo/CurrencyConversion/exchangeRateCode",
         .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}},
         .elsewhere = {
             {kMocCharge + "/exchangeRateCode",
              {{"se101", "Exchange Rate Code is not defined in the Accounting Information."}},
              {}}}});
  // The valid file is used unchanged. The row checks the marks on the three items of a conversion,
  // which no error row would show.
  t.add({.label = "a currency conversion whose items are marked mandatory",
         .file = "one call",
         .element = kAccounting + "/currencyConversionInfo/CurrencyConversion",
         .elsewhere = {
             {kAccounting + "/currencyConversionInfo/CurrencyConversion/exchangeRateCode",
              {},
              {{"cond", "M"}}},
             {kAccounting + "/currencyConversionInfo/CurrencyConversion/numberOfDecimalPlaces",
              {},
              {{"cond", "M"}}},
             {kAccounting + "/currencyConversionInfo/CurrencyConversion/exchangeRate",
              {},
              {{"cond", "M"}}}}});
  // An empty notification is reported in full, whereas an empty batch header is not. The codes
  // differ as well: wa34, wa36 and wa35 for the three stamps, and fe33 for the specification
  // version, which is fe34 in the batch header. The cut-off is expected before the available
  // stamp, though the valid file has them the other way round.
  t.add({.label =
             "a notification without any child: fe30 fe31 fe32 wa34 wa36 wa35 fe33 in that order",
         .file = "notification",
         .change = {empty(kNotification)},
         .element = kNotification,
         .errors = {{"fe30", missing("Sender")},
                    {"fe31", missing("Recipient")},
                    {"fe32", missing("File Sequence Number")},
                    {"wa34", missing("File Creation Time Stamp")},
                    {"wa36", missing("Transfer Cut Off Time Stamp")},
                    {"wa35", missing("File Available Time Stamp")},
                    {"fe33", missing("Specification Version Number")}}});
  t.add({.label = "a notification without sender: fe30 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/sender")},
         .element = kNotification,
         .errors = {{"fe30", missing("Sender")}}});
  t.add({.label = "a notification without recipient: fe31 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/recipient")},
         .element = kNotification,
         .errors = {{"fe31", missing("Recipient")}}});
  t.add({.label = "a notification without fileSequenceNumber: fe32 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/fileSequenceNumber")},
         .element = kNotification,
         .errors = {{"fe32", missing("File Sequence Number")}}});
  t.add({.label = "a notification without fileCreationTimeStamp: wa34 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/fileCreationTimeStamp")},
         .element = kNotification,
         .errors = {{"wa34", missing("File Creation Time Stamp")}}});
  t.add({.label = "a notification without transferCutOffTimeStamp: wa36 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/transferCutOffTimeStamp")},
         .element = kNotification,
         .errors = {{"wa36", missing("Transfer Cut Off Time Stamp")}}});
  t.add({.label = "a notification without fileAvailableTimeStamp: wa35 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/fileAvailableTimeStamp")},
         .element = kNotification,
         .errors = {{"wa35", missing("File Available Time Stamp")}}});
  t.add({.label = "a notification without specificationVersionNumber: fe33 naming it",
         .file = "notification",
         .change = {drop(kNotification + "/specificationVersionNumber")},
         .element = kNotification,
         .errors = {{"fe33", missing("Specification Version Number")}}});
  // The batch header gives fe39 for the same omission. In a notification the release version may
  // be absent, but a later row shows that it is judged when present.
  t.add({.label = "a notification without its release version: no error",
         .file = "notification",
         .change = {drop(kNotification + "/releaseVersionNumber")},
         .element = kNotification});
  // The element is present without text, so it is not missing and fe30 must not stay. Empty text
  // is then judged like a value: it is not 5 characters long and is not DEUD1.
  t.add({.label =
             "a notification whose sender has no text: judged as empty (fe10 fe100), fe30 deleted",
         .file = "notification",
         .change = {setText(kNotification + "/sender", "")},
         .element = kNotification + "/sender",
         .errors = {{"fe10", "Sender is not 5 characters long."},
                    {"fe100", "Sender differs from the sender in the file name."}}});
  // The value rules are those of the batch header, 9 being one character and not 10.
  t.add({.label = "a notification's release version 9: fe10 fe20",
         .file = "notification",
         .change = {setText(kNotification + "/releaseVersionNumber", "9")},
         .element = kNotification + "/releaseVersionNumber",
         .errors = {{"fe10", "Release Version Number is not two characters long."},
                    {"fe20", "Release Version Number is not 10."}}});
  t.add({.label = "a notification's file type TT: fe20",
         .file = "notification",
         .change = {append(kNotification, text("fileTypeIndicator", "TT"))},
         .element = kNotification + "/fileTypeIndicator",
         .errors = {{"fe20", "File Type Indicator is not one character long."}}});
  // An empty text is not one character long, so it falls under the same rule as TT in the row
  // before. The absence of the item, as in the valid notification, is not an error.
  t.add({.label = "a notification's empty file type: fe20",
         .file = "notification",
         .change = {append(kNotification, el("fileTypeIndicator", ""))},
         .element = kNotification + "/fileTypeIndicator",
         .errors = {{"fe20", "File Type Indicator is not one character long."}}});
  // 100000 is the first number above the range. The item is put after the file sequence number,
  // and its cond mark is empty as in the batch header.
  t.add({.label = "a notification's RAP sequence 100000: fe21, marked optional",
         .file = "notification",
         .change = {after(kNotification + "/fileSequenceNumber",
                          text("rapFileSequenceNumber", "100000"))},
         .element = kNotification + "/rapFileSequenceNumber",
         .errors = {{"fe21", "RAP File Sequence Number is outside 1 to 99999."}},
         .marks = {{"cond", ""}}});
  // The three stamps of the batch header have codes of their own. In a notification the creation
  // stamp gives wa10 for the form, and the next row shows wa20 for the value on another stamp.
  t.add({.label = "a notification's offset 00100: wa10",
         .file = "notification",
         .change = {setText(kNotification + "/fileCreationTimeStamp/utcTimeOffset", hex("00100"))},
         .element = kNotification + "/fileCreationTimeStamp/utcTimeOffset",
         .errors = {{"wa10", "UTC Time Offset is not a sign followed by four digits."}}});
  t.add({.label = "a notification's offset +0120: wa20",
         .file = "notification",
         .change = {setText(kNotification + "/fileAvailableTimeStamp/utcTimeOffset", hex("+0120"))},
         .element = kNotification + "/fileAvailableTimeStamp/utcTimeOffset",
         .errors = {{"wa20",
                     "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 "
                     "or 45."}}});
  // The switch silences the missing-item report of this group too, where the earlier row tested
  // the batch header.
  t.add({.label = "a notification decoded with -MV: no error",
         .file = "notification",
         .change = {drop(kNotification + "/sender")},
         .switches = {"-MV"},
         .element = kNotification});
  // The first decoding reports wa36. The edit adds the stamp behind the available stamp, the order
  // a notification has, and the second validation must remove the code from the group.
  t.add({.label =
             "a notification item added to the decoded file deletes its missing code on validation",
         .file = "notification",
         .change = {drop(kNotification + "/transferCutOffTimeStamp")},
         .action = Action::Validate,
         .edit = {after(kNotification + "/fileAvailableTimeStamp",
                        el("transferCutOffTimeStamp",
                           el("localTimeStamp", "20040705000000") + el("utcTimeOffset", "+0200")))},
         .element = kNotification,
         .marks = {absent("wa36")}});
  // The same case as in the batch header: 3 by value but two characters long, possible in an
  // edited decoded file.
  t.add({.label = "a notification's specificationVersionNumber 03 in the decoded file: fe10 only",
         .file = "notification",
         .action = Action::Validate,
         .edit = {setText(kNotification + "/specificationVersionNumber", "03")},
         .element = kNotification + "/specificationVersionNumber",
         .errors = {{"fe10", "Specification Version Number is not one character long."}}});
  t.add({.label = "a notification's file type X passes, T too",
         .file = "notification",
         .change = {append(kNotification, text("fileTypeIndicator", "X"))},
         .element = kNotification + "/fileTypeIndicator",
         .marks = {{"cond", "M"}}});
  // The rows from here on name no file and work on the batch of eight events. A removed charge is
  // now measured against the totals 787 and 220: without the mobile originated call the events
  // give 687 and 201.
  t.subject("subscriber, location and charge");
  // The group still holds its MSISDN, so it is not empty, and the report stands on the subscriber
  // group and not on the call.
  t.add({.label = "a SIM subscriber without IMSI: se30 on itself",
         .change = {drop(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi")},
         .element = kMocBasic + "/chargeableSubscriber/simChargeableSubscriber",
         .errors = {{"se30", missing("Imsi")}}});
  // The last byte AF holds the digit place A and the filler F. The filler is dropped, the A
  // remains at the end of the number and breaks the rule of digits.
  t.add({.label = "an IMSI holding a letter: se10",
         .change = {setText(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi",
                            "26 20 10 00 00 00 00 AF")},
         .element = kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi",
         .errors = {{"se10", "IMSI is not a string of digits."}}});
  // An IMSI of no digits is not missing: the element is found and marked, and the digit rule
  // refuses the empty text. Dropping the element, two rows above, gives se30 instead.
  t.add({.label = "an empty IMSI: se10, found",
         .change = {setText(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi", "")},
         .element = kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi",
         .errors = {{"se10", "IMSI is not a string of digits."}},
         .marks = {{"cond", "M"}}});
  // Each byte holds two digits, and F fills up an odd number: 23 45 6F becomes 23456.
  t.add({.label = "an IMSI as its digits without the filler",
         .change = {setText(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi",
                            "23 45 6F")},
         .element = kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/imsi",
         .marks = {{"", "23456"}}});
  // 1A leaves a letter in the number exactly as in the IMSI row, but the subscriber's MSISDN has
  // no digit rule and passes.
  t.add({.label = "a SIM subscriber's MSISDN holding a letter is not judged",
         .change = {setText(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/msisdn",
                            "49 17 1A")},
         .element = kMocBasic + "/chargeableSubscriber/simChargeableSubscriber/msisdn"});
  // A choice without an alternative has no encoded form, so the case is made in the decoded file
  // and validated there. In a call the empty subscriber is accepted, while the service centre and
  // VAS events report it with se30.
  t.add({.label = "a chargeable subscriber of neither kind: no error of its own",
         .action = Action::Validate,
         .edit = {empty(kMocBasic + "/chargeableSubscriber")},
         .element = kMocBasic + "/chargeableSubscriber"});
  // The subscriber is a choice, so the SIM alternative is taken out before the MIN one is put in.
  // It holds an mdn, which keeps it from being empty.
  t.add({.label = "a MIN subscriber without MIN: se30",
         .change = {drop(kMocBasic + "/chargeableSubscriber/simChargeableSubscriber"),
                    append(kMocBasic + "/chargeableSubscriber",
                           el("minChargeableSubscriber", text("mdn", "123")))},
         .element = kMocBasic + "/chargeableSubscriber/minChargeableSubscriber",
         .errors = {{"se30", missing("Min")}}});
  // A called number is judged by the same rule of digits as the IMSI: 49 3A ends in a letter.
  t.add({.label = "a called number holding a letter: se10",
         .change = {setText(kMocBasic + "/destination/calledNumber", "49 3A")},
         .element = kMocBasic + "/destination/calledNumber",
         .errors = {{"se10", "Called Number is not a string of digits."}}});
  t.add({.label = "an empty called number: se10",
         .change = {setText(kMocBasic + "/destination/calledNumber", "")},
         .element = kMocBasic + "/destination/calledNumber",
         .errors = {{"se10", "Called Number is not a string of digits."}}});
  // Without a start the call has no end, so its charging stamp is not compared with one. No change
  // of the earliest stamp is expected either; the service's own stamps still hold 20040701000000.
  t.add({.label = "an MO basic call information lacking its items: se30 se31 se32",
         .change = {drop(kMocBasic + "/chargeableSubscriber"),
                    drop(kMocBasic + "/callEventStartTimeStamp"),
                    drop(kMocBasic + "/totalCallEventDuration")},
         .element = kMocBasic,
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Call Event Start Time Stamp")},
                    {"se32", missing("Total Call Event Duration")}}});
  // The end is the start plus the duration: 20040701000000 less one second is 20040630235959. The
  // service is charged at 20040701000000, which is now after the end, hence the second error on
  // the service.
  t.add({.label = "a duration of -1 in a MOC: se20 (and the service, charged at the start, is "
                  "after the call's end)",
         .change = {setText(kMocBasic + "/totalCallEventDuration", "-1")},
         .element = kMocBasic + "/totalCallEventDuration",
         .errors = {{"se20", "Total Call Event Duration is below 0."}},
         .elsewhere = {{kMocService + "/chargingTimeStamp",
                        {{"se100",
                          "Charging Time Stamp is later than the end of the call (its start plus "
                          "its duration)."}},
                        {},
                        Positions{0, 3, 0}}}});
  // The allowed values are not one range: 3, 4 and 5 are followed by 20 and 21. 6 is the first
  // number in the gap, and the next row takes 4 from inside the list.
  t.add({.label = "cause for termination 6: se20",
         .change = {append(kMocBasic, num("causeForTerm", 6))},
         .element = kMocBasic + "/causeForTerm",
         .errors = {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}});
  t.add({.label = "cause for termination 4 passes",
         .change = {append(kMocBasic, num("causeForTerm", 4))},
         .element = kMocBasic + "/causeForTerm"});
  t.add(
      {.label = "a fraud monitor indicator is converted",
       .change = {before(kMocBasic + "/chargeableSubscriber", text("fraudMonitorIndicator", "1"))},
       .element = kMocBasic + "/fraudMonitorIndicator",
       .marks = {{"", "1"}}});
  // Losing the details takes the 100 from the charges, 687 against the 787 stated. The tax
  // information stays in the group, and the tax total of 220 still holds.
  t.add({.label = "a charge information without charged item and details: se30 se33",
         .change = {drop(kMocCharge + "/chargedItem"), drop(kMocCharge + "/chargeDetailList")},
         .element = kMocCharge,
         .errors = {{"se30", missing("Charged Item")}, {"se33", missing("Charge Detail List")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // L is refused, but no effect on the totals is expected: the detail's 100 goes on being counted.
  // Compare the empty item in the next row.
  t.add({.label = "charged item L: se20",
         .change = {setText(kMocCharge + "/chargedItem", hex("L"))},
         .element = kMocCharge + "/chargedItem",
         .errors = {{"se20", "Charged Item is not A, C, D, E, F, I, N, V, W or X."}}});
  // An empty item is refused like a wrong letter, and in addition the charge total is expected to
  // differ, although the charge detail is untouched. No difference is listed for the tax total.
  t.add({.label = "an empty charged item: se20",
         .change = {setText(kMocCharge + "/chargedItem", "")},
         .element = kMocCharge + "/chargedItem",
         .errors = {{"se20", "Charged Item is not A, C, D, E, F, I, N, V, W or X."}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  t.add({.label = "charged item I passes",
         .change = {setText(kMocCharge + "/chargedItem", hex("I"))},
         .element = kMocCharge + "/chargedItem"});
  // Empty text is taken as 0, which is inside 0 to 99. Code 0 has no conversion, since the one
  // defined has code 1, and that is what is reported.
  t.add(
      {.label = "an empty exchange rate code: in range, not defined (se101)",
       .action = Action::Validate,
       .edit = {setText(kMocCharge + "/exchangeRateCode", "")},
       .element = kMocCharge + "/exchangeRateCode",
       .errors = {{"se101", "Exchange Rate Code is not defined in the Accounting Information."}}});
  // Errors on the detail do not keep its charge out of the sum: the total of 787 still fits, and
  // no error on the audit block is listed.
  t.add(
      {.label =
           "a charge detail without day category and time band: se30 se31, its charge still counts",
       .change = {drop(kMocCharge + "/chargeDetailList/ChargeDetail/dayCategory"),
                  drop(kMocCharge + "/chargeDetailList/ChargeDetail/timeBand")},
       .element = kMocCharge + "/chargeDetailList/ChargeDetail",
       .errors = {{"se30", missing("Day Category")}, {"se31", missing("Time Band")}}});
  // The stated total counted 100 for this detail, so with -1 in its place the events no longer add
  // up to 787.
  t.add({.label = "a charge of -1: se20",
         .change = {setText(kMocCharge + "/chargeDetailList/ChargeDetail/charge", "-1")},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/charge",
         .errors = {{"se20", "Charge is below 0."}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // 0 is not below the limit, so the charge itself passes. The total tells the difference: 787
  // less 100 is 687.
  t.add({.label = "an empty charge is judged as 0",
         .action = Action::Validate,
         .edit = {setText(kMocCharge + "/chargeDetailList/ChargeDetail/charge", "")},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/charge",
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // The units are judged as numbers of their own and are in no total, so one error is expected
  // here and in the next row.
  t.add({.label = "chargeable units -1: se20",
         .change = {setText(kMocCharge + "/chargeDetailList/ChargeDetail/chargeableUnits", "-1")},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargeableUnits",
         .errors = {{"se20", "Chargeable Units is below 0."}}});
  t.add({.label = "charged units -1: se20",
         .change = {setText(kMocCharge + "/chargeDetailList/ChargeDetail/chargedUnits", "-1")},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargedUnits",
         .errors = {{"se20", "Charged Units is below 0."}}});
  // The duration is raised to 60 so that the new charging stamp, 30 seconds into the call, is not
  // after its end. The detail stays at the start, 30 seconds before its service is charged, and it
  // carries a charge of 100.
  t.add({.label = "a detail stamp before the charging stamp, with a charge: se100",
         .change = {setText(kMocBasic + "/totalCallEventDuration", "60"),
                    setText(kMocService + "/chargingTimeStamp/localTimeStamp",
                            hex("20040701000030"))},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp",
         .errors = {{"se100",
                     "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                     "service, for a charge above 0."}},
         .positions = Positions{0, 3, 0}});
  // The same stamps as in the row before, but a detail without a charge may lie before its
  // service. The total falls to 687 because the 100 is gone.
  t.add(
      {.label = "a detail stamp before the charging stamp, charge 0: no se100",
       .change = {setText(kMocBasic + "/totalCallEventDuration", "60"),
                  setText(kMocService + "/chargingTimeStamp/localTimeStamp", hex("20040701000030")),
                  setText(kMocCharge + "/chargeDetailList/ChargeDetail/charge", "0")},
       .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp",
       .elsewhere = {{kChargeTotal + "/totalCharge",
                      {{"fe100", "Total Charge differs from the total of the call events."}},
                      {}}}});
  // The detail is stamped 10 seconds after a call that ended at its start. Release 3.10 overrides
  // the stamp check of 3.12 to leave out this comparison, and the row guards that difference.
  t.add({.label = "a detail stamp after the call's end: no error in 3.10",
         .change = {setText(
             kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp/localTimeStamp",
             hex("20040701000010"))},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargeDetailTimeStamp"});
  // The group is left empty by the three drops and is still reported level by level.
  t.add({.label = "a call type group without its levels: se30 se31 se32",
         .change = {drop(kMocCharge + "/callTypeGroup/callTypeLevel1"),
                    drop(kMocCharge + "/callTypeGroup/callTypeLevel2"),
                    drop(kMocCharge + "/callTypeGroup/callTypeLevel3")},
         .element = kMocCharge + "/callTypeGroup",
         .errors = {{"se30", missing("Call Type Level1")},
                    {"se31", missing("Call Type Level2")},
                    {"se32", missing("Call Type Level3")}}});
  // Level 1 knows the values 0, 1 and 2. The valid call uses 1; the next row takes the lower limit
  // 0.
  t.add({.label = "call type level 1 of 5 in a MOC: se20",
         .change = {setText(kMocCharge + "/callTypeGroup/callTypeLevel1", "5")},
         .element = kMocCharge + "/callTypeGroup/callTypeLevel1",
         .errors = {{"se20", "Call Type Level 1 is not 0, 1 or 2."}}});
  t.add({.label = "call type level 1 of 0 in a MOC passes",
         .change = {setText(kMocCharge + "/callTypeGroup/callTypeLevel1", "0")},
         .element = kMocCharge + "/callTypeGroup/callTypeLevel1"});
  // Level 2 ends at 4, so 5 is the first value refused, and the check is a different one from that
  // of level 1.
  t.add({.label = "call type level 2 of 5 in a MOC: se20",
         .change = {setText(kMocCharge + "/callTypeGroup/callTypeLevel2", "5")},
         .element = kMocCharge + "/callTypeGroup/callTypeLevel2",
         .errors = {{"se20", "Call Type Level 2 is not 0 to 4."}}});
  // 10 would be refused for a mobile originated call. The level 1 rule depends on the kind of
  // event, so the same group has to be tested in more than one event.
  t.add({.label = "call type level 1 of 10 in a MTC: not judged",
         .change = {setText(kMtc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                                   "ChargeInformation/callTypeGroup/callTypeLevel1",
                            "10")},
         .element = kMtc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                           "ChargeInformation/callTypeGroup/callTypeLevel1"});
  // The level 2 rule holds in a GPRS call as it does in a mobile originated call, with the same
  // limit of 4.
  t.add({.label = "call type level 2 of 4 in a GPRS call passes, 5 fails se20",
         .change = {setText(
             kGprsService + "/chargeInformationList/ChargeInformation/callTypeGroup/callTypeLevel2",
             "5")},
         .element =
             kGprsService + "/chargeInformationList/ChargeInformation/callTypeGroup/callTypeLevel2",
         .errors = {{"se20", "Call Type Level 2 is not 0 to 4."}}});
  // The tax of 19 is no longer in the sum, which leaves 201 against the stated 220. The charge
  // total is untouched.
  t.add({.label = "a tax information without code and value: se30 se31",
         .change = {drop(kMocCharge + "/taxInformation/TaxInformation/taxCode"),
                    drop(kMocCharge + "/taxInformation/TaxInformation/taxValue")},
         .element = kMocCharge + "/taxInformation/TaxInformation",
         .errors = {{"se30", missing("Tax Code")}, {"se31", missing("Tax Value")}},
         .elsewhere = {{kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // Empty text is read as 0, inside the range of 0 to 999. There is no definition with code 0, so
  // the reference fails.
  t.add({.label = "an empty tax code: range 0 passes, not defined se100",
         .action = Action::Validate,
         .edit = {setText(kMocCharge + "/taxInformation/TaxInformation/taxCode", "")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode",
         .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}});
  // The charge type inside a tax information is converted without a rule, while the type of a
  // charge total is checked against a list.
  t.add(
      {.label = "a tax information's charge type 06 is not judged",
       .change = {append(kMocCharge + "/taxInformation/TaxInformation", text("chargeType", "06"))},
       .element = kMocCharge + "/taxInformation/TaxInformation/chargeType"});
  // The discount of 5 counts although it has no code: the audit block states a discount of 0 and
  // now differs.
  t.add({.label = "a discount information without code: se30",
         .change = {append(kMocCharge, el("discountInformation", num("discount", 5)))},
         .element = kMocCharge + "/discountInformation",
         .errors = {{"se30", missing("Discount Code")}},
         .elsewhere = {
             {kAudit + "/totalDiscountValue",
              {{"fe100", "Total Discount Value differs from the total of the call events."}},
              {}}}});
  // The accounting information of the valid file has no discounting block, and then nothing is
  // expected even for 100. The row two below adds a definition, and the same number is reported
  // twice.
  t.add({.label = "a discount code 100 without discount definitions is not judged",
         .change = {append(kMocCharge, el("discountInformation", num("discountCode", 100)))},
         .element = kMocCharge + "/discountInformation/discountCode"});
  t.add({.label = "an empty discount code without discount definitions: range only",
         .action = Action::Validate,
         .edit = {append(kMocCharge, el("discountInformation", el("discountCode", "")))},
         .element = kMocCharge + "/discountInformation/discountCode"});
  // A definition of code 1 is put in, after taxation. With definitions present 100 is outside the
  // range of 0 to 99 and is also not among them.
  t.add(
      {.label = "a discount code 100 that no definition holds: fe20 and se102",
       .change = {after(kAccounting + "/taxation",
                        el("discounting", el("Discounting", num("discountCode", 1) +
                                                                el("discountApplied",
                                                                   num("fixedDiscountValue", 1))))),
                  append(kMocCharge, el("discountInformation", num("discountCode", 100)))},
       .element = kMocCharge + "/discountInformation/discountCode",
       .errors = {{"fe20", "Discount Code is outside 0 to 99."},
                  {"se102", "Discount Code is not defined in the Accounting Information."}}});
  // Code 2 is inside the range and fails by the reference alone, which separates se102 from the
  // range error of the row before.
  t.add(
      {.label = "a discount code with definitions that lack it: se102",
       .change = {after(kAccounting + "/taxation",
                        el("discounting", el("Discounting", num("discountCode", 1) +
                                                                el("discountApplied",
                                                                   num("fixedDiscountValue", 1))))),
                  append(kMocCharge, el("discountInformation", num("discountCode", 2)))},
       .element = kMocCharge + "/discountInformation/discountCode",
       .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}});
  t.subject("services, CAMEL, HSCSD and equipment");
  // The service keeps its charging stamp and so is not empty. Its charge of 100 and tax of 19 are
  // lost with the list, leaving 687 and 201.
  t.add(
      {.label = "a basic service used without service and charges: se30 se32",
       .change = {drop(kMocService + "/basicService"),
                  drop(kMocService + "/chargeInformationList")},
       .element = kMocService,
       .errors = {{"se30", missing("Basic Service")}, {"se32", missing("Charge Information List")}},
       .elsewhere = {{kChargeTotal + "/totalCharge",
                      {{"fe100", "Total Charge differs from the total of the call events."}},
                      {}},
                     {kAudit + "/totalTaxValue",
                      {{"fe100", "Total Tax Value differs from the total of the call events."}},
                      {}}}});
  // The transparency indicator is added so that the group holds something while its code is gone.
  t.add({.label = "a basic service without its code: se30",
         .change = {drop(kMocService + "/basicService/serviceCode"),
                    append(kMocService + "/basicService", num("transparencyIndicator", 1))},
         .element = kMocService + "/basicService",
         .errors = {{"se30", missing("Service Code")}}});
  // The indicator is put right behind the service code, its place in the group. 2 is the first
  // value above the allowed 0 and 1.
  t.add({.label = "transparency indicator 2: se20",
         .change = {after(kMocService + "/basicService/serviceCode",
                          num("transparencyIndicator", 2))},
         .element = kMocService + "/basicService/transparencyIndicator",
         .errors = {{"se20", "Transparency Indicator is not 0 or 1."}}});
  // A user rate outside 1 to 8 is a warning, while the protocol indicator of the next row, in the
  // same group, has an se code.
  t.add({.label = "fnur 9: wa20",
         .change = {append(kMocService + "/basicService", num("fnur", 9))},
         .element = kMocService + "/basicService/fnur",
         .errors = {{"wa20", "Fixed Network User Rate is outside 1 to 8."}}});
  t.add({.label = "user protocol indicator 6: se20",
         .change = {append(kMocService + "/basicService", num("userProtocolIndicator", 6))},
         .element = kMocService + "/basicService/userProtocolIndicator",
         .errors = {{"se20", "User Protocol Indicator is outside 0 to 5."}}});
  // A choice cannot be encoded with both alternatives, so the second is added to the decoded file.
  // The valid file already has the tele service code.
  t.add({.label = "a service code of both kinds: se31",
         .action = Action::Validate,
         .edit = {append(kMocService + "/basicService/serviceCode", el("bearerServiceCode", "20"))},
         .element = kMocService + "/basicService/serviceCode",
         .errors = {{"se31", "Service Code holds both of its alternatives."}}});
  // The opposite fault: no alternative at all. The count mark of 0 shows how many alternatives
  // were found.
  t.add({.label = "a service code of neither kind: se30, count 0",
         .action = Action::Validate,
         .edit = {empty(kMocService + "/basicService/serviceCode")},
         .element = kMocService + "/basicService/serviceCode",
         .errors = {{"se30", "Service Code holds none of its alternatives."}},
         .marks = {{"count", "0"}}});
  // The code is looked up in a list of defined codes and not in a range; 91 is not in it and 31,
  // in the next row, is.
  t.add({.label = "tele service 91 in a basic service: se20",
         .change = {setText(kMocService + "/basicService/serviceCode/teleServiceCode", hex("91"))},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode",
         .errors = {{"se20", "Tele Service Code is not a defined code."}}});
  t.add({.label = "tele service 31 passes",
         .change = {setText(kMocService + "/basicService/serviceCode/teleServiceCode", hex("31"))},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode"});
  // The tele service code is dropped because the choice holds one code at a time. Bearer codes
  // have a list of their own: 67 is not in it, and a later row shows that 61 is.
  t.add({.label = "bearer service 67 in a basic service: se20",
         .change = {drop(kMocService + "/basicService/serviceCode/teleServiceCode"),
                    append(kMocService + "/basicService/serviceCode",
                           text("bearerServiceCode", "67"))},
         .element = kMocService + "/basicService/serviceCode/bearerServiceCode",
         .errors = {{"se20", "Bearer Service Code is not a defined code."}}});
  // Empty text is no defined code. It is refused like a wrong code and not reported as missing,
  // since the element is there.
  t.add({.label = "an empty tele service code: se20",
         .action = Action::Validate,
         .edit = {setText(kMocService + "/basicService/serviceCode/teleServiceCode", "")},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode",
         .errors = {{"se20", "Tele Service Code is not a defined code."}}});
  // The same code 67 that gives se20 in a basic service is a warning in the code list of a
  // supplementary service. The rule depends on where the code stands.
  t.add({.label = "bearer service 67 in a code list: wa21",
         .change = {append(kSse + "/supplServiceUsed",
                           el("basicServiceCodeList", text("bearerServiceCode", "67")))},
         .element = kSse + "/supplServiceUsed/basicServiceCodeList/bearerServiceCode",
         .errors = {{"wa21", "Bearer Service Code is not a defined code."}}});
  // The group is not empty, as it holds a modification list. That list has no member and causes no
  // error, so the missing parameters stand alone.
  t.add({.label = "HSCSD information without basic parameters: se30",
         .action = Action::Validate,
         .edit = {append(kMocService,
                         el("hSCSDInformation", el("hSCSDParameterModificationList", "")))},
         .element = kMocService + "/hSCSDInformation",
         .errors = {{"se30", missing("Basic HSCSD Parameters")}}});
  // The order is that of the items in the group, which puts the warning wa34 between se31 and
  // se32.
  t.add({.label = "basic HSCSD parameters lacking every item: se31 wa34 se32 se33",
         .action = Action::Validate,
         .edit = {append(kMocService, el("hSCSDInformation", el("basicHSCSDParameters", "")))},
         .element = kMocService + "/hSCSDInformation/basicHSCSDParameters",
         .errors = {{"se31", missing("Max Number Of Channels")},
                    {"wa34", missing("Channel Coding Acceptable List")},
                    {"se32", missing("Channel Coding Used")},
                    {"se33", missing("Number Of Channels Used")}}});
  // An absent list is reported on the parameters, a list that is there but empty on itself, with
  // the same wa34. The other three items are filled in so that nothing else is reported.
  t.add({.label = "an empty channel coding list: wa34 on itself",
         .action = Action::Validate,
         .edit = {append(
             kMocService,
             el("hSCSDInformation",
                el("basicHSCSDParameters",
                   el("maxNumberOfChannels", "2") + el("channelCodingAcceptableList", "") +
                       el("channelCodingUsed", "1") + el("numberOfChannelsUsed", "1"))))},
         .element =
             kMocService + "/hSCSDInformation/basicHSCSDParameters/channelCodingAcceptableList",
         .errors = {{"wa34", "Channel Coding Acceptable List holds no Channel Coding."}},
         .marks = {{"count", "0"}}});
  // The items share names with the basic parameters but not their codes: Channel Coding Used is
  // se32 there and se30 here, and Number Of Channels Used is se33 there and se31 here. The basic
  // parameters are given in full to keep their errors away.
  t.add({.label = "an HSCSD parameter modification lacking every item: se30 se31 se32 se33",
         .action = Action::Validate,
         .edit = {append(
             kMocService,
             el("hSCSDInformation",
                el("basicHSCSDParameters",
                   el("maxNumberOfChannels", "2") +
                       el("channelCodingAcceptableList", el("ChannelCoding", "1")) +
                       el("channelCodingUsed", "1") + el("numberOfChannelsUsed", "1")) +
                    el("hSCSDParameterModificationList", el("HSCSDParameterModification", ""))))},
         .element = kMocService +
                    "/hSCSDInformation/hSCSDParameterModificationList/HSCSDParameterModification",
         .errors = {{"se30", missing("Channel Coding Used")},
                    {"se31", missing("Number Of Channels Used")},
                    {"se32", missing("Initiating Party")},
                    {"se33", missing("Modification Timestamp")}}});
  // The call handling is supplied so that the group is not empty. Of the four items the service
  // level alone has an se code; address, key and call reference give warnings.
  t.add({.label = "a CAMEL service used lacking its items: wa32 se30 wa33 wa34",
         .change = {append(kMoc, el("camelServiceUsed", num("defaultCallHandling", 0)))},
         .element = kMoc + "/camelServiceUsed",
         .errors = {{"wa32", missing("Camel Server Address")},
                    {"se30", missing("Camel Service Level")},
                    {"wa33", missing("Camel Service Key")},
                    {"wa34", missing("Camel Call Reference")}}});
  // Three faults in one group, each just outside its limit: the level ends at 3, the key starts at
  // 0 and the call handling is 0 or 1. Address and call reference are supplied so that no missing
  // item mixes in.
  t.add({.label = "CAMEL service level 4: se20; key -1: wa20; call handling 2: se20",
         .change = {append(kMoc,
                           el("camelServiceUsed",
                              bcd("camelServerAddress", "12") + num("camelServiceLevel", 4) +
                                  num("camelServiceKey", -1) + num("defaultCallHandling", 2) +
                                  el("camelCallReference",
                                     bcd("mscAddress", "12") + num("callReferenceNumber", 41))))},
         .element = kMoc + "/camelServiceUsed/camelServiceLevel",
         .errors = {{"se20", "CAMEL Service Level is outside 0 to 3."}},
         .elsewhere = {{kMoc + "/camelServiceUsed/camelServiceKey",
                        {{"wa20", "CAMEL Service Key is below 0."}},
                        {}},
                       {kMoc + "/camelServiceUsed/defaultCallHandling",
                        {{"se20", "Default Call Handling is not 0 or 1."}},
                        {}}}});
  // The reference is present but empty, so the service used has nothing missing and the two
  // warnings stand on the reference.
  t.add({.label = "a CAMEL call reference without its items: wa30 wa31",
         .action = Action::Validate,
         .edit = {append(kMoc, el("camelServiceUsed",
                                  el("camelServerAddress", "12") + el("camelServiceLevel", "1") +
                                      el("camelServiceKey", "1") + el("camelCallReference", "")))},
         .element = kMoc + "/camelServiceUsed/camelCallReference",
         .errors = {{"wa30", missing("Msc Address")}, {"wa31", missing("Call Reference Number")}}});
  // 12 3A is written out as 123A, and no rule of digits follows. A called number with the same
  // letter is refused with se10.
  t.add({.label = "a CAMEL destination number holding A passes",
         .change = {append(
             kMoc, el("camelServiceUsed",
                      bcd("camelServerAddress", "12") + num("camelServiceLevel", 1) +
                          num("camelServiceKey", 1) +
                          el("camelCallReference",
                             bcd("mscAddress", "12") + num("callReferenceNumber", 41)) +
                          el("threeGcamelDestination", el("camelDestinationNumber", "12 3A"))))},
         .element = kMoc + "/camelServiceUsed/threeGcamelDestination/camelDestinationNumber",
         .marks = {{"", "123A"}}});
  // The charge is 0 so that the total of 787 still fits. The code 7 is inside the range, but the
  // one conversion defined has code 1, and a CAMEL charge is held to the same table as a call's.
  t.add(
      {.label = "a CAMEL charge's exchange rate code no definition holds: se101",
       .change = {append(
           kMoc, el("camelServiceUsed",
                    bcd("camelServerAddress", "12") + num("camelServiceLevel", 1) +
                        num("camelServiceKey", 1) +
                        el("camelCallReference",
                           bcd("mscAddress", "12") + num("callReferenceNumber", 41)) +
                        el("camelChargeInformation",
                           text("chargedItem", "D") + num("exchangeRateCode", 7) +
                               el("chargeDetailList",
                                  el("ChargeDetail", text("chargeType", "00") + num("charge", 0) +
                                                         text("dayCategory", "I") +
                                                         text("timeBand", "P"))))))},
       .element = kMoc + "/camelServiceUsed/camelChargeInformation/exchangeRateCode",
       .errors = {{"se101", "Exchange Rate Code is not defined in the Accounting Information."}}});
  // The second part of the access point name stays in the group, so the destination is not empty
  // and the first part is reported on it.
  t.add({.label = "a GPRS destination without access point NI: se30",
         .change = {drop(kGprsBasic + "/gprsDestination/accessPointNameNI")},
         .element = kGprsBasic + "/gprsDestination",
         .errors = {{"se30", missing("Access Point Name NI")}}});
  // The charging stamp stays and keeps the group from being empty.
  t.add({.label = "a supplementary service used without code and action: se30 se31",
         .change = {drop(kSse + "/supplServiceUsed/supplServiceCode"),
                    drop(kSse + "/supplServiceUsed/supplServiceActionCode")},
         .element = kSse + "/supplServiceUsed",
         .errors = {{"se30", missing("Suppl Service Code")},
                    {"se31", missing("Suppl Service Action Code")}}});
  t.add({.label = "supplementary service 77: se20",
         .change = {setText(kSse + "/supplServiceUsed/supplServiceCode", hex("77"))},
         .element = kSse + "/supplServiceUsed/supplServiceCode",
         .errors = {{"se20", "Supplementary Service Code is not a defined code."}}});
  // The error is about a pair: FF passes as a code and 7 passes as an action, but they may not
  // stand together. It is reported on the action, and its text names both values.
  t.add({.label = "supplementary service FF with action 7: se22 on the action",
         .change = {setText(kSse + "/supplServiceUsed/supplServiceCode", hex("FF")),
                    setText(kSse + "/supplServiceUsed/supplServiceActionCode", "7")},
         .element = kSse + "/supplServiceUsed/supplServiceActionCode",
         .errors = {
             {"se22", "Supplementary Service Action Code 7 with Supplementary Service Code FF."}}});
  // The actions end at 7, so 8 is the first one refused, with se20 and not the se22 of a pair.
  t.add({.label = "action code 8: se20",
         .change = {setText(kSse + "/supplServiceUsed/supplServiceActionCode", "8")},
         .element = kSse + "/supplServiceUsed/supplServiceActionCode",
         .errors = {{"se20", "Supplementary Service Action Code is not 0 to 7."}}});
  // The group goes behind the action code, its place among the items. The CLIR indicator has the
  // same rule here as in a call's originator and in the service centre event.
  t.add({.label = "a third party's CLIR indicator 2: se20",
         .change = {after(kSse + "/supplServiceUsed/supplServiceActionCode",
                          el("thirdPartyInformation",
                             bcd("thirdPartyNumber", "4912") + num("clirIndicator", 2)))},
         .element = kSse + "/supplServiceUsed/thirdPartyInformation/clirIndicator",
         .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}});
  // The call has duration 0 and ends at 20040701000000; the service is charged one second later.
  // The charging stamps of supplementary services are thus held to the end of the call as those of
  // the basic services are.
  t.add({.label = "a MOC's supplementary service charged after the call's end: se100",
         .change = {after(kMoc + "/basicServiceUsedList",
                          el("supplServiceUsedList",
                             el("SupplServiceUsed",
                                text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                                    dateTime("chargingTimeStamp", "20040701000001", 0))))},
         .element = kMoc + "/supplServiceUsedList/SupplServiceUsed/chargingTimeStamp",
         .errors = {{"se100",
                     "Charging Time Stamp is later than the end of the call (its start plus its "
                     "duration)."}},
         .positions = Positions{0, 4, 0}});
  // The stamp moves to noon, far behind the other stamps, and no error is expected on the event,
  // which has no call to end. The audit block does notice: the latest stamp found is now
  // 20040701120000 and not the stated 20040701000213.
  t.add({.label = "an SSE's service charged after its start: no se100 outside MOC and MTC",
         .change = {setText(kSse + "/supplServiceUsed/chargingTimeStamp/localTimeStamp",
                            hex("20040701120000"))},
         .element = kSse + "/supplServiceUsed/chargingTimeStamp",
         .elsewhere = {
             {kAudit + "/latestCallTimeStamp",
              {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
              {}}}});
  // No alternative is present, which cannot be encoded, so the decoded file is edited. One text
  // names both codes, instead of the wording used for other choices.
  t.add({.label = "a dual service of neither code: se30",
         .action = Action::Validate,
         .edit = {append(kMoc, el("dualServiceRequested", ""))},
         .element = kMoc + "/dualServiceRequested",
         .errors = {{"se30",
                     "Dual Service Requested holds neither a Dual Tele Service Code nor a Dual "
                     "Bearer Service Code."}}});
  // The dual service code is checked against defined codes like a plain tele service code; 91
  // fails in both places.
  t.add({.label = "a dual tele service 91: se20",
         .change = {append(kMoc, el("dualServiceRequested", text("dualTeleServiceCode", "91")))},
         .element = kMoc + "/dualServiceRequested/dualTeleServiceCode",
         .errors = {{"se20", "Dual Tele Service Code is not a defined code."}}});
  // A basic service code with both alternatives gives se31. The dual service of this release is
  // not checked for that, and both codes used here are valid ones.
  t.add({.label = "a dual service of both codes: no se31 in 3.10",
         .action = Action::Validate,
         .edit = {append(kMoc, el("dualServiceRequested", el("dualTeleServiceCode", "11") +
                                                              el("dualBearerServiceCode", "20")))},
         .element = kMoc + "/dualServiceRequested"});
  // The charging stamp and the charge stay, so the event's 113 and 32 go on counting and the
  // totals still fit.
  t.add({.label = "a value-added service used without its code: se30",
         .change = {drop(kVas + "/valueAddedServiceUsed/vasCode")},
         .element = kVas + "/valueAddedServiceUsed",
         .errors = {{"se30", missing("Vas Code")}}});
  // The valid call already holds an IMEI. The choice is reported with warnings, wa31 for both and
  // wa30 for neither, where other choices have se codes.
  t.add({.label = "an IMEI or ESN holding both: wa31",
         .action = Action::Validate,
         .edit = {append(kMoc + "/equipmentInformation/imeiOrEsn", el("esn", "1"))},
         .element = kMoc + "/equipmentInformation/imeiOrEsn",
         .errors = {{"wa31", "Imei Or Esn holds both of its alternatives."}}});
  t.add({.label = "an IMEI or ESN holding neither: wa30",
         .action = Action::Validate,
         .edit = {empty(kMoc + "/equipmentInformation/imeiOrEsn")},
         .element = kMoc + "/equipmentInformation/imeiOrEsn",
         .errors = {{"wa30", "Imei Or Esn holds none of its alternatives."}}});
  // 35 0A leaves a letter in the IMEI. Digits are asked for in the IMSI, not here.
  t.add({.label = "an IMEI holding a letter is not judged",
         .change = {setText(kMoc + "/equipmentInformation/imeiOrEsn/imei", "35 0A")},
         .element = kMoc + "/equipmentInformation/imeiOrEsn/imei"});
  t.subject("circuit-switched and value-added events");
  // Three effects reach the audit block: the charges fall to 687, the taxes to 201, and the
  // earliest stamp found becomes the 20040701000056 of the next call, as this call was the only
  // event at 20040701000000.
  t.add(
      {.label = "a MOC holding only its equipment: se30 se31 se32",
       .change = {drop(kMocBasic), drop(kMoc + "/locationInformation"),
                  drop(kMoc + "/basicServiceUsedList")},
       .element = kMoc,
       .errors = {{"se30", missing("Basic Call Information")},
                  {"se31", missing("Location Information")},
                  {"se32", missing("Basic Service Used List")}},
       .elsewhere = {
           {kChargeTotal + "/totalCharge",
            {{"fe100", "Total Charge differs from the total of the call events."}},
            {}},
           {kAudit + "/totalTaxValue",
            {{"fe100", "Total Tax Value differs from the total of the call events."}},
            {}},
           {kAudit + "/earliestCallTimeStamp",
            {{"wa100", "Earliest Call Time Stamp differs from the one found in the call events."}},
            {}}}});
  // Equipment is optional in a call. The supplementary service event reports the same omission
  // with se34.
  t.add({.label = "a MOC without equipment: no error",
         .change = {drop(kMoc + "/equipmentInformation")},
         .element = kMoc});
  // Without this call's 108 and 27 the events give 679 and 193. Its stamps lie between those of
  // other events, so the earliest and latest stamps do not move.
  t.add({.label = "a MTC holding only its equipment: se30 se31 se32",
         .change = {drop(kMtc + "/basicCallInformation"), drop(kMtc + "/locationInformation"),
                    drop(kMtc + "/basicServiceUsedList")},
         .element = kMtc,
         .errors = {{"se30", missing("Basic Call Information")},
                    {"se31", missing("Location Information")},
                    {"se32", missing("Basic Service Used List")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The group is present but empty and is reported item by item, on itself. With start and
  // duration gone there is no end to compare the charging stamp with.
  t.add({.label = "an empty MT basic call information: se30 se31 se32 on it",
         .action = Action::Validate,
         .edit = {empty(kMtc + "/basicCallInformation")},
         .element = kMtc + "/basicCallInformation",
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Call Event Start Time Stamp")},
                    {"se32", missing("Total Call Event Duration")}}});
  // A group that is present counts as found even when it holds nothing. The call therefore reports
  // se31 and se32 but not se30, and the three missing items are reported on the empty group. The
  // charges fall to 679 and the taxes to 193.
  t.add({.label = "a MTC whose basic call information is empty: se31 se32 on the MTC, se30 se31 "
                  "se32 on the group",
         .action = Action::Validate,
         .edit = {empty(kMtc + "/basicCallInformation"), drop(kMtc + "/locationInformation"),
                  drop(kMtc + "/basicServiceUsedList"), drop(kMtc + "/equipmentInformation")},
         .element = kMtc,
         .errors = {{"se31", missing("Location Information")},
                    {"se32", missing("Basic Service Used List")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}},
                       {kMtc + "/basicCallInformation",
                        {{"se30", missing("Chargeable Subscriber")},
                         {"se31", missing("Call Event Start Time Stamp")},
                         {"se32", missing("Total Call Event Duration")}},
                        {}}}});
  // The value has to be 1. The rule holds for a mobile terminated call; the next row and one
  // further down show that a mobile originated call and a supplementary service event convert the
  // same item without judging it.
  t.add({.label = "an MT SIM toolkit indicator 2: wa20",
         .change = {append(kMtc + "/basicCallInformation", text("simToolkitIndicator", "2"))},
         .element = kMtc + "/basicCallInformation/simToolkitIndicator",
         .errors = {{"wa20", "SIM Toolkit Indicator is not 1."}}});
  t.add({.label = "an MO SIM toolkit indicator 2: not judged",
         .change = {append(kMocBasic, text("simToolkitIndicator", "2"))},
         .element = kMocBasic + "/simToolkitIndicator"});
  t.add({.label = "an MT cause for termination 6: se20",
         .change = {append(kMtc + "/basicCallInformation", num("causeForTerm", 6))},
         .element = kMtc + "/basicCallInformation/causeForTerm",
         .errors = {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}});
  // The start 20040701000056 less one second is 20040701000055, and the service charged at the
  // start lies behind that end.
  t.add({.label = "an MT duration of -1: se20, the CED row shows -1",
         .change = {setText(kMtc + "/basicCallInformation/totalCallEventDuration", "-1")},
         .element = kMtc + "/basicCallInformation/totalCallEventDuration",
         .errors = {{"se20", "Total Call Event Duration is below 0."}},
         .elsewhere = {{kMtc + "/basicServiceUsedList/BasicServiceUsed/chargingTimeStamp",
                        {{"se100",
                          "Charging Time Stamp is later than the end of the call (its start plus "
                          "its duration)."}},
                        {},
                        Positions{1, 3, 0}}}});
  // 8A leaves a letter in the number. A called number would be refused for it, a calling number is
  // not.
  t.add({.label = "a calling number holding a letter is not judged, carries no mark",
         .change = {setText(kMtc + "/basicCallInformation/callOriginator/callingNumber", "49 8A")},
         .element = kMtc + "/basicCallInformation/callOriginator/callingNumber"});
  t.add({.label = "a CLIR indicator of 2: se20",
         .change = {setText(kMtc + "/basicCallInformation/callOriginator/clirIndicator", "2")},
         .element = kMtc + "/basicCallInformation/callOriginator/clirIndicator",
         .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}});
  // The event has no charges, so the totals of the batch still fit. Its stamp lies inside the span
  // of the others, and dropping it moves neither end.
  t.add({.label = "an SSE holding only its subscriber: se33 se34 se36",
         .change = {drop(kSse + "/locationInformation"), drop(kSse + "/equipmentInformation"),
                    drop(kSse + "/supplServiceUsed")},
         .element = kSse,
         .errors = {{"se33", missing("Location Information")},
                    {"se34", missing("Equipment Information")},
                    {"se36", missing("Suppl Service Used")}}});
  t.add({.label = "an SSE without subscriber: se30",
         .change = {drop(kSse + "/chargeableSubscriber")},
         .element = kSse,
         .errors = {{"se30", missing("Chargeable Subscriber")}}});
  t.add({.label = "an SSE SIM toolkit indicator 2: converted, not judged",
         .change = {append(kSse, text("simToolkitIndicator", "2"))},
         .element = kSse + "/simToolkitIndicator",
         .marks = {{"", "2"}}});
  // No edit is made between the two runs. A second validation of an unchanged file must end with
  // the same flags, neither lost nor doubled.
  t.add({.label = "an SSE validated a second time keeps its flags",
         .change = {drop(kSse + "/equipmentInformation")},
         .action = Action::Validate,
         .element = kSse,
         .errors = {{"se34", missing("Equipment Information")}}});
  // The basic information stays and the other four items go. The charge of 114 and the tax of 33
  // go with them, leaving 673 and 187.
  t.add({.label = "an SCU holding only its basic information: se33 se34 se35 se36",
         .change = {drop(kScu + "/recEntityCode"), drop(kScu + "/chargeInformation"),
                    drop(kScu + "/scuChargeType"), drop(kScu + "/scuTimeStamps")},
         .element = kScu,
         .errors = {{"se33", missing("Rec Entity Code")},
                    {"se34", missing("Charge Information")},
                    {"se35", missing("Scu Charge Type")},
                    {"se36", missing("Scu Time Stamps")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The charge information is untouched, so the event still counts fully in the totals.
  t.add({.label = "an SCU without basic information: se30",
         .change = {drop(kScu + "/basicInformation")},
         .element = kScu,
         .errors = {{"se30", missing("Basic Information")}}});
  // The valid file is used unchanged; the row checks the mark and the value of an item that stands
  // directly in the event.
  t.add({.label = "an SCU recording entity is marked, kept",
         .element = kScu + "/recEntityCode",
         .marks = {{"cond", "M"}, {"", "1"}}});
  // The group is present and empty, so the event itself has nothing missing and the three items
  // are reported on the group.
  t.add({.label = "an empty SCU basic information: se30 se31 se32",
         .action = Action::Validate,
         .edit = {empty(kScu + "/basicInformation")},
         .element = kScu + "/basicInformation",
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Charged Party Status")},
                    {"se32", missing("Non Charged Party")}}});
  t.add({.label = "an SCU CLIR indicator of 2: se20",
         .change = {append(kScu + "/basicInformation", num("clirIndicator", 2))},
         .element = kScu + "/basicInformation/clirIndicator",
         .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}});
  // The second alternative is added in the decoded file, beside the GSM subscriber that is there.
  // The service centre event checks its choice of subscriber for both faults, while a call accepts
  // even an empty one.
  t.add({.label = "an SCU subscriber of both kinds: se31",
         .action = Action::Validate,
         .edit = {append(kScu + "/basicInformation/chargeableSubscriber",
                         el("minChargeableSubscriber", el("min", "1")))},
         .element = kScu + "/basicInformation/chargeableSubscriber",
         .errors = {{"se31", "Chargeable Subscriber holds both of its alternatives."}}});
  t.add({.label = "an SCU subscriber of neither kind: se30",
         .action = Action::Validate,
         .edit = {empty(kScu + "/basicInformation/chargeableSubscriber")},
         .element = kScu + "/basicInformation/chargeableSubscriber",
         .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}});
  // A string of no bytes can be encoded, so this is a change of the input and not an edit. The
  // IMSI is judged empty or not, as in a call.
  t.add({.label = "an SCU GSM subscriber's empty IMSI: se10",
         .change = {setText(
             kScu + "/basicInformation/chargeableSubscriber/gsmChargeableSubscriber/imsi", "")},
         .element = kScu + "/basicInformation/chargeableSubscriber/gsmChargeableSubscriber/imsi",
         .errors = {{"se10", "IMSI is not a string of digits."}}});
  t.add(
      {.label = "an SCU GSM subscriber's MSISDN holding a letter is not judged",
       .change = {setText(
           kScu + "/basicInformation/chargeableSubscriber/gsmChargeableSubscriber/msisdn",
           "49 1A")},
       .element = kScu + "/basicInformation/chargeableSubscriber/gsmChargeableSubscriber/msisdn"});
  // The group holds one item in the valid file. Emptied, it still counts as found for the basic
  // information and reports the number on itself.
  t.add({.label = "a non-charged party without its number: se30",
         .action = Action::Validate,
         .edit = {empty(kScu + "/basicInformation/nonChargedParty")},
         .element = kScu + "/basicInformation/nonChargedParty",
         .errors = {{"se30", missing("Non Charged Number")}}});
  // This number follows the rule of digits, while the MSISDN of the same event, two rows above,
  // does not.
  t.add({.label = "a non-charged number holding a letter: se10",
         .change = {setText(kScu + "/basicInformation/nonChargedParty/nonChargedNumber", "49 1A")},
         .element = kScu + "/basicInformation/nonChargedParty/nonChargedNumber",
         .errors = {{"se10", "Non Charged Number is not a string of digits."}}});
  // The message description is the one item that gives a warning, and it comes last, as wa34. The
  // next row drops it alone.
  t.add({.label = "an empty SCU charge type: se30 se31 se33 wa34",
         .action = Action::Validate,
         .edit = {empty(kScu + "/scuChargeType")},
         .element = kScu + "/scuChargeType",
         .errors = {{"se30", missing("Message Status")},
                    {"se31", missing("Priority Code")},
                    {"se33", missing("Message Type")},
                    {"wa34", missing("Message Description Code")}}});
  t.add({.label = "an SCU charge type without message description code: warning wa34",
         .change = {drop(kScu + "/scuChargeType/messageDescriptionCode")},
         .element = kScu + "/scuChargeType",
         .errors = {{"wa34", missing("Message Description Code")}}});
  // The charging point counts as the third item beside the two stamps. The event's charge detail
  // keeps its own stamp.
  t.add({.label = "SCU time stamps lacking every item: se30 se31 se32",
         .action = Action::Validate,
         .edit = {empty(kScu + "/scuTimeStamps")},
         .element = kScu + "/scuTimeStamps",
         .errors = {{"se30", missing("Deposit Time Stamp")},
                    {"se31", missing("Completion Time Stamp")},
                    {"se32", missing("Charging Point")}}});
  // The serving network is left and keeps the event from being empty. It is reported for its two
  // other items, and the totals lose 113 and 32, which leaves 674 and 188.
  t.add({.label = "a VAS event holding only its serving network: se30 se31",
         .change = {drop(kVas + "/chargeableSubscriber"), drop(kVas + "/valueAddedServiceUsed")},
         .element = kVas,
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Value Added Service Used")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The VAS event checks its subscriber choice as the service centre event does, with the same
  // text.
  t.add({.label = "a VAS subscriber of neither kind: se30",
         .action = Action::Validate,
         .edit = {empty(kVas + "/chargeableSubscriber")},
         .element = kVas + "/chargeableSubscriber",
         .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}});
  t.add({.label = "a VAS serving network is converted without a mark",
         .element = kVas + "/servingNetwork",
         .marks = {{"", "DEUD1"}}});
  t.subject("GPRS call");
  // The numbering skips se33, so the list ends with se34. The totals lose 115 and 32 + 2 = 34,
  // which leaves 672 and 186.
  t.add({.label = "a GPRS call holding only its equipment: se30 se31 se32 se34",
         .change = {drop(kGprs + "/typeOfControllingNode"), drop(kGprsBasic),
                    drop(kGprs + "/gprsLocationInformation"), drop(kGprsService)},
         .element = kGprs,
         .errors = {{"se30", missing("Type Of Controlling Node")},
                    {"se31", missing("Gprs Basic Call Information")},
                    {"se32", missing("Gprs Location Information")},
                    {"se34", missing("Gprs Service Used")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  t.add({.label = "a GPRS call without controlling node: se30",
         .change = {drop(kGprs + "/typeOfControllingNode")},
         .element = kGprs,
         .errors = {{"se30", missing("Type Of Controlling Node")}}});
  // The numbering skips se31. With the start gone there is nothing to compare with the charge
  // detail stamp, so no se100 is added.
  t.add({.label = "an empty GPRS basic call information: se30 se32 se33 se34 se35",
         .action = Action::Validate,
         .edit = {empty(kGprsBasic)},
         .element = kGprsBasic,
         .errors = {{"se30", missing("Gprs Chargeable Subscriber")},
                    {"se32", missing("Gprs Destination")},
                    {"se33", missing("Call Event Start Time Stamp")},
                    {"se34", missing("Total Call Event Duration")},
                    {"se35", missing("Charging Id")}}});
  // The same item gives se20 in both kinds of call. A GPRS duration has no lower limit here, so a
  // rule on durations cannot be shared without changing this row.
  t.add({.label = "a GPRS duration of -5 is not judged",
         .change = {setText(kGprsBasic + "/totalCallEventDuration", "-5")},
         .element = kGprsBasic + "/totalCallEventDuration"});
  t.add({.label = "partial type indicator X: se20",
         .change = {before(kGprsBasic + "/chargingId", text("partialTypeIndicator", "X"))},
         .element = kGprsBasic + "/partialTypeIndicator",
         .errors = {{"se20", "Partial Type Indicator is not F, I or L."}}});
  // The indicator may be left out, as in the valid file, but if it is present it has to be 1; 0 is
  // refused.
  t.add({.label = "network initiated PDP context 0: se20",
         .change = {before(kGprsBasic + "/chargingId", num("networkInitPDPContext", 0))},
         .element = kGprsBasic + "/networkInitPDPContext",
         .errors = {{"se20", "Network Initiated PDP Context is not 1."}}});
  // The mark M is checked together with the error: a wrong value does not take the mandatory mark
  // away.
  t.add({.label = "charging id -1: se20",
         .change = {setText(kGprsBasic + "/chargingId", "-1")},
         .element = kGprsBasic + "/chargingId",
         .errors = {{"se20", "Charging Id is below 0."}},
         .marks = {{"cond", "M"}}});
  // The list of allowed causes is the one of the calls, and the item is put behind the duration
  // here instead of at the end.
  t.add({.label = "GPRS cause for termination 6: se20",
         .change = {after(kGprsBasic + "/totalCallEventDuration", num("causeForTerm", 6))},
         .element = kGprsBasic + "/causeForTerm",
         .errors = {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}});
  // An absent PDP address is a warning while the subscriber and the PDP type, in the row below,
  // have se codes.
  t.add({.label = "a GPRS subscriber without PDP address: warning wa32",
         .change = {drop(kGprsBasic + "/gprsChargeableSubscriber/pdpAddress")},
         .element = kGprsBasic + "/gprsChargeableSubscriber",
         .errors = {{"wa32", missing("Pdp Address")}}});
  t.add({.label = "an empty GPRS subscriber: se30 se31 wa32",
         .action = Action::Validate,
         .edit = {empty(kGprsBasic + "/gprsChargeableSubscriber")},
         .element = kGprsBasic + "/gprsChargeableSubscriber",
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Pdp Type")},
                    {"wa32", missing("Pdp Address")}}});
  // The element is present, and that is enough: an empty text raises no wa32. The row above shows
  // the warning when the element itself is gone.
  t.add({.label = "an empty PDP address counts as found",
         .change = {setText(kGprsBasic + "/gprsChargeableSubscriber/pdpAddress", "")},
         .element = kGprsBasic + "/gprsChargeableSubscriber"});
  // The location group is left empty by the change and is reported all the same.
  t.add({.label = "a GPRS location without its network location: se30",
         .action = Action::Validate,
         .edit = {drop(kGprs + "/gprsLocationInformation/gprsNetworkLocation")},
         .element = kGprs + "/gprsLocationInformation",
         .errors = {{"se30", missing("Gprs Network Location")}}});
  // The recording entity is the one mandatory item here; location area and cell, present in the
  // valid file, are not missed.
  t.add({.label = "an empty GPRS network location: se31",
         .action = Action::Validate,
         .edit = {empty(kGprs + "/gprsLocationInformation/gprsNetworkLocation")},
         .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation",
         .errors = {{"se31", missing("Rec Entity")}}});
  // The count takes in children of any name, so the foreign Other gives 1. The check asks for a
  // RecEntityCode and finds none, and the list is reported although its count is not 0.
  t.add({.label = "a recording entity list of no RecEntityCode: se31 on it, count of its children",
         .action = Action::Validate,
         .edit = {replace(
             kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity/RecEntityCode",
             el("Other", "1"))},
         .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity",
         .errors = {{"se31", "Rec Entity holds no Rec Entity Code."}},
         .marks = {{"count", "1"}}});
  // With both lists gone the events lose 115 and 34, as when the whole service is dropped, and
  // give 672 and 186.
  t.add({.label = "a GPRS service used without usages and charges: se30 se32",
         .change = {drop(kGprsService + "/gprsServiceUsageList"),
                    drop(kGprsService + "/chargeInformationList")},
         .element = kGprsService,
         .errors = {{"se30", missing("Gprs Service Usage List")},
                    {"se32", missing("Charge Information List")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // Dropping the two volumes leaves the usage empty, and each volume is still reported on it.
  t.add(
      {.label = "a GPRS service usage without volumes: se31 se32",
       .change = {drop(kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming"),
                  drop(kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeOutgoing")},
       .element = kGprsService + "/gprsServiceUsageList/GprsServiceUsage",
       .errors = {{"se31", missing("Data Volume Incoming")},
                  {"se32", missing("Data Volume Outgoing")}}});
  // A volume may be 0 but not below; it is in no total of the audit block, so nothing else
  // changes.
  t.add({.label = "a data volume of -1: se20",
         .change = {setText(
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming", "-1")},
         .element = kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming",
         .errors = {{"se20", "Data Volume Incoming is below 0."}}});
  t.add({.label = "usages of 10 and 20 incoming: the row keeps 20",
         .change = {setText(
                        kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming",
                        "10"),
                    append(kGprsService + "/gprsServiceUsageList",
                           el("GprsServiceUsage",
                              num("dataVolumeIncoming", 20) + num("dataVolumeOutgoing", 5)))},
         .element = kGprsService + "/gprsServiceUsageList",
         .marks = {{"count", "2"}, {"repeat", "Y"}, {"cond", "M"}},
         .elsewhere = {
             {kGprsService + "/gprsServiceUsageList/GprsServiceUsage", {}, {{"cond", "M"}}}}});
  // Both forms are given with their mandatory items, so that the one error is the choice holding
  // two. It takes an edit because a choice cannot be encoded that way.
  t.add({.label = "a QoS used of both forms: se36",
         .action = Action::Validate,
         .edit = {append(
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage",
             el("qosUsed",
                el("gsmQoSUsed", el("delay", "1") + el("meanThroughput", "1") +
                                     el("peakThroughput", "1") + el("precedence", "1") +
                                     el("reliability", "1")) +
                    el("umtsQoSUsed", el("trafficClass", "1") + el("maxBitRateUplink", "01") +
                                          el("maxBitRateDownlink", "01"))))},
         .element = kGprsService + "/gprsServiceUsageList/GprsServiceUsage/qosUsed",
         .errors = {{"se36", "Qos Used holds both of its alternatives."}}});
  t.add(
      {.label = "a QoS used of neither form: se35",
       .action = Action::Validate,
       .edit = {append(kGprsService + "/gprsServiceUsageList/GprsServiceUsage", el("qosUsed", ""))},
       .element = kGprsService + "/gprsServiceUsageList/GprsServiceUsage/qosUsed",
       .errors = {{"se35", "Qos Used holds none of its alternatives."}}});
  // The GSM quality is given with delay, mean throughput and reliability. The two items left out,
  // peak throughput and precedence, are reported on the form and not on the usage around it.
  t.add({.label = "a GSM QoS requested without peak throughput and precedence: se32 se33",
         .change = {before(
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming",
             el("qosRequested", el("gsmQoSRequested", num("delay", 1) + num("meanThroughput", 1) +
                                                          num("reliability", 1))))},
         .element =
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage/qosRequested/gsmQoSRequested",
         .errors = {{"se32", missing("Peak Throughput")}, {"se33", missing("Precedence")}}});
  // Both bit rates are supplied, which leaves the traffic class as the one item missing. The row
  // after it checks the same group under its requested name, as both are decoded alike.
  t.add(
      {.label = "a UMTS QoS used without traffic class: se30",
       .change = {before(kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming",
                         el("qosUsed", el("umtsQoSUsed", num("maxBitRateUplink", 01) +
                                                             num("maxBitRateDownlink", 01))))},
       .element = kGprsService + "/gprsServiceUsageList/GprsServiceUsage/qosUsed/umtsQoSUsed",
       .errors = {{"se30", missing("Traffic Class")}}});
  t.add({.label = "a UMTS QoS requested without traffic class: se30",
         .change = {before(
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage/dataVolumeIncoming",
             el("qosRequested", el("umtsQoSRequested",
                                   num("maxBitRateUplink", 01) + num("maxBitRateDownlink", 01))))},
         .element =
             kGprsService + "/gprsServiceUsageList/GprsServiceUsage/qosRequested/umtsQoSRequested",
         .errors = {{"se30", missing("Traffic Class")}}});
  // The session ends at 20040701000200 and the service is charged at noon, but that comparison is
  // made for calls and not for a GPRS event. The stamp still counts for the audit block, where the
  // latest time found is now 20040701120000.
  t.add({.label = "a GPRS call's charging stamp is not judged against its end",
         .change = {before(kGprsService + "/chargeInformationList",
                           dateTime("chargingTimeStamp", "20040701120000", 0))},
         .element = kGprsService + "/chargingTimeStamp",
         .elsewhere = {
             {kAudit + "/latestCallTimeStamp",
              {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
              {}}}});
  // The start is moved one second past the charge detail stamp of 20040701000145. The error stands
  // on the start, whereas a call reports a stamp of the service.
  t.add({.label = "a GPRS start later than its charge detail stamp: se100 on the start",
         .change = {setText(kGprsBasic + "/callEventStartTimeStamp/localTimeStamp",
                            hex("20040701000146"))},
         .element = kGprsBasic + "/callEventStartTimeStamp",
         .errors = {{"se100",
                     "Call Event Start Time Stamp is later than the Charge Detail Time Stamp."}},
         .positions = Positions{0, 3, 5}});
  t.subject("content transaction");
  // Without the service the events lose 118 and 37, leaving 669 and 183. The basic information
  // keeps the event from being empty.
  t.add({.label = "a content transaction holding only its basic info: se31 se32 se33",
         .change = {drop(kContent + "/chargedPartyInformation"),
                    drop(kContent + "/servingPartiesInformation"),
                    drop(kContent + "/contentServiceUsed")},
         .element = kContent,
         .errors = {{"se31", missing("Charged Party Information")},
                    {"se32", missing("Serving Parties Information")},
                    {"se33", missing("Content Service Used")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  t.add({.label = "a content transaction without basic info: se30",
         .change = {drop(kContent + "/contentTransactionBasicInfo")},
         .element = kContent,
         .errors = {{"se30", missing("Content Transaction Basic Info")}}});
  // A content event does not need its serving parties for the charges: the totals are unchanged,
  // and one error is expected.
  t.add({.label = "a content transaction without serving parties: se32",
         .change = {drop(kContent + "/servingPartiesInformation")},
         .element = kContent,
         .errors = {{"se32", missing("Serving Parties Information")}}});
  // The group may be emptied without any report, in contrast to the basic information of a call,
  // where each item would be missed.
  t.add({.label = "a content basic info has no missing item",
         .action = Action::Validate,
         .edit = {empty(kContent + "/contentTransactionBasicInfo")},
         .element = kContent + "/contentTransactionBasicInfo"});
  t.add({.label = "an empty charged party information: se30",
         .action = Action::Validate,
         .edit = {empty(kContent + "/chargedPartyInformation")},
         .element = kContent + "/chargedPartyInformation",
         .errors = {{"se30", missing("Charged Party Id List")}}});
  // Both halves of the pair have se codes here. The location, provider and network pairs further
  // down give warnings for the same kind of omission, so the weight belongs to the group and not
  // to the shape.
  t.add({.label = "a charged party identification without its items: se30 se31 (severe)",
         .action = Action::Validate,
         .edit = {empty(kContent +
                        "/chargedPartyInformation/chargedPartyIdList/ChargedPartyIdentification")},
         .element =
             kContent + "/chargedPartyInformation/chargedPartyIdList/ChargedPartyIdentification",
         .errors = {{"se30", missing("Charged Party Id Type")},
                    {"se31", missing("Charged Party Identifier")}}});
  // Half of a pair is enough to keep the group filled. A location without its type is a warning, a
  // home id without its type, in the next row, has an se code.
  t.add({.label = "a charged party location without type: warning wa30",
         .change = {append(kContent + "/chargedPartyInformation",
                           el("chargedPartyLocationList",
                              el("ChargedPartyLocation", num("locationIdentifier", 78))))},
         .element =
             kContent + "/chargedPartyInformation/chargedPartyLocationList/ChargedPartyLocation",
         .errors = {{"wa30", missing("Location Id Type")}}});
  t.add(
      {.label = "a charged party home id without type: se30",
       .change = {after(kContent + "/chargedPartyInformation/chargedPartyIdList",
                        el("chargedPartyHomeIdList",
                           el("ChargedPartyHomeIdentification", num("homeIdentifier", 78))))},
       .element = kContent +
                  "/chargedPartyInformation/chargedPartyHomeIdList/ChargedPartyHomeIdentification",
       .errors = {{"se30", missing("Home Id Type")}}});
  // An optional group that is present but empty is held to its items: both are reported, as
  // warnings.
  t.add({.label = "a charged party equipment without its items: wa30 wa31",
         .action = Action::Validate,
         .edit = {append(kContent + "/chargedPartyInformation", el("chargedPartyEquipment", ""))},
         .element = kContent + "/chargedPartyInformation/chargedPartyEquipment",
         .errors = {{"wa30", missing("Equipment Id Type")}, {"wa31", missing("Equipment Id")}}});
  t.add({.label = "serving parties without provider name: se30",
         .change = {drop(kContent + "/servingPartiesInformation/contentProviderName")},
         .element = kContent + "/servingPartiesInformation",
         .errors = {{"se30", missing("Content Provider Name")}}});
  // The identifier stays and the type goes. The three lists of serving parties, content provider,
  // internet provider and network, give warnings with the same numbers, wa30 for the type and wa31
  // for the identifier.
  t.add({.label = "a content provider without type: warning wa30",
         .change = {drop(kContent + "/servingPartiesInformation/contentProviderIdList/"
                                    "ContentProvider/contentProviderIdType")},
         .element = kContent + "/servingPartiesInformation/contentProviderIdList/ContentProvider",
         .errors = {{"wa30", missing("Content Provider Id Type")}}});
  t.add({.label = "an ISP without identifier: warning wa31",
         .change = {after(kContent + "/servingPartiesInformation/contentProviderIdList",
                          el("internetServiceProviderIdList",
                             el("InternetServiceProvider", num("ispIdType", 1))))},
         .element =
             kContent +
             "/servingPartiesInformation/internetServiceProviderIdList/InternetServiceProvider",
         .errors = {{"wa31", missing("Isp Identifier")}}});
  t.add({.label = "a network without type: warning wa30",
         .change = {append(kContent + "/servingPartiesInformation",
                           el("networkList", el("Network", num("networkIdentifier", 78))))},
         .element = kContent + "/servingPartiesInformation/networkList/Network",
         .errors = {{"wa30", missing("Network Id Type")}}});
  // The charge list is not named among the missing items although it is gone too; the totals show
  // it, 669 and 183 instead of 787 and 220. The short description is the one warning among the
  // four.
  t.add({.label = "an empty content service used: se30 se31 wa32 se33",
         .action = Action::Validate,
         .edit = {empty(kContentService)},
         .element = kContentService,
         .errors = {{"se30", missing("Content Transaction Code")},
                    {"se31", missing("Content Transaction Type")},
                    {"wa32", missing("Transaction Short Description")},
                    {"se33", missing("Transaction Identifier")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The limit is 24 characters. This text has one more, and the next row sits on the limit and
  // passes.
  t.add({.label = "a short description of 25 characters: wa100",
         .change = {setText(kContentService + "/transactionShortDescription",
                            hex("xxxxxxxxxxxxxxxxxxxxxxxxx"))},
         .element = kContentService + "/transactionShortDescription",
         .errors = {{"wa100", "Transaction Short Description is longer than 24 characters."}}});
  t.add({.label = "a short description of 24 characters passes",
         .change = {setText(kContentService + "/transactionShortDescription",
                            hex("xxxxxxxxxxxxxxxxxxxxxxxx"))},
         .element = kContentService + "/transactionShortDescription"});
  // The wrong value is reported but still works as an indicator. The 118 and the 37 leave the
  // charges and taxes, which fall to 669 and 183 against the stated 787 and 220.
  t.add({.label = "a charge refund indicator of 2: se20; the charges that follow go to the refunds",
         .change = {before(kContentService + "/chargeInformationList",
                           num("chargeRefundIndicator", 2))},
         .element = kContentService + "/chargeRefundIndicator",
         .errors = {{"se20", "Charge Refund Indicator is not 1."}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The first service's 118 becomes a refund and the added service brings 118 in charges, so the
  // charges are 669 + 118 = 787 and still fit. Had the indicator carried over to the second
  // service, the charge total would differ. The added service has no tax, so the taxes stay at 183
  // and are reported.
  t.add({.label = "a refund indicator holds for its own service only",
         .change = {before(kContentService + "/chargeInformationList",
                           num("chargeRefundIndicator", 1)),
                    append(kContent + "/contentServiceUsed",
                           el("ContentServiceUsed",
                              num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                                  num("transactionShortDescription", 78) +
                                  num("transactionIdentifier", 79) +
                                  el("chargeInformationList",
                                     el("ChargeInformation",
                                        text("chargedItem", "F") + num("exchangeRateCode", 1) +
                                            el("chargeDetailList",
                                               el("ChargeDetail",
                                                  text("chargeType", "00") + num("charge", 118) +
                                                      text("dayCategory", "I") +
                                                      text("timeBand", "P")))))))},
         .element = kContentService + "/chargeRefundIndicator",
         .elsewhere = {{kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The content transaction is the seventh event of the batch, which is the ced value expected.
  // Charge lists in other groups carry M; this one must not have a cond mark at all.
  t.add({.label = "a content service's charge list: ced and repeat, no cond",
         .element = kContentService + "/chargeInformationList",
         .marks = {{"repeat", "Y"}, absent("cond"), {"ced", "7"}}});
  // Currency and commission are present, which shows that neither replaces the charge itself. The
  // next row gets the same error from an empty group.
  t.add({.label = "an advised charge information without its charge: se30",
         .change = {append(kContentService,
                           el("advisedChargeInformation",
                              text("advisedChargeCurrency", "EUR") + num("commission", 5)))},
         .element = kContentService + "/advisedChargeInformation",
         .errors = {{"se30", missing("Advised Charge")}}});
  t.add({.label = "an empty advised charge information: se30",
         .action = Action::Validate,
         .edit = {append(kContentService, el("advisedChargeInformation", ""))},
         .element = kContentService + "/advisedChargeInformation",
         .errors = {{"se30", missing("Advised Charge")}}});
  // Both items are present, so no error is expected. The two marks differ: the currency is
  // converted without cond, the charge has M.
  t.add({.label = "an advised currency is converted without a mark; the charge is marked",
         .change = {append(kContentService,
                           el("advisedChargeInformation",
                              text("advisedChargeCurrency", "EUR") + num("advisedCharge", 5)))},
         .element = kContentService + "/advisedChargeInformation",
         .elsewhere = {
             {kContentService + "/advisedChargeInformation/advisedChargeCurrency",
              {},
              {absent("cond"), {"", "EUR"}}},
             {kContentService + "/advisedChargeInformation/advisedCharge", {}, {{"cond", "M"}}}}});
  t.subject("location service");
  // The usage held the 119 and the 38 as well as the latest stamps. The events now give 668 and
  // 182, and the latest stamp found is no longer the stated 20040701000213.
  t.add({.label = "a location service without its usage: se31",
         .change = {drop(kLocation + "/locationServiceUsage")},
         .element = kLocation,
         .errors = {{"se31", missing("Location Service Usage")}},
         .elsewhere = {
             {kChargeTotal + "/totalCharge",
              {{"fe100", "Total Charge differs from the total of the call events."}},
              {}},
             {kAudit + "/totalTaxValue",
              {{"fe100", "Total Tax Value differs from the total of the call events."}},
              {}},
             {kAudit + "/latestCallTimeStamp",
              {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
              {}}}});
  // The service centre event misses the same item with se33. Here it may be absent.
  t.add({.label = "a location service without recording entity: no error; present it is marked",
         .change = {drop(kLocation + "/recEntityCode")},
         .element = kLocation});
  // The charging stamp of 20040701000213 stays in the usage, so in contrast to the row that drops
  // the whole usage the latest stamp still fits. The charges and taxes fall to 668 and 182.
  t.add({.label =
             "a location service usage without QoS and charges: se30 se31, with a charging stamp",
         .change = {drop(kLocation + "/locationServiceUsage/lCSQosRequested"),
                    drop(kLocation + "/locationServiceUsage/chargeInformationList")},
         .element = kLocation + "/locationServiceUsage",
         .errors = {{"se30", missing("L CS Qos Requested")},
                    {"se31", missing("Charge Information List")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The group is present, so the usage has nothing missing; the request stamp is reported on the
  // emptied group. The spelling "L CS" comes from the small first letter of the element name.
  t.add({.label = "an LCS QoS requested without request stamp: se30",
         .action = Action::Validate,
         .edit = {empty(kLocation + "/locationServiceUsage/lCSQosRequested")},
         .element = kLocation + "/locationServiceUsage/lCSQosRequested",
         .errors = {{"se30", missing("L CS Request Timestamp")}}});
  // The delivered quality is no group with a table of marks: its child must have no cond mark. The
  // row would fail if someone began to decode the group like the requested one.
  t.add({.label = "an LCS QoS delivered is left as the dump gives it",
         .change = {after(kLocation + "/locationServiceUsage/lCSQosRequested",
                          el("lCSQosDelivered", num("lCSTransactionStatus", 1)))},
         .element = kLocation + "/locationServiceUsage/lCSQosDelivered/lCSTransactionStatus",
         .marks = {absent("cond")}});
  // The equipment is added so that the group is not empty once the id list is gone. The next row
  // empties the group and expects the same error.
  t.add({.label = "a tracking customer information without its id list: se30",
         .change = {drop(kLocation + "/trackingCustomerInformation/trackingCustomerIdList"),
                    append(kLocation + "/trackingCustomerInformation",
                           el("trackingCustomerEquipment",
                              num("equipmentIdType", 1) + num("equipmentId", 31)))},
         .element = kLocation + "/trackingCustomerInformation",
         .errors = {{"se30", missing("Tracking Customer Id List")}}});
  t.add({.label = "an empty tracking customer information: se30",
         .action = Action::Validate,
         .edit = {empty(kLocation + "/trackingCustomerInformation")},
         .element = kLocation + "/trackingCustomerInformation",
         .errors = {{"se30", missing("Tracking Customer Id List")}}});
  // The type has an se code in a customer identification, while a customer location without its
  // type, two rows below, is a warning.
  t.add({.label = "a tracking customer identification without type: se30",
         .change = {drop(kLocation + "/trackingCustomerInformation/trackingCustomerIdList/"
                                     "TrackingCustomerIdentification/customerIdType")},
         .element =
             kLocation +
             "/trackingCustomerInformation/trackingCustomerIdList/TrackingCustomerIdentification",
         .errors = {{"se30", missing("Customer Id Type")}}});
  // The home id is tested from the other side, with the type present and the identifier gone.
  t.add(
      {.label = "a tracking customer home id without identifier: se31",
       .change = {after(
           kLocation + "/trackingCustomerInformation/trackingCustomerIdList",
           el("trackingCustomerHomeIdList", el("TrackingCustomerHomeId", num("homeIdType", 1))))},
       .element = kLocation +
                  "/trackingCustomerInformation/trackingCustomerHomeIdList/TrackingCustomerHomeId",
       .errors = {{"se31", missing("Home Identifier")}}});
  t.add({.label = "a tracking customer location without type: warning wa30",
         .change = {after(kLocation + "/trackingCustomerInformation/trackingCustomerIdList",
                          el("trackingCustomerLocList",
                             el("TrackingCustomerLocation", num("locationIdentifier", 78))))},
         .element = kLocation +
                    "/trackingCustomerInformation/trackingCustomerLocList/TrackingCustomerLocation",
         .errors = {{"wa30", missing("Location Id Type")}}});
  // The tracked customer is an optional group and is absent from the valid file, so it is built
  // here with a complete id list. That leaves the location without a type as the one fault.
  t.add(
      {.label = "a tracked customer location without type: warning wa30",
       .change = {before(kLocation + "/locationServiceUsage",
                         el("trackedCustomerInformation",
                            el("trackedCustomerIdList",
                               el("TrackedCustomerIdentification",
                                  num("customerIdType", 1) + num("customerIdentifier", 78))) +
                                el("trackedCustomerLocList",
                                   el("TrackedCustomerLocation", num("locationIdentifier", 78)))))},
       .element =
           kLocation + "/trackedCustomerInformation/trackedCustomerLocList/TrackedCustomerLocation",
       .errors = {{"wa30", missing("Location Id Type")}}});
  // The same rule as for the tracking customer, tested apart because the tracked customer has
  // groups of its own names.
  t.add({.label = "a tracked customer information without its id list: se30",
         .change = {before(kLocation + "/locationServiceUsage",
                           el("trackedCustomerInformation",
                              el("trackedCustomerEquipment",
                                 num("equipmentIdType", 1) + num("equipmentId", 31))))},
         .element = kLocation + "/trackedCustomerInformation",
         .errors = {{"se30", missing("Tracked Customer Id List")}}});
  t.add({.label = "a tracking customer equipment without identifier: warning wa31",
         .change = {append(kLocation + "/trackingCustomerInformation",
                           el("trackingCustomerEquipment", num("equipmentIdType", 1)))},
         .element = kLocation + "/trackingCustomerInformation/trackingCustomerEquipment",
         .errors = {{"wa31", missing("Equipment Id")}}});
  // An information group that is present has to hold its list, even though the event may do
  // without the group.
  t.add({.label = "an LCS SP information without its list: se30",
         .action = Action::Validate,
         .edit = {after(kLocation + "/trackingCustomerInformation", el("lCSSPInformation", ""))},
         .element = kLocation + "/lCSSPInformation",
         .errors = {{"se30", missing("L CSSP Identification List")}}});
  // The identification uses the item names of a content provider. There the missing type is a
  // warning, here it has an se code, so the two groups do not share their codes.
  t.add({.label = "an LCS SP identification without type: se30 (severe)",
         .change = {after(kLocation + "/trackingCustomerInformation",
                          el("lCSSPInformation",
                             el("lCSSPIdentificationList",
                                el("LCSSPIdentification", num("contentProviderIdentifier", 78)))))},
         .element = kLocation + "/lCSSPInformation/lCSSPIdentificationList/LCSSPIdentification",
         .errors = {{"se30", missing("Content Provider Id Type")}}});
  t.subject("split files");
  // The eight events give a one for each kind this release has. The session and messaging counters
  // are still written, with 0, as those kinds do not exist in 3.10. The three error counters are 0
  // because the valid file raises nothing in its events.
  t.add({.label = "the split file of one event of each kind: its counts of every kind, none of a "
                  "session or messaging event",
         .element = kEvents,
         .marks = {{"cedCount", "8"},
                   {"mocCount", "1"},
                   {"mtcCount", "1"},
                   {"sseCount", "1"},
                   {"vasCount", "1"},
                   {"scuCount", "1"},
                   {"gprsCount", "1"},
                   {"contCount", "1"},
                   {"locsCount", "1"},
                   {"msessCount", "0"},
                   {"msgCount", "0"},
                   {"feCount", "0"},
                   {"seCount", "0"},
                   {"waCount", "0"}}});
  // Two errors in two different events add up to 2. Neither change touches a charge or an outer
  // stamp, so the audit block stays free of errors and the fe and wa counters at 0.
  t.add({.label = "the split file counts the errors of its events",
         .change = {drop(kSse + "/equipmentInformation"), drop(kGprs + "/typeOfControllingNode")},
         .element = kEvents,
         .marks = {{"seCount", "2"}, {"feCount", "0"}, {"waCount", "0"}},
         .elsewhere = {{kSse, {{"se34", missing("Equipment Information")}}, {}},
                       {kGprs, {{"se30", missing("Type Of Controlling Node")}}, {}}}});
  // No missing item is listed although the event holds none of its groups, which differs from a
  // GPRS call that keeps its equipment. The charges and taxes fall to 672 and 186.
  t.add({.label = "an empty GPRS call is counted and marked, not decoded",
         .action = Action::Validate,
         .edit = {empty(kGprs)},
         .element = kGprs,
         .marks = {{"cond", "M"}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}},
                       {kAudit + "/totalTaxValue",
                        {{"fe100", "Total Tax Value differs from the total of the call events."}},
                        {}}}});
  // The rows on the return file list the error on the fatal return's sequence number in addition
  // to their own, because the valid file already has it: 00008 is not the 00001 of the file name.
  t.subject("RAP files");
  // FRAF2 is 5 characters long, so the comparison with the FRAF1 of the file name is the one rule
  // that fails. The mandatory mark stays beside the error.
  t.add({.label = "a RAP sender other than the file name's: fe100",
         .file = "return",
         .change = {setText(kReturnBatch + "/rapBatchControlInfoRap/sender", hex("FRAF2"))},
         .element = kReturnBatch + "/rapBatchControlInfoRap/sender",
         .errors = {{"fe100", ""}},
         .marks = {{"cond", "M"}},
         .elsewhere = {{kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // The 3.10 table sets the rules of sender and recipient to run without text too. The empty
  // recipient therefore fails the length and the comparison instead of being passed over.
  t.add({.label = "an empty RAP recipient is judged as empty: fe10 fe100",
         .file = "return",
         .change = {setText(kReturnBatch + "/rapBatchControlInfoRap/recipient", "")},
         .element = kReturnBatch + "/rapBatchControlInfoRap/recipient",
         .errors = {{"fe10", ""}, {"fe100", ""}},
         .elsewhere = {{kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // The marks come from the derived table: the file type is made mandatory, and roaming partner
  // and TAP currency are converted without a cond mark. The first two items are not in the valid
  // file and are inserted one behind the other, so the second change relies on the first.
  t.add({.label = "RAP batch control marks",
         .file = "return",
         .change = {after(kReturnBatch + "/rapBatchControlInfoRap/rapReleaseVersionNumber",
                          text("fileTypeIndicator", "T")),
                    after(kReturnBatch + "/rapBatchControlInfoRap/fileTypeIndicator",
                          text("roamingPartner", "ABCDE"))},
         .element = kReturnBatch + "/rapBatchControlInfoRap",
         .elsewhere = {
             {kReturnBatch + "/rapBatchControlInfoRap/fileTypeIndicator", {}, {{"cond", "M"}}},
             {kReturnBatch + "/rapBatchControlInfoRap/roamingPartner",
              {},
              {absent("cond"), {"", "ABCDE"}}},
             {kReturnBatch + "/rapBatchControlInfoRap/tapCurrency",
              {},
              {absent("cond"), {"", "SDR"}}},
             {kReturnBatch + "/rapBatchControlInfoRap/rapFileSequenceNumber", {}, {{"cond", "M"}}},
             {kReturnBatch + "/rapBatchControlInfoRap/rapSpecificationVersionNumber",
              {},
              {{"cond", "M"}}},
             {kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // The two ends of the range are marked differently. The end is set to unmarked for this release,
  // yet its text is still converted to 00007.
  t.add({.label = "a missing return: start marked, end not; both converted",
         .file = "return",
         .element = kReturns + "/missingReturn",
         .elsewhere = {
             {kReturns + "/missingReturn/startMissingSeqNumber", {}, {{"cond", "M"}}},
             {kReturns + "/missingReturn/endMissingSeqNumber", {}, {absent("cond"), {"", "00007"}}},
             {kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // The unchanged file is used: its name holds 00001 and the return speaks of 00008. The value is
  // converted and marked although it is reported.
  t.add({.label = "a fatal return's sequence number is judged against the file name's",
         .file = "return",
         .element = kReturns + "/fatalReturn/fileSequenceNumber",
         .errors = {{"fe100", ""}},
         .marks = {{"cond", "M"}, {"", "00008"}}});
  // With no text the comparison is not made and the error of the valid file disappears. The sender
  // and recipient of the header are treated the other way, judged even when empty.
  t.add({.label = "a fatal return's empty sequence number: marked, not judged",
         .file = "return",
         .change = {setText(kReturns + "/fatalReturn/fileSequenceNumber", "")},
         .element = kReturns + "/fatalReturn/fileSequenceNumber",
         .marks = {{"cond", "M"}}});
  // The count of 4 takes in the missing and the fatal return beside the two severe ones. The
  // sequence number has an empty cond mark, not M, and is not judged, so 00009 and 00010 raise
  // nothing. Both severe returns are checked for their error lists, so that decoding the first
  // alone would not pass.
  t.add({.label = "severe returns: counted, marked, each one's lists decoded; the sequence number "
                  "converted by the split step",
         .file = "return",
         .element = kReturns,
         .marks = {{"count", "4"}},
         .elsewhere = {
             {kReturns + "/severeReturn", {}, {{"cond", "M"}}},
             {kReturns + "/severeReturn[1]/callEventDetail", {}, {{"cond", "M"}}},
             {kReturns + "/severeReturn/fileSequenceNumber", {}, {{"cond", ""}}},
             {kReturns + "/severeReturn[1]/errorDetail", {}, {{"cond", "M"}, {"repeat", "Y"}}},
             {kReturns + "/severeReturn[2]/errorDetail", {}, {{"cond", "M"}, {"repeat", "Y"}}},
             {kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // The severe returns are charged 100 and 50, and there are four returns. The recalculated 150
  // and 4 are written beside the stated 10 and 2, and no error is expected for the difference,
  // unlike in a transfer batch.
  t.add(
      {.label = "the RAP audit: recalculated severe value and return count beside the stated ones",
       .file = "return",
       .change = {setText(kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue", "10"),
                  setText(kReturnBatch + "/rapAuditControlInfo/returnDetailsCount", "2")},
       .element = kReturnBatch + "/rapAuditControlInfo",
       .elsewhere = {{kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue",
                      {},
                      {{"calculated", "150"}, {"cond", "M"}, {"", "10"}}},
                     {kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
                      {},
                      {{"calculated", "4"}, {"cond", "M"}, {"", "2"}}},
                     {kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // -R does not overwrite stated values here either: 10 and 2 remain the text, 150 and 4 stand in
  // the marks.
  t.add({.label = "the RAP audit under -R: the stated values stay, the recalculation beside them",
         .file = "return",
         .change = {setText(kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue", "10"),
                    setText(kReturnBatch + "/rapAuditControlInfo/returnDetailsCount", "2")},
         .switches = {"-R"},
         .element = kReturnBatch + "/rapAuditControlInfo",
         .elsewhere = {{kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue",
                        {},
                        {{"calculated", "150"}, {"", "10"}}},
                       {kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
                        {},
                        {{"calculated", "4"}, {"", "2"}}},
                       {kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}});
  // ZZZZ is neither 5 characters long nor the FRAF1 of the file name, which would give two errors
  // in a batch header. The 3.10 table takes the rules off sender and recipient of an
  // acknowledgement, so they are converted and marked and nothing more. The file type loses its
  // mark in the same table.
  t.add({.label = "an acknowledgement of another sender is not judged; its items marked, its file "
                  "type not",
         .file = "acknowledgement",
         .change = {setText("acknowledgement/sender", hex("ZZZZ"))},
         .element = "acknowledgement",
         .elsewhere = {{"acknowledgement/sender", {}, {{"cond", "M"}, {"", "ZZZZ"}}},
                       {"acknowledgement/rapFileSequenceNumber", {}, {{"cond", "M"}}},
                       {"acknowledgement/ackFileCreationTimeStamp", {}, {{"cond", "M"}}},
                       {"acknowledgement/fileTypeIndicator", {}, {absent("cond"), {"", "T"}}}}});
  t.subject("value rules");
  // Type 06 passes on the detail, but it moves the call's 100 out of type 00. The total stated for
  // type 00 is 787 and the events now give 687.
  t.add({.label = "a charge detail's charge type is not judged in 3.10",
         .change = {setText(kMocCharge + "/chargeDetailList/ChargeDetail/chargeType", hex("06"))},
         .element = kMocCharge + "/chargeDetailList/ChargeDetail/chargeType",
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {}}}});
  // With a duration of 1 the call ends at 20040701000001, the very second the service is charged.
  // The comparison asks for later and not for equal; with duration 0 the same service is reported
  // in an earlier row.
  t.add({.label = "a charging stamp at the call's end is not after it",
         .change = {setText(kMocBasic + "/totalCallEventDuration", "1"),
                    after(kMoc + "/basicServiceUsedList",
                          el("supplServiceUsedList",
                             el("SupplServiceUsed",
                                text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                                    dateTime("chargingTimeStamp", "20040701000001", 0))))},
         .element = kMoc + "/supplServiceUsedList/SupplServiceUsed/chargingTimeStamp"});
  // The counterpart to the bearer code 67: the same swap of alternatives, with a code that is in
  // the list.
  t.add({.label = "a bearer service 61 in a service passes",
         .change = {drop(kMocService + "/basicService/serviceCode/teleServiceCode"),
                    append(kMocService + "/basicService/serviceCode",
                           text("bearerServiceCode", "61"))},
         .element = kMocService + "/basicService/serviceCode/bearerServiceCode"});
  // The action code stays at 1 as in the valid event. The row that expects se22 sets the action to
  // 7 as well.
  t.add({.label = "supplementary service FF in an SSE: no se22 outside a MOC",
         .change = {setText(kSse + "/supplServiceUsed/supplServiceCode", hex("FF"))},
         .element = kSse + "/supplServiceUsed/supplServiceCode"});
}

// The files are registered before the rows that name them. The rows on the unchanged files come
// first, so that a fault in a valid file shows there and not as a puzzle in some later row.
RuleTable build() {
  RuleTable t;
  files(t);
  // add returns the table, which lets these rows be chained. The return batch is the one valid
  // file with an error: the sequence number 00008 of its fatal return.
  t.subject("the valid files")
      .add({.label = "a valid batch raises nothing", .element = kBatch})
      .add({.label = "a valid batch of one call raises nothing",
            .file = "one call",
            .element = kBatch})
      .add({.label = "a valid notification raises nothing",
            .file = "notification",
            .element = kNotification})
      .add({.label = "a valid return batch raises nothing but its fatal return's sequence number",
            .file = "return",
            .element = kReturnBatch,
            .elsewhere = {{kReturns + "/fatalReturn/fileSequenceNumber", {{"fe100", ""}}, {}}}})
      .add({.label = "a valid acknowledgement raises nothing",
            .file = "acknowledgement",
            .element = "acknowledgement"});
  rules(t);
  return t;
}

}  // namespace

// The table is built at the first call and kept, so later calls share it and the reference stays
// valid until the program ends. Building it late also means that the path strings above, which are
// set up at program start, are ready when the rows use them.
const RuleTable& tap310DecodingRules() {
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::test
