// The served release pairs and the choice of the codec tools.
#include "converter/release_pairs.hpp"

#include <gtest/gtest.h>

#include "converter/families.hpp"
#include "converter/rule_tables.hpp"
#include "converter/tool_choice.hpp"

namespace qv::conv::test {
namespace {

TEST(ReleasePairs, EveryServedPairHasItsConvertersAndTools) {
  ASSERT_FALSE(servedPairs().empty());
  for (const ServedPair& pair : servedPairs()) {
    SCOPED_TRACE(std::string(pair.fromVersion) + " to " + pair.toVersion);
    const Table* document = findConverter(pair.documentConverter);
    const Table* split = findConverter(pair.splitFileConverter);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(split, nullptr);
    EXPECT_STREQ(document->name, pair.documentConverter);
    EXPECT_FALSE(getDecodeProg(pair.fromVersion).empty());
    EXPECT_FALSE(getEncodeProg(pair.targetKind, pair.fromVersion, pair.toVersion).empty());
    EXPECT_EQ(findServedPair(pair.targetKind, pair.fromVersion, pair.toVersion), &pair);
  }
}

TEST(ReleasePairs, LookUp) {
  struct {
    const char* kind;
    const char* from;
    const char* to;
    const char* release;  // nullptr: not served
  } cases[] = {
      {"TAP", "312", "311", "11"},
      {"TAP", "311", "312", "12"},
      {"TAP", "312", "312", "12"},
      {"TAP", "311", "311", "11"},
      {"TAP", "312", "0311", "11"},  // a target is read by its number
      {"TAP", "312", "311x", "11"},
      {"TAP", "312x", "311", nullptr},  // a source by its code
      {"TAP", "310", "309", nullptr},
      {"TAP", "202", "311", nullptr},
      // 3.10 up to 3.11 and 3.12 and down from them, not into itself.
      {"TAP", "310", "311", "11"},
      {"TAP", "310", "312", "12"},
      {"TAP", "311", "310", "10"},
      {"TAP", "312", "310", "10"},
      {"TAP", "310", "310", nullptr},
      {"TAP", "0310", "312", nullptr},
      // 3.04/3.09 and 3.01-3.03 up to 3.11 and 3.12 and down from them, not
      // between each other (older sources are read by their number).
      {"TAP", "309", "311", "11"},
      {"TAP", "304", "312", "12"},
      {"TAP", "312", "309", "9"},
      {"TAP", "311", "304", "4"},
      {"TAP", "302", "311", "11"},
      {"TAP", "0303", "312", "12"},
      {"TAP", "312", "301", "1"},
      {"TAP", "311", "303", "3"},
      {"TAP", "309", "304", nullptr},
      {"TAP", "303", "309", nullptr},
      {"TAP", "301", "302", nullptr},
      {"TAP", "310", "309", nullptr},
      {"TAP", "", "", nullptr},
      {"tap", "312", "311", nullptr},
      // A return or NRTRDE file of any TAP release's decoded XML.
      {"RAP", "312", "14", ""},
      {"RAP", "309", "14", ""},
      {"RAP", "0304", "14", ""},
      {"RAP", "312", "15", nullptr},
      {"NRT", "312", "21", ""},
      {"NRT", "301", "21", ""},
      {"NRT", "202", "21", nullptr},
      {"NRT", "312", "311", nullptr},
  };
  for (const auto& c : cases) {
    const ServedPair* pair = findServedPair(c.kind, c.from, c.to);
    SCOPED_TRACE(std::string(c.kind) + " " + c.from + " to " + c.to);
    if (!c.release) {
      EXPECT_EQ(pair, nullptr);
    } else {
      ASSERT_NE(pair, nullptr);
      EXPECT_STREQ(pair->releaseNumber, c.release);
    }
  }
}

TEST(ToolChoice, ByReleaseCodeAndTargetKind) {
  struct {
    const char* kind;
    const char* from;
    const char* to;
    const char* decoder;
    const char* encoder;
  } cases[] = {
      {"TAP", "312", "311", "qv12r15", "qv11r14"},
      {"TAP", "311", "312", "qv11r14", "qv12r15"},
      {"TAP", "310", "312", "qv10r14", "qv12r15"},
      {"TAP", "309", "311", "qv49r14", "qv11r14"},
      {"TAP", "304", "303", "qv49r14", "qv123r14"},
      {"TAP", "301", "302", "qv123r14", "qv123r14"},
      {"RAP", "311", "14", "qv11r14", "qv11r14"},  // a return file: the source's tool
      {"NRT", "312", "21", "qv12r15", "qvnrtrde21"},
      {"TAP", "21", "21", "", "qvnrtrde21"},
      {"TAP", "305", "311", "", "qv11r14"},
      {"TAP", "", "", "", ""},
      {"TAP", "202", "202", "", ""},  // release 2.2 has no tool here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.from + " to " + c.to);
    EXPECT_EQ(getDecodeProg(c.from), c.decoder);
    EXPECT_EQ(getEncodeProg(c.kind, c.from, c.to), c.encoder);
  }
}

}  // namespace
}  // namespace qv::conv::test
