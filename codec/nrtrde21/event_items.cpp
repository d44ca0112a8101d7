#include "codec/nrtrde21/event_items.hpp"

namespace qv::codec::nrtrde21 {

namespace {

// The rules take the value in the form they check.
template <void (*Rule)(const RuleContext&, const std::string&)>
void onText(const RuleContext& c, const ItemValue& v) {
  Rule(c, v.text);
}
template <void (*Rule)(const RuleContext&, int)>
void onNumber(const RuleContext& c, const ItemValue& v) {
  Rule(c, v.number);
}

// The items every kind starts with.
constexpr EventItem kImsi(const char* presence) {
  return {"imsi", Read::Bcd, Cond::M, onText<validateImsi>, presence};
}
constexpr EventItem kImei{"imei", Read::Bcd, Cond::Empty};
constexpr EventItem kStart(const char* presence) {
  return {"callEventStartTimeStamp", Read::Text, Cond::M,
          onText<validateCallEventStartTimeStamp>, presence};
}
constexpr EventItem kOffset{"utcTimeOffset", Read::Text, Cond::M, onText<validateUtcTimeOffset>};
constexpr EventItem kDuration(const char* presence) {
  return {"callEventDuration", Read::EventInteger, Cond::M, onNumber<validateCallEventDuration>,
          presence};
}
constexpr EventItem kCause(const char* presence) {
  return {"causeForTermination", Read::EventInteger, Cond::M, onNumber<validateCauseForTerm>,
          presence};
}
constexpr EventItem kServiceCode(const char* presence) {
  return {"serviceCode", Read::ServiceCode, Cond::M, nullptr, presence, false};
}
constexpr EventItem kRecEntityId(const char* presence) {
  return {"recEntityId", Read::Text, Cond::M, nullptr, presence};
}
constexpr EventItem kCallReference{"callReference", Read::Unchanged};
constexpr EventItem kChargeAmount{"chargeAmount", Read::Unchanged};

// The items after the module's extension mark: converted so that an encode
// gives them back, but no event of this release reads or checks them.
constexpr EventItem kServingNetwork{"servingNetwork", Read::Text, Cond::None, nullptr, nullptr, false};
constexpr EventItem kMsisdn{"msisdn", Read::Bcd, Cond::None, nullptr, nullptr, false};
constexpr EventItem kLocationArea{"locationArea", Read::Unchanged, Cond::None, nullptr, nullptr, false};
constexpr EventItem kCellId{"cellId", Read::Unchanged, Cond::None, nullptr, nullptr, false};

const EventItem kMocItems[] = {
    kImsi("se312"),
    kImei,
    kStart("se313"),
    kOffset,
    kDuration("se314"),
    kCause("se315"),
    kServiceCode("se316"),
    {"supplementaryServiceCode", Read::Text, Cond::Empty, onText<validateSupplServiceCode>},
    // Either number satisfies the one presence code.
    {"dialledDigits", Read::Text, Cond::Empty, onText<validateDialledDigits>, "se333"},
    {"connectedNumber", Read::Text, Cond::Empty, onText<validateConnectedNumber>, "se333"},
    {"thirdPartyNumber", Read::Text, Cond::Empty},
    kRecEntityId("se317"),
    kCallReference,
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

const EventItem kMtcItems[] = {
    kImsi("se319"),
    kImei,
    kStart("se320"),
    kOffset,
    kDuration("se321"),
    kCause("se322"),
    kServiceCode("se323"),
    {"callingNumber", Read::Text, Cond::Empty, onText<validateCallingNumber>},
    kRecEntityId("se324"),
    kCallReference,
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

const EventItem kGprsItems[] = {
    kImsi("se302"),
    kImei,
    kStart("se303"),
    kOffset,
    kDuration("se304"),
    kCause("se305"),
    {"accessPointNameNI", Read::Text, Cond::M, nullptr, "se306"},
    {"accessPointNameOI", Read::Text, Cond::Empty},
    {"dataVolumeIncoming", Read::EventInteger, Cond::M, onNumber<validateDataVolumeIncoming>, "se307"},
    {"dataVolumeOutgoing", Read::EventInteger, Cond::M, onNumber<validateDataVolumeOutgoing>, "se308"},
    {"sgsnAddress", Read::Text, Cond::M, onText<validateSgsnAddress>, "se309"},
    {"ggsnAddress", Read::Text, Cond::M, onText<validateGgsnAddress>, "se310"},
    {"chargingId", Read::EventInteger, Cond::M, onNumber<validateChargingId>, "se311"},
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

const EventTable kTables[] = {
    {"moc", kMocItems},
    {"mtc", kMtcItems},
    {"gprs", kGprsItems},
};

const EventItem kServiceCodeItems[] = {
    {"teleServiceCode", Read::Text, Cond::M, onText<validateTeleServiceCode>},
    {"bearerServiceCode", Read::Text, Cond::M, onText<validateBearerServiceCode>},
};

}  // namespace

std::span<const EventTable> eventTables() { return kTables; }

std::span<const EventItem> serviceCodeItems() { return kServiceCodeItems; }

}  // namespace qv::codec::nrtrde21
