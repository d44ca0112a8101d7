// The workbench as a user waits on it, offscreen, with the real qv12r15 run
// by qvcmd and the waits at their full lengths:
//  - Load Selected on one generated TAP 3.12 file of N call events until the
//    first grid page is on screen, split into the time the tool took (until
//    its batch file deleted itself) and the time after it; then Ctrl+End in
//    the grid until its current event is the file's last, a double click on
//    the first event until its detail window shows the event's tree, and the
//    event's duration changed there through the node value dialog (twice),
//    from Run until the window shows the new value and until the
//    re-validation's end, split at the validation tool's start and end;
//  - Load Selected on ten such files at once (the dialog's limit, all
//    selected with its "Select All"), until every one is loaded: the time
//    after the last tool's end until every file is loaded, until the first
//    grid page and until the run's end;
//  - one value changed through the node value dialog on a small file (and,
//    as LargeEditBench, on the large one), from Run until the validation run
//    has reloaded the file and the tree shows the new value;
//  - the actions a user takes on a loaded large file beside a small one
//    (ViewBench): the Draw button, a click in the call-event grid, a click
//    on the tree's root (the whole error list shown), the error grid
//    scrolled to its end and a click there, a click in an event's detail
//    window and its close, and the switch to the other file and back; each
//    timed from the action until the window has done it.
// Prints the times of each round and the window's peak memory; run by hand,
// never timed by CI:
//   qv_bench_workbench [events (20000)] [rounds (2)]
// With QV_BENCH_MARKS set, ViewBench also prints each action's start and end
// on CLOCK_MONOTONIC, the clock of `perf record -k CLOCK_MONOTONIC`, so that
// a profile of the window can be cut to one action (perf report --time).
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/ceddetailtree.hpp"
#include "workbench/mainwindow/nodemodif.hpp"
#include "workbench/mainwindow/tests/controls.hpp"
#include "workbench/mainwindow/tests/mainwindow_fixture.hpp"
#include "workbench/mainwindow/tests/road_fixture.hpp"
#include "workbench/mainwindow/tests/tree_click.hpp"

using namespace qv::wb;
using namespace qvtest;

namespace {

int gEvents = 20000;
int gRounds = 2;
const std::string kFile = "CDDEUD1FRAF100001";

double seconds(qint64 ms) { return ms / 1000.0; }

// A run of a large file waits for its tool for minutes on a busy machine.
constexpr int kRunWaitMs = 1800000;

// The file name of the n-th generated file (1 = kFile).
std::string fileNamed(int n) {
  const std::string number = std::to_string(n);
  return kFile.substr(0, kFile.size() - number.size()) + number;
}

// The window process's peak resident memory so far, in MB (the generator
// and the tools run as processes of their own).
long peakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key)
    if (key == "VmHWM:" && status >> kb) break;
  return kb < 0 ? -1 : kb / 1024;
}

struct Bench : MainWindow {
  // A generated file of `events` call events in root/in (`files` copies of
  // it under names of their own), the tool installed.
  bool prepare(int events, int files = 1) {
    const fs::path in = root / "in";
    fs::create_directories(in);
    const std::string gen = (buildBin().parent_path() / "bench" / "qv_bench_gen_tap312").string();
    if (qv::spawnWait({gen, std::to_string(events), (in / kFile).string()},
                      (root / "gen.txt").string()) != 0)
      return false;
    for (int n = 2; n <= files; ++n) fs::copy_file(in / kFile, in / fileNamed(n));
    return installDecoder(root, install, in, kFile).empty();
  }

  // One more generated file of `events` call events beside those prepared.
  bool addFile(int n, int events) {
    const std::string gen = (buildBin().parent_path() / "bench" / "qv_bench_gen_tap312").string();
    return qv::spawnWait({gen, std::to_string(events), (root / "in" / fileNamed(n)).string()},
                         (root / "gen.txt").string()) == 0;
  }

  struct LoadTimes {
    qint64 lastToolEnd = -1;  // every file's batch file gone
    qint64 loaded = -1;       // every file's document loaded
    qint64 firstPage = -1;
    qint64 runEnd = -1;  // every file loaded with its error list, the run over
  };

  // Load Selected in the dialog on every listed file; answers the times
  // from the click.
  LoadTimes loadSelected(int files = 1) {
    setWaitFactor(1.0);
    start(runWithQvcmd);
    auto* load = dynamic_cast<TFLoadFile*>(dialogForm("TFLoadFile"));
    if (!load) return {};
    if (!load->isVisible()) main->openFileSelection("LOADING");
    QApplication::processEvents();
    load->setFolder(QString::fromStdString((root / "in").string()));
    load->CbVersion->setCurrentText("3.12");
    load->displayFileSelection("CD*");
    // The dialog selects its first file; "Select All" selects every listed one.
    if (files > 1 && !load->ChkBoxSelectAll->isChecked()) load->ChkBoxSelectAll->click();
    if (load->SelectedFileList->selectedItems().size() != files) return {};
    QElapsedTimer clock;
    LoadTimes times;
    std::map<int, qint64> toolEnds;  // by file ID, once its batch file has come and gone
    std::map<int, bool> batchSeen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (int id = 1; id <= files && !session.values.workspace.empty(); ++id) {
        const bool batch = fs::exists(fs::path(session.values.workspace) /
                                      ("loadn" + std::to_string(id) + ".bat"));
        batchSeen[id] = batchSeen[id] || batch;
        if (batchSeen[id] && !batch && !toolEnds.count(id)) toolEnds[id] = clock.elapsed();
      }
      if (times.lastToolEnd < 0 && static_cast<int>(toolEnds.size()) == files)
        times.lastToolEnd = clock.elapsed();
      if (times.loaded < 0 && session.values.LoadedFileCount == files)
        times.loaded = clock.elapsed();
      QTableWidget* grid = !control<QTableWidget>(*main, "DBGridCED")->isHidden()
                               ? control<QTableWidget>(*main, "DBGridCED")
                               : control<QTableWidget>(*main, "ListValueDBGrid");
      if (times.firstPage < 0 && session.values.LoadedFileCount >= 1 &&
          control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount() > 0 &&
          !grid->isHidden() && grid->rowCount() > 0 && grid->isVisible())
        times.firstPage = clock.elapsed();
      bool listsRead = true;
      for (int id = 1; id <= files; ++id)
        listsRead = listsRead && UShared::fileErrorDataset(session, id);
      if (times.runEnd < 0 && times.firstPage >= 0 && session.values.LoadedFileCount == files &&
          listsRead && !session.values.DecodeRunActive)
        times.runEnd = clock.elapsed();
    });
    poll.start(5);
    clock.start();
    load->BtnLoadSel->click();
    // A run whose page or end has not come a minute after the last tool's end says what the window
    // shows.
    processEventsUntil(
        [&] {
          return times.runEnd >= 0 ||
                 (times.lastToolEnd >= 0 && clock.elapsed() - times.lastToolEnd > 60000);
        },
        kRunWaitMs);
    if (times.runEnd < 0) describeWindow();
    return times;
  }

  // What the window shows, for a run that did not come to its end.
  void describeWindow() {
    QTreeWidgetItem* current = control<QTreeWidget>(*main, "BERFileTree")->currentItem();
    std::printf(
        "  (the run did not end: %d of %d files loaded, decode run %s, follow timer %s, tree %d "
        "nodes at \"%s\",\n"
        "   call-event grid %s with %d rows, field list %s with %d rows)\n",
        session.values.LoadedFileCount, session.results.StartedFileCount,
        session.values.DecodeRunActive ? "on" : "over",
        control<QTimer>(*main, "tmrFollowProcess")->isActive() ? "on" : "off",
        control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount(),
        current ? current->text(0).toStdString().c_str() : "",
        control<QTableWidget>(*main, "DBGridCED")->isHidden() ? "hidden" : "shown",
        control<QTableWidget>(*main, "DBGridCED")->rowCount(),
        control<QTableWidget>(*main, "ListValueDBGrid")->isHidden() ? "hidden" : "shown",
        control<QTableWidget>(*main, "ListValueDBGrid")->rowCount());
    for (const QString& line : main->messages()) std::printf("   %s\n", line.toStdString().c_str());
  }

  // Ctrl+End in the grid; answers the time until the grid's current event is
  // the file's last.
  qint64 toLastEvent(int events) {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    grid->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const bool reached =
        processEventsUntil([&] { return session.window.currentCEDID == events; }, 60000);
    return reached ? clock.elapsed() : -1;
  }

  // A double click on the grid's first event; answers the time until its
  // detail window shows the event's tree (the window is then closed).
  qint64 openFirstEventDetail() {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    if (grid->rowCount() == 0 || !grid->item(0, 1)) return -1;
    QElapsedTimer clock;
    qint64 shown = -1;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      TFCEDDetailTree* detail = cedDetailTree();
      if (!detail || !detail->isVisible() || detail->CEDTree->topLevelItemCount() == 0) return;
      if (shown < 0) shown = clock.elapsed();
      detail->BtnClose->click();
    });
    look.start(5);
    clock.start();
    const QPoint at = grid->visualItemRect(grid->item(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    processEventsUntil([&] { return shown >= 0; }, 60000);
    return shown;
  }

  // The batch control's recipient changed through the node value dialog;
  // answers the time from Run until the tree shows the new value with the
  // validation run ended.
  qint64 editRecipient(const QString& value) {
    QTreeWidgetItem* recipient = treeNodeNamed(*main, "recipient", "batchControlInfo");
    if (!recipient) return -1;
    clickTreeNode(*main, recipient);
    QElapsedTimer clock;
    QTimer::singleShot(0, [&] {
      auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
      if (!dialog || !dialog->isVisible()) return;
      if (dialog->EdNewVal->isVisible()) dialog->EdNewVal->setText(value);
      else dialog->CbNewValue->setCurrentText(value);
      clock.start();
      dialog->BtnSave->click();
    });
    // The tree's popup entry "Edit Single" on the selected node.
    if (QAction* edit = main->findChild<QAction*>("MEditSingle")) edit->trigger();
    auto shown = [&] {
      QTreeWidgetItem* item = treeNodeNamed(*main, "recipient", "batchControlInfo");
      return item && item->text(0).contains(value) && session.window.validationStarted &&
             !session.values.ValidationRunActive &&
             !control<QTimer>(*main, "tmrFollowProcess")->isActive();
    };
    processEventsUntil([&] { return clock.isValid() && shown(); }, kRunWaitMs);
    return shown() ? clock.elapsed() : -1;
  }

  struct EditTimes {
    qint64 shown = -1;      // the detail window shows the new value
    qint64 toolStart = -1;  // the validation's tool run seen going
    qint64 toolEnd = -1;    // and seen ended (its batch file gone)
    qint64 validated = -1;  // the validation run has reloaded the file, its result shown
  };

  // A double click on the grid's first event opens its detail window; there
  // a double click on the event's duration opens the node value dialog,
  // which gets `value` and Run. Answers the times from Run.
  EditTimes editFirstEventDuration(const QString& value) {
    QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EditTimes times;
    if (grid->rowCount() == 0 || !grid->item(0, 1)) return times;
    QElapsedTimer clock;
    auto durationNode = [](TFCEDDetailTree* detail) -> QTreeWidgetItem* {
      for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
        if (treeNodeName(item) == "totalCallEventDuration") return item;
      return nullptr;
    };
    QTimer::singleShot(0, [&] {
      TFCEDDetailTree* detail = cedDetailTree();
      processEventsUntil([&] { return detail && detail->isVisible() && durationNode(detail); },
                         60000);
      QTreeWidgetItem* duration = detail ? durationNode(detail) : nullptr;
      if (!duration) {
        if (detail) detail->BtnClose->click();
        return;
      }
      for (QTreeWidgetItem* up = duration->parent(); up; up = up->parent()) up->setExpanded(true);
      detail->CEDTree->scrollToItem(duration);
      QApplication::processEvents();
      const QPoint at(detail->CEDTree->visualItemRect(duration).left() + 6,
                      detail->CEDTree->visualItemRect(duration).center().y());
      QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFNodeModif*>(dialogForm("TFNodeModif"));
        if (!dialog || !dialog->isVisible()) return;
        if (dialog->EdNewVal->isVisible()) dialog->EdNewVal->setText(value);
        else dialog->CbNewValue->setCurrentText(value);
        clock.start();
        dialog->BtnSave->click();
      });
      doubleClick(detail->CEDTree->viewport(), at);
      if (!clock.isValid()) {
        detail->BtnClose->click();
        return;
      }
      QTimer look;
      QObject::connect(&look, &QTimer::timeout, [&] {
        QTreeWidgetItem* node = detail->isVisible() ? durationNode(detail) : nullptr;
        if (times.shown < 0 && node && nodeValue(node) == value) times.shown = clock.elapsed();
        const bool toolGoing = UShared::toolRunGoing(session, 1);
        if (times.toolStart < 0 && toolGoing) times.toolStart = clock.elapsed();
        if (times.toolStart >= 0 && times.toolEnd < 0 && !toolGoing)
          times.toolEnd = clock.elapsed();
        if (times.validated < 0 && session.window.validationStarted &&
            !session.values.ValidationRunActive &&
            !control<QTimer>(*main, "tmrFollowProcess")->isActive() && changeResultShown())
          times.validated = clock.elapsed();
      });
      look.start(5);
      // A value not shown half a minute after the re-validation's end is not shown.
      processEventsUntil(
          [&] {
            return (times.shown >= 0 && times.validated >= 0) ||
                   (times.validated >= 0 && clock.elapsed() - times.validated > 30000);
          },
          kRunWaitMs);
      if (times.shown < 0 || times.validated < 0) {
        QTreeWidgetItem* node = detail->isVisible() ? durationNode(detail) : nullptr;
        std::printf(
            "  (the edit did not come to its end: detail window %s, duration node \"%s\", "
            "validation %s%s)\n",
            detail->isVisible() ? "open" : "closed",
            node ? node->text(0).toStdString().c_str() : "",
            session.window.validationStarted ? "started" : "not started",
            session.values.ValidationRunActive ? ", still running" : "");
      }
      if (detail->isVisible()) detail->BtnClose->click();
    });
    const QPoint at = grid->visualItemRect(grid->item(0, 1)).center();
    doubleClick(grid->viewport(), at);
    return times;
  }

  // A tree node's value: its text after the name, without the mandatory mark.
  static QString nodeValue(const QTreeWidgetItem* item) {
    QString text = item->text(0).section(':', 1).trimmed();
    if (text.endsWith("(M)")) text.chop(3);
    return text.trimmed();
  }
  // The events of a double click as the window system sends them.
  static void doubleClick(QWidget* widget, const QPoint& pos) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
  }
  // The change's own result, which the search wizard shows a moment after
  // its search, has been shown.
  static bool changeResultShown() {
    QDialog* wizard = dialogForm("TFSearchWizard");
    auto* pending = wizard ? wizard->findChild<QTimer*>("tmrSearchResult") : nullptr;
    return !pending || !pending->isActive();
  }
};

void report(const char* what, qint64 ms) {
  if (ms < 0) std::printf("  %-44s (not reached)\n", what);
  else std::printf("  %-44s %6.2f s\n", what, seconds(ms));
}

// The time from one moment to a later one; a moment before `from` (the
// first page of ten files before the last tool's end) shows negative.
void reportSince(const char* what, qint64 from, qint64 to) {
  if (from < 0 || to < 0) std::printf("  %-44s (not reached)\n", what);
  else std::printf("  %-44s %6.2f s\n", what, seconds(to - from));
}

void reportPeak() {
  std::printf("  %-44s %6ld MB\n", "workbench peak memory (VmHWM)", peakMegabytes());
}

}  // namespace

// Each round starts the window afresh in a new temporary HOME.
struct LoadBench : Bench {};
TEST_F(LoadBench, LargeFileToItsFirstGridPage) {
  ASSERT_TRUE(prepare(gEvents)) << "the tool does not decode the generated file here";
  const LoadTimes times = loadSelected();
  std::printf("  %d events:\n", gEvents);
  report("Load Selected -> tool ended", times.lastToolEnd);
  report("Load Selected -> first grid page", times.firstPage);
  reportSince("tool ended -> first grid page", times.lastToolEnd, times.firstPage);
  reportSince("tool ended -> error list loaded, run over", times.lastToolEnd, times.runEnd);
  if (times.firstPage >= 0) {
    report("Ctrl+End -> last event current", toLastEvent(gEvents));
    report("double click -> first event's detail", openFirstEventDetail());
    // A value inside a call event lives in its split file: the re-validation
    // after the change runs the tool on the file again.
    const EditTimes edit = editFirstEventDuration("4321");
    std::printf("  the first event's duration changed in its detail window:\n");
    report("Run -> new value shown", edit.shown);
    report("Run -> re-validated and shown", edit.validated);
    report("  Run -> validation tool started", edit.toolStart);
    reportSince("  validation tool's run", edit.toolStart, edit.toolEnd);
    reportSince("  tool ended -> re-validated and shown", edit.toolEnd, edit.validated);
    // Changed once more: the validation's error list is now that of the
    // last validation, so the reload keeps the rows it has.
    const EditTimes again = editFirstEventDuration("1234");
    std::printf("  the same duration changed again:\n");
    report("Run -> new value shown", again.shown);
    report("Run -> re-validated and shown", again.validated);
    reportSince("  validation tool's run", again.toolStart, again.toolEnd);
    reportSince("  tool ended -> re-validated and shown", again.toolEnd, again.validated);
  }
  reportPeak();
  main->offerModifiedFilesForSaving = [] { return true; };
  session.values.DecodeRunActive = session.values.ValidationRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
}

struct TenFilesBench : Bench {};
TEST_F(TenFilesBench, TenFilesLoadedAtOnce) {
  constexpr int kFiles = 10;
  ASSERT_TRUE(prepare(gEvents, kFiles)) << "the tool does not decode the generated file here";
  const LoadTimes times = loadSelected(kFiles);
  std::printf("  %d files of %d events:\n", kFiles, gEvents);
  report("Load Selected -> last tool ended", times.lastToolEnd);
  report("Load Selected -> first grid page", times.firstPage);
  reportSince("last tool ended -> every file loaded", times.lastToolEnd, times.loaded);
  reportSince("last tool ended -> first grid page", times.lastToolEnd, times.firstPage);
  reportSince("last tool ended -> every file and list loaded", times.lastToolEnd, times.runEnd);
  std::printf("  %-44s %6d\n", "files loaded", session.values.LoadedFileCount);
  reportPeak();
  session.values.DecodeRunActive = session.values.ValidationRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
}

struct EditBench : Bench {};
TEST_F(EditBench, SmallFileRevalidatedAfterOneChange) {
  ASSERT_TRUE(prepare(3));
  loadSelected();
  std::printf("  3 events, one value changed:\n");
  report("Run -> re-validated and shown", editRecipient("CCCCC"));
  main->offerModifiedFilesForSaving = [] { return true; };
  session.values.DecodeRunActive = session.values.ValidationRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
}

// The same change on the large file: its re-validation runs the tool again.
struct LargeEditBench : Bench {};
TEST_F(LargeEditBench, LargeFileRevalidatedAfterOneChange) {
  ASSERT_TRUE(prepare(gEvents));
  ASSERT_GE(loadSelected().runEnd, 0);
  std::printf("  %d events, one value changed:\n", gEvents);
  report("Run -> re-validated and shown", editRecipient("CCCCC"));
  reportPeak();
  main->offerModifiedFilesForSaving = [] { return true; };
  session.values.DecodeRunActive = session.values.ValidationRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
}

// The user's actions on a loaded file, each timed from the action until the
// window has done it: its posted events delivered and its drawing done.
struct ViewBench : Bench {
  static double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
  }
  bool settled() {
    runPostedEvents();
    return !main->drawingThread() || main->drawingThread()->idle();
  }
  // Runs `act`, waits until `done` and the window has settled; answers the
  // time, prints it under `what` (with its marks for a profile).
  qint64 timed(
      const char* what, const std::function<void()>& act,
      const std::function<bool()>& done = [] { return true; }) {
    static const bool marks = std::getenv("QV_BENCH_MARKS") != nullptr;
    const double from = monotonicSeconds();
    QElapsedTimer clock;
    clock.start();
    act();
    const bool reached = processEventsUntil([&] { return settled() && done(); }, 120000);
    const qint64 ms = reached ? clock.elapsed() : -1;
    report(what, ms);
    if (marks) std::printf("    (marks %.6f,%.6f)\n", from, monotonicSeconds());
    return ms;
  }
  void clickCell(QTableWidget* grid, int row, int column = 1) {
    grid->scrollToItem(grid->item(row, column));
    QApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, column)).center());
  }
  static void clickNode(QTreeWidget* tree, QTreeWidgetItem* item) {
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
    tree->scrollToItem(item);
    QApplication::processEvents();
    const QRect rect = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 6, rect.center().y()));
  }
  // The displayed file chosen in the info panel's file box.
  void showFile(const std::string& name) {
    const int at =
        control<QComboBox>(*main, "cbLoadedFiles")->findText(QString::fromStdString(name));
    control<QComboBox>(*main, "cbLoadedFiles")->setCurrentIndex(at);
    emit control<QComboBox>(*main, "cbLoadedFiles")->activated(at);
  }
  bool showing(const std::string& name) const {
    return session.values.CurrentFileName == name &&
           control<QTreeWidget>(*main, "BERFileTree")->topLevelItemCount() > 0;
  }

  // A click on a node of the open detail window, then its close.
  void detailWindowActions() {
    TFCEDDetailTree* detail = cedDetailTree();
    processEventsUntil(
        [&] { return detail && detail->isVisible() && detail->CEDTree->topLevelItemCount() > 0; },
        60000);
    if (!detail || !detail->isVisible()) return;
    QTreeWidgetItem* field = nullptr;
    for (QTreeWidgetItem* item : TreeNodes::allNodes(detail->CEDTree))
      if (treeNodeName(item) == "chargeableUnits") field = item;
    if (field)
      timed("click on a node of the detail window", [&] { clickNode(detail->CEDTree, field); });
    timed(
        "the detail window closed", [&] { detail->BtnClose->click(); },
        [&] { return !detail->isVisible(); });
  }
};
TEST_F(ViewBench, ActionsOnALoadedLargeFile) {
  constexpr int kSmallEvents = 1000;
  ASSERT_TRUE(prepare(gEvents) && addFile(2, kSmallEvents))
      << "the tool does not decode the generated file here";
  const LoadTimes times = loadSelected(2);
  ASSERT_GE(times.runEnd, 0) << "the two files did not load";
  const std::string large = kFile, small = fileNamed(2);
  if (!showing(large)) showFile(large);
  ASSERT_TRUE(processEventsUntil([&] { return settled() && showing(large); }));
  std::printf("  %d events beside %d:\n", gEvents, kSmallEvents);
  timed(
      "Draw", [&] { control<QPushButton>(*main, "BtnDrawTree")->click(); },
      [&] { return showing(large); });
  QTableWidget* grid = control<QTableWidget>(*main, "DBGridCED");
  ASSERT_TRUE(processEventsUntil(
      [&] { return !grid->isHidden() && grid->rowCount() > 3 && grid->item(3, 1); }));
  timed("click on a call event of the grid", [&] { clickCell(grid, 3); });
  // The detail window of the first event is modal: its actions run inside it.
  QTimer::singleShot(0, [&] { detailWindowActions(); });
  timed("detail window opened, clicked, closed", [&] {
    const QPoint at = grid->visualItemRect(grid->item(0, 1)).center();
    doubleClick(grid->viewport(), at);
  });
  QTreeWidgetItem* top = control<QTreeWidget>(*main, "BERFileTree")->topLevelItem(0);
  timed("click on the tree's root (every error)",
        [&] { clickNode(control<QTreeWidget>(*main, "BERFileTree"), top); });
  QTableWidget* errors = control<QTableWidget>(*main, "DBGridErrors");
  std::printf("  %-44s %6d\n", "rows of the error grid", errors->rowCount());
  const int lastError = errors->rowCount() - 1;
  if (lastError > 0) {
    timed(
        "error grid scrolled to its end",
        [&] { errors->verticalScrollBar()->setValue(errors->verticalScrollBar()->maximum()); },
        [&] { return errors->item(lastError, 1) != nullptr; });
    timed("click on the error grid's last row", [&] { clickCell(errors, lastError); });
  }
  timed(
      "switch to the small file", [&] { showFile(small); }, [&] { return showing(small); });
  timed(
      "switch back to the large file", [&] { showFile(large); }, [&] { return showing(large); });
  reportPeak();
  main->offerModifiedFilesForSaving = [] { return true; };
  session.values.DecodeRunActive = session.values.ValidationRunActive = false;
  control<QTimer>(*main, "tmrFollowProcess")->stop();
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) gEvents = std::atoi(argv[1]);
  if (argc > 2) gRounds = std::atoi(argv[2]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  application();
  GTEST_FLAG_SET(repeat, gRounds);
  return RUN_ALL_TESTS();
}
