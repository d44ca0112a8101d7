#pragma once
// The events of a decode run's split files kept where the dump found them:
// the piecewise dump walks every call event once to print the dump, and the
// format step needs each split file's document once, to decode it. Written
// out in between, every split file was written twice and read back once; a
// run of a million events wrote three times what it left. The dump records
// where each split file's events stand in the input instead, and the format
// step has each document made from there (on whichever thread loads it),
// text for text what the split file would have held.
#include <cstddef>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec::dom {
class Document;
}  // namespace qv::codec::dom

namespace qv::codec {

// The split files a run's dump kept to itself, by number.
class SplitSource {
 public:
  virtual ~SplitSource() = default;
  // Whether split file `number` at `path` is one of them.
  virtual bool holds(int number, const std::string& path) const = 0;
  // Its document as the split file would have been read; false, with the
  // line that ends the run in `failure`, when it cannot be made (the input
  // changed under the run). Safe to call from several threads at once.
  virtual bool load(int number, dom::Document& doc, std::string& failure) const = 0;
};

// Where the events of each split file stand in the input, recorded as the
// dump walks them, with the split entries of the decode list a split
// writer makes (every 1000 events, and at the end).
class SplitRanges {
 public:
  struct Range {
    size_t begin = 0, end = 0;  // the input's octets of the split file's events
    long firstCed = 0;          // the number of its first event in the file
    int events = 0;
  };
  explicit SplitRanges(tinyxml2::XMLElement* entry) : entry_(entry) {}
  // The next event, `size` octets at `offset` of the input.
  void addEvent(size_t offset, size_t size);
  // Records the last, partly filled split file.
  void finish();
  const std::vector<Range>& ranges() const { return ranges_; }

 private:
  void record();

  tinyxml2::XMLElement* entry_;
  std::vector<Range> ranges_;
  Range current_;
  long events_ = 0;
};

}  // namespace qv::codec
