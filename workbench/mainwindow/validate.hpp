#pragma once
// TFValidate ("Validate Files"): validates loaded files again with the codec
// tools, all of them or those chosen, after they were edited.
#include <QDialog>

#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qv::wb {

class TFValidate : public QDialog {
 public:
  Session& session;
  TFValidate(Session& session, QWidget* owner);

  void FormShow();
  void CkBoxShowModifiedOnlyClick();
  // Both validate buttons: only the selected files, or all listed ones.
  void BtnValdAllClick(bool onlySelected);
  void LbDisplayFileClick();
  void BtnHelpClick();
  // Puts the listed files (only the selected ones when asked) into the grid
  // and marks each for reading again; answers the number of files.
  // The listed files (the selected ones only) become the validation run.
  int GetListOfFilesToValidate(bool onlySelected);

  QLabel* LbLoadedFiles = nullptr;
  QListWidget* LbFilesToValidate = nullptr;
  QCheckBox* CkBoxShowModifiedOnly = nullptr;
  QPushButton* LbDisplayFile = nullptr;
  QPushButton* BtnValdAll = nullptr;
  QPushButton* BtnValdSelect = nullptr;
  QPushButton* BtnHelp = nullptr;
  QPushButton* BtnClose = nullptr;
  QLabel* LbWait = nullptr;
  QCheckBox* CBoxRecalAuditCtrl = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void enableValidation(bool on);
};

// The form the program block created (null before).
TFValidate* validateForm();

namespace UValidate {
// Hands the files of the validation window's list to a validation run;
// answers the number of files, 0 while a load is still running.
int RunValidation(bool onlySelected, bool recalculateAudit);
}  // namespace UValidate

}  // namespace qv::wb
