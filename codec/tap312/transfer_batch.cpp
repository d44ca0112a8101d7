// The transfer batch: its blocks in document order, each the base element of
// its errors, and the decoding of the call events of one split file.
#include <tinyxml2.h>

#include <cstring>

#include "codec/core/declares.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using tinyxml2::XMLElement;

namespace {

bool named(const XMLElement* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

// A block (or call event) becomes the base element of its errors.
void makeBase(RunState& rs, XMLElement* e) {
  e->SetAttribute("feCount", "0");
  e->SetAttribute("seCount", "0");
  e->SetAttribute("miCount", "0");
  e->SetAttribute("waCount", "0");
  rs.gBaseElement = e;
}

// Puts `element` right before `next` (the library only inserts after a node).
void insertBefore(XMLElement* next, XMLElement* element) {
  tinyxml2::XMLNode* parent = next->Parent();
  if (tinyxml2::XMLNode* previous = next->PreviousSibling())
    parent->InsertAfterChild(previous, element);
  else
    parent->InsertFirstChild(element);
}

// The events live in the split files: the list is emptied, or inserted after
// the network block when the document has none. The split of a decode run
// takes the file's own list out of the dump, so a list is the file's own
// (not a dummy) when the file list names split files of its events;
// otherwise every transfer batch with call events would be reported as
// having none.
// The blocks are decoded in document order and the audit block is checked
// against the totals of the call events, so the list must come before it.
void prepareCallEventList(XMLElement* transferBatch, XMLElement* entry) {
  if (XMLElement* list = transferBatch->FirstChildElement("callEventDetails")) {
    list->DeleteChildren();
    return;
  }
  XMLElement* list = transferBatch->GetDocument()->NewElement("callEventDetails");
  const bool ownEvents = entry != nullptr && entry->FirstChildElement("splitfile") != nullptr;
  if (!ownEvents) list->SetAttribute("dummy", "Y");
  if (XMLElement* network = transferBatch->FirstChildElement("networkInfo"))
    transferBatch->InsertAfterChild(network, list);
  else if (XMLElement* audit = transferBatch->FirstChildElement("auditControlInfo"))
    insertBefore(audit, list);
  else
    transferBatch->InsertEndChild(list);
}

// The kinds of call event of release 3.12, in the order the split decoder
// tests an event's name; a known kind's row gets its callType also when the
// event is empty.
constexpr TapEventKind kEventKinds[] = {
    {{"mobileOriginatedCall", "MOC", &SplitTotals::moc, true},
     &Tap312Decoder::decodeMobileOriginatedCall, true},
    {{"mobileTerminatedCall", "MTC", &SplitTotals::mtc, true},
     &Tap312Decoder::decodeMobileTerminatedCall, true},
    {{"supplServiceEvent", "SSE", &SplitTotals::sse, true},
     &Tap312Decoder::decodeSupplServiceEvent, false},
    {{"serviceCentreUsage", "SCU", &SplitTotals::scu, true},
     &Tap312Decoder::decodeServiceCentreUsage, false},
    {{"gprsCall", "GPRS", &SplitTotals::gprs, true}, &Tap312Decoder::decodeGprsCall, true},
    {{"contentTransaction", "CONT", &SplitTotals::cont, true},
     &Tap312Decoder::decodeContentTransaction, false},
    {{"locationService", "LOCS", &SplitTotals::locs, true},
     &Tap312Decoder::decodeLocationService, false},
    {{"mobileSession", "MSESS", &SplitTotals::msess, true},
     &Tap312Decoder::decodeMobileSession, false},
    {{"messagingEvent", "MSG", &SplitTotals::msg, true},
     &Tap312Decoder::decodeMessagingEvent, false},
};

constexpr const char* kSplitVersions[] = {"312"};

}  // namespace

int Tap312Decoder::decodeTransferBatch(int gp, int p, int pos, XMLElement* transferBatch,
                                       XMLElement* entry) {
  (void)gp;
  prepareCallEventList(transferBatch, entry);
  bool batchControl = false, network = false, ownEvents = false, audit = false;
  int d = -1;
  for (XMLElement* block = transferBatch->FirstChildElement(); block;
       block = block->NextSiblingElement()) {
    ++d;
    if (rs_.gToValidate) makeBase(rs_, block);
    if (named(block, "batchControlInfo")) {
      block->SetAttribute("cond", "M");
      decodeBatchControlInfo(p, pos, d, block);
      batchControl = true;
    } else if (named(block, "accountingInfo")) {
      decodeAccountingInfo(p, pos, d, block);
    } else if (named(block, "networkInfo")) {
      block->SetAttribute("cond", "M");
      decodeNetworkInfo(p, pos, d, block);
      network = true;
    } else if (named(block, "messageDescriptionInfo")) {
      block->SetAttribute("repeat", "Y");
      decodeMessageDescriptionInfoList(p, pos, d, block);
    } else if (named(block, "callEventDetails")) {
      block->SetAttribute("cond", "M");
      block->SetAttribute("repeat", "Y");
      decodeCallEventDetailList(rs_, *this, p, pos, d, block, entry);
      const char* dummy = block->Attribute("dummy");
      ownEvents = !(dummy && std::strcmp(dummy, "Y") == 0);
    } else if (named(block, "auditControlInfo")) {
      block->SetAttribute("cond", "M");
      decodeAuditControlInfo(p, pos, d, block);
      audit = true;
    }
  }
  if (!rs_.gToValidate || transferBatch->FirstChildElement() == nullptr) return 0;
  rs_.gBaseElement = transferBatch;
  const RuleContext c = at(Here{gp, p, pos}, transferBatch);
  setFlag(c, "fe30", !batchControl);
  setFlag(c, "fe32", !network);
  setFlag(c, "fe35", !ownEvents);
  setFlag(c, "fe36", !audit);
  return 0;
}

namespace tap312 {
const TapSplitRelease& splitRelease() {
  static const TapSplitRelease kRelease{kEventKinds, kSplitVersions};
  return kRelease;
}
}  // namespace tap312

std::span<const SplitCounter> Tap312Decoder::splitCounters() const { return tapSplitCounters(); }
std::span<const SummaryKind> Tap312Decoder::summaryKinds() const { return tapSummaryKinds(); }

bool Tap312Decoder::decodesSplitVersion(const std::string& fromVersion) const {
  for (const char* v : release_.versions)
    if (fromVersion == v) return true;
  return false;
}

void Tap312Decoder::startCallEvent() {
  audit.gTotalChargeType00 = 0;
  gCallEventStartNode = gChargeDetailNode = gChargingDetailNode = nullptr;
}

void Tap312Decoder::decodeCallEvent(std::size_t kind, int p, int pos, int index,
                                    XMLElement* event) {
  const TapEventKind& k = release_.kinds[kind];
  (this->*k.decoder)(p, pos, index, event);
  if (k.startTimeRule && rs_.gToValidate) validateCallEventStartTimestamp(Here{p, pos, index});
}

void Tap312Decoder::validateCallEventStartTimestamp(const Here& event) {
  tap312::validateCallEventStartTimestamp(at(event, gCallEventStartNode),
                                          rs_.gCallEventStartTimestamp,
                                          rs_.gChargeDetailTimestamp,
                                          rs_.gChargingDetailTimestamp);
}

}  // namespace qv::codec
