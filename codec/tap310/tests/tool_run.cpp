#include "codec/tap310/tests/tool_run.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <regex>

#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::tap310::test {

namespace fs = std::filesystem;

std::string el(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}
std::string text(const std::string& name, const std::string& value) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return el(name, out);
}
std::string num(const std::string& name, long value) { return el(name, std::to_string(value)); }

std::string withoutAbsidx(const std::string& xml) {
  return std::regex_replace(xml, std::regex(" absidx=\"[0-9]+\""), "");
}

void expectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(QV_TAP310_TEST_DATA) + "/" + name;
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    qv::testfiles::writeFile(path, actual);
    return;
  }
  EXPECT_EQ(actual, qv::testfiles::readFile(path)) << "golden file " << name;
}

ToolRun::ToolRun(const std::string& fileName) : name(fileName) {
  static std::atomic<int> runs{0};
  root = fs::temp_directory_path() /
         ("qv310_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  src = root / "src";
  data = root / "data";
  dst = data / "tmp" / "1";
  fs::create_directories(src);
  fs::create_directories(dst);
  fs::copy_file(QV_METAVAL10, dst / "metaval10.xml", fs::copy_options::overwrite_existing);
}

ToolRun::~ToolRun() {
  std::error_code ec;
  fs::remove_all(root, ec);
}

bool ToolRun::writeGenerated(long events) {
  const int rc = qv::spawnWait({QV_GEN_TAP310, std::to_string(events), (src / name).string()},
                               (root / "gen.txt").string());
  return rc == 0 && fs::file_size(src / name) > 0;
}

bool ToolRun::writeXer(const std::string& xer, const char* rootType) {
  const fs::path xerPath = root / (name + ".xer");
  qv::testfiles::writeFile(xerPath.string(), xer);
  const int rc = qv::spawnWait({QV_ASN1CONV_TAP310, "-ixer", "-oder", "-p", rootType,
                                xerPath.string()},
                               (src / name).string());
  return rc == 0 && fs::file_size(src / name) > 0;
}

int ToolRun::run(const std::vector<std::string>& switches, const char* kind) {
  std::vector<std::string> argv = {QV_BUILD_DIR "/bin/qv10r14"};
  argv.insert(argv.end(), switches.begin(), switches.end());
  const std::vector<std::string> args = {
      "FROMFILE=" + name,        "FILEID=1",         std::string("FROMTD=") + kind,
      "FROMVERSION=310",         "SPATH=" + src.string(), "DPATH=" + dst.string(),
      "INSTANCE=1",              "DATAPATH=" + data.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path log = root / "console.txt";
  const int rc = qv::spawnWait(argv, log.string());
  console += qv::testfiles::readFile(log.string());
  return rc;
}

std::string ToolRun::decoded(const std::string& suffix) const {
  return qv::testfiles::readFile((dst / (name + suffix)).string());
}

}  // namespace qv::codec::tap310::test
