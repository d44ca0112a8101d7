/*
 * Moves options between the Preferences table, the dialog's controls and the session. The
 * constructor fills the controls when the table has rows, then publishes the launch pause and the
 * retry count to session.preferenceControls, which follows later edits without a save. On a show
 * OpenPreferenceTable runs before DisplayPreferences, so unsaved edits give way to the options in
 * the table. Save writes one row per option and, once that succeeds, asks about a changed data
 * location; closing the dialog asks about it too.
 */
#include "workbench/wizards/preferences.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <stdexcept>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/widget_names.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {
namespace {

// For "DataPath" the filter reads OptionName = 'DataPath'. The name goes between the quotes
// unescaped, so it must hold no single quote; the callers here pass literals.
std::string optionFilter(const char* option) {
  return std::string("OptionName = '") + option + "'";
}

std::string optionValue(Session& session, const char* option) {
  return UDMTAP::GetTableFieldValue(session.DMTAP->Preferences, "OptionValue",
                                    optionFilter(option));
}

// A row that cannot be written makes the whole save fail: the user is not
// told "Changes Saved !" about options that kept their old values.
void writeOption(Session& session, const char* option, const std::string& value) {
  if (!UDMTAP::UpdateTableFieldValue(session.DMTAP->Preferences, "OptionValue", value,
                                     optionFilter(option)))
    throw std::runtime_error(std::string("the option ") + option + " could not be written.");
}

// Text that is not a whole number, an empty one included, leaves the spin box at the value it had.
// A number outside the range is pulled to the nearer end: a stored 100 shows as 200 in
// SpinShellExecSleep.
void setSpin(QSpinBox* spin, const std::string& text) {
  bool ok = false;
  const int value = QString::fromStdString(text).toInt(&ok);
  if (ok) spin->setValue(value);
}

const char* flag(const QCheckBox* box) { return box->isChecked() ? "Y" : "N"; }

}  // namespace

TFPreferences::TFPreferences(Session& session, QWidget* owner) : QDialog(owner), session(session) {
  setObjectName("TFPreferences");
  setWindowTitle("Preferences");
  buildControls();
  // The launcher and the conversion follow-up read these controls: they
  // show the stored options from the start, not only once shown.
  if (session.DMTAP && session.DMTAP->Preferences.active() && !session.DMTAP->Preferences.isEmpty())
    DisplayPreferences();
  // The change signals are connected only below, so the values set up to here have to be published
  // by this call.
  publishRunControls();
  connect(SpinShellExecSleep, &QSpinBox::valueChanged, this, [this] { publishRunControls(); });
  connect(SpinConvertMaxRetry, &QSpinBox::textChanged, this, [this] { publishRunControls(); });
}

// Puts the default values back, so that the session does not keep the choices of a dialog that is
// gone.
TFPreferences::~TFPreferences() { session.preferenceControls = PreferenceControls{}; }

// The launcher and the conversion follow-up read what the controls show,
// saved or not.
void TFPreferences::publishRunControls() {
  session.preferenceControls.launchPauseMs = SpinShellExecSleep->value();
  session.preferenceControls.convertMaxRetry = SpinConvertMaxRetry->text().toStdString();
}

void TFPreferences::buildControls() {
  auto* form = new QFormLayout(this);
  LbEdLocalAppData = named(new QLineEdit(this), "LbEdLocalAppData");
  LbEdInstalldir = named(new QLineEdit(this), "LbEdInstalldir");
  // Both folders are for display only: SavePreferences takes them from session.values, not from
  // these fields.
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
  // The range has to come first: a new QSpinBox runs from 0 to 99, so 300 set before it would be
  // cut to 99 and then raised to 200.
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
                          QString::fromStdString(session.values.userAPILocation));
  QDialog::reject();
}

void TFPreferences::OpenPreferenceTable() {
  guarded("TFPreferences.OpenPreferenceTable", [&] {
    // One successful pass is enough for the dialog's lifetime. Without a data module, or when the
    // load throws, tableOpened_ stays false and the next show tries again; an empty path counts as
    // opened and leaves the table as it is in memory.
    if (tableOpened_ || !session.DMTAP) return;
    const std::string path = UDMTAP::PersistentTablePath(session, session.DMTAP->Preferences);
    if (!path.empty()) session.DMTAP->Preferences.loadFromFile(path);
    tableOpened_ = true;
  });
}

void TFPreferences::DisplayPreferences() {
  guarded("TFPreferences.DisplayPreferences", [&] {
    if (!session.DMTAP) return;
    LbEdLocalAppData->setText(QString::fromStdString(optionValue(session, "DataPath")));
    LbEdInstalldir->setText(QString::fromStdString(optionValue(session, "InstallDir")));
    // Only an exact "Y" ticks a box; "N", "y" and an empty value clear it.
    ChkBoxRecalForDecoder->setChecked(optionValue(session, "AuditRecalcDecode") == "Y");
    ChkBoxRecalForEncoder->setChecked(optionValue(session, "AuditRecalcEncode") == "Y");
    ChkBoxMuteValidation->setChecked(optionValue(session, "MuteValidation") == "Y");
    setSpin(SpinShellExecSleep, optionValue(session, "ConvertShellSleep"));
    setSpin(SpinConvertMaxRetry, optionValue(session, "ConvertMaxRetry"));
    // The location setup.xml holds, none when it names none (the shipped
    // setup.xml): what the box showed last, a move the user did not
    // confirm, must not stand for it.
    CBAppdataLocation->setCurrentIndex(
        CBAppdataLocation->findText(QString::fromStdString(session.values.userAPILocation)));
  });
}

// Writes seven rows in turn. The first one that fails throws in writeOption, the rest are not
// tried, and message gets the reason; a missing data module ends in the same catch. The location
// is not among the rows: ResetApplicationFolders deals with it.
bool TFPreferences::SavePreferences(QString& message) {
  try {
    if (!session.DMTAP) throw std::runtime_error("no data module");
    writeOption(session, "DataPath", session.values.dataFolder);
    writeOption(session, "InstallDir", session.values.installFolder);
    writeOption(session, "AuditRecalcDecode", flag(ChkBoxRecalForDecoder));
    writeOption(session, "AuditRecalcEncode", flag(ChkBoxRecalForEncoder));
    writeOption(session, "MuteValidation", flag(ChkBoxMuteValidation));
    writeOption(session, "ConvertShellSleep", SpinShellExecSleep->text().toStdString());
    writeOption(session, "ConvertMaxRetry", SpinConvertMaxRetry->text().toStdString());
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
      session.view().ask(Tone::Information, message.toStdString(), Button::Ok);
    if (saved)
      ResetApplicationFolders(CBAppdataLocation->currentText(),
                              QString::fromStdString(session.values.userAPILocation));
  });
}

// Asks only when a location is chosen and differs from the current one: with "Local" in force,
// "Local" returns quietly and "Remote" brings the question. Declining leaves the box unchanged, so
// closing the dialog after a declined Save asks again.
void TFPreferences::ResetApplicationFolders(const QString& newLocation,
                                            const QString& currentLocation) {
  if (resettingFolders_) return;
  resettingFolders_ = true;
  // Clears the flag on every way out, early returns and exceptions included; left set, it would
  // silence the question for good.
  const auto done = qScopeGuard([this] { resettingFolders_ = false; });
  guarded("FPreferences.ResetApplicationFolders", [&] {
    const QString location = newLocation.trimmed();
    if (location.isEmpty() || location == currentLocation) return;
    if (session.view().ask(
            Tone::Question,
            "The application data folder will be recreated !\rPlease confirm and resstart now.",
            Button::Yes | Button::No) != Button::Yes)
      return;
    emit session.events().moveApplicationData(location.toStdString());
  });
}

}  // namespace qv::wb
