// Version log and version copies of the open files; table routines.
#include "workbench/engine/loading/versions.hpp"

#include <QCoreApplication>
#include <stdexcept>

#include "contract/exchanged_files.hpp"
#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "platform/text.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/messages.hpp"
#include "workbench/engine/common/modes.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/text_helpers.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UShared {
namespace {

// Qt can tell the path of the program once an application object exists. Without one, a fixed name
// takes its place at the front of the error labels.
std::string programPath() {
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString()
                                      : std::string("QUORVELIN");
}

// The suffix takes the place of the ".xml" ending: version 2 of "name.xml" is "name~2~.xml".
std::string versionSuffix(int version) { return "~" + std::to_string(version) + "~.xml"; }

// A working file as the tools wrote it (their spelling may differ in letter case).
std::string workingPath(Session& session, const std::string& name) {
  return findFileNoCase(session.values.workspace, name);
}

}  // namespace

// One more than the version in the last row by SeqNo, whichever file that row belongs to; it is
// not the highest version in the log. If file 1 is at version 3 and file 2 is then decoded at
// version 0, the answer is 1. An empty log gives 0, and a failure gives -1, which
// updateFileVersions checks for.
int GetNextFileVersion(Session& session) {
  return guarded("UShared.GetNextFileVersion", -1, [&]() -> int {
    ClientDataSet& log = session.DMTAP->FileModifVers;
    log.open();
    ClientDataSet cursor(log.name());
    // The cursor is sorted and moved in place of the log, which keeps its own order and current
    // row.
    cursor.cloneCursor(log, true);
    cursor.setIndexFieldNames("SeqNo");
    if (cursor.recordCount() == 0) return 0;
    cursor.last();
    return cursor.fieldByName("Version").asInteger() + 1;
  });
}

// A file without a current row gives 0, and so does a failure, so a caller cannot tell either from
// a real version 0.
int getFileCurrentVersion(Session& session, int fileID) {
  return guarded("UShared.getFileCurrentVersion", 0, [&]() -> int {
    ClientDataSet& log = session.DMTAP->FileModifVers;
    log.open();
    std::string text = UDMTAP::GetTableFieldValue(
        log, "Version",
        "FileID = " + std::to_string(fileID) + " And Current = " + quotedFilterValue("Y"));
    return text.empty() ? 0 : static_cast<int>(files::parseInteger(text));
  });
}

std::vector<int> fileSplitIds(Session& session, int fileID) {
  std::vector<int> ids;
  ClientDataSet& splits = session.DMTAP->CEDSplitFilesList;
  // A split list that is not open means no splits. It is not opened here, unlike the log in the
  // routines above.
  if (!splits.active()) return ids;
  ClientDataSet cursor(splits.name());
  cursor.cloneCursor(splits, true);
  // The index gives the ascending order: rows added as 3, 1, 2 are returned as 1, 2, 3.
  cursor.setIndexFieldNames("FileID;splitId");
  cursor.setFilter("FileID = " + std::to_string(fileID));
  cursor.setFiltered(true);
  for (cursor.first(); !cursor.eof(); cursor.next())
    ids.push_back(cursor.fieldByName("splitId").asInteger());
  return ids;
}

// Builds four fixed pairs and two more for each split ID, so three splits give ten pairs. It does
// not check which files exist, as copyVersionFiles does that. The working names are looked up in
// the workspace at the time of the call, and the tables are not read, which is why the split IDs
// are passed in.
std::vector<TVersionCopy> versionCopyList(Session& session, const std::string& fileName,
                                          int version, const std::vector<int>& splitIds) {
  const std::string& workspace = session.values.workspace;
  // The working files are named after the whole file name, a point in it
  // included ("tap_3_12_valid.ber.xml").
  const std::string& name = fileName;
  std::string suffix = versionSuffix(version);
  std::vector<TVersionCopy> copies;
  // For the stem "X_CED" and version 0 this pairs "X_CED.xml" with "X_CED~0~.xml".
  auto add = [&](const std::string& stem) {
    copies.push_back({workingPath(session, stem + ".xml"), joinPath(workspace, stem + suffix)});
  };
  add(name);
  add(name + "_CED");
  add(name + std::string(contract::kErrListEnding));
  add(name + std::string(contract::kErrCountEnding));
  for (int s : splitIds) {
    // A split has two files, its page and its split file: split 2 of "X" adds "X_CED_2" and
    // "X_ced_split_2".
    add(contract::cedPageStem(name, s));
    std::string split = contract::splitFileStem(name, s);
    copies.push_back({workingPath(session, split + ".xml"), joinPath(workspace, split + suffix)});
  }
  return copies;
}

// A version keeps the working files as they are (a large file's split files
// and pages run to gigabytes, so they are kept as second names, not copied);
// a restore copies them back, so that the working files never share their
// content with a version.
void copyVersionFiles(const std::vector<TVersionCopy>& copies, bool restore) {
  for (const TVersionCopy& c : copies) {
    const std::string& from = restore ? c.versionCopy : c.workingFile;
    const std::string& to = restore ? c.workingFile : c.versionCopy;
    // A missing source leaves its target as it is. After a restore, a working file that has no
    // copy in that version therefore keeps its present content.
    if (!qv::isRegularFile(from)) continue;
    // A backup shares its content with the working file, so whoever changes a working file later
    // must put a new file in its place by a rename. Writing into the existing file would change
    // the version too.
    if (restore) files::copyFileWhole(from, to);
    else files::snapshotFileWhole(from, to);
  }
}

// Reads the split list, so it belongs on the main thread. A worker calls copyVersionFiles with a
// list made beforehand.
void BackupCurrentFileVersion(Session& session, int fileID, const std::string& fileName,
                              int version) {
  guarded(
      {.labelOf = [&] { return std::string(programPath() + ".UShared.BackupCurrentFileVersion"); }},
      [&] {
        copyVersionFiles(versionCopyList(session, fileName, version, fileSplitIds(session, fileID)),
                         false);
      });
}

// Brings back files and leaves the log rows alone. The split IDs are those in the list now, not
// those at the time of the backup, so the copy of a split that has since left the list is not
// restored.
void restoreFileVersion(Session& session, int fileID, const std::string& fileName, int version) {
  guarded({.labelOf = [&] { return std::string(programPath() + ".UShared.restoreFileVersion"); }},
          [&] {
            copyVersionFiles(
                versionCopyList(session, fileName, version, fileSplitIds(session, fileID)), true);
          });
}

// Has to run before the files are changed and before addFileVersion logs the change. The copy is
// named after the version that is current at this moment: a file at version 1 is kept as "~1~",
// whereas after the logging the old content would be looked for under the wrong number.
void backupBeforeModif(Session& session, int fileID, const std::string& fileName) {
  BackupCurrentFileVersion(session, fileID, fileName, getFileCurrentVersion(session, fileID));
}

// Appends a row marked as current but does not unmark the row that was current before;
// addFileVersion does that first. With previous version 2 and version 3 already logged for the
// file, the new row gets PrevVersion 2, Version 4 and NextVersion 5.
void addNewFileVersionRecord(Session& session, int fileID, const std::string& fileName,
                             int previousVersion, const std::string& changeKind,
                             const std::string& modified) {
  ClientDataSet& log = session.DMTAP->FileModifVers;
  guarded(
      {.labelOf = [&] { return std::string(programPath() + ".UShared.addNewFileVersionRecord"); }},
      [&] {
        log.open();
        // Rows hidden by a filter could be missed by the search below, and a version number would
        // then be given twice.
        log.setFiltered(false);
        // A reference into the session, so that the number is kept from one call to the next.
        int& seqNo = session.files.FileModifVersSeqNo;
        GetNextSeqNo(log, 0, seqNo);
        int version = previousVersion + 1;
        while (
            log.locate("FileID;Version", {std::to_string(fileID), std::to_string(version)}, true))
          ++version;
        log.append();
        try {
          log.fieldByName("SeqNo").setAsInteger(seqNo);
          log.fieldByName("PrevVersion").setAsInteger(previousVersion);
          log.fieldByName("Version").setAsInteger(version);
          log.fieldByName("NextVersion").setAsInteger(version + 1);
          log.fieldByName("FileID").setAsInteger(fileID);
          log.fieldByName("Filename").setAsString(fileName);
          log.fieldByName("CrudAction").setAsString(changeKind);
          log.fieldByName("Current").setAsString("Y");
          log.fieldByName("Modified").setAsString(modified);
          log.post();
        } catch (...) {
          // Drops the half-filled row, so that the log is not left in the middle of an append, and
          // passes the error on to guarded.
          log.cancel();
          throw;
        }
        // A file's first version, written by its decode, leaves nothing to undo.
        if (previousVersion >= 0) emit session.events().enableUndo(true);
      });
}

// Two cases write to the log: a validation of a file that has a current row closes that row and
// adds the next version, and a decode of a file that has none adds version 0. Other combinations
// change nothing, which makes repeated calls for the same decode harmless.
void addFileVersion(Session& session, const std::string& action, const std::string& changeKind,
                    int fileID, const std::string& fileName) {
  ClientDataSet& log = session.DMTAP->FileModifVers;
  guarded({.labelOf = [&] { return std::string(programPath() + ".UShared.addFileVersion"); }}, [&] {
    log.open();
    log.setFiltered(false);
    bool found = log.locate("FileID;Current", {std::to_string(fileID), "Y"}, true);
    if (found && action == modes::kValidate) {
      int version = log.fieldByName("Version").asInteger();
      log.edit();
      try {
        // The closed row gets a name with its version, "X" at version 0 becoming "X_0.xml". This
        // is not the name of the copy on disk, which is "X~0~.xml".
        log.fieldByName("Filename").setAsString(fileName + "_" + std::to_string(version) + ".xml");
        log.fieldByName("Current").setAsString("N");
        log.post();
      } catch (...) {
        log.cancel();
        throw;
      }
      // Comes after the old row is closed, so that the file does not have two current rows. The
      // version was read beforehand because the append moves the log to another row.
      addNewFileVersionRecord(session, fileID, fileName, version, changeKind, "Y");
    } else if (!found && action == modes::kDecode) {
      // Previous version -1 gives version 0 and keeps undo disabled.
      addNewFileVersionRecord(session, fileID, fileName, -1, changeKind, "N");
    }
  });
}

void addNewFileVersions(Session& session, const std::string& action, const std::string& changeKind,
                        const std::vector<RunFile>& files) {
  guarded({.labelOf = [&] { return std::string(programPath() + ".UShared.addNewFileVersions"); }},
          [&] {
            session.DMTAP->FileModifVers.open();
            for (const RunFile& file : files) {
              // Blanks around the ID would fail the digits test below and the file would be left
              // out of the log.
              std::string id = qv::trim(file.fileId);
              const std::string& name = file.fromFile;
              // A row without a file (no number in column 0) has nothing to log.
              if (!isDigits(id) || name.empty()) continue;
              addFileVersion(session, action, changeKind, static_cast<int>(files::parseInteger(id)),
                             name);
            }
          });
}

// Sets the number of the run and, for a decode, logs its files. The number is taken before the
// rows are added: with an empty log the first call gives run version 0, and a second call, which
// finds a last row at version 0, gives 1.
void updateFileVersions(Session& session, const std::string& action,
                        const std::string& changeKind) {
  FilesState& state = session.files;
  int next = GetNextFileVersion(session);
  // -1 means that the log could not be read. The number then goes on from the previous run.
  state.RunVersion = next == -1 ? state.PreviousRunVersion + 1 : next;
  if (action == modes::kDecode)
    addNewFileVersions(session, action, changeKind, session.fileLists.decodeRun);
  state.PreviousRunVersion = state.RunVersion;
}

// One row for each current version, in the order of logging. Errors go to the caller, whereas
// getListCurrentFileVersions catches them.
std::vector<TFileVersionRow> currentFileVersions(Session& session) {
  std::vector<TFileVersionRow> rows;
  ClientDataSet& log = session.DMTAP->FileModifVers;
  log.open();
  ClientDataSet cursor(log.name());
  cursor.cloneCursor(log, true);
  cursor.setIndexFieldNames("SeqNo");
  cursor.setFilter("Current = " + quotedFilterValue("Y"));
  cursor.setFiltered(true);
  for (cursor.first(); !cursor.eof(); cursor.next()) {
    TFileVersionRow r;
    r.SeqNo = cursor.fieldByName("SeqNo").asInteger();
    r.Version = cursor.fieldByName("Version").asInteger();
    r.PrevVersion = cursor.fieldByName("PrevVersion").asInteger();
    r.NextVersion = cursor.fieldByName("NextVersion").asInteger();
    r.FileID = cursor.fieldByName("FileID").asInteger();
    r.Filename = cursor.fieldByName("Filename").asString();
    r.CrudAction = cursor.fieldByName("CrudAction").asString();
    rows.push_back(r);
  }
  return rows;
}

std::vector<TFileVersionRow> getListCurrentFileVersions(Session& session) {
  return guarded(
      {.labelOf =
           [&] { return std::string(programPath() + ".UShared.getListCurrentFileVersions"); }},
      {}, [&]() -> std::vector<TFileVersionRow> { return currentFileVersions(session); });
}

void emptyCDS(ClientDataSet& dataset) {
  guarded("UShared.emptyCDS", [&] {
    if (!dataset.active()) return;
    // The filter goes first, so that the count and the emptying also cover the rows it hides.
    dataset.setFiltered(false);
    if (dataset.recordCount() > 0) dataset.emptyDataSet();
  });
}

void filterDatasetByFileID(ClientDataSet& dataset, int fileID, int seqNo) {
  guarded(
      {.labelOf = [&] { return std::string(programPath() + "->UShared.filterDatasetByFileID"); }},
      [&] {
        UDMTAP::ApplyTableFilter(dataset, "FileID = " + std::to_string(fileID));
        UDMTAP::OrderTableBy(dataset, "CEDID");
        // The filter and the order are set by now, so -1 means the first row of this file by
        // CEDID; another number moves to the row with that SeqNo.
        if (seqNo == -1) dataset.first();
        else dataset.locate("SeqNo", {std::to_string(seqNo)});
      });
}

void deleteFileRecordFromCDS(ClientDataSet& dataset, int fileID) {
  guarded("UShared.deleteFileRecordFromCDS", [&] {
    // Rows of the file hidden by a filter must go too. The loop below searches again after each
    // deletion until no row of the file is left.
    dataset.setFiltered(false);
    dataset.open();
    dataset.first();
    while (dataset.locate("FILEID", {std::to_string(fileID)}, true)) dataset.deleteRecord();
  });
}

void fillSearchResultCount(Session& session, int fileID, const std::string& fileName, int count) {
  ClientDataSet& counts = session.DMTAP->ResultCount;
  guarded({.label = "UShared.fillSearchResultCount",
           .before =
               [&](const std::string&) {
                 // Cancels a row that was begun before the failure. The table may not be open, if
                 // opening it was what failed.
                 if (counts.active()) counts.cancel();
               }},
          [&] {
            counts.open();
            counts.append();
            counts.fieldByName("FileID").setAsInteger(fileID);
            counts.fieldByName("Filename").setAsString(fileName);
            counts.fieldByName("ResultCount").setAsInteger(count);
            counts.post();
          });
}

void AfficherNombreRecord(Session& session, ClientDataSet& dataset, bool simplePanel) {
  guarded({.label = "UShared.AfficherNombreRecord", .code = 1}, [&] {
    int kept = dataset.recNo();
    dataset.last();
    int count = dataset.recordCount();
    std::string text = UMessages::LoadResString(64268) + std::to_string(count);
    if (simplePanel) emit session.events().showStatusMessage(text);
    else emit session.events().setStatus(0, text);
    dataset.first();
    // Walks back by counting: from row 1, four steps lead to row 5. An empty table takes no step.
    for (int i = 1; i < kept && !dataset.eof(); ++i) dataset.next();
  });
}

}  // namespace qv::wb::UShared
