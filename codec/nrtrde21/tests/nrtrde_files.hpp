#pragma once
// NRTRDE files made at test time (XER written by the test or by the file
// generator, turned into DER by the module set's converter) and run through
// the real qvnrtrde21 of this build (codec/testkit/tool_run.hpp).
#include <string>

#include "codec/testkit/text_checks.hpp"
#include "codec/testkit/tool_run.hpp"
#include "codec/testkit/xer.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::nrtrde21::test {

using qv::testfiles::readFile;
using qv::testfiles::writeFile;
using testkit::bcd;
using testkit::el;
using testkit::num;
using testkit::text;
using testkit::withoutAbsidx;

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

// qvnrtrde21 on one file of that name.
struct ToolRun : testkit::ToolRun {
  explicit ToolRun(std::string fileName);
};

// Compares `actual` with the golden file `name` of the NRTRDE tests; with
// QV_UPDATE_GOLDEN set it rewrites the golden file instead.
void expectGolden(const std::string& actual, const std::string& name);

}  // namespace qv::codec::nrtrde21::test
