/*
 * Writes files so that a reader finds either the old content or the complete new one.
 * writeFileAtomic() picks a hidden temporary name beside the target, writes everything there and
 * renames it into place; the single steps are open to callers that stream their data. A failed
 * step removes the temporary file.
 */
#include "platform/atomicfile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv {

// "/a/b.xml" becomes something like "/a/.b.xml.4711.0.tmp". Staying in the folder keeps the rename
// within one file system; the counter tells apart calls of the same process.
std::string tempPathFor(const std::string& finalPath) {
  static std::atomic<unsigned> counter{0};
  auto slash = finalPath.rfind('/');
  std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  return folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) +
         ".tmp";
}

bool commitTempFile(const std::string& tempPath, const std::string& finalPath) {
  if (std::rename(tempPath.c_str(), finalPath.c_str()) == 0) return true;
  std::remove(tempPath.c_str());
  return false;
}

std::FILE* createNewFile(const std::string& path, const char* mode) {
  const int access = std::strchr(mode, '+') ? O_RDWR : O_WRONLY;
  const int fd = ::open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    // close and unlink may overwrite errno, which callers are promised.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
  }
  return f;
}

bool writeWholeFile(const std::string& path, std::string_view content) {
  FILE* f = createNewFile(path);
  if (!f) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // fclose comes first in the expression so that it runs even after a short write; it also reports
  // errors of data still buffered.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool writeFileAtomic(const std::string& finalPath, std::string_view content) {
  std::string tmp = tempPathFor(finalPath);
  return writeWholeFile(tmp, content) && commitTempFile(tmp, finalPath);
}

bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace qv
