#include "workbench/engine/loading/error_rows_index.hpp"

#include <algorithm>
#include <map>
#include <tuple>

namespace qv::wb {
namespace {

bool placedBefore(const ErrorRowsIndex::Row& a, const ErrorRowsIndex::Row& b) {
  return std::tie(a.fileID, a.cedID, a.recNo) < std::tie(b.fileID, b.cedID, b.recNo);
}

// The index of each error dataset by its address; null for a list whose
// columns cannot be read as numbers, which is walked instead.
std::map<const ClientDataSet*, std::shared_ptr<const ErrorRowsIndex>>& keptIndexes() {
  static std::map<const ClientDataSet*, std::shared_ptr<const ErrorRowsIndex>> indexes;
  return indexes;
}

}  // namespace

ErrorRowsIndex::ErrorRowsIndex(ClientDataSet& table) {
  ClientDataSet rows(table.name());
  rows.cloneCursor(table, true);
  const std::optional<Field> file = rows.findField("FileID"), ced = rows.findField("CEDID");
  // An order by CEDID puts empty values first, then the numbers upwards.
  inCallEventOrder_ = ced && ced->dataType() == FieldType::Integer;
  bool previousEmpty = true;
  int previous = 0;
  for (rows.first(); !rows.eof(); rows.next()) {
    const bool empty = !ced || ced->isNull();
    const int cedID = ced ? ced->asInteger() : 0;
    if (!empty && !previousEmpty && cedID < previous) inCallEventOrder_ = false;
    if (empty && !previousEmpty) inCallEventOrder_ = false;
    previousEmpty = empty;
    previous = cedID;
    rows_.push_back({file ? file->asInteger() : 0, cedID, ++rowCount_});
  }
  std::sort(rows_.begin(), rows_.end(), placedBefore);
}

std::span<const ErrorRowsIndex::Row> ErrorRowsIndex::rowsOf(int fileID, int cedID) const {
  const auto sameEvent = [](const Row& a, const Row& b) {
    return std::tie(a.fileID, a.cedID) < std::tie(b.fileID, b.cedID);
  };
  const auto [from, to] =
      std::equal_range(rows_.begin(), rows_.end(), Row{fileID, cedID, 0}, sameEvent);
  return {from, to};
}

std::shared_ptr<const ErrorRowsIndex> errorRowsIndex(ClientDataSet& errors) {
  auto at = keptIndexes().find(&errors);
  if (at != keptIndexes().end()) return at->second;
  std::shared_ptr<const ErrorRowsIndex> index;
  try {
    index = std::make_shared<const ErrorRowsIndex>(errors);
  } catch (const DataSetError&) {
    // A CEDID that is no number: the list is walked.
  }
  keptIndexes()[&errors] = index;
  return index;
}

void keepErrorRowsIndex(const ClientDataSet* errors, std::shared_ptr<const ErrorRowsIndex> index) {
  if (errors) keptIndexes()[errors] = std::move(index);
}

void forgetErrorRowsIndex(const ClientDataSet* errors) {
  if (errors) keptIndexes().erase(errors);
  else keptIndexes().clear();
}

}  // namespace qv::wb
