#pragma once
// The preferences dialog: shows and saves the options of the persistent
// Preferences table, and moves the application data between locations. The
// folders and the location are the program's values (ProgramValues); the
// questions and the move go to the workbench's view.
#include <QDialog>
#include <string>

#include "workbench/engine/session/session_fwd.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv::wb {

class TFPreferences : public QDialog {
 public:
  Session& session;
  TFPreferences(Session& session, QWidget* owner);
  ~TFPreferences() override;

  void OpenPreferenceTable();
  void DisplayPreferences();
  bool SavePreferences(QString& message);
  void BtnSaveOptionsClick();
  void ResetApplicationFolders(const QString& newLocation, const QString& currentLocation);

  QLineEdit* LbEdLocalAppData = nullptr;
  QLineEdit* LbEdInstalldir = nullptr;
  QCheckBox* ChkBoxRecalForDecoder = nullptr;
  QCheckBox* ChkBoxRecalForEncoder = nullptr;
  QCheckBox* ChkBoxMuteValidation = nullptr;
  QSpinBox* SpinShellExecSleep = nullptr;
  QSpinBox* SpinConvertMaxRetry = nullptr;
  QComboBox* CBAppdataLocation = nullptr;
  QPushButton* BtnSaveOptions = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // Esc, the title bar's close and the main window's close all come here.
  void reject() override;

 private:
  void buildControls();
  void publishRunControls();
  bool tableOpened_ = false;
  // The location question is on screen, or its answer is moving the data:
  // the main window's close that follows does not ask again.
  bool resettingFolders_ = false;
};

}  // namespace qv::wb
