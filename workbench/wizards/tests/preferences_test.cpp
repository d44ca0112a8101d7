// The preferences dialog writes its options and shows them again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "workbench/foundation/dmtap.hpp"
#include "workbench/foundation/tests/testenv.hpp"
#include "workbench/wizards/preferences.hpp"

namespace qv::wb::test {
namespace {

struct PreferencesTest : FoundationTest {};

TEST_F(PreferencesTest, SavedAndReadBack) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  QStringList asked;
  std::string resetTo;
  PreferencesHost host;
  host.dataFolder = [this] { return dataFolder; };
  host.installFolder = [this] { return installFolder; };
  host.currentLocation = [] { return std::string("Local"); };
  host.ask = [&](const QString& t, QMessageBox::StandardButtons) {
    asked << t;
    return QMessageBox::Yes;
  };
  host.resetAppDataFolders = [&](const std::string& l) { resetTo = l; };
  {
    TFPreferences dialog(nullptr, host);
    dialog.show();
    EXPECT_TRUE(dialog.ChkBoxRecalForEncoder->isChecked());
    dialog.ChkBoxMuteValidation->setChecked(true);
    dialog.ChkBoxRecalForDecoder->setChecked(false);
    dialog.SpinShellExecSleep->setValue(1200);
    dialog.SpinConvertMaxRetry->setValue(7);
    dialog.BtnSaveOptionsClick();
    EXPECT_EQ(asked, QStringList({"Changes Saved !"}));
    EXPECT_TRUE(resetTo.empty());  // the location did not change
  }
  // A new data module reads the file again.
  delete DMTAP;
  DMTAP = new TDMTAP;
  fresh = false;
  ASSERT_TRUE(UDMTAP::SetDataBase(fresh, message)) << message;
  EXPECT_EQ(UDMTAP::GetPreferenceOption("MuteValidation"), "Y");
  EXPECT_EQ(UDMTAP::GetPreferenceOption("AuditRecalcDecode"), "N");
  TFPreferences again(nullptr, host);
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
  EXPECT_EQ(resetTo, "Remote");
}

}  // namespace
}  // namespace qv::wb::test
