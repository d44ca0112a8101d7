// Files of the releases before 3.12 as a user loads them: the load dialog set
// to the release, the release's real tool run by qvcmd; generated files (and
// the public 3.10 sample and 3.09 notification) end loaded, with their trees,
// their call events in the grid and their errors.
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/process.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/edit_fixture.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

struct ReleaseRoad : EditingWindow {
  // A file of `events` call events written by `generator` into the folder
  // "generated"; answers the folder.
  fs::path generate(const char* generator, int events, const std::string& name,
                    const std::vector<std::string>& more = {}) {
    const fs::path folder = root / "generated";
    fs::create_directories(folder);
    std::vector<std::string> command{generator, std::to_string(events), (folder / name).string()};
    command.insert(command.end(), more.begin(), more.end());
    EXPECT_EQ(qv::spawnWait(command, (root / "gen.txt").string()), 0) << readFile(root / "gen.txt");
    return folder;
  }
  // The loaded file in slot `index` of the loaded-files box, shown.
  void showLoadedFile(int index) {
    control<QComboBox>(*main, "cbLoadedFiles")->setCurrentIndex(index);
    main->cbLoadedFilesExit();
    const QString id = QString::number(index + 1);
    EXPECT_TRUE(waitUntil([&] { return control<QLineEdit>(*main, "EdFileID")->text() == id; },
                          "file " + id.toStdString() + " shown"));
    EXPECT_TRUE(windowSettled(*main));
  }
  // The shown file's call-event list opened from its tree: `total` events,
  // the first page in the grid.
  void expectCallEventsInTheGrid(const char* total) {
    QTreeWidgetItem* events = treeNodeNamed(*main, "callEventDetails");
    ASSERT_NE(events, nullptr);
    clickTreeNode(*main, events);
    ASSERT_FALSE(control<QTableWidget>(*main, "DBGridCED")->isHidden());
    EXPECT_EQ(control<QLineEdit>(*main, "EdTotalCED")->text(), total);
    EXPECT_GT(control<QTableWidget>(*main, "DBGridCED")->rowCount(), 0);
  }
  // An edit saved as BER: a generated file of 40 events loaded as `release`,
  // its recipient changed through the node value dialog, validated again by
  // the release's tool, saved through the export dialog by its encoder, and
  // the saved file printed by the release's `converter`: the new value, the
  // file's release number (unless null) and every call event are there.
  void editedFileSavesAsBer(const char* generator, const ToolFiles& tool, const char* release,
                            const char* converter, const char* releaseNumber) {
    const std::string name = "CDDEUD1FRAF100001";
    const fs::path generated = generate(generator, 40, name);
    if (std::string why = installDecoder(root, install, generated, name, tool); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
    start(runWithQvcmd);
    ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", release), 1);
    showLoadedFile(0);
    QTreeWidgetItem* recipient = treeNode("recipient", "batchControlInfo");
    ASSERT_NE(recipient, nullptr);
    clickNode(recipient);
    const int row = fieldListRow("recipient");
    ASSERT_GE(row, 0);
    QTableWidget* list = control<QTableWidget>(*main, "ListValueDBGrid");
    const QPoint cell = list->visualItemRect(list->item(row, 1)).center();
    EXPECT_EQ(editInDialog([&] { doubleClick(list->viewport(), cell); }, "CCCCC").second, "FRAF1");
    ASSERT_TRUE(validated()) << messageText();

    EXPECT_EQ(saveThroughDialog(), 1);
    const fs::path saved = out / name;
    ASSERT_TRUE(fs::exists(saved) && fs::file_size(saved) > 0) << messageText();
    const fs::path xer = root / "saved.xer";
    ASSERT_EQ(qv::spawnWait({converter, "-iber", "-oxer", "-p", "DataInterChange", saved.string()},
                            xer.string()),
              0)
        << readFile(xer);
    const std::string text = readFile(xer);
    EXPECT_NE(text.find("<recipient>" + hexPairs("CCCCC") + "</recipient>"), std::string::npos);
    EXPECT_EQ(text.find("<recipient>" + hexPairs("FRAF1") + "</recipient>"), std::string::npos);
    if (releaseNumber) {
      EXPECT_NE(text.find(std::string("<releaseVersionNumber>") + releaseNumber +
                          "</releaseVersionNumber>"),
                std::string::npos);
    }
    EXPECT_NE(text.find("<callEventDetailsCount>40</callEventDetailsCount>"), std::string::npos)
        << "every call event saved";
  }
};

}  // namespace

TEST_F(ReleaseRoad, Tap310SampleAndAGeneratedFileLoadThroughTheDialog) {
  const fs::path samples = QV_SAMPLES_DIR;
  const std::string sample = "tap_3_10_sample.ber";
  if (!fs::exists(samples / sample)) GTEST_SKIP() << "no public 3.10 sample in " << samples;
  const std::string name = "CDDEUD1FRAF100001";
  const fs::path generated = generate(QV_GEN_TAP310, 20000, name);
  if (std::string why = installDecoder(root, install, samples, sample, kTap310Tool); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  // The samples folder holds files of other releases too: the version filter
  // lists the 3.10 file only.
  ASSERT_EQ(loadThroughDialog(session, *main, samples, "*.ber", true, "TAP", "3.10"), 1);
  ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", "3.10"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 2) << messageText();
  for (const std::string& file : {sample, name})
    EXPECT_TRUE(fs::exists(workspace() / (file + ".xml"))) << file;

  // The generated file, shown: release 3.10, its header's value-added
  // service definitions in the tree, its events in the grid.
  showLoadedFile(1);
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.10");
  EXPECT_NE(treeNodeNamed(*main, "vasInfo"), nullptr);
  expectCallEventsInTheGrid("20000");

  // The sample's three GPRS calls carry nothing the module knows: the grid
  // still names their kind.
  showLoadedFile(0);
  expectCallEventsInTheGrid("5");
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  auto column = [&](const QString& title) {
    for (int c = 0; c < grid->columnCount(); ++c)
      if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title) return c;
    return -1;
  };
  const int cedId = column("cedId"), callType = column("callType");
  ASSERT_GE(cedId, 0);
  ASSERT_GE(callType, 0);
  auto text = [&](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
  QStringList kinds;
  for (int r = 0; r < grid->rowCount(); ++r) kinds << text(r, cedId) + ":" + text(r, callType);
  EXPECT_EQ(kinds, QStringList({"1:MTC", "2:MTC", "3:GPRS", "4:GPRS", "5:GPRS"}));
}

// An edit of a 3.10 file saved as BER, through qv10r14.
TEST_F(ReleaseRoad, Tap310ValueChangedAndSavedAsBer) {
  editedFileSavesAsBer(QV_GEN_TAP310, kTap310Tool, "3.10", QV_ASN1CONV310, nullptr);
}

TEST_F(ReleaseRoad, Tap311FileOf20000EventsLoadsThroughTheDialog) {
  const std::string name = "CDDEUD1FRAF100001";
  const fs::path generated = generate(QV_GEN_TAP311, 20000, name);
  if (std::string why = installDecoder(root, install, generated, name, kTap311Tool); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", "3.11"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  showLoadedFile(0);
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.11");
  EXPECT_NE(treeNodeNamed(*main, "batchControlInfo"), nullptr);
  expectCallEventsInTheGrid("20000");
  // The error boxes show the counts the tool wrote in its decode list.
  const std::string list = readFile(workspace() / "decode_1.xml");
  auto count = [&](const std::string& attribute) {
    const size_t at = list.find(" " + attribute + "=\"");
    return at == std::string::npos
               ? std::string("none")
               : list.substr(at + attribute.size() + 3,
                             list.find('"', at + attribute.size() + 3) - at - attribute.size() - 3);
  };
  // The fatal count also holds the audit block's own errors (the file's stated
  // totals against their recalculation), which the error count packet has and
  // the decode list's count leaves out.
  const std::string errCount = readFile(workspace() / (name + "_ERRCOUNT.xml"));
  const size_t fatalAt = errCount.find(" Fatal=\"");
  ASSERT_NE(fatalAt, std::string::npos) << errCount;
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdFatal")->text().toStdString(),
            errCount.substr(fatalAt + 8, errCount.find('"', fatalAt + 8) - fatalAt - 8));
  EXPECT_GE(std::stol(control<QLineEdit>(*main, "LbEdFatal")->text().toStdString()),
            std::stol(count("feCount")));
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdSever")->text().toStdString(), count("seCount"));
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdWarning")->text().toStdString(), count("waCount"));
}

// A generated 3.09 file of 2,000 events and the public 3.09 notification,
// loaded with the dialog set to TAP 3.9: the file's tree, with the release's
// names, and its events in the grid.
TEST_F(ReleaseRoad, Tap309GeneratedFileAndTheNotificationLoadThroughTheDialog) {
  const std::string name = "CDDEUD1FRAF100001";
  const fs::path generated = generate(QV_GEN_TAP49, 2000, name);
  if (std::string why = installDecoder(root, install, generated, name, kTap49Tool); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", "3.9"), 1);
  int expected = 1;
  const fs::path samples = QV_SAMPLES_DIR;
  if (fs::exists(samples / "tap_notification.ber")) {
    // The samples folder holds files of other releases too: the version
    // filter lists the 3.09 notification only.
    ASSERT_EQ(loadThroughDialog(session, *main, samples, "*.ber", true, "TAP", "3.9"), 1);
    expected = 2;
    EXPECT_TRUE(fs::exists(workspace() / "tap_notification.ber.xml"));
  }
  ASSERT_EQ(session.values.LoadedFileCount, expected) << messageText();
  EXPECT_TRUE(fs::exists(workspace() / (name + ".xml")));

  // The generated file, shown: its release, its header's exchange rates
  // under their release name, its events in the grid.
  showLoadedFile(0);
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.9");
  EXPECT_NE(treeNodeNamed(*main, "currencyConversion"), nullptr);
  EXPECT_NE(treeNodeNamed(*main, "vasInfo"), nullptr);
  expectCallEventsInTheGrid("2000");
}

// A generated 3.04 file, loaded with the dialog set to TAP 3.4.
TEST_F(ReleaseRoad, Tap304GeneratedFileLoadsThroughTheDialog) {
  const std::string name = "CDDEUD1FRAF100002";
  const fs::path generated = generate(QV_GEN_TAP49, 40, name, {"4"});
  if (std::string why = installDecoder(root, install, generated, name, kTap49Tool); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", "3.4"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  showLoadedFile(0);
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.4");
  EXPECT_NE(treeNodeNamed(*main, "callEventDetails"), nullptr);
}

// A generated 3.02 file of 2,500 events, loaded with the dialog set to TAP
// 3.2: its tree with the release's header and its events in the grid, and
// the error counts the tool wrote.
TEST_F(ReleaseRoad, Tap302GeneratedFileLoadsThroughTheDialog) {
  const std::string name = "CDDEUD1FRAF100003";
  const fs::path generated = generate(QV_GEN_TAP123, 2500, name);
  if (std::string why = installDecoder(root, install, generated, name, kTap123Tool); !why.empty())
    GTEST_SKIP() << why;

  setWaitFactor(0.2);
  start(runWithQvcmd);
  ASSERT_EQ(loadThroughDialog(session, *main, generated, "CD*", false, "TAP", "3.2"), 1);
  ASSERT_EQ(session.values.LoadedFileCount, 1) << messageText();
  EXPECT_TRUE(fs::exists(workspace() / (name + ".xml")));
  showLoadedFile(0);
  EXPECT_EQ(control<QLineEdit>(*main, "EdVers")->text(), "3.2");
  EXPECT_NE(treeNodeNamed(*main, "currencyConversion"), nullptr);
  EXPECT_NE(treeNodeNamed(*main, "vasInfo"), nullptr);
  expectCallEventsInTheGrid("2500");
  // The generator's faults: three in every 500 events.
  EXPECT_EQ(control<QLineEdit>(*main, "LbEdSever")->text().toStdString(), "15");
}

// An edit of a 3.09 file saved as BER, through qv49r14.
TEST_F(ReleaseRoad, Tap309ValueChangedAndSavedAsBer) {
  editedFileSavesAsBer(QV_GEN_TAP49, kTap49Tool, "3.9", QV_ASN1CONV49, "9");
}

// An edit of a 3.02 file saved as BER, through qv123r14.
TEST_F(ReleaseRoad, Tap302ValueChangedAndSavedAsBer) {
  editedFileSavesAsBer(QV_GEN_TAP123, kTap123Tool, "3.2", QV_ASN1CONV123, "2");
}
