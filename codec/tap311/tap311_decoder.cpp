#include "codec/tap311/tap311_decoder.hpp"

namespace qv::codec {
namespace {

// The kinds of call event of release 3.11, in the order the split decoder
// tests an event's name; an empty event is counted but its row gets no call type.
constexpr TapEventKind kEventKinds[] = {
    {{"mobileOriginatedCall", "MOC", &SplitTotals::moc, false},
     &Tap312Decoder::decodeMobileOriginatedCall, true},
    {{"mobileTerminatedCall", "MTC", &SplitTotals::mtc, false},
     &Tap312Decoder::decodeMobileTerminatedCall, true},
    {{"supplServiceEvent", "SSE", &SplitTotals::sse, false},
     &Tap312Decoder::decodeSupplServiceEvent, false},
    {{"serviceCentreUsage", "SCU", &SplitTotals::scu, false},
     &Tap312Decoder::decodeServiceCentreUsage, false},
    {{"gprsCall", "GPRS", &SplitTotals::gprs, false}, &Tap312Decoder::decodeGprsCall, true},
    {{"contentTransaction", "CONT", &SplitTotals::cont, false},
     &Tap312Decoder::decodeContentTransaction, false},
    {{"locationService", "LOCS", &SplitTotals::locs, false},
     &Tap312Decoder::decodeLocationService, false},
};

// The split files of these versions have their call events decoded.
constexpr const char* kSplitVersions[] = {"311", "312"};

constexpr TapSplitRelease kSplitRelease{kEventKinds, kSplitVersions};

}  // namespace

Tap311Decoder::Tap311Decoder(RunState& rs) : Tap312Decoder(rs, kSplitRelease) {}

}  // namespace qv::codec
