// Undo and redo: every loaded file one version back or forward along the
// version log, through the version copies of its working files.
#include "workbench/mainwindow/undoredo.hpp"

#include <QAction>
#include <QMetaObject>
#include <QSemaphore>
#include <QStatusBar>
#include <QTableWidget>
#include <atomic>
#include <exception>
#include <vector>

#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/loading/versions.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb {

// What a pass's steps share: filled and read on the main thread, handed
// over through the worker's wait.
struct UndoRedoPass {
  std::vector<UShared::TFileVersionRow> entries;
  bool undoOutcome = false;
  bool redoOutcome = false;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> failed{false};
};

namespace {

// The row a pass moves a file to. Redo follows only the line the file is on:
// the newest version made from the current one, never a version that was
// made from another one and merely carries the next number.
bool findTargetRow(ClientDataSet& log, const std::string& direction,
                   const UShared::TFileVersionRow& entry, int& targetSeqNo, int& targetVersion) {
  ClientDataSet cursor(log.name());
  cursor.cloneCursor(log, true);
  cursor.setFiltered(false);
  cursor.setIndexFieldNames("SeqNo");
  bool found = false;
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    if (cursor.fieldByName("FileID").asInteger() != entry.FileID) continue;
    const int version = cursor.fieldByName("Version").asInteger();
    const bool match = direction == modes::kUndo
                           ? version == entry.PrevVersion
                           : cursor.fieldByName("PrevVersion").asInteger() == entry.Version &&
                                 version != entry.Version;
    if (!match) continue;
    targetSeqNo = cursor.fieldByName("SeqNo").asInteger();
    targetVersion = version;
    found = true;
    if (direction == modes::kUndo) break;  // for redo the newest branch wins
  }
  return found;
}

// A row's Modified mark says whether its version differs from what the file
// last was on disk (decoded, or saved since): moving along the log leaves it
// as it is, so the version entered tells whether there is something to save.
void setRow(ClientDataSet& log, int seqNo, const std::string& current,
            const std::string& fileName) {
  if (!log.locate("SeqNo", {std::to_string(seqNo)})) return;
  log.edit();
  try {
    log.fieldByName("Current").setAsString(current);
    log.fieldByName("Filename").setAsString(fileName);
    log.post();
  } catch (...) {
    log.cancel();
    throw;
  }
}

bool changesTree(const std::string& crudAction) {
  return crudAction == modes::kAdd || crudAction == modes::kDelete;
}

void passStart(Session& session, TFMain* main, UndoRedoPass& pass, const std::string& direction) {
  main->enableFileErrorNavigation(false);
  main->DisplayActionState(QString::fromStdString(direction + " : "), 1);
  main->setUndoRedoEnabled(false, false);
  pass.entries = UShared::currentFileVersions(session);
}

// Steps 2 to 7 of one file.
void passEntry(Session& session, TFMain* main, UndoRedoPass& pass, const std::string& direction,
               size_t index) {
  const UShared::TFileVersionRow& entry = pass.entries[index];
  const bool undo = direction == modes::kUndo;
  ClientDataSet& log = session.DMTAP->FileModifVers;
  log.setFiltered(false);
  int targetSeqNo = -1, targetVersion = -1;
  bool found = false;
  try {
    found = findTargetRow(log, direction, entry, targetSeqNo, targetVersion);
  } catch (const std::exception&) {
    found = false;  // a failed lookup counts as a missing version
  }
  if (!found) {
    pass.undoOutcome = !undo;
    pass.redoOutcome = undo;
    return;
  }
  const std::string& name = entry.Filename;
  std::string enteredAction;
  if (log.locate("SeqNo", {std::to_string(entry.SeqNo)})) {
    UShared::BackupCurrentFileVersion(session, entry.FileID, name, entry.Version);
    setRow(log, entry.SeqNo, "N", name + "_" + std::to_string(entry.Version));
    if (log.locate("SeqNo", {std::to_string(targetSeqNo)})) {
      enteredAction = log.fieldByName("CrudAction").asString();
      UShared::restoreFileVersion(session, entry.FileID, name, targetVersion);
      setRow(log, targetSeqNo, "Y", name);
    }
    log.saveToFile(session.values.workspace + "ChangeLog.xml");
    bool& outcome = undo ? pass.undoOutcome : pass.redoOutcome;
    if (!outcome) pass.undoOutcome = pass.redoOutcome = true;
  }
  const std::string& changed = undo ? entry.CrudAction : enteredAction;
  session.results.TreeDisplayMode = changesTree(changed) ? modes::kCreate : modes::kUpdate;
  UShared::reloadModifiedFile(session, direction, name, entry.FileID, true, true);
  const int count = static_cast<int>(pass.entries.size());
  UShared::showLoadedFileCount(session, direction, static_cast<int>(index) + 1, count);
  main->DisplayActionState(QString::number(index + 1) + "/" + QString::number(count), 1);
  main->statusBar()->repaint();
}

void passEnd(TFMain* main, const UndoRedoPass& pass) {
  main->setUndoRedoEnabled(pass.undoOutcome, pass.redoOutcome);
  main->enableFileErrorNavigation(true);
  main->undoRedoPass = false;
  main->refreshModifiedFiles();
}

}  // namespace

TUndoRedoThread::TUndoRedoThread(TFMain* main, Session& session, const std::string& direction)
    : QThread(main),
      thDirection(direction),
      main_(main),
      session_(session),
      pass_(std::make_shared<UndoRedoPass>()) {
  start();
}

TUndoRedoThread::~TUndoRedoThread() {
  requestInterruption();
  wait();
}

template <typename Step>
bool TUndoRedoThread::onMainThread(Step step) {
  auto done = std::make_shared<QSemaphore>(0);
  std::shared_ptr<UndoRedoPass> pass = pass_;
  TFMain* main = main_;
  const std::string direction = thDirection;
  QMetaObject::invokeMethod(
      main_,
      [pass, done, step, main, direction]() {
        if (!pass->cancelled && !pass->failed) {
          // The pass ends here; the buttons stay off until the next edit.
          guarded({.label = "undoRedo.BtnUndoClick",
                   .message = [&](const std::string& what) { return " " + direction + " " + what; },
                   .before =
                       [&](const std::string&) {
                         pass->failed = true;
                         main->enableFileErrorNavigation(true);
                         main->undoRedoPass = false;
                       }},
                  [&] { step(); });
        }
        done->release();
      },
      Qt::QueuedConnection);
  while (!done->tryAcquire(1, 50)) {
    if (isInterruptionRequested()) {
      pass_->cancelled = true;
      return false;
    }
  }
  return !pass_->failed;
}

void TUndoRedoThread::undoRedo(const std::string& direction) {
  UndoRedoPass& pass = *pass_;
  TFMain* main = main_;
  Session& session = session_;
  if (!onMainThread(
          [&session, main, &pass, direction] { passStart(session, main, pass, direction); }))
    return;
  for (size_t i = 0; i < pass.entries.size(); ++i) {
    if (isInterruptionRequested()) return;
    if (!main->undoRedoPass) {
      onMainThread([main, direction] {
        main->DisplayActionState(QString::fromStdString(direction + " terminated"), 1);
      });
      break;
    }
    if (!onMainThread([&session, main, &pass, direction, i] {
          passEntry(session, main, pass, direction, i);
        }))
      return;
  }
  onMainThread([main, &pass] { passEnd(main, pass); });
}

}  // namespace qv::wb
