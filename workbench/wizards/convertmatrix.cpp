/*
 * Answers which target releases a source release can be converted into. The matrix names the
 * candidates from the catalogue, and the offer keeps, in the same order, those for which the
 * converter's table has a pair. Nothing is stored between calls, so each answer follows the
 * catalogue and the table as they are.
 */
#include "workbench/wizards/convertmatrix.hpp"

#include "catalogue/catalogue.hpp"
#include "converter/release_pairs.hpp"

namespace qv::wb::convertmatrix {

using catalogue::FileKind;
using Releases = std::vector<std::string>;
using UUtils::ExportFormat;

Releases matrixTargets(FileKind fromType, const std::string& fromRelease, FileKind toType,
                       ExportFormat toFormat) {
  if (fromType != FileKind::Tap && fromType != FileKind::Nrtrde) return {};
  const catalogue::ReleaseFacts* from = catalogue::release(fromType, fromRelease);
  // An NRTRDE source returns here, before the format is looked at, so toFormat has no effect on
  // it.
  if (fromType == FileKind::Nrtrde)
    return from && toType == FileKind::Nrtrde ? catalogue::convertsInto(*from) : Releases{};
  // Stands before the test of `from`, so a TAP release the catalogue doesn't know still gets
  // itself as target.
  if (toFormat == ExportFormat::Xml || toFormat == ExportFormat::Text)
    return toType == FileKind::Tap ? Releases{fromRelease} : Releases{};
  if (toFormat != ExportFormat::Ber || !from) return {};
  if (toType == FileKind::Tap) return catalogue::convertsInto(*from);
  // A return file or an NRTRDE file is made from any TAP release.
  if (toType == FileKind::Nrtrde || toType == FileKind::Rap) return catalogue::releasesOf(toType);
  return {};
}

bool served(FileKind toType, const std::string& fromRelease, const std::string& toRelease) {
  const std::string from = catalogue::versionCode(fromRelease);
  const std::string to = catalogue::versionCode(toRelease);
  // A release without a version code counts as not served; the table is never searched with an
  // empty key.
  if (from.empty() || to.empty()) return false;
  // The table is keyed as the converter's command line names the target (TOTD).
  return qv::conv::findServedPair(catalogue::toolTextOf(toType), from, to) != nullptr;
}

Releases offeredTargets(FileKind fromType, const std::string& fromRelease, FileKind toType,
                        ExportFormat toFormat) {
  Releases offered;
  for (const std::string& to : matrixTargets(fromType, fromRelease, toType, toFormat))
    if (served(toType, fromRelease, to)) offered.push_back(to);
  return offered;
}

std::string notServedText(FileKind fromType, const std::string& fromRelease, FileKind toType) {
  return std::string("No conversion of ") + catalogue::textOf(fromType) + " " + fromRelease +
         " files into " + catalogue::textOf(toType) + " is served by the converter yet.";
}

}  // namespace qv::wb::convertmatrix
