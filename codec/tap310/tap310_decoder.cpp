#include "codec/tap310/tap310_decoder.hpp"

#include <algorithm>
#include <cstring>

#include "codec/core/declares.hpp"

namespace qv::codec {
namespace {

// The split files of this version have their call events decoded.
constexpr const char* kSplitVersions[] = {"310"};

}  // namespace

// The kinds of call event of release 3.12 but the session and the messaging
// event, with the value-added service event after the supplementary service
// event. An empty event keeps its call type on its page row, as in 3.12.
const TapSplitRelease& tap310::splitRelease() {
  static const std::vector<TapEventKind> kKinds = [] {
    std::vector<TapEventKind> kinds =
        withoutEventKinds(tap312::splitRelease().kinds, {"mobileSession", "messagingEvent"});
    const auto sse = std::find_if(kinds.begin(), kinds.end(), [](const TapEventKind& k) {
      return std::strcmp(k.kind.element, "supplServiceEvent") == 0;
    });
    kinds.insert(sse + 1, TapEventKind{{"valueAddedService", "VAS", &SplitTotals::vas, true},
                                       releaseDecoder(&Tap310Decoder::decodeValueAddedService),
                                       false});
    return kinds;
  }();
  static const TapSplitRelease kRelease{kKinds, kSplitVersions};
  return kRelease;
}

Tap310Decoder::Tap310Decoder(RunState& rs) : Tap310Decoder(rs, tap310::splitRelease()) {}

Tap310Decoder::Tap310Decoder(RunState& rs, const TapSplitRelease& release)
    : Tap312Decoder(rs, release) {
  tap310::deriveHeaderTables(tables_);
  tap310::deriveChargeTables(tables_);
  tap310::deriveCircuitEventTables(tables_);
  tap310::deriveGprsTables(tables_);
  tap310::deriveCamelTables(tables_);
  tap310::deriveAuditTables(tables_);
  tap310::deriveNetworkTables(tables_);
  tap310::deriveContentLocationTables(tables_);
  tap310::deriveRapTables(tables_);
}

// An event without a start, a charge detail or a charging stamp of its own is
// judged with none, never with the previous event's.
void Tap310Decoder::startCallEvent() {
  Tap312Decoder::startCallEvent();
  rs_.gCallEventStartTimestamp = kNoStartTimeStamp;
  rs_.gChargeDetailTimestamp = kNoTimeStamp;
  rs_.gChargingDetailTimestamp = kNoTimeStamp;
  gTotalCallEventDuration = 0;
  gCharge = 0;
}

}  // namespace qv::codec
