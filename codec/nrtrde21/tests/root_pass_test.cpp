// The root pass over an NRTRDE document: the placeholder call-event list,
// the recalculated count, the header rules and the missing header items.
#include <gtest/gtest.h>

#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom_print.hpp"
#include "codec/nrtrde21/tests/decoder_fixture.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

using dom::Element;

// The offset is kept apart so that a test can leave it out. The count is missing here too, because
// each test supplies its own or none.
const std::string kHeader =
    "<specificationVersionNumber>2</specificationVersionNumber>"
    "<releaseVersionNumber>1</releaseVersionNumber><sender>AAAAA</sender>"
    "<recipient>BBBBB</recipient><sequenceNumber>0000001</sequenceNumber>"
    "<fileAvailableTimeStamp>20230105010000</fileAvailableTimeStamp>";
const std::string kOffset = "<utcTimeOffset>+0100</utcTimeOffset>";

// A root pass over `xml` with the decode list entry of a file without split files.
struct RootPass : DecoderFixture {
  // The recalculation switch is set before the pass that reads it. Each call starts with a new
  // list entry, so a fixture can run twice without attributes left over from the first pass.
  // Clearing entryDoc frees the old entry, which is why the pointer is assigned again straight
  // away.
  Element* run(const std::string& xml, bool recalculate = false) {
    rs.gUseRecalculatedAuditValue = recalculate ? 1 : 0;
    Element* root = load(xml);
    entryDoc.Clear();
    entry = entryDoc.NewElement("mainfile");
    entryDoc.InsertEndChild(entry);
    entry->SetAttribute("fromName", rs.gBERFilename.c_str());
    entry->SetAttribute("cedCount", 0);
    decoder.decodeNRTRDE(-1, -1, -1, root, entry);
    return root;
  }
  // The names of the root's children, in order.
  std::string children() {
    // Reads the fixture's document as it stands after the pass, so elements the pass inserted are
    // listed too. Names are joined by single blanks with none at the end, which lets the tests
    // compare against one literal.
    std::string names;
    for (Element* c = doc.RootElement()->FirstChildElement(); c; c = c->NextSiblingElement())
      names += std::string(names.empty() ? "" : " ") + c->Name();
    return names;
  }
  // Owns the element that entry points to.
  tinyxml2::XMLDocument entryDoc;  // the decode list
  tinyxml2::XMLElement* entry = nullptr;
};

// The input has no callEvents element at all. The pass has to insert one with a summary child for
// each of the three event kinds, and a declared count of 0 then agrees with it.
TEST(NrtrdeRootPass, AFileWithoutCallEventsGetsThePlaceholderList) {
  RootPass f;
  Element* root =
      f.run("<Nrtrde>" + kHeader + kOffset + "<callEventsCount>0</callEventsCount></Nrtrde>");
  // The new list goes between the offset and the count, not at the end of the root.
  EXPECT_EQ(f.children(),
            "specificationVersionNumber releaseVersionNumber sender recipient sequenceNumber "
            "fileAvailableTimeStamp utcTimeOffset callEvents callEventsCount");
  Element* list = root->FirstChildElement("callEvents");
  EXPECT_STREQ(list->Attribute("dummy"), "Y");
  EXPECT_STREQ(list->Attribute("repeat"), "Y");
  std::string summaries;
  for (Element* s = list->FirstChildElement(); s; s = s->NextSiblingElement()) {
    summaries += std::string(s->Name()) + "=" + s->Attribute("callType") + " ";
    // With no events there is no total to report, so the attribute must be absent rather than 0.
    EXPECT_EQ(s->Attribute("totalCount"), nullptr);
  }
  EXPECT_EQ(summaries, "moc=MOC mtc=MTC gprs=GPRS ");
  EXPECT_STREQ(root->FirstChildElement("callEventsCount")->Attribute("calculated"), "0");
  EXPECT_TRUE(f.rowCodes().empty());
}

// With an offset present, the test above expects the list right after it. These cases take away
// the neighbours: with no offset the list follows the timestamp, with no count it comes last, and
// with no other header item it comes first.
TEST(NrtrdeRootPass, ThePlaceholderStandsWhereTheModulePutsIt) {
  struct Case {
    const char* label;
    std::string body;
    const char* order;
  } cases[] = {
      {"before the count without an offset", kHeader + "<callEventsCount>0</callEventsCount>",
       "specificationVersionNumber releaseVersionNumber sender recipient sequenceNumber "
       "fileAvailableTimeStamp callEvents callEventsCount"},
      {"last without offset and count", kHeader,
       "specificationVersionNumber releaseVersionNumber sender recipient sequenceNumber "
       "fileAvailableTimeStamp callEvents"},
      {"first before a lone count", "<callEventsCount>0</callEventsCount>",
       "callEvents callEventsCount"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps flags and error counts from carrying over.
    RootPass f;
    f.run("<Nrtrde>" + c.body + "</Nrtrde>");
    EXPECT_EQ(f.children(), c.order) << c.label;
  }
}

// The header here is complete apart from utcTimeOffset, so a flag raised for that item would be
// the one to show up.
TEST(NrtrdeRootPass, AnOffsetThatIsMissingIsNoError) {
  RootPass f;
  Element* root = f.run("<Nrtrde>" + kHeader + "<callEventsCount>0</callEventsCount></Nrtrde>");
  EXPECT_TRUE(flagsBelow(root).empty());
}

// Only the offset is given, which leaves seven items missing. Each gives one flag, and since a
// missing item has no element of its own, the flags sit on the root.
TEST(NrtrdeRootPass, MissingHeaderItemsAreErrorsOfTheRoot) {
  RootPass f;
  Element* root = f.run("<Nrtrde>" + kOffset + "</Nrtrde>");
  EXPECT_EQ(flagsOf(root),
            (std::set<std::string>{"fe326", "fe332", "fe327", "fe328", "fe329", "wa330", "wa331"}));
  // The seven flags split by prefix: five fe codes and two wa codes.
  EXPECT_EQ(root->IntAttribute("feCount"), 5);
  EXPECT_EQ(root->IntAttribute("waCount"), 2);
  const tinyxml2::XMLElement* row = f.rowOf("fe327");
  ASSERT_NE(row, nullptr);
  // Both names are the root's, because the row describes the element that carries the flag.
  EXPECT_STREQ(row->Attribute("BaseBloc"), "Nrtrde");
  EXPECT_STREQ(row->Attribute("Field"), "Nrtrde");
  EXPECT_STREQ(row->Attribute("CEDID"), "0");  // after the (empty) call-event list
}

// No case has events, so the calculated count is 0 throughout. Recalculating does not overwrite a
// count that has text: 5 stays 5 and keeps wa400. It does fill an empty element with 0 and append
// a missing one.
TEST(NrtrdeRootPass, TheCountIsRecalculatedAndChecked) {
  struct Case {
    const char* label;
    std::string count;
    bool recalculate;
    const char* text;  // the count's text afterwards ("" none; "-" no element)
    // countFlags are expected on the count element, rootFlags on the root. A missing count can be
    // reported only on the root, even when the pass appends one.
    std::set<std::string> countFlags, rootFlags;
  } cases[] = {
      {"declared 0 of 0", "<callEventsCount>0</callEventsCount>", false, "0", {}, {}},
      {"declared 5 of 0", "<callEventsCount>5</callEventsCount>", false, "5", {"wa400"}, {}},
      // The file's count stays beside its recalculation, with the warning.
      {"declared 5 of 0, recalculated",
       "<callEventsCount>5</callEventsCount>",
       true,
       "5",
       {"wa400"},
       {}},
      {"declared -1", "<callEventsCount>-1</callEventsCount>", false, "-1", {"wa400", "wa203"}, {}},
      {"empty, recalculated", "<callEventsCount/>", true, "0", {}, {}},
      {"missing", "", false, "-", {}, {"wa331"}},
      // Filled in for the encoder, and still reported: the file lacks it.
      {"missing, recalculated", "", true, "0", {}, {"wa331"}},
  };
  for (const Case& c : cases) {
    RootPass f;
    Element* root = f.run("<Nrtrde>" + kHeader + kOffset + c.count + "</Nrtrde>", c.recalculate);
    Element* count = root->FirstChildElement("callEventsCount");
    // The dash means that no element may exist, which differs from an element without text, so the
    // two need separate checks.
    if (std::string(c.text) == "-") {
      EXPECT_EQ(count, nullptr) << c.label;
    } else {
      ASSERT_NE(count, nullptr) << c.label;
      // GetText returns null for an element without text, and the comparison needs a string.
      EXPECT_STREQ(count->GetText() ? count->GetText() : "", c.text) << c.label;
      EXPECT_EQ(flagsOf(count), c.countFlags) << c.label;
      // An element the pass appended carries no attributes.
      EXPECT_STREQ(count->Attribute("calculated"), c.count.empty() ? nullptr : "0") << c.label;
    }
    EXPECT_EQ(flagsOf(root), c.rootFlags) << c.label;
  }
}

// One document breaks several rules at once. The two empty elements behave differently: the
// version number is checked as 0 and fails, while the recipient gives no flag.
TEST(NrtrdeRootPass, HeaderRulesRunOnItemsWithText) {
  RootPass f;
  Element* root = f.run(
      "<Nrtrde><specificationVersionNumber/><releaseVersionNumber>2</releaseVersionNumber>"
      "<sender>CCCCC</sender><recipient/><sequenceNumber>123</sequenceNumber>"
      "<fileAvailableTimeStamp>21230105010000</fileAvailableTimeStamp>"
      "<utcTimeOffset>+0110</utcTimeOffset><callEventsCount>0</callEventsCount></Nrtrde>");
  // Keys are the element name and the code, values how often it occurs. The sequence number 123
  // breaks two rules and so has two entries.
  std::map<std::string, int> expected = {
      {"specificationVersionNumber fe216", 1},  // no text reads as 0
      {"releaseVersionNumber fe213", 1},
      {"sender fe404", 1},
      {"sequenceNumber fe120", 1},
      {"sequenceNumber fe403", 1},
      {"fileAvailableTimeStamp wa210", 1},
      {"utcTimeOffset wa220", 1},
  };
  EXPECT_EQ(flagsBelow(root), expected);  // the empty recipient is present and not checked
  // The totals must agree with the map above: fe216, fe213, fe404, fe120 and fe403 make five,
  // wa210 and wa220 make two.
  EXPECT_EQ(f.rs.gErrCountRow->IntAttribute("Fatal"), 5);
  EXPECT_EQ(f.rs.gErrCountRow->IntAttribute("Warning"), 2);
  const tinyxml2::XMLElement* row = f.rowOf("fe404");
  EXPECT_STREQ(row->Attribute("BaseBloc"), "sender");
  EXPECT_STREQ(row->Attribute("CEDID"), "-1");  // before the call-event list
}

// Validating again gives the same document.
TEST(NrtrdeRootPass, ASecondPassGivesTheSameDocument) {
  // The offset and the count are both faulty, so the first pass leaves flags, a calculated count
  // and a placeholder list in the document. The second pass reads all that as input and must
  // neither add to it nor double it.
  RootPass f;
  f.run("<Nrtrde>" + kHeader +
        "<utcTimeOffset>+0110</utcTimeOffset><callEventsCount>4</callEventsCount></Nrtrde>");
  // Printed before the second run, which loads a new document into the same fixture.
  const std::string once = printDocument(f.doc);
  f.run(once);
  EXPECT_EQ(once, printDocument(f.doc));
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
