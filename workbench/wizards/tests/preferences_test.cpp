// The preferences dialog writes its options and shows them again.
#include "workbench/wizards/preferences.hpp"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>

#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"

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

struct PreferencesTest : FoundationTest {
  // A click on a check box's box.
  static void tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  // A spin box's text replaced as a user types it.
  static void typeInto(QSpinBox* spin, const QString& text) {
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
  }
};

TEST_F(PreferencesTest, SavedAndReadBack) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message)) << message;
  session.values.userAPILocation = "Local";
  AnsweringView view;
  QStringList& asked = view.asked;
  {
    TFPreferences dialog(session, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.ChkBoxRecalForEncoder->isChecked());
    ASSERT_FALSE(dialog.ChkBoxMuteValidation->isChecked());
    ASSERT_TRUE(dialog.ChkBoxRecalForDecoder->isChecked());
    tick(dialog.ChkBoxMuteValidation);
    tick(dialog.ChkBoxRecalForDecoder);
    typeInto(dialog.SpinShellExecSleep, "1200");
    typeInto(dialog.SpinConvertMaxRetry, "7");
    QTest::mouseClick(dialog.BtnSaveOptions, Qt::LeftButton);
    EXPECT_EQ(asked, QStringList({"Changes Saved !"}));
    EXPECT_EQ(view.count("moveApplicationData"), 0);  // the location did not change
  }
  // A new data module reads the file again.
  session.DMTAP.reset();
  session.DMTAP = std::make_unique<TDMTAP>();
  fresh = false;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message)) << message;
  EXPECT_EQ(UDMTAP::GetPreferenceOption(session, "MuteValidation"), "Y");
  EXPECT_EQ(UDMTAP::GetPreferenceOption(session, "AuditRecalcDecode"), "N");
  TFPreferences again(session, nullptr);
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
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message)) << message;
  for (auto [option, value] :
       {std::pair{"ConvertShellSleep", "1500"}, std::pair{"ConvertMaxRetry", "17"},
        std::pair{"MuteValidation", "Y"}})
    ASSERT_TRUE(UDMTAP::UpdateTableFieldValue(session.DMTAP->Preferences, "OptionValue", value,
                                              std::string("OptionName = '") + option + "'"));
  TFPreferences dialog(session, nullptr);
  EXPECT_EQ(dialog.SpinShellExecSleep->value(), 1500);
  EXPECT_EQ(dialog.SpinConvertMaxRetry->value(), 17);
  EXPECT_TRUE(dialog.ChkBoxMuteValidation->isChecked());
  EXPECT_EQ(session.preferenceControls.convertMaxRetry, "17");
  EXPECT_EQ(session.preferenceControls.launchPauseMs, 1500);
}

// A row that cannot be written is no saved change.
TEST_F(PreferencesTest, AFailedRowIsReportedAsAFailure) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message)) << message;
  const std::string path = UDMTAP::PersistentTablePath(session, session.DMTAP->Preferences);
  ASSERT_FALSE(path.empty());
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/in the way");  // no file can be written there
  AnsweringView view;
  const QStringList& asked = view.asked;
  TFPreferences dialog(session, nullptr);
  dialog.show();
  typeInto(dialog.SpinConvertMaxRetry, "7");
  QTest::mouseClick(dialog.BtnSaveOptions, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("Failes to save the changes. ")) << asked[0].toStdString();
}

// Every way out of the dialog asks about a moved location, once, as Save
// does; with the location unchanged none asks.
TEST_F(PreferencesTest, EveryWayOutAsksAboutAMovedLocation) {
  bool fresh = true;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message)) << message;
  session.values.userAPILocation = "Local";
  const QString question =
      "The application data folder will be recreated !\rPlease confirm and resstart now.";
  struct Case {
    const char* way;
    bool moved;
    std::function<void(TFPreferences&)> leave;
    QStringList asked;
  } cases[] = {
      {"Save",
       true,
       [](TFPreferences& d) { QTest::mouseClick(d.BtnSaveOptions, Qt::LeftButton); },
       {"Changes Saved !", question}},
      {"Enter, the default button",
       true,
       [](TFPreferences& d) { QTest::keyClick(d.CBAppdataLocation, Qt::Key_Return); },
       {"Changes Saved !", question}},
      {"Esc",
       true,
       [](TFPreferences& d) { QTest::keyClick(d.CBAppdataLocation, Qt::Key_Escape); },
       {question}},
      {"the title bar's close", true, [](TFPreferences& d) { d.close(); }, {question}},
      {"Esc, location unchanged",
       false,
       [](TFPreferences& d) { QTest::keyClick(d.CBAppdataLocation, Qt::Key_Escape); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    AnsweringView view;
    TFPreferences dialog(session, nullptr);
    dialog.show();
    ASSERT_EQ(dialog.CBAppdataLocation->currentText(), "Local");
    if (c.moved)
      QTest::keyClick(dialog.CBAppdataLocation, Qt::Key_Up);  // the entry above: "Remote"
    c.leave(dialog);
    EXPECT_EQ(view.asked, c.asked);
    EXPECT_EQ(view.argsOf("moveApplicationData"),
              c.moved ? std::vector<std::string>{"Remote"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qv::wb::test
