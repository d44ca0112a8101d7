#include "platform/clientdataset/clientdataset.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace qv;

namespace {

// A small table: id, name, kind, flag.
void define(ClientDataSet& ds) {
  ds.fieldDefs().clear();
  ds.addFieldDef("Id", FieldType::Integer);
  ds.addFieldDef("Name", FieldType::String, 8);
  ds.addFieldDef("Kind", FieldType::Integer);
  ds.addFieldDef("Flag", FieldType::Boolean);
  ds.createDataSet();
}

void add(ClientDataSet& ds, int id, const std::string& name, int kind) {
  ds.append();
  ds.fieldByName("Id").setAsInteger(id);
  ds.fieldByName("Name").setAsString(name);
  ds.fieldByName("Kind").setAsInteger(kind);
  ds.post();
}

std::string names(ClientDataSet& ds) {
  std::string out;
  for (ds.first(); !ds.eof(); ds.next()) out += ds.fieldByName("name").asString() + ",";
  return out;
}

}  // namespace

TEST(ClientDataSet, InsertEditDeleteAndCount) {
  ClientDataSet ds("T");
  define(ds);
  EXPECT_TRUE(ds.isEmpty());
  EXPECT_TRUE(ds.eof());
  add(ds, 1, "a", 1);
  add(ds, 2, "b", 2);
  add(ds, 3, "c", 1);
  EXPECT_EQ(ds.recordCount(), 3);
  EXPECT_EQ(names(ds), "a,b,c,");

  ds.first();
  ds.next();
  ds.edit();
  ds.fieldByName("NAME").setAsString("bb");  // column names ignore letter case
  ds.fieldByName("Flag").setAsBoolean(true);
  ds.post();
  EXPECT_EQ(names(ds), "a,bb,c,");
  ds.first();
  ds.next();
  EXPECT_TRUE(ds.fieldByName("Flag").asBoolean());
  EXPECT_EQ(ds.fieldByName("Flag").asString(), "True");
  ds.deleteRecord();
  EXPECT_EQ(names(ds), "a,c,");

  ds.first();
  ds.edit();
  ds.fieldByName("Name").setAsString("zz");
  ds.cancel();
  EXPECT_EQ(names(ds), "a,c,");
  ds.emptyDataSet();
  EXPECT_EQ(ds.recordCount(), 0);
}

TEST(ClientDataSet, RefusesWhatItCannotHold) {
  ClientDataSet ds("T");
  EXPECT_THROW(ds.recordCount(), DataSetError);  // closed
  EXPECT_THROW(ds.open(), DataSetError);         // no file, no structure source
  define(ds);
  EXPECT_THROW(ds.fieldByName("Name").setAsString("x"), DataSetError);  // not editing
  ds.append();
  EXPECT_THROW(ds.fieldByName("Id").setAsString("12x"), DataSetError);
  EXPECT_THROW(ds.fieldByName("Nope"), DataSetError);
  ds.cancel();
  EXPECT_THROW(ds.deleteRecord(), DataSetError);  // empty
}

// A text column's width says how wide it is shown: a longer text is kept
// whole, in the table and through its packet.
TEST(ClientDataSet, TextWiderThanItsColumnIsKeptWhole) {
  ClientDataSet ds("T");
  define(ds);  // Name: width 8
  const std::string wide = "123456789012345678901234";
  ds.append();
  ds.fieldByName("Id").setAsInteger(1);
  ds.fieldByName("Name").setAsString(wide);
  ds.post();
  ClientDataSet back("B");
  back.loadFromXml(ds.saveToXml());
  back.open();
  ASSERT_EQ(back.recordCount(), 1);
  back.first();
  EXPECT_EQ(back.fieldByName("Name").asString(), wide);
  EXPECT_EQ(back.fieldByName("Name").size(), 8) << "the column keeps its width";
}

// An "i4" column of a call-event page holds data volumes and charges as the
// modules allow them: past 32 and 64 bits, loaded, copied value by value as
// the grid's page is, ordered, and written back whole under its type.
TEST(ClientDataSet, IntegerColumnHoldsValuesPast32BitsWhole) {
  const char* values[] = {
      "2200000000", "-18446744073709551616", "4294967296",           "9223372036854775807",
      "2147483648", "18446744073709551616",  "-9223372036854775808", "36893488147419103232"};
  std::string packet =
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"dataVolumeOutgoing\" fieldtype=\"i4\"/>"
      "</FIELDS></METADATA><ROWDATA>";
  for (const char* v : values)
    packet += std::string("<ROW RowState=\"4\" dataVolumeOutgoing=\"") + v + "\"/>";
  packet += "</ROWDATA></DATAPACKET>";
  ClientDataSet page("CEDListTemp");
  page.loadFromXml(packet);
  ClientDataSet grid("CDSCED");
  grid.addFieldDef("dataVolumeOutgoing", FieldType::Integer);
  grid.addIndexDef("byVolume", "dataVolumeOutgoing");
  grid.createDataSet();
  for (page.first(); !page.eof(); page.next()) {
    grid.append();
    grid.fields(0).setAsString(page.fields(0).asString());
    grid.post();
  }
  grid.setIndexName("byVolume");
  std::vector<std::string> ordered;
  for (grid.first(); !grid.eof(); grid.next()) ordered.push_back(grid.fields(0).asString());
  EXPECT_EQ(ordered,
            (std::vector<std::string>{"-18446744073709551616", "-9223372036854775808", "2147483648",
                                      "2200000000", "4294967296", "9223372036854775807",
                                      "18446744073709551616", "36893488147419103232"}));
  ASSERT_TRUE(grid.locate("dataVolumeOutgoing", {"18446744073709551616"}));
  EXPECT_EQ(grid.fields(0).asLargeInt(), INT64_MAX);  // the nearest bound past 64 bits
  ASSERT_TRUE(grid.locate("dataVolumeOutgoing", {"2200000000"}));
  EXPECT_EQ(grid.fields(0).asLargeInt(), 2200000000);

  const std::string saved = grid.saveToXml();
  EXPECT_NE(saved.find("fieldtype=\"i4\""), std::string::npos) << saved;
  ClientDataSet back("B");
  back.loadFromXml(saved);
  back.setIndexName("");
  std::vector<std::string> read;
  for (back.first(); !back.eof(); back.next()) read.push_back(back.fields(0).asString());
  std::sort(read.begin(), read.end());
  std::sort(ordered.begin(), ordered.end());
  EXPECT_EQ(read, ordered);
}

TEST(ClientDataSet, IndexesOrderRowsAndUniqueOnesRefuseDuplicates) {
  ClientDataSet ds("T");
  define(ds);
  add(ds, 3, "b", 1);
  add(ds, 1, "C", 2);
  add(ds, 2, "a", 1);
  add(ds, 4, "B", 2);

  ds.addIndex("byName", "Name", ixCaseInsensitive);
  ds.addIndex("byNameDesc", "Name", ixCaseInsensitive | ixDescending);
  ds.addIndex("byKindId", "Kind;Id", 0);
  ds.addIndex("ndxId", "Id", ixPrimary | ixUnique);

  ds.setIndexName("BYNAME");  // index names ignore letter case
  EXPECT_EQ(ds.indexName(), "byName");
  EXPECT_EQ(names(ds), "a,b,B,C,");
  ds.setIndexName("byNameDesc");
  EXPECT_EQ(names(ds), "C,b,B,a,");
  ds.setIndexName("byKindId");
  EXPECT_EQ(names(ds), "a,b,C,B,");
  ds.setIndexFieldNames("Name");  // exact text order
  EXPECT_EQ(names(ds), "B,C,a,b,");
  ds.setIndexName("");
  EXPECT_EQ(names(ds), "b,C,a,B,");
  EXPECT_THROW(ds.setIndexName("missing"), DataSetError);

  ds.append();
  ds.fieldByName("Id").setAsInteger(2);
  EXPECT_THROW(ds.post(), DataSetError);  // key violation on ndxId
  ds.cancel();
  EXPECT_EQ(ds.recordCount(), 4);
  EXPECT_THROW(ds.addIndex("byKind", "Kind", ixUnique), DataSetError);
  EXPECT_THROW(ds.addIndex("ndxid", "Id"), DataSetError);  // duplicate name
}

TEST(ClientDataSet, LocateAndFindKey) {
  ClientDataSet ds("T");
  define(ds);
  add(ds, 1, "a", 1);
  add(ds, 2, "b", 2);
  add(ds, 3, "b", 3);
  EXPECT_TRUE(ds.locate("Name;Kind", {"b", "3"}));
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);
  EXPECT_FALSE(ds.locate("Name", {"B"}));
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);  // no move
  EXPECT_TRUE(ds.locate("Name", {"B"}, true));
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 2);
  EXPECT_FALSE(ds.locate("Kind", {"x"}));

  EXPECT_THROW(ds.findKey({"2"}), DataSetError);  // no active index
  ds.addIndex("byKind", "Kind", ixDescending);
  ds.setIndexName("byKind");
  EXPECT_TRUE(ds.findKey({"2"}));
  EXPECT_EQ(ds.fieldByName("Name").asString(), "b");
  EXPECT_FALSE(ds.findKey({"9"}));
}

TEST(ClientDataSet, ClonedCursorSharesRowsButNotSettings) {
  ClientDataSet ds("T");
  define(ds);
  add(ds, 1, "a", 1);
  add(ds, 2, "b", 2);
  ds.setFilter("Kind = 2");
  ds.setFiltered(true);
  ds.first();
  ASSERT_EQ(ds.recordCount(), 1);

  ClientDataSet clone("C");
  clone.cloneCursor(ds);
  EXPECT_EQ(clone.recordCount(), 2);  // no filter taken over
  clone.setFilter("Kind = 1");
  clone.setFiltered(true);
  clone.first();
  clone.edit();
  clone.fieldByName("Kind").setAsInteger(2);
  clone.post();
  EXPECT_EQ(clone.recordCount(), 0);
  EXPECT_EQ(ds.recordCount(), 2);                  // the change shows in the source
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 2);  // its position is kept
  EXPECT_EQ(ds.filter(), "Kind = 2");
}

// A grid reads the row it draws by its number in the view; rows taken back
// from the end of the table leave the others as they were.
TEST(ClientDataSet, RowsReachedByTheirNumberAndTakenBackFromTheEnd) {
  ClientDataSet ds("T");
  define(ds);
  for (int i = 1; i <= 6; ++i) add(ds, i, std::string(1, char('a' + i)), i % 2);
  ds.setIndexFieldNames("Name");
  ds.setFilter("Kind = 1");
  ds.setFiltered(true);
  EXPECT_TRUE(ds.setRecNo(3));
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 5);
  EXPECT_EQ(ds.recNo(), 3);
  EXPECT_FALSE(ds.eof());
  EXPECT_FALSE(ds.setRecNo(4));
  EXPECT_FALSE(ds.setRecNo(0));
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 5);  // no move

  ds.setFiltered(false);
  ds.setIndexFieldNames("");
  for (int taken = 0; taken < 2; ++taken) {
    ds.last();
    ds.deleteRecord();
  }
  EXPECT_EQ(names(ds), "b,c,d,e,");
  add(ds, 7, "h", 1);  // a slot given back is used again
  EXPECT_EQ(names(ds), "b,c,d,e,h,");
  ds.first();
  ds.deleteRecord();
  EXPECT_EQ(names(ds), "c,d,e,h,");
}

// A filter switched or changed puts the cursor on the first row of the new
// view, whatever comes next: a read, Eof, a move, an append.
TEST(ClientDataSet, AFilterSwitchedPutsTheCursorOnTheFirstRowOfItsView) {
  ClientDataSet ds("T");
  define(ds);
  for (int i = 1; i <= 4; ++i) add(ds, i, std::string(1, char('a' + i)), i % 2);
  ds.last();
  ds.setFilter("Kind = 0");
  ds.setFiltered(true);
  EXPECT_FALSE(ds.eof());
  EXPECT_TRUE(ds.bof());
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 2);
  ds.setFiltered(false);
  ds.next();
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 2) << "the move starts from the first row";
  ds.setFilter("Kind = 3");
  ds.setFiltered(true);
  EXPECT_TRUE(ds.eof());
  EXPECT_EQ(ds.recNo(), 0);
  ds.setFiltered(false);
  add(ds, 5, "f", 1);
  EXPECT_EQ(ds.fieldByName("Id").asInteger(), 5) << "an appended row is the current one";
}

// Rows posted into an ordered, filtered view land where a fresh view puts them.
TEST(ClientDataSet, PostedRowsTakeTheirPlaceInTheActiveOrder) {
  ClientDataSet ds("T");
  define(ds);
  ds.addIndex("byKindName", "Kind;Name", ixDescending | ixCaseInsensitive);
  ds.setIndexName("byKindName");
  ds.setFilter("Kind <> 3");
  ds.setFiltered(true);
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    add(ds, i, std::string(1, char('a' + (seed >> 8) % 26)), (seed >> 16) % 5);
    if (i % 7 == 0) {  // change a row's key now and then
      ds.edit();
      ds.fieldByName("Name").setAsString(std::string(1, char('A' + (seed >> 4) % 26)));
      ds.post();
    }
    if (i % 11 == 0) ds.deleteRecord();
  }
  ClientDataSet fresh("F");
  fresh.cloneCursor(ds, false);  // same filter and order, view built anew
  ASSERT_EQ(fresh.recordCount(), ds.recordCount());
  for (ds.first(), fresh.first(); !ds.eof(); ds.next(), fresh.next())
    ASSERT_EQ(ds.fieldByName("Id").asInteger(), fresh.fieldByName("Id").asInteger());
}

// An order survives loading another packet when its fields are there, and is
// dropped (never applied to other columns) when they are not.
TEST(ClientDataSet, OrderIsBoundAnewOnLoad) {
  ClientDataSet ds("T");
  ds.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"string\" WIDTH=\"3\"/>"
      "<FIELD attrname=\"CEDID\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>"
      "<ROW CEDID=\"5\"/><ROW CEDID=\"2\"/></ROWDATA></DATAPACKET>");
  ds.setIndexFieldNames("CEDID");
  ds.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"cedid\" fieldtype=\"i4\"/>"
      "</FIELDS></METADATA><ROWDATA><ROW cedid=\"9\"/><ROW cedid=\"1\"/></ROWDATA></DATAPACKET>");
  EXPECT_EQ(ds.fieldByName("CEDID").asInteger(), 1);
  ds.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"x\" fieldtype=\"i4\"/>"
      "</FIELDS></METADATA><ROWDATA><ROW x=\"9\"/><ROW x=\"1\"/></ROWDATA></DATAPACKET>");
  EXPECT_EQ(ds.indexFieldNames(), "");
  EXPECT_EQ(ds.fieldByName("x").asInteger(), 9);
}

// A row's attributes may come in any order and hold names that are no
// field; a field the row leaves out is null, and names match case for case.
TEST(ClientDataSet, RowsAreReadWhateverTheOrderOfTheirAttributes) {
  ClientDataSet ds("T");
  ds.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"string\" WIDTH=\"3\"/>"
      "<FIELD attrname=\"n\" fieldtype=\"i4\"/><FIELD attrname=\"b\" fieldtype=\"string\" "
      "WIDTH=\"3\"/>"
      "</FIELDS></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" b=\"y\" n=\"7\" a=\"x\"/>"
      "<ROW n=\"8\" A=\"no\"/>"
      "</ROWDATA></DATAPACKET>");
  ASSERT_EQ(ds.recordCount(), 2);
  ds.first();
  EXPECT_EQ(ds.fieldByName("a").asString(), "x");
  EXPECT_EQ(ds.fieldByName("n").asInteger(), 7);
  EXPECT_EQ(ds.fieldByName("b").asString(), "y");
  ds.next();
  EXPECT_EQ(ds.fieldByName("n").asInteger(), 8);
  EXPECT_TRUE(ds.fieldByName("a").isNull());
  EXPECT_TRUE(ds.fieldByName("b").isNull());
}
