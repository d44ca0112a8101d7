#pragma once
// What the leaf conformance test of a TAP release tool reads: the TAP and
// RAP roots, where their call events stand, and the release's inputs, a
// public sample and a file of every event kind from the release's generator
// (compiled into the test by qv_add_release_tests, with the definitions
// that name the generator).
#include <string>
#include <vector>

namespace qv::codec::testkit {

struct ConformanceFiles {
  std::string sample;      // in the public samples folder
  std::string sampleName;  // the file name the tool is given
  std::string sampleRoot;  // its root type
  std::vector<std::string> generatorArgs;  // after the count and the file
};
// The release's; defined in its test folder.
const ConformanceFiles& conformanceFiles();

}  // namespace qv::codec::testkit
