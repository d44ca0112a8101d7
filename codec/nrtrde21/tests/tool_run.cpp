/*
 * Makes NRTRDE files and runs the built qvnrtrde21 on them in a folder tree of its own. XER text
 * is built from small element helpers or by the generator, the converter turns it into DER, and
 * ToolRun stores that as the tool's input. After a run, the path methods tell where the outputs
 * are, and the last two functions prepare and compare their contents. An input has to be written
 * before a decode, and a decode has to come before an encode, which reads the decode's folder.
 */
#include "codec/nrtrde21/tests/tool_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "bench/gen_support.hpp"
#include "platform/process.hpp"

namespace qv::codec::nrtrde21::test {

namespace fs = std::filesystem;

std::string el(const std::string& name, const std::string& content) {
  return qv::bench::el(name, content);
}
// The value is written as hex, not as readable characters; bcd likewise encodes its digits first,
// while num writes plain decimal.
std::string text(const std::string& name, const std::string& value) {
  return el(name, qv::bench::hex(value));
}
std::string bcd(const std::string& name, const std::string& digits) {
  return el(name, qv::bench::bcd(digits));
}
std::string num(const std::string& name, long long value) {
  return el(name, std::to_string(value));
}

std::string nrtrdeXer(const std::string& events, long count, bool withList) {
  return el("Nrtrde", num("specificationVersionNumber", 2) + num("releaseVersionNumber", 1) +
                          text("sender", "AAAAA") + text("recipient", "BBBBB") +
                          text("sequenceNumber", "0000001") +
                          text("fileAvailableTimeStamp", "20230105010000") +
                          text("utcTimeOffset", "+0100") +
                          (withList ? el("callEvents", events) : std::string()) +
                          (count >= 0 ? num("callEventsCount", count) : std::string()));
}

// Runs the converter as a separate process, with its output caught in a file. A nonzero exit gives
// an empty string, even if something was already written.
std::string convert(const std::string& input, const std::string& flags) {
  qv::testfiles::TempDir dir("qvnrt_conv");
  writeFile(dir / "in", input);
  std::vector<std::string> argv = {QV_ASN1CONV};
  // Splits the flags at blanks. For "-ixer -oder" the blank is at 5, giving "-ixer"; the next
  // search finds none and uses the size 11, giving "-oder", and at becomes 12, which ends the
  // loop. Two blanks in a row would pass an empty argument.
  for (size_t at = 0; at < flags.size();) {
    size_t blank = flags.find(' ', at);
    if (blank == std::string::npos) blank = flags.size();
    argv.push_back(flags.substr(at, blank - at));
    at = blank + 1;
  }
  argv.insert(argv.end(), {"-p", "Nrtrde", dir / "in"});
  if (qv::spawnWait(argv, dir / "out") != 0) return {};
  return readFile(dir / "out");
}

std::string generatedXer(long events) {
  qv::testfiles::TempDir dir("qvnrt_gen");
  if (qv::spawnWait({QV_GENERATOR, std::to_string(events), dir / "file.xer", "xer"}) != 0)
    return {};
  return readFile(dir / "file.xer");
}

ToolRun::ToolRun(std::string fileName) : name(std::move(fileName)) {
  // The tool gets DATAPATH and INSTANCE=1 in run, so inst has to stay the tmp/1 folder below data.
  src = root / "src";
  data = root / "data";
  inst = data + "/tmp/1";
  out = root / "out";
  for (const std::string& folder : {src, inst, out}) fs::create_directories(folder);
  // Must follow the creation of the folders, because copy_file does not make them.
  fs::copy_file(QV_METAVALNR21, inst + "/metavalnr21.xml");
}

void ToolRun::writeInput(const std::string& bytes) { writeFile(src + "/" + name, bytes); }

// When the converter refuses the XER, nothing is written and the answer is false.
bool ToolRun::writeInputXer(const std::string& xer) {
  const std::string der = convert(xer, "-ixer -oder");
  if (der.empty()) return false;
  writeInput(der);
  return true;
}

int ToolRun::run(const std::vector<std::string>& switches) {
  // The -E switch reverses the direction: encoding reads from inst, where decoding left its files,
  // and writes to out. Without it the tool reads src and writes inst.
  const bool encode = std::find(switches.begin(), switches.end(), "-E") != switches.end();
  std::vector<std::string> argv = {QV_BUILD_DIR "/bin/qvnrtrde21", "FROMFILE=" + name,
                                   "TOFILE=" + name,   "FILEID=1",
                                   "FROMTD=NRT",       "TOTD=NRT",
                                   "FROMVERSION=21",   "TOVERSION=21",
                                   "SPATH=" + (encode ? inst : src),
                                   "DPATH=" + (encode ? out : inst),
                                   "INSTANCE=1",       "DATAPATH=" + data};
  argv.insert(argv.end(), switches.begin(), switches.end());
  const std::string log = root / "console.txt";
  const int rc = qv::spawnWait(argv, log);
  // Read whatever the exit code, so that a failing test can print it. The next run replaces it.
  console = readFile(log);
  return rc;
}

// These four only build paths; the file may not exist.
std::string ToolRun::decoded(const std::string& suffix) const { return inst + "/" + name + suffix; }
std::string ToolRun::encoded() const { return out + "/" + name; }
std::string ToolRun::decodeList() const { return inst + "/decode_1.xml"; }
std::string ToolRun::encodeList() const { return inst + "/encode_1.xml"; }

std::string withoutAbsidx(const std::string& xml) {
  // The leading blank belongs to the match, so removing the attribute leaves no double blank
  // behind. The expression is static because compiling it for each call is slow.
  static const std::regex absidx(" absidx=\"[0-9]+\"");
  return std::regex_replace(xml, absidx, "");
}

void expectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(QV_NRTRDE21_TEST_DATA) + "/" + name;
  // Any value switches this on, even 0. Nothing is compared then, so the test passes with whatever
  // was produced.
  if (std::getenv("QV_UPDATE_GOLDEN")) {
    writeFile(path, actual);
    return;
  }
  EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
}

}  // namespace qv::codec::nrtrde21::test
