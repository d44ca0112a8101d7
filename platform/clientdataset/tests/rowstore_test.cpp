#include "platform/clientdataset/rowstore.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/clientdataset/clientdataset.hpp"
#include "platform/clientdataset/datapacket.hpp"

using namespace qv;

namespace {

std::vector<FieldDef> oneColumn(FieldType type) { return {FieldDef{"V", type, 0, {}}}; }

// Many columns, so a record has more than one word of each bitmap.
std::vector<FieldDef> wideTable(int columns) {
  std::vector<FieldDef> fields;
  for (int c = 0; c < columns; ++c)
    fields.push_back(
        FieldDef{"C" + std::to_string(c), c % 2 ? FieldType::Integer : FieldType::String, 0, {}});
  return fields;
}

}  // namespace

// Every kind of value reads back as it was stored: 32-bit integers in the
// record, wider ones (past 64 bits too) through the text pool, texts of any
// length, no value.
TEST(RowStore, ValuesReadBackAsStored) {
  struct Case {
    FieldType type;
    const char* text;  // nullptr: no value
    const char* read;  // what Field::asString gives back
  };
  const Case cases[] = {
      {FieldType::Integer, "0", "0"},
      {FieldType::Integer, "-1", "-1"},
      {FieldType::Integer, "2147483647", "2147483647"},
      {FieldType::Integer, "-2147483648", "-2147483648"},
      {FieldType::Integer, "2147483648", "2147483648"},
      {FieldType::Integer, "-2147483649", "-2147483649"},
      {FieldType::Integer, "9223372036854775807", "9223372036854775807"},
      {FieldType::Integer, "-9223372036854775808", "-9223372036854775808"},
      {FieldType::Integer, "18446744073709551616", "18446744073709551616"},
      {FieldType::Integer, "-00036893488147419103232", "-36893488147419103232"},
      {FieldType::Integer, nullptr, ""},
      {FieldType::Boolean, "true", "True"},
      {FieldType::Boolean, "0", "False"},
      {FieldType::Boolean, nullptr, ""},
      {FieldType::String, "", ""},
      {FieldType::String, "imsi", "imsi"},
      {FieldType::String, "a text well over the length kept inside a string object",
       "a text well over the length kept inside a string object"},
      {FieldType::String, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    const auto fields = oneColumn(c.type);
    RowStore store(fields);
    std::vector<Cell> cells(1);
    if (c.text) cells[0] = datapacket::makeCell(fields[0], c.text);
    const RowStore::Slot slot = store.add(cells, 7);
    const CellValue v = store.cell(slot, 0);
    EXPECT_EQ(v.null, c.text == nullptr);
    EXPECT_EQ(cellText(v, c.type), c.read);
    EXPECT_EQ(v.number, cells[0].number);
    const std::vector<Cell> back = store.cells(slot);
    EXPECT_EQ(back[0].null, cells[0].null);
    EXPECT_EQ(back[0].text, cells[0].text);
    EXPECT_EQ(back[0].number, cells[0].number);
    EXPECT_EQ(store.seq(slot), 7u);
  }
}

// A text used by many rows is held once, and goes when its last row does.
TEST(RowStore, EachDistinctTextIsHeldOnceWhileRowsUseIt) {
  const auto fields = wideTable(40);
  RowStore store(fields);
  std::vector<Cell> cells(fields.size());
  for (size_t c = 0; c < fields.size(); ++c)
    cells[c] = datapacket::makeCell(fields[c],
                                    c % 2 ? std::to_string(c) : "text " + std::to_string(c % 4));
  std::vector<RowStore::Slot> slots;
  for (int r = 0; r < 10000; ++r) slots.push_back(store.add(cells, r));
  EXPECT_EQ(store.distinctTexts(), 2u);  // "text 0" and "text 2"

  std::vector<Cell> changed = cells;
  changed[0] = datapacket::makeCell(fields[0], "other");
  store.replace(slots[5], changed);
  EXPECT_EQ(store.distinctTexts(), 3u);
  EXPECT_EQ(store.cell(slots[5], 0).text, "other");
  EXPECT_EQ(store.cell(slots[5], 2).text, "text 2");
  EXPECT_EQ(store.cell(slots[6], 0).text, "text 0");
  EXPECT_EQ(store.cell(slots[5], 39).number, 39);

  store.remove(slots[5]);
  EXPECT_EQ(store.distinctTexts(), 2u);
  for (size_t i = 0; i < slots.size(); ++i)
    if (i != 5) store.remove(slots[i]);
  EXPECT_EQ(store.distinctTexts(), 0u);

  // Removed rows' slots are taken again before new ones.
  const RowStore::Slot again = store.add(changed, 20000);
  EXPECT_LT(again, 10000u);
  EXPECT_EQ(store.cell(again, 0).text, "other");
  EXPECT_EQ(store.seq(again), 20000u);
}

// A column whose text differs in every row (the values a search finds) and
// one that cycles through a few texts, more than the column keeps at hand:
// every value reads back, a text met long before is held once, and the
// texts go with their rows.
TEST(RowStore, TextsThatDifferFromRowToRowReadBackAndGoWithTheirRows) {
  const std::vector<FieldDef> fields{{"Found", FieldType::String, 0, {}},
                                     {"Kind", FieldType::String, 0, {}}};
  RowStore store(fields);
  std::vector<RowStore::Slot> slots;
  auto found = [](int r) {
    return r < 5000 ? "value " + std::to_string(r) : "value " + std::to_string(r % 100);
  };
  auto kind = [](int r) { return "kind " + std::to_string(r % 5); };
  for (int r = 0; r < 8000; ++r) {
    std::vector<Cell> cells(2);
    cells[0] = datapacket::makeCell(fields[0], found(r));
    cells[1] = datapacket::makeCell(fields[1], kind(r));
    slots.push_back(store.add(cells, r));
  }
  for (int r = 0; r < 8000; ++r) {
    ASSERT_EQ(store.cell(slots[r], 0).text, found(r)) << r;
    ASSERT_EQ(store.cell(slots[r], 1).text, kind(r)) << r;
  }
  EXPECT_EQ(store.distinctTexts(), 5000u + 5) << "each text is held once";
  for (RowStore::Slot slot : slots) store.remove(slot);
  EXPECT_EQ(store.distinctTexts(), 0u);
}

// A cursor whose row another cursor removed does not take the row that then
// reuses its slot for its own: it stays at its position, as with any removed row.
TEST(RowStore, ACursorDoesNotMistakeANewRowInARemovedRowsSlotForItsOwn) {
  ClientDataSet ds("T");
  ds.addFieldDef("Name", FieldType::String);
  ds.createDataSet();
  for (const char* name : {"a", "b", "c"}) {
    ds.append();
    ds.fieldByName("Name").setAsString(name);
    ds.post();
  }
  ClientDataSet other;
  other.cloneCursor(ds);
  other.next();
  ASSERT_EQ(other.fieldByName("Name").asString(), "b");
  ASSERT_TRUE(ds.locate("Name", {"b"}));
  ds.deleteRecord();
  ds.append();
  ds.fieldByName("Name").setAsString("d");
  ds.post();
  EXPECT_EQ(other.fieldByName("Name").asString(), "c");
  EXPECT_EQ(other.recNo(), 2);
}

// Values out of the 32-bit range in a loaded packet are kept and written back whole.
TEST(RowStore, WideIntegersOfAPacketAreWrittenBackWhole) {
  const std::string packet =
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i8\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW N=\"9223372036854775807\"/><ROW "
      "N=\"-5000000000\"/><ROW/></ROWDATA></DATAPACKET>";
  ClientDataSet ds("T");
  ds.loadFromXml(packet);
  ASSERT_EQ(ds.recordCount(), 3);
  ds.setFilter("N < -4000000000");
  ds.setFiltered(true);
  ASSERT_EQ(ds.recordCount(), 1);
  EXPECT_EQ(ds.fieldByName("N").asString(), "-5000000000");
  ds.setFiltered(false);
  ClientDataSet copy("C");
  copy.loadFromXml(ds.saveToXml());
  std::string read;
  for (copy.first(); !copy.eof(); copy.next()) read += copy.fieldByName("N").asString() + ",";
  EXPECT_EQ(read, "9223372036854775807,-5000000000,,");
}
