// The export dialog: saving the modified files as BER.
#include "workbench/wizards/exportfile.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/files_text.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/widget_names.hpp"
#include "workbench/foundation/ushared_context.hpp"
#include "workbench/foundation/uutils_lists.hpp"
#include "workbench/foundation/uutils_naming.hpp"

namespace qv::wb {
namespace {

TFExportFile* theDialog = nullptr;

void log(const std::string& label, const std::string& message) {
  UShared::WriteMsgLog(label, message, UShared::VersionText, UShared::LogCategory, 0);
}

// Every current, modified version is saved now, whichever files were chosen.
void MarkModifiedFilesSaved(const std::string& from, const std::string& to) {
  ClientDataSet& log = DMTAP->FileModifVers;
  const std::string filter = "Current = " + quotedFilterValue("Y") + " And Modified = " + quotedFilterValue(from);
  // One row a call: as many calls as there are such rows.
  for (int n = UDMTAP::GetTableRecordCount(log, filter); n > 0; --n)
    UDMTAP::UpdateTableFieldValue(log, "Modified", to, filter);
}

}  // namespace

TFExportFile* exportFileDialog() { return theDialog; }

TFExportFile::TFExportFile(QWidget* owner, ExportHost host) : QDialog(owner), host_(std::move(host)) {
  setObjectName("TFExportFile");
  setWindowTitle("Save as");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Modified Files", this));
  LbFilesToExport = named(new QListWidget(this), "LbFilesToExport");
  LbFilesToExport->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(LbFilesToExport);
  auto* form = new QFormLayout;
  CBFormat = named(new QComboBox(this), "CBFormat");
  CBFormat->addItem("BER");
  JvEdExportTo = named(new QLineEdit(this), "JvEdExportTo");
  form->addRow("Save Format :", CBFormat);
  form->addRow("Location :", JvEdExportTo);
  layout->addLayout(form);
  CBoxRecalAuditCtrl = named(new QCheckBox("Recalculate Audit Control", this), "CBoxRecalAuditCtrl");
  CBoxRecalAuditCtrl->setChecked(true);
  layout->addWidget(CBoxRecalAuditCtrl);
  LbPleaseWait = named(new QLabel(this), "LbPleaseWait");
  layout->addWidget(LbPleaseWait);
  auto* buttons = new QHBoxLayout;
  BtnSaveAll = named(new QPushButton("Save All Files", this), "BtnSaveAll");
  BtnSaveSelect = named(new QPushButton("Save Selected File", this), "BtnSaveSelect");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  for (QPushButton* b : {BtnSaveAll, BtnSaveSelect, BtnClose}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(BtnSaveAll, &QPushButton::clicked, this, [this] { BtnSaveAllClick(false); });
  connect(BtnSaveSelect, &QPushButton::clicked, this, [this] { BtnSaveAllClick(true); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });
  theDialog = this;
  connect(this, &QObject::destroyed, [this] {
    if (theDialog == this) theDialog = nullptr;
  });
}

void TFExportFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LbPleaseWait->clear();
  if (!firstShow_) return;
  firstShow_ = false;
  if (JvEdExportTo->text().isEmpty() && host_.loadFolder)
    JvEdExportTo->setText(QString::fromStdString(host_.loadFolder()));
  if (programValues().CurrentFileType == "NRTRDE") CBoxRecalAuditCtrl->setText("Recalculate CED Count");
}

int TFExportFile::SaveModifiedFiles() {
  int count = 0;
  try {
    count = UShared::modifiedFileList(LbFilesToExport, "ALL");
    const bool any = count > 0;
    BtnSaveAll->setEnabled(any);
    BtnSaveSelect->setEnabled(any);
    LbPleaseWait->setText("File Count: " + QString::number(LbFilesToExport->count()));
    if (any) exec();
  } catch (const std::exception& e) {
    log("TFExportFile.SaveModifiedFiles", e.what());
  }
  return count;
}

bool TFExportFile::CheckExportFolder(const std::string& folder, bool& overwrite) {
  overwrite = false;
  QDir dir(QString::fromStdString(folder));
  if (folder.empty() || !dir.exists()) {
    showFilesMessage("The selected directory does not exit");
    return false;
  }
  if (dir.isEmpty()) return true;
  if (!host_.askYes ||
      !host_.askYes("The destination folder is not empty.\nDo you want to override the existing files?"))
    return false;
  overwrite = true;
  return true;
}

void TFExportFile::BtnSaveAllClick(bool selectedOnly) {
  BtnSaveAll->setEnabled(false);
  BtnSaveSelect->setEnabled(false);
  std::string pending;
  try {
    QTableWidget grid(0, 5);
    const int rows = UUtils::FillProcessList(selectedOnly, LbFilesToExport, &grid);
    const std::string folder = files::trim(JvEdExportTo->text().toStdString());
    bool overwrite = false;
    if (rows == 0) {
      showFilesMessage("Please select the files to save!");
    } else {
      pending = UUtils::checkExistenceOfSourceAndDestPath(programValues().workspace, folder);
      if (CheckExportFolder(folder, overwrite)) {
        LbPleaseWait->setText("Please Wait...");
        bool saved = false;
        UUtils::TEncodeKinds kinds = host_.encodeKinds ? host_.encodeKinds() : UUtils::TEncodeKinds{};
        UUtils::RunSaveFile(&grid, files::trim(CBFormat->currentText().toStdString()), kinds, folder,
                            CBoxRecalAuditCtrl->isChecked(), overwrite, lastSavedFile_, saved);
        if (saved) {
          if (host_.notifyFileSaved) pending = host_.notifyFileSaved(rows);
          MarkModifiedFilesSaved("Y", "N");
          accept();
        } else {
          if (host_.message) host_.message("Export operation has failed !");
        }
      } else {
        pending.clear();
      }
    }
  } catch (const std::exception& e) {
    log("TFExportFile.BtnSaveAllClick", e.what());
  }
  if (UShared::IsDefined(pending)) showFilesMessage(pending);
  BtnSaveAll->setEnabled(true);
  BtnSaveSelect->setEnabled(true);
  LbPleaseWait->clear();
}

}  // namespace qv::wb
