#pragma once
// The text of a form's field as the wizards read it.
#include <QComboBox>
#include <QLineEdit>
#include <string>

namespace qv::wb {

// As it stands in the field.
inline std::string fieldText(const QComboBox* box) { return box->currentText().toStdString(); }
inline std::string fieldText(const QLineEdit* edit) { return edit->text().toStdString(); }

// Without the blanks around it.
inline std::string trimmedFieldText(const QComboBox* box) {
  return box->currentText().trimmed().toStdString();
}
inline std::string trimmedFieldText(const QLineEdit* edit) {
  return edit->text().trimmed().toStdString();
}

}  // namespace qv::wb
