/*
 * Compares two listings in two passes: the first notes the highest member number of each error
 * detail list in the input, the second sets aside written members beyond it and counts them. What
 * remains of both is compared leaf by leaf, up to the first difference.
 */
#include "codec/testkit/oracle_listings.hpp"

#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace qv::codec::testkit {

namespace {

using oracle::Leaf;

constexpr const char* kDetails = "errorDetail";

// The error detail list a leaf stands in ("" none) and its member's number
// (0: the list's own leaf, an empty list).
std::pair<std::string, int> detailOf(const Leaf& leaf) {
  const std::string marker = std::string("/") + kDetails;
  // The name may also begin a longer one, so a match counts only at the path's end or before a
  // bracket; otherwise the search goes on.
  for (size_t at = leaf.path.find(marker); at != std::string::npos;
       at = leaf.path.find(marker, at + 1)) {
    const size_t end = at + marker.size();
    if (end == leaf.path.size()) return {leaf.path, 0};
    // A path ending in /errorDetail[2]/errorCode gives the list's path and 2, as atoi stops at the
    // bracket.
    if (leaf.path[end] == '[') return {leaf.path.substr(0, end), std::atoi(&leaf.path[end + 1])};
  }
  return {"", 0};
}

std::string line(const Leaf& leaf) { return leaf.path + "\t" + leaf.type + "\t" + leaf.value; }

}  // namespace

ListingComparison compareListings(const std::vector<Leaf>& input, const std::vector<Leaf>& written,
                                  bool detailsMayGrow) {
  ListingComparison c;
  std::vector<const Leaf*> kept, compared;
  std::map<std::string, int> held;  // the members each list of the input holds
  for (const Leaf& leaf : input) {
    const auto [list, member] = detailsMayGrow ? detailOf(leaf) : std::make_pair(std::string(), 0);
    if (!list.empty() && member == 0) continue;  // an empty list may have grown
    if (!list.empty()) held[list] = std::max(held[list], member);
    kept.push_back(&leaf);
  }
  std::set<std::pair<std::string, int>> added;
  for (const Leaf& leaf : written) {
    const auto [list, member] = detailsMayGrow ? detailOf(leaf) : std::make_pair(std::string(), 0);
    if (!list.empty() && member == 0) continue;
    // With two members held, member 3 is an addition; a list the input lacks holds 0, so all its
    // members are. The set counts a member once, however many leaves it has.
    if (!list.empty() && member > held[list]) {
      added.insert({list, member});
      continue;
    }
    compared.push_back(&leaf);
  }
  c.addedDetails = static_cast<int>(added.size());
  // Runs to the longer listing, so a missing or surplus leaf shows against "(none)".
  for (size_t i = 0; i < std::max(kept.size(), compared.size()); ++i) {
    const std::string a = i < kept.size() ? line(*kept[i]) : "(none)";
    const std::string b = i < compared.size() ? line(*compared[i]) : "(none)";
    if (a != b) {
      c.difference = "< " + a + "\t> " + b;
      break;
    }
  }
  return c;
}

}  // namespace qv::codec::testkit
