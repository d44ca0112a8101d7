// The conversion wizard and its dialogs as the main window makes them: what
// the wizard is given of the window.
#include "workbench/mainwindow/convert_forms.hpp"

#include <QComboBox>
#include <QLabel>

#include "workbench/mainwindow/desktop_files.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertwizard.hpp"
#include "workbench/wizards/loadfile.hpp"

namespace qv::wb {
namespace {

QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons buttons) {
  return showMessageBox(buttons == QMessageBox::Ok ? QMessageBox::Information : QMessageBox::Warning, text,
                        buttons);
}

ConvertHost convertHostOf(TFMain* main) {
  ConvertHost host;
  host.openFileSelection = [main](const QString& mode) { main->openFileSelection(mode); };
  host.loadDialog = [] { return dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile")); };
  host.pleaseWait = [main](bool on) { main->PleaseWait(on); };
  host.loadedCount = [main] { return main->s.LoadedFileCount; };
  host.workspaceRelease = [main] { return main->s.loadRelease; };
  host.lastOutputFolder = [main]() -> std::string& { return main->s.params.lastExportDir; };
  host.lastToFileType = [main]() -> std::string& { return main->s.params.lastToFileType; };
  host.status = [main](int panel, const QString& text) { main->DisplayActionState(text, panel); };
  host.message = [main](const QString& text) { main->AddToMessagesList(text); };
  host.ask = ask;
  host.showGeneralHelp = showGeneralHelp;
  host.browseFiles = [main](const QString& folder) { pickFile(main, folder.toStdString(), "*"); };
  return host;
}

}  // namespace

QDialog* makeConvertForm(const std::string& name, TFMain* main) {
  if (name == "TFConvertWizard") return new TFConvertWizard(main, convertHostOf(main));
  if (name == "TFConvertModif") return new TFConvertModif(main);
  if (name == "TFSelectDirectory") return new TFSelectDirectory(main);
  if (name == "TFSaveConvertResult")
    return new TFSaveConvertResult(
        main, [] { return convertWizard() ? convertWizard()->CBoxConvertStatus : nullptr; },
        [](const QString& outcome) {
          if (convertWizard()) convertWizard()->LbConvertNotif->setText(outcome);
        });
  return nullptr;
}

}  // namespace qv::wb
