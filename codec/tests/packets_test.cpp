/*
 * Checks the text of dataset packets built in memory, against a golden file, tinyxml2's own output
 * and a literal string. A CedRow is filled by NewCEDTableRecord or by SetAttribute, then
 * appendPrinted turns it into text for a given depth. PrintedChildren pairs that text with an
 * empty ROWDATA element, and printDocument puts it there as if the row were part of the tree.
 */
#include "codec/core/packets.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"
#include "platform/tests/test_files.hpp"

using namespace qv::codec;

namespace {

using qv::testfiles::readFile;

std::string print(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter p;
  doc.Print(&p);
  return p.CStr();
}

}  // namespace

// The three packet structures, with one call-event row, against a golden file.
TEST(Packets, StructuresMatchGolden) {
  tinyxml2::XMLDocument doc;
  auto* all = doc.NewElement("packets");
  doc.InsertEndChild(all);
  auto* err = all->InsertNewChildElement("DATAPACKET");
  genERRListStructure(err);
  auto* count = all->InsertNewChildElement("DATAPACKET");
  genERRCountStructure(count);
  auto* ced = all->InsertNewChildElement("DATAPACKET");
  genCEDListStructure(ced);
  auto* rows = ced->InsertNewChildElement("ROWDATA");

  dom::Document events;  // the split file the event is in
  events.Parse("<mobileOriginatedCall ced=\"7\"/>");
  RunState rs;
  rs.gFileID = "2";
  CedRow row;
  // A column already in the row, so the golden comparison also covers a row used again for the
  // next event.
  row.SetAttribute("left", "from an earlier event");
  NewCEDTableRecord(rs, row, events.RootElement());
  // The number comes from the event's ced attribute. With gToValidate at its default, the call
  // also keeps the event as gBaseElement and starts its feCount at 0.
  EXPECT_EQ(rs.gCEDID, 7);
  EXPECT_EQ(rs.gBaseElement, events.RootElement());
  EXPECT_STREQ(events.RootElement()->Attribute("feCount"), "0");

  std::string printedRow;
  // The row's depth in the tree: packets is 0, DATAPACKET 1, ROWDATA 2, so ROW is 3.
  row.appendPrinted(printedRow, 3);
  const PrintedChildren printed{rows, printedRow};
  EXPECT_EQ(printDocument(doc, nullptr, &printed), readFile(QV_TEST_DATA "/packets_golden.xml"));
}

// A row prints as the dataset document prints an element given the same
// attributes in the same order: a column set again keeps its place, values
// take the printer's entities.
TEST(Packets, RowPrintsAsAnElementWithItsColumns) {
  // The third case must print status="fe" callType="MTC" charge="100": the later values in the
  // places of the first.
  const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
      {},
      {{"status", ""}, {"cedId", "1"}},
      {{"status", ""},
       {"callType", "MOC"},
       {"status", "fe"},
       {"charge", "100"},
       {"callType", "MTC"}},
      {{"calledNumber", "<\"a&b'>"}, {"imsi", "\xc3\xa9 \t x"}},
  };
  for (const auto& sets : cases) {
    tinyxml2::XMLDocument doc;
    auto* rows = doc.NewElement("ROWDATA");
    doc.InsertEndChild(rows);
    auto* element = rows->InsertNewChildElement("ROW");
    CedRow row;
    for (const auto& [name, value] : sets) {
      element->SetAttribute(name, value);
      row.SetAttribute(name, value);
    }
    // Compared with the element, not with the listed value, since a column set twice holds only
    // its last one.
    for (const auto& [name, value] : sets)
      EXPECT_STREQ(row.Attribute(name), element->Attribute(name));
    EXPECT_EQ(row.Attribute("absent"), nullptr);
    const std::string expected = print(doc);
    tinyxml2::XMLDocument empty;
    auto* emptyRows = empty.NewElement("ROWDATA");
    empty.InsertEndChild(emptyRows);
    std::string text;
    row.appendPrinted(text, 1);
    const PrintedChildren printed{emptyRows, text};
    EXPECT_EQ(printDocument(empty, nullptr, &printed), expected) << text;
  }
}

TEST(Packets, RowWithoutCedAndWithoutValidation) {
  tinyxml2::XMLDocument doc;
  auto* rows = doc.NewElement("ROWDATA");
  doc.InsertEndChild(rows);
  dom::Document events;
  events.Parse("<gprsCall/>");
  RunState rs;
  rs.gFileID = "1";
  rs.gToValidate = 0;
  CedRow row;
  NewCEDTableRecord(rs, row, events.RootElement());
  EXPECT_EQ(rs.gCEDID, 0);
  // With gToValidate 0 no base element is kept and the event gets no feCount.
  EXPECT_EQ(rs.gBaseElement, nullptr);
  EXPECT_EQ(events.RootElement()->FirstAttribute(), nullptr);
  std::string text;
  row.appendPrinted(text, 0);
  // The text starts with its line break and ends without one; depth 0 adds no indent.
  EXPECT_EQ(text, "\n<ROW status=\"\" RowState=\"4\" fileID=\"1\" cedId=\"0\"/>");
}
