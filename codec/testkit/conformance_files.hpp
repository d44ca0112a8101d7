#pragma once
// What the leaf conformance test of a release tool reads
// (codec/tests/leaf_conformance.hpp): the release's public sample, when the
// samples folder has it, and a file of every event kind from the release's
// generator (named by the test's definitions, qv_release_test_definitions).
// Each release names its files in its test folder; the TAP releases share
// their roots (tap_roots.cpp).
#include <string>
#include <vector>

namespace qv::codec::testkit {

struct ConformanceFiles {
  std::string sample;                      // in the public samples folder
  std::string sampleName;                  // the file name the tool is given
  std::string sampleRoot;                  // its root type
  std::vector<std::string> generatorArgs;  // after the count and the file
  std::string generatedName = "CDDEUD1FRAF100002";
  std::string generatedRoot = "DataInterChange";
};
// The release's; defined in its test folder.
const ConformanceFiles& conformanceFiles();

}  // namespace qv::codec::testkit
