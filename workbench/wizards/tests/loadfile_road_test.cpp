// Loading several TAP 3.12 files through the load dialog, with the real
// codec tool run by qvcmd: the public samples in one press, generated files
// in a second one; every file ends loaded and can be shown.
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>
#include <cstdlib>

#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/wizards/loadfile.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct LoadRoad : MainWindow {
  // The screen as the user sees it now, without the first start's question
  // for an administrator (scripts/workbench-screenshot runs this test under
  // Xvfb to make its picture).
  void saveScreenshot(const char* path) {
    if (QWidget* question = main->findChild<QWidget*>("TFFirstAdministrator")) question->close();
    ASSERT_TRUE(windowSettled(*main));
    QGuiApplication::sync();  // drawn on the screen too
    runPostedEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(path, "PNG")) << path;
  }
};

}  // namespace

TEST_F(LoadRoad, SamplesAndGeneratedFilesAllLoad) {
  const fs::path samples = QV_SAMPLES_DIR;
  if (!fs::exists(samples / "tap_3_12_valid.ber"))
    GTEST_SKIP() << "no public samples in " << samples;
  const fs::path generated = root / "generated";
  fs::create_directories(generated);
  for (const char* seq : {"00002", "00003"})
    ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312, transferBatchXer(4, seq), root / "gen.xer",
                             generated / (std::string("CDAAAAABBBBB") + seq)));
  if (std::string why = installDecoder(root, install, generated, "CDAAAAABBBBB00002"); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
  ASSERT_NE(load, nullptr);
  ASSERT_TRUE(load->isVisible());  // a fresh start opens the dialog

  // The samples folder holds files of other releases and kinds too: the
  // version filter lists the two TAP 3.12 files only.
  EXPECT_EQ(loadThroughDialog(session, *main, samples, "*.ber", true), 2);
  EXPECT_EQ(loadThroughDialog(session, *main, generated, "CD*;TD*"), 2);

  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  const QStringList expected{"tap_3_12_valid.ber", "tap_3_12_valid_some_cdr_indefinite.ber",
                             "CDAAAAABBBBB00002", "CDAAAAABBBBB00003"};
  ASSERT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 4)
      << main->messages().join("|").toStdString();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->itemText(i), expected[i]);
    EXPECT_TRUE(fs::exists(workspace() / (expected[i].toStdString() + ".xml"))) << i;
  }
  EXPECT_EQ(session.values.LoadedFileCount, 4) << main->messages().join("|").toStdString();
  // Each file shows when chosen: its ID in the info panel, its tree.
  for (int i = 3; i >= 0; --i) {
    control<QComboBox>(*main, "cbLoadedFiles")->setCurrentIndex(i);
    main->cbLoadedFilesExit();
    const QString id = QString::number(i + 1);
    EXPECT_TRUE(waitUntil([&] { return control<QLineEdit>(*main, "EdFileID")->text() == id; },
                          "file " + id.toStdString() + " shown"));
    EXPECT_TRUE(windowSettled(*main));
    EXPECT_EQ(session.results.CurrentFileID, i + 1);
    EXPECT_EQ(control<QLineEdit>(*main, "EdFileID")->text(), id) << expected[i].toStdString();
    ASSERT_GT(control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(), 0);
    EXPECT_EQ(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->text(0),
              "DataInterChange");
    EXPECT_GE(control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0)->child(0)->childCount(),
              3)
        << expected[i].toStdString();
    // One right-hand view at a time: the grid of call events or the field list.
    EXPECT_NE(control<QTableWidget>(*main, "DBGridCED")->isHidden(),
              control<QTableWidget>(*main, "ListValueDBGrid")->isHidden())
        << expected[i].toStdString();
  }
  if (const char* picture = std::getenv("QV_SCREENSHOT")) saveScreenshot(picture);

  session.values.DecodeRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
  main->close();
}

// One press on several bad files (cut short, empty, no BER, a return file
// chosen as TAP): the message list names each file the press leaves out and
// each whose decoding fails, with its reason; a failed file gives its ID
// back, so a second press tries it under the same ID and counts it once.
TEST_F(LoadRoad, BadFilesOfOnePressAreEachNamedAndGiveTheirIdBack) {
  const fs::path samples = QV_SAMPLES_DIR;
  if (!fs::exists(samples / "rap_ack.ber")) GTEST_SKIP() << "no public samples in " << samples;
  const fs::path folder = root / "files";
  fs::create_directories(folder);
  const std::string cut[] = {"CDAAAAABBBBB00001", "CDAAAAABBBBB00002"};
  const std::string empty = "CDAAAAABBBBB00003", text = "CDAAAAABBBBB00004",
                    rap = "CDAAAAABBBBB00005";
  ASSERT_TRUE(xerToBerFile(QV_ASN1CONV312, transferBatchXer(8), root / "gen.xer", folder / cut[0]));
  if (std::string why = installDecoder(root, install, folder, cut[0]); !why.empty())
    GTEST_SKIP() << why;
  const std::string whole = readFile(folder / cut[0]);
  writeFile(folder / cut[0], whole.substr(0, whole.size() * 2 / 3));
  writeFile(folder / cut[1], whole.substr(0, whole.size() / 2));
  writeFile(folder / empty, "");
  writeFile(folder / text, "this is no BER file at all\n");
  fs::copy_file(samples / "rap_ack.ber", folder / rap);
  setWaitFactor(0.2);
  start(runWithQvcmd);
  QString countAfterFirst;
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    boxes.clear();
    batches.clear();
    EXPECT_EQ(loadThroughDialog(session, *main, folder, "CD*"), 5);
    EXPECT_EQ(session.values.LoadedFileCount, 0);
    // The press's other files go on: the message list names those it leaves out.
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    const QStringList messages = main->messages();
    for (const std::string& line : {empty + " Invalid file: the file is empty.",
                                    text + " Invalid file: it is not a BER file.",
                                    rap + " Invalid file: no TAP release found in it."})
      EXPECT_TRUE(messages.contains(QString::fromStdString(line)))
          << line << ": " << messages.join("|").toStdString();
    EXPECT_TRUE(messages.contains("2 file(s) could not be decoded !"))
        << messages.join("|").toStdString();
    for (int f = 0; f < 2; ++f) {
      EXPECT_EQ(messages.filter(QString::fromStdString(cut[f] + " could not be decoded: ")).size(),
                1)
          << messages.join("|").toStdString();
    }
    // Both tried under the IDs 1 and 2 at each press.
    ASSERT_EQ(batches.size(), 2u);
    for (int f = 0; f < 2; ++f)
      EXPECT_EQ(fs::path(batches[f]).filename(), "loadn" + std::to_string(f + 1) + ".bat");
    if (press == 1) countAfterFirst = control<QLineEdit>(*main, "EdLoadedFiles")->text();
    EXPECT_EQ(control<QLineEdit>(*main, "EdLoadedFiles")->text(), countAfterFirst)
        << "the failed files counted once";
    EXPECT_EQ(control<QComboBox>(*main, "cbLoadedFiles")->count(), 0)
        << "no failed file stays in the box";
  }
  session.values.DecodeRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
  main->close();
}
