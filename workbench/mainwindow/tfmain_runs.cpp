// Starting the codec tools: the decode button and validation runs.
#include <tinyxml2.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/path.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/conversion/conversion_list.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/meta/meta_files.hpp"
#include "workbench/engine/meta/vocabularies.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/startup.hpp"
#include "workbench/mainwindow/forms.hpp"
#include "workbench/mainwindow/tfmain.hpp"
#include "workbench/mainwindow/waits.hpp"

namespace qv::wb {

void TFMain::StartFollowProcessTimer() {
  session.values.DecodeRunActive = true;
  session.window.validationStarted = false;
  tmrFollowProcess->setInterval(2000);
  session.values.RefreshWanted = true;
  tmrFollowProcess->start();
  lookSoon();
}

void TFMain::lookSoon() {
  if (!earlyLook_) {
    earlyLook_ = new QTimer(this);
    earlyLook_->setObjectName("earlyLook");
    earlyLook_->setSingleShot(true);
    earlyLook_->setInterval(100);
    connect(earlyLook_, &QTimer::timeout, this, [this] { earlyLook(); });
  }
  earlyLook_->start();
}

void TFMain::earlyLook() {
  guarded("UMain.earlyLook", [&] {
    if (!tmrFollowProcess->isActive() ||
        (!session.values.DecodeRunActive && !session.values.ValidationRunActive) || inFollowTick_)
      return;
    // The steady tick itself is near: it looks.
    if (tmrFollowProcess->remainingTime() <= 2 * earlyLook_->interval()) return;
    const std::vector<RunFile> run =
        session.values.DecodeRunActive ? session.fileLists.decodeRun : validationRunFiles(session);
    if (run.empty()) return;
    const int fileId = std::atoi(run.front().fileId.c_str());
    // Before the tool has shown its work a look would find nothing and count
    // as a tick without progress.
    if (UShared::toolOutputsBegun(session, fileId, run.front().fromFile,
                                  !session.values.DecodeRunActive))
      tmrFollowProcessTimer();
    else earlyLook_->start();
  });
}

void TFMain::StartExecution(const std::string& mode, const std::string& kindText,
                            const std::string& release, const std::string& folder) {
  guarded("UMain.StartExecution", [&] {
    if (mode != modes::kLoading) return;
    const FileKind kind = catalogue::fileKindOf(kindText);
    QDir::setCurrent(QString::fromStdString(session.values.installFolder));
    session.results.StallCount = 0;
    session.results.DecodeEndNotified = false;
    std::string reason;
    // The release's META, METAVAL and help copies the tools and the views read.
    UUtils::SetHelpVersion(session, kind, release);
    ToolRunRequest run;
    run.files = session.fileLists.decodeRun;
    run.fromFileType = run.toFileType = kind;
    run.fromRelease = run.toRelease = release;
    run.sourceFolder = folder;
    run.destinationFolder = session.window.destPath;
    run.action = "decode";
    if (startToolRun(session, run, reason)) {
      if (kind == FileKind::Tap) session.results.CEDListNodeName = "callEventDetails";
      else if (kind == FileKind::Nrtrde) session.results.CEDListNodeName = "callEvents";
      StartFollowProcessTimer();
    } else if (IsDefined(reason)) {
      showMessageBox(QMessageBox::Warning, QString::fromStdString(reason));
    }
  });
}

void TFMain::BtnDecodeFileClick() {
  std::string kind = catalogue::textOf(session.values.loadFileKind),
              release = session.values.loadRelease, folder = session.files.loadFolder;
  if (QDialog* load = dialogForm("TFLoadFile")) {
    // Before the dialog is first shown its boxes are empty: the values the
    // workspace was started with stand.
    auto take = [load](const char* name, std::string& value) {
      auto* c = load->findChild<QComboBox*>(name);
      if (c && !c->currentText().isEmpty()) value = c->currentText().toStdString();
    };
    take("CbFileType", kind);
    take("CbVersion", release);
    take("CBDirName", folder);
  }
  StartExecution(modes::kLoading, kind, release, folder);
}

void TFMain::PrepareForValidation(bool recalc) {
  guarded({.label = "UMain.PrepareForValidation",
           .after =
               [&](const std::string&) {
                 if (!session.values.ValidationRunActive) changeValidationEnded();
               }},
          [&] {
            session.results.ValidationEndNotified = false;
            ++session.results.ValidationRunsStarted;
            if (session.fileLists.validationRun.empty()) {
              showMessageBox(QMessageBox::Information, "Please select the files to validate!");
              return;
            }
            // The tools start now; undo and redo wait until their outputs are reloaded.
            validationPending_ = true;
            applyUndoRedoState();
            QDir::setCurrent(QString::fromStdString(session.values.installFolder));
            if (recalc) {
              session.window.modified = true;
              session.window.canSave = true;
              MSave->setEnabled(true);
            }
            // Each loaded file's document goes back to the workspace and its old
            // error packets away, so the reload waits for the new ones.
            const bool ok = UShared::doValidation(session, validationRunFiles(session), recalc);
            if (!ok) {
              AddToMessagesList("Validation operation failed");
              changeValidationEnded();
              return;
            }
            // The run is followed at once: each file's batch file, written before
            // its tool starts, says the run is going until the tool has ended, and a
            // look before the outputs are there waits for them. (A wait here for the
            // outputs of a validation, which come at its end, kept the change's
            // caller, and the new value it shows, back for 3 s.)
            const double kb = session.results.LargestFileSize;
            if (kb > 30000) tmrFollowProcess->setInterval(30000);
            else if (kb > 20000) tmrFollowProcess->setInterval(20000);
            else if (kb > 15000) tmrFollowProcess->setInterval(15000);
            else if (kb > 10000) tmrFollowProcess->setInterval(10000);
            else if (kb > 5000) tmrFollowProcess->setInterval(5000);
            session.results.ValidatedFileCount = 0;
            session.results.PreviousLoadedCount = -1;
            session.window.validationStarted = true;
            session.values.ValidationRunActive = true;
            session.values.RefreshWanted = true;
            tmrFollowProcess->start();
            DisplayActionState("Validation Initialization...", 1);
            lookSoon();
          });
}

}  // namespace qv::wb
