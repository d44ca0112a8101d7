#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

#include "codec/core/declares.hpp"
#include "codec/core/packets.hpp"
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

  tinyxml2::XMLDocument events;
  events.Parse("<mobileOriginatedCall ced=\"7\"/>");
  RunState rs;
  rs.gFileID = "2";
  NewCEDTableRecord(rs, rows, events.RootElement());
  EXPECT_EQ(rs.gCEDID, 7);
  EXPECT_EQ(rs.gBaseElement, events.RootElement());
  EXPECT_STREQ(events.RootElement()->Attribute("feCount"), "0");

  EXPECT_EQ(print(doc), readFile(QV_TEST_DATA "/packets_golden.xml"));
}

TEST(Packets, RowWithoutCedAndWithoutValidation) {
  tinyxml2::XMLDocument doc;
  auto* rows = doc.NewElement("ROWDATA");
  doc.InsertEndChild(rows);
  tinyxml2::XMLDocument events;
  events.Parse("<gprsCall/>");
  RunState rs;
  rs.gFileID = "1";
  rs.gToValidate = 0;
  auto* row = NewCEDTableRecord(rs, rows, events.RootElement());
  EXPECT_EQ(rs.gCEDID, 0);
  EXPECT_EQ(rs.gBaseElement, nullptr);
  EXPECT_EQ(events.RootElement()->FirstAttribute(), nullptr);
  tinyxml2::XMLPrinter p(nullptr, true);
  row->Accept(&p);
  EXPECT_STREQ(p.CStr(), "<ROW status=\"\" RowState=\"4\" fileID=\"1\" cedId=\"0\"/>");
}
