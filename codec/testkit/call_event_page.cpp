/*
 * Compares a large page of call events with a small one by parsing both into rows of column and
 * value. Rows that the small page also has must be equal in full; later rows are held against the
 * small page's row at the same place in the cycle, by columns and by the values a kind shares. The
 * expected status of each row comes from a separate error list, matched by event number.
 */
#include "codec/testkit/call_event_page.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <vector>

namespace qv::codec::testkit {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

using Row = std::map<std::string, std::string>;

// Each ROW becomes a map from attribute name to text, so comparing two rows ignores the order of
// their attributes. A page without ROWDATA gives no rows.
std::vector<Row> rowsOf(const XMLDocument& page) {
  std::vector<Row> rows;
  const XMLElement* data =
      page.RootElement() ? page.RootElement()->FirstChildElement("ROWDATA") : nullptr;
  for (const XMLElement* r = data ? data->FirstChildElement("ROW") : nullptr; r;
       r = r->NextSiblingElement("ROW")) {
    Row row;
    for (const auto* a = r->FirstAttribute(); a; a = a->Next()) row[a->Name()] = a->Value();
    rows.push_back(row);
  }
  return rows;
}

std::string fieldsOf(const XMLDocument& page) {
  const XMLElement* fields =
      page.RootElement() ? page.RootElement()->FirstChildElement("METADATA") : nullptr;
  if (fields == nullptr) return "";
  tinyxml2::XMLPrinter printer;
  fields->Accept(&printer);
  return printer.CStr();
}

std::set<std::string> columnsOf(const Row& row) {
  std::set<std::string> columns;
  for (const auto& [name, value] : row) columns.insert(name);
  return columns;
}

// The call events the error list names.
std::set<std::string> eventsInError(const std::string& errors) {
  XMLDocument doc;
  std::set<std::string> events;
  // A list that does not parse gives an empty set, and the caller then expects an empty status in
  // each row.
  if (doc.Parse(errors.c_str()) != tinyxml2::XML_SUCCESS) return events;
  const XMLElement* data = doc.RootElement()->FirstChildElement("ROWDATA");
  for (const XMLElement* r = data ? data->FirstChildElement("ROW") : nullptr; r;
       r = r->NextSiblingElement("ROW"))
    if (const char* id = r->Attribute("CEDID")) events.insert(id);
  return events;
}

// The columns whose values a kind's events share, whatever their number.
const char* const kKindColumns[] = {"callType",          "chargedItem",
                                    "chargeType",        "exchangeRateCode",
                                    "teleServiceCode",   "bearerServiceCode",
                                    "utcTimeOffsetCode", "accessPointNameNI",
                                    "accessPointNameOI", "fileID",
                                    "RowState"};

// The marker tells a missing column from one that is present but empty, as status must be in a row
// without errors.
std::string valueOf(const Row& row, const std::string& column) {
  const auto found = row.find(column);
  return found == row.end() ? "(none)" : found->second;
}

}  // namespace

void expectPageFollowsTheSmallPage(const std::string& page, const std::string& smallPage,
                                   const std::string& errors, int rows) {
  XMLDocument large, small;
  ASSERT_EQ(large.Parse(page.c_str()), tinyxml2::XML_SUCCESS);
  ASSERT_EQ(small.Parse(smallPage.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_EQ(fieldsOf(large), fieldsOf(small));
  const std::vector<Row> largeRows = rowsOf(large), smallRows = rowsOf(small);
  ASSERT_EQ(static_cast<int>(largeRows.size()), rows);
  // The model lookup below uses indexes up to kGeneratorCycle - 1, so the small page must hold at
  // least one whole cycle.
  ASSERT_GE(smallRows.size(), static_cast<size_t>(kGeneratorCycle));
  const std::set<std::string> flagged = eventsInError(errors);
  for (int i = 0; i < rows; ++i) {
    const Row& row = largeRows[i];
    const std::string id = std::to_string(i + 1);
    SCOPED_TRACE("call event " + id);
    EXPECT_EQ(valueOf(row, "cedId"), id);
    EXPECT_EQ(valueOf(row, "status"), flagged.count(id) ? "se" : "");
    if (i < static_cast<int>(smallRows.size())) {
      EXPECT_EQ(row, smallRows[i]);
      continue;
    }
    // Index 45 is event 46: 45 % 20 is 5, so its model is the small page's event 6.
    const Row& model = smallRows[i % kGeneratorCycle];
    EXPECT_EQ(columnsOf(row), columnsOf(model));
    for (const char* column : kKindColumns) {
      const auto found = model.find(column);
      // A column the model lacks needs no check here, as the comparison of column sets has covered
      // it.
      if (found != model.end()) {
        EXPECT_EQ(valueOf(row, column), found->second) << column;
      }
    }
  }
}

}  // namespace qv::codec::testkit
