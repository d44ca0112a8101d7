/*
 * Keeps the open-file slots and the validation run as plain vectors inside the session. File IDs
 * count from 1, and fileSlot turns one into an element, so the name and rewritten helpers share
 * its range check. The slot vector starts empty: until resetFileSlots sizes it, takeFreeFileSlot
 * gives -1.
 */
#include "workbench/engine/session/file_lists.hpp"

#include <exception>
#include <string>

#include "workbench/engine/session/session.hpp"

namespace qv::wb {

int fileIdOf(const RunFile& file) {
  try {
    return std::stoi(file.fileId);
  } catch (const std::exception&) {
    // Reached for text with no leading number and for one beyond int; "12x" still gives 12, as
    // stoi stops at the x.
    return -1;
  }
}

void resetFileSlots(Session& session, int count) {
  session.fileLists.fileSlots.assign(count > 0 ? count : 0, FileSlot{});
}

FileSlot* fileSlot(Session& session, int fileID) {
  std::vector<FileSlot>& all = session.fileLists.fileSlots;
  if (fileID < 1 || fileID > static_cast<int>(all.size())) return nullptr;
  // The pointer goes stale once resetFileSlots assigns the vector anew.
  return &all[fileID - 1];
}

std::string slotFileName(Session& session, int fileID) {
  const FileSlot* slot = fileSlot(session, fileID);
  return slot ? slot->name : std::string();
}

void setFileRewritten(Session& session, int fileID, bool rewritten) {
  if (FileSlot* slot = fileSlot(session, fileID)) slot->rewritten = rewritten;
}

bool fileRewritten(Session& session, int fileID) {
  const FileSlot* slot = fileSlot(session, fileID);
  return slot && slot->rewritten;
}

void freeFileSlot(Session& session, int fileID) {
  if (FileSlot* slot = fileSlot(session, fileID)) *slot = FileSlot{};
}

int takeFreeFileSlot(Session& session) {
  std::vector<FileSlot>& all = session.fileLists.fileSlots;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].fileId != FileSlot::kFree) continue;
    // Marked at once so that the next call cannot give out the same slot.
    all[i].fileId = 0;
    return static_cast<int>(i) + 1;
  }
  return -1;
}

void addValidationFile(Session& session, int fileID, const std::string& name) {
  session.fileLists.validationRun.push_back({RunFile{std::to_string(fileID), name, name}, false});
}

std::vector<RunFile> validationRunFiles(Session& session) {
  std::vector<RunFile> files;
  for (const ValidationFile& f : session.fileLists.validationRun) files.push_back(f.file);
  return files;
}

}  // namespace qv::wb
