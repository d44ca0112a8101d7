/*
 * Supplies steps for putting a tag table together: type names for components whose own name does
 * not give the type, the keys of one block, and the ordering and lookup of blocks by number.
 */
#include "codec/tap_early/tag_rules.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>

#include "codec/core/asn_types.hpp"

namespace qv::codec::enc::early {

void addModuleExceptions(std::vector<TypeException>& exceptions) {
  // The c_str() pointers handed out below point into these strings; a deque does not move its
  // elements when it grows at the end, so earlier pointers stay valid.
  static std::deque<std::string> typeNames;
  std::set<std::string> named;
  for (const TypeException& e : exceptions) named.insert(e.name);
  std::set<asn_TYPE_descriptor_t*> walked;
  std::deque<asn_TYPE_descriptor_t*> queue{typeByName("DataInterChange")};
  while (!queue.empty()) {
    asn_TYPE_descriptor_t* td = queue.front();
    queue.pop_front();
    // A type reached twice, even through itself, is walked once, which ends the loop.
    if (!td || !walked.insert(td).second) continue;
    const Form form = formOf(td);
    if (form != Form::Sequence && form != Form::Choice && form != Form::List) continue;
    for (int i = 0; i < td->elements_count; ++i) {
      asn_TYPE_member_t& m = td->elements[i];
      queue.push_back(m.type);
      // The name is recorded before the types are compared, so the first component met settles it:
      // after fooBar of type FooBar, a later fooBar of type Baz adds nothing.
      if (form == Form::List || !named.insert(m.name).second) continue;
      std::string capitalised = m.name;
      capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
      if (capitalised != m.type->name)
        exceptions.push_back({m.name, {}, typeNames.emplace_back(m.type->name).c_str()});
    }
  }
}

NameList walkedKeys(std::deque<tagwalk::BlockNames>& all, const KeyBlock& block) {
  tagwalk::BlockNames& names = tagwalk::walkBlock(all, block.root, block.leftOut);
  for (const char* name : block.added) names.add(name, nullptr);
  return names.list();
}

void sortBlocks(TagTable& tags) {
  // Sorting moves blocks, so a reference taken from blockOf earlier may then name another block.
  std::stable_sort(tags.blocks.begin(), tags.blocks.end(),
                   [](const TagBlock& a, const TagBlock& b) { return a.number < b.number; });
}

TagBlock& blockOf(TagTable& tags, int number) {
  for (TagBlock& b : tags.blocks)
    if (b.number == number) return b;
  throw std::logic_error("the tag table holds no context " + std::to_string(number));
}

}  // namespace qv::codec::enc::early
