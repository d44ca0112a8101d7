// TFSaveConvertResult ("Save Conversion Result"): the text report of the
// conversion map.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertwizard.hpp"

namespace qv::wb {
namespace {

// Set by the constructor and cleared when that dialog is destroyed; outside that span
// saveConvertResultDialog gives null.
TFSaveConvertResult* theSaveConvertResult = nullptr;
// The constructor registers the path field under this number and SpeedButton1Click puts the same
// number on the folder dialog, so both have to use this one constant.
constexpr int kReportPathTag = 3;

}  // namespace

TFSaveConvertResult* saveConvertResultDialog() { return theSaveConvertResult; }

TFSaveConvertResult::TFSaveConvertResult(Session& session, QWidget* owner)
    : QDialog(owner), session(session) {
  setObjectName("TFSaveConvertResult");
  setWindowTitle("Save Conversion Result");
  auto* layout = new QVBoxLayout(this);
  auto* what = new QGroupBox(" What to Save ? ", this);
  auto* whatLayout = new QVBoxLayout(what);
  RBSaveAll = named(new QRadioButton("Save All", what), "RBSaveAll");
  RBSaveConverted = named(new QRadioButton("Save Converted", what), "RBSaveConverted");
  RBSavePending = named(new QRadioButton("Save Pending", what), "RBSavePending");
  RBSaveFailed = named(new QRadioButton("Save Failed", what), "RBSaveFailed");
  RBSaveAll->setChecked(true);
  // Pairs each button with the text to select in the wizard's status box; "Save Failed" stands for
  // the status "Timeout". The handlers hang on clicked, which setChecked does not emit, so ticking
  // RBSaveAll above leaves the wizard's filter alone.
  const std::pair<QRadioButton*, const char*> choices[] = {{RBSaveAll, "ALL"},
                                                           {RBSaveConverted, "Converted"},
                                                           {RBSavePending, "Pending"},
                                                           {RBSaveFailed, "Timeout"}};
  // Each handler keeps its own copy of the status text, because the loop's variables are gone by
  // the time a button is clicked. The wizard is looked up at the click, since it may not exist.
  for (const auto& [button, status] : choices) {
    whatLayout->addWidget(button);
    // The choice goes to the wizard's status filter; the report lists every row.
    connect(button, &QRadioButton::clicked, this, [s = QString(status)] {
      if (TFConvertWizard* wizard = convertWizard()) wizard->CBoxConvertStatus->setCurrentText(s);
    });
  }
  layout->addWidget(what);
  auto* format = new QGroupBox(" Save Format ? ", this);
  auto* formatLayout = new QVBoxLayout(format);
  // Radio buttons with the same parent exclude one another. With its own group box as parent, this
  // one stays checked whatever is picked under "What to Save".
  RBSaveToText = named(new QRadioButton("Text", format), "RBSaveToText");
  RBSaveToText->setChecked(true);
  formatLayout->addWidget(RBSaveToText);
  layout->addWidget(format);
  auto* form = new QFormLayout;
  auto* pathRow = new QHBoxLayout;
  LbEdSaveToPath = named(new QLineEdit(this), "LbEdSaveToPath");
  SpeedButton1 = named(new QPushButton("Browse", this), "SpeedButton1");
  pathRow->addWidget(LbEdSaveToPath, 1);
  pathRow->addWidget(SpeedButton1);
  form->addRow("Path", pathRow);
  LbEdSaveFilename = named(new QLineEdit(this), "LbEdSaveFilename");
  form->addRow("Filename", LbEdSaveFilename);
  layout->addLayout(form);
  BtnSave = named(new QPushButton("Save", this), "BtnSave");
  BtnSave->setEnabled(false);
  BtnSave->setDefault(true);
  layout->addWidget(BtnSave);
  StatusBar1 = named(new QStatusBar(this), "StatusBar1");
  StatusPanel1 = named(new QLabel(StatusBar1), "StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);
  layout->addWidget(StatusBar1);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(LbEdSaveFilename, &QLineEdit::textChanged, this, [this] { LbEdSaveFilenameChange(); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  TFSelectDirectory::setRoute(kReportPathTag, LbEdSaveToPath);
  theSaveConvertResult = this;
  // The signal comes from the QObject destructor, when the dialog's own part is already gone, so
  // the handler only compares the address. The comparison matters if a second dialog has been
  // created since: destroying the first must not clear the pointer to the second.
  connect(this, &QObject::destroyed, [this] {
    if (theSaveConvertResult == this) theSaveConvertResult = nullptr;
  });
}

void TFSaveConvertResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFSaveConvertResult::FormShow() {
  guarded("TFSaveConvertResult.FormShow", [&] {
    // Each show puts the conversion's destination folder back in place of a path typed earlier,
    // while the file name stays. The check is called directly because the path field has no
    // handler of its own here.
    LbEdSaveToPath->setText(QString::fromStdString(session.files.ConvertDestFolder));
    LbEdSaveFilenameChange();
  });
}

// Blanks alone count as empty. BtnSaveClick trims both texts in the same way, so what is tested
// here is what the target is built from.
void TFSaveConvertResult::LbEdSaveFilenameChange() {
  BtnSave->setEnabled(!LbEdSaveToPath->text().trimmed().isEmpty() &&
                      !LbEdSaveFilename->text().trimmed().isEmpty());
}

void TFSaveConvertResult::SpeedButton1Click() {
  TFSelectDirectory* folders = selectDirectoryDialog();
  if (!folders) return;
  // The folder and the tag must be set before exec, which returns only when the folder dialog
  // closes.
  folders->setFolder(LbEdSaveToPath->text());
  folders->setProperty("tag", kReportPathTag);
  folders->exec();
}

void TFSaveConvertResult::BtnSaveClick() {
  guarded("TFSaveConvertResult.BtnSaveClick", [&] {
    const std::string target = qv::joinPath(LbEdSaveToPath->text().trimmed().toStdString(),
                                            LbEdSaveFilename->text().trimmed().toStdString());
    StatusPanel1->setText("Please wait...");
    // The export runs only with the text format checked; otherwise written is false and the
    // outcome reads as a failure. The same outcome text goes to the status bar, the message and,
    // if there is a wizard, its notice label. The dialog stays open either way, so another report
    // can be saved.
    const bool written =
        RBSaveToText->isChecked() && UUtils::ConvertResultExportToText(session, target);
    const QString outcome = written ? "Export Completed !" : "Export Failed !";
    StatusPanel1->setText(outcome);
    showFilesMessage(session, outcome.toStdString());
    if (TFConvertWizard* wizard = convertWizard()) wizard->LbConvertNotif->setText(outcome);
  });
}

}  // namespace qv::wb
