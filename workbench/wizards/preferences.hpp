#pragma once
// The preferences dialog: shows and saves the options of the persistent
// Preferences table, and moves the application data between locations.
#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv::wb {

struct PreferencesHost {
  std::function<std::string()> dataFolder, installFolder, currentLocation;
  std::function<QMessageBox::StandardButton(const QString&, QMessageBox::StandardButtons)> ask;
  // Rewrites setup.xml, closes the program and removes the data folders.
  std::function<void(const std::string& newLocation)> resetAppDataFolders;
};

class TFPreferences : public QDialog {
 public:
  TFPreferences(QWidget* owner, PreferencesHost host);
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
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void publishRunControls();
  PreferencesHost host_;
  bool tableOpened_ = false;
};

}  // namespace qv::wb
