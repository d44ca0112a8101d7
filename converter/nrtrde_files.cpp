// TAP to NRTRDE: the header, the reference lists the call events look values
// up in, the summary of the call-event list, and the run over the split files.
#include "converter/nrtrde_files.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/converted_files.hpp"
#include "converter/drivers.hpp"
#include "converter/kept_elements.hpp"
#include "converter/release_pairs.hpp"
#include "converter/rule_walker.hpp"
#include "converter/step_problem.hpp"
#include "converter/value_forms.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

// These names serve twice: as the element names compared in the source and as the keys of
// heldElements. The lookups by code further down find a list only because it was stored under the
// same constant.
constexpr const char* kUtcOffsetList = "utcTimeOffsetInfo";
constexpr const char* kRecEntityList = "recEntityInfo";

// A null element and an element without text both give "", so callers can compare or assign the
// result without a check of their own.
const char* textOf(const XMLElement* element) {
  const char* text = element ? elementText(*element) : nullptr;
  return text ? text : "";
}

// Depth first, the first element of that name whose text is `code`.
const XMLElement* findCode(const XMLElement& list, const char* name, const std::string& code) {
  for (const XMLElement* child = list.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    // An element is tested before its descendants, and those before its next sibling, so the first
    // match in document order wins. An empty code matches an element of that name that has no
    // text.
    if (std::strcmp(child->Value(), name) == 0 && code == textOf(child)) return child;
    if (const XMLElement* hit = findCode(*child, name, code)) return hit;
  }
  return nullptr;
}

// Gives null when the walk met no such list. The pointer leads into the source document, so it
// holds only as long as that document lives.
const XMLElement* heldElement(const ConvertState& state, const char* name) {
  auto hit = state.heldElements.find(name);
  return hit == state.heldElements.end() ? nullptr : hit->second;
}

// An element without text leaves the number that ConvertTAP_NRT derived from the version code;
// text that is no number sets it to 0.
void releaseNumberHook(HookCall& call) {
  if (const char* text = elementText(*call.child))
    call.state.gTapReleaseVersionNo = std::atoi(text);
}

// Writes nothing to the target. It looks at the direct children only and keeps pointers to the two
// lists; a second list of the same name replaces the first.
void getNetworkInfo(HookCall& call) {
  for (const XMLElement* child = call.child->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    if (std::strcmp(child->Value(), kUtcOffsetList) == 0 ||
        std::strcmp(child->Value(), kRecEntityList) == 0)
      call.state.heldElements[child->Value()] = child;
  }
}

// For a UTC offset list that stands directly in the transfer batch. It goes under the same key as
// one found inside networkInfo, so the lookup need not know where the list stood.
void holdUtcOffsetList(HookCall& call) { call.state.heldElements[kUtcOffsetList] = call.child; }

// The call events themselves go into the split files: the list holds a
// summary of the kinds, and the count follows once the split files are
// converted.
void callEventsSummaryHook(HookCall& call) {
  // ConvertTAP_NRT takes this element under the root as the sign that there are split files to
  // convert, so its name and its place directly under the root must stay.
  XMLElement* list = appendElement(call.target, "callEvents", kNoMarks, call.state);
  for (auto [kind, type] : {std::pair{"moc", "MOC"}, {"mtc", "MTC"}, {"gprs", "GPRS"}})
    appendElement(*list, kind, kNoMarks, call.state)->SetAttribute("callType", type);
  list->SetAttribute("dummy", "Y");
  call.state.eventCountElements.push_back(
      appendElement(call.target, "callEventsCount", kM, call.state));
}

// A cut-off time stamp of a header: its date with the century, and its time.
void cutOffTimeHook(HookCall& call) {
  // These names must match the held rows of setTransferCutOffTime, which gather the three values
  // before this hook runs.
  const std::string date = call.held.text("transferCutOffDate");
  const std::string time = call.held.text("transferCutOffTime");
  const std::string offset = call.held.text("utcTimeOffset");
  // The time stamp needs both parts, and with one missing none is written; the offset is written
  // independently of them. Date "240131" and time "101500" give "20240131101500".
  if (!date.empty() && !time.empty())
    appendText(call.target, "fileAvailableTimeStamp", getY2KDate(date) + time, kM, call.state);
  if (!offset.empty()) appendText(call.target, "utcTimeOffset", offset, kM, call.state);
}

// Here date and time already form one value, so it only changes its name: whether the source calls
// it localTimeStamp or transferCutOffDate, the target gets fileAvailableTimeStamp.
const Table setDateTimeLong{"setDateTimeLong",
                            {
                                rebuilt("localTimeStamp", kM, "fileAvailableTimeStamp"),
                                rebuilt("transferCutOffDate", kM, "fileAvailableTimeStamp"),
                                rebuilt("utcTimeOffset", kM),
                            }};

// Here date and time are separate elements that become one. The rows therefore only hold them, and
// the hook joins them once all three have been seen.
const Table setTransferCutOffTime{
    "setTransferCutOffTime",
    {held("transferCutOffDate"), held("transferCutOffTime"), held("utcTimeOffset")},
    {builtFromHeld({"setTransferCutOffTime", cutOffTimeHook})}};

// Both header forms share these rows and differ only in the one for the time stamp. The release
// number has a hook instead of a copying row because header() has already written the target's
// own; the source's number goes into the state alone.
std::vector<Row> headerItems(Row fileAvailable) {
  return {
      rebuilt("sender", kM),
      rebuilt("recipient", kM),
      fileAvailable,
      hooked("releaseVersionNumber", {"gTapReleaseVersionNo", releaseNumberHook}),
  };
}

const Table convertNotificationItems{
    "convertNotification", headerItems(merged("fileAvailableTimeStamp", setDateTimeLong))};
const Table convertHeaderItems{
    "convertHeader", headerItems(merged("transferCutOffTimeStamp", setTransferCutOffTime))};

// The header every NRTRDE file starts with; the rest follows the source's items.
void header(HookCall& call, const Table& items) {
  // Appended before the walk so that they precede the items taken from the source. The sequence
  // number comes from the target's name, not from the source, and must be in the state by now.
  appendText(call.target, "specificationVersionNumber", "02", kM, call.state);
  appendText(call.target, "releaseVersionNumber", "01", kM, call.state);
  appendText(call.target, "sequenceNumber", call.state.gFileSeqNo, kM, call.state);
  convertElement(items, const_cast<XMLElement&>(*call.child), call.target, call.state);
}

void convertNotificationHook(HookCall& call) { header(call, convertNotificationItems); }
void convertHeaderHook(HookCall& call) { header(call, convertHeaderItems); }

bool failed(const std::string& line) {
  sayProblem(line);
  return false;
}

}  // namespace

// The header comes as batchControlInfo or as header, depending on the source, and each has its own
// time stamp form. For callEventDetails the hook writes only the summary; the events are converted
// later from the split files.
const Table convertTransferBatch_NRT{
    "convertTransferBatch",
    {
        hooked("batchControlInfo", {"convertNotification", convertNotificationHook}),
        hooked("networkInfo", {"getNetworkInfo", getNetworkInfo}),
        hooked("callEventDetails", {"convertNRTCEDSplitFiles", callEventsSummaryHook}),
        hooked("header", {"convertHeader", convertHeaderHook}),
        hooked("utcTimeOffsetInfo", {"utcTimeOffsetInfo", holdUtcOffsetList}),
    }};

// A notification yields a header but no callEvents element, so ConvertTAP_NRT skips the split
// files and the event count for it.
const Table doConvertToNRT{
    "doConvertToNRT",
    {
        merged("transferBatch", convertTransferBatch_NRT),
        hooked("notification", {"convertNotification", convertNotificationHook}),
    }};

// Offset 12 plus 7 characters needs a name of at least 19. For example, "NRAAAAABBBBB0000123"
// gives "0000123".
std::string getFileSeqNo(const std::string& fileName) {
  return fileName.size() > 18 ? fileName.substr(12, 7) : std::string();
}

// "500101" becomes "20500101" and "510101" becomes "19510101". A date of 8 or 14 characters, which
// already has its century, passes unchanged.
std::string getY2KDate(const std::string& date) {
  if (date.size() != 6 && date.size() != 12) return date;
  return (std::atoi(date.substr(0, 2).c_str()) <= 50 ? "20" : "19") + date;
}

// "12.5" with width 6 and 2 decimals gives "00001250". Surplus decimals are cut, not rounded, and
// an integer part longer than the width is kept whole, so the result can be longer than width plus
// decimals.
std::string formatAmount(const std::string& amount, size_t width, size_t decimals) {
  const size_t point = amount.find('.');
  std::string whole = amount.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : amount.substr(point + 1, decimals);
  if (whole.size() < width) whole.insert(0, width - whole.size(), '0');
  // The substr above limits the fraction to `decimals` characters, so this unsigned subtraction
  // cannot wrap.
  fraction.append(decimals - fraction.size(), '0');
  return whole + fraction;
}

// The offset is taken from the element right after the matching code, whatever its name, so the
// result depends on the order of elements in the source list.
std::string getUTCOffsetFromTOCode(const ConvertState& state, const std::string& code) {
  const XMLElement* list = heldElement(state, kUtcOffsetList);
  const XMLElement* hit = list ? findCode(*list, "utcTimeOffsetCode", code) : nullptr;
  return hit ? textOf(hit->NextSiblingElement()) : "";
}

RecEntity getRecEntityIDFromTOCode(const ConvertState& state, const std::string& code) {
  RecEntity entity;
  const XMLElement* list = heldElement(state, kRecEntityList);
  const XMLElement* hit = list ? findCode(*list, "recEntityCode", code) : nullptr;
  if (!hit) return entity;
  entity.found = true;
  // Decides where the id is read from. Any other number, including the 0 of an unknown release,
  // selects the nested form, so the release number must be settled before this is called.
  const bool flatId = state.gTapReleaseVersionNo == 11 || state.gTapReleaseVersionNo == 12;
  // Only the siblings after the code are read; a type or id standing before it would not be seen.
  for (const XMLElement* next = hit->NextSiblingElement(); next;
       next = next->NextSiblingElement()) {
    if (std::strcmp(next->Value(), "recEntityType") == 0) {
      entity.type = textOf(next);
    } else if (std::strcmp(next->Value(), "recEntityId") == 0) {
      // Before 3.11 the id is a choice of address kinds.
      const XMLElement* inner = flatId ? nullptr : next->FirstChildElement();
      // The nested form takes the text of the first child or, when that has none, the text of the
      // first child one level further down.
      if (flatId) entity.id = textOf(next);
      else if (inner)
        entity.id = elementText(*inner) ? textOf(inner) : textOf(inner->FirstChildElement());
    }
  }
  return entity;
}

int ConvertTAP_NRT(const std::string& workspace, const ServedPair& pair, ListEntry& entry,
                   XMLDocument& source, const std::string& toName, ConvertState& state,
                   ConvertedFiles& files) {
  auto target = std::make_unique<XMLDocument>();
  XMLElement* root = target->NewElement("Nrtrde");
  target->InsertEndChild(root);
  // Must be set before the walk, because header() writes it into the target.
  state.gFileSeqNo = getFileSeqNo(toName);
  // The header's release number, read during the walk, decides; without one,
  // the release of the source's version code ("302" -> 2) does.
  const int code = std::atoi(pair.fromVersion);
  // "311" gives 11, which selects the flat entity ids; a code outside 301 to 399 gives 0. Set
  // before the walk so that releaseNumberHook can still replace it.
  state.gTapReleaseVersionNo = code > 300 && code < 400 ? code - 300 : 0;
  // Both containers hold pointers into documents, so entries left from an earlier conversion must
  // not reach this one.
  state.heldElements.clear();
  state.eventCountElements.clear();
  if (XMLElement* tapRoot = source.RootElement())
    convertElement(doConvertToNRT, *tapRoot, *root, state);
  // The split files are converted once the reference lists of the transfer
  // batch are known; only a transfer batch with a call-event list has them.
  if (XMLElement* summary = root->FirstChildElement("callEvents")) {
    long total = 0;
    // On failure the function ends before the main document is saved or anything is committed
    // here.
    if (!convertCEDSplitFiles(workspace, pair, entry, state, files, total)) return 1;
    // The total is known only now; it goes into the count element that callEventsSummaryHook
    // created empty and remembered.
    writeEventCount(state, total);
    summary->SetAttribute("cedCount", static_cast<int64_t>(total));
  }
  // The document's call-event list names the kinds its split files hold.
  keepWhatTheTargetHolds(*root, "Nrtrde", {}, state, {{"Nrtrde", "callEvents"}});
  const std::string path = qv::joinPath(workspace, contract::decodedFile(toName));
  // The split files were handed to the same `files`, so one commit covers them and the main
  // document; it is tried only when the save succeeded.
  if (!files.save(*target, path) || !files.commit()) {
    failed("Cannot write \"" + path + "\" and its split files: nothing converted.");
    return 1;
  }
  return 0;
}

}  // namespace qv::conv
