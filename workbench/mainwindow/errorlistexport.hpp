#pragma once
// TFSaveErrorList ("Save Errors"): saves the validation errors of the file
// chosen in the error list window, or of all loaded files, as a fixed-column
// text report or as a workbook, restricted to the chosen severities.
#include <QDialog>
#include <functional>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qv::wb {

class TFSaveErrorList : public QDialog {
 public:
  Session& session;
  TFSaveErrorList(Session& session, QWidget* owner);

  void FormShow();
  void btnOkClick();
  void LbRecentFilesClick();
  // The severity boxes and scope buttons show their choice in the error list behind.
  void optionClick();

  int lgFileID = 0;
  std::string lgBERFilename;

  QComboBox* CbFormat = nullptr;
  QLineEdit* JvEdExportTo = nullptr;
  QToolButton* JvEdExportToButton = nullptr;
  QPushButton* LbRecentFiles = nullptr;
  QCheckBox* ChkBoxFatal = nullptr;
  QCheckBox* ChkBoxSevere = nullptr;
  QCheckBox* ChkBoxWarnings = nullptr;
  QRadioButton* RBSelectedFileErrors = nullptr;
  QRadioButton* RBAllFilesErrors = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* BtnClose = nullptr;
  QLabel* StatusBarPanels[3] = {nullptr, nullptr, nullptr};

  // The open-file dialog of "Open Location": start folder and filter in,
  // the chosen file out ("" when none). Tests replace it.
  std::function<QString(const QString& folder, const QString& filter)> OpenDialog;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace qv::wb
