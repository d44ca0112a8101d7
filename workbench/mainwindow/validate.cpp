/*
 * Lists the loaded or only the modified files and turns the chosen rows into a validation run.
 * Each showing refills the list through CkBoxShowModifiedOnlyClick. A validate button calls
 * UValidate::RunValidation, which looks up this same window, has GetListOfFilesToValidate write
 * the rows into the session's validationRun, and then hands over to the main window. The number of
 * files travels back the same way and decides whether the window closes. The main window can start
 * the same path through its runValidation callback, so the list here matters to it too.
 */
#include "workbench/mainwindow/validate.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

TFValidate::TFValidate(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFValidate");
  setWindowTitle("Validate Files");
  resize(417, 468);
  auto* grid = new QGridLayout(this);
  LbLoadedFiles = named(new QLabel("Loaded Files", this), "LbLoadedFiles");
  LbFilesToValidate = named(new QListWidget(this), "LbFilesToValidate");
  // Several files can be marked with Ctrl or Shift for Validate Selected.
  LbFilesToValidate->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CkBoxShowModifiedOnly =
      named(new QCheckBox("Show Modified Files Only", this), "CkBoxShowModifiedOnly");
  // A link in looks: flat, with a hand cursor.
  LbDisplayFile = named(new QPushButton("Display", this), "LbDisplayFile");
  LbDisplayFile->setFlat(true);
  LbDisplayFile->setCursor(Qt::PointingHandCursor);
  // Enabled once the list has at least one file.
  LbDisplayFile->setEnabled(false);
  BtnValdAll = named(new QPushButton("Validate All", this), "BtnValdAll");
  BtnValdAll->setToolTip("Validate all loaded files");
  BtnValdAll->setDefault(true);
  BtnValdSelect = named(new QPushButton("Validate Selected", this), "BtnValdSelect");
  BtnValdSelect->setToolTip("Validate Selected Files");
  BtnHelp = named(new QPushButton("Help", this), "BtnHelp");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  LbWait = named(new QLabel(this), "LbWait");
  CBoxRecalAuditCtrl =
      named(new QCheckBox("Recalculate Audit Control", this), "CBoxRecalAuditCtrl");
  // Set once here; showing the window again changes only the caption, so the user's choice lasts
  // as long as the window object.
  CBoxRecalAuditCtrl->setChecked(true);

  grid->addWidget(LbLoadedFiles, 0, 0, 1, 2);
  grid->addWidget(LbDisplayFile, 0, 3);
  grid->addWidget(LbFilesToValidate, 1, 0, 1, 4);
  grid->addWidget(CkBoxShowModifiedOnly, 2, 0, 1, 2);
  grid->addWidget(LbWait, 2, 2, 1, 2);
  grid->addWidget(CBoxRecalAuditCtrl, 3, 0, 1, 4);
  grid->addWidget(BtnValdAll, 4, 0);
  grid->addWidget(BtnValdSelect, 4, 1);
  grid->addWidget(BtnHelp, 4, 2);
  grid->addWidget(BtnClose, 4, 3);

  connect(CkBoxShowModifiedOnly, &QCheckBox::clicked, this,
          [this] { CkBoxShowModifiedOnlyClick(); });
  connect(BtnValdAll, &QPushButton::clicked, this, [this] { BtnValdAllClick(false); });
  connect(BtnValdSelect, &QPushButton::clicked, this, [this] { BtnValdAllClick(true); });
  connect(LbDisplayFile, &QPushButton::clicked, this, [this] { LbDisplayFileClick(); });
  connect(LbFilesToValidate, &QListWidget::itemDoubleClicked, this,
          [this] { LbDisplayFileClick(); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] { BtnHelpClick(); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
  // The main window's Refresh validates its displayed file through this window.
  if (auto* main = dynamic_cast<TFMain*>(owner))
    main->runValidation = [](bool onlySelected, bool recalc) {
      // The callback captures nothing: RunValidation looks up both windows at each call, so no
      // pointer to this dialog is kept in the main window.
      UValidate::RunValidation(onlySelected, recalc);
    };
}

void TFValidate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFValidate::FormShow() {
  guarded("TFValidate.FormShow", [&] {
    if (TFMain* main = mainWindow()) main->DisplayActionState("", 0);
    // A run that was started leaves both buttons disabled when the window closes. Filling the list
    // below then decides whether they stay enabled, so it has to come after this line.
    enableValidation(true);
    LbWait->clear();
    CkBoxShowModifiedOnlyClick();
    // Only the caption depends on the file type; the same tick is passed on as the recalculation
    // flag either way.
    CBoxRecalAuditCtrl->setText(session.values.CurrentFileType == FileKind::Nrtrde
                                    ? "Recalculate CED Count"
                                    : "Recalculate Audit Control");
  });
}

// Both buttons are switched together, so neither can start a run while the other is blocked.
void TFValidate::enableValidation(bool on) {
  BtnValdAll->setEnabled(on);
  BtnValdSelect->setEnabled(on);
}

// Refills the list from the session and sets everything that depends on it: the heading, the
// preselected row, the count and the buttons.
void TFValidate::CkBoxShowModifiedOnlyClick() {
  guarded("TFValidate.CkBoxShowModifiedOnlyClick", [&] {
    int count = 0;
    if (CkBoxShowModifiedOnly->isChecked()) {
      count = UShared::modifiedFileList(session, LbFilesToValidate, "ALL");
      LbLoadedFiles->setText("Modified Files");
    } else {
      count = UShared::loadedFiles(session, LbFilesToValidate);
      LbLoadedFiles->setText("All Loaded Files");
    }
    TFMain* main = mainWindow();
    // File numbers start at 1 and list rows at 0, so number 3 selects row 2. A number below 1 or
    // past the end of the list selects nothing; without a main window, number 1 stands in and the
    // first row is selected.
    const int displayed = main ? main->displayedFileId() : 1;
    if (displayed >= 1 && displayed <= LbFilesToValidate->count())
      LbFilesToValidate->item(displayed - 1)->setSelected(true);
    LbWait->setText("Files : " + QString::number(count));
    // An empty list, for instance when no file was modified, leaves nothing to validate or
    // display, so all three buttons go off.
    const bool any = LbFilesToValidate->count() > 0;
    enableValidation(any);
    LbDisplayFile->setEnabled(any);
  });
}

void TFValidate::BtnValdAllClick(bool onlySelected) {
  LbWait->setText("Please wait...");
  // Draws the text at once; an ordinary update would wait for the event loop, which does not run
  // until this handler gives way.
  LbWait->repaint();
  enableValidation(false);
  if (UValidate::RunValidation(onlySelected, CBoxRecalAuditCtrl->isChecked()) <= 0) {
    showMessageBox(QMessageBox::Information, "Please select the files to validate!");
    return;
  }
  // Reached only with at least one file in the run, which RunValidation has already handed to the
  // main window.
  accept();
}

// Replaces the previous run instead of adding to it. With three files listed and two of them
// selected, the answer is 2 for onlySelected and 3 otherwise.
int TFValidate::GetListOfFilesToValidate(bool onlySelected) {
  int rows = 0;
  guarded("TFValidate.GetListOfFilesToValidate", [&] {
    session.fileLists.validationRun.clear();
    for (int i = 0; i < LbFilesToValidate->count(); ++i) {
      QListWidgetItem* entry = LbFilesToValidate->item(i);
      if (onlySelected && !entry->isSelected()) continue;
      const std::string name = entry->text().trimmed().toStdString();
      // The file number is looked up by the trimmed name. An entry whose number is below 1 still
      // joins the run and is counted, but is not marked for reading again.
      const int id = UShared::GetBERFileFileID(session, name);
      addValidationFile(session, id, name);
      // The file's document is read again once the run is over.
      if (id >= 1) setFileRewritten(session, id, true);
      ++rows;
    }
  });
  return rows;
}

// Serves both the Display button and a double click. It takes the current entry, so with several
// files selected just that one is shown.
void TFValidate::LbDisplayFileClick() {
  guarded("TFValidate.LbDisplayFileClick", [&] {
    QListWidgetItem* entry = LbFilesToValidate->currentItem();
    // Entries can exist without one being current; this leaves the step before the main window is
    // touched.
    if (!entry) throw std::runtime_error("no file highlighted");
    TFMain* main = mainWindow();
    if (!main) return;
    main->showLoadedFile(entry->text().toStdString());
  });
}

void TFValidate::BtnHelpClick() { showGeneralHelp(20007); }

// Null as well when the form of that name is of another type.
TFValidate* validateForm() { return dynamic_cast<TFValidate*>(dialogForm("TFValidate")); }

namespace UValidate {

// The answer counts the files put into the run and says nothing about their validity. It stays 0
// when either window is missing, a load is still running or no row qualifies.
int RunValidation(bool onlySelected, bool recalculateAudit) {
  int count = 0;
  guarded("UValidate.RunValidation", [&] {
    TFMain* main = mainWindow();
    TFValidate* form = validateForm();
    if (!main || !form) return;
    // A load still running is offered for aborting; either way nothing is validated.
    if (!main->noFileLoading()) return;
    // Comes before the list is collected, because GetListOfFilesToValidate clears the session's
    // validationRun straight away.
    main->noFileValidating();
    count = form->GetListOfFilesToValidate(onlySelected);
    // With no files the main window is not asked to prepare anything.
    if (count > 0) main->PrepareForValidation(recalculateAudit);
  });
  return count;
}

}  // namespace UValidate

}  // namespace qv::wb
