/*
 * Judges local time stamps and call type level 1, setting or clearing flags through the rule
 * context. A time stamp takes its two codes from the name of its parent element, so the same bad
 * text can raise a warning, severe or fatal code depending on where it stands. Neither check keeps
 * state between calls.
 */
#include "codec/tap49/value_rules.hpp"

#include <string_view>

#include "codec/core/dates.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap49 {

namespace {

struct StampCodes {
  const char* form;
  const char* range;
};

// The codes of a local time stamp by its group, or none.
const StampCodes* stampCodesOf(std::string_view group) {
  // Static storage keeps the code sets and the rows that point at them alive after the return.
  static constexpr StampCodes kWarning{"wa10", "wa20"}, kSevere{"se10", "se20"},
      kFatal{"fe10", "fe20"};
  struct Row {
    std::string_view group;
    const StampCodes* codes;
  };
  static constexpr Row kRows[] = {
      {"fileCreationTimeStamp", &kWarning},     {"earliestCallTimeStamp", &kWarning},
      {"latestCallTimeStamp", &kWarning},       {"depositTimeStamp", &kWarning},
      {"completionTimeStamp", &kWarning},       {"pDPContextStartTimestamp", &kWarning},
      {"callEventStartTimeStamp", &kSevere},    {"chargingTimeStamp", &kSevere},
      {"chargeDetailTimeStamp", &kSevere},      {"orderPlacementTimeStamp", &kSevere},
      {"requestedDeliveryTimeStamp", &kSevere}, {"actualDeliveryTimeStamp", &kSevere},
      {"transferCutOffTimeStamp", &kFatal},     {"fileAvailableTimeStamp", &kFatal},
  };
  for (const Row& r : kRows)
    if (r.group == group) return r.codes;
  return nullptr;
}

}  // namespace

void validateLocalTimeStamp(const RuleContext& c, const std::string& t) {
  if (c.element == nullptr || t.empty()) return;
  const dom::Element* group = c.element->Parent() ? c.element->Parent()->ToElement() : nullptr;
  const StampCodes* codes = stampCodesOf(group ? group->Name() : "");
  if (codes == nullptr) return;
  // Both flags are set on each pass: 8 characters under fileCreationTimeStamp raise wa10 and clear
  // wa20.
  setFlag(c, codes->form, t.size() != 14);
  // A stamp of another length is judged by its form only.
  setFlag(c, codes->range, t.size() == 14 && validateDatetime(t) != 0);
}

void validateCallTypeLevel1(const RuleContext& c, long long v) {
  if (c.base == nullptr) return;
  const std::string_view base = c.base->Name();
  // Other calls keep their flags untouched; in these two, 0 or 3 raises se20.
  if (base != "mobileOriginatedCall" && base != "gprsCall") return;
  setFlag(c, "se20", v != 1 && v != 2);
}

}  // namespace qv::codec::tap49
