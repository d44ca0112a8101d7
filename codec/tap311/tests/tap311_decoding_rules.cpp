// The rules the 3.11 decoders state, as the 3.12 table changed by name: the
// release's own valid files, and rows for what 3.11 decodes otherwise (its
// header rules, the time stamps its call events keep for the time-order
// rules, the items it judges also when empty or only with text, and RAP
// 1.4). Rows of 3.12 that hold for 3.11 as they stand are kept.
#include "codec/tap312/tests/decoding_rules.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

const std::string kBci = "transferBatch/batchControlInfo";
const std::string kNotification = "notification";
const std::string kAccounting = "transferBatch/accountingInfo";
const std::string kEvents = "transferBatch/callEventDetails";
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kMocBasic = kMoc + "/basicCallInformation";
const std::string kMocService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
const std::string kMocCharge = kMocService + "/chargeInformationList/ChargeInformation";
const std::string kMocDetail = kMocCharge + "/chargeDetailList/ChargeDetail";
const std::string kMtc = kEvents + "/mobileTerminatedCall";
const std::string kMtcService = kMtc + "/basicServiceUsedList/BasicServiceUsed";
const std::string kMtcDetail =
    kMtcService + "/chargeInformationList/ChargeInformation/chargeDetailList/ChargeDetail";
const std::string kSse = kEvents + "/supplServiceEvent";
const std::string kGprs = kEvents + "/gprsCall";
const std::string kGprsBasic = kGprs + "/gprsBasicCallInformation";
const std::string kContent = kEvents + "/contentTransaction";

std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

// ---- the valid files --------------------------------------------------------------------

// The 3.12 files without what the 3.11 module lacks: the batch without its
// mobile session and messaging event (its total charge 530 less the
// session's 60, seven events), of release 11.
void files(RuleTable& t) {
  t.file("batch", "batch",
         {drop(kEvents + "/mobileSession"), drop(kEvents + "/messagingEvent"),
          setText(kBci + "/releaseVersionNumber", "11"),
          setText("transferBatch/auditControlInfo/totalCharge", "470"),
          setText("transferBatch/auditControlInfo/callEventDetailsCount", "7")});
  t.file("notification", "notification", {setText(kNotification + "/releaseVersionNumber", "11")});
  // A return batch of a missing return, a fatal return and two severe
  // returns of the MO call, and an acknowledgement, from BBBBB to AAAAA.
  const std::string detail =
      el("errorDetail",
         el("ErrorDetail",
            el("errorContext", el("ErrorContext", num("pathItemId", 1) + num("itemLevel", 1))) +
                num("errorCode", 30)));
  const std::string moc = el(
      "mobileOriginatedCall",
      el("basicCallInformation",
         el("chargeableSubscriber", el("simChargeableSubscriber", bcd("imsi", "262011234567890"))) +
             dateTime("callEventStartTimeStamp", "20240301080000", 1) +
             num("totalCallEventDuration", 60)) +
          el("locationInformation", el("networkLocation", num("recEntityCode", 1))) +
          el("basicServiceUsedList",
             el("BasicServiceUsed",
                el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                    el("chargeInformationList",
                       el("ChargeInformation",
                          text("chargedItem", "D") +
                              el("chargeDetailList",
                                 el("ChargeDetail",
                                    text("chargeType", "00") + num("charge", 100))))))));
  const auto severe = [&](const char* sequence) {
    return el("severeReturn",
              text("fileSequenceNumber", sequence) + el("callEventDetail", moc) + detail);
  };
  const std::string control =
      el("rapBatchControlInfoRap",
         text("sender", "BBBBB") + text("recipient", "AAAAA") +
             text("rapFileSequenceNumber", "00001") +
             dateTimeLong("rapFileCreationTimeStamp", "20240302000000", "+0100") +
             dateTimeLong("rapFileAvailableTimeStamp", "20240302000000", "+0100") +
             num("rapSpecificationVersionNumber", 1) + num("rapReleaseVersionNumber", 4) +
             text("fileTypeIndicator", "T") + text("roamingPartner", "AAAAA") +
             num("tapDecimalPlaces", 3) + text("tapCurrency", "SDR"));
  const std::string returns =
      el("returnDetails", el("missingReturn", text("startMissingSeqNumber", "00002") +
                                                  text("endMissingSeqNumber", "00003")) +
                              el("fatalReturn", text("fileSequenceNumber", "00004") +
                                                    el("transferBatchError", detail)) +
                              severe("00005") + severe("00006"));
  t.file("rap",
         {"RCBBBBBAAAAA00001",
          el("RapDataInterChange",
             el("returnBatch", control + returns +
                                   el("rapAuditControlInfo", num("totalSevereReturnValue", 200) +
                                                                 num("returnDetailsCount", 4))))});
  t.file("acknowledgement",
         {"ACBBBBBAAAAA00001",
          el("RapDataInterChange",
             el("acknowledgement",
                text("sender", "BBBBB") + text("recipient", "AAAAA") +
                    text("rapFileSequenceNumber", "00001") +
                    dateTimeLong("ackFileCreationTimeStamp", "20240302000000", "+0100") +
                    dateTimeLong("ackFileAvailableTimeStamp", "20240302000000", "+0100")))});
}

// ---- the header rules of the batch control information ----------------------------------

void headerRules(RuleTable& t) {
  const std::string spec = kBci + "/specificationVersionNumber";
  const std::string release = kBci + "/releaseVersionNumber";
  const Error specLength{"fe10", "Specification Version Number is not 1 character long."};
  const Error specValue{"fe20", "Specification Version Number is not 3."};
  const Error releaseLength{"fe10", "Release Version Number is not 2 characters long."};
  const Error releaseValue{"fe20", "Release Version Number is not 11."};
  const Error rapSequence{"fe21", "RAP File Sequence Number is outside 00001 to 99999."};
  const Error fileType{"fe20", "File Type Indicator is not one character long."};
  const std::string rapSequenceAt = kBci + "/rapFileSequenceNumber";
  const std::string fileTypeAt = kBci + "/fileTypeIndicator";
  t.subject("batch control version numbers")
      .add({.label = "a specification version other than 3",
            .change = {setText(spec, "4")},
            .element = spec,
            .errors = {specValue},
            .marks = {{"cond", "M"}}})
      .add({.label = "a specification version of two digits fails its length and value",
            .change = {setText(spec, "10")},
            .element = spec,
            .errors = {specLength, specValue}})
      .add({.label = "a specification version 03 fails its length only",
            .action = Action::Validate,
            .edit = {setText(spec, "03")},
            .element = spec,
            .errors = {specLength}})
      .add({.label = "a release version other than 11",
            .change = {setText(release, "10")},
            .element = release,
            .errors = {releaseValue},
            .marks = {{"cond", "M"}}})
      .add({.label = "a release version of one digit fails its length and value",
            .change = {setText(release, "1")},
            .element = release,
            .errors = {releaseLength, releaseValue}})
      .add({.label = "a release version 011 fails its length only",
            .action = Action::Validate,
            .edit = {setText(release, "011")},
            .element = release,
            .errors = {releaseLength}});

  t.subject("batch control RAP sequence number and file type")
      .add({.label = "a RAP file sequence number 00000",
            .change = {after(release, text("rapFileSequenceNumber", "00000"))},
            .element = rapSequenceAt,
            .errors = {rapSequence}})
      .add({.label = "a RAP file sequence number 100000",
            .change = {after(release, text("rapFileSequenceNumber", "100000"))},
            .element = rapSequenceAt,
            .errors = {rapSequence}})
      .add({.label = "RAP file sequence numbers 1 and 99999 pass",
            .change = {after(release, text("rapFileSequenceNumber", "1"))},
            .action = Action::Validate,
            .edit = {setText(rapSequenceAt, "99999")},
            .element = rapSequenceAt})
      .add({.label = "a file type indicator of two characters",
            .change = {after(release, text("fileTypeIndicator", "TT"))},
            .element = fileTypeAt,
            .errors = {fileType}})
      .add({.label = "a file type indicator of one other character passes",
            .change = {after(release, text("fileTypeIndicator", "X"))},
            .element = fileTypeAt})
      .add({.label = "a file type indicator T leaves the flag of an earlier validation",
            .change = {after(release, text("fileTypeIndicator", "TT"))},
            .action = Action::Validate,
            .edit = {setText(fileTypeAt, "T")},
            .element = fileTypeAt,
            .marks = {{"fe20", "Y"}}})
      .add({.label = "another single character deletes the flag of an earlier validation",
            .change = {after(release, text("fileTypeIndicator", "TT"))},
            .action = Action::Validate,
            .edit = {setText(fileTypeAt, "X")},
            .element = fileTypeAt,
            .marks = {absent("fe20")}});
}

// ---- the header blocks ------------------------------------------------------------------

void headers(RuleTable& t) {
  t.subject("batch control information")
      .add({.label = "an empty sender is judged",
            .change = {empty(kBci + "/sender")},
            .element = kBci + "/sender",
            .errors = {{"fe10", "Sender is not 5 characters long."},
                       {"fe100", "Sender differs from the sender in the file name."}}})
      .add({.label = "an empty recipient is judged",
            .change = {empty(kBci + "/recipient")},
            .element = kBci + "/recipient",
            .errors = {{"fe10", "Recipient is not 5 characters long."},
                       {"fe100", "Recipient differs from the recipient in the file name."}}})
      .add({.label = "an empty file sequence number is judged",
            .change = {empty(kBci + "/fileSequenceNumber")},
            .element = kBci + "/fileSequenceNumber",
            .errors = {{"fe10", "File Sequence Number is not 5 characters long."},
                       {"fe100",
                        "File Sequence Number differs from the sequence number in the file name."},
                       {"fe20", "File Sequence Number is outside 00001 to 99999."}}})
      .add({.label = "the file creation time stamp is mandatory",
            .element = kBci + "/fileCreationTimeStamp",
            .marks = {{"cond", "M"}}});

  t.subject("notification")
      .add({.label = "sender, recipient and sequence number are not judged against the file name",
            .file = "notification",
            .change = {setText(kNotification + "/sender", hex("CCCCC")),
                       setText(kNotification + "/recipient", hex("DDDDD")),
                       setText(kNotification + "/fileSequenceNumber", hex("00009"))},
            .element = kNotification + "/sender",
            .marks = {{"cond", "M"}}})
      .add({.label = "its version numbers are not judged",
            .file = "notification",
            .change = {setText(kNotification + "/specificationVersionNumber", "4"),
                       setText(kNotification + "/releaseVersionNumber", "1")},
            .element = kNotification + "/releaseVersionNumber",
            .marks = {{"cond", "M"}}});

  const std::string taxation = kAccounting + "/taxation/Taxation";
  t.subject("accounting information")
      .add({.label = "an empty tax type is judged",
            .change = {empty(taxation + "/taxType")},
            .element = taxation + "/taxType",
            .errors = {{"fe20", "Tax Type is not 01, 02, 03 or 04."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "the discount code of the discounting list is mandatory",
            .element = kAccounting + "/discounting/Discounting/discountCode",
            .marks = {{"cond", "M"}}});
}

// ---- time stamps of the call events -------------------------------------------------------

void timeStamps(RuleTable& t) {
  const std::string start = kMocBasic + "/callEventStartTimeStamp";
  const std::string charging = kMocService + "/chargingTimeStamp";
  const std::string detailStamp = kMocDetail + "/chargeDetailTimeStamp";
  const Error startAfterDetail{"se100",
                               "Call Event Start Time Stamp is later than the Charge Detail Time "
                               "Stamp."};
  const Error startAfterCharging{"se101",
                                 "Call Event Start Time Stamp is later than the Charging Time "
                                 "Stamp."};
  const Error shortStamp{"se10", "Local Time Stamp is not 14 characters long."};
  // The order of a call's start is reported at the call event's positions.
  const auto kAtEvent = [](int event) { return Positions{0, 3, event}; };
  // The charging and charge detail orders at those of their list member.
  const Positions kAtMember{0, 3, 0};
  const Error chargingAfterEnd{"se100", "Charging Time Stamp is later than the end of the call."};
  const Error chargingAfterDetail{
      "se100", "Charging Time Stamp is later than the Charge Detail Time Stamp."};
  t.subject("call event time stamps")
      .add({.label = "a start later than its charge detail time stamp",
            .change = {append(kMtcDetail, dateTime("chargeDetailTimeStamp", "20240301085900", 1))},
            .element = kMtc + "/basicCallInformation/callEventStartTimeStamp",
            .errors = {startAfterDetail},
            .positions = kAtEvent(1)})
      .add({.label = "a start later than its charging time stamp",
            .change = {after(kMtcService + "/basicService",
                             dateTime("chargingTimeStamp", "20240301085900", 1))},
            .element = kMtc + "/basicCallInformation/callEventStartTimeStamp",
            .errors = {startAfterCharging},
            .positions = kAtEvent(1)})
      .add({.label = "a GPRS call's start later than its charge detail time stamp",
            .change = {append(kGprs + "/gprsServiceUsed/chargeInformationList/ChargeInformation/"
                                      "chargeDetailList/ChargeDetail",
                              dateTime("chargeDetailTimeStamp", "20240301115900", 1))},
            .element = kGprsBasic + "/callEventStartTimeStamp",
            .errors = {startAfterDetail},
            .positions = kAtEvent(4)})
      .add({.label = "a charging time stamp later than the end of the call",
            .change = {setText(charging + "/localTimeStamp", hex("20240301080200"))},
            .element = charging,
            .errors = {chargingAfterEnd},
            .elsewhere = {{detailStamp, {chargingAfterDetail}, {}, kAtMember}},
            .positions = kAtMember})
      .add({.label = "a charge detail time stamp later than the end of the call",
            .change = {setText(detailStamp + "/localTimeStamp", hex("20240301080200")),
                       setText(charging + "/localTimeStamp", hex("20240301080200"))},
            .element = detailStamp,
            .errors = {{"se101", "Charge Detail Time Stamp is later than the end of the call."}},
            .elsewhere = {{charging, {chargingAfterEnd}, {}, kAtMember}},
            .positions = kAtMember})
      .add({.label = "beside a charge detail stamp of 13 characters the charging stamp is not "
                     "compared",
            .change = {append(kMtcDetail, dateTime("chargeDetailTimeStamp", "2024030109000", 1)),
                       after(kMtcService + "/basicService",
                             dateTime("chargingTimeStamp", "20240301085900", 1))},
            .element = kMtc + "/basicCallInformation/callEventStartTimeStamp",
            .elsewhere = {{kMtcDetail + "/chargeDetailTimeStamp/localTimeStamp", {shortStamp}}}})
      .add({.label = "a call without a charge detail time stamp has an earlier flag deleted",
            .change = {append(kMtcDetail, dateTime("chargeDetailTimeStamp", "20240301085900", 1))},
            .action = Action::Validate,
            .edit = {drop(kMtcDetail + "/chargeDetailTimeStamp")},
            .element = kMtc + "/basicCallInformation/callEventStartTimeStamp",
            .marks = {absent("se100")}})
      .add(
          {.label = "beside a charge detail stamp of 13 characters an earlier flag stays",
           .change = {append(kMtcDetail, dateTime("chargeDetailTimeStamp", "20240301085900", 1))},
           .action = Action::Validate,
           .edit = {setText(kMtcDetail + "/chargeDetailTimeStamp/localTimeStamp", "2024030108590")},
           .element = kMtc + "/basicCallInformation/callEventStartTimeStamp",
           .marks = {{"se100", "Y"}},
           .elsewhere = {{kMtcDetail + "/chargeDetailTimeStamp/localTimeStamp", {shortStamp}}}})
      // Judged against the start of the call before (08:00), the charging
      // stamp would be later than the end of this call of 30 seconds.
      .add({.label = "a call without its start time stamp is not judged against the call before",
            .change = {drop(kMtc + "/basicCallInformation/callEventStartTimeStamp"),
                       after(kMtc + "/basicServiceUsedList/BasicServiceUsed/basicService",
                             dateTime("chargingTimeStamp", "20240301090000", 1))},
            .element = kMtc + "/basicServiceUsedList/BasicServiceUsed/chargingTimeStamp",
            .elsewhere = {{kMtc + "/basicCallInformation",
                           {{"se31", missing("Call Event Start Time Stamp")}}}}});
}

// ---- items judged otherwise than in 3.12 --------------------------------------------------

void callParts(RuleTable& t) {
  const std::string serviceList = kMoc + "/basicServiceUsedList";
  const std::string basicService = kMocService + "/basicService";
  t.subject("mobile originated call")
      .add({.label = "a supplementary service code is a digit string",
            .change = {after(serviceList, text("supplServiceCode", "FF"))},
            .element = kMoc + "/supplServiceCode",
            .errors = {{"se10", "Supplementary Service Code is not a string of digits."}},
            .marks = {{"cond", ""}}})
      .add({.label = "a supplementary service code of digits passes",
            .change = {after(serviceList, text("supplServiceCode", "21"))},
            .element = kMoc + "/supplServiceCode"})
      .add({.label = "the SIM toolkit indicator is not judged",
            .change = {append(kMocBasic, text("simToolkitIndicator", "2"))},
            .element = kMocBasic + "/simToolkitIndicator"})
      .add({.label = "an empty third party number is judged",
            .change = {after(serviceList, el("thirdPartyInformation", "<thirdPartyNumber/>"))},
            .element = kMoc + "/thirdPartyInformation/thirdPartyNumber",
            .errors = {{"se10", "Third Party Number is not a string of digits."}}});

  t.subject("basic service used")
      .add({.label = "an empty guaranteed bit rate is judged",
            .change = {append(basicService, "<guaranteedBitRate/>")},
            .element = basicService + "/guaranteedBitRate",
            .errors = {{"se20", "Guaranteed Bit Rate is not 1 to 7."}}})
      .add({.label = "an empty maximum bit rate is judged",
            .change = {append(basicService, "<maximumBitRate/>")},
            .element = basicService + "/maximumBitRate",
            .errors = {{"se20", "Maximum Bit Rate is not 1 to 7."}}})
      .add({.label = "the user protocol indicator is optional",
            .change = {append(basicService, num("userProtocolIndicator", 1))},
            .element = basicService + "/userProtocolIndicator",
            .marks = {{"cond", ""}}})
      .add({.label = "an empty HSCSD indicator is judged",
            .change = {append(kMocService, "<hSCSDIndicator/>")},
            .element = kMocService + "/hSCSDIndicator",
            .errors = {{"se20", "HSCSD Indicator is not 1."}}});

  const std::string audit = "transferBatch/auditControlInfo";
  t.subject("charge information")
      .add(
          {.label = "an empty charged item is judged",
           .change = {empty(kMocCharge + "/chargedItem")},
           .element = kMocCharge + "/chargedItem",
           .errors = {{"se20", "Charged Item is not A, C, D, E, F, L, V, W or X."}},
           .elsewhere = {{audit + "/totalCharge",
                          {{"fe100", "Total Charge differs from the total of the call events."}}}}})
      .add(
          {.label = "an empty charge type is judged",
           .change = {empty(kMocDetail + "/chargeType")},
           .element = kMocDetail + "/chargeType",
           .errors = {{"se20", "Charge Type is not 00, 01, 02, 03, 04, 21 or 50."}},
           .elsewhere = {{audit + "/totalCharge",
                          {{"fe100", "Total Charge differs from the total of the call events."}}}}})
      .add({.label = "an empty call type level 1 is not judged",
            .action = Action::Validate,
            .edit = {empty(kMocCharge + "/callTypeGroup/callTypeLevel1")},
            .element = kMocCharge + "/callTypeGroup/callTypeLevel1"})
      .add({.label = "an empty exchange rate code of a charge is not looked up",
            .action = Action::Validate,
            .edit = {empty(kMocCharge + "/exchangeRateCode")},
            .element = kMocCharge + "/exchangeRateCode",
            .marks = {{"cond", ""}}})
      .add({.label = "an empty discount code is not looked up",
            .action = Action::Validate,
            .edit = {empty(kMocCharge + "/discountInformation/discountCode")},
            .element = kMocCharge + "/discountInformation/discountCode",
            .marks = {{"cond", "M"}}})
      .add({.label = "a discount code missing from the discounting list",
            .change = {setText(kMocCharge + "/discountInformation/discountCode", "5")},
            .element = kMocCharge + "/discountInformation/discountCode",
            .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}});

  const std::string camel = kMoc + "/camelServiceUsed";
  t.subject("CAMEL service used")
      .add({.label = "with its service key raises no missing key",
            .change = {after(
                serviceList,
                el("camelServiceUsed", num("camelServiceLevel", 1) + num("camelServiceKey", 1) +
                                           num("defaultCallHandling", 0)))},
            .element = camel,
            .elsewhere = {{camel + "/defaultCallHandling", {}, {{"cond", "M"}}}}})
      .add({.label = "without its service key",
            .change = {after(serviceList, el("camelServiceUsed", num("camelServiceLevel", 1)))},
            .element = camel,
            .errors = {{"wa33", missing("CAMEL Service Key")}}})
      .add({.label = "an empty one lacks its service key",
            .change = {after(serviceList, "<camelServiceUsed/>")},
            .element = camel,
            .errors = {{"wa33", missing("CAMEL Service Key")}}})
      .add({.label = "an empty destination number is judged",
            .change = {after(serviceList,
                             el("camelServiceUsed",
                                num("camelServiceKey", 1) +
                                    el("threeGcamelDestination", "<camelDestinationNumber/>")))},
            .element = camel + "/threeGcamelDestination/camelDestinationNumber",
            .errors = {{"se10",
                        "CAMEL Destination Number is not a string of digits 0 to 9 and A to E."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty exchange rate code of a CAMEL service is not looked up",
            .change = {after(serviceList, el("camelServiceUsed", num("camelServiceKey", 1) +
                                                                     num("exchangeRateCode", 1)))},
            .action = Action::Validate,
            .edit = {empty(camel + "/exchangeRateCode")},
            .element = camel + "/exchangeRateCode",
            .marks = {{"cond", ""}}});

  const std::string basic = kMtc + "/basicCallInformation";
  t.subject("mobile terminated call")
      .add({.label = "an empty calling number is judged",
            .change = {empty(basic + "/callOriginator/callingNumber")},
            .element = basic + "/callOriginator/callingNumber",
            .errors = {{"se10", "Calling Number is not a string of digits."}}});

  t.subject("GPRS call")
      .add({.label = "an empty cause for termination is judged",
            .change = {after(kGprsBasic + "/totalCallEventDuration", num("causeForTerm", 3))},
            .action = Action::Validate,
            .edit = {empty(kGprsBasic + "/causeForTerm")},
            .element = kGprsBasic + "/causeForTerm",
            .errors = {{"se20", "Cause For Termination is not 3, 4, 5, 20 or 21."}}})
      .add({.label = "an empty network initiated PDP context is judged",
            .change = {after(kGprsBasic + "/totalCallEventDuration",
                             num("networkInitPDPContext", 1))},
            .action = Action::Validate,
            .edit = {empty(kGprsBasic + "/networkInitPDPContext")},
            .element = kGprsBasic + "/networkInitPDPContext",
            .errors = {{"se20", "Network Initiated PDP Context is not 1."}}})
      .add({.label = "the partial type indicator is not judged",
            .change = {after(kGprsBasic + "/totalCallEventDuration",
                             text("partialTypeIndicator", "X"))},
            .element = kGprsBasic + "/partialTypeIndicator"});

  const std::string used = kSse + "/supplServiceUsed";
  t.subject("supplementary service event")
      .add({.label = "the service code is not judged",
            .change = {setText(used + "/supplServiceCode", hex("ZZ"))},
            .element = used + "/supplServiceCode",
            .marks = {{"cond", "M"}}})
      .add({.label = "its action code is mandatory, and 7 with service code FF reported",
            .change = {setText(used + "/supplServiceCode", hex("FF")),
                       setText(used + "/supplServiceActionCode", "7")},
            .element = used + "/supplServiceActionCode",
            .errors = {{"se22",
                        "Supplementary Service Action Code 7 with Supplementary Service Code FF."}},
            .marks = {{"cond", "M"}}});

  const std::string service = kContent + "/contentServiceUsed/ContentServiceUsed";
  t.subject("content transaction")
      .add(
          {.label = "a long short description is not judged",
           .change = {setText(service + "/transactionShortDescription", hex(std::string(25, 'a')))},
           .element = service + "/transactionShortDescription",
           .marks = {{"cond", "M"}}})
      .add({.label = "the charged party identifier is optional",
            .element = kContent +
                       "/chargedPartyInformation/chargedPartyIdList/ChargedPartyIdentification/"
                       "chargedPartyIdentifier",
            .marks = {{"cond", ""}}});
}

// ---- RAP 1.4 ----------------------------------------------------------------------------

void rap(RuleTable& t) {
  const std::string control = "returnBatch/rapBatchControlInfoRap";
  const std::string returns = "returnBatch/returnDetails";
  // A RAP file's errors are flags only: its rows name codes, no descriptions.
  t.subject("RAP files")
      .add({.label = "a valid return batch raises nothing",
            .file = "rap",
            .element = returns,
            .marks = {{"count", "4"}},
            .elsewhere = {{"returnBatch/rapAuditControlInfo/returnDetailsCount",
                           {},
                           {{"calculated", "4"}}}}})
      .add({.label = "an empty sender of the batch control is judged",
            .file = "rap",
            .change = {empty(control + "/sender")},
            .element = control + "/sender",
            .errors = {{"fe10", ""}, {"fe100", ""}}})
      .add({.label = "the file type and roaming partner of the batch control are mandatory",
            .file = "rap",
            .element = control + "/roamingPartner",
            .marks = {{"cond", "M"}},
            .elsewhere = {{control + "/fileTypeIndicator", {}, {{"cond", "M"}}}}})
      .add({.label = "a fatal return's sequence number is not judged",
            .file = "rap",
            .change = {setText(returns + "/fatalReturn/fileSequenceNumber", hex("00009"))},
            .element = returns + "/fatalReturn/fileSequenceNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "every severe return is decoded",
            .file = "rap",
            .element = returns + "/severeReturn[2]/errorDetail",
            .marks = {{"cond", "M"}, {"repeat", "Y"}},
            .elsewhere = {{returns + "/severeReturn[2]/callEventDetail", {}, {{"cond", "M"}}}}})
      .add({.label = "a stop return is passed over",
            .file = "rap",
            .action = Action::Validate,
            .edit = {before(returns + "/missingReturn",
                            el("stopReturn", el("lastSeqNumber", "00042")))},
            .element = returns + "/stopReturn",
            .marks = {absent("cond")},
            .elsewhere = {{returns, {}, {{"count", "5"}}},
                          {"returnBatch/rapAuditControlInfo/returnDetailsCount",
                           {},
                           {{"calculated", "4"}}}}})
      .add({.label = "an acknowledgement's recipient is not judged",
            .file = "acknowledgement",
            .change = {setText("acknowledgement/recipient", hex("CCCCC"))},
            .element = "acknowledgement/recipient",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty sender of an acknowledgement is judged",
            .file = "acknowledgement",
            .change = {empty("acknowledgement/sender")},
            .element = "acknowledgement/sender",
            .errors = {{"fe10", ""}, {"fe100", ""}}});
}

// Rows the 3.12 table gained after this table was written, which 3.11 has
// yet to take, change or drop for itself; they stand out until then.
void rowsNotYetTaken(RuleTable& t) {
  for (const char* name : {
           "CAMEL service used: a default call handling other than 0 or 1",
           "CAMEL service used: a destination number holding F",
           "CAMEL service used: a destination number of digits and A to E",
           "CAMEL service used: a service key below 0",
           "CAMEL service used: a service level outside 0 to 3",
           "CAMEL service used: an exchange rate code outside 0 to 99 the list lacks",
           "CAMEL service used: is always warned of",
           "GPRS call: a partial type indicator other than F, I or L",
           "acknowledgement: a recipient other than the file name's",
           "audit control information: a CAMEL invocation fee counts in the total charge",
           "audit control information: the recalculated totals stand beside the file's",
           "audit control information: with -R a missing total charge is reported and added as "
           "recalculated",
           "basic service: a user protocol indicator outside 0 to 5",
           "code tables: without a currency conversion list a CAMEL code has its range checked",
           "code tables: without a currency conversion list a charge's code is not checked",
           "codes of a time stamp by its place: a mobile session's start of 13 characters, listed "
           "without a code",
           "content transaction: a short description of 25 characters",
           "every decoder: a mandatory item present but empty counts as seen and is not checked",
           "messaging event: a charge below 0",
           "messaging event: a charged party IMSI that is no string of digits",
           "messaging event: a charged party without its IMSI",
           "messaging event: a charged party's IMEI is mandatory, its MSISDN not",
           "messaging event: a network element list counts its members, each mandatory",
           "messaging event: a network element with only its identifier",
           "messaging event: a network element with only its type",
           "messaging event: holding only its charged party",
           "messaging event: its exchange rate code is not checked",
           "mobile originated call: a supplementary service code FF",
           "mobile originated call: a supplementary service code outside its list",
           "mobile originated call: the order of its time stamps is not judged",
           "mobile session: a cause for termination outside its list",
           "mobile session: a duration below 0 is not checked",
           "mobile session: a session charge without its exchange rate code",
           "mobile session: a session charge's exchange rate code is not looked up",
           "mobile session: a session charge's exchange rate code outside 0 to 99",
           "mobile session: an empty recording entity code list",
           "mobile session: an empty session charge",
           "mobile session: holding only its charged party",
           "notification: a sender other than the file name's",
           "return batch: a fatal return's batch control is checked as a TAP one",
           "return batch: a network error block before the severe returns has no call event",
           "return batch: a returned call event is checked as a TAP one",
           "return batch: a sender other than the file name's",
           "return batch: a stop return's last sequence number is converted",
           "return batch: the returns are counted and the totals recalculated",
           "return batch: with -R a wrong return count stays beside its recalculation",
           "supplementary service event: a service code outside its list",
           "the valid files: a valid return batch raises nothing",
           "transfer batch: an event without children is counted but not decoded",
           "transfer batch: an event's errors are counted on it and summed on the split file",
           "transfer batch: the split file counts its events by kind",
           "audit control information: a CAMEL invocation fee below 0 counts too",
           "code tables: a call event's discount code without text is looked up as empty",
           "code tables: a call event's exchange rate code the currency list lacks",
           "code tables: a charge's exchange rate code without text is looked up as empty",
           "return batch: a fatal return's audit block is judged against no call events",
           "transfer batch: without call-event pages the counts are written all the same",
       })
    t.drop(name);
}

RuleTable build() {
  RuleTable t = test::tap312DecodingRules().derive();
  rowsNotYetTaken(t);
  files(t);
  headerRules(t);
  headers(t);
  timeStamps(t);
  callParts(t);
  rap(t);
  return t;
}

}  // namespace

const RuleTable& releaseRules() {
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::testkit
