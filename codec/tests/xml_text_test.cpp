// The decode run's fast ways of writing XML text against the library ways
// they stand in for: the split-file text written from an event's print
// against the copy of the parsed event, and the one-pass printer (with its
// absidx numbers) against tinyxml2's printer after setAbsoluteIndex.
#include "codec/core/xml_text.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "codec/core/declares.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/split_text.hpp"
#include "codec/core/utils.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_indentation.hpp"
#include "platform/tests/test_files.hpp"

using namespace qv::codec;
using tinyxml2::XMLElement;

namespace {

// A document as the decode run reads it.
std::unique_ptr<tinyxml2::XMLDocument> parsed(const char* text) {
  auto doc = makeDocument();
  EXPECT_EQ(doc->Parse(text), tinyxml2::XML_SUCCESS) << text;
  return doc;
}

std::string libraryPrint(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer(nullptr, false);
  doc.Print(&printer);
  return printer.CStr();
}

struct SplitCase {
  const char* label;
  const char* print;
  bool taken;  // written from the print; else left to the document way
};

const SplitCase kSplitCases[] = {
    {"nested leaves",
     "\n    <mobileOriginatedCall>\n        <basicCallInformation>\n"
     "            <imsi>32 36 32</imsi>\n            <totalCallEventDuration>0"
     "</totalCallEventDuration>\n        </basicCallInformation>\n"
     "    </mobileOriginatedCall>\n",
     true},
    {"empty and self-closed items", "<gprsCall><a></a><b/><c><true/></c><d>   </d></gprsCall>",
     true},
    {"event without items", "<supplServiceEvent></supplServiceEvent>", true},
    {"text kept with its spaces", "<e><v>  12 \t</v><w>\n1\n</w></e>", true},
    {"quotes and bytes above ASCII", "<e><v>a\"b'c \xc3\xa9</v></e>", true},
    {"deep nesting", "<e><a><b><c><d><f>1</f></d></c></b></a></e>", true},
    {"entity", "<e><v>a&amp;b</v></e>", false},
    {"character reference", "<e><v>&#65;</v></e>", false},
    {"closing bracket in text", "<e><v>a>b</v></e>", false},
    {"carriage return", "<e><v>a\r\nb</v></e>", false},
    {"text before items", "<e><a>x<b>1</b></a></e>", false},
    {"text after items", "<e><a><b>1</b>x</a></e>", false},
    {"text of the event", "<e>x</e>", false},
    {"attribute", "<e><v n=\"1\">2</v></e>", false},
    {"space in a tag", "<e><v >2</v></e>", false},
    {"comment", "<e><!-- c --><v>2</v></e>", false},
    {"CDATA", "<e><v><![CDATA[2]]></v></e>", false},
    {"declaration", "<?xml version=\"1.0\"?><e/>", false},
    {"two elements", "<e/><f/>", false},
    {"text outside", "x<e/>", false},
    {"wrong end tag", "<e><v>1</w></e>", false},
    {"unclosed", "<e><v>1</v>", false},
};

}  // namespace

TEST(SplitText, WrittenAsTheCopiedEventPrints) {
  RunState rs;
  rs.gDocType = TAP_FILE;
  for (const auto& c : kSplitCases) {
    std::string fromPrint = "kept";
    const bool taken = appendSplitEventFromXer(c.print, 2, 1234, fromPrint);
    EXPECT_EQ(taken, c.taken) << c.label;
    if (!taken) {
      EXPECT_EQ(fromPrint, "kept") << c.label;
      continue;
    }
    dom::Document doc;  // the event as the decoders' documents hold it
    ASSERT_TRUE(doc.Parse(c.print)) << c.label;
    EXPECT_EQ(fromPrint, "kept" + printSplitEvent(rs, doc.RootElement(), 2, 1234)) << c.label;
  }
}

// Prints the text way does not take go through the documents; a print that
// is no XML is refused.
TEST(SplitText, WriterKeepsTheDocumentWayForPrintsItDoesNotTake) {
  RunState rs;
  rs.gDocType = TAP_FILE;
  tinyxml2::XMLDocument list;
  XMLElement* entry = list.NewElement("mainfile");
  list.InsertEndChild(entry);
  const qv::testfiles::TempDir folder("qv_split_text");
  rs.gDestPath = folder.path.string();
  {
    SplitWriter writer(rs, entry, "F", false);
    EXPECT_TRUE(writer.addEventXer("<e><v>1</v></e>"));
    EXPECT_TRUE(writer.addEventXer("<e><v>a&amp;b</v><w>x<y/></w></e>"));  // document way
    EXPECT_FALSE(writer.addEventXer("<e><v>1</w></e>"));                   // no XML
    writer.finish();
  }
  auto doc = makeDocument();
  ASSERT_TRUE(loadDocument(*doc, folder / "F_ced_split_1.xml"));
  EXPECT_EQ(entry->IntAttribute("cedCount"), 2);
  XMLElement* second = doc->RootElement()->FirstChildElement()->NextSiblingElement();
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->Attribute("ced"), "2");
  EXPECT_STREQ(second->FirstChildElement("v")->GetText(), "a&b");
  EXPECT_STREQ(second->FirstChildElement("w")->GetText(), "x");
}

TEST(XmlText, PrintsAsTheLibraryPrinter) {
  const char* const documents[] = {
      "<a/>",
      "<a x=\"1\" y=\"&quot;&apos;&amp;&lt;&gt;\"><b>t &amp; &lt;u&gt; \"q\" 'p'</b><c/></a>",
      "<a>\n  <b>  spaced  </b>\n  <c>\n    <d>1</d>\n  </c>\n</a>",
      "<a>text<b>1</b>more<c/>end</a>",
      "<a><b><c><d><e>deep</e></d></c></b><f>\xc3\xa9</f></a>",
      "<a/><b>second root</b>",
      "<a>\t</a>",
  };
  for (const char* text : documents) {
    auto doc = parsed(text);
    std::string ours;
    ASSERT_TRUE(printElementsAndTexts(*doc, ours)) << text;
    EXPECT_EQ(ours, libraryPrint(*doc)) << text;
  }
  // Texts and values set by the decoders, not parsed.
  tinyxml2::XMLDocument built;
  XMLElement* root = built.NewElement("r");
  built.InsertEndChild(root);
  root->SetAttribute("v", "<\"&'>");
  root->InsertNewChildElement("t")->SetText("a<b>&c\"'");
  root->InsertNewChildElement("n")->SetText(42);
  std::string ours;
  ASSERT_TRUE(printElementsAndTexts(built, ours));
  EXPECT_EQ(ours, libraryPrint(built));
}

TEST(XmlText, LeavesOtherNodesToTheLibraryPrinter) {
  const char* const documents[] = {
      "<?xml version=\"1.0\"?><a/>",
      "<a><!-- c --></a>",
      "<!DOCTYPE a><a/>",
      "\xef\xbb\xbf<a/>",
  };
  for (const char* text : documents) {
    auto doc = parsed(text);
    std::string ours = "kept";
    EXPECT_FALSE(printElementsAndTexts(*doc, ours)) << text;
    EXPECT_EQ(ours, "kept");
    EXPECT_EQ(printDocument(*doc), libraryPrint(*doc)) << text;
  }
  tinyxml2::XMLDocument cdata;
  XMLElement* a = cdata.NewElement("a");
  cdata.InsertEndChild(a);
  a->InsertEndChild(cdata.NewText("x"))->ToText()->SetCData(true);
  std::string ours;
  EXPECT_FALSE(printElementsAndTexts(cdata, ours));
}

// The numbers as setAbsoluteIndex sets them: document order from the root
// on, an "absidx" already there keeping its place, the rest after the other
// attributes; elements outside the numbered root are left alone.
TEST(XmlText, NumbersAsSetAbsoluteIndex) {
  const char* const documents[] = {
      "<a><b x=\"1\"><c/>text</b><d absidx=\"7\" y=\"2\"><e>1</e></d></a>",
      "<a absidx=\"1\"/>",
      "<a><b><c><d/></c></b><e/></a><f/>",
  };
  for (const char* text : documents) {
    for (long first : {0L, 59L}) {
      auto doc = parsed(text);
      std::string ours;
      const AbsidxNumbering numbering{doc->RootElement(), first};
      ASSERT_TRUE(printElementsAndTexts(*doc, ours, &numbering)) << text;
      long counter = first;
      setAbsoluteIndex(doc->RootElement(), counter);
      EXPECT_EQ(ours, libraryPrint(*doc)) << text;
    }
  }
}

// Rows printed and taken out of their list come back in their place: before
// the rows still there, in a list left empty too, and through the library's
// printer when the document holds other nodes.
TEST(XmlText, RowsPrintedEarlierStandBeforeTheOthers) {
  const char* const documents[] = {
      "<P><M><F n=\"1\"/></M><R><ROW a=\"1\" d=\"x &amp; &quot;y&quot;\"/><ROW a=\"2\"/>"
      "<ROW a=\"3\"><c>t</c></ROW></R></P>",
      "<!-- kept by the library's printer --><P><R><ROW a=\"1\"/><ROW a=\"2\"/></R></P>",
  };
  for (const char* text : documents) {
    for (int takeOut : {0, 1, 3}) {
      auto whole = parsed(text);
      auto doc = parsed(text);
      XMLElement* list = doc->FirstChildElement("P")->FirstChildElement("R");
      std::string rows;
      for (int i = 0; i < takeOut && list->FirstChildElement(); ++i) {
        ASSERT_TRUE(appendPrintedElement(*list->FirstChildElement(), rows));
        list->DeleteChild(list->FirstChildElement());
      }
      const PrintedChildren printed{list, rows};
      EXPECT_EQ(printDocument(*doc, nullptr, &printed), libraryPrint(*whole))
          << text << " " << takeOut;
    }
  }
}

// Rows spilled to a file while a large run goes on are copied into their
// place when the packet is saved: before the rows held as text and those
// still in the list, also when the library's printer has to print it.
TEST(XmlText, SpilledRowsStandInTheirPlaceInTheSavedPacket) {
  const char* const documents[] = {
      "<P><M><F n=\"1\"/></M><R><ROW a=\"1\" d=\"x &amp; y\"/><ROW a=\"2\"/><ROW a=\"3\"/>"
      "<ROW a=\"4\"/></R></P>",
      "<!-- kept by the library's printer --><P><R><ROW a=\"1\"/><ROW a=\"2\"/><ROW a=\"3\"/>"
      "</R></P>",
  };
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string path = (folder / ("qv_spill_" + std::to_string(::getpid()) + ".xml")).string();
  for (const char* text : documents) {
    for (int spill : {1, 2, 3}) {
      auto whole = parsed(text);
      auto doc = parsed(text);
      XMLElement* list = doc->FirstChildElement("P")->FirstChildElement("R");
      TextSpill spilled;
      std::string rows;
      for (int i = 0; i < spill; ++i) {
        std::string row;
        ASSERT_TRUE(appendPrintedElement(*list->FirstChildElement(), row));
        list->DeleteChild(list->FirstChildElement());
        ASSERT_TRUE(spilled.append(folder.string(), row));
      }
      // One more as text, when there is one.
      if (spill < 3) {
        ASSERT_TRUE(appendPrintedElement(*list->FirstChildElement(), rows));
        list->DeleteChild(list->FirstChildElement());
      }
      const PrintedChildren printed{list, rows};
      ASSERT_TRUE(savePacket(*doc, path, printed, spilled));
      EXPECT_EQ(qv::testfiles::readFile(path), libraryPrint(*whole)) << text << " " << spill;
    }
  }
  std::filesystem::remove(path);
}

// A printed document read without its indentation is the same document: the
// white space between tags goes, text, attribute values (with quoted ">")
// and documents with other markup stay as they are.
TEST(XmlText, DroppedIndentationReadsBackTheSameDocument) {
  const struct {
    const char* text;
    const char* dropped;
  } cases[] = {
      {"<a>\n    <b>x</b>\n    <c/>\n</a>\n", "<a><b>x</b><c/></a>\n"},
      {"<a>   </a>", "<a></a>"},
      {"<a x='1 > 2'>  <b y=\"> <\"/>\r\n\t</a>", "<a x='1 > 2'><b y=\"> <\"/></a>"},
      {"<a> x <b/> y </a>", "<a> x <b/> y </a>"},
      {"<a>x&gt;  <b/>  z\n</a>", "<a>x&gt;  <b/>  z\n</a>"},
      {"<a><!-- c > -->  <b/></a>", "<a><!-- c > -->  <b/></a>"},
      {"<?xml version=\"1.0\"?>\n<a>\n  <b/>\n</a>", "<?xml version=\"1.0\"?>\n<a>\n  <b/>\n</a>"},
      {"<a>\n  <b", "<a><b"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    dropIndentation(text);
    EXPECT_EQ(text, c.dropped) << c.text;
    auto whole = makeDocument();
    auto dropped = makeDocument();
    EXPECT_EQ(dropped->Parse(text.c_str()), whole->Parse(c.text)) << c.text;
    if (!whole->Error()) {
      EXPECT_EQ(libraryPrint(*dropped), libraryPrint(*whole)) << c.text;
    }
  }
}
