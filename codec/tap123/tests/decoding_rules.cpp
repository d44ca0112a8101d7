// The rules the 3.01-3.03 decoders state, one row each, grouped by the
// blocks they judge: the smallest change of a small valid file, the element
// the rule speaks of and what qv123r14 must write of it. The descriptions
// are those a user reads in the error list (METAVAL's text for the code at
// the element).
//
// The valid batch is a file of release 3.02: its audit block states no call
// time stamps, which that release does not ask for, and totals of 0, which
// these releases leave unjudged, so that a change of an event raises nothing
// in the audit block. Files of releases 3.01 and 3.03 are the same batch
// with their release number and what it asks for; a 3.02 or 3.03 file is
// read with the module of its release, which holds this batch's items as
// the 3.01 module does.
#include "codec/testkit/decoding_rules.hpp"

#include <string>

#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

// The item's spelling goes into the expected text unchanged, so it must be written as the
// description has it. The rows of the offset definition pass "Utc Time Offset" and those of the
// time stamps "UTC Time Offset", and these give two different texts.
std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

// These strings are built in the order they stand in, each from ones above it, so a new path must
// follow the path it extends. The rows read them while table() runs, that is at the first call of
// releaseRules(); a call made during another file's static initialization could come before they
// exist.
const std::string kBatch = "transferBatch";
// The paths begin below the root element: transferBatch() wraps the batch in DataInterChange, and
// that name appears in no path.
const std::string kBci = kBatch + "/batchControlInfo";
const std::string kAccounting = kBatch + "/accountingInfo";
// A path without an index means the first element of its name. Rows that append a second
// definition address it with "[2]" behind such a path, so the first, valid definition stays in
// place and the codes the events quote remain defined.
const std::string kTaxRate = kAccounting + "/taxation/TaxRateDefinition";
const std::string kDiscount = kAccounting + "/discounting/DiscountDefinition";
const std::string kExchangeRate = kAccounting + "/currencyConversion/ExchangeRateDefinition";
const std::string kNetwork = kBatch + "/networkInfo";
const std::string kUtcOffset = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition";
const std::string kRecEntity = kNetwork + "/recEntityInfo/RecEntityDefinition";
// The list and its member differ only in the case of their first letter: calledNumAnalysis holds
// CalledNumAnalysis. The same holds of recEntity and RecEntityCode, where the decoder compares the
// member's name exactly.
const std::string kAnalysis = kNetwork + "/calledNumAnalysis/CalledNumAnalysis";
const std::string kVasDefinition = kBatch + "/vasInfo/VasDefinition";
const std::string kMessageDefinition =
    kBatch + "/messageDescriptionInfo/MessageDescriptionDefinition";
const std::string kAudit = kBatch + "/auditControlInfo";
// The one charge total of the valid batch, of charge type 00. Rows that append more totals leave
// this one first, so this path still finds it.
const std::string kChargeTotal = kAudit + "/totalChargeValueList/TotalChargeValue";
const std::string kEvents = kBatch + "/callEventDetails";
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kMocBasic = kMoc + "/basicCallInformation";
const std::string kMocStart = kMocBasic + "/callEventStartTimeStamp";
const std::string kMocService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
// In the MO, MT and GPRS calls the charge information is a member of a list, named with a capital.
// The value-added service and service centre events hold a single chargeInformation directly, so
// paths into those events have no list step.
const std::string kMocCharge = kMocService + "/chargeInformationList/ChargeInformation";
const std::string kMocDetail = kMocCharge + "/chargeDetailList/ChargeDetail";
const std::string kMtc = kEvents + "/mobileTerminatedCall";
const std::string kMtcBasic = kMtc + "/basicCallInformation";
// This event holds its service directly as supplServiceUsed, whereas an MO call holds a
// supplServiceUsedList with SupplServiceUsed members. The rows on supplementary services use both
// places.
const std::string kSse = kEvents + "/supplServiceEvent";
const std::string kScu = kEvents + "/serviceCentreUsage";
const std::string kVas = kEvents + "/valueAddedService";
const std::string kGprs = kEvents + "/gprsCall";
// A GPRS call has its own names for the basic information, the location and the service used, so
// the MO call's paths cannot be reused by changing the event name alone.
const std::string kGprsBasic = kGprs + "/gprsBasicCallInformation";
const std::string kGprsService = kGprs + "/gprsServiceUsed";
const std::string kGprsUsage = kGprsService + "/gprsServiceUsageList/GprsServiceUsage";
// A notification stands where a batch would, directly below the root, and has its header items as
// direct children with no control block between.
const std::string kNotification = "notification";
const std::string kReturnBatch = "returnBatch";
// The return file's own control block. It is not the batchControlInfo quoted inside the fatal
// return, which rows reach through kReturns.
const std::string kRapControl = kReturnBatch + "/rapBatchControlInfoRap";
const std::string kReturns = kReturnBatch + "/returnDetails";
const std::string kAck = "acknowledgement";

// ---- the valid files ----------------------------------------------------------------------

// The header of a file from DEUD1 to FRAF1, sequence number 00001, release 2.
std::string batchControlInfo(const std::string& sender = "DEUD1",
                             const std::string& recipient = "FRAF1") {
  // Sender, recipient and sequence number must agree with the name the file is registered under in
  // files(), or every row on this file would carry fe100. The return file therefore passes the two
  // parties the other way round. Release number 2 makes the decoder read the batch with the 3.02
  // module; the 3.01 and 3.03 variants rewrite just this number and what release 3.01 asks for in
  // the audit block.
  return el("batchControlInfo",
            text("sender", sender) + text("recipient", recipient) +
                text("fileSequenceNumber", "00001") +
                dateTimeLong("fileCreationTimeStamp", "20020705010000", "+0200") +
                dateTimeLong("transferCutOffTimeStamp", "20020705000000", "+0200") +
                dateTimeLong("fileAvailableTimeStamp", "20020705010000", "+0200") +
                num("specificationVersionNumber", 3) + num("releaseVersionNumber", 2));
}

// A tax, a discount and an exchange rate, of code 1 each.
std::string accountingInfo() {
  // The events quote these codes: exchangeRateCode 1 and taxCode 1 in chargeInformation(),
  // discountCode 1 in the MO call. A definition given another code would leave the events' codes
  // undefined and raise se101, se100 or se102 in rows that test something else.
  return el(
      "accountingInfo",
      el("taxation", el("TaxRateDefinition",
                        num("taxCode", 1) + text("taxType", "01") + text("taxRate", "1600"))) +
          el("discounting",
             el("DiscountDefinition",
                num("discountCode", 1) + el("discountApplied", num("fixedDiscountValue", 5)))) +
          text("localCurrency", "EUR") + text("tapCurrency", "SDR") +
          el("currencyConversion", el("ExchangeRateDefinition",
                                      num("exchangeRateCode", 1) + num("numberOfDecimalPlaces", 5) +
                                          num("exchangeRate", 112345))) +
          num("tapDecimalPlaces", 3));
}

// The UTC offset of code 0, one recording entity and one called number analysis.
std::string networkInfo() {
  // Offset code 0 is the code the events' stamps carry, as the last argument of dateTime(), and
  // its +0200 is the offset the 3.01 audit stamps state. Recording entity code 1 is the one the
  // locations and the service centre event name.
  return el(
      "networkInfo",
      el("utcTimeOffsetInfo", el("UtcTimeOffsetDefinition",
                                 num("utcTimeOffsetCode", 0) + text("utcTimeOffset", "+0200"))) +
          el("recEntityInfo",
             el("RecEntityDefinition", num("recEntityCode", 1) + num("recEntityType", 1) +
                                           el("recEntityId", text("mscId", "4917201234")))) +
          num("networkType", 1) +
          el("calledNumAnalysis",
             el("CalledNumAnalysis", num("calledNumAnalysisCode", 1) +
                                         el("countryCodeTable", text("CountryCode", "49")) +
                                         el("iacTable", text("Iac", "00")))));
}

std::string vasInfo() {
  // Code 1 is quoted by valueAddedService(). All three items are given because the definition's
  // table marks each as mandatory, with fe30, fe31 and fe32.
  return el("vasInfo", el("VasDefinition", num("vasCode", 1) + text("vasShortDesc", "VAS1") +
                                               text("vasDesc", "value added")));
}

std::string messageDescriptionInfo() {
  // The service centre event quotes this code as its messageDescriptionCode.
  return el("messageDescriptionInfo",
            el("MessageDescriptionDefinition",
               num("messageDescriptionCode", 1) + text("messageDescription", "a message")));
}

// A charge information of one charge detail of type 00 at the stamp, and a tax of code 1.
std::string chargeInformation(const std::string& item, long charge, long tax,
                              const std::string& stamp) {
  // Returns the items without an element around them, so the caller picks the wrapper:
  // ChargeInformation as a list member, chargeInformation for an event that holds one directly.
  // The MO call also appends its discount before wrapping. Callers pass the event's own start or
  // charging stamp as `stamp`, so start, charging stamp and charge detail are equal and no rule on
  // their order is touched.
  return text("chargedItem", item) + num("exchangeRateCode", 1) + text("callType", "1") +
         el("chargeDetailList",
            el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                   num("chargeableUnits", 60) + num("chargedUnits", 60) +
                                   dateTime("chargeDetailTimeStamp", stamp, 0) +
                                   text("dayCategory", "I") + text("timeBand", "P"))) +
         el("taxInformation", el("TaxInformation", num("taxCode", 1) + num("taxValue", tax)));
}

std::string simSubscriber(const std::string& imsi) {
  // The subscriber of the MO, MT and supplementary service events, and of the returned calls. The
  // value-added and service centre events write an IMSI without an MSISDN, and the GPRS call holds
  // its IMSI with no SIM group around it.
  return el("chargeableSubscriber",
            el("simChargeableSubscriber", bcd("imsi", imsi) + bcd("msisdn", "491710000000")));
}

std::string networkLocation() {
  // No call reference is given. The 3.01 module reads one as a number and the 3.02 and 3.03 module
  // as octets, so a row that adds one has to suit the release of its file.
  return el("locationInformation",
            el("networkLocation",
               num("recEntityCode", 1) + num("locationArea", 1000) + num("cellId", 20000)));
}

std::string equipment() {
  // imeiOrEsn takes one of two alternatives. The equipment rows in parties() add the other one or
  // remove both.
  return el("equipmentInformation", el("imeiOrEsn", bcd("imei", "35000000000000")));
}

// A call of 60 seconds from the home subscriber at 10:00: one tele service
// charged 100 of type 00, tax 19, discount 5.
std::string mobileOriginatedCall() {
  // One stamp serves as start, charging stamp and charge detail. With 60 seconds the call ends at
  // 10:01:00, the limit the charging stamp rows work with: 10:01:00 passes and 10:01:01 gives
  // se100.
  const std::string at = "20020701100000";
  // This is the one event with a discount, so its 5 is the batch's whole discount total. Its four
  // blocks are numbered from 0, which puts the list of basic services at 3, the middle number of
  // kMocServicePositions.
  return el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         simSubscriber("262010000000001") + el("destination", bcd("calledNumber", "493000000000")) +
             dateTime("callEventStartTimeStamp", at, 0) + num("totalCallEventDuration", 60)) +
          networkLocation() + equipment() +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    dateTime("chargingTimeStamp", at, 0) +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          chargeInformation("D", 100, 19, at) +
                              el("discountInformation",
                                 num("discountCode", 1) + num("discount", 5)))))));
}

// A call of 8 seconds to the subscriber at 10:01, with its originator.
std::string mobileTerminatedCall() {
  // The start is one minute after the MO call's and the end 8 seconds later, at 10:01:08. Being
  // the second event, it has index 1 in the positions its rows expect.
  const std::string at = "20020701100100";
  return el(
      "mobileTerminatedCall",
      el("basicCallInformation",
         simSubscriber("262010000000002") +
             el("callOriginator", bcd("callingNumber", "498900002648") + num("clirIndicator", 0)) +
             dateTime("callEventStartTimeStamp", at, 0) + num("totalCallEventDuration", 8)) +
          networkLocation() + equipment() +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    dateTime("chargingTimeStamp", at, 0) +
                    el("chargeInformationList",
                       el("ChargeInformation", chargeInformation("D", 108, 27, at))))));
}

// A supplementary service 21 activated at 10:02.
std::string supplServiceEvent() {
  // This event carries no charge, tax or discount. It adds 1 to the count of call events and
  // nothing to the other totals, and it has no start that its charging stamp could be compared
  // with.
  return el(
      "supplServiceEvent",
      simSubscriber("262010000000003") + networkLocation() + equipment() +
          el("supplServiceUsed", text("supplServiceCode", "21") + num("supplServiceActionCode", 1) +
                                     dateTime("chargingTimeStamp", "20020701100200", 0)));
}

// A value-added service of code 1 at 10:03, charged 113.
std::string valueAddedService() {
  // The charge information here is a direct child in lower case. Its charge of 113 and tax of 32
  // count in the batch totals all the same.
  const std::string at = "20020701100300";
  return el(
      "valueAddedService",
      el("chargeableSubscriber", el("simChargeableSubscriber", bcd("imsi", "262010000000004"))) +
          el("valueAddedServiceUsed",
             num("vasCode", 1) + dateTime("chargingTimeStamp", at, 0) +
                 el("chargeInformation", chargeInformation("E", 113, 32, at))));
}

// A short message through the service centre at 10:04, charged 114.
std::string serviceCentreUsage() {
  // The same stamp is used for the deposit, the completion and the charge detail. The charge of
  // 114 and tax of 33 enter the batch totals.
  const std::string at = "20020701100400";
  return el(
      "serviceCentreUsage",
      el("basicInformation",
         el("chargeableSubscriber", el("simChargeableSubscriber", bcd("imsi", "262010000000005"))) +
             num("chargedPartyStatus", 0) +
             el("nonChargedParty", bcd("nonChargedNumber", "4912340014"))) +
          num("recEntityCode", 1) + el("chargeInformation", chargeInformation("E", 114, 33, at)) +
          el("scuChargeType", num("messageStatus", 0) + num("priorityCode", 0) +
                                  num("messageType", 0) + num("messageDescriptionCode", 1)) +
          el("scuTimeStamps", dateTime("depositTimeStamp", at, 0) +
                                  dateTime("completionTimeStamp", at, 0) +
                                  text("chargingPoint", "D")));
}

std::string qos(const std::string& name) {
  // One shape serves for both qosRequested and qosUsed: these releases hold the five items
  // directly below either name, with no choice between.
  return el(name, num("delay", 1) + num("meanThroughput", 1) + num("peakThroughput", 1) +
                      num("precedence", 1) + num("reliability", 1));
}

// A data session of 15 seconds at 10:05, charged 115.
std::string gprsCall() {
  // The last event in time: 10:05:00 is the latest call time stamp that the 3.01 audit block
  // states and that -R fills in. An event with a later stamp would change both.
  const std::string at = "20020701100500";
  // The subscriber holds IMSI, MSISDN and PDP items directly, which is the form
  // decodeGprsSubscriber123 reads. The member RecEntityCode needs its capital, since
  // decodeRecEntityCodeList marks members of exactly that name.
  return el("gprsCall",
            num("typeOfControllingNode", 1) +
                el("gprsBasicCallInformation",
                   el("chargeableSubscriber",
                      bcd("imsi", "262010000000006") + bcd("msisdn", "491711570935") +
                          num("pdpType", 1) + text("pdpAddress", "10.1.15.7")) +
                       el("gprsDestination", text("accessPointName", "internet")) +
                       dateTime("callEventStartTimeStamp", at, 0) +
                       num("totalCallEventDuration", 15) + num("chargingId", 1)) +
                el("gprsLocationInformation",
                   el("gprsNetworkLocation", el("recEntity", num("RecEntityCode", 1)) +
                                                 num("locationArea", 1001) + num("cellId", 15))) +
                equipment() +
                el("gprsServiceUsed",
                   el("gprsServiceUsageList",
                      el("GprsServiceUsage", qos("qosRequested") + qos("qosUsed") +
                                                 num("dataVolumeIncoming", 1015) +
                                                 num("dataVolumeOutgoing", 515))) +
                       dateTime("chargingTimeStamp", at, 0) +
                       el("chargeInformationList",
                          el("ChargeInformation", chargeInformation("X", 115, 34, at)))));
}

// Totals of 0 (not judged): the recalculated ones are a charge of 550 of
// type 00, tax 145, discount 5 and 6 call events.
std::string auditControlInfo() {
  // The recalculated charge is 100 + 108 + 113 + 114 + 115 = 550 and the tax 19 + 27 + 32 + 33 +
  // 34 = 145, from the MO, MT, value-added, service centre and GPRS events. A change to an event's
  // charge or tax, or a new event, moves these figures and the rows that quote them.
  return el("auditControlInfo",
            el("totalChargeValueList",
               el("TotalChargeValue", text("chargeType", "00") + num("totalCharge", 0))) +
                num("totalTaxValue", 0) + num("totalDiscountValue", 0) +
                num("callEventDetailsCount", 0));
}

// A batch of one event of each kind.
std::string transferBatch() {
  // The order of the events is their index in the expected positions: MO call 0, MT call 1,
  // supplementary service 2, value-added service 3, service centre 4, GPRS call 5. Inserting an
  // event anywhere but at the end would shift the positions of the ones behind it.
  return el("DataInterChange",
            el("transferBatch",
               batchControlInfo() + accountingInfo() + networkInfo() + vasInfo() +
                   messageDescriptionInfo() +
                   el("callEventDetails", mobileOriginatedCall() + mobileTerminatedCall() +
                                              supplServiceEvent() + valueAddedService() +
                                              serviceCentreUsage() + gprsCall()) +
                   auditControlInfo()));
}

// A notification from DEUD1 to FRAF1 of release 2: a file without call events.
std::string notificationFile() {
  // The available stamp stands before the cut-off stamp here, the reverse of batchControlInfo().
  // The two headers also give different codes for the same missing item, which is why headers()
  // tests them one after the other.
  return el("DataInterChange",
            el("notification",
               text("sender", "DEUD1") + text("recipient", "FRAF1") +
                   text("fileSequenceNumber", "00001") +
                   dateTimeLong("fileCreationTimeStamp", "20020705010000", "+0200") +
                   dateTimeLong("fileAvailableTimeStamp", "20020705010000", "+0200") +
                   dateTimeLong("transferCutOffTimeStamp", "20020705000000", "+0200") +
                   num("specificationVersionNumber", 3) + num("releaseVersionNumber", 2)));
}

std::string rapStamp(const std::string& name) {
  // The RAP stamps share one local time and an offset of +0100, unlike the +0200 of the batch, so
  // the two kinds are easy to tell apart in a failing row.
  return dateTimeLong(name, "20020706010000", "+0100");
}

// The acknowledgement of a return file from FRAF1 to DEUD1.
std::string acknowledgementFile() {
  // FRAF1 is the sender here, as in the return file. Both files are registered under the same
  // name, which states the parties in this order.
  return el("RapDataInterChange",
            el("acknowledgement", text("sender", "FRAF1") + text("recipient", "DEUD1") +
                                      text("rapFileSequenceNumber", "00001") +
                                      rapStamp("ackFileCreationTimeStamp") +
                                      rapStamp("ackFileAvailableTimeStamp")));
}

std::string errorDetail() { return el("errorDetail", el("ErrorDetail", num("errorCode", 30))); }

// A returned MO call charged `charge`.
std::string returnedCall(long charge) {
  // The call names no exchange rate and no tax code, for a return file holds no accounting info
  // that could define them. Its charge is the value that counts towards the severe returns' total.
  const std::string at = "20020701100000";
  return el(
      "mobileOriginatedCall",
      el("basicCallInformation", simSubscriber("262010000000001") +
                                     dateTime("callEventStartTimeStamp", at, 0) +
                                     num("totalCallEventDuration", 60)) +
          networkLocation() +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          text("chargedItem", "D") +
                              el("chargeDetailList",
                                 el("ChargeDetail",
                                    text("chargeType", "00") + num("charge", charge) +
                                        text("dayCategory", "I") + text("timeBand", "P"))))))));
}

// A return batch from FRAF1 to DEUD1: a missing return, a fatal return
// quoting a batch control info (judged, as the whole return file is,
// against the return file's name), and two severe returns of MO calls
// charged 100 and 50.
std::string returnFile() {
  // The audit values follow from the returns above them: 100 + 50 = 150 for the two severe
  // returns, and 4 details for one missing, one fatal and two severe returns. The quoted batch
  // control info names FRAF1 first because it too is compared with this file's name, where a
  // quoted original header would name DEUD1 first.
  return el(
      "RapDataInterChange",
      el("returnBatch",
         el("rapBatchControlInfoRap",
            text("sender", "FRAF1") + text("recipient", "DEUD1") +
                text("rapFileSequenceNumber", "00001") + rapStamp("rapFileCreationTimeStamp") +
                rapStamp("rapFileAvailableTimeStamp") + num("rapSpecificationVersionNumber", 1) +
                num("rapReleaseVersionNumber", 4) + num("tapDecimalPlaces", 3) +
                text("tapCurrency", "SDR")) +
             el("returnDetails",
                el("missingReturn",
                   text("startMissingSeqNumber", "00007") + text("endMissingSeqNumber", "00007")) +
                    el("fatalReturn", text("fileSequenceNumber", "00001") +
                                          el("batchControlError",
                                             batchControlInfo("FRAF1", "DEUD1") + errorDetail())) +
                    el("severeReturn", text("fileSequenceNumber", "00001") +
                                           el("callEventDetail", returnedCall(100)) +
                                           errorDetail()) +
                    el("severeReturn", text("fileSequenceNumber", "00001") +
                                           el("callEventDetail", returnedCall(50)) +
                                           errorDetail())) +
             el("rapAuditControlInfo",
                num("totalSevereReturnValue", 150) + num("returnDetailsCount", 4))));
}

void files(RuleTable& t) {
  // The second argument holds the file name and the content. The name contains DEUD1, FRAF1 and
  // 00001, the values that sender, recipient and sequence number are compared with.
  t.file("batch", {"CDDEUD1FRAF100001", transferBatch()});
  // Release 3.01 asks for the audit's call time stamps: the earliest and
  // latest of the events' stamps.
  t.file("batch 3.01", "batch",
         {setText(kBci + "/releaseVersionNumber", "1"),
          before(kAudit + "/totalChargeValueList",
                 dateTimeLong("earliestCallTimeStamp", "20020701100000", "+0200") +
                     dateTimeLong("latestCallTimeStamp", "20020701100500", "+0200"))});
  // The currency conversion stays in although release 3.03 does not need it, so rows can drop it
  // and see that nothing is raised. The release number is a number and is written as plain digits,
  // without hex().
  t.file("batch 3.03", "batch", {setText(kBci + "/releaseVersionNumber", "3")});
  // It shares the batch's file name, as its header has the same parties and sequence number.
  t.file("notification", {"CDDEUD1FRAF100001", notificationFile()});
  // Here the name states FRAF1 before DEUD1, so the parties in the content are reversed as well.
  t.file("return", {"RCFRAF1DEUD100001", returnFile()});
  t.file("acknowledgement", {"RCFRAF1DEUD100001", acknowledgementFile()});
}

// ---- the rows, by the blocks they judge ---------------------------------------------------

void validFiles(RuleTable& t) {
  // These rows are the ground the others stand on: a row that changes one thing can put an error
  // down to that change only while the unchanged file raises none.
  t.subject("valid files");
  // One row for each release, since the header's number selects other tables: release 1 reads with
  // the 3.01 module and marks the audit's stamps, release 3 takes its own accounting table. The
  // mark on the root element shows that the batch was in fact decoded.
  for (const char* file : {"batch", "batch 3.01", "batch 3.03"})
    t.add({.label = std::string("the ") + file + " raises nothing",
           .file = file,
           .element = kBatch,
           .marks = {{"cond", "M"}}});
  // The notification is tested apart because it has no events and no audit block, and its header
  // rules are a table of its own.
  t.add({.label = "the notification raises nothing",
         .file = "notification",
         .element = kNotification,
         .marks = {{"cond", "M"}}});
  // The return file passes through the batch control rules and the call event rules as well as its
  // own, so it also covers those rules under a RAP file.
  t.add({.label = "the return batch raises nothing",
         .file = "return",
         .element = kReturnBatch,
         .marks = {{"cond", "M"}}});
  t.add({.label = "the acknowledgement raises nothing",
         .file = "acknowledgement",
         .element = kAck,
         .marks = {{"cond", "M"}}});
}

// The positions a time stamp rule reports with: those of the call event
// (the batch, the event list, the event) and of a service used (the event,
// the list, the member).
const Positions kMocServicePositions{0, 3, 0};

// One text serves for several codes. An offset of the wrong form is wa10 in a notification, wa12,
// wa13 or fe14 in the batch control info, fe11 in the network info and wa15 or wa16 in the audit
// block, depending on the stamp it belongs to.
const char* const kOffsetForm = "UTC Time Offset is not a sign followed by four digits.";
// The length is judged apart from the value. The rows with 13 characters expect this text alone
// and not kStampValue beside it.
const char* const kStampLength = "Local Time Stamp is not 14 characters long.";
const char* const kStampValue = "Local Time Stamp is not a valid date and time.";

// The notification and the batch control info: their missing items in the
// order of their codes, sender, recipient and sequence number against the
// file name, the time stamps' items and offsets.
void headers(RuleTable& t) {
  t.subject("notification");
  // A notification reports its missing items even when it is empty, while an empty batch control
  // info reports none. The release version number is not among the codes, as it may be absent.
  t.add({.label = "without any item: fe30 fe31 fe32 wa34 wa35 wa36 fe33 in that order",
         .file = "notification",
         .change = {empty(kNotification)},
         .element = kNotification,
         .errors = {{"fe30", missing("Sender")},
                    {"fe31", missing("Recipient")},
                    {"fe32", missing("File Sequence Number")},
                    {"wa34", missing("File Creation Time Stamp")},
                    {"wa35", missing("File Available Time Stamp")},
                    {"wa36", missing("Transfer Cut Off Time Stamp")},
                    {"fe33", missing("Specification Version Number")}}});
  // The same missing item is a warning here and the fatal fe33 in the batch control info. A change
  // to one header's codes must leave the other's alone.
  t.add({.label = "without its file available time stamp: the warning wa35",
         .file = "notification",
         .change = {drop(kNotification + "/fileAvailableTimeStamp")},
         .element = kNotification,
         .errors = {{"wa35", missing("File Available Time Stamp")}}});
  // Without the number gReleaseVerNo keeps its value, 0 in a new decoder, and moduleRelease()
  // falls back to the version code of the command line, or to 3.01 if that code is neither 302 nor
  // 303.
  t.add({.label = "without its release version number: nothing",
         .file = "notification",
         .change = {drop(kNotification + "/releaseVersionNumber")},
         .element = kNotification});
  // The element is there, so it does not count as missing. deriveHeaderTables sets the rule of
  // this row to run without text too, and an empty string fails both tests: its length is 0 and it
  // differs from DEUD1.
  t.add({.label = "a sender without text is judged as \"\": fe10 fe100, and no fe30",
         .file = "notification",
         .change = {empty(kNotification + "/sender")},
         .element = kNotification + "/sender",
         .errors = {{"fe10", "Sender is not 5 characters long."},
                    {"fe100", "Sender differs from the sender in the file name."}},
         .marks = {{"cond", "M"}}});
  t.add({.label = "a recipient without text is judged as \"\": fe10 fe100",
         .file = "notification",
         .change = {empty(kNotification + "/recipient")},
         .element = kNotification + "/recipient",
         .errors = {{"fe10", "Recipient is not 5 characters long."},
                    {"fe100", "Recipient differs from the recipient in the file name."}}});
  // Three tests run in a fixed order: length, file name, range. The empty string fails all of
  // them, so this row pins the order in which the codes appear.
  t.add({.label = "a sequence number without text is judged as \"\": fe10 fe100 fe20",
         .file = "notification",
         .change = {empty(kNotification + "/fileSequenceNumber")},
         .element = kNotification + "/fileSequenceNumber",
         .errors = {
             {"fe10", "File Sequence Number is not 5 characters long."},
             {"fe100", "File Sequence Number differs from the sequence number in the file name."},
             {"fe20", "File Sequence Number is outside 00001 to 99999."}}});
  // Text in a change goes through hex() because the file still holds it unconverted at that point.
  // Four characters cannot equal a five-character name, so fe100 comes along with fe10.
  t.add({.label = "a sender of 4 characters: fe10 fe100",
         .file = "notification",
         .change = {setText(kNotification + "/sender", hex("DEUD"))},
         .element = kNotification + "/sender",
         .errors = {{"fe10", "Sender is not 5 characters long."},
                    {"fe100", "Sender differs from the sender in the file name."}}});
  // The error stands on the stamp and not on the notification. Codes are counted afresh for each
  // element, so wa30 here has nothing to do with the codes of the block around it.
  t.add({.label = "a creation time stamp without its local time stamp: wa30 on it",
         .file = "notification",
         .change = {drop(kNotification + "/fileCreationTimeStamp/localTimeStamp")},
         .element = kNotification + "/fileCreationTimeStamp",
         .errors = {{"wa30", missing("Local Time Stamp")}}});
  t.add({.label = "an available time stamp without its offset: wa35 on it",
         .file = "notification",
         .change = {drop(kNotification + "/fileAvailableTimeStamp/utcTimeOffset")},
         .element = kNotification + "/fileAvailableTimeStamp",
         .errors = {{"wa35", missing("UTC Time Offset")}}});
  // The cut-off stamp of a notification has one text for either missing item, unlike the two
  // stamps above, whose texts name the item.
  t.add({.label = "a cut-off time stamp without its local time stamp: wa36 on it",
         .file = "notification",
         .change = {drop(kNotification + "/transferCutOffTimeStamp/localTimeStamp")},
         .element = kNotification + "/transferCutOffTimeStamp",
         .errors = {{"wa36",
                     "Local Time Stamp or UTC Time Offset of the Transfer Cut Off Time Stamp "
                     "missing."}}});
  // Four digits without a sign are one character short of the form; the next row is short by a
  // digit instead. Together they show that both the sign and the length count.
  t.add({.label = "an offset without its sign: wa10",
         .file = "notification",
         .change = {setText(kNotification + "/fileCreationTimeStamp/utcTimeOffset", hex("0100"))},
         .element = kNotification + "/fileCreationTimeStamp/utcTimeOffset",
         .errors = {{"wa10", kOffsetForm}}});
  t.add({.label = "an offset of three characters: wa10",
         .file = "notification",
         .change = {setText(kNotification + "/transferCutOffTimeStamp/utcTimeOffset", hex("+01"))},
         .element = kNotification + "/transferCutOffTimeStamp/utcTimeOffset",
         .errors = {{"wa10", kOffsetForm}}});
  // +1400 has a sign and four digits, so it meets the form, and no limit on the hours is applied
  // to it.
  t.add({.label = "an offset of +1400 is of the right form and not judged further",
         .file = "notification",
         .change = {setText(kNotification + "/fileAvailableTimeStamp/utcTimeOffset", hex("+1400"))},
         .element = kNotification + "/fileAvailableTimeStamp/utcTimeOffset"});
  t.add({.label = "a creation stamp of 13 characters: wa10",
         .file = "notification",
         .change = {setText(kNotification + "/fileCreationTimeStamp/localTimeStamp",
                            hex("2002070501000"))},
         .element = kNotification + "/fileCreationTimeStamp/localTimeStamp",
         .errors = {{"wa10", kStampLength}}});
  // The stamp has its 14 characters, so the length test lets it through and the month 13 is found
  // by the test of the value. That code is fatal where the length is a warning.
  t.add({.label = "an available stamp of month 13: fe20",
         .file = "notification",
         .change = {setText(kNotification + "/fileAvailableTimeStamp/localTimeStamp",
                            hex("20021305010000"))},
         .element = kNotification + "/fileAvailableTimeStamp/localTimeStamp",
         .errors = {{"fe20", kStampValue}}});
  // The first pass leaves fe30 on the notification. The edit then adds the sender as plain text,
  // since the file is already decoded, and the second pass must clear the flag and must not
  // convert the text again. Edits therefore use DEUD1 where changes use hex("DEUD1").
  t.add({.label = "validated again after its sender is added: fe30 goes, the text is kept",
         .file = "notification",
         .change = {drop(kNotification + "/sender")},
         .action = Action::Validate,
         .edit = {before(kNotification + "/recipient", el("sender", "DEUD1"))},
         .element = kNotification + "/sender",
         .marks = {textIs("DEUD1"), {"cond", "M"}}});

  t.subject("batch control info");
  // The items are dropped one by one and the release number is left, because an empty block would
  // report nothing. The order is that of the checks: warnings and fatal codes are mixed, and the
  // available stamp is reported before the cut-off stamp although it stands behind it in the file.
  t.add({.label = "without its items: fe30 fe31 fe32 wa35 fe33 wa36 fe34 in that order",
         .change = {drop(kBci + "/sender"), drop(kBci + "/recipient"),
                    drop(kBci + "/fileSequenceNumber"), drop(kBci + "/fileCreationTimeStamp"),
                    drop(kBci + "/transferCutOffTimeStamp"), drop(kBci + "/fileAvailableTimeStamp"),
                    drop(kBci + "/specificationVersionNumber")},
         .element = kBci,
         .errors = {{"fe30", missing("Sender")},
                    {"fe31", missing("Recipient")},
                    {"fe32", missing("File Sequence Number")},
                    {"wa35", missing("File Creation Time Stamp")},
                    {"fe33", missing("File Available Time Stamp")},
                    {"wa36", missing("Transfer Cut Off Time Stamp")},
                    {"fe34", missing("Specification Version Number")}}});
  t.add({.label = "without its file available time stamp: the fatal fe33",
         .change = {drop(kBci + "/fileAvailableTimeStamp")},
         .element = kBci,
         .errors = {{"fe33", missing("File Available Time Stamp")}}});
  // The release number has no code of its own in either header. Leaving it out changes which rules
  // apply to the rest of the file, as the fall-back of moduleRelease() then decides.
  t.add({.label = "without its release version number: nothing",
         .change = {drop(kBci + "/releaseVersionNumber")},
         .element = kBci});
  // The block is present, so the batch does not miss it, and as it is empty its own missing items
  // are not listed. The first row of this subject has to keep one item for that reason.
  t.add({.label = "empty: nothing", .change = {empty(kBci)}, .element = kBci});
  // Here the sender keeps the rule of the shared table, which skips an element without text.
  // deriveHeaderTables changes this for the notification alone, so the same input gives fe10 and
  // fe100 there and nothing here.
  t.add({.label = "a sender without text is marked and not judged",
         .change = {empty(kBci + "/sender")},
         .element = kBci + "/sender",
         .marks = {{"cond", "M"}}});
  // Unlike the sender, the batch control info's sequence number is judged without text. The two
  // rows side by side show that the treatment belongs to the item and not to the block.
  t.add({.label = "a sequence number without text is judged as \"\": fe10 fe100 fe20",
         .change = {empty(kBci + "/fileSequenceNumber")},
         .element = kBci + "/fileSequenceNumber",
         .errors = {
             {"fe10", "File Sequence Number is not 5 characters long."},
             {"fe100", "File Sequence Number differs from the sequence number in the file name."},
             {"fe20", "File Sequence Number is outside 00001 to 99999."}}});
  t.add({.label = "a sender of 4 characters: fe10 fe100",
         .change = {setText(kBci + "/sender", hex("DEUD"))},
         .element = kBci + "/sender",
         .errors = {{"fe10", "Sender is not 5 characters long."},
                    {"fe100", "Sender differs from the sender in the file name."}}});
  // FRAF2 has the right length, so the comparison with the file name is the one test that fails.
  t.add({.label = "a recipient other than the file name's: fe100",
         .change = {setText(kBci + "/recipient", hex("FRAF2"))},
         .element = kBci + "/recipient",
         .errors = {{"fe100", "Recipient differs from the recipient in the file name."}}});
  // 00000 passes the length test with five characters, differs from the 00001 of the file name and
  // lies below the range, so fe10 is the one code of the three that stays away.
  t.add({.label = "a sequence number 00000: fe100 fe20",
         .change = {setText(kBci + "/fileSequenceNumber", hex("00000"))},
         .element = kBci + "/fileSequenceNumber",
         .errors = {
             {"fe100", "File Sequence Number differs from the sequence number in the file name."},
             {"fe20", "File Sequence Number is outside 00001 to 99999."}}});
  // A RAP sequence number of 00000 would be out of range as a file sequence number. It passes
  // here, which shows that the range rule is tied to the item and not to the form of the text.
  t.add({.label = "specificationVersionNumber, file type and RAP sequence number are not judged",
         .change = {setText(kBci + "/specificationVersionNumber", "13"),
                    append(kBci, text("fileTypeIndicator", "TT") +
                                     text("rapFileSequenceNumber", "00000"))},
         .element = kBci + "/specificationVersionNumber",
         .marks = {textIs("13"), {"cond", "M"}},
         .elsewhere = {{kBci + "/fileTypeIndicator", {}, {textIs("TT")}},
                       {kBci + "/rapFileSequenceNumber", {}, {textIs("00000")}}}});
  // singleOperatorNote() turns the item from a list into one text: it sets the text conversion,
  // removes the decoder and clears the repeat mark. The absent repeat and count attributes show
  // that no list routine touched the element.
  t.add({.label = "an operator's note is one text",
         .change = {append(kBci, text("operatorSpecInformation", "a note"))},
         .element = kBci + "/operatorSpecInformation",
         .marks = {textIs("a note"), absent("repeat"), absent("count")}});
  // Each stamp of this block has a pair of codes, one for a missing local time and one for a
  // missing offset. They are wa30 and wa35 for the creation, fe30 and fe33 for the available
  // stamp, fe30 and wa36 for the cut-off.
  t.add({.label = "a creation time stamp without its local time stamp: wa30 on it",
         .change = {drop(kBci + "/fileCreationTimeStamp/localTimeStamp")},
         .element = kBci + "/fileCreationTimeStamp",
         .errors = {{"wa30", missing("Local Time Stamp")}}});
  t.add({.label = "a creation time stamp without its offset: wa35 on it",
         .change = {drop(kBci + "/fileCreationTimeStamp/utcTimeOffset")},
         .element = kBci + "/fileCreationTimeStamp",
         .errors = {{"wa35", missing("UTC Time Offset")}}});
  // fe30 on a stamp means its local time is missing. On the batch control info the same code means
  // a missing sender, so a code can be read only together with its element.
  t.add({.label = "an available time stamp without its local time stamp: fe30 on it",
         .change = {drop(kBci + "/fileAvailableTimeStamp/localTimeStamp")},
         .element = kBci + "/fileAvailableTimeStamp",
         .errors = {{"fe30", missing("Local Time Stamp")}}});
  t.add({.label = "an available time stamp without its offset: fe33 on it",
         .change = {drop(kBci + "/fileAvailableTimeStamp/utcTimeOffset")},
         .element = kBci + "/fileAvailableTimeStamp",
         .errors = {{"fe33", missing("UTC Time Offset")}}});
  // The cut-off stamp is judged unevenly: without its local time the error is fatal, without its
  // offset it is a warning, as the next row shows.
  t.add({.label = "a cut-off time stamp without its local time stamp: fe30 on it",
         .change = {drop(kBci + "/transferCutOffTimeStamp/localTimeStamp")},
         .element = kBci + "/transferCutOffTimeStamp",
         .errors = {{"fe30", missing("Local Time Stamp")}}});
  t.add({.label = "a cut-off time stamp without its offset: wa36 on it",
         .change = {drop(kBci + "/transferCutOffTimeStamp/utcTimeOffset")},
         .element = kBci + "/transferCutOffTimeStamp",
         .errors = {{"wa36", missing("UTC Time Offset")}}});
  // The three stamps have codes of their own for a malformed offset: wa12 here, wa13 for the
  // cut-off and fe14 for the available stamp. In the notification it is wa10 for the two stamps
  // tested there.
  t.add({.label = "a creation offset without its sign: wa12",
         .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("0100"))},
         .element = kBci + "/fileCreationTimeStamp/utcTimeOffset",
         .errors = {{"wa12", kOffsetForm}}});
  t.add({.label = "a creation offset of +1400 is of the right form and not judged further",
         .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("+1400"))},
         .element = kBci + "/fileCreationTimeStamp/utcTimeOffset"});
  // Six characters: a sign with five digits is as wrong as one with three.
  t.add({.label = "a cut-off offset of six characters: wa13",
         .change = {setText(kBci + "/transferCutOffTimeStamp/utcTimeOffset", hex("+01000"))},
         .element = kBci + "/transferCutOffTimeStamp/utcTimeOffset",
         .errors = {{"wa13", kOffsetForm}}});
  t.add({.label = "an available offset of three characters: fe14",
         .change = {setText(kBci + "/fileAvailableTimeStamp/utcTimeOffset", hex("+01"))},
         .element = kBci + "/fileAvailableTimeStamp/utcTimeOffset",
         .errors = {{"fe14", kOffsetForm}}});
  t.add({.label = "an available offset of a sign and any four characters passes",
         .change = {setText(kBci + "/fileAvailableTimeStamp/utcTimeOffset", hex("-AB12"))},
         .element = kBci + "/fileAvailableTimeStamp/utcTimeOffset"});
  t.add({.label = "a creation stamp of 13 characters: wa10",
         .change = {setText(kBci + "/fileCreationTimeStamp/localTimeStamp", hex("2002070501000"))},
         .element = kBci + "/fileCreationTimeStamp/localTimeStamp",
         .errors = {{"wa10", kStampLength}}});
  // The same fault as in the row before, but fatal, because it is the cut-off stamp. The severity
  // comes from the stamp and the text from the fault.
  t.add(
      {.label = "a cut-off stamp of 13 characters: fe10",
       .change = {setText(kBci + "/transferCutOffTimeStamp/localTimeStamp", hex("2002070500000"))},
       .element = kBci + "/transferCutOffTimeStamp/localTimeStamp",
       .errors = {{"fe10", kStampLength}}});
  // The stamp has 14 characters and a correct date, so it is the hour alone that fails: hours end
  // at 23.
  t.add(
      {.label = "an available stamp of hour 24: fe20",
       .change = {setText(kBci + "/fileAvailableTimeStamp/localTimeStamp", hex("20020705240000"))},
       .element = kBci + "/fileAvailableTimeStamp/localTimeStamp",
       .errors = {{"fe20", kStampValue}}});
  // DEUD2 has five characters, so the first pass leaves fe100 alone. The edit writes the right
  // sender as plain text, and the second pass runs the rule again and clears the flag.
  t.add({.label = "validated again without conversion after its sender is put right: fe100 goes",
         .change = {setText(kBci + "/sender", hex("DEUD2"))},
         .action = Action::Validate,
         .edit = {setText(kBci + "/sender", "DEUD1")},
         .element = kBci + "/sender",
         .marks = {textIs("DEUD1")}});
}

// The accounting info and its definitions: the currency conversion is
// mandatory but in release 3; the codes of the definitions are tested for
// their range only.
void accounting(RuleTable& t) {
  t.subject("accounting info");
  // Taxation and discounting stay in, so the block is not empty and the three missing items are
  // reported. Release 3.02 counts the currency conversion among them.
  t.add({.label = "without currency, conversion and decimal places: fe32 fe34 fe35 in that order",
         .change = {drop(kAccounting + "/localCurrency"), drop(kAccounting + "/currencyConversion"),
                    drop(kAccounting + "/tapDecimalPlaces")},
         .element = kAccounting,
         .errors = {{"fe32", missing("Local Currency")},
                    {"fe34", missing("Currency Conversion")},
                    {"fe35", missing("Tap Decimal Places")}}});
  // Releases 1 and 2 share one path: decodeAccountingInfo goes its own way for release 3 and
  // otherwise uses the table that deriveHeaderTables gave fe34.
  t.add({.label = "release 3.01 without currency conversion: fe34",
         .file = "batch 3.01",
         .change = {drop(kAccounting + "/currencyConversion")},
         .element = kAccounting,
         .errors = {{"fe34", missing("Currency Conversion")}}});
  // For release 3 the decoder uses a second table, a copy in which the currency conversion has no
  // condition and no code. The row depends on the release number being known by the time the
  // accounting info is decoded.
  t.add({.label = "release 3.03 without currency conversion: nothing",
         .file = "batch 3.03",
         .change = {drop(kAccounting + "/currencyConversion")},
         .element = kAccounting});
  // Both the list and its members are marked mandatory, since decodeCurrencyConversionList asks
  // for the mark on each definition. The lists of taxes and discounts do not mark theirs.
  t.add({.label = "the currency conversion is mandatory in release 3.02",
         .element = kAccounting + "/currencyConversion",
         .marks = {{"cond", "M"}, {"repeat", "Y"}, {"count", "1"}},
         .elsewhere = {{kExchangeRate, {}, {{"cond", "M"}}}}});
  // The table for release 3 drops the condition but changes nothing else, so the list is still
  // marked as repeated.
  t.add({.label = "the currency conversion is optional in release 3.03",
         .file = "batch 3.03",
         .element = kAccounting + "/currencyConversion",
         .marks = {absent("cond"), {"repeat", "Y"}}});
  // The first pass runs as release 2 and leaves fe34. In the second the header says 3, and the
  // table for that release has no code that would clear an old flag, so decodeAccountingInfo
  // clears fe34 itself. Without that step the flag would outlive the rule that set it.
  t.add({.label = "validated again as release 3.03 without currency conversion: fe34 goes",
         .change = {drop(kAccounting + "/currencyConversion")},
         .action = Action::Validate,
         .edit = {setText(kBci + "/releaseVersionNumber", "3")},
         .element = kAccounting,
         .elsewhere = {}});
  t.add({.label = "empty: nothing", .change = {empty(kAccounting)}, .element = kAccounting});
  t.add({.label = "its lists are repeated, their definitions carry no mark",
         .element = kAccounting + "/taxation",
         .marks = {{"repeat", "Y"}, {"count", "1"}, absent("cond")},
         .elsewhere = {{kTaxRate, {}, {absent("cond")}},
                       {kAccounting + "/discounting", {}, {{"repeat", "Y"}, {"count", "1"}}},
                       {kDiscount, {}, {absent("cond")}},
                       {kAccounting + "/localCurrency", {}, {{"cond", "M"}, textIs("EUR")}},
                       {kAccounting + "/tapDecimalPlaces", {}, {{"cond", "M"}}}}});

  t.subject("tax rate definition");
  // The empty definition is added as a second one, so tax code 1 of the first is still there for
  // the events. The tax rate has no code for being absent.
  t.add({.label = "empty: fe30 fe31",
         .change = {append(kAccounting + "/taxation", el("TaxRateDefinition", ""))},
         .element = kAccounting + "/taxation/TaxRateDefinition[2]",
         .errors = {{"fe30", missing("Tax Code")}, {"fe31", missing("Tax Type")}}});
  // A definition's code is tested against 0 to 999 and nothing else. The same 1000 in an event
  // would also be looked up here and give se100.
  t.add({.label = "a tax code of 1000: fe20, its range only",
         .change = {append(kAccounting + "/taxation",
                           el("TaxRateDefinition", num("taxCode", 1000) + text("taxType", "01")))},
         .element = kAccounting + "/taxation/TaxRateDefinition[2]/taxCode",
         .errors = {{"fe20", "Tax Code is outside 0 to 999."}}});
  // The rule runs on the empty text and accepts it, and a rule that runs and passes clears its
  // flag. The discount code below is the opposite case: its rule is skipped and the old flag
  // stays.
  t.add({.label = "a tax code without text is judged as \"\": its fe20 goes",
         .change = {append(kAccounting + "/taxation",
                           el("TaxRateDefinition", num("taxCode", 1000) + text("taxType", "01")))},
         .action = Action::Validate,
         .edit = {empty(kAccounting + "/taxation/TaxRateDefinition[2]/taxCode")},
         .element = kAccounting + "/taxation/TaxRateDefinition[2]/taxCode",
         .marks = {{"cond", "M"}}});
  t.add({.label = "a tax type 15 passes",
         .change = {setText(kTaxRate + "/taxType", hex("15"))},
         .element = kTaxRate + "/taxType"});
  t.add({.label = "a tax type 16: fe20",
         .change = {setText(kTaxRate + "/taxType", hex("16"))},
         .element = kTaxRate + "/taxType",
         .errors = {{"fe20", "Tax Type is not 01 to 14."}}});
  // The type is compared as text, so 1 does not stand for 01.
  t.add({.label = "a tax type 1: fe20",
         .change = {setText(kTaxRate + "/taxType", hex("1"))},
         .element = kTaxRate + "/taxType",
         .errors = {{"fe20", "Tax Type is not 01 to 14."}}});

  t.subject("discount definition");
  // The errors come in the order in which the items are checked, the code first, and not in the
  // order of the numbers in fe31 and fe30.
  t.add({.label = "empty: fe31 before fe30",
         .change = {append(kAccounting + "/discounting", el("DiscountDefinition", ""))},
         .element = kAccounting + "/discounting/DiscountDefinition[2]",
         .errors = {{"fe31", missing("Discount Code")}, {"fe30", missing("Discount Applied")}}});
  t.add({.label = "a discount code of 100: fe20, its range only",
         .change = {append(
             kAccounting + "/discounting",
             el("DiscountDefinition",
                num("discountCode", 100) + el("discountApplied", num("discountRate", 10))))},
         .element = kAccounting + "/discounting/DiscountDefinition[2]/discountCode",
         .errors = {{"fe20", "Discount Code is outside 0 to 99."}}});
  // deriveHeaderTables lets this rule run on text only. In the second pass the code has none, so
  // nothing sets or clears fe20 and the mark of the first pass remains. The exchange rate code
  // behaves alike.
  t.add({.label = "a discount code without text goes to no rule: its fe20 stays",
         .change = {append(
             kAccounting + "/discounting",
             el("DiscountDefinition",
                num("discountCode", 100) + el("discountApplied", num("discountRate", 10))))},
         .action = Action::Validate,
         .edit = {empty(kAccounting + "/discounting/DiscountDefinition[2]/discountCode")},
         .element = kAccounting + "/discounting/DiscountDefinition[2]/discountCode",
         .marks = {{"fe20", "Y"}}});
  // The item is a choice, and an encoded choice holds exactly one alternative. Neither and both
  // are therefore made by an edit of the decoded file, followed by a validation; the other rows on
  // choices in this table do the same. The code lands on the choice itself and not on the
  // definition around it.
  t.add({.label = "a discount applied of neither value: fe30 on it",
         .action = Action::Validate,
         .edit = {empty(kDiscount + "/discountApplied")},
         .element = kDiscount + "/discountApplied",
         .errors = {{"fe30", "Neither Fixed Discount Value nor Discount Rate present."}}});
  t.add({.label = "a discount applied of both values: fe31 on it",
         .action = Action::Validate,
         .edit = {append(kDiscount + "/discountApplied", num("discountRate", 10))},
         .element = kDiscount + "/discountApplied",
         .errors = {{"fe31", "Both Fixed Discount Value and Discount Rate present."}}});

  t.subject("exchange rate definition");
  // The appended definition shows the mandatory mark although it is empty, so the list routine
  // marks its members whatever they hold.
  t.add({.label = "empty: fe30 fe31 fe32",
         .change = {append(kAccounting + "/currencyConversion", el("ExchangeRateDefinition", ""))},
         .element = kAccounting + "/currencyConversion/ExchangeRateDefinition[2]",
         .errors = {{"fe30", missing("Exchange Rate Code")},
                    {"fe31", missing("Number Of Decimal Places")},
                    {"fe32", missing("Exchange Rate")}},
         .marks = {{"cond", "M"}}});
  t.add({.label = "an exchange rate code of 100: fe20, its range only",
         .change = {append(kAccounting + "/currencyConversion",
                           el("ExchangeRateDefinition", num("exchangeRateCode", 100) +
                                                            num("numberOfDecimalPlaces", 5) +
                                                            num("exchangeRate", 100000)))},
         .element = kAccounting + "/currencyConversion/ExchangeRateDefinition[2]/exchangeRateCode",
         .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}}});
  // As with the discount code, an empty text skips the rule and leaves the flag. A tax code
  // without text, by contrast, is judged and loses it.
  t.add({.label = "an exchange rate code without text goes to no rule: its fe20 stays",
         .change = {append(kAccounting + "/currencyConversion",
                           el("ExchangeRateDefinition", num("exchangeRateCode", 100) +
                                                            num("numberOfDecimalPlaces", 5) +
                                                            num("exchangeRate", 100000)))},
         .action = Action::Validate,
         .edit = {empty(kAccounting +
                        "/currencyConversion/ExchangeRateDefinition[2]/exchangeRateCode")},
         .element = kAccounting + "/currencyConversion/ExchangeRateDefinition[2]/exchangeRateCode",
         .marks = {{"fe20", "Y"}}});
}

// The network info and its lists, the value-added service and message
// description definitions.
void network(RuleTable& t) {
  t.subject("network info");
  // The recording entities and the called number analysis are kept, so the block is not empty. The
  // two dropped items are the ones it must have.
  t.add({.label = "without UTC offsets and network type: fe30 fe34",
         .change = {drop(kNetwork + "/utcTimeOffsetInfo"), drop(kNetwork + "/networkType")},
         .element = kNetwork,
         .errors = {{"fe30", missing("Utc Time Offset Info")}, {"fe34", missing("Network Type")}}});
  t.add({.label = "empty: nothing", .change = {empty(kNetwork)}, .element = kNetwork});
  t.add({.label = "its lists are repeated, the offsets mandatory",
         .element = kNetwork + "/utcTimeOffsetInfo",
         .marks = {{"cond", "M"}, {"repeat", "Y"}, {"count", "1"}},
         .elsewhere = {{kNetwork + "/recEntityInfo", {}, {{"repeat", "Y"}, absent("cond")}},
                       {kRecEntity, {}, {absent("cond")}},
                       {kNetwork + "/calledNumAnalysis", {}, {{"repeat", "Y"}}},
                       {kAnalysis, {}, {absent("cond")}},
                       {kNetwork + "/networkType", {}, {{"cond", "M"}}}}});
  // Of the lists in this block, the offsets are the one whose members are marked mandatory; the
  // row above shows the recording entities and analyses without the mark.
  t.add(
      {.label = "an empty UTC offset definition: fe30 fe31, marked mandatory",
       .change = {append(kNetwork + "/utcTimeOffsetInfo", el("UtcTimeOffsetDefinition", ""))},
       .element = kUtcOffset + "[2]",
       .errors = {{"fe30", missing("Utc Time Offset Code")}, {"fe31", missing("Utc Time Offset")}},
       .marks = {{"cond", "M"}}});
  t.add({.label = "a UTC offset code of 100: fe20",
         .change = {append(kNetwork + "/utcTimeOffsetInfo",
                           el("UtcTimeOffsetDefinition",
                              num("utcTimeOffsetCode", 100) + text("utcTimeOffset", "+0100")))},
         .element = kUtcOffset + "[2]/utcTimeOffsetCode",
         .errors = {{"fe20", "UTC Time Offset Code is outside 0 to 99."}}});
  // In the network info a malformed offset is fatal, as the call events take their offsets from
  // here by code.
  t.add({.label = "a UTC offset without its sign: fe11",
         .change = {setText(kUtcOffset + "/utcTimeOffset", hex("0200"))},
         .element = kUtcOffset + "/utcTimeOffset",
         .errors = {{"fe11", kOffsetForm}}});
  t.add({.label = "a UTC offset of +1400 is of the right form and not judged further",
         .change = {setText(kUtcOffset + "/utcTimeOffset", hex("+1400"))},
         .element = kUtcOffset + "/utcTimeOffset"});

  t.subject("recording entity definition");
  t.add({.label = "empty: fe30 fe31 fe32",
         .change = {append(kNetwork + "/recEntityInfo", el("RecEntityDefinition", ""))},
         .element = kRecEntity + "[2]",
         .errors = {{"fe30", missing("Rec Entity Code")},
                    {"fe31", missing("Rec Entity Type")},
                    {"fe32", missing("Rec Entity Id")}}});
  // 5 is the first value above the range, and the next row takes 4, its last value, so a shift of
  // the upper limit by one fails one of the two.
  t.add({.label = "a recording entity type 5: fe20",
         .change = {setText(kRecEntity + "/recEntityType", "5")},
         .element = kRecEntity + "/recEntityType",
         .errors = {{"fe20", "Recording Entity Type is outside 1 to 4."}}});
  t.add({.label = "a recording entity type 4 passes",
         .change = {setText(kRecEntity + "/recEntityType", "4")},
         .element = kRecEntity + "/recEntityType"});
  // deriveHeaderTables marks the identifier as a repeated item, which is why recEntityId carries
  // the repeat mark although the definition holds a single identifier.
  t.add({.label = "an MSC id is marked and converted",
         .element = kRecEntity + "/recEntityId/mscId",
         .marks = {{"cond", "M"}, textIs("4917201234")},
         .elsewhere = {{kRecEntity + "/recEntityId", {}, {{"cond", "M"}, {"repeat", "Y"}}}}});
  // Nine digits are an odd number, so the last octet of the packed form is half used. The text
  // must show the nine digits and nothing of the filler.
  t.add({.label = "an MSISDN id shows its digits",
         .change = {replace(kRecEntity + "/recEntityId/mscId", bcd("msisdn", "491720123"))},
         .element = kRecEntity + "/recEntityId/msisdn",
         .marks = {{"cond", "M"}, textIs("491720123")}});
  // The address sits one level deeper than the other identifiers, and the mandatory mark and the
  // conversion have to reach it there.
  t.add({.label = "a GSN address shows its IPv4 text",
         .change = {replace(kRecEntity + "/recEntityId/mscId",
                            el("gsnaddress", text("iPTextV4Address", "10.1.2.3")))},
         .element = kRecEntity + "/recEntityId/gsnaddress/iPTextV4Address",
         .marks = {{"cond", "M"}, textIs("10.1.2.3")}});

  t.subject("called number analysis");
  t.add({.label = "without its tables: fe30 fe31",
         .change = {append(kNetwork + "/calledNumAnalysis",
                           el("CalledNumAnalysis", num("calledNumAnalysisCode", 2)))},
         .element = kAnalysis + "[2]",
         .errors = {{"fe30", missing("Country Code Table")}, {"fe31", missing("Iac Table")}}});
  // Here emptiness does not silence the missing items, unlike in most definitions above: the empty
  // analysis gives the same two codes as one that has its code. The missing analysis code itself
  // is not reported.
  t.add({.label = "empty: fe30 fe31",
         .change = {append(kNetwork + "/calledNumAnalysis", el("CalledNumAnalysis", ""))},
         .element = kAnalysis + "[2]",
         .errors = {{"fe30", missing("Country Code Table")}, {"fe31", missing("Iac Table")}}});
  // There are two codes fe30 to keep apart. On the analysis it says that the table is missing; on
  // the table it says that the table is there and holds no member.
  t.add({.label = "an empty country code table: fe30 on itself, count 0",
         .change = {empty(kAnalysis + "/countryCodeTable")},
         .element = kAnalysis + "/countryCodeTable",
         .errors = {{"fe30", "Country Code Table holds no Country Code."}},
         .marks = {{"count", "0"}, {"cond", "M"}, absent("repeat")}});
  t.add({.label = "an empty IAC table: fe31 on itself",
         .change = {empty(kAnalysis + "/iacTable")},
         .element = kAnalysis + "/iacTable",
         .errors = {{"fe31", "IAC Table holds no IAC."}},
         .marks = {{"count", "0"}}});
  // The count takes in children of any name, while the rule looks for one named Iac. A single
  // child of another name gives count 1 and still the code for an empty table.
  t.add({.label = "an IAC table of a member of another name: count 1 and fe31",
         .action = Action::Validate,
         .edit = {replace(kAnalysis + "/iacTable/Iac", el("CountryCode", "00"))},
         .element = kAnalysis + "/iacTable",
         .errors = {{"fe31", "IAC Table holds no IAC."}},
         .marks = {{"count", "1"}}});
  t.add({.label = "a country code is marked and converted",
         .element = kAnalysis + "/countryCodeTable/CountryCode",
         .marks = {{"cond", "M"}, textIs("49")},
         .elsewhere = {{kAnalysis + "/countryCodeTable", {}, {{"count", "1"}}}}});

  t.subject("value-added service definition");
  t.add({.label = "without code and short description: fe30 fe31",
         .change = {drop(kVasDefinition + "/vasCode"), drop(kVasDefinition + "/vasShortDesc")},
         .element = kVasDefinition,
         .errors = {{"fe30", missing("Vas Code")}, {"fe31", missing("Vas Short Desc")}}});
  // The code comes from the kVasDefinition table of these releases, where the description is
  // mandatory and its absence fatal.
  t.add({.label = "without its description: the fatal fe32",
         .change = {drop(kVasDefinition + "/vasDesc")},
         .element = kVasDefinition,
         .errors = {{"fe32", missing("Vas Desc")}}});
  // The table skips the missing items of an empty definition, so the three codes appear only when
  // at least one item is there.
  t.add({.label = "empty: nothing", .change = {empty(kVasDefinition)}, .element = kVasDefinition});

  t.subject("message description definition");
  // A missing item is a warning in a message description and fatal in a value-added service
  // definition, though the two blocks are built alike.
  t.add({.label = "without its code: wa30",
         .change = {drop(kMessageDefinition + "/messageDescriptionCode")},
         .element = kMessageDefinition,
         .errors = {{"wa30", missing("Message Description Code")}}});
  t.add({.label = "without its description: wa31",
         .change = {drop(kMessageDefinition + "/messageDescription")},
         .element = kMessageDefinition,
         .errors = {{"wa31", missing("Message Description")}}});
  t.add({.label = "empty: nothing",
         .change = {empty(kMessageDefinition)},
         .element = kMessageDefinition});
}

// The transfer batch's blocks and the audit block: its totals against the
// recalculation (a stated 0 is not judged), its call time stamps mandatory
// in release 3.01, -R adding what is missing.
void batchAndAudit(RuleTable& t) {
  t.subject("transfer batch");
  // The three are dropped together to fix the order of their codes. The batch stays non-empty, but
  // the row for the empty batch below shows that this makes no difference here.
  t.add({.label = "without batch control, network and audit: fe30 fe32 fe36 in that order",
         .change = {drop(kBci), drop(kNetwork), drop(kAudit)},
         .element = kBatch,
         .errors = {{"fe30", missing("Batch Control Info")},
                    {"fe32", missing("Network Info")},
                    {"fe36", missing("Audit Control Info")}}});
  t.add({.label = "without its audit control info: fe36, one fatal error",
         .change = {drop(kAudit)},
         .element = kBatch,
         .errors = {{"fe36", missing("Audit Control Info")}}});
  // The batch's blocks are checked in one row, since they can be read from the same unchanged
  // file. The accounting info has no condition: it may be absent, whereas network, control and
  // audit info may not.
  t.add({.label = "its blocks are marked",
         .element = kBci,
         .marks = {{"cond", "M"}},
         .elsewhere = {{kAccounting, {}, {absent("cond")}},
                       {kNetwork, {}, {{"cond", "M"}}},
                       {kBatch + "/vasInfo", {}, {{"repeat", "Y"}, {"count", "1"}}},
                       {kVasDefinition, {}, {absent("cond")}},
                       {kBatch + "/messageDescriptionInfo", {}, {{"repeat", "Y"}}},
                       {kAudit, {}, {{"cond", "M"}}},
                       {kAudit + "/totalChargeValueList", {}, {{"cond", "M"}, {"repeat", "Y"}}},
                       {kChargeTotal, {}, {{"cond", "M"}}},
                       {kChargeTotal + "/chargeType", {}, {{"cond", "M"}}},
                       {kAudit + "/callEventDetailsCount", {}, {{"cond", "M"}}}}});
  // The events still quote exchange rate, tax and discount codes. Without the lists that define
  // them such codes go to no rule, so dropping the accounting info raises nothing in the events
  // either.
  t.add({.label = "without accounting, VAS and message description info: nothing",
         .change = {drop(kAccounting), drop(kBatch + "/vasInfo"),
                    drop(kBatch + "/messageDescriptionInfo")},
         .element = kBatch});
  // The decoder supplies the call event list itself and marks it as a dummy, so later steps find
  // one. Since the list then exists, its absence has no code in the result.
  t.add({.label = "empty: a call event list of its own, then fe30 fe32 fe36",
         .change = {empty(kBatch)},
         .element = kBatch,
         .errors = {{"fe30", missing("Batch Control Info")},
                    {"fe32", missing("Network Info")},
                    {"fe36", missing("Audit Control Info")}},
         .elsewhere = {{kEvents, {}, {{"dummy", "Y"}, {"cond", "M"}, {"repeat", "Y"}}}}});
  t.add({.label = "without call events: a list of its own and no fe35",
         .change = {drop(kEvents)},
         .element = kEvents,
         .marks = {{"dummy", "Y"}, {"cond", "M"}, {"repeat", "Y"}}});
  // Three faults of different kinds are put in at once: a missing item, a missing block and a
  // value out of range. Each has a row that reports it; under -MV none may show.
  t.add({.label = "decoded without validation (-MV): no error",
         .change = {drop(kBci + "/sender"), drop(kAudit),
                    setText(kMocBasic + "/totalCallEventDuration", "-1")},
         .switches = {"-MV"},
         .element = kBatch});

  // One change gives two severe errors. A duration of -1 is below 0, and it also moves the end of
  // the call to 09:59:59, before the charging stamp of 10:00:00. The count of 0 belongs to the
  // content transaction, which these releases do not have.
  t.add({.label = "the split file counts its events by kind and their errors",
         .change = {setText(kMocBasic + "/totalCallEventDuration", "-1")},
         .element = kEvents,
         .marks = {{"cedCount", "6"},
                   {"mocCount", "1"},
                   {"mtcCount", "1"},
                   {"sseCount", "1"},
                   {"vasCount", "1"},
                   {"scuCount", "1"},
                   {"gprsCount", "1"},
                   {"contCount", "0"},
                   {"feCount", "0"},
                   {"seCount", "2"},
                   {"waCount", "0"}},
         .elsewhere = {{kMocBasic + "/totalCallEventDuration",
                        {{"se20", "Total Call Event Duration is below 0."}}},
                       {kMocService + "/chargingTimeStamp",
                        {{"se100",
                          "Charging Time Stamp is later than the end of the call (its start plus "
                          "its duration)."}},
                        {},
                        kMocServicePositions}}});

  t.subject("audit control info");
  // The operator's note is added so that the block still holds something once its totals are gone;
  // an empty audit block reports nothing, as the next row shows.
  t.add({.label = "without its totals: fe30 fe31 fe32 fe33 in that order",
         .change = {drop(kAudit + "/totalChargeValueList"), drop(kAudit + "/totalTaxValue"),
                    drop(kAudit + "/totalDiscountValue"), drop(kAudit + "/callEventDetailsCount"),
                    append(kAudit, text("operatorSpecInformation", "a note"))},
         .element = kAudit,
         .errors = {{"fe30", missing("Total Charge Value List")},
                    {"fe31", missing("Total Tax Value")},
                    {"fe32", missing("Total Discount Value")},
                    {"fe33", missing("Call Event Details Count")}}});
  t.add({.label = "empty: nothing", .change = {empty(kAudit)}, .element = kAudit});
  // The decoder runs the shared audit routine first and judges the two call time stamps after it.
  // Their warnings therefore follow fe33, and the row drops one total to make that order visible.
  t.add({.label = "release 3.01 without its call time stamps: wa35 wa36 after the totals' codes",
         .file = "batch 3.01",
         .change = {drop(kAudit + "/earliestCallTimeStamp"), drop(kAudit + "/latestCallTimeStamp"),
                    drop(kAudit + "/callEventDetailsCount")},
         .element = kAudit,
         .errors = {{"fe33", missing("Call Event Details Count")},
                    {"wa35", missing("Earliest Call Time Stamp")},
                    {"wa36", missing("Latest Call Time Stamp")}}});
  t.add({.label = "release 3.01's call time stamps are mandatory",
         .file = "batch 3.01",
         .element = kAudit + "/earliestCallTimeStamp",
         .marks = {{"cond", "M"}},
         .elsewhere = {{kAudit + "/latestCallTimeStamp", {}, {{"cond", "M"}}}}});
  // The earliest stamp agrees with the events. The latest says 10:04:00 while the GPRS call is at
  // 10:05:00, so it gives wa100. Release 2 takes away the duty to state the stamps but not the
  // comparison once they are stated.
  t.add({.label = "release 3.02's call time stamps are optional, and judged",
         .change = {before(kAudit + "/totalChargeValueList",
                           dateTimeLong("earliestCallTimeStamp", "20020701100000", "+0200") +
                               dateTimeLong("latestCallTimeStamp", "20020701100400", "+0200"))},
         .element = kAudit + "/earliestCallTimeStamp",
         .marks = {absent("cond")},
         .elsewhere = {
             {kAudit + "/latestCallTimeStamp",
              {{"wa100", "Latest Call Time Stamp differs from the one found in the call events."}},
              {absent("cond")}}}});
  // The stated 09:00:00 is an hour before the MO call, the first event. The change is to the local
  // time, but the error stands on the stamp as a whole.
  t.add(
      {.label = "an earliest call time stamp other than the events' earliest: wa100",
       .file = "batch 3.01",
       .change = {setText(kAudit + "/earliestCallTimeStamp/localTimeStamp", hex("20020701090000"))},
       .element = kAudit + "/earliestCallTimeStamp",
       .errors = {
           {"wa100", "Earliest Call Time Stamp differs from the one found in the call events."}}});
  // The earliest stamp uses wa15 and the latest wa16 for a malformed offset, so the code alone
  // tells which of the two is meant.
  t.add({.label = "an earliest call offset without its sign: wa15",
         .file = "batch 3.01",
         .change = {setText(kAudit + "/earliestCallTimeStamp/utcTimeOffset", hex("0200"))},
         .element = kAudit + "/earliestCallTimeStamp/utcTimeOffset",
         .errors = {{"wa15", kOffsetForm}}});
  t.add({.label = "a latest call offset of three characters: wa16",
         .file = "batch 3.01",
         .change = {setText(kAudit + "/latestCallTimeStamp/utcTimeOffset", hex("+02"))},
         .element = kAudit + "/latestCallTimeStamp/utcTimeOffset",
         .errors = {{"wa16", kOffsetForm}}});
  // The stamps are absent at first, and the shared routine adds them from the recalculation. The
  // decoder then finds them present and clears wa35 and wa36 instead of setting them. Without -R
  // it hides the recalculated values from that routine for the length of the call, so that none is
  // added.
  t.add({.label = "release 3.01 under -R without its call time stamps: both added, no wa35 wa36",
         .file = "batch 3.01",
         .change = {drop(kAudit + "/earliestCallTimeStamp"), drop(kAudit + "/latestCallTimeStamp")},
         .switches = {"-R"},
         .element = kAudit + "/earliestCallTimeStamp/localTimeStamp",
         .marks = {textIs("20020701100000"), {"calculated", "20020701100000"}},
         .elsewhere = {
             {kAudit + "/earliestCallTimeStamp/utcTimeOffset", {}, {textIs("+0200")}},
             {kAudit + "/latestCallTimeStamp/localTimeStamp", {}, {textIs("20020701100500")}}}});
  // With no events there is nothing to recalculate, so the stamps stay absent even under -R. The
  // decoder sets the two warnings only without -R, so they are missing here although this is
  // release 3.01.
  t.add({.label = "release 3.01 under -R without call events: no time stamp to add, no wa35 wa36",
         .file = "batch 3.01",
         .change = {drop(kEvents), drop(kAudit + "/earliestCallTimeStamp"),
                    drop(kAudit + "/latestCallTimeStamp")},
         .switches = {"-R"},
         .element = kAudit});
  // The stated values are the sums of the six events, given in full at auditControlInfo(). The
  // recalculated value is written beside each stated one, here as the attribute calculated.
  t.add({.label = "the stated totals are matched: no error",
         .change = {setText(kChargeTotal + "/totalCharge", "550"),
                    setText(kAudit + "/totalTaxValue", "145"),
                    setText(kAudit + "/totalDiscountValue", "5"),
                    setText(kAudit + "/callEventDetailsCount", "6")},
         .element = kAudit + "/totalTaxValue",
         .marks = {{"calculated", "145"}, {"cond", "M"}},
         .elsewhere = {{kChargeTotal + "/totalCharge", {}, {{"calculated", "550"}}},
                       {kAudit + "/totalDiscountValue", {}, {{"calculated", "5"}}},
                       {kAudit + "/callEventDetailsCount", {}, {{"calculated", "6"}}}}});
  // Each stated value is wrong by itself and each is compared on its own, so one wrong total does
  // not keep the others from being judged.
  t.add(
      {.label = "totals other than the recalculated ones: fe100 on each",
       .change = {setText(kChargeTotal + "/totalCharge", "500"),
                  setText(kAudit + "/totalTaxValue", "100"),
                  setText(kAudit + "/totalDiscountValue", "6"),
                  setText(kAudit + "/callEventDetailsCount", "5")},
       .element = kAudit + "/totalTaxValue",
       .errors = {{"fe100", "Total Tax Value differs from the total of the call events."}},
       .elsewhere = {
           {kChargeTotal + "/totalCharge",
            {{"fe100", "Total Charge differs from the total of the call events."}}},
           {kAudit + "/totalDiscountValue",
            {{"fe100", "Total Discount Value differs from the total of the call events."}}},
           {kAudit + "/callEventDetailsCount",
            {{"fe100", "Call Event Details Count differs from the total of the call events."}}}}});
  // The MO call's tax goes from 19 to -150, so the total is 145 - 19 - 150 = -24. The stated value
  // agrees, which leaves the test of the sign as the one that fails.
  t.add({.label = "a negative tax total equal to the recalculated one: fe20 only",
         .change = {setText(kMocCharge + "/taxInformation/TaxInformation/taxValue", "-150"),
                    setText(kAudit + "/totalTaxValue", "-24")},
         .element = kAudit + "/totalTaxValue",
         .errors = {{"fe20", "Total Tax Value is below 0."}}});
  // -6 differs from the 6 events and is below 1, so both codes apply, the comparison first.
  t.add(
      {.label = "a negative call count: fe100 fe20",
       .change = {setText(kAudit + "/callEventDetailsCount", "-6")},
       .element = kAudit + "/callEventDetailsCount",
       .errors = {{"fe100", "Call Event Details Count differs from the total of the call events."},
                  {"fe20", "Call Event Details Count is 0 or below."}}});
  // The first pass compares 6 with 5 and leaves fe100. In the second the stated 0 skips the rule,
  // so the flag is neither set nor cleared. A row that turns a total into 0 cannot expect older
  // flags to go.
  t.add({.label = "a total of 0 is not judged: an earlier fe100 stays",
         .change = {setText(kAudit + "/totalDiscountValue", "6")},
         .action = Action::Validate,
         .edit = {setText(kAudit + "/totalDiscountValue", "0")},
         .element = kAudit + "/totalDiscountValue",
         .marks = {{"fe100", "Y"}}});
  // -R fills in what is missing and leaves what is stated: the 100 stays with 145 beside it. The
  // zeros show that the exemption of 0 holds under -R as well.
  t.add({.label = "under -R the stated totals stay, judged against the recalculation beside them: "
                  "fe100 on a tax of 100, totals of 0 still not judged",
         .change = {setText(kAudit + "/totalTaxValue", "100")},
         .switches = {"-R"},
         .element = kAudit + "/totalTaxValue",
         .errors = {{"fe100", "Total Tax Value differs from the total of the call events."}},
         .marks = {textIs("100"), {"calculated", "145"}},
         .elsewhere = {{kAudit + "/totalDiscountValue", {}, {textIs("0"), {"calculated", "5"}}},
                       {kAudit + "/callEventDetailsCount", {}, {textIs("0"), {"calculated", "6"}}},
                       {kChargeTotal + "/totalCharge", {}, {textIs("0"), {"calculated", "550"}}}}});
  // An element without text counts as stated, so -R does not fill it. The 5 is written beside it
  // as the recalculated value.
  t.add({.label = "a total without text under -R stays without text, the recalculation beside it, "
                  "and is not judged",
         .action = Action::Validate,
         .edit = {empty(kAudit + "/totalDiscountValue")},
         .switches = {"-R"},
         .element = kAudit + "/totalDiscountValue",
         .marks = {textIs(""), {"calculated", "5"}}});
  // The codes report the file as it came, and the values are filled in all the same, so a filled
  // total does not hide that it was missing. The discount total is left in place and therefore has
  // no fe32.
  t.add({.label = "under -R missing totals still raise fe30 fe31 fe33 and are filled in from the "
                  "recalculation",
         .change = {drop(kAudit + "/totalChargeValueList"), drop(kAudit + "/totalTaxValue"),
                    drop(kAudit + "/callEventDetailsCount")},
         .switches = {"-R"},
         .element = kAudit,
         .errors = {{"fe30", missing("Total Charge Value List")},
                    {"fe31", missing("Total Tax Value")},
                    {"fe33", missing("Call Event Details Count")}},
         .elsewhere = {{kAudit + "/totalChargeValueList", {}, {{"repeat", "Y"}, {"count", "1"}}},
                       {kChargeTotal + "/chargeType", {}, {textIs("00"), {"cond", "M"}}},
                       {kChargeTotal + "/totalCharge", {}, {textIs("550")}},
                       {kAudit + "/totalTaxValue", {}, {textIs("145")}},
                       {kAudit + "/callEventDetailsCount", {}, {textIs("6")}}}});

  t.subject("total charge value");
  t.add({.label = "empty: fe30 fe31",
         .change = {append(kAudit + "/totalChargeValueList", el("TotalChargeValue", ""))},
         .element = kChargeTotal + "[2]",
         .errors = {{"fe30", missing("Charge Type")}, {"fe31", missing("Total Charge")}},
         .marks = {{"cond", "M"}}});
  t.add({.label = "a charge type 50: fe21",
         .change = {setText(kChargeTotal + "/chargeType", hex("50"))},
         .element = kChargeTotal + "/chargeType",
         .errors = {
             {"fe21", "Charge Type is not 00, 01, 02, 03, 04, 05, 14, 15, 21, 100, 101 or 102."}}});
  // The list counts 4, the valid total of type 00 and the three added ones. Their totals are 0 and
  // so escape the comparison, which leaves the charge types as the thing tested.
  t.add({.label = "charge types 05, 100 and 102 pass",
         .change = {append(
             kAudit + "/totalChargeValueList",
             el("TotalChargeValue", text("chargeType", "05") + num("totalCharge", 0)) +
                 el("TotalChargeValue", text("chargeType", "100") + num("totalCharge", 0)) +
                 el("TotalChargeValue", text("chargeType", "102") + num("totalCharge", 0)))},
         .element = kAudit + "/totalChargeValueList",
         .marks = {{"count", "4"}}});
  // Recalculated charges are kept by charge type. Without a type there is no sum to find, so the
  // stated 550 is compared with 0 and differs although it is the right total of type 00.
  t.add({.label = "a total charge without its charge type: fe30, judged against 0",
         .change = {drop(kChargeTotal + "/chargeType"),
                    setText(kChargeTotal + "/totalCharge", "550")},
         .element = kChargeTotal,
         .errors = {{"fe30", missing("Charge Type")}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {{"calculated", "0"}}}}});
}

// A charge detail of type 00 of the charge and stamp.
std::string chargeDetail(long charge, const std::string& stamp) {
  // A shorter detail than the one in chargeInformation(), without units. The row on empty details
  // shows that day category and time band are the two items a detail must have, and both are given
  // here.
  return el("ChargeDetail", text("chargeType", "00") + num("charge", charge) +
                                dateTime("chargeDetailTimeStamp", stamp, 0) +
                                text("dayCategory", "I") + text("timeBand", "P"));
}

const char* const kChargedItemCode = "Charged Item is not a defined charged item.";

// The charge information of a call event: its charged item, exchange rate,
// charge details, taxes and discount, and the totals they add to.
void charges(RuleTable& t) {
  t.subject("charge information");
  // The second charge information is empty, so it adds nothing to the totals and just the missing
  // items are seen. Exchange rate, taxes and discount may be absent.
  t.add({.label = "empty: se30 se34",
         .change = {append(kMocService + "/chargeInformationList", el("ChargeInformation", ""))},
         .element = kMocCharge + "[2]",
         .errors = {{"se30", missing("Charged Item")}, {"se34", missing("Charge Detail List")}},
         .marks = {{"cond", "M"}}});
  // C is sent through hex() and then judged as the letter; the rows that follow take another
  // undefined letter and two that are defined.
  t.add({.label = "a charged item C: se20",
         .change = {setText(kMocCharge + "/chargedItem", hex("C"))},
         .element = kMocCharge + "/chargedItem",
         .errors = {{"se20", kChargedItemCode}}});
  t.add({.label = "a charged item L: se20",
         .change = {setText(kMocCharge + "/chargedItem", hex("L"))},
         .element = kMocCharge + "/chargedItem",
         .errors = {{"se20", kChargedItemCode}}});
  t.add({.label = "charged items I and N pass",
         .change = {setText(kMocCharge + "/chargedItem", hex("I")),
                    setText(kMtc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                                   "ChargeInformation/chargedItem",
                            hex("N"))},
         .element = kMocCharge + "/chargedItem",
         .marks = {textIs("I"), {"cond", "M"}}});
  // The MO call's 100 drops out of the sum, since its charged item is not a defined one: 550 - 100
  // = 450. The total is set to 550 because a stated 0 would not have been judged and the loss
  // would not show.
  t.add({.label = "a charged item without text is judged as \"\" and adds nothing to the totals",
         .change = {empty(kMocCharge + "/chargedItem"),
                    setText(kChargeTotal + "/totalCharge", "550")},
         .element = kMocCharge + "/chargedItem",
         .errors = {{"se20", kChargedItemCode}},
         .elsewhere = {{kChargeTotal + "/totalCharge",
                        {{"fe100", "Total Charge differs from the total of the call events."}},
                        {{"calculated", "450"}}}}});
  // 5 is within 0 to 99, so the range test passes and the search among the definitions fails. The
  // next row uses 100, which fails both, range first.
  t.add(
      {.label = "an exchange rate code not defined: se101",
       .change = {setText(kMocCharge + "/exchangeRateCode", "5")},
       .element = kMocCharge + "/exchangeRateCode",
       .errors = {{"se101", "Exchange Rate Code is not defined in the Accounting Information."}}});
  t.add(
      {.label = "an exchange rate code of 100: fe20 se101",
       .change = {setText(kMocCharge + "/exchangeRateCode", "100")},
       .element = kMocCharge + "/exchangeRateCode",
       .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."},
                  {"se101", "Exchange Rate Code is not defined in the Accounting Information."}}});
  // The row uses the 3.03 batch because there the currency conversion may be dropped without fe34.
  // The code 100 would fail both tests if it were judged at all.
  t.add({.label = "without a currency conversion an exchange rate code goes to no rule",
         .file = "batch 3.03",
         .change = {drop(kAccounting + "/currencyConversion"),
                    setText(kMocCharge + "/exchangeRateCode", "100")},
         .element = kMocCharge + "/exchangeRateCode"});

  t.subject("charge detail");
  t.add({.label = "without day category and time band: se30 se31",
         .change = {drop(kMocDetail + "/dayCategory"), drop(kMocDetail + "/timeBand")},
         .element = kMocDetail,
         .errors = {{"se30", missing("Day Category")}, {"se31", missing("Time Band")}}});
  t.add({.label = "empty: se30 se31",
         .change = {append(kMocCharge + "/chargeDetailList", el("ChargeDetail", ""))},
         .element = kMocDetail + "[2]",
         .errors = {{"se30", missing("Day Category")}, {"se31", missing("Time Band")}}});
  // The audit block rejects type 50 with fe21, but a charge detail takes it. The charge now
  // belongs to another type than 00, which goes unnoticed because the stated total is 0.
  t.add({.label = "a charge type 50 is not judged",
         .change = {setText(kMocDetail + "/chargeType", hex("50"))},
         .element = kMocDetail + "/chargeType",
         .marks = {textIs("50")}});
  // Three items are changed in one row, since each is judged by itself. The values are numbers and
  // are written without hex().
  t.add(
      {.label = "a negative charge, charged and chargeable units: se20 on each",
       .change = {setText(kMocDetail + "/charge", "-1"),
                  setText(kMocDetail + "/chargeableUnits", "-1"),
                  setText(kMocDetail + "/chargedUnits", "-1")},
       .element = kMocDetail + "/charge",
       .errors = {{"se20", "Charge is below 0."}},
       .elsewhere = {{kMocDetail + "/chargeableUnits", {{"se20", "Chargeable Units is below 0."}}},
                     {kMocDetail + "/chargedUnits", {{"se20", "Charged Units is below 0."}}}}});
  // The first pass sets se20 on -1. Without text the rule still runs, takes the value as 0 and
  // clears the flag, unlike the codes whose rules are skipped.
  t.add({.label = "chargeable units without text are judged as 0: se20 goes",
         .change = {setText(kMocDetail + "/chargeableUnits", "-1")},
         .action = Action::Validate,
         .edit = {empty(kMocDetail + "/chargeableUnits")},
         .element = kMocDetail + "/chargeableUnits"});
  // The valid detail and the two added ones make three, and the mark is looked for on the last, so
  // a routine that stops after the first member would fail.
  t.add({.label = "each member of a list of three is marked and counted",
         .change = {append(kMocCharge + "/chargeDetailList",
                           chargeDetail(1, "20020701100000") + chargeDetail(2, "20020701100000"))},
         .element = kMocCharge + "/chargeDetailList",
         .marks = {{"count", "3"}, {"cond", "M"}, {"repeat", "Y"}},
         .elsewhere = {{kMocDetail + "[3]", {}, {{"cond", "M"}}}}});

  t.subject("tax information");
  t.add({.label = "empty: se30 se31",
         .change = {append(kMocCharge + "/taxInformation", el("TaxInformation", ""))},
         .element = kMocCharge + "/taxInformation/TaxInformation[2]",
         .errors = {{"se30", missing("Tax Code")}, {"se31", missing("Tax Value")}}});
  // The code is tested for its range and then looked up in the accounting info. 1000 fails both,
  // and the fatal code comes first.
  t.add({.label = "a tax code of 1000: fe20 se100",
         .change = {setText(kMocCharge + "/taxInformation/TaxInformation/taxCode", "1000")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode",
         .errors = {{"fe20", "Tax Code is outside 0 to 999."},
                    {"se100", "Tax Code is not defined in the Accounting Information."}}});
  t.add({.label = "a tax code not defined: se100",
         .change = {setText(kMocCharge + "/taxInformation/TaxInformation/taxCode", "7")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode",
         .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}});
  // The tax code is judged against the taxation list, and without that list its rule does not run.
  // This covers the range test too, so not even 1000 is reported.
  t.add({.label = "without a taxation a tax code goes to no rule",
         .change = {drop(kAccounting + "/taxation"),
                    setText(kMocCharge + "/taxInformation/TaxInformation/taxCode", "1000")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode"});
  // The lookup runs on the empty text and finds no definition of that code, hence se100 but no
  // fe20. The discount code below is not looked up without text.
  t.add({.label = "a tax code without text is looked up as \"\": se100",
         .action = Action::Validate,
         .edit = {empty(kMocCharge + "/taxInformation/TaxInformation/taxCode")},
         .element = kMocCharge + "/taxInformation/TaxInformation/taxCode",
         .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}});

  t.subject("discount information");
  t.add({.label = "without its code: se30",
         .change = {drop(kMocCharge + "/discountInformation/discountCode")},
         .element = kMocCharge + "/discountInformation",
         .errors = {{"se30", missing("Discount Code")}}});
  t.add({.label = "a discount code not defined: se102",
         .change = {setText(kMocCharge + "/discountInformation/discountCode", "5")},
         .element = kMocCharge + "/discountInformation/discountCode",
         .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}});
  t.add({.label = "without a discounting a discount code goes to no rule",
         .change = {drop(kAccounting + "/discounting"),
                    setText(kMocCharge + "/discountInformation/discountCode", "100")},
         .element = kMocCharge + "/discountInformation/discountCode"});
  // 5 is not defined, so the first pass leaves se102. The second skips the rule for want of text
  // and the flag stays, the same behaviour as in the discount definition itself.
  t.add({.label = "a discount code without text goes to no rule: its se102 stays",
         .change = {setText(kMocCharge + "/discountInformation/discountCode", "5")},
         .action = Action::Validate,
         .edit = {empty(kMocCharge + "/discountInformation/discountCode")},
         .element = kMocCharge + "/discountInformation/discountCode",
         .marks = {{"se102", "Y"}}});
  // The MO call's tax changes from 19 to -19, which takes 38 off the total: 145 - 38 = 107. Its
  // discount is the only one in the batch, so that total becomes -5.
  t.add({.label = "taxes and discounts of any sign add to their totals",
         .change = {setText(kMocCharge + "/taxInformation/TaxInformation/taxValue", "-19"),
                    setText(kMocCharge + "/discountInformation/discount", "-5")},
         .element = kAudit + "/totalTaxValue",
         .marks = {{"calculated", "107"}},
         .elsewhere = {{kAudit + "/totalDiscountValue", {}, {{"calculated", "-5"}}}}});
}

// The services of a call event: the basic services, the supplementary,
// value-added and CAMEL services and the dual service, added to the MO call
// in the module's order of its items.
void services(RuleTable& t) {
  t.subject("basic service used");
  // A basic service used must have its service and its charges; the charging stamp has no code for
  // being absent.
  t.add(
      {.label = "empty: se30 se32",
       .change = {append(kMoc + "/basicServiceUsedList", el("BasicServiceUsed", ""))},
       .element = kMocService + "[2]",
       .errors = {{"se30", missing("Basic Service")}, {"se32", missing("Charge Information List")}},
       .marks = {{"cond", "M"}}});
  // The replacement holds a transparency indicator, so the group is not empty and its missing code
  // is what the row reports.
  t.add({.label = "a basic service without its code: se30",
         .change = {replace(kMocService + "/basicService",
                            el("basicService", num("transparencyIndicator", 1)))},
         .element = kMocService + "/basicService",
         .errors = {{"se30", missing("Service Code")}}});
  t.add({.label = "a service code is counted and its code marked",
         .element = kMocService + "/basicService/serviceCode",
         .marks = {{"count", "1"}, {"cond", "M"}},
         .elsewhere = {{kMocService + "/basicService/serviceCode/teleServiceCode",
                        {},
                        {{"cond", "M"}, textIs("11")}}}});
  t.add({.label = "a transparency indicator 2: se20",
         .change = {append(kMocService + "/basicService", num("transparencyIndicator", 2))},
         .element = kMocService + "/basicService/transparencyIndicator",
         .errors = {{"se20", "Transparency Indicator is not 0 or 1."}}});
  // 90 is not in the list of tele services; the next row takes 41, which is, and the one after it
  // does the same check for a bearer service.
  t.add({.label = "a tele service code 90: se20",
         .change = {setText(kMocService + "/basicService/serviceCode/teleServiceCode", hex("90"))},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode",
         .errors = {{"se20", "Tele Service Code is not a defined code."}}});
  t.add({.label = "a tele service code 41 passes",
         .change = {setText(kMocService + "/basicService/serviceCode/teleServiceCode", hex("41"))},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode"});
  t.add({.label = "a bearer service code 27: se20",
         .change = {replace(kMocService + "/basicService/serviceCode/teleServiceCode",
                            text("bearerServiceCode", "27"))},
         .element = kMocService + "/basicService/serviceCode/bearerServiceCode",
         .errors = {{"se20", "Bearer Service Code is not a defined code."}}});
  // The edit empties the code after decoding. The rule runs on the empty text and finds no such
  // code in its list.
  t.add({.label = "a tele service code without text is judged as \"\": se20",
         .action = Action::Validate,
         .edit = {empty(kMocService + "/basicService/serviceCode/teleServiceCode")},
         .element = kMocService + "/basicService/serviceCode/teleServiceCode",
         .errors = {{"se20", "Tele Service Code is not a defined code."}}});

  t.subject("HSCSD information");
  // A complete and valid set of basic parameters, reused by the rows that spoil one part of it or
  // add to it.
  const std::string basicHscsd =
      el("basicHSCSDParameters", num("fnur", 1) + num("maxNumberOfChannels", 2) +
                                     el("channelCodingsAcceptable", num("ChannelCoding", 1)) +
                                     num("channelCodingUsed", 1) + num("numberOfChannelsUsed", 2));
  const std::string hscsd = kMocService + "/hSCSDInformation";
  t.add({.label = "empty: se30",
         .change = {append(kMocService, el("hSCSDInformation", ""))},
         .element = hscsd,
         .errors = {{"se30", missing("Basic HSCSD Parameters")}}});
  // The list of acceptable codings gives a warning and the other three items severe errors, mixed
  // in the order of the checks. The fixed network user rate may be absent.
  t.add({.label = "empty basic parameters: se31 wa34 se32 se33",
         .change = {append(kMocService, el("hSCSDInformation", el("basicHSCSDParameters", "")))},
         .element = hscsd + "/basicHSCSDParameters",
         .errors = {{"se31", missing("Max Number Of Channels")},
                    {"wa34", missing("Channel Coding Acceptable List")},
                    {"se32", missing("Channel Coding Used")},
                    {"se33", missing("Number Of Channels Used")}}});
  // Changes are made in the order they are listed: the group is added first, and the second change
  // then finds the rate inside it. Swapped, the second would have no element to set.
  t.add({.label = "a fixed network user rate 9: wa20",
         .change = {append(kMocService, el("hSCSDInformation", basicHscsd)),
                    setText(kMocService + "/hSCSDInformation/basicHSCSDParameters/fnur", "9")},
         .element = hscsd + "/basicHSCSDParameters/fnur",
         .errors = {{"wa20", "Fixed Network User Rate is outside 1 to 8."}}});
  t.add({.label = "acceptable channel codings are marked and counted",
         .change = {append(kMocService, el("hSCSDInformation", basicHscsd)),
                    append(hscsd + "/basicHSCSDParameters/channelCodingsAcceptable",
                           num("ChannelCoding", 2))},
         .element = hscsd + "/basicHSCSDParameters/channelCodingsAcceptable",
         .marks = {{"count", "2"}, {"cond", "M"}, {"repeat", "Y"}},
         .elsewhere = {{hscsd + "/basicHSCSDParameters/channelCodingsAcceptable/ChannelCoding[2]",
                        {},
                        {{"cond", "M"}}}}});
  t.add({.label = "no acceptable channel coding: wa34 on the list",
         .change = {append(kMocService, el("hSCSDInformation", basicHscsd)),
                    empty(hscsd + "/basicHSCSDParameters/channelCodingsAcceptable")},
         .element = hscsd + "/basicHSCSDParameters/channelCodingsAcceptable",
         .errors = {{"wa34", "Channel Coding Acceptable List holds no Channel Coding."}},
         .marks = {{"count", "0"}}});
  // The 3.01 module holds a single parameter modification under this name, and the 3.02 and 3.03
  // module a list of them. The row therefore needs the 3.01 file.
  t.add({.label = "release 3.01: an empty parameter modification: se30 se31 se32 se33",
         .file = "batch 3.01",
         .change = {append(kMocService, el("hSCSDInformation",
                                           basicHscsd + el("hSCSDParameterModification", "")))},
         .element = hscsd + "/hSCSDParameterModification",
         .errors = {{"se30", missing("Channel Coding Used")},
                    {"se31", missing("Number Of Channels Used")},
                    {"se32", missing("Initiating Party")},
                    {"se33", missing("Modification Timestamp")}}});

  t.subject("supplementary service used");
  const std::string supplList = kMoc + "/supplServiceUsedList";
  const std::string suppl = supplList + "/SupplServiceUsed";
  // Gives the change that adds a list with one supplementary service to the MO call. It goes
  // directly behind the basic services because the items of a call have to stand in the module's
  // order.
  const auto supplOf = [&](const std::string& code, long action) {
    return after(kMoc + "/basicServiceUsedList",
                 el("supplServiceUsedList",
                    el("SupplServiceUsed",
                       text("supplServiceCode", code) + num("supplServiceActionCode", action))));
  };
  t.add({.label = "a code FF: se20",
         .change = {supplOf("FF", 1)},
         .element = suppl + "/supplServiceCode",
         .errors = {{"se20", "Supplementary Service Code is not a defined code."}}});
  // The member has no mandatory mark although its code does. The attribute ced carries the number
  // of the call event, 1 for the MO call as the first.
  t.add({.label = "a code 9B and an action 6 pass; the member is not marked mandatory",
         .change = {supplOf("9B", 6)},
         .element = suppl,
         .marks = {absent("cond"), {"ced", "1"}},
         .elsewhere = {{suppl + "/supplServiceCode", {}, {{"cond", "M"}}},
                       {supplList, {}, {{"count", "1"}, {"repeat", "Y"}}}}});
  // The condition is present and empty, which is not the same as absent: a test for an absent
  // attribute would fail here.
  t.add({.label = "its parameters are converted and marked with an empty condition",
         .change = {after(kMoc + "/basicServiceUsedList",
                          el("supplServiceUsedList",
                             el("SupplServiceUsed", text("supplServiceCode", "21") +
                                                        num("supplServiceActionCode", 1) +
                                                        text("ssParameters", "*21#"))))},
         .element = suppl + "/ssParameters",
         .marks = {{"cond", ""}, textIs("*21#")}});
  // The action is out of range by itself, se20, and its pairing with the code FF is a second
  // error, se22. The code's own se20 stands on the code, so three errors come from two values.
  t.add({.label = "an action 7 for the code FF: se20 se22 on the action",
         .change = {supplOf("FF", 7)},
         .element = suppl + "/supplServiceActionCode",
         .errors = {{"se20", "Supplementary Service Action Code is not a defined action code."},
                    {"se22",
                     "Supplementary Service Action Code 7 with Supplementary Service Code FF."}},
         .elsewhere = {{suppl + "/supplServiceCode",
                        {{"se20", "Supplementary Service Code is not a defined code."}}}}});
  // Though the code is marked as mandatory when present, an empty member has no code reported as
  // missing.
  t.add({.label = "empty: no missing item",
         .change = {after(kMoc + "/basicServiceUsedList",
                          el("supplServiceUsedList", el("SupplServiceUsed", "")))},
         .element = suppl});
  t.add({.label = "a code without text goes to no rule: its se20 stays",
         .change = {supplOf("FF", 1)},
         .action = Action::Validate,
         .edit = {empty(suppl + "/supplServiceCode")},
         .element = suppl + "/supplServiceCode",
         .marks = {{"se20", "Y"}}});
  // The same value 27 gives a warning here and se20 in a basic service used. The list holds its
  // codes directly, without a serviceCode around them.
  t.add({.label = "a bearer service code 27 of its basic services: wa21",
         .change = {append(kSse + "/supplServiceUsed",
                           el("basicServiceCodeList", text("bearerServiceCode", "27")))},
         .element = kSse + "/supplServiceUsed/basicServiceCodeList/bearerServiceCode",
         .errors = {{"wa21", "Bearer Service Code is not a defined code."}},
         .elsewhere = {{kSse + "/supplServiceUsed/basicServiceCodeList",
                        {},
                        {{"count", "1"}, {"repeat", "Y"}}}}});
  // Here the two kinds of code may stand side by side. This is a list and not a choice, unlike the
  // dual service, which reports both with se31.
  t.add({.label = "a list of basic services of both kinds, or of none, raises nothing",
         .change = {append(kSse + "/supplServiceUsed",
                           el("basicServiceCodeList",
                              text("teleServiceCode", "11") + text("bearerServiceCode", "20")))},
         .element = kSse + "/supplServiceUsed/basicServiceCodeList",
         .marks = {{"count", "2"}}});
  t.add({.label = "an empty list of basic services raises nothing",
         .change = {append(kSse + "/supplServiceUsed", el("basicServiceCodeList", ""))},
         .element = kSse + "/supplServiceUsed/basicServiceCodeList",
         .marks = {{"count", "0"}}});
  // The party is inserted before the charging stamp to keep the order of the items. The number is
  // converted even though the indicator beside it is wrong.
  t.add({.label = "a third party's CLIR indicator 2: se20",
         .change = {before(kSse + "/supplServiceUsed/chargingTimeStamp",
                           el("thirdPartyInformation",
                              bcd("thirdPartyNumber", "4930123") + num("clirIndicator", 2)))},
         .element = kSse + "/supplServiceUsed/thirdPartyInformation/clirIndicator",
         .errors = {{"se20", "CLIR Indicator is not 0 or 1."}},
         .elsewhere = {{kSse + "/supplServiceUsed/thirdPartyInformation/thirdPartyNumber",
                        {},
                        {textIs("4930123")}}}});

  t.subject("value-added service used");
  t.add({.label = "a member without its code: se30",
         .change = {after(
             kMoc + "/basicServiceUsedList",
             el("valueAddedServiceUsedList",
                el("ValueAddedServiceUsed", dateTime("chargingTimeStamp", "20020701100000", 0))))},
         .element = kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed",
         .errors = {{"se30", missing("Vas Code")}}});
  // The first member is charged at 10:01:01, one second after the call's end, and gets se100. The
  // second has no stamp to judge and must not clear that flag. The list's position is 4, where
  // that of the basic services is 3.
  t.add({.label = "a member without a charging stamp keeps the flag of the member before it",
         .change = {after(
             kMoc + "/basicServiceUsedList",
             el("valueAddedServiceUsedList",
                el("ValueAddedServiceUsed",
                   num("vasCode", 1) + dateTime("chargingTimeStamp", "20020701100101", 0)) +
                    el("ValueAddedServiceUsed", num("vasCode", 1))))},
         .element = kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed/chargingTimeStamp",
         .errors = {{"se100",
                     "Charging Time Stamp is later than the end of the call (its start plus its "
                     "duration)."}},
         .positions = Positions{0, 4, 0}});
  t.add({.label = "a value-added service event's service without its code: se30",
         .change = {drop(kVas + "/valueAddedServiceUsed/vasCode")},
         .element = kVas + "/valueAddedServiceUsed",
         .errors = {{"se30", missing("Vas Code")}}});

  t.subject("CAMEL service used");
  const std::string camel = kMoc + "/camelServiceUsed";
  // Three warnings and one severe error: of the four items, the service level alone is severe. The
  // order is that of the checks.
  t.add({.label = "empty: wa32 se30 wa33 wa34",
         .change = {after(kMoc + "/basicServiceUsedList", el("camelServiceUsed", ""))},
         .element = camel,
         .errors = {{"wa32", missing("Camel Server Address")},
                    {"se30", missing("Camel Service Level")},
                    {"wa33", missing("Camel Service Key")},
                    {"wa34", missing("Camel Call Reference")}}});
  // The call reference is given so that nothing is missing and just the three values are wrong.
  // The key, which may be any number from 0, gives a warning; the other two give severe errors.
  t.add(
      {.label = "a level 4, a key -1 and a call handling 2: se20 wa20 se20",
       .change = {after(kMoc + "/basicServiceUsedList",
                        el("camelServiceUsed",
                           bcd("camelServerAddress", "4917") + num("camelServiceLevel", 4) +
                               num("camelServiceKey", -1) + num("defaultCallHandling", 2) +
                               el("camelCallReference", bcd("mscAddress", "4917") +
                                                            text("callReferenceNumber", "0102"))))},
       .element = camel + "/camelServiceLevel",
       .errors = {{"se20", "CAMEL Service Level is outside 0 to 3."}},
       .elsewhere = {
           {camel + "/camelServiceKey", {{"wa20", "CAMEL Service Key is below 0."}}},
           {camel + "/defaultCallHandling", {{"se20", "Default Call Handling is not 0 or 1."}}}}});
  // Everything a CAMEL service needs except its call reference, which the next row wants empty and
  // the later ones add from `reference`.
  const std::string camelOk =
      bcd("camelServerAddress", "4917") + num("camelServiceLevel", 1) + num("camelServiceKey", 1);
  t.add({.label = "an empty call reference: wa30 wa31",
         .change = {after(kMoc + "/basicServiceUsedList",
                          el("camelServiceUsed", camelOk + el("camelCallReference", "")))},
         .element = camel + "/camelCallReference",
         .errors = {{"wa30", missing("Msc Address")}, {"wa31", missing("Call Reference Number")}}});
  const std::string reference =
      el("camelCallReference", bcd("mscAddress", "4917") + text("callReferenceNumber", "0102"));
  // The destination stands directly below the CAMEL service in these releases, and its number is
  // the one item it must have.
  t.add(
      {.label = "an empty destination: se30",
       .change = {after(kMoc + "/basicServiceUsedList",
                        el("camelServiceUsed", camelOk + reference + el("camelDestination", "")))},
       .element = camel + "/camelDestination",
       .errors = {{"se30", missing("Camel Destination Number")}}});
  // In the MO call's own charges a code of 100 also gives se101. The CAMEL charge is not looked up
  // in the accounting info. Its charge is 0, so the totals stay as they are.
  t.add(
      {.label = "an exchange rate code of its charge is tested for its range only",
       .change = {after(kMoc + "/basicServiceUsedList",
                        el("camelServiceUsed",
                           camelOk + reference +
                               el("camelChargeInformation",
                                  text("chargedItem", "D") + num("exchangeRateCode", 100) +
                                      el("chargeDetailList", chargeDetail(0, "20020701100000")))))},
       .element = camel + "/camelChargeInformation/exchangeRateCode",
       .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}}});

  t.subject("dual service requested");
  const std::string dual = kMoc + "/dualServiceRequested";
  t.add({.label = "a tele service code 90: se20",
         .change = {append(kMoc, el("dualServiceRequested", text("dualTeleServiceCode", "90")))},
         .element = dual + "/dualTeleServiceCode",
         .errors = {{"se20", "Dual Tele Service Code is not a defined code."}},
         .marks = {{"cond", "M"}}});
  // The file is decoded with one code and the second is added afterwards as plain text, since an
  // encoded choice cannot hold two.
  t.add({.label = "holding both codes: se31",
         .change = {append(kMoc, el("dualServiceRequested", text("dualTeleServiceCode", "11")))},
         .action = Action::Validate,
         .edit = {append(dual, el("dualBearerServiceCode", "20"))},
         .element = dual,
         .errors = {{"se31",
                     "Dual Service Requested holds both a Dual Tele Service Code and a Dual Bearer "
                     "Service Code."}}});
  t.add({.label = "holding neither code: se30",
         .change = {append(kMoc, el("dualServiceRequested", text("dualTeleServiceCode", "11")))},
         .action = Action::Validate,
         .edit = {empty(dual)},
         .element = dual,
         .errors = {{"se30",
                     "Dual Service Requested holds neither a Dual Tele Service Code nor a Dual "
                     "Bearer Service Code."}}});
}

// The call events of the kinds MOC, MTC, SSE, SCU and VAS and the order of
// their time stamps.
void callEvents(RuleTable& t) {
  t.subject("MO and MT call");
  // The equipment is dropped as well and gives no error, as it is optional in a call. The
  // supplementary service event reports it.
  t.add({.label = "an MO call holding only its basic call information: se31 se32",
         .change = {drop(kMoc + "/locationInformation"), drop(kMoc + "/equipmentInformation"),
                    drop(kMoc + "/basicServiceUsedList")},
         .element = kMoc,
         .errors = {{"se31", missing("Location Information")},
                    {"se32", missing("Basic Service Used List")}},
         .marks = {{"cond", "M"}}});
  t.add({.label = "an MT call holding only its basic call information: se31 se32",
         .change = {drop(kMtc + "/locationInformation"), drop(kMtc + "/equipmentInformation"),
                    drop(kMtc + "/basicServiceUsedList")},
         .element = kMtc,
         .errors = {{"se31", missing("Location Information")},
                    {"se32", missing("Basic Service Used List")}}});
  // The attribute ced is set on the blocks and on some of the groups within them, while plain
  // items such as the called number have a text and perhaps a condition. Marks missing from the
  // equipment show that it is optional here.
  t.add(
      {.label = "an MO call's blocks are marked",
       .element = kMocBasic,
       .marks = {{"cond", "M"}, {"ced", "1"}},
       .elsewhere = {
           {kMoc + "/locationInformation", {}, {{"cond", "M"}, {"ced", "1"}}},
           {kMoc + "/equipmentInformation", {}, {absent("cond"), {"ced", "1"}}},
           {kMoc + "/equipmentInformation/imeiOrEsn", {}, {absent("cond"), {"ced", "1"}}},
           {kMoc + "/equipmentInformation/imeiOrEsn/imei",
            {},
            {{"cond", "M"}, textIs("35000000000000")}},
           {kMoc + "/basicServiceUsedList", {}, {{"cond", "M"}, {"repeat", "Y"}, {"count", "1"}}},
           {kMocService, {}, {{"cond", "M"}, {"ced", "1"}}},
           {kMocService + "/basicService", {}, {{"cond", "M"}}},
           {kMocService + "/chargingTimeStamp", {}, {absent("cond"), {"ced", "1"}}},
           {kMocService + "/chargeInformationList", {}, {{"cond", "M"}, {"repeat", "Y"}}},
           {kMocBasic + "/destination/calledNumber", {}, {absent("cond"), textIs("493000000000")}},
           {kMocStart, {}, {{"cond", "M"}}},
           {kMocBasic + "/totalCallEventDuration", {}, {{"cond", "M"}}}}});
  t.add({.label = "a calling party carries no mark",
         .element = kMtcBasic + "/callOriginator/callingNumber",
         .marks = {absent("cond")},
         .elsewhere = {{kMtcBasic + "/callOriginator", {}, {absent("cond")}}}});
  // The call itself is marked but its content is not looked at, so it reports no missing items;
  // the row below empties one of its blocks and does get them.
  t.add({.label = "an empty MO call is not decoded",
         .change = {empty(kMoc)},
         .element = kMoc,
         .marks = {{"cond", "M"}}});
  t.add({.label = "an empty MO basic call information: se30 se31 se32",
         .change = {empty(kMocBasic)},
         .element = kMocBasic,
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Call Event Start Time Stamp")},
                    {"se32", missing("Total Call Event Duration")}}});
  // A start stamp without its local time is se31 and without its offset code se30. On the basic
  // call information se31 means that the whole stamp is missing.
  t.add({.label = "a start time stamp without its local time stamp: se31 on it",
         .change = {drop(kMocStart + "/localTimeStamp")},
         .element = kMocStart,
         .errors = {{"se31", missing("Local Time Stamp")}}});
  t.add({.label = "a start time stamp without its offset code: se30 on it",
         .change = {drop(kMocStart + "/utcTimeOffsetCode")},
         .element = kMocStart,
         .errors = {{"se30", missing("UTC Time Offset Code")}}});
  // Two stamps are changed at once: 5 is in range but not defined, and 100 is also out of range.
  // The network info defines the single code 0.
  t.add({.label = "an offset code not defined: se100; of 100: fe20 se100",
         .change = {setText(kMocStart + "/utcTimeOffsetCode", "5"),
                    setText(kMocService + "/chargingTimeStamp/utcTimeOffsetCode", "100")},
         .element = kMocStart + "/utcTimeOffsetCode",
         .errors = {{"se100", "UTC Time Offset Code is not defined in the Network Information."}},
         .elsewhere = {
             {kMocService + "/chargingTimeStamp/utcTimeOffsetCode",
              {{"fe20", "UTC Time Offset Code is outside 0 to 99."},
               {"se100", "UTC Time Offset Code is not defined in the Network Information."}}}}});
  t.add({.label = "a start stamp of 13 characters: se10",
         .change = {setText(kMocStart + "/localTimeStamp", hex("2002070110000"))},
         .element = kMocStart + "/localTimeStamp",
         .errors = {{"se10", kStampLength}}});
  // The call ends one second before it starts, at 09:59:59, so its charging stamp of 10:00:00 lies
  // after the end. Any row that makes a duration negative has to expect this second error.
  t.add({.label = "a duration of -1: se20, and the charging stamp is after the call's end",
         .change = {setText(kMocBasic + "/totalCallEventDuration", "-1")},
         .element = kMocBasic + "/totalCallEventDuration",
         .errors = {{"se20", "Total Call Event Duration is below 0."}},
         .elsewhere = {{kMocService + "/chargingTimeStamp",
                        {{"se100",
                          "Charging Time Stamp is later than the end of the call (its start plus "
                          "its duration)."}},
                        {},
                        kMocServicePositions}}});
  // The same for the second event: its end moves to 10:00:59, before the charging stamp of
  // 10:01:00. The first of the positions is 1, the index of the MT call.
  t.add(
      {.label = "an MT call's duration of -1: se20, and the charging stamp is after the call's end",
       .change = {setText(kMtcBasic + "/totalCallEventDuration", "-1")},
       .element = kMtcBasic + "/totalCallEventDuration",
       .errors = {{"se20", "Total Call Event Duration is below 0."}},
       .elsewhere = {{kMtc + "/basicServiceUsedList/BasicServiceUsed/chargingTimeStamp",
                      {{"se100",
                        "Charging Time Stamp is later than the end of the call (its start plus its "
                        "duration)."}},
                      {},
                      Positions{1, 3, 0}}}});
  // 2 lies in a gap between defined causes and 21 is just above the last one. The MO and the MT
  // call are used so that both fit in one row.
  t.add({.label = "causes for termination 2 and 21: se20; 16 passes",
         .change = {append(kMocBasic, num("causeForTerm", 2)),
                    append(kMtcBasic, num("causeForTerm", 21))},
         .element = kMocBasic + "/causeForTerm",
         .errors = {{"se20", "Cause For Termination is not 1, 3, 4, 5 or 16 to 20."}},
         .elsewhere = {{kMtcBasic + "/causeForTerm",
                        {{"se20", "Cause For Termination is not 1, 3, 4, 5 or 16 to 20."}}}}});
  t.add({.label = "a cause for termination 16 passes",
         .change = {append(kMocBasic, num("causeForTerm", 16))},
         .element = kMocBasic + "/causeForTerm"});
  t.add({.label = "a SIM toolkit indicator 2: wa20",
         .change = {append(kMocBasic, text("simToolkitIndicator", "2"))},
         .element = kMocBasic + "/simToolkitIndicator",
         .errors = {{"wa20", "SIM Toolkit Indicator is not 1."}}});
  t.add(
      {.label = "a calling party's CLIR indicator 2: se20",
       .change = {setText(kMtcBasic + "/callOriginator/clirIndicator", "2")},
       .element = kMtcBasic + "/callOriginator/clirIndicator",
       .errors = {{"se20", "CLIR Indicator is not 0 or 1."}},
       .elsewhere = {{kMtcBasic + "/callOriginator/callingNumber", {}, {textIs("498900002648")}}}});
  t.add({.label = "an operator's note of a call is one text",
         .change = {append(kMoc, text("operatorSpecInformation", "a note"))},
         .element = kMoc + "/operatorSpecInformation",
         .marks = {textIs("a note"), absent("repeat")}});

  t.subject("call time stamps");
  // 10:00:01 is one second after the charge detail. These releases compare the start with the
  // charge detail alone, so the charging stamp, which is now also before the start, is not
  // mentioned.
  t.add({.label = "a start later than the charge detail: se100 on the start",
         .change = {setText(kMocStart + "/localTimeStamp", hex("20020701100001"))},
         .element = kMocStart,
         .errors = {{"se100",
                     "Call Event Start Time Stamp is later than the Charge Detail Time Stamp."}},
         .positions = Positions{0, 3, 0}});
  // The end is 10:00:00 plus 60 seconds, and the stamp is one second later. The charge detail is
  // moved along, because a detail earlier than the charging stamp with a charge above 0 would be
  // an error of its own.
  t.add(
      {.label = "a charging stamp later than the call's end: se100 on it",
       .change = {setText(kMocService + "/chargingTimeStamp/localTimeStamp", hex("20020701100101")),
                  setText(kMocDetail + "/chargeDetailTimeStamp/localTimeStamp",
                          hex("20020701100101"))},
       .element = kMocService + "/chargingTimeStamp",
       .errors = {{"se100",
                   "Charging Time Stamp is later than the end of the call (its start plus its "
                   "duration)."}},
       .positions = kMocServicePositions});
  // The limit itself is allowed: a charging stamp equal to the end, 10:01:00, is not later than
  // it.
  t.add(
      {.label = "a charging stamp at the call's end passes",
       .change = {setText(kMocService + "/chargingTimeStamp/localTimeStamp", hex("20020701100100")),
                  setText(kMocDetail + "/chargeDetailTimeStamp/localTimeStamp",
                          hex("20020701100100"))},
       .element = kMocService + "/chargingTimeStamp"});
  // The detail at 10:00:10 is after the start and 20 seconds before the charging stamp, so the
  // start rule passes. The charge of 100 is what makes the early detail an error.
  t.add(
      {.label = "a charge detail earlier than the charging stamp, charged: se100 on it",
       .change = {setText(kMocService + "/chargingTimeStamp/localTimeStamp", hex("20020701100030")),
                  setText(kMocDetail + "/chargeDetailTimeStamp/localTimeStamp",
                          hex("20020701100010"))},
       .element = kMocDetail + "/chargeDetailTimeStamp",
       .errors = {{"se100",
                   "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                   "service, for a charge above 0."}},
       .positions = Positions{0, 3, 0}});
  // The same stamps as above with a charge of 0. A detail that costs nothing may be earlier than
  // its charging stamp.
  t.add(
      {.label = "a charge detail earlier than the charging stamp, of charge 0: nothing",
       .change = {setText(kMocService + "/chargingTimeStamp/localTimeStamp", hex("20020701100030")),
                  setText(kMocDetail + "/chargeDetailTimeStamp/localTimeStamp",
                          hex("20020701100010")),
                  setText(kMocDetail + "/charge", "0")},
       .element = kMocDetail + "/chargeDetailTimeStamp"});
  // If the decoder kept the MO call's start of 10:00:00, the MT call's stamps of 09:59:59 would be
  // judged against it and give se100. The row expects the missing start and nothing more, so the
  // start must be forgotten between events.
  t.add({.label = "a call without its start judges no stamp of its own or of the call before",
         .change =
             {drop(kMtcBasic + "/callEventStartTimeStamp"),
              setText(
                  kMtc + "/basicServiceUsedList/BasicServiceUsed/chargingTimeStamp/localTimeStamp",
                  hex("20020701095959")),
              setText(kMtc + "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                             "ChargeInformation/"
                             "chargeDetailList/ChargeDetail/chargeDetailTimeStamp/localTimeStamp",
                      hex("20020701095959"))},
         .element = kMtcBasic,
         .errors = {{"se31", missing("Call Event Start Time Stamp")}}});
  // One second after the detail of 10:05:00. The GPRS call follows the same rule as the MO call,
  // and its index 5 shows in the last of the positions.
  t.add({.label = "a GPRS start later than the charge detail: se100 on the start",
         .change = {setText(kGprsBasic + "/callEventStartTimeStamp/localTimeStamp",
                            hex("20020701100501"))},
         .element = kGprsBasic + "/callEventStartTimeStamp",
         .errors = {{"se100",
                     "Call Event Start Time Stamp is later than the Charge Detail Time Stamp."}},
         .positions = Positions{0, 3, 5}});

  t.subject("supplementary service event");
  // Location and equipment give warnings here. In an MO call a missing location is severe and
  // missing equipment is no error, so neither code can be carried over.
  t.add({.label = "without subscriber, location and equipment: se30 wa34 wa35",
         .change = {drop(kSse + "/chargeableSubscriber"), drop(kSse + "/locationInformation"),
                    drop(kSse + "/equipmentInformation")},
         .element = kSse,
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"wa34", missing("Location Information")},
                    {"wa35", missing("Equipment Information")}}});
  t.add({.label = "its equipment is mandatory",
         .element = kSse + "/equipmentInformation",
         .marks = {{"cond", "M"}},
         .elsewhere = {{kSse + "/supplServiceUsed", {}, {{"cond", "M"}}}}});
  t.add({.label = "without its supplementary service: se37",
         .change = {drop(kSse + "/supplServiceUsed")},
         .element = kSse,
         .errors = {{"se37", missing("Suppl Service Used")}}});
  // The stamp is a whole day later than the last event and still passes, as the event has no start
  // or duration to compare it with.
  t.add({.label = "its charging stamp is not judged against a start",
         .change = {setText(kSse + "/supplServiceUsed/chargingTimeStamp/localTimeStamp",
                            hex("20020702100000"))},
         .element = kSse + "/supplServiceUsed/chargingTimeStamp"});

  t.subject("service centre usage");
  const std::string scuBasic = kScu + "/basicInformation";
  // The basic information stays, so the event is not empty. The missing time stamps are a warning
  // and the other three items severe.
  t.add({.label = "holding only its basic information: se34 se35 se36 wa37",
         .change = {drop(kScu + "/recEntityCode"), drop(kScu + "/chargeInformation"),
                    drop(kScu + "/scuChargeType"), drop(kScu + "/scuTimeStamps")},
         .element = kScu,
         .errors = {{"se34", missing("Rec Entity Code")},
                    {"se35", missing("Charge Information")},
                    {"se36", missing("Scu Charge Type")},
                    {"wa37", missing("SCU Time Stamps")}}});
  t.add({.label = "an empty basic information: se30 se31 se32",
         .change = {empty(scuBasic)},
         .element = scuBasic,
         .errors = {{"se30", missing("Chargeable Subscriber")},
                    {"se31", missing("Charged Party Status")},
                    {"se32", missing("Non Charged Party")}}});
  // derivePartyTables accepts a SIM subscriber or a MIN and nothing else. An MSISDN counts as
  // neither, yet its number is still converted.
  t.add({.label = "a chargeable subscriber of an MSISDN alone: se30",
         .change = {replace(scuBasic + "/chargeableSubscriber/simChargeableSubscriber",
                            bcd("msisdn", "4917100"))},
         .element = scuBasic + "/chargeableSubscriber",
         .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}},
         .elsewhere = {{scuBasic + "/chargeableSubscriber/msisdn", {}, {textIs("4917100")}}}});
  t.add({.label = "a chargeable subscriber of a MIN alone: nothing",
         .change = {replace(scuBasic + "/chargeableSubscriber/simChargeableSubscriber",
                            text("min", "1234567890"))},
         .element = scuBasic + "/chargeableSubscriber/min",
         .marks = {{"cond", "M"}, textIs("1234567890")}});
  // The MIN is added to the decoded file as plain text. The change in the row above goes through
  // text(), because it is made before decoding.
  t.add({.label = "a chargeable subscriber of a SIM and a MIN: se31",
         .action = Action::Validate,
         .edit = {append(scuBasic + "/chargeableSubscriber", el("min", "1234567890"))},
         .element = scuBasic + "/chargeableSubscriber",
         .errors = {{"se31", "Chargeable Subscriber holds both of its alternatives."}}});
  t.add({.label = "an empty non-charged party: se30",
         .change = {empty(scuBasic + "/nonChargedParty")},
         .element = scuBasic + "/nonChargedParty",
         .errors = {{"se30", missing("Non Charged Number")}}});
  // The message description code gives a warning and the others severe errors. The codes skip
  // se32.
  t.add({.label = "an empty charge type: se30 se31 se33 wa34",
         .change = {empty(kScu + "/scuChargeType")},
         .element = kScu + "/scuChargeType",
         .errors = {{"se30", missing("Message Status")},
                    {"se31", missing("Priority Code")},
                    {"se33", missing("Message Type")},
                    {"wa34", missing("Message Description Code")}}});
  t.add({.label = "empty time stamps: se30 se31 se32",
         .change = {empty(kScu + "/scuTimeStamps")},
         .element = kScu + "/scuTimeStamps",
         .errors = {{"se30", missing("Deposit Time Stamp")},
                    {"se31", missing("Completion Time Stamp")},
                    {"se32", missing("Charging Point")}}});
  // The stamps of this event have codes of their own: the deposit without its offset code is a
  // warning, the completion without its local time is se31, the code that also stands for the
  // whole stamp one level up.
  t.add({.label = "a deposit stamp without its offset code: wa30; without its local stamp: se30",
         .change = {drop(kScu + "/scuTimeStamps/depositTimeStamp/utcTimeOffsetCode"),
                    drop(kScu + "/scuTimeStamps/completionTimeStamp/localTimeStamp")},
         .element = kScu + "/scuTimeStamps/depositTimeStamp",
         .errors = {{"wa30", missing("UTC Time Offset Code")}},
         .elsewhere = {{kScu + "/scuTimeStamps/completionTimeStamp",
                        {{"se31", missing("Local Time Stamp")}}}}});

  t.subject("value-added service");
  t.add({.label = "without its chargeable subscriber: se30",
         .change = {drop(kVas + "/chargeableSubscriber")},
         .element = kVas,
         .errors = {{"se30", missing("Chargeable Subscriber")}}});
  t.add({.label = "without its service used: se31",
         .change = {drop(kVas + "/valueAddedServiceUsed")},
         .element = kVas,
         .errors = {{"se31", missing("Value Added Service Used")}}});
  // The same rule as in the service centre event, tested here because the value-added service
  // holds the subscriber directly and not in a basic information.
  t.add({.label = "a chargeable subscriber of an MSISDN alone: se30",
         .change = {replace(kVas + "/chargeableSubscriber/simChargeableSubscriber",
                            bcd("msisdn", "4917100"))},
         .element = kVas + "/chargeableSubscriber",
         .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}});
}

// The GPRS call and its parts.
void gprs(RuleTable& t) {
  t.subject("GPRS call");
  // The equipment stays so that the event holds something. The codes skip se33.
  t.add({.label = "holding only its equipment: se30 se31 se32 se34",
         .change = {drop(kGprs + "/typeOfControllingNode"), drop(kGprsBasic),
                    drop(kGprs + "/gprsLocationInformation"), drop(kGprsService)},
         .element = kGprs,
         .errors = {{"se30", missing("Type Of Controlling Node")},
                    {"se31", missing("Gprs Basic Call Information")},
                    {"se32", missing("Gprs Location Information")},
                    {"se34", missing("Gprs Service Used")}}});
  // Two steps: the missing item gives se30, the edit adds it before the basic information, where
  // the module has it, and the second pass must take the flag off the event.
  t.add({.label = "validated again after the missing item is added: se30 goes",
         .change = {drop(kGprs + "/typeOfControllingNode")},
         .action = Action::Validate,
         .edit = {before(kGprsBasic, el("typeOfControllingNode", "1"))},
         .element = kGprs,
         .marks = {absent("se30")}});
  // The code se31 does not occur on this group, so the list goes from se30 to se32. The charging
  // id has to be there in these releases.
  t.add({.label = "an empty basic call information: se30 se32 se33 se34 se35",
         .change = {empty(kGprsBasic)},
         .element = kGprsBasic,
         .errors = {{"se30", missing("Gprs Chargeable Subscriber")},
                    {"se32", missing("Gprs Destination")},
                    {"se33", missing("Call Event Start Time Stamp")},
                    {"se34", missing("Total Call Event Duration")},
                    {"se35", missing("Charging Id")}}});
  // The table of the subscriber reports missing items of an empty group too, so emptying it is
  // enough to see all its codes. The MSISDN may be absent and has none.
  t.add({.label = "an empty chargeable subscriber: se30 se31 wa32",
         .change = {empty(kGprsBasic + "/chargeableSubscriber")},
         .element = kGprsBasic + "/chargeableSubscriber",
         .errors = {{"se30", missing("Chargeable Subscriber or Imsi")},
                    {"se31", missing("Pdp Type")},
                    {"wa32", missing("Pdp Address")}}});
  // The rule for the IMSI is set to run without text as well. An empty string is no string of
  // digits, and since the element exists, se30 does not apply.
  t.add({.label = "an IMSI without text is present and judged as \"\": se10",
         .change = {empty(kGprsBasic + "/chargeableSubscriber/imsi")},
         .element = kGprsBasic + "/chargeableSubscriber/imsi",
         .errors = {{"se10", "IMSI is not a string of digits."}},
         .marks = {{"cond", "M"}}});
  t.add({.label = "the subscriber's items are converted",
         .element = kGprsBasic + "/chargeableSubscriber/imsi",
         .marks = {textIs("262010000000006"), {"cond", "M"}},
         .elsewhere = {{kGprsBasic + "/chargeableSubscriber/pdpAddress", {}, {textIs("10.1.15.7")}},
                       {kGprsBasic + "/gprsDestination/accessPointName",
                        {},
                        {textIs("internet"), {"cond", "M"}}}}});
  t.add({.label = "an empty destination: se30",
         .change = {empty(kGprsBasic + "/gprsDestination")},
         .element = kGprsBasic + "/gprsDestination",
         .errors = {{"se30", missing("Access Point Name (NI)")}}});
  t.add({.label = "a start without its local time stamp: se33 on it",
         .change = {drop(kGprsBasic + "/callEventStartTimeStamp/localTimeStamp")},
         .element = kGprsBasic + "/callEventStartTimeStamp",
         .errors = {{"se33", missing("Local Time Stamp")}}});
  t.add({.label = "a duration of -1: se20",
         .change = {setText(kGprsBasic + "/totalCallEventDuration", "-1")},
         .element = kGprsBasic + "/totalCallEventDuration",
         .errors = {{"se20", "Total Call Event Duration is below 0."}}});
  // Both items are placed before the charging id to keep the module's order. For a
  // network-initiated context the single value 1 is allowed, so 0 is an error and not a "no".
  t.add({.label = "a partial type X and a network-initiated context 0: se20 on each",
         .change = {before(kGprsBasic + "/chargingId",
                           text("partialTypeIndicator", "X") + num("networkInitPDPContext", 0))},
         .element = kGprsBasic + "/partialTypeIndicator",
         .errors = {{"se20", "Partial Type Indicator is not F, I or L."}},
         .elsewhere = {{kGprsBasic + "/networkInitPDPContext",
                        {{"se20", "Network Initiated PDP Context is not 1."}}}}});
  // The 3.01 module holds the charging id as a number, which can be negative. In the 3.02 and 3.03
  // module it is an octet string, so the row names the 3.01 file.
  t.add({.label = "release 3.01: a charging id of -1: se20",
         .file = "batch 3.01",
         .change = {setText(kGprsBasic + "/chargingId", "-1")},
         .element = kGprsBasic + "/chargingId",
         .errors = {{"se20", "Charging Id is below 0."}}});
  t.add({.label = "an empty location: se30",
         .change = {empty(kGprs + "/gprsLocationInformation")},
         .element = kGprs + "/gprsLocationInformation",
         .errors = {{"se30", missing("Gprs Network Location")}}});
  // deriveGprsTables gives this item the severe code se30 for these releases.
  t.add({.label = "a network location without recording entities: se30",
         .change = {drop(kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity")},
         .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation",
         .errors = {{"se30", missing("Rec Entity")}}});
  // decodeRecEntityCodeList counts the members and raises nothing, whatever the count. A missing
  // list is an error and an empty one is not, as this row and the one above show.
  t.add({.label = "an empty list of recording entities: count 0, nothing",
         .change = {empty(kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity")},
         .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity",
         .marks = {{"count", "0"}, {"cond", "M"}}});
  // An address is added to the destination first, since the valid batch has no remote addresses.
  // The members of that list have no condition, unlike the members of the usage list.
  t.add({.label = "its blocks are marked",
         .change = {append(
             kGprsBasic + "/gprsDestination",
             el("remotePdpAddressList", text("PacketDataProtocolAddress", "10.2.3.4")))},
         .element = kGprs + "/equipmentInformation",
         .marks = {absent("cond")},
         .elsewhere = {
             {kGprs + "/typeOfControllingNode", {}, {{"cond", "M"}}},
             {kGprsBasic, {}, {{"cond", "M"}}},
             {kGprsBasic + "/gprsDestination/remotePdpAddressList",
              {},
              {{"repeat", "Y"}, {"count", "1"}}},
             {kGprsBasic + "/gprsDestination/remotePdpAddressList/PacketDataProtocolAddress",
              {},
              {absent("cond"), textIs("10.2.3.4")}},
             {kGprsBasic + "/chargingId", {}, {{"cond", "M"}}},
             {kGprsService + "/gprsServiceUsageList", {}, {{"cond", "M"}, {"repeat", "Y"}}},
             {kGprsUsage, {}, {{"cond", "M"}}},
             {kGprsUsage + "/qosRequested", {}, {{"cond", "M"}}},
             {kGprsUsage + "/qosUsed/delay", {}, {{"cond", "M"}}}}});
  t.add({.label = "a recording entity code is marked",
         .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity/RecEntityCode",
         .marks = {{"cond", "M"}}});
  t.add({.label = "an empty service used: se30 se32",
         .change = {empty(kGprsService)},
         .element = kGprsService,
         .errors = {{"se30", missing("Gprs Service Usage List")},
                    {"se32", missing("Charge Information List")}}});
  // A requested quality is marked mandatory when it is there, but its absence has no code. The
  // quality used, in the next row, has one.
  t.add({.label = "a usage without a quality requested: nothing",
         .change = {drop(kGprsUsage + "/qosRequested")},
         .element = kGprsUsage});
  t.add({.label = "a usage without a quality used: se30",
         .change = {drop(kGprsUsage + "/qosUsed")},
         .element = kGprsUsage,
         .errors = {{"se30", missing("QoS Used")}}});
  // The incoming volume is checked first and has the higher number, so se32 comes before se31.
  t.add({.label = "a usage without its volumes: se32 se31",
         .change = {drop(kGprsUsage + "/dataVolumeIncoming"),
                    drop(kGprsUsage + "/dataVolumeOutgoing")},
         .element = kGprsUsage,
         .errors = {{"se32", missing("Data Volume Incoming")},
                    {"se31", missing("Data Volume Outgoing")}}});
  // The five codes follow the order of the items, which stand directly below qosUsed. With a
  // choice in between they would appear on an element further down.
  t.add({.label = "an empty quality used: se30 se31 se32 se33 se34",
         .change = {empty(kGprsUsage + "/qosUsed")},
         .element = kGprsUsage + "/qosUsed",
         .errors = {{"se30", missing("Delay")},
                    {"se31", missing("Mean Throughput")},
                    {"se32", missing("Peak Throughput")},
                    {"se33", missing("Precedence")},
                    {"se34", missing("Reliability")}}});
  t.add({.label = "negative volumes: se20 on each",
         .change = {setText(kGprsUsage + "/dataVolumeIncoming", "-1"),
                    setText(kGprsUsage + "/dataVolumeOutgoing", "-1")},
         .element = kGprsUsage + "/dataVolumeIncoming",
         .errors = {{"se20", "Data Volume Incoming is below 0."}},
         .elsewhere = {{kGprsUsage + "/dataVolumeOutgoing",
                        {{"se20", "Data Volume Outgoing is below 0."}}}}});
}

// The parties, equipment and places of a call event.
void parties(RuleTable& t) {
  // Paths local to this function, built on the MO call. The other events' subscribers are tested
  // with their events.
  const std::string subscriber = kMocBasic + "/chargeableSubscriber";
  const std::string sim = subscriber + "/simChargeableSubscriber";
  t.subject("chargeable subscriber");
  // A second alternative is added to the decoded file, where the SIM group already stands. Both
  // present is se31 and none is se30, the pair that derivePartyTables sets.
  t.add({.label = "of a SIM and a MIN: se31",
         .action = Action::Validate,
         .edit = {append(subscriber, el("min", "1234567890"))},
         .element = subscriber,
         .errors = {{"se31", "Chargeable Subscriber holds both of its alternatives."}}});
  t.add({.label = "of neither: se30",
         .action = Action::Validate,
         .edit = {empty(subscriber)},
         .element = subscriber,
         .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}});
  t.add({.label = "a MIN is marked and converted",
         .change = {replace(sim, text("min", "1234567890"))},
         .element = subscriber + "/min",
         .marks = {{"cond", "M"}, textIs("1234567890")}});
  t.add({.label = "a SIM subscriber without its IMSI: se30",
         .change = {drop(sim + "/imsi")},
         .element = sim,
         .errors = {{"se30", missing("Imsi")}}});
  // As in the GPRS call, an element that is there but empty counts as present and is then judged.
  t.add({.label = "an IMSI without text is present and judged as \"\": se10",
         .change = {empty(sim + "/imsi")},
         .element = sim + "/imsi",
         .errors = {{"se10", "IMSI is not a string of digits."}},
         .marks = {{"cond", "M"}}});
  // The IMSI has 15 digits, an odd number, so its packed form ends in a filler; the MSISDN has 12
  // and needs none. Both must come out as they went in.
  t.add({.label = "an IMSI shows its digits without the filler",
         .element = sim + "/imsi",
         .marks = {textIs("262010000000001"), {"cond", "M"}},
         .elsewhere = {{sim + "/msisdn", {}, {textIs("491710000000")}}}});
  t.add({.label = "a called number without text is judged as \"\": se10",
         .change = {empty(kMocBasic + "/destination/calledNumber")},
         .element = kMocBasic + "/destination/calledNumber",
         .errors = {{"se10", "Called Number is not a string of digits."}}});

  t.subject("equipment");
  const std::string imeiOrEsn = kMoc + "/equipmentInformation/imeiOrEsn";
  // For the equipment the two faults of a choice are warnings, where the subscriber's are severe.
  // The added ESN is plain text, as the file is already decoded.
  t.add({.label = "an IMEI and an ESN: wa31",
         .action = Action::Validate,
         .edit = {append(imeiOrEsn, el("esn", "12345"))},
         .element = imeiOrEsn,
         .errors = {{"wa31", "Imei Or Esn holds both of its alternatives."}}});
  t.add({.label = "neither: wa30",
         .action = Action::Validate,
         .edit = {empty(imeiOrEsn)},
         .element = imeiOrEsn,
         .errors = {{"wa30", "Imei Or Esn holds none of its alternatives."}}});
  t.add({.label = "an ESN is marked and converted",
         .change = {replace(imeiOrEsn + "/imei", text("esn", "12345"))},
         .element = imeiOrEsn + "/esn",
         .marks = {{"cond", "M"}, textIs("12345")}});

  t.subject("location");
  const std::string location = kMoc + "/locationInformation";
  t.add({.label = "an empty location: se30",
         .change = {empty(location)},
         .element = location,
         .errors = {{"se30", missing("Network Location")}}});
  t.add({.label = "a network location without its recording entity: se30",
         .change = {drop(location + "/networkLocation/recEntityCode")},
         .element = location + "/networkLocation",
         .errors = {{"se30", missing("Rec Entity Code")}}});
  // The description alone is not enough; the missing identifier is reported, and the description,
  // being there, is not.
  t.add({.label = "a home location of a description alone: wa30",
         .change = {append(location,
                           el("homeLocationInformation", text("homeLocationDescription", "home")))},
         .element = location + "/homeLocationInformation",
         .errors = {{"wa30", missing("Home Bid")}}});
  t.add(
      {.label = "an empty home location: wa30 wa31",
       .change = {append(location, el("homeLocationInformation", ""))},
       .element = location + "/homeLocationInformation",
       .errors = {{"wa30", missing("Home Bid")}, {"wa31", missing("Home Location Description")}}});
  // This location is never incomplete in the way a home location is, so the row looks at the
  // conversion of its text only.
  t.add({.label = "a geographical location raises nothing",
         .change = {append(
             location, el("geographicalLocation", text("servingBid", "12345") +
                                                      text("servingLocationDescription", "here")))},
         .element = location + "/geographicalLocation/servingBid",
         .marks = {textIs("12345")}});
}

// The RAP files: their errors are the flags they leave.
void returnFiles(RuleTable& t) {
  t.subject("return batch");
  // The descriptions are empty because a RAP file's errors are read from the flags on the elements
  // and not from an error list with texts. The other rows of this function leave them empty for
  // the same reason.
  t.add({.label = "a batch control sender of 4 characters: fe10 fe100",
         .file = "return",
         .change = {setText(kRapControl + "/sender", hex("FRAF"))},
         .element = kRapControl + "/sender",
         .errors = {{"fe10", ""}, {"fe100", ""}}});
  // A sender without text is skipped here as in a batch control info, and not judged as in a
  // notification.
  t.add({.label = "a batch control sender without text is marked and not judged",
         .file = "return",
         .change = {empty(kRapControl + "/sender")},
         .element = kRapControl + "/sender",
         .marks = {{"cond", "M"}}});
  // A fatal return's sequence number is compared with that of the return file's own name, 00001.
  // The severe return's number, further down, has not even a mark.
  t.add({.label = "a fatal return's sequence number other than the file name's: fe100",
         .file = "return",
         .change = {setText(kReturns + "/fatalReturn/fileSequenceNumber", hex("00002"))},
         .element = kReturns + "/fatalReturn/fileSequenceNumber",
         .errors = {{"fe100", ""}},
         .marks = {textIs("00002"), {"cond", "M"}}});
  // The quoted header goes through the batch control rules, so it has the same fe33 as a batch's
  // own header.
  t.add({.label = "a returned batch control info without its available stamp: fe33",
         .file = "return",
         .change = {drop(kReturns +
                         "/fatalReturn/batchControlError/batchControlInfo/fileAvailableTimeStamp")},
         .element = kReturns + "/fatalReturn/batchControlError/batchControlInfo",
         .errors = {{"fe33", ""}}});
  // The count covers all four returns, while the charges come from the two severe ones: 100 + 50 =
  // 150. Each charge must be counted once, although the returned calls are split and decoded like
  // those of a batch.
  t.add({.label = "the returns are counted and their charges recalculated",
         .file = "return",
         .element = kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
         .marks = {{"calculated", "4"}, {"cond", "M"}},
         .elsewhere = {{kReturns, {}, {{"count", "4"}}},
                       {kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue",
                        {},
                        {{"calculated", "150"}}}}});
  // The stated 9 is kept under -R in both places. The row reads the recalculated values and not an
  // error.
  t.add({.label = "under -R the audit's stated values stay, the recalculation beside them",
         .file = "return",
         .change = {setText(kReturnBatch + "/rapAuditControlInfo/returnDetailsCount", "9"),
                    setText(kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue", "9")},
         .switches = {"-R"},
         .element = kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
         .marks = {textIs("9"), {"calculated", "4"}},
         .elsewhere = {{kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue",
                        {},
                        {textIs("9"), {"calculated", "150"}}}}});
  t.add({.label = "a severe return's sequence number is left as the split put it, without a mark",
         .file = "return",
         .element = kReturns + "/severeReturn/fileSequenceNumber",
         .marks = {textIs("00001"), absent("cond")}});
  // A malformed offset, a short local time and a missing one are put in together. None of them has
  // a code in the return file's own control block, so the stamp carries no flag.
  t.add({.label = "the return file's own time stamps have no code for their items",
         .file = "return",
         .change = {setText(kRapControl + "/rapFileCreationTimeStamp/utcTimeOffset", hex("0100")),
                    setText(kRapControl + "/rapFileAvailableTimeStamp/localTimeStamp",
                            hex("2002070601000")),
                    drop(kRapControl + "/rapFileCreationTimeStamp/localTimeStamp")},
         .element = kRapControl + "/rapFileCreationTimeStamp"});
  // The second severe return is chosen, so the row also shows that the decoding reaches every
  // returned call and not just the first.
  t.add(
      {.label = "a returned call's charged item C: se20",
       .file = "return",
       .change = {setText(
           kReturns + "/severeReturn[2]/callEventDetail/mobileOriginatedCall/basicServiceUsedList/"
                      "BasicServiceUsed/chargeInformationList/ChargeInformation/chargedItem",
           hex("C"))},
       .element = kReturns +
                  "/severeReturn[2]/callEventDetail/mobileOriginatedCall/basicServiceUsedList/"
                  "BasicServiceUsed/chargeInformationList/ChargeInformation/chargedItem",
       .errors = {{"se20", ""}}});
  t.subject("acknowledgement");
  // deriveRapTables takes the rule and its codes from the sender and the recipient of an
  // acknowledgement. FRAF2 would give fe100 in a return batch; here the text is converted and
  // marked, and that is all.
  t.add({.label = "a sender other than the file name's is not judged",
         .file = "acknowledgement",
         .change = {setText(kAck + "/sender", hex("FRAF2"))},
         .element = kAck + "/sender",
         .marks = {textIs("FRAF2"), {"cond", "M"}}});
}

// The files are registered first, since the rows name them and the variants name the batch they
// are made from. The other calls follow the blocks of a file, and their order is the order of the
// rows in the table.
RuleTable table() {
  RuleTable t;
  files(t);
  validFiles(t);
  headers(t);
  accounting(t);
  network(t);
  batchAndAudit(t);
  charges(t);
  services(t);
  callEvents(t);
  gprs(t);
  parties(t);
  returnFiles(t);
  return t;
}

}  // namespace

// The table is built at the first call and kept until the program ends, so callers may hold the
// reference. Building it late also ensures that the path strings above exist by then, as long as
// the first call comes after static initialization.
const RuleTable& releaseRules() {
  static const RuleTable kTable = table();
  return kTable;
}

}  // namespace qv::codec::testkit
