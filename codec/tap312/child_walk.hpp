#pragma once
// The one walk every structure decoder makes over its element's children.
//
// A decoder is described by a table of the children it knows, in match order:
// how each is marked and converted, which rule checks it, which decoder takes a
// structured child, and the code raised on the group when a mandatory one is
// missing. The walker reads the table; a decoder's own code adds only what its
// group does beyond the walk.
#include <cstdint>
#include <span>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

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
  tinyxml2::XMLElement* element = nullptr;
  bool hasText = false;  // the leaf's first node is text
  std::string text;      // converted text (empty without text)
  int number = 0;        // the text read as an integer (0 without digits)
};

enum class Cond : std::uint8_t { None, M, Empty };

enum class Conv : std::uint8_t {
  Read,          // text left as it stands; "cond" set directly when the table gives one
  Text,          // decodeTextToAscii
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

using GroupDecoder = int (Tap312Decoder::*)(int, int, int, tinyxml2::XMLElement*);
using LeafRule = void (*)(Tap312Decoder&, const Here&, const Leaf&);
using ChildHook = void (*)(Tap312Decoder&, tinyxml2::XMLElement* child, const Here& h,
                           const Leaf* leaf);

struct ChildSpec {
  const char* name;
  Cond cond = Cond::None;
  Conv conv = Conv::Read;
  const char* missing = nullptr;     // code raised on the group when no such child is met
  LeafRule rule = nullptr;           // runs only while validating
  RuleWhen when = RuleWhen::WithText;
  const char* ruleCodes = nullptr;   // codes the rule can raise on the child, blank-separated
  GroupDecoder decoder = nullptr;
  bool repeat = false;               // "repeat" "Y" on the child (a list)
  bool ced = false;                  // "ced" = the current call event on the child
  bool row = false;                  // copied into the call-event row when it has text
  ChildHook before = nullptr;        // before the child is converted or decoded
  ChildHook after = nullptr;         // after its conversion and rule
};

struct GroupSpec {
  const char* name;  // the element the table describes (for the METAVAL check)
  std::span<const ChildSpec> children;
  Missing missing = Missing::None;
};

// What the walk met, by index of the table's rows.
struct Seen {
  std::uint64_t bits = 0;
  int lastPos = -1;  // position of the last element child (-1: none)
  bool has(std::size_t row) const { return (bits >> row) & 1U; }
};

}  // namespace qv::codec
