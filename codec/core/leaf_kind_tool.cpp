#include <string>
#include <unordered_map>

#include "codec/core/leaf_kind.hpp"

namespace qv::codec::enc {

// Each derived type of the release and the type it is defined as, from the
// generated headers (the list ends with a null pair).
extern const char* const kAsnTypeBases[][2];

namespace {

// The common types the modules build their leaves on.
struct Root {
  const char* name;
  LeafKind kind;
};
const Root kRoots[] = {
    {"BCDString", LeafKind::Bcd},       {"AsciiString", LeafKind::Text},
    {"NumberString", LeafKind::Text},   {"HexString", LeafKind::Text},
    {"Currency", LeafKind::Text},       {"Description", LeafKind::Text},
    {"OCTET_STRING", LeafKind::Octets}, {"OCTET STRING", LeafKind::Octets},
    {"INTEGER", LeafKind::Integer},
};

LeafKind lookUp(const std::string& start) {
  static const std::unordered_map<std::string, std::string> baseOf = [] {
    std::unordered_map<std::string, std::string> map;
    for (size_t i = 0; kAsnTypeBases[i][0]; ++i)
      map.emplace(kAsnTypeBases[i][0], kAsnTypeBases[i][1]);
    return map;
  }();
  std::string name = start;
  // A chain is a few links long; the bound only guards against a cycle.
  for (int link = 0; link < 64; ++link) {
    for (const Root& r : kRoots)
      if (name == r.name) return r.kind;
    auto hit = baseOf.find(name);
    if (hit == baseOf.end()) return LeafKind::Other;
    name = hit->second;
  }
  return LeafKind::Other;
}

}  // namespace

LeafKind leafKindOf(const char* typeName) {
  static std::unordered_map<std::string, LeafKind> known;
  auto hit = known.find(typeName);
  if (hit == known.end()) hit = known.emplace(typeName, lookUp(typeName)).first;
  return hit->second;
}

LeafKind leafKindOf(const asn_TYPE_descriptor_t* td) { return leafKindOf(td->name); }

}  // namespace qv::codec::enc
