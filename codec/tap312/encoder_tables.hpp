#pragma once
// What a TAP release's encoder does beyond the one walk over asn1c's
// descriptors, as data: the hooks of the types that need more than the walk,
// the rules of single components, the error blocks and call-event kinds of
// the RAP returns with their tag contexts, the width of a charge type, and the
// key sets of the tag table. Each release has one tables file answering its
// EncoderTables (3.12's: encoder_tables.cpp); a later release derives its own
// from the 3.12 tables by named changes (the helpers below). The shared
// fillers read the tables of the tool's release only through
// activeEncoderTables().
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "codec/tap312/fill_hooks.hpp"

namespace qv::codec::enc {

struct ComponentRuleEntry {
  const char* parent;  // the parent type's name; nullptr: any parent
  const char* component;
  ComponentRule rule;
};

struct TypeHookEntry {
  const char* type;
  TypeHook hook;
};

// An error block of a fatal return: the tag context of its TAP part, and how
// that part is filled.
enum class BlockContext { TransferBatch, Own, FlagsOnly };
struct ErrorBlock {
  const char* type;
  int baseBlock;
  BlockContext context;
  bool detailForBlock;  // an error detail for the TAP block element itself
};

// A call-event kind of a severe return and its tag context.
struct EventBlock {
  const char* kind;
  int baseBlock;
};

// The tag table's key sets. A name list ends with nullptr.
using NameList = const char* const*;
struct TagBlock {
  int number;                    // the tag context (gBaseBlocID)
  NameList own;                  // the names the block itself adds
  std::vector<NameList> groups;  // shared name groups it knows too
};
// A name whose type is not the name with its first letter in upper case.
struct TypeException {
  const char* name;
  std::vector<int> blocks;  // empty: every block and the fallback
  const char* type;
};
struct TagTable {
  std::vector<TagBlock> blocks;
  NameList fallback;  // the names of any other context number
  std::vector<TypeException> exceptions;
  // The console lines of a context number the table has no block for, and
  // of a tag of another class than APPLICATION.
  const char* unknownContextWarning = "Warning";
  const char* otherClassWarning = "Warning";
  // The console line of a name the block has no key for; nullptr: none.
  const char* noKeyWarning = nullptr;
  // Whether the fallback's own names warn too in such a context.
  bool fallbackNamesWarn = true;
};

struct EncoderTables {
  // Call events whose own path item names their occurrence ("idx").
  std::vector<const char*> occurrenceTypes;
  // First match wins: specific parents before the rule for any parent.
  std::vector<ComponentRuleEntry> componentRules;
  std::vector<TypeHookEntry> typeHooks;
  // The hook of every type defined as the release's DateTime; none: the walk.
  TypeHook dateTimeHook = nullptr;
  std::vector<ErrorBlock> errorBlocks;
  std::vector<EventBlock> eventBlocks;
  // The width the encoder keeps of a charge detail's charge type.
  std::size_t chargeTypeWidth = 3;
  // The UTC offset of the audit block's earliest and latest stamps is
  // required (the module marks it "*m.m."): an empty one is refused;
  // otherwise it is written empty as the module allows.
  bool auditStampOffsetRequired = true;
  // Under -R the audit block's recalculated total discount refund is
  // written only when above 0 (the file's own value always is).
  bool discountRefundOnlyAboveZero = false;
  // A list of service codes has a path item of its own in RAP error
  // details, at the level of the group that holds it; otherwise (and for a
  // basic service's service code, an untagged CHOICE read as such a list)
  // its members' items follow the group's directly.
  bool serviceCodeListItem = false;
  // Every code of a basic service's service code is reported in RAP error
  // details, also those after the one encoded; otherwise only that one.
  bool everyServiceCodeReported = false;
  // Under -R the return batch's recalculated count is printed too, not only
  // its severe value.
  bool printsReturnDetailCount = false;
  TagTable tags;
};

// The element's text as the encoder keeps it aside: refused when longer
// than `width`, in every release alike.
std::string keptText(const dom::Element& el, std::size_t width);

// The tables of the tool's release (its tables file, through the factory
// qv_add_release writes). The fillers use activeEncoderTables().
const EncoderTables& releaseEncoderTables();
// The tables the fillers use: the release's, or those a test put in place.
const EncoderTables& activeEncoderTables();
// Tests: the tables the fillers use from now on (nullptr: the release's again).
void useEncoderTables(const EncoderTables* tables);

namespace tap312 {
// The tables of release 3.12, the base of every later release's tables.
const EncoderTables& encoderTables();
}  // namespace tap312

// Named changes of a release's tables; a name the tables do not hold is a
// fault of the release's tables file (std::logic_error).
void removeEventBlock(EncoderTables& t, const char* kind);
void removeTagBlock(EncoderTables& t, int number);
void removeTypeHook(EncoderTables& t, const char* type);
// Replaces the hook of the type, or adds one.
void setTypeHook(EncoderTables& t, const char* type, TypeHook hook);
// A rule that wins over the tables' rules of that component.
void addComponentRule(EncoderTables& t, const ComponentRuleEntry& rule);
// Removes the first rule of that parent's component (the one that wins).
void removeComponentRule(EncoderTables& t, const char* parent, const char* component);
// The first rule of that parent's component, for the component of another
// name the release has in its place.
void renameComponentRule(EncoderTables& t, const char* parent, const char* component,
                         const char* renamed);

}  // namespace qv::codec::enc
