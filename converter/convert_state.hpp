#pragma once
// The working values of one converter run, shared by the drivers and the
// element converters of every family.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::conv {

class TargetComponents;

// Per-kind call-event counters of one split file. Every family uses the same
// slots: 1 mobileOriginatedCall, 2 mobileTerminatedCall, 3 supplServiceEvent,
// 4 valueAddedService, 5 serviceCentreUsage, 6 gprsCall, 7 contentTransaction,
// 8 locationService, 9 mobileSession, 10 messagingEvent. The driver only adds
// them up.
inline constexpr int kEventCounters = 10;

// Elements of the source that the target cannot hold, by where they stood
// (the name of the element that held them) and their own name, with their
// counts.
using ElementsLeftOut = std::map<std::pair<std::string, std::string>, long>;

struct ConvertState {
  // The target release number written into converted headers ("1" ... "12").
  std::string gReleaseVersionNo;
  // Number of the last call event converted for the current file-list entry:
  // -1 until the first entry's split files start, then 1, 2, 3 ... across all
  // the entry's split files.
  long gCEDCount = -1;
  // The counters of the split file being converted.
  std::array<int, kEventCounters> counters{};
  // The call events read from the run's split files, and those left out by
  // kind because the family has no counterpart for them in the target.
  long sourceEvents = 0;
  std::map<std::string, long> leftOutEvents;
  // Elements of the converted document part that carry the entry's number of
  // call events. The document part is converted before the split files, so
  // the number is written into them once the split files are done.
  std::vector<codec::dom::Element*> eventCountElements;
  // The source file's sequence number, for conversions that write it into
  // another kind of file.
  std::string gFileSeqNo;
  // A return file's totals: the returns written, and the charges of the call
  // events returned as severe.
  long gReturnDetailCount = 0;
  long long gTotalSevereValue = 0;
  // The source's release number ("12" -> 12), read from its header (of a TAP
  // source without one, the release of its version code): where older
  // releases nest a value one level deeper, or hold it in another type,
  // lookups ask it.
  int gTapReleaseVersionNo = 0;
  // Source elements that later steps of the same run look values up in (a
  // file's UTC offset list, its recording entities), by name.
  std::map<std::string, const codec::dom::Element*> heldElements;
  // Values that the target's form cannot hold as the source gave them, by
  // what was done ("call references ... left out"), with their counts; the
  // run prints them once the entry is converted.
  std::map<std::string, long> valuesLeftOut;
  // The elements left out, by kind: those the family has no row for (when
  // `tellsUnconverted`, as between TAP releases), and those that the
  // target's module has no place for where the family put them.
  ElementsLeftOut elementsLeftOut;
  bool tellsUnconverted = false;
  // What the target's module holds, when the build has its tables.
  const TargetComponents* target = nullptr;
};

}  // namespace qv::conv
