#pragma once
// The NRTRDE 2.1 decoders: the root pass over `Nrtrde` (header items, the
// placeholder call-event list, the recalculated count, the missing header
// items) and the call events of the split files, read through one table per
// kind (event_items.hpp) by one walk. The core walks the split files.
#include <string>

#include "codec/core/release_decoder.hpp"
#include "codec/core/rule_context.hpp"
#include "codec/nrtrde21/event_items.hpp"

namespace qv::codec {

class NrtrdeDecoder : public ReleaseDecoder {
 public:
  explicit NrtrdeDecoder(RunState& rs);

  // The root pass: annotates the document below `root`; the core has made
  // the error packets and saves them afterwards. Every document of the tool
  // goes through it, whatever the command line's file kind.
  bool decodesNrtrdeRoot() const override { return true; }
  int decodeNRTRDE(int gp, int p, int pos, dom::Element* root,
                   tinyxml2::XMLElement* entry) override;

  // The call events of the split files.
  std::span<const EventKind> eventKinds() const override;
  std::span<const SplitCounter> splitCounters() const override;
  std::span<const SummaryKind> summaryKinds() const override;
  bool decodesSplitVersion(const std::string& fromVersion) const override {
    return fromVersion == "21";
  }
  void decodeCallEvent(std::size_t kind, int p, int pos, int index, dom::Element* event) override;

  int decodeMoc(int gp, int p, int pos, dom::Element* event);
  int decodeMtc(int gp, int p, int pos, dom::Element* event);
  int decodeGprs(int gp, int p, int pos, dom::Element* event);
  int decodeServiceCode(int gp, int p, int pos, dom::Element* serviceCode);

  // An NRTRDE file has no TAP or RAP blocks.
  int decodeTransferBatch(int, int, int, dom::Element*, tinyxml2::XMLElement*) override {
    return 0;
  }
  int decodeNotification(int, int, int, dom::Element*) override { return 0; }
  int decodeReturnBatch(int, int, int, dom::Element*, tinyxml2::XMLElement*) override { return 0; }
  int decodeAcknowledgement(int, int, int, dom::Element*) override { return 0; }

 private:
  // One event through its kind's table, then its missing items.
  void decodeEvent(int gp, int p, int pos, dom::Element* event, const nrtrde21::EventTable& table);
  // Reads one item as its table row says; writes its row column.
  nrtrde21::ItemValue readItem(dom::Element* item, const nrtrde21::EventItem& spec);
  RuleContext at(int gp, int p, int pos, dom::Element* element) const;

  void placeCallEventList(dom::Element* root);
  void decodeCallEventsCount(int gp, int p, int pos, dom::Element* count);
  void checkMissingHeaderItems(int gp, int p, int pos, dom::Element* root,
                               const std::string& present);
};

}  // namespace qv::codec
