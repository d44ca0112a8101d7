// BER to XER with the tool's own generated tables (compiled per tool).
#include "codec/core/xer_dump.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "codec/core/decode_run.hpp"
#include "codec/core/declares.hpp"
#include "codec/core/split_files.hpp"
#include "codec/core/unber_fallback.hpp"
#include "platform/atomicfile.hpp"

#include <asn_application.h>
#include <ber_decoder.h>
#include <ber_tlv_length.h>
#include <ber_tlv_tag.h>
#include <constr_CHOICE.h>
#include <constr_SEQUENCE.h>
#include <constr_SEQUENCE_OF.h>
#include <constr_SET_OF.h>
#include <xer_encoder.h>

#if defined(QV_ASN1_ROOT_TAP)
#include <CallEventDetail.h>
#include <CallEventDetailList.h>
#include <DataInterChange.h>
#include <RapDataInterChange.h>
#include <TransferBatch.h>
#endif

namespace qv::codec {
namespace {

// ---- output ------------------------------------------------------------------

// Collects printed text in a large buffer of our own, so that the printer's
// many small pieces become few writes.
class Collector {
 public:
  explicit Collector(const TextSink& sink) : sink_(sink) { buffer_.reserve(kSize); }
  ~Collector() { flush(); }
  void add(const char* text, size_t size) {
    if (buffer_.size() + size > kSize && !flush()) return;
    if (size > kSize) {
      ok_ = sink_(text, size) && ok_;
      return;
    }
    buffer_.append(text, size);
  }
  void add(const std::string& text) { add(text.data(), text.size()); }
  bool flush() {
    if (!buffer_.empty()) ok_ = sink_(buffer_.data(), buffer_.size()) && ok_;
    buffer_.clear();
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  static constexpr size_t kSize = 1 << 20;
  const TextSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

int appendToString(const void* buffer, size_t size, void* key) {
  static_cast<std::string*>(key)->append(static_cast<const char*>(buffer), size);
  return 0;
}

int appendToCollector(const void* buffer, size_t size, void* key) {
  static_cast<Collector*>(key)->add(static_cast<const char*>(buffer), size);
  return 0;
}

void indent(std::string& out, int level) {
  out += '\n';
  for (int i = 0; i < level; ++i) out += "    ";
}

#if defined(QV_ASN1_ROOT_TAP)

// ---- BER walking -------------------------------------------------------------

struct Header {
  ber_tlv_tag_t tag = 0;
  bool constructed = false;
  size_t headerSize = 0;
  bool indefinite = false;
  size_t contentSize = 0;  // definite lengths only
};

bool readHeader(const unsigned char* p, size_t avail, Header& h) {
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
      : p_(content), end_(content + (h.indefinite ? avail : h.contentSize)),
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
void* decodeOne(asn_TYPE_descriptor_t* type, const unsigned char* p, size_t avail,
                size_t& consumed) {
  void* value = nullptr;
  asn_dec_rval_t rv = ber_decode(nullptr, type, &value, p, avail);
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
bool printMember(std::string& out, const asn_TYPE_member_t& member, void* value, int level) {
  indent(out, level);
  out += '<';
  out += member.name;
  out += '>';
  asn_enc_rval_t er =
      member.type->xer_encoder(member.type, value, level + 1, XER_F_BASIC, appendToString, &out);
  if (er.encoded == -1) return false;
  out += "</";
  out += member.name;
  out += '>';
  return true;
}

bool isPresentChoice(asn_TYPE_descriptor_t* type, const void* value) {
  const auto* specs = static_cast<const asn_CHOICE_specifics_t*>(type->specifics);
  const char* base = static_cast<const char*>(value) + specs->pres_offset;
  int present = 0;
  switch (specs->pres_size) {
    case sizeof(int): present = *reinterpret_cast<const int*>(base); break;
    case sizeof(short): present = *reinterpret_cast<const short*>(base); break;
    case sizeof(char): present = *reinterpret_cast<const char*>(base); break;
    default: return false;
  }
  return present > 0 && present <= type->elements_count;
}

// The call-event list: each event decoded and printed on its own.
bool printEventList(Collector& dump, const asn_TYPE_member_t& member, const unsigned char* p,
                    size_t avail, const Header& h, int level,
                    const std::function<void(const std::string&)>& onEvent,
                    const std::function<void(const unsigned char*)>& doneUpTo, size_t& used) {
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

  Children events(p + h.headerSize, avail - h.headerSize, h);
  std::string eventText;
  const int eventLevel = level + 2;  // the list prints its items one level deeper
  while (const unsigned char* e = events.next()) {
    size_t size = 0;
    void* event = decodeOne(eventType, e, events.remaining(), size);
    if (!event) return false;
    FreeValue guard{eventType, event};
    if (!isPresentChoice(eventType, event)) return false;
    eventText.clear();
    asn_enc_rval_t er = eventType->xer_encoder(eventType, event, eventLevel, XER_F_BASIC,
                                               appendToString, &eventText);
    if (er.encoded <= 0) return false;
    dump.add(eventText);
    onEvent(eventText);
    events.advance(size);
    if (doneUpTo) doneUpTo(e + size);
  }
  if (!events.endOfValue()) return false;
  text.clear();
  indent(text, level);  // the list's closing indentation
  text += "</";
  text += member.name;
  text += '>';
  dump.add(text);
  used = static_cast<size_t>(events.endOfValue() - p);
  return true;
}

#endif  // QV_ASN1_ROOT_TAP

}  // namespace

bool dumpTransferBatchPiecewise(const unsigned char* bytes, size_t size, const TextSink& sink,
                                const std::function<void(const std::string&)>& onEvent,
                                std::string& header, size_t& consumed,
                                const std::function<void(size_t)>& doneUpTo) {
#if defined(QV_ASN1_ROOT_TAP)
  asn_TYPE_descriptor_t* root = &asn_DEF_DataInterChange;
  asn_TYPE_descriptor_t* batch = &asn_DEF_TransferBatch;
  if (root->xer_encoder != CHOICE_encode_xer || batch->xer_encoder != SEQUENCE_encode_xer)
    return false;
  const asn_TYPE_member_t* alternative = nullptr;
  for (int i = 0; i < root->elements_count; ++i)
    if (root->elements[i].type == batch) alternative = &root->elements[i];
  Header h;
  if (!alternative || !readHeader(bytes, size, h) || !h.constructed ||
      batch->tags_count < 1 || h.tag != batch->tags[0])
    return false;

  Collector dump(sink);
  header.clear();
  std::string text = std::string("<") + root->xml_tag + ">";
  indent(text, 1);
  text += '<';
  text += alternative->name;
  text += '>';
  dump.add(text);
  header += text;

  const int level = 2;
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
    if (member.type == &asn_DEF_CallEventDetailList) {
      if (!mh.constructed) return false;
      size_t used = 0;
      auto done = [&](const unsigned char* upTo) {
        if (doneUpTo) doneUpTo(static_cast<size_t>(upTo - bytes));
      };
      if (!printEventList(dump, member, m, members.remaining(), mh, level, onEvent, done, used))
        return false;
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
  text += alternative->name;
  text += '>';
  indent(text, 0);  // the CHOICE's closing indentation
  text += std::string("</") + root->xml_tag + ">\n";
  dump.add(text);
  header += text;
  consumed = static_cast<size_t>(members.endOfValue() - bytes);
  return dump.flush();
#else
  (void)bytes, (void)size, (void)sink, (void)onEvent, (void)header, (void)consumed,
      (void)doneUpTo;
  return false;
#endif
}

int dumpWhole(const unsigned char* bytes, size_t size, bool rap, const TextSink& sink,
              size_t& consumed) {
#if defined(QV_ASN1_ROOT_TAP)
  asn_TYPE_descriptor_t* type = rap ? &asn_DEF_RapDataInterChange : &asn_DEF_DataInterChange;
  void* value = nullptr;
  asn_dec_rval_t rv = ber_decode(nullptr, type, &value, bytes, size);
  consumed = rv.consumed;
  FreeValue guard{type, value};
  if (rv.code != RC_OK) return 1;
  Collector dump(sink);
  asn_enc_rval_t er = xer_encode(type, value, XER_F_BASIC, appendToCollector, &dump);
  if (!dump.flush()) return 2;
  // A value the decoder let through but that cannot be printed (an unknown
  // alternative it skipped) is no file of this release either.
  if (er.encoded == -1) return 1;
  return 0;
#else
  (void)bytes, (void)size, (void)rap, (void)sink;
  consumed = 0;
  return 1;
#endif
}

}  // namespace qv::codec

// ---- the dump step -------------------------------------------------------------

namespace qv::codec {
namespace {

using tinyxml2::XMLElement;

[[noreturn]] void fail(int code, const std::string& line) {
  if (!line.empty()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  endRun(code);
}

// The input, mapped read-only: the decoders read it where it lies.
class MappedInput {
 public:
  ~MappedInput() {
    if (data_) ::munmap(data_, size_);
    if (fd_ >= 0) ::close(fd_);
  }
  // False with errno set when the file cannot be opened as a regular file.
  bool open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    size_ = static_cast<size_t>(st.st_size);
    if (size_ == 0) return true;
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (p == MAP_FAILED) return false;
    data_ = p;
    ::madvise(data_, size_, MADV_SEQUENTIAL);
    return true;
  }
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(data_); }
  size_t size() const { return size_; }
  // Gives the pages before `upTo` back (they are read again from the file if
  // touched), so that a large input does not stay resident as it is walked.
  void release(size_t upTo) {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    size_t end = upTo / page * page;
    if (!data_ || end < released_ + kReleaseStep) return;
    ::madvise(static_cast<char*>(data_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
  }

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
  explicit DumpFile(const std::string& path) : path_(path), tmp_(qv::tempPathFor(path)) {
    file_ = std::fopen(tmp_.c_str(), "wb");
  }
  ~DumpFile() { discard(); }
  bool ok() const { return file_ != nullptr; }
  TextSink sink() {
    return [this](const char* text, size_t size) {
      return std::fwrite(text, 1, size, file_) == size;
    };
  }
  // Starts the dump anew (after a piecewise walk that gave up).
  bool restart() {
    std::fclose(file_);
    file_ = std::fopen(tmp_.c_str(), "wb");
    return file_ != nullptr;
  }
  bool commit() {
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
      std::remove(tmp_.c_str());
      return false;
    }
    return qv::commitTempFile(tmp_, path_);
  }
  void discard() {
    if (file_) {
      std::fclose(file_);
      file_ = nullptr;
      std::remove(tmp_.c_str());
    }
  }

 private:
  std::string path_, tmp_;
  FILE* file_ = nullptr;
};

// Keeps the entry's split state, to undo what a piecewise walk that gave up
// recorded on it.
class EntrySplitState {
 public:
  explicit EntrySplitState(XMLElement* entry) : entry_(entry) {
    for (const char* name : {"splitCount", "cedCount"}) {
      const char* v = entry->Attribute(name);
      saved_.push_back({name, v != nullptr, v ? v : ""});
    }
  }
  void restore() {
    removeSplitEntries(entry_);
    for (const auto& s : saved_) {
      if (s.present)
        entry_->SetAttribute(s.name, s.value.c_str());
      else
        entry_->DeleteAttribute(s.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool present;
    std::string value;
  };
  XMLElement* entry_;
  std::vector<Saved> saved_;
};

void reportTrailingBytes(const RunState& rs, size_t consumed, size_t size) {
  if (consumed >= size) return;
  // Files are often padded to a block size; the data before the padding is whole.
  std::printf("%s: %zu bytes after the end of the encoded file at byte %zu are ignored.\n",
              rs.gFromFile.c_str(), size - consumed, consumed);
}

// The piecewise dump of a transfer batch, with its split as the events come.
bool dumpAndSplitPiecewise(RunState& rs, XMLElement* entry, const DumpPaths& paths,
                           MappedInput& input, DumpFile& dump) {
  EntrySplitState before(entry);
  removeSplitEntries(entry);
  SplitWriter writer(rs, entry, rs.gFromFile, true);
  bool eventsOk = true;
  auto onEvent = [&](const std::string& text) {
    if (eventsOk && !writer.addEventXer(text)) eventsOk = false;
  };
  std::string header;
  size_t consumed = 0;
  bool done = dumpTransferBatchPiecewise(input.bytes(), input.size(), dump.sink(), onEvent,
                                         header, consumed,
                                         [&](size_t upTo) { input.release(upTo); });
  if (!done || !eventsOk) {
    writer.discard();
    before.restore();
    return false;
  }
  writer.finish();
  if (!dump.commit()) {
    writer.discard();
    fail(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
  }
  reportTrailingBytes(rs, consumed, input.size());
  writer.commit();
  // The dump again, without its call events, as the split leaves it.
  auto headerDoc = makeDocument();
  if (headerDoc->Parse(header.data(), header.size()) != tinyxml2::XML_SUCCESS ||
      !saveDocument(*headerDoc, paths.dump))
    fail(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
  return true;
}

[[noreturn]] void rejectedTap(RunState& rs, const DumpPaths& paths) {
  std::printf("FAILED \n");
  runUnberFallback(rs, paths.input, paths.dump, paths.decoded);
}

class ToolDumper : public BerDumper {
 public:
  void dumpAndSplit(RunState& rs, XMLElement* entry, const DumpPaths& paths) override {
    MappedInput input;
    if (!input.open(paths.input)) {
      std::perror(rs.gFromFile.c_str());
      fail(EXIT_NOINPUT, "In " + rs.gProgram + ": Unable to open file " + rs.gFromFile);
    }
    DumpFile dump(paths.dump);
    if (!dump.ok()) {
      std::perror(paths.dump.c_str());
      std::printf("In %s: Unable to open file %s\n", rs.gProgram.c_str(), paths.dump.c_str());
    }
    if (input.size() == 0) {
      std::fprintf(stderr, "%s: Empty or broken\n", rs.gFromFile.c_str());
      fail(EXIT_DATAERR, "");
    }
    if (!dump.ok()) {
      // The print goes to the console; without a dump the format step cannot go on.
      size_t consumed = 0;
      TextSink toConsole = [](const char* t, size_t n) {
        return std::fwrite(t, 1, n, stdout) == n;
      };
      dumpWhole(input.bytes(), input.size(), rs.gDocType == RAP_FILE, toConsole, consumed);
      fail(EXIT_SOFTWARE, rs.gProgram + "Failed to load file \"" + paths.dump + "\"");
    }
    if (rs.gDocType == TAP_FILE) {
      if (dumpAndSplitPiecewise(rs, entry, paths, input, dump)) return;
      if (!dump.restart())
        fail(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    }
    if (rs.gDocType != TAP_FILE && rs.gDocType != RAP_FILE) {
      // No decoder for this kind: an empty dump, which the format step cannot load.
      dump.commit();
      SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
      return;
    }
    size_t consumed = 0;
    int result = dumpWhole(input.bytes(), input.size(), rs.gDocType == RAP_FILE, dump.sink(),
                           consumed);
    if (result == 1) {
      dump.discard();
      if (rs.gDocType == RAP_FILE) {
        std::fprintf(stderr, "%s: Broken RapDataInterChange encoding at byte %ld\n",
                     rs.gFromFile.c_str(), static_cast<long>(consumed));
        fail(EXIT_DATAERR,
             "Possible Reason: Invalid TAP file or TAP version mismatches with the file");
      }
      rejectedTap(rs, paths);
    }
    if (result != 0 || !dump.commit())
      fail(EXIT_SOFTWARE, rs.gProgram + ": cannot write the dump \"" + paths.dump + "\"");
    reportTrailingBytes(rs, consumed, input.size());
    SplitCEDList(rs, entry, rs.gFromFile, paths.dump, rs.gDocType);
  }
};

}  // namespace

std::unique_ptr<BerDumper> makeBerDumper() { return std::make_unique<ToolDumper>(); }

}  // namespace qv::codec
