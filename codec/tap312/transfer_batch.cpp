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

struct EventKind {
  const char* element;
  const char* callType;
  GroupDecoder decoder;
  bool startTimeCheck;
};

// Match order of the call-event kinds; the index is that of SplitCounts::kinds.
constexpr EventKind kEventKinds[] = {
    {"mobileOriginatedCall", "MOC", &Tap312Decoder::decodeMobileOriginatedCall, true},
    {"mobileTerminatedCall", "MTC", &Tap312Decoder::decodeMobileTerminatedCall, true},
    {"supplServiceEvent", "SSE", &Tap312Decoder::decodeSupplServiceEvent, false},
    {"serviceCentreUsage", "SCU", &Tap312Decoder::decodeServiceCentreUsage, false},
    {"gprsCall", "GPRS", &Tap312Decoder::decodeGprsCall, true},
    {"contentTransaction", "CONT", &Tap312Decoder::decodeContentTransaction, false},
    {"locationService", "LOCS", &Tap312Decoder::decodeLocationService, false},
    {"mobileSession", "MSESS", &Tap312Decoder::decodeMobileSession, false},
    {"messagingEvent", "MSG", &Tap312Decoder::decodeMessagingEvent, false},
};
constexpr int kKinds = sizeof(kEventKinds) / sizeof(kEventKinds[0]);

// The counts a split file writes, in the order they are written.
void writeSplitCounts(XMLElement* e, long ced, const long (&kinds)[kKinds], long fe, long se,
                      long wa) {
  e->SetAttribute("cedCount", std::to_string(ced).c_str());
  e->SetAttribute("mocCount", std::to_string(kinds[0]).c_str());
  e->SetAttribute("mtcCount", std::to_string(kinds[1]).c_str());
  e->SetAttribute("sseCount", std::to_string(kinds[2]).c_str());
  e->SetAttribute("vasCount", "0");  // release 3.12 has no value-added-service event
  e->SetAttribute("scuCount", std::to_string(kinds[3]).c_str());
  e->SetAttribute("gprsCount", std::to_string(kinds[4]).c_str());
  e->SetAttribute("contCount", std::to_string(kinds[5]).c_str());
  e->SetAttribute("locsCount", std::to_string(kinds[6]).c_str());
  e->SetAttribute("msessCount", std::to_string(kinds[7]).c_str());
  e->SetAttribute("msgCount", std::to_string(kinds[8]).c_str());
  e->SetAttribute("feCount", std::to_string(fe).c_str());
  e->SetAttribute("seCount", std::to_string(se).c_str());
  e->SetAttribute("waCount", std::to_string(wa).c_str());
}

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

int Tap312Decoder::decodeCEDSplitFile(int gp, int p, int pos, XMLElement* splitEntry,
                                      XMLElement* splitRoot, int splitNumber,
                                      SplitTotals& totals) {
  (void)gp;
  tinyxml2::XMLDocument dataset;
  XMLElement* packet = dataset.NewElement("DATAPACKET");
  dataset.InsertEndChild(packet);
  genCEDListStructure(packet);
  XMLElement* rowData = packet->InsertNewChildElement("ROWDATA");

  long kinds[kKinds] = {};
  long fatal = 0, severe = 0, warning = 0, events = 0;
  int index = -1;
  for (XMLElement* event = splitRoot->FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    ++index;
    ++events;
    audit.gTotalChargeType00 = 0;
    gCallEventStartNode = gChargeDetailNode = gChargingDetailNode = nullptr;
    XMLElement* row = NewCEDTableRecord(rs_, rowData, event);
    rs_.gCEDRow = row;
    for (int k = 0; k < kKinds; ++k) {
      const EventKind& kind = kEventKinds[k];
      if (!named(event, kind.element)) continue;
      ++kinds[k];
      event->SetAttribute("cond", "M");
      row->SetAttribute("callType", kind.callType);
      if (event->FirstChildElement() == nullptr) break;
      (this->*kind.decoder)(p, pos, index, event);
      if (kind.startTimeCheck && rs_.gToValidate) {
        validateCallEventStartTimestamp(at(Here{p, pos, index}, gCallEventStartNode),
                                        rs_.gCallEventStartTimestamp, rs_.gChargeDetailTimestamp,
                                        rs_.gChargingDetailTimestamp);
      }
      break;
    }
    const long fe = event->IntAttribute("feCount", 0);
    const long se = event->IntAttribute("seCount", 0);
    const long wa = event->IntAttribute("waCount", 0);
    fatal += fe;
    severe += se;
    warning += wa;
    row->SetAttribute("status", fe >= 1 ? "fe" : se > 0 ? "se" : wa > 0 ? "wa" : "");
  }
  rs_.gCEDRow = nullptr;

  writeSplitCounts(splitRoot, events, kinds, fatal, severe, warning);
  writeSplitCounts(splitEntry, events, kinds, fatal, severe, warning);

  totals.severe += severe;
  totals.fatal += fatal;
  totals.warning += warning;
  totals.moc += kinds[0];
  totals.mtc += kinds[1];
  totals.sse += kinds[2];
  totals.scu += kinds[3];
  totals.gprs += kinds[4];
  totals.cont += kinds[5];
  totals.locs += kinds[6];
  totals.msess += kinds[7];
  totals.msg += kinds[8];

  rs_.gCEDCount = rs_.gCEDID;
  if (rs_.gGenCedDataset) {
    std::string name;
    const std::string path = GetCEDDatasetFilename(rs_, rs_.gBERFilename, splitNumber, name);
    savePacket(dataset, path);
  }
  return 0;
}

}  // namespace qv::codec
