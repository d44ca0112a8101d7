#pragma once
// The lines a search pass reads and writes, in blocks of a megabyte: a
// pass over ten large files handles some sixty million lines, and a stream
// read or write per line costs more than the line's own work.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv::wb::USearchWizard {

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}
  // The next line without its line feed, valid until the next call;
  // `ended` tells whether a line feed followed it. False at the end.
  bool next(std::string_view& line, bool& ended);

 private:
  bool fill();
  std::istream& in_;
  std::vector<char> buffer_ = std::vector<char>(kBlock);
  size_t begin_ = 0, end_ = 0;
  bool atEnd_ = false;
  static constexpr size_t kBlock = 1 << 20;
};

class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  ~LineWriter() { flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  void line(std::string_view text, bool ended) {
    text_.append(text);
    if (ended) text_ += '\n';
    if (text_.size() >= kBlock) flush();
  }
  void raw(std::string_view text) { text_.append(text); }
  // Writes what is gathered; false when the stream failed.
  bool flush();

 private:
  std::ostream& out_;
  std::string text_;
  static constexpr size_t kBlock = 1 << 20;
};

}  // namespace qv::wb::USearchWizard
