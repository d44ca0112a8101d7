#pragma once
// What the tag tables of the early TAP releases (3.01 to 3.09) read alike
// from their module, compiled into each of their tools against the tool's
// generated headers.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "codec/tap310/tag_walk.hpp"
#include "codec/tap312/encoder_tables.hpp"

namespace qv::codec::enc::early {

// Adds the type of every component name the exceptions do not hold yet and
// whose type is not its name with the first letter in upper case: the first
// component of that name met from the interchange downwards.
void addModuleExceptions(std::vector<TypeException>& exceptions);

// A block context: its root, the names of the walk it leaves out, and the
// names it holds beside the walk's.
struct KeyBlock {
  tagwalk::BlockRoot root;
  std::set<std::string> leftOut;
  std::vector<const char*> added;
};

// A block's keys: the walk below its root (tagwalk::walkBlock) without the
// names left out, with the added ones; they live as long as `all`.
NameList walkedKeys(std::deque<tagwalk::BlockNames>& all, const KeyBlock& block);

// The blocks in the order of their context numbers.
void sortBlocks(TagTable& tags);
// The block of that context; one the table lacks is a fault of its tables file.
TagBlock& blockOf(TagTable& tags, int number);

}  // namespace qv::codec::enc::early
