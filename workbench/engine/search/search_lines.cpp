#include "workbench/engine/search/search_lines.hpp"

#include <cstring>

namespace qv::wb::USearchWizard {

bool LineReader::fill() {
  if (atEnd_) return false;
  // What is left of the block moves to its front; a line longer than the
  // block makes the block larger.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
  const auto got = static_cast<size_t>(in_.gcount());
  end_ += got;
  if (got == 0) atEnd_ = true;
  return got > 0;
}

bool LineReader::next(std::string_view& line, bool& ended) {
  size_t searched = begin_;
  for (;;) {
    const char* from = buffer_.data() + searched;
    if (const void* feed = std::memchr(from, '\n', end_ - searched)) {
      const size_t at = static_cast<size_t>(static_cast<const char*>(feed) - buffer_.data());
      line = std::string_view(buffer_.data() + begin_, at - begin_);
      ended = true;
      begin_ = at + 1;
      return true;
    }
    const size_t kept = end_ - begin_;
    if (!fill()) break;
    searched = kept;  // the block now starts at the line's beginning
  }
  if (begin_ == end_) return false;
  line = std::string_view(buffer_.data() + begin_, end_ - begin_);
  ended = false;
  begin_ = end_;
  return true;
}

bool LineWriter::flush() {
  if (!text_.empty()) {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }
  return static_cast<bool>(out_);
}

}  // namespace qv::wb::USearchWizard
