/*
 * Reads the text tables of a target's types into a graph of linked Type records and answers
 * lookups by name in it. ofTarget() turns a kind and release code into a set name, and ofSet()
 * parses that set's text on its first request and keeps the result. From there root() and at()
 * follow element names from type to type. The Type pointers handed out point into types_, which
 * the constructor fills once and which must not be resized afterwards.
 */
#include "converter/target_components.hpp"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace qv::conv {

const TargetComponents::Type* TargetComponents::Type::element(std::string_view name) const {
  auto hit = std::lower_bound(elements.begin(), elements.end(), name,
                              [](const auto& e, std::string_view n) { return e.first < n; });
  return hit != elements.end() && hit->first == name ? hit->second : nullptr;
}

// The text is the build's own: a line it cannot read is a fault of the build.
TargetComponents::TargetComponents(std::string_view text) {
  std::istringstream lines{std::string(text)};
  // Links are kept as type numbers until all lines are read, since a line may refer to a type that
  // a later line defines.
  std::vector<std::vector<std::pair<std::string, int>>> links;
  std::vector<std::pair<std::string, int>> roots;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string record;
    if (!(words >> record)) continue;
    if (record == "R") {
      std::string name;
      int id = -1;
      words >> name >> id;
      roots.emplace_back(name, id);
      continue;
    }
    size_t id = 0;
    char kind = 'U';
    words >> id >> kind;
    // Numbers may come in any order. One that is skipped and never defined stays an Unknown type
    // without elements.
    if (id >= types_.size()) {
      types_.resize(id + 1);
      links.resize(id + 1);
    }
    types_[id].kind = static_cast<Type::Kind>(kind);
    std::string name;
    for (int to; words >> name >> to;) links[id].emplace_back(name, to);
  }
  // Addresses are taken only from here on: an earlier resize() of types_ could have moved the
  // records and left the pointers dangling. A root line without a readable number does not pass
  // either, as its id is then negative or past the tables.
  auto typeAt = [this](int id) {
    if (id < 0 || static_cast<size_t>(id) >= types_.size())
      throw std::logic_error("the component tables name a type they do not hold");
    return &types_[static_cast<size_t>(id)];
  };
  for (size_t id = 0; id < types_.size(); ++id) {
    for (const auto& [name, to] : links[id]) types_[id].elements.emplace_back(name, typeAt(to));
    // element() searches by halves and would miss names if this order were lost.
    std::sort(types_[id].elements.begin(), types_[id].elements.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (const auto& [name, id] : roots) roots_[name] = typeAt(id);
}

const TargetComponents* TargetComponents::ofSet(std::string_view set) {
  static std::map<std::string, std::unique_ptr<TargetComponents>, std::less<>> read;
  if (auto hit = read.find(set); hit != read.end()) return hit->second.get();
  for (const ComponentSetText& text : componentSetTexts())
    if (set == text.set)
      return read.emplace(text.set, new TargetComponents(text.text)).first->second.get();
  // An unknown set is not remembered, so each such request walks the list again.
  return nullptr;
}

const TargetComponents* TargetComponents::ofTarget(std::string_view kind, std::string_view code) {
  for (const ReleaseComponentSet& release : releaseComponentSets())
    if (kind == release.kind && code == release.code) return ofSet(release.set);
  return nullptr;
}

const TargetComponents::Type* TargetComponents::root(std::string_view name) const {
  auto hit = roots_.find(name);
  return hit == roots_.end() ? nullptr : hit->second;
}

const TargetComponents::Type* TargetComponents::at(
    std::string_view rootName, const std::vector<std::string_view>& path) const {
  const Type* type = root(rootName);
  for (std::string_view name : path) {
    // A name without a place ends the walk with nullptr; an empty path gives the root type itself.
    if (!type) break;
    type = type->element(name);
  }
  return type;
}

}  // namespace qv::conv
