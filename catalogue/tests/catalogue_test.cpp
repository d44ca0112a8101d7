// The catalogue holds one consistent set of facts per release and per tool.
#include "catalogue/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv::catalogue {
namespace {

TEST(Catalogue, EveryReleaseNamesAKnownToolOrNone) {
  for (const ReleaseFacts& r : releases()) {
    if (!*r.tool) continue;
    EXPECT_NE(tool(r.tool), nullptr) << r.kind << " " << r.release;
    // A release a tool decodes travels with a version code.
    EXPECT_STRNE(r.code, "") << r.kind << " " << r.release;
  }
}

TEST(Catalogue, ReleasesAndToolsAreNamedOnce) {
  std::set<std::string> releasesSeen, toolsSeen;
  for (const ReleaseFacts& r : releases())
    EXPECT_TRUE(releasesSeen.insert(std::string(r.kind) + " " + r.release).second) << r.release;
  for (const ToolFacts& t : tools()) EXPECT_TRUE(toolsSeen.insert(t.name).second) << t.name;
}

TEST(Catalogue, LookUps) {
  struct Case {
    const char* release;
    const char* code;
    const char* tool;
    const char* metaval;
    const char* rap;
  };
  const Case cases[] = {
      {"3.12", "312", "qv12r15", "metaval12.xml", "1.5"},
      {"3.11", "311", "qv11r14", "metaval11.xml", "1.4"},
      {"3.9", "309", "qv49r14", "metaval49.xml", "1.4"},
      {"3.1", "301", "qv123r14", "metaval49.xml", "1.4"},
      {"2.2", "", "", "", ""},
      {"2.1", "21", "qvnrtrde21", "metavalnr21.xml", ""},
      {"1.4", "14", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    const ReleaseFacts* r = releaseNamed(c.release);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(versionCode(c.release), c.code);
    EXPECT_STREQ(r->tool, c.tool);
    EXPECT_EQ(metavalOf(*r), c.metaval);
    if (std::string(r->kind) == "TAP") {
      EXPECT_EQ(rapReleaseOf(c.release), c.rap);
    }
  }
  EXPECT_EQ(versionCode("3.5"), "");
  EXPECT_EQ(releaseNamed(""), nullptr);
}

// A tool is found by its exact name only: a path or a folder name that holds
// a tool's name is no tool.
TEST(Catalogue, ToolByExactName) {
  ASSERT_NE(tool("qv123r14"), nullptr);
  EXPECT_STREQ(tool("qv123r14")->name, "qv123r14");
  EXPECT_STREQ(tool("qv12r15")->rapFromVersion, "312");
  EXPECT_STREQ(tool("qvnrtrde21")->rapFromVersion, "");
  for (const char* notATool : {"./qv12r15", "/opt/q/bin/qv123r14", "/data/qv12r15data/bin/qv11r14",
                               "qv12r15data", "qvconvert", ""})
    EXPECT_EQ(tool(notATool), nullptr) << notATool;
}

TEST(Catalogue, ReleasesOfAKindInTheOrderTheWorkbenchOffersThem) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(releasesOf("TAP"),
            (Names{"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2"}));
  EXPECT_EQ(releasesOf("NRTRDE"), Names{"2.1"});
  EXPECT_EQ(releasesOf("RAP"), Names{"1.4"});
  EXPECT_EQ(releasesOf("XYZ"), Names{});
}

// The conversion wizard's matrix of target releases of the same kind.
TEST(Catalogue, ConversionTargetsOfEachRelease) {
  using Names = std::vector<std::string>;
  const Names all{"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2"};
  const struct {
    const char* kind;
    const char* release;
    Names targets;
  } cases[] = {
      {"TAP", "3.12", all},
      {"TAP", "3.11", all},
      {"TAP", "3.10", {"3.12", "3.11", "3.10", "2.2"}},
      {"TAP", "3.9", {"3.12", "3.11", "3.9", "3.4", "2.2"}},
      {"TAP", "3.4", {"3.12", "3.11", "3.9", "3.4", "2.2"}},
      {"TAP", "3.3", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "3.2", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "3.1", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "2.2", {"3.12", "3.11", "2.2"}},
      {"NRTRDE", "2.1", {"2.1"}},
  };
  for (const auto& c : cases) {
    const ReleaseFacts* source = release(c.kind, c.release);
    ASSERT_NE(source, nullptr) << c.release;
    EXPECT_EQ(convertsInto(*source), c.targets) << c.kind << " " << c.release;
  }
}

// The kind texts the catalogue's releases and the workbench's stored tables
// hold read back to their kind and are written again as they stood; a text
// that names no kind, near as it may be, is Unknown, never TAP.
TEST(Catalogue, FileKindTexts) {
  for (const ReleaseFacts& r : releases()) {
    EXPECT_NE(r.fileKind(), FileKind::Unknown) << r.kind;
    EXPECT_STREQ(textOf(r.fileKind()), r.kind);
  }
  const struct {
    const char* text;
    FileKind kind;
    const char* toolText;
  } kinds[] = {
      {"TAP", FileKind::Tap, "TAP"},
      {"RAP", FileKind::Rap, "RAP"},
      {"NRTRDE", FileKind::Nrtrde, "NRT"},
  };
  for (const auto& k : kinds) {
    EXPECT_EQ(fileKindOf(k.text), k.kind) << k.text;
    EXPECT_STREQ(textOf(k.kind), k.text);
    EXPECT_STREQ(toolTextOf(k.kind), k.toolText);
  }
  for (const char* notAKind : {"", "tap", "Tap", " TAP", "TAP ", "TAP3", "NRT", "XYZ", "3.12"})
    EXPECT_EQ(fileKindOf(notAKind), FileKind::Unknown) << '"' << notAKind << '"';
  EXPECT_STREQ(textOf(FileKind::Unknown), "");
  EXPECT_STREQ(toolTextOf(FileKind::Unknown), "");
  EXPECT_EQ(releasesOf(FileKind::Unknown), std::vector<std::string>{});
  EXPECT_EQ(release(FileKind::Unknown, "3.12"), nullptr);
  ASSERT_NE(release(FileKind::Nrtrde, "2.1"), nullptr);
  EXPECT_STREQ(release(FileKind::Nrtrde, "2.1")->code, "21");
  EXPECT_EQ(releasesOf(FileKind::Tap), releasesOf("TAP"));
}

}  // namespace
}  // namespace qv::catalogue
