/*
 * Gathers events into input ranges, closing each when it is full or at finish.
 */
#include "codec/core/split_source.hpp"

#include "codec/core/split_files.hpp"

namespace qv::codec {

void SplitRanges::addEvent(size_t offset, size_t size) {
  if (current_.events == 0) {
    current_.begin = offset;
    // Counts from 1 across all ranges, so the second starts at 1001.
    current_.firstCed = events_ + 1;
  }
  current_.end = offset + size;
  ++current_.events;
  ++events_;
  if (current_.events == kEventsPerSplitFile) record();
}

void SplitRanges::finish() {
  if (current_.events > 0) record();
}

void SplitRanges::record() {
  // Pushed first, so that the size below is this range's number, from 1.
  ranges_.push_back(current_);
  recordSplitOnEntry(entry_, static_cast<int>(ranges_.size()), current_.events, events_);
  current_ = Range{};
}

}  // namespace qv::codec
