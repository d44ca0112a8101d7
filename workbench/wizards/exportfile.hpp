#pragma once
// TFExportFile: the dialog that writes loaded files out of the workbench.
// Built so far: saving the modified files back into BER, each encoded by its
// release's codec tool into the folder the user chooses; a file counts as
// saved once its tool has written it.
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
};

class TFExportFile : public QDialog {
 public:
  TFExportFile(QWidget* owner, ExportHost host);

  // Offers the files whose current version is modified; answers their number.
  int SaveModifiedFiles();
  void BtnSaveAllClick(bool selectedOnly);
  // False when nothing may be written there; `overwrite` tells whether files there may be replaced.
  bool CheckExportFolder(const std::string& folder, bool& overwrite);

  QListWidget* LbFilesToExport = nullptr;
  QComboBox* CBFormat = nullptr;
  QLineEdit* JvEdExportTo = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;
  QLabel* LbPleaseWait = nullptr;
  QPushButton* BtnSaveAll = nullptr;
  QPushButton* BtnSaveSelect = nullptr;
  QPushButton* BtnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ExportHost host_;
  bool firstShow_ = true;
  std::string lastSavedFile_;
};

TFExportFile* exportFileDialog();

}  // namespace qv::wb
