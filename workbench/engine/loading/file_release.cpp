// Release detection from the version-number elements of a BER file.
#include "workbench/engine/loading/file_release.hpp"

#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

#include "platform/path.hpp"
#include "platform/regularfile.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"

namespace qv::wb::UUtils {
namespace {

// Bounds both the read and the hex text: at most 135 bytes become 270 characters, so a tag beyond
// them counts as absent even when a caller passes more bytes.
constexpr size_t kExaminedBytes = 135;
constexpr int kReadTries = 3;
constexpr int kRetryWaitMs = 5000;

std::string toHexText(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  size_t count = std::min(bytes.size(), kExaminedBytes);
  std::string hex;
  hex.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // Without the cast, a byte from 0x80 up could be negative as a char, and the shift would then
    // index before the digits.
    auto b = static_cast<unsigned char>(bytes[i]);
    hex += digits[b >> 4];
    hex += digits[b & 0x0F];
  }
  return hex;
}

// Raised by the parsing steps below and caught in readVersionsFromBytes, so it does not reach that
// function's callers.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes the digits at face value: "02" gives 2, while "0A" is refused because A is no decimal
// digit.
int decimalPair(const std::string& pair) {
  if (pair.empty()) throw ReadFailure("no length");
  int value = 0;
  for (char c : pair) {
    if (c < '0' || c > '9') throw ReadFailure("'" + pair + "' is not a valid integer value");
    value = value * 10 + (c - '0');
  }
  return value;
}

// Gives "0C" as 12. An empty text, which a length of 0 leads to, is a failure and not a zero.
int hexNumber(const std::string& digits) {
  // An Integer holds at most 8 hexadecimal digits.
  if (digits.empty() || digits.size() > 8)
    throw ReadFailure("'$" + digits + "' is not a valid integer value");
  return static_cast<int>(std::stoul(digits, nullptr, 16));
}

// One number: the tag's window, the length pair at lengthAt (1-based) read
// as decimal, then length x 2 hexadecimal characters. A tag that is not in
// the examined bytes gives no number.
int readTaggedNumber(const std::string& hex, const std::string& tag, size_t lengthAt,
                     size_t windowSize) {
  size_t at = hex.find(tag);
  if (at == std::string::npos) throw ReadFailure("tag " + tag + " not found");
  // Near the end of the text the window comes out shorter than asked, hence the size tests before
  // each further cut.
  std::string window = hex.substr(at, windowSize);
  if (window.size() < lengthAt) throw ReadFailure("no length");
  int length = decimalPair(window.substr(lengthAt - 1, 2));
  // lengthAt counts from 1 and valueAt from 0, so the value starts right after the pair. In
  // "5F81490103" with lengthAt 7, the pair is "01", valueAt is 8 and the value "03" gives 3.
  size_t valueAt = lengthAt + 1;
  if (window.size() < valueAt) throw ReadFailure("no value");
  return hexNumber(window.substr(valueAt, static_cast<size_t>(length) * 2));
}

// The first bytes of the file, as many as the version check examines: the
// load dialog asks for every file it lists, and a file of a million call
// events is a quarter of a gigabyte.
bool readHead(const std::string& path, std::string& bytes) {
  bytes.assign(kExaminedBytes, '\0');
  const int fd = qv::openRegularForReading(path);
  if (fd < 0) return false;
  size_t have = 0;
  bool readable = true;
  // A single read may return fewer bytes than asked, so it goes on until the buffer is full or the
  // file ends. A file shorter than the buffer is no failure.
  while (have < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readable = false;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  // An error midway drops the bytes already read; otherwise the zero filling past the end of a
  // short file is cut off.
  bytes.resize(readable ? have : 0);
  return readable;
}

bool readFileHead(const std::string& path, std::string& bytes, std::string& error) {
  if (readHead(path, bytes)) return true;
  error = (qv::isRegularFile(path) ? "Cannot read file \"" : "Cannot open file \"") + path + "\"";
  return false;
}

}  // namespace

// Returns a reference to the one shared function, so a replacement holds for later calls too; an
// empty function means no wait.
std::function<void(int ms)>& versionReadRetryWait() {
  static std::function<void(int)> wait = [](int ms) { waitKeepingEventsAlive(ms); };
  return wait;
}

// The outputs are written one by one, in order: a missing tag leaves its own number and those
// after it as the caller set them, while earlier ones stay written.
void readVersionsFromBytes(FileKind kind, const std::string& bytes, int& specification,
                           int& release, int& rapSpecification, int& rapRelease) {
  std::string hex = toHexText(bytes);
  std::string specTag, releaseTag;
  size_t lengthAt = 0;
  if (kind == FileKind::Tap || kind == FileKind::Rap) {
    specTag = "5F8149";
    releaseTag = "5F813D";
    // A three-octet tag fills six hex characters, so its length starts at the seventh; the
    // two-octet tags below give 5 in the same way.
    lengthAt = 7;
  } else if (kind == FileKind::Nrtrde) {
    specTag = "5F29";
    releaseTag = "5F25";
    lengthAt = 5;
  } else {
    return;
  }
  try {
    specification = readTaggedNumber(hex, specTag, lengthAt, 50);
    release = readTaggedNumber(hex, releaseTag, lengthAt, 50);
    if (kind == FileKind::Rap) {
      rapSpecification = readTaggedNumber(hex, "5F8420", lengthAt, 90);
      rapRelease = readTaggedNumber(hex, "5F841F", lengthAt, 90);
    }
  } catch (const std::exception&) {
    // A release 2 TAP file is text; its first characters are "10".
    if (hex.rfind("3130", 0) == 0) {
      // Reached for each kind handled above, not just TAP; the two RAP numbers are left alone.
      specification = 2;
      release = 2;
    }
  }
}

void getVersions(Session& session, FileKind kind, const std::string& fileName, int& specification,
                 int& release, int& rapSpecification, int& rapRelease) {
  // Marks the stage for the failure message: "0" until the bytes are in, "1" while they are
  // parsed.
  std::string spy = "0";
  guarded({.label = "UUtils.getVersions",
           .log = LogFile::Utilities,
           .message = [&](const std::string& what) { return what + ", spy=" + spy; }},
          [&] {
            // Tested before the name is joined to the load folder, so a refused name costs no
            // tries or waits.
            if (!isPlainName(fileName))
              throw std::runtime_error("not a plain file name: " + fileName);
            std::string path = joinPath(session.files.loadFolder, fileName);
            std::string bytes, error;
            bool read = false;
            for (int attempt = 0; attempt < kReadTries && !read; ++attempt) {
              read = readFileHead(path, bytes, error);
              if (!read && versionReadRetryWait()) versionReadRetryWait()(kRetryWaitMs);
            }
            if (!read) {
              WriteUtilsMsgLogLine("UUtils.getVersions", error + ", spy=LoagFromFile: " + "0");
              return;
            }
            spy = "1";
            readVersionsFromBytes(kind, bytes, specification, release, rapSpecification,
                                  rapRelease);
          });
}

std::string GetFileVersionStr(Session& session, const std::string& fileName, FileKind kind) {
  return guarded(
      {.label = "UUtils.GetFileVersionStr", .log = LogFile::Utilities}, {}, [&]() -> std::string {
        // The zeros show through where a number is not found: a specification of 3 without a
        // release gives "3.0". The RAP numbers are read but not part of the text.
        int specification = 0, release = 0, rapSpecification = 0, rapRelease = 0;
        getVersions(session, kind, fileName, specification, release, rapSpecification, rapRelease);
        return std::to_string(specification) + "." + std::to_string(release);
      });
}

}  // namespace qv::wb::UUtils
