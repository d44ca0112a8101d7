#pragma once
// Where the errors of each call event stand in a file's error list. A large
// file's list holds hundreds of thousands of errors, and a draw of the tree
// looks for those of the few call events it shows: the index, made once as
// the list is read (on the reading thread), finds them without a walk over
// the list.
#include <memory>
#include <span>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb {

class ErrorRowsIndex {
 public:
  struct Row {
    int fileID = 0;  // the columns as integers (0 when empty)
    int cedID = 0;
    int recNo = 0;  // the row's place in the list's own order (1 = first)
  };

  // The rows of a table in its own order, walked by a cursor of its own.
  explicit ErrorRowsIndex(ClientDataSet& table);

  int rowCount() const { return rowCount_; }
  // Whether the list's own order is that of its CEDID column, as the tools
  // write it: ordered by CEDID, its view keeps the places of the index.
  bool inCallEventOrder() const { return inCallEventOrder_; }
  // The rows of a call event of a file, in the list's order.
  std::span<const Row> rowsOf(int fileID, int cedID) const;

 private:
  std::vector<Row> rows_;  // by file, call event and place
  int rowCount_ = 0;
  bool inCallEventOrder_ = true;
};

// The index kept for an error dataset, made now (and kept) when none is.
std::shared_ptr<const ErrorRowsIndex> errorRowsIndex(ClientDataSet& errors);
// Keeps the index of the rows a dataset has just taken.
void keepErrorRowsIndex(const ClientDataSet* errors, std::shared_ptr<const ErrorRowsIndex> index);
// Whoever frees or replaces an error dataset's rows forgets their index
// (every one when given none).
void forgetErrorRowsIndex(const ClientDataSet* errors);

}  // namespace qv::wb
