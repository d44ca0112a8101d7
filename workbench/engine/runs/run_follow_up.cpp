// The follow-up of decode and validation runs, the reload of rewritten files,
// the end-of-run notices, the message list and forgetting a closed file.
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "contract/exchanged_files.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/requests.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/loading/call_event_pages.hpp"
#include "workbench/engine/loading/loading.hpp"
#include "workbench/engine/runs/tool_starts.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb {
namespace {

// Date and time in the form of the default locale, so the length varies; messageTexts therefore
// looks for the separator after the stamp instead of cutting at a fixed place.
std::string messageStamp() {
  QLocale locale;
  QDateTime now = QDateTime::currentDateTime();
  return locale.toString(now.date(), QLocale::ShortFormat).toStdString() + " " +
         locale.toString(now.time(), QLocale::LongFormat).toStdString();
}

}  // namespace

// The results of remove are ignored, as a file that has no error lists yet is a normal case.
void DeleteErrorFiles(Session& session, const std::string& fileName) {
  std::remove(UShared::workspaceFile(session, contract::errListFile(fileName)).c_str());
  std::remove(UShared::workspaceFile(session, contract::errCountFile(fileName)).c_str());
}

// Appends one stamped row to the message list and moves to the end of it. Messages about a run as
// a whole, such as its completion, pass -1 for both fileID and cedID. Without a data module the
// call does nothing, not even the signal.
void AddToMessagesList(Session& session, int fileID, int cedID, const std::string& text,
                       int messageType, const std::string& baseBloc, const std::string& nodeParent,
                       const std::string& nodeName, const std::string& error,
                       const std::string& fieldValue) {
  if (!session.DMTAP) return;
  ClientDataSet& list = session.DMTAP->MsgList;
  guarded({.label = "AddToMessagesList",
           .before =
               [&](const std::string&) {
                 // Drops a row left half filled in insert state, so that the next message starts
                 // from browse state.
                 if (list.active() && list.state() != DataSetState::Browse) list.cancel();
               }},
          [&] {
            // The structure is defined only while the list is inactive; an active list keeps the
            // rows it has.
            if (!list.active()) UDMTAP::DefineDataSetStructure(session, list);
            list.setIndexFieldNames("SeqNo");
            // The filter is off while the row is numbered and inserted, so that these steps work
            // on the whole list and not just on the rows the user has chosen to see.
            list.setFiltered(false);
            list.open();
            ResultsState& rs = session.results;
            UShared::GetNextSeqNo(list, 0, rs.MsgSeqNo);
            list.insert();
            list.fieldByName("SeqNo").setAsInteger(rs.MsgSeqNo);
            list.fieldByName("MsgType").setAsInteger(messageType);
            list.fieldByName("FILEID").setAsInteger(fileID);
            list.fieldByName("CEDID").setAsInteger(cedID);
            // messageTexts searches for this exact separator to split off the stamp; change both
            // together.
            list.fieldByName("Messages").setAsString(messageStamp() + " :   " + text);
            list.fieldByName("BaseBloc").setAsString(baseBloc);
            list.fieldByName("NodeParent").setAsString(nodeParent);
            list.fieldByName("NodeName").setAsString(nodeName);
            list.fieldByName("Error").setAsString(error);
            list.fieldByName("FieldValue").setAsString(fieldValue);
            list.post();
            // Puts the user's filter back. A new message that does not match it is stored but not
            // shown.
            if (!rs.MessageListFilter.empty()) {
              list.setFilter(rs.MessageListFilter);
              list.setFiltered(true);
            }
            // Comes after the filter, so the cursor lands on the last row that is visible.
            list.last();
          });
  emit session.events().messagesChanged();
}

// The message texts in list order without their stamps; empty when there is no data module or the
// list was never opened.
std::vector<std::string> messageTexts(Session& session) {
  std::vector<std::string> texts;
  if (!session.DMTAP || !session.DMTAP->MsgList.active()) return texts;
  // A cloned cursor leaves the grid's position and filter alone.
  ClientDataSet rows;
  rows.cloneCursor(session.DMTAP->MsgList, true);
  for (rows.first(); !rows.eof(); rows.next()) {
    const std::string line = rows.fieldByName("Messages").asString();
    // The first separator is the one behind the stamp, so a later one inside the text survives. It
    // is five characters long: in "10:15:00 :   Validation completed." it is found at 8 and the
    // text starts at 13. A line without it is returned whole.
    const auto at = line.find(" :   ");
    texts.push_back(at == std::string::npos ? line : line.substr(at + 5));
  }
  return texts;
}

// Empties the rows but leaves the list active with its structure, and does not touch MsgSeqNo.
void ClearMessagesList(Session& session) {
  if (session.DMTAP && session.DMTAP->MsgList.active()) session.DMTAP->MsgList.emptyDataSet();
  emit session.events().messagesChanged();
}

// ID and name of the current file are set together, because later reloads compare both to tell
// whether the displayed file is concerned.
void firstFileOfWorkspace(Session& session, int fileID, const std::string& name) {
  ProgramValues& pv = session.values;
  session.results.CurrentFileID = fileID;
  pv.CurrentFileName = name;
  pv.CurrentFileType = pv.loadFileKind;
  UUtils::DisplayCurrFileInfos(session, pv.loadFileKind, pv.loadRelease, fileID);
}

// Announces the end of a run, and may be called repeatedly for the same one. A decode is announced
// in either state once DecodeRunActive is off; a validation only in the done state.
void NotifyActionEnd(Session& session, const std::string& state, const std::string& action) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  guarded("NotifyActionEnd", [&] {
    if (state == modes::kRunOn || state == modes::kRunDone) {
      if (action == modes::kDecode) {
        if (!pv.DecodeRunActive) UShared::notifyDecodeCompleted(session, "Data loading completed.");
      } else if (action == modes::kValidate && state == modes::kRunDone) {
        // This flag keeps repeated calls from adding the completion message again.
        if (!rs.ValidationEndNotified) {
          rs.ValidationEndNotified = true;
          UShared::DisplayActionState(session, "Validation completed.", 1);
          UShared::DisplayActionState(session, "", 0);
          AddToMessagesList(session, -1, -1, "Validation completed.", 0);
        }
        // A CEDID of -1 means no call event is in detail view; otherwise its grid line is selected
        // again, also on calls after the announcement.
        const int ced = session.cedDetailRequest.CEDID;
        if (ced != -1) emit session.events().selectGridLine(ced, "signOutMessage");
      }
    }
  });
  // Sent for every state and action, so the wait display also ends when there was nothing to
  // announce.
  emit session.events().pleaseWait(false);
  emit session.events().repaintStatus();
}

}  // namespace qv::wb

namespace qv::wb::UShared {

void DisplayActionState(Session& session, const std::string& text, int panelIndex) {
  guarded({.label = "UShared.DisplayActionState",
           .code = 1,
           .before = [&](const std::string&) { emit session.events().setStatus(panelIndex, ""); }},
          [&] { emit session.events().setStatus(panelIndex, text); });
}

// Shows progress as "3/5" in panel 2. A count above the total is dropped and the panel keeps its
// last text. Only a decode also sends the count through showLoadedCount.
void showLoadedFileCount(Session& session, const std::string& action, int done, int total) {
  guarded({.label = "UShared.showLoadedFileCount", .code = 1}, [&] {
    if (done > total) return;
    std::string text = std::to_string(done) + "/" + std::to_string(total);
    DisplayActionState(session, text, 2);
    if (action == modes::kDecode) emit session.events().showLoadedCount(text);
  });
}

// Both NotifyActionEnd and LoadDecodedBERFilesList can get here for one run. Message, status text
// and tree draw happen the first time only; the count is refreshed on each call. Pass drawTree as
// false when the tree has been drawn already.
void notifyDecodeCompleted(Session& session, const std::string& text, bool drawTree) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  guarded("UShared.notifyDecodeCompleted", [&] {
    if (!rs.DecodeEndNotified) {
      rs.DecodeEndNotified = true;
      AddToMessagesList(session, -1, -1, text, 0);
      DisplayActionState(session, text, 0);
      pv.DecodeRunActive = false;
      if (drawTree) emit session.events().drawTree();
    }
    // Counted from the table's rows and set against the files started, so the panel can show less
    // than the full number, such as "4/5".
    int loaded = UDMTAP::GetTableRecordCount(session.DMTAP->LoadedFiles, "Status = 30");
    showLoadedFileCount(session, modes::kDecode, loaded, rs.StartedFileCount);
  });
}

namespace {

// The search wizard shows a hit of the file and call event of the detail view.
void refocusSearchHit(Session& session) {
  WorkbenchView& view = session.view();
  const UAPPTypes::TNodeContext& ctx = session.NodeContext;
  // Only nodes being added or deleted matter here, and the next test asks that the node belongs to
  // the call event tree and not to another one.
  if (ctx.ActionCode != modes::kAdd && ctx.ActionCode != modes::kDelete) return;
  QTreeWidget* detailTree = view.callEventTree();
  if (!detailTree || ctx.Treeview != detailTree) return;
  const CEDDetailRequest& detail = session.cedDetailRequest;
  ClientDataSet& hits = session.DMTAP->SearchResult;
  if (!hits.active()) return;
  // File ID and call event ID must both match one hit. locate also moves the result list's cursor
  // to that row, which is why it comes before the wizard is focused.
  if (!hits.locate("FILEID;CEDID", {std::to_string(detail.FileID), std::to_string(detail.CEDID)},
                   true))
    return;
  if (view.callEventDetailShowing() && session.searchWizardView)
    session.searchWizardView->focusSearchHit();
}

}  // namespace

// Draws the tree if a refresh is wanted and fileName is the current file, and answers whether it
// did, so that a caller can avoid a second draw.
bool refreshDisplayFirstDecodedFile(Session& session, const std::string& fileName, int pauseMs) {
  ProgramValues& pv = session.values;
  bool drawn = false;
  guarded("UShared.refreshDisplayFirstDecodedFile", [&] {
    if (pv.RefreshWanted && fileName == pv.CurrentFileName) {
      // Events are handled during this wait, so user actions can change the session meanwhile; the
      // display mode is read only afterwards.
      waitKeepingEventsAlive(pauseMs);
      if (session.results.TreeDisplayMode == modes::kUpdate) {
        emit session.events().refreshTree();
      } else {
        emit session.events().drawTree();
        refocusSearchHit(session);
      }
      drawn = true;
    }
    // The wish is used up even if the name did not match: later calls draw nothing until
    // RefreshWanted is set again.
    pv.RefreshWanted = false;
  });
  return drawn;
}

namespace {

// A reload follows a change validated or a version restored, which brought
// the file other pages: its call-event table is collected again from them,
// and the grid's page with it when the grid holds this file's call events
// (the same page, its row kept).
void collectCallEventTableAgain(Session& session, int fileID, const std::string& fileName) {
  ResultsState& rs = session.results;
  ClientDataSet& page = session.DMTAP->CDSCED;
  // ID and name must both be those of the current file, a call type must be chosen and the page
  // open; otherwise the grid shows something else and must not be replaced.
  const bool shown = fileID == rs.CurrentFileID && fileName == session.values.CurrentFileName &&
                     IsDefined(rs.CEDPageCallType) && page.active();
  if (!shown) {
    // Only the stored first page is renewed here; the grid is left alone and gets no signal.
    UDMTAP::SaveFirstCEDPage(session, fileID, fileName);
    return;
  }
  UDMTAP::ReloadCEDPage(session, fileID, fileName);
  // Sent after the reload, so that the grid reads the new rows.
  emit session.events().callEventPageChanged();
}

}  // namespace

// Replaces a file's document by what is now on disk, then brings tree, rewritten mark and call
// event table into line with it. The steps after the load run only if it succeeded; on failure the
// old document is already dropped and the rewritten mark stays.
bool reloadModifiedFile(Session& session, const std::string& action, const std::string& fileName,
                        int fileID, bool pauseFirst, bool refreshWanted) {
  return guarded("UShared.reloadModifiedFile", false, [&]() -> bool {
    dropFileDocument(session, fileID);
    bool loaded = loadOneBERFileToMemory(session, action, fileID, fileName, modes::kReload);
    if (loaded) {
      emit session.events().enableSave(true);
      // The pause gave a file being written time to settle; the tools write
      // every output under a temporary name and rename it, so an output
      // that is there is whole and the reload goes straight on.
      (void)pauseFirst;
      // Set right before the draw that uses it up, so each reload decides for itself whether the
      // tree is redrawn.
      session.values.RefreshWanted = refreshWanted;
      refreshDisplayFirstDecodedFile(session, fileName, 300);
      setFileRewritten(session, fileID, false);
      collectCallEventTableAgain(session, fileID, fileName);
    }
    return loaded;
  });
}

// The caller's recalculation choice decides the validation runs' one.
bool doValidation(Session& session, const std::vector<RunFile>& files, bool recalculate) {
  // Saves the documents held in memory, clears the traces of earlier runs and starts the tool on
  // the workspace. An empty list answers false; otherwise the answer does not depend on the start,
  // whose failure is shown as a message.
  return guarded("UShared.doValidation", false, [&]() -> bool {
    if (files.empty()) return false;
    const std::string& ws = session.values.workspace;
    for (const RunFile& file : files) {
      if (!IsDefined(file.fileId)) continue;
      int fileID = fileIdOf(file);
      const std::string& fileName = file.fromFile;
      // The tool reads files, not memory, so edits must reach the workspace before the start. A
      // file without a document keeps the XML it has there.
      if (XmlDocumentPtr doc = fileDocument(session, fileID)) doc->save(ws + fileName + ".xml");
      // Error lists of an earlier run must go before the start, or the follow-up could take them
      // for this run's.
      DeleteErrorFiles(session, fileName);
      // The reload waits for this run's result, never the last run's.
      clearDecodeListResult(session, fileID);
    }
    ToolRunRequest request;
    request.files = files;
    // Source and target share kind, release and folder: a validation works on the files in place.
    request.fromFileType = request.toFileType = session.values.loadFileKind;
    request.fromRelease = request.toRelease = session.values.loadRelease;
    std::string folder = ws;
    // Removes the slash the workspace path ends with: "/data/7/" becomes "/data/7".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    request.sourceFolder = request.destinationFolder = folder;
    request.action = "validate";
    // With source and destination the same, the output already exists, so the run has to be told
    // to redo it.
    request.forced = true;
    request.recalculate = recalculate;
    std::string errorText;
    bool started = startToolRun(session, request, errorText);
    if (!started && IsDefined(errorText)) session.view().showMessage(errorText);
    return true;
  });
}

}  // namespace qv::wb::UShared

namespace qv::wb::UUtils {

namespace {

// The run's files this look tries, without their error lists (a large
// file's runs to hundreds of thousands of rows); answers whether the
// displayed file was drawn.
bool loadRunFilesWithoutTheirLists(Session& session) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  rs.DeferErrorLists = true;
  // The destructor resets the flag on every way out, exceptions included; left on, later loads
  // would keep putting their error lists aside.
  struct EndDeferring {
    ResultsState& results;
    ~EndDeferring() { results.DeferErrorLists = false; }
  } endDeferring{rs};
  bool drawn = false;
  if (rs.StartedFileCount >= 1) {
    // The run's first file is followed; the others load as they are tried.
    const std::vector<RunFile>& run = session.fileLists.decodeRun;
    int fileID = run.empty() ? -1 : fileIdOf(run.front());
    std::string fileName = run.empty() ? std::string() : run.front().fromFile;
    UShared::loadOneBERFileToMemory(session, modes::kDecode, fileID, fileName,
                                    modes::kFirstTimeLoad);
    drawn = UShared::refreshDisplayFirstDecodedFile(session, fileName, 300);
  }
  // No file has been added since the previous look. If that look ended with 3 loaded and there are
  // still 3, the stall count rises; the signal goes out only while the decode is active.
  if (pv.LoadedFileCount == rs.PreviousLoadedCount) {
    ++rs.StallCount;
    if (pv.DecodeRunActive) emit session.events().decodeRunStalled();
  }
  return drawn;
}

}  // namespace

// One look of the decode follow-up, meant to be repeated while the tools work: load what is there,
// draw, read the postponed error lists, and announce the end once all started files are loaded.
// The state passed in is returned unchanged.
std::string LoadDecodedBERFilesList(Session& session, const std::string& state) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  return guarded({.label = "UUtils.LoadDecodedBERFilesList", .log = LogFile::Utilities},
                 modes::kRunDone, [&]() -> std::string {
                   UShared::DisplayActionState(session, "Loaded Files : ", 1);
                   const bool drawnNow = loadRunFilesWithoutTheirLists(session);
                   // Stored only after the load attempt, which compares against the previous
                   // look's count; set earlier, every look would seem stalled.
                   rs.PreviousLoadedCount = pv.LoadedFileCount;
                   const bool everyFileLoaded = pv.LoadedFileCount == rs.StartedFileCount;
                   // Applies once per run, when the last files are in but their lists are still to
                   // be read.
                   if (everyFileLoaded && !rs.PendingErrorLists.empty() && !rs.DecodeEndNotified) {
                     // The displayed file is drawn first; the run is over once the lists are read
                     // and shown.
                     if (!drawnNow) emit session.events().drawTree();
                     UShared::loadPendingErrorLists(session);
                     // false, because the tree was drawn either during the load or just above.
                     UShared::notifyDecodeCompleted(session, "Data loading completed.", false);
                     return state;
                   }
                   // The lists of the files this look loaded, after its draw: the others'
                   // tools are still at work meanwhile.
                   UShared::loadPendingErrorLists(session);
                   if (everyFileLoaded)
                     UShared::notifyDecodeCompleted(session, "Data loading completed.");
                   return state;
                 });
}

// One look of the validation follow-up. Rows already reloaded are only counted, and a file whose
// reload fails stays unmarked and is tried again on the next look.
void LoadValidatedFileList(Session& session) {
  ProgramValues& pv = session.values;
  ResultsState& rs = session.results;
  guarded({.label = "UUtils.LoadValidatedFileList", .log = LogFile::Utilities}, [&] {
    std::vector<ValidationFile>& run = session.fileLists.validationRun;
    const int rows = static_cast<int>(run.size());
    int done = 0;
    for (ValidationFile& entry : run) {
      // Read anew for each file, since a reload can wait with events running and the run may be
      // ended in that time.
      if (!pv.ValidationRunActive) break;
      if (entry.reloaded) {
        ++done;
        continue;
      }
      int fileID = fileIdOf(entry.file);
      const std::string fileName = entry.file.fromFile;
      const std::string wizardAction =
          session.searchWizardView ? session.searchWizardView->currentAction() : "";
      // Only the displayed file needs a redraw, except while the search wizard is adding, when
      // each reload asks for one.
      bool refresh = fileID == rs.CurrentFileID || wizardAction == modes::kAdd;
      if (UShared::reloadModifiedFile(session, modes::kValidate, fileName, fileID, true, refresh)) {
        entry.reloaded = true;
        ++done;
        UShared::showLoadedFileCount(session, modes::kValidate, done, rows);
      }
    }
    rs.ValidatedFileCount = done;
    // An empty list ends the run at once, as 0 >= 0 holds.
    if (done >= rows) pv.ValidationRunActive = false;
  });
}

// Takes a file out of the name list and out of both tables that mirror it. If the name is not
// among the loaded ones, the tables are not touched either.
void removeFilenameFromLoadedComboList(Session& session, int fileID, const std::string& fileName) {
  guarded({.label = "UUtils.removeFilenameFromLoadedComboList",
           .log = LogFile::Utilities,
           .message = [&](const std::string& what) { return fileName + ": " + what; }},
          [&] {
            WorkbenchView& view = session.view();
            const std::vector<std::string> names = view.loadedFileNames();
            // The session's count and the view's list can differ; the smaller one keeps the index
            // inside names.
            const int count =
                std::min(session.values.LoadedFileCount, static_cast<int>(names.size()));
            for (int i = 0; i < count; ++i) {
              if (names[i] != fileName) continue;
              emit session.events().removeLoadedFileName(fileName);
              UShared::UpdateLoadedFilesCDS(session.DMTAP->LoadedFiles, "dsDelete", fileID,
                                            fileName, 0, "");
              UShared::UpdateLoadedFilesCDS(session.DMTAP->FileNavigation, "dsDelete", fileID,
                                            fileName, 0, "");
              return;
            }
          });
}

// Releases what the session holds for a file: slot, document, error list and error count row. An
// ID without a slot changes nothing.
void removeFileDocRef(Session& session, int fileID) {
  guarded({.label = "UUtils.removeFileDocRef",
           .log = LogFile::Utilities,
           .message =
               [&](const std::string& what) {
                 return "FileID: " + std::to_string(fileID) + ": " + what;
               }},
          [&] {
            const std::vector<FileSlot>& all = session.fileLists.fileSlots;
            for (size_t row = 0; row < all.size(); ++row) {
              if (all[row].fileId != fileID) continue;
              freeFileSlot(session, fileID);
              // The slot is the file's (slot = file ID - 1).
              UShared::dropFileDocument(session, fileID);
              // Error lists are stored by slot row, but there may be fewer of them than slots.
              if (row < session.ErrorDatasets.size()) {
                // Must come before the reset, as it needs the list that the reset destroys.
                UShared::forgetErrorListBytes(session.ErrorDatasets[row].get());
                session.ErrorDatasets[row].reset();
              }
              ClientDataSet& counts = session.DMTAP->BERFilesErrorsCount;
              // A file may have no count row, so the delete depends on locate having found one;
              // otherwise another file's row would go.
              if (counts.active() && counts.locate("FileID", {std::to_string(fileID)}))
                counts.deleteRecord();
              return;
            }
          });
}

}  // namespace qv::wb::UUtils
