/*
 * Answers the core's requests by appending a line to a log that tests can read, and returns 0
 * wherever a status is due. A transfer batch is passed on to a callback, through which a test can
 * send the call events back into the core. Split files are the exception to pure logging: their
 * events are counted and the results written to the run state, the totals and the split entry, as
 * later steps may read them.
 */
#pragma once
// A release decoder for tests of the codec core: it applies no rule and
// records what the core asked of it.
#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/core/release_decoder.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::fakes {

class FakeDecoder : public ReleaseDecoder {
 public:
  explicit FakeDecoder(RunState& rs) : ReleaseDecoder(rs) {}

  // One entry per call, in the order of the calls: a bare name for a block, a name with its
  // arguments for a validation. Nothing here empties the list, so a decoder used for two runs
  // holds both.
  std::vector<std::string> calls;
  // Split files seen: number and event count.
  std::vector<std::pair<int, int>> splits;
  // Runs the core's call-event list decoding from the transfer batch, as the
  // release's transfer-batch decoder does.
  std::function<void(int, int, int, dom::Element*, tinyxml2::XMLElement*)> onTransferBatch;

  int decodeTransferBatch(int gp, int p, int pos, dom::Element* tb,
                          tinyxml2::XMLElement* entry) override {
    // Logged before the callback runs, so "transferBatch" stands ahead of whatever the callback
    // causes, such as "split1".
    calls.push_back("transferBatch");
    // Calling an empty std::function throws, hence the test; without a callback the batch is only
    // logged.
    if (onTransferBatch) onTransferBatch(gp, p, pos, tb, entry);
    return 0;
  }
  int decodeNotification(int, int, int, dom::Element*) override {
    calls.push_back("notification");
    return 0;
  }
  int decodeReturnBatch(int, int, int, dom::Element*, tinyxml2::XMLElement*) override {
    calls.push_back("returnBatch");
    return 0;
  }
  int decodeAcknowledgement(int, int, int, dom::Element*) override {
    calls.push_back("acknowledgement");
    return 0;
  }
  // The split files are counted, not decoded (decodeCEDSplitFile below).
  std::span<const EventKind> eventKinds() const override { return {}; }
  std::span<const SplitCounter> splitCounters() const override { return tapSplitCounters(); }
  std::span<const SummaryKind> summaryKinds() const override { return tapSummaryKinds(); }
  bool decodesSplitVersion(const std::string& fromVersion) const override {
    return fromVersion == "312";
  }
  void decodeCallEvent(std::size_t, int, int, int, dom::Element*) override {}
  int decodeCEDSplitFile(int, int, int, tinyxml2::XMLElement* splitEntry, dom::Element* splitRoot,
                         int splitNumber, SplitTotals& totals) override {
    int events = 0;
    for (auto* e = splitRoot->FirstChildElement(); e; e = e->NextSiblingElement()) {
      ++events;
      // Each event overwrites the number, so the last one stays: events 1001 and 1002 leave 1002.
      // An event without ced sets 0.
      rs_.gCEDID = e->IntAttribute("ced", 0);
      // Added to and never reset here, so the total runs on across split files; other kinds count
      // only in events.
      if (std::string(e->Name()) == "mobileOriginatedCall") ++totals.moc;
    }
    splitEntry->SetAttribute("cedCount", events);
    splits.emplace_back(splitNumber, events);
    calls.push_back("split" + std::to_string(splitNumber));
    return 0;
  }

  void validateLocalTimeStamp(int gp, int p, int pos, dom::Element* leaf,
                              const std::string& text) override {
    // For example "localTimeStamp 0,1,2 name=text"; tests compare these strings literally, so the
    // format is part of the interface.
    calls.push_back("localTimeStamp " + std::to_string(gp) + "," + std::to_string(p) + "," +
                    std::to_string(pos) + " " + leaf->Name() + "=" + text);
  }
  void validateUtcTimeOffset(int, int, int, dom::Element*, const std::string& text) override {
    calls.push_back("utcTimeOffset " + text);
  }
  void validateEarliestCallTimeStamp(int, int, int, dom::Element* group,
                                     const std::string& stamp) override {
    calls.push_back(std::string("earliest ") + group->Name() + " " + stamp);
  }
  void validateLatestCallTimeStamp(int, int, int, dom::Element* group,
                                   const std::string& stamp) override {
    calls.push_back(std::string("latest ") + group->Name() + " " + stamp);
  }
};

}  // namespace qv::codec::fakes
