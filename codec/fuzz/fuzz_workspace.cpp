/*
 * Builds a temporary folder tree, lays one fuzz input out in it as files and runs the tool's entry
 * on them inside the fuzzer's own process. For an edited document, runOnDocument parts the input,
 * empties the workspace, writes the document, the optional split file and a matching decode list,
 * then calls runTool. The folders live as long as the FuzzWorkspace and are reused from input to
 * input, so reset has to come before the writes.
 */
#include "codec/fuzz/fuzz_workspace.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>

#include "catalogue/catalogue.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/entry.hpp"
#include "codec/core/tool_runs.hpp"
#include "codec/fuzz/split_mark.hpp"
#include "contract/exchanged_files.hpp"

namespace fs = std::filesystem;

namespace qv::codec::fuzz {
namespace {

// A folder that cannot be opened counts as empty, because the iterator then starts at its end;
// failed removals go unreported.
void emptyFolder(const std::string& folder) {
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) fs::remove_all(item.path(), ec);
}

}  // namespace

// Cuts at the first mark, so a later one stays in the split text. Without a mark, substr(0, npos)
// takes the whole input. A mark at the very end still sets withSplit, with an empty split text.
DocumentInput partDocumentInput(std::string_view input) {
  DocumentInput parts;
  const size_t mark = input.find(kSplitMark);
  parts.document = std::string(input.substr(0, mark));
  if (mark != std::string_view::npos) {
    parts.withSplit = true;
    parts.split = std::string(input.substr(mark + kSplitMark.size()));
  }
  return parts;
}

// Searches the whole text, not just the root element; whatever lacks the RAP tag counts as TAP, so
// broken input still gets a kind to run with.
const char* documentKind(std::string_view document) {
#ifdef QV_FUZZ_NRTRDE
  (void)document;
  return "NRT";
#else
  return document.find("<RapDataInterChange") != std::string_view::npos ? "RAP" : "TAP";
#endif
}

// The values go into the attributes unescaped, so names and version must hold no quotes or markup.
std::string decodedFileList(const std::string& from, const std::string& to, const char* kind,
                            const std::string& version, bool withSplit) {
  using namespace qv::contract;
  return std::string("<") + kFileListRoot + " createdby=\"" + QV_TOOL_NAME + "\"><" +
         kMainFileEntry + " result=\"decoded\" fromName=\"" + from + "\" toName=\"" + to +
         "\" fileid=\"1\" InputTD=\"" + kind + "\" outputTD=\"" + kind + "\" fromVersion=\"" +
         version + "\" toVersion=\"" + version + "\">" +
         (withSplit ? std::string("<") + kSplitFileEntry + " id=\"1\" cedCount=\"1\"/>" : "") +
         "</" + kMainFileEntry + "></" + kFileListRoot + ">";
}

std::string toolPath() { return std::string(QV_FUZZ_BIN_DIR) + "/" + QV_TOOL_NAME; }

// The first match in catalogue order wins; without one the code is empty and goes into the run
// like that.
std::string versionCode(const char* kind) {
  for (const catalogue::ReleaseFacts& r : catalogue::releases())
    if (std::strcmp(r.tool, QV_TOOL_NAME) == 0 && std::strcmp(r.kind, kind) == 0) return r.code;
  return "";
}

const std::string& fuzzedVersion() {
#ifdef QV_FUZZ_NRTRDE
  // The catalogue is asked for "NRTRDE", while the command line and the decode list carry "NRT".
  static const std::string version = versionCode("NRTRDE");
#else
  static const std::string version = versionCode("TAP");
#endif
  return version;
}

// The process id in the root's name keeps fuzzers running side by side out of each other's
// folders. Errors in making the folders throw; a failed METAVAL copy only sets ec.
FuzzWorkspace::FuzzWorkspace() {
  root = (fs::temp_directory_path() /
          (std::string("qv_fuzz_") + QV_TOOL_NAME + "_" + std::to_string(::getpid())))
             .string();
  src = root + "/src";
  dst = root + "/dst";
  data = root + "/data";
  tmp = data + "/tmp/1";
  fs::remove_all(root);
  for (const std::string& folder : {src, dst, tmp}) fs::create_directories(folder);
  std::error_code ec;
  if (const catalogue::ToolFacts* tool = catalogue::tool(QV_TOOL_NAME))
    fs::copy_file(std::string(QV_FUZZ_BIN_DIR) + "/" + tool->metaval, tmp + "/" + tool->metaval,
                  fs::copy_options::overwrite_existing, ec);
}

// The ec overload reports failure without throwing, since an exception leaving a destructor would
// end the process.
FuzzWorkspace::~FuzzWorkspace() {
  std::error_code ec;
  fs::remove_all(root, ec);
}

void FuzzWorkspace::reset() {
  emptyFolder(src);
  emptyFolder(dst);
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(tmp, ec)) {
    const std::string name = item.path().filename().string();
    // The constructor copies the METAVAL only once, so names starting with "metaval" must survive
    // every reset.
    if (name.rfind("metaval", 0) != 0) fs::remove_all(item.path(), ec);
  }
}

// The name is a full path. The temporary stream closes at the end of the statement, so the file is
// flushed before the tool opens it.
void FuzzWorkspace::write(const std::string& name, const uint8_t* bytes, size_t size) const {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes), size);
}

void FuzzWorkspace::write(const std::string& name, const std::string& content) const {
  write(name, reinterpret_cast<const uint8_t*>(content.data()), content.size());
}

std::string FuzzWorkspace::tmpFile(const std::string& name) const { return tmp + "/" + name; }

// Each call gets a fresh RunState. A normal return leaves EXIT_OK, a ToolExit brings its own code,
// and other standard exceptions give EXIT_SOFTWARE; the message is dropped.
int runTool(const std::vector<std::string>& args) {
  RunState rs;
  std::string message;
  int code = EXIT_OK;
  try {
    startExecution(rs, args, message, toolRuns());
  } catch (const ToolExit& e) {
    code = e.code;
  } catch (const std::bad_alloc&) {
    // The tool's main answers this with a line and exit 71, as it does
    // below: a refusal, not a finding.
    code = EXIT_SOFTWARE;
  } catch (const std::exception&) {
    code = EXIT_SOFTWARE;
  }
  std::fflush(stdout);
  return code;
}

void runOnDocument(FuzzWorkspace& workspace, const char* option, const std::string& folder,
                   const std::string& from, const std::string& to, const uint8_t* data,
                   size_t size) {
  const std::string& version = fuzzedVersion();
  const DocumentInput input =
      partDocumentInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const char* kind = documentKind(input.document);
  workspace.reset();
  // The document is named after `to`, the split file after `from`. They differ for -E and are the
  // same for -V.
  workspace.write(folder + "/" + contract::decodedFile(to), input.document);
  if (input.withSplit)
    workspace.write(folder + "/" + contract::splitFileStem(from, 1).append(contract::kXmlExtension),
                    input.split);
  workspace.write(workspace.tmpFile(contract::fileListName(contract::kDecodeListPrefix, 1)),
                  decodedFileList(from, to, kind, version, input.withSplit));
  // Kind and version are the same on both sides. For -V the folder is dst itself, so SPATH and
  // DPATH coincide. The exit code is ignored, as a refusal is a valid outcome.
  runTool({toolPath(), option, "FROMFILE=" + from, "TOFILE=" + to, "FILEID=1",
           std::string("FROMTD=") + kind, std::string("TOTD=") + kind, "FROMVERSION=" + version,
           "TOVERSION=" + version, "SPATH=" + folder, "DPATH=" + workspace.dst, "INSTANCE=1",
           "DATAPATH=" + workspace.data});
}

}  // namespace qv::codec::fuzz
