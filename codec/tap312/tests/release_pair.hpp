#pragma once
// A release's decoders beside those of the release its tests tell it apart
// from (the "other": the release it derives from, or 3.12), on one fixture,
// and the release x case tables each release's test folder fills: the
// flags a value rule leaves, the flags a group's decoder leaves, and the
// "cond" mark an item gets, of each release.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "codec/tap312/tests/rule_cases.hpp"
#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {

using Flags = std::set<std::string>;

// The releases' names in the failure messages ("3.12", "3.10").
struct ReleaseNames {
  const char* other;
  const char* release;
  const char* of(bool ofRelease) const { return ofRelease ? release : other; }
};

template <class Release, class Other>
struct DecoderPair {
  DecoderFixture f;
  Other other{f.rs};
  Release release{f.rs};

  Tap312Decoder& decoder(bool ofRelease) {
    return ofRelease ? static_cast<Tap312Decoder&>(release) : static_cast<Tap312Decoder&>(other);
  }
  // Loads a group inside a call event of that name (the base element), or
  // ("") as the base element itself, and decodes it; answers the group.
  dom::Element* decode(bool ofRelease, const char* event, const std::string& xml,
                       GroupDecoder group) {
    dom::Element* g = *event ? f.loadInEvent(event, xml) : f.load(xml);
    if (!*event) f.rs.gBaseElement = g;
    (decoder(ofRelease).*group)(-1, 0, 0, g);
    return g;
  }
  // A split file decoded by one release's split decoder: its root, the
  // totals it gathered and the first page of call events it wrote.
  struct DecodedSplit {
    dom::Element* root = nullptr;
    SplitTotals totals;
    std::string firstPage;
  };
  DecodedSplit decodeSplit(bool ofRelease, const std::string& split) {
    const qv::testfiles::TempDir pages("qv_release_kinds");
    f.rs.gDestPath = pages.path.string();
    DecodedSplit decoded;
    decoded.root = f.load(split);
    ReleaseDecoder& splitDecoder = decoder(ofRelease);
    splitDecoder.decodeCEDSplitFile(-1, 0, 0, f.newEntry("splitfile"), decoded.root, 1,
                                    decoded.totals);
    decoded.firstPage = readFile(pages / (f.rs.gBERFilename + "_CED_1.xml"));
    return decoded;
  }
};

// The versions of split files each release's split decoder takes.
struct SplitVersionCase {
  const char* version;
  bool inOther, inRelease;
};

template <class Release, class Other>
void expectSplitVersions(std::span<const SplitVersionCase> cases) {
  DecoderPair<Release, Other> pair;
  for (const SplitVersionCase& c : cases) {
    EXPECT_EQ(pair.other.decodesSplitVersion(c.version), c.inOther) << c.version;
    EXPECT_EQ(pair.release.decodesSplitVersion(c.version), c.inRelease) << c.version;
  }
}

// ---- value rules ----------------------------------------------------------------------

struct RuleCase {
  const char* label;
  const char* base;  // the base element
  const char* path;  // parents and the element under test, below the base
  Rule ruleOther, ruleRelease;
  Flags flagsOther, flagsRelease;
};

inline void expectRuleFlags(std::span<const RuleCase> cases, ReleaseNames names) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(flagsAfter(c.base, c.path, c.ruleOther), c.flagsOther) << names.other;
    EXPECT_EQ(flagsAfter(c.base, c.path, c.ruleRelease), c.flagsRelease) << names.release;
  }
}

// ---- groups ---------------------------------------------------------------------------

struct GroupCase {
  const char* label;
  const char* event;  // the base element ("" : the group is a root child)
  const char* xml;    // the group
  GroupDecoder decoder;
  const char* flagged;  // path below the group of the element whose flags are compared ("": it)
  Flags flagsOther, flagsRelease;
};

template <class Release, class Other>
void expectGroupFlags(std::span<const GroupCase> cases, ReleaseNames names) {
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool ofRelease : {false, true}) {
      DecoderPair<Release, Other> pair;
      dom::Element* g = pair.decode(ofRelease, c.event, c.xml, c.decoder);
      EXPECT_EQ(flagsOf(*c.flagged ? at(g, c.flagged) : g),
                ofRelease ? c.flagsRelease : c.flagsOther)
          << names.of(ofRelease);
    }
  }
}

// ---- marks ----------------------------------------------------------------------------

// The "cond" mark each release gives an item (nullptr: none).
struct MarkCase {
  const char* label;
  const char* event;  // the base element ("" : the group is a root child)
  const char* xml;
  GroupDecoder decoder;
  const char* item;  // path below the group
  const char *condOther, *condRelease;
};

template <class Release, class Other>
void expectMarks(std::span<const MarkCase> cases, ReleaseNames names) {
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.label);
    for (bool ofRelease : {false, true}) {
      DecoderPair<Release, Other> pair;
      dom::Element* g = pair.decode(ofRelease, c.event, c.xml, c.decoder);
      const char* expected = ofRelease ? c.condRelease : c.condOther;
      const char* cond = at(g, c.item)->Attribute("cond");
      if (expected == nullptr) {
        EXPECT_EQ(cond, nullptr) << names.of(ofRelease) << ": " << cond;
      } else {
        EXPECT_STREQ(cond, expected) << names.of(ofRelease);
      }
    }
  }
}

}  // namespace qv::codec::test
