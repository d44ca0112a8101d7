#pragma once
// What the decode run needs of a release's decoders.
//
// The decoders work on XML only and are compiled once; each release derives
// its decoder class from the 3.12 one (or, for NRTRDE, from this interface)
// and overrides what differs. The decode run (the codec core) hands each
// document to the release's root pass for its file kind; the release's
// call-event list decoders call back into the core's decodeCallEventDetailList,
// which runs decodeCEDSplitFile once per split file.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

// The decode list's entries (and their split entries) are elements of the
// list's own document, read and written with tinyxml2.
namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec {

struct RunState;

// The running totals a split decoder adds its split file's counts to.
struct SplitTotals {
  long severe = 0, fatal = 0, warning = 0;
  long moc = 0, mtc = 0, sse = 0, vas = 0, scu = 0, gprs = 0, cont = 0, locs = 0, msess = 0,
       msg = 0;
};

// A kind of call event of a release's split files, in the order the split
// decoder tests an event's name.
struct EventKind {
  const char* element;   // "mobileOriginatedCall"
  const char* callType;  // "MOC": the page row's and the summary child's callType
  long SplitTotals::*total;
  // Whether the page row gets its callType also when the event has no child
  // element (and is therefore not decoded).
  bool callTypeWhenEmpty;
};

// A count a split file and its entry carry between "cedCount" and the error
// counts, in the order written; a kind the release does not have counts 0.
struct SplitCounter {
  const char* attribute;  // "mocCount"
  long SplitTotals::*total;
};

// A summary child of the call-event list element, with its "callType" and,
// after each split file, "totalCount".
struct SummaryKind {
  const char* element;
  const char* callType;
  const char* versions;  // FROMVERSION codes that list it (" 310 311 "); nullptr: always
  long SplitTotals::*total;
};

class ReleaseDecoder {
 public:
  explicit ReleaseDecoder(RunState& rs) : rs_(rs) {}
  virtual ~ReleaseDecoder() = default;

  // ---- root passes, by file kind ---------------------------------------------
  // Position triple: grandparent, parent and element positions (-1 above the root).
  // TAP and RAP: the core walks the root's children and calls these.
  virtual int decodeTransferBatch(int gp, int p, int pos, dom::Element* transferBatch,
                                  tinyxml2::XMLElement* entry) = 0;
  virtual int decodeNotification(int gp, int p, int pos, dom::Element* notification) = 0;
  virtual int decodeReturnBatch(int gp, int p, int pos, dom::Element* returnBatch,
                                tinyxml2::XMLElement* entry) = 0;
  virtual int decodeAcknowledgement(int gp, int p, int pos, dom::Element* ack) = 0;
  // NRTRDE: a release that decodes NRTRDE files says so; the core then hands
  // it every document, whatever the file kind, in one pass over the root
  // ("Nrtrde") inside the core's error packets (METAVAL, error list and counts).
  virtual bool decodesNrtrdeRoot() const { return false; }
  virtual int decodeNRTRDE(int gp, int p, int pos, dom::Element* root,
                           tinyxml2::XMLElement* entry) {
    (void)gp, (void)p, (void)pos, (void)root, (void)entry;
    return 0;
  }

  // ---- call events of the split files ------------------------------------------
  // The release's kinds of call event and the counts its split files carry.
  virtual std::span<const EventKind> eventKinds() const = 0;
  virtual std::span<const SplitCounter> splitCounters() const = 0;
  // The summary children of the call-event list element.
  virtual std::span<const SummaryKind> summaryKinds() const = 0;
  // Whether the split files of this FROMVERSION have their call events decoded
  // by this release; the split files of other versions are loaded, numbered
  // and saved undecoded. Each release answers for itself.
  virtual bool decodesSplitVersion(const std::string& fromVersion) const = 0;

  // The split decoder (decodeCEDSplitFile_312 and its kin): decodes the events
  // of one loaded split file; the caller saves the file afterwards. The core's
  // walk (decodeSplitFileEvents) by the release's kinds and counters.
  virtual int decodeCEDSplitFile(int gp, int p, int pos, tinyxml2::XMLElement* splitEntry,
                                 dom::Element* splitRoot, int splitNumber, SplitTotals& totals);
  // Before each event of a split file, whatever its name: per-event values start anew.
  virtual void startCallEvent() {}
  // One event of kind `kind` (an index into eventKinds()) that has a child element.
  virtual void decodeCallEvent(std::size_t kind, int p, int pos, int index,
                               dom::Element* event) = 0;

  // ---- rules the core's shared decoders run --------------------------------------
  // The release's value rules that the shared time-stamp group decoders run
  // (decodeDateTime, decodeDateTimeLong, the audit time-stamp helpers). The
  // error context comes from the run state (gBaseElement, gCEDID ...). A
  // release overrides them; the defaults check nothing.
  virtual void validateLocalTimeStamp(int gp, int p, int pos, dom::Element* leaf,
                                      const std::string& text) {
    (void)gp, (void)p, (void)pos, (void)leaf, (void)text;
  }
  virtual void validateUtcTimeOffset(int gp, int p, int pos, dom::Element* leaf,
                                     const std::string& text) {
    (void)gp, (void)p, (void)pos, (void)leaf, (void)text;
  }
  virtual void validateEarliestCallTimeStamp(int gp, int p, int pos, dom::Element* group,
                                             const std::string& recalculated) {
    (void)gp, (void)p, (void)pos, (void)group, (void)recalculated;
  }
  virtual void validateLatestCallTimeStamp(int gp, int p, int pos, dom::Element* group,
                                           const std::string& recalculated) {
    (void)gp, (void)p, (void)pos, (void)group, (void)recalculated;
  }

  RunState& state() { return rs_; }

 protected:
  RunState& rs_;
};

// The release decoder of the tool being built; each tool links one definition.
// A tool whose release has no decoders yet answers nullptr (the decode run
// then ends with exit code 71).
std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs);

}  // namespace qv::codec
