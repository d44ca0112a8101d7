#pragma once
// The version log of the open files (FileModifVers), the version copies of a
// file's working files in the instance workspace, and a few table routines
// used with the log and the instance's other tables.
//
// Datasets are used on the main thread only. A worker (undo and redo) takes
// plain lists from the main thread: the copy list of a file and the rows of
// the current versions, and copies files with copyVersionFiles.
#include <string>
#include <utility>
#include <vector>

#include "platform/clientdataset/clientdataset.hpp"
#include "workbench/engine/runs/batch_file.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb::UShared {

int GetNextFileVersion(Session& session);
int getFileCurrentVersion(Session& session, int fileID);

// Working file and its version copy (full paths).
struct TVersionCopy {
  std::string workingFile;
  std::string versionCopy;
};
// The split IDs of a file, ascending (from CEDSplitFilesList).
std::vector<int> fileSplitIds(Session& session, int fileID);
// The copy list of a file's working files for a version.
std::vector<TVersionCopy> versionCopyList(Session& session, const std::string& fileName,
                                          int version, const std::vector<int>& splitIds);
// Copies each working file to its copy (backup) or back (restore); a source
// that does not exist is skipped. Touches files only: safe on any thread.
void copyVersionFiles(const std::vector<TVersionCopy>& copies, bool restore);

void BackupCurrentFileVersion(Session& session, int fileID, const std::string& fileName,
                              int version);
void restoreFileVersion(Session& session, int fileID, const std::string& fileName, int version);
void backupBeforeModif(Session& session, int fileID, const std::string& fileName);

void addNewFileVersionRecord(Session& session, int fileID, const std::string& fileName,
                             int previousVersion, const std::string& changeKind,
                             const std::string& modified);
void addFileVersion(Session& session, const std::string& action, const std::string& changeKind,
                    int fileID, const std::string& fileName);
// One version row for each file of the list with a file ID.
void addNewFileVersions(Session& session, const std::string& action, const std::string& changeKind,
                        const std::vector<RunFile>& files);
void updateFileVersions(Session& session, const std::string& action, const std::string& changeKind);

// One current version of the log, as undo and redo list them.
struct TFileVersionRow {
  int SeqNo = 0, Version = 0, PrevVersion = 0, NextVersion = 0, FileID = 0;
  std::string Filename, CrudAction;
};
std::vector<TFileVersionRow> currentFileVersions(Session& session);
// The same, with a failure logged and answered as no rows.
std::vector<TFileVersionRow> getListCurrentFileVersions(Session& session);

void emptyCDS(ClientDataSet& dataset);
void filterDatasetByFileID(ClientDataSet& dataset, int fileID, int seqNo);
void deleteFileRecordFromCDS(ClientDataSet& dataset, int fileID);
void fillSearchResultCount(Session& session, int fileID, const std::string& fileName, int count);
void AfficherNombreRecord(Session& session, ClientDataSet& dataset, bool simplePanel);

}  // namespace qv::wb::UShared
