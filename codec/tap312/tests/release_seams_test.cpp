// What a release layer builds on: tables derived from the 3.12 ones by named
// row changes, groups and rules of the release's own class in the 3.12 walk,
// tables of any length, and the split decoder driven by the release's kinds
// of call event and versions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "codec/tap312/tests/test_support.hpp"

namespace qv::codec::test {
namespace {

using dom::Element;

std::vector<std::string> rowNames(const GroupSpec& g) {
  std::vector<std::string> names;
  for (const ChildSpec& c : g.children) names.emplace_back(c.name);
  return names;
}

const ChildSpec kBaseRows[] = {
    {.name = "a", .cond = Cond::M, .missing = "se30"},
    {.name = "b", .missing = "se31"},
    {.name = "c", .conv = Conv::Text},
};
const GroupSpec kBase{"group", kBaseRows, Missing::AlsoEmpty};

TEST(DerivedTable, RowsChangedRemovedAndAddedByName) {
  DerivedTable t(kBase);
  t.remove("a")
      .change("b", [](ChildSpec& r) { r.missing = "se35"; })
      .add({.name = "x", .missing = "se40"}, "b")
      .add({.name = "z"});
  EXPECT_EQ(rowNames(t.table()), (std::vector<std::string>{"b", "x", "c", "z"}));
  EXPECT_STREQ(t.table().children[0].missing, "se35");
  EXPECT_STREQ(t.table().name, "group");
  // The base table is left as it was.
  EXPECT_EQ(rowNames(kBase), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_STREQ(kBase.children[1].missing, "se31");
}

// A row added before another takes its place in the element's order, and
// the missing items of the group are reported in that order: the error rows
// follow the rows of the table, not the order in which they were added.
TEST(DerivedTable, ARowAddedBeforeAnotherIsCheckedInItsPlace) {
  DerivedTable t(kBase);
  t.addBefore({.name = "first", .missing = "se29"}, "a")
      .addBefore({.name = "between", .missing = "se40"}, "b");
  EXPECT_EQ(rowNames(t.table()), (std::vector<std::string>{"first", "a", "between", "b", "c"}));
  DecoderFixture f;
  Element* g = f.load("<group><c/></group>");
  f.rs.gBaseElement = g;
  f.decoder->checkMissing(-1, -1, 0, g, t.table(), Seen{});
  std::vector<std::string> codes;
  for (const tinyxml2::XMLElement* row = f.errorRows->FirstChildElement("ROW"); row;
       row = row->NextSiblingElement("ROW"))
    codes.emplace_back(row->Attribute("ErrorCode"));
  EXPECT_EQ(codes, (std::vector<std::string>{"se29", "se30", "se40", "se31"}));
}

TEST(DerivedTable, ARowTheBaseLacksIsAFault) {
  DerivedTable t(kBase);
  EXPECT_THROW(t.remove("nope"), std::logic_error);
  EXPECT_THROW(t.change("nope", [](ChildSpec&) {}), std::logic_error);
  EXPECT_THROW(t.add({.name = "x"}, "nope"), std::logic_error);
  EXPECT_THROW(t.addBefore({.name = "x"}, "nope"), std::logic_error);
  ReleaseTables tables;
  tables.derive(kBase);
  EXPECT_THROW(tables.derive(kBase), std::logic_error);
}

// A release of the tests: its own table for kBase, a group of its own with a
// long table, its own rule and hook, and its own kinds of call event.
class TestRelease : public Tap312Decoder {
 public:
  explicit TestRelease(RunState& rs) : Tap312Decoder(rs, kSplit) {
    tables_.derive(kBase).remove("a").add({.name = "d", .missing = "se39"});
  }
  const GroupSpec& table(const GroupSpec& base) const override { return tables_.of(base); }

  int decodeLongGroup(int gp, int p, int pos, Element* e) {
    decodeGroup(gp, p, pos, e, longGroup());
    return 0;
  }
  static const GroupSpec& longGroup();

  std::vector<std::string> seenTexts;
  int moc = 0;
  int decodeMoc(int, int, int, Element*) {
    ++moc;
    return 0;
  }

 private:
  static const TapEventKind kKinds[];
  static const char* const kVersions[];
  static const TapSplitRelease kSplit;
  ReleaseTables tables_;
};

void keepText(TestRelease& d, const Here&, const Leaf& leaf) { d.seenTexts.push_back(leaf.text); }
void markAfter(TestRelease& d, Element* child, const Here&, const Leaf*) {
  child->SetAttribute("after", static_cast<int>(d.seenTexts.size()));
}

const GroupSpec& TestRelease::longGroup() {
  // More rows than one word of the walk's record holds; the last two are checked.
  static const std::vector<ChildSpec> rows = [] {
    static std::vector<std::string> names;
    for (int i = 0; i < 70; ++i) names.push_back("item" + std::to_string(i));
    std::vector<ChildSpec> r;
    for (const std::string& n : names) r.push_back({.name = n.c_str()});
    r[68].missing = "se68";
    r[69] = {.name = r[69].name,
             .conv = Conv::Group,
             .missing = "se69",
             .decoder = releaseDecoder(&TestRelease::decodeLongGroup)};
    r[67].rule = releaseRule<keepText>;
    r[67].after = releaseHook<markAfter>;
    return r;
  }();
  static const GroupSpec g{"long", rows, Missing::AlsoEmpty};
  return g;
}

const TapEventKind TestRelease::kKinds[] = {
    {{"mobileOriginatedCall", "MOC", &SplitTotals::moc, false},
     releaseDecoder(&TestRelease::decodeMoc),
     false},
};
const char* const TestRelease::kVersions[] = {"311", "312"};
const TapSplitRelease TestRelease::kSplit{kKinds, kVersions};

TEST(ReleaseTables, EveryGroupDecoderAsksForTheReleasesTable) {
  DecoderFixture f;
  TestRelease release(f.rs);
  Element* g = f.load("<group><a/><b/></group>");
  f.rs.gBaseElement = g;
  release.decodeGroup(-1, -1, 0, g, kBase);
  // Row "a" is gone (its child is passed over), "d" was added.
  EXPECT_EQ(flagsOf(g), (std::set<std::string>{"se39"}));
  EXPECT_EQ(at(g, "a")->Attribute("cond"), nullptr);
  // The 3.12 decoder keeps the base table.
  DecoderFixture f312;
  Element* g312 = f312.load("<group><b/></group>");
  f312.rs.gBaseElement = g312;
  f312.decoder->decodeGroup(-1, -1, 0, g312, kBase);
  EXPECT_EQ(flagsOf(g312), (std::set<std::string>{"se30"}));
}

TEST(ReleaseTables, AReleasesOwnGroupRuleAndHookInALongTable) {
  DecoderFixture f;
  TestRelease release(f.rs);
  Element* g = f.load("<long><item67>x</item67><item69><item68/></item69></long>");
  f.rs.gBaseElement = g;
  release.decodeLongGroup(-1, -1, 0, g);
  EXPECT_EQ(release.seenTexts, std::vector<std::string>{"x"});
  EXPECT_STREQ(at(g, "item67")->Attribute("after"), "1");
  // Row 68 missing on the group; row 69 met, decoded by the release's own
  // decoder, whose walk misses 69 inside.
  EXPECT_EQ(flagsOf(g), (std::set<std::string>{"se68"}));
  EXPECT_EQ(flagsOf(at(g, "item69")), (std::set<std::string>{"se69"}));
}

TEST(SplitRelease, KindsAndVersionsAreTheReleases) {
  struct Case {
    const char* version;
    bool r312;
    bool release;
  };
  const Case cases[] = {
      {"312", true, true}, {"311", false, true}, {"310", false, false}, {"", false, false}};
  DecoderFixture f;
  TestRelease release(f.rs);
  for (const Case& c : cases) {
    EXPECT_EQ(f.decoder->decodesSplitVersion(c.version), c.r312) << c.version;
    EXPECT_EQ(release.decodesSplitVersion(c.version), c.release) << c.version;
  }
  ASSERT_EQ(release.eventKinds().size(), 1u);
  EXPECT_EQ(f.decoder->eventKinds().size(), 9u);
}

TEST(SplitRelease, TheSplitDecoderWalksTheReleasesKinds) {
  DecoderFixture f;
  f.rs.gGenCedDataset = false;
  TestRelease release(f.rs);
  Element* split = f.load(
      "<callEventDetails><mobileOriginatedCall ced=\"1\"><x/></mobileOriginatedCall>"
      "<mobileOriginatedCall ced=\"2\"/><mobileTerminatedCall ced=\"3\"><x/>"
      "</mobileTerminatedCall></callEventDetails>");
  tinyxml2::XMLDocument list;  // the decode list the entry belongs to
  tinyxml2::XMLElement* entry = list.NewElement("splitfile");
  SplitTotals totals;
  release.decodeCEDSplitFile(-1, 0, 0, entry, split, 1, totals);
  EXPECT_EQ(release.moc, 1);  // the empty one is counted, not decoded
  EXPECT_EQ(totals.moc, 2);
  EXPECT_EQ(totals.mtc, 0);  // not a kind of this release
  auto expectCounts = [](const auto* e) {
    EXPECT_STREQ(e->Attribute("cedCount"), "3");
    EXPECT_STREQ(e->Attribute("mocCount"), "2");
    EXPECT_STREQ(e->Attribute("mtcCount"), "0");
    EXPECT_STREQ(e->Attribute("msgCount"), "0");
  };
  expectCounts(split);
  expectCounts(entry);
  EXPECT_STREQ(at(split, "mobileOriginatedCall")->Attribute("cond"), "M");
  EXPECT_EQ(split->LastChildElement()->Attribute("cond"), nullptr);
}

}  // namespace
}  // namespace qv::codec::test
