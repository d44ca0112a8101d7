// The conversion wizard's pages 5 and 6: starting the converter through the
// main window's launcher, the counts of the follow-up and the summary.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <exception>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"
#include "workbench/wizards/convertdialogs.hpp"
#include "workbench/wizards/convertwizard.hpp"
#include "workbench/wizards/field_text.hpp"

namespace qv::wb {
namespace {

// In milliseconds, so the follow-up ticks every five seconds once a run has started.
constexpr int kFollowUpIntervalMs = 5000;
constexpr int kSummaryPage = 6;
// Tab indexes count from zero, so 1 is the second tab of the run pages.
constexpr int kResultTab = 1;

// The codec tools the converter starts read the META and METAVAL copies of
// their releases in the instance workspace.
void copyReleaseTables(Session& session, const std::string& kindText, const std::string& release) {
  // The three strings only satisfy the call and are dropped; it is made for the copies it leaves
  // in the workspace.
  std::string help, meta, metaval;
  UUtils::GetBERVersionHelpAndMetaFile(session, catalogue::fileKindOf(kindText), release, help,
                                       meta, metaval);
}

}  // namespace

// One button serves two cases: with no run going it checks the input and starts one, otherwise it
// offers to stop following the current one. The start only launches the tool and returns; progress
// and the end of the run reach the page through DisplayConvertCount. Whatever stops a start is
// collected in message and shown once, at the end.
void TFConvertWizard::BtnConvertAll2Click() {
  guarded(
      {.label = "TFConvertWizard.StartConversion",
       .before = [&](const std::string&) { BtnConvertAll2->setEnabled(true); }},
      [&] {
        // Both buttons go off before any work, so a second click cannot come in while a question
        // box is open.
        BtnRetryConvert->setEnabled(false);
        BtnConvertAll2->setEnabled(false);
        BtnNext->setEnabled(BtnConvertAll2->isEnabled());
        FilesState& state = session.files;
        QString message;
        if (!state.ConversionRunning) {
          // An empty answer means both folders passed; any text is the complaint to show, and the
          // file map is then not looked at.
          message = QString::fromStdString(UUtils::checkExistenceOfSourceAndDestPath(
              trimmedFieldText(EdSourceFiles), destinationFolder()));
          if (message.isEmpty()) {
            // The data module may be absent, so it is tested before its map is touched.
            if (!session.DMTAP || session.DMTAP->FileConversionMap.isEmpty()) {
              message = "Please select the files to convert!";
            } else {
              // Locks the source boxes and map grids so the mapping cannot change under a run;
              // DisplayConvertCount unlocks them when the run is finished.
              EnableConversionControls(false);
              state.ConvertIdleTicks = 0;
              convertedCount = 0;
              session.values.params.lastToFileType = trimmedFieldText(cbToFileType);
              // The same instant is kept twice: here for the elapsed time of the summary, and in
              // the session state.
              startTime_ = QDateTime::currentDateTime();
              state.ConversionStartTime = startTime_;
              state.ConversionRunning = true;
              // Once for the source release and once for the target, both before the tool starts,
              // since it looks for these tables in the workspace.
              copyReleaseTables(session, trimmedFieldText(CbFromFileType),
                                trimmedFieldText(CbFromVersion));
              copyReleaseTables(session, trimmedFieldText(cbToFileType),
                                trimmedFieldText(cbToVersion));
              // Reports are matched to files by FileID alone, so one left by an earlier run could
              // be told of a file in this one.
              UUtils::removeConversionReports(session);
              UUtils::prepareConversionRun(session, destinationFolder());
              ToolRunRequest request;
              request.files = session.fileLists.decodeRun;
              request.fromFileType = catalogue::fileKindOf(trimmedFieldText(CbFromFileType));
              request.toFileType = catalogue::fileKindOf(trimmedFieldText(cbToFileType));
              request.fromRelease = trimmedFieldText(CbFromVersion);
              request.toRelease = trimmedFieldText(cbToVersion);
              request.sourceFolder = trimmedFieldText(EdSourceFiles);
              request.destinationFolder = destinationFolder();
              request.action = "convert";
              std::string reason;
              const bool started = startToolRun(session, request, reason);
              // Taken whether or not the start succeeded; an empty reason shows nothing.
              message = QString::fromStdString(reason);
              if (started) {
                // Set only after a successful start and not cleared here, so counting stays
                // possible after the run ends.
                runStarted_ = true;
                // The interval is sent before the follow-up is switched on, so the first tick
                // already uses it.
                emit session.events().setConversionFollowUpInterval(kFollowUpIntervalMs);
                emit session.events().setConversionFollowUp(true);
                state.ConversionRunning = true;
                PageControlRun->setCurrentIndex(kResultTab);
              }
            }
          }
        } else if (session.view().ask(Tone::Warning,
                                      "Previous file conversion process is still in progress !\nDo "
                                      "you want to stop it ?",
                                      Button::Yes | Button::No) == Button::Yes) {
          // Clearing the flag makes the next click take the start branch, and no further follow-up
          // is asked for.
          BtnConvertAll2->setEnabled(true);
          state.ConversionRunning = false;
          emit session.events().setConversionFollowUp(false);
        }
        // Taken again because the stop branch may have turned the convert button back on.
        BtnNext->setEnabled(BtnConvertAll2->isEnabled());
        BtnRetryConvert->setEnabled(runCountable());
        if (!message.isEmpty()) showFilesMessage(session, message.toStdString());
        refreshGrids();
      });
}

// Counting means something once a run has started files: before, no file has
// an output or a decoded document, and every one would count as failed.
bool TFConvertWizard::runCountable() const {
  return runStarted_ && session.DMTAP && !session.DMTAP->FileConversionMap.isEmpty();
}

// The counts of the map as the files stand now, without waiting for the next
// tick of a run (or after a run has given up on its files): each file's status
// is taken again from the output folder and the workspace.
void TFConvertWizard::BtnRetryConvertClick() {
  guarded("TFConvertWizard.BtnRetryConvertClick", [&] {
    if (!runCountable()) return;
    int converted = 0, pending = 0, failed = 0;
    // Fills the three counts; the total is their sum, so 7 converted, 2 pending and 1 failed give
    // 10.
    UUtils::RefreshConvertionProgress(session, destinationFolder(), converted, pending, failed);
    const int total = converted + pending + failed;
    // A run still going gets the progress wording, with finished false so that the wizard stays on
    // its page.
    if (session.files.ConversionRunning) {
      DisplayConvertCount(total, converted, pending, failed, false);
      return;
    }
    EdTotalCount->setText(QString::number(total));
    EdConvertedCount->setText(QString::number(converted));
    EdPendingCount->setText(QString::number(pending));
    EdFailedCount->setText(QString::number(failed));
    // With no run going the label must not say "In Progress": the counts above read "Count: 7/10
    // converted, 2 pending, 1 failed".
    LbConvertNotif->setText("Count: " + QString::number(converted) + "/" + QString::number(total) +
                            " converted, " + QString::number(pending) + " pending, " +
                            QString::number(failed) + " failed");
    refreshGrids();
  });
}

void TFConvertWizard::EnableConversionControls(bool on) {
  for (QWidget* w : {GBoxSequence, GBoxSourceFiles}) w->setEnabled(on);
  for (auto& g : mapGrids_) g->grid()->setEnabled(on);
  if (on) refreshGrids();
}

// Shows the counts of a run. With finished false it stops after the boxes and grids; with finished
// true it also unlocks the controls, moves to the summary and writes the closing messages.
void TFConvertWizard::DisplayConvertCount(int total, int converted, int pending, int failed,
                                          bool finished) {
  guarded("TFConvertWizard.DisplayConvertCount", [&] {
    EdTotalCount->setText(QString::number(total));
    EdConvertedCount->setText(QString::number(converted));
    EdPendingCount->setText(QString::number(pending));
    EdFailedCount->setText(QString::number(failed));
    LbConvertNotif->setText("In Progress..." + QString::number(converted) + "/" +
                            QString::number(total) + " converted");
    refreshGrids();
    if (!finished) return;
    EnableConversionControls(true);
    BtnRetryConvert->setEnabled(runCountable());
    // Without a valid start time the elapsed time is given as 0 sec.
    const qint64 seconds =
        startTime_.isValid() ? startTime_.secsTo(QDateTime::currentDateTime()) : 0;
    // Whole minutes, rounded down: 59 gives "59 sec.", 60 and 119 both give "1 min."
    const QString elapsed = seconds >= 60 ? QString::number(seconds / 60) + " min."
                                          : QString::number(seconds) + " sec.";
    const QString done = "Done: " + QString::number(converted) + "/" + QString::number(total) +
                         " converted" + " in " + elapsed;
    LbConvertNotif->setText(done);
    if (!isActiveWindow()) activateWindow();
    emit session.events().setStatus(0, "Done");
    showPage(kSummaryPage);
    LbEdOutputFileLocation->setText(QString::fromStdString(destinationFolder()));
    emit session.events().setStatus(0, done.toStdString());
    // The per-file reports are sent first, so the "Done" line closes the run's entries.
    tellConverterReports();
    AddToMessagesList(session, -1, -1, done.toStdString(), 0);
    refreshGrids();
  });
}

// What the converter said of each file (why it wrote none, which call
// events it left out) goes to the message list too.
void TFConvertWizard::tellConverterReports() {
  if (!session.DMTAP) return;
  // A cursor of its own walks the map, leaving the current row of the shared dataset where it is.
  ClientDataSet cursor(session.DMTAP->FileConversionMap.name());
  cursor.cloneCursor(session.DMTAP->FileConversionMap, true);
  const std::map<int, std::string>& reports = UUtils::conversionReports();
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    const auto report = reports.find(cursor.fieldByName("FileID").asInteger());
    // Files without a report get no line. Line breaks become "; ", so a report of several lines
    // stays one message.
    if (report != reports.end())
      AddToMessagesList(
          session, -1, -1,
          cursor.fieldByName("SrcFilename").asString() + " " +
              cursor.fieldByName("Status").asString() + ": " +
              QString::fromStdString(report->second).replace('\n', "; ").toStdString(),
          0);
  }
}

void TFConvertWizard::CBoxConvertStatusExit(QComboBox* filter) {
  // Without a result cursor there is nothing to filter. The filter is set on that cursor, not on
  // the map itself, and the grids are then redrawn.
  if (!resultCursor_) return;
  UUtils::applyStatusFilter(*resultCursor_, trimmedFieldText(filter));
  refreshGrids();
}

void TFConvertWizard::BtnResultFileLocationClick() {
  // The plain open dialog lets the user look over the converted files; the pick is not used.
  session.view().chooseFile(LbEdOutputFileLocation->text().toStdString(), "*");
}

void TFConvertWizard::Button1Click() {
  // The dialog may not exist, in which case the click does nothing; it is borrowed here, not
  // deleted after use.
  if (TFSaveConvertResult* report = saveConvertResultDialog()) report->exec();
}

}  // namespace qv::wb
