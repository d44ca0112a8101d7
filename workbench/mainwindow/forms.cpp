/*
 * Builds the dialogs of the main window and lets the rest of the program find them by name.
 * createDialogForms walks the list from dialogFormNames, has makeForm construct each dialog under
 * the main window, and enters it in a map that dialogForm reads. The map only borrows the
 * pointers: the main window owns the dialogs, and an entry goes when its dialog is destroyed. A
 * lookup gives nullptr until createDialogForms has reached that name, so it has to run before code
 * that relies on a form.
 */
#include "workbench/mainwindow/forms.hpp"

#include <map>
#include <string>

#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/aboutbox.hpp"
#include "workbench/mainwindow/adddeletenodes.hpp"
#include "workbench/mainwindow/bererrors.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/convert_forms.hpp"
#include "workbench/mainwindow/errorlistexport.hpp"
#include "workbench/mainwindow/login.hpp"
#include "workbench/mainwindow/modifvers.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/treeviewdata.hpp"
#include "workbench/mainwindow/users.hpp"
#include "workbench/mainwindow/validate.hpp"
#include "workbench/wizards/convertwizard.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/loadfile.hpp"
#include "workbench/wizards/preferences.hpp"
#include "workbench/wizards/searchwizard.hpp"

namespace qv::wb {
namespace {

std::map<std::string, QDialog*>& formsByName() {
  static std::map<std::string, QDialog*> forms;
  return forms;
}

QDialog* nodeModifOf(Session& session, TFMain* main) {
  auto* form = new TFNodeModif(session, main);
  // Both questions are passed on to the main window each time they are asked, so the answer is
  // that of the moment and not a copy from creation. The captured pointer requires the main window
  // to outlive their use.
  form->noFileLoading = [main] { return main->noFileLoading(); };
  form->noFileValidating = [main] { return main->noFileValidating(); };
  return form;
}

// Dialogs whose windows are built are made here by name; the others are plain.
QDialog* makeForm(const char* name, Session& session, QWidget* owner) {
  // An owner that is not a TFMain, null included, skips the named branches and gets the plain
  // dialog below.
  if (auto* main = dynamic_cast<TFMain*>(owner)) {
    if (std::string(name) == "TFLoadFile") return new TFLoadFile(session, owner);
    if (std::string(name) == "TFPreferences") return new TFPreferences(session, owner);
    if (std::string(name) == "TFSearchWizard") return new TFSearchWizard(session, owner);
    if (std::string(name) == "TFNodeModif") return nodeModifOf(session, main);
    if (std::string(name) == "TFExportFile") return new TFExportFile(session, owner);
    if (std::string(name) == "TFCEDDetailTree") return new TFCEDDetailTree(session, owner, main);
    if (std::string(name) == "TFTreeviewData") return new TFTreeviewData(session, owner);
    // Asked only for names that match none of the tests above; a nullptr answer lets the tests
    // below go on.
    if (QDialog* form = makeConvertForm(name, session, main)) return form;
    // Validation, error list and export.
    if (std::string(name) == "TFValidate") return new TFValidate(session, owner);
    if (std::string(name) == "TFBERErrors") return new TFBERErrors(session, owner);
    if (std::string(name) == "TFSaveErrorList") return new TFSaveErrorList(session, owner);
    // Accounts and the about box.
    if (std::string(name) == "TFUsers") return new TFUsers(session, owner);
    if (std::string(name) == "TAboutBox") return new TAboutBox(session, owner);
    if (std::string(name) == "TFControle") return new TFControle(session, owner);
    if (std::string(name) == "TFUpdatePwd") return new TFUpdatePwd(session, owner);
    // The version log of undo and redo.
    if (std::string(name) == "TFModifVers") return new TFModifVers(session, owner);
    // The pending add and delete list of the search wizard.
    if (std::string(name) == "TFAddDeleteNodes") return new TFAddDeleteNodes(session, owner);
  }
  auto* form = new QDialog(owner);
  form->setObjectName(name);
  form->setWindowTitle(name);
  return form;
}

}  // namespace

const std::vector<const char*>& dialogFormNames() {
  static const std::vector<const char*> names{
      "TFCEDDetailTree", "TFNodeModif",       "TFSearchWizard",
      "TFExportFile",    "TFBERErrors",       "TFSaveErrorList",
      "TFConvertWizard", "TFSelectDirectory", "TFSaveConvertResult",
      "TFLoadFile",      "TFConvertModif",    "TFSaveMapping",
      "TFUsers",         "TAboutBox",         "TFValidate",
      "TFControle",      "TFUpdatePwd",       "TFPreferences",
      "TFTreeviewData",  "TFModifVers",       "TFAddDeleteNodes"};
  return names;
}

void createDialogForms(Session& session, QWidget* mainWindow) {
  for (const char* name : dialogFormNames()) {
    QDialog* form = makeForm(name, session, mainWindow);
    // The name is copied into the handler because it runs when the form dies, long after this
    // loop. Without the erase, dialogForm would go on handing out a dangling pointer.
    QObject::connect(form, &QObject::destroyed,
                     [n = std::string(name)] { formsByName().erase(n); });
    // Entered after construction, so a form's constructor cannot find itself or a later form
    // through dialogForm.
    formsByName()[name] = form;
  }
}

QDialog* dialogForm(const char* name) {
  auto it = formsByName().find(name);
  return it == formsByName().end() ? nullptr : it->second;
}

}  // namespace qv::wb
