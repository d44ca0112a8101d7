/*
 * Runs the codec tool as a separate process inside a temporary directory tree of its own and hands
 * the resulting files back as strings. An input is first placed in src, by the generator, by
 * conversion from XER or as raw bytes; run then decodes it into dst, and encode turns the content
 * of dst into a file in out. Each step reads what the one before left on disk under the same file
 * name, so the calls have to come in that order. The free functions build XER text and compare
 * results with golden files.
 */
#include "codec/tap310/tests/tool_run.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <regex>
#include <string_view>

#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {

namespace fs = std::filesystem;

// The content is inserted as it is, without escaping, which lets calls nest: el("a", el("b", "1"))
// gives <a><b>1</b></a>.
std::string el(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}
// Writes the value as hexadecimal bytes parted by spaces, so "AB" becomes "41 42". An empty value
// gives an empty element.
std::string text(const std::string& name, const std::string& value) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive; as a negative char they would index
  // outside the digits.
  for (unsigned char c : value) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return el(name, out);
}
std::string num(const std::string& name, long value) { return el(name, std::to_string(value)); }

std::string withoutAbsidx(const std::string& xml) {
  // The blank before the attribute is part of the match, so a tag with absidx="12" closes up with
  // no gap left.
  return std::regex_replace(xml, std::regex(" absidx=\"[0-9]+\""), "");
}

void expectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(QV_TOOL_RUN_DATA) + "/" + name;
  // Any value of the variable counts, even an empty one. The golden file is then rewritten and
  // nothing is compared.
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    qv::testfiles::writeFile(path, actual);
    return;
  }
  EXPECT_EQ(actual, qv::testfiles::readFile(path)) << "golden file " << name;
}

ToolRun::ToolRun(const std::string& fileName) : name(fileName) {
  // The process id separates test processes running side by side, the counter separates objects
  // within one process.
  static std::atomic<int> runs{0};
  root = fs::temp_directory_path() / ("qv" QV_TOOL_RUN_VERSION "_run_" +
                                      std::to_string(::getpid()) + "_" + std::to_string(runs++));
  src = root / "src";
  data = root / "data";
  dst = data / "tmp" / "1";
  out = root / "out";
  fs::create_directories(out);
  fs::create_directories(src);
  fs::create_directories(dst);
  // Needs dst to exist already. Overwriting lets a directory left behind under the same process id
  // be used again.
  fs::copy_file(QV_TOOL_RUN_METAVAL, dst / fs::path(QV_TOOL_RUN_METAVAL).filename(),
                fs::copy_options::overwrite_existing);
}

ToolRun::~ToolRun() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  // Results have to be read before the object goes.
  std::error_code ec;
  fs::remove_all(root, ec);
}

bool ToolRun::writeGenerated(long events, const std::vector<std::string>& more) {
  std::vector<std::string> argv = {QV_TOOL_RUN_GEN, std::to_string(events),
                                   (src / name).string()};
  argv.insert(argv.end(), more.begin(), more.end());
  const int rc = qv::spawnWait(argv, (root / "gen.txt").string());
  // The size is asked for only after exit code 0, as file_size throws when the file is missing. An
  // empty file counts as failure.
  return rc == 0 && fs::file_size(src / name) > 0;
}

bool ToolRun::writeXer(const std::string& xer, const char* rootType) {
  const fs::path xerPath = root / (name + ".xer");
  // The XER text is kept in root, so that src receives only the converted DER file.
  qv::testfiles::writeFile(xerPath.string(), xer);
  const int rc = qv::spawnWait({QV_TOOL_RUN_ASN1CONV, "-ixer", "-oder", "-p", rootType,
                                xerPath.string()},
                               (src / name).string());
  return rc == 0 && fs::file_size(src / name) > 0;
}

int ToolRun::run(const std::vector<std::string>& switches, const char* kind) {
  std::vector<std::string> argv = {QV_BUILD_DIR "/bin/" QV_TOOL_RUN_TOOL};
  // The switches come before the KEY=value arguments.
  argv.insert(argv.end(), switches.begin(), switches.end());
  // A RAP file is decoded with the tool's version code of RAP input.
  const std::string fromVersion =
      std::string_view(kind) == "RAP" ? QV_TOOL_RUN_RAP_VERSION : version;
  const std::vector<std::string> args = {
      "FROMFILE=" + name,           "TOFILE=" + name,   "FILEID=1",         std::string("FROMTD=") + kind,
      "FROMVERSION=" + fromVersion, "SPATH=" + src.string(), "DPATH=" + dst.string(),
      "INSTANCE=1",                 "DATAPATH=" + data.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path log = root / "console.txt";
  const int rc = qv::spawnWait(argv, log.string());
  // Text is appended, so after several calls console holds the output of all of them.
  console += qv::testfiles::readFile(log.string());
  return rc;
}

int ToolRun::encode(const std::vector<std::string>& switches, const char* kind) {
  std::vector<std::string> argv = {QV_BUILD_DIR "/bin/" QV_TOOL_RUN_TOOL};
  argv.insert(argv.end(), switches.begin(), switches.end());
  // The same release serves as source and target, and the kind likewise, so the file is written
  // back in the form it was decoded from.
  const std::string release = std::string_view(kind) == "RAP" ? QV_TOOL_RUN_RAP_VERSION : version;
  const std::vector<std::string> args = {
      "FROMFILE=" + name,        "TOFILE=" + name,          "FILEID=1",
      std::string("FROMTD=") + kind, std::string("TOTD=") + kind, "FROMVERSION=" + release,
      "TOVERSION=" + release,    "SPATH=" + dst.string(),   "DPATH=" + out.string(),
      "INSTANCE=1",              "DATAPATH=" + data.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path log = root / "console.txt";
  const int rc = qv::spawnWait(argv, log.string());
  console += qv::testfiles::readFile(log.string());
  return rc;
}

void ToolRun::writeInput(const std::string& bytes) {
  qv::testfiles::writeFile((src / name).string(), bytes);
}

std::string ToolRun::input() const { return qv::testfiles::readFile((src / name).string()); }

std::string ToolRun::encoded() const {
  // A missing file gives an empty string, so a test can check that nothing was written.
  return fs::exists(out / name) ? qv::testfiles::readFile((out / name).string()) : std::string();
}

std::string ToolRun::decoded(const std::string& suffix) const {
  // The suffix is joined to the name before the path is built; a second slash would look for a
  // subdirectory.
  return qv::testfiles::readFile((dst / (name + suffix)).string());
}

}  // namespace qv::codec::tap310::test
