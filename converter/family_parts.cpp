#include "converter/family_parts.hpp"

#include <cstring>

#include "codec/core/xml_dom.hpp"
#include "converter/convert_state.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {

bool named(const XMLElement& element, const char* name) {
  return std::strcmp(element.Value(), name) == 0;
}

std::string textOf(const XMLElement& element) {
  const char* text = elementText(element);
  return text ? text : "";
}

std::string typeBefore(const XMLElement& identifier, const char* typeName) {
  for (const XMLElement* sibling = identifier.PreviousSiblingElement(); sibling;
       sibling = sibling->PreviousSiblingElement())
    if (named(*sibling, typeName) && elementText(*sibling)) return textOf(*sibling);
  return {};
}

Table firstMemberOf(const char* name, const Table& member) {
  return {name, {}, {}, ListMember{"member", kNoMarks, &member}};
}

void addActionCodeWhenNone(HookCall& call) {
  if (!call.target.FirstChildElement("supplServiceActionCode"))
    appendText(call.target, "supplServiceActionCode", "5", kM, call.state);
}

// The refund goes with the total (the older list holds one); a refund the
// source does not have stays absent, since written empty it would be encoded
// as a refund of 0, which the older forms refuse.
void appendTotalChargeValue(HookCall& call) {
  XMLElement* list =
      appendElement(call.target, "totalChargeValueList", {.cond = "M", .repeat = true}, call.state);
  list->SetAttribute("count", 1);
  XMLElement* value = appendElement(*list, "TotalChargeValue", kM, call.state);
  appendText(*value, "chargeType", "00", kM, call.state);
  appendText(*value, "totalCharge", call.held.text("totalCharge"), kM, call.state);
  const std::string refund = call.held.text("totalChargeRefund");
  if (!refund.empty()) appendText(*value, "totalChargeRefund", refund, kC, call.state);
}

}  // namespace qv::conv
