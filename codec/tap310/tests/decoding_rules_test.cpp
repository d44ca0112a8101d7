// qv10r14 on the rows of the 3.10 table of decoding rules.
#include "codec/tap310/tests/decoding_rules.hpp"

namespace qv::codec::testkit {

const RuleTable& releaseRules() { return test::tap310DecodingRules(); }

}  // namespace qv::codec::testkit
