#include "workbench/wizards/preferences.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <stdexcept>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/guarded.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/tool_starts.hpp"
#include "workbench/foundation/ushared.hpp"
#include "workbench/foundation/widget_names.hpp"
#include "workbench/foundation/workbench_view.hpp"

namespace qv::wb {
namespace {

std::string optionFilter(const char* option) {
  return std::string("OptionName = '") + option + "'";
}

std::string optionValue(const char* option) {
  return UDMTAP::GetTableFieldValue(DMTAP->Preferences, "OptionValue", optionFilter(option));
}

// A row that cannot be written makes the whole save fail: the user is not
// told "Changes Saved !" about options that kept their old values.
void writeOption(const char* option, const std::string& value) {
  if (!UDMTAP::UpdateTableFieldValue(DMTAP->Preferences, "OptionValue", value,
                                     optionFilter(option)))
    throw std::runtime_error(std::string("the option ") + option + " could not be written.");
}

void setSpin(QSpinBox* spin, const std::string& text) {
  bool ok = false;
  const int value = QString::fromStdString(text).toInt(&ok);
  if (ok) spin->setValue(value);
}

const char* flag(const QCheckBox* box) { return box->isChecked() ? "Y" : "N"; }

}  // namespace

TFPreferences::TFPreferences(QWidget* owner) : QDialog(owner) {
  setObjectName("TFPreferences");
  setWindowTitle("Preferences");
  buildControls();
  // The launcher and the conversion follow-up read these controls: they
  // show the stored options from the start, not only once shown.
  if (DMTAP && DMTAP->Preferences.active() && !DMTAP->Preferences.isEmpty()) DisplayPreferences();
  publishRunControls();
  connect(SpinShellExecSleep, &QSpinBox::valueChanged, this, [this] { publishRunControls(); });
  connect(SpinConvertMaxRetry, &QSpinBox::textChanged, this, [this] { publishRunControls(); });
}

TFPreferences::~TFPreferences() { preferenceControls() = PreferenceControls{}; }

// The launcher and the conversion follow-up read what the controls show,
// saved or not.
void TFPreferences::publishRunControls() {
  preferenceControls().launchPauseMs = SpinShellExecSleep->value();
  preferenceControls().convertMaxRetry = SpinConvertMaxRetry->text().toStdString();
}

void TFPreferences::buildControls() {
  auto* form = new QFormLayout(this);
  LbEdLocalAppData = named(new QLineEdit(this), "LbEdLocalAppData");
  LbEdInstalldir = named(new QLineEdit(this), "LbEdInstalldir");
  LbEdLocalAppData->setReadOnly(true);
  LbEdInstalldir->setReadOnly(true);
  ChkBoxRecalForDecoder =
      named(new QCheckBox("Use Audit Control Recalculated Values when Decoding Files", this),
            "ChkBoxRecalForDecoder");
  ChkBoxRecalForEncoder =
      named(new QCheckBox("Use Audit Control Recalculated Values when Encoding Files", this),
            "ChkBoxRecalForEncoder");
  ChkBoxMuteValidation =
      named(new QCheckBox("Mute Validation Errors", this), "ChkBoxMuteValidation");
  ChkBoxRecalForDecoder->setChecked(true);
  ChkBoxRecalForEncoder->setChecked(true);
  SpinShellExecSleep = named(new QSpinBox(this), "SpinShellExecSleep");
  SpinShellExecSleep->setRange(200, 5000);
  SpinShellExecSleep->setValue(300);
  SpinConvertMaxRetry = named(new QSpinBox(this), "SpinConvertMaxRetry");
  SpinConvertMaxRetry->setRange(5, 20);
  SpinConvertMaxRetry->setValue(10);
  CBAppdataLocation = named(new QComboBox(this), "CBAppdataLocation");
  CBAppdataLocation->addItems({"Remote", "Local"});
  CBAppdataLocation->setCurrentText("Local");
  BtnSaveOptions = named(new QPushButton("Save", this), "BtnSaveOptions");
  BtnSaveOptions->setDefault(true);
  form->addRow("Local Application Data", LbEdLocalAppData);
  form->addRow("Installation Folder", LbEdInstalldir);
  form->addRow(ChkBoxRecalForDecoder);
  form->addRow(ChkBoxRecalForEncoder);
  form->addRow(ChkBoxMuteValidation);
  form->addRow("ShellExec Sleep (msec)", SpinShellExecSleep);
  form->addRow("Conversion Retries", SpinConvertMaxRetry);
  form->addRow("Application Data Location", CBAppdataLocation);
  form->addRow(BtnSaveOptions);
  connect(BtnSaveOptions, &QPushButton::clicked, this, [this] { BtnSaveOptionsClick(); });
}

void TFPreferences::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  guarded("TFPreferences.FormShow", [&] {
    OpenPreferenceTable();
    DisplayPreferences();
  });
}

// Every way of closing the dialog asks about a changed location, as Save
// does; the dialog closes whatever the answer.
void TFPreferences::reject() {
  ResetApplicationFolders(CBAppdataLocation->currentText(),
                          QString::fromStdString(programValues().userAPILocation));
  QDialog::reject();
}

void TFPreferences::OpenPreferenceTable() {
  guarded("TFPreferences.OpenPreferenceTable", [&] {
    if (tableOpened_ || !DMTAP) return;
    const std::string path = UDMTAP::PersistentTablePath(DMTAP->Preferences);
    if (!path.empty()) DMTAP->Preferences.loadFromFile(path);
    tableOpened_ = true;
  });
}

void TFPreferences::DisplayPreferences() {
  guarded("TFPreferences.DisplayPreferences", [&] {
    if (!DMTAP) return;
    LbEdLocalAppData->setText(QString::fromStdString(optionValue("DataPath")));
    LbEdInstalldir->setText(QString::fromStdString(optionValue("InstallDir")));
    ChkBoxRecalForDecoder->setChecked(optionValue("AuditRecalcDecode") == "Y");
    ChkBoxRecalForEncoder->setChecked(optionValue("AuditRecalcEncode") == "Y");
    ChkBoxMuteValidation->setChecked(optionValue("MuteValidation") == "Y");
    setSpin(SpinShellExecSleep, optionValue("ConvertShellSleep"));
    setSpin(SpinConvertMaxRetry, optionValue("ConvertMaxRetry"));
    // The location setup.xml holds, none when it names none (the shipped
    // setup.xml): what the box showed last, a move the user did not
    // confirm, must not stand for it.
    CBAppdataLocation->setCurrentIndex(
        CBAppdataLocation->findText(QString::fromStdString(programValues().userAPILocation)));
  });
}

bool TFPreferences::SavePreferences(QString& message) {
  try {
    if (!DMTAP) throw std::runtime_error("no data module");
    writeOption("DataPath", programValues().dataFolder);
    writeOption("InstallDir", programValues().installFolder);
    writeOption("AuditRecalcDecode", flag(ChkBoxRecalForDecoder));
    writeOption("AuditRecalcEncode", flag(ChkBoxRecalForEncoder));
    writeOption("MuteValidation", flag(ChkBoxMuteValidation));
    writeOption("ConvertShellSleep", SpinShellExecSleep->text().toStdString());
    writeOption("ConvertMaxRetry", SpinConvertMaxRetry->text().toStdString());
    message = "Changes Saved !";
    return true;
  } catch (const std::exception& e) {
    UShared::WriteMsgLogLine("TFPreferences.SavePreferences", e.what());
    message = QString("Failes to save the changes. ") + e.what();
    return false;
  }
}

void TFPreferences::BtnSaveOptionsClick() {
  guarded("TFPreferences.BtnSaveOptionsClick", [&] {
    QString message;
    const bool saved = SavePreferences(message);
    if (!message.isEmpty())
      workbenchView().ask(Tone::Information, message.toStdString(), Button::Ok);
    if (saved)
      ResetApplicationFolders(CBAppdataLocation->currentText(),
                              QString::fromStdString(programValues().userAPILocation));
  });
}

void TFPreferences::ResetApplicationFolders(const QString& newLocation,
                                            const QString& currentLocation) {
  if (resettingFolders_) return;
  resettingFolders_ = true;
  const auto done = qScopeGuard([this] { resettingFolders_ = false; });
  guarded("FPreferences.ResetApplicationFolders", [&] {
    const QString location = newLocation.trimmed();
    if (location.isEmpty() || location == currentLocation) return;
    if (workbenchView().ask(
            Tone::Question,
            "The application data folder will be recreated !\rPlease confirm and resstart now.",
            Button::Yes | Button::No) != Button::Yes)
      return;
    workbenchView().moveApplicationData(location.toStdString());
  });
}

}  // namespace qv::wb
