// The conversion wizard through its named controls, opened from the main
// window: the matrix against the converter's served pairs, the map and its
// names, the start of the converter runs and their follow-up from the files
// that appear, the stop question, the destination-name and folder dialogs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>

#include "catalogue/catalogue.hpp"
#include "converter/release_pairs.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertmatrix.hpp"
#include "workbench/wizards/exportfile.hpp"
#include "workbench/wizards/tests/convertwizard_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::vector<std::string> kNames{"CDAAAAABBBBB00001", "CDAAAAABBBBB00002",
                                      "TDAAAAABBBBB00003"};
const QStringList kTapReleases{"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2"};

// The target releases the converter's table serves for a source release;
// the table names the target type as the command line's TOTD does.
QStringList servedTargets(const QString& fromRelease, std::string toType) {
  if (toType == "NRTRDE") toType = "NRT";
  QStringList served;
  const std::string from = qv::catalogue::versionCode(fromRelease.toStdString());
  for (const char* to :
       {"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2", "2.1", "1.4"}) {
    const std::string code = qv::catalogue::versionCode(to);
    if (!from.empty() && !code.empty() && qv::conv::findServedPair(toType, from, code))
      served << to;
  }
  return served;
}

struct ConvertWizardTest : ConvertWizardRoad {};

TEST_F(ConvertWizardTest, TheMatrixOffersWhatTheConverterServes) {
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    w.BtnNext->click();
    EXPECT_EQ(items(w.CbFromFileType), QStringList({"TAP", "NRTRDE"}));
    EXPECT_EQ(items(w.CbFromVersion), QStringList(kTapReleases) << "2.1");
    EXPECT_EQ(items(w.cbToFileType), QStringList({"TAP", "NRTRDE", "RAP"}));
    for (const QString& from : kTapReleases) {
      for (const char* toType : {"TAP", "NRTRDE", "RAP"}) {
        choose(w.CbFromVersion, from);
        choose(w.cbToFileType, toType);
        const QStringList offered = items(w.cbToVersion);
        EXPECT_EQ(offered, servedTargets(from, toType)) << from.toStdString() << " -> " << toType;
        // Every offer is a pair the matrix names; an empty list says so plainly.
        const std::vector<std::string> matrix = convertmatrix::matrixTargets(
            FileKind::Tap, from.toStdString(), qv::catalogue::fileKindOf(toType),
            UUtils::ExportFormat::Ber);
        for (const QString& to : offered)
          EXPECT_NE(std::find(matrix.begin(), matrix.end(), to.toStdString()), matrix.end())
              << to.toStdString();
        if (offered.isEmpty()) {
          EXPECT_TRUE(w.LbConvertNotif->text().startsWith("No conversion of TAP " + from +
                                                          " files into " + toType))
              << w.LbConvertNotif->text().toStdString();
        }
      }
    }
    // Today's converter: 3.11 and 3.12 into each other and into every older
    // release, and each older release into them.
    choose(w.cbToFileType, "TAP");
    choose(w.CbFromVersion, "3.12");
    EXPECT_EQ(items(w.cbToVersion),
              QStringList({"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1"}));
    for (const char* older : {"3.10", "3.9", "3.4", "3.3", "3.2", "3.1"}) {
      choose(w.CbFromVersion, older);
      EXPECT_EQ(items(w.cbToVersion), QStringList({"3.12", "3.11"})) << older;
    }
    choose(w.cbToVersion, "3.11");
    choose(w.CbFromVersion, "3.11");
    EXPECT_EQ(w.cbToVersion->currentText(), "3.11");  // a release still offered stays chosen
    // A remembered release that the new list lacks falls back to the first item.
    w.updateToVersion("TAP", "2.2");
    EXPECT_EQ(w.cbToVersion->currentText(), "3.12");
    // XML or TEXT keeps the source release only.
    w.CBToFormat->setEditText("XML");
    EXPECT_EQ(items(w.cbToVersion), QStringList({"3.11"}));
    w.CBToFormat->setEditText("BER");
    // NRTRDE 2.1 into NRTRDE 2.1 is in the matrix but not served yet.
    choose(w.CbFromFileType, "NRTRDE");
    EXPECT_EQ(w.CbFromVersion->currentText(), "2.1");
    EXPECT_EQ(w.cbToFileType->currentText(), "NRTRDE");
    EXPECT_EQ(items(w.cbToVersion), servedTargets("2.1", "NRTRDE"));
  });
  // The matrix of the table alone, as the wizard's table holds it.
  EXPECT_EQ(
      convertmatrix::matrixTargets(FileKind::Tap, "3.10", FileKind::Tap, UUtils::ExportFormat::Ber),
      (std::vector<std::string>{"3.12", "3.11", "3.10", "2.2"}));
  EXPECT_EQ(
      convertmatrix::matrixTargets(FileKind::Tap, "3.4", FileKind::Rap, UUtils::ExportFormat::Ber),
      (std::vector<std::string>{"1.4"}));
  EXPECT_EQ(convertmatrix::matrixTargets(FileKind::Nrtrde, "2.1", FileKind::Nrtrde,
                                         UUtils::ExportFormat::Ber),
            (std::vector<std::string>{"2.1"}));
}

// The whole matrix as the wizard's table holds it, in its order: every source
// release into each target type, before the converter is asked.
TEST(ConvertMatrix, TargetsOfEverySource) {
  using Names = std::vector<std::string>;
  const Names allTap{"3.12", "3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1", "2.2"};
  const struct {
    const char* fromType;
    const char* from;
    const char* toType;
    const char* format;
    Names targets;
  } cases[] = {
      {"TAP", "3.12", "TAP", "BER", allTap},
      {"TAP", "3.11", "TAP", "BER", allTap},
      {"TAP", "3.10", "TAP", "BER", {"3.12", "3.11", "3.10", "2.2"}},
      {"TAP", "3.9", "TAP", "BER", {"3.12", "3.11", "3.9", "3.4", "2.2"}},
      {"TAP", "3.4", "TAP", "BER", {"3.12", "3.11", "3.9", "3.4", "2.2"}},
      {"TAP", "3.3", "TAP", "BER", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "3.2", "TAP", "BER", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "3.1", "TAP", "BER", {"3.12", "3.11", "3.3", "3.2", "3.1", "2.2"}},
      {"TAP", "2.2", "TAP", "BER", {"3.12", "3.11", "2.2"}},
      {"TAP", "3.12", "NRTRDE", "BER", {"2.1"}},
      {"TAP", "2.2", "NRTRDE", "BER", {"2.1"}},
      {"TAP", "3.1", "RAP", "BER", {"1.4"}},
      {"TAP", "2.2", "RAP", "BER", {"1.4"}},
      {"TAP", "3.5", "TAP", "BER", {}},
      {"TAP", "3.5", "RAP", "BER", {}},
      {"TAP", "3.10", "OTHER", "BER", {}},
      {"TAP", "3.10", "TAP", "XML", {"3.10"}},
      {"TAP", "3.9", "TAP", "TEXT", {"3.9"}},
      {"TAP", "3.9", "RAP", "TEXT", {}},
      {"TAP", "3.9", "TAP", "EXCEL", {}},
      {"NRTRDE", "2.1", "NRTRDE", "BER", {"2.1"}},
      {"NRTRDE", "2.1", "NRTRDE", "XML", {"2.1"}},
      {"NRTRDE", "2.1", "TAP", "BER", {}},
      {"NRTRDE", "2.0", "NRTRDE", "BER", {}},
      {"RAP", "1.4", "TAP", "BER", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(convertmatrix::matrixTargets(qv::catalogue::fileKindOf(c.fromType), c.from,
                                           qv::catalogue::fileKindOf(c.toType),
                                           UUtils::exportFormatOf(c.format)),
              c.targets)
        << c.fromType << " " << c.from << " -> " << c.toType << " " << c.format;
}

// Pages 1 to 5 with the converter runs recorded, their outputs written by
// the test: the rows turn "Pending" and "Converted" as the files appear.
TEST_F(ConvertWizardTest, StartAndFollowUpFromTheFilesThatAppear) {
  makeFiles(kNames);
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    ASSERT_EQ(w.DBGrid6->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(cell(w.DBGrid6, r, "File ID"), QString::number(r + 1));
      EXPECT_EQ(cell(w.DBGrid6, r, "Input Filename"), QString::fromStdString(kNames[r]));
      EXPECT_EQ(cell(w.DBGrid6, r, "Output Filename"), QString::fromStdString(kNames[r]));
      EXPECT_EQ(cell(w.DBGrid6, r, "Output Version"), "3.11");
      EXPECT_EQ(cell(w.DBGrid6, r, "Comment"), "");
    }
    EXPECT_EQ(w.EdSourceFiles->text().toStdString(), in.string());
    EXPECT_FALSE(w.CbFromVersion->isEnabled());
    chooseOutputFolder(w);
    EXPECT_EQ(w.EdOutput->text().toStdString(), out.string());
    EXPECT_EQ(w.LbConvertNotif->text(), "Loading in progress...");
    w.BtnConvertAll2->click();
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    ASSERT_EQ(batches.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const std::string batch = readFile(batches[i]);
      EXPECT_NE(batch.find("./qvconvert FROMFILE=\"" + kNames[i] + "\" TOFILE=\"" + kNames[i] +
                           "\" FILEID=\"" + std::to_string(i + 1) +
                           "\" FROMTD=\"TAP\" TOTD=\"TAP\" FROMVERSION=\"312\" "
                           "TOVERSION=\"311\" SPATH=\"" +
                           in.string() + "\" DPATH=\"" + out.string() + "\""),
                std::string::npos)
          << batch;
      // The recalculation the preferences ask for by default, then the converter's own switch.
      EXPECT_NE(batch.find(" -C -R -NO_CED_DATASET"), std::string::npos) << batch;
    }
    EXPECT_TRUE(fs::is_directory(out));  // made by the start
    EXPECT_TRUE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    EXPECT_EQ(control<QTimer>(*main, "tmrConvertProgress")->interval(), 5000);
    EXPECT_FALSE(w.GBoxSequence->isEnabled());
    EXPECT_EQ(w.PageControlRun->currentIndex(), 1);  // "Conversion Result"

    // The second file decoding, the first converted.
    writeFile(workspace() / (kNames[1] + "_ced_split_1.xml"), "<callEventDetails/>");
    writeFile(out / kNames[0], "ber");
    main->tmrConvertProgressTimer();
    EXPECT_EQ(w.EdConvertedCount->text(), "1");
    EXPECT_EQ(w.EdPendingCount->text(), "1");
    EXPECT_EQ(w.EdFailedCount->text(), "1");
    EXPECT_EQ(w.LbConvertNotif->text(), "In Progress...1/3 converted");
    auto* results = w.findChild<QTableWidget*>("DBGridResultRun");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rowCount(), 2);  // "ALL" hides rows without a status
    EXPECT_EQ(cell(results, 0, "Status"), "Converted");
    EXPECT_EQ(cell(results, 1, "Status"), "Pending");
    choose(w.CBoxConvertStatus, "Pending");
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(cell(results, 0, "SrcFilename"), QString::fromStdString(kNames[1]));
    choose(w.CBoxConvertStatus, "ALL");

    // Entering page 5 again while it is followed: the stop question, No keeps following.
    w.showPage(5);
    answer = QMessageBox::No;
    w.BtnConvertAll2->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Previous file conversion process is still in progress !\nDo you want to stop it ?")
        << "two lines, no backslash in the text";
    EXPECT_TRUE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    EXPECT_FALSE(w.BtnConvertAll2->isEnabled());
    EXPECT_EQ(batches.size(), 3u);

    for (const std::string& name : kNames) writeFile(out / name, "ber");
    main->tmrConvertProgressTimer();
    EXPECT_FALSE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6");
    EXPECT_EQ(w.EdTotalCount->text(), "3");
    EXPECT_EQ(w.EdConvertedCount->text(), "3");
    EXPECT_TRUE(w.LbConvertNotif->text().startsWith("Done: 3/3 converted in "))
        << w.LbConvertNotif->text().toStdString();
    EXPECT_TRUE(w.LbConvertNotif->text().endsWith(" sec."));
    EXPECT_EQ(w.LbEdOutputFileLocation->text().toStdString(), out.string());
    EXPECT_TRUE(main->messages().contains(w.LbConvertNotif->text()));
    EXPECT_TRUE(w.GBoxSequence->isEnabled());
  });
}

// The converter's word on each file, from its reports in the workspace: a
// file it refused shows as failed with its reason, never as converted, and
// the run ends without waiting for it; the call events it left out of a
// converted file show beside that file. The message list holds the same.
TEST_F(ConvertWizardTest, TheConvertersReportsShowInTheResult) {
  makeFiles(kNames);
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    ASSERT_EQ(w.DBGrid6->rowCount(), 3);
    chooseOutputFolder(w);
    // An earlier run's report is not this run's word.
    writeFile(workspace() / (kNames[0] + "_conversion.txt"), "failed\nan earlier run\n");
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_FALSE(fs::exists(workspace() / (kNames[0] + "_conversion.txt")));

    const std::string refusal = kNames[1] + " not converted into " + kNames[1] +
                                ": the encode step failed: element DataInterChange/transferBatch: "
                                "value is out of the type's size";
    const std::string leftOut =
        "2 call events of kind gprsCall have no counterpart in release TAP 3.11 and were left out";
    writeFile(out / kNames[0], "ber");
    writeFile(workspace() / (kNames[0] + "_conversion.txt"), "converted\n" + leftOut + "\n");
    writeFile(workspace() / (kNames[1] + "_ced_split_1.xml"), "<callEventDetails/>");  // decoded
    // A failed run says what it left out on the way, then why it wrote nothing.
    const std::string leftOnTheWay =
        "1 call event of kind contentTransaction has no counterpart in release TAP 3.11 and was "
        "left out";
    writeFile(workspace() / (kNames[1] + "_conversion.txt"),
              "failed\n" + leftOnTheWay + "\n" + refusal + "\n");
    writeFile(out / kNames[2], "ber");
    main->tmrConvertProgressTimer();

    EXPECT_FALSE(control<QTimer>(*main, "tmrConvertProgress")->isActive())
        << "no file is left to wait for";
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6");
    EXPECT_EQ(w.EdConvertedCount->text(), "2");
    EXPECT_EQ(w.EdPendingCount->text(), "0");
    EXPECT_EQ(w.EdFailedCount->text(), "1");
    EXPECT_TRUE(w.LbConvertNotif->text().startsWith("Done: 2/3 converted in "))
        << w.LbConvertNotif->text().toStdString();
    auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
    ASSERT_NE(results, nullptr);
    choose(w.CBoxConvertStatusFinish, "ALL");
    ASSERT_EQ(results->rowCount(), 3);
    struct {
      const char* status;
      std::string report;
    } rows[] = {{"Converted", leftOut},
                {"Failed", refusal + "\n" + leftOnTheWay},  // the reason first
                {"Converted", ""}};
    const int report = [&] {
      for (int c = 0; c < results->columnCount(); ++c)
        if (results->horizontalHeaderItem(c)->text() == "Report") return c;
      return -1;
    }();
    ASSERT_GE(report, 0);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(cell(results, r, "Status"), rows[r].status) << r;
      EXPECT_EQ(cell(results, r, "Report").toStdString(), rows[r].report) << r;
      // The whole text on hover.
      EXPECT_EQ(results->item(r, report)->toolTip().toStdString(), rows[r].report) << r;
    }
    EXPECT_GT(results->rowHeight(1), results->rowHeight(0)) << "both lines of its report show";
    choose(w.CBoxConvertStatusFinish, "Failed");
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(cell(results, 0, "SrcFilename"), QString::fromStdString(kNames[1]));
    EXPECT_TRUE(main->messages().contains(
        QString::fromStdString(kNames[1] + " Failed: " + refusal + "; " + leftOnTheWay)))
        << main->messages().join("|").toStdString();
    EXPECT_TRUE(
        main->messages().contains(QString::fromStdString(kNames[0] + " Converted: " + leftOut)))
        << main->messages().join("|").toStdString();
  });
}

// The converter's report is its word: a file it refused stays failed though a
// file of its destination name stands in the output folder (written there by
// another program meanwhile), as the converter never wrote it.
TEST_F(ConvertWizardTest, ARefusedFileIsNotConvertedByAFileOfItsName) {
  makeFiles(kNames);
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    chooseOutputFolder(w);
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    writeFile(out / kNames[0], "not the converter's");
    writeFile(workspace() / (kNames[0] + "_conversion.txt"),
              "failed\n" + kNames[0] + " not converted: the encode step failed\n");
    writeFile(out / kNames[1], "ber");
    writeFile(workspace() / (kNames[1] + "_conversion.txt"), "converted\n");
    writeFile(out / kNames[2], "ber");
    main->tmrConvertProgressTimer();

    EXPECT_EQ(w.EdConvertedCount->text(), "2");
    EXPECT_EQ(w.EdFailedCount->text(), "1");
    auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
    ASSERT_NE(results, nullptr);
    choose(w.CBoxConvertStatusFinish, "Failed");
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(cell(results, 0, "SrcFilename"), QString::fromStdString(kNames[0]));
  });
}

// Every file a start takes is run or says why not. A file whose destination
// stood in the output folder shown when the files were chosen is run when
// another folder is chosen in step 4; a run whose batch ends without a
// result is failed with that said (not pending for good on what an earlier
// run left in the workspace); a new start into the folder that holds a
// file's destination leaves that file out and says so.
TEST_F(ConvertWizardTest, EveryFileStartedIsRunOrSaysWhyNot) {
  makeFiles({kNames[0], kNames[1]});
  const fs::path earlier = root / "earlier";
  writeFile(earlier / kNames[0], "an earlier result");
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    w.LbEdDestFiles->setText(QString::fromStdString(earlier.string()));
    chooseSourceAndFiles(w, "3.11");
    ASSERT_EQ(w.DBGrid6->rowCount(), 2);
    chooseOutputFolder(w);
    // An earlier run left the second file's decoding in the workspace.
    writeFile(workspace() / (kNames[1] + "_ced_split_1.xml"), "<callEventDetails/>");
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    ASSERT_EQ(batches.size(), 2u) << "both files run";

    // The first converted; the second's batch ends (it removes itself) with no result.
    writeFile(out / kNames[0], "ber");
    fs::remove(batches[1]);
    main->tmrConvertProgressTimer();
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6");
    EXPECT_EQ(w.EdConvertedCount->text(), "1");
    EXPECT_EQ(w.EdPendingCount->text(), "0");
    EXPECT_EQ(w.EdFailedCount->text(), "1");
    auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
    ASSERT_NE(results, nullptr);
    choose(w.CBoxConvertStatusFinish, "ALL");
    ASSERT_EQ(results->rowCount(), 2);
    EXPECT_EQ(cell(results, 1, "Status"), "Failed");
    EXPECT_EQ(cell(results, 1, "Report").toStdString(),
              "The converter ended without writing " + kNames[1] + " and said nothing of it.");

    // Again, into the folder that holds the first file's earlier result.
    fs::remove(batches[0]);
    w.showPage(4);
    w.LbEdDestFiles->setText(QString::fromStdString(earlier.string()));
    w.showPage(5);
    w.BtnConvertAll2->click();
    ASSERT_EQ(batches.size(), 3u) << "the second file only";
    EXPECT_NE(readFile(batches[2]).find("FROMFILE=\"" + kNames[1] + "\""), std::string::npos);
    main->tmrConvertProgressTimer();
    choose(w.CBoxConvertStatus, "ALL");
    auto* run = w.findChild<QTableWidget*>("DBGridResultRun");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->rowCount(), 2);
    EXPECT_EQ(cell(run, 0, "Status"), "Converted");
    EXPECT_EQ(cell(run, 1, "Status"), "Pending") << "its batch is going";
    EXPECT_EQ(cell(run, 0, "Report").toStdString(),
              kNames[0] + " is already in " + earlier.string() + ": not converted again.");
    EXPECT_EQ(readFile(earlier / kNames[0]), "an earlier result");
  });
}

TEST_F(ConvertWizardTest, StopQuestionYesStopsTheFollowUp) {
  makeFiles({kNames[0]});
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    chooseOutputFolder(w);
    w.BtnConvertAll2->click();
    ASSERT_TRUE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    answer = QMessageBox::Yes;
    w.showPage(5);
    w.BtnConvertAll2->click();
    EXPECT_FALSE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    EXPECT_TRUE(w.BtnConvertAll2->isEnabled());
    EXPECT_EQ(batches.size(), 1u);
  });
  // Nothing to convert, or no folder: the start says why and starts nothing.
  withWizard([&](TFConvertWizard& w) {
    w.showPage(5);
    boxes.clear();
    const QString source = w.EdSourceFiles->text();
    w.EdSourceFiles->clear();
    w.BtnConvertAll2->click();
    w.EdSourceFiles->setText(source);
    w.showPage(5);
    w.BtnConvertAll2->click();
    EXPECT_EQ(boxes, (std::vector<QString>{"Warning: File Source Path is empty !",
                                           "Please select the files to convert!"}));
    EXPECT_EQ(batches.size(), 1u);
  });
}

// Destination names by the rule and the target type, the mapping file, and
// the name dialog: a bad name is refused, a good one reaches the run grid.
TEST_F(ConvertWizardTest, DestinationNamesAndTheirEditing) {
  makeFiles(kNames);
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    choose(w.cbToFileType, "RAP");
    EXPECT_EQ(cell(w.DBGrid6, 0, "Output Filename"), "RCBBBBBAAAAA00001");
    EXPECT_EQ(cell(w.DBGrid6, 2, "Output Filename"), "RTBBBBBAAAAA00003");
    choose(w.cbToFileType, "NRTRDE");
    EXPECT_EQ(cell(w.DBGrid6, 0, "Output Filename"), "NRAAAAABBBBB0000001");
    EXPECT_EQ(cell(w.DBGrid6, 0, "Comment"), "");
    choose(w.cbToFileType, "TAP");

    // A mapping file that names the first file only.
    const fs::path mapping = root / "map.txt";
    writeFile(mapping, "CDAAAAABBBBB00001  ,  CDAAAAABBBBB00042\n");
    w.EdMappingFilename->setText(QString::fromStdString(mapping.string()));
    w.RBUseMapFile->click();
    EXPECT_TRUE(w.EdMappingFilename->isEnabled());
    EXPECT_EQ(cell(w.DBGrid6, 0, "Output Filename"), "CDAAAAABBBBB00042");
    EXPECT_EQ(cell(w.DBGrid6, 1, "Output Filename"), "");
    EXPECT_EQ(cell(w.DBGrid6, 1, "Comment"), "Warning: Invalid TAP file name!");
    EXPECT_EQ(w.DBGrid6->item(1, 0)->background().color(), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(w.DBGrid6->item(0, 0)->background().style(), Qt::NoBrush);

    // The second row's name edited: 16 characters are refused, 17 taken.
    emit w.DBGrid6->cellClicked(1, 0);
    TFConvertModif* modif = convertModifDialog();
    ASSERT_NE(modif, nullptr);
    boxes.clear();
    whileShown(
        modif, [&] { w.btnEditFilename->click(); },
        [&] {
          EXPECT_EQ(modif->EdSourceFillename->text().toStdString(), kNames[1]);
          modif->EdDestFillename->setText("CDAAAAABBBBB0009");
          modif->BtnSave->click();
          EXPECT_TRUE(modif->isVisible());
          ASSERT_EQ(boxes.size(), 1u);
          EXPECT_EQ(boxes[0], "Warning: Invalid TAP file name!");
          modif->EdDestFillename->setText("CDAAAAABBBBB/../x");
          modif->BtnSave->click();
          EXPECT_TRUE(modif->isVisible());
          modif->EdDestFillename->setText("CDAAAAABBBBB00099");
          modif->BtnSave->click();
          EXPECT_FALSE(modif->isVisible());
        });
    EXPECT_EQ(cell(w.DBGrid6, 1, "Output Filename"), "CDAAAAABBBBB00099");
    EXPECT_EQ(cell(w.DBGrid6, 1, "Comment"), "");
    EXPECT_EQ(w.DBGrid6->item(1, 0)->background().style(), Qt::NoBrush);
    // The launcher reads the run's list: it has the edited name too.
    const std::vector<RunFile>& run = session.fileLists.decodeRun;
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[1].toFile, "CDAAAAABBBBB00099");

    // "Save Mapping" writes the map as the MAPFILE rule reads it.
    boxes.clear();
    w.EdMappingFilename->setText(QString::fromStdString((root / "saved.txt").string()));
    w.BtnSaveMapping->click();
    EXPECT_EQ(boxes, std::vector<QString>{"Export Completed !"});
    EXPECT_EQ(readFile(root / "saved.txt"),
              "CDAAAAABBBBB00001,CDAAAAABBBBB00042\nCDAAAAABBBBB00002,CDAAAAABBBBB00099\n"
              "TDAAAAABBBBB00003,\n");
    boxes.clear();
    w.EdMappingFilename->setText(QString::fromStdString((root / "map.txt" / "saved.txt").string()));
    w.BtnSaveMapping->click();
    EXPECT_EQ(boxes, std::vector<QString>{"Export Failed !"});
  });
}

// The folder dialog hands a folder to the wizard on OK only.
TEST_F(ConvertWizardTest, FolderDialogDeliversOnOkOnly) {
  fs::create_directories(root / "pick" / "chosen");
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    w.showPage(4);
    w.LbEdDestFiles->setText(QString::fromStdString((root / "pick").string()));
    TFSelectDirectory* folders = selectDirectoryDialog();
    ASSERT_NE(folders, nullptr);
    auto pickChosen = [&] {
      auto found = folders->DirList->findItems("chosen", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      folders->DirList->setCurrentItem(found[0]);
      folders->DirListDblClick();
      EXPECT_EQ(folders->EdDirectory->text().toStdString(), (root / "pick" / "chosen").string());
    };
    whileShown(
        folders, [&] { w.BtnBrowseDestLoc->click(); },
        [&] {
          pickChosen();
          folders->BtnCancel->click();
        });
    EXPECT_EQ(w.LbEdDestFiles->text().toStdString(), (root / "pick").string());
    whileShown(
        folders, [&] { w.BtnBrowseDestLoc->click(); },
        [&] {
          pickChosen();
          folders->BtnOK->click();
        });
    EXPECT_EQ(w.LbEdDestFiles->text().toStdString(), (root / "pick" / "chosen").string());
    EXPECT_EQ(w.EdOutput->text(), w.LbEdDestFiles->text());
    EXPECT_EQ(w.destinationFolder(), (root / "pick" / "chosen").string());
  });
  EXPECT_EQ(session.values.params.lastExportDir, (root / "pick" / "chosen").string());
}

// The folder dialog's tag picks the form the folder goes to; the other
// forms keep theirs, and a form gone for good takes its route with it.
TEST_F(ConvertWizardTest, FolderDialogTagsPickTheirForm) {
  startWindow();
  TFSelectDirectory* folders = selectDirectoryDialog();
  TFConvertWizard* wizard = convertWizard();
  TFExportFile* exporter = exportFileDialog();
  TFSaveConvertResult* report = saveConvertResultDialog();
  ASSERT_TRUE(folders && wizard && exporter && report);
  const std::vector<std::pair<int, QLineEdit*>> targets{
      {0, wizard->LbEdDestFiles}, {2, exporter->JvEdExportTo}, {3, report->LbEdSaveToPath}};
  for (const auto& [tag, target] : targets) {
    SCOPED_TRACE(tag);
    for (const auto& [other, edit] : targets) edit->setText("before");
    const QString folder = QString::fromStdString((root / ("tag" + std::to_string(tag))).string());
    folders->setProperty("tag", tag);
    folders->EdDirectory->setText(folder);
    folders->BtnOKClick(true);
    for (const auto& [other, edit] : targets)
      EXPECT_EQ(edit->text().toStdString(),
                (other == tag ? folder : QString("before")).toStdString())
          << other;
  }
  constexpr int kPassingTag = 7;
  auto passing = std::make_unique<QLineEdit>();
  TFSelectDirectory::setRoute(kPassingTag, passing.get());
  passing.reset();
  for (const auto& [other, edit] : targets) edit->setText("before");
  folders->setProperty("tag", kPassingTag);
  folders->EdDirectory->setText("somewhere");
  folders->BtnOKClick(true);  // goes nowhere, and touches no freed edit
  for (const auto& [other, edit] : targets)
    EXPECT_EQ(edit->text().toStdString(), "before") << other;
  TFSelectDirectory::setRoute(kPassingTag, nullptr);
}

// Files loaded before the wizard opens fill its map: every used file slot,
// wherever it is in the name grid.
TEST_F(ConvertWizardTest, LoadedFilesInAnySlotFillTheMap) {
  startWindow();
  for (int slot : {1, 4})
    *fileSlot(session, slot + 1) = FileSlot{slot + 1, kNames[slot == 1 ? 0 : 1]};
  session.values.LoadedFileCount = 2;
  withWizard([&](TFConvertWizard& w) {
    w.showPage(3);
    ASSERT_EQ(w.DBGrid6->rowCount(), 2);
    EXPECT_EQ(cell(w.DBGrid6, 0, "Input Filename").toStdString(), kNames[0]);
    EXPECT_EQ(cell(w.DBGrid6, 1, "Input Filename").toStdString(), kNames[1]);
  });
  session.values.LoadedFileCount = 0;
}

// A conversion into RAP writes each file's batch control information
// before its converter run starts, with the RAP release the return file is
// encoded in: that of the source release's tool (1.5 beside 3.12).
TEST_F(ConvertWizardTest, RapTargetsGetTheirBatchControlFile) {
  startWindow();
  fs::create_directories(out);
  struct Case {
    const char* fromRelease;
    const char* fromVersion;
    const char* rapRelease;
  } cases[] = {{"3.11", "311", "4"}, {"3.12", "312", "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromRelease);
    batches.clear();
    ToolRunRequest run;
    run.files = {{"1", "CDAAAAABBBBB00001", "RCBBBBBAAAAA00001"}};
    run.fromFileType = FileKind::Tap;
    run.toFileType = FileKind::Rap;
    run.fromRelease = c.fromRelease;
    run.toRelease = "1.4";
    run.sourceFolder = in.string();
    run.destinationFolder = out.string();
    run.action = "convert";
    std::string reason;
    ASSERT_TRUE(startToolRun(session, run, reason));
    const std::string bci = readFile(workspace() / "RCBBBBBAAAAA00001_rapbci.xml");
    EXPECT_NE(bci.find("<sender cond=\"M\">BBBBB</sender>"), std::string::npos) << bci;
    EXPECT_NE(bci.find("<rapFileSequenceNumber cond=\"M\">00001</rapFileSequenceNumber>"),
              std::string::npos);
    EXPECT_NE(bci.find(std::string("<releaseVersionNumber>") + (c.fromRelease + 2) +
                       "</releaseVersionNumber>"),
              std::string::npos)
        << bci;
    EXPECT_NE(bci.find(std::string("<rapReleaseVersionNumber cond=\"M\">") + c.rapRelease +
                       "</rapReleaseVersionNumber>"),
              std::string::npos)
        << bci;
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NE(readFile(batches[0])
                  .find(std::string("TOTD=\"RAP\" FROMVERSION=\"") + c.fromVersion +
                        "\" TOVERSION=\"14\""),
              std::string::npos);
  }
}

// "Refresh Count" counts the map's files as they stand now: off until a run
// has started, then the statuses taken again from the output folder and the
// workspace, during the follow-up and after it was stopped.
TEST_F(ConvertWizardTest, RefreshCountTakesTheFilesAsTheyStandNow) {
  makeFiles(kNames);
  startWindow();
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.11");
    chooseOutputFolder(w);
    EXPECT_FALSE(w.BtnRetryConvert->isEnabled());
    EXPECT_EQ(w.findChild<QPushButton*>("BtnStopConvert"), nullptr);
    w.BtnConvertAll2->click();
    ASSERT_EQ(batches.size(), 3u);
    ASSERT_TRUE(w.BtnRetryConvert->isEnabled());

    writeFile(out / kNames[0], "ber");
    writeFile(workspace() / (kNames[1] + "_ced_split_1.xml"), "<callEventDetails/>");
    QTest::mouseClick(w.BtnRetryConvert, Qt::LeftButton);
    EXPECT_EQ(w.EdTotalCount->text(), "3");
    EXPECT_EQ(w.EdConvertedCount->text(), "1");
    EXPECT_EQ(w.EdPendingCount->text(), "1");
    EXPECT_EQ(w.EdFailedCount->text(), "1");
    EXPECT_EQ(w.LbConvertNotif->text(), "In Progress...1/3 converted");
    EXPECT_TRUE(control<QTimer>(*main, "tmrConvertProgress")->isActive());  // the follow-up goes on
    EXPECT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage5");

    // Back to page 4 and on to page 5 again, the follow-up stopped through
    // the start's question: the files that appear later are counted on a press.
    w.BtnBack->click();
    w.BtnNext->click();
    ASSERT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage5");
    EXPECT_TRUE(w.BtnRetryConvert->isEnabled());
    answer = QMessageBox::Yes;
    w.BtnConvertAll2->click();
    ASSERT_FALSE(control<QTimer>(*main, "tmrConvertProgress")->isActive());
    for (const std::string& name : kNames) writeFile(out / name, "ber");
    QTest::mouseClick(w.BtnRetryConvert, Qt::LeftButton);
    EXPECT_EQ(w.EdConvertedCount->text(), "3");
    EXPECT_EQ(w.EdPendingCount->text(), "0");
    EXPECT_EQ(w.EdFailedCount->text(), "0");
    EXPECT_EQ(w.LbConvertNotif->text(), "Count: 3/3 converted, 0 pending, 0 failed");
    auto* results = w.findChild<QTableWidget*>("DBGridResultRun");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(results, r, "Status"), "Converted") << r;
  });
}

}  // namespace
