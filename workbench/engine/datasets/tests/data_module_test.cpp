/*
 * Checks the data module's tables against a real session: the structure each one gets, and the
 * routines that filter, count, read, update and copy their rows. Most tests first call
 * DefineDataSetStructure, since rows can only be added to an open table, then fill it and compare
 * order, index, filter and cursor. Failures are checked through return values and the message log,
 * because these routines report errors there and do not throw. The last two tests build their own
 * small datasets, so they do not depend on the module's structures.
 */
#include "workbench/engine/session/data_module.hpp"

#include <filesystem>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv;
using namespace qv::wb;
using qv::wb::test::readFile;
namespace fs = std::filesystem;

// The session, its folders and the log file come from FoundationTest.
class DataModule : public qv::wb::test::FoundationTest {
 protected:
  // Needs the table to be defined first. The counts other than mocCount are left unset, so filters
  // on them have no values to work with.
  void addSplit(int fileId, int splitId, int moc, const std::string& name = "F") {
    ClientDataSet& t = session.DMTAP->CEDSplitFilesList;
    t.append();
    t.fieldByName("Filename").setAsString(name);
    t.fieldByName("FileID").setAsInteger(fileId);
    t.fieldByName("splitId").setAsInteger(splitId);
    t.fieldByName("mocCount").setAsInteger(moc);
    t.post();
  }
  // Walks the rows as the active index and filter show them and leaves the cursor at the end. Each
  // row adds a comma, so an empty value still counts: "imsi,,,," means four rows of which only the
  // first is filled.
  std::string order(ClientDataSet& t, const char* field) {
    std::string out;
    for (t.first(); !t.eof(); t.next()) out += t.fieldByName(field).asString() + ",";
    return out;
  }
};

// Expects 2 list indexes and 2 for each of 10 counts, so 22, with the count indexes starting at
// position 2 and msgCountDesc last at 21.
TEST_F(DataModule, SplitFileListHasItsColumnsAndIndexes) {
  ClientDataSet& t = session.DMTAP->CEDSplitFilesList;
  UDMTAP::DefineDataSetStructure(session, t);
  ASSERT_TRUE(t.active());
  EXPECT_EQ(t.fieldCount(), 20);
  EXPECT_EQ(t.columns()[0].name, "Filename");
  EXPECT_EQ(t.columns()[0].size, 40);
  EXPECT_EQ(t.columns()[19].name, "waCount");
  auto indexes = t.indexes();
  ASSERT_EQ(indexes.size(), 22u);
  EXPECT_EQ(indexes[2].name, "mocCountAsc");
  EXPECT_EQ(indexes[21].name, "msgCountDesc");
  EXPECT_EQ(indexes[21].fields, "FileID;splitId;msgCount");
  EXPECT_EQ(t.indexName(), "cedListAsc");

  addSplit(1, 1, 5);
  UDMTAP::DefineDataSetStructure(session, t);  // no file name: empty again
  EXPECT_EQ(t.recordCount(), 0);
}

// The numbers are a second record of the structures, so a column added to one of these tables must
// be counted here too.
TEST_F(DataModule, EveryDatasetGetsItsStructure) {
  struct Case {
    ClientDataSet* table;
    int columns;
    // Compared with indexFieldNames, which is empty for SearchResult and TreeViewDataSet although
    // they have indexes, because none of those is active.
    const char* activeIndex;
  };
  const Case cases[] = {
      {&session.DMTAP->TreeViewDataSet, 20, ""},
      {&session.DMTAP->MsgList, 10, ""},
      {&session.DMTAP->ModifSummary, 18, "SeqNo"},
      {&session.DMTAP->AddDeleteNodes, 19, "SeqNo"},
      {&session.DMTAP->SearchResult, 17, ""},
      {&session.DMTAP->LoadedFiles, 4, "FileID"},
      {&session.DMTAP->FileConversionMap, 11, "FileID"},
      {&session.DMTAP->CDSFileSeqNo, 26, ""},
      {&session.DMTAP->CDSOperatorDet, 19, ""},
      {&session.DMTAP->CDSPartnersDet, 20, ""},
      {&session.DMTAP->CDSUTC_TimeOffset, 4, ""},
      {&session.DMTAP->Users, 11, ""},
      {&session.DMTAP->PWD_LIST, 11, ""},
  };
  for (const auto& c : cases) {
    UDMTAP::DefineDataSetStructure(session, *c.table);
    ASSERT_TRUE(c.table->active()) << c.table->name();
    EXPECT_EQ(c.table->fieldCount(), c.columns) << c.table->name();
    EXPECT_EQ(c.table->indexFieldNames(), c.activeIndex) << c.table->name();
  }
  EXPECT_EQ(session.DMTAP->TreeViewDataSet.fieldByName("Mandatory").dataType(), FieldType::Boolean);
  EXPECT_EQ(session.DMTAP->PWD_LIST.fieldByName("PASSWORD").size(), 50);
  EXPECT_EQ(session.DMTAP->Users.fileName(), db + "/users.xml");
  EXPECT_FALSE(fs::exists(db + "/users.xml"));  // created in memory only

  // The error is caught inside the routine, so the only traces are a table that stays closed and a
  // log entry.
  ClientDataSet unknown("NoSuchTable");
  UDMTAP::DefineDataSetStructure(session, unknown);
  EXPECT_FALSE(unknown.active());
  EXPECT_NE(readFile(dataFolder + "/tmp/MsgLog.txt").find("UDMTAP.DefineDataSetStructure"),
            std::string::npos);
}

// The first call gives Users its file name, saving creates the file, and so the second call takes
// the opening branch.
TEST_F(DataModule, DefiningATableWhoseFileExistsOpensIt) {
  ClientDataSet& users = session.DMTAP->Users;
  UDMTAP::DefineDataSetStructure(session, users);
  users.append();
  users.fieldByName("USERID").setAsInteger(4);
  users.fieldByName("LOGIN").setAsString("ops");
  users.post();
  // Without this save the second call would find no file and create the table empty.
  users.saveToFile();
  UDMTAP::DefineDataSetStructure(session, users);
  EXPECT_EQ(users.recordCount(), 1);
  EXPECT_EQ(users.fieldByName("LOGIN").asString(), "ops");
}

// Both routines must put back the filter, the index and the cursor, as callers may use them on a
// table that is on show.
TEST_F(DataModule, ReadingAndCountingLeaveTheTableAlone) {
  ClientDataSet& prefs = session.DMTAP->Preferences;
  UDMTAP::DefineDataSetStructure(session, prefs);
  prefs.setFilter("OptionName = 'x'");
  // The table has no rows, and a value that is not found comes back as an empty string.
  EXPECT_EQ(UDMTAP::GetTableFieldValue(prefs, "OptionValue", "OptionName = 'DataPath'"), "");
  EXPECT_EQ(prefs.filter(), "OptionName = 'x'");
  EXPECT_FALSE(prefs.filtered());

  ClientDataSet& t = session.DMTAP->CEDSplitFilesList;
  UDMTAP::DefineDataSetStructure(session, t);
  addSplit(1, 1, 5);
  addSplit(2, 1, 0);
  addSplit(2, 2, 3);
  // Descending order is 2/2, 2/1, 1/1 by file and split, so last() stands on FileID 1, a row that
  // neither query below selects. A cursor that was not restored would show.
  t.setIndexName("cedListDesc");
  t.last();
  EXPECT_EQ(UDMTAP::GetTableRecordCount(t, "FileID = 2"), 2);
  // Split 1 of file 2 has a mocCount of 0 and drops out, which leaves split 2.
  EXPECT_EQ(UDMTAP::GetTableFieldValue(t, "splitId", "FileID = 2 And mocCount <> 0"), "2");
  EXPECT_EQ(t.indexName(), "cedListDesc");
  EXPECT_EQ(t.fieldByName("FileID").asInteger(), 1);  // still on the last row

  // A count of -1 means the filter could not be applied, as opposed to 0 for no matching rows.
  EXPECT_EQ(UDMTAP::GetTableRecordCount(t, "NoColumn = 1"), -1);
  EXPECT_NE(readFile(dataFolder + "/tmp/MsgLog.txt").find(",pTableName=CEDSplitFilesList"),
            std::string::npos);
  ClientDataSet closed("Closed");
  EXPECT_EQ(UDMTAP::GetTableRecordCount(closed, "A = 1"), -1);
  EXPECT_EQ(UDMTAP::GetTableFieldValue(closed, "A", "A = 1"), "");
}

TEST_F(DataModule, UpdateChangesTheFirstMatchOnlyAndSavesOnlyThen) {
  ClientDataSet& t = session.DMTAP->SearchHistory;
  UDMTAP::DefineDataSetStructure(session, t);
  // Rows 1 to 3 are SEARCH and row 4 is ADD, so one filter can match several rows.
  for (int i = 1; i <= 4; ++i) {
    t.append();
    t.fieldByName("SeqNo").setAsInteger(i);
    t.fieldByName("ActionCode").setAsString(i < 4 ? "SEARCH" : "ADD");
    t.post();
  }
  std::string path = t.fileName();
  // No match still counts as success, but nothing is saved: the file does not exist yet and must
  // not appear.
  EXPECT_TRUE(UDMTAP::UpdateTableFieldValue(t, "NodeName", "none", "ActionCode = 'DELETE'"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(t.filtered());

  // Three rows match and only the first one changes. The filter is off again afterwards, with the
  // cursor on the changed row.
  EXPECT_TRUE(UDMTAP::UpdateTableFieldValue(t, "NodeName", "imsi", "ActionCode = 'SEARCH'"));
  EXPECT_FALSE(t.filtered());
  EXPECT_EQ(t.recNo(), 1);
  EXPECT_EQ(order(t, "NodeName"), "imsi,,,,");
  // Reads the file into a separate dataset, which shows that the change was written and not just
  // held in memory.
  ClientDataSet saved("check");
  saved.loadFromFile(path);
  EXPECT_EQ(order(saved, "NodeName"), "imsi,,,,");

  ClientDataSet& noFile = session.DMTAP->MsgList;
  UDMTAP::DefineDataSetStructure(session, noFile);
  noFile.append();
  noFile.fieldByName("SeqNo").setAsInteger(1);
  noFile.post();
  // MsgList has no file to save to, so the result is false although the new value stays in the
  // table. False does not mean that nothing changed.
  EXPECT_FALSE(UDMTAP::UpdateTableFieldValue(noFile, "Messages", "m", "SeqNo = 1"));
  EXPECT_EQ(noFile.fieldByName("Messages").asString(), "m");  // changed in memory
  EXPECT_FALSE(noFile.filtered());
}

// The rows are added out of order, so the expected orders can only come from the index.
TEST_F(DataModule, ApplyFilterOnSelectsFileKindAndOrder) {
  ClientDataSet& t = session.DMTAP->CEDSplitFilesList;
  UDMTAP::DefineDataSetStructure(session, t);
  addSplit(2, 1, 4);
  addSplit(1, 1, 3);
  addSplit(2, 2, 0);
  addSplit(2, 3, 7);
  // Split 2 has a mocCount of 0 and is filtered out; splits 3 and 1 remain, in descending order.
  UDMTAP::ApplyFilterOn(t, 2, "moc", "Desc");
  EXPECT_EQ(t.filter(), "FileID = 2 And mocCount <> 0");
  EXPECT_EQ(t.indexName(), "mocCountDesc");
  EXPECT_EQ(order(t, "splitId"), "3,1,");
  UDMTAP::ApplyFilterOn(t, 2, "MOC", "Asc");  // call kinds ignore letter case
  EXPECT_EQ(t.indexName(), "mocCountAsc");
  EXPECT_EQ(order(t, "splitId"), "1,3,");
  // The plain list has no condition on a count, so split 2 is back.
  UDMTAP::ApplyFilterOn(t, 2, "cedList", "Desc");
  EXPECT_EQ(t.indexName(), "cedListDesc");
  EXPECT_EQ(order(t, "splitId"), "3,2,1,");
  // An unknown kind changes nothing, not even the file: the rows are still those of file 2.
  UDMTAP::ApplyFilterOn(t, 1, "undefined", "Asc");  // nothing applied
  EXPECT_EQ(order(t, "splitId"), "3,2,1,");
}

// A filter given in place of the one on leaves the table as switching the
// filter off, setting it and switching it on does (the routine's steps as
// written): the same filter again, another, one on rows added since, one
// that cannot be read, and a table without a filter.
TEST_F(DataModule, FilterTableEndsAsTheFilterSwitchedOffAndOn) {
  // Builds a table sorted by FileID, with the earlier filter if there is one and the cursor on the
  // last row, so that a missing move of the cursor shows.
  auto table = [](ClientDataSet& t, const char* filter, bool addLater) {
    t.addFieldDef("SeqNo", FieldType::Integer);
    t.addFieldDef("FileID", FieldType::Integer);
    t.createDataSet();
    auto add = [&t](int seq) {
      t.append();
      t.fieldByName("SeqNo").setAsInteger(seq);
      // Odd numbers get FileID 2 and even ones 1, so the later row 7 belongs to the rows that
      // "FileID = 2" shows.
      t.fieldByName("FileID").setAsInteger(seq % 2 + 1);
      t.post();
    };
    for (int seq = 1; seq <= 6; ++seq) add(seq);
    t.setIndexFieldNames("FileID");
    if (*filter) UDMTAP::FilterTable(t, filter);
    t.last();
    if (addLater) add(7);
  };
  // The reference way. An unreadable filter throws part of the way through, and the state it
  // leaves behind is what FilterTable must match.
  auto switched = [](ClientDataSet& t, const std::string& filter) {
    try {
      t.setFiltered(false);
      t.setFilter(filter);
      t.setFiltered(true);
    } catch (const DataSetError&) {}
  };
  // Puts filter, cursor, row count and both end flags into one string, so one comparison covers
  // them all.
  auto state = [](ClientDataSet& t) {
    return t.filter() + (t.filtered() ? " on" : " off") + ", row " + std::to_string(t.recNo()) +
           " of " + std::to_string(t.recordCount()) + ", SeqNo " +
           t.fieldByName("SeqNo").asString() + (t.bof() ? ", bof" : "") + (t.eof() ? ", eof" : "");
  };
  const struct {
    const char* before;
    bool addLater;
    const char* filter;
  } cases[] = {{"", false, "FileID = 2"},
               {"FileID = 2", false, "FileID = 2"},
               {"FileID = 2", true, "FileID = 2"},
               {"FileID = 2", false, "FileID = 1"},
               {"FileID = 2", false, "NoColumn = 1"},
               {"", false, "NoColumn = 1"}};
  for (const auto& c : cases) {
    ClientDataSet filtered("T"), reference("T");
    table(filtered, c.before, c.addLater);
    table(reference, c.before, c.addLater);
    UDMTAP::FilterTable(filtered, c.filter);
    switched(reference, c.filter);
    EXPECT_EQ(state(filtered), state(reference)) << "'" << c.before << "' -> '" << c.filter << "'";
  }
}

TEST_F(DataModule, CopyRecordsOfAPage) {
  ClientDataSet source("CEDListTemp");
  source.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"status\" fieldtype=\"string\" WIDTH=\"2\"/>"
      "<FIELD attrname=\"cedId\" fieldtype=\"i4\"/><FIELD attrname=\"callType\" "
      "fieldtype=\"string\" WIDTH=\"10\"/>"
      "<FIELD attrname=\"imsi\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS></METADATA><ROWDATA>"
      "<ROW status=\"\" cedId=\"1\" callType=\"MOC\" imsi=\"undefined\"/>"
      "<ROW status=\"\" cedId=\"2\" callType=\"GPRS\" imsi=\"2\"/>"
      "<ROW status=\"\" cedId=\"3\" callType=\"MOC\" imsi=\"3\"/>"
      "<ROW status=\"\" cedId=\"4\" callType=\"MOC\" imsi=\"4\"/>"
      "</ROWDATA></DATAPACKET>");
  // The count copied before goes in and the running total comes out; max limits that total and not
  // the single call.
  struct Case {
    const char* kind;
    int from, max, copiedBefore;
    const char* rows;
    int copied, last;
  };
  // From row 2 with a maximum of 2, rows 2 and 3 are copied. For MOC, row 2 is passed over as
  // GPRS. With 2 already copied and a maximum of 3, only row 1 fits; with 3 copied, none does, and
  // last keeps its starting value of -5.
  const Case cases[] = {
      {"CEDLIST", 1, 10, 0, "1,2,3,4,", 4, 4},
      {"CEDLIST", 2, 2, 0, "2,3,", 2, 3},
      {"MOC", 1, 10, 0, "1,3,4,", 3, 4},
      {"MOC", 1, 3, 2, "1,", 3, 1},  // the count carries over from earlier packets
      {"MOC", 1, 3, 3, "", 3, -5},
  };
  for (const auto& c : cases) {
    ClientDataSet dest("CDSCED");
    // Loading the source and then emptying it gives the target the same columns without rows.
    dest.loadFromXml(source.saveToXml());
    dest.emptyDataSet();
    source.first();
    int copied = c.copiedBefore, last = -5;
    UDMTAP::CopyRecordFromSourceToDest(source, dest, c.from, c.max, c.kind, copied, last);
    EXPECT_EQ(order(dest, "cedId"), c.rows) << c.kind << c.from;
    EXPECT_EQ(copied, c.copied);
    EXPECT_EQ(last, c.last);
    // Row 1 is the one with "undefined" and an empty status, so this applies only to the cases
    // that copied it.
    if (dest.locate("cedId", {"1"})) {
      EXPECT_TRUE(dest.fieldByName("imsi").isNull());    // "undefined" stays empty
      EXPECT_TRUE(dest.fieldByName("status").isNull());  // so does ""
    }
  }
}
