// qv49r14's leaf conformance inputs: the public 3.09 notification and a
// generated 3.09 file of every event kind (see bench/gen_tap310.cpp).
#include "codec/testkit/conformance_files.hpp"

namespace qv::codec::testkit {

const ConformanceFiles& conformanceFiles() {
  static const ConformanceFiles kFiles{
      "tap_notification.ber", "TDWERFDXLKJE31707", "DataInterChange", {}};
  return kFiles;
}

}  // namespace qv::codec::testkit
