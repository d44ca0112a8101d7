#include "converter/uconvert_run.hpp"

#include <cstdio>

#include "codec/core/utils.hpp"
#include "contract/exchanged_files.hpp"
#include "converter/convert_state.hpp"
#include "converter/release_pairs.hpp"
#include "converter/uconvert_args.hpp"
#include "converter/uconvert_files.hpp"
#include "converter/uconvert_steps.hpp"
#include "platform/atomicfile.hpp"
#include "platform/path.hpp"

namespace qv::conv {
namespace {

// What a failed convert or encode step leaves must not pass for a result:
// the next run would skip its decode and convert the converted files again.
// The converted files go, and the decode list goes back to what the decoding
// tool wrote; when the converted files had replaced the decoded ones (the
// same name), the decode list goes too, so the next run decodes afresh.
class FailedRunCleanup {
 public:
  explicit FailedRunCleanup(const ConvertSettings& s)
      : settings_(s),
        decodeList_(getFileListFilename(s, std::string(qv::contract::kDecodeListPrefix))),
        hadDecodeList_(readWholeFile(decodeList_, decodeListBytes_)) {}

  void undo(const ConvertedFiles& files) const {
    for (const std::string& path : files.committed()) qv::removeFile(path);
    if (!files.committed().empty() && settings_.gFromFile == settings_.gToFile)
      qv::removeFile(decodeList_);
    else if (hadDecodeList_)
      qv::writeFileAtomic(decodeList_, decodeListBytes_);
  }

 private:
  const ConvertSettings& settings_;
  std::string decodeList_;
  std::string decodeListBytes_;
  bool hadDecodeList_;
};

std::string pairRefusal(const ConvertSettings& s) {
  if (findServedPair(s.gOutputTD, s.gFromVersion, s.gToVersion)) return {};
  return "No conversion from release \"" + s.gFromVersion + "\" to " + s.gOutputTD +
         " release \"" + s.gToVersion + "\" is served: nothing converted.";
}

}  // namespace

void convert(const ConvertSettings& s) {
  if (s.gOverride.empty()) {
    const std::string result =
        qv::joinPath(codec::stringCharReplace(s.gDestPath, '?', ' '), s.gToFile);
    if (codec::fileExists(result)) {
      std::printf("%s already exists at %s\n", s.gToFile.c_str(), s.gDestPath.c_str());
      return;
    }
  }
  if (decodeFile(s) != 0) return;
  const FailedRunCleanup cleanup(s);
  ConvertState state;
  ConvertedFiles files;
  if (convertFile(s, state, files) != 0 || encodeFile(s) != 0) cleanup.undo(files);
}

int runConverter(const std::vector<std::string>& args) {
  ConvertSettings settings;
  if (parsArgs(settings, args) != 0) return 0;
  std::string refusal = checkArgs(settings);
  if (refusal.empty()) refusal = pairRefusal(settings);
  if (!refusal.empty()) {
    std::printf("%s\n", refusal.c_str());
    return kRefusedExitCode;
  }
  convert(settings);
  std::fflush(stdout);
  return 0;
}

}  // namespace qv::conv
