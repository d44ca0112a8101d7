#pragma once
// Bounds on the shape of partner input, checked before a parser or decoder
// sees it: the nesting of BER values and of XML elements, and the number of
// attributes of an XML element.
//
// Both XML libraries the tools use parse elements recursively (a file nested
// deeply enough overflows the stack) and check each attribute against all
// earlier ones of its element (time grows with the square of their number).
// A file beyond these bounds, far above anything the tools write, is refused
// by one linear pass before it is parsed.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qv::codec {

inline constexpr int kMaxXmlDepth = 256;       // decoded files nest about 20 levels
inline constexpr int kMaxXmlAttributes = 256;  // an element carries at most a few dozen

// Feeds a file's text in pieces of any size; remembers the first bound crossed.
class XmlShapeCheck {
 public:
  void feed(std::string_view text);
  // Empty while the text is within bounds, else what is wrong and on which line.
  const std::string& problem() const { return problem_; }
  // The text fed so far is within bounds and ends with its elements closed:
  // the cheap sign that a dump was written to its end.
  bool complete() const {
    return problem_.empty() && depth_ == 0 && state_ == State::Text && elements_ > 0;
  }

 private:
  enum class State { Text, Open, Bang, Comment, CData, Skip, EndTag, StartTag };
  // The characters that can change the state, from `p` on (the rest are skipped fast).
  const char* nextOfInterest(const char* p, const char* end) const;
  void step(char c, char last, char beforeLast);
  void fail(const std::string& what);

  State state_ = State::Text;
  std::string bang_;  // the characters after "<!" while it is told apart
  int depth_ = 0;
  long elements_ = 0;
  int attributes_ = 0;
  char quote_ = 0;
  char history_[2] = {0, 0};  // the last and the one before of the text fed earlier
  long line_ = 1;             // at the start of the piece being fed
  const char* piece_ = nullptr;
  const char* at_ = nullptr;  // the character being stepped, for the line of a problem
  std::string problem_;
};

// A file read whole and put through XmlShapeCheck, so that it is read once
// for the check and the parse. `problem` is empty when it is within bounds or
// cannot be read (then `read` is false and the parser says why); a path that
// is no regular file (a FIFO, a device, a folder) is a problem and not read.
struct CheckedXmlFile {
  bool read = false;
  std::string text;
  std::string problem;
};
CheckedXmlFile readCheckedXmlFile(const std::string& path);

// BER: asn1c decodes constructed values recursively, and a value it does not
// know is skipped recursively too; unber, the fallback dumper, indents each
// level, so its dump grows with the square of the nesting. No file of the
// modules nests more than about 15 levels.
inline constexpr int kMaxBerDepth = 100;
// The stack asn1c's decoder may use (asn_codec_ctx_t.max_stack_size).
inline constexpr size_t kDecodeStackBytes = 256 * 1024;

// What the walk of a file's tags and lengths finds before it is decoded:
// nesting beyond kMaxBerDepth, or a header with the end-of-contents tag
// ([UNIVERSAL 0], which BER keeps for the two zero octets that end an
// indefinite length) and a length other than zero, or that tag where no
// indefinite length is open. asn1c's decoder of a tagged CHOICE loops
// forever on the first where it looks for its end-of-contents octets; the
// second, which no module allows, may stand for a run of zeros as long as
// the value around it announces (the decoder and the fallback dumper would
// read it all): no file holding either reaches them.
// The walk reads tags and lengths only, without recursion, and stops at the
// first header it cannot read (the decoder then judges it). A TAP file has a
// header every few octets, so the walk touches every page of the input:
// `walked`, when given, hears every few megabytes how far it has come, so
// that the caller can give back the pages behind it.
enum class BerShape { Fine, TooDeep, ContentAfterEndOfContentsTag, EndOfContentsOutOfPlace };
struct BerShapeFinding {
  BerShape shape = BerShape::Fine;
  size_t at = 0;  // the octet the finding is about
};
BerShapeFinding checkBerShape(const unsigned char* bytes, size_t size,
                              const std::function<void(size_t)>& walked = {});

// The octets of the first BER value of `bytes`, header included, its
// indefinite-length contents walked to their end-of-contents octets; 0 when
// it cannot be read whole within `size` or nests deeper than kMaxBerDepth.
size_t berValueSize(const unsigned char* bytes, size_t size);

}  // namespace qv::codec
