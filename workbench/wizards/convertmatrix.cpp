#include "workbench/wizards/convertmatrix.hpp"

#include <algorithm>

#include "catalogue/catalogue.hpp"
#include "converter/release_pairs.hpp"

namespace qv::wb::convertmatrix {
namespace {

using Releases = std::vector<std::string>;

bool among(const std::string& release, const Releases& list) {
  return std::find(list.begin(), list.end(), release) != list.end();
}

// The TAP target releases of a TAP source release.
Releases tapTargets(const std::string& from) {
  if (among(from, {"3.12", "3.11"})) return {"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2"};
  if (from == "3.10") return {"3.12", "3.11", "3.10", "2.2"};
  if (among(from, {"3.9", "3.4"})) return {"3.12", "3.11", "3.9", "3.4", "2.2"};
  if (among(from, {"3.3", "3.2", "3.1"})) return {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"};
  if (from == "2.2") return {"3.12", "3.11", "2.2"};
  return {};
}

}  // namespace

Releases matrixTargets(const std::string& fromType, const std::string& fromRelease,
                       const std::string& toType, const std::string& toFormat) {
  if (fromType == "NRTRDE") return fromRelease == "2.1" && toType == "NRTRDE" ? Releases{"2.1"} : Releases{};
  if (fromType != "TAP") return {};
  if (toFormat == "XML" || toFormat == "TEXT") return toType == "TAP" ? Releases{fromRelease} : Releases{};
  if (toFormat != "BER" || tapTargets(fromRelease).empty()) return {};
  if (toType == "TAP") return tapTargets(fromRelease);
  if (toType == "NRTRDE") return {"2.1"};
  if (toType == "RAP") return {"1.4"};
  return {};
}

bool served(const std::string& toType, const std::string& fromRelease, const std::string& toRelease) {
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
