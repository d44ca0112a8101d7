/*
 * Turns an element name and a base block number into the decimal tag number of the element's type,
 * using the active release's tag tables and the generated ASN.1 type descriptors. A lookup first
 * asks whether the block, or the fallback list for an unknown block, holds the name. It then
 * derives the type name and cuts the number out of the printed tag. Results are kept in a
 * function-local map for the life of the process, while the warnings are printed again on each
 * call.
 */
#include "codec/tap312/asntags.hpp"

#include <asn_application.h>
#include <ber_tlv_tag.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "codec/tap312/encoder_tables.hpp"
#include "codec/tap312/filler.hpp"

namespace qv::codec::enc {
namespace {

// An exception entry with no blocks applies in every block; one with blocks applies only in those,
// and the search goes on past it otherwise. The first entry that fits wins, so table order
// matters. Without one, the first letter is raised: chargedItem becomes ChargedItem.
std::string typeNameFor(const TagTable& tags, const char* name, int block) {
  for (const TypeException& e : tags.exceptions) {
    if (std::strcmp(e.name, name) != 0) continue;
    if (e.blocks.size() == 0) return e.type;
    for (int b : e.blocks)
      if (b == block) return e.type;
  }
  std::string type = name;
  if (!type.empty() && type[0] >= 'a' && type[0] <= 'z') type[0] = char(type[0] - 'a' + 'A');
  return type;
}

// The number behind "APPLICATION " in the tag printer's text of the type's
// outermost tag; "" when the type has no tag, `warn` when it is of another class.
std::string tagNumberOf(const std::string& typeName, bool& warn) {
  asn_TYPE_descriptor_t* td = typeByName(typeName);
  if (!td) return "";
  // An untagged CHOICE has no tag of its own: its alternatives carry theirs.
  if (td->tags_count < 1) return formOf(td) == Form::Choice ? kUntaggedChoiceTag : "";
  std::string printed = ber_tlv_tag_string(td->tags[0]);
  size_t a = printed.find('A');
  if (a == std::string::npos) {
    warn = true;
    return "";
  }
  // The text "APPLICATION " is 12 characters long. In "[APPLICATION 5]" the A is at 1, so the
  // number starts at 13, the bracket is at 14 and the result is "5".
  size_t start = a + 12;
  size_t end = printed.find(']', start);
  // substr throws when its start lies past the end, so a text too short to hold a number must
  // leave here.
  if (start >= printed.size()) return "";
  return printed.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool listHolds(const char* const* list, const std::string& name) {
  for (; *list; ++list)
    if (name == *list) return true;
  return false;
}

const TagBlock* blockOf(const TagTable& tags, int number) {
  for (const TagBlock& b : tags.blocks)
    if (b.number == number) return &b;
  return nullptr;
}

bool blockHolds(const TagBlock& b, const std::string& name) {
  if (listHolds(b.own, name)) return true;
  for (const char* const* g : b.groups)
    if (listHolds(g, name)) return true;
  return false;
}

void printWarning(const char* label, const std::string& name) {
  std::printf("\n%s: Invalid tag value for element %s\n", label, name.c_str());
}

}  // namespace

std::string getTag(const std::string& name, int baseBlock) {
  // The answers depend only on the tables: kept once looked up.
  const TagTable& tags = activeEncoderTables().tags;
  struct Answer {
    std::string tag;
    bool otherClass;
    bool listed;
  };
  static std::map<std::tuple<const TagTable*, int, std::string>, Answer> known;
  const TagBlock* block = blockOf(tags, baseBlock);
  // Unknown block numbers share the key -1, so they add one entry per name and not one per number.
  // The table's address is in the key because another release may answer differently.
  int key = block ? baseBlock : -1;
  auto hit = known.find({&tags, key, name});
  if (hit == known.end()) {
    bool listed = block ? blockHolds(*block, name) : listHolds(tags.fallback, name);
    bool warn = false;
    std::string tag = listed ? tagNumberOf(typeNameFor(tags, name.c_str(), key), warn) : "";
    hit = known.emplace(std::make_tuple(&tags, key, name), Answer{tag, warn, listed}).first;
  }
  const Answer& a = hit->second;
  if (a.otherClass) printWarning(tags.otherClassWarning, name);
  else if (!block && (tags.fallbackNamesWarn || a.tag.empty()))
    printWarning(tags.unknownContextWarning, name);
  if (!a.listed && tags.noKeyWarning) printWarning(tags.noKeyWarning, name);
  return a.tag;
}

const int* tagBlockNumbers() {
  const TagTable& tags = activeEncoderTables().tags;
  // The pointer handed out stays valid: map entries do not move, and a list is not changed once
  // filled. The closing -1 also keeps a filled list from looking empty.
  static std::map<const TagTable*, std::vector<int>> numbers;
  std::vector<int>& list = numbers[&tags];
  if (list.empty()) {
    for (const TagBlock& b : tags.blocks) list.push_back(b.number);
    list.push_back(-1);
  }
  return list.data();
}

std::vector<std::string> tagBlockNames(int baseBlock) {
  const TagTable& tags = activeEncoderTables().tags;
  std::vector<std::string> names;
  auto add = [&](NameList list) {
    for (; *list; ++list) names.emplace_back(*list);
  };
  const TagBlock* b = blockOf(tags, baseBlock);
  if (!b) {
    add(tags.fallback);
    return names;
  }
  add(b->own);
  for (NameList g : b->groups) add(g);
  return names;
}

}  // namespace qv::codec::enc
