#pragma once
// Adapters that let a table name a value rule of one value directly.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

template <void (*Rule)(const RuleContext&, long long)>
void numberRule(Tap312Decoder& d, const Here& h, const Leaf& leaf) {
  Rule(d.at(h, leaf.element), leaf.number);
}

template <void (*Rule)(const RuleContext&, const std::string&)>
void textRule(Tap312Decoder& d, const Here& h, const Leaf& leaf) {
  Rule(d.at(h, leaf.element), leaf.text);
}

// Hooks that keep a call event's working value for the checks after the walk.
inline void keepCallEventStartNode(Tap312Decoder& d, dom::Element* e, const Here&, const Leaf*) {
  d.gCallEventStartNode = e;
}
inline void keepChargingNode(Tap312Decoder& d, dom::Element* e, const Here&, const Leaf*) {
  d.gChargingDetailNode = e;
}
inline void keepDuration(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  d.gTotalCallEventDuration = v->number;
}
inline void keepVolumeIncoming(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  d.gDataVolumeIncoming = v->number;
}
inline void keepVolumeOutgoing(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  d.gDataVolumeOutcoming = v->number;
}
inline void keepChargedItem(Tap312Decoder& d, dom::Element*, const Here&, const Leaf* v) {
  d.chargedItem = v->text;
}

inline constexpr GroupDecoder kOperatorSpecInfoList = &Tap312Decoder::decodeOperatorSpecInfoListAt;

}  // namespace qv::codec
