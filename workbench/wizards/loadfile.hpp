#pragma once
// The load dialog: picks roaming files from a folder, checks each one and
// gives the accepted files their IDs and rows in the run list, then has the
// decode run started. It keeps its choices in the program's values (the
// workspace's kind and release, the general parameters) and reaches the
// window through the workbench's view.
#include <QDialog>
#include <QStringList>
#include <string>

#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace qv::wb {

// The form that asks the dialog for files to convert (the conversion
// wizard): it links itself before it opens the dialog for a conversion.
class ConversionRequester {
 public:
  virtual ~ConversionRequester() = default;
  virtual std::string conversionFileType() = 0;  // the source file type
  virtual std::string conversionRelease() = 0;   // the source release
  virtual std::string conversionOutputFolder() = 0;
  // Shows the wizard's file-map page with the chosen files ("ID;name;release"
  // rows) and makes the wizard visible.
  virtual void showFileMapPage(const QStringList& chosenFiles) = 0;
};

class TFLoadFile : public QDialog {
 public:
  Session& session;
  TFLoadFile(Session& session, QWidget* owner);
  // The form that asks for files to convert (null: none).
  void setConversionRequester(ConversionRequester* requester) { conversion_ = requester; }
  ConversionRequester* conversionRequester() const { return conversion_; }

  QString lgOpenedFor = modes::kLoading;

  void displayFileSelection(const QString& mask);
  void dispSelectedFileCount();
  void setCEDTemplate(const QString& fileType, const QString& release);
  void BtnLoadAllClick(bool onlySelected);
  void CbFileTypeSelect();
  // The files of `names` that pass the checks, as rows "number;name;release";
  // gives the number of files already loaded.
  QStringList SelectedFilesDuplicationCheck(const QStringList& names, int& alreadyLoaded);
  void sayWhyNothingLoads(const QStringList& names);
  QString getNextFreeFileID();
  bool filesOpenOrLoading() const;
  QString AddNewFileToProcessList(const QString& folder, const QString& name,
                                  const QString& release, const QString& fileType, int& counter);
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
  ConversionRequester* conversion_ = nullptr;
  bool pressing_ = false;  // a load press started a run and closed the dialog: the wait box stays
  QString currentFolder_;
  bool firstShow_ = true;
  bool firstPress_ = true;
};

// The dialog the program block created (null before, and in tests without it).
TFLoadFile* loadFileDialog();
// Opens the dialog for a mode (modes::kLoading, modes::kConversion): the
// largest file of the last load is forgotten, as a new choice begins.
void openLoadDialog(Session& session, const QString& mode);

// The recent folders of "recent.xml" in the data folder, newest first; keeps
// six of them.
void loadRecentFiles(Session& session, QComboBox* folders);
void saveRecentDir(Session& session, const QString& folder);

// Whether the batch lines that start the codec tools can carry this file name.
bool nameFitsBatchLine(const std::string& name);

}  // namespace qv::wb
