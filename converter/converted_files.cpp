/*
 * Writes converted documents to temporary files and renames them into place later. Each successful
 * save adds a pair of paths to a pending list; commit renames the pairs in the order saved, while
 * discard, which the destructor also calls, deletes the temporary files still listed.
 * BackgroundSave runs one such save at a time on another thread, and since nothing here locks the
 * list, finish must have returned before commit or discard is called.
 */
#include "converter/converted_files.hpp"

#include <cstdio>

#include "codec/core/xml_dom_print.hpp"
#include "platform/atomicfile.hpp"

namespace qv::conv {

bool copyFromfileToFile(const std::string& source, const std::string& target) {
  std::string bytes;
  if (!readWholeFile(source, bytes) || !qv::writeFileAtomic(target, bytes)) {
    std::fputs("Cannot read File", stdout);
    return false;
  }
  return true;
}

ConvertedFiles::~ConvertedFiles() { discard(); }

bool ConvertedFiles::save(const codec::dom::Document& doc, const std::string& finalPath) {
  std::string temp = qv::tempPathFor(finalPath);
  if (!qv::writeWholeFile(temp, codec::printDocument(doc))) return false;
  pending_.emplace_back(std::move(temp), finalPath);
  return true;
}

bool ConvertedFiles::save(const std::string& finalPath,
                          const std::function<bool(std::FILE*)>& write) {
  // Created new, as the printed save's: a link planted under the temporary
  // name is never opened, so neither written through nor renamed into place.
  std::string temp = qv::tempPathFor(finalPath);
  std::FILE* file = qv::createNewFile(temp);
  if (!file) return false;
  bool written = write(file) && std::fflush(file) == 0 && !std::ferror(file);
  // fclose stands first in the condition so that the file is closed even after a failed write.
  written = std::fclose(file) == 0 && written;
  if (!written) {
    qv::removeFile(temp);
    return false;
  }
  pending_.emplace_back(std::move(temp), finalPath);
  return true;
}

bool ConvertedFiles::commit() {
  while (!pending_.empty()) {
    auto [temp, final] = pending_.front();
    pending_.erase(pending_.begin());
    if (!qv::commitTempFile(temp, final)) return false;
    committed_.push_back(final);
  }
  return true;
}

void ConvertedFiles::discard() {
  for (const auto& [temp, final] : pending_) qv::removeFile(temp);
  pending_.clear();
}

BackgroundSave::~BackgroundSave() {
  // The thread reads path_, which is destroyed before saving_, so the wait must happen here, while
  // the members still exist.
  if (saving_.valid()) saving_.wait();
}

bool BackgroundSave::finish(std::string* failedPath) {
  if (saving_.valid() && !saving_.get()) failed_ = true;
  if (failed_ && failedPath) *failedPath = path_;
  return !failed_;
}

void BackgroundSave::start(const codec::dom::Document& doc, const std::string& finalPath) {
  if (!finish()) return;
  path_ = finalPath;
  saving_ = std::async(std::launch::async, [this, &doc] { return files_.save(doc, path_); });
}

}  // namespace qv::conv
