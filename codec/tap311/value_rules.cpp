#include "codec/tap311/value_rules.hpp"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "codec/core/declares.hpp"
#include "codec/core/leaf_values.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec::tap311 {

namespace {

bool baseIsAnyOf(const RuleContext& c, std::initializer_list<const char*> names) {
  if (c.base == nullptr) return false;
  for (const char* n : names)
    if (std::strcmp(c.base->Name(), n) == 0) return true;
  return false;
}

long long stampValue(const std::string& stamp) { return std::strtoll(stamp.c_str(), nullptr, 10); }

}  // namespace

void validateSpecificationVersionNumber(const RuleContext& c, const std::string& text) {
  setFlag(c, "fe10", text.size() != 1);
  setFlag(c, "fe20", leadingInteger(text) != 3);
}

void validateReleaseVersionNumber(const RuleContext& c, const std::string& text) {
  setFlag(c, "fe10", text.size() != 2);
  setFlag(c, "fe20", leadingInteger(text) != 11);
}

void validateRapFileSequenceNumber(const RuleContext& c, const std::string& text) {
  const long long number = leadingInteger(text);
  setFlag(c, "fe21", number < 1 || number > 99999);
}

// "T" (a test file) leaves the element's flags as they are: a flag of an
// earlier validation stays until the indicator is judged again.
void validateFileTypeIndicator(const RuleContext& c, const std::string& text) {
  if (text == "T") return;
  setFlag(c, "fe20", text.size() != 1);
}

// Unlike 3.12, the start is judged against the charging time stamp only when
// it could be judged against the charge detail time stamp.
void validateCallEventStartTimestamp(const RuleContext& c, const std::string& start,
                                     const std::string& chargeDetail, const std::string& charging) {
  if (c.element == nullptr ||
      !baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall", "gprsCall"}))
    return;
  const bool circuit = baseIsAnyOf(c, {"mobileTerminatedCall", "mobileOriginatedCall"});
  if (start.size() != 14 || chargeDetail.size() != 14) {
    if (circuit) clearFlag(c, "se101");
    return;
  }
  setFlag(c, "se100", stampValue(start) > stampValue(chargeDetail));
  if (!circuit) return;
  setFlag(c, "se101", charging != kNoTimeStamp && stampValue(start) > stampValue(charging));
}

}  // namespace qv::codec::tap311
