// A search-and-replace across ten loaded files as a user meets it, offscreen,
// with the real qv12r15 run by qvcmd and the window's waits at their full
// lengths: ten generated TAP 3.12 files of N call events loaded through the
// load dialog (Load All), then the toolbar's Search, the wizard driven
// through its named controls to replace the IMSI of every call event of
// every file (operator ANY, every kind of call event ticked, all files),
// from Run until the wizard shows its results on step 3 with the validation
// run it started under way. Prints the times of the road, the window's CPU
// time and peak memory (VmHWM, reset before the search so that it is the
// search's own), the status bar's progress lines seen and the load average;
// run by hand, never timed by CI:
//   qv_bench_search_window [events (100000)] [files (10)] [--until-validated]
// With --until-validated it also waits for the validation run's end (the
// tool's time, not the window's) and reports it.
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/wizards/searchwizard.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

int gEvents = 100000;
int gFiles = 10;
bool gUntilValidated = false;
const std::string kFile = "CDDEUD1FRAF100001";

// The tools of ten large files take minutes on a busy machine.
constexpr int kRunWaitMs = 3600000;

std::string fileNamed(int n) {
  const std::string number = std::to_string(n);
  return kFile.substr(0, kFile.size() - number.size()) + number;
}

long statusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  long kb = -1;
  while (status >> word)
    if (word == key && status >> kb) break;
  return kb;
}
long peakMegabytes() { return statusKilobytes("VmHWM:") / 1024; }
long residentMegabytes() { return statusKilobytes("VmRSS:") / 1024; }
// The peak so far becomes the memory held now (Linux's clear_refs).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The data the machine has still to write back to disk.
long dirtyMegabytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long kb = -1;
  while (meminfo >> key)
    if (key == "Dirty:" && meminfo >> kb) break;
  return kb / 1024;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(usage.ru_utime) + s(usage.ru_stime);
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

void report(const char* what, qint64 ms) {
  if (ms < 0) std::printf("  %-52s (not reached)\n", what);
  else std::printf("  %-52s %7.2f s\n", what, ms / 1000.0);
}

struct SearchWindowBench : MainWindow {
  // One generated file of `events` call events in root/in, copied under
  // the names of the other files; the tool installed.
  bool prepare() {
    const fs::path in = root / "in";
    fs::create_directories(in);
    const std::string gen = (buildBin().parent_path() / "bench" / "qv_bench_gen_tap312").string();
    if (qv::spawnWait({gen, std::to_string(gEvents), (in / kFile).string()},
                      (root / "gen.txt").string()) != 0)
      return false;
    for (int n = 2; n <= gFiles; ++n) fs::copy_file(in / kFile, in / fileNamed(n));
    return installDecoder(root, install, in, kFile).empty();
  }

  // Load All in the dialog, followed until every file is loaded.
  bool loadAll() {
    setWaitFactor(1.0);
    start(runWithQvcmd);
    auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
    if (!load) return false;
    if (!load->isVisible()) main->openFileSelection("LOADING");
    QApplication::processEvents();
    load->setFolder(QString::fromStdString((root / "in").string()));
    load->CbVersion->setCurrentText("3.12");
    load->displayFileSelection("CD*");
    if (load->SelectedFileList->count() != gFiles) return false;
    load->BtnLoadAll->click();
    return processEventsUntil(
               [&] {
                 return session.values.LoadedFileCount == gFiles && !session.values.DecodeRunActive;
               },
               kRunWaitMs) &&
           windowSettled(*main);
  }

  struct SearchTimes {
    qint64 engineDone = -1;     // files changed, versions and tables kept: validation starting
    qint64 runReturned = -1;    // Run's click handled: the validation run's tools started
    qint64 firstHitShown = -1;  // the first hit's call event in its detail window
    qint64 resultsShown = -1;   // step 3 with the result grid filled, the validation under way
    qint64 validated = -1;      // the validation run over, every file reloaded
    double cpu = 0;             // the window's CPU seconds from Run to the first hit shown
    long peakMB = -1;
    int hits = 0, filesWithHits = 0, summaryRows = 0;
    QString outcome;
    std::set<QString> progressLines;
  };

  // The toolbar's Search, the wizard driven to replace every IMSI.
  SearchTimes replaceEveryImsi() {
    SearchTimes times;
    QElapsedTimer clock;
    QTimer watchProgress;
    int validationsBefore = 0;
    double cpuBefore = 0;
    TFSearchWizard* wizard = nullptr;
    auto shown = [&] {
      return wizard && wizard->activePage() == TFSearchWizard::ResultPage &&
             wizard->DBGridSearchResult->rowCount() > 0 &&
             session.results.ValidationRunsStarted > validationsBefore;
    };
    // Timers fire in the waits the window keeps answering through (the
    // validation start's pauses, the follow-up's): each moment is taken as
    // it comes, whatever the road is in the middle of.
    QObject::connect(&watchProgress, &QTimer::timeout, [&] {
      const QString line = main->statusText(0);
      if (line.startsWith("Searching")) times.progressLines.insert(line);
      if (times.engineDone < 0 && session.results.ValidationRunsStarted > validationsBefore)
        times.engineDone = clock.elapsed();
      if (times.resultsShown < 0 && shown()) times.resultsShown = clock.elapsed();
    });
    // The results open the first hit's call event in its detail window; the
    // user looks and closes it.
    QTimer closeDetail;
    QObject::connect(&closeDetail, &QTimer::timeout, [&] {
      TFCEDDetailTree* detail = cedDetailTree();
      if (!detail || !detail->isVisible()) return;
      if (times.firstHitShown < 0 && clock.isValid()) {
        times.firstHitShown = clock.elapsed();
        times.cpu = cpuSeconds() - cpuBefore;
        times.peakMB = peakMegabytes();
      }
      detail->BtnClose->click();
    });
    closeDetail.start(50);
    QTimer::singleShot(0, [&] {
      TFSearchWizard* w = wizard = searchWizard();
      if (!w || !w->isVisible()) return;
      w->PcltSearch->setCurrentWidget(w->TabSheetSearch);
      w->CbSearchField->setCurrentText("imsi");
      w->CbReplaceOper->setCurrentText("ANY");
      w->EdSearchOperand1->clear();
      w->LbEdReplaceNewVal->setText("262019999999999");
      QTest::mouseClick(w->BtnNext, Qt::LeftButton);
      if (w->activePage() != TFSearchWizard::ScopePage) return;
      for (QCheckBox* kind :
           {w->CBoxTAPMOC, w->CBoxTAPMTC, w->CBoxTAPGPRS, w->CBoxTAPSSE, w->CBoxTAPSCU,
            w->CBoxTAPCONT, w->CBoxTAPLOCS, w->CBoxTAPVAS, w->CBoxTAPMSESS, w->CBoxTAPMSG})
        if (!kind->isChecked())
          QTest::mouseClick(kind, Qt::LeftButton, {}, QPoint(8, kind->height() / 2));
      QTest::mouseClick(w->RBSearchInAllFiles, Qt::LeftButton, {},
                        QPoint(8, w->RBSearchInAllFiles->height() / 2));
      validationsBefore = session.results.ValidationRunsStarted;
      resetPeak();
      cpuBefore = cpuSeconds();
      watchProgress.start(20);
      clock.start();
      QTest::mouseClick(w->BtnRun, Qt::LeftButton);
      times.runReturned = clock.elapsed();
      // The results go on to show the first hit in its call event.
      processEventsUntil([&] { return times.resultsShown >= 0 && times.firstHitShown >= 0; },
                         kRunWaitMs);
      watchProgress.stop();
      times.hits = w->resultCount;
      times.filesWithHits = w->filesResultCount;
      times.outcome = w->LbSearchStatus->text();
      times.summaryRows =
          session.DMTAP->ModifSummary.active() ? session.DMTAP->ModifSummary.recordCount() : -1;
      w->Button1->click();
    });
    control<QAction>(*main, "BtnSearch")->trigger();
    if (gUntilValidated && times.resultsShown >= 0 &&
        processEventsUntil(
            [&] {
              return !session.values.ValidationRunActive &&
                     !control<QTimer>(*main, "tmrFollowProcess")->isActive();
            },
            kRunWaitMs))
      times.validated = clock.elapsed();
    return times;
  }
};

}  // namespace

TEST_F(SearchWindowBench, ImsiReplacedInEveryEventOfTenFiles) {
  ASSERT_TRUE(prepare()) << "the tool does not decode the generated file here";
  std::printf("  %d files of %d events, load average %s\n", gFiles, gEvents, loadAverage().c_str());
  ASSERT_TRUE(loadAll()) << messageText();
  std::printf("  %-52s %7ld MB\n", "window peak while loading (VmHWM)", peakMegabytes());
  std::printf("  %-52s %7ld MB\n", "window resident before the search", residentMegabytes());
  // The load's tools wrote some gigabytes; the search starts once they are
  // on disk, as it does when a user searches a while after loading, not
  // while the machine still writes them back.
  std::printf("  %-52s %7ld MB\n", "dirty pages after the load", dirtyMegabytes());
  ::sync();
  const SearchTimes times = replaceEveryImsi();
  std::printf("  %-52s %7ld MB\n", "dirty pages after the search", dirtyMegabytes());
  std::printf("  %s, %d rows in the change summary\n", times.outcome.toStdString().c_str(),
              times.summaryRows);
  report("Run -> files changed, the validation run starting", times.engineDone);
  report("Run -> Run handled, the validation's tools started", times.runReturned);
  report("Run -> results on step 3, validation under way", times.resultsShown);
  report("Run -> first hit shown in its call event", times.firstHitShown);
  std::printf("  %-52s %7.2f s\n", "window CPU, Run -> first hit shown", times.cpu);
  std::printf("  %-52s %7ld MB\n", "window peak, Run -> first hit shown (VmHWM)", times.peakMB);
  std::printf("  %-52s %7zu\n", "distinct progress lines in the status bar",
              times.progressLines.size());
  if (!times.progressLines.empty())
    std::printf("  %-52s %s\n", "  the last", times.progressLines.rbegin()->toStdString().c_str());
  if (gUntilValidated) report("Run -> validation over, files reloaded", times.validated);
  std::printf("  load average after: %s\n", loadAverage().c_str());
  EXPECT_GT(times.hits, 0);
  EXPECT_GE(times.resultsShown, 0);
  stopRunsAndClose(true);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int position = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--until-validated") == 0) gUntilValidated = true;
    else if (position++ == 0) gEvents = std::atoi(argv[i]);
    else gFiles = std::atoi(argv[i]);
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  application();
  return RUN_ALL_TESTS();
}
