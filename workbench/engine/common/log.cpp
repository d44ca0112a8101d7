// The workbench's log and its date and time texts.
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

#include "platform/path.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UShared {

std::string VersionText;
const std::string LogCategory = "Standard";
TFormatSettings StoreFormatSettings;

namespace {
// Held across open, write and close, so the threads of this process append one line at a time.
std::mutex gMsgLogLock;
}

// An empty result means there is no data folder, and WriteMsgLog then drops the line.
std::string MsgLogPath() {
  const std::string data = logDataFolder();
  if (data.empty()) return {};
  return joinPath(joinPath(data, "tmp"), "MsgLog.txt");
}

void WriteMsgLog(const std::string& label, const std::string& message, const std::string& version,
                 const std::string& category, int code) {
  try {
    std::string path = MsgLogPath();
    if (path.empty()) return;
    QDateTime now = QDateTime::currentDateTime();
    // The line is built whole before the lock is taken and goes out in one write call, which
    // O_APPEND needs to keep it together.
    std::string line = now.date().toString("yyyy/MM/dd").toStdString() + " " +
                       GetStoreTimeStr(now.time()) + " " + message + " " + label + " " +
                       std::to_string(code) + " " + version + " " + category + "\n";
    std::lock_guard<std::mutex> hold(gMsgLogLock);
    // O_APPEND keeps whole lines apart even when another process appends too.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // O_CREAT makes the file but not its folder: without "tmp" the open fails and the line is
    // dropped.
    if (fd < 0) return;
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
  } catch (...) {
    // A log line that cannot be written is lost; the caller never hears of it.
  }
}

void WriteMsgLogLine(const std::string& label, const std::string& message, int code) {
  WriteMsgLog(label, message, VersionText, LogCategory, code);
}

void setDateFormatSettings(TFormatSettings& settings) {
  settings = TFormatSettings{};
  settings.DateSeparator = '/';
  settings.TimeSeparator = ':';
  settings.ShortDateFormat = "YYYY/MM/DD";
  settings.ShortTimeFormat = "HH:MM:SS";
  settings.LongTimeFormat = "HH:MM:SS";
}

namespace {

// Turns the settings' "YYYY/MM/DD" style into the text of a date or time.
// "MM" is the month in a date format and the minutes in a time format.
std::string applyFormat(const std::string& format, const QDateTime& when, char dateSep,
                        char timeSep, bool isDate) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    // Tries one token at position i and steps past it only on a match, so a failed test leaves i
    // for the next one.
    auto take = [&](const char* token) {
      size_t n = std::char_traits<char>::length(token);
      if (format.compare(i, n, token) != 0) return false;
      i += n;
      return true;
    };
    // With the time 09:05:03, "HH:MM:SS" gives "09:05:03": MM takes the minute because isDate is
    // false. A character matching no token is copied, so each pass moves on.
    if (take("YYYY")) out += ZeroPadInt(when.date().year(), 4);
    else if (take("MM")) out += ZeroPadInt(isDate ? when.date().month() : when.time().minute(), 2);
    else if (take("DD")) out += ZeroPadInt(when.date().day(), 2);
    else if (take("HH")) out += ZeroPadInt(when.time().hour(), 2);
    else if (take("SS")) out += ZeroPadInt(when.time().second(), 2);
    else if (format[i] == '/') out += dateSep, ++i;
    else if (format[i] == ':') out += timeSep, ++i;
    else out += format[i++];
  }
  return out;
}

}  // namespace

// The time part comes from LongTimeFormat; ShortTimeFormat has no effect here.
std::string FormatStoreDateTime(const QDateTime& when, const TFormatSettings& settings) {
  return applyFormat(settings.ShortDateFormat, when, settings.DateSeparator, settings.TimeSeparator,
                     true) +
         " " +
         applyFormat(settings.LongTimeFormat, when, settings.DateSeparator, settings.TimeSeparator,
                     false);
}

// The ':' is fixed, so log lines keep their time format whatever the settings hold.
std::string GetStoreTimeStr(const QTime& time) {
  return ZeroPadInt(time.hour(), 2) + ":" + ZeroPadInt(time.minute(), 2) + ":" +
         ZeroPadInt(time.second(), 2);
}

// With the formats of setDateFormatSettings the full stamp has 19 characters: 10 for the date, a
// space and 8 for the time. A length of 10 keeps the date alone and 16 drops the seconds; below 10
// or from 19 up the stamp stays whole.
std::string GetNowStampStr(int length) {
  std::string stamp = FormatStoreDateTime(QDateTime::currentDateTime(), StoreFormatSettings);
  if (length >= 10 && length <= 24 && size_t(length) < stamp.size()) stamp.resize(length);
  return stamp;
}

}  // namespace qv::wb::UShared
