/*
 * Keeps the one process-wide set of file lists and reaches its slots by file ID. IDs count from 1
 * and the slot vector from 0, so lookups go through fileSlot, which answers null outside the
 * range; readers then give an empty name or false, and setters change nothing. A slot is claimed
 * by takeFreeFileSlot and returned by freeFileSlot.
 */
#include "workbench/foundation/file_lists.hpp"

#include <exception>
#include <string>

namespace qv::wb {

FileLists& fileLists() {
  static FileLists lists;
  return lists;
}

int fileIdOf(const RunFile& file) {
  try {
    return std::stoi(file.fileId);
  } catch (const std::exception&) {
    return -1;
  }
}

void resetFileSlots(int count) { fileLists().fileSlots.assign(count > 0 ? count : 0, FileSlot{}); }

FileSlot* fileSlot(int fileID) {
  std::vector<FileSlot>& all = fileLists().fileSlots;
  if (fileID < 1 || fileID > static_cast<int>(all.size())) return nullptr;
  return &all[fileID - 1];
}

std::string slotFileName(int fileID) {
  const FileSlot* slot = fileSlot(fileID);
  return slot ? slot->name : std::string();
}

void setFileRewritten(int fileID, bool rewritten) {
  if (FileSlot* slot = fileSlot(fileID)) slot->rewritten = rewritten;
}

bool fileRewritten(int fileID) {
  const FileSlot* slot = fileSlot(fileID);
  return slot && slot->rewritten;
}

void freeFileSlot(int fileID) {
  if (FileSlot* slot = fileSlot(fileID)) *slot = FileSlot{};
}

// Replaces kFree with 0 before the 1-based ID goes out, which marks the slot as taken. With only
// index 2 free it answers 3; with none free, -1.
int takeFreeFileSlot() {
  std::vector<FileSlot>& all = fileLists().fileSlots;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].fileId != FileSlot::kFree) continue;
    all[i].fileId = 0;
    return static_cast<int>(i) + 1;
  }
  return -1;
}

void addValidationFile(int fileID, const std::string& name) {
  fileLists().validationRun.push_back({RunFile{std::to_string(fileID), name, name}, false});
}

std::vector<RunFile> validationRunFiles() {
  std::vector<RunFile> files;
  for (const ValidationFile& f : fileLists().validationRun) files.push_back(f.file);
  return files;
}

}  // namespace qv::wb
