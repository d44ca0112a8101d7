// The packets the tools write, as the workbench's client datasets load them.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "codec/core/ced_row.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/errors.hpp"
#include "codec/core/packets.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/xml_dom.hpp"
#include "codec/core/xml_text.hpp"
#include "contract/packet_columns.hpp"
#include "platform/clientdataset/clientdataset.hpp"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// The printer owns the text that CStr() points to, so it is copied into the returned string before
// the printer goes.
std::string print(tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter p;
  doc.Print(&p);
  return p.CStr();
}

// Appends a ROW whose attributes follow the order of the list. Names are not checked against the
// packet's columns, so a misspelt one shows only when a test looks for its value or column.
tinyxml2::XMLElement* addRow(tinyxml2::XMLElement* rowData,
                             std::initializer_list<std::pair<const char*, const char*>> attrs) {
  auto* row = rowData->InsertNewChildElement("ROW");
  for (const auto& [k, v] : attrs) row->SetAttribute(k, v);
  return row;
}

// The error list as the error model writes it.
std::string errorListPacket() {
  tinyxml2::XMLDocument doc;
  auto* dp = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(dp);
  // The columns come from the tools' own generator and only the rows are made up here, so a change
  // to the error list's structure reaches these tests.
  codec::genERRListStructure(dp);
  auto* rows = dp->InsertNewChildElement("ROWDATA");
  addRow(rows, {{"RowState", "4"},
                {"FileID", "1"},
                {"Filename", "CDFRA01GBR0100001"},
                {"SeqNo", "1"},
                {"BaseBloc", "batchControlInfo"},
                {"CEDID", "-1"},
                {"AbsIndex_xml", "4"},
                {"AbsIndex_tree", "4"},
                {"ParentParent", "transferBatch"},
                {"ParentParentIndex", "1"},
                {"Parent", "batchControlInfo"},
                {"ParentIndex", "1"},
                {"Field", "sender"},
                {"FieldIndex", "1"},
                {"FieldValue", "A \"quoted\" <value> & 'more'"},
                {"ErrorCode", "fe30"},
                {"SeverityCode", "fe"},
                {"SeverityVal", "FE"},
                {"ErrorDesc", "Sender missing"}});
  // This row leaves out Filename and AbsIndex_xml but gives FieldValue as empty text. The value
  // test relies on that difference to tell null from empty, so keep both when editing.
  addRow(rows, {{"RowState", "4"},
                {"FileID", "1"},
                {"SeqNo", "2"},
                {"CEDID", "17"},
                {"Field", "chargeType"},
                {"ErrorCode", "se11"},
                {"SeverityCode", "se"},
                {"FieldValue", ""}});
  return print(doc);
}

std::string errorCountPacket() {
  tinyxml2::XMLDocument doc;
  auto* dp = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(dp);
  codec::genERRCountStructure(dp);
  auto* rows = dp->InsertNewChildElement("ROWDATA");
  // "Missing" is no column: readers ignore it.
  addRow(rows, {{"RowState", "4"},
                {"FileID", "1"},
                {"Filename", "CDFRA01GBR0100001"},
                {"Fatal", "1"},
                {"Severe", "12"},
                {"Warning", "0"},
                {"Missing", "3"}});
  return print(doc);
}

// Builds a page the way the decoders do: each event becomes a CedRow that is printed to text at
// once, and the rows never become elements of the document. That is why this packet ends in
// printDocument and not in print.
std::string cedPagePacket() {
  tinyxml2::XMLDocument doc;
  auto* dp = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(dp);
  codec::genCEDListStructure(dp);
  auto* rows = dp->InsertNewChildElement("ROWDATA");
  codec::dom::Document events;  // a split file, as the decoders hold it
  events.Parse(
      "<e><mobileOriginatedCall ced=\"1\"/><gprsCall ced=\"2\"/><mobileTerminatedCall "
      "ced=\"3\"/></e>");
  codec::RunState rs;
  rs.gFileID = "2";
  const char* kinds[] = {"MOC", "GPRS", "MTC"};
  int i = 0;
  // One row and one text serve all the events: NewCEDTableRecord starts the record for an event,
  // the test sets its values, and appendPrinted adds the result to the text before the row is used
  // again.
  codec::CedRow row;
  std::string printed;
  for (auto* ev = events.RootElement()->FirstChildElement(); ev; ev = ev->NextSiblingElement()) {
    codec::NewCEDTableRecord(rs, row, ev);
    // The index moves on here, before the charge is worked out from it, so the rows come out as
    // MOC with 100, GPRS with 200 and MTC with 300.
    row.SetAttribute("callType", kinds[i++]);
    row.SetAttribute("imsi", "208011234567890");
    row.SetAttribute("charge", std::to_string(i * 100).c_str());
    row.SetAttribute("callEventStartTimeStamp", "20260101120000");
    row.appendPrinted(printed, 2);
  }
  // ROWDATA is still empty in the document. Pairing it with the printed text lets printDocument
  // put the rows in their place; printing the document alone would give a page without rows.
  const codec::PrintedChildren rowsPrinted{rows, printed};
  return codec::printDocument(doc, nullptr, &rowsPrinted);
}

// The split-file table: columns from the workbench, rows as the tools add them.
std::string splitListPacket() {
  tinyxml2::XMLDocument doc;
  auto* dp = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(dp);
  codec::genStructure(dp, contract::splitTableColumns());
  auto* rows = dp->InsertNewChildElement("ROWDATA");
  // The numbers agree with each other: events 1 to 1000 make a cedCount of 1000, which is 600 +
  // 300 + 100 by kind.
  addRow(rows, {{"status", ""},
                {"RowState", "4"},
                {"Filename", "NRFRA01GBR0000001"},
                {"SplitFilename", "NRFRA01GBR0000001_ced_split_1"},
                {"FileID", "3"},
                {"splitId", "1"},
                {"cedCount", "1000"},
                {"cedFrom", "1"},
                {"cedTo", "1000"},
                {"mocCount", "600"},
                {"mtcCount", "300"},
                {"gprsCount", "100"},
                {"feCount", "0"},
                {"seCount", "2"},
                {"waCount", "1"}});
  // The second split goes on where the first ends, with the single event 1001. Its error counts
  // are left out, so the table also holds rows with missing integers.
  addRow(rows, {{"status", ""},
                {"RowState", "4"},
                {"Filename", "NRFRA01GBR0000001"},
                {"SplitFilename", "NRFRA01GBR0000001_ced_split_2"},
                {"FileID", "3"},
                {"splitId", "2"},
                {"cedCount", "1"},
                {"cedFrom", "1001"},
                {"cedTo", "1001"},
                {"mocCount", "1"},
                {"mtcCount", "0"},
                {"gprsCount", "0"}});
  return print(doc);
}

// Compares columns first, then the number of records, then the values row by row, and leaves both
// cursors at the end. A failed ASSERT leaves only this function, so the calling test goes on.
// Records are counted through an active filter, so the caller must switch filters off first.
void expectSameTable(ClientDataSet& a, ClientDataSet& b) {
  ASSERT_EQ(a.fieldCount(), b.fieldCount());
  for (int i = 0; i < a.fieldCount(); ++i) {
    EXPECT_EQ(a.columns()[i].name, b.columns()[i].name);
    EXPECT_EQ(a.columns()[i].type, b.columns()[i].type);
    EXPECT_EQ(a.columns()[i].size, b.columns()[i].size);
  }
  ASSERT_EQ(a.recordCount(), b.recordCount());
  a.first();
  b.first();
  // The record counts are known to be equal here, so the end of one table is the end of both.
  for (; !a.eof(); a.next(), b.next())
    for (int i = 0; i < a.fieldCount(); ++i) {
      // Null is compared apart from the text, so a null that came back as empty text is still
      // noticed.
      EXPECT_EQ(a.fields(i).isNull(), b.fields(i).isNull()) << a.columns()[i].name;
      EXPECT_EQ(a.fields(i).asString(), b.fields(i).asString()) << a.columns()[i].name;
    }
}

// The folder carries the process ID, so test programs running at the same time do not overwrite
// each other's files. Creating it again on a later call does no harm.
std::string tempPath(const std::string& name) {
  auto dir = fs::temp_directory_path() / ("qv_cds_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return (dir / name).string();
}

}  // namespace

// Each packet kind the tools write survives load, filter, save and load again.
TEST(DataPacket, RoundTripOfEveryToolPacket) {
  // "rows" is the record count with no filter and "kept" the count once the filter is on.
  struct Case {
    const char* name;
    std::string packet;
    const char* filter;
    int rows;
    int kept;
  };
  // The expected counts follow from the rows built above: one of the two errors has severity "fe",
  // one of the three events is GPRS, and both splits have a mocCount other than 0 (600 and 1). The
  // bare packet has neither columns nor rows.
  const Case cases[] = {
      {"_ERR", errorListPacket(), "SeverityCode = 'fe'", 2, 1},
      {"_ERRCOUNT", errorCountPacket(), "FileID = 1", 1, 1},
      {"_CED_1", cedPagePacket(), "callType = 'GPRS'", 3, 1},
      {"cedSplitFilesList", splitListPacket(), "FileID = 3 And mocCount <> 0", 2, 2},
      {"bare", "<DATAPACKET/>", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet first("first");
    first.loadFromXml(c.packet);
    EXPECT_EQ(first.recordCount(), c.rows);
    first.setFilter(c.filter);
    first.setFiltered(true);
    EXPECT_EQ(first.recordCount(), c.kept);
    std::string path = tempPath(std::string(c.name) + ".xml");
    first.saveToFile(path);  // the whole table, whatever the filter
    ClientDataSet again("again");
    again.loadFromFile(path);
    // The saved file holds the unfiltered table, so the filter has to go before comparing. With it
    // on, the _ERR case would set 1 record against 2.
    first.setFiltered(false);
    expectSameTable(first, again);
  }
}

TEST(DataPacket, ValuesAndColumnsAsTheToolsWroteThem) {
  ClientDataSet ds("ERR");
  ds.loadFromXml(errorListPacket());
  ds.first();
  EXPECT_EQ(ds.fieldByName("FieldValue").asString(), "A \"quoted\" <value> & 'more'");
  EXPECT_EQ(ds.fieldByName("CEDID").asInteger(), -1);
  // The column's width has to arrive as the field's size.
  EXPECT_EQ(ds.fieldByName("FieldValue").size(), 512);
  ds.next();
  EXPECT_TRUE(ds.fieldByName("Filename").isNull());     // no attribute: null
  EXPECT_FALSE(ds.fieldByName("FieldValue").isNull());  // empty attribute: empty text
  EXPECT_TRUE(ds.fieldByName("AbsIndex_xml").isNull());

  ClientDataSet count("COUNT");
  count.loadFromXml(errorCountPacket());
  // Both names stand on the row as attributes but have no field: "Missing" is not among the
  // packet's columns, and RowState describes the row's state.
  EXPECT_FALSE(count.findField("Missing").has_value());
  EXPECT_FALSE(count.findField("RowState").has_value());
}

// What we write, the tools read: their FIELD form and an empty ROWDATA to add rows to.
TEST(DataPacket, WrittenInTheToolsForm) {
  ClientDataSet ds("CNT");
  ds.addFieldDef("FileID", FieldType::Integer);
  ds.addFieldDef("Filename", FieldType::String, 22);
  ds.addFieldDef("Mandatory", FieldType::Boolean);
  ds.createDataSet();
  // The whole text is compared, so indentation and attribute order count too. Only the string
  // column carries a WIDTH, and a table without records still writes its ROWDATA element.
  EXPECT_EQ(ds.saveToXml(),
            "<DATAPACKET>\n"
            "    <METADATA>\n"
            "        <FIELDS>\n"
            "            <FIELD attrname=\"FileID\" fieldtype=\"i4\"/>\n"
            "            <FIELD attrname=\"Filename\" fieldtype=\"string\" WIDTH=\"22\"/>\n"
            "            <FIELD attrname=\"Mandatory\" fieldtype=\"boolean\"/>\n"
            "        </FIELDS>\n"
            "    </METADATA>\n"
            "    <ROWDATA/>\n"
            "</DATAPACKET>\n");
  ds.append();
  ds.fieldByName("FileID").setAsInteger(4);
  ds.fieldByName("Mandatory").setAsBoolean(true);
  ds.post();
  std::string xml = ds.saveToXml();
  // Filename was never set, so the row has no attribute for it, and the Boolean is written as
  // TRUE.
  EXPECT_NE(xml.find("<ROW RowState=\"4\" FileID=\"4\" Mandatory=\"TRUE\"/>"), std::string::npos)
      << xml;
}

TEST(DataPacket, DamagedPacketsAreRefusedAndLeaveTheTableAsItWas) {
  // In turn: a value that is no integer in an integer column, a packet cut off in its metadata, a
  // wrong root element, and no text at all.
  const char* bad[] = {
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW A=\"x1\"/></ROWDATA></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>",
      "<OTHER/>",
      "",
  };
  for (const char* text : bad) {
    ClientDataSet ds("D");
    // The dataset is filled first so that a load which clears or half fills the table before it
    // fails would change the count of 3.
    ds.loadFromXml(cedPagePacket());
    EXPECT_THROW(ds.loadFromXml(text), DataSetError) << text;
    EXPECT_EQ(ds.recordCount(), 3);
  }
  ClientDataSet ds("D");
  EXPECT_THROW(ds.loadFromFile(tempPath("absent.xml")), DataSetError);
}

// Every attribute a tool writes on a row is a column of the packet the
// workbench loads it into (or the row's state): a misspelt one would load as
// nothing. The split-file rows of a TAP and an NRTRDE file, and a page row.
TEST(DataPacket, RowsTheToolsWriteHoldOnlyThePacketsColumns) {
  auto columnNames = [](std::span<const contract::Column> columns) {
    std::set<std::string> names{"RowState"};
    for (const auto& c : columns) names.insert(c.name);
    return names;
  };
  // The row count is checked at the end because a ROWDATA without rows would otherwise pass with
  // nothing compared.
  auto expectOnly = [](const tinyxml2::XMLElement* rowData, const std::set<std::string>& names) {
    int rows = 0;
    for (auto* row = rowData->FirstChildElement("ROW"); row;
         row = row->NextSiblingElement("ROW"), ++rows)
      for (auto* a = row->FirstAttribute(); a; a = a->Next())
        EXPECT_TRUE(names.count(a->Name())) << a->Name();
    EXPECT_GT(rows, 0);
  };

  // The tools mark a split-file row with an empty "status" as they mark a
  // page row; the table has no such column and its loader passes it over.
  auto splitColumns = columnNames(contract::splitTableColumns());
  splitColumns.insert("status");
  for (int kind : {codec::TAP_FILE, codec::NRTRDE_FILE}) {
    SCOPED_TRACE(kind);
    tinyxml2::XMLDocument doc;
    auto* rowData = doc.NewElement("ROWDATA");
    doc.InsertEndChild(rowData);
    auto* entry = doc.NewElement("mainfile");
    entry->SetAttribute("fileid", "3");
    auto* split = entry->InsertNewChildElement("splitfile");
    split->SetAttribute("id", "1");
    // The entry gets the counts of all three groups for both file kinds. A count absent from the
    // NRTRDE row is then the choice of UpdateSplitFileTable and not a gap in its input.
    for (auto group : {contract::splitCountsOfEveryKind(), contract::splitCountsOfTapOnly(),
                       contract::splitErrorCounts()})
      for (const char* count : group) split->SetAttribute(count, "1");
    codec::RunState rs;
    rs.gDocType = kind;
    codec::UpdateSplitFileTable(rs, rowData, entry, "F");
    expectOnly(rowData, splitColumns);
    const auto* row = rowData->FirstChildElement("ROW");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Attribute("SplitFilename"), "F_ced_split_1");
    // sseCount has to be on the row for a TAP file and absent for an NRTRDE file.
    EXPECT_EQ(row->Attribute("sseCount") != nullptr, kind == codec::TAP_FILE);
  }

  tinyxml2::XMLDocument page;
  // The page's rows exist only as printed text, so the packet is parsed back before its ROWDATA
  // can be walked.
  page.Parse(cedPagePacket().c_str());
  expectOnly(page.RootElement()->FirstChildElement("ROWDATA"),
             columnNames(contract::tapCedPageColumns()));

  tinyxml2::XMLDocument errors;
  errors.Parse("<ROWDATA/>");
  codec::dom::Document decoded;
  decoded.Parse(
      "<transferBatch><batchControlInfo><sender>X</sender></batchControlInfo></transferBatch>");
  // The sender element stands for the field in error and batchControlInfo for the block around it.
  // Both belong to "decoded", which has to outlive the call to errorOn.
  auto* base = decoded.FirstChildElement("transferBatch")->FirstChildElement("batchControlInfo");
  codec::RunState rs;
  codec::errorOn(rs, errors.FirstChildElement("ROWDATA"), nullptr, nullptr, "F", "1", 1, 1, 1, base,
                 base->FirstChildElement("sender"), "fe30", -1, "");
  expectOnly(errors.FirstChildElement("ROWDATA"), columnNames(contract::errListColumns()));
}
