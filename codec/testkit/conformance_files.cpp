/*
 * Collects the inputs of the conformance test: the sample if it is on disk, then a file the
 * generator writes into the work folder during the call.
 */
#include "codec/testkit/conformance_files.hpp"

#include <cstdlib>
#include <filesystem>

#include "codec/tests/leaf_conformance.hpp"
#include "platform/process.hpp"
#include "platform/tests/test_files.hpp"

namespace fs = std::filesystem;

namespace qv::codec::conformance {

std::vector<Input> releaseInputs(const std::string& work) {
  const testkit::ConformanceFiles& files = testkit::conformanceFiles();
  std::vector<Input> inputs;
  const fs::path sample = fs::path(QV_SAMPLES_DIR) / files.sample;
  if (fs::exists(sample))
    inputs.push_back(
        Input{files.sampleName, testfiles::readFile(sample.string()), files.sampleRoot});
  const char* given = std::getenv("QV_CONFORMANCE_EVENTS");
  // Text that does not start with a positive number falls back to the default: 500 stays 500,
  // while abc, 0 and -5 give 1200.
  const long events = given && std::atol(given) > 0 ? std::atol(given) : 1200;
  const fs::path file = fs::path(work) / "generated.ber";
  std::vector<std::string> argv = {QV_RELEASE_GENERATOR, std::to_string(events), file.string()};
  argv.insert(argv.end(), files.generatorArgs.begin(), files.generatorArgs.end());
  Input generated{files.generatedName, "", files.generatedRoot};
  // If the generator fails, its entry is still added, with empty bytes.
  if (qv::spawnWait(argv) == 0) generated.ber = testfiles::readFile(file.string());
  inputs.push_back(generated);
  return inputs;
}

}  // namespace qv::codec::conformance
