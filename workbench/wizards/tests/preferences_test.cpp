// The preferences dialog writes its options and shows them again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <filesystem>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/files_services.hpp"
#include "workbench/foundation/programvalues.hpp"
#include "workbench/foundation/tool_starts.hpp"
#include "workbench/foundation/tests/recording_view.hpp"
#include "workbench/foundation/tests/testenv.hpp"
#include "workbench/wizards/preferences.hpp"

namespace qv::wb::test {
namespace {

// The user says Yes where it is offered, else OK; the questions are kept.
struct AnsweringView : RecordingView {
  QStringList asked;
  Button ask(Tone tone, const std::string& text, Button buttons) override {
    RecordingView::ask(tone, text, buttons);
    asked << QString::fromStdString(text);
    return offers(buttons, Button::Yes) ? Button::Yes : Button::Ok;
  }
};

struct PreferencesTest : FoundationTest {};

TEST_F(PreferencesTest, SavedAndReadBack) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  programValues().userAPILocation = "Local";
  AnsweringView view;
  QStringList& asked = view.asked;
  {
    TFPreferences dialog(nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.ChkBoxRecalForEncoder->isChecked());
    dialog.ChkBoxMuteValidation->setChecked(true);
    dialog.ChkBoxRecalForDecoder->setChecked(false);
    dialog.SpinShellExecSleep->setValue(1200);
    dialog.SpinConvertMaxRetry->setValue(7);
    dialog.BtnSaveOptionsClick();
    EXPECT_EQ(asked, QStringList({"Changes Saved !"}));
    EXPECT_EQ(view.count("moveApplicationData"), 0);  // the location did not change
  }
  // A new data module reads the file again.
  delete DMTAP;
  DMTAP = new TDMTAP;
  fresh = false;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  EXPECT_EQ(UDMTAP::GetPreferenceOption("MuteValidation"), "Y");
  EXPECT_EQ(UDMTAP::GetPreferenceOption("AuditRecalcDecode"), "N");
  TFPreferences again(nullptr);
  again.show();
  EXPECT_TRUE(again.ChkBoxMuteValidation->isChecked());
  EXPECT_FALSE(again.ChkBoxRecalForDecoder->isChecked());
  EXPECT_TRUE(again.ChkBoxRecalForEncoder->isChecked());
  EXPECT_EQ(again.SpinShellExecSleep->value(), 1200);
  EXPECT_EQ(again.SpinConvertMaxRetry->value(), 7);
  // Moving the data asks first, also when the dialog is only closed.
  asked.clear();
  again.CBAppdataLocation->setCurrentText("Remote");
  again.close();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("The application data folder will be recreated !"));
  EXPECT_EQ(view.argsOf("moveApplicationData"), std::vector<std::string>{"Remote"});
}

// The launcher and the follow-up read the dialog's controls before it was
// ever shown: they hold the stored options from the start.
TEST_F(PreferencesTest, StoredOptionsStandBeforeTheFirstShow) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  for (auto [option, value] : {std::pair{"ConvertShellSleep", "1500"}, std::pair{"ConvertMaxRetry", "17"},
                               std::pair{"MuteValidation", "Y"}})
    ASSERT_TRUE(UDMTAP::UpdateTableFieldValue(DMTAP->Preferences, "OptionValue", value,
                                              std::string("OptionName = '") + option + "'"));
  TFPreferences dialog(nullptr);
  EXPECT_EQ(dialog.SpinShellExecSleep->value(), 1500);
  EXPECT_EQ(dialog.SpinConvertMaxRetry->value(), 17);
  EXPECT_TRUE(dialog.ChkBoxMuteValidation->isChecked());
  EXPECT_EQ(preferenceControls().convertMaxRetry, "17");
  EXPECT_EQ(preferenceControls().launchPauseMs, 1500);
}

// A row that cannot be written is no saved change.
TEST_F(PreferencesTest, AFailedRowIsReportedAsAFailure) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  const std::string path = UDMTAP::PersistentTablePath(DMTAP->Preferences);
  ASSERT_FALSE(path.empty());
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/in the way");  // no file can be written there
  AnsweringView view;
  const QStringList& asked = view.asked;
  TFPreferences dialog(nullptr);
  dialog.SpinConvertMaxRetry->setValue(7);
  dialog.BtnSaveOptionsClick();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("Failes to save the changes. ")) << asked[0].toStdString();
}

}  // namespace
}  // namespace qv::wb::test
