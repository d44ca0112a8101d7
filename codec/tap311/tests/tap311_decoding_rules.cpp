// The rules the 3.11 decoders state, as the 3.12 table changed by name: the
// 3.12 valid files changed into the release's, rows for what 3.11 decodes
// otherwise (its header rules, the time stamps its call events keep for the
// time-order rules, the items it judges also when empty or only with text,
// and RAP 1.4), the 3.12 rows it states otherwise changed, and those of
// what its module lacks or of rules it does not have dropped. Rows of 3.12
// that hold for 3.11 as they stand are kept.
#include <stdexcept>

#include "codec/tap312/tests/decoding_rules.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

// These paths are built from one another, and namespace-scope strings of one file are initialised
// in the order they stand in. A path therefore has to stay below the ones it is made of:
// kMocDetail needs kMocCharge, which needs kMocService, kMoc and kEvents. The rules read them
// while the table is built, so releaseRules() must first be called after these strings are
// initialised.
const std::string kBci = "transferBatch/batchControlInfo";
// A notification carries its sender, recipient and version numbers directly below the root, so the
// root's name alone is the prefix here, where a batch needs kBci.
const std::string kNotification = "notification";
const std::string kAccounting = "transferBatch/accountingInfo";
const std::string kEvents = "transferBatch/callEventDetails";
const std::string kMoc = kEvents + "/mobileOriginatedCall";
const std::string kMocBasic = kMoc + "/basicCallInformation";
// A list element holds members named after their type, hence the lower-case list followed by the
// upper-case member. Where a row means a later member it adds an index counted from 1, as the
// "[2]" of the second severe return in rap().
const std::string kMocService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
const std::string kMocCharge = kMocService + "/chargeInformationList/ChargeInformation";
// Charge type and charge detail time stamp sit at this level, while charged item, exchange rate
// code and discount code sit one member higher, at kMocCharge. A row that mixes up the two levels
// names an element the file does not hold there.
const std::string kMocDetail = kMocCharge + "/chargeDetailList/ChargeDetail";
// The terminated call is the second event of the batch, index 1 in the positions that timeStamps()
// expects, and the GPRS call has index 4. Adding or dropping an event before them in files()
// shifts those numbers.
const std::string kMtc = kEvents + "/mobileTerminatedCall";
const std::string kMtcService = kMtc + "/basicServiceUsedList/BasicServiceUsed";
const std::string kMtcDetail =
    kMtcService + "/chargeInformationList/ChargeInformation/chargeDetailList/ChargeDetail";
const std::string kSse = kEvents + "/supplServiceEvent";
// Unlike the MO and MT calls, the GPRS call has one gprsServiceUsed and no list of services, so
// its charge path is spelled out in the row that needs it.
const std::string kGprs = kEvents + "/gprsCall";
const std::string kGprsBasic = kGprs + "/gprsBasicCallInformation";
const std::string kContent = kEvents + "/contentTransaction";
// The fatal, severe and missing returns are direct children here. The count mark of this element
// takes in children that are not decoded too, as the stop return row in rap() shows.
const std::string kReturns = "returnBatch/returnDetails";

// Gives the description of a missing mandatory item: missing("CAMEL Service Key") is "Mandatory
// item CAMEL Service Key missing within group." The severe se31 and the warning wa33 share this
// wording. Such an error is expected on the enclosing group, since the item itself has no element
// to carry it.
std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

// ---- the valid files --------------------------------------------------------------------

// The 3.12 files without what the 3.11 module lacks: the batch without its
// mobile session and messaging event (its total charge 530 less the
// session's 60, seven events), of release 11.
void files(RuleTable& t) {
  // The stated totals have to agree with what the decoder recalculates from the remaining events,
  // or the valid file itself would raise the total charge error fe100. The numbers 470 and 7 come
  // back in totalsOfThisBatch() and withoutCamelWarning(), so a change to the events here has to
  // be carried through to those rows.
  t.file("batch", "batch",
         {drop(kEvents + "/mobileSession"), drop(kEvents + "/messagingEvent"),
          setText(kBci + "/releaseVersionNumber", "11"),
          setText("transferBatch/auditControlInfo/totalCharge", "470"),
          setText("transferBatch/auditControlInfo/callEventDetailsCount", "7")});
  // No rule judges this number in a notification, as the row "its version numbers are not judged"
  // states with release 1. It is set so that the valid file is consistently one of release 11.
  t.file("notification", "notification", {setText(kNotification + "/releaseVersionNumber", "11")});
  // The reported batch control of the fatal return is one of release 11,
  // the return file one of RAP 1.4.
  t.file("return", "return",
         {setText(kReturns + "/fatalReturn/batchControlError/batchControlInfo/releaseVersionNumber",
                  "11"),
          setText("returnBatch/rapBatchControlInfoRap/releaseVersionNumber", "11"),
          setText("returnBatch/rapBatchControlInfoRap/rapReleaseVersionNumber", "4")});
}

// ---- the header rules of the batch control information ----------------------------------

void headerRules(RuleTable& t) {
  // The header items are numbers in the file, so setText gives them plain digits. String items go
  // through text() or hex() when a row's change puts them in, but stand as plain text in an edit,
  // which is applied after the change has been decoded and before the validation.
  const std::string spec = kBci + "/specificationVersionNumber";
  const std::string release = kBci + "/releaseVersionNumber";
  // Length and value are separate checks with codes of their own, fe10 and fe20, so one item can
  // raise both. The constants are shared by the rows below to keep the pairs readable.
  const Error specLength{"fe10", "Specification Version Number is not 1 character long."};
  const Error specValue{"fe20", "Specification Version Number is not 3."};
  const Error releaseLength{"fe10", "Release Version Number is not 2 characters long."};
  const Error releaseValue{"fe20", "Release Version Number is not 11."};
  // The range has its own code fe21, although the file sequence number of the same block reports
  // its range as fe20.
  const Error rapSequence{"fe21", "RAP File Sequence Number is outside 00001 to 99999."};
  const Error fileType{"fe20", "File Type Indicator is not one character long."};
  // The rows insert this item and the file type indicator behind releaseVersionNumber, where the
  // path then finds them. An edit can use setText on the path because the change before it has
  // already put the item there.
  const std::string rapSequenceAt = kBci + "/rapFileSequenceNumber";
  const std::string fileTypeAt = kBci + "/fileTypeIndicator";
  // The length is taken from the text and the value from the number it spells. So 4 fails the
  // value only, 10 fails both, and 03 has two characters but is still 3 and fails the length only.
  // The release works alike: 10 has the right length, 1 fails both checks, and 011 is the number
  // 11 in three characters.
  t.subject("batch control version numbers")
      .add({.label = "a specificationVersionNumber other than 3",
            .change = {setText(spec, "4")},
            .element = spec,
            .errors = {specValue},
            .marks = {{"cond", "M"}}})
      .add({.label = "a specificationVersionNumber of two digits fails its length and value",
            .change = {setText(spec, "10")},
            .element = spec,
            .errors = {specLength, specValue}})
      .add({.label = "a specificationVersionNumber 03 fails its length only",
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

  // The limits belong to the range: 00000 is 0 and falls below it, 100000 lies above it, and 1 and
  // 99999 pass, whatever their number of digits. The file type indicator has three outcomes. TT
  // sets fe20, another single character deletes a flag set before, and T leaves such a flag as it
  // is. The last two rows therefore first set the flag with TT and then validate an edited value.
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
  // An empty text goes through the same checks as any other. For the sequence number that means
  // three errors: it has no 5 characters, does not equal the number in the file name and is no
  // number from 1 to 99999. The row of the creation time stamp changes nothing and looks at the
  // mark the valid file gets.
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

  // In a batch, a sender or sequence number unlike the file name's raises fe100, and release 1
  // raises fe10 and fe20. Here several items are altered at once and no error is expected. The
  // element named is just the one whose mandatory mark is looked at.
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
  // Being judged when empty does not alter the mandatory mark: the empty tax type keeps cond M and
  // gets fe20 beside it, because the empty text is none of the four listed codes.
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
  // The MO call serves the rows on the end of the call, since it already has a charging and a
  // charge detail time stamp that setText can move. The rows on the start use the MT and GPRS
  // calls, into which the stamp to compare with is inserted.
  const std::string start = kMocBasic + "/callEventStartTimeStamp";
  const std::string charging = kMocService + "/chargingTimeStamp";
  const std::string detailStamp = kMocDetail + "/chargeDetailTimeStamp";
  // The codes se100 and se101 mean different things on different elements. On the start they tell
  // the charge detail stamp from the charging stamp, on the charging stamp se100 is the end of the
  // call, and on the charge detail stamp se101 is the end of the call. A row has to be read with
  // its element.
  const Error startAfterDetail{"se100",
                               "Call Event Start Time Stamp is later than the Charge Detail Time "
                               "Stamp."};
  // Raised on the start of the call as well, not on the charging stamp that was found too early. A
  // start can therefore carry se100 and se101 side by side without one hiding the other.
  const Error startAfterCharging{"se101",
                                 "Call Event Start Time Stamp is later than the Charging Time "
                                 "Stamp."};
  // Expected on the localTimeStamp inside the stamp, one level below the element that carries the
  // order errors. The rows below use stamps of 13 characters to raise it.
  const Error shortStamp{"se10", "Local Time Stamp is not 14 characters long."};
  // The order of a call's start is reported at the call event's positions.
  const auto kAtEvent = [](int event) { return Positions{0, 3, event}; };
  // The charging and charge detail orders at those of their list member.
  const Positions kAtMember{0, 3, 0};
  // Expected on the charging stamp. The rows move it to 08:02:00 in a call that starts at 08:00:00
  // and is over before that time.
  const Error chargingAfterEnd{"se100", "Charging Time Stamp is later than the end of the call."};
  // This one is expected on the charge detail stamp, although its text speaks of the charging
  // stamp first. If only the charging stamp moves to 08:02:00 both errors arise. If both stamps
  // move there they are equal, the charging stamp is no longer the later one, and this error stays
  // away.
  const Error chargingAfterDetail{
      "se100", "Charging Time Stamp is later than the Charge Detail Time Stamp."};
  // The charge detail stamp has three states for the rule on the start. With 14 digits it is
  // compared, and 08:59:00 before the start of the MT call gives se100. Not set, as
  // startCallEvent() leaves it for an event without one, it deletes an earlier se100. With 13
  // characters nothing is compared: a charging stamp of 08:59:00 raises no se101 beside it, and an
  // earlier se100 stays. The last row relies on startCallEvent() clearing the start, so that the
  // 08:00 of the MO call does not reach the MT call.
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
  // The optional parts of the call follow this list as its siblings, so the rows insert the
  // supplementary service code, the third party information and the CAMEL service directly behind
  // it.
  const std::string serviceList = kMoc + "/basicServiceUsedList";
  // The bit rates belong inside basicService, while the HSCSD indicator is a sibling of it and is
  // appended to kMocService.
  const std::string basicService = kMocService + "/basicService";
  // The code is tested for digits and not against a list, so FF fails and 21 passes. An empty
  // third party number fails the same kind of test, as no digits are no string of digits. In the
  // marks, cond M stands for mandatory and an empty cond for optional. That differs from
  // absent("cond"), which wants no such mark at all.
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

  // The three items are optional, but once present they are compared with their list even without
  // text. Empty is neither 1 to 7 nor 1, so each gets se20.
  t.subject("basic service used")
      .add({.label = "an empty guaranteed bit rate is judged",
            .change = {append(basicService, "<guaranteedBitRate/>")},
            .element = basicService + "/guaranteedBitRate",
            .errors = {{"se20", "Guaranteed Bit Rate is not 1 to 7."}}})
      .add({.label = "an empty maximum bit rate is judged",
            .change = {append(basicService, "<maximumBitRate/>")},
            .element = basicService + "/maximumBitRate",
            .errors = {{"se20", "Maximum Bit Rate is not 1 to 7."}}})
      .add({.label = "an empty HSCSD indicator is judged",
            .change = {append(kMocService, "<hSCSDIndicator/>")},
            .element = kMocService + "/hSCSDIndicator",
            .errors = {{"se20", "HSCSD Indicator is not 1."}}});

  // The total charge below this path reacts to changes of a single charge, which is why rows on
  // charges name it among the places elsewhere.
  const std::string audit = "transferBatch/auditControlInfo";
  // Two kinds of row stand here. Emptying the charged item or the charge type in the file gives
  // se20 and also takes the charge out of the recalculated total, which then no longer equals the
  // 470 stated, hence fe100 on the total charge. The last three empty an item after decoding and
  // expect no error, because call type level 1, the exchange rate code and the discount code are
  // passed by without text.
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
            .marks = {{"cond", "M"}}});

  // The valid MO call is given this group by the rows themselves, behind its service list. The
  // group is also the element on which a missing service key is reported.
  const std::string camel = kMoc + "/camelServiceUsed";
  // The warning depends on the key alone: a group with just a service level and a group with
  // nothing in it both get wa33, and one with key 1 gets none. The row on the destination number
  // therefore includes a key, so that se10 is its one error. The ced mark is 1 because the group
  // belongs to the first call event. The last row needs a code in the file first, to empty it for
  // the validation.
  t.subject("CAMEL service used")
      .add({.label = "with its service key raises no missing key",
            .change = {after(
                serviceList,
                el("camelServiceUsed", num("camelServiceLevel", 1) + num("camelServiceKey", 1) +
                                           num("defaultCallHandling", 0)))},
            .element = camel,
            .marks = {absent("cond"), {"ced", "1"}},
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
  // The calling number is present in the valid file, so it is emptied and not inserted. As with
  // the third party number, an empty text does not pass as a string of digits.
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

  // The service code and the action code are siblings in this group, and the rule on the pair
  // reads both.
  const std::string used = kSse + "/supplServiceUsed";
  // Leaving the service code unjudged does not mean that it is ignored: ZZ passes, but FF together
  // with action code 7 is reported. The error se22 is expected on the action code, not on the
  // service code.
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
  // The 25 characters are the same length that the dropped 3.12 row reports, so the row shows the
  // difference directly. The second row works on the unchanged valid file and checks just that the
  // identifier is marked optional.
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
  // Empty descriptions in the errors of the rows on this block are deliberate, as a return file
  // carries its errors as codes. An empty sender is judged here like that of a batch, with fe10
  // for its length and fe100 for the file name.
  const std::string control = "returnBatch/rapBatchControlInfoRap";
  // Inserting the second severe return behind this one makes it severeReturn[2]. Its charge of 100
  // brings the severe total to 200, and the count of details goes from 3 to 4, so the row adjusts
  // both audit values to keep the file consistent. With a stop return inserted instead, the count
  // mark of the return details becomes 4, but the calculated number of details stays 3, as
  // hasStopReturns() is false.
  const std::string severe = kReturns + "/severeReturn";
  // A second severe return, of the same MO call.
  const std::string second = el(
      "severeReturn",
      text("fileSequenceNumber", "00002") +
          el("callEventDetail",
             el("mobileOriginatedCall",
                el("basicCallInformation",
                   el("chargeableSubscriber",
                      el("simChargeableSubscriber", bcd("imsi", "262011234567890"))) +
                       dateTime("callEventStartTimeStamp", "20240301080000", 1) +
                       num("totalCallEventDuration", 60)) +
                    el("locationInformation", el("networkLocation", num("recEntityCode", 1))) +
                    el("basicServiceUsedList",
                       el("BasicServiceUsed",
                          el("basicService", el("serviceCode", text("teleServiceCode", "11"))) +
                              el("chargeInformationList",
                                 el("ChargeInformation",
                                    text("chargedItem", "D") + num("exchangeRateCode", 1) +
                                        el("chargeDetailList",
                                           el("ChargeDetail", text("chargeType", "00") +
                                                                  num("charge", 100))))))))) +
          el("errorDetail",
             el("ErrorDetail",
                el("errorContext", el("ErrorContext", num("pathItemId", 1) + num("itemLevel", 1))) +
                    num("errorCode", 30))));
  // A RAP file's errors are flags only: its rows name codes, no descriptions.
  t.subject("RAP 1.4 files")
      .add({.label = "an empty sender of the batch control is judged",
            .file = "return",
            .change = {empty(control + "/sender")},
            .element = control + "/sender",
            .errors = {{"fe10", ""}, {"fe100", ""}}})
      .add({.label = "the file type and roaming partner of the batch control are mandatory",
            .file = "return",
            .change = {after(control + "/rapReleaseVersionNumber",
                             text("fileTypeIndicator", "T") + text("roamingPartner", "BBBBB"))},
            .element = control + "/roamingPartner",
            .marks = {{"cond", "M"}},
            .elsewhere = {{control + "/fileTypeIndicator", {}, {{"cond", "M"}}}}})
      .add({.label = "a fatal return's sequence number is not judged",
            .file = "return",
            .change = {setText(kReturns + "/fatalReturn/fileSequenceNumber", hex("00009"))},
            .element = kReturns + "/fatalReturn/fileSequenceNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "every severe return is decoded",
            .file = "return",
            .change = {after(severe, second),
                       setText("returnBatch/rapAuditControlInfo/totalSevereReturnValue", "200"),
                       setText("returnBatch/rapAuditControlInfo/returnDetailsCount", "4")},
            .element = severe + "[2]/errorDetail",
            .marks = {{"cond", "M"}, {"repeat", "Y"}},
            .elsewhere = {{severe + "[2]/callEventDetail", {}, {{"cond", "M"}}},
                          {"returnBatch/rapAuditControlInfo/returnDetailsCount",
                           {},
                           {{"calculated", "4"}}}}})
      .add({.label = "a stop return is passed over",
            .file = "return",
            .action = Action::Validate,
            .edit = {before(kReturns + "/missingReturn",
                            el("stopReturn", el("lastSeqNumber", "00005")))},
            .element = kReturns + "/stopReturn",
            .marks = {absent("cond")},
            .elsewhere = {{kReturns, {}, {{"count", "4"}}},
                          {"returnBatch/rapAuditControlInfo/returnDetailsCount",
                           {},
                           {{"calculated", "3"}}}}})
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

// ---- the 3.12 rows that 3.11 changes or drops -------------------------------------------

void setMark(std::vector<Mark>& marks, const std::string& attribute, const std::string& value) {
  // Changes the value of marks the row already has. An attribute the row does not name is not
  // added, so a new expectation has to be put into the list directly, as the row on the missing
  // total charge does with textIs.
  for (Mark& m : marks)
    if (m.attribute == attribute) m.value = value;
}
// Hands out a reference into the row's own list, so that callers can alter the entry in place. The
// reference must not be kept across a dropElsewhere() on the same row, which moves or removes
// entries.
Raised& elsewhereAt(Rule& r, const std::string& path) {
  for (Raised& e : r.elsewhere)
    if (e.path == path) return e;
  // A renamed path in the 3.12 row ends the building of the table here, instead of leaving a
  // change that does nothing.
  throw std::logic_error("the row names nothing at " + path);
}
// Removes the whole expectation at the path, its errors and its marks. Where the path is not named
// the row stays as it was, unlike with elsewhereAt(), which throws.
void dropElsewhere(Rule& r, const std::string& path) {
  std::erase_if(r.elsewhere, [&](const Raised& e) { return e.path == path; });
}

// 3.11 warns of a CAMEL service only without its service key (these hold one).
void withoutCamelWarning(RuleTable& t) {
  // Rows are found by name, made of the subject, a colon with a blank and the label, so the text
  // has to match the 3.12 row to the letter. These rows are about another item of the service, and
  // the warning was a side effect listed elsewhere. Their own errors and marks are kept.
  for (const char* row : {
           "CAMEL service used: a default call handling other than 0 or 1",
           "CAMEL service used: a destination number holding F",
           "CAMEL service used: a destination number of digits and A to E",
           "CAMEL service used: a service key below 0",
           "CAMEL service used: a service level outside 0 to 3",
           "CAMEL service used: an exchange rate code outside 0 to 99 the list lacks",
       })
    t.change(row, [](Rule& r) { dropElsewhere(r, kMoc + "/camelServiceUsed"); });
  // The same side effect under another subject: the range check of the code remains expected, and
  // just the entry on the CAMEL group goes.
  t.change("code tables: without a currency conversion list a CAMEL code has its range checked",
           [](Rule& r) { dropElsewhere(r, kMoc + "/camelServiceUsed"); });
  t.change("audit control information: a CAMEL invocation fee counts in the total charge",
           [](Rule& r) {
             dropElsewhere(r, kMoc + "/camelServiceUsed");
             // The batch's own 470 and a fee of 7 make 477.
             setMark(r.marks, "calculated", "477");
           });
  t.change("audit control information: a CAMEL invocation fee below 0 counts too", [](Rule& r) {
    dropElsewhere(r, kMoc + "/camelServiceUsed");
    // A negative fee is added with its sign and lowers the total: 470 less 20 is 450.
    setMark(r.marks, "calculated", "450");
  });
}

// The 3.11 batch's totals: 470 of seven events.
void totalsOfThisBatch(RuleTable& t) {
  t.change("audit control information: the recalculated totals stand beside the file's",
           [](Rule& r) {
             // The row's own element carries the recalculated charge. The number of events is
             // expected at another path, so it has to be reached through elsewhereAt().
             setMark(r.marks, "calculated", "470");
             setMark(elsewhereAt(r, "transferBatch/auditControlInfo/callEventDetailsCount").marks,
                     "calculated", "7");
           });
  t.change(
      "audit control information: with -R a missing total charge is reported and added as "
      "recalculated",
      [](Rule& r) {
        // The total is missing in the file, so the decoder adds the element with the recalculated
        // sum as its text. The expectation is about that text and not about an attribute, and it
        // replaces the list of marks as a whole.
        elsewhereAt(r, "transferBatch/auditControlInfo/totalCharge").marks = {textIs("470")};
      });
  // The row adds an event without children to the seven of the batch. It gets number 8 and raises
  // the count to 8, although nothing in it is decoded.
  t.change("transfer batch: an event without children is counted but not decoded", [](Rule& r) {
    setMark(r.marks, "ced", "8");
    setMark(elsewhereAt(r, kEvents).marks, "cedCount", "8");
  });
  t.change("transfer batch: without call-event pages the counts are written all the same",
           [](Rule& r) {
             setMark(r.marks, "cedCount", "7");
             // A count of 0 is written too. The mark is expected with the value 0, not as absent,
             // even though this release has no messaging event.
             setMark(r.marks, "msgCount", "0");
           });
  // The kinds that were taken out of the batch keep their count marks on the split file, now with
  // 0. Seven events remain in the total.
  t.change("transfer batch: the split file counts its events by kind", [](Rule& r) {
    setMark(r.marks, "cedCount", "7");
    setMark(r.marks, "msessCount", "0");
    setMark(r.marks, "msgCount", "0");
  });
  // The SIM toolkit indicator is not judged: the event's one error is severe.
  t.change("transfer batch: an event's errors are counted on it and summed on the split file",
           [](Rule& r) {
             // The 3.12 row had its warning from the SIM toolkit indicator. Without it the event
             // counts no warning, the entry on the indicator goes, and the sum on the split file
             // becomes 0 as well. These three changes belong together. The entry is dropped before
             // elsewhereAt() takes its reference, which would otherwise point into a list that is
             // then altered.
             setMark(r.marks, "waCount", "0");
             dropElsewhere(r, kMocBasic + "/simToolkitIndicator");
             setMark(elsewhereAt(r, kEvents).marks, "waCount", "0");
           });
}

void changedRules(RuleTable& t) {
  // Just the mandatory mark changes to optional here. The error for a value outside 0 to 5 is left
  // as the 3.12 row has it.
  t.change("basic service: a user protocol indicator outside 0 to 5",
           [](Rule& r) { setMark(r.marks, "cond", ""); });
  // A charge's exchange rate code with text is judged, its range also
  // without the currency conversion list.
  t.change("code tables: a call event's exchange rate code the currency list lacks",
           [](Rule& r) { setMark(r.marks, "cond", ""); });
  // The name is the key of the 3.12 row and has to stay, although the row now expects an error.
  // What is left out without the list is the lookup, while the range of 0 to 99 is still checked.
  t.change("code tables: without a currency conversion list a charge's code is not checked",
           [](Rule& r) {
             // Assigning the list replaces what the row expected before. The range error is a fe20
             // here, not one of the se codes.
             r.errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}};
           });
  // The code is judged as a digit string.
  t.change("mobile originated call: a supplementary service code outside its list", [](Rule& r) {
    // The value of this row is outside the 3.12 list and is also no string of digits, so it still
    // fails, but with se10 and another description. The 3.12 row on the code FF is dropped below,
    // as callParts() states that case anew.
    r.errors = {{"se10", "Supplementary Service Code is not a string of digits."}};
  });
}

// Rows of what the 3.11 module does not hold (the session and messaging
// event), and rules 3.11 states otherwise, which rows of this table show.
void droppedRows(RuleTable& t) {
  // Many of these have a counterpart above that states the opposite or a narrower rule, such as
  // the CAMEL warning, the order of the time stamps, the recipient of an acknowledgement and the
  // stop return. When one of them is changed, its counterpart should be looked at too. The two
  // literals on the mobile session are joined into one name, so no comma may stand between them.
  for (const char* row : {
           "CAMEL service used: is always warned of",
           "GPRS call: a partial type indicator other than F, I or L",
           "acknowledgement: a recipient other than the file name's",
           "code tables: a call event's discount code without text is looked up as empty",
           "code tables: a charge's exchange rate code without text is looked up as empty",
           "codes of a time stamp by its place: a mobile session's start of 13 characters, listed "
           "without a code",
           "content transaction: a short description of 25 characters",
           "every decoder: a mandatory item present but empty counts as seen and is not checked",
           "mobile originated call: a supplementary service code FF",
           "mobile originated call: the order of its time stamps is not judged",
           "notification: a sender other than the file name's",
           "return batch: a stop return's last sequence number is converted",
           "supplementary service event: a service code outside its list",
       })
    t.drop(row);
  // The valid batch of this release has no messaging event, so the changes these rows make would
  // find nothing to work on. The common prefix is added in the call and must keep its colon and
  // blank to give the full row name.
  for (const char* row : {
           "a charge below 0",
           "a charged party IMSI that is no string of digits",
           "a charged party without its IMSI",
           "a charged party's IMEI is mandatory, its MSISDN not",
           "a network element list counts its members, each mandatory",
           "a network element with only its identifier",
           "a network element with only its type",
           "holding only its charged party",
           "its exchange rate code is not checked",
       })
    t.drop(std::string("messaging event: ") + row);
  // As with the messaging event, the session is gone from the batch. The labels are spelled
  // without their subject, and "holding only its charged party" appears in both lists for that
  // reason.
  for (const char* row : {
           "a cause for termination outside its list",
           "a duration below 0 is not checked",
           "a session charge without its exchange rate code",
           "a session charge's exchange rate code is not looked up",
           "a session charge's exchange rate code outside 0 to 99",
           "an empty recording entity code list",
           "an empty session charge",
           "holding only its charged party",
       })
    t.drop(std::string("mobile session: ") + row);
}

// The steps before headerRules() alter or drop rows by name, and those after it add rows. Doing
// the changes first means that they meet only rows taken over from 3.12, never one that this
// release has just added. The changes touch different rows, so their order among themselves is
// free.
RuleTable build() {
  RuleTable t = test::tap312DecodingRules().derive();
  // The valid files come first because the rows build on them: the expected totals, event numbers
  // and positions further down are those of the seven-event batch set here.
  files(t);
  withoutCamelWarning(t);
  totalsOfThisBatch(t);
  changedRules(t);
  droppedRows(t);
  headerRules(t);
  headers(t);
  timeStamps(t);
  callParts(t);
  rap(t);
  return t;
}

}  // namespace

const RuleTable& releaseRules() {
  // Built once, at the first call, and then shared by all callers, who get a reference that holds
  // until the program ends. If building throws, as elsewhereAt() can, the table counts as not
  // initialised and the next call builds it again.
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::testkit
