/*
 * Prunes a converted element tree against the types of the target module. The overload with a path
 * finds the type to start from; the recursive one then goes down child by child and deletes those
 * the type has no component for. On the way back up it deletes children left without a value their
 * type needs, and corrects the count of a list that lost members.
 */
#include "converter/kept_elements.hpp"

#include <cstring>

#include "codec/core/xml_dom.hpp"
#include "converter/rule_walker.hpp"

namespace qv::conv {
namespace {

using Type = TargetComponents::Type;

bool isPlaceholder(const XMLElement& element, const XMLElement& parent,
                   const std::vector<Placeholder>& placeholders) {
  for (const Placeholder& p : placeholders)
    if (std::strcmp(element.Value(), p.name) == 0 && std::strcmp(parent.Value(), p.parent) == 0)
      return true;
  return false;
}

// A value its type cannot take empty: written, it would be refused.
bool emptyWhereAValueIsNeeded(const XMLElement& element, const Type& type) {
  if (type.kind == Type::Choice) return !element.FirstChildElement();
  if (type.kind == Type::Integer) return !elementText(element) && !element.FirstChildElement();
  return false;
}

int countChildElements(const XMLElement& element) {
  int count = 0;
  for (const XMLElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement())
    ++count;
  return count;
}

}  // namespace

bool holdsValue(const XMLElement& element) {
  return elementText(element) || element.FirstChildElement();
}

void keepWhatTheTargetHolds(XMLElement& element, const Type& type, ElementsLeftOut& leftOut,
                            const std::vector<Placeholder>& placeholders) {
  if (!type.holdsElements()) return;
  bool removed = false;
  XMLElement* next = nullptr;
  for (XMLElement* child = element.FirstChildElement(); child; child = next) {
    // Fetched first because DeleteChild frees the child, and its sibling link with it.
    next = child->NextSiblingElement();
    // Placeholders skip the type lookup, and what is below them is left as it is.
    if (!placeholders.empty() && isPlaceholder(*child, element, placeholders)) continue;
    const Type* childType = type.element(child->Value());
    if (!childType) {
      // An element without text or children goes uncounted, since no value is lost with it.
      if (holdsValue(*child)) ++leftOut[{element.Value(), child->Value()}];
      element.DeleteChild(child);
      removed = true;
      continue;
    }
    keepWhatTheTargetHolds(*child, *childType, leftOut, placeholders);
    // Tested after the recursion, because that may have emptied the child: a choice whose one
    // alternative was just deleted is deleted here too.
    if (emptyWhereAValueIsNeeded(*child, *childType)) {
      element.DeleteChild(child);
      removed = true;
    }
  }
  if (removed && type.kind == Type::List && element.Attribute("count"))
    element.SetAttribute("count", countChildElements(element));
}

void keepWhatTheTargetHolds(XMLElement& element, std::string_view root,
                            const std::vector<std::string_view>& path, ConvertState& state,
                            const std::vector<Placeholder>& placeholders) {
  const Type* type = state.target ? state.target->at(root, path) : nullptr;
  if (type) keepWhatTheTargetHolds(element, *type, state.elementsLeftOut, placeholders);
}

}  // namespace qv::conv
