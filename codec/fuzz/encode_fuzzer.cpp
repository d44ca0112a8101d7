// libFuzzer target: the encode run of a codec tool (-E) on a decoded
// document it has never seen, as the workbench starts it after an edit.
//
// An input is the edited document, optionally followed by kSplitMark and the
// text of one CED split file; the decode list then names that split file. A
// run may refuse the input with any of its exit codes; what it must not do is
// crash, touch memory it does not own, or hang.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
  const std::string& version = qv::codec::fuzz::fuzzedVersion();
  const auto input = qv::codec::fuzz::partDocumentInput(
      std::string_view(reinterpret_cast<const char*>(data), size));
  const char* kind = qv::codec::fuzz::documentKind(input.document);

  workspace->reset();
  workspace->write(workspace->src + "/" + kTo + ".xml", input.document);
  if (input.withSplit)
    workspace->write(workspace->src + "/" + kFrom + "_ced_split_1.xml", input.split);
  workspace->write(workspace->tmpFile("decode_1.xml"),
                   qv::codec::fuzz::decodedFileList(kFrom, kTo, kind, version, input.withSplit));
  qv::codec::fuzz::runTool({qv::codec::fuzz::toolPath(), "-E", std::string("FROMFILE=") + kFrom,
                            std::string("TOFILE=") + kTo, "FILEID=1",
                            std::string("FROMTD=") + kind, std::string("TOTD=") + kind,
                            "FROMVERSION=" + version, "TOVERSION=" + version,
                            "SPATH=" + workspace->src, "DPATH=" + workspace->dst, "INSTANCE=1",
                            "DATAPATH=" + workspace->data});
  return 0;
}
