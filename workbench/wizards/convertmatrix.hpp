#pragma once
// The conversion matrix of the conversion wizard: for a source file type and
// release, the target releases of each target type, as the release catalogue
// groups the releases (catalogue::convertsInto). The wizard offers only
// those the converter's table of served pairs serves, so a pair the
// converter learns is offered without a change here.
#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/export/exports.hpp"

namespace qv::wb::convertmatrix {

// The target releases the matrix names (before the converter is asked).
// A target format XML or TEXT names only the source release.
std::vector<std::string> matrixTargets(catalogue::FileKind fromType, const std::string& fromRelease,
                                       catalogue::FileKind toType, UUtils::ExportFormat toFormat);

// Whether qvconvert serves the conversion of a release into a target release.
bool served(catalogue::FileKind toType, const std::string& fromRelease,
            const std::string& toRelease);

// The matrix's targets that the converter serves.
std::vector<std::string> offeredTargets(catalogue::FileKind fromType,
                                        const std::string& fromRelease, catalogue::FileKind toType,
                                        UUtils::ExportFormat toFormat);

// The line that says plainly why a source offers no target of a type.
std::string notServedText(catalogue::FileKind fromType, const std::string& fromRelease,
                          catalogue::FileKind toType);

}  // namespace qv::wb::convertmatrix
