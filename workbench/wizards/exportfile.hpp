#pragma once
// TFExportFile ("Save as"): writes loaded files out of the workbench into a
// folder: back into BER (each encoded by its release's codec tool; a file
// counts as saved once its tool has written it), as text, as XML, or as a
// spreadsheet of its call events. The kind and release of the loaded files,
// their folder and the folder and format last chosen are the program's
// values; questions, the desktop and the displayed file go to the view.
#include <QDialog>
#include <string>

#include "workbench/engine/export/exports.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::wb {

class TFExportFile : public QDialog {
 public:
  Session& session;
  TFExportFile(Session& session, QWidget* owner);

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
  void afterSave(UUtils::ExportFormat format, int savedCount);
  void offerOwnFormAndPlace();
  bool firstShow_ = true;
  // Set while the modified files are offered for saving (Save, the closing
  // question): the dialog then proposes their own format and place.
  bool savingModified_ = false;
  // The kind and release of the files the folder was last chosen for.
  std::string folderFilesKind_;
  std::string lastSavedFile_;
  std::string exportFolder_;
};

TFExportFile* exportFileDialog();

}  // namespace qv::wb
