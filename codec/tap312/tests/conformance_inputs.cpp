// What qv12r15's leaf conformance test needs of the release besides the TAP
// roots (codec/testkit/tap_roots.cpp): its inputs (the public TAP 3.12 and RAP samples,
// a generated file with the edge values, see bench/gen_tap312.cpp, and a
// batch holding one event of each kind with the header blocks).
#include <cstdlib>
#include <filesystem>

#include "codec/tests/leaf_conformance.hpp"
#include "encode_fixtures.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace qv::codec::conformance {

namespace {

// The generated file's size: QV_CONFORMANCE_EVENTS, else enough events for
// every edge value to come round several times.
long generatedEvents() {
  const char* given = std::getenv("QV_CONFORMANCE_EVENTS");
  long n = given ? std::atol(given) : 0;
  return n > 0 ? n : 1200;
}

Input generated(const std::string& work) {
  const fs::path file = fs::path(work) / "generated.ber";
  const int rc = qv::spawnWait(
      {QV_RELEASE_GENERATOR, std::to_string(generatedEvents()), file.string(), "--edge-values"},
      (fs::path(work) / "generator.txt").string());
  Input in{"CDDEUD1FRAF100001", "", "DataInterChange", true};
  if (rc == 0) in.ber = enc::test::readFile(file.string());
  return in;
}

// One event of each kind between the header blocks of a transfer batch.
Input everyKind() {
  using namespace enc::test;
  std::vector<Node> events;
  for (auto& [kind, event] : everyEventKind()) events.push_back(event);
  Node batch = transferBatchHeaderFixture();
  std::vector<Node>& blocks = batch.children[0].children;
  blocks.insert(blocks.end() - 1, group("callEventDetails", events));
  return Input{"CDDEUD1FRAF200042", derFromXer(toXer(batch), "DataInterChange"), "DataInterChange",
               false};
}

}  // namespace

std::vector<Input> releaseInputs(const std::string& work) {
  std::vector<Input> inputs;
  const fs::path samples = QV_SAMPLES_DIR;
  const std::pair<const char*, const char*> sampleFiles[] = {
      {"tap_3_12_valid.ber", "DataInterChange"},
      {"tap_3_12_valid_some_cdr_indefinite.ber", "DataInterChange"},
      {"rap_ack.ber", "RapDataInterChange"},
  };
  for (const auto& [file, root] : sampleFiles)
    if (fs::exists(samples / file))
      inputs.push_back(Input{file, enc::test::readFile((samples / file).string()), root, false});
  inputs.push_back(generated(work));
  inputs.push_back(everyKind());
  inputs.push_back(Input{
      "CDDEUD1FRAF200043",
      enc::test::derFromXer(enc::test::toXer(enc::test::notificationFixture()), "DataInterChange"),
      "DataInterChange", false});
  return inputs;
}

}  // namespace qv::codec::conformance
