// The codec tools of the installation and the releases they decode.
#include "workbench/engine/runs/release_tools.hpp"

#include <sstream>

#include "catalogue/catalogue.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

#ifndef QV_DECODING_TOOLS
#define QV_DECODING_TOOLS ""
#endif

namespace qv::wb::UUtils {
namespace {

// The build names the tools whose release layer has decoders; the others
// answer every decode with "the decoders of this release are not available".
bool builtWithDecoders(const std::string& tool) {
  std::istringstream names(QV_DECODING_TOOLS);
  for (std::string name; names >> name;)
    if (name == tool) return true;
  return false;
}

}  // namespace

bool toolInstalled(Session& session, const std::string& tool) {
  const ProgramValues& pv = session.values;
  for (const std::string& root : {pv.installFolder, pv.dataFolder})
    if (!tool.empty() && !root.empty() && qv::isRegularFile(joinPath(joinPath(root, "bin"), tool)))
      return true;
  return false;
}

std::string releaseTool(FileKind kind, const std::string& release) {
  const catalogue::ReleaseFacts* facts =
      catalogue::release(kind == FileKind::Nrtrde ? FileKind::Nrtrde : FileKind::Tap, release);
  return facts && facts->tool ? facts->tool : "";
}

std::string decodeRefusal(FileKind kind, const std::string& release) {
  const std::string tool = releaseTool(kind, release);
  const std::string files = catalogue::textOf(kind) + (" " + release) + " files";
  if (tool.empty()) return "no codec tool decodes " + files;
  if (!builtWithDecoders(tool))
    return "its codec tool " + tool + " has no decoders for " + files + " yet";
  return {};
}

}  // namespace qv::wb::UUtils
