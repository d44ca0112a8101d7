#pragma once
// The load dialog: picks roaming files from a folder, checks each one and
// gives the accepted files their IDs and rows in the run grid, then presses
// the main window's decode button.
#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <string>

#include "workbench/foundation/modes.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace qv::wb {

// What the dialog needs of the main window; the main window fills it.
struct LoadHost {
  QComboBox* loadedFiles = nullptr;
  QPushButton* decodeButton = nullptr;
  std::function<void(const QString&)> message;
  std::function<void()> clearMessages;
  std::function<void(const QString&, int panel)> status;
  std::function<QMessageBox::StandardButton(const QString&, QMessageBox::StandardButtons)> ask;
  std::function<std::string()> workspace;  // with the trailing "/"
  std::function<int&()> loadedCount;
  std::function<std::string&()> workspaceRelease;
  std::function<std::string&()> workspaceKind;
  std::function<double&()> largestFileKB;
  std::function<void(int id, const std::string& name)> firstFileOfWorkspace;
  std::function<bool()> closeAllLoadedFiles;  // false: the user kept the files open
  int openFileLimit = 10;
  // The main window's wait box (TFMain.PleaseWait) and its general-messages page.
  std::function<void(bool)> pleaseWait;
  std::function<void()> showGeneralMessages;
  // Values kept with the general parameters: the folder last shown, the last
  // mask and the call-event template.
  std::function<std::string&()> currentFolder;
  std::function<std::string&()> lastMask;
  std::function<std::string&()> currentTemplate;
  std::function<std::string()> installFolder;  // the process's current folder once the dialog closes
  // The help topic of a context in the general help file.
  std::function<void(int context)> showGeneralHelp;
};

// What the dialog needs of the conversion wizard when it picks files to convert.
struct LoadConversionHost {
  std::function<std::string()> fromFileType;  // CbFromFileType
  std::function<std::string()> fromVersion;   // CbFromVersion
  std::function<std::string()> outputFolder;
  // Shows the wizard's file-map page with the chosen files ("ID;name;release"
  // rows) and makes the wizard visible.
  std::function<void(const QStringList& chosenFiles)> showFileMapPage;
};

class TFLoadFile : public QDialog {
 public:
  TFLoadFile(QWidget* owner, LoadHost host);
  void setConversionHost(LoadConversionHost host) { conversion_ = std::move(host); }

  QString lgOpenedFor = modes::kLoading;

  void displayFileSelection(const QString& mask);
  void dispSelectedFileCount();
  void setCEDTemplate(const QString& fileType, const QString& release);
  void BtnLoadAllClick(bool onlySelected);
  void CbFileTypeSelect();
  // The files of `names` that pass the checks, as rows "number;name;release";
  // gives the number of files already loaded.
  QStringList SelectedFilesDuplicationCheck(const QStringList& names, int& alreadyLoaded);
  QString getNextFreeFileID();
  QString AddNewFileToProcessList(const QString& folder, const QString& name, const QString& release,
                                  const QString& fileType, int& counter);
  void setFolder(const QString& folder);
  // The folder typed in CBDirName, taken on Enter.
  void takeTypedFolder();
  void done(int result) override;  // keeps the folder among the recent ones
  QString folder() const;

  QComboBox* CBDirName = nullptr;
  QToolButton* btnGo = nullptr;
  QComboBox* JvDriveCombo1 = nullptr;
  QListWidget* DirList = nullptr;
  QListWidget* SelectedFileList = nullptr;
  QComboBox* CbFileType = nullptr;
  QComboBox* CbVersion = nullptr;
  QComboBox* cbTemplate = nullptr;
  QComboBox* CBFilter = nullptr;
  QCheckBox* CBoxAutoVersionFilter = nullptr;
  QCheckBox* ChkBoxSelectAll = nullptr;
  QLabel* LbWait = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* BtnLoadAll = nullptr;
  QPushButton* BtnLoadSel = nullptr;
  QPushButton* BtnClose = nullptr;
  QPushButton* BtnHelp = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void FormShow();
  void fillDirList();
  QString releaseOf(const QString& name, const QString& fileType);
  QString tapReleaseOfRap(const QString& name);
  QString refusalOf(const QString& name, const QString& fileType);
  bool alreadyConverted(const QString& name) const;
  void takeConversionSource();
  void FormDeactivate();
  LoadHost host_;
  LoadConversionHost conversion_;
  bool pressing_ = false;  // a load press closed the dialog: the wait box stays
  QString currentFolder_;
  bool firstShow_ = true;
  bool firstPress_ = true;
};

// The recent folders of "recent.xml" in the data folder, newest first; keeps
// six of them.
void loadRecentFiles(QComboBox* folders);
void saveRecentDir(const QString& folder);

// Whether the batch lines that start the codec tools can carry this file name.
bool nameFitsBatchLine(const std::string& name);

}  // namespace qv::wb
