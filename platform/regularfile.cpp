#include "platform/regularfile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace qv {

bool existsButIsNotRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int openRegularForReading(const std::string& path) {
  // O_NONBLOCK: opening a FIFO without a writer would wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = openRegularForReading(path);
  if (fd < 0) return false;
  struct stat st {};
  // Read into a string of the size the file has as it is opened; a file that
  // grows meanwhile is read on to its end.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  char more[65536];
  for (;;) {
    const bool inPlace = have < bytes.size();
    const ssize_t got = inPlace ? ::read(fd, bytes.data() + have, bytes.size() - have)
                                : ::read(fd, more, sizeof more);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      bytes.clear();
      errno = error;
      return false;
    }
    if (got == 0) break;
    if (!inPlace) bytes.append(more, static_cast<size_t>(got));
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes.resize(have);
  return true;
}

}  // namespace qv
