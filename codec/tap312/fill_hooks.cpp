#include "codec/tap312/fill_hooks.hpp"

#include <cstring>
#include <unordered_map>

#include "codec/core/pointer_table.hpp"
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc {
namespace {

constexpr ComponentRule kWithoutOwnItem{Detail::WithoutOwnItem, false, false, false};

// What has been looked up in one set of tables, by member or descriptor.
struct Lookups {
  PointerTable<ComponentRule> rules;
  PointerTable<TypeHook> hooks;
  PointerTable<bool> occurrences;
};

Lookups& lookupsOf(const EncoderTables& tables) {
  static std::unordered_map<const EncoderTables*, Lookups> all;
  // A run uses one set of tables: the last one found serves again.
  static const EncoderTables* last = nullptr;
  static Lookups* lastLookups = nullptr;
  if (&tables != last) {
    last = &tables;
    lastLookups = &all[&tables];
  }
  return *lastLookups;
}

}  // namespace

bool derivesFrom(asn_TYPE_descriptor_t* td, const char* typeName) {
  asn_TYPE_descriptor_t* base = typeByName(typeName);
  if (!base) return false;
  formOf(td);
  formOf(base);
  return td == base || (td->elements && td->elements == base->elements);
}

namespace {

ComponentRule lookUpRule(const EncoderTables& tables, asn_TYPE_descriptor_t* parent,
                         const asn_TYPE_member_t& member) {
  for (const ComponentRuleEntry& e : tables.componentRules) {
    if (std::strcmp(e.component, member.name) != 0) continue;
    if (!e.parent || std::strcmp(e.parent, parent->name) == 0) return e.rule;
  }
  // A CHOICE adds no level: its element's details come without an item of its own.
  if (formOf(member.type) == Form::Choice) return kWithoutOwnItem;
  return ComponentRule{};
}

}  // namespace

ComponentRule componentRule(asn_TYPE_descriptor_t* parent, const asn_TYPE_member_t& member) {
  // A member belongs to one parent type: its rule is looked up once.
  const EncoderTables& tables = activeEncoderTables();
  return lookupsOf(tables).rules.of(&member, [&] { return lookUpRule(tables, parent, member); });
}

TypeHook hookFor(asn_TYPE_descriptor_t* td) {
  const EncoderTables& tables = activeEncoderTables();
  return lookupsOf(tables).hooks.of(td, [&] {
    TypeHook hook = nullptr;
    for (const TypeHookEntry& e : tables.typeHooks)
      if (std::strcmp(e.type, td->name) == 0) hook = e.hook;
    if (!hook && tables.dateTimeHook && derivesFrom(td, "DateTime")) hook = tables.dateTimeHook;
    return hook;
  });
}

bool ownItemHasOccurrence(asn_TYPE_descriptor_t* td) {
  const EncoderTables& tables = activeEncoderTables();
  return lookupsOf(tables).occurrences.of(td, [&] {
    bool named = false;
    for (const char* type : tables.occurrenceTypes)
      if (std::strcmp(td->name, type) == 0) named = true;
    return named;
  });
}

}  // namespace qv::codec::enc
