#pragma once
// The rules the 3.10 decoders state, as the table the releases derived from
// 3.10 start from (codec/testkit/decoding_rules.hpp).
#include "codec/testkit/decoding_rules.hpp"

namespace qv::codec::test {

const testkit::RuleTable& tap310DecodingRules();

}  // namespace qv::codec::test
