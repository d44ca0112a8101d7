// Value lists and value checks.
#include "workbench/engine/meta/vocabularies.hpp"

#include <QComboBox>
#include <QListWidget>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"

namespace qv::wb::test {
namespace {

using Items = std::vector<std::string>;

TEST_F(ResultsTest, ValueLists) {
  EXPECT_EQ(UUtils::ValueListItems(session, "SEARCH_HIST"),
            UUtils::ValueListItems(session, "SEARCH_OPER"));
  EXPECT_EQ(UUtils::ValueListItems(session, "SEARCH_OPER").size(), 7u);
  session.values.CurrentFileType = FileKind::Rap;
  EXPECT_EQ(UUtils::ValueListItems(session, "BERTYPEFILTER"), (Items{"RC*", "RT*", "AC*", "AT*"}));
  session.values.CurrentFileType = FileKind::Tap;
  QComboBox combo;
  combo.addItem("old");
  UUtils::FillCombo(session, "TAPVERS", &combo, true);
  EXPECT_EQ(combo.count(), 9);
  EXPECT_EQ(combo.itemText(0), "3.12");
  UUtils::FillCombo(session, "NO_SUCH_LIST", &combo, false);
  EXPECT_EQ(combo.count(), 9);
}

// The file-type lists hold the kind texts the enum reads back and writes
// again; the save dialog names a kind's own list by its text.
TEST_F(ResultsTest, FileTypeListsHoldKindTexts) {
  for (const std::string& text : UUtils::ValueListItems(session, "ALLBERFILETYPE")) {
    EXPECT_NE(catalogue::fileKindOf(text), FileKind::Unknown) << text;
    EXPECT_EQ(catalogue::textOf(catalogue::fileKindOf(text)), text);
  }
  EXPECT_EQ(UUtils::ValueListItems(session, "ALLBERFILETYPE").size(), 3u);
  for (FileKind kind : {FileKind::Tap, FileKind::Rap, FileKind::Nrtrde}) {
    const std::string text = catalogue::textOf(kind);
    EXPECT_EQ(UUtils::ValueListItems(session, text + "FILETYPE"), Items{text});
  }
}

TEST(ValueChecksTest, ReleaseTextsAndChecks) {
  struct Case {
    const char* release;
    const char* code;
    const char* spec;
    const char* number;
  } cases[] = {{"3.9", "309", "3", "9"},
               {"2.1", "21", "2", "1"},
               {"3.12", "312", "3", "12"},
               {"2.2", "", "2", "2"},
               {"1.4", "14", "1", "4"}};
  for (const Case& c : cases) {
    std::string spec = "x", number = "x";
    EXPECT_EQ(UUtils::getVersionDetails(c.release, spec, number), c.code);
    EXPECT_EQ(spec, c.spec);
    EXPECT_EQ(number, c.number);
  }
  std::string spec = "keep", number = "keep";
  EXPECT_EQ(UUtils::getVersionDetails("9.9", spec, number), "");
  EXPECT_EQ(spec, "keep");

  EXPECT_TRUE(UUtils::IsBCDString("12A"));
  EXPECT_TRUE(UUtils::IsBCDString("12:34"));
  EXPECT_FALSE(UUtils::IsBCDString("12F"));
  EXPECT_FALSE(UUtils::IsBCDString("12a"));
  EXPECT_FALSE(UUtils::IsBCDString("   "));
  EXPECT_TRUE(UUtils::IsNumericString(" 123 "));
  EXPECT_FALSE(UUtils::IsNumericString("12 3"));
  EXPECT_FALSE(UUtils::IsNumericString(""));

  EXPECT_EQ(GetXMLLineTagName("        <mobileOriginatedCall splitid=\"1\" ced=\"4\">"),
            "mobileOriginatedCall");
  EXPECT_EQ(GetXMLLineTagName("    </mobileOriginatedCall>"), "/mobileOriginatedCall");
  EXPECT_EQ(GetXMLLineTagName("no tag"), "");
}

TEST_F(ResultsTest, CallTypeNamesAndProcessList) {
  session.values.CurrentFileType = FileKind::Tap;
  EXPECT_EQ(GetCallTypeNodeName(session, "MSESS"), "mobileSession");
  session.values.CurrentFileType = FileKind::Nrtrde;
  EXPECT_EQ(GetCallTypeNodeName(session, "GPRS"), "gprs");
  EXPECT_EQ(GetCallTypeNodeName(session, "SSE"), "");
  session.values.CurrentFileType = FileKind::Tap;

  registerFile(2, "TDAAAAABBBBB00001");
  setFileRewritten(session, 2, true);
  const std::vector<GridFile> files =
      UUtils::FillProcessList(session, {" TDAAAAABBBBB00001 ", "", "NOTLOADED"});
  ASSERT_EQ(files.size(), 1u) << "a file that is not loaded is skipped";
  EXPECT_EQ(files[0].id, 2);
  EXPECT_EQ(files[0].name, "TDAAAAABBBBB00001");
  EXPECT_FALSE(fileRewritten(session, 2));
}

}  // namespace
}  // namespace qv::wb::test
