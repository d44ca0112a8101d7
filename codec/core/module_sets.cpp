/*
 * Finds the release that a TAP file's own header names and hands the file to the module set for
 * it. The dump step takes the number from the BER at the start of its input, the encoder from the
 * root of the decoded document, and both pass it to chooseModuleSet; other kinds of file pass 0.
 * Both wrappers keep a reference to the ModuleSets, which must outlive them. The encoder's fill
 * must come before encode, because fill picks the encoder that encode uses.
 */
#include "codec/core/module_sets.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codec/core/ber_header.hpp"
#include "codec/core/input_limits.hpp"
#include "codec/core/xml_dom.hpp"
#include "platform/regularfile.hpp"

namespace qv::codec {

namespace {

// The APPLICATION tags of the header's way, the same in every TAP release.
constexpr uint64_t kTransferBatchTag = 1;
constexpr uint64_t kNotificationTag = 2;
constexpr uint64_t kBatchControlInfoTag = 4;
constexpr uint64_t kReleaseVersionNumberTag = 189;
constexpr int kApplicationClass = 1;

// The header blocks stand at the start of a file: this much of it is read.
constexpr size_t kHeadBytes = 64 * 1024;

// The first child of [APPLICATION tag] among the values from `at` to `end`
// (to the end-of-contents octets of an indefinite length): false when there
// is none or the values cannot be read.
bool findChild(const unsigned char* bytes, size_t end, size_t at, uint64_t tag, size_t& childAt,
               BerHeader& child) {
  while (at + 1 < end) {
    if (bytes[at] == 0 && bytes[at + 1] == 0) return false;  // end of contents
    BerHeader h;
    if (!readBerHeader(bytes + at, end - at, h)) return false;
    if (h.tagClass == kApplicationClass && h.tagNumber == tag) {
      childAt = at;
      child = h;
      return true;
    }
    size_t size = h.indefinite ? berValueSize(bytes + at, end - at) : h.headerSize + h.length;
    // A size of 0 would hold the loop at the same value for good. The wanted child is returned
    // before this test, so its own contents may still run past the octets read.
    if (size == 0 || size > end - at) return false;
    at += size;
  }
  return false;
}

// Where the contents of a constructed value end within the octets read.
size_t contentEnd(const BerHeader& h, size_t at, size_t size) {
  // With a 4-octet header at 0, a length of 1,000,000 and 65,536 octets read, the length exceeds
  // the 65,532 left, so the end is 65,536. The header must lie within size, or size - start would
  // wrap.
  const size_t start = at + h.headerSize;
  if (h.indefinite || h.length > size - start) return size;
  return start + h.length;
}

// An INTEGER's content octets, big-endian two's complement, up to 64 bits.
long integerValue(const unsigned char* content, size_t length) {
  if (length == 0 || length > 8) return 0;
  // Starting from all ones keeps a negative number negative: FF gives -1, while 00 FF starts from
  // 0 and gives 255.
  int64_t v = (content[0] & 0x80) ? -1 : 0;
  for (size_t i = 0; i < length; ++i)
    v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | content[i]);
  return static_cast<long>(v);
}

long releaseOfFile(const std::string& path) {
  const int fd = openRegularForReading(path);
  if (fd < 0) return 0;
  std::vector<unsigned char> head(kHeadBytes);
  size_t got = 0;
  // One read may deliver less than asked, so reading goes on until the buffer is full, the file
  // ends or an error comes. What was read before an error is still searched.
  while (got < head.size()) {
    const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return headerReleaseVersion(head.data(), got);
}

class ChoosingBerDumper : public BerDumper {
 public:
  explicit ChoosingBerDumper(const ModuleSets& sets) : sets_(sets) {}

  void dumpAndSplit(RunState& rs, tinyxml2::XMLElement* entry, const DumpPaths& paths) override {
    const long release = rs.gDocType == TAP_FILE ? releaseOfFile(paths.input) : 0;
    const ModuleSetEntry& set = chooseModuleSet(sets_, rs.gDocType, rs.gFromVersion, release);
    set.makeBerDumper()->dumpAndSplit(rs, entry, paths);
  }

 private:
  const ModuleSets& sets_;
};

class ChoosingReleaseEncoder : public ReleaseEncoder {
 public:
  ChoosingReleaseEncoder(const ModuleSets& sets, std::unique_ptr<ReleaseEncoder> own)
      : sets_(sets), own_(std::move(own)) {}

  int encodedKind(int commandLineKind) const override { return own_->encodedKind(commandLineKind); }
  bool encodesKind(int kind) const override { return own_->encodesKind(kind); }

  void fill(RunState& rs, dom::Element& root, int kind, EventSlices* slices) override {
    const long release = kind == TAP_FILE ? headerReleaseVersion(root) : 0;
    const ModuleSetEntry& set = chooseModuleSet(sets_, kind, rs.gFromVersion, release);
    // Sets are told apart by the address of their entry, so own() has to give the same address at
    // every call.
    if (&set == sets_.own()) {
      chosen_ = own_.get();
    } else {
      other_ = set.makeReleaseEncoder(rs);
      if (!other_) throw EncodeError("the encoder of this release is not available");
      chosen_ = other_.get();
    }
    chosen_->fill(rs, root, kind, slices);
  }

  void encode(const ByteSink& sink) override { chosen_->encode(sink); }

 private:
  const ModuleSets& sets_;
  std::unique_ptr<ReleaseEncoder> own_;
  std::unique_ptr<ReleaseEncoder> other_;
  // Has to stay declared after own_: members are initialised in that order, and this one reads
  // own_.
  ReleaseEncoder* chosen_ = own_.get();
};

}  // namespace

// Steps down by tag; a notification holds the number directly, so there the root itself serves as
// the block. The octets 61 07 64 05 5F 81 3D 01 03 give 3: tag 1, tag 4, then tag 189 (1 * 128 +
// 61) with one content octet.
long headerReleaseVersion(const unsigned char* bytes, size_t size) {
  BerHeader root;
  if (!readBerHeader(bytes, size, root) || root.tagClass != kApplicationClass || !root.constructed)
    return 0;
  size_t blockAt = 0;
  BerHeader block = root;
  if (root.tagNumber == kTransferBatchTag) {
    if (!findChild(bytes, contentEnd(root, 0, size), root.headerSize, kBatchControlInfoTag, blockAt,
                   block) ||
        !block.constructed)
      return 0;
  } else if (root.tagNumber != kNotificationTag) {
    return 0;
  }
  size_t numberAt = 0;
  BerHeader number;
  // findChild does not check that the child's contents were read, so the number's length is held
  // against what is left before integerValue touches it.
  if (!findChild(bytes, contentEnd(block, blockAt, size), blockAt + block.headerSize,
                 kReleaseVersionNumberTag, numberAt, number) ||
      number.constructed || number.length > size - numberAt - number.headerSize)
    return 0;
  const long release = integerValue(bytes + numberAt + number.headerSize, number.length);
  return release > 0 ? release : 0;
}

long headerReleaseVersion(const dom::Element& root) {
  const dom::Element* block = nullptr;
  if (const dom::Element* batch = root.FirstChildElement("transferBatch"))
    block = batch->FirstChildElement("batchControlInfo");
  else block = root.FirstChildElement("notification");
  const dom::Element* number = block ? block->FirstChildElement("releaseVersionNumber") : nullptr;
  const char* text = number ? number->GetText() : nullptr;
  if (!text || !*text) return 0;
  char* end = nullptr;
  // strtol tells of an overflow only through errno, so an older value has to be cleared first.
  // Trailing characters, as in "12a", also give 0.
  errno = 0;
  const long release = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0' && release > 0 ? release : 0;
}

const ModuleSetEntry& chooseModuleSet(const ModuleSets& sets, int fileKind,
                                      const std::string& fromVersion, long headerRelease) {
  // Release 12 looks for "312"; when no set has that code, the FROMVERSION is tried in the same
  // way.
  auto ofCode = [&sets](const std::string& code) -> const ModuleSetEntry* {
    for (const ReleaseModuleSet& r : sets.releases)
      if (code == r.versionCode) return r.entry();
    return nullptr;
  };
  if (fileKind == TAP_FILE) {
    // Version codes of TAP 3: "3" and the release in two digits.
    if (headerRelease > 0 && headerRelease < 100)
      if (const ModuleSetEntry* set = ofCode(std::to_string(300 + headerRelease))) return *set;
    if (const ModuleSetEntry* set = ofCode(fromVersion)) return *set;
  }
  return *sets.own();
}

std::unique_ptr<BerDumper> makeChoosingBerDumper(const ModuleSets& sets) {
  return std::make_unique<ChoosingBerDumper>(sets);
}

std::unique_ptr<ReleaseEncoder> makeChoosingReleaseEncoder(RunState& rs, const ModuleSets& sets) {
  // Without an encoder in the tool's own set there is none at all, whatever the other sets have:
  // the wrapper asks the own one which kinds it encodes.
  std::unique_ptr<ReleaseEncoder> own = sets.own()->makeReleaseEncoder(rs);
  if (!own) return nullptr;
  return std::make_unique<ChoosingReleaseEncoder>(sets, std::move(own));
}

}  // namespace qv::codec
