/*
 * Converts a document part as text for the family tests to compare and gives the tests readable
 * pair names. One overload sets up a fresh state from a previous event number; the other looks up
 * the pair, converts and then writes the event count through the same state.
 */
#include "converter/tests/family_fixtures.hpp"

#include "codec/core/split_files.hpp"
#include "converter/drivers.hpp"
#include "converter/release_pairs.hpp"
#include "converter/tests/xml_fixtures.hpp"

namespace qv::conv::test {

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

std::string pairName(const ::testing::TestParamInfo<PairCase>& info) {
  return std::string(info.param.from) + "_to_" + info.param.to;
}

std::string convertDocument(const PairCase& c, const std::string& rootChildren,
                            ConvertState& state) {
  const ServedPair* pair = findServedPair("TAP", c.from, c.to);
  // ASSERT_NE would need a function returning void, so the failure is recorded here and the next
  // line returns before the null pair is used.
  EXPECT_NE(pair, nullptr);
  if (!pair) return {};
  auto source = parseXml("<DataInterChange absidx=\"1\">" + rootChildren + "</DataInterChange>");
  auto target = std::make_unique<XMLDocument>();
  EXPECT_TRUE(convertTAP(*pair, *source, *target, state));
  writeEventCount(state, 42);
  return compactChildren(*target->RootElement());
}

std::string convertDocument(const PairCase& c, long previousEvent,
                            const std::string& rootChildren) {
  ConvertState state;
  state.gCEDCount = previousEvent;
  return convertDocument(c, rootChildren, state);
}

}  // namespace qv::conv::test
