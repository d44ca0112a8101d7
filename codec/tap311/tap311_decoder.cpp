#include "codec/tap311/tap311_decoder.hpp"

namespace qv::codec {
namespace {

// The split files of these versions have their call events decoded.
constexpr const char* kSplitVersions[] = {"311", "312"};

// The kinds of call event of release 3.12 but the session and the messaging
// event, in the same order; an empty event is counted, but its page row gets
// no call type.
const TapSplitRelease& splitRelease() {
  static const std::vector<TapEventKind> kKinds =
      withoutEventKinds(tap312::splitRelease().kinds, {"mobileSession", "messagingEvent"},
                        [](TapEventKind& k) { k.kind.callTypeWhenEmpty = false; });
  static const TapSplitRelease kRelease{kKinds, kSplitVersions};
  return kRelease;
}

}  // namespace

Tap311Decoder::Tap311Decoder(RunState& rs) : Tap312Decoder(rs, splitRelease()) {}

}  // namespace qv::codec
