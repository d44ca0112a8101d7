#pragma once
// A cross-process exclusive section: flock on a lock file beside the shared file.
#include <string>

namespace qv {

class FileLock {
 public:
  // Blocks until the lock on `sharedFile` + ".lock" is held. `ok()` is false
  // when the lock file cannot be created.
  explicit FileLock(const std::string& sharedFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qv
