#pragma once
// A dataset written as an .xlsx workbook: one sheet, the field names in the
// first row, one row per record (integers as numbers, the rest as text).
#include <string>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb::files {

// Writes the rows the dataset shows (its filter applies) from the first; the
// dataset stands on its first row afterwards. The workbook is written under
// a temporary name and renamed; a name without ".xlsx" gets it. Answers the
// path written, or "" after a failure (with the reason in `error`).
std::string writeDataSetXlsx(const std::string& path, ClientDataSet& dataset, std::string& error);

}  // namespace qv::wb::files
