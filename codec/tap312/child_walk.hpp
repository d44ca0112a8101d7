#pragma once
// The one walk every structure decoder makes over its element's children.
//
// A decoder is described by a table of the children it knows, in match order:
// how each is marked and converted, which rule checks it, which decoder takes a
// structured child, and the code raised on the group when a mandatory one is
// missing. The walker reads the table; a decoder's own code adds only what its
// group does beyond the walk.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qv::codec::dom {
class Element;
}  // namespace qv::codec::dom

namespace qv::codec {

class Tap312Decoder;

// The shifted position triple handed to a child and its rule.
struct Here {
  int gp;
  int p;
  int pos;
};

// A leaf after its conversion.
struct Leaf {
  dom::Element* element = nullptr;
  bool hasText = false;  // the leaf's first node is text
  std::string text;      // converted text (empty without text)
  long long number = 0;  // the text read as an integer (0 without digits; see leadingInteger)
  bool wide = false;     // the integer lies beyond 64 bits: `number` holds the nearest bound
};

// The "cond" mark a child gets: none, "M" or "" (Empty). A converted leaf
// (Text, Octets, Bcd, Integer, Number) gets "" also under None, as its
// conversion marks it; Unmarked leaves such a leaf without any mark.
enum class Cond : std::uint8_t { None, M, Empty, Unmarked };

enum class Conv : std::uint8_t {
  Read,          // text left as it stands; "cond" set directly when the table gives one
  Text,          // decodeTextToAscii
  Octets,        // decodeOctetsToHex: an octet string that holds no characters
  Bcd,           // decodeBCDToDecValue
  Integer,       // decodeIntegerNode
  Number,        // decodeNumberNode, read as an integer
  DateTime,      // time-stamp group of a call event
  DateTimeLong,  // time-stamp group of a header or the audit block
  Group,         // structured child handed to `decoder`
};

enum class RuleWhen : std::uint8_t { WithText, Always };

// How the missing-item check treats a group without element children.
enum class Missing : std::uint8_t { None, SkipEmpty, AlsoEmpty };

using GroupDecoder = int (Tap312Decoder::*)(int, int, int, dom::Element*);
using LeafRule = void (*)(Tap312Decoder&, const Here&, const Leaf&);
using ChildHook = void (*)(Tap312Decoder&, dom::Element* child, const Here& h, const Leaf* leaf);

struct ChildSpec {
  const char* name;
  Cond cond = Cond::None;
  Conv conv = Conv::Read;
  const char* missing = nullptr;  // code raised on the group when no such child is met
  LeafRule rule = nullptr;        // runs only while validating
  RuleWhen when = RuleWhen::WithText;
  // The codes raised on the child (or an element below it, "item:code") by its
  // rule or its group's decoder, blank-separated; "code@kind,kind": only under
  // those call events. The list of the release's codes is read from them.
  const char* ruleCodes = nullptr;
  GroupDecoder decoder = nullptr;
  bool repeat = false;         // "repeat" "Y" on the child (a list)
  bool ced = false;            // "ced" = the current call event on the child
  bool row = false;            // copied into the call-event row when it has text
  ChildHook before = nullptr;  // before the child is converted or decoded
  ChildHook after = nullptr;   // after its conversion and rule
};

// Two alternatives of a group: `neither` is raised when none of the two rows
// is met, `both` when both are (each deleted otherwise); without `both` a
// group may hold the two.
struct PairCheck {
  const char* first = nullptr;
  const char* second = nullptr;
  const char* neither = nullptr;
  const char* both = nullptr;
};

struct GroupSpec {
  const char* name;  // the element the table describes (for the METAVAL check)
  std::span<const ChildSpec> children;
  Missing missing = Missing::None;
  PairCheck pair = {};
  // The error of a missing child names it (the missing element's name is
  // the error's value), so that the error row says which item is missing.
  bool missingNamed = false;
  // The row of that name; children.size() when the table has none.
  std::size_t row(const char* childName) const;
};

// The first row of that name; children.size() when there is none.
std::size_t rowNamed(std::span<const ChildSpec> children, const char* name);

// What the walk met, by index of the table's rows (any number of rows).
class Seen {
 public:
  int lastPos = -1;  // position of the last element child (-1: none)
  void mark(std::size_t row) {
    if (row < 64) {
      low_ |= std::uint64_t{1} << row;
      return;
    }
    const std::size_t word = row / 64 - 1;
    if (high_.size() <= word) high_.resize(word + 1);
    high_[word] |= std::uint64_t{1} << (row % 64);
  }
  bool has(std::size_t row) const {
    if (row < 64) return (low_ >> row) & 1U;
    const std::size_t word = row / 64 - 1;
    return word < high_.size() && ((high_[word] >> (row % 64)) & 1U);
  }
  // Whether the walk met a child of that name of the table.
  bool has(const GroupSpec& table, const char* childName) const {
    return has(table.row(childName));
  }

 private:
  std::uint64_t low_ = 0;
  std::vector<std::uint64_t> high_;  // rows 64 and beyond, rarely used
};

// A release's table made from another by named row changes: rows are changed,
// removed or added by name and keep their order. A row is added at its place
// in the element's order, next to a row it follows or precedes, since the
// missing-item codes are settled in the order of the rows. A name the base
// table does not hold is a fault of the release's tables (std::logic_error).
class DerivedTable {
 public:
  explicit DerivedTable(const GroupSpec& base);
  DerivedTable(const DerivedTable&) = delete;
  DerivedTable& operator=(const DerivedTable&) = delete;

  DerivedTable& change(const char* row, const std::function<void(ChildSpec&)>& edit);
  DerivedTable& remove(const char* row);
  // Adds a row after the row named `after`; without `after`, as the last row.
  DerivedTable& add(const ChildSpec& row, const char* after = nullptr);
  // Adds a row before the row named `before` (the first row: as the first).
  DerivedTable& addBefore(const ChildSpec& row, const char* before);
  DerivedTable& missing(Missing mode);
  DerivedTable& pair(const PairCheck& check);
  DerivedTable& missingNamed(bool named);

  const GroupSpec& table() const { return spec_; }

 private:
  std::size_t indexOf(const char* row) const;
  void refresh() { spec_.children = rows_; }
  std::vector<ChildSpec> rows_;
  GroupSpec spec_;
};

// The tables a release decodes with where they differ from the 3.12 ones,
// found by the 3.12 table they replace.
class ReleaseTables {
 public:
  // A table derived from `base`, answered for it from now on.
  DerivedTable& derive(const GroupSpec& base);
  // The release's table for `base` (`base` itself when the release keeps it).
  const GroupSpec& of(const GroupSpec& base) const;

 private:
  std::deque<DerivedTable> owned_;
  std::unordered_map<const GroupSpec*, const GroupSpec*> replaced_;
};

// A release's own decoders and rules in a table of the 3.12 form: the release
// class derives from Tap312Decoder, which the tables' pointers name.
template <class Release>
constexpr GroupDecoder releaseDecoder(int (Release::*decoder)(int, int, int, dom::Element*)) {
  static_assert(std::is_base_of_v<Tap312Decoder, Release>);
  return static_cast<GroupDecoder>(decoder);
}

namespace detail {
template <class F>
struct ReleaseOf;
template <class R, class... A>
struct ReleaseOf<void (*)(R&, A...)> {
  using type = R;
};
template <auto Rule>
void releaseRuleThunk(Tap312Decoder& d, const Here& h, const Leaf& leaf) {
  Rule(static_cast<typename ReleaseOf<decltype(Rule)>::type&>(d), h, leaf);
}
template <auto Hook>
void releaseHookThunk(Tap312Decoder& d, dom::Element* child, const Here& h, const Leaf* leaf) {
  Hook(static_cast<typename ReleaseOf<decltype(Hook)>::type&>(d), child, h, leaf);
}
}  // namespace detail

// releaseRule<checkX> for `void checkX(Tap311Decoder&, const Here&, const Leaf&)`.
template <auto Rule>
inline constexpr LeafRule releaseRule = &detail::releaseRuleThunk<Rule>;
// releaseHook<keepX> for `void keepX(Tap311Decoder&, Element*, const Here&, const Leaf*)`.
template <auto Hook>
inline constexpr ChildHook releaseHook = &detail::releaseHookThunk<Hook>;

}  // namespace qv::codec
