// The encoder's documents between TinyXML and our tree. The reading of
// printed documents against TinyXML's own parser, run as the encode run ran
// it: every text the fast way takes gives the tree the parser gives, and
// prints the same. The copies both ways keep every node the library holds.
#include "codec/core/tinyxml_bridge.hpp"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_indentation.hpp"
#include "platform/regularfile.hpp"

using namespace qv::codec;

namespace {

// TinyXML's parse of a text the tools wrote, as the encode run made it.
bool libraryRead(TiXmlDocument& doc, std::string text) {
  TiXmlBase::SetCondenseWhiteSpace(false);
  dropIndentation(text);
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  return !doc.Error();
}

std::string printed(const TiXmlDocument& doc) {
  TiXmlPrinter printer;
  doc.Accept(&printer);
  return printer.Str();
}

// The same tree: node kinds, names, values, attributes in order, CDATA marks.
::testing::AssertionResult sameTree(const TiXmlNode* a, const TiXmlNode* b) {
  for (; a || b; a = a->NextSibling(), b = b->NextSibling()) {
    if (!a || !b) return ::testing::AssertionFailure() << "a node more on one side";
    if (a->Type() != b->Type() || a->ValueStr() != b->ValueStr())
      return ::testing::AssertionFailure() << "node \"" << a->ValueStr() << "\"";
    if (const TiXmlElement* ea = a->ToElement()) {
      const TiXmlAttribute* x = ea->FirstAttribute();
      const TiXmlAttribute* y = b->ToElement()->FirstAttribute();
      for (; x || y; x = x->Next(), y = y->Next())
        if (!x || !y || x->NameTStr() != y->NameTStr() || x->ValueStr() != y->ValueStr())
          return ::testing::AssertionFailure() << "attributes of " << ea->ValueStr();
    }
    if (a->ToText() && a->ToText()->CDATA() != b->ToText()->CDATA())
      return ::testing::AssertionFailure() << "CDATA mark of \"" << a->ValueStr() << "\"";
    ::testing::AssertionResult below = sameTree(a->FirstChild(), b->FirstChild());
    if (!below) return below;
  }
  return ::testing::AssertionSuccess();
}

// The fast way's answer for `text`, checked against the library's reading.
::testing::AssertionResult readsAsTheLibrary(const std::string& text, bool& taken) {
  TiXmlDocument fast;
  taken = readPrintedIntoTinyXml(fast, text);
  if (!taken) {
    if (fast.FirstChild()) return ::testing::AssertionFailure() << "a refused text left nodes";
    return ::testing::AssertionSuccess();
  }
  TiXmlDocument library;
  if (!libraryRead(library, text))
    return ::testing::AssertionFailure() << "taken, but the library refuses it";
  ::testing::AssertionResult same = sameTree(library.FirstChild(), fast.FirstChild());
  if (!same) return same;
  if (printed(fast) != printed(library)) return ::testing::AssertionFailure() << "prints apart";
  dom::Document ours;
  if (!readPrintedLikeTinyXml(ours, text))
    return ::testing::AssertionFailure() << "the dom reading refuses what the tree reading took";
  return ::testing::AssertionSuccess();
}

struct BridgeCase {
  const char* label;
  std::string text;
  bool fast;  // taken by the fast way
};

const std::vector<BridgeCase> kBridgeCases = {
    {"printed document", "<a x=\"1\" y=\"two\">\n    <b>text</b>\n    <c/>\n</a>\n", true},
    {"text kept with its leading blanks", "<a>\n  44 45\n  46 </a>", true},
    {"mixed content", "<a>x <b/> y<c>z</c></a>", true},
    {"white space between elements only", "<a> <b/>\t\n<c/> </a>", true},
    {"named entities", "<a v=\"&quot;&amp;&apos;&lt;&gt;\">&lt;&amp;&gt;&quot;&apos;</a>", true},
    {"closing bracket and quotes in a text", "<a>1 > 0 \"q\" 'p'</a>", true},
    {"tab and line feed in a value", "<a v=\"x\ty\nz\"/>", true},
    {"blanks before the end of a start tag", "<a  x=\"1\"  ><b /></a>", true},
    {"empty values and texts", "<a x=\"\"><b></b></a>", true},
    {"names with digits, points, dashes and colons", "<a-1.b_c:d e.f-g:h=\"1\"/>", true},
    {"bytes above ASCII in texts", "<a v=\"\xC3\xA9\xFF\">\xE2\x82\xAC\x80</a>", true},
    {"white space around the root", "\n\t <a/> \n", true},
    {"a name starting with a colon", "<:a/>", false},
    {"an attribute starting with a colon", "<a :v=\"1\"/>", false},
    {"character reference", "<a>&#65;&#x42;</a>", false},
    {"other entity", "<a>&nbsp;x</a>", false},
    {"ampersand alone", "<a>fish & chips</a>", false},
    {"carriage return", "<a>x\r\ny</a>", false},
    {"vertical tab", "<a>x\vy</a>", false},
    {"comment", "<a><!-- c --><b/></a>", false},
    {"CDATA", "<a><![CDATA[<x>]]></a>", false},
    {"declaration", "<?xml version=\"1.0\"?>\n<a/>", false},
    {"single quotes", "<a v='1'/>", false},
    {"unquoted value", "<a v=1/>", false},
    {"a line break between attributes", "<a v=\"1\"\nw=\"2\"/>", false},
    {"repeated attribute", "<a v=\"1\" v=\"2\"/>", false},
    {"two roots", "<a/><b/>", false},
    {"text after the root", "<a/>x", false},
    {"wrong end tag", "<a><b></a></b>", false},
    {"unclosed", "<a><b>", false},
    {"empty", "", false},
    {"NUL inside", std::string("<a>x\0y</a>", 10), false},
};

}  // namespace

TEST(TinyXmlRead, ReadsEveryTakenTextAsTheLibrary) {
  for (const BridgeCase& c : kBridgeCases) {
    bool taken = false;
    EXPECT_TRUE(readsAsTheLibrary(c.text, taken)) << c.label;
    EXPECT_EQ(taken, c.fast) << c.label;
  }
}

// The bounds of partner input hold the fast way too: beyond them the text
// is left to the caller's check.
TEST(TinyXmlRead, LeavesTextsBeyondTheBoundsToTheCheck) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  std::string wide = "<a";
  for (int i = 0; i < 300; ++i) wide += " v" + std::to_string(i) + "=\"1\"";
  wide += "/>";
  for (const std::string& text : {deep, wide}) {
    TiXmlDocument doc;
    EXPECT_FALSE(readPrintedIntoTinyXml(doc, text));
    EXPECT_EQ(doc.FirstChild(), nullptr);
  }
}

// The tools' own outputs and the test data, as the encode run reads them.
TEST(TinyXmlRead, ReadsTheTestFilesAsTheLibrary) {
  int taken = 0;
  for (const char* folder : {QV_TEST_DATA, QV_RELEASE_TEST_DATA}) {
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
      if (f.path().extension() != ".xml") continue;
      std::string text;
      ASSERT_TRUE(qv::readWholeFile(f.path().string(), text)) << f.path();
      bool fast = false;
      EXPECT_TRUE(readsAsTheLibrary(text, fast)) << f.path();
      taken += fast;
    }
  }
  EXPECT_GT(taken, 0);
}

namespace {

// As TinyXML prints into a file (SaveFile), which differs from its printer
// for declarations.
std::string filePrinted(const TiXmlDocument& doc) {
  char* data = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&data, &size);
  if (!file) return "(no memory stream)";
  doc.Print(file);
  std::fclose(file);
  std::string out(data, size);
  std::free(data);
  return out;
}

}  // namespace

// Whatever the library read comes back from our tree as it was: the run fills
// from the copy and a RAP fill's copy is put back into the document it saves.
TEST(TinyXmlBridge, CopiesKeepEveryNodeBothWays) {
  const char* texts[] = {
      "<a x=\"1\" b=\"2\" a=\"3\"><c>t</c><d/>tail</a>",
      "<a><!-- a comment --><b>x</b><!--x--></a>",
      "<a><![CDATA[<raw> & ]]><b><![CDATA[]]></b></a>",
      "<a>\n  <s><?xml version=\"1.0\" encoding=\"UTF-8\"?>x</s>\n  <t><?xml "
      "version=\"1.0\"?></t>\n</a>",
      "<a><?pi some data?><b/><!DOCTYPE x></a>",
      "<a v=\"&lt;&amp;&quot;\">&#65;&#x42;&gt;</a>",
      "<a>\n    <b>\n        <c>deep</c>\n    </b>\n</a>",
  };
  TiXmlBase::SetCondenseWhiteSpace(false);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TiXmlDocument library;
    library.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_FALSE(library.Error()) << library.ErrorDesc();
    dom::Document ours;
    dom::Element* copy = copyFromTinyXml(ours, *library.RootElement());
    ASSERT_EQ(copy, ours.RootElement());
    TiXmlDocument back;
    copyToTinyXml(back, *copy);
    EXPECT_TRUE(sameTree(library.FirstChild(), back.FirstChild()));
    EXPECT_EQ(printed(back), printed(library));
    EXPECT_EQ(filePrinted(back), filePrinted(library));
  }
}

// A character reference to NUL ends the copy's text there, and the copy says
// so: the encoder refuses such a value rather than encode what is left.
TEST(TinyXmlBridge, TextsCutAtANulCharacterAreMarked) {
  TiXmlDocument library;
  library.Parse("<a><b>AA&#0;AA</b><c>&#x0;</c><d>AAAA</d></a>", nullptr, TIXML_ENCODING_LEGACY);
  ASSERT_FALSE(library.Error());
  dom::Document ours;
  const dom::Element* a = copyFromTinyXml(ours, *library.RootElement());
  struct Expected {
    const char* name;
    const char* text;
    bool cut;
  };
  for (const Expected& e : {Expected{"b", "AA", true}, {"c", "", true}, {"d", "AAAA", false}}) {
    const dom::Text* text = a->FirstChildElement(e.name)->FirstChild()->ToText();
    ASSERT_NE(text, nullptr) << e.name;
    EXPECT_STREQ(text->Value(), e.text) << e.name;
    EXPECT_EQ(text->CutAtNul(), e.cut) << e.name;
    EXPECT_EQ(text->DeepClone(&ours)->ToText()->CutAtNul(), e.cut) << e.name;
  }
}
