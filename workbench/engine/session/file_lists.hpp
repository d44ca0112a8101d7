#pragma once
// The lists of files the workbench works on, as values: the open-file slots,
// the files of the current decode or conversion run and those of the current
// validation run. The load dialog, the search engine, the conversion wizard
// and the validation window fill them; the load, reload, run and export
// routines read them. No grid holds them.
#include <string>
#include <vector>

#include "workbench/engine/runs/batch_file.hpp"
#include "workbench/engine/session/session_fwd.hpp"

namespace qv::wb {

// One slot of the open-file limit: slot i holds the file with ID i + 1.
struct FileSlot {
  static constexpr int kFree = -1;
  int fileId = kFree;  // kFree while the slot is free; 0 while the load dialog gives it out
  std::string name;    // the file name as loaded
  // The decoded file was rewritten on disk (by a change or a validation):
  // its document in memory must be read again.
  bool rewritten = false;
};

// One file of a list the exports and saves work on: its ID and its name.
struct GridFile {
  int id = 0;
  std::string name;
};

// One file of the current validation run: the launcher's row, and whether
// the file's new results are in (reloaded).
struct ValidationFile {
  RunFile file;
  bool reloaded = false;
};

struct FileLists {
  std::vector<FileSlot> fileSlots;            // one per slot of the open-file limit
  std::vector<RunFile> decodeRun;             // the current decode or conversion run
  std::vector<ValidationFile> validationRun;  // the current validation run
};

// A run row's file ID as a number (-1 when it is none).
int fileIdOf(const RunFile& file);

// ---- the open-file slots ------------------------------------------------
// `count` free slots.
void resetFileSlots(Session& session, int count);
// The slot of a file ID, or null when the ID has none.
FileSlot* fileSlot(Session& session, int fileID);
// The name in a file ID's slot ("" for a free slot or no slot).
std::string slotFileName(Session& session, int fileID);
void setFileRewritten(Session& session, int fileID, bool rewritten);
bool fileRewritten(Session& session, int fileID);
// The file is closed: its slot is free again.
void freeFileSlot(Session& session, int fileID);
// Gives out the first free slot: its file ID, or -1 when every slot is taken.
int takeFreeFileSlot(Session& session);

// ---- the current validation run ------------------------------------------
// One file added, its results still to come.
void addValidationFile(Session& session, int fileID, const std::string& name);
// The run's rows as the launcher takes them.
std::vector<RunFile> validationRunFiles(Session& session);

}  // namespace qv::wb
