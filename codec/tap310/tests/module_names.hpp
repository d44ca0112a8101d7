#pragma once
// The names the release's module gives below a type, read from asn1c's
// descriptors: the identifiers of its components and alternatives and the
// type names of its lists' members, down to the leaves. The tag-table tests
// check a context's keys against them.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "codec/core/asn_types.hpp"
#include "codec/tap312/asntags.hpp"

namespace qv::codec::enc::testing_names {

inline std::set<std::string> namesBelow(const char* typeName) {
  std::set<std::string> names;
  std::set<asn_TYPE_descriptor_t*> seen;
  std::deque<asn_TYPE_descriptor_t*> queue{typeByName(typeName)};
  while (!queue.empty()) {
    asn_TYPE_descriptor_t* td = queue.front();
    queue.pop_front();
    if (!td || !seen.insert(td).second) continue;
    const Form form = formOf(td);
    if (form != Form::Sequence && form != Form::Choice && form != Form::List) continue;
    for (int i = 0; i < td->elements_count; ++i) {
      asn_TYPE_member_t& m = td->elements[i];
      names.insert(form == Form::List ? m.type->name : m.name);
      queue.push_back(m.type);
    }
  }
  return names;
}

// The identifiers of the type's own components (a list: its member type's name).
inline std::set<std::string> componentsOf(const char* typeName) {
  std::set<std::string> names;
  asn_TYPE_descriptor_t* td = typeByName(typeName);
  if (!td) return names;
  const bool list = formOf(td) == Form::List;
  for (int i = 0; i < td->elements_count; ++i)
    names.insert(list ? td->elements[i].type->name : td->elements[i].name);
  return names;
}

// A context's keys as its table states them beside the module.
struct ModuleKeys {
  int block;
  const char* element;
  const char* root;
  std::set<std::string> others;          // keys that are not names below the root
  std::set<std::string> leftOut;         // names below the root without a key
  const char* alsoLookedUpIn = nullptr;  // a root whose keys the context shares
};

// The context's keys are the names below its root (with the element and the
// names every path starts with) and the others; each component of the root
// is a key unless it is left out.
inline void expectModuleKeys(const ModuleKeys& c) {
  SCOPED_TRACE(c.block);
  const auto list = tagBlockNames(c.block);
  const std::set<std::string> keys(list.begin(), list.end());
  std::set<std::string> known = namesBelow(c.root);
  known.insert({c.element, "transferBatch", "callEventDetails"});
  known.insert(c.others.begin(), c.others.end());
  if (c.alsoLookedUpIn) known.merge(namesBelow(c.alsoLookedUpIn));
  for (const std::string& key : keys) EXPECT_TRUE(known.count(key)) << key;
  for (const std::string& other : c.others) EXPECT_TRUE(keys.count(other)) << other;
  for (const std::string& name : c.leftOut) EXPECT_FALSE(keys.count(name)) << name;
  for (const std::string& component : componentsOf(c.root))
    EXPECT_NE(keys.count(component), c.leftOut.count(component)) << component;
}

}  // namespace qv::codec::enc::testing_names
