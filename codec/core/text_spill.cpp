/*
 * Keeps appended text in an unnamed temporary file that is made at the first append, and hands it
 * back from the start on request. The copying and reading methods both go through readBack, which
 * trusts size_ and not the file's length. A failed append is remembered and refuses later ones
 * until clear() resets the object.
 */
#include "codec/core/text_spill.hpp"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/atomicfile.hpp"
#include "platform/path.hpp"

namespace qv::codec {

TextSpill::~TextSpill() { clear(); }

TextSpill& TextSpill::operator=(TextSpill&& other) noexcept {
  if (this != &other) {
    clear();
    // clear() has left this object empty, so the swaps leave `other` empty and its destructor
    // closes nothing.
    std::swap(file_, other.file_);
    std::swap(size_, other.size_);
    std::swap(failed_, other.failed_);
  }
  return *this;
}

bool TextSpill::append(const std::string& folder, std::string_view text) {
  if (failed_) return false;
  if (!file_) {
    const std::string path = qv::tempPathFor(qv::joinPath(folder, "spill"));
    file_ = qv::createNewFile(path, "w+b");
    if (!file_) {
      failed_ = true;
      return false;
    }
    ::unlink(path.c_str());
  }
  // A short write leaves bytes beyond size_: nothing more is appended after them.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    failed_ = true;
    return false;
  }
  size_ += text.size();
  return true;
}

bool TextSpill::readBack(const std::function<bool(const char*, size_t)>& take) {
  if (!file_) return true;
  // The stream was last written to, and C requires a flush or a seek before it is read.
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  std::vector<char> buffer(1 << 16);
  size_t left = size_;
  while (left > 0) {
    const size_t want = left < buffer.size() ? left : buffer.size();
    const size_t got = std::fread(buffer.data(), 1, want, file_);
    // A file that ends before size_ bytes counts as a failure.
    if (got == 0 || !take(buffer.data(), got)) return false;
    left -= got;
  }
  // Further appends go on at the end.
  return std::fseek(file_, 0, SEEK_END) == 0;
}

bool TextSpill::copyTo(std::FILE* out) {
  return readBack(
      [out](const char* bytes, size_t n) { return std::fwrite(bytes, 1, n, out) == n; });
}

bool TextSpill::readInto(std::string& out) {
  return readBack([&out](const char* bytes, size_t n) {
    out.append(bytes, n);
    return true;
  });
}

void TextSpill::clear() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
  failed_ = false;
}

}  // namespace qv::codec
