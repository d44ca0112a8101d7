#include "workbench/wizards/convertmatrix.hpp"

#include "catalogue/catalogue.hpp"
#include "converter/release_pairs.hpp"

namespace qv::wb::convertmatrix {

using Releases = std::vector<std::string>;

Releases matrixTargets(const std::string& fromType, const std::string& fromRelease,
                       const std::string& toType, const std::string& toFormat) {
  if (fromType != "TAP" && fromType != "NRTRDE") return {};
  const catalogue::ReleaseFacts* from = catalogue::release(fromType, fromRelease);
  if (fromType == "NRTRDE")
    return from && toType == "NRTRDE" ? catalogue::convertsInto(*from) : Releases{};
  if (toFormat == "XML" || toFormat == "TEXT")
    return toType == "TAP" ? Releases{fromRelease} : Releases{};
  if (toFormat != "BER" || !from) return {};
  if (toType == "TAP") return catalogue::convertsInto(*from);
  // A return file or an NRTRDE file is made from any TAP release.
  if (toType == "NRTRDE" || toType == "RAP") return catalogue::releasesOf(toType);
  return {};
}

bool served(const std::string& toType, const std::string& fromRelease,
            const std::string& toRelease) {
  const std::string from = catalogue::versionCode(fromRelease);
  const std::string to = catalogue::versionCode(toRelease);
  if (from.empty() || to.empty()) return false;
  // The table is keyed as the converter's command line names the target (TOTD).
  return qv::conv::findServedPair(toType == "NRTRDE" ? "NRT" : toType, from, to) != nullptr;
}

Releases offeredTargets(const std::string& fromType, const std::string& fromRelease,
                        const std::string& toType, const std::string& toFormat) {
  Releases offered;
  for (const std::string& to : matrixTargets(fromType, fromRelease, toType, toFormat))
    if (served(toType, fromRelease, to)) offered.push_back(to);
  return offered;
}

std::string notServedText(const std::string& fromType, const std::string& fromRelease,
                          const std::string& toType) {
  return "No conversion of " + fromType + " " + fromRelease + " files into " + toType +
         " is served by the converter yet.";
}

}  // namespace qv::wb::convertmatrix
