// The export dialog: saving loaded files as BER, text, XML or spreadsheet.
#include "workbench/wizards/exportfile.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"
#include "platform/text.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/engine/tree/node_context.hpp"
#include "workbench/wizards/convertdialogs.hpp"

namespace qv::wb {
namespace {

using UUtils::ExportFormat;

// The format the dialog's format box names.
ExportFormat chosenFormat(const QComboBox* box) {
  return UUtils::exportFormatOf(box->currentText().toStdString());
}

TFExportFile* theExportFile = nullptr;
constexpr int kHelpContext = 20008;
constexpr int kExportFolderTag = 2;  // the folder dialog's tag for this dialog

void addMessage(Session& session, const std::string& text) {
  AddToMessagesList(session, -1, -1, text, 0);
}

// The line of the message list that reports a save; answers it.
std::string notifyFileSaved(Session& session, int savedCount) {
  const std::string line = savedCount == 1 ? std::string("One file has been saved.")
                                           : std::to_string(savedCount) + " files have been saved.";
  addMessage(session, line);
  return line;
}

// The loaded files keep their kind and release.
UUtils::TEncodeKinds encodeKinds(Session& session) {
  const ProgramValues& pv = session.values;
  return UUtils::TEncodeKinds{pv.loadFileKind, pv.loadFileKind, pv.loadRelease, pv.loadRelease};
}

using SavedFile = GridFile;

// The kind and release of the loaded files, as one text.
std::string loadedFilesKind(Session& session) {
  const ProgramValues& pv = session.values;
  return catalogue::textOf(pv.loadFileKind) + (" " + pv.loadRelease);
}

// The folder a loaded file was read from; "" when it is not known.
std::string sourceFolderOf(Session& session, const std::string& name) {
  if (!session.DMTAP) return {};
  ClientDataSet cursor(session.DMTAP->LoadedFiles.name());
  if (!session.DMTAP->LoadedFiles.active()) return {};
  cursor.cloneCursor(session.DMTAP->LoadedFiles, true);
  cursor.setFiltered(false);
  for (cursor.first(); !cursor.eof(); cursor.next())
    if (cursor.fieldByName("Filename").asString() == name)
      if (auto path = cursor.findField("FilePath")) return path->asString();
  return {};
}

// The current version of each saved file is no longer modified, and every
// other version of it now differs from what was saved: an undo or a redo to
// one of them leaves something to save. Files that were not saved keep their
// marks, so closing still offers them for saving.
void MarkFilesSaved(Session& session, const std::vector<SavedFile>& saved) {
  ClientDataSet& log = session.DMTAP->FileModifVers;
  log.open();
  log.setFiltered(false);
  for (log.first(); !log.eof(); log.next()) {
    const int id = log.fieldByName("FileID").asInteger();
    if (std::none_of(saved.begin(), saved.end(), [id](const SavedFile& f) { return f.id == id; }))
      continue;
    const std::string modified = log.fieldByName("Current").asString() == "Y" ? "N" : "Y";
    if (log.fieldByName("Modified").asString() == modified) continue;
    log.edit();
    log.fieldByName("Modified").setAsString(modified);
    log.post();
  }
  log.first();
}

std::string encodeListPath(Session& session, int fileId) {
  return joinPath(session.values.workspace,
                  contract::fileListName(contract::kEncodeListPrefix, fileId));
}

// The tool's own word on a file, its encode list's "result": "encoded" only
// once the BER file is in place, "refused" with the "reason" when the tool
// refused the file.
std::string encodeResult(Session& session, const SavedFile& f, std::string* reason = nullptr) {
  XmlDocument list;
  if (!list.loadFromFile(encodeListPath(session, f.id))) return {};
  for (const XmlNode& entry : list.documentElement().childNodes())
    if (entry.attribute("fileid").value_or("") == std::to_string(f.id) &&
        entry.attribute("fromName").value_or("") == f.name) {
      if (reason) *reason = entry.attribute("reason").value_or("");
      return entry.attribute("result").value_or("");
    }
  return {};
}

bool encodedByTool(Session& session, const SavedFile& f) {
  return encodeResult(session, f) == "encoded";
}

// Long enough for the largest files; a run still going then counts as failed.
constexpr int kEncodeWaitLimitMs = 10 * 60 * 1000;

// Waits, keeping the window alive, until the encode run of every file has
// ended, and answers the files the tool encoded. The tools are not waited on
// by process: a run has ended when its batch file has removed itself.
std::vector<SavedFile> followEncodeRuns(Session& session, const std::vector<SavedFile>& files) {
  QElapsedTimer clock;
  clock.start();
  auto running = [&] {
    for (const SavedFile& f : files)
      if (UShared::toolRunGoing(session, f.id)) return true;
    return false;
  };
  while (running() && clock.elapsed() < kEncodeWaitLimitMs) {
    QEventLoop pause;
    QTimer::singleShot(200, &pause, &QEventLoop::quit);
    pause.exec();
  }
  std::vector<SavedFile> encoded;
  for (const SavedFile& f : files)
    if (encodedByTool(session, f)) encoded.push_back(f);
  return encoded;
}

// One line for each chosen file the tool did not write, with the tool's reason.
std::vector<std::string> notSavedLines(Session& session, const std::vector<SavedFile>& chosen,
                                       const std::vector<SavedFile>& written) {
  std::vector<std::string> lines;
  for (const SavedFile& f : chosen) {
    bool done = false;
    for (const SavedFile& w : written) done = done || w.id == f.id;
    if (done) continue;
    std::string reason;
    const std::string result = encodeResult(session, f, &reason);
    lines.push_back(f.name + " not saved: " +
                    (result == "refused" && !reason.empty()
                         ? reason
                         : std::string("the codec tool wrote no BER file")));
  }
  return lines;
}

// A text or XML save skips a file it cannot write without a word: a file
// counts as saved when its output stands in the folder, written by this save.
std::filesystem::path exportedPath(const SavedFile& f, const std::string& folder,
                                   ExportFormat format) {
  return std::filesystem::path(folder) /
         (f.name + (format == ExportFormat::Text ? ".txt" : ".xml"));
}
std::vector<SavedFile> writtenSince(const std::vector<SavedFile>& chosen, const std::string& folder,
                                    ExportFormat format, std::filesystem::file_time_type started) {
  std::vector<SavedFile> written;
  for (const SavedFile& f : chosen) {
    std::error_code error;
    const std::filesystem::path path = exportedPath(f, folder, format);
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::last_write_time(path, error) >= started - std::chrono::seconds(1) &&
        !error)
      written.push_back(f);
  }
  return written;
}
std::vector<std::string> notWrittenLines(const std::vector<SavedFile>& chosen,
                                         const std::vector<SavedFile>& written,
                                         const std::string& folder, ExportFormat format) {
  std::vector<std::string> lines;
  for (const SavedFile& f : chosen) {
    bool done = false;
    for (const SavedFile& w : written) done = done || w.id == f.id;
    if (!done)
      lines.push_back(f.name + " not saved: " + exportedPath(f, folder, format).string() +
                      " could not be written");
  }
  return lines;
}

// The message of a save that left files unsaved, after what the save reported.
std::string notSavedText(Session& session, const std::vector<SavedFile>& chosen,
                         const std::vector<SavedFile>& written, const std::string& reported) {
  std::string text = UShared::IsDefined(reported) ? reported + "\n" : std::string();
  text += "The codec tool wrote no BER file for:";
  for (const SavedFile& f : chosen) {
    bool done = false;
    for (const SavedFile& w : written) done = done || w.id == f.id;
    if (done) continue;
    text += "\n" + f.name;
    std::string reason;
    if (encodeResult(session, f, &reason) == "refused" && !reason.empty()) text += ": " + reason;
  }
  return text + "\nThese files keep their unsaved changes.";
}

}  // namespace

TFExportFile* exportFileDialog() { return theExportFile; }

TFExportFile::TFExportFile(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFExportFile");
  setWindowTitle("Save as");
  buildControls();
  theExportFile = this;
  TFSelectDirectory::setRoute(kExportFolderTag, JvEdExportTo);
  connect(this, &QObject::destroyed, [this] {
    if (theExportFile == this) theExportFile = nullptr;
  });
}

void TFExportFile::buildControls() {
  auto* layout = new QVBoxLayout(this);
  LbLoadedFiles = named(new QLabel("Modified Files", this), "LbLoadedFiles");
  layout->addWidget(LbLoadedFiles);
  LbFilesToExport = named(new QListWidget(this), "LbFilesToExport");
  LbFilesToExport->setSelectionMode(QAbstractItemView::MultiSelection);
  layout->addWidget(LbFilesToExport);
  auto* form = new QFormLayout;
  CBFormat = named(new QComboBox(this), "CBFormat");
  CBFormat->addItems({"BER", "TEXT", "XML", "EXCEL"});
  cbToFileType = named(new QComboBox(this), "cbToFileType");
  cbToVersion = named(new QComboBox(this), "cbToVersion");
  cbToVersion->setEditable(true);
  cbToVersion->setEnabled(false);
  auto* location = new QHBoxLayout;
  JvEdExportTo = named(new QLineEdit(this), "JvEdExportTo");
  auto* browse = named(new QPushButton("...", this), "BtnBrowseExportTo");
  location->addWidget(JvEdExportTo, 1);
  location->addWidget(browse);
  form->addRow("Save Format :", CBFormat);
  form->addRow("File Type :", cbToFileType);
  form->addRow("Version :", cbToVersion);
  form->addRow("Location :", location);
  layout->addLayout(form);
  CBoxRecalAuditCtrl =
      named(new QCheckBox("Recalculate Audit Control", this), "CBoxRecalAuditCtrl");
  CBoxRecalAuditCtrl->setChecked(true);
  layout->addWidget(CBoxRecalAuditCtrl);
  CkBoxShowModifiedOnly =
      named(new QCheckBox("Show Modified Files Only", this), "CkBoxShowModifiedOnly");
  CkBoxShowModifiedOnly->setChecked(true);
  layout->addWidget(CkBoxShowModifiedOnly);
  auto* links = new QHBoxLayout;
  LbRecentFiles = named(new QPushButton("Open Save Location", this), "LbRecentFiles");
  LbDisplayFile = named(new QPushButton("Display", this), "LbDisplayFile");
  for (QPushButton* link : {LbRecentFiles, LbDisplayFile}) {
    link->setFlat(true);
    links->addWidget(link);
  }
  LbDisplayFile->setEnabled(false);
  links->addStretch();
  layout->addLayout(links);
  LbPleaseWait = named(new QLabel(this), "LbPleaseWait");
  layout->addWidget(LbPleaseWait);
  auto* buttons = new QHBoxLayout;
  BtnSaveAll = named(new QPushButton("Save All Files", this), "BtnSaveAll");
  BtnSaveAll->setToolTip("Save All Files");
  BtnSaveSelect = named(new QPushButton("Save Selected File", this), "BtnSaveSelect");
  BtnSaveSelect->setToolTip("Save Selected Files");
  BtnClose = named(new QPushButton("Close", this), "BtnClose");
  BtnHelp = named(new QPushButton("Help", this), "BtnHelp");
  for (QPushButton* b : {BtnSaveAll, BtnSaveSelect, BtnClose, BtnHelp}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  BtnSaveAll->setDefault(true);
  layout->addLayout(buttons);
  connect(BtnSaveAll, &QPushButton::clicked, this, [this] { BtnSaveAllClick(false); });
  connect(BtnSaveSelect, &QPushButton::clicked, this, [this] { BtnSaveAllClick(true); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this,
          [this] { emit session.events().showGeneralHelp(kHelpContext); });
  connect(CkBoxShowModifiedOnly, &QCheckBox::clicked, this,
          [this] { CkBoxShowModifiedOnlyClick(); });
  connect(CBFormat, &QComboBox::currentTextChanged, this, [this] { CBFormatChange(); });
  connect(cbToFileType, &QComboBox::currentTextChanged, this, [this] { lastSavedFile_.clear(); });
  connect(JvEdExportTo, &QLineEdit::textChanged, this,
          [this](const QString& t) { exportFolder_ = t.toStdString(); });
  connect(LbRecentFiles, &QPushButton::clicked, this, [this] { LbRecentFilesClick(); });
  connect(LbDisplayFile, &QPushButton::clicked, this, [this] { LbDisplayFileClick(); });
  connect(LbFilesToExport, &QListWidget::itemDoubleClicked, this, [this] { LbDisplayFileClick(); });
  connect(browse, &QPushButton::clicked, this, [this] {
    TFSelectDirectory* folders = selectDirectoryDialog();
    if (!folders) return;
    if (!JvEdExportTo->text().trimmed().isEmpty())
      folders->setFolder(JvEdExportTo->text().trimmed());
    folders->setProperty("tag", kExportFolderTag);
    folders->exec();
  });
}

void TFExportFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFExportFile::FormShow() {
  guarded("TFExportFile.FormShow", [&] {
    emit session.events().setStatus(0, "");
    LbPleaseWait->clear();
    // The output's type and release are those of the files loaded now,
    // whatever was loaded when the dialog last showed.
    fillTargetBoxes();
    CBoxRecalAuditCtrl->setText(session.values.CurrentFileType == FileKind::Nrtrde
                                    ? "Recalculate CED Count"
                                    : "Recalculate Audit Control");
    CBoxRecalAuditCtrl->setChecked(UDMTAP::GetPreferenceOption(session, "AuditRecalcEncode") ==
                                   "Y");
    if (firstShow_) {
      const GeneralParams& params = session.values.params;
      const std::string& format = params.lastExportFormat;
      const int formatIndex = CBFormat->findText(
          QString::fromStdString(format.empty() ? UUtils::textOf(ExportFormat::Ber) : format));
      if (formatIndex >= 0) CBFormat->setCurrentIndex(formatIndex);
      // The last export folder, or where the loaded files came from.
      const std::string& folder =
          params.lastExportDir.empty() ? session.files.loadFolder : params.lastExportDir;
      JvEdExportTo->setText(QString::fromStdString(folder));
      folderFilesKind_ = loadedFilesKind(session);
      session.files.ConversionRunning = false;
      CkBoxShowModifiedOnlyClick();
      firstShow_ = false;
    } else {
      // The files open now, not those of an earlier showing (they may have been closed since).
      CkBoxShowModifiedOnlyClick();
    }
    // A folder chosen for files of another kind or release is not theirs.
    if (folderFilesKind_ != loadedFilesKind(session)) {
      JvEdExportTo->setText(QString::fromStdString(session.files.loadFolder));
      folderFilesKind_ = loadedFilesKind(session);
    }
    if (savingModified_) offerOwnFormAndPlace();
    CBFormatChange();
  });
}

// Saving an edited file is writing it back as what it is: BER of its own
// release, into the folder it was read from. The user still sees both and
// may change them before pressing Save.
void TFExportFile::offerOwnFormAndPlace() {
  CBFormat->setCurrentText(UUtils::textOf(ExportFormat::Ber));
  std::string folder = LbFilesToExport->count() > 0
                           ? sourceFolderOf(session, LbFilesToExport->item(0)->text().toStdString())
                           : std::string();
  if (folder.empty()) folder = session.files.loadFolder;
  if (!folder.empty()) JvEdExportTo->setText(QString::fromStdString(folder));
}

// The output keeps the kind and release of the loaded files.
void TFExportFile::fillTargetBoxes() {
  FileKind& kind = session.values.CurrentFileType;
  if (kind == FileKind::Unknown) kind = FileKind::Tap;
  const std::string& release = session.values.loadRelease;
  cbToFileType->clear();
  cbToVersion->clear();
  if (kind == FileKind::Tap) {
    UUtils::FillCombo(session, "TAPFILETYPE", cbToFileType, true);
    const std::vector<std::string> releases = catalogue::releasesOf(kind);
    if (std::find(releases.begin(), releases.end(), release) != releases.end())
      cbToVersion->addItem(QString::fromStdString(release));
  } else if (kind == FileKind::Nrtrde || kind == FileKind::Rap) {
    // The list holds the catalogue's releases of the kind (one each today).
    UUtils::FillCombo(session, catalogue::textOf(kind) + std::string("FILETYPE"), cbToFileType,
                      true);
    for (const std::string& r : catalogue::releasesOf(kind))
      cbToVersion->addItem(QString::fromStdString(r));
  }
  cbToFileType->setCurrentIndex(0);
  cbToVersion->setEditText(QString::fromStdString(release));
  cbToVersion->setEnabled(false);
}

void TFExportFile::CkBoxShowModifiedOnlyClick() {
  guarded("TFExportFile.CkBoxShowModifiedOnlyClick", [&] {
    if (CkBoxShowModifiedOnly->isChecked()) {
      UShared::modifiedFileList(session, LbFilesToExport, "ALL");
      LbLoadedFiles->setText("Modified Files");
    } else {
      UShared::loadedFiles(session, LbFilesToExport);
      LbLoadedFiles->setText("All Loaded Files");
      const int row = session.results.CurrentFileID - 1;
      LbFilesToExport->clearSelection();
      if (row >= 0 && row < LbFilesToExport->count()) {
        LbFilesToExport->setCurrentRow(row);
        LbFilesToExport->item(row)->setSelected(true);
      }
    }
    enableSaveButtons();
  });
}

void TFExportFile::enableSaveButtons() {
  const bool any = LbFilesToExport->count() > 0;
  for (QPushButton* b : {BtnSaveAll, BtnSaveSelect, LbDisplayFile}) b->setEnabled(any);
  LbPleaseWait->setText("File Count: " + QString::number(LbFilesToExport->count()));
}

void TFExportFile::CBFormatChange() {
  CBoxRecalAuditCtrl->setEnabled(chosenFormat(CBFormat) == ExportFormat::Ber);
  lastSavedFile_.clear();
}

void TFExportFile::LbDisplayFileClick() {
  guarded("TFExportFile.LbDisplayFileClick", [&] {
    QListWidgetItem* item = LbFilesToExport->currentItem();
    if (item) emit session.events().showLoadedFile(item->text().toStdString());
  });
}

void TFExportFile::LbRecentFilesClick() {
  if (exportFolder_.empty()) return;
  const ExportFormat format = chosenFormat(CBFormat);
  const std::string folder = UShared::RemoveExtension(qv::trim(JvEdExportTo->text().toStdString()));
  WorkbenchView& view = session.view();
  const std::string picked =
      view.chooseFile(folder, UUtils::SetupSaveDialogFilter(format, folder, "").filter);
  // A BER file has no program of its own to show it.
  if (!picked.empty() && format != ExportFormat::Ber) emit session.events().openWithDesktop(picked);
}

void TFExportFile::done(int result) {
  FormCloseQuery();
  QDialog::done(result);
}

void TFExportFile::FormCloseQuery() {
  guarded("TFExportFile.FormCloseQuery", [&] {
    GeneralParams& params = session.values.params;
    params.lastExportDir = exportFolder_;
    params.lastExportFormat = CBFormat->currentText().toStdString();
  });
}

int TFExportFile::SaveModifiedFiles() {
  int count = 0;
  guarded({.label = "TFExportFile.SaveModifiedFiles",
           .before = [&](const std::string&) { savingModified_ = false; }},
          [&] {
            count = UShared::modifiedFileList(session, LbFilesToExport, "ALL");
            CkBoxShowModifiedOnly->setChecked(true);
            LbLoadedFiles->setText("Modified Files");
            enableSaveButtons();
            if (count > 0) {
              // The first show builds its list from the same modified files.
              savingModified_ = true;
              exec();
              savingModified_ = false;
            }
          });
  return count;
}

bool TFExportFile::CheckExportFolder(const std::string& folder, bool& overwrite) {
  overwrite = false;
  QDir dir(QString::fromStdString(folder));
  if (folder.empty() || !dir.exists()) {
    showFilesMessage(session, "The selected directory does not exit");
    return false;
  }
  if (dir.isEmpty()) return true;
  if (session.view().ask(
          Tone::Warning,
          "The destination folder is not empty.\nDo you want to override the existing files?",
          Button::Yes | Button::No | Button::Cancel) != Button::Yes)
    return false;
  overwrite = true;
  return true;
}

void TFExportFile::BtnSaveAllClick(bool selectedOnly) {
  BtnSaveAll->setEnabled(false);
  BtnSaveSelect->setEnabled(false);
  std::string pending;
  guarded("TFExportFile.BtnSaveAllClick", [&] {
    std::vector<std::string> names;
    for (int i = 0; i < LbFilesToExport->count(); ++i)
      if (!selectedOnly || LbFilesToExport->item(i)->isSelected())
        names.push_back(LbFilesToExport->item(i)->text().toStdString());
    const std::vector<SavedFile> files = UUtils::FillProcessList(session, names);
    const int rows = static_cast<int>(files.size());
    const std::string folder = qv::trim(JvEdExportTo->text().toStdString());
    bool overwrite = false;
    if (rows == 0) {
      showFilesMessage(session, "Please select the files to save!");
    } else {
      pending = UUtils::checkExistenceOfSourceAndDestPath(session.values.workspace, folder);
      if (CheckExportFolder(folder, overwrite)) {
        LbPleaseWait->setText("Please Wait...");
        bool saved = false;
        const ExportFormat format =
            UUtils::exportFormatOf(qv::trim(CBFormat->currentText().toStdString()));
        const std::vector<SavedFile> chosen = UUtils::exportableFiles(files);
        // A result left by an earlier save must not stand for this one.
        std::error_code ignored;
        if (format == ExportFormat::Ber)
          for (const SavedFile& f : chosen)
            std::filesystem::remove(encodeListPath(session, f.id), ignored);
        const UUtils::TEncodeKinds kinds = encodeKinds(session);
        const auto started = std::filesystem::file_time_type::clock::now();
        UUtils::RunSaveFile(session, files, format, kinds, folder, CBoxRecalAuditCtrl->isChecked(),
                            overwrite, lastSavedFile_, saved);
        // The runs are only started: a file counts as saved once its tool has written it.
        std::vector<SavedFile> written = chosen;
        if (saved && format == ExportFormat::Ber) {
          written = followEncodeRuns(session, chosen);
          saved = !written.empty();
          // The launcher's progress text ends with the runs it was written for.
          emit session.events().setStatus(0, "");
        } else if (format == ExportFormat::Text || format == ExportFormat::Xml) {
          written = writtenSince(chosen, folder, format, started);
          saved = !written.empty();
        }
        if (saved) {
          pending = notifyFileSaved(session, static_cast<int>(written.size()));
          // BER and XML hold the whole file; the text and the spreadsheet
          // hold its call events only, so the edits stay unsaved and
          // closing still offers them.
          if (format == ExportFormat::Ber || format == ExportFormat::Xml)
            MarkFilesSaved(session, written);
        }
        if (!saved || written.size() < chosen.size()) {
          addMessage(session, "Export operation has failed !");
          // The message list keeps the cause of each file beside the line.
          std::vector<std::string> causes;
          if (format == ExportFormat::Ber) causes = notSavedLines(session, chosen, written);
          else if (format == ExportFormat::Text || format == ExportFormat::Xml)
            causes = notWrittenLines(chosen, written, folder, format);
          for (const std::string& line : causes) addMessage(session, line);
          // The tools run hidden: say which files are still unsaved.
          if (format == ExportFormat::Ber)
            pending = notSavedText(session, chosen, written, pending);
        }
        if (saved) afterSave(format, static_cast<int>(written.size()));
      } else {
        pending.clear();
      }
    }
  });
  if (UShared::IsDefined(pending)) showFilesMessage(session, pending);
  BtnSaveAll->setEnabled(true);
  BtnSaveSelect->setEnabled(true);
  LbPleaseWait->clear();
}

// A text or XML file saved alone is shown at once; several are offered in
// the open dialog; a BER save ends the dialog.
void TFExportFile::afterSave(ExportFormat format, int savedCount) {
  const std::string folder = qv::trim(JvEdExportTo->text().toStdString());
  JvEdExportTo->setText(QString::fromStdString(folder));
  if (format == ExportFormat::Ber) {
    accept();
  } else if (format == ExportFormat::Text || format == ExportFormat::Xml) {
    if (savedCount == 1)
      emit session.events().openWithDesktop(
          UUtils::SetupSaveDialogFilter(format, folder, lastSavedFile_).fileName);
    else if (savedCount > 1) LbRecentFilesClick();
  }
}

}  // namespace qv::wb
