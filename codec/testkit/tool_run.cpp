/*
 * Runs a tool on one file in a private folder tree and gathers what it wrote. The constructor lays
 * out the source, instance and output folders, one of the write methods places the input in the
 * source folder, and run() passes the folders to the tool as key arguments. An encode run reads
 * the folder a decode run writes to, so the decode comes first unless the test fills that folder
 * itself. The destructor removes the tree.
 */
#include "codec/testkit/tool_run.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <sstream>

#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::testkit {

namespace fs = std::filesystem;
using qv::testfiles::readFile;
using qv::testfiles::writeFile;

namespace {

// A folder below the temporary folder that no other run of any test process shares.
fs::path freshRoot(const std::string& program) {
  // The process id separates test processes, and the atomic counter separates the runs within one,
  // also between threads.
  static std::atomic<int> runs{0};
  return fs::temp_directory_path() /
         (program + "_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
}

}  // namespace

bool convert(const std::string& converter, const std::string& input, const std::string& flags,
             const std::string& rootType, std::string& output) {
  const fs::path base = freshRoot("qv_conv");
  fs::create_directories(base);
  writeFile((base / "in").string(), input);
  std::vector<std::string> argv = {converter};
  std::istringstream words(flags);
  // Each word becomes an argument of its own: "-ixer -oder" gives two.
  for (std::string w; words >> w;) argv.push_back(w);
  argv.insert(argv.end(), {"-p", rootType, (base / "in").string()});
  const int rc = qv::spawnWait(argv, (base / "out").string());
  // Read before the folder goes, and also when the converter fails, so only the returned value
  // tells success.
  output = readFile((base / "out").string());
  std::error_code ec;
  fs::remove_all(base, ec);
  return rc == 0;
}

// version copies from the member tool, not from the moved-from parameter, which works because tool
// is declared before version.
ToolRun::ToolRun(Tool toolFacts, std::string fileName)
    : tool(std::move(toolFacts)), name(std::move(fileName)), version(tool.version) {
  root = freshRoot(tool.program);
  src = root / "src";
  data = root / "data";
  dst = data / "tmp" / "1";
  out = root / "out";
  for (const fs::path& folder : {src, dst, out}) fs::create_directories(folder);
  fs::copy_file(tool.metaval, dst / fs::path(tool.metaval).filename(),
                fs::copy_options::overwrite_existing);
}

ToolRun::~ToolRun() {
  // With an error code a failed removal is reported instead of thrown; an exception leaving a
  // destructor would end the test process.
  std::error_code ec;
  fs::remove_all(root, ec);
}

void ToolRun::writeInput(const std::string& bytes) { writeFile((src / name).string(), bytes); }

bool ToolRun::writeXer(const std::string& xer, const std::string& rootType) {
  std::string der;
  const std::string root = rootType.empty() ? tool.root : rootType;
  // An empty result counts as a refusal too, and the input file is then left untouched.
  if (!convert(tool.converter, xer, "-ixer -oder", root, der) || der.empty()) return false;
  writeInput(der);
  return true;
}

bool ToolRun::writeGenerated(long events, const std::vector<std::string>& more) {
  std::vector<std::string> argv = {tool.generator, std::to_string(events), (src / name).string()};
  argv.insert(argv.end(), more.begin(), more.end());
  const int rc = qv::spawnWait(argv, (root / "generator.txt").string());
  // file_size fails on a missing file, so exists is asked first.
  return rc == 0 && fs::exists(src / name) && fs::file_size(src / name) > 0;
}

int ToolRun::run(const std::vector<std::string>& switches, const std::string& kind) {
  const bool encode = std::find(switches.begin(), switches.end(), "-E") != switches.end();
  const std::string fileKind = kind.empty() ? tool.kind : kind;
  // The member version is read at each run, so a test can change it in between; a RAP file takes
  // tool.rapVersion instead.
  const std::string release = fileKind == "RAP" ? tool.rapVersion : version;
  std::vector<std::string> argv = {QV_BUILD_DIR "/bin/" + tool.program};
  argv.insert(argv.end(), switches.begin(), switches.end());
  const std::vector<std::string> keys = {"FROMFILE=" + name,
                                         "TOFILE=" + name,
                                         "FILEID=1",
                                         "FROMTD=" + fileKind,
                                         "TOTD=" + fileKind,
                                         "FROMVERSION=" + release,
                                         "TOVERSION=" + release,
                                         "SPATH=" + (encode ? dst : src).string(),
                                         "DPATH=" + (encode ? out : dst).string(),
                                         "INSTANCE=1",
                                         "DATAPATH=" + data.string()};
  argv.insert(argv.end(), keys.begin(), keys.end());
  const fs::path log = root / "console.txt";
  const int rc = qv::spawnWait(argv, log.string());
  // Added up, so a decode run and an encode run leave both texts, in that order.
  console += readFile(log.string());
  return rc;
}

std::string ToolRun::path(const std::string& suffix) const {
  return (dst / (name + suffix)).string();
}
std::string ToolRun::decoded(const std::string& suffix) const { return readFile(path(suffix)); }
std::string ToolRun::decodeList() const { return (dst / "decode_1.xml").string(); }
std::string ToolRun::encodeList() const { return (dst / "encode_1.xml").string(); }
std::string ToolRun::input() const { return readFile((src / name).string()); }
std::string ToolRun::encodedPath() const { return (out / name).string(); }
std::string ToolRun::encoded() const {
  return fs::exists(encodedPath()) ? readFile(encodedPath()) : std::string();
}

}  // namespace qv::codec::testkit
