/*
 * Collects, for one context number, the element names reachable from a root type by walking the
 * ASN.1 type descriptors. walkBatch takes the first level of the batch, walkBlock descends through
 * the whole block, and both store their result in the caller's deque. Names go through add, which
 * drops repeats and records type exceptions; list is called once the names are complete.
 */
#include "codec/tap310/tag_walk.hpp"

#include <cctype>

#include "codec/core/asn_types.hpp"

namespace qv::codec::enc::tagwalk {

void BlockNames::add(const char* name, asn_TYPE_descriptor_t* type) {
  // The first use of a name wins, so a later component of the same name with another type leaves
  // no second exception.
  if (leftOut_.count(name) || !seenNames_.insert(name).second) return;
  names_.push_back(name);
  std::string capitalised = name;
  // transferBatch becomes TransferBatch and matches its type; callEventDetails becomes
  // CallEventDetails, which is not CallEventDetailList, and is recorded.
  capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
  if (type && capitalised != type->name) exceptions_.push_back({name, {number_}, type->name});
}

void BlockNames::addInside(asn_TYPE_descriptor_t* td) {
  // Entering a type once also ends the walk on types that contain themselves.
  if (!walked_.insert(td).second) return;
  switch (formOf(td)) {
    case Form::Sequence:
    case Form::Choice:
      for (int i = 0; i < td->elements_count; ++i) {
        add(td->elements[i].name, td->elements[i].type);
        addInside(td->elements[i].type);
      }
      break;
    case Form::List: {
      asn_TYPE_descriptor_t* member = td->elements[0].type;
      if (!(formOf(member) == Form::Choice && member->tags_count == 0)) add(member->name, member);
      addInside(member);
      break;
    }
    default:
      break;
  }
}

NameList BlockNames::list() {
  // The end mark is added once. A later add would land behind it and may move the array.
  if (names_.empty() || names_.back()) names_.push_back(nullptr);
  return names_.data();
}

BlockNames& walkBatch(std::deque<BlockNames>& all, const std::set<std::string>& leftOut) {
  // A deque keeps references to its elements valid when more are appended at the end.
  BlockNames& names = all.emplace_back(1, leftOut);
  asn_TYPE_descriptor_t* batch = typeByName("TransferBatch");
  names.add("transferBatch", batch);
  formOf(batch);
  for (int i = 0; i < batch->elements_count; ++i)
    names.add(batch->elements[i].name, batch->elements[i].type);
  return names;
}

BlockNames& walkBlock(std::deque<BlockNames>& all, const BlockRoot& root,
                      const std::set<std::string>& leftOut) {
  BlockNames& names = all.emplace_back(root.number, leftOut);
  asn_TYPE_descriptor_t* td = typeByName(root.type);
  names.add(root.element, td);
  names.addInside(td);
  names.add("transferBatch", typeByName("TransferBatch"));
  if (root.number >= 7 && root.number <= 14)
    names.add("callEventDetails", typeByName("CallEventDetailList"));
  return names;
}

}  // namespace qv::codec::enc::tagwalk
