/*
 * Checks the filter language of ClientDataSet from the outside: which rows a filter keeps, when a
 * malformed one is refused, and how a value is quoted for use inside one. The tests share one
 * four-row table, built on first use. Filters are set on separate cursors cloned from it, so one
 * test's filter does not narrow the rows another sees.
 */
#include <gtest/gtest.h>

#include "platform/clientdataset/clientdataset.hpp"

using namespace qv;

namespace {

ClientDataSet& table() {
  static ClientDataSet ds("F");
  // The static table outlives a single test, so rows go in only while it is inactive; filling it
  // again would break the expected lists.
  if (ds.active()) return ds;
  ds.addFieldDef("FileID", FieldType::Integer);
  ds.addFieldDef("OptionName", FieldType::String, 40);
  ds.addFieldDef("mocCount", FieldType::Integer);
  ds.addFieldDef("SeverityCode", FieldType::String, 2);
  ds.createDataSet();
  struct R {
    const char* id;
    const char* name;
    const char* moc;
    const char* sev;
  };
  // The third row's empty mocCount gives the missing-value case, and two names hold quotes to
  // exercise escaping.
  const R rows[] = {{"1", "DataPath", "0", "fe"},
                    {"2", "It's", "5", "se"},
                    {"2", "plain", "", "wa"},
                    {"-1", "a'b''c", "3", "fe"}};
  for (const auto& r : rows) {
    ds.append();
    ds.fieldByName("FileID").setAsString(r.id);
    ds.fieldByName("OptionName").setAsString(r.name);
    ds.fieldByName("mocCount").setAsString(r.moc);
    ds.fieldByName("SeverityCode").setAsString(r.sev);
    ds.post();
  }
  return ds;
}

// The rows (by position, 1-based) that pass a filter.
std::string matches(const std::string& filter) {
  ClientDataSet& ds = table();
  ClientDataSet cursor;
  cursor.cloneCursor(ds);
  cursor.setFilter(filter);
  cursor.setFiltered(true);
  std::string out;
  for (cursor.first(); !cursor.eof(); cursor.next())
    out += cursor.fieldByName("OptionName").asString() + "|";
  return out;
}

}  // namespace

TEST(FilterExpression, Grammar) {
  struct Case {
    const char* filter;
    const char* rows;
  };
  // And binds tighter than or: without parentheses DataPath passes on 'fe' alone, while the
  // grouped form also demands FileID 2 and leaves only It's.
  const Case cases[] = {
      {"FileID = 2", "It's|plain|"},
      {"fileid = 2", "It's|plain|"},  // column names ignore letter case
      {"FileID <> 2", "DataPath|a'b''c|"},
      {"FileID = -1", "a'b''c|"},
      {"FileID = '2'", "It's|plain|"},  // quoted number against an integer column
      {"OptionName = 'DataPath'", "DataPath|"},
      {"OptionName = 'datapath'", ""},  // values compare exactly
      {"OptionName = 'It''s'", "It's|"},
      {"OptionName = 'a''b''''c'", "a'b''c|"},
      {"FileID = 2 And mocCount <> 0", "It's|"},  // a missing count matches nothing
      {"FileID = 2 and mocCount <> 0", "It's|"},
      {"SeverityCode = 'fe' or SeverityCode = 'se'", "DataPath|It's|a'b''c|"},
      {"SeverityCode = 'fe' OR SeverityCode = 'se' And FileID = 2", "DataPath|It's|a'b''c|"},
      {"(SeverityCode = 'fe' or SeverityCode = 'se') And FileID = 2", "It's|"},
      {"((FileID = 1))", "DataPath|"},
      {"FileID = 1 or (FileID = 2 and (SeverityCode = 'wa'))", "DataPath|plain|"},
      {"mocCount > 2", "It's|a'b''c|"},
      {"mocCount <= 3", "DataPath|a'b''c|"},
      {"  ", "DataPath|It's|plain|a'b''c|"},
      {"", "DataPath|It's|plain|a'b''c|"},
  };
  for (const auto& c : cases) EXPECT_EQ(matches(c.filter), c.rows) << c.filter;
}

TEST(FilterExpression, ErrorsAreRaisedWhenFilteringStarts) {
  const char* bad[] = {"Nope = 1",        "FileID =",    "FileID 2",
                       "OptionName = 'x", "(FileID = 1", "FileID = 1)",
                       "FileID = 1 And",  "FileID ! 1",  "FileID = 1 2"};
  for (const char* f : bad) {
    ClientDataSet cursor;
    cursor.cloneCursor(table());
    cursor.setFilter(f);  // not yet filtered: accepted
    // Turning the filter on is what raises the error; the cursor must then stay unfiltered and
    // still show all four rows.
    EXPECT_THROW(cursor.setFiltered(true), DataSetError) << f;
    EXPECT_FALSE(cursor.filtered());
    EXPECT_EQ(cursor.recordCount(), 4) << f;
  }
}

TEST(FilterExpression, QuotedValueDoublesQuotes) {
  EXPECT_EQ(quotedFilterValue("It's"), "'It''s'");
  EXPECT_EQ(quotedFilterValue(""), "''");
  // Round trip: a'b''c is quoted as 'a''b''''c', which the filter reads back as the original text.
  EXPECT_EQ(matches("OptionName = " + quotedFilterValue("a'b''c")), "a'b''c|");
}
