#include "codec/core/rap_pieces.hpp"

#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "codec/core/encode_run_parts.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/library_print.hpp"
#include "codec/core/split_check.hpp"
#include "codec/core/tinyxml_bridge.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {
namespace {

// The document is one the piecewise way does not take: the run encodes it whole.
struct NotPiecewise {};

// Returns read into one batch before it is filled: enough that a batch's
// reading, joining and printing cost little beside its filling, few enough
// that a batch's trees stay small.
constexpr size_t kBatchBytes = size_t{4} << 20;
constexpr size_t kReadBytes = size_t{1} << 20;

// A tag of the document and where it stands in the file.
struct Tag {
  enum Kind { Start, End, Empty } kind = Start;
  std::string_view name;
  uint64_t begin = 0, end = 0;  // from its '<' to after its '>'
};

// The tags of a range of a file, one after the other, read a megabyte at a
// time, with the file's line ends as the library's loading leaves them (CR
// LF and a lone CR become LF; the working copy, a line-by-line copy, ends its
// lines with CR LF). Offsets count the bytes so read. Texts are passed over:
// in the form the piecewise way takes ('<' only ever opens a tag) a tag's
// '<' is the first one after the text. Markup that is no start or end tag
// (comments, declarations, CDATA sections) is no part of that form, nor is
// a NUL.
class TagStream {
 public:
  static constexpr uint64_t kToTheEnd = UINT64_MAX;

  TagStream(std::FILE* file, uint64_t begin, uint64_t end) : file_(file), end_(end), kept_(begin) {
    if (::fseeko(file_, 0, SEEK_SET) != 0) throw NotPiecewise{};
    while (bufferStart_ + buffer_.size() < begin) {
      bufferStart_ += buffer_.size();
      buffer_.clear();
      if (!readMore()) throw NotPiecewise{};
    }
    position_ = static_cast<size_t>(begin - bufferStart_);
  }

  // The next tag; false at the end of the range.
  bool next(Tag& tag) {
    for (;;) {
      const size_t open = buffer_.find('<', position_);
      if (open == std::string::npos) {
        position_ = buffer_.size();
        if (!readMore()) return false;
        continue;
      }
      position_ = open;
      const size_t close = tagClose(open);
      if (close == std::string::npos) {
        if (!readMore()) throw NotPiecewise{};  // the range ends inside a tag
        continue;
      }
      describe(open, close, tag);
      position_ = close + 1;
      return true;
    }
  }

  // The bytes of the range from `from` to `to`, both at or after the last kept point.
  std::string_view bytes(uint64_t from, uint64_t to) const {
    return std::string_view(buffer_).substr(from - bufferStart_, to - from);
  }
  // The bytes from `from` to the end of the range, once next() found no more tags.
  std::string_view rest(uint64_t from) const {
    return std::string_view(buffer_).substr(from - bufferStart_);
  }
  // The bytes before `offset` are no longer needed.
  void keepFrom(uint64_t offset) { kept_ = offset; }

  // The bytes from `from` to `to`, read without looking for tags: a range
  // whose tags an earlier walk met. Those before `from` are no longer needed.
  std::string_view take(uint64_t from, uint64_t to) {
    keepFrom(from);
    while (bufferStart_ + buffer_.size() < to) {
      position_ = buffer_.size();
      if (!readMore()) throw NotPiecewise{};
    }
    position_ = static_cast<size_t>(to - bufferStart_);
    return bytes(from, to);
  }

 private:
  bool readMore() {
    if (bufferStart_ + buffer_.size() >= end_) return false;
    const size_t drop = static_cast<size_t>(
        std::min<uint64_t>(kept_ > bufferStart_ ? kept_ - bufferStart_ : 0, position_));
    buffer_.erase(0, drop);
    bufferStart_ += drop;
    position_ -= drop;
    raw_.resize(kReadBytes);
    const size_t got = std::fread(raw_.data(), 1, raw_.size(), file_);
    if (got == 0) {
      if (end_ != kToTheEnd) throw NotPiecewise{};  // the file is shorter than it was
      return false;
    }
    raw_.resize(got);
    appendLibraryLineEnds(raw_);
    if (bufferStart_ + buffer_.size() > end_)
      buffer_.resize(static_cast<size_t>(end_ - bufferStart_));
    return true;
  }

  void appendLibraryLineEnds(const std::string& raw) {
    if (std::memchr(raw.data(), '\0', raw.size())) throw NotPiecewise{};
    size_t from = 0;
    if (afterCr_ && !raw.empty() && raw[0] == '\n') from = 1;
    afterCr_ = false;
    while (from < raw.size()) {
      const size_t cr = raw.find('\r', from);
      if (cr == std::string::npos) {
        buffer_.append(raw, from, std::string::npos);
        break;
      }
      buffer_.append(raw, from, cr - from);
      buffer_ += '\n';
      from = cr + 1;
      if (from == raw.size()) afterCr_ = true;
      else if (raw[from] == '\n') ++from;
    }
  }

  // The '>' that ends the tag opened at `open`; npos when it is not read yet.
  size_t tagClose(size_t open) const {
    size_t i = open + 1;
    if (i >= buffer_.size()) return std::string::npos;
    if (buffer_[i] == '!' || buffer_[i] == '?') throw NotPiecewise{};
    char quote = 0;
    for (; i < buffer_.size(); ++i) {
      const char c = buffer_[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return i;
      } else if (c == '<') {
        throw NotPiecewise{};
      }
    }
    return std::string::npos;
  }

  // Called for every character of every tag name: no library call.
  static bool endsName(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '/' || c == '>' || c == '\0';
  }

  void describe(size_t open, size_t close, Tag& tag) const {
    const bool end = buffer_[open + 1] == '/';
    tag.kind = end ? Tag::End : buffer_[close - 1] == '/' ? Tag::Empty : Tag::Start;
    const size_t nameStart = open + (end ? 2 : 1);
    size_t nameEnd = nameStart;
    while (nameEnd < close && !endsName(buffer_[nameEnd])) ++nameEnd;
    tag.name = std::string_view(buffer_).substr(nameStart, nameEnd - nameStart);
    tag.begin = bufferStart_ + open;
    tag.end = bufferStart_ + close + 1;
  }

  std::FILE* file_;
  uint64_t end_;
  std::string buffer_, raw_;
  uint64_t bufferStart_ = 0;  // the offset of buffer_[0]
  size_t position_ = 0;
  uint64_t kept_;
  bool afterCr_ = false;
};

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

// Where the returns stand in the document: one return list, the only one,
// under the only return batch of the root; between its returns white space
// only. `shells` holds the start tags of the root, the batch and the list,
// `around` the document without its returns. `batchEnds` cuts the returns
// into batches of about kBatchBytes, each ending after a return; the last
// is `afterLastReturn`.
struct ReturnsPlace {
  uint64_t firstReturn = 0, afterLastReturn = 0;
  std::vector<uint64_t> batchEnds;
  std::string shells, around;
};

// A return ended at `end`: a batch ends there once it is large enough.
void returnEnded(uint64_t end, ReturnsPlace& place) {
  place.afterLastReturn = end;
  const uint64_t batchStart = place.batchEnds.empty() ? place.firstReturn : place.batchEnds.back();
  if (end - batchStart >= kBatchBytes) place.batchEnds.push_back(end);
}

// The only element of its name and depth, holding more: its start tag kept.
void takeShell(const Tag& tag, int& seen, const char* name, TagStream& tags, ReturnsPlace& place) {
  if (++seen > 1 || tag.name != name || tag.kind != Tag::Start) throw NotPiecewise{};
  place.shells += tags.bytes(tag.begin, tag.end);
}

ReturnsPlace findReturns(std::FILE* file) {
  TagStream tags(file, 0, TagStream::kToTheEnd);
  ReturnsPlace place;
  int depth = 0, roots = 0, batches = 0, lists = 0;
  long returns = 0;
  bool inList = false, inReturn = false;
  uint64_t copied = 0;  // what of the document `around` holds or passed over
  Tag tag;
  while (tags.next(tag)) {
    if (tag.kind == Tag::End) {
      if (--depth < 0) throw NotPiecewise{};
      if (inList && depth == 2) inList = false;
      if (inList && depth == 3) {
        returnEnded(tag.end, place);
        copied = tag.end;
        inReturn = false;
      }
    } else {
      if (depth == 0) takeShell(tag, roots, "RapDataInterChange", tags, place);
      if (depth == 1) takeShell(tag, batches, "returnBatch", tags, place);
      if (depth == 2 && tag.name == "returnDetails") {
        takeShell(tag, lists, "returnDetails", tags, place);
        inList = true;
      }
      if (depth == 3 && inList) {
        const std::string_view before = tags.bytes(copied, tag.begin);
        if (returns++ == 0) {
          place.firstReturn = tag.begin;
          place.around += before;
        } else if (!blank(before)) {
          throw NotPiecewise{};
        }
        copied = tag.end;
        inReturn = tag.kind == Tag::Start;
        if (!inReturn) returnEnded(tag.end, place);
      }
      // The reading of a piece could not tell a document too deep to read.
      if (tag.kind == Tag::Start && ++depth >= kMaxXmlDepth - 1) throw NotPiecewise{};
    }
    if (!inReturn && copied < tag.end) {
      place.around += tags.bytes(copied, tag.end);
      copied = tag.end;
    }
    tags.keepFrom(inReturn ? tag.end : copied);
  }
  if (depth != 0 || returns == 0) throw NotPiecewise{};
  if (place.batchEnds.empty() || place.batchEnds.back() != place.afterLastReturn)
    place.batchEnds.push_back(place.afterLastReturn);
  place.around += tags.rest(copied);
  return place;
}

// A number as the decoder writes a call event's "ced": decimal digits, no
// leading zero. Two such texts are equal exactly when their numbers are.
bool cedNumber(const char* text, uint64_t& number) {
  if (!text || !*text || (text[0] == '0' && text[1]) || std::strlen(text) > 18) return false;
  number = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(*c - '0');
  }
  return true;
}

// The call events of the split files named on the entry, in order, one split
// file in memory at a time. The whole way joins back, for each return's
// event, the last split event of its "ced" from all the split files; with
// numbers that rise from event to event that is the one the walk meets.
class SplitEvents {
 public:
  SplitEvents(const RunState& rs, const TiXmlElement& entry) : check_(entry) {
    const char* name = entry.Attribute("fromName");
    for (const TiXmlElement* split = entry.FirstChildElement(); split;
         split = split->NextSiblingElement()) {
      const char* id = split->Attribute("id");
      paths_.push_back(splitFilePath(rs, name ? name : "", id ? id : "0"));
    }
  }

  // The split event numbered `ced`, the events before it passed over.
  const dom::Element& find(uint64_t ced) {
    started_ = true;
    while (!event_ || number_ < ced) {
      if (!step()) throw NotPiecewise{};  // no split file has it: the whole way refuses it
    }
    if (number_ != ced) throw NotPiecewise{};
    return *event_;
  }

  // Once the events were asked for, the whole way reads every split file:
  // the rest are read, their numbers still rising.
  void finish() {
    if (started_)
      while (step()) {}
  }

 private:
  // To the next numbered event; false after the last.
  bool step() {
    for (;;) {
      event_ = event_ ? event_->NextSiblingElement() : nullptr;
      while (!event_) {
        if (nextFile_ >= paths_.size()) return false;
        doc_.Clear();
        if (!readSplitFileFast(doc_, paths_[nextFile_], RAP_FILE)) throw NotPiecewise{};
        // One that is not this place's: the whole way refuses it, saying why.
        check_.check(nextFile_, *doc_.RootElement(), paths_[nextFile_]);
        ++nextFile_;
        event_ = doc_.RootElement()->FirstChildElement();
      }
      uint64_t number = 0;
      // An event without a number of that form is joined to no return.
      if (!cedNumber(event_->Attribute("ced"), number)) continue;
      if (any_ && number <= number_) throw NotPiecewise{};
      any_ = true;
      number_ = number;
      return true;
    }
  }

  SplitFileCheck check_;
  std::vector<std::string> paths_;
  size_t nextFile_ = 0;
  dom::Document doc_;
  const dom::Element* event_ = nullptr;
  uint64_t number_ = 0;
  bool any_ = false, started_ = false;
};

// The working copy as the whole way saves it after the fill, written as the
// returns are filled: the document around the returns, printed with a mark
// where they go, and each return between.
class WorkingCopy {
 public:
  WorkingCopy(const std::string& path, dom::Element& root, dom::Element& list)
      : path_(path), temp_(qv::tempPathFor(path)) {
    around_ = printAround(root, list);
    out_ = qv::createNewFile(temp_);
    if (!out_) throw NotPiecewise{};
    write(std::string_view(around_).substr(0, mark_));
  }
  ~WorkingCopy() {
    if (out_) std::fclose(out_);
    if (!committed_) qv::removeFile(temp_);
  }

  // Each return of the filled batch at its depth.
  void writeReturns(const dom::Element& list) {
    text_.clear();
    for (const dom::Element* r = list.FirstChildElement(); r; r = r->NextSiblingElement())
      if (!appendPrintedLikeLibrary(*r, 3, text_, LibraryPrint::SaveFileWithoutMixedContent))
        throw NotPiecewise{};
    write(text_);
  }

  // The rest of the document; the fill left it as it was.
  void finish(dom::Element& root, dom::Element& list) {
    if (printAround(root, list) != around_) throw NotPiecewise{};
    write(std::string_view(around_).substr(mark_));
    const bool written = std::fflush(out_) == 0 && !std::ferror(out_);
    if (std::fclose(out_) != 0 || !written) throw NotPiecewise{};
    out_ = nullptr;
  }
  void commit() {
    if (!qv::commitTempFile(temp_, path_))
      throw EncodeError("the working copy \"" + path_ + "\" cannot be saved");
    committed_ = true;
  }

 private:
  // The document printed with a mark in the emptied list; mark_ is where the
  // mark's line started. A name with a blank is none a document can hold.
  std::string printAround(dom::Element& root, dom::Element& list) {
    dom::Document& doc = *root.GetDocument();
    dom::Element* mark = doc.NewElement("returns here");
    list.InsertEndChild(mark);
    std::string printed;
    const bool printable =
        appendPrintedLikeLibrary(root, 0, printed, LibraryPrint::SaveFileWithoutMixedContent);
    list.DeleteChild(mark);
    const std::string line = std::string(12, ' ') + "<returns here />\n";
    mark_ = printed.find(line);
    if (!printable || mark_ == std::string::npos) throw NotPiecewise{};
    printed.erase(mark_, line.size());
    return printed;
  }
  void write(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) throw NotPiecewise{};
  }

  std::string path_, temp_, around_, text_;
  size_t mark_ = 0;
  std::FILE* out_ = nullptr;
  bool committed_ = false;
};

// The returns of the document, batch after batch, for the release to fill:
// each batch read into a document of its own, under copies of the root's,
// the batch's and the list's start tags (so that the returns' paths are
// those of the whole document, but for their positions), its call events
// joined back, and printed into the working copy once filled.
class ReturnBatches : public EventSlices {
 public:
  ReturnBatches(std::FILE* file, const ReturnsPlace& place, SplitEvents& events, WorkingCopy& copy)
      : file_(file), place_(place), events_(events), copy_(copy) {}

  bool used() const { return used_; }

  void forEach(const std::function<void(dom::Element& list)>& fill) override {
    if (used_) return;
    used_ = true;
    TagStream returns(file_, place_.firstReturn, place_.afterLastReturn);
    uint64_t batchStart = place_.firstReturn;
    for (const uint64_t batchEnd : place_.batchEnds) {
      fillBatch(returns.take(batchStart, batchEnd), fill);
      batchStart = batchEnd;
    }
  }

 private:
  void fillBatch(std::string_view returns, const std::function<void(dom::Element&)>& fill) {
    text_.assign(place_.shells);
    text_.append(returns);
    text_.append("</returnDetails></returnBatch></RapDataInterChange>");
    batch_.Clear();
    if (!readPrintedLikeTinyXml(batch_, text_)) throw NotPiecewise{};
    dom::Element& list = *batch_.RootElement()->FirstChildElement()->FirstChildElement();
    joinEvents(list);
    if (fill) fill(list);
    copy_.writeReturns(list);
  }

  // Each severe return's event in place of the one it carries, by "ced", as
  // the whole way joins them; the returns' numbers must rise too, so that no
  // two returns carry one event.
  void joinEvents(dom::Element& list) {
    for (dom::Element* severe = list.FirstChildElement("severeReturn"); severe;
         severe = severe->NextSiblingElement("severeReturn")) {
      dom::Element* detail = severe->FirstChildElement("callEventDetail");
      dom::Element* event = detail ? detail->FirstChildElement() : nullptr;
      if (!event || !event->Attribute("ced")) continue;
      uint64_t number = 0;
      if (!cedNumber(event->Attribute("ced"), number) || (anyReturn_ && number <= lastReturn_))
        throw NotPiecewise{};
      anyReturn_ = true;
      lastReturn_ = number;
      detail->InsertAfterChild(event, events_.find(number).DeepClone(&batch_));
      detail->DeleteChild(event);
    }
  }

  std::FILE* file_;
  const ReturnsPlace& place_;
  SplitEvents& events_;
  WorkingCopy& copy_;
  dom::Document batch_;
  std::string text_;
  uint64_t lastReturn_ = 0;
  bool anyReturn_ = false, used_ = false;
};

// The console lines of the try, held in a file without a name until it is
// known whether they are the run's.
class HeldConsole {
 public:
  HeldConsole() {
    std::fflush(stdout);
    held_ = std::tmpfile();
    saved_ = held_ ? ::dup(STDOUT_FILENO) : -1;
    if (saved_ < 0 || ::dup2(::fileno(held_), STDOUT_FILENO) < 0) throw NotPiecewise{};
  }
  ~HeldConsole() {
    stopHolding();
    if (held_) std::fclose(held_);
  }
  HeldConsole(const HeldConsole&) = delete;
  HeldConsole& operator=(const HeldConsole&) = delete;

  void stopHolding() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  // Whether a held line names an element inside the returns: its path, as
  // a batch gave it, may lack the position the whole document gives it.
  bool namesReturnElement() {
    return !eachPiece([](std::string_view) { return true; }, true);
  }
  void passOn() {
    eachPiece(
        [](std::string_view piece) {
          return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        },
        false);
    std::fflush(stdout);
  }

 private:
  // Hands the held text over piece by piece; with `search`, false as soon as
  // the text names a return's element.
  bool eachPiece(const std::function<bool(std::string_view)>& take, bool search) {
    static constexpr std::string_view kInReturns = "/returnDetails/";
    std::rewind(held_);
    std::string piece(kReadBytes, '\0');
    size_t carried = 0;
    for (;;) {
      const size_t got = std::fread(piece.data() + carried, 1, piece.size() - carried, held_);
      const std::string_view text(piece.data(), carried + got);
      if (search && text.find(kInReturns) != std::string_view::npos) return false;
      if (got == 0) return true;
      if (search) {
        // The end of this piece may start the words the next ends.
        carried = std::min(text.size(), kInReturns.size() - 1);
        std::memmove(piece.data(), text.data() + text.size() - carried, carried);
      } else if (!take(text)) {
        return false;
      }
    }
  }

  std::FILE* held_ = nullptr;
  int saved_ = -1;
};

// What the try changes in the run's state, put back when it is not taken.
struct RunStateMark {
  explicit RunStateMark(const RunState& rs)
      : cedCount(rs.gCEDCount),
        found(rs.gFound),
        earliest(rs.gEarliestCallTimeStamp),
        latest(rs.gLatestCallTimeStamp) {}
  void restore(RunState& rs) const {
    rs.gCEDCount = cedCount;
    rs.gFound = found;
    rs.gEarliestCallTimeStamp = earliest;
    rs.gLatestCallTimeStamp = latest;
  }
  long cedCount;
  int found;
  std::string earliest, latest;
};

class FileCloser {
 public:
  explicit FileCloser(std::FILE* file) : file_(file) {}
  ~FileCloser() {
    if (file_) std::fclose(file_);
  }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  std::FILE* file_;
};

// The try itself; the console lines are those encodeBERFile prints.
void encodePiecewise(RunState& rs, ReleaseEncoder& encoder, const TiXmlElement& entry,
                     const std::string& toName, const std::string& edited,
                     const std::string& workingCopy, const std::string& outputPath,
                     HeldConsole& console) {
  std::FILE* file = std::fopen(edited.c_str(), "rb");
  if (!file) throw NotPiecewise{};
  const FileCloser closer(file);
  ReturnsPlace place = findReturns(file);
  dom::Document around;
  if (!readPrintedLikeTinyXml(around, place.around)) throw NotPiecewise{};
  place.around = std::string();
  dom::Element& root = *around.RootElement();
  dom::Element& list = *root.FirstChildElement("returnBatch")->FirstChildElement("returnDetails");

  std::printf(".....Merging CED Split files\n");
  std::printf(".....Merging completed\n");
  OutputFile out(outputPath);
  if (!out.open()) throw NotPiecewise{};
  std::printf("\nStarted encoding file = %s\n", toName.c_str());
  WorkingCopy copy(workingCopy, root, list);
  SplitEvents events(rs, entry);
  ReturnBatches returns(file, place, events, copy);
  encoder.fill(rs, root, RAP_FILE, &returns);
  // A release that does not take its returns batch by batch would drop them.
  if (!returns.used()) throw NotPiecewise{};
  events.finish();
  copy.finish(root, list);
  encoder.encode([&out](const void* bytes, size_t count) { return out.write(bytes, count); });
  console.stopHolding();
  if (console.namesReturnElement()) throw NotPiecewise{};
  // The output first: when the working copy cannot be put in place, the
  // output is removed again and the whole way takes over.
  out.commit();
  try {
    copy.commit();
  } catch (const EncodeError&) {
    qv::removeFile(outputPath);
    throw;
  }
}

}  // namespace

bool encodeRapPiecewise(RunState& rs, ReleaseEncoder& encoder, const TiXmlElement& entry,
                        const std::string& toName, const std::string& edited,
                        const std::string& workingCopy, const std::string& outputPath) {
  if (!encoder.encodesKind(RAP_FILE) || qv::existsButIsNotRegular(edited) ||
      qv::existsButIsNotRegular(workingCopy))
    return false;
  const RunStateMark mark(rs);
  try {
    HeldConsole console;
    try {
      encodePiecewise(rs, encoder, entry, toName, edited, workingCopy, outputPath, console);
    } catch (const NotPiecewise&) {
      mark.restore(rs);
      return false;
    } catch (const EncodeError&) {
      // The whole way refuses it with its own words.
      mark.restore(rs);
      return false;
    } catch (...) {
      // Anything else ends the run: what it printed is the run's.
      console.stopHolding();
      console.passOn();
      throw;
    }
    console.passOn();
    return true;
  } catch (const NotPiecewise&) {
    return false;
  }
}

}  // namespace qv::codec
