#pragma once
// Whether this installation decodes the files of a release, and if not, why:
// the release has no codec tool, its tool is not installed, or its tool was
// built without the release's decoders.
#include <string>

#include "catalogue/catalogue.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UUtils {

// "" when the build has a tool that decodes the release's files, else the
// cause, as a sentence's end: "no codec tool decodes TAP 2.2 files", "its
// codec tool qv49r14 has no decoders for TAP 3.9 files yet". A RAP file goes
// to the tool of the TAP release it returns: `kind` RAP looks the release
// up among the TAP ones.
std::string decodeRefusal(catalogue::FileKind kind, const std::string& release);

// The release's tool ("" for none) and whether it is in the installation's
// (or the data folder's) bin/.
std::string releaseTool(catalogue::FileKind kind, const std::string& release);
bool toolInstalled(Session& session, const std::string& tool);

}  // namespace qv::wb::UUtils
