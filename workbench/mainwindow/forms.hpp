#pragma once
// The dialog forms the program block creates once, in a fixed order, after
// the main window. A form whose own window is not built yet is a plain dialog
// with its name and nothing in it.
#include <QDialog>
#include <vector>

#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// The forms' names in the order they are created.
const std::vector<const char*>& dialogFormNames();

// Creates every dialog form, owned by `mainWindow`.
void createDialogForms(Session& session, QWidget* mainWindow);

// The form of that name, or nullptr before createDialogForms.
QDialog* dialogForm(const char* name);

}  // namespace qv::wb
