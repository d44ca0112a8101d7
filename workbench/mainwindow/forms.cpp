#include "workbench/mainwindow/forms.hpp"

#include <QString>

#include <map>
#include <string>

namespace qv::wb {
namespace {

std::map<std::string, QDialog*>& formsByName() {
  static std::map<std::string, QDialog*> forms;
  return forms;
}

// Dialogs whose windows are built are made here by name; the others are plain.
QDialog* makeForm(const char* name, QWidget* owner) {
  auto* form = new QDialog(owner);
  form->setObjectName(name);
  form->setWindowTitle(name);
  return form;
}

}  // namespace

const std::vector<const char*>& dialogFormNames() {
  static const std::vector<const char*> names{
      "TFCEDDetailTree", "TFNodeModif",     "TFSearchWizard", "TFExportFile",
      "TFBERErrors",     "TFSaveErrorList", "TFConvertWizard", "TFSelectDirectory",
      "TFSaveConvertResult", "TFLoadFile",  "TFConvertModif", "TFSaveMapping",
      "TFUsers",         "TAboutBox",       "TFValidate",     "TFControle",
      "TFUpdatePwd",     "TFPreferences",   "TFTreeviewData", "TFModifVers",
      "TFAddDeleteNodes"};
  return names;
}

void createDialogForms(QWidget* mainWindow) {
  for (const char* name : dialogFormNames()) {
    QDialog* form = makeForm(name, mainWindow);
    QObject::connect(form, &QObject::destroyed, [n = std::string(name)] { formsByName().erase(n); });
    formsByName()[name] = form;
  }
}

QDialog* dialogForm(const char* name) {
  auto it = formsByName().find(name);
  return it == formsByName().end() ? nullptr : it->second;
}

}  // namespace qv::wb
