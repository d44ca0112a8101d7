// The rules of the 3.12 decoders, one row each: the smallest change of a
// small valid file, the element the rule speaks of and what the tool must
// write of it. The descriptions are those a user reads in the error list.
#include "codec/tap312/tests/decoding_rules.hpp"

#include "codec/testkit/xer.hpp"

namespace qv::codec::test {

using testkit::absent;
using testkit::Action;
using testkit::after;
using testkit::append;
using testkit::bcd;
using testkit::before;
using testkit::drop;
using testkit::el;
using testkit::Error;
using testkit::hex;
using testkit::Mark;
using testkit::num;
using testkit::Raised;
using testkit::replace;
using testkit::RuleTable;
using testkit::setText;
using testkit::text;

namespace {

// ---- the valid files ----------------------------------------------------------------------

std::string stamp(const std::string& name, const std::string& localTime) {
  // The last argument is the UTC offset code 1, the one networkInfo() defines. Call events refer
  // to that list by code, and a code it lacks raises se100 on the stamp, so the two must change
  // together.
  return testkit::dateTime(name, localTime, 1);
}
// Headers and audit blocks carry the offset itself as text in place of a code, so these stamps
// need no network information. That is why they can also be used in notifications and RAP files,
// which have no such block at their head.
std::string longStamp(const std::string& name, const std::string& localTime) {
  return testkit::dateTimeLong(name, localTime, "+0100");
}

// Sender, recipient and sequence number must repeat the file name given in build():
// CDAAAAABBBBB00001 holds AAAAA, BBBBB and 00001 after its first two letters. The same block is
// placed in the fatal return, which works because the return file's name carries the same three
// parts.
std::string batchControlInfo() {
  return el("batchControlInfo", text("sender", "AAAAA") + text("recipient", "BBBBB") +
                                    text("fileSequenceNumber", "00001") +
                                    longStamp("fileCreationTimeStamp", "20240302000000") +
                                    longStamp("transferCutOffTimeStamp", "20240302000000") +
                                    longStamp("fileAvailableTimeStamp", "20240302000100") +
                                    num("specificationVersionNumber", 3) +
                                    num("releaseVersionNumber", 12));
}

// Defines code 1 once for taxes, discounts and exchange rates. The call events refer to these
// entries by code, so removing or renumbering one here raises se100, se102 or se101 on the events
// that use it. Rows that need a bad list entry therefore append a second one and leave code 1 in
// place.
std::string accountingInfo() {
  return el(
      "accountingInfo",
      el("taxation", el("Taxation", num("taxCode", 1) + text("taxType", "01"))) +
          el("discounting", el("Discounting", num("discountCode", 1) +
                                                  el("discountApplied", num("discountRate", 10)))) +
          text("localCurrency", "EUR") +
          el("currencyConversionInfo",
             el("CurrencyConversion", num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 100000))) +
          num("tapDecimalPlaces", 3));
}

// UTC offset code 1 stands for +0100 and is the code that stamp() writes into every call event.
// The block is also reused whole inside the network error of a fatal return, where the row expects
// it to be decoded without a call event.
std::string networkInfo() {
  return el("networkInfo",
            el("utcTimeOffsetInfo", el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 1) +
                                                                text("utcTimeOffset", "+0100"))) +
                el("recEntityInfo",
                   el("RecEntityInformation", num("recEntityCode", 1) + num("recEntityType", 1) +
                                                  text("recEntityId", "MSC1"))));
}

// The service centre usage names description code 1 in its charge type; this entry is the one it
// means.
std::string messageDescriptionInfo() {
  return el("messageDescriptionInfo",
            el("MessageDescriptionInformation",
               num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
}

// Used by the MO call, the MT call and the supplementary service event. The service centre usage
// holds a GSM subscriber and the GPRS call wraps its subscriber once more, so those two build
// their own. The IMSI has fifteen digits and thus leaves half a byte over in packed form.
std::string simSubscriber() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678")));
}

// The recording entity code is the part a network location cannot do without: an emptied one
// raises se30. The location area is there only as an ordinary optional item.
std::string locationInformation() {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 100)));
}

// All three levels must be present, even when they are 0: each missing one has a code of its own,
// se30 to se32. Level 1 is 1 because an MO call accepts only the values of a fixed list, and 0 is
// not in it.
std::string callTypeGroup() {
  return el("callTypeGroup",
            num("callTypeLevel1", 1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0));
}

// Type 00 is the charge type that the audit's total charge sums up, so each amount passed here is
// part of the 530 in auditControlInfo(). Further items go after the charge through the last
// argument, for example the chargeable units of the MO and GPRS calls.
std::string chargeDetail(long charge, const std::string& more = "") {
  return el("ChargeDetail", text("chargeType", "00") + num("charge", charge) + more);
}

// One charge information of charge type 00 of that charged item.
std::string chargeInformation(const char* item, long charge) {
  // Exchange rate code 1 is the entry of accountingInfo(). There is no call type group, tax or
  // discount here, so a row that removes such a charge disturbs the total charge and no other
  // total.
  return el("ChargeInformation", text("chargedItem", item) + num("exchangeRateCode", 1) +
                                     el("chargeDetailList", chargeDetail(charge)));
}

// The first event, number 1, and the one that most rows change. It alone carries tax and discount,
// so its 20 and 5 are the whole of the audit's tax and discount totals, and its start at 08:00:00
// is the audit's earliest call time.
std::string mobileOriginatedCall() {
  // Built by hand because chargeInformation() has no place for units, tax and discount. The 60
  // chargeable units of item D equal the call's duration of 60, the most the check allows: 61
  // units, or a duration that drops to 0, raises fe100 on them.
  const std::string charge =
      el("ChargeInformation",
         text("chargedItem", "D") + num("exchangeRateCode", 1) + callTypeGroup() +
             el("chargeDetailList",
                chargeDetail(100, num("chargeableUnits", 60) + num("chargedUnits", 60) +
                                      stamp("chargeDetailTimeStamp", "20240301080000"))) +
             el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", 20))) +
             el("discountInformation", num("discountCode", 1) + num("discount", 5)));
  return el("mobileOriginatedCall",
            el("basicCallInformation", simSubscriber() +
                                           el("destination", bcd("calledNumber", "4930123456")) +
                                           stamp("callEventStartTimeStamp", "20240301080000") +
                                           num("totalCallEventDuration", 60)) +
                locationInformation() + el("equipmentIdentifier", bcd("imei", "35693803564380")) +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          stamp("chargingTimeStamp", "20240301080000") +
                          el("chargeInformationList", charge))));
}

// Its start at 09:00 lies between the audit's earliest and latest times and its charge has neither
// units nor tax. Rows can therefore take this call apart and upset only the total charge, by its
// 50.
std::string mobileTerminatedCall() {
  return el("mobileTerminatedCall",
            el("basicCallInformation",
               simSubscriber() +
                   el("callOriginator", bcd("callingNumber", "4930999") + num("clirIndicator", 0)) +
                   stamp("callEventStartTimeStamp", "20240301090000") +
                   num("totalCallEventDuration", 30)) +
                locationInformation() +
                el("basicServiceUsedList",
                   el("BasicServiceUsed",
                      el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                          el("chargeInformationList", chargeInformation("D", 50)))));
}

// The charge information stands directly in the service used, without a list around it, and has no
// exchange rate code. The valid batch raises nothing for that, so the code is not mandatory in a
// charge information, unlike in a session charge.
std::string supplServiceEvent() {
  return el("supplServiceEvent",
            simSubscriber() + locationInformation() +
                el("supplServiceUsed",
                   text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                       stamp("chargingTimeStamp", "20240301100000") +
                       el("chargeInformation",
                          text("chargedItem", "E") + el("chargeDetailList", chargeDetail(30)))));
}

// The subscriber is of the GSM kind, with rules of its own: here a missing MSISDN raises nothing
// although it is marked mandatory. All three parts of the charging times are given because each
// missing one has its own severe code.
std::string serviceCentreUsage() {
  return el("serviceCentreUsage",
            el("basicInformation",
               el("chargeableSubscriber",
                  el("gsmChargeableSubscriber",
                     bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678"))) +
                   num("chargedPartyStatus", 0) + text("nonChargedNumber", "491234")) +
                num("recEntityCode", 1) +
                el("chargeInformation",
                   text("chargedItem", "E") + el("chargeDetailList", chargeDetail(20))) +
                el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                        num("messageType", 0) + num("messageDescriptionCode", 1)) +
                el("scuTimeStamps", stamp("depositTimeStamp", "20240301110000") +
                                        stamp("completionTimeStamp", "20240301110000") +
                                        text("chargingPoint", "D")));
}

// The latest event, at 12:00, and so the source of the audit's latest call time. The 3000
// chargeable units of item X are exactly the 1000 incoming plus the 2000 outgoing volume; one more
// raises fe101. Rows that lower a volume therefore also upset the units.
std::string gprsCall() {
  return el("gprsCall",
            el("gprsBasicCallInformation",
               el("gprsChargeableSubscriber",
                  el("chargeableSubscriber",
                     el("simChargeableSubscriber", bcd("imsi", "262011234567890"))) +
                      text("pdpAddress", "10.0.0.1")) +
                   el("gprsDestination", text("accessPointNameNI", "internet") +
                                             text("accessPointNameOI", "mnc001.mcc262.gprs")) +
                   stamp("callEventStartTimeStamp", "20240301120000") +
                   num("totalCallEventDuration", 600) + num("chargingId", 12345)) +
                el("gprsLocationInformation",
                   el("gprsNetworkLocation",
                      el("recEntity", num("RecEntityCode", 1)) + num("locationArea", 100))) +
                el("gprsServiceUsed",
                   num("dataVolumeIncoming", 1000) + num("dataVolumeOutgoing", 2000) +
                       el("chargeInformationList",
                          el("ChargeInformation",
                             text("chargedItem", "X") + num("exchangeRateCode", 1) +
                                 el("chargeDetailList",
                                    chargeDetail(200, num("chargeableUnits", 3000)))))));
}

// The identification groups have one shape, a numeric type followed by a text identifier, and
// differ only in the names of the group and its two items. The names are passed in so that one
// builder serves charged parties, providers, customers and network elements.
std::string pair(const char* group, const char* type, long typeValue, const char* id,
                 const std::string& idValue) {
  return el(group, num(type, typeValue) + text(id, idValue));
}

// The only event with an advised charge: its 100 and commission of 10 in EUR are the whole of the
// advised entry in the audit block. Its type 00 charge of 40 goes into the total charge like any
// other. A refund indicator is left out, so everything counts on the plain side.
std::string contentTransaction() {
  return el("contentTransaction",
            el("contentTransactionBasicInfo", stamp("orderPlacedTimeStamp", "20240301083000") +
                                                  num("totalTransactionDuration", 5)) +
                el("chargedPartyInformation",
                   el("chargedPartyIdList", pair("ChargedPartyIdentification", "chargedPartyIdType",
                                                 1, "chargedPartyIdentifier", "262011234567890"))) +
                el("servingPartiesInformation",
                   text("contentProviderName", "Provider") +
                       el("contentProviderIdList", pair("ContentProvider", "contentProviderIdType",
                                                        1, "contentProviderIdentifier", "CP1"))) +
                el("contentServiceUsed",
                   el("ContentServiceUsed",
                      num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                          text("transactionShortDescription", "Ringtone") +
                          text("transactionIdentifier", "T1") +
                          el("chargeInformationList", chargeInformation("C", 40)) +
                          el("advisedChargeInformation", text("advisedChargeCurrency", "EUR") +
                                                             num("advisedCharge", 100) +
                                                             num("commission", 10)))));
}

// Holds one entry for each kind of party the decoder knows here: tracking customer, LCS SP and
// tracked customer. The request time stamp is the mandatory part of the requested quality, and the
// charge of 30 goes into the total charge.
std::string locationService() {
  return el(
      "locationService",
      num("recEntityCode", 1) +
          el("trackingCustomerInformation",
             el("trackingCustomerIdList", pair("TrackingCustomerIdentification", "customerIdType",
                                               1, "customerIdentifier", "C1"))) +
          el("lCSSPInformation",
             el("lCSSPIdentificationList", pair("LCSSPIdentification", "contentProviderIdType", 1,
                                                "contentProviderIdentifier", "SP1"))) +
          el("trackedCustomerInformation",
             el("trackedCustomerIdList", pair("TrackedCustomerIdentification", "customerIdType", 1,
                                              "customerIdentifier", "C2"))) +
          el("locationServiceUsage",
             el("lCSQosRequested", stamp("lCSRequestTimestamp", "20240301093000")) +
                 stamp("chargingTimeStamp", "20240301093000") +
                 el("chargeInformationList", chargeInformation("L", 30))));
}

// Session and messaging events hold the IMSI directly in the charged party, without the subscriber
// group of the calls. Only the IMSI is missed when it is dropped; the MSISDN is optional.
std::string chargedParty() {
  return el("chargedParty", bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678"));
}

// A session charge is stricter than a charge information: it must have its exchange rate code and
// call type group, or it raises se31 and se32. chargeInformation() gives no call type group, so
// the charge is built here. Item D has no chargeable units and so nothing to compare with the
// duration.
std::string mobileSession() {
  return el("mobileSession",
            num("mobileSessionService", 1) + chargedParty() + text("eventReference", "EV1") +
                el("recEntityCodeList", num("RecEntityCode", 1)) +
                stamp("serviceStartTimestamp", "20240301100000") +
                num("totalCallEventDuration", 120) +
                el("sessionChargeInfoList",
                   el("SessionChargeInformation", text("chargedItem", "D") +
                                                      num("exchangeRateCode", 1) + callTypeGroup() +
                                                      el("chargeDetailList", chargeDetail(60)))));
}

// Has no charge information at all: the amount is an item of the event itself. Replacing this
// event by a nearly empty one therefore moves no audit total, unlike the same change in the other
// events.
std::string messagingEvent() {
  return el("messagingEvent", num("messagingEventService", 1) + chargedParty() +
                                  text("eventReference", "EV2") +
                                  el("recEntityCodeList", num("RecEntityCode", 1)) +
                                  stamp("serviceStartTimestamp", "20240301110000") +
                                  callTypeGroup() + num("charge", 15));
}

// Type-00 charges 100 + 50 + 30 + 20 + 200 + 40 + 30 + 60 (the messaging
// event's charge is in no total), the tax and discount of the MO call, the
// content transaction's advised charge, nine events.
std::string auditControlInfo() {
  // Every number here is derived from the events above and must follow them. The two times are the
  // starts of the MO call, 08:00:00, and of the GPRS call, 12:00:00. A new charge of type 00
  // changes 530, a new event changes 9, and a forgotten update makes the row of the valid batch
  // fail with fe100 on the total.
  return el("auditControlInfo",
            longStamp("earliestCallTimeStamp", "20240301080000") +
                longStamp("latestCallTimeStamp", "20240301120000") + num("totalCharge", 530) +
                num("totalTaxValue", 20) + num("totalDiscountValue", 5) +
                el("totalAdvisedChargeValueList",
                   el("TotalAdvisedChargeValue", text("advisedChargeCurrency", "EUR") +
                                                     num("totalAdvisedCharge", 100) +
                                                     num("totalCommission", 10))) +
                num("callEventDetailsCount", 9));
}

// The order of the events fixes the numbers that the rows expect in ced: the MO call is 1, the
// GPRS call 5, the content transaction 6 and the messaging event 9, and an appended event becomes
// 10. Inserting an event in the middle shifts these expectations along with the counts on the
// split file.
std::string transferBatch() {
  return el("DataInterChange",
            el("transferBatch",
               batchControlInfo() + accountingInfo() + networkInfo() + messageDescriptionInfo() +
                   el("callEventDetails",
                      mobileOriginatedCall() + mobileTerminatedCall() + supplServiceEvent() +
                          serviceCentreUsage() + gprsCall() + contentTransaction() +
                          locationService() + mobileSession() + messagingEvent()) +
                   auditControlInfo()));
}

// A file without call events, whose header items stand directly in the notification. The three
// parts of the file name must match as in a batch, but several of the codes for missing items
// differ, which is why it gets rows of its own.
std::string notification() {
  return el("DataInterChange",
            el("notification", text("sender", "AAAAA") + text("recipient", "BBBBB") +
                                   text("fileSequenceNumber", "00001") +
                                   longStamp("fileCreationTimeStamp", "20240302000000") +
                                   longStamp("fileAvailableTimeStamp", "20240302000100") +
                                   longStamp("transferCutOffTimeStamp", "20240302000000") +
                                   num("specificationVersionNumber", 3) +
                                   num("releaseVersionNumber", 12)));
}

// A return batch of a missing, a fatal and a severe return (an MO call of
// charge 100) from AAAAA to BBBBB, and an acknowledgement.
std::string rapBatchControlInfo() {
  // The sequence number that must match the file name is the one of the RAP file. The versions,
  // decimal places and currency below complete the header; the returned parts of TAP files bring
  // their own headers.
  return el("rapBatchControlInfoRap",
            text("sender", "AAAAA") + text("recipient", "BBBBB") +
                text("rapFileSequenceNumber", "00001") +
                longStamp("rapFileCreationTimeStamp", "20240302000000") +
                longStamp("rapFileAvailableTimeStamp", "20240302000100") +
                num("specificationVersionNumber", 3) + num("releaseVersionNumber", 12) +
                num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 5) +
                num("tapDecimalPlaces", 3) + text("tapCurrency", "EUR"));
}

// The smallest complete error detail: one entry with its context and code. The fatal and severe
// returns share it, and so do the rows that append another error block to the fatal return.
std::string errorDetail() {
  return el("errorDetail",
            el("ErrorDetail",
               el("errorContext", el("ErrorContext", num("pathItemId", 1) + num("itemLevel", 1))) +
                   num("errorCode", 100)));
}

// Three kinds of return in one file, so that one valid example passes through the decoders of all
// three. The TAP blocks inside are those of the batch, which lets the rows check that they are
// judged by the same rules here.
std::string returnBatch() {
  // The severe return comes last on purpose of the rows below: blocks in the fatal return are then
  // decoded before any call event was counted, and those rows expect ced -1 and totals of zero for
  // them. Each return adds one to the count of 3.
  const std::string returns =
      el("missingReturn", text("startMissingSeqNumber", "00002")) +
      el("fatalReturn", text("fileSequenceNumber", "00001") +
                            el("batchControlError", batchControlInfo() + errorDetail())) +
      el("severeReturn", text("fileSequenceNumber", "00001") +
                             el("callEventDetail", mobileOriginatedCall()) + errorDetail());
  // The severe total is the charge of 100 in the returned MO call. The file has no accounting or
  // network information beside that call, and its valid row still expects no error for the codes 1
  // the call refers to.
  return el("RapDataInterChange",
            el("returnBatch", rapBatchControlInfo() + el("returnDetails", returns) +
                                  el("rapAuditControlInfo", num("totalSevereReturnValue", 100) +
                                                                num("returnDetailsCount", 3))));
}

// Has only names, a sequence number and two times. The name parts are compared with the file name
// as in the other kinds of file.
std::string acknowledgement() {
  return el("RapDataInterChange",
            el("acknowledgement", text("sender", "AAAAA") + text("recipient", "BBBBB") +
                                      text("rapFileSequenceNumber", "00001") +
                                      longStamp("ackFileCreationTimeStamp", "20240302000000") +
                                      longStamp("ackFileAvailableTimeStamp", "20240302000100")));
}

// ---- rows -----------------------------------------------------------------------------------

std::string missing(const std::string& item) {
  // The item must be named as the error list writes it, not by its element name: missing("Sender")
  // gives "Mandatory item Sender missing within group."
  return "Mandatory item " + item + " missing within group.";
}
// The wording for a total that does not match its recalculation: differs("Total Charge") gives
// "Total Charge differs from the total of the call events." The two call time stamps have a
// wording of their own and do not use it.
std::string differs(const std::string& item) {
  return item + " differs from the total of the call events.";
}

// Paths start below the root element, so DataInterChange and RapDataInterChange never appear in
// them. A step without an index means the first element of that name; later ones are written as
// Taxation[2] or ChargeDetail[2].
const std::string kBatch = "transferBatch";
const std::string kBci = "transferBatch/batchControlInfo";
const std::string kAcc = "transferBatch/accountingInfo";
const std::string kNet = "transferBatch/networkInfo";
// Also used by its length: the content rows cut this prefix and one slash from a full path to get
// what totalDiffers() expects.
const std::string kAudit = "transferBatch/auditControlInfo";
const std::string kEvents = "transferBatch/callEventDetails";
const std::string kNotification = "notification";
// Built from kEvents and therefore placed after it. The constants of a file are constructed from
// top to bottom, and one moved above those it uses would read a string that does not exist yet.
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kMocCall = kMoc + "/basicCallInformation";
const std::string kMocService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
// The charge of the MO call carries units, tax, discount and a call type group. Rows on these
// items use this path; rows that take a whole charge away use the MT call's, which has none of
// them.
const std::string kMocCharge = kMocService + "/chargeInformationList/ChargeInformation";
const std::string kMocDetail = kMocCharge + "/chargeDetailList/ChargeDetail";
const std::string kMocTax = kMocCharge + "/taxInformation/TaxInformation";
const std::string kMtc = kEvents + "/mobileTerminatedCall";
const std::string kMtcCall = kMtc + "/basicCallInformation";
const std::string kMtcService = kMtc + "/basicServiceUsedList/BasicServiceUsed";
const std::string kMtcCharge = kMtcService + "/chargeInformationList/ChargeInformation";
const std::string kMtcDetail = kMtcCharge + "/chargeDetailList/ChargeDetail";
const std::string kSse = kEvents + "/supplServiceEvent";
const std::string kSseUsed = kSse + "/supplServiceUsed";
const std::string kScu = kEvents + "/serviceCentreUsage";
const std::string kScuInfo = kScu + "/basicInformation";
const std::string kGprs = kEvents + "/gprsCall";
const std::string kGprsCall = kGprs + "/gprsBasicCallInformation";
const std::string kGprsUsed = kGprs + "/gprsServiceUsed";
// Ends without an index, so a row can append [2] to speak of a second charge detail that it has
// added itself.
const std::string kGprsDetail =
    kGprsUsed + "/chargeInformationList/ChargeInformation/chargeDetailList/ChargeDetail";
const std::string kContent = kEvents + "/contentTransaction";
const std::string kContentUsed = kContent + "/contentServiceUsed/ContentServiceUsed";
const std::string kLocation = kEvents + "/locationService";
const std::string kLocationUsage = kLocation + "/locationServiceUsage";
const std::string kSession = kEvents + "/mobileSession";
const std::string kMessaging = kEvents + "/messagingEvent";
const std::string kReturns = "returnBatch/returnDetails";
// The returned MO call is the same text as the one in the batch, so everything below this path
// mirrors what lies below kMoc.
const std::string kSevereCall = kReturns + "/severeReturn/callEventDetail/mobileOriginatedCall";

// What a change raises on the audit block beside the rule's element.
Raised totalDiffers(const std::string& total, const std::string& item) {
  // Takes the path below the audit block, not the full one: totalDiffers("totalCharge", "Total
  // Charge") speaks of transferBatch/auditControlInfo/totalCharge. The result belongs into a row's
  // elsewhere list, for changes that upset a total as a side effect.
  return {kAudit + "/" + total, {{"fe100", differs(item)}}};
}
// Needed by each row whose change takes a type 00 charge out of the count. Leaving out the MT
// call's 50, for example, gives 480 against the 530 in the file.
Raised chargeTotalDiffers() { return totalDiffers("totalCharge", "Total Charge"); }
// The code stands on the time stamp group, not on the local time stamp inside it. Rows need this
// when they move or remove the MO call's start, or when they give another event an earlier time.
Raised earliestDiffers() {
  return {kAudit + "/earliestCallTimeStamp",
          {{"wa100", "Earliest Call Time Stamp differs from the one found in the call events."}}};
}
// The counterpart for the GPRS call's start at 12:00, or for an event that is given a later time.
Raised latestDiffers() {
  return {kAudit + "/latestCallTimeStamp",
          {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}}};
}
// For an element that raises nothing but must carry certain attributes or text: the error list
// stays empty. A cond of M marks a mandatory item and an empty cond an optional one that the
// decoder knows, while absent("cond") asks that no such mark was written.
Raised marked(const std::string& path, std::vector<Mark> marks) { return {path, {}, marks}; }

// A RAP file lists no errors: its rows name the flags only.
Error flag(const std::string& code) { return {code, ""}; }

// Wraps the given items so that rows can state just the ones they test. The valid batch has no
// such group, because its mere presence raises a warning.
std::string camelService(const std::string& content) { return el("camelServiceUsed", content); }
// Raised on any CAMEL group as long as validation is on, so every row that adds one lists this
// warning beside the error it is about.
const Error kCamelWarning{"wa33", "CAMEL Service Used is present; its content is not validated."};

// ---- decoder conventions -------------------------------------------------------------------

void conventions(RuleTable& t) {
  // The ground for all other rows: each of them changes one of these four files by as little as
  // possible, so an error in a valid file would show up in rows that have nothing to do with it.
  // When many rows fail at once, look here first. Rows that name no file speak of the transfer
  // batch.
  t.subject("the valid files")
      .add({.label = "a valid batch raises nothing", .element = kBatch})
      .add({.label = "a valid notification raises nothing",
            .file = "notification",
            .element = kNotification})
      .add({.label = "a valid return batch raises nothing",
            .file = "return",
            .element = "returnBatch"})
      .add({.label = "a valid acknowledgement raises nothing",
            .file = "acknowledgement",
            .element = "acknowledgement"});

  // Shows the two ways to change a file. A change is made to the raw file and gives its values as
  // dumps, hex("CCCCC"); an edit is made to the decoded document and gives plain text, "AAAAA",
  // after which the document is validated again. That second run has to start clean: the fe100 of
  // the wrong sender goes away, and the fe30 of a missing sender is counted once, not twice. An
  // item without text counts as present, so it raises neither the code for missing nor that of its
  // check.
  t.subject("every decoder")
      .add({.label = "under -MV nothing is flagged and the marks are still written",
            .change = {drop(kBci + "/sender")},
            .switches = {"-MV"},
            .element = kBci,
            .marks = {{"cond", "M"}},
            .elsewhere = {marked(kBci + "/recipient", {{"cond", "M"}})}})
      .add({.label = "a validation deletes the flag of a check that now holds",
            .change = {setText(kBci + "/sender", hex("CCCCC"))},
            .action = Action::Validate,
            .edit = {setText(kBci + "/sender", "AAAAA")},
            .element = kBci + "/sender",
            .marks = {absent("fe100")}})
      .add({.label = "a validation raises again what still fails and counts it once",
            .change = {drop(kBci + "/sender")},
            .action = Action::Validate,
            .element = kBci,
            .errors = {{"fe30", missing("Sender")}}})
      .add({.label = "a mandatory item present but empty counts as seen and is not checked",
            .change = {setText(kBci + "/sender", "")},
            .element = kBci,
            .elsewhere = {marked(kBci + "/sender", {{"cond", "M"}})}})
      .add({.label = "an element its parent does not know is left as it is and takes a place",
            .action = Action::Validate,
            .edit = {before(kBci + "/sender", el("unknownItem", "x")),
                     setText(kBci + "/recipient", "CCCCC")},
            .element = kBci + "/recipient",
            .errors = {{"fe100", "Recipient differs from the recipient in the file name."}},
            .elsewhere = {marked(kBci + "/unknownItem", {absent("cond"), testkit::textIs("x")})}});
}

// ---- transfer batch and split files ---------------------------------------------------------

std::vector<Raised> withoutEventsAudit() {
  // Shared by the decoding row and the validation row, which must give the same result. Although
  // the events were dropped, the split file element is expected with dummy set to Y. Each audit
  // value is then compared with a recalculation of nothing, so 530, 20, 5, 100, 10 and 9 all
  // differ, and both call times as well.
  return {marked(kEvents, {{"dummy", "Y"}}),
          earliestDiffers(),
          latestDiffers(),
          chargeTotalDiffers(),
          totalDiffers("totalTaxValue", "Total Tax Value"),
          totalDiffers("totalDiscountValue", "Total Discount Value"),
          totalDiffers("totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedCharge",
                       "Total Advised Charge"),
          totalDiffers("totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalCommission",
                       "Total Commission"),
          {kAudit + "/callEventDetailsCount",
           {{"fe100", differs("Call Event Details Count")}},
           {{"calculated", "0"}}}};
}

// Shares its name with the function that builds the batch. The compiler tells them apart by the
// argument: this one takes the table and adds rows to it.
void transferBatch(RuleTable& t) {
  // The counts by kind must add up to cedCount: nine kinds with one event each and vasCount 0 give
  // 9. An appended MO call without children makes it 10 and mocCount 2, so the file's count of 9
  // differs, yet none of its missing items is reported. The row on error counts adds one severe
  // and one warning value to the MO call; the 1 and 1 must appear on the call and again as sums on
  // the split file. Without accounting information nothing is reported, not even for the codes the
  // events refer to.
  t.subject("transfer batch")
      .add({.label = "without call events",
            .change = {drop(kEvents)},
            .element = kBatch,
            .errors = {{"fe35", missing("Call Event Details")}},
            .elsewhere = withoutEventsAudit()})
      .add({.label = "without call events, validated again",
            .change = {drop(kEvents)},
            .action = Action::Validate,
            .element = kBatch,
            .errors = {{"fe35", missing("Call Event Details")}},
            .elsewhere = withoutEventsAudit()})
      .add({.label = "without batch control, network and audit blocks",
            .change = {drop(kBci), drop(kNet), drop(kAudit)},
            .element = kBatch,
            .errors = {{"fe30", missing("Batch Control Information")},
                       {"fe32", missing("Network Information")},
                       {"fe36", missing("Audit Control Information")}}})
      .add({.label = "without accounting information raises nothing",
            .change = {drop(kAcc)},
            .element = kBatch})
      .add({.label = "the split file counts its events by kind",
            .element = kEvents,
            .marks = {{"dummy", "N"},
                      {"cedCount", "9"},
                      {"mocCount", "1"},
                      {"mtcCount", "1"},
                      {"sseCount", "1"},
                      {"vasCount", "0"},
                      {"scuCount", "1"},
                      {"gprsCount", "1"},
                      {"contCount", "1"},
                      {"locsCount", "1"},
                      {"msessCount", "1"},
                      {"msgCount", "1"},
                      {"feCount", "0"},
                      {"seCount", "0"},
                      {"waCount", "0"}}})
      .add({.label = "without call-event pages the counts are written all the same",
            .switches = {"-NO_CED_DATASET"},
            .element = kEvents,
            .marks = {{"cedCount", "9"}, {"mocCount", "1"}, {"msgCount", "1"}}})
      .add({.label = "an event without children is counted but not decoded",
            .change = {append(kEvents, el("mobileOriginatedCall", ""))},
            .element = kEvents + "/mobileOriginatedCall[2]",
            .marks = {{"cond", "M"}, {"ced", "10"}},
            .elsewhere = {marked(kEvents, {{"cedCount", "10"}, {"mocCount", "2"}}),
                          totalDiffers("callEventDetailsCount", "Call Event Details Count")}})
      .add({.label = "an event's errors are counted on it and summed on the split file",
            .change = {after(kMocCall + "/totalCallEventDuration",
                             text("simToolkitIndicator", "2") + num("causeForTerm", 6))},
            .element = kMoc,
            .marks = {{"feCount", "0"}, {"seCount", "1"}, {"waCount", "1"}},
            .elsewhere = {
                {kMocCall + "/simToolkitIndicator", {{"wa20", "SIM Toolkit Indicator is not 1."}}},
                {kMocCall + "/causeForTerm",
                 {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}},
                marked(kEvents, {{"seCount", "1"}, {"waCount", "1"}})}});
}

// ---- headers and code tables ----------------------------------------------------------------

std::string operatorNotes() {
  // The list and its members have the same name but for the first letter. Two members are needed
  // so that the count can be told from a constant and the second one can be checked for its own
  // text.
  return el("operatorSpecInformation",
            text("OperatorSpecInformation", "first") + text("OperatorSpecInformation", "second"));
}

// Covers the two headers and the code tables. The tables belong here because the accounting block
// defines the codes once for the whole file and the call events are then judged against it.
void headers(RuleTable& t) {
  // The errors stand in the order the decoder raises them, which is not the order of their
  // numbers: the wa36 of the cut-off time comes before the fe33 of the available time. To miss
  // every item the header keeps one harmless child, because a header without any child reports
  // nothing. A sender of four characters breaks two rules at once, length and file name, and so
  // has two codes. The row on sequence number 00000 renames the file too, so that only the range
  // is wrong.
  t.subject("batch control information")
      .add({.label = "without the sender",
            .change = {drop(kBci + "/sender")},
            .element = kBci,
            .errors = {{"fe30", missing("Sender")}}})
      .add({.label = "missing every item, in its order",
            .change = {replace(kBci, el("batchControlInfo", text("fileTypeIndicator", "T")))},
            .element = kBci,
            .errors = {{"fe30", missing("Sender")},
                       {"fe31", missing("Recipient")},
                       {"fe32", missing("File Sequence Number")},
                       {"wa36", missing("Transfer Cut Off Time Stamp")},
                       {"fe33", missing("File Available Time Stamp")},
                       {"fe34", missing("Specification Version Number")},
                       {"fe39", missing("Release Version Number")}}})
      .add({.label = "without any child raises none of its missing items",
            .change = {testkit::empty(kBci)},
            .element = kBci,
            .marks = {{"cond", "M"}}})
      .add({.label = "without the release version number",
            .change = {drop(kBci + "/releaseVersionNumber")},
            .element = kBci,
            .errors = {{"fe39", missing("Release Version Number")}}})
      .add({.label = "without its specificationVersionNumber",
            .change = {drop(kBci + "/specificationVersionNumber")},
            .element = kBci,
            .errors = {{"fe34", missing("Specification Version Number")}}})
      .add({.label = "without the file creation time stamp raises nothing",
            .change = {drop(kBci + "/fileCreationTimeStamp")},
            .element = kBci})
      .add({.label = "a sender other than the file name's",
            .change = {setText(kBci + "/sender", hex("CCCCC"))},
            .element = kBci + "/sender",
            .errors = {{"fe100", "Sender differs from the sender in the file name."}}})
      .add({.label = "a sender of four characters",
            .change = {setText(kBci + "/sender", hex("AAAA"))},
            .element = kBci + "/sender",
            .errors = {{"fe10", "Sender is not 5 characters long."},
                       {"fe100", "Sender differs from the sender in the file name."}}})
      .add({.label = "a recipient other than the file name's",
            .change = {setText(kBci + "/recipient", hex("CCCCC"))},
            .element = kBci + "/recipient",
            .errors = {{"fe100", "Recipient differs from the recipient in the file name."}}})
      .add(
          {.label = "a file sequence number other than the file name's",
           .change = {setText(kBci + "/fileSequenceNumber", hex("00002"))},
           .element = kBci + "/fileSequenceNumber",
           .errors = {{"fe100",
                       "File Sequence Number differs from the sequence number in the file name."}}})
      .add(
          {.label = "a file sequence number of four digits",
           .change = {setText(kBci + "/fileSequenceNumber", hex("0001"))},
           .element = kBci + "/fileSequenceNumber",
           .errors = {{"fe10", "File Sequence Number is not 5 characters long."},
                      {"fe100",
                       "File Sequence Number differs from the sequence number in the file name."}}})
      .add({.label = "a file sequence number 00000 in a file named so",
            .name = "CDAAAAABBBBB00000",
            .change = {setText(kBci + "/fileSequenceNumber", hex("00000"))},
            .element = kBci + "/fileSequenceNumber",
            .errors = {{"fe20", "File Sequence Number is outside 00001 to 99999."}}})
      .add({.label = "operator notes are counted and converted",
            .change = {append(kBci, operatorNotes())},
            .element = kBci + "/operatorSpecInformation",
            .marks = {{"repeat", "Y"}, {"count", "2"}, absent("ced")},
            .elsewhere = {marked(kBci + "/operatorSpecInformation/OperatorSpecInformation[2]",
                                 {{"cond", ""}, testkit::textIs("second")})}});

  // Differs from the batch header in two ways that are easy to mix up. A notification without
  // children does report all its missing items. And the codes shift: a missing available time is
  // the warning wa35 here but fe33 in a batch, where fe33 in a notification means the
  // specification version number, which is fe34 in a batch.
  t.subject("notification")
      .add({.label = "without any child raises every missing item in order",
            .file = "notification",
            .change = {testkit::empty(kNotification)},
            .element = kNotification,
            .errors = {{"fe30", missing("Sender")},
                       {"fe31", missing("Recipient")},
                       {"fe32", missing("File Sequence Number")},
                       {"wa35", missing("File Available Time Stamp")},
                       {"wa36", missing("Transfer Cut Off Time Stamp")},
                       {"fe33", missing("Specification Version Number")},
                       {"fe39", missing("Release Version Number")}},
            .marks = {{"cond", "M"}}})
      .add({.label = "without the file available time stamp",
            .file = "notification",
            .change = {drop(kNotification + "/fileAvailableTimeStamp")},
            .element = kNotification,
            .errors = {{"wa35", missing("File Available Time Stamp")}}})
      .add({.label = "without its specificationVersionNumber",
            .file = "notification",
            .change = {drop(kNotification + "/specificationVersionNumber")},
            .element = kNotification,
            .errors = {{"fe33", missing("Specification Version Number")}}})
      .add({.label = "a sender other than the file name's",
            .file = "notification",
            .change = {setText(kNotification + "/sender", hex("CCCCC"))},
            .element = kNotification + "/sender",
            .errors = {{"fe100", "Sender differs from the sender in the file name."}}});

  // The list the events' tax codes are looked up in. Dropping it switches the lookup off, while
  // changing an entry in it makes the lookup fail.
  const std::string taxation = kAcc + "/taxation";
  const std::string discounting = kAcc + "/discounting";
  // Bad entries are appended as the second one, so that code 1 stays defined and the MO call's
  // reference to it still holds. The error is then the list's own and nothing follows from it.
  const std::string secondTaxCode = taxation + "/Taxation[2]/taxCode";
  // A code in the list has only its range checked; a code in an event is also looked up, so 1200
  // raises fe20 and se100 while 5 raises se100 alone. The lookup compares text: 01 is not found
  // although 1 is defined, and an element without text is looked up as empty and not found. If the
  // list is missing there is no lookup. For a charge's exchange rate code the range check then
  // goes as well, so 150 passes, but a CAMEL group still has its range checked. The lookup codes
  // are se100 for tax, se101 for exchange rate and se102 for discount.
  t.subject("code tables")
      .add({.label = "a tax code of the taxation list outside 0 to 999",
            .change = {append(taxation,
                              el("Taxation", num("taxCode", 1000) + text("taxType", "01")))},
            .element = secondTaxCode,
            .errors = {{"fe20", "Tax Code is outside 0 to 999."}}})
      .add(
          {.label = "a tax code -1 of the taxation list",
           .change = {append(taxation, el("Taxation", num("taxCode", -1) + text("taxType", "01")))},
           .element = secondTaxCode,
           .errors = {{"fe20", "Tax Code is outside 0 to 999."}}})
      .add({.label = "a call event's tax code the taxation list lacks",
            .change = {setText(kMocTax + "/taxCode", "5")},
            .element = kMocTax + "/taxCode",
            .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's tax code outside 0 to 999 the list lacks",
            .change = {setText(kMocTax + "/taxCode", "1200")},
            .element = kMocTax + "/taxCode",
            .errors = {{"fe20", "Tax Code is outside 0 to 999."},
                       {"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's tax code without a taxation list is not looked up",
            .change = {drop(taxation), setText(kMocTax + "/taxCode", "5")},
            .element = kMocTax + "/taxCode"})
      .add({.label = "codes are looked up by their text",
            .action = Action::Validate,
            .edit = {setText(kMocTax + "/taxCode", "01")},
            .element = kMocTax + "/taxCode",
            .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's tax code without text is looked up as empty",
            .action = Action::Validate,
            .edit = {setText(kMocTax + "/taxCode", "")},
            .element = kMocTax + "/taxCode",
            .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's discount code without text is looked up as empty",
            .action = Action::Validate,
            .edit = {setText(kMocCharge + "/discountInformation/discountCode", "")},
            .element = kMocCharge + "/discountInformation/discountCode",
            .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}})
      .add({.label = "a charge's exchange rate code without text is looked up as empty",
            .action = Action::Validate,
            .edit = {setText(kMocCharge + "/exchangeRateCode", "")},
            .element = kMocCharge + "/exchangeRateCode",
            .errors = {{"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}}})
      .add({.label = "a discount code of the discounting list outside 0 to 99",
            .change = {append(
                discounting, el("Discounting", num("discountCode", 100) +
                                                   el("discountApplied", num("discountRate", 5))))},
            .element = discounting + "/Discounting[2]/discountCode",
            .errors = {{"fe20", "Discount Code is outside 0 to 99."}}})
      .add({.label = "a call event's discount code the discounting list lacks",
            .change = {setText(kMocCharge + "/discountInformation/discountCode", "5")},
            .element = kMocCharge + "/discountInformation/discountCode",
            .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's exchange rate code the currency list lacks",
            .change = {setText(kMocCharge + "/exchangeRateCode", "5")},
            .element = kMocCharge + "/exchangeRateCode",
            .errors = {{"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}},
            .marks = {absent("cond")}})
      .add({.label = "a call event's exchange rate code outside 0 to 99 the list lacks",
            .change = {setText(kMocCharge + "/exchangeRateCode", "150")},
            .element = kMocCharge + "/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."},
                       {"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}}})
      .add({.label = "without a currency conversion list a charge's code is not checked",
            .change = {drop(kAcc + "/currencyConversionInfo"),
                       setText(kMocCharge + "/exchangeRateCode", "150")},
            .element = kMocCharge + "/exchangeRateCode"})
      .add({.label = "without a currency conversion list a CAMEL code has its range checked",
            .change = {drop(kAcc + "/currencyConversionInfo"),
                       after(
                           kMoc + "/basicServiceUsedList",
                           camelService(num("camelServiceKey", 5) + num("exchangeRateCode", 150)))},
            .element = kMoc + "/camelServiceUsed/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}},
            .elsewhere = {{kMoc + "/camelServiceUsed", {kCamelWarning}}}});
}

// ---- accounting, network and message description information ----------------------------

void referenceBlocks(RuleTable& t) {
  // Most rows on this list append a second member and leave the first alone, because the MO call
  // refers to its tax code.
  const std::string taxation = kAcc + "/taxation";
  // An accounting block without children reports nothing, yet an empty member of one of its lists
  // reports every missing item. In an empty discounting the fe31 of the code comes before the fe30
  // of the discount, again by order of raising. The discount applied must hold exactly one of its
  // two kinds: fe30 for neither, fe31 for both. Those two rows edit the decoded document and
  // validate it. A charge type in a taxation only gets its mark for an optional item; its value is
  // not judged.
  t.subject("accounting information")
      .add({.label = "without local currency and decimal places",
            .change = {drop(kAcc + "/localCurrency"), drop(kAcc + "/tapDecimalPlaces")},
            .element = kAcc,
            .errors = {{"fe32", missing("Local Currency")},
                       {"fe35", missing("TAP Decimal Places")}}})
      .add({.label = "without any child raises none of its missing items",
            .change = {testkit::empty(kAcc)},
            .element = kAcc})
      .add({.label = "an empty taxation",
            .change = {append(taxation, el("Taxation", ""))},
            .element = taxation + "/Taxation[2]",
            .errors = {{"fe30", missing("Tax Code")}, {"fe31", missing("Tax Type")}}})
      .add({.label = "a tax type other than 01 to 04",
            .change = {setText(taxation + "/Taxation/taxType", hex("05"))},
            .element = taxation + "/Taxation/taxType",
            .errors = {{"fe20", "Tax Type is not 01, 02, 03 or 04."}}})
      .add({.label = "a taxation's charge type is not checked",
            .change = {after(taxation + "/Taxation/taxType", text("chargeType", "00"))},
            .element = taxation + "/Taxation/chargeType",
            .marks = {{"cond", ""}}})
      .add({.label = "an empty discounting",
            .change = {append(kAcc + "/discounting", el("Discounting", ""))},
            .element = kAcc + "/discounting/Discounting[2]",
            .errors = {{"fe31", missing("Discount Code")}, {"fe30", missing("Discount Applied")}}})
      .add({.label = "a discount applied of neither kind",
            .action = Action::Validate,
            .edit = {testkit::empty(kAcc + "/discounting/Discounting/discountApplied")},
            .element = kAcc + "/discounting/Discounting/discountApplied",
            .errors = {{"fe30", "Neither Fixed Discount Value nor Discount Rate present."}}})
      .add({.label = "a discount applied of both kinds",
            .action = Action::Validate,
            .edit = {append(kAcc + "/discounting/Discounting/discountApplied",
                            el("fixedDiscountValue", "5"))},
            .element = kAcc + "/discounting/Discounting/discountApplied",
            .errors = {{"fe31", "Both Fixed Discount Value and Discount Rate present."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty currency conversion",
            .change = {append(kAcc + "/currencyConversionInfo", el("CurrencyConversion", ""))},
            .element = kAcc + "/currencyConversionInfo/CurrencyConversion[2]",
            .errors = {{"fe30", missing("Exchange Rate Code")},
                       {"fe31", missing("Number Of Decimal Places")},
                       {"fe32", missing("Exchange Rate")}}})
      .add({.label = "an exchange rate code of the list outside 0 to 99",
            .change = {append(kAcc + "/currencyConversionInfo",
                              el("CurrencyConversion", num("exchangeRateCode", 100) +
                                                           num("numberOfDecimalPlaces", 5) +
                                                           num("exchangeRate", 100000)))},
            .element = kAcc + "/currencyConversionInfo/CurrencyConversion[2]/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}}});

  // Rows append to this list and do not change its first entry, since every call event time stamp
  // refers to offset code 1.
  const std::string offsets = kNet + "/utcTimeOffsetInfo";
  const std::string entities = kNet + "/recEntityInfo";
  // The two lists are treated differently when missing: no offsets raise fe30, no recording
  // entities raise nothing. An offset of +0520 is within the range, but its 20 minutes are not one
  // of 00, 15, 30 and 45, and here the code is fe21, not one of the header stamps' codes. A type
  // without text is read as 0, which lies below the allowed 1 to 6 and so raises fe20 instead of
  // being passed over.
  t.subject("network information")
      .add({.label = "without UTC time offset information",
            .change = {drop(offsets)},
            .element = kNet,
            .errors = {{"fe30", missing("UTC Time Offset Information")}}})
      .add({.label = "without recording entity information raises nothing",
            .change = {drop(entities)},
            .element = kNet})
      .add({.label = "an empty UTC time offset",
            .change = {append(offsets, el("UtcTimeOffsetInfo", ""))},
            .element = offsets + "/UtcTimeOffsetInfo[2]",
            .errors = {{"fe30", missing("UTC Time Offset Code")},
                       {"fe31", missing("UTC Time Offset")}},
            .marks = {{"cond", "M"}}})
      .add(
          {.label = "a UTC time offset code of the list outside 0 to 99",
           .change = {append(offsets, el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 100) +
                                                                  text("utcTimeOffset", "+0100")))},
           .element = offsets + "/UtcTimeOffsetInfo[2]/utcTimeOffsetCode",
           .errors = {{"fe20", "UTC Time Offset Code is outside 0 to 99."}}})
      .add(
          {.label = "a UTC time offset of the list with 20 minutes",
           .change = {append(offsets, el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 2) +
                                                                  text("utcTimeOffset", "+0520")))},
           .element = offsets + "/UtcTimeOffsetInfo[2]/utcTimeOffset",
           .errors = {{"fe21",
                       "UTC Time Offset is outside -1300 to +1300 or its minutes are not "
                       "00, 15, 30 or 45."}}})
      .add({.label = "an empty recording entity",
            .change = {append(entities, el("RecEntityInformation", ""))},
            .element = entities + "/RecEntityInformation[2]",
            .errors = {{"fe30", missing("Recording Entity Code")},
                       {"fe31", missing("Recording Entity Type")},
                       {"fe32", missing("Recording Entity Identification")}}})
      .add({.label = "a recording entity type outside 1 to 6",
            .change = {setText(entities + "/RecEntityInformation/recEntityType", "7")},
            .element = entities + "/RecEntityInformation/recEntityType",
            .errors = {{"fe20", "Recording Entity Type is outside 1 to 6."}}})
      .add({.label = "a recording entity type without text is checked as 0",
            .action = Action::Validate,
            .edit = {setText(entities + "/RecEntityInformation/recEntityType", "")},
            .element = entities + "/RecEntityInformation/recEntityType",
            .errors = {{"fe20", "Recording Entity Type is outside 1 to 6."}}});

  // The single entry of the list. Rows can take it apart freely: they list no error on the service
  // centre usage that names its code.
  const std::string message = "transferBatch/messageDescriptionInfo/MessageDescriptionInformation";
  // The missing code is only a warning, and it is reported only while the entry still has another
  // child; an entry without any child is silent.
  t.subject("message description information")
      .add({.label = "without its code",
            .change = {drop(message + "/messageDescriptionCode")},
            .element = message,
            .errors = {{"wa30", missing("Message Description Code")}}})
      .add({.label = "without any child raises none of its missing items",
            .change = {testkit::empty(message)},
            .element = message});
}

// ---- audit control -------------------------------------------------------------------------

void audit(RuleTable& t) {
  // The batch advises in one currency, so the list has one entry and the path needs no index.
  const std::string advised = kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue";
  // The recalculation is written beside the file's value as calculated and never replaces it, even
  // under -R. There a missing total is added with its recalculated text, 530, and a refund total
  // recalculated as 0 gets del set to Y while its own text 5 stays. CAMEL invocation fees count in
  // the total charge with their sign: 7 makes it 537 and -20 makes it 510. A refund total of 0
  // matches its recalculation and still raises fe20, since only values above 0 are accepted. An
  // added earliest call time has the text NA, so its own comparison fails.
  t.subject("audit control information")
      .add({.label = "the recalculated totals stand beside the file's",
            .element = kAudit + "/totalCharge",
            .marks = {{"cond", "M"}, {"calculated", "530"}},
            .elsewhere = {marked(kAudit + "/totalTaxValue", {{"calculated", "20"}}),
                          marked(kAudit + "/totalDiscountValue", {{"calculated", "5"}}),
                          marked(kAudit + "/callEventDetailsCount", {{"calculated", "9"}}),
                          marked(advised + "/totalAdvisedCharge", {{"calculated", "100"}}),
                          marked(advised + "/totalCommission", {{"calculated", "10"}}),
                          marked(kAudit + "/earliestCallTimeStamp/localTimeStamp",
                                 {{"calculated", "20240301080000"}}),
                          marked(kAudit + "/latestCallTimeStamp/localTimeStamp",
                                 {{"calculated", "20240301120000"}})}})
      .add({.label = "a total charge below 0 that differs",
            .change = {setText(kAudit + "/totalCharge", "-1")},
            .element = kAudit + "/totalCharge",
            .errors = {{"fe100", differs("Total Charge")}, {"fe20", "Total Charge is below 0."}}})
      .add({.label = "a charge refund total of 0 that matches",
            .change = {after(kAudit + "/totalCharge", num("totalChargeRefund", 0))},
            .element = kAudit + "/totalChargeRefund",
            .errors = {{"fe20", "Total Charge Refund is 0 or below."}},
            .marks = {{"calculated", "0"}}})
      .add({.label = "without its four totals",
            .change = {drop(kAudit + "/totalCharge"), drop(kAudit + "/totalTaxValue"),
                       drop(kAudit + "/totalDiscountValue"),
                       drop(kAudit + "/callEventDetailsCount")},
            .element = kAudit,
            .errors = {{"fe30", missing("Total Charge")},
                       {"fe31", missing("Total Tax Value")},
                       {"fe32", missing("Total Discount Value")},
                       {"fe33", missing("Call Event Details Count")}}})
      // Under -R the file's values stay its own and are judged; the
      // recalculation is added or marked for the encoder.
      .add({.label = "with -R a missing total charge is reported and added as recalculated",
            .change = {drop(kAudit + "/totalCharge")},
            .switches = {"-R"},
            .element = kAudit,
            .errors = {{"fe30", missing("Total Charge")}},
            .elsewhere = {marked(kAudit + "/totalCharge", {testkit::textIs("530")})}})
      .add({.label = "with -R a refund total recalculated as 0 is marked to be left out",
            .change = {before(kAudit + "/totalTaxValue", num("totalTaxRefund", 5))},
            .switches = {"-R"},
            .element = kAudit + "/totalTaxRefund",
            .errors = {{"fe100", differs("Total Tax Refund")}},
            .marks = {{"del", "Y"}, testkit::textIs("5")}})
      .add({.label = "without -R a refund total that differs",
            .change = {before(kAudit + "/totalTaxValue", num("totalTaxRefund", 5))},
            .element = kAudit + "/totalTaxRefund",
            .errors = {{"fe100", differs("Total Tax Refund")}},
            .marks = {absent("del"), {"calculated", "0"}}})
      .add({.label = "a CAMEL invocation fee counts in the total charge",
            .change = {after(kMoc + "/basicServiceUsedList",
                             camelService(num("camelServiceLevel", 1) + num("camelServiceKey", 5) +
                                          num("camelInvocationFee", 7)))},
            .element = kAudit + "/totalCharge",
            .errors = {{"fe100", differs("Total Charge")}},
            .marks = {{"calculated", "537"}},
            .elsewhere = {{kMoc + "/camelServiceUsed", {kCamelWarning}}}})
      .add({.label = "a CAMEL invocation fee below 0 counts too",
            .change = {after(
                kMoc + "/basicServiceUsedList",
                camelService(num("camelServiceKey", 5) + num("camelInvocationFee", -20)))},
            .element = kAudit + "/totalCharge",
            .errors = {{"fe100", differs("Total Charge")}},
            .marks = {{"calculated", "510"}},
            .elsewhere = {{kMoc + "/camelServiceUsed", {kCamelWarning}}}})
      .add({.label = "an advised charge total without its advised charge",
            .change = {drop(advised + "/totalAdvisedCharge")},
            .element = advised,
            .errors = {{"fe30", missing("Total Advised Charge")}}})
      // The added group's rule compares its text "NA" with the recalculation.
      .add({.label = "without the earliest call time stamp the recalculated one is added",
            .change = {drop(kAudit + "/earliestCallTimeStamp")},
            .element = kAudit + "/earliestCallTimeStamp",
            .errors = {{"wa100",
                        "Earliest Call Time Stamp differs from the one found in the call events."}},
            .elsewhere = {marked(kAudit + "/earliestCallTimeStamp/localTimeStamp",
                                 {{"calculated", "20240301080000"}, testkit::textIs("NA")})}})
      .add({.label = "without both call time stamps both are added, each at its place",
            .change = {drop(kAudit + "/earliestCallTimeStamp"),
                       drop(kAudit + "/latestCallTimeStamp")},
            .element = kAudit + "/earliestCallTimeStamp",
            .errors = {{"wa100",
                        "Earliest Call Time Stamp differs from the one found in the call events."}},
            .elsewhere = {latestDiffers()}})
      .add({.label = "an earliest call time stamp other than the events'",
            .change = {setText(kAudit + "/earliestCallTimeStamp/localTimeStamp",
                               hex("20240301070000"))},
            .element = kAudit + "/earliestCallTimeStamp",
            .errors = {
                {"wa100",
                 "Earliest Call Time Stamp differs from the one found in the call events."}}});
}

// ---- return batch and acknowledgement ------------------------------------------------------

void rapFiles(RuleTable& t) {
  // The header of the returned TAP file inside the fatal return. It comes from the same builder as
  // the batch header and is judged by the same rules, with the file name of the return file as
  // reference.
  const std::string fatalHeader = kReturns + "/fatalReturn/batchControlError/batchControlInfo";
  // The recalculated 3 is one for each return in the file; adding a stop return makes it 4. Blocks
  // in the fatal return are decoded before any event was counted, so they carry ced -1, and their
  // audit values are compared with 0: a total charge of 5 and a count of 1 fail, while tax and
  // discount of 0 pass. An emptied basic call information in the severe return leaves a duration
  // of 0, which the call's 60 chargeable units exceed. A wrong return count of 9 raises nothing
  // and only gets its recalculation beside it.
  t.subject("return batch")
      .add({.label = "the returns are counted and the totals recalculated",
            .file = "return",
            .element = kReturns,
            .marks = {{"cond", "M"}, {"repeat", "Y"}, {"count", "3"}},
            .elsewhere = {marked("returnBatch/rapAuditControlInfo/totalSevereReturnValue",
                                 {{"calculated", "100"}}),
                          marked("returnBatch/rapAuditControlInfo/returnDetailsCount",
                                 {{"calculated", "3"}, testkit::textIs("3")}),
                          marked(kReturns + "/severeReturn/fileSequenceNumber",
                                 {{"cond", ""}, testkit::textIs("00001")}),
                          marked(kReturns + "/missingReturn/startMissingSeqNumber",
                                 {{"cond", "M"}, testkit::textIs("00002")})}})
      .add({.label = "with -R a wrong return count stays beside its recalculation",
            .file = "return",
            .change = {setText("returnBatch/rapAuditControlInfo/returnDetailsCount", "9")},
            .switches = {"-R"},
            .element = "returnBatch/rapAuditControlInfo/returnDetailsCount",
            .marks = {{"calculated", "3"}, testkit::textIs("9")}})
      .add({.label = "a sender other than the file name's",
            .file = "return",
            .change = {setText("returnBatch/rapBatchControlInfoRap/sender", hex("CCCCC"))},
            .element = "returnBatch/rapBatchControlInfoRap/sender",
            .errors = {flag("fe100")}})
      .add({.label = "a fatal return's batch control is checked as a TAP one",
            .file = "return",
            .change = {setText(fatalHeader + "/sender", hex("CCCCC")),
                       drop(fatalHeader + "/recipient")},
            .element = fatalHeader + "/sender",
            .errors = {flag("fe100")},
            .elsewhere = {{fatalHeader, {flag("fe31")}}}})
      .add({.label = "a network error block before the severe returns has no call event",
            .file = "return",
            .change = {append(kReturns + "/fatalReturn",
                              el("networkInfoError", networkInfo() + errorDetail()))},
            .element = kReturns + "/fatalReturn/networkInfoError/networkInfo",
            .marks = {{"cond", "M"}, {"ced", "-1"}},
            .elsewhere = {marked(kReturns + "/fatalReturn/networkInfoError/errorDetail",
                                 {{"ced", "-1"}, {"cond", "M"}, {"repeat", "Y"}})}})
      // Before the severe returns no call event is counted, and a RAP file
      // compares the charge totals with 0.
      .add({.label = "a fatal return's audit block is judged against no call events",
            .file = "return",
            .change = {append(
                kReturns + "/fatalReturn",
                el("auditControlInfoError",
                   el("auditControlInfo", num("totalCharge", 5) + num("totalTaxValue", 0) +
                                              num("totalDiscountValue", 0) +
                                              num("callEventDetailsCount", 1)) +
                       errorDetail()))},
            .element = kReturns + "/fatalReturn/auditControlInfoError/auditControlInfo/totalCharge",
            .errors = {flag("fe100")},
            .marks = {absent("calculated")},
            .elsewhere = {{kReturns + "/fatalReturn/auditControlInfoError/auditControlInfo/"
                                      "callEventDetailsCount",
                           {flag("fe100")}}}})
      .add({.label = "a returned call event is checked as a TAP one",
            .file = "return",
            .change = {testkit::empty(kSevereCall + "/basicCallInformation")},
            .element = kSevereCall + "/basicCallInformation",
            .errors = {flag("se30"), flag("se31"), flag("se32")},
            .elsewhere = {{kSevereCall + "/basicServiceUsedList/BasicServiceUsed/"
                                         "chargeInformationList/ChargeInformation/chargeDetailList/"
                                         "ChargeDetail/chargeableUnits",
                           {flag("fe100")}}}})
      .add({.label = "a stop return's last sequence number is converted",
            .file = "return",
            .change = {before(kReturns + "/missingReturn",
                              el("stopReturn", text("lastSeqNumber", "00005")))},
            .element = kReturns + "/stopReturn/lastSeqNumber",
            .marks = {{"cond", "M"}, testkit::textIs("00005")},
            .elsewhere = {marked(kReturns, {{"count", "4"}})}});

  // One row is enough to show that the names of an acknowledgement are compared with the file
  // name; its recipient is also marked as mandatory.
  t.subject("acknowledgement")
      .add({.label = "a recipient other than the file name's",
            .file = "acknowledgement",
            .change = {setText("acknowledgement/recipient", hex("CCCCC"))},
            .element = "acknowledgement/recipient",
            .errors = {flag("fe100")},
            .marks = {{"cond", "M"}}});
}

// ---- call-event components -----------------------------------------------------------------

void components(RuleTable& t) {
  // The group that must hold one kind of subscriber or the other. Rows on the choice speak of this
  // element; rows on the items inside speak of the one below.
  const std::string subscriber = kMocCall + "/chargeableSubscriber";
  const std::string sim = subscriber + "/simChargeableSubscriber";
  const std::string location = kMoc + "/locationInformation";
  const std::string equipment = kMoc + "/equipmentIdentifier";
  // The choice gives two codes on the outer group, se30 for neither kind and se31 for both, and
  // the same se30 means a missing IMSI or MIN one level further down, so the element matters as
  // much as the code. In the dump 12 AB the last two half bytes are letters, not digits, which
  // raises se10. The MSISDN is checked in the same way as the IMSI although it is optional, as its
  // empty cond mark shows. A second kind that is added is still decoded and marked, even though it
  // is one too many.
  t.subject("chargeable subscriber")
      .add({.label = "a chargeable subscriber of neither kind",
            .action = Action::Validate,
            .edit = {testkit::empty(subscriber)},
            .element = subscriber,
            .errors = {{"se30", "Neither SIM nor MIN Chargeable Subscriber present."}}})
      .add({.label = "a chargeable subscriber of both kinds",
            .action = Action::Validate,
            .edit = {append(subscriber, el("minChargeableSubscriber", el("min", "12345")))},
            .element = subscriber,
            .errors = {{"se31", "Both SIM and MIN Chargeable Subscriber present."}},
            .elsewhere = {marked(subscriber + "/minChargeableSubscriber", {{"cond", "M"}})}})
      .add({.label = "an empty SIM subscriber",
            .change = {testkit::empty(sim)},
            .element = sim,
            .errors = {{"se30", missing("IMSI")}}})
      .add({.label = "an IMSI that is no string of digits",
            .change = {setText(sim + "/imsi", "12 AB")},
            .element = sim + "/imsi",
            .errors = {{"se10", "IMSI is not a string of digits."}}})
      .add({.label = "an MSISDN that is no string of digits",
            .change = {setText(sim + "/msisdn", "12 AB")},
            .element = sim + "/msisdn",
            .errors = {{"se10", "MSISDN is not a string of digits."}},
            .marks = {{"cond", ""}}})
      .add({.label = "a MIN subscriber without its MIN",
            .change = {replace(sim, el("minChargeableSubscriber", text("mdn", "4930123")))},
            .element = subscriber + "/minChargeableSubscriber",
            .errors = {{"se30", missing("MIN")}},
            .marks = {{"cond", "M"}, {"ced", "1"}}});

  // Unlike the header blocks, these groups do report their missing items when they have no child
  // at all. The home location is optional: it gets the event number but no cond mark, and its
  // missing items are warnings, while a missing network location or recording entity code is
  // severe. The called number 49 3A fails on its last half byte.
  t.subject("destination and location")
      .add({.label = "a called number that is no string of digits",
            .change = {setText(kMocCall + "/destination/calledNumber", "49 3A")},
            .element = kMocCall + "/destination/calledNumber",
            .errors = {{"se10", "Called Number is not a string of digits."}}})
      .add({.label = "an empty location information",
            .change = {testkit::empty(location)},
            .element = location,
            .errors = {{"se30", missing("Network Location")}}})
      .add({.label = "an empty network location",
            .change = {testkit::empty(location + "/networkLocation")},
            .element = location + "/networkLocation",
            .errors = {{"se30", missing("Recording Entity Code")}}})
      .add({.label = "an empty home location information",
            .change = {append(location, el("homeLocationInformation", ""))},
            .element = location + "/homeLocationInformation",
            .errors = {{"wa30", missing("Home BID")},
                       {"wa31", missing("Home Location Description")}},
            .marks = {absent("cond"), {"ced", "1"}}});

  // A choice again, but of lesser weight than the subscriber's: neither kind and both kinds are
  // warnings, wa30 and wa31. The content of the IMEI is still judged severely, with se10 for
  // anything but digits.
  t.subject("equipment identifier")
      .add({.label = "equipment of neither kind",
            .action = Action::Validate,
            .edit = {testkit::empty(equipment)},
            .element = equipment,
            .errors = {{"wa30", "Neither IMEI nor ESN present."}}})
      .add({.label = "equipment of both kinds",
            .action = Action::Validate,
            .edit = {append(equipment, el("esn", "123"))},
            .element = equipment,
            .errors = {{"wa31", "Both IMEI and ESN present."}}})
      .add({.label = "an IMEI that is no string of digits",
            .change = {setText(equipment + "/imei", "35 69 3A")},
            .element = equipment + "/imei",
            .errors = {{"se10", "IMEI is not a string of digits."}}});

  // The group that tells which service was used. Its optional items are appended after the service
  // code, which stays valid in those rows.
  const std::string service = kMocService + "/basicService";
  // To miss the service code the row puts a transparency indicator in its place, so the group is
  // not empty. A user rate without text is read as 0 and so falls outside 1 to 8, just like 9, and
  // both are only warnings. The bit rates are texts, but they are limited to 1 to 7 in the same
  // manner: 8 and 0 both fail. The count on the service code element is the number of codes in it.
  // Tele and bearer codes are checked against separate lists.
  t.subject("basic service")
      .add({.label = "without its service code",
            .change = {replace(service + "/serviceCode", num("transparencyIndicator", 0))},
            .element = service,
            .errors = {{"se30", missing("Service Code")}}})
      .add({.label = "a transparency indicator other than 0 or 1",
            .change = {append(service, num("transparencyIndicator", 2))},
            .element = service + "/transparencyIndicator",
            .errors = {{"se20", "Transparency Indicator is not 0 or 1."}}})
      .add({.label = "a fixed network user rate outside 1 to 8",
            .change = {append(service, num("fnur", 9))},
            .element = service + "/fnur",
            .errors = {{"wa20", "Fixed Network User Rate is outside 1 to 8."}}})
      .add({.label = "a fixed network user rate without text is checked as 0",
            .action = Action::Validate,
            .edit = {append(service, el("fnur", ""))},
            .element = service + "/fnur",
            .errors = {{"wa20", "Fixed Network User Rate is outside 1 to 8."}}})
      .add({.label = "a user protocol indicator outside 0 to 5",
            .change = {append(service, num("userProtocolIndicator", 6))},
            .element = service + "/userProtocolIndicator",
            .errors = {{"se20", "User Protocol Indicator is outside 0 to 5."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a guaranteed bit rate other than 1 to 7",
            .change = {append(service, text("guaranteedBitRate", "8"))},
            .element = service + "/guaranteedBitRate",
            .errors = {{"se20", "Guaranteed Bit Rate is not 1 to 7."}}})
      .add({.label = "a maximum bit rate other than 1 to 7",
            .change = {append(service, text("maximumBitRate", "0"))},
            .element = service + "/maximumBitRate",
            .errors = {{"se20", "Maximum Bit Rate is not 1 to 7."}}})
      .add({.label = "a service code counts its codes",
            .element = service + "/serviceCode",
            .marks = {{"cond", "M"}, {"ced", "1"}, {"count", "1"}}})
      .add({.label = "a tele service code outside its list",
            .change = {setText(service + "/serviceCode/teleServiceCode", hex("13"))},
            .element = service + "/serviceCode/teleServiceCode",
            .errors = {{"se20", "Tele Service Code is not a defined code."}}})
      .add({.label = "a bearer service code outside its list",
            .change = {replace(service + "/serviceCode/teleServiceCode",
                               text("bearerServiceCode", "99"))},
            .element = service + "/serviceCode/bearerServiceCode",
            .errors = {{"se20", "Bearer Service Code is not a defined code."}}});

  // The group in the MO call's charge. Where a row needs one in the MT call it has to add it,
  // since that charge has none.
  const std::string group = kMocCharge + "/callTypeGroup";
  // The list of allowed level 1 values applies to the MO call only: 3 raises se20 there and
  // nothing in the MT call. The MT row gives all three levels so that no missing item gets in the
  // way. Level 2 has two ranges, 0 to 5 and 10 to 15, and the tested 6 is the first value in the
  // gap between them.
  t.subject("call type group")
      .add({.label = "without any child",
            .change = {testkit::empty(group)},
            .element = group,
            .errors = {{"se30", missing("Call Type Level 1")},
                       {"se31", missing("Call Type Level 2")},
                       {"se32", missing("Call Type Level 3")}}})
      .add({.label = "a level 1 outside its list in a MO call",
            .change = {setText(group + "/callTypeLevel1", "3")},
            .element = group + "/callTypeLevel1",
            .errors = {{"se20", "Call Type Level 1 is not 1, 2, 10, 11, 12 or 100."}}})
      .add({.label = "a level 1 outside its list in a MT call is not checked",
            .change = {after(
                kMtcCharge + "/exchangeRateCode",
                el("callTypeGroup", num("callTypeLevel1", 3) + num("callTypeLevel2", 0) +
                                        num("callTypeLevel3", 0)))},
            .element = kMtcCharge + "/callTypeGroup/callTypeLevel1"})
      .add({.label = "a level 2 outside its list",
            .change = {setText(group + "/callTypeLevel2", "6")},
            .element = group + "/callTypeLevel2",
            .errors = {{"se20", "Call Type Level 2 is not 0 to 5 or 10 to 15."}}});
}

// ---- charge information --------------------------------------------------------------------

void charges(RuleTable& t) {
  // Changes that spoil a charge are made in the MT call, where they cost only its 50: the
  // recalculated total is then 480 against 530 and chargeTotalDiffers() goes with the row. A
  // charge of -5 is reported and not subtracted. Checks on units use the MO call, whose 60 units
  // equal its duration, so 61 is the first value to fail. Removing the discount code leaves the
  // discount total right, whereas emptying the tax information loses the 20 and upsets the tax
  // total as well.
  t.subject("charge information")
      .add({.label = "without its charged item",
            .change = {drop(kMtcCharge + "/chargedItem")},
            .element = kMtcCharge,
            .errors = {{"se30", missing("Charged Item")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a charged item outside its list",
            .change = {setText(kMtcCharge + "/chargedItem", hex("B"))},
            .element = kMtcCharge + "/chargedItem",
            .errors = {{"se20", "Charged Item is not A, C, D, E, F, L, V, W or X."}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "without its charge detail list",
            .change = {drop(kMtcCharge + "/chargeDetailList")},
            .element = kMtcCharge,
            .errors = {{"se33", missing("Charge Detail List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "an empty charge detail",
            .change = {testkit::empty(kMtcDetail)},
            .element = kMtcDetail,
            .errors = {{"wa32", missing("Charge Type")}, {"se39", missing("Charge")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a charge type outside its list",
            .change = {setText(kMtcDetail + "/chargeType", hex("05"))},
            .element = kMtcDetail + "/chargeType",
            .errors = {{"se20", "Charge Type is not 00, 01, 02, 03, 04, 21 or 50."}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a charge below 0 adds nothing",
            .change = {setText(kMtcDetail + "/charge", "-5")},
            .element = kMtcDetail + "/charge",
            .errors = {{"se20", "Charge is below 0."}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "chargeable units below 0",
            .change = {setText(kMocDetail + "/chargeableUnits", "-1")},
            .element = kMocDetail + "/chargeableUnits",
            .errors = {{"se20", "Chargeable Units is below 0."}}})
      .add({.label = "charged units below 0",
            .change = {setText(kMocDetail + "/chargedUnits", "-1")},
            .element = kMocDetail + "/chargedUnits",
            .errors = {{"se20", "Charged Units is below 0."}}})
      .add({.label = "chargeable units of item D above the duration",
            .change = {setText(kMocDetail + "/chargeableUnits", "61")},
            .element = kMocDetail + "/chargeableUnits",
            .errors = {{"fe100",
                        "Chargeable Units of a type 00 charge for item D exceed the "
                        "Total Call Event Duration."}}})
      .add({.label = "an empty tax information",
            .change = {testkit::empty(kMocTax)},
            .element = kMocTax,
            .errors = {{"se30", missing("Tax Code")}, {"se31", missing("Tax Value")}},
            .elsewhere = {totalDiffers("totalTaxValue", "Total Tax Value")}})
      .add({.label = "a discount information without its code",
            .change = {drop(kMocCharge + "/discountInformation/discountCode")},
            .element = kMocCharge + "/discountInformation",
            .errors = {{"se30", missing("Discount Code")}}})

      .add({.label = "a charge information list counts its members",
            .element = kMoc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList",
            .marks = {{"cond", "M"}, {"ced", "1"}, {"repeat", "Y"}, {"count", "1"}}});
}

// ---- basic service used, third party, GPRS destination and CAMEL --------------------------

void services(RuleTable& t) {
  // The group does not exist in the valid batch; each row below creates it with withCamel() first.
  const std::string camel = kMoc + "/camelServiceUsed";
  // Puts the group right after the list of services used. The rows differ only in the items they
  // pass, and the services before the group stay valid.
  const auto withCamel = [](const std::string& content) {
    return after(kMoc + "/basicServiceUsedList", camelService(content));
  };
  // An emptied service loses its charges too, so the total charge differs by the MT call's 50. The
  // HSCSD indicator is optional, but when it is there its only accepted value is 1.
  t.subject("basic service used")
      .add({.label = "an empty basic service used",
            .change = {testkit::empty(kMtcService)},
            .element = kMtcService,
            .errors = {{"se30", missing("Basic Service")},
                       {"se32", missing("Charge Information List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "an HSCSD indicator other than 1",
            .change = {append(kMocService, text("hSCSDIndicator", "2"))},
            .element = kMocService + "/hSCSDIndicator",
            .errors = {{"se20", "HSCSD Indicator is not 1."}}});

  // Neither group needs much to be tested: the third party is added with just the indicator, and
  // no missing item is reported for it. For the GPRS destination only the NI part of the access
  // point name is dropped, and the OI part stays.
  t.subject("third party and GPRS destination")
      .add({.label = "a third party's CLIR indicator other than 0 or 1",
            .change = {after(kMoc + "/basicServiceUsedList",
                             el("thirdPartyInformation", num("clirIndicator", 2)))},
            .element = kMoc + "/thirdPartyInformation/clirIndicator",
            .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}})
      .add({.label = "a GPRS destination without its access point name NI",
            .change = {drop(kGprsCall + "/gprsDestination/accessPointNameNI")},
            .element = kGprsCall + "/gprsDestination",
            .errors = {{"se30", missing("Access Point Name NI")}}});

  // The warning about the group itself is expected in every row except the one under -MV, and it
  // stands on the group while the error stands on the item. Level and default handling are severe,
  // a key below 0 is only a warning. The destination number accepts more than the other numbers:
  // 12 AB becomes the text 12AB without an error, as A to E are allowed, and F is what makes it
  // fail. The exchange rate code 150 fails twice, by its range and by the lookup.
  t.subject("CAMEL service used")
      .add({.label = "is always warned of",
            .change = {withCamel(num("camelServiceLevel", 1) + num("camelServiceKey", 5))},
            .element = camel,
            .errors = {kCamelWarning},
            .marks = {absent("cond"), {"ced", "1"}}})
      .add({.label = "under -MV is not warned of",
            .change = {withCamel(num("camelServiceKey", 5))},
            .switches = {"-MV"},
            .element = camel})
      .add({.label = "a service level outside 0 to 3",
            .change = {withCamel(num("camelServiceLevel", 4) + num("camelServiceKey", 5))},
            .element = camel + "/camelServiceLevel",
            .errors = {{"se20", "CAMEL Service Level is outside 0 to 3."}},
            .elsewhere = {{camel, {kCamelWarning}}}})
      .add({.label = "a service key below 0",
            .change = {withCamel(num("camelServiceKey", -1))},
            .element = camel + "/camelServiceKey",
            .errors = {{"wa20", "CAMEL Service Key is below 0."}},
            .elsewhere = {{camel, {kCamelWarning}}}})
      .add({.label = "a default call handling other than 0 or 1",
            .change = {withCamel(num("camelServiceKey", 5) + num("defaultCallHandling", 2))},
            .element = camel + "/defaultCallHandling",
            .errors = {{"se20", "Default Call Handling is not 0 or 1."}},
            .elsewhere = {{camel, {kCamelWarning}}}})
      .add({.label = "an exchange rate code outside 0 to 99 the list lacks",
            .change = {withCamel(num("camelServiceKey", 5) + num("exchangeRateCode", 150))},
            .element = camel + "/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."},
                       {"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}},
            .elsewhere = {{camel, {kCamelWarning}}}})
      .add({.label = "a destination number of digits and A to E",
            .change = {withCamel(
                num("camelServiceKey", 5) +
                el("threeGcamelDestination", el("camelDestinationNumber", "12 AB")))},
            .element = camel + "/threeGcamelDestination/camelDestinationNumber",
            .marks = {{"cond", "M"}, testkit::textIs("12AB")},
            .elsewhere = {{camel, {kCamelWarning}}}})
      .add({.label = "a destination number holding F",
            .change = {withCamel(
                num("camelServiceKey", 5) +
                el("threeGcamelDestination", el("camelDestinationNumber", "12 AB")))},
            .action = Action::Validate,
            .edit = {setText(camel + "/threeGcamelDestination/camelDestinationNumber", "12F")},
            .element = camel + "/threeGcamelDestination/camelDestinationNumber",
            .errors = {{"se10",
                        "CAMEL Destination Number is not a string of digits 0 to 9 and A "
                        "to E."}},
            .elsewhere = {{camel, {kCamelWarning}}}});
}

// ---- mobile originated and terminated calls ------------------------------------------------

void mobileCalls(RuleTable& t) {
  // The call is reduced to its equipment and not emptied, since an event without children would
  // not be decoded at all. It then takes its 100, the tax of 20 and the discount of 5 out of the
  // totals, and the earliest time with them. Moving the start by one second to 08:00:01 is enough
  // to differ from the audit's earliest time. A supplementary service code FF is severe here,
  // while an unknown one like 1F is a warning. An offset code of 100 fails both its range and the
  // lookup, 5 only the lookup.
  t.subject("mobile originated call")
      .add({.label = "holding only its equipment",
            .change = {replace(kMoc, el("mobileOriginatedCall",
                                        el("equipmentIdentifier", bcd("imei", "35693803564380"))))},
            .element = kMoc,
            .errors = {{"se30", missing("Basic Call Information")},
                       {"se31", missing("Location Information")},
                       {"se32", missing("Basic Service Used List")}},
            .elsewhere = {earliestDiffers(), chargeTotalDiffers(),
                          totalDiffers("totalTaxValue", "Total Tax Value"),
                          totalDiffers("totalDiscountValue", "Total Discount Value")}})
      .add({.label = "an empty basic call information",
            .change = {testkit::empty(kMocCall)},
            .element = kMocCall,
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Call Event Start Time Stamp")},
                       {"se32", missing("Total Call Event Duration")}},
            // The duration is then 0, which the charge's 60 chargeable units exceed.
            .elsewhere = {{kMocDetail + "/chargeableUnits",
                           {{"fe100",
                             "Chargeable Units of a type 00 charge for item D exceed the "
                             "Total Call Event Duration."}}}}})
      .add({.label = "a supplementary service code FF",
            .change = {after(kMoc + "/basicServiceUsedList", text("supplServiceCode", "FF"))},
            .element = kMoc + "/supplServiceCode",
            .errors = {{"se22", "Supplementary Service Code FF in a Mobile Originated Call."}},
            .marks = {{"cond", ""}}})
      .add({.label = "a supplementary service code outside its list",
            .change = {after(kMoc + "/basicServiceUsedList", text("supplServiceCode", "1F"))},
            .element = kMoc + "/supplServiceCode",
            .errors = {{"wa21", "Supplementary Service Code is not a defined code."}}})

      // The call's start, charging and charge detail times the order checks
      // compare keep the values they start from in each event: no order is judged.
      .add({.label = "the order of its time stamps is not judged",
            .change = {setText(kMocCall + "/callEventStartTimeStamp/localTimeStamp",
                               hex("20240301080001")),
                       setText(kMocService + "/chargingTimeStamp/localTimeStamp",
                               hex("20240301080200")),
                       setText(kMocDetail + "/chargeDetailTimeStamp/localTimeStamp",
                               hex("20240301080300"))},
            .element = kMocCall + "/callEventStartTimeStamp",
            .elsewhere = {earliestDiffers(),
                          marked(kMocService + "/chargingTimeStamp", {absent("se100")}),
                          marked(kMocDetail + "/chargeDetailTimeStamp",
                                 {absent("se100"), absent("se101")})}})
      .add({.label = "a start time stamp without its local time stamp",
            .change = {drop(kMocCall + "/callEventStartTimeStamp/localTimeStamp")},
            .element = kMocCall + "/callEventStartTimeStamp",
            .errors = {{"se31", missing("Local Time Stamp")}}})
      .add({.label = "a start time stamp without its UTC offset code",
            .change = {drop(kMocCall + "/callEventStartTimeStamp/utcTimeOffsetCode")},
            .element = kMocCall + "/callEventStartTimeStamp",
            .errors = {{"se30", missing("UTC Time Offset Code")}}})
      .add(
          {.label = "a UTC offset code the network list lacks",
           .change = {setText(kMocCall + "/callEventStartTimeStamp/utcTimeOffsetCode", "5")},
           .element = kMocCall + "/callEventStartTimeStamp/utcTimeOffsetCode",
           .errors = {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
           .marks = {{"cond", "M"}}})
      .add({.label = "a UTC offset code outside 0 to 99",
            .change = {setText(kMocCall + "/callEventStartTimeStamp/utcTimeOffsetCode", "100")},
            .element = kMocCall + "/callEventStartTimeStamp/utcTimeOffsetCode",
            .errors = {
                {"fe20", "UTC Time Offset Code is outside 0 to 99."},
                {"se100", "UTC Time Offset Code is not defined in the Network Information."}}});

  // Carries the calling number and the CLIR indicator, the two items in which the MT call's basic
  // information differs from the MO call's destination.
  const std::string originator = kMtcCall + "/callOriginator";
  // Its start at 09:00 is neither the earliest nor the latest time, so reducing this call upsets
  // the total charge alone. A duration of -1 is reported here, while the same value in a GPRS call
  // or a mobile session is not. A duration without text counts as present and is not judged. The
  // last row shows the limit of what the decoder knows: a supplementary service code belongs to
  // the MO call, so here it gets no mark and no check, although its value is not a defined code.
  t.subject("mobile terminated call")
      .add({.label = "holding only its equipment",
            .change = {replace(kMtc, el("mobileTerminatedCall",
                                        el("equipmentIdentifier", bcd("imei", "35693803564380"))))},
            .element = kMtc,
            .errors = {{"se30", missing("Basic Call Information")},
                       {"se31", missing("Location Information")},
                       {"se32", missing("Basic Service Used List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a duration below 0",
            .change = {setText(kMtcCall + "/totalCallEventDuration", "-1")},
            .element = kMtcCall + "/totalCallEventDuration",
            .errors = {{"se20", "Total Call Event Duration is below 0."}}})
      .add({.label = "an empty duration counts as present and is not checked",
            .action = Action::Validate,
            .edit = {setText(kMtcCall + "/totalCallEventDuration", "")},
            .element = kMtcCall,
            .elsewhere = {marked(kMtcCall + "/totalCallEventDuration", {{"cond", "M"}})}})
      .add({.label = "a SIM toolkit indicator other than 1",
            .change = {append(kMtcCall, text("simToolkitIndicator", "2"))},
            .element = kMtcCall + "/simToolkitIndicator",
            .errors = {{"wa20", "SIM Toolkit Indicator is not 1."}}})
      .add({.label = "a cause for termination outside its list",
            .change = {append(kMtcCall, num("causeForTerm", 6))},
            .element = kMtcCall + "/causeForTerm",
            .errors = {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}})
      .add({.label = "a calling number that is no string of digits",
            .change = {setText(originator + "/callingNumber", "49 3A")},
            .element = originator + "/callingNumber",
            .errors = {{"se10", "Calling Number is not a string of digits."}}})
      .add({.label = "a call originator's CLIR indicator other than 0 or 1",
            .change = {setText(originator + "/clirIndicator", "2")},
            .element = originator + "/clirIndicator",
            .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}})
      .add({.label = "a supplementary service code is not an item of it",
            .action = Action::Validate,
            .edit = {append(kMtc, el("supplServiceCode", "1F"))},
            .element = kMtc + "/supplServiceCode",
            .marks = {absent("cond")}});
}

// ---- supplementary service event and service centre usage ---------------------------------

void sseAndScu(RuleTable& t) {
  // Taking the service used away costs the event's 30, so the total becomes 500 against 530. Two
  // codes are judged together: action code 7 is within 0 to 7, and yet it raises se22 when the
  // service code is FF. The same unknown tele service code 13 that is severe in the basic service
  // of a call is only the warning wa21 in the list of basic service codes here; the list itself is
  // counted like other lists.
  t.subject("supplementary service event")
      .add({.label = "holding only its RAP file sequence number",
            .change = {replace(kSse,
                               el("supplServiceEvent", text("rapFileSequenceNumber", "00001")))},
            .element = kSse,
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se33", missing("Location Information")},
                       {"se36", missing("Supplementary Service Used")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "an empty supplementary service used",
            .change = {testkit::empty(kSseUsed)},
            .element = kSseUsed,
            .errors = {{"se30", missing("Supplementary Service Code")},
                       {"se31", missing("Supplementary Service Action Code")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a service code outside its list",
            .change = {setText(kSseUsed + "/supplServiceCode", hex("15"))},
            .element = kSseUsed + "/supplServiceCode",
            .errors = {{"se20", "Supplementary Service Code is not a defined code."}}})
      .add({.label = "an action code outside 0 to 7",
            .change = {setText(kSseUsed + "/supplServiceActionCode", "8")},
            .element = kSseUsed + "/supplServiceActionCode",
            .errors = {{"se20", "Supplementary Service Action Code is not 0 to 7."}}})
      .add(
          {.label = "action code 7 with service code FF",
           .change = {setText(kSseUsed + "/supplServiceCode", hex("FF")),
                      setText(kSseUsed + "/supplServiceActionCode", "7")},
           .element = kSseUsed + "/supplServiceActionCode",
           .errors = {{"se22",
                       "Supplementary Service Action Code 7 with Supplementary Service Code FF."}}})
      .add({.label = "a basic service code list's unknown code is a warning",
            .change = {append(kSseUsed, el("basicServiceCodeList", text("teleServiceCode", "13")))},
            .element = kSseUsed + "/basicServiceCodeList/teleServiceCode",
            .errors = {{"wa21", "Tele Service Code is not a defined code."}},
            .elsewhere = {
                marked(kSseUsed + "/basicServiceCodeList", {{"repeat", "Y"}, {"count", "1"}})}});

  // The subscriber here may be of the GSM or the MIN kind; the row for both kinds appends the MIN
  // one next to the GSM one.
  const std::string subscriber = kScuInfo + "/chargeableSubscriber";
  // Distinct from the SIM subscriber of the calls: in this one the MSISDN is marked mandatory as
  // well.
  const std::string gsm = subscriber + "/gsmChargeableSubscriber";
  // Dropping the charge costs the event's 20, a total of 510 against 530. The weight of a missing
  // part varies within one group: the time stamps as a whole are the warning wa37, but each
  // missing part inside them is severe. For the deposit time stamp a missing offset code is the
  // warning wa30. The GSM subscriber's MSISDN carries the mark M and still raises nothing when it
  // is dropped, so the mark alone does not tell whether an item is reported.
  t.subject("service centre usage")
      .add({.label = "holding only its basic information",
            .change = {drop(kScu + "/recEntityCode"), drop(kScu + "/chargeInformation"),
                       drop(kScu + "/scuChargeType"), drop(kScu + "/scuTimeStamps")},
            .element = kScu,
            .errors = {{"se34", missing("Recording Entity Code")},
                       {"se35", missing("Charge Information")},
                       {"se36", missing("SCU Charge Type")},
                       {"wa37", missing("SCU Time Stamps")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "an empty basic information",
            .change = {testkit::empty(kScuInfo)},
            .element = kScuInfo,
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Charged Party Status")},
                       {"se32", missing("Non Charged Number")}}})
      .add({.label = "a CLIR indicator other than 0 or 1",
            .change = {append(kScuInfo, num("clirIndicator", 2))},
            .element = kScuInfo + "/clirIndicator",
            .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}})
      .add({.label = "a chargeable subscriber of neither kind",
            .action = Action::Validate,
            .edit = {testkit::empty(subscriber)},
            .element = subscriber,
            .errors = {{"se30", "Neither GSM nor MIN Chargeable Subscriber present."}}})
      .add({.label = "a chargeable subscriber of both kinds",
            .action = Action::Validate,
            .edit = {append(subscriber, el("minChargeableSubscriber", el("min", "12345")))},
            .element = subscriber,
            .errors = {{"se31", "Both GSM and MIN Chargeable Subscriber present."}}})
      .add({.label = "a GSM subscriber without its IMSI",
            .change = {drop(gsm + "/imsi")},
            .element = gsm,
            .errors = {{"se30", missing("IMSI")}},
            .elsewhere = {marked(gsm + "/msisdn", {{"cond", "M"}})}})
      .add({.label = "a GSM subscriber without its MSISDN raises nothing",
            .change = {drop(gsm + "/msisdn")},
            .element = gsm})
      .add({.label = "an empty charge type",
            .change = {testkit::empty(kScu + "/scuChargeType")},
            .element = kScu + "/scuChargeType",
            .errors = {{"se30", missing("Message Status")},
                       {"se31", missing("Priority Code")},
                       {"se33", missing("Message Type")},
                       {"wa34", missing("Message Description Code")}}})
      .add({.label = "empty time stamps",
            .change = {testkit::empty(kScu + "/scuTimeStamps")},
            .element = kScu + "/scuTimeStamps",
            .errors = {{"se30", missing("Deposit Time Stamp")},
                       {"se31", missing("Completion Time Stamp")},
                       {"se32", missing("Charging Point")}}})
      .add({.label = "a deposit time stamp without its UTC offset code",
            .change = {drop(kScu + "/scuTimeStamps/depositTimeStamp/utcTimeOffsetCode")},
            .element = kScu + "/scuTimeStamps/depositTimeStamp",
            .errors = {{"wa30", missing("UTC Time Offset Code")}}});
}

// ---- GPRS call -----------------------------------------------------------------------------

void gprs(RuleTable& t) {
  // The list of recording entities where the GPRS call was served. Its members differ from the
  // list of the sessions only by the element around them.
  const std::string entities = kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity";
  // Sets the charged item and the units together, because the item decides which volume limits
  // them. The volumes stay at 1000 incoming and 2000 outgoing, so each row passes the limit plus
  // one: 3001 for X, 2001 for V and 1001 for W.
  const auto units = [](const char* item, long value) {
    return std::vector<testkit::Edit>{
        setText(kGprsUsed + "/chargeInformationList/ChargeInformation/chargedItem", hex(item)),
        setText(kGprsDetail + "/chargeableUnits", std::to_string(value))};
  };
  // This event gives the latest call time and 200 of the total, so rows that gut it upset both. A
  // recording entity list without members has its own error, se31, and a count of 0. The units
  // follow the volumes: with the incoming volume at -1 the unchanged 3000 units no longer fit. The
  // volumes are held against the first charge detail only: a second one with a single unit already
  // raises fe101. Its charge is 0 so that the total holds. The duration is not judged for values
  // below 0.
  t.subject("GPRS call")
      .add({.label = "holding only its equipment",
            .change = {replace(
                kGprs, el("gprsCall", el("equipmentIdentifier", bcd("imei", "35693803564380"))))},
            .element = kGprs,
            .errors = {{"se31", missing("GPRS Basic Call Information")},
                       {"se32", missing("GPRS Location Information")},
                       {"se34", missing("GPRS Service Used")}},
            .elsewhere = {latestDiffers(), chargeTotalDiffers()}})
      .add({.label = "an empty basic call information",
            .change = {testkit::empty(kGprsCall)},
            .element = kGprsCall,
            .errors = {{"se30", missing("GPRS Chargeable Subscriber")},
                       {"se32", missing("GPRS Destination")},
                       {"se33", missing("Call Event Start Time Stamp")},
                       {"se34", missing("Total Call Event Duration")},
                       {"se35", missing("Charging Id")}},
            .elsewhere = {latestDiffers()}})
      .add({.label = "an empty recording entity list",
            .change = {testkit::empty(entities)},
            .element = entities,
            .errors = {{"se31", "Recording Entity Code List holds no Recording Entity Code."}},
            .marks = {{"count", "0"}, {"ced", "5"}}})
      .add({.label = "a recording entity list of two",
            .change = {append(entities, num("RecEntityCode", 2))},
            .element = entities,
            .marks = {{"count", "2"}, {"cond", "M"}, {"repeat", "Y"}}})
      .add({.label = "an empty service used",
            .change = {testkit::empty(kGprsUsed)},
            .element = kGprsUsed,
            .errors = {{"se33", missing("Data Volume Incoming")},
                       {"se34", missing("Data Volume Outgoing")},
                       {"se32", missing("Charge Information List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a partial type indicator other than F, I or L",
            .change = {after(kGprsCall + "/totalCallEventDuration",
                             text("partialTypeIndicator", "X"))},
            .element = kGprsCall + "/partialTypeIndicator",
            .errors = {{"se20", "Partial Type Indicator is not F, I or L."}}})
      .add({.label = "a network initiated PDP context other than 1",
            .change = {before(kGprsCall + "/chargingId", num("networkInitPDPContext", 2))},
            .element = kGprsCall + "/networkInitPDPContext",
            .errors = {{"se20", "Network Initiated PDP Context is not 1."}}})
      .add({.label = "a charging id below 0",
            .change = {setText(kGprsCall + "/chargingId", "-1")},
            .element = kGprsCall + "/chargingId",
            .errors = {{"se20", "Charging Id is below 0."}}})
      .add({.label = "a duration below 0 is not checked",
            .change = {setText(kGprsCall + "/totalCallEventDuration", "-1")},
            .element = kGprsCall + "/totalCallEventDuration"})
      .add({.label = "a PDP context start time stamp without its UTC offset code",
            .change = {after(
                kGprsCall + "/totalCallEventDuration",
                el("pDPContextStartTimestamp", text("localTimeStamp", "20240301120000")))},
            .element = kGprsCall + "/pDPContextStartTimestamp",
            .errors = {{"wa30", missing("UTC Time Offset Code")}}})
      .add({.label = "a location information without its network location",
            .change = {testkit::empty(kGprs + "/gprsLocationInformation")},
            .element = kGprs + "/gprsLocationInformation",
            .errors = {{"se30", missing("GPRS Network Location")}}})
      .add({.label = "an incoming data volume below 0",
            .change = {setText(kGprsUsed + "/dataVolumeIncoming", "-1")},
            .element = kGprsUsed + "/dataVolumeIncoming",
            .errors = {{"se20", "Data Volume Incoming is below 0."}},
            .elsewhere = {{kGprsDetail + "/chargeableUnits",
                           {{"fe101",
                             "Chargeable Units of a type 00 charge for item X exceed both "
                             "data volumes."}}}}})
      .add({.label = "a second charge detail's chargeable units see no volumes",
            .change = {append(
                kGprsUsed + "/chargeInformationList/ChargeInformation/chargeDetailList",
                chargeDetail(0, num("chargeableUnits", 1)))},
            .element = kGprsDetail + "[2]/chargeableUnits",
            .errors =
                {{"fe101",
                  "Chargeable Units of a type 00 charge for item X exceed both data volumes."}}})
      .add({.label = "chargeable units of item X above both volumes",
            .change = units("X", 3001),
            .element = kGprsDetail + "/chargeableUnits",
            .errors =
                {{"fe101",
                  "Chargeable Units of a type 00 charge for item X exceed both data volumes."}}})
      .add({.label = "chargeable units of item V above the outgoing volume",
            .change = units("V", 2001),
            .element = kGprsDetail + "/chargeableUnits",
            .errors = {{"fe102",
                        "Chargeable Units of a type 00 charge for item V exceed the "
                        "outgoing data volume."}}})
      .add({.label = "chargeable units of item W above the incoming volume",
            .change = units("W", 1001),
            .element = kGprsDetail + "/chargeableUnits",
            .errors = {{"fe103",
                        "Chargeable Units of a type 00 charge for item W exceed the "
                        "incoming data volume."}}});
}

// ---- content transaction and party identification ----------------------------------------

void content(RuleTable& t) {
  // Holds the identifications of the charged party and, in one row, an added list of locations.
  const std::string parties = kContent + "/chargedPartyInformation";
  const std::string serving = kContent + "/servingPartiesInformation";
  const std::string advised = kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue";
  // Places the indicator before the charges it governs. The value is left open because the rows
  // try 0, 1 and 2, of which only 1 is accepted without an error.
  const auto refundIndicator = [](long value) {
    return before(kContentUsed + "/chargeInformationList", num("chargeRefundIndicator", value));
  };
  // What the audit block shows once the service's amounts have left the plain side: the total
  // charge falls by 40 to 490, and the advised 100 and commission 10 fall to 0. An emptied service
  // has the same effect, so that row uses this list too. The paths are cut at the length of kAudit
  // plus its slash, because totalDiffers() puts both in front again.
  const std::vector<Raised> refundSide = {
      chargeTotalDiffers(),
      totalDiffers(advised.substr(kAudit.size() + 1) + "/totalAdvisedCharge",
                   "Total Advised Charge"),
      totalDiffers(advised.substr(kAudit.size() + 1) + "/totalCommission", "Total Commission")};
  // Any indicator other than 1 is reported, but the side depends on whether it is 0: 0 counts on
  // the plain side and 2 on the refund side. In the row with two services the first is a refund
  // and the second repeats its 40, 100 and 10 without an indicator. The plain totals thus come out
  // as in the file and nothing differs; an indicator carried over to the second service would show
  // up at once. The short descriptions of 25 and 24 letters stand on either side of the limit.
  t.subject("content transaction")
      .add({.label = "without its serving parties",
            .change = {drop(serving)},
            .element = kContent,
            .errors = {{"se32", missing("Serving Parties Information")}}})
      .add({.label = "an empty charged party information",
            .change = {testkit::empty(parties)},
            .element = parties,
            .errors = {{"se30", missing("Charged Party Identification List")}}})
      .add({.label = "serving parties without the content provider name",
            .change = {drop(serving + "/contentProviderName")},
            .element = serving,
            .errors = {{"se30", missing("Content Provider Name")}}})
      .add({.label = "an empty content service used",
            .change = {testkit::empty(kContentUsed)},
            .element = kContentUsed,
            .errors = {{"se30", missing("Content Transaction Code")},
                       {"se31", missing("Content Transaction Type")},
                       {"wa32", missing("Transaction Short Description")},
                       {"se33", missing("Transaction Identifier")}},
            .elsewhere = refundSide})
      .add({.label = "a short description of 25 characters",
            .change = {setText(kContentUsed + "/transactionShortDescription",
                               hex("ABCDEFGHIJKLMNOPQRSTUVWXY"))},
            .element = kContentUsed + "/transactionShortDescription",
            .errors = {{"wa100", "Transaction Short Description is longer than 24 characters."}}})
      .add({.label = "a short description of 24 characters",
            .change = {setText(kContentUsed + "/transactionShortDescription",
                               hex("ABCDEFGHIJKLMNOPQRSTUVWX"))},
            .element = kContentUsed + "/transactionShortDescription",
            .marks = {{"cond", "M"}}})
      .add({.label = "a refund indicator 1 counts the service on the refund side",
            .change = {refundIndicator(1)},
            .element = kContentUsed + "/chargeRefundIndicator",
            .elsewhere = refundSide})
      .add({.label = "a refund indicator 0 is reported and counts on the other side",
            .change = {refundIndicator(0)},
            .element = kContentUsed + "/chargeRefundIndicator",
            .errors = {{"se20", "Charge Refund Indicator is not 1."}}})
      .add({.label = "a refund indicator 2 is reported and counts on the refund side",
            .change = {refundIndicator(2)},
            .element = kContentUsed + "/chargeRefundIndicator",
            .errors = {{"se20", "Charge Refund Indicator is not 1."}},
            .elsewhere = refundSide})
      .add({.label = "the next service used without a refund indicator counts on the other side",
            .change = {refundIndicator(1),
                       append(
                           kContent + "/contentServiceUsed",
                           el("ContentServiceUsed",
                              num("contentTransactionCode", 1) + num("contentTransactionType", 1) +
                                  text("transactionShortDescription", "Ringtone") +
                                  text("transactionIdentifier", "T2") +
                                  el("chargeInformationList", chargeInformation("C", 40)) +
                                  el("advisedChargeInformation",
                                     text("advisedChargeCurrency", "EUR") +
                                         num("advisedCharge", 100) + num("commission", 10))))},
            .element = kContentUsed + "[2]",
            .marks = {{"cond", "M"}}})
      .add({.label = "an incoming data volume below 0",
            .change = {before(kContentUsed + "/chargeInformationList",
                              num("dataVolumeIncoming", -1))},
            .element = kContentUsed + "/dataVolumeIncoming",
            .errors = {{"se20", "Data Volume Incoming is below 0."}}});

  // The list under test in most rows of this subject; the content transaction is event 6, which
  // explains the ced values below.
  const std::string ids = parties + "/chargedPartyIdList";
  // One list decoder handles all these groups, and the name of the list decides the codes. A
  // charged party needs type and identifier, se30 and se31, and its members are marked mandatory.
  // A charged party location has the same severe codes without being marked mandatory. A content
  // provider gets warnings instead, wa30 and wa31. When only the identifier is present, the type
  // alone is reported, so the two checks do not depend on each other.
  t.subject("party identification")
      .add({.label = "an empty charged party identification",
            .change = {testkit::empty(ids + "/ChargedPartyIdentification")},
            .element = ids + "/ChargedPartyIdentification",
            .errors = {{"se30", missing("Charged Party Id Type")},
                       {"se31", missing("Charged Party Identifier")}}})
      .add({.label = "a charged party identification with only its identifier",
            .change = {drop(ids + "/ChargedPartyIdentification/chargedPartyIdType")},
            .element = ids + "/ChargedPartyIdentification",
            .errors = {{"se30", missing("Charged Party Id Type")}}})
      .add({.label = "a charged party id list counts its members, each mandatory",
            .change = {append(ids, pair("ChargedPartyIdentification", "chargedPartyIdType", 2,
                                        "chargedPartyIdentifier", "4917012345678"))},
            .element = ids + "/ChargedPartyIdentification[2]",
            .marks = {{"ced", "6"}, {"cond", "M"}},
            .elsewhere = {marked(ids, {{"count", "2"}, {"repeat", "Y"}, {"cond", "M"}})}})
      .add({.label = "a charged party location is not mandatory and uses severe codes",
            .change = {append(parties,
                              el("chargedPartyLocationList", el("ChargedPartyLocation", "")))},
            .element = parties + "/chargedPartyLocationList/ChargedPartyLocation",
            .errors = {{"se30", missing("Location Id Type")},
                       {"se31", missing("Location Identifier")}},
            .marks = {{"ced", "6"}, absent("cond")}})
      .add({.label = "an empty content provider",
            .change = {testkit::empty(serving + "/contentProviderIdList/ContentProvider")},
            .element = serving + "/contentProviderIdList/ContentProvider",
            .errors = {{"wa30", missing("Content Provider Id Type")},
                       {"wa31", missing("Content Provider Identifier")}}});

  // The party that asks for the location. Its identification list is the only part whose absence
  // is reported.
  const std::string tracking = kLocation + "/trackingCustomerInformation";
  // The party that is located. The home identifications are not in the valid file, so the rows
  // append the list with a single member.
  const std::string tracked = kLocation + "/trackedCustomerInformation";
  // The same kind of group gets different codes under different parents: a tracking customer's
  // location raises warnings for the type and identifier that are severe for a charged party's
  // location. The home identification of the tracked customer is severe again, with se30 for the
  // type and se31 for the identifier. Emptying a whole information group reports its missing list
  // by name.
  t.subject("location service parties")
      .add({.label = "tracking customer information without its id list",
            .change = {testkit::empty(tracking)},
            .element = tracking,
            .errors = {{"se30", missing("Tracking Customer Identification List")}}})
      .add({.label = "a tracking customer location uses warnings",
            .change = {append(tracking,
                              el("trackingCustomerLocList", el("TrackingCustomerLocation", "")))},
            .element = tracking + "/trackingCustomerLocList/TrackingCustomerLocation",
            .errors = {{"wa30", missing("Location Id Type")},
                       {"wa31", missing("Location Identifier")}}})
      .add({.label = "an empty tracked customer home id",
            .change = {append(tracked,
                              el("trackedCustomerHomeIdList", el("TrackedCustomerHomeId", "")))},
            .element = tracked + "/trackedCustomerHomeIdList/TrackedCustomerHomeId",
            .errors = {{"se30", missing("Home Id Type")}, {"se31", missing("Home Identifier")}}})
      .add({.label = "a tracked customer home id with only its identifier",
            .change = {append(tracked,
                              el("trackedCustomerHomeIdList",
                                 el("TrackedCustomerHomeId", text("homeIdentifier", "H1"))))},
            .element = tracked + "/trackedCustomerHomeIdList/TrackedCustomerHomeId",
            .errors = {{"se30", missing("Home Id Type")}}})
      .add({.label = "LCS SP information without its identification list",
            .change = {testkit::empty(kLocation + "/lCSSPInformation")},
            .element = kLocation + "/lCSSPInformation",
            .errors = {{"se30", missing("LCS SP Identification List")}}});
}

// ---- location service ----------------------------------------------------------------------

void locationService(RuleTable& t) {
  // The requested quality, which a usage must have. Its request time stamp is the one item inside
  // it that is reported when missing.
  const std::string requested = kLocationUsage + "/lCSQosRequested";
  // Losing the usage costs the charge of 30, so the total is 500 against 530; losing only the
  // requested quality and the charging time costs nothing. Optional items of the requested quality
  // get no cond mark, and items of the delivered quality are left entirely alone, so a status is
  // neither judged nor marked. The request time stamp has no code of its own for a wrong length:
  // with 13 characters it appears in the error list, but with no code and no description.
  t.subject("location service")
      .add({.label = "holding only its recording entity code",
            .change = {replace(kLocation, el("locationService", num("recEntityCode", 1)))},
            .element = kLocation,
            .errors = {{"se31", missing("Location Service Usage")}},
            .elsewhere = {marked(kLocation + "/recEntityCode", {{"cond", "M"}}),
                          chargeTotalDiffers()}})
      .add({.label = "an empty usage",
            .change = {testkit::empty(kLocationUsage)},
            .element = kLocationUsage,
            .errors = {{"se30", missing("LCS QoS Requested")},
                       {"se31", missing("Charge Information List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a usage with only its charges",
            .change = {drop(requested), drop(kLocationUsage + "/chargingTimeStamp")},
            .element = kLocationUsage,
            .errors = {{"se30", missing("LCS QoS Requested")}}})
      .add({.label = "a requested quality with only its response time",
            .change = {replace(requested, el("lCSQosRequested", num("responseTimeCategory", 1)))},
            .element = requested,
            .errors = {{"se30", missing("LCS Request Timestamp")}},
            .elsewhere = {marked(requested + "/responseTimeCategory", {absent("cond")})}})
      .add({.label = "a delivered quality's items are left as they are",
            .change = {after(requested, el("lCSQosDelivered", num("lCSTransactionStatus", 0)))},
            .element = kLocationUsage + "/lCSQosDelivered/lCSTransactionStatus",
            .marks = {absent("cond")}})
      .add({.label = "a request time stamp of 13 characters is listed without a code",
            .change = {setText(requested + "/lCSRequestTimestamp/localTimeStamp",
                               hex("2024030109300"))},
            .element = requested + "/lCSRequestTimestamp/localTimeStamp",
            .errors = {{"", ""}}});
}

// ---- mobile session and messaging event ----------------------------------------------------

void sessionAndMessaging(RuleTable& t) {
  // The path of the single session charge. It is stricter than the charge information of the calls
  // and has a code for each of its four parts.
  const std::string sessionCharge = kSession + "/sessionChargeInfoList/SessionChargeInformation";
  // Reducing the event to its charged party costs its charge of 60, so the total becomes 470. The
  // exchange rate code must be there and must lie within 0 to 99, but 5, which the currency list
  // does not define, passes because no lookup is made here. A duration of -1 passes as well, as in
  // the GPRS call. The wording for the cause for termination writes "for" in small letters, unlike
  // that of the calls, and has to be kept as the error list shows it.
  t.subject("mobile session")
      .add({.label = "holding only its charged party",
            .change = {replace(kSession, el("mobileSession", chargedParty()))},
            .element = kSession,
            .errors = {{"se30", missing("Mobile Session Service")},
                       {"se32", missing("Event Reference")},
                       {"se33", missing("Recording Entity Code List")},
                       {"se34", missing("Service Start Timestamp")},
                       {"se35", missing("Total Call Event Duration")},
                       {"se36", missing("Session Charge Information List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a session charge without its exchange rate code",
            .change = {drop(sessionCharge + "/exchangeRateCode")},
            .element = sessionCharge,
            .errors = {{"se31", missing("Exchange Rate Code")}}})
      // Its code is looked up only under the charge informations and CAMEL.
      .add({.label = "a session charge's exchange rate code is not looked up",
            .change = {setText(sessionCharge + "/exchangeRateCode", "5")},
            .element = sessionCharge + "/exchangeRateCode",
            .marks = {absent("cond")},
            .elsewhere = {marked(sessionCharge + "/callTypeGroup", {{"cond", "M"}})}})
      .add({.label = "a session charge's exchange rate code outside 0 to 99",
            .change = {setText(sessionCharge + "/exchangeRateCode", "150")},
            .element = sessionCharge + "/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}}})
      .add({.label = "an empty session charge",
            .change = {testkit::empty(sessionCharge)},
            .element = sessionCharge,
            .errors = {{"se30", missing("Charged Item")},
                       {"se31", missing("Exchange Rate Code")},
                       {"se32", missing("Call Type Group")},
                       {"se33", missing("Charge Detail List")}},
            .elsewhere = {chargeTotalDiffers()}})
      .add({.label = "a duration below 0 is not checked",
            .change = {setText(kSession + "/totalCallEventDuration", "-1")},
            .element = kSession + "/totalCallEventDuration"})
      .add({.label = "a cause for termination outside its list",
            .change = {before(kSession + "/totalCallEventDuration", num("causeForTerm", 6))},
            .element = kSession + "/causeForTerm",
            .errors = {{"se20", "Cause for Termination is not 3, 4, 5, 20 or 21."}}})
      .add({.label = "an empty recording entity code list",
            .change = {testkit::empty(kSession + "/recEntityCodeList")},
            .element = kSession + "/recEntityCodeList",
            .errors = {{"se31", "No Recording Entity Code in the list."}},
            .marks = {{"count", "0"}}});

  // The same group as in the mobile session; its rows stand here once for both events.
  const std::string party = kMessaging + "/chargedParty";
  // The valid event has no such list, so each row that uses this path adds it in front of the
  // start time stamp.
  const std::string elements = kMessaging + "/networkElementList";
  // Two members with different types and identifiers, so that the count of 2 and the marks of the
  // second member can be checked in one row.
  const std::string twoElements =
      el("networkElementList", pair("NetworkElement", "elementType", 1, "elementId", "SMSC1") +
                                   pair("NetworkElement", "elementType", 2, "elementId", "MMSC1"));
  // No total is touched when this event is reduced, because its charge is not part of any. The
  // codes come in the order of raising, with se36 of the recording entity list between se32 and
  // se33. In a network element the meaning of the codes is turned round compared with the other
  // identification groups: se30 is the missing identifier and se31 the missing type. The charged
  // party's IMEI is marked mandatory if present, but no row misses it when absent. An exchange
  // rate code of 150 is neither marked nor judged here.
  t.subject("messaging event")
      .add({.label = "holding only its charged party",
            .change = {replace(kMessaging, el("messagingEvent", chargedParty()))},
            .element = kMessaging,
            .errors = {{"se30", missing("Messaging Event Service")},
                       {"se32", missing("Event Reference")},
                       {"se36", missing("Recording Entity Code List")},
                       {"se33", missing("Service Start Timestamp")},
                       {"se34", missing("Call Type Group")},
                       {"se35", missing("Charge")}}})
      .add({.label = "a charged party without its IMSI",
            .change = {drop(party + "/imsi")},
            .element = party,
            .errors = {{"se30", missing("IMSI")}}})
      .add({.label = "a charged party IMSI that is no string of digits",
            .change = {setText(party + "/imsi", "26 2A")},
            .element = party + "/imsi",
            .errors = {{"se10", "IMSI is not a string of digits."}}})
      .add({.label = "a charged party's IMEI is mandatory, its MSISDN not",
            .change = {append(party, bcd("imei", "35693803564380"))},
            .element = party + "/imei",
            .marks = {{"cond", "M"}},
            .elsewhere = {marked(party + "/msisdn", {{"cond", ""}})}})
      .add({.label = "a charge below 0",
            .change = {setText(kMessaging + "/charge", "-5")},
            .element = kMessaging + "/charge",
            .errors = {{"se20", "Charge is below 0."}}})
      .add({.label = "its exchange rate code is not checked",
            .change = {before(kMessaging + "/callTypeGroup", num("exchangeRateCode", 150))},
            .element = kMessaging + "/exchangeRateCode",
            .marks = {absent("cond")}})
      .add({.label = "a network element list counts its members, each mandatory",
            .change = {before(kMessaging + "/serviceStartTimestamp", twoElements)},
            .element = elements + "/NetworkElement[2]",
            .marks = {{"ced", "9"}, {"cond", "M"}},
            .elsewhere = {marked(elements, {{"count", "2"}, {"repeat", "Y"}})}})
      .add({.label = "a network element with only its identifier",
            .change = {before(
                kMessaging + "/serviceStartTimestamp",
                el("networkElementList", el("NetworkElement", text("elementId", "E1"))))},
            .element = elements + "/NetworkElement",
            .errors = {{"se31", missing("Element Type")}}})
      .add({.label = "a network element with only its type",
            .change = {before(
                kMessaging + "/serviceStartTimestamp",
                el("networkElementList", el("NetworkElement", num("elementType", 1))))},
            .element = elements + "/NetworkElement",
            .errors = {{"se30", missing("Element Id")}}});
}

// ---- value rules ---------------------------------------------------------------------------

void valueRules(RuleTable& t) {
  // The file creation stamp serves as the example for the offset rules, since its codes are
  // warnings and no audit value depends on it.
  const std::string offset = kBci + "/fileCreationTimeStamp/utcTimeOffset";
  // The form is checked first: one sign and four digits, five characters in all.
  const Error syntax{"wa12", "UTC Time Offset is not a sign followed by four digits."};
  // One code covers both the range and the minutes, so the number of times it appears is the only
  // way to tell whether one rule was broken or both.
  const Error value{"wa22",
                    "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, "
                    "15, 30 or 45."};
  // Adds one row to whatever subject was opened last, so it may only be called after t.subject().
  // The rows differ in the offset and the errors it must give, which can be none.
  const auto offsetRow = [&](const std::string& label, const std::string& text,
                             std::vector<Error> errors) {
    t.add({.label = label,
           .change = {setText(offset, hex(text))},
           .element = offset,
           .errors = std::move(errors)});
  };
  t.subject("UTC time offset");
  // 30 is one of the four accepted minute values and the hours are well within the range.
  offsetRow("+0530 passes", "+0530", {});
  // The hours are fine; only the 20 minutes break the rule.
  offsetRow("+0520 is reported once for its minutes", "+0520", {value});
  // The minutes are 00, so just the range up to +1300 is broken.
  offsetRow("+1400 is reported once for its range", "+1400", {value});
  // Breaks both rules at once, 14 hours and 10 minutes. The error list gets the same code twice,
  // while the element carries the flag a single time.
  offsetRow("+1410 is reported twice and flagged once", "+1410", {value, value});
  // Without a sign the value is not judged any further; otherwise a second code could follow from
  // digits read at the wrong place.
  offsetRow("0530 without a sign has the syntax code only", "0530", {syntax});
  // Has a sign but five digits. Here the value check does run after the failed form check, unlike
  // in the case without a sign, so both codes are expected in this order.
  offsetRow("+05300 has both codes", "+05300", {syntax, value});

  // The MT call's start is used because it lies between the audit's two limits: an error in it
  // shows in the audit block only if the wrong value itself becomes the earliest or latest time.
  const std::string local = kMtcCall + "/callEventStartTimeStamp/localTimeStamp";
  // A stamp of the wrong length gets this code alone; its content is not judged as a date.
  const Error length{"se10", "Local Time Stamp is not 14 characters long."};
  // For fourteen characters whose parts cannot be a date and time, such as month 13 or century 18.
  const Error date{"se20", "Local Time Stamp is not a valid date and time."};
  // A stamp that fails as a date still takes part in the search for the earliest and latest time.
  // 20241301090000 is later than 20240301120000 and becomes the latest; 18240301090000 becomes the
  // earliest. The one with 13 characters changes neither. The day is not checked against the
  // month: 31 February raises no date error, but 20240231090000 lies before 20240301080000 and so
  // upsets the earliest time.
  t.subject("local time stamp")
      .add({.label = "a month 13",
            .change = {setText(local, hex("20241301090000"))},
            .element = local,
            .errors = {date},
            .elsewhere = {latestDiffers()}})
      .add({.label = "13 characters",
            .change = {setText(local, hex("2024030109000"))},
            .element = local,
            .errors = {length}})
      .add({.label = "century 18",
            .change = {setText(local, hex("18240301090000"))},
            .element = local,
            .errors = {date},
            .elsewhere = {earliestDiffers()}})
      .add({.label = "31 February passes",
            .change = {setText(local, hex("20240231090000"))},
            .element = local,
            .elsewhere = {earliestDiffers()}});

  // The codes of an offset and a local time stamp by where the stamp stands.
  const std::string offsetValue =
      "UTC Time Offset is outside -1300 to +1300 or its minutes are not 00, 15, 30 or 45.";
  // Used where the sign is left out. The wording is the same at each place; only the code in front
  // of it changes.
  const std::string offsetSyntax = "UTC Time Offset is not a sign followed by four digits.";
  // One stamp, one wrong value and one error per row. The file is passed by name because the
  // notification has its own stamps and codes; the value is given as plain text and dumped here.
  const auto stampRow = [&](const std::string& label, const std::string& file,
                            const std::string& item, const std::string& text, Error error) {
    t.add({.label = label,
           .file = file,
           .change = {setText(item, hex(text))},
           .element = item,
           .errors = {std::move(error)}});
  };
  // The rule for a value is the same everywhere, and the place decides what it is called and how
  // much it weighs. The same offset +0520 is the warning wa23 at the cut-off time, the fatal fe24
  // at the available time and the warning wa25 at the earliest call time. The codes are therefore
  // fixed one place at a time.
  t.subject("codes of a time stamp by its place");
  stampRow("a transfer cut-off offset", "batch", kBci + "/transferCutOffTimeStamp/utcTimeOffset",
           "+0520", {"wa23", offsetValue});
  // The file available time is the one header stamp here whose faults are fatal; the same wrong
  // minutes are a warning at the cut-off time.
  stampRow("a file available offset", "batch", kBci + "/fileAvailableTimeStamp/utcTimeOffset",
           "+0520", {"fe24", offsetValue});
  // In the notification the missing sign is wa10, not the wa12 that the same fault has in a batch
  // header.
  stampRow("a notification's offset", "notification",
           kNotification + "/fileCreationTimeStamp/utcTimeOffset", "0530", {"wa10", offsetSyntax});
  stampRow("an earliest call offset", "batch", kAudit + "/earliestCallTimeStamp/utcTimeOffset",
           "+0520", {"wa25", offsetValue});
  // The form of the latest call offset has its own warning, wa16, so the two audit stamps can be
  // told apart from the header stamps.
  stampRow("a latest call offset", "batch", kAudit + "/latestCallTimeStamp/utcTimeOffset", "0530",
           {"wa16", offsetSyntax});
  // The code wa10 again, but for a local time of the wrong length. The same number thus means
  // different faults on different elements.
  stampRow("a file creation local time of 13 characters", "batch",
           kBci + "/fileCreationTimeStamp/localTimeStamp", "2024030200000",
           {"wa10", "Local Time Stamp is not 14 characters long."});
  // Month 13 at this place is fatal, where the same fault in a call event is the severe se20.
  stampRow("a file available local time of month 13", "batch",
           kBci + "/fileAvailableTimeStamp/localTimeStamp", "20241302000100",
           {"fe20", "Local Time Stamp is not a valid date and time."});
  // An order time belongs to a call event and so uses the severe code of the calls' stamps.
  stampRow("an order placed local time of 13 characters", "batch",
           kContent + "/contentTransactionBasicInfo/orderPlacedTimeStamp/localTimeStamp",
           "2024030108300", {"se10", "Local Time Stamp is not 14 characters long."});
  // This place has no code for a wrong length, so the entry in the error list stays without code
  // and description, as for the request time of a location service.
  stampRow("a mobile session's start of 13 characters, listed without a code", "batch",
           kSession + "/serviceStartTimestamp/localTimeStamp", "2024030110000", {"", ""});

  // Missing parts of a stamp are named on the stamp's group, not on the part. In a batch header
  // each part has its own entry, and a missing offset is wa35 at the creation time but wa36 at the
  // cut-off time. In a notification one code and one sentence cover either part of the cut-off
  // time. The earliest call time without its local time stamp gives two entries: the missing item
  // without a code, and the comparison with the events, which cannot hold any longer.
  t.subject("header time stamps")
      .add({.label = "a file creation time stamp without its UTC time offset",
            .change = {drop(kBci + "/fileCreationTimeStamp/utcTimeOffset")},
            .element = kBci + "/fileCreationTimeStamp",
            .errors = {{"wa35", missing("UTC Time Offset")}}})
      .add({.label = "a file creation time stamp without its local time stamp",
            .change = {drop(kBci + "/fileCreationTimeStamp/localTimeStamp")},
            .element = kBci + "/fileCreationTimeStamp",
            .errors = {{"wa30", missing("Local Time Stamp")}}})
      .add({.label = "a transfer cut-off time stamp without its UTC time offset",
            .change = {drop(kBci + "/transferCutOffTimeStamp/utcTimeOffset")},
            .element = kBci + "/transferCutOffTimeStamp",
            .errors = {{"wa36", missing("UTC Time Offset")}}})
      .add({.label = "a file available time stamp without its local time stamp",
            .change = {drop(kBci + "/fileAvailableTimeStamp/localTimeStamp")},
            .element = kBci + "/fileAvailableTimeStamp",
            .errors = {{"fe30", missing("Local Time Stamp")}}})
      .add({.label = "a notification's transfer cut-off time stamp without its local time stamp",
            .file = "notification",
            .change = {drop(kNotification + "/transferCutOffTimeStamp/localTimeStamp")},
            .element = kNotification + "/transferCutOffTimeStamp",
            .errors = {{"wa36",
                        "Local Time Stamp or UTC Time Offset of the Transfer Cut Off Time "
                        "Stamp missing."}}})
      // Its place gives no code for a missing local time stamp: listed without one.
      .add({.label = "an earliest call time stamp without its local time stamp",
            .change = {drop(kAudit + "/earliestCallTimeStamp/localTimeStamp")},
            .element = kAudit + "/earliestCallTimeStamp",
            .errors = {
                {"", ""},
                {"wa100",
                 "Earliest Call Time Stamp differs from the one found in the call events."}}});

  // The code depends on which stamp it is: a missing local time is se30 in the deposit time and
  // se31 in the completion time, the same numbers that the enclosing group uses for a missing
  // stamp. The request time has one sentence for both of its parts. An optional charging time is
  // uneven: without the local time it raises nothing, but without the offset code it raises se30.
  t.subject("call event time stamps")
      .add({.label = "a deposit time stamp without its local time stamp",
            .change = {drop(kScu + "/scuTimeStamps/depositTimeStamp/localTimeStamp")},
            .element = kScu + "/scuTimeStamps/depositTimeStamp",
            .errors = {{"se30", missing("Local Time Stamp")}}})
      .add({.label = "a completion time stamp without its local time stamp",
            .change = {drop(kScu + "/scuTimeStamps/completionTimeStamp/localTimeStamp")},
            .element = kScu + "/scuTimeStamps/completionTimeStamp",
            .errors = {{"se31", missing("Local Time Stamp")}}})
      .add(
          {.label = "a request time stamp without its local time stamp",
           .change = {drop(kLocationUsage + "/lCSQosRequested/lCSRequestTimestamp/localTimeStamp")},
           .element = kLocationUsage + "/lCSQosRequested/lCSRequestTimestamp",
           .errors = {{"se30",
                       "Mandatory item Local Time Stamp or UTC Time Offset Code missing "
                       "within group."}}})
      .add({.label = "an optional charging time stamp without its local time stamp",
            .change = {drop(kSseUsed + "/chargingTimeStamp/localTimeStamp")},
            .element = kSseUsed + "/chargingTimeStamp",
            .marks = {absent("cond")}})
      .add({.label = "an optional charging time stamp without its UTC offset code",
            .change = {drop(kSseUsed + "/chargingTimeStamp/utcTimeOffsetCode")},
            .element = kSseUsed + "/chargingTimeStamp",
            .errors = {{"se30", missing("UTC Time Offset Code")}}});
}

// The files are registered first, since the rows refer to them by these names. Each function then
// opens its subjects and adds its rows, so the order of the calls is the order of the table.
RuleTable build() {
  RuleTable t;
  // The names are part of the test: after two letters they hold sender, recipient and sequence
  // number, which the header checks compare with the content. Batch and notification share one
  // name, return batch and acknowledgement the other. A row that needs a different file name gives
  // it itself, as the one on sequence number 00000 does.
  t.file("batch", {"CDAAAAABBBBB00001", transferBatch()})
      .file("notification", {"CDAAAAABBBBB00001", notification()})
      .file("return", {"RCAAAAABBBBB00001", returnBatch()})
      .file("acknowledgement", {"RCAAAAABBBBB00001", acknowledgement()});
  conventions(t);
  // Called with the table, this is the function that adds rows; without an argument, as a few
  // lines above, the same name builds the file.
  transferBatch(t);
  headers(t);
  referenceBlocks(t);
  audit(t);
  rapFiles(t);
  components(t);
  charges(t);
  services(t);
  mobileCalls(t);
  sseAndScu(t);
  gprs(t);
  content(t);
  // Another name used twice: the version without an argument builds the location service event.
  locationService(t);
  sessionAndMessaging(t);
  // Comes last and works on values that stand in many places, mainly offsets and time stamps,
  // whose codes depend on where they stand.
  valueRules(t);
  return t;
}

}  // namespace

// Hands out one shared table that cannot be changed, so all users see the same rows in the same
// order and the reference stays valid until the program ends.
const RuleTable& tap312DecodingRules() {
  // Built at the first call and kept from then on. The paths and builders use constants of this
  // file, so that first call must come after they are constructed, not from the initialisation of
  // a global in another file.
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::test
