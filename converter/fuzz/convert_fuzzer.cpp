// libFuzzer target: a whole qvconvert run on a source file it has never seen,
// in this process: the source tool's decode, the conversion and the target
// tool's encode, with the lists and files between the steps as qvconvert
// leaves them. The tool linked in is both the source's and the target's: its
// release converted into itself and into a return file. A run may refuse the
// input at any step with any of its exit codes; what it must not do is crash,
// touch memory it does not own, or hang.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codec/core/unber_fallback.hpp"
#include "codec/fuzz/fuzz_workspace.hpp"
#include "converter/run.hpp"

namespace {

using qv::codec::fuzz::FuzzWorkspace;

FuzzWorkspace* workspace = nullptr;

// The steps start the tool this target links, by the name qvconvert chose;
// any other program would be a fault of the choice. The tool's console
// lines go where the target's go.
int startLinkedTool(const std::vector<std::string>& args, const std::string&) {
  const std::string& program = args.at(0);
  const std::string name = program.substr(program.rfind('/') + 1);
  if (name != QV_TOOL_NAME) std::abort();
  return qv::codec::fuzz::runTool(args);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("QV_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  // As in the decode target: a rejected file fails at once, no unber process.
  qv::codec::setDefaultInterpreter("");
  workspace = new FuzzWorkspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* from = "CDAAAAABBBBB00001";
  const std::string& version = qv::codec::fuzz::fuzzedVersion();
  // Both targets from one corpus: the input's length chooses.
  const bool toReturnFile = size % 2 == 1;
  workspace->reset();
  workspace->write(workspace->src + "/" + from, data, size);
  qv::conv::runConverter(
      {"qvconvert", std::string("FROMFILE=") + from,
       std::string("TOFILE=") + (toReturnFile ? "RCBBBBBAAAAA00001" : "CDAAAAABBBBB00002"),
       "FILEID=1", "FROMTD=TAP", std::string("TOTD=") + (toReturnFile ? "RAP" : "TAP"),
       "FROMVERSION=" + version, "TOVERSION=" + (toReturnFile ? std::string("14") : version),
       "SPATH=" + workspace->src, "DPATH=" + workspace->dst, "INSTANCE=1",
       "DATAPATH=" + workspace->data, "-C", "-O"},
      startLinkedTool);
  return 0;
}
