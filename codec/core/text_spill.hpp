#pragma once
// Text written out as it comes and read back once at the end: the error rows
// of a large file would otherwise grow the run's memory with every error.
// The file has no name (it is unlinked as soon as it is open), so no run
// leaves it behind, whatever way it ends.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qv::codec {

class TextSpill {
 public:
  TextSpill() = default;
  TextSpill(const TextSpill&) = delete;
  TextSpill& operator=(const TextSpill&) = delete;
  TextSpill(TextSpill&& other) noexcept { *this = std::move(other); }
  TextSpill& operator=(TextSpill&& other) noexcept;
  ~TextSpill();

  // Appends `text`; the file is made in `folder` at the first call. False
  // when it could not be made or written (the text is then not in it, nor
  // is any later text).
  bool append(const std::string& folder, std::string_view text);
  size_t size() const { return size_; }
  // Writes all the text appended so far to `out`; false on a read or write error.
  bool copyTo(std::FILE* out);
  // Appends all the text appended so far to `out`.
  bool readInto(std::string& out);
  // Hands all the text appended so far to `take`, piece by piece; false when
  // it could not be read or `take` answered false.
  bool readBack(const std::function<bool(const char*, size_t)>& take);
  // Back to empty, the file closed.
  void clear();

 private:
  std::FILE* file_ = nullptr;
  size_t size_ = 0;
  bool failed_ = false;
};

}  // namespace qv::codec
