// The rules the 3.04/3.09 decoders state, one row each, grouped by what
// they judge: the smallest change of a small valid file, the element the
// rule speaks of and what qv49r14 must write of it. The descriptions are
// those a user reads in the error list.
#include "codec/testkit/decoding_rules.hpp"

#include <regex>
#include <stdexcept>

#include "codec/testkit/older_release_forms.hpp"
#include "codec/testkit/xer.hpp"

namespace qv::codec::testkit {

namespace {

// ---- the valid files ----------------------------------------------------------------------

// Every `from` in `xer` replaced by `to`; a `from` the text lacks is a fault of the table.
void mend(std::string& xer, const std::string& from, const std::string& to) {
  // The check comes before the loop because a loop that finds nothing would return the text
  // unchanged without a word. With the exception, a table whose starting batch no longer has the
  // expected wording stops at its construction, instead of running its rows on a batch that still
  // carries the old value. The message quotes the text searched for, which points to the one call
  // of mend that has to follow the changed batch.
  if (xer.find(from) == std::string::npos)
    throw std::logic_error("the valid file holds no " + from);
  // The search goes on behind the text just written, so a replacement that contains the searched
  // text is not replaced a second time and the loop ends. With "ab" replaced by "xaby", the text
  // "ab ab" becomes "xaby ab"; the next search starts at 4, finds the second "ab" at 5 and turns
  // it into "xaby" as well. The searched text must not be empty: an empty one is found at whatever
  // position the search starts from, and the loop would not end.
  for (size_t at = xer.find(from); at != std::string::npos; at = xer.find(from, at + to.size()))
    xer.replace(at, from.size(), to);
}

// The rich batch of the release form (one event of each kind with every
// component the module gives it, every optional block of the header and
// the audit), without the faults it carries for other tests, and with
// stated audit totals of 0, which these releases do not judge: a change
// of a charge raises nothing in the audit block.
std::string validBatch() {
  // The rows change a copy of this text, so what is mended here decides what they can show: a row
  // that expects one error needs a start that does not raise the same error by itself. The mends
  // work on the text and not on paths. They therefore need the exact spelling, including the
  // spaces between octets, that the release form writes, and they change an element of that name
  // and value wherever it occurs in the batch.
  std::string xer = form304And309().richBatch(9);
  // In the batch's own text the last octet is F0, so a letter F stands before the final digit, and
  // the rows expect se10 for an IMSI that is not a string of digits. The number put in has 15
  // digits and is written by the same helper that makes the other packed numbers. As the
  // replacement covers the whole text, it reaches each subscriber that carries this IMSI, not just
  // the one of the MO call.
  mend(xer, "<imsi>26 20 11 23 45 67 89 F0</imsi>", bcd("imsi", "262011234567890"));
  // Cause 0 lies outside the accepted values 1, 3, 4, 5 and 16 to 20 and would raise se20 in a
  // file meant to raise nothing. The value 1 is the one that valueRules() expects to pass. The
  // rows that set 2 for the MO call and 21 for the MT call rely on this start, as their se20 must
  // come from their own change.
  mend(xer, num("causeForTerm", 0), num("causeForTerm", 1));
  // The accepted indicator is 1 and no other, so the batch's 0 would raise the warning wa20. The
  // row in parties() that puts the 0 back shows exactly this warning, and it proves something only
  // because the start no longer holds it.
  mend(xer, text("simToolkitIndicator", "0"), text("simToolkitIndicator", "1"));
  // The MT call's dual service carries this code, and serviceDetails() sets it to 28 to get se20,
  // so the start must hold a defined code. The same 20 is used there once more: it is appended to
  // the MO call's dual service, where the row expects the error about holding both codes.
  mend(xer, text("dualBearerServiceCode", "12"), text("dualBearerServiceCode", "20"));
  // This item accepts 1 only; a 0 raises se20, as the row in gprs() shows by setting it back. An
  // item that is present with the value 0 is judged here, in contrast to a stated audit total of
  // 0, which is passed over.
  mend(xer, num("networkInitPDPContext", 0), num("networkInitPDPContext", 1));
  // The second charge detail of each list names its day category and time band.
  mend(xer, el("ChargeDetail", text("chargeType", "01") + num("charge", 20)),
       el("ChargeDetail", text("chargeType", "01") + num("charge", 20) + text("dayCategory", "I") +
                              text("timeBand", "P")));
  // The value-added service event's subscriber is a SIM, not an MSISDN alone.
  mend(xer, el("chargeableSubscriber", bcd("msisdn", "49123")),
       el("chargeableSubscriber", el("simChargeableSubscriber", bcd("imsi", "262011234567890"))));
  // The GPRS call's second usage states its volumes.
  mend(xer, "</umtsQoSUsed></qosUsed></GprsServiceUsage>",
       "</umtsQoSUsed></qosUsed>" + num("dataVolumeIncoming", 10) + num("dataVolumeOutgoing", 5) +
           "</GprsServiceUsage>");
  // The alternatives may stand in this order although totalCharge is the beginning of
  // totalChargeRefund: the closing bracket of the tag must follow the name, so the short name
  // cannot match inside the longer tag. The value must be a run of plain digits, which leaves a
  // negative or an empty total as it is. The last character of the match is the start of the
  // closing tag and has to be written back by the replacement. The pattern knows names and not
  // paths, so it acts wherever these elements stand.
  const std::regex total(
      "<(totalCharge|totalChargeRefund|totalTaxRefund|totalTaxValue|totalDiscountValue|"
      "totalDiscountRefund|totalAdvisedCharge|totalAdvisedChargeRefund|totalCommission|"
      "totalCommissionRefund|callEventDetailsCount)>[0-9]+<");
  // The group $1 returns the element name that was matched, so one pattern serves eleven elements.
  // For example <totalTaxValue>150</totalTaxValue> is matched up to the bracket after 150 and
  // becomes <totalTaxValue>0</totalTaxValue>. The zeros state nothing about the events: the
  // decoder still recalculates, and the rows of audit() find 247 beside a stated tax of 0 without
  // an error. A row that wants a total judged must first set one other than 0. The changed text is
  // a new string; xer itself stays as it was.
  return std::regex_replace(xer, total, "<$1>0<");
}

// A return batch of a missing return and a severe return of the valid
// batch's MO call.
std::string validReturnBatch(const std::string& batch) {
  // The closing tag is kept in a variable because it is needed twice: to find where the call ends
  // and, by its length, to include the tag itself in the part that is cut out.
  const std::string end = "</mobileOriginatedCall>";
  // Both searches start at the beginning of the batch and take the first match, which suffices
  // because the rich batch holds one event of each kind. The opening tag is searched for without
  // attributes and not as a self-closing element, so a call written in either of those ways would
  // count as absent. The result is meaningful only while the first closing tag belongs to the
  // first opening tag.
  const size_t from = batch.find("<mobileOriginatedCall>"), to = batch.find(end);
  // This must stand before the subtraction that follows. The value npos is the largest size_t, and
  // adding the tag length to it would wrap around to a small number, so a missing tag would give a
  // wrong cut or an out_of_range from substr instead of a message that names the cause.
  if (from == std::string::npos || to == std::string::npos)
    throw std::logic_error("the valid batch holds no MO call");
  // The length runs from the opening tag to the end of the closing tag. With the opening tag at
  // 100 and the closing tag at 500, the closing tag being 23 characters long, 500 + 23 - 100 gives
  // 423 characters, the last of them at 522. Without the added tag length the call would lack its
  // closing tag and the return file would not be well formed.
  const std::string moc = batch.substr(from, to + end.size() - from);
  // The return file is made with the same release form as the batch its call was cut from, so the
  // call inside the severe return and the blocks around it follow one release.
  const ReleaseForm f = form304And309();
  // The order is control block, returns, audit block, and within the returns the missing return
  // comes before the severe one. The rows depend on that: one inserts a fatal return directly
  // after the missing return. The two returns give the recalculated count 2 that returns()
  // expects, and the value 480 beside it comes from the MO call passed in. A third return or
  // another call here would change both numbers. The outer element RapDataInterChange does not
  // appear in the paths of the rows, which begin at returnBatch.
  return el("RapDataInterChange",
            el("returnBatch", f.rapControl() +
                                  el("returnDetails",
                                     el("missingReturn", text("startMissingSeqNumber", "00007") +
                                                             text("endMissingSeqNumber", "00007")) +
                                         f.severeReturn("00009", moc)) +
                                  f.rapAudit(100, 3)));
}

// Puts an item's name into the one sentence used for absent items, so missing("Sender") gives
// "Mandatory item Sender missing within group." The rows compare with what a user reads, so the
// name must be spelled as the decoder spells it and not as the element is called: "Imsi", "Call
// Type Level1" and "QoS Used" are all deliberate spellings. The sentence is for an item that is
// absent; an element that is present but holds no member or no alternative has its own wording,
// which those rows write out in full.
std::string missing(const std::string& item) {
  return "Mandatory item " + item + " missing within group.";
}

// The paths below are built by appending to one another, and strings at namespace scope are
// constructed from top to bottom within a file. A path must therefore stand after the one it
// starts with; moved above it, it would read a string that does not exist yet. This one is the
// root of the batch file, which is also the file a row works on when it names none.
const std::string kBatch = "transferBatch";
// The sender, recipient and sequence number below this path are compared with the file name that
// build() gives the batch, so the valid text and that name must be changed together. Rows that
// test one item of the block drop just that item, because an emptied block raises nothing at all.
const std::string kBci = kBatch + "/batchControlInfo";
// The definitions below this path are what the codes in the call events are looked up in. The
// block may be absent or empty without an error, but once it holds something, its local currency
// and its decimal places are required: fe32 and fe35.
const std::string kAccounting = kBatch + "/accountingInfo";
// The block is required in the batch (fe32 when it is absent), yet an empty one raises nothing of
// its own. Within a block that has content, the UTC offsets and the network type are required.
const std::string kNetwork = kBatch + "/networkInfo";
// Many rows on call events name elements below this path in their `.elsewhere` part, since the
// earliest and the latest stamp are recalculated from the events. A row that moves a stamp in an
// event usually has to expect wa100 here too.
const std::string kAudit = kBatch + "/auditControlInfo";
// The step after this path is the kind of the event, without an index. That is sufficient because
// the valid batch holds one event of each kind, seven in all, which is also the number the audit
// and split file rows expect. A second event of a kind would make the paths below it ambiguous.
const std::string kEvents = kBatch + "/callEventDetails";
// This call is used in two files: as an event of the batch and, cut out as text, as the content of
// the severe return. Its start and duration also set the end that the charging stamps of its
// services are compared with.
const std::string kMoc = kEvents + "/mobileOriginatedCall";
// The name of the list begins with a small letter and that of its member with a capital one, and a
// path needs both steps. The time rules use this service most: its charging stamp is compared with
// the end of the call on one side and with the stamps of its charge details on the other.
const std::string kMocBasicService = kMoc + "/basicServiceUsedList/BasicServiceUsed";
// The service code and the action code below this path are judged as a pair, so a row that changes
// one of them has to know what the other one holds in the valid batch. The rows show the service
// code there as 21.
const std::string kMocSuppl = kMoc + "/supplServiceUsedList/SupplServiceUsed";
// The CAMEL service is a single element and not a list, so no member step follows. It holds its
// charge information under a name of its own, camelChargeInformation, which is why the rows on
// exchange rates and call types address it apart from the other services.
const std::string kMocCamel = kMoc + "/camelServiceUsed";
// This call complements the MO call: its subscriber is given by a MIN where the MO call has a SIM,
// and its dual service holds a bearer code where the MO call's is extended by one. Rows on those
// alternatives must choose the call that has the right one.
const std::string kMtc = kEvents + "/mobileTerminatedCall";
// The event holds its supplementary service directly, without the list that the MO call puts
// around it. It also has no duration to compare with, and the rows expect its stamps to pass where
// those of a call would raise se100.
const std::string kSse = kEvents + "/supplServiceEvent";
// The charge information stands directly below this event, without a list around it, which gives
// short paths to the items of a charge. The rows of charges() and those on undefined tax and
// discount codes use it for that reason, though they speak of charges in general.
const std::string kScu = kEvents + "/serviceCentreUsage";
// validBatch() has given this event a SIM subscriber in place of a bare MSISDN. Without that, the
// event would bring an error about its subscriber into rows that speak of something else.
const std::string kVas = kEvents + "/valueAddedService";
// The service groups of this call have names of their own, such as gprsBasicCallInformation, and
// the error numbers differ as well: its missing start stamp is se33, while that of an MO call is
// se31. A row cannot be carried over from the MO call by exchanging the path alone.
const std::string kGprs = kEvents + "/gprsCall";
// Without an index the path means the usage whose quality of service is given in GSM terms. The
// one in UMTS terms is the second member, and rows that need it write GprsServiceUsage[2] in full.
// Adding a usage in front of these two would make both kinds of rows address the wrong one.
const std::string kGprsUsage = kGprs + "/gprsServiceUsed/gprsServiceUsageList/GprsServiceUsage";
// The groups below this path follow the same pattern as the other events, but most of their lists
// hold an identification together with a type, and whether a missing half is an error or a warning
// depends on the list.
const std::string kContent = kEvents + "/contentTransaction";
// The path starts at this element although the file text has RapDataInterChange around it; the
// choice element at the top is left out of the paths, here as in the batch and in the
// acknowledgement.
const std::string kReturnBatch = "returnBatch";
// The element name differs from the batchControlInfo of a batch, and so does the treatment: the
// parties are compared with the file name, but an absent item raises nothing and a difference
// brings the code fe100 without a description.
const std::string kRapControl = kReturnBatch + "/rapBatchControlInfoRap";
// The returns are addressed by their kind, as the events of a batch are, since the valid file
// holds one missing and one severe return. The fatal return does not exist there; the row that
// tests it inserts one.
const std::string kReturns = kReturnBatch + "/returnDetails";

// ---- rows -----------------------------------------------------------------------------------

void headers(RuleTable& t) {
  // The errors in a row are listed in the order in which they are raised, which is not the order
  // of their numbers: the batch control gives wa35 before fe33 and wa36 before fe34. The same item
  // has different codes in the two kinds of file, a missing file available stamp being the warning
  // wa35 in a notification and fe33 in a batch. An emptied notification raises its seven errors,
  // an emptied batch control none. An empty sequence number is passed over in the notification but
  // judged in the batch. The differences are intended and must not be evened out.
  t.subject("batch header")
      .add({.label = "a batch without its batch control info raises fe30 on the batch",
            .change = {drop(kBci)},
            .element = kBatch,
            .errors = {{"fe30", missing("Batch Control Info")}}})
      .add({.label = "a batch without its network info raises fe32",
            .change = {drop(kNetwork)},
            .element = kBatch,
            .errors = {{"fe32", missing("Network Info")}}})
      .add({.label = "a batch without its audit control info raises fe36",
            .change = {drop(kAudit)},
            .element = kBatch,
            .errors = {{"fe36", missing("Audit Control Info")}}})
      .add({.label = "a batch without batch control and audit raises fe30 then fe36",
            .change = {drop(kBci), drop(kAudit)},
            .element = kBatch,
            .errors = {{"fe30", missing("Batch Control Info")},
                       {"fe36", missing("Audit Control Info")}}})
      .add({.label =
                "a batch without call events gets a dummy list after the network info and no fe35",
            .change = {drop(kEvents)},
            .element = kEvents,
            .marks = {{"dummy", "Y"}, {"cond", "M"}, {"repeat", "Y"}},
            .elsewhere =
                {{kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}},
                 {kAudit + "/latestCallTimeStamp",
                  {{"wa100",
                    "Latest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a batch without accounting info raises nothing",
            .change = {drop(kAccounting)},
            .element = kBatch})
      .add({.label =
                "the notification's missing items in the order fe30 fe31 fe32 wa34 wa35 wa36 fe33",
            .file = "notification",
            .change = {testkit::empty("notification")},
            .element = "notification",
            .errors = {{"fe30", missing("Sender")},
                       {"fe31", missing("Recipient")},
                       {"fe32", missing("File Sequence Number")},
                       {"wa34", missing("File Creation Time Stamp")},
                       {"wa35", missing("File Available Time Stamp")},
                       {"wa36", missing("Transfer Cut Off Time Stamp")},
                       {"fe33", missing("Specification Version Number")}}})
      .add({.label = "a notification without its release version raises nothing",
            .file = "notification",
            .change = {drop("notification/releaseVersionNumber")},
            .element = "notification"})
      .add({.label = "a notification's sender other than the file name's raises fe100",
            .file = "notification",
            .change = {setText("notification/sender", hex("DEUD2"))},
            .element = "notification/sender",
            .errors = {{"fe100", "Sender differs from the sender in the file name."}}})
      .add({.label = "a notification's sender of 4 characters raises fe10 and fe100",
            .file = "notification",
            .change = {setText("notification/sender", hex("DEUD"))},
            .element = "notification/sender",
            .errors = {{"fe10", "Sender is not 5 characters long."},
                       {"fe100", "Sender differs from the sender in the file name."}}})
      .add({.label = "a notification's recipient other than the file name's raises fe100",
            .file = "notification",
            .change = {setText("notification/recipient", hex("FRAF2"))},
            .element = "notification/recipient",
            .errors = {{"fe100", "Recipient differs from the recipient in the file name."}}})
      .add({.label = "a notification's empty sequence number is not judged",
            .file = "notification",
            .change = {testkit::empty("notification/fileSequenceNumber")},
            .element = "notification/fileSequenceNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "a notification's empty sender is marked and not judged",
            .file = "notification",
            .change = {testkit::empty("notification/sender")},
            .element = "notification/sender",
            .marks = {{"cond", "M"}}})
      .add({.label = "a notification's sequence number 00000 raises fe100 and fe20",
            .file = "notification",
            .change = {setText("notification/fileSequenceNumber", hex("00000"))},
            .element = "notification/fileSequenceNumber",
            .errors = {{"fe100",
                        "File Sequence Number differs from the sequence number in the file name."},
                       {"fe20", "File Sequence Number is outside 00001 to 99999."}}})
      .add({.label = "a notification's file type and RAP sequence number carry no mark",
            .file = "notification",
            .element = "notification/fileTypeIndicator",
            .marks = {absent("cond")}})
      .add({.label =
                "the batch control's missing items in the order fe30 fe31 fe32 wa35 fe33 wa36 fe34",
            .change = {drop(kBci + "/sender"), drop(kBci + "/recipient"),
                       drop(kBci + "/fileSequenceNumber"), drop(kBci + "/fileCreationTimeStamp"),
                       drop(kBci + "/fileAvailableTimeStamp"),
                       drop(kBci + "/transferCutOffTimeStamp"),
                       drop(kBci + "/specificationVersionNumber")},
            .element = kBci,
            .errors = {{"fe30", missing("Sender")},
                       {"fe31", missing("Recipient")},
                       {"fe32", missing("File Sequence Number")},
                       {"wa35", missing("File Creation Time Stamp")},
                       {"fe33", missing("File Available Time Stamp")},
                       {"wa36", missing("Transfer Cut Off Time Stamp")},
                       {"fe34", missing("Specification Version Number")}}})
      .add({.label = "an empty batch control raises nothing",
            .change = {testkit::empty(kBci)},
            .element = kBci})
      .add({.label = "a batch control without its file creation stamp raises wa35",
            .change = {drop(kBci + "/fileCreationTimeStamp")},
            .element = kBci,
            .errors = {{"wa35", missing("File Creation Time Stamp")}}})
      .add({.label = "a batch control without its file available stamp raises fe33",
            .change = {drop(kBci + "/fileAvailableTimeStamp")},
            .element = kBci,
            .errors = {{"fe33", missing("File Available Time Stamp")}}})
      .add({.label = "a batch control's empty sequence number is judged: fe10, fe100, fe20",
            .change = {testkit::empty(kBci + "/fileSequenceNumber")},
            .element = kBci + "/fileSequenceNumber",
            .errors = {{"fe10", "File Sequence Number is not 5 characters long."},
                       {"fe100",
                        "File Sequence Number differs from the sequence number in the file name."},
                       {"fe20", "File Sequence Number is outside 00001 to 99999."}}})
      .add(
          {.label = "a batch control's sequence number other than the file name's raises fe100",
           .change = {setText(kBci + "/fileSequenceNumber", hex("00004"))},
           .element = kBci + "/fileSequenceNumber",
           .errors = {{"fe100",
                       "File Sequence Number differs from the sequence number in the file name."}}})
      .add({.label = "a batch control's empty sender is not judged",
            .change = {testkit::empty(kBci + "/sender")},
            .element = kBci + "/sender",
            .marks = {{"cond", "M"}}})
      .add({.label = "the batch control's version items are not judged",
            .change = {setText(kBci + "/specificationVersionNumber", "2"),
                       setText(kBci + "/releaseVersionNumber", "77")},
            .element = kBci + "/specificationVersionNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "the batch control's file type is not judged and carries no mark",
            .change = {setText(kBci + "/fileTypeIndicator", "51")},
            .element = kBci + "/fileTypeIndicator",
            .marks = {absent("cond")}})
      .add({.label = "an operator note list with three members gets count 3 and no member mark",
            .change = {testkit::append(
                kBci + "/operatorSpecInformation",
                "<OperatorSpecInformation>61</OperatorSpecInformation><OperatorSpecInformation>62</"
                "OperatorSpecInformation>")},
            .element = kBci + "/operatorSpecInformation",
            .marks = {{"count", "3"}, {"repeat", "Y"}}});
}

// Rows on the definitions a batch carries for its own codes, and then on the codes in call events
// that refer to them. To test a single definition, a row appends a member to the list and
// addresses it by index, which leaves the existing members and the codes that refer to them alone.
// The index is one more than the valid batch holds: [2] for taxes, exchange rates and UTC offsets,
// [3] for discounts. A definition added to the rich batch therefore moves these indices.
void definitions(RuleTable& t) {
  // A code in an event is judged twice: for its range and for being defined. A tax code of 5 is in
  // range but undefined and raises se100; 1000 raises fe20 and then se100. The second check is
  // left out when the batch has no taxation list. So 5 and 7 must stay undefined in the valid
  // batch. Where a row has both `.change` and `.edit`, the change comes first: the tax definition
  // enters with 1000, is then emptied, and the row expects no error to remain. The offset +9999
  // passes because only a sign and four digits are asked for.
  t.subject("accounting and network information")
      .add({.label = "an accounting info without its local currency raises fe32",
            .change = {drop(kAccounting + "/localCurrency")},
            .element = kAccounting,
            .errors = {{"fe32", missing("Local Currency")}}})
      .add({.label = "an accounting info without its decimal places raises fe35",
            .change = {drop(kAccounting + "/tapDecimalPlaces")},
            .element = kAccounting,
            .errors = {{"fe35", missing("Tap Decimal Places")}}})
      .add({.label = "an empty accounting info raises nothing",
            .change = {testkit::empty(kAccounting)},
            .element = kAccounting})
      .add({.label = "an accounting info's TAP currency carries no mark",
            .element = kAccounting + "/tapCurrency",
            .marks = {absent("cond")}})
      .add({.label = "a taxation list of two members whose second lacks its type: fe31 on the "
                     "second only",
            .change = {testkit::append(
                kAccounting + "/taxation",
                "<TaxRateDefinition><taxCode>2</taxCode></TaxRateDefinition>")},
            .element = kAccounting + "/taxation/TaxRateDefinition[2]",
            .errors = {{"fe31", missing("Tax Type")}}})
      .add({.label = "an empty tax definition raises fe30 then fe31",
            .change = {testkit::append(kAccounting + "/taxation", "<TaxRateDefinition/>")},
            .element = kAccounting + "/taxation/TaxRateDefinition[2]",
            .errors = {{"fe30", missing("Tax Code")}, {"fe31", missing("Tax Type")}}})
      .add({.label = "a tax code 1000 of a definition raises fe20 only",
            .change = {testkit::append(kAccounting + "/taxation",
                                       "<TaxRateDefinition><taxCode>1000</taxCode><taxType>30 "
                                       "31</taxType></TaxRateDefinition>")},
            .element = kAccounting + "/taxation/TaxRateDefinition[2]/taxCode",
            .errors = {{"fe20", "Tax Code is outside 0 to 999."}}})
      .add({.label = "a tax type 15 raises fe20",
            .change = {setText(kAccounting + "/taxation/TaxRateDefinition/taxType", hex("15"))},
            .element = kAccounting + "/taxation/TaxRateDefinition/taxType",
            .errors = {{"fe20", "Tax Type is not 01 to 14."}}})
      .add({.label = "an empty tax code of a definition is judged and passes",
            .change = {testkit::append(kAccounting + "/taxation",
                                       "<TaxRateDefinition><taxCode>1000</taxCode><taxType>30 "
                                       "31</taxType></TaxRateDefinition>")},
            .action = Action::Validate,
            .edit = {testkit::empty(kAccounting + "/taxation/TaxRateDefinition[2]/taxCode")},
            .element = kAccounting + "/taxation/TaxRateDefinition[2]/taxCode",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty discount definition raises fe31 then fe30",
            .change = {testkit::append(kAccounting + "/discounting", "<DiscountDefinition/>")},
            .element = kAccounting + "/discounting/DiscountDefinition[3]",
            .errors = {{"fe31", missing("Discount Code")}, {"fe30", missing("Discount Applied")}}})
      .add({.label = "a discount code 100 of a definition raises fe20",
            .change = {testkit::append(kAccounting + "/discounting",
                                       "<DiscountDefinition><discountCode>100</"
                                       "discountCode><discountApplied><discountRate>1</"
                                       "discountRate></discountApplied></DiscountDefinition>")},
            .element = kAccounting + "/discounting/DiscountDefinition[3]/discountCode",
            .errors = {{"fe20", "Discount Code is outside 0 to 99."}}})
      .add({.label = "an empty discount code of a definition passes",
            .change = {testkit::append(kAccounting + "/discounting",
                                       "<DiscountDefinition><discountCode>100</"
                                       "discountCode><discountApplied><discountRate>1</"
                                       "discountRate></discountApplied></DiscountDefinition>")},
            .action = Action::Validate,
            .edit = {testkit::empty(kAccounting +
                                    "/discounting/DiscountDefinition[3]/discountCode")},
            .element = kAccounting + "/discounting/DiscountDefinition[3]/discountCode"})
      .add({.label = "an empty exchange rate definition raises fe30 fe31 fe32",
            .change = {testkit::append(kAccounting + "/currencyConversion",
                                       "<ExchangeRateDefinition/>")},
            .element = kAccounting + "/currencyConversion/ExchangeRateDefinition[2]",
            .errors = {{"fe30", missing("Exchange Rate Code")},
                       {"fe31", missing("Number Of Decimal Places")},
                       {"fe32", missing("Exchange Rate")}}})
      .add({.label = "an exchange rate code 100 of a definition raises fe20",
            .change = {testkit::append(
                kAccounting + "/currencyConversion",
                "<ExchangeRateDefinition><exchangeRateCode>100</"
                "exchangeRateCode><numberOfDecimalPlaces>1</numberOfDecimalPlaces><exchangeRate>1</"
                "exchangeRate></ExchangeRateDefinition>")},
            .element =
                kAccounting + "/currencyConversion/ExchangeRateDefinition[2]/exchangeRateCode",
            .errors = {{"fe20", "Exchange Rate Code is outside 0 to 99."}}})
      .add({.label = "the exchange rate list is read under its release name",
            .element = kAccounting + "/currencyConversion",
            .marks = {{"count", "1"}, {"repeat", "Y"}}})
      .add({.label = "a network info without its UTC offsets raises fe30",
            .change = {drop(kNetwork + "/utcTimeOffsetInfo")},
            .element = kNetwork,
            .errors = {{"fe30", missing("Utc Time Offset Info")}}})
      .add({.label = "a network info without its network type raises fe34",
            .change = {drop(kNetwork + "/networkType")},
            .element = kNetwork,
            .errors = {{"fe34", missing("Network Type")}}})
      .add({.label = "an empty network info raises nothing",
            .change = {testkit::empty(kNetwork)},
            .element = kNetwork})
      .add({.label = "an empty UTC offset definition raises fe30 then fe31",
            .change = {testkit::append(kNetwork + "/utcTimeOffsetInfo",
                                       "<UtcTimeOffsetDefinition/>")},
            .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition[2]",
            .errors = {{"fe30", missing("Utc Time Offset Code")},
                       {"fe31", missing("Utc Time Offset")}}})
      .add(
          {.label = "a UTC offset definition of 0200 raises fe11",
           .change = {setText(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset",
                              hex("0200"))},
           .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset",
           .errors = {{"fe11", "UTC Time Offset is not a sign followed by four digits."}}})
      .add(
          {.label = "a UTC offset definition of +9999 passes (form only)",
           .change = {setText(kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset",
                              hex("+9999"))},
           .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition/utcTimeOffset"})
      .add({.label = "a UTC offset code 100 of a definition raises fe20",
            .change = {testkit::append(kNetwork + "/utcTimeOffsetInfo",
                                       "<UtcTimeOffsetDefinition><utcTimeOffsetCode>100</"
                                       "utcTimeOffsetCode><utcTimeOffset>2B 30 31 30 "
                                       "30</utcTimeOffset></UtcTimeOffsetDefinition>")},
            .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition[2]/utcTimeOffsetCode",
            .errors = {{"fe20", "UTC Time Offset Code is outside 0 to 99."}}})
      .add({.label = "the UTC offset definitions are marked mandatory",
            .element = kNetwork + "/utcTimeOffsetInfo/UtcTimeOffsetDefinition",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty recording entity definition raises fe30 fe31 fe32",
            .change = {testkit::empty(kNetwork + "/recEntityInfo/RecEntityDefinition")},
            .element = kNetwork + "/recEntityInfo/RecEntityDefinition",
            .errors = {{"fe30", missing("Rec Entity Code")},
                       {"fe31", missing("Rec Entity Type")},
                       {"fe32", missing("Rec Entity Id")}}})
      .add({.label = "a recording entity type 5 raises fe20",
            .change = {setText(kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType", "5")},
            .element = kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType",
            .errors = {{"fe20", "Recording Entity Type is outside 1 to 4."}}})
      .add({.label = "a recording entity type 4 passes",
            .change = {setText(kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType", "4")},
            .element = kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType"})
      .add({.label = "an empty recording entity type is not judged",
            .action = Action::Validate,
            .edit = {testkit::empty(kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType")},
            .element = kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityType",
            .marks = {{"cond", "M"}}})
      .add({.label = "a recording entity's MSISDN is its digits",
            .change = {testkit::replace(kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityId",
                                        "<recEntityId><msisdn>12 34 5F</msisdn></recEntityId>")},
            .element = kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityId/msisdn",
            .marks = {{"cond", "M"}}})
      .add({.label = "a recording entity's GSN address items are marked mandatory",
            .change = {testkit::replace(kNetwork + "/recEntityInfo/RecEntityDefinition/recEntityId",
                                        "<recEntityId><gsnaddress><iPTextV4Address>31 30 2E 30 2E "
                                        "30 2E 31</iPTextV4Address></gsnaddress></recEntityId>")},
            .element = kNetwork +
                       "/recEntityInfo/RecEntityDefinition/recEntityId/gsnaddress/iPTextV4Address",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty called number analysis raises fe30 then fe31",
            .change = {testkit::empty(kNetwork + "/calledNumAnalysis/CalledNumAnalysis")},
            .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis",
            .errors = {{"fe30", missing("Country Code Table")}, {"fe31", missing("Iac Table")}}})
      .add({.label = "a country code table without a member gets count 0 and fe30",
            .change = {testkit::empty(kNetwork +
                                      "/calledNumAnalysis/CalledNumAnalysis/countryCodeTable")},
            .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis/countryCodeTable",
            .errors = {{"fe30", "Country Code Table holds no Country Code."}},
            .marks = {{"count", "0"}, {"cond", "M"}, absent("repeat")}})
      .add({.label = "an IAC table without a member gets count 0 and fe31",
            .change = {testkit::empty(kNetwork + "/calledNumAnalysis/CalledNumAnalysis/iacTable")},
            .element = kNetwork + "/calledNumAnalysis/CalledNumAnalysis/iacTable",
            .errors = {{"fe31", "IAC Table holds no IAC."}},
            .marks = {{"count", "0"}, {"cond", "M"}, absent("repeat")}})
      .add({.label = "a VAS definition without its short description raises fe31",
            .change = {drop(kBatch + "/vasInfo/VasDefinition/vasShortDesc")},
            .element = kBatch + "/vasInfo/VasDefinition",
            .errors = {{"fe31", missing("Vas Short Desc")}}})
      .add({.label = "a VAS definition without its description raises the warning wa32",
            .change = {drop(kBatch + "/vasInfo/VasDefinition/vasDesc")},
            .element = kBatch + "/vasInfo/VasDefinition",
            .errors = {{"wa32", missing("Vas Desc")}}})
      .add({.label = "a VAS definition without its code raises fe30",
            .change = {drop(kBatch + "/vasInfo/VasDefinition/vasCode")},
            .element = kBatch + "/vasInfo/VasDefinition",
            .errors = {{"fe30", missing("Vas Code")}}})
      .add({.label = "an empty VAS definition raises nothing",
            .change = {testkit::empty(kBatch + "/vasInfo/VasDefinition")},
            .element = kBatch + "/vasInfo/VasDefinition"})
      .add(
          {.label =
               "a message description definition without its description raises the warning wa31",
           .change = {drop(
               kBatch + "/messageDescriptionInfo/MessageDescriptionDefinition/messageDescription")},
           .element = kBatch + "/messageDescriptionInfo/MessageDescriptionDefinition",
           .errors = {{"wa31", missing("Message Description")}}})
      .add({.label = "a message description definition without its code raises wa30",
            .change = {drop(
                kBatch +
                "/messageDescriptionInfo/MessageDescriptionDefinition/messageDescriptionCode")},
            .element = kBatch + "/messageDescriptionInfo/MessageDescriptionDefinition",
            .errors = {{"wa30", missing("Message Description Code")}}})
      .add({.label = "an empty message description definition raises nothing",
            .change = {testkit::empty(kBatch +
                                      "/messageDescriptionInfo/MessageDescriptionDefinition")},
            .element = kBatch + "/messageDescriptionInfo/MessageDescriptionDefinition"})
      .add({.label = "a tax code 5 in a call event's tax information that no definition holds "
                     "raises se100",
            .change = {setText(kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode",
                               "5")},
            .element = kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode",
            .errors = {{"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a discount code 7 in a call event that no definition holds raises se102",
            .change = {setText(kScu + "/chargeInformation/discountInformation/discountCode", "7")},
            .element = kScu + "/chargeInformation/discountInformation/discountCode",
            .errors = {{"se102", "Discount Code is not defined in the Accounting Information."}}})
      .add({.label = "an exchange rate code 7 of a charge information that no definition holds "
                     "raises se101",
            .change = {setText(kScu + "/chargeInformation/exchangeRateCode", "7")},
            .element = kScu + "/chargeInformation/exchangeRateCode",
            .errors = {{"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}}})
      // The only exchange rate of a CAMEL service is that of its charge information.
      .add({.label = "an exchange rate code 7 of a CAMEL service's charge that no definition holds "
                     "raises se101",
            .change = {setText(kMocCamel + "/camelChargeInformation/exchangeRateCode", "7")},
            .element = kMocCamel + "/camelChargeInformation/exchangeRateCode",
            .errors = {{"se101",
                        "Exchange Rate Code is not defined in the Accounting Information."}}})
      .add({.label = "a tax code 1000 in a call event raises fe20 and se100",
            .change = {setText(kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode",
                               "1000")},
            .element = kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode",
            .errors = {{"fe20", "Tax Code is outside 0 to 999."},
                       {"se100", "Tax Code is not defined in the Accounting Information."}}})
      .add({.label = "a call event's tax code without a taxation list is not judged",
            .change = {drop(kAccounting + "/taxation"),
                       setText(kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode",
                               "5")},
            .element = kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode"});
}

// Rows on the audit block, whose stated figures are compared with figures recalculated from the
// call events. The comparison leaves the result of the recalculation in the mark "calculated",
// also where no error is raised. The expected figures, among them 247 for tax, 1560 for the
// charge, 250 for the advised charge refund and 7 for the events, come from the rich batch of the
// release form. A changed amount or a further event there requires new figures here. The totals
// start at 0, so a row sets a different one to have it judged.
void audit(RuleTable& t) {
  // Under -R a missing value is filled in, yet its error stays: without the tax value fe31 is
  // raised and 247 is written. A stated value is never overwritten in these rows; 150 remains,
  // with fe100 and the 247 beside it. A commission recalculated as 0 is marked deleted, but its
  // stated 7 is still judged. The stamps behave differently: a missing earliest stamp is added
  // without -R too, and then raises wa100, while with -R it receives the recalculated values and
  // raises nothing. For -5 the difference fe100 is reported before the range error fe20.
  t.subject("audit and call event list")
      .add({.label = "an audit block missing its charge list, tax, discount and count raises fe30 "
                     "fe31 fe32 fe33",
            .change = {drop(kAudit + "/totalChargeValueList"), drop(kAudit + "/totalTaxValue"),
                       drop(kAudit + "/totalDiscountValue"),
                       drop(kAudit + "/callEventDetailsCount")},
            .element = kAudit,
            .errors = {{"fe30", missing("Total Charge Value List")},
                       {"fe31", missing("Total Tax Value")},
                       {"fe32", missing("Total Discount Value")},
                       {"fe33", missing("Call Event Details Count")}}})
      .add({.label = "an audit block without its tax value raises fe31",
            .change = {drop(kAudit + "/totalTaxValue")},
            .element = kAudit,
            .errors = {{"fe31", missing("Total Tax Value")}}})
      .add({.label = "under -R a missing tax value still raises fe31 and is filled in, unmarked, "
                     "with the recalculated value",
            .change = {drop(kAudit + "/totalTaxValue")},
            .switches = {"-R"},
            .element = kAudit,
            .errors = {{"fe31", missing("Total Tax Value")}},
            .elsewhere = {{kAudit + "/totalTaxValue", {}, {absent("cond"), textIs("247")}}}})
      .add({.label = "under -R a missing charge list still raises fe30 and is built from the "
                     "recalculation",
            .change = {drop(kAudit + "/totalChargeValueList")},
            .switches = {"-R"},
            .element = kAudit,
            .errors = {{"fe30", missing("Total Charge Value List")}},
            .elsewhere = {{kAudit + "/totalChargeValueList",
                           {},
                           {{"repeat", "Y"}, {"count", "2"}}}}})
      .add({.label = "an empty audit block raises nothing",
            .change = {testkit::empty(kAudit)},
            .element = kAudit})
      .add({.label = "a stated tax value other than the recalculated one raises fe100 and carries "
                     "the recalculation",
            .change = {setText(kAudit + "/totalTaxValue", "150")},
            .element = kAudit + "/totalTaxValue",
            .errors = {{"fe100", "Total Tax Value differs from the total of the call events."}},
            .marks = {{"calculated", "247"}, {"cond", "M"}}})
      .add({.label = "under -R a stated tax value other than the recalculated one raises fe100 "
                     "against the file's own value, which stays",
            .change = {setText(kAudit + "/totalTaxValue", "150")},
            .switches = {"-R"},
            .element = kAudit + "/totalTaxValue",
            .errors = {{"fe100", "Total Tax Value differs from the total of the call events."}},
            .marks = {{"calculated", "247"}, textIs("150")}})
      .add({.label = "a stated tax value of 0 is not judged",
            .element = kAudit + "/totalTaxValue",
            .marks = {{"calculated", "247"}}})
      .add({.label = "a negative stated discount value raises fe100 and fe20",
            .change = {setText(kAudit + "/totalDiscountValue", "-5")},
            .element = kAudit + "/totalDiscountValue",
            .errors = {{"fe100", "Total Discount Value differs from the total of the call events."},
                       {"fe20", "Total Discount Value is below 0."}}})
      .add({.label = "a stated tax refund other than the recalculated one raises fe100; the refund "
                     "carries no mark",
            .change = {setText(kAudit + "/totalTaxRefund", "7")},
            .element = kAudit + "/totalTaxRefund",
            .errors = {{"fe100", "Total Tax Refund differs from the total of the call events."}},
            .marks = {absent("cond"), {"calculated", "19"}}})
      .add({.label = "under -R a discount refund other than its positive recalculation raises "
                     "fe100, stays and is not marked deleted",
            .change = {setText(kAudit + "/totalDiscountRefund", "7")},
            .switches = {"-R"},
            .element = kAudit + "/totalDiscountRefund",
            .errors = {{"fe100",
                        "Total Discount Refund differs from the total of the call events."}},
            .marks = {{"calculated", "5"}, textIs("7"), absent("del")}})
      .add({.label = "under -R a commission recalculated as 0 is marked deleted; the file's value "
                     "stays and is still judged: fe100",
            .change = {setText(
                kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalCommission",
                "7")},
            .switches = {"-R"},
            .element =
                kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalCommission",
            .errors = {{"fe100", "Total Commission differs from the total of the call events."}},
            .marks = {{"del", "Y"}, {"calculated", "0"}, textIs("7")}})
      .add({.label = "a stated event count other than the number of events raises fe100",
            .change = {setText(kAudit + "/callEventDetailsCount", "5")},
            .element = kAudit + "/callEventDetailsCount",
            .errors = {{"fe100",
                        "Call Event Details Count differs from the total of the call events."}},
            .marks = {{"calculated", "7"}}})
      .add(
          {.label = "a total charge value of type 50 raises fe21",
           .change = {setText(kAudit + "/totalChargeValueList/TotalChargeValue/chargeType",
                              hex("50"))},
           .element = kAudit + "/totalChargeValueList/TotalChargeValue/chargeType",
           .errors = {{"fe21",
                       "Charge Type is not 00, 01, 02, 03, 04, 05, 14, 15, 21, 100, 101 or 102."}}})
      .add({.label = "a total charge value without its type and charge raises fe30 then fe31",
            .change = {drop(kAudit + "/totalChargeValueList/TotalChargeValue/chargeType"),
                       drop(kAudit + "/totalChargeValueList/TotalChargeValue/totalCharge")},
            .element = kAudit + "/totalChargeValueList/TotalChargeValue",
            .errors = {{"fe30", missing("Charge Type")}, {"fe31", missing("Total Charge")}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a stated total charge other than the recalculated one raises fe100",
            .change = {setText(kAudit + "/totalChargeValueList/TotalChargeValue/totalCharge", "7")},
            .element = kAudit + "/totalChargeValueList/TotalChargeValue/totalCharge",
            .errors = {{"fe100", "Total Charge differs from the total of the call events."}},
            .marks = {{"calculated", "1560"}}})
      .add(
          {.label = "a total advised charge value without its charge raises fe30; its members are "
                    "marked mandatory",
           .change = {drop(
               kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedCharge")},
           .element = kAudit + "/totalAdvisedChargeValueList/TotalAdvisedChargeValue",
           .errors = {{"fe30", missing("Total Advised Charge")}},
           .marks = {{"cond", "M"}}})
      .add({.label = "a stated advised charge refund other than the recalculated one raises fe100",
            .change = {setText(
                kAudit +
                    "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedChargeRefund",
                "7")},
            .element =
                kAudit +
                "/totalAdvisedChargeValueList/TotalAdvisedChargeValue/totalAdvisedChargeRefund",
            .errors = {{"fe100",
                        "Total Advised Charge Refund differs from the total of the call events."}},
            .marks = {{"calculated", "250"}, absent("cond")}})
      .add(
          {.label = "an earliest call stamp other than the recalculated one raises wa100",
           .change = {setText(kAudit + "/earliestCallTimeStamp/localTimeStamp",
                              hex("20040701090000"))},
           .element = kAudit + "/earliestCallTimeStamp",
           .errors = {{"wa100",
                       "Earliest Call Time Stamp differs from the one found in the call events."}}})
      .add({.label = "a missing earliest call stamp is added from the recalculation, also without "
                     "-R; its items read NA and differ",
            .change = {drop(kAudit + "/earliestCallTimeStamp")},
            .element = kAudit + "/earliestCallTimeStamp",
            .errors = {{"wa100",
                        "Earliest Call Time Stamp differs from the one found in the call events."}},
            .positions = Positions{0, 6, 8}})
      .add({.label = "under -R a missing earliest call stamp is added with the recalculated values",
            .change = {drop(kAudit + "/earliestCallTimeStamp")},
            .switches = {"-R"},
            .element = kAudit + "/earliestCallTimeStamp"})
      .add({.label = "a call event without any element child is counted, marked and not decoded",
            .change = {testkit::replace(kScu, "<serviceCentreUsage/>")},
            .element = kScu,
            .marks = {{"cond", "M"}}})
      .add({.label = "the event list carries the counts of the split files",
            .element = kEvents,
            .marks = {{"cedCount", "7"}}});
}

// Rows on the return file and the acknowledgement. The file has to be named in each row here,
// because a row without a name runs on the batch, where these paths do not exist. An expected
// error with an empty description means that the code is set on the element but no line appears in
// the error list. Writing a text there would turn the row into a different claim. Most of the rows
// state what is left alone in these files: absent items are not reported, and several elements get
// no mark.
void returns(RuleTable& t) {
  // Sequence numbers are treated by the kind of return: that of a fatal return is compared with
  // the file name and raises fe100, while that of the severe return is not touched, though it
  // differs from the name's 00001 as well. The count has the mark "calculated" with 2, for one
  // missing and one severe return. Under -R the stated 5 and 10 remain in the file and the
  // recalculated 2 and 480 stand beside them, so -R does not correct a return file's stated
  // figures either.
  t.subject("return files")
      .add({.label = "a RAP batch control's sender other than the file name's carries fe100 and no "
                     "error row",
            .file = "rap",
            .change = {setText(kRapControl + "/sender", hex("FRAF2"))},
            .element = kRapControl + "/sender",
            .errors = {{"fe100", ""}}})
      .add({.label = "an empty sender of a RAP batch control is marked and not judged",
            .file = "rap",
            .action = Action::Validate,
            .edit = {testkit::empty(kRapControl + "/sender")},
            .element = kRapControl + "/sender",
            .marks = {{"cond", "M"}}})
      .add({.label =
                "a RAP batch control's file type, roaming partner and TAP currency carry no mark",
            .file = "rap",
            .element = kRapControl + "/tapCurrency",
            .marks = {absent("cond")}})
      .add({.label = "a RAP batch control's specificationVersionNumber and tapDecimalPlaces are "
                     "left untouched",
            .file = "rap",
            .element = kRapControl + "/tapDecimalPlaces",
            .marks = {absent("cond")}})
      .add({.label = "a return batch missing items is not flagged",
            .file = "rap",
            .action = Action::Validate,
            .edit = {drop(kRapControl + "/rapFileSequenceNumber")},
            .element = kRapControl})
      .add({.label = "a fatal return's sequence number other than the file name's carries fe100",
            .file = "rap",
            .change = {testkit::after(
                kReturns + "/missingReturn",
                "<fatalReturn><fileSequenceNumber>30 30 30 30 "
                "38</"
                "fileSequenceNumber><transferBatchError><errorDetail><ErrorDetail><errorCode>30</"
                "errorCode></ErrorDetail></errorDetail></transferBatchError></fatalReturn>")},
            .element = kReturns + "/fatalReturn/fileSequenceNumber",
            .errors = {{"fe100", ""}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a severe return's sequence number is left untouched, without a mark",
            .file = "rap",
            .element = kReturns + "/severeReturn/fileSequenceNumber",
            .marks = {absent("cond")}})
      .add({.label = "a severe return's call event list and error details are marked",
            .file = "rap",
            .element = kReturns + "/severeReturn/errorDetail",
            .marks = {{"cond", "M"}, {"repeat", "Y"}, {"count", "1"}}})
      .add({.label = "the returns are counted and each marked mandatory",
            .file = "rap",
            .element = kReturns,
            .marks = {{"count", "2"}, {"repeat", "Y"}}})
      .add({.label = "the return count carries the number of returns",
            .file = "rap",
            .element = kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
            .marks = {{"calculated", "2"}, {"cond", "M"}}})
      // The returned MO call charges 120 of type 00 four times: its basic
      // service, supplementary service, CAMEL service and value-added service.
      .add({.label = "under -R the stated return count and severe value stay, the recalculation "
                     "beside them",
            .file = "rap",
            .change = {setText(kReturnBatch + "/rapAuditControlInfo/returnDetailsCount", "5"),
                       setText(kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue", "10")},
            .switches = {"-R"},
            .element = kReturnBatch + "/rapAuditControlInfo/returnDetailsCount",
            .marks = {{"calculated", "2"}, textIs("5")},
            .elsewhere = {{kReturnBatch + "/rapAuditControlInfo/totalSevereReturnValue",
                           {},
                           {{"calculated", "480"}, textIs("10")}}}})
      .add({.label = "an acknowledgement's recipient other than the file name's carries fe100",
            .file = "ack",
            .change = {setText("acknowledgement/recipient", hex("DEUD2"))},
            .element = "acknowledgement/recipient",
            .errors = {{"fe100", ""}}});
}

// Rows on the groups that several events share: subscriber, location, equipment, basic service and
// call type. A group made of alternatives has two ways to fail, holding none or holding both, with
// a code for each. For the subscriber these are se30 and se31, for the IMEI or ESN the warnings
// wa30 and wa31. An alternative that is present but lacks its own content is a third case,
// reported on the inner element: a SIM subscriber with only an MSISDN raises the missing IMSI
// there and nothing about the alternatives.
void parties(RuleTable& t) {
  // An empty item counts as found, so its parent does not report it missing; whether it is judged
  // depends on the item. An empty IMSI or called number fails se10, an empty call type level 1
  // passes. The duration -1 has effects elsewhere: the end of the call is its start plus the
  // duration, now a second before the start, so the charging stamps of three services lie after it
  // and raise se100. The text "I:" makes a number with a letter, as the two characters are 49 and
  // 3A in ASCII and the packed digits read 493A.
  t.subject("parties, locations and services")
      .add({.label = "an MO call's basic call information without subscriber, start and duration "
                     "raises se30 se31 se32",
            .change = {drop(kMoc + "/basicCallInformation/chargeableSubscriber"),
                       drop(kMoc + "/basicCallInformation/callEventStartTimeStamp"),
                       drop(kMoc + "/basicCallInformation/totalCallEventDuration")},
            .element = kMoc + "/basicCallInformation",
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Call Event Start Time Stamp")},
                       {"se32", missing("Total Call Event Duration")}}})
      .add({.label = "an empty MO basic call information raises se30 se31 se32",
            .change = {testkit::empty(kMoc + "/basicCallInformation")},
            .element = kMoc + "/basicCallInformation",
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Call Event Start Time Stamp")},
                       {"se32", missing("Total Call Event Duration")}}})
      .add({.label = "an MO call's cause for termination 2 raises se20",
            .change = {setText(kMoc + "/basicCallInformation/causeForTerm", "2")},
            .element = kMoc + "/basicCallInformation/causeForTerm",
            .errors = {{"se20", "Cause For Termination is not 1, 3, 4, 5 or 16 to 20."}}})
      .add({.label = "an MO call's negative duration raises se20",
            .change = {setText(kMoc + "/basicCallInformation/totalCallEventDuration", "-1")},
            .element = kMoc + "/basicCallInformation/totalCallEventDuration",
            .errors = {{"se20", "Total Call Event Duration is below 0."}},
            .elsewhere = {{kMocBasicService + "/chargingTimeStamp",
                           {{"se100",
                             "Charging Time Stamp is later than the end of the call (its start "
                             "plus its duration)."}},
                           {},
                           Positions{0, 3, 0}},
                          {kMocSuppl + "/chargingTimeStamp",
                           {{"se100",
                             "Charging Time Stamp is later than the end of the call (its start "
                             "plus its duration)."}},
                           {},
                           Positions{0, 4, 0}},
                          {kMoc +
                               "/valueAddedServiceUsedList/ValueAddedServiceUsed/chargingTimeStamp",
                           {{"se100",
                             "Charging Time Stamp is later than the end of the call (its start "
                             "plus its duration)."}},
                           {},
                           Positions{0, 6, 0}}}})
      .add({.label = "an MO call's SIM toolkit indicator 0 raises wa20",
            .change = {setText(kMoc + "/basicCallInformation/simToolkitIndicator", "30")},
            .element = kMoc + "/basicCallInformation/simToolkitIndicator",
            .errors = {{"wa20", "SIM Toolkit Indicator is not 1."}}})
      .add({.label = "a called number with a letter raises se10",
            .change = {setText(kMoc + "/basicCallInformation/destination/calledNumber", hex("I:"))},
            .element = kMoc + "/basicCallInformation/destination/calledNumber",
            .errors = {{"se10", "Called Number is not a string of digits."}}})
      .add({.label = "a SIM subscriber holding only its MSISDN raises se30",
            .change = {drop(
                kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/imsi")},
            .element = kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber",
            .errors = {{"se30", missing("Imsi")}}})
      .add({.label = "an empty IMSI fails se10 and counts as found",
            .action = Action::Validate,
            .edit = {testkit::empty(
                kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/imsi")},
            .element =
                kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/imsi",
            .errors = {{"se10", "IMSI is not a string of digits."}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a SIM's MSISDN is converted but not judged",
            .change = {setText(
                kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/msisdn",
                hex("I:"))},
            .element =
                kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/msisdn",
            .marks = {absent("cond")}})
      .add({.label = "a MIN subscriber without its MIN raises se30",
            .change = {drop(
                kMtc + "/basicCallInformation/chargeableSubscriber/minChargeableSubscriber/min")},
            .element = kMtc + "/basicCallInformation/chargeableSubscriber/minChargeableSubscriber",
            .errors = {{"se30", missing("Min")}}})
      .add({.label = "a chargeable subscriber holding neither alternative raises se30",
            .action = Action::Validate,
            .edit = {testkit::empty(kMoc + "/basicCallInformation/chargeableSubscriber")},
            .element = kMoc + "/basicCallInformation/chargeableSubscriber",
            .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}})
      .add({.label = "a chargeable subscriber holding both alternatives raises se31",
            .action = Action::Validate,
            .edit = {testkit::append(
                kMoc + "/basicCallInformation/chargeableSubscriber",
                "<minChargeableSubscriber><min>1234</min></minChargeableSubscriber>")},
            .element = kMoc + "/basicCallInformation/chargeableSubscriber",
            .errors = {{"se31", "Chargeable Subscriber holds both of its alternatives."}}})
      .add({.label = "a network location without its recording entity raises se30",
            .change = {drop(kMoc + "/locationInformation/networkLocation/recEntityCode")},
            .element = kMoc + "/locationInformation/networkLocation",
            .errors = {{"se30", missing("Rec Entity Code")}}})
      .add({.label = "a location information without its network location raises se30",
            .change = {drop(kMoc + "/locationInformation/networkLocation")},
            .element = kMoc + "/locationInformation",
            .errors = {{"se30", missing("Network Location")}}})
      .add({.label = "an empty home location raises wa30 then wa31",
            .change = {testkit::empty(kMoc + "/locationInformation/homeLocationInformation")},
            .element = kMoc + "/locationInformation/homeLocationInformation",
            .errors = {{"wa30", missing("Home Bid")},
                       {"wa31", missing("Home Location Description")}}})
      .add({.label = "an IMEI or ESN holding both raises wa31",
            .action = Action::Validate,
            .edit = {testkit::append(kMoc + "/equipmentInformation/imeiOrEsn", "<esn>123</esn>")},
            .element = kMoc + "/equipmentInformation/imeiOrEsn",
            .errors = {{"wa31", "Imei Or Esn holds both of its alternatives."}}})
      .add({.label = "an empty IMEI or ESN raises wa30",
            .action = Action::Validate,
            .edit = {testkit::empty(kMoc + "/equipmentInformation/imeiOrEsn")},
            .element = kMoc + "/equipmentInformation/imeiOrEsn",
            .errors = {{"wa30", "Imei Or Esn holds none of its alternatives."}}})
      .add({.label = "a basic service without its service code raises se30",
            .change = {drop(kMocBasicService + "/basicService/serviceCode")},
            .element = kMocBasicService + "/basicService",
            .errors = {{"se30", missing("Service Code")}}})
      .add({.label = "a service code holding neither code gets count 0 and se30",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocBasicService + "/basicService/serviceCode")},
            .element = kMocBasicService + "/basicService/serviceCode",
            .errors = {{"se30", "Service Code holds none of its alternatives."}},
            .marks = {{"count", "0"}}})
      .add({.label = "a tele service code 99 of a basic service raises se20",
            .change = {testkit::replace(
                kMocBasicService + "/basicService/serviceCode",
                "<serviceCode><teleServiceCode>39 39</teleServiceCode></serviceCode>")},
            .element = kMocBasicService + "/basicService/serviceCode/teleServiceCode",
            .errors = {{"se20", "Tele Service Code is not a defined code."}}})
      .add({.label = "a bearer service code 28 of a basic service raises se20",
            .change = {testkit::replace(
                kMocBasicService + "/basicService/serviceCode",
                "<serviceCode><bearerServiceCode>32 38</bearerServiceCode></serviceCode>")},
            .element = kMocBasicService + "/basicService/serviceCode/bearerServiceCode",
            .errors = {{"se20", "Bearer Service Code is not a defined code."}}})
      .add({.label = "a bearer service code 27 of a basic service passes",
            .change = {testkit::replace(
                kMocBasicService + "/basicService/serviceCode",
                "<serviceCode><bearerServiceCode>32 37</bearerServiceCode></serviceCode>")},
            .element = kMocBasicService + "/basicService/serviceCode/bearerServiceCode"})
      .add({.label = "a transparency indicator 2 raises se20",
            .change = {setText(kMocBasicService + "/basicService/transparencyIndicator", "2")},
            .element = kMocBasicService + "/basicService/transparencyIndicator",
            .errors = {{"se20", "Transparency Indicator is not 0 or 1."}},
            .marks = {absent("cond")}})
      .add({.label = "an empty call type group raises se30 se31 se32",
            .change = {testkit::empty(kScu + "/chargeInformation/callTypeGroup")},
            .element = kScu + "/chargeInformation/callTypeGroup",
            .errors = {{"se30", missing("Call Type Level1")},
                       {"se31", missing("Call Type Level2")},
                       {"se32", missing("Call Type Level3")}}})
      .add({.label = "a call type level 1 of 3 in a service centre usage is not judged",
            .change = {setText(kScu + "/chargeInformation/callTypeGroup/callTypeLevel1", "3")},
            .element = kScu + "/chargeInformation/callTypeGroup/callTypeLevel1"})
      .add({.label = "a call type level 1 of 3 in an MO call raises se20",
            .change = {setText(kMocCamel + "/camelChargeInformation/callTypeGroup/callTypeLevel1",
                               "3")},
            .element = kMocCamel + "/camelChargeInformation/callTypeGroup/callTypeLevel1",
            .errors = {{"se20", "Call Type Level 1 is not 1 or 2."}}})
      .add({.label = "a call type level 2 of 5 in a GPRS call raises se20",
            .change = {setText(
                kGprs + "/camelServiceUsed/camelChargeInformation/callTypeGroup/callTypeLevel2",
                "5")},
            .element =
                kGprs + "/camelServiceUsed/camelChargeInformation/callTypeGroup/callTypeLevel2",
            .errors = {{"se20", "Call Type Level 2 is not 0 to 4."}}})
      .add({.label = "an empty call type level 1 is not judged and counts as found",
            .action = Action::Validate,
            .edit = {testkit::empty(kScu + "/chargeInformation/callTypeGroup/callTypeLevel1")},
            .element = kScu + "/chargeInformation/callTypeGroup/callTypeLevel1",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty called number fails se10",
            .action = Action::Validate,
            .edit = {testkit::empty(kMoc + "/basicCallInformation/destination/calledNumber")},
            .element = kMoc + "/basicCallInformation/destination/calledNumber",
            .errors = {{"se10", "Called Number is not a string of digits."}}});
}

// Rows on the items of a charge, shown on the service centre usage because its charge information
// has the shortest path. The numbers of the missing items are not consecutive, se30 for the
// charged item and se34 for the detail list, and the gap belongs to the rule. Day category and
// time band are required in a charge detail. That is why validBatch() writes both into the second
// detail of each list: without them these two errors would be present before a row changes
// anything.
void charges(RuleTable& t) {
  // Empty items are handled by their type here: an empty charged item is compared with the list of
  // defined items and fails se20, while empty chargeable units are read as 0 and pass, since the
  // limit is "not below 0". A charge type outside the list has the same description as in the
  // audit block but another code, se20 here and fe21 there. The self-closing charge information
  // gives the same two errors as one with both items dropped. The value 43 in one row is the octet
  // for the C that its label names.
  t.subject("charges")
      .add({.label = "a charge information without its charged item and detail list raises se30 "
                     "then se34",
            .change = {drop(kScu + "/chargeInformation/chargedItem"),
                       drop(kScu + "/chargeInformation/chargeDetailList")},
            .element = kScu + "/chargeInformation",
            .errors = {{"se30", missing("Charged Item")}, {"se34", missing("Charge Detail List")}}})
      .add({.label = "an empty charge information raises se30 then se34",
            .change = {testkit::replace(kScu + "/chargeInformation", "<chargeInformation/>")},
            .element = kScu + "/chargeInformation",
            .errors = {{"se30", missing("Charged Item")}, {"se34", missing("Charge Detail List")}}})
      .add({.label = "a charged item L raises se20",
            .change = {setText(kScu + "/chargeInformation/chargedItem", hex("L"))},
            .element = kScu + "/chargeInformation/chargedItem",
            .errors = {{"se20", "Charged Item is not a defined charged item."}}})
      .add({.label = "a charged item C passes",
            .change = {setText(kScu + "/chargeInformation/chargedItem", "43")},
            .element = kScu + "/chargeInformation/chargedItem"})
      .add({.label = "an empty charged item is judged and fails se20",
            .action = Action::Validate,
            .edit = {testkit::empty(kScu + "/chargeInformation/chargedItem")},
            .element = kScu + "/chargeInformation/chargedItem",
            .errors = {{"se20", "Charged Item is not a defined charged item."}}})
      .add({.label = "a charge detail without day category and time band raises se30 then se31",
            .change = {drop(kScu + "/chargeInformation/chargeDetailList/ChargeDetail/dayCategory"),
                       drop(kScu + "/chargeInformation/chargeDetailList/ChargeDetail/timeBand")},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail",
            .errors = {{"se30", missing("Day Category")}, {"se31", missing("Time Band")}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a charge detail's type 50 raises se20",
            .change = {setText(kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeType",
                               hex("50"))},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeType",
            .errors = {{"se20",
                        "Charge Type is not 00, 01, 02, 03, 04, 05, 14, 15, 21, 100, 101 or 102."}},
            .marks = {absent("cond")}})
      .add({.label = "a charge detail's negative charge raises se20",
            .change = {setText(kScu + "/chargeInformation/chargeDetailList/ChargeDetail/charge",
                               "-5")},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/charge",
            .errors = {{"se20", "Charge is below 0."}},
            .marks = {absent("cond")}})
      .add({.label = "a charge detail's negative chargeable units raise se20",
            .change = {setText(
                kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeableUnits", "-1")},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeableUnits",
            .errors = {{"se20", "Chargeable Units is below 0."}}})
      .add({.label = "empty chargeable units are judged as 0 and pass",
            .action = Action::Validate,
            .edit = {testkit::empty(
                kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeableUnits")},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeableUnits"})
      .add({.label = "negative charged units raise se20",
            .change = {setText(
                kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargedUnits", "-1")},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargedUnits",
            .errors = {{"se20", "Charged Units is below 0."}}})
      .add({.label = "a tax information without its code raises se30",
            .change = {drop(kScu + "/chargeInformation/taxInformation/TaxInformation/taxCode")},
            .element = kScu + "/chargeInformation/taxInformation/TaxInformation",
            .errors = {{"se30", missing("Tax Code")}}})
      .add({.label = "a tax information without its value raises se31",
            .change = {drop(kScu + "/chargeInformation/taxInformation/TaxInformation/taxValue")},
            .element = kScu + "/chargeInformation/taxInformation/TaxInformation",
            .errors = {{"se31", missing("Tax Value")}}})
      .add({.label = "a discount information without its code raises se30",
            .change = {drop(kScu + "/chargeInformation/discountInformation/discountCode")},
            .element = kScu + "/chargeInformation/discountInformation",
            .errors = {{"se30", missing("Discount Code")}}});
}

// Rows on the services inside a call: basic, HSCSD, supplementary, CAMEL, value-added and dual
// service. Two ways of altering the file are used, and their texts differ. A `.change` works on
// the valid file before it is decoded, so strings are given as octets, by hex() or written out as
// in "49 AB". An `.edit` belongs to Action::Validate and works on the converted content, so it
// holds plain text such as "49F3" or "FF". A row moved from one to the other needs its text
// rewritten.
void serviceDetails(RuleTable& t) {
  // The action code 7 is rejected only with the service code FF (se22); after 21 it passes, and 8
  // is rejected by itself (se20). The check uses the service code met so far: with the service
  // code placed behind the action code, 7 is judged against an empty one and passes. The two stamp
  // rows fix the limit to the second: 10:01:00 is the end of the call and passes, 10:01:01 raises
  // se100. In both, the charge detail's stamp is now earlier than the charging stamp, and the
  // latest call stamp no longer matches, which explains the further errors.
  t.subject("service details")
      .add({.label = "a basic service used without its charge information raises se32 (no se31)",
            .change = {drop(kMocBasicService + "/chargeInformationList")},
            .element = kMocBasicService,
            .errors = {{"se32", missing("Charge Information List")}}})
      .add({.label = "an empty basic service used raises se30 then se32",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocBasicService)},
            .element = kMocBasicService,
            .errors = {{"se30", missing("Basic Service")},
                       {"se32", missing("Charge Information List")}}})
      .add({.label = "an HSCSD information without its basic parameters raises se30",
            .change = {drop(kMocBasicService + "/hSCSDInformation/basicHSCSDParameters")},
            .element = kMocBasicService + "/hSCSDInformation",
            .errors = {{"se30", missing("Basic HSCSD Parameters")}}})
      .add({.label = "empty basic HSCSD parameters raise se31 wa34 se32 se33",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocBasicService + "/hSCSDInformation/basicHSCSDParameters")},
            .element = kMocBasicService + "/hSCSDInformation/basicHSCSDParameters",
            .errors = {{"se31", missing("Max Number Of Channels")},
                       {"wa34", missing("Channel Coding Acceptable List")},
                       {"se32", missing("Channel Coding Used")},
                       {"se33", missing("Number Of Channels Used")}}})
      .add({.label = "an acceptable channel coding list without a member gets count 0 and wa34",
            .action = Action::Validate,
            .edit = {testkit::empty(
                kMocBasicService +
                "/hSCSDInformation/basicHSCSDParameters/channelCodingsAcceptable")},
            .element = kMocBasicService +
                       "/hSCSDInformation/basicHSCSDParameters/channelCodingsAcceptable",
            .errors = {{"wa34", "Channel Coding Acceptable List holds no Channel Coding."}},
            .marks = {{"count", "0"}, {"repeat", "Y"}, {"cond", "M"}}})
      .add({.label = "a fnur of 99 raises wa20",
            .change = {setText(kMocBasicService + "/hSCSDInformation/basicHSCSDParameters/fnur",
                               "99")},
            .element = kMocBasicService + "/hSCSDInformation/basicHSCSDParameters/fnur",
            .errors = {{"wa20", "Fixed Network User Rate is outside 1 to 8."}},
            .marks = {absent("cond")}})
      .add(
          {.label = "an empty HSCSD parameter modification raises se30 se31 se32 se33",
           .action = Action::Validate,
           .edit = {testkit::empty(
               kMocBasicService +
               "/hSCSDInformation/hSCSDParameterModificationList/HSCSDParameterModification")},
           .element = kMocBasicService +
                      "/hSCSDInformation/hSCSDParameterModificationList/HSCSDParameterModification",
           .errors = {{"se30", missing("Channel Coding Used")},
                      {"se31", missing("Number Of Channels Used")},
                      {"se32", missing("Initiating Party")},
                      {"se33", missing("Modification Timestamp")}},
           .marks = {absent("cond")}})
      .add({.label =
                "a supplementary service used without its code and action raises se30 then se31",
            .change = {drop(kMocSuppl + "/supplServiceCode"),
                       drop(kMocSuppl + "/supplServiceActionCode")},
            .element = kMocSuppl,
            .errors = {{"se30", missing("Suppl Service Code")},
                       {"se31", missing("Suppl Service Action Code")}},
            .marks = {absent("cond")}})
      .add({.label = "a supplementary service code 15 raises se20",
            .change = {setText(kMocSuppl + "/supplServiceCode", hex("15"))},
            .element = kMocSuppl + "/supplServiceCode",
            .errors = {{"se20", "Supplementary Service Code is not a defined code."}}})
      .add({.label = "a supplementary service code FF passes the list",
            .change = {setText(kMocSuppl + "/supplServiceCode", hex("FF"))},
            .element = kMocSuppl + "/supplServiceCode"})
      .add(
          {.label = "the action code 7 after the service code FF raises se22",
           .change = {setText(kMocSuppl + "/supplServiceCode", hex("FF")),
                      setText(kMocSuppl + "/supplServiceActionCode", "7")},
           .element = kMocSuppl + "/supplServiceActionCode",
           .errors = {{"se22",
                       "Supplementary Service Action Code 7 with Supplementary Service Code FF."}}})
      .add({.label = "the action code 7 after the service code 21 raises nothing",
            .change = {setText(kMocSuppl + "/supplServiceActionCode", "7")},
            .element = kMocSuppl + "/supplServiceActionCode"})
      .add(
          {.label = "an action code 8 raises se20",
           .change = {setText(kMocSuppl + "/supplServiceActionCode", "8")},
           .element = kMocSuppl + "/supplServiceActionCode",
           .errors = {{"se20", "Supplementary Service Action Code is not a defined action code."}}})
      .add({.label = "an action code met before its service code FF is judged with the empty "
                     "service code",
            .action = Action::Validate,
            .edit = {drop(kMocSuppl + "/supplServiceCode"),
                     setText(kMocSuppl + "/supplServiceActionCode", "7"),
                     testkit::after(kMocSuppl + "/supplServiceActionCode",
                                    "<supplServiceCode>FF</supplServiceCode>")},
            .element = kMocSuppl + "/supplServiceActionCode"})
      .add({.label = "a supplementary service's parameters carry an empty cond",
            .element = kMocSuppl + "/ssParameters",
            .marks = {{"cond", ""}}})
      .add({.label = "a basic service code list holding both codes raises nothing",
            .element = kMocSuppl + "/basicServiceCodeList",
            .marks = {{"count", "2"}, {"repeat", "Y"}}})
      .add({.label = "an unlisted tele service code in a basic service code list raises wa21",
            .change = {setText(kMocSuppl + "/basicServiceCodeList/teleServiceCode", hex("99"))},
            .element = kMocSuppl + "/basicServiceCodeList/teleServiceCode",
            .errors = {{"wa21", "Tele Service Code is not a defined code."}}})
      .add({.label = "a basic service code list holding neither code raises se30",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocSuppl + "/basicServiceCodeList")},
            .element = kMocSuppl + "/basicServiceCodeList",
            .errors = {{"se30", "Basic Service Code List holds none of its alternatives."}},
            .marks = {{"count", "0"}}})
      .add({.label = "a third party's CLIR indicator 2 raises se20",
            .change = {setText(kMocSuppl + "/thirdPartyInformation/clirIndicator", "2")},
            .element = kMocSuppl + "/thirdPartyInformation/clirIndicator",
            .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}})
      .add({.label = "an empty CAMEL service used raises wa32 se30 wa33 wa34",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocCamel)},
            .element = kMocCamel,
            .errors = {{"wa32", missing("Camel Server Address")},
                       {"se30", missing("Camel Service Level")},
                       {"wa33", missing("Camel Service Key")},
                       {"wa34", missing("Camel Call Reference")}}})
      .add({.label = "a CAMEL service level 9 raises se20",
            .change = {setText(kMocCamel + "/camelServiceLevel", "9")},
            .element = kMocCamel + "/camelServiceLevel",
            .errors = {{"se20", "CAMEL Service Level is outside 0 to 3."}}})
      .add({.label = "a negative CAMEL service key raises wa20",
            .change = {setText(kMocCamel + "/camelServiceKey", "-1")},
            .element = kMocCamel + "/camelServiceKey",
            .errors = {{"wa20", "CAMEL Service Key is below 0."}}})
      .add({.label = "a default call handling 2 raises se20",
            .change = {setText(kMocCamel + "/defaultCallHandling", "2")},
            .element = kMocCamel + "/defaultCallHandling",
            .errors = {{"se20", "Default Call Handling is not 0 or 1."}}})
      .add({.label =
                "a CAMEL call reference without its MSC address and number raises wa30 then wa31",
            .action = Action::Validate,
            .edit = {testkit::empty(kMocCamel + "/camelCallReference")},
            .element = kMocCamel + "/camelCallReference",
            .errors = {{"wa30", missing("Msc Address")},
                       {"wa31", missing("Call Reference Number")}}})
      .add({.label = "a CAMEL destination without its number raises se30",
            .change = {drop(kMocCamel +
                            "/threeGcamelDestination/camelDestination/camelDestinationNumber")},
            .element = kMocCamel + "/threeGcamelDestination/camelDestination",
            .errors = {{"se30", missing("Camel Destination Number")}}})
      .add({.label = "a CAMEL destination number with the letters A to E passes",
            .change = {setText(
                kMocCamel + "/threeGcamelDestination/camelDestination/camelDestinationNumber",
                "49 AB")},
            .element =
                kMocCamel + "/threeGcamelDestination/camelDestination/camelDestinationNumber"})
      .add(
          {.label = "a CAMEL destination number with a letter F fails se10",
           .action = Action::Validate,
           .edit = {setText(
               kMocCamel + "/threeGcamelDestination/camelDestination/camelDestinationNumber",
               "49F3")},
           .element = kMocCamel + "/threeGcamelDestination/camelDestination/camelDestinationNumber",
           .errors = {{"se10",
                       "CAMEL Destination Number is not a string of digits 0 to 9 and A to E."}}})
      .add({.label = "a GPRS destination without its access point name raises se30",
            .change = {drop(kGprs + "/gprsBasicCallInformation/gprsDestination/accessPointNameNI")},
            .element = kGprs + "/gprsBasicCallInformation/gprsDestination",
            .errors = {{"se30", missing("Access Point Name (NI)")}}})
      .add({.label = "a value-added service used without its code raises se30",
            .change = {drop(kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed/vasCode")},
            .element = kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed",
            .errors = {{"se30", missing("Vas Code")}},
            .marks = {absent("cond")}})
      .add({.label = "a dual service holding both codes raises se31",
            .action = Action::Validate,
            .edit = {testkit::append(kMoc + "/dualServiceRequested",
                                     "<dualBearerServiceCode>20</dualBearerServiceCode>")},
            .element = kMoc + "/dualServiceRequested",
            .errors = {{"se31",
                        "Dual Service Requested holds both a Dual Tele Service Code and a Dual "
                        "Bearer Service Code."}}})
      .add({.label = "a dual service holding neither code raises se30",
            .action = Action::Validate,
            .edit = {testkit::empty(kMoc + "/dualServiceRequested")},
            .element = kMoc + "/dualServiceRequested",
            .errors = {{"se30",
                        "Dual Service Requested holds neither a Dual Tele Service Code nor a Dual "
                        "Bearer Service Code."}}})
      .add({.label = "a dual bearer service code 28 raises se20",
            .change = {setText(kMtc + "/dualServiceRequested/dualBearerServiceCode", hex("28"))},
            .element = kMtc + "/dualServiceRequested/dualBearerServiceCode",
            .errors = {{"se20", "Dual Bearer Service Code is not a defined code."}}})
      .add({.label = "a charging stamp later than the call's end raises se100 on that stamp",
            .change = {setText(kMocBasicService + "/chargingTimeStamp/localTimeStamp",
                               hex("20040701100101"))},
            .element = kMocBasicService + "/chargingTimeStamp",
            .errors = {{"se100",
                        "Charging Time Stamp is later than the end of the call (its start plus its "
                        "duration)."}},
            .elsewhere =
                {{kMocBasicService + "/chargeInformationList/ChargeInformation/chargeDetailList/"
                                     "ChargeDetail/chargeDetailTimeStamp",
                  {{"se100",
                    "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                    "service, for a charge above 0."}},
                  {},
                  Positions{0, 3, 0}},
                 {kAudit + "/latestCallTimeStamp",
                  {{"wa100",
                    "Latest Call Time Stamp differs from the one found in the call events."}}}},
            .positions = Positions{0, 3, 0}})
      .add({.label = "a charging stamp at the call's end passes",
            .change = {setText(kMocBasicService + "/chargingTimeStamp/localTimeStamp",
                               hex("20040701100100"))},
            .element = kMocBasicService + "/chargingTimeStamp",
            .elsewhere = {
                {kMocBasicService + "/chargeInformationList/ChargeInformation/chargeDetailList/"
                                    "ChargeDetail/chargeDetailTimeStamp",
                 {{"se100",
                   "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                   "service, for a charge above 0."}},
                 {},
                 Positions{0, 3, 0}},
                {kAudit + "/latestCallTimeStamp",
                 {{"wa100",
                   "Latest Call Time Stamp differs from the one found in the call events."}}}}});
}

// Rows on the events as a whole and on the groups that belong to a single kind of event. An event
// without any child element raises nothing, whereas an event that lacks a required group but has
// others reports it. The rows on missing groups thus drop chosen groups and leave the rest.
// Emptying the whole event would show nothing. For the groups inside an event this does not hold:
// the empty basic call information of the MT call reports its three items.
void circuitEvents(RuleTable& t) {
  // The mark "ced" is the number of the event in the list, 1 for the MO call, 2 for the MT call
  // and 3 for the supplementary service event, so the order of the events in the rich batch
  // matters. Only the MT call's operator notes have the list mark. The supplementary service event
  // passes with a stamp a year after the others; only the latest call stamp in the audit block
  // reacts. An empty service in the value-added event reports its missing code on the service
  // itself, while an absent one is reported on the event as se31.
  t.subject("circuit-switched call events")
      .add({.label = "an MO call without its location and basic services raises se31 then se32",
            .change = {drop(kMoc + "/locationInformation"), drop(kMoc + "/basicServiceUsedList")},
            .element = kMoc,
            .errors = {{"se31", missing("Location Information")},
                       {"se32", missing("Basic Service Used List")}}})
      .add({.label = "an MO call without its basic call information raises se30",
            .change = {drop(kMoc + "/basicCallInformation")},
            .element = kMoc,
            .errors = {{"se30", missing("Basic Call Information")}}})
      .add({.label = "an MO call without any element child raises nothing",
            .change = {testkit::replace(kMoc, "<mobileOriginatedCall/>")},
            .element = kMoc,
            .marks = {{"cond", "M"}}})
      .add({.label = "an MT call's empty basic call information raises se30 se31 se32",
            .change = {testkit::empty(kMtc + "/basicCallInformation")},
            .element = kMtc + "/basicCallInformation",
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Call Event Start Time Stamp")},
                       {"se32", missing("Total Call Event Duration")}}})
      .add({.label = "an MT call's operator notes carry the list mark",
            .element = kMtc + "/operatorSpecInformation",
            .marks = {{"repeat", "Y"}, {"ced", "2"}}})
      .add({.label = "an MO call's operator notes carry no list mark",
            .element = kMoc + "/operatorSpecInformation",
            .marks = {absent("repeat"), {"ced", "1"}}})
      .add({.label = "an SSE's operator notes carry no list mark",
            .element = kSse + "/operatorSpecInformation",
            .marks = {absent("repeat"), {"ced", "3"}}})
      .add({.label = "an MT call's cause for termination 21 raises se20",
            .change = {setText(kMtc + "/basicCallInformation/causeForTerm", "21")},
            .element = kMtc + "/basicCallInformation/causeForTerm",
            .errors = {{"se20", "Cause For Termination is not 1, 3, 4, 5 or 16 to 20."}}})
      .add({.label = "an MT call's CLIR indicator 3 raises se20",
            .change = {setText(kMtc + "/basicCallInformation/callOriginator/clirIndicator", "3")},
            .element = kMtc + "/basicCallInformation/callOriginator/clirIndicator",
            .errors = {{"se20", "CLIR Indicator is not 0 or 1."}}})
      .add({.label = "an SSE without its equipment and service raises wa35 then se37",
            .change = {drop(kSse + "/equipmentInformation"), drop(kSse + "/supplServiceUsed")},
            .element = kSse,
            .errors = {{"wa35", missing("Equipment Information")},
                       {"se37", missing("Suppl Service Used")}}})
      .add({.label = "an SSE without its subscriber and location raises se30 then wa34",
            .change = {drop(kSse + "/chargeableSubscriber"), drop(kSse + "/locationInformation")},
            .element = kSse,
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"wa34", missing("Location Information")}}})
      .add({.label = "an SSE's supplementary service is not judged against the call's end",
            .change = {setText(kSse + "/supplServiceUsed/chargingTimeStamp/localTimeStamp",
                               hex("20050701100000"))},
            .element = kSse + "/supplServiceUsed/chargingTimeStamp",
            .elsewhere =
                {{kAudit + "/latestCallTimeStamp",
                  {{"wa100",
                    "Latest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "an SCU without its recording entity, charge, charge type and stamps raises "
                     "se34 se35 se36 wa37",
            .change = {drop(kScu + "/recEntityCode"), drop(kScu + "/chargeInformation"),
                       drop(kScu + "/scuChargeType"), drop(kScu + "/scuTimeStamps")},
            .element = kScu,
            .errors = {{"se34", missing("Rec Entity Code")},
                       {"se35", missing("Charge Information")},
                       {"se36", missing("Scu Charge Type")},
                       {"wa37", missing("SCU Time Stamps")}}})
      .add({.label = "an SCU without its basic information raises se30",
            .change = {drop(kScu + "/basicInformation")},
            .element = kScu,
            .errors = {{"se30", missing("Basic Information")}}})
      .add({.label = "an SCU's empty basic information raises se30 se31 se32",
            .change = {testkit::empty(kScu + "/basicInformation")},
            .element = kScu + "/basicInformation",
            .errors = {{"se30", missing("Chargeable Subscriber")},
                       {"se31", missing("Charged Party Status")},
                       {"se32", missing("Non Charged Party")}}})
      .add({.label = "an SCU's subscriber holding neither SIM nor MIN raises se30",
            .change = {testkit::replace(
                kScu + "/basicInformation/chargeableSubscriber",
                "<chargeableSubscriber><msisdn>49 12 3F</msisdn></chargeableSubscriber>")},
            .element = kScu + "/basicInformation/chargeableSubscriber",
            .errors = {{"se30", "Chargeable Subscriber holds none of its alternatives."}}})
      .add({.label = "an SCU's subscriber holding both SIM and MIN raises se31",
            .action = Action::Validate,
            .edit = {testkit::append(kScu + "/basicInformation/chargeableSubscriber",
                                     "<min>1234</min>")},
            .element = kScu + "/basicInformation/chargeableSubscriber",
            .errors = {{"se31", "Chargeable Subscriber holds both of its alternatives."}}})
      .add({.label = "an SCU's non-charged party without its number raises se30",
            .change = {drop(kScu + "/basicInformation/nonChargedParty/nonChargedNumber")},
            .element = kScu + "/basicInformation/nonChargedParty",
            .errors = {{"se30", missing("Non Charged Number")}}})
      .add({.label = "an SCU's non-charged number is converted but not judged",
            .change = {setText(kScu + "/basicInformation/nonChargedParty/nonChargedNumber",
                               hex("I:"))},
            .element = kScu + "/basicInformation/nonChargedParty/nonChargedNumber",
            .marks = {{"cond", "M"}}})
      .add({.label = "an empty SCU charge type raises se30 se31 se33 wa34 (no se32)",
            .change = {testkit::empty(kScu + "/scuChargeType")},
            .element = kScu + "/scuChargeType",
            .errors = {{"se30", missing("Message Status")},
                       {"se31", missing("Priority Code")},
                       {"se33", missing("Message Type")},
                       {"wa34", missing("Message Description Code")}}})
      .add({.label = "empty SCU time stamps raise se30 se31 se32",
            .change = {testkit::empty(kScu + "/scuTimeStamps")},
            .element = kScu + "/scuTimeStamps",
            .errors = {{"se30", missing("Deposit Time Stamp")},
                       {"se31", missing("Completion Time Stamp")},
                       {"se32", missing("Charging Point")}}})
      .add({.label = "SCU time stamps without the charging point raise se32",
            .change = {drop(kScu + "/scuTimeStamps/chargingPoint")},
            .element = kScu + "/scuTimeStamps",
            .errors = {{"se32", missing("Charging Point")}}})
      .add({.label = "a VAS event without its subscriber raises se30",
            .change = {drop(kVas + "/chargeableSubscriber")},
            .element = kVas,
            .errors = {{"se30", missing("Chargeable Subscriber")}}})
      .add({.label = "a VAS event with an empty service used raises nothing for it",
            .action = Action::Validate,
            .edit = {testkit::empty(kVas + "/valueAddedServiceUsed")},
            .element = kVas,
            .elsewhere = {{kVas + "/valueAddedServiceUsed", {{"se30", missing("Vas Code")}}}}})
      .add({.label = "a VAS event without its service used raises se31",
            .change = {drop(kVas + "/valueAddedServiceUsed")},
            .element = kVas,
            .errors = {{"se31", missing("Value Added Service Used")}}});
}

// Rows on the GPRS call. Its numbering has gaps and exchanges that the rows record: no se33 for
// the absent equipment information, no se31 in the empty basic call information, and in a service
// usage se32 for the incoming volume before se31 for the outgoing one. The expected errors follow
// the order in which the items are checked. The first row removes seven groups and keeps the
// controlling node, because a call with no child at all is not judged.
void gprs(RuleTable& t) {
  // A quality of service has two alternatives; both together raise se36, none raises se35. The row
  // with both appends an empty UMTS part, and this part reports its own eleven missing items, se30
  // to se40, which stand under `.elsewhere`. In the row on the recording entity list, two edits
  // act one after the other: the list is emptied, then given a member of another name. In the
  // opposite order nothing would be left in it. The count is then 1, as members are counted
  // whatever their name, yet se31 says that none is a Rec Entity Code.
  t.subject("GPRS call")
      .add(
          {.label = "a GPRS call holding only its controlling node raises se31 se32 se34",
           .change = {drop(kGprs + "/gprsBasicCallInformation"),
                      drop(kGprs + "/gprsLocationInformation"),
                      drop(kGprs + "/equipmentInformation"), drop(kGprs + "/gprsServiceUsed"),
                      drop(kGprs + "/camelServiceUsed"), drop(kGprs + "/valueAddedServiceUsedList"),
                      drop(kGprs + "/operatorSpecInformation")},
           .element = kGprs,
           .errors = {{"se31", missing("Gprs Basic Call Information")},
                      {"se32", missing("Gprs Location Information")},
                      {"se34", missing("Gprs Service Used")}}})
      .add({.label = "a GPRS call missing every group raises se30 se31 se32 se34",
            .change = {drop(kGprs + "/typeOfControllingNode"),
                       drop(kGprs + "/gprsBasicCallInformation"),
                       drop(kGprs + "/gprsLocationInformation"), drop(kGprs + "/gprsServiceUsed")},
            .element = kGprs,
            .errors = {{"se30", missing("Type Of Controlling Node")},
                       {"se31", missing("Gprs Basic Call Information")},
                       {"se32", missing("Gprs Location Information")},
                       {"se34", missing("Gprs Service Used")}}})
      .add({.label = "a GPRS call without any element child raises nothing",
            .change = {testkit::replace(kGprs, "<gprsCall/>")},
            .element = kGprs})
      .add({.label =
                "an empty GPRS basic call information raises se30 se32 se33 se34 se35 (no se31)",
            .change = {testkit::empty(kGprs + "/gprsBasicCallInformation")},
            .element = kGprs + "/gprsBasicCallInformation",
            .errors = {{"se30", missing("Gprs Chargeable Subscriber")},
                       {"se32", missing("Gprs Destination")},
                       {"se33", missing("Call Event Start Time Stamp")},
                       {"se34", missing("Total Call Event Duration")},
                       {"se35", missing("Charging Id")}}})
      .add({.label = "a GPRS call's negative duration raises se20",
            .change = {setText(kGprs + "/gprsBasicCallInformation/totalCallEventDuration", "-1")},
            .element = kGprs + "/gprsBasicCallInformation/totalCallEventDuration",
            .errors = {{"se20", "Total Call Event Duration is below 0."}}})
      .add({.label = "a partial type indicator X raises se20",
            .change = {setText(kGprs + "/gprsBasicCallInformation/partialTypeIndicator", "58")},
            .element = kGprs + "/gprsBasicCallInformation/partialTypeIndicator",
            .errors = {{"se20", "Partial Type Indicator is not F, I or L."}},
            .marks = {absent("cond")}})
      .add({.label = "a network initiated PDP context 0 raises se20",
            .change = {setText(kGprs + "/gprsBasicCallInformation/networkInitPDPContext", "0")},
            .element = kGprs + "/gprsBasicCallInformation/networkInitPDPContext",
            .errors = {{"se20", "Network Initiated PDP Context is not 1."}}})
      .add({.label = "a negative charging id raises se20",
            .change = {setText(kGprs + "/gprsBasicCallInformation/chargingId", "-1")},
            .element = kGprs + "/gprsBasicCallInformation/chargingId",
            .errors = {{"se20", "Charging Id is below 0."}}})
      .add({.label = "an empty GPRS chargeable subscriber raises se30 se31 wa32",
            .change = {testkit::empty(kGprs + "/gprsBasicCallInformation/chargeableSubscriber")},
            .element = kGprs + "/gprsBasicCallInformation/chargeableSubscriber",
            .errors = {{"se30", missing("Chargeable Subscriber or Imsi")},
                       {"se31", missing("Pdp Type")},
                       {"wa32", missing("Pdp Address")}}})
      .add({.label = "a GPRS chargeable subscriber without its PDP address raises wa32",
            .change = {drop(kGprs + "/gprsBasicCallInformation/chargeableSubscriber/pdpAddress")},
            .element = kGprs + "/gprsBasicCallInformation/chargeableSubscriber",
            .errors = {{"wa32", missing("Pdp Address")}}})
      .add({.label = "a GPRS network location without its recording entities raises se31",
            .change = {drop(kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity")},
            .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation",
            .errors = {{"se31", missing("Rec Entity")}}})
      .add({.label =
                "a recording entity list without a RecEntityCode member raises se31 on the list",
            .action = Action::Validate,
            .edit =
                {testkit::empty(kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity"),
                 testkit::append(kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity",
                                 "<other>1</other>")},
            .element = kGprs + "/gprsLocationInformation/gprsNetworkLocation/recEntity",
            .errors = {{"se31", "Rec Entity holds no Rec Entity Code."}},
            .marks = {{"count", "1"}, absent("repeat"), {"cond", "M"}}})
      .add({.label = "a GPRS location information without its network location raises se30",
            .change = {drop(kGprs + "/gprsLocationInformation/gprsNetworkLocation")},
            .element = kGprs + "/gprsLocationInformation",
            .errors = {{"se30", missing("Gprs Network Location")}}})
      .add({.label = "a GPRS service used without its usage list and charges raises se30 then se32",
            .change = {drop(kGprs + "/gprsServiceUsed/gprsServiceUsageList"),
                       drop(kGprs + "/gprsServiceUsed/chargeInformationList")},
            .element = kGprs + "/gprsServiceUsed",
            .errors = {{"se30", missing("Gprs Service Usage List")},
                       {"se32", missing("Charge Information List")}}})
      .add({.label =
                "a GPRS service usage missing the QoS used and both volumes raises se30 se32 se31",
            .change = {drop(kGprsUsage + "/qosUsed"), drop(kGprsUsage + "/dataVolumeIncoming"),
                       drop(kGprsUsage + "/dataVolumeOutgoing")},
            .element = kGprsUsage,
            .errors = {{"se30", missing("QoS Used")},
                       {"se32", missing("Data Volume Incoming")},
                       {"se31", missing("Data Volume Outgoing")}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a GPRS service usage without its outgoing volume raises se31",
            .change = {drop(kGprsUsage + "/dataVolumeOutgoing")},
            .element = kGprsUsage,
            .errors = {{"se31", missing("Data Volume Outgoing")}}})
      .add({.label = "a GPRS service usage without its QoS requested raises nothing",
            .change = {drop(kGprsUsage + "/qosRequested")},
            .element = kGprsUsage})
      .add({.label = "a negative incoming volume raises se20",
            .change = {setText(kGprsUsage + "/dataVolumeIncoming", "-1")},
            .element = kGprsUsage + "/dataVolumeIncoming",
            .errors = {{"se20", "Data Volume Incoming is below 0."}}})
      .add({.label = "a QoS used holding both GSM and UMTS raises se36",
            .action = Action::Validate,
            .edit = {testkit::append(kGprsUsage + "/qosUsed", "<umtsQoSUsed/>")},
            .element = kGprsUsage + "/qosUsed",
            .errors = {{"se36", "Qos Used holds both of its alternatives."}},
            .elsewhere = {{kGprsUsage + "/qosUsed/umtsQoSUsed",
                           {{"se30", missing("Traffic Class")},
                            {"se31", missing("Max Bit Rate Uplink")},
                            {"se32", missing("Max Bit Rate Downlink")},
                            {"se33", missing("Delivery Order")},
                            {"se34", missing("Max SDU Size")},
                            {"se35", missing("SDU Error Ratio")},
                            {"se36", missing("Residual BER")},
                            {"se37", missing("Erroneous SDUs")},
                            {"se38", missing("Transfer Delay")},
                            {"se39", missing("Handling Priority")},
                            {"se40", missing("Alloc Reten Priority")}}}}})
      .add({.label = "an empty QoS requested raises se35",
            .action = Action::Validate,
            .edit = {testkit::empty(kGprsUsage + "/qosRequested")},
            .element = kGprsUsage + "/qosRequested",
            .errors = {{"se35", "Qos Requested holds none of its alternatives."}}})
      .add({.label = "a GSM QoS used without peak throughput and reliability raises se32 then se34",
            .change = {drop(kGprsUsage + "/qosUsed/gsmQoSUsed/peakThroughput"),
                       drop(kGprsUsage + "/qosUsed/gsmQoSUsed/reliability")},
            .element = kGprsUsage + "/qosUsed/gsmQoSUsed",
            .errors = {{"se32", missing("Peak Throughput")}, {"se34", missing("Reliability")}}})
      .add({.label = "an empty UMTS QoS used raises se30 to se40 in item order",
            .action = Action::Validate,
            .edit = {testkit::empty(
                kGprs +
                "/gprsServiceUsed/gprsServiceUsageList/GprsServiceUsage[2]/qosUsed/umtsQoSUsed")},
            .element =
                kGprs +
                "/gprsServiceUsed/gprsServiceUsageList/GprsServiceUsage[2]/qosUsed/umtsQoSUsed",
            .errors = {{"se30", missing("Traffic Class")},
                       {"se31", missing("Max Bit Rate Uplink")},
                       {"se32", missing("Max Bit Rate Downlink")},
                       {"se33", missing("Delivery Order")},
                       {"se34", missing("Max SDU Size")},
                       {"se35", missing("SDU Error Ratio")},
                       {"se36", missing("Residual BER")},
                       {"se37", missing("Erroneous SDUs")},
                       {"se38", missing("Transfer Delay")},
                       {"se39", missing("Handling Priority")},
                       {"se40", missing("Alloc Reten Priority")}}})
      .add({.label = "an empty GSM QoS requested raises se30 to se34",
            .action = Action::Validate,
            .edit = {testkit::empty(kGprsUsage + "/qosRequested/gsmQoSRequested")},
            .element = kGprsUsage + "/qosRequested/gsmQoSRequested",
            .errors = {{"se30", missing("Delay")},
                       {"se31", missing("Mean Throughput")},
                       {"se32", missing("Peak Throughput")},
                       {"se33", missing("Precedence")},
                       {"se34", missing("Reliability")}}});
}

// Rows on the content transaction, the event whose parties are described by lists of
// identifications. A missing half of an identification is an error for the charged party and the
// content provider, such as se30 for a missing type, and a warning for location, equipment,
// internet service provider and network, such as wa30 or wa31. The level thus belongs to the list
// and not to the item's name. Most items of this event get no mark, which the row on the basic
// information states for one of them.
void content(RuleTable& t) {
  // The order placement stamp of 12 characters raises se10 and still enters the recalculation:
  // 200407011000 is taken as earlier than the full stamps that begin with the same digits, so the
  // earliest call stamp reports a difference. The length limit of the short description is 24, and
  // the row gives 25 characters to exceed it by one. An empty list of content providers gets the
  // count 0 and no error, unlike the empty list of channel codings in serviceDetails(), which
  // raises wa34.
  t.subject("content transaction")
      .add({.label = "a content transaction holding only its service used raises se30 se31 se32",
            .change = {drop(kContent + "/contentTransactionBasicInfo"),
                       drop(kContent + "/chargedPartyInformation"),
                       drop(kContent + "/servingPartiesInformation"),
                       drop(kContent + "/operatorSpecInformation")},
            .element = kContent,
            .errors = {{"se30", missing("Content Transaction Basic Info")},
                       {"se31", missing("Charged Party Information")},
                       {"se32", missing("Serving Parties Information")}}})
      .add({.label = "a content transaction without its service used raises se33",
            .change = {drop(kContent + "/contentServiceUsed")},
            .element = kContent,
            .errors = {{"se33", missing("Content Service Used")}}})
      .add({.label = "a content transaction without any element child raises nothing",
            .change = {testkit::replace(kContent, "<contentTransaction/>")},
            .element = kContent})
      .add({.label = "the basic information's items carry no mark",
            .element = kContent + "/contentTransactionBasicInfo/rapFileSequenceNumber",
            .marks = {absent("cond")}})
      .add({.label = "an order placement stamp of 12 characters raises se10",
            .change = {setText(
                kContent + "/contentTransactionBasicInfo/orderPlacementTimeStamp/localTimeStamp",
                hex("200407011000"))},
            .element =
                kContent + "/contentTransactionBasicInfo/orderPlacementTimeStamp/localTimeStamp",
            .errors = {{"se10", "Local Time Stamp is not 14 characters long."}},
            .elsewhere =
                {{kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a charged party information without its id list raises se30",
            .change = {drop(kContent + "/chargedPartyInformation/chargedPartyIdList")},
            .element = kContent + "/chargedPartyInformation",
            .errors = {{"se30", missing("Charged Party Id List")}}})
      .add({.label = "an empty charged party information raises se30",
            .action = Action::Validate,
            .edit = {testkit::empty(kContent + "/chargedPartyInformation")},
            .element = kContent + "/chargedPartyInformation",
            .errors = {{"se30", missing("Charged Party Id List")}}})
      .add({.label = "a charged party id without its type and identification raises se30 then "
                     "se31; it is marked mandatory",
            .action = Action::Validate,
            .edit = {testkit::empty(kContent +
                                    "/chargedPartyInformation/chargedPartyIdList/ChargedPartyId")},
            .element = kContent + "/chargedPartyInformation/chargedPartyIdList/ChargedPartyId",
            .errors = {{"se30", missing("Charged Party Id Type")},
                       {"se31", missing("Charged Party Identification")}},
            .marks = {{"cond", "M"}}})
      .add({.label = "a charged party home id without its type raises se30; it carries no mark",
            .change = {drop(
                kContent +
                "/chargedPartyInformation/chargedPartyHomeIdList/ChargedPartyHomeId/homeIdType")},
            .element =
                kContent + "/chargedPartyInformation/chargedPartyHomeIdList/ChargedPartyHomeId",
            .errors = {{"se30", missing("Home Id Type")}},
            .marks = {absent("cond")}})
      .add({.label = "a charged party location without its type raises wa30",
            .change = {drop(kContent + "/chargedPartyInformation/chargedPartyLocationList/"
                                       "ChargedPartyLocation/locationIdType")},
            .element =
                kContent + "/chargedPartyInformation/chargedPartyLocationList/ChargedPartyLocation",
            .errors = {{"wa30", missing("Location Id Type")}}})
      .add({.label = "a charged party location without its identifier raises wa31",
            .change = {drop(kContent + "/chargedPartyInformation/chargedPartyLocationList/"
                                       "ChargedPartyLocation/locationIdentifier")},
            .element =
                kContent + "/chargedPartyInformation/chargedPartyLocationList/ChargedPartyLocation",
            .errors = {{"wa31", missing("Location Identifier")}}})
      .add({.label = "a charged party equipment without its type raises wa30",
            .change = {drop(kContent +
                            "/chargedPartyInformation/chargedPartyEquipment/equipmentIdType")},
            .element = kContent + "/chargedPartyInformation/chargedPartyEquipment",
            .errors = {{"wa30", missing("Equipment Id Type")}}})
      .add({.label = "a charged party's IMSI with a letter raises se10",
            .action = Action::Validate,
            .edit = {setText(kContent + "/chargedPartyInformation/chargedPartyIdList/"
                                        "ChargedPartyId/chargedPartyIdentification/imsi",
                             "2620A")},
            .element = kContent + "/chargedPartyInformation/chargedPartyIdList/ChargedPartyId/"
                                  "chargedPartyIdentification/imsi",
            .errors = {{"se10", "IMSI is not a string of digits."}}})
      .add({.label = "a charged party's empty IMSI raises se10",
            .action = Action::Validate,
            .edit = {testkit::empty(kContent + "/chargedPartyInformation/chargedPartyIdList/"
                                               "ChargedPartyId/chargedPartyIdentification/imsi")},
            .element = kContent + "/chargedPartyInformation/chargedPartyIdList/ChargedPartyId/"
                                  "chargedPartyIdentification/imsi",
            .errors = {{"se10", "IMSI is not a string of digits."}}})
      .add({.label = "a serving parties information without the provider's name raises se30",
            .change = {drop(kContent + "/servingPartiesInformation/contentProviderName")},
            .element = kContent + "/servingPartiesInformation",
            .errors = {{"se30", missing("Content Provider Name")}}})
      .add({.label = "a content provider id without its type raises se30",
            .change = {drop(kContent + "/servingPartiesInformation/contentProviderIdList/"
                                       "ContentProviderId/contentProviderIdType")},
            .element =
                kContent + "/servingPartiesInformation/contentProviderIdList/ContentProviderId",
            .errors = {{"se30", missing("Content Provider Id Type")}}})
      .add(
          {.label = "an internet service provider id without its identifier raises wa31",
           .change = {drop(kContent + "/servingPartiesInformation/internetServiceProviderIdList/"
                                      "InternetServiceProviderId/internetServiceProviderId")},
           .element =
               kContent +
               "/servingPartiesInformation/internetServiceProviderIdList/InternetServiceProviderId",
           .errors = {{"wa31", missing("Internet Service Provider Id")}}})
      .add(
          {.label = "a network without its type raises wa30",
           .change = {drop(
               kContent + "/servingPartiesInformation/networkIdList/NetworkIdGroup/networkIdType")},
           .element = kContent + "/servingPartiesInformation/networkIdList/NetworkIdGroup",
           .errors = {{"wa30", missing("Network Id Type")}}})
      .add({.label = "an empty content provider id list gets count 0",
            .action = Action::Validate,
            .edit = {testkit::empty(kContent + "/servingPartiesInformation/contentProviderIdList")},
            .element = kContent + "/servingPartiesInformation/contentProviderIdList",
            .marks = {{"count", "0"}}})
      .add({.label = "an empty content service used raises se30 se31 wa32 se33",
            .action = Action::Validate,
            .edit = {testkit::empty(kContent + "/contentServiceUsed")},
            .element = kContent + "/contentServiceUsed",
            .errors = {{"se30", missing("Content Transaction Code")},
                       {"se31", missing("Content Transaction Type")},
                       {"wa32", missing("Transaction Short Description")},
                       {"se33", missing("Transaction Identifier")}}})
      .add({.label = "a short description of 25 characters raises wa100",
            .change = {setText(kContent + "/contentServiceUsed/transactionShortDescription",
                               hex("AAAAAAAAAAAAAAAAAAAAAAAAA"))},
            .element = kContent + "/contentServiceUsed/transactionShortDescription",
            .errors = {{"wa100", "Transaction Short Description is longer than 24 characters."}}})
      .add({.label = "a charge refund indicator 2 raises se20",
            .change = {setText(kContent + "/contentServiceUsed/chargeRefundIndicator", "2")},
            .element = kContent + "/contentServiceUsed/chargeRefundIndicator",
            .errors = {{"se20", "Charge Refund Indicator is not 1."}},
            .marks = {absent("cond")}})
      .add({.label = "an advised charge information without its charge raises se30",
            .change = {drop(kContent +
                            "/contentServiceUsed/advisedChargeInformation/advisedCharge")},
            .element = kContent + "/contentServiceUsed/advisedChargeInformation",
            .errors = {{"se30", missing("Advised Charge")}}});
}

// Rows on rules that belong to a value's form and not to one group: time stamps, UTC offsets and
// the order of stamps within an event. The sentence shown to the user is the same wherever a form
// rule fails, but the code depends on the element above. An offset of wrong form is wa12 in the
// file creation stamp, wa13 in the cut-off, fe14 in the file available stamp, wa15 and wa16 in the
// two call stamps of the audit block and wa10 in the notification. A new row must take the code of
// its parent.
void valueRules(RuleTable& t) {
  // A stamp of wrong length raises the length error only; its date is not looked at. The date
  // check tests the range of each part and not the calendar, so month 13 fails and 30 February
  // passes. Either stamp still counts for the audit block: 20041301100000 is larger than the
  // others and disturbs the latest stamp, 20040230100000 is smaller and disturbs the earliest.
  // Stamps are compared between charge detail, charging stamp and start for calls, not for the
  // supplementary service event. The last rows show accepted values: 1, 14, 102 and 05.
  t.subject("value rules")
      .add(
          {.label =
               "a local time stamp of 12 characters under a charging stamp raises se10 and no se20",
           .change = {setText(kMocBasicService + "/chargingTimeStamp/localTimeStamp",
                              hex("200407011000"))},
           .element = kMocBasicService + "/chargingTimeStamp/localTimeStamp",
           .errors = {{"se10", "Local Time Stamp is not 14 characters long."}},
           .elsewhere =
               {{kAudit + "/earliestCallTimeStamp",
                 {{"wa100",
                   "Earliest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a charging stamp in month 13 raises se20",
            .action = Action::Validate,
            .edit = {setText(kMocBasicService + "/chargingTimeStamp/localTimeStamp",
                             "20041301100000")},
            .element = kMocBasicService + "/chargingTimeStamp/localTimeStamp",
            .errors = {{"se20", "Local Time Stamp is not a valid date and time."}},
            .elsewhere =
                {{kAudit + "/latestCallTimeStamp",
                  {{"wa100",
                    "Latest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a charging stamp on 30 February passes",
            .action = Action::Validate,
            .edit = {setText(kMocBasicService + "/chargingTimeStamp/localTimeStamp",
                             "20040230100000")},
            .element = kMocBasicService + "/chargingTimeStamp/localTimeStamp",
            .elsewhere =
                {{kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a deposit stamp of 12 characters raises wa10",
            .change = {setText(kScu + "/scuTimeStamps/depositTimeStamp/localTimeStamp",
                               hex("200407011000"))},
            .element = kScu + "/scuTimeStamps/depositTimeStamp/localTimeStamp",
            .errors = {{"wa10", "Local Time Stamp is not 14 characters long."}},
            .elsewhere =
                {{kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a file available stamp in month 13 raises fe20",
            .action = Action::Validate,
            .edit = {setText(kBci + "/fileAvailableTimeStamp/localTimeStamp", "20041301100000")},
            .element = kBci + "/fileAvailableTimeStamp/localTimeStamp",
            .errors = {{"fe20", "Local Time Stamp is not a valid date and time."}}})
      .add({.label = "a file creation offset 0100 raises wa12",
            .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("0100"))},
            .element = kBci + "/fileCreationTimeStamp/utcTimeOffset",
            .errors = {{"wa12", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "a cut-off offset +01 raises wa13",
            .change = {setText(kBci + "/transferCutOffTimeStamp/utcTimeOffset", hex("+01"))},
            .element = kBci + "/transferCutOffTimeStamp/utcTimeOffset",
            .errors = {{"wa13", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "a file available offset +01000 raises fe14",
            .change = {setText(kBci + "/fileAvailableTimeStamp/utcTimeOffset", hex("+01000"))},
            .element = kBci + "/fileAvailableTimeStamp/utcTimeOffset",
            .errors = {{"fe14", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "an earliest call offset 0100 raises wa15",
            .change = {setText(kAudit + "/earliestCallTimeStamp/utcTimeOffset", hex("0100"))},
            .element = kAudit + "/earliestCallTimeStamp/utcTimeOffset",
            .errors = {{"wa15", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "a latest call offset 0100 raises wa16",
            .change = {setText(kAudit + "/latestCallTimeStamp/utcTimeOffset", hex("0100"))},
            .element = kAudit + "/latestCallTimeStamp/utcTimeOffset",
            .errors = {{"wa16", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "a notification's offset +01 raises wa10",
            .file = "notification",
            .change = {setText("notification/fileCreationTimeStamp/utcTimeOffset", hex("+01"))},
            .element = "notification/fileCreationTimeStamp/utcTimeOffset",
            .errors = {{"wa10", "UTC Time Offset is not a sign followed by four digits."}}})
      .add({.label = "an offset of a sign and four letters passes (form only)",
            .change = {setText(kBci + "/fileCreationTimeStamp/utcTimeOffset", hex("-ABCD"))},
            .element = kBci + "/fileCreationTimeStamp/utcTimeOffset"})
      .add({.label = "the event's last charge detail stamp before its start raises se100 on the "
                     "start (MO call)",
            .change = {testkit::after(
                kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed/chargeInformation/"
                       "chargeDetailList/ChargeDetail[2]/charge",
                "<chargeDetailTimeStamp><localTimeStamp>32 30 30 34 30 37 30 31 30 39 35 39 35 "
                "39</localTimeStamp><utcTimeOffsetCode>0</utcTimeOffsetCode></"
                "chargeDetailTimeStamp>")},
            .element = kMoc + "/basicCallInformation/callEventStartTimeStamp",
            .errors = {{"se100",
                        "Call Event Start Time Stamp is later than the Charge Detail Time Stamp."}},
            .elsewhere =
                {{kMoc + "/valueAddedServiceUsedList/ValueAddedServiceUsed/chargeInformation/"
                         "chargeDetailList/ChargeDetail[2]/chargeDetailTimeStamp",
                  {{"se100",
                    "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                    "service, for a charge above 0."}},
                  {},
                  Positions{2, 3, 1}},
                 {kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}}},
            .positions = Positions{0, 3, 0}})
      .add({.label =
                "a charge detail stamp before the charging stamp raises se100 on the detail stamp",
            .change = {setText(
                kMtc + "/basicServiceUsedList/BasicServiceUsed/chargingTimeStamp/localTimeStamp",
                hex("20040701100001"))},
            .element = kMtc +
                       "/basicServiceUsedList/BasicServiceUsed/chargeInformationList/"
                       "ChargeInformation/chargeDetailList/ChargeDetail/chargeDetailTimeStamp",
            .errors = {{"se100",
                        "Charge Detail Time Stamp is earlier than the Charging Time Stamp of its "
                        "service, for a charge above 0."}},
            .elsewhere =
                {{kAudit + "/latestCallTimeStamp",
                  {{"wa100",
                    "Latest Call Time Stamp differs from the one found in the call events."}}}},
            .positions = Positions{0, 3, 0}})
      .add({.label = "the same stamps in a supplementary service event are not judged",
            .change = {setText(kSse + "/supplServiceUsed/chargeInformation/chargeDetailList/"
                                      "ChargeDetail/chargeDetailTimeStamp/localTimeStamp",
                               hex("20040701095959"))},
            .element = kSse + "/supplServiceUsed/chargeInformation/chargeDetailList/ChargeDetail/"
                              "chargeDetailTimeStamp",
            .elsewhere =
                {{kAudit + "/earliestCallTimeStamp",
                  {{"wa100",
                    "Earliest Call Time Stamp differs from the one found in the call events."}}}}})
      .add({.label = "a cause for termination 1 passes",
            .change = {setText(kMoc + "/basicCallInformation/causeForTerm", "1")},
            .element = kMoc + "/basicCallInformation/causeForTerm"})
      .add({.label = "a tax type 14 passes",
            .change = {setText(kAccounting + "/taxation/TaxRateDefinition/taxType", hex("14"))},
            .element = kAccounting + "/taxation/TaxRateDefinition/taxType"})
      .add({.label = "a charge type 102 of a total passes",
            .change = {setText(kAudit + "/totalChargeValueList/TotalChargeValue/chargeType",
                               hex("102"))},
            .element = kAudit + "/totalChargeValueList/TotalChargeValue/chargeType"})
      .add({.label = "a charge detail type 05 passes",
            .change = {setText(kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeType",
                               hex("05"))},
            .element = kScu + "/chargeInformation/chargeDetailList/ChargeDetail/chargeType"});
}

// Builds the table in two steps: first it registers the four valid files under the short names
// that rows use, then it lets each group function append its rows. The rows refer to a file by its
// name only, so a name changed here must be changed in the rows as well. An error in the valid
// files, thrown by validBatch() or validReturnBatch(), leaves this function before a single row
// exists.
RuleTable build() {
  // The text is made once and used twice, as the batch file and as the source of the call in the
  // return file. The returned call is therefore the corrected one, and a change in validBatch()
  // reaches the return rows too, among them the recalculated value 480.
  const std::string batch = validBatch();
  // The notification and the acknowledgement come from the same release form as the batch, and the
  // notification is asked for with the same argument 9 as the rich batch, so the files agree in
  // their release.
  const ReleaseForm f = form304And309();
  // The table is a local object that the group functions receive by reference and extend. None of
  // them reads what another has added, so a function can be tested or moved by itself as long as
  // the files are registered.
  RuleTable t;
  // The names are part of the test. CDDEUD1FRAF100003 reads as CD, the sender DEUD1, the recipient
  // FRAF1 and the sequence number 00003, and the decoder compares these parts with the content. A
  // row that sets 00004 raises fe100 for this reason, and one that sets the sender DEUD2 in the
  // notification does too. In the return file the two parties are exchanged. Changing a name
  // without the matching content would raise fe100 in the rows that expect nothing.
  t.file("batch", {"CDDEUD1FRAF100003", batch})
      .file("notification", {"TDDEUD1FRAF100002", f.notification(9)})
      .file("rap", {"RCFRAF1DEUD100001", validReturnBatch(batch)})
      .file("ack", {"RCDEUD1FRAF100001", f.acknowledgement()});
  // These rows change nothing and expect nothing, so they state the ground on which the others
  // stand. If one of them fails, the failures after it say little, because those rows start from
  // the same text. The last row goes further and names elements in several groups that must have
  // no "cond" mark, with ssParameters as the exception: its mark is present and empty, which is
  // not the same as absent, and the row tells the two apart.
  t.subject("the valid files")
      .add({.label = "a valid batch raises nothing", .element = kBatch})
      .add({.label = "a valid notification raises nothing",
            .file = "notification",
            .element = "notification"})
      .add({.label = "a valid return batch raises nothing", .file = "rap", .element = kReturnBatch})
      .add({.label = "a valid acknowledgement raises nothing",
            .file = "ack",
            .element = "acknowledgement"})
      // Items the releases mark "M" or not at all: every other converted
      // item of the valid batch carries no "cond"; a supplementary
      // service's parameters keep an empty one.
      .add({.label = "the converted items of a call event carry no mark but the parameters",
            .element = kMoc + "/basicCallInformation/fraudMonitorIndicator",
            .marks = {absent("cond")},
            .elsewhere = {
                {kMoc + "/basicCallInformation/causeForTerm", {}, {absent("cond")}},
                {kMoc + "/basicCallInformation/destination/calledPlace", {}, {absent("cond")}},
                {kMoc + "/basicCallInformation/chargeableSubscriber/simChargeableSubscriber/msisdn",
                 {},
                 {absent("cond")}},
                {kMoc + "/locationInformation/geographicalLocation/servingNetwork",
                 {},
                 {absent("cond")}},
                {kMocBasicService + "/chargeInformationList/ChargeInformation/chargeDetailList/"
                                    "ChargeDetail/dayCategorySubtype",
                 {},
                 {absent("cond")}},
                {kGprs + "/gprsBasicCallInformation/gprsDestination/remotePdpAddressList/"
                         "PacketDataProtocolAddress",
                 {},
                 {absent("cond")}},
                {kGprs + "/gprsBasicCallInformation/chargeableSubscriber/chargingCharacteristics",
                 {},
                 {absent("cond")}},
                {kContent + "/contentServiceUsed/transactionAuthCode", {}, {absent("cond")}},
                {kMocSuppl + "/ssParameters", {}, {{"cond", ""}}},
                {kBci + "/rapFileSequenceNumber", {}, {absent("cond")}},
                {kAccounting + "/taxation/TaxRateDefinition/taxRate", {}, {absent("cond")}}}});
  // From here on the order of the calls decides only the order in which the subjects stand in the
  // table; no group needs the rows of an earlier one. The files must be registered before, since
  // the rows name them. A new group function has no effect until it is called here, and nothing
  // reports that it was left out.
  headers(t);
  // The rows on codes in call events that no definition holds stand in this group and not with the
  // charges, because what they test is the link to the accounting information. A change to that
  // link concerns this group even if the element in question is part of an event.
  definitions(t);
  // This group has the rows that run with -R on a batch. Its recalculated figures depend on the
  // events of the rich batch, so it is the first place to look when an event there gains or loses
  // an amount.
  audit(t);
  // The only group that leaves the batch altogether. Its figures still depend on the batch,
  // through the MO call that was copied into the severe return.
  returns(t);
  parties(t);
  charges(t);
  // The limits for charging stamps are tested here for a basic service, while the comparison of
  // charge detail stamps has its own rows in valueRules(). A change to how stamps are compared
  // touches both groups.
  serviceDetails(t);
  circuitEvents(t);
  gprs(t);
  content(t);
  // Rows here often expect an effect on the audit block in addition to their own error, since a
  // changed stamp also changes the earliest or the latest stamp found. When such a row fails, both
  // places have to be looked at.
  valueRules(t);
  // The table is returned by value and moved or built in place at the caller, so the references
  // that the group functions worked with end here. None of them keeps one.
  return t;
}

}  // namespace

// Hands out the one table of this release group by reference, so a caller can go through it
// repeatedly without building the files again. The caller does not own it and cannot change it.
// The reference stays valid until the static objects are destroyed at the end of the program.
const RuleTable& releaseRules() {
  // The table is built on the first call, and the language lets only one thread do it while others
  // wait. If build() throws because a valid file lacks an expected text, the variable counts as
  // not initialised and the next call tries again. The first call has to come after the path
  // strings of this file are constructed, so it must not be made from the initialiser of a static
  // object in another source file, whose order against this one is not fixed.
  static const RuleTable table = build();
  return table;
}

}  // namespace qv::codec::testkit
