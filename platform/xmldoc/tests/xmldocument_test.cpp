/*
 * Takes XML documents through building, searching, saving and loading. Lookups that find nothing
 * give a null node, which can itself be searched, so chains need no check at each step. The tests
 * that use files share one folder named after the process id and keep apart by file name.
 */
#include "platform/xmldoc/xmldocument.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using qv::XmlDocument;
using qv::XmlNode;

namespace {

// Makes the folder but not the file, which the missing-file case below relies on.
std::string tempFile(const std::string& name) {
  auto dir = fs::temp_directory_path() / ("qv_xmldoc_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return (dir / name).string();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(XmlDocument, NewDocumentIsSavedIndentedWithDeclaration) {
  std::string path = tempFile("new.xml");
  XmlDocument doc;
  doc.createNew("Parameters");
  XmlNode gui = doc.documentElement().addChild("GUI");
  // addChild answers the new node, so each call in the chain goes one level deeper.
  gui.addChild("TAP").addChild("lastBERVers").setText("312");
  ASSERT_TRUE(doc.save(path));
  EXPECT_EQ(readAll(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Parameters>\n"
            "    <GUI>\n"
            "        <TAP>\n"
            "            <lastBERVers>312</lastBERVers>\n"
            "        </TAP>\n"
            "    </GUI>\n"
            "</Parameters>\n");
}

TEST(XmlDocument, NavigationAttributesAndFind) {
  XmlDocument doc;
  // The two c elements differ in x, so the value shows which one a search found: "" under a, "2"
  // under d.
  ASSERT_TRUE(doc.loadFromText("<r><a ced=\"3\"><b/><c x=\"\"/></a><d><c x=\"2\"/></d></r>"));
  XmlNode root = doc.documentElement();
  EXPECT_EQ(root.nodeName(), "r");
  EXPECT_TRUE(root.parentNode().isNull());
  auto kids = root.childNodes();
  ASSERT_EQ(kids.size(), 2u);
  XmlNode c = doc.findNode("c");  // depth first: the one under "a"
  EXPECT_EQ(c.parentNode().nodeName(), "a");
  // An attribute that is present but empty must stay distinct from an absent one.
  EXPECT_EQ(c.attribute("x"), std::optional<std::string>(""));
  EXPECT_FALSE(c.attribute("y").has_value());  // absent reads as null
  EXPECT_EQ(c.parentNode().attribute("ced"), std::optional<std::string>("3"));
  EXPECT_EQ(c.previousSibling().nodeName(), "b");
  EXPECT_TRUE(c.nextSibling().isNull());
  EXPECT_EQ(root.childNode("d").findNode("c").attribute("x"), std::optional<std::string>("2"));
  EXPECT_TRUE(root.childNode("zz").isNull());
  EXPECT_TRUE(root.childNode("zz").findNode("c").isNull());
}

TEST(XmlDocument, ChangedDocumentWithAutoSaveWritesItselfBack) {
  std::string path = tempFile("auto.xml");
  {
    XmlDocument doc;
    doc.createNew("setup");
    ASSERT_TRUE(doc.save(path));
  }
  {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadFromFile(path));
    doc.setAutoSave(true);
    // No save follows this change: the file must be written by the time doc is destroyed at the
    // end of the block, so it is read back only after that.
    doc.documentElement().setAttribute("k", "v");
  }
  XmlDocument back;
  ASSERT_TRUE(back.loadFromFile(path));
  EXPECT_EQ(back.documentElement().attribute("k"), std::optional<std::string>("v"));
}

TEST(XmlDocument, LoadFailureGivesMessage) {
  std::string path = tempFile("broken.xml");
  std::ofstream(path) << "<r><a></r>";
  XmlDocument doc;
  std::string err;
  EXPECT_FALSE(doc.loadFromFile(path, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(doc.loadFromFile(tempFile("missing.xml"), &err));
  // After failed loads the document has no root element to give.
  EXPECT_TRUE(doc.documentElement().isNull());
}
