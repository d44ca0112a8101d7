// The encoder tables the fillers read, and the named changes a release makes
// to derive its tables from another's: shared by every release's encoder,
// whatever its root types.
#include <cstring>
#include <stdexcept>
#include <string>

#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc {

namespace {
// Chooses which set of encoder tables the fillers read, and edits such a set in place.
// activeEncoderTables gives the set last handed to useEncoderTables, or the release's own while
// this pointer is null, so passing null switches back. The pointer is borrowed: the set behind it
// must outlive its use. Removing or renaming an entry that is not there throws std::logic_error,
// so a change that no longer fits its base tables cannot pass unnoticed.
const EncoderTables* gTestTables = nullptr;

[[noreturn]] void noSuchEntry(const std::string& what) {
  throw std::logic_error("the encoder tables hold no " + what);
}

// Erases the first match only; a second entry with the same key stays. It returns at once because
// erase invalidates the iterator the loop runs on.
template <class Entry, class Matches>
void removeOne(std::vector<Entry>& entries, Matches matches, const std::string& what) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (!matches(*it)) continue;
    entries.erase(it);
    return;
  }
  noSuchEntry(what);
}
}  // namespace

const EncoderTables& activeEncoderTables() {
  return gTestTables ? *gTestTables : releaseEncoderTables();
}

void useEncoderTables(const EncoderTables* tables) { gTestTables = tables; }

std::string keptText(const dom::Element& el, std::size_t width) { return boundedText(el, width); }

void removeEventBlock(EncoderTables& t, const char* kind) {
  removeOne(
      t.eventBlocks, [&](const EventBlock& b) { return std::strcmp(b.kind, kind) == 0; },
      std::string("call-event kind ") + kind);
}

void removeTagBlock(EncoderTables& t, int number) {
  removeOne(
      t.tags.blocks, [&](const TagBlock& b) { return b.number == number; },
      "tag context " + std::to_string(number));
}

void removeTypeHook(EncoderTables& t, const char* type) {
  removeOne(
      t.typeHooks, [&](const TypeHookEntry& h) { return std::strcmp(h.type, type) == 0; },
      std::string("hook of ") + type);
}

// Replaces the hook of the first entry for the type, or appends one, so unlike the removals it
// never throws for a missing entry. An appended entry keeps the pointer, not a copy of the text:
// the string must outlive the tables.
void setTypeHook(EncoderTables& t, const char* type, TypeHook hook) {
  for (TypeHookEntry& h : t.typeHooks) {
    if (std::strcmp(h.type, type) != 0) continue;
    h.hook = hook;
    return;
  }
  t.typeHooks.push_back({type, hook});
}

// Goes to the front, so a later rename or removal of the same key meets this rule before an older
// one.
void addComponentRule(EncoderTables& t, const ComponentRuleEntry& rule) {
  t.componentRules.insert(t.componentRules.begin(), rule);
}

namespace {
// A null parent is a key of its own, not a wildcard: it equals only another null. The pointer
// comparison runs when at least one is null, which keeps null out of strcmp.
bool sameRuleKey(const ComponentRuleEntry& e, const char* parent, const char* component) {
  const bool sameParent =
      e.parent && parent ? std::strcmp(e.parent, parent) == 0 : e.parent == parent;
  return sameParent && std::strcmp(e.component, component) == 0;
}

std::string ruleName(const char* parent, const char* component) {
  return std::string("rule of ") + (parent ? parent : "any parent") + "'s " + component;
}
}  // namespace

void removeComponentRule(EncoderTables& t, const char* parent, const char* component) {
  removeOne(
      t.componentRules,
      [&](const ComponentRuleEntry& e) { return sameRuleKey(e, parent, component); },
      ruleName(parent, component));
}

// Only the component name changes; the rule keeps its parent, its place and the rest. The new name
// is stored as a pointer and has to outlive the tables.
void renameComponentRule(EncoderTables& t, const char* parent, const char* component,
                         const char* renamed) {
  for (ComponentRuleEntry& e : t.componentRules) {
    if (!sameRuleKey(e, parent, component)) continue;
    e.component = renamed;
    return;
  }
  noSuchEntry(ruleName(parent, component));
}

}  // namespace qv::codec::enc
