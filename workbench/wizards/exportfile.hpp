#pragma once
// TFExportFile ("Save as"): writes loaded files out of the workbench into a
// folder: back into BER (each encoded by its release's codec tool; a file
// counts as saved once its tool has written it), as text, as XML, or as a
// spreadsheet of its call events.
#include <QDialog>

#include <functional>
#include <string>

#include "workbench/foundation/uutils_export.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::wb {

// What the dialog asks of the main window.
struct ExportHost {
  std::function<UUtils::TEncodeKinds()> encodeKinds;  // the loaded files' kind and release
  std::function<std::string()> loadFolder;            // the folder the files came from
  // TFMain.notifyFileSaved: the line that reports the save.
  std::function<std::string(int savedCount)> notifyFileSaved;
  std::function<void(const std::string&)> message;  // a line of the message list
  // A Yes/No/Cancel question; answers true for Yes.
  std::function<bool(const std::string&)> askYes;
  // Whether the codec tool run of a file ID is still going.
  std::function<bool(int fileId)> toolRunning;
  // General parameters kept with "params.xml".
  std::function<std::string&()> lastExportDir;
  std::function<std::string&()> lastExportFormat;
  std::function<std::string()> loadRelease;  // the release chosen in the load dialog
  std::function<int()> displayedFileId;
  // Makes a listed file the displayed one (cbLoadedFilesExit).
  std::function<void(const std::string& name)> showLoadedFile;
  // Opens a saved file with the desktop's program for it.
  std::function<void(const std::string& path)> openWithDesktop;
  // The open dialog on the save folder: the file the user picks, or "".
  std::function<std::string(const std::string& folder, const std::string& filter)> pickSavedFile;
  std::function<void(int context)> showGeneralHelp;
};

class TFExportFile : public QDialog {
 public:
  TFExportFile(QWidget* owner, ExportHost host);

  // Offers the files whose current version is modified; answers their number.
  int SaveModifiedFiles();
  void BtnSaveAllClick(bool selectedOnly);
  // False when nothing may be written there; `overwrite` tells whether files there may be replaced.
  bool CheckExportFolder(const std::string& folder, bool& overwrite);
  void CkBoxShowModifiedOnlyClick();
  void CBFormatChange();
  void LbRecentFilesClick();
  void LbDisplayFileClick();
  void FormCloseQuery();

  QLabel* LbLoadedFiles = nullptr;
  QListWidget* LbFilesToExport = nullptr;
  QComboBox* CBFormat = nullptr;
  QComboBox* cbToFileType = nullptr;
  QComboBox* cbToVersion = nullptr;
  QCheckBox* CkBoxShowModifiedOnly = nullptr;
  QPushButton* LbRecentFiles = nullptr;
  QPushButton* LbDisplayFile = nullptr;
  QPushButton* BtnHelp = nullptr;
  QLineEdit* JvEdExportTo = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;
  QLabel* LbPleaseWait = nullptr;
  QPushButton* BtnSaveAll = nullptr;
  QPushButton* BtnSaveSelect = nullptr;
  QPushButton* BtnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  void FormShow();
  void fillTargetBoxes();
  void enableSaveButtons();
  void afterSave(const std::string& format, int savedCount);
  ExportHost host_;
  bool firstShow_ = true;
  std::string lastSavedFile_;
  std::string exportFolder_;
};

TFExportFile* exportFileDialog();

}  // namespace qv::wb
