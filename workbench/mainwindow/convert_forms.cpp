// The conversion wizard and its dialogs as the main window makes them: each
// reaches the window through the workbench view alone.
#include "workbench/mainwindow/convert_forms.hpp"

#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertwizard.hpp"

namespace qv::wb {

QDialog* makeConvertForm(const std::string& name, TFMain* main) {
  if (name == "TFConvertWizard") return new TFConvertWizard(main);
  if (name == "TFConvertModif") return new TFConvertModif(main);
  if (name == "TFSelectDirectory") return new TFSelectDirectory(main);
  if (name == "TFSaveConvertResult") return new TFSaveConvertResult(main);
  return nullptr;
}

}  // namespace qv::wb
