// libFuzzer target: the validate run of a codec tool (-V) on a decoded
// document it has never seen, as the workbench starts it after an edit: the
// document is read back from the workspace, decoded again in place and its
// packets written anew.
//
// An input is the edited document, optionally followed by kSplitMark and the
// text of one CED split file; the decode list then names that split file. A
// run may refuse the input with any of its exit codes; what it must not do is
// crash, touch memory it does not own, or hang.
#include <cstdio>
#include <cstdlib>

#include "codec/fuzz/fuzz_workspace.hpp"

namespace {

using qv::codec::fuzz::FuzzWorkspace;

FuzzWorkspace* workspace = nullptr;

const char* kFile = "CDAAAAABBBBB00001";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("QV_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  workspace = new FuzzWorkspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The workbench validates in the instance workspace, where the file was decoded.
  qv::codec::fuzz::runOnDocument(*workspace, "-V", workspace->dst, kFile, kFile, data, size);
  return 0;
}
