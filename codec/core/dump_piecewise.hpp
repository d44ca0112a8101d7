#pragma once
// The piecewise dump: a file's root decoded and printed one component, and
// one call event, at a time, byte for byte as asn1c prints the whole
// structure, with the split files cut from the events as they are printed;
// only one block or event is held at a time. Included by the dumpers of the
// tools, which are compiled against their own generated tables.
#include <asn_application.h>
#include <ber_decoder.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <constr_SET_OF.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <xer_encoder.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "codec/core/declares.hpp"
#include "codec/core/decode_run.hpp"
#include "codec/core/dump_files.hpp"
#include "codec/core/dump_whole.hpp"
#include "codec/core/left_out.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/split_source.hpp"
#include "codec/core/split_threads.hpp"
#include "codec/core/xer_print.hpp"
#include "codec/core/xml_dom.hpp"

namespace qv::codec {

// A root the piecewise walk takes: a SEQUENCE, standing alone or as an
// alternative of the root CHOICE, one of whose components is the list of
// call events.
struct PiecewiseRoot {
  asn_TYPE_descriptor_t* choice;  // nullptr: the sequence is the root
  asn_TYPE_descriptor_t* sequence;
  asn_TYPE_descriptor_t* eventList;
  // A list without events stays in the dump without its events, so that the
  // decoded file keeps the file's own empty list (NRTRDE, as its split does).
  bool keepsEmptyList = false;
};

namespace piecewise {

inline void indent(std::string& out, int level) {
  out += '\n';
  for (int i = 0; i < level; ++i) out += "    ";
}

// ---- BER walking -------------------------------------------------------------

struct Header {
  ber_tlv_tag_t tag = 0;
  bool constructed = false;
  size_t headerSize = 0;
  bool indefinite = false;
  size_t contentSize = 0;  // definite lengths only
};

inline bool readHeader(const unsigned char* p, size_t avail, Header& h) {
  ssize_t tagSize = ber_fetch_tag(p, avail, &h.tag);
  if (tagSize <= 0) return false;
  h.constructed = BER_TLV_CONSTRUCTED(p);
  ber_tlv_len_t length = 0;
  ssize_t lengthSize = ber_fetch_length(h.constructed, p + tagSize, avail - tagSize, &length);
  if (lengthSize <= 0) return false;
  h.headerSize = static_cast<size_t>(tagSize + lengthSize);
  h.indefinite = length < 0;
  if (!h.indefinite) {
    if (static_cast<size_t>(length) > avail - h.headerSize) return false;
    h.contentSize = static_cast<size_t>(length);
  }
  return true;
}

// The children of a constructed value: definite content up to its end, or
// indefinite content up to its end-of-contents octets.
class Children {
 public:
  Children(const unsigned char* content, size_t avail, const Header& h)
      : p_(content),
        end_(content + (h.indefinite ? avail : h.contentSize)),
        indefinite_(h.indefinite) {}
  // The next child's start, or null at the end (then `endOfValue` is set).
  const unsigned char* next() {
    if (indefinite_) {
      if (end_ - p_ >= 2 && p_[0] == 0 && p_[1] == 0) {
        done_ = p_ + 2;
        return nullptr;
      }
      return p_ < end_ ? p_ : nullptr;
    }
    if (p_ >= end_) {
      done_ = end_;
      return nullptr;
    }
    return p_;
  }
  void advance(size_t size) { p_ += size; }
  size_t remaining() const { return static_cast<size_t>(end_ - p_); }
  const unsigned char* endOfValue() const { return done_; }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
  bool indefinite_;
  const unsigned char* done_ = nullptr;
};

// Decodes one value of `type` from its own TLV; null unless the whole TLV
// decoded.
inline void* decodeOne(asn_TYPE_descriptor_t* type, const unsigned char* p, size_t avail,
                       size_t& consumed) {
  void* value = nullptr;
  asn_dec_rval_t rv = decodeBer(type, &value, p, avail);
  if (rv.code != RC_OK) {
    if (value) type->free_struct(type, value, 0);
    return nullptr;
  }
  consumed = rv.consumed;
  return value;
}

struct FreeValue {
  asn_TYPE_descriptor_t* type;
  void* value;
  ~FreeValue() {
    if (value) type->free_struct(type, value, 0);
  }
};

// The printer of one member at `level`, as a SEQUENCE prints it.
inline bool printMember(std::string& out, const asn_TYPE_member_t& member, void* value, int level) {
  return xer::Printer(out, nullptr).member(member, value, level);
}

inline bool isPresentChoice(asn_TYPE_descriptor_t* type, const void* value) {
  const auto* specs = static_cast<const asn_CHOICE_specifics_t*>(type->specifics);
  const char* base = static_cast<const char*>(value) + specs->pres_offset;
  int present = 0;
  switch (specs->pres_size) {
    case sizeof(int):
      present = *reinterpret_cast<const int*>(base);
      break;
    case sizeof(short):
      present = *reinterpret_cast<const short*>(base);
      break;
    case sizeof(char):
      present = *reinterpret_cast<const char*>(base);
      break;
    default:
      return false;
  }
  return present > 0 && present <= type->elements_count;
}

// Where an event stands in the input.
struct EventPlace {
  const unsigned char* at;
  size_t size;
};

// Where each event of the list stands, from a walk over their tags and
// lengths only; false when it does not get through them to the list's end.
// The walk reads a header in every few hundred octets: the pages behind it
// go back as it goes (the checks read them again from the file).
inline bool placeEvents(Children& items, std::vector<EventPlace>& places, PrintedEvents& events) {
  constexpr size_t kPagesGoBackEvery = 8u << 20;
  const unsigned char* walkedFrom = nullptr;
  while (const unsigned char* e = items.next()) {
    Header h;
    if (!readHeader(e, items.remaining(), h)) return false;
    const size_t size =
        h.indefinite ? berValueSize(e, items.remaining()) : h.headerSize + h.contentSize;
    if (size == 0) return false;
    places.push_back({e, size});
    items.advance(size);
    if (!walkedFrom) walkedFrom = e;
    if (static_cast<size_t>(e + size - walkedFrom) >= kPagesGoBackEvery) {
      events.doneWith(walkedFrom, e + size);
      walkedFrom = e + size;
    }
  }
  return items.endOfValue() != nullptr;
}

// The events of the list checked as the walk one by one checks them
// (decoded from their own octets, the CHOICE holding an alternative, printed)
// on several threads, a split file's events at a time, when `events`
// wants no prints. False, with nothing handed over, when one of them does not
// pass (the walk one by one then has the last word on where and why) or
// their places cannot be told beforehand.
inline bool checkEventsAtOnce(asn_TYPE_descriptor_t* eventType, Children& items,
                              const unsigned char* listEnd, int eventLevel, PrintedEvents& events,
                              long& printed, const unsigned char*& lastEnd) {
  std::vector<EventPlace> places;
  if (!placeEvents(items, places, events)) return false;
  const size_t parts = (places.size() + kEventsPerSplitFile - 1) / kEventsPerSplitFile;
  prepareDecoding(eventType);
  const bool passed = forEachPart(parts, checkThreadCount(parts), [&](size_t part) {
    const size_t first = part * kEventsPerSplitFile;
    const size_t last = std::min(places.size(), first + kEventsPerSplitFile);
    std::string xer;
    for (size_t i = first; i < last; ++i) {
      size_t size = 0;
      void* event =
          decodeOne(eventType, places[i].at, static_cast<size_t>(listEnd - places[i].at), size);
      if (!event) return false;
      FreeValue guard{eventType, event};
      xer.clear();
      if (size != places[i].size || !isPresentChoice(eventType, event) ||
          !xer::Printer(xer, nullptr, xer::Print::LeavesOnly).content(eventType, event, eventLevel))
        return false;
    }
    events.doneWith(places[first].at, places[last - 1].at + places[last - 1].size);
    return true;
  });
  if (!passed) return false;
  for (const EventPlace& place : places) events.eventAt(place.at, place.size);
  printed = static_cast<long>(places.size());
  lastEnd = places.empty() ? nullptr : places.back().at + places.back().size;
  return true;
}

// The events of the list one by one: each decoded and printed on its own,
// with its split-file text when the events want it.
inline bool walkEventsOneByOne(asn_TYPE_descriptor_t* eventType, Children& items, int eventLevel,
                               Collector& dump, PrintedEvents& events,
                               const std::function<void(const unsigned char*)>& doneUpTo,
                               long& printed) {
  std::string eventText, splitText;
  xer::SplitText split;
  while (const unsigned char* e = items.next()) {
    size_t size = 0;
    void* event = decodeOne(eventType, e, items.remaining(), size);
    if (!event) return false;
    FreeValue guard{eventType, event};
    if (!isPresentChoice(eventType, event)) return false;
    int splitId = 0;
    long ced = 0;
    const bool withSplit = events.nextEventPlace(splitId, ced);
    if (withSplit) {
      splitText.clear();
      split.out = &splitText;
      split.ced = " ced=\"" + std::to_string(ced) + '"';
      split.splitId = " splitid=\"" + std::to_string(splitId) + '"';
    }
    eventText.clear();
    if (!xer::Printer(eventText, withSplit ? &split : nullptr)
             .content(eventType, event, eventLevel))
      return false;
    if (events.eventsInDump()) dump.add(eventText);
    if (!events.addEvent(eventText, splitText)) return false;
    events.eventAt(e, size);
    ++printed;
    items.advance(size);
    if (doneUpTo) doneUpTo(e + size);
  }
  return true;
}

// The call-event list: its events checked at once when the events want no
// prints, else one by one.
inline bool printEventList(Collector& dump, const asn_TYPE_member_t& member, const unsigned char* p,
                           size_t avail, const Header& h, int level, PrintedEvents& events,
                           const std::function<void(const unsigned char*)>& doneUpTo, size_t& used,
                           std::string* emptyList = nullptr) {
  asn_TYPE_descriptor_t* list = member.type;
  const auto* specs = static_cast<const asn_SET_OF_specifics_t*>(list->specifics);
  asn_TYPE_descriptor_t* eventType = list->elements[0].type;
  if (!specs->as_XMLValueList || eventType->xer_encoder != CHOICE_encode_xer) return false;
  std::string text;
  indent(text, level);
  text += '<';
  text += member.name;
  text += '>';
  dump.add(text);

  Children items(p + h.headerSize, avail - h.headerSize, h);
  long printed = 0;
  const int eventLevel = level + 2;  // the list prints its items one level deeper
  bool checked = false;
  if (!events.wantsPrints()) {
    const unsigned char* listEnd =
        p + h.headerSize + (h.indefinite ? avail - h.headerSize : h.contentSize);
    Children placed = items;
    const unsigned char* lastEnd = nullptr;
    checked = checkEventsAtOnce(eventType, placed, listEnd, eventLevel, events, printed, lastEnd);
    if (checked) {
      items = placed;
      if (lastEnd && doneUpTo) doneUpTo(lastEnd);
    }
  }
  if (!checked &&
      !walkEventsOneByOne(eventType, items, eventLevel, dump, events, doneUpTo, printed))
    return false;
  if (!items.endOfValue()) return false;
  const bool none = printed == 0;
  if (none && emptyList) *emptyList = text;  // its opening
  text.clear();
  indent(text, level);  // the list's closing indentation
  text += "</";
  text += member.name;
  text += '>';
  dump.add(text);
  if (none && emptyList) *emptyList += text;
  used = static_cast<size_t>(items.endOfValue() - p);
  return true;
}

// The events handed to a callback as their XER prints.
class EventPrintsTo : public PrintedEvents {
 public:
  explicit EventPrintsTo(const std::function<void(const std::string&)>& onEvent)
      : onEvent_(onEvent) {}
  bool addEvent(const std::string& xer, const std::string&) override {
    onEvent_(xer);
    return true;
  }

 private:
  const std::function<void(const std::string&)>& onEvent_;
};

}  // namespace piecewise

// Prints the XER dump of the root piece by piece into `sink` (byte for byte
// what asn1c prints for the whole structure): each component of the
// sequence, and each call event of its list, decoded from its own TLV and
// printed at the indentation the whole structure gives it. Hands the text of
// each event to `onEvent` and collects the dump without the events in
// `header`. Answers false when the input is no value of the root the walk
// takes (unknown, repeated or out-of-order components, decoding failures);
// what was printed is then to be thrown away.
inline bool dumpSequencePiecewise(const PiecewiseRoot& root, const unsigned char* bytes,
                                  size_t size, const TextSink& sink, PrintedEvents& events,
                                  std::string& header, size_t& consumed,
                                  const std::function<void(size_t)>& doneUpTo) {
  using namespace piecewise;
  asn_TYPE_descriptor_t* batch = root.sequence;
  if (batch->xer_encoder != SEQUENCE_encode_xer) return false;
  if (root.choice && root.choice->xer_encoder != CHOICE_encode_xer) return false;
  const asn_TYPE_member_t* alternative = nullptr;
  if (root.choice) {
    for (int i = 0; i < root.choice->elements_count; ++i)
      if (root.choice->elements[i].type == batch) alternative = &root.choice->elements[i];
    if (!alternative) return false;
  }
  Header h;
  if (!readHeader(bytes, size, h) || !h.constructed || batch->tags_count < 1 ||
      h.tag != batch->tags[0])
    return false;

  Collector dump(sink);
  header.clear();
  // The root CHOICE adds a level of its own around the sequence.
  const int level = root.choice ? 2 : 1;
  std::string text = std::string("<") + (root.choice ? root.choice->xml_tag : batch->xml_tag) + ">";
  if (alternative) {
    indent(text, 1);
    text += '<';
    text += alternative->name;
    text += '>';
  }
  dump.add(text);
  header += text;

  Children members(bytes + h.headerSize, size - h.headerSize, h);
  int next = 0;
  while (const unsigned char* m = members.next()) {
    Header mh;
    if (!readHeader(m, members.remaining(), mh)) return false;
    int index = -1;
    for (int i = next; i < batch->elements_count; ++i) {
      const asn_TYPE_member_t& e = batch->elements[i];
      if (e.tag == mh.tag && e.tag_mode == 0 && !(e.flags & ATF_OPEN_TYPE)) {
        index = i;
        break;
      }
    }
    if (index < 0) return false;  // unknown, repeated or out of order
    const asn_TYPE_member_t& member = batch->elements[index];
    next = index + 1;
    if (member.type == root.eventList) {
      if (!mh.constructed) return false;
      size_t used = 0;
      auto done = [&](const unsigned char* upTo) {
        if (doneUpTo) doneUpTo(static_cast<size_t>(upTo - bytes));
      };
      std::string emptyList;
      if (!printEventList(dump, member, m, members.remaining(), mh, level, events, done, used,
                          root.keepsEmptyList ? &emptyList : nullptr))
        return false;
      header += emptyList;
      members.advance(used);
      continue;
    }
    size_t used = 0;
    void* value = decodeOne(member.type, m, members.remaining(), used);
    if (!value) return false;
    FreeValue guard{member.type, value};
    text.clear();
    if (!printMember(text, member, value, level)) return false;
    dump.add(text);
    header += text;
    members.advance(used);
  }
  if (!members.endOfValue()) return false;
  text.clear();
  indent(text, level - 1);  // the SEQUENCE's closing indentation
  text += "</";
  text += alternative ? alternative->name : batch->xml_tag;
  text += '>';
  if (alternative) {
    indent(text, 0);  // the CHOICE's closing indentation
    text += std::string("</") + root.choice->xml_tag + ">";
  }
  text += '\n';
  dump.add(text);
  header += text;
  consumed = static_cast<size_t>(members.endOfValue() - bytes);
  return dump.flush();
}

// The same, handing each event's XER print to `onEvent`.
inline bool dumpSequencePiecewise(const PiecewiseRoot& root, const unsigned char* bytes,
                                  size_t size, const TextSink& sink,
                                  const std::function<void(const std::string&)>& onEvent,
                                  std::string& header, size_t& consumed,
                                  const std::function<void(size_t)>& doneUpTo) {
  piecewise::EventPrintsTo events(onEvent);
  return dumpSequencePiecewise(root, bytes, size, sink, events, header, consumed, doneUpTo);
}

namespace piecewise {

// Keeps the entry's split state, to undo what a piecewise walk that gave up
// recorded on it.
class EntrySplitState {
 public:
  explicit EntrySplitState(tinyxml2::XMLElement* entry) : entry_(entry) {
    for (const char* name : {"splitCount", "cedCount"}) {
      const char* v = entry->Attribute(name);
      saved_.push_back({name, v != nullptr, v ? v : ""});
    }
  }
  void restore() {
    removeSplitEntries(entry_);
    for (const auto& s : saved_) {
      if (s.present) entry_->SetAttribute(s.name, s.value.c_str());
      else entry_->DeleteAttribute(s.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool present;
    std::string value;
  };
  tinyxml2::XMLElement* entry_;
  std::vector<Saved> saved_;
};

// The events of a piecewise walk into the split files, their text printed
// with them.
class SplitEvents : public PrintedEvents {
 public:
  explicit SplitEvents(SplitWriter& writer) : writer_(writer) {}
  bool nextEventPlace(int& splitId, long& ced) override {
    writer_.nextEventPlace(splitId, ced);
    return true;
  }
  bool addEvent(const std::string&, const std::string& splitText) override {
    writer_.addEventText(splitText);
    return true;
  }
  bool eventsInDump() const override { return false; }

 private:
  SplitWriter& writer_;
};

// The events of a piecewise walk whose split files are kept to the run:
// only where each stands in the input is recorded.
class KeptEvents : public PrintedEvents {
 public:
  KeptEvents(SplitRanges& ranges, const MappedInput& input) : ranges_(ranges), input_(input) {}
  bool addEvent(const std::string&, const std::string&) override { return true; }
  void eventAt(const unsigned char* ber, size_t size) override {
    ranges_.addEvent(offset(ber), size);
  }
  bool eventsInDump() const override { return false; }
  bool wantsPrints() const override { return false; }
  // The pages of events checked go back as they are done with.
  void doneWith(const unsigned char* from, const unsigned char* to) override {
    input_.releaseRange(offset(from), offset(to));
  }

 private:
  size_t offset(const unsigned char* at) const { return static_cast<size_t>(at - input_.bytes()); }

  SplitRanges& ranges_;
  const MappedInput& input_;
};

// The split files of a piecewise dump, made again from the input's octets
// of their events: each event decoded and printed as the dump's walk
// printed it, its split text taken from that print.
class BerSplitSource : public SplitSource {
 public:
  BerSplitSource(asn_TYPE_descriptor_t* eventType, int eventLevel, const RunState& rs,
                 int inputDescriptor, std::vector<SplitRanges::Range> ranges)
      : eventType_(eventType),
        eventLevel_(eventLevel),
        kind_(rs.gDocType),
        program_(rs.gProgram),
        input_(rs.gFromFile),
        folder_(rs.gDestPath),
        ranges_(std::move(ranges)) {
    descriptor_ = ::dup(inputDescriptor);
    prepareDecoding(eventType_);
  }
  ~BerSplitSource() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  BerSplitSource(const BerSplitSource&) = delete;
  BerSplitSource& operator=(const BerSplitSource&) = delete;

  bool holds(int number, const std::string& path) const override {
    return number >= 1 && static_cast<size_t>(number) <= ranges_.size() &&
           path == GetCEDSplitFilename(folder_, input_, number, ".xml");
  }

  bool load(int number, dom::Document& doc, std::string& failure) const override {
    using namespace piecewise;
    const SplitRanges::Range& range = ranges_[static_cast<size_t>(number - 1)];
    failure = program_ + ": the call events of split file " + std::to_string(number) +
              " cannot be read again from " + input_;
    std::string octets(range.end - range.begin, '\0');
    if (!readAt(range.begin, octets)) return false;
    std::string text = splitFileHead(kind_, input_);
    std::string xer;
    xer::SplitText split;
    split.out = &text;
    split.splitId = " splitid=\"" + std::to_string(number) + '"';
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    size_t left = octets.size();
    for (int i = 0; i < range.events; ++i) {
      size_t size = 0;
      void* event = decodeOne(eventType_, p, left, size);
      if (!event) return false;
      FreeValue guard{eventType_, event};
      split.ced = " ced=\"" + std::to_string(range.firstCed + i) + '"';
      xer.clear();
      if (!xer::Printer(xer, &split, xer::Print::LeavesOnly)
               .content(eventType_, event, eventLevel_))
        return false;
      p += size;
      left -= size;
    }
    text += splitFileTail(kind_);
    if (left != 0 || !doc.Parse(text)) return false;
    failure.clear();
    return true;
  }

 private:
  bool readAt(size_t offset, std::string& into) const {
    size_t done = 0;
    while (done < into.size()) {
      const ssize_t n = ::pread(descriptor_, into.data() + done, into.size() - done,
                                static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  asn_TYPE_descriptor_t* eventType_;
  int eventLevel_;
  int kind_;
  std::string program_, input_, folder_;
  std::vector<SplitRanges::Range> ranges_;
  int descriptor_ = -1;
};

}  // namespace piecewise

// The elements left out of the root's `size` octets, the pages of the input
// given back behind the walk.
inline LeftOutElements findLeftOutElementsIn(asn_TYPE_descriptor_t* root, const MappedInput& input,
                                             size_t size) {
  size_t released = 0;
  return findLeftOutElements(root, input.bytes(), size, [&](const unsigned char* at) {
    const size_t upTo = static_cast<size_t>(at - input.bytes());
    if (upTo < released + (8u << 20)) return;
    input.releaseRange(released, upTo);
    released = upTo;
  });
}

// The walk for the elements left out of the root's value, on a thread of
// its own beside the piecewise walk, when the root's length tells
// beforehand where it ends: it only reads the input and the type
// descriptors, and on a large file it takes a tenth of the decoding's time.
// The pages it has read go back as it goes.
class LeftOutBeside {
 public:
  LeftOutBeside(asn_TYPE_descriptor_t* root, const MappedInput& input)
      : root_(root), input_(input) {
    piecewise::Header h;
    if (!piecewise::readHeader(input.bytes(), input.size(), h) || h.indefinite) return;
    size_ = h.headerSize + h.contentSize;
    thread_ = std::thread([this] { found_ = findLeftOutElementsIn(root_, input_, size_); });
  }
  ~LeftOutBeside() {
    if (thread_.joinable()) thread_.join();
  }
  LeftOutBeside(const LeftOutBeside&) = delete;
  LeftOutBeside& operator=(const LeftOutBeside&) = delete;

  // What the walk finds over the root's `consumed` octets.
  LeftOutElements found(size_t consumed) {
    if (thread_.joinable()) {
      thread_.join();
      if (consumed == size_) return std::move(found_);
    }
    return findLeftOutElementsIn(root_, input_, consumed);
  }

 private:
  asn_TYPE_descriptor_t* root_;
  const MappedInput& input_;
  size_t size_ = 0;
  LeftOutElements found_;
  std::thread thread_;
};

// Whether a file of `size` octets has split files enough to be worked on with threads.
inline bool worthThreads(size_t size) {
  // A call event takes a hundred octets and more.
  return checkThreadCount(size / (100 * kEventsPerSplitFile)) > 1;
}

// The piecewise dump of the root with its split as the events come. The dump
// is written without its call events. The split files are kept to the run
// (split_source.hpp) when the format step reads them under the names the
// split gives them; when the decode list names another file's, they are
// written, under temporary names until the dump is in place. False (the
// entry as it was, nothing written) when the walk does not take the input.
inline bool dumpAndSplitPiecewise(const PiecewiseRoot& root, RunState& rs,
                                  tinyxml2::XMLElement* entry, const DumpPaths& paths,
                                  MappedInput& input, DumpFile& dump) {
  using namespace piecewise;
  EntrySplitState before(entry);
  removeSplitEntries(entry);
  const char* fromName = entry->Attribute("fromName");
  const bool keep = fromName && rs.gFromFile == fromName;
  SplitWriter writer(rs, entry, rs.gFromFile, true);
  SplitRanges ranges(entry);
  SplitEvents written(writer);
  KeptEvents kept(ranges, input);
  PrintedEvents& events = keep ? static_cast<PrintedEvents&>(kept) : written;
  asn_TYPE_descriptor_t* rootType = root.choice ? root.choice : root.sequence;
  std::optional<LeftOutBeside> leftOut;
  if (keep && worthThreads(input.size())) {
    // Threads decode, print and walk the types at once from here on.
    prepareDecoding(rootType);
    leftOut.emplace(rootType, input);
  }
  std::string header;
  size_t consumed = 0;
  const TextSink nowhere = [](const char*, size_t) { return true; };
  bool done = dumpSequencePiecewise(root, input.bytes(), input.size(), nowhere, events, header,
                                    consumed, [&](size_t upTo) { input.release(upTo); });
  if (!done) {
    writer.discard();
    before.restore();
    return false;
  }
  writer.finish();
  ranges.finish();
  dump.discard();
  reportTrailingBytes(rs, consumed, input.size());
  reportLeftOutElements(
      rs, leftOut ? leftOut->found(consumed) : findLeftOutElementsIn(rootType, input, consumed));
  // The dump without its call events, as the split leaves it.
  auto headerDoc = makeDocument();
  if (headerDoc->Parse(header.data(), header.size()) != tinyxml2::XML_SUCCESS ||
      !saveDocument(*headerDoc, paths.dump)) {
    writer.discard();
    failDumpStep(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
  }
  writer.commit();
  if (keep) {
    // The list prints its events two levels below itself.
    const int eventLevel = (root.choice ? 2 : 1) + 2;
    rs.splitSource = std::make_shared<BerSplitSource>(root.eventList->elements[0].type, eventLevel,
                                                      rs, input.descriptor(), ranges.ranges());
  }
  return true;
}

}  // namespace qv::codec
