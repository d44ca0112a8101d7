// qv10r14's leaf conformance inputs: the public 3.10 sample and a generated
// file of every event kind (see bench/gen_tap310.cpp).
#include "codec/testkit/conformance_files.hpp"

namespace qv::codec::testkit {

const ConformanceFiles& conformanceFiles() {
  static const ConformanceFiles kFiles{
      "tap_3_10_sample.ber", "CDWERFDXLKJE31707", "DataInterChange", {}};
  return kFiles;
}

}  // namespace qv::codec::testkit
