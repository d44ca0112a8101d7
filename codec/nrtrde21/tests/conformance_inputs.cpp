// What qvnrtrde21's leaf conformance test needs of the release: its root, where
// the call events stand, and its inputs (the public NRTRDE sample and a
// generated file of every event kind and item, see bench/gen_nrtrde21.cpp).
#include <cstdlib>
#include <filesystem>

#include "codec/tests/leaf_conformance.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;

namespace qv::codec::conformance {

const Release& release() {
  static const Release kRelease{{{"Nrtrde", "NRT", "NR", {}, false}}, {{"callEvents", "Nrtrde"}}};
  return kRelease;
}

std::vector<Input> releaseInputs(const std::string& work) {
  std::vector<Input> inputs;
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / "nrt_2_1.ber";
  if (fs::exists(sample))
    inputs.push_back(Input{"NRDEUD1FRAF10000001", testfiles::readFile(sample.string()), "Nrtrde"});
  const char* given = std::getenv("QV_CONFORMANCE_EVENTS");
  const long events = given && std::atol(given) > 0 ? std::atol(given) : 1200;
  const fs::path file = fs::path(work) / "generated.ber";
  Input generated{"NRDEUD1FRAF10000002", "", "Nrtrde"};
  if (qv::spawnWait({QV_GEN_NRTRDE21, std::to_string(events), file.string()}) == 0)
    generated.ber = testfiles::readFile(file.string());
  inputs.push_back(generated);
  return inputs;
}

}  // namespace qv::codec::conformance
