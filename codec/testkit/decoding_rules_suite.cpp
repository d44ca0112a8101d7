// The one runner of every release's table of the rules its decoders state
// (decoding_rules.hpp): a test per row, on the release's tool of this build.
#include <gtest/gtest.h>

#include <cctype>

#include "codec/testkit/decoding_rules.hpp"
#include "codec/testkit/release_suites.hpp"

namespace qv::codec::testkit {
namespace {

class DecodingRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(DecodingRuleTest, HoldsAsStated) { checkRule(releaseTool(), GetParam()); }

// The subject and the label, in the characters a test's name may hold.
std::string ruleName(const testing::TestParamInfo<RuleCase>& info) {
  std::string name;
  for (char c : info.param.rule.subject + "__" + info.param.rule.label)
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rules, DecodingRuleTest, testing::ValuesIn(releaseRules().cases()),
                         ruleName);

}  // namespace
}  // namespace qv::codec::testkit
