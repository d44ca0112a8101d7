#pragma once
// NRTRDE files made at test time (XER written by the test or by the file
// generator, turned into DER by the module set's converter) and run through
// the real qvnrtrde21 in a workspace of their own: decode and validate into
// the instance folder, encode from there into an output folder.
#include <string>
#include <vector>

#include "platform/tests/test_files.hpp"

namespace qv::codec::nrtrde21::test {

// XER pieces: an element, an octet string of characters, packed BCD, an integer.
std::string el(const std::string& name, const std::string& content);
std::string text(const std::string& name, const std::string& value);
std::string bcd(const std::string& name, const std::string& digits);
std::string num(const std::string& name, long long value);

// An NRTRDE file from AAAAA to BBBBB, sequence 0000001, with these call
// events (no call-event list with `withList` false) and, when `count` is not
// negative, that callEventsCount.
std::string nrtrdeXer(const std::string& events, long count, bool withList = true);
// The name that file's header items agree with.
inline constexpr const char* kFileName = "NRAAAAABBBBB0000001";

// The converter of the module set: `flags` "-ixer -oder" or "-iber -oxer".
// Answers the output ("" when the converter refused the input).
std::string convert(const std::string& input, const std::string& flags);
// The generator's file of `events` call events as XER (file name
// NRDEUD1FRAF10000001).
std::string generatedXer(long events);
inline constexpr const char* kGeneratedName = "NRDEUD1FRAF10000001";

class ToolRun {
 public:
  explicit ToolRun(std::string fileName);

  // The input file in the source folder.
  void writeInput(const std::string& bytes);
  bool writeInputXer(const std::string& xer);  // false when it does not convert

  // qvnrtrde21 with the run's keys and these switches ("-D", "-V", "-E", "-R" ...).
  // Decode and validate read the source folder and write the instance folder;
  // encode reads the instance folder and writes the output folder. Answers the
  // exit code; the console text is kept in `console`.
  int run(const std::vector<std::string>& switches);

  std::string decoded(const std::string& suffix = ".xml") const;  // instance folder/name+suffix
  std::string encoded() const;                                     // output folder/name
  std::string decodeList() const;
  std::string encodeList() const;

  std::string console;
  std::string name;
  qv::testfiles::TempDir root{"qvnrt_run"};
  std::string src, inst, out, data;
};

// A saved document without its "absidx" numbers (they start from the clock).
std::string withoutAbsidx(const std::string& xml);
// Compares `actual` with the golden file `name` of the NRTRDE tests; with
// QV_UPDATE_GOLDEN set it rewrites the golden file instead.
void expectGolden(const std::string& actual, const std::string& name);

using qv::testfiles::readFile;
using qv::testfiles::writeFile;

}  // namespace qv::codec::nrtrde21::test
