// The decoders' document tree against tinyxml2, whose interface it keeps:
// every text reads into the same tree (the fast way or the library's), prints
// the same, and the edits the rules make leave the same document.
#include "codec/core/xml_dom.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec/core/xml_dom_print.hpp"
#include "codec/core/xml_text.hpp"

using namespace qv::codec;

namespace {

// With no file given the printer collects its text in memory, and false asks for the indented form
// rather than the compact one. CStr points into the printer's own buffer, so the text is copied
// into the returned string before the printer goes.
std::string tinyxmlPrint(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer(nullptr, false);
  doc.Print(&printer);
  return printer.CStr();
}

// The same tree: kinds, names, values, attributes in order, CDATA marks.
::testing::AssertionResult sameTree(const tinyxml2::XMLNode* a, const dom::Node* b) {
  // Both sibling lists advance in step, which is why the check for a missing partner must stand
  // first in the body: without it the loop's step would call NextSibling on a null pointer. Two
  // empty lists skip the loop and count as equal.
  for (; a || b; a = a->NextSibling(), b = b->NextSibling()) {
    if (!a || !b) return ::testing::AssertionFailure() << "a node more on one side";
    if (const tinyxml2::XMLElement* ea = a->ToElement()) {
      const dom::Element* eb = b->ToElement();
      // The null check has to come before the name is read, since b may be a text or a comment
      // where a is an element.
      if (!eb || std::string(ea->Name()) != eb->Name())
        return ::testing::AssertionFailure() << "element " << ea->Name();
      const tinyxml2::XMLAttribute* x = ea->FirstAttribute();
      const dom::XmlAttribute* y = eb->FirstAttribute();
      // Attributes are compared by position, not looked up by name, so x="1" y="2" against y="2"
      // x="1" is a difference although the values agree.
      for (; x || y; x = x->Next(), y = y->Next()) {
        if (!x || !y || std::string(x->Name()) != y->Name() ||
            std::string(x->Value()) != y->Value())
          return ::testing::AssertionFailure() << "attributes of " << ea->Name();
      }
    } else if (const tinyxml2::XMLText* ta = a->ToText()) {
      const dom::Text* tb = b->ToText();
      // CDATA marks are compared as well as values: the same characters print differently with and
      // without the mark.
      if (!tb || std::string(ta->Value()) != tb->Value() || ta->CData() != tb->CData())
        return ::testing::AssertionFailure() << "text \"" << ta->Value() << "\"";
    } else {
      // The three remaining kinds are compared by kind and then by value. A document node would
      // match none of them, so the walk has to start at a document's first child and not at the
      // document itself.
      const bool same = (a->ToComment() && b->kind() == dom::Node::Kind::Comment) ||
                        (a->ToDeclaration() && b->kind() == dom::Node::Kind::Declaration) ||
                        (a->ToUnknown() && b->kind() == dom::Node::Kind::Unknown);
      if (!same || std::string(a->Value()) != b->Value())
        return ::testing::AssertionFailure() << "node \"" << a->Value() << "\"";
    }
    ::testing::AssertionResult below = sameTree(a->FirstChild(), b->FirstChild());
    // The failure found deepest is handed up unchanged, so the message names the node that differs
    // and not its ancestors.
    if (!below) return below;
  }
  return ::testing::AssertionSuccess();
}

// The text is a std::string and not a char pointer because one case holds a NUL byte, which a C
// string would end at.
struct Case {
  const char* label;
  std::string text;
  // False covers two outcomes: texts that are read by the other way, and texts that are refused
  // altogether. Which of the two applies is not stated here but taken from tinyxml2 when the test
  // runs.
  bool fast;  // taken by the text way
};

// The last case gives its length by hand: 3 for the start tag, 1 each for x, NUL and y, and 4 for
// the end tag make 10. Without it the string would stop after "<a>x". Change the number along with
// the text.
const std::vector<Case> kCases = {
    {"printed document", "<a x=\"1\" y=\"two\">\n    <b>text</b>\n    <c/>\n</a>\n", true},
    {"text kept with its leading blanks", "<a>\n  44 45\n  46 </a>", true},
    {"mixed content", "<a>x <b/> y<c>z</c></a>", true},
    {"named entities", "<a v=\"&quot;&amp;&apos;&lt;&gt;\">&lt;&amp;&gt;&quot;&apos;</a>", true},
    {"closing bracket and quotes in a text", "<a>1 > 0 \"q\" 'p'</a>", true},
    {"tab and line feed in a value", "<a v=\"x\ty\nz\"/>", true},
    {"blanks before the end of a start tag", "<a  x=\"1\"  ><b /></a>", true},
    {"empty values and texts", "<a x=\"\"><b></b></a>", true},
    {"names with digits, points and dashes", "<a-1.b_c:d e.f-g=\"1\"/>", true},
    {"white space around the root", "\n\t <a/> \n", true},
    {"character reference", "<a>&#65;&#x42;</a>", false},
    {"other entity", "<a>&nbsp;x</a>", false},
    {"ampersand alone", "<a>fish & chips</a>", false},
    {"carriage return", "<a>x\r\ny</a>", false},
    {"carriage return in a value", "<a v=\"x\ry\"/>", false},
    {"form feed", "<a>x\fy</a>", false},
    {"comment", "<a><!-- c --><b/></a>", false},
    {"CDATA", "<a><![CDATA[<x>]]></a>", false},
    {"declaration", "<?xml version=\"1.0\"?>\n<a/>", false},
    {"doctype", "<!DOCTYPE a><a/>", false},
    {"byte order mark", "\xEF\xBB\xBF<a/>", false},
    {"single quotes", "<a v='1'/>", false},
    {"attributes without a blank between", "<a v=\"1\"w=\"2\"/>", false},
    {"blanks around '='", "<a v = \"1\"/>", false},
    {"a line break between attributes", "<a v=\"1\"\nw=\"2\"/>", false},
    {"blank after '<'", "< a/>", false},
    {"blank in an end tag", "<a></a >", false},
    {"non-ASCII name", "<\xC3\xA4/>", false},
    {"'<' in a value", "<a v=\"<\"/>", false},
    {"repeated attribute", "<a v=\"1\" v=\"2\"/>", false},
    {"two roots", "<a/><b/>", false},
    {"text after the root", "<a/>x", false},
    {"text before the root", "x<a/>", false},
    {"wrong end tag", "<a><b></a></b>", false},
    {"unclosed", "<a><b>", false},
    {"end tag alone", "</a>", false},
    {"empty", "", false},
    {"white space only", "  \n", false},
    {"NUL inside", std::string("<a>x\0y</a>", 10), false},
};

}  // namespace

TEST(XmlDom, ReadsEveryTextAsTinyxml2) {
  for (const Case& c : kCases) {
    // Entities are processed and white space is kept, so blank texts between tags become nodes and
    // take part in the comparison.
    tinyxml2::XMLDocument library(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool libraryRead = library.Parse(c.text.data(), c.text.size()) == tinyxml2::XML_SUCCESS;
    dom::Document doc;
    const bool read = doc.Parse(c.text.data(), c.text.size());
    EXPECT_EQ(read, libraryRead) << c.label;
    // A refused text counts as not fast whatever parsedFast answers after a failure, hence the
    // read in front.
    EXPECT_EQ(read && doc.parsedFast(), c.fast) << c.label;
    // There are no two trees to compare unless both sides read the text. Where only one did, the
    // first check has already reported it.
    if (!read || !libraryRead) continue;
    EXPECT_TRUE(sameTree(library.FirstChild(), doc.FirstChild())) << c.label;
    // The byte order mark belongs to the document and not to a node, so sameTree cannot see it.
    EXPECT_EQ(doc.HasBOM(), library.HasBOM()) << c.label;
    EXPECT_EQ(printDocument(doc), tinyxmlPrint(library)) << c.label;
  }
}

// The tools' own outputs and the test data: each reads the text way into the
// library's tree and prints back as the library prints it.
TEST(XmlDom, ReadsTheTestFilesAsTinyxml2) {
  // Counts the files that both sides read and that were compared, so that the test cannot pass by
  // having found nothing.
  int files = 0;
  for (const char* folder : {QV_TEST_DATA, QV_RELEASE_TEST_DATA}) {
    // The directory iterator throws on a folder that does not exist. One absent folder is passed
    // over, but with both absent the count stays 0 and the test fails.
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
      if (f.path().extension() != ".xml") continue;
      // Opened as binary so that carriage returns reach both parsers as they stand in the file.
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      tinyxml2::XMLDocument library(true, tinyxml2::PRESERVE_WHITESPACE);
      const bool libraryRead = library.Parse(s.data(), s.size()) == tinyxml2::XML_SUCCESS;
      dom::Document doc;
      // A disagreement on whether a file can be read ends the whole test here, while the checks
      // further down let it go on to the next file.
      ASSERT_EQ(doc.Parse(s.data(), s.size()), libraryRead) << f.path();
      if (!libraryRead) continue;
      ++files;
      EXPECT_TRUE(sameTree(library.FirstChild(), doc.FirstChild())) << f.path();
      EXPECT_EQ(printDocument(doc), tinyxmlPrint(library)) << f.path();
    }
  }
  EXPECT_GT(files, 0);
}

// The numbers of an element's attributes read as tinyxml2 reads them.
TEST(XmlDom, ReadsNumbersAsTinyxml2) {
  // Several values sit at the edges of the integer types: 2147483647 still fits 32 bits,
  // 2147483648 is one too many and -2147483649 one too few. No results are written down, as the
  // library supplies them.
  const char* values[] = {"12",
                          " 12",
                          "-3",
                          "+5",
                          "0x1F",
                          "0X10",
                          " 0xff",
                          "abc",
                          "",
                          "12a",
                          "99999999999",
                          "-2147483649",
                          "3.7",
                          "0x",
                          "007",
                          "-0",
                          "-",
                          "123456789",
                          "1234567890",
                          "-999999999",
                          "2147483647",
                          "2147483648",
                          "12 ",
                          "999999999999999999",
                          "9223372036854775807",
                          "-9223372036854775808"};
  for (const char* v : values) {
    tinyxml2::XMLDocument library;
    tinyxml2::XMLElement* le = library.NewElement("e");
    le->SetAttribute("n", v);
    dom::Document doc;
    dom::Element* e = doc.NewElement("e");
    e->SetAttribute("n", v);
    // The default -7 is not among the values, so a text refused as a number shows up as -7 and
    // cannot pass for a number read.
    EXPECT_EQ(e->IntAttribute("n", -7), le->IntAttribute("n", -7)) << v;
    EXPECT_EQ(e->Int64Attribute("n", -7), le->Int64Attribute("n", -7)) << v;
  }
}

// The edits the rules make, made on both trees, print the same.
TEST(XmlDom, EditsLeaveTheDocumentTinyxml2Leaves) {
  const char* text = "<r><a x=\"1\">t</a><b><c/></b><d/></r>";
  tinyxml2::XMLDocument library(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(library.Parse(text), tinyxml2::XML_SUCCESS);
  dom::Document doc;
  ASSERT_TRUE(doc.Parse(text));
  // A generic lambda, so the same calls compile against both libraries and the two edits cannot
  // drift apart. It may use only members that both trees offer under the same name.
  auto edit = [](auto& d) {
    auto* r = d.RootElement();
    auto* a = r->FirstChildElement("a");
    auto* b = r->FirstChildElement("b");
    a->SetAttribute("y", 2);
    // The old value is a single character, so the new one cannot fit in its place.
    a->SetAttribute("x", "a longer value than before");
    a->SetAttribute("z", static_cast<int64_t>(-5));
    a->SetText("new text");
    b->SetText("before c");  // a text put first
    b->SetAttribute("count", 3);
    b->DeleteAttribute("count");
    b->SetAttribute("count", 4);
    // The first argument is the place and the second the node to move: d goes behind a, turning a,
    // b, d into a, d, b.
    r->InsertAfterChild(a, r->FirstChildElement("d"));  // moved
    auto* e = r->InsertNewChildElement("e");
    e->SetAttribute("cond", "M");
    r->InsertFirstChild(d.NewElement("first"));
    // Takes c and the text down with b, so b must not be used after this line. The children of r
    // are now first, a, d, e.
    r->DeleteChild(b);
    a->InsertEndChild(d.NewElement("under"));
    return r->IntAttribute("missing", 9) + a->IntAttribute("y", 0);
  };
  // This check also performs the edits, so the prints can be compared only after it. Each side
  // should return 11: the default 9 for the missing attribute plus the 2 set in y.
  EXPECT_EQ(edit(doc), edit(library));
  EXPECT_EQ(printDocument(doc), tinyxmlPrint(library));
}

// Numbering while printing: each element of the subtree gets its number,
// in its own "absidx" when it has one.
TEST(XmlDom, NumbersWhilePrinting) {
  const char* text = "<r><a absidx=\"x\" k=\"1\"><b/></a><c>t</c></r>";
  dom::Document doc;
  ASSERT_TRUE(doc.Parse(text));
  // Element a takes 7 and b, next in document order, 8. The elements r and c lie outside the
  // numbered subtree and get no number.
  const DomNumbering numbering{doc.RootElement()->FirstChildElement("a"), 7};
  EXPECT_EQ(printDocument(doc, &numbering),
            "<r>\n    <a absidx=\"7\" k=\"1\">\n        <b absidx=\"8\"/>\n    </a>\n"
            "    <c>t</c>\n</r>\n");
  // The numbers go into the printed text only: the tree still holds the old "x" after printing.
  EXPECT_STREQ(doc.RootElement()->FirstChildElement("a")->Attribute("absidx"), "x");
  // A document the library prints is numbered the same way.
  dom::Document withComment;
  ASSERT_TRUE(withComment.Parse("<r><!--c--><a/></r>"));
  // The comment uses up no number, so r takes 3 and a takes 4.
  const DomNumbering all{withComment.RootElement(), 3};
  EXPECT_EQ(printDocument(withComment, &all),
            "<r absidx=\"3\">\n    <!--c-->\n    <a absidx=\"4\"/>\n</r>\n");
}
