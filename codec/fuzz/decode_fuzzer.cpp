// libFuzzer target: the decode run of a codec tool on BER it has never seen,
// through the dump, the split and the release's decoders, as the workbench
// starts it (-D). A run may refuse the input with any of its exit codes;
// what it must not do is crash, touch memory it does not own, or hang.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codec/core/unber_fallback.hpp"
#include "codec/fuzz/fuzz_workspace.hpp"

namespace {

using qv::codec::fuzz::FuzzWorkspace;

FuzzWorkspace* workspace = nullptr;

// The kind on the command line: a file that opens with the tag of a RAP
// return batch ([APPLICATION 534], constructed) is decoded as RAP, so that
// both roots of a TAP tool are reached from one corpus.
const char* inputKind(const uint8_t* data, size_t size) {
#ifdef QV_FUZZ_NRTRDE
  (void)data;
  (void)size;
  return "NRT";
#else
  static const uint8_t kReturnBatch[] = {0x7F, 0x84, 0x16};
  return size >= 3 && std::memcmp(data, kReturnBatch, 3) == 0 ? "RAP" : "TAP";
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The tool's console lines would drown libFuzzer's own.
  if (!std::getenv("QV_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  // A TAP file the decoder rejects goes the unber fallback's way of failure
  // at once: a real fallback would start two processes for each such input,
  // most of what the fuzzer makes (its reading of unber's dump has tests of
  // its own).
  qv::codec::setDefaultInterpreter("");
  workspace = new FuzzWorkspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = "CDAAAAABBBBB00001";
  const std::string& version = qv::codec::fuzz::fuzzedVersion();
  workspace->reset();
  workspace->write(workspace->src + "/" + name, data, size);
  qv::codec::fuzz::runTool({qv::codec::fuzz::toolPath(), "-D", std::string("FROMFILE=") + name,
                            "FILEID=1", std::string("FROMTD=") + inputKind(data, size),
                            "FROMVERSION=" + version, "SPATH=" + workspace->src,
                            "DPATH=" + workspace->dst, "INSTANCE=1",
                            "DATAPATH=" + workspace->data});
  return 0;
}
