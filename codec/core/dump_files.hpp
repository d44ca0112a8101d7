#pragma once
// The input and output of every tool's dump step, whatever its root types:
// the BER input mapped read-only, the XER dump written under a temporary
// name, the printer's text collected into large writes, and the opening
// checks with their messages and exit codes. No ASN.1 types: compiled once.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "codec/core/xer_dump.hpp"

namespace qv::codec {

struct RunState;
struct DumpPaths;

// Collects printed text in a large buffer of our own, so that the printer's
// many small pieces become few writes.
class Collector {
 public:
  explicit Collector(const TextSink& sink) : sink_(sink) { buffer_.reserve(kSize); }
  ~Collector() { flush(); }
  void add(const char* text, size_t size);
  void add(const std::string& text) { add(text.data(), text.size()); }
  bool flush();
  bool ok() const { return ok_; }

 private:
  static constexpr size_t kSize = 1 << 20;
  const TextSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

// The printer's callback into a Collector (the key).
int appendToCollector(const void* buffer, size_t size, void* key);

// The input, mapped read-only: the decoders read it where it lies.
class MappedInput {
 public:
  MappedInput() = default;
  MappedInput(const MappedInput&) = delete;
  MappedInput& operator=(const MappedInput&) = delete;
  ~MappedInput();
  // False with errno set when the file cannot be opened as a regular file
  // (EINVAL: it is a FIFO, a device or another kind of file).
  bool open(const std::string& path);
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(data_); }
  size_t size() const { return size_; }
  // Gives the pages before `upTo` back (they are read again from the file if
  // touched), so that a large input does not stay resident as it is walked.
  void release(size_t upTo);
  // Gives back the pages that lie wholly inside the octets from `from` to
  // `to`; safe beside other threads reading other parts.
  void releaseRange(size_t from, size_t to) const;
  // Gives every page back and starts the count of `release` anew, for a
  // second walk from the start (the decode after the nesting check).
  void rewind();
  // The open file, for a reader that reads its parts again later.
  int descriptor() const { return fd_; }

 private:
  static constexpr size_t kReleaseStep = 8u << 20;
  int fd_ = -1;
  void* data_ = nullptr;
  size_t size_ = 0;
  size_t released_ = 0;
};

// The dump under a temporary name beside its final one.
class DumpFile {
 public:
  explicit DumpFile(const std::string& path);
  DumpFile(const DumpFile&) = delete;
  DumpFile& operator=(const DumpFile&) = delete;
  ~DumpFile() { discard(); }
  bool ok() const { return file_ != nullptr; }
  TextSink sink();
  // Starts the dump anew (after a piecewise walk that gave up).
  bool restart();
  bool commit();
  void discard();

 private:
  std::string path_, tmp_;
  FILE* file_ = nullptr;
};

// Prints `line` (when not empty) and ends the run with `code`.
[[noreturn]] void failDumpStep(int code, const std::string& line);

// The opening of every dump step: the input mapped, the dump created. An
// input that cannot be opened or is no regular file ends the run (66), an
// empty one too (65); one nested deeper than kMaxBerDepth ends it without a
// dump (a RAP file with 65, others with 71). When
// the dump cannot be created, `printWhole` prints the file's dump on the
// console instead and the run ends (71): without a dump the format step
// cannot go on.
void openDumpStep(RunState& rs, const DumpPaths& paths, MappedInput& input, DumpFile& dump,
                  const std::function<void(const TextSink& console)>& printWhole);

// A line naming the bytes after the end of the encoded file, when there are any.
void reportTrailingBytes(const RunState& rs, size_t consumed, size_t size);

}  // namespace qv::codec
