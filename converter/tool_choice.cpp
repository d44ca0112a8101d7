#include "converter/tool_choice.hpp"

#include "catalogue/catalogue.hpp"
#include "converter/release_pairs.hpp"

namespace qv::conv {
namespace {

// The tool of the release whose version code is the same number; only TAP
// releases are decoded here, and an NRTRDE file is only ever a target.
std::string toolOf(const std::string& version, bool decoding) {
  const int code = releaseCodeNumber(version);
  if (code == 0) return {};
  for (const catalogue::ReleaseFacts& r : catalogue::releases()) {
    if (decoding && std::string_view(r.kind) != "TAP") continue;
    if (releaseCodeNumber(r.code) == code && *r.tool) return r.tool;
  }
  return {};
}

}  // namespace

std::string getDecodeProg(const std::string& fromVersion) { return toolOf(fromVersion, true); }

std::string getEncodeProg(const std::string& targetKind, const std::string& fromVersion,
                          const std::string& toVersion) {
  return toolOf(targetKind == "RAP" ? fromVersion : toVersion, false);
}

}  // namespace qv::conv
