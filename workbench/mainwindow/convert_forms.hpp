#pragma once
// The conversion wizard and its dialogs, made for the main window.
#include <QDialog>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

class TFMain;

// The form of that name, or null when it is none of the conversion forms.
QDialog* makeConvertForm(const std::string& name, Session& session, TFMain* main);

}  // namespace qv::wb
