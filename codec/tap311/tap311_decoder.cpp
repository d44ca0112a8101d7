#include "codec/tap311/tap311_decoder.hpp"

#include <cstdio>

#include "codec/core/declares.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap311/value_rules.hpp"
#include "codec/tap312/group_specs.hpp"
#include "codec/tap312/more_group_specs.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// The split files of these versions have their call events decoded.
constexpr const char* kSplitVersions[] = {"311", "312"};

// The kinds of call event of release 3.12 but the session and the messaging
// event, in the same order. An empty event keeps its call type on its page
// row, as in 3.12: the grid and its kind filter show it as what it is.
const TapSplitRelease& splitRelease() {
  static const std::vector<TapEventKind> kKinds =
      withoutEventKinds(tap312::splitRelease().kinds, {"mobileSession", "messagingEvent"});
  static const TapSplitRelease kRelease{kKinds, kSplitVersions};
  return kRelease;
}

}  // namespace

Tap311Decoder::Tap311Decoder(RunState& rs) : Tap312Decoder(rs, splitRelease()) {
  tap311::deriveTables(tables_);
}

// The buffers are filled by the event's own time stamps. An event without
// one must not be judged against (and flagged for) the previous event's: an
// empty start is no time stamp of 14 digits, so the rules that compare with
// the start leave such an event alone, and the other two are "not set".
void Tap311Decoder::startCallEvent() {
  Tap312Decoder::startCallEvent();
  rs_.gCallEventStartTimestamp.clear();
  rs_.gChargeDetailTimestamp = kNoTimeStamp;
  rs_.gChargingDetailTimestamp = kNoTimeStamp;
}

void Tap311Decoder::validateCallEventStartTimestamp(const Here& event) {
  tap311::validateCallEventStartTimestamp(at(event, gCallEventStartNode),
                                          rs_.gCallEventStartTimestamp, rs_.gChargeDetailTimestamp,
                                          rs_.gChargingDetailTimestamp);
}

// The missing service key is the table's wa33 (release_tables.cpp).
int Tap311Decoder::decodeCamelServiceUsed(int gp, int p, int pos, Element* e) {
  decodeGroup(gp, p, pos, e, specs::kCamelServiceUsed);
  return 0;
}

int Tap311Decoder::decodeAuditControlInfo(int gp, int p, int pos, Element* e) {
  if (rs_.gDocType == TAP_FILE && e->FirstChildElement("totalCharge") != nullptr)
    std::printf("vTotalCharge = %ld\n", audit.getTotalCharge("00", "gTotalCharges"));
  return Tap312Decoder::decodeAuditControlInfo(gp, p, pos, e);
}

}  // namespace qv::codec
