// The two forms of a TAP file's header (batch control info and notification)
// and the operator-specific information lists.
#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using dom::Element;
using namespace tap312;  // the rules of this release

namespace {

// Decodes the two forms of header, each through its own table and decodeGroup, and the
// operator-specific lists through a loop of its own. In both forms the sender, recipient and
// sequence number pass through the three check functions, which set the element's text beside the
// value held in the run state. Those state values therefore have to be in place before either
// header is decoded. The two tables share their child names but not their codes or order.
void checkSender(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateSender(d.at(h, v.element), v.text, d.state().gFilenameSender);
}
void checkRecipient(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateRecipient(d.at(h, v.element), v.text, d.state().gFilenameRecipient);
}
// The sequence number is handed over as text, not as a number, which is why its rows use
// Conv::Text like the sender and recipient.
void checkFileSeqNo(Tap312Decoder& d, const Here& h, const Leaf& v) {
  validateFileSeqNo(d.at(h, v.element), v.text, d.state().gFileSeqNo);
}

// Points to the form that takes positions, since a table row needs the GroupDecoder signature. The
// method decodeOperatorSpecInfoList below takes just the list and would not fit.
constexpr GroupDecoder kOperatorSpecList = &Tap312Decoder::decodeOperatorSpecInfoListAt;

// Mandatory does not imply an fe code: a missing transferCutOffTimeStamp gives wa36, while a
// missing fileAvailableTimeStamp gives fe33. No row sets ced, as a header stands outside the call
// events.
const ChildSpec kBatchControlInfoChildren[] = {
    {.name = "sender",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe30",
     .rule = checkSender,
     .ruleCodes = "fe10 fe100"},
    {.name = "recipient",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe31",
     .rule = checkRecipient,
     .ruleCodes = "fe10 fe100"},
    {.name = "fileSequenceNumber",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe32",
     .rule = checkFileSeqNo,
     .ruleCodes = "fe10 fe100 fe20"},
    {.name = "fileCreationTimeStamp",
     .conv = Conv::DateTimeLong,
     .ruleCodes = "wa30 wa35 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffset:wa12 "
                  "utcTimeOffset:wa22"},
    {.name = "transferCutOffTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTimeLong,
     .missing = "wa36",
     .ruleCodes = "fe30 wa36 localTimeStamp:fe10 localTimeStamp:fe20 utcTimeOffset:wa13 "
                  "utcTimeOffset:wa23"},
    {.name = "fileAvailableTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTimeLong,
     .missing = "fe33",
     .ruleCodes = "fe30 fe33 localTimeStamp:fe10 localTimeStamp:fe20 utcTimeOffset:fe14 "
                  "utcTimeOffset:fe24"},
    {.name = "specificationVersionNumber", .cond = Cond::M, .missing = "fe34"},
    {.name = "releaseVersionNumber", .cond = Cond::M, .missing = "fe39"},
    {.name = "fileTypeIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecList,
     .repeat = true},
};

// Keep this table separate from the batch control one, although the children are the same. A
// missing specificationVersionNumber is fe33 here but fe34 there, and a missing
// fileAvailableTimeStamp is wa35 here but fe33 there. The order differs as well, with
// rapFileSequenceNumber ahead of the time stamps.
const ChildSpec kNotificationChildren[] = {
    {.name = "sender",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe30",
     .rule = checkSender,
     .ruleCodes = "fe10 fe100"},
    {.name = "recipient",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe31",
     .rule = checkRecipient,
     .ruleCodes = "fe10 fe100"},
    {.name = "fileSequenceNumber",
     .cond = Cond::M,
     .conv = Conv::Text,
     .missing = "fe32",
     .rule = checkFileSeqNo,
     .ruleCodes = "fe10 fe100 fe20"},
    {.name = "rapFileSequenceNumber", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "fileCreationTimeStamp",
     .conv = Conv::DateTimeLong,
     .ruleCodes = "wa30 wa34 localTimeStamp:wa10 localTimeStamp:wa20 utcTimeOffset:wa10 "
                  "utcTimeOffset:wa20"},
    {.name = "fileAvailableTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTimeLong,
     .missing = "wa35",
     .ruleCodes = "wa31 wa35 localTimeStamp:fe10 localTimeStamp:fe20 utcTimeOffset:wa10 "
                  "utcTimeOffset:wa20"},
    {.name = "transferCutOffTimeStamp",
     .cond = Cond::M,
     .conv = Conv::DateTimeLong,
     .missing = "wa36",
     .ruleCodes = "wa36 localTimeStamp:fe10 localTimeStamp:fe20 utcTimeOffset:wa10 "
                  "utcTimeOffset:wa20"},
    {.name = "specificationVersionNumber", .cond = Cond::M, .missing = "fe33"},
    {.name = "releaseVersionNumber", .cond = Cond::M, .missing = "fe39"},
    {.name = "fileTypeIndicator", .cond = Cond::Empty, .conv = Conv::Text},
    {.name = "operatorSpecInformation",
     .conv = Conv::Group,
     .decoder = kOperatorSpecList,
     .repeat = true},
};

}  // namespace

namespace specs {
// The two header forms differ in their Missing mode, so one spec cannot stand in for the other
// even where the rows agree.
const GroupSpec kBatchControlInfo{"batchControlInfo", kBatchControlInfoChildren,
                                  Missing::SkipEmpty};
const GroupSpec kNotification{"notification", kNotificationChildren, Missing::AlsoEmpty};
}  // namespace specs

int Tap312Decoder::decodeBatchControlInfo(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kBatchControlInfo);
  return 0;
}

int Tap312Decoder::decodeNotification(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kNotification);
  return 0;
}

// A list without any child node returns at once and gets neither ced nor count, so a missing count
// attribute means an empty list here. The code lists walked by markCodeMembers differ: they get a
// count of 0.
int Tap312Decoder::decodeOperatorSpecInfoList(Element* list) {
  if (list->FirstChild() == nullptr) return 0;
  // A negative id means there is no call event to refer to, and the attribute is then left off.
  // The temporary string lives until the end of the statement, long enough for the call.
  if (rs_.gCEDID >= 0) list->SetAttribute("ced", std::to_string(rs_.gCEDID).c_str());
  int count = 0;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    // Members of another name are counted but not converted: two OperatorSpecInformation and one
    // other element give a count of 3 with two texts decoded.
    if (std::string_view(m->Name()) == "OperatorSpecInformation") decodeTextToAscii(rs_, m, "");
  }
  list->SetAttribute("count", count);
  return 0;
}

}  // namespace qv::codec
