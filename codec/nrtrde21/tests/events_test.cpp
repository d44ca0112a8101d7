// The call events of a split file: what each kind's items leave on the
// event, its items and its dataset row, as a table of events.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "codec/nrtrde21/tests/decoder_fixture.hpp"
#include "platform/tests/test_files.hpp"

namespace qv::codec::nrtrde21::test {
namespace {

using tinyxml2::XMLElement;

// The five items the moc, mtc and gprs cases share. Service code, dialled digits and recording
// entity are left out on purpose, because the cases vary them. An item that drew a flag here would
// break each case expecting an empty map.
const std::string kMocItems =
    "<imsi>262011234567890</imsi><callEventStartTimeStamp>20230101120000</callEventStartTimeStamp>"
    "<utcTimeOffset>+0100</utcTimeOffset><callEventDuration>60</callEventDuration>"
    "<causeForTermination>0</causeForTermination>";
// Kept apart from the shared items so that a case can drop it, empty it or give both codes at
// once.
const std::string kTele = "<serviceCode><teleServiceCode>11</teleServiceCode></serviceCode>";
const std::string kRecEntity = "<recEntityId>MSC01</recEntityId>";
// Eleven items, the five shared ones and six of a gprs event. It is built from kMocItems, so it
// must stay below it: strings at namespace scope in one source file are initialized in the order
// they are defined.
const std::string kGprsItems =
    kMocItems +
    "<accessPointNameNI>internet</accessPointNameNI><dataVolumeIncoming>10</dataVolumeIncoming>"
    "<dataVolumeOutgoing>20</dataVolumeOutgoing><sgsnAddress>10.0.0.1</sgsnAddress>"
    "<ggsnAddress>10.0.0.2</ggsnAddress><chargingId>7</chargingId>";

// One row of the table. The map is compared whole, so a flag the row doesn't list fails the case
// as surely as a missing one, and {} demands an event without flags. A key joins the flagged
// element and the code: {"moc se316", 1} is an absent service code flagged on the event,
// {"serviceCode se316", 1} an empty one flagged on the item itself.
struct EventCase {
  const char* label;
  std::string event;                 // one event element
  std::map<std::string, int> flags;  // every flag in the event, "element code"
};

// GoogleTest finds this overload through the argument's namespace and prints the label for the
// parameter. Without it, it would fall back to dumping the bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

class NrtrdeEvents : public ::testing::TestWithParam<EventCase> {};

// Each case gets its own decoder and documents, so no flag or total carries over from one row of
// the table to the next.
TEST_P(NrtrdeEvents, LeaveTheirFlagsAndRow) {
  const EventCase& c = GetParam();
  DecoderFixture f;
  // The decoder is handed the list element and walks its children, so even a single event needs
  // the callEvents wrapper.
  dom::Element* split = f.load("<callEvents>" + c.event + "</callEvents>");
  ASSERT_NE(split, nullptr);
  split->FirstChildElement()->SetAttribute("ced", 5);
  tinyxml2::XMLDocument list;
  // The element belongs to the list document, which therefore has to outlive both decoding passes.
  XMLElement* entry = list.NewElement("splitfile");
  list.InsertEndChild(entry);
  SplitTotals totals;
  f.decoder.decodeCEDSplitFile(-1, -1, 7, entry, split, 1, totals);
  dom::Element* event = split->FirstChildElement();
  EXPECT_EQ(flagsBelow(event), c.flags);
  // A second pass over the annotated event leaves the same flags.
  f.decoder.decodeCEDSplitFile(-1, -1, 7, entry, split, 1, totals);
  // Flags that piled up would show here, for instance as a count of 2 where the table has 1. The
  // totals are passed in again as well, but this test doesn't check them.
  EXPECT_EQ(flagsBelow(event), c.flags) << "second pass";
}

// clang-format off
const EventCase kEvents[] = {
  {"complete moc", "<moc>" + kMocItems + kTele + "<supplementaryServiceCode>2B</supplementaryServiceCode><dialledDigits>*21#</dialledDigits><connectedNumber>4930</connectedNumber><thirdPartyNumber>x</thirdPartyNumber>" + kRecEntity + "<callReference>5</callReference><chargeAmount>9</chargeAmount></moc>", {}},
  {"moc with a connected number only: no se333", "<moc>" + kMocItems + kTele + "<connectedNumber>4930</connectedNumber>" + kRecEntity + "</moc>", {}},
  {"moc with dialled digits only", "<moc>" + kMocItems + kTele + "<dialledDigits>+49#</dialledDigits>" + kRecEntity + "</moc>", {}},
  {"moc with neither number", "<moc>" + kMocItems + kTele + kRecEntity + "</moc>", {{"moc se333", 1}}},
  {"moc without service code", "<moc>" + kMocItems + "<dialledDigits>1</dialledDigits>" + kRecEntity + "</moc>", {{"moc se316", 1}}},
  {"moc with an empty service code", "<moc>" + kMocItems + "<serviceCode/><dialledDigits>1</dialledDigits>" + kRecEntity + "</moc>", {{"serviceCode se316", 1}}},
  {"moc with both service codes", "<moc>" + kMocItems + "<serviceCode><teleServiceCode>13</teleServiceCode><bearerServiceCode>a0</bearerServiceCode></serviceCode><dialledDigits>1</dialledDigits>" + kRecEntity + "</moc>", {{"teleServiceCode fe218", 1}, {"bearerServiceCode fe200", 1}}},
  {"moc with bad values", "<moc><imsi/><callEventStartTimeStamp>2023</callEventStartTimeStamp><utcTimeOffset>0100</utcTimeOffset><callEventDuration/><causeForTermination>6</causeForTermination>" + kTele + "<supplementaryServiceCode>21</supplementaryServiceCode><dialledDigits>12A</dialledDigits><connectedNumber>+1</connectedNumber>" + kRecEntity + "</moc>",
   {{"imsi se116", 1}, {"callEventStartTimeStamp se104", 1}, {"utcTimeOffset se127", 1}, {"callEventDuration se201", 1}, {"causeForTermination se204", 1}, {"supplementaryServiceCode se217", 1}, {"dialledDigits se209", 1}, {"connectedNumber se206", 1}}},
  {"moc without items: no presence errors", "<moc/>", {}},
  {"mtc without service code", "<mtc>" + kMocItems + "<callingNumber>+4930</callingNumber>" + kRecEntity + "</mtc>", {{"mtc se323", 1}, {"callingNumber waxx", 1}}},
  {"mtc with only its imsi", "<mtc><imsi>1</imsi></mtc>", {{"mtc se320", 1}, {"mtc se321", 1}, {"mtc se322", 1}, {"mtc se323", 1}, {"mtc se324", 1}}},
  {"complete gprs", "<gprs>" + kGprsItems + "</gprs>", {}},
  {"gprs with empty addresses and no volumes", "<gprs>" + kMocItems + "<accessPointNameNI>x</accessPointNameNI><sgsnAddress/><ggsnAddress/><chargingId/></gprs>",
   {{"gprs se307", 1}, {"gprs se308", 1}, {"sgsnAddress se122", 1}, {"ggsnAddress se114", 1}, {"chargingId se205", 1}}},
  {"gprs with only its imsi", "<gprs><imsi>1</imsi></gprs>", {{"gprs se303", 1}, {"gprs se304", 1}, {"gprs se305", 1}, {"gprs se306", 1}, {"gprs se307", 1}, {"gprs se308", 1}, {"gprs se309", 1}, {"gprs se310", 1}, {"gprs se311", 1}}},
  {"an unknown event kind is left alone", "<sms><imsi/></sms>", {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, NrtrdeEvents, ::testing::ValuesIn(kEvents));

// The dataset row of each event, the kinds and error sums of the split file.
TEST(NrtrdeSplitFile, RowsCountsAndStatus) {
  // The five events cover a clean moc, an mtc with missing items, a gprs with no items, a complete
  // gprs and an unknown kind. Numbering them from 11 keeps an event's number distinct from its
  // position.
  DecoderFixture f;
  dom::Element* split = f.load(
      "<callEvents>"
      "<moc ced=\"11\">" +
      kMocItems + kTele + "<dialledDigits>12</dialledDigits>" + kRecEntity +
      "<callReference>77</callReference><chargeAmount>42</chargeAmount></moc>"
      "<mtc ced=\"12\"><imsi>1</imsi><callingNumber>+49</callingNumber></mtc>"
      "<gprs ced=\"13\"/>"
      "<gprs ced=\"14\">" +
      kGprsItems +
      "</gprs>"
      "<sms ced=\"15\"/>"
      "</callEvents>");
  ASSERT_NE(split, nullptr);
  tinyxml2::XMLDocument page;
  tinyxml2::XMLDocument list;
  XMLElement* entry = list.NewElement("splitfile");
  list.InsertEndChild(entry);
  SplitTotals totals;
  totals.severe = 100;  // the caller's totals are added to
  // The page read back below depends on this switch and on the destination path, so both are set
  // before the decode.
  f.rs.gGenCedDataset = true;
  qv::testfiles::TempDir dir("qvnrt_page");
  f.rs.gDestPath = dir.path.string();
  // The 2 is the number that ends up in the page's file name, "_CED_2.xml".
  f.decoder.decodeCEDSplitFile(-1, -1, 7, entry, split, 2, totals);

  ASSERT_EQ(page.LoadFile((dir / (f.rs.gBERFilename + "_CED_2.xml")).c_str()),
            tinyxml2::XML_SUCCESS);
  std::vector<const XMLElement*> rows;
  for (const XMLElement* r = at(page.RootElement(), "ROWDATA/ROW"); r; r = r->NextSiblingElement())
    rows.push_back(r);
  // Fatal on mismatch, because the checks below index rows up to 4. The unknown sms event counts
  // too: it gets a row.
  ASSERT_EQ(rows.size(), 5u);
  // Tells an absent attribute from an empty one: the clean moc has a status that is "", while the
  // sms row has no callType, read as "(none)".
  auto attr = [](const XMLElement* r, const char* name) {
    const char* v = r->Attribute(name);
    return std::string(v ? v : "(none)");
  };
  EXPECT_EQ(attr(rows[0], "cedId"), "11");
  EXPECT_EQ(attr(rows[0], "callType"), "MOC");
  EXPECT_EQ(attr(rows[0], "imsi"), "262011234567890");
  EXPECT_EQ(attr(rows[0], "teleServiceCode"), "11");
  EXPECT_EQ(attr(rows[0], "callEventDuration"), "60");
  EXPECT_EQ(attr(rows[0], "callReference"), "77");
  EXPECT_EQ(attr(rows[0], "chargeAmount"), "42");
  EXPECT_EQ(attr(rows[0], "status"), "");
  EXPECT_EQ(attr(rows[1], "callType"), "MTC");
  EXPECT_EQ(attr(rows[1], "status"), "se");  // missing items (severe) and a warning
  // A GPRS event without items keeps its kind on its row, as the other kinds
  // do: the grid and its kind filter show it as GPRS.
  EXPECT_EQ(attr(rows[2], "callType"), "GPRS");
  EXPECT_EQ(attr(rows[3], "callType"), "GPRS");
  EXPECT_EQ(attr(rows[3], "dataVolumeOutgoing"), "20");
  EXPECT_EQ(attr(rows[4], "cedId"), "15");
  EXPECT_EQ(attr(rows[4], "callType"), "(none)");
  // Columns of the page: those of an NRTRDE event.
  bool hasDialled = false;
  for (const XMLElement* fd = at(page.RootElement(), "METADATA/FIELDS/FIELD"); fd;
       fd = fd->NextSiblingElement())
    hasDialled |= std::string(fd->Attribute("attrname")) == "dialledDigits";
  EXPECT_TRUE(hasDialled);

  // Generic because the split element and its list entry have different types, yet must carry the
  // same counts.
  auto expectCounts = [](const auto* e) {
    // One more than the kinds add up to (1 + 1 + 2 = 4), since the sms is counted as an event but
    // under no kind.
    EXPECT_EQ(e->IntAttribute("cedCount"), 5);
    EXPECT_EQ(e->IntAttribute("mocCount"), 1);
    EXPECT_EQ(e->IntAttribute("mtcCount"), 1);
    EXPECT_EQ(e->IntAttribute("gprsCount"), 2);
    EXPECT_EQ(e->IntAttribute("seCount"), 5);  // the MTC's five missing items
    // The mtc's calling number with a leading "+", the same warning as waxx in the table.
    EXPECT_EQ(e->IntAttribute("waCount"), 1);
    EXPECT_EQ(e->IntAttribute("feCount"), 0);
  };
  expectCounts(split);
  expectCounts(entry);
  // The 100 set before the call plus this file's 5. The gprs without items adds none, as an event
  // with no items gets no presence errors.
  EXPECT_EQ(totals.severe, 105);
  EXPECT_EQ(totals.gprs, 2);
  // Both end at 15, the number of the last event, and not at 5, the number of events decoded.
  EXPECT_EQ(f.rs.gCEDID, 15);
  EXPECT_EQ(f.rs.gCEDCount, 15);
}

// Error rows of event items name the event as their base and its CED ID.
TEST(NrtrdeSplitFile, ErrorRowsOfAnEvent) {
  DecoderFixture f;
  dom::Element* split = f.load("<callEvents><gprs ced=\"4\">" + kMocItems +
                               "<accessPointNameNI>x</accessPointNameNI><chargingId>-2</chargingId>"
                               "</gprs></callEvents>");
  tinyxml2::XMLDocument list;
  XMLElement* entry = list.NewElement("splitfile");
  list.InsertEndChild(entry);
  SplitTotals totals;
  f.decoder.decodeCEDSplitFile(-1, -1, 7, entry, split, 1, totals);
  // The value -2 draws this code, which the table also expects for an empty chargingId.
  const XMLElement* row = f.rowOf("se205");
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->Attribute("BaseBloc"), "gprs");
  EXPECT_STREQ(row->Attribute("Field"), "chargingId");
  EXPECT_STREQ(row->Attribute("CEDID"), "4");
  EXPECT_STREQ(row->Attribute("FieldIndex"), "6");  // its position in the event
  // The event has no data volumes. A missing item has no element to point at, so the row names the
  // event itself as the field.
  const XMLElement* missing = f.rowOf("se307");
  ASSERT_NE(missing, nullptr);
  EXPECT_STREQ(missing->Attribute("Field"), "gprs");
  EXPECT_STREQ(missing->Attribute("FieldIndex"), "0");  // the event's position in its split file
}

}  // namespace
}  // namespace qv::codec::nrtrde21::test
