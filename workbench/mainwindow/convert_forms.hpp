#pragma once
// The conversion wizard and its dialogs, made for the main window.
#include <QDialog>
#include <string>

namespace qv::wb {

class TFMain;

// The form of that name, or null when it is none of the conversion forms.
QDialog* makeConvertForm(const std::string& name, TFMain* main);

}  // namespace qv::wb
