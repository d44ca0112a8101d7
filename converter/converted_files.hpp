#pragma once
// The converter's files: exact copies, and the converted documents of an
// entry put in place together.
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/regularfile.hpp"

namespace qv::codec::dom {
class Document;
}  // namespace qv::codec::dom

namespace qv::conv {

// Copies the source's bytes exactly into the target, written whole. When
// either file cannot be opened it prints "Cannot read File" (no line end),
// copies nothing and answers false.
bool copyFromfileToFile(const std::string& source, const std::string& target);

// The converted documents of one file-list entry. Each is saved under a
// temporary name beside its final one; only when all of them are saved are
// they renamed into place, so a failed entry leaves none of them (and the
// source files, which often have the same names, stay untouched).
class ConvertedFiles {
 public:
  ConvertedFiles() = default;
  ConvertedFiles(const ConvertedFiles&) = delete;
  ConvertedFiles& operator=(const ConvertedFiles&) = delete;
  ~ConvertedFiles();  // removes what was saved and not committed

  bool save(const codec::dom::Document& doc, const std::string& finalPath);
  // A document too large to print in memory: `write` writes its bytes into
  // the open temporary file.
  bool save(const std::string& finalPath, const std::function<bool(std::FILE*)>& write);
  bool commit();
  void discard();
  // The final paths committed so far, over every entry of the run.
  const std::vector<std::string>& committed() const { return committed_; }

 private:
  std::vector<std::pair<std::string, std::string>> pending_;  // temporary, final
  std::vector<std::string> committed_;
};

// Saves converted split files through `files`, one at a time, each on a
// thread of its own while the caller reads and converts the next: printing
// a converted split file costs about as much as reading one, and the two
// need not wait for each other. The files are saved in the order started.
class BackgroundSave {
 public:
  explicit BackgroundSave(ConvertedFiles& files) : files_(files) {}
  BackgroundSave(const BackgroundSave&) = delete;
  BackgroundSave& operator=(const BackgroundSave&) = delete;
  ~BackgroundSave();  // waits for the save under way

  // Waits for the save under way. False when it or one before failed;
  // `failedPath` then names the file that failed.
  bool finish(std::string* failedPath = nullptr);
  // Waits for the save under way, then starts saving `doc` as `finalPath`
  // unless a save failed (finish tells). `doc` must stay as it is until the
  // next finish or start.
  void start(const codec::dom::Document& doc, const std::string& finalPath);

 private:
  ConvertedFiles& files_;
  std::future<bool> saving_;
  std::string path_;  // of the save under way, or of the one that failed
  bool failed_ = false;
};

}  // namespace qv::conv
