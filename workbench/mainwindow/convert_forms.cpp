// The conversion wizard and its dialogs as the main window makes them: each
// reaches the window through the workbench view alone.
#include "workbench/mainwindow/convert_forms.hpp"

#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertwizard.hpp"

namespace qv::wb {

QDialog* makeConvertForm(const std::string& name, Session& session, TFMain* main) {
  if (name == "TFConvertWizard") return new TFConvertWizard(session, main);
  if (name == "TFConvertModif") return new TFConvertModif(session, main);
  if (name == "TFSelectDirectory") return new TFSelectDirectory(main);
  if (name == "TFSaveConvertResult") return new TFSaveConvertResult(session, main);
  return nullptr;
}

}  // namespace qv::wb
