// The conversion road with the real tools: three generated TAP 3.12 files
// converted into 3.11 from the wizard, the main window's batch files run by
// qvcmd, qvconvert decoding with qv12r15 and encoding with qv11r14; the
// follow-up sees every file converted, the report is written, and each
// result decodes with qv11r14. A return file for a 3.12 file. And the public
// 3.10 sample converted into 3.12 from the wizard (qv10r14 decoding, qv12r15
// encoding), then loaded. A 3.12 file into every older release the
// converter serves, and a file of each back into 3.12, from the wizard.
#include <QRadioButton>
#include <cstdlib>

#include "catalogue/catalogue.hpp"
#include "platform/process.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/tests/convertwizard_fixture.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

const std::vector<std::string> kNames{"CDAAAAABBBBB00001", "CDAAAAABBBBB00002",
                                      "CDAAAAABBBBB00003"};

struct ConvertRoad : ConvertWizardRoad {
  // The converter and the codec tools of both releases with their tables.
  void installTools() {
    for (const char* f : {"qvconvert", "qv12r15", "qv11r14", "qv10r14", "qv49r14", "qv123r14",
                          "meta12.xml", "metaval12.xml", "meta11.xml", "metaval11.xml",
                          "meta10.xml", "metaval10.xml", "meta49.xml", "metaval49.xml"})
      if (fs::exists(buildBin() / f))
        fs::copy_file(buildBin() / f, install / "bin" / f, fs::copy_options::overwrite_existing);
  }

  // The public 3.10 sample in `in` (read where it is), the tools installed
  // and the sample decoded by qv10r14, the window started; the reason when
  // that cannot be.
  std::string withThe310Sample(const std::string& sample) {
    const fs::path samples = QV_SAMPLES_DIR;
    if (!fs::exists(samples / sample)) return "no public 3.10 sample in " + samples.string();
    fs::create_symlink(samples / sample, in / sample);
    installTools();
    if (std::string why = installDecoder(root, install, in, sample, kTap310Tool); !why.empty())
      return why;
    setWaitFactor(0.2);
    startWindow(runWithQvcmd);
    return "";
  }

  // The decode list's word on a file of `folder` that the release's tool
  // decoded on its own (3.11 and qv11r14 unless said).
  std::string decodedBy311(const std::string& name) { return decodedBy(kTap311Tool, out, name); }
  std::string decodedBy(const ToolFiles& tool, const fs::path& folder, const std::string& name) {
    const fs::path data = root / "decode311";
    const fs::path ws = data / "tmp" / "20001";
    fs::remove_all(data);
    fs::create_directories(ws);
    for (const char* metaval : {tool.metaval, "metaval12.xml"})
      if (fs::exists(buildBin() / metaval) && !fs::exists(ws / metaval))
        fs::copy_file(buildBin() / metaval, ws / metaval);
    qv::spawnWait({(buildBin() / tool.tool).string(), "FROMFILE=" + name, "TOFILE=" + name,
                   "FILEID=1", "FROMTD=TAP", "TOTD=TAP", std::string("FROMVERSION=") + tool.version,
                   std::string("TOVERSION=") + tool.version, "SPATH=" + folder.string(),
                   "DPATH=" + ws.string(), "DATAPATH=" + data.string(), "INSTANCE=20001", "-D"},
                  (data / "console.txt").string(), buildBin().string());
    const std::string list = readFile(ws / "decode_1.xml");
    const auto at = list.find("result=\"");
    return at == std::string::npos ? "no decode list: " + readFile(data / "console.txt")
                                   : list.substr(at + 8, list.find('"', at + 8) - at - 8);
  }

  // Why the build's tool of a TAP release cannot take a file of its release
  // there and back ("" when it can): it says so when it has no encoder or
  // no decoder yet.
  std::string notReady(const qv::catalogue::ReleaseFacts& release) {
    const fs::path probe = root / "probe";
    for (const char* action : {"-E", "-D"}) {
      fs::remove_all(probe);
      fs::create_directories(probe / "tmp" / "10002");
      qv::spawnWait({(buildBin() / release.tool).string(), "FROMFILE=x", "TOFILE=x", "FILEID=1",
                     "FROMTD=TAP", "TOTD=TAP", std::string("FROMVERSION=") + release.code,
                     std::string("TOVERSION=") + release.code, "SPATH=" + probe.string(),
                     "DPATH=" + (probe / "tmp" / "10002").string(), "DATAPATH=" + probe.string(),
                     "INSTANCE=10002", action},
                    (root / "probe.txt").string(), buildBin().string());
      const std::string said = readFile(root / "probe.txt");
      if (said.find("not available") != std::string::npos)
        return said.substr(said.rfind(release.tool));
    }
    return {};
  }

  // One conversion of the files of `in` from the wizard, every one converted.
  void convertFromTheWizard(const QString& fromRelease, const QString& toRelease,
                            const QString& mask = "CD*") {
    withWizard([&](TFConvertWizard& w) {
      chooseSourceAndFiles(w, toRelease, "TAP", fromRelease, mask);
      ASSERT_EQ(w.DBGrid6->rowCount(), 1);
      chooseOutputFolder(w);
      w.BtnConvertAll2->click();
      ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
      processEventsUntil([&] { return w.JvConvertWizard->currentIndex() == 6; }, 180000);
      ASSERT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6")
          << w.LbConvertNotif->text().toStdString() << " "
          << main->messages().join("|").toStdString();
      auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
      ASSERT_NE(results, nullptr);
      ASSERT_EQ(results->rowCount(), 1);
      EXPECT_EQ(cell(results, 0, "Status"), "Converted")
          << fromRelease.toStdString() << " to " << toRelease.toStdString() << ": "
          << w.LbConvertNotif->text().toStdString() << " "
          << main->messages().join("|").toStdString();
    });
  }
};

TEST_F(ConvertRoad, ThreeFilesInto311FromTheWizard) {
  makeFiles(kNames);
  installTools();
  if (std::string why = installDecoder(root, install, in, kNames[0]); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  startWindow(runWithQvcmd);
  onPage = [this](TFConvertWizard& w, const char* page) {
    picture(w, (std::string("convert_") + page).c_str());
  };
  withWizard([&](TFConvertWizard& w) {
    picture(w, "convert_welcome");
    chooseSourceAndFiles(w, "3.11");
    ASSERT_EQ(w.DBGrid6->rowCount(), 3);
    picture(w, "convert_sequence");
    chooseOutputFolder(w);
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    ASSERT_EQ(batches.size(), 3u);
    picture(w, "convert_run");
    processEventsUntil([&] { return w.JvConvertWizard->currentIndex() == 6; }, 180000);
    ASSERT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6")
        << w.LbConvertNotif->text().toStdString() << " "
        << main->messages().join("|").toStdString();
    EXPECT_EQ(w.EdTotalCount->text(), "3");
    EXPECT_EQ(w.EdConvertedCount->text(), "3");
    EXPECT_EQ(w.EdFailedCount->text(), "0");
    EXPECT_TRUE(w.LbConvertNotif->text().startsWith("Done: 3/3 converted in "))
        << w.LbConvertNotif->text().toStdString();
    auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(results, r, "Status"), "Converted") << r;
    picture(w, "convert_summary");

    // The report of the map.
    TFSaveConvertResult* report = saveConvertResultDialog();
    ASSERT_NE(report, nullptr);
    whileShown(
        report, [&] { w.Button1->click(); },
        [&] {
          EXPECT_EQ(report->LbEdSaveToPath->text().toStdString(), out.string());
          EXPECT_FALSE(report->BtnSave->isEnabled());
          report->LbEdSaveToPath->setText(QString::fromStdString(root.string()));
          report->LbEdSaveFilename->setText("report");
          EXPECT_TRUE(report->BtnSave->isEnabled());
          report->RBSaveConverted->click();
          EXPECT_EQ(w.CBoxConvertStatus->currentText(), "Converted");
          picture(*report, "convert_report");
          report->BtnSave->click();
        });
    EXPECT_EQ(w.LbConvertNotif->text(), "Export Completed !");
  });
  const std::string text = readFile(root / "report.txt");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("File Conversion Report    Date: ", 0), 0u);
  const std::string golden = readFile(fs::path(QV_SOURCE_DIR) /
                                      "workbench/wizards/tests/golden/conversion_road_report.txt");
  // The first line holds the date and time of the report.
  ASSERT_NE(golden.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(text.find('\n')), golden.substr(golden.find('\n')));
  for (const std::string& name : kNames) EXPECT_EQ(decodedBy311(name), "decoded") << name;
}

// Three conversions from the wizard in one session, each under file ID 1:
// another file after the first, then the first file again into another
// release. Each converts its own file, decoded afresh from its source (not
// the list or the converted files an earlier run left in the workspace).
TEST_F(ConvertRoad, EachConversionOfASessionConvertsItsOwnFile) {
  makeFiles({kNames[0], kNames[1]});
  installTools();
  if (std::string why = installDecoder(root, install, in, kNames[0]); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  startWindow(runWithQvcmd);
  const fs::path first = in, second = root / "second";
  fs::create_directories(second);
  fs::rename(first / kNames[1], second / kNames[1]);
  struct Run {
    fs::path from;
    const char* release;
    const ToolFiles& tool;
    std::string name;
  } runs[] = {{first, "3.11", kTap311Tool, kNames[0]},
              {second, "3.11", kTap311Tool, kNames[1]},
              {first, "3.10", kTap310Tool, kNames[0]}};
  int n = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name + " into " + run.release);
    in = run.from;
    out = root / ("out" + std::to_string(++n));
    convertFromTheWizard("3.12", run.release);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(fs::exists(out / run.name));
    EXPECT_EQ(decodedBy(run.tool, out, run.name), "decoded");
  }
}

// A return file for a TAP 3.12 file from the wizard: qvconvert decodes the
// source with qv12r15 and builds and encodes the RAP file with the same tool.
TEST_F(ConvertRoad, ReturnFileForA312FileFromTheWizard) {
  makeFiles({kNames[0]});
  installTools();
  if (std::string why = installDecoder(root, install, in, kNames[0]); !why.empty())
    GTEST_SKIP() << why;
  setWaitFactor(0.2);
  startWindow(runWithQvcmd);
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "1.4", "RAP");
    ASSERT_EQ(w.DBGrid6->rowCount(), 1);
    chooseOutputFolder(w);
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    processEventsUntil([&] { return w.JvConvertWizard->currentIndex() == 6; }, 180000);
    ASSERT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6")
        << w.LbConvertNotif->text().toStdString() << " "
        << main->messages().join("|").toStdString();
    EXPECT_EQ(w.EdConvertedCount->text(), "1");
    auto* results = w.findChild<QTableWidget*>("DBGridResultFinish");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->rowCount(), 1);
    EXPECT_EQ(cell(results, 0, "Status"), "Converted");
  });
  std::vector<std::string> written;
  for (const auto& f : fs::directory_iterator(out)) written.push_back(f.path().filename().string());
  ASSERT_EQ(written.size(), 1u) << "the return file in the output folder";
  const std::string rap = written[0];
  EXPECT_EQ(rap, "RCBBBBBAAAAA00001");

  // Its header names the RAP release of the module it is encoded in (1.5,
  // the one beside TAP 3.12), so that the same tool reads it back.
  const fs::path xer = root / "rap.xer";
  ASSERT_EQ(qv::spawnWait({QV_ASN1CONV312, "-iber", "-oxer", "-p", "RapDataInterChange",
                           (out / rap).string()},
                          xer.string()),
            0)
      << readFile(xer);
  const std::string printed = readFile(xer);
  EXPECT_NE(printed.find("<rapSpecificationVersionNumber>1</rapSpecificationVersionNumber>"),
            std::string::npos);
  EXPECT_NE(printed.find("<rapReleaseVersionNumber>5</rapReleaseVersionNumber>"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("<releaseVersionNumber>12</releaseVersionNumber>"), std::string::npos)
      << printed;

  // Loaded back through the load dialog as RAP 1.5, in one press, without a
  // question (no file is open): decoded by qv12r15, its tree drawn.
  boxes.clear();
  ASSERT_EQ(
      loadThroughDialog(session, *main, out, QString::fromStdString(rap), false, "RAP", "1.5"), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_EQ(session.values.LoadedFileCount, 1) << main->messages().join("|").toStdString();
  EXPECT_TRUE(fs::exists(workspace() / (rap + ".xml")));
  EXPECT_NE(treeNodeNamed(*main, "rapBatchControlInfoRap"), nullptr)
      << main->messages().join("|").toStdString();
}

TEST_F(ConvertRoad, The310SampleInto312FromTheWizardAndLoaded) {
  const std::string sample = "tap_3_10_sample.ber";
  if (std::string why = withThe310Sample(sample); !why.empty()) GTEST_SKIP() << why;
  withWizard([&](TFConvertWizard& w) {
    chooseSourceAndFiles(w, "3.12", "TAP", "3.10", "*.ber");
    // The wizard offers what the converter serves: 3.10 into 3.11 and 3.12.
    EXPECT_EQ(items(w.cbToVersion), QStringList({"3.12", "3.11"}));
    ASSERT_EQ(w.DBGrid6->rowCount(), 1);
    EXPECT_EQ(cell(w.DBGrid6, 0, "Output Version"), "3.12");
    chooseOutputFolder(w);
    w.BtnConvertAll2->click();
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    processEventsUntil([&] { return w.JvConvertWizard->currentIndex() == 6; }, 180000);
    ASSERT_EQ(w.JvConvertWizard->currentWidget()->objectName(), "JvWizardInteriorPage6")
        << w.LbConvertNotif->text().toStdString() << " "
        << main->messages().join("|").toStdString();
    EXPECT_EQ(w.EdConvertedCount->text(), "1");
    EXPECT_EQ(w.EdFailedCount->text(), "0");
  });
  std::vector<fs::path> converted;
  for (const auto& f : fs::directory_iterator(out)) converted.push_back(f.path());
  ASSERT_EQ(converted.size(), 1u);
  const std::string name = converted[0].filename().string();

  // The converted file loads as TAP 3.12, with its call events, in one
  // press: the workspace the conversion chose its 3.10 files for holds no
  // open file, so none is said to be open.
  ASSERT_EQ(
      loadThroughDialog(session, *main, out, QString::fromStdString(name), true, "TAP", "3.12"), 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_EQ(session.values.LoadedFileCount, 1) << main->messages().join("|").toStdString();
  const std::string decoded = readFile(workspace() / (name + ".xml"));
  ASSERT_FALSE(decoded.empty()) << name;
  EXPECT_NE(decoded.find("<releaseVersionNumber cond=\"M\" absidx="), std::string::npos);
  EXPECT_NE(decoded.find(">12</releaseVersionNumber>"), std::string::npos);
  EXPECT_EQ(decoded.find("<vasInfo"), std::string::npos);
  EXPECT_TRUE(fs::exists(workspace() / (name + "_ced_split_1.xml")));
}

// The public 3.10 sample into 3.11 from the wizard: the run ends with the
// file converted (it stayed "Pending" while the follow-up went on), and
// qv11r14 decodes the result.
TEST_F(ConvertRoad, The310SampleInto311FromTheWizardEndsConverted) {
  const std::string sample = "tap_3_10_sample.ber";
  if (std::string why = withThe310Sample(sample); !why.empty()) GTEST_SKIP() << why;
  convertFromTheWizard("3.10", "3.11", "*.ber");
  ASSERT_TRUE(fs::exists(out / sample));
  EXPECT_EQ(decodedBy311(sample), "decoded");
}

// A 3.12 file into each release the wizard offers for it, and a file of that
// release back into 3.12, each conversion from the wizard (one per window).
// A release whose tool cannot yet encode or decode its files is skipped,
// with the tool's own word.
struct ConvertRoadEachRelease : ConvertRoad, ::testing::WithParamInterface<const char*> {
  const qv::catalogue::ReleaseFacts* release = nullptr;
  const std::string name = kNames[0];

  void SetUp() override {
    ConvertRoad::SetUp();
    release = qv::catalogue::release("TAP", GetParam());
    ASSERT_NE(release, nullptr);
    if (std::string why = notReady(*release); !why.empty()) GTEST_SKIP() << why;
    makeFiles({name});
    installTools();
    if (std::string why = installDecoder(root, install, in, name); !why.empty())
      GTEST_SKIP() << why;
    setWaitFactor(0.2);
  }

  // The 3.12 file of `in` converted into the release by qvconvert itself,
  // into `folder`, its tools those of the installation.
  void convertOnTheCommandLine(const fs::path& folder) {
    const fs::path data = root / "command line";
    const fs::path ws = data / "tmp" / "30001";
    fs::create_directories(ws);
    fs::create_directories(folder);
    fs::create_directory_symlink(install / "bin", data / "bin");
    for (const std::string& metaval :
         {std::string("metaval12.xml"), qv::catalogue::metavalOf(*release)})
      fs::copy_file(install / "bin" / metaval, ws / metaval, fs::copy_options::overwrite_existing);
    ASSERT_EQ(
        qv::spawnWait({(install / "bin" / "qvconvert").string(), "FROMFILE=" + name,
                       "TOFILE=" + name, "FILEID=1", "FROMTD=TAP", "TOTD=TAP", "FROMVERSION=312",
                       std::string("TOVERSION=") + release->code, "SPATH=" + in.string(),
                       "DPATH=" + folder.string(), "INSTANCE=30001", "DATAPATH=" + data.string()},
                      (root / "qvconvert.txt").string()),
        0)
        << readFile(root / "qvconvert.txt");
  }
};

TEST_P(ConvertRoadEachRelease, A312FileIntoTheRelease) {
  startWindow(runWithQvcmd);
  withWizard([&](TFConvertWizard& w) {
    w.BtnNext->click();
    choose(w.CbFromFileType, "TAP");
    choose(w.CbFromVersion, "3.12");
    choose(w.cbToFileType, "TAP");
    EXPECT_TRUE(items(w.cbToVersion).contains(GetParam()));
  });
  convertFromTheWizard("3.12", GetParam());
  ASSERT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

TEST_P(ConvertRoadEachRelease, AFileOfTheReleaseInto312) {
  convertOnTheCommandLine(root / "of the release");
  in = root / "of the release";
  startWindow(runWithQvcmd);
  convertFromTheWizard(GetParam(), "3.12");
  ASSERT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(ServedReleases, ConvertRoadEachRelease,
                         ::testing::Values("3.11", "3.10", "3.9", "3.4", "3.3", "3.2", "3.1"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(name.find('.'), 1);
                           return "TAP" + name;
                         });

}  // namespace
