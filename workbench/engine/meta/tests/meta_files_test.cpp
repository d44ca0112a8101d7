// The generated structure template, the META lookups and the release files.
#include "workbench/engine/meta/meta_files.hpp"

#include <QComboBox>
#include <QTreeWidget>
#include <filesystem>

#include "platform/regularfile.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/value_rules.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/results_fixture.hpp"
#include "workbench/engine/tree/file_tree.hpp"

namespace fs = std::filesystem;

namespace qv::wb::test {
namespace {

class MetaTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    installMeta();
  }
};

TEST_F(MetaTest, TemplateHasTheShapeTheReadersExpect) {
  XmlDocument meta;
  ASSERT_TRUE(meta.loadFromFile(QV_META12_PATH));
  XmlNode root = meta.documentElement();
  EXPECT_EQ(root.nodeName(), "DataInterChange");
  EXPECT_TRUE(root.hasAttribute("helpContext"));
  XmlNode list = root.childNode("transferBatch").childNode("callEventDetails");
  std::vector<std::string> kinds;
  for (const XmlNode& k : list.childNodes()) kinds.push_back(k.nodeName());
  EXPECT_EQ(kinds, (std::vector<std::string>{"mobileOriginatedCall", "mobileTerminatedCall",
                                             "supplServiceEvent", "serviceCentreUsage", "gprsCall",
                                             "contentTransaction", "locationService",
                                             "messagingEvent", "mobileSession"}));
  XmlNode opSpec = root.childNode("transferBatch")
                       .childNode("batchControlInfo")
                       .childNode("operatorSpecInformation");
  EXPECT_EQ(opSpec.attribute("repeat").value_or(""), "Y");
  EXPECT_FALSE(opSpec.childNode("OperatorSpecInformation").isNull())
      << "a list member is named by its type";
  EXPECT_EQ(root.findNode("sender").attribute("cond").value_or(""), "M");
  EXPECT_FALSE(root.childNode("notification").isNull());
  EXPECT_FALSE(root.childNode("returnBatch").isNull()) << "the RAP 1.5 structure is described too";
  EXPECT_FALSE(root.childNode("acknowledgement").isNull());
}

// A leaf says what its value must be, read from the modules: the declared
// type, the string or built-in type it is written as, and the width, also
// where the module gives the width in a comment only.
TEST_F(MetaTest, LeavesCarryTheirTypeAndWidth) {
  XmlDocument meta;
  ASSERT_TRUE(meta.loadFromFile(QV_META12_PATH));
  XmlNode root = meta.documentElement();
  struct Case {
    const char *element, *type, *base, *size;
  } cases[] = {
      {"recipient", "Recipient", "AsciiString", "5"},
      {"specificationVersionNumber", "SpecificationVersionNumber", "INTEGER", ""},
      {"taxRate", "TaxRate", "NumberString", "7"},  // a constraint of the module itself
      {"imsi", "Imsi", "BCDString", "3..8"},
      {"callReference", "CallReference", "OCTET STRING", "1..8"},
  };
  for (const Case& c : cases) {
    XmlNode e = root.findNode(c.element);
    ASSERT_FALSE(e.isNull()) << c.element;
    EXPECT_EQ(e.attribute("type").value_or(""), c.type) << c.element;
    EXPECT_EQ(e.attribute("base").value_or(""), c.base) << c.element;
    EXPECT_EQ(e.attribute("size").value_or(""), c.size) << c.element;
  }
  EXPECT_FALSE(root.findNode("batchControlInfo").hasAttribute("base"))
      << "a structure has no value rule";
}

TEST(ValueRules, ValueIsCheckedAgainstTypeAndWidth) {
  using UUtils::TValueRule;
  const TValueRule recipient{"recipient", "Recipient", "AsciiString", "5"};
  const TValueRule version{"specificationVersionNumber", "SpecificationVersionNumber", "INTEGER",
                           ""};
  const TValueRule stamp{"localTimeStamp", "LocalTimeStamp", "NumberString", "14"};
  const TValueRule imsi{"imsi", "Imsi", "BCDString", "3..8"};
  const TValueRule code{"teleServiceCode", "TeleServiceCode", "HexString", "2"};
  const TValueRule reference{"callReference", "CallReference", "OCTET STRING", "1..8"};
  struct Case {
    const TValueRule* rule;
    const char* value;
    const char* why;  // "" when the value fits
  } cases[] = {
      {&recipient, "CCCCC", ""},
      {&recipient, "ABCDEFGHIJKLM",
       "recipient is an AsciiString (Recipient, SIZE(5)), 5 characters: \"ABCDEFGHIJKLM\" has 13."},
      {&recipient, "     ",
       "recipient is an AsciiString (Recipient, SIZE(5)): a value of blanks only is none."},
      {&recipient, "AB\tCD",
       "recipient is an AsciiString (Recipient, SIZE(5)): \"AB\tCD\" holds characters outside "
       "visible ASCII."},
      {&version, "3", ""},
      {&version, "-12", ""},
      {&version, "abc",
       "specificationVersionNumber is an INTEGER (SpecificationVersionNumber): \"abc\" is not a "
       "whole number."},
      {&version, "1.5",
       "specificationVersionNumber is an INTEGER (SpecificationVersionNumber): \"1.5\" is not a "
       "whole number."},
      {&version, "99999999999999999999999",
       "specificationVersionNumber is an INTEGER (SpecificationVersionNumber): "
       "\"99999999999999999999999\" is too "
       "large a number."},
      {&stamp, "20260101120000", ""},
      {&stamp, "2026010112000",
       "localTimeStamp is a NumberString (LocalTimeStamp, SIZE(14)), 14 characters: "
       "\"2026010112000\" has 13."},
      {&stamp, "2026010112000x",
       "localTimeStamp is a NumberString (LocalTimeStamp, SIZE(14)): \"2026010112000x\" holds "
       "other characters than "
       "the digits 0 to 9."},
      {&imsi, "214010000000001", ""},
      {&imsi, "2140", "imsi is a BCDString (Imsi, SIZE(3..8)), 5 to 16 digits: \"2140\" has 4."},
      {&code, "1F", ""},
      {&code, "1G",
       "teleServiceCode is a HexString (TeleServiceCode, SIZE(2)): \"1G\" holds other characters "
       "than 0 to 9 "
       "and A to F."},
      {&reference, "ABCDEFGH", ""},
      {&reference, "0102030405060708", ""},  // eight octets in hexadecimal
      {&reference, "ABCDEFGHI",
       "callReference is an OCTET STRING (CallReference, SIZE(1..8)), 1 to 8 characters: "
       "\"ABCDEFGHI\" has 9."},
      {&recipient, "", ""},  // an empty new value changes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(UUtils::valueRuleViolation(*c.rule, c.value), c.why) << c.value;
}

// Every element of a decoded file's tree has a META entry.
TEST_F(MetaTest, EveryDrawnElementHasAnEntry) {
  XmlDocument meta;
  ASSERT_TRUE(meta.loadFromFile(QV_META12_PATH));
  XmlDocument decoded;
  ASSERT_TRUE(decoded.loadFromText(smallDecodedTap(1)));
  std::vector<std::pair<XmlNode, XmlNode>> pending = {
      {decoded.documentElement(), meta.documentElement()}};
  int checked = 0;
  while (!pending.empty()) {
    auto [node, entry] = pending.back();
    pending.pop_back();
    for (const XmlNode& child : node.childNodes()) {
      XmlNode match = entry.childNode(child.nodeName());
      EXPECT_FALSE(match.isNull()) << child.nodeName() << " under " << node.nodeName();
      ++checked;
      if (!match.isNull()) pending.push_back({child, match});
    }
  }
  EXPECT_GT(checked, 8);
}

TEST_F(MetaTest, ValueListsAndHelp) {
  session.values.CurrentFileType = FileKind::Tap;
  std::string lov;
  ASSERT_TRUE(UUtils::FieldHaslov(session, "", "accountingInfo", "taxation", "Taxation",
                                  "chargeType", -1, lov));
  EXPECT_EQ(lov, "00 01 02 03 04 21 50");
  EXPECT_FALSE(UUtils::FieldHaslov(session, "", "batchControlInfo", "", "batchControlInfo",
                                   "sender", -1, lov));

  QComboBox combo;
  UUtils::FillComboWithlov("0 1", &combo);
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(1), "1");
  UUtils::FillComboWithlov("0  1", &combo);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), "");
  std::vector<std::string> list = {"x"};
  UUtils::FillStringListWithlov(" A B ", list);
  EXPECT_EQ(list, (std::vector<std::string>{"x", "A", "B"}));

  std::string context, keyword;
  ASSERT_TRUE(UUtils::GetNodeHelpInfos(session, "localTimeStamp", context, keyword));
  EXPECT_EQ(keyword, "localTimeStamp");
  EXPECT_FALSE(context.empty());
  std::string contextAgain;
  UUtils::GetNodeHelpInfos(session, "localTimeStamp", contextAgain, keyword);
  EXPECT_EQ(contextAgain, context) << "the first occurrence answers";

  QTreeWidget tree;
  UUtils::DisplayStructFieldsTree(session, "", "accountingInfo", "taxation", -1, &tree);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* top = tree.topLevelItem(0);
  EXPECT_EQ(TreeNodes::stateIndex(top), 4);
  ASSERT_GT(top->childCount(), 0);
  EXPECT_EQ(TreeNodes::stateIndex(top->child(0)), 14);
  EXPECT_EQ(TreeNodes::stateIndex(top->child(0)->child(0)), 14);

  fs::remove(session.results.MetaCopyPath);
  EXPECT_FALSE(UUtils::GetNodeHelpInfos(session, "sender", context, keyword));
}

TEST_F(MetaTest, ReleaseFilesAreCopiedIntoTheWorkspace) {
  const std::string bin = dataFolder + "/bin";
  fs::create_directories(bin);
  for (const char* f :
       {"meta49.xml", "metaval49.xml", "meta123.xml", "meta12.xml", "metaval12.xml"})
    writeFile(bin + "/" + f, "<DataInterChange/>");
  fs::create_directories(installFolder + "/Help");
  writeFile(installFolder + "/Help/Help12R15.html", "<html/>");
  struct Case {
    const char* type;
    const char* release;
    const char* meta;
    const char* metaval;
  } cases[] = {{"TAP", "3.9", "meta49.xml", "metaval49.xml"},
               {"TAP", "3.2", "meta123.xml", "metaval49.xml"},
               {"TAP", "3.12", "meta12.xml", "metaval12.xml"}};
  for (const Case& c : cases) {
    std::string help, meta, metaval;
    UUtils::GetBERVersionHelpAndMetaFile(session, catalogue::fileKindOf(c.type), c.release, help,
                                         meta, metaval);
    EXPECT_EQ(meta, ws + c.meta);
    EXPECT_EQ(metaval, ws + c.metaval);
    EXPECT_TRUE(qv::isRegularFile(meta)) << c.meta;
    EXPECT_TRUE(qv::isRegularFile(metaval)) << c.metaval;
  }
  std::string help = "h", meta = "m", metaval = "keep";
  UUtils::GetBERVersionHelpAndMetaFile(session, FileKind::Rap, "1.4", help, meta, metaval);
  EXPECT_EQ(meta, "");
  EXPECT_EQ(help, "");
  EXPECT_EQ(metaval, "keep");

  UUtils::SetHelpVersion(session, FileKind::Tap, "3.12");
  EXPECT_EQ(session.results.ApplicationHelpFile, ws + "Help12R15.html");
  session.results.ApplicationHelpFile.clear();
  UUtils::SetHelpVersion(session, FileKind::Tap, "3.9");  // no help page installed for it
  EXPECT_EQ(session.results.ApplicationHelpFile, "");
}

}  // namespace
}  // namespace qv::wb::test
