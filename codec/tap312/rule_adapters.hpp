#pragma once
// Adapters that let a table name a value rule of one value directly.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

template <void (*Rule)(const RuleContext&, int)>
void numberRule(Tap312Decoder& d, const Here& h, const Leaf& leaf) {
  Rule(d.at(h, leaf.element), leaf.number);
}

template <void (*Rule)(const RuleContext&, const std::string&)>
void textRule(Tap312Decoder& d, const Here& h, const Leaf& leaf) {
  Rule(d.at(h, leaf.element), leaf.text);
}

inline constexpr GroupDecoder kOperatorSpecInfoList = &Tap312Decoder::decodeOperatorSpecInfoListAt;

}  // namespace qv::codec
