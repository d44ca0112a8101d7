#pragma once
// Hooks of the 3.10 tables that keep a call event's working values.
#include "codec/core/dates.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec::tap310 {

// A service's charging stamp: its group and its local time stamp, which the
// list's check compares with the call's end.
inline void keepChargingStamp(Tap312Decoder& d, dom::Element* e, const Here&, const Leaf*) {
  d.gChargingDetailNode = e;
  getLocalTimeStamp(e, d.state().gChargingDetailTimestamp);
}

}  // namespace qv::codec::tap310

namespace qv::codec::tap310 {

// The call's start: its group, and its local time stamp, which the service
// and charge-detail checks compare with.
inline void keepCallEventStart(Tap312Decoder& d, dom::Element* e, const Here&, const Leaf*) {
  d.gCallEventStartNode = e;
  getLocalTimeStamp(e, d.state().gCallEventStartTimestamp);
}

}  // namespace qv::codec::tap310
