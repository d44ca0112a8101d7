#pragma once
// The conversion wizard's small dialogs: TFConvertModif edits the destination
// name of the map's current row, TFSelectDirectory picks a folder and hands
// it to the form its tag names, TFSaveConvertResult writes the text report
// of the conversion map.
#include <QDialog>
#include <QPointer>
#include <map>

#include "workbench/engine/session/session_fwd.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace qv::wb {

class TFConvertModif : public QDialog {
 public:
  Session& session;
  TFConvertModif(Session& session, QWidget* owner);
  void FormShow();
  void BtnSaveClick();

  QLineEdit* EdSourceFillename = nullptr;
  QLineEdit* EdDestFillename = nullptr;
  QPushButton* BtnSave = nullptr;
  QPushButton* BtnClose = nullptr;
  QStatusBar* StatusBar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Tags: 0 the conversion wizard's output folder, 2 the export dialog's
// folder, 3 the result report's path. Each asking form names the line edit
// its folder goes into; a form that closes for good takes its edit with it.
class TFSelectDirectory : public QDialog {
 public:
  explicit TFSelectDirectory(QWidget* owner);
  // The edit a tag's folder goes into (null: nowhere); the asking form sets its own.
  static void setRoute(int tag, QLineEdit* target);

  void setFolder(const QString& folder);  // the folder list shows this folder
  void JvDriveComboChange();
  void DirListDblClick();
  // OK delivers the folder of EdDirectory, when there is one; Cancel delivers nothing.
  void BtnOKClick(bool ok);

  QComboBox* JvDriveCombo = nullptr;
  QListWidget* DirList = nullptr;
  QLineEdit* EdDirectory = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void fillDirList();
  QString folder_;
  static std::map<int, QPointer<QLineEdit>>& routes();
};

class TFSaveConvertResult : public QDialog {
 public:
  Session& session;
  // The choice of rows goes to the conversion wizard's status filter, and the
  // outcome of a save to its notice line, while there is a wizard.
  TFSaveConvertResult(Session& session, QWidget* owner);
  void FormShow();
  void SpeedButton1Click();
  void LbEdSaveFilenameChange();
  void BtnSaveClick();

  QRadioButton* RBSaveAll = nullptr;
  QRadioButton* RBSaveConverted = nullptr;
  QRadioButton* RBSavePending = nullptr;
  QRadioButton* RBSaveFailed = nullptr;
  QRadioButton* RBSaveToText = nullptr;
  QLineEdit* LbEdSaveToPath = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QLineEdit* LbEdSaveFilename = nullptr;
  QPushButton* BtnSave = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The dialogs the program block created (null before, and in tests without them).
TFConvertModif* convertModifDialog();
TFSelectDirectory* selectDirectoryDialog();
TFSaveConvertResult* saveConvertResultDialog();

}  // namespace qv::wb
