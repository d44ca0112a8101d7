// The rules of the 3.12 decoders, one row each: the smallest change of a
// small valid file, the element the rule speaks of and what the tool must
// write of it. The descriptions are those a user reads in the error list.
#include "codec/tap312/tests/decoding_rules.hpp"

#include "codec/testkit/xer.hpp"

namespace qv::codec::test {

using testkit::Action;
using testkit::bcd;
using testkit::drop;
using testkit::el;
using testkit::Error;
using testkit::num;
using testkit::replace;
using testkit::Rule;
using testkit::RuleTable;
using testkit::setText;
using testkit::text;

namespace {

// ---- the valid files ----------------------------------------------------------------------

std::string stamp(const std::string& name, const std::string& localTime) {
  return testkit::dateTime(name, localTime, 1);
}
std::string longStamp(const std::string& name, const std::string& localTime) {
  return testkit::dateTimeLong(name, localTime, "+0100");
}

std::string batchControlInfo() {
  return el("batchControlInfo", text("sender", "AAAAA") + text("recipient", "BBBBB") +
                                    text("fileSequenceNumber", "00001") +
                                    longStamp("fileCreationTimeStamp", "20240302000000") +
                                    longStamp("transferCutOffTimeStamp", "20240302000000") +
                                    longStamp("fileAvailableTimeStamp", "20240302000100") +
                                    num("specificationVersionNumber", 3) +
                                    num("releaseVersionNumber", 12));
}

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

std::string networkInfo() {
  return el("networkInfo",
            el("utcTimeOffsetInfo", el("UtcTimeOffsetInfo", num("utcTimeOffsetCode", 1) +
                                                                text("utcTimeOffset", "+0100"))) +
                el("recEntityInfo",
                   el("RecEntityInformation", num("recEntityCode", 1) + num("recEntityType", 1) +
                                                  text("recEntityId", "MSC1"))));
}

std::string messageDescriptionInfo() {
  return el("messageDescriptionInfo",
            el("MessageDescriptionInformation",
               num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
}

std::string simSubscriber() {
  return el("chargeableSubscriber",
            el("simChargeableSubscriber",
               bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678")));
}

std::string locationInformation() {
  return el("locationInformation",
            el("networkLocation", num("recEntityCode", 1) + num("locationArea", 100)));
}

std::string callTypeGroup() {
  return el("callTypeGroup",
            num("callTypeLevel1", 1) + num("callTypeLevel2", 0) + num("callTypeLevel3", 0));
}

std::string chargeDetail(long charge, const std::string& more = "") {
  return el("ChargeDetail", text("chargeType", "00") + num("charge", charge) + more);
}

// One charge information of charge type 00 of that charged item.
std::string chargeInformation(const char* item, long charge) {
  return el("ChargeInformation", text("chargedItem", item) + num("exchangeRateCode", 1) +
                                     el("chargeDetailList", chargeDetail(charge)));
}

std::string mobileOriginatedCall() {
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

std::string supplServiceEvent() {
  return el("supplServiceEvent",
            simSubscriber() + locationInformation() +
                el("supplServiceUsed",
                   text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                       stamp("chargingTimeStamp", "20240301100000") +
                       el("chargeInformation",
                          text("chargedItem", "E") + el("chargeDetailList", chargeDetail(30)))));
}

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

std::string pair(const char* group, const char* type, long typeValue, const char* id,
                 const std::string& idValue) {
  return el(group, num(type, typeValue) + text(id, idValue));
}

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

std::string chargedParty() {
  return el("chargedParty", bcd("imsi", "262011234567890") + bcd("msisdn", "4917012345678"));
}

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

// ---- rows -----------------------------------------------------------------------------------

std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

std::string differs(const std::string& item) {
  return item + " differs from the total of the call events.";
}

const std::string kBatch = "transferBatch";
const std::string kAudit = "transferBatch/auditControlInfo";
const std::string kEvents = "transferBatch/callEventDetails";
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kGprs = kEvents + "/gprsCall";
const std::string kBci = "transferBatch/batchControlInfo";
const std::string kNotification = "notification";

void headers(RuleTable& t) {
  t.subject("the valid files")
      .add({.label = "a valid batch raises nothing", .element = kBatch})
      .add({.label = "a valid notification raises nothing",
            .file = "notification",
            .element = kNotification});

  t.subject("batch control information")
      .add({.label = "without the sender",
            .change = {drop(kBci + "/sender")},
            .element = kBci,
            .errors = {{"fe30", missing("Sender")}}})
      .add({.label = "without any child raises none of its missing items",
            .change = {testkit::empty(kBci)},
            .element = kBci,
            .marks = {{"cond", "M"}}})
      .add({.label = "a sender other than the file name's",
            .change = {setText(kBci + "/sender", testkit::hex("CCCCC"))},
            .element = kBci + "/sender",
            .errors = {{"fe100", "Sender differs from the sender in the file name."}}});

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
            .marks = {{"cond", "M"}}});
}

void callEvents(RuleTable& t) {
  t.subject("transfer batch")
      .add({.label = "without call events",
            .change = {drop(kEvents)},
            .element = kBatch,
            .errors = {{"fe35", missing("Call Event Details")}},
            .elsewhere = {
                {kEvents, {}, {{"dummy", "Y"}}},
                {kAudit + "/earliestCallTimeStamp",
                 {{"wa100",
                   "Earliest Call Time Stamp differs from the one found in the call events."}}},
                {kAudit + "/latestCallTimeStamp",
                 {{"wa100",
                   "Latest Call Time Stamp differs from the one found in the call events."}}},
                {kAudit + "/totalCharge", {{"fe100", differs("Total Charge")}}},
                {kAudit + "/totalTaxValue", {{"fe100", differs("Total Tax Value")}}},
                {kAudit + "/totalDiscountValue", {{"fe100", differs("Total Discount Value")}}},
                {kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedCharge",
                 {{"fe100", differs("Total Advised Charge")}}},
                {kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalCommission",
                 {{"fe100", differs("Total Commission")}}},
                {kAudit + "/callEventDetailsCount",
                 {{"fe100", differs("Call Event Details Count")}}}}});

  t.subject("mobile originated call")
      .add({.label = "an empty basic call information",
            .change = {testkit::empty(kMoc + "/basicCallInformation")},
            .element = kMoc + "/basicCallInformation",
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Call Event Start Time Stamp")},
                       {"se32", missing("Total Call Event Duration")}},
            // The duration is then 0, which the charge's 60 chargeable units exceed.
            .elsewhere = {{kMoc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                                  "ChargeInformation/chargeDetailList/ChargeDetail/chargeableUnits",
                           {{"fe100",
                             "Chargeable Units of a type 00 charge for item D exceed the "
                             "Total Call Event Duration."}}}}})
      .add({.label = "a chargeable subscriber of neither kind",
            .action = Action::Validate,
            .edit = {testkit::empty(kMoc + "/basicCallInformation/chargeableSubscriber")},
            .element = kMoc + "/basicCallInformation/chargeableSubscriber",
            .errors = {{"se30", "Neither SIM nor MIN Chargeable Subscriber present."}}});

  t.subject("GPRS call")
      .add({.label = "holding only its equipment",
            .change = {replace(
                kGprs, el("gprsCall", el("equipmentIdentifier", bcd("imei", "35693803564380"))))},
            .element = kGprs,
            .errors = {{"se31", missing("GPRS Basic Call Information")},
                       {"se32", missing("GPRS Location Information")},
                       {"se34", missing("GPRS Service Used")}},
            .elsewhere = {
                {kAudit + "/latestCallTimeStamp",
                 {{"wa100",
                   "Latest Call Time Stamp differs from the one found in the call events."}}},
                {kAudit + "/totalCharge", {{"fe100", differs("Total Charge")}}}}});
}

RuleTable build() {
  RuleTable t;
  t.file("batch", {"CDAAAAABBBBB00001", transferBatch()})
      .file("notification", {"CDAAAAABBBBB00001", notification()});
  headers(t);
  callEvents(t);
  return t;
}

}  // namespace

const RuleTable& tap312DecodingRules() {
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::test
