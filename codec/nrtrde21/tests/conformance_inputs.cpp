// What qvnrtrde21's leaf conformance test needs of the release: its root, where
// the call events stand, and its inputs (the public NRTRDE sample and a
// generated file of every event kind and item, see bench/gen_nrtrde21.cpp).
#include "codec/testkit/conformance_files.hpp"
#include "codec/tests/leaf_conformance.hpp"

namespace qv::codec::conformance {

const Release& release() {
  static const Release kRelease{{{"Nrtrde", "NRT", "NR", {}, false}}, {{"callEvents", "Nrtrde"}}};
  return kRelease;
}

}  // namespace qv::codec::conformance

namespace qv::codec::testkit {

const ConformanceFiles& conformanceFiles() {
  static const ConformanceFiles kFiles{
      "nrt_2_1.ber", "NRDEUD1FRAF10000001", "Nrtrde", {}, "NRDEUD1FRAF10000002", "Nrtrde"};
  return kFiles;
}

}  // namespace qv::codec::testkit
