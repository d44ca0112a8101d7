/*
 * Sets up a temporary data folder, runs the converter in it as a process of its own and reads back
 * what the run left. The helpers steer the fake tools purely through files: each setting is a
 * small file beside the tool in bin, and the script looks for it by its own name and the action. A
 * test therefore places its tools and settings first, then calls convert() or runConverter(), and
 * after that reads the console text, argument logs, report or workspace. File names have to agree
 * between the script and the helpers.
 */
#include "converter/tests/run_fixture.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::conv::test {
namespace {

// The text starts right behind the opening bracket because the system looks for the interpreter
// mark in the first two bytes. The tool's name comes from the path it was started by, so one
// script can play several tools. An encode fetches its list from SPATH under the file's number,
// decode_3.xml for FILEID 3, and leaves a result only with exit code 0.
const char* kFakeTool = R"(#!/bin/sh
here=$(dirname "$0")
me=$(basename "$0")
action=none
for a in "$@"; do
  case "$a" in
    -D) action=decode ;;
    -E) action=encode ;;
    DPATH=*) dpath=${a#DPATH=} ;;
    SPATH=*) spath=${a#SPATH=} ;;
    TOFILE=*) tofile=${a#TOFILE=} ;;
    FILEID=*) fileid=${a#FILEID=} ;;
  esac
done
printf '%s\n' "$0" "$@" > "$here/$me.$action.argv"
code=$(cat "$here/$me.$action.exit")
[ -f "$here/$me.$action.says" ] && cat "$here/$me.$action.says"
[ -f "$here/$me.$action.complains" ] && cat "$here/$me.$action.complains" >&2
if [ "$action" = decode ] && [ -d "$here/$me.writes" ]; then
  cp "$here/$me.writes/"* "$dpath/"
fi
if [ "$action" = encode ]; then
  cp "$spath/decode_$fileid.xml" "$here/$me.encode.list"
  [ -d "$here/$me.encode-writes" ] && cp "$here/$me.encode-writes/"* "$spath/"
  [ "$code" = 0 ] && [ ! -f "$here/$me.encode.nothing" ] && printf 'BER' > "$dpath/$tofile"
fi
exit "$code"
)";

}  // namespace

// The workspace path ends in the same instance number that allArguments() passes as INSTANCE.
ConverterRunTest::ConverterRunTest() {
  data = root / "My Data";
  bin = data + "/bin";
  ws = data + "/tmp/" + instance;
  src = root / "source files";
  dst = root / "out put";
  for (const std::string& folder : {bin, ws, src, dst}) fs::create_directories(folder);
}

void ConverterRunTest::linkConverter() const {
  // qvconvert starts the tools that lie beside it: a link of its own in bin/
  // (made again when a test has emptied bin/).
  if (fs::exists(bin + "/qvconvert")) return;
  fs::create_directories(bin);
  // With an error code the call does not throw; a hard link cannot cross file systems, and then a
  // copy does the job.
  std::error_code ec;
  fs::create_hard_link(kBuildBin + "/qvconvert", bin + "/qvconvert", ec);
  if (ec) fs::copy_file(kBuildBin + "/qvconvert", bin + "/qvconvert");
}

// The script reads its exit code from these two files at each start, so calling this again changes
// the outcome of later runs.
void ConverterRunTest::fakeTool(const std::string& tool, int decodeExit, int encodeExit) {
  const std::string path = bin + "/" + tool;
  testfiles::writeFile(path, kFakeTool);
  ::chmod(path.c_str(), 0755);
  testfiles::writeFile(path + ".decode.exit", std::to_string(decodeExit));
  testfiles::writeFile(path + ".encode.exit", std::to_string(encodeExit));
}

// Several calls add up, as the script copies the whole folder. It does so whatever the exit code,
// so a failing decode can leave files too.
void ConverterRunTest::decodeWrites(const std::string& tool, const std::string& name,
                                    const std::string& content) {
  fs::create_directories(bin + "/" + tool + ".writes");
  testfiles::writeFile(bin + "/" + tool + ".writes/" + name, content);
}

void ConverterRunTest::toolSays(const std::string& tool, const std::string& action,
                                const std::string& text) {
  testfiles::writeFile(bin + "/" + tool + "." + action + ".says", text);
}

void ConverterRunTest::toolComplains(const std::string& tool, const std::string& action,
                                     const std::string& text) {
  testfiles::writeFile(bin + "/" + tool + "." + action + ".complains", text);
}

void ConverterRunTest::encodeWrites(const std::string& tool, const std::string& name,
                                    const std::string& content) {
  fs::create_directories(bin + "/" + tool + ".encode-writes");
  testfiles::writeFile(bin + "/" + tool + ".encode-writes/" + name, content);
}

// The file's presence is the signal; its content is not read.
void ConverterRunTest::encodeWritesNoResult(const std::string& tool) {
  testfiles::writeFile(bin + "/" + tool + ".encode.nothing", "");
}

std::string ConverterRunTest::report(const std::string& toFile) const {
  const std::string path = ws + "/" + toFile + "_conversion.txt";
  return fs::exists(path) ? testfiles::readFile(path) : "(no report)";
}

// The link is not replaced if bin already has an entry of that name: create_symlink throws then.
void ConverterRunTest::realTool(const std::string& tool, const std::string& metaval) {
  fs::create_symlink(kBuildBin + "/" + tool, bin + "/" + tool);
  if (!metaval.empty())
    fs::copy_file(kBuildBin + "/" + metaval, ws + "/" + metaval,
                  fs::copy_options::overwrite_existing);
}

// The first element is the program itself.
std::vector<std::string> ConverterRunTest::allArguments(const std::string& fromFile,
                                                        const std::string& toFile,
                                                        const std::string& from,
                                                        const std::string& to) const {
  return {bin + "/qvconvert",    "FROMFILE=" + fromFile, "TOFILE=" + toFile,
          "FILEID=" + fileId,    "FROMTD=TAP",           "TOTD=TAP",
          "FROMVERSION=" + from, "TOVERSION=" + to,      "SPATH=" + src,
          "DPATH=" + dst,        "INSTANCE=" + instance, "DATAPATH=" + data};
}

int ConverterRunTest::convert(const std::string& fromFile, const std::string& toFile,
                              const std::string& from, const std::string& to,
                              const std::vector<std::string>& extra) {
  std::vector<std::string> args = allArguments(fromFile, toFile, from, to);
  args.insert(args.end(), extra.begin(), extra.end());
  return runConverter(args);
}

int ConverterRunTest::runConverter(const std::vector<std::string>& args) {
  linkConverter();
  const std::string consolePath = root / "console.txt";
  // Waits for the process to end, so the console file is complete when it is read.
  const int code = qv::spawnWait(args, consolePath);
  console = testfiles::readFile(consolePath);
  return code;
}

// A key that no argument has is ignored, not added.
std::vector<std::string> ConverterRunTest::replaced(std::vector<std::string> args,
                                                    const std::vector<std::string>& values) {
  // The equals sign belongs to the key. Text without one gives an empty key, as npos + 1 wraps to
  // 0.
  auto key = [](const std::string& arg) { return arg.substr(0, arg.find('=') + 1); };
  for (const std::string& value : values)
    for (std::string& arg : args)
      if (arg.find('=') != std::string::npos && key(arg) == key(value)) arg = value;
  return args;
}

// The first entry is the path the tool was started by; its arguments follow from index 1. A new
// run of the same action overwrites the log.
std::vector<std::string> ConverterRunTest::loggedArguments(const std::string& tool,
                                                           const std::string& action) const {
  std::istringstream in(testfiles::readFile(bin + "/" + tool + "." + action + ".argv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Goes by the log of the fake script.
bool ConverterRunTest::ran(const std::string& tool, const std::string& action) const {
  return fs::exists(bin + "/" + tool + "." + action + ".argv");
}

std::vector<std::string> ConverterRunTest::workspaceFiles() const {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(ws)) names.push_back(f.path().filename().string());
  // The directory iterator promises no order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qv::conv::test
