/*
 * Describes in constant tables how the items of a MOC, MTC and GPRS event, of a service code and
 * of the file header are named, read and checked. NrtrdeDecoder picks an event table by index,
 * looks up each child element by name, converts it as the entry's read and cond say, and while
 * validating calls the entry's rule on the value. Once the children are done, it goes through the
 * table again and flags the presence codes that no child has met. Entries shared by several kinds
 * are defined once; those that take a presence code as argument do so because each kind reports a
 * missing item under its own code.
 */
#include "codec/nrtrde21/event_items.hpp"

namespace qv::codec::nrtrde21 {

namespace {

// The rules take the value in the form they check.
template <void (*Rule)(const RuleContext&, const std::string&)>
void onText(const RuleContext& c, const ItemValue& v) {
  Rule(c, v.text);
}
// The number comes from readItem, which takes the leading integer of the text, but gives -1 for an
// EventInteger item without text. A numeric rule therefore has to expect -1 for an empty element.
template <void (*Rule)(const RuleContext&, long long)>
void onNumber(const RuleContext& c, const ItemValue& v) {
  Rule(c, v.number);
}

// The checks of the items, with the codes they raise.
constexpr ItemCheck kImsiCheck{onText<validateImsi>, "se116"};
// Where one rule has several codes, they share the string, parted by a blank. The event walk calls
// the rule only and does not read this string.
constexpr ItemCheck kStartCheck{onText<validateCallEventStartTimeStamp>, "se104 se202"};
constexpr ItemCheck kOffsetCheck{onText<validateUtcTimeOffset>, "se127 se219"};
constexpr ItemCheck kDurationCheck{onNumber<validateCallEventDuration>, "se201"};
constexpr ItemCheck kCauseCheck{onNumber<validateCauseForTerm>, "se204"};
constexpr ItemCheck kSupplCheck{onText<validateSupplServiceCode>, "se217"};
constexpr ItemCheck kDialledCheck{onText<validateDialledDigits>, "se209"};
constexpr ItemCheck kConnectedCheck{onText<validateConnectedNumber>, "se206"};
constexpr ItemCheck kCallingCheck{onText<validateCallingNumber>, "waxx"};
constexpr ItemCheck kVolumeInCheck{onNumber<validateDataVolumeIncoming>, "se207"};
constexpr ItemCheck kVolumeOutCheck{onNumber<validateDataVolumeOutgoing>, "se208"};
constexpr ItemCheck kSgsnCheck{onText<validateSgsnAddress>, "se122"};
constexpr ItemCheck kGgsnCheck{onText<validateGgsnAddress>, "se114"};
constexpr ItemCheck kChargingIdCheck{onNumber<validateChargingId>, "se205"};
constexpr ItemCheck kTeleCheck{onText<validateTeleServiceCode>, "fe218"};
constexpr ItemCheck kBearerCheck{onText<validateBearerServiceCode>, "fe200"};

// The items every kind starts with.
constexpr EventItem kImsi(const char* presence) {
  return {"imsi", Read::Bcd, Cond::M, kImsiCheck, presence};
}
// Cond::Empty still goes through decodeBCDToDecValue, with an empty condition text; only
// Cond::None takes the plain getter.
constexpr EventItem kImei{"imei", Read::Bcd, Cond::Empty};
constexpr EventItem kStart(const char* presence) {
  return {"callEventStartTimeStamp", Read::Text, Cond::M, kStartCheck, presence};
}
// Carries no presence code, so an event without the offset raises no finding from the presence
// pass; the rule runs only when the element is there.
constexpr EventItem kOffset{"utcTimeOffset", Read::Text, Cond::M, kOffsetCheck};
constexpr EventItem kDuration(const char* presence) {
  return {"callEventDuration", Read::EventInteger, Cond::M, kDurationCheck, presence};
}
constexpr EventItem kCause(const char* presence) {
  return {"causeForTermination", Read::EventInteger, Cond::M, kCauseCheck, presence};
}
// The event walk hands this item to decodeServiceCode before it reaches readItem or a rule, so the
// check stays empty. Its presence code is noted before that and still counts as met.
constexpr EventItem kServiceCode(const char* presence) {
  return {"serviceCode", Read::ServiceCode, Cond::M, {}, presence, false};
}
// Has no rule: the text is converted and put in the row, and only a missing element is flagged.
constexpr EventItem kRecEntityId(const char* presence) {
  return {"recEntityId", Read::Text, Cond::M, {}, presence};
}
// Unchanged items keep the document's text and get no cond attribute.
constexpr EventItem kCallReference{"callReference", Read::Unchanged};
constexpr EventItem kChargeAmount{"chargeAmount", Read::Unchanged};

// The items after the module's extension mark: converted so that an encode
// gives them back, but no event of this release reads or checks them.
constexpr EventItem kServingNetwork{"servingNetwork", Read::Text, Cond::None, {}, nullptr, false};
// The null presence code means that a missing item is not flagged, and the final false keeps the
// value out of the dataset row.
constexpr EventItem kMsisdn{"msisdn", Read::Bcd, Cond::None, {}, nullptr, false};
constexpr EventItem kLocationArea{"locationArea", Read::Unchanged, Cond::None, {}, nullptr, false};
constexpr EventItem kCellId{"cellId", Read::Unchanged, Cond::None, {}, nullptr, false};

// Children are found by name, so the order here matters only to the presence pass, which checks a
// shared code at its first entry. With only a connectedNumber in the event, "se333" is met: the
// pass clears the flag at dialledDigits and skips connectedNumber.
const EventItem kMocItems[] = {
    kImsi("se312"),
    kImei,
    kStart("se313"),
    kOffset,
    kDuration("se314"),
    kCause("se315"),
    kServiceCode("se316"),
    {"supplementaryServiceCode", Read::Text, Cond::Empty, kSupplCheck},
    // Either number satisfies the one presence code.
    {"dialledDigits", Read::Text, Cond::Empty, kDialledCheck, "se333"},
    {"connectedNumber", Read::Text, Cond::Empty, kConnectedCheck, "se333"},
    {"thirdPartyNumber", Read::Text, Cond::Empty},
    kRecEntityId("se317"),
    kCallReference,
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

// A missing callingNumber is not flagged, as it has a rule but no presence code. A child that is
// not listed, such as dialledDigits, is passed over but still counts in the position given to the
// rules.
const EventItem kMtcItems[] = {
    kImsi("se319"),
    kImei,
    kStart("se320"),
    kOffset,
    kDuration("se321"),
    kCause("se322"),
    kServiceCode("se323"),
    {"callingNumber", Read::Text, Cond::Empty, kCallingCheck},
    kRecEntityId("se324"),
    kCallReference,
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

// These events have no service code, recording entity or call reference entry; elements of those
// names are skipped. Both volumes are read as integers, so an empty one reaches its rule as -1,
// while an absent one is caught by its presence code alone.
const EventItem kGprsItems[] = {
    kImsi("se302"),
    kImei,
    kStart("se303"),
    kOffset,
    kDuration("se304"),
    kCause("se305"),
    {"accessPointNameNI", Read::Text, Cond::M, {}, "se306"},
    {"accessPointNameOI", Read::Text, Cond::Empty},
    {"dataVolumeIncoming", Read::EventInteger, Cond::M, kVolumeInCheck, "se307"},
    {"dataVolumeOutgoing", Read::EventInteger, Cond::M, kVolumeOutCheck, "se308"},
    {"sgsnAddress", Read::Text, Cond::M, kSgsnCheck, "se309"},
    {"ggsnAddress", Read::Text, Cond::M, kGgsnCheck, "se310"},
    {"chargingId", Read::EventInteger, Cond::M, kChargingIdCheck, "se311"},
    kChargeAmount,
    kServingNetwork,
    kMsisdn,
    kLocationArea,
    kCellId,
};

// The order is fixed: decodeMoc, decodeMtc and decodeGprs use the indexes 0, 1 and 2, and
// eventKinds lists its kinds in the same order. Moving a row would read events through another
// kind's items.
const EventTable kTables[] = {
    {"moc", kMocItems},
    {"mtc", kMtcItems},
    {"gprs", kGprsItems},
};

// Each entry needs a rule, because decodeServiceCode calls it without testing for null, unlike
// decodeEvent. Neither has a presence code: either one will do, and kEmptyServiceCode is flagged
// when both are absent.
const EventItem kServiceCodeItems[] = {
    {"teleServiceCode", Read::Text, Cond::M, kTeleCheck},
    {"bearerServiceCode", Read::Text, Cond::M, kBearerCheck},
};

// Unlike the event items, these rows hold only names and codes, no rules. The second field is null
// for utcTimeOffset, so code using it must allow for that.
const HeaderItem kHeaderItems[] = {
    {"specificationVersionNumber", "fe326", "fe216"},
    {"releaseVersionNumber", "fe332", "fe213"},
    {"sender", "fe327", "fe121 fe404"},
    {"recipient", "fe328", "fe117 fe402"},
    {"sequenceNumber", "fe329", "fe120 fe403 fe214"},
    {"fileAvailableTimeStamp", "wa330", "wa113 wa210"},
    {"utcTimeOffset", nullptr, "wa128 wa220"},
    {"callEventsCount", "wa331", "wa400 wa203"},
};

}  // namespace

// The spans view arrays of static storage, so callers may keep them for the whole run.
std::span<const HeaderItem> headerItems() { return kHeaderItems; }

std::span<const EventTable> eventTables() { return kTables; }

std::span<const EventItem> serviceCodeItems() { return kServiceCodeItems; }

}  // namespace qv::codec::nrtrde21
