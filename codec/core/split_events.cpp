// The walk over the call events of one split file that every release's split
// decoder makes, by the release's kinds of event and split-file counts, and
// the summary and counter tables the TAP releases share.
#include <tinyxml2.h>

#include <cstring>
#include <string>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"

namespace qv::codec {

namespace {

using tinyxml2::XMLElement;

// A template because the same counts go to the split file's root (dom) and to its list entry
// (tinyxml2). Each table row names an attribute and the SplitTotals member to read, so a release
// chooses its counters by its table; the three error counts are written for all.
template <class AnElement>
void writeSplitCounts(AnElement* e, long events, const SplitTotals& counts,
                      std::span<const SplitCounter> counters) {
  e->SetAttribute("cedCount", std::to_string(events).c_str());
  for (const SplitCounter& c : counters)
    e->SetAttribute(c.attribute, std::to_string(counts.*(c.total)).c_str());
  e->SetAttribute("feCount", std::to_string(counts.fatal).c_str());
  e->SetAttribute("seCount", std::to_string(counts.severe).c_str());
  e->SetAttribute("waCount", std::to_string(counts.warning).c_str());
}

void addTotals(SplitTotals& to, const SplitTotals& from) {
  // A SplitTotals member missing from this list would still appear in the split file's own counts
  // but would not reach the caller's totals.
  for (long SplitTotals::*t :
       {&SplitTotals::severe, &SplitTotals::fatal, &SplitTotals::warning, &SplitTotals::moc,
        &SplitTotals::mtc, &SplitTotals::sse, &SplitTotals::vas, &SplitTotals::scu,
        &SplitTotals::gprs, &SplitTotals::cont, &SplitTotals::locs, &SplitTotals::msess,
        &SplitTotals::msg})
    to.*t += from.*t;
}

}  // namespace

int ReleaseDecoder::decodeCEDSplitFile(int gp, int p, int pos, XMLElement* splitEntry,
                                       dom::Element* splitRoot, int splitNumber,
                                       SplitTotals& totals) {
  (void)gp;
  tinyxml2::XMLDocument dataset;
  XMLElement* packet = dataset.NewElement("DATAPACKET");
  dataset.InsertEndChild(packet);
  genCEDListStructure(packet, rs_.gDocType);
  XMLElement* rowData = packet->InsertNewChildElement("ROWDATA");
  // The rows, printed as each event is decoded, go into ROWDATA as the page is saved.
  std::string rows;
  CedRow row;

  const std::span<const EventKind> kinds = eventKinds();
  SplitTotals counts;
  long events = 0;
  // Starts at -1 so that the first event gets index 0. It moves on for each child of the root,
  // also for one that matches no kind.
  int index = -1;
  for (dom::Element* event = splitRoot->FirstChildElement(); event;
       event = event->NextSiblingElement()) {
    ++index;
    ++events;
    startCallEvent();
    NewCEDTableRecord(rs_, row, event);
    // Lends the local row to the run state while events are decoded. The pointer is cleared after
    // the loop because the row ends with this function.
    rs_.gCEDRow = &row;
    // The first kind with the element's name wins. An element that matches none is still counted
    // in events and gets a status, but it is not decoded.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const EventKind& kind = kinds[k];
      if (std::strcmp(event->Name(), kind.element) != 0) continue;
      ++(counts.*(kind.total));
      event->SetAttribute("cond", "M");
      // An event without child elements counts towards its kind but is not decoded, and it gets a
      // call type only if the kind asks for one.
      const bool hasContent = event->FirstChildElement() != nullptr;
      if (hasContent || kind.callTypeWhenEmpty) row.SetAttribute("callType", kind.callType);
      if (hasContent) decodeCallEvent(k, p, pos, index, event);
      break;
    }
    const long fe = event->IntAttribute("feCount", 0);
    const long se = event->IntAttribute("seCount", 0);
    const long wa = event->IntAttribute("waCount", 0);
    counts.fatal += fe;
    counts.severe += se;
    counts.warning += wa;
    // The gravest error decides the status: with no fatal, 2 severe and 5 warnings the row says
    // "se". The counts are read after decodeCallEvent, so they include what it put on the event.
    row.SetAttribute("status", fe >= 1 ? "fe" : se > 0 ? "se" : wa > 0 ? "wa" : "");
    if (rs_.gGenCedDataset) row.appendPrinted(rows, 2);
  }
  rs_.gCEDRow = nullptr;

  // The root and the entry get this split file's own counts. Only addTotals carries them into the
  // sums over all the split files.
  writeSplitCounts(splitRoot, events, counts, splitCounters());
  writeSplitCounts(splitEntry, events, counts, splitCounters());
  addTotals(totals, counts);

  rs_.gCEDCount = rs_.gCEDID;
  if (rs_.gGenCedDataset) {
    std::string name;
    const std::string path = GetCEDDatasetFilename(rs_, rs_.gBERFilename, splitNumber, name);
    const PrintedChildren printed{rowData, rows};
    // With a pending page set, nothing is written here: path and text are left for the caller to
    // pass on. Otherwise the page is saved at once.
    if (PendingPage* page = rs_.pendingPage) {
      // The run writes it with the split file.
      page->present = true;
      page->path = path;
      page->text = printDocument(dataset, nullptr, &printed);
    } else {
      savePacket(dataset, path, &printed);
    }
  }
  return 0;
}

std::span<const SummaryKind> tapSummaryKinds() {
  // The versions are a list with a space on both sides of each one, since versionSelects looks for
  // the version with its spaces; nullptr fits every version. The table is static because the
  // returned span, and the pointers decodeCallEventDetailList keeps to its rows, outlive this
  // call.
  static const SummaryKind kKinds[] = {
      {"mobileOriginatedCall", "MOC", nullptr, &SplitTotals::moc},
      {"mobileTerminatedCall", "MTC", nullptr, &SplitTotals::mtc},
      {"supplServiceEvent", "SSE", nullptr, &SplitTotals::sse},
      {"serviceCentreUsage", "SCU", nullptr, &SplitTotals::scu},
      {"gprsCall", "GPRS", nullptr, &SplitTotals::gprs},
      {"mobileSession", "MSESS", " 312 ", &SplitTotals::msess},
      {"messagingEvent", "MSG", " 312 ", &SplitTotals::msg},
      {"locationService", "LOCS", " 310 311 312 ", &SplitTotals::locs},
      {"contentTransaction", "CONT", " 304 309 310 311 312 ", &SplitTotals::cont},
      {"valueAddedService", "VAS", " 301 302 303 304 309 310 ", &SplitTotals::vas},
  };
  return kKinds;
}

std::span<const SplitCounter> tapSplitCounters() {
  // Also static, for the span that is returned. The order here is the order in which
  // writeSplitCounts sets the attributes.
  static const SplitCounter kCounters[] = {
      {"mocCount", &SplitTotals::moc},     {"mtcCount", &SplitTotals::mtc},
      {"sseCount", &SplitTotals::sse},     {"vasCount", &SplitTotals::vas},
      {"scuCount", &SplitTotals::scu},     {"gprsCount", &SplitTotals::gprs},
      {"contCount", &SplitTotals::cont},   {"locsCount", &SplitTotals::locs},
      {"msessCount", &SplitTotals::msess}, {"msgCount", &SplitTotals::msg},
  };
  return kCounters;
}

}  // namespace qv::codec
