/*
 * Turns a dataset into a one-sheet workbook with libxlsxwriter. The sheet is filled from the
 * dataset's cursor, header first, then closed into a temporary file that takes the final name only
 * once it is complete. A failed export thus does not leave a half-written workbook under the final
 * name.
 */
#include "workbench/engine/export/xlsx_workbook.hpp"

#include <xlsxwriter.h>

#include "platform/atomicfile.hpp"

namespace qv::wb::files {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A spreadsheet number is a double, which holds every integer up to 2^53;
// a wider value is written as its digits, so that none is changed.
constexpr int64_t kLargestExactNumber = int64_t{1} << 53;

// A null field leaves its cell empty, so a reader can tell it from an empty text or a zero.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, Field field) {
  if (field.isNull()) return;
  if (field.dataType() == FieldType::Integer) {
    const int64_t number = field.asLargeInt();
    // Both limits are included: 9007199254740992 is written as a number, 9007199254740993 as text.
    if (number >= -kLargestExactNumber && number <= kLargestExactNumber)
      worksheet_write_number(sheet, row, col, static_cast<double>(number), nullptr);
    else worksheet_write_string(sheet, row, col, field.asString().c_str(), nullptr);
  } else if (field.dataType() == FieldType::Boolean) {
    worksheet_write_boolean(sheet, row, col, field.asBoolean(), nullptr);
  } else {
    worksheet_write_string(sheet, row, col, field.asString().c_str(), nullptr);
  }
}

}  // namespace

std::string writeDataSetXlsx(const std::string& path, ClientDataSet& dataset, std::string& error) {
  std::string finalPath = endsWith(path, ".xlsx") ? path : path + ".xlsx";
  std::string temp = tempPathFor(finalPath);
  lxw_workbook* book = workbook_new(temp.c_str());
  if (!book) {
    error = "Cannot create " + finalPath;
    return {};
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  int columns = dataset.fieldCount();
  for (int c = 0; c < columns; ++c)
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                           dataset.fields(c).fieldName().c_str(), bold);
  // Row 0 holds the field names.
  lxw_row_t row = 1;
  for (dataset.first(); !dataset.eof(); dataset.next(), ++row)
    for (int c = 0; c < columns; ++c)
      writeCell(sheet, row, static_cast<lxw_col_t>(c), dataset.fields(c));
  dataset.first();
  // Closing is what writes the file, so errors such as a full disk show up only here; it also
  // frees the workbook, which must not be used afterwards.
  lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    error = std::string("Cannot write ") + finalPath + ": " + lxw_strerror(result);
    removeFile(temp);
    return {};
  }
  if (!commitTempFile(temp, finalPath)) {
    error = "Cannot write " + finalPath;
    return {};
  }
  return finalPath;
}

}  // namespace qv::wb::files
