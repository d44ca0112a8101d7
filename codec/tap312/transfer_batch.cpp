// The transfer batch: its blocks in document order, each the base element of
// its errors, and the decoding of the call events of one split file.
#include <tinyxml2.h>

#include <cstring>
#include <stdexcept>

#include "codec/core/declares.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// A block (or call event) becomes the base element of its errors.
void makeBase(RunState& rs, Element* e) {
  e->SetAttribute("feCount", "0");
  e->SetAttribute("seCount", "0");
  e->SetAttribute("miCount", "0");
  e->SetAttribute("waCount", "0");
  rs.gBaseElement = e;
}

// Puts `element` right before `next` (the library only inserts after a node).
void insertBefore(Element* next, Element* element) {
  dom::Node* parent = next->Parent();
  if (dom::Node* previous = next->PreviousSibling()) parent->InsertAfterChild(previous, element);
  else parent->InsertFirstChild(element);
}

// The events live in the split files: the list is emptied, or inserted after
// the network block when the document has none. The split of a decode run
// takes the file's own list out of the dump, so a list is the file's own
// (not a dummy) when the file list names split files of its events;
// otherwise every transfer batch with call events would be reported as
// having none.
// The blocks are decoded in document order and the audit block is checked
// against the totals of the call events, so the list must come before it.
void prepareCallEventList(Element* transferBatch, tinyxml2::XMLElement* entry) {
  if (Element* list = transferBatch->FirstChildElement("callEventDetails")) {
    list->DeleteChildren();
    return;
  }
  Element* list = transferBatch->GetDocument()->NewElement("callEventDetails");
  const bool ownEvents =
      entry != nullptr && entry->FirstChildElement(contract::kSplitFileEntry) != nullptr;
  if (!ownEvents) list->SetAttribute("dummy", "Y");
  if (Element* network = transferBatch->FirstChildElement("networkInfo"))
    transferBatch->InsertAfterChild(network, list);
  else if (Element* audit = transferBatch->FirstChildElement("auditControlInfo"))
    insertBefore(audit, list);
  else transferBatch->InsertEndChild(list);
}

// The kinds of call event of release 3.12, in the order the split decoder
// tests an event's name; a known kind's row gets its callType also when the
// event is empty.
constexpr TapEventKind kEventKinds[] = {
    {{"mobileOriginatedCall", "MOC", &SplitTotals::moc, true},
     &Tap312Decoder::decodeMobileOriginatedCall,
     true},
    {{"mobileTerminatedCall", "MTC", &SplitTotals::mtc, true},
     &Tap312Decoder::decodeMobileTerminatedCall,
     true},
    {{"supplServiceEvent", "SSE", &SplitTotals::sse, true},
     &Tap312Decoder::decodeSupplServiceEvent,
     false},
    {{"serviceCentreUsage", "SCU", &SplitTotals::scu, true},
     &Tap312Decoder::decodeServiceCentreUsage,
     false},
    {{"gprsCall", "GPRS", &SplitTotals::gprs, true}, &Tap312Decoder::decodeGprsCall, true},
    {{"contentTransaction", "CONT", &SplitTotals::cont, true},
     &Tap312Decoder::decodeContentTransaction,
     false},
    {{"locationService", "LOCS", &SplitTotals::locs, true},
     &Tap312Decoder::decodeLocationService,
     false},
    {{"mobileSession", "MSESS", &SplitTotals::msess, true},
     &Tap312Decoder::decodeMobileSession,
     false},
    {{"messagingEvent", "MSG", &SplitTotals::msg, true},
     &Tap312Decoder::decodeMessagingEvent,
     false},
};

constexpr const char* kSplitVersions[] = {"312"};

const ChildSpec kTransferBatchChildren[] = {
    {.name = "batchControlInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe30",
     .decoder = &Tap312Decoder::decodeBatchControlInfo},
    {.name = "accountingInfo",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeAccountingInfo},
    {.name = "networkInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe32",
     .decoder = &Tap312Decoder::decodeNetworkInfo},
    {.name = "messageDescriptionInfo",
     .conv = Conv::Group,
     .decoder = &Tap312Decoder::decodeMessageDescriptionInfoList,
     .repeat = true},
    {.name = "callEventDetails",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe35",
     .decoder = &Tap312Decoder::decodeCallEventDetails,
     .repeat = true},
    {.name = "auditControlInfo",
     .cond = Cond::M,
     .conv = Conv::Group,
     .missing = "fe36",
     .decoder = &Tap312Decoder::decodeAuditControlInfo},
};

}  // namespace

namespace specs {
// The blocks of a transfer batch, each the base element of its errors.
const GroupSpec kTransferBatch{"transferBatch", kTransferBatchChildren, Missing::SkipEmpty};
}  // namespace specs

int Tap312Decoder::decodeTransferBatch(int gp, int p, int pos, Element* transferBatch,
                                       tinyxml2::XMLElement* entry) {
  prepareCallEventList(transferBatch, entry);
  transferBatchEntry = entry;
  const GroupSpec& t = table(specs::kTransferBatch);
  Seen seen;
  int d = -1;
  for (Element* block = transferBatch->FirstChildElement(); block;
       block = block->NextSiblingElement()) {
    ++d;
    if (rs_.gToValidate) makeBase(rs_, block);
    const std::size_t row = t.row(block->Name());
    if (row == t.children.size()) continue;
    const ChildSpec& spec = t.children[row];
    if (spec.cond == Cond::M) block->SetAttribute("cond", "M");
    if (spec.repeat) block->SetAttribute("repeat", "Y");
    (this->*(spec.decoder))(p, pos, d, block);
    // A block the decoder inserted (the file has none) is not the file's own,
    // unless the release counts it.
    const char* dummy = block->Attribute("dummy");
    if (!(dummy && std::strcmp(dummy, "Y") == 0) || insertedCallEventListIsFound()) seen.mark(row);
  }
  transferBatchEntry = nullptr;
  if (!rs_.gToValidate || transferBatch->FirstChildElement() == nullptr) return 0;
  rs_.gBaseElement = transferBatch;
  checkMissing(gp, p, pos, transferBatch, t, seen);
  return 0;
}

int Tap312Decoder::decodeCallEventDetails(int gp, int p, int pos, Element* e) {
  decodeCallEventDetailList(rs_, *this, gp, p, pos, e, transferBatchEntry);
  return 0;
}

namespace tap312 {
const TapSplitRelease& splitRelease() {
  static const TapSplitRelease kRelease{kEventKinds, kSplitVersions};
  return kRelease;
}
}  // namespace tap312

std::vector<TapEventKind> withoutEventKinds(std::span<const TapEventKind> kinds,
                                            std::initializer_list<const char*> left,
                                            const std::function<void(TapEventKind&)>& change) {
  for (const char* name : left) {
    bool there = false;
    for (const TapEventKind& k : kinds) there = there || std::strcmp(k.kind.element, name) == 0;
    if (!there) throw std::logic_error(std::string("no kind of call event ") + name);
  }
  std::vector<TapEventKind> kept;
  for (TapEventKind k : kinds) {
    bool drop = false;
    for (const char* name : left) drop = drop || std::strcmp(k.kind.element, name) == 0;
    if (drop) continue;
    if (change) change(k);
    kept.push_back(k);
  }
  return kept;
}

std::span<const SplitCounter> Tap312Decoder::splitCounters() const { return tapSplitCounters(); }
std::span<const SummaryKind> Tap312Decoder::summaryKinds() const { return tapSummaryKinds(); }

bool Tap312Decoder::decodesSplitVersion(const std::string& fromVersion) const {
  for (const char* v : release_.versions)
    if (fromVersion == v) return true;
  return false;
}

void Tap312Decoder::startCallEvent() {
  audit.startCallEvent();
  gCallEventStartNode = gChargeDetailNode = gChargingDetailNode = nullptr;
}

void Tap312Decoder::decodeCallEvent(std::size_t kind, int p, int pos, int index, Element* event) {
  const TapEventKind& k = release_.kinds[kind];
  (this->*k.decoder)(p, pos, index, event);
  if (k.startTimeRule && rs_.gToValidate) validateCallEventStartTimestamp(Here{p, pos, index});
}

void Tap312Decoder::validateCallEventStartTimestamp(const Here& event) {
  tap312::validateCallEventStartTimestamp(at(event, gCallEventStartNode),
                                          rs_.gCallEventStartTimestamp, rs_.gChargeDetailTimestamp,
                                          rs_.gChargingDetailTimestamp);
}

}  // namespace qv::codec
