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
#include "codec/fuzz/split_mark.hpp"

namespace {

using qv::codec::fuzz::FuzzWorkspace;

FuzzWorkspace* workspace = nullptr;

const char* kFrom = "CDAAAAABBBBB00001";
const char* kTo = "CDAAAAABBBBB00001.out";

// The kind on the command line and in the decode list, from the document's root.
const char* documentKind(std::string_view document) {
#ifdef QV_FUZZ_NRTRDE
  (void)document;
  return "NRT";
#else
  return document.find("<RapDataInterChange") != std::string_view::npos ? "RAP" : "TAP";
#endif
}

std::string decodeList(const char* kind, const std::string& version, bool withSplit) {
  return std::string("<fileList createdby=\"") + QV_TOOL_NAME +
         "\"><mainfile result=\"decoded\" fromName=\"" + kFrom + "\" toName=\"" + kTo +
         "\" fileid=\"1\" InputTD=\"" + kind + "\" outputTD=\"" + kind + "\" fromVersion=\"" +
         version + "\" toVersion=\"" + version + "\">" +
         (withSplit ? "<splitfile id=\"1\" cedCount=\"1\"/>" : "") + "</mainfile></fileList>";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("QV_FUZZ_VERBOSE")) std::freopen("/dev/null", "w", stdout);
  workspace = new FuzzWorkspace();
  std::atexit([] { delete workspace; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef QV_FUZZ_NRTRDE
  static const std::string version = qv::codec::fuzz::versionCode("NRTRDE");
#else
  static const std::string version = qv::codec::fuzz::versionCode("TAP");
#endif
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t mark = input.find(qv::codec::fuzz::kSplitMark);
  const std::string_view document = input.substr(0, mark);
  const char* kind = documentKind(document);

  workspace->reset();
  workspace->write(workspace->src + "/" + kTo + ".xml", std::string(document));
  if (mark != std::string_view::npos)
    workspace->write(workspace->src + "/" + kFrom + "_ced_split_1.xml",
                     std::string(input.substr(mark + qv::codec::fuzz::kSplitMark.size())));
  workspace->write(workspace->tmpFile("decode_1.xml"),
                   decodeList(kind, version, mark != std::string_view::npos));
  qv::codec::fuzz::runTool({qv::codec::fuzz::toolPath(), "-E", std::string("FROMFILE=") + kFrom,
                            std::string("TOFILE=") + kTo, "FILEID=1",
                            std::string("FROMTD=") + kind, std::string("TOTD=") + kind,
                            "FROMVERSION=" + version, "TOVERSION=" + version,
                            "SPATH=" + workspace->src, "DPATH=" + workspace->dst, "INSTANCE=1",
                            "DATAPATH=" + workspace->data});
  return 0;
}
