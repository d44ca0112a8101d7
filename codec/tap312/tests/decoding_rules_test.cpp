// qv12r15 on the rows of the 3.12 table of decoding rules.
#include "codec/tap312/tests/decoding_rules.hpp"

namespace qv::codec::testkit {

const RuleTable& releaseRules() { return test::tap312DecodingRules(); }

}  // namespace qv::codec::testkit
