// Two generated TAP 3.12 files decoded by qv12r15, then validated again from
// the validation window: the tools run with the validate action, and the
// main window follows the run until both files are read again.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/validate.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

// Takes two files through two runs that share one session. XER text becomes DER input files, the
// load dialog starts the decoding, and the validation window's button starts the second run. The
// decode list moves each file from decoded to validated, while validationRun records whether it
// was read again. The struct adds nothing to the fixture and only gives the test its own suite
// name.
struct ValidationRoad : MainWindow {};

}  // namespace

TEST_F(ValidationRoad, TwoLoadedFilesAreValidatedAgainThroughTheTools) {
  const fs::path in = root / "in";
  fs::create_directories(in);
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(2, "00001"), root / "a.xer",
                           in / "CDAAAAABBBBB00001"));
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV, transferBatchXer(3, "00002"), root / "b.xer",
                           in / "CDAAAAABBBBB00002"));
  // A non-empty answer is the reason the decoder cannot be used here, and the test is then
  // skipped, not failed.
  if (std::string why = installDecoder(root, install, in, "CDAAAAABBBBB00001"); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, in, "CD*"), 2);
  ASSERT_EQ(session.values.LoadedFileCount, 2) << main->messages().join("|").toStdString();
  // Fixes the state before validation, so that "validated" further down proves a change.
  for (int id : {1, 2}) ASSERT_EQ(UShared::decodeListResult(session, id), "decoded");

  TFValidate* form = validateForm();
  ASSERT_NE(form, nullptr);
  form->show();
  form->BtnValdAll->click();
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  // Waits for the closing message with a limit of 60 seconds, half the usual bound.
  ASSERT_TRUE(
      processEventsUntil([&] { return main->messages().contains("Validation completed."); }, 60000))
      << main->messages().join("|").toStdString();
  EXPECT_FALSE(session.values.ValidationRunActive);
  const std::vector<ValidationFile>& run = session.fileLists.validationRun;
  ASSERT_EQ(run.size(), 2u);
  for (int r = 0; r < 2; ++r) EXPECT_TRUE(run[r].reloaded) << r;
  for (int id : {1, 2}) {
    EXPECT_EQ(UShared::decodeListResult(session, id), "validated") << id;
    // Id 1 gives CDAAAAABBBBB00001, which holds because the files are loaded in the order of their
    // names.
    const std::string name = "CDAAAAABBBBB0000" + std::to_string(id);
    EXPECT_TRUE(fs::exists(workspace() / (name + "_ERR.xml"))) << name;
    EXPECT_TRUE(fs::exists(workspace() / (name + "_ERRCOUNT.xml"))) << name;
  }
  EXPECT_EQ(session.values.LoadedFileCount, 2);
  EXPECT_FALSE(control<QTimer>(*main, "tmrFollowProcess")->isActive());
}
