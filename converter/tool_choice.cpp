#include "converter/tool_choice.hpp"

#include "converter/release_pairs.hpp"

namespace qv::conv {
namespace {

struct ReleaseTool {
  int code;
  const char* tool;
  bool decodes;  // the NRTRDE tool is only ever an encoding target here
};

constexpr ReleaseTool kTools[] = {
    {312, "qv12r15", true},  {311, "qv11r14", true},  {310, "qv10r14", true},
    {309, "qv49r14", true},  {304, "qv49r14", true},  {303, "qv123r14", true},
    {302, "qv123r14", true}, {301, "qv123r14", true}, {202, "qv202", true},
    {21, "qvnrtrde21", false},
};

std::string toolOf(const std::string& version, bool decoding) {
  const int code = releaseCodeNumber(version);
  for (const ReleaseTool& t : kTools)
    if (t.code == code && (t.decodes || !decoding)) return t.tool;
  return {};
}

}  // namespace

std::string getDecodeProg(const std::string& fromVersion) { return toolOf(fromVersion, true); }

std::string getEncodeProg(const std::string& targetKind, const std::string& fromVersion,
                          const std::string& toVersion) {
  return toolOf(targetKind == "RAP" ? fromVersion : toVersion, false);
}

}  // namespace qv::conv
