/*
 * Lets the user choose format, folder, severities and scope, and exports the validation errors
 * accordingly. Each time the dialog is shown, FormShow takes the file and the severity boxes from
 * the error list window, if there is one. Clicks on the options go the other way and filter that
 * list through optionClick. btnOkClick reads the widgets, runs the export and then opens the text
 * report or leads to the Open Location dialog, which LbRecentFilesClick also serves by itself.
 */
#include "workbench/mainwindow/errorlistexport.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/bererrors.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

// The session is held by reference and must outlive the dialog. The widgets have the dialog or one
// of its children as parent, so Qt deletes them with it.
TFSaveErrorList::TFSaveErrorList(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFSaveErrorList");
  setWindowTitle("Save Errors");
  resize(440, 284);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  CbFormat = named(new QComboBox(this), "CbFormat");
  // The blank third entry can be chosen; btnOkClick then treats the format as a missing mandatory
  // field.
  CbFormat->addItems({"TEXT", "EXCEL", ""});
  CbFormat->setCurrentIndex(0);
  JvEdExportTo = named(new QLineEdit(this), "JvEdExportTo");
  JvEdExportToButton = named(new QToolButton(this), "JvEdExportToButton");
  JvEdExportToButton->setText("...");
  LbRecentFiles = named(new QPushButton("Open Location", this), "LbRecentFiles");
  LbRecentFiles->setFlat(true);
  LbRecentFiles->setCursor(Qt::PointingHandCursor);
  grid->addWidget(new QLabel("Format :", this), 0, 0);
  grid->addWidget(CbFormat, 0, 1);
  grid->addWidget(new QLabel("Save To :", this), 1, 0);
  grid->addWidget(JvEdExportTo, 1, 1);
  grid->addWidget(JvEdExportToButton, 1, 2);
  grid->addWidget(LbRecentFiles, 2, 1);

  auto* options = new QGroupBox("Options ", this);
  auto* optionLayout = new QGridLayout(options);
  ChkBoxFatal = named(new QCheckBox("Fatal Errors", options), "ChkBoxFatal");
  ChkBoxSevere = named(new QCheckBox("Severe Errors", options), "ChkBoxSevere");
  ChkBoxWarnings = named(new QCheckBox("Warnings", options), "ChkBoxWarnings");
  RBSelectedFileErrors =
      named(new QRadioButton("Selected File Errors", options), "RBSelectedFileErrors");
  RBAllFilesErrors = named(new QRadioButton("All Files Errors", options), "RBAllFilesErrors");
  // The two scope buttons share the group box as parent, so Qt keeps them exclusive. FormShow does
  // not set them, so the user's choice lasts when the same dialog is shown again.
  RBSelectedFileErrors->setChecked(true);
  optionLayout->addWidget(ChkBoxFatal, 0, 0);
  optionLayout->addWidget(ChkBoxSevere, 1, 0);
  optionLayout->addWidget(ChkBoxWarnings, 2, 0);
  optionLayout->addWidget(RBSelectedFileErrors, 0, 1);
  optionLayout->addWidget(RBAllFilesErrors, 1, 1);

  auto* buttons = new QHBoxLayout;
  btnOk = named(new QPushButton("OK", this), "btnOk");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  btnOk->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(BtnClose);
  auto* status = named(new QStatusBar(this), "StatusBar");
  // The middle panel takes the spare width because it carries the progress text of the export.
  for (int i = 0; i < 3; ++i) {
    StatusBarPanels[i] = new QLabel(status);
    status->addWidget(StatusBarPanels[i], i == 1 ? 1 : 0);
  }
  outer->addLayout(grid);
  outer->addWidget(options);
  outer->addLayout(buttons);
  outer->addWidget(status);

  OpenDialog = [this](const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, windowTitle(), folder, filter);
  };
  connect(JvEdExportToButton, &QToolButton::clicked, this, [this] {
    QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), JvEdExportTo->text());
    // A cancelled dialog gives an empty string, and the folder already entered stays.
    if (!chosen.isEmpty()) JvEdExportTo->setText(chosen);
  });
  connect(LbRecentFiles, &QPushButton::clicked, this, [this] { LbRecentFilesClick(); });
  // `clicked` is emitted for user actions and not for setChecked, so FormShow can fill the boxes
  // without filtering the error list in return. With `toggled` each box it changed would start a
  // filter while the others still held old values.
  for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
           ChkBoxFatal, ChkBoxSevere, ChkBoxWarnings, RBSelectedFileErrors, RBAllFilesErrors})
    connect(option, &QAbstractButton::clicked, this, [this] { optionClick(); });
  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSaveErrorList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFSaveErrorList::FormShow() {
  guarded("TFSaveErrorList.FormShow", [&] {
    TFBERErrors* errors = errorListForm();
    // The file selected in the error list has priority over the one displayed in the main window.
    // With neither window the id is -1, the answer of displayedFileId.
    lgFileID = errors ? errors->lgFileID : displayedFileId();
    lgBERFilename = slotFileName(session, lgFileID);
    if (errors) {
      ChkBoxFatal->setChecked(errors->ChkBoxFatal->isChecked());
      ChkBoxSevere->setChecked(errors->ChkBoxSevere->isChecked());
      ChkBoxWarnings->setChecked(errors->ChkBoxWarnings->isChecked());
    }
    // The default folder replaces what was typed at an earlier showing; without a main window the
    // field keeps its text.
    if (mainWindow())
      JvEdExportTo->setText(QString::fromStdString(session.window.defaultExportFolder));
    btnOk->setEnabled(true);
  });
}

void TFSaveErrorList::optionClick() {
  guarded("TFSaveErrorList.optionClick", [&] {
    // Uses the file id that FormShow stored. Without an error list window nothing is filtered, but
    // the boxes still count for the export, which reads them itself.
    if (TFBERErrors* errors = errorListForm())
      errors->filterErrors(lgFileID, ChkBoxFatal->isChecked(), ChkBoxSevere->isChecked(),
                           ChkBoxWarnings->isChecked());
  });
}

void TFSaveErrorList::btnOkClick() {
  // Disabled before the export starts, so that a second click cannot start another one while it
  // runs.
  btnOk->setEnabled(false);
  guarded("TFSaveErrorList.BtnSaveClick", [&] {
    const std::string formatText = CbFormat->currentText().trimmed().toStdString();
    const UUtils::ExportFormat format = UUtils::exportFormatOf(formatText);
    const std::string folder = JvEdExportTo->text().trimmed().toStdString();
    // The raw format text is tested, not the converted value, so that the blank entry is caught.
    // The return leaves only the lambda; the button is still enabled again below.
    if (formatText.empty() || folder.empty()) {
      showMessageBox(QMessageBox::Warning, "Mandatory field is missing !");
      return;
    }
    StatusBarPanels[1]->setText("Export in progress. Please wait !");
    std::string written;
    // The choices are read once here, so the export works with one fixed set of values.
    const bool fatal = ChkBoxFatal->isChecked(), severe = ChkBoxSevere->isChecked(),
               warnings = ChkBoxWarnings->isChecked(),
               selectedOnly = RBSelectedFileErrors->isChecked();
    if (format == UUtils::ExportFormat::Text) {
      // `lines` is filled by the export. At exactly 1 the written file is opened directly; with
      // any other count, 0 included, the user picks a file in the Open Location dialog.
      int lines = 0;
      if (!UUtils::ExportTextErrorList(session, lgFileID, format, folder, written, fatal, severe,
                                       warnings, lines, selectedOnly))
        showMessageBox(QMessageBox::Warning, "Export operation has failed !");
      else if (lines == 1) openExternal(QString::fromStdString(written));
      else LbRecentFilesClick();
    } else if (format == UUtils::ExportFormat::Excel) {
      UUtils::ExportToExcel(session, lgFileID, format, folder, written, fatal, severe, warnings,
                            selectedOnly);
    }
    StatusBarPanels[1]->clear();
  });
  // Enabled again whatever happened, so the dialog never stays unusable.
  btnOk->setEnabled(true);
  accept();
}

void TFSaveErrorList::LbRecentFilesClick() {
  guarded("TFSaveErrorList.LbRecentFilesClick", [&] {
    using UUtils::ExportFormat;
    const ExportFormat format =
        UUtils::exportFormatOf(CbFormat->currentText().trimmed().toStdString());
    QString filter;
    // Text and XML share one filter, which lists only names ending in _ERR.txt, so other text
    // files in the folder stay hidden. Excel accepts both workbook extensions, and any other
    // format ends here without a dialog.
    if (format == ExportFormat::Text || format == ExportFormat::Xml) filter = "(*_ERR.txt)";
    else if (format == ExportFormat::Excel) filter = "(*.xlsx *.xls)";
    else return;
    // An empty OpenDialog function acts like a cancelled dialog: `chosen` stays empty and nothing
    // is opened.
    const QString chosen =
        OpenDialog ? OpenDialog(JvEdExportTo->text().trimmed(), filter) : QString();
    if (!chosen.isEmpty()) openExternal(chosen);
  });
}

}  // namespace qv::wb
