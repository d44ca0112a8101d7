#pragma once
// What the family tests share: the release pairs they run for, and the
// document part converted as the driver converts it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "converter/convert_state.hpp"

namespace qv::conv::test {

// A served release pair: source and target codes, and the release number a
// converted header states.
struct PairCase {
  const char* from;
  const char* to;
  const char* release;
};

void PrintTo(const PairCase& c, std::ostream* os);
// "310_to_311": the instantiation's name of the pair.
std::string pairName(const ::testing::TestParamInfo<PairCase>& info);

// `rootChildren` converted by the pair's document converter, with the
// entry's event count written as 42 afterwards, as the driver does once the
// split files are converted; the converted root's children, compactly.
std::string convertDocument(const PairCase& c, const std::string& rootChildren,
                            ConvertState& state);
// The same for an entry after one whose last event was `previousEvent` (-1:
// the first entry of a run).
std::string convertDocument(const PairCase& c, long previousEvent, const std::string& rootChildren);

}  // namespace qv::conv::test
