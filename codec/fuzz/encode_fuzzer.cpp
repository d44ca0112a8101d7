// libFuzzer target: the encode run of a codec tool (-E) on a decoded
// document it has never seen, as the workbench starts it after an edit.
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

const char* kFrom = "CDAAAAABBBBB00001";
const char* kTo = "CDAAAAABBBBB00001.out";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("QV_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  workspace = new FuzzWorkspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::codec::fuzz::runOnDocument(*workspace, "-E", workspace->src, kFrom, kTo, data, size);
  return 0;
}
