/*
 * Builds NRTRDE test input as XER text, either from a fixed header with the caller's events or by
 * running the generator, and has the testkit converter turn it into DER. The tool runs and golden
 * comparisons are testkit's own, bound here to this module's paths and names.
 */
#include "codec/nrtrde21/tests/nrtrde_files.hpp"

#include "platform/process.hpp"

namespace qv::codec::nrtrde21::test {

namespace {

// The values are matched by position, so their order has to follow testkit::Tool.
testkit::Tool nrtrdeTool() {
  return testkit::Tool{
      QV_RELEASE_TOOL,      QV_RELEASE_VERSION, "",      "NRT", QV_RELEASE_CONVERTER,
      QV_RELEASE_GENERATOR, QV_RELEASE_METAVAL, "Nrtrde"};
}

}  // namespace

// A count of 0 is still written; a negative one leaves the element out.
std::string nrtrdeXer(const std::string& events, long count, bool withList) {
  return el("Nrtrde", num("specificationVersionNumber", 2) + num("releaseVersionNumber", 1) +
                          text("sender", "AAAAA") + text("recipient", "BBBBB") +
                          text("sequenceNumber", "0000001") +
                          text("fileAvailableTimeStamp", "20230105010000") +
                          text("utcTimeOffset", "+0100") +
                          (withList ? el("callEvents", events) : std::string()) +
                          (count >= 0 ? num("callEventsCount", count) : std::string()));
}

std::string convert(const std::string& input, const std::string& flags) {
  std::string output;
  return testkit::convert(QV_RELEASE_CONVERTER, input, flags, "Nrtrde", output) ? output : "";
}

std::string generatedXer(long events) {
  qv::testfiles::TempDir dir("qvnrt_gen");
  // The last argument selects XER; without it the generator writes BER.
  if (qv::spawnWait({QV_RELEASE_GENERATOR, std::to_string(events), dir / "file.xer", "xer"}) != 0)
    return {};
  return readFile(dir / "file.xer");
}

ToolRun::ToolRun(std::string fileName) : testkit::ToolRun(nrtrdeTool(), std::move(fileName)) {}

void expectGolden(const std::string& actual, const std::string& name) {
  testkit::expectGolden(QV_RELEASE_TEST_DATA, actual, name);
}

}  // namespace qv::codec::nrtrde21::test
