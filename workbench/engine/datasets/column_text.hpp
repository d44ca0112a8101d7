#pragma once
// Writing a text into a column of the current row: a text longer than the
// column's width is cut to it, as the tables have always stored such texts.
#include <QString>
#include <string>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb {

inline void setFieldText(ClientDataSet& table, const std::string& column, const std::string& text) {
  Field field = table.fieldByName(column);
  int width = field.size();
  if (field.dataType() == FieldType::String && width > 0) {
    QString value = QString::fromStdString(text);
    if (value.size() > width) {
      field.setAsString(value.left(width).toStdString());
      return;
    }
  }
  field.setAsString(text);
}

}  // namespace qv::wb
