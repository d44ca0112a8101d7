// What qv123r14's leaf conformance test needs of the releases: their roots,
// where the call events stand, and their inputs (the public RAP 1.4
// acknowledgement and a generated 3.01 file of every event kind, see
// bench/gen_tap123.cpp): the module this test compares with is the 3.01 one,
// which the tool reads a file of release 1 with.
#include <cstdlib>
#include <filesystem>

#include "codec/tests/leaf_conformance.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;

namespace qv::codec::conformance {

const Release& release() {
  static const Release kRelease{
      {{"DataInterChange", "TAP", "CD", {}, false},
       // A RAP file's encoder writes error details of its own, made from the
       // decoded file's error flags, and leaves the total severe return tax unfilled.
       {"RapDataInterChange", "RAP", "RC", {"errorDetail", "totalSevereReturnTax"}, true}},
      {{"callEventDetails", "transferBatch"}, {"callEventDetail", "severeReturn"}}};
  return kRelease;
}

std::vector<Input> releaseInputs(const std::string& work) {
  std::vector<Input> inputs;
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "rap_ack.ber";
  if (fs::exists(sample))
    inputs.push_back(Input{"rap_ack.ber", testfiles::readFile(sample.string()),
                           "RapDataInterChange"});
  const char* given = std::getenv("QV_CONFORMANCE_EVENTS");
  const long events = given && std::atol(given) > 0 ? std::atol(given) : 1200;
  const fs::path file = fs::path(work) / "generated.ber";
  Input generated{"CDDEUD1FRAF100002", "", "DataInterChange"};
  if (qv::spawnWait({QV_GEN_TAP123, std::to_string(events), file.string(), "1"}) == 0)
    generated.ber = testfiles::readFile(file.string());
  inputs.push_back(generated);
  return inputs;
}

}  // namespace qv::codec::conformance
