// The utility unit's log and small routines.
#include "workbench/engine/common/utilities.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <mutex>

#include "platform/path.hpp"
#include "platform/process.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/session/workbench_view.hpp"

namespace qv::wb::UUtils {
namespace {

// Appends timestamped lines to a size-limited text log, formats small number, date and version
// texts, and signals which file is current. The log's path is worked out afresh for each line; the
// lock is then held from opening the file to closing it, so one thread's size check, emptying and
// write cannot mix with another's. Number and date texts come from UShared's formatters.
std::mutex gUtilsLogLock;
// Compared before the write, so the file can pass the limit by one line: at 20,479 bytes it still
// grows, at 20,480 it is emptied.
constexpr off_t kRestartSize = 20 * 1024;

}  // namespace

std::string UtilsMsgLogPath() {
  std::string folder = logInstallFolder();
  if (folder.empty()) folder = executableDir();
  return joinPath(folder, "MsgLog.txt");
}

void WriteUtilsMsgLog(const std::string& label, const std::string& message,
                      const std::string& version, const std::string& category, int code) {
  try {
    std::string line =
        UShared::FormatStoreDateTime(QDateTime::currentDateTime(), UShared::StoreFormatSettings) +
        " " + message + " " + label + " " + std::to_string(code) + " " + version + " " + category +
        "\n";
    std::string path = UtilsMsgLogPath();
    std::lock_guard<std::mutex> hold(gUtilsLogLock);
    // O_APPEND puts the write at the current end of the file, which is offset 0 after the
    // truncation.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat st {};
    // A log of 20 KB or more starts anew with this line.
    if (::fstat(fd, &st) == 0 && st.st_size >= kRestartSize && ::ftruncate(fd, 0) != 0) {
      ::close(fd);
      // A log that cannot be emptied loses this line instead of growing further.
      return;
    }
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
  } catch (...) {
    // A log line that cannot be written is lost; the caller never hears of it.
  }
}

void WriteUtilsMsgLogLine(const std::string& label, const std::string& message) {
  WriteUtilsMsgLog(label, message, UShared::VersionText, UShared::LogCategory, 0);
}

std::string IntToZeroPadStr(long long value, int width) {
  return UShared::ZeroPadInt(value, width);
}

std::string getStoreDateStr(const QDateTime& when) {
  // Relies on StoreFormatSettings putting a ten-character date first.
  return UShared::FormatStoreDateTime(when, UShared::StoreFormatSettings).substr(0, 10);
}

std::string GetVersion(const std::string&, int& major, int& build) {
  // The version is compiled in from the project's version.
  major = QV_VERSION_MAJOR;
  build = QV_VERSION_BUILD;
  return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
         std::to_string(QV_VERSION_RELEASE);
}

void DisplayCurrFileInfos(Session& session, FileKind fileType, const std::string& version,
                          int fileID) {
  guarded({.label = "UUtils.DisplayCurrFileInfos", .log = LogFile::Utilities, .code = 1}, [&] {
    emit session.events().showFileKind(catalogue::textOf(fileType), version);
    // The name comes from the session but the ID from the caller, so CurrentFileName must already
    // be that file's.
    emit session.events().showCurrentFile(session.values.CurrentFileName, fileID);
  });
}

}  // namespace qv::wb::UUtils
