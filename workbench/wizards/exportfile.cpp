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

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <filesystem>
#include <vector>

#include "platform/path.hpp"
#include "platform/xmldoc/xmldocument.hpp"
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

using SavedFile = UUtils::GridFile;

// The current version of each saved file is no longer modified. Files that
// were not saved keep their mark, so closing still offers them for saving.
void MarkFilesSaved(const std::vector<SavedFile>& saved) {
  for (const SavedFile& f : saved)
    UDMTAP::UpdateTableFieldValue(DMTAP->FileModifVers, "Modified", "N",
                                  "FileID = " + std::to_string(f.id) + " And Current = " + quotedFilterValue("Y") +
                                      " And Modified = " + quotedFilterValue("Y"));
}

std::string encodeListPath(int fileId) {
  return joinPath(programValues().workspace, "encode_" + std::to_string(fileId) + ".xml");
}

// The tool's own word on a file, its encode list's "result": "encoded" only
// once the BER file is in place, "refused" with the "reason" when the tool
// refused the file.
std::string encodeResult(const SavedFile& f, std::string* reason = nullptr) {
  XmlDocument list;
  if (!list.loadFromFile(encodeListPath(f.id))) return {};
  for (const XmlNode& entry : list.documentElement().childNodes())
    if (entry.attribute("fileid").value_or("") == std::to_string(f.id) &&
        entry.attribute("fromName").value_or("") == f.name) {
      if (reason) *reason = entry.attribute("reason").value_or("");
      return entry.attribute("result").value_or("");
    }
  return {};
}

bool encodedByTool(const SavedFile& f) { return encodeResult(f) == "encoded"; }

// Long enough for the largest files; a run still going then counts as failed.
constexpr int kEncodeWaitLimitMs = 10 * 60 * 1000;

// Waits, keeping the window alive, until the encode run of every file has
// ended, and answers the files the tool encoded. The tools are not waited on
// by process: a run has ended when its batch file has removed itself.
std::vector<SavedFile> followEncodeRuns(const std::vector<SavedFile>& files,
                                        const std::function<bool(int)>& toolRunning) {
  QElapsedTimer clock;
  clock.start();
  auto running = [&] {
    for (const SavedFile& f : files)
      if (toolRunning && toolRunning(f.id)) return true;
    return false;
  };
  while (running() && clock.elapsed() < kEncodeWaitLimitMs) {
    QEventLoop pause;
    QTimer::singleShot(200, &pause, &QEventLoop::quit);
    pause.exec();
  }
  std::vector<SavedFile> encoded;
  for (const SavedFile& f : files)
    if (encodedByTool(f)) encoded.push_back(f);
  return encoded;
}

// The message of a save that left files unsaved, after what the save reported.
std::string notSavedText(const std::vector<SavedFile>& chosen, const std::vector<SavedFile>& written,
                         const std::string& reported) {
  std::string text = UShared::IsDefined(reported) ? reported + "\n" : std::string();
  text += "The codec tool wrote no BER file for:";
  for (const SavedFile& f : chosen) {
    bool done = false;
    for (const SavedFile& w : written) done = done || w.id == f.id;
    if (done) continue;
    text += "\n" + f.name;
    std::string reason;
    if (encodeResult(f, &reason) == "refused" && !reason.empty()) text += ": " + reason;
  }
  return text + "\nThese files keep their unsaved changes.";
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
        const std::string format = files::trim(CBFormat->currentText().toStdString());
        const std::vector<SavedFile> chosen = UUtils::gridFiles(&grid, false);
        // A result left by an earlier save must not stand for this one.
        std::error_code ignored;
        if (format == "BER")
          for (const SavedFile& f : chosen) std::filesystem::remove(encodeListPath(f.id), ignored);
        UUtils::TEncodeKinds kinds = host_.encodeKinds ? host_.encodeKinds() : UUtils::TEncodeKinds{};
        UUtils::RunSaveFile(&grid, format, kinds, folder, CBoxRecalAuditCtrl->isChecked(), overwrite,
                            lastSavedFile_, saved);
        // The runs are only started: a file counts as saved once its tool has written it.
        std::vector<SavedFile> written = chosen;
        if (saved && format == "BER") {
          written = followEncodeRuns(chosen, host_.toolRunning);
          saved = !written.empty();
        }
        if (saved) {
          if (host_.notifyFileSaved) pending = host_.notifyFileSaved(static_cast<int>(written.size()));
          MarkFilesSaved(written);
        }
        if (!saved || written.size() < chosen.size()) {
          if (host_.message) host_.message("Export operation has failed !");
          // The tools run hidden: say which files are still unsaved.
          if (format == "BER") pending = notSavedText(chosen, written, pending);
        }
        if (saved) accept();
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
