// The generic table routines every part of the workbench uses.
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/data_module.hpp"

namespace qv::wb::UDMTAP {
namespace {

// A cursor of its own, so the table's position, filter and order stay as they are.
void filteredClone(ClientDataSet& table, ClientDataSet& clone, const std::string& filterText) {
  clone.cloneCursor(table, true);
  clone.setFilter(filterText);
  clone.setFiltered(true);
  clone.first();
}

}  // namespace

std::string GetTableFieldValue(ClientDataSet& table, const std::string& fieldName,
                               const std::string& filterText) {
  return guarded(
      {.label = "UDMTAP.GetTableFieldValue",
       .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); }},
      {}, [&]() -> std::string {
        ClientDataSet clone(table.name());
        filteredClone(table, clone, filterText);
        if (clone.recordCount() == 0) return {};
        return clone.fieldByName(fieldName).asString();
      });
}

bool UpdateTableFieldValue(ClientDataSet& table, const std::string& fieldName,
                           const std::string& value, const std::string& filterText) {
  bool ok = true;
  guarded({.label = "UDMTAP.UpdateTableFieldValue",
           .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); },
           .after = [&](const std::string&) { ok = false; }},
          [&] {
            table.open();
            table.setFilter(filterText);
            table.setFiltered(true);
            table.first();
            if (table.recordCount() > 0) {
              table.edit();
              try {
                table.fieldByName(fieldName).setAsString(value);
                table.post();
              } catch (...) {
                table.cancel();
                throw;
              }
              table.saveToFile(table.fileName());
            }
          });
  guarded({.label = "UDMTAP.UpdateTableFieldValue",
           .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); },
           .after = [&](const std::string&) { ok = false; }},
          [&] {
            if (table.active()) {
              table.setFiltered(false);
              table.first();
            }
          });
  return ok;
}

int GetTableRecordCount(ClientDataSet& table, const std::string& filterText) {
  return guarded(
      {.label = "UDMTAP.GetTableRecordCount",
       .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); }},
      -1, [&]() -> int {
        ClientDataSet clone(table.name());
        filteredClone(table, clone, filterText);
        return clone.recordCount();
      });
}

namespace {

// A filtered table given another filter in place: switched off and on, a
// large table's view would be built twice (sorted twice in an order), and
// the same filter again builds it only once its rows have changed. The table
// ends as the switch leaves it (the filter on, the cursor on the first row),
// also with the filter given and off when its text cannot be read.
void refilter(ClientDataSet& table, const std::string& filterText) {
  if (table.filter() == filterText) {
    table.first();
    return;
  }
  try {
    table.setFilter(filterText);
  } catch (const DataSetError&) {
    table.setFiltered(false);
    table.setFilter(filterText);
    throw;
  }
}

}  // namespace

void ApplyTableFilter(ClientDataSet& table, const std::string& filterText) {
  if (table.active() && table.filtered()) {
    refilter(table, filterText);
    return;
  }
  table.setFiltered(false);
  table.setFilter(filterText);
  table.setFiltered(true);
}

void OrderTableBy(ClientDataSet& table, const std::string& fields) {
  // A row being edited is posted by the order as before.
  if (table.state() == DataSetState::Browse && table.indexFieldNames() == fields) return;
  table.setIndexFieldNames(fields);
}

bool FilterTable(ClientDataSet& table, const std::string& filterText) {
  return guarded(
      {.label = "UDMTAP.FilterTable",
       .message = [&](const std::string& what) { return what + ",pTableName=" + table.name(); }},
      true, [&]() -> bool {
        ApplyTableFilter(table, filterText);
        return true;
      });
}

void ApplyFilterOn(ClientDataSet& table, int fileID, const std::string& callKind,
                   const std::string& orderSuffix) {
  guarded("UDMTAP.ApplyFilterOn", [&] {
    if (!UShared::IsDefined(callKind)) return;
    std::string filter = "FileID = " + std::to_string(fileID);
    std::string indexName;
    if (callKind == "cedList") {
      indexName = "cedList" + orderSuffix;
    } else {
      indexName = callKind + "Count" + orderSuffix;
      filter += " And " + callKind + "Count <> 0";
    }
    FilterTable(table, filter);
    table.setIndexName(indexName);
  });
}

void CopyRecordFromSourceToDest(ClientDataSet& source, ClientDataSet& destination, int fromCedId,
                                int maxCount, const std::string& callKind, int& copied,
                                int& lastCedId) {
  guarded({.label = "UDMTAP.CopyRecordFromSourceToDest",
           .before =
               [&](const std::string&) {
                 if (destination.active()) destination.cancel();
               }},
          [&] {
            source.locate("cedId", {std::to_string(fromCedId)});
            while (!source.eof() && copied < maxCount) {
              std::string callType = source.fieldByName("callType").asString();
              if (callType == callKind || callKind == "CEDLIST") {
                destination.append();
                for (int i = 0; i < source.fieldCount(); ++i) {
                  std::string text = source.fields(i).asString();
                  if (UShared::IsDefined(text)) destination.fields(i).setAsString(text);
                }
                destination.post();
                ++copied;
                lastCedId = source.fieldByName("cedId").asInteger();
              }
              source.next();
            }
          });
}

}  // namespace qv::wb::UDMTAP

namespace qv::wb {

bool moveToRecNo(ClientDataSet& dataset, int recNo) {
  if (!dataset.active() || recNo < 1 || recNo > dataset.recordCount()) return false;
  // A row being edited is posted by the first move, which may change the
  // view: such a cursor walks from the first row, as does one going there.
  if (recNo == 1 || dataset.state() != DataSetState::Browse) {
    dataset.first();
    for (int i = 1; i < recNo; ++i) dataset.next();
    return true;
  }
  // Past the first row a walk leaves Bof and Eof down, as the move straight
  // to the row does.
  return dataset.setRecNo(recNo);
}

}  // namespace qv::wb
