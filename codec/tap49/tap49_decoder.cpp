#include "codec/tap49/tap49_decoder.hpp"

#include <string_view>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap49/value_rules.hpp"
#include "codec/tap_early/value_rules.hpp"

namespace qv::codec {

using dom::Element;

namespace {

// The split files of both releases have their call events decoded, and so
// have those of a RAP return file ("49"): the events of its severe returns are
// decoded once, as a transfer batch's are, and their charges are counted once
// into the return batch's total.
constexpr const char* kSplitVersions[] = {"304", "309", "49"};

}  // namespace

// The kinds of call event of release 3.10 but the location service.
const TapSplitRelease& tap49::splitRelease() {
  static const std::vector<TapEventKind> kKinds =
      withoutEventKinds(tap310::splitRelease().kinds, {"locationService"});
  static const TapSplitRelease kRelease{kKinds, kSplitVersions};
  return kRelease;
}

Tap49Decoder::Tap49Decoder(RunState& rs) : Tap49Decoder(rs, tap49::splitRelease()) {}

Tap49Decoder::Tap49Decoder(RunState& rs, const TapSplitRelease& release)
    : Tap310Decoder(rs, release) {
  tap49::deriveHeaderTables(*this, tables_);
  tap49::deriveChargeTables(*this, tables_);
  tap49::deriveCircuitEventTables(*this, tables_);
  tap49::deriveGprsTables(*this, tables_);
  tap49::deriveContentTables(*this, tables_);
  tap49::deriveRapTables(*this, tables_);
}

int Tap49Decoder::decodeOperatorSpecInfoList(Element* list) {
  if (list->FirstChild() == nullptr) return 0;
  if (rs_.gCEDID >= 0) list->SetAttribute("ced", std::to_string(rs_.gCEDID).c_str());
  int count = 0;
  for (Element* m = list->FirstChildElement(); m; m = m->NextSiblingElement()) {
    ++count;
    if (std::string_view(m->Name()) == "OperatorSpecInformation") GetXMLAsciiValue(rs_, m);
  }
  list->SetAttribute("count", count);
  return 0;
}

int Tap49Decoder::decodeTotalAdvisedChargeValueList(int gp, int p, int pos, Element* e) {
  decodeList(gp, p, pos, e, &Tap312Decoder::decodeTotalAdvisedChargeValue, true, false);
  return 0;
}

void Tap49Decoder::validateUtcTimeOffset(int gp, int p, int pos, Element* leaf,
                                         const std::string& text) {
  tap_early::validateUtcTimeOffset(at(Here{gp, p, pos}, leaf), text);
}

void Tap49Decoder::validateLocalTimeStamp(int gp, int p, int pos, Element* leaf,
                                          const std::string& text) {
  tap49::validateLocalTimeStamp(at(Here{gp, p, pos}, leaf), text);
}

}  // namespace qv::codec
