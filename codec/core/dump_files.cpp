/*
 * Carries a dump step's bytes in and out: printed text gathers in a Collector before it reaches a
 * sink, the input is read through a private mapping, and the dump grows under a temporary name
 * until commit. openDumpStep ties these together and returns only when the input is mapped, not
 * empty and of a shape the decoder may take, and the dump is open. Every other outcome leaves
 * through failDumpStep, which does not return.
 */
#include "codec/core/dump_files.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/input_limits.hpp"
#include "platform/atomicfile.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {

// Text keeps its order: what is buffered goes out before a piece that would not fit. With
// 1,000,000 bytes held, a piece of 100,000 would pass the 1,048,576 limit, so the buffer is
// flushed first. Once a write has failed, a piece that does not fit is dropped.
void Collector::add(const char* text, size_t size) {
  if (buffer_.size() + size > kSize && !flush()) return;
  if (size > kSize) {
    ok_ = sink_(text, size) && ok_;
    return;
  }
  buffer_.append(text, size);
}

bool Collector::flush() {
  // The sink stands left of the &&, so it is still called after an earlier failure, while ok_
  // stays false for good.
  if (!buffer_.empty()) ok_ = sink_(buffer_.data(), buffer_.size()) && ok_;
  buffer_.clear();
  return ok_;
}

// Answers 0 even when the sink failed, so the printer runs on; the failure shows only in the
// Collector's ok() or flush().
int appendToCollector(const void* buffer, size_t size, void* key) {
  static_cast<Collector*>(key)->add(static_cast<const char*>(buffer), size);
  return 0;
}

MappedInput::~MappedInput() {
  if (data_) ::munmap(data_, size_);
  if (fd_ >= 0) ::close(fd_);
}

bool MappedInput::open(const std::string& path) {
  fd_ = qv::openRegularForReading(path);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  size_ = static_cast<size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file counts as opened with bytes() null; callers
  // must look at size() first.
  if (size_ == 0) return true;
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
  // MAP_FAILED is not null: data_ is set only after this test, so the destructor never unmaps a
  // failed mapping.
  if (p == MAP_FAILED) return false;
  data_ = p;
  ::madvise(data_, size_, MADV_SEQUENTIAL);
  return true;
}

void MappedInput::release(size_t upTo) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // Rounded down, so the page holding `upTo` stays: with 4096-byte pages, 10000 gives 8192.
  size_t end = upTo / page * page;
  if (!data_ || end < released_ + kReleaseStep) return;
  ::madvise(static_cast<char*>(data_) + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

void MappedInput::releaseRange(size_t from, size_t to) const {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  // The start rounds up and the end down, sparing pages shared with neighbouring ranges: 5000 to
  // 13000 gives back only 8192 to 12288. released_ is left alone, so threads do not meet there.
  const size_t first = (from + page - 1) / page * page;
  const size_t end = to / page * page;
  if (!data_ || end <= first) return;
  ::madvise(static_cast<char*>(data_) + first, end - first, MADV_DONTNEED);
}

void MappedInput::rewind() {
  if (data_) ::madvise(data_, size_, MADV_DONTNEED);
  released_ = 0;
}

DumpFile::DumpFile(const std::string& path) : path_(path), tmp_(qv::tempPathFor(path)) {
  file_ = qv::createNewFile(tmp_);
}

// The sink reads file_ at each call, so it still works after restart(), but not after commit() or
// discard(), nor beyond this object's life.
TextSink DumpFile::sink() {
  return
      [this](const char* text, size_t size) { return std::fwrite(text, 1, size, file_) == size; };
}

bool DumpFile::restart() {
  std::fclose(file_);
  qv::removeFile(tmp_);
  file_ = qv::createNewFile(tmp_);
  return file_ != nullptr;
}

bool DumpFile::commit() {
  // Closing writes out what stdio still buffers, so a full disk may show only here.
  bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) {
    std::remove(tmp_.c_str());
    return false;
  }
  return qv::commitTempFile(tmp_, path_);
}

void DumpFile::discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
    std::remove(tmp_.c_str());
  }
}

void failDumpStep(int code, const std::string& line) {
  if (!line.empty()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(code);
}

namespace {

// A file nested far deeper than any file of the modules: no decode, and no
// fallback dump either (unber's dump of it grows with the square of the depth).
// Why a file is refused before it is decoded.
std::string refusal(const RunState& rs, const BerShapeFinding& finding) {
  if (finding.shape == BerShape::TooDeep)
    return rs.gFromFile + ": values nest deeper than " + std::to_string(kMaxBerDepth) +
           " levels; no file of the modules does";
  if (finding.shape == BerShape::EndOfContentsOutOfPlace)
    return rs.gFromFile + ": the value at byte " + std::to_string(finding.at) +
           " has the end-of-contents tag where no indefinite length is open; no module has "
           "such a value";
  return rs.gFromFile + ": the value at byte " + std::to_string(finding.at) +
         " has the end-of-contents tag and a length; it is not BER";
}

[[noreturn]] void refuseShape(const RunState& rs, const BerShapeFinding& finding) {
  const std::string why = refusal(rs, finding);
  if (rs.gDocType == RAP_FILE) {
    std::fprintf(stderr, "%s\n", why.c_str());
    failDumpStep(EXIT_DATAERR,
                 "Possible Reason: Invalid TAP file or TAP version mismatches with the file");
  }
  std::printf("FAILED \n");
  failDumpStep(EXIT_SOFTWARE, why + "; the file is refused and no decoded XML is written.");
}

}  // namespace

void openDumpStep(RunState& rs, const DumpPaths& paths, MappedInput& input, DumpFile& dump,
                  const std::function<void(const TextSink& console)>& printWhole) {
  if (!input.open(paths.input)) {
    if (errno == EINVAL)
      std::fprintf(stderr, "%s: not a regular file (a FIFO or a device cannot be decoded)\n",
                   rs.gFromFile.c_str());
    else std::perror(rs.gFromFile.c_str());
    failDumpStep(EXIT_NOINPUT, "In " + rs.gProgram + ": Unable to open file " + rs.gFromFile);
  }
  // Only reported here; the run goes on to the emptiness and shape checks, so that printWhole gets
  // an input that passed them.
  if (!dump.ok()) {
    std::perror(paths.dump.c_str());
    std::printf("In %s: Unable to open file %s\n", rs.gProgram.c_str(), paths.dump.c_str());
  }
  if (input.size() == 0) {
    std::fprintf(stderr, "%s: Empty or broken\n", rs.gFromFile.c_str());
    failDumpStep(EXIT_DATAERR, "");
  }
  // The check walks the whole input before the decoder does: the pages it
  // has read go back as it goes, or the whole of a large file would stay
  // resident through the decode.
  const BerShapeFinding shape =
      checkBerShape(input.bytes(), input.size(), [&](size_t at) { input.release(at); });
  // Without this, released_ would stay near the end of the input and the decode's own release
  // calls would give nothing back.
  input.rewind();
  if (shape.shape != BerShape::Fine) refuseShape(rs, shape);
  if (!dump.ok()) {
    TextSink toConsole = [](const char* t, size_t n) { return std::fwrite(t, 1, n, stdout) == n; };
    printWhole(toConsole);
    failDumpStep(EXIT_SOFTWARE, rs.gProgram + "Failed to load file \"" + paths.dump + "\"");
  }
}

void reportTrailingBytes(const RunState& rs, size_t consumed, size_t size) {
  // Also keeps the unsigned subtraction below from wrapping; 2000 consumed of 2048 reports 48
  // bytes.
  if (consumed >= size) return;
  // Files are often padded to a block size; the data before the padding is whole.
  std::printf("%s: %zu bytes after the end of the encoded file at byte %zu are ignored.\n",
              rs.gFromFile.c_str(), size - consumed, consumed);
}

}  // namespace qv::codec
