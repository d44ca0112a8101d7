// qv123r14's leaf conformance inputs: the public RAP 1.4 acknowledgement and
// a generated 3.01 file of every event kind (see bench/gen_tap123.cpp): the
// module this test compares with is the 3.01 one, which the tool reads a
// file of release 1 with.
#include "codec/testkit/conformance_files.hpp"

namespace qv::codec::testkit {

const ConformanceFiles& conformanceFiles() {
  static const ConformanceFiles kFiles{"rap_ack.ber", "rap_ack.ber", "RapDataInterChange", {"1"}};
  return kFiles;
}

}  // namespace qv::codec::testkit
