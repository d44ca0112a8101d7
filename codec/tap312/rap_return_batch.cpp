// RAP files: the return batch with its returns, the TAP blocks a fatal return
// carries back, the severe returns' call events (decoded from the split
// files), the RAP audit block, and the acknowledgement. A RAP file keeps its
// errors as flags only.
#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/audit_checks.hpp"
#include "codec/tap312/more_group_specs.hpp"
#include "codec/tap312/rule_adapters.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// The match is exact and case-sensitive, so "errorDetail" and "ErrorDetail" count as two different
// elements.
bool named(const Element* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

// The expected sender comes from the run state, not from the document, so gFilenameSender must
// hold its value before the walk reaches the element. The batch control block and the
// acknowledgement share this rule.
void checkSender(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateSender(d.at(h, v.element), v.text, d.state().gFilenameSender);
}
void checkRecipient(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateRecipient(d.at(h, v.element), v.text, d.state().gFilenameRecipient);
}
// Used for the file number that a fatal return quotes. The rapFileSequenceNumber rows carry no
// rule and do not come through here.
void checkFileSeqNo(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateFileSeqNo(d.at(h, v.element), v.text, d.state().gFileSeqNo);
}

// A recalculated RAP audit value goes beside the file's one, as "calculated":
// an encode under -R writes it, a save that does not recalculate the file's.
void writeRecalculated(Tap312Decoder& d, Element* e, long value) {
  // In any other document type the element is left as it was read, without a "calculated"
  // attribute.
  if (d.state().gDocType != RAP_FILE) return;
  // After an overflow the audit figures cannot be trusted, so the overflow is reported and no
  // value is written. This holds for the return count too, because both recalculations end here.
  if (d.audit.overflowed()) return reportTotalsOverflow(d);
  e->SetAttribute("calculated", std::to_string(value).c_str());
}
// Reads the audit's running total at the moment the element is met. Charges added later in the
// walk would not be in it, so the returns have to be decoded before the audit block.
void recalculateSevereReturnValue(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  writeRecalculated(d, e, d.audit.getTotalCharge("00", "gTotalCharges"));
}
// The count is built up by decodeReturnDetailList. A batch with one fatal and two severe returns
// gets calculated="3" here, whatever number the file itself states.
void recalculateReturnDetailsCount(Tap312Decoder& d, Element* e, const Here&, const Leaf*) {
  writeRecalculated(d, e, d.gReturnDetailCount);
}

// ruleCodes is a space-separated list of what the row's rule can raise, so "fe10 fe100" is two
// codes on the element itself. The list of raised codes is read from these tables, so a rule that
// gains or loses a code needs the same change in its row.
const ChildSpec kRapBatchControlInfoChildren[] = {
    {.name = "sender",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = checkSender,
     .ruleCodes = "fe10 fe100"},
    {.name = "recipient",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = checkRecipient,
     .ruleCodes = "fe10 fe100"},
    {.name = "rapFileSequenceNumber", .cond = Cond::M, .conv = Conv::Text},
    {.name = "rapFileCreationTimeStamp", .cond = Cond::M, .conv = Conv::DateTimeLong},
    {.name = "rapFileAvailableTimeStamp", .cond = Cond::M, .conv = Conv::DateTimeLong},
    {.name = "specificationVersionNumber"},
    {.name = "releaseVersionNumber"},
    {.name = "rapSpecificationVersionNumber", .cond = Cond::M},
    {.name = "rapReleaseVersionNumber", .cond = Cond::M},
    {.name = "fileTypeIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "roamingPartner", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
    {.name = "tapDecimalPlaces"},
    {.name = "tapCurrency", .cond = Cond::Empty, .conv = Conv::Text},
};

// The sequence number is required but has no value rule. This table is used only when the
// decoder's hasStopReturns() holds.
const ChildSpec kStopReturnChildren[] = {
    {.name = "lastSeqNumber", .cond = Cond::M, .conv = Conv::Text},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

// Only the start of the range is marked as mandatory; the end is a separate text row with
// Cond::Empty.
const ChildSpec kMissingReturnChildren[] = {
    {.name = "startMissingSeqNumber", .cond = Cond::M, .conv = Conv::Text},
    {.name = "endMissingSeqNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

// One decoder serves all seven block rows of a fatal return. It finds the right table by the
// element's name, so the rows need no decoder of their own.
constexpr GroupDecoder kBlockError = &Tap312Decoder::decodeReturnedBlockError;

// Each block name here must also be the name of a spec in returnedBlockErrors(). A row without
// such a spec would reach decodeReturnedBlockError, match nothing there, and leave its content
// undecoded.
const ChildSpec kFatalReturnChildren[] = {
    {.name = "fileSequenceNumber",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = checkFileSeqNo,
     .ruleCodes = "fe10 fe100 fe20"},
    {.name = "transferBatchError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "notificationError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "batchControlError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "accountingInfoError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "networkInfoError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "messageDescriptionError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "auditControlInfoError", .conv = Conv::Group, .decoder = kBlockError},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

// The call events of every severe return are in the split files: the list
// element of the first severe return that has one is where they are all
// decoded, once.
void decodeSevereReturnEvents(Tap312Decoder& d, Element* e, const Here& h, const Leaf*) {
  // decodeReturnDetailList lowers this flag at the start of each list. With three severe returns
  // that each have a callEventDetail, the first one decodes the events and the other two return
  // here.
  if (d.severeReturnEventsDecoded) return;
  d.severeReturnEventsDecoded = true;
  // The entry comes from the decoder because a table hook has no parameter for it. It is set only
  // while decodeSevereReturn runs its group.
  decodeCallEventDetailList(d.state(), d, h.gp, h.p, h.pos, e, d.returnBatchEntry);
}

// callEventDetail has no decoder, since its events are not read from this element's own children.
// The after hook fetches them and hangs the work on this element.
const ChildSpec kSevereReturnChildren[] = {
    {.name = "callEventDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .after = decodeSevereReturnEvents},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeErrorDetailList,
     .repeat = true},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

constexpr GroupDecoder kErrorDetailList = &Tap312Decoder::decodeErrorDetailList;

// Each error block: the returned block first, then its error details.
const ChildSpec kTransferBatchErrorChildren[] = {
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};
// The returned block goes through the same decoder as in a TAP file, so a change to that decoder
// also changes how RAP files are read.
const ChildSpec kNotificationErrorChildren[] = {
    {.name = "notification",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeNotification},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};
const ChildSpec kBatchControlErrorChildren[] = {
    {.name = "batchControlInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeBatchControlInfo},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};
// Decoding the returned accounting block also runs its hooks, so the decoder's taxation,
// discounting and exchange rate anchors then point into this copy.
const ChildSpec kAccountingInfoErrorChildren[] = {
    {.name = "accountingInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeAccountingInfo},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};
// The network block and its details carry the call-event number, -1 included.
const ChildSpec kNetworkInfoErrorChildren[] = {
    {.name = "networkInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeNetworkInfo,
     .ced = true},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true,
     .ced = true},
};
// messageDescriptionInfo is itself the list, so its row names the list decoder directly instead of
// a block decoder.
const ChildSpec kMessageDescriptionErrorChildren[] = {
    {.name = "messageDescriptionInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeMessageDescriptionInfoList},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};
const ChildSpec kAuditControlInfoErrorChildren[] = {
    {.name = "auditControlInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeAuditControlInfo},
    {.name = "errorDetail",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = kErrorDetailList,
     .repeat = true},
};

// errorContext is a list inside each error detail, so one detail can hold several contexts. The
// code is mandatory and the offset is not.
const ChildSpec kErrorDetailChildren[] = {
    {.name = "errorContext",
     .cond = Cond::M,
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeErrorContextList,
     .repeat = true},
    {.name = "errorCode", .cond = Cond::M},
    {.name = "itemOffset"},
};

const ChildSpec kErrorContextChildren[] = {
    {.name = "pathItemId", .cond = Cond::M},
    {.name = "itemLevel", .cond = Cond::M},
    {.name = "itemOccurrence"},
};

// Both hooks run after the element has been handled and only add an attribute; the file's own
// figure stays in the element's text.
const ChildSpec kRapAuditControlInfoChildren[] = {
    {.name = "totalSevereReturnValue", .cond = Cond::M, .after = recalculateSevereReturnValue},
    {.name = "returnDetailsCount", .cond = Cond::M, .after = recalculateReturnDetailsCount},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

// Sender and recipient are judged by the same rules as in the return batch, but the time stamps
// have names of their own and there is no audit block.
const ChildSpec kAcknowledgementChildren[] = {
    {.name = "sender",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = checkSender,
     .ruleCodes = "fe10 fe100"},
    {.name = "recipient",
     .cond = Cond::M,
     .conv = Conv::Text,
     .rule = checkRecipient,
     .ruleCodes = "fe10 fe100"},
    {.name = "rapFileSequenceNumber", .cond = Cond::M, .conv = Conv::Text},
    {.name = "ackFileCreationTimeStamp", .cond = Cond::M, .conv = Conv::DateTimeLong},
    {.name = "ackFileAvailableTimeStamp", .cond = Cond::M, .conv = Conv::DateTimeLong},
    {.name = "fileTypeIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "operatorSpecList",
     .conv = Conv::Group,
     .decoder = kOperatorSpecInfoList,
     .repeat = true},
};

}  // namespace

namespace specs {
const GroupSpec kRapBatchControlInfo{"rapBatchControlInfoRap", kRapBatchControlInfoChildren};
const GroupSpec kStopReturn{"stopReturn", kStopReturnChildren};
const GroupSpec kMissingReturn{"missingReturn", kMissingReturnChildren};
const GroupSpec kFatalReturn{"fatalReturn", kFatalReturnChildren};
const GroupSpec kSevereReturn{"severeReturn", kSevereReturnChildren};
// The capital letter matters: "errorDetail" is the list element in the parent tables, while this
// spec describes one member of that list. ErrorContext follows the same pattern.
const GroupSpec kErrorDetail{"ErrorDetail", kErrorDetailChildren};
const GroupSpec kErrorContext{"ErrorContext", kErrorContextChildren};
const GroupSpec kRapAuditControlInfo{"rapAuditControlInfo", kRapAuditControlInfoChildren};
const GroupSpec kAcknowledgement{"acknowledgement", kAcknowledgementChildren};

namespace {
// These seven specs stay private to this file and are reached only through returnedBlockErrors().
const GroupSpec kTransferBatchError{"transferBatchError", kTransferBatchErrorChildren};
const GroupSpec kNotificationError{"notificationError", kNotificationErrorChildren};
const GroupSpec kBatchControlError{"batchControlError", kBatchControlErrorChildren};
const GroupSpec kAccountingInfoError{"accountingInfoError", kAccountingInfoErrorChildren};
const GroupSpec kNetworkInfoError{"networkInfoError", kNetworkInfoErrorChildren};
const GroupSpec kMessageDescriptionError{"messageDescriptionError",
                                         kMessageDescriptionErrorChildren};
const GroupSpec kAuditControlInfoError{"auditControlInfoError", kAuditControlInfoErrorChildren};
}  // namespace

// The span does not own its elements, so the array is static and outlives the call. Lookup goes by
// name, which makes the order here free. A new block needs a children table, a spec, an entry in
// this array and a row in kFatalReturnChildren.
std::span<const GroupSpec* const> returnedBlockErrors() {
  static const GroupSpec* const kAll[] = {&kTransferBatchError,   &kNotificationError,
                                          &kBatchControlError,    &kAccountingInfoError,
                                          &kNetworkInfoError,     &kMessageDescriptionError,
                                          &kAuditControlInfoError};
  return kAll;
}
}  // namespace specs

// Walks the batch by hand instead of through a table, which is why the cond and repeat attributes
// are set here. Children are handled in document order, and the audit block relies on that: its
// recalculated values cover the returns met before it. Unknown children are passed over, and the
// result is always 0.
int Tap312Decoder::decodeReturnBatch(int gp, int p, int pos, Element* returnBatch,
                                     tinyxml2::XMLElement* entry) {
  (void)gp;
  // Cleared before the walk so that a second batch read by the same decoder does not start from
  // the previous count.
  gReturnDetailCount = 0;
  int d = -1;
  for (Element* child = returnBatch->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    // Every child element takes a position, known or not. If the second of three children is
    // unknown, the third is still decoded with position 2.
    ++d;
    if (named(child, "rapBatchControlInfoRap")) {
      child->SetAttribute("cond", "M");
      // The positions shift by one level on the way down: this method's p becomes the child's gp,
      // its pos becomes p, and the child's index becomes pos.
      decodeRapBatchControlInfo(p, pos, d, child);
    } else if (named(child, "returnDetails")) {
      child->SetAttribute("cond", "M");
      child->SetAttribute("repeat", "Y");
      decodeReturnDetailList(p, pos, d, child, entry);
    } else if (named(child, "rapAuditControlInfo")) {
      child->SetAttribute("cond", "M");
      decodeRapAuditControlInfo(p, pos, d, child);
    }
  }
  return 0;
}

int Tap312Decoder::decodeRapBatchControlInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kRapBatchControlInfo);
  return 0;
}

// Every return is counted and decoded, each severe return as the first
// (their call events, all in the split files, once).
int Tap312Decoder::decodeReturnDetailList(int gp, int p, int pos, Element* e,
                                          tinyxml2::XMLElement* entry) {
  (void)gp;
  // Reset for each list, so that the first severe return of this one decodes the call events
  // again.
  severeReturnEventsDecoded = false;
  int d = -1;
  for (Element* r = e->FirstChildElement(); r; r = r->NextSiblingElement()) {
    ++d;
    GroupDecoder decoder = nullptr;
    // When the release has no stop returns, a stopReturn element fails this test and the ones
    // below it, and ends in the continue. It is then neither counted nor decoded.
    if (named(r, "stopReturn") && hasStopReturns()) decoder = &Tap312Decoder::decodeStopReturn;
    else if (named(r, "missingReturn")) decoder = &Tap312Decoder::decodeMissingReturn;
    else if (named(r, "fatalReturn")) decoder = &Tap312Decoder::decodeFatalReturn;
    else if (!named(r, "severeReturn")) continue;
    ++gReturnDetailCount;
    r->SetAttribute("cond", "M");
    // A null decoder can only mean a severe return here, because other names have already left the
    // loop. That case stands apart since it needs the entry as well.
    if (decoder != nullptr) (this->*decoder)(p, pos, d, r);
    else decodeSevereReturn(p, pos, d, r, entry);
  }
  // This counts all child elements, not only the recognised returns. With a missing return, an
  // unknown element and a severe return, count is 3 while gReturnDetailCount grows by 2. An empty
  // list gives -1 + 1 = 0.
  e->SetAttribute("count", d + 1);
  return 0;
}

int Tap312Decoder::decodeStopReturn(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kStopReturn);
  return 0;
}
int Tap312Decoder::decodeMissingReturn(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kMissingReturn);
  return 0;
}
int Tap312Decoder::decodeFatalReturn(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kFatalReturn);
  return 0;
}
int Tap312Decoder::decodeSevereReturn(int gp, int p, int pos, Element* e,
                                      tinyxml2::XMLElement* entry) {
  // Lent to the callEventDetail hook for the length of this group, then cleared so that no later
  // hook finds a stale pointer.
  returnBatchEntry = entry;
  decodeGroup(gp, p, pos, e, specs::kSevereReturn);
  returnBatchEntry = nullptr;
  return 0;
}

// Picks the table whose spec name equals the element's name. An element that matches none is left
// alone, and the result is 0 all the same.
int Tap312Decoder::decodeReturnedBlockError(int gp, int p, int pos, Element* e) {
  for (const GroupSpec* block : specs::returnedBlockErrors()) {
    if (!named(e, block->name)) continue;
    decodeGroup(gp, p, pos, e, *block);
    break;
  }
  return 0;
}

// Error details nest in four steps: this list, its ErrorDetail members, the context list in each
// member, and the ErrorContext members. Severe returns and all returned blocks enter the chain
// here.
int Tap312Decoder::decodeErrorDetailList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeErrorDetail, true, false);
  return 0;
}
int Tap312Decoder::decodeErrorDetail(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kErrorDetail);
  return 0;
}
int Tap312Decoder::decodeErrorContextList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeErrorContext, true, false);
  return 0;
}
int Tap312Decoder::decodeErrorContext(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kErrorContext);
  return 0;
}

// Call this after the return details, because its hooks read the count and the charge total that
// have been gathered up to now.
int Tap312Decoder::decodeRapAuditControlInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kRapAuditControlInfo);
  return 0;
}

int Tap312Decoder::decodeAcknowledgement(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kAcknowledgement);
  return 0;
}

}  // namespace qv::codec
