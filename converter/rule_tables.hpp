#pragma once
// The rule tables of the element converters.
//
// Every converter between two releases is one ordered table of rows: for each
// child of the source element, the first row whose name matches decides what
// the target receives. One walker (rule_walker.hpp) runs every table; a family
// of converters is a tables file and, where a converter does more than a row
// can say, a few named hooks.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace qv::codec::dom {
class Document;
class Element;
class Node;
}  // namespace qv::codec::dom

namespace qv::conv {

// The documents converted are the codec's own tree (codec/core/xml_dom.hpp):
// tinyxml2's element interface over one arena per document, read and printed
// as tinyxml2 reads and prints them. Every call event of a file is read,
// converted and printed once a run; in the library's tree, through its
// parser and printer, that cost as much as decoding the file.
using XMLDocument = codec::dom::Document;
using XMLElement = codec::dom::Element;
using XMLNode = codec::dom::Node;
// An entry of a file list (the decode and convert lists): those stay the
// library's documents, as the codec tools read and write them.
using ListEntry = tinyxml2::XMLElement;

struct ConvertState;
struct Row;
struct Table;

// What is done with a source child whose name a row matches.
enum class Handling {
  Copied,       // a deep copy: its name (or the row's), all its attributes and descendants
  Rebuilt,      // a new element holding the child's text, with the row's marks only
  Substituted,  // rebuilt with a run value or a fixed text instead (the child must have text)
  Converted,    // a new element filled from the child by the row's table (a list table:
                // one member element per child of the list, and "count")
  Merged,       // the row's table fills the current target itself (a list table: its
                // first member only)
  Held,         // the child's text is kept; rows after the walk build from it
  HeldWhole,    // the child itself is kept, text or not; rows after the walk build from it
  Flattened,    // a new element holding what the row's getter picks out of the child
                // (built also when the getter finds nothing)
  Unwrapped,    // a copy of the child's first child element, in the child's place
  Wrapped,      // a new element holding the child, copied or rebuilt (`inner`)
  Event,        // a call event: counted and numbered, then carried whole (no table) or
                // converted into a new element by the table
  Hooked,       // the row's hook does what no row can say
  Dropped,      // nothing
  Added,        // after the walk: an element with a fixed text or a run value
};

// What a Substituted or Added row writes in place of the child's text.
enum class RunValue {
  FixedText,        // the row's text
  ReleaseNumber,    // gReleaseVersionNo
  EventNumber,      // gCEDCount: the number of the call event being converted
  EntryEventCount,  // the entry's number of converted call events, written once its
                    // split files are converted
};

// The attributes of a built element, set in this order.
struct Marks {
  const char* cond = nullptr;  // "M", "C", "O" or none
  bool repeat = false;         // "repeat" "Y": the element holds a list
  bool ced = false;            // "ced": the number of the call event being converted
};

inline constexpr Marks kNoMarks{};
inline constexpr Marks kM{"M"};
inline constexpr Marks kC{"C"};
inline constexpr Marks kO{"O"};
inline constexpr Marks kList{.repeat = true};
// Marked with the number of the call event being converted.
inline constexpr Marks kCed{.ced = true};
inline constexpr Marks kMCed{.cond = "M", .ced = true};
inline constexpr Marks kListCed{.repeat = true, .ced = true};
inline constexpr Marks kMListCed{.cond = "M", .repeat = true, .ced = true};

// The texts that Held rows and the children that HeldWhole rows kept during
// one converter's walk, by source name; the last child of a name wins.
struct HeldValues {
  std::map<std::string, std::string> texts;
  std::map<std::string, XMLElement*> elements;
  bool seen = false;
  std::string text(const std::string& name) const;     // "" when none was held
  XMLElement* element(const std::string& name) const;  // nullptr when none was held
};

// What a hook receives.
struct HookCall {
  const XMLElement* child;  // the matched source child; nullptr after the walk
  XMLElement& target;       // the element being filled
  const Row& row;
  ConvertState& state;
  const HeldValues& held;
  XMLElement* source = nullptr;  // the element being converted
};

// A step that no row can say, named so that tables and tests can tell it.
struct Hook {
  const char* name = nullptr;
  void (*run)(HookCall&) = nullptr;
};

// Picks a text out of a group child, for a Flattened row.
struct Getter {
  const char* name = nullptr;
  std::string (*get)(const XMLElement& child) = nullptr;
};

// A test that a source child must pass for its row to apply; a child that
// fails it is left out, as a child that no row names.
struct Predicate {
  const char* name = nullptr;
  bool (*test)(const XMLElement& child) = nullptr;
};

struct Row {
  const char* source = nullptr;  // the child's name; none for a row after the walk
  Handling handling = Handling::Dropped;
  const char* target = nullptr;  // the name of what is built; none: the child's name
  Marks marks{};
  const Table* table = nullptr;          // Converted, Merged, Event
  Hook hook{};                           // Hooked
  Getter getter{};                       // Flattened
  RunValue value = RunValue::FixedText;  // Substituted, Added
  const char* text = "";                 // the fixed text of a Substituted or Added row
  int counter = 0;                       // Event: its counter slot, 1 to kEventCounters
  Handling inner = Handling::Copied;     // Wrapped: Copied or Rebuilt
  Marks innerMarks{};                    // Wrapped and Rebuilt: the marks of the rebuilt child
  bool onlyWhenHeld = false;             // after the walk: only when a Held child was seen
  Predicate when{};                      // none: the row applies to every child of its name
};

// The members of a list converter: every child of the source list, whatever
// its name, becomes one member element converted by the member table.
struct ListMember {
  const char* name;
  Marks marks;
  const Table* table;
};

struct Table {
  const char* name;             // the converter's name, such as "convertBatchControlInfo_11_12"
  std::vector<Row> rows;        // tested in this order
  std::vector<Row> after = {};  // appended after the walk, in this order
  std::optional<ListMember> member = std::nullopt;  // set for a list converter
};

// Rows as the families' tables name them.
inline Row copied(const char* source) { return {.source = source, .handling = Handling::Copied}; }
// A deep copy under the name the other release gives the same item.
inline Row copiedAs(const char* source, const char* target) {
  return {.source = source, .handling = Handling::Copied, .target = target};
}
inline Row rebuilt(const char* source, Marks marks = {}, const char* target = nullptr) {
  return {.source = source, .handling = Handling::Rebuilt, .target = target, .marks = marks};
}
inline Row substituted(const char* source, RunValue value, Marks marks = {},
                       const char* text = "") {
  return {.source = source,
          .handling = Handling::Substituted,
          .marks = marks,
          .value = value,
          .text = text};
}
inline Row converted(const char* source, Marks marks, const Table& table,
                     const char* target = nullptr) {
  return {.source = source,
          .handling = Handling::Converted,
          .target = target,
          .marks = marks,
          .table = &table};
}
inline Row merged(const char* source, const Table& table) {
  return {.source = source, .handling = Handling::Merged, .table = &table};
}
inline Row held(const char* source) { return {.source = source, .handling = Handling::Held}; }
inline Row heldWhole(const char* source) {
  return {.source = source, .handling = Handling::HeldWhole};
}
inline Row flattened(const char* source, Getter getter, Marks marks = {},
                     const char* target = nullptr) {
  return {.source = source,
          .handling = Handling::Flattened,
          .target = target,
          .marks = marks,
          .getter = getter};
}
inline Row unwrapped(const char* source) {
  return {.source = source, .handling = Handling::Unwrapped};
}
inline Row wrapped(const char* source, const char* wrapper, Marks marks,
                   Handling inner = Handling::Copied, Marks innerMarks = {}) {
  return {.source = source,
          .handling = Handling::Wrapped,
          .target = wrapper,
          .marks = marks,
          .inner = inner,
          .innerMarks = innerMarks};
}
// A call event carried whole (no table) or converted by the table into an
// element of the event's name or of `target`.
inline Row event(const char* source, int counter, const Table* table = nullptr,
                 const char* target = nullptr) {
  return {.source = source,
          .handling = Handling::Event,
          .target = target,
          .table = table,
          .counter = counter};
}
inline Row hooked(const char* source, Hook hook) {
  return {.source = source, .handling = Handling::Hooked, .hook = hook};
}
inline Row dropped(const char* source) { return {.source = source, .handling = Handling::Dropped}; }
// The row, for the children that pass the test only.
inline Row only(Row row, Predicate when) {
  row.when = when;
  return row;
}

// Rows after the walk.
inline Row added(const char* target, Marks marks, const char* text, bool onlyWhenHeld = false) {
  return {.handling = Handling::Added,
          .target = target,
          .marks = marks,
          .text = text,
          .onlyWhenHeld = onlyWhenHeld};
}
inline Row addedValue(const char* target, Marks marks, RunValue value) {
  return {.handling = Handling::Added, .target = target, .marks = marks, .value = value};
}
inline Row hookedAfter(Hook hook) { return {.handling = Handling::Hooked, .hook = hook}; }
inline Row builtFromHeld(Hook hook) {
  return {.handling = Handling::Hooked, .hook = hook, .onlyWhenHeld = true};
}

}  // namespace qv::conv
